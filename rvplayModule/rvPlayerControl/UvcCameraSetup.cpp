/*
 * Brings a USB camera into a video mode and copies its parameters into the data configuration, by
 * one path for standard cameras and another for the FPGA camera. On each path the video mode step
 * comes first, because it stores the raw resolution that the matching import reads back. The
 * imports collect settings in a local copy and store it as their last step, so an early false
 * leaves those edits out; changes made directly on the configuration, decoder or parser stay. The
 * small code mappings at the top turn camera codes into the configuration's own values.
 */
#include "rvplayModule/rvPlayerControl/UvcCameraSetup.h"

#include "platform/vexusbsdk/VexUsbSDK/Records.h"
#include "rvplayModule/UsbCommunicate/RvpUsbControl.h"
#include "rvplayModule/dataConfig/ZelRVDataConfig.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/StreamLog.h"
#include "rvplayModule/stream/zelStreamDecoder/RealTimeDecoder.h"
#include "rvplayModule/stream/zelStreamParser/IZelStreamParse.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace OndraSDK {

using namespace VexRec;
using namespace OndraRVP::PlayerError;

namespace {

constexpr size_t kTextMax = 64;
constexpr uint32_t kIspCapacity = IspFile::kCapacity;

// A camera text: up to its first zero byte and at most 64 characters.
std::string textAt(const tagUSB_SYSTEM_DEVICE_INFO& info, size_t offset)
{
    // The offset must lie within the record: the subtraction is unsigned, so a larger offset would
    // wrap and the limit would become 64. Fewer than 64 bytes before the end shorten the read.
    const size_t room = std::min(kTextMax, info.size() - offset);
    return rdText(info.data(), offset, room);
}


// The resolution entry of a type in a coding-capability table; false when none matches.
bool tableEntry(const tagUSB_VIDEO_CODE_CAPABILITIES& caps, size_t table, unsigned type, mResolution& out)
{
    // The first matching entry wins. Without a match out keeps its old value, so callers must test
    // the result.
    for (size_t i = 0; i < CodeCaps::Entries; ++i) {
        const size_t at = table + CodeCaps::EntrySize * i;
        if (caps.u8(at + CodeCaps::EntryType) == type) {
            out = mResolution{int32_t(caps.u32(at + CodeCaps::EntryWidth)), int32_t(caps.u32(at + CodeCaps::EntryHeight))};
            return true;
        }
    }
    return false;
}

// The camera's buffer for its ISP archive, all zero. A megabyte cleared again costs less than
// a fresh one for every set-up (the system maps and zeroes it page by page, and a memory
// checker maps and marks it as well), so the buffers go back to a small pool after use.
class ArchiveBuffer
{
public:
    ArchiveBuffer()
    {
        {
            // The lock covers just the taking of a buffer. Clearing the bytes happens after it is
            // released, so other set-ups need not wait for that.
            std::lock_guard<std::mutex> lock(mutex());
            if (!pool().empty()) {
                m_bytes = std::move(pool().back());
                pool().pop_back();
            }
        }
        // A pooled buffer still holds the previous camera's archive until this clears it. Its
        // capacity is reused; with an empty pool this line allocates.
        m_bytes.assign(kIspCapacity, 0);
    }
    // Keeps at most two buffers; a further one is freed with the member. The push moves into
    // reserved space, so it allocates nothing and cannot throw out of the destructor.
    ~ArchiveBuffer()
    {
        std::lock_guard<std::mutex> lock(mutex());
        if (pool().size() < 2)
            pool().push_back(std::move(m_bytes));
    }
    ArchiveBuffer(const ArchiveBuffer&) = delete;
    ArchiveBuffer& operator=(const ArchiveBuffer&) = delete;

    uint8_t* data() { return m_bytes.data(); }

private:
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<std::vector<uint8_t>>& pool()
    {
        // Made once, on first use, and never deleted, so the pool is not torn down by static
        // destruction at program exit.
        static auto* kept = [] {
            auto* made = new std::vector<std::vector<uint8_t>>;
            made->reserve(2); // a buffer given back never needs memory
            return made;
        }();
        return *kept;
    }

    std::vector<uint8_t> m_bytes;
};

} // namespace

// Bit 0 of the mask offers type 1 and bit 8 offers type 9. Type 1 is preferred: 0x100 gives 9,
// 0x101 gives 1, and a mask with neither bit also gives 1.
uint32_t UvcCameraSetup::codingTypeOf(uint32_t mask)
{
    const bool has1 = (mask & 1u) != 0;
    const bool has9 = (mask & (1u << 8)) != 0;
    return has9 && !has1 ? 9 : 1;
}

