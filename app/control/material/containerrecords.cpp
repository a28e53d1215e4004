/*
 * Converts measurement rules between the byte layouts of stored records and the Rule objects used
 * in memory, and adds text conversions for firmware versions, AGC modes and palettes. Raw bytes
 * pass through small little-endian accessors and named offsets; one pair of switches maps entry
 * kinds to rule types and back. Rule maps own their objects through raw pointers, and the
 * functions that fill a map delete its old content first. Arithmetic entries name rules by number,
 * so the rule map has to be built from the same rule set before they are read. Key 0 of a filled
 * rule map is the global rule, and the other rules count up from 1.
 */
#include "app/control/material/containerrecords.h"

#include "core/tags/colortags.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace Tarvik {

namespace {

// Entry layout of the rule-set record.
constexpr size_t kEntryNumber = OFFLINE_RULE_ID;
constexpr size_t kEntryEnabled = OFFLINE_RULE_ENABLED;
constexpr size_t kEntryKind = OFFLINE_RULE_REGION_TYPE;
// Written as 1 in each entry that ruleSetFromRules fills; nothing here reads it back.
constexpr size_t kEntryMarker = 3;
constexpr size_t kEntryName = OFFLINE_RULE_NAME;
constexpr size_t kEntryNameBytes = 32;
constexpr size_t kEntryEmissivity = OFFLINE_RULE_EMISSIVITY;
constexpr size_t kEntryDistance = OFFLINE_RULE_DISTANCE;
constexpr size_t kEntryReflected = OFFLINE_RULE_REFLECT;
constexpr size_t kEntryPointCount = OFFLINE_RULE_POINT_COUNT;
constexpr size_t kEntryPoints = OFFLINE_RULE_POINTS;
constexpr size_t kStoredNameBytes = 31; // the field keeps a terminating zero

// Entry kinds.
enum EntryKind : uint8_t {
    Kind_Point = 0,
    Kind_Rectangle = 1,
    Kind_Line = 2,
    Kind_Ellipse = 3,
    Kind_Polygon = 4,
    Kind_Circle = 5,
    Kind_Polyline = 6,
};

// Arithmetic entry layout.
constexpr size_t kArithIndex = 0;
constexpr size_t kArithEnabled = 1;
constexpr size_t kArithSpare = 2;
constexpr size_t kArithFirstRef = 3;
constexpr size_t kArithSecondRef = 4;
constexpr size_t kArithFirstKind = 6;
constexpr size_t kArithSecondKind = 7;
constexpr size_t kArithConstant = 12;
constexpr size_t kArithName = 24;
constexpr size_t kArithNameField = kArithmeticEntryBytes - kArithName; // 140
constexpr size_t kArithNameBytes = kArithNameField - 1;
// An operand of this kind takes its value from the constant field, and its rule reference is
// written as 0.
constexpr int kConstantKind = 7;
// The block keeps constants in 1/10000 degree and marks a constant operand with kind 7.
// The picture library's own temperature-difference section uses 1/1000 and kind 4; nothing
// in the program writes picture files through these conversions, so the two never meet.
constexpr double kConstantScale = 10000.0;

// The 16- and 32-bit accessors build values byte by byte, so the stored order stays little-endian
// on any host and the pointer needs no alignment.
uint16_t getU16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t getU32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
// The bit pattern is copied with memcpy because reading the integer through a float pointer would
// break the aliasing rules.
float getF32(const uint8_t* p)
{
    const uint32_t bits = getU32(p);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}
void putU16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void putU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
void putF32(uint8_t* p, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    putU32(p, bits);
}

// A count of the record clamped to 0..255 (read as a signed word).
size_t clampedCount(uint32_t stored)
{
    // The signed reading turns a word such as 0xFFFFFFFF into -1 and so into 0 entries; read as
    // unsigned it would clamp to the full array.
    const int32_t count = int32_t(stored);
    return size_t(std::clamp<int32_t>(count, 0, int32_t(kRuleSetEntries)));
}

// Limits the stored count to the point array of RuleInfo, so a damaged count can't make
// ruleFromEntry write past it. Negative values become 0.
uint32_t clampedPointCount(const uint8_t* entry)
{
    const int32_t count = int32_t(getU32(entry + kEntryPointCount));
    return uint32_t(std::clamp<int32_t>(count, 0, int32_t(kRuleMaxPoints)));
}

// Each point takes four bytes, x then y, both unsigned 16-bit words. The index isn't checked here:
// callers use 0 to 2 or stay below a clamped count.
RulePoint entryPoint(const uint8_t* entry, size_t index)
{
    const uint8_t* p = entry + kEntryPoints + 4 * index;
    return {int32_t(getU16(p)), int32_t(getU16(p + 2))};
}

// Length of the longest prefix of text[0..length) that does not end inside a UTF-8
// sequence.
size_t utf8Boundary(const char* text, size_t length)
{
    // Example: 'a' followed by E2 82, the first two bytes of a three-byte character, has length 3.
    // The walk stops with lead at 2, the lead byte E2 needs 3 bytes but only 2 are there, and the
    // result is 1, just the 'a'.
    size_t end = length;
    // Walk back over continuation bytes to the lead byte of the last sequence.
    size_t lead = end;
    while (lead > 0 && (uint8_t(text[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0)
        return end; // only continuation bytes: keep them as they are
    const uint8_t first = uint8_t(text[lead - 1]);
    size_t need = 1;
    if ((first & 0xE0) == 0xC0)
        need = 2;
    else if ((first & 0xF0) == 0xE0)
        need = 3;
    else if ((first & 0xF8) == 0xF0)
        need = 4;
    // Only a sequence cut short at the end is dropped. Invalid lead bytes keep need at 1 and stay
    // in the text, so this is no full UTF-8 check.
    if (first >= 0x80 && end - (lead - 1) < need)
        return lead - 1;
    return end;
}

// Clears the whole field first, so bytes of an older, longer name can't survive behind the new
// one. With maxBytes below fieldBytes at least one zero remains as terminator, and the cut never
// splits a UTF-8 character.
void writeName(uint8_t* field, size_t fieldBytes, size_t maxBytes, const std::string& name)
{
    std::memset(field, 0, fieldBytes);
    const std::string cut = utf8Prefix(name.c_str(), std::min(maxBytes, name.size()));
    std::memcpy(field, cut.data(), cut.size());
}

// Common start of the rules built in this file. Points, point count and option 5 are left to the
// caller, since they depend on the rule type.
RuleInfo baseRuleInfo(uint8_t number, const std::string& name, float emissivity, float distance, float reflected)
{
    RuleInfo info;
    info.byNumber = number;
    info.strName = name;
    info.byEnabled = 1;
    info.fEmissivity = emissivity;
    info.fDistance = distance;
    info.fReflectedTemp = reflected;
    info.iColor = 0;
    info.byOptions[0] = 1;
    info.byOptions[1] = 1;
    return info;
}

// A range test, so it relies on the area types lying next to each other in the enum, from
// rectangle to circle. A new type placed between them would count as an area too.
bool isAreaType(uint32_t type)
{
    return type >= RuleType_Rectangle && type <= RuleType_Circle;
}

// Turns centre and half sizes into corners, clockwise from the top left in image coordinates.
// Centre (50, 40) with 10 and 5 gives (40, 35), (60, 35), (60, 45), (40, 45). cornerRect is the
// way back and depends on this order.
void setCorners(RuleInfo& info, RulePoint centre, int32_t rx, int32_t ry)
{
    info.iPointCount = 4;
    info.points[0] = {centre.x - rx, centre.y - ry};
    info.points[1] = {centre.x + rx, centre.y - ry};
    info.points[2] = {centre.x + rx, centre.y + ry};
    info.points[3] = {centre.x - rx, centre.y + ry};
}

// Centre and half sizes of the corner rectangle of an ellipse or circle, each truncated.
struct CornerRect
{
    RulePoint centre;
    int32_t halfWidth = 0;
    int32_t halfHeight = 0;
};
CornerRect cornerRect(const RuleInfo& info)
{
    // Setting the four points as top-left, top-right, bottom-right and bottom-left corner
    // moves only the edges each names.
    const RulePoint p1 = info.points[1], p2 = info.points[2], p3 = info.points[3];
    // Corners (40, 35), (60, 35), (60, 45), (40, 45) give centre (50, 40) and half sizes 10 and 5.
    // An odd width loses its half: left 10 and right 21 give centre 15 and half width 5, which
    // setCorners turns into 10 to 20.
    const double left = p3.x, right = p2.x, top = p1.y, bottom = p3.y;
    CornerRect r;
    r.centre = {int32_t(std::trunc((left + right) / 2.0)), int32_t(std::trunc((top + bottom) / 2.0))};
    r.halfWidth = int32_t(std::trunc((right - left) / 2.0));
    r.halfHeight = int32_t(std::trunc((bottom - top) / 2.0));
    return r;
}

// The rule of one taken entry (id, type) of the rule-set record.
Rule* ruleFromEntry(const uint8_t* entry, uint32_t id, uint32_t type)
{
    // The name is read over the full 32 bytes, so a field without a terminating zero still ends at
    // the field's edge.
    RuleInfo info = baseRuleInfo(entry[kEntryNumber], utf8Prefix(reinterpret_cast<const char*>(entry + kEntryName), kEntryNameBytes),
                                 getF32(entry + kEntryEmissivity), getF32(entry + kEntryDistance),
                                 getF32(entry + kEntryReflected));
    info.byOptions[5] = isAreaType(type) ? 1 : 0;
    const uint32_t stored = clampedPointCount(entry);
    // Point, line and rectangle have a fixed number of points whatever the entry's count says;
    // just polylines and polygons use the stored one.
    switch (type) {
    case RuleType_Point:
        info.iPointCount = 1;
        break;
    case RuleType_Line:
        info.iPointCount = 2;
        break;
    case RuleType_Rectangle:
        info.iPointCount = 4;
        break;
    case RuleType_Ellipse:
    case RuleType_Circle:
        // For these two types the entry holds no outline: point 0 is the centre, x of point 1 the
        // half width and y of point 2 the half height. In memory they become four corners.
        setCorners(info, entryPoint(entry, 0), entryPoint(entry, 1).x, entryPoint(entry, 2).y);
        break;
    case RuleType_Polyline:
    case RuleType_Polygon:
        info.iPointCount = stored;
        break;
    default:
        info.iPointCount = 0;
        break;
    }
    // Ellipses and circles are left out because setCorners has already filled their points;
    // copying the raw ones would overwrite the corners with the half sizes.
    if (type != RuleType_Ellipse && type != RuleType_Circle)
        for (uint32_t i = 0; i < info.iPointCount; ++i)
            info.points[i] = entryPoint(entry, i);
    // The caller takes ownership. In this file the rule goes into a RuleMap, which deleteRules
    // frees.
    Rule* rule = new Rule(int32_t(id), type, info);
    rule->setLineKind(isLineRuleType(type));
    return rule;
}

// Reverse of the kind chosen in entryPlaceOfType; a new kind has to be added to both, and to the
// pass table of rulesFromRuleSet. Unknown kinds become RuleType_None, which leads to a rule
// without points.
uint32_t typeOfKind(uint8_t kind)
{
    switch (kind) {
    case Kind_Point:
        return RuleType_Point;
    case Kind_Line:
        return RuleType_Line;
    case Kind_Polyline:
        return RuleType_Polyline;
    case Kind_Rectangle:
        return RuleType_Rectangle;
    case Kind_Polygon:
        return RuleType_Polygon;
    case Kind_Ellipse:
        return RuleType_Ellipse;
    case Kind_Circle:
        return RuleType_Circle;
    default:
        return RuleType_None;
    }
}

// Array and kind of a rule type; false for types without an entry.
bool entryPlaceOfType(uint32_t type, size_t& array, uint8_t& kind)
{
    switch (type) {
    case RuleType_Point:
        array = OFFLINE_RULE_POINT;
        kind = Kind_Point;
        return true;
    case RuleType_Line:
        array = OFFLINE_RULE_LINE;
        kind = Kind_Line;
        return true;
    case RuleType_Polyline:
        array = OFFLINE_RULE_LINE;
        kind = Kind_Polyline;
        return true;
    case RuleType_Rectangle:
        array = OFFLINE_RULE_POLYGON;
        kind = Kind_Rectangle;
        return true;
    case RuleType_Polygon:
        array = OFFLINE_RULE_POLYGON;
        kind = Kind_Polygon;
        return true;
    case RuleType_Ellipse:
        array = OFFLINE_RULE_ELLIPSE;
        kind = Kind_Ellipse;
        return true;
    case RuleType_Circle:
        array = OFFLINE_RULE_ELLIPSE;
        kind = Kind_Circle;
        return true;
    default:
        return false;
    }
}

} // namespace

// Stops at the first zero or after maxBytes, whichever comes first, so it can read fixed fields
// that lack a terminator. Null gives an empty string.
std::string utf8Prefix(const char* text, size_t maxBytes)
{
    if (!text)
        return {};
    size_t length = 0;
    while (length < maxBytes && text[length] != '\0')
        ++length;
    return std::string(text, utf8Boundary(text, length));
}

// Converts a single entry without looking at its enabled byte; skipping disabled entries is up to
// the caller, who also owns the returned rule.
Rule* ruleFromRuleSetEntry(const OFFLINE_RULE_ENTRY& entry, uint32_t id)
{
    return ruleFromEntry(entry.bytes, id, typeOfKind(entry.bytes[kEntryKind]));
}

// The view refers to the record's own counts and entries, so writing through it changes the
// record, and the record has to outlive it.
RuleSetView ruleSetOf(FRAME_LOAD_INFO& record)
{
    return {record.rule_cnt, record.rules};
}

ConstRuleSetView ruleSetOf(const FRAME_LOAD_INFO& record)
{
    return {record.rule_cnt, record.rules};
}

void RuleSetRecord::load(const uint8_t* bytes, size_t size)
{
    // Everything is cleared first, so a short or null input leaves zeros and nothing of the
    // earlier content.
    std::memset(counts, 0, sizeof counts);
    std::memset(arrays, 0, sizeof arrays);
    if (!bytes)
        return;
    for (size_t a = 0; a < kRuleSetArrays; ++a) {
        uint8_t word[4] = {};
        // A count cut off by the end of the input keeps the bytes that are there. With size 6 the
        // first count is complete, the second has its two low bytes and the others are 0.
        for (size_t k = 0; k < 4 && 4 * a + k < size; ++k)
            word[k] = bytes[4 * a + k];
        counts[a] = getU32(word);
    }
    // The entries begin after the four count words. Input longer than the record is ignored past
    // kRuleSetBytes.
    if (size > 16)
        std::memcpy(arrays, bytes + 16, std::min(size - 16, kRuleSetBytes - 16));
}

// Writes kRuleSetBytes bytes, which the target must have room for. Counts go out as they are held,
// without clamping, so what load read from a full record comes back unchanged.
void RuleSetRecord::store(uint8_t* bytes) const
{
    for (size_t a = 0; a < kRuleSetArrays; ++a)
        putU32(bytes + 4 * a, counts[a]);
    std::memcpy(bytes + 16, arrays, kRuleSetBytes - 16);
}

// Frees the rules the map owns; pointers to them kept elsewhere are invalid afterwards.
void deleteRules(RuleMap& rules)
{
    for (auto& entry : rules)
        delete entry.second;
    rules.clear();
}

void deleteArithmeticRules(ArithmeticRuleMap& rules)
{
    for (auto& entry : rules)
        delete entry.second;
    rules.clear();
}

// Builds the rule that goes under key 0. Its area is a fixed square from 0 to 1000, independent of
// the picture size, and its number is 0. The caller owns it.
Rule* makeGlobalRule(const GlobalMeasureParams& params)
{
    RuleInfo info = baseRuleInfo(0, imageTypeText(), params[0], params[1], params[4]);
    info.iPointCount = 4;
    info.points[0] = {0, 0};
    info.points[1] = {1000, 0};
    info.points[2] = {1000, 1000};
    info.points[3] = {0, 1000};
    return new Rule(0, RuleType_Global, info);
}

// Replaces the content of the map. Ids are given in pass order, not in the order of the stored
// arrays, and a skipped entry uses up none: two enabled points, a disabled line and an enabled
// rectangle get ids 1, 2 and 3.
bool rulesFromRuleSet(RuleMap& rules, ConstRuleSetView ruleSet, const GlobalMeasureParams& params)
{
    deleteRules(rules);
    rules[0] = makeGlobalRule(params);
    struct Pass
    {
        size_t array;
        uint8_t kind1;
        // An int, so that -1 can mean "no second kind"; a stored kind byte can never equal it.
        int kind2;
    };
    // The order of the rows decides the ids. Lines and polylines share a row and keep their stored
    // order among each other, while rectangles and polygons, or ellipses and circles, are numbered
    // in separate passes over the same array. An entry whose kind doesn't belong to its array is
    // taken by no pass.
    static const Pass passes[] = {
        {OFFLINE_RULE_POINT, Kind_Point, -1},     {OFFLINE_RULE_LINE, Kind_Line, Kind_Polyline},
        {OFFLINE_RULE_POLYGON, Kind_Rectangle, -1}, {OFFLINE_RULE_ELLIPSE, Kind_Ellipse, -1},
        {OFFLINE_RULE_ELLIPSE, Kind_Circle, -1},   {OFFLINE_RULE_POLYGON, Kind_Polygon, -1},
    };
    uint32_t id = 0;
    for (const Pass& pass : passes) {
        const size_t count = clampedCount(ruleSet.counts[pass.array]);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* entry = ruleSet.arrays[pass.array][i].bytes;
            const uint8_t kind = entry[kEntryKind];
            if (entry[kEntryEnabled] == 0 || (kind != pass.kind1 && int(kind) != pass.kind2))
                continue;
            ++id;
            rules[id] = ruleFromEntry(entry, id, typeOfKind(kind));
        }
    }
    return true;
}

// Fills the four arrays from the map. False means that at least one rule found its array full and
// was left out; the others are still written, so the record is usable but incomplete.
bool ruleSetFromRules(RuleSetView ruleSet, const RuleMap& rules)
{
    // The counts also serve as write positions below, so they have to start at 0. Entries behind
    // the final counts keep their old bytes.
    for (size_t a = 0; a < kRuleSetArrays; ++a)
        ruleSet.counts[a] = 0;
    bool complete = true;
    for (const auto& [id, rule] : rules) {
        (void)id;
        size_t array = 0;
        uint8_t kind = 0;
        if (!rule || !entryPlaceOfType(rule->getType(), array, kind))
            continue;
        if (ruleSet.counts[array] >= kRuleSetEntries) {
            complete = false;
            continue;
        }
        uint8_t* entry = ruleSet.arrays[array][ruleSet.counts[array]++].bytes;
        // Cleared because the entry may hold an earlier rule, whose points would otherwise remain
        // behind the new ones.
        std::memset(entry, 0, kRuleEntryBytes);
        const RuleInfo info = rule->getRuleInfo();
        entry[kEntryNumber] = info.byNumber;
        entry[kEntryEnabled] = info.byEnabled;
        entry[kEntryKind] = kind;
        entry[kEntryMarker] = 1;
        writeName(entry + kEntryName, kEntryNameBytes, kStoredNameBytes, info.strName);
        putF32(entry + kEntryEmissivity, info.fEmissivity);
        putF32(entry + kEntryDistance, info.fDistance);
        putF32(entry + kEntryReflected, info.fReflectedTemp);
        std::vector<RulePoint> points;
        const uint32_t type = rule->getType();
        if (type == RuleType_Point) {
            points.push_back(info.points[0]);
        } else if (type == RuleType_Ellipse || type == RuleType_Circle) {
            const CornerRect r = cornerRect(info);
            // Stores centre and half sizes in the form ruleFromEntry expects, always as three
            // points. The four corners held in memory are never written.
            points = {r.centre, {r.halfWidth, 0}, {0, r.halfHeight}};
        } else {
            const uint32_t n = std::min(info.iPointCount, kRuleMaxPoints);
            points.assign(info.points, info.points + n);
        }
        putU32(entry + kEntryPointCount, uint32_t(points.size()));
        for (size_t i = 0; i < points.size(); ++i) {
            // Coordinates are cut to 16 bits, so only values from 0 to 65535 read back unchanged.
            putU16(entry + kEntryPoints + 4 * i, uint16_t(points[i].x));
            putU16(entry + kEntryPoints + 4 * i + 2, uint16_t(points[i].y));
        }
    }
    return complete;
}

// Kinds 1, 2 and 3 stand for statistics 1, 2 and 100; operandKindOfStatistic is the reverse. The
// constant kind 7 is handled by the callers before they get here, and other values become 0.
int32_t statisticOfOperandKind(int kind)
{
    switch (kind) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 100;
    default:
        return 0;
    }
}

int operandKindOfStatistic(int32_t statistic)
{
    switch (statistic) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 100:
        return 3;
    default:
        return 0;
    }
}

