// The main paths through the real program, end to end: the built CalidrexAnalyzer started
// under a virtual X server with a home of its own and driven as a user drives it. Each journey
// asserts what the user sees (texts, table cells, files on disk) and ends with the program
// closed and its home checked. The window is drawn at the key steps into build-test/journeys/.
#include "tests/journeys/journey_steps.h"
#include "tests/journeys/journey_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>

#include <array>
#include <atomic>
#include <cmath>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

using namespace journeys;

namespace {

// The camera chain run forward and back: the temperature an object at trueCelsius reads at
// emissivity e with the reflected temperature, at distance 0 through clear optics (the
// calibration constants of the pictures' calibration block).
double readAt(double trueCelsius, double e, double reflectedCelsius)
{
    const double R1 = 516247.94, R2 = 1.0, B = 1430.0, F = 1.0, O = 1824.47;
    const auto signal = [&](double c) { return R1 / (R2 * (std::exp(B / (c + 273.15)) - F)) - O; };
    const double object = (signal(trueCelsius) - (1.0 - e) * signal(reflectedCelsius)) / e;
    return B / std::log(R1 / (R2 * (object + O)) + F) - 273.15;
}

} // namespace

TEST(Journey, FirstStart)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("first"));
    Program program(home, QStringLiteral("1"));
    ASSERT_TRUE(program.start()) << program.why().toStdString();
    // The window is there and shows the library first.
    const Reply shown = program.waitFor(QStringLiteral("EditorMainFrame"), QString(), {}, 10000);
    ASSERT_TRUE(shown.ok) << "the main window did not appear: " << shown.error.toStdString();
    const Reply library = program.waitFor(QStringLiteral("EditorMainFrame/MainTab/MATERIAL_MGMT"));
    EXPECT_TRUE(library.ok) << "the library tab is not shown first: " << library.error.toStdString();
    program.shot(QStringLiteral("01-library"));
    expectNoRawKeys(program, QStringLiteral("EditorMainFrame"));
    // Qt Multimedia and the sound server's libraries wait for the first voice note: the
    // started program has not mapped them.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(program.pid()));
    ASSERT_TRUE(program.pid() > 0 && maps.open(QIODevice::ReadOnly)) << "pid " << program.pid();
    const QByteArray mapped = maps.readAll();
    EXPECT_TRUE(mapped.contains("libQt5Widgets")) << "not the program's map";
    for (const char* library : { "libQt5Multimedia", "libpulse", "libCalidrexVoiceAudio" })
        EXPECT_FALSE(mapped.contains(library)) << library << " is loaded at start";
    closeThroughWindow(program, home);
}

namespace {

// cmake configuring the checkout in a fresh tree with the arguments; its exit code and output.
std::pair<int, QByteArray> configured(const QString& tree, const QStringList& arguments)
{
    QProcess configure;
    configure.setProcessChannelMode(QProcess::MergedChannels);
    configure.start(QStringLiteral("cmake"), QStringList{QStringLiteral("-S"), QStringLiteral(CALIDREX_SOURCE_DIR),
                                                         QStringLiteral("-B"), tree, QStringLiteral("-G"),
                                                         QStringLiteral("Ninja"), QStringLiteral("-DCALIDREX_BENCH=OFF")} +
                                                 arguments);
    if (!configure.waitForFinished(300000))
        return {-1, QByteArrayLiteral("the configuration did not finish within 300 s")};
    return {configure.exitStatus() == QProcess::NormalExit ? configure.exitCode() : -1, configure.readAll()};
}

} // namespace

