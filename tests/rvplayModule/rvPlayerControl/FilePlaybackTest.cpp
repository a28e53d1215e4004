// The file control on generated scene videos: opening, preparing, playing every frame
// through the pipeline, the pairing of the two halves, seeking, speed and lifetime.
#include "ControlFixture.h"

#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/rvPlayerControl/FileRVPlayControl.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <random>
#include <thread>

using namespace ctltest;
using namespace OndraSDK;

namespace {

struct VideoSpec
{
    int w = 160;
    int h = 128;
    uint32_t fps = 100;
    uint32_t frames = 120;   // the file input refuses a video shorter than a second
    int rules = 5;
};

VideoSpec videoOf(uint32_t frames, uint32_t fps)
{
    VideoSpec v;
    v.frames = frames;
    v.fps = fps;
    return v;
}

std::vector<MeasureRule> videoRules(int w, int h, int count)
{
    std::vector<MeasureRule> rules{sceneRule(1, 0, {{0, 0}, {w - 1, h - 1}})};
    for (int i = 1; i < count; ++i)
        rules.push_back(sceneRule(4, i, {{2 + 5 * i, 3 + 4 * i}, {w / 2 + 3 * i, h / 2 + 2 * i}}));
    return rules;
}

// Writes a scene video: every frame the scene's raw samples and the two additional lines
// (25 degrees ambient, 50 % humidity); the additional information carries the calibration,
// the measuring conditions and the rules.
std::string writeSceneVideo(const QTemporaryDir& dir, const std::string& name, const VideoSpec& v)
{
    rvfix::RvSpec spec;
    spec.width = uint32_t(v.w);
    spec.height = uint32_t(v.h);
    spec.fps = v.fps;
    spec.frames = v.frames;
    const RawDataInfo raw = OndraScene::renderRaw(testScene(v.w, v.h), 0, OndraScene::CalibrationConstants{},
                                                  sceneModel(), sceneExpert(), v.w, v.h);
    const std::vector<uint8_t> lines = OndraScene::makeAddLines(v.w, 25.0, 50.0, 0, false, 0);
    spec.frameData = [raw, lines](uint32_t) {
        std::vector<uint8_t> bytes(raw.data.bytes(), raw.data.bytes() + raw.data.length);
        bytes.insert(bytes.end(), lines.begin(), lines.end());
        return bytes;
    };
    StreamDataInfo& info = spec.addInfoStream;
    setTempInit(info.tempDeviceConfigParams, sceneInit());
    setModel(info.tempDeviceConfigParams, sceneModel());
    info.measureRuleInfo.rules = videoRules(v.w, v.h, v.rules);
    info.imagePaletteParams.paletteType = ImagePaletteParameters::IronRed1;
    AGCParameters agc;
    setAgc(info.imageISPParams, agc);
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    EXPECT_TRUE(rvfix::writeRv(path, spec));
    return path;
}

// Records the delivered frames and the state changes; waits for them.
class Receiver
{
public:
    void attach(FileRVPlayControl& control, bool handBack = true)
    {
        control.setFrameCallBack(
            [this, &control, handBack](ZelRVPlayer*, unsigned int index, std::shared_ptr<OndraAnalysisDataCallBack> r,
                                       void*) {
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    frames.push_back(index);
                    flags.push_back(r->doneFlags);
                    records.push_back(r);
                }
                if (handBack)
                    control.checkPlayTakedMaterial(r);
                m_changed.notify_all();
            },
            nullptr);
        control.setStateCallBack(
            [this](ZelRVPlayer*, State s, void*) {
                if (s == StateFinished)
                    finished.store(true);
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    states.push_back(s);
                }
                m_changed.notify_all();
                return 0;
            },
            nullptr);
    }
    // The bound only ends a wait that would never end: a busy machine may take minutes.
    template <class Pred>
    bool waitFor(Pred pred, int seconds = 400)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(seconds), [&] { return pred(); });
    }
    bool waitState(State s)
    {
        return waitFor([&] { return !states.empty() && states.back() == s; });
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<uint32_t> frames;
    std::vector<uint32_t> flags;
    std::vector<std::shared_ptr<OndraAnalysisDataCallBack>> records;
    std::vector<State> states;
    std::atomic<bool> finished{false};   // the state callback has reported StateFinished
};

