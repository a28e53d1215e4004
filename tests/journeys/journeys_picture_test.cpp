// What the picture page draws as a user changes it: every palette of the list on an open
// picture (the picture's own pixels, its colour bar and the saved file against the palette's
// table), the markers of four shapes staying on the pixels they mark through a save and a
// change of palette, and a save that asks before it replaces a file another program wrote.
#include "tests/journeys/journey_colours.h"
#include "tests/journeys/journey_steps.h"
#include "tests/journeys/journey_support.h"
#include "tests/fixtures/file_faults.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <vector>

using namespace journeys;

namespace {

const QString paletteList = page + QStringLiteral("/m_pPseudoColorCob");
const QString strip = page + QStringLiteral("/m_pPseudoColorLabel");

// What the picture page shows of the disc picture in a palette: the disc's middle at the hot
// end of the palette, the background at its cold end, the colour bar from one to the other.
QString pictureMismatch(Program& program, const Palette& palette)
{
    const PictureOnView map = pictureOnView(program, view, files::discWidth, files::discHeight);
    if (!map.ok)
        return QStringLiteral("the view shows no picture");
    const QImage shown = grabWidget(program, view, QStringLiteral("palette-view"));
    if (shown.isNull())
        return QStringLiteral("the view could not be drawn");
    const QString disc = notAtHotEnd(palette, QColor(shown.pixel(map.at(files::discX, files::discY))));
    if (!disc.isEmpty())
        return QStringLiteral("the disc: ") + disc;
    // Below the disc in the middle: the result table takes a free corner, the pointer rests at
    // the bottom right.
    const QString background = notAtColdEnd(palette, QColor(shown.pixel(map.at(files::discX, files::discHeight - 8))));
    if (!background.isEmpty())
        return QStringLiteral("the background: ") + background;
    const QString bar = stripMismatch(grabWidget(program, strip, QStringLiteral("palette-strip")), palette);
    return bar.isEmpty() ? QString() : QStringLiteral("the colour bar: ") + bar;
}

// The markers and rules the view shows over its picture (160 pixels wide).
QJsonArray sceneItems(Program& program)
{
    return program.request({{"cmd", "sceneItems"}, {"path", view}, {"of", files::discWidth}})
        .body.value(QStringLiteral("items"))
        .toArray();
}

struct Expected
{
    const char* kind;
    int x, y;
};

// The marker of the kind nearest to the pixel, or an empty object.
QJsonObject markerAt(const QJsonArray& items, const Expected& expected)
{
    QJsonObject best;
    double bestDistance = 1e9;
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        if (item.value(QStringLiteral("kind")).toString() != QLatin1String(expected.kind))
            continue;
        const double d = std::hypot(item.value(QStringLiteral("x")).toDouble() - expected.x,
                                    item.value(QStringLiteral("y")).toDouble() - expected.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = item;
        }
    }
    return best;
}

QString listed(const QJsonArray& items)
{
    QStringList shown;
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        const QString kind = item.value(QStringLiteral("kind")).toString();
        if (kind == QLatin1String("maximum") || kind == QLatin1String("minimum") || kind.startsWith(QLatin1String("picture")))
            shown << QStringLiteral("%1 (%2, %3)")
                         .arg(kind)
                         .arg(item.value(QStringLiteral("x")).toDouble(), 0, 'f', 1)
                         .arg(item.value(QStringLiteral("y")).toDouble(), 0, 'f', 1);
    }
    return shown.isEmpty() ? QStringLiteral("no markers") : shown.join(QStringLiteral(", "));
}

// Why a marker is not on the pixel it marks; empty when every marker is.
QString markersMismatch(const QJsonArray& items, const std::vector<Expected>& expected)
{
    for (const Expected& e : expected) {
        const QJsonObject marker = markerAt(items, e);
        if (marker.isEmpty())
            return QStringLiteral("no %1 marker for (%2, %3); shown: %4").arg(QLatin1String(e.kind)).arg(e.x).arg(e.y).arg(listed(items));
        // On the pixel it marks: within the square of that pixel.
        const double x = marker.value(QStringLiteral("x")).toDouble();
        const double y = marker.value(QStringLiteral("y")).toDouble();
        if (std::floor(x) != e.x || std::floor(y) != e.y)
            return QStringLiteral("the %1 marker of (%2, %3) is shown at (%4, %5)")
                .arg(QLatin1String(e.kind))
                .arg(e.x)
                .arg(e.y)
                .arg(marker.value(QStringLiteral("x")).toDouble(), 0, 'f', 1)
                .arg(marker.value(QStringLiteral("y")).toDouble(), 0, 'f', 1);
    }
    return QString();
}