// Nothing of the automation channel is in a release: the release configuration, made as ./run
// makes it, compiles no file of the channel and defines no switch for it; no build type but
// Debug (with the tests) accepts the channel's switch; and the release program built in this
// checkout has no symbol of it and, started with the channel's variables set, opens no socket.
TEST(Journey, ReleaseBuild)
{
    {
        QTemporaryDir tree;
        ASSERT_TRUE(tree.isValid());
        const auto release = configured(tree.path(), {QStringLiteral("-DCMAKE_BUILD_TYPE=Release"),
                                                      QStringLiteral("-DBUILD_TESTING=OFF")});
        ASSERT_EQ(release.first, 0) << release.second.right(4000).toStdString();
        QFile commands(tree.filePath(QStringLiteral("compile_commands.json")));
        ASSERT_TRUE(commands.open(QIODevice::ReadOnly));
        const QByteArray all = commands.readAll();
        EXPECT_TRUE(all.contains("startupwiring.cpp")) << "the release compiles the program's start-up";
        EXPECT_FALSE(all.contains("testautomation.cpp")) << "the release compiles the automation channel";
        EXPECT_FALSE(all.contains("CALIDREX_TEST_AUTOMATION")) << "the release defines the automation switch";
    }
    // The switch in any optimised build, or without the tests, stops the configuration.
    const char* const refused[][2] = {{"Release", "ON"}, {"RelWithDebInfo", "ON"}, {"MinSizeRel", "ON"},
                                      {"Debug", "OFF"}};
    for (const auto& build : refused) {
        SCOPED_TRACE(std::string(build[0]) + ", BUILD_TESTING " + build[1]);
        QTemporaryDir tree;
        ASSERT_TRUE(tree.isValid());
        const auto result = configured(tree.path(), {QStringLiteral("-DCMAKE_BUILD_TYPE=%1").arg(QLatin1String(build[0])),
                                                     QStringLiteral("-DBUILD_TESTING=%1").arg(QLatin1String(build[1])),
                                                     QStringLiteral("-DCALIDREX_TEST_AUTOMATION=ON")});
        EXPECT_NE(result.first, 0) << "configured with the automation channel";
        EXPECT_TRUE(result.second.contains("CALIDREX_TEST_AUTOMATION belongs to the test build"))
            << result.second.right(4000).toStdString();
    }

    // The release program ./run builds in this checkout, or the one CALIDREX_RELEASE_PROGRAM names.
    const QString named = qEnvironmentVariable("CALIDREX_RELEASE_PROGRAM");
    const QString release = named.isEmpty() ? QStringLiteral(CALIDREX_SOURCE_DIR "/build/bin/CalidrexAnalyzer") : named;
    if (!QFile::exists(release))
        GTEST_SKIP() << "no release program at " << release.toStdString()
                     << " (./run builds it): its symbols and its start with the channel's variables are not checked";
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-C"), release});
    ASSERT_TRUE(nm.waitForFinished(120000));
    EXPECT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    EXPECT_FALSE(nm.readAllStandardOutput().contains("TestAutomation")) << release.toStdString();
    QProcess dynamicNm;
    dynamicNm.start(QStringLiteral("nm"), {QStringLiteral("-DC"), release});
    ASSERT_TRUE(dynamicNm.waitForFinished(120000));
    EXPECT_FALSE(dynamicNm.readAllStandardOutput().contains("TestAutomation")) << release.toStdString();

    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("release"));
    Program program(home, QStringLiteral("R"));
    ASSERT_TRUE(program.launch(release)) << program.why().toStdString();
    // Started: the main frame was initialised, where the test build opens the channel.
    ASSERT_TRUE(program.waitForLog(QStringLiteral("started."))) << "the release program did not start; its log:\n"
                                                                << program.log().toStdString();
    QFile lock(home.lockFile());
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly)) << "no instance lock";
    const qint64 pid = lock.readLine().trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    program.adoptPid(pid);
    EXPECT_FALSE(QFileInfo::exists(program.socketName())) << "the release program made the channel's socket";
    QLocalSocket probe;
    probe.connectToServer(program.socketName());
    EXPECT_FALSE(probe.waitForConnected(1000)) << "the release program listens on the channel's socket";
    EXPECT_FALSE(program.log().contains(QStringLiteral("automation channel")));
    ASSERT_EQ(::kill(pid_t(pid), SIGTERM), 0);
    EXPECT_EQ(program.waitForExit(), 0) << program.outputExcerpt();
}

