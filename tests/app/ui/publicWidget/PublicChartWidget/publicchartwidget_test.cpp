// The chart panel of the analysis windows over measured generated pictures: the selector
// for plain pictures and each rule kind, which model follows the shown page, the hover and
// close signals, coalesced redraws per panel and a panel without models.
#include "app/model/chartModel/tempcurvemodel.h"
#include "app/model/chartModel/temphistogrammodel.h"
#include "app/ui/publicWidget/PublicChartWidget/curvewidget.h"
#include "app/ui/publicWidget/PublicChartWidget/freqhistogramwidget.h"
#include "app/ui/publicWidget/PublicChartWidget/publicchartwidget.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/chartkit/chartkit.h"
#include "tests/app/model/chartModel/chartmodel_fixture.h"
#include "tests/app/model/chartModel/drainposts.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <functional>

using namespace Tarvik;
using namespace chartfixture;

namespace {

// One analysis window: its material model, both chart models and the panel, as the window
// managers wire them.
struct Window
{
    // Members are destroyed in reverse order, so the panel goes first, while the models it was
    // given pointers to are still alive. Keep it declared last.
    MainTakedMaterialModel materialModel;
    TempCurveModel curve;
    TempHistogramModel histogram;
    PublicChartWidget panel;

    // A null material leaves the wiring complete but sets no picture. The models are connected
    // before the picture is handed over, so whatever the material model signals on that call can
    // already reach the chart models and the panel.
    explicit Window(std::unique_ptr<HotPicTakedMaterial> material = measuredPicture())
    {
        // Each Window gives its panel this same object name, so nothing that has to tell two
        // panels apart can rest on the name alone. PanelsOfTwoWindowsDoNotDropEachOther depends on
        // that.
        panel.setObjectName(QStringLiteral("publicChartWidget"));
        curve.setSourceModel(&materialModel);
        histogram.setSourceModel(&materialModel);
        panel.setMaterialModel(&materialModel);
        panel.setTempHistogramModel(&histogram);
        panel.setTempCurveModel(&curve);
        // release() ends the unique_ptr's ownership, so the picture is not deleted when the
        // constructor returns.
        if (material)
            materialModel.setTakedMaterial(material.release(), 2, nullptr, true);
        panel.resize(687, 403);
        // A child reports isVisible only while its whole parent chain is shown. Without this call
        // the visibility checks on the label, the stack and the selector would be false whatever
        // the panel decided.
        panel.show();
    }
    void selectRule(uint32_t id)
    {
        // The null sender stands for a selection from outside; one that names the panel itself
        // would be ignored. The panel hears of the rule first, and then both models get the same
        // id, so selector and data agree when the call ends.
        panel.onRuleSelected(nullptr, id);
        histogram.setRuleId(int(id));
        curve.setRuleId(int(id));
    }
    // Returns the texts in selector order. With a line rule, entry 0 is the histogram and entry 1
    // the curve.
    QStringList entries() const
    {
        QStringList texts;
        for (int i = 0; i < panel.chartSelector()->count(); ++i)
            texts << panel.chartSelector()->itemText(i);
        return texts;
    }
};

} // namespace

TEST(PublicChartWidget, FormAndPlainPicture)
{
    PublicChartWidget panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("PublicChartWidget"));
    EXPECT_TRUE(panel.testAttribute(Qt::WA_StyledBackground));
    // This panel was never shown, so isVisible would be false for each child. isHidden still tells
    // which children were hidden explicitly.
    EXPECT_TRUE(panel.moreInfoButton()->isHidden());
    EXPECT_TRUE(panel.spaceLabel()->isHidden());
    EXPECT_EQ(panel.chartStack()->currentIndex(), 0);
    EXPECT_EQ(panel.chartStack()->minimumHeight(), 210);
    EXPECT_FALSE(panel.closeButton()->toolTip().isEmpty());
    EXPECT_FALSE(panel.closeButton()->icon().pixmap(24, 24).isNull());

    auto plain = measuredPicture();
    // The kind is set before the Window takes the picture, so the models never see it as a
    // measured one.
    plain->setFileType(MaterialKind_PlainPicture);
    Window window(std::move(plain));
    // Two samples, 163840 and 245760, are put in by hand so that there is a chart to remove. The
    // assertion after it makes sure of that; otherwise the null check further down would pass
    // without anything being cleared.
    window.panel.histogramWidget()->setSamples(QList<int>{20 * 8192, 30 * 8192});
    ASSERT_NE(window.panel.histogramWidget()->chart(), nullptr);
    // For a plain picture the update empties the selector, drops the chart together with its
    // samples and shows the label in place of the stack.
    window.panel.updateChartSelector(false);
    EXPECT_EQ(window.panel.chartSelector()->count(), 0);
    EXPECT_EQ(window.panel.histogramWidget()->chart(), nullptr);
    EXPECT_TRUE(window.panel.histogramWidget()->samples().isEmpty());
    EXPECT_TRUE(window.panel.spaceLabel()->isVisible());
    EXPECT_FALSE(window.panel.chartStack()->isVisible());
    EXPECT_FALSE(window.panel.chartSelector()->isVisible());
}