// Where the markers are on the screen, in the order of expected.
std::vector<QPoint> onScreen(const QJsonArray& items, const std::vector<Expected>& expected)
{
    std::vector<QPoint> points;
    for (const Expected& e : expected) {
        const QJsonObject marker = markerAt(items, e);
        points.emplace_back(marker.value(QStringLiteral("viewX")).toInt(), marker.value(QStringLiteral("viewY")).toInt());
    }
    return points;
}

} // namespace

// Every palette of the list on an open radiometric picture: the picture and its colour bar in
// the palette's colours at once, and the saved picture file in them as well.
TEST(Journey, PalettesOnAPicture)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("palettes"));
    const QString picture = home.root + QStringLiteral("/pictures/IR_0001.jpg");
    ASSERT_TRUE(files::write(picture, files::measuredPicture()));
    Program program(home, QStringLiteral("10"));
    ASSERT_TRUE(startOnFile(program, picture)) << program.why().toStdString();
    ASSERT_TRUE(program.waitFor(view).ok) << "the picture is not shown";
    ASSERT_TRUE(waitForResultRows(program, 1)) << "the result table lists nothing for the picture";
    ASSERT_TRUE(program.waitForSteadyPicture(view, files::discWidth).ok);

    // The picture opens in its own palette, Iron red 2.
    const QString opened = waitUntilRight([&] { return pictureMismatch(program, paletteNamed(QStringLiteral("Iron red 2"))); });
    EXPECT_TRUE(opened.isEmpty()) << "the opened picture in Iron red 2: " << opened.toStdString();
    program.shot(QStringLiteral("01-opened"));

    for (const Palette& palette : palettes()) {
        SCOPED_TRACE(palette.name.toStdString());
        ASSERT_TRUE(choosePalette(program, paletteList, page, palette.name)) << "the palette list has no entry";
        const QString wrong = waitUntilRight([&] { return pictureMismatch(program, palette); });
        EXPECT_TRUE(wrong.isEmpty()) << wrong.toStdString();
        if (palette.name == QLatin1String("Rainbow") || palette.name == QLatin1String("Iron red 1"))
            program.shot(QStringLiteral("02-") + palette.name.toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
    }

    // Saved in Rainbow: the file's picture shows the disc and the background in it.
    const Palette& rainbow = paletteNamed(QStringLiteral("Rainbow"));
    ASSERT_TRUE(choosePalette(program, paletteList, page, rainbow.name));
    ASSERT_TRUE(waitUntilRight([&] { return pictureMismatch(program, rainbow); }).isEmpty());
    ASSERT_TRUE(program.click(page + QStringLiteral("/m_pSaveBtn")).ok) << "the save button";
    const Reply saved = program.waitForNote(QStringLiteral("Saved."));
    ASSERT_TRUE(saved.ok) << "saving did not say \"Saved.\": " << saved.error.toStdString();
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QImage written = QImage::fromData(file.readAll(), "JPEG");
    ASSERT_FALSE(written.isNull()) << "the saved file is no JPEG";
    const double sx = double(written.width()) / files::discWidth, sy = double(written.height()) / files::discHeight;
    const auto pixel = [&](int x, int y) { return QColor(written.pixel(int((x + 0.5) * sx), int((y + 0.5) * sy))); };
    EXPECT_EQ(notAtHotEnd(rainbow, pixel(files::discX, files::discY)).toStdString(), "") << "the saved disc";
    EXPECT_EQ(notAtColdEnd(rainbow, pixel(12, files::discHeight - 12)).toStdString(), "") << "the saved background";
    closeThroughWindow(program, home);
}

