/*
 * Builds live frames from packets and fills the data configuration from the camera's own settings.
 * decodeFrame runs its steps in turn: measurement settings, samples and additional lines, rules,
 * image settings, then the values decoded from the lines. The steps share the frame and
 * m_pDataConfigPtr, and the lines travel between them in tempDeviceConfigParams.tmData. Ambient
 * temperature and humidity flow back from a decoded frame into the configuration.
 * initLiveDataConfig edits copies of the settings and stores them again through the
 * configuration's setters.
 */
#include "rvplayModule/stream/zelStreamDecoder/RealTimeDecoder.h"

#include "rvplayModule/stream/StreamLog.h"

#include "platform/vexusbsdk/VexUsbSDK/Records.h"
#include "rvplayModule/UsbCommunicate/RvpUsbControl.h"

#include <algorithm>

namespace OndraSDK {

RealTimeDecoder::RealTimeDecoder(std::shared_ptr<ZelRVDataConfig> config) : BaseDecoder(std::move(config)) {}

RealTimeDecoder::~RealTimeDecoder()
{
    streamLog("~RealTimeDecoder()");
}

// A live frame's samples have the camera's raw resolution (the unpacked resolution is the
// size of the camera's stream channel, which also carries the additional lines and more).
mResolution RealTimeDecoder::configResolution() const
{
    return m_pDataConfigPtr ? m_pDataConfigPtr->rawResolution() : mResolution{};
}

// This is the first fill step of decodeFrame, and its null check also covers the later direct uses
// of m_pDataConfigPtr there.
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

// Takes a packet that holds w x h samples of two bytes followed by two lines of w samples. Bytes
// beyond that are ignored; a shorter packet is refused before anything is copied out of it.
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
    // A negative size is raised to 0 first, because converting it to uint64_t would give a huge
    // length.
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
    // Whatever follows the samples becomes tmData, be it longer or shorter than two lines; with
    // nothing after them it is empty, and decodeAddlineParam has to judge it.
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
    // This replaces the whole record, so decodeFrame must write the range code into ispReserved
    // after this step, not before.
    frame.imageProcessingParams = m_pDataConfigPtr->imageProcessingParams();
    // Clearing first makes the list below complete: a flag outside it, such as 4 or 6, ends as 0
    // whatever the frame held before.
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
        // Version type 0 selects the plain layout, where the length after the samples is open;
        // another value requires the two full lines.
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
    // The lines were put into tmData by the sample step above, so this decode cannot move ahead of
    // it.
    AddLineParams params;
    if (!decodeAddlineParam(params, frame.tempDeviceConfigParams.tmData)) {
        streamWarn("decodeAddlineParam false");
        return false;
    }
    frame.tempDeviceConfigParams.ambientTemperature = temperatureQ13(params.addTemperature);
    frame.tempDeviceConfigParams.humidity = humidityByte(params.addHumidity);
    // The live view measures with these: a recording stores them.
    m_pDataConfigPtr->setCameraConditions(frame.tempDeviceConfigParams.ambientTemperature,
                                          frame.tempDeviceConfigParams.humidity);
    applyAddLine(frame, params);
    // The range code also goes into the low byte of the enhancement record's fourth word.
    frame.imageProcessingParams.imageISPParams.ispReserved[0] = frame.addLineCode;
    nextFrameIndex(frame);
    return true;
}

