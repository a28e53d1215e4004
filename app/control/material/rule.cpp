/*
 * Converts measurement rules between the engine's records, which use pixel points and scaled
 * integers, and the material's own form, which uses per-mille points and floats, and keeps each
 * rule's latest result and alarm flag. Records enter through measureRuleToRuleInfo, on which the
 * record constructors build, and leave through writeRecord, which reverses the same scaling and
 * corner order, so the two must change together. Copying a rule shares its result arrays, while
 * clone gives the copy its own. Arithmetic rules make a similar round trip to delta records.
 */
#include "app/control/material/rule.h"

#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/control/material/takedmaterial.h"
#include "rimage/NumberRules.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Tarvik {

namespace {

// Temperatures and distances are stored in 1/8192 units and emissivity in 1/65536, so a
// temperature word of 204800 reads as 25.0.
constexpr double kTempScale = 8192.0;
constexpr double kEmissivityScale = 65536.0;

// Range limits come in 1/512 degree, so a high limit of 76800 means 150.0. Both limits count as
// inside the range.
int32_t measuredState(double value, FrameTempRange range)
{
    const double low = range.low / 512.0;
    const double high = range.high / 512.0;
    return (value < low || value > high) ? RuleValue_OutOfRange : RuleValue_Measured;
}

// A null source stays null, so a rule whose arrays were dropped can still be cloned.
template <typename T>
std::shared_ptr<std::vector<T>> ownCopy(const std::shared_ptr<std::vector<T>>& source)
{
    return source ? std::make_shared<std::vector<T>>(*source) : nullptr;
}

// Empties the vector itself, not just this pointer, so every rule copy that shares it sees it
// empty too.
template <typename T>
void emptyAndShrink(const std::shared_ptr<std::vector<T>>& v)
{
    if (v) {
        v->clear();
        v->shrink_to_fit();
    }
}

} // namespace

// Types without a prefix of their own, the global rule among them, give an empty string.
std::string ruleTypePrefix(uint32_t type)
{
    switch (type) {
    case RuleType_Point:
        return "P";
    case RuleType_Line:
        return "L";
    case RuleType_Rectangle:
        return "R";
    case RuleType_Polygon:
        return "Po";
    case RuleType_Ellipse:
        return "Ep";
    case RuleType_Circle:
        return "Cr";
    case RuleType_Polyline:
        return "FL";
    default:
        return std::string();
    }
}

bool isLineRuleType(uint32_t type)
{
    return type == RuleType_Line || type == RuleType_Polyline;
}

// The last pixel, n - 1, maps to 1000: with n = 641, pixel 320 gives 320 * 1000 / 640 = 500. A
// size below 2 has no span to scale by and would make the divisor zero or negative, so it yields
// 0.
int32_t toPermille(double pixel, uint32_t n)
{
    if (n < 2)
        return 0;
    return OndraSDK::saturateRound<int32_t>(pixel * 1000.0 / (double(n) - 1.0));
}

// Inverse of toPermille: with n = 641, 500 per mille returns to pixel 320. Rounding makes the
// round trip inexact on frames with more than 1001 pixels a side, where several pixels share one
// per-mille value.
int32_t fromPermille(double permille, uint32_t n)
{
    if (n < 2)
        return 0;
    return OndraSDK::saturateRound<int32_t>(permille * 0.001 * (double(n) - 1.0));
}

