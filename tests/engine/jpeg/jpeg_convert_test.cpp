// PlexaJPGD_ConvertOutput: formats, the sampling rule, the colour formulas, and the scalar
// and vector converters giving the same bytes.
#include "platform/cpu/plexa_cpu.h"
#include "engine/jpeg/plexa_jpgd_internal.h"
#include "tests/engine/jpeg/jpeg_test_support.h"

#include <random>

using jpegtest::Instance;

namespace {

using jpegtest::FeatureMask;

// Runs PlexaJPGD_ConvertOutput on hand-made planes and compares the resulting 4:2:0 picture with
// an independent pixel-by-pixel calculation. A Picture supplies the source planes and output
// record, a Yuv the destination, and convert() joins them under a chosen CPU feature mask, so the
// same source can go through different converters. The creation parameters here serve only to
// obtain a handle and need not match the picture converted. Conversion rewrites the output record,
// so source dimensions and pitches must be read before the call.
PlexaJpegImageInfo anyParams()
{
    PlexaJpegImageInfo p{};
    p.width = 64;
    p.height = 64;
    p.components = 1;
    p.sampling_code = 0x11000000u;
    return p;
}

// A decoded picture made by hand: planes of random (or given) bytes at their sampling.
struct Picture {
    PlexaJpegOutput out{};
    std::vector<uint8_t> planes[4];

