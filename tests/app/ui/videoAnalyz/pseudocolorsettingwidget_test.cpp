// The palette choice: entries, which threshold fields each mode shows, what is announced in
// degrees Celsius, the limits per unit and the stored thresholds across unit changes.
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxView.h"
#include "app/ui/videoAnalyz/pseudocolorsettingwidget.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QFrame>
#include <QLocale>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Tarvik;

namespace {

// Picks palettes by their id, edits the threshold fields and reads back what the widget shows and
// what it announces. Fields hold values in the display unit, announcements are in Celsius, and
// thresholds are kept while other modes are chosen. The unit is a setting outside the widget, so a
// test changes the setting first and then tells the widget the old and the new unit. The widget is
// built before SetUp runs; the reset in TearDown therefore decides the unit in force while the
// next test's widget is built.
class PaletteWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override { setUnit(InternationalSetting::Celsius); }
    void TearDown() override { setUnit(InternationalSetting::Celsius); }
    static void setUnit(InternationalSetting::TempUnitEnum unit) { InternationalSetting().setTempUnit(unit); }

    void choose(int mode) { m_widget.comboBoxView()->setCurrentData(m_widget.comboBoxView()->indexOfData(mode)); }
    PseudoColorSetting last(const QSignalSpy& spy) const { return spy.last().at(0).value<PseudoColorSetting>(); }
    // setValue() does not emit editingFinished, which otherwise comes from Enter or the loss of
    // focus, so it is emitted by hand.
    void edit(QDoubleSpinBox* field, double value)
    {
        field->setValue(value);
        emit field->editingFinished();
    }

    PseudoColorSettingWidget m_widget;
};

} // namespace

