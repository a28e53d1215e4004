// Conversions between the material model's rules and the flat records of the picture
// container engine (the rule-set record and the arithmetic-rule block), between rules and
// the stored measure-rule records without unit conversion, and between a few picture
// parameters and their texts (firmware version, AGC mode and palette names).
//
// The container records are read and written byte by byte, little-endian. Counts and point
// counts read from a record are clamped to what the record can hold (0..255 entries per
// array, 0..10 points per entry). Names are kept at most 31 bytes long in the 32-byte field
// and are never cut inside a UTF-8 sequence.
#pragma once

#include "app/control/material/rule.h"
#include "engine/offline_pic.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace Tarvik {

constexpr size_t kRuleSetArrays = 4;                 // points, lines, areas, ellipses
constexpr size_t kRuleSetEntries = OFFLINE_RULE_MAX; // 255 per array
constexpr size_t kRuleEntryBytes = OFFLINE_RULE_ENTRY_LEN;
constexpr size_t kRuleSetBytes = 16 + kRuleSetArrays * kRuleSetEntries * kRuleEntryBytes;
constexpr size_t kArithmeticEntryBytes = 164;
constexpr size_t kArithmeticEntries = 4;
constexpr size_t kArithmeticBlockBytes = 4 + kArithmeticEntries * kArithmeticEntryBytes;
static_assert(kArithmeticBlockBytes <= OFFLINE_DIFF_TEMP_LEN, "the block fits the temperature-difference section");

// A rule-set record held by the caller: four counts, then four arrays of 255 entries. The
// views point into a FRAME_LOAD_INFO (ruleSetOf) or into a RuleSetRecord.
struct RuleSetView
{
    uint32_t* counts = nullptr;
    OFFLINE_RULE_ENTRY (*arrays)[kRuleSetEntries] = nullptr;
};
struct ConstRuleSetView
{
    const uint32_t* counts = nullptr;
    const OFFLINE_RULE_ENTRY (*arrays)[kRuleSetEntries] = nullptr;

    ConstRuleSetView() = default;
    ConstRuleSetView(const uint32_t* c, const OFFLINE_RULE_ENTRY (*a)[kRuleSetEntries]) : counts(c), arrays(a) {}
    ConstRuleSetView(RuleSetView view) : counts(view.counts), arrays(view.arrays) {}
};

RuleSetView ruleSetOf(FRAME_LOAD_INFO& record);
ConstRuleSetView ruleSetOf(const FRAME_LOAD_INFO& record);

// An owned rule-set record (about 94 KB: keep it on the heap).
struct RuleSetRecord
{
    uint32_t counts[kRuleSetArrays] = {};
    OFFLINE_RULE_ENTRY arrays[kRuleSetArrays][kRuleSetEntries] = {};

    RuleSetView view() { return {counts, arrays}; }
    ConstRuleSetView view() const { return {counts, arrays}; }
    // The record from its stored bytes; bytes missing at the end read as zero.
    void load(const uint8_t* bytes, size_t size);
    void store(uint8_t* bytes) const; // kRuleSetBytes
};

// The five global measurement parameters handed to the rule builders: emissivity,
// distance, two further values and the reflected temperature.
using GlobalMeasureParams = std::array<float, 5>;

// Rule maps produced by the conversions belong to the caller; an out map is emptied first
// and the rules it held are deleted.
using RuleMap = std::map<uint32_t, Rule*>;
using ArithmeticRuleMap = std::map<uint32_t, ArithmeticRule*>;
void deleteRules(RuleMap& rules);
void deleteArithmeticRules(ArithmeticRuleMap& rules);

// The global rule (id 0) over the whole picture, named imageTypeText().
Rule* makeGlobalRule(const GlobalMeasureParams& params);

// The rule of one entry under an id: its type from the entry kind (0 for an unknown kind,
// without points), whatever its enabled byte.
Rule* ruleFromRuleSetEntry(const OFFLINE_RULE_ENTRY& entry, uint32_t id);

