// The analysis pages' status bar over generated materials: the hidden AGC block and its
// start-up state, the AGC mode following the material, the device texts, the range source
// switch and the slider's range from the material's temperatures.
#include "app/control/analysis/control/AisrSignalSender.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/rule.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/doublesliderruler.h"
#include "app/ui/MaterialTakedAnalyze/hintlabel.h"
#include "app/ui/MaterialTakedAnalyze/statusbar.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/app/ui/MaterialTakedAnalyze/analysis_widgets_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QHelpEvent>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>

#include <cmath>
#include <memory>

using namespace Tarvik;

namespace {

// Input for makeMaterial(). By default the picture spans 20 to 40 degrees, the camera -20 to 150
// and the manual AGC pair 25 to 35, so the pair lies inside both possible ranges. A test overrides
// only the fields it is about, and an out-of-range case comes from moving a single limit.
struct MaterialSpec
{
    int kind = MaterialKind_StandardPicture;
    int agcMode = AgcManual;
    float minimum = 20.0f;
    float maximum = 40.0f;
    float cameraLow = -20.0f;
    float cameraHigh = 150.0f;
    float agcLow = 25.0f;
    float agcHigh = 35.0f;
    std::string serial = "SN0001";
    std::string model = "CX-640";
};

// Builds a material with one global rule, which carries the picture's minimum and maximum, and
// gives the caller sole ownership. The parameter structures are fetched, changed in a few fields
// and set back, so their other fields keep the material's own values.
std::unique_ptr<IRTakedMaterial> makeMaterial(const MaterialSpec& spec)
{
    auto material = std::make_unique<IRTakedMaterial>();
    material->setFileType(spec.kind);
    RuleInfo info;
    info.strName = "Global";
    auto* rule = new Rule(0, RuleType_Global, info);
    RuleResult result;
    result.fMinTemp = spec.minimum;
    result.fMaxTemp = spec.maximum;
    // Both temperatures are marked as measured along with their values, so the rule result holds
    // the state as well as the number.
    result.iMinState = RuleValue_Measured;
    result.iMaxState = RuleValue_Measured;
    rule->setRuleResult(result);
    material->addRule(rule);
    DeviceParams device = material->getDeviceParams();
    device.fCameraRangeLow = spec.cameraLow;
    device.fCameraRangeHigh = spec.cameraHigh;
    material->setDeviceParams(device);
    ImageProcessParam param = material->getImageProcessParam();
    param.agcMode = static_cast<uint8_t>(spec.agcMode);
    // AGC limits are stored as integers with 8192 steps per degree: 25 becomes 204800 and 35
    // becomes 286720. The cast cuts the fraction off, so 9.8 is stored as 80281, which reads back
    // as about 9.7999.
    param.manualRangeLow = static_cast<int32_t>(spec.agcLow * 8192);
    param.manualRangeHigh = static_cast<int32_t>(spec.agcHigh * 8192);
    // The analysed pair repeats the manual pair, so a test gets the same limits whichever of the
    // two is read.
    param.analysedRangeLow = param.manualRangeLow;
    param.analysedRangeHigh = param.manualRangeHigh;
    material->setImageProcessParam(param);
    DeviceTexts texts;
    texts.strSerialNumber = spec.serial;
    texts.strModel = spec.model;
    material->setDeviceTexts(texts);
    return material;
}

// Holds the two models, the current material and the bar under test. The bar is declared after the
// models it points to, so it is also destroyed before them if TearDown() has not already released
// it.
class StatusBarTest : public AnalysisWidgetTest
{
protected:
    // A failed assertion here ends the set-up and keeps the test body from running. Celsius is the
    // starting unit because the expected temperatures are written in it.
    void SetUp() override
    {
        AnalysisWidgetTest::SetUp();
        ASSERT_TRUE(m_home.isValid());
        // The settings paths move to the temporary folder before the first setting is written.
        // QSettings objects created earlier would keep their old path, so this order keeps the
        // tests out of the user's own configuration.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
        BrandkitSpace::BrandkitTestControl::setNeutralOverride(false);
    }
    // The bar goes first, so that resetting the model can no longer reach it. The model is a plain
    // member, so reset() is its own method and does not destroy it; it runs while the material
    // still exists. The identity override outlives a single test and is therefore taken back here.
    void TearDown() override
    {
        bar.reset();
        model.reset();
        BrandkitSpace::BrandkitTestControl::setNeutralOverride(std::nullopt);
        AnalysisWidgetTest::TearDown();
    }
    // Creates and wires a new bar, replacing an earlier one, so a test may call it in a loop.
    // Settings that should affect start-up must be written before the call.
    void makeBar()
    {
        bar = std::make_unique<StatusBar>();
        // The spy is attached before the controls are initialised, otherwise the mode announced
        // during start-up would be missed.
        toolBarModes = std::make_unique<QSignalSpy>(bar.get(), &StatusBar::signalChangeAGCModeToolBar);
        bar->initAgcControls();
        bar->setMainTakedMaterialModel(&model);
        bar->setParamSettingModel(&params);
        bar->resize(1052, 48);
        bar->show();
    }
    // Hands a new material to the model, which gets a raw pointer while the fixture keeps
    // ownership. The change kind goes along with it: 1 for an ordinary change, 2 in the tests that
    // need the range check armed.
    void setMaterial(const MaterialSpec& spec, uint32_t change = 1)
    {
        auto next = makeMaterial(spec);
        model.setTakedMaterial(next.get(), change);
        material = std::move(next); // the previous one after the model has let it go
    }
    int checkedAgcItem() const { return bar->agcModeButton()->getLocalButtonGroup()->checkedId(); }
    int checkedSwitchItem() const { return bar->switchButton()->getLocalButtonGroup()->checkedId(); }
    // isHidden() reports the widget's own hidden flag and does not depend on whether the window is
    // on screen. The two helpers are not opposites: if just one label is hidden, both return
    // false, so a half-updated state fails either expectation.
    bool labelsShown() const { return !bar->deviceModelLabel()->isHidden() && !bar->hintLabel()->isHidden(); }
    bool labelsHidden() const { return bar->deviceModelLabel()->isHidden() && bar->hintLabel()->isHidden(); }

