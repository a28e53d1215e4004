// Measuring a picture whose temperatures differ from pixel to pixel: a point on a one-pixel hot
// spot, a rectangle, an ellipse and a line drawn with the mouse on a gradient with two hot
// spots, their maximum, minimum and average in the result table against values worked out here
// from the picture's raw counts of exactly the pixels pressed on, in degrees Celsius and again
// after the user chose Fahrenheit.
#include "tests/journeys/journey_steps.h"
#include "tests/journeys/journey_support.h"

#include "platform/ondrata/scene/Scene.h"
#include "tests/fixtures/scene_picture.h"

#include <gtest/gtest.h>

#include <QRect>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace journeys;

namespace {

constexpr int kWidth = files::discWidth;
constexpr int kHeight = files::discHeight;

// The one-pixel spot the point is pressed on, and its temperature.
const QPoint kSpot(90, 70);
constexpr double kSpotCelsius = 55.0;

// 10 degrees at the left edge to 40 at the right, a 60 degree spot of radius 5 around
// (120, 40), a 45 degree one of radius 4 around (60, 95) and the one-pixel spot.
OndraScene::Scene gradientScene()
{
    OndraScene::Scene scene;
    scene.gradients.push_back({0, 0, kWidth - 1, kHeight - 1, 10.0, 40.0});
    scene.hotSpots.push_back({120.0, 40.0, 5.0, 0.0, 0.0, 60.0});
    scene.hotSpots.push_back({60.0, 95.0, 4.0, 0.0, 0.0, 45.0});
    scene.rects.push_back({kSpot.x(), kSpot.y(), kSpot.x(), kSpot.y(), kSpotCelsius});
    return scene;
}

using ScenePicture::celsiusOfRaw;

struct Statistics
{
    double min = 0, max = 0, mean = 0;
    int pixels = 0;
};

// Over the pixels for which inside holds.
Statistics statisticsOf(const std::vector<uint16_t>& raw, const std::function<bool(int, int)>& inside)
{
    Statistics s;
    double sum = 0;
    s.min = 1e9;
    s.max = -1e9;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (!inside(x, y))
                continue;
            const double t = celsiusOfRaw(raw[size_t(y) * kWidth + size_t(x)]);
            s.min = std::min(s.min, t);
            s.max = std::max(s.max, t);
            sum += t;
            ++s.pixels;
        }
    s.mean = s.pixels ? sum / s.pixels : std::nan("");
    return s;
}

// The number of a cell in the unit ("°C" or "°F"); NaN when the cell shows another unit.
double shownIn(const QString& cell, const QString& unit)
{
    const QString number = cell.trimmed().section(QLatin1Char(' '), 0, 0);
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && cell.contains(unit) ? value : std::nan("");
}

double fahrenheit(double celsius)
{
    return celsius * 9.0 / 5.0 + 32.0;
}

} // namespace

