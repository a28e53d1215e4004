// The live window's rules and measurement parameters on a streaming simulated camera: the
// rule geometry stored and sent to the player, the new rule's name, the rule limit, list
// insertion, removal with the chart's entries, clearing, rotating, copying the global
// parameters, per-rule parameters and the alarm type, the AGC and palette settings and super
// resolution.
#include "app/control/usb/usbdevice.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "app/ui/PublicChart/View/advancedsequencechart.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/uvcAnalyze/uvcanalyzecentralwidget.h"
#include "app/ui/uvcAnalyze/uvcinfrareddiagram.h"
#include "app/ui/uvcAnalyze/uvcpreviewwidget.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "core/palette/palette.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixtesting.h"
#include "rvplayModule/include/ZelRVPlayer.h"
#include "tests/app/ui/uvcAnalyze/uvc_live_window.h"
#include "tests/fixtures/posted_waits.h"

#include <QDialog>
#include <QPushButton>
#include <QtDebug>

namespace {

using namespace Tarvik;
using BrixControl::Testing::ModalCall;
using BrixControl::Testing::ScopedModalAnswerer;

// Fixture over the live window base, whose mag is the window part under test. Its helpers read
// three places that must agree: the parameter model, the scene's items and the player's own rule
// list. Rule id 0 is the whole picture's rule, so rule counts below include it, while drawn rules
// have ids above 0.
class LiveRules : public UvcLive::LiveWindow
{
protected:
    void TearDown() override
    {
        // The chart's recording is static state shared between tests. GoogleTest runs TearDown
        // even after a failed ASSERT, so switching it off here keeps one test's recording out of
        // the next.
        publicchartwork::AdvancedSequenceChart::TestControl::record(false);
        UvcLive::LiveWindow::TearDown();
    }
    // Must stay void, because the ASSERT macros return without a value.
    void stream(uint32_t width = 256, uint32_t height = 192)
    {
        plugCamera(width, height);
        ASSERT_TRUE(connectCamera());
        ASSERT_TRUE(pushFrames(1));
        // Rule 0 has to be in the model before a test adds its own, as the expected map sizes
        // count it.
        ASSERT_NE(params()->getRuleMap().count(0), 0u);
    }
    ParamSettingModel* params() const { return mag->paramModel(); }
    DiagramScene* scene() const { return mag->centralWidget()->previewWidget()->infraredDiagram()->scene(); }
    // A point drawn on the preview at the picture position.
    PointMeasureItem* draw(QPointF at)
    {
        // An item starts with id -1, and adding it to the scene is what leads the window to store
        // a rule and give it an id above 0. The position is in scene coordinates, so it doubles
        // with super resolution on.
        auto* item = new PointMeasureItem(-1);
        item->setPos(at);
        scene()->addMeasureItem(item);
        return item;
    }
    // The player's rules by id.
    std::map<int, OndraSDK::MeasureRule> playerRules() const
    {
        OndraSDK::MeasureRuleInfo info;
        std::map<int, OndraSDK::MeasureRule> rules;
        if (mag->player() && mag->player()->tempMeasureRule(info)) {
            for (const OndraSDK::MeasureRule& rule : info.rules)
                rules[rule.id] = rule;
        }
        return rules;
    }
    // Writes straight to the model, with neither an item nor onInsertRule, so a test can set up
    // chosen ids and names. The point is in thousandths: 500, 500 is the middle of the picture.
    void addPointRule(int id, const std::string& name)
    {
        RuleInfo info;
        info.strName = name;
        info.iPointCount = 1;
        info.points[0] = RulePoint{500, 500};
        ASSERT_TRUE(params()->addNormalRule(uint32_t(id), info, RuleType_Point));
    }
};

// Stored thousandths are taken over size minus one and rounded: 128 / 255 gives 502 and 96 / 191
// gives 503. In the doubled picture 256 / 511 and 192 / 383 both give 501. Back in camera pixels,
// 501 * 255 / 1000 is 127.8 and 501 * 191 / 1000 is 95.7, which round to the same 128, 96, so the
// player gets one position whichever picture was drawn on.
TEST_F(LiveRules, APointIsStoredInThousandthsAndSentInCameraPixels)
{
    struct Case {
        bool superResolution;
        QPointF drawn;
        RulePoint stored;
        OndraSDK::MeasurePoint sent;
    };
    const Case cases[] = {
        {false, {128, 96}, {502, 503}, {128, 96}},
        {true, {256, 192}, {501, 501}, {128, 96}},
    };
    stream();
    for (const Case& c : cases) {
        // Set before drawing, since the scene's size decides how the drawn position is scaled.
        mag->onSetISROpened(c.superResolution);
        PointMeasureItem* item = draw(c.drawn);
        ASSERT_GT(item->ruleId(), 0);
        RuleInfo info;
        ASSERT_TRUE(params()->getRuleParam(info, uint32_t(item->ruleId())));
        ASSERT_EQ(info.iPointCount, 1u);
        EXPECT_EQ(info.points[0].x, c.stored.x) << c.superResolution;
        EXPECT_EQ(info.points[0].y, c.stored.y) << c.superResolution;
        const auto rules = playerRules();
        ASSERT_EQ(rules.count(item->ruleId()), 1u);
        const OndraSDK::MeasureRule& sent = rules.at(item->ruleId());
        ASSERT_EQ(sent.points.size(), 1u);
        EXPECT_EQ(sent.points[0].x, c.sent.x) << c.superResolution;
        EXPECT_EQ(sent.points[0].y, c.sent.y) << c.superResolution;
        EXPECT_EQ(sent.type, 2);
        // The id is copied first because the item is not touched again once the scene has removed
        // it.
        const int id = item->ruleId();
        scene()->removeMeasureItem(item);
        mag->onRemoveRules({id}, {});
        // The next drawing is reported at once again.
        ASSERT_TRUE(PostedWaits::waitFor([&] { return scene()->measureItems().isEmpty(); }));
    }
}

// Name and id are chosen separately. The name fills the first gap, so P1 and P3 give P2, and P3
// alone gives P1. The id follows the highest one in use, so it is 4 in both cases.
TEST_F(LiveRules, ANewPointTakesTheFirstFreeNameAndTheChartHearsOfIt)
{
    stream();
    struct Case {
        std::vector<std::pair<int, std::string>> present;
        std::string name;
    };
    const Case cases[] = {
        {{{1, "P1"}, {3, "P3"}}, "P2"},
        {{{3, "P3"}}, "P1"},
    };
    for (const Case& c : cases) {
        params()->clearAllRules();
        for (const auto& rule : c.present)
            addPointRule(rule.first, rule.second);
        // Recording starts after the set-up rules and again in each case. The single expected
        // change relies on each start giving an empty list.
        publicchartwork::AdvancedSequenceChart::TestControl::record(true);
        auto item = std::make_unique<PointMeasureItem>(-1);
        item->setPos(20, 30);
        mag->onInsertRule(item.get());
        RuleInfo info;
        ASSERT_TRUE(params()->getRuleParam(info, uint32_t(item->ruleId())));
        EXPECT_EQ(info.strName, c.name);
        EXPECT_EQ(item->ruleId(), 4);
        const auto& changes = publicchartwork::AdvancedSequenceChart::TestControl::ruleChanges();
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].id, 4);
        EXPECT_EQ(changes[0].name, c.name);
        // Action 1 is an added rule; the removal test below expects 2.
        EXPECT_EQ(changes[0].action, 1);
    }
}

