// The main paths through the real program, end to end: the built CalidrexAnalyzer started
// under a virtual X server with a home of its own and driven as a user drives it. Each journey
// asserts what the user sees (texts, table cells, files on disk) and ends with the program
// closed and its home checked. The window is drawn at the key steps into build-test/journeys/.
#include "tests/journeys/journey_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

using namespace journeys;

namespace {

#define SKIP_WITHOUT_DISPLAY_SERVER()                                       \
    do {                                                                    \
        const QString missing = missingDisplayServer();                     \
        if (!missing.isEmpty())                                             \
            GTEST_SKIP() << missing.toStdString();                          \
    } while (false)

// Every visible window's texts, the keys among them listed.
void expectNoRawKeys(Program& program, const QString& window)
{
    const QStringList raw = rawKeys(program.texts(window));
    EXPECT_TRUE(raw.isEmpty()) << "the window shows translation keys instead of texts:\n"
                               << raw.join(QLatin1Char('\n')).toStdString();
}

// Closes the program through its window's close button and checks that it ended cleanly
// and left its home in order.
void closeThroughWindow(Program& program, const Home& home, bool unsavedQuestion = false)
{
    const Reply close = program.click(QStringLiteral("EditorMainFrame/pCloseWinBtn"));
    ASSERT_TRUE(close.ok) << "the close button: " << close.error.toStdString();
    if (unsavedQuestion) {
        // Unsaved changes: the question is answered with "Yes" (quit without them).
        const Reply asked = program.waitFor(QStringLiteral("@modal/=Yes"));
        ASSERT_TRUE(asked.ok) << "closing with unsaved rules did not ask: " << asked.error.toStdString();
        program.shot(QStringLiteral("99-unsaved-question"), QStringLiteral("@modal"));
        ASSERT_TRUE(program.click(QStringLiteral("@modal/=Yes")).ok);
    }
    const int exitCode = program.waitForExit();
    EXPECT_EQ(exitCode, 0) << "the program did not end cleanly after its close button; its output:\n"
                           << program.output().right(4000).toStdString();
    EXPECT_FALSE(QFile::exists(home.lockFile())) << "the instance lock was left behind";
    EXPECT_TRUE(home.crashNotes().isEmpty()) << "crash notes: " << home.crashNotes().join(' ').toStdString();
    EXPECT_TRUE(program.log().contains(QStringLiteral("log release."))) << "the log was not closed";
}

// The picture page of the analysis tab and its parts.
const QString page = QStringLiteral("EditorMainFrame/FILE_ANALYSIS");
const QString view = page + QStringLiteral("/graphicsView");
const QString results = page + QStringLiteral("/ThermReusltView");

// The temperature a result cell shows (" 40.0 °C"); NaN when it shows none.
double celsius(const QString& cell)
{
    const QString number = cell.trimmed().section(QLatin1Char(' '), 0, 0);
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && cell.contains(QStringLiteral("°C")) ? value : std::nan("");
}

// The row of the result table whose name cell is name; -1 when there is none.
int resultRow(Program& program, const QString& name)
{
    const int rows = program.request({{"cmd", "rows"}, {"path", results}}).body.value(QStringLiteral("rows")).toInt();
    for (int row = 0; row < rows; ++row)
        if (program.cell(results, row, 0).value().trimmed() == name)
            return row;
    return -1;
}

int resultRows(Program& program)
{
    return program.request({{"cmd", "rows"}, {"path", results}}).body.value(QStringLiteral("rows")).toInt();
}

// Waits until the result table has rows rows (a rule drawn shows up as a row).
bool waitForResultRows(Program& program, int rows)
{
    return program.waitForCell(results, rows - 1, 0, [](const QString& name) { return !name.trimmed().isEmpty(); }).first;
}

// A point rule drawn with the tool bar's point tool at a pixel of the picture. The channel
// handles the click before the mouse events that follow it.
void drawPoint(Program& program, int x, int y)
{
    ASSERT_TRUE(program.click(page + QStringLiteral("/m_pDrawPtRuleBtn")).ok);
    for (const char* kind : {"press", "release"}) {
        const Reply done = program.mouseOnPicture(view, QLatin1String(kind), x, y, files::discWidth);
        ASSERT_TRUE(done.ok) << done.error.toStdString();
    }
}

// A rectangle rule dragged with the tool bar's rectangle tool between two pixels.
void drawRectangle(Program& program, int x0, int y0, int x1, int y1)
{
    ASSERT_TRUE(program.click(page + QStringLiteral("/m_pDrawRectRuleBtn")).ok);
    ASSERT_TRUE(program.mouseOnPicture(view, QStringLiteral("press"), x0, y0, files::discWidth).ok);
    ASSERT_TRUE(program.mouseOnPicture(view, QStringLiteral("move"), (x0 + x1) / 2, (y0 + y1) / 2, files::discWidth).ok);
    ASSERT_TRUE(program.mouseOnPicture(view, QStringLiteral("move"), x1, y1, files::discWidth).ok);
    ASSERT_TRUE(program.mouseOnPicture(view, QStringLiteral("release"), x1, y1, files::discWidth).ok);
}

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

// The program started in tool mode as the launching application opens a file with it.
bool startOnFile(Program& program, const QString& file)
{
    return program.start({QStringLiteral("-t"), QStringLiteral("--openFrom"), QStringLiteral("studio"),
                          QStringLiteral("-F"), file});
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
    closeThroughWindow(program, home);
}

// Nothing of the automation channel is in a release: the release configuration, made as ./run
// makes it, compiles no file of the channel and defines no switch for it; a release program
// that was built in this checkout has no symbol or text of it.
TEST(Journey, ReleaseBuild)
{
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    QProcess configure;
    configure.setProcessChannelMode(QProcess::MergedChannels);
    configure.start(QStringLiteral("cmake"),
                    {QStringLiteral("-S"), QStringLiteral(CALIDREX_SOURCE_DIR), QStringLiteral("-B"), tree.path(),
                     QStringLiteral("-G"), QStringLiteral("Ninja"), QStringLiteral("-DCMAKE_BUILD_TYPE=Release"),
                     QStringLiteral("-DBUILD_TESTING=OFF"), QStringLiteral("-DCALIDREX_BENCH=OFF")});
    ASSERT_TRUE(configure.waitForFinished(300000)) << "the release configuration did not finish";
    ASSERT_EQ(configure.exitCode(), 0) << configure.readAll().right(4000).toStdString();
    QFile commands(tree.filePath(QStringLiteral("compile_commands.json")));
    ASSERT_TRUE(commands.open(QIODevice::ReadOnly));
    const QByteArray all = commands.readAll();
    EXPECT_TRUE(all.contains("startupwiring.cpp")) << "the release compiles the program's start-up";
    EXPECT_FALSE(all.contains("testautomation.cpp")) << "the release compiles the automation channel";
    EXPECT_FALSE(all.contains("CALIDREX_TEST_AUTOMATION")) << "the release defines the automation switch";

    const QString release = QStringLiteral(CALIDREX_SOURCE_DIR "/build/bin/CalidrexAnalyzer");
    if (!QFile::exists(release))
        return; // no release program built in this checkout: the configuration is all there is
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-C"), release});
    ASSERT_TRUE(nm.waitForFinished(120000));
    EXPECT_FALSE(nm.readAllStandardOutput().contains("TestAutomation")) << release.toStdString();
    QFile program(release);
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    EXPECT_FALSE(program.readAll().contains("CALIDREX_AUTOMATION_SOCKET")) << release.toStdString();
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
        const Reply saved = program.waitFor(page + QStringLiteral("/workAreaMessage/MsgText"), QStringLiteral("shownText"),
                                            {{"equals", "Saved."}});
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