// The global rule, then the enabled entries with running ids: points; lines and polylines;
// rectangles; ellipses; circles; polygons. Always true.
bool rulesFromRuleSet(RuleMap& rules, ConstRuleSetView ruleSet, const GlobalMeasureParams& params);
// Rules of types 2 to 8 in id order into their arrays (ellipses and circles as centre and
// radii of their corner rectangle). More than 255 rules of one array: the first 255 are
// written and the answer is false.
bool ruleSetFromRules(RuleSetView ruleSet, const RuleMap& rules);

// The arithmetic-rule block: a count byte, then up to four 164-byte entries from byte 4
// {index, enabled, 0, first and second rule number, 0, first and second operand kind, four
// bytes, constant x 10000 (int32), eight bytes, name}. Operand kinds 1, 2, 3 are the
// statistics 1, 2, 100; kind 7 is a constant. The block must hold kArithmeticBlockBytes.
bool arithmeticRulesFromEntries(ArithmeticRuleMap& arithmeticRules, const uint8_t* block, ConstRuleSetView ruleSet,
                                const RuleMap& rules);
// False for more than four rules (the block unchanged). Operand references are the rule
// numbers of the rules in `rules` (0 for a missing rule).
bool arithmeticEntriesFromRules(uint8_t* block, const ArithmeticRuleMap& arithmeticRules, const RuleMap& rules);
// Entry kind -> statistic (1 -> 1, 2 -> 2, 3 -> 100, else 0) and back (1 -> 1, 2 -> 2, 100 -> 3, else 0).
int32_t statisticOfOperandKind(int kind);
int operandKindOfStatistic(int32_t statistic);

// The id of the rule whose name is that of the rule-set entry with this number (a later
// array wins); 0 for an empty name, no match or a null rule met first.
uint32_t ruleIdOfRuleNumber(ConstRuleSetView ruleSet, const RuleMap& rules, uint8_t number);

// Rules from stored records without unit conversion (ids 1, 2, ...; types outside 2..9
// become points) after the global rule.
bool rulesFromMeasureRules(RuleMap& rules, const OndraSDK::MeasureRule* records, int count,
                           const GlobalMeasureParams& params, RawSize rawSize);
// Records of the rules of types 2..9 in id order (ids 1, 2, ...). False for a null list, an
// empty map or a length other than the number of rules minus one; never more than `length`
// records are written.
bool measureRulesFromRules(OndraSDK::MeasureRule* records, int length, const RuleMap& rules);

// The type's prefix followed by the smallest n >= 1 that no rule of the map is named.
std::string uniqueRuleName(uint32_t type, const RuleMap& rules);

// Six version bytes {major, minor, patch, year in the century, month, day}.
using FirmwareVersion = std::array<uint8_t, 6>;
// "V<major>.<minor>.<patch> build <yy><mm><dd>" with two-digit build numbers (above 99
// written as 99); the rest of the field zeroed.
void firmwareVersionText(char (&field)[32], const FirmwareVersion& version);
// The default version (all zero) for an empty field, a text that is not three parts
// separated by spaces, fewer than three dot pieces or a number outside 0..255.
FirmwareVersion parseFirmwareVersionText(const char (&field)[32]);

// "Industry-Linear" 0, "Industry-Histogram" 1, "Manual-TempRange" 9.
int agcModeFromName(const std::string& name);
std::string agcModeName(int mode);
// The 32 palette names of the palette numbering ("DARKBULE" as written); 0 / "" otherwise.
int paletteFromName(const std::string& name);
std::string paletteName(int palette);

// The two inverse code maps (2 -> 3, 3 -> 1, 4 -> 2, else 0 and 1 -> 3, 2 -> 4, 3 -> 2,
// else 1) are fourStepCodeInverse and fourStepCode of core/units/codemaps.h.

// The longest prefix of `text` (up to its first zero byte, at most maxBytes) that ends on a
// UTF-8 character boundary.
std::string utf8Prefix(const char* text, size_t maxBytes);

} // namespace Tarvik
