// An offline-picture material from a decomposed container picture (the builder's V1 file
// and records the tests edit), the record forms and their rules.
#include "app/control/material/parsedrecords.h"
#include "engine/offline_pic.h"
#include "tests/fixtures/v1_picture_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace Tarvik;

namespace {

// Feeds container records through parsedRecordFromContainer and offlinePicFromContainerRecord and
// checks the records and materials that come out. The ContainerRecord fixture builds a V1 picture
// and decomposes it anew for each test. A test then overwrites fields of that record before asking
// for a material, since the conversion works on the record as it stands at that moment. The byte
// helpers write numbers low byte first, as the raw blocks hold them. The last tests need no
// container: they check who owns the rules after copies and moves, and which codes the guards let
// through.
void putLe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// memcpy takes over the bit pattern, where a cast would convert the value: 1.0f is 0x3F800000 and
// is written as 00 00 80 3F.
void putLeF32(uint8_t* p, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    putLe32(p, bits);
}

// The builder's complete V1 picture, decomposed by the engine.
class ContainerRecord : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bytes = v1fix::build(v1fix::fullPictureSpec()).bytes;
        record = std::make_unique<FRAME_LOAD_INFO>();
        // Zeroed first, so that a field the engine does not fill reads as 0 and not as leftover
        // memory.
        std::memset(record.get(), 0, sizeof(FRAME_LOAD_INFO));
        ASSERT_EQ(Offline_Pic_Decompose_V2(bytes.data(), int32_t(bytes.size()), record.get()), 0);
    }

    // Takes ownership of the raw pointer. Each call converts the record again, so edits have to
    // come before the call.
    std::unique_ptr<OfflinePicTakedMaterial> material(bool doubleSize = false, const ContainerRuleResults& results = {})
    {
        return std::unique_ptr<OfflinePicTakedMaterial>(offlinePicFromContainerRecord(*record, doubleSize, results));
    }

    std::vector<uint8_t> bytes;
    std::unique_ptr<FRAME_LOAD_INFO> record;
};

} // namespace

TEST_F(ContainerRecord, BuildsTheOfflineMaterialWithItsRules)
{
    const auto m = material();
    EXPECT_EQ(m->getFileType(), 3);
    EXPECT_EQ(m->getFileInfo().bySource, 2);
    EXPECT_EQ(m->getDeviceTexts().strModel, "TESTCAM-640");
    EXPECT_EQ(m->getRawSize().width, 16u);
    EXPECT_EQ(m->getRawSize().height, 4u);
    const auto rules = m->getRules();
    // The map must have its three entries before at() is used, since at() throws for a missing id.
    // Ids start at 1.
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules.at(1)->getRuleInfo().strName, "P1");
    EXPECT_EQ(rules.at(1)->getRuleInfo().iColor, 0x8FF00);
    EXPECT_EQ(rules.at(3)->getType(), 8u);
    EXPECT_EQ(rules.at(3)->owner(), m.get());
    EXPECT_FALSE(m->getThermalJpegData().isEmpty());
    EXPECT_EQ(m->getAnalyzeResult().pseudoColorImage.width, 16);
    EXPECT_EQ(m->getAnalyzeResult().pseudoColorImage.height, 4);
    // Without stored results every value is 0, inside the camera range (-20, 150).
    EXPECT_EQ(rules.at(1)->getRuleResult().iMaxState, RuleValue_Measured);

    const auto doubled = material(true);
    EXPECT_EQ(doubled->getAnalyzeResult().pseudoColorImage.width, 32);
    EXPECT_EQ(doubled->getAnalyzeResult().pseudoColorImage.height, 8);
    const ParsedOfflineRecord parsed = parsedRecordFromContainer(*record, true);
    // Doubling changes only the display size, from 16 to 32; the raw size stays 16.
    EXPECT_EQ(parsed.radiometric.displaySize.width, 32);
    EXPECT_EQ(parsed.radiometric.rawSize.width, 16);
    EXPECT_EQ(parsed.headerWord, 1052200);
    EXPECT_EQ(parsed.offlineExtra.word1, 1);
    EXPECT_EQ(parsed.offlineExtra.diagnosisFormulaIndex, 1);
    EXPECT_FLOAT_EQ(parsed.radiometric.globalParam.cameraRangeLow, -20.0f);
    // The span is the distance between the range ends: 150 - (-20) = 170.
    EXPECT_FLOAT_EQ(parsed.radiometric.globalParam.cameraSpan, 170.0f);
    EXPECT_FLOAT_EQ(parsed.radiometric.globalParam.rangeGap, 0.0f);
}

