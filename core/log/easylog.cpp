#include "core/log/easylog.h"

#include "core/posting/postedcall.h"
#include "core/posting/threadhandoff.h"

#include "platform/faultcatch/faultcatch.h"
#include "platform/os/osservices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

#include <easylogging++.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace {

// The program-wide log object. The handler holds the lock across "check and emit" and the
// destructor across clearing, so an emission never reaches a deleted object.
std::mutex g_logObjectMutex;
LogObject* g_logObject = nullptr;
// Lines from other threads waiting for the log thread, oldest first (guarded by the same
// mutex). Only the line that finds the list empty wakes the log thread; one wake-up then
// writes the whole batch.
struct PendingLine
{
    int type;
    QString line;
};
std::vector<PendingLine> g_pendingLines;
std::atomic<bool> g_configured{false};

const char* const kLoggerId = "default";

void writeToLogger(int type, const QByteArray& text)
{
    switch (type) {
    case QtDebugMsg:
        CLOG(DEBUG, kLoggerId) << text.constData();
        break;
    case QtWarningMsg:
        CLOG(WARNING, kLoggerId) << text.constData();
        break;
    case QtCriticalMsg:
    case QtFatalMsg:
        CLOG(ERROR, kLoggerId) << text.constData();
        break;
    case QtInfoMsg:
        CLOG(INFO, kLoggerId) << text.constData();
        break;
    default:
        break;
    }
}

std::string processIdText(const el::LogMessage*)
{
    return std::to_string(Os::processId());
}

std::string threadIdText(const el::LogMessage*)
{
    return std::to_string(reinterpret_cast<quintptr>(QThread::currentThreadId()));
}

} // namespace

namespace EasyLog {

void initialize(int argc, char** argv)
{
    START_EASYLOGGINGPP(argc, argv);
    el::Configurations quiet;
    quiet.setToDefault();
    quiet.setGlobally(el::ConfigurationType::Format, "%msg");
    quiet.setGlobally(el::ConfigurationType::ToStandardOutput, "false");
    quiet.setGlobally(el::ConfigurationType::ToFile, "false");
    el::Loggers::setDefaultConfigurations(quiet, true);
}

QString typeName(int type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("QtDebug");
    case QtWarningMsg:
        return QStringLiteral("QtWarning");
    case QtCriticalMsg:
        return QStringLiteral("QtCritical");
    case QtFatalMsg:
        return QStringLiteral("QtFatal");
    case QtInfoMsg:
        return QStringLiteral("QtInfoMsg");
    default:
        return QString();
    }
}

QString formatLine(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // One pass over all placeholders, so a '%' sequence inside a value is never replaced.
    // "yyyy-MM-dd hh:mm:ss,zzz" of the local time, formatted without the locale machinery.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d,%03d", date.year(), date.month(), date.day(),
                  time.hour(), time.minute(), time.second(), time.msec());
    return QStringLiteral("[%1][%2][][%3][%4:%5][%6]>>%7")
        .arg(QString::fromLatin1(stamp),
             typeName(type),
             QString::asprintf("%p", static_cast<void*>(QThread::currentThreadId())),
             QString::fromUtf8(context.file),
             QString::number(context.line),
             QString::fromUtf8(context.function),
             QString::fromLocal8Bit(message.toLocal8Bit()));
}

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QString line = formatLine(type, context, message);
    // A fatal message ends the process as soon as the handler returns: its line is written
    // here, synchronously, instead of being queued.
    if (type == QtFatalMsg) {
        Faultcatch::setFatalMessage(message.toLocal8Bit().toStdString());
        if (!g_configured.load()) {
            const QByteArray text = line.toLocal8Bit() + '\n';
            std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
            std::fflush(stderr);
        }
    } else {
        std::lock_guard<std::mutex> lock(g_logObjectMutex);
        if (LogObject* object = g_logObject) {
            // The automatic connection: direct on the log thread, queued from any other.
            if (object->thread() == QThread::currentThread()) {
                emit object->signalLoginfo(type, line);
            } else {
                const bool wake = g_pendingLines.empty();
                g_pendingLines.push_back({type, line});
                if (wake)
                    PostedCall::post(object, [object] { object->writePendingLines(); });
            }
            return;
        }
    }
    if (!LogObject::exists()) {
        const char* const note = "log thread already exist!";
        CLOG(ERROR, kLoggerId) << note;
        Os::debugOutput(QLatin1String(note));
    }
    logOnLogThreadExit(type, line);
}

void logOnLogThreadExit(int type, const QString& line)
{
    writeToLogger(type, line.toLocal8Bit());
    Os::debugOutput(line);
}

void configure(const std::string& path)
{
    configure(path, kMaxLogFileSize);
}

void configure(const std::string& path, std::size_t maxBytes)
{
    el::Helpers::installCustomFormatSpecifier(el::CustomFormatSpecifier("%process", processIdText));
    el::Helpers::installCustomFormatSpecifier(el::CustomFormatSpecifier("%mythread", threadIdText));
    el::Configurations config;
    config.setToDefault();
    config.setGlobally(el::ConfigurationType::Format, "%msg");
    config.setGlobally(el::ConfigurationType::Filename, path);
    config.setGlobally(el::ConfigurationType::ToFile, "true");
    config.setGlobally(el::ConfigurationType::ToStandardOutput, "false");
    config.setGlobally(el::ConfigurationType::MaxLogFileSize, std::to_string(maxBytes));
    el::Loggers::addFlag(el::LoggingFlag::StrictLogFileSizeCheck);
    try {
        el::Loggers::setDefaultConfigurations(config, true);
    } catch (const std::ios_base::failure&) {
        // Logging goes on with whatever file the library could open.
    }
    g_configured.store(true);
}

bool isConfigured()
{
    return g_configured.load();
}

} // namespace EasyLog

LogObject::LogObject()
{
    connect(this, &LogObject::signalLoginfo, this, &LogObject::onLoginfo, Qt::AutoConnection);
    std::lock_guard<std::mutex> lock(g_logObjectMutex);
    g_logObject = this;
}

LogObject::~LogObject()
{
    {
        std::lock_guard<std::mutex> lock(g_logObjectMutex);
        if (g_logObject == this)
            g_logObject = nullptr;
    }
    // Lines queued after the thread's event loop ended would be dropped with the object:
    // write them now (later lines take the direct path).
    writePendingLines();
    ThreadHandOff::release();
}

void LogObject::writePendingLines()
{
    std::vector<PendingLine> batch;
    {
        std::lock_guard<std::mutex> lock(g_logObjectMutex);
        batch.swap(g_pendingLines);
    }
    for (const PendingLine& pending : batch)
        onLoginfo(pending.type, pending.line);
}

bool LogObject::event(QEvent* event)
{
    return PostedCall::runIf(event) || QObject::event(event);
}

bool LogObject::exists()
{
    std::lock_guard<std::mutex> lock(g_logObjectMutex);
    return g_logObject != nullptr;
}

void LogObject::onLoginfo(const int type, const QString& line)
{
    EasyLog::logOnLogThreadExit(type, line);
}

void startLogThread(QThread* thread)
{
    auto* object = new LogObject;
    object->moveToThread(thread);
    QObject::connect(thread, &QThread::finished, object, &QObject::deleteLater);
    ThreadHandOff::release();
}