// Goes from number to name in the rule set and from name to id in the map, since ids are assigned
// while reading and aren't stored. It therefore needs a map built from this same rule set. When
// several rules share the name, the first in map order is taken. The result 0 means not found, but
// is also the key of the global rule.
uint32_t ruleIdOfRuleNumber(ConstRuleSetView ruleSet, const RuleMap& rules, uint8_t number)
{
    std::string name;
    for (size_t a = 0; a < kRuleSetArrays; ++a) {
        const size_t count = clampedCount(ruleSet.counts[a]);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* entry = ruleSet.arrays[a][i].bytes;
            if (entry[kEntryNumber] == number) {
                name = utf8Prefix(reinterpret_cast<const char*>(entry + kEntryName), kStoredNameBytes);
                break;
            }
        }
    }
    // An unnamed entry can't be matched, and an empty name would hit the first unnamed rule
    // instead.
    if (name.empty())
        return 0;
    for (const auto& [id, rule] : rules) {
        if (!rule)
            return 0;
        if (rule->getRuleInfo().strName == name)
            return id;
    }
    return 0;
}

// The block starts with a count byte, and the entries follow after four bytes. Old rules are
// deleted first, and a count above kArithmeticEntries is cut to that limit. Disabled entries are
// kept with their flag, so entry b always gets id b + 1.
bool arithmeticRulesFromEntries(ArithmeticRuleMap& arithmeticRules, const uint8_t* block, ConstRuleSetView ruleSet,
                                const RuleMap& rules)
{
    deleteArithmeticRules(arithmeticRules);
    const size_t count = std::min<size_t>(block[0], kArithmeticEntries);
    for (size_t b = 0; b < count; ++b) {
        const uint8_t* entry = block + 4 + b * kArithmeticEntryBytes;
        ArithmeticRuleInfo info;
        info.strName = utf8Prefix(reinterpret_cast<const char*>(entry + kArithName), kArithNameBytes);
        info.byEnabled = entry[kArithEnabled] != 0 ? 1 : 0;
        info.iOperation = 0;
        info.byFlag = 1;
        // The word is signed and in 1/10000 degree: 255000 becomes 25.5. The division runs in
        // double, because a float can't hold every 32-bit integer exactly.
        const float constant = float(double(int32_t(getU32(entry + kArithConstant))) / kConstantScale);
        // Each operand is either the constant, marked in both rule id and statistic, or a rule
        // reference with a statistic. The entry has one constant field, which both operands share.
        auto operand = [&](size_t refAt, size_t kindAt, int32_t& ruleId, int32_t& stat, float& value) {
            if (entry[kindAt] == kConstantKind) {
                ruleId = ArithmeticStat_Constant;
                stat = ArithmeticStat_Constant;
                value = constant;
            } else {
                ruleId = int32_t(ruleIdOfRuleNumber(ruleSet, rules, entry[refAt]));
                stat = statisticOfOperandKind(entry[kindAt]);
            }
        };
        operand(kArithFirstRef, kArithFirstKind, info.iFirstRuleId, info.iFirstStat, info.fFirstConst);
        operand(kArithSecondRef, kArithSecondKind, info.iSecondRuleId, info.iSecondStat, info.fSecondConst);
        const uint32_t id = uint32_t(b + 1);
        arithmeticRules[id] = new ArithmeticRule(int32_t(id), ArithmeticKind_Difference, info);
    }
    return true;
}

