// A radiometric video as a user meets it: opened from the launching application, played (the
// frame counter keeps the video's pace), paused, measured with a point on its moving hot spot,
// and its frames' temperature matrices exported with the cover page's progress, cancelled half
// way through: the export says so and leaves no file.
#include "tests/journeys/journey_colours.h"
#include "tests/journeys/journey_steps.h"
#include "tests/journeys/journey_support.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <iostream>

using namespace journeys;

namespace {

// The video of the journey: 64 x 48, a hot spot of radius 4 at 60 degrees moving from (6, 24)
// to the right by 52 / 300 pixel a frame over 20 degrees.
constexpr int videoFrames = 300, videoFps = 30, videoWidth = 64, spotY = 24;
double spotX(int frameIndex)
{
    return 6.0 + double(videoWidth - 12) / videoFrames * frameIndex;
}

// The player's pace: 80 frames within 3 s of play (the video runs at 30 frames a second, so
// 80 frames are 2.7 s of it).
constexpr int paceFrames = 80;
constexpr int paceWindowMs = 3000;
// A program built with the sanitizers decodes and analyses every frame several times slower,
// and the test machine runs other suites beside it: there the frames are due within twice the
// window (half the pace still shows a player that keeps going, not one that stalls). Any other
// build is held to the window itself.
constexpr int sanitizerPaceWindowMs = 2 * paceWindowMs;
#ifdef CALIDREX_JOURNEY_SANITIZED
constexpr int allowedPaceWindowMs = sanitizerPaceWindowMs;
#else
constexpr int allowedPaceWindowMs = paceWindowMs;
#endif

// The video page of the analysis tab (spelt out: constants of other files may not be made yet
// when these are).
#define VIDEO_PAGE "EditorMainFrame/FILE_ANALYSIS"
const QString player = QStringLiteral(VIDEO_PAGE "/VideoPlayerWidget");
const QString counter = QStringLiteral(VIDEO_PAGE "/VideoPlayerWidget/pCurrentFrameLabel");
const QString playButton = QStringLiteral(VIDEO_PAGE "/VideoPlayerWidget/pPlayOrPauseBtn");
const QString videoView = QStringLiteral(VIDEO_PAGE "/VideoPlayerWidget/pInfraredDiagram/graphicsView");
const QString toolBar = QStringLiteral(VIDEO_PAGE "/VideoAnlyzToolBar");

// Why the file is not whole: a row that does not end in CR LF (the file ending inside a row),
// or a row of temperatures with fewer values than the others; empty when it is whole.
QString brokenRow(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QString();
    if (!bytes.endsWith("\r\n"))
        return QStringLiteral("the file ends inside a row: \"%1\"").arg(QString::fromLatin1(bytes.right(80)));
    const QList<QByteArray> rows = bytes.left(bytes.size() - 2).split('\n');
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    int values = -1;
    for (int i = 0; i < rows.size(); ++i) {
        QByteArray row = rows[i];
        if (i + 1 < rows.size()) {
            if (!row.endsWith('\r'))
                return QStringLiteral("row %1 does not end in CR LF").arg(i + 1);
            row.chop(1);
        }
        QList<QByteArray> fields = row.split(',');
        while (!fields.isEmpty() && fields.last().isEmpty())
            fields.removeLast();
        if (fields.size() < 2)
            continue;
        bool numeric = true;
        for (const QByteArray& field : fields)
            numeric = numeric && number.match(QString::fromLatin1(field)).hasMatch();
        if (!numeric)
            continue;
        if (values < 0)
            values = int(fields.size());
        else if (int(fields.size()) < values)
            return QStringLiteral("row %1 holds %2 temperatures, the rows before %3").arg(i + 1).arg(fields.size()).arg(values);
    }
    return QString();
}

// The pixels of the curve's plot area drawn in a colour (the curves' colours; the ground, the
// grid and the labels are greys), once the curve of the whole file has been drawn; the count
// seen last before the deadline.
int curvePixels(Program& program)
{
    const QString viewer = player + QStringLiteral("/pVideoPlayCurveWidget/chartViewer");
    const QDeadlineTimer deadline(60000);
    int coloured = 0;
    for (int attempt = 0; !deadline.hasExpired(); ++attempt) {
        const QImage shown = grabWidget(program, viewer, QStringLiteral("video-curve"));
        coloured = 0;
        // The plot area lies 40 pixels from the left, 20 from the top, 16 from the right and
        // 21 from the bottom.
        for (int y = 20; y < shown.height() - 21; ++y)
            for (int x = 40; x < shown.width() - 16; ++x) {
                const QColor c(shown.pixel(x, y));
                if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60)
                    ++coloured;
            }
        if (coloured > 200)
            return coloured;
        QThread::msleep(200);
    }
    return coloured;
}

} // namespace

