// Stream formats and framing of aacDecodeFrame: detection, sync search, blocks per ADTS
// frame, ADIF, implicit channel mapping and the header rejections.
#include "tests/engine/aac/aac_test_util.h"
#include "tests/fixtures/aac_fixtures.h"

#include "engine/aac/aac_tables.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace aacfx;

namespace {

// The cast keeps the bit pattern and makes it negative, as the decoder's int32_t status is.
constexpr int32_t kExhausted = int32_t(0x81000000u);

// Checks the decoder against the independent frame walker: one call per frame, each consuming
// exactly the length from that frame's header. A block is 1024 samples of 16 bits, hence 2048
// output bytes per channel. A failed ASSERT leaves only this helper, and the calling test goes on.
void expectEveryFrameDecodes(aactest::Decoder& d, const std::vector<uint8_t>& stream, int channels,
                             int sampIdx)
{
    const auto frames = walkAdts(stream);
    ASSERT_FALSE(frames.empty());
    const aactest::CallLog log = aactest::decodeAll(d, stream);
    ASSERT_EQ(log.status.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(log.status[i], AAC_OK) << "frame " << i;
        EXPECT_EQ(log.consumed[i], frames[i].length) << "frame " << i;
        EXPECT_EQ(log.params[i].channels, channels);
        EXPECT_EQ(log.params[i].sampleRate, kAacSampleRates[sampIdx]);
        EXPECT_EQ(log.params[i].profile, 1);
        EXPECT_EQ(log.params[i].outputBytes, uint32_t(channels) * 2048u);
    }
}

} // namespace

TEST(AacFraming, SyntheticStreamsDecodeFrameByFrame)
{
    // Indexes 0 to 11 with both channel counts; 12 and 15 are among the values refused in
    // AdtsHeaderRejections.
    for (int sampIdx = 0; sampIdx < 12; ++sampIdx) {
        for (int channels = 1; channels <= 2; ++channels) {
            SCOPED_TRACE(testing::Message() << "index " << sampIdx << " channels " << channels);
            aactest::Decoder d;
            expectEveryFrameDecodes(d, syntheticAdts(unsigned(sampIdx * 10 + channels), sampIdx,
                                                     channels, 12, sampIdx % 2 == 0),
                                    channels, sampIdx);
        }
    }
}

TEST(AacFraming, EmptyChannelsDecodeToSilence)
{
    for (int channels = 1; channels <= 2; ++channels) {
        ElementSpec e;
        e.id = channels == 2 ? AAC_ID_CPE : AAC_ID_SCE;
        e.commonWindow = channels == 2;
        AdtsParams p;
        p.channelConfig = channels;
        aactest::Decoder d;
        for (int block = 0; block < 3; ++block) {
            // The middle block uses eight short windows and its neighbours a long one, so silence
            // must also hold where the window sequence changes and the overlap of one kind meets
            // the other.
            e.ch[0].ics.windowSequence = e.ch[1].ics.windowSequence = block == 1 ? 2 : 0;
            AacFrameParam fp{};
            ASSERT_EQ(d.decode(adtsFrame({rawBlock({e}, 4)}, p), 0, fp), AAC_OK);
            ASSERT_EQ(fp.outputBytes, uint32_t(channels) * 2048u);
            for (int i = 0; i < 1024 * channels; ++i)
                ASSERT_EQ(d.pcm[size_t(i)], 0) << i;
        }
    }
}

// Three bytes are too few to compare with the four-byte "ADIF" mark, so the decision stays open
// even though these begin with a sync word. Four bytes that are not that mark settle the format as
// ADTS, although no frame is found, and nothing is consumed.
TEST(AacFraming, ShortFirstInputKeepsTheFormatUnknown)
{
    aactest::Decoder d;
    AacFrameParam fp{};
    const std::vector<uint8_t> three = {0xFF, 0xF1, 0x50};
    EXPECT_EQ(d.decode(three, 0, fp), kExhausted);
    EXPECT_EQ(d.dec()->format, AAC_FORMAT_UNKNOWN);
    const std::vector<uint8_t> junk = {1, 2, 3, 4};
    EXPECT_EQ(d.decode(junk, 0, fp), kExhausted);
    EXPECT_EQ(d.dec()->format, AAC_FORMAT_ADTS);
    EXPECT_EQ(fp.consumed, 0u);
}

