// The built program, started as users and launching applications start it. Every run waits
// for a state (the program ends by itself, or its log says it is up and SIGTERM ends it),
// never for a fixed time.
#include "tests/app/startup/startup_test_support.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>

#include <signal.h>
#include <unistd.h>

#include <functional>
#include <memory>

using namespace StartupTest;

namespace {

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

// A folder below root whose path is exactly length characters long (parts of at most 200).
QString folderOfLength(const QString& root, int length)
{
    QString path = root;
    while (path.size() < length) {
        const int part = std::min(200, length - path.size() - 1);
        path += QLatin1Char('/') + QString(std::max(part, 1), QLatin1Char('d'));
    }
    return path;
}

void stopRunning(QProcess& process)
{
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    process.waitForFinished(120000);
}

} // namespace

TEST(Program, HelpPrintsTheOptionsAndNothingElse)
{
    for (const bool display : {true, false}) {
        for (const char* option : {"--help", "-h"}) {
            ProgramHome home(QStringLiteral("help"));
            RunOptions run;
            run.withoutDisplay = !display;
            const ProgramResult result = runProgram(home, {QLatin1String(option)}, run);
            EXPECT_EQ(result.exitCode, 0) << option << result.err.toStdString();
            EXPECT_TRUE(result.out.startsWith("Usage: ")) << result.out.toStdString();
            // The parser's help text ends with a line break; main adds one more.
            EXPECT_TRUE(result.out.endsWith("version information.\n\n")) << result.out.toStdString();
            EXPECT_TRUE(result.out.contains("Open the program in tool mode."));
            EXPECT_TRUE(result.out.contains("-F, --File <path>"));
            EXPECT_EQ(result.err, QByteArray());
            EXPECT_FALSE(QFile::exists(home.logFile())) << option;
            EXPECT_TRUE(home.crashNotes().isEmpty());
        }
    }
}

TEST(Program, WithoutADisplayOneLineOnStderrAndExitCodeOne)
{
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("-t")}}) {
        ProgramHome home(QStringLiteral("nodisplay"));
        RunOptions run;
        run.withoutDisplay = true;
        const ProgramResult result = runProgram(home, arguments, run);
        EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^CalidrexAnalyzer: cannot open a display: [^\\n]+\\n$"))
                        .match(QString::fromLocal8Bit(result.err))
                        .hasMatch())
            << result.err.toStdString();
        EXPECT_EQ(result.out, QByteArray());
        EXPECT_TRUE(home.crashNotes().isEmpty());
    }
}

TEST(Program, PlainStartLogsAndShutsDownCleanly)
{
    ProgramHome home(QStringLiteral("plain"));
    const ProgramResult result = runProgram(home, {});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QByteArray());
    const QString log = readText(home.logFile());
    const QRegularExpression init(QStringLiteral(
        "(^|\\n)\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d,\\d{3}\\]\\[QtInfoMsg\\]\\[\\]\\[0x[0-9a-f]+\\]\\[:0\\]\\[\\]>>log init\\.\\n"));
    EXPECT_TRUE(init.match(log).hasMatch()) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(">>[SUCC] log release.\n"))) << log.toStdString();
    // The analysis and report tabs are built when first needed, which a start without a file
    // never does.
    for (const char* line : {"[SUCC] EditorMainFrame init finished.", "[SUCC] MaterialsMgmt Tab Finished.",
                             "[SUCC] FileAnalysisTab Tab deferred until first needed.",
                             "[SUCC] ExportReportTab Tab deferred until first needed."})
        EXPECT_TRUE(log.contains(QLatin1String(line))) << line;
    for (const char* line : {"[SUCC] FileAnalysisTab Tab Begin.", "[SUCC] ExportReportTab Tab Begin."})
        EXPECT_FALSE(log.contains(QLatin1String(line))) << log.toStdString();
}