// Without a radiometric picture the panel says why it shows no chart instead of staying blank.
TEST(PublicChartWidget, WithoutChartsThePanelSaysWhy)
{
    struct Case
    {
        const char* what;
        bool material;
    };
    for (const Case& c : {Case{"no material", false}, Case{"plain picture", true}}) {
        SCOPED_TRACE(c.what);
        // Stays null in the first case, so that Window has no picture at all; the second case has
        // one of the plain kind. Both must end with the same kind of hint.
        std::unique_ptr<HotPicTakedMaterial> material;
        if (c.material) {
            material = measuredPicture();
            material->setFileType(MaterialKind_PlainPicture);
        }
        Window window(std::move(material));
        window.panel.updateChartSelector(true);
        const QLabel* hint = window.panel.spaceLabel();
        ASSERT_TRUE(hint->isVisible());
        EXPECT_FALSE(hint->text().isEmpty());
        EXPECT_TRUE(hint->wordWrap());
        EXPECT_TRUE(hint->alignment() & Qt::AlignHCenter);
        // A label taller than one line of its font has room for the text to wrap.
        EXPECT_GT(hint->height(), hint->fontMetrics().height());
    }
}

TEST(PublicChartWidget, SelectorFollowsTheRule)
{
    Window window;
    struct Step
    {
        uint32_t rule;
        QStringList entries;
    };
    // The rectangle rule comes back as the third step to check the way from two entries to one:
    // the curve entry of the line rule must go, and the remaining entry must carry the rectangle's
    // id again.
    const Step steps[] = {
        {RectangleRule, {"Temperature histogram of R4"}},
        {LineRule, {"Temperature histogram of L5", "Line temperature of L5"}},
        {RectangleRule, {"Temperature histogram of R4"}},
    };
    for (const Step& step : steps) {
        window.selectRule(step.rule);
        const QStringList texts = window.entries();
        // The table supplies the number of entries. The texts themselves are checked below against
        // the rule name held by the material model. A wrong count stops the test before the
        // entries are read by index.
        ASSERT_EQ(texts.size(), step.entries.size()) << step.rule;
        for (int i = 0; i < texts.size(); ++i) {
            // The English texts name the rule.
            EXPECT_TRUE(texts[i].contains(QString::fromStdString(window.materialModel.getRuleInfo(step.rule).strName)))
                << texts[i].toStdString();
            EXPECT_EQ(window.panel.chartSelector()->itemData(i, PublicChartWidget::RuleIdRole).toUInt(), step.rule);
            EXPECT_FALSE(window.panel.chartSelector()->itemData(i, PublicChartWidget::DescriptionRole).toString().isEmpty());
        }
    }
    // The same rule twice: the entry is not set again.
    QSignalSpy changed(window.panel.chartSelector()->model(), &QAbstractItemModel::dataChanged);
    // RectangleRule is already selected by the last step, so this call repeats it, and the
    // selector's item model must report no change.
    window.panel.onRuleSelected(nullptr, RectangleRule);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(window.panel.chartSelector()->itemData(0, PublicChartWidget::RuleIdRole).toUInt(), uint(RectangleRule));
    // A selection sent by the panel itself is ignored.
    window.panel.onRuleSelected(&window.panel, LineRule);
    // The line rule sent in the panel's own name has left no trace: the current rule is still the
    // rectangle.
    EXPECT_EQ(window.panel.currentRuleId(), int(RectangleRule));
}

