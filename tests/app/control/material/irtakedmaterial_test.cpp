// The radiometric material: rule maps and their ownership, temperature differences, the
// parameter views and the radiometric picture data.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "core/app/tserver.h"
#include "core/cache/commonfreecache.h"
#include "core/palette/palette.h"
#include "tests/app/control/material/material_fixtures.h"

#include <gtest/gtest.h>

#include <QColor>

#include <cmath>

using namespace Tarvik;
using namespace MaterialFixtures;

namespace {

// Returns a raw pointer that addRule takes over when it accepts the rule. The three point
// temperatures matter: without them a material doesn't count as complete.
Rule* globalRule(float maximum = 40.0f, float minimum = 20.0f)
{
    auto* rule = new Rule(0, RuleType_Global, RuleInfo{});
    RuleResult result;
    result.fMaxTemp = maximum;
    result.fMinTemp = minimum;
    result.fAvgTemp = 30.0f;
    result.fCenterTemp = 31.0f;
    result.spPointTemps->assign({1, 2, 3});
    rule->setRuleResult(result);
    return rule;
}

// Takes two opposite corners and lists the four in order around the rectangle, so the outline
// doesn't cross itself. The default covers the full 0 to 1000 range.
Rule* areaRule(int32_t id, RulePoint a = {0, 0}, RulePoint b = {1000, 1000})
{
    RuleInfo info;
    info.strName = "R" + std::to_string(id);
    info.iPointCount = 4;
    info.points[0] = a;
    info.points[1] = {a.x, b.y};
    info.points[2] = b;
    info.points[3] = {b.x, a.y};
    return new Rule(id, RuleType_Rectangle, info);
}

// For a constant first operand pass 100 as both firstRule and firstStat; firstConst is then used.
ArithmeticRule* difference(int32_t id, int32_t firstRule, int32_t firstStat, int32_t secondRule, int32_t secondStat,
                           float firstConst = 0.0f)
{
    ArithmeticRuleInfo info;
    info.strName = "D" + std::to_string(id);
    info.iFirstRuleId = firstRule;
    info.iFirstStat = firstStat;
    info.fFirstConst = firstConst;
    info.iSecondRuleId = secondRule;
    info.iSecondStat = secondStat;
    return new ArithmeticRule(id, ArithmeticKind_Difference, info);
}

// Restores the display units the test changed.
class Units : public ::testing::Test
{
protected:
    // The units outlive the settings object: one set through a temporary object is seen by the
    // material later. Without this reset the following tests would compute in the wrong unit.
    void TearDown() override
    {
        InternationalSetting settings;
        settings.setTempUnit(InternationalSetting::Celsius);
        settings.setAreaUnit(InternationalSetting::SquareMetre);
    }
};

} // namespace

// Follows both rule maps through accepted and refused calls. The change counter is checked between
// the steps, because a refused call must leave it as it was.
TEST(IRMaterialRules, AddingAndRemoving)
{
    IRTakedMaterial m;
    // Id 0 belongs to the global rule, so an empty material offers it first, while arithmetic ids
    // start at 1.
    EXPECT_EQ(m.getNextRuleId(), 0u);
    EXPECT_EQ(m.getNextArithmeticRuleId(), 1u);
    EXPECT_EQ(m.getGlobalRule(), nullptr);

    ASSERT_TRUE(m.addRule(globalRule()));
    EXPECT_EQ(m.getChangeCount(), 1);
    // A refused rule stays with the caller, so those that are meant to be refused sit in a
    // unique_ptr and the accepted ones are passed raw.
    std::unique_ptr<Rule> globalWithId3(new Rule(3, RuleType_Global, RuleInfo{}));
    std::unique_ptr<Rule> type10(new Rule(4, 10, RuleInfo{}));
    // Of an allowed type, but id 0 is already taken.
    std::unique_ptr<Rule> duplicate(new Rule(0, RuleType_Point, RuleInfo{}));
    EXPECT_FALSE(m.addRule(globalWithId3.get()));
    EXPECT_FALSE(m.addRule(type10.get()));
    EXPECT_FALSE(m.addRule(nullptr));
    EXPECT_FALSE(m.addRule(duplicate.get()));
    EXPECT_EQ(m.getChangeCount(), 1);
    EXPECT_EQ(duplicate->owner(), nullptr);

    // The global rule can't be removed singly, nor does removeAllRules take it.
    EXPECT_FALSE(m.removeRule(0));
    m.removeAllRules();
    EXPECT_EQ(m.getChangeCount(), 1) << "only the global rule: nothing removed, nothing counted";
    ASSERT_NE(m.getGlobalRule(), nullptr);
    EXPECT_EQ(m.getGlobalRule()->owner(), &m);

    ASSERT_TRUE(m.addRule(areaRule(5)));
    ASSERT_TRUE(m.addRule(new Rule(9, RuleType_Other, RuleInfo{})));
    // One above the highest id, 9; the gap between 5 and 9 isn't filled.
    EXPECT_EQ(m.getNextRuleId(), 10u);
    EXPECT_TRUE(m.removeRule(9));
    EXPECT_FALSE(m.removeRule(9));
    m.removeAllRules();
    EXPECT_EQ(m.getRuleCount(), 1u);
    // Three rules added, one removed singly and one successful removal of the rest. The failed
    // second removal of 9 isn't counted.
    EXPECT_EQ(m.getChangeCount(), 5);

    m.removeAllArithmeticRules();
    EXPECT_EQ(m.getChangeCount(), 6) << "counted even when nothing was removed";
    // Only the difference kind is accepted.
    std::unique_ptr<ArithmeticRule> kind2(new ArithmeticRule(3, 2, ArithmeticRuleInfo{}));
    EXPECT_FALSE(m.addArithmeticRule(kind2.get()));
    // Id 0 is allowed here when given explicitly, although getNextArithmeticRuleId never started
    // from it.
    EXPECT_TRUE(m.addArithmeticRule(difference(0, 0, 0, 0, 1)));
    EXPECT_TRUE(m.addArithmeticRule(difference(2, 0, 0, 0, 1)));
    EXPECT_TRUE(m.addArithmeticRule(difference(7, 0, 0, 0, 1)));
    std::unique_ptr<ArithmeticRule> again(difference(7, 0, 0, 0, 1));
    EXPECT_FALSE(m.addArithmeticRule(again.get()));
    EXPECT_EQ(m.getNextArithmeticRuleId(), 8u);
    // The global rule and three arithmetic rules.
    EXPECT_EQ(m.getAllRuleCount(), 4u);
    EXPECT_TRUE(m.removeArithmeticRule(0));
    EXPECT_FALSE(m.removeArithmeticRule(0));
    EXPECT_NE(m.getArithmeticRule(2), nullptr);
    EXPECT_EQ(m.getArithmeticRule(5), nullptr);
}