TEST(AacFraming, JunkBeforeTheFirstSyncWordIsConsumed)
{
    std::vector<uint8_t> stream(100, 0x42);
    stream[50] = 0xFF; // a lone 0xFF not followed by a sync nibble
    const auto adts = syntheticAdts(5, 3, 1, 3);
    stream.insert(stream.end(), adts.begin(), adts.end());
    aactest::Decoder d;
    const auto log = aactest::decodeAll(d, stream);
    const auto frames = walkAdts(adts);
    ASSERT_EQ(log.status.size(), 3u);
    // The first call pays for the search: its consumed count covers the 100 junk bytes as well as
    // the frame, so a caller that simply adds up the counts stays aligned.
    EXPECT_EQ(log.consumed[0], 100 + frames[0].length);
    EXPECT_EQ(log.consumed[1], frames[1].length);
    EXPECT_EQ(log.status[2], AAC_OK);
}

// Each call decodes one raw block, so a frame with four blocks needs four calls, and two such
// frames need eight. The decoder has to remember between calls how many blocks of the current
// frame are left.
TEST(AacFraming, FourBlocksInOneFrameTakeFourCalls)
{
    const auto blocks = syntheticBlocks(11, 4, 2, 8);
    AdtsParams p;
    p.samplingIndex = 4;
    p.channelConfig = 2;
    std::vector<uint8_t> stream = adtsFrame({blocks[0], blocks[1], blocks[2], blocks[3]}, p);
    const auto second = adtsFrame({blocks[4], blocks[5], blocks[6], blocks[7]}, p);
    stream.insert(stream.end(), second.begin(), second.end());
    aactest::Decoder d;
    const auto log = aactest::decodeAll(d, stream);
    ASSERT_EQ(log.status.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(log.status[i], AAC_OK);
        // The 7 header bytes are counted with the first block of each frame, here calls 0 and 4.
        EXPECT_EQ(log.consumed[i], blocks[i].size() + (i % 4 == 0 ? 7 : 0)) << i;
    }
}

TEST(AacFraming, MergedFramesMatchTheWalker)
{
    const auto plain = syntheticAdts(12, 8, 1, 9, false);
    const auto merged = mergeAdtsFrames(plain, 4);
    const auto frames = walkAdts(merged);
    // Nine frames joined in groups of four give 4 + 4 + 1 blocks, so three headers but still nine
    // decoder calls.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].rawBlocks, 4);
    EXPECT_EQ(frames[2].rawBlocks, 1);
    aactest::Decoder d;
    const auto log = aactest::decodeAll(d, merged);
    ASSERT_EQ(log.status.size(), 9u);
    for (auto s : log.status)
        EXPECT_EQ(s, AAC_OK);
}

TEST(AacFraming, AdifStreamConsumesOneBlockPerCall)
{
    const auto blocks = syntheticBlocks(21, 3, 2, 5);
    AdifParams p;
    p.samplingIndex = 3;
    const auto stream = adifStream(blocks, p);
    size_t payload = 0;
    for (const auto& b : blocks)
        payload += b.size();
    // The header length comes from subtraction, so the test does not depend on its layout. As with
    // ADTS, it is charged to the first call.
    const size_t header = stream.size() - payload;
    aactest::Decoder d;
    const auto log = aactest::decodeAll(d, stream);
    ASSERT_EQ(log.status.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_EQ(log.status[i], AAC_OK) << i;
        EXPECT_EQ(log.consumed[i], blocks[i].size() + (i == 0 ? header : 0)) << i;
        EXPECT_EQ(log.params[i].channels, 2);
        EXPECT_EQ(log.params[i].sampleRate, 48000);
    }
    EXPECT_EQ(d.dec()->format, AAC_FORMAT_ADIF);
}

