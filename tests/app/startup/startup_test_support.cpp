#include "tests/app/startup/startup_test_support.h"

#include "tests/fixtures/core_test_threads.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QTimer>

namespace StartupTest {

Tarvik::TServer& app()
{
    return *static_cast<Tarvik::TServer*>(QCoreApplication::instance());
}

bool waitUntil(const std::function<bool()>& predicate)
{
    return CoreFixtures::waitUntil(predicate);
}

ProgramHome::ProgramHome(const QString& name) : root(home() + QStringLiteral("/programs/") + name)
{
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
    environment.remove(QStringLiteral("CALIDREX_QUIT_AFTER_MS"));
    if (quitAfterMs >= 0)
        environment.insert(QStringLiteral("CALIDREX_QUIT_AFTER_MS"), QString::number(quitAfterMs));
    // Sanitizer builds: full allocation stacks so the toolkit's process-long allocations
    // match the suppression list.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("fast_unwind_on_malloc=0:detect_leaks=1"));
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

int runProgram(const ProgramHome& home, const QStringList& arguments, int quitAfterMs, QByteArray* out,
               const QString& program)
{
    QProcess process;
    startProgram(process, home, arguments, quitAfterMs, program);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return -2;
    if (out)
        *out = process.readAllStandardOutput();
    return process.exitCode();
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool waitForText(const QString& path, const QString& text)
{
    const QDeadlineTimer deadline(60000);
    while (!readText(path).contains(text)) {
        if (deadline.hasExpired())
            return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

} // namespace StartupTest