TEST_F(Units, DifferencesFallBackToTheGlobalRule)
{
    IRTakedMaterial m;
    m.addRule(globalRule(40.0f, 20.0f));
    m.addRule(areaRule(4));
    m.addArithmeticRule(difference(1, 4, ArithmeticStat_Avg, 4, ArithmeticStat_Center));
    m.addArithmeticRule(difference(2, 100, 100, 0, ArithmeticStat_Min, 55.0f));
    // Leaves the first difference with both operands pointing to a rule that is gone; nothing is
    // repaired until updateArithmeticRules runs.
    m.removeRule(4);
    const int before = m.getChangeCount();

    m.updateArithmeticRules();
    const ArithmeticRuleInfo rewritten = m.getArithmeticRule(1)->getInfo();
    // Both operands are moved to the global rule, the first to its maximum and the second to its
    // minimum, so the result is 40 - 20 = 20. The statistics chosen before, average and centre,
    // are lost.
    EXPECT_EQ(rewritten.iFirstRuleId, 0);
    EXPECT_EQ(rewritten.iFirstStat, 0);
    EXPECT_EQ(rewritten.iSecondRuleId, 0);
    EXPECT_EQ(rewritten.iSecondStat, 1);
    EXPECT_EQ(m.getChangeCount(), before + 2);
    EXPECT_FLOAT_EQ(m.getArithmeticRule(1)->getResult().difference(), 20.0f);
    EXPECT_EQ(m.getArithmeticRule(1)->getResult().strName, "D1");
    // Constant 55 against the global minimum 20; the constant's rule is never looked up.
    EXPECT_FLOAT_EQ(m.getArithmeticRule(2)->getResult().difference(), 35.0f);
    EXPECT_EQ(m.getArithmeticRule(2)->getInfo().iFirstRuleId, 100);

    InternationalSetting().setTempUnit(InternationalSetting::Fahrenheit);
    m.updateArithmeticRules();
    // A difference is scaled without the offset of 32: 20 * 1.8 = 36, the same as 104 - 68.
    EXPECT_NEAR(m.getArithmeticRule(1)->getResult().difference(), 36.0f, 1e-4);

    // Without a global rule the operands read 0.
    IRTakedMaterial bare;
    bare.addArithmeticRule(difference(1, 3, 0, 4, 0));
    bare.updateArithmeticRules();
    EXPECT_FLOAT_EQ(bare.getArithmeticRule(1)->getResult().difference(), 0.0f);
}