TEST(Program, OneNormalInstanceAtATimeToolInstancesBesideIt)
{
    ProgramHome home(QStringLiteral("instances"));
    QProcess first;
    ASSERT_TRUE(startAndWaitUntilUp(first, home, {}));

    const ProgramResult second = runProgram(home, {});
    EXPECT_EQ(second.exitCode, 255);
    EXPECT_EQ(second.out, QByteArray());
    EXPECT_EQ(second.err, "CalidrexAnalyzer: another instance is running (lock " + home.appData().toLocal8Bit() +
                              "instance.lock)\n");
    EXPECT_EQ(runProgram(home, {QStringLiteral("-t")}).exitCode, 0);

    // A killed instance leaves its lock behind; the next start takes it over.
    first.kill();
    first.waitForFinished();
    EXPECT_EQ(runProgram(home, {}).exitCode, 0);

    // SIGTERM ends the event loop and the program shuts down as usual.
    QFile::remove(home.logFile());
    QProcess running;
    ASSERT_TRUE(startAndWaitUntilUp(running, home, {}));
    stopRunning(running);
    EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running.exitCode(), 0);
    EXPECT_TRUE(readText(home.logFile()).contains(QStringLiteral("log release.")));
}

TEST(Program, EveryEarlyExitSaysWhyInOneLine)
{
    struct Row
    {
        const char* name;
        // Prepares the home; may hand back what has to live while the program runs.
        std::function<std::shared_ptr<void>(ProgramHome&, RunOptions&)> prepare;
        QStringList arguments;
        int exitCode;
        QString stderrPattern; // the whole of stderr
        bool logged;           // the reason also stands in the log, with "[FAIL]"
    };
    const auto none = [](ProgramHome&, RunOptions&) { return std::shared_ptr<void>(); };
    const Row rows[] = {
        {"second instance",
         [](ProgramHome& home, RunOptions&) {
             auto first = std::make_shared<QProcess>();
             EXPECT_TRUE(startAndWaitUntilUp(*first, home, {}));
             return std::shared_ptr<void>(first.get(), [first](void*) { stopRunning(*first); });
         },
         {}, 255, QStringLiteral("another instance is running \\(lock .*/CalidrexAnalyzer/instance\\.lock\\)"), false},
        {"lock file that cannot be created",
         [](ProgramHome& home, RunOptions& run) {
             // The data folder can be made, its lock file's path is too long for the system.
             const QString data = folderOfLength(home.root + QStringLiteral("/long"), 4060);
             EXPECT_TRUE(QDir().mkpath(data));
             run.environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
             run.logFile = data + QStringLiteral("/Calidrex/CalidrexAnalyzer/log/CalidrexAnalyzer.log");
             return std::shared_ptr<void>();
         },
         {}, 255, QStringLiteral("cannot create the lock file .*/instance\\.lock: File name too long"), false},
        {"data folder that cannot be made",
         [](ProgramHome& home, RunOptions&) {
             writeFile(home.dataHome() + QStringLiteral("/Calidrex")); // a file where the folder belongs
             return std::shared_ptr<void>();
         },
         {}, 255, QStringLiteral("cannot create the data folder .*/Calidrex/CalidrexAnalyzer/: Not a directory"), false},
        {"library database that cannot be opened",
         [](ProgramHome& home, RunOptions& run) {
             writeFile(home.appData() + QStringLiteral("db")); // a file where the database folder belongs
             run.readyText = QStringLiteral("[FAIL] cannot open the library database ") + home.appData() +
                             QStringLiteral("db/CollectionDatabase.db");
             return std::shared_ptr<void>();
         },
         {}, 255, QStringLiteral("cannot open the library database .*/db/CollectionDatabase\\.db"), true},
        // Start-up goes on without the options.
        {"unknown option", none, {QStringLiteral("--bogus")}, 0,
         QStringLiteral("Unknown option 'bogus'\\. \\(see --help for the options\\)"), true},
    };
    for (const Row& row : rows) {
        ProgramHome home(QStringLiteral("early"));
        RunOptions run;
        const std::shared_ptr<void> keep = row.prepare(home, run);
        const ProgramResult result = runProgram(home, row.arguments, run);
        EXPECT_EQ(result.exitCode, row.exitCode) << row.name << ": " << result.err.toStdString();
        const QString err = QString::fromLocal8Bit(result.err);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^CalidrexAnalyzer: ") + row.stderrPattern + QStringLiteral("\\n$"))
                        .match(err)
                        .hasMatch())
            << row.name << ": " << err.toStdString();
        const QString log = readText(run.logFile.isEmpty() ? home.logFile() : run.logFile);
        if (row.logged) {
            EXPECT_TRUE(log.contains(QRegularExpression(QStringLiteral(">>\\[FAIL\\] ") + row.stderrPattern)))
                << row.name << ": " << log.toStdString();
        }
        EXPECT_TRUE(home.crashNotes().isEmpty()) << row.name;
    }
}