bool arithmeticEntriesFromRules(uint8_t* block, const ArithmeticRuleMap& arithmeticRules, const RuleMap& rules)
{
    // Checked before anything is written, so on false the block is unchanged.
    if (arithmeticRules.size() > kArithmeticEntries)
        return false;
    // Entries refer to rules by their number, not by map id. An id that isn't in the map gives 0.
    auto numberOf = [&rules](int32_t ruleId) -> uint8_t {
        const auto it = rules.find(uint32_t(ruleId));
        return it != rules.end() && it->second ? it->second->getRuleInfo().byNumber : 0;
    };
    size_t b = 0;
    for (const auto& [id, rule] : arithmeticRules) {
        (void)id;
        if (!rule)
            continue;
        const ArithmeticRuleInfo info = rule->getInfo();
        // b advances only for rules that are written, so a null rule leaves no gap and the index
        // byte matches the position.
        uint8_t* entry = block + 4 + b * kArithmeticEntryBytes;
        std::memset(entry, 0, kArithmeticEntryBytes);
        entry[kArithIndex] = uint8_t(b);
        entry[kArithEnabled] = info.byEnabled;
        entry[kArithSpare] = 0;
        int firstKind = 0, secondKind = 0;
        double constant = 0.0;
        if (info.iFirstStat == ArithmeticStat_Constant) {
            firstKind = kConstantKind;
            secondKind = info.iSecondStat == 1 ? 1 : info.iSecondStat == 2 ? 2
                                                  : info.iSecondStat == ArithmeticStat_Constant ? kConstantKind : 0;
            constant = double(info.fFirstConst) * kConstantScale;
        } else if (info.iSecondStat == ArithmeticStat_Constant) {
            firstKind = operandKindOfStatistic(info.iFirstStat);
            secondKind = kConstantKind;
            constant = double(info.fSecondConst) * kConstantScale;
        } else {
            firstKind = operandKindOfStatistic(info.iFirstStat);
            secondKind = operandKindOfStatistic(info.iSecondStat);
        }
        entry[kArithFirstRef] = firstKind == kConstantKind ? 0 : numberOf(info.iFirstRuleId);
        entry[kArithSecondRef] = secondKind == kConstantKind ? 0 : numberOf(info.iSecondRuleId);
        entry[kArithFirstKind] = uint8_t(firstKind);
        entry[kArithSecondKind] = uint8_t(secondKind);
        const double truncated = std::trunc(constant);
        // Converting a double outside the int32 range is undefined, so the value is clamped first,
        // which limits constants to about ±214748.36. NaN and infinity can't be clamped usefully
        // and are stored as 0.
        const int32_t word = std::isfinite(truncated)
                                 ? int32_t(std::clamp(truncated, double(INT32_MIN), double(INT32_MAX)))
                                 : 0;
        putU32(entry + kArithConstant, uint32_t(word));
        writeName(entry + kArithName, kArithNameField, kArithNameBytes, info.strName);
        ++b;
    }
    // The count is written last, from the entries really stored. The three bytes after it are not
    // touched.
    block[0] = uint8_t(b);
    return true;
}

