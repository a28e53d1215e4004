// The warning gears shared by the analysis result dock and the difference table's panel: the
// manager's five stored values (loading, pushing neighbours, roll-back at the bounds, refused
// and saturated values, the Fahrenheit reading) and the widget's bar, marks, fields and
// tooltips.
#include "app/ui/publicWidget/TempDiffWarnSettingWidget/tempdiffwarnsettingwidget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QImage>
#include <QSignalSpy>
#include <QTranslator>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace Tarvik;

// Temperatures are stored as hundredths. The outer entries are fixed ends, and the three between
// them are gears 0 to 2 at 20, 40 and 70 degrees; gear n is entry n + 1.
const QList<int> kDefaults = {0, 2000, 4000, 7000, INT_MAX};

// The two range tooltips in the widget's context (texts of the test's own over the program's English texts).
class GearTexts : public QTranslator
{
public:
    // The object installs itself and removes itself again, so the texts hold just for the scope in
    // which it lives.
    GearTexts() { QCoreApplication::installTranslator(this); }
    ~GearTexts() override { QCoreApplication::removeTranslator(this); }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // A null string means "no translation here", so Qt goes on to other translators or the
        // source text.
        if (QByteArray(context) != "TempDiffWarnSettingWidget")
            return QString();
        if (QByteArray(source) == "ArangeMsg")
            return QStringLiteral("from %1");
        if (QByteArray(source) == "InputRange%%NPDleOhplGiJyHVw")
            return QStringLiteral("from %1 to %2");
        return QString();
    }
};

// One action on a new manager, the stored values expected afterwards, and how many change signals
// it may send.
struct ManagerCase
{
    const char* name;
    std::function<void(GearManager&)> act;
    QList<int> values;
    int emitted;
};

// Loading needs exactly five finite entries, ignores the values given for the two ends, does not
// sort, and sends no signal. Setting one gear moves neighbours that are in the way and signals
// once. If the gear or a pushed neighbour reaches a bound, the whole change is undone without a
// signal.
TEST(GearManager, LoadsPushesAndRollsBackTheGears)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Pushing leaves 2 stored units between gears: gear 0 at 4500 moves gear 1 from 4000 to 4502,
    // while 7000 is far enough away to stay. Gear 1 at 2147483646 would push gear 2 past INT_MAX,
    // so nothing changes. The infinite last entry shows that even an ignored value must be finite.
    const std::vector<ManagerCase> cases = {
        {"four values", [](GearManager& m) { m.setValues({1, 5, 10, 20}); }, kDefaults, 0},
        {"six values", [](GearManager& m) { m.setValues({1, 5, 10, 20, 99, 100}); }, kDefaults, 0},
        {"five values", [](GearManager& m) { m.setValues({1, 5, 10, 20, 99}); }, {0, 500, 1000, 2000, INT_MAX}, 0},
        {"unordered", [](GearManager& m) { m.setValues({0, 50, 30, 70, 0}); }, {0, 5000, 3000, 7000, INT_MAX}, 0},
        {"a not-a-number entry", [](GearManager& m) { m.setValues({0, 5, nan, 20, 99}); }, kDefaults, 0},
        {"an infinite bound", [](GearManager& m) { m.setValues({0, 5, 10, 20, inf}); }, kDefaults, 0},
        {"huge values saturate", [](GearManager& m) { m.setValues({0, 3e7, -3e7, 1e300, 0}); },
         {0, INT_MAX, -INT_MAX, INT_MAX, INT_MAX}, 0},
        {"gear 0 pushes gear 1", [](GearManager& m) { m.setGearValue(0, 45); }, {0, 4500, 4502, 7000, INT_MAX}, 1},
        {"gear 2 down to the bound rolls back", [](GearManager& m) { m.setGearValue(2, 0.01); }, kDefaults, 0},
        {"gear 2 up pushes nothing", [](GearManager& m) { m.setGearValue(2, 80); }, {0, 2000, 4000, 8000, INT_MAX}, 1},
        {"gear 1 to 0", [](GearManager& m) { m.setGearValue(1, 0); }, kDefaults, 0},
        {"gear 3", [](GearManager& m) { m.setGearValue(3, 50); }, kDefaults, 0},
        {"gear -1", [](GearManager& m) { m.setGearValue(-1, 50); }, kDefaults, 0},
        {"unchanged", [](GearManager& m) { m.setGearValue(0, 20); }, kDefaults, 0},
        {"not a number", [](GearManager& m) { m.setGearValue(0, nan); }, kDefaults, 0},
        {"infinity", [](GearManager& m) { m.setGearValue(1, inf); }, kDefaults, 0},
        {"at the upper bound", [](GearManager& m) { m.setGearValue(2, 3e7); }, kDefaults, 0},
        {"pushed into the upper bound", [](GearManager& m) { m.setGearValue(1, 21474836.46); }, kDefaults, 0},
        {"down pushes both", [](GearManager& m) {
             // The gears start at 100, 200 and 300. Gear 2 goes to 10, which pushes gear 1 to 8
             // and that one pushes gear 0 to 6. The three moves count as one change.
             m.setValues({0, 1, 2, 3, 0});
             m.setGearValue(2, 0.1);
         }, {0, 6, 8, 10, INT_MAX}, 1},
    };
    for (const ManagerCase& c : cases) {
        SCOPED_TRACE(c.name);
        GearManager manager;
        QSignalSpy spy(&manager, &GearManager::signalGearTempChanged);
        c.act(manager);
        EXPECT_EQ(manager.values(), c.values);
        EXPECT_EQ(spy.count(), c.emitted);
    }
}

