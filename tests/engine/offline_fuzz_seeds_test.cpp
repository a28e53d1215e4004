// The committed seed corpora equal what the builders make today. Run with
// CALIDREX_WRITE_SEEDS=1 to rewrite them after a builder change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/offline_aic.h"
#include "engine/offline_pic.h"
#include "engine/offline_video.h"
#include "tests/fixtures/v1_fuzz_seeds.h"
#include "tests/fixtures/video_fixture.h"

namespace {

void checkSeeds(const std::string& harness, const std::vector<std::pair<std::string, v1fix::Bytes>>& seeds)
{
    const std::string dir = std::string(CALIDREX_SOURCE_DIR) + "/fuzz/" + harness + "/seeds/";
    const bool write = std::getenv("CALIDREX_WRITE_SEEDS") != nullptr;
    for (const auto& [name, bytes] : seeds) {
        SCOPED_TRACE(name);
        EXPECT_LT(bytes.size(), 64u * 1024u);
        if (write) {
            std::ofstream out(dir + name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            ASSERT_TRUE(out.good());
        }
        std::ifstream in(dir + name, std::ios::binary);
        ASSERT_TRUE(in.good());
        const v1fix::Bytes onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(onDisk, bytes);
    }
}

TEST(OfflineFuzzSeeds, PictureReaderSeedsMatchTheBuilder)
{
    const auto seeds = v1fix::offlinePicSeeds();
    checkSeeds("offline_pic", seeds);
    // The seeds reach deep into the reader.
    auto rec = std::make_unique<FRAME_LOAD_INFO>();
    EXPECT_EQ(Offline_Pic_Decompose_V2(seeds[0].second.data(), int32_t(seeds[0].second.size()), rec.get()), 0);
    rec = std::make_unique<FRAME_LOAD_INFO>();
    EXPECT_EQ(Offline_Pic_Decompose_V2(seeds[2].second.data(), int32_t(seeds[2].second.size()), rec.get()), 0);
}

TEST(OfflineFuzzSeeds, RoundtripSeedsMatchTheBuilder)
{
    const auto seeds = v1fix::offlinePicRoundtripSeeds();
    checkSeeds("offline_pic_roundtrip", seeds);
    for (const auto& [name, bytes] : seeds) {
        auto rec = std::make_unique<FRAME_LOAD_INFO>();
        EXPECT_EQ(Offline_Pic_Decompose_V2(bytes.data(), int32_t(bytes.size()), rec.get()), 0) << name;
    }
}

TEST(OfflineFuzzSeeds, AcousticSeedsMatchTheBuilder)
{
    const auto seeds = v1fix::offlineAicSeeds();
    checkSeeds("offline_aic", seeds);
    for (const auto& [name, bytes] : seeds) {
        auto rec = std::make_unique<AIC_FRAME_LOAD_INFO>();
        EXPECT_EQ(Offline_Aic_Pic_Decompose(bytes.data(), int32_t(bytes.size()), rec.get()), 0) << name;
    }
}

TEST(OfflineFuzzSeeds, VideoSeedsMatchTheFixture)
{
    const auto seeds = videofix::offlineVideoSeeds();
    checkSeeds("offline_video", seeds);
    const v1fix::Bytes& recording = seeds[0].second;
    FILE* f = fmemopen(const_cast<uint8_t*>(recording.data()), recording.size(), "rb");
    ASSERT_NE(f, nullptr);
    OFFLINE_VIDEO_INFO info{};
    EXPECT_EQ(Offline_Video_Decompose_Video_Info(f, &info), 0);
    std::fclose(f);
    ASSERT_TRUE(Offline_Video_LoadInfo_Fits(recording.size(), info));
    auto rec = std::make_unique<FRAME_LOAD_INFO>();
    EXPECT_EQ(Offline_Video_Decompose_LoadInfo(recording.data() + info.extend_info_offset, info.extend_info_length,
                                               rec.get()),
              0);
}

} // namespace
