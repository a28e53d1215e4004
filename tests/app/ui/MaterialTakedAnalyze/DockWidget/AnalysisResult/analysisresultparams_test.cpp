// The parameter panel of the analysis result dock: the emissivity validator and its three
// paths, display units, capabilities, the rule rows, quiet refreshes, the restore buttons and
// the width of the rule-name box.
#include "tests/app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresult_fixture.h"

#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/cdoublevalidator.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>

#include <cmath>
#include <memory>
#include <vector>

using namespace Tarvik;
using namespace AnalysisResultFixture;

namespace {

// validate() takes the text by reference and may rewrite it, so each case checks both the state
// and the text left behind. "abc" is refused and emptied, while "0.123" is refused for its third
// decimal and stays as typed. The text "0" lies below the minimum of 0.01 and passes only with
// skipZeroCheck set, and a lone "-" passes as well.
TEST(CDoubleValidator, ValidatesWhileTyping)
{
    struct Case
    {
        QLocale locale;
        QString input;
        bool skipZero;
        QValidator::State state;
        QString after;
    };
    // The C locale expects a point and the German one a comma, so "0,85" is a valid number only
    // under the second.
    const QLocale c(QLocale::C);
    const QLocale german(QLocale::German, QLocale::Germany);
    const std::vector<Case> cases = {
        {c, "", true, QValidator::Intermediate, ""},
        {c, "-", true, QValidator::Acceptable, "-"},
        {c, "0.5", true, QValidator::Acceptable, "0.5"},
        {c, "0.123", true, QValidator::Invalid, "0.123"},
        {c, "abc", true, QValidator::Invalid, ""},
        {c, "0", false, QValidator::Invalid, "0"},
        {c, "0", true, QValidator::Acceptable, "0"},
        {german, "0,85", true, QValidator::Acceptable, "0,85"},
    };
    for (const Case& k : cases) {
        // A fresh validator for each case keeps the locale and the zero flag of one case out of
        // the next.
        CDoubleValidator validator(0.01, 1.0, 2);
        validator.setLocale(k.locale);
        validator.skipZeroCheck = k.skipZero;
        // The case is const and validate() needs a string it can change, hence the copy. The
        // position starts at the end of the text, as after typing it.
        QString input = k.input;
        int pos = input.size();
        EXPECT_EQ(validator.validate(input, pos), k.state) << k.input.toStdString();
        EXPECT_EQ(input, k.after) << k.input.toStdString();
    }
}

// Ties a dock to its two models and a material owned by the test. A test builds a material with
// paramMaterial(), hands it to bind(), which waits for the posted refreshes, and then reads the
// widgets through ui() or spies on the dock's signals. The models and the dock receive raw
// pointers, so the fixture alone owns every object and decides the order of destruction.
class ParamPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected texts use a decimal point, so the default locale is fixed before any widget
        // is created and picks it up.
        QLocale::setDefault(QLocale::c());
        units = std::make_unique<ScopedUnits>(InternationalSetting::Celsius, InternationalSetting::SquareMetre);
        dock = std::make_unique<AnalysisResultDock>();
        // The object name decides how the dock behaves: under the picture name the restore buttons
        // can appear, under the video name the same refresh hides them.
        dock->setObjectName(QString::fromLatin1(AnalysisResultDock::kPictureDockName));
        dock->resize(400, 760);
        model = std::make_unique<MainTakedMaterialModel>();
        params = std::make_unique<ParamSettingModel>();
        // The parameter model gets the material model before the dock gets either, so the dock
        // never sees a half-connected pair.
        params->setMainTakedMaterialModel(model.get());
        dock->setMainTakedMaterialModel(model.get());
        dock->setParamSettingModel(params.get());
    }
    // Destruction runs against the direction of the raw pointers: the dock goes before the models
    // it was given, and params before the model it was given. Posts still queued are drained after
    // that, while the material still exists.
    void TearDown() override
    {
        dock.reset();
        params.reset();
        model.reset();
        EXPECT_TRUE(drainPosts(1));
        material.reset();
        units.reset();
    }

    // Binds the material as the windows do (kept by the test), then waits for the refreshes.
    bool bind(std::unique_ptr<IRTakedMaterial> m)
    {
        // The next line destroys the previously bound material, so the model is reset while that
        // object is still alive. This matters in tests that call bind() more than once.
        model->reset();
        material = std::move(m);
        params->setTakedMaterial(material.get());
        // The test emits the model's signal itself, as setting the material alone is not what the
        // dock waits for here. The result of drainPosts() is passed on, and callers assert it
        // before reading a widget.
        emit params->signalModelInited();
        return drainPosts();
    }

    // A radiometric picture whose rules carry distances and emissivities; P1 (id 3) has
    // alarm type 1 above 30 degrees; the camera range -20..150.
    std::unique_ptr<IRTakedMaterial> paramMaterial(int kind = MaterialKind_OfflinePicture)
    {
        auto m = rulesMaterial(kind);
        DeviceParams device = m->getDeviceParams();
        // These limits come back as the range of the alarm threshold box once a rule with an alarm
        // is selected.
        device.fCameraRangeLow = -20.0f;
        device.fCameraRangeHigh = 150.0f;
        m->setDeviceParams(device);
        for (uint32_t id : {0u, 1u, 2u, 3u}) {
            Rule* rule = m->getRule(id);
            // The rule's data is edited in a local copy, so nothing changes in the rule until
            // setRuleInfo() is called.
            RuleInfo info = rule->getRuleInfo();
            info.fDistance = 10.0f;
            info.fReflectedTemp = 25.0f;
            if (id == 3) {
                info.iAlarmType = 1;
                info.fAlarmThreshold = 30.0f;
            }
            rule->setRuleInfo(info);
        }
        GlobalTempParam global;
        m->getGlobalTempParam(global);
        global.ambientTemp = 25.0f;
        global.humidity = 60.0f;
        // The cast truncates: 0.9 * 8192 = 7372.8 is stored as 7372.
        global.deviceValue1 = int32_t(0.9 * 8192);
        global.deviceValue2 = 20 * 8192;
        m->setGlobalTempParam(global);
        // Must stay the last step before the return: the state kept here is what the restore
        // buttons compare with and send back. Values set before it count as loaded, and changes a
        // test makes afterwards count as differences.
        m->keepOriginalState();
        return m;
    }

    const Ui_AnalysisResultDock& ui() const { return dock->ui(); }

    std::unique_ptr<ScopedUnits> units;
    std::unique_ptr<AnalysisResultDock> dock;
    std::unique_ptr<MainTakedMaterialModel> model;
    std::unique_ptr<ParamSettingModel> params;
    std::unique_ptr<IRTakedMaterial> material;
};

