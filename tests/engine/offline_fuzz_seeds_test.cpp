// The committed seed corpora equal what the builders make today. Run with
// CALIDREX_WRITE_SEEDS=1 to rewrite them after a builder change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/offline_aic.h"
#include "engine/offline_pic.h"
#include "engine/offline_video.h"
#include "tests/fixtures/seeds_corpus.h"
#include "tests/fixtures/v1_fuzz_seeds.h"
#include "tests/fixtures/video_fixture.h"

namespace {

// Comparing the returned list with IsEmpty, instead of testing a bool, makes a failure print every
// fault entry, so one run names all the seeds that differ.
void checkSeeds(const std::string& harness, const SeedCorpus::Seeds& seeds)
{
    EXPECT_THAT(SeedCorpus::corpusFaults(harness, seeds), testing::IsEmpty());
}

// The comparison itself reports a missing file, different bytes and an oversized seed, and
// nothing for a seed equal to its file.
TEST(OfflineFuzzSeeds, CorpusComparisonFindsEachFault)
{
    // The run's random seed is part of the folder name, so runs with different seeds do not share
    // a folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path()
        / ("calidrex_seeds_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    const std::vector<uint8_t> same{1, 2, 3};
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // bytes are on disk before folderFaults reads them.
    std::ofstream(dir / "same", std::ios::binary).write("\x01\x02\x03", 3);
    std::ofstream(dir / "other", std::ios::binary).write("\x01\x02", 2);
    // 64 * 1024 = 65536 bytes. The file holds the same bytes as the seed, so its size is the one
    // thing left to report.
    const std::vector<uint8_t> big(64 * 1024, 0);
    std::ofstream(dir / "big", std::ios::binary).write(reinterpret_cast<const char*>(big.data()), std::streamsize(big.size()));
    const auto faults = SeedCorpus::folderFaults(
        dir.string(), {{"same", same}, {"other", same}, {"gone", same}, {"big", big}});
    // Removed before the expectation, so the folder is gone even when the comparison below fails.
    std::filesystem::remove_all(dir);
    EXPECT_THAT(faults, testing::ElementsAre(testing::StartsWith("other:"), testing::StartsWith("gone:"),
                                             testing::StartsWith("big:")));
}

TEST(OfflineFuzzSeeds, PictureReaderSeedsMatchTheBuilder)
{
    const auto seeds = v1fix::offlinePicSeeds();
    checkSeeds("offline_pic", seeds);
    // The seeds reach deep into the reader.
    auto rec = std::make_unique<FRAME_LOAD_INFO>();
    // Seeds are picked by position, so reordering the builder's list changes which pictures must
    // decompose with status 0.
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
        // A seed that the reader refuses would leave the roundtrip nothing to work on, so each one
        // must decompose completely.
        EXPECT_EQ(Offline_Pic_Decompose_V2(bytes.data(), int32_t(bytes.size()), rec.get()), 0) << name;
    }
}

TEST(OfflineFuzzSeeds, AcousticSeedsMatchTheBuilder)
{
    const auto seeds = v1fix::offlineAicSeeds();
    checkSeeds("offline_aic", seeds);
    for (const auto& [name, bytes] : seeds) {
        // A new record for each seed keeps one seed's results from showing up in the next.
        auto rec = std::make_unique<AIC_FRAME_LOAD_INFO>();
        EXPECT_EQ(Offline_Aic_Pic_Decompose(bytes.data(), int32_t(bytes.size()), rec.get()), 0) << name;
    }
}

TEST(OfflineFuzzSeeds, VideoSeedsMatchTheFixture)
{
    const auto seeds = videofix::offlineVideoSeeds();
    checkSeeds("offline_video", seeds);
    const v1fix::Bytes& recording = seeds[0].second;
    // fmemopen takes a non-const pointer, but mode "rb" only reads, so the cast leads to no write
    // into the seed.
    FILE* f = fmemopen(const_cast<uint8_t*>(recording.data()), recording.size(), "rb");
    ASSERT_NE(f, nullptr);
    OFFLINE_VIDEO_INFO info{};
    EXPECT_EQ(Offline_Video_Decompose_Video_Info(f, &info), 0);
    std::fclose(f);
    // Has to hold before the call below, which adds the offset from the file to the data pointer
    // and passes on the length from the file.
    ASSERT_TRUE(Offline_Video_LoadInfo_Fits(recording.size(), info));
    auto rec = std::make_unique<FRAME_LOAD_INFO>();
    EXPECT_EQ(Offline_Video_Decompose_LoadInfo(recording.data() + info.extend_info_offset, info.extend_info_length,
                                               rec.get()),
              0);
}

} // namespace
