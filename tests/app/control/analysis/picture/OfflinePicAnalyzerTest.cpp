// The offline-picture analyser over a rendered scene: measured temperatures, flags against the
// camera range, the grey mapping both ways, and rules that cannot be measured.
#include "app/control/analysis/picture/OfflinePicAnalyzer.h"

#include "tasks/lasterror.h"
#include "tests/app/control/analysis/picture/analysis_materials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace analysistest;
namespace TA = OndraSDK::OndraTA::TestControl;

namespace {

constexpr int kW = 160, kH = 120;

// The test control is shared by all tests of the program. Resetting it on both sides keeps a
// failure armed with failNth() from reaching another test, even when a test stops early at an
// ASSERT.
class OfflinePicAnalyzerTest : public ::testing::Test {
protected:
    void SetUp() override { TA::reset(); }
    void TearDown() override { TA::reset(); }
};

// The scene's own extremes over a rule's pixels.
double sceneMax(int x0, int y0, int x1, int y1)
{
    const OndraScene::Scene scene = offlineScene(kW, kH);
    // Below absolute zero, so the first pixel always replaces it.
    double m = -1000;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            m = std::max(m, OndraScene::expectedTemperature(scene, x, y));
    return m;
}

// Scales by the last index, so 1000 per mille is still inside the picture: px(1000, 160) is 159,
// and px(450, 120) is 53.55 rounded to 54.
int px(int permille, int n) { return int(std::lround(permille * 0.001 * (n - 1))); }

} // namespace

TEST_F(OfflinePicAnalyzerTest, RulesMeasureTheSceneAndAreFlaggedAgainstTheCameraRange)
{
    OfflineMaterial material(kW, kH);
    material.addRule(makeRule(1, 4, {{100, 450}, {300, 650}}));  // the 50-degree rectangle
    material.addRule(makeRule(2, 4, {{650, 350}, {850, 650}}));  // the 130-degree disk
    material.addRule(makeRule(3, 3, {{0, 100}, {1000, 100}}));   // along the gradient
    OfflinePicAnalyzer analyzer(0);
    ASSERT_TRUE(analyzer.tempAnalyze(&material));

    const RuleResult global = material.getGlobalRule()->getRuleResult();
    EXPECT_NEAR(global.fMaxTemp, sceneMax(0, 0, kW - 1, kH - 1), 0.05);
    EXPECT_EQ(global.iMaxState, RuleValue_OutOfRange); // 130 > 120
    const RuleResult rect = material.getRule(1)->getRuleResult();
    // The corners become columns 16 to 48 and rows 54 to 77. The scene's own maximum checks the
    // pixel conversion, the plain 50 below checks the scene.
    EXPECT_NEAR(rect.fMaxTemp, sceneMax(px(100, kW), px(450, kH), px(300, kW), px(650, kH)), 0.05);
    EXPECT_NEAR(rect.fMaxTemp, 50.0, 0.05);
    EXPECT_EQ(rect.iMaxState, RuleValue_Measured);
    EXPECT_EQ(rect.iAvgState, RuleValue_Measured);
    const RuleResult disk = material.getRule(2)->getRuleResult();
    EXPECT_NEAR(disk.fMaxTemp, 130.0, 0.05);
    EXPECT_EQ(disk.iMaxState, RuleValue_OutOfRange);
    const RuleResult line = material.getRule(3)->getRuleResult();
    ASSERT_NE(line.spLinePoints, nullptr);
    EXPECT_EQ(line.spLinePoints->size(), line.spPointTemps->size());
    // Both rows are px(100, 120) = 12, so the search covers a single row over the full width.
    EXPECT_NEAR(line.fMaxTemp, sceneMax(0, px(100, kH), kW - 1, px(100, kH)), 0.05);
}

