// The stages on hand-made channel data: noise substitution, TNS bookkeeping, joint
// stereo, output interleaving and independent instances on two threads.
#include "tests/engine/aac/aac_test_util.h"
#include "tests/fixtures/aac_fixtures.h"

#include "engine/aac/aac_dsp.h"
#include "engine/aac/aac_dsp_tables.h"
#include "engine/aac/aac_fixed.h"
#include "engine/aac/aac_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace aacfx;

namespace {

constexpr int kIdx = 4;

// A common-window pair of long windows with the first band of both channels coded as noise.
void setUpNoisePair(aactest::Decoder& d, int msMaskPresent, int sf)
{
    AacState* st = d.state();
    d.dec()->currentElementId = AAC_ID_CPE;
    st->commonWindow = 1;
    st->msMaskPresent = msMaskPresent;
    std::memset(st->msMaskBits, 0, sizeof(st->msMaskBits));
    aactest::setIcs(st, kIdx, AAC_ONLY_LONG, 2);
    for (int ch = 0; ch < 2; ++ch) {
        st->sfbCodebook[ch][0] = 13;
        st->sfbCodebook[ch][1] = 0;
        st->scaleFactors[ch][0] = int16_t(sf);
        st->pnsUsed[ch] = 1;
        st->guardBits[ch] = 31;
        std::memset(st->coef[ch], 0, sizeof(st->coef[ch]));
    }
}

} // namespace

TEST(AacStages, NoiseIsSharedOnlyWhereTheMaskSaysSo)
{
    for (int mask : {2, 0, 1}) {
        aactest::Decoder d;
        setUpNoisePair(d, mask, 40);
        if (mask == 1)
            d.state()->msMaskBits[0] = 1;
        ASSERT_EQ(aacStageNoiseSubstitution(d.dec(), 0), AAC_OK);
        ASSERT_EQ(aacStageNoiseSubstitution(d.dec(), 1), AAC_OK);
        const int32_t* l = d.state()->coef[0];
        const int32_t* r = d.state()->coef[1];
        const bool same = std::equal(l, l + 4, r);
        EXPECT_EQ(same, mask != 0) << "mask " << mask;
        EXPECT_NE(l[0] | l[1] | l[2] | l[3], 0);
        for (int k = 4; k < 1024; ++k)
            ASSERT_EQ(l[k] | r[k], 0);
        EXPECT_LT(d.state()->guardBits[0], 31);
    }
}

// Noise in one channel of an M/S band: a channel-0 noise band takes no M/S (channel 1
// keeps its coded values); a channel-1 noise band is drawn while channel 0 is processed
// and the pair is summed like a coded band, leaving channel 1's own pass nothing to do.
TEST(AacStages, NoiseInOneChannelOfAnMidSideBand)
{
    const int32_t coded[4] = {1000, -2000, 3000, 0};
    for (int noisy : {0, 1}) {
        SCOPED_TRACE(noisy);
        aactest::Decoder d;
        setUpNoisePair(d, 2, 40);
        AacState* st = d.state();
        const int other = 1 - noisy;
        st->sfbCodebook[other][0] = 1;
        st->pnsUsed[other] = 0;
        std::copy(coded, coded + 4, st->coef[other]);
        ASSERT_EQ(aacStageJointStereo(d.dec()), AAC_OK);
        EXPECT_TRUE(std::equal(coded, coded + 4, st->coef[other])); // M/S waits for the noise

        // The noise channel-1 would get, drawn and scaled the same way on a spare state.
        aactest::Decoder alone;
        setUpNoisePair(alone, 0, 40);
        alone.state()->noiseState = st->noiseState;
        ASSERT_EQ(aacStageNoiseSubstitution(alone.dec(), 0), AAC_OK);
        const int32_t* n = alone.state()->coef[0];

        ASSERT_EQ(aacStageNoiseSubstitution(d.dec(), 0), AAC_OK);
        ASSERT_EQ(aacStageNoiseSubstitution(d.dec(), 1), AAC_OK);
        for (int i = 0; i < 4; ++i) {
            if (noisy == 0) {
                EXPECT_EQ(st->coef[0][i], n[i]);
                EXPECT_EQ(st->coef[1][i], coded[i]);
            } else {
                EXPECT_EQ(st->coef[0][i], coded[i] + n[i]);
                EXPECT_EQ(st->coef[1][i], coded[i] - n[i]);
            }
        }
        EXPECT_EQ(st->noiseState, alone.state()->noiseState); // one band drawn in all
    }
}