namespace {

// The picture of the marker journey: 160 x 120, 10 degrees at the left edge rising to 50 at
// the right one; rectangle A (10, 10)-(50, 40), rectangle B (105, 15)-(145, 45), line C along y 80
// from x 10 to 70 and rectangle D (100, 70)-(150, 110) each hold one hotter and one colder
// pixel than anything else inside them; the whole picture's extremes are D's.
constexpr double kLeft = 10.0, kRight = 50.0;
// The line's spots are three pixels high, so the line meets them wherever it is drawn within
// a pixel of y 80. A point is pressed on a one-pixel spot of its own at (80, 55).
const QPoint kPointSpot(80, 55);
constexpr double kPointCelsius = 52.0;
const std::vector<files::Spot> kSpots = {{20, 15, 45.0},  {40, 35, 5.0},   {125, 30, 50.0}, {120, 28, 8.0},
                                         {30, 79, 47.0},  {30, 80, 47.0},  {30, 81, 47.0},  {60, 79, 6.0},
                                         {60, 80, 6.0},   {60, 81, 6.0},   {140, 100, 55.0}, {110, 75, 3.0},
                                         {kPointSpot.x(), kPointSpot.y(), kPointCelsius}};

// Why the point rule does not stand on its spot or does not read its temperature; empty when
// it does.
QString pointMismatch(Program& program, const QJsonArray& items)
{
    const int row = resultRow(program, QStringLiteral("P"));
    if (row < 0)
        return QStringLiteral("the result table has no row \"P\"");
    const QString shown = program.cell(results, row, 3).value();
    if (std::abs(celsius(shown) - kPointCelsius) > 0.05)
        return QStringLiteral("the point reads \"%1\", its pixel is %2").arg(shown).arg(kPointCelsius);
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        if (item.value(QStringLiteral("kind")).toString() != QLatin1String("rule"))
            continue;
        const double x = item.value(QStringLiteral("x")).toDouble(), y = item.value(QStringLiteral("y")).toDouble();
        if (std::floor(x) == kPointSpot.x() && std::floor(y) == kPointSpot.y())
            return QString();
    }
    return QStringLiteral("no rule stands on the point's pixel (%1, %2)").arg(kPointSpot.x()).arg(kPointSpot.y());
}

double temperatureAt(int x, int y)
{
    return files::spotTemperature(files::discWidth, files::discHeight, kLeft, kRight, kSpots, x, y);
}

// The temperature the read-out beside the pointer shows (" 23.4°C"); NaN when none is shown.
double hoverReading(const QJsonArray& items)
{
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        if (item.value(QStringLiteral("kind")).toString() != QLatin1String("hoverText"))
            continue;
        const QString text = item.value(QStringLiteral("text")).toString();
        const QString number = text.trimmed().section(QStringLiteral("°"), 0, 0).trimmed();
        bool ok = false;
        const double reading = number.toDouble(&ok);
        return ok ? reading : std::nan("");
    }
    return std::nan("");
}

// The read-out against the picture's own temperatures at pixels across the picture, away
// from the markers (within three pixels of one the read-out shows the marked value); why it
// differs, empty when it does not.
QString readoutMismatch(Program& program)
{
    const auto nearSpot = [](int x, int y) {
        for (const files::Spot& spot : kSpots)
            if (std::abs(spot.x - x) <= 4 && std::abs(spot.y - y) <= 4)
                return true;
        return false;
    };
    QStringList wrong;
    for (int y = 6; y < files::discHeight; y += 18)
        for (int x = 4; x < files::discWidth; x += 17) {
            if (nearSpot(x, y))
                continue;
            const double expected = temperatureAt(x, y);
            double shown = std::nan("");
            const QString fault = waitUntilRight(
                [&]() -> QString {
                    if (!program.mouseOnPicture(view, QStringLiteral("move"), x, y, files::discWidth).ok)
                        return QStringLiteral("no mouse");
                    shown = hoverReading(sceneItems(program));
                    return std::abs(shown - expected) <= 0.15 ? QString() : QStringLiteral("differs");
                },
                3000);
            if (!fault.isEmpty())
                wrong << QStringLiteral("(%1, %2) shows %3, is %4").arg(x).arg(y).arg(shown).arg(expected, 0, 'f', 2);
        }
    return wrong.join(QStringLiteral("; "));
}

} // namespace

