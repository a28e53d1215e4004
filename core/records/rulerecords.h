// Plain records of the measurement rules of a radiometric material: the configuration of a
// rule (RuleInfo), of a temperature-difference rule (ArithmeticRuleInfo), the rule types
// and the ordered maps in which materials hand them out. Geometry is in per-mille of the
// raw thermal picture (0 the first, 1000 the last column or row).
#pragma once

#include <cstdint>
#include <map>
#include <string>

// Rule types. 9 is accepted by the materials but has no name prefix.
enum RuleTypeEnum : int {
    RuleType_None = 0,
    RuleType_Global = 1,
    RuleType_Point = 2,
    RuleType_Line = 3,
    RuleType_Rectangle = 4,
    RuleType_Polygon = 5,
    RuleType_Ellipse = 6,
    RuleType_Circle = 7,
    RuleType_Polyline = 8,
    RuleType_Other = 9,
};

struct RulePoint
{
    int32_t x = 0;
    int32_t y = 0;
};

constexpr uint32_t kRuleMaxPoints = 10;

struct RuleInfo
{
    uint8_t byNumber = 0;
    std::string strName;
    uint32_t iPointCount = 0; // points in use, at most kRuleMaxPoints
    RulePoint points[kRuleMaxPoints];
    uint8_t byEnabled = 0;
    float fEmissivity = 0.0f;
    float fDistance = 0.0f;
    float fReflectedTemp = 0.0f;
    int32_t iColor = 0;
    uint8_t byOptions[7] = {};
    // 0 none; 1/2 maximum above/below, 3/4 minimum, 5/6 average, 7/8 extra value.
    int32_t iAlarmType = 0;
    float fAlarmThreshold = 0.0f;
    int32_t iReserved1 = 0;
    int32_t iReserved2 = 0;
    int32_t iReserved3 = 0;
};

// Statistic codes of a temperature-difference operand.
enum ArithmeticStatistic : int32_t {
    ArithmeticStat_Max = 0,
    ArithmeticStat_Min = 1,
    ArithmeticStat_Avg = 2,
    ArithmeticStat_Center = 3,
    // A constant temperature in degrees Celsius; carried both as rule id and as statistic.
    ArithmeticStat_Constant = 100,
};

struct ArithmeticRuleInfo
{
    std::string strName;
    uint8_t byEnabled = 0;
    int32_t iOperation = 0;
    int32_t iFirstRuleId = 0;  // 100: a constant temperature
    int32_t iFirstStat = 0;
    float fFirstConst = 0.0f;  // degrees Celsius
    int32_t iSecondRuleId = 0;
    int32_t iSecondStat = 0;
    float fSecondConst = 0.0f;
    uint8_t byFlag = 0;
    std::string strExpression;
};

using RuleInfos = std::map<uint32_t, RuleInfo>;
using ArithmeticRuleInfos = std::map<uint32_t, ArithmeticRuleInfo>;
