// The recorder handle end to end on the record worker: which frames of a second are written,
// how recordings start, stop, split and end, where their files go, what the callbacks get,
// and what destroying a recorder does to its file.
#include "platform/filestream/filestream.h"
#include "rvrecorder/RecordControler.h"
#include "rvrecorder/RecorderTestHooks.h"
#include "rvrecorder/include/RecordingRecovery.h"
#include "rvrecorder/include/ThermalRawDataRecorder.h"
#include "tests/rvrecorder/RecorderTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

// Under a sanitizer the heap is asked through its allocator (ThreadSanitizer's shadow memory
// would count in the resident size).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RECORDER_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RECORDER_TEST_ASAN 1
#endif
#endif
#if defined(RECORDER_TEST_ASAN)
#include <sanitizer/allocator_interface.h>
#endif

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

using namespace OndraRVR;

namespace {

constexpr uint32_t kWidth = 8;
constexpr uint32_t kHeight = 5;
constexpr uint32_t kFrameBytes = 192 + kWidth * kHeight * 2;
constexpr uint64_t kEnough = 5ull << 30;

struct VideoRead
{
    int32_t status = -1;
    OFFLINE_VIDEO_INFO info{};
    std::vector<uint32_t> stamps;   // StdStamp of every frame
    std::vector<uint32_t> rates;    // payload frame rate of every frame
};

VideoRead readVideo(const std::string& path)
{
    VideoRead r;
    FILE* f = filestream::open(path.c_str(), "rb");
    if (!f)
        return r;
    r.status = Offline_Video_Decompose_Video_Info(f, &r.info);
    filestream::close(f);
    const std::vector<uint8_t> bytes = rvrtest::readFile(path);
    for (uint64_t at = 120; at + kFrameBytes <= r.info.extend_info_offset && at + kFrameBytes <= bytes.size();
         at += kFrameBytes) {
        RVFRAME_PAYLOAD_HEADER p;
        Offline_Video_Load_Payload_Header(bytes.data() + at + 60, &p);
        r.stamps.push_back(p.stRTDataInfo.StdStamp);
        r.rates.push_back(p.FrameRate);
    }
    return r;
}

// Waits (generously) until the file exists.
bool waitForFile(const std::string& path)
{
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(QString::fromStdString(path))) {
        if (timer.elapsed() > 60000)
            return false;
        QThread::msleep(2);
    }
    return true;
}

class RecorderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        testhooks::reset();
        // Recordings here never depend on how full the machine's disk is: the free-space
        // tests set their own figures.
        testhooks::setFreeSpaceProvider([](const std::string&, uint64_t* bytes) {
            *bytes = uint64_t(1) << 40;
            return true;
        });
        filestream::resetControl();
        query = std::make_shared<rvrtest::FakeQuery>();
    }
    void TearDown() override
    {
        testhooks::reset();
        filestream::resetControl();
    }

    std::string base(const std::string& name) const { return (dir.path() + "/" + QString::fromStdString(name)).toStdString(); }

    RawRecordParam request(const std::string& name, int32_t rate, rvrtest::CallbackLog& log, int32_t fileType = 1)
    {
        RawRecordParam r;
        r.fileType = fileType;
        r.frameRate = rate;
        r.path = base(name);
        r.user = &log;
        r.callback = &rvrtest::CallbackLog::callback;
        return r;
    }

    // `count` frames of a `rate` fps source; StdStamp is the position in its second (1-based).
    static void feed(CThermalRawDataRecorder& recorder, uint32_t rate, uint32_t count, uint32_t first = 0)
    {
        for (uint32_t k = first; k < first + count; ++k)
            recorder.inputData(rvrtest::makeFrame(kWidth, kHeight, rate, k % rate + 1, static_cast<uint16_t>(k)));
    }

    std::unique_ptr<CThermalRawDataRecorder> recorder()
    {
        auto r = std::make_unique<CThermalRawDataRecorder>();
        r->setAddiInfoQuery(query);
        r->init();
        return r;
    }

    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

    QTemporaryDir dir;
    std::shared_ptr<rvrtest::FakeQuery> query;
};

std::vector<uint32_t> repeat(const std::vector<uint32_t>& second, int times)
{
    std::vector<uint32_t> out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), second.begin(), second.end());
    return out;
}

} // namespace

