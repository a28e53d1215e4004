/*
 * Checks the conversions between SDK images and analysis pictures, the NV16 to RGB conversions and
 * the fusion region arithmetic. Image tests follow the bytes through both directions and look at
 * field narrowing, copying and what counts as empty. Colour tests compare whole buffers with
 * per-pixel expectations, and buffers filled beforehand with 0xAA show which bytes were left
 * alone. The fusion tests go from a region to scale and offset and back, then through rounding,
 * zero divisors and saturation.
 */
#include "core/palette/pictureconvert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The fields are taken as given and not matched against the number of bytes, so a test can build
// an image whose size does not fit its data.
OndraSDK::Image makeImage(int format, int width, int height, int bits, std::vector<uint8_t> bytes)
{
    OndraSDK::Image image;
    image.format = format;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = bits;
    image.data.assign(bytes.data(), bytes.size());
    return image;
}

// The studio-range integer formulas, written out per pixel.
void referenceFixed(uint8_t y, uint8_t cb, uint8_t cr, uint8_t* rgb)
{
    // Clamping comes after the division, which truncates toward zero.
    const auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    const int r = clamp((11644 * y + 15938 * cr - 2221300) / 10000);
    const int b = clamp((11644 * y + 20238 * cb - 2771300) / 10000);
    // Green is computed from the finished red and blue, so it must come last and use their clamped
    // values. With y = 255 and both chroma values 0, red is 74 and blue 19, and green comes to 433
    // before it is clamped to 255.
    const int g = clamp((19837 * y - 311710 - 5094 * r - 1942 * b) / 10000);
    rgb[0] = static_cast<uint8_t>(r);
    rgb[1] = static_cast<uint8_t>(g);
    rgb[2] = static_cast<uint8_t>(b);
}

} // namespace

TEST(PictureConvertTest, FormatAndTypeMaps)
{
    // Indexed by format. Formats 2 and 6 share type 3, and 4 and 5 share type 4, so the way back
    // cannot restore 6 or 5.
    const int types[] = {0, 2, 3, 0, 4, 4, 3, 0};
    for (int format = 0; format < 8; ++format) {
        EXPECT_EQ(analysisImageType(format), types[format]) << format;
        const int32_t f = format;
        EXPECT_EQ(analysisImageType(&f), types[format]) << format;
    }
    EXPECT_EQ(analysisImageType(-1), 0);
    // The cast selects the pointer overload, for which null means type 0.
    EXPECT_EQ(analysisImageType(static_cast<const int32_t*>(nullptr)), 0);
    const int formats[] = {0, 0, 1, 2, 4, 0, 0};
    for (int type = 0; type < 7; ++type)
        EXPECT_EQ(sdkImageFormat(type), formats[type]) << type;
}

