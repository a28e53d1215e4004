// The analysis result dock: a radiometric picture with the global rule and three rules (one
// in alarm) and two temperature differences with their gears; a plain picture; the video
// window's dock (no restore buttons) with the same picture; the parameters of rule P1 (alarm
// type 1) in degrees Fahrenheit and feet with values changed since loading.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/rule.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "core/settings/basesetting.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultdock.h"
#include "tests/screens/gallery.h"

#include <memory>
#include <string>

using namespace Tarvik;

namespace {

RuleResult result(float max, float min, float avg)
{
    RuleResult r;
    r.fMaxTemp = max;
    r.iMaxState = 0;
    r.fMinTemp = min;
    r.iMinState = 0;
    r.fAvgTemp = avg;
    r.iAvgState = 0;
    return r;
}

void addRule(IRTakedMaterial& material, int id, uint32_t type, const std::string& name, RuleResult r, float alarmAt = 0)
{
    RuleInfo info;
    info.strName = name;
    info.iPointCount = 1;
    info.byOptions[0] = info.byOptions[1] = info.byOptions[2] = 1;
    info.fEmissivity = 0.95f;
    info.fDistance = 1.0f;
    info.fReflectedTemp = 25.0f;
    if (alarmAt > 0) {
        info.iAlarmType = 1;
        info.fAlarmThreshold = alarmAt;
    }
    r.strName = name;
    auto* rule = new Rule(id, type, info);
    rule->setRuleResult(r);
    if (!material.addRule(rule))
        delete rule;
}

void addDifference(IRTakedMaterial& material, int id, const std::string& name, int first, int second, float value)
{
    ArithmeticRuleInfo info;
    info.strName = name;
    info.iFirstRuleId = first;
    info.iFirstStat = ArithmeticStat_Max;
    info.iSecondRuleId = second;
    info.iSecondStat = ArithmeticStat_Max;
    info.byFlag = 1;
    auto* rule = new ArithmeticRule(id, ArithmeticKind_Difference, info);
    ArithmeticRuleResult r;
    r.strName = name;
    r.setDifference(value);
    rule->setResult(r);
    if (!material.addArithmeticRule(rule))
        delete rule;
}

IRTakedMaterial* rulesMaterial(int kind = MaterialKind_StandardPicture)
{
    auto* material = new IRTakedMaterial;
    material->setFileType(kind);
    DeviceParams device = material->getDeviceParams();
    device.fCameraRangeLow = -20.0f;
    device.fCameraRangeHigh = 150.0f;
    material->setDeviceParams(device);
    GlobalTempParam param;
    material->getGlobalTempParam(param);
    param.alarmLevel1 = 20.0f;
    param.alarmLevel2 = 40.0f;
    param.alarmLevel3 = 70.0f;
    param.cameraSpan = 170.0f;
    param.ambientTemp = 25.0f;
    param.humidity = 60.0f;
    param.deviceValue1 = int32_t(0.9 * 8192);
    param.deviceValue2 = 20 * 8192;
    material->setGlobalTempParam(param);
    addRule(*material, 0, RuleType_Global, "Global", result(86.4f, 18.2f, 27.4f));
    addRule(*material, 1, RuleType_Rectangle, "R1", result(86.4f, 29.1f, 48.9f), 60.0f);
    addRule(*material, 2, RuleType_Line, "L1", result(26.3f, 19.0f, 22.1f));
    addRule(*material, 3, RuleType_Point, "P1", result(24.8f, 24.8f, 24.8f), 30.0f);
    addDifference(*material, 1, "Dt1", 1, 3, 61.6f);
    addDifference(*material, 2, "Dt2", 2, 3, 1.5f);
    return material;
}

TakedMaterial* plainMaterial()
{
    auto* material = new IRTakedMaterial;
    material->setFileType(MaterialKind_PlainPicture);
    return material;
}

// The dock over its own models (children of the dock), bound as the windows bind them; the
// refreshes run at once.
AnalysisResultDock* dockWith(const char* objectName, TakedMaterial* material, uint32_t selectedRule = 0)
{
    auto* dock = new AnalysisResultDock;
    dock->setObjectName(QString::fromLatin1(objectName));
    dock->resize(400, 760);
    // The parameter model goes first (children go in creation order): the material model
    // owns the material.
    auto* params = new ParamSettingModel(dock);
    auto* model = new MainTakedMaterialModel(dock);
    params->setMainTakedMaterialModel(model);
    params->setTakedMaterial(material);
    model->setTakedMaterial(material, 2, nullptr, true);
    dock->setMainTakedMaterialModel(model);
    dock->setParamSettingModel(params);
    dock->refreshNow();
    if (selectedRule != 0)
        dock->onRuleSelected(nullptr, selectedRule);
    return dock;
}

// P1 selected, in degrees Fahrenheit and feet (the units go back with the dock), with the
// ambient temperature, the window transmittance, the focal length and P1's emissivity
// changed since loading.
QWidget* parameters()
{
    InternationalSetting settings;
    settings.setTempUnit(InternationalSetting::Fahrenheit);
    settings.setLengthUnit(InternationalSetting::Foot);
    IRTakedMaterial* material = rulesMaterial(MaterialKind_OfflinePicture);
    ObjectAreaParam area;
    area.objectDistance = 5 * 8192;
    area.pixelPitch = 17;
    area.focalLength = 13 * 8192;
    material->setObjectAreaParam(area);
    material->keepOriginalState();
    GlobalTempParam param;
    material->getGlobalTempParam(param);
    param.ambientTemp = 28.5f;
    param.deviceValue1 = int32_t(0.8 * 8192);
    material->setGlobalTempParam(param);
    area.focalLength = 19 * 8192;
    material->setObjectAreaParam(area);
    Rule* rule = material->getRule(3);
    RuleInfo info = rule->getRuleInfo();
    info.fEmissivity = 0.85f;
    rule->setRuleInfo(info);
    AnalysisResultDock* dock = dockWith(AnalysisResultDock::kPictureDockName, material, 3);
    QObject::connect(dock, &QObject::destroyed, [] {
        InternationalSetting units;
        units.setTempUnit(InternationalSetting::Celsius);
        units.setLengthUnit(InternationalSetting::Metre);
    });
    return dock;
}

const bool registered = [] {
    Screens::registerScreen(QStringLiteral("AnalysisResultDock"), QStringLiteral("rules"), [](auto&) {
        return dockWith(AnalysisResultDock::kPictureDockName, rulesMaterial());
    });
    Screens::registerScreen(QStringLiteral("AnalysisResultDock"), QStringLiteral("plain"), [](auto&) {
        return dockWith(AnalysisResultDock::kPictureDockName, plainMaterial());
    });
    Screens::registerScreen(QStringLiteral("AnalysisResultDock"), QStringLiteral("video"), [](auto&) {
        return dockWith(AnalysisResultDock::kVideoDockName, rulesMaterial());
    });
    Screens::registerScreen(QStringLiteral("AnalysisResultDock"), QStringLiteral("parameters"),
                            [](auto&) { return parameters(); });
    return true;
}();

} // namespace
