// The live analysis tool bar: the rule limit (parameter-model rules and temperature
// differences), single and continuous point drawing, super resolution against the stream
// size, the snapshot ban of two palettes, the model initialisation (algorithm, scaling and the
// camera's remembered scaling), the recording lock and the idle and streaming states.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/rule.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/widgets/DrawPtToolButton.h"
#include "app/ui/uvcAnalyze/uvcanalyzetoolbar.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "app/ui/videoAnalyz/pseudocolorsettingwidget.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/ui/uvcAnalyze/uvc_live_fixtures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QEvent>
#include <QTest>

#include <memory>

namespace {

using namespace Tarvik;
using BrixControl::Testing::ModalCall;
using BrixControl::Testing::ModalKind;
using BrixControl::Testing::ScopedModalAnswerer;

// Drives the tool bar without a window or a player: a test triggers actions or calls slots, and
// the lambdas connected in SetUp() turn the bar's signals into short words in `events`, whose
// content and order are then compared. bindRules() supplies the parameter model that the drawing
// tools need before they accept a press. onStartTakingStream() comes before the presses, because a
// new bar has its controls disabled. Warnings do not pass through `events`; ruleWarnings() counts
// them in the log of modal calls.
class LiveToolBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bar = std::make_unique<UvcAnalyzeToolBar>();
        // The log lives outside the fixture, so it is emptied here to keep dialogs of an earlier
        // test out of the counts.
        BrixControl::Testing::clearModalCalls();
        QObject::connect(bar.get(), &UvcAnalyzeToolBar::signalSelectArrowTool, [this] { events << "arrow"; });
        QObject::connect(bar.get(), &UvcAnalyzeToolBar::signalSelectPointTool, [this] { events << "point"; });
        QObject::connect(bar.get(), &UvcAnalyzeToolBar::signalSelectLineTool, [this] { events << "line"; });
        QObject::connect(bar.get(), &UvcAnalyzeToolBar::signalSelectFoldLineTool, [this] { events << "polyline"; });
        QObject::connect(bar.get(), &UvcAnalyzeToolBar::signalSelectRectTool, [this] { events << "rect"; });
        QObject::connect(bar.get(), &UvcAnalyzeToolBar::signalSelectPolyTool, [this] { events << "polygon"; });
        QObject::connect(bar.get(), &UvcAnalyzeToolBar::signalSetISROpened,
                         [this](bool on) { events << QStringLiteral("isr %1").arg(on); });
        QObject::connect(bar.get(), &UvcAnalyzeToolBar::signalScaledChanged,
                         [this](mint32 mode) { events << QStringLiteral("scale %1").arg(mode); });
        QObject::connect(bar.get(), &UvcAnalyzeToolBar::signalSnapBtnEnable,
                         [this](bool on) { events << QStringLiteral("snap %1").arg(on); });
    }
    void TearDown() override
    {
        // The bar was given a plain pointer to the model, and the model one to the material, so
        // the users go before what they use. Left to the members' own destruction, which runs in
        // reverse order of declaration, the material would go first.
        bar.reset();
        params.reset();
        material.reset();
    }

    // A radiometric picture with the whole-picture rule, `rules` more rules and `differences`
    // temperature differences, bound to a fresh parameter model of the bar.
    void bindRules(int rules, int differences, const ImageProcessParam& image = ImageProcessParam())
    {
        params = std::make_unique<ParamSettingModel>();
        material = std::make_unique<IRTakedMaterial>();
        material->setFileType(2);
        RuleInfo info;
        // Id 0 belongs to the whole-picture rule, which is why the further rules count from 1. The
        // differences are added through a call of their own and also start at 1.
        material->addRule(new Rule(0, RuleType_Global, info));
        for (int id = 1; id <= rules; ++id)
            material->addRule(new Rule(id, RuleType_Point, info));
        for (int id = 1; id <= differences; ++id)
            material->addArithmeticRule(new ArithmeticRule(id, ArithmeticKind_Difference, ArithmeticRuleInfo{}));
        material->setImageProcessParam(image);
        // A failed ASSERT leaves only this helper, not the calling test, so the bar would then
        // stay without its model.
        ASSERT_TRUE(params->setTakedMaterial(material.get()));
        bar->setParamSettingModel(params.get());
    }

    // Counts the warnings that match the limit's exact text and have size 0; each comparison adds
    // 0 or 1. A changed wording or another dialog kind therefore shows up as a missing warning.
    static int ruleWarnings()
    {
        int count = 0;
        for (const ModalCall& call : BrixControl::Testing::modalCalls())
            count += call.kind == ModalKind::Warning &&
                     call.text == QLatin1String("The number of rules has reached its limit (32)") && call.size == 0;
        return count;
    }

    std::unique_ptr<UvcAnalyzeToolBar> bar;
    std::unique_ptr<ParamSettingModel> params;
    std::unique_ptr<IRTakedMaterial> material;
    // What the bar announced, oldest first. Tests clear it between steps so that each comparison
    // covers one step.
    QStringList events;
};