RuleInfo measureRuleToRuleInfo(const OndraSDK::MeasureRule& record, RawSize size)
{
    RuleInfo info;
    info.byNumber = 0;
    info.strName = record.name;
    info.byEnabled = 1;
    info.fEmissivity = float(record.emissivity / kEmissivityScale);
    // The distance word is read as unsigned, so one with its top bit set becomes a large distance
    // rather than a negative one.
    info.fDistance = float(double(uint32_t(record.distance)) / kTempScale);
    info.fReflectedTemp = float(record.reflectedTemperature / kTempScale);
    info.iColor = 0;
    // Relies on the enum values from rectangle to circle forming one unbroken run; a type inserted
    // between them would also get the sixth option switched on.
    const bool area = record.type >= RuleType_Rectangle && record.type <= RuleType_Circle;
    const uint8_t options[7] = {1, 1, 0, 0, 0, uint8_t(area ? 1 : 0), 0};
    std::copy(std::begin(options), std::end(options), info.byOptions);
    info.iAlarmType = 0;
    info.fAlarmThreshold = 0.0f;
    // Capped because the loop at the end writes into info.points by this count.
    info.iPointCount = uint32_t(std::min<size_t>(record.points.size(), kRuleMaxPoints));

    // Pixels cannot be scaled without a frame size, so the coordinates stay as RuleInfo
    // initialises them although the count is already set.
    if (size.width == 0 && size.height == 0)
        return info;

    // A global rule covers the whole frame whatever points the record holds. The corners run
    // around the edge, so points 0 and 2 are opposite, as writeRecord expects.
    if (record.type == RuleType_Global) {
        info.iPointCount = 4;
        info.points[0] = {0, 0};
        info.points[1] = {0, 1000};
        info.points[2] = {1000, 1000};
        info.points[3] = {1000, 0};
        return info;
    }
    const bool corners = record.type == RuleType_Rectangle || record.type == RuleType_Ellipse
        || record.type == RuleType_Circle;
    // Two opposite corners become four in the same order as above. On a 641 x 481 frame, (64,48)
    // and (320,240) give (100,100), (100,500), (500,500), (500,100). With any other point count
    // the points are converted one by one below.
    if (corners && record.points.size() == 2) {
        const int32_t x0 = toPermille(record.points[0].x, size.width);
        const int32_t y0 = toPermille(record.points[0].y, size.height);
        const int32_t x1 = toPermille(record.points[1].x, size.width);
        const int32_t y1 = toPermille(record.points[1].y, size.height);
        info.iPointCount = 4;
        info.points[0] = {x0, y0};
        info.points[1] = {x0, y1};
        info.points[2] = {x1, y1};
        info.points[3] = {x1, y0};
        return info;
    }
    for (uint32_t i = 0; i < info.iPointCount; ++i) {
        info.points[i].x = toPermille(record.points[i].x, size.width);
        info.points[i].y = toPermille(record.points[i].y, size.height);
    }
    return info;
}

// ---- Rule ----

Rule::Rule(int32_t id, uint32_t type, const RuleInfo& info)
    : m_id(id), m_type(type), m_ruleInfo(info), m_isLineKind(isLineRuleType(type))
{
    m_ruleResult.strName = info.strName;
}

Rule::Rule(const OndraSDK::MeasureRule& record, RawSize size)
    : Rule(record.id, uint32_t(record.type), measureRuleToRuleInfo(record, size))
{
    m_ruleResult.strName = record.name;
}

// The delegated constructor fills the rule first, since m_type and m_isLineKind decide below which
// results are stored.
Rule::Rule(const OndraSDK::MeasureRule& record, RawSize size, const OndraSDK::SingleRuleMeasureResult& measurement,
           FrameTempRange range)
    : Rule(record, size)
{
    RuleResult& r = m_ruleResult;
    r.strName = record.name;
    r.fMaxTemp = float(measurement.maxTemperature / kTempScale);
    r.iMaxX = toPermille(measurement.maxX, size.width);
    r.iMaxY = toPermille(measurement.maxY, size.height);
    r.iMaxState = measuredState(r.fMaxTemp, range);
    r.fMinTemp = float(measurement.minTemperature / kTempScale);
    r.iMinX = toPermille(measurement.minX, size.width);
    r.iMinY = toPermille(measurement.minY, size.height);
    r.iMinState = measuredState(r.fMinTemp, range);
    r.fAvgTemp = float(measurement.averageTemperature / kTempScale);
    r.iAvgState = measuredState(r.fAvgTemp, range);

    const auto& points = measurement.points;
    // The centre is looked up by row-major index, which requires one measured point per pixel: at
    // 640 x 480 it is 320 + 640 * 240 = 153920. With too few points the temperature is 0 and is
    // still judged against the range.
    if (m_type == RuleType_Global) {
        const uint64_t cx = size.width / 2;
        const uint64_t cy = size.height / 2;
        const uint64_t index = cx + uint64_t(size.width) * cy;
        r.fCenterTemp = index < points.size() ? float(points[index].temperature / kTempScale) : 0.0f;
        r.iCenterX = toPermille(double(cx), size.width);
        r.iCenterY = toPermille(double(cy), size.height);
        r.iCenterState = measuredState(r.fCenterTemp, range);
    }
    // These stay raw 1/8192 integers, unlike the float temperatures above.
    r.spPointTemps->reserve(points.size());
    for (const auto& p : points)
        r.spPointTemps->push_back(p.temperature);
    // Positions are kept in the same order as spPointTemps, so one index serves both arrays.
    if (m_isLineKind) {
        r.spLinePoints = std::make_shared<std::vector<RulePoint>>();
        r.spLinePoints->reserve(points.size());
        for (const auto& p : points)
            r.spLinePoints->push_back({toPermille(p.x, size.width), toPermille(p.y, size.height)});
    }
}