// Checks the conversion between degrees and stored hundredths, the ranges offered to the fields,
// and the reading in another unit, which leaves the stored values as they are.
TEST(GearManager, StoresRoundedValuesAndReadsTheUnit)
{
    GearManager manager;
    EXPECT_EQ(manager.gearTemperatures(), QList<double>({0, 20, 40, 70, 21474836.47}));
    EXPECT_EQ(manager.levelCount(), 4);
    EXPECT_EQ(manager.gearCount(), 3);
    EXPECT_DOUBLE_EQ(manager.upperBound(), 21474836.47);
    EXPECT_DOUBLE_EQ(manager.lowerBound(), 0);
    // Halves away from zero, both signs; saturation; refusals.
    EXPECT_EQ(manager.toStored(0.125), 13);
    EXPECT_EQ(manager.toStored(-0.125), -13);
    EXPECT_EQ(manager.toStored(0.124), 12);
    EXPECT_EQ(manager.toStored(3e7), INT_MAX);
    // Saturation is symmetric: the low end is -INT_MAX, not INT_MIN.
    EXPECT_EQ(manager.toStored(-3e7), -INT_MAX);
    // The flag starts as true, so the first refusal must really write it. It is false before the
    // last call, which shows that success writes it too.
    bool ok = true;
    manager.toStored(std::numeric_limits<double>::quiet_NaN(), &ok);
    EXPECT_FALSE(ok);
    manager.toStored(-std::numeric_limits<double>::infinity(), &ok);
    EXPECT_FALSE(ok);
    manager.toStored(1.5, &ok);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(manager.fromStored(4502), 45.02);

    // The gaps of the fields' ranges; the last gear's maximum is (2147483647 - 20) / 100.
    EXPECT_DOUBLE_EQ(manager.gearMinimum(0), 0.2);
    // With one decimal the fields keep 0.2 degrees from their neighbours: gear 0 may run from 0 +
    // 0.2 to 40 - 0.2. This is wider than the 0.02 that pushing leaves.
    EXPECT_DOUBLE_EQ(manager.gearMaximum(0), 39.8);
    EXPECT_DOUBLE_EQ(manager.gearMaximum(2), 21474836.27);
    // Zero decimals are refused and the old setting stays.
    manager.setDecimals(0);
    EXPECT_EQ(manager.decimals(), 1);
    manager.setDecimals(2);
    // The gap depends on the decimals. With two it is 2 degrees, so gear 1 starts at 20 + 2 = 22.
    EXPECT_DOUBLE_EQ(manager.gearMinimum(1), 22);

    // Fahrenheit differences read as Celsius, truncated to whole stored units; loading values
    // sets the unit back to Celsius.
    manager.setValues({0, 36, 37, 38, 0});
    manager.setTempUnit(2);
    const QList<double> read = manager.gearTemperatures();
    EXPECT_DOUBLE_EQ(read.at(1), 20);
    // 37 / 1.8 = 20.555..., cut to 20.55; rounding would give 20.56. The upper end is cut the same
    // way, from 11930464.705 to 11930464.70.
    EXPECT_DOUBLE_EQ(read.at(2), 20.55);
    EXPECT_DOUBLE_EQ(read.at(4), 11930464.70);
    manager.setValues({0, 36, 37, 38, 0});
    EXPECT_EQ(manager.tempUnit(), 0);
    EXPECT_DOUBLE_EQ(manager.gearTemperatures().at(1), 36);
}

