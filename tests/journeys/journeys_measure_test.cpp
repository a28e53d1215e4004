// Measuring a picture whose temperatures differ from pixel to pixel: a rectangle, an ellipse and
// a line drawn with the mouse on a gradient with two hot spots, their maximum, minimum and
// average in the result table against values worked out here from the picture's raw counts, in
// degrees Celsius and again after the user chose Fahrenheit.
#include "tests/journeys/journey_steps.h"
#include "tests/journeys/journey_support.h"

#include "platform/ondrata/scene/Scene.h"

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

// 10 degrees at the left edge to 40 at the right, a 60 degree spot of radius 5 around
// (120, 40) and a 45 degree one of radius 4 around (60, 95).
OndraScene::Scene gradientScene()
{
    OndraScene::Scene scene;
    scene.gradients.push_back({0, 0, kWidth - 1, kHeight - 1, 10.0, 40.0});
    scene.hotSpots.push_back({120.0, 40.0, 5.0, 0.0, 0.0, 60.0});
    scene.hotSpots.push_back({60.0, 95.0, 4.0, 0.0, 0.0, 45.0});
    return scene;
}

// A raw count as a temperature: the inverse of the calibration curve of the picture's block,
// for emissivity 1 at distance 0 through clear optics, where the object's signal is the count.
double celsiusOfRaw(uint16_t raw)
{
    const double R1 = 516247.94, R2 = 1.0, B = 1430.0, F = 1.0, O = 1824.47;
    return B / std::log(R1 / (R2 * (double(raw) + O)) + F) - 273.15;
}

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

    // The shapes as pressed and released, in the picture's pixels: the rectangle on the
    // gradient alone, the ellipse (inscribed in its pixel box) around the 60 degree spot, the
    // line along a row through the 45 degree spot. A press lands on a pixel's middle; the
    // rule the program keeps may begin at that pixel or at the next one (its corners are kept
    // in thousandths of the picture's sides), so each corner is taken at either.
    const QRect rectangle(QPoint(20, 15), QPoint(80, 55));
    const QRect ellipseBox(QPoint(100, 24), QPoint(146, 56));
    const QRect lineBox(QPoint(20, 95), QPoint(140, 95));
    const auto inRectangle = [](const QRect& box, int x, int y) { return box.contains(x, y); };
    const auto inEllipse = [](const QRect& box, int x, int y) {
        const double cx = (box.left() + box.right()) / 2.0, cy = (box.top() + box.bottom()) / 2.0;
        const double u = (x - cx) / (box.width() / 2.0), v = (y - cy) / (box.height() / 2.0);
        return u * u + v * v <= 1.0;
    };
    const auto onRow = [](const QRect& box, int x, int y) {
        return y == box.top() && x >= box.left() && x <= box.right();
    };
    const auto candidates = [&raw](const QRect& pressed, const std::function<bool(const QRect&, int, int)>& inside) {
        std::vector<Statistics> all;
        for (int corners = 0; corners < 16; ++corners) {
            const QRect box = pressed.adjusted(corners & 1, (corners >> 1) & 1, (corners >> 2) & 1, (corners >> 3) & 1);
            all.push_back(statisticsOf(raw, [&](int x, int y) { return inside(box, x, y); }));
        }
        return all;
    };
    const struct
    {
        const char* name;
        std::vector<Statistics> expected;
    } shapes[] = {
        {"R", candidates(rectangle, inRectangle)},
        {"Ep", candidates(ellipseBox, inEllipse)},
        {"L", candidates(lineBox, onRow)},
    };
    // The fixture is what the comparison needs: every shape spans several degrees.
    for (const auto& shape : shapes)
        for (const Statistics& s : shape.expected)
            ASSERT_GT(s.max - s.min, 5.0) << shape.name;

    Program program(home, QStringLiteral("9"));
    ASSERT_TRUE(startOnFile(program, picture)) << program.why().toStdString();
    ASSERT_TRUE(program.waitFor(view).ok) << "the picture is not shown";
    ASSERT_TRUE(waitForResultRows(program, 1)) << "the result table lists nothing for the picture";
    ASSERT_TRUE(program.mouseOnPicture(view, QStringLiteral("move"), 0, 0, kWidth).ok);

    drawRectangle(program, rectangle.left(), rectangle.top(), rectangle.right(), rectangle.bottom());
    ASSERT_TRUE(waitForResultRows(program, 2)) << "the rectangle is not in the result table";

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
    ASSERT_TRUE(waitForResultRows(program, 3)) << "the ellipse is not in the result table";

    ASSERT_TRUE(program.click(page + QStringLiteral("/m_pDrawLineRuleBtn")).ok);
    ASSERT_TRUE(program.mouseOnPicture(view, QStringLiteral("press"), lineBox.left(), lineBox.top(), kWidth).ok);
    for (const char* kind : {"move", "release"})
        ASSERT_TRUE(program.mouseOnPicture(view, QLatin1String(kind), lineBox.right(), lineBox.top(), kWidth).ok);
    ASSERT_TRUE(waitForResultRows(program, 4)) << "the line is not in the result table";
    program.shot(QStringLiteral("01-shapes"));

    // The columns of the table: name, maximum, minimum, average. The three values are those of
    // one of the shape's candidates.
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
            double shown[3];
            QStringList texts;
            for (int column = 1; column <= 3; ++column) {
                texts << program.cell(results, row, column).value();
                shown[column - 1] = shownIn(texts.last(), unit);
            }
            bool matched = false;
            std::string expected;
            for (const Statistics& s : shape.expected) {
                const double values[] = {toUnit(s.max), toUnit(s.min), toUnit(s.mean)};
                matched = matched ||
                          (std::abs(shown[0] - values[0]) <= tolerance && std::abs(shown[1] - values[1]) <= tolerance &&
                           std::abs(shown[2] - values[2]) <= tolerance);
                expected += QStringLiteral(" (%1, %2, %3)")
                                .arg(values[0], 0, 'f', 2)
                                .arg(values[1], 0, 'f', 2)
                                .arg(values[2], 0, 'f', 2)
                                .toStdString();
            }
            EXPECT_TRUE(matched) << "maximum, minimum and average show \""
                                 << texts.join(QStringLiteral("\", \"")).toStdString() << "\"; expected one of"
                                 << expected;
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
