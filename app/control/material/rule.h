// Measurement rules of a radiometric material: a rule's configuration and last result
// (Rule, RuleResult), temperature-difference rules (ArithmeticRule), and the conversions
// between rules and the rule records stored in picture files and handed to the temperature
// library.
//
// Geometry is kept in per-mille of the raw thermal picture: a coordinate v on a side of n
// pixels is stored as round(v x 1000 / (n - 1)) and goes back as round(p x 0.001 x (n - 1)),
// rounding half away from zero in double precision. A side shorter than 2 pixels maps
// every coordinate to 0 both ways.
#pragma once

#include "core/records/rulerecords.h"
#include "rvplayModule/include/PlayerRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

class IRTakedMaterial;
class TakedMaterial;

// Size of the raw thermal picture against which per-mille geometry is converted.
struct RawSize
{
    uint32_t width = 0;
    uint32_t height = 0;
};

// The frame's temperature range words (x512 degrees), used to flag measured values outside.
struct FrameTempRange
{
    int32_t low = 0;
    int32_t high = 0;
};

// Value flags of a result: 0 measured, 1 outside the picture's range, 4 not measured.
enum RuleValueState : int32_t {
    RuleValue_Measured = 0,
    RuleValue_OutOfRange = 1,
    RuleValue_NotMeasured = 4,
};

struct RuleResult
{
    std::string strName;
    float fMaxTemp = 0.0f;
    int32_t iMaxX = 0;
    int32_t iMaxY = 0;
    int32_t iMaxState = RuleValue_NotMeasured;
    float fMinTemp = 0.0f;
    int32_t iMinX = 0;
    int32_t iMinY = 0;
    int32_t iMinState = RuleValue_NotMeasured;
    float fCenterTemp = 0.0f;
    int32_t iCenterX = 0;
    int32_t iCenterY = 0;
    int32_t iCenterState = RuleValue_NotMeasured;
    float fAvgTemp = 0.0f;
    int32_t iAvgState = RuleValue_NotMeasured;
    float fExtraValue = 0.0f;
    int32_t iExtraState = RuleValue_NotMeasured;
    int64_t llObjectArea = 0;
    int32_t iReserved = 0;
    bool bAlarm = false;
    int32_t iReserved2 = 0;
    // Copies of a result share these vectors.
    std::shared_ptr<std::vector<double>> spValues = std::make_shared<std::vector<double>>();
    // Temperature of every measured point, x8192, in the order of the measured point list.
    std::shared_ptr<std::vector<int32_t>> spPointTemps = std::make_shared<std::vector<int32_t>>();
    // Per-mille points along a line kind, parallel to spPointTemps; absent otherwise.
    std::shared_ptr<std::vector<RulePoint>> spLinePoints;
};

// Name prefix of a rule type: 2 "P", 3 "L", 4 "R", 5 "Po", 6 "Ep", 7 "Cr", 8 "FL", else "".
std::string ruleTypePrefix(uint32_t type);
// Line kinds are types 3 and 8.
bool isLineRuleType(uint32_t type);

// Per-mille conversions of one coordinate on a side of n pixels.
int32_t toPermille(double pixel, uint32_t n);
int32_t fromPermille(double permille, uint32_t n);

// The configuration of a stored rule record under a raw size.
RuleInfo measureRuleToRuleInfo(const OndraSDK::MeasureRule& record, RawSize size);

class Rule
{
public:
    // A default result named like the info; no owner.
    Rule(int32_t id, uint32_t type, const RuleInfo& info);
    // From a stored rule record (fromMeasureRule).
    Rule(const OndraSDK::MeasureRule& record, RawSize size);
    // From a stored rule record and the frame's measurement of it (fromFrameMeasurement).
    Rule(const OndraSDK::MeasureRule& record, RawSize size, const OndraSDK::SingleRuleMeasureResult& measurement,
         FrameTempRange range);
    // Copies everything (result vectors shared) and sets the owner.
    Rule(const Rule& other, IRTakedMaterial* owner);
    // The same without an owner.
    Rule(const Rule& other);
    Rule& operator=(const Rule&) = delete;
    virtual ~Rule();

