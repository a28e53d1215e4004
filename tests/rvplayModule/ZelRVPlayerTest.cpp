// The player facade: answers without a source, opening, the callback holder, the forwarded
// refusals, saving dispatch, the camera SDK's initialisation per player and destruction.
#include "rvplayModule/include/ZelRVPlayer.h"

#include "platform/vexusbsdk/VexUsbSDK/Records.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "platform/vexusbsdk/VexUsbSDK/VexUsbSDK.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <random>
#include <thread>

using namespace OndraSDK;
using OndraRVP::setLastError;

namespace {

// Gives each test its own temporary directory holding a valid 64x48 recording of 40 frames at 25
// frames per second. A test makes its players as locals of its body, so they are destroyed before
// TearDown runs and before the directory is removed.
class ZelRVPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The simulator's state is shared by the whole process, so it is reset on both sides of a
        // test: here against what ran before, in TearDown for what runs next.
        VexSim::reset();
        rvfix::RvSpec spec;
        spec.width = 64;
        spec.height = 48;
        spec.fps = 25;
        spec.frames = 40;
        m_path = m_dir.filePath("facade.rv").toStdString();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // missing recording.
        ASSERT_TRUE(rvfix::writeRv(m_path, spec));
        // Several tests expect an error code of 0, which a code left over from an earlier test
        // would spoil.
        setLastError(0);
    }
    void TearDown() override { VexSim::reset(); }

    QTemporaryDir m_dir;
    std::string m_path;
};

} // namespace

TEST_F(ZelRVPlayerTest, WithoutASourceEveryQueryIsEmpty)
{
    ZelRVPlayer player;
    EXPECT_EQ(player.getPlayerState(), StateClosed);
    EXPECT_EQ(player.url(), "");
    EXPECT_EQ(player.frameRate(), 0);
    EXPECT_EQ(player.bitRate(), 0u);
    EXPECT_EQ(player.duration(), 0.0);
    EXPECT_EQ(player.frameTotal(), 0u);
    EXPECT_EQ(player.format(), "");
    EXPECT_EQ(player.resolution().width, 0);
    EXPECT_EQ(player.streamInfo(), nullptr);
    EXPECT_EQ(player.getCurentFramesTotalSize(), 0u);
    EXPECT_EQ(player.getDeviceFramesTotalCount(), 0u);

    // One refused call with the code it must leave behind. An error of 0 means the call returns
    // false without setting a code, as the last three rows expect.
    struct Refusal { const char* name; std::function<bool()> call; int32_t error; };
    MeasureRule rule;
    DeltaMeasureRule delta;
    ModAllTempMeasureRuleParam all;
    // The lambdas hold the player and the rule objects by reference, so the table has to stay in
    // the same scope as they do.
    const Refusal refusals[] = {
        {"start", [&] { return player.start(); }, 0x63EE},
        {"setPlayStrategy", [&] { return player.setPlayStrategy(PlayEveryFrame); }, 0x63EE},
        {"setNoramlTempMeasureRule", [&] { return player.setNoramlTempMeasureRule(rule); }, 0x63EE},
        {"addNormalMeasureInfo", [&] { return player.addNormalMeasureInfo(rule); }, 0x63EE},
        {"delNormalMeasureInfo", [&] { return player.delNormalMeasureInfo(rule); }, 0x63EE},
        {"setArithmeticTempMeasureRule", [&] { return player.setArithmeticTempMeasureRule(delta); }, 0x63EE},
        {"delArithmeticTempMeasureInfo", [&] { return player.delArithmeticTempMeasureInfo(delta); }, 0x63EE},
        {"setModAllTempMeasureRule", [&] { return player.setModAllTempMeasureRule(all); }, 0x63EE},
        {"setAgcMode", [&] { return player.setAgcMode(AGCParameters::AGCMode(1)); }, 0x63EE},
        {"setMaualAgcValue", [&] { return player.setMaualAgcValue(100, 100); }, 0x63EE},
        {"prepareStaticsJOB", [&] { return player.prepareStaticsJOB(); }, 0},
        {"stopRVRecorder", [&] { return player.stopRVRecorder(); }, 0},
        {"saveFileRV", [&] { return player.saveFileRV("x.rv"); }, 0},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // Without this reset, the 0x63EE of one row would let the next row pass without setting
        // anything, and would make the rows that expect 0 fail.
        setLastError(0);
        EXPECT_FALSE(r.call());
        EXPECT_EQ(player.lastError(), r.error);
    }
    // The error is not reset before this overload, since the last row of the table has just been
    // checked to leave 0. The 0 below therefore shows that the overload sets no code either.
    std::vector<MeasureRule> none;
    EXPECT_FALSE(player.prepareStaticsJOB(none));
    EXPECT_EQ(player.lastError(), 0);
}