// Replaces the map with the global rule and one rule per record, record i under id i + 1. With
// null records just the global rule remains. The records carry no rule number, so all these rules
// get 0.
bool rulesFromMeasureRules(RuleMap& rules, const OndraSDK::MeasureRule* records, int count,
                           const GlobalMeasureParams& params, RawSize rawSize)
{
    deleteRules(rules);
    rules[0] = makeGlobalRule(params);
    if (!records)
        return true;
    for (int i = 0; i < count; ++i) {
        const OndraSDK::MeasureRule& record = records[i];
        uint32_t type = uint32_t(record.type);
        // An unknown type is turned into a point, so a record is never dropped and the ids stay in
        // step with the record positions.
        if (type < RuleType_Point || type > RuleType_Other)
            type = RuleType_Point;
        RuleInfo info = baseRuleInfo(0, record.name, float(record.emissivity), float(record.distance),
                                     float(record.reflectedTemperature));
        info.byOptions[5] = isAreaType(type) && rawSize.width != 0 && rawSize.height != 0 ? 1 : 0;
        const size_t n = std::min<size_t>(record.points.size(), kRuleMaxPoints);
        // Centre and half sizes need three points; a shorter list is copied as it is by the other
        // branch.
        if ((type == RuleType_Ellipse || type == RuleType_Circle) && n >= 3) {
            const RulePoint centre{record.points[0].x, record.points[0].y};
            setCorners(info, centre, record.points[1].x, record.points[2].y);
        } else {
            info.iPointCount = uint32_t(n);
            for (size_t k = 0; k < n; ++k)
                info.points[k] = {record.points[k].x, record.points[k].y};
        }
        const uint32_t id = uint32_t(i + 1);
        Rule* rule = new Rule(int32_t(id), type, info);
        rule->setLineKind(isLineRuleType(type));
        // The index operator creates a null entry for a new id, and deleting null does nothing.
        delete rules[id];
        rules[id] = rule;
    }
    return true;
}