TEST_F(RecorderTest, EachSecondKeepsTheRequestedNumberOfEvenlySpreadFrames)
{
    struct Case {
        uint32_t source;
        int32_t requested;
        std::vector<uint32_t> positions;
    };
    std::vector<uint32_t> every25;
    for (uint32_t i = 1; i <= 25; ++i)
        every25.push_back(i);
    const Case cases[] = {
        {25, 10, {2, 5, 7, 10, 12, 15, 17, 20, 22, 25}},
        {25, 25, every25},
        {30, 25, {1, 2, 3, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 30}},
        {120, 1, {120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " -> " + std::to_string(c.requested));
        rvrtest::CallbackLog log;
        const std::string name = "rate_" + std::to_string(c.source) + "_" + std::to_string(c.requested);
        auto r = recorder();
        r->start(request(name, c.requested, log));
        feed(*r, c.source, 2 * c.source);
        r->stop();
        ASSERT_TRUE(log.waitForCount(1));
        ASSERT_EQ(log.codes(), std::vector<int32_t>{RecordResult::Finished});
        const VideoRead v = readVideo(base(name) + ".hrv");
        ASSERT_EQ(v.status, 0);
        EXPECT_EQ(v.stamps, repeat(c.positions, 2));
        EXPECT_EQ(v.rates, std::vector<uint32_t>(v.stamps.size(), uint32_t(c.requested)));
        EXPECT_EQ(v.info.frame_general_info.general_info.frame_total, v.stamps.size());
    }
}

TEST_F(RecorderTest, SourceRatesOutsideTheRequestAndTheMaximumAreRefusedAtTheFirstFrame)
{
    struct Case {
        uint32_t source;
        int32_t requested;
        bool accepted;
    };
    const Case cases[] = {{25, 30, false}, {121, 25, false}, {150, 25, false}, {120, 25, true}, {25, 25, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " -> " + std::to_string(c.requested));
        rvrtest::CallbackLog log;
        const std::string name = "src_" + std::to_string(c.source);
        {
            auto r = recorder();
            r->start(request(name, c.requested, log));
            feed(*r, c.source, 1);
            EXPECT_EQ(r->isRecording(), c.accepted);
            if (!c.accepted) {
                ASSERT_EQ(log.codes(), std::vector<int32_t>{RecordResult::FrameRateRefused});
                EXPECT_EQ(log.entries()[0].text, "");
                EXPECT_EQ(log.entries()[0].size, 0u);
            }
            feed(*r, c.source, c.source, 1);  // the rest of the second: taken only when accepted
        }
        // The recorder is gone: every report has arrived.
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(base(name) + ".hrv")), c.accepted);
        EXPECT_EQ(log.codes().size(), 1u);
    }
}