// The listed codes map one to one onto 2..16, in no regular order, so the table cannot be replaced
// by arithmetic. Any other code, 0 included, gives palette 1.
uint32_t UvcCameraSetup::paletteTypeOf(uint32_t code)
{
    switch (code) {
    case 2: return 4;
    case 10: return 7;
    case 11: return 3;
    case 12: return 8;
    case 13: return 13;
    case 14: return 14;
    case 15: return 11;
    case 16: return 9;
    case 17: return 10;
    case 18: return 2;
    case 19: return 15;
    case 20: return 5;
    case 21: return 6;
    case 22: return 12;
    case 25: return 16;
    default: return 1;
    }
}

// Codes 1 and 2 map crosswise to 130 and 129, and 5 to 9 share 134. The result for 12 is 257, so
// it does not fit in a byte. Unknown codes give 1, the same default as for the normal palettes.
uint32_t UvcCameraSetup::alarmPaletteTypeOf(uint32_t code)
{
    switch (code) {
    case 1: return 130;
    case 2: return 129;
    case 3: return 131;
    case 4: return 132;
    case 5: case 6: case 7: case 8: case 9: return 134;
    case 10: return 133;
    case 11: return 135;
    case 12: return 257;
    default: return 1;
    }
}

// Returns the last nine characters. A text of nine or fewer comes back whole, with its length
// logged.
std::string UvcCameraSetup::getShortDeviceSerialNumber(const std::string& serial)
{
    if (serial.size() > 9)
        return serial.substr(serial.size() - 9);
    streamLog("strSerialNumber  length < 9 !!! --- strSerialNumber = ", serial.size());
    return serial;
}

// Drops the last 21 characters and keeps what precedes them: 30 characters leave the first 9. With
// 21 or fewer the result is empty, which importStandard takes as the sign to try another text.
std::string UvcCameraSetup::modelText(const std::string& serial)
{
    return serial.size() > 21 ? serial.substr(0, serial.size() - 21) : std::string();
}

// Chooses the coding type, works out the resolutions and rate, checks that the camera lists the
// unpacked size, then sets the mode. A false can come after the coding type has already been
// changed on the camera.
bool UvcCameraSetup::setCurrentVideoParam(int32_t loginId, ZelRVDataConfig& config)
{
    tagUSB_THERMAL_STREAM_PARAM_CAPABILITIES streamCaps;
    if (!RvpUsbControl::getThermalBitStreamParamSettingCap(loginId, streamCaps))
        return false;
    tagUSB_THERMAL_STREAM_PARAM streamParam;
    streamParam.setU8(StreamParam::CodingType, uint8_t(codingTypeOf(streamCaps.u32(StreamCaps::CodingMask))));
    if (!RvpUsbControl::setThermalStreamParam(loginId, streamParam))
        return false;
    tagUSB_VIDEO_PARAM video;
    if (!RvpUsbControl::getVideoParam(loginId, video))
        return false;
    // These defaults stand unless every query and both table lookups below succeed. A failure
    // there is not an error of the whole step.
    mResolution raw{256, 192};
    mResolution unpacked{256, 392};
    uint32_t rate = 25;
    tagUSB_VIDEO_CODE_CAPABILITIES caps;
    caps.setU32(CodeCaps::SizeField, uint32_t(caps.size()));
    unsigned rawType = 0, channelType = 0, cameraRate = 0;
    mResolution r, u;
    // The short circuit keeps the lookups from running on a table or types that were not
    // delivered. Results land in r and u first, so raw size, unpacked size and rate are replaced
    // together or not at all.
    if (RvpUsbControl::getVideoEcodeingCap(loginId, caps)
        && RvpUsbControl::getRawResolutionType(loginId, rawType, channelType, cameraRate)
        && tableEntry(caps, CodeCaps::Table1, rawType, r) && tableEntry(caps, CodeCaps::Table2, channelType, u)) {
        raw = r;
        unpacked = u;
        rate = cameraRate;
    }
    // Stored before the camera's support is checked, so the configuration keeps these sizes even
    // when the function then returns false.
    config.setRawResolution(raw);
    config.setUnpackedResolution(unpacked);
    streamLog("set Device tongdao Resolution:  width = ", unpacked.width, ", height = ", unpacked.height);
    std::vector<uint8_t> list(RvpUsbControl::kVideoCapBufferSize, 0);
    if (!RvpUsbControl::getDeviceVideoSupportCap(loginId, list))
        return false;
    // Width and height must both match an entry exactly; the frame rate is not compared. The
    // search ends at the first match.
    bool found = false;
    for (size_t i = 0; i < RvpUsbControl::kVideoCapEntries && !found; ++i) {
        const uint8_t* e = list.data() + i * RvpUsbControl::kVideoCapEntrySize;
        found = rd32(e, VideoCap::Width) == uint32_t(unpacked.width) && rd32(e, VideoCap::Height) == uint32_t(unpacked.height);
    }
    if (!found) {
        OndraRVP::setLastError(NoMatchingResolution);
        return false;
    }
    // The record was read from the camera above, so fields not set here go back with the values it
    // reported.
    video.setU32(VideoParam::Mode, VideoParam::kMode);
    video.setU32(VideoParam::Width, uint32_t(unpacked.width));
    video.setU32(VideoParam::Height, uint32_t(unpacked.height));
    video.setU32(VideoParam::FrameRate, rate);
    return RvpUsbControl::setVideoParam(loginId, video);
}

