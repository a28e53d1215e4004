// The whole decoder against the double-precision reference on streams written by our own
// encoder: rescaling, M/S and intensity stereo, TNS, the transform, all four window
// sequences with both shapes, and the 16-bit output.
#include "tests/engine/aac/aac_reference.h"
#include "tests/engine/aac/aac_test_util.h"

#include <gtest/gtest.h>

using namespace aacfx;

namespace {

struct Comparison {
    double signalRms = 0, diffRms = 0, maxDiff = 0, snr = 0;
    size_t samples = 0;
};

Comparison compareStream(unsigned seed, int sampIdx, int channels, int blocks, bool tnsOn)
{
    std::mt19937 rng(seed);
    RandomOptions opt;
    opt.noise = false;
    opt.escapes = false;
    opt.tns = tnsOn;
    opt.tnsCoefLimit = 2;
    opt.gainMin = 110;
    opt.gainRange = 20;
    aactest::Decoder d;
    aacref::ChannelState ref[2];
    AdtsParams p;
    p.samplingIndex = sampIdx;
    p.channelConfig = channels;
    double sig = 0, err = 0, maxDiff = 0;
    size_t count = 0;
    for (int b = 0; b < blocks; ++b) {
        // Draw blocks until one stays clear of the 16-bit limits (a louder one saturates
        // inside the fixed-point chain, which is right but not comparable).
        ElementSpec e;
        std::vector<double> want(size_t(1024 * channels));
        for (int attempt = 0;; ++attempt) {
            e = channels == 2 ? randomCpe(rng, sampIdx, opt) : randomSce(rng, sampIdx, opt);
            aacref::ChannelState trial[2] = {ref[0], ref[1]};
            aacref::decodeElement(e, sampIdx, trial, want, channels);
            double peak = 0;
            for (double v : want)
                peak = std::max(peak, std::fabs(v));
            for (int ch = 0; ch < channels; ++ch)
                for (double v : trial[ch].overlap)
                    peak = std::max(peak, std::fabs(v));
            if (peak < 30000 || attempt == 200) {
                ref[0] = trial[0];
                ref[1] = trial[1];
                break;
            }
        }
        const auto frame = adtsFrame({rawBlock({e}, sampIdx)}, p);
        AacFrameParam fp{};
        EXPECT_EQ(d.decode(frame, 0, fp), AAC_OK);
        for (size_t i = 0; i < want.size(); ++i) {
            const double diff = d.pcm[i] - want[i];
            sig += want[i] * want[i];
            err += diff * diff;
            maxDiff = std::max(maxDiff, std::fabs(diff));
            ++count;
        }
    }
    Comparison c;
    c.samples = count;
    c.signalRms = std::sqrt(sig / double(count));
    c.diffRms = std::sqrt(err / double(count));
    c.maxDiff = maxDiff;
    c.snr = 10 * std::log10(sig / std::max(err, 1e-9));
    return c;
}

} // namespace

TEST(AacReference, SyntheticStreamsMatchTheDoublePrecisionDecoder)
{
    for (int sampIdx : {3, 4, 8, 11}) {
        for (int channels = 1; channels <= 2; ++channels) {
            for (bool tnsOn : {false, true}) {
                const Comparison c = compareStream(unsigned(sampIdx * 7 + channels + (tnsOn ? 100 : 0)),
                                                   sampIdx, channels, 12, tnsOn);
                SCOPED_TRACE(testing::Message() << "index " << sampIdx << " channels " << channels
                                                << " tns " << tnsOn << ": rms " << c.signalRms
                                                << " diff rms " << c.diffRms << " max " << c.maxDiff
                                                << " snr " << c.snr);
                ASSERT_GT(c.samples, size_t(12 * 1024 * channels / 2));
                // Within the rounding to 16 bits: a uniform rounding error alone has an RMS
                // of 0.29 LSB; a wrong table, twiddle or scale gives errors of the signal's size.
                EXPECT_GT(c.signalRms, 50.0);
                EXPECT_LE(c.diffRms, 0.4);
                EXPECT_LE(c.maxDiff, 1.5);
            }
        }
    }
}