TEST_F(Units, ResultsInDisplayUnits)
{
    IRTakedMaterial m;
    m.addRule(globalRule(40.04f, 20.0f));
    RuleResult r = m.getGlobalRule()->getRuleResult();
    r.llObjectArea = 2000000;
    // getRuleResult gave a local value, so the new area must be set back on the rule.
    m.getGlobalRule()->setRuleResult(r);
    InternationalSetting settings;
    settings.setTempUnit(InternationalSetting::Kelvin);
    settings.setAreaUnit(InternationalSetting::SquareFoot);
    m.convertRuleResultsToDisplayUnits();
    const RuleResult after = m.getGlobalRule()->getRuleResult();
    // Repeats the expected rounding: each temperature is rounded to a tenth before the
    // subtraction, not the difference afterwards. 40.04 degrees is 313.19 K and counts as 313.2.
    auto tenthsKelvin = [](float celsius) {
        return std::floor(convertTemperature(celsius, InternationalSetting::Celsius, InternationalSetting::Kelvin) * 10 + 0.5) / 10;
    };
    EXPECT_FLOAT_EQ(after.fMaxTemp, 40.04f) << "the temperatures themselves stay";
    EXPECT_FLOAT_EQ(after.fMinTemp, 20.0f);
    EXPECT_FLOAT_EQ(after.fExtraValue, float(tenthsKelvin(40.04f) - tenthsKelvin(20.0f)));
    // Square millimetres to square feet, cut to a whole number: 2000000 * 0.0000107639 is 21.53
    // and gives 21.
    EXPECT_EQ(after.llObjectArea, int64_t(2000000 * 1.07639104167e-5));
}

// A material deletes the rules in its maps, and each rule points back to its owner to report
// changes. Every way of moving or copying rules must therefore leave each rule with exactly one
// owner and the matching back pointer.
TEST(IRMaterialOwnership, RulesNeverSharedBetweenMaterials)
{
    auto donor = std::make_unique<IRTakedMaterial>();
    donor->addRule(globalRule());
    donor->addRule(areaRule(3));
    donor->addArithmeticRule(difference(1, 0, 0, 0, 1));
    IRTakedMaterial receiver;
    // Copies the pointers, not the rules, so for a moment both maps name the same objects.
    std::map<uint32_t, Rule*> taken = donor->getRules();
    std::map<uint32_t, Rule*> none;
    donor->replaceRules(none); // the donor lets go of them
    receiver.replaceRules(taken);
    EXPECT_TRUE(taken.empty());
    // The receiver uses the same rules right after this, so the donor must neither delete them nor
    // remain their owner.
    donor.reset();
    const int before = receiver.getChangeCount();
    receiver.getRule(3)->setRuleInfo(RuleInfo{});
    EXPECT_EQ(receiver.getChangeCount(), before + 1) << "an adopted rule reports to its new material";
    receiver.addArithmeticRule(difference(1, 0, 0, 0, 1));

    // Built from another material (both forms), then both deleted: each owns its rules.
    auto source = std::make_unique<IRTakedMaterial>(receiver);
    // The cast selects the constructor that takes the base class; it too must copy the rules of a
    // radiometric source.
    auto fromBase = std::make_unique<IRTakedMaterial>(static_cast<const TakedMaterial&>(*source));
    EXPECT_NE(source->getRule(3), receiver.getRule(3));
    EXPECT_NE(fromBase->getRule(3), source->getRule(3));
    EXPECT_EQ(fromBase->getRule(3)->owner(), fromBase.get());
    source.reset();
    EXPECT_EQ(fromBase->getRuleCount(), 2u);

    // clone returns an object the caller owns, typed as the base class, hence the cast before the
    // rules can be checked.
    std::unique_ptr<TakedMaterial> clone(receiver.clone());
    auto* radiometric = dynamic_cast<IRTakedMaterial*>(clone.get());
    ASSERT_NE(radiometric, nullptr);
    EXPECT_NE(radiometric->getRule(0), receiver.getRule(0));
    EXPECT_EQ(radiometric->getRule(0)->owner(), radiometric);
    // The measured values are copied along with the rule definitions.
    EXPECT_EQ(radiometric->getRule(0)->getRuleResult().spPointTemps->size(), 3u);

    TakedMaterial plain;
    CopyOptions options;
    // A target that isn't radiometric has no place for the rules, so the call is refused, as it is
    // for null.
    EXPECT_FALSE(receiver.copyTo(&plain, options));
    EXPECT_FALSE(receiver.copyTo(nullptr, options));

    // copyTo replaces the target's own rules (deleting them) by copies.
    IRTakedMaterial target;
    target.addRule(areaRule(8));
    EXPECT_TRUE(receiver.copyTo(&target, options));
    EXPECT_EQ(target.getRule(8), nullptr);
    EXPECT_NE(target.getRule(3), nullptr);
    ASSERT_NE(target.getArithmeticRule(1), nullptr);
    EXPECT_NE(target.getArithmeticRule(1), receiver.getArithmeticRule(1));

    // assignContent exchanges the maps; both sides own what they now hold.
    IRTakedMaterial other;
    other.addRule(areaRule(11));
    // The back pointers have to be exchanged together with the maps, or a rule would report its
    // changes to the wrong material.
    target.assignContent(other);
    EXPECT_EQ(target.getRule(11)->owner(), &target);
    EXPECT_EQ(other.getRule(3)->owner(), &other);
}