TEST(PublicChartWidget, EnabledModelsFollowThePage)
{
    Window window;
    window.selectRule(LineRule);
    struct Case
    {
        // Each case acts on a window with both models off and entry 0 chosen, then states which
        // model must be enabled. At most one is expected, the one whose page is shown.
        const char* name;
        std::function<void(Window&)> act;
        bool histogram;
        bool curve;
    };
    const Case cases[] = {
        {"refresh on entry 0", [](Window& w) { w.panel.refreshCurrentChart(); }, true, false},
        {"refresh on entry 1", [](Window& w) {
             // Setting the index from code does not emit activated, so here refreshCurrentChart
             // itself must read the index and pick the curve model. The choice cases emit
             // activated by hand for the same reason.
             w.panel.chartSelector()->setCurrentIndex(1);
             w.panel.refreshCurrentChart();
         }, false, true},
        {"choice 0", [](Window& w) { emit w.panel.chartSelector()->activated(0); }, true, false},
        {"choice 1", [](Window& w) { emit w.panel.chartSelector()->activated(1); }, false, true},
        {"choice 5 changes no flag", [](Window& w) { emit w.panel.chartSelector()->activated(5); }, false, false},
        {"disable", [](Window& w) {
             w.histogram.setEnabled(true);
             w.curve.setEnabled(true);
             w.panel.disableModels();
         }, false, false},
    };
    for (const Case& c : cases) {
        // Both flags are reset before each case. For choice 5 this means that two false flags
        // prove an index without an entry enables nothing.
        window.panel.disableModels();
        window.panel.chartSelector()->setCurrentIndex(0);
        // The spy is created after the reset, so it counts only what the case itself causes.
        QSignalSpy curveSignals(&window.curve, &TempCurveModel::signalDataChanged);
        c.act(window);
        EXPECT_EQ(window.histogram.isEnabled(), c.histogram) << c.name;
        EXPECT_EQ(window.curve.isEnabled(), c.curve) << c.name;
        if (std::string(c.name) == "disable") {
            // In the last case setEnabled(true) on the curve accounts for the one signal. A second
            // one would mean that disabling also announces new data.
            EXPECT_EQ(curveSignals.count(), 1) << "only the enabling signalled";
        }
    }

    // The curve entry disappears while shown: page 0 with the histogram model enabled.
    window.panel.disableModels();
    emit window.panel.chartSelector()->activated(1);
    // The curve page must really be showing here, or the return to page 0 below would prove
    // nothing.
    ASSERT_EQ(window.panel.chartStack()->currentIndex(), 1);
    window.materialModel.setChangeType(5); // not a material switch: only the page would change
    // The rectangle rule leaves one entry, so page 1 has lost its own. The panel must go back to
    // page 0 and also move the enabled flag from the curve to the histogram, or the visible page
    // would have no active model.
    window.selectRule(RectangleRule);
    EXPECT_EQ(window.panel.chartSelector()->count(), 1);
    EXPECT_EQ(window.panel.chartStack()->currentIndex(), 0);
    EXPECT_TRUE(window.histogram.isEnabled());
    EXPECT_FALSE(window.curve.isEnabled());
}

TEST(PublicChartWidget, HoverAndClose)
{
    // The signals name the fixed-width types; the spy needs their names.
    qRegisterMetaType<int32_t>("int32_t");
    qRegisterMetaType<uint32_t>("uint32_t");
    Window window;
    window.selectRule(LineRule);
    QSignalSpy hovered(&window.panel, &PublicChartWidget::signalPointInLineBeHovered);
    QSignalSpy hidden(&window.panel, &PublicChartWidget::signalPointBeHiden);
    QSignalSpy button(&window.panel, &PublicChartWidget::signalUpDateChartBtn);
    // The curve widget knows only the point. The panel passes it on with the current rule id in
    // front, so 12 becomes (LineRule, 12); the hide signal carries the rule id alone.
    emit window.panel.curveWidget()->signalPointBeHover(12);
    ASSERT_EQ(hovered.count(), 1);
    EXPECT_EQ(hovered[0][0].toInt(), int(LineRule));
    EXPECT_EQ(hovered[0][1].toUInt(), 12u);
    emit window.panel.curveWidget()->signalPointBeHide();
    ASSERT_EQ(hidden.count(), 1);
    EXPECT_EQ(hidden[0][0].toInt(), int(LineRule));

    // Enables the histogram model, so that the last check can show that closing leaves it on.
    window.panel.refreshCurrentChart();
    bool hiddenWhenSignalled = false;
    // A spy records the arguments but not the panel's state at that moment. This slot reads
    // isHidden during the signal and so proves that the panel hides first and signals afterwards.
    QObject::connect(&window.panel, &PublicChartWidget::signalUpDateChartBtn, &window.panel,
                     [&] { hiddenWhenSignalled = window.panel.isHidden(); });
    QTest::mouseClick(window.panel.closeButton(), Qt::LeftButton);
    ASSERT_EQ(button.count(), 1);
    EXPECT_FALSE(button[0][0].toBool());
    EXPECT_TRUE(hiddenWhenSignalled);
    EXPECT_TRUE(window.histogram.isEnabled()); // the host disables them
}