TEST(AacStages, NoiseGeneratorCarriesOverAndFollowsTheLcg)
{
    aactest::Decoder d;
    setUpNoisePair(d, 0, 40);
    d.state()->noiseState = 12345;
    uint32_t s = 12345;
    int32_t expect[4];
    for (int i = 0; i < 4; ++i) {
        s = s * 1664525u + 1013904223u;
        expect[i] = int32_t(s) >> 16;
    }
    // The stage scales the band afterwards: compare the direction of each value.
    ASSERT_EQ(aacStageNoiseSubstitution(d.dec(), 0), AAC_OK);
    EXPECT_EQ(d.state()->noiseState, s);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d.state()->coef[0][i] < 0, expect[i] < 0) << i;
}

TEST(AacStages, NoiseBandEnergyFollowsTheNoiseScaleFactor)
{
    // Energy of a band in Q5 units: 1024 x 2^(sf / 2).
    std::mt19937 rng(5);
    for (int width : {4, 16, 32, 64}) {
        for (int sf = -20; sf <= 80; sf += 3) {
            std::vector<int32_t> c(static_cast<size_t>(width));
            for (auto& v : c)
                v = int32_t(rng()) >> 16;
            aacScaleNoiseBand(c.data(), width, sf);
            double e = 0;
            for (int32_t v : c)
                e += double(v) * v;
            const double want = 1024.0 * std::pow(2.0, sf / 2.0);
            if (want < 1e4)
                continue; // too few units to measure
            EXPECT_NEAR(10 * std::log10(e / want), 0.0, 0.2) << "width " << width << " sf " << sf;
        }
    }
}

TEST(AacStages, EmptyTnsRegionStillUsesUpItsCoefficients)
{
    aactest::Decoder d;
    AacState* st = d.state();
    d.dec()->profile = 1;
    aactest::setIcs(st, kIdx, AAC_ONLY_LONG, 20); // band limit 20: the top 29 bands are beyond it
    AacTnsData& t = st->tns[0];
    std::memset(&t, 0, sizeof(t));
    t.present = 1;
    t.numFilters[0] = 2;
    t.coefRes[0] = 4;
    t.length[0] = 29; // bands 20..48: empty region
    t.order[0] = 3;
    t.length[1] = 20; // bands 0..19
    t.order[1] = 1;
    t.coef[0] = 7;
    t.coef[1] = 7;
    t.coef[2] = 7;
    t.coef[3] = -3; // the second filter's own coefficient
    std::mt19937 rng(1);
    for (int k = 0; k < 1024; ++k)
        st->coef[0][k] = int32_t(rng() % 20001) - 10000;
    std::vector<int32_t> want(st->coef[0], st->coef[0] + 1024);
    st->guardBits[0] = 17;
    ASSERT_EQ(aacStageTns(d.dec(), 0), AAC_OK);
    int32_t a[1], h[1];
    aacTnsLpc(&t.coef[3], 1, 4, a);
    aacTnsFilter(want.data(), kAacSwbLong[kIdx].offset[20], 1, a, 1, h);
    for (int k = 0; k < 1024; ++k)
        ASSERT_EQ(st->coef[0][k], want[size_t(k)]) << k;
}

TEST(AacStages, MidSideAndIntensityBands)
{
    aactest::Decoder d;
    AacState* st = d.state();
    st->commonWindow = 1;
    aactest::setIcs(st, kIdx, AAC_ONLY_LONG, 3);
    st->msMaskPresent = 1;
    st->msMaskBits[0] = 0x5; // bands 0 and 2
    st->sfbCodebook[1][0] = 1;   // M/S
    st->sfbCodebook[1][1] = 1;   // left alone
    st->sfbCodebook[1][2] = 15;  // intensity, flipped to out of phase by the mask
    st->scaleFactors[1][2] = 4;  // p = -4: factor 2^-1
    st->intensityUsed[1] = 1;
    for (int k = 0; k < 12; ++k) {
        st->coef[0][k] = 1000 + k;
        st->coef[1][k] = 10 * k;
    }
    st->coef[0][1] = 0x7FFFFFF0; // forces the halving path
    st->coef[1][1] = 0x7FFFFFF0;
    st->guardBits[0] = st->guardBits[1] = 0;
    ASSERT_EQ(aacStageJointStereo(d.dec()), AAC_OK);
    EXPECT_EQ(st->coef[0][0], 1000);
    EXPECT_EQ(st->coef[1][0], 1000);
    EXPECT_EQ(st->coef[0][3], 1033);
    EXPECT_EQ(st->coef[1][3], 973);
    EXPECT_EQ(st->coef[0][1], 0x7FFFFFFE); // saturated to 31 bits, doubled
    EXPECT_EQ(st->coef[1][1], 0);
    EXPECT_EQ(st->coef[0][5], 1005); // band 1 untouched
    EXPECT_EQ(st->coef[1][5], 50);
    for (int k = 8; k < 12; ++k)
        EXPECT_EQ(st->coef[1][k], shl(hmulr(1000 + k, kAacIntensityFactor[0][0]), 1)) << k; // -(l / 2)
}

