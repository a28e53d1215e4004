// Scalar integer inverse transform against a plain 64-bit reference of its formulas.
#include "engine/jpeg/jpeg_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

constexpr int64_t C[8] = {0, 22725, 21407, 19266, 16383, 12873, 8867, 4520};

// Even and odd sums of one row or column, as the transform defines them.
void sums(const int64_t x[8], int64_t round, int64_t e[4], int64_t o[4])
{
    e[0] = C[4] * x[0] + C[2] * x[2] + C[4] * x[4] + C[6] * x[6] + round;
    e[1] = C[4] * x[0] + C[6] * x[2] - C[4] * x[4] - C[2] * x[6] + round;
    e[2] = C[4] * x[0] - C[6] * x[2] - C[4] * x[4] + C[2] * x[6] + round;
    e[3] = C[4] * x[0] - C[2] * x[2] + C[4] * x[4] - C[6] * x[6] + round;
    o[0] = C[1] * x[1] + C[3] * x[3] + C[5] * x[5] + C[7] * x[7];
    o[1] = C[3] * x[1] - C[7] * x[3] - C[1] * x[5] - C[5] * x[7];
    o[2] = C[5] * x[1] - C[1] * x[3] + C[7] * x[5] + C[3] * x[7];
    o[3] = C[7] * x[1] - C[5] * x[3] + C[3] * x[5] - C[1] * x[7];
}

int16_t sat16(int64_t v)
{
    return int16_t(v < -32768 ? -32768 : (v > 32767 ? 32767 : v));
}

void reference(const int16_t in[64], uint8_t out[64])
{
    int16_t rows[64];
    for (int r = 0; r < 8; ++r) {
        int64_t x[8];
        bool acZero = true;
        for (int i = 0; i < 8; ++i) {
            x[i] = in[8 * r + i];
            acZero = acZero && (i == 0 || x[i] == 0);
        }
        if (acZero) { // a row without AC gives eight times its DC, saturated to 16 bits
            for (int i = 0; i < 8; ++i)
                rows[8 * r + i] = sat16(x[0] * 8);
            continue;
        }
        int64_t e[4], o[4];
        sums(x, 1024, e, o);
        for (int i = 0; i < 4; ++i) {
            rows[8 * r + i] = sat16((e[i] + o[i]) >> 11);
            rows[8 * r + 7 - i] = sat16((e[i] - o[i]) >> 11);
        }
    }
    for (int c = 0; c < 8; ++c) {
        int64_t x[8];
        for (int i = 0; i < 8; ++i)
            x[i] = rows[8 * i + c];
        int64_t e[4], o[4];
        sums(x, 524256, e, o);
        auto px = [](int64_t v) { return uint8_t(v < 0 ? 0 : (v >= (int64_t(1) << 28) ? 255 : v >> 20)); };
        for (int i = 0; i < 4; ++i) {
            out[8 * i + c] = px(e[i] + o[i]);
            out[8 * (7 - i) + c] = px(e[i] - o[i]);
        }
    }
}

void run(int16_t block[64], uint8_t out[64], int pitch = 8)
{
    alignas(128) int16_t b[64];
    std::memcpy(b, block, sizeof b);
    std::vector<uint8_t> dest(size_t(pitch) * 8, 0xEE);
    plexa_jpgd::idctScalar(b, pitch, nullptr, nullptr, nullptr, dest.data());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            out[8 * y + x] = dest[size_t(y) * pitch + x];
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < pitch; ++x)
            ASSERT_EQ(dest[size_t(y) * pitch + x], 0xEE) << "wrote beyond the block row";
}

TEST(JpegIdct, FlatBlocks)
{
    const struct {
        int16_t dc;
        uint8_t sample;
    } cases[] = {{1024, 128}, {-1024, 0}, {3000, 255}, {0, 0}, {2047, 255}, {1032, 129},
                 {4095, 255}, {4096, 255}, {5119, 255}, {8191, 255}, {32767, 255},
                 {-4096, 0}, {-5119, 0}, {-8191, 0}, {-32768, 0}};
    for (const auto& c : cases) {
        int16_t block[64] = {};
        block[0] = c.dc;
        uint8_t out[64];
        run(block, out, 24);
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(out[i], c.sample) << "DC " << c.dc;
    }
}

TEST(JpegIdct, EqualsThe64BitReferenceOnRandomBlocks)
{
    std::mt19937 rng(20261214);
    std::uniform_int_distribution<int> dc(0, 2047);
    std::uniform_int_distribution<int> ac(-64, 63);
    std::uniform_int_distribution<int> big(-600, 600);
    std::uniform_int_distribution<int> pct(0, 99);
    int zeroRows = 0;
    for (int n = 0; n < 10000; ++n) {
        int16_t block[64] = {};
        const int density = pct(rng);
        for (int r = 0; r < 8; ++r) {
            const bool rowZero = pct(rng) < 35;
            zeroRows += rowZero;
            for (int i = 0; i < 8; ++i) {
                if (i == 0)
                    block[8 * r] = int16_t(r == 0 ? dc(rng) : (pct(rng) < 50 ? ac(rng) : 0));
                else if (!rowZero && pct(rng) < density)
                    block[8 * r + i] = int16_t(r + i < 3 && pct(rng) < 20 ? big(rng) : ac(rng));
            }
        }
        uint8_t got[64], want[64];
        run(block, got);
        reference(block, want);
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(got[i], want[i]) << "block " << n << " sample " << i;
    }
    EXPECT_GT(zeroRows, 20000);
}

// Blocks whose coefficients all lie in the first row (each column then holds its first entry
// alone), and blocks with AC only in the first column, against the reference.
TEST(JpegIdct, FirstRowAndFirstColumnBlocks)
{
    std::mt19937 rng(20261228);
    std::uniform_int_distribution<int> dc(-2048, 2047);
    std::uniform_int_distribution<int> ac(-700, 700);
    std::uniform_int_distribution<int> pct(0, 99);
    for (int n = 0; n < 4000; ++n) {
        int16_t block[64] = {};
        block[0] = int16_t(n % 50 == 0 ? (n % 100 == 0 ? 32767 : -32768) : dc(rng));
        const bool column = n % 2 == 1;
        for (int i = 1; i < 8; ++i)
            if (pct(rng) < 60)
                block[column ? 8 * i : i] = int16_t(ac(rng));
        uint8_t got[64], want[64];
        run(block, got, 16);
        reference(block, want);
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(got[i], want[i]) << "block " << n << " sample " << i;
    }
}

} // namespace
