// Processor feature word, path selection and the vector inverse transform.
#include "engine/jpeg/jpeg_layout.h"
#include "platform/cpu/plexa_cpu.h"
#include "engine/jpeg/plexa_jpgd_internal.h"
#include "tests/engine/jpeg/jpeg_test_support.h"

#include <cmath>
#include <cstdio>
#include <random>

using namespace jpegfix;
using jpegtest::Instance;
using jpegtest::infoOf;

namespace {

using jpegtest::FeatureMask;

PlexaJpgdPathInfo pathsOf(const Instance& d)
{
    PlexaJpgdPathInfo p{};
    EXPECT_EQ(plexaJpgdPaths(d.handle, &p), PLEXA_JPGD_OK);
    return p;
}

TEST(JpegSimd, FeatureWordMatchesTheCompiler)
{
    const uint32_t w = plexaCpuDetectedWord();
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    EXPECT_EQ((w & PLEXA_CPU_SSE2) != 0, __builtin_cpu_supports("sse2") != 0);
    EXPECT_EQ((w & PLEXA_CPU_SSE41) != 0, __builtin_cpu_supports("sse4.1") != 0);
    EXPECT_EQ((w & PLEXA_CPU_AVX) != 0, __builtin_cpu_supports("avx") != 0);
    EXPECT_EQ((w & PLEXA_CPU_AVX2) != 0, __builtin_cpu_supports("avx2") != 0);
#endif
    if (w & PLEXA_CPU_AVX2) {
        EXPECT_TRUE(w & PLEXA_CPU_AVX);
    }
    {
        FeatureMask m(PLEXA_CPU_AVX2 | PLEXA_CPU_SSE2);
        EXPECT_EQ(plexaCpuFeatureWord() & PLEXA_CPU_AVX2, 0u) << "AVX2 never without AVX";
    }
    plexa_cpu_control::resetQueryCount();
    EXPECT_EQ(plexaCpuFeatureWord(), w);
    EXPECT_EQ(plexa_cpu_control::queryCount(), 1);
}

TEST(JpegSimd, CreationChoosesThePaths)
{
    const Bytes jpeg = encode(EncodeOptions{});
    const uint32_t w = plexaCpuDetectedWord();
    {
        FeatureMask m(0);
        Instance d(infoOf(jpeg));
        const PlexaJpgdPathInfo p = pathsOf(d);
        EXPECT_EQ(p.features, 0u);
        EXPECT_EQ(p.vectorTransform, 0u);
        EXPECT_EQ(p.vectorConverters, 0u);
    }
    {
        FeatureMask m(PLEXA_CPU_SSE2);
        Instance d(infoOf(jpeg));
        EXPECT_EQ(pathsOf(d).vectorTransform, (w & PLEXA_CPU_SSE2) ? 1u : 0u);
        EXPECT_EQ(pathsOf(d).vectorConverters, 0u);
    }
    Instance full(infoOf(jpeg));
    const PlexaJpgdPathInfo p = pathsOf(full);
    EXPECT_EQ(p.features, w);
    EXPECT_EQ(p.vectorTransform, (w & PLEXA_CPU_SSE2) ? 1u : 0u);
    EXPECT_EQ(p.vectorConverters, (w & PLEXA_CPU_SSE41) ? 1u : 0u);
}

void runIdct(bool vector, const int16_t in[64], uint8_t out[64])
{
    alignas(128) int16_t b[64];
    std::memcpy(b, in, sizeof b);
    if (vector)
        plexa_jpgd::idctSse2(b, 8, nullptr, nullptr, nullptr, out);
    else
        plexa_jpgd::idctScalar(b, 8, nullptr, nullptr, nullptr, out);
}

struct Agreement {
    long samples = 0;
    long differing = 0;
    int maxDiff = 0;
    void add(const int16_t block[64])
    {
        uint8_t s[64], v[64];
        runIdct(false, block, s);
        runIdct(true, block, v);
        for (int i = 0; i < 64; ++i) {
            const int d = std::abs(int(s[i]) - int(v[i]));
            maxDiff = d > maxDiff ? d : maxDiff;
            differing += d != 0;
        }
        samples += 64;
    }
};

TEST(JpegSimd, VectorTransformAgreesWithTheScalarOne)
{
    if (!(plexaCpuDetectedWord() & PLEXA_CPU_SSE2))
        GTEST_SKIP() << "no SSE2";
    // IEEE 1180-style blocks: random samples, forward DCT in double precision, rounded.
    double cosTable[8][8];
    for (int x = 0; x < 8; ++x)
        for (int u = 0; u < 8; ++u)
            cosTable[x][u] = std::cos((2 * x + 1) * u * M_PI / 16.0) * (u == 0 ? std::sqrt(0.125) : 0.5);
    std::mt19937 rng(1180);
    const int ranges[3][2] = {{-256, 255}, {-5, 5}, {-300, 300}};
    Agreement total;
    for (const auto& range : ranges) {
        std::uniform_int_distribution<int> dist(range[0], range[1]);
        for (int n = 0; n < 33334; ++n) {
            double f[64];
            for (double& v : f)
                v = dist(rng);
            int16_t block[64];
            for (int u = 0; u < 8; ++u) {
                for (int v = 0; v < 8; ++v) {
                    double s = 0;
                    for (int y = 0; y < 8; ++y)
                        for (int x = 0; x < 8; ++x)
                            s += f[y * 8 + x] * cosTable[y][u] * cosTable[x][v];
                    long c = std::lround(s);
                    c = c < -2048 ? -2048 : (c > 2047 ? 2047 : c);
                    block[u * 8 + v] = int16_t(c);
                }
            }
            block[0] = int16_t(block[0] + 1024);
            total.add(block);
        }
    }
    // Every block of two fixture pictures, dequantised as the decoder stores them.
    for (int q : {50, 95}) {
        EncodeOptions o;
        o.width = 256;
        o.height = 160;
        o.quality = q;
        const Coefficients coef = readCoefficients(encode(o));
        ASSERT_TRUE(coef.ok);
        for (size_t c = 0; c < coef.blocks.size(); ++c) {
            for (size_t b = 0; b < coef.blocks[c].size() / 64; ++b) {
                int16_t block[64];
                for (int k = 0; k < 64; ++k)
                    block[k] = int16_t(coef.blocks[c][b * 64 + size_t(k)] * coef.quant[c][size_t(k)]);
                block[0] = int16_t(block[0] + 1024);
                total.add(block);
            }
        }
    }
    EXPECT_LE(total.maxDiff, 2);
    std::printf("vector vs scalar transform: %ld of %ld samples differ (%.3f%%), max %d\n", total.differing,
                total.samples, 100.0 * double(total.differing) / double(total.samples), total.maxDiff);
}

TEST(JpegSimd, DcOnlyBlocksTakeTheShortPath)
{
    if (!(plexaCpuDetectedWord() & PLEXA_CPU_SSE2))
        GTEST_SKIP() << "no SSE2";
    for (int dc = -1100; dc <= 3100; dc += 3) {
        int16_t block[64] = {};
        block[0] = int16_t(dc);
        uint8_t s[64], v[64];
        runIdct(false, block, s);
        runIdct(true, block, v);
        for (int i = 0; i < 64; ++i)
            ASSERT_LE(std::abs(int(v[i]) - int(s[i])), 1) << "DC " << dc;
    }
    // Lower rows zero with AC above: the same as the full path computes (zero lower rows).
    int16_t block[64] = {};
    block[0] = 1024;
    block[1] = 40;
    block[9] = -25;
    uint8_t s[64], v[64];
    runIdct(false, block, s);
    runIdct(true, block, v);
    for (int i = 0; i < 64; ++i)
        ASSERT_LE(std::abs(int(v[i]) - int(s[i])), 1);
}

TEST(JpegSimd, FullDecodesOnBothPathsMeetTheTolerance)
{
    for (uint32_t mask : {0u, 0xFFFFFFFFu}) {
        FeatureMask m(mask);
        for (int i = 0; i < 3; ++i) {
            EncodeOptions o;
            o.width = 131;
            o.height = 77;
            o.progressive = i == 1;
            o.arithmetic = i == 2;
            o.restartInterval = i;
            jpegtest::expectMatchesReference(encode(o));
        }
    }
}

} // namespace
