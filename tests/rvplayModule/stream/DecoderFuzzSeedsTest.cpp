// The seed corpora of the decompressor and decoder harnesses equal what this code makes.
// Run with CALIDREX_WRITE_SEEDS=1 to rewrite them after a change.
#include "tests/fixtures/seeds_corpus.h"
#include "tests/support/rawpack_encoder/rawpack_encoder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds small repeatable inputs for two fuzz harnesses and compares them with the stored seed
// corpora. A sample ramp goes through the test encoder to give compressed frames, which are the
// decompressor seeds as they stand; the decoder seeds put a 12-byte head before raw or compressed
// data. Both tests hand their named seeds to corpusFaults and expect an empty list. A change to
// the ramp, the head layout or a frame size changes the bytes, so the corpora must then be
// rewritten.
std::vector<uint16_t> ramp(int w, int h, int components, int depth)
{
    std::vector<uint16_t> s(size_t(w) * h * components);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = uint16_t((i * 5 + i / size_t(w) * 3) % (1u << depth));
    return s;
}

std::vector<uint8_t> frame(int type, int mode, int w, int h)
{
    rawpack::EncodeSpec spec;
    spec.formatType = type;
    spec.mode = mode;
    spec.width = w;
    spec.height = h;
    auto samples = ramp(w, h, type == 29 || type == 30 ? 3 : 1, type == 6 ? 16 : type == 5 ? 14 : type == 3 ? 12 : type == 2 ? 10 : 8);
    // The ramp starts at 0; here its first sample becomes the type number. Of the seeds below,
    // three_components_mode0 takes this branch and starts with 29.
    if (mode == 0 && (type == 1 || type == 7 || type == 29))
        samples[0] = uint16_t(type);
    return rawpack::encode(spec, samples);
}

// Decoder harness input: flags, width, height, raw length, time stamp, frame rate, data.
std::vector<uint8_t> packet(uint8_t flags, uint8_t w, uint8_t h, uint32_t rawLength, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> out(12, 0);
    // Sizes are stored less one, so 48 is written as 47 and a width of 0 would wrap to 255.
    out[0] = flags, out[1] = uint8_t(w - 1), out[2] = uint8_t(h - 1);
    std::memcpy(out.data() + 3, &rawLength, 4);
    const uint32_t stamp = 40;
    std::memcpy(out.data() + 7, &stamp, 4);
    out[11] = 25;
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

} // namespace

TEST(DecoderFuzzSeeds, DecompressorCorpus)
{
    SeedCorpus::Seeds seeds = {
        {"depth14_mode2", frame(5, 2, 64, 6)},
        {"depth16_mode0", frame(6, 0, 40, 4)},
        {"depth8_mosaic", frame(7, 2, 64, 5)},
        {"depth12_mosaic", frame(19, 2, 70, 4)},
        {"three_components", frame(29, 2, 20, 3)},
        {"three_components_mode0", frame(29, 0, 20, 3)},
        {"depth10_mode0", frame(2, 0, 33, 3)},
    };
    auto truncated = seeds[0].second;
    // Drops 26 bytes but keeps the last 4, so the payload's beginning and tail stay as encoded
    // around the gap.
    truncated.erase(truncated.end() - 30, truncated.end() - 4);
    seeds.push_back({"truncated", truncated});
    const auto faults = SeedCorpus::corpusFaults("rvp_rawunpack", seeds);
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST(DecoderFuzzSeeds, DecoderCorpus)
{
    const int w = 48, h = 6;
    // 576 bytes of samples and 192 bytes for two additional lines, 768 in all.
    std::vector<uint8_t> raw(size_t(w) * h * 2 + size_t(w) * 4, 0);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = uint8_t(i * 3);
    auto compressed = frame(5, 2, w, h);
    compressed.insert(compressed.end(), size_t(w) * 4, 0x11);
    SeedCorpus::Seeds seeds = {
        {"raw_file_frame", packet(0, w, h, uint32_t(raw.size()), raw)},
        {"raw_length_zero", packet(2, w, h, 0, raw)},
        {"compressed_frame", packet(1 | 2, w, h, uint32_t(compressed.size()), compressed)},
        {"fpga_exact_samples", packet(0, w, h, 0, std::vector<uint8_t>(raw.begin(), raw.begin() + w * h * 2))},
        {"short_raw_length", packet(8 | 2, w, h, 10, raw)},
    };
    const auto faults = SeedCorpus::corpusFaults("rvp_decoders", seeds);
    EXPECT_TRUE(faults.empty()) << faults.front();
}
