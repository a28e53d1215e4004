// Processor feature word, path selection and the vector inverse transform.
#include "engine/jpeg/jpeg_layout.h"
#include "platform/cpu/plexa_cpu.h"
#include "engine/jpeg/plexa_jpgd_internal.h"
#include "tests/engine/jpeg/jpeg_test_support.h"

#include <jpeglib.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>

using namespace jpegfix;
using jpegtest::Instance;
using jpegtest::infoOf;

namespace {

using jpegtest::FeatureMask;

PlexaJpgdPathInfo pathsOf(const Instance& d)
{
    // Starts zeroed, so a failed query reads as no vector path. EXPECT is used because ASSERT
    // cannot leave a function that returns a value.
    PlexaJpgdPathInfo p{};
    EXPECT_EQ(plexaJpgdPaths(d.handle, &p), PLEXA_JPGD_OK);
    return p;
}

TEST(JpegSimd, FeatureWordMatchesTheCompiler)
{
    const uint32_t w = plexaCpuDetectedWord();
#if defined(__x86_64__) || defined(__i386__)
    // Prepares the compiler's own feature data, which serves as the independent second opinion.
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
        // The mask offers AVX2 but withholds AVX, and the feature word must then drop AVX2 too.
        // The inner scope ends the mask before the unmasked word is compared below.
        FeatureMask m(PLEXA_CPU_AVX2 | PLEXA_CPU_SSE2);
        EXPECT_EQ(plexaCpuFeatureWord() & PLEXA_CPU_AVX2, 0u) << "AVX2 never without AVX";
    }
    // Cleared directly before the call, so the count of 1 belongs to that single request for the
    // word.
    plexa_cpu_control::resetQueryCount();
    EXPECT_EQ(plexaCpuFeatureWord(), w);
    EXPECT_EQ(plexa_cpu_control::queryCount(), 1);
}

TEST(JpegSimd, CreationChoosesThePaths)
{
    const Bytes jpeg = encode(EncodeOptions{});
    const uint32_t w = plexaCpuDetectedWord();
    {
        // The mask has to be in place before the Instance is made, because the paths are chosen
        // when the handle is created.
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
        // The transform needs SSE2 and the converters SSE4.1, so this mask enables the first and
        // not the second. The conditional covers machines that lack SSE2 altogether.
        EXPECT_EQ(pathsOf(d).vectorTransform, (w & PLEXA_CPU_SSE2) ? 1u : 0u);
        EXPECT_EQ(pathsOf(d).vectorConverters, 0u);
    }
    // Both masks are gone by now, so this handle sees the full detected word.
    Instance full(infoOf(jpeg));
    const PlexaJpgdPathInfo p = pathsOf(full);
    EXPECT_EQ(p.features, w);
    EXPECT_EQ(p.vectorTransform, (w & PLEXA_CPU_SSE2) ? 1u : 0u);
    EXPECT_EQ(p.vectorConverters, (w & PLEXA_CPU_SSE41) ? 1u : 0u);
}

void runIdct(bool vector, const int16_t in[64], uint8_t out[64])
{
    // The copy gives both transforms an aligned block and leaves the caller's data unchanged, so
    // the second run starts from the same input as the first.
    alignas(128) int16_t b[64];
    std::memcpy(b, in, sizeof b);
    if (vector)
        plexa_jpgd::idctSse2(b, 8, nullptr, nullptr, nullptr, out);
    else
        plexa_jpgd::idctScalar(b, 8, nullptr, nullptr, nullptr, out);
}

