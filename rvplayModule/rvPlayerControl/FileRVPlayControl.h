// The player control of radiometric video files (".rv", ".hrv"): opens the file through a
// file input and the file parser, prepares the first frame, and plays the file on a play
// thread of its own that paces the frames by the stream's frame interval and the play speed
// and posts the pipeline's stages to the pool. Also pauses, stops, seeks, changes the speed
// and shows single frames.
//
// The destructor stops playback, joins the play thread and waits for running stage tasks;
// it must not run on the play thread or on a pool thread.
#pragma once

#include "rvplayModule/rvPlayerControl/BaseRVPlayerControl.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace OndraSDK {
class ZelFileIO;
class ZelRawParser;
class OfflineDecoder;
} // namespace OndraSDK

#pragma GCC visibility push(hidden)

namespace OndraSDK {

struct FilePlayEntity
{
    std::shared_ptr<ZelFileIO> statisticsIO;
    std::shared_ptr<ZelRawParser> statisticsParser;
    std::shared_ptr<OfflineDecoder> statisticsDecoder;
    std::shared_ptr<std::atomic<int32_t>> statisticsJobState = std::make_shared<std::atomic<int32_t>>(0);
    std::thread filePlayThread;
    // The export request.
    bool bExportAll = false;
    uint32_t unFrameStart = 0;
    uint32_t unFrameEnd = 0;
    std::vector<uint32_t> exportRuleIds;
    void* exportUserData = nullptr;
    std::function<void(ZelRVPlayer*, uint32_t, std::shared_ptr<TempMatrixCallBackData>, void*)> matrixCallBack;
    std::shared_ptr<ZelFileIO> ioPtrForOperate;
    std::shared_ptr<ZelRawParser> operateParser;
    std::shared_ptr<OfflineDecoder> operateDecoder;
    std::atomic<uint32_t> lastExportedFrame{0};
    std::atomic<int32_t> operateState{0};
    // Job tasks hold it while they run; the control's destruction waits until none does.
    std::shared_ptr<int> jobToken = makeTaskToken();
    std::atomic<double> playSpeed{1.0};
    std::atomic<int64_t> baseFrameIndex{0};
    std::atomic<int64_t> startTimeNs{0};
};

class FileRVPlayControl : public BaseRVPlayerControl
{
public:
    // Frames per second of a stream whose frame rate lies outside 1..100.
    static constexpr double kDefaultFrameRate = 5.0;
    static constexpr double kMinSpeed = 0.0625;
    static constexpr double kMaxSpeed = 16.0;
    static constexpr double kSkipSpeed = 1.01;
    static constexpr int64_t kDefaultChunk = 6220800;
    static constexpr int64_t kPlayChunk = 2077440;
    // The play thread notices a state change within this time while it waits.
    static constexpr std::chrono::milliseconds kWaitSlice{4};

    FileRVPlayControl();
    ~FileRVPlayControl() override;

    bool open(const StreamOpenParam& param) override;
    bool start() override;
    bool prepare(std::shared_ptr<OndraAnalysisDataCallBack>& record) override;
    bool playOneFrame() override;
    bool pause() override;
    bool stop() override;
    bool seekToTime(unsigned int seconds) override;
    bool seekToPos(int frame) override;
    bool setPlaySpeed(double speed) override;
    bool exportTempMatrix(const VideoTempMatrixExportInfo& info) override;
    bool exportTempCurve(const VideoTempCurveExportInfo& info) override;
    bool clearBuffer() override;
    State getPlayerState() override;
    void setCurrentUserId(int userId) override;
    bool prepareStaticsJOB(std::vector<MeasureRule>& rules) override;
    bool prepareStaticsJOB() override;
    bool startStaticsJOB() override;
    bool stopStatisticsJOB() override;
    bool restartStatisticsJOB() override;
    void discardPendingFrames() override;
    std::shared_ptr<IZelTempDecoder> currentDecoder() override;
    bool readStreamChunk(bool& atEnd) override;

