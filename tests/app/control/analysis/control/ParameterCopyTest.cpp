// The parameter copy from a source picture to a target: bounded thermal values, rules and
// their groups, temperature differences, text placement, picture settings and the rescaled
// picture-in-picture rectangle. Neither material changes.
#include "app/control/analysis/picture/MaterialRecordAccess.h"
#include "tests/app/control/analysis/control/control_fixtures.h"
#include "tests/app/control/material/material_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace controltest;

namespace {

void setGlobal(IRTakedMaterial& m, float emissivity, float distance, float humidity, int32_t transmittance,
               int32_t opticsTemp)
{
    // Materials built in code keep the global emissivity and distance in the global rule.
    RuleInfo info = m.getRule(0)->getRuleInfo();
    // Emissivity and distance go in through rule 0, the other three through the global record.
    // Both structures are read before they are written back, so fields not named here keep their
    // values.
    info.fEmissivity = emissivity;
    info.fDistance = distance;
    m.getRule(0)->setRuleInfo(info);
    GlobalTempParam g;
    m.getGlobalTempParam(g);
    g.humidity = humidity;
    g.deviceValue1 = transmittance;
    g.deviceValue2 = opticsTemp;
    m.setGlobalTempParam(g);
}

GlobalTempParam globalOf(const TakedMaterial& m)
{
    GlobalTempParam g;
    dynamic_cast<const IRTakedMaterial&>(m).getGlobalTempParam(g);
    return g;
}

} // namespace

TEST(ParameterCopy, BoundsTable)
{
    // Every ordered comparison with NaN is false, so a plain minimum and maximum test could let it
    // through. The table asks for the lower bound instead: 0 for the range 0 to 100, and -40 for
    // -40 to 80.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float value, lower, upper, expected;
    };
    for (const Case& c : {Case{0.005f, 0.01f, 100.0f, 0.01f}, Case{12000.0f, 0.0f, 10000.0f, 10000.0f},
                          Case{nan, 0.0f, 100.0f, 0.0f}, Case{nan, -40.0f, 80.0f, -40.0f},
                          Case{50.0f, 0.0f, 100.0f, 50.0f}, Case{-300.0f, -273.0f, 10000.0f, -273.0f}})
        EXPECT_EQ(boundThermValue(c.value, c.lower, c.upper), c.expected) << c.value;
}

TEST(ParameterCopy, ThermalValuesAreBoundedAndOfflineTargetsOfStandardSourcesGetFixedOptics)
{
    OfflineFixture target;
    auto source = hotFixture();
    // Emissivity 0.005 lies below the bound 0.01 and distance 12000 above 10000, so both have to
    // come out at the bound. The two optics numbers differ from the fixed ones expected below, so
    // a plain copy would be noticed.
    setGlobal(*source, 0.005f, 12000.0f, 50.0f, 4096, 5 * 8192);
    const std::string targetBefore = describe(target);
    const std::string sourceBefore = describe(*source);
    TakedMaterialAnalyzControl control(2);
    std::unique_ptr<TakedMaterial> copy(control.synThermParam(&target, source.get()));
    ASSERT_TRUE(copy);
    const GlobalTempParam g = globalOf(*copy);
    EXPECT_NEAR(g.emissivity, 0.01f, 1e-4); // read back through the stored fixed point
    EXPECT_FLOAT_EQ(g.distance, 10000.0f);
    EXPECT_FLOAT_EQ(copy->getRule(0)->getRuleInfo().fEmissivity, 0.01f);
    // The source held 4096 and 40960. An offline target of a standard source gets 8192 and 16384
    // whatever the source says.
    EXPECT_EQ(g.deviceValue1, 8192);
    EXPECT_EQ(g.deviceValue2, 16384);
    // The temperature differences are dropped as soon as one side is a standard picture; between
    // two offline pictures one is still there.
    EXPECT_TRUE(copy->getArithmeticRules().empty());
    EXPECT_EQ(describe(target), targetBefore);
    EXPECT_EQ(describe(*source), sourceBefore);
}

