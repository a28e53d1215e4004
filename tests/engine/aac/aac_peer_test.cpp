// Our decoder against two independent decoders on streams from ffmpeg's native encoder:
// faad2 (through libfaad) on the whole encoder matrix and ffmpeg's decoder on two streams.
// Noise substitution draws decoder-specific random values, so sample comparisons use
// streams without it; noise-substituted streams are compared by their frame energies.
#include "tests/engine/aac/aac_peer.h"
#include "tests/engine/aac/aac_test_util.h"
#include "tests/fixtures/aac_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using aacpeer::StreamCase;

namespace {

// Sample-comparison thresholds per stream.
constexpr double kMinSnrDb = 80.0;
constexpr double kMaxRmsDiff = 1.0;
constexpr int kMaxAbsDiff = 4;

std::string describe(const StreamCase& c)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%5d Hz %d ch %6d bit/s", c.rate, c.channels, c.bitRate);
    return buf;
}

void expectClose(const std::string& name, const char* peer, const aacpeer::Comparison& r)
{
    std::printf("[aac vs %s] %s: lag %d, %ld frames, SNR %.1f dB, mean %+.4f LSB, RMS %.3f LSB, "
                "max %d LSB\n",
                peer, name.c_str(), r.lag, r.frames, r.snrDb, r.meanDiff, r.rmsDiff, r.maxDiff);
    EXPECT_GT(r.frames, 4096);
    EXPECT_GE(r.snrDb, kMinSnrDb);
    EXPECT_LE(r.rmsDiff, kMaxRmsDiff);
    EXPECT_LE(r.maxDiff, kMaxAbsDiff);
}

// Our PCM of a whole stream, decoded call by call, counting the bands of each section
// codebook on the way (through the state).
std::vector<int16_t> decodeCountingBooks(const std::vector<uint8_t>& stream, int channels,
                                         long (&bands)[16])
{
    aactest::Decoder d;
    std::vector<int16_t> pcm;
    for (size_t pos = 0; pos < stream.size();) {
        AacFrameParam fp{};
        if (d.decode(stream, pos, fp) != AAC_OK)
            break;
        const AacState* st = d.state();
        for (int ch = 0; ch < channels; ++ch) {
            const AacIcsInfo& ics = aacIcsFor(st, ch);
            for (int i = 0; i < ics.numWindowGroups * ics.maxSfb; ++i)
                ++bands[st->sfbCodebook[ch][i] & 15];
        }
        pcm.insert(pcm.end(), d.pcm.begin(), d.pcm.begin() + fp.outputBytes / 2);
        pos += fp.consumed;
    }
    return pcm;
}

bool peersMissing()
{
    return !aacfx::haveFfmpeg() || !aacpeer::haveFaad();
}

} // namespace

TEST(AacPeers, SourceSignalsHaveTheTestLevels)
{
    for (const StreamCase& c : aacpeer::kEncoderMatrix) {
        SCOPED_TRACE(describe(c));
        const aacpeer::Level l = aacpeer::levelOf(c.pcm());
        EXPECT_GE(l.rmsDb, -15.0);
        EXPECT_LE(l.rmsDb, -10.0);
        EXPECT_LT(l.peakDb, -3.0);
    }
}

TEST(AacPeers, EncoderMatrixMatchesFaad)
{
    if (peersMissing())
        GTEST_SKIP() << "ffmpeg or libfaad is not installed";
    long bands[16] = {};
    for (const StreamCase& c : aacpeer::kEncoderMatrix) {
        const std::string name = describe(c) + " " + c.options(false);
        SCOPED_TRACE(name);
        const auto pcm = c.pcm();
        const auto stream = aacfx::encodeWithFfmpeg(pcm, c.rate, c.channels, c.bitRate, c.options(false));
        ASSERT_FALSE(stream.empty());
        const auto ours = decodeCountingBooks(stream, c.channels, bands);
        EXPECT_EQ(ours.size(), aacfx::walkAdts(stream).size() * 1024 * size_t(c.channels));
        const aacpeer::Pcm ref = aacpeer::decodeWithFaad(stream, c.channels == 1);
        ASSERT_TRUE(ref.ok);
        ASSERT_EQ(ref.channels, c.channels);
        expectClose(name, "faad2", aacpeer::compare(ours, ref.samples, c.channels));
    }
    // Every spectral codebook took part, so each table's code words met faad2's.
    for (int book = 1; book <= 11; ++book)
        EXPECT_GT(bands[book], 0) << "codebook " << book;
}