// The expected map size is the user rules, plus 1 for the whole picture, plus 1 if the item was
// taken. With 31 rules before, that is 33; with 32 before, the item is refused and it is still 33.
TEST_F(LiveRules, TheRuleLimitRefusesTheItemAndTheDrawToolIsResetEveryTime)
{
    stream();
    int resets = 0;
    QObject::connect(mag, &UvcAnalyzWidgetMag::signalResetDrawTool, [&] { ++resets; });
    struct Case {
        int rulesBefore; // user rules besides the global rule
        bool refused;
    };
    // At most 32 rules besides the whole picture's.
    const Case cases[] = {{0, false}, {31, false}, {32, true}};
    int expectedResets = 0;
    for (const Case& c : cases) {
        params()->clearAllRules();
        for (int id = 1; id <= c.rulesBefore; ++id)
            addPointRule(id, "X" + std::to_string(id));
        auto item = std::make_unique<PointMeasureItem>(-1);
        item->setPos(10, 10);
        mag->onInsertRule(item.get());
        // Counted for refused items too: the tool reset does not depend on the insertion
        // succeeding.
        ++expectedResets;
        EXPECT_EQ(item->isInsertRefused(), c.refused) << c.rulesBefore;
        EXPECT_EQ(params()->getRuleMap().size(), size_t(c.rulesBefore + 1 + (c.refused ? 0 : 1))) << c.rulesBefore;
        EXPECT_EQ(resets, expectedResets);
    }
    // The cast names the single-item overload, as onInsertRule also takes a list. A null item adds
    // no rule here but still resets the tool.
    mag->onInsertRule(static_cast<MeasureItem*>(nullptr));
    EXPECT_EQ(resets, expectedResets + 1);
}