class FilePlaybackTest : public ::testing::Test
{
protected:
    bool openAndPrepare(FileRVPlayControl& control, const std::string& path,
                        std::shared_ptr<OndraAnalysisDataCallBack>* first = nullptr)
    {
        StreamOpenParam param;
        param.path = path;
        std::shared_ptr<OndraAnalysisDataCallBack> record;
        const bool ok = control.open(param) && control.prepare(record);
        if (first)
            *first = record;
        return ok;
    }
    // A new scene video of v, opened and prepared by control.
    void preparedVideo(FileRVPlayControl& control, const std::string& name, const VideoSpec& v)
    {
        ASSERT_TRUE(openAndPrepare(control, writeSceneVideo(m_dir, name, v)));
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FilePlaybackTest, PlaysEveryFrameOnceInOrderAndFinishes)
{
    VideoSpec v;
#if defined(__SANITIZE_THREAD__)
    v.frames = 120;   // every frame costs the thread checker about a tenth of a second
#else
    v.frames = 250;
#endif
#if !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
    // Full size where the build is fast enough; the sanitizer builds check the same paths
    // on the smaller frames (a full-size frame's rule point lists cost them about a second).
    v.w = 640;
    v.h = 512;
#endif
    const std::string path = writeSceneVideo(m_dir, "scene.rv", v);
    Receiver receiver;   // outlives the control, whose destruction reports state 5
    FileRVPlayControl control;
    receiver.attach(control);
    StreamOpenParam param;
    param.path = path;
    ASSERT_TRUE(control.open(param));
    EXPECT_EQ(receiver.states, std::vector<State>{StateOpened});
    EXPECT_EQ(control.getPlayerState(), StateOpened);
    std::shared_ptr<OndraAnalysisDataCallBack> first;
    ASSERT_TRUE(control.prepare(first));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->doneFlags, 3u);
    EXPECT_EQ(control.getPlayerState(), StatePrepared);
    ASSERT_EQ(first->ruleResults.size(), 5u);
    const OndraScene::Scene scene = testScene(v.w, v.h);
    for (const SingleRuleMeasureResult& r : first->ruleResults) {
        const MeasureRule& rule = first->measureRuleInfo.rules.at(r.ruleId == 0 ? 0 : r.ruleId);
        double hi = -1e9;
        for (const RegionPixel& p : RegionFactory::create(rule)->pixels())
            if (p.x >= 0 && p.y >= 0 && p.x < v.w && p.y < v.h)
                hi = std::max(hi, OndraScene::expectedTemperature(scene, p.x, p.y));
        EXPECT_NEAR(r.maxTemperature / kQ, hi, 0.05) << r.ruleId;
    }

    ASSERT_TRUE(control.start());
    ASSERT_TRUE(receiver.waitState(StateFinished));
    EXPECT_EQ(control.getPlayerState(), StateFinished);
    std::lock_guard<std::mutex> lock(receiver.m_mutex);
    ASSERT_EQ(receiver.frames.size(), v.frames);
    for (uint32_t i = 0; i < v.frames; ++i) {
        EXPECT_EQ(receiver.frames[i], i);
        EXPECT_EQ(receiver.flags[i], 3u);
    }
    EXPECT_TRUE(control.entity().deliveredResults.empty());
}

