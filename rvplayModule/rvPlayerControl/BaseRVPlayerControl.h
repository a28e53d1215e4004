// What the file and live player controls share: the player record (state, callbacks,
// stream objects, stage queues and flags), the data configuration, the rule, gain, palette
// and super-resolution operations, the frame ISP stage and the per-frame rule measurement.
//
// Threads: the caller's thread runs the operations; pool workers run the stage steps and
// the per-rule measuring tasks. Locks: paletteMutex (palette and super-resolution changes)
// comes first; under it dataMutex and ispMutex are taken one at a time, never together.
// dataMutex comes before the data configuration's own mutex. ispMutex is held while a frame
// goes through the stage, and analyzerMutex may be taken under it. analyzerMutex guards
// every call on the player's analyser and is held only around those calls (never while
// waiting for pool tasks). Callbacks run outside every lock.
#pragma once

#include "ia/ISPProcess.h"
#include "rvplayModule/dataConfig/ZelRVDataConfig.h"
#include "rvplayModule/rvPlayerControl/DataBuffer.h"
#include "rvplayModule/rvPlayerControl/IRVPlayerControl.h"
#include "rvplayModule/rvPlayerControl/TaskToken.h"
#include "rvplayModule/stream/zelStreamDecoder/IZelTempDecoder.h"
#include "rvplayModule/stream/zelStreamIO/IZelStreamIO.h"
#include "rvplayModule/stream/zelStreamParser/IZelStreamParse.h"

#include "OndraTA/OndraTA.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

// Internal to the player library: the facade is its exported surface.
#pragma GCC visibility push(hidden)

namespace OndraSDK {

// A measured frame: the frame and its rules' results.
struct OndraRVFrameMeasureDone : OndraRVFrame
{
    std::vector<SingleRuleMeasureResult> resultList;
};

struct PlayerEntity
{
    PlayerEntity();
    ~PlayerEntity();
    PlayerEntity(const PlayerEntity&) = delete;
    PlayerEntity& operator=(const PlayerEntity&) = delete;

    std::thread workerThread;
    std::atomic<int32_t> playerState{StateNone};
    std::atomic<int32_t> commandedState{StateNone};
    std::string url;

    // The callbacks and their user pointers, under callbackMutex (set by the caller's
    // thread, read by the pool).
    std::mutex callbackMutex;
    PlayerStateCallBack stateCallBack;
    void* stateUser = nullptr;
    PlayerFrameCallBack frameCallBack;
    void* frameUser = nullptr;
    PlayerStatisticsCallBack statisticsCallBack;
    void* statisticsUser = nullptr;

    std::atomic<double> dFrameInterval{0.0};
    std::atomic<uint8_t> bStopOperate{0};
    std::shared_ptr<IZelStreamIO> streamIOPtr;
    std::shared_ptr<IZelStreamParse> streamParsePtr;
    std::shared_ptr<IZelTempDecoder> streamDecoderPtr;
    std::unique_ptr<TempAnalyzer> tempAnalyzerPtr;
    std::unique_ptr<ISPProcess> ispProcessPtr;
    std::unique_ptr<ISPProcess> ispProcessSRPtr;
    bool bISROpened = false;                       // under dataMutex
    std::atomic<uint32_t> unLastDecodedFrameNum{0};
    DataBuffer<std::shared_ptr<OndraRVFrame>> framePool{4};
    DataBuffer<std::shared_ptr<OndraRVFrame>> framePoolForISP{4};
    std::mutex dataMutex;
    bool bMeasureIdle = true;                      // the four stage flags: under dataMutex
    bool bNeedClearMeasure = false;
    bool bISPIdle = true;
    bool bNeedClearISP = false;
    std::set<std::shared_ptr<OndraAnalysisDataCallBack>> deliveredResults;   // under dataMutex
    DataBuffer<std::shared_ptr<OndraAnalysisDataCallBack>> halfDonePool{30};
    int32_t maxPendingPackets = 6;
    std::atomic<int32_t> ePlayStrategy{PlayEveryFrame};
    std::atomic<uint32_t> unLastMeasuredFrameNum{0};
    // Stage tasks hold weak references; a running task locks it for its whole run, so the
    // control's destruction waits for running tasks (waitForStageTasks).
    std::shared_ptr<int> aliveToken = makeTaskToken();
    // Stage tasks posted and not yet ended: the end of playback waits for them.
    std::atomic<int> stageTasksInFlight{0};

