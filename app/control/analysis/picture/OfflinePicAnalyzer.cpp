/*
 * Measures the rules of a picture from its raw samples, with the temperature library converting
 * them under the material's own device configuration. Preparation creates the analyser once and
 * measures the global rule to obtain the grey calculator; analysis then reloads model and frame
 * and goes through the rules, preparing first if no analyser exists. Temperature to grey uses the
 * calculator of the last global measurement, whereas grey to temperature asks the analyser itself.
 * All of this state is guarded by a recursive mutex, since analysis calls preparation while
 * holding it.
 */
#include "app/control/analysis/picture/OfflinePicAnalyzer.h"

#include "app/control/analysis/picture/MaterialRecordAccess.h"
#include "app/control/analysis/picture/RuleMeasurement.h"
#include "app/control/material/irtakedmaterial.h"

#include <QtGlobal>

#include <array>

using namespace OndraSDK;

namespace Tarvik {

namespace {

RawSize rawSizeOf(const RawDataInfo& raw)
{
    // Negative dimensions become 0; cast directly to unsigned they would turn into huge sizes.
    return RawSize{uint32_t(raw.width > 0 ? raw.width : 0), uint32_t(raw.height > 0 ? raw.height : 0)};
}

} // namespace

OfflinePicAnalyzer::OfflinePicAnalyzer(int displayMode) : PicAnalyzer(displayMode) {}

OfflinePicAnalyzer::~OfflinePicAnalyzer() = default;

bool OfflinePicAnalyzer::setAnalyzeParam(TakedMaterial* material)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (material == nullptr)
        return false;
    const TempDeviceConfigParams& config = MaterialRecordAccess::tempConfig(*material);
    const RawDataInfo raw = material->getRawDataInfo();
    // Created only once from the first material's configuration and frame. Later calls reuse it
    // and renew just the model and expert values here; a new frame is loaded by tempAnalyze.
    if (!m_analyzer)
        m_analyzer = std::make_shared<TempAnalyzer>(tempInitOf(config), raw);
    if (!m_analyzer->setModelConfig(modelOf(config))) {
        recordLibraryError();
        return false;
    }
    // The grey calculator comes from measuring the global rule, so a material without one cannot
    // be prepared.
    const Rule* global = material->getGlobalRule();
    if (global == nullptr)
        return false;
    MeasureRuleItem request;
    global->toAnalyzerRule(request, rawSizeOf(raw));
    if (!m_analyzer->setExpertConfig(expertOf(request))) {
        recordLibraryError();
        return false;
    }
    // Needed only as an output of the call; preparation keeps the calculator and stores no rule
    // result.
    MeasurementStats stats;
    m_gray = m_analyzer->regionStatsETC(stats, RegionFactory::create(request));
    return true;
}

bool OfflinePicAnalyzer::tempAnalyze(TakedMaterial* material)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_analyzer && !setAnalyzeParam(material))
        return false;
    // Still needed after the test above, which skips setAnalyzeParam and its null check once an
    // analyser exists.
    if (material == nullptr)
        return false;
    const TempDeviceConfigParams config = MaterialRecordAccess::tempConfig(*material);
    const RawDataInfo raw = material->getRawDataInfo();
    // The short circuit loads the frame only after the model was accepted. Either refusal ends the
    // analysis before any rule is changed.
    if (!m_analyzer->setModelConfig(modelOf(config)) || !m_analyzer->changeSrc(raw)) {
        recordLibraryError();
        return false;
    }
    const int32_t w = raw.width, h = raw.height;
    // Stays at its defaults for materials that are not an IRTakedMaterial.
    GlobalTempParam global;
    if (auto* radiometric = dynamic_cast<IRTakedMaterial*>(material))
        radiometric->getGlobalTempParam(global);
    std::array<float, 6> limits{};
    initAlarmThresholds(limits, {global.cameraRangeLow, global.cameraRangeHigh});
    // Of the six thresholds only the last two are used here, as the range limits for flagging.
    const float low = limits[4], high = limits[5];
    const auto flag = [low, high](float v) {
        // The limits themselves count as inside: with 150 as the high limit, 150 is measured and
        // 150.5 is out of range.
        return int32_t(v < low || v > high ? RuleValue_OutOfRange : RuleValue_Measured);
    };
    for (const auto& [id, rule] : material->getRules()) {
        MeasureRuleItem item;
        rule->toMeasureRule(item, material);
        RuleResult result = rule->getRuleResult();
        // Expert values belong to the single rule, so they are set anew before each measurement. A
        // refusal affects this rule only and the loop goes on.
        bool measured = m_analyzer->setExpertConfig(expertOf(item));
        if (!measured) {
            recordLibraryError();
            qWarning("SetExpertConfig Failed.");
        } else {
            const std::shared_ptr<Region> region = RegionFactory::create(item);
            MeasurementStats& stats = m_stats;
            // Only the global rule renews the calculator behind tempToGray; an empty one means
            // that the measurement failed.
            if (rule->getType() == 1) {
                m_gray = m_analyzer->regionStatsETC(stats, region);
                measured = !m_gray.empty();
            } else {
                measured = m_analyzer->regionStats(stats, region);
            }
            if (measured)
                fillRuleResult(result, stats, rule->getType(), w, h, flag);
            else
                recordLibraryError();
        }
        // Refused expert values and failed statistics meet here. The rule is still stored and
        // updated, so it shows as not measured instead of keeping an older result.
        if (!measured)
            markNotMeasured(result, rule->getType());
        rule->setRuleResult(result);
        rule->update();
    }
    return true;
}

uint16_t OfflinePicAnalyzer::tempToGray(int temperature)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    uint16_t gray = 0;
    // Before a global measurement has filled the calculator, a failed conversion is recorded and
    // answered with 0.
    if (m_gray.gray(gray, temperature))
        return gray;
    recordLibraryError();
    return 0;
}

int OfflinePicAnalyzer::grayToTemp(uint16_t gray)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // No analyser means no conversion yet; this case returns the invalid mark without recording a
    // library error.
    if (!m_analyzer)
        return kInvalidTemperature;
    int temperature = 0;
    if (m_analyzer->calculate(temperature, gray))
        return temperature;
    recordLibraryError();
    return kInvalidTemperature;
}

} // namespace Tarvik