// The rule limit counts the rules without the whole-picture rule and the temperature
// differences; without a parameter model every tool is refused.
TEST_F(LiveToolBar, RuleLimit)
{
    // The sum of rules and differences is refused from 32 on: 31 + 1 and 32 + 0 fail, 30 + 1 and
    // 31 + 0 pass. In the "31 rules" case the material really holds 32 rules, and it passes only
    // because the whole-picture rule is left out of the count.
    const struct
    {
        const char* name;
        int rules; // -1: no parameter model
        int differences;
        bool refused;
    } cases[] = {
        {"31 rules and 1 difference", 31, 1, true},
        {"32 rules", 32, 0, true},
        {"31 rules", 31, 0, false},
        {"30 rules and 1 difference", 30, 1, false},
        {"no parameter model", -1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar = std::make_unique<UvcAnalyzeToolBar>();
        // Called again by hand for each case, since the signal connections belong to one bar and a
        // new bar needs its own.
        SetUp();
        if (c.rules >= 0)
            bindRules(c.rules, c.differences);
        bar->onStartTakingStream();
        // Answers the warning at once; a modal dialog would otherwise wait for a user and hold up
        // the test.
        ScopedModalAnswerer answerer(BrixControl::Testing::accept());
        for (QAction* tool : {bar->lineAction(), bar->pointAction(), bar->polygonAction()}) {
            // Both records are cleared for each tool, so one warning means one for this press and
            // not a total over the three.
            events.clear();
            BrixControl::Testing::clearModalCalls();
            tool->trigger();
            if (c.refused) {
                EXPECT_EQ(ruleWarnings(), 1);
                // A refused press falls back to the selection tool and announces that, so the
                // picture does not stay in a drawing mode the bar has denied.
                EXPECT_EQ(events, QStringList{QStringLiteral("arrow")});
                EXPECT_TRUE(bar->selectAction()->isChecked());
            } else {
                EXPECT_EQ(ruleWarnings(), 0);
                EXPECT_EQ(events.size(), 1);
                EXPECT_NE(events.value(0), QStringLiteral("arrow"));
                EXPECT_TRUE(tool->isChecked());
            }
        }
    }
}

TEST_F(LiveToolBar, EachDrawingToolHasItsSignal)
{
    // One rule is plenty; what matters is the parameter model, without which the tools would be
    // refused and send "arrow" instead.
    bindRules(1, 0);
    bar->onStartTakingStream();
    bar->lineAction()->trigger();
    bar->foldLineAction()->trigger();
    bar->rectAction()->trigger();
    bar->polygonAction()->trigger();
    bar->selectAction()->trigger();
    EXPECT_EQ(events, (QStringList{"line", "polyline", "rect", "polygon", "arrow"}));
}

// One press on the point button draws one point; a double click keeps the point tool.
TEST_F(LiveToolBar, SingleAndContinuousPoints)
{
    bindRules(1, 0);
    bar->onStartTakingStream();
    bar->show();
    QTest::mouseClick(bar->pointButton(), Qt::LeftButton);
    EXPECT_EQ(events, QStringList{QStringLiteral("point")});
    EXPECT_TRUE(bar->pointAction()->isChecked());
    // This slot ends a single-point drawing: the selection comes back and is announced as "arrow".
    bar->onResetDrawTool();
    EXPECT_TRUE(bar->selectAction()->isChecked());
    EXPECT_EQ(events, (QStringList{"point", "arrow"}));

    events.clear();
    // The plain click has already chosen the single point, so the double click has to override
    // that mode.
    QTest::mouseClick(bar->pointButton(), Qt::LeftButton);
    QTest::mouseDClick(bar->pointButton(), Qt::LeftButton);
    ASSERT_TRUE(bar->pointAction()->isChecked());
    EXPECT_EQ(bar->pointAction()->data().toInt(), 0);
    // In the single mode the first of these resets would already return to the selection; three in
    // a row show that the mode is not used up.
    for (int i = 0; i < 3; ++i)
        bar->onResetDrawTool();
    EXPECT_TRUE(bar->pointAction()->isChecked());
    EXPECT_FALSE(events.contains(QStringLiteral("arrow")));
    // Another tool ends it.
    bar->lineAction()->trigger();
    bar->onResetDrawTool();
    EXPECT_TRUE(bar->selectAction()->isChecked());
}

TEST_F(LiveToolBar, SuperResolutionFollowsTheStreamSize)
{
    bar->onStartTakingStream();
    bar->checkIsrResolution(256, 192);
    EXPECT_TRUE(bar->isrSwitch()->isEnabled());
    EXPECT_TRUE(bar->isIsrAllowed());
    bar->isrSwitch()->setChecked(true);
    EXPECT_EQ(events, QStringList{QStringLiteral("isr 1")});
    events.clear();
    // The bar turns the switch off by itself here, and no "isr 0" may go out for it: only a change
    // of the switch outside this check counts as a request.
    bar->checkIsrResolution(320, 240);
    EXPECT_FALSE(bar->isrSwitch()->isChecked());
    EXPECT_FALSE(bar->isrSwitch()->isEnabled());
    EXPECT_FALSE(bar->isIsrAllowed());
    EXPECT_TRUE(events.isEmpty()) << events.join(',').toStdString();
    // The request connection is back.
    bar->checkIsrResolution(256, 192);
    bar->isrSwitch()->setChecked(true);
    EXPECT_EQ(events, QStringList{QStringLiteral("isr 1")});
    // 65536 x 65536 does not wrap to a small count.
    bar->checkIsrResolution(65536, 65536);
    // The product is 2^32, which becomes 0 in 32 bits and would pass as smaller than the allowed
    // 256 x 192 = 49152.
    EXPECT_FALSE(bar->isIsrAllowed());
}

TEST_F(LiveToolBar, SnapshotBannedForTwoPalettes)
{
    // 39 and 42 are the direct neighbours of the banned 40 and 41, so a range check off by one is
    // caught. The banned ones come first, so that 3 also shows the ban being lifted. Every change
    // is announced, even when the answer stays the same.
    for (int mode : {40, 41, 3, 39, 42}) {
        PseudoColorSetting setting;
        setting.paletteId = mode;
        emit bar->paletteWidget()->signalPseudoColorChanged(setting);
    }
    EXPECT_EQ(events, (QStringList{"snap 0", "snap 0", "snap 1", "snap 1", "snap 1"}));
}

TEST_F(LiveToolBar, ModelInitialisation)
{
    UvcLive::LiveCamera camera;
    ASSERT_TRUE(camera.ok());
    ImageProcessParam image;
    // Set before the model takes the material, because the algorithm box is expected to show this
    // value after the initialisation.
    image.agcFlag = 1;
    bindRules(1, 0, image);
    bar->onStartTakingStream();
    emit params->signalModelInited();
    EXPECT_EQ(bar->algorithmComboBox()->currentData().toInt(), 1);
    // The palette widget announces the picture's palette (the snapshot stays allowed).
    EXPECT_EQ(events, (QStringList{"snap 1", "scale 4"}));
    EXPECT_EQ(bar->scaleComboBox()->currentData().toInt(), 4) << "no live model";

    // The camera's remembered scaling is selected without a request; 0 selects none.
    UvcTakedMaterialModel live;
    live.setDeviceId(1);
    bar->setUvcTakedMaterialModel(&live);
    // In the two cases that select an entry the index is the mode less one: 2 gives 1 and 4 gives
    // 3. For 0 the index is -1, an empty selection.
    const struct
    {
        int remembered;
        int index;
    } cases[] = {{2, 1}, {0, -1}, {4, 3}};
    for (const auto& c : cases) {
        camera.device()->setScaledMode(c.remembered);
        // Switched on in each round so that the initialisation has something to turn off, seen as
        // "isr 0". The events are cleared afterwards, which keeps this line's own "isr 1" out of
        // the comparison.
        bar->isrSwitch()->setChecked(true);
        events.clear();
        emit params->signalModelInited();
        EXPECT_EQ(bar->scaleComboBox()->currentIndex(), c.index) << c.remembered;
        // "scale 4" is announced even when 2 is remembered and shown, so the box and the last
        // announcement may differ.
        EXPECT_EQ(events, (QStringList{"snap 1", "scale 4", "isr 0"})) << c.remembered;
    }
}

TEST_F(LiveToolBar, IdleStreamingAndRecordingStates)
{
    // Joins the names of the enabled controls in the order of the table, so an expected text must
    // keep that order; an empty text means that nothing can be used.
    const auto usable = [this] {
        QStringList on;
        const std::pair<const char*, bool> controls[] = {
            {"select", bar->selectAction()->isEnabled()},     {"point", bar->pointAction()->isEnabled()},
            {"rotate", bar->rotateAction()->isEnabled()},     {"chart", bar->chartAction()->isEnabled()},
            {"curve", bar->curveAction()->isEnabled()},       {"palette", bar->paletteWidget()->isEnabled()},
            {"scale", bar->scaleComboBox()->isEnabled()},     {"algorithm", bar->algorithmComboBox()->isEnabled()},
            {"isr", bar->isrSwitch()->isEnabled()},
        };
        for (const auto& c : controls)
            if (c.second)
                on << QLatin1String(c.first);
        return on.join(',');
    };
    EXPECT_EQ(usable(), QString());
    EXPECT_TRUE(bar->paletteWidget()->isHidden());
    bar->onStartTakingStream();
    EXPECT_EQ(usable(), QStringLiteral("select,point,rotate,chart,curve,palette,scale,algorithm,isr"));
    EXPECT_FALSE(bar->paletteWidget()->isHidden());
    // With a size that forbids super resolution, the unlock below must give back all controls
    // except that switch, not simply enable everything.
    bar->checkIsrResolution(320, 240);
    bar->lockForRecording();
    EXPECT_EQ(usable(), QStringLiteral("chart,curve"));
    EXPECT_FALSE(bar->paletteWidget()->isHidden());
    bar->unlockAfterRecording();
    EXPECT_EQ(usable(), QStringLiteral("select,point,rotate,chart,curve,palette,scale,algorithm"));
    EXPECT_FALSE(bar->isrSwitch()->isChecked());
    // The counterpart: with an allowed size the same lock and unlock has to return the switch as
    // well.
    bar->checkIsrResolution(256, 192);
    bar->lockForRecording();
    bar->unlockAfterRecording();
    EXPECT_TRUE(bar->isrSwitch()->isEnabled());
    bar->onStopTakingStream();
    EXPECT_EQ(usable(), QString());
    EXPECT_TRUE(bar->paletteWidget()->isHidden());
    // A recording that ends after its stream stopped (the camera pulled out) gives back no tool.
    bar->onStartTakingStream();
    bar->lockForRecording();
    bar->onStopTakingStream();
    bar->unlockAfterRecording();
    EXPECT_EQ(usable(), QString());
}

TEST_F(LiveToolBar, ChartActionFollowsTheChartAndCursorHint)
{
    // A list of its own, because SetUp() does not record this signal.
    QList<bool> charts;
    QObject::connect(bar.get(), &UvcAnalyzeToolBar::signalSetChartVisible, [&](bool on) { charts << on; });
    bar->onStartTakingStream();
    bar->onChartVisbleChanged(true);
    EXPECT_TRUE(bar->chartAction()->isChecked());
    EXPECT_EQ(charts, QList<bool>{true});
    bar->checkIsrResolution(320, 240);
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    // The events go straight to the disabled switch, so no real mouse is needed. The cursor is
    // read from the bar, which shows the hint on the switch's behalf and has to drop it on
    // leaving.
    QCoreApplication::sendEvent(bar->isrSwitch(), &enter);
    EXPECT_EQ(bar->cursor().shape(), Qt::ForbiddenCursor);
    QCoreApplication::sendEvent(bar->isrSwitch(), &leave);
    EXPECT_EQ(bar->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