// The colour among the four levels nearest to the pixel.
int levelAt(const QImage& image, int x, int y, const QList<QColor>& levels)
{
    const QColor c = image.pixelColor(x, y);
    // An empty list gives -1. Otherwise some level is returned however far off the colour is, so
    // unpainted black must be checked separately.
    int best = -1;
    int bestDistance = INT_MAX;
    for (int i = 0; i < levels.size(); ++i) {
        const int d = std::abs(c.red() - levels[i].red()) + std::abs(c.green() - levels[i].green()) +
                      std::abs(c.blue() - levels[i].blue());
        // The strict comparison keeps the lower level when two are equally near.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// At 300 pixels the three gears stand at x = 50, 150 and 250, evenly spaced whatever their
// temperatures. The outer levels get 50 pixels each and the inner ones 100.
TEST(TempDiffWarnSettingWidget, PaintsTheBarAndPlacesMarksAndFields)
{
    TempDiffWarnSettingWidget widget;
    EXPECT_EQ(widget.objectName(), QStringLiteral("TempDiffWarnSettingWidget"));
    widget.resize(300, 60);
    widget.show();
    // The black ground makes pixels the widget did not paint recognisable. The empty render flags
    // below leave out the child widgets, which would otherwise cover the bar.
    QImage bar(300, 60, QImage::Format_ARGB32);
    bar.fill(Qt::black);
    // The widget's own painting, without its marks and fields.
    widget.render(&bar, QPoint(), QRegion(), QWidget::RenderFlags());
    const QList<QColor> levels = widget.levelColors();
    ASSERT_EQ(levels.size(), 4);
    EXPECT_EQ(levels.at(0), QColor(0x02, 0xBF, 0x0F));
    EXPECT_EQ(levels.at(3), QColor(0xFA, 0x32, 0x39));
    const int firstX[4] = {0, 50, 150, 250};
    const int lastX[4] = {49, 149, 249, 299};
    for (int level = 0; level < 4; ++level) {
        // Each column is checked, so a boundary that is off by one pixel fails.
        for (int x = firstX[level]; x <= lastX[level]; ++x) {
            ASSERT_EQ(levelAt(bar, x, 11, levels), level) << "x " << x;
            ASSERT_EQ(levelAt(bar, x, 10, levels), level) << "x " << x;
        }
    }
    // Nothing of the bar above or below its 8 rows.
    EXPECT_EQ(bar.pixelColor(100, 5), QColor(Qt::black));
    EXPECT_EQ(bar.pixelColor(100, 16), QColor(Qt::black));

    // Both rows of positions centre on the boundaries: 42 + 16 / 2 = 50 for the mark and 26 + 48 /
    // 2 = 50 for the field.
    const int handleX[3] = {42, 142, 242};
    const int fieldX[3] = {26, 126, 226};
    for (int gear = 0; gear < 3; ++gear) {
        SCOPED_TRACE(gear);
        GearHandle* handle = widget.gearHandle(gear);
        QDoubleSpinBox* box = widget.gearSpinBox(gear);
        ASSERT_NE(handle, nullptr);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(handle->geometry(), QRect(handleX[gear], 4, 16, 16));
        EXPECT_EQ(box->geometry(), QRect(fieldX[gear], 24, 48, 20));
        EXPECT_EQ(handle->startColor(), levels.at(gear));
        EXPECT_EQ(handle->endColor(), levels.at(gear + 1));
        EXPECT_EQ(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
        EXPECT_EQ(box->decimals(), 1);
        // The mark: a white rim around the gradient from this level's colour to the next one.
        QImage mark(16, 16, QImage::Format_ARGB32);
        mark.fill(Qt::black);
        handle->render(&mark);
        // The two samples lie near opposite corners of the mark, one at each end of the gradient.
        EXPECT_EQ(levelAt(mark, 4, 4, levels), gear);
        EXPECT_EQ(levelAt(mark, 11, 11, levels), gear + 1);
        EXPECT_GT(mark.pixelColor(8, 1).lightness(), 150);
    }
}

// Follows a value from a field through the manager and back to all fields, and checks that the
// outward signal comes for a real change but not for loading, confirming, or changing decimals or
// unit.
TEST(TempDiffWarnSettingWidget, FieldsShowRangesAndReportOnlyChanges)
{
    // Installed before the widget is built, so its tooltips find these texts.
    GearTexts texts;
    TempDiffWarnSettingWidget widget;
    widget.resize(300, 60);
    widget.show();
    QSignalSpy spy(&widget, &TempDiffWarnSettingWidget::signalGearTempChanged);
    // Called directly to fill ranges and tooltips from the manager; the spy is already attached,
    // so the count of zero below covers this call too.
    widget.onGearTempChanged();
    EXPECT_EQ(widget.gearSpinBox(0)->toolTip(), QStringLiteral("from 0.2 to 39.8"));
    EXPECT_EQ(widget.gearSpinBox(1)->toolTip(), QStringLiteral("from 20.2 to 69.8"));
    // The last gear has no neighbour above, so its tooltip names just the lower end.
    EXPECT_EQ(widget.gearSpinBox(2)->toolTip(), QStringLiteral("from 40.2"));
    EXPECT_DOUBLE_EQ(widget.gearSpinBox(2)->minimum(), 40.2);

    // Unordered values: the first field's range ends before the second gear.
    widget.setValues({0, 50, 30, 70, 0});
    EXPECT_DOUBLE_EQ(widget.gearSpinBox(0)->minimum(), 0.2);
    // Gear 1 is at 30, so the range of gear 0 ends at 29.8, below its own value of 50. The spin
    // box has to clamp what it shows, and the manager must still hold 5000: the clamped number may
    // not be written back.
    EXPECT_DOUBLE_EQ(widget.gearSpinBox(0)->maximum(), 29.8);
    EXPECT_EQ(widget.manager()->values().at(1), 5000);
    EXPECT_EQ(spy.count(), 0);
    // Puts the default gears back, on which the following numbers rest.
    widget.setValues({0, 20, 40, 70, 0});

    // Confirming a field without a change reports nothing; a change is reported once, after
    // the fields took the new ranges.
    emit widget.gearSpinBox(1)->editingFinished();
    EXPECT_EQ(spy.count(), 0);
    // Read from inside the signal handler, the minimum shows the order of steps: 25 + 0.2 = 25.2
    // if the fields were updated first, the old 20.2 if the signal came too early.
    double secondMinimumSeen = 0;
    QObject::connect(&widget, &TempDiffWarnSettingWidget::signalGearTempChanged, &widget,
                     [&] { secondMinimumSeen = widget.gearSpinBox(1)->minimum(); });
    widget.gearSpinBox(0)->setValue(25);
    // setValue() does not emit editingFinished, so the test does. Both lines together must give
    // one report.
    emit widget.gearSpinBox(0)->editingFinished();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(secondMinimumSeen, 25.2);
    EXPECT_EQ(widget.gearTemperatures(), QList<double>({0, 25, 40, 70, 21474836.47}));

    // Zero decimals are ignored; two are taken by the fields.
    widget.setDecimals(0);
    EXPECT_EQ(widget.decimals(), 1);
    EXPECT_EQ(widget.gearSpinBox(0)->decimals(), 1);
    widget.setDecimals(2);
    EXPECT_EQ(widget.decimals(), 2);
    EXPECT_EQ(widget.gearSpinBox(2)->decimals(), 2);

    // A unit change converts nothing and is not a gear change.
    widget.setTempUnit(2);
    EXPECT_EQ(widget.manager()->values(), QList<int>({0, 2500, 4000, 7000, INT_MAX}));
    // The count is still the one from moving gear 0 to 25, so the changes of decimals did not
    // signal either.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(widget.levelCount(), 4);
}

} // namespace