// The channel serves only the test that started the program: a request without the token of
// the run, or with another one, gets a refusal and its connection is closed, and nothing of it
// is done (a grab writes no file); the test's own connection goes on.
TEST(Journey, ChannelWantsItsToken)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("token"));
    Program program(home, QStringLiteral("T"));
    ASSERT_TRUE(program.start()) << program.why().toStdString();
    const QString shot = home.root + QStringLiteral("/stranger.png");
    QByteArray otherToken = program.token();
    otherToken[0] = otherToken[0] == 'a' ? 'b' : 'a';
    struct Case
    {
        const char* name;
        QJsonValue token; // Undefined: none sent
    };
    const Case cases[] = {
        {"no token", QJsonValue(QJsonValue::Undefined)},
        {"an empty token", QStringLiteral("")},
        {"another token", QString::fromLatin1(otherToken)},
        {"the token's first half", QString::fromLatin1(program.token().left(program.token().size() / 2))},
        {"a number", 12345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLocalSocket stranger;
        stranger.connectToServer(program.socketName());
        ASSERT_TRUE(stranger.waitForConnected(10000)) << stranger.errorString().toStdString();
        QJsonObject grab{{"cmd", "grab"}, {"path", "EditorMainFrame"}, {"file", shot}};
        if (!c.token.isUndefined())
            grab.insert(QStringLiteral("token"), c.token);
        // A second request behind the first on the same connection is not served either.
        stranger.write(QJsonDocument(grab).toJson(QJsonDocument::Compact) + '\n' +
                       QJsonDocument(QJsonObject{{"cmd", "pid"}, {"token", QString::fromLatin1(program.token())}})
                           .toJson(QJsonDocument::Compact) +
                       '\n');
        stranger.flush();
        QByteArray answers;
        while (stranger.state() == QLocalSocket::ConnectedState && stranger.waitForReadyRead(30000))
            answers += stranger.readAll();
        answers += stranger.readAll();
        EXPECT_EQ(stranger.state(), QLocalSocket::UnconnectedState) << "the connection was not closed";
        const QList<QByteArray> lines = answers.trimmed().split('\n');
        ASSERT_EQ(lines.size(), 1) << answers.toStdString();
        const QJsonObject refusal = QJsonDocument::fromJson(lines.first()).object();
        EXPECT_FALSE(refusal.value(QStringLiteral("ok")).toBool()) << answers.toStdString();
        EXPECT_TRUE(refusal.value(QStringLiteral("error")).toString().contains(QStringLiteral("token")))
            << answers.toStdString();
        const Reply pid = program.request({{"cmd", "pid"}});
        EXPECT_TRUE(pid.ok) << "the test's own connection: " << pid.error.toStdString();
        EXPECT_FALSE(QFile::exists(shot)) << "a request without the token was carried out";
    }
    closeThroughWindow(program, home);
}

TEST(Journey, ToolMode)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("tool"));
    const QString picture = home.root + QStringLiteral("/pictures/IR_0001.jpg");
    ASSERT_TRUE(files::write(picture, files::measuredPicture()));
    Program program(home, QStringLiteral("8"));
    ASSERT_TRUE(startOnFile(program, picture)) << program.why().toStdString();
    // Straight into the picture: the analysis tab alone, the picture in the strip, its
    // temperatures on the colour bar.
    const Reply analysis = program.waitFor(page);
    ASSERT_TRUE(analysis.ok) << "the analysis page is not shown: " << analysis.error.toStdString();
    const Reply listed = program.waitFor(page + QStringLiteral("/labelTitle"), QStringLiteral("shownText"),
                                         {{"equals", "Materials (1)"}});
    EXPECT_TRUE(listed.ok) << "the picture of the command line is not in the strip: " << listed.error.toStdString();
    const Reply hottest = program.waitFor(page + QStringLiteral("/m_pMaxTempLabel"), QStringLiteral("shownText"),
                                          {{"contains", "40.0"}});
    EXPECT_TRUE(hottest.ok) << "the picture's hottest temperature is not shown: " << hottest.error.toStdString();
    EXPECT_TRUE(program.get(QStringLiteral("EditorMainFrame/MATERIAL_MGMT"), QStringLiteral("visible")).error
                    .contains(QStringLiteral("no widget")))
        << "tool mode builds no library tab";
    program.shot(QStringLiteral("01-picture"));
    expectNoRawKeys(program, QStringLiteral("EditorMainFrame"));
    closeThroughWindow(program, home);

    // A language without texts of its own (German, -L 42): the English texts, and the numbers
    // with them, not German decimal commas beside English words.
    Program german(home, QStringLiteral("8"));
    ASSERT_TRUE(german.start({QStringLiteral("-t"), QStringLiteral("--openFrom"), QStringLiteral("studio"),
                              QStringLiteral("-L"), QStringLiteral("42"), QStringLiteral("-F"), picture}))
        << german.why().toStdString();
    const Reply english = german.waitFor(page + QStringLiteral("/m_pMaxTempLabel"), QStringLiteral("shownText"),
                                         {{"contains", "40.0"}});
    german.shot(QStringLiteral("04-language-without-texts"));
    EXPECT_TRUE(english.ok) << "the hottest temperature is shown as \""
                            << german.text(page + QStringLiteral("/m_pMaxTempLabel")).value().toStdString()
                            << "\" beside the English texts: " << english.error.toStdString();
    closeThroughWindow(german, home);
}