// The three points lie apart, at (30, 50), (70, 70) and (110, 90), and each must reach both the
// model and the player. The final 4 is these three and the whole picture's rule.
TEST_F(LiveRules, EveryItemOfAListBecomesARule)
{
    stream();
    std::vector<std::unique_ptr<PointMeasureItem>> items;
    QList<MeasureItem*> list;
    for (int i = 0; i < 3; ++i) {
        items.push_back(std::make_unique<PointMeasureItem>(-1));
        items.back()->setPos(30 + 40 * i, 50 + 20 * i);
        list << items.back().get();
    }
    mag->onInsertRule(list);
    const auto rules = playerRules();
    for (const auto& item : items) {
        EXPECT_FALSE(item->isInsertRefused());
        ASSERT_GT(item->ruleId(), 0);
        EXPECT_EQ(params()->getRuleMap().count(item->ruleId()), 1u);
        EXPECT_EQ(rules.count(item->ruleId()), 1u);
    }
    EXPECT_EQ(params()->getRuleMap().size(), 4u);
}

// Removes the first and last of three rules, so the survivor is the middle one and the reported
// names P1 and P3 show that each id is matched to its own rule. The model keeps 2: P2 and the
// whole picture.
TEST_F(LiveRules, RemovalTellsThePlayerAndTheChartOnceWithEveryRule)
{
    stream();
    std::vector<std::unique_ptr<PointMeasureItem>> items;
    QList<MeasureItem*> list;
    for (int i = 0; i < 3; ++i) {
        items.push_back(std::make_unique<PointMeasureItem>(-1));
        items.back()->setPos(30 + 40 * i, 50);
        list << items.back().get();
    }
    mag->onInsertRule(list);
    // Started only after the insertion, so the three additions are not among the changes counted
    // below.
    publicchartwork::AdvancedSequenceChart::TestControl::record(true);
    mag->onRemoveRules({items[0]->ruleId(), items[2]->ruleId()}, {});
    const auto& changes = publicchartwork::AdvancedSequenceChart::TestControl::ruleChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].id, items[0]->ruleId());
    EXPECT_EQ(changes[0].name, "P1");
    EXPECT_EQ(changes[0].action, 2);
    EXPECT_EQ(changes[1].id, items[2]->ruleId());
    EXPECT_EQ(changes[1].name, "P3");
    EXPECT_EQ(changes[1].action, 2);
    const auto rules = playerRules();
    EXPECT_EQ(rules.count(items[0]->ruleId()), 0u);
    EXPECT_EQ(rules.count(items[1]->ruleId()), 1u);
    EXPECT_EQ(rules.count(items[2]->ruleId()), 0u);
    EXPECT_EQ(params()->getRuleMap().size(), 2u);
}

