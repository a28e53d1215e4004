// Baseline (sequential Huffman) decoding against libjpeg's planes, with the output record.
#include "tests/engine/jpeg/jpeg_test_support.h"

#include <cstdio>

using namespace jpegfix;
using jpegtest::Instance;
using jpegtest::infoOf;

namespace {

// Encodes pictures in many sizes, samplings, colour types and restart settings, decodes them, and
// checks samples and output record against libjpeg. Each row of cases() pairs encoder options with
// the sampling code and format the decoder must report. The main test sends the encoded bytes
// through the reference comparison first, then through an Instance created from the same header,
// whose record is compared field by field. Two further tests pin the pitch rounding with fixed
// numbers and show that one handle can decode a second, different picture.
struct Case {
    const char* name;
    EncodeOptions o;
    uint32_t code;  // normalised sampling code
    int32_t format;
};

// When the factor arrays are left out they are all zero, and the cases built that way expect 2x2
// luma for YCbCr and 1x1 throughout for RGB.
EncodeOptions opts(int w, int h, Color c, std::array<int, 4> hs = {}, std::array<int, 4> vs = {})
{
    EncodeOptions o;
    o.width = w;
    o.height = h;
    o.color = c;
    o.h = hs;
    o.v = vs;
    return o;
}

std::vector<Case> cases()
{
    std::vector<Case> v;
    v.push_back({"420", opts(96, 64, Color::YCbCr), 0x22111100u, 100});
    // The code has two hex digits for each component, horizontal factor then vertical. Horizontal
    // {2, 1, 1} and vertical {1, 1, 1} give 21 11 11, with 00 for the absent fourth component.
    v.push_back({"422", opts(96, 64, Color::YCbCr, {2, 1, 1}, {1, 1, 1}), 0x21111100u, 103});
    v.push_back({"444", opts(96, 64, Color::YCbCr, {1, 1, 1}, {1, 1, 1}), 0x11111100u, 105});
    v.push_back({"luma1x2", opts(96, 64, Color::YCbCr, {1, 1, 1}, {2, 1, 1}), 0x12111100u, 180});
    v.push_back({"luma4x1", opts(100, 40, Color::YCbCr, {4, 1, 1}, {1, 1, 1}), 0x41111100u, 0});
    v.push_back({"grey", opts(96, 64, Color::Grey), 0x11000000u, 1});
    v.push_back({"1x1", opts(1, 1, Color::YCbCr), 0x22111100u, 100});
    v.push_back({"17x9", opts(17, 9, Color::YCbCr), 0x22111100u, 100});
    v.push_back({"641x481", opts(641, 481, Color::YCbCr), 0x22111100u, 100});
    Case q50{"q50", opts(80, 48, Color::YCbCr), 0x22111100u, 100};
    q50.o.quality = 50;
    v.push_back(q50);
    Case q95{"q95", opts(80, 48, Color::YCbCr), 0x22111100u, 100};
    q95.o.quality = 95;
    v.push_back(q95);
    Case r1{"restart1", opts(80, 48, Color::YCbCr), 0x22111100u, 100};
    r1.o.restartInterval = 1;
    v.push_back(r1);
    Case r7{"restart7", opts(120, 72, Color::YCbCr), 0x22111100u, 100};
    r7.o.restartInterval = 7;
    v.push_back(r7);
    Case opt{"optimised", opts(80, 48, Color::YCbCr), 0x22111100u, 100};
    opt.o.optimize = true;
    v.push_back(opt);
    Case per{"scanPerComponent", opts(83, 45, Color::YCbCr), 0x22111100u, 100};
    per.o.scanPerComponent = true;
    v.push_back(per);
    v.push_back({"rgb", opts(64, 40, Color::RGB), 0x11111100u, 200});
    v.push_back({"cmyk", opts(64, 40, Color::CMYK), 0x11111111u, 500});
    Case ycck{"ycckAdobe", opts(64, 40, Color::YCCK), 0x22111122u, 400};
    ycck.o.adobe = 1;
    v.push_back(ycck);
    // Picture and sampling match the case before; only the adobe option differs, and with it the
    // expected format changes from 400 to 500.
    Case ycckNo{"ycckNoAdobe", opts(64, 40, Color::YCCK), 0x22111122u, 500};
    ycckNo.o.adobe = 0;
    v.push_back(ycckNo);
    return v;
}

// Pitch after SOF0/SOF1: ceil(W x H / Hmax) rounded up to 8 H.
int expectedPitch(int width, int h, int hmax)
{
    // Both divisions round up. For width 100 at 4x1 sampling, a component with h = 1 has t = 25
    // and pitch 32, while luma with h = 4 has t = 100 and pitch 128.
    const int t = (width * h + hmax - 1) / hmax;
    return (t + 8 * h - 1) / (8 * h) * (8 * h);
}

TEST(JpegBaseline, MatchesLibjpegPlanes)
{
    jpegtest::PlaneDiff worst;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Bytes jpeg = encode(c.o);
        // Measured: max |diff| 1, PSNR above 62 dB; the bounds are tightened accordingly.
        jpegtest::expectMatchesReference(jpeg, 1, 58.0, &worst);

        Instance d(infoOf(jpeg));
        ASSERT_EQ(d.decode(jpeg), PLEXA_JPGD_OK);
        EXPECT_EQ(d.out.format, c.format);
        EXPECT_EQ(d.out.sampling_code, c.code);
        EXPECT_EQ(d.out.width, c.o.width);
        EXPECT_EQ(d.out.height, c.o.height);
        const Reference ref = decodeReference(jpeg);
        // The largest horizontal factor is needed before any pitch can be worked out, because each
        // component's width is scaled by its own factor over this one.
        int hmax = 0;
        for (int i = 0; i < 4; ++i)
            hmax = ref.h[size_t(i)] > hmax ? ref.h[size_t(i)] : hmax;
        for (size_t i = 0; i < ref.planes.size(); ++i)
            EXPECT_EQ(d.out.pitch[i], expectedPitch(c.o.width, ref.h[i], hmax)) << "component " << i;
    }
    std::printf("baseline vs libjpeg: worst max |diff| %d, worst PSNR %.2f dB\n", worst.maxDiff, worst.psnr);
}

