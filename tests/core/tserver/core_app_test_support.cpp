/*
 * Gives the tests access to the running application object, its log file and its two context
 * threads, and records which thread destroyed each probe. The log is written by an object on the
 * idle thread, so flushLog waits for a task posted there. The stop functions end a thread, and the
 * matching restart function must follow before other tests rely on it. The probe records sit in
 * one global list behind one mutex, and nothing here removes them.
 */
#include "tests/core/tserver/core_app_test_support.h"

#include "core/log/easylog.h"
#include "core/posting/taskprocessers.h"
#include "core/posting/threadhandoff.h"
#include "tests/fixtures/core_test_threads.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QTimer>

namespace CoreAppTest {

namespace {
std::mutex g_probeMutex;
std::vector<ProbeRecord> g_probes;
} // namespace

Tarvik::TServer& app()
{
    // Valid only once main has installed the application pointer; before that this would
    // dereference null.
    return *Tarvik::applicationPointer();
}

bool waitUntil(const std::function<bool()>& predicate)
{
    return CoreFixtures::waitUntil(predicate);
}

void flushLog()
{
    // The log object handles the lines of this thread in order; a task posted to the same
    // thread afterwards runs after them.
    auto done = std::make_shared<std::atomic<bool>>(false);
    // A refused post returns at once, since there is no task to wait for. The flag is shared, so a
    // task that runs after the wait has given up still writes to live memory.
    if (!IdleProcesser::post([done] { done->store(true); }))
        return;
    EXPECT_TRUE(waitUntil([done] { return done->load(); })) << "the log's thread did not run a posted task";
}

QStringList logLines()
{
    QFile file(logPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    // Each line ends with a newline, so "a\nb\n" splits into "a", "b" and an empty string, which
    // is dropped.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList logLinesWith(const QString& marker)
{
    return logLines().filter(marker);
}

void stopIdleThread()
{
    QThread& thread = app().context()->idleThread;
    thread.quit();
    thread.wait();
    ThreadHandOff::acquire();
}

void stopDelayedThread()
{
    QThread& thread = app().context()->delayedThread;
    thread.quit();
    thread.wait();
    ThreadHandOff::acquire();
}

void restartIdleThread()
{
    AppContext* context = app().context();
    context->idleThread.start(Tarvik::TServer::idleThreadPriority());
    createProcesserOn<IdleProcesser>(&context->idleThread);
    // The log object lives on this thread and ended with it, so it needs a new one; the delayed
    // thread has no such step.
    startLogThread(&context->idleThread);
}

void restartDelayedThread()
{
    AppContext* context = app().context();
    context->delayedThread.start(QThread::NormalPriority);
    createProcesserOn<DelayedProcesser>(&context->delayedThread);
}

DestructionProbe::~DestructionProbe()
{
    // This runs on whichever thread drops the last reference, so the list needs the lock.
    std::lock_guard<std::mutex> lock(g_probeMutex);
    g_probes.push_back({m_id, std::this_thread::get_id()});
}

std::shared_ptr<DestructionProbe> DestructionProbe::make()
{
    // Ids count up from 1 across the whole process, so a record left by an earlier test cannot
    // match a new probe.
    static std::atomic<int> next{1};
    return std::make_shared<DestructionProbe>(next.fetch_add(1));
}

std::vector<ProbeRecord> probeRecords()
{
    std::lock_guard<std::mutex> lock(g_probeMutex);
    return g_probes;
}

bool wasDestroyed(int probe)
{
    std::lock_guard<std::mutex> lock(g_probeMutex);
    for (const ProbeRecord& record : g_probes)
        if (record.probe == probe)
            return true;
    return false;
}

std::thread::id destroyedOn(int probe)
{
    std::lock_guard<std::mutex> lock(g_probeMutex);
    for (auto it = g_probes.rbegin(); it != g_probes.rend(); ++it)
        if (it->probe == probe)
            return it->thread;
    // The default id belongs to no running thread, so comparing it with a real one fails as it
    // should.
    return {};
}

} // namespace CoreAppTest