    // Test control: called with the stage name ("measure" or "isp") and the frame index
    // when a stage has taken a frame.
    std::function<void(const char*, uint32_t)> stageHookForTests;

    // Time spent in each pipeline stage task (read, parse, decode, ISP, measure) and the
    // number of tasks, since the control was made: for the pipeline benchmark.
    std::atomic<uint64_t> stageNanos[5] = {};
    std::atomic<uint64_t> stageRuns[5] = {};

    // Fed back from the measurement of the rule with id 0 to the ISP stage of later frames.
    std::atomic<uint16_t> gainHighGrey{0};
    std::atomic<uint16_t> gainLowGrey{0};
    std::atomic<uint16_t> alarmGrey1{0};
    std::atomic<uint16_t> alarmGrey2{0};
    std::atomic<int32_t> gainLowTemperature{0};
    std::atomic<int32_t> gainHighTemperature{0};
    std::atomic<uint8_t> rangeCode{0};

    // The palette and super-resolution mode the current chain was last built for (under
    // dataMutex): the caller's thread compares with these and never reads the chain's
    // filters, which the ISP thread may be replacing.
    std::optional<ImagePaletteParameters> chainPalette;
    bool chainSuperResolution = false;
    // Under ispMutex: the chain parked last and its palette, and the palette of the chain
    // that coloured the latest frame. A frame's record names the palette it was coloured
    // with, so a viewer can tell a frame coloured before a palette change from one after it.
    const IProcessFilter* parkedChain = nullptr;
    ImagePaletteParameters parkedPalette;
    std::optional<ImagePaletteParameters> colouringPalette;

    // Guards every call on tempAnalyzerPtr.
    std::mutex analyzerMutex;
    // The input's read position and what the parser holds of it change together under it: a
    // seek moves the input and empties the parser, a chunk is read, the end of playback is
    // decided. So no chunk read before a seek lands after it, and no end is taken from an
    // input that a seek is moving. Never taken with another lock held; dataMutex and the
    // parser's own locks may be taken under it.
    std::mutex inputMutex;
    // One ISP stage run at a time per control; also held while a new chain is parked.
    std::mutex ispMutex;
    // Serialises the palette and super-resolution changes of the callers.
    std::mutex paletteMutex;
};

// A rule's result from its region statistics.
std::shared_ptr<SingleRuleMeasureResult> ruleResultOf(uint32_t ruleId, const MeasurementStats& stats);

// What a frame's rule measurement keeps: every pixel's temperature with the statistics
// (playback and the re-analysed frames), or the maximum, minimum and mean alone, without
// points (the whole-file statistics, which need only those).
enum class RuleDetail { Points, Summary };

class BaseRVPlayerControl : public IRVPlayerControl
{
public:
    BaseRVPlayerControl();
    ~BaseRVPlayerControl() override;
    BaseRVPlayerControl(const BaseRVPlayerControl&) = delete;
    BaseRVPlayerControl& operator=(const BaseRVPlayerControl&) = delete;

    // IRTAUIEditable.
    bool environment(MeasurementEnv& env) const override;
    bool setEnvironment(const MeasurementEnv& env) override;
    bool setNoramlTempMeasureRule(const MeasureRule& rule) override;
    bool addNormalMeasureInfo(const MeasureRule& rule) override;
    bool delNormalMeasureInfo(const MeasureRule& rule) override;
    bool tempMeasureRule(MeasureRuleInfo& info) const override;

