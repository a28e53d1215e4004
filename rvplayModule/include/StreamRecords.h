// Records that carry a radiometric video stream from its source to the frame pipeline:
// the stream description, live chunks, parsed packets with their head, decoded frames and
// the values of a frame's two additional lines. Plain value records; vectors and shared
// blocks inside them own their bytes.
//
// Units: temperatures int32 in 1/8192 degree Celsius, times in milliseconds, sizes in bytes.
#pragma once

#include "OndraTA/TempParams.h"
#include "engine/offline_video.h"
#include "ia/ISPRecords.h"
#include "rimage/ImageCapability.h"
#include "rimage/ImageRecords.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace OndraSDK {

// The ISP settings of a stream: the picture library's record followed by the closing
// temperature range (range code in the flag byte, bounds in 1/8192 degree). Slicing to
// ImageISPParameters gives the record the picture library stores.
struct StreamISPParameters : ImageISPParameters
{
    TempRange tempRange;
};

// The AGC block of ISP settings: algorithm selector, mode, manual low and high.
AGCParameters agcOf(const ImageISPParameters& isp);
void setAgc(ImageISPParameters& isp, const AGCParameters& agc);

// The remaining blocks of the ISP settings as the image-signal-processing stage takes them:
// the three noise-reduction strengths (denoise mode, temporal, spatial) with the
// noise-reduction flag in the low byte of the fourth word (ispFlag: 0 runs the temporal
// filter), and brightness, contrast and sharpening with the range code's word
// (ispReserved[0]) fourth.
DNRParameters dnrOf(const ImageISPParameters& isp);
// The default image set-up: noise reduction 1, 50, 50 with the temporal filter on (flag 0),
// and brightness, contrast and sharpening at 50.
inline void setDefaultNoiseAndLevels(ImageISPParameters& isp)
{
    isp.denoiseMode = 1;
    isp.temporalDenoise = 50;
    isp.spatialDenoise = 50;
    isp.ispFlag = 0;
    isp.brightness = 50;
    isp.contrast = 50;
    isp.sharpness = 50;
}
EnhancementParameters enhancementOf(const ImageISPParameters& isp);

// The palette settings' members that the player reads besides the type: the operation
// (colorMode: 1 reversed), the two alarm temperatures (colorLowTemperature,
// colorHighTemperature) and the humidity mode's air temperature, humidity in 1/64 per cent
// and margin (levelTemperature, levelSpan, levelValue).
inline int32_t paletteOperateType(const ImagePaletteParameters& p) { return p.colorMode; }
inline int32_t paletteAlarmTemperature1(const ImagePaletteParameters& p) { return p.colorLowTemperature; }
inline int32_t paletteAlarmTemperature2(const ImagePaletteParameters& p) { return p.colorHighTemperature; }
struct HumidityModeValues
{
    int32_t airTemperature = 0;   // 1/8192 degree
    uint32_t humidity = 0;        // 1/64 per cent
    uint32_t margin = 0;
};
HumidityModeValues humidityModeOf(const ImagePaletteParameters& p);

// Two palette settings count as the same when every member but the custom colour table is
// equal, the shared colour table compared by identity.
bool samePalette(const ImagePaletteParameters& a, const ImagePaletteParameters& b);

struct StreamBasicInfo
{
    uint32_t totalTime = 0;    // seconds
    uint32_t width = 0;
    uint32_t height = 0;       // temperature lines, without the two additional lines
    uint8_t validBits = 0;
    uint32_t frameRate = 0;
    uint32_t frameTotal = 0;
    uint32_t bitRate = 0;
    uint32_t frameLength = 0;  // one frame in the file, its 192 head bytes included
    // The count the file's header claims when it is more than the file can hold (frameTotal
    // is then what it holds); 0 otherwise.
    uint32_t claimedFrameTotal = 0;
};

// Capability number -> {enabled, low, high, fourth value}.
using CapabilityEntry = CapabilityItem;
using CapabilityMap = ImageCapabilitySet;

struct StreamDataInfo
{
    StreamBasicInfo basicInfo;
    DeviceInfo deviceInfo;
    CapabilityMap capabilities;
    TempDeviceConfigParams tempDeviceConfigParams;
    MeasureRuleInfo measureRuleInfo;
    StreamISPParameters imageISPParams;
    ImagePaletteParameters imagePaletteParams;
    uint32_t videoInfoValid = 0;
    std::vector<uint8_t> videoInfo;   // the container's 144-byte video information
};

// Writes the capability entries that every file stream carries whatever its additional
// information says (numbers 2, 3, 4, 10, 23-27), replacing entries with the same number.
void applyFixedFileCapabilities(StreamDataInfo& info);
// Entry 11 is enabled for frames of at most 49152 pixels; a lens factor of 0.85 (in 1/512,
// rounded to hundredths) disables entries 6 and 8.
void completeCapabilities(StreamDataInfo& info);

// One chunk of bytes from the live camera.
struct CallBackStreamData
{
    std::vector<uint8_t> streamDataVec;
    int32_t timeStamp = 0;
};

// The container's frame: its 60-byte frame head, 132-byte payload head, data length and
// data pointer; and the payload head that a standard camera's live chunk begins with.
using FRAME_ONE_RAW_INFO = ::FRAME_ONE_RAW_INFO;
using STREAM_FARME_INFO_TEMP = ::RVFRAME_PAYLOAD_HEADER;

constexpr uint32_t kPayloadHeadLength = OFFLINE_VIDEO_PAYLOAD_HEADER_LEN;   // 132
constexpr uint32_t kFrameHeadsLength = OFFLINE_VIDEO_FRAME_HEADS_LEN;       // 192

