// The temperature-over-time panel: chart types, the close button, the first curve shown, the
// six-entry legend, export hand-off, unit texts, the curve dialog and clearing.
#include "timechart_fixture.h"

#include "app/ui/PublicChart/View/advancedsequencechart.h"
#include "app/ui/PublicChart/View/brokenlinechart.h"
#include "app/ui/PublicChart/View/realtimechart.h"
#include "app/ui/PublicChart/View/rulertempcurvecfgdlg.h"
#include "app/ui/PublicChart/View/rulertempcurveinfdlg.h"
#include "app/ui/PublicChart/View/sequencechartm.h"
#include "app/ui/PublicChart/View/videoplaychart.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>

using namespace publicchartwork;
namespace T = BrixControl::Testing;
using AdvancedSequenceChartTest = TimeChartTest;

namespace {

const int64_t kStartMs = 1000000;

// The type picks the chart; the other values are fixed, and the chart type test reads the run
// state 1 and the interval 300 back from the live chart.
SequenceChartConfig config(int type)
{
    SequenceChartConfig c;
    c.type = type;
    c.unitText = "°C";
    c.runState = 1;
    c.updateInterval = 300;
    return c;
}

// Registers the rules with their identifiers as orders.
void addRules(AdvancedSequenceChart& panel, const std::vector<std::pair<std::string, unsigned>>& rules)
{
    std::vector<RuleChange> changes;
    std::map<std::string, CurveIdentity> identities;
    for (const auto& rule : rules) {
        changes.push_back({0, rule.first, 1});
        // A rule has three curves, 0 high, 1 low and 2 average, and all three carry the rule's
        // order. Rule "A" with order 7 gives "A+0", "A+1" and "A+2", each with 7.
        for (int n = 0; n < 3; ++n)
            identities[makeSeriesKey(rule.first, n)] = {3, rule.second};
    }
    // Call setChartType on the panel first, since it has no model before that. A later call adds
    // to the rules already there: the legend slot test adds R3 this way and still finds R1 and R2.
    panel.setRuleList(changes);
    panel.model()->mergeSeriesMap(identities);
}

TEST_F(AdvancedSequenceChartTest, ChartTypeChoosesChartCapacityAndObserver)
{
    AdvancedSequenceChart panel;
    EXPECT_FALSE(panel.ui.zoomOutBurtton->isEnabled());
    EXPECT_TRUE(panel.ui.m_pHScrollBar->isHidden());
    // Type 0 comes last although it expects the same as type 5, so that the step back from an
    // attached chart to an unattached one is covered too.
    const struct {
        int type;
        const char* className;
        int capacity;
        bool attached;
    } cases[] = {{5, "publicchartwork::SequenceChartM", 20000, false},
                 {1, "publicchartwork::RealTimeChart", 216000, true},
                 {2, "publicchartwork::VideoPlayChart", 20000, true},
                 {0, "publicchartwork::SequenceChartM", 20000, false}};
    // One panel goes through all the types, so each switch has to undo the one before. If the live
    // chart stayed registered, the model would have two observers at type 2 and one at type 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        panel.setChartType(config(c.type));
        ASSERT_NE(panel.chart(), nullptr);
        // The meta object's class name includes the namespace, hence the qualified strings in the
        // table.
        EXPECT_STREQ(panel.chart()->metaObject()->className(), c.className);
        EXPECT_EQ(panel.model()->capacity(), c.capacity);
        EXPECT_EQ(panel.model()->observers().size(), c.attached ? 1u : 0u);
        if (c.type == 1) {
            auto* chart = static_cast<RealTimeChart*>(panel.chart());
            EXPECT_EQ(chart->scrollBar(), panel.ui.m_pHScrollBar);
            EXPECT_EQ(chart->parentWidget(), panel.ui.m_chartWidget);
            EXPECT_EQ(chart->runState(), 1);
            EXPECT_EQ(chart->updateTimer()->interval(), 300);
            EXPECT_TRUE(qobject_cast<QVBoxLayout*>(panel.ui.m_chartWidget->layout()));
        } else if (c.type == 2) {
            // A widget holds one layout at a time, so the vertical layout of the live chart must
            // be gone before the horizontal one can be installed.
            EXPECT_TRUE(qobject_cast<QHBoxLayout*>(panel.ui.m_chartWidget->layout()));
            EXPECT_TRUE(panel.ui.m_pHScrollBar->isHidden());
            EXPECT_EQ(static_cast<VideoPlayChart*>(panel.chart())->lineWidth(), 2);
        } else {
            EXPECT_EQ(panel.chart()->parent(), nullptr);
        }
    }
}