    bool getStreamTempMeasureInitParam(StreamTempMeasureInitParam& param) override;
    void setStateCallBack(PlayerStateCallBack callBack, void* user) override;
    void setFrameCallBack(PlayerFrameCallBack callBack, void* user) override;
    bool setPlayStrategy(PlayStrategy strategy) override;
    PlayStrategy playStrategy() const override;
    std::string url() const override;
    uint8_t frameRate() const override;
    uint32_t bitRate() const override;
    double duration() const override;
    uint32_t frameTotal() const override;
    std::string format() const override;
    mResolution resolution() override;
    StreamDataInfo* streamInfo() const override;
    bool prepare(std::shared_ptr<OndraAnalysisDataCallBack>& first) override;
    bool stopOperate() override;
    bool startRVRecorder(const std::string& path, const RVRecordParam& param) override;
    void stopRVRecorder() override;
    bool snapshot(const std::string& path, const RawSnapshotData& data) override;
    bool setArithmeticTempMeasureRule(const DeltaMeasureRule& rule) override;
    bool delArithmeticTempMeasureInfo(const DeltaMeasureRule& rule) override;
    bool setModAllTempMeasureRule(const ModAllTempMeasureRuleParam& param) override;
    bool setFocusLength(int value) override;
    bool setObjectDistance(int value) override;
    bool setPixelSize(int value) override;
    bool checkPlayTakedMaterial(std::shared_ptr<OndraAnalysisDataCallBack> record) override;
    bool readIO(bool& atEnd) override;
    bool parse(bool& atEnd) override;
    bool decode(bool& atEnd) override;
    bool measure(bool& atEnd) override;
    uint64_t getCurentFramesTotalSize() const override;
    uint64_t getDeviceFramesTotalCount() const override;
    DecoderStatics getDecoderResultStatics() override;
    void setCurrentUvcRawResolution(const mResolution& resolution) override;
    void setCurrentUvcUnpackedResolution(const mResolution& resolution) override;
    void setCurrentUvcDeviceHandle(int handle) override;
    void setCurrentUvcDeviceVersionType(int type) override;
    void setStatisticsCallBack(PlayerStatisticsCallBack callBack, void* user) override;
    void discardPendingFrames() override;
    bool readStreamChunk(bool& atEnd) override;
    bool playOneFrameInner() override;
    bool isRecording() override;

    // IRIAUIEditable.
    bool setAgcMode(AGCParameters::AGCMode mode) override;
    bool setMaualAgcValue(int low, int high) override;
    bool setAGCAlgoType(AGCParameters::AGCAlgoType type) override;
    bool setPseudoColor(const ImagePaletteParameters& palette) override;
    bool pseudoColor(ImagePaletteParameters& palette) const override;
    bool setISROpened(bool opened) override;
    bool isISROpened() const override;

    // The frame ISP stage: configures stage from the frame and the fed-back ranges, runs it
    // and fills record's picture fields. False only when the stage gives no picture.
    bool ispProcess(std::shared_ptr<OndraAnalysisDataCallBack>& record, std::shared_ptr<OndraRVFrame> frame,
                    std::unique_ptr<ISPProcess>& stage);
    // Measures every rule of the frame; empty (last error 0xA006) without an analyser.
    std::shared_ptr<OndraRVFrameMeasureDone> measureFrameRules(std::shared_ptr<OndraRVFrame> frame,
                                                               std::unique_ptr<TempAnalyzer>& analyzer,
                                                               RuleDetail detail = RuleDetail::Points);
    void tempRuleMeasureInThreadPool(std::shared_ptr<OndraRVFrame> frame,
                                     std::shared_ptr<OndraRVFrameMeasureDone>& result,
                                     std::unique_ptr<TempAnalyzer>& analyzer, RuleDetail detail = RuleDetail::Points);
    // Hands a finished analysis record to the frame callback.
    void callbackAnalysisResult(std::shared_ptr<OndraAnalysisDataCallBack> record);

    // The pipeline's stage tasks (one process-wide task group per stage); each posts the
    // next stages when its step succeeded or found the frame queues full.
    void asynReadIOV2();
    void asynParseV2();
    void asynDecodeV2();
    void asynISPV2();
    void asynMeasureV2();