// ffmpeg's decoder is the second witness. Streams with intensity bands under an all-bands
// M/S mask (mask 2) are left out: ffmpeg's decoder then flips every intensity band's
// sign, which faad2 and we (like the standard) do only for bands flagged under mask 1.
TEST(AacPeers, TwoStreamsMatchFfmpegsDecoder)
{
    if (!aacfx::haveFfmpeg())
        GTEST_SKIP() << "ffmpeg is not installed";
    for (const StreamCase& c : {aacpeer::kEncoderMatrix[2], aacpeer::kEncoderMatrix[8]}) {
        const std::string name = describe(c) + " " + c.options(false);
        SCOPED_TRACE(name);
        const auto stream = aacfx::encodeWithFfmpeg(c.pcm(), c.rate, c.channels, c.bitRate, c.options(false));
        ASSERT_FALSE(stream.empty());
        const aacpeer::Pcm ref = aacpeer::decodeWithFfmpeg(stream, c.channels);
        ASSERT_TRUE(ref.ok);
        expectClose(name, "ffmpeg", aacpeer::compare(aactest::decodePcm(stream), ref.samples, c.channels));
    }
}

// Low-rate noise-substituted streams of noise-rich signals: the noise bands must carry the
// energy faad2 gives them, frame by frame. (A stereo stream of noise bursts is not used:
// the frames after a burst hold little more than the overlap of a few short-window noise
// bands, whose energy depends on the random values drawn, by up to +-3 dB for either
// decoder's generator.)
TEST(AacPeers, NoiseSubstitutedFramesHaveFaadsEnergy)
{
    if (peersMissing())
        GTEST_SKIP() << "ffmpeg or libfaad is not installed";
    const StreamCase cases[] = {
        {32000, 1, 32000, aacfx::Signal::NoiseBursts, true, true, false, false},
        {44100, 1, 32000, aacfx::Signal::NoiseBursts, true, true, false, false},
        {44100, 2, 48000, aacfx::Signal::SteadyNoise, true, true, true, true},
    };
    for (const StreamCase& c : cases) {
        const std::string name = describe(c) + " " + c.options();
        SCOPED_TRACE(name);
        const auto stream = aacfx::encodeWithFfmpeg(c.pcm(), c.rate, c.channels, c.bitRate, c.options());
        ASSERT_FALSE(stream.empty());

        long bands[16] = {};
        const auto ours = decodeCountingBooks(stream, c.channels, bands);
        EXPECT_EQ(ours.size(), aacfx::walkAdts(stream).size() * 1024 * size_t(c.channels));
        const long noiseBands = bands[13];
        EXPECT_GT(noiseBands, 40);

        const aacpeer::Pcm ref = aacpeer::decodeWithFaad(stream, c.channels == 1);
        ASSERT_TRUE(ref.ok);
        ASSERT_EQ(ref.channels, c.channels);
        const int lag = aacpeer::bestLag(ours, ref.samples, c.channels, 2048);
        const long frames = std::min<long>(long(ours.size()) / c.channels,
                                           long(ref.samples.size()) / c.channels - lag);
        int checked = 0;
        double worst = 0;
        for (long f0 = std::max(0, -lag) + 1024; f0 + 1024 <= frames; f0 += 1024) {
            double eo = 0, er = 0;
            for (long n = f0; n < f0 + 1024; ++n) {
                for (int ch = 0; ch < c.channels; ++ch) {
                    const double x = ours[size_t(n * c.channels + ch)];
                    const double y = ref.samples[size_t((n + lag) * c.channels + ch)];
                    eo += x * x;
                    er += y * y;
                }
            }
            const double count = 1024.0 * c.channels;
            const double refDb = 10 * std::log10(er / count / (32768.0 * 32768.0) + 1e-30);
            if (refDb < -50)
                continue;
            const double diffDb = 10 * std::log10((eo + 1e-9) / er);
            worst = std::max(worst, std::fabs(diffDb));
            EXPECT_LE(std::fabs(diffDb), 1.0) << "frame at " << f0;
            ++checked;
        }
        std::printf("[aac vs faad2, noise] %s: lag %d, %ld noise bands, %d frames, worst %.2f dB\n",
                    name.c_str(), lag, noiseBands, checked, worst);
        EXPECT_GT(checked, 10);
    }
}