TEST_F(AdvancedSequenceChartTest, CloseButtonOnlySignalsHideCurve)
{
    AdvancedSequenceChart panel;
    panel.setChartType(config(1));
    QSignalSpy hide(&panel, &AdvancedSequenceChart::signalHideCurve);
    QSignalSpy exported(&panel, &AdvancedSequenceChart::signalExportTempCurve);
    QSignalSpy jump(&panel, &AdvancedSequenceChart::signalJumpToFrame);
    panel.ui.m_closeButton->click();
    EXPECT_EQ(hide.count(), 1);
    EXPECT_EQ(exported.count(), 0);
    EXPECT_EQ(jump.count(), 0);
    // The button leaves chart and area as they are; hiding the panel is up to whoever receives the
    // signal.
    EXPECT_NE(panel.chart(), nullptr);
    EXPECT_FALSE(panel.ui.m_chartWidget->isHidden());
}

TEST_F(AdvancedSequenceChartTest, FirstSampleOfARunShowsTheHighCurveOfRuleZero)
{
    AdvancedSequenceChart panel;
    panel.setChartType(config(1));
    // The rule with order 0 is deliberately not the first in the list, so its place cannot be
    // mistaken for its order.
    addRules(panel, {{"A", 7}, {"B", 0}});
    panel.appendData(kStartMs, {{"A+0", 30.0}, {"B+0", 31.0}});
    ASSERT_EQ(panel.rows().size(), 2u);
    // B without colour, then a new run from index 0.
    panel.model()->setSeriesColour("B+0", 0);
    panel.model()->setSeriesShown("B+0", false);
    // With the count back at 0 the next sample counts as the first of a run, although its time is
    // a second later than the previous one. That makes the panel give B its colour and show it
    // again.
    panel.model()->setSampleCount(0);
    panel.appendData(kStartMs + 1000, {{"A+0", 30.0}, {"B+0", 31.0}});
    EXPECT_EQ(panel.model()->seriesColours().at("B+0"), 0x26BDEB);
    EXPECT_EQ(panel.model()->seriesShown().at("B+0"), 1);
    // The row is searched by name, so the test does not depend on the order in which the panel
    // keeps its rows.
    const auto row = std::find_if(panel.rows().begin(), panel.rows().end(),
                                  [](const RulerRowData& r) { return r.name == QLatin1String("B"); });
    ASSERT_NE(row, panel.rows().end());
    EXPECT_TRUE(row->highShown);
    EXPECT_EQ(row->order, 0u);
}

