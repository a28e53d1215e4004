// Helpers of the main frame's tests.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

namespace FrameTest {

// Runs the GUI thread's events until the predicate holds; false after a generous deadline.
[[nodiscard]] inline bool waitUntil(const std::function<bool()>& predicate, int deadlineMs = 30000)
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
    EXPECT_TRUE(waitUntil([&timer, ms] { return timer.elapsed() >= ms; }, ms + 30000));
}

// Keeps the warnings Qt prints during its lifetime (GUI thread; one at a time).
class WarningCatcher
{
public:
    WarningCatcher() : m_previous(qInstallMessageHandler(&WarningCatcher::handle)) { current() = this; }
    ~WarningCatcher()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    WarningCatcher(const WarningCatcher&) = delete;
    WarningCatcher& operator=(const WarningCatcher&) = delete;
    QStringList warnings;

private:
    static WarningCatcher*& current()
    {
        static WarningCatcher* catcher = nullptr;
        return catcher;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        WarningCatcher* catcher = current();
        if (catcher && type == QtWarningMsg)
            catcher->warnings << text;
        if (catcher && catcher->m_previous)
            catcher->m_previous(type, context, text);
    }
    QtMessageHandler m_previous = nullptr;
};

} // namespace FrameTest
