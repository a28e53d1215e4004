// The player: plays a radiometric video file or a live USB camera stream through one player
// control, measures the rules of every frame and hands state changes, analysed frames and
// statistics to the caller's callbacks. One source in a player's life: to play another file
// destroy the player and create a new one.
//
// Callbacks are set before a source is opened; a callback stored with a null user pointer is
// never called. They run on foreign threads (the thread that changed the state, a pool
// thread for frames, the statistics job's thread). After the destructor returns none runs.
#pragma once

#include "rvplayModule/include/PlayerRecords.h"
#include "rvplayModule/include/UIEditable.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace OndraSDK {

class IRVPlayerControl;
struct PlayerCallbackHolder;

class ZelRVPlayer : public IRTAUIEditable, public IRIAUIEditable
{
public:
    using StateCallBack = std::function<int(ZelRVPlayer*, State, void*)>;
    using FrameCallBack = std::function<void(ZelRVPlayer*, unsigned int, std::shared_ptr<OndraAnalysisDataCallBack>, void*)>;
    using StatisticsCallBack =
        std::function<void(ZelRVPlayer*, unsigned int, std::map<std::string, CurveStatistics>, void*)>;

    ZelRVPlayer();
    virtual ~ZelRVPlayer();
    ZelRVPlayer(const ZelRVPlayer&) = delete;
    ZelRVPlayer& operator=(const ZelRVPlayer&) = delete;

    bool openFileRV(const std::string& path);
    // The live camera stream of a logged-in camera (device handle: the login id; version type
    // 0: the FPGA camera).
    bool openUVCStream(int deviceHandle, int deviceVersionType);

    void setStateCallBack(StateCallBack fn, void* user);
    void setFrameCallBack(FrameCallBack fn, void* user);
    void setStatisticsCallBack(StatisticsCallBack fn, void* user);

    // The calling thread's last error (never cleared by a successful call).
    int lastError();
    void getStreamTempMeasureInitParam(StreamTempMeasureInitParam& param);
    std::string url() const;
    bool setPlayStrategy(PlayStrategy strategy);
    // The strategy in force (PlayEveryFrame without a source).
    PlayStrategy getPlayStrategy() const;
    unsigned char frameRate() const;
    unsigned int bitRate() const;
    double duration() const;
    unsigned int frameTotal() const;
    std::string format() const;
    mResolution resolution();
    const StreamDataInfo* streamInfo() const;
    bool prepare(std::shared_ptr<OndraAnalysisDataCallBack>& first);
    bool start();
    void playOneFrame();
    void pause();
    void stop();
    bool seekToTime(unsigned int seconds);
    bool seekToPos(int frame);
    bool setPlaySpeed(double speed);
    bool exportTempMatrix(const VideoTempMatrixExportInfo& info);
    bool stopOperate();
    bool exportTempCurve(const VideoTempCurveExportInfo& info);
    void clearBuffer();
    bool startRVRecorder(const std::string& path, const RVRecordParam& param);
    bool stopRVRecorder();
    // Frames the last recording of a live stream lost because the disk did not keep up; known
    // once the recorder reported them (the value 16, before the recording's end), 0 before.
    unsigned int droppedRecordFrames() const;
    bool snapshot(const std::string& path, const RawSnapshotData& data);
    bool setArithmeticTempMeasureRule(const DeltaMeasureRule& rule);
    bool delArithmeticTempMeasureInfo(const DeltaMeasureRule& rule);
    bool setModAllTempMeasureRule(const ModAllTempMeasureRuleParam& param);
    bool setFocusLength(int value);
    bool setObjectDistance(int value);
    bool setPixelSize(int value);
    bool checkPlayTakedMaterial(std::shared_ptr<OndraAnalysisDataCallBack> record);
    State getPlayerState();
    unsigned long long getCurentFramesTotalSize() const;
    unsigned long long getDeviceFramesTotalCount() const;
    DecoderStatics getDecoderResultStatics();
    void setCurrentUserId(int userId);
    bool prepareStaticsJOB();
    bool prepareStaticsJOB(std::vector<MeasureRule>& rules);
    void startStaticsJOB();
    bool stopStatisticsJOB();
    bool restartStatisticsJOB();
    bool saveFileRV(const std::string& path);

    // IRTAUIEditable.
    bool environment(MeasurementEnv& env) const override;
    bool setEnvironment(const MeasurementEnv& env) override;
    bool setNoramlTempMeasureRule(const MeasureRule& rule) override;
    bool addNormalMeasureInfo(const MeasureRule& rule) override;
    bool delNormalMeasureInfo(const MeasureRule& rule) override;
    bool tempMeasureRule(MeasureRuleInfo& info) const override;

    // IRIAUIEditable.
    bool setAgcMode(AGCParameters::AGCMode mode) override;
    bool setMaualAgcValue(int low, int high) override;
    bool setAGCAlgoType(AGCParameters::AGCAlgoType type) override;
    bool setPseudoColor(const ImagePaletteParameters& palette) override;
    bool pseudoColor(ImagePaletteParameters& palette) const override;
    bool setISROpened(bool opened) override;
    bool isISROpened() const override;

private:
#define ZELRVPLAYER_INTERNAL __attribute__((visibility("hidden")))
    ZELRVPLAYER_INTERNAL void setStateCallBack2Control();
    ZELRVPLAYER_INTERNAL void setCurrentUvcRawResolution(const mResolution& resolution);
    ZELRVPLAYER_INTERNAL void setCurrentUvcUnpackedResolution(const mResolution& resolution);
    ZELRVPLAYER_INTERNAL void setCurrentUvcDeviceHandle(int handle);
    ZELRVPLAYER_INTERNAL void setCurrentUvcDeviceVersionType(int type);
#undef ZELRVPLAYER_INTERNAL

    std::unique_ptr<IRVPlayerControl> m_unipControlPtr;
    std::unique_ptr<PlayerCallbackHolder> m_pCallbackHolder;
};

} // namespace OndraSDK