// The ISP stage drops the last frame's picture half, and its temperature half is measured
// only after the ISP stage has ended: no later frame comes to push that half out. The end
// of playback delivers it alone and playback finishes.
TEST_F(FilePlaybackTest, AHalfLeftAloneAtTheEndIsDeliveredAndPlaybackFinishes)
{
    const VideoSpec v = videoOf(100, 100);
    Receiver receiver;
    FileRVPlayControl control;
    receiver.attach(control);
    ASSERT_NO_FATAL_FAILURE(preparedVideo(control, "lone.rv", v));
    PlayerEntity& e = control.entity();
    const uint32_t last = v.frames - 1;
    std::atomic<int64_t> ispRunsBefore{-1};
    e.stageHookForTests = [&](const char* stage, uint32_t index) {
        if (index != last)
            return;
        if (std::string(stage) == "isp") {
            ispRunsBefore.store(int64_t(e.stageRuns[3].load()));
            std::lock_guard<std::mutex> lock(e.dataMutex);
            e.bNeedClearISP = true;
            return;
        }
        // The measuring waits (bounded) until the ISP stage's task for the frame has ended.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until &&
               (ispRunsBefore.load() < 0 || int64_t(e.stageRuns[3].load()) <= ispRunsBefore.load()))
            std::this_thread::yield();
    };
    ASSERT_TRUE(control.start());
    ASSERT_TRUE(receiver.waitState(StateFinished));
    std::lock_guard<std::mutex> lock(receiver.m_mutex);
    ASSERT_EQ(receiver.frames.size(), size_t(v.frames));
    for (uint32_t i = 0; i < last; ++i) {
        EXPECT_EQ(receiver.frames[i], i);
        EXPECT_EQ(receiver.flags[i], 3u);
    }
    EXPECT_EQ(receiver.frames.back(), last);
    EXPECT_EQ(receiver.flags.back(), uint32_t(OndraAnalysisDataCallBack::MeasureDone));
    EXPECT_EQ(e.halfDonePool.size(), 0u);
}

TEST_F(FilePlaybackTest, OperationsRefuseWhatTheyCannotDo)
{
    VideoSpec v;
    const std::string path = writeSceneVideo(m_dir, "ok.rv", v);
    struct OpenCase {
        const char* name;
        std::string path;
        int32_t error;
    } opens[] = {
        {"upper-case suffix", writeSceneVideo(m_dir, "x.RV", v), 0xA005},
        {"directory", m_dir.path().toStdString(), 0xA004},
        {"missing", m_dir.filePath("none.rv").toStdString(), 0xA004},
    };
    for (const OpenCase& c : opens) {
        SCOPED_TRACE(c.name);
        FileRVPlayControl control;
        OndraRVP::setLastError(0);
        StreamOpenParam param;
        param.path = c.path;
        EXPECT_FALSE(control.open(param));
        EXPECT_EQ(OndraRVP::lastError(), c.error);
    }
    {
        const std::string hrv = writeSceneVideo(m_dir, "xhrv", v);
        FileRVPlayControl control;
        StreamOpenParam param;
        param.path = hrv;
        EXPECT_TRUE(control.open(param));
        OndraRVP::setLastError(0);
        EXPECT_FALSE(control.open(param));
        EXPECT_EQ(OndraRVP::lastError(), 0xA004);
    }

    Receiver receiver;   // outlives the control, whose destruction reports state 5
    FileRVPlayControl control;
    receiver.attach(control);
    StreamOpenParam param;
    param.path = path;
    ASSERT_TRUE(control.open(param));
    OndraRVP::setLastError(0);
    EXPECT_FALSE(control.start());
    EXPECT_EQ(OndraRVP::lastError(), 0);
    EXPECT_FALSE(control.pause());
    EXPECT_TRUE(control.setPlaySpeed(16));
    EXPECT_TRUE(control.setPlaySpeed(0.0625));
    EXPECT_FALSE(control.setPlaySpeed(16.5));
    EXPECT_EQ(OndraRVP::lastError(), 0xA033);
    EXPECT_TRUE(control.setPlaySpeed(1));
    std::shared_ptr<OndraAnalysisDataCallBack> first;
    ASSERT_TRUE(control.prepare(first));
    control.entity().playerState.store(StatePlaying);
    OndraRVP::setLastError(0);
    EXPECT_FALSE(control.prepare(first));
    EXPECT_EQ(OndraRVP::lastError(), 0xA001);
    control.entity().playerState.store(StatePrepared);
    control.stop();
    const size_t callbacks = receiver.states.size();
    control.stop();
    EXPECT_EQ(receiver.states.size(), callbacks);
    EXPECT_FALSE(control.prepare(first));   // the input is closed

    EXPECT_DOUBLE_EQ(FileRVPlayControl::frameIntervalOf(0), 0.2);
    EXPECT_DOUBLE_EQ(FileRVPlayControl::frameIntervalOf(120), 0.2);
    EXPECT_DOUBLE_EQ(FileRVPlayControl::frameIntervalOf(100), 0.01);
}