// A start that opens less than its command line names says why, one line each on stderr (and
// in the log), and starts.
TEST(Program, EveryStartSaysWhatItDoesNotOpen)
{
    ProgramHome home(QStringLiteral("unopened"));
    const QString empty = home.root + QStringLiteral("/empty");
    const QString videos = home.root + QStringLiteral("/videos");
    const QString picture = home.root + QStringLiteral("/pictures/IR_0001.jpg");
    const QString broken = home.root + QStringLiteral("/broken.json");
    const QString noGroups = home.root + QStringLiteral("/nogroups.json");
    QDir().mkpath(empty);
    writeFile(videos + QStringLiteral("/VID_0001.rv"));
    {
        QImage image(16, 12, QImage::Format_RGB32);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x)
                image.setPixel(x, y, qRgb(x * 16, y * 20, 90));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "JPEG"));
        writeFile(picture, jpeg);
    }
    // 3,000 bytes that are no picture, named like one.
    const QString garbage = home.root + QStringLiteral("/pictures/garbage.jpg");
    QByteArray noise(3000, 0);
    uint32_t seed = 5;
    for (char& byte : noise) {
        seed = seed * 1103515245u + 12345u;
        byte = char(seed >> 24);
    }
    noise[0] = 0x21;
    writeFile(garbage, noise);
    writeFile(broken, "{\"data\": ");
    writeFile(noGroups, "{\"data\": \"{\\\"picGroupList\\\": []}\"}");
    const auto escaped = [](const QString& path) { return QRegularExpression::escape(path); };
    const struct
    {
        const char* name;
        QStringList arguments;
        QString stderrPattern; // the whole of stderr, each line after "CalidrexAnalyzer: "
    } rows[] = {
        {"temperature unit out of range", {"-t", "--UT", "7"},
         QStringLiteral("temperature unit 7 \\(--UT\\) is none of 0 \\(Celsius\\), 1 \\(Kelvin\\), 2 \\(Fahrenheit\\); the unit "
                        "setting is kept")},
        {"distance unit out of range", {"-t", "--UD", "9"},
         QStringLiteral("distance unit 9 \\(--UD\\) is none of 0 \\(metre\\), 1 \\(foot\\), 2 \\(millimetre\\); the unit "
                        "setting is kept")},
        {"tool mode without a launcher", {"-t", "-F", picture},
         QStringLiteral("no launching application given \\(--openFrom\\): tool mode opens nothing; --openFrom studio opens "
                        "the file \\(-F\\) or folder \\(-D\\), --openFrom inspector the work file \\(-F or --jsonFile\\)")},
        {"a launcher not known", {"-t", "--openFrom", "Studio", "-D", empty},
         QStringLiteral("the launching application \"Studio\" \\(--openFrom\\) is neither \"studio\" nor \"inspector\": tool "
                        "mode opens nothing; .*")},
        {"a batch file for the studio", {"-t", "--openFrom", "studio", "--jsonFile", noGroups},
         QStringLiteral("a batch file \\(--jsonFile\\) is a work file of \"inspector\": a start from \"studio\" opens the "
                        "file \\(-F\\) or folder \\(-D\\) only; nothing is opened")},
        {"an empty folder", {"-t", "--openFrom", "studio", "-D", empty},
         QStringLiteral("The folder \"%1\" holds no pictures \\(\\.jpg, \\.jpeg\\): nothing is opened\\.")
             .arg(escaped(empty))},
        {"a folder of videos", {"-t", "--openFrom", "studio", "-D", videos},
         QStringLiteral("The folder \"%1\" holds no pictures \\(\\.jpg, \\.jpeg\\), only videos, .*: nothing is opened\\.")
             .arg(escaped(videos))},
        {"a broken work file", {"-t", "--openFrom", "inspector", "--jsonFile", broken},
         QStringLiteral("The work file \"%1\" could not be read: the file: .* at character [0-9]+\\.")
             .arg(escaped(broken))},
        {"a work file without pictures", {"-t", "--openFrom", "inspector", "-F", noGroups},
         QStringLiteral("The work file \"%1\" names no pictures .*: nothing is opened\\.")
             .arg(escaped(noGroups))},
        {"a work file not there", {"-t", "--openFrom", "inspector", "--jsonFile", home.root + QStringLiteral("/gone.json")},
         QStringLiteral("The path \"%1/gone\\.json\" does not exist\\.").arg(escaped(home.root))},
        {"no work file", {"-t", "--openFrom", "inspector"},
         QStringLiteral("No work file was given \\(-F or --jsonFile\\): nothing is opened\\.")},
        // A start without the tool option opens nothing it is given.
        {"a folder without tool mode", {"-D", home.root + QStringLiteral("/pictures")},
         QStringLiteral("the files, folder or batch file of the command line are opened in tool mode only \\(-t with "
                        "--openFrom studio or inspector\\): nothing is opened")},
        {"a plain file without tool mode", {picture},
         QStringLiteral("the files, folder or batch file of the command line are opened in tool mode only .*")},
        {"a plain file without a launcher", {"-t", picture},
         QStringLiteral("no launching application given \\(--openFrom\\): tool mode opens nothing; .*")},
        {"a start file that is no picture", {"-t", "--openFrom", "studio", "-F", garbage},
         QStringLiteral("The picture cannot be read: %1 \\(not a picture\\)\\.").arg(escaped(garbage))},
        {"a language without texts", {"-t", "-L", "42"},
         QStringLiteral("there are no texts in German \\(-L 42\\): the texts, numbers and dates are English")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ProgramResult result = runProgram(home, row.arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QString err = QString::fromLocal8Bit(result.err);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^CalidrexAnalyzer: ") + row.stderrPattern + QStringLiteral("\\n$"))
                        .match(err)
                        .hasMatch())
            << err.toStdString();
        EXPECT_TRUE(home.crashNotes().isEmpty());
    }
    // A start that opens what it names says nothing.
    const ProgramResult opened = runProgram(home, {QStringLiteral("-t"), QStringLiteral("--openFrom"), QStringLiteral("studio"),
                                                   QStringLiteral("-F"), picture});
    EXPECT_EQ(opened.exitCode, 0);
    EXPECT_EQ(opened.err, QByteArray());
}