TEST_F(RecorderTest, ZeroFrameRateIsReportedToThatRequestOnly)
{
    rvrtest::CallbackLog first;
    rvrtest::CallbackLog second;
    auto r = recorder();
    r->start(request("first", 25, first));
    r->start(request("second", 0, second));
    EXPECT_EQ(second.codes(), std::vector<int32_t>{RecordResult::NoFrameRate});
    EXPECT_TRUE(r->isRecording());
    EXPECT_EQ(r->getVideoRecordingPath(), base("first") + ".hrv");
    r->stop();
    r.reset();
    EXPECT_TRUE(first.codes().empty());  // stopped before any frame: no file, no report
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(RecorderTest, StopAfterTwoAndAHalfSecondsWritesThePaddedHalfSecond)
{
    rvrtest::CallbackLog log;
    auto r = recorder();
    r->start(request("clip", 10, log));
    feed(*r, 25, 62);
    r->stop();
    EXPECT_FALSE(r->isRecording());
    r->stop();  // idle: nothing
    ASSERT_TRUE(log.waitForCount(1));
    const std::string path = base("clip") + ".hrv";
    const rvrtest::CallbackLog::Entry e = log.entries()[0];
    EXPECT_EQ(e.code, RecordResult::Finished);
    EXPECT_EQ(e.text, path);
    EXPECT_EQ(e.size, path.size() + 1);
    const VideoRead v = readVideo(path);
    ASSERT_EQ(v.status, 0);
    EXPECT_EQ(v.info.frame_general_info.general_info.frame_total, 25u);
    EXPECT_EQ(v.stamps, (std::vector<uint32_t>{2, 5, 7, 10, 12, 15, 17, 20, 22, 25, 2, 5, 7, 10, 12, 15, 17, 20, 22,
                                               25, 2, 5, 7, 10, 12}));
    r.reset();
    EXPECT_EQ(log.codes().size(), 1u);
    EXPECT_EQ(files(), QStringList{"clip.hrv"});
}

TEST_F(RecorderTest, ChangedSourceRateEndsTheFileAtItsFirstFrame)
{
    rvrtest::CallbackLog log;
    auto r = recorder();
    r->start(request("clip", 25, log));
    feed(*r, 25, 30);
    EXPECT_TRUE(log.codes().empty());
    feed(*r, 30, 1);
    EXPECT_FALSE(r->isRecording());
    ASSERT_TRUE(log.waitForCount(1));
    EXPECT_EQ(log.codes(), std::vector<int32_t>{RecordResult::Finished});
    const VideoRead v = readVideo(base("clip") + ".hrv");
    ASSERT_EQ(v.status, 0);
    EXPECT_EQ(v.stamps.size(), 30u);  // a second and the padded five frames, all kept at 25
}

// Without a test figure the free space is the file system's, as the system reports it to
// an ordinary user; a folder that does not exist gives no figure.
TEST_F(RecorderTest, FreeSpaceComesFromTheFileSystem)
{
    testhooks::reset();
    uint64_t bytes = 0;
    ASSERT_TRUE(testhooks::freeSpace(dir.path().toStdString(), &bytes));
    const uint64_t system = uint64_t(QStorageInfo(dir.path()).bytesAvailable());
    const uint64_t slack = uint64_t(256) << 20; // other programs write meanwhile
    EXPECT_LE(bytes, system + slack);
    EXPECT_GE(bytes + slack, system);
    EXPECT_FALSE(testhooks::freeSpace((dir.path() + "/absent/deeper").toStdString(), &bytes));
}

TEST_F(RecorderTest, FreeSpaceRefusesStartsEndsRecordingsAndRefusesSnapshots)
{
    std::atomic<uint64_t> free{4294967295ull};
    std::atomic<int> calls{0};
    std::atomic<int> lowAfter{1 << 30};
    testhooks::setFreeSpaceProvider([&](const std::string&, uint64_t* bytes) {
        *bytes = ++calls > lowAfter ? 4294967295ull : free.load();
        return true;
    });
    rvrtest::CallbackLog log;
    auto r = recorder();
    r->start(request("clip", 25, log));
    ASSERT_EQ(log.codes(), std::vector<int32_t>{RecordResult::DiskFull});
    EXPECT_EQ(log.entries()[0].text, "");
    EXPECT_EQ(log.entries()[0].size, 0u);
    EXPECT_FALSE(r->isRecording());
    EXPECT_EQ(r->getVideoRecordingPath(), "");

    free = 4294967296ull;
    calls = 0;
    lowAfter = 8;  // the start's check and seven written frames; the eighth ends the file
    r->start(request("clip", 25, log));
    EXPECT_TRUE(r->isRecording());
    feed(*r, 25, 50);
    ASSERT_TRUE(log.waitForCount(2));
    const std::string path = base("clip") + ".hrv";
    EXPECT_EQ(log.entries()[1].code, RecordResult::DiskFull);
    EXPECT_EQ(log.entries()[1].text, path);
    EXPECT_FALSE(r->isRecording());
    const VideoRead v = readVideo(path);
    ASSERT_EQ(v.status, 0);
    EXPECT_EQ(v.stamps.size(), 8u);

    // A snapshot below the limit.
    rvrtest::CallbackLog shots;
    RawSnapshotParam shot;
    shot.frame = rvrtest::makeFrame(kWidth, kHeight, 25, 1);
    shot.directory = dir.path().toStdString() + "/shots";
    shot.user = &shots;
    shot.callback = &rvrtest::CallbackLog::callback;
    EXPECT_FALSE(r->snapshot(shot));
    EXPECT_EQ(shots.codes(), std::vector<int32_t>{RecordResult::DiskFull});
    r.reset();
    EXPECT_EQ(log.codes().size(), 2u);
}

TEST_F(RecorderTest, RequestPathsTakeEitherSeparatorAndCreateTheirFolder)
{
    struct Case {
        std::string path;
        int32_t fileType;
        std::string file;
    };
    const Case cases[] = {
        {"rec\\clip", 1, "rec/clip.hrv"},
        {"rec\\clip", 0, "rec/clip.rv"},
        {"rec/clip", 2, "rec/clip.rv"},
        {"solo", 1, "solo.hrv"},
    };
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.fileType));
        rvrtest::CallbackLog log;
        RawRecordParam req = request("x", 25, log, c.fileType);
        req.path = c.path;
        auto r = recorder();
        r->start(req);
        EXPECT_EQ(r->getVideoRecordingPath(), c.file);
        feed(*r, 25, 25);
        r->stop();
        r.reset();
        ASSERT_EQ(log.codes(), std::vector<int32_t>{RecordResult::Finished});
        EXPECT_EQ(readVideo(c.file).status, 0);
    }
    QDir::setCurrent(previous);
}

