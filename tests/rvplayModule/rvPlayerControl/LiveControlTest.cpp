// The live camera control and the player's live stream on the simulated camera: frames end to
// end with their rules measured, the live decode step, recordings and snapshots through the
// recorder, the reported recorder values, and the control's lifetime against the camera's
// stream.
#include "ControlFixture.h"

#include "platform/vexusbsdk/VexUsbSDK/Records.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "platform/vexusbsdk/VexUsbSDK/VexUsbSDK.h"
#include "rimage/ImageFactory.h"
#include "rimage/ThermalImage.h"
#include "rvplayModule/UsbCommunicate/RvpUsbControl.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/include/ZelRVPlayer.h"
#include "rvplayModule/rvPlayerControl/FileRVPlayControl.h"
#include "rvplayModule/rvPlayerControl/UVCPlayerControl.h"
#include "rvplayModule/stream/zelStreamIO/fileIO/ZelFileIO.h"
#include "rvplayModule/stream/zelStreamIO/realTimeIO/UVCIO/UVCIO.h"
#include "engine/offline_video.h"
#include "tests/fixtures/test_child_process.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <random>
#include <thread>

using namespace ctltest;
using namespace OndraSDK;
using namespace VexRec;

// Named, not anonymous: the suite is compiled in unity batches.
namespace livetest {

// The bound only ends a wait that would never end: a busy machine may take minutes.
constexpr auto kLiveWait = std::chrono::seconds(300);

// Frames pushed through the whole pipeline per camera, and the standard camera's picture
// size: the sanitizer builds send fewer and smaller frames (a full-size frame with 33 rules
// costs them about a second), the same paths still run. The thread checker also destroys
// fewer players.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr uint32_t kEndToEndFrames = 12;
constexpr uint32_t kStandardWidth = 160, kStandardHeight = 120;
#else
// One record is awaited for each frame pushed, so this number largely sets how long the end-to-end
// test runs.
constexpr uint32_t kEndToEndFrames = 100;
constexpr uint32_t kStandardWidth = 640, kStandardHeight = 512;
#endif
#if defined(__SANITIZE_THREAD__)
constexpr int kDestroyRounds = 25;
#else
constexpr int kDestroyRounds = 100;
#endif

// What a player reports: its state values (real states and recorder values) and its records.
struct LiveReceiver
{
    // May run on another thread than the test's, so it changes the lists only under the lock and
    // wakes every waiter. Values are kept as plain numbers because recorder results such as 12
    // arrive through the same callback as the real states.
    static int onState(ZelRVPlayer*, State s, void* user)
    {
        auto* r = static_cast<LiveReceiver*>(user);
        std::lock_guard<std::mutex> lock(r->mutex);
        r->states.push_back(int32_t(s));
        r->changed.notify_all();
        return 0;
    }
    // Player and record are added under one lock, so players[i] always belongs to records[i].
    static void onFrame(ZelRVPlayer* player, unsigned int, std::shared_ptr<OndraAnalysisDataCallBack> record, void* user)
    {
        auto* r = static_cast<LiveReceiver*>(user);
        std::lock_guard<std::mutex> lock(r->mutex);
        r->players.push_back(player);
        r->records.push_back(std::move(record));
        r->changed.notify_all();
    }
    // The player keeps a bare pointer to this receiver and still reports while it is being
    // destroyed. The receiver must therefore be declared before the player, so that it is
    // destroyed after it.
    void attach(ZelRVPlayer& player)
    {
        player.setStateCallBack(&LiveReceiver::onState, this);
        player.setFrameCallBack(&LiveReceiver::onFrame, this);
    }
    // The control's own callbacks (no facade): the player pointer is null.
    void attach(IRVPlayerControl& control)
    {
        control.setStateCallBack([this](ZelRVPlayer*, State s, void*) { return onState(nullptr, s, this); }, this);
        control.setFrameCallBack([this](ZelRVPlayer*, unsigned int f, std::shared_ptr<OndraAnalysisDataCallBack> r,
                                        void*) { onFrame(nullptr, f, std::move(r), this); },
                                 this);
    }
    // The predicate runs with the mutex held. It must read the lists directly: calling
    // recordCount() or stateList() from it would lock the same mutex twice. The result is false
    // only when the time has run out.
    template <class Pred>
    bool waitFor(Pred pred)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, kLiveWait, pred);
    }
    bool waitRecords(size_t n)
    {
        return waitFor([&] { return records.size() >= n; });
    }
    // Searches the whole history, so it returns at once for a value reported earlier and cannot be
    // used to wait for a second occurrence.
    bool waitValue(int32_t v)
    {
        return waitFor([&] { return std::find(states.begin(), states.end(), v) != states.end(); });
    }
    // Returns a copy, which stays valid while further callbacks add to the list.
    std::vector<int32_t> stateList()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return states;
    }
    size_t recordCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return records.size();
    }

    // Guards the three lists below. Tests that read them directly must hold it as well.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int32_t> states;
    std::vector<std::shared_ptr<OndraAnalysisDataCallBack>> records;
    std::vector<ZelRVPlayer*> players;
};

// The scene every live test shows: three rectangles on the ambient background.
VexSim::SimDevice liveDevice(bool fpga, uint32_t w = 640, uint32_t h = 512, uint32_t fps = 30)
{
    // Size and rate apply to the standard camera only. The FPGA camera brings its own, so callers
    // take the picture size from the returned device and not from what they asked for.
    VexSim::SimDevice d = fpga ? VexSim::fpgaDevice("F-LIVE-0001") : VexSim::standardDevice("S-LIVE-0001", w, h, fps);
    // The fields hold hundredths: 95 is an emissivity of 0.95 and 150 a distance of 1.5 m.
    d.emissivity100 = 95;
    d.distance100 = 150;
    d.scene.ambient = 24.0;
    d.scene.humidity = 48.0;
    // Each entry is two corners and a temperature in degrees. At 160 x 120 the last two rectangles
    // reach past the picture, which is why the checks skip pixels outside it.
    d.scene.rects = {{10, 10, 60, 40, 85.0}, {100, 50, 140, 120, -5.0}, {150, 20, 200, 90, 36.6}};
    return d;
}

// 32 rectangles in an 8 x 4 grid over the picture, measured with the camera's conditions.
std::vector<MeasureRule> gridRules(const VexSim::SimDevice& d)
{
    std::vector<MeasureRule> rules;
    const int w = int(d.rawWidth), h = int(d.rawHeight);
    for (int i = 0; i < 32; ++i) {
        // Multiplying before dividing spreads the rounding over the grid. At 640 x 512 rule 1
        // covers (1, 1) to (77, 125) and rule 32 covers (561, 385) to (637, 509), so neighbours do
        // not touch.
        const int x0 = (i % 8) * w / 8 + 1, y0 = (i / 8) * h / 4 + 1;
        // Ids start at 1 because 0 belongs to the whole-picture rule, which comes on top and makes
        // 33 results.
        MeasureRule r = sceneRule(4, i + 1, {{x0, y0}, {x0 + w / 8 - 4, y0 + h / 4 - 4}});
        // The camera's hundredths become the rule's fixed point, where 65536 stands for 1.0: 95
        // gives 62259.
        r.emissivity = int32_t(d.emissivity100 / 100.0 * 65536);
        r.distance = int32_t(d.distance100 / 100.0 * kQ);
        r.reflectedTemperature = q13(20);
        rules.push_back(r);
    }
    return rules;
}