TEST_F(FilePlaybackTest, SeekingShowsTheTargetFrame)
{
    const VideoSpec v = videoOf(150, 25);
    const std::string path = writeSceneVideo(m_dir, "seek.rv", v);
    Receiver receiver;   // outlives the control, whose destruction reports state 5
    FileRVPlayControl control;
    receiver.attach(control);
    ASSERT_TRUE(openAndPrepare(control, path));
    ASSERT_TRUE(control.seekToPos(100));
    ASSERT_TRUE(receiver.waitFor([&] { return !receiver.frames.empty(); }));
    EXPECT_EQ(receiver.frames, std::vector<uint32_t>{100});
    EXPECT_EQ(receiver.flags, std::vector<uint32_t>{3});
    receiver.frames.clear();
    ASSERT_TRUE(control.seekToTime(2));   // 25 fps
    EXPECT_EQ(receiver.frames, std::vector<uint32_t>{50});
    receiver.frames.clear();

    // While playing, the playback goes on from the new index.
    ASSERT_TRUE(control.start());
    ASSERT_TRUE(receiver.waitFor([&] { return receiver.frames.size() >= 2; }));
    ASSERT_TRUE(control.seekToPos(120));
    ASSERT_TRUE(receiver.waitState(StateFinished));
    std::lock_guard<std::mutex> lock(receiver.m_mutex);
    EXPECT_EQ(receiver.frames.back(), 149u);
    EXPECT_NE(std::find(receiver.frames.begin(), receiver.frames.end(), 121u), receiver.frames.end());
    EXPECT_EQ(std::find(receiver.frames.begin(), receiver.frames.end(), 100u), receiver.frames.end());
}

