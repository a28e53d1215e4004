// Picture conversions, JPEG decoding into NV16, JPEG encoding and palette colours.
#include "ia/ImageConversions.h"
#include "ia/JpegDecoding.h"
#include "tests/fixtures/ia_jpeg_fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace OndraSDK;
using iafixtures::JpegSampling;

namespace {

// Builds a picture without checking that the bytes fit the format and size, which lets the refusal
// tests pass short or impossible pictures. The depth is 0 for JPEG (format 6) and 8 for all else,
// even for NV16, where the converter itself reports 16.
Image picture(int32_t format, int w, int h, const std::vector<uint8_t>& bytes)
{
    Image image;
    image.format = format;
    image.width = w;
    image.height = h;
    image.bitsPerPixel = format == 6 ? 0 : 8;
    image.data.assign(bytes.data(), bytes.size());
    return image;
}

std::vector<uint8_t> bytesOf(const Image& image)
{
    return std::vector<uint8_t>(image.data.bytes(), image.data.bytes() + image.data.length);
}

// A refused conversion has to give a wholly default picture: a null block alone is not enough, the
// format and both sizes must be 0 too.
bool isEmpty(const Image& image)
{
    return image.format == 0 && image.width == 0 && image.height == 0 && !image.data.data && image.data.length == 0;
}

double psnrOf(const uint8_t* a, const uint8_t* b, size_t n)
{
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const double d = double(a[i]) - double(b[i]);
        sum += d * d;
    }
    const double mse = sum / double(n);
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Pixel formulas

TEST(ImageConversions, PixelTable)
{
    // to8bit of RGB: integer mean.
    EXPECT_EQ(bytesOf(to8bit(picture(2, 1, 1, {10, 20, 31}))), std::vector<uint8_t>{20});
    // The sum 764 does not fit a byte, and 764 / 3 = 254.67 is cut to 254, not rounded to 255.
    EXPECT_EQ(bytesOf(to8bit(picture(2, 1, 1, {255, 255, 254}))), std::vector<uint8_t>{254});

    // RGB to NV16: white and red pixel pairs.
    const Image white = toNV16(picture(2, 2, 1, {255, 255, 255, 255, 255, 255}));
    EXPECT_EQ(white.format, 4);
    EXPECT_EQ(white.bitsPerPixel, 16);
    EXPECT_EQ(bytesOf(white), (std::vector<uint8_t>{255, 255, 128, 128}));
    // The layout is two lumas, then Cb and Cr. For red, Cb is (1280000 - 1687 * 255) / 10000 =
    // 84.98, cut to 84, and Cr is (1280000 + 5000 * 255) / 10000 = 255.5, cut to 255.
    EXPECT_EQ(bytesOf(toNV16(picture(2, 2, 1, {255, 0, 0, 255, 0, 0}))), (std::vector<uint8_t>{76, 76, 84, 255}));

    // NV16 to RGB, integer; Cr 255 clamps R.
    EXPECT_EQ(bytesOf(toRGB(picture(4, 2, 1, {100, 100, 128, 128}))),
              (std::vector<uint8_t>{100, 100, 100, 100, 100, 100}));
    // Cr 255 is an offset of 127, so R would be 200 + 1375 * 127 / 1000 = 374. Bytes 0 and 3 are
    // the R of the two pixels that share this chroma pair.
    const std::vector<uint8_t> hot = bytesOf(toRGB(picture(4, 2, 1, {200, 200, 128, 255})));
    EXPECT_EQ(hot[0], 255);
    EXPECT_EQ(hot[3], 255);

    // NV61 with the same bytes swapped: the same RGB within 1.
    for (const std::array<uint8_t, 4> px : {std::array<uint8_t, 4>{100, 150, 60, 200},
                                             std::array<uint8_t, 4>{30, 240, 250, 10},
                                             std::array<uint8_t, 4>{128, 128, 0, 255}}) {
        const std::vector<uint8_t> a = bytesOf(toRGB(picture(4, 2, 1, {px[0], px[1], px[2], px[3]})));
        // Format 5 stores Cr before Cb, hence px[3] ahead of px[2]. One step of difference is
        // allowed, so the two converters need not round alike.
        const std::vector<uint8_t> b = bytesOf(toRGB(picture(5, 2, 1, {px[0], px[1], px[3], px[2]})));
        ASSERT_EQ(a.size(), 6u);
        ASSERT_EQ(b.size(), 6u);
        for (size_t i = 0; i < 6; ++i)
            EXPECT_LE(std::abs(int(a[i]) - int(b[i])), 1) << i;
    }

    // Own formats come back as the same buffer.
    const Image rgb32 = picture(3, 1, 1, {1, 2, 3, 255});
    // Comparing the pointers, not the contents, proves that no copy was made; the result shares
    // its block with the input.
    EXPECT_EQ(toRGB32(rgb32).data.bytes(), rgb32.data.bytes());
    const Image rgb = picture(2, 1, 1, {1, 2, 3});
    EXPECT_EQ(toRGB(rgb).data.bytes(), rgb.data.bytes());
    const Image nv16 = picture(4, 2, 1, {1, 2, 3, 4});
    EXPECT_EQ(toNV16(nv16).data.bytes(), nv16.data.bytes());
    const Image nv61 = picture(5, 2, 1, {1, 2, 3, 4});
    EXPECT_EQ(toNV61(nv61).data.bytes(), nv61.data.bytes());
    const Image grey = picture(1, 2, 1, {1, 2});
    EXPECT_EQ(to8bit(grey).data.bytes(), grey.data.bytes());

    // Refusals.
    EXPECT_TRUE(isEmpty(toNV16(grey)));
    // RGB32 has no way back to RGB or NV16, and grey has none to NV16.
    EXPECT_TRUE(isEmpty(toNV16(rgb32)));
    EXPECT_TRUE(isEmpty(toRGB(rgb32)));
    EXPECT_TRUE(isEmpty(toRGB(picture(1, 3, 1, {1, 2})))); // shorter than n
    EXPECT_TRUE(isEmpty(toRGB(picture(1, 0, 0, {1, 2}))));
    // The product of -2 and -1 is 2, which matches the two bytes given, so a check of the pixel
    // count alone would let this through.
    EXPECT_TRUE(isEmpty(toRGB(picture(1, -2, -1, {1, 2}))));
    // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits; the count has to be formed in 64 bits to
    // see that two bytes are too few.
    EXPECT_TRUE(isEmpty(toRGB(picture(1, 65536, 65536, {1, 2}))));
    // Three bytes would suit one RGB pixel, so it is the unknown format that has to cause this
    // refusal.
    EXPECT_TRUE(isEmpty(toRGB(picture(7, 1, 1, {1, 2, 3}))));
    EXPECT_TRUE(isEmpty(toRGB(Image())));
}

TEST(ImageConversions, RoundTripsAndPacking)
{
    // RGB32 is B, G, R, 255; NV61 is NV16 with each pair's chroma swapped.
    EXPECT_EQ(bytesOf(toRGB32(picture(1, 2, 1, {7, 9}))), (std::vector<uint8_t>{7, 7, 7, 255, 9, 9, 9, 255}));
    EXPECT_EQ(bytesOf(toRGB32(picture(2, 1, 1, {1, 2, 3}))), (std::vector<uint8_t>{3, 2, 1, 255}));
    EXPECT_EQ(bytesOf(toNV61(picture(4, 2, 1, {1, 2, 3, 4}))), (std::vector<uint8_t>{1, 2, 4, 3}));
    EXPECT_EQ(bytesOf(toNV16(picture(5, 2, 1, {1, 2, 4, 3}))), (std::vector<uint8_t>{1, 2, 3, 4}));
    // Grey from NV16 is the luma plane as it stands; the chroma bytes 3 and 4 are dropped.
    EXPECT_EQ(bytesOf(to8bit(picture(4, 2, 1, {5, 6, 3, 4}))), (std::vector<uint8_t>{5, 6}));
}

TEST(ImageConversions, OddWidthsKeepTheLastPixelsOwnCb)
{
    // Three pixels in a row: a pair and a lone pixel.
    const std::vector<uint8_t> rgb = {255, 0, 0, 0, 0, 255, 0, 255, 0};
    // A width of 3 gives three luma bytes and a chroma row of three: Cb and Cr for the pair, then
    // a Cb with no Cr behind it.
    const Image nv16 = toNV16(picture(2, 3, 1, rgb));
    ASSERT_EQ(nv16.data.length, 6u);
    const std::vector<uint8_t> b = bytesOf(nv16);
    // Own chroma bytes: Cb of red, Cr of blue, Cb of green.
    EXPECT_EQ(b[3], uint8_t((5000 * 0 - 3313 * 0 - 1687 * 255 + 1280000) / 10000));
    // In a pair Cb comes from the first pixel (red) and Cr from the second (blue). Here that is
    // (1280000 - 207315) / 10000 = 107.
    EXPECT_EQ(b[4], uint8_t((5000 * 0 - 4187 * 0 - 813 * 255 + 1280000) / 10000));
    EXPECT_EQ(b[5], uint8_t((5000 * 0 - 3313 * 255 - 1687 * 0 + 1280000) / 10000));
    // The lone pixel is converted with the Cr of the pair to its left.
    const std::vector<uint8_t> back = bytesOf(toRGB(nv16));
    // With these colours cb is 43 - 128 = -85 and cr is 107 - 128 = -21. Integer division cuts
    // towards zero, so the blue term below is -147.4 cut to -147; a shift or a floor would give
    // -148.
    const int y = b[2], cb = b[5] - 128, cr = b[4] - 128;
    auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    EXPECT_EQ(back[6], clamp(y + 1375 * cr / 1000));
    EXPECT_EQ(back[7], clamp(y + (-343750 * cb - 703125 * cr) / 1000000));
    EXPECT_EQ(back[8], clamp(y + 1734375 * cb / 1000000));
    // NV61 keeps the lone byte and gives the same colours within 1.
    const Image nv61 = toNV61(nv16);
    // The lone byte has no partner to swap with and must stay in place, or the last column would
    // change colour.
    EXPECT_EQ(bytesOf(nv61)[5], b[5]);
    const std::vector<uint8_t> viaNv61 = bytesOf(toRGB(nv61));
    for (size_t i = 0; i < back.size(); ++i)
        EXPECT_LE(std::abs(int(back[i]) - int(viaNv61[i])), 1) << i;
    // One pixel wide: Cr 128.
    const std::vector<uint8_t> single = bytesOf(toRGB(picture(4, 1, 2, {90, 91, 128, 128})));
    // Each row holds one luma and one Cb and has no pair to its left to borrow from. The neutral
    // Cr 128 with Cb 128 leaves plain grey.
    EXPECT_EQ(single, (std::vector<uint8_t>{90, 90, 90, 91, 91, 91}));
}

TEST(ImageConversions, Nv16ToRgbFollowsTheIntegerFormulaForEveryChromaPair)
{
    // Row cb holds the pairs (cb, 0..255) and a lone last pixel; widths cut the rows inside and
    // after the 16-pixel blocks. Lumas sweep 0..255 so both clamps are reached.
    auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    // 512 and 513 columns hold 256 pairs a row, so over 256 rows each of the 65536 chroma pairs
    // occurs. 31 and 18 end the row 15 and 2 pixels after a 16-pixel block, and the odd widths add
    // the lone pixel.
    for (const int w : {513, 512, 31, 18}) {
        SCOPED_TRACE("width " + std::to_string(w));
        const int h = 256;
        const size_t n = size_t(w) * h;
        std::vector<uint8_t> nv16(2 * n);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // 37 is odd and so shares no factor with 256, which makes 256 neighbouring pixels
                // run through all luma values.
                nv16[size_t(y) * w + x] = uint8_t((x * 37 + y * 11) & 255);
                nv16[n + size_t(y) * w + x] = uint8_t(x % 2 == 0 ? y : (x / 2 + y * 7) & 255);
            }
        const std::vector<uint8_t> rgb = bytesOf(toRGB(picture(4, w, h, nv16)));
        ASSERT_EQ(rgb.size(), 3 * n);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* chroma = nv16.data() + n + size_t(y) * w;
                const int pair = x - x % 2;
                const int cb = chroma[pair] - 128;
                // An even x at the end of an odd row has no Cr of its own. With w = 31 and x = 30,
                // chroma[31] would lie in the next row, so the Cr at 29 is taken, that of the pair
                // 28 and 29.
                const int cr = (pair + 1 < w ? chroma[pair + 1] : (x == 0 ? 128 : chroma[x - 1])) - 128;
                const int luma = nv16[size_t(y) * w + x];
                const uint8_t* p = rgb.data() + (size_t(y) * w + x) * 3;
                ASSERT_EQ(p[0], clamp(luma + 1375 * cr / 1000)) << x << "," << y;
                ASSERT_EQ(p[1], clamp(luma + (-343750 * cb - 703125 * cr) / 1000000)) << x << "," << y;
                ASSERT_EQ(p[2], clamp(luma + 1734375 * cb / 1000000)) << x << "," << y;
            }
    }
}