// The launching application hands over a folder: its pictures open, each in the strip; what
// is no picture stays out.
TEST(Journey, ToolModeOnAFolder)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("toolfolder"));
    const QString folder = home.root + QStringLiteral("/pictures");
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(files::write(QStringLiteral("%1/IR_%2.jpg").arg(folder).arg(i, 4, 10, QLatin1Char('0')),
                                 files::measuredPicture(i)));
    ASSERT_TRUE(files::write(folder + QStringLiteral("/notes.txt"), "no picture"));
    Program program(home, QStringLiteral("8"));
    ASSERT_TRUE(program.start({QStringLiteral("-t"), QStringLiteral("--openFrom"), QStringLiteral("studio"),
                               QStringLiteral("-D"), folder}))
        << program.why().toStdString();
    const Reply listed = program.waitFor(page + QStringLiteral("/labelTitle"), QStringLiteral("shownText"),
                                         {{"equals", "Materials (3)"}});
    EXPECT_TRUE(listed.ok) << "the folder's three pictures are not in the strip: " << listed.error.toStdString();
    const Reply hottest = program.waitFor(page + QStringLiteral("/m_pMaxTempLabel"), QStringLiteral("shownText"),
                                          {{"contains", "40.0"}});
    EXPECT_TRUE(hottest.ok) << "no picture of the folder is shown: " << hottest.error.toStdString();
    program.shot(QStringLiteral("02-folder"));
    closeThroughWindow(program, home);
}

// A file that is not there is named on the window, readable, instead of an empty page.
TEST(Journey, ToolModeOnAMissingFile)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("toolmissing"));
    const QString missing = home.root + QStringLiteral("/pictures/IR_9999.jpg");
    Program program(home, QStringLiteral("8"));
    ASSERT_TRUE(startOnFile(program, missing)) << program.why().toStdString();
    const Reply note = program.waitFor(QStringLiteral("EditorMainFrame/~BrixControl::CNomalMessage/MsgText"),
                                       QStringLiteral("shownText"), {{"contains", missing}});
    ASSERT_TRUE(note.ok) << "no message on the window names the missing file: " << note.error.toStdString();
    EXPECT_TRUE(note.value().contains(QStringLiteral("does not exist"))) << note.value().toStdString();
    program.shot(QStringLiteral("03-missing-file"));
    expectNoRawKeys(program, QStringLiteral("EditorMainFrame"));
    closeThroughWindow(program, home);
}

TEST(Journey, MeasureAPicture)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("measure"));
    const QString picture = home.root + QStringLiteral("/pictures/IR_0001.jpg");
    ASSERT_TRUE(files::write(picture, files::measuredPicture()));
    Program program(home, QStringLiteral("4"));
    ASSERT_TRUE(startOnFile(program, picture)) << program.why().toStdString();
    ASSERT_TRUE(program.waitFor(view).ok) << "the picture is not shown";
    // The whole picture's row first.
    ASSERT_TRUE(waitForResultRows(program, 1)) << "the result table lists nothing for the picture";
    ASSERT_TRUE(program.mouseOnPicture(view, QStringLiteral("move"), 0, 0, files::discWidth).ok);
    program.shot(QStringLiteral("01-opened"));

    drawPoint(program, files::discX, files::discY);
    ASSERT_TRUE(waitForResultRows(program, 2)) << "the point drawn on the disc is not in the result table";
    drawRectangle(program, 8, 8, 40, 30);
    ASSERT_TRUE(waitForResultRows(program, 3)) << "the rectangle drawn on the background is not in the result table";
    program.shot(QStringLiteral("02-rules"));

    // Tool mode names the first point "P", the first rectangle "R".
    const int point = resultRow(program, QStringLiteral("P"));
    const int rectangle = resultRow(program, QStringLiteral("R"));
    ASSERT_GE(point, 0) << "no row \"P\" for the point";
    ASSERT_GE(rectangle, 0) << "no row \"R\" for the rectangle";
    for (int column = 1; column <= 3; ++column) {
        EXPECT_NEAR(celsius(program.cell(results, point, column).value()), 40.0, 0.1)
            << "the point on the disc, column " << column;
        EXPECT_NEAR(celsius(program.cell(results, rectangle, column).value()), 20.0, 0.1)
            << "the rectangle on the background, column " << column;
    }

    // The point is chosen; its emissivity set to 0.95 makes it read what the chain gives.
    ASSERT_TRUE(program.click(page + QStringLiteral("/m_pArrowModeBtn")).ok);
    for (const char* kind : {"press", "release"})
        ASSERT_TRUE(program.mouseOnPicture(view, QLatin1String(kind), files::discX, files::discY, files::discWidth).ok);
    const QString emissivity = page + QStringLiteral("/EmissivityComboBox");
    ASSERT_TRUE(program.waitFor(emissivity).ok) << "the chosen rule's parameters are not shown";
    const double reflected = celsius(program.text(page + QStringLiteral("/ReflectTempDoubleSpinBox")).value());
    ASSERT_FALSE(std::isnan(reflected)) << "no reflected temperature shown";
    ASSERT_TRUE(program.request({{"cmd", "type"}, {"path", emissivity + QStringLiteral("/~QLineEdit")},
                                 {"text", "0.95"}, {"clear", true}, {"key", "Return"}})
                    .ok);
    const double expected = readAt(40.0, 0.95, reflected);
    const auto changed = program.waitForCell(results, point, 1, [expected](const QString& shown) {
        return std::abs(celsius(shown) - expected) <= 0.1;
    });
    EXPECT_TRUE(changed.first) << "after emissivity 0.95 the point shows \"" << changed.second.toStdString()
                               << "\", expected " << expected << " °C (reflected " << reflected << " °C)";
    EXPECT_NEAR(celsius(program.cell(results, rectangle, 1).value()), 20.0, 0.1)
        << "the rectangle's emissivity did not change";
    program.shot(QStringLiteral("03-emissivity"));
    closeThroughWindow(program, home, true);
}

