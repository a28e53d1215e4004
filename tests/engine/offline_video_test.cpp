// Radiometric video container: recording cycle, buffer writer, fix-ups, reader checks and
// failure injection through the stream layer's test control.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/offline_video.h"
#include "platform/filestream/filestream.h"
#include "tests/engine/offline_pic_test_util.h"
#include "tests/fixtures/v1_picture_builder.h"
#include "tests/fixtures/video_fixture.h"

using v1fix::Bytes;

namespace {

// Exercises the video container from recording to reading back. Each test works on its own
// temporary file through path_ and handle_, while the fixture clears the stream layer's global
// failure control before and after it. A recording goes through construction, frames, load
// information, the general information update and then deconstruction; the update needs the place
// that the load information step stores in frame 0. The layout behind the offsets is 120 bytes of
// file heads, then for each frame a 60-byte frame header, a 132-byte payload header and the data.
// Nonzero results are specific status codes, and the tests pin them.
class OfflineVideo : public ::testing::Test {
protected:
    void SetUp() override
    {
        filestream::resetControl();
        // The process id and test name keep test processes that run in parallel from sharing a
        // file.
        path_ = ::testing::TempDir() + "/offline_video_" + std::to_string(::getpid()) + "_"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".rv";
    }
    void TearDown() override
    {
        // Deconstruction sets the handle to null, so this closes just what a test left open, for
        // instance after a failed ASSERT.
        if (handle_)
            std::fclose(handle_);
        std::remove(path_.c_str());
        filestream::resetControl();
    }