// Every rule's hottest and coldest pixel against the scene.
void expectRulesMeasureTheScene(const OndraAnalysisDataCallBack& record, const VexSim::SimDevice& d)
{
    // The expected extremes come from the scene itself, so an error shared by the camera's
    // rendering and the measurement would still show.
    const OndraScene::Scene scene = VexSim::pictureOf(d);
    const int w = int(d.rawWidth), h = int(d.rawHeight);
    // A failed ASSERT leaves only this function. The calling test goes on with its next frame.
    ASSERT_EQ(record.ruleResults.size(), record.measureRuleInfo.rules.size());
    for (size_t i = 0; i < record.ruleResults.size(); ++i) {
        const SingleRuleMeasureResult& r = record.ruleResults[i];
        // Results are matched to rules by id and not by position, since the measurement puts the
        // whole-picture rule last.
        const auto found = std::find_if(record.measureRuleInfo.rules.begin(), record.measureRuleInfo.rules.end(),
                                        [&](const MeasureRule& m) { return uint32_t(m.id) == r.ruleId; });
        ASSERT_NE(found, record.measureRuleInfo.rules.end()) << r.ruleId;
        const MeasureRule& rule = *found;
        ASSERT_FALSE(isFailedResult(r)) << rule.id;
        double hi = -1e9, lo = 1e9;
        for (const RegionPixel& p : RegionFactory::create(rule)->pixels())
            if (p.x >= 0 && p.y >= 0 && p.x < w && p.y < h) {
                const double t = OndraScene::expectedTemperature(scene, p.x, p.y);
                hi = std::max(hi, t);
                lo = std::min(lo, t);
            }
        EXPECT_NEAR(r.maxTemperature / kQ, hi, 0.05) << "rule " << rule.id;
        EXPECT_NEAR(r.minTemperature / kQ, lo, 0.05) << "rule " << rule.id;
    }
}

// Every test starts from a reset simulator in step mode, where a frame is sent only when the test
// pushes one. Tests log in a device, open a player or a bare control on the login and then push
// frames.
class LiveControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VexSim::reset();
        VexSim::setPace(VexSim::Pace::Step);
        // The waits of the USB control become empty calls, so they cost the tests no time.
        // TearDown() takes the replacement out again, because it is shared by the whole process.
        RvpUsbControl::setSleepForTests([](int) {});
        ASSERT_NE(USB_Init(), 0);
        OndraRVP::setLastError(0);
    }
    void TearDown() override
    {
        RvpUsbControl::setSleepForTests({});
        VexSim::reset();
    }

    // A fresh simulator in step mode, initialised once.
    void resetSim(VexSim::Pace pace = VexSim::Pace::Step)
    {
        // Call it only when the players of the previous case are gone, since the reset takes away
        // the simulator state they stream from.
        VexSim::reset();
        VexSim::setPace(pace);
        ASSERT_NE(USB_Init(), 0);
    }
    // Registers the device before logging in, because the login finds it by its serial. A result
    // of 0 or more is the user handle that the other calls take.
    int32_t login(const VexSim::SimDevice& d)
    {
        m_device = VexSim::addDevice(d);
        std::vector<uint8_t> rec(Login::Size, 0), result(LoginResult::Size, 0);
        // The record starts with zeros and carries its own size. The fields not filled in here
        // stay zero.
        wr32(rec.data(), Login::SizeField, Login::Size);
        wrText(rec.data(), Login::Serial, Login::SerialLen, d.serial);
        return USB_Login(rec.data(), result.data());
    }
    // Opens a control on the login; the configuration gets the device's kind.
    bool openControl(UVCPlayerControl& control, int32_t user, bool fpga)
    {
        // Handle and device kind must be set before open(), which already works with them. Kind 0
        // is the FPGA camera and 1 the standard one.
        control.setCurrentUvcDeviceHandle(user);
        control.setCurrentUvcDeviceVersionType(fpga ? 0 : 1);
        return control.open(StreamOpenParam{std::string(), user});
    }
    // Pushes frames one at a time, each after the previous one's record arrived.
    void pushAndWait(int32_t user, LiveReceiver& receiver, uint32_t n)
    {
        for (uint32_t k = 0; k < n; ++k) {
            // The count is taken before the push, because the record may arrive before
            // pushFrames() has returned. Waiting for each record also keeps a backlog from
            // forming, so no frame can be dropped.
            const size_t before = receiver.recordCount();
            ASSERT_TRUE(VexSim::pushFrames(user, 1));
            ASSERT_TRUE(receiver.waitRecords(before + 1)) << "frame " << k;
        }
    }
    // The channel the simulator issued to the user's latest stream start.
    int32_t issuedChannel(int32_t user)
    {
        // Later entries overwrite earlier ones, so the latest start wins. The -1 stays when the
        // user started no stream.
        int32_t channel = -1;
        for (const VexSim::CallRecord& c : VexSim::callLog())
            if (c.function == "USB_StartStreamCallback" && c.user == user)
                channel = c.value;
        return channel;
    }

    int32_t m_device = 0;
    // Removed with everything in it when the fixture is destroyed, so recordings need no clean-up
    // of their own.
    QTemporaryDir m_dir;
};

// A packet source for the decode step: packets are taken in order.
class ScriptedParser : public FakeParser
{
public:
    using FakeParser::FakeParser;
    bool isPacketQueueEmpty() override
    {
        std::lock_guard<std::mutex> lock(m_packetMutex);
        return packets.empty();
    }
    // On an empty queue it returns false and leaves the caller's packet as it was.
    bool takePacket(RVPacket& packet) override
    {
        std::lock_guard<std::mutex> lock(m_packetMutex);
        if (packets.empty())
            return false;
        packet = std::move(packets.front());
        packets.pop_front();
        return true;
    }
    size_t packetCount() override
    {
        std::lock_guard<std::mutex> lock(m_packetMutex);
        return packets.size();
    }
    // Public, so that tests can set the script. They do so without the lock, which works because
    // they also call decode() on their own thread.
    std::deque<RVPacket> packets;

private:
    std::mutex m_packetMutex;
};

// An FPGA camera's packet as the live parser makes it from a rendered chunk.
RVPacket fpgaPacket(const VexSim::SimDevice& d, uint32_t counter, bool freeze = false)
{
    // A copy, so the freeze flag does not stay set in the caller's device.
    VexSim::SimDevice shown = d;
    shown.scene.freeze = freeze;
    RVPacket p;
    p.rawDataVec = VexSim::renderFrame(shown, counter, VexSim::stepStartMsecs());
    // The counter also serves as the packet's identity: the recording probe collects it to show
    // which packets were written and in which order.
    p.headInfo.payloadHead.stRTDataInfo.FrmNum = counter;
    p.headInfo.payloadHead.FrameRate = 25;
    p.headInfo.payloadHead.FormatFlag = 1;
    p.headInfo.payloadHead.FrameWidth = d.rawWidth;
    p.headInfo.payloadHead.FrameHeight = d.rawHeight;
    // Covers the whole rendered chunk, including what follows the picture samples, such as the
    // freeze word.
    p.headInfo.payloadHead.RawDataLen = uint32_t(p.rawDataVec.size());
    p.headInfo.sampleFormat = 2;
    return p;
}

} // namespace livetest

using namespace livetest;

