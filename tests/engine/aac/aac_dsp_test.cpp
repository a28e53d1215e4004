// Fixed-point building blocks of the signal-processing stages against their formulas.
#include "engine/aac/aac_dsp.h"
#include "engine/aac/aac_dsp_tables.h"
#include "engine/aac/aac_fixed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

const long double kPi = 3.141592653589793238462643383279502884L;

// Fixed-point form of v with the given number of fraction bits: 1.0 at 30 bits is 1 << 30. The
// result is 64 bits wide because 1.0 at 31 bits is 2^31, one more than int32_t can hold.
int64_t roundQ(long double v, int bits) { return std::llround(v * std::ldexp(1.0L, bits)); }

// Power series of the modified Bessel function. Each term is the one before it times (x / 2k)^2,
// so no factorial is formed, and the loop stops once a term is too small to change the sum.
long double besselI0(long double x)
{
    long double sum = 1, term = 1;
    for (int k = 1; k < 200; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
        if (term < sum * 1e-21L)
            break;
    }
    return sum;
}

// Rising half of a Kaiser-Bessel window: the square root of the running sum of the weights over
// their total. There are half + 1 weights and they are symmetric, so the sums up to n and up to
// half - 1 - n add up to the total. That makes the squares of mirrored window values add up to 1.
std::vector<long double> kbdReference(int half, long double alpha)
{
    std::vector<long double> w(static_cast<size_t>(half) + 1), out(static_cast<size_t>(half));
    long double total = 0;
    for (int n = 0; n <= half; ++n) {
        // r runs from -1 to 1, so the root below is 0 at both ends and 1 in the middle.
        const long double r = (n - half / 2.0L) / (half / 2.0L);
        w[size_t(n)] = besselI0(kPi * alpha * std::sqrt(1 - r * r));
        total += w[size_t(n)];
    }
    long double acc = 0;
    for (int n = 0; n < half; ++n) {
        acc += w[size_t(n)];
        out[size_t(n)] = std::sqrt(acc / total);
    }
    return out;
}

// Plain DCT-IV: X[k] = sum x[n] cos(pi / N (n + 1/2)(k + 1/2)).
std::vector<double> dct4Reference(const std::vector<int32_t>& x)
{
    const size_t n = x.size();
    std::vector<double> out(n);
    for (size_t k = 0; k < n; ++k) {
        long double s = 0;
        for (size_t i = 0; i < n; ++i)
            s += x[i] * std::cos(kPi / n * (i + 0.5L) * (k + 0.5L));
        out[k] = double(s);
    }
    return out;
}

} // namespace

TEST(AacDsp, QuarterPowersAndSmallAndMiddleTablesAreExact)
{
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(kAacPow2Frac[i], roundQ(std::pow(2.0L, i / 4.0L), 30));
        // The fraction bits follow from the largest entry. 3^(4/3) * 2^(3/4) is about 7.3 and fits
        // 3 integer bits, hence 28. 15^(4/3) * 2^(3/4) is about 62 and needs 6, hence 25.
        for (int j = 0; j < 16; ++j)
            EXPECT_EQ(kAacPow43Small[i][j],
                      roundQ(std::pow((long double)j, 4.0L / 3) * std::pow(2.0L, i / 4.0L), j < 4 ? 28 : 25))
                << i << " " << j;
    }
    // The table starts at 16, and 63^(4/3) is about 251, which leaves 23 fraction bits beside 8
    // integer bits.
    for (int j = 16; j < 64; ++j)
        EXPECT_EQ(kAacPow43Mid[j - 16], roundQ(std::pow((long double)j, 4.0L / 3), 23)) << j;
}

TEST(AacDsp, WindowsAreWithinOneUnit)
{
    const auto kbdLong = kbdReference(1024, 4), kbdShort = kbdReference(128, 6);
    for (int n = 0; n < 1024; ++n) {
        EXPECT_NEAR(kAacSineLong[n], roundQ(std::sin(kPi / 2048 * (n + 0.5L)), 31), 1) << n;
        // The last reference values come so close to 1 that they can round to 2^31, so the
        // reference is capped at the largest int32_t before comparing.
        EXPECT_NEAR(kAacKbdLong[n], std::min<int64_t>(roundQ(kbdLong[size_t(n)], 31), 0x7FFFFFFF), 1) << n;
    }
    for (int n = 0; n < 128; ++n) {
        EXPECT_NEAR(kAacSineShort[n], roundQ(std::sin(kPi / 256 * (n + 0.5L)), 31), 1) << n;
        EXPECT_NEAR(kAacKbdShort[n], std::min<int64_t>(roundQ(kbdShort[size_t(n)], 31), 0x7FFFFFFF), 1) << n;
    }
    // Power complementarity of the rising and falling halves.
    for (int n = 0; n < 1024; ++n) {
        const double a = kAacKbdLong[n] / 2147483648.0, b = kAacKbdLong[1023 - n] / 2147483648.0;
        EXPECT_NEAR(a * a + b * b, 1.0, 1e-8);
    }
}

