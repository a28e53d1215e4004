// The seed corpus of the stream-head harness equals what this builder makes. Run with
// CALIDREX_WRITE_SEEDS=1 to rewrite it after a change.
#include "rvplayModule/include/StreamRecords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

using namespace OndraSDK;

namespace {

// Makes one seed: a stored head followed by extra filler bytes. The lengths in the head describe
// the whole picture at two bytes per pixel, 99328 for 256 x 194, however few bytes really follow.
std::vector<uint8_t> chunk(uint32_t width, uint32_t height, uint16_t year, uint32_t compressed, size_t extra)
{
    STREAM_FARME_INFO_TEMP head{};
    head.MagicNo = OFFLINE_VIDEO_PAYLOAD_MAGIC;
    head.HeaderLen = kPayloadHeadLength;
    head.StreamLen = width * height * 2;
    head.FormatFlag = 1;
    head.stRTDataInfo.FrmNum = 12;
    head.stRTDataInfo.StdStamp = 480;
    const uint16_t when[8] = {year, 3, 2, 17, 9, 30, 15, 250};
    for (int i = 0; i < 8; ++i)
        head.AbsTime[i] = when[i];
    head.FrameWidth = width;
    head.FrameHeight = height;
    head.RawDataLen = width * height * 2;
    head.FrameRate = 25;
    head.DataType = 1;
    head.DataFlag = compressed;
    std::vector<uint8_t> out(kPayloadHeadLength + extra, 0x5A);
    Offline_Video_Store_Payload_Header(head, out.data());
    return out;
}

} // namespace

TEST(StreamHeadSeeds, MatchTheBuilder)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds = {
        {"plain_head", chunk(256, 194, 2026, 0, 0)},
        {"compressed_with_data", chunk(384, 290, 2025, 1, 64)},
        {"wide_year", chunk(640, 514, 65535, 0, 8)},
        {"short_chunk", chunk(256, 194, 2026, 0, 0)},
    };
    // One byte less than a head turns the last seed into the case that loading has to refuse.
    seeds.back().second.resize(kPayloadHeadLength - 1);
    const std::string dir = std::string(CALIDREX_SOURCE_DIR) + "/fuzz/rvp_stream_heads/seeds/";
    const bool write = std::getenv("CALIDREX_WRITE_SEEDS") != nullptr;
    for (const auto& [name, bytes] : seeds) {
        SCOPED_TRACE(name);
        // Writing comes before the comparison, so a rewriting run also reads its files back. The
        // inner scope closes the output file, which flushes it, before the same file is opened for
        // reading.
        if (write) {
            std::ofstream out(dir + name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            ASSERT_TRUE(out.good());
        }
        std::ifstream in(dir + name, std::ios::binary);
        ASSERT_TRUE(in.good());
        const std::vector<uint8_t> onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(onDisk, bytes);
        STREAM_FARME_INFO_TEMP head{};
        // The expected answer follows from the size: the three seeds with a full head must load,
        // the shortened one must not.
        EXPECT_EQ(loadPayloadHead(bytes.data(), bytes.size(), head), bytes.size() >= kPayloadHeadLength);
    }
}