// The file that reaches the size limit is reported while its continuation takes the
// recording's path over: at some lengths of the name the continuation's longer path no longer
// fits the finished one's storage, and the finished file is still named and whole.
TEST_F(RecorderTest, AContinuationOfANameOfAnyLengthLeavesTheFinishedFileWhole)
{
    testhooks::setSizeLimit(120 + 12 * kFrameBytes);
    for (size_t length = 1; length <= 40; ++length) {
        const std::string name = "c" + std::string(length, 'l');
        SCOPED_TRACE(name);
        rvrtest::CallbackLog log;
        auto r = recorder();
        r->start(request(name, 25, log));
        feed(*r, 25, 20);
        r->stop();
        ASSERT_TRUE(log.waitForCount(2));
        r.reset();
        const std::vector<int32_t> codes = {RecordResult::FileTooLarge, RecordResult::Finished};
        ASSERT_EQ(log.codes(), codes);
        EXPECT_EQ(log.entries()[0].text, base(name + ".hrv"));
        EXPECT_EQ(log.entries()[1].text, base(name + "_1.hrv"));
        EXPECT_EQ(readVideo(base(name + ".hrv")).stamps.size(), 13u);
        EXPECT_EQ(readVideo(base(name + "_1.hrv")).stamps.size(), 7u);
    }
}

TEST_F(RecorderTest, SizeLimitSplitsIntoContinuationsThatNeverReplaceAFile)
{
    // The file ends with the frame that takes it past 12 frames.
    testhooks::setSizeLimit(120 + 12 * kFrameBytes);
    const std::vector<uint8_t> existing(100, 0x33);
    ASSERT_TRUE(rvrtest::writeFile(base("clip_1.hrv"), existing));
    rvrtest::CallbackLog log;
    auto r = recorder();
    r->start(request("clip", 25, log));
    feed(*r, 25, 50);
    r->stop();
    ASSERT_TRUE(log.waitForCount(4));
    r.reset();
    const std::vector<std::string> paths = {base("clip.hrv"), base("clip_2.hrv"), base("clip_3.hrv"),
                                            base("clip_4.hrv")};
    const std::vector<int32_t> codes = {RecordResult::FileTooLarge, RecordResult::FileTooLarge,
                                        RecordResult::FileTooLarge, RecordResult::Finished};
    ASSERT_EQ(log.codes(), codes);
    std::vector<uint32_t> stamps;
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        EXPECT_EQ(log.entries()[i].text, paths[i]);
        const VideoRead v = readVideo(paths[i]);
        ASSERT_EQ(v.status, 0);
        EXPECT_EQ(v.stamps.size(), i < 3 ? 13u : 11u);
        stamps.insert(stamps.end(), v.stamps.begin(), v.stamps.end());
    }
    // Every frame went on into the continuations, in order.
    std::vector<uint32_t> expected;
    for (uint32_t k = 0; k < 50; ++k)
        expected.push_back(k % 25 + 1);
    EXPECT_EQ(stamps, expected);
    EXPECT_EQ(rvrtest::readFile(base("clip_1.hrv")), existing);
}

TEST_F(RecorderTest, SizeAndFreeSpaceTrippingOnOneFrameReportFreeSpace)
{
    testhooks::setSizeLimit(1);
    std::atomic<int> calls{0};
    testhooks::setFreeSpaceProvider([&](const std::string&, uint64_t* bytes) {
        *bytes = ++calls == 1 ? kEnough : 1;
        return true;
    });
    rvrtest::CallbackLog log;
    auto r = recorder();
    r->start(request("clip", 25, log));
    feed(*r, 25, 25);
    ASSERT_TRUE(log.waitForCount(1));
    r.reset();
    ASSERT_EQ(log.codes(), std::vector<int32_t>{RecordResult::DiskFull});
    EXPECT_EQ(readVideo(base("clip.hrv")).stamps.size(), 1u);
    EXPECT_EQ(files(), QStringList{"clip.hrv"});
}