TEST(AacFraming, AdifIsDetectedOnlyOnTheFirstCall)
{
    const auto adts = syntheticAdts(22, 4, 1, 1);
    AdifParams p;
    p.frontPair = false;
    const auto adif = adifStream(syntheticBlocks(23, 4, 1, 1), p);
    aactest::Decoder d;
    AacFrameParam fp{};
    // This successful call fixes the format of d, which the next one must not change.
    ASSERT_EQ(d.decode(adts, 0, fp), AAC_OK);
    // A later "ADIF" is just bytes without a sync word for an ADTS decoder.
    std::vector<uint8_t> later(adif.begin(), adif.begin() + 16);
    EXPECT_EQ(d.decode(later, 0, fp), kExhausted);
    EXPECT_EQ(d.dec()->format, AAC_FORMAT_ADTS);
    // A fresh decoder given the same ADIF bytes recognises them, so the refusal above came from
    // the state and not from the data.
    aactest::Decoder e;
    ASSERT_EQ(e.decode(adif, 0, fp), AAC_OK);
    EXPECT_EQ(fp.channels, 1);
    EXPECT_EQ(e.dec()->format, AAC_FORMAT_ADIF);
}

TEST(AacFraming, AdtsHeaderRejections)
{
    struct Patch {
        int layer, profile, sampIdx;
    };
    // Each row changes one header field and leaves those marked -1 alone: a layer other than 0,
    // the profiles on either side of the accepted 1, and two sampling indexes without a rate.
    for (const Patch& p : {Patch{1, -1, -1}, Patch{-1, 0, -1}, Patch{-1, 2, -1}, Patch{-1, -1, 12},
                           Patch{-1, -1, 15}}) {
        auto stream = syntheticAdts(30, 4, 1, 2);
        patchAdts(stream, -1, p.layer, p.profile, p.sampIdx);
        aactest::Decoder d;
        AacFrameParam fp{};
        // The odd value shows that a refused header leaves the caller's sample rate as it was.
        fp.sampleRate = 1234;
        EXPECT_EQ(d.decode(stream, 0, fp), int32_t(0x81000002u));
        EXPECT_EQ(fp.consumed, 0u);
        EXPECT_EQ(fp.outputBytes, 0u);
        EXPECT_EQ(fp.sampleRate, 1234);
    }
}

TEST(AacFraming, ChannelCountRejections)
{
    // Three declared channels.
    auto stream = syntheticAdts(31, 4, 2, 2);
    // The header now claims three channels while the blocks still hold a pair; the header alone is
    // enough for the refusal.
    patchAdts(stream, 3);
    aactest::Decoder d;
    AacFrameParam fp{};
    EXPECT_EQ(d.decode(stream, 0, fp), int32_t(0x8100000eu));

    // A block with a SCE and then a CPE needs three channels.
    std::mt19937 rng(7);
    RandomOptions opt;
    // One single element and one pair need 1 + 2 = 3 channels, against the 2 declared below.
    const auto block = rawBlock({randomSce(rng, 4, opt), randomCpe(rng, 4, opt)}, 4);
    AdtsParams p;
    p.channelConfig = 2;
    aactest::Decoder e;
    EXPECT_EQ(e.decode(adtsFrame({block}, p), 0, fp), int32_t(0x8100000eu));

    // A pair in a stream declared mono would write past the caller's output.
    const auto stereoBlock = rawBlock({randomCpe(rng, 4, opt)}, 4);
    p.channelConfig = 1;
    aactest::Decoder f;
    EXPECT_EQ(f.decode(adtsFrame({stereoBlock}, p), 0, fp), int32_t(0x8100000eu));
}