TEST(IRMaterialViews, GlobalTemperatureParameters)
{
    struct Case
    {
        float alarm[3];
        float expected[3];
    };
    // All levels zero gives the defaults 20, 40 and 70. With only the third set, the others are
    // thirds of it: 50 / 3 = 16.67 and 100 / 3 = 33.33. Levels that are set are used unchanged.
    const Case cases[] = {{{0, 0, 0}, {20, 40, 70}}, {{0, 0, 50}, {16.6667f, 33.3333f, 50}}, {{5, 6, 7}, {5, 6, 7}}};
    for (const Case& c : cases) {
        auto picture = v1Picture();
        picture->setAlarmGearInfo({int32_t(c.alarm[0] * 8192), int32_t(c.alarm[1] * 8192), int32_t(c.alarm[2] * 8192)});
        OndraSDK::DeviceInfo device = picture->deviceInfo();
        // The device range is in steps of 1/512 degree, unlike the alarm levels in 1/8192; 150 -
        // (-20) gives the span of 170 below.
        device.rangeLow = -20 * 512;
        device.rangeHigh = 150 * 512;
        picture->setDeviceInfo(device);
        IRTakedMaterial m(*picture);
        GlobalTempParam p;
        m.getGlobalTempParam(p);
        // Reads the three levels as an array, so they must stay neighbouring floats in this order.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR((&p.alarmLevel1)[i], c.expected[i], 1e-3) << i;
        EXPECT_FLOAT_EQ(p.cameraSpan, 170.0f);
        EXPECT_FLOAT_EQ(p.rangeGap, 0.0f);
        EXPECT_FLOAT_EQ(p.emissivity, 62259.0f / 65536.0f);
        EXPECT_EQ(p.fusionWidth, 48);
    }

    auto picture = v1Picture();
    OndraSDK::TempDeviceConfigParams t = picture->tempDeviceConfigParams();
    // Values no real temperature would give: these two words are passed through as raw integers,
    // without scaling or limits.
    t.opticalTransmittance = -123456789;
    t.opticalTemperature = 0x7FFFFFFF;
    picture->setTempDeviceConfigParams(t);
    IRTakedMaterial m(*picture);
    GlobalTempParam p;
    m.getGlobalTempParam(p);
    EXPECT_EQ(p.deviceValue1, -123456789);
    p.humidity = 45.5f;
    p.emissivity = 0.95f;
    m.setGlobalTempParam(p);
    // Several fields changed in one call count as one change.
    EXPECT_EQ(m.getChangeCount(), 1);
    GlobalTempParam back;
    m.getGlobalTempParam(back);
    // Humidity is kept as a whole number, so 45.5 comes back as 46.
    EXPECT_FLOAT_EQ(back.humidity, 46.0f);
    // Emissivity is kept in steps of 1/65536: 0.95 * 65536 = 62259.2 is stored as 62259, so
    // compare with the stored fraction and not with 0.95.
    EXPECT_FLOAT_EQ(back.emissivity, 62259.0f / 65536.0f);
    EXPECT_EQ(back.deviceValue1, -123456789);
    EXPECT_EQ(back.deviceValue2, 0x7FFFFFFF);
    p.humidity = 300.0f;
    m.setGlobalTempParam(p);
    m.getGlobalTempParam(back);
    // 300 is limited to 255, the most a byte holds, instead of wrapping to 44.
    EXPECT_FLOAT_EQ(back.humidity, 255.0f);

    // With an empty item list the global rule supplies the three words.
    auto frame = std::make_shared<OndraSDK::OndraAnalysisDataCallBack>();
    frame->rawDataInfo.width = 4;
    frame->rawDataInfo.height = 4;
    IRTakedMaterial fromRule(frame);
    RuleInfo info;
    info.fEmissivity = 0.5f;
    info.fDistance = 3.0f;
    info.fReflectedTemp = 21.0f;
    info.iPointCount = 4;
    fromRule.addRule(new Rule(0, RuleType_Global, info));
    fromRule.getGlobalTempParam(back);
    EXPECT_FLOAT_EQ(back.emissivity, 0.5f);
    EXPECT_FLOAT_EQ(back.distance, 3.0f);
    EXPECT_FLOAT_EQ(back.reflectedTemp, 21.0f);
}