TEST_F(ZelRVPlayerTest, OpeningAndForwardedRefusals)
{
    // Lives for the whole test because the last expectation reads a line logged by the second
    // player without a source.
    rvfix::LogCapture log;
    {
        ZelRVPlayer player;
        const std::string wrong = m_dir.filePath("facade.txt").toStdString();
        // The copy has the same bytes as the good recording, so the refusal with 0xA005 can come
        // from nothing but the name.
        ASSERT_TRUE(QFile::copy(QString::fromStdString(m_path), QString::fromStdString(wrong)));
        EXPECT_FALSE(player.openFileRV(wrong));
        EXPECT_EQ(player.lastError(), 0xA005);
        // A failed opening leaves StateNone, whereas a player that was never asked to open
        // anything answers StateClosed.
        EXPECT_EQ(player.getPlayerState(), StateNone);
        // After a failed attempt the same player refuses even the good file, with 0xA003. That is
        // why the test goes on with a new player.
        EXPECT_FALSE(player.openFileRV(m_path));
        EXPECT_EQ(player.lastError(), 0xA003);
    }
    ZelRVPlayer player;
    ASSERT_TRUE(player.openFileRV(m_path));
    EXPECT_EQ(player.url(), m_path);
    // The open file keeps its place: a second source is refused with the same 0x63EE that other
    // calls give when there is no source at all.
    EXPECT_FALSE(player.openUVCStream(0, 1));
    EXPECT_EQ(player.lastError(), 0x63EE);
    std::shared_ptr<OndraAnalysisDataCallBack> first;
    ASSERT_TRUE(player.prepare(first));
    EXPECT_EQ(player.frameTotal(), 40u);
    // The same arguments give 0x63EE without a source and 0x63F0 here, so a caller can tell the
    // two refusals apart by the code.
    EXPECT_FALSE(player.setMaualAgcValue(100, 100));
    EXPECT_EQ(player.lastError(), 0x63F0);
    // Succeeds although nothing was being recorded; without a source the same call returns false.
    EXPECT_TRUE(player.stopRVRecorder());
    EXPECT_FALSE(player.exportTempCurve(VideoTempCurveExportInfo{}));
    EXPECT_FALSE(player.setFocusLength(1));
    EXPECT_FALSE(player.setObjectDistance(1));
    EXPECT_FALSE(player.setPixelSize(1));
    EXPECT_FALSE(player.environment(*std::make_unique<MeasurementEnv>()));

    // Without a source this refusal leaves lastError at 0, so the log line is what tells why it
    // failed.
    ZelRVPlayer empty;
    EXPECT_FALSE(empty.saveFileRV(m_path));
    EXPECT_TRUE(log.contains("[FAIL]ZelRVPlayer::saveFileRV: m_unipControlPtr = nullptr\n"));
}