    QTemporaryDir m_home;
    MainTakedMaterialModel model;
    ParamSettingModel params;
    std::unique_ptr<IRTakedMaterial> material;
    std::unique_ptr<StatusBar> bar;
    std::unique_ptr<QSignalSpy> toolBarModes;
};

} // namespace

TEST_F(StatusBarTest, StartsWithTheAgcBlockHiddenAndAutoAnnounced)
{
    makeBar();
    QSignalSpy switchClicks(bar->switchButton(), &BrixControl::CRadioGroup::buttonClicked);
    EXPECT_TRUE(bar->agcModeButton()->isHidden());
    EXPECT_TRUE(bar->slider()->isHidden());
    EXPECT_TRUE(bar->switchButton()->isHidden());
    EXPECT_TRUE(labelsHidden());
    EXPECT_EQ(checkedSwitchItem(), 1);
    EXPECT_EQ(switchClicks.count(), 0);
    // The count is asserted first because the next line reads the first entry. In at(0).at(0) the
    // first index selects the emission and the second its argument.
    ASSERT_EQ(toolBarModes->count(), 1);
    EXPECT_EQ(toolBarModes->at(0).at(0).value<AgcMode>(), AgcAuto);
    EXPECT_EQ(checkedAgcItem(), 0);
    EXPECT_EQ(bar->slider()->objectName(), QStringLiteral("MuanalAGCWidget"));
    // Button 1 belongs to the smart mode. A maximum width of 0 leaves it in the group, so the ids
    // of the other buttons stay valid, but gives it no room.
    EXPECT_EQ(bar->agcModeButton()->getLocalButtonGroup()->button(1)->maximumWidth(), 0);
    EXPECT_EQ(bar->switchButton()->size(), QSize(48, 24));
}

