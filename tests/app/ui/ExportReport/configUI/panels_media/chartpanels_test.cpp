// The chart panels over chart cells on the harness page: the picture and rule selectors filled
// from the cell and the page, a picture choice linking the chart and choosing its rule, a rule
// choice redrawing the curve with that rule alone (its samples against the picture's own
// temperatures along the line), and the histogram's group count.
#include "tests/app/ui/ExportReport/configUI/panels_media/media_fixtures.h"

#include "app/ui/ExportReport/configUI/panels/chartconfigui.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/reportCell/chartcellsupport.h"
#include "app/ui/ExportReport/reportCell/curvechartitem.h"
#include "app/ui/ExportReport/reportCell/histogramchartitem.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace Tarvik;
using MediaPanelTest::addRuledPicture;
using MediaPanelTest::areaRule;
using MediaPanelTest::lineRule;
using MediaPanelTest::shown;
using PanelTest::PanelHarness;

RelatedPicSelectWidget* pictureSelector(const PanelHarness& harness)
{
    return shown<RelatedPicSelectWidget>(harness, "pRelatedPicSelectWidget");
}

RelatedTempRuleSelectWidget* ruleSelector(const PanelHarness& harness)
{
    return shown<RelatedTempRuleSelectWidget>(harness, "pRalatedRuleSelectWidget");
}

// The picture's temperatures along the rule in 1/8192 degree, as the curve stores them.
std::vector<int32_t> referenceSamples(RadiometricCellItem* picture, uint32_t rule)
{
    std::vector<double> values;
    picture->ruleTemperatures(rule, values);
    std::vector<int32_t> samples;
    for (double value : values)
        samples.push_back(int32_t(std::lround(value * 8192.0)));
    return samples;
}

// The share (per cent) of the samples in each of the equal groups between the lowest and the
// highest sample, the highest counted in the last group.
std::vector<double> referenceGroups(const std::vector<int32_t>& samples, int count)
{
    std::vector<double> groups(size_t(count), 0.0);
    if (samples.empty())
        return groups;
    const int32_t lowest = *std::min_element(samples.begin(), samples.end());
    const int32_t highest = *std::max_element(samples.begin(), samples.end());
    for (int32_t sample : samples) {
        const double position = double(sample - lowest) * count / double(highest - lowest);
        groups[size_t(std::min(count - 1, int(position)))] += 100.0 / double(samples.size());
    }
    return groups;
}

void expectSamplesNear(const std::vector<int32_t>& actual, const std::vector<int32_t>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    ASSERT_GE(actual.size(), 2u);
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 2) << i;
    // The fixture is not flat: the line crosses the gradient.
    EXPECT_NE(expected.front(), expected.back());
}

TEST(ChartPanels, WithoutLinkedPictureThePageIsListedNoneChosenAndTheRuleSelectorEmptyAndEnabled)
{
    PanelHarness harness(2);
    auto* curve = new CurveChartItem(20, 12);
    auto* histogram = new HistogramChartItem(20, 12);
    harness.place(curve, 1);
    harness.place(histogram, 1);
    for (ReportCellItem* chart : {static_cast<ReportCellItem*>(curve), static_cast<ReportCellItem*>(histogram)}) {
        harness.area()->setConfigUI(chart->configUI());
        ASSERT_TRUE(pictureSelector(harness));
        EXPECT_EQ(pictureSelector(harness)->comboBox()->count(), 2);
        EXPECT_EQ(pictureSelector(harness)->comboBox()->currentIndex(), -1);
        EXPECT_EQ(ruleSelector(harness)->comboBox()->count(), 0);
        EXPECT_TRUE(ruleSelector(harness)->isEnabled());
    }
}