TEST(ParameterCopy, RuleValuesAreBoundedAndOfflineOpticsAreCopied)
{
    OfflineFixture target;
    OfflineFixture source;
    setGlobal(source, 0.9f, 5.0f, 40.0f, 4096, 30 * 8192);
    // The stored humidity is a byte, so a NaN from a file reaches the copy through rule values.
    RuleInfo info = source.getRule(3)->getRuleInfo();
    // Rule 3 exists on both sides. Its NaN has to end at the lower bound 0.01 and its reflected
    // temperature of 20000 at the upper bound 10000, which shows that the bounds apply to single
    // rules as well as to the global values.
    info.fEmissivity = std::numeric_limits<float>::quiet_NaN();
    info.fReflectedTemp = 20000.0f;
    source.getRule(3)->setRuleInfo(info);
    TakedMaterialAnalyzControl control(2);
    std::unique_ptr<TakedMaterial> copy(control.synThermParam(&target, &source));
    ASSERT_TRUE(copy);
    const GlobalTempParam g = globalOf(*copy);
    // With an offline source the optics values are taken over unchanged, in contrast to the fixed
    // pair used for a standard source.
    EXPECT_EQ(g.deviceValue1, 4096);
    EXPECT_EQ(g.deviceValue2, 30 * 8192);
    EXPECT_FLOAT_EQ(g.humidity, 40.0f);
    EXPECT_FLOAT_EQ(copy->getRule(3)->getRuleInfo().fEmissivity, 0.01f);
    EXPECT_FLOAT_EQ(copy->getRule(3)->getRuleInfo().fReflectedTemp, 10000.0f);
    EXPECT_EQ(copy->getArithmeticRules().size(), 1u); // neither side is a standard picture
}

TEST(ParameterCopy, RulesFollowTheSourceWithTheirGroups)
{
    OfflineFixture target; // rules 0, 3, 4, 5
    target.addRule(makeRule(6, RuleType_Ellipse, {{100, 100}, {100, 900}, {900, 900}, {900, 100}}));
    target.addRule(makeRule(7, RuleType_Point, {{10, 10}}));
    OfflineFixture source;
    // The source is left with rules 0 and 4, while the target has 0, 3, 4, 5, 6 and 7. The copy
    // must lose every rule the source lacks, not just update the shared ones.
    source.removeRule(5);
    source.removeRule(3);
    RuleInfo global = source.getRule(0)->getRuleInfo();
    global.fEmissivity = 0.7f;
    global.strName = "source global";
    source.getRule(0)->setRuleInfo(global);
    source.getRule(4)->setGroupTag(3, &source);
    // The address is kept to show later that the copy has a global rule of its own. The target
    // lives to the end of the test, so the address cannot be reused by another rule in the
    // meantime.
    Rule* const targetGlobal = target.getRule(0);

    TakedMaterialAnalyzControl control(2);
    std::unique_ptr<TakedMaterial> copy(control.synThermParam(&target, &source));
    ASSERT_TRUE(copy);
    std::vector<uint32_t> ids;
    for (const auto& e : copy->getRules())
        ids.push_back(e.first);
    EXPECT_EQ(ids, (std::vector<uint32_t>{0, 4}));
    EXPECT_EQ(copy->getRule(0)->getRuleInfo().strName, "source global");
    EXPECT_FLOAT_EQ(copy->getRule(0)->getRuleInfo().fEmissivity, 0.7f);
    EXPECT_NE(copy->getRule(0), targetGlobal);
    // The group tag is set and read with a material as argument, so it is asked for here with the
    // copy and not with the source.
    EXPECT_EQ(copy->getRule(4)->getGroupTag(copy.get()), 3);
    EXPECT_NE(copy->getRule(4), source.getRule(4));
    // A copied rule has to name the copy as its owner; one still pointing to the source would
    // outlast the material it refers to.
    EXPECT_EQ(copy->getRule(4)->owner(), copy.get());
    EXPECT_EQ(copy->getArithmeticRules().size(), 1u); // offline to offline: the source's differences
}

TEST(ParameterCopy, TextPlacementAndRefusals)
{
    OfflineFixture target;
    OfflineFixture source;
    source.setTextShowPos(5);
    // Five different values make a shifted or partly copied list visible.
    source.setTextShowItems({1, 2, 3, 4, 5});
    TakedMaterialAnalyzControl control(2);
    std::unique_ptr<TakedMaterial> copy(control.synThermParam(&target, &source));
    ASSERT_TRUE(copy);
    EXPECT_EQ(dynamic_cast<IRTakedMaterial&>(*copy).getTextShowPos(), 5);
    EXPECT_EQ(dynamic_cast<IRTakedMaterial&>(*copy).getTextShowItems(), (std::array<int32_t, 5>{1, 2, 3, 4, 5}));

    auto plain = plainFixture();
    FailingClone failing;
    // Each refusal gives a null result: a missing target, a plain picture on either side, and a
    // target whose clone fails. The picture settings below follow the same pattern.
    EXPECT_EQ(control.synThermParam(nullptr, &source), nullptr);
    EXPECT_EQ(control.synThermParam(plain.get(), &source), nullptr);
    EXPECT_EQ(control.synThermParam(&target, plain.get()), nullptr);
    EXPECT_EQ(control.synThermParam(&failing, &source), nullptr);
    EXPECT_EQ(control.synImgParam(nullptr, &source), nullptr);
    EXPECT_EQ(control.synImgParam(&target, plain.get()), nullptr);
    EXPECT_EQ(control.synImgParam(&failing, &source), nullptr);
}

