#include "rvplayModule/stream/zelStreamDecoder/RealTimeDecoder.h"

#include "rvplayModule/stream/StreamLog.h"

namespace OndraSDK {

RealTimeDecoder::RealTimeDecoder(std::shared_ptr<ZelRVDataConfig> config) : BaseDecoder(std::move(config)) {}

RealTimeDecoder::~RealTimeDecoder()
{
    streamLog("~RealTimeDecoder()");
}

mResolution RealTimeDecoder::configResolution() const
{
    return m_pDataConfigPtr ? m_pDataConfigPtr->unpackedResolution() : mResolution{};
}

bool RealTimeDecoder::fillTempDeviceConfigParam(OndraRVFrame& frame)
{
    if (!m_pDataConfigPtr) {
        streamWarn("fillTempDeviceConfigParam failed m_pDataConfigPtr is null");
        return false;
    }
    const RVDataSettings settings = m_pDataConfigPtr->settings();
    setTempInit(frame.tempDeviceConfigParams, settings.tempInitParams);
    setModel(frame.tempDeviceConfigParams, settings.measureModelParams);
    return true;
}

bool RealTimeDecoder::fillRadiometricsInfo(OndraRVFrame& frame, const std::vector<uint8_t>& raw)
{
    if (raw.empty()) {
        streamWarn("fillRadiometricsInfo failed rawVec.empty");
        return false;
    }
    const mResolution size = configResolution();
    frame.rawDataInfo.width = size.width;
    frame.rawDataInfo.height = size.height;
    frame.rawDataInfo.validBits = 2;
    const uint64_t w = uint64_t(std::max(size.width, 0));
    const uint64_t samples = w * uint64_t(std::max(size.height, 0)) * 2;
    const uint64_t needed = samples + w * 4;
    if (uint64_t(raw.size()) < needed) {
        streamWarn("rawVec.size:", raw.size(), " < need size : ", needed);
        return false;
    }
    frame.rawDataInfo.data.assign(raw.data(), samples);
    frame.tempDeviceConfigParams.tmData.assign(raw.data() + samples, w * 4);
    return true;
}

bool RealTimeDecoder::fillRadiometricsInfoPlain(OndraRVFrame& frame, const std::vector<uint8_t>& raw)
{
    if (raw.empty())
        return false;
    const mResolution size = configResolution();
    frame.rawDataInfo.width = size.width;
    frame.rawDataInfo.height = size.height;
    frame.rawDataInfo.validBits = 2;
    const uint64_t samples = uint64_t(std::max(size.width, 0)) * uint64_t(std::max(size.height, 0)) * 2;
    // A packet shorter than its samples is refused, never read past.
    if (uint64_t(raw.size()) < samples) {
        streamWarn("rawVec.size:", raw.size(), " < need size : ", samples);
        return false;
    }
    frame.rawDataInfo.data.assign(raw.data(), samples);
    frame.tempDeviceConfigParams.tmData.assign(raw.data() + samples, raw.size() - samples);
    return true;
}

bool RealTimeDecoder::fillTempMeasureParam(OndraRVFrame& frame)
{
    if (!m_pDataConfigPtr) {
        streamWarn("fillTempMeasureParam failed m_pDataConfigPtr is null");
        return false;
    }
    frame.measureRuleInfo = m_pDataConfigPtr->measureRuleInfo();
    return true;
}

bool RealTimeDecoder::fillImageParam(OndraRVFrame& frame)
{
    if (!m_pDataConfigPtr) {
        streamWarn("fillImageParam failed m_pDataConfigPtr is null");
        return false;
    }
    frame.imageProcessingParams = m_pDataConfigPtr->imageProcessingParams();
    frame.statusFlags.fill(0);
    for (int flag : {1, 2, 3, 5, 9, 10, 12})
        frame.statusFlags[size_t(flag - 1)] = 1;
    frame.deviceInfo = m_pDataConfigPtr->settings().deviceInfo;
    return true;
}

bool RealTimeDecoder::decodeFrame(OndraRVFrame& frame, const RVPacket& packet)
{
    frame.timeStamp = packet.headInfo.timeStamp;
    if (!fillTempDeviceConfigParam(frame)) {
        streamWarn("decodeFrame failed fillTempDeviceConfigParam failed");
        return false;
    }
    if (packet.headInfo.compressed != 0) {
        if (!deCompressData(frame, packet.rawDataVec)) {
            streamWarn("fillRadiometricsInfoFromCompressData deCompressData failed");
            streamWarn("fillRadiometricsInfoFromCompressData failed");
            return false;
        }
    } else {
        const bool standard = m_pDataConfigPtr->deviceVersionType() != 0;
        const bool filled = standard ? fillRadiometricsInfo(frame, packet.rawDataVec)
                                     : fillRadiometricsInfoPlain(frame, packet.rawDataVec);
        if (!filled) {
            streamWarn("fillRadiometricsInfo failed");
            return false;
        }
    }
    if (!fillTempMeasureParam(frame)) {
        streamWarn("fillTempMeasureParam failed");
        return false;
    }
    if (!fillImageParam(frame)) {
        streamWarn("fillImageParam failed");
        return false;
    }
    AddLineParams params;
    if (!decodeAddlineParam(params, frame.tempDeviceConfigParams.tmData)) {
        streamWarn("decodeAddlineParam false");
        return false;
    }
    frame.tempDeviceConfigParams.ambientTemperature = temperatureQ13(params.addTemperature);
    frame.tempDeviceConfigParams.humidity = humidityByte(params.addHumidity);
    applyAddLine(frame, params);
    // The range code also goes into the low byte of the enhancement record's fourth word.
    frame.imageProcessingParams.imageISPParams.ispReserved[0] = frame.addLineCode;
    nextFrameIndex(frame);
    return true;
}

} // namespace OndraSDK
