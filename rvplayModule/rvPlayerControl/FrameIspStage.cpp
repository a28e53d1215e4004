// The frame ISP stage of a player control: one decoded frame through the image-signal-
// processing stage and its colouring chain into the picture fields of the frame's record.
#include "rvplayModule/rvPlayerControl/BaseRVPlayerControl.h"

#include "ia/ImageConversions.h"
#include "ia/PaletteProcessFilter.h"
#include "rvplayModule/stream/StreamLog.h"

#include <cstring>

namespace OndraSDK {

namespace {

// The palette filter of a stage: its next filter, or the one behind the super-resolution
// filter.
PaletteProcessFilter* paletteFilterOf(const ISPProcess& stage, bool superResolution)
{
    IProcessFilter* next = stage.nextProcessFilter();
    if (superResolution && next != nullptr)
        next = next->nextProcessFilter();
    return dynamic_cast<PaletteProcessFilter*>(next);
}

// The palette table of the stage's next filter as colour entries, or 256 zeros.
std::shared_ptr<std::vector<uint32_t>> paletteTableOf(const ISPProcess& stage)
{
    auto table = std::make_shared<std::vector<uint32_t>>();
    const auto* filter = dynamic_cast<const PaletteProcessFilter*>(stage.nextProcessFilter());
    const SharedBlock lut = filter ? filter->pseudoColorLUT() : SharedBlock();
    if (!lut.isEmpty()) {
        table->resize(size_t(lut.length / 4));
        std::memcpy(table->data(), lut.bytes(), table->size() * 4);
    } else {
        table->assign(256, 0u);
    }
    return table;
}

} // namespace

void BaseRVPlayerControl::applyHumidityAlarm(const OndraRVFrame& frame, ISPProcess& stage)
{
    PlayerEntity& e = *m_unipEntityPtr;
    const MeasureRule& first = frame.measureRuleInfo.rules.front();
    const HumidityModeValues values = humidityModeOf(frame.imageProcessingParams.imagePaletteParams);
    ImageHumidityModeParameters humidity;
    humidity.airTemperature = values.airTemperature;
    humidity.humidity = values.humidity;
    humidity.margin = values.margin;
    const int threshold = HumidityModeProcessFilter::toTemp(humidity);
    const std::shared_ptr<Region> region = RegionFactory::create(first);
    std::unique_ptr<TempAnalyzer> clone;
    {
        std::lock_guard<std::mutex> lock(e.analyzerMutex);
        if (e.tempAnalyzerPtr)
            clone.reset(e.tempAnalyzerPtr->clone());
    }
    if (!clone)
        return;
    if (!clone->setModelConfig(modelOf(frame.tempDeviceConfigParams)) || !clone->setExpertConfig(expertOf(first)))
        return;
    // The clone measures this frame, whatever frame the player's analyser holds.
    clone->changeSrc(frame.rawDataInfo);
    MeasurementStats stats;
    const GrayCalculator calculator = clone->regionStatsETC(stats, region);
    uint16_t grey = 0;
    if (!calculator.empty())
        calculator.gray(grey, threshold);
    stage.setAlarmColoingConfig(grey, 0x4000);
}

bool BaseRVPlayerControl::ispProcess(std::shared_ptr<OndraAnalysisDataCallBack>& record,
                                     std::shared_ptr<OndraRVFrame> frame, std::unique_ptr<ISPProcess>& stage)
{
    if (!record || !frame || !stage)
        return false;
    PlayerEntity& e = *m_unipEntityPtr;
    bool superResolution = false;
    {
        std::lock_guard<std::mutex> lock(e.dataMutex);
        superResolution = e.bISROpened;
    }
    std::lock_guard<std::mutex> ispLock(e.ispMutex);
    const StreamISPParameters& isp = frame->imageProcessingParams.imageISPParams;
    const ImagePaletteParameters& palette = frame->imageProcessingParams.imagePaletteParams;

    // 1. Temperature range of the frame's range code.
    const std::shared_ptr<IZelStreamParse> parser = e.streamParsePtr;
    TempRange range;
    if (parser && parser->tempRangeCapability(range, frame->addLineCode)) {
        if (!stage->setTempRangeConfig(range))
            streamLog("Manual TempRange failed");
        e.rangeCode.store(frame->addLineCode);
        record->imageISPParams.tempRange = range;
    }
    // 2. Enhancement.
    if (!stage->setEnhancementConfig(enhancementOf(isp)))
        streamLog("Manual AGCRange failed");
    // 3. Gain: the manual modes use the range measured on earlier frames, automatic gain
    // until there is one.
    AGCParameters agc = agcOf(isp);
    const int mode = agc.mode;
    if (mode >= 2 && mode <= 4) {
        const uint16_t high = e.gainHighGrey.load();
        if (high != 0) {
            agc.mode = AGCParameters::ManualMode;
            if (!stage->setAGCConfig(agc))
                streamLog("BaseRVPlayerControl::ispProcess setAGCConfig failed");
            if (!stage->setManualAGCConfig(e.gainLowGrey.load(), high))
                streamLog("BaseRVPlayerControl::ispProcess setManualAGCConfig failed");
        } else {
            agc.mode = AGCParameters::AutoMode;
            if (!stage->setAGCConfig(agc))
                streamLog("BaseRVPlayerControl::ispProcess setAGCConfig failed");
        }
    } else if (!stage->setAGCConfig(agc)) {
        streamLog("BaseRVPlayerControl::ispProcess setAGCConfig failed 2");
    }
    // 4. Alarms, then the palette to the stage and its palette filter.
    const uint16_t alarm1 = e.alarmGrey1.load();
    const uint16_t alarm2 = e.alarmGrey2.load();
    if ((alarm1 != 0 || alarm2 != 0) && !stage->setAlarmColoingConfig(alarm1, alarm2))
        streamLog("BaseRVPlayerControl::ispProcess setAlarmColoingConfig failed");
    stage->setPaletteConfig(palette);
    if (PaletteProcessFilter* filter = paletteFilterOf(*stage, superResolution))
        filter->setPaletteConfig(palette);
    // 5. Noise reduction; the temporal filter runs when the flag byte is 0.
    const DNRParameters dnr = dnrOf(isp);
    if (!stage->set3DNRConfig(dnr))
        streamLog("BaseRVPlayerControl::ispProcess set3DNRConfig failed");
    if (!stage->set3DNRTnfEnable((dnr.reserved & 0xFF) == 0))
        streamLog("BaseRVPlayerControl::ispProcess set3DNRTnfEnable failed");
    // 6. The humidity palette marks the dew point of the first rule's conditions.
    if (palette.paletteType == ImagePaletteParameters::HumidityMode && !frame->measureRuleInfo.rules.empty())
        applyHumidityAlarm(*frame, *stage);
    // 7. The stage itself.
    const IRImage result = stage->process(frame->rawDataInfo);
    if (result.image.data.isEmpty()) {
        streamLog("ispProcess error!");
        return false;
    }
    // 8. Automatic gain leaves its grey range for the measurement of the next frames.
    if (mode == AGCParameters::AutoMode) {
        uint16_t low = 0;
        uint16_t high = 0;
        if (!stage->autoAGCRange(low, high))
            streamLog("autoAGCRange failed");
        e.gainLowGrey.store(low);
        e.gainHighGrey.store(high);
        const int32_t lowTemperature = e.gainLowTemperature.load();
        const int32_t highTemperature = e.gainHighTemperature.load();
        if (lowTemperature != 0 && highTemperature != 0 && m_pDataConfigPtr)
            m_pDataConfigPtr->setManualAGCRange(float(lowTemperature) / 8192.0f, float(highTemperature) / 8192.0f);
    }
    // 9. The record's picture fields.
    TempDeviceConfigParams& measuring = record->tempDeviceConfigParams;
    setModel(measuring, modelOf(frame->tempDeviceConfigParams));
    measuring.calibrationWords = frame->tempDeviceConfigParams.calibrationWords;
    measuring.tmData = frame->tempDeviceConfigParams.tmData;
    measuring.tmDataFlag = frame->tempDeviceConfigParams.tmDataFlag;
    record->imageISPParams.agcLowTemperature = e.gainLowTemperature.load();
    record->imageISPParams.agcHighTemperature = e.gainHighTemperature.load();
    record->rawDataInfo = frame->rawDataInfo;
    record->rgbImage = toRGB(result.image);
    record->colourBarImage = result.colorBar;
    record->ispBlock = result.ispData;
    record->paletteTable = paletteTableOf(*stage);
    // The palette that coloured this frame: the parked chain's once the stage has taken it
    // over (frames decoded before a change carry the palette of their decoding).
    if (e.parkedChain != nullptr && stage->nextProcessFilter() == e.parkedChain) {
        e.colouringPalette = e.parkedPalette;
        e.parkedChain = nullptr;
    }
    if (e.colouringPalette) {
        record->imagePaletteParams.paletteType = e.colouringPalette->paletteType;
        record->imagePaletteParams.colorMode = e.colouringPalette->colorMode;
    }
    record->addLineBlock = frame->tempDeviceConfigParams.tmData;
    return true;
}

} // namespace OndraSDK
