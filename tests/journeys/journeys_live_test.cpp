// The live camera as a user meets it: the program installed with the live tab switched on, a
// simulated camera that shows a 40 degree disc on 20 degrees. The camera is connected from the
// connect panel, its frames arrive at the camera's pace, a point on the disc reads the disc,
// five seconds are recorded, and the recording, opened from the library's local side under
// its own name, plays in the video window with every frame and the disc's temperature on its
// first and last frame. A second recording ended by Disconnect is finished as a stop finishes
// it, and a point is drawn once the camera streams again. The camera is also pulled out during
// a recording, once with a removal notice and once without one (its stream only stops): the
// window says so, stops, keeps what was recorded as a playable file and connects again once
// the camera is back.
#include "tests/journeys/journey_steps.h"
#include "tests/journeys/journey_support.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QThread>

#include <unistd.h>

#include <cmath>
#include <iostream>

using namespace journeys;

namespace {

// The simulated camera: 256 x 192 at 25 frames a second, the disc of radius 30 in the middle.
constexpr int cameraWidth = 256, cameraHeight = 192, cameraFps = 25;
constexpr int discX = 128, discY = 96, discRadius = 30;
constexpr double discCelsius = 40.0, backgroundCelsius = 20.0;
const char cameraSerial[] = "LIVE0001";

// Frames arrive within 5 s of the connect, and the window shows 50 of them within 3 s (the
// camera sends 75). A program built with the sanitizers analyses every frame several times
// slower beside other suites: there the first frame is due within twice the time, and half
// the pace still shows a stream that keeps going.
constexpr int firstFrameMs = 5000;
constexpr int paceFrames = 50, paceWindowMs = 3000;
#ifdef CALIDREX_JOURNEY_SANITIZED
constexpr int allowedFirstFrameMs = 2 * firstFrameMs;
constexpr double allowedPace = 0.5 * paceFrames * 1000.0 / paceWindowMs;
#else
constexpr int allowedFirstFrameMs = firstFrameMs;
constexpr double allowedPace = paceFrames * 1000.0 / paceWindowMs;
#endif
// The recording: about 5 s, its frames within 5 % of its time at the camera's rate. The
// journey sees the recording's time only through the window: it lies between the time from
// the moment the recording was seen running to the stop click, and the time from the start's
// confirm click to the moment the stop was seen done.
constexpr int recordSeconds = 5;
constexpr double frameCountTolerance = 0.05;

// The live tab and its parts (spelt out: constants of other files may not be made yet when
// these are).
#define LIVE_TAB "EditorMainFrame/UVC_ANALYSIS"
const QString liveTab = QStringLiteral(LIVE_TAB);
const QString titleButton = QStringLiteral(LIVE_TAB "/m_pTitleBtn");
const QString disconnectButton = QStringLiteral(LIVE_TAB "/m_pDisconnectBtn");
const QString arrivalRate = QStringLiteral(LIVE_TAB "/pTimeframerateLabel");
const QString displayRate = QStringLiteral(LIVE_TAB "/pRenderingframerateLabel");
const QString recordButton = QStringLiteral(LIVE_TAB "/pBeginBtn");
const QString stopButton = QStringLiteral(LIVE_TAB "/pEndBtn");
const QString recordingTime = QStringLiteral(LIVE_TAB "/pVideoDurationLab");
const QString liveView = QStringLiteral(LIVE_TAB "/pInfraredDiagram/graphicsView");
const QString cameraList = QStringLiteral("UvcPopUpWidget/listView");
const QString videoPlayer = QStringLiteral("EditorMainFrame/FILE_ANALYSIS/VideoPlayerWidget");
const QString videoView = QStringLiteral("EditorMainFrame/FILE_ANALYSIS/VideoPlayerWidget/pInfraredDiagram/graphicsView");
const QString noRate = QStringLiteral("- -");

// The program as an installation with the live tab switched on: the build's program file
// linked (or copied) into <home>/bin beside links to everything else of the build's program
// folder, and "CustomSetting.ini" with the switch. Answers the program file ("" when it could
// not be made).
QString deployWithLiveTab(const Home& home)
{
    const QString bin = home.root + QStringLiteral("/bin");
    const QDir build(QStringLiteral(CALIDREX_BIN_DIR));
    if (!QDir().mkpath(bin))
        return QString();
    const QString program = bin + QStringLiteral("/CalidrexAnalyzer");
    const QString built = build.filePath(QStringLiteral("CalidrexAnalyzer"));
    if (::link(QFile::encodeName(built).constData(), QFile::encodeName(program).constData()) != 0
        && !QFile::copy(built, program))
        return QString();
    for (const QString& name : build.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (name != QLatin1String("CalidrexAnalyzer") && name != QLatin1String("CustomSetting.ini")
            && !QFile::link(build.filePath(name), bin + QLatin1Char('/') + name))
            return QString();
    }
    QSettings custom(bin + QStringLiteral("/CustomSetting.ini"), QSettings::IniFormat);
    custom.setValue(QStringLiteral("Custom/UvcAnalyzTab"), QStringLiteral("true"));
    custom.sync();
    return custom.status() == QSettings::NoError ? program : QString();
}

// The simulated camera's file: a standard camera whose scene is the disc (a hot spot that
// stands still) on the ambient temperature.
bool writeCameraFile(const QString& path)
{
    const QString json = QStringLiteral(
        "{\"devices\": [{\"family\": \"standard\", \"serial\": \"%1\", \"width\": %2, \"height\": %3, \"fps\": %4,"
        " \"scene\": {\"ambient\": %5, \"hotSpot\": {\"cx\": %6, \"cy\": %7, \"radius\": %8, \"vx\": 0, \"vy\": 0,"
        " \"celsius\": %9}}}]}")
        .arg(QLatin1String(cameraSerial)).arg(cameraWidth).arg(cameraHeight).arg(cameraFps)
        .arg(backgroundCelsius).arg(discX).arg(discY).arg(discRadius).arg(discCelsius);
    return files::write(path, json.toUtf8());
}

// Starts the installation with the live tab on the simulated camera and answers the fresh
// home's question for the material library's folder (its proposal is taken).
void startLive(Program& program, const Home& home)
{
    const QString installed = deployWithLiveTab(home);
    ASSERT_FALSE(installed.isEmpty()) << "the installation with the live tab could not be made below " << home.root.toStdString();
    const QString cameras = home.root + QStringLiteral("/cameras.json");
    ASSERT_TRUE(writeCameraFile(cameras));
    program.setProgramFile(installed);
    program.setVariable(QStringLiteral("VEXSIM_CONFIG"), cameras);
    ASSERT_TRUE(program.start()) << program.why().toStdString();
    const Reply library = program.waitFor(QStringLiteral("@modal/PathSelEdit"));
    ASSERT_TRUE(library.ok) << "a fresh home is not asked for the library's folder: " << library.error.toStdString();
    ASSERT_TRUE(program.click(QStringLiteral("@modal/ConfirmBtn")).ok);
    const Reply tab = program.waitFor(QStringLiteral("EditorMainFrame/pModuleTabBar/=Live camera"));
    ASSERT_TRUE(tab.ok) << "the installation with the live tab switched on shows no live tab: " << tab.error.toStdString();
    ASSERT_TRUE(program.click(QStringLiteral("EditorMainFrame/pModuleTabBar/=Live camera")).ok);
    const Reply shown = program.waitFor(titleButton);
    ASSERT_TRUE(shown.ok) << "the live tab did not open: " << shown.error.toStdString();
}

// Opens the camera list of the connect panel and clicks the camera's connect area; answers the
// time the click was made (a click too soon after the list opened is ignored by the list, so
// it is repeated until the panel starts the login).
void connectCamera(Program& program, QElapsedTimer& clicked)
{
    const QString none = program.text(titleButton).value();
    ASSERT_TRUE(program.click(titleButton).ok);
    const Reply listed = program.waitFor(QStringLiteral("UvcPopUpWidget/serialNoLabel"), QStringLiteral("shownText"),
                                         {{"contains", QLatin1String(cameraSerial)}});
    ASSERT_TRUE(listed.ok) << "the camera list does not show the simulated camera " << cameraSerial << ": "
                           << listed.error.toStdString();
    program.shot(QStringLiteral("01-camera-list"));
    // The login shows its progress over the window at once, and the panel names the camera
    // once it is logged in; a click the list ignored shows neither.
    const auto taken = [&] {
        return program.get(QStringLiteral(LIVE_TAB "/UvcLoginProgress"), QStringLiteral("visible")).value() == QLatin1String("true")
               || program.text(titleButton).value() != none;
    };
    bool started = false;
    for (int attempt = 0; attempt < 10 && !started; ++attempt) {
        const Reply click = program.request({{"cmd", "mouse"}, {"path", cameraList}, {"kind", "click"}, {"x", 260}, {"y", 20}});
        ASSERT_TRUE(click.ok) << "the camera list's connect area: " << click.error.toStdString();
        clicked.start();
        for (const QDeadlineTimer soon(2000); !started && !soon.hasExpired(); QThread::msleep(50))
            started = taken();
    }
    ASSERT_TRUE(started) << "ten clicks on the camera's connect area started no login";
    const Reply login = program.waitFor(titleButton, QStringLiteral("shownText"), {{"differs", none}});
    ASSERT_TRUE(login.ok) << "the connect panel still shows \"" << none.toStdString()
                          << "\" after the camera's connect area was clicked: " << login.error.toStdString();
}

// A rate label's frames a second ("25.0fps"); NaN when it shows none.
double rateOf(Program& program, const QString& label)
{
    QString text = program.text(label).value().trimmed();
    if (!text.endsWith(QLatin1String("fps")))
        return std::nan("");
    text.chop(3);
    bool ok = false;
    const double rate = text.toDouble(&ok);
    return ok ? rate : std::nan("");
}

// Waits until the display rate shows the pace (its three one-second windows hold paceFrames
// or more); the last rate shown.
double waitForPace(Program& program)
{
    const QDeadlineTimer deadline(paceWindowMs + 10000);
    double rate = std::nan("");
    for (;;) {
        rate = rateOf(program, displayRate);
        if (rate >= allowedPace || deadline.hasExpired())
            return rate;
        QThread::msleep(100);
    }
}

// Connects the camera and checks that its frames arrive in time and at the pace.
void streamAndCheckPace(Program& program, const char* when)
{
    SCOPED_TRACE(when);
    QElapsedTimer clicked;
    ASSERT_NO_FATAL_FAILURE(connectCamera(program, clicked));
    const Reply first = program.waitFor(arrivalRate, QStringLiteral("shownText"), {{"differs", noRate}}, 60000);
    const qint64 firstMs = clicked.elapsed();
    ASSERT_TRUE(first.ok) << "no frame of the camera arrived after the connect: " << first.error.toStdString();
    EXPECT_LE(firstMs, allowedFirstFrameMs)
        << "the first frames arrived " << firstMs << " ms after the connect click; they are due within "
        << allowedFirstFrameMs << " ms" << (allowedFirstFrameMs == firstFrameMs ? "" : " in a sanitizer build");
    const double pace = waitForPace(program);
    EXPECT_GE(pace, allowedPace) << "the live picture shows " << pace << " frames a second (arrival: "
                                 << program.text(arrivalRate).value().toStdString() << "); the camera sends "
                                 << cameraFps << ", and at least " << paceFrames << " frames are due within "
                                 << paceWindowMs << " ms" << (allowedPace * paceWindowMs / 1000.0 < paceFrames ? " (half in a sanitizer build)" : "")
                                 << ": the live path falls behind";
    std::cout << "note (" << when << "): first frames " << firstMs << " ms after the connect, shown at " << pace
              << " frames a second" << std::endl;
}

// A point drawn with the tool bar's point tool on the live disc reads the disc.
void drawPointOnLiveDisc(Program& program)
{
    ASSERT_TRUE(program.click(QStringLiteral(LIVE_TAB "/m_pDrawPtBtn")).ok);
    for (const char* kind : {"press", "release"}) {
        const Reply done = program.mouseOnPicture(liveView, QLatin1String(kind), discX, discY, cameraWidth);
        ASSERT_TRUE(done.ok) << done.error.toStdString();
    }
    const auto live = pointReads(program, liveView, discCelsius, 0.1);
    EXPECT_TRUE(live.first) << "the point on the live disc shows \"" << live.second.toStdString() << "\"; the disc is at "
                            << discCelsius << " °C";
}

// The result dock closed (so the picture gets the room), then a point on the live disc.
void pointOnLiveDisc(Program& program)
{
    ASSERT_TRUE(program.click(QStringLiteral(LIVE_TAB "/DockHeader/hideBtn")).ok);
    ASSERT_NO_FATAL_FAILURE(drawPointOnLiveDisc(program));
}

// The texts of the notes shown so far.
QStringList notesShown(Program& program)
{
    QStringList texts;
    for (const QJsonValue& note : program.request({{"cmd", "notes"}}).body.value(QStringLiteral("notes")).toArray())
        texts << note.toObject().value(QStringLiteral("text")).toString();
    return texts;
}

// Waits until the live tab shows no note: a note of the same text shown again while the first
// is still up is the same note to the user, and is not counted as another.
bool waitUntilNoNoteShown(Program& program)
{
    const QDeadlineTimer deadline(60000);
    for (;;) {
        const Reply shown = program.request({{"cmd", "get"}, {"path", QStringLiteral(LIVE_TAB "/NomalMessage")}, {"property", "visible"}});
        if (!shown.ok || shown.value() != QLatin1String("true"))
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
}

// How many of the notes shown so far carry the text.
int notesWith(Program& program, const QString& part)
{
    return int(notesShown(program).filter(part).size());
}

// Starts a recording with the camera's rate. The recording starts between the confirm click
// (asked: from then on) and the moment it is seen running (running: from then on).
void startRecording(Program& program, QElapsedTimer& asked, QElapsedTimer& running)
{
    ASSERT_TRUE(program.click(recordButton).ok);
    const Reply rate = program.waitFor(QStringLiteral("@modal/pFrameLineEdit"), QStringLiteral("shownText"),
                                       {{"equals", QString::number(cameraFps)}});
    ASSERT_TRUE(rate.ok) << "the recording's frame rate is not proposed as the camera's " << cameraFps << ": "
                         << rate.error.toStdString();
    asked.start();
    ASSERT_TRUE(program.click(QStringLiteral("@modal/ConfirmBtn")).ok);
    const Reply recording = program.waitFor(stopButton, QStringLiteral("enabled"), {{"equals", "true"}});
    running.start();
    ASSERT_TRUE(recording.ok) << "the recording did not start: " << recording.error.toStdString();
}

// The seconds the recording time shows ("Recording time: 00:01:05"); -1 when it shows none.
int recordedSeconds(const QString& shown)
{
    const QStringList parts = shown.section(QLatin1Char(' '), -1).split(QLatin1Char(':'));
    if (parts.size() != 3)
        return -1;
    return parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt();
}

// Waits until the recording time shows at least seconds; the text shown last.
QString waitForRecordingTime(Program& program, int seconds)
{
    const QDeadlineTimer deadline(60000);
    for (;;) {
        const QString shown = program.text(recordingTime).value();
        if (recordedSeconds(shown) >= seconds || deadline.hasExpired())
            return shown;
        QThread::msleep(50);
    }
}

// The recordings folder's finished recordings (and the names of unfinished ones).
QStringList recordings(const Home& home)
{
    return QDir(home.appData() + QStringLiteral("VideoRecording")).entryList(QDir::Files, QDir::Name);
}

// Waits until the folder holds exactly one finished recording and nothing else; its path.
QString waitForRecording(const Home& home)
{
    const QDeadlineTimer deadline(60000);
    for (;;) {
        const QStringList names = recordings(home);
        if (names.size() == 1 && names.first().endsWith(QLatin1String(".hrv")))
            return home.appData() + QStringLiteral("VideoRecording/") + names.first();
        if (deadline.hasExpired()) {
            ADD_FAILURE() << "the recordings folder holds \"" << names.join(QStringLiteral("\", \"")).toStdString()
                          << "\", not one finished recording";
            return QString();
        }
        QThread::msleep(100);
    }
}

// Waits until the video window shows a video of more than one frame, and its play button can
// be pressed; the frames it counts.
void waitForVideo(Program& program, const QString& recording, int* frames)
{
    const Reply total = program.waitFor(videoPlayer + QStringLiteral("/pTotalFrameLabel"), QStringLiteral("shownText"),
                                        {{"differs", "1"}});
    program.shot(QStringLiteral("11-recording-opened"));
    ASSERT_TRUE(total.ok) << "the recording " << recording.toStdString()
                          << " does not open as a video of more than one frame: " << total.error.toStdString();
    *frames = total.value().toInt();
    ASSERT_TRUE(program.waitFor(videoPlayer + QStringLiteral("/pPlayOrPauseBtn"), QStringLiteral("enabled"), {{"equals", "true"}}).ok)
        << "the recording's play button is not enabled";
}

// The recording opened as a user opens it, in a fresh start of the program: the library's
// local side shows the recordings' folder (its folder tree first, then the folder typed into
// the path box), and a double click on the recording, under its own name, opens it in the
// video window.
void openThroughLibrary(Program& program, const QString& recording, int* frames)
{
    ASSERT_TRUE(program.start()) << program.why().toStdString();
    const Reply library = program.waitFor(QStringLiteral("EditorMainFrame/MainTab/MATERIAL_MGMT"));
    ASSERT_TRUE(library.ok) << "the library tab is not shown: " << library.error.toStdString();
    ASSERT_TRUE(program.request({{"cmd", "click"}, {"path", QStringLiteral("EditorMainFrame/LocalTabPreview/treeView")},
                                 {"row", 0}}).ok);
    const QString pathBox = QStringLiteral("EditorMainFrame/LocalFileToolBar/PathEditComboBox/~QLineEdit");
    ASSERT_TRUE(program.waitFor(pathBox).ok) << "the library's local side shows no path box";
    const QFileInfo file(recording);
    ASSERT_TRUE(program.request({{"cmd", "type"}, {"path", pathBox}, {"text", file.absolutePath()}, {"clear", true},
                                 {"key", "Return"}}).ok);
    // The folder lists the recording.
    const QDeadlineTimer deadline(60000);
    QString view;
    int row = -1;
    QStringList listed;
    while (row < 0) {
        listed.clear();
        const QJsonArray items = program.request({{"cmd", "items"}, {"path", QStringLiteral("EditorMainFrame/LocalFileView")}})
                                     .body.value(QStringLiteral("items"))
                                     .toArray();
        for (const QJsonValue& value : items) {
            const QJsonObject item = value.toObject();
            listed << item.value(QStringLiteral("text")).toString();
            if (item.value(QStringLiteral("text")).toString() == file.fileName()) {
                view = item.value(QStringLiteral("view")).toString();
                row = item.value(QStringLiteral("row")).toInt();
            }
        }
        if (row >= 0)
            break;
        ASSERT_FALSE(deadline.hasExpired()) << "the library's local side does not list the recording "
                                            << file.fileName().toStdString() << " of " << file.absolutePath().toStdString()
                                            << "; it lists \"" << listed.join(QStringLiteral("\", \"")).toStdString() << "\"";
        QThread::msleep(100);
    }
    program.shot(QStringLiteral("10-recording-in-library"));
    ASSERT_TRUE(program.request({{"cmd", "click"}, {"path", view}, {"row", row}, {"double", true}}).ok);
    ASSERT_NO_FATAL_FAILURE(waitForVideo(program, recording, frames));
}

// The recording opened under its own name by a start in tool mode, as another program opens
// a file with this one.
void openRecording(Program& program, const QString& recording, int* frames)
{
    ASSERT_TRUE(startOnFile(program, recording)) << program.why().toStdString();
    ASSERT_NO_FATAL_FAILURE(waitForVideo(program, recording, frames));
}

// Plays the opened recording (its counter moves), pauses it and reads the first point on its
// first and its last frame: the point drawn in the live window, which the recording keeps, or
// (draw) one drawn on the disc in the video window.
void playAndMeasure(Program& program, int frames, bool draw)
{
    const QString playButton = videoPlayer + QStringLiteral("/pPlayOrPauseBtn");
    const int before = shownFrame(program);
    ASSERT_TRUE(program.click(playButton).ok);
    const Reply moving = program.waitFor(videoPlayer + QStringLiteral("/pCurrentFrameLabel"), QStringLiteral("shownText"),
                                         {{"differs", QString::number(before)}});
    ASSERT_TRUE(moving.ok) << "the recording does not play: " << moving.error.toStdString();
    program.shot(QStringLiteral("12-recording-playing"));
    ASSERT_TRUE(program.click(playButton).ok);
    ASSERT_GT(steadyFrame(program), 0) << "the counter did not stand still after pause";
    if (draw) {
        const Reply tool = program.request({{"cmd", "trigger"},
                                            {"path", QStringLiteral("EditorMainFrame/FILE_ANALYSIS/VideoAnlyzToolBar")},
                                            {"action", "Point (double-click to draw several)"}});
        ASSERT_TRUE(tool.ok) << "the video page's tool bar has no point tool: " << tool.error.toStdString();
        for (const char* kind : {"press", "release"}) {
            const Reply done = program.mouseOnPicture(videoView, QLatin1String(kind), discX, discY, cameraWidth);
            ASSERT_TRUE(done.ok) << done.error.toStdString();
        }
    }
    const std::string which = draw ? "the point drawn on the disc" : "the point drawn on the live disc, recorded with the video,";
    for (const int frame : {1, frames}) {
        ASSERT_TRUE(jumpTo(program, frame)) << "the frame box did not take the player to frame " << frame;
        const auto reading = pointReads(program, videoView, discCelsius, 0.1);
        EXPECT_TRUE(reading.first) << which << " shows \"" << reading.second.toStdString() << "\" on frame " << frame << " of " << frames
                                   << " of the recording; the disc is at " << discCelsius << " °C";
    }
    program.shot(QStringLiteral("13-recording-last-frame"));
}

} // namespace

TEST(Journey, LiveCamera)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("live"));
    int frames = 0;
    double shortestMs = 0, longestMs = 0;
    QString recording;
    {
        Program program(home, QStringLiteral("13"));
        ASSERT_NO_FATAL_FAILURE(startLive(program, home));
        ASSERT_NO_FATAL_FAILURE(streamAndCheckPace(program, "connected"));
        program.shot(QStringLiteral("02-streaming"));

        ASSERT_NO_FATAL_FAILURE(pointOnLiveDisc(program));
        program.shot(QStringLiteral("03-point-on-disc"));

        // Five seconds recorded.
        QElapsedTimer asked, running;
        ASSERT_NO_FATAL_FAILURE(startRecording(program, asked, running));
        const QString shownTime = waitForRecordingTime(program, recordSeconds);
        ASSERT_GE(recordedSeconds(shownTime), recordSeconds)
            << "the recording time does not reach " << recordSeconds << " s: it shows "" << shownTime.toStdString() << """;
        program.shot(QStringLiteral("04-recording"));
        shortestMs = double(running.elapsed());
        ASSERT_TRUE(program.click(stopButton).ok);
        const Reply stopped = program.waitFor(recordButton, QStringLiteral("enabled"), {{"equals", "true"}});
        longestMs = double(asked.elapsed());
        ASSERT_TRUE(stopped.ok) << "the recording does not stop: " << stopped.error.toStdString();
        const Reply saved = program.waitForNote(QStringLiteral("Saved"));
        EXPECT_TRUE(saved.ok) << "the stopped recording says nothing: " << saved.error.toStdString();
        recording = waitForRecording(home);
        ASSERT_FALSE(recording.isEmpty());

        // A second recording ended by Disconnect is finished as its stop finishes it (the note,
        // the file under its name), and once the camera streams again a point can be drawn.
        ASSERT_TRUE(waitUntilNoNoteShown(program)) << "the note of the stopped recording stays up";
        const int saves = notesWith(program, QStringLiteral("Saved"));
        QElapsedTimer askedAgain, runningAgain;
        ASSERT_NO_FATAL_FAILURE(startRecording(program, askedAgain, runningAgain));
        ASSERT_GE(recordedSeconds(waitForRecordingTime(program, 2)), 2);
        ASSERT_TRUE(program.click(disconnectButton).ok);
        ASSERT_TRUE(program.waitFor(arrivalRate, QStringLiteral("shownText"), {{"equals", noRate}}).ok)
            << "the stream does not stop after Disconnect";
        const QDeadlineTimer told(60000);
        while (notesWith(program, QStringLiteral("Saved")) == saves && !told.hasExpired())
            QThread::msleep(100);
        EXPECT_GT(notesWith(program, QStringLiteral("Saved")), saves)
            << "the recording ended by Disconnect says nothing of its file; the notes shown: \""
            << notesShown(program).join(QStringLiteral("\", \"")).toStdString() << "\"";
        const QDeadlineTimer finished(60000);
        while (recordings(home) != QStringList{QStringLiteral("TR_001.hrv"), QStringLiteral("TR_002.hrv")}
               && !finished.hasExpired())
            QThread::msleep(100);
        EXPECT_EQ(recordings(home).join(' ').toStdString(), "TR_001.hrv TR_002.hrv")
            << "the recording ended by Disconnect is not finished under its name";
        program.shot(QStringLiteral("05-recording-ended-by-disconnect"));
        ASSERT_NO_FATAL_FAILURE(streamAndCheckPace(program, "connected again"));
        ASSERT_NO_FATAL_FAILURE(drawPointOnLiveDisc(program));
        program.shot(QStringLiteral("06-point-after-reconnecting"));
        ASSERT_TRUE(program.click(disconnectButton).ok);
        ASSERT_TRUE(program.waitFor(arrivalRate, QStringLiteral("shownText"), {{"equals", noRate}}).ok)
            << "the stream does not stop after Disconnect";
        closeThroughWindow(program, home);
    }

    Program player(home, QStringLiteral("13"));
    ASSERT_NO_FATAL_FAILURE(openThroughLibrary(player, recording, &frames));
    const double fewest = shortestMs / 1000.0 * cameraFps * (1.0 - frameCountTolerance);
    const double most = longestMs / 1000.0 * cameraFps * (1.0 + frameCountTolerance);
    EXPECT_TRUE(frames >= fewest && frames <= most)
        << "the recording holds " << frames << " frames; it was recorded for " << shortestMs << " to " << longestMs
        << " ms at " << cameraFps << " frames a second, so " << fewest << " to " << most << " are due (within "
        << frameCountTolerance * 100 << " %): the recorder lost or invented frames";
    std::cout << "note: " << frames << " frames recorded in " << shortestMs << " to " << longestMs << " ms" << std::endl;
    ASSERT_NO_FATAL_FAILURE(playAndMeasure(player, frames, false));
    closeThroughWindow(player, home);
}