// An input whose seeks take long, as on a slow disk or a network share: each seek waits until
// the playback is at the moment the test wants (or has finished), then holds until the
// playback has finished, or for half a second.
class SlowSeekInput : public IZelStreamIO
{
public:
    SlowSeekInput(std::shared_ptr<IZelStreamIO> inner, std::function<bool()> ready, std::function<bool()> finished)
        : m_inner(std::move(inner)), m_ready(std::move(ready)), m_finished(std::move(finished))
    {
    }
    void setIOEventCallBack(StreamEventCallBack callBack) override { m_inner->setIOEventCallBack(std::move(callBack)); }
    bool open(const StreamOpenParam& param) override { return m_inner->open(param); }
    bool isOpen() override { return m_inner->isOpen(); }
    bool isRandomAccess() override { return m_inner->isRandomAccess(); }
    void setUserId(int32_t userId) override { m_inner->setUserId(userId); }
    bool close() override { return m_inner->close(); }
    bool read(int64_t size) override { return m_inner->read(size); }
    bool seek(int64_t position) override
    {
        // The bound only ends a wait that would never end.
        const auto readyBy = std::chrono::steady_clock::now() + std::chrono::seconds(400);
        while (!m_ready() && !m_finished() && std::chrono::steady_clock::now() < readyBy)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (!m_finished() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return m_inner->seek(position);
    }
    int64_t tell() override { return m_inner->tell(); }
    bool isEnd() override { return m_inner->isEnd(); }
    int64_t size() override { return m_inner->size(); }
    bool fetchStreamDataInfo(StreamDataInfo* info) override { return m_inner->fetchStreamDataInfo(info); }
    StreamDataInfo* streamDataInfo() override { return m_inner->streamDataInfo(); }

private:
    std::shared_ptr<IZelStreamIO> m_inner;
    std::function<bool()> m_ready;
    std::function<bool()> m_finished;
};

// A seek while playing, made when the whole file is read in already (a short video fits in one
// chunk) through an input that takes its time to move: the playback goes on from the new frame
// to the last one, whenever the input moves:
// - while frames are still to be played: the seek emptied the parser before it moved the
//   input, and a play thread that looked in between saw the input at its end with nothing
//   left, and ended the playback;
// - once the last frame is played, when the play thread has nothing left but to end the
//   playback: it ends it only when the input has not moved meanwhile (it looks under the
//   input's lock, which the seek holds while the input moves).
TEST_F(FilePlaybackTest, ASeekWhilePlayingGoesOnFromTheNewFrameHoweverLongTheInputTakesToMove)
{
    struct Moment
    {
        const char* what;
        bool afterTheLastFrame; // the input moves once the last frame was played
    };
    for (const Moment m : {Moment{"frames still to be played", false}, Moment{"the last frame played", true}}) {
        SCOPED_TRACE(m.what);
        Receiver receiver;   // outlives the control, whose destruction reports state 5
        std::atomic<bool> lastPlayed{false}; // the last frame was played; outlives the control too
        FileRVPlayControl control;
        receiver.attach(control);
        preparedVideo(control, "slowseek.rv", videoOf(150, 25));
        PlayerEntity& e = control.entity();
        ASSERT_TRUE(e.streamIOPtr);
        // The seek holds the input lock while it waits: it reads atomics, never the receiver's
        // lock (which the wait below holds while it takes the input lock).
        control.setFrameCallBack(
            [&receiver, &control, &lastPlayed](ZelRVPlayer*, unsigned int index, std::shared_ptr<OndraAnalysisDataCallBack> r,
                                               void*) {
                {
                    std::lock_guard<std::mutex> lock(receiver.m_mutex);
                    receiver.frames.push_back(index);
                }
                control.checkPlayTakedMaterial(r);
                if (index == 149)
                    lastPlayed.store(true);
                receiver.m_changed.notify_all();
            },
            nullptr);
        const bool afterTheLastFrame = m.afterTheLastFrame;
        const auto ready = [&lastPlayed, afterTheLastFrame] { return !afterTheLastFrame || lastPlayed.load(); };
        const auto finished = [&receiver] { return receiver.finished.load(); };
        const std::shared_ptr<IZelStreamIO> input = e.streamIOPtr;
        e.streamIOPtr = std::make_shared<SlowSeekInput>(input, ready, finished);
        ASSERT_TRUE(control.start());
        ASSERT_TRUE(receiver.waitFor([&] {
            std::lock_guard<std::mutex> lock(e.inputMutex);
            return receiver.frames.size() >= 2 && input->isEnd();
        }));
        ASSERT_TRUE(control.seekToPos(120));
        size_t seeked = 0;
        {
            std::lock_guard<std::mutex> lock(receiver.m_mutex);
            seeked = receiver.frames.size();
            EXPECT_EQ(lastPlayed.load(), afterTheLastFrame) << "the seek was made at the moment named";
        }
        ASSERT_TRUE(receiver.waitState(StateFinished));
        std::lock_guard<std::mutex> lock(receiver.m_mutex);
        const std::vector<uint32_t> after(receiver.frames.begin() + std::ptrdiff_t(seeked), receiver.frames.end());
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.back(), 149u);
        EXPECT_NE(std::find(after.begin(), after.end(), 121u), after.end());
    }
}