TEST_F(LiveControlTest, FramesAreMeasuredEndToEnd)
{
    // The three cases differ in device kind and compression and share every later check, so all of
    // them must deliver the same temperatures.
    struct Case { const char* name; bool fpga; uint8_t compression; };
    const Case cases[] = {{"fpga", true, 0}, {"standard", false, 0}, {"standard compressed", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetSim();
        VexSim::SimDevice d = liveDevice(c.fpga, kStandardWidth, kStandardHeight);
        d.compression = c.compression;
        const int32_t user = login(d);
        ASSERT_GE(user, 0);
        LiveReceiver receiver;
        {
            // The inner scope destroys the player before the receiver and before the next case
            // resets the simulator.
            ZelRVPlayer player;
            receiver.attach(player);
            ASSERT_TRUE(player.openUVCStream(user, c.fpga ? 0 : 1)) << std::hex << player.lastError();
            EXPECT_EQ(receiver.stateList(), std::vector<int32_t>{StateOpened});
            EXPECT_EQ(player.getPlayerState(), StateOpened);
            // The rules are added between open and start, so the first frame is already measured
            // with all of them.
            for (const MeasureRule& r : gridRules(d))
                ASSERT_TRUE(player.addNormalMeasureInfo(r));
            ASSERT_TRUE(player.start());
            EXPECT_EQ(receiver.stateList(), (std::vector<int32_t>{StateOpened, StatePlaying}));
            pushAndWait(user, receiver, kEndToEndFrames);
            {
                std::lock_guard<std::mutex> lock(receiver.mutex);
                // Exact on purpose: a frame lost or delivered twice would change the count. The
                // lock is held while the records are read.
                ASSERT_EQ(receiver.records.size(), kEndToEndFrames);
                for (size_t i = 0; i < receiver.records.size(); ++i) {
                    const OndraAnalysisDataCallBack& r = *receiver.records[i];
                    EXPECT_EQ(r.doneFlags, 3u) << i;
                    EXPECT_EQ(receiver.players[i], &player);
                    if (i > 0) {
                        EXPECT_GT(r.frameIndex, receiver.records[i - 1]->frameIndex);
                    }
                    // The 32 grid rules and the whole-picture rule.
                    ASSERT_EQ(r.ruleResults.size(), 33u) << i;
                    // Comparing every pixel of 33 rules is slow, so only some frames are compared.
                    // Of 100 frames these are 0, 33, 66 and 99, and of 12 frames 0 and 11.
                    if (i % 33 == 0 || i + 1 == kEndToEndFrames)
                        expectRulesMeasureTheScene(r, d);
                }
            }
            EXPECT_EQ(player.getDeviceFramesTotalCount(), kEndToEndFrames);
            // Reading the counter clears it, so the second read gives 0.
            EXPECT_EQ(player.getDeviceFramesTotalCount(), 0u);
            // The channel is looked up before the stop, so that the search below can ask for a
            // stop call with this very channel.
            const int32_t channel = issuedChannel(user);
            ASSERT_GE(channel, 0);
            player.stop();
            EXPECT_EQ(player.getPlayerState(), StateStopped);
            EXPECT_EQ(receiver.stateList().back(), StateStopped);
            bool stopped = false;
            for (const VexSim::CallRecord& call : VexSim::callLog())
                stopped |= call.function == "USB_StopChannel" && call.user == user && call.value == channel;
            EXPECT_TRUE(stopped);
            EXPECT_FALSE(VexSim::channelRunning(user));
        }
    }
}

TEST_F(LiveControlTest, DecodeStepTable)
{
    const VexSim::SimDevice d = liveDevice(true);
    const int32_t user = login(d);
    // The control is opened but not started. The test swaps in its own packet source and calls
    // decode() by hand, so each block sees the effect of single decode steps.
    UVCPlayerControl control;
    ASSERT_TRUE(openControl(control, user, true));
    EXPECT_EQ(control.maxPendingPackets(), 5);
    auto parser = std::make_shared<ScriptedParser>(d.rawWidth, d.rawHeight);
    PlayerEntity& e = control.entity();
    e.streamParsePtr = parser;
    auto decoded = [&] { return control.getDecoderResultStatics(); };
    // Starts as true so that the first block can show decode() setting it back to false.
    bool atEnd = true;

    {
        SCOPED_TRACE("full queues with a small backlog");
        // Four waiting frames in both queues count as full. With only two packets behind them,
        // below the limit of 5, the step takes nothing and still returns true, so the packets stay
        // for a later call.
        for (int i = 0; i < 4; ++i) {
            e.framePool.inqueue(std::make_shared<OndraRVFrame>());
            e.framePoolForISP.inqueue(std::make_shared<OndraRVFrame>());
        }
        parser->packets = {fpgaPacket(d, 0), fpgaPacket(d, 1)};
        const DecoderStatics before = decoded();
        EXPECT_TRUE(control.decode(atEnd));
        EXPECT_FALSE(atEnd);
        EXPECT_EQ(parser->packetCount(), 2u);
        EXPECT_EQ(e.framePool.size(), 4u);
        EXPECT_EQ(decoded().decodedFrames, before.decodedFrames);
        // The blocks share one control, so each leaves the queues empty for the next.
        e.framePool.clear();
        e.framePoolForISP.clear();
        parser->packets.clear();
    }
    {
        SCOPED_TRACE("drop cut while recording");
        std::vector<uint32_t> recorded;
        control.recordProbeForTests = [&](const RVPacket& p) { recorded.push_back(p.headInfo.payloadHead.stRTDataInfo.FrmNum); };
        ASSERT_TRUE(control.startRVRecorder(m_dir.filePath("cut").toStdString(), RVRecordParam{25}));
        ASSERT_TRUE(control.isRecording());
        // With this strategy decode() cuts a backlog that is above the limit. Of ten packets it
        // drops 0 to 4, decodes 5 and leaves 6 to 9, and the dropped ones are still recorded.
        control.setPlayStrategy(PlayDropFrame);
        for (uint32_t k = 0; k < 10; ++k)
            parser->packets.push_back(fpgaPacket(d, k));
        EXPECT_TRUE(control.decode(atEnd));
        // Five cut (oldest first) and the decoded one are recorded; four remain.
        EXPECT_EQ(recorded, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(parser->packetCount(), 4u);
        EXPECT_EQ(e.framePool.size(), 1u);
        control.stopRVRecorder();
        EXPECT_FALSE(control.isRecording());
        // The probe refers to the list of this block, so it must be taken out before the list goes
        // out of scope.
        control.recordProbeForTests = nullptr;
        control.setPlayStrategy(PlayEveryFrame);
        e.framePool.clear();
        e.framePoolForISP.clear();
        parser->packets.clear();
    }
    {
        SCOPED_TRACE("freeze word");
        // The freeze word is two bytes at offset 98316, low byte first. One frozen and one normal
        // packet show that the flag belongs to its own frame and does not carry over.
        RVPacket frozen = fpgaPacket(d, 7, true);
        ASSERT_GE(frozen.rawDataVec.size(), 98318u);
        EXPECT_EQ(frozen.rawDataVec[98316] | frozen.rawDataVec[98317] << 8, 1);
        parser->packets = {frozen, fpgaPacket(d, 8)};
        ASSERT_TRUE(control.decode(atEnd));
        ASSERT_TRUE(control.decode(atEnd));
        std::shared_ptr<OndraRVFrame> first, second;
        ASSERT_TRUE(e.framePool.outqueue(first));
        ASSERT_TRUE(e.framePool.outqueue(second));
        EXPECT_EQ(first->freezeFrame, 1);
        EXPECT_EQ(second->freezeFrame, 0);
        // The other queue is already empty after the two outqueue() calls above.
        e.framePoolForISP.clear();
    }
    {
        SCOPED_TRACE("short packet");
        RVPacket shortPacket = fpgaPacket(d, 9, true);
        // One byte too short for the freeze word, which ends at 98318. The packet was rendered
        // frozen, so a flag of 1 could only come from reading an incomplete word.
        shortPacket.rawDataVec.resize(98317);
        // Gives up the spare capacity, so a read behind the last byte would leave the allocation,
        // where a memory checker can notice it.
        shortPacket.rawDataVec.shrink_to_fit();
        parser->packets = {shortPacket};
        control.decode(atEnd);   // whatever the decoder says: nothing is read past the packet
        std::shared_ptr<OndraRVFrame> frame;
        if (e.framePool.outqueue(frame)) {
            EXPECT_EQ(frame->freezeFrame, 0);
        }
        e.framePool.clear();
        e.framePoolForISP.clear();
    }
    {
        SCOPED_TRACE("no packet");
        parser->packets.clear();
        // Set to false first, so the true found afterwards was written by decode().
        atEnd = false;
        EXPECT_FALSE(control.decode(atEnd));
        EXPECT_TRUE(atEnd);
    }
}

TEST_F(LiveControlTest, PendingPacketLimitFollowsTheRawRate)
{
    // In both pairs the limit is a fifth of the frame rate: 25 gives 5 and 30 gives 6.
    for (const auto& [fps, limit] : {std::pair<uint32_t, int32_t>{25, 5}, {30, 6}}) {
        SCOPED_TRACE(fps);
        resetSim();
        const int32_t user = login(liveDevice(false, 160, 120, fps));
        UVCPlayerControl control;
        ASSERT_TRUE(openControl(control, user, false));
        ASSERT_TRUE(control.input());
        EXPECT_EQ(control.input()->rawFrameRate(), fps);
        EXPECT_EQ(control.maxPendingPackets(), limit);
    }
}

// A recording plays back what the camera saw: every camera model records a scene whose rows
// grow warmer downwards and whose hot spot moves every frame, with a rectangle rule on the
// gradient; the file holds every frame's samples as the camera rendered them, in order with
// the camera's stamps, and playing it back gives the rules on the same pixels with the same
// temperatures as the live view. The camera's weather and the rule's conditions are far from
// the defaults (ambient 55 degrees, humidity 85 %, reflected 70 degrees, emissivity 0.6 at
// 8 m), so a recording that did not keep them plays back other temperatures.
TEST_F(LiveControlTest, RecordingPlaysBackWhatTheCameraSaw)
{
    struct Case { const char* name; bool fpga; MeasureRule rule; };
    const auto farFromTheDefaults = [](MeasureRule rule) {
        // Rounds to the nearest step: 0.6 * 65536 = 39321.6 becomes 39322.
        rule.emissivity = int32_t(std::lround(0.6 * 65536));
        rule.distance = int32_t(8 * kQ);
        rule.reflectedTemperature = q13(70);
        return rule;
    };
    const Case cases[] = {
        {"fpga", true, farFromTheDefaults(sceneRule(4, 1, {{33, 145}, {61, 189}}))},
        {"standard", false, farFromTheDefaults(sceneRule(4, 1, {{41, 31}, {57, 57}}))},
    };
    // Three seconds at 25 frames per second, so 75 frames.
    constexpr uint32_t kFps = 25, kFrames = 3 * kFps;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetSim();
        VexSim::SimDevice d = liveDevice(c.fpga, kStandardWidth, kStandardHeight, kFps);
        const int w = int(d.rawWidth), h = int(d.rawHeight);
        d.scene.ambient = 55.0;
        d.scene.humidity = 85.0;
        d.reflected = 70.0;
        d.reflectedSwitch = 1;
        // The camera gets the same conditions as the rule, in its own units: 800 is 8 m and 60 an
        // emissivity of 0.6.
        d.distance100 = 800;
        d.emissivity100 = 60;
        d.transmittance100 = 93;
        d.scene.rects.clear();
        // One rectangle per row, each half a degree warmer than the one above: row 145 has 82.5
        // degrees and row 189 has 104.5. A rule that came back shifted by a single row would show
        // other extremes.
        for (int y = 0; y < h; ++y)
            d.scene.rects.push_back({0, y, w - 1, y, 10.0 + 0.5 * y});
        d.scene.hotSpot = OndraScene::HotSpot{8.0, 8.0, 5.0, 1.5, 1.0, 120.0};
        const int32_t user = login(d);
        LiveReceiver live;
        MeasureRuleInfo liveRules;
        ImagePaletteParameters livePalette;
        const std::string base = m_dir.filePath(c.name).toStdString();
        {
            ZelRVPlayer player;
            live.attach(player);
            ASSERT_TRUE(player.openUVCStream(user, c.fpga ? 0 : 1));
            ASSERT_TRUE(player.addNormalMeasureInfo(c.rule));
            // Reads the player's palette and then picks a type that differs from it. A file that
            // did not keep the palette would then play back with the wrong one.
            ASSERT_TRUE(player.pseudoColor(livePalette));
            livePalette.paletteType = livePalette.paletteType == ImagePaletteParameters::Rainbow
                ? ImagePaletteParameters::BlackHot : ImagePaletteParameters::Rainbow;
            ASSERT_TRUE(player.setPseudoColor(livePalette));
            // Taken from the player and not from the case, so the list also holds the rules the
            // player adds itself.
            ASSERT_TRUE(player.tempMeasureRule(liveRules));
            ASSERT_TRUE(player.start());
            ASSERT_TRUE(player.startRVRecorder(base, RVRecordParam{kFps}));
            pushAndWait(user, live, kFrames);
            EXPECT_TRUE(player.stopRVRecorder());
            // Value 12 reports the finished recording. It is awaited while the player still
            // exists, so the file is complete before it is read below.
            ASSERT_TRUE(live.waitValue(12));
        }
        const std::string path = base + ".hrv";

        // The file's frames against the camera's: samples, order and stamps.
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
        const uint64_t size = uint64_t(bytes.size());
        ASSERT_GE(size, uint64_t(OFFLINE_VIDEO_FIRST_FRAME));
        FRAME_GENERAL_INFO general{};
        Offline_Video_Load_General_Info(data + OFFLINE_VIDEO_MEDIA_HEAD_LEN, &general);
        EXPECT_EQ(general.general_info.frame_total, kFrames);
        // Two bytes per sample.
        const uint64_t sampleBytes = uint64_t(w) * uint64_t(h) * 2;
        uint64_t at = OFFLINE_VIDEO_FIRST_FRAME;
        for (uint32_t k = 0; k < kFrames; ++k) {
            SCOPED_TRACE(k);
            ASSERT_LE(at + OFFLINE_VIDEO_FRAME_HEADS_LEN, size);
            FRAME_ONE_RAW_INFO one{};
            // The file size is 64-bit but the function takes a 32-bit length, so the rest of the
            // file is capped at the largest value that fits.
            const uint32_t left = uint32_t(std::min<uint64_t>(size - at, UINT32_MAX));
            ASSERT_EQ(Offline_Video_Decompose_One_Raw_Frame(data + at, &left, &one), OFFLINE_PIC_OK);
            // The frame's own data length counts when it is set or when the data flag says so.
            // Otherwise the length in the payload header is used, and the walk to the next frame
            // depends on this choice.
            const uint64_t length = one.data_len != 0 || one.payload_header.DataFlag != 0 ? one.data_len
                                                                                        : one.payload_header.RawDataLen;
            // Checked before the comparison reads the frame, so a damaged length fails the test
            // and does not cause a read past the buffer.
            ASSERT_LE(at + OFFLINE_VIDEO_FRAME_HEADS_LEN + length, size);
            ASSERT_GE(length, sampleBytes);
            EXPECT_EQ(one.frame_header.frame_index, k);
            EXPECT_EQ(one.frame_header.time_stamp, VexSim::frameStamp(k, kFps));
            // Rendering again with the same device, counter and start time gives the samples the
            // camera sent, so no copies of the frames need to be kept.
            const std::vector<uint8_t> camera = VexSim::renderFrame(d, k, VexSim::stepStartMsecs());
            // The standard camera puts a head in front of its samples and the FPGA camera does
            // not, so the comparison starts behind that head.
            const size_t from = c.fpga ? 0 : VexRec::Head::Size;
            ASSERT_GE(camera.size(), from + sampleBytes);
            EXPECT_EQ(std::memcmp(data + at + OFFLINE_VIDEO_FRAME_HEADS_LEN, camera.data() + from, size_t(sampleBytes)), 0);
            // Steps by the stored length and not by sampleBytes, because a stored frame may hold
            // more than the picture samples.
            at += OFFLINE_VIDEO_FRAME_HEADS_LEN + length;
        }

        // Played back: the rules where they were and every frame's temperatures as live.
        LiveReceiver played;
        ZelRVPlayer player;
        played.attach(player);
        ASSERT_TRUE(player.openFileRV(path));
        std::shared_ptr<OndraAnalysisDataCallBack> first;
        // Must come before start(): it loads the file's first frame, after which the total, the
        // rules and the palette can be asked for.
        ASSERT_TRUE(player.prepare(first));
        EXPECT_EQ(player.frameTotal(), kFrames);
        MeasureRuleInfo fileRules;
        ASSERT_TRUE(player.tempMeasureRule(fileRules));
        ASSERT_EQ(fileRules.rules.size(), liveRules.rules.size());
        for (size_t i = 0; i < fileRules.rules.size(); ++i) {
            SCOPED_TRACE(liveRules.rules[i].id);
            EXPECT_EQ(fileRules.rules[i].id, liveRules.rules[i].id);
            ASSERT_EQ(fileRules.rules[i].points.size(), liveRules.rules[i].points.size());
            for (size_t k = 0; k < fileRules.rules[i].points.size(); ++k) {
                EXPECT_EQ(fileRules.rules[i].points[k].x, liveRules.rules[i].points[k].x);
                EXPECT_EQ(fileRules.rules[i].points[k].y, liveRules.rules[i].points[k].y);
            }
            EXPECT_EQ(fileRules.rules[i].emissivity, liveRules.rules[i].emissivity);
            EXPECT_EQ(fileRules.rules[i].distance, liveRules.rules[i].distance);
            EXPECT_EQ(fileRules.rules[i].reflectedTemperature, liveRules.rules[i].reflectedTemperature);
        }
        ImagePaletteParameters filePalette;
        ASSERT_TRUE(player.pseudoColor(filePalette));
        EXPECT_EQ(filePalette.paletteType, livePalette.paletteType);
        ASSERT_TRUE(player.start());
        ASSERT_TRUE(played.waitValue(StateFinished));
        // Locked only after the wait, since callbacks need the same mutex to deliver. Both locks
        // are declared after the player and so are released before its destruction, which reports
        // once more.
        std::lock_guard<std::mutex> lockPlayed(played.mutex);
        std::lock_guard<std::mutex> lockLive(live.mutex);
        ASSERT_EQ(played.records.size(), size_t(kFrames));
        ASSERT_EQ(live.records.size(), size_t(kFrames));
        for (uint32_t k = 0; k < kFrames; ++k) {
            SCOPED_TRACE(k);
            const OndraAnalysisDataCallBack& back = *played.records[k];
            const OndraAnalysisDataCallBack& seen = *live.records[k];
            EXPECT_EQ(back.frameIndex, k);
            ASSERT_EQ(back.ruleResults.size(), seen.ruleResults.size());
            for (size_t i = 0; i < back.ruleResults.size(); ++i) {
                const SingleRuleMeasureResult& a = back.ruleResults[i];
                const SingleRuleMeasureResult& b = seen.ruleResults[i];
                ASSERT_EQ(a.ruleId, b.ruleId);
                // The tolerance is tighter than the 0.05 used against the scene, because both
                // sides were measured from the same samples.
                EXPECT_NEAR(a.maxTemperature / kQ, b.maxTemperature / kQ, 0.01) << "rule " << a.ruleId;
                EXPECT_NEAR(a.minTemperature / kQ, b.minTemperature / kQ, 0.01) << "rule " << a.ruleId;
                EXPECT_NEAR(a.averageTemperature / kQ, b.averageTemperature / kQ, 0.01) << "rule " << a.ruleId;
            }
        }
    }
}

TEST_F(LiveControlTest, RecorderOutcomesAreReported)
{
    {
        SCOPED_TRACE("frame rate change mid-recording");
        VexSim::SimDevice d = liveDevice(false, 160, 120, 25);
        // The change comes halfway through the 60 frames pushed, so the recorder sees 30 frames at
        // each rate. The recording must still finish with value 12.
        d.faults.fpsChangeFrame = 30;
        d.faults.fpsChangeTo = 20;
        const int32_t user = login(d);
        LiveReceiver receiver;
        ZelRVPlayer player;
        receiver.attach(player);
        ASSERT_TRUE(player.openUVCStream(user, 1));
        ASSERT_TRUE(player.start());
        ASSERT_TRUE(player.startRVRecorder(m_dir.filePath("change").toStdString(), RVRecordParam{10}));
        pushAndWait(user, receiver, 60);
        player.stopRVRecorder();
        EXPECT_TRUE(receiver.waitValue(12));
    }
    {
        SCOPED_TRACE("150 fps source");
        resetSim();
        VexSim::SimDevice d = liveDevice(false, 160, 120, 25);
        // The camera announces 25 frames per second, so opening succeeds, but it runs at 150 from
        // the first frame on.
        d.faults.fpsChangeFrame = 0;
        d.faults.fpsChangeTo = 150;
        const int32_t user = login(d);
        LiveReceiver receiver;
        ZelRVPlayer player;
        receiver.attach(player);
        ASSERT_TRUE(player.openUVCStream(user, 1));
        ASSERT_TRUE(player.start());
        ASSERT_TRUE(player.startRVRecorder(m_dir.filePath("fast").toStdString(), RVRecordParam{10}));
        pushAndWait(user, receiver, 3);
        EXPECT_TRUE(receiver.waitValue(15));
        // The recorder's complaint does not stop the picture: the player goes on playing.
        EXPECT_EQ(player.getPlayerState(), StatePlaying);
    }
}

TEST_F(LiveControlTest, RecorderCodesMapToReportedValues)
{
    struct Case { int32_t code; std::vector<int32_t> reported; int32_t recordOff; };
    const std::string missing = m_dir.filePath("missing.hrv").toStdString();
    // Columns are the recorder's code, the values reported for it in order, and whether recording
    // is switched off. Code 3 reports 13 and then 12 and switches it off, while 7 and 0 report
    // nothing.
    const Case cases[] = {
        {1, {10}, 1}, {2, {11}, 0}, {3, {13, 12}, 1}, {4, {13}, 1}, {5, {14}, 0}, {6, {15}, 0}, {7, {}, 0}, {0, {}, 0},
    };
    const VexSim::SimDevice d = liveDevice(true);
    const int32_t user = login(d);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        LiveReceiver receiver;   // outlives the control, whose destruction reports state 5
        UVCPlayerControl control;
        receiver.attach(control);
        ASSERT_TRUE(openControl(control, user, true));
        ASSERT_TRUE(control.startRVRecorder(m_dir.filePath("codes").toStdString(), RVRecordParam{10}));
        ASSERT_TRUE(control.isRecording());
        // Opening and starting the recorder may already have reported values. They are cut off
        // below, so only what the code itself caused is compared.
        const std::vector<int32_t> before = receiver.stateList();
        // Calls the recorder's callback by hand on the test's thread, with the control as user
        // pointer. The length includes the closing zero of the path.
        EXPECT_EQ(UVCPlayerControl::recordResultCallBack(c.code, missing.c_str(), uint32_t(missing.size() + 1), &control), 0);
        std::vector<int32_t> after = receiver.stateList();
        after.erase(after.begin(), after.begin() + before.size());
        EXPECT_EQ(after, c.reported);
        EXPECT_EQ(control.isRecording(), c.recordOff == 0);
        // Recorder values pass through the state callback without becoming the player's state.
        EXPECT_EQ(control.getPlayerState(), StateOpened);
        control.stopRVRecorder();
    }
    // Without a control to report to, the callback returns -1 and does nothing else that could
    // need one.
    EXPECT_EQ(UVCPlayerControl::recordResultCallBack(3, nullptr, 0, nullptr), -1);
}