// Uses a fixed mode of 256 x 392 at rate 25 without asking for capabilities. The current
// parameters are read first so that the remaining fields are sent back unchanged.
bool UvcCameraSetup::setCurrentVideoParamFpga(int32_t loginId, ZelRVDataConfig& config)
{
    tagUSB_VIDEO_PARAM video;
    if (!RvpUsbControl::getVideoParam(loginId, video))
        return false;
    video.setU32(VideoParam::Mode, VideoParam::kMode);
    video.setU32(VideoParam::FrameRate, 25);
    video.setU32(VideoParam::Height, 392);
    video.setU32(VideoParam::Width, 256);
    config.setRawResolution(mResolution{256, 192});
    config.setUnpackedResolution(mResolution{256, 392});
    return RvpUsbControl::setVideoParamFpga(loginId, video);
}

// Fills the configuration from the camera's answers and prepares the decoder and the parser's
// rules on the way. Needs the raw resolution from setCurrentVideoParam. Any failed query ends the
// import with false.
bool UvcCameraSetup::importStandard(int32_t loginId, ZelRVDataConfig& config, RealTimeDecoder& decoder,
                                    IZelStreamParse& parser)
{
    // The frames' size for the stream description, the analyser and the ISP stages: the raw
    // resolution, as for the FPGA camera.
    const mResolution raw = config.rawResolution();
    RawDataInfo rawInfo = config.rawDataInfo();
    rawInfo.width = raw.width;
    rawInfo.height = raw.height;
    config.setRawDataInfo(rawInfo);
    BasicThermometryParam basic;
    if (!RvpUsbControl::getBasicTempParam(loginId, basic))
        return false;
    const uint8_t compression = basic.u8(Basic::Compression);
    streamLog("yasuo!!!!!! ----", unsigned(compression));
    // Any non-zero compression value becomes state 1.
    decoder.setDecodeState(compression != 0 ? 1 : 0);
    decoder.initLiveDataConfig(loginId, config.rawResolution(), basic.u8(Basic::Flag) != 1 ? 1 : 0, basic);

    // The rules with id 0 take the camera's emissivity (kept within 1..100) and distance.
    MeasureRuleInfo rules;
    // The loop works on copies of the parser's rules: it overwrites two fields, leaves the rest of
    // each rule as it was, and hands the rule back through the parser.
    parser.measureRuleInfo(rules);
    const MeasureRule camera = cameraGlobalRule(basic, config.rawResolution(), 0);
    for (MeasureRule rule : rules.rules) {
        if (rule.id != 0)
            continue;
        rule.emissivity = camera.emissivity;
        rule.distance = camera.distance;
        parser.changeNormalMeasureInfo(rule);
    }

    // From here on edits go to this copy and reach the configuration through setSettings at the
    // end. A failed query below drops them, while the decoder and rule changes above remain.
    RVDataSettings w = config.settings();
    // The camera's range id is its range type: entry 12 + id of the stream's capabilities.
    w.deviceInfo.rangeIndex = basic.u8(Basic::Range);
    w.deviceInfo.rangeLow = cameraTemperature("range low", basic.u32(Basic::Lower), 512.0);
    w.deviceInfo.rangeHigh = cameraTemperature("range high", basic.u32(Basic::Upper), 512.0);

    tagUSB_SYSTEM_DEVICE_INFO info;
    if (!RvpUsbControl::getSysDeviceInfo(loginId, info))
        return false;
    const std::string serial = textAt(info, DevInfo::Serial);
    // The model is cut from the serial text; when that is too short to hold one, the second device
    // text is tried.
    w.deviceInfo.model = modelText(serial);
    if (w.deviceInfo.model.empty())
        w.deviceInfo.model = modelText(textAt(info, DevInfo::TextD));
    w.deviceInfo.serialNumber = getShortDeviceSerialNumber(serial);

    tagUSB_VIDEO_LEN_CALIBRATION lens;
    if (!RvpUsbControl::getLensCalibrationParams(loginId, lens))
        return false;
    // Fixed point with 512 as one: a factor of 1.0 is stored as 512. The cast cuts off any
    // fraction.
    w.deviceInfo.digitalZoom = int32_t(lensFactorOf(lens.u8(Lens::Code)) * 512.0);

    std::vector<uint8_t> file;
    if (!RvpUsbControl::getCabilFile(file, loginId) || file.empty())
        return false;
    w.tempInitParams.calibrationData.assign(file.data(), file.size());

    tagUSB_IMAGE_ENHANCEMENT_EX ex;
    if (!RvpUsbControl::getImageEnhancementParamEx(loginId, ex))
        return false;
    ImagePaletteParameters& palette = w.imagePaletteParams;
    // An alarm palette takes precedence over the normal one. The two colour temperatures are
    // written just in this case; otherwise they keep the values already in the settings. Note the
    // order: Alarm2 is the low bound and Alarm1 the high one.
    if (ex.u8(Enhance::AlarmPalette) != 0) {
        palette.paletteType = alarmPaletteTypeOf(ex.u8(Enhance::AlarmPalette));
        palette.colorLowTemperature = cameraTemperature("alarm low", ex.u32(Enhance::Alarm2), 8192.0);
        palette.colorHighTemperature = cameraTemperature("alarm high", ex.u32(Enhance::Alarm1), 8192.0);
    } else {
        palette.paletteType = paletteTypeOf(ex.u8(Enhance::Palette));
    }
    // A copy, so the changes take effect through setAgc below. Algorithm code 2 becomes 1 and
    // others 0; mode code 1 becomes 2 and others 1. The first two reserved slots carry the gain
    // limits.
    AGCParameters agc = agcOf(w.imageISPParams);
    agc.algoType = static_cast<AGCParameters::AGCAlgoType>(ex.u8(Enhance::AgcAlgorithm) == 2 ? 1 : 0);
    agc.mode = static_cast<AGCParameters::AGCMode>(ex.u8(Enhance::AgcMode) == 1 ? 2 : 1);
    agc.reserved[0] = cameraTemperature("gain low", ex.u32(Enhance::AgcLower), 8192.0);
    agc.reserved[1] = cameraTemperature("gain high", ex.u32(Enhance::AgcUpper), 8192.0);
    setAgc(w.imageISPParams, agc);

    // The request holds a raw pointer into this buffer, so the buffer has to outlive the camera
    // call. Its destructor hands it back to the pool on every return path.
    ArchiveBuffer archive;
    tagUSB_SYSTEM_ISP_BIN_FILE isp;
    isp.setU32(IspFile::Length, kIspCapacity);
    wrPtr(isp.data(), IspFile::Buffer, archive.data());
    if (!RvpUsbControl::getIspBinFile(loginId, isp))
        return false;
    // Length goes in as the capacity and is read again after the call. The cap keeps a larger
    // reported length from reading past the buffer.
    w.imageISPParams.ispData.assign(archive.data(), std::min(isp.u32(IspFile::Length), kIspCapacity));

    // Value120 gates all three fields: at zero they keep their earlier values. Both numbers are
    // tenths shifted by one, so 260 means 26.0 - 1.0 = 25.0 before bounding. The index is shifted
    // too, so 0 becomes -1.
    if (ex.u32(Enhance::Value120) != 0) {
        palette.levelTemperature = boundedCameraValue("level temperature", double(ex.u32(Enhance::Value120)) / 10.0 - 1.0,
                                                      kCameraTemperatureLow, kCameraTemperatureHigh, 8192.0);
        palette.levelSpan = boundedCameraValue("level span", double(ex.u32(Enhance::Value116)) / 10.0 - 1.0,
                                               kCameraTemperatureLow, kCameraTemperatureHigh, 64.0);
        palette.levelValue = int32_t(ex.u8(Enhance::PaletteIndex)) - 1;
    }
    config.setSettings(w);
    return true;
}