    // Shared packet operations: one packet for a single frame (false when the parser gives
    // none), and one packet decoded with the decoded/failed counters (empty on failure).
    bool takeOnePacket(RVPacket& packet);
    std::shared_ptr<OndraRVFrame> decodePacket(const RVPacket& packet);
    // Hands a measured frame's statistics to the statistics callback.
    void deliverStatistics(const std::shared_ptr<OndraRVFrameMeasureDone>& measured, uint32_t frameIndex);
    // Frames older than the oldest half-done result are skipped by both stages.
    bool shouldProcess(uint32_t frameIndex);

    // A copy of a stored callback and its user pointer, taken under the callback mutex.
    template <class CallBack>
    std::pair<CallBack, void*> storedCallBack(CallBack PlayerEntity::*callBack, void* PlayerEntity::*user) const
    {
        std::lock_guard<std::mutex> lock(m_unipEntityPtr->callbackMutex);
        return {(*m_unipEntityPtr).*callBack, (*m_unipEntityPtr).*user};
    }

    // For the concrete controls and checks.
    PlayerEntity& entity() const { return *m_unipEntityPtr; }
    const std::shared_ptr<ZelRVDataConfig>& dataConfig() const { return m_pDataConfigPtr; }
    // Notes the palette and mode the chain was just built for (under dataMutex).
    void noteChainPalette(const ImagePaletteParameters& palette, bool superResolution);

protected:
    // Builds the colouring filter of a palette (overridden by checks to count the calls).
    virtual IProcessFilter* makeColoringFilter(const ImagePaletteParameters& palette, const mResolution& resolution);
    // Builds the super-resolution filter for a frame size.
    virtual IProcessFilter* makeSuperResolutionFilter(const mResolution& resolution);

    std::shared_ptr<ZelRVDataConfig> m_pDataConfigPtr;
    std::unique_ptr<PlayerEntity> m_unipEntityPtr;

    // Ends the stage tasks' access: drops the control's token and waits until no running
    // task holds it. Must not run on a pool thread.
    void waitForStageTasks();
    // Posts the parse stage with a token the caller took from aliveToken earlier (for
    // threads that may run while waitForStageTasks drops the control's own reference).
    void asynParseWith(std::weak_ptr<int> token) { postStage(Stage::Parse, std::move(token)); }

private:
    enum class Stage { Read, Parse, Decode, Isp, Measure };
    void postStage(Stage stage, std::weak_ptr<int> token);
    void runStage(Stage stage, const std::weak_ptr<int>& token);
    // The temperature half of a measured frame.
    std::shared_ptr<OndraAnalysisDataCallBack> temperatureHalf(const OndraRVFrame& frame,
                                                               OndraRVFrameMeasureDone&& measured);
    // Delivers alone the waiting halves of the other stage (those with doneFlag) up to the
    // frame index.
    void flushHalves(uint32_t frameIndex, uint32_t doneFlag, const char* text, const char* other);
    void callStageHook(const char* stage, uint32_t frameIndex);

    // Builds and parks the chain of a palette for one mode (paletteMutex held).
    bool buildPaletteChain(const ImagePaletteParameters& palette, bool superResolution);
    // A new colouring filter configured with the palette; null when the type has none.
    IProcessFilter* configuredColoringFilter(const ImagePaletteParameters& palette, const mResolution& resolution);
    std::shared_ptr<SingleRuleMeasureResult> measureRule(const std::shared_ptr<OndraRVFrameMeasureDone>& record,
                                                         const std::shared_ptr<TempAnalyzer>& analyzer,
                                                         const MeasureRule& rule, RuleDetail detail);
    void feedBackRanges(const OndraRVFrame& frame, const MeasurementStats& stats, TempAnalyzer& analyzer,
                        const GrayCalculator& calculator);
    void applyHumidityAlarm(const OndraRVFrame& frame, ISPProcess& stage);
};

} // namespace OndraSDK

#pragma GCC visibility pop