// ---------------------------------------------------------------------------------------
// JPEG decoding

TEST(ImageConversions, JpegToRgbAgreesWithLibjpeg)
{
    struct Case {
        int w, h;
        JpegSampling sampling;
        bool progressive;
    };
    // 641x481 is one column and one row past whole 16x16 blocks, which puts single pixels of the
    // last blocks into the picture.
    for (const Case c : {Case{640, 480, JpegSampling::S420, false}, Case{100, 75, JpegSampling::S420, false},
                         Case{641, 481, JpegSampling::S420, false}, Case{33, 17, JpegSampling::S420, false},
                         Case{97, 41, JpegSampling::S422, false}, Case{64, 33, JpegSampling::S444, false},
                         Case{65, 47, JpegSampling::Grey, false}, Case{161, 120, JpegSampling::S420, true}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " sampling " +
                     std::to_string(int(c.sampling)) + (c.progressive ? " progressive" : ""));
        const std::vector<uint8_t> jpeg = iafixtures::sceneJpeg(c.w, c.h, c.sampling, c.progressive);
        ASSERT_FALSE(jpeg.empty());
        int rw = 0, rh = 0;
        const std::vector<uint8_t> reference = iafixtures::referenceRgb(jpeg, rw, rh);
        ASSERT_EQ(rw, c.w);
        ASSERT_EQ(rh, c.h);

        const Image image = picture(6, c.w, c.h, jpeg);
        const Image rgb = toRGB(image);
        ASSERT_EQ(rgb.format, 2);
        ASSERT_EQ(rgb.data.length, uint64_t(c.w) * c.h * 3);
        // The two decoders need not agree bit for bit, so closeness is measured instead of
        // equality.
        EXPECT_GE(psnrOf(rgb.data.bytes(), reference.data(), reference.size()), 38.0);
        // A fault confined to the bottom rows would be averaged away over a large picture, so the
        // last 16 rows are measured by themselves. For 641x481 that is 16 * 641 * 3 = 30768 bytes.
        const size_t tail = size_t(std::min(16, c.h)) * c.w * 3;
        EXPECT_GE(psnrOf(rgb.data.bytes() + reference.size() - tail, reference.data() + reference.size() - tail, tail),
                  38.0);
        // The last column alone (a shear or a lost odd column fails there).
        std::vector<uint8_t> ours, theirs;
        for (int y = 0; y < c.h; ++y)
            for (int k = 0; k < 3; ++k) {
                ours.push_back(rgb.data.bytes()[(size_t(y) * c.w + c.w - 1) * 3 + k]);
                theirs.push_back(reference[(size_t(y) * c.w + c.w - 1) * 3 + k]);
            }
        // The limit is lower here because one column has few samples to average over.
        EXPECT_GE(psnrOf(ours.data(), theirs.data(), ours.size()), 34.0);

        const Image nv16 = toNV16(image);
        ASSERT_EQ(nv16.data.length, uint64_t(c.w) * c.h * 2);
        // The direct decode to RGB gives exactly the pixels of the NV16 picture's conversion.
        EXPECT_EQ(bytesOf(rgb), bytesOf(toRGB(nv16)));
        const Image y8 = to8bit(image);
        ASSERT_EQ(y8.data.length, uint64_t(c.w) * c.h);
        // Grey from a JPEG must be exactly the luma plane, which comes first in NV16.
        EXPECT_EQ(0, std::memcmp(y8.data.bytes(), nv16.data.bytes(), y8.data.length));
        if (c.sampling == JpegSampling::Grey) {
            for (uint64_t i = uint64_t(c.w) * c.h; i < nv16.data.length; ++i)
                ASSERT_EQ(nv16.data.bytes()[i], 128);
        }
        // 4:2:0 stores one chroma row for two picture rows, while NV16 has one for each, so the
        // decoder has to write every chroma row twice.
        if (c.sampling == JpegSampling::S420 && c.h % 2 == 0) {
            // Rows 2k and 2k + 1 carry the same chroma.
            const uint8_t* chroma = nv16.data.bytes() + uint64_t(c.w) * c.h;
            for (int y = 0; y + 1 < c.h; y += 2)
                ASSERT_EQ(0, std::memcmp(chroma + size_t(y) * c.w, chroma + size_t(y + 1) * c.w, size_t(c.w)));
        }
    }
}