TEST_F(ZelRVPlayerTest, CallbacksReachTheCallerOnlyWithAUserPointer)
{
    // The mutex lets the callback record safely from whichever thread it is called on.
    struct Seen { std::mutex m; std::vector<ZelRVPlayer*> players; std::vector<State> states; };
    Seen withUser, withoutUser;
    auto stateCallBack = [](ZelRVPlayer* p, State s, void* user) {
        Seen* seen = static_cast<Seen*>(user);
        std::lock_guard<std::mutex> lock(seen->m);
        seen->players.push_back(p);
        seen->states.push_back(s);
        return 7;
    };
    // Declared before the player whose callbacks count into it, so it is still there while that
    // player is destroyed.
    std::atomic<int> nullCalls{0};
    ZelRVPlayer silent;
    silent.setStateCallBack([&](ZelRVPlayer*, State, void*) { ++nullCalls; return 0; }, nullptr);
    silent.setFrameCallBack([&](ZelRVPlayer*, unsigned, std::shared_ptr<OndraAnalysisDataCallBack>, void*) { ++nullCalls; },
                            nullptr);
    // Opening and preparing produce two state callbacks for the player with a user pointer below,
    // so a count of zero here means they were held back and not that nothing happened.
    ASSERT_TRUE(silent.openFileRV(m_path));
    std::shared_ptr<OndraAnalysisDataCallBack> first;
    ASSERT_TRUE(silent.prepare(first));
    EXPECT_EQ(nullCalls.load(), 0);

    ZelRVPlayer player;
    player.setStateCallBack(stateCallBack, &withUser);
    ASSERT_TRUE(player.openFileRV(m_path));
    ASSERT_TRUE(player.prepare(first));
    // Declared after the player, so it is released first at the end of the test. The player's
    // destruction can then still run the state callback, which takes this same mutex.
    std::lock_guard<std::mutex> lock(withUser.m);
    ASSERT_EQ(withUser.states, (std::vector<State>{StateOpened, StatePrepared}));
    for (ZelRVPlayer* p : withUser.players)
        EXPECT_EQ(p, &player);
}

TEST_F(ZelRVPlayerTest, ExportCallbackReceivesThePlayer)
{
    std::mutex m;
    std::condition_variable cv;
    std::vector<ZelRVPlayer*> players;
    bool ended = false;
    ZelRVPlayer player;   // after what its callbacks touch: its end still calls them
    // The callback ignores its user pointer; &m is passed merely to have one that is not null,
    // since a null one would silence the callback.
    player.setStateCallBack(
        [&](ZelRVPlayer*, State s, void*) {
            std::lock_guard<std::mutex> lock(m);
            // Once true, the flag stays true, so a later state cannot hide the end from the
            // waiting test.
            ended = ended || s == State(16);
            cv.notify_all();
            return 0;
        },
        &m);
    ASSERT_TRUE(player.openFileRV(m_path));
    std::shared_ptr<OndraAnalysisDataCallBack> first;
    ASSERT_TRUE(player.prepare(first));
    // The rule ids are read from the opened recording, so the export asks for rules that exist
    // there.
    MeasureRuleInfo rules;
    ASSERT_TRUE(player.tempMeasureRule(rules));
    VideoTempMatrixExportInfo info;
    info.bExportAll = true;
    for (const MeasureRule& r : rules.rules)
        info.exportRuleIds.push_back(uint32_t(r.id));
    info.matrixCallBack = [&](ZelRVPlayer* p, uint32_t, std::shared_ptr<TempMatrixCallBackData>, void*) {
        std::lock_guard<std::mutex> lock(m);
        players.push_back(p);
    };
    ASSERT_TRUE(player.exportTempMatrix(info));
    // wait_for gives the mutex up while it sleeps, which lets the callbacks in, and its predicate
    // also covers an end that came before the wait. Afterwards the mutex is held again while the
    // players are read, and it is released before the player is destroyed.
    std::unique_lock<std::mutex> lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(120), [&] { return ended; }));
    for (ZelRVPlayer* p : players)
        EXPECT_EQ(p, &player);
}

TEST_F(ZelRVPlayerTest, FailingSdkInitOnlyLogsAndFilesPlay)
{
    // Has to come before the player is made, as does the log capture, because the SDK is
    // initialised in the constructor.
    VexSim::failCall("USB_Init", 5);
    rvfix::LogCapture log;
    ZelRVPlayer player;
    EXPECT_TRUE(log.contains(" ZelRVPlayer()  RvpUsbControl::init failed !!! --- ErrorCode: 5"));
    EXPECT_EQ(player.lastError(), 0);
    ASSERT_TRUE(player.openFileRV(m_path));
    std::shared_ptr<OndraAnalysisDataCallBack> first;
    EXPECT_TRUE(player.prepare(first));
}

