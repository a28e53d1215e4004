/*
 * Captures Qt log lines and prepares the simulated SDK for a test, with its waits recorded instead
 * of slept. Captured lines and recorded waits live in globals behind one mutex each, since they
 * may be added on another thread than the one that reads them. A test calls resetSimulator()
 * first, then reads back what its code logged or waited.
 */
#include "tests/app/control/usb/usb_test_support.h"

#include "app/control/usb/vexusbsdkinterface.h"
#include "core/settings/userrecord.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"

#include <QSettings>
#include <QtGlobal>

namespace UsbTests {

namespace {

std::mutex g_logMutex;
QStringList g_lines;
// Read by the lane's logging while a capture starts or ends on the GUI thread.
std::atomic<QtMessageHandler> g_previous{nullptr};

void captureLine(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        std::lock_guard<std::mutex> lock(g_logMutex);
        g_lines << message;
    }
    // The lock is already released here, so the previous handler runs without it. QtInfoMsg has a
    // higher value than QtWarningMsg, so info lines are forwarded too and only debug lines are
    // held back.
    const QtMessageHandler previous = g_previous.load();
    if (previous && type >= QtWarningMsg)
        previous(type, context, message);
}

std::mutex g_sleepMutex;
std::vector<int> g_sleeps;

} // namespace

// One capture may live at a time: a nested one would store captureLine as its own previous
// handler, and a warning would then call itself endlessly.
LogCapture::LogCapture()
{
    clear();
    g_previous = qInstallMessageHandler(captureLine);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(g_previous.load());
}

QStringList LogCapture::lines() const
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    return g_lines;
}

bool LogCapture::has(const QString& line) const
{
    return lines().contains(line);
}

int LogCapture::countContaining(const QString& part) const
{
    int n = 0;
    for (const QString& l : lines())
        n += l.contains(part) ? 1 : 0;
    return n;
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_lines.clear();
}

void resetSimulator()
{
    VexSim::reset();
    VexSim::setCallHook(nullptr);
    {
        std::lock_guard<std::mutex> lock(g_sleepMutex);
        g_sleeps.clear();
    }
    // A destroyed device manager ends the waits for the whole process, so they have to be allowed
    // again for the next test.
    Tarvik::VexUSBSdkInterface::allowWaits();
    Tarvik::VexUSBSdkInterface::setSleepForTests([](int ms) {
        std::lock_guard<std::mutex> lock(g_sleepMutex);
        g_sleeps.push_back(ms);
    });
    setRetryCount(5);
}

std::vector<int> sleeps()
{
    std::lock_guard<std::mutex> lock(g_sleepMutex);
    return g_sleeps;
}

void setRetryCount(int count)
{
    QSettings settings(BaseRecord::filePath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("BaseRecord/RetryCount"), count);
    settings.sync();
}

} // namespace UsbTests