TEST(ImageConversions, JpegOfAnotherSizeOrBrokenGivesTheEmptyImage)
{
    const std::vector<uint8_t> jpeg = iafixtures::sceneJpeg(640, 480, JpegSampling::S420);
    EXPECT_FALSE(isEmpty(toRGB(picture(6, 640, 480, jpeg))));
    EXPECT_TRUE(isEmpty(toRGB(picture(6, 320, 240, jpeg))));
    EXPECT_TRUE(isEmpty(toRGB(picture(6, 640, 481, jpeg))));
    // Swapped sides keep the same number of pixels, so only a comparison of width and height with
    // the JPEG header catches this.
    EXPECT_TRUE(isEmpty(toNV16(picture(6, 480, 640, jpeg))));
    EXPECT_TRUE(isEmpty(to8bit(picture(6, 320, 240, jpeg))));

    // The stream ends halfway; a partly decoded picture must not be handed out.
    std::vector<uint8_t> truncated(jpeg.begin(), jpeg.begin() + jpeg.size() / 2);
    EXPECT_TRUE(isEmpty(toRGB(picture(6, 640, 480, truncated))));
    EXPECT_TRUE(isEmpty(toRGB(picture(6, 640, 480, {}))));
    const std::vector<uint8_t> lossless = iafixtures::losslessHeaderJpeg();
    EXPECT_TRUE(isEmpty(toRGB(picture(6, 16, 16, lossless))));
    // A normal JPEG of 16x16 decodes, so the refusal above comes from the lossless header and not
    // from the size.
    EXPECT_FALSE(isEmpty(toRGB(picture(6, 16, 16, iafixtures::sceneJpeg(16, 16, JpegSampling::S420)))));

    // The decode entry itself: output size must match, and counts beyond 32 bits are refused.
    std::vector<uint8_t> out(640 * 480 * 2);
    EXPECT_TRUE(decodeJpegToNV16(out.data(), out.size(), jpeg.data(), jpeg.size()));
    EXPECT_FALSE(decodeJpegToNV16(out.data(), out.size() - 1, jpeg.data(), jpeg.size()));
    // The stated length is far beyond the real buffer, so the refusal has to come before the data
    // is read.
    EXPECT_FALSE(decodeJpegToNV16(out.data(), out.size(), jpeg.data(), uint64_t(INT32_MAX) + 1));
    EXPECT_FALSE(decodeJpegToNV16(nullptr, out.size(), jpeg.data(), jpeg.size()));
}