// Collects, over all blocks passed to add, how many samples differ between the two transforms and
// by how much at most.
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
    // Orthonormal 8-point DCT factors: sqrt(1/8) for frequency 0 and 1/2 for the others. Applied
    // in both directions, a flat block of value s gets the DC coefficient 8 s, so 100 becomes 800.
    for (int x = 0; x < 8; ++x)
        for (int u = 0; u < 8; ++u)
            cosTable[x][u] = std::cos((2 * x + 1) * u * M_PI / 16.0) * (u == 0 ? std::sqrt(0.125) : 0.5);
    // The fixed seed repeats the same blocks on each run with the same standard library.
    std::mt19937 rng(1180);
    const int ranges[3][2] = {{-256, 255}, {-5, 5}, {-300, 300}};
    Agreement total;
    for (const auto& range : ranges) {
        std::uniform_int_distribution<int> dist(range[0], range[1]);
        // Three ranges of 33334 blocks make 100002 blocks, or 6400128 samples.
        for (int n = 0; n < 33334; ++n) {
            double f[64];
            for (double& v : f)
                v = dist(rng);
            // The transform is separable: along the rows first, then down the columns.
            double rows[8][8];
            // rows[y][v] holds horizontal frequency v of sample row y. The second pass sums over
            // y, so u is the vertical frequency and block[u * 8 + v] is in natural row order, not
            // zigzag.
            for (int y = 0; y < 8; ++y) {
                for (int v = 0; v < 8; ++v) {
                    double s = 0;
                    for (int x = 0; x < 8; ++x)
                        s += f[y * 8 + x] * cosTable[x][v];
                    rows[y][v] = s;
                }
            }
            int16_t block[64];
            for (int u = 0; u < 8; ++u) {
                for (int v = 0; v < 8; ++v) {
                    double s = 0;
                    for (int y = 0; y < 8; ++y)
                        s += rows[y][v] * cosTable[y][u];
                    long c = std::lround(s);
                    // Random samples can exceed the 12-bit coefficient range: a flat block of -300
                    // would give -2400 and is held at -2048.
                    c = c < -2048 ? -2048 : (c > 2047 ? 2047 : c);
                    block[u * 8 + v] = int16_t(c);
                }
            }
            // 1024 is 8 x 128, so adding it to DC raises each output sample by 128. The transforms
            // expect this level shift to be part of the block already.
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
                // Coefficient and quantiser step share the index k, so both are in the same order
                // and the product is the dequantised value.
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
    // A flat block renders as about DC / 8. The range runs from about -137 to 387 and so crosses
    // both clamping limits, 0 and 255, as well as all values between them.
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
    // Indices 1 and 9 are column 1 of rows 0 and 1, so rows 2 to 7 are entirely zero.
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
    // Mask 0 forces the scalar code, and all bits allow whatever the processor offers.
    for (uint32_t mask : {0u, 0xFFFFFFFFu}) {
        FeatureMask m(mask);
        for (int i = 0; i < 3; ++i) {
            EncodeOptions o;
            o.width = 131;
            o.height = 77;
            // The index drives everything: 0 is baseline without restarts, 1 progressive with
            // interval 1, and 2 arithmetic with interval 2.
            o.progressive = i == 1;
            o.arithmetic = i == 2;
            o.restartInterval = i;
            jpegtest::expectMatchesReference(encode(o));
        }
    }
}

// A baseline stream of flat blocks written straight from coefficients: three components
// at 1x1 sampling, component i quantised with a DC step of dcStep[i] (AC steps 1). Each
// component's blocks carry the quantised DC values of its list in order (the last one
// repeated to fill the grid); AC coefficients are all 0.
Bytes flatBlockStream(int blocksWide, int blocksHigh, const int dcStep[3], const std::vector<int> dc[3])
{
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    // libjpeg requires that error_exit does not return, and its default ends the process. Throwing
    // turns the failure into a failed test.
    err.error_exit = [](j_common_ptr) { throw std::runtime_error("libjpeg refused the coefficients"); };
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = JDIMENSION(8 * blocksWide);
    c.image_height = JDIMENSION(8 * blocksHigh);
    c.input_components = 3;
    c.in_color_space = JCS_YCbCr;
    // Uses in_color_space, so that is set first. The defaults subsample chroma, which is why the
    // loop below resets each factor to 1.
    jpeg_set_defaults(&c);
    jvirt_barray_ptr arrays[3];
    for (int i = 0; i < 3; ++i) {
        unsigned int table[64];
        for (unsigned int& q : table)
            q = 1;
        table[0] = unsigned(dcStep[i]);
        // A scale of 100 keeps the table values as they are. Each component gets a table slot of
        // its own, since by default both chroma components share one and could not have different
        // DC steps.
        jpeg_add_quant_table(&c, i, table, 100, TRUE);
        c.comp_info[i].h_samp_factor = 1;
        c.comp_info[i].v_samp_factor = 1;
        c.comp_info[i].quant_tbl_no = i;
        // The arrays are requested before jpeg_write_coefficients because that call allocates the
        // storage behind them.
        arrays[i] = c.mem->request_virt_barray(reinterpret_cast<j_common_ptr>(&c), JPOOL_IMAGE, TRUE,
                                               JDIMENSION(blocksWide), JDIMENSION(blocksHigh), 1);
    }
    // Only prepares the output. The coefficients are read in jpeg_finish_compress, so the blocks
    // can still be filled in between.
    jpeg_write_coefficients(&c, arrays);
    for (int i = 0; i < 3; ++i) {
        for (int r = 0; r < blocksHigh; ++r) {
            JBLOCKARRAY row = c.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&c), arrays[i],
                                                        JDIMENSION(r), 1, TRUE);
            for (int b = 0; b < blocksWide; ++b) {
                std::memset(row[0][b], 0, sizeof(JBLOCK));
                const size_t n = size_t(r * blocksWide + b);
                // A block past the end of the list takes the last value, so each list needs at
                // least one entry.
                row[0][b][0] = JCOEF(dc[i][n < dc[i].size() ? n : dc[i].size() - 1]);
            }
        }
    }
    jpeg_finish_compress(&c);
    // buffer and size are final only after jpeg_finish_compress. The memory is libjpeg's malloc
    // block, which jpeg_destroy_compress does not release, so it is copied and then freed by hand.
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&c);
    std::free(buffer);
    return out;
}