    // With fill negative the bytes come from the seeded generator, so the same seed and shape give
    // the same picture. The plane pointers refer to this object's own vectors; a copied Picture
    // still points into the source's vectors, so the source must outlive the copy.
    Picture(int format, uint32_t code, int w, int h, uint32_t seed, int fill = -1)
    {
        out.format = format;
        out.sampling_code = code;
        out.width = w;
        out.height = h;
        int hmax = 1, vmax = 1;
        for (int c = 0; c < 4; ++c) {
            // Component c has its horizontal factor in the nibble at bit 28 - 8c and its vertical
            // factor at bit 24 - 8c. For 0x22111100 component 0 reads 2 and 2, component 1 reads 1
            // and 1, and component 3 reads 0.
            hmax = std::max(hmax, int(code >> (28 - 8 * c)) & 15);
            vmax = std::max(vmax, int(code >> (24 - 8 * c)) & 15);
        }
        std::mt19937 rng(seed);
        for (int c = 0; c < 4; ++c) {
            const int hc = int(code >> (28 - 8 * c)) & 15;
            const int vc = int(code >> (24 - 8 * c)) & 15;
            // A zero horizontal factor marks an absent component; its vector stays empty and its
            // pitch stays zero.
            if (!hc)
                continue;
            // Rounded up so that an odd size still has a sample for its last column: width 9 at
            // factor 1 of 2 gives 5.
            const int pw = (w * hc + hmax - 1) / hmax;
            const int ph = (h * vc + vmax - 1) / vmax;
            out.pitch[c] = pw + 5; // pitched, not packed
            planes[c].resize(size_t(out.pitch[c]) * ph);
            for (auto& b : planes[c])
                b = uint8_t(fill >= 0 ? fill : int(rng() & 255));
            out.plane[c] = planes[c].data();
        }
    }
    uint8_t sample(int c, int x, int y, int hmax, int vmax) const
    {
        const int hc = int(out.sampling_code >> (28 - 8 * c)) & 15;
        const int vc = int(out.sampling_code >> (24 - 8 * c)) & 15;
        // Picks the covering sample without interpolation. At factor 1 of 2, columns 0 and 1 both
        // read sample 0, and columns 2 and 3 read sample 1.
        return planes[c][size_t(y * vc / vmax) * out.pitch[c] + size_t(x * hc / hmax)];
    }
};

// Each plane has 64 spare bytes behind the picture, and everything starts at the fill value, so
// that writes past the end or after a refusal can be noticed.
struct Yuv {
    std::vector<uint8_t> y, u, v;
    Yuv(int w, int h, uint8_t fill = 0xCD)
        : y(size_t(w) * h + 64, fill), u(size_t(w / 2) * (h / 2) + 64, fill), v(size_t(w / 2) * (h / 2) + 64, fill)
    {
    }
    uint8_t* dest[3] = {nullptr, nullptr, nullptr};
    uint8_t** ptrs()
    {
        // The pointers are taken afresh on each call, so they match this object's vectors even
        // after the object itself was copied.
        dest[0] = y.data();
        dest[1] = u.data();
        dest[2] = v.data();
        return dest;
    }
};

int clamp(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// Reference: the formulas, pixel by pixel, written independently of the decoder.
Yuv reference(const Picture& p)
{
    // Odd sizes lose their last column or row: 101x75 becomes 100x74, which lets each chroma
    // sample stand for a full 2x2 block.
    const int w = p.out.width & ~1, h = p.out.height & ~1;
    Yuv r(w, h);
    const uint32_t code = p.out.sampling_code;
    // Only the components that the format uses take part in finding the largest factors and in
    // fetching samples.
    const int n = p.out.format == 1 ? 1 : (p.out.format >= 400 ? 4 : 3);
    int hmax = 1, vmax = 1;
    for (int c = 0; c < n; ++c) {
        hmax = std::max(hmax, int(code >> (28 - 8 * c)) & 15);
        vmax = std::max(vmax, int(code >> (24 - 8 * c)) & 15);
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int s[4] = {0, 0, 0, 0};
            for (int c = 0; c < n; ++c)
                s[c] = p.sample(c, x, y, hmax, vmax);
            // Chroma comes from the top left pixel of each 2x2 block; the four pixels are not
            // averaged.
            const bool chroma = (x % 2 == 0) && (y % 2 == 0);
            const size_t ci = size_t(y / 2) * (w / 2) + x / 2;
            if (p.out.format == 1) {
                r.y[size_t(y) * w + x] = uint8_t(s[0]);
                if (chroma)
                    r.u[ci] = r.v[ci] = 128;
                continue;
            }
            // Formats other than 200, 400 and 500 already hold luma and chroma, so their samples
            // are copied without colour arithmetic.
            if (p.out.format != 200 && p.out.format != 400 && p.out.format != 500) {
                r.y[size_t(y) * w + x] = uint8_t(s[0]);
                if (chroma) {
                    r.u[ci] = uint8_t(s[1]);
                    r.v[ci] = uint8_t(s[2]);
                }
                continue;
            }
            int R = s[0], G = s[1], B = s[2];
            if (p.out.format == 400) {
                const int Y = s[0], Cb = s[1], Cr = s[2];
                // The result is the inverted RGB value: 383 is 255 + 128, and 13184 is 103 * 128,
                // which centres Cr on 128. With Cb = Cr = 128 all three channels become 255 - Y.
                // The floor matters for negative terms: Cr = 127 gives -103 / 256, which must
                // become -1 and not 0.
                R = clamp(383 - Y - Cr - int(std::floor((103.0 * Cr - 13184) / 256)));
                G = clamp(255 - Y + int(std::floor((88.0 * Cb - 11264) / 256)) + int(std::floor((183.0 * Cr - 23424) / 256)));
                B = clamp(383 - Y - Cb - int(std::floor((198.0 * Cb - 25344) / 256)));
            }
            if (p.out.format >= 400) {
                // Multiplying by 257 and shifting by 16 stands in for a division by 255 and rounds
                // down, so 255 with a fourth sample of 255 gives 254. A fourth sample of 0 gives
                // black.
                R = (R * s[3] * 257) >> 16;
                G = (G * s[3] * 257) >> 16;
                B = (B * s[3] * 257) >> 16;
            }
            // Each product is shifted before the sum, so the rounding losses add up. White gives
            // 76 + 149 + 28 = 253 and not 255; shifting the sum once would give other bytes.
            r.y[size_t(y) * w + x] = uint8_t(clamp((77 * R >> 8) + (150 * G >> 8) + (29 * B >> 8)));
            if (chroma) {
                r.u[ci] = uint8_t(clamp((128 * B >> 8) - (43 * R >> 8) - (85 * G >> 8) + 128));
                r.v[ci] = uint8_t(clamp((128 * R >> 8) - (107 * G >> 8) - (21 * B >> 8) + 128));
            }
        }
    }
    return r;
}

void expectEqualPlanes(const Yuv& got, const Yuv& want, int w, int h, const std::string& what)
{
    // Only the picture area is compared; the spare bytes behind it are left out.
    for (size_t i = 0; i < size_t(w) * h; ++i)
        ASSERT_EQ(got.y[i], want.y[i]) << what << " Y " << i;
    for (size_t i = 0; i < size_t(w / 2) * (h / 2); ++i) {
        ASSERT_EQ(got.u[i], want.u[i]) << what << " U " << i;
        ASSERT_EQ(got.v[i], want.v[i]) << what << " V " << i;
    }
}

Yuv convert(uint32_t mask, Picture p, int32_t* status = nullptr)
{
    // The mask is set before the handle is created and stays in force until the function returns,
    // so it covers both creation and conversion.
    FeatureMask m(mask);
    Instance d(anyParams());
    Yuv out(p.out.width & ~1, p.out.height & ~1);
    // The record is rewritten in the by-value copy, so the caller can convert the same Picture
    // again with another mask.
    const int32_t st = PlexaJPGD_ConvertOutput(d.handle, &p.out, out.ptrs());
    if (status)
        *status = st;
    return out;
}

TEST(JpegConvert, FourTwoZeroIsRefusedUntouched)
{
    Picture p(100, 0x22111100u, 32, 16, 1);
    int32_t st = 0;
    const Yuv out = convert(0xFFFFFFFFu, p, &st);
    EXPECT_EQ(st, PLEXA_JPGD_ERR_NOT_FIT);
    // The whole vector, spare bytes included, must still hold the fill value after the refusal.
    for (uint8_t b : out.y)
        ASSERT_EQ(b, 0xCD);
    Picture odd(77, 0x11111100u, 32, 16, 1);
    // The comma operator makes the conversion finish before st is read.
    EXPECT_EQ((convert(0, odd, &st), st), PLEXA_JPGD_ERR_NOT_FIT);
}

TEST(JpegConvert, GreyPictureOfOddSize)
{
    Picture p(1, 0x11000000u, 101, 75, 7);
    FeatureMask m(0xFFFFFFFFu);
    Instance d(anyParams());
    Yuv out(100, 74);
    // Saved before the conversion, which replaces the source pitch of 106 with the destination
    // pitch of 100.
    const size_t pitch = size_t(p.out.pitch[0]);
    ASSERT_EQ(PlexaJPGD_ConvertOutput(d.handle, &p.out, out.ptrs()), PLEXA_JPGD_OK);
    for (int y = 0; y < 74; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(out.y[size_t(y) * 100 + x], p.planes[0][size_t(y) * pitch + x]);
    for (size_t i = 0; i < 50 * 37; ++i) {
        ASSERT_EQ(out.u[i], 128);
        ASSERT_EQ(out.v[i], 128);
    }
    // The U plane holds 50 * 37 samples, so this index is the first byte behind it.
    EXPECT_EQ(out.u[50 * 37], 0xCD) << "nothing beyond the U plane";
    EXPECT_EQ(p.out.format, 100);
    EXPECT_EQ(p.out.sampling_code, 0x22111100u);
    EXPECT_EQ(p.out.width, 100);
    EXPECT_EQ(p.out.height, 74);
    EXPECT_EQ(p.out.pitch[0], 100);
    EXPECT_EQ(p.out.pitch[1], 50);
    EXPECT_EQ(p.out.pitch[2], 50);
}

TEST(JpegConvert, RgbWhiteAndRed)
{
    const struct {
        int r, g, b;
        uint8_t y, u, v;
    } cases[] = {{255, 255, 255, 253, 129, 129}, {255, 0, 0, 76, 86, 255}};
    for (const auto& c : cases) {
        for (uint32_t mask : {0u, 0xFFFFFFFFu}) {
            Picture p(200, 0x11111100u, 40, 4, 1);
            std::fill(p.planes[0].begin(), p.planes[0].end(), uint8_t(c.r));
            std::fill(p.planes[1].begin(), p.planes[1].end(), uint8_t(c.g));
            std::fill(p.planes[2].begin(), p.planes[2].end(), uint8_t(c.b));
            int32_t st = 0;
            const Yuv out = convert(mask, p, &st);
            ASSERT_EQ(st, PLEXA_JPGD_OK);
            EXPECT_EQ(out.y[0], c.y);
            // Index 39 ends the first luma row and index 19 the first chroma row, so both ends of
            // a row are covered.
            EXPECT_EQ(out.y[39], c.y);
            EXPECT_EQ(out.u[0], c.u);
            EXPECT_EQ(out.v[19], c.v);
        }
    }
}

TEST(JpegConvert, FormatsFollowTheSamplingRuleAndFormulas)
{
    // Among the RGB rows are some where component 0 does not have the largest factors, such as
    // 0x11121400; these must convert, unlike the format 0 picture in the Refusals test.
    const struct {
        int format;
        uint32_t code;
    } cases[] = {
        {105, 0x11111100u}, {103, 0x21111100u}, {180, 0x12111100u}, {0, 0x41111100u}, {181, 0x22122100u},
        {182, 0x22211200u}, {0, 0x44222200u},   {1, 0x11000000u},   {1, 0x22000000u}, {200, 0x11111100u},
        {200, 0x12111100u}, {200, 0x11121400u}, {200, 0x24141100u}, {500, 0x11111111u}, {500, 0x22111122u},
        {400, 0x22111122u}, {400, 0x11111111u},
    };
    for (const auto& c : cases) {
        // The widths include the smallest even picture and two odd ones. The height of 11 drops to
        // 10, so the cut in rows is exercised each time.
        for (int w : {2, 9, 34, 67}) {
            Picture p(c.format, c.code, w, 11, uint32_t(w * 31 + c.format));
            const Yuv want = reference(p);
            for (uint32_t mask : {0u, 0xFFFFFFFFu}) {
                int32_t st = 0;
                const Yuv got = convert(mask, p, &st);
                ASSERT_EQ(st, PLEXA_JPGD_OK) << c.format;
                char what[64];
                std::snprintf(what, sizeof what, "format %d code %08x width %d mask %x", c.format, c.code, w, mask);
                expectEqualPlanes(got, want, w & ~1, 10, what);
            }
        }
    }
}

TEST(JpegConvert, ScalarAndVectorGiveTheSameBytes)
{
    if (!(plexaCpuDetectedWord() & PLEXA_CPU_SSE41))
        GTEST_SKIP() << "no SSE4.1";
    const struct {
        int format;
        uint32_t code;
    } cases[] = {{105, 0x11111100u}, {103, 0x21111100u}, {180, 0x12111100u}, {0, 0x41111100u},
                 {1, 0x11000000u},   {200, 0x11111100u}, {200, 0x21111100u}, {500, 0x11111111u},
                 {400, 0x22111122u}, {181, 0x22122100u}, {182, 0x22211200u}};
    for (const auto& c : cases) {
        // Going through each width from 2 to 67 produces every remainder for blocks of 16 or 32
        // pixels, so row tails are compared as well as full blocks.
        for (int w = 2; w <= 67; ++w) {
            Picture p(c.format, c.code, w, 6, uint32_t(w + c.format));
            const Yuv s = convert(0, p);
            const Yuv v = convert(0xFFFFFFFFu, p);
            // Whole vectors are compared, so a write into the spare bytes by just one of the two
            // converters also fails here.
            ASSERT_EQ(s.y, v.y) << c.format << " " << w;
            ASSERT_EQ(s.u, v.u) << c.format << " " << w;
            ASSERT_EQ(s.v, v.v) << c.format << " " << w;
        }
    }
}

TEST(JpegConvert, Refusals)
{
    Picture two(0, 0x11110000u, 16, 8, 3);
    int32_t st = 0;
    convert(0xFFFFFFFFu, two, &st);
    EXPECT_EQ(st, PLEXA_JPGD_ERR_UNSUPPORTED) << "two components";
    Picture chromaAbove(0, 0x11221100u, 16, 8, 3);
    convert(0, chromaAbove, &st);
    EXPECT_EQ(st, PLEXA_JPGD_ERR_UNSUPPORTED) << "component 0 without the largest factors";
    // The code has no fourth component, so Picture leaves plane 3 without data although format 500
    // needs it.
    Picture noK(500, 0x11111100u, 16, 8, 3);
    convert(0, noK, &st);
    EXPECT_EQ(st, PLEXA_JPGD_ERR_UNSUPPORTED) << "CMYK without a fourth plane";
    Instance d(anyParams());
    Picture p(105, 0x11111100u, 16, 8, 3);
    Yuv out(16, 8);
    EXPECT_EQ(PlexaJPGD_ConvertOutput(nullptr, &p.out, out.ptrs()), PLEXA_JPGD_ERR_NULL);
    EXPECT_EQ(PlexaJPGD_ConvertOutput(d.handle, nullptr, out.ptrs()), PLEXA_JPGD_ERR_NULL);
    EXPECT_EQ(PlexaJPGD_ConvertOutput(d.handle, &p.out, nullptr), PLEXA_JPGD_ERR_NULL);
}

} // namespace
