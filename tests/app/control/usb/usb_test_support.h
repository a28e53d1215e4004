// Shared pieces of the USB camera tests: the Qt log captured, the simulator reset with the
// waits recorded instead of slept, and the retry count of the user record.
#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <vector>

namespace UsbTests {

// Captures every Qt log line (any thread) while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    QStringList lines() const;
    bool has(const QString& line) const;           // a line equal to `line`
    int countContaining(const QString& part) const;
    void clear();
};

// Empties the simulator, replaces the waits by a recorder (see sleeps()) and lets waits run.
void resetSimulator();
std::vector<int> sleeps();

// The retry count of the user record (RetryCount).
void setRetryCount(int count);

} // namespace UsbTests