// The pairing of the two halves, driven step by step.
TEST_F(FilePlaybackTest, HalvesPairOrAreFlushedAlone)
{
    VideoSpec v;
    const std::string path = writeSceneVideo(m_dir, "pair.rv", v);
    Receiver receiver;   // outlives the control, whose destruction reports state 5
    FileRVPlayControl control;
    receiver.attach(control, false);
    ASSERT_TRUE(openAndPrepare(control, path));
    PlayerEntity& e = control.entity();
    std::vector<std::shared_ptr<OndraRVFrame>> frames;
    bool atEnd = false;
    ASSERT_TRUE(control.readStreamChunk(atEnd));
    for (int i = 0; i < 8; ++i) {
        RVPacket packet;
        ASSERT_TRUE(control.takeOnePacket(packet) || (control.readStreamChunk(atEnd) && control.takeOnePacket(packet)));
        frames.push_back(control.decodePacket(packet));
        ASSERT_TRUE(frames.back());
        ASSERT_EQ(frames.back()->frameIndex, uint32_t(i));
    }
    // Frame 5's temperature half waits; the ISP stage finishes frame 6 first: 6's picture
    // half is queued behind it and 5 goes out alone.
    LogLines log;
    e.framePool.inqueue(frames[5]);
    ASSERT_TRUE(control.measure(atEnd));
    e.framePoolForISP.inqueue(frames[6]);
    ASSERT_TRUE(control.playOneFrameInner());
    EXPECT_TRUE(log.contains("ISP failed. coming ISP frame no = 6 Temp no = 5"));
    ASSERT_EQ(receiver.frames, std::vector<uint32_t>{5});
    EXPECT_EQ(receiver.flags, std::vector<uint32_t>{1});
    ASSERT_EQ(e.halfDonePool.size(), 1u);
    EXPECT_EQ(e.halfDonePool.front()->frameIndex, 6u);
    // A frame below the oldest half-done index is skipped by both stages.
    e.framePool.inqueue(frames[4]);
    EXPECT_FALSE(control.measure(atEnd));
    e.framePoolForISP.inqueue(frames[4]);
    EXPECT_FALSE(control.playOneFrameInner());
    EXPECT_EQ(e.halfDonePool.size(), 1u);
    // Frame 6's temperature half pairs with its picture half.
    e.framePool.inqueue(frames[6]);
    ASSERT_TRUE(control.measure(atEnd));
    EXPECT_EQ(receiver.frames.back(), 6u);
    EXPECT_EQ(receiver.flags.back(), 3u);
    EXPECT_EQ(e.halfDonePool.size(), 0u);
    // Without a frame callback the ISP step takes nothing.
    control.setFrameCallBack(nullptr, nullptr);
    e.framePoolForISP.inqueue(frames[7]);
    EXPECT_FALSE(control.playOneFrameInner());
    EXPECT_EQ(e.framePoolForISP.size(), 1u);
}

TEST_F(FilePlaybackTest, DecodeRefusesFullQueuesAndDropsTheBacklog)
{
    const VideoSpec v = videoOf(20, 10);
    FileRVPlayControl control;
    ASSERT_NO_FATAL_FAILURE(preparedVideo(control, "decode.rv", v));
    PlayerEntity& e = control.entity();
    bool atEnd = false;
    // Ten parsed packets.
    ASSERT_TRUE(control.readStreamChunk(atEnd));   // the whole file
    while (e.streamParsePtr->packetCount() < 10 && control.parse(atEnd)) {
    }
    ASSERT_GE(e.streamParsePtr->packetCount(), 10u);
    while (e.streamParsePtr->packetCount() > 10) {
        RVPacket dropped;
        e.streamParsePtr->takePacket(dropped);
    }
    for (int i = 0; i < 4; ++i)
        e.framePool.inqueue(std::make_shared<OndraRVFrame>());
    OndraRVP::setLastError(0);
    EXPECT_FALSE(control.decode(atEnd));
    EXPECT_EQ(OndraRVP::lastError(), 0xA064);
    EXPECT_EQ(e.streamParsePtr->packetCount(), 10u);
    e.framePool.clear();
    control.setPlayStrategy(PlayDropFrame);
    ASSERT_TRUE(control.decode(atEnd));
    EXPECT_EQ(e.streamParsePtr->packetCount(), 5u);
    EXPECT_EQ(e.framePool.size(), 1u);
    EXPECT_EQ(e.framePoolForISP.size(), 1u);
}