TEST(Journey, SaveAndReopen)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("save"));
    const QString picture = home.root + QStringLiteral("/pictures/IR_0001.jpg");
    const QByteArray original = files::measuredPicture();
    ASSERT_TRUE(files::write(picture, original));
    {
        Program program(home, QStringLiteral("5"));
        ASSERT_TRUE(startOnFile(program, picture)) << program.why().toStdString();
        ASSERT_TRUE(program.waitFor(view).ok) << "the picture is not shown";
        ASSERT_TRUE(waitForResultRows(program, 1)) << "the result table lists nothing for the picture";
        ASSERT_TRUE(program.mouseOnPicture(view, QStringLiteral("move"), 0, 0, files::discWidth).ok);
        drawPoint(program, files::discX, files::discY);
        ASSERT_TRUE(waitForResultRows(program, 2));
        drawRectangle(program, 8, 8, 40, 30);
        ASSERT_TRUE(waitForResultRows(program, 3));
        ASSERT_TRUE(program.click(page + QStringLiteral("/m_pSaveBtn")).ok) << "the save button";
        const Reply saved = program.waitForNote(QStringLiteral("Saved."));
        EXPECT_TRUE(saved.ok) << "saving did not say \"Saved.\": " << saved.error.toStdString();
        program.shot(QStringLiteral("01-saved"));
        QFile written(picture);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        ASSERT_NE(written.readAll(), original) << "the program said \"Saved.\" but the picture file is unchanged";
        // Nothing is left unsaved: the program closes without a question.
        closeThroughWindow(program, home);
    }
    {
        Program program(home, QStringLiteral("5"));
        ASSERT_TRUE(startOnFile(program, picture)) << program.why().toStdString();
        ASSERT_TRUE(program.waitFor(view).ok) << "the saved picture is not shown";
        EXPECT_TRUE(waitForResultRows(program, 3)) << "the saved picture does not list its two rules";
        program.shot(QStringLiteral("02-reopened"));
        const int point = resultRow(program, QStringLiteral("P"));
        const int rectangle = resultRow(program, QStringLiteral("R"));
        ASSERT_GE(point, 0) << "the point \"P\" did not come back";
        ASSERT_GE(rectangle, 0) << "the rectangle \"R\" did not come back";
        EXPECT_NEAR(celsius(program.cell(results, point, 1).value()), 40.0, 0.1) << "the point's value";
        EXPECT_NEAR(celsius(program.cell(results, rectangle, 3).value()), 20.0, 0.1) << "the rectangle's average";
        closeThroughWindow(program, home);
    }
