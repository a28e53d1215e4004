// The analysers' free functions: display sizes, alarm thresholds and the measurement
// compatibility checks.
#include "app/control/analysis/picture/PicAnalyzer.h"

#include "tests/app/control/analysis/picture/analysis_materials.h"

#include <gtest/gtest.h>

using namespace analysistest;

TEST(DisplayResolutionTest, RulesOfTheModes)
{
    // The match size fills the last two of the four match values. Capability 23 stays off in this
    // table, so the mode alone decides the size.
    struct Case {
        const char* name;
        int mode;
        int rawW, rawH;
        int matchW, matchH;
        int fusionW, fusionH; // the material's fusion frame size (image-resolution display size)
        bool visible;
        int w, h;
    } cases[] = {
        {"mode 0, match area large enough", 0, 640, 512, 1280, 1024, 0, 0, false, 1280, 1024},
        {"mode 0, match area too small", 0, 384, 288, 640, 480, 0, 0, false, 768, 576},
        {"mode 0, no match area", 0, 384, 288, 0, 0, 0, 0, false, 768, 576},
        {"mode 1", 1, 256, 192, 0, 0, 0, 0, false, 384, 288},
        {"mode 2 with a visible picture", 2, 256, 192, 0, 0, 640, 480, true, 640, 480},
        {"mode 2 without", 2, 256, 192, 0, 0, 640, 480, false, 256, 192},
        {"mode 5", 5, 320, 240, 1280, 1024, 0, 0, false, 320, 240},
    };
    // Mode 0 doubles the raw frame unless the match area is at least that large: 640x512 doubles
    // to 1280x1024, which the area equals, so the area is used; 384x288 doubles to 768x576 and an
    // area of 640x480 loses. Mode 1 scales by one and a half, 256x192 to 384x288. Mode 2 takes the
    // fusion frame size only when a visible picture exists.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OfflineMaterial material(c.rawW, c.rawH);
        material.fusion().matchValues = {0, 0, c.matchW, c.matchH};
        material.fusion().scaleX = c.fusionW;
        material.fusion().scaleY = c.fusionH;
        if (c.visible) {
            OndraSDK::Image jpeg;
            jpeg.format = 6;
            jpeg.width = 640;
            jpeg.height = 480;
            jpeg.data.allocate(16);
            material.setVisible(jpeg);
        }
        const OndraSDK::mResolution r = getDisplayResolution(&material, c.mode);
        EXPECT_EQ(r.width, c.w);
        EXPECT_EQ(r.height, c.h);
    }
    EXPECT_EQ(getDisplayResolution(nullptr, 0).width, 0);

    // Matching available: the matched thermal size of the result.
    OfflineMaterial matched(640, 512);
    matched.fusion().matchValues = {10, 20, 1280, 1024};
    matched.fusion().scaleBasis = 128;
    matched.fusion().scaleX = 1280;
    matched.fusion().scaleY = 1024;
    // Without this capability the mode 0 rule from the table would apply instead of the matched
    // size.
    matched.capability()[23].enabled = 1;
    const OndraSDK::MatchParameters match = matchParametersOf(matched);
    // The expected size comes from the library's own matching call, so the test pins which inputs
    // are passed on and not the matching arithmetic.
    const OndraSDK::mResolution expected = OndraSDK::MatchProcess::thermalImageResolution({0, 0}, match, {1280, 1024});
    const OndraSDK::mResolution r = getDisplayResolution(&matched, 0);
    EXPECT_EQ(r.width, expected.width);
    EXPECT_EQ(r.height, expected.height);

    // Matching reported without a fusion frame (pictures made without a visible camera): the
    // size of the mode stays, never an empty one.
    OfflineMaterial unmatched(160, 120);
    unmatched.capability()[23].enabled = 1;
    for (int mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE(mode);
        const OndraSDK::mResolution own = getDisplayResolution(&unmatched, mode);
        // For 160x120 this gives 320x240 in mode 0, 240x180 in mode 1 and the raw size in modes 2
        // and 3.
        const int scale2 = mode == 0 ? 2 : 1;
        EXPECT_EQ(own.width, mode == 1 ? 240 : 160 * scale2);
        EXPECT_EQ(own.height, mode == 1 ? 180 : 120 * scale2);
    }
}

TEST(AlarmThresholdTest, RoundsTheHighLimitsToFives)
{
    // The last four outputs follow directly from the range: low - 5, low - 10, low and high. The
    // first two are the rounded ones and are no fixed offset from high: 70 gives 70 and 75, while
    // 120 gives 125 twice.
    struct Case {
        std::array<float, 2> range;
        std::array<float, 6> out;
    } cases[] = {
        {{20, 70}, {70, 75, 15, 10, 20, 70}},
        {{-40, -20}, {-15, -15, -45, -50, -40, -20}},
        {{-20, 120}, {125, 125, -25, -30, -20, 120}},
    };
    for (const Case& c : cases) {
        std::array<float, 6> out{};
        initAlarmThresholds(out, c.range);
        EXPECT_EQ(out, c.out) << c.range[0] << ".." << c.range[1];
    }
}

TEST(CompatibilityTest, KindsAndLibraryVersions)
{
    for (int kind : {0, 1, 2, 3, 4})
        EXPECT_TRUE(isMeasureKindSupported(kind));
    EXPECT_FALSE(isMeasureKindSupported(5));
    EXPECT_FALSE(isMeasureKindSupported(-1));
    EXPECT_FALSE(isLibraryVersionNewer(OndraSDK::mVersion{0, 0, 0, 0, 0, 0}));
    // A higher number in the first three fields is enough even with no date. When those are zero,
    // the last three fields decide as a date.
    EXPECT_TRUE(isLibraryVersionNewer(OndraSDK::mVersion{0, 0, 1, 0, 0, 0}));
    EXPECT_TRUE(isLibraryVersionNewer(OndraSDK::mVersion{1, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(isLibraryVersionNewer(OndraSDK::mVersion{0, 0, 0, 24, 9, 26}));
    EXPECT_FALSE(isLibraryVersionNewer(OndraSDK::mVersion{0, 0, 0, 24, 13, 40})); // an invalid date
}