TEST_F(LiveControlTest, SnapshotWithoutRecorderWritesAPicture)
{
    const VexSim::SimDevice d = liveDevice(true);
    const int32_t user = login(d);
    LiveReceiver receiver;
    ZelRVPlayer player;
    receiver.attach(player);
    ASSERT_TRUE(player.openUVCStream(user, 0));

    const std::vector<uint8_t> chunk = VexSim::renderFrame(d, 0, VexSim::stepStartMsecs());
    RawSnapshotData shot;
    shot.width = int32_t(d.rawWidth);
    // The raw data holds two rows more than the picture, so height and length count them, while
    // the JPEG below has the picture's own height.
    shot.height = int32_t(d.rawHeight + 2);
    shot.rawDataLength = int32_t(d.rawWidth * (d.rawHeight + 2) * 2);
    // Takes just the rows announced above, since the rendered chunk may be longer.
    shot.rawData = std::make_shared<std::vector<uint8_t>>(chunk.begin(), chunk.begin() + shot.rawDataLength);
    QImage picture(int(d.rawWidth), int(d.rawHeight), QImage::Format_RGB888);
    picture.fill(Qt::darkRed);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, "JPG"));
    // The memory comes from new[], so the pointer needs the array deleter. The default one would
    // call the wrong delete.
    shot.thermalJpeg = std::shared_ptr<uint8_t>(new uint8_t[size_t(jpeg.size())], std::default_delete<uint8_t[]>());
    std::memcpy(shot.thermalJpeg.get(), jpeg.constData(), size_t(jpeg.size()));
    shot.thermalJpegLength = jpeg.size();

    const QString folder = m_dir.filePath("shots");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(player.snapshot(folder.toStdString(), shot));
    // Value 14 reports the written snapshot, so the folder is read only once the file is there.
    EXPECT_TRUE(receiver.waitValue(14));
    const QStringList files = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression("^IR_\\d{17}\\.jpeg$").match(files[0]).hasMatch()) << files[0].toStdString();
    QFile written(QDir(folder).filePath(files[0]));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Loading the file through the image factory shows that the result is a thermal image the
    // program can open again, not just a JPEG with the right name.
    std::unique_ptr<ThermalImage> loaded(
        ImageFactory::createImage(BareBlock(reinterpret_cast<const uint8_t*>(bytes.constData()), uint64_t(bytes.size()))));
    EXPECT_TRUE(loaded);
    // The player was only opened and never started, and taking the snapshot does not change that.
    EXPECT_EQ(player.getPlayerState(), StateOpened);
}