TEST(PictureConvertTest, ImageToPictureAndBack)
{
    // Width and bit depth are chosen to overflow their narrower picture fields: 70000 - 65536 =
    // 4464, and 0x118 keeps its low byte 0x18.
    const OndraSDK::Image wide = makeImage(2, 70000, 3, 0x118, {1, 2, 3, 4, 5});
    const PictureInfo picture = toAnalysisImage(wide);
    EXPECT_EQ(picture.iPictureType, 3);
    EXPECT_EQ(picture.wWidth, 4464);
    EXPECT_EQ(picture.wHeight, 3);
    EXPECT_EQ(picture.byBitsPerPixel, 0x18);
    EXPECT_EQ(picture.iCacheId, 0);
    EXPECT_EQ(picture.vecData, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    // The picture holds a copy, not the shared buffer.
    wide.data.bytes()[0] = 9;
    EXPECT_EQ(picture.vecData[0], 1);

    // Width and height both 0 make the image empty although it has bytes, and then the type is not
    // carried over either.
    EXPECT_TRUE(toAnalysisImage(makeImage(2, 0, 0, 24, {1, 2, 3})).isEmpty());
    EXPECT_EQ(toAnalysisImage(makeImage(2, 0, 0, 24, {1, 2, 3})).iPictureType, 0);
    // One zero dimension alone does not make the picture empty.
    EXPECT_FALSE(toAnalysisImage(makeImage(1, 0, 5, 8, {1})).isEmpty());
    EXPECT_TRUE(toAnalysisImage(makeImage(2, 4, 4, 24, {})).isEmpty());
    EXPECT_TRUE(toAnalysisImage(OndraSDK::Image()).isEmpty());

    // Format 6 becomes type 3, which maps back to format 2, so the format changes on the round
    // trip while size and bytes stay.
    const OndraSDK::Image jpeg = makeImage(6, 640, 480, 24, {0xFF, 0xD8, 0xFF, 0xD9});
    const OndraSDK::Image back = fromAnalysisImage(toAnalysisImage(jpeg));
    EXPECT_EQ(back.format, 2);
    EXPECT_EQ(back.width, 640);
    EXPECT_EQ(back.height, 480);
    EXPECT_EQ(back.bitsPerPixel, 24);
    // Fatal on a mismatch, because the comparison below reads four bytes.
    ASSERT_EQ(back.data.length, 4u);
    EXPECT_TRUE(std::equal(back.data.bytes(), back.data.bytes() + 4, jpeg.data.bytes()));
    EXPECT_NE(back.data.bytes(), jpeg.data.bytes());

    // Without bytes the picture counts as empty, and its type and width are dropped on the way
    // back.
    PictureInfo empty;
    empty.iPictureType = 3;
    empty.wWidth = 10;
    const OndraSDK::Image none = fromAnalysisImage(empty);
    EXPECT_EQ(none.format, 0);
    EXPECT_EQ(none.width, 0);
    EXPECT_TRUE(none.data.isEmpty());
}

TEST(PictureConvertTest, CopySdkImageKeepsCacheIdAndSkipsTheEmptinessTest)
{
    PictureInfo picture;
    // The cache id and the six old bytes show what the copy keeps and what it replaces: the id
    // stays, the bytes are overwritten rather than appended to.
    picture.iCacheId = 77;
    picture.vecData = {9, 9, 9, 9, 9, 9};
    // The same kind of 0 x 0 image that toAnalysisImage turns into an empty picture is copied
    // here, and the call returns true.
    EXPECT_TRUE(copySdkImage(picture, makeImage(4, 0, 0, 16, {7, 8})));
    EXPECT_EQ(picture.iCacheId, 77);
    EXPECT_EQ(picture.iPictureType, 4);
    EXPECT_EQ(picture.wWidth, 0);
    EXPECT_EQ(picture.byBitsPerPixel, 16);
    EXPECT_EQ(picture.vecData, (std::vector<uint8_t>{7, 8}));

    // An image without a buffer (even with a stale length) gives no bytes.
    OndraSDK::Image noData;
    noData.format = 1;
    noData.width = 3;
    noData.data.length = 100;
    EXPECT_TRUE(copySdkImage(picture, noData));
    EXPECT_TRUE(picture.vecData.empty());
    EXPECT_EQ(picture.iPictureType, 2);
    EXPECT_EQ(picture.wWidth, 3);
}

TEST(PictureConvertTest, YuvToRgb)
{
    uint8_t rgb[3] = {};
    // The call returns its output pointer. Red exceeds 255 and is clamped, while blue is 255 -
    // 1.772 x 128, about 28.
    EXPECT_EQ(yuvToRgbPixel(rgb, 255, 0, 255), rgb);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 208);
    EXPECT_EQ(rgb[2], 28);
    yuvToRgbPixel(rgb, 0, 255, 0);
    EXPECT_EQ(rgb[0], 0);   // -179.4 clamped
    EXPECT_EQ(rgb[1], 47);  // -43.7 + 91.4
    EXPECT_EQ(rgb[2], 225); // 225.0
    yuvToRgbPixel(rgb, 100, 128, 128);
    EXPECT_TRUE(rgb[0] == 100 && rgb[1] == 100 && rgb[2] == 100);

    // 3 x 1 NV16: one pair and a trailing pixel, which is taken as grey.
    const int w = 3;
    const int h = 1;
    // NV16 holds the luma bytes first, then interleaved chroma shared by each horizontal pair.
    // Pixels 0 and 1 use 40 and 220; the lone 77 must not colour the third pixel.
    const std::vector<uint8_t> nv16 = {10, 200, 90, /* chroma */ 40, 220, 77};
    std::vector<uint8_t> out(9, 0xAA);
    nv16ToRgb(out.data(), nv16.data(), w, h);
    uint8_t expected[3];
    for (int i = 0; i < 2; ++i) {
        yuvToRgbPixel(expected, nv16[static_cast<size_t>(i)], 40, 220);
        EXPECT_TRUE(std::equal(expected, expected + 3, out.begin() + 3 * i)) << i;
    }
    EXPECT_TRUE(out[6] == 90 && out[7] == 90 && out[8] == 90);

    std::vector<uint8_t> untouched(6, 0xAA);
    nv16ToRgb(untouched.data(), nv16.data(), 0, 5);
    // The product of -2 and -1 is positive, so testing only width x height would let this call
    // write two pixels.
    nv16ToRgb(untouched.data(), nv16.data(), -2, -1);
    EXPECT_EQ(untouched, std::vector<uint8_t>(6, 0xAA));
}