// Reads the payload head a live chunk begins with. False (head untouched) when the chunk
// is shorter than the head.
bool loadPayloadHead(const uint8_t* chunk, size_t length, STREAM_FARME_INFO_TEMP& head);

// Named views of the head fields the parsers read.
// Frame head.
inline uint32_t frameHeadMagic(const FRAME_ONE_RAW_INFO& f) { return f.frame_header.magic; }       // bytes 0-3
inline uint64_t extendInfoOffset(const FRAME_ONE_RAW_INFO& f)                                        // 12-15, 28-31
{
    return (uint64_t(f.frame_header.extend_info_offset_high) << 32) | f.frame_header.extend_info_offset_low;
}
inline uint32_t extendInfoLength(const FRAME_ONE_RAW_INFO& f) { return f.frame_header.extend_info_length; } // 16-19
inline uint32_t frameTimeStamp(const FRAME_ONE_RAW_INFO& f) { return f.frame_header.time_stamp; }           // 24-27
// Payload head (file frames and live chunks share its layout).
inline uint32_t payloadMagic(const STREAM_FARME_INFO_TEMP& p) { return p.MagicNo; }             // 0-3
inline uint32_t payloadStreamLength(const STREAM_FARME_INFO_TEMP& p) { return p.StreamLen; }    // 12-15
inline uint32_t payloadLiveWord(const STREAM_FARME_INFO_TEMP& p) { return p.FormatFlag; }       // 16-19
inline uint32_t payloadFrameCounter(const STREAM_FARME_INFO_TEMP& p) { return p.stRTDataInfo.FrmNum; }   // 20-23
inline uint32_t payloadTimeStamp(const STREAM_FARME_INFO_TEMP& p) { return p.stRTDataInfo.StdStamp; }    // 24-27
// 28-43: year, month, day of week, day, hour, minute, second, millisecond.
inline std::array<uint16_t, 8> payloadCaptureTime(const STREAM_FARME_INFO_TEMP& p)
{
    std::array<uint16_t, 8> t{};
    for (size_t i = 0; i < t.size(); ++i)
        t[i] = p.AbsTime[i];
    return t;
}
inline uint32_t payloadWidth(const STREAM_FARME_INFO_TEMP& p) { return p.FrameWidth; }               // 44-47
inline uint32_t payloadHeightWithAddLines(const STREAM_FARME_INFO_TEMP& p) { return p.FrameHeight; } // 48-51
inline uint32_t payloadDataLength(const STREAM_FARME_INFO_TEMP& p) { return p.RawDataLen; }          // 52-55
inline uint32_t payloadFrameRate(const STREAM_FARME_INFO_TEMP& p) { return p.FrameRate; }            // 56-59
inline uint32_t payloadSampleFormatCode(const STREAM_FARME_INFO_TEMP& p) { return p.DataType; }      // 64-67
inline uint32_t payloadCompressionFlag(const STREAM_FARME_INFO_TEMP& p) { return p.DataFlag; }       // 80-83
// Bits per sample of a format code: 0 -> 32, 1 -> 16, anything else 0.
inline uint32_t sampleFormatBits(uint32_t code) { return code == 0 ? 32u : code == 1 ? 16u : 0u; }
// "yyyy/MM/dd hh:mm:ss.zzz" of the payload head's capture time.
std::string captureTimeText(const STREAM_FARME_INFO_TEMP& p);

// The parser's description of one frame.
struct RVFrameHeadInfo
{
    uint64_t unFileOffset = 0;        // additional information of this frame; 0 = none
    uint64_t additionalLength = 0;
    TempDeviceConfigParams tempDeviceConfigParams;
    uint32_t timeStamp = 0;
    uint32_t compressed = 0;
    uint32_t width = 0;
    uint32_t height = 0;              // payload height minus the two additional lines
    uint32_t rawLength = 0;           // 0: width x height x 2
    uint32_t sampleFormat = 0;
    STREAM_FARME_INFO_TEMP payloadHead{};
    std::string captureTimeText;
};

// One frame between parser and decoder.
struct RVPacket
{
    std::vector<uint8_t> rawDataVec;
    std::vector<uint8_t> extraDataVec;  // left empty by this library
    RVFrameHeadInfo headInfo;
};

// The values of a frame's two additional lines.
struct AddLineParams
{
    int32_t lineBWord1 = 0;
    float addTemperature = 0.0f;   // degrees
    float addHumidity = 0.01f;     // per cent
    int32_t lineBWord14 = 0;
    int32_t lineBWord15 = 0;
    int32_t lineBWord16 = 0;
    int32_t lineAWord13 = 0;
    bool freezeFrame = false;
};

struct ImageProcessingParameters
{
    StreamISPParameters imageISPParams;
    ImagePaletteParameters imagePaletteParams;
    ImageFusionParameters imageFusionParams;
};

// One decoded frame as the ISP and measurement stages see it.
struct OndraRVFrame
{
    RawDataInfo rawDataInfo;
    DeviceInfo deviceInfo;
    int64_t reservedValue = 0;
    std::string reservedText;
    ImageProcessingParameters imageProcessingParams;
    MeasureRuleInfo measureRuleInfo;
    std::array<uint8_t, 12> statusFlags{};
    uint8_t addLineCode = 0;          // the frame's temperature-range code
    TempDeviceConfigParams tempDeviceConfigParams;
    int32_t addValue = 0;
    int32_t addTemperatureQ13 = 0;
    uint8_t addHumidityByte = 0;
    uint32_t timeStamp = 0;
    uint32_t frameIndex = 0;
    uint8_t freezeFrame = 0;
};

// What a stream input is opened with: the path (empty for the live stream) and the user
// id (0 for a file, the USB device handle for the live stream).
struct StreamOpenParam
{
    std::string path;
    int32_t userId = 0;
};

} // namespace OndraSDK
