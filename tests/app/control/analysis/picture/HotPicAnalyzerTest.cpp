// The standard-picture analyser: the closed-form grey mapping and the rule statistics over
// the temperature matrix.
#include "app/control/analysis/picture/HotPicAnalyzer.h"

#include "tasks/lasterror.h"
#include "tests/app/control/analysis/picture/analysis_materials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace analysistest;

TEST(HotPicAnalyzerTest, GreyMappingFollowsTheMatrixExtremes)
{
    // Exactly 20 .. 40 degrees, factor 0.1.
    auto material = hotMaterial(matrixOf(64, 48, [](int x, int) { return x == 0 ? 20.0f : (x == 63 ? 40.0f : 30.0f); }));
    HotPicAnalyzer analyzer(0);
    EXPECT_EQ(analyzer.tempToGray(25 * 8192), 0); // nothing prepared yet
    EXPECT_EQ(analyzer.grayToTemp(500), 0);
    analyzer.setAnalyzeParam(material.get());
    EXPECT_EQ(analyzer.matrixMin(), 20 * 8192);
    EXPECT_EQ(analyzer.matrixMax(), 40 * 8192);
    // The expected values fit 409 * 0.1 = 40.9 grey levels per degree, with grey 0 at 10 degrees:
    // 20 degrees gives 10 * 40.9 = 409 and 40 degrees gives 30 * 40.9 = 1227.
    EXPECT_EQ(analyzer.grayScale(), 409);
    EXPECT_EQ(analyzer.tempToGray(20 * 8192), 409);
    EXPECT_EQ(analyzer.tempToGray(40 * 8192), 1227);
    // 5 degrees lies below the zero point at 10, so the result is held at 0 instead of going
    // negative.
    EXPECT_EQ(analyzer.tempToGray(5 * 8192), 0);
    // The way back: 818 / 40.9 + 10 = 30 degrees, and 30 * 8192 = 245760.
    EXPECT_EQ(analyzer.grayToTemp(818), 245760);

    // Extremes both 0: both directions 0.
    HotPicAnalyzer zero(0);
    auto zeros = hotMaterial(matrixOf(8, 8, [](int, int) { return 0.0f; }));
    zero.setAnalyzeParam(zeros.get());
    EXPECT_EQ(zero.tempToGray(30 * 8192), 0);
    EXPECT_EQ(zero.grayToTemp(1000), 0);

    // A uniform matrix and a single pixel: scale 16384, defined values (UBSan watches).
    for (auto size : {std::pair{16, 16}, std::pair{1, 1}}) {
        // A fresh analyser for each size, so that no extremes or scale carry over from the
        // previous matrix.
        HotPicAnalyzer uniform(0);
        auto flat = hotMaterial(matrixOf(size.first, size.second, [](int, int) { return 25.0f; }));
        uniform.setAnalyzeParam(flat.get());
        EXPECT_EQ(uniform.grayScale(), 16384);
        EXPECT_EQ(uniform.tempToGray(25 * 8192), 0);
        // One degree above the only value is 16384 * 0.1 = 1638.4 levels, cut to 1638.
        EXPECT_EQ(uniform.tempToGray(26 * 8192), 1638);
        EXPECT_EQ(uniform.tempToGray(std::numeric_limits<int>::max()), 65535); // saturates
        // The lost 0.4 of a level shows here: the result is about 212990, two units short of 26 *
        // 8192 = 212992.
        EXPECT_EQ(uniform.grayToTemp(1638), int((1638 / 1638.4f + 25.0f) * 8192));
        EXPECT_TRUE(uniform.tempAnalyze(flat.get()));
        EXPECT_FLOAT_EQ(flat->getGlobalRule()->getRuleResult().fMaxTemp, 25.0f);
    }
}