TEST(Journey, PlayAVideo)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("video"));
    const QString video = home.root + QStringLiteral("/videos/VID_0001.rv");
    ASSERT_TRUE(files::write(video, files::hotSpotVideo(videoFrames, videoFps)));
    Program program(home, QStringLiteral("7"));
    ASSERT_TRUE(startOnFile(program, video)) << program.why().toStdString();
    const Reply total = program.waitFor(player + QStringLiteral("/pTotalFrameLabel"), QStringLiteral("shownText"),
                                        {{"equals", QString::number(videoFrames)}});
    program.shot(QStringLiteral("01-opened"));
    ASSERT_TRUE(total.ok) << "the video's " << videoFrames << " frames are not shown: " << total.error.toStdString();
    ASSERT_TRUE(program.waitFor(playButton, QStringLiteral("enabled"), {{"equals", "true"}}).ok)
        << "the play button is not enabled";

    // Play: from the first change of the counter, 80 frames within the pace's window.
    const int before = shownFrame(program);
    ASSERT_TRUE(program.click(playButton).ok);
    const Reply moving = program.waitFor(counter, QStringLiteral("shownText"), {{"differs", QString::number(before)}});
    ASSERT_TRUE(moving.ok) << "the frame counter did not move after play: " << moving.error.toStdString();
    QElapsedTimer playing;
    playing.start();
    const int started = moving.value().toInt();
    int reached = started;
    while (reached - started < paceFrames && playing.elapsed() < allowedPaceWindowMs) {
        const int now = shownFrame(program);
        if (now > reached)
            reached = now;
        QThread::msleep(20);
    }
    const qint64 playedMs = playing.elapsed();
    EXPECT_GE(reached - started, paceFrames)
        << "after " << playedMs << " ms of play the counter went from " << started << " to " << reached << " ("
        << (reached - started) << " frames; the video runs at " << videoFps << " frames a second, and "
        << paceFrames << " are due within " << allowedPaceWindowMs << " ms"
        << (allowedPaceWindowMs == paceWindowMs ? "" : " in a sanitizer build") << "): the player falls behind";
    program.shot(QStringLiteral("02-playing"));
    ASSERT_TRUE(program.click(playButton).ok);
    const int paused = steadyFrame(program);
    ASSERT_GT(paused, 0) << "the counter did not stand still after pause";
    ASSERT_LT(paused, videoFrames - 70) << "the video played to its end before the pause";

    // A point on the hot spot where the paused frame shows it: the spot's temperature; sixty
    // frames on, the spot has moved away and the point reads the background.
    const Reply tool = program.request({{"cmd", "trigger"}, {"path", toolBar}, {"action", "Point (double-click to draw several)"}});
    ASSERT_TRUE(tool.ok) << "the tool bar has no point tool: " << tool.error.toStdString();
    const int x = int(std::lround(spotX(paused - 1)));
    for (const char* kind : {"press", "release"}) {
        const Reply done = program.mouseOnPicture(videoView, QLatin1String(kind), x, spotY, videoWidth);
        ASSERT_TRUE(done.ok) << done.error.toStdString();
    }
    const auto onSpot = pointReads(program, videoView, 60.0, 0.5);
    EXPECT_TRUE(onSpot.first) << "the point on the hot spot at frame " << paused << " (x " << x << ") is shown as \""
                              << onSpot.second.toStdString() << "\"; the spot is at 60 °C";
    program.shot(QStringLiteral("03-point-on-spot"));
    ASSERT_TRUE(jumpTo(program, paused + 60)) << "the frame box did not take the player to frame " << paused + 60;
    const auto offSpot = pointReads(program, videoView, 20.0, 0.5);
    EXPECT_TRUE(offSpot.first) << "sixty frames later the spot has moved on, but the point shows \""
                               << offSpot.second.toStdString() << "\", not the background's 20 °C";
    ASSERT_TRUE(jumpTo(program, paused));
    const auto back = pointReads(program, videoView, 60.0, 0.5);
    EXPECT_TRUE(back.first) << "back at frame " << paused << " the point shows \"" << back.second.toStdString() << "\"";

    // Export the matrices of frames 1 to 30 of every rule; the cover page shows the progress,
    // and its cancel button is pressed half way. The small video's frames are measured far
    // faster than a person clicks: each frame is held back 100 ms (3 s for the 30), so the
    // export is still running when the cancel arrives.
    const Reply paced = program.request({{"cmd", "pace"}, {"what", "videoExport"}, {"ms", 100}});
    ASSERT_TRUE(paced.ok) << "the program does not pace its video export: " << paced.error.toStdString();
    ASSERT_TRUE(program.request({{"cmd", "trigger"}, {"path", toolBar}, {"action", "VideoExportAction"}}).ok);
    ASSERT_TRUE(program.waitFor(QStringLiteral("@modal/radioButtonTempMatrix")).ok) << "the export dialog did not open";
    for (const char* choice : {"radioButtonTempMatrix", "radioButtonCustom"})
        ASSERT_TRUE(program.click(QStringLiteral("@modal/") + QLatin1String(choice)).ok) << choice;
    ASSERT_TRUE(program.waitFor(QStringLiteral("@modal/radioButtonCustom"), QStringLiteral("checked"), {{"equals", "true"}}).ok);
    if (program.get(QStringLiteral("@modal/checkBoxSelAllRule"), QStringLiteral("checked")).value() != QLatin1String("true")) {
        ASSERT_TRUE(program.click(QStringLiteral("@modal/checkBoxSelAllRule")).ok);
    }
    for (const auto& [spin, frame] : {std::pair<const char*, int>{"spinBoxStartFrame", 1}, {"spinBoxEndFrame", 30}})
        ASSERT_TRUE(program.request({{"cmd", "set"}, {"path", QStringLiteral("@modal/") + QLatin1String(spin)},
                                     {"property", "value"}, {"value", frame}})
                        .ok)
            << spin;
    ASSERT_TRUE(program.waitFor(QStringLiteral("@modal/spinBoxEndFrame"), QStringLiteral("value"), {{"equals", "30"}}).ok);
    program.shot(QStringLiteral("04-export-dialog"), QStringLiteral("@modal"));
    ASSERT_TRUE(program.click(QStringLiteral("@modal/ConfirmBtn")).ok);
    const Reply naming = program.waitFor(QStringLiteral("@modal/pFileNameEdit"));
    ASSERT_TRUE(naming.ok) << "the file's name and folder were not asked: " << naming.error.toStdString();
    const QString name = program.text(QStringLiteral("@modal/pFileNameEdit")).value();
    ASSERT_FALSE(name.isEmpty()) << "no name proposed for the export";
    // The proposed folder (below the fresh home) is kept.
    const QString exportFolder = program.text(QStringLiteral("@modal/pVideoPathSelectEidt")).value();
    ASSERT_FALSE(exportFolder.isEmpty()) << "no folder proposed for the export";
    ASSERT_TRUE(program.click(QStringLiteral("@modal/ConfirmBtn")).ok);

    // The cover page's ring, read as it draws its percentage, until it shows 40 % or more.
    const QString cover = QStringLiteral("EditorMainFrame/CoverPage");
    const QString ring = cover + QStringLiteral("/progressBar");
    const QDeadlineTimer deadline(120000);
    int shown = -1;
    bool coverSeen = false;
    while (!deadline.hasExpired()) {
        const bool visible = program.get(ring, QStringLiteral("visible")).value() == QLatin1String("true");
        coverSeen = coverSeen || visible;
        if (visible) {
            QString text = program.text(ring).value();
            text.chop(1); // "45%"
            shown = std::max(shown, text.toInt());
        }
        if (shown >= 40 || (coverSeen && !visible))
            break;
        QThread::msleep(20);
    }
    program.shot(QStringLiteral("05-export-progress"));
    ASSERT_TRUE(coverSeen) << "the cover page never showed the export's progress ring";
    ASSERT_GE(shown, 40) << "the export's progress reached only " << shown
                         << "% before the cover page went away: the export ended before it could be cancelled "
                            "half way (is each frame still paced by 100 ms?)";
    ASSERT_LT(shown, 100) << "the progress ring showed 100% before the cancel: the export had already ended";
    const QString cancelButton = cover + QStringLiteral("/CoverPageCancelBtn");
    EXPECT_EQ(program.text(cancelButton).value().toStdString(), "Cancel") << "the cover page's cancel button";
    std::cout << "note: " << (reached - started) << " frames played in " << playedMs
              << " ms; the export's Cancel pressed at " << shown << "%" << std::endl;
    const Reply cancel = program.click(cancelButton);
    ASSERT_TRUE(cancel.ok) << "the cover page's Cancel button at " << shown << "% could not be pressed: "
                           << cancel.error.toStdString();

    // The export says it was cancelled and wrote nothing; the cover page goes away.
    const QString cancelled = QStringLiteral("Export cancelled. No file was written.");
    const Reply ended = program.waitForNote(QStringLiteral("Export"));
    ASSERT_TRUE(ended.ok) << "the export said nothing after Cancel at " << shown << "%: " << ended.error.toStdString();
    EXPECT_EQ(ended.value().toStdString(), cancelled.toStdString())
        << "the export's note after Cancel was pressed at " << shown << "%";
    const Reply gone = program.waitFor(cover, QStringLiteral("visible"), {{"equals", "false"}});
    EXPECT_TRUE(gone.ok) << "the cover page stays over the window after the cancelled export: " << gone.error.toStdString();
    program.shot(QStringLiteral("06-export-cancelled"));
    ASSERT_TRUE(program.request({{"cmd", "pace"}, {"what", "videoExport"}, {"ms", 0}}).ok);

    // No file: neither the export's, whole or in part, nor a temporary one beside it.
    const QString file = QDir(exportFolder).filePath(name);
    if (QFileInfo::exists(file)) {
        QFile written(file);
        const QString broken = written.open(QIODevice::ReadOnly) ? brokenRow(written.readAll()) : written.errorString();
        ADD_FAILURE() << "the export says \"" << ended.value().toStdString() << "\" but left " << file.toStdString()
                      << " (" << QFileInfo(file).size() << " bytes; "
                      << (broken.isEmpty() ? std::string("its rows are whole") : broken.toStdString())
                      << "): a cancelled export must remove its file";
    }
    const QStringList leftovers = QDir(exportFolder).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(leftovers.isEmpty()) << "the cancelled export left files in " << exportFolder.toStdString() << ": "
                                     << leftovers.join(QLatin1Char(' ')).toStdString();

    // The temperature curve of the whole file: the spot's maximum, the same on every frame,
    // drawn over the plot area.
    const Reply curve = program.request({{"cmd", "trigger"}, {"path", toolBar}, {"action", "Temperature curve"}});
    ASSERT_TRUE(curve.ok) << "the tool bar has no temperature curve: " << curve.error.toStdString();
    const int drawn = curvePixels(program);
    program.shot(QStringLiteral("07-curve"));
    EXPECT_GT(drawn, 200) << "the temperature curve's plot area shows " << drawn
                          << " pixels of a curve: the curve of the whole file is not drawn";
    closeThroughWindow(program, home);
}