TEST_F(ContainerRecord, EditedRecordFields)
{
    // Equal range words.
    record->temp_range.temprange_high_temperature = 30.0f;
    record->temp_range.temprange_low_temperature = 30.0f;
    const ParsedOfflineRecord parsed = parsedRecordFromContainer(*record, false);
    EXPECT_FLOAT_EQ(parsed.radiometric.globalParam.rangeGap, 0.0f);
    // 30 - 30 would give a span of 0; the conversion puts 1000 in its place.
    EXPECT_FLOAT_EQ(parsed.radiometric.globalParam.cameraSpan, 1000.0f);
    EXPECT_FLOAT_EQ(parsed.radiometric.globalParam.alarmLevel3, 70.0f);

    // Lens value in 1/524288.
    record->ifr_raw_pack_header.digitalZoomRatio = 524288;
    EXPECT_FLOAT_EQ(parsedRecordFromContainer(*record, false).radiometric.base.lensMagnification, 1.0f);
    EXPECT_EQ(material()->getDeviceParams().fLensMagnification, 1.0f);

    // An entry of an unknown kind is not added.
    record->rules[OFFLINE_RULE_LINE][0].bytes[OFFLINE_RULE_REGION_TYPE] = 11;
    // The full picture has three rules. 11 lies just above the types 1 to 10 that guardRuleType
    // keeps, so the line is dropped and the other two remain.
    EXPECT_EQ(material()->getRules().size(), 2u);
}

TEST_F(ContainerRecord, StoredResultsAndTheObjectArea)
{
    // A rectangle rule and the lens words of the area measurement.
    uint8_t* e = record->rules[OFFLINE_RULE_POLYGON][0].bytes;
    // Clears whatever the entry held, so only the bytes set below count.
    std::memset(e, 0, OFFLINE_RULE_ENTRY_LEN);
    e[0] = 9;
    e[1] = 1;
    e[2] = 1;
    std::memcpy(e + OFFLINE_RULE_NAME, "R1", 2);
    putLe32(e + OFFLINE_RULE_POINT_COUNT, 4);
    // Four corners as x, y pairs. Each number takes two bytes, low byte first: 1000 is 0x3E8 and
    // becomes E8 03.
    const uint16_t corners[8] = {0, 0, 1000, 0, 1000, 1000, 0, 1000};
    for (int i = 0; i < 8; ++i) {
        e[OFFLINE_RULE_POINTS + 2 * i] = uint8_t(corners[i]);
        e[OFFLINE_RULE_POINTS + 2 * i + 1] = uint8_t(corners[i] >> 8);
    }
    // The entry counts only with its counter raised, just as the block below goes with its flag.
    record->rule_cnt[OFFLINE_RULE_POLYGON] = 1;
    record->offline_extend_info.has_general_info_flag = 1;
    uint8_t* gi = record->offline_extend_info.st_genaral_info;
    putLeF32(gi + 216, 2.0f);  // object distance
    putLe32(gi + 220, 17);     // pixel pitch
    putLeF32(gi + 224, 15.0f); // focal length

    ContainerRuleResults results;
    // Stored temperatures are in 1/8192 degree: 20 * 8192 = 163840 reads back as 20.0. The
    // maximum, 151, is just past the range end of 150, while the minimum lies inside, so the two
    // states must be set separately.
    results[1].maxTemp = 151 * 8192; // above the camera range (-20, 150)
    results[1].minTemp = 20 * 8192;
    results[1].objectArea = 7;
    const auto m = material(false, results);
    const auto rules = m->getRules();
    ASSERT_EQ(rules.size(), 4u);
    EXPECT_EQ(rules.at(1)->getRuleResult().iMaxState, RuleValue_OutOfRange);
    EXPECT_EQ(rules.at(1)->getRuleResult().iMinState, RuleValue_Measured);
    EXPECT_FLOAT_EQ(rules.at(1)->getRuleResult().fMinTemp, 20.0f);
    EXPECT_EQ(rules.at(1)->getRuleResult().llObjectArea, 7);
    // The rectangle gets the next free id after the three existing rules. The results hold nothing
    // for id 4, so its area cannot come from there and must be worked out from the lens words;
    // rule 1 keeps its stored 7.
    const Rule* area = rules.at(4);
    EXPECT_EQ(area->getType(), 4u);
    EXPECT_GT(area->getRuleResult().llObjectArea, 0);
}