// The expected magnitude is q^(4/3) * 2^((sf - 100) / 4) with 5 fraction bits. For q = 8 and sf =
// 100 that is 16 * 32 = 512, and sf = 104 doubles it to 1024. Odd inputs are negative, so both
// signs are covered.
TEST(AacDsp, RescalingFollowsTheFourThirdsPowerLaw)
{
    for (int sf : {40, 60, 80, 97, 98, 99, 100, 101, 102, 103, 120, 140, 160}) {
        std::vector<int32_t> q(8192);
        for (int i = 0; i < 8192; ++i)
            q[size_t(i)] = (i % 2) ? -i : i;
        std::vector<int32_t> c = q;
        aacRescaleBand(c.data(), 8192, sf);
        for (int i = 0; i < 8192; ++i) {
            const long double want = std::pow((long double)i, 4.0L / 3) * std::pow(2.0L, (sf - 100) / 4.0L) * 32;
            const int32_t got = c[size_t(i)];
            // Relative 1e-5, plus the one unit that the final right shift truncates; values
            // beyond the 31-bit range saturate.
            const long double tol = 1e-5L * want + 1.0L;
            ASSERT_NEAR(std::fabs((long double)got), std::min(want, 2147483647.0L), tol)
                << "sf " << sf << " q " << i;
            // Saturation is required to be exact only where the true value lies clearly beyond
            // 2^31. Closer to the limit the tolerance above decides.
            if (want >= 2147483648.0L * (1 + 1e-5L)) {
                ASSERT_EQ(std::abs(got), 0x7FFFFFFF) << "sf " << sf << " q " << i;
            }
            // A negative input may shrink to 0, which has no sign. With sf = 40, an input of -1
            // has a magnitude of about 0.001 before truncation.
            ASSERT_EQ(got < 0, q[size_t(i)] < 0 && got != 0);
        }
    }
}

// The limits are symmetric: the negative one is -0x7FFFFFFF and not the int32_t minimum, so its
// magnitude still fits in 31 bits.
TEST(AacDsp, EscapeValueSaturatesWithItsSign)
{
    int32_t c[2] = {8191, -8191};
    aacRescaleBand(c, 2, 200);
    EXPECT_EQ(c[0], 0x7FFFFFFF);
    EXPECT_EQ(c[1], -0x7FFFFFFF);
}

// Input has 30 fraction bits and output 29, so 0x40000000 is 1.0 and maps to 0x20000000, also 1.0.
TEST(AacDsp, InverseRoot)
{
    EXPECT_NEAR(aacInverseRoot(0x40000000), 0x20000000, 4);
    // 1/sqrt(1/4) = 2.0 is just out of the Q29 range: four Newton steps from 3 - 2x end
    // within 2e-7 of it, and nothing above 0x3FFFFFFF is ever returned.
    EXPECT_NEAR(aacInverseRoot(0x10000000), 0x3FFFFFFF, 0x3FFFFFFF * 2e-7);
    // Four Newton steps from 3 - 2x: within 6e-4 of the true value (worst near x = 1/2),
    // and within rounding of the same steps in double precision.
    for (int32_t x = 0x10000000; x <= 0x40000000 && x > 0; x += 0x0001234F) {
        const double xr = x / 1073741824.0;
        // The same iteration in double precision separates rounding error from the error of the
        // method. For x = 1/4 it starts at 2.5, and the first step gives 2.5 * (3 - 1.5625) / 2 =
        // 1.797 on the way to 2.
        double y = 3 - 2 * xr;
        for (int i = 0; i < 4; ++i)
            y = y * (3 - xr * y * y) / 2;
        const double steps = std::min(y * 536870912.0, double(0x3FFFFFFF));
        const double exact = 1.0 / std::sqrt(xr) * 536870912.0;
        const int32_t got = aacInverseRoot(x);
        ASSERT_LE(got, 0x3FFFFFFF);
        ASSERT_NEAR(got, steps, 64) << x;
        ASSERT_NEAR(got, std::min(exact, double(0x3FFFFFFF)), exact * 6e-4) << x;
    }
}