namespace {

// What the video page shows of a frame in a palette: the background at the cold end of the
// palette, the hottest pixel drawn (the hot spot) at its hot end, the colour bar from one to
// the other. Without the spot: the background and the colour bar alone (the spot of the first
// frames stands at the picture's left edge, where the result table may stand until the page
// has placed it anew).
QString videoMismatch(Program& program, const Palette& palette, bool withSpot = true)
{
    const int height = 48;
    const PictureOnView map = pictureOnView(program, videoView, videoWidth, height);
    if (!map.ok)
        return QStringLiteral("the player shows no picture");
    const QImage shown = grabWidget(program, videoView, QStringLiteral("video-view"));
    if (shown.isNull())
        return QStringLiteral("the player could not be drawn");
    const QString background = notAtColdEnd(palette, QColor(shown.pixel(map.at(videoWidth / 2, 5))));
    if (!background.isEmpty())
        return QStringLiteral("the background: ") + background;
    const QString bar = stripMismatch(grabWidget(program, player + QStringLiteral("/m_pPseudoColorLabel"),
                                                 QStringLiteral("video-strip")),
                                      palette);
    if (!bar.isEmpty())
        return QStringLiteral("the colour bar: ") + bar;
    if (!withSpot)
        return QString();
    // The hottest palette colour drawn along the spot's way (the markers over the picture draw
    // colours of their own, which are left out).
    QColor hottest;
    int hottestIndex = -1;
    for (int y = spotY - 6; y <= spotY + 6; ++y)
        for (int x = 1; x < videoWidth - 1; ++x) {
            const QColor colour(shown.pixel(map.at(x, y)));
            const Nearest nearest = nearestEntry(palette, colour);
            if (nearest.distance <= 12 && nearest.index > hottestIndex) {
                hottestIndex = nearest.index;
                hottest = colour;
            }
        }
    const QString spot = notAtHotEnd(palette, hottest);
    return spot.isEmpty() ? QString() : QStringLiteral("the hottest pixel drawn: ") + spot;
}

// Whether the player is playing: its play button offers the pause.
bool playing(Program& program)
{
    return program.get(playButton, QStringLiteral("toolTip")).value() == QLatin1String("Pause");
}

// What the page shows of a playing video in the palette, once it shows it; the last mismatch
// seen when it did not before the deadline. The clip lasts ten seconds and a palette's check
// on a loaded machine can take longer: a video that has come to its end is started again from
// its first frame, so that each palette is seen on frames the player draws as it plays
// rather than on the one it left on the screen at the end. The first look after such a start
// counts as it is: the frames drawn once the video plays again are in the palette at once (the
// colour bar kept the palette before the latest change for a second and more).
QString mismatchWhilePlaying(Program& program, const Palette& palette)
{
    QString afterRestart;
    return waitUntilRight(
        [&]() -> QString {
            if (!afterRestart.isEmpty())
                return afterRestart;
            if (!playing(program)) {
                if (steadyFrame(program) != videoFrames)
                    return QStringLiteral("the player stopped before the end of the video");
                if (!program.click(playButton).ok)
                    return QStringLiteral("the play button could not be pressed at the end of the video");
                if (!program.waitFor(playButton, QStringLiteral("toolTip"), {{"equals", "Pause"}}).ok)
                    return QStringLiteral("the video did not play again from its end");
                const QString first = videoMismatch(program, palette, false);
                if (!first.isEmpty()) {
                    afterRestart = QStringLiteral("just after the video started again from its end, ") + first;
                    return afterRestart;
                }
            }
            const QString wrong = videoMismatch(program, palette);
            if (!wrong.isEmpty())
                return wrong;
            // Still playing once it was drawn so: the frame was one of the playing video's.
            return playing(program) ? QString() : QStringLiteral("the video came to its end meanwhile");
        },
        60000);
}

} // namespace

