// Records that cross the player library's boundary: the per-frame analysis record, rule
// results and statistics, the rule records (shared with the picture library), the player
// states and strategies, and the operations that fill and join analysis records.
//
// Temperatures are int32 in 1/8192 degree Celsius unless said otherwise.
#pragma once

#include "rvplayModule/include/StreamRecords.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace OndraSDK {

// A measurement rule (type 1 global, 2 point, 3 line, 4 rectangle, 5 polygon; id 0 is the
// global rule, which cannot be deleted) and an arithmetic rule, as the picture library
// stores them.
using MeasureRule = MeasureRuleItem;
using DeltaMeasureRule = ArithmeticRuleItem;

// The key by which the player finds a rule.
inline uint32_t ruleUID(const MeasureRule& r) { return static_cast<uint32_t>(r.id); }
// An arithmetic rule is keyed on its first field after the name; the player carries the
// other fields as they come.
inline int32_t deltaRuleIdentifier(const DeltaMeasureRule& d) { return d.operation; }

struct RuleTemperaturePoint
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t temperature = 0;
};

// One rule's measurement. A failed measurement keeps its rule id, leaves every value 0 and
// carries 1 in the first reserved word; successful results keep that word 0.
struct SingleRuleMeasureResult
{
    uint32_t ruleId = 0;
    uint32_t maxX = 0;
    uint32_t maxY = 0;
    int32_t maxTemperature = 0;
    uint32_t minX = 0;
    uint32_t minY = 0;
    int32_t minTemperature = 0;
    std::array<uint32_t, 3> reserved{};
    int32_t averageTemperature = 0;
    uint32_t reservedWord = 0;
    double reservedDouble = 0.0;
    std::vector<RuleTemperaturePoint> points;
};

constexpr uint32_t kRuleResultFailed = 1;
SingleRuleMeasureResult failedRuleResult(uint32_t ruleId);
inline bool isFailedResult(const SingleRuleMeasureResult& r) { return r.reserved[0] == kRuleResultFailed; }

// One rule's statistics for curves and the statistics view.
struct CurveStatistics
{
    int32_t ruleType = 0;
    uint32_t ruleId = 0;
    uint32_t maxX = 0;
    uint32_t maxY = 0;
    int32_t maxTemperature = 0;
    uint32_t minX = 0;
    uint32_t minY = 0;
    int32_t minTemperature = 0;
    std::array<uint32_t, 3> reserved{};
    int32_t averageTemperature = 0;
    uint32_t reservedWord = 0;
    double reservedDouble = 0.0;
};

// The analysis of one frame; always held by std::shared_ptr. A new record is all empty.
struct OndraAnalysisDataCallBack
{
    enum DoneFlag : uint32_t { MeasureDone = 1, IspDone = 2, BothDone = 3 };

    DeviceInfo deviceInfo;
    CapabilityMap capabilities;
    uint32_t frameIndex = 0;
    uint32_t doneFlags = 0;
    RawDataInfo rawDataInfo;
    SharedBlock addLineBlock;
    TempDeviceConfigParams tempDeviceConfigParams;
    MeasureRuleInfo measureRuleInfo;
    std::vector<SingleRuleMeasureResult> ruleResults;
    std::map<std::string, CurveStatistics> ruleStatistics;
    StreamISPParameters imageISPParams;
    ImagePaletteParameters imagePaletteParams;
    SharedBlock ispBlock;
    std::shared_ptr<std::vector<uint32_t>> paletteTable;
    Image rgbImage;
    Image colourBarImage;
    int32_t addValue = 0;
    int32_t addTemperatureQ13 = 0;
    uint8_t addHumidityByte = 0;
    uint8_t freezeFrame = 0;
};

// The environment applied to all rules.
struct ModAllTempMeasureRuleParam
{
    int32_t opticalTransmittance = 0;
    int32_t opticalTemperature = 0;
    int32_t ambientTemperature = 0;
    uint8_t humidity = 0;
};

