// Helpers of the main frame's tests.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

namespace FrameTest {

// Runs the GUI thread's events until the predicate holds; false after a generous deadline.
inline bool waitUntil(const std::function<bool()>& predicate, int deadlineMs = 30000)
{
    const QDeadlineTimer deadline(deadlineMs);
    while (!predicate()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// Runs the GUI thread's events for the time (to show that something did not happen by then).
inline void runEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    waitUntil([&timer, ms] { return timer.elapsed() >= ms; }, ms + 30000);
}

} // namespace FrameTest