// Three ways lead to signalEmissivityChanged: choosing a list entry, changing the edit text, and
// finishing the edit. The spy is cleared between them so that each path is counted alone.
TEST_F(ParamPanelTest, EmissivityPaths)
{
    ASSERT_TRUE(bind(paramMaterial()));
    QSignalSpy emitted(dock.get(), &AnalysisResultDock::signalEmissivityChanged);
    BrixControl::CBaseComboBox* box = ui().EmissivityComboBox;
    ASSERT_EQ(box->count(), 15);
    EXPECT_EQ(box->itemText(6), QStringLiteral("(0.85)Wood"));
    // Choosing "(0.85)Wood" leaves just the number 0.85 in the edit field. At least one emission
    // is required here, not exactly one as on the other two paths, and the first must already
    // carry the value.
    box->setCurrentIndex(6);
    ASSERT_GE(emitted.count(), 1);
    EXPECT_FLOAT_EQ(emitted.at(0).at(0).toFloat(), 0.85f);
    EXPECT_EQ(box->lineEdit()->text(), QStringLiteral("0.85"));

    emitted.clear();
    // The full entry text put into the field is reduced to the number between the parentheses and
    // reported once, although the field is rewritten in the process.
    box->setEditText(QStringLiteral("(0.85)Wood"));
    EXPECT_EQ(box->lineEdit()->text(), QStringLiteral("0.85"));
    ASSERT_EQ(emitted.count(), 1);
    EXPECT_FLOAT_EQ(emitted.at(0).at(0).toFloat(), 0.85f);

    emitted.clear();
    // An opening parenthesis with no number and no closing one yields no value, so nothing may be
    // sent.
    box->setEditText(QStringLiteral("(abc"));
    EXPECT_EQ(emitted.count(), 0);

    // Finishing an edit clamps to 0.01..1.00. A text that had to be replaced is written with two
    // decimals, so "1.5" becomes "1.00" and "-" becomes "0.01", while the valid "0.5" keeps the
    // form in which it was typed.
    const struct
    {
        QString typed;
        QString shown;
        float sent;
    } finishes[] = {{"0", "0.01", 0.01f}, {"1.5", "1.00", 1.0f}, {"-", "0.01", 0.01f}, {"0.5", "0.5", 0.5f}};
    for (const auto& f : finishes) {
        emitted.clear();
        // QLineEdit::setText() does not emit editingFinished, so the test emits it. The count of
        // one covers both lines: changing the text and finishing the edit must not report the
        // value twice.
        box->lineEdit()->setText(f.typed);
        emit box->lineEdit()->editingFinished();
        EXPECT_EQ(box->lineEdit()->text(), f.shown) << f.typed.toStdString();
        ASSERT_EQ(emitted.count(), 1) << f.typed.toStdString();
        EXPECT_FLOAT_EQ(emitted.at(0).at(0).toFloat(), f.sent);
    }
}