TEST_F(LiveRules, ClearingAsksAndAfterYesThePlayerMeasuresOnlyTheWholePicture)
{
    stream();
    // A rule the player and the model know (the scene's own removals would hide a missing
    // removal from the player).
    auto item = std::make_unique<PointMeasureItem>(-1);
    item->setPos(40, 40);
    mag->onInsertRule(item.get());
    ASSERT_EQ(playerRules().size(), 2u);
    // The refusal has to come first: it must leave both rules in place for the accepted pass to
    // clear.
    for (bool yes : {false, true}) {
        std::vector<ModalCall> calls;
        // Answers the modal dialog in place of a user, and keeps each call so the test can prove
        // that exactly one question was asked per clearing.
        ScopedModalAnswerer answer([&](QDialog* dialog, const ModalCall& call) {
            calls.push_back(call);
            if (yes)
                dialog->accept();
            else
                dialog->reject();
            return dialog->result();
        });
        mag->onClearAllRule();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].model, 3);
        EXPECT_EQ(playerRules().size(), yes ? 1u : 2u) << yes;
        EXPECT_EQ(params()->getRuleMap().size(), yes ? 1u : 2u) << yes;
    }
    // The one rule left has type 1, the whole picture; a point has type 2.
    EXPECT_EQ(playerRules().begin()->second.type, 1);
}

TEST_F(LiveRules, FourRotationsReturnToZeroClearingTheRulesEachTime)
{
    stream();
    const float angles[] = {90.0f, 180.0f, 270.0f, 0.0f};
    for (float angle : angles) {
        // A rule is added before every turn, so the size of 1 afterwards proves that this very
        // turn cleared it.
        addPointRule(params()->nextRuleId(), "R");
        mag->onRotate90Degree();
        EXPECT_EQ(params()->getRotation(), angle);
        EXPECT_EQ(params()->getRuleMap().size(), 1u);
        // The angle is also written to the user record, as whole degrees, and is read here through
        // a new record object.
        EXPECT_EQ(UserDataRecord().uvcDeviceRotateAngle(), int(angle));
    }
}

// The player takes scaled integers: emissivity times 65536 (0.95 gives 62259.2, cut to 62259),
// distance and temperature times 8192 (1.5 gives 12288).
TEST_F(LiveRules, PerRuleParametersGoToThePlayerAndTheAlarmTypeLeavesItsKind)
{
    stream();
    PointMeasureItem* item = draw({60, 70});
    const int id = item->ruleId();
    // The setters below act on the selected rule, so the selection must be made first.
    mag->centralWidget()->previewWidget()->onRuleSelected(nullptr, muint32(id));
    ASSERT_EQ(mag->selectedRuleId(), uint32_t(id));
    mag->onEmissivityChanged(0.95f);
    EXPECT_EQ(playerRules().at(id).emissivity, 62259);
    mag->onDistanceChanged(1.5f);
    EXPECT_EQ(playerRules().at(id).distance, 12288);
    mag->onReflectTempChanged(30.0f);
    EXPECT_EQ(playerRules().at(id).reflectedTemperature, 30 * 8192);
    // Below 0.001 nothing changes.
    mag->onEmissivityChanged(0.9505f);
    // 0.9505 is only 0.0005 away from the stored value. Had it been taken, the player would hold
    // about 62292.
    EXPECT_EQ(playerRules().at(id).emissivity, 62259);
    RuleInfo info;
    ASSERT_TRUE(params()->getRuleParam(info, uint32_t(id)));
    EXPECT_NEAR(info.fEmissivity, 0.95, 1e-4);
    mag->onAlarmTypeChanged(4);
    ASSERT_TRUE(params()->getRuleParam(info, uint32_t(id)));
    EXPECT_EQ(info.iAlarmType, 4);
    // The alarm type and the measuring kind are separate: alarm type 4 is stored in the model
    // while the player's rule remains a point, type 2.
    EXPECT_EQ(playerRules().at(id).type, 2);
}

