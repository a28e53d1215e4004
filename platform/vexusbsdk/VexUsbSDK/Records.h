// The byte layouts of the USB camera SDK's records: named offsets and little-endian accessors.
// All records are plain byte blocks; bytes not named here are zero unless a device sets them.
//
// Temperatures in "offset tenths" are stored as (degrees Celsius + 100) x 10.
//
// Fields the cameras report that the live set-up reads but whose place is ours (this stand-in
// and the player agree on them):
//
//   record | offset      | field
//   2030   | u32 @64     | reflected temperature, offset tenths
//   2030   | byte @68    | reflected-temperature switch (1 = use it)
//   2030   | u32 @72     | humidity x 10
//   2030   | u32 @76     | optical transmittance x 100
//   2030   | u32 @80     | optical temperature, offset tenths
//   2036   | u32 @4      | thermal algorithm version
//   2072   | u32 @8,@12,@16 | three calibration values
//   2072   | byte @20    | coefficient switch
//   2072   | @24         | eight float32 coefficients
//   2080   | byte @8     | noise-reduction switch
//   2018, 2020 | u32 @4  | brightness, contrast
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace VexRec {

// ---- little-endian access (callers check the block's size; the helpers take offsets) ----
inline uint32_t rd32(const uint8_t* p, size_t off)
{
    return uint32_t(p[off]) | uint32_t(p[off + 1]) << 8 | uint32_t(p[off + 2]) << 16 | uint32_t(p[off + 3]) << 24;
}
inline uint16_t rd16(const uint8_t* p, size_t off) { return uint16_t(p[off] | p[off + 1] << 8); }
inline uint64_t rd64(const uint8_t* p, size_t off) { return uint64_t(rd32(p, off)) | uint64_t(rd32(p, off + 4)) << 32; }
inline void wr32(uint8_t* p, size_t off, uint32_t v)
{
    p[off] = uint8_t(v);
    p[off + 1] = uint8_t(v >> 8);
    p[off + 2] = uint8_t(v >> 16);
    p[off + 3] = uint8_t(v >> 24);
}
inline void wr16(uint8_t* p, size_t off, uint16_t v)
{
    p[off] = uint8_t(v);
    p[off + 1] = uint8_t(v >> 8);
}
inline void wr64(uint8_t* p, size_t off, uint64_t v)
{
    wr32(p, off, uint32_t(v));
    wr32(p, off + 4, uint32_t(v >> 32));
}
inline void* rdPtr(const uint8_t* p, size_t off) { return reinterpret_cast<void*>(uintptr_t(rd64(p, off))); }
inline void wrPtr(uint8_t* p, size_t off, const void* v) { wr64(p, off, uint64_t(uintptr_t(v))); }
inline float rdF32(const uint8_t* p, size_t off)
{
    const uint32_t bits = rd32(p, off);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}
inline void wrF32(uint8_t* p, size_t off, float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    wr32(p, off, bits);
}
// A text field: up to its first zero byte and at most `max` characters.
inline std::string rdText(const uint8_t* p, size_t off, size_t max)
{
    size_t n = 0;
    while (n < max && p[off + n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char*>(p + off), n);
}
// Writes at most `field` - 1 characters and a terminating zero (a full field has none when
// `terminate` is false).
inline void wrText(uint8_t* p, size_t off, size_t field, const std::string& text, bool terminate = true)
{
    const size_t n = std::min(text.size(), terminate ? field - 1 : field);
    std::memset(p + off, 0, field);
    std::memcpy(p + off, text.data(), n);
}
// Offset tenths <-> degrees.
inline uint32_t offsetTenths(double celsius) { return uint32_t(int64_t((celsius + 100.0) * 10.0 + 0.5)); }
inline double fromOffsetTenths(uint32_t v) { return double(v) / 10.0 - 100.0; }

// ---- SDK error codes ----
namespace Err {
constexpr unsigned NotInitialised = 1;
constexpr unsigned UnknownUser = 2;
constexpr unsigned BadArgument = 3;
constexpr unsigned Unsupported = 4;
constexpr unsigned Busy = 5;
constexpr unsigned ChannelNotOpen = 17;
constexpr unsigned RestartSdk = 900;
} // namespace Err

// ---- command codes ----
namespace Cmd {
constexpr unsigned DeviceInfo = 2011;
constexpr unsigned Brightness = 2018;
constexpr unsigned Contrast = 2020;
constexpr unsigned Enhancement = 2026;
constexpr unsigned BasicParam = 2030;
constexpr unsigned SetBasicParam = 2031;
constexpr unsigned Regions = 2034;
constexpr unsigned AlgVersion = 2036;
constexpr unsigned StreamParamGet = 2038;
constexpr unsigned StreamParam = 2039;
constexpr unsigned CalibrationFile = 2054;
constexpr unsigned ExpertRegions = 2056;
constexpr unsigned RiseSettings = 2061;
constexpr unsigned SystemCaps = 2065;
constexpr unsigned IspBinFile = 2066;
constexpr unsigned FusionBinFile = 2067;
constexpr unsigned VideoCode = 2068;
constexpr unsigned SetVideoCode = 2069;
constexpr unsigned VideoFusion = 2070;
constexpr unsigned SetVideoFusion = 2071;
constexpr unsigned LensCalibration = 2072;
constexpr unsigned SetLensCalibration = 2073;
constexpr unsigned ImageCaps = 2074;
constexpr unsigned EnhancementCaps = 2075;
constexpr unsigned ThermalCaps = 2076;
constexpr unsigned BasicParamCaps = 2077;
constexpr unsigned VideoCommonCaps = 2078;
constexpr unsigned LensCalibrationCaps = 2079;
constexpr unsigned EnhancementEx = 2080;
constexpr unsigned StreamParamCaps = 2082;
constexpr unsigned VideoCodeCaps = 2083;
constexpr unsigned Config2087 = 2087;
constexpr unsigned VideoCap = 3001;
constexpr unsigned VideoParam = 3003;
constexpr unsigned SetVideoParam = 3004;
constexpr unsigned Config3007 = 3007;
} // namespace Cmd

// The block size of a command (0: unknown command). 2054 and 2066 are their record sizes;
// 3001 is one entry (the buffer holds up to 100).
constexpr uint32_t blockSize(unsigned command)
{
    switch (command) {
    case 2011: return 516;
    case 2018: case 2020: return 36;
    case 2026: return 68;
    case 2030: case 2031: return 260;
    case 2034: return 556;
    case 2036: return 132;
    case 2038: case 2039: return 20;
    case 2054: return 136;
    case 2056: return 12576;
    case 2061: return 156;
    case 2066: case 2067: return 72;
    case 2068: case 2069: return 256;
    case 2072: case 2073: return 256;
    case 2070: case 2071: case 2074: case 2075: case 2076: case 2077: case 2078: case 2079:
    case 2082: case 2083: case 2087: return 512;
    case 2065: return 512;
    case 2080: return 516;
    case 3001: return 416;
    case 3003: case 3004: return 156;
    case 3007: return 12;
    default: return 0;
    }
}
// The get command whose record a set command writes (0 when it has none).
constexpr unsigned readBackOf(unsigned setCommand)
{
    switch (setCommand) {
    case 2031: return 2030;
    case 2039: return 2038;
    case 2069: return 2068;
    case 2071: return 2070;
    case 2073: return 2072;
    case 3004: return 3003;
    default: return 0;
    }
}

// ---- descriptions and small records ----
namespace InDesc { constexpr size_t Size = 80, Cond = 0, CondLen = 8, Input = 16, InputLen = 24; }
namespace OutDesc { constexpr size_t Size = 64, SetSize = 72, Output = 0, OutputLen = 8; }
constexpr size_t kConditionSize = 12;
constexpr size_t kConditionChannel = 4;
constexpr size_t kConditionSecond = 5;   // the second flag of the region commands (2034, 2056)
namespace CommandState { constexpr size_t Size = 8, SizeField = 0, State = 4; }
namespace StreamParams { constexpr size_t Size = 152, SizeField = 0, Mode = 4, Callback = 8, User = 16, Flag = 24; constexpr uint32_t kMode = 103; }
namespace FrameRecord { constexpr size_t Size = 48, Stamp = 0, Data = 32, Length = 40; }
namespace LocalCfg { constexpr size_t Size = 152, Vendor = 0, Product = 4, Guid = 8; }
namespace DeviceEntry { constexpr size_t Size = 648, Number = 4, Vid = 8, Pid = 12, Text1 = 16, Text2 = 48, Serial = 80; constexpr size_t TextLen = 32, SerialLen = 48; }
namespace Login { constexpr size_t Size = 372, SizeField = 0, Fixed = 4, Number = 8, Vid = 12, Pid = 16, Serial = 68; constexpr size_t SerialLen = 48; constexpr uint32_t kFixed = 500; }
namespace LoginResult { constexpr size_t Size = 356; }

// 2011 system device information (516).
namespace DevInfo {
constexpr size_t TextA = 4, TextB = 68, Product = 132, Short = 260, Serial = 264, TextC = 328, TextD = 424;
constexpr size_t TextLen = 64, ProductLen = 128, ShortLen = 4;
} // namespace DevInfo
// 2030 basic thermometry parameters (260).
namespace Basic {
constexpr size_t Range = 10, Emissivity = 20, Distance = 28, Flag = 33, Compression = 35, Upper = 56, Lower = 60;
constexpr size_t Reflected = 64, ReflectedSwitch = 68, Humidity = 72, Transmittance = 76, OpticalTemp = 80;
} // namespace Basic
// 2077 thermometry capabilities (512).
namespace BasicCaps {
constexpr size_t Flag = 54, Count = 99, Entries = 100, EntrySize = 12, EntryUpper = 4, EntryLower = 8;
constexpr size_t MaxEntries = 34;   // what fits in the record
} // namespace BasicCaps
// 2068 / 2069 video code (256).
namespace VideoCode { constexpr size_t RawType = 4, ChannelType = 5, FrameRate = 8; }
// 2083 video code capabilities (512).
namespace CodeCaps {
constexpr size_t SizeField = 0, MaxFps = 4, MinFps = 8, Table1 = 20, Table2 = 180, EntrySize = 16, EntryType = 0, EntryWidth = 4,
                 EntryHeight = 8, Entries = 10;
} // namespace CodeCaps
// 3001 video capability entries (416 each, up to 100).
namespace VideoCap { constexpr size_t EntrySize = 416, Width = 4, Height = 8, MaxEntries = 100, BufferSize = 41600; constexpr uint32_t kListLength = 4; }
// 3003 / 3004 video parameters (156).
namespace VideoParam { constexpr size_t Mode = 0, Width = 4, Height = 8, FrameRate = 12; constexpr uint32_t kMode = 103; }
// 2039 thermal stream parameters (20).
namespace StreamParam { constexpr size_t CodingType = 4; }
// 2082 thermal stream capabilities (512).
namespace StreamCaps { constexpr size_t SizeField = 0, CodingMask = 4; }
// 2054 calibration file record (136).
namespace CalFile { constexpr size_t Length = 68, Buffer = 72; constexpr uint32_t kCapacity = 14336; }
// 2066 ISP archive record (72).
namespace IspFile { constexpr size_t Length = 4, Buffer = 8; constexpr uint32_t kCapacity = 1048576; }
// 2026 (68) and 2080 (516) image enhancement.
namespace Enhance {
constexpr size_t DnrSwitch = 8, Palette = 20, AgcMode = 28, AgcAlgorithm = 30, AgcUpper = 32, AgcLower = 36;
constexpr size_t PaletteIndex = 86, AlarmPalette = 105, Alarm1 = 108, Alarm2 = 112, Value116 = 116, Value120 = 120;
} // namespace Enhance
// 2072 lens calibration (256).
namespace Lens { constexpr size_t Code = 4, Cal1 = 8, Cal2 = 12, Cal3 = 16, CoefficientSwitch = 20, Coefficients = 24; }
// 2036 thermal algorithm version (132).
namespace AlgVersion { constexpr size_t Version = 4; }
// 2018 / 2020 brightness and contrast (36).
namespace Level { constexpr size_t Value = 4; }

// The payload head in front of a standard camera's buffer (132 bytes).
namespace Head {
constexpr size_t Size = 132, Magic = 0, HeaderLen = 4, FormatCode = 8, DataLength = 12, FormatFlag = 16, Counter = 20,
                 Stamp = 24, DateTime = 28, Width = 44, Height = 48, RawLength = 52, FrameRate = 56, Format = 64,
                 Compression = 80;
constexpr uint32_t kMagic = 0x70827773;
} // namespace Head

// The product codes (the part of the 2011 product text after its last "_") of the five
// FPGA camera models.
constexpr std::array<const char*, 5> kFpgaProductCodes = {"F160", "F256", "F320", "F384", "F640"};

} // namespace VexRec