TEST(IRMaterialViews, ImageProcessParameters)
{
    IRTakedMaterial m(*v1Picture());
    const ImageProcessParam same = m.getImageProcessParam();
    EXPECT_EQ(same.version, 1);
    // Writing back what was just read must not mark the material as changed.
    m.setImageProcessParam(same);
    EXPECT_EQ(m.getChangeCount(), 0);

    // A new display range counts as a change in mode 2 but not in mode 1. The counter is read
    // after the mode is set, so the mode change itself stays out of the comparison.
    for (uint8_t mode : {uint8_t(1), uint8_t(2)}) {
        ImageProcessParam p = m.getImageProcessParam();
        p.agcMode = mode;
        m.setImageProcessParam(p);
        const int before = m.getChangeCount();
        p = m.getImageProcessParam();
        p.displayRangeHigh += 8192;
        m.setImageProcessParam(p);
        EXPECT_EQ(m.getChangeCount(), before + (mode == 2 ? 1 : 0)) << int(mode);
    }

    ImageProcessParam p = m.getImageProcessParam();
    p.paletteIndex = 29;
    p.paletteValue1 = 55.123f;
    p.paletteValue2 = -10.5f;
    m.setImageProcessParam(p);
    // The index goes through the library's code and need not come back as 29, so the expected
    // value takes the same way.
    EXPECT_EQ(m.getImageProcessParam().paletteIndex, paletteFromLibraryCode(paletteToLibraryCode(29)));
    EXPECT_EQ(m.createThermalImage(), nullptr) << "the radiometric base builds no picture";
    OfflinePicTakedMaterial offline(*v1Picture());
    offline.setImageProcessParam(p);
    EXPECT_EQ(offline.createThermalImage()->imagePaletteParams().paletteType, 14u);
    // Stored in steps of 1/8192, so the value read back may be off by less than one step.
    EXPECT_NEAR(m.getImageProcessParam().paletteValue1, 55.123f, 1.0f / 8192);
    EXPECT_NEAR(m.getImageProcessParam().paletteValue2, -10.5f, 1.0f / 8192);

    for (int32_t show : {1, 2, 3, 4, 7}) {
        m.setShowMode(show);
        // A value no mode has, so a getter that leaves its argument alone is noticed. Mode 7 is
        // unknown and reads as 0.
        int32_t back = -1;
        m.getShowMode(back);
        EXPECT_EQ(back, show == 7 ? 0 : show);
    }

    // Display range (0, 0): the global rule's extremes; (0, 50): the range itself.
    IRTakedMaterial ranged(*v1Picture());
    ranged.addRule(globalRule(40.0f, 20.0f));
    p = ranged.getImageProcessParam();
    p.agcMode = 1;
    p.analysedRangeLow = 0;
    p.analysedRangeHigh = 0;
    ranged.setImageProcessParam(p);
    float high = 0, low = 0;
    ranged.getTempRangeHigh(high);
    ranged.getTempRangeLow(low);
    EXPECT_FLOAT_EQ(high, 40.0f);
    EXPECT_FLOAT_EQ(low, 20.0f);
    // One bound other than zero is enough for the range to count as set; the low bound of 0 is
    // then a real 0 and no longer the rule's 20.
    p.analysedRangeHigh = 50 * 8192;
    ranged.setImageProcessParam(p);
    ranged.getTempRangeHigh(high);
    ranged.getTempRangeLow(low);
    EXPECT_FLOAT_EQ(high, 50.0f);
    EXPECT_FLOAT_EQ(low, 0.0f);
}

TEST(IRMaterialViews, ResolutionAndAlignment)
{
    ImageResolution r;
    IRTakedMaterial noVisible(*v1Picture(false));
    noVisible.getImageResolution(r);
    EXPECT_EQ(r.displaySize.width, 64) << "raw size although the fusion size is set";
    EXPECT_EQ(r.thermalSize.width, 32);
    IRTakedMaterial visible(*v1Picture(true));
    visible.getImageResolution(r);
    // With a visible picture the display takes the fusion size, 48 x 36, instead of the raw size.
    EXPECT_EQ(r.displaySize.width, 48);
    EXPECT_EQ(r.displaySizeC.height, 36);
    EXPECT_EQ(r.visibleSize.width, 48);

    auto frame = std::make_shared<OndraSDK::OndraAnalysisDataCallBack>();
    frame->rawDataInfo.width = 20;
    frame->rawDataInfo.height = 10;
    IRTakedMaterial noThermal(frame);
    noThermal.getImageResolution(r);
    // With no thermal size in the frame, the raw width stands in for it.
    EXPECT_EQ(r.thermalSize.width, 20);

    ImageMatchParam m;
    visible.getImageMatchParam(m);
    ImageMatchParam moved = m;
    moved.offset_hor += 3;
    // Shows that the setter takes over the offsets but ignores the basic ratio.
    moved.basic_ratio = 999;
    visible.setImageMatchParam(moved);
    // Moving the current alignment isn't counted as a change of the material; setting the default
    // alignment below is.
    EXPECT_EQ(visible.getChangeCount(), 0);
    EXPECT_FALSE(visible.isModified());
    ImageMatchParam back;
    visible.getImageMatchParam(back);
    EXPECT_EQ(back.offset_hor, moved.offset_hor);
    EXPECT_EQ(back.scale_hor, moved.scale_hor);
    EXPECT_EQ(back.basic_ratio, m.basic_ratio) << "the block's basic ratio stays";
    ImageMatchParam loaded;
    visible.getDefaultImageMatchParam(loaded);
    // The default still holds the loaded offset, so the current and the default alignment are kept
    // apart.
    EXPECT_EQ(loaded.offset_hor, m.offset_hor);
    visible.setDefaultImageMatchParam(moved);
    EXPECT_EQ(visible.getChangeCount(), 1);
}