// The lifetime tests are a suite of their own, so they run beside the other playback tests.
namespace {
class FilePlaybackLifetimeTest : public FilePlaybackTest
{
};
} // namespace

// Destroying a playing control at random moments: running stage tasks end before the
// control goes, and tasks that run later do nothing.
TEST_F(FilePlaybackLifetimeTest, DestroyingAPlayingControlIsSafe)
{
    // Small frames with one rule: the moments matter here, not the measuring.
    VideoSpec v = videoOf(100, 100);
    v.w = 64;
    v.h = 48;
    v.rules = 1;
    const std::string path = writeSceneVideo(m_dir, "life.rv", v);
    std::mt19937 random(7);
    const int rounds = 200;
    for (int round = 0; round < rounds; ++round) {
        Receiver receiver;
        auto control = std::make_unique<FileRVPlayControl>();
        receiver.attach(*control);
        ASSERT_TRUE(openAndPrepare(*control, path));
        // Every other round unpaced: the stages are then full of work when the control goes,
        // where a paced round is more often caught with its play thread asleep.
        control->setUnpacedForTests(round % 2 == 1);
        ASSERT_TRUE(control->start());
        const size_t wanted = random() % 6;
        ASSERT_TRUE(receiver.waitFor([&] { return receiver.frames.size() >= wanted; }));
        control.reset();
    }
}

TEST_F(FilePlaybackLifetimeTest, PauseAndStartNeverRunTwoPlayThreads)
{
    const VideoSpec v = videoOf(30, 25);
    FileRVPlayControl control;
    ASSERT_NO_FATAL_FAILURE(preparedVideo(control, "pause.rv", v));
    int most = 0;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(control.start());
        most = std::max(most, FileRVPlayControl::livePlayThreadsForTests());
        control.pause();
        most = std::max(most, FileRVPlayControl::livePlayThreadsForTests());
    }
    EXPECT_LE(most, 1);
}

