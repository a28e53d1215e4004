// The program's log. Every Qt message becomes one line
//   [yyyy-MM-dd hh:mm:ss,zzz][type][][thread id][file:line][function]>>text
// that the log object on the idle thread writes through easylogging++ to the log file and
// to the debugger output. While no log object exists (before start-up made it, after the
// idle thread ended) the calling thread writes the line itself.
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <string>

class QThread;

namespace EasyLog {

// Hands the program's arguments to the logging library and applies a first configuration
// that writes nowhere (no standard output, no file) until configure names the log file.
void initialize(int argc, char** argv);

// The Qt message handler (install with qInstallMessageHandler). A fatal message is also
// handed to the crash reporter (its note carries it) and, while no log file is configured,
// written to stderr.
void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// The log line for a message, as messageHandler builds it.
QString formatLine(QtMsgType type, const QMessageLogContext& context, const QString& message);
// "QtDebug", "QtWarning", "QtCritical", "QtFatal", "QtInfoMsg" for types 0..4, else empty.
QString typeName(int type);

// Every logger, every level: the line as it is ("%msg") into the file at path, nothing to
// the standard output, the file started over once it reaches maxBytes (no backup copy).
// A file that cannot be opened is ignored.
void configure(const std::string& path);
void configure(const std::string& path, std::size_t maxBytes);
constexpr std::size_t kMaxLogFileSize = 204800000;
// True once configure has named a log file.
bool isConfigured();

// Writes a finished line from the calling thread: into the file at the level of its type
// (types 0..4 only) and to the debugger output (every type).
void logOnLogThreadExit(int type, const QString& line);

} // namespace EasyLog

// Lives on the idle thread and writes the lines that the handler hands it.
class LogObject : public QObject
{
    Q_OBJECT
public:
    // Registers itself as the program-wide log object.
    LogObject();
    ~LogObject() override;

    // True while a log object exists.
    static bool exists();

signals:
    void signalLoginfo(const int type, const QString& line);

public slots:
    void onLoginfo(const int type, const QString& line);

    // Writes the lines other threads queued, in their order (log thread).
    void writePendingLines();

protected:
    bool event(QEvent* event) override;
};

// Creates the log object, moves it to the thread and deletes it when the thread finishes.
void startLogThread(QThread* thread);
