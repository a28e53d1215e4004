// The analysis result dock: a radiometric picture with the global rule and three rules (one
// in alarm) and two temperature differences with their gears; a plain picture; the video
// window's dock (no restore buttons) with the same picture; the parameters of rule P1 (alarm
// type 1) in degrees Fahrenheit and feet with values changed since loading; all on the dark
// ground the windows give the dock; the area calculation of a picture that measures areas.
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "core/settings/basesetting.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultdock.h"
#include "tests/app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresult_materials.h"
#include "tests/screens/gallery.h"

#include <memory>
#include <string>

using namespace Tarvik;
using namespace AnalysisResultFixture;

namespace {

// A rule with its result, a distance of 1 m, 25 °C reflected and, with a threshold, alarm
// type 1 (maximum above the threshold).
void addGalleryRule(IRTakedMaterial& material, int id, uint32_t type, const std::string& name, RuleResult r,
                    float alarmAt = 0)
{
    RuleInfo info;
    info.fEmissivity = 0.95f;
    info.fDistance = 1.0f;
    info.fReflectedTemp = 25.0f;
    if (alarmAt > 0) {
        info.iAlarmType = 1;
        info.fAlarmThreshold = alarmAt;
    }
    addRule(material, id, type, name, r, info);
}

IRTakedMaterial* galleryRulesMaterial(int kind = MaterialKind_StandardPicture)
{
    std::unique_ptr<IRTakedMaterial> material = radiometric(kind);
    DeviceParams device = material->getDeviceParams();
    device.fCameraRangeLow = -20.0f;
    device.fCameraRangeHigh = 150.0f;
    material->setDeviceParams(device);
    GlobalTempParam param;
    material->getGlobalTempParam(param);
    param.ambientTemp = 25.0f;
    param.humidity = 60.0f;
    param.deviceValue1 = int32_t(0.9 * 8192);
    param.deviceValue2 = 20 * 8192;
    material->setGlobalTempParam(param);
    addGalleryRule(*material, 0, RuleType_Global, "Global", result(86.4f, 18.2f, 27.4f));
    addGalleryRule(*material, 1, RuleType_Rectangle, "R1", result(86.4f, 29.1f, 48.9f), 60.0f);
    addGalleryRule(*material, 2, RuleType_Line, "L1", result(26.3f, 19.0f, 22.1f));
    addGalleryRule(*material, 3, RuleType_Point, "P1", result(24.8f, 24.8f, 24.8f), 30.0f);
    addDifference(*material, 1, "Dt1", 61.6f, "R1.Max - P1.Max");
    addDifference(*material, 2, "Dt2", 1.5f, "L1.Max - P1.Max");
    return material.release();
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
    IRTakedMaterial* material = galleryRulesMaterial(MaterialKind_OfflinePicture);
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

// The area calculation of a picture that measures areas, with one rectangle, at the size
// the dock has in a 1366 x 768 window, scrolled to the section: the pixel size, focal length
// and measuring distance fields over the rule's area.
QWidget* areaCalculation()
{
    std::unique_ptr<IRTakedMaterial> areas = radiometric(MaterialKind_OfflinePicture, true);
    addGalleryRule(*areas, 0, RuleType_Global, "Global", result(86.4f, 18.2f, 27.4f));
    RuleInfo info;
    info.fEmissivity = 0.95f;
    info.fDistance = 1.0f;
    info.byOptions[5] = 1;
    addRule(*areas, 1, RuleType_Rectangle, "Motor bearing", result(86.4f, 29.1f, 48.9f, 2423), info);
    ObjectAreaParam area;
    area.objectDistance = 1 * 8192;
    area.pixelPitch = 17;
    area.focalLength = 15 * 8192;
    areas->setObjectAreaParam(area);
    areas->keepOriginalState();
    AnalysisResultDock* dock = dockWith(AnalysisResultDock::kPictureDockName, areas.release());
    dock->resize(394, 300);
    dock->show();
    dock->ui().scrollArea->ensureWidgetVisible(dock->ui().ruleAreaWidget, 0, 0);
    return dock;
}

const bool analysisresultRegistered = [] {
    Screens::registerScreen(QStringLiteral("AnalysisResultDock"), QStringLiteral("area-calculation"),
                            [](auto&) { return areaCalculation(); });
    Screens::registerScreen(QStringLiteral("AnalysisResultDock"), QStringLiteral("rules"), [](auto&) {
        return dockWith(AnalysisResultDock::kPictureDockName, galleryRulesMaterial());
    });
    Screens::registerScreen(QStringLiteral("AnalysisResultDock"), QStringLiteral("plain"), [](auto&) {
        return dockWith(AnalysisResultDock::kPictureDockName, plain().release());
    });
    Screens::registerScreen(QStringLiteral("AnalysisResultDock"), QStringLiteral("video"), [](auto&) {
        return dockWith(AnalysisResultDock::kVideoDockName, galleryRulesMaterial());
    });
    Screens::registerScreen(QStringLiteral("AnalysisResultDock"), QStringLiteral("parameters"),
                            [](auto&) { return parameters(); });
    return true;
}();

} // namespace