// The boxes show the chosen unit while the signals carry metres and degrees Celsius. Each part
// changes a unit, triggers the refresh that reads it, and compares the boxes with converted
// values.
TEST_F(ParamPanelTest, BoxesInDisplayUnits)
{
    // The dock is never given this object, yet it follows the unit set through it: the settings
    // are shared between instances.
    InternationalSetting settings;
    settings.setLengthUnit(InternationalSetting::Foot);
    ASSERT_TRUE(bind(paramMaterial()));
    // The rules' distance of 10 metres is 32.808 feet, shown with one decimal.
    EXPECT_EQ(ui().DistanceDoubleSpinBox->text(), QStringLiteral("32.8 ft"));
    QSignalSpy distance(dock.get(), &AnalysisResultDock::signalDistanceChanged);
    ui().DistanceDoubleSpinBox->setValue(32.8);
    emit ui().DistanceDoubleSpinBox->editingFinished();
    ASSERT_EQ(distance.count(), 1);
    // The value sent is computed from the displayed number: 32.8 * 0.3048 = 9.99744 metres, not
    // the 10 metres the rule holds.
    EXPECT_NEAR(distance.at(0).at(0).toFloat(), 9.99744, 1e-5);
    // The limit is 999.99 metres, and 999.99 / 0.3048 = 3280.807 feet. QDoubleSpinBox rounds its
    // bounds to its decimals, hence the tolerance.
    EXPECT_NEAR(ui().pDistanceDoubleSpinBox->maximum(), 3280.807086614173, 0.005);

    settings.setLengthUnit(InternationalSetting::Millimetre);
    // Two separate calls take up a new length unit: refresh 2826 rewrites the rule's distance box,
    // and loadAreaParams() sets the range of pDistanceDoubleSpinBox.
    dock->runRefresh(2826);
    EXPECT_EQ(ui().DistanceDoubleSpinBox->cleanText(), QStringLiteral("10000.0"));
    dock->loadAreaParams();
    EXPECT_DOUBLE_EQ(ui().pDistanceDoubleSpinBox->maximum(), 999990.0);
    settings.setLengthUnit(InternationalSetting::Metre);
    dock->loadAreaParams();
    EXPECT_DOUBLE_EQ(ui().pDistanceDoubleSpinBox->maximum(), 999.99);

    // The bounds are the Celsius ranges -100..100, -40..80 and the upper limit 1000 after
    // conversion. The factors are slightly off the textbook ones: 100 * 1.7999267578125 + 32 =
    // 211.99267578125, and -100 becomes 173.14990234375 in Kelvin. Expected values must use these
    // factors, not 1.8 and 273.15.
    const struct
    {
        InternationalSetting::TempUnitEnum unit;
        double ambientLow, ambientHigh, windowLow, windowHigh, reflectedHigh;
    } ranges[] = {{InternationalSetting::Kelvin, 173.14990234375, 373.14990234375, 233.14990234375, 353.14990234375,
                   1273.14990234375},
                  {InternationalSetting::Fahrenheit, -147.99267578125, 211.99267578125, -39.9970703125, 175.994140625,
                   1831.9267578125}};
    for (const auto& r : ranges) {
        settings.setTempUnit(r.unit);
        dock->runRefresh(2797);
        // The tolerance of 0.051 leaves room for a bound rounded to tenths.
        EXPECT_NEAR(ui().EnvTempDoubleSpinBox->minimum(), r.ambientLow, 0.051);
        EXPECT_NEAR(ui().EnvTempDoubleSpinBox->maximum(), r.ambientHigh, 0.051);
        EXPECT_NEAR(ui().OptTempDoubleSpinBox->minimum(), r.windowLow, 0.051);
        EXPECT_NEAR(ui().OptTempDoubleSpinBox->maximum(), r.windowHigh, 0.051);
        EXPECT_NEAR(ui().ReflectTempDoubleSpinBox->maximum(), r.reflectedHigh, 0.051);
    }
    QSignalSpy ambient(dock.get(), &AnalysisResultDock::signalEnvTempChanged);
    // The loop ended in Fahrenheit, so this is 212 degrees Fahrenheit. The upper bound of 211.9927
    // has to be rounded to 212.0 for the value to fit. With the bound unrounded, the box would
    // clamp it and the signal would carry 100.0 instead of about 100.004.
    ui().EnvTempDoubleSpinBox->setValue(212.0);
    emit ui().EnvTempDoubleSpinBox->editingFinished();
    ASSERT_EQ(ambient.count(), 1);
    EXPECT_FLOAT_EQ(ambient.at(0).at(0).toFloat(), float((212.0 - 32.0) / 1.7999267578125));
}