TEST(AacDsp, Dct4MatchesTheReferenceWithAConstantGain)
{
    std::mt19937 rng(99);
    for (int n : {128, 1024}) {
        // Both cases are -1 / (2n), raised by the extra fraction bits of the synthesis.
        const double gain = (n == 1024 ? -1.0 / 2048 : -1.0 / 256) * (1 << kAacSynthesisExtraBits);
        for (int guard = 0; guard <= 6; ++guard) {
            for (int rep = 0; rep < 3; ++rep) {
                std::vector<int32_t> x(static_cast<size_t>(n));
                // The limit leaves exactly `guard` unused bits below the sign: 3 gives 2^28 - 1.
                // The assertion on g needs at least one draw in the upper half of the range, which
                // is practically certain with 128 or more values.
                const int32_t lim = int32_t((1u << (31 - guard)) - 1);
                std::uniform_int_distribution<int32_t> d(-lim, lim);
                uint32_t mask = 0;
                for (auto& v : x) {
                    v = d(rng);
                    mask |= aacMagnitude(v);
                }
                const int g = aacGuardBits(mask);
                ASSERT_EQ(g, guard);
                // The transform works in place, so the reference has to be taken from x first.
                const auto ref = dct4Reference(x);
                aacDct4(x.data(), n, g);
                double sig = 0, err = 0;
                for (int k = 0; k < n; ++k) {
                    const double want = ref[size_t(k)] * gain;
                    sig += want * want;
                    err += (x[size_t(k)] - want) * (x[size_t(k)] - want);
                }
                // 90 dB means an error energy of at most one part in 10^9. The floor on err avoids
                // a division by zero.
                const double snr = 10 * std::log10(sig / std::max(err, 1e-30));
                EXPECT_GE(snr, 90.0) << "n " << n << " guard bits " << g;
            }
        }
    }
}

