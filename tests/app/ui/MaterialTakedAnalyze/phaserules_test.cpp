// The phase lists of a picture's rules for the diagnosis formulas.
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/ui/MaterialTakedAnalyze/phaserules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace Tarvik;

namespace phasetest {

// A 16-byte token slot: order key, kind, then the value bytes.
void putToken(uint8_t* slot, uint16_t key, uint8_t kind, const uint8_t* value, std::size_t size)
{
    // The key is stored low byte first: key 300 (0x012C) gives 0x2C, then 0x01.
    slot[0] = uint8_t(key & 0xFF);
    slot[1] = uint8_t(key >> 8);
    slot[2] = kind;
    // The value starts at offset 8 and may take at most 8 bytes, or it would run into the next
    // slot. Bytes 3 to 7 are not written here and stay zero from the clearing in setFormula.
    std::memcpy(slot + 8, value, size);
}

// Writes formula `which` of the picture: `count` tokens, the first a variable reading rule 0
// ("MaxT") when asked, else numbers.
void setFormula(OfflinePicTakedMaterial& picture, int which, int count, bool variable)
{
    OfflineExtraData data = picture.getOfflineData();
    uint8_t* formula = data.conditions(which);
    // 808 bytes are a head of 8 and 50 slots of 16, so count must not go above 50. Clearing them
    // first removes the tokens of an earlier formula.
    std::memset(formula, 0, 808);
    formula[1] = uint8_t(count);
    for (int i = 0; i < count; ++i) {
        uint8_t* slot = formula + 8 + 16 * i;
        // Tokens alternate: even places hold operands, odd places operators. Three tokens give
        // variable, operator, 40.0 when a variable is asked for, else 40.0, operator, 40.0.
        if (i == 0 && variable) {
            const uint8_t value[5] = {0, 0, 1, 0, 0}; // rule 0, variable 1, flag 0
            putToken(slot, uint16_t(i), 1, value, sizeof value);
        } else if (i % 2 == 1) {
            const uint8_t value[4] = {3, 0, 0, 0}; // an operator
            putToken(slot, uint16_t(i), 3, value, sizeof value);
        } else {
            const double number = 40.0;
            uint8_t value[8];
            std::memcpy(value, &number, 8);
            putToken(slot, uint16_t(i), 2, value, sizeof value);
        }
    }
    picture.setOfflineData(data);
}

std::unique_ptr<OfflinePicTakedMaterial> pictureWithTags(const std::vector<std::pair<int, int>>& idAndTag)
{
    auto picture = std::make_unique<OfflinePicTakedMaterial>(std::string(), 0);
    OfflineExtraData data = picture->getOfflineData();
    data.groupTags.resize(16);
    picture->setOfflineData(data);
    for (const auto& [id, tag] : idAndTag) {
        RuleInfo info;
        info.byNumber = uint8_t(id);
        info.strName = "R" + std::to_string(id);
        auto* rule = new Rule(id, id == 0 ? RuleType_Global : RuleType_Point, info);
        // EXPECT and not ASSERT, because a fatal GoogleTest assertion needs a function returning
        // void.
        EXPECT_TRUE(picture->addRule(rule));
        rule->setGroupTag(uint8_t(tag), picture.get());
    }
    return picture;
}

std::vector<uint32_t> idsOf(const std::vector<PhaseRuleEntry>& list)
{
    // The order of the list is kept, so a comparison with the result checks the order of the rules
    // too.
    std::vector<uint32_t> ids;
    for (const PhaseRuleEntry& entry : list)
        ids.push_back(entry.ruleId);
    return ids;
}

} // namespace phasetest

using namespace phasetest;

TEST(PhaseRules, RulesGoToTheListOfTheirTag)
{
    // Tags 1, 2, 3 and 100 lead to lists 0, 1, 2 and 4. Rules 5 (tag 0) and 6 (tag 7) must turn up
    // in none of the lists checked below.
    auto picture = pictureWithTags({{1, 1}, {2, 2}, {3, 3}, {4, 100}, {5, 0}, {6, 7}, {7, 1}});
    PhaseRuleLists lists;
    collectPhaseRules(lists, picture.get());
    EXPECT_EQ(idsOf(lists.lists[0]), (std::vector<uint32_t>{1, 7}));
    EXPECT_EQ(idsOf(lists.lists[1]), std::vector<uint32_t>{2});
    EXPECT_EQ(idsOf(lists.lists[2]), std::vector<uint32_t>{3});
    EXPECT_TRUE(lists.lists[3].empty());
    EXPECT_EQ(idsOf(lists.lists[4]), std::vector<uint32_t>{4});
    EXPECT_EQ(lists.lists[0][1].param.strName, "R7");
    collectPhaseRules(lists, nullptr); // nothing for no picture
    // Still the two rules of the first call: a null picture neither adds to the lists nor clears
    // them.
    EXPECT_EQ(lists.lists[0].size(), 2u);
}

TEST(PhaseRules, GlobalRuleForAFormulaThatReadsAVariable)
{
    struct Row
    {
        int tokens;
        bool variable;
        int formula;
        bool globalListed;
    };
    const Row rows[] = {
        {3, true, 0, true},   // emergency formula "MaxT > 40"
        {3, true, 2, true},   // general formula
        {2, true, 1, false},  // two tokens are never read
        {3, false, 0, false}, // no variable
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.tokens) + " " + std::to_string(row.variable) + " " + std::to_string(row.formula));
        // The rule has tag 0, which puts it in no list by itself, so an entry in list 3 can come
        // from the formula alone.
        auto picture = pictureWithTags({{0, 0}});
        setFormula(*picture, row.formula, row.tokens, row.variable);
        PhaseRuleLists lists;
        collectPhaseRules(lists, picture.get());
        EXPECT_EQ(idsOf(lists.lists[3]), row.globalListed ? std::vector<uint32_t>{0} : std::vector<uint32_t>{});
    }
    // A picture with two rules never lists its global rule.
    auto two = pictureWithTags({{0, 0}, {1, 1}});
    // The same formula as in the first row, where the global rule was listed, so the second rule
    // is what makes the difference.
    setFormula(*two, 0, 3, true);
    PhaseRuleLists lists;
    collectPhaseRules(lists, two.get());
    EXPECT_TRUE(lists.lists[3].empty());
    EXPECT_EQ(idsOf(lists.lists[0]), std::vector<uint32_t>{1});
}