#ifdef CALIDREX_EXIFTOOL
    // The file is a valid JPEG for a general tool: warnings (tags a camera picture leaves
    // out) but no error.
    QProcess exiftool;
    exiftool.setProcessChannelMode(QProcess::MergedChannels);
    exiftool.start(QStringLiteral(CALIDREX_EXIFTOOL),
                   {QStringLiteral("-validate"), QStringLiteral("-error"), QStringLiteral("-warning"),
                    QStringLiteral("-a"), picture});
    ASSERT_TRUE(exiftool.waitForFinished(120000));
    const QString report = QString::fromUtf8(exiftool.readAll());
    EXPECT_EQ(exiftool.exitCode(), 0) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Validate"))) << report.toStdString();
    for (const QString& line : report.split(QLatin1Char('\n')))
        EXPECT_FALSE(line.startsWith(QStringLiteral("Error"))) << "exiftool finds an error in the saved picture: "
                                                               << line.toStdString();
#endif
}

namespace {

// Whether a client with the authority file reaches the X server of the display (xdotool asks
// it for the screen's size).
bool reachesDisplay(const QString& display, const QString& authority)
{
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("XAUTHORITY"), authority);
    client.setProcessEnvironment(environment);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")});
    return client.waitForFinished(60000) && client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0;
}

} // namespace

// Two programs started at the same moment (two journeys of one ctest, or of two test runs on
// one machine) get an X server each, on a display of its own: both open their windows and
// answer, each display lets in the cookie of its own server and refuses the other's, and each
// server ends with its program.
TEST(Journey, TwoStartsTwoDisplays)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed (Debian package xdotool)";
    constexpr int count = 2;
    struct Start
    {
        QString display, authority, shown, why;
        bool started = false, serverEnded = false;
        int exitCode = -2, retries = -1;
    };
    std::array<Start, count> starts;
    std::promise<void> go, looked;
    const std::shared_future<void> goSignal = go.get_future().share(), lookedSignal = looked.get_future().share();
    std::atomic<int> waiting{0}, answered{0};
    // Threads of the toolkit's own (a thread it adopts keeps its data past the thread's end).
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back(QThread::create([&, i] {
            Start& start = starts[size_t(i)];
            Home home(QStringLiteral("twice%1").arg(i));
            Program program(home, QStringLiteral("D%1").arg(i));
            ++waiting;
            goSignal.wait();
            start.started = program.start();
            start.retries = program.displayRetries();
            start.why = program.why();
            start.display = program.displayServer().display();
            start.authority = program.displayServer().authority();
            if (start.started)
                start.shown = program.request({{"cmd", "display"}}).body.value(QStringLiteral("display")).toString();
            ++answered;
            // Both programs stay open until the test has looked at both displays.
            lookedSignal.wait();
            if (start.started && program.request({{"cmd", "quit"}}).ok)
                start.exitCode = program.waitForExit();
            start.serverEnded = !program.displayServer().running();
        }));
    for (const auto& thread : threads)
        thread->start();
    // Released together once both are ready.
    while (waiting < count)
        std::this_thread::yield();
    go.set_value();
    while (answered < count)
        std::this_thread::yield();
    for (const Start& start : starts) {
        EXPECT_TRUE(start.started) << start.why.toStdString();
        // On the first server: a start again on a new one would hide a display taken twice.
        EXPECT_EQ(start.retries, 0) << start.display.toStdString();
        EXPECT_EQ(start.shown.toStdString(), start.display.toStdString()) << "the display the program drew on";
    }
    EXPECT_NE(starts[0].display.toStdString(), starts[1].display.toStdString()) << "both programs got one display";
    for (int i = 0; i < count; ++i) {
        const Start& own = starts[size_t(i)];
        const Start& other = starts[size_t(1 - i)];
        EXPECT_TRUE(reachesDisplay(own.display, own.authority)) << own.display.toStdString() << " with its cookie";
        EXPECT_FALSE(reachesDisplay(own.display, other.authority))
            << own.display.toStdString() << " let in the cookie of " << other.display.toStdString();
    }
    looked.set_value();
    for (const auto& thread : threads)
        thread->wait();
    for (const Start& start : starts) {
        EXPECT_EQ(start.exitCode, 0) << start.display.toStdString() << ": the program did not end cleanly when asked";
        EXPECT_TRUE(start.serverEnded) << start.display.toStdString() << ": the X server outlived its program";
        EXPECT_FALSE(reachesDisplay(start.display, start.authority))
            << start.display.toStdString() << ": the X server still answers after its program ended";
    }
}