TEST(PictureConvertTest, FixedPointNv16InBothChromaLayouts)
{
    const int w = 4;
    const int h = 2;
    std::vector<uint8_t> nv16(static_cast<size_t>(w * h * 2));
    // The step 73 is odd, so the sixteen bytes all differ and a wrong index shows up.
    for (size_t i = 0; i < nv16.size(); ++i)
        nv16[i] = static_cast<uint8_t>((i * 73 + 11) % 256);
    nv16[0] = 255; // clamps high
    nv16[1] = 0;   // clamps low
    // Layout 1 has Cb first and layout 2 has Cr first. Other values take both as 0, which is not
    // the neutral 128, so those pictures are tinted.
    for (int layout : {1, 2, 0, 7}) {
        std::vector<uint8_t> out(static_cast<size_t>(w * h * 3), 0xAA);
        nv16ToRgbFixed(layout, nv16.data(), out.data(), w, h);
        for (int i = 0; i < w * h; ++i) {
            // Clearing the lowest bit finds the pair: pixels 2 and 3 both read chroma bytes 10 and
            // 11.
            const uint8_t first = nv16[static_cast<size_t>(w * h + (i & ~1))];
            const uint8_t second = nv16[static_cast<size_t>(w * h + (i & ~1) + 1)];
            const uint8_t cb = layout == 1 ? first : layout == 2 ? second : 0;
            const uint8_t cr = layout == 1 ? second : layout == 2 ? first : 0;
            uint8_t expected[3];
            referenceFixed(nv16[static_cast<size_t>(i)], cb, cr, expected);
            EXPECT_TRUE(std::equal(expected, expected + 3, out.begin() + 3 * i)) << "layout " << layout << " pixel " << i;
        }
    }
    // Fewer than one pair: nothing is written.
    std::vector<uint8_t> out(3, 0xAA);
    // Here an odd last pixel is not written, whereas nv16ToRgb turns it into grey.
    nv16ToRgbFixed(1, nv16.data(), out.data(), 1, 1);
    EXPECT_EQ(out, std::vector<uint8_t>(3, 0xAA));
}

TEST(PictureConvertTest, FusionArithmetic)
{
    FusionMatchBlock block;
    block.offsetX = 10;
    block.offsetY = 20;
    block.regionWidth = 320;
    block.regionHeight = 240;
    block.basicRatio = 100;
    block.width = 640;
    block.height = 480;
    // The scale is width x basicRatio / regionWidth = 640 x 100 / 320 = 200, and the offset is
    // offsetX x width / regionWidth = 10 x 640 / 320 = 20.
    const ImageMatchParam param = scaleOffsetFromFusionRegion(block);
    EXPECT_EQ(param.scale_hor, 200);
    EXPECT_EQ(param.scale_ver, 200);
    EXPECT_EQ(param.offset_hor, 20);
    EXPECT_EQ(param.offset_ver, 40);
    EXPECT_EQ(param.basic_ratio, 100);
    // The OR is 0 only when each word is 0, so one check covers the three of them.
    EXPECT_EQ(param.head[0] | param.head[1] | param.head[2], 0);

    // The way back divides by the scale: 640 x 100 / 200 = 320 for the width and 20 x 100 / 200 =
    // 10 for the offset.
    const FusionMatchBlock back = fusionRegionFromScaleOffset(param, 640, 480);
    EXPECT_EQ(back.offsetX, 10);
    EXPECT_EQ(back.offsetY, 20);
    EXPECT_EQ(back.regionWidth, 320);
    EXPECT_EQ(back.regionHeight, 240);
    EXPECT_EQ(back.basicRatio, 100);
    EXPECT_EQ(back.width, 640u);
    EXPECT_EQ(back.height, 480u);

    // Half away from zero: 3 x 1.5 = 4.5 -> 5, -3 x 1.5 = -4.5 -> -5.
    FusionMatchBlock half{3, -3, 2, 2, 3, 3, 3};
    const ImageMatchParam rounded = scaleOffsetFromFusionRegion(half);
    EXPECT_EQ(rounded.scale_hor, 5);
    EXPECT_EQ(rounded.offset_hor, 5);
    EXPECT_EQ(rounded.offset_ver, -5);
}