TEST(ParameterCopy, PictureInPictureRectangleRescale)
{
    struct Case
    {
        std::array<int32_t, 4> rect;
        int32_t sw, sh, tw, th;
        bool copied;
        std::array<int32_t, 4> expected;
    };
    const int32_t big = std::numeric_limits<int32_t>::max();
    // A rectangle is x, y, width, height, and each value is scaled by target size over source
    // size: from 640 to 320 wide, 100 becomes 50. If it passes the edge, the position gives way
    // and not the size: 200 + 500 exceeds 640, so x becomes 640 - 500 = 140. A source side of 0 is
    // refused, as there is nothing to divide by. The row with big needs products beyond 32 bits.
    const std::vector<Case> cases = {
        {{100, 80, 300, 200}, 640, 480, 320, 240, true, {50, 40, 150, 100}},
        {{200, 80, 500, 200}, 640, 480, 640, 480, true, {140, 80, 500, 200}}, // shortened to the right edge
        {{100, 80, 700, 600}, 640, 480, 640, 480, true, {0, 0, 700, 600}},    // past the edge: 0, never negative
        {{100, 80, 300, 200}, 0, 0, 320, 240, false, {}},
        {{100, 80, 300, 200}, 640, 0, 320, 240, false, {}},
        {{big, big, 0, 0}, 1, 1, big, big, true, {big, big, 0, 0}},
        {{3, 3, 1, 1}, 2, 2, 3, 3, true, {1, 1, 2, 2}}, // 4.5 -> 5, 1.5 -> 2, then clipped
    };
    for (const Case& c : cases) {
        std::array<int32_t, 4> out{-1, -1, -1, -1};
        EXPECT_EQ(rescalePipRect(c.rect, c.sw, c.sh, c.tw, c.th, out), c.copied);
        if (c.copied) {
            EXPECT_EQ(out, c.expected) << c.rect[0] << ' ' << c.rect[2];
        }
    }
}

TEST(ParameterCopy, PictureSettingsFollowTheSource)
{
    OfflineFixture target;
    OfflineFixture source;
    source.isp().agcMode = 1;
    source.isp().agcLowTemperature = 10 * 8192;
    source.isp().agcHighTemperature = 40 * 8192;
    source.isp().brightness = 70;
    source.palette().paletteType = 3;
    // Read after the edits above, so it holds the source's settings as the material itself reports
    // them. The range limits and the palette are compared with this and not with the raw numbers.
    ImageProcessParam before = source.getImageProcessParam();
    const std::string targetBefore = describe(target);
    TakedMaterialAnalyzControl control(2);
    std::unique_ptr<TakedMaterial> copy(control.synImgParam(&target, &source));
    ASSERT_TRUE(copy);
    const ImageProcessParam p = dynamic_cast<IRTakedMaterial&>(*copy).getImageProcessParam();
    EXPECT_EQ(p.agcMode, 1);
    EXPECT_EQ(p.manualRangeLow, before.manualRangeLow);
    EXPECT_EQ(p.manualRangeHigh, before.manualRangeHigh);
    // The brightness of 70 set in the source record is reported under this field.
    EXPECT_EQ(p.ispValue5, 70);
    EXPECT_EQ(p.paletteIndex, before.paletteIndex);
    EXPECT_EQ(describe(target), targetBefore);
    EXPECT_GT(copy->getDisplayImage().width, 0);
}

TEST(ParameterCopy, ShowModeRoundTripsAndBlendByte)
{
    // Both sides get a visible image of the same size and an enabled entry 10, so the target has
    // the same prerequisites for every mode as the source.
    for (int mode = 0; mode <= 4; ++mode) {
        OfflineFixture target;
        OfflineFixture source;
        source.capability()[10].enabled = 1; // the blend byte
        source.setVisible(MaterialFixtures::jpegImage(48, 36, 3));
        target.setVisible(MaterialFixtures::jpegImage(48, 36, 4));
        target.capability()[10].enabled = 1;
        source.setShowMode(mode);
        source.fusionParams().fusionLevel = 77;
        TakedMaterialAnalyzControl control(2);
        std::unique_ptr<TakedMaterial> copy(control.synImgParam(&target, &source));
        ASSERT_TRUE(copy);
        // -1 is none of the tested modes, so a call that leaves the variable untouched cannot pass
        // for mode 0.
        int32_t shown = -1;
        dynamic_cast<IRTakedMaterial&>(*copy).getShowMode(shown);
        EXPECT_EQ(shown, mode);
        EXPECT_EQ(MaterialRecordAccess::fusion(*copy).fusionLevel, 77);
        EXPECT_TRUE(copy->isModified());
    }
}