TEST(ChartPanels, APictureWithoutLineRulesLeavesTheCurveRuleSelectorEmptyWithNoneCurrent)
{
    PanelHarness harness(0);
    RadiometricCellItem* boxes = addRuledPicture(harness, 0, QStringLiteral("/pictures/boxes.jpg"), {areaRule(3, 100)});
    auto* curve = new CurveChartItem(20, 12);
    harness.place(curve, 1);
    curve->setLinkedCell(boxes);
    harness.area()->setConfigUI(curve->configUI());
    EXPECT_EQ(pictureSelector(harness)->comboBox()->currentIndex(), 0);
    EXPECT_TRUE(ruleSelector(harness)->isEnabled());
    EXPECT_EQ(ruleSelector(harness)->comboBox()->count(), 0);
    EXPECT_EQ(ruleSelector(harness)->comboBox()->currentIndex(), -1);
}

TEST(ChartPanels, ACurvePictureChoiceDrawsTheFirstRuleAloneAndARuleChoiceReplacesIt)
{
    PanelHarness harness(0);
    addRuledPicture(harness, 0, QStringLiteral("/pictures/plain.jpg"), {areaRule(3, 100)});
    RadiometricCellItem* lines =
        addRuledPicture(harness, 0, QStringLiteral("/pictures/lines.jpg"), {lineRule(4, 300), lineRule(6, 800)});
    auto* curve = new CurveChartItem(20, 12);
    harness.place(curve, 1);
    harness.area()->setConfigUI(curve->configUI());

    auto* panel = dynamic_cast<CurveChartItemConfigUI*>(curve->configUI());
    ASSERT_TRUE(panel);
    panel->onRelatePicSelected(pictureSelector(harness)->findData(QVariant::fromValue(lines)));
    EXPECT_EQ(curve->linkedCell(), lines);
    EXPECT_EQ(harness.page()->mainPictureCell(), lines);
    ASSERT_EQ(ruleSelector(harness)->comboBox()->count(), 2);
    EXPECT_EQ(ruleSelector(harness)->comboBox()->currentIndex(), 0);
    ASSERT_EQ(curve->series().size(), 1u);
    EXPECT_EQ(curve->series().begin()->first, 4u);
    expectSamplesNear(curve->series().at(4).samples, referenceSamples(lines, 4));

    // The user picks the second line: the first curve goes before the new one is drawn.
    ruleSelector(harness)->comboBox()->setCurrentIndex(1);
    ASSERT_EQ(curve->series().size(), 1u);
    EXPECT_EQ(curve->series().begin()->first, 6u);
    expectSamplesNear(curve->series().at(6).samples, referenceSamples(lines, 6));
}

TEST(ChartPanels, AHistogramPictureChoiceLeavesTheSelectorOnTheRuleTheHistogramShows)
{
    PanelHarness harness(0);
    RadiometricCellItem* ruled = addRuledPicture(harness, 0, QStringLiteral("/pictures/ruled.jpg"),
                                                 {areaRule(5, 100), lineRule(7, 500)});
    auto* histogram = new HistogramChartItem(20, 12);
    harness.place(histogram, 1);
    harness.area()->setConfigUI(histogram->configUI());
    auto* panel = dynamic_cast<HistogramChartConfigUI*>(histogram->configUI());
    ASSERT_TRUE(panel);
    panel->onRelatePicSelected(pictureSelector(harness)->findData(QVariant::fromValue(ruled)));
    EXPECT_EQ(histogram->linkedCell(), ruled);
    std::map<uint32_t, Rule*> rules;
    ASSERT_TRUE(ruled->collectRuleResults(rules));
    ASSERT_EQ(ruleSelector(harness)->comboBox()->count(), int(rules.size()));
    const int current = ruleSelector(harness)->comboBox()->currentIndex();
    ASSERT_GE(current, 0);
    EXPECT_EQ(ruleSelector(harness)->itemData(current).toUInt(), histogram->linkedRule());
}