bool measureRulesFromRules(OndraSDK::MeasureRule* records, int length, const RuleMap& rules)
{
    // The caller has to size the array to the map without its global rule. The test for an empty
    // map comes before the subtraction, which would otherwise wrap around, and the negative test
    // comes before the cast for the same reason.
    if (!records || rules.empty() || length < 0 || size_t(length) != rules.size() - 1)
        return false;
    int next = 0;
    for (const auto& [id, rule] : rules) {
        (void)id;
        if (!rule)
            continue;
        const uint32_t type = rule->getType();
        if (type < RuleType_Point || type > RuleType_Other)
            continue;
        if (next >= length)
            break;
        OndraSDK::MeasureRule& record = records[next];
        ++next;
        const RuleInfo info = rule->getRuleInfo();
        // next has already been advanced, so record ids start at 1. They follow the output
        // position, not the map key, and differ from it once a rule is skipped.
        record.id = next;
        record.type = int32_t(type);
        record.name = info.strName;
        auto toInt = [](float v) {
            // Clamping before the cast avoids undefined behaviour for large floats; NaN and
            // infinity become 0.
            return std::isfinite(v) ? int32_t(std::clamp(std::trunc(double(v)), double(INT32_MIN), double(INT32_MAX)))
                                    : 0;
        };
        record.emissivity = toInt(info.fEmissivity);
        record.distance = toInt(info.fDistance);
        record.reflectedTemperature = toInt(info.fReflectedTemp);
        // The caller's records may be reused, and the branches below append, so old points have to
        // go first.
        record.points.clear();
        if (type == RuleType_Point) {
            record.points.push_back({info.points[0].x, info.points[0].y});
        } else if (type == RuleType_Line) {
            record.points.push_back({info.points[0].x, info.points[0].y});
            record.points.push_back({info.points[1].x, info.points[1].y});
        } else if (type == RuleType_Ellipse || type == RuleType_Circle) {
            const CornerRect r = cornerRect(info);
            record.points = {{r.centre.x, r.centre.y}, {r.halfWidth, 0}, {0, r.halfHeight}};
        } else {
            const uint32_t n = std::min(info.iPointCount, kRuleMaxPoints);
            for (uint32_t k = 0; k < n; ++k)
                record.points.push_back({info.points[k].x, info.points[k].y});
        }
    }
    return true;
}