TEST(AacStages, ChannelsInterleaveInTheOutput)
{
    // A pair whose right channel is silent, and a mono stream.
    std::mt19937 rng(8);
    RandomOptions opt;
    opt.noise = opt.escapes = opt.tns = opt.pulses = false;
    opt.gainMin = 110;
    opt.gainRange = 10;
    ElementSpec e = randomCpe(rng, kIdx, opt);
    e.commonWindow = false;
    e.ch[0].ics.windowSequence = 0;
    e.ch[1] = ChannelSpec{};
    AdtsParams p;
    p.samplingIndex = kIdx;
    aactest::Decoder d;
    AacFrameParam fp{};
    ASSERT_EQ(d.decode(adtsFrame({rawBlock({e}, kIdx)}, p), 0, fp), AAC_OK);
    int evenNonZero = 0;
    for (int k = 0; k < 1024; ++k) {
        ASSERT_EQ(d.pcm[size_t(2 * k + 1)], 0) << k;
        evenNonZero += d.pcm[size_t(2 * k)] != 0;
    }
    EXPECT_GT(evenNonZero, 200);
    ElementSpec m;
    m.ch[0] = e.ch[0];
    p.channelConfig = 1;
    aactest::Decoder dm;
    ASSERT_EQ(dm.decode(adtsFrame({rawBlock({m}, kIdx)}, p), 0, fp), AAC_OK);
    for (int k = 0; k < 1024; ++k)
        ASSERT_EQ(dm.pcm[size_t(k)], d.pcm[size_t(2 * k)]) << k;
    EXPECT_EQ(dm.pcm[1024], int16_t(0x5A5A)); // nothing past the mono samples
}

TEST(AacStages, TwoDecodersOnTwoThreadsMatchOneAtATime)
{
    const auto a = syntheticAdts(61, 4, 2, 30);
    const auto b = syntheticAdts(62, 8, 1, 30);
    const std::vector<int16_t> a1 = aactest::decodePcm(a), b1 = aactest::decodePcm(b);
    std::vector<int16_t> a2, b2;
    std::thread ta([&] { a2 = aactest::decodePcm(a); });
    std::thread tb([&] { b2 = aactest::decodePcm(b); });
    ta.join();
    tb.join();
    EXPECT_EQ(a1.size(), 30u * 2048u);
    EXPECT_EQ(b1.size(), 30u * 1024u);
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(b1, b2);
}

TEST(AacStages, RescalingSetsGuardBitsAndToolFlags)
{
    aactest::Decoder d;
    AacState* st = d.state();
    aactest::setIcs(st, kIdx, AAC_ONLY_LONG, 4);
    const uint8_t books[4] = {1, 13, 0, 15};
    for (int b = 0; b < 4; ++b) {
        st->sfbCodebook[0][b] = books[b];
        st->scaleFactors[0][b] = 100;
    }
    std::memset(st->coef[0], 0, sizeof(st->coef[0]));
    ASSERT_EQ(aacStageRescale(d.dec(), 0), AAC_OK);
    EXPECT_EQ(st->guardBits[0], 31); // an all-zero spectrum
    EXPECT_EQ(st->pnsUsed[0], 1);
    EXPECT_EQ(st->intensityUsed[0], 1);
    EXPECT_EQ(d.dec()->pnsUsed, 1);
    st->coef[0][0] = 64; // 64^(4/3) x 32 = 2^13
    ASSERT_EQ(aacStageRescale(d.dec(), 0), AAC_OK);
    EXPECT_NEAR(st->coef[0][0], 8192, 1);
    EXPECT_EQ(st->guardBits[0], aacGuardBits(uint32_t(st->coef[0][0])));
}