// The three calibration values of a DeviceInfo: the second 32-bit value, the byte, the first
// 32-bit value.
struct StreamTempMeasureInitParam
{
    int32_t calibrationValue2 = 0;
    uint8_t calibrationByte = 0;
    int32_t calibrationValue1 = 0;
};
StreamTempMeasureInitParam streamTempMeasureInitParamOf(const DeviceInfo& device);

// Frames decoded and frames whose decoding failed, since the control was made.
struct DecoderStatics
{
    uint64_t decodedFrames = 0;
    uint64_t failedFrames = 0;
};

enum State : int32_t {
    StateNone = 0,
    StateOpened = 1,
    StatePrepared = 2,
    StatePlaying = 3,
    StatePaused = 4,
    StateStopped = 5,
    StateFinished = 6,
    StateClosed = 7,
    StateStoppedDuringExport = 8,
};

enum PlayStrategy : int32_t {
    PlayEveryFrame = 1,
    PlayDropFrame = 2,
};

// Argument of exportTempCurve, which no control implements.
struct VideoTempCurveExportInfo
{
};

// Argument of environment/setEnvironment, which the player answers with false.
struct MeasurementEnv
{
};

class ZelRVPlayer;

// The measured rules of one exported frame: its capture time, the results by rule id and
// the frame's freeze flag.
struct TempMatrixCallBackData
{
    std::string captureTime;
    std::map<uint32_t, std::shared_ptr<SingleRuleMeasureResult>> ruleResults;
    uint8_t freezeFrame = 0;
};

// What a temperature-matrix export covers: every frame, or the frames unFrameStart to
// unFrameEnd (counted from 1); the rule ids to export; the receiver of each exported frame.
struct VideoTempMatrixExportInfo
{
    bool bExportAll = false;
    uint32_t unFrameStart = 0;
    uint32_t unFrameEnd = 0;
    std::vector<uint32_t> exportRuleIds;
    std::function<void(ZelRVPlayer*, uint32_t, std::shared_ptr<TempMatrixCallBackData>, void*)> matrixCallBack;
    void* exportUserData = nullptr;
};

// Arguments of the live control's recording and snapshot operations. A recording is written
// at uRecordingRate frames per second (the recorder keeps that many of each second's frames).
struct RVRecordParam
{
    uint32_t uRecordingRate = 0;
    // The view's turn in degrees: the recording keeps it where a picture does (its device
    // record's general value, x 64), so that it plays turned as it was shown.
    float rotation = 0.0f;
};

// One frame to be written as a radiometric picture: its raw samples with the additional
// lines, the rendered thermal JPEG (thermalJpegLength bytes), the frame's width, its height
// with the two additional lines, and the raw data's length.
struct RawSnapshotData
{
    std::shared_ptr<std::vector<uint8_t>> rawData;
    std::shared_ptr<uint8_t> thermalJpeg;
    int64_t thermalJpegLength = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rawDataLength = 0;
};

// Fills a new analysis record from the stream description and one decoded frame. The
// record's closing temperature range follows capability 12 (the number of ranges): when
// that number is not below the frame's range code c, the bounds of capability 12 + c are
// taken (0 and 0 when it is missing). The frame's addValue replaces a zero code field of
// algorithm versions 1 and 4.
void fillAnalysisRecord(OndraAnalysisDataCallBack& record, const StreamDataInfo& streamInfo,
                        const OndraRVFrame& frame);

// Joins the two halves of one frame: the picture fields come from the ISP half and the
// temperature fields from the measure half, whichever record receives them.
void mergePictureHalf(OndraAnalysisDataCallBack& temperatureRecord, OndraAnalysisDataCallBack&& pictureHalf);
void mergeTemperatureHalf(OndraAnalysisDataCallBack& pictureRecord, OndraAnalysisDataCallBack&& temperatureHalf);

// Statistics per rule name from a frame's rules and results: rules indexed by id (the later
// one wins), the two lists walked as far as the shorter goes, failed results skipped, and
// rules with the same name sharing one entry (the later one wins).
std::map<std::string, CurveStatistics> buildStatisticsMap(const std::vector<MeasureRule>& rules,
                                                          const std::vector<SingleRuleMeasureResult>& results);

} // namespace OndraSDK