TEST(PublicChartWidget, RedrawsAreCoalescedPerPanel)
{
    Window window;
    window.selectRule(LineRule);
    window.panel.refreshCurrentChart();
    // Refreshes are posted to the event loop, so the samples can be checked only after the queue
    // has been drained.
    ASSERT_TRUE(drainPosts());
    ASSERT_FALSE(window.panel.histogramWidget()->samples().isEmpty());
    ASSERT_FALSE(window.panel.histogramWidget()->barGradients().isEmpty()); // palette-coloured bars
    EXPECT_EQ(window.panel.histogramWidget()->barGradients().size(), 25);

    // Draining first keeps redraws left over from earlier steps out of the count. The counter is
    // shared by all charts, so only the difference is used. EXPECT is needed because gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    const auto rendersFor = [&](int signalsSent) {
        EXPECT_TRUE(drainPosts());
        const int before = Chart::TestControl::renderCount();
        for (int i = 0; i < signalsSent; ++i) {
            emit window.histogram.signalDataChanged();
            emit window.curve.signalDataChanged();
        }
        EXPECT_TRUE(drainPosts());
        return Chart::TestControl::renderCount() - before;
    };
    const int once = rendersFor(1);
    // Without this check the comparison below would also hold if nothing were drawn, as 0 == 0.
    EXPECT_GT(once, 0);
    // Ten rounds send twenty signals, ten from each model, and must cost no more renders than one
    // round with two.
    EXPECT_EQ(rendersFor(10), once);

    // A curve refresh for a rectangle rule keeps the last curve.
    window.panel.refreshCurveNow();
    ASSERT_EQ(window.panel.curveWidget()->curves().size(), 1);
    // A copy, because the refresh below could replace the curve it is compared with.
    const std::vector<int> lastCurve = window.panel.curveWidget()->curves().front().samples;
    EXPECT_EQ(window.panel.curveWidget()->curves().front().colour, QColor(255, 0, 0, 255));
    EXPECT_TRUE(window.panel.curveWidget()->curves().front().name.isEmpty());
    window.selectRule(RectangleRule);
    window.panel.refreshCurveNow();
    ASSERT_EQ(window.panel.curveWidget()->curves().size(), 1);
    EXPECT_EQ(window.panel.curveWidget()->curves().front().samples, lastCurve);
}

// Two windows whose panels share an object name, signalled in one busy period: both redraw.
TEST(PublicChartWidget, PanelsOfTwoWindowsDoNotDropEachOther)
{
    Window a, b;
    for (Window* w : {&a, &b}) {
        w->selectRule(RectangleRule);
        // Removes whatever is already drawn, so samples found at the end must come from a later
        // refresh.
        w->panel.histogramWidget()->clearChart();
    }
    // Both refreshes are queued before the loop runs. If the pending entries were keyed by
    // something the panels share, the second would be taken for a repeat of the first and dropped.
    a.panel.onTempHistogramModelDataChanged();
    b.panel.onTempHistogramModelDataChanged();
    ASSERT_TRUE(drainPosts());
    EXPECT_FALSE(a.panel.histogramWidget()->samples().isEmpty());
    EXPECT_FALSE(b.panel.histogramWidget()->samples().isEmpty());
    EXPECT_NE(a.panel.histogramRefreshKey(), b.panel.histogramRefreshKey());
}

TEST(PublicChartWidget, DeletedPanelAndMissingModels)
{
    {
        Window window;
        // A second panel on the same models, created on the heap so that it can be deleted while
        // its two refreshes are still queued. When the queue is drained, they must not touch the
        // freed panel.
        auto* panel = new PublicChartWidget;
        panel->setMaterialModel(&window.materialModel);
        panel->setTempHistogramModel(&window.histogram);
        panel->setTempCurveModel(&window.curve);
        panel->onTempHistogramModelDataChanged();
        panel->onTempCurveDataChanged();
        delete panel;
        ASSERT_TRUE(drainPosts()); // ASan watches the posted refreshes
    }
    MainTakedMaterialModel materialModel;
    materialModel.setTakedMaterial(measuredPicture().release(), 2, nullptr, true);
    // This panel has a picture but neither chart model. The calls below go through refresh, rule
    // change, both choices, a material signal, disabling and reset, and each must cope with the
    // null models.
    PublicChartWidget panel;
    panel.setMaterialModel(&materialModel);
    panel.show();
    panel.refreshCurrentChart();
    panel.onRuleSelected(nullptr, LineRule);
    emit panel.chartSelector()->activated(1);
    emit panel.chartSelector()->activated(0);
    materialModel.setChangeType(2);
    emit materialModel.signalModelDataChanged(static_cast<const QObject*>(nullptr));
    panel.onTempHistogramModelDataChanged();
    panel.onTempCurveDataChanged();
    panel.disableModels();
    panel.resetCharts();
    ASSERT_TRUE(drainPosts());
    // One entry is left although a line rule was selected; a fully wired Window shows two for that
    // rule.
    EXPECT_EQ(panel.chartSelector()->count(), 1);
}
