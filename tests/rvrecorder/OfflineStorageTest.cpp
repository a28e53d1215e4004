// Recording files through the storage with a fake controller: the frames, heads and block
// read back through the engine's reader; failures leave the thread's last error, keep the
// ".part" file and never touch an earlier file at the path.
#include "platform/filestream/filestream.h"
#include "rvrecorder/BackgroundWorker.h"
#include "rvrecorder/LastError.h"
#include "rvrecorder/OfflineStorage.h"
#include "tests/rvrecorder/RecorderTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <future>
#include <thread>

using namespace OndraRVR;

namespace {

// Stands in for the recorder that owns a storage: it supplies the query and the request, and notes
// when the storage reports a finished file. A test changes `query` or `request` before the storage
// reads them.
class FakeController : public RecordStorageClient
{
public:
    // The requested rate of 10 fps, not the 25 fps the test frames carry, is what the files are
    // expected to show.
    FakeController() : query(std::make_shared<rvrtest::FakeQuery>()) { request.frameRate = 10; }
    std::shared_ptr<AddiInfoQuery> addiInfoQuery() const override { return query; }
    const RawRecordParam& recordRequest() const override { return request; }
    void onRecordFileFinished() override
    {
        ++finished;
        // Looked up inside the callback, so a test can tell that the file already had its final
        // name when it was reported, not merely some time later.
        finishedPathExisted = QFileInfo::exists(QString::fromStdString(expectedPath));
    }

    std::shared_ptr<rvrtest::FakeQuery> query;
    RawRecordParam request;
    int finished = 0;
    std::string expectedPath;
    bool finishedPathExisted = false;
};

// Last error of a fresh thread after `work` ran on it.
template <class Work>
int32_t lastErrorAfter(Work work)
{
    // Starts at -1 so that a result of 0 can only come from lastError() itself. The thread writes
    // it and the caller reads it after the join, so no lock is needed.
    int32_t code = -1;
    // The last error belongs to a thread: a new one carries nothing over from earlier failures,
    // and the test's own thread stays untouched.
    std::thread t([&] {
        work();
        code = lastError();
    });
    t.join();
    return code;
}

class OfflineStorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = (dir.path() + "/clip.hrv").toStdString();
        controller.expectedPath = path;
        // Planned failures are shared by the whole process, so they are cleared before and after
        // each test; one left over would hit the next test's writes.
        filestream::resetControl();
    }
    void TearDown() override { filestream::resetControl(); }

    // Writes frames 0 to n - 1 and stops at the first refusal. Each frame differs in its stamp
    // (1000 + i) and its data seed (i), so a lost or swapped frame shows when the file is read
    // back.
    bool writeFrames(COfflineStorage& storage, uint32_t n)
    {
        for (uint32_t i = 0; i < n; ++i)
            if (!storage.writeOneFrame(rvrtest::makeFrame(kWidth, kHeight, 25, 1000 + i, static_cast<uint16_t>(i)),
                                       path.c_str(), false))
                return false;
        return true;
    }

    static constexpr uint32_t kWidth = 16;
    static constexpr uint32_t kHeight = 6;
    // Two bytes per pixel: 16 x 6 x 2 = 192 bytes of raw data.
    static constexpr uint32_t kRaw = kWidth * kHeight * 2;
    // Each frame has 192 bytes of heads, a 60-byte frame header and a 132-byte payload header,
    // before its raw data: 192 + 192 = 384 bytes in the file.
    static constexpr uint32_t kFrame = 192 + kRaw;

    QTemporaryDir dir;
    std::string path;
    FakeController controller;
};

} // namespace