TEST_F(PaletteWidgetTest, EntriesAndFieldsPerMode)
{
    ComboBoxView* list = m_widget.comboBoxView();
    ASSERT_EQ(list->itemCount(), 23);
    const QList<int> modes{36, 37, 38, 33, 32, 34, 35, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < modes.size(); ++i)
        EXPECT_EQ(list->itemData(i).toInt(), modes[i]) << i;
    EXPECT_TRUE(m_widget.minTempEdit()->isHidden());
    EXPECT_TRUE(m_widget.maxTempEdit()->isHidden());

    QSignalSpy spy(&m_widget, &PseudoColorSettingWidget::signalPseudoColorChanged);
    struct Case { int mode; bool low; bool high; bool dash; };
    // Modes 32 and 37 use only the low field, 33 and 36 only the high one. The dash stands between
    // the fields and shows only when both do.
    const Case cases[] = {{0, false, false, false}, {32, true, false, false}, {37, true, false, false},
                          {33, false, true, false}, {36, false, true, false}, {34, true, true, true},
                          {38, true, true, true},   {35, true, true, true},   {12, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        choose(c.mode);
        EXPECT_EQ(!m_widget.minTempEdit()->isHidden(), c.low);
        EXPECT_EQ(!m_widget.maxTempEdit()->isHidden(), c.high);
        EXPECT_EQ(!m_widget.dash()->isHidden(), c.dash);
        ASSERT_FALSE(spy.isEmpty());
        // The spy is never emptied, but neighbouring cases differ in mode, so an old announcement
        // cannot pass for a new one.
        EXPECT_EQ(last(spy).paletteId, c.mode);
    }
    // The low highlight shows the stored low threshold and a high field of 0.
    choose(32);
    edit(m_widget.minTempEdit(), 12.5);
    choose(0);
    choose(32);
    EXPECT_DOUBLE_EQ(m_widget.minTempEdit()->value(), 12.5);
    EXPECT_DOUBLE_EQ(m_widget.maxTempEdit()->value(), 0.0);

    // Interval: a low above the high raises the high.
    choose(34);
    // The 30 is only placed in the field, not confirmed. Confirming the low 50 then has to lift it
    // and announce 50 for both levels.
    m_widget.maxTempEdit()->setValue(30);
    edit(m_widget.minTempEdit(), 50);
    EXPECT_DOUBLE_EQ(m_widget.maxTempEdit()->value(), 50.0);
    EXPECT_EQ(last(spy).paletteId, 34);
    EXPECT_FLOAT_EQ(last(spy).level1, 50.0f);
    EXPECT_FLOAT_EQ(last(spy).level2, 50.0f);
}

TEST_F(PaletteWidgetTest, UnitsAndLimits)
{
    QSignalSpy spy(&m_widget, &PseudoColorSettingWidget::signalPseudoColorChanged);
    VideoTakedMaterialModel model;
    choose(33);
    edit(m_widget.maxTempEdit(), 100); // stored in Celsius
    setUnit(InternationalSetting::Fahrenheit);
    m_widget.updateTempUnit(0, 2, &model);
    EXPECT_TRUE(m_widget.maxTempEdit()->suffix().endsWith(temperatureUnitSymbol(2)));
    // A field value in Fahrenheit is announced in Celsius.
    choose(36);
    edit(m_widget.maxTempEdit(), 212);
    // The single threshold of mode 36 travels in level1 although the high field shows it. The
    // conversion uses a factor slightly below 1.8, so 180 / 1.79993 gives 100.0041; an exact 100
    // would miss the tolerance.
    EXPECT_NEAR(last(spy).level1, 100.0041, 1e-3);
    // A material's threshold shows in the display unit.
    m_widget.setTempSpan(33, 0, 100);
    EXPECT_EQ(m_widget.maxTempEdit()->text(), QStringLiteral("212.0") + m_widget.maxTempEdit()->suffix());
    // Kelvin limits and the range tip.
    const auto kelvin = PseudoColorSettingWidget::limits(1);
    EXPECT_DOUBLE_EQ(kelvin.first, 0.14990234375);
    EXPECT_DOUBLE_EQ(kelvin.second, 50273.1484375);
    const auto fahrenheit = PseudoColorSettingWidget::limits(2);
    EXPECT_DOUBLE_EQ(fahrenheit.first, -459.3800048828125);
    EXPECT_DOUBLE_EQ(fahrenheit.second, 90028.3359375);
    setUnit(InternationalSetting::Kelvin);
    m_widget.updateTempUnit(2, 1, &model);
    // The tip shows the limits with one decimal, so 0.1499 reads 0.1, in the number format of the
    // default locale.
    EXPECT_EQ(m_widget.minTempEdit()->toolTip(),
              PseudoColorSettingWidget::tr("TheInputRangeIs") + QStringLiteral(": ") + QLocale().toString(0.1, 'f', 1) +
                  QLatin1Char('~') + QLocale().toString(50273.1, 'f', 1));
    // The thresholds of the other modes followed both unit changes.
    choose(33);
    // The 100 degrees entered at the start went through Fahrenheit to Kelvin. The tolerance is
    // just over one step of a field with one decimal.
    EXPECT_NEAR(m_widget.maxTempEdit()->value(), 373.15, 0.11);
}

TEST_F(PaletteWidgetTest, FieldsShowTheirWidestValuesWithTheUnit)
{
    m_widget.setStyleSheet(BrixControl::libraryStyleSheet());
    m_widget.show();
    // Mode 34 shows both fields, so both get a width from the layout.
    choose(34);
    VideoTakedMaterialModel model;
    int previous = 0;
    for (int unit : {0, 1, 2}) {
        SCOPED_TRACE(unit);
        setUnit(InternationalSetting::TempUnitEnum(unit));
        // The first round goes from Celsius to Celsius and must leave the fields usable too.
        m_widget.updateTempUnit(previous, unit, &model);
        previous = unit;
        const auto [low, high] = PseudoColorSettingWidget::limits(unit);
        for (QDoubleSpinBox* field : {m_widget.minTempEdit(), m_widget.maxTempEdit()}) {
            for (double value : {low, high}) {
                field->setValue(value);
                const QString text = field->text();
                // The inner line edit is measured because the spin box's own width also includes
                // its frame and buttons.
                auto* edit = field->findChild<QLineEdit*>();
                ASSERT_NE(edit, nullptr);
                // Laid out once the posted layout requests have run.
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return edit->width() >= field->fontMetrics().horizontalAdvance(text); }, 2000))
                    << text.toStdString() << ": " << edit->width() << " pixels wide";
            }
        }
    }
}