TEST(HotPicAnalyzerTest, RulesAreMeasuredOverTheMatrix)
{
    const int w = 640, h = 480;
    const OndraSDK::IRDataInfo matrix = matrixOf(w, h, [](int x, int y) { return gradientWithBlocks(x, y, w, h); });
    auto material = hotMaterial(matrix);
    // The first argument is the id that getRule() looks up, the second the rule type, the reverse
    // of the order in frametest::rule().
    material->addRule(makeRule(1, 2, {{750, 250}}));                   // point
    material->addRule(makeRule(2, 3, {{0, 500}, {1000, 500}}));        // line
    material->addRule(makeRule(3, 4, {{400, 400}, {700, 700}}));       // rectangle over the hot block
    HotPicAnalyzer analyzer(0);
    ASSERT_TRUE(analyzer.tempAnalyze(material.get()));

    // Expected values are rounded to 1/8192 degree first, because an unrounded gradient value
    // could differ from a result kept in those units.
    const auto value = [&](int x, int y) { return int32_t(std::lround(double(gradientWithBlocks(x, y, w, h)) * 8192)); };
    const RuleResult global = material->getGlobalRule()->getRuleResult();
    EXPECT_FLOAT_EQ(global.fCenterTemp, float(value(320, 240)) / 8192.0f);
    // The centre is pixel (320, 240), reported in per mille of the last index: 320 / 639 gives
    // 500.8 and 240 / 479 gives 501.04, both rounded to 501.
    EXPECT_EQ(global.iCenterX, 501);
    EXPECT_EQ(global.iCenterY, 501);
    EXPECT_EQ(global.iCenterState, RuleValue_Measured);
    EXPECT_EQ(global.spPointTemps->size(), size_t(w) * h);

    const RuleResult point = material->getRule(1)->getRuleResult();
    EXPECT_EQ(point.spPointTemps->size(), 1u);
    EXPECT_EQ(point.iCenterState, RuleValue_NotMeasured); // no centre
    EXPECT_EQ(point.spLinePoints, nullptr);

    const RuleResult line = material->getRule(2)->getRuleResult();
    ASSERT_NE(line.spLinePoints, nullptr);
    // Positions and temperatures run in parallel, one position for each measured value, with both
    // end points of the line included.
    EXPECT_EQ(line.spLinePoints->size(), line.spPointTemps->size());
    EXPECT_EQ(line.spLinePoints->front().x, 0);
    EXPECT_EQ(line.spLinePoints->back().x, 1000);

    // Brute force over the rectangle's pixels (per-mille corners to pixels as the rule does).
    const int x0 = int(std::lround(0.4 * (w - 1))), x1 = int(std::lround(0.7 * (w - 1)));
    // Rows 192 to 335 (191.6 and 335.3 rounded) and columns 256 to 447, ends included, make 144 *
    // 192 = 27648 pixels.
    const int y0 = int(std::lround(0.4 * (h - 1))), y1 = int(std::lround(0.7 * (h - 1)));
    int32_t mx = std::numeric_limits<int32_t>::min(), mn = std::numeric_limits<int32_t>::max();
    // A double, because 27648 values of at least 20 * 8192 add up to more than 4.5 billion, beyond
    // a 32-bit integer.
    double sum = 0;
    int64_t n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            mx = std::max(mx, value(x, y));
            mn = std::min(mn, value(x, y));
            sum += value(x, y);
            ++n;
        }
    const RuleResult rect = material->getRule(3)->getRuleResult();
    EXPECT_EQ(int64_t(rect.spPointTemps->size()), n);
    EXPECT_FLOAT_EQ(rect.fMaxTemp, float(mx) / 8192.0f);
    EXPECT_FLOAT_EQ(rect.fMinTemp, float(mn) / 8192.0f);
    // One unit of 1/8192 degree is allowed, so the average may be rounded or cut to that step.
    EXPECT_NEAR(rect.fAvgTemp, sum / double(n) / 8192.0, 1.0 / 8192);
    EXPECT_FLOAT_EQ(global.fMaxTemp, 40.0f);
    EXPECT_FLOAT_EQ(global.fMinTemp, 20.0f);
}

TEST(HotPicAnalyzerTest, AShortMatrixBlockIsNeverReadPast)
{
    const int w = 64, h = 48;
    // 64 * 48 = 3072 pixels, but the last argument leaves the block one value short at 3071.
    auto material = hotMaterial(matrixOf(w, h, [](int x, int) { return float(x); }, int64_t(w) * h - 1));
    material->addRule(makeRule(1, 4, {{100, 100}, {900, 900}}));
    const RuleResult before = material->getRule(1)->getRuleResult();
    // Cleared so that the error read below can only come from this pass.
    Quillon::setLastError(0, 0);
    HotPicAnalyzer analyzer(0);
    // The pass still reports success; the short block shows only in the zero extremes and the last
    // error.
    EXPECT_TRUE(analyzer.tempAnalyze(material.get()));
    EXPECT_EQ(analyzer.matrixMin(), 0);
    EXPECT_EQ(analyzer.matrixMax(), 0);
    const int64_t error = Quillon::lastError();
    // The upper 32 bits of the last error carry 12 and the lower 32 bits the code, which only has
    // to be non-zero here.
    EXPECT_EQ(error >> 32, 12);
    EXPECT_NE(error & 0xFFFFFFFF, 0);
    EXPECT_EQ(material->getRule(1)->getRuleResult().iMaxState, before.iMaxState); // unchanged
}