// ---------------------------------------------------------------------------------------
// JPEG encoding

TEST(ImageConversions, ToJpegEncodesABaselinePicture)
{
    const Image rgb = picture(2, 2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
    const Image jpeg = toJPEG(rgb);
    ASSERT_EQ(jpeg.format, 6);
    EXPECT_EQ(jpeg.width, 2);
    EXPECT_EQ(jpeg.height, 2);
    EXPECT_EQ(jpeg.bitsPerPixel, 0);
    const std::vector<uint8_t> bytes = bytesOf(jpeg);
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    bool baseline = false;
    // The bytes FF C0 are the marker of a baseline frame. Inside the coded data a byte FF is
    // followed by 00 or a restart marker, so the picture data cannot produce it.
    for (size_t i = 0; i + 1 < bytes.size(); ++i)
        baseline = baseline || (bytes[i] == 0xFF && bytes[i + 1] == 0xC0);
    EXPECT_TRUE(baseline);
    int w = 0, h = 0;
    EXPECT_EQ(iafixtures::referenceRgb(bytes, w, h).size(), 12u);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(toJPEG(jpeg).data.bytes(), jpeg.data.bytes());
    // Grey and NV16 pictures go through RGB.
    EXPECT_EQ(toJPEG(picture(1, 2, 2, {0, 50, 100, 150})).format, 6);

    // The forced failure is switched off again before any check runs, so it cannot reach the
    // encoding below.
    detail::setJpegDestinationFailure(true);
    const Image failed = toJPEG(rgb);
    detail::setJpegDestinationFailure(false);
    EXPECT_TRUE(isEmpty(failed));
    EXPECT_EQ(toJPEG(rgb).format, 6); // the process lives on and encodes again
}

// ---------------------------------------------------------------------------------------
// Palette colours and version

TEST(ImageConversions, GreyAndTemperatureColours)
{
    const PseudoColorMap iron = PseudoColorMap::create(ImagePaletteParameters::IronRed1, -1);
    std::vector<uint32_t> out;
    std::vector<uint8_t> values(300);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = uint8_t(i % 256);
    ASSERT_TRUE(grayToRGB(out, values, iron));
    ASSERT_EQ(out.size(), 300u);
    // Entry g coloured as a pixel pair of that entry through the NV16 converter.
    for (int g : {0, 77, 255}) {
        // A palette entry packs luma in bits 0 to 7, Cb in 8 to 15 and Cr in 24 to 31. Both pixels
        // of the pair get the same luma, so either one gives the entry's colour.
        const uint32_t e = iron.get()[g];
        const Image pair = picture(4, 2, 1, {uint8_t(e), uint8_t(e), uint8_t(e >> 8), uint8_t(e >> 24)});
        const std::vector<uint8_t> rgb = bytesOf(toRGB(pair));
        EXPECT_EQ(out[size_t(g)], 0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2]) << g;
    }

    const PseudoColorMap temperature = PseudoColorMap::create(ImagePaletteParameters::BaseTemperature, 571);
    EXPECT_FALSE(grayToRGB(out, values, temperature));
    EXPECT_FALSE(grayToRGB(out, {}, iron));
    PseudoColorMap small(ImageProcessModeInfo::GrayMode, PseudoColorMap::YCbYCrFormat);
    // 100 entries of four bytes are too few for grey values that go up to 255; the lookup has to
    // refuse them instead of reading past the map.
    std::vector<uint32_t> hundred(100, 0x80808080);
    small.add(hundred.data(), hundred.size() * 4);
    EXPECT_FALSE(grayToRGB(out, values, small));

    EXPECT_FALSE(tempToRGB(out, {1, 2}, iron));
    EXPECT_FALSE(tempToRGB(out, {}, temperature));
    // The map has 571 entries, so 570 is the last index: -5 is raised to 0 and 9000 lowered to
    // 570.
    ASSERT_TRUE(tempToRGB(out, {-5, 0, 570, 9000}, temperature));
    std::vector<uint32_t> ends;
    ASSERT_TRUE(tempToRGB(ends, {0, 570}, temperature));
    EXPECT_EQ(out, (std::vector<uint32_t>{ends[0], ends[0], ends[1], ends[1]}));
    // Without two different end colours the comparison above could not tell the ends apart.
    EXPECT_NE(ends[0], ends[1]);

    const mVersion v = OndraIA::version();
    EXPECT_EQ((std::array<int, 6>{v.major, v.minor, v.revision, v.year, v.month, v.day}),
              (std::array<int, 6>{1, 0, 0, 24, 9, 26}));
    EXPECT_EQ(OndraIA::lastError(), 0);
}