    // The whole-file jobs: the export of a frame range and its stop (stopOperateJOB: the
    // operate state 3 -> 5 and the export input rewound).
    bool prepareOperateJOB();
    bool stopOperateJOB();
    // Measures the rules of the frame whose ids are listed, one pool task per rule on a clone
    // of the analyser; results go into the map by rule id (the earlier rule wins a shared id;
    // failed rules are left out). False without a frame or when the frame's measuring
    // conditions are refused.
    bool tempRuleMeasureInThreadPoolWithRuleID(std::map<uint32_t, std::shared_ptr<SingleRuleMeasureResult>>& results,
                                               std::unique_ptr<TempAnalyzer>& analyzer,
                                               const std::vector<uint32_t>& ruleIds,
                                               const std::shared_ptr<OndraRVFrame>& frame);
    // The statistics job state's transition rule: moves state to wanted when the table allows
    // it from the value found (stored in found either way).
    static bool changeJobState(std::atomic<int32_t>& state, int32_t wanted, int32_t& found);
    // The current statistics job state and operate state, the last exported frame.
    int32_t statisticsJobStateForTests() const { return m_unipSelfEntityPtr->statisticsJobState->load(); }
    int32_t operateStateForTests() const { return m_unipSelfEntityPtr->operateState.load(); }
    uint32_t lastExportedFrame() const { return m_unipSelfEntityPtr->lastExportedFrame.load(); }

    // Writes the player's current additional-information block into the video at path (the
    // open file itself, or a byte copy of it), in place; the player's input is closed.
    bool saveFileRV(const std::string& path);
    // Test control: the n-th write of the next saves (flushed and synced) fails.
    static void failNthSaveWriteForTests(int n);

    // Shows the target frame after a seek when not playing.
    void playDestOneFrame(uint32_t target);
    // Seconds between frames at speed 1 for a stream frame rate.
    static double frameIntervalOf(uint32_t frameRate);
    // The steady clock in nanoseconds.
    static int64_t nowNs();

    // Test controls: the play thread does not wait between rounds (benchmark); the number of
    // play threads running now (never above 1).
    void setUnpacedForTests(bool unpaced) { m_unpaced.store(unpaced); }
    static int livePlayThreadsForTests() { return s_livePlayThreads.load(); }

private:
    // Sets lastState and the player state; calls the state callback on a real change.
    void changeState(State state);
    // Calls the state callback with the state.
    void notifyState(State state);
    // At the end of the input with nothing left in any stage: the playback finishes, unless a
    // seek moved the input in the meantime (decided under inputMutex, reported after it).
    void finishAtTheEnd();
    // The job tasks (pool threads).
    void statisticsTask(std::shared_ptr<std::atomic<int32_t>> jobState, std::shared_ptr<ZelFileIO> io,
                        std::shared_ptr<ZelRawParser> parser, std::shared_ptr<OfflineDecoder> decoder);
    struct ExportJob;
    void exportTask(const ExportJob& job);
    bool prepareStatistics(const std::vector<MeasureRule>* rules);
    // Drops the job token and waits until no job task holds it (not on a pool thread).
    void waitForJobTasks();
    void playThread();
    // At the end of the file, with no frame left in either stage: delivers the halves still
    // waiting for a partner, alone (play thread).
    void deliverLoneHalves();
    // One chunk of twice the stream's frame length (6,220,800 bytes when it is unknown).
    bool readFrameChunk();
    // Measures and processes a decoded frame into a record delivered alone (refresh path).
    void showFrame(const std::shared_ptr<OndraRVFrame>& frame);

    std::atomic<int32_t> lastState{StateNone};
    std::unique_ptr<FilePlayEntity> m_unipSelfEntityPtr;
    std::atomic<bool> m_unpaced{false};
    static std::atomic<int> s_livePlayThreads;
};

} // namespace OndraSDK

#pragma GCC visibility pop