// The first half feeds capability sets straight into applyParamMode(); the second binds a picture
// that carries its own capability entries. Enabled state and visibility are checked separately,
// because a missing capability may disable a box and still leave its row on show.
TEST_F(ParamPanelTest, CapabilitiesEnableTheBoxes)
{
    ASSERT_TRUE(bind(paramMaterial()));
    dock->show();
    struct Case
    {
        const char* name;
        MaterialCapability capability;
        bool recomputable;
        bool distancePage;
        bool transmittance;
    };
    MaterialCapability offline;
    offline.byRadiometric = 1;
    offline.byOffline = 1;
    offline.byCapability6 = 1;
    offline.byCapability8 = 1;
    // Each further set differs from the first in one flag, so a changed expectation can be traced
    // to that flag.
    MaterialCapability fixed = offline;
    fixed.byOffline = 0;
    MaterialCapability noDistance = offline;
    noDistance.byCapability6 = 0;
    MaterialCapability noTransmittance = offline;
    noTransmittance.byCapability8 = 0;
    const Case cases[] = {{"recomputable", offline, true, false, true},
                          {"not recomputable", fixed, false, false, false},
                          {"no distance capability", noDistance, true, true, true},
                          {"no transmittance capability", noTransmittance, true, false, false}};
    // All cases run on the same dock, so the mode has to undo as well as apply: the third case
    // expects the boxes enabled again that the second one disabled.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dock->applyParamMode(c.capability);
        EXPECT_EQ(ui().EmissivityComboBox->isEnabled(), c.recomputable);
        EXPECT_EQ(ui().ReflectTempDoubleSpinBox->isEnabled(), c.recomputable);
        EXPECT_EQ(ui().OptTransmitDoubleSpinBox->isEnabled(), c.transmittance);
        EXPECT_EQ(ui().IRWidget->isVisibleTo(dock.get()), c.recomputable);
        EXPECT_EQ(ui().OptTransmitLabel->isVisibleTo(dock.get()), c.recomputable);
        // The distance has two pages, the box and a plain label. The missing distance capability
        // switches to the label; a picture that cannot be recomputed keeps the box page but with
        // the box disabled.
        EXPECT_EQ(ui().DistStackedWidget->currentWidget() == ui().lablePage, c.distancePage);
        EXPECT_EQ(ui().DistanceDoubleSpinBox->isEnabled(), c.recomputable && !c.distancePage);
        if (c.distancePage) {
            EXPECT_EQ(ui().DistanceDisableLabel->text(), QStringLiteral("  --"));
            EXPECT_EQ(ui().DistanceDisableLabel->toolTip(), QStringLiteral("--"));
        }
    }

    // Entries 3, 4 and 27 of the picture's capability set; missing entries count as true.
    EXPECT_TRUE(ui().EnvTempDoubleSpinBox->isEnabled());
    EXPECT_TRUE(ui().EnvHumiDoubleSpinBox->isEnabled());
    EXPECT_TRUE(ui().AlarmTypeComboBox->isVisibleTo(dock.get()));
    // A default-built CapabilityItem under one of these ids counts as not supported, unlike an
    // absent entry. The picture bound before has none of them and showed the controls enabled.
    auto frame = std::make_shared<OndraSDK::OndraAnalysisDataCallBack>();
    for (int id : {3, 4, 27})
        frame->capabilities[id] = OndraSDK::CapabilityItem();
    auto limited = std::make_unique<IRTakedMaterial>(frame);
    limited->setFileType(MaterialKind_OfflinePicture);
    addRule(*limited, 0, RuleType_Global, "Global", result(30, 20, 25));
    ASSERT_TRUE(bind(std::move(limited)));
    // The mode applied is the fully capable one, so what is disabled or hidden now is due to the
    // picture's entries.
    dock->applyParamMode(offline);
    EXPECT_FALSE(ui().EnvTempDoubleSpinBox->isEnabled());
    EXPECT_FALSE(ui().EnvHumiDoubleSpinBox->isEnabled());
    EXPECT_FALSE(ui().AlarmTypeComboBox->isVisibleTo(dock.get()));
    EXPECT_FALSE(ui().AlarmTypeLabel->isVisibleTo(dock.get()));
}