// A stored choice of 0 or 1 must survive the creation of a bar, while a missing one is filled with
// 1. In the last case the value 0 is not written at all, because stored is false.
TEST_F(StatusBarTest, KeepsAStoredRangeChoiceAndFillsAMissingOne)
{
    struct Case
    {
        bool stored;
        int value;
        int expected;
    };
    for (const Case& c : {Case{true, 0, 0}, Case{true, 1, 1}, Case{false, 0, 1}}) {
        {
            // The inner scope destroys the settings object, whose destructor writes out the
            // clearing, before the bar is created and looks for the choice.
            QSettings settings;
            settings.clear();
        }
        if (c.stored)
            InternationalSetting().setTempRangeRelev(static_cast<InternationalSetting::TempRangeRelevanceEnum>(c.value));
        makeBar();
        EXPECT_EQ(InternationalSetting().tempRangeRelev(), c.expected) << c.stored << c.value;
    }
}

// Group items 0, 1 and 2 stand for auto, smart and manual. Mode 5 selects the smart item and mode
// 7 falls to auto, yet currentAgcMode() still returns the raw 5 or 7, so the material's own value
// is not replaced by the one announced.
TEST_F(StatusBarTest, ShowsTheMaterialsAgcModeAndAnnouncesItToTheToolBar)
{
    makeBar();
    struct Case
    {
        int mode;
        int item;
        AgcMode announced;
    };
    for (const Case& c : {Case{2, 2, AgcManual}, Case{5, 1, AgcSmart}, Case{7, 0, AgcAuto}}) {
        toolBarModes->clear();
        bar->applyAgcMode(c.mode);
        EXPECT_EQ(checkedAgcItem(), c.item) << c.mode;
        ASSERT_EQ(toolBarModes->count(), 1) << c.mode;
        EXPECT_EQ(toolBarModes->at(0).at(0).value<AgcMode>(), c.announced);
        EXPECT_EQ(bar->currentAgcMode(), c.mode);
        EXPECT_TRUE(labelsShown());
    }
    toolBarModes->clear();
    QSignalSpy pageModes(bar.get(), &StatusBar::signalChangeAGCMode);
    // Here 7 is dropped without any signal, although applyAgcMode() accepted it as auto. A known
    // mode such as manual goes out on both signals, once each.
    bar->onAgcModeChanged(static_cast<AgcMode>(7));
    EXPECT_EQ(toolBarModes->count(), 0);
    EXPECT_EQ(pageModes.count(), 0);
    bar->onAgcModeChanged(AgcManual);
    EXPECT_EQ(toolBarModes->count(), 1);
    ASSERT_EQ(pageModes.count(), 1);
    EXPECT_EQ(pageModes.at(0).at(0).value<AgcMode>(), AgcManual);

    // A click in the mode group announces the mode to the page too.
    pageModes.clear();
    bar->onAgcModeButtonClicked(1);
    ASSERT_EQ(pageModes.count(), 1);
    EXPECT_EQ(pageModes.at(0).at(0).value<AgcMode>(), AgcSmart);
}

// The override is set before the bar exists, and a material is loaded so that there is something
// to show. Without the override, setMaterial() makes the labels visible, as the next test checks;
// with it, even the explicit setInfoLabelsHidden(false) must not.
TEST_F(StatusBarTest, NeutralIdentityKeepsTheDeviceLabelsHiddenOnEveryPath)
{
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(true);
    makeBar();
    setMaterial(MaterialSpec());
    bar->applyAgcMode(2);
    EXPECT_TRUE(labelsHidden());
    bar->applyAgcMode(1);
    EXPECT_TRUE(labelsHidden());
    bar->onDataChanged(nullptr);
    EXPECT_TRUE(labelsHidden());
    emit params.signalModelInited();
    EXPECT_TRUE(labelsHidden());
    bar->setInfoLabelsHidden(false);
    EXPECT_TRUE(labelsHidden());
}

