// The player's only contact with the USB camera SDK: initialisation and release, the camera's
// configuration blocks, its stream and the command-state wait. No object state: every
// operation takes the camera's login id and answers bool; a failure sets the calling
// thread's player last error (0x6000 + the SDK's code where the SDK failed) and writes a
// debug line.
#pragma once

#include "rvplayModule/include/PlayerRecords.h"

#include <QString>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace OndraSDK {

#pragma GCC visibility push(hidden)

// A camera record: a block of little-endian bytes of the SDK's size.
template <size_t N>
struct UsbRecord
{
    std::array<uint8_t, N> bytes{};

    static constexpr size_t size() { return N; }
    uint8_t* data() { return bytes.data(); }
    const uint8_t* data() const { return bytes.data(); }
    uint8_t u8(size_t off) const { return off < N ? bytes[off] : 0; }
    uint32_t u32(size_t off) const
    {
        if (off + 4 > N)
            return 0;
        uint32_t v;
        std::memcpy(&v, bytes.data() + off, 4);
        return v;
    }
    void setU8(size_t off, uint8_t v)
    {
        if (off < N)
            bytes[off] = v;
    }
    void setU32(size_t off, uint32_t v)
    {
        if (off + 4 <= N)
            std::memcpy(bytes.data() + off, &v, 4);
    }
    bool allZero() const
    {
        for (uint8_t b : bytes)
            if (b)
                return false;
        return true;
    }
};

using tagUSB_SYSTEM_DEVICE_INFO = UsbRecord<516>;
using tagUSB_VIDEO_PARAM = UsbRecord<156>;
using tagUSB_THERMAL_STREAM_PARAM = UsbRecord<20>;
using tagUSB_THERMOMETRY_BASIC_PARAM = UsbRecord<260>;
using tagUSB_IMAGE_ENHANCEMENT = UsbRecord<68>;
using tagUSB_IMAGE_ENHANCEMENT_EX = UsbRecord<516>;
using tagUSB_THERMOMETRY_BASIC_PARAM_CAPABILITIES = UsbRecord<512>;
using tagUSB_SYSTEM_ISP_BIN_FILE = UsbRecord<72>;
using tagUSB_THERMAL_STREAM_PARAM_CAPABILITIES = UsbRecord<512>;
using tagUSB_IMAGE_BRIGHTNESS = UsbRecord<36>;
using tagUSB_IMAGE_CONTRAST = UsbRecord<36>;
using tagUSB_THERMAL_ALG_VERSION = UsbRecord<132>;
using tagUSB_VIDEO_LEN_CALIBRATION = UsbRecord<256>;
using tagUSB_VIDEO_CODE = UsbRecord<256>;
using tagUSB_VIDEO_CODE_CAPABILITIES = UsbRecord<512>;
using tagUSB_STREAM_CALLBACK_PARAM = UsbRecord<152>;
// The basic thermometry record as the live decoder's set-up takes it.
struct BasicThermometryParam : tagUSB_THERMOMETRY_BASIC_PARAM {};

// The lens factor of a lens code (1 -> 1.0, 2 -> 0.5, 3 -> 2.0, 4 -> 3.0, 5 -> 0.85, else 0).
inline double lensFactorOf(uint32_t code)
{
    switch (code) {
    case 1: return 1.0;
    case 2: return 0.5;
    case 3: return 2.0;
    case 4: return 3.0;
    case 5: return 0.85;
    default: return 0.0;
    }
}
// The bounds of what a camera may report: a value outside them is taken as the nearest bound
// (and logged) before it is converted, so no conversion to the program's fixed point can
// overflow.
constexpr double kCameraTemperatureLow = -273.15;   // degrees C
constexpr double kCameraTemperatureHigh = 10000.0;
constexpr double kCameraDistanceHigh = 10000.0;      // metres
// `value` kept within low..high (logged with `field` when it is not), times `scale`, truncated.
int32_t boundedCameraValue(const char* field, double value, double low, double high, double scale);
// A temperature in offset tenths ((degrees + 100) x 10) times `scale` (8192: 1/8192 degree),
// truncated, within the camera temperature bounds.
int32_t cameraTemperature(const char* field, uint32_t offsetTenths, double scale);
// The camera's global rule "G" (type 1, id 0) over a w x h picture with the record's distance
// (hundredths of a metre, kept within 0..10000 m) and emissivity (hundredths, kept within
// 1..100: the temperature layer refuses 0); a value kept in is logged.
MeasureRule cameraGlobalRule(const BasicThermometryParam& basic, const mResolution& resolution, int32_t reflectedQ13);

