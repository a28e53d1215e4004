#include "tests/app/model/reportModel/reportmaterial_fixture.h"

#include "app/control/material/rule.h"
#include "tests/app/control/material/material_fixtures.h"

using namespace Tarvik;

namespace ReportModelFixtures {

namespace {

RuleResult measuredResult(const char* name, float max, float min, float average, int32_t minState)
{
    RuleResult result;
    result.strName = name;
    result.fMaxTemp = max;
    result.iMaxState = RuleValue_Measured;
    result.fMinTemp = min;
    result.iMinState = minState;
    result.fAvgTemp = average;
    result.iAvgState = RuleValue_Measured;
    return result;
}

Rule* measuredRule(int32_t id, uint32_t type, const char* name, float max, float min, float average,
                   int32_t minState = RuleValue_Measured)
{
    RuleInfo info;
    info.strName = name;
    auto* rule = new Rule(id, type, info);
    rule->setRuleResult(measuredResult(name, max, min, average, minState));
    return rule;
}

} // namespace

std::unique_ptr<IRTakedMaterial> radiometricMaterial()
{
    // A standard picture of the material tests: thermal JPEG 32 x 24, one stored global rule.
    auto material = std::make_unique<IRTakedMaterial>(*MaterialFixtures::standardPicture());
    TakedMaterialFileInfo file;
    file.strFileName = "IR_0042.jpg";
    file.strFilePath = "/pictures/IR_0042.jpg";
    file.iFileType = MaterialKind_StandardPicture;
    file.iFileSize = 3145728;
    material->setFileInfo(file);
    material->setDeviceTexts(DeviceTexts{"Maker", "TK-640", "SN0000123"});
    GeoPosition position;
    position.dLongitude = 12.5;
    position.dLatitude = -33.25;
    position.dDirection = 90.0;
    material->setGeoPosition(position);
    DeviceParams device;
    device.llShootTime = 1614834367;
    device.fLensMagnification = 2.5f;
    material->setDeviceParams(device);

    RuleResult whole = measuredResult("Image", 48.5f, 12.2f, 30.5f, RuleValue_OutOfRange);
    whole.fCenterTemp = 31.5f;
    whole.iCenterState = 3;
    if (!material->getRule(0))
        material->addRule(new Rule(0, RuleType_Global, RuleInfo()));
    material->getRule(0)->setRuleResult(whole);
    material->addRule(measuredRule(3, RuleType_Point, "P1", 36.5f, 30.5f, 33.5f));
    material->addRule(measuredRule(5, RuleType_Point, "P2", 25.5f, 20.5f, 22.5f));
    material->addRule(measuredRule(8, RuleType_Rectangle, "R1", 44.5f, 15.5f, 29.5f, 2));
    material->addRule(measuredRule(9, RuleType_Other, "X1", 40.5f, 10.5f, 25.5f));

    GlobalTempParam global;
    material->getGlobalTempParam(global);
    global.emissivity = 0.95f;
    global.distance = 5.0f;
    global.reflectedTemp = 21.5f;
    global.ambientTemp = 18.2f;
    global.humidity = 60.0f;
    global.deviceValue1 = 6963;
    global.deviceValue2 = 102400;
    material->setGlobalTempParam(global);

    ArithmeticRuleInfo difference;
    difference.strName = "D1";
    difference.iFirstRuleId = 3;
    difference.iFirstStat = ArithmeticStat_Max;
    difference.iSecondRuleId = 5;
    difference.iSecondStat = ArithmeticStat_Min;
    material->addArithmeticRule(new ArithmeticRule(1, ArithmeticKind_Difference, difference));
    return material;
}

} // namespace ReportModelFixtures