bool RealTimeDecoder::initLiveDataConfig(int32_t userId, const mResolution& resolution, int32_t flag,
                                         const BasicThermometryParam& thermometry)
{
    using namespace VexRec;
    // The lock is held to the end of the set-up, through the camera queries too, so whoever else
    // takes this mutex waits for them.
    std::lock_guard<std::mutex> lock(m_decoderMutex);
    const std::shared_ptr<ZelRVDataConfig> config = m_pDataConfigPtr;
    if (!config)
        return false;
    // The raw resolution is stored first because configResolution, and with it the split of a
    // packet into samples and lines, rests on it.
    config->setRawResolution(resolution);

    // The global rule of a camera without rules, with the camera's parameters.
    if (config->measureRuleInfo().rules.empty()) {
        // Temperatures are kept in steps of 1/8192. The camera's reflected value is used only when
        // its switch is 1; otherwise the rule gets 20, stored as 163 840.
        const int32_t reflected = thermometry.u8(Basic::ReflectedSwitch) == 1
            ? cameraTemperature("reflected temperature", thermometry.u32(Basic::Reflected), 8192.0) : 20 * 8192;
        const MeasureRule g = cameraGlobalRule(thermometry, resolution, reflected);
        config->addNormalMeasureInfo(g);
    }

    tagUSB_THERMAL_ALG_VERSION version;
    // The version query decides over this whole block: when it fails, the measurement, lens and
    // device settings stay as the configuration has them, and only the image set-up below runs.
    if (RvpUsbControl::getThermalAlgVersion(userId, version)) {
        RVDataSettings settings = config->settings();
        MeasureModelParameters& env = settings.measureModelParams;
        env.iAmbientTempd3 = 20 * 8192;
        // The reading is in tenths and is cut to a whole number: 456 / 10 gives 45.
        env.u8Humidity = uint8_t(boundedCameraValue("humidity", thermometry.u32(Basic::Humidity) / 10, 0.0, 100.0, 1.0));
        // Hundredths; 0 stands for a camera without optics in front (1.0).
        const uint32_t transmittance = thermometry.u32(Basic::Transmittance);
        // A reading of 50 becomes 0.5 and is scaled by 8192 to 4096; full transmittance is 8192.
        env.iOpticalTransmittanced3 =
            transmittance != 0 ? boundedCameraValue("transmittance", transmittance / 100.0, 0.01, 1.0, 8192.0) : 8192;
        env.iOpticalTempd3 = cameraTemperature("optics temperature", thermometry.u32(Basic::OpticalTemp), 8192.0);
        TempInitParameters& init = settings.tempInitParams;
        const uint32_t v = version.u32(AlgVersion::Version);
        // Versions 1 to 4 are taken as reported. Another value falls back to 1 and also sets
        // codeField, which is otherwise left as it was.
        if (v >= 1 && v <= 4) {
            init.algorithmVersion = int32_t(v);
        } else {
            init.algorithmVersion = 1;
            init.codeField = 83;
        }
        init.switchByte = thermometry.u8(Basic::Flag) == 1 ? 1 : 0;
        tagUSB_VIDEO_LEN_CALIBRATION lens;
        const bool lensRead = RvpUsbControl::getLensCalibrationParams(userId, lens);
        // After a failed query the record is replaced by a fresh one, so that nothing half-read
        // enters the settings.
        if (!lensRead)
            lens = tagUSB_VIDEO_LEN_CALIBRATION{};
        // The factor is stored in steps of 1/512 and cut to a whole number: 1.5 becomes 768.
        init.lensScale = int32_t(lensFactorOf(lens.u8(Lens::Code)) * 512.0);
        init.flag = flag;
        init.coefficientSwitch = lens.u8(Lens::CoefficientSwitch);
        // The coefficients are 32-bit floats four bytes apart, so number 3 starts 12 bytes in.
        // With the switch at 0 the stored ones stay untouched.
        if (init.coefficientSwitch)
            for (size_t i = 0; i < init.coefficients.size(); ++i)
                init.coefficients[i] = rdF32(lens.data(), Lens::Coefficients + 4 * i);
        // The three calibration values: as reported, x64, and thousandths x512.
        settings.deviceInfo.opticsCode = uint8_t(lens.u32(Lens::Cal1));
        // The upper limit is the largest value whose product still fits int32_t: 33 554 431 x 64 =
        // 2 147 483 584. The ratio below follows the same rule with 512.
        settings.deviceInfo.lens = boundedCameraValue("lens value", lens.u32(Lens::Cal2), 0.0, INT32_MAX >> 6, 64.0);
        settings.deviceInfo.opticsRatio =
            boundedCameraValue("optics ratio", lens.u32(Lens::Cal3) / 1000, 0.0, INT32_MAX >> 9, 512.0);
        // settings is a copy, so the changes reach the configuration only through this call.
        config->setSettings(settings);
    }

    // The image set-up: palette, scene, gain, noise reduction, brightness and contrast.
    RVDataSettings settings = config->settings();
    settings.imagePaletteParams.paletteType = 14;
    StreamISPParameters isp = settings.imageISPParams;
    isp.ispLevel = 0;
    // The gain record is taken out, changed in two fields and put back, which keeps its other
    // values.
    AGCParameters agc = agcOf(isp);
    agc.algoType = static_cast<AGCParameters::AGCAlgoType>(0);
    agc.mode = static_cast<AGCParameters::AGCMode>(1);
    setAgc(isp, agc);
    isp.denoiseMode = 1;
    isp.temporalDenoise = 50;
    isp.spatialDenoise = 50;
    tagUSB_IMAGE_ENHANCEMENT_EX enhancement;
    // When the query succeeds only the switch is taken and sharpness stays as configured; when it
    // fails the switch is off and sharpness is 50.
    if (RvpUsbControl::getImageEnhancementParamEx(userId, enhancement)) {
        isp.ispFlag = enhancement.u8(Enhance::DnrSwitch) ? 1 : 0;
    } else {
        isp.ispFlag = 0;
        isp.sharpness = 50;
    }
    tagUSB_IMAGE_BRIGHTNESS brightness;
    // A failed query gives the middle value 50, here and for the contrast.
    isp.brightness = RvpUsbControl::getImageBrightness(userId, brightness) ? int32_t(brightness.u32(Level::Value)) : 50;
    tagUSB_IMAGE_CONTRAST contrast;
    isp.contrast = RvpUsbControl::getImageContrast(userId, contrast) ? int32_t(contrast.u32(Level::Value)) : 50;
    config->setPalette(settings.imagePaletteParams);
    // The user's gain settings stay when the configuration keeps them.
    config->setImageISPParams(isp);
    return true;
}

} // namespace OndraSDK