TEST_F(RecorderTest, FailedWritesAndFailingTasksStopWithCodeFourAndKeepThePartialFile)
{
    struct Case {
        const char* name;
        bool throwing;
    };
    for (const Case c : {Case{"append fails", false}, Case{"finishing task throws", true}}) {
        SCOPED_TRACE(c.name);
        filestream::resetControl();
        query->throwOnAddiInfo = c.throwing;
        rvrtest::CallbackLog log;
        // Folders of their own: a start finishes the unfinished files of its folder.
        const std::string name = c.throwing ? "throws/clip" : "fails/clip";
        auto r = recorder();
        r->start(request(name, 25, log));
        if (!c.throwing)
            filestream::failNthCall(filestream::Call::Write, 8);  // the second frame's payload
        feed(*r, 25, 50);
        r->stop();
        ASSERT_TRUE(log.waitForCount(1));
        r.reset();
        EXPECT_EQ(log.codes(), std::vector<int32_t>{RecordResult::WriteFailed});
        EXPECT_EQ(log.entries()[0].text, "");
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(base(name) + ".hrv")));
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(base(name) + ".hrv.part")));
        // The last error was set on the record worker, never on this thread.
        EXPECT_EQ(CThermalRawDataRecorder::lastError(), 0);
    }
    query->throwOnAddiInfo = false;
}

TEST_F(RecorderTest, DestroyingFinishesAndReportsTheOpenFileBeforeReturning)
{
    for (bool stopFirst : {true, false}) {
        SCOPED_TRACE(stopFirst ? "after stop" : "while recording");
        rvrtest::CallbackLog log;
        const std::string name = stopFirst ? "stopped" : "running";
        {
            auto r = recorder();
            r->start(request(name, 25, log));
            feed(*r, 25, 40);
            if (stopFirst)
                r->stop();
        }
        ASSERT_EQ(log.codes(), std::vector<int32_t>{RecordResult::Finished});
        const VideoRead v = readVideo(base(name) + ".hrv");
        ASSERT_EQ(v.status, 0);
        EXPECT_EQ(v.stamps.size(), 40u);
    }
}

TEST_F(RecorderTest, AnotherRecordersFileIsUnaffectedByADestroyedOne)
{
    rvrtest::CallbackLog keptLog;
    rvrtest::CallbackLog goneLog;
    auto kept = recorder();
    kept->start(request("kept", 25, keptLog));
    {
        auto gone = recorder();
        gone->start(request("gone", 25, goneLog));
        for (uint32_t k = 0; k < 30; ++k) {
            feed(*kept, 25, 1, k);
            feed(*gone, 25, 1, k);
        }
    }
    EXPECT_EQ(goneLog.codes(), std::vector<int32_t>{RecordResult::Finished});
    feed(*kept, 25, 20, 30);
    kept->stop();
    ASSERT_TRUE(keptLog.waitForCount(1));
    kept.reset();
    EXPECT_EQ(keptLog.codes(), std::vector<int32_t>{RecordResult::Finished});
    const VideoRead v = readVideo(base("kept.hrv"));
    ASSERT_EQ(v.status, 0);
    EXPECT_EQ(v.stamps.size(), 50u);
    EXPECT_EQ(readVideo(base("gone.hrv")).stamps.size(), 30u);
}