// Starts on the global rule, which has no alarm, then chooses rule 3 with alarm type 1. The
// threshold row appears, the content may grow from at most 80 to 100, and the copy button gives
// way.
TEST_F(ParamPanelTest, RuleRowsFollowTheAlarmTypeAndTheChoice)
{
    ASSERT_TRUE(bind(paramMaterial(MaterialKind_StandardPicture)));
    dock->show();
    EXPECT_EQ(dock->selectedRuleId(), 0u);
    EXPECT_TRUE(ui().AlarmThredDoubleSpinBox->isHidden());
    EXPECT_LE(ui().ruleThermParamContent->maximumHeight(), 80);
    EXPECT_TRUE(ui().copyRulePushButton->isVisible());
    ASSERT_EQ(ui().ruleNameComboBox->count(), 4);

    QSignalSpy selected(dock.get(), &AnalysisResultDock::signalSelectRule);
    std::vector<int> refreshes;
    // Installed after bind(), so the refreshes of the first load are not recorded and the list
    // holds what the choice alone caused.
    dock->setRefreshObserver([&](int number) { refreshes.push_back(number); });
    // The rule id is stored as the item's data, so the entry is found by id and not by its place
    // in the list.
    ui().ruleNameComboBox->setCurrentIndex(ui().ruleNameComboBox->findData(3));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toUInt(), 3u);
    // The signal is sent at once but the refresh is posted, so the queue must be drained before
    // the boxes are read. Choosing a rule must cost exactly one refresh, number 2167.
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(refreshes, std::vector<int>({2167}));
    EXPECT_TRUE(ui().AlarmThredDoubleSpinBox->isVisible());
    // The threshold's range is the camera range set in paramMaterial(), -20..150, and its value is
    // the rule's 30.
    EXPECT_DOUBLE_EQ(ui().AlarmThredDoubleSpinBox->minimum(), -20.0);
    EXPECT_DOUBLE_EQ(ui().AlarmThredDoubleSpinBox->maximum(), 150.0);
    EXPECT_DOUBLE_EQ(ui().AlarmThredDoubleSpinBox->value(), 30.0);
    EXPECT_EQ(ui().ruleThermParamContent->maximumHeight(), 100);
    EXPECT_FALSE(ui().copyRulePushButton->isVisible());
    EXPECT_EQ(ui().AlarmTypeComboBox->currentData().toInt(), 1);
}

// Filling boxes from the model must not look like an edit by the user. The spies are attached
// before bind(), so the first load is checked as well as the refreshes run directly.
TEST_F(ParamPanelTest, RefreshesEmitNoEdits)
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject* meta = dock->metaObject();
    // Starting at methodOffset() leaves out the signals inherited from the base classes.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            spies.push_back(std::make_unique<QSignalSpy>(dock.get(), method));
    }
    // Guards the enumeration: an empty or shortened list would let the test pass without watching
    // anything. Adding or removing a signal of the dock means changing this number.
    ASSERT_EQ(spies.size(), 28u);
    ASSERT_TRUE(bind(paramMaterial()));
    for (int number : {2459, 2797, 2826, 2873, 2167, 1805})
        dock->runRefresh(number);
    for (const auto& spy : spies)
        EXPECT_EQ(spy->count(), 0) << spy->signal().toStdString();
}