Rule::Rule(const Rule& other, IRTakedMaterial* owner) : Rule(other)
{
    m_owner = owner;
}

// The result's array pointers are copied, not their contents, so both rules share the arrays. The
// owner is cleared, so changes to the copy do not mark the original's material as changed.
Rule::Rule(const Rule& other)
    : m_id(other.m_id), m_type(other.m_type), m_ruleInfo(other.m_ruleInfo), m_ruleResult(other.m_ruleResult),
      m_isLineKind(other.m_isLineKind), m_owner(nullptr), m_extra(other.m_extra)
{
    m_ruleResult.iReserved2 = 0;
}

Rule::~Rule() = default;

Rule* Rule::fromMeasureRule(const OndraSDK::MeasureRule& record, RawSize size)
{
    return new Rule(record, size);
}

Rule* Rule::fromFrameMeasurement(const OndraSDK::MeasureRule& record, RawSize size,
                                 const OndraSDK::SingleRuleMeasureResult& measurement, FrameTempRange range)
{
    return new Rule(record, size, measurement, range);
}

// The copy constructor leaves the three arrays shared, so each is replaced by its own copy here.
// The caller owns the returned rule, which has no owning material.
Rule* Rule::clone() const
{
    Rule* copy = new Rule(*this);
    copy->m_ruleResult.spValues = ownCopy(m_ruleResult.spValues);
    copy->m_ruleResult.spPointTemps = ownCopy(m_ruleResult.spPointTemps);
    copy->m_ruleResult.spLinePoints = ownCopy(m_ruleResult.spLinePoints);
    return copy;
}

// The alarm flag is not judged again here; a new threshold takes effect at the next update().
void Rule::setRuleInfo(const RuleInfo& info)
{
    m_ruleInfo = info;
    if (m_owner)
        m_owner->markChanged();
}

// The alarm flag passed in is overwritten, because update() derives it from the temperatures and
// the rule's threshold.
void Rule::setRuleResult(const RuleResult& result)
{
    m_ruleResult = result;
    update();
}

void Rule::update()
{
    RuleResult& r = m_ruleResult;
    const float t = m_ruleInfo.fAlarmThreshold;
    // Differences in single precision, compared in double precision.
    auto above = [](float difference) { return double(difference) > 0.01; };
    // Odd types fire above the threshold and even ones below it, in pairs for maximum, minimum,
    // average and extra value. The margin must exceed 0.01: with type 1 and a threshold of 50, a
    // maximum of 50.005 gives no alarm and 50.02 does. Any other type clears the flag.
    switch (m_ruleInfo.iAlarmType) {
    case 1:
        r.bAlarm = above(r.fMaxTemp - t);
        break;
    case 2:
        r.bAlarm = above(t - r.fMaxTemp);
        break;
    case 3:
        r.bAlarm = above(r.fMinTemp - t);
        break;
    case 4:
        r.bAlarm = above(t - r.fMinTemp);
        break;
    case 5:
        r.bAlarm = above(r.fAvgTemp - t);
        break;
    case 6:
        r.bAlarm = above(t - r.fAvgTemp);
        break;
    case 7:
        r.bAlarm = above(r.fExtraValue - t);
        break;
    case 8:
        r.bAlarm = above(t - r.fExtraValue);
        break;
    default:
        r.bAlarm = false;
        break;
    }
}