TEST_F(ZelRVPlayerTest, DestroyingAFilePlayerLeavesALiveStreamRunning)
{
    // With this pace the test itself pushes the frames, which makes the exact count at the end
    // possible.
    VexSim::setPace(VexSim::Pace::Step);
    VexSim::addDevice(VexSim::standardDevice("LIVE1", 32, 24, 25));
    ASSERT_NE(USB_Init(), 0);   // the live side's own holder
    std::vector<uint8_t> login(VexRec::Login::Size, 0), result(VexRec::LoginResult::Size, 0);
    VexRec::wr32(login.data(), VexRec::Login::SizeField, VexRec::Login::Size);
    VexRec::wrText(login.data(), VexRec::Login::Serial, VexRec::Login::SerialLen, "LIVE1");
    const int user = USB_Login(login.data(), result.data());
    // Static because the stream callback is a plain function pointer, and a lambda converted to
    // one cannot capture a local. It is set to 0 separately because the initialiser runs once per
    // process, even when the test is repeated.
    static std::atomic<int> s_frames{0};
    s_frames = 0;
    std::vector<uint8_t> params(VexRec::StreamParams::Size, 0);
    VexRec::wr32(params.data(), 0, VexRec::StreamParams::Size);
    VexRec::wrPtr(params.data(), VexRec::StreamParams::Callback, reinterpret_cast<void*>(+[](void*, void*) { ++s_frames; }));
    ASSERT_GE(USB_StartStreamCallback(user, params.data()), 0);
    ASSERT_TRUE(VexSim::pushFrames(user, 2));
    {
        // The file player takes and gives back its own hold on the SDK within this block, while
        // the stream started above keeps its channel.
        ZelRVPlayer file;
        ASSERT_TRUE(file.openFileRV(m_path));
        std::shared_ptr<OndraAnalysisDataCallBack> first;
        ASSERT_TRUE(file.prepare(first));
    }
    EXPECT_TRUE(VexSim::channelRunning(user));
    ASSERT_TRUE(VexSim::pushFrames(user, 3));
    // Two frames were pushed before the file player existed and three after it was gone: 2 + 3 =
    // 5, so none was lost to its destruction.
    EXPECT_EQ(s_frames.load(), 5);
    // The test's own hold is still there to be given back, so the file player released no more
    // than it had taken.
    EXPECT_NE(USB_Cleanup(), 0);
}

TEST_F(ZelRVPlayerTest, DestructionDuringPlaybackAndJobsSendsNothingLate)
{
    // The fixed seed repeats the same series of delays in each run, though thread timing still
    // varies.
    std::mt19937 random(11);
    for (int round = 0; round < 100; ++round) {
        // Set once the destructor has returned. Callbacks during destruction are allowed, so a
        // call counts as late from that moment on.
        std::atomic<bool> destroyed{false};
        std::atomic<int> late{0};
        // Before the player: its end still calls the callbacks, which call this.
        auto note = [&] {
            if (destroyed)
                ++late;
        };
        {
            ZelRVPlayer player;
            player.setStateCallBack([&](ZelRVPlayer*, State, void*) { note(); return 0; }, &late);
            // Calls back into the player with the delivered record, so destruction may also meet a
            // callback that is busy inside the player.
            player.setFrameCallBack([&](ZelRVPlayer* p, unsigned, std::shared_ptr<OndraAnalysisDataCallBack> r, void*) {
                note();
                p->checkPlayTakedMaterial(r);
            }, &late);
            player.setStatisticsCallBack([&](ZelRVPlayer*, unsigned, std::map<std::string, CurveStatistics>, void*) { note(); },
                                         &late);
            ASSERT_TRUE(player.openFileRV(m_path));
            std::shared_ptr<OndraAnalysisDataCallBack> first;
            ASSERT_TRUE(player.prepare(first));
            // Rounds 0, 3, 6 and so on destroy the player during playback, rounds 1, 4, 7 during a
            // statistics job and rounds 2, 5, 8 during a matrix export.
            switch (round % 3) {
            case 0: ASSERT_TRUE(player.start()); break;
            case 1:
                ASSERT_TRUE(player.prepareStaticsJOB());
                player.startStaticsJOB();
                break;
            default: {
                VideoTempMatrixExportInfo info;
                info.bExportAll = true;
                info.exportRuleIds = {0};
                info.matrixCallBack = [&](ZelRVPlayer*, uint32_t, std::shared_ptr<TempMatrixCallBackData>, void*) { note(); };
                ASSERT_TRUE(player.exportTempMatrix(info));
            }
            }
            // Waits between 0 and 19999 microseconds, so destruction meets the work at different
            // stages from round to round.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        }
        destroyed = true;
        EXPECT_EQ(late.load(), 0);
    }
}
