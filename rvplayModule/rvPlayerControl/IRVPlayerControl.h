// The interface of a player control: the object a player owns and forwards to. The base
// control (BaseRVPlayerControl) implements what files and the live camera share; the
// concrete controls supply their source and drive the frame pipeline.
#pragma once

#include "rvplayModule/include/PlayerRecords.h"
#include "rvplayModule/include/UIEditable.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace OndraSDK {
// A forward declaration is enough here, because the interface only passes the decoder around in a
// shared_ptr.
class IZelTempDecoder;
} // namespace OndraSDK

// Internal to the player library: the facade is its exported surface.
#pragma GCC visibility push(hidden)

namespace OndraSDK {

using PlayerStateCallBack = std::function<int(ZelRVPlayer*, State, void*)>;
using PlayerFrameCallBack =
    std::function<void(ZelRVPlayer*, unsigned int, std::shared_ptr<OndraAnalysisDataCallBack>, void*)>;
using PlayerStatisticsCallBack =
    std::function<void(ZelRVPlayer*, unsigned int, std::map<std::string, CurveStatistics>, void*)>;

// Calls arrive through this type without the caller knowing whether a file or a camera stands
// behind it, so a result has to be read with the concrete control in mind. The notes below say
// where UVCPlayerControl, the live control, gives a method a narrower meaning.
class IRVPlayerControl : public IRTAUIEditable, public IRIAUIEditable
{
public:
    virtual ~IRVPlayerControl();
    virtual bool getStreamTempMeasureInitParam(StreamTempMeasureInitParam& param) = 0;
    // The callback carries more than State values: the live control also casts recorder results,
    // 10 to 18, to State and sends them this way. It passes a null player pointer and ignores the
    // returned int.
    virtual void setStateCallBack(PlayerStateCallBack callBack, void* user) = 0;
    virtual void setFrameCallBack(PlayerFrameCallBack callBack, void* user) = 0;
    virtual bool open(const StreamOpenParam& param) = 0;
    virtual bool setPlayStrategy(PlayStrategy strategy) = 0;
    virtual PlayStrategy playStrategy() const = 0;
    virtual std::string url() const = 0;
    virtual uint8_t frameRate() const = 0;
    virtual uint32_t bitRate() const = 0;
    virtual double duration() const = 0;
    virtual uint32_t frameTotal() const = 0;
    virtual std::string format() const = 0;
    // The live control answers 0 x 0 whatever the camera delivers, so a caller must not size
    // buffers from it unchecked.
    virtual mResolution resolution() = 0;
    virtual StreamDataInfo* streamInfo() const = 0;
    // The live control accepts this only in StateOpened; a second start, or one after stop,
    // returns false.
    virtual bool start() = 0;
    virtual bool prepare(std::shared_ptr<OndraAnalysisDataCallBack>& first) = 0;
    virtual bool playOneFrame() = 0;
    virtual bool pause() = 0;
    virtual bool stop() = 0;
    virtual bool seekToTime(unsigned int seconds) = 0;
    virtual bool seekToPos(int frame) = 0;
    virtual bool setPlaySpeed(double speed) = 0;
    virtual bool exportTempMatrix(const VideoTempMatrixExportInfo& info) = 0;
    virtual bool stopOperate() = 0;
    virtual bool exportTempCurve(const VideoTempCurveExportInfo& info) = 0;
    virtual bool clearBuffer() = 0;
    // In the live control true means only that the request was handed to a recorder. How the
    // recording went arrives later through the state callback.
    virtual bool startRVRecorder(const std::string& path, const RVRecordParam& param) = 0;
    virtual void stopRVRecorder() = 0;
    virtual bool snapshot(const std::string& path, const RawSnapshotData& data) = 0;
    virtual bool setArithmeticTempMeasureRule(const DeltaMeasureRule& rule) = 0;
    virtual bool delArithmeticTempMeasureInfo(const DeltaMeasureRule& rule) = 0;
    virtual bool setModAllTempMeasureRule(const ModAllTempMeasureRuleParam& param) = 0;
    virtual bool setFocusLength(int value) = 0;
    virtual bool setObjectDistance(int value) = 0;
    virtual bool setPixelSize(int value) = 0;
    virtual bool checkPlayTakedMaterial(std::shared_ptr<OndraAnalysisDataCallBack> record) = 0;
    virtual bool readIO(bool& atEnd) = 0;
    virtual bool parse(bool& atEnd) = 0;
    // A false return needs atEnd to be understood. In the live control false with atEnd set means
    // that no packet was waiting, and false without it can mean a frame that failed to decode.
    // True can also mean that nothing was decoded because the frame queues were full.
    virtual bool decode(bool& atEnd) = 0;
    virtual bool measure(bool& atEnd) = 0;
    virtual State getPlayerState() = 0;
    virtual uint64_t getCurentFramesTotalSize() const = 0;
    virtual uint64_t getDeviceFramesTotalCount() const = 0;
    virtual DecoderStatics getDecoderResultStatics() = 0;
    virtual void setCurrentUvcRawResolution(const mResolution& resolution) = 0;
    virtual void setCurrentUvcUnpackedResolution(const mResolution& resolution) = 0;
    virtual void setCurrentUvcDeviceHandle(int handle) = 0;
    virtual void setCurrentUvcDeviceVersionType(int type) = 0;
    virtual void setCurrentUserId(int userId) = 0;
    virtual void setStatisticsCallBack(PlayerStatisticsCallBack callBack, void* user) = 0;
    virtual bool prepareStaticsJOB(std::vector<MeasureRule>& rules) = 0;
    virtual bool prepareStaticsJOB() = 0;
    virtual bool startStaticsJOB() = 0;
    virtual bool stopStatisticsJOB() = 0;
    virtual bool restartStatisticsJOB() = 0;
    virtual void discardPendingFrames() = 0;
    virtual std::shared_ptr<IZelTempDecoder> currentDecoder() = 0;
    // This is for sources that are pulled. The live control's input pushes its chunks, so there it
    // does nothing and returns true.
    virtual bool readStreamChunk(bool& atEnd) = 0;
    virtual bool playOneFrameInner() = 0;
    virtual bool isRecording() = 0;

protected:
    IRVPlayerControl() = default;
};

} // namespace OndraSDK

#pragma GCC visibility pop
