// The built program, started as users and launching applications start it.
#include "tests/app/startup/startup_test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>

#include <signal.h>
#include <unistd.h>

using namespace StartupTest;

namespace {

constexpr int kQuickQuitMs = 300;
constexpr int kLongRunMs = 120000;

qint64 deadProcessId()
{
    QProcess process;
    process.start(QStringLiteral("/bin/true"), QStringList());
    process.waitForStarted();
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

void writeFile(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(Program, HelpPrintsTheOptionsAndNothingElse)
{
    for (const char* option : {"--help", "-h"}) {
        ProgramHome home(QStringLiteral("help"));
        QByteArray out;
        EXPECT_EQ(runProgram(home, {QLatin1String(option)}, -1, &out), 0) << option;
        EXPECT_TRUE(out.startsWith("Usage: ")) << out.toStdString();
        // The parser's help text ends with a line break; main adds one more.
        EXPECT_TRUE(out.endsWith("version information.\n\n")) << out.toStdString();
        EXPECT_TRUE(out.contains("Open the program in tool mode."));
        EXPECT_TRUE(out.contains("The file to Parse."));
        EXPECT_FALSE(QFile::exists(home.logFile())) << option;
    }
}

TEST(Program, PlainStartLogsAndShutsDownCleanly)
{
    ProgramHome home(QStringLiteral("plain"));
    QByteArray out;
    EXPECT_EQ(runProgram(home, {}, kQuickQuitMs, &out), 0);
    EXPECT_EQ(out, QByteArray());
    const QString log = readText(home.logFile());
    const QRegularExpression init(QStringLiteral(
        "(^|\\n)\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d,\\d{3}\\]\\[QtInfoMsg\\]\\[\\]\\[0x[0-9a-f]+\\]\\[:0\\]\\[\\]>>log init\\.\\n"));
    EXPECT_TRUE(init.match(log).hasMatch()) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(">>[SUCC] log release.\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("main frame tabs: material management, file analysis, report export")));
}

TEST(Program, OneNormalInstanceAtATimeToolInstancesBesideIt)
{
    ProgramHome home(QStringLiteral("instances"));
    QProcess first;
    startProgram(first, home, {}, kLongRunMs);
    ASSERT_TRUE(waitForText(home.logFile(), QStringLiteral("load plugin.")));

    QByteArray out;
    EXPECT_EQ(runProgram(home, {}, kQuickQuitMs, &out), 255);
    EXPECT_EQ(out, QByteArray());
    EXPECT_EQ(runProgram(home, {QStringLiteral("-t")}, kQuickQuitMs), 0);

    // A killed instance leaves its lock behind; the next start takes it over.
    first.kill();
    first.waitForFinished();
    EXPECT_EQ(runProgram(home, {}, kQuickQuitMs), 0);

    // SIGTERM ends the event loop and the program shuts down as usual.
    QFile::remove(home.logFile());
    QProcess running;
    startProgram(running, home, {}, kLongRunMs);
    ASSERT_TRUE(waitForText(home.logFile(), QStringLiteral("load plugin.")));
    ::kill(static_cast<pid_t>(running.processId()), SIGTERM);
    ASSERT_TRUE(running.waitForFinished(120000));
    EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running.exitCode(), 0);
    EXPECT_TRUE(readText(home.logFile()).contains(QStringLiteral("log release.")));
}

TEST(Program, ToolDeploymentNeedsTheToolOption)
{
    ProgramHome home(QStringLiteral("tooldeploy"));
    const QString bin = home.root + QStringLiteral("/bin");
    QDir().mkpath(bin);
    const QString program = bin + QStringLiteral("/CalidrexAnalyzer");
    ASSERT_TRUE(QFile::copy(programPath(), program));
    {
        QSettings custom(bin + QStringLiteral("/CustomSetting.ini"), QSettings::IniFormat);
        custom.setValue(QStringLiteral("Custom/ToolMod"), QStringLiteral("true"));
    }
    // The copy finds the build's shared libraries through the library path.
    qputenv("LD_LIBRARY_PATH", QByteArray(CALIDREX_BIN_DIR) + ':' + qgetenv("LD_LIBRARY_PATH"));
    EXPECT_EQ(runProgram(home, {}, kQuickQuitMs, nullptr, program), 255);
    EXPECT_EQ(runProgram(home, {QStringLiteral("-t")}, kQuickQuitMs, nullptr, program), 0);
    const QString log = readText(home.logFile(QStringLiteral("Analyzer Tool")));
    EXPECT_TRUE(log.contains(QStringLiteral("log init."))) << home.logFile(QStringLiteral("Analyzer Tool")).toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("main frame tabs: file analysis, report export")));
    EXPECT_FALSE(log.contains(QStringLiteral("material management")));
}

TEST(Program, HomePathOptionMovesThePublicFolderInToolMode)
{
    ProgramHome home(QStringLiteral("homepath"));
    const QString custom = home.root + QStringLiteral("/home");
    EXPECT_EQ(runProgram(home, {QStringLiteral("-t"), QStringLiteral("-H"), custom}, kQuickQuitMs), 0);
    EXPECT_TRUE(QFile::exists(custom + QStringLiteral("/Public/CalidrexAnalyzer/log/CalidrexAnalyzer.log")));
    EXPECT_FALSE(QFile::exists(home.logFile()));
}

TEST(Program, StartUpKeepsOnlyLiveProcessFoldersAndShutDownEmptiesItsTempFolder)
{
    ProgramHome home(QStringLiteral("folders"));
    const QString cache = home.appData() + QStringLiteral("Cache/");
    const QString temp = home.appData() + QStringLiteral("temp/");
    const QString dead = QString::number(deadProcessId());
    const QString live = QString::number(::getpid());
    writeFile(cache + dead + QStringLiteral("/x.dat"));
    writeFile(cache + QStringLiteral("stray.dat"));
    writeFile(cache + live + QStringLiteral("/y.dat"));
    QDir().mkpath(temp + dead);

    QProcess running;
    startProgram(running, home, {}, kLongRunMs);
    ASSERT_TRUE(waitForText(home.logFile(), QStringLiteral("load plugin.")));
    const QString own = QString::number(running.processId());
    QStringList expected{live, own};
    expected.sort();
    EXPECT_EQ(entries(cache), expected);
    EXPECT_TRUE(entries(cache + own).isEmpty());
    EXPECT_TRUE(QFile::exists(cache + live + QStringLiteral("/y.dat")));
    EXPECT_FALSE(QDir(temp + dead).exists());

    writeFile(temp + own + QStringLiteral("/scratch.tmp"));
    QDir().mkpath(temp + own + QStringLiteral("/sub"));
    ::kill(static_cast<pid_t>(running.processId()), SIGTERM);
    ASSERT_TRUE(running.waitForFinished(120000));
    EXPECT_EQ(running.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(temp + own + QStringLiteral("/scratch.tmp")));
    EXPECT_TRUE(QDir(temp + own + QStringLiteral("/sub")).exists());
}

TEST(Program, UnitsAndLanguageFromTheCommandLine)
{
    ProgramHome home(QStringLiteral("units"));
    const QString store = home.configHome() + QStringLiteral("/Calidrex/CalidrexAnalyzer.conf");
    EXPECT_EQ(runProgram(home, {QStringLiteral("-t"), QStringLiteral("--UD"), QStringLiteral("1")}, kQuickQuitMs), 0);
    EXPECT_EQ(QSettings(store, QSettings::IniFormat).value(QStringLiteral("international/LengthUnit")).toInt(), 1);

    const QVariant unitBefore = QSettings(store, QSettings::IniFormat).value(QStringLiteral("international/tempUnit"));
    EXPECT_EQ(runProgram(home, {QStringLiteral("-t"), QStringLiteral("--UT"), QStringLiteral("7")}, kQuickQuitMs), 0);
    EXPECT_EQ(QSettings(store, QSettings::IniFormat).value(QStringLiteral("international/tempUnit")), unitBefore);
    const QString log = readText(home.logFile());
    EXPECT_TRUE(log.contains(QRegularExpression(QStringLiteral("\\[FAIL\\][^\\n]*temperature unit[^\\n]*7"))))
        << log.toStdString();

    EXPECT_EQ(runProgram(home, {QStringLiteral("-t"), QStringLiteral("-L"), QStringLiteral("42")}, kQuickQuitMs), 0);
    EXPECT_EQ(QSettings(store, QSettings::IniFormat).value(QStringLiteral("international/lang")).toInt(), 42);
}

TEST(Program, AnUnusableDatabaseEndsWithMinusOneAfterTheDialog)
{
    ProgramHome home(QStringLiteral("database"));
    writeFile(home.appData() + QStringLiteral("db"));
    EXPECT_EQ(runProgram(home, {}, kQuickQuitMs), 255);
}
