// Helpers of the application-object tests.
#pragma once

#include "core/app/tserver.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace CoreAppTest {

QString home();
QString logPath();
bool earlyPostRan();
// True in the ThreadSanitizer build.
bool underThreadSanitizer();

// Runs the GUI thread's events until the predicate holds; false after a generous deadline
// (a failure, never a synchronisation).
[[nodiscard]] bool waitUntil(const std::function<bool()>& predicate);
// Returns once every log line emitted so far by this thread has been written.
void flushLog();
QStringList logLines();
// Lines of the log containing the marker.
QStringList logLinesWith(const QString& marker);

// Ends the idle thread (its processor and the log object go with it) / the delayed thread.
void stopIdleThread();
void stopDelayedThread();
// Starts them again with a new processor (and log object).
void restartIdleThread();
void restartDelayedThread();

Tarvik::TServer& app();

// Captured (through a shared_ptr) by posted functions: records the thread on which the
// last owner released it.
class DestructionProbe
{
public:
    explicit DestructionProbe(int id) : m_id(id) {}
    ~DestructionProbe();
    // A probe with a fresh id.
    static std::shared_ptr<DestructionProbe> make();
    int id() const { return m_id; }

private:
    int m_id;
};

// A probe's destruction is recorded here (probes are identified by their address).
struct ProbeRecord
{
    int probe;
    std::thread::id thread;
};
std::vector<ProbeRecord> probeRecords();
bool wasDestroyed(int probe);
std::thread::id destroyedOn(int probe);

} // namespace CoreAppTest