    static Rule* fromMeasureRule(const OndraSDK::MeasureRule& record, RawSize size);
    static Rule* fromFrameMeasurement(const OndraSDK::MeasureRule& record, RawSize size,
                                      const OndraSDK::SingleRuleMeasureResult& measurement, FrameTempRange range);

    // A new rule (no owner) whose result vectors are its own copies; an absent vector
    // stays absent.
    Rule* clone() const;

    int32_t getId() const { return m_id; }
    uint32_t getType() const { return m_type; }
    bool isLineKind() const { return m_isLineKind; }
    void setLineKind(bool lineKind) { m_isLineKind = lineKind; }
    IRTakedMaterial* owner() const { return m_owner; }
    void setOwner(IRTakedMaterial* owner) { m_owner = owner; }
    int64_t extra() const { return m_extra; }
    void setExtra(int64_t extra) { m_extra = extra; }

    RuleInfo getRuleInfo() const { return m_ruleInfo; }
    RuleResult getRuleResult() const { return m_ruleResult; }
    // Replaces the info; the owner (when there is one) counts a change.
    void setRuleInfo(const RuleInfo& info);
    // Replaces the result (vectors shared) and decides the alarm.
    void setRuleResult(const RuleResult& result);
    // Decides bAlarm from the alarm type and threshold.
    void update();

    // The stored record of this rule under the raw size of the material (0 x 0 for null).
    void toMeasureRule(OndraSDK::MeasureRule& record, const TakedMaterial* material) const;
    // The record handed to the temperature library under a given raw size.
    void toAnalyzerRule(OndraSDK::MeasureRule& record, RawSize size) const;

    // The group value of this rule's number in an offline picture's group list; 0 for a
    // null material or another kind.
    uint8_t getGroupTag(const TakedMaterial* material) const;
    // Sets it (nothing for number 0, a null material or another kind).
    void setGroupTag(uint8_t value, TakedMaterial* material) const;

    // 0 empties spValues; 1 empties all three vectors; any other level also drops them.
    void releaseResultArrays(int level = -1);

private:
    void writeRecord(OndraSDK::MeasureRule& record, RawSize size, bool forAnalyzer) const;

    int32_t m_id = 0;
    uint32_t m_type = 0;
    RuleInfo m_ruleInfo;
    RuleResult m_ruleResult;
    bool m_isLineKind = false;
    IRTakedMaterial* m_owner = nullptr;
    int64_t m_extra = 0;
};

struct ArithmeticRuleResult
{
    std::string strName;
    int32_t iValue1 = 0; // the absolute difference, as the bits of a 32-bit float
    int32_t iValue2 = 0;
    std::string strText; // the result as shown

    float difference() const;
    void setDifference(float value);
};

// Kind 1: a temperature difference.
enum ArithmeticRuleKind : int32_t {
    ArithmeticKind_Difference = 1,
};

// "D" for kind 1, else "".
std::string arithmeticKindPrefix(int32_t kind);

class ArithmeticRule
{
public:
    ArithmeticRule(int32_t id, int32_t kind, const ArithmeticRuleInfo& info);
    ArithmeticRule(const ArithmeticRule& other);
    // From a stored difference record (fromDeltaMeasure): kind 1, the id from the record's
    // identifier field.
    explicit ArithmeticRule(const OndraSDK::DeltaMeasureRule& record);
    ArithmeticRule& operator=(const ArithmeticRule&) = delete;
    virtual ~ArithmeticRule();

    static ArithmeticRule* createCopy(const ArithmeticRule& other);
    static ArithmeticRule* fromDeltaMeasure(const OndraSDK::DeltaMeasureRule& record);
    void toDeltaMeasure(OndraSDK::DeltaMeasureRule& record) const;

    int32_t getId() const { return m_id; }
    int32_t getKind() const { return m_kind; }
    ArithmeticRuleInfo getInfo() const { return m_info; }
    void setInfo(const ArithmeticRuleInfo& info) { m_info = info; }
    ArithmeticRuleResult getResult() const { return m_result; }
    void setResult(const ArithmeticRuleResult& result) { m_result = result; }

private:
    int32_t m_id = 0;
    int32_t m_kind = 0;
    ArithmeticRuleInfo m_info;
    ArithmeticRuleResult m_result;
};

} // namespace Tarvik