TEST_F(StatusBarTest, FollowsMaterialChangesButNotItsOwnOrTheUpscalersAnnouncements)
{
    makeBar();
    material = makeMaterial(MaterialSpec());
    {
        // With the model's signals blocked, the bar does not hear of the material: the model holds
        // manual while the bar is still on auto. If the bar had already followed, ignoring the
        // senders below could not be told from obeying them.
        const QSignalBlocker blocker(&model);
        model.setTakedMaterial(material.get(), 1);
    }
    ASSERT_NE(model.getInterface(), nullptr);
    const QObject* ignored[] = {bar.get(), bar->slider(), AisrSignalSender::getInstance()};
    for (const QObject* sender : ignored) {
        toolBarModes->clear();
        bar->onDataChanged(sender);
        EXPECT_EQ(toolBarModes->count(), 0);
        EXPECT_EQ(bar->currentAgcMode(), AgcAuto);
    }

    // A null sender is not one of the ignored ones, so the refresh flag alone holds this change
    // back. It is switched on again for the materials that follow.
    model.setRefreshView(false);
    bar->onDataChanged(nullptr);
    EXPECT_EQ(bar->currentAgcMode(), AgcAuto);
    model.setRefreshView(true);

    struct Case
    {
        int kind;
        bool enabled;
    };
    // The picture kind decides only whether the mode group can be used: a plain picture disables
    // it, but its device labels are shown like the others.
    for (const Case& c : {Case{MaterialKind_StandardPicture, true}, Case{MaterialKind_OfflinePicture, true},
                          Case{MaterialKind_PlainPicture, false}}) {
        MaterialSpec spec;
        spec.kind = c.kind;
        setMaterial(spec);
        EXPECT_EQ(bar->agcModeButton()->isEnabled(), c.enabled) << c.kind;
        EXPECT_TRUE(labelsShown()) << c.kind;
    }

    // Taking the material away from the model hides the labels again; the fixture still owns the
    // last material.
    model.setTakedMaterial(nullptr);
    EXPECT_TRUE(labelsHidden());
}

TEST_F(StatusBarTest, ChangeKindTwoArmsTheRangeCheck)
{
    makeBar();
    // The click leaves the check disarmed, so the pending state seen below can only come from
    // change kind 2.
    bar->onSwitchButtonClicked(1);
    EXPECT_FALSE(bar->relevanceCheckPending());
    setMaterial(MaterialSpec(), 2);
    EXPECT_TRUE(bar->relevanceCheckPending());
    EXPECT_FALSE(bar->limitClampNoted());
}

TEST_F(StatusBarTest, ShowsTheDeviceTextsAsPlainTextWithTheSerialCut)
{
    makeBar();
    MaterialSpec spec;
    spec.serial = "ABC123456789";
    spec.model = "<i>M</i>";
    setMaterial(spec);
    bar->refresh();
    // The tip's labels are looked up once and used again after the second refresh, so the tip has
    // to update its labels and not rebuild them.
    auto* serial = bar->hintLabel()->tip()->findChild<QLabel*>(QStringLiteral("serialNoVarLabel"));
    auto* type = bar->hintLabel()->tip()->findChild<QLabel*>(QStringLiteral("deviceTypeVarLabel"));
    ASSERT_NE(serial, nullptr);
    ASSERT_NE(type, nullptr);
    // Of the twelve characters of ABC123456789 the last nine remain. The model text contains
    // markup and must appear letter by letter, not as an italic M.
    EXPECT_EQ(serial->text(), QStringLiteral("123456789"));
    EXPECT_EQ(bar->deviceModelLabel()->text(), QStringLiteral("<i>M</i>"));
    EXPECT_EQ(bar->deviceModelLabel()->textFormat(), Qt::PlainText);

    // An empty model text hides only its own label; the serial number beside it stays.
    spec.model.clear();
    setMaterial(spec);
    bar->refresh();
    EXPECT_TRUE(type->isHidden());
    EXPECT_FALSE(serial->isHidden());
}