TEST_F(RecorderTest, StopThenStartWhileFramesFlowGivesTwoFinishedFiles)
{
    rvrtest::CallbackLog first;
    rvrtest::CallbackLog second;
    rvrtest::CallbackLog third;
    auto r = recorder();
    std::atomic<bool> running{true};
    r->start(request("first", 25, first));
    std::thread camera([&] {
        for (uint32_t k = 0; running; ++k) {
            feed(*r, 25, 1, k);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    ASSERT_TRUE(waitForFile(base("first.hrv.part")));
    r->stop();
    r->start(request("second", 25, second));
    ASSERT_TRUE(waitForFile(base("second.hrv.part")));
    // A start during a recording ends the running file and begins the next.
    r->start(request("third", 25, third));
    ASSERT_TRUE(waitForFile(base("third.hrv.part")));
    r->stop();
    running = false;
    camera.join();
    r.reset();
    for (const auto& [name, log] : {std::pair<std::string, rvrtest::CallbackLog*>{"first", &first},
                                    {"second", &second},
                                    {"third", &third}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(log->codes(), std::vector<int32_t>{RecordResult::Finished});
        const VideoRead v = readVideo(base(name) + ".hrv");
        EXPECT_EQ(v.status, 0);
        EXPECT_GE(v.stamps.size(), 1u);
    }
}

TEST_F(RecorderTest, HandleWithoutQueryDoesNothingAndSnapshotsAreNamedByLocalTime)
{
    rvrtest::CallbackLog log;
    CThermalRawDataRecorder r;
    r.init();
    r.unInit();
    EXPECT_EQ(r.getVideoRecordingPath(), "");
    r.start(request("clip", 25, log));
    EXPECT_FALSE(r.isRecording());
    RawSnapshotParam shot;
    shot.frame = rvrtest::makeFrame(kWidth, kHeight, 25, 1);
    const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x4A, 0x46, 0x01, 0x02, 0xFF, 0xD9};
    shot.thermalJpeg = std::shared_ptr<uint8_t>(new uint8_t[jpeg.size()], std::default_delete<uint8_t[]>());
    std::memcpy(shot.thermalJpeg.get(), jpeg.data(), jpeg.size());
    shot.thermalJpegLength = int32_t(jpeg.size());
    shot.directory = dir.path().toStdString() + "/pics";
    shot.user = &log;
    shot.callback = &rvrtest::CallbackLog::callback;
    EXPECT_FALSE(r.snapshot(shot));
    EXPECT_TRUE(log.codes().empty());
    EXPECT_EQ(CThermalRawDataRecorder::lastError(), 0);

    const auto at = std::chrono::system_clock::from_time_t(rvrtest::localTime(2024, 9, 26, 8, 15, 2)) + std::chrono::milliseconds(7);
    testhooks::setClock([at] { return at; });
    r.setAddiInfoQuery(query);
    EXPECT_TRUE(r.snapshot(shot));
    const std::string path = shot.directory + "/IR_20240926081502007.jpeg";
    ASSERT_EQ(log.codes(), std::vector<int32_t>{RecordResult::SnapshotWritten});
    EXPECT_EQ(log.entries()[0].text, path);
    EXPECT_EQ(log.entries()[0].size, path.size() + 1);
    const std::vector<uint8_t> picture = rvrtest::readFile(path);
    std::unique_ptr<FRAME_LOAD_INFO> info(new FRAME_LOAD_INFO());
    EXPECT_EQ(Offline_Pic_Decompose_V2(picture.data(), int32_t(picture.size()), info.get()), 0);
}

namespace {

// A callback that destroys recorders on the record worker: on its first report it destroys
// `other` (which still has a file open) and then its own recorder.
struct Destroyer
{
    rvrtest::CallbackLog log;
    std::unique_ptr<CThermalRawDataRecorder> self;
    std::unique_ptr<CThermalRawDataRecorder> other;

    static int32_t callback(int32_t code, const char* text, uint32_t size, void* user)
    {
        auto* d = static_cast<Destroyer*>(user);
        d->other.reset();
        d->self.reset();
        return rvrtest::CallbackLog::callback(code, text, size, &d->log);
    }
};

} // namespace

TEST_F(RecorderTest, RecordersDestroyedFromACallbackOnTheWorkerFinishTheirFiles)
{
    Destroyer destroyer;
    rvrtest::CallbackLog otherLog;
    destroyer.self = recorder();
    destroyer.other = recorder();
    RawRecordParam mine = request("mine", 25, destroyer.log);
    mine.user = &destroyer;
    mine.callback = &Destroyer::callback;
    destroyer.self->start(mine);
    destroyer.other->start(request("other", 25, otherLog));
    feed(*destroyer.other, 25, 30);
    feed(*destroyer.self, 25, 25);
    destroyer.self->stop();
    ASSERT_TRUE(destroyer.log.waitForCount(1));
    // The other recorder's file was finished and reported inside its destructor.
    EXPECT_EQ(otherLog.codes(), std::vector<int32_t>{RecordResult::Finished});
    EXPECT_EQ(destroyer.log.codes(), std::vector<int32_t>{RecordResult::Finished});
    EXPECT_EQ(readVideo(base("mine.hrv")).stamps.size(), 25u);
    EXPECT_EQ(readVideo(base("other.hrv")).stamps.size(), 30u);
}

namespace {

// Heap bytes in use: the allocator's own count under the address checker (whose quarantine
// keeps freed blocks resident), else the resident size.
uint64_t memoryInUse()
{
#if defined(RECORDER_TEST_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#else
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return uint64_t(resident) * uint64_t(sysconf(_SC_PAGESIZE));
#endif
}

} // namespace

// A disk that stalls while 20 s of 640 x 512 at 30 fps come in: the queue holds two seconds
// of frames, the rest are dropped and their count reported before the end, and a stop
// finishes the file with the frames written within its limit.
TEST_F(RecorderTest, StalledDiskKeepsTheQueueBoundedReportsDroppedFramesAndStopFinishes)
{
    constexpr uint32_t kW = 640, kH = 514, kRate = 30, kSeconds = 20;
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    int writes = 0;
    testhooks::setFrameWriteGate([&] {
        std::unique_lock<std::mutex> lock(mutex);
        ++writes;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
    });
    testhooks::setStopLimit(std::chrono::milliseconds(0));
    rvrtest::CallbackLog log;
    const rvrtest::CallbackLog::Entry* dropped = nullptr;
    std::vector<rvrtest::CallbackLog::Entry> entries;
    {
        CRecordControler controler;
        controler.setAddiInfoQuery(query);
        controler.init();
        controler.start(request("stalled", kRate, log));
        const STREAM_FRAME_INFO model = rvrtest::makeFrame(kW, kH, kRate, 1);
        const uint64_t frameBytes = model.data->size() + sizeof(RVFRAME_PAYLOAD_HEADER);
        const uint64_t before = memoryInUse();
        uint64_t most = 0;
        for (uint32_t k = 0; k < kRate * kSeconds; ++k) {
            STREAM_FRAME_INFO frame;
            frame.header = std::make_shared<RVFRAME_PAYLOAD_HEADER>(*model.header);
            frame.header->stRTDataInfo.StdStamp = k % kRate + 1;
            frame.data = std::make_shared<std::vector<uint8_t>>(*model.data);
            controler.inputData(frame);
            frame = STREAM_FRAME_INFO();
            most = std::max(most, memoryInUse());
        }
        {
            std::unique_lock<std::mutex> lock(mutex);
            ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return writes > 0; }));
        }
        EXPECT_LT(most - std::min(most, before), 100ull << 20);
        EXPECT_LE(controler.queuedBytesPeak(), std::max(kQueueSeconds * kRate * frameBytes, kQueueFloorBytes));
        EXPECT_GT(controler.queuedBytesPeak(), 0u);
        controler.stop();
        {
            std::lock_guard<std::mutex> lock(mutex);
            released = true;
        }
        changed.notify_all();
    }
    // Destroyed: the file is finished and everything reported.
    entries = log.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].code, RecordResult::FramesDropped);
    EXPECT_EQ(entries[1].code, RecordResult::Finished);
    dropped = &entries[0];
    const VideoRead v = readVideo(base("stalled") + ".hrv");
    ASSERT_EQ(v.status, 0);
    const uint32_t written = v.info.frame_general_info.general_info.frame_total;
    // The stop limit (0 here) let only the frame being written when the stop came finish:
    // frames are written one by one as they come.
    EXPECT_EQ(written, 1u);
    EXPECT_EQ(std::stoul(dropped->text) + written, uint64_t(kRate) * kSeconds);
}

