// The seed corpora of the stream-input harnesses equal what this code makes. Run with
// CALIDREX_WRITE_SEEDS=1 to rewrite them after a change.
#include "tests/fixtures/seeds_corpus.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Reads the bytes as they are: stream buffer iterators do not skip whitespace as formatted input
// would. A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A small video (16 x 4 samples, four frames at 2 fps) with the given corruptions.
std::vector<uint8_t> smallVideo(const QTemporaryDir& dir, std::vector<rvfix::Corruption> corruptions = {},
                                bool addInfo = true)
{
    rvfix::RvSpec spec;
    spec.width = 16;
    spec.height = 4;
    spec.fps = 2;
    spec.addInfo = addInfo;
    spec.corruptions = std::move(corruptions);
    // Each call writes to the same name. That works because the bytes are read back before the
    // next call replaces the file.
    const std::string path = dir.filePath("seed.rv").toStdString();
    // EXPECT is used because ASSERT cannot return from a function that has a result. After a
    // failed write the seed is whatever the file then holds.
    EXPECT_TRUE(rvfix::writeRv(path, spec));
    return fileBytes(path);
}

} // namespace

TEST(StreamFuzzSeeds, FileInputCorpus)
{
    QTemporaryDir dir;
    using rvfix::Field;
    // A corruption is a field, the index of the frame it applies to, and the new value. The seeds
    // are compared with the stored corpus, so any change to them or to the fixture writer calls
    // for rewriting the files.
    SeedCorpus::Seeds seeds = {
        {"small_video", smallVideo(dir)},
        {"without_add_info", smallVideo(dir, {}, false)},
        {"total_time_0", smallVideo(dir, {{Field::GeneralTotalTime, 0, 0}})},
        {"height_2", smallVideo(dir, {{Field::GeneralHeight, 0, 2}})},
        {"huge_stream_length", smallVideo(dir, {{Field::PayloadStreamLength, 0, 0xFFFFFFF0u}})},
        {"cut_in_frame", smallVideo(dir, {{Field::Truncate, 0, 400}})},
        {"empty", {}},
    };
    const auto faults = SeedCorpus::corpusFaults("rvp_fileio", seeds);
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST(StreamFuzzSeeds, RingCorpus)
{
    // op (0 write, 1 read, 2 skip, 3 search, 4 move positions), then a 16-bit argument.
    auto ops = [](std::initializer_list<std::tuple<uint8_t, uint16_t>> list, const std::string& tail) {
        // The argument is stored low byte first: a write of 1400 (0x0578) becomes 00 78 05. The
        // tail follows the last operation with no length or separator of its own.
        std::vector<uint8_t> out;
        for (auto [op, arg] : list) {
            out.push_back(op);
            out.push_back(uint8_t(arg));
            out.push_back(uint8_t(arg >> 8));
        }
        out.insert(out.end(), tail.begin(), tail.end());
        return out;
    };
    // In short_data a search runs after three written bytes and again after the fourth, so the
    // four-letter pattern is looked for on both sides of that step.
    SeedCorpus::Seeds seeds = {
        {"write_search_read", ops({{0, 40}, {3, 0}, {1, 10}, {3, 0}, {2, 20}, {3, 0}}, "xxHMHFyyHMHxHMHF")},
        {"fill_and_wrap", ops({{0, 1400}, {1, 1000}, {0, 900}, {3, 0}, {1, 2000}, {0, 5}}, "HMHFHMHF")},
        {"beyond_32_bits", ops({{0, 30}, {4, 4097}, {3, 0}, {0, 60}, {3, 0}, {2, 50}, {3, 0}}, "abHMHFcd")},
        {"short_data", ops({{0, 3}, {3, 0}, {0, 1}, {3, 0}}, "HMHF")},
    };
    const auto faults = SeedCorpus::corpusFaults("rvp_ring", seeds);
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST(StreamFuzzSeeds, FileParserCorpus)
{
    QTemporaryDir dir;
    using rvfix::Field;
    // The index picks the damaged frame: index 1 breaks the second head and leaves the first
    // readable. The large stream size, 1 << 20, is far more than four frames of 16 x 4 samples
    // take up.
    SeedCorpus::Seeds seeds = {
        {"small_video", smallVideo(dir)},
        {"frame_index_stalls", smallVideo(dir, {{Field::FrameIndex, 2, 0}, {Field::FrameIndex, 3, 0}})},
        {"second_head_broken", smallVideo(dir, {{Field::PayloadMagic, 1, 7}})},
        {"stream_size_large", smallVideo(dir, {{Field::PayloadStreamLength, 2, 1u << 20}})},
        {"reference_outside", smallVideo(dir, {{Field::ExtendLength, 3, 0xFFFFFFFFu}})},
        {"add_info_unreadable", smallVideo(dir, {{Field::AddInfoMagic, 0, 0x21212121}})},
        {"add_info_too_long", smallVideo(dir, {{Field::ExtendLength, 0, 0xFFFFFF00u}})},
    };
    const auto faults = SeedCorpus::corpusFaults("rvp_rawparser", seeds);
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST(StreamFuzzSeeds, LivePackagerCorpus)
{
    // Byte 0: bit 0 standard camera, bits 1-7 FPGA width; then chunks of (u16 length, bytes).
    auto chunks = [](uint8_t mode, std::initializer_list<std::vector<uint8_t>> list) {
        // The mode byte holds two values: 16 is a non-standard camera with FPGA width 8, 20 the
        // same with width 10, and 3 a standard camera with width 1. Chunk lengths go low byte
        // first, so the 148-byte head is preceded by 94 00.
        std::vector<uint8_t> out{mode};
        for (const auto& c : list) {
            out.push_back(uint8_t(c.size()));
            out.push_back(uint8_t(c.size() >> 8));
            out.insert(out.end(), c.begin(), c.end());
        }
        return out;
    };
    // A head of 132 bytes with 16 more behind it. The 131-byte chunk in standard_chunks is one
    // byte short of such a head.
    std::vector<uint8_t> head(132 + 16, 0);
    head[0] = 0x73, head[1] = 0x77, head[2] = 0x82, head[3] = 0x70;
    head[64] = 1;
    head[80] = 1;
    SeedCorpus::Seeds seeds = {
        {"standard_chunks", chunks(1, {head, std::vector<uint8_t>(131, 9), head})},
        {"standard_parse_as_you_go", chunks(3, {head, head, std::vector<uint8_t>(10, 1)})},
        {"fpga_chunks", chunks(16, {std::vector<uint8_t>(64, 5), std::vector<uint8_t>(3, 6)})},
        {"fpga_stop", chunks(20, {std::vector<uint8_t>(32, 5)})},
    };
    const auto faults = SeedCorpus::corpusFaults("rvp_packagein", seeds);
    EXPECT_TRUE(faults.empty()) << faults.front();
}
