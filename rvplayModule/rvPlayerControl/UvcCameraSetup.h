// The live camera's set-up, as the live control calls it when it opens a camera: the video
// mode (negotiated for a standard camera, fixed for the FPGA camera) and the import of the
// camera's measurement, image and device parameters into the data configuration. Every camera
// query goes through the SDK wrapper, which logs and sets the last error of a failed query.
//
// Where the camera's palette values go in ImagePaletteParameters: the two alarm temperatures
// into colorLowTemperature (the first, from the u32 at 112) and colorHighTemperature (the
// second, from the u32 at 108); the three further values into levelTemperature, levelSpan and
// levelValue, in that order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace OndraSDK {
class ZelRVDataConfig;
class RealTimeDecoder;
class IZelStreamParse;
} // namespace OndraSDK

#pragma GCC visibility push(hidden)

namespace OndraSDK {

class UvcCameraSetup
{
public:
    // Standard camera: coding type, stream parameters, resolutions and rate, the capability
    // list's matching entry (else 0x63EA), then the video parameters 103, w, h, fps.
    static bool setCurrentVideoParam(int32_t loginId, ZelRVDataConfig& config);
    // FPGA camera: 256 x 392 at 25 fps through the FPGA wait; raw 256 x 192.
    static bool setCurrentVideoParamFpga(int32_t loginId, ZelRVDataConfig& config);
    // The parameter imports; each fills a working copy of the settings record and stores it
    // back whole at its end.
    static bool importStandard(int32_t loginId, ZelRVDataConfig& config, RealTimeDecoder& decoder,
                               IZelStreamParse& parser);
    static bool importFpga(int32_t loginId, ZelRVDataConfig& config);

    // The coding type of the 2082 capability mask: 9 when 9 is supported and 1 is not, else 1.
    static uint32_t codingTypeOf(uint32_t mask);
    static uint32_t paletteTypeOf(uint32_t code);
    static uint32_t alarmPaletteTypeOf(uint32_t code);
    // The last 9 characters of a longer text, else the whole (logged as short).
    static std::string getShortDeviceSerialNumber(const std::string& serial);
    // The serial text without its last 21 characters (empty for 21 or fewer).
    static std::string modelText(const std::string& serial);
};

} // namespace OndraSDK

#pragma GCC visibility pop