TEST_F(OfflinePicAnalyzerTest, GreyMappingBothWays)
{
    OfflinePicAnalyzer analyzer(0);
    // Before any material is set, this direction has its own invalid value, whereas tempToGray()
    // answers 0, which is also a valid grey. HotPicAnalyzer answers 0 both ways.
    EXPECT_EQ(analyzer.grayToTemp(1000), OfflinePicAnalyzer::kInvalidTemperature);
    EXPECT_EQ(analyzer.tempToGray(30 * 8192), 0);

    OfflineMaterial material(32, 24);
    ASSERT_TRUE(analyzer.setAnalyzeParam(&material));
    // Emissivity 1 and distance 0 (the global rule): grey -> temperature -> grey is exact
    // within one level over the whole scale.
    int worst = 0;
    for (int g = 0; g < 16384; ++g) {
        const int t = analyzer.grayToTemp(uint16_t(g));
        ASSERT_NE(t, OfflinePicAnalyzer::kInvalidTemperature) << g;
        // Keeps the largest deviation instead of checking each level, so a wrong mapping gives one
        // failure and not thousands.
        worst = std::max(worst, std::abs(int(analyzer.tempToGray(t)) - g));
    }
    EXPECT_LE(worst, 1);
}

TEST_F(OfflinePicAnalyzerTest, WithoutAGlobalRuleTheFirstMeasurementFails)
{
    OfflineMaterial material(32, 24, false);
    material.addRule(makeRule(1, 4, {{0, 0}, {500, 500}}));
    OfflinePicAnalyzer analyzer(0);
    // The failed pass leaves rule 1 unmeasured. The same analyser and material then succeed on the
    // second call, so the outcome depends on state kept from the first; a fresh pair would fail
    // again.
    EXPECT_FALSE(analyzer.tempAnalyze(&material));
    EXPECT_EQ(material.getRule(1)->getRuleResult().iMaxState, RuleValue_NotMeasured);
    EXPECT_TRUE(analyzer.tempAnalyze(&material));
    EXPECT_EQ(material.getRule(1)->getRuleResult().iMaxState, RuleValue_Measured);
}

TEST_F(OfflinePicAnalyzerTest, RulesThatCannotBeMeasuredAreMarkedNotMeasured)
{
    OfflineMaterial material(kW, kH);
    material.addRule(makeRule(1, 4, {{100, 450}, {300, 650}}));
    material.addRule(makeRule(2, 4, {{650, 350}, {850, 650}}));
    material.addRule(makeRule(3, 3, {{0, 100}, {1000, 100}}));
    OfflinePicAnalyzer analyzer(0);
    ASSERT_TRUE(analyzer.tempAnalyze(&material)); // measured once: the later failures must not keep old values

    // Rule 1's parameters are refused (the second setExpertConfig of the pass), rule 3's
    // statistics fail (the second regionStats of the pass).
    TA::failNth("setExpertConfig", 2);
    // Both failures are armed after the first pass, so the counts refer to calls of the second
    // one. They also depend on the order in which rules are measured: adding or moving a rule can
    // shift a failure to another rule.
    TA::failNth("regionStats", 2);
    Quillon::setLastError(0, 0);
    // Failing rules do not fail the pass; they show only in the last error and in their own
    // states.
    ASSERT_TRUE(analyzer.tempAnalyze(&material));
    EXPECT_EQ(Quillon::lastError(), (int64_t(12) << 32) | OndraSDK::OndraTA::OutOfRange);
    for (uint32_t id : {1u, 3u}) {
        const RuleResult r = material.getRule(id)->getRuleResult();
        EXPECT_EQ(r.iMaxState, RuleValue_NotMeasured) << id;
        EXPECT_EQ(r.iMinState, RuleValue_NotMeasured) << id;
        EXPECT_EQ(r.iAvgState, RuleValue_NotMeasured) << id;
        // 0 degrees is also a possible reading, so the state and not the value tells that nothing
        // was measured.
        EXPECT_EQ(r.fMaxTemp, 0.0f) << id;
        EXPECT_EQ(r.iMaxX, 0) << id;
        // The list is emptied but must still exist, since it is dereferenced here without a null
        // check.
        EXPECT_TRUE(r.spPointTemps->empty()) << id;
    }
    EXPECT_TRUE(material.getRule(3)->getRuleResult().spLinePoints->empty());
    // Rule 2 lies between the two failing rules, so this shows that one failure neither stops the
    // pass nor spoils its neighbours.
    EXPECT_NEAR(material.getRule(2)->getRuleResult().fMaxTemp, 130.0, 0.05);
    // Only excludes the unmeasured state: the average over the disk's box may be in range or
    // flagged as out of range.
    EXPECT_NE(material.getRule(2)->getRuleResult().iAvgState, RuleValue_NotMeasured);
    EXPECT_NEAR(material.getGlobalRule()->getRuleResult().fMaxTemp, 130.0, 0.05);
}