// Returns the lowest free number behind the type's prefix: with prefix X and the names X1 and X3
// taken, the result is X2. Names of all rules count, whatever their type. The loop ends because
// the map holds a finite number of names.
std::string uniqueRuleName(uint32_t type, const RuleMap& rules)
{
    std::set<std::string> names;
    for (const auto& entry : rules)
        if (entry.second) {
            const std::string name = entry.second->getRuleInfo().strName;
            if (!name.empty())
                names.insert(name);
        }
    const std::string prefix = ruleTypePrefix(type);
    for (uint64_t n = 1;; ++n) {
        std::string candidate = prefix + std::to_string(n);
        if (!names.count(candidate))
            return candidate;
    }
}

// Versions 5, 7, 12, 24, 3, 9 give "V5.7.12 build 240309". The longest possible text has 25
// characters, so it fits the field with its terminating zero.
void firmwareVersionText(char (&field)[32], const FirmwareVersion& version)
{
    auto two = [](uint8_t v) {
        // The build part has exactly two digits per value, which the parser relies on when it
        // splits by position; values above 99 are written as 99.
        const unsigned n = std::min<unsigned>(v, 99);
        char text[3] = {char('0' + n / 10), char('0' + n % 10), 0};
        return std::string(text);
    };
    const std::string text = "V" + std::to_string(version[0]) + "." + std::to_string(version[1]) + "." +
                             std::to_string(version[2]) + " build " + two(version[3]) + two(version[4]) +
                             two(version[5]);
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.data(), std::min(text.size(), sizeof field - 1));
}