// Four shapes on a picture with one hottest and one coldest pixel in each: every marker on its
// pixel and at its place on the screen before the save, after it and after a palette change;
// the read-out beside the pointer shows the picture's temperature under it at every zoom, after
// a pan and after the save.
TEST(Journey, MarkersStayThroughSave)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("markers"));
    const QString picture = home.root + QStringLiteral("/pictures/IR_0001.jpg");
    ASSERT_TRUE(files::write(picture, files::spotPicture(files::discWidth, files::discHeight, kLeft, kRight, kSpots)));
    const std::vector<Expected> expected = {
        {"maximum", 20, 15},  {"minimum", 40, 35},  {"maximum", 125, 30},        {"minimum", 120, 28},
        {"maximum", 30, 80},  {"minimum", 60, 80},  {"maximum", 140, 100},       {"minimum", 110, 75},
        {"pictureMaximum", 140, 100}, {"pictureMinimum", 110, 75}};

    Program program(home, QStringLiteral("11"));
    ASSERT_TRUE(startOnFile(program, picture)) << program.why().toStdString();
    ASSERT_TRUE(program.waitFor(view).ok) << "the picture is not shown";
    ASSERT_TRUE(waitForResultRows(program, 1));
    ASSERT_TRUE(program.mouseOnPicture(view, QStringLiteral("move"), 0, 0, files::discWidth).ok);
    drawRectangle(program, 10, 10, 50, 40);
    ASSERT_TRUE(waitForResultRows(program, 2));
    drawRectangle(program, 105, 15, 145, 45);
    ASSERT_TRUE(waitForResultRows(program, 3));
    drawByDrag(program, QStringLiteral("m_pDrawLineRuleBtn"), 10, 80, 70, 80);
    ASSERT_TRUE(waitForResultRows(program, 4));
    drawRectangle(program, 100, 70, 150, 110);
    ASSERT_TRUE(waitForResultRows(program, 5));
    drawPoint(program, kPointSpot.x(), kPointSpot.y());
    ASSERT_TRUE(waitForResultRows(program, 6));
    ASSERT_TRUE(program.click(page + QStringLiteral("/m_pArrowModeBtn")).ok);
    ASSERT_TRUE(program.waitForSteadyPicture(view, files::discWidth).ok);

    const QString drawn = waitUntilRight([&] { return markersMismatch(sceneItems(program), expected); });
    program.shot(QStringLiteral("01-drawn"));
    ASSERT_TRUE(drawn.isEmpty()) << "after drawing: " << drawn.toStdString();
    EXPECT_EQ(waitUntilRight([&] { return pointMismatch(program, sceneItems(program)); }).toStdString(), "")
        << "after drawing";
    const std::vector<QPoint> before = onScreen(sceneItems(program), expected);
    // The result box over the picture lists the maximum and the minimum of the picture and of
    // each of the four shapes as soon as they are drawn, as the result table does.
    QString box;
    for (const QJsonValue& item : sceneItems(program))
        if (item.toObject().value(QStringLiteral("kind")).toString() == QLatin1String("textBox"))
            box += item.toObject().value(QStringLiteral("text")).toString() + QLatin1Char('\n');
    EXPECT_GE(box.count(QStringLiteral("Max")), 5) << "the result box:\n" << box.toStdString();
    EXPECT_GE(box.count(QStringLiteral("Min")), 5) << "the result box:\n" << box.toStdString();
    // Every marker on its pixel and where it was on the screen before.
    const auto expectInPlace = [&](const QJsonArray& items, const char* after) {
        EXPECT_EQ(markersMismatch(items, expected).toStdString(), "") << "after " << after;
        const std::vector<QPoint> now = onScreen(items, expected);
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_LE((now[i] - before[i]).manhattanLength(), 2)
                << expected[i].kind << " of (" << expected[i].x << ", " << expected[i].y << ") moved on the screen from ("
                << before[i].x() << ", " << before[i].y() << ") to (" << now[i].x() << ", " << now[i].y() << ") with "
                << after;
    };
    EXPECT_EQ(readoutMismatch(program).toStdString(), "") << "the read-out as opened";

    ASSERT_TRUE(program.click(page + QStringLiteral("/m_pSaveBtn")).ok) << "the save button";
    const Reply saved = program.waitForNote(QStringLiteral("Saved."));
    ASSERT_TRUE(saved.ok) << "saving did not say \"Saved.\": " << saved.error.toStdString();
    ASSERT_TRUE(program.waitFor(page + QStringLiteral("/m_pSaveBtn"), QStringLiteral("enabled"), {{"equals", "false"}}).ok)
        << "the save button stays enabled after the save";
    ASSERT_TRUE(program.waitForSteadyPicture(view, files::discWidth).ok);
    program.shot(QStringLiteral("02-saved"));
    expectInPlace(sceneItems(program), "the save");
    EXPECT_EQ(readoutMismatch(program).toStdString(), "") << "the read-out after the save";

    ASSERT_TRUE(choosePalette(program, paletteList, page, QStringLiteral("Rainbow")));
    const Palette& rainbow = paletteNamed(QStringLiteral("Rainbow"));
    ASSERT_EQ(waitUntilRight([&] { return stripMismatch(grabWidget(program, strip, QStringLiteral("markers-strip")), rainbow); })
                  .toStdString(),
              "")
        << "the colour bar did not take the palette";
    ASSERT_TRUE(program.waitForSteadyPicture(view, files::discWidth).ok);
    program.shot(QStringLiteral("03-rainbow"));
    expectInPlace(sceneItems(program), "the palette change");

    // Zoomed in twice as far as the fit, then panned: the markers stay on their pixels and the
    // read-out reads the pixel under the pointer.
    const QString slider = page + QStringLiteral("/~Tarvik::ZoomControlSlider/slider");
    for (const char* value : {"7500", "10000"}) {
        SCOPED_TRACE(std::string("zoom slider at ") + value);
        ASSERT_TRUE(program.request({{"cmd", "set"}, {"path", slider}, {"property", "value"}, {"value", QString::fromLatin1(value).toInt()}}).ok);
        ASSERT_TRUE(program.waitForSteadyPicture(view, files::discWidth).ok);
        EXPECT_EQ(markersMismatch(sceneItems(program), expected).toStdString(), "");
        EXPECT_EQ(readoutMismatch(program).toStdString(), "");
    }
    const QString scrollBar = view + QStringLiteral("/~QScrollBar");
    const Reply range = program.get(scrollBar, QStringLiteral("maximum"));
    ASSERT_TRUE(range.ok) << range.error.toStdString();
    ASSERT_TRUE(program.request({{"cmd", "set"}, {"path", scrollBar}, {"property", "value"}, {"value", range.value().toInt()}}).ok);
    ASSERT_TRUE(program.waitFor(scrollBar, QStringLiteral("value"), {{"equals", range.value()}}).ok);
    program.shot(QStringLiteral("04-zoomed-panned"));
    EXPECT_EQ(markersMismatch(sceneItems(program), expected).toStdString(), "") << "after the pan";
    EXPECT_EQ(readoutMismatch(program).toStdString(), "") << "after the pan";
    EXPECT_EQ(pointMismatch(program, sceneItems(program)).toStdString(), "") << "after the pan";
    closeThroughWindow(program, home, true);

    // The saved picture opened again: every shape where it was drawn, the point on its spot.
    Program reopened(home, QStringLiteral("11"));
    ASSERT_TRUE(startOnFile(reopened, picture)) << reopened.why().toStdString();
    ASSERT_TRUE(reopened.waitFor(view).ok) << "the saved picture is not shown";
    ASSERT_TRUE(waitForResultRows(reopened, 6)) << "the saved rules are not in the result table";
    ASSERT_TRUE(reopened.waitForSteadyPicture(view, files::discWidth).ok);
    reopened.shot(QStringLiteral("05-reopened"));
    EXPECT_EQ(waitUntilRight([&] { return markersMismatch(sceneItems(reopened), expected); }).toStdString(), "")
        << "after opening the saved picture";
    EXPECT_EQ(waitUntilRight([&] { return pointMismatch(reopened, sceneItems(reopened)); }).toStdString(), "")
        << "after opening the saved picture";
    const std::vector<QPoint> again = onScreen(sceneItems(reopened), expected);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_LE(std::max(std::abs(again[i].x() - before[i].x()), std::abs(again[i].y() - before[i].y())), 1)
            << expected[i].kind << " of (" << expected[i].x << ", " << expected[i].y << ") drawn at (" << before[i].x()
            << ", " << before[i].y() << ") is shown at (" << again[i].x() << ", " << again[i].y() << ") after reopening";
    closeThroughWindow(reopened, home);
}