TEST_F(StatusBarTest, SourceSwitchStoresTheRangeChoice)
{
    makeBar();
    // The bar fills a missing choice with 1, so the sequence 0, 1, 0 changes the stored value at
    // each step and no step passes on a leftover.
    for (int index : {0, 1, 0}) {
        bar->onSwitchButtonClicked(index);
        EXPECT_EQ(InternationalSetting().tempRangeRelev(), index);
        EXPECT_FALSE(bar->relevanceCheckPending());
        EXPECT_FALSE(bar->limitClampNoted());
    }
}

TEST_F(StatusBarTest, SwitchButtonsShowTheirToolTips)
{
    makeBar();
    BrixControl::Testing::clearLogs();
    QButtonGroup* group = bar->switchButton()->getLocalButtonGroup();
    for (int id : {0, 1}) {
        // The help event is sent straight to each button, which avoids waiting for a hover delay
        // and does not depend on the mouse position.
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), group->button(id)->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(group->button(id), &event);
    }
    const auto calls = BrixControl::Testing::toolTipCalls();
    // The size is checked first because size() - 2 would wrap around on a shorter log. Only the
    // last two entries are compared, so additional earlier calls do no harm.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].text, QStringLiteral("Camera temperature range"));
    EXPECT_EQ(calls.back().text, QStringLiteral("Target high and low temperature"));
}

// Slider positions run from 0 to 100000 across the current range. The setting is written directly,
// so updateAgcRange() has to be called for the slider to take it up.
TEST_F(StatusBarTest, RangeFollowsTheRelevanceSetting)
{
    makeBar();
    setMaterial(MaterialSpec());
    DoubleSliderRuler* slider = bar->slider();

    InternationalSetting().setTempRangeRelev(InternationalSetting::CameraTempRange);
    bar->updateAgcRange();
    EXPECT_NEAR(slider->valueAt(0), -20.0, 1e-9);
    EXPECT_NEAR(slider->valueAt(100000), 150.0, 1e-9);
    // The ends must match almost exactly, but the AGC pair gets a tolerance of 0.05. One slider
    // position is 0.0017 degrees over a span of 170, so this leaves room for rounding.
    EXPECT_NEAR(slider->currentValues().first, 25.0, 0.05);
    EXPECT_NEAR(slider->currentValues().second, 35.0, 0.05);

    InternationalSetting().setTempRangeRelev(InternationalSetting::TargetHighLowTemp);
    bar->updateAgcRange();
    // The target range is wider than the picture: 20 to 40 gets ten degrees on each side and
    // becomes 10 to 50.
    EXPECT_NEAR(slider->valueAt(0), 10.0, 1e-9);
    EXPECT_NEAR(slider->valueAt(100000), 50.0, 1e-9);
    EXPECT_EQ(slider->unitSuffix(), temperatureUnitSymbol(0));
}

// Minimum, maximum and both AGC limits are 30, so the span is zero, and dividing by it would give
// infinity or no number. Position 0 must still read 30.
TEST_F(StatusBarTest, AUniformPictureWithAutoLimitsGivesAFiniteSpan)
{
    makeBar();
    MaterialSpec spec;
    spec.minimum = spec.maximum = 30.0f;
    spec.agcLow = spec.agcHigh = 30.0f;
    setMaterial(spec);
    bar->slider()->enableAutoSwitch();
    InternationalSetting().setTempRangeRelev(InternationalSetting::TargetHighLowTemp);
    bar->updateAgcRange();
    EXPECT_TRUE(std::isfinite(bar->slider()->valueAt(0)));
    EXPECT_TRUE(std::isfinite(bar->slider()->valueAt(100000)));
    EXPECT_NEAR(bar->slider()->valueAt(0), 30.0, 1e-9);
}