// Reverse of firmwareVersionText: "V5.7.12 build 240309" gives 5, 7, 12, 24, 3, 9. Text that
// doesn't fit the form gives six zeros, never a partly filled version.
FirmwareVersion parseFirmwareVersionText(const char (&field)[32])
{
    const FirmwareVersion none{};
    size_t length = 0;
    while (length < sizeof field && field[length] != '\0')
        ++length;
    const std::string text(field, length);
    if (text.empty())
        return none;
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t space = text.find(' ', start);
        parts.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos)
            break;
        start = space + 1;
    }
    // Each space splits, so a doubled space makes an empty fourth part and the text is refused.
    // The middle word itself isn't compared.
    if (parts.size() != 3)
        return none;
    std::vector<std::string> pieces;
    start = 0;
    for (;;) {
        const size_t dot = parts[0].find('.', start);
        pieces.push_back(parts[0].substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    // These tests must precede the substr calls below, which throw when the start lies behind the
    // end of the string. Further dotted pieces and build characters after the sixth are ignored.
    if (pieces.size() < 3 || pieces[0].empty() || parts[2].size() < 6)
        return none;
    const std::string numbers[6] = {pieces[0].substr(1), pieces[1], pieces[2],
                                    parts[2].substr(0, 2), parts[2].substr(2, 2), parts[2].substr(4, 2)};
    FirmwareVersion version{};
    for (size_t i = 0; i < 6; ++i) {
        const std::string& n = numbers[i];
        // Only one to three digits pass, so stoi can neither throw nor overflow; the limit of a
        // byte is tested afterwards.
        if (n.empty() || n.size() > 3 || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return none;
        const int value = std::stoi(n);
        if (value > 255)
            return none;
        version[i] = uint8_t(value);
    }
    return version;
}

// Names without an entry give 0, the mode agcModeName writes as "Industry-Linear". Modes 0, 1 and
// 9 survive the way there and back.
int agcModeFromName(const std::string& name)
{
    if (name == "Industry-Histogram")
        return 1;
    if (name == "Manual-TempRange")
        return 9;
    return 0;
}

std::string agcModeName(int mode)
{
    if (mode == 1)
        return "Industry-Histogram";
    if (mode == 9)
        return "Manual-TempRange";
    return "Industry-Linear";
}

namespace {
// The position is the palette number, so entries can't be reordered. Entries 16 to 31 are the
// reversed forms of 0 to 15 in the same order: RAINBOW is 2, REVERSE_RAINBOW 18. Names are
// compared exactly, so spellings such as DARKBULE are part of the format.
const char* const kPaletteNames[32] = {
    "WHITEHOT",         "ICEFIRE",           "RAINBOW",           "BLACKHOT",          "REDHOT",
    "GREENHOT",         "MIX1",              "MIX2",              "COLOR1",            "COLOR2",
    "DARKBROWN",        "DARKBULE",          "IRONRED1",          "IRONRED2",          "RAIN",
    "BLUERED",          "REVERSE_WHITEHOT",  "REVERSE_ICEFIRE",   "REVERSE_RAINBOW",   "REVERSE_BLACKHOT",
    "REVERSE_REDHOT",   "REVERSE_GREENHOT",  "REVERSE_MIX1",      "REVERSE_MIX2",      "REVERSE_COLOR1",
    "REVERSE_COLOR2",   "REVERSE_DARKBROWN", "REVERSE_DARKBULE",  "REVERSE_IRONRED1",  "REVERSE_IRONRED2",
    "REVERSE_RAIN",     "REVERSE_BLUERED",
};
} // namespace

// The comparison is case sensitive. An unknown name gives 0, which can't be told apart from
// WHITEHOT.
int paletteFromName(const std::string& name)
{
    for (int i = 0; i < 32; ++i)
        if (name == kPaletteNames[i])
            return i;
    return 0;
}

// The range test guards the table access; a number outside 0 to 31 gives an empty name.
std::string paletteName(int palette)
{
    return palette >= 0 && palette < 32 ? kPaletteNames[palette] : "";
}

} // namespace Tarvik