TEST_F(OfflineStorageTest, TwentyFiveFramesFinishedReadBackWithHeadsBlockAndGeneralInformation)
{
    rvrtest::LogCapture log;
    COfflineStorage storage(&controller);
    ASSERT_TRUE(writeFrames(storage, 25));
    // The running byte count is the size of the file being written.
    EXPECT_EQ(storage.fileBytes(), uint64_t{120} + 25 * kFrame);
    EXPECT_EQ(QFileInfo(QString::fromStdString(path + ".part")).size(), qint64(storage.fileBytes()));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));

    // The last argument ends the recording; the frame passed with it is empty and adds nothing to
    // the count of 25.
    ASSERT_TRUE(storage.writeOneFrame(STREAM_FRAME_INFO{}, path.c_str(), true));
    EXPECT_EQ(controller.finished, 1);
    EXPECT_TRUE(controller.finishedPathExisted);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path + ".part")));
    EXPECT_FALSE(storage.isFileOpen());

    FILE* f = filestream::open(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    OFFLINE_VIDEO_INFO info{};
    EXPECT_EQ(Offline_Video_Decompose_Video_Info(f, &info), 0);
    filestream::close(f);
    const GENERAL_INFO& g = info.frame_general_info.general_info;
    EXPECT_EQ(g.frame_total, 25u);
    EXPECT_EQ(g.fps, 10u);
    EXPECT_EQ(g.display_height, 320u);  // the query's raw width
    EXPECT_EQ(g.display_width, 258u);   // and height
    EXPECT_EQ(info.one_raw_data_length, kFrame);

    const std::vector<uint8_t> bytes = rvrtest::readFile(path);
    // The block follows the last frame: 120 + 25 x 384 = 9720, and its 64 bytes bring the file to
    // 9784.
    const uint64_t blockAt = 120 + uint64_t{25} * kFrame;
    ASSERT_EQ(bytes.size(), blockAt + 64);
    EXPECT_EQ(info.extend_info_offset, blockAt);
    EXPECT_EQ(info.extend_info_length, 64u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + blockAt, bytes.end()), std::vector<uint8_t>(64, 0xA5));

    // The first frame, the first one of the second second at 10 fps, and the last.
    for (uint32_t i : {0u, 10u, 24u}) {
        SCOPED_TRACE(i);
        const uint8_t* at = bytes.data() + 120 + uint64_t{i} * kFrame;
        RVFRAME_HEADER fh;
        Offline_Video_Load_Frame_Header(at, &fh);
        RVFRAME_PAYLOAD_HEADER p;
        Offline_Video_Load_Payload_Header(at + 60, &p);
        EXPECT_EQ(fh.frame_index, i);
        // The time follows from index and requested rate, not from the source's stamp: frame 24 at
        // 10 fps is at 2400 ms.
        EXPECT_EQ(fh.time_stamp, i * 100);
        EXPECT_EQ(p.MagicNo, 0x70827773u);
        EXPECT_EQ(p.HeaderLen, 132u);
        EXPECT_EQ(p.FormatCode, 5u);
        EXPECT_EQ(p.FormatFlag, 1u);
        EXPECT_EQ(p.stRTDataInfo.FrmNum, i);
        EXPECT_EQ(p.FrameRate, 10u);
        EXPECT_EQ(p.DataType, 2u);
        EXPECT_EQ(p.StreamLen, kRaw);
        EXPECT_EQ(p.stRTDataInfo.StdStamp, 1000 + i);
        EXPECT_EQ(p.AbsTime[0], 2024);
        EXPECT_EQ(p.AbsTime[7], 7);
        EXPECT_EQ(p.FrameWidth, kWidth);
        EXPECT_EQ(p.FrameHeight, kHeight);
        EXPECT_EQ(p.RawDataLen, kRaw);
        EXPECT_EQ(p.DataFlag, 0u);
        EXPECT_EQ(p.reserved60, 0u);
        // Only the data is compared, so the stamp given here does not matter; the seed must be the
        // frame's index.
        const std::vector<uint8_t> raw = *rvrtest::makeFrame(kWidth, kHeight, 25, 0, static_cast<uint16_t>(i)).data;
        EXPECT_EQ(std::vector<uint8_t>(at + 192, at + kFrame), raw);
    }
    EXPECT_TRUE(log.contains("Record End: file name = " + QString::fromStdString(path) + " ;frameCount = 25."));
}

