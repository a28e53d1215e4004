// Measuring the rules of one frame: every rule but the global one on its own pool task with
// its own copy of the analyser, the global rule on the calling thread, and the gain and
// alarm ranges that the rule with id 0 feeds back to the ISP stage of the next frames.
#include "rvplayModule/rvPlayerControl/BaseRVPlayerControl.h"

#include "ia/PoolTasks.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/StreamLog.h"

namespace OndraSDK {

std::shared_ptr<OndraRVFrameMeasureDone> BaseRVPlayerControl::measureFrameRules(std::shared_ptr<OndraRVFrame> frame,
                                                                                std::unique_ptr<TempAnalyzer>& analyzer,
                                                                                RuleDetail detail)
{
    if (!analyzer || !frame) {
        OndraRVP::setLastError(OndraRVP::PlayerError::NoAnalyser);
        return nullptr;
    }
    auto result = std::make_shared<OndraRVFrameMeasureDone>();
    static_cast<OndraRVFrame&>(*result) = *frame;
    tempRuleMeasureInThreadPool(frame, result, analyzer, detail);
    return result;
}

void BaseRVPlayerControl::tempRuleMeasureInThreadPool(std::shared_ptr<OndraRVFrame> frame,
                                                      std::shared_ptr<OndraRVFrameMeasureDone>& result,
                                                      std::unique_ptr<TempAnalyzer>& analyzer, RuleDetail detail)
{
    if (!result || !frame || !analyzer) {
        OndraRVP::setLastError(OndraRVP::PlayerError::NoAnalyser);
        return;
    }
    PlayerEntity& e = *m_unipEntityPtr;
    static_cast<OndraRVFrame&>(*result) = *frame;
    result->resultList.clear();

    // The measuring conditions: the configuration's, with the frame's own ambient
    // temperature and humidity.
    MeasureModelParameters model = m_pDataConfigPtr ? m_pDataConfigPtr->getEnvironmentParam() : MeasureModelParameters();
    const MeasureModelParameters frameModel = modelOf(frame->tempDeviceConfigParams);
    model.iAmbientTempd3 = frameModel.iAmbientTempd3;
    model.u8Humidity = frameModel.u8Humidity;
    setModel(result->tempDeviceConfigParams, model);

    const std::vector<MeasureRule>& rules = frame->measureRuleInfo.rules;
    std::vector<std::unique_ptr<TempAnalyzer>> clones(rules.size());
    int globalIndex = -1;
    {
        std::lock_guard<std::mutex> lock(e.analyzerMutex);
        if (!analyzer->setModelConfig(model)) {
            streamLog("setModelConfig 2 failed !!! iAmbientTempd3 = ", model.iAmbientTempd3);
            streamLog("setModelConfig 2 failed !!! u8Humidity = ", int(model.u8Humidity));
            streamLog("setModelConfig 2 failed !!! iOpticalTransmittanced3 = ", model.iOpticalTransmittanced3);
            streamLog("setModelConfig 2 failed !!! iOpticalTempd3 = ", model.iOpticalTempd3);
        }
        analyzer->changeSrc(frame->rawDataInfo);
        for (size_t i = rules.size(); i-- > 0;) {
            if (rules[i].type == 1)
                globalIndex = int(i);   // the walk ends at the lowest index
            else
                clones[i].reset(analyzer->clone());
        }
    }

    // Every other rule on its own pool task; the record is read-only for them.
    // Only the first global rule is measured (on this thread, below).
    std::vector<PoolFuture<std::shared_ptr<SingleRuleMeasureResult>>> futures(rules.size());
    for (size_t i = rules.size(); i-- > 0;) {
        if (rules[i].type == 1)
            continue;
        std::shared_ptr<TempAnalyzer> clone(clones[i].release());
        if (!clone) {
            futures[i] = postWaitableTask(Xerolin::HighPriority, [id = rules[i].id] {
                return std::make_shared<SingleRuleMeasureResult>(failedRuleResult(uint32_t(id)));
            });
            continue;
        }
        futures[i] = postWaitableTask(Xerolin::HighPriority, [this, result, clone, rule = rules[i], detail] {
            return measureRule(result, clone, rule, detail);
        });
    }

    // The global rule with the player's own analyser, meanwhile.
    std::shared_ptr<SingleRuleMeasureResult> globalResult;
    if (globalIndex >= 0) {
        std::lock_guard<std::mutex> lock(e.analyzerMutex);
        const std::shared_ptr<TempAnalyzer> lent(analyzer.get(), [](TempAnalyzer*) {});
        globalResult = measureRule(result, lent, rules[size_t(globalIndex)], detail);
    }

    for (size_t i = 0; i < futures.size(); ++i) {
        if (!futures[i].valid())
            continue;
        std::shared_ptr<SingleRuleMeasureResult> one;
        try {
            futures[i].get(one);
        } catch (...) {
            one = std::make_shared<SingleRuleMeasureResult>(failedRuleResult(uint32_t(rules[i].id)));
        }
        if (one)
            result->resultList.push_back(std::move(*one));
    }
    if (globalResult)
        result->resultList.push_back(std::move(*globalResult));
}

std::shared_ptr<SingleRuleMeasureResult> BaseRVPlayerControl::measureRule(
    const std::shared_ptr<OndraRVFrameMeasureDone>& record, const std::shared_ptr<TempAnalyzer>& analyzer,
    const MeasureRule& rule, RuleDetail detail)
{
    const uint32_t id = ruleUID(rule);
    auto failed = [id] { return std::make_shared<SingleRuleMeasureResult>(failedRuleResult(id)); };
    if (!analyzer->setModelConfig(modelOf(record->tempDeviceConfigParams)) ||
        !analyzer->setExpertConfig(expertOf(rule)))
        return failed();
    const std::shared_ptr<Region> region = RegionFactory::create(rule);
    const bool points = detail == RuleDetail::Points;
    // The statistics are measured into this thread's own record, which keeps its point list
    // from frame to frame: a global rule lists every pixel of the frame, and a list allocated
    // and filled anew for each frame cost more than the measurement itself. Every value but
    // the points is set afresh; the analyser overwrites or clears the points.
    static thread_local MeasurementStats scratch;
    MeasurementStats& stats = scratch;
    {
        std::vector<StatsPoint> kept = std::move(stats.points);
        stats = MeasurementStats();
        stats.points = std::move(kept);
    }
    if (id != 0) {
        if (!(points ? analyzer->regionStats(stats, region) : analyzer->regionSummary(stats, region))) {
            streamLog("regionStats failed ", id);
            return failed();
        }
    } else {
        const GrayCalculator calculator =
            points ? analyzer->regionStatsETC(stats, region) : analyzer->regionSummaryETC(stats, region);
        if (calculator.empty()) {
            streamLog("regionStatsETC failed ", id);
            return failed();
        }
        feedBackRanges(*record, stats, *analyzer, calculator);
    }
    return ruleResultOf(id, stats);
}

std::shared_ptr<SingleRuleMeasureResult> ruleResultOf(uint32_t ruleId, const MeasurementStats& stats)
{
    auto result = std::make_shared<SingleRuleMeasureResult>();
    result->ruleId = ruleId;
    result->maxX = stats.maxX;
    result->maxY = stats.maxY;
    result->maxTemperature = stats.maxTemp;
    result->minX = stats.minX;
    result->minY = stats.minY;
    result->minTemperature = stats.minTemp;
    result->averageTemperature = stats.avgTemp;
    // Reserved once and written once (a global rule brings a point for every pixel; sizing
    // the list first would clear it all before the copy).
    result->points.reserve(stats.points.size());
    for (const StatsPoint& p : stats.points)
        result->points.push_back(RuleTemperaturePoint{p.x, p.y, p.temp});
    return result;
}

namespace {

// One end of the gain range from the frame's statistics, the other from a manual
// temperature (its grey level 0, with the warning, when it cannot be converted).
void oneEndAutomatic(uint16_t measuredGrey, int32_t measuredTemperature, std::atomic<uint16_t>& autoGrey,
                     std::atomic<int32_t>& autoTemperature, int32_t manualTemperature,
                     std::atomic<uint16_t>& manualGrey, std::atomic<int32_t>& manualTemperatureField,
                     const GrayCalculator& calculator, const char* warning)
{
    autoGrey.store(measuredGrey);
    autoTemperature.store(measuredTemperature);
    manualTemperatureField.store(manualTemperature);
    uint16_t grey = 0;
    if (!calculator.gray(grey, manualTemperature)) {
        qWarning().noquote() << warning;
        grey = 0;
    }
    manualGrey.store(grey);
}

} // namespace

void BaseRVPlayerControl::feedBackRanges(const OndraRVFrame& frame, const MeasurementStats& stats,
                                         TempAnalyzer& analyzer, const GrayCalculator& calculator)
{
    PlayerEntity& e = *m_unipEntityPtr;
    const AGCParameters agc = agcOf(frame.imageProcessingParams.imageISPParams);
    const int32_t manualLow = agc.reserved[0];
    const int32_t manualHigh = agc.reserved[1];
    switch (agc.mode) {
    case AGCParameters::AutoMode: {
        int low = 0;
        int high = 0;
        if (analyzer.calculate(low, e.gainLowGrey.load()) && analyzer.calculate(high, e.gainHighGrey.load())) {
            e.gainLowTemperature.store(low);
            e.gainHighTemperature.store(high);
        }
        break;
    }
    case AGCParameters::ManualMode: {
        uint16_t low = 0;
        uint16_t high = 0;
        if (calculator.gray(low, manualLow) && calculator.gray(high, manualHigh)) {
            e.gainLowGrey.store(low);
            e.gainHighGrey.store(high);
            e.gainLowTemperature.store(manualLow);
            e.gainHighTemperature.store(manualHigh);
        }
        break;
    }
    case AGCParameters::ManualLowMode:
        // The upper end follows the frame; the lower end is the manual temperature.
        oneEndAutomatic(stats.maxGrey, stats.maxTemp, e.gainHighGrey, e.gainHighTemperature, manualLow,
                        e.gainLowGrey, e.gainLowTemperature, calculator,
                        "Calculate AGC down limit failed in AGCModeUpLimitAuto mode!");
        break;
    case AGCParameters::ManualHighMode:
        oneEndAutomatic(stats.minGrey, stats.minTemp, e.gainLowGrey, e.gainLowTemperature, manualHigh,
                        e.gainHighGrey, e.gainHighTemperature, calculator,
                        "Calculate AGC up limit failed in AGCModeUpLimitAuto mode!");
        break;
    default:
        break;
    }
    if (e.gainLowTemperature.load() == 0 && e.gainHighTemperature.load() == 0) {
        e.gainLowTemperature.store(stats.minTemp);
        e.gainHighTemperature.store(stats.maxTemp);
    }
    const ImagePaletteParameters& palette = frame.imageProcessingParams.imagePaletteParams;
    uint16_t alarm = 0;
    if (calculator.gray(alarm, paletteAlarmTemperature1(palette)))
        e.alarmGrey1.store(alarm);
    if (calculator.gray(alarm, paletteAlarmTemperature2(palette)))
        e.alarmGrey2.store(alarm);
}

} // namespace OndraSDK
