// The seed corpus of the snapshot-frame harness equals what this builder makes. Run with
// CALIDREX_WRITE_SEEDS=1 to rewrite it after a change.
#include "engine/offline_bytes.h"
#include "tests/fixtures/seeds_corpus.h"
#include "tests/rvrecorder/RecorderTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Payload head followed by the raw bytes, as the harness reads them.
std::vector<uint8_t> seed(const OndraRVR::STREAM_FRAME_INFO& frame)
{
    std::vector<uint8_t> out(OFFLINE_VIDEO_PAYLOAD_HEADER_LEN);
    Offline_Video_Store_Payload_Header(*frame.header, out.data());
    out.insert(out.end(), frame.data->begin(), frame.data->end());
    return out;
}

void putRecord(OndraRVR::STREAM_FRAME_INFO& frame, size_t at)
{
    const uint8_t marker[4] = {0xDD, 0xCC, 0xBB, 0xAA};
    std::memcpy(frame.data->data() + at, marker, 4);
    if (at + 24 <= frame.data->size()) {
        offline_st_i32(frame.data->data() + at + 16, 23500);
        offline_st_i32(frame.data->data() + at + 20, 45000);
    }
}

} // namespace

TEST(SnapshotFrameSeeds, MatchTheBuilder)
{
    OndraRVR::STREAM_FRAME_INFO plain = rvrtest::makeFrame(8, 5, 25, 1);
    OndraRVR::STREAM_FRAME_INFO record = rvrtest::makeFrame(8, 5, 25, 2);
    putRecord(record, 16);
    OndraRVR::STREAM_FRAME_INFO late = rvrtest::makeFrame(8, 5, 25, 3);
    putRecord(late, late.data->size() - 39);
    OndraRVR::STREAM_FRAME_INFO shortRaw = rvrtest::makeFrame(8, 5, 25, 4);
    shortRaw.data->pop_back();
    OndraRVR::STREAM_FRAME_INFO flat = rvrtest::makeFrame(8, 2, 25, 5);
    SeedCorpus::Seeds seeds = {
        {"plain_8x5", seed(plain)},
        {"environment_record", seed(record)},
        {"marker_near_end", seed(late)},
        {"raw_one_short", seed(shortRaw)},
        {"two_lines", seed(flat)},
    };
    EXPECT_EQ(SeedCorpus::corpusFaults("rvr_snapshot_frame", seeds), std::vector<std::string>{});
}