TEST_F(StatusBarTest, AnAgcPairOutsideTheTargetSpanSwitchesToTheCameraRange)
{
    makeBar();
    MaterialSpec spec;
    spec.agcLow = 9.8f; // 0.2 below the span 10 .. 50
    // Change kind 2 arms the range check that makes the switch possible. The camera range of -20
    // to 150 contains 9.8, so after the switch nothing needs clamping and no new AGC values are
    // announced.
    setMaterial(spec, 2);
    InternationalSetting().setTempRangeRelev(InternationalSetting::TargetHighLowTemp);
    QSignalSpy values(bar.get(), &StatusBar::signalAgcValueChanged);
    bar->updateAgcRange();
    EXPECT_EQ(InternationalSetting().tempRangeRelev(), 0);
    EXPECT_EQ(checkedSwitchItem(), 0);
    EXPECT_EQ(values.count(), 0);
}

// The low limit -25 is raised to the camera's -20 and the high limit 35 stays. In Fahrenheit the
// signal must still carry -20 and 35, not -4 and 95. A second update finds the pair already
// corrected and stays silent.
TEST_F(StatusBarTest, AClampedPairIsAnnouncedOnceInCelsius)
{
    for (auto unit : {InternationalSetting::Celsius, InternationalSetting::Fahrenheit}) {
        InternationalSetting().setTempUnit(unit);
        makeBar();
        MaterialSpec spec;
        spec.agcLow = -25.0f; // below the camera range
        setMaterial(spec);
        InternationalSetting().setTempRangeRelev(InternationalSetting::CameraTempRange);
        QSignalSpy values(bar.get(), &StatusBar::signalAgcValueChanged);
        bar->updateAgcRange();
        ASSERT_EQ(values.count(), 1) << unit;
        EXPECT_NEAR(values.at(0).at(0).toDouble(), -20.0, 1e-3) << unit;
        EXPECT_NEAR(values.at(0).at(1).toDouble(), 35.0, 1e-3) << unit;
        bar->updateAgcRange();
        EXPECT_EQ(values.count(), 1) << unit;
    }
}

TEST_F(StatusBarTest, ParameterModelInitShowsTheLabelsAndTheModelsMode)
{
    makeBar();
    emit params.signalModelInited();
    EXPECT_TRUE(labelsHidden()); // no material yet
    setMaterial(MaterialSpec());
    // setMaterial() has just shown the labels, so they are hidden by hand; the signal must then
    // not bring them back.
    bar->setInfoLabelsHidden(true);
    emit params.signalModelInited();
    // The parameter model without a picture has AGC mode 0: the block and labels stay hidden.
    EXPECT_TRUE(labelsHidden());
    EXPECT_TRUE(bar->slider()->isHidden());
    EXPECT_TRUE(bar->switchButton()->isHidden());
}

TEST_F(StatusBarTest, AutoLimitChangesPassOnlyWhileAnAutoButtonIsChecked)
{
    makeBar();
    MaterialSpec spec;
    setMaterial(spec);
    ASSERT_TRUE(params.setTakedMaterial(material.get()));
    ASSERT_EQ(params.getAgcMode(), AgcManual); // the picture's mode
    bar->slider()->enableAutoSwitch();
    // The bar is put on auto while the material is changed to smart without the model announcing
    // it. The two now differ, so a later switch to smart proves that onDataChanged() let the
    // change through.
    bar->applyAgcMode(AgcAuto);
    bar->onAgcModeChanged(AgcAuto);
    ImageProcessParam param = material->getImageProcessParam();
    param.agcMode = AgcSmart;
    material->setImageProcessParam(param);
    ASSERT_TRUE(bar->currentAgcMode() != AgcSmart);

    // The same change type 7 is delivered twice. Only the auto button's state differs between the
    // two calls, and one checked button is enough to let the change pass.
    model.setChangeType(7);
    bar->onDataChanged(nullptr);
    EXPECT_NE(bar->currentAgcMode(), AgcSmart); // no auto limit: the change stays out

    bar->slider()->leftTip()->autoButton()->setChecked(true);
    bar->onDataChanged(nullptr);
    EXPECT_EQ(bar->currentAgcMode(), AgcSmart);
}