TEST_F(ParamPanelTest, RestoreButtonsShowDifferencesFromTheLoadedState)
{
    struct Case
    {
        const char* name;
        std::function<void(IRTakedMaterial&)> change;
        const char* shown; // the only restore button shown, or null
        uint32_t rule;
    };
    // The helper returns a function that holds its own copy of the delta, so the case table can
    // call it after the helper has returned.
    const auto ambient = [](float delta) {
        return [delta](IRTakedMaterial& m) {
            GlobalTempParam g;
            m.getGlobalTempParam(g);
            g.ambientTemp += delta;
            m.setGlobalTempParam(g);
        };
    };
    const auto emissivity = [](uint32_t id, float delta) {
        return [id, delta](IRTakedMaterial& m) {
            Rule* rule = m.getRule(id);
            RuleInfo info = rule->getRuleInfo();
            info.fEmissivity += delta;
            rule->setRuleInfo(info);
        };
    };
    const std::vector<Case> cases = {
        {"ambient +0.02", ambient(0.02f), "restoreBaseBtn", 0},
        {"ambient +0.005", ambient(0.005f), nullptr, 0},
        {"transmittance word",
         [](IRTakedMaterial& m) {
             GlobalTempParam g;
             m.getGlobalTempParam(g);
             // A small step of the stored integer is enough to count as a difference.
             g.deviceValue1 += 8;
             m.setGlobalTempParam(g);
         },
         "restoreIRBtn", 0},
        {"area triple",
         [](IRTakedMaterial& m) {
             ObjectAreaParam area;
             m.getObjectAreaParam(area);
             area.focalLength += 8192;
             m.setObjectAreaParam(area);
         },
         "restoreAreaBtn", 0},
        {"rule emissivity +0.002", emissivity(3, 0.002f), "restoreRuleBtn", 3},
        {"rule emissivity +0.0005", emissivity(3, 0.0005f), nullptr, 3},
        {"line rule", emissivity(2, 0.05f), nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = paramMaterial();
        // The change comes after keepOriginalState() has run inside paramMaterial(), so it is a
        // difference and not part of the loaded state.
        c.change(*m);
        ASSERT_TRUE(bind(std::move(m)));
        // The rule's button is judged for the selected rule, so the selection must come before
        // refresh 2873, which updates the buttons.
        dock->onRuleSelected(nullptr, c.rule);
        dock->runRefresh(2873);
        // The dock is not shown in this test, so isVisible() would be false for each button.
        // isHidden() reads the button's own flag.
        for (BrixControl::CIconPushButton* button : {ui().restoreAreaBtn, ui().restoreBaseBtn, ui().restoreIRBtn, ui().restoreRuleBtn})
            EXPECT_EQ(!button->isHidden(), c.shown && button->objectName() == QLatin1String(c.shown))
                << button->objectName().toStdString();
    }

    // Clicking puts the loaded values back through the signals.
    auto m = paramMaterial();
    // The material now holds 26 degrees, and the signal must carry the loaded 25.
    ambient(1.0f)(*m);
    ASSERT_TRUE(bind(std::move(m)));
    QSignalSpy base(dock.get(), &AnalysisResultDock::signalRestoreBase);
    QSignalSpy rule(dock.get(), &AnalysisResultDock::signalRestoreRule);
    emit ui().restoreBaseBtn->clicked();
    ASSERT_EQ(base.count(), 1);
    EXPECT_FLOAT_EQ(base.at(0).at(0).toFloat(), 25.0f);
    EXPECT_FLOAT_EQ(base.at(0).at(1).toFloat(), 60.0f);
    // Rule 3 was not changed, yet its loaded alarm type 1 and threshold 30 are still sent when its
    // button reports a click.
    dock->onRuleSelected(nullptr, 3);
    emit ui().restoreRuleBtn->clicked();
    ASSERT_EQ(rule.count(), 1);
    EXPECT_EQ(rule.at(0).at(3).toInt(), 1);
    EXPECT_FLOAT_EQ(rule.at(0).at(4).toFloat(), 30.0f);

    // The video dock never shows them.
    dock->setObjectName(QString::fromLatin1(AnalysisResultDock::kVideoDockName));
    // The name is looked at during the refresh, so renaming the existing dock is enough to switch
    // its behaviour.
    dock->runRefresh(2873);
    for (BrixControl::CIconPushButton* button : {ui().restoreAreaBtn, ui().restoreBaseBtn, ui().restoreIRBtn, ui().restoreRuleBtn})
        EXPECT_TRUE(button->isHidden());
}

// Covers a selected rule that does not exist, which warns, and a dock without a parameter model,
// which stays quiet. In both the boxes must keep what they showed.
TEST_F(ParamPanelTest, MissingRuleOrModelLeavesTheBoxes)
{
    ASSERT_TRUE(bind(paramMaterial()));
    const QString before = ui().ReflectTempDoubleSpinBox->text();
    dock->onRuleSelected(nullptr, 77);
    QString warning;
    // A message handler is a plain function pointer, so the lambda cannot capture anything. The
    // static pointer is its way to the local string.
    static QString* sink = nullptr;
    sink = &warning;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg && sink)
            *sink += text;
    });
    // With the unit changed to Kelvin, a refresh that did write the box would alter its text. The
    // unchanged text therefore proves that the box was left alone.
    InternationalSetting().setTempUnit(InternationalSetting::Kelvin);
    dock->runRefresh(2797);
    // The former handler goes back before the pointer is cleared and before the checks, so later
    // warnings no longer reach the local string.
    qInstallMessageHandler(previous);
    sink = nullptr;
    EXPECT_TRUE(warning.contains(QStringLiteral("Get global Rule Param Failed.")));
    EXPECT_EQ(ui().ReflectTempDoubleSpinBox->text(), before);

    // A dock without a parameter model: every parameter refresh returns quietly.
    AnalysisResultDock bare;
    bare.setMainTakedMaterialModel(model.get());
    // Empties the boxes first, so that any value a refresh wrote would show up in the checks
    // below.
    bare.clearParamWidgets();
    for (int number : {2459, 2797, 2873})
        bare.runRefresh(number);
    EXPECT_TRUE(bare.ui().EnvTempDoubleSpinBox->cleanText().isEmpty());
    EXPECT_EQ(bare.ui().ruleNameComboBox->count(), 0);
}