namespace {

using FileFaults::writeKeepingTime;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A picture changed on its page while another program writes the file anew, of the same size
// and with the modification time put back: the save asks before it replaces the file, "No"
// keeps the other program's bytes, "Yes" replaces them, and the save after that asks nothing.
TEST(Journey, ASaveAsksAboutAChangeWithItsTimePutBack)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("changedfile"));
    const QString picture = home.root + QStringLiteral("/pictures/IR_0001.jpg");
    ASSERT_TRUE(files::write(picture, files::measuredPicture()));
    Program program(home, QStringLiteral("ChangedFile"));
    ASSERT_TRUE(startOnFile(program, picture)) << program.why().toStdString();
    ASSERT_TRUE(program.waitFor(view).ok) << "the picture is not shown";
    ASSERT_TRUE(program.waitForSteadyPicture(view, files::discWidth).ok);
    ASSERT_TRUE(choosePalette(program, paletteList, page, QStringLiteral("Rainbow")));
    const QString save = page + QStringLiteral("/m_pSaveBtn");
    ASSERT_TRUE(program.waitFor(save, QStringLiteral("enabled"), {{"equals", "true"}}).ok) << "the change is not saveable";

    // The other program's picture: the same bytes but one in the middle of the raw frame.
    QByteArray outside = bytesOf(picture);
    ASSERT_FALSE(outside.isEmpty());
    outside[outside.size() / 2] = char(~outside.at(outside.size() / 2));
    ASSERT_TRUE(writeKeepingTime(picture, outside)) << "the other picture is not of the same size, or the time was not kept";

    const auto answerSave = [&](const QString& answer) {
        ASSERT_TRUE(program.click(save).ok) << "the save button";
        const Reply asked = program.waitFor(QStringLiteral("@modal/=") + answer, QString(), {}, 30000);
        ASSERT_TRUE(asked.ok) << "the save did not ask about the changed file: " << asked.error.toStdString()
                              << (bytesOf(picture) == outside ? "; the other program's file kept" : "; the other program's file replaced");
        program.shot(QStringLiteral("01-asked"), QStringLiteral("@modal"));
        ASSERT_TRUE(program.click(QStringLiteral("@modal/=") + answer).ok);
    };
    ASSERT_NO_FATAL_FAILURE(answerSave(QStringLiteral("No")));
    const Reply kept = program.waitForNote(QStringLiteral("changed by another program"));
    ASSERT_TRUE(kept.ok) << kept.error.toStdString();
    EXPECT_EQ(bytesOf(picture), outside) << "the other program's picture was replaced";

    ASSERT_NO_FATAL_FAILURE(answerSave(QStringLiteral("Yes")));
    ASSERT_TRUE(program.waitForNote(QStringLiteral("Saved.")).ok);
    ASSERT_TRUE(program.waitFor(save, QStringLiteral("enabled"), {{"equals", "false"}}).ok);
    EXPECT_NE(bytesOf(picture), outside);

    // The program's own file: changed again and saved, without a question.
    ASSERT_TRUE(choosePalette(program, paletteList, page, QStringLiteral("Iron red 1")));
    ASSERT_TRUE(program.waitFor(save, QStringLiteral("enabled"), {{"equals", "true"}}).ok);
    const QByteArray ours = bytesOf(picture);
    ASSERT_TRUE(program.click(save).ok);
    ASSERT_TRUE(program.waitFor(save, QStringLiteral("enabled"), {{"equals", "false"}}).ok)
        << "the save of the program's own file did not end; the window shows: " << program.text(QStringLiteral("@modal")).value().toStdString();
    EXPECT_NE(bytesOf(picture), ours) << "the second save wrote nothing";
    closeThroughWindow(program, home);
}