// The synthesis sums carry kAacSynthesisExtraBits fraction bits below the eighth of a
// sample: a sample is the sum over 2^(3 + extra bits), rounded to nearest with halves to
// even (nearbyint in the default rounding mode), then saturated.
int16_t sampleOf(int64_t sum)
{
    // A sum of 12 << kAacSynthesisExtraBits is 1.5 and becomes 2, while 4 <<
    // kAacSynthesisExtraBits is 0.5 and becomes 0.
    const double v = std::nearbyint(double(sum) / double(int64_t(8) << kAacSynthesisExtraBits));
    return int16_t(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
}

TEST(AacDsp, SilentBlockGivesTheRoundedOverlap)
{
    std::vector<int32_t> x(1024, 0), overlap(1024);
    for (int k = 0; k < 1024; ++k) // some beyond 16 bits as samples, some on a half
        overlap[size_t(k)] = (k - 512) * 1000 * (1 << kAacSynthesisExtraBits) + (k % 17) * 4 - 32;
    // The two ends of int32_t have to clip to 32767 and -32768.
    overlap[0] = 0x7FFFFFF0;
    overlap[1] = int32_t(0x80000000u);
    // The overlap buffer is both input and output of the call, so the expected samples need a
    // copy.
    const auto before = overlap;
    std::vector<int16_t> out(1024);
    uint32_t mask = 0;
    for (int32_t v : x)
        mask |= aacMagnitude(v);
    EXPECT_EQ(aacGuardBits(mask), 31);
    aacDct4(x.data(), 1024, 31);
    for (int32_t v : x)
        ASSERT_EQ(v, 0);
    aacOverlapAdd(x.data(), 0, 0, 0, overlap.data(), out.data(), 1);
    for (int k = 0; k < 1024; ++k) {
        ASSERT_EQ(out[size_t(k)], sampleOf(before[size_t(k)])) << k;
        ASSERT_EQ(overlap[size_t(k)], 0);
    }
}

TEST(AacDsp, WindowShapeSwitchUsesPreviousRiseAndCurrentFall)
{
    std::vector<int32_t> x(1024);
    std::mt19937 rng(3);
    for (auto& v : x)
        v = int32_t(rng() % 200001) - 100000;
    std::vector<int32_t> overlap(1024, 0);
    std::vector<int16_t> out(1024);
    // The 1 selects the Kaiser-Bessel shape for the rise and the 0 after it the sine shape for the
    // fall. With the overlap at zero, the output is the windowed first half alone.
    aacOverlapAdd(x.data(), 0, 1, 0, overlap.data(), out.data(), 1);
    for (int k = 0; k < 1024; ++k) {
        // The upper half of x feeds the output: k = 0 takes x[512] negated, 511 and 512 both take
        // x[1023], and 1023 takes x[512]. The lower half goes to the overlap, mirrored the same
        // way around x[0].
        const int32_t y = k < 512 ? -hmulr(kAacKbdLong[k], x[size_t(512 + k)]) : hmulr(kAacKbdLong[k], x[size_t(1535 - k)]);
        ASSERT_EQ(out[size_t(k)], sampleOf(y)) << k;
        const int32_t z = k < 512 ? x[size_t(511 - k)] : x[size_t(k - 512)];
        ASSERT_EQ(overlap[size_t(k)], hmulr(kAacSineLong[1023 - k], z)) << k;
    }
}

TEST(AacDsp, OutputStrideInterleavesChannels)
{
    std::vector<int32_t> x(1024, 0), overlap(1024, (8 << kAacSynthesisExtraBits) * 100);
    // The -1 fill shows whether a stride of 2 leaves the other channel's slots alone.
    std::vector<int16_t> out(2048, -1);
    aacOverlapAdd(x.data(), 0, 0, 0, overlap.data(), out.data() + 1, 2);
    for (int k = 0; k < 1024; ++k) {
        ASSERT_EQ(out[size_t(2 * k + 1)], 100);
        ASSERT_EQ(out[size_t(2 * k)], -1);
    }
}

// Rounding helpers: nearest, halves of the product up; halves of the shift to even, so
// neither biases a long run of values.
TEST(AacDsp, RoundedProductAndShift)
{
    // The products include exact halves: 2 * 2^30 / 2^32 = 0.5 gives 1, and -0.5 gives 0.
    const int32_t products[][2] = {
        {1, int32_t(0x80000000u)}, {3, 0x40000000}, {-3, 0x40000000}, {1, 0x7FFFFFFF},
        {2, 0x40000000}, {-2, 0x40000000}, {0x7FFFFFFF, 0x7FFFFFFF},
        {int32_t(0x80000000u), int32_t(0x80000000u)}, {-123456789, 987654321},
    };
    for (const auto& p : products) {
        const double exact = double(p[0]) * double(p[1]) / 4294967296.0;
        EXPECT_EQ(hmulr(p[0], p[1]), int32_t(std::floor(exact + 0.5))) << p[0] << " x " << p[1];
    }
    for (int n : {1, 2, 3, 11, 31}) {
        for (int32_t v : {0, 1, -1, 2, -2, 3, -3, 5, -5, 6, -6, 7, 0x7FFFFFFF, int32_t(0x80000000u), 123456789}) {
            const double q = std::nearbyint(double(v) / double(int64_t(1) << n));
            EXPECT_EQ(shrr(v, n), int32_t(q)) << v << " >> " << n;
        }
    }
    // Halves alternate: over all 2^16 values of a 16-bit range, shifting by 1 leaves the sum
    // unchanged on average.
    int64_t total = 0;
    // Only odd values leave a rest, and it alternates: 1 gives 0 * 2 - 1 = -1, and 3 gives 2 * 2 -
    // 3 = 1.
    for (int32_t v = -32768; v < 32768; ++v)
        total += int64_t(shrr(v, 1)) * 2 - v;
    EXPECT_EQ(total, 0);
}

TEST(AacDsp, TnsFilterOverOneValueAndSaturation)
{
    // order 1: y[n] = x[n] + a0 * y[n - 1]
    const int8_t coef[1] = {2};
    int32_t a[1];
    aacTnsLpc(coef, 1, 4, a);
    // The filter's coefficients have 20 fraction bits, so the table value loses 11.
    EXPECT_EQ(a[0], kAacTnsInvQuant[1][2] >> 11);
    // The history is handed over unset, yet x[0] must come out unchanged, so the filter has to
    // start from a cleared history itself.
    int32_t h[1];
    int32_t x[3] = {1 << 20, 0, 0};
    aacTnsFilter(x, 3, 1, a, 1, h);
    EXPECT_EQ(x[0], 1 << 20);
    EXPECT_EQ(x[1], int32_t((int64_t(1 << 20) * a[0]) >> 20));
    int32_t big[2] = {0x7FFFFFFF, 0x7FFFFFFF};
    const int32_t one[1] = {1 << 20}; // a0 = 1.0: the sum leaves the 31-bit range
    aacTnsFilter(big, 2, 1, one, 1, h);
    EXPECT_EQ(big[1], 0x7FFFFFFF);
}