void Rule::toMeasureRule(OndraSDK::MeasureRule& record, const TakedMaterial* material) const
{
    RawSize size;
    if (material)
        size = material->getRawSize();
    writeRecord(record, size, false);
}

void Rule::toAnalyzerRule(OndraSDK::MeasureRule& record, RawSize size) const
{
    writeRecord(record, size, true);
}

void Rule::writeRecord(OndraSDK::MeasureRule& record, RawSize size, bool forAnalyzer) const
{
    record.type = int32_t(m_type);
    record.name = m_ruleInfo.strName;
    record.id = m_id;
    // With no frame size only type, name and id are written; the record keeps its earlier points
    // and parameters.
    if (size.width == 0 && size.height == 0)
        return;

    const uint32_t count = std::min(m_ruleInfo.iPointCount, kRuleMaxPoints);
    bool twoCorners = false;
    if (forAnalyzer) {
        // The analyzer form reduces ellipses and circles to two corners whatever their point
        // count, while the other form does so only with exactly four points.
        twoCorners = ((m_type == RuleType_Global || m_type == RuleType_Rectangle) && count == 4)
            || m_type == RuleType_Ellipse || m_type == RuleType_Circle;
    } else {
        const bool cornerType = m_type == RuleType_Global || m_type == RuleType_Rectangle
            || m_type == RuleType_Ellipse || m_type == RuleType_Circle;
        twoCorners = cornerType && count == 4;
    }
    auto back = [&size](const RulePoint& p) {
        return OndraSDK::MeasurePoint{fromPermille(p.x, size.width), fromPermille(p.y, size.height)};
    };
    record.points.clear();
    if (twoCorners) {
        // Points 0 and 2 are the opposite corners in the order measureRuleToRuleInfo builds, so
        // (100,100) and (500,500) return to (64,48) and (320,240) on a 641 x 481 frame.
        record.points.push_back(back(m_ruleInfo.points[0]));
        record.points.push_back(back(m_ruleInfo.points[2]));
    } else {
        for (uint32_t i = 0; i < count; ++i)
            record.points.push_back(back(m_ruleInfo.points[i]));
    }
    // Scaled in double and then cut to an integer: an emissivity of 0.95 gives 62259.2 and is
    // stored as 62259.
    record.emissivity = OndraSDK::saturateTrunc<int32_t>(double(m_ruleInfo.fEmissivity) * kEmissivityScale);
    record.distance = OndraSDK::saturateTrunc<int32_t>(double(m_ruleInfo.fDistance) * kTempScale);
    record.reflectedTemperature = OndraSDK::saturateTrunc<int32_t>(double(m_ruleInfo.fReflectedTemp) * kTempScale);
}

// Tags are matched by the rule's byNumber, not its id. A null material fails the cast and gives 0,
// as do other material kinds and a number without a tag.
uint8_t Rule::getGroupTag(const TakedMaterial* material) const
{
    const auto* radiometric = dynamic_cast<const IRTakedMaterial*>(material);
    if (!radiometric || material->getFileType() != MaterialKind_OfflinePicture)
        return 0;
    for (const RuleGroupTag& tag : radiometric->getOfflineData().groupTags)
        if (tag.number == m_ruleInfo.byNumber)
            return tag.group;
    return 0;
}