TEST(Journey, MeasureAGradient)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("gradient"));
    const OndraScene::Scene scene = gradientScene();
    const std::vector<uint16_t> raw = files::sceneRaw(scene, kWidth, kHeight);
    ASSERT_EQ(raw.size(), size_t(kWidth) * kHeight);
    const QString picture = home.root + QStringLiteral("/pictures/IR_0001.jpg");
    ASSERT_TRUE(files::write(picture, files::scenePicture(scene, kWidth, kHeight)));

    // The shapes as pressed and released, in the picture's pixels: the point on the one-pixel
    // spot, the rectangle on the gradient alone, the ellipse (inscribed in its pixel box) around
    // the 60 degree spot, the line along a row through the 45 degree spot. A press lands on a
    // pixel's middle, and the rule measures exactly the pixels pressed and released on.
    const QRect rectangle(QPoint(20, 15), QPoint(80, 55));
    const QRect ellipseBox(QPoint(100, 24), QPoint(146, 56));
    const QRect lineBox(QPoint(20, 95), QPoint(140, 95));
    const auto inEllipse = [](const QRect& box, int x, int y) {
        const double cx = (box.left() + box.right()) / 2.0, cy = (box.top() + box.bottom()) / 2.0;
        const double u = (x - cx) / (box.width() / 2.0), v = (y - cy) / (box.height() / 2.0);
        return u * u + v * v <= 1.0;
    };
    const struct
    {
        const char* name;
        Statistics expected;
    } shapes[] = {
        {"P", statisticsOf(raw, [](int x, int y) { return QPoint(x, y) == kSpot; })},
        {"R", statisticsOf(raw, [&](int x, int y) { return rectangle.contains(x, y); })},
        {"Ep", statisticsOf(raw, [&](int x, int y) { return inEllipse(ellipseBox, x, y); })},
        {"L", statisticsOf(raw, [&](int x, int y) { return y == lineBox.top() && x >= lineBox.left() && x <= lineBox.right(); })},
    };
    // The fixture is what the comparison needs: every shape but the point spans several
    // degrees, and the point's pixel is hotter than its neighbours by more than the gradient.
    for (const auto& shape : shapes)
        if (std::string(shape.name) != "P")
            ASSERT_GT(shape.expected.max - shape.expected.min, 5.0) << shape.name;
    ASSERT_NEAR(shapes[0].expected.max, kSpotCelsius, 0.05);
    for (const QPoint& next : {kSpot + QPoint(1, 0), kSpot + QPoint(0, 1)})
        ASSERT_LT(celsiusOfRaw(raw[size_t(next.y()) * kWidth + size_t(next.x())]), kSpotCelsius - 20.0);

    Program program(home, QStringLiteral("9"));
    ASSERT_TRUE(startOnFile(program, picture)) << program.why().toStdString();
    ASSERT_TRUE(program.waitFor(view).ok) << "the picture is not shown";
    ASSERT_TRUE(waitForResultRows(program, 1)) << "the result table lists nothing for the picture";
    ASSERT_TRUE(program.mouseOnPicture(view, QStringLiteral("move"), 0, 0, kWidth).ok);

    drawPoint(program, kSpot.x(), kSpot.y());
    ASSERT_TRUE(waitForResultRows(program, 2)) << "the point is not in the result table";
    drawRectangle(program, rectangle.left(), rectangle.top(), rectangle.right(), rectangle.bottom());
    ASSERT_TRUE(waitForResultRows(program, 3)) << "the rectangle is not in the result table";

    // The ellipse tool's menu: its "Ellipse" entry (the other one draws circles), then the menu
    // is closed.
    ASSERT_TRUE(program.click(page + QStringLiteral("/m_pDrawEllipseRuleBtn")).ok);
    const QString menu = page + QStringLiteral("/ellipseMenu");
    ASSERT_TRUE(program.waitFor(menu).ok) << "the ellipse tool's menu did not open";
    ASSERT_TRUE(program.request({{"cmd", "trigger"}, {"path", menu}, {"action", "Ellipse"}}).ok);
    ASSERT_TRUE(program.request({{"cmd", "type"}, {"path", menu}, {"text", ""}, {"key", "Escape"}}).ok);
    ASSERT_TRUE(program.mouseOnPicture(view, QStringLiteral("press"), ellipseBox.left(), ellipseBox.top(), kWidth).ok);
    ASSERT_TRUE(
        program.mouseOnPicture(view, QStringLiteral("move"), ellipseBox.center().x(), ellipseBox.center().y(), kWidth)
            .ok);
    for (const char* kind : {"move", "release"})
        ASSERT_TRUE(
            program.mouseOnPicture(view, QLatin1String(kind), ellipseBox.right(), ellipseBox.bottom(), kWidth).ok);
    ASSERT_TRUE(waitForResultRows(program, 4)) << "the ellipse is not in the result table";

    ASSERT_TRUE(program.click(page + QStringLiteral("/m_pDrawLineRuleBtn")).ok);
    ASSERT_TRUE(program.mouseOnPicture(view, QStringLiteral("press"), lineBox.left(), lineBox.top(), kWidth).ok);
    for (const char* kind : {"move", "release"})
        ASSERT_TRUE(program.mouseOnPicture(view, QLatin1String(kind), lineBox.right(), lineBox.top(), kWidth).ok);
    ASSERT_TRUE(waitForResultRows(program, 5)) << "the line is not in the result table";
    program.shot(QStringLiteral("01-shapes"));

    // The columns of the table: name, maximum, minimum, average; the values of the pixels
    // pressed on (within the one decimal shown).
    const auto compare = [&](const QString& unit, const std::function<double(double)>& toUnit, double tolerance) {
        for (const auto& shape : shapes) {
            SCOPED_TRACE(std::string(shape.name) + " in " + unit.toStdString());
            const int row = resultRow(program, QLatin1String(shape.name));
            ASSERT_GE(row, 0) << "no row \"" << shape.name << "\"";
            ASSERT_TRUE(program
                            .waitForCell(results, row, 3,
                                         [&unit](const QString& cell) { return !std::isnan(shownIn(cell, unit)); })
                            .first)
                << "the average is not shown in " << unit.toStdString();
            const Statistics& s = shape.expected;
            const double values[] = {toUnit(s.max), toUnit(s.min), toUnit(s.mean)};
            for (int column = 1; column <= 3; ++column) {
                const QString text = program.cell(results, row, column).value();
                EXPECT_NEAR(shownIn(text, unit), values[column - 1], tolerance)
                    << "column " << column << " shows \"" << text.toStdString() << "\"";
            }
        }
    };
    compare(
        QStringLiteral("°C"), [](double c) { return c; }, 0.1);

    // Fahrenheit, chosen on the settings' units page and saved there.
    ASSERT_TRUE(program.click(QStringLiteral("EditorMainFrame/pSettingBtn")).ok);
    const Reply units = program.waitFor(QStringLiteral("@modal/=Units"));
    ASSERT_TRUE(units.ok) << "the settings have no units page: " << units.error.toStdString();
    ASSERT_TRUE(program.click(QStringLiteral("@modal/=Units")).ok);
    const QString unitPage = QStringLiteral("@modal/MeasurementUnitSettingWidget");
    ASSERT_TRUE(program.waitFor(unitPage + QStringLiteral("/tempUnitComb")).ok);
    ASSERT_TRUE(
        program
            .request(
                {{"cmd", "type"}, {"path", unitPage + QStringLiteral("/tempUnitComb")}, {"text", ""}, {"key", "End"}})
            .ok);
    const Reply chosen =
        program.waitFor(unitPage + QStringLiteral("/tempUnitComb"), QStringLiteral("shownText"), {{"contains", "F"}});
    ASSERT_TRUE(chosen.ok) << "Fahrenheit is not chosen: " << chosen.error.toStdString();
    ASSERT_TRUE(program.click(unitPage + QStringLiteral("/pSaveBtn")).ok);
    ASSERT_TRUE(program.click(QStringLiteral("@modal/CloseBtn")).ok);
    compare(QStringLiteral("°F"), fahrenheit, 0.15);
    program.shot(QStringLiteral("02-fahrenheit"));
    closeThroughWindow(program, home, true);
}