class RvpUsbControl
{
public:
    // The video capability list: 100 entries of 416 bytes (the SDK is told length 4).
    static constexpr size_t kVideoCapEntries = 100;
    static constexpr size_t kVideoCapEntrySize = 416;
    static constexpr size_t kVideoCapBufferSize = kVideoCapEntries * kVideoCapEntrySize;
    // The calibration file buffer.
    static constexpr uint32_t kCalibrationFileCapacity = 14336;

    static bool initSDKLib();
    static bool unInitSDKLib();

    static bool getSysDeviceInfo(int32_t loginId, tagUSB_SYSTEM_DEVICE_INFO& record);
    static bool getVideoParam(int32_t loginId, tagUSB_VIDEO_PARAM& record);
    static bool setVideoParam(int32_t loginId, tagUSB_VIDEO_PARAM& record);
    static bool setVideoParamFpga(int32_t loginId, tagUSB_VIDEO_PARAM& record);
    static bool setThermalStreamParam(int32_t loginId, tagUSB_THERMAL_STREAM_PARAM& record);
    // The camera's calibration file: at most 14336 bytes, however long the camera says it is.
    static bool getCabilFile(std::vector<uint8_t>& file, int32_t loginId);
    static bool getBasicTempParam(int32_t loginId, tagUSB_THERMOMETRY_BASIC_PARAM& record);
    static bool getImageEnhancementParam(int32_t loginId, tagUSB_IMAGE_ENHANCEMENT& record);
    static bool getImageEnhancementParamEx(int32_t loginId, tagUSB_IMAGE_ENHANCEMENT_EX& record);
    static bool getBasicParamCapForTempMeasure(int32_t loginId, tagUSB_THERMOMETRY_BASIC_PARAM_CAPABILITIES& record);
    // The caller sets the buffer's capacity (u32 @4) and address (@8); after the call the length
    // field holds the archive's length, never more than that capacity.
    static bool getIspBinFile(int32_t loginId, tagUSB_SYSTEM_ISP_BIN_FILE& record);
    // `buffer` must hold kVideoCapBufferSize bytes.
    static bool getDeviceVideoSupportCap(int32_t loginId, std::vector<uint8_t>& buffer);
    static bool getThermalBitStreamParamSettingCap(int32_t loginId, tagUSB_THERMAL_STREAM_PARAM_CAPABILITIES& record);
    static bool getImageBrightness(int32_t loginId, tagUSB_IMAGE_BRIGHTNESS& record);
    static bool getImageContrast(int32_t loginId, tagUSB_IMAGE_CONTRAST& record);
    static bool getThermalAlgVersion(int32_t loginId, tagUSB_THERMAL_ALG_VERSION& record);
    static bool getLensCalibrationParams(int32_t loginId, tagUSB_VIDEO_LEN_CALIBRATION& record);
    static bool getVideoEncodingParams(int32_t loginId, tagUSB_VIDEO_CODE& record);
    static bool getVideoEcodeingCap(int32_t loginId, tagUSB_VIDEO_CODE_CAPABILITIES& record);

    static bool getRawResolutionType(int32_t loginId, unsigned& rawType, unsigned& channelType, unsigned& frameRate);
    // The channel is stored in every case (-1 on failure).
    static bool startTakingStream(int& channel, tagUSB_STREAM_CALLBACK_PARAM& params, int32_t loginId);
    static bool stopTakingStream(int32_t loginId, int channel);

    // Up to 61 polls 50 ms apart: state 0 true, 1 busy, anything else false; still busy after
    // the last poll counts as done. The FPGA variant treats every non-zero state as busy.
    static bool getDeviceCommandState(int32_t loginId);
    static bool getDeviceCommandStateFpga(int32_t loginId);

    // The SDK's own log folder (the application's data folder + "/UvcSdkDwonLog/").
    static QString sdkLogFolder();
    // Tests replace the 50 ms sleep between polls (an empty function restores it).
    static void setSleepForTests(std::function<void(int milliseconds)> sleep);
};

#pragma GCC visibility pop

} // namespace OndraSDK