TEST_F(LiveControlTest, OpenFailuresAndRefusals)
{
    struct Case { const char* name; bool fpga; std::function<void(VexSim::SimDevice&)> change; std::function<void()> fault; int32_t error; };
    const Case cases[] = {
        {"no matching resolution", false, [](VexSim::SimDevice& d) { d.videoCaps.clear(); }, {}, 0x63EA},
        {"empty calibration file", true, [](VexSim::SimDevice& d) { d.calibrationFile.clear(); }, {}, 0x63EC},
        {"camera query fails", false, {}, [] { VexSim::failCommand(2030, 37); }, 0x6025},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetSim();
        VexSim::SimDevice d = liveDevice(c.fpga, 160, 120, 25);
        // Changes to the device go in before the login registers it. The fault is set after the
        // login, so it hits the opening and not the login.
        if (c.change)
            c.change(d);
        const int32_t user = login(d);
        if (c.fault)
            c.fault();
        LiveReceiver receiver;
        UVCPlayerControl control;
        receiver.attach(control);
        EXPECT_FALSE(openControl(control, user, c.fpga));
        EXPECT_EQ(OndraRVP::lastError(), c.error);
        EXPECT_EQ(control.getPlayerState(), StateNone);
        EXPECT_TRUE(receiver.stateList().empty());
        // Cleared so that the next code is the one start() sets. A control whose open failed must
        // refuse to start, and it reports no state for either attempt.
        OndraRVP::setLastError(0);
        EXPECT_FALSE(control.start());
        EXPECT_EQ(OndraRVP::lastError(), 0x63E9);
        EXPECT_TRUE(receiver.stateList().empty());
    }

    resetSim();
    const int32_t user = login(liveDevice(false, 160, 120, 25));
    LiveReceiver receiver;
    ZelRVPlayer player;
    receiver.attach(player);
    ASSERT_TRUE(player.openUVCStream(user, 1));
    // A player holds one stream at a time. A second live stream and a file are refused with
    // different codes, and the stream already open can still be started afterwards.
    EXPECT_FALSE(player.openUVCStream(user, 1));
    EXPECT_EQ(player.lastError(), 0x63EE);
    EXPECT_FALSE(player.openFileRV(m_dir.filePath("x.rv").toStdString()));
    EXPECT_EQ(player.lastError(), 0xA003);
    ASSERT_TRUE(player.start());
    pushAndWait(user, receiver, 2);
    // Starting twice gives the same code as starting without an open stream.
    EXPECT_FALSE(player.start());
    EXPECT_EQ(player.lastError(), 0x63E9);
    EXPECT_EQ(player.resolution().width, 0);
    EXPECT_EQ(player.resolution().height, 0);
}