void Rule::setGroupTag(uint8_t value, TakedMaterial* material) const
{
    auto* radiometric = dynamic_cast<IRTakedMaterial*>(material);
    if (!radiometric || material->getFileType() != MaterialKind_OfflinePicture)
        return;
    // The edit is made on a copy, which is handed back whole at the end, even when no tag was
    // changed.
    OfflineExtraData data = radiometric->getOfflineData();
    const uint8_t number = m_ruleInfo.byNumber;
    if (number != 0) {
        bool found = false;
        for (RuleGroupTag& tag : data.groupTags) {
            if (tag.number == number) {
                tag.group = value;
                found = true;
                break;
            }
        }
        // A number without a tag takes the slot at its own position, replacing what was there:
        // number 3 uses groupTags[2] and needs at least three slots. With fewer slots nothing is
        // stored.
        if (!found && data.groupTags.size() >= number) {
            RuleGroupTag& slot = data.groupTags[number - 1];
            slot.number = number;
            slot.group = value;
        }
    }
    radiometric->setOfflineData(data);
}

// Level 0 empties only spValues, level 1 empties all three arrays, and any other level also drops
// the pointers. After that, code that reads the arrays must expect null.
void Rule::releaseResultArrays(int level)
{
    RuleResult& r = m_ruleResult;
    if (level == 0) {
        emptyAndShrink(r.spValues);
        return;
    }
    emptyAndShrink(r.spValues);
    emptyAndShrink(r.spPointTemps);
    emptyAndShrink(r.spLinePoints);
    if (level != 1) {
        r.spValues.reset();
        r.spPointTemps.reset();
        r.spLinePoints.reset();
    }
}

// ---- ArithmeticRule ----

float ArithmeticRuleResult::difference() const
{
    // Copies the bits rather than converting the number: iValue1 holds the float's bit pattern, so
    // reading it as an integer does not give the difference.
    float value;
    std::memcpy(&value, &iValue1, sizeof value);
    return value;
}

void ArithmeticRuleResult::setDifference(float value)
{
    std::memcpy(&iValue1, &value, sizeof value);
}

std::string arithmeticKindPrefix(int32_t kind)
{
    return kind == ArithmeticKind_Difference ? "D" : std::string();
}

ArithmeticRule::ArithmeticRule(int32_t id, int32_t kind, const ArithmeticRuleInfo& info)
    : m_id(id), m_kind(kind), m_info(info)
{
}

ArithmeticRule::ArithmeticRule(const ArithmeticRule& other) = default;

// Records read here always become difference rules with operation 0; toDeltaMeasure writes neither
// value back.
ArithmeticRule::ArithmeticRule(const OndraSDK::DeltaMeasureRule& record)
    : m_id(OndraSDK::deltaRuleIdentifier(record)), m_kind(ArithmeticKind_Difference)
{
    m_info.strName = record.name;
    m_info.byEnabled = 1;
    m_info.iOperation = 0;
    m_info.iFirstRuleId = record.firstRuleId;
    m_info.iFirstStat = record.firstOperandKind;
    m_info.fFirstConst = float(record.firstTemperature / kTempScale);
    m_info.iSecondRuleId = record.secondRuleId;
    m_info.iSecondStat = record.secondOperandKind;
    m_info.fSecondConst = float(record.secondTemperature / kTempScale);
    m_info.byFlag = 1;
}

ArithmeticRule::~ArithmeticRule() = default;

ArithmeticRule* ArithmeticRule::createCopy(const ArithmeticRule& other)
{
    return new ArithmeticRule(other);
}

ArithmeticRule* ArithmeticRule::fromDeltaMeasure(const OndraSDK::DeltaMeasureRule& record)
{
    return new ArithmeticRule(record);
}

void ArithmeticRule::toDeltaMeasure(OndraSDK::DeltaMeasureRule& record) const
{
    record.name = m_info.strName;
    record.operation = m_id; // the record's identifier field
    record.firstRuleId = m_info.iFirstRuleId;
    record.firstOperandKind = m_info.iFirstStat;
    record.firstTemperature = OndraSDK::saturateTrunc<int32_t>(double(m_info.fFirstConst) * kTempScale);
    record.secondRuleId = m_info.iSecondRuleId;
    record.secondOperandKind = m_info.iSecondStat;
    record.secondTemperature = OndraSDK::saturateTrunc<int32_t>(double(m_info.fSecondConst) * kTempScale);
}

} // namespace Tarvik
