#include "rvplayModule/include/PlayerRecords.h"

#include <algorithm>
#include <utility>

namespace OndraSDK {

SingleRuleMeasureResult failedRuleResult(uint32_t ruleId)
{
    SingleRuleMeasureResult r;
    r.ruleId = ruleId;
    r.reserved[0] = kRuleResultFailed;
    return r;
}

StreamTempMeasureInitParam streamTempMeasureInitParamOf(const DeviceInfo& device)
{
    StreamTempMeasureInitParam p;
    p.calibrationValue2 = device.opticsRatio;
    p.calibrationByte = device.opticsCode;
    p.calibrationValue1 = device.lens;
    return p;
}

namespace {

constexpr int32_t kRangeCountCapability = 12;

// The closing range of the record's ISP settings, bounded by the stream's capabilities.
void applyRangeCapability(TempRange& range, const CapabilityMap& capabilities)
{
    const int32_t code = range.rangeFlag;
    const auto count = capabilities.find(kRangeCountCapability);
    const int32_t n = count == capabilities.end() ? 0 : count->second.minimum;
    if (n < code)
        return;
    const auto bounds = capabilities.find(kRangeCountCapability + code);
    if (bounds == capabilities.end()) {
        range.low = 0;
        range.high = 0;
    } else {
        range.low = bounds->second.minimum;
        range.high = bounds->second.maximum;
    }
}

} // namespace

void fillAnalysisRecord(OndraAnalysisDataCallBack& record, const StreamDataInfo& streamInfo,
                        const OndraRVFrame& frame)
{
    record.deviceInfo = streamInfo.deviceInfo;
    record.capabilities = streamInfo.capabilities;
    record.frameIndex = frame.frameIndex;
    record.doneFlags = 0;
    record.rawDataInfo = frame.rawDataInfo;

    record.tempDeviceConfigParams = frame.tempDeviceConfigParams;
    TempInitParameters init = tempInitOf(streamInfo.tempDeviceConfigParams);
    if (init.codeField == 0 && (init.algorithmVersion == 1 || init.algorithmVersion == 4))
        init.codeField = frame.addValue;
    setTempInit(record.tempDeviceConfigParams, init);

    record.imageISPParams = frame.imageProcessingParams.imageISPParams;
    applyRangeCapability(record.imageISPParams.tempRange, streamInfo.capabilities);
    record.imagePaletteParams = frame.imageProcessingParams.imagePaletteParams;
    record.addValue = frame.addValue;
    record.addTemperatureQ13 = frame.addTemperatureQ13;
    record.addHumidityByte = frame.addHumidityByte;
    record.freezeFrame = frame.freezeFrame;
}

void mergePictureHalf(OndraAnalysisDataCallBack& temperatureRecord, OndraAnalysisDataCallBack&& pictureHalf)
{
    auto& t = temperatureRecord;
    auto& p = pictureHalf;
    t.doneFlags |= p.doneFlags;
    t.rawDataInfo = std::move(p.rawDataInfo);
    t.addLineBlock = std::move(p.addLineBlock);
    t.imageISPParams = std::move(p.imageISPParams);
    t.imagePaletteParams = std::move(p.imagePaletteParams);
    t.ispBlock = std::move(p.ispBlock);
    t.paletteTable = std::move(p.paletteTable);
    t.rgbImage = std::move(p.rgbImage);
    t.colourBarImage = std::move(p.colourBarImage);
}

void mergeTemperatureHalf(OndraAnalysisDataCallBack& pictureRecord, OndraAnalysisDataCallBack&& temperatureHalf)
{
    auto& p = pictureRecord;
    auto& t = temperatureHalf;
    p.doneFlags |= t.doneFlags;
    p.tempDeviceConfigParams = std::move(t.tempDeviceConfigParams);
    p.measureRuleInfo = std::move(t.measureRuleInfo);
    p.ruleResults = std::move(t.ruleResults);
    p.ruleStatistics = std::move(t.ruleStatistics);
}

std::map<std::string, CurveStatistics> buildStatisticsMap(const std::vector<MeasureRule>& rules,
                                                          const std::vector<SingleRuleMeasureResult>& results)
{
    std::map<uint32_t, const MeasureRule*> byId;
    for (const MeasureRule& rule : rules)
        byId[ruleUID(rule)] = &rule;

    std::map<std::string, CurveStatistics> statistics;
    const size_t steps = std::min(rules.size(), results.size());
    for (size_t i = 0; i < steps; ++i) {
        const MeasureRule& rule = *byId.at(ruleUID(rules[i]));
        const uint32_t uid = ruleUID(rule);
        const auto found = std::find_if(results.begin(), results.begin() + steps,
                                        [uid](const SingleRuleMeasureResult& r) {
                                            return r.ruleId == uid && !isFailedResult(r);
                                        });
        if (found == results.begin() + steps)
            continue;
        CurveStatistics s;
        s.ruleType = rule.type;
        s.ruleId = uid;
        s.maxX = found->maxX;
        s.maxY = found->maxY;
        s.maxTemperature = found->maxTemperature;
        s.minX = found->minX;
        s.minY = found->minY;
        s.minTemperature = found->minTemperature;
        s.averageTemperature = found->averageTemperature;
        statistics[rule.name] = s;
    }
    return statistics;
}

} // namespace OndraSDK
