/*
 * Gives one test a private home folder, starts the built program there as a child process and
 * follows its log file to learn when it is up. A ProgramHome supplies the folders, the environment
 * and the log path. The runners count the ready lines in the log before the start and then poll
 * for one more, because a log already holding such a line from an earlier run in the same home
 * would otherwise look like a program that is up.
 */
#include "tests/app/startup/startup_test_support.h"

#include "tests/fixtures/core_test_threads.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <signal.h>

namespace StartupTest {

Tarvik::TServer& app()
{
    // The cast is unchecked, so this is valid only while the TServer made in main() is the
    // application instance.
    return *static_cast<Tarvik::TServer*>(QCoreApplication::instance());
}

bool waitUntil(const std::function<bool()>& predicate)
{
    return CoreFixtures::waitUntil(predicate);
}

ProgramHome::ProgramHome(const QString& name) : root(home() + QStringLiteral("/programs/") + name)
{
    // Clearing comes before creating, so a test starts without old logs or crash notes. A second
    // ProgramHome of the same name wipes the folder of the first.
    QDir(root).removeRecursively();
    QDir().mkpath(dataHome());
    QDir().mkpath(configHome());
}

QString ProgramHome::appData(const QString& application) const
{
    return dataHome() + QStringLiteral("/Calidrex/") + application + QLatin1Char('/');
}

QString ProgramHome::logFile(const QString& application) const
{
    return appData(application) + QStringLiteral("log/") + application + QStringLiteral(".log");
}

QProcessEnvironment ProgramHome::environment(int quitAfterMs) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("HOME"), root);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
    // The system environment is the base, so an inherited value has to go first; a negative
    // argument then really means no timer, while 0 is still passed on.
    environment.remove(QStringLiteral("CALIDREX_QUIT_AFTER_MS"));
    if (quitAfterMs >= 0)
        environment.insert(QStringLiteral("CALIDREX_QUIT_AFTER_MS"), QString::number(quitAfterMs));
    // Sanitizer builds: leaks are checked; the toolkit's process-long allocations match the
    // suppression list with the fast allocation stacks too.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=1"));
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       QStringLiteral("suppressions=" CALIDREX_SOURCE_DIR "/tests/support/lsan.supp:print_suppressions=0"));
    environment.insert(QStringLiteral("TSAN_OPTIONS"),
                       QStringLiteral("halt_on_error=1:suppressions=" CALIDREX_SOURCE_DIR "/tests/app/startup/tsan.supp"));
    return environment;
}

QString programPath()
{
    return QStringLiteral(CALIDREX_BIN_DIR "/CalidrexAnalyzer");
}

void startProgram(QProcess& process, const ProgramHome& home, const QStringList& arguments, int quitAfterMs,
                  const QString& program)
{
    process.setProcessEnvironment(home.environment(quitAfterMs));
    process.setWorkingDirectory(home.root);
    process.start(program, arguments);
}

namespace {

int readyLines(const QString& logFile, const QString& readyText)
{
    // The newline is part of the match, so a half-written line does not count yet. A log that does
    // not exist counts as 0.
    return readText(logFile).count(QStringLiteral(">>") + readyText + QLatin1Char('\n'));
}

} // namespace

ProgramResult runProgram(const ProgramHome& home, const QStringList& arguments, const RunOptions& options)
{
    const QString logFile = options.logFile.isEmpty() ? home.logFile() : options.logFile;
    const int before = readyLines(logFile, options.readyText);
    QProcess process;
    QProcessEnvironment environment = home.environment(-1);
    if (options.withoutDisplay) {
        // This also takes out the offscreen platform that environment() has just put in; the
        // options' own variables follow and may set any of them again.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
    }
    for (auto it = options.environment.cbegin(); it != options.environment.cend(); ++it)
        environment.insert(it.key(), it.value());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home.root);
    process.start(options.program, arguments);
    ProgramResult result;
    const QDeadlineTimer deadline(120000);
    bool stopped = false;
    // Each round waits up to 20 ms for the end, which also paces the reading of the log.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(20)) {
        if (deadline.hasExpired()) {
            process.kill();
            process.waitForFinished();
            break;
        }
        // The ready line stays in the log, so the flag keeps later rounds from sending the signal
        // again.
        if (!stopped && readyLines(logFile, options.readyText) > before) {
            ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
            stopped = true;
        }
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    // A program that dies of SIGTERM instead of exiting by itself is a CrashExit to Qt, so the
    // result stays -2.
    if (!deadline.hasExpired() && process.error() != QProcess::FailedToStart &&
        process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

bool startAndWaitUntilUp(QProcess& process, const ProgramHome& home, const QStringList& arguments,
                         const QString& logFile)
{
    const QString log = logFile.isEmpty() ? home.logFile() : logFile;
    const int before = readyLines(log, QStringLiteral("started."));
    startProgram(process, home, arguments, -1);
    const QDeadlineTimer deadline(120000);
    while (readyLines(log, QStringLiteral("started.")) <= before) {
        // A program that ends before its ready line fails at once instead of using up the
        // deadline. On success it is left running for the caller to end.
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
            return false;
        process.waitForFinished(20);
    }
    return true;
}

QStringList ProgramHome::crashNotes() const
{
    return QDir(appData() + QStringLiteral("log")).entryList({QStringLiteral("*.crash")}, QDir::Files);
}

QString readText(const QString& path)
{
    QFile file(path);
    // An unreadable file reads as empty text, so polling can begin before the program has created
    // its log.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool waitForText(const QString& path, const QString& text)
{
    const QDeadlineTimer deadline(120000);
    // Text that is already in the file counts, so a repeated message needs a count taken
    // beforehand, as readyLines() allows.
    while (!readText(path).contains(text)) {
        if (deadline.hasExpired())
            return false;
        // Sleeping, not spinning: the log is written by an idle-priority thread, which a
        // spinning reader would starve on a busy machine.
        QThread::msleep(5);
    }
    return true;
}

} // namespace StartupTest