TEST(IRMaterialPictures, PseudoColourImageOutlivesTheMaterial)
{
    auto picture = v1Picture();
    OndraSDK::ImagePaletteParameters palette = picture->imagePaletteParams();
    palette.paletteType = 3;
    picture->setImagePaletteParams(palette);
    auto m = std::make_unique<IRTakedMaterial>(*picture);
    AnalyzeResult result = m->getAnalyzeResult();
    result.pseudoColorImage.format = 2;
    result.pseudoColorImage.width = 4;
    result.pseudoColorImage.height = 2;
    result.pseudoColorImage.data.allocate(4 * 2 * 3);
    // Pixel (1, 1) in a picture 4 wide is number 1 * 4 + 1 = 5, at three bytes per pixel with red
    // first.
    result.pseudoColorImage.data.bytes()[3 * 5] = 200; // pixel (1, 1) red
    m->setAnalyzeResult(result);
    QImage image = m->getPseudoColorImage();
    // Drops the test's own reference to the pixels, and the next line the material's. If the image
    // merely pointed into the block, the check below would read freed memory.
    result = AnalyzeResult();
    m.reset();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(QColor(image.pixel(1, 1)).red(), 200);

    IRTakedMaterial shortBlock(*picture);
    result = shortBlock.getAnalyzeResult();
    result.pseudoColorImage.width = 4;
    result.pseudoColorImage.height = 2;
    // One byte short of 4 x 2 pixels: the size is checked against the block, and a null image is
    // returned instead of reading past its end.
    result.pseudoColorImage.data.allocate(4 * 2 * 3 - 1);
    shortBlock.setAnalyzeResult(result);
    EXPECT_TRUE(shortBlock.getPseudoColorImage().isNull());

    palette.paletteType = 0;
    picture->setImagePaletteParams(palette);
    // With palette type 0 an image comes back although no pseudo-colour picture was set.
    const QImage strip = IRTakedMaterial(*picture).getPseudoColorImage();
    EXPECT_FALSE(strip.isNull());
}