TEST_F(AdvancedSequenceChartTest, LegendShowsTheFirstSixShownCurvesSortedByOrderAndKey)
{
    AdvancedSequenceChart panel;
    panel.setChartType(config(1));
    addRules(panel, {{"R1", 5}, {"R2", 2}, {"R3", 9}});
    // All nine curves get a value, 30 for high, 31 for low and 32 for average, so what is missing
    // from the legend is missing because of the flags or the limit, not for lack of data.
    SampleRecord sample;
    for (const char* rule : {"R1", "R2", "R3"})
        for (int n = 0; n < 3; ++n)
            sample[makeSeriesKey(rule, n)] = 30.0 + n;
    panel.appendData(kStartMs, sample);
    // Seven shown curves: R1 all, R2 all, R3 high.
    const int colours[] = {0x26BDEB, 0x4D69F4, 0xA6006F, 0xFC2626, 0xFF802B, 0xFFC933, 0x123456};
    const char* keys[] = {"R1+0", "R1+1", "R1+2", "R2+0", "R2+1", "R2+2", "R3+0"};
    for (int k = 0; k < 7; ++k) {
        panel.model()->setSeriesColour(keys[k], colours[k]);
        panel.model()->setSeriesShown(keys[k], true);
    }
    // The loop above changed the model directly, so the panel's slot is run by hand to rebuild the
    // legend. The direct connection makes it finish before the next line reads the entries.
    QMetaObject::invokeMethod(&panel, "onCurveChanged", Qt::DirectConnection);
    const auto& legend = panel.legendEntries();
    ASSERT_EQ(legend.size(), 6u);
    // refreshLegend order: R1 high, low, average, R2 high, low, average (R3 is the seventh);
    // shown sorted by order (R2 = 2 before R1 = 5), then key.
    const char* expected[] = {"R2+0", "R2+1", "R2+2", "R1+0", "R1+1", "R1+2"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(legend[static_cast<size_t>(i)].key, QLatin1String(expected[i])) << i;
    EXPECT_FALSE(panel.legendSlots()[5].text->isHidden());
    EXPECT_TRUE(panel.legendSlots()[0].text->text().startsWith(QLatin1String("R2 ")));
    // The chart's value panel keeps six as well (it ignores a seventh).
    EXPECT_EQ(static_cast<RealTimeChart*>(panel.chart())->panel()->entries().size(), 6u);
}

TEST_F(AdvancedSequenceChartTest, ExportHandsOverTheShownCurvesPerRuleOrder)
{
    AdvancedSequenceChart panel;
    panel.setChartType(config(1));
    addRules(panel, {{"A", 3}, {"B", 5}});
    panel.appendData(kStartMs, {{"A+0", 30.0}, {"A+1", 29.0}, {"A+2", 29.5}, {"B+0", 31.0}});
    // A+0 is already shown, because the first sample turns on a rule's high curve by itself. A+2
    // is added by hand, A+1 has data but stays off, and B+0 is switched off. Flag and colour are
    // set together, with 0 for no colour.
    panel.model()->setSeriesShown("A+2", true);
    panel.model()->setSeriesColour("A+2", 0xA6006F);
    panel.model()->setSeriesShown("B+0", false);
    panel.model()->setSeriesColour("B+0", 0);
    QMetaObject::invokeMethod(&panel, "onCurveChanged", Qt::DirectConnection);
    QSignalSpy exported(&panel, &AdvancedSequenceChart::signalExportTempCurve);
    panel.ui.exportCurveButton->click();
    ASSERT_EQ(exported.count(), 1);
    const auto map = exported.at(0).at(0).value<SelectedCurveMap>();
    // A's order 3 maps to its curves 0 and 2. B has no shown curve and is left out altogether
    // instead of appearing with an empty list.
    EXPECT_EQ(map, (SelectedCurveMap{{3u, {0u, 2u}}}));
    EXPECT_EQ(panel.shownRuleOrders(), (std::vector<muint32>{3u}));
}

TEST_F(AdvancedSequenceChartTest, UnitTextChoosesTheModelUnit)
{
    AdvancedSequenceChart panel;
    panel.setTempUnitText(temperatureUnitSymbol(1)); // no model yet: nothing
    panel.setChartType(config(1));
    // The model numbers its units differently from the symbol function: symbol 1 becomes unit 2
    // and symbol 2 becomes unit 1. An unknown text gives unit 0, yet the chart still displays that
    // text as it was passed.
    const struct {
        QString text;
        int unit;
    } cases[] = {{temperatureUnitSymbol(1), 2}, {temperatureUnitSymbol(2), 1}, {QStringLiteral("°X"), 0}};
    for (const auto& c : cases) {
        panel.setTempUnitText(c.text);
        EXPECT_EQ(panel.model()->unit(), c.unit) << c.text.toStdString();
        EXPECT_EQ(static_cast<RealTimeChart*>(panel.chart())->valueUnit(), c.text);
    }
}

TEST_F(AdvancedSequenceChartTest, CurveDialogTakesOnlyChangedColours)
{
    struct Case
    {
        const char* name;
        // Runs while the dialog is open, plays the user's clicks and returns the result the dialog
        // closes with.
        std::function<int(RulerTempCurveCfgDlg*)> answer;
        bool changed;
    };
    const Case cases[] = {
        {"accepted unchanged", [](RulerTempCurveCfgDlg*) { return int(QDialog::Accepted); }, false},
        {"high colour changed",
         [](RulerTempCurveCfgDlg* dialog) {
             // A's high box off and on again while its low box holds the freed colour: the
             // high curve comes back in the next free one.
             dialog->checkBoxAt(0, CurveHigh)->setChecked(false);
             // Before this, the high curves of A and B hold the two lowest pool colours, 0x26BDEB
             // and 0x4D69F4. The low box takes the one A's high curve has just freed, so ticking
             // high again gets the third, 0xA6006F.
             dialog->checkBoxAt(0, CurveLow)->setChecked(true);
             dialog->checkBoxAt(0, CurveHigh)->setChecked(true);
             // Unticking low restores the original set of shown curves, which leaves the colour of
             // A+0 as the one difference.
             dialog->checkBoxAt(0, CurveLow)->setChecked(false);
             return int(QDialog::Accepted);
         },
         true},
        {"rejected",
         [](RulerTempCurveCfgDlg* dialog) {
             // This untick changes the dialog's own rows, and after a rejection none of it may
             // reach the model.
             dialog->checkBoxAt(0, CurveHigh)->setChecked(false);
             return int(QDialog::Rejected);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is static and outlives each panel, so it is reset to let every case start
        // from the same state.
        SourceDataModel::setStampCounter(0);
        AdvancedSequenceChart panel;
        panel.setChartType(config(1));
        addRules(panel, {{"A", 1}, {"B", 2}});
        panel.appendData(kStartMs, {{"A+0", 30.0}, {"A+1", 29.0}, {"B+0", 31.0}});
        // Plain auto makes copies here; a reference could follow the model's later changes and the
        // comparisons would then prove nothing.
        const auto coloursBefore = panel.model()->seriesColours();
        const auto shownBefore = panel.model()->seriesShown();
        // The answerer has to be in place before the slot runs, because the slot opens a modal
        // dialog that nobody else would close.
        T::ScopedModalAnswerer answerer([&c](QDialog* dialog, const T::ModalCall&) {
            return c.answer(qobject_cast<RulerTempCurveCfgDlg*>(dialog));
        });
        QMetaObject::invokeMethod(&panel, "onTempSelectBtnClicked", Qt::DirectConnection);
        if (!c.changed) {
            EXPECT_EQ(panel.model()->seriesColours(), coloursBefore);
            EXPECT_EQ(panel.model()->seriesShown(), shownBefore);
            continue;
        }
        auto expectedColours = coloursBefore;
        expectedColours["A+0"] = 0xA6006F;
        EXPECT_EQ(panel.model()->seriesColours(), expectedColours);
        EXPECT_EQ(panel.model()->seriesShown(), shownBefore);
    }
}

// Counts what happens to the legend's slots: hidden or shown, and a new style sheet.
class SlotChanges : public QObject
{
public:
    explicit SlotChanges(const AdvancedSequenceChart& panel)
    {
        for (const auto& slot : panel.legendSlots()) {
            slot.swatch->installEventFilter(this);
            slot.text->installEventFilter(this);
        }
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The ToParent events are sent for an explicit hide or show even while the parent is not
        // on screen. The panel is not shown in these tests, so plain Show and Hide events would
        // not arrive.
        if (event->type() == QEvent::HideToParent || event->type() == QEvent::ShowToParent)
            ++visibility;
        else if (event->type() == QEvent::StyleChange)
            ++styles;
        // False passes the event on, so the labels behave as they would without the counter.
        return false;
    }
    int visibility = 0;
    int styles = 0;
};

TEST_F(AdvancedSequenceChartTest, LegendSlotsChangeOnlyWhereTheLegendDoes)
{
    AdvancedSequenceChart panel;
    panel.setChartType(config(1));
    addRules(panel, {{"R1", 5}, {"R2", 2}});
    SampleRecord sample{{"R1+0", 30.0}, {"R2+0", 31.0}};
    panel.appendData(kStartMs, sample);
    ASSERT_EQ(panel.legendEntries().size(), 2u);
    // Created after the first sample, so filling the first two slots is not counted.
    SlotChanges changes(panel);
    // Refreshes that leave the legend as it is: no slot is hidden, shown or restyled.
    QMetaObject::invokeMethod(&panel, "onCurveChanged", Qt::DirectConnection);
    panel.appendData(kStartMs + 1000, sample);
    EXPECT_EQ(changes.visibility, 0);
    EXPECT_EQ(changes.styles, 0);
    // A third rule's curve starts and sorts first (order 1): the two shown slots take other
    // entries, and only the third slot's swatch and text appear.
    addRules(panel, {{"R3", 1}});
    sample["R3+0"] = 32.0;
    panel.appendData(kStartMs + 2000, sample);
    ASSERT_EQ(panel.legendEntries().size(), 3u);
    // Two events, one for the swatch and one for the text of the third slot. Hiding all slots and
    // showing them again on a refresh would give a higher count.
    EXPECT_EQ(changes.visibility, 2);
    EXPECT_TRUE(panel.legendSlots()[0].text->text().startsWith(QLatin1String("R3 ")));
    EXPECT_TRUE(panel.legendSlots()[2].text->text().startsWith(QLatin1String("R1 ")));
    EXPECT_FALSE(panel.legendSlots()[2].swatch->isHidden());
    EXPECT_TRUE(panel.legendSlots()[3].swatch->isHidden());
}

TEST_F(AdvancedSequenceChartTest, ClearingTheLiveChartKeepsTheModelAndReloadHidesTheArea)
{
    AdvancedSequenceChart panel;
    panel.setChartType(config(1));
    addRules(panel, {{"A", 1}});
    panel.appendData(kStartMs, {{"A+0", 30.0}});
    // The QPointer shows that the chart object is really destroyed, not merely dropped from the
    // panel.
    QPointer<AbstractChart> chart = panel.chart();
    SourceDataModel* model = panel.model();
    panel.clearData();
    EXPECT_TRUE(chart.isNull());
    EXPECT_EQ(panel.chart(), nullptr);
    EXPECT_EQ(panel.model(), model);
    // The chart is gone, so the model must have let go of it; a leftover observer would be called
    // after its destruction at the next sample.
    EXPECT_TRUE(model->observers().empty());
    // The kept model tells nobody when it shows a curve by itself again.
    addRules(panel, {{"N", 4}});
    panel.appendData(kStartMs + 1000, {{"N+0", 30.0}});
    EXPECT_EQ(model->seriesShown().at("N+0"), 1);

    panel.setChartType(config(2));
    // The time base sets the capacity to its own length, three here, in place of the 20000 that
    // type 2 starts with.
    panel.setTimeBase({1000.0, 2000.0, 3000.0});
    EXPECT_EQ(panel.model()->capacity(), 3);
    panel.reloadData();
    EXPECT_TRUE(panel.ui.m_chartWidget->isHidden());
    // Choosing the type again brings back the area that reloadData hid, even though the type is
    // the same as before.
    panel.setChartType(config(2));
    EXPECT_FALSE(panel.ui.m_chartWidget->isHidden());
}

} // namespace