TEST_F(LiveRules, CopyingTheGlobalParameters)
{
    stream();
    mag->onCopyGlobeRuleChanged();
    ASSERT_NE(mag->centralWidget()->toast(), nullptr);
    EXPECT_EQ(mag->centralWidget()->toast()->msgText(), QStringLiteral("The global parameters were copied to all rules."));
}

// Covers all four combinations: both limits manual give mode 1, neither gives 2, only the lower
// gives 3 and only the upper gives 4.
TEST_F(LiveRules, AgcLimitsChooseTheMode)
{
    stream();
    struct Case {
        bool lowerManual;
        bool upperManual;
        int mode;
    };
    const Case cases[] = {{true, true, 1}, {false, false, 2}, {true, false, 3}, {false, true, 4}};
    for (const Case& c : cases) {
        mag->onManualValueSrcChanged(c.lowerManual, c.upperManual);
        EXPECT_EQ(params()->getAgcMode(), c.mode) << c.lowerManual << c.upperManual;
    }
}

// The comparison has a tolerance: 25.0 and 25.00001 are different floats yet count as equal, and
// the range keeps its earlier 10 to 40. A real span such as 20 to 30 replaces it.
TEST_F(LiveRules, EqualAgcValuesAreRefused)
{
    stream();
    params()->setAgcValue(10.0, 40.0);
    mag->onAGCValueChaned(25.0, 25.00001);
    EXPECT_EQ(params()->getAgcTempRange(), std::make_pair(10.0f, 40.0f));
    mag->onAGCValueChaned(20.0, 30.0);
    EXPECT_EQ(params()->getAgcTempRange(), std::make_pair(20.0f, 30.0f));
}

// The limit of 128 applies to the library's code, not to the palette id, so each id is translated
// before the comparison.
TEST_F(LiveRules, PaletteCodesAboveTheColouringsDisableTheBarsReverse)
{
    stream();
    PseudoColorBarWidget* bar = mag->centralWidget()->previewWidget()->pseudoColorBar();
    auto* reverse = bar->findChild<QPushButton*>(QStringLiteral("reversePseudoColorBtn"));
    ASSERT_NE(reverse, nullptr);
    for (int palette = 0; palette < 40; ++palette) {
        PseudoColorSetting setting;
        setting.paletteId = palette;
        mag->onPseudoColorChanged(setting);
        EXPECT_EQ(reverse->isEnabled(), paletteToLibraryCode(palette) < 128) << palette;
    }
}

// A palette chosen while the colour bar shows the palette reversed is sent reversed (operate
// type 1), and plain once the bar is not reversed.
TEST_F(LiveRules, APaletteChosenWhileTheBarIsReversedStaysReversed)
{
    stream();
    PseudoColorBarWidget* bar = mag->centralWidget()->previewWidget()->pseudoColorBar();
    for (const bool reversed : {true, false}) {
        SCOPED_TRACE(reversed);
        // The bar is put into its state with palette 2 and palette 3 is chosen afterwards, so the
        // direction must carry over to a different palette.
        bar->setReverseState(paletteToLibraryCode(2), reversed ? 1 : 0);
        PseudoColorSetting setting;
        setting.paletteId = 3;
        mag->onPseudoColorChanged(setting);
        OndraSDK::ImagePaletteParameters sent;
        ASSERT_TRUE(mag->player()->pseudoColor(sent));
        EXPECT_EQ(sent.paletteType, uint32_t(paletteToLibraryCode(3)));
        EXPECT_EQ(sent.colorMode, reversed ? 1 : 0);
    }
}

// The scene rectangle is a square on the longer side, so a 256 x 192 camera gives a width of 512
// when doubled and 256 again once switched off.
TEST_F(LiveRules, SuperResolutionPreparesTheDoublePicture)
{
    stream();
    mag->onSetISROpened(true);
    EXPECT_EQ(mag->centralWidget()->previewWidget()->infraredDiagram()->scene()->sceneRect().width(), 512.0);
    mag->onSetISROpened(false);
    EXPECT_EQ(mag->centralWidget()->previewWidget()->infraredDiagram()->scene()->sceneRect().width(), 256.0);
}

} // namespace
