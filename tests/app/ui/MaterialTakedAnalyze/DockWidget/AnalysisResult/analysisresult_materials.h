// Generated materials of the analysis result dock's tests and gallery: radiometric pictures
// (kind 2 or 3) with rules, results and temperature differences, and plain pictures.
#pragma once

#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/rule.h"
#include "rvplayModule/include/PlayerRecords.h"

#include <memory>
#include <string>

namespace AnalysisResultFixture {

using namespace Tarvik;

inline RuleResult result(float max, float min, float avg, int64_t area = 0)
{
    RuleResult r;
    r.fMaxTemp = max;
    r.iMaxState = 0;
    r.fMinTemp = min;
    r.iMinState = 0;
    r.fAvgTemp = avg;
    r.iAvgState = 0;
    r.llObjectArea = area;
    return r;
}

// A radiometric picture of the kind; with `areaCapability` its capability set carries an
// enabled entry 23 (area measurement).
inline std::unique_ptr<IRTakedMaterial> radiometric(int kind, bool areaCapability = false)
{
    std::unique_ptr<IRTakedMaterial> material;
    if (areaCapability) {
        auto frame = std::make_shared<OndraSDK::OndraAnalysisDataCallBack>();
        OndraSDK::CapabilityItem item;
        item.enabled = 1;
        frame->capabilities[23] = item;
        material = std::make_unique<IRTakedMaterial>(frame);
    } else {
        material = std::make_unique<IRTakedMaterial>();
    }
    material->setFileType(kind);
    GlobalTempParam param;
    material->getGlobalTempParam(param);
    param.rangeGap = 0.0f;
    param.alarmLevel1 = 20.0f;
    param.alarmLevel2 = 40.0f;
    param.alarmLevel3 = 70.0f;
    param.cameraSpan = 170.0f;
    material->setGlobalTempParam(param);
    return material;
}

inline std::unique_ptr<IRTakedMaterial> plain()
{
    auto material = std::make_unique<IRTakedMaterial>();
    material->setFileType(MaterialKind_PlainPicture);
    return material;
}

// A rule with its result and the parameters of `info` (its name, point count and the three
// statistics are set here).
inline void addRule(IRTakedMaterial& material, int id, uint32_t type, const std::string& name, RuleResult r,
                    RuleInfo info)
{
    info.strName = name;
    info.iPointCount = 1;
    info.byOptions[0] = info.byOptions[1] = info.byOptions[2] = 1;
    r.strName = name;
    auto* rule = new Rule(id, type, info);
    rule->setRuleResult(r);
    if (!material.addRule(rule))
        delete rule;
}

// A rule with its result; alarm type 1 (maximum above) with a threshold under the maximum
// puts it in alarm; `area` marks it as an area rule.
inline void addRule(IRTakedMaterial& material, int id, uint32_t type, const std::string& name, RuleResult r,
                    bool alarm = false, bool area = false)
{
    RuleInfo info;
    info.byOptions[5] = area ? 1 : 0;
    info.fEmissivity = 0.95f;
    if (alarm) {
        info.iAlarmType = 1;
        info.fAlarmThreshold = r.fMaxTemp - 5.0f;
    }
    addRule(material, id, type, name, r, info);
}

inline void addDifference(IRTakedMaterial& material, int id, const std::string& name, float value,
                          const std::string& expression = std::string())
{
    ArithmeticRuleInfo info;
    info.strName = name;
    info.iFirstRuleId = 1;
    info.iFirstStat = ArithmeticStat_Max;
    info.iSecondRuleId = 2;
    info.iSecondStat = ArithmeticStat_Min;
    info.byFlag = 1;
    info.strExpression = expression;
    auto* rule = new ArithmeticRule(id, ArithmeticKind_Difference, info);
    ArithmeticRuleResult r;
    r.strName = name;
    r.setDifference(value);
    rule->setResult(r);
    if (!material.addArithmeticRule(rule))
        delete rule;
}

// The global rule and three rules (R1 in alarm), two differences.
inline std::unique_ptr<IRTakedMaterial> rulesMaterial(int kind = MaterialKind_StandardPicture, bool area = false)
{
    auto material = radiometric(kind, area);
    addRule(*material, 0, RuleType_Global, "Global", result(48.6f, 18.2f, 27.4f));
    addRule(*material, 1, RuleType_Rectangle, "R1", result(100.0f, 29.1f, 38.9f, 2500000), true, true);
    addRule(*material, 2, RuleType_Line, "L1", result(9.5f, 4.0f, 6.1f));
    addRule(*material, 3, RuleType_Point, "P1", result(25.0f, 25.0f, 25.0f));
    addDifference(*material, 1, "Dt1", 29.6f);
    addDifference(*material, 2, "Dt2", 75.0f, "R1.Max - P1.Max");
    return material;
}

} // namespace AnalysisResultFixture