// Reads calibration, measurement, device and image data as importStandard does, but fills many
// fields with constants and touches neither decoder nor parser. Needs the raw resolution from
// setCurrentVideoParamFpga.
bool UvcCameraSetup::importFpga(int32_t loginId, ZelRVDataConfig& config)
{
    const mResolution raw = config.rawResolution();
    RawDataInfo rawInfo = config.rawDataInfo();
    rawInfo.width = raw.width;
    rawInfo.height = raw.height;
    config.setRawDataInfo(rawInfo);
    RVDataSettings w = config.settings();

    std::vector<uint8_t> file;
    if (!RvpUsbControl::getCabilFile(file, loginId)) {
        qWarning().noquote() << "Get CabilFile failed.";
        return false;
    }
    // The read itself succeeded here, so the error code is set explicitly to tell an empty file
    // from a failed query.
    if (file.empty()) {
        OndraRVP::setLastError(EmptyCalibrationFile);
        return false;
    }
    w.tempInitParams.calibrationData.assign(file.data(), file.size());

    BasicThermometryParam basic;
    if (!RvpUsbControl::getBasicTempParam(loginId, basic))
        return false;
    // Goes straight to the configuration and not into w, so the rule is added even if a later
    // query fails.
    config.addNormalMeasureInfo(cameraGlobalRule(basic, mResolution{256, 192}, 163840));

    w.measureModelParams.iAmbientTempd3 = 163840;
    w.measureModelParams.u8Humidity = 50;
    w.measureModelParams.iOpticalTransmittanced3 = 8192;
    w.measureModelParams.iOpticalTempd3 = 163840;
    w.tempInitParams.algorithmVersion = 1;
    w.tempInitParams.codeField = 83;
    w.tempInitParams.lensScale = 512;
    w.tempInitParams.flag = 1;
    w.deviceInfo.opticsCode = 17;
    w.deviceInfo.lens = 960;
    w.deviceInfo.opticsRatio = 512;
    // A reference into w, so everything written through it, including the gain settings further
    // down, is stored by the final setSettings.
    StreamISPParameters& isp = w.imageISPParams;
    isp.ispLevel = 1;
    setDefaultNoiseAndLevels(isp);

    tagUSB_SYSTEM_DEVICE_INFO info;
    if (!RvpUsbControl::getSysDeviceInfo(loginId, info))
        return false;
    w.deviceInfo.model = modelText(textAt(info, DevInfo::TextD));
    w.deviceInfo.serialNumber = getShortDeviceSerialNumber(textAt(info, DevInfo::Serial));

    const uint8_t r = basic.u8(Basic::Range);
    static const int32_t kRanges[5][2] = {{0, 0}, {30, 45}, {-20, 150}, {100, 350}, {0, 400}};
    // Codes 1 to 4 select their row; any other code falls back to row 0, a range of 0 to 0.
    const int32_t* range = r >= 1 && r <= 4 ? kRanges[r] : kRanges[0];
    w.deviceInfo.rangeIndex = uint8_t(r - 1);
    // Stored in steps of 1/512: code 2, -20 to 150, becomes -10240 to 76800.
    w.deviceInfo.rangeLow = range[0] * 512;
    w.deviceInfo.rangeHigh = range[1] * 512;

    tagUSB_IMAGE_ENHANCEMENT enhancement;
    // Unlike the other queries, a failure here does not end the import. The record is reset to a
    // fresh one, so nothing the failed call may have written is used.
    if (!RvpUsbControl::getImageEnhancementParam(loginId, enhancement)) {
        qWarning().noquote() << "Get Image enhancement param failed.";
        enhancement = tagUSB_IMAGE_ENHANCEMENT{};
    }
    w.imagePaletteParams.paletteType = paletteTypeOf(enhancement.u8(Enhance::Palette));
    int32_t low = cameraTemperature("gain low", enhancement.u32(Enhance::AgcLower), 8192.0);
    int32_t high = cameraTemperature("gain high", enhancement.u32(Enhance::AgcUpper), 8192.0);
    // Puts the limits in ascending order, so the lower slot never holds the larger value.
    if (low > high)
        std::swap(low, high);
    AGCParameters agc = agcOf(isp);
    agc.reserved[0] = low;
    agc.reserved[1] = high;
    agc.mode = static_cast<AGCParameters::AGCMode>(enhancement.u8(Enhance::AgcMode) == 1 ? 2 : 1);
    agc.algoType = static_cast<AGCParameters::AGCAlgoType>(enhancement.u8(Enhance::AgcAlgorithm) == 2 ? 1 : 0);
    setAgc(isp, agc);
    config.setSettings(w);
    return true;
}

} // namespace OndraSDK