// Blocks whose channel elements give fewer channels than the header declares: refused
// with the channel-count status, no output bytes and the caller's buffer untouched, frame
// after frame. Two single-channel elements do fill a two-channel stream.
TEST(AacFraming, BlocksThatFillFewerChannelsThanDeclaredWriteNothing)
{
    std::mt19937 rng(11);
    RandomOptions opt;
    opt.noise = false;
    ElementSpec fill;
    // In AAC syntax element id 6 is a fill element, which carries bytes but no channel.
    fill.id = 6;
    fill.payload = {1, 2, 3};
    // An LFE element (id 3) has the same body as a single-channel element, so changing the id of a
    // random SCE is enough to make one.
    auto lfe = [&] {
        ElementSpec e = randomSce(rng, 4, opt);
        e.id = 3;
        return e;
    };
    const struct {
        const char* name;
        int channelConfig;
        // A function rather than a stored list, so that each of the six frames draws new random
        // elements from rng.
        std::function<std::vector<ElementSpec>()> elements;
    } cases[] = {
        {"SCE in stereo", 2, [&] { return std::vector<ElementSpec>{randomSce(rng, 4, opt)}; }},
        {"LFE in stereo", 2, [&] { return std::vector<ElementSpec>{lfe()}; }},
        {"SCE and fill in stereo", 2, [&] { return std::vector<ElementSpec>{randomSce(rng, 4, opt), fill}; }},
        {"fill only in stereo", 2, [&] { return std::vector<ElementSpec>{fill}; }},
        {"END only in mono", 1, [&] { return std::vector<ElementSpec>{}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdtsParams p;
        p.channelConfig = c.channelConfig;
        std::vector<uint8_t> stream;
        for (int i = 0; i < 6; ++i) {
            const auto f = adtsFrame({rawBlock(c.elements(), 4)}, p);
            stream.insert(stream.end(), f.begin(), f.end());
        }
        aactest::Decoder d;
        const auto frames = walkAdts(stream);
        ASSERT_EQ(frames.size(), 6u);
        // The position comes from the walker's offsets, because a refused call consumes 0 bytes
        // and adding up the counts would never leave the first frame.
        for (const AdtsFrameInfo& f : frames) {
            AacFrameParam fp{};
            EXPECT_EQ(d.decode(stream, f.offset, fp), int32_t(0x8100000eu));
            EXPECT_EQ(fp.outputBytes, 0u);
            EXPECT_EQ(fp.consumed, 0u);
            // The buffer has room for two channels of 1024 samples and must still hold its fill
            // pattern, in the mono case too.
            EXPECT_EQ(d.pcm, std::vector<int16_t>(2048, int16_t(0x5A5A))) << "frame at " << f.offset;
        }
    }

    // Two single-channel elements: channel 0 and channel 1 are each what the element gives
    // alone in a mono stream.
    std::vector<uint8_t> both, left, right;
    AdtsParams stereo, mono;
    mono.channelConfig = 1;
    for (int i = 0; i < 5; ++i) {
        // Odd frames take an LFE as the second element, so both kinds are tested as channel 1.
        const ElementSpec a = randomSce(rng, 4, opt), b = i % 2 ? lfe() : randomSce(rng, 4, opt);
        // The same two elements go into three streams: together with a fill element between them,
        // and each alone in mono. The fill element must not shift the second element to another
        // channel.
        for (auto [out, blocks, params] :
             {std::make_tuple(&both, std::vector<ElementSpec>{a, fill, b}, stereo),
              std::make_tuple(&left, std::vector<ElementSpec>{a}, mono),
              std::make_tuple(&right, std::vector<ElementSpec>{b}, mono)}) {
            const auto f = adtsFrame({rawBlock(blocks, 4)}, params);
            out->insert(out->end(), f.begin(), f.end());
        }
    }
    const auto pcm = aactest::decodePcm(both), l = aactest::decodePcm(left), r = aactest::decodePcm(right);
    ASSERT_EQ(pcm.size(), 5u * 2048);
    ASSERT_EQ(l.size(), 5u * 1024);
    ASSERT_EQ(r.size(), 5u * 1024);
    for (size_t n = 0; n < l.size(); ++n) {
        // Samples are interleaved, so frame position n holds channel 0 at 2n and channel 1 at 2n +
        // 1.
        ASSERT_EQ(pcm[2 * n], l[n]) << n;
        ASSERT_EQ(pcm[2 * n + 1], r[n]) << n;
    }

    // A normal stereo stream still decodes every frame.
    const auto normal = syntheticAdts(33, 4, 2, 8);
    aactest::Decoder d;
    const auto log = aactest::decodeAll(d, normal);
    ASSERT_EQ(log.status.size(), 8u);
    for (size_t i = 0; i < log.status.size(); ++i) {
        EXPECT_EQ(log.status[i], AAC_OK) << i;
        EXPECT_EQ(log.params[i].outputBytes, 4096u) << i;
    }
}

TEST(AacFraming, AdifConfigurationRejections)
{
    const auto blocks = syntheticBlocks(32, 4, 2, 1);
    AdifParams mainProfile;
    mainProfile.profile = 0;
    AdifParams coupling;
    coupling.coupling = 1;
    AdifParams badRate;
    badRate.samplingIndex = 13;
    // Each of the three differs from an accepted configuration in one field, and all give the same
    // configuration status. The five-channel case below is well formed and therefore gets the
    // channel-count status instead.
    for (const AdifParams& p : {mainProfile, coupling, badRate}) {
        aactest::Decoder d;
        AacFrameParam fp{};
        EXPECT_EQ(d.decode(adifStream(blocks, p), 0, fp), int32_t(0x81000003u));
        EXPECT_EQ(fp.consumed, 0u);
    }
    AdifParams five; // a pair and three more front elements: 5 channels
    five.front = 4;
    aactest::Decoder d;
    AacFrameParam fp{};
    EXPECT_EQ(d.decode(adifStream(blocks, five), 0, fp), int32_t(0x8100000eu));
}

TEST(AacFraming, ImplicitChannelMappingFromTheFirstBlock)
{
    for (int channels = 1; channels <= 2; ++channels) {
        auto stream = syntheticAdts(40 + unsigned(channels), 6, channels, 6);
        // Channel configuration 0 means that the header does not state the layout, so the decoder
        // has to derive it from the elements of the first block. Patching changes no lengths, so
        // the walker's values still apply.
        patchAdts(stream, 0);
        aactest::Decoder d;
        const auto log = aactest::decodeAll(d, stream);
        ASSERT_EQ(log.status.size(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(log.status[i], AAC_OK);
            EXPECT_EQ(log.params[i].channels, channels);
            EXPECT_EQ(log.consumed[i], walkAdts(stream)[i].length);
        }
        // The decoder records that the layout came from the data and not from the header.
        EXPECT_EQ(d.state()->implicitMapping, 1);
    }
    // A first block with no channel elements.
    BitWriter bw;
    // The block is just the 3-bit END mark padded to one byte. With no element to count, no layout
    // can be derived, and this has a status of its own.
    bw.put(AAC_ID_END, 3);
    bw.align();
    AdtsParams p;
    p.channelConfig = 0;
    aactest::Decoder d;
    AacFrameParam fp{};
    EXPECT_EQ(d.decode(adtsFrame({bw.bytes()}, p), 0, fp), int32_t(0x81000006u));
}

TEST(AacFraming, TruncatedFrameReportsExhaustedInput)
{
    const auto stream = syntheticAdts(50, 4, 2, 1);
    // The header still declares the full length, but the last 3 bytes are missing. Nothing is
    // consumed, so the caller's position stays at the start of the frame.
    std::vector<uint8_t> cut(stream.begin(), stream.end() - 3);
    aactest::Decoder d;
    AacFrameParam fp{};
    EXPECT_EQ(d.decode(cut, 0, fp), kExhausted);
    EXPECT_EQ(fp.consumed, 0u);
}

// The same ten raw blocks are packed in four ways, and the samples must not depend on the packing:
// ADTS with the channel count stated, ADTS with it implicit, several blocks per ADTS frame, and
// ADIF.
TEST(AacFraming, EquivalentFramingsGiveIdenticalPcm)
{
    RandomOptions opt;
    opt.gainMin = 100;
    opt.gainRange = 20;
    for (int channels = 1; channels <= 2; ++channels) {
        const auto blocks = syntheticBlocks(70 + unsigned(channels), 7, channels, 10, opt);
        AdtsParams p;
        p.samplingIndex = 7;
        p.channelConfig = channels;
        std::vector<uint8_t> plain;
        for (const auto& b : blocks) {
            const auto f = adtsFrame({b}, p);
            plain.insert(plain.end(), f.begin(), f.end());
        }
        const auto reference = aactest::decodePcm(plain);
        // The size is checked first, because two streams that both failed to decode would also
        // compare equal.
        ASSERT_EQ(reference.size(), size_t(10 * 1024 * channels));
        // A copy, since the unpatched stream is needed again for merging.
        auto cfg0 = plain;
        patchAdts(cfg0, 0);
        AdifParams ap;
        ap.samplingIndex = 7;
        ap.frontPair = channels == 2;
        EXPECT_EQ(aactest::decodePcm(cfg0), reference);
        // Ten blocks in groups of four become frames of 4, 4 and 2.
        EXPECT_EQ(aactest::decodePcm(mergeAdtsFrames(plain, 4)), reference);
        EXPECT_EQ(aactest::decodePcm(adifStream(blocks, ap)), reference);
    }
}
