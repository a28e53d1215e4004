/*
 * Turns one packet into a frame in a fixed order: settings from the data configuration, then
 * samples and additional lines, then the values decoded from those lines, and last the frame
 * number. The lines pass through tempDeviceConfigParams.tmData, so the sample step must come
 * before decodeAddlineParam. A failure ends the decode at once and can leave the frame partly
 * filled, so its content counts only when decodeFrame answers true.
 */
#include "rvplayModule/stream/zelStreamDecoder/OfflineDecoder.h"

#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/StreamLog.h"

namespace OndraSDK {

using OndraRVP::setLastError;
namespace Err = OndraRVP::PlayerError;

OfflineDecoder::OfflineDecoder(std::shared_ptr<ZelRVDataConfig> config) : BaseDecoder(std::move(config)) {}

OfflineDecoder::~OfflineDecoder()
{
    streamLog("~OfflineDecoder()");
}

// The size comes from the configuration's raw data record; without a configuration it is a default
// mResolution.
mResolution OfflineDecoder::configResolution() const
{
    if (!m_pDataConfigPtr)
        return mResolution{};
    const RawDataInfo raw = m_pDataConfigPtr->rawDataInfo();
    return mResolution{raw.width, raw.height};
}

bool OfflineDecoder::fillTemInfo2OndraRVFrame(OndraRVFrame& frame)
{
    if (!m_pDataConfigPtr) {
        streamWarn("[FAIL]", "fillTemInfo2OndraRVFrame failed m_pDataConfigPtr is null");
        return false;
    }
    const RVDataSettings settings = m_pDataConfigPtr->settings();
    frame.deviceInfo = settings.deviceInfo;
    StreamISPParameters& isp = frame.imageProcessingParams.imageISPParams;
    // isp refers into the frame, so this copy must come before the defaults are set below, or it
    // would overwrite them.
    isp = settings.imageISPParams;
    frame.imageProcessingParams.imagePaletteParams = settings.imagePaletteParams;
    frame.measureRuleInfo = m_pDataConfigPtr->measureRuleInfo();
    // File playback takes the default noise reduction and levels.
    setDefaultNoiseAndLevels(isp);
    return true;
}

bool OfflineDecoder::decodeFrame(OndraRVFrame& frame, const RVPacket& packet)
{
    const RVFrameHeadInfo& head = packet.headInfo;
    frame.tempDeviceConfigParams = head.tempDeviceConfigParams;
    if (!fillTemInfo2OndraRVFrame(frame))
        return false;
    const uint64_t w = head.width;
    const uint64_t h = head.height;
    const std::vector<uint8_t>& data = packet.rawDataVec;
    // The compressed mark counts only for a packet shorter than the samples plus two lines: at 640
    // x 512 that is 514 x 640 x 2 = 657 920 bytes, and a packet of that size or more is read as
    // plain samples.
    if (head.compressed != 0 && uint64_t(data.size()) < (h + 2) * w * 2) {
        if (!deCompressData(frame, data)) {
            streamWarn("[FAIL]", "decodeFrame failed：deCompressData failed = ", data.size(), "\n");
            setLastError(Err::DecompressFailed);
            return false;
        }
    } else {
        const uint64_t minimum = w * h * 2;
        // A given rawLength includes the two lines of w x 2 bytes each: 657 920 - 2 560 leaves 655
        // 360. A length no longer than the lines gives 0 instead of wrapping round, and is refused
        // below.
        const uint64_t sampleLength = head.rawLength != 0 ? (head.rawLength > w * 4 ? head.rawLength - w * 4 : 0) : minimum;
        // A sample length below w x h x 2 would let the later stages read past the samples.
        if (sampleLength == 0 || sampleLength < minimum) {
            streamWarn("[FAIL]", "raw_data_length error ", ".\n");
            setLastError(Err::RawLengthError);
            return false;
        }
        if (uint64_t(data.size()) < sampleLength) {
            streamWarn("[FAIL]", "rawData.rawDataVec.size() < need raw data size ", data.size(), " ", sampleLength,
                       ".\n");
            setLastError(Err::RawLengthError);
            return false;
        }
        if (uint64_t(data.size()) < sampleLength + w * 4) {
            streamWarn("[FAIL]", "raw_data_length error ", ".\n");
            setLastError(Err::RawLengthError);
            return false;
        }
        frame.rawDataInfo.width = int32_t(w);
        frame.rawDataInfo.height = int32_t(h);
        frame.rawDataInfo.validBits = 2;
        frame.rawDataInfo.data.assign(data.data(), sampleLength);
        frame.tempDeviceConfigParams.tmData.assign(data.data() + sampleLength, w * 4);
    }
    AddLineParams params;
    if (!decodeAddlineParam(params, frame.tempDeviceConfigParams.tmData)) {
        setLastError(Err::AddLinesUndecodable);
        return false;
    }
    applyAddLine(frame, params);
    frame.addValue = params.lineBWord1;
    frame.addTemperatureQ13 = temperatureQ13(params.addTemperature);
    frame.addHumidityByte = humidityByte(params.addHumidity);
    frame.timeStamp = head.timeStamp;
    // Flags are numbered from 1 and stored from index 0; 9 and 10 are in neither list, so these
    // loops leave them alone.
    for (int flag : {1, 2, 3, 4, 5, 12})
        frame.statusFlags[size_t(flag - 1)] = 1;
    for (int flag : {6, 7, 8, 11})
        frame.statusFlags[size_t(flag - 1)] = 0;
    nextFrameIndex(frame);
    return true;
}

} // namespace OndraSDK