// Above the skip speed the delivered frames follow the elapsed time (never ahead of it)
// and frames are skipped; at 1.01 every frame goes through the stages.
TEST_F(FilePlaybackTest, SpeedSkipsFramesAboveTheSkipSpeedOnly)
{
    struct Case {
        double speed;
        uint32_t frames;
        bool skips;
    } cases[] = {{4.0, 200, true}, {1.01, 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        const VideoSpec v = videoOf(c.frames, 25);
        Receiver receiver;
        FileRVPlayControl control;
        receiver.attach(control);
        ASSERT_NO_FATAL_FAILURE(preparedVideo(control, "speed" + std::to_string(c.frames) + ".rv", v));
        ASSERT_TRUE(control.setPlaySpeed(c.speed));
        std::vector<double> due;
        const auto t0 = std::chrono::steady_clock::now();
        control.setFrameCallBack(
            [&](ZelRVPlayer*, unsigned int index, std::shared_ptr<OndraAnalysisDataCallBack> r, void*) {
                const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                std::lock_guard<std::mutex> lock(receiver.m_mutex);
                receiver.frames.push_back(index);
                receiver.flags.push_back(r->doneFlags);
                due.push_back(elapsed * 25 * c.speed);
                receiver.m_changed.notify_all();
            },
            nullptr);
        ASSERT_TRUE(control.start());
        ASSERT_TRUE(receiver.waitState(StateFinished));
        std::lock_guard<std::mutex> lock(receiver.m_mutex);
        if (c.skips) {
            // How far the last jump lands before the end depends on how late the play thread
            // wakes (a busy machine makes the jumps longer), so only the order is checked.
            for (size_t i = 0; i < receiver.frames.size(); ++i) {
                EXPECT_LE(receiver.frames[i], due[i] + 2) << i;
                if (i > 0) {
                    EXPECT_GE(receiver.frames[i], receiver.frames[i - 1]) << i;
                }
            }
            EXPECT_LT(receiver.frames.size(), size_t(c.frames));
            EXPECT_LT(receiver.frames.back(), c.frames);
        } else {
            ASSERT_EQ(receiver.frames.size(), size_t(c.frames));
            for (uint32_t i = 0; i < c.frames; ++i)
                EXPECT_EQ(receiver.frames[i], i);
        }
    }
}

// A reduced run of the pipeline benchmark: 30 frames with 33 rules played unpaced, every
// frame complete.
TEST_F(FilePlaybackTest, UnpacedPipelineSmoke)
{
    VideoSpec v = videoOf(30, 25);
    v.rules = 33;
#if !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
    v.w = 640;
    v.h = 512;
#endif
    Receiver receiver;
    FileRVPlayControl control;
    receiver.attach(control);
    ASSERT_NO_FATAL_FAILURE(preparedVideo(control, "smoke.rv", v));
    control.setUnpacedForTests(true);
    ASSERT_TRUE(control.start());
    ASSERT_TRUE(receiver.waitState(StateFinished));
    std::lock_guard<std::mutex> lock(receiver.m_mutex);
    ASSERT_EQ(receiver.frames.size(), 30u);
    for (uint32_t i = 0; i < 30; ++i) {
        EXPECT_EQ(receiver.frames[i], i);
        EXPECT_EQ(receiver.flags[i], 3u);
        EXPECT_EQ(receiver.records[i]->ruleResults.size(), 33u);
    }
    // Every stage task is timed: each stage ran, ISP and measuring once a frame at least.
    const PlayerEntity& e = control.entity();
    for (int stage = 0; stage < 5; ++stage) {
        EXPECT_GT(e.stageRuns[stage].load(), 0u) << stage;
        EXPECT_GT(e.stageNanos[stage].load(), 0u) << stage;
    }
    EXPECT_GE(e.stageRuns[3].load(), 30u);
    EXPECT_GE(e.stageRuns[4].load(), 30u);
}

// While playing, a single frame is a posted read: the ISP stage never runs on the caller's
// thread beside the pool's.
TEST_F(FilePlaybackTest, SingleFrameWhilePlayingStaysOnThePool)
{
    Receiver receiver;
    FileRVPlayControl control;
    receiver.attach(control);
    ASSERT_NO_FATAL_FAILURE(preparedVideo(control, "single.rv", videoOf(60, 25)));
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> onCaller{0};
    std::atomic<int> inIsp{0};
    std::atomic<int> overlapping{0};
    control.entity().stageHookForTests = [&](const char* stage, uint32_t) {
        if (std::string(stage) != "isp")
            return;
        if (std::this_thread::get_id() == caller)
            ++onCaller;
        if (++inIsp > 1)
            ++overlapping;
        --inIsp;
    };
    ASSERT_TRUE(control.start());
    for (int i = 0; i < 50 && control.getPlayerState() == StatePlaying; ++i) {
        EXPECT_TRUE(control.playOneFrame());
        ASSERT_TRUE(receiver.waitFor([&] { return receiver.frames.size() > size_t(i / 5); }));
    }
    ASSERT_TRUE(receiver.waitState(StateFinished));
    EXPECT_EQ(onCaller.load(), 0);
    EXPECT_EQ(overlapping.load(), 0);
}