TEST_F(LiveControlTest, ReleasedLoginKeepsTheStreamForTheNextPlayer)
{
    const VexSim::SimDevice d = liveDevice(false, 160, 120, 25);
    const int32_t user = login(d);
    {
        LiveReceiver receiver;
        ZelRVPlayer player;
        receiver.attach(player);
        ASSERT_TRUE(player.openUVCStream(user, 1));
        ASSERT_TRUE(player.start());
        pushAndWait(user, receiver, 2);
        // Gives the login up before the player is destroyed. The player then no longer stops the
        // camera's channel, and the check below finds it still running.
        player.setCurrentUserId(-1);
    }
    EXPECT_TRUE(VexSim::channelRunning(user));
    // The old input is gone: buffers that still reach its token are dropped.
    ASSERT_TRUE(VexSim::pushFrames(user, 3));

    LiveReceiver receiver;
    ZelRVPlayer next;
    receiver.attach(next);
    ASSERT_TRUE(next.openUVCStream(user, 1));
    ASSERT_TRUE(next.start());
    pushAndWait(user, receiver, 3);
    // Exactly the three frames pushed since this player started. The three sent while nobody
    // listened must not turn up late.
    EXPECT_EQ(receiver.recordCount(), 3u);
}

TEST_F(LiveControlTest, DestroyedWhileStreamingAndRecording)
{
    // The camera sends on its own clock here, so destruction can fall into any phase of a frame,
    // which step mode would not allow.
    VexSim::setPace(VexSim::Pace::RealTime);
    const VexSim::SimDevice d = liveDevice(false, 64, 48, 100);
    const int32_t user = login(d);
    // A fixed seed gives the same series of delays in every run.
    std::mt19937 random(4711);
    std::vector<std::string> recordings;
    for (int round = 0; round < kDestroyRounds; ++round) {
        SCOPED_TRACE(round);
        LiveReceiver receiver;
        const std::string base = m_dir.filePath(QString("round%1").arg(round)).toStdString();
        // Odd rounds record and even ones do not, so both ways of shutting down are covered.
        const bool recording = round % 2 == 1;
        {
            ZelRVPlayer player;
            receiver.attach(player);
            ASSERT_TRUE(player.openUVCStream(user, 1));
            ASSERT_TRUE(player.start());
            if (recording)
                player.startRVRecorder(base, RVRecordParam{25});
            // Up to 30 ms, about three frames at this rate. Some rounds therefore end before the
            // first frame has arrived.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        }
        if (recording) {
            // Read after the player is gone, because its destruction closes the recording and
            // reports the outcome.
            const std::vector<int32_t> values = receiver.stateList();
            const bool finished = std::find(values.begin(), values.end(), 12) != values.end();
            if (finished) {
                EXPECT_TRUE(ZelFileIO::checkFileIsPlay(base + ".hrv"));
                recordings.push_back(base);
            }
            // A recording that got no frame leaves no file.
            EXPECT_FALSE(QFile::exists(QString::fromStdString(base + ".hrv.part")));
        }
        // Once the destructor has returned no callback may come any more, so the count must be the
        // same a little later.
        const size_t after = receiver.recordCount();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(receiver.recordCount(), after);
    }
    // Whether a random moment came after a recorded frame depends on the machine's speed;
    // one more player is destroyed once frames have surely reached its recorder.
    LiveReceiver receiver;
    const std::string base = m_dir.filePath("last").toStdString();
    {
        ZelRVPlayer player;
        receiver.attach(player);
        ASSERT_TRUE(player.openUVCStream(user, 1));
        ASSERT_TRUE(player.start());
        player.startRVRecorder(base, RVRecordParam{25});
        // Ten records delivered to the receiver make sure that the recorder has frames to finish
        // with when the scope ends.
        ASSERT_TRUE(receiver.waitRecords(10));
    }
    const std::vector<int32_t> values = receiver.stateList();
    EXPECT_NE(std::find(values.begin(), values.end(), 12), values.end());
    EXPECT_TRUE(ZelFileIO::checkFileIsPlay(base + ".hrv"));
}

namespace livetest {

// The parent hands the child its folder, model and frame count through these environment
// variables.
const char kKillChildFolder[] = "CALIDREX_RECORD_KILL_FOLDER";
const char kKillChildModel[] = "CALIDREX_RECORD_KILL_MODEL";
const char kKillChildFrames[] = "CALIDREX_RECORD_KILL_FRAMES";
// Marks the one line of the child's output that the parent waits for. Other output lines are
// skipped.
const char kKillChildPrefix[] = "CHILD ";
// The values a player reports for a recording recovered at a start and for one kept unrecovered.
const int32_t kRecoveryValues[] = {17, 18};
// The camera's rate and the recording's: every frame the camera sends is recorded.
constexpr uint32_t kKillRate = 25;
// The seconds recorded before the kills (the thread checker, many times slower, kills only
// after the first).
#if defined(__SANITIZE_THREAD__)
constexpr uint32_t kKillSeconds[] = {1};
#else
constexpr uint32_t kKillSeconds[] = {1, 8};
#endif

// The camera models a recording can come from.
struct KillModel
{
    const char* name;
    bool fpga;
    uint8_t compression;
};
// The parent passes the index into this table as a number, so both processes must read the same
// table in the same order.
const KillModel kKillModels[] = {{"fpga", true, 0}, {"standard", false, 0}, {"standard compressed", false, 1}};

// The general information's frame total of a file (0 when it cannot be read).
uint32_t framesInHeader(const std::string& path)
{
    // Opens the file anew on each call, so it sees what the recorder has written by then. A
    // missing file, one shorter than the heads and a recording without frames all give 0.
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(OFFLINE_VIDEO_FIRST_FRAME);
    if (head.size() < int(OFFLINE_VIDEO_FIRST_FRAME))
        return 0;
    FRAME_GENERAL_INFO general{};
    Offline_Video_Load_General_Info(reinterpret_cast<const uint8_t*>(head.constData()) + OFFLINE_VIDEO_MEDIA_HEAD_LEN,
                                    &general);
    return general.general_info.frame_total;
}

// The camera of the kill test: a hot spot that moves every frame over the usual scene.
VexSim::SimDevice killDevice(const KillModel& model)
{
    // Used by the child that sends the frames and by the parent that renders them again to
    // compare. Both must get the same device, or the bytes would differ.
    VexSim::SimDevice d = liveDevice(model.fpga, kStandardWidth, kStandardHeight, kKillRate);
    d.compression = model.compression;
    d.scene.hotSpot = OndraScene::HotSpot{8.0, 8.0, 5.0, 1.5, 1.0, 120.0};
    return d;
}

// A rectangle on the hot spot's way, measured with the camera's conditions.
MeasureRule killRule(const VexSim::SimDevice& d)
{
    // The rectangle fits into the 160 x 120 picture as well, so the check against the scene needs
    // no bounds test.
    MeasureRule r = sceneRule(4, 1, {{4, 4}, {70, 50}});
    r.emissivity = int32_t(d.emissivity100 / 100.0 * 65536);
    r.distance = int32_t(d.distance100 / 100.0 * kQ);
    r.reflectedTemperature = q13(20);
    return r;
}

} // namespace livetest

// The child's side of the kill test, run from main() before the tests. It records the camera
// model it is given, pushes the frames it is given, says so, waits until the file counts the
// whole seconds of them (or says after a minute that it does not) and records on until it is
// killed.
CALIDREX_TEST_CHILD(RecordingKillChild)
{
    const QByteArray folder = qgetenv(kKillChildFolder);
    // The remainder keeps the index inside the table whatever the variable holds. An unset
    // variable reads as 0, the first model.
    const KillModel& model = kKillModels[qgetenv(kKillChildModel).toUInt() % std::size(kKillModels)];
    const uint32_t frames = qgetenv(kKillChildFrames).toUInt();
    VexSim::reset();
    VexSim::setPace(VexSim::Pace::Step);
    RvpUsbControl::setSleepForTests([](int) {});
    // Each step that can fail has its own exit code from 1 to 4, which the parent prints when the
    // expected line does not come.
    if (USB_Init() == 0)
        return 1;
    const VexSim::SimDevice d = killDevice(model);
    VexSim::addDevice(d);
    // The same login as the fixture's, written out because the child runs without a fixture.
    std::vector<uint8_t> rec(Login::Size, 0), result(LoginResult::Size, 0);
    wr32(rec.data(), Login::SizeField, Login::Size);
    wrText(rec.data(), Login::Serial, Login::SerialLen, d.serial);
    const int32_t user = USB_Login(rec.data(), result.data());
    LiveReceiver receiver;
    ZelRVPlayer* player = new ZelRVPlayer;   // never destroyed: the process is killed
    receiver.attach(*player);
    if (!player->openUVCStream(user, model.fpga ? 0 : 1) || !player->addNormalMeasureInfo(killRule(d))
        || !player->start())
        return 2;
    // The recording carries this name while it is being written and gets its final name only when
    // it is finished.
    const std::string part = folder.toStdString() + "/killed.hrv.part";
    if (!player->startRVRecorder(folder.toStdString() + "/killed", RVRecordParam{kKillRate}))
        return 3;
    for (uint32_t k = 0; k < frames; ++k) {
        // As in pushAndWait(): count first, push, then wait for the record, so every frame has
        // gone through the player before the next.
        const size_t before = receiver.recordCount();
        if (!VexSim::pushFrames(user, 1) || !receiver.waitRecords(before + 1))
            return 4;
    }
    // Integer division drops the part of the last second: 37 frames give 25 and 212 give 200.
    const uint32_t whole = frames / kKillRate * kKillRate;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    uint32_t counted = framesInHeader(part);
    // The header lags behind the frames, so it is polled. After a minute the child reports the
    // count it has, and the parent's check then fails with that number.
    while (counted < whole && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        counted = framesInHeader(part);
    }
    // The parent matches this line word for word with a regular expression, so the two must be
    // changed together.
    std::fprintf(stdout, "%spushed %u header %u\n", kKillChildPrefix, frames, counted);
    // Output to a pipe is buffered. Without the flush the parent would wait for a line that is
    // lost with the killed process.
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

// A recording killed with SIGKILL after one and after eight seconds (and a part of the next),
// of every camera model, is at the next start a playable file under its own name: every frame
// of the whole seconds written before the kill, each with the samples the camera sent and the
// rule's temperatures of the scene at that frame. While it recorded, its header counted those
// frames within a second.
TEST_F(LiveControlTest, RecordingKilledIsRecoveredAtTheNextStart)
{
    for (size_t m = 0; m < std::size(kKillModels); ++m) {
        const KillModel& model = kKillModels[m];
        for (const uint32_t seconds : kKillSeconds) {
            SCOPED_TRACE(std::string(model.name) + ", killed after " + std::to_string(seconds) + " s");
            // A part of the next second is pushed too: the camera sent it, the file never got it.
            const uint32_t pushed = seconds * kKillRate + kKillRate / 2;
            // For one second 37 frames are pushed and 25 must survive. For eight seconds these are
            // 212 and 200.
            const uint32_t whole = seconds * kKillRate;
            QTemporaryDir folder;
            ASSERT_TRUE(folder.isValid());
            QString said;
            {
                QProcess child;
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                environment.insert(QString::fromLatin1(kKillChildFolder), folder.path());
                environment.insert(QString::fromLatin1(kKillChildModel), QString::number(m));
                environment.insert(QString::fromLatin1(kKillChildFrames), QString::number(pushed));
                // The child's temporary folders (left behind when it is killed) go with the run's.
                environment.insert(QStringLiteral("TMPDIR"), folder.path());
                TestChildren::start(child, "RecordingKillChild", environment);
                ASSERT_TRUE(child.waitForStarted(60000));
                // Ends with the expected line or when the child has exited. The one-second wait
                // only paces the loop, so a slow child is not given up on.
                while (said.isEmpty() && child.state() != QProcess::NotRunning) {
                    child.waitForReadyRead(1000);
                    while (said.isEmpty() && child.canReadLine()) {
                        const QString line = QString::fromUtf8(child.readLine()).trimmed();
                        if (line.startsWith(QLatin1String(kKillChildPrefix)))
                            said = line;
                    }
                }
                // A process that has ended has no id and would read as 0, and kill() with 0
                // signals the caller's whole process group, so the state is checked first.
                if (child.state() != QProcess::NotRunning)
                    ::kill(pid_t(child.processId()), SIGKILL);
                // The file may be touched only when the child is really gone, since a living
                // recorder could still write to it.
                ASSERT_TRUE(child.waitForFinished(60000));
                ASSERT_FALSE(said.isEmpty()) << "the child ended with " << child.exitCode() << ": "
                                             << child.readAllStandardError().toStdString();
            }
            const QRegularExpressionMatch m2 =
                QRegularExpression(QStringLiteral("^CHILD pushed (\\d+) header (\\d+)$")).match(said);
            ASSERT_TRUE(m2.hasMatch()) << said.toStdString();
            EXPECT_EQ(m2.captured(1).toUInt(), pushed);
            EXPECT_GE(m2.captured(2).toUInt(), whole)
                << "while it recorded, the file's header did not count the whole seconds written";
            const std::string base = folder.filePath("killed").toStdString();
            // The kill left the unfinished name behind and no finished file, so the .hrv found
            // further down can only come from the recovery.
            ASSERT_TRUE(QFile::exists(QString::fromStdString(base + ".hrv.part")));
            ASSERT_FALSE(QFile::exists(QString::fromStdString(base + ".hrv")));

            // The next start of a recording in that folder finishes the killed one.
            resetSim();
            const VexSim::SimDevice d = killDevice(model);
            const int32_t user = login(d);
            LiveReceiver receiver;
            {
                ZelRVPlayer player;
                receiver.attach(player);
                ASSERT_TRUE(player.openUVCStream(user, model.fpga ? 0 : 1));
                ASSERT_TRUE(player.start());
                // Records under another name in the same folder. Starting a recording is what sets
                // off the recovery of the one left there.
                ASSERT_TRUE(player.startRVRecorder(folder.filePath("next").toStdString(), RVRecordParam{kKillRate}));
                // Waits for either outcome, so an unrecovered file ends the wait at once and fails
                // at the counts below. The lists are read directly because the lock is already
                // held.
                ASSERT_TRUE(receiver.waitFor([&] {
                    return std::find_first_of(receiver.states.begin(), receiver.states.end(),
                                              std::begin(kRecoveryValues), std::end(kRecoveryValues))
                        != receiver.states.end();
                }));
                player.stopRVRecorder();
            }
            const std::vector<int32_t> values = receiver.stateList();
            // One recovery and no failure. The new recording beside it must not be taken for a
            // second leftover.
            EXPECT_EQ(std::count(values.begin(), values.end(), 17), 1);
            EXPECT_EQ(std::count(values.begin(), values.end(), 18), 0);
            const std::string path = base + ".hrv";
            ASSERT_TRUE(QFile::exists(QString::fromStdString(path)));
            EXPECT_FALSE(QFile::exists(QString::fromStdString(path + ".part")));
            ASSERT_TRUE(ZelFileIO::checkFileIsPlay(path));
            const uint32_t frames = framesInHeader(path);
            // Frames after the last whole second may be kept or lost, so the total is only
            // bounded: 25 to 37 for one second.
            EXPECT_GE(frames, whole) << "frames of the whole seconds before the kill were lost";
            EXPECT_LE(frames, pushed);

            // Every frame with the bytes the camera sent.
            QFile file(QString::fromStdString(path));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
            const size_t from = model.fpga ? 0 : VexRec::Head::Size;
            const uint64_t sampleBytes = uint64_t(d.rawWidth) * d.rawHeight * 2;
            uint64_t at = OFFLINE_VIDEO_FIRST_FRAME;
            for (uint32_t k = 0; k < frames; ++k) {
                SCOPED_TRACE(k);
                ASSERT_LE(at + OFFLINE_VIDEO_FRAME_HEADS_LEN, uint64_t(bytes.size()));
                FRAME_ONE_RAW_INFO one{};
                // Only the heads are handed over, as the frame's data is compared directly further
                // down.
                const uint32_t left = OFFLINE_VIDEO_FRAME_HEADS_LEN;
                ASSERT_EQ(Offline_Video_Decompose_One_Raw_Frame(data + at, &left, &one), OFFLINE_PIC_OK);
                EXPECT_EQ(one.frame_header.frame_index, k);
                const uint64_t length = one.data_len != 0 || one.payload_header.DataFlag != 0
                    ? one.data_len : one.payload_header.RawDataLen;
                ASSERT_LE(at + OFFLINE_VIDEO_FRAME_HEADS_LEN + length, uint64_t(bytes.size()));
                const std::vector<uint8_t> camera = VexSim::renderFrame(d, k, VexSim::stepStartMsecs());
                // A compressed frame is kept as the camera compressed it, whole.
                const uint64_t compared = model.compression != 0 ? camera.size() - from : sampleBytes;
                if (model.compression != 0)
                    EXPECT_EQ(length, compared);
                ASSERT_GE(length, compared);
                EXPECT_EQ(std::memcmp(data + at + OFFLINE_VIDEO_FRAME_HEADS_LEN, camera.data() + from, size_t(compared)), 0);
                at += OFFLINE_VIDEO_FRAME_HEADS_LEN + length;
            }

            // Played to its end: every frame, the rule's temperatures those of the scene.
            LiveReceiver played;
            ZelRVPlayer player;
            played.attach(player);
            ASSERT_TRUE(player.openFileRV(path)) << std::hex << player.lastError();
            std::shared_ptr<OndraAnalysisDataCallBack> first;
            ASSERT_TRUE(player.prepare(first));
            EXPECT_EQ(player.frameTotal(), frames);
            ASSERT_TRUE(player.start());
            ASSERT_TRUE(played.waitValue(StateFinished));
            // As the lock is declared after the player, it is released before the player is
            // destroyed and reports to the same receiver.
            std::lock_guard<std::mutex> lock(played.mutex);
            ASSERT_EQ(played.records.size(), size_t(frames));
            const OndraScene::Scene scene = VexSim::pictureOf(d);
            const MeasureRule rule = killRule(d);
            for (uint32_t k = 0; k < frames; ++k) {
                SCOPED_TRACE(k);
                const OndraAnalysisDataCallBack& record = *played.records[k];
                EXPECT_EQ(record.frameIndex, k);
                // The record also holds the whole-picture rule, so the rectangle's result is
                // looked up by its id.
                const auto result = std::find_if(record.ruleResults.begin(), record.ruleResults.end(),
                                                 [&](const SingleRuleMeasureResult& r) { return r.ruleId == uint32_t(rule.id); });
                ASSERT_NE(result, record.ruleResults.end());
                ASSERT_FALSE(isFailedResult(*result));
                double hi = -1e9, lo = 1e9;
                for (const RegionPixel& p : RegionFactory::create(rule)->pixels()) {
                    // The frame number goes in because the hot spot moves with every frame. A
                    // recovered file with frames swapped or missing would show temperatures of the
                    // wrong moment.
                    const double t = OndraScene::expectedTemperature(scene, p.x, p.y, k);
                    hi = std::max(hi, t);
                    lo = std::min(lo, t);
                }
                EXPECT_NEAR(result->maxTemperature / kQ, hi, 0.05);
                EXPECT_NEAR(result->minTemperature / kQ, lo, 0.05);
            }
        }
    }
}
