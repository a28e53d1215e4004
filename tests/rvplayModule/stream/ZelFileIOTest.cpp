// The video file input: events, the data callback's answers, and the stream description
// with its refusals of unusable files.
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/zelStreamIO/fileIO/ZelFileIO.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

using namespace OndraSDK;

namespace {

class ZelFileIOTest : public ::testing::Test
{
protected:
    std::string path(const std::string& name) const { return m_dir.filePath(QString::fromStdString(name)).toStdString(); }
    std::string smallVideo(const std::string& name, rvfix::RvSpec spec = {})
    {
        spec.width = spec.width == 384 ? 32 : spec.width;
        spec.height = spec.height == 288 ? 8 : spec.height;
        spec.fps = 2;   // four frames: a total time of 2 s
        const std::string p = path(name);
        EXPECT_TRUE(rvfix::writeRv(p, spec));
        return p;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ZelFileIOTest, EventsComeInOrderAndTheLastBlockEndsTheFile)
{
    const std::string file = smallVideo("events.rv");
    ZelFileIO io;
    std::vector<int> events;
    io.setIOEventCallBack([&](int e) { events.push_back(e); });
    std::vector<uint8_t> received;
    io.setDataCallBack([&](int64_t pos, const uint8_t* b, int64_t n) {
        EXPECT_EQ(pos, int64_t(received.size()));
        received.insert(received.end(), b, b + n);
        return true;
    });
    rvfix::LogCapture log;
    ASSERT_TRUE(io.open(StreamOpenParam{file, 0}));
    EXPECT_TRUE(log.contains("[SUCCESS]openFile : file name = " + file + ".\n"));
    EXPECT_TRUE(io.isOpen());
    EXPECT_TRUE(io.isRandomAccess());
    EXPECT_EQ(io.streamDataInfo(), nullptr);
    while (io.read(1000)) {
    }
    EXPECT_EQ(int64_t(received.size()), io.size());
    EXPECT_TRUE(io.isEnd());
    EXPECT_TRUE(io.close());
    EXPECT_FALSE(io.isOpen());
    EXPECT_EQ(io.size(), 0);
    EXPECT_EQ(io.tell(), -1);
    // 0, then 5 with the last block and again with the read that found the end, then 3.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), 0);
    EXPECT_EQ(events[1], 5);
    EXPECT_EQ(events.back(), 3);

    OndraRVP::setLastError(0);
    EXPECT_FALSE(io.seek(0));
    EXPECT_EQ(OndraRVP::lastError(), 6);
    EXPECT_FALSE(io.open(StreamOpenParam{path("missing.rv"), 0}));
    EXPECT_TRUE(log.contains("[FAIL]openFile : file name = " + path("missing.rv")
                             + " Failed to open file: No such file or directory.\n"));
}

TEST_F(ZelFileIOTest, CallbackAnswersDecideWhetherTheBlockIsReadAgain)
{
    const std::string file = smallVideo("answers.rv");
    ZelFileIO io;
    ASSERT_TRUE(io.openFile(file));
    int32_t refuseWith = OndraRVP::PlayerError::FramePoolFull;
    std::vector<std::vector<uint8_t>> blocks;
    io.setDataCallBack([&](int64_t, const uint8_t* b, int64_t n) {
        blocks.emplace_back(b, b + n);
        if (refuseWith == 0)
            return true;
        OndraRVP::setLastError(refuseWith);
        return false;
    });
    ASSERT_TRUE(io.seek(100));
    EXPECT_FALSE(io.read(64));
    EXPECT_EQ(io.tell(), 100);
    refuseWith = 87;
    EXPECT_TRUE(io.read(64));   // refused for another reason: counts as done
    EXPECT_EQ(io.tell(), 164);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0], blocks[1]);

    // read(0) with an empty member buffer hands over an empty block.
    refuseWith = 0;
    blocks.clear();
    EXPECT_TRUE(io.read(0));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_TRUE(blocks[0].empty());
    io.readBuffer().resize(10);
    EXPECT_TRUE(io.read(0));
    EXPECT_EQ(blocks.back().size(), 10u);
    EXPECT_EQ(io.tell(), 174);