TEST(JpegBaseline, PitchOfWidth100WithHmax2)
{
    const Bytes jpeg = encode(opts(100, 20, Color::YCbCr));
    Instance d(infoOf(jpeg));
    ASSERT_EQ(d.decode(jpeg), PLEXA_JPGD_OK);
    // Luma rounds 100 up to a multiple of 16, which is 112; chroma rounds 50 up to a multiple of
    // 8, which is 56.
    EXPECT_EQ(d.out.pitch[0], 112);
    EXPECT_EQ(d.out.pitch[1], 56);
    EXPECT_EQ(d.out.pitch[2], 56);
}

TEST(JpegBaseline, HandleDecodesOnePictureAfterAnother)
{
    const Bytes a = encode(opts(64, 48, Color::YCbCr));
    EncodeOptions ob = opts(48, 32, Color::YCbCr);
    ob.seed = 9;
    ob.restartInterval = 2;
    const Bytes b = encode(ob);
    // The handle is created for the larger picture, so the 48x32 one fits as well. The second
    // picture also has a restart interval, which the first does not set.
    Instance d(infoOf(a));
    ASSERT_EQ(d.decode(a), PLEXA_JPGD_OK);
    ASSERT_EQ(d.decode(b), PLEXA_JPGD_OK);
    // This handle has seen only the second picture, so anything carried over from the first decode
    // would show as a difference between the two.
    Instance fresh(infoOf(a));
    ASSERT_EQ(fresh.decode(b), PLEXA_JPGD_OK);
    for (int c = 0; c < 3; ++c) {
        const int w = c ? 24 : 48;
        const int h = c ? 16 : 32;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(d.at(c, x, y), fresh.at(c, x, y)) << c << " " << x << " " << y;
    }
}

} // namespace