// What a kill leaves of a recording in its first second: each frame is on the disk as soon as
// it is taken, and the companion file recovery needs is there before the first frame is. The
// file and its companion are copied while the recorder still writes (a kill drops the lock),
// and the copy is recovered with every frame kept so far.
TEST_F(RecorderTest, ARecordingCutOffInItsFirstSecondIsRecoveredWithEveryFrame)
{
    struct Case {
        uint32_t source;
        int32_t requested;
        uint32_t fed;
        std::vector<uint32_t> kept; // the positions in the second written
    };
    const Case cases[] = {
        {25, 25, 1, {1}},
        {25, 25, 7, {1, 2, 3, 4, 5, 6, 7}},
        {30, 10, 8, {3, 6}},
        {25, 25, 24, {}},
    };
    for (const Case& c : cases) {
        const std::string name = "cut_" + std::to_string(c.source) + "_" + std::to_string(c.fed);
        SCOPED_TRACE(name);
        std::vector<uint32_t> kept = c.kept;
        if (kept.empty())
            for (uint32_t i = 1; i <= c.fed; ++i)
                kept.push_back(i);
        const std::string part = base(name) + ".hrv.part";
        std::atomic<bool> infoBeforeFirstFrame{false};
        std::atomic<int> gates{0};
        testhooks::setFrameWriteGate([&] {
            if (gates.fetch_add(1) == 0)
                infoBeforeFirstFrame = QFileInfo::exists(QString::fromStdString(part + ".info"));
        });
        rvrtest::CallbackLog log;
        auto r = recorder();
        r->start(request(name, c.requested, log));
        feed(*r, c.source, c.fed);
        const qint64 bytes = qint64(OFFLINE_VIDEO_FIRST_FRAME) + qint64(kept.size()) * kFrameBytes;
        QElapsedTimer timer;
        timer.start();
        while (QFileInfo(QString::fromStdString(part)).size() < bytes && timer.elapsed() < 20000)
            QThread::msleep(2);
        ASSERT_EQ(QFileInfo(QString::fromStdString(part)).size(), bytes);
        EXPECT_TRUE(infoBeforeFirstFrame);
        const QString cut = QString::fromStdString(base(name + "_killed"));
        ASSERT_TRUE(QDir().mkpath(cut));
        const QString copy = cut + "/" + QString::fromStdString(name) + ".hrv.part";
        ASSERT_TRUE(QFile::copy(QString::fromStdString(part), copy));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(part + ".info"), copy + ".info"));
        const std::vector<RecoveredRecording> recovered = recoverUnfinishedRecordings(cut.toStdString());
        ASSERT_EQ(recovered.size(), 1u);
        EXPECT_TRUE(recovered[0].recovered);
        EXPECT_EQ(recovered[0].frames, kept.size());
        const VideoRead v = readVideo(recovered[0].path);
        ASSERT_EQ(v.status, 0);
        EXPECT_EQ(v.stamps, kept);
        EXPECT_EQ(v.info.extend_info_length, query->addiInfo.size());
        r->stop();
        r.reset();
        testhooks::setFrameWriteGate(nullptr);
    }
}