    Bytes fileBytes() const
    {
        // Reads through a second stream while handle_ may still be open, so it sees just what the
        // writer has flushed.
        std::ifstream in(path_, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void writeFile(const Bytes& b) const
    {
        // Truncation matters when a shorter file replaces a longer one, since an old tail would
        // hide the short read under test.
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }

    static RVFRAME_PAYLOAD_HEADER payload(uint32_t len, uint32_t fps, uint32_t index)
    {
        // Fields not set here stay zero, DataFlag among them. StreamLen and RawDataLen get the
        // same value, so a test that must tell them apart has to change one.
        RVFRAME_PAYLOAD_HEADER p{};
        p.MagicNo = OFFLINE_VIDEO_PAYLOAD_MAGIC;
        p.HeaderLen = 132;
        p.FormatCode = 5;
        p.StreamLen = len;
        p.FormatFlag = 1;
        p.stRTDataInfo.FrmNum = index;
        p.stRTDataInfo.StdStamp = 40 * index;
        p.AbsTime[0] = 2024;
        p.FrameWidth = 80;
        p.FrameHeight = 62;
        p.RawDataLen = len;
        p.FrameRate = fps;
        p.DataType = 2;
        return p;
    }

    // Records `frames` frames of `len` bytes into a new file (handle left open).
    void record(uint32_t frames, uint32_t len, uint32_t fps)
    {
        // Overwrites handle_, so an earlier handle must be closed first. An ASSERT in this helper
        // leaves just the helper; the calling test goes on.
        ASSERT_EQ(Offline_Video_Generate_Construction(path_.c_str(), &handle_), 0);
        const Bytes data = v1fix::pattern(len, 3);
        for (uint32_t i = 0; i < frames; ++i) {
            RVFRAME_HEADER h{};
            h.frame_index = i;
            // Milliseconds in integer arithmetic: frame 1 gets 40 at 25 frames per second and 200
            // at 5. fps must not be zero.
            h.time_stamp = i * 1000 / fps;
            const RVFRAME_PAYLOAD_HEADER p = payload(len, fps, i);
            ASSERT_EQ(Offline_Video_Generate_One_Raw_Frame(&h, &p, data.data(), len, handle_), 0) << i;
        }
    }

    static std::unique_ptr<FRAME_LOAD_INFO> loadRecord()
    {
        // Keeps three sections of the full picture and clears the JPEG and raw data flags, so the
        // record carries information blocks without picture data.
        v1fix::PictureSpec spec = v1fix::fullPictureSpec();
        std::vector<v1fix::Section> keep;
        for (const v1fix::Section& s : spec.sections)
            if (s.magic == "HIPT" || s.magic == "HMID" || s.magic == "HIAC")
                keep.push_back(s);
        spec.sections = keep;
        // Being static, the bytes outlive the call, but the next call replaces them, so use one
        // such record at a time.
        static Bytes bytes;  // the record points into it
        bytes = v1fix::build(spec).bytes;
        auto rec = offline_test::newRecord();
        // EXPECT is used because ASSERT cannot return from a function that yields a value.
        EXPECT_EQ(offline_test::decompose(bytes, rec.get()), 0);
        rec->has_thermal_JPEG_flag = 0;
        rec->has_visible_JPEG_flag = 0;
        rec->has_rawData_flag = 0;
        return rec;
    }

    std::string path_;
    FILE* handle_ = nullptr;
};

TEST_F(OfflineVideo, RecordingCycle)
{
    record(25, 9600, 25);
    auto rec = loadRecord();
    // This must come before the general information update, which returns 62 while frame 0 holds
    // no place for the load information.
    ASSERT_EQ(Offline_Video_Generate_Load_Info(rec.get(), handle_), 0);
    ASSERT_EQ(Offline_Video_Update_General_Info(handle_), 0);

    OFFLINE_VIDEO_INFO info{};
    ASSERT_EQ(Offline_Video_Decompose_Video_Info(handle_, &info), 0);
    // One frame takes 60 + 132 + 9600 = 9792 bytes, so 25 frames after the 120-byte heads end at
    // 120 + 25 * 9792 = 244920.
    EXPECT_EQ(info.extend_info_offset, 244920u);
    EXPECT_EQ(info.first_raw_data_offset, 120u);
    EXPECT_EQ(info.one_raw_data_length, 9792u);
    EXPECT_TRUE(offline_test::sameBytes(info.frame_orv_mediainfo.magic, "IMVQ", 4));
    EXPECT_EQ(info.frame_orv_mediainfo.version, 257);
    const GENERAL_INFO& g = info.frame_general_info.general_info;
    EXPECT_EQ(g.general_version, 1u);
    EXPECT_EQ(g.width, 80u);
    EXPECT_EQ(g.height, 62u);
    EXPECT_EQ(g.total_time, 1u);
    EXPECT_EQ(g.fps, 25u);
    EXPECT_EQ(g.frame_total, 25u);
    EXPECT_EQ(g.display_width, 640u);
    EXPECT_EQ(g.display_height, 480u);

    const Bytes file = fileBytes();
    // The load information is the last thing in the file; nothing may follow it.
    ASSERT_EQ(file.size(), 244920u + info.extend_info_length);
    EXPECT_EQ(v1fix::getU32(file, 120 + 9792 * 24), OFFLINE_VIDEO_FRAME_MAGIC);  // last frame
    EXPECT_TRUE(offline_test::sameBytes(file.data() + 244920, "HIDR", 4));
    EXPECT_TRUE(Offline_Video_LoadInfo_Fits(file.size(), info));

    auto back = offline_test::newRecord();
    // The decoded record can point into its input, so file has to stay alive while back is in use.
    ASSERT_EQ(Offline_Video_Decompose_LoadInfo(file.data() + 244920, info.extend_info_length, back.get()), 0);
    EXPECT_EQ(back->has_temp_info_flag, 1);
    EXPECT_EQ(back->has_device_info_flag, 1);
    EXPECT_EQ(back->has_calibration_info_flag, 1);
    EXPECT_EQ(back->has_rawData_flag, 0);
    EXPECT_TRUE(offline_test::sameBytes(back->device_info, rec->device_info, 124));
    EXPECT_TRUE(offline_test::sameBytes(back->rules, rec->rules, sizeof rec->rules));
    EXPECT_EQ(back->calibration_file[0].calibration_file_length, 12u);
    ASSERT_EQ(Offline_Video_Generate_Deconstruction(&handle_), 0);
    EXPECT_EQ(handle_, nullptr);

    // Reopened for reading and updating.
    ASSERT_EQ(Offline_Video_Decompose_Construction(path_.c_str(), &handle_), 0);
    OFFLINE_VIDEO_INFO again{};
    EXPECT_EQ(Offline_Video_Decompose_Video_Info(handle_, &again), 0);
    // Closing and reopening must not change a byte of what the reader reports.
    EXPECT_EQ(std::memcmp(&again, &info, sizeof info), 0);
    EXPECT_EQ(Offline_Video_Decompose_Deconstruction(&handle_), 0);
}

TEST_F(OfflineVideo, TotalTimeAtEightFramesPerSecond)
{
    record(20, 100, 8);
    auto rec = loadRecord();
    ASSERT_EQ(Offline_Video_Generate_Load_Info(rec.get(), handle_), 0);
    ASSERT_EQ(Offline_Video_Update_General_Info(handle_), 0);
    OFFLINE_VIDEO_INFO info{};
    ASSERT_EQ(Offline_Video_Decompose_Video_Info(handle_, &info), 0);
    EXPECT_EQ(info.frame_general_info.general_info.frame_total, 20u);
    // 20 / 8 = 2.5 seconds, and the fraction is dropped.
    EXPECT_EQ(info.frame_general_info.general_info.total_time, 2u);
}

TEST_F(OfflineVideo, FrameSizeChoiceAndBufferWriter)
{
    const Bytes data = v1fix::pattern(50, 1);
    for (uint32_t dataFlag : {0u, 1u}) {
        ASSERT_EQ(Offline_Video_Generate_Construction(path_.c_str(), &handle_), 0);
        RVFRAME_HEADER h{};
        RVFRAME_PAYLOAD_HEADER p = payload(50, 25, 0);
        // With StreamLen at zero, the reported frame size shows what DataFlag selects: flag 0
        // counts the 50 raw bytes, 50 + 192 = 242, and flag 1 counts the two headers alone, 192.
        p.StreamLen = 0;
        p.DataFlag = dataFlag;
        ASSERT_EQ(Offline_Video_Generate_One_Raw_Frame(&h, &p, data.data(), 50, handle_), 0);
        OFFLINE_VIDEO_INFO info{};
        ASSERT_EQ(Offline_Video_Decompose_Video_Info(handle_, &info), 0);
        EXPECT_EQ(info.one_raw_data_length, dataFlag ? 192u : 50u + 192u);
        EXPECT_EQ(info.extend_info_offset, 0u);
        ASSERT_EQ(Offline_Video_Generate_Deconstruction(&handle_), 0);
    }

    // The buffer writer gives the same frame bytes as the file writer.
    record(2, 50, 25);
    ASSERT_EQ(Offline_Video_Generate_Deconstruction(&handle_), 0);
    const Bytes file = fileBytes();
    // The nonzero fill makes a byte that the writer skipped show up in the check for zeros below.
    Bytes out(400, 0xEE);
    int32_t written = 0;
    RVFRAME_HEADER h{};
    RVFRAME_PAYLOAD_HEADER p = payload(50, 25, 0);
    ASSERT_EQ(Offline_Video_Generate_One_Raw_Frame_buf(&h, &p, v1fix::pattern(50, 3).data(), 50, out.data(), &written), 0);
    // Frame 0 carries the 120 bytes of file heads in front of its own 192 + 50 bytes.
    EXPECT_EQ(written, 120 + 192 + 50);
    EXPECT_TRUE(offline_test::sameBytes(out.data(), file.data(), 68));  // media head, general head
    EXPECT_TRUE(offline_test::sameBytes(out.data() + 120, file.data() + 120, 242));
    // The 52-byte general body is checked by field instead of against the file: 1, width and
    // height, then 40 zero bytes.
    const Bytes body(out.begin() + 68, out.begin() + 120);
    EXPECT_EQ(v1fix::getU32(body, 0), 1u);
    EXPECT_EQ(v1fix::getU32(body, 4), 80u);
    EXPECT_EQ(v1fix::getU32(body, 8), 62u);
    for (size_t i = 12; i < 52; ++i)
        EXPECT_EQ(body[i], 0) << i;
    h = RVFRAME_HEADER{};
    h.frame_index = 1;
    h.time_stamp = 40;
    p = payload(50, 25, 1);
    ASSERT_EQ(Offline_Video_Generate_One_Raw_Frame_buf(&h, &p, v1fix::pattern(50, 3).data(), 50, out.data(), &written), 0);
    // A later frame comes without the file heads and starts at the beginning of the buffer, so its
    // 242 bytes match the file from 120 + 242 = 362 on.
    EXPECT_EQ(written, 192 + 50);
    EXPECT_TRUE(offline_test::sameBytes(out.data(), file.data() + 120 + 242, 242));
    EXPECT_EQ(Offline_Video_Generate_One_Raw_Frame_buf(&h, &p, nullptr, 50, out.data(), &written), 17);
    EXPECT_EQ(Offline_Video_Generate_One_Raw_Frame_buf(&h, &p, out.data(), 0, out.data(), &written), 17);
}

TEST_F(OfflineVideo, FixUps)
{
    // A file without load information.
    record(3, 100, 5);
    const Bytes before = fileBytes();
    // The refusal must come before any write, which the unchanged bytes confirm.
    EXPECT_EQ(Offline_Video_Update_General_Info(handle_), 62);
    EXPECT_EQ(fileBytes(), before);
    OFFLINE_VIDEO_INFO info{};
    EXPECT_EQ(Offline_Video_Decompose_Video_Info(handle_, &info), 0);
    EXPECT_EQ(info.extend_info_offset, 0u);
    // A zero place or a zero length is refused, since a zero place means that no load information
    // is recorded.
    EXPECT_EQ(Offline_Video_Update_One_Frame_Header(0, 10, handle_), 17);
    EXPECT_EQ(Offline_Video_Update_One_Frame_Header(10, 0, handle_), 17);
    EXPECT_EQ(fileBytes(), before);

    // 64-bit place.
    ASSERT_EQ(Offline_Video_Update_One_Frame_Header_Ex(0x123456789ull, 77, handle_), 0);
    Bytes b = fileBytes();
    EXPECT_EQ(v1fix::getU32(b, 120 + 12), 0x23456789u);
    EXPECT_EQ(v1fix::getU32(b, 120 + 16), 77u);
    EXPECT_EQ(v1fix::getU32(b, 120 + 20), 0u);
    EXPECT_EQ(v1fix::getU32(b, 120 + 28), 1u);
    ASSERT_EQ(Offline_Video_Decompose_Video_Info(handle_, &info), 0);
    EXPECT_EQ(info.extend_info_offset, 0x123456789ull);

    // Caller's frame total and display values.
    const GENERAL_INFO_EX_PARAM param{8000, 640, 480};
    ASSERT_EQ(Offline_Video_Update_General_Info_Ex(&param, handle_), 0);
    b = fileBytes();
    EXPECT_EQ(v1fix::getU32(b, 88), 8000u);
    // The time follows from the caller's total, not from the frames in the file: 8000 / 5 = 1600
    // seconds.
    EXPECT_EQ(v1fix::getU32(b, 80), 1600u);
    // 480 is stored before 640, the reverse of their order in the parameter block.
    EXPECT_EQ(v1fix::getU32(b, 92), 480u);
    EXPECT_EQ(v1fix::getU32(b, 96), 640u);

    // Every header gets the place, the length, the high half and its own index.
    const GENERAL_INFO_EX_PARAM three{3, 640, 480};
    ASSERT_EQ(Offline_Video_Update_General_Info_Ex(&three, handle_), 0);
    ASSERT_EQ(Offline_Video_Update_Frame_Header(handle_), 0);
    b = fileBytes();
    for (uint32_t i = 0; i < 3; ++i) {
        // A frame is 60 + 132 + 100 = 292 bytes, so the headers start at 120, 412 and 704.
        const size_t at = 120 + size_t(i) * 292;
        EXPECT_EQ(v1fix::getU32(b, at), OFFLINE_VIDEO_FRAME_MAGIC);
        EXPECT_EQ(v1fix::getU32(b, at + 12), 0x23456789u);
        EXPECT_EQ(v1fix::getU32(b, at + 16), 77u);
        EXPECT_EQ(v1fix::getU32(b, at + 20), i);
        EXPECT_EQ(v1fix::getU32(b, at + 24), i * 200);  // time stamp kept
        EXPECT_EQ(v1fix::getU32(b, at + 28), 1u);
    }
    EXPECT_EQ(Offline_Video_Update_General_Info_Ex(nullptr, handle_), 17);
    EXPECT_EQ(Offline_Video_Update_Frame_Header(nullptr), 17);
}

TEST_F(OfflineVideo, LoadInformationBeyondTwoGigabytes)
{
    record(1, 100, 5);
    // 3 GiB is above the signed 32-bit limit of 2147483647. The cast keeps the shift from
    // overflowing int, and the extended range takes up hardly any disk space. The refusal shares
    // status 20 with seek and tell failures.
    ASSERT_EQ(ftruncate(fileno(handle_), off_t(3) << 30), 0);  // sparse
    auto rec = loadRecord();
    EXPECT_EQ(Offline_Video_Generate_Load_Info(rec.get(), handle_), 20);
}

TEST_F(OfflineVideo, ReaderChecks)
{
    record(2, 100, 5);
    ASSERT_EQ(Offline_Video_Generate_Deconstruction(&handle_), 0);
    const Bytes good = fileBytes();

    // Opening must succeed for damaged files too; the content is judged when the video information
    // is read.
    auto statusOf = [&](const Bytes& bytes) {
        writeFile(bytes);
        FILE* f = nullptr;
        EXPECT_EQ(Offline_Video_Decompose_Construction(path_.c_str(), &f), 0);
        OFFLINE_VIDEO_INFO info{};
        const int32_t st = Offline_Video_Decompose_Video_Info(f, &info);
        EXPECT_EQ(Offline_Video_Decompose_Deconstruction(&f), 0);
        return st;
    };
    Bytes b = good;
    b[0] = 'X';
    EXPECT_EQ(statusOf(b), 0);  // the media head is not checked
    b = good;
    b[40] = 'X';
    EXPECT_EQ(statusOf(b), 65);
    // The cuts fall one byte short of a boundary: 40 ends the media head, 120 the general
    // information, 180 the frame header and 312 the payload header.
    EXPECT_EQ(statusOf(Bytes(good.begin(), good.begin() + 39)), 32);
    EXPECT_EQ(statusOf(Bytes(good.begin(), good.begin() + 119)), 67);
    EXPECT_EQ(statusOf(Bytes(good.begin(), good.begin() + 179)), 33);
    EXPECT_EQ(statusOf(Bytes(good.begin(), good.begin() + 311)), 34);
    b = good;
    b[120] = 'X';
    // A bad magic gives the same status as a cut header: 33 for the frame header, 34 for the
    // payload header at 120 + 60 = 180.
    EXPECT_EQ(statusOf(b), 33);
    b = good;
    b[180] = 0;
    EXPECT_EQ(statusOf(b), 34);
    OFFLINE_VIDEO_INFO info{};
    EXPECT_EQ(Offline_Video_Decompose_Video_Info(nullptr, &info), 17);

    // One frame in memory.
    const uint8_t* frame = good.data() + 120;
    FRAME_ONE_RAW_INFO one{};
    uint32_t len = 191;
    EXPECT_EQ(Offline_Video_Decompose_One_Raw_Frame(frame, &len, &one), 17);
    // 192 bytes cover just the two headers. The call still reports data_len 100, which comes from
    // the payload header, and data points into the caller's buffer, so that buffer must outlive
    // the result.
    len = 192;
    ASSERT_EQ(Offline_Video_Decompose_One_Raw_Frame(frame, &len, &one), 0);
    EXPECT_EQ(one.data, frame + 192);
    EXPECT_EQ(one.data_len, 100u);
    EXPECT_EQ(one.payload_header.FrameWidth, 80u);
    EXPECT_EQ(one.frame_header.frame_index, 0u);
    Bytes bad(good.begin() + 120, good.begin() + 312);
    bad[60] = 0;
    EXPECT_EQ(Offline_Video_Decompose_One_Raw_Frame(bad.data(), &len, &one), 34);
    // Both magics are now broken, and 33 shows that the frame header is checked before the payload
    // header.
    bad[0] = 0;
    EXPECT_EQ(Offline_Video_Decompose_One_Raw_Frame(bad.data(), &len, &one), 33);
    EXPECT_EQ(Offline_Video_Decompose_One_Raw_Frame(nullptr, &len, &one), 17);

    // Load information arguments and the fit test.
    FRAME_LOAD_INFO* none = nullptr;
    // These calls also pass a null record, so the statuses fix the order of checks: data pointer,
    // length, then record.
    EXPECT_EQ(Offline_Video_Decompose_LoadInfo(nullptr, 10, none), 32);
    EXPECT_EQ(Offline_Video_Decompose_LoadInfo(good.data(), 0, none), 33);
    EXPECT_EQ(Offline_Video_Decompose_LoadInfo(good.data(), 10, none), 37);
    auto rec = offline_test::newRecord();
    // The file starts with the media head, not with a load information block, hence 64.
    EXPECT_EQ(Offline_Video_Decompose_LoadInfo(good.data(), uint32_t(good.size()), rec.get()), 64);
    OFFLINE_VIDEO_INFO fits{};
    fits.extend_info_offset = 1000;
    fits.extend_info_length = 120;
    // 1000 + 120 = 1120 ends exactly at the file size, which is allowed; 1119 is one byte short.
    EXPECT_TRUE(Offline_Video_LoadInfo_Fits(1120, fits));
    EXPECT_FALSE(Offline_Video_LoadInfo_Fits(1119, fits));
    // Even in a large file a length below 120 or above 64 MiB is refused.
    fits.extend_info_length = 119;
    EXPECT_FALSE(Offline_Video_LoadInfo_Fits(5000, fits));
    fits.extend_info_length = (64u << 20) + 1;
    EXPECT_FALSE(Offline_Video_LoadInfo_Fits(uint64_t(1) << 40, fits));
    // The sum wraps around: 2^64 - 1 + 200 becomes 199, which a plain comparison with the file
    // size would accept.
    fits.extend_info_offset = ~uint64_t(0);
    fits.extend_info_length = 200;
    EXPECT_FALSE(Offline_Video_LoadInfo_Fits(~uint64_t(0), fits));
}

TEST_F(OfflineVideo, ConstructionArguments)
{
    // The dummy pointer is not dereferenced. It shows that a failed open sets the output to null
    // instead of leaving the old value.
    FILE* f = reinterpret_cast<FILE*>(0x1);
    EXPECT_EQ(Offline_Video_Decompose_Construction((path_ + ".missing").c_str(), &f), 18);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(Offline_Video_Decompose_Construction(nullptr, &f), 17);
    EXPECT_EQ(Offline_Video_Generate_Construction(path_.c_str(), nullptr), 17);
    EXPECT_EQ(Offline_Video_Generate_Deconstruction(nullptr), 17);
    f = nullptr;
    EXPECT_EQ(Offline_Video_Generate_Deconstruction(&f), 17);
}

// nth counts calls of one kind from 1, and status is what the frame writer must return when that
// call fails.
struct Injection {
    const char* step;
    filestream::Call kind;
    int nth;
    int32_t status;
    size_t kept;   // bytes written before the failing step (media head 40, general information
                   // 80, frame header 60, payload header 132, then the data)
};

TEST_F(OfflineVideo, FailureInjectionOnTheFirstFrame)
{
    // Calls of frame 0: seek, write media head, flush, seek, write general head, write body,
    // flush, seek, write frame header, write payload, write data, flush.
    const Injection cases[] = {
        {"media head write", filestream::Call::Write, 1, 36, 0},
        {"media head flush", filestream::Call::Flush, 1, 36, 40},
        {"general head", filestream::Call::Write, 2, 68, 40},
        {"general body", filestream::Call::Write, 3, 68, 68},
        {"general flush", filestream::Call::Flush, 2, 68, 120},
        {"frame header", filestream::Call::Write, 4, 37, 120},
        {"payload header", filestream::Call::Write, 5, 38, 180},
        {"data", filestream::Call::Write, 6, 39, 312},
        {"flush after frame", filestream::Call::Flush, 3, 41, 412},
        {"first seek", filestream::Call::Seek, 1, 20, 0},
        {"seek to the end", filestream::Call::Seek, 3, 20, 120},
    };
    const Bytes data = v1fix::pattern(100, 3);
    // The file of the same frame without a failure.
    ASSERT_EQ(Offline_Video_Generate_Construction(path_.c_str(), &handle_), 0);
    {
        RVFRAME_HEADER h{};
        const RVFRAME_PAYLOAD_HEADER p = payload(100, 5, 0);
        ASSERT_EQ(Offline_Video_Generate_One_Raw_Frame(&h, &p, data.data(), 100, handle_), 0);
    }
    ASSERT_EQ(Offline_Video_Generate_Deconstruction(&handle_), 0);
    const Bytes reference = fileBytes();
    // 120 + 192 + 100 = 412 bytes; the cases below compare their files with a prefix of this one.
    ASSERT_EQ(reference.size(), 412u);
    for (const Injection& c : cases) {
        SCOPED_TRACE(c.step);
        ASSERT_EQ(Offline_Video_Generate_Construction(path_.c_str(), &handle_), 0);
        // Armed after construction, so that calls made while opening the file do not shift the
        // counts.
        filestream::resetControl();
        filestream::failNthCall(c.kind, c.nth);
        RVFRAME_HEADER h{};
        const RVFRAME_PAYLOAD_HEADER p = payload(100, 5, 0);
        EXPECT_EQ(Offline_Video_Generate_One_Raw_Frame(&h, &p, data.data(), 100, handle_), c.status);
        ASSERT_EQ(Offline_Video_Generate_Deconstruction(&handle_), 0);
        // What was written before the failing step stays.
        const Bytes file = fileBytes();
        // Fatal on purpose: the iterator arithmetic below needs at least kept bytes in the file.
        ASSERT_GE(file.size(), c.kept);
        EXPECT_EQ(Bytes(file.begin(), file.begin() + long(c.kept)), Bytes(reference.begin(), reference.begin() + long(c.kept)));
        if (c.status == 37) {
            ASSERT_EQ(file.size(), 120u);
            EXPECT_TRUE(offline_test::sameBytes(file.data(), "IMVQ", 4));
        }
        if (c.status == 39) {
            EXPECT_EQ(file.size(), 120u + 192u);
        }
    }
}

TEST_F(OfflineVideo, FailureInjectionOnLoadInformationAndClose)
{
    record(2, 100, 5);
    auto rec = loadRecord();
    filestream::resetControl();
    // Arming starts a new count and fails a single call: after the second read has failed below,
    // the next update reads normally and returns 62.
    filestream::failNthCall(filestream::Call::Write, 1);
    EXPECT_EQ(Offline_Video_Generate_Load_Info(rec.get(), handle_), 64);
    filestream::failNthCall(filestream::Call::Flush, 1);
    EXPECT_EQ(Offline_Video_Generate_Load_Info(rec.get(), handle_), 64);
    filestream::failNthCall(filestream::Call::Seek, 1);
    EXPECT_EQ(Offline_Video_Generate_Load_Info(rec.get(), handle_), 20);
    filestream::failNthCall(filestream::Call::Tell, 1);
    EXPECT_EQ(Offline_Video_Generate_Load_Info(rec.get(), handle_), 20);
    // The place is recorded through the frame-0 fix-up: its write fails with 37.
    filestream::failNthCall(filestream::Call::Write, 2);
    EXPECT_EQ(Offline_Video_Generate_Load_Info(rec.get(), handle_), 37);
    filestream::failNthCall(filestream::Call::Seek, 1);
    EXPECT_EQ(Offline_Video_Update_General_Info(handle_), 20);
    // The update reads the frame header and then the payload header, with the same statuses, 33
    // and 34, as the reader.
    filestream::failNthCall(filestream::Call::Read, 1);
    EXPECT_EQ(Offline_Video_Update_General_Info(handle_), 33);
    filestream::failNthCall(filestream::Call::Read, 2);
    EXPECT_EQ(Offline_Video_Update_General_Info(handle_), 34);
    EXPECT_EQ(Offline_Video_Update_General_Info(handle_), 62);  // no place recorded yet
    ASSERT_EQ(Offline_Video_Generate_Load_Info(rec.get(), handle_), 0);
    filestream::failNthCall(filestream::Call::Write, 1);
    EXPECT_EQ(Offline_Video_Update_General_Info(handle_), 68);
    filestream::failNthCall(filestream::Call::Close, 1);
    // The handle is null even when closing fails, so the caller cannot close it again and TearDown
    // skips it.
    EXPECT_EQ(Offline_Video_Generate_Deconstruction(&handle_), 19);
    EXPECT_EQ(handle_, nullptr);
}

TEST_F(OfflineVideo, LoadInformationIntoABuffer)
{
    auto rec = loadRecord();
    uint32_t size = 0;
    ASSERT_EQ(Offline_Pic_Get_Size(rec.get(), &size), 0);
    // The buffer writer takes no capacity, so the caller must provide enough room; the extra 10000
    // bytes are slack on top of the picture size.
    Bytes out(size + size % 4 + 10000);
    int32_t length = 0;
    ASSERT_EQ(Offline_Video_Generate_Load_Info_buf(rec.get(), out.data(), &length), 0);
    auto back = offline_test::newRecord();
    EXPECT_EQ(Offline_Video_Decompose_LoadInfo(out.data(), uint32_t(length), back.get()), 0);
    EXPECT_EQ(back->has_device_info_flag, 1);
    EXPECT_EQ(Offline_Video_Generate_Load_Info_buf(nullptr, out.data(), &length), 17);
    // Changed last because it spoils the record: a rule count of 300 is refused with 16.
    rec->rule_cnt[0] = 300;
    EXPECT_EQ(Offline_Video_Generate_Load_Info_buf(rec.get(), out.data(), &length), 16);
}

TEST_F(OfflineVideo, WriterMatchesTheIndependentFixture)
{
    const videofix::VideoSpec spec;
    const Bytes expected = videofix::videoFile(spec);
    // The block stays in scope until the file is written, because the decoded record can point
    // into it.
    const Bytes block = videofix::loadInfoBlock();
    auto load = offline_test::newRecord();
    ASSERT_EQ(Offline_Video_Decompose_LoadInfo(block.data(), uint32_t(block.size()), load.get()), 0);

    ASSERT_EQ(Offline_Video_Generate_Construction(path_.c_str(), &handle_), 0);
    const Bytes data = v1fix::pattern(spec.dataLen, 5);
    for (uint32_t i = 0; i < spec.frames; ++i) {
        RVFRAME_HEADER h{};
        h.frame_index = i;
        h.time_stamp = i * 1000 / spec.fps;
        // Filled by hand because payload() also sets StdStamp and AbsTime, and here both stay
        // zero. The final comparison covers the whole file, so one differing byte in a header, the
        // data or the load information fails the test.
        RVFRAME_PAYLOAD_HEADER p{};
        p.MagicNo = OFFLINE_VIDEO_PAYLOAD_MAGIC;
        p.HeaderLen = 132;
        p.FormatCode = 5;
        p.StreamLen = spec.dataLen;
        p.FormatFlag = 1;
        p.stRTDataInfo.FrmNum = i;
        p.FrameWidth = spec.width;
        p.FrameHeight = spec.height;
        p.RawDataLen = spec.dataLen;
        p.FrameRate = spec.fps;
        p.DataType = 2;
        ASSERT_EQ(Offline_Video_Generate_One_Raw_Frame(&h, &p, data.data(), spec.dataLen, handle_), 0);
    }
    ASSERT_EQ(Offline_Video_Generate_Load_Info(load.get(), handle_), 0);
    ASSERT_EQ(Offline_Video_Update_General_Info(handle_), 0);
    ASSERT_EQ(Offline_Video_Generate_Deconstruction(&handle_), 0);
    EXPECT_EQ(fileBytes(), expected);
}

} // namespace