TEST(PictureConvertTest, FusionArithmeticWithZeroDivisors)
{
    // A zero region gives zero scales and offsets instead of a division by zero; the basic ratio
    // is still passed on.
    FusionMatchBlock zeroRegion{10, 20, 0, 0, 100, 640, 480};
    const ImageMatchParam p = scaleOffsetFromFusionRegion(zeroRegion);
    EXPECT_EQ(p.scale_hor | p.scale_ver | p.offset_hor | p.offset_ver, 0);
    EXPECT_EQ(p.basic_ratio, 100);

    // The axes are independent: a zero region height clears only the vertical results.
    FusionMatchBlock oneAxis{10, 20, 320, 0, 100, 640, 480};
    const ImageMatchParam q = scaleOffsetFromFusionRegion(oneAxis);
    EXPECT_EQ(q.scale_hor, 200);
    EXPECT_EQ(q.offset_hor, 20);
    EXPECT_EQ(q.scale_ver | q.offset_ver, 0);

    // The ratio is a factor of both region and offset, so 0 clears them, but the picture size is
    // still copied.
    ImageMatchParam zeroRatio;
    zeroRatio.scale_hor = 200;
    zeroRatio.scale_ver = 200;
    zeroRatio.offset_hor = 20;
    const FusionMatchBlock b = fusionRegionFromScaleOffset(zeroRatio, 640, 480);
    EXPECT_EQ(b.regionWidth | b.regionHeight | b.offsetX | b.offsetY | b.basicRatio, 0);
    EXPECT_EQ(b.width, 640u);

    // The horizontal scale is 0 and gives zeros, while the vertical axis is computed: 480 x 100 /
    // 50 = 960 and 30 x 100 / 50 = 60.
    ImageMatchParam zeroScale;
    zeroScale.basic_ratio = 100;
    zeroScale.scale_ver = 50;
    zeroScale.offset_hor = 20;
    zeroScale.offset_ver = 30;
    const FusionMatchBlock c = fusionRegionFromScaleOffset(zeroScale, 640, 480);
    EXPECT_EQ(c.regionWidth | c.offsetX, 0);
    EXPECT_EQ(c.regionHeight, 960);
    EXPECT_EQ(c.offsetY, 60);

    // Results beyond the int32 range saturate.
    FusionMatchBlock huge{std::numeric_limits<int32_t>::max(), 0, 1, 1, std::numeric_limits<int32_t>::min(), 0xFFFFFFFFu, 1};
    // Both products lie far outside int32, one negative and one positive, so each end of the range
    // is reached.
    const ImageMatchParam s = scaleOffsetFromFusionRegion(huge);
    EXPECT_EQ(s.scale_hor, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(s.offset_hor, std::numeric_limits<int32_t>::max());
    ImageMatchParam tiny;
    tiny.basic_ratio = std::numeric_limits<int32_t>::max();
    tiny.scale_hor = 1;
    const FusionMatchBlock t = fusionRegionFromScaleOffset(tiny, 0xFFFFFFFFu, 1);
    EXPECT_EQ(t.regionWidth, std::numeric_limits<int32_t>::max());
}