// Corrupt streams may carry DC values far beyond what an 8-bit picture needs. Flat blocks
// whose DC (level shift included) lies in +-4096..+-8191 must render 255 or 0 on the scalar
// and the vector transform alike: every such value in reach of three DC steps, each
// component its own step.
TEST(JpegSimd, LargeDcValuesRenderAlikeOnBothTransforms)
{
    // Different steps reach different stored values. Step 8 runs from 8184 down to 4096, with 512
    // positive and 512 negative values.
    const int steps[3] = {8, 7, 5};
    std::vector<int> dc[3];
    std::vector<int> stored[3];
    size_t blocks = 0;
    for (int i = 0; i < 3; ++i) {
        const int q = steps[i];
        // Quantised values whose stored DC 1024 + q v is in range, from the highest down, so
        // neighbours differ by less than 2048 (the largest difference a baseline code holds).
        for (int v = (8191 - 1024) / q; 1024 + q * v >= 4096; --v)
            dc[i].push_back(v);
        // Continues on the negative side. The largest jump in a list is from its last positive to
        // its first negative entry: with step 5 from 615 to -1024, a difference of 1639 and still
        // below 2048.
        for (int v = -1; 1024 + q * v >= -8191; --v)
            if (1024 + q * v <= -4096)
                dc[i].push_back(v);
        for (int v : dc[i])
            stored[i].push_back(1024 + q * v);
        // The longest list decides the grid: step 5 gives 1639 values, which at 64 blocks per row
        // need 26 rows, a picture of 512 x 208.
        blocks = std::max(blocks, dc[i].size());
    }
    const int wide = 64, high = int((blocks + wide - 1) / wide);
    const Bytes jpeg = flatBlockStream(wide, high, steps, dc);
    const PlexaJpegImageInfo info = infoOf(jpeg);

    std::vector<uint8_t> planes[2][3];
    const uint32_t masks[2] = {0u, PLEXA_CPU_SSE2};
    for (int m = 0; m < 2; ++m) {
        // Lives for the whole loop body, so it already applies when the handle below is created.
        FeatureMask mask(masks[m]);
        Instance d(info);
        ASSERT_EQ(d.createStatus, PLEXA_JPGD_OK);
        ASSERT_EQ(pathsOf(d).vectorTransform, m == 1 && (plexaCpuDetectedWord() & PLEXA_CPU_SSE2) ? 1u : 0u);
        ASSERT_EQ(d.decode(jpeg), PLEXA_JPGD_OK);
        for (int c = 0; c < 3; ++c) {
            // Stores visible samples only, row by row without pitch, which is what the index 8 *
            // wide per row further down relies on.
            for (int y = 0; y < 8 * high; ++y)
                for (int x = 0; x < 8 * wide; ++x)
                    planes[m][c].push_back(d.at(c, x, y));
        }
    }
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(testing::Message() << "component " << c << ", DC step " << steps[c]);
        EXPECT_EQ(planes[0][c], planes[1][c]);
        // Proves that the list comes within one step of the limit: for step 8, 8184 is above 8183.
        // The next check does the same at the negative end.
        EXPECT_GT(stored[c].front(), 8191 - steps[c]);
        EXPECT_LT(stored[c].back(), -8191 + steps[c]);
        for (size_t n = 0; n < stored[c].size(); ++n) {
            // Blocks lie in reading order, so n = 100 is at column 36 of block row 1, sample x =
            // 288, y = 8.
            const int x = 8 * int(n % wide), y = 8 * int(n / wide);
            const uint8_t want = stored[c][n] > 0 ? 255 : 0;
            // Checks the scalar planes only; the equality test above ties the vector planes to
            // them.
            for (int k = 0; k < 64; ++k)
                ASSERT_EQ(planes[0][c][size_t((y + k / 8) * 8 * wide + x + k % 8)], want)
                    << "stored DC " << stored[c][n];
        }
    }
}

} // namespace