// The box is as wide as its text plus 40 pixels, with equal minimum and maximum, until the dock's
// width limits it. Clearing and resetting are then checked apart: the first empties the values and
// keeps the labels, the second hides the rows.
TEST_F(ParamPanelTest, RuleNameBoxWidthAndReset)
{
    ASSERT_TRUE(bind(paramMaterial()));
    dock->show();
    BrixControl::CBaseComboBox* box = ui().ruleNameComboBox;
    const QFontMetrics metrics(box->font());
    const QString shortName = QStringLiteral("Rule_twelve!");
    box->setItemText(0, shortName);
    box->setCurrentIndex(0);
    dock->fitRuleNameComboWidth();
    EXPECT_EQ(box->minimumWidth(), metrics.horizontalAdvance(shortName) + 40);
    EXPECT_EQ(box->maximumWidth(), box->minimumWidth());
    // Sixty wide letters do not fit in the dock, which was set up 400 pixels wide, so the width
    // must stay below both the text's need and the dock.
    box->setItemText(0, QString(60, QLatin1Char('W')));
    dock->fitRuleNameComboWidth();
    EXPECT_LT(box->minimumWidth(), metrics.horizontalAdvance(QString(60, QLatin1Char('W'))) + 40);
    EXPECT_LT(box->minimumWidth(), dock->width());

    dock->clearParamWidgets();
    EXPECT_EQ(box->count(), 0);
    EXPECT_TRUE(ui().EnvTempDoubleSpinBox->cleanText().isEmpty());
    EXPECT_TRUE(ui().EmissivityComboBox->currentText().isEmpty());
    // Clearing also brings the labels back to their bare texts, without any addition for a rule.
    EXPECT_EQ(ui().EmissivityLabel->text(), QStringLiteral("Emissivity"));
    EXPECT_EQ(ui().PrivateParamLabel->text(), QStringLiteral("Rule parameters"));
    dock->onResetWidget();
    EXPECT_FALSE(ui().EmissivityLabel->isVisibleTo(dock.get()));
    EXPECT_FALSE(ui().ruleNameComboBox->isVisibleTo(dock.get()));
}

} // namespace