// A file a recorder holds is left alone by a recovery of its folder, also before its companion
// file is there: it is not reported as one that cannot be recovered.
TEST_F(RecorderTest, ARecoveryLeavesAFileARecorderHoldsAlone)
{
    rvrtest::CallbackLog log;
    auto r = recorder();
    r->start(request("held", 25, log));
    feed(*r, 25, 3);
    const std::string part = base("held") + ".hrv.part";
    ASSERT_TRUE(waitForFile(part + ".info"));
    for (bool withInfo : {true, false}) {
        SCOPED_TRACE(withInfo);
        if (!withInfo)
            ASSERT_TRUE(QFile::remove(QString::fromStdString(part + ".info")));
        EXPECT_TRUE(recoverUnfinishedRecordings(dir.path().toStdString()).empty());
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(part)));
    }
    r->stop();
    r.reset();
    EXPECT_EQ(log.codes(), std::vector<int32_t>{RecordResult::Finished});
}

// A start finishes the unfinished recordings of its folder: a file cut by a failed write is
// given a free final name (a file at its own name stays as it was), and one that cannot be
// recovered is kept as it is and reported.
TEST_F(RecorderTest, AStartRecoversTheFolderAndKeepsWhatItCannotRecover)
{
    QDir(dir.path()).mkdir("folder");
    const std::string earlier = base("folder/clip.hrv");
    ASSERT_TRUE(rvrtest::writeFile(earlier, {1, 2, 3}));
    const std::string broken = base("folder/broken.hrv.part");
    ASSERT_TRUE(rvrtest::writeFile(broken, std::vector<uint8_t>(150, 7)));
    {
        rvrtest::CallbackLog log;
        auto r = recorder();
        r->start(request("folder/clip", 25, log));
        filestream::failNthCall(filestream::Call::Write, 8);   // the second frame's payload
        feed(*r, 25, 50);
        ASSERT_TRUE(log.waitForCount(2));
        r.reset();
        // The broken file is reported at this start already; the failed one is kept.
        EXPECT_EQ(log.codes(), (std::vector<int32_t>{RecordResult::RecoveryFailed, RecordResult::WriteFailed}));
        EXPECT_EQ(log.entries()[0].text, broken);
    }
    filestream::resetControl();
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(earlier + ".part")));
    rvrtest::CallbackLog log;
    auto r = recorder();
    r->start(request("folder/next", 25, log));
    ASSERT_TRUE(log.waitForCount(2));
    r.reset();
    const std::string recovered = base("folder/clip_recovered.hrv");
    const std::vector<rvrtest::CallbackLog::Entry> entries = log.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].code, RecordResult::RecoveryFailed);
    EXPECT_EQ(entries[0].text, broken);
    EXPECT_EQ(entries[1].code, RecordResult::Recovered);
    EXPECT_EQ(entries[1].text, recovered);
    EXPECT_EQ(rvrtest::readFile(earlier), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(rvrtest::readFile(broken), std::vector<uint8_t>(150, 7));
    const VideoRead v = readVideo(recovered);
    ASSERT_EQ(v.status, 0);
    EXPECT_EQ(v.info.frame_general_info.general_info.frame_total, 1u);
    EXPECT_EQ(v.stamps.size(), 1u);
    EXPECT_EQ(v.info.extend_info_length, query->addiInfo.size());
    QStringList names = QDir(dir.path() + "/folder").entryList(QDir::Files);
    names.sort();
    EXPECT_EQ(names, (QStringList{"broken.hrv.part", "clip.hrv", "clip_recovered.hrv"}));
}
