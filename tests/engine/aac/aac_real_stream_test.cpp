// Streams from ffmpeg's native AAC encoder (when ffmpeg is installed): every frame must
// parse to its END element at exactly the ADTS frame length, which a wrong code length
// in any table would break, and the set must exercise the coding tools.
#include "tests/engine/aac/aac_test_util.h"
#include "tests/engine/aac/aac_peer.h"
#include "tests/fixtures/aac_fixtures.h"

#include "engine/aac/aac_tables.h"

#include <gtest/gtest.h>

using namespace aacfx;

namespace {

// Encodes test signals with ffmpeg and decodes them with a fresh decoder per stream, comparing
// what each call consumed and reported with a separate walk over the ADTS headers. After each good
// decode, observe reads the decoder's state and sets flags here; they are never cleared, so one
// set gathers the tools used over the whole matrix and is checked after the last stream. A second
// test puts one stream's payload into other framings and requires the same PCM from each.
struct Seen {
    bool shortGrouped = false, longStart = false, longStop = false, intensity = false,
         noise = false, ms1 = false, ms2 = false, tnsLong = false, tnsShort = false;
};

void observe(const AacState* st, int channels, Seen& seen)
{
    for (int ch = 0; ch < channels; ++ch) {
        const AacIcsInfo& ics = st->ics[ch];
        // Eight groups mean that each short window stands alone and one group that all eight share
        // their scale factors, so only 2 to 7 groups count here.
        if (ics.windowSequence == AAC_EIGHT_SHORT && ics.numWindowGroups < 8 && ics.numWindowGroups > 1)
            seen.shortGrouped = true;
        seen.longStart |= ics.windowSequence == AAC_LONG_START;
        seen.longStop |= ics.windowSequence == AAC_LONG_STOP;
        // Band data lie group after group with maxSfb entries each: 3 groups of 10 bands fill
        // entries 0 to 29.
        const int n = ics.numWindowGroups * ics.maxSfb;
        for (int i = 0; i < n; ++i) {
            seen.noise |= st->sfbCodebook[ch][i] == 13;
            seen.intensity |= ch == 1 && st->sfbCodebook[ch][i] >= 14;
        }
        if (st->tns[ch].present) {
            seen.tnsShort |= ics.windowSequence == AAC_EIGHT_SHORT;
            seen.tnsLong |= ics.windowSequence != AAC_EIGHT_SHORT;
        }
    }
    if (channels == 2) {
        seen.ms1 |= st->msMaskPresent == 1;
        seen.ms2 |= st->msMaskPresent == 2;
    }
}

int samplingIndexOf(int rate)
{
    for (int i = 0; i < 12; ++i)
        if (kAacSampleRates[i] == rate)
            return i;
    return -1;
}

} // namespace

TEST(AacRealStreams, EncoderMatrixParsesFrameByFrame)
{
    if (!haveFfmpeg())
        GTEST_SKIP() << "ffmpeg is not installed";
    Seen seen;
    for (const aacpeer::StreamCase& c : aacpeer::kEncoderMatrix) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.bitRate
                                        << " bit/s, " << c.options());
        const auto stream = encodeWithFfmpeg(c.pcm(), c.rate, c.channels, c.bitRate, c.options());
        ASSERT_FALSE(stream.empty());
        const auto frames = walkAdts(stream);
        // Three seconds at 44100 Hz are 129 whole frames of 1024 samples, so at least 128 must
        // come out; a stream cut short would leave the loop below little to check.
        ASSERT_GT(frames.size(), size_t(3.0 * c.rate / 1024) - 2);
        aactest::Decoder d;
        size_t pos = 0;
        for (size_t i = 0; i < frames.size(); ++i) {
            AacFrameParam fp{};
            ASSERT_EQ(d.decode(stream, pos, fp), AAC_OK) << "frame " << i;
            // Stops at the first mismatch, because pos advances by the consumed count and a wrong
            // one would misplace the later frames.
            ASSERT_EQ(fp.consumed, frames[i].length) << "frame " << i;
            EXPECT_EQ(fp.channels, c.channels);
            EXPECT_EQ(fp.sampleRate, c.rate);
            EXPECT_EQ(fp.profile, 1);
            EXPECT_EQ(d.state()->samplingIndex, samplingIndexOf(c.rate));
            observe(d.state(), c.channels, seen);
            pos += fp.consumed;
        }
    }
    EXPECT_TRUE(seen.shortGrouped);
    EXPECT_TRUE(seen.longStart);
    EXPECT_TRUE(seen.longStop);
    EXPECT_TRUE(seen.intensity);
    EXPECT_TRUE(seen.noise);
    EXPECT_TRUE(seen.ms1);
    EXPECT_TRUE(seen.ms2);
    EXPECT_TRUE(seen.tnsLong);
    EXPECT_TRUE(seen.tnsShort);
}

TEST(AacRealStreams, FramingVariantsOfAnEncodedStream)
{
    if (!haveFfmpeg())
        GTEST_SKIP() << "ffmpeg is not installed";
    const auto pcm = makePcm(Signal::Voice, 22050, 2, 2.0, 9);
    const auto stream = encodeWithFfmpeg(pcm, 22050, 2, 64000, "-aac_pns 0");
    const auto frames = walkAdts(stream);
    ASSERT_GT(frames.size(), 20u);
    auto cfg0 = stream;
    patchAdts(cfg0, 0);
    AdifParams p;
    // Index 7 is 22050 Hz in the AAC rate table and has to agree with the rate the stream was
    // encoded at.
    p.samplingIndex = 7;
    const auto plain = aactest::decodePcm(stream);
    ASSERT_EQ(plain.size(), frames.size() * 2048);
    for (const auto& variant : {cfg0, mergeAdtsFrames(stream, 4), adifStream(adtsPayloads(stream), p)}) {
        EXPECT_EQ(aactest::decodePcm(variant), plain); // bit-identical PCM
        aactest::Decoder d;
        const auto log = aactest::decodeAll(d, variant);
        // One log entry per original frame is expected from each variant, even where four frames
        // were merged.
        ASSERT_EQ(log.status.size(), frames.size());
        for (size_t i = 0; i < log.status.size(); ++i) {
            ASSERT_EQ(log.status[i], AAC_OK) << i;
            EXPECT_EQ(log.params[i].channels, 2);
        }
    }
}
