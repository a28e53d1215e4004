// Conversions between rules and the container's rule-set record and arithmetic block, the
// stored measure-rule records, the parameter names and the firmware text.
#include "app/control/material/containerrecords.h"
#include "core/tags/colortags.h"
#include "core/units/codemaps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace Tarvik;

namespace {

using Points = std::vector<std::pair<int, int>>;

// Copies only the first iPointCount entries of the fixed array, so one comparison of the returned
// list checks the count and the coordinates together.
Points pointsOf(const RuleInfo& info)
{
    Points out;
    for (uint32_t i = 0; i < info.iPointCount; ++i)
        out.emplace_back(info.points[i].x, info.points[i].y);
    return out;
}

// Writes the low byte first whatever the host's byte order: 200 becomes C8 00 00 00.
void putU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// Appends an entry to array `a` of the record.
uint8_t* addEntry(RuleSetRecord& set, size_t a, uint8_t number, uint8_t enabled, uint8_t kind, const std::string& name,
                  const Points& points)
{
    // The post-increment takes the next free slot and raises the stored count in one step. It
    // needs counts that start at zero, and it has no bound of its own, so a caller that adds many
    // entries must stop at kRuleSetEntries.
    uint8_t* e = set.arrays[a][set.counts[a]++].bytes;
    // An entry is 92 bytes: number, enabled, kind and marker in bytes 0 to 3, the name in 4 to 35,
    // three floats in 36 to 47, the point count at 48 and ten pairs of 16-bit coordinates from 52
    // on (52 + 10 * 4 = 92).
    std::memset(e, 0, 92);
    e[0] = number;
    e[1] = enabled;
    e[2] = kind;
    e[3] = 1;
    // A shorter name is ended by the zeros set above, while one of 32 bytes or more fills the
    // field and leaves no terminating zero.
    std::memcpy(e + 4, name.data(), std::min<size_t>(name.size(), 32));
    const float params[3] = {0.9f, 2.0f, 21.0f};
    std::memcpy(e + 36, params, 12);
    // The count is written as given, even above ten, although the loop below stores ten pairs at
    // most. Count and stored pairs can therefore differ.
    putU32(e + 48, uint32_t(points.size()));
    for (size_t i = 0; i < points.size() && i < 10; ++i) {
        // Each coordinate takes two bytes, low byte first: 500 is 0x01F4 and is stored as F4 01.
        e[52 + 4 * i] = uint8_t(points[i].first);
        e[53 + 4 * i] = uint8_t(points[i].first >> 8);
        e[54 + 4 * i] = uint8_t(points[i].second);
        e[55 + 4 * i] = uint8_t(points[i].second >> 8);
    }
    return e;
}

// Owns the rules of a map.
struct Rules
{
    RuleMap map;
    // Frees the rules even when a failed ASSERT leaves the test early. Pass the struct by
    // reference, because a copy would hold the same pointers and delete them a second time.
    ~Rules() { deleteRules(map); }
};
struct ArithRules
{
    // Holds raw pointers under the same ownership rule as the map above, but needs its own wrapper
    // because the element type and the delete function differ.
    ArithmeticRuleMap map;
    ~ArithRules() { deleteArithmeticRules(map); }
};

// Returns a rule the caller owns; the tests put it straight into a Rules map, which deletes it.
// The points are copied without a bound, so the list must fit the fixed array of RuleInfo.
Rule* makeRule(uint32_t id, uint32_t type, uint8_t number, const std::string& name, const Points& points)
{
    RuleInfo info;
    info.byNumber = number;
    info.strName = name;
    info.byEnabled = 1;
    info.fEmissivity = 0.95f;
    info.iPointCount = uint32_t(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        info.points[i] = {points[i].first, points[i].second};
    return new Rule(int32_t(id), type, info);
}

// The first, second and fifth values come back as emissivity, distance and reflected temperature
// of the global rule. They differ from the values makeRule and addEntry use, so a mix-up of the
// sources would show.
const GlobalMeasureParams kGlobal{0.97f, 3.0f, 0.0f, 0.0f, 22.5f};

} // namespace

// The record holds no global rule. The reader makes one from kGlobal under id 0, with a rectangle
// over the full 0 to 1000 coordinate range, even when there are no entries to read.
TEST(RuleSetRecord, EmptySetGivesTheGlobalRuleAlone)
{
    auto set = std::make_unique<RuleSetRecord>();
    Rules rules;
    ASSERT_TRUE(rulesFromRuleSet(rules.map, set->view(), kGlobal));
    // Must be an ASSERT, since at(0) below throws on an empty map.
    ASSERT_EQ(rules.map.size(), 1u);
    const Rule* global = rules.map.at(0);
    EXPECT_EQ(global->getType(), 1u);
    const RuleInfo info = global->getRuleInfo();
    EXPECT_EQ(pointsOf(info), (Points{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}));
    EXPECT_EQ(info.strName, imageTypeText());
    EXPECT_FLOAT_EQ(info.fEmissivity, 0.97f);
    EXPECT_FLOAT_EQ(info.fDistance, 3.0f);
    EXPECT_FLOAT_EQ(info.fReflectedTemp, 22.5f);
}

// Ids are not stored in the record; the reader hands them out from 1 while it passes over the
// arrays. The order is points, lines, rectangles, ellipses, circles, polygons, and it decides
// which id a rule gets.
TEST(RuleSetRecord, IdsRunOverEnabledEntriesInPassOrder)
{
    auto set = std::make_unique<RuleSetRecord>();
    addEntry(*set, OFFLINE_RULE_POINT, 1, 1, 0, "P1", {{10, 10}});
    // A disabled entry uses up no id, so P3 becomes 2 rather than 3.
    addEntry(*set, OFFLINE_RULE_POINT, 2, 0, 0, "P2", {{20, 20}});
    addEntry(*set, OFFLINE_RULE_POINT, 3, 1, 0, "P3", {{30, 30}});
    // Areas: a polygon first in the array, then a rectangle; polygons come last.
    addEntry(*set, OFFLINE_RULE_POLYGON, 4, 1, 4, "Po1", {{1, 1}, {5, 1}, {3, 5}});
    addEntry(*set, OFFLINE_RULE_POLYGON, 5, 1, 1, "R1", {{0, 0}, {9, 0}, {9, 9}, {0, 9}});
    // A circle or ellipse is stored as its centre followed by two half-axis offsets, not as corner
    // points.
    addEntry(*set, OFFLINE_RULE_ELLIPSE, 6, 1, 5, "Cr1", {{500, 500}, {100, 0}, {0, 100}});
    // Stored after the circle but numbered before it (6 against 7), because the pass goes by kind
    // and not by place in the array.
    addEntry(*set, OFFLINE_RULE_ELLIPSE, 7, 1, 3, "Ep1", {{200, 300}, {50, 0}, {0, 20}});
    // Both line kinds belong to one pass, so they keep their stored order: FL1 gets 3 and L1 gets
    // 4.
    addEntry(*set, OFFLINE_RULE_LINE, 8, 1, 6, "FL1", {{1, 2}, {3, 4}, {5, 6}});
    addEntry(*set, OFFLINE_RULE_LINE, 9, 1, 2, "L1", {{7, 8}, {9, 10}});
    Rules rules;
    rulesFromRuleSet(rules.map, set->view(), kGlobal);
    std::vector<std::string> names;
    // The map walks in ascending id order, so each text joins an id to its rule and one comparison
    // covers both numbering and order.
    for (const auto& [id, rule] : rules.map)
        names.push_back(std::to_string(id) + rule->getRuleInfo().strName);
    EXPECT_EQ(names, (std::vector<std::string>{"0" + imageTypeText(), "1P1", "2P3", "3FL1", "4L1", "5R1", "6Ep1",
                                                "7Cr1", "8Po1"}));
    // The reader turns centre and half-axes into the corners of the bounding box: 500 - 100 = 400
    // and 500 + 100 = 600 on both axes.
    EXPECT_EQ(pointsOf(rules.map.at(7)->getRuleInfo()), (Points{{400, 400}, {600, 400}, {600, 600}, {400, 600}}));
    EXPECT_EQ(pointsOf(rules.map.at(3)->getRuleInfo()), (Points{{1, 2}, {3, 4}, {5, 6}}));
    EXPECT_TRUE(rules.map.at(3)->isLineKind());
    // The flag is set for the rectangle and stays 0 for the point.
    EXPECT_EQ(rules.map.at(5)->getRuleInfo().byOptions[5], 1);
    EXPECT_EQ(rules.map.at(1)->getRuleInfo().byOptions[5], 0);
    EXPECT_EQ(rules.map.at(1)->getRuleResult().strName, "P1");
}

// The counts and the name length come from stored bytes, so the reader has to bound them itself:
// entries by the array size, points by ten and the name by its 32-byte field.
TEST(RuleSetRecord, BadCountsAndLongNamesStayInsideTheRecord)
{
    auto set = std::make_unique<RuleSetRecord>();
    uint8_t* e = addEntry(*set, OFFLINE_RULE_LINE, 1, 1, 6, "", {});
    std::memset(e + 4, 'N', 32); // a name field without zero
    putU32(e + 48, 200);          // point count beyond the ten pairs
    // Gives 254 enabled points, numbered 1 to 254, and leaves the last slot of the array zeroed.
    for (size_t i = 1; i < 300 && i < kRuleSetEntries; ++i)
        addEntry(*set, OFFLINE_RULE_POINT, uint8_t(i), 1, 0, "P", {{1, 1}});
    // Claims more entries than the array has. The reader may go as far as the last slot, which is
    // zeroed and thus disabled, so 254 points result and not 255.
    set->counts[OFFLINE_RULE_POINT] = 300;
    // Becomes 0xFFFFFFFF. The entries of this array are zeroed and so disabled, and none of them
    // may turn into a rule.
    set->counts[OFFLINE_RULE_POLYGON] = uint32_t(-1);
    Rules rules;
    rulesFromRuleSet(rules.map, set->view(), kGlobal);
    // One global rule, 254 points and one line.
    EXPECT_EQ(rules.map.size(), 1u + 254u + 1u);
    // Lines are numbered after points, so the only line has the highest id.
    const RuleInfo line = rules.map.rbegin()->second->getRuleInfo();
    // Byte 36, right after the name, belongs to the first float; the reader must stop after 32
    // bytes instead of looking for a zero.
    EXPECT_EQ(line.strName, std::string(32, 'N'));
    EXPECT_EQ(line.iPointCount, 10u);
}

// Writes one rule of each type from 1 to 8 and reads them back. The ids may change on the way
// because the reader numbers by pass order, so the rules are matched by their number byte instead.
TEST(RuleSetRecord, RoundTripKeepsEveryRuleType)
{
    Rules in;
    // Not stored as an entry; the reader makes its own global rule from kGlobal, which is why the
    // comparison starts at id 1.
    in.map[0] = makeRule(0, 1, 0, "global", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    in.map[1] = makeRule(1, 2, 11, "P1", {{100, 200}});
    in.map[2] = makeRule(2, 3, 12, "L1", {{1, 2}, {300, 400}});
    in.map[3] = makeRule(3, 4, 13, "R1", {{10, 10}, {90, 10}, {90, 50}, {10, 50}});
    in.map[4] = makeRule(4, 5, 14, "Po1", {{1, 1}, {9, 1}, {5, 9}});
    // In a rule, an ellipse is the four corners of its box. Here the centre (200, 230) and the
    // half-axes 100 and 30 are whole numbers, so the box comes back unchanged.
    in.map[5] = makeRule(5, 6, 15, "Ep1", {{100, 200}, {300, 200}, {300, 260}, {100, 260}});
    in.map[6] = makeRule(6, 7, 16, "Cr1", {{400, 400}, {600, 400}, {600, 600}, {400, 600}});
    in.map[7] = makeRule(7, 8, 17, "FL1", {{5, 5}, {6, 7}, {8, 9}, {10, 11}});
    // 41 bytes of three-byte characters (the last one cut): 10 whole characters, 30 bytes,
    // are the longest prefix within 31 bytes.
    std::string wide;
    for (int i = 0; i < 13; ++i)
        wide += "\xE6\xB8\xA9";
    in.map[8] = makeRule(8, 2, 18, wide + "\xE6\xB8", {{1, 1}});
    auto set = std::make_unique<RuleSetRecord>();
    ASSERT_TRUE(ruleSetFromRules(set->view(), in.map));
    // P1 and the rule with the long name, the two of type 2.
    EXPECT_EQ(set->counts[0], 2u);
    EXPECT_EQ(set->arrays[OFFLINE_RULE_ELLIPSE][0].bytes[3], 1); // marker

    Rules out;
    rulesFromRuleSet(out.map, set->view(), kGlobal);
    // Needs distinct numbers in the input. Both P1 and the long-named point take ids before the
    // line, so L1 goes in as id 2 and comes out as id 3.
    std::map<uint8_t, const Rule*> byNumber;
    for (const auto& [id, rule] : out.map)
        byNumber[rule->getRuleInfo().byNumber] = rule;
    // Stops before id 8, whose name is cut on writing and is checked separately below.
    for (uint32_t id = 1; id <= 7; ++id) {
        SCOPED_TRACE(id);
        const Rule* original = in.map.at(id);
        const Rule* back = byNumber.at(original->getRuleInfo().byNumber);
        EXPECT_EQ(back->getType(), original->getType());
        EXPECT_EQ(back->getRuleInfo().strName, original->getRuleInfo().strName);
        // A point keeps just its first coordinate pair, whatever the rule held.
        const Points want = original->getType() == 2 ? Points{pointsOf(original->getRuleInfo()).front()}
                                                     : pointsOf(original->getRuleInfo());
        EXPECT_EQ(pointsOf(back->getRuleInfo()), want);
    }
    // The cut leaves room for a terminating zero, which gives 31 bytes; the eleventh character
    // would take bytes 30 to 32, so it is dropped whole.
    EXPECT_EQ(byNumber.at(18)->getRuleInfo().strName, wide.substr(0, 30) + "");
    EXPECT_EQ(byNumber.at(18)->getRuleInfo().strName.size(), 30u);
}

// The result false tells that rules were left out, not that nothing was written: the record still
// holds 255 entries and a matching count.
TEST(RuleSetRecord, MoreThan255RulesOfOneArrayWriteTheFirst255)
{
    Rules in;
    // The number is a byte, so id 256 wraps to number 0.
    for (uint32_t id = 1; id <= 256; ++id)
        in.map[id] = makeRule(id, 2, uint8_t(id), "P" + std::to_string(id), {{1, 1}});
    auto set = std::make_unique<RuleSetRecord>();
    EXPECT_FALSE(ruleSetFromRules(set->view(), in.map));
    EXPECT_EQ(set->counts[0], 255u);
}

// The block refers to rules by number while the rules in memory refer to each other by id. Writing
// turns ids into numbers through the rule map; reading goes back through the rule-set record, so
// that record must be filled from the same rules first.
TEST(ArithmeticBlock, WritesAndReadsTheSameRules)
{
    Rules rules;
    rules.map[0] = makeRule(0, 1, 0, "G", {});
    // Numbers 7 and 9 differ from ids 1 and 2, so an id written in place of a number would be
    // noticed.
    rules.map[1] = makeRule(1, 2, 7, "P1", {{1, 1}});
    rules.map[2] = makeRule(2, 4, 9, "R1", {{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    auto set = std::make_unique<RuleSetRecord>();
    ASSERT_TRUE(ruleSetFromRules(set->view(), rules.map));

    ArithRules in;
    ArithmeticRuleInfo a;
    a.strName = "D1";
    a.byEnabled = 1;
    // An id and a statistic of 100 mark the operand as a constant, whose value is in fFirstConst.
    a.iFirstRuleId = 100;
    a.iFirstStat = 100;
    a.fFirstConst = 20.5f;
    a.iSecondRuleId = 1;
    a.iSecondStat = 1;
    in.map[1] = new ArithmeticRule(1, 1, a);
    ArithmeticRuleInfo b;
    b.strName = "D2";
    b.byEnabled = 0;
    b.iFirstRuleId = 2;
    b.iFirstStat = 2;
    b.iSecondRuleId = 1;
    b.iSecondStat = 0;
    in.map[2] = new ArithmeticRule(2, 1, b);

    // The non-zero fill shows any field the writer forgets to set.
    std::vector<uint8_t> block(kArithmeticBlockBytes, 0xAB);
    ASSERT_TRUE(arithmeticEntriesFromRules(block.data(), in.map, rules.map));
    EXPECT_EQ(block[0], 2);
    // Entries start at byte 4. The constant is stored in ten-thousandths, low byte first: 20.5 *
    // 10000 = 205000 = 0x000320C8, so bytes 12 to 15 hold C8 20 03 00.
    EXPECT_EQ(int32_t(block[4 + 12] | (block[4 + 13] << 8) | (block[4 + 14] << 16) | (block[4 + 15] << 24)), 205000);
    EXPECT_EQ(block[4 + 6], 7);   // constant kind
    EXPECT_EQ(block[4 + 4], 7);   // rule number of rule 1
    // Entries are 164 bytes apart. Byte 3 holds the first operand's rule number, here 9 for rule
    // 2.
    EXPECT_EQ(block[4 + 164 + 3], 9);

    ArithRules out;
    ASSERT_TRUE(arithmeticRulesFromEntries(out.map, block.data(), set->view(), rules.map));
    ASSERT_EQ(out.map.size(), 2u);
    for (uint32_t id : {1u, 2u}) {
        SCOPED_TRACE(id);
        const ArithmeticRuleInfo want = in.map.at(id)->getInfo(), got = out.map.at(id)->getInfo();
        EXPECT_EQ(got.strName, want.strName);
        EXPECT_EQ(got.byEnabled, want.byEnabled);
        EXPECT_EQ(got.iFirstRuleId, want.iFirstRuleId);
        EXPECT_EQ(got.iFirstStat, want.iFirstStat);
        EXPECT_FLOAT_EQ(got.fFirstConst, want.fFirstConst);
        EXPECT_EQ(got.iSecondRuleId, want.iSecondRuleId);
        EXPECT_EQ(got.iSecondStat, want.iSecondStat);
        // No operation was set on the way in; the reader gives 0 for both rules.
        EXPECT_EQ(got.iOperation, 0);
    }

    // A short name over a longer one leaves no stale bytes.
    ArithmeticRuleInfo longName = a;
    // Longer than the name field, so the writer has to cut it; this also fills the field for the
    // shorter name that follows.
    longName.strName = std::string(150, 'x');
    ArithRules one;
    one.map[1] = new ArithmeticRule(1, 1, longName);
    arithmeticEntriesFromRules(block.data(), one.map, rules.map);
    arithmeticRulesFromEntries(out.map, block.data(), set->view(), rules.map);
    // The name field is 140 bytes, of which the last is kept for the zero.
    EXPECT_EQ(out.map.at(1)->getInfo().strName, std::string(139, 'x'));
    one.map.at(1)->setInfo(a);
    arithmeticEntriesFromRules(block.data(), one.map, rules.map);
    arithmeticRulesFromEntries(out.map, block.data(), set->view(), rules.map);
    EXPECT_EQ(out.map.at(1)->getInfo().strName, "D1");
}

// The block has room for four entries (4 + 4 * 164 = 660 bytes). The count must be checked before
// the first write, or a refused call would leave a half-changed block.
TEST(ArithmeticBlock, FiveRulesAreRefusedAndTheBlockStays)
{
    ArithRules in;
    for (uint32_t id = 1; id <= 5; ++id)
        in.map[id] = new ArithmeticRule(int32_t(id), 1, ArithmeticRuleInfo{});
    std::vector<uint8_t> block(kArithmeticBlockBytes, 0x5A);
    const std::vector<uint8_t> before = block;
    EXPECT_FALSE(arithmeticEntriesFromRules(block.data(), in.map, {}));
    EXPECT_EQ(block, before);
}

TEST(ArithmeticBlock, OperandKindMaps)
{
    // Kinds outside 1 to 3 fall back to statistic 0. That includes 7, which marks a constant
    // inside the block but has no meaning in this mapping.
    const std::pair<int, int32_t> table[] = {{1, 1}, {2, 2}, {3, 100}, {0, 0}, {4, 0}, {7, 0}};
    for (const auto& [kind, stat] : table)
        EXPECT_EQ(statisticOfOperandKind(kind), stat) << kind;
    // Statistic 3 gives 0: the constant is kind 3 but statistic 100, so the two codes can't be
    // swapped.
    const std::pair<int32_t, int> back[] = {{1, 1}, {2, 2}, {100, 3}, {0, 0}, {3, 0}};
    for (const auto& [stat, kind] : back)
        EXPECT_EQ(operandKindOfStatistic(stat), kind) << stat;
}

// A number is looked up in two steps: the record gives the entry's name, then the rule map is
// searched for a rule of that name. The rules here have number 0 themselves, so only the name can
// lead to them.
TEST(RuleNumbers, NameLookupAndUniqueNames)
{
    auto set = std::make_unique<RuleSetRecord>();
    addEntry(*set, OFFLINE_RULE_POINT, 5, 1, 0, "P1", {{1, 1}});
    // Shares number 5 with the point above, in another array.
    addEntry(*set, OFFLINE_RULE_LINE, 5, 1, 2, "L1", {{1, 1}, {2, 2}});
    addEntry(*set, OFFLINE_RULE_POLYGON, 6, 1, 1, "", {});
    Rules rules;
    rules.map[1] = makeRule(1, 2, 0, "P1", {{1, 1}});
    rules.map[3] = makeRule(3, 3, 0, "L1", {{1, 1}, {2, 2}});
    EXPECT_EQ(ruleIdOfRuleNumber(set->view(), rules.map, 5), 3u); // the later array wins
    EXPECT_EQ(ruleIdOfRuleNumber(set->view(), rules.map, 6), 0u); // empty name
    EXPECT_EQ(ruleIdOfRuleNumber(set->view(), rules.map, 9), 0u);
    // Key 2 sorts between P1 and L1, so the walk meets it before it reaches the match at 3.
    rules.map[2] = nullptr; // a null rule met before the match ends the walk
    EXPECT_EQ(ruleIdOfRuleNumber(set->view(), rules.map, 5), 0u);
    rules.map.erase(2);

    rules.map[4] = makeRule(4, 2, 0, "P3", {{1, 1}});
    // P1 and P3 are taken; the first free number is used, so the gap is filled instead of going on
    // to P4.
    EXPECT_EQ(uniqueRuleName(2, rules.map), "P2");
    EXPECT_EQ(uniqueRuleName(3, rules.map), "L2");
    EXPECT_EQ(uniqueRuleName(6, rules.map), "Ep1");
}

// These records have their own type codes and shapes. They become rules with ids from 1 behind a
// global rule made from kGlobal, so three records give four rules.
TEST(MeasureRuleRecords, ToRulesAndBack)
{
    std::vector<OndraSDK::MeasureRule> records(3);
    // Type 1 inside the list doesn't make a second global rule: it is read as a point, type 2.
    records[0].type = 1;
    records[0].name = "odd";
    records[0].points = {{640, 480}};
    records[0].emissivity = 3;
    records[1].type = 4;
    records[1].name = "R";
    records[1].points = {{1, 2}, {3, 2}, {3, 4}, {1, 4}};
    records[2].type = 7;
    records[2].name = "C";
    // Centre (50, 60) with half-axes 10 and 20, which gives a box from 40 to 60 across and from 40
    // to 80 down.
    records[2].points = {{50, 60}, {10, 0}, {0, 20}};
    Rules rules;
    rulesFromMeasureRules(rules.map, records.data(), 3, kGlobal, {64, 48});
    ASSERT_EQ(rules.map.size(), 4u);
    EXPECT_EQ(rules.map.at(1)->getType(), 2u);
    EXPECT_EQ(pointsOf(rules.map.at(1)->getRuleInfo()), (Points{{640, 480}}));
    EXPECT_FLOAT_EQ(rules.map.at(1)->getRuleInfo().fEmissivity, 3.0f);
    EXPECT_EQ(rules.map.at(2)->getRuleInfo().byOptions[5], 1);
    EXPECT_EQ(pointsOf(rules.map.at(3)->getRuleInfo()), (Points{{40, 40}, {60, 40}, {60, 80}, {40, 80}}));
    Rules noSize;
    // With a zero width the rectangle's flag stays 0. The size doesn't scale coordinates: (640,
    // 480) came back unchanged above for a 64 x 48 size.
    rulesFromMeasureRules(noSize.map, records.data(), 3, kGlobal, {0, 48});
    EXPECT_EQ(noSize.map.at(2)->getRuleInfo().byOptions[5], 0);

    std::vector<OndraSDK::MeasureRule> out(3);
    // Null output, an empty map and a count that doesn't fit the three non-global rules are
    // refused.
    EXPECT_FALSE(measureRulesFromRules(nullptr, 3, rules.map));
    EXPECT_FALSE(measureRulesFromRules(out.data(), 3, {}));
    EXPECT_FALSE(measureRulesFromRules(out.data(), 2, rules.map));
    ASSERT_TRUE(measureRulesFromRules(out.data(), 3, rules.map));
    // The global rule is skipped and the other ids are kept as they are.
    EXPECT_EQ(out[0].id, 1);
    EXPECT_EQ(out[2].id, 3);
    EXPECT_EQ(out[2].type, 7);
    // The four box corners are turned back into centre and half-axes: (40 + 60) / 2 = 50 and (60 -
    // 40) / 2 = 10.
    ASSERT_EQ(out[2].points.size(), 3u);
    EXPECT_EQ(out[2].points[0].x, 50);
    EXPECT_EQ(out[2].points[0].y, 60);
    EXPECT_EQ(out[2].points[1].x, 10);
    EXPECT_EQ(out[2].points[2].y, 20);
}

TEST(ParameterNames, PalettesAndAgcModesBothWays)
{
    // Only the first 16 entries are set and used; the rest are null. The position of a name is its
    // palette index, and the reversed form is that index plus 16.
    const char* names[32] = {"WHITEHOT", "ICEFIRE", "RAINBOW", "BLACKHOT", "REDHOT", "GREENHOT", "MIX1", "MIX2",
                             "COLOR1", "COLOR2", "DARKBROWN", "DARKBULE", "IRONRED1", "IRONRED2", "RAIN", "BLUERED"};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(paletteName(i), names[i]);
        EXPECT_EQ(paletteName(i + 16), std::string("REVERSE_") + names[i]);
        EXPECT_EQ(paletteFromName(names[i]), i);
        EXPECT_EQ(paletteFromName(std::string("REVERSE_") + names[i]), i + 16);
    }
    EXPECT_EQ(paletteFromName("BLUERED"), 15);
    // Names are matched letter by letter. The table's spelling is DARKBULE, so this one is unknown
    // and gives 0, as does a name in lower case.
    EXPECT_EQ(paletteFromName("DARKBLUE"), 0);
    EXPECT_EQ(paletteFromName("whitehot"), 0);
    EXPECT_EQ(paletteName(32), "");
    EXPECT_EQ(paletteName(-1), "");

    EXPECT_EQ(agcModeFromName("Industry-Linear"), 0);
    EXPECT_EQ(agcModeFromName("Industry-Histogram"), 1);
    EXPECT_EQ(agcModeFromName("Manual-TempRange"), 9);
    EXPECT_EQ(agcModeFromName("manual-temprange"), 0);
    // Modes 1 and 9 have names of their own; every other value, negative ones included, reads as
    // the linear mode.
    for (int mode = -2; mode < 12; ++mode)
        EXPECT_EQ(agcModeName(mode), mode == 1 ? "Industry-Histogram" : mode == 9 ? "Manual-TempRange" : "Industry-Linear");

    // The two functions undo each other for 0 to 3: 1 goes to 3 and back to 1, 2 to 4 and back, 3
    // to 2 and back. Values outside the tables give 1 forwards and 0 backwards, which are a pair
    // as well.
    for (int v = -1; v < 8; ++v) {
        const int a = v == 2 ? 3 : v == 3 ? 1 : v == 4 ? 2 : 0;
        const int b = v == 1 ? 3 : v == 2 ? 4 : v == 3 ? 2 : 1;
        EXPECT_EQ(fourStepCodeInverse(&v), a) << v;
        EXPECT_EQ(fourStepCode(&v), b) << v;
    }
}

TEST(FirmwareText, WritesTwoDigitBuildsAndParsesStrictly)
{
    char field[32];
    // The last byte is checked below, so the writer must clear the field to its end and not just
    // terminate the text.
    std::memset(field, 'Z', sizeof field); // a longer old text
    firmwareVersionText(field, {1, 2, 3, 24, 10, 26});
    EXPECT_STREQ(field, "V1.2.3 build 241026");
    EXPECT_EQ(field[31], 0);
    EXPECT_EQ(parseFirmwareVersionText(field), (FirmwareVersion{1, 2, 3, 24, 10, 26}));
    // Single digits are padded with a zero, which the strict parser needs to split the build into
    // three pairs.
    firmwareVersionText(field, {1, 2, 3, 4, 5, 6});
    EXPECT_STREQ(field, "V1.2.3 build 040506");
    EXPECT_EQ(parseFirmwareVersionText(field), (FirmwareVersion{1, 2, 3, 4, 5, 6}));
    // A year of 100 doesn't fit two digits and is written as 99.
    firmwareVersionText(field, {255, 0, 9, 100, 12, 31});
    EXPECT_STREQ(field, "V255.0.9 build 991231");

    // One deviation each: empty text, a missing version part, a letter, a missing word, too few
    // build digits, a part above 255 and a doubled space.
    const char* bad[] = {"", "V1.2 build 010101", "Vx.2.3 build 010101", "V1.2.3 010101", "V1.2.3 build 0101",
                         "V1.2.256 build 010101", "V1.2.3  build 010101"};
    for (const char* text : bad) {
        char f[32] = {};
        // Copying at most 31 bytes into a zeroed field keeps the text terminated.
        std::strncpy(f, text, 31);
        // A failed parse gives the default version, not a partly filled one.
        EXPECT_EQ(parseFirmwareVersionText(f), FirmwareVersion{}) << text;
    }
}

TEST(Utf8Prefix, NeverEndsInsideASequence)
{
    // The last character takes two bytes, C3 A9. A limit of 3 would cut between them, so the
    // prefix steps back to 2 bytes.
    EXPECT_EQ(utf8Prefix("ab\xC3\xA9", 3), "ab");
    EXPECT_EQ(utf8Prefix("ab\xC3\xA9", 4), "ab\xC3\xA9");
    // The first character alone needs four bytes, so nothing fits into three.
    EXPECT_EQ(utf8Prefix("\xF0\x9F\x98\x80x", 3), "");
    // A zero byte ends the text before the limit is reached.
    EXPECT_EQ(utf8Prefix("abc\0def", 10), "abc");
    EXPECT_EQ(utf8Prefix(nullptr, 4), "");
}