TEST(IRMaterialPictures, VisibleJpegAndRemarks)
{
    auto picture = v1Picture(true);
    IRTakedMaterial m(*picture);
    // Parks the visible JPEG in the byte cache. It is then fetched twice, because reading must not
    // use up the parked block.
    m.cacheImages();
    PictureInfo first, second;
    m.getVisibleJpegData(first);
    m.getVisibleJpegData(second);
    EXPECT_EQ(first.vecData.size(), picture->visibleJPEG().data.length);
    EXPECT_EQ(first.vecData, second.vecData);
    EXPECT_EQ(first.wWidth, 48);
    EXPECT_TRUE(m.hasVisiblePicture());
    EXPECT_EQ(m.getVisiblePicture()->vecData, first.vecData);

    AudioRemarkInfo remark;
    remark.header = {7, 1, 2, 0, 0, 0, 0, 0};
    remark.data = {9, 8, 7};
    m.setAudioRemarkInfo(remark);
    AudioRemarkInfo back;
    m.getAudioRemarkInfo(back);
    EXPECT_EQ(back.header, remark.header);
    EXPECT_EQ(back.data, remark.data);
    EXPECT_EQ(m.getAudioRemarkInfoShared()->data, remark.data);

    m.setTempParamBlock1({1, 2, 3});
    std::vector<uint8_t> block;
    m.getTempParamBlock1(block);
    EXPECT_EQ(block, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(IRMaterialState, DataCompleteness)
{
    struct Case
    {
        const char* what;
        int32_t kind;
        bool thermal, visibleFlag, visibleData, global, points, complete;
    };
    // Each row but the last breaks one condition for completeness while the others hold, so a
    // failure points to a single check.
    const Case cases[] = {
        {"file type 1", 1, true, false, false, true, true, false},
        {"no thermal data", 3, false, false, false, true, true, false},
        {"visible flag without visible JPEG", 3, true, true, false, true, true, false},
        {"no global rule", 3, true, false, false, false, true, false},
        {"empty point temperatures", 3, true, false, false, true, false, false},
        {"complete", 3, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IRTakedMaterial m(*v1Picture(c.visibleData));
        // Selector 3 drops the thermal data and leaves the rules in place, apart from their
        // measured values.
        if (!c.thermal)
            m.releaseImageData(3);
        m.setFileType(c.kind);
        if (c.visibleFlag && !c.visibleData) {
            // The visible flag comes from a visible JPEG; a lost parked block is missing.
            IRTakedMaterial withVisible(*v1Picture(true));
            withVisible.cacheImages();
            // Takes the parked block away behind the material's back: it still knows of a visible
            // picture but can't supply its bytes.
            TServer::mainByteCache()->remove(int(withVisible.getVisibleCacheId()));
            withVisible.addRule(globalRule());
            EXPECT_FALSE(withVisible.isDataComplete());
            // This row has used its own material, so the common checks below don't apply to it.
            continue;
        }
        if (c.global) {
            Rule* g = globalRule();
            if (!c.points) {
                RuleResult r = g->getRuleResult();
                r.spPointTemps->clear();
                g->setRuleResult(r);
            }
            m.addRule(g);
        }
        EXPECT_EQ(m.isDataComplete(), c.complete);
    }
}

TEST(IRMaterialState, OriginalStateAndRelease)
{
    IRTakedMaterial m(*v1Picture());
    m.addRule(globalRule());
    m.addRule(areaRule(2));
    m.getRule(2)->setExtra(0x1234);
    m.setFusionRect({1, 2, 3, 4});
    // Takes a snapshot of parameters, rule infos and fusion rectangle, so everything to be
    // compared later must be set before this call.
    m.keepOriginalState();
    const IRMeasureState& state = m.loadedState();
    GlobalTempParam now;
    m.getGlobalTempParam(now);
    EXPECT_FLOAT_EQ(state.globalTempParam.alarmLevel3, now.alarmLevel3);
    EXPECT_EQ(state.ruleInfos.size(), 2u);
    EXPECT_EQ(state.ruleInfos.at(2).strName, "R2");
    EXPECT_EQ(state.fusionRect, (std::array<int32_t, 4>{1, 2, 3, 4}));
    // The call also clears the low byte of each rule's extra word and keeps the high one: 0x1234
    // becomes 0x1200.
    EXPECT_EQ(m.getRule(2)->extra(), 0x1200);

    struct Case
    {
        int selector;
        // True means that the block is still there after the release.
        bool analysed, tempData, pseudo, display;
        int rulesLevel; // -2 untouched, 0 values only, 1 emptied, -1 dropped
    };
    // Selector 3 differs from 2 in keeping the display picture. Selector 7 drops the same images
    // as 4 but only empties the rule lists, 6 touches nothing but the rule values, and 5 changes
    // none of these.
    const Case cases[] = {{2, false, false, true, false, -1}, {3, false, false, true, true, -1},
                          {4, false, false, false, false, -1}, {6, true, true, true, true, 0},
                          {7, false, false, false, false, 1}, {5, true, true, true, true, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        IRTakedMaterial r(*v1Picture());
        r.setDisplayImage(jpegImage(8, 8, 2));
        AnalyzeResult a;
        a.analysedImage = jpegImage(8, 8, 3);
        a.pseudoColorImage = jpegImage(8, 8, 4);
        // Four bytes are enough, since the checks only ask whether a block is empty.
        a.tempData.data.allocate(4);
        r.setAnalyzeResult(a);
        Rule* g = globalRule();
        RuleResult result = g->getRuleResult();
        result.spValues->assign({1.0});
        g->setRuleResult(result);
        r.addRule(g);
        r.releaseImageData(c.selector);
        const AnalyzeResult& after = r.getAnalyzeResult();
        EXPECT_EQ(!after.analysedImage.data.isEmpty(), c.analysed);
        EXPECT_EQ(!after.tempData.data.isEmpty(), c.tempData);
        EXPECT_EQ(!after.pseudoColorImage.data.isEmpty(), c.pseudo);
        EXPECT_EQ(!r.getDisplayImage().data.isEmpty(), c.display);
        const RuleResult rr = r.getGlobalRule()->getRuleResult();
        switch (c.rulesLevel) {
        case -2:
            EXPECT_EQ(rr.spValues->size(), 1u);
            EXPECT_EQ(rr.spPointTemps->size(), 3u);
            break;
        case 0:
            EXPECT_TRUE(rr.spValues->empty());
            EXPECT_EQ(rr.spPointTemps->size(), 3u);
            break;
        case 1:
            EXPECT_TRUE(rr.spValues->empty());
            EXPECT_TRUE(rr.spPointTemps->empty());
            break;
        default:
            // Here the lists themselves are gone, so code that runs after such a release must test
            // the pointer before using it.
            EXPECT_EQ(rr.spPointTemps, nullptr);
            break;
        }
    }
}

TEST(IRMaterialState, ObjectAreaOfARule)
{
    auto picture = v1Picture();
    OndraSDK::DeviceInfo device = picture->deviceInfo();
    device.opticsCode = 17;
    device.lens = 13 * 64;
    device.opticsRatio = 2 * 512;
    picture->setDeviceInfo(device);
    // A 10 x 10-pixel rectangle on the 64 x 48 raw frame: columns and rows 0..9.
    const RulePoint a{0, 0};
    // Rule coordinates run from 0 to 1000 over the last pixel index, 63 across and 47 down. Pixel
    // 9 becomes 143 (142.86 rounded) and 191 (191.49 rounded), and both lead back to 9.
    const RulePoint b{int32_t(std::round(9 * 1000.0 / 63)), int32_t(std::round(9 * 1000.0 / 47))};

    IRTakedMaterial m(*picture);
    m.addRule(areaRule(1, a, b));
    EXPECT_TRUE(m.measureRuleArea(1));
    EXPECT_EQ(m.getRule(1)->getRuleResult().llObjectArea, 684);

    struct Refusal
    {
        const char* what;
        int32_t kind;
        uint32_t id;
    };
    // One refusal by file type and one by rule id; neither may write an area to the rule that is
    // present.
    for (const Refusal& r : {Refusal{"standard picture", 2, 1}, Refusal{"absent rule", 3, 4}}) {
        IRTakedMaterial other(*picture);
        other.addRule(areaRule(1, a, b));
        other.setFileType(r.kind);
        EXPECT_FALSE(other.measureRuleArea(r.id)) << r.what;
        EXPECT_EQ(other.getRule(1)->getRuleResult().llObjectArea, 0);
    }
    RuleInfo degenerate;
    // A single point encloses no area, so the call is refused.
    degenerate.iPointCount = 1;
    IRTakedMaterial single(*picture);
    single.addRule(new Rule(5, RuleType_Polygon, degenerate));
    EXPECT_FALSE(single.measureRuleArea(5));

    device.lens = 0;
    picture->setDeviceInfo(device);
    IRTakedMaterial noFocal(*picture);
    noFocal.addRule(areaRule(1, a, b));
    RuleResult preset = noFocal.getRule(1)->getRuleResult();
    // A value that must be overwritten. Without a focal length the call still succeeds and stores
    // 0, so a result of true doesn't mean that an area was found.
    preset.llObjectArea = 77;
    noFocal.getRule(1)->setRuleResult(preset);
    EXPECT_TRUE(noFocal.measureRuleArea(1));
    EXPECT_EQ(noFocal.getRule(1)->getRuleResult().llObjectArea, 0);
}

// Building a material from a live frame adds the frame's rules one by one and joins each with its
// measurement through the rule id.
TEST(IRMaterialFrames, RulesFromAFrame)
{
    auto frame = std::make_shared<OndraSDK::OndraAnalysisDataCallBack>();
    frame->rawDataInfo.width = 4;
    frame->rawDataInfo.height = 4;
    frame->imageISPParams.tempRange.low = -20 * 512;
    frame->imageISPParams.tempRange.high = 150 * 512;
    OndraSDK::MeasureRule global;
    global.type = 1;
    global.id = 0;
    OndraSDK::MeasureRule point;
    point.type = 2;
    point.id = 3;
    point.points = {{1, 1}};
    OndraSDK::MeasureRule refused; // a second global rule: refused, not leaked
    refused.type = 1;
    refused.id = 0;
    frame->measureRuleInfo.rules = {global, point, refused};
    OndraSDK::SingleRuleMeasureResult first, last;
    first.ruleId = 3;
    first.maxTemperature = 10 * 8192;
    last.ruleId = 3;
    last.maxTemperature = 30 * 8192;
    // Two measurements for one rule id; the later entry, 30 degrees, must win over the 10 of the
    // first.
    frame->ruleResults = {first, last};

    IRTakedMaterial m(frame);
    ASSERT_EQ(m.getRuleCount(), 2u);
    EXPECT_FLOAT_EQ(m.getRule(3)->getRuleResult().fMaxTemp, 30.0f) << "the last matching measurement";
    // A rule without a measurement is still added, with zero values.
    EXPECT_FLOAT_EQ(m.getRule(0)->getRuleResult().fMaxTemp, 0.0f) << "none matches: all zero";
    EXPECT_EQ(m.getRule(3)->getRuleInfo().iColor, 0x8FF00);
    EXPECT_EQ(m.getRule(3)->owner(), &m);
    // One change for each accepted rule; the refused one isn't counted.
    EXPECT_EQ(m.getChangeCount(), 2);
}