// Every palette of the list on a playing video: the frames and the colour bar in the
// palette's colours.
TEST(Journey, PalettesOnAPlayingVideo)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("videopalettes"));
    const QString video = home.root + QStringLiteral("/videos/VID_0001.rv");
    ASSERT_TRUE(files::write(video, files::hotSpotVideo(videoFrames, videoFps)));
    Program program(home, QStringLiteral("12"));
    ASSERT_TRUE(startOnFile(program, video)) << program.why().toStdString();
    ASSERT_TRUE(program.waitFor(player + QStringLiteral("/pTotalFrameLabel"), QStringLiteral("shownText"),
                                {{"equals", QString::number(videoFrames)}})
                    .ok);
    ASSERT_TRUE(program.waitFor(playButton, QStringLiteral("enabled"), {{"equals", "true"}}).ok);
    // The video is made in Iron red 1.
    const QString opened = waitUntilRight([&] { return videoMismatch(program, paletteNamed(QStringLiteral("Iron red 1"))); });
    EXPECT_TRUE(opened.isEmpty()) << "the opened video in Iron red 1: " << opened.toStdString();
    program.shot(QStringLiteral("01-opened"));

    const int before = shownFrame(program);
    ASSERT_TRUE(program.click(playButton).ok);
    ASSERT_TRUE(program.waitFor(counter, QStringLiteral("shownText"), {{"differs", QString::number(before)}}).ok)
        << "the video does not play";
    ASSERT_TRUE(playing(program)) << "the play button does not offer the pause while the video plays";
    const QString list = toolBar + QStringLiteral("/pComboBoxView");
    for (const Palette& palette : palettes()) {
        SCOPED_TRACE(palette.name.toStdString());
        ASSERT_TRUE(choosePalette(program, list, toolBar, palette.name)) << "the palette list has no entry";
        const QString wrong = mismatchWhilePlaying(program, palette);
        EXPECT_TRUE(wrong.isEmpty()) << wrong.toStdString();
        if (palette.name == QLatin1String("Rainbow") || palette.name == QLatin1String("Iron red 1"))
            program.shot(QStringLiteral("02-") + palette.name.toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
    }

    // A palette chosen while the video stands at its end, and Play pressed at once: the first
    // look at the video playing again shows the palette in the picture and in the colour bar
    // (the bar showed the palette before the latest change, the list's preview of the entry
    // under the pointer, for a second and more).
    ASSERT_TRUE(program.waitFor(playButton, QStringLiteral("toolTip"), {{"equals", "Play"}}, 60000).ok)
        << "the video did not come to its end";
    const QString lastChosen = palettes().back().name;
    const Palette& atTheEnd = paletteNamed(lastChosen == QLatin1String("Green hot") ? QStringLiteral("Rainbow")
                                                                                   : QStringLiteral("Green hot"));
    ASSERT_TRUE(choosePalette(program, list, toolBar, atTheEnd.name)) << "the palette list has no entry";
    ASSERT_TRUE(program.click(playButton).ok);
    ASSERT_TRUE(program.waitFor(playButton, QStringLiteral("toolTip"), {{"equals", "Pause"}}).ok)
        << "the video did not play again from its end";
    const QString restarted = videoMismatch(program, atTheEnd, false);
    EXPECT_TRUE(restarted.isEmpty()) << "just after the video started again from its end in "
                                     << atTheEnd.name.toStdString() << ": " << restarted.toStdString();

    // Paused: a video that has come to its end stands by itself, and a press then would start
    // it again, so the button is pressed again until it offers to play.
    for (int press = 0; press < 3 && playing(program); ++press) {
        ASSERT_TRUE(program.click(playButton).ok);
        static_cast<void>(program.waitFor(playButton, QStringLiteral("toolTip"), {{"equals", "Play"}}, 10000));
    }
    ASSERT_FALSE(playing(program)) << "the video did not pause";
    ASSERT_GT(steadyFrame(program), 0) << "the counter did not stand still after pause";
    closeThroughWindow(program, home);
}