TEST(Program, ToolDeploymentNeedsTheToolOption)
{
    ProgramHome home(QStringLiteral("tooldeploy"));
    const QString bin = home.root + QStringLiteral("/bin");
    QDir().mkpath(bin);
    RunOptions run;
    run.program = bin + QStringLiteral("/CalidrexAnalyzer");
    run.logFile = home.logFile(QStringLiteral("Analyzer Tool"));
    ASSERT_TRUE(QFile::copy(programPath(), run.program));
    // The library database template and the translations ship beside the program.
    ASSERT_TRUE(QFile::copy(QStringLiteral(CALIDREX_BIN_DIR "/CollectionDatabase.db"),
                            bin + QStringLiteral("/CollectionDatabase.db")));
    const QDir translations(QStringLiteral(CALIDREX_BIN_DIR "/translations"));
    QDir().mkpath(bin + QStringLiteral("/translations"));
    for (const QString& name : translations.entryList({QStringLiteral("*.qm")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(translations.filePath(name), bin + QStringLiteral("/translations/") + name));
    {
        QSettings custom(bin + QStringLiteral("/CustomSetting.ini"), QSettings::IniFormat);
        custom.setValue(QStringLiteral("Custom/ToolMod"), QStringLiteral("true"));
    }
    // The copy finds the build's shared libraries through the library path.
    qputenv("LD_LIBRARY_PATH", QByteArray(CALIDREX_BIN_DIR) + ':' + qgetenv("LD_LIBRARY_PATH"));
    const ProgramResult refused = runProgram(home, {}, run);
    EXPECT_EQ(refused.exitCode, 255);
    EXPECT_EQ(refused.err, QByteArray("CalidrexAnalyzer: this installation starts only in tool mode (option -t)\n"));
    EXPECT_EQ(runProgram(home, {QStringLiteral("-t")}, run).exitCode, 0);
    const QString log = readText(run.logFile);
    EXPECT_TRUE(log.contains(QStringLiteral("log init."))) << run.logFile.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[SUCC] FileAnalysisTab Tab Finished.")));
    EXPECT_TRUE(log.contains(QStringLiteral("[SUCC] ExportReportTab Tab deferred until first needed.")));
    EXPECT_FALSE(log.contains(QStringLiteral("MaterialsMgmt Tab")));
}

TEST(Program, HomePathOptionMovesThePublicFolderInToolMode)
{
    ProgramHome home(QStringLiteral("homepath"));
    const QString custom = home.root + QStringLiteral("/home");
    RunOptions run;
    run.logFile = custom + QStringLiteral("/Public/CalidrexAnalyzer/log/CalidrexAnalyzer.log");
    EXPECT_EQ(runProgram(home, {QStringLiteral("-t"), QStringLiteral("-H"), custom}, run).exitCode, 0);
    EXPECT_TRUE(QFile::exists(run.logFile));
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
    ASSERT_TRUE(startAndWaitUntilUp(running, home, {}));
    const QString own = QString::number(running.processId());
    QStringList expected{live, own};
    expected.sort();
    EXPECT_EQ(entries(cache), expected);
    EXPECT_TRUE(entries(cache + own).isEmpty());
    EXPECT_TRUE(QFile::exists(cache + live + QStringLiteral("/y.dat")));
    EXPECT_FALSE(QDir(temp + dead).exists());

    writeFile(temp + own + QStringLiteral("/scratch.tmp"));
    QDir().mkpath(temp + own + QStringLiteral("/sub"));
    stopRunning(running);
    EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(temp + own + QStringLiteral("/scratch.tmp")));
    EXPECT_TRUE(QDir(temp + own + QStringLiteral("/sub")).exists());
}

TEST(Program, UnitsAndLanguageFromTheCommandLine)
{
    ProgramHome home(QStringLiteral("units"));
    const QString store = home.configHome() + QStringLiteral("/Calidrex/CalidrexAnalyzer.conf");
    ProgramResult result = runProgram(home, {QStringLiteral("-t"), QStringLiteral("--UD"), QStringLiteral("1")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(QSettings(store, QSettings::IniFormat).value(QStringLiteral("international/LengthUnit")).toInt(), 1);

    const QVariant unitBefore = QSettings(store, QSettings::IniFormat).value(QStringLiteral("international/tempUnit"));
    result = runProgram(home, {QStringLiteral("-t"), QStringLiteral("--UT"), QStringLiteral("7")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(QSettings(store, QSettings::IniFormat).value(QStringLiteral("international/tempUnit")), unitBefore);
    const QString log = readText(home.logFile());
    EXPECT_TRUE(log.contains(QRegularExpression(QStringLiteral("\\[FAIL\\][^\\n]*temperature unit[^\\n]*7"))))
        << log.toStdString();

    result = runProgram(home, {QStringLiteral("-t"), QStringLiteral("-L"), QStringLiteral("42")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(QSettings(store, QSettings::IniFormat).value(QStringLiteral("international/lang")).toInt(), 42);
}