    // Without a data callback the read counts as done.
    ZelFileIO quiet;
    ASSERT_TRUE(quiet.openFile(file));
    EXPECT_TRUE(quiet.read(50));
    EXPECT_EQ(quiet.tell(), 50);
}

TEST_F(ZelFileIOTest, StreamDescriptionOfAGeneratedVideo)
{
    rvfix::RvSpec spec;
    spec.width = 640;
    spec.height = 512;
    spec.frames = 50;
    const std::string file = path("v640.rv");
    rvfix::RvLayout layout;
    ASSERT_TRUE(rvfix::writeRv(file, spec, &layout));
    ZelFileIO io;
    ASSERT_TRUE(io.openFile(file));
    EXPECT_FALSE(io.fetchStreamDataInfo(nullptr));
    StreamDataInfo info;
    ASSERT_TRUE(io.fetchStreamDataInfo(&info));
    EXPECT_EQ(info.basicInfo.width, 640u);
    EXPECT_EQ(info.basicInfo.height, 512u);
    EXPECT_EQ(info.basicInfo.frameRate, 25u);
    EXPECT_EQ(info.basicInfo.frameTotal, 50u);
    EXPECT_EQ(info.basicInfo.totalTime, 2u);
    EXPECT_EQ(info.basicInfo.validBits, 14);
    EXPECT_EQ(info.basicInfo.bitRate, 640u * 512u / 2u * 8u);
    EXPECT_EQ(info.basicInfo.frameLength, 658112u);
    EXPECT_EQ(info.videoInfoValid, 1u);
    ASSERT_EQ(info.videoInfo.size(), 144u);
    OFFLINE_VIDEO_INFO video;
    std::memcpy(&video, info.videoInfo.data(), sizeof video);
    EXPECT_EQ(video.extend_info_offset, layout.addInfoOffset);
    EXPECT_EQ(video.extend_info_length, layout.addInfoLength);
    EXPECT_EQ(video.first_raw_data_offset, 120u);
}