// Tonal streams (sines and pink noise at -12 dBFS, no noise substitution, no intensity):
// truncating fixed-point steps show here as a bias and a raised noise floor against
// ffmpeg's floating-point decoder; faad2 against ffmpeg shows what two sound decoders
// reach. ffmpeg's output lines up with ours at lag 0, faad2's one frame later (the pink
// noise streams confirm it; a sine alone cannot tell periods apart).
TEST(AacPeers, TonalStreamsMatchFfmpegsDecoderClosely)
{
    if (!aacfx::haveFfmpeg())
        GTEST_SKIP() << "ffmpeg is not installed";
    struct Tone {
        const char* name;
        aacpeer::Tonal kind;
        int rate, channels, bitRate;
    };
    const Tone tones[] = {
        {"sine", aacpeer::Tonal::Sine, 48000, 1, 96000},
        {"sine", aacpeer::Tonal::Sine, 44100, 2, 160000},
        {"sine", aacpeer::Tonal::Sine, 16000, 1, 32000},
        {"pink noise", aacpeer::Tonal::PinkNoise, 44100, 1, 96000},
        {"pink noise", aacpeer::Tonal::PinkNoise, 48000, 2, 192000},
        {"pink noise", aacpeer::Tonal::PinkNoise, 22050, 1, 48000},
    };
    for (const Tone& t : tones) {
        char name[96];
        std::snprintf(name, sizeof name, "%-10s %5d Hz %d ch %6d bit/s", t.name, t.rate, t.channels, t.bitRate);
        SCOPED_TRACE(name);
        const auto pcm = aacpeer::tonalPcm(t.kind, t.rate, t.channels, 4.0, unsigned(t.rate));
        const std::string opts = t.channels == 2 ? "-aac_pns 0 -aac_is 0" : "-aac_pns 0";
        const auto stream = aacfx::encodeWithFfmpeg(pcm, t.rate, t.channels, t.bitRate, opts);
        ASSERT_FALSE(stream.empty());
        const aacpeer::Pcm ref = aacpeer::decodeWithFfmpeg(stream, t.channels);
        ASSERT_TRUE(ref.ok);
        const auto ours = aactest::decodePcm(stream);
        if (t.kind == aacpeer::Tonal::PinkNoise) {
            EXPECT_EQ(aacpeer::bestLag(ours, ref.samples, t.channels, 2048), 0);
        }
        const aacpeer::Comparison r = aacpeer::compareAt(ours, ref.samples, t.channels, 0);
        std::printf("[aac vs ffmpeg, tonal] %s: %ld frames, SNR %.1f dB, mean %+.4f LSB, RMS %.3f LSB, "
                    "max %d LSB\n",
                    name, r.frames, r.snrDb, r.meanDiff, r.rmsDiff, r.maxDiff);
        if (aacpeer::haveFaad()) {
            const aacpeer::Pcm faad = aacpeer::decodeWithFaad(stream, t.channels == 1);
            if (faad.ok && faad.channels == t.channels) {
                const aacpeer::Comparison f = aacpeer::compareAt(faad.samples, ref.samples, t.channels, 1024);
                std::printf("[faad2 vs ffmpeg, tonal] %s: SNR %.1f dB, mean %+.4f LSB\n", name, f.snrDb,
                            f.meanDiff);
            }
        }
        EXPECT_GT(r.frames, 4096);
        EXPECT_GE(r.snrDb, 85.0);
        EXPECT_LE(std::fabs(r.meanDiff), 0.005);
        EXPECT_LE(r.maxDiff, 2);
    }
}