TEST(ChartPanels, TheGroupCountIsAppliedOnlyWhenNewAndWithinTwoToSixtyFour)
{
    PanelHarness harness(0);
    RadiometricCellItem* ruled = addRuledPicture(harness, 0, QStringLiteral("/pictures/groups.jpg"), {areaRule(5, 100)});
    auto* histogram = new HistogramChartItem(20, 12);
    harness.place(histogram, 1);
    histogram->setLinkedCell(ruled);
    histogram->setGroupCount(10);
    harness.area()->setConfigUI(histogram->configUI());
    auto* box = shown<BrixControl::CDoubleSpinBox>(harness, "pGroupNumEidt");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->value(), 10.0);

    int drawn = 0;
    setChartInspector([&drawn](XYChart*) { ++drawn; });
    auto* panel = dynamic_cast<HistogramChartConfigUI*>(histogram->configUI());
    // The form's box holds whole numbers; one decimal lets the test reach the handler's rounding.
    box->setDecimals(1);
    // The count the histogram has: nothing to apply, nothing drawn.
    box->setValue(10.4);
    EXPECT_EQ(histogram->groupCount(), 10);
    EXPECT_EQ(drawn, 0);
    // A half is raised; the histogram is drawn again with the samples in 13 groups.
    box->setValue(12.5);
    EXPECT_EQ(histogram->groupCount(), 13);
    EXPECT_EQ(drawn, 1);
    const std::vector<double> groups = histogram->groups();
    const std::vector<double> expected = referenceGroups(histogram->samples(), 13);
    ASSERT_EQ(groups.size(), expected.size());
    for (size_t i = 0; i < groups.size(); ++i)
        EXPECT_NEAR(groups[i], expected[i], 1e-9) << i;
    EXPECT_NE(*std::min_element(expected.begin(), expected.end()), *std::max_element(expected.begin(), expected.end()));
    setChartInspector({});
    // Values outside 2..64 (the box clamps its own input; a wider box shows the handler's rule).
    box->setRange(0.0, 100.0);
    box->setValue(1.0);
    EXPECT_EQ(histogram->groupCount(), 13);
    box->setValue(65.0);
    EXPECT_EQ(histogram->groupCount(), 13);
    box->setValue(64.0);
    EXPECT_EQ(histogram->groupCount(), 64);
    // Finishing the edit applies the same value again, without effect.
    panel->onGroupNumberChanged();
    EXPECT_EQ(histogram->groupCount(), 64);
}

TEST(ChartPanels, ShowingAgainShowsTheStoredPictureRuleAndCountWithoutRunningAHandler)
{
    PanelHarness harness(1);
    RadiometricCellItem* ruled = addRuledPicture(harness, 0, QStringLiteral("/pictures/again.jpg"),
                                                 {areaRule(5, 100), areaRule(8, 600), lineRule(9, 200)});
    auto* histogram = new HistogramChartItem(20, 12);
    auto* curve = new CurveChartItem(20, 12);
    harness.place(histogram, 1);
    harness.place(curve, 1);
    histogram->setLinkedCell(ruled);
    histogram->setLinkedRule(8);
    histogram->setGroupCount(17);
    curve->setLinkedCell(ruled);
    harness.page()->setMainPictureCell(harness.pictures().first());

    harness.area()->setConfigUI(histogram->configUI());
    harness.area()->setConfigUI(curve->configUI());
    EXPECT_EQ(pictureSelector(harness)->currentData().value<RadiometricCellItem*>(), ruled);
    EXPECT_EQ(ruleSelector(harness)->itemData(ruleSelector(harness)->comboBox()->currentIndex()).toUInt(), 9u);
    harness.area()->setConfigUI(histogram->configUI());
    EXPECT_EQ(pictureSelector(harness)->currentData().value<RadiometricCellItem*>(), ruled);
    EXPECT_EQ(ruleSelector(harness)->itemData(ruleSelector(harness)->comboBox()->currentIndex()).toUInt(), 8u);
    EXPECT_EQ(shown<BrixControl::CDoubleSpinBox>(harness, "pGroupNumEidt")->value(), 17.0);
    // No handler ran: the page's current picture and the cells are as they were.
    EXPECT_EQ(harness.page()->mainPictureCell(), harness.pictures().first());
    EXPECT_EQ(histogram->linkedRule(), 8u);
    EXPECT_EQ(histogram->groupCount(), 17);
    EXPECT_EQ(curve->series().begin()->first, 9u);
}

} // namespace