TEST_F(ContainerRecord, ArithmeticRulesAndTheAddLineWord)
{
    RuleMap rules;
    RuleInfo p1;
    p1.strName = "P1";
    p1.byNumber = 1;
    rules[1] = new Rule(1, 2, p1);
    ArithmeticRuleMap arithmetic;
    ArithmeticRuleInfo a;
    a.strName = "D1";
    a.byEnabled = 1;
    a.iFirstRuleId = 1;
    a.iFirstStat = 1;
    // The second operand is a constant: both codes are 100 and the number itself is in
    // fSecondConst.
    a.iSecondRuleId = 100;
    a.iSecondStat = 100;
    a.fSecondConst = 20.5f;
    arithmetic[1] = new ArithmeticRule(1, 1, a);
    // The rule map is passed along because the entry refers to a rule in it, so the rules may be
    // deleted only after this call.
    ASSERT_TRUE(arithmeticEntriesFromRules(record->offline_extend_info.st_diff_temp_param, arithmetic, rules));
    record->offline_extend_info.has_diff_param_flag = 1;
    deleteRules(rules);
    deleteArithmeticRules(arithmetic);

    const auto m = material();
    const auto made = m->getArithmeticRules();
    ASSERT_EQ(made.size(), 1u);
    const ArithmeticRuleInfo info = made.at(1)->getInfo();
    EXPECT_EQ(info.iOperation, 0);
    EXPECT_EQ(info.iFirstRuleId, 1); // rule number 1 is "P1", rule id 1 of the material
    EXPECT_EQ(info.iFirstStat, 1);
    EXPECT_FLOAT_EQ(info.fSecondConst, 20.5f);

    // The add-line word 4 bytes past the middle of the second data block.
    std::vector<uint8_t> block2;
    m->getTempParamBlock2(block2);
    ASSERT_GE(block2.size(), 8u);
    const std::shared_ptr<OndraSDK::ThermalImage> image = m->createThermalImage();
    EXPECT_EQ(image->tempDeviceConfigParams().addLineWord, addLineWordOfBlock(block2));

    // The word is read at size / 2 + 4 and needs four bytes there. For 16 bytes that is 12 to 15,
    // for 15 bytes (middle 7) it is 11 to 14, which makes 15 the shortest block that holds it.
    // Shorter blocks give 0.
    const std::pair<std::vector<uint8_t>, int32_t> table[] = {
        {{}, 0},
        {{1, 2, 3, 4, 5, 6, 7}, 0},                           // middle 3, needs 11 bytes
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x78, 0x56, 0x34, 0x12}, 0x12345678}, // middle 8
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x78, 0x56, 0x34, 0x12}, 0x12345678},    // middle 7
    };
    for (const auto& [block, word] : table)
        EXPECT_EQ(addLineWordOfBlock(block), word) << block.size();
}

TEST(ParsedRecordForms, CopiesMovesAndDestroysTheirRules)
{
    ParsedRadiometricRecord a;
    a.rules[0] = makeGlobalRule({0.9f, 1, 0, 0, 20});
    // A null entry is allowed in a record: copies keep it, so the size stays 2, but a material
    // leaves it out.
    a.rules[1] = nullptr;
    a.arithmeticRules[1] = new ArithmeticRule(1, 1, ArithmeticRuleInfo{});
    ParsedRadiometricRecord b(a);
    ASSERT_EQ(b.rules.size(), 2u);
    // Different addresses show that the copy has rules of its own. With shared pointers both
    // records would delete the same rule.
    EXPECT_NE(b.rules.at(0), a.rules.at(0));
    EXPECT_NE(b.arithmeticRules.at(1), a.arithmeticRules.at(1));
    ParsedRadiometricRecord c(std::move(b));
    // The source must be empty after the move, or its destructor would delete the rules that c now
    // holds.
    EXPECT_TRUE(b.rules.empty());
    EXPECT_EQ(c.rules.size(), 2u);
    ParsedRadiometricRecord d;
    // Gives d a rule of its own first, so that the assignment has something to remove.
    d.rules[5] = makeGlobalRule({});
    d = c;
    EXPECT_EQ(d.rules.count(5), 0u);
    d = std::move(a);
    EXPECT_EQ(d.rules.size(), 2u);


    ParsedOfflineRecord offline;
    offline.radiometric = std::move(c);
    offline.dataBlock2 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    offline.radiometric.rawData->width = 2;
    offline.radiometric.rawData->height = 1;
    ParsedOfflineRecord copy = offline;
    // Built from a named record, the material must clone the rules, as copy is still used
    // afterwards; the next one is built by moving and may take them over.
    OfflinePicTakedMaterial fromCopy(copy);
    OfflinePicTakedMaterial fromMove(std::move(offline));
    EXPECT_EQ(fromCopy.getRules().size(), 1u); // the null entry is not taken
    EXPECT_EQ(fromMove.getRules().size(), 1u);
    EXPECT_EQ(copy.radiometric.rules.size(), 2u);
    EXPECT_NE(fromCopy.getRule(0), copy.radiometric.rules.at(0));
    EXPECT_EQ(fromCopy.getArithmeticRules().size(), 1u);
}

TEST(ParsedRecordGuards, KeepKnownCodes)
{
    // -1 to 11 covers both ends of each range and the values just outside. An unknown picture kind
    // becomes 1, the other codes become 0.
    for (int v = -1; v < 12; ++v) {
        EXPECT_EQ(guardPictureKind(v), v >= 2 && v <= 4 ? v : 1);
        EXPECT_EQ(guardArithmeticKind(v), v == 1 || v == 2 ? v : 0);
        EXPECT_EQ(guardArithmeticStatistic(v), v >= 1 && v <= 3 ? v : 0);
        EXPECT_EQ(guardAlarmType(v), v >= 1 && v <= 9 ? v : 0);
        EXPECT_EQ(guardRuleType(v), v >= 1 && v <= 10 ? uint32_t(v) : 0u);
    }
    // 100 is kept although it lies far outside 1 to 3; the arithmetic rule above uses it for a
    // constant operand.
    EXPECT_EQ(guardArithmeticStatistic(100), 100);
}