namespace {

// The camera pulled out while it streams into a recording: the window says the camera was
// disconnected, stops the stream and finishes the recording with what was written (a file that
// plays, its frames those of the time recorded, the disc on its last frame whole); the camera
// plugged in again is offered, and connecting it streams again. Quiet: nothing tells the
// program (a machine without udev), the stream only stops.
void pullOutDuringARecording(const QString& homeName, const QString& display, bool quiet)
{
    Home home(homeName);
    double shortestMs = 0, longestMs = 0;
    QString recording;
    {
        Program program(home, display);
        ASSERT_NO_FATAL_FAILURE(startLive(program, home));
        ASSERT_NO_FATAL_FAILURE(streamAndCheckPace(program, "connected"));
        QElapsedTimer asked, running;
        ASSERT_NO_FATAL_FAILURE(startRecording(program, asked, running));
        const QString shownTime = waitForRecordingTime(program, 2);
        ASSERT_GE(recordedSeconds(shownTime), 2) << "the recording time shows \"" << shownTime.toStdString() << "\"";
        program.shot(QStringLiteral("02-recording"));

        const QString none = QStringLiteral("No camera connected");
        shortestMs = double(running.elapsed());
        const Reply pulled = program.request(
            {{"cmd", "camera"}, {"action", "unplug"}, {"serial", QLatin1String(cameraSerial)}, {"quiet", quiet}});
        ASSERT_TRUE(pulled.ok) << "the simulated camera could not be pulled out: " << pulled.error.toStdString();
        const QString told = QStringLiteral("@modal/=The camera was disconnected");
        const Reply disconnected = program.waitFor(told);
        longestMs = double(asked.elapsed());
        program.shot(QStringLiteral("03-camera-disconnected"), disconnected.ok ? QStringLiteral("@modal") : QStringLiteral("EditorMainFrame"));
        ASSERT_TRUE(disconnected.ok) << "the camera was pulled out during a recording, but the window does not say "
                                        "\"The camera was disconnected\": "
                                     << disconnected.error.toStdString() << "; the connect panel shows \""
                                     << program.text(titleButton).value().toStdString() << "\"";
        // The notice's one button acknowledges it.
        EXPECT_EQ(program.text(QStringLiteral("@modal/CancelBtn")).value().toStdString(), "OK");
        ASSERT_TRUE(program.click(QStringLiteral("@modal/CancelBtn")).ok);

        // The stream stopped, the panel has no camera, and the recording was finished.
        const Reply stopped = program.waitFor(arrivalRate, QStringLiteral("shownText"), {{"equals", noRate}});
        EXPECT_TRUE(stopped.ok) << "the live window still shows an arrival rate after the camera was pulled out: "
                                << stopped.error.toStdString();
        EXPECT_EQ(program.text(titleButton).value().toStdString(), none.toStdString())
            << "the connect panel still names the camera that was pulled out";
        EXPECT_EQ(program.get(stopButton, QStringLiteral("enabled")).value().toStdString(), "false")
            << "the recording's Stop button is still enabled: the recording goes on without a camera";
        const Reply saved = program.waitForNote(QStringLiteral("Saved"));
        EXPECT_TRUE(saved.ok) << "the recording cut by the unplugging says nothing of its file: " << saved.error.toStdString();
        recording = waitForRecording(home);
        ASSERT_FALSE(recording.isEmpty());
        program.shot(QStringLiteral("04-stream-stopped"));

        // The camera comes back: it is offered again and streams once connected.
        const Reply back = program.request({{"cmd", "camera"}, {"action", "plug"}, {"serial", QLatin1String(cameraSerial)}});
        ASSERT_TRUE(back.ok) << "the simulated camera could not be plugged in again: " << back.error.toStdString();
        const Reply detected = program.waitForNote(QStringLiteral("A new camera was detected"));
        EXPECT_TRUE(detected.ok) << "the camera plugged in again is not announced: " << detected.error.toStdString();
        ASSERT_NO_FATAL_FAILURE(streamAndCheckPace(program, "plugged in again"));
        program.shot(QStringLiteral("05-reconnected"));
        ASSERT_TRUE(program.click(disconnectButton).ok);
        ASSERT_TRUE(program.waitFor(arrivalRate, QStringLiteral("shownText"), {{"equals", noRate}}).ok)
            << "the stream does not stop after Disconnect";
        closeThroughWindow(program, home);
    }

    // What was recorded until the camera went plays, with every frame of that time.
    Program player(home, display);
    int frames = 0;
    ASSERT_NO_FATAL_FAILURE(openRecording(player, recording, &frames));
    const double fewest = shortestMs / 1000.0 * cameraFps * (1.0 - frameCountTolerance);
    const double most = longestMs / 1000.0 * cameraFps * (1.0 + frameCountTolerance);
    EXPECT_TRUE(frames >= fewest && frames <= most)
        << "the recording cut by the unplugging holds " << frames << " frames; the camera streamed into it for "
        << shortestMs << " to " << longestMs << " ms at " << cameraFps << " frames a second, so " << fewest << " to "
        << most << " are due: frames written before the camera went were lost";
    std::cout << "note: " << frames << " frames kept of " << shortestMs << " to " << longestMs << " ms" << std::endl;
    ASSERT_NO_FATAL_FAILURE(playAndMeasure(player, frames, true));
    closeThroughWindow(player, home);
}

} // namespace

TEST(Journey, CameraPulledOut)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    pullOutDuringARecording(QStringLiteral("unplug"), QStringLiteral("14"), false);
}

TEST(Journey, CameraPulledOutWithoutANotice)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    pullOutDuringARecording(QStringLiteral("unplug-quiet"), QStringLiteral("15"), true);
}