TEST_F(OfflineStorageTest, CompressionFlagAndStreamLengthAreCopied)
{
    COfflineStorage storage(&controller);
    STREAM_FRAME_INFO frame = rvrtest::makeFrame(kWidth, kHeight, 25, 5);
    frame.header->DataFlag = 1;
    // Deliberately different from the 192 bytes of raw data, so a length computed from the frame
    // size would be noticed.
    frame.header->StreamLen = 77;
    ASSERT_TRUE(storage.writeOneFrame(frame, path.c_str(), false));
    ASSERT_TRUE(storage.writeOneFrame(STREAM_FRAME_INFO{}, path.c_str(), true));
    const std::vector<uint8_t> bytes = rvrtest::readFile(path);
    ASSERT_GE(bytes.size(), 120u + 192u);
    RVFRAME_PAYLOAD_HEADER p;
    // The first frame's payload header: 120 bytes before the first frame, then its 60-byte frame
    // header.
    Offline_Video_Load_Payload_Header(bytes.data() + 180, &p);
    EXPECT_EQ(p.DataFlag, 1u);
    EXPECT_EQ(p.StreamLen, 77u);
}

TEST_F(OfflineStorageTest, FinishingWithoutAnOpenFileSucceedsAndWritesNothing)
{
    COfflineStorage storage(&controller);
    EXPECT_TRUE(storage.writeOneFrame(STREAM_FRAME_INFO{}, path.c_str(), true));
    // A missing path is refused even when there is no file to finish.
    EXPECT_FALSE(storage.writeOneFrame(STREAM_FRAME_INFO{}, nullptr, true));
    EXPECT_EQ(controller.finished, 0);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(OfflineStorageTest, EmptyBlockFailsTheFinishOnTheWorkerThreadOnly)
{
    const std::vector<uint8_t> earlier(300, 0x42);
    ASSERT_TRUE(rvrtest::writeFile(path, earlier));
    // The storage asks for the block when it finishes the file, so the frames below are still
    // written and only the finish fails.
    controller.query->addiInfo.clear();
    rvrtest::LogCapture log;
    COfflineStorage storage(&controller);
    ASSERT_TRUE(writeFrames(storage, 3));

    Quillon::BackgroundWorker worker;
    std::promise<std::pair<bool, int32_t>> result;
    worker.enqueue([&] {
        const bool ok = storage.writeOneFrame(STREAM_FRAME_INFO{}, path.c_str(), true);
        // The error has to be read inside the task, on the thread that failed; the test's thread
        // would see its own value, which is still 0 below.
        result.set_value({ok, lastError()});
    });
    auto answer = result.get_future();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    const auto [ok, workerError] = answer.get();
    EXPECT_FALSE(ok);
    EXPECT_EQ(workerError, RecordError::LoadInfoFailed);
    EXPECT_EQ(lastError(), 0);
    EXPECT_EQ(controller.finished, 0);
    EXPECT_FALSE(storage.isFileOpen());
    EXPECT_TRUE(log.contains("Offline_Video_Update_One_Frame_Header() failed：struAddInfoBin.uSize = 0."));
    EXPECT_TRUE(log.contains("Offline_Video_Generate_Load_Info() failed：file name = "));

    // The earlier file is intact, the failed one kept as it is, its general body counting
    // the frames of its last checkpoint (the first frame: no second was completed here).
    EXPECT_EQ(rvrtest::readFile(path), earlier);
    const std::vector<uint8_t> part = rvrtest::readFile(path + ".part");
    // The failed finish added nothing: 120 + 3 x 384 = 1272 bytes.
    ASSERT_EQ(part.size(), 120u + 3 * kFrame);
    FRAME_GENERAL_INFO general{};
    Offline_Video_Load_General_Info(part.data() + 40, &general);
    EXPECT_EQ(general.general_info.frame_total, 1u);
}

TEST_F(OfflineStorageTest, UnwritableFolderFailsCreationWithLastErrorOne)
{
    rvrtest::LogCapture log;
    COfflineStorage storage(&controller);
    // The storage does not create folders, so the file cannot be opened and creation fails before
    // any frame is written.
    const std::string missing = (dir.path() + "/no/such/folder/clip.hrv").toStdString();
    bool ok = true;
    // `ok` is set on the helper's thread and read after its join.
    EXPECT_EQ(lastErrorAfter([&] {
                  ok = storage.writeOneFrame(rvrtest::makeFrame(kWidth, kHeight, 25, 0), missing.c_str(), false);
              }),
              RecordError::CreateFailed);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(storage.isFileOpen());
    EXPECT_TRUE(log.contains("[FAIL]COfflineStorage::writeOneFrame: Offline_Video_Generate_Construction() "
                             "failed：file name = "
                             + QString::fromStdString(missing) + ".\n"));
}

// A write that fails in the middle of a recording closes the file but leaves its good frames in
// the ".part" file, and the same storage can record again afterwards.
TEST_F(OfflineStorageTest, FailingAppendGivesLastErrorFourAndKeepsBothFiles)
{
    const std::vector<uint8_t> earlier(300, 0x17);
    ASSERT_TRUE(rvrtest::writeFile(path, earlier));
    rvrtest::LogCapture log;
    COfflineStorage storage(&controller);
    ASSERT_TRUE(writeFrames(storage, 2));
    bool ok = true;
    EXPECT_EQ(lastErrorAfter([&] {
                  // Planned only after two frames are on the disk, so the very next write, the
                  // first one of the third frame, is the one that fails.
                  filestream::failNthCall(filestream::Call::Write, 1);
                  ok = storage.writeOneFrame(rvrtest::makeFrame(kWidth, kHeight, 25, 0), path.c_str(), false);
              }),
              RecordError::AppendFailed);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(storage.isFileOpen());
    // The count in the message is of frames already written, so the failing third frame is
    // reported as 2.
    EXPECT_TRUE(log.contains("Offline_Video_Generate_One_Raw_Frame() failed：file name = "
                             + QString::fromStdString(path) + " frameCount = 2 rawDataLen = "
                             + QString::number(kRaw) + ".\n"));
    EXPECT_EQ(rvrtest::readFile(path), earlier);
    // No byte of the failed frame is in the file: 120 + 2 x 384 = 888.
    EXPECT_EQ(rvrtest::readFile(path + ".part").size(), 120u + 2 * kFrame);

    // The next frame starts a new file from index 0.
    ASSERT_TRUE(writeFrames(storage, 1));
    // Counting started again; going on from the failed file would give 3.
    EXPECT_EQ(storage.frameCount(), 1u);
}

// Time is index x 1000 / rate in whole milliseconds, rounded down: frame 7 at 30 fps is 7000 / 30
// = 233.
TEST(FrameTime, ComputedInSixtyFourBitsAndKeptAsLowThirtyTwo)
{
    struct Case {
        uint32_t index;
        uint32_t rate;
        uint32_t ms;
    };
    // 100000000 at 25 fps gives 4000000000, which still fits 32 bits. 4294968 at 1 fps gives
    // 4294968000, past 4294967296, so only the remainder 704 is kept. A rate of 0 gives 0 instead
    // of a division by zero.
    const Case cases[] = {
        {0, 10, 0},
        {10, 10, 1000},
        {7, 30, 233},
        // 32-bit arithmetic would wrap index x 1000 here and give 6 and 28.
        {100000000, 25, 4000000000u},
        {4294968, 1, static_cast<uint32_t>(4294968000ull)},
        {5, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frameTimeMs(c.index, c.rate), c.ms) << c.index << " / " << c.rate;
}