// Files the description refuses: each gives false and 0xA015, nothing else.
TEST_F(ZelFileIOTest, UnusableHeadsAreRefused)
{
    using rvfix::Field;
    struct Case {
        const char* name;
        std::vector<rvfix::Corruption> corruptions;
        const char* logged;
    } cases[] = {
        {"total_time_0", {{Field::GeneralTotalTime, 0, 0}}, "struStreamBasicInfo.totalTime = 0"},
        {"width_0", {{Field::GeneralWidth, 0, 0}}, "frame geometry refused"},
        {"height_2", {{Field::GeneralHeight, 0, 2}}, "frame geometry refused"},
        {"height_0", {{Field::GeneralHeight, 0, 0}}, "frame geometry refused"},
        {"too_many_pixels", {{Field::GeneralWidth, 0, 8193 * 16}, {Field::GeneralHeight, 0, 8192 / 16 * 8193 + 2}},
         "frame geometry refused"},
        {"frame_too_short", {{Field::PayloadStreamLength, 0, 0}, {Field::PayloadRawDataLength, 0, 0}},
         "frame geometry refused"},
        {"frame_too_long", {{Field::PayloadStreamLength, 0, 4 * 32 * 8 + 8 * 32 + 1}}, "frame geometry refused"},
        {"broken_general_magic", {{Field::GeneralMagic, 0, 0x12345678}}, "decompose_video failed"},
        {"broken_frame_magic", {{Field::FrameMagic, 0, 0}}, "decompose_video failed"},
        {"cut_inside_heads", {{Field::Truncate, 0, 200}}, "decompose_video failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rvfix::RvSpec spec;
        spec.corruptions = c.corruptions;
        const std::string file = smallVideo(std::string(c.name) + ".rv", spec);
        ZelFileIO io;
        ASSERT_TRUE(io.openFile(file));
        rvfix::LogCapture log;
        OndraRVP::setLastError(0);
        StreamDataInfo info;
        EXPECT_FALSE(io.fetchStreamDataInfo(&info));
        EXPECT_EQ(OndraRVP::lastError(), 0xA015);
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(log.contains("[FAIL]openFile decompose_video failed：file name = " + file));
        EXPECT_EQ(info.videoInfoValid, 0u);
    }
}

// A recording shorter than a second (two frames at 25 a second, a total time of 0 whole
// seconds) is complete: it is described and plays; a file whose frames fill a second and
// more with a total time of 0 is still refused (above).
TEST_F(ZelFileIOTest, ARecordingShorterThanASecondIsDescribed)
{
    for (const uint32_t frames : {1u, 2u, 24u}) {
        SCOPED_TRACE(frames);
        rvfix::RvSpec spec;
        spec.width = 32;
        spec.height = 8;
        spec.fps = 25;
        spec.frames = frames;
        const std::string file = path("short" + std::to_string(frames) + ".hrv");
        ASSERT_TRUE(rvfix::writeRv(file, spec));
        ZelFileIO io;
        ASSERT_TRUE(io.openFile(file));
        StreamDataInfo info;
        ASSERT_TRUE(io.fetchStreamDataInfo(&info));
        EXPECT_EQ(info.basicInfo.totalTime, 0u);
        EXPECT_EQ(info.basicInfo.frameTotal, frames);
        EXPECT_EQ(info.basicInfo.frameRate, 25u);
    }
}

// The largest accepted frame: 32-bit samples and two 32-bit additional lines.
TEST_F(ZelFileIOTest, LargestFrameLengthIsAccepted)
{
    rvfix::RvSpec spec;
    spec.width = 32;
    spec.height = 8;
    spec.corruptions = {{rvfix::Field::PayloadStreamLength, 0, 4 * 32 * 8 + 8 * 32}};
    const std::string file = smallVideo("largest.rv", spec);
    ZelFileIO io;
    ASSERT_TRUE(io.openFile(file));
    StreamDataInfo info;
    EXPECT_TRUE(io.fetchStreamDataInfo(&info));
    EXPECT_EQ(info.basicInfo.frameLength, 192u + 4 * 32 * 8 + 8 * 32);
}

// A header claiming more frames than the file holds (the largest counts above all, which are
// negative as an int) is described with the frames the file holds and its claim kept; the
// parser's frame count is the held one too. Compressed frames vary in size: only their heads
// bound the count.
TEST_F(ZelFileIOTest, AHeaderClaimingMoreFramesIsTakenAtWhatTheFileHolds)
{
    struct Case {
        const char* name;
        bool compressed;
        uint64_t claim;
        uint32_t frames;       // described
        uint32_t claimed;      // kept claim
    };
    rvfix::RvSpec probe;
    probe.width = 32;
    probe.height = 8;
    // Four raw frames of 32 x 10 16-bit samples; compressed frames hold 40 bytes each, so the
    // heads of (4 x (192 + 40)) / 192 = 4 frames fit.
    const Case cases[] = {
        {"honest", false, 4, 4, 0},
        {"one more", false, 5, 4, 5},
        {"2^31 - 1", false, 0x7FFFFFFFu, 4, 0x7FFFFFFFu},
        {"2^31", false, 0x80000000u, 4, 0x80000000u},
        {"0xFFFFFFFF", false, 0xFFFFFFFFu, 4, 0xFFFFFFFFu},
        {"fewer", false, 3, 3, 0},
        {"compressed, 2^31 - 1", true, 0x7FFFFFFFu, 4, 0x7FFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rvfix::RvSpec spec;
        spec.compressed = c.compressed;
        if (c.compressed)
            spec.frameData = [](uint32_t k) { return std::vector<uint8_t>(40, uint8_t(k)); };
        spec.corruptions = {{rvfix::Field::GeneralFrameTotal, 0, c.claim}};
        const std::string file = smallVideo("claim.rv", spec);
        ZelFileIO io;
        ASSERT_TRUE(io.openFile(file));
        StreamDataInfo info;
        ASSERT_TRUE(io.fetchStreamDataInfo(&info));
        EXPECT_EQ(info.basicInfo.frameTotal, c.frames);
        EXPECT_EQ(info.basicInfo.claimedFrameTotal, c.claimed);
        EXPECT_LE(info.basicInfo.totalTime, 2u);
        OFFLINE_VIDEO_INFO video;
        ASSERT_EQ(info.videoInfo.size(), sizeof video);
        std::memcpy(&video, info.videoInfo.data(), sizeof video);
        EXPECT_EQ(video.frame_general_info.general_info.frame_total, c.frames);
    }
}
