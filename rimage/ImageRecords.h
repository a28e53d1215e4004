// The parameter records of a picture. Construction leaves every number 0, every text
// empty and every buffer empty; copies copy scalars, texts and lists and share buffers.
//
// Fixed-point units: temperatures int32 in 1/8192 degree Celsius (25.0 = 204800),
// emissivity x65536, ratios and zoom x512, some camera values x64.
#pragma once

#include "rimage/ImageTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace OndraSDK {

// One raw thermal frame.
struct ONDRAJPEG_EXPORT RawDataInfo
{
    int32_t width = 0;
    int32_t height = 0;      // in a video frame's add-info this counts the two add lines
    uint8_t validBits = 0;   // significant bits per raw sample
    SharedBlock data;        // width x height samples
};

// The temperature matrix of a standard picture: width x height float32 degrees Celsius.
struct ONDRAJPEG_EXPORT IRDataInfo
{
    int32_t width = 0;
    int32_t height = 0;
    SharedBlock data;
};

// What the two add lines of a raw frame carry.
struct ONDRAJPEG_EXPORT RawAddLineData
{
    uint8_t line1Flag = 0;
    uint8_t rangeIndex = 0;
    uint16_t pointX = 0;     // 14 bits
    uint16_t pointY = 0;     // 14 bits
    uint32_t line2Word = 0;
    int32_t ambientTemperature = 0; // x8192
    uint8_t humidity = 0;           // percent
    std::array<uint32_t, 3> line2Words{};
};

// Temperature-measurement configuration of the camera when the picture was taken.
struct ONDRAJPEG_EXPORT TempDeviceConfigParams
{
    int32_t calibrationKind = 0;
    mVersion measureVersion;
    uint8_t rawFlag = 0;
    int32_t addLineWord = 0;
    int32_t zoomRatio = 0;               // x512
    SharedBlock calibrationData;
    int32_t referenceFlag = 0;
    uint8_t correctionEnabled = 0;
    std::array<float, 8> correctionCoefficients{};
    int32_t ambientTemperature = 0;      // x8192
    uint8_t humidity = 0;                // percent
    int32_t opticalTransmittance = 0;    // x8192
    int32_t opticalTemperature = 0;      // x8192
    std::array<int32_t, 3> calibrationWords{};
    SharedBlock tmData;                  // add lines and temperature data after the samples
    uint8_t tmDataFlag = 0;
};

struct ONDRAJPEG_EXPORT MeasurePoint
{
    int32_t x = 0;
    int32_t y = 0;
};

// One measurement rule. Type 1 is the global rule over the whole frame.
struct ONDRAJPEG_EXPORT MeasureRuleItem
{
    int32_t type = 0;
    std::string name;
    int32_t id = 0;
    std::vector<MeasurePoint> points;
    int32_t reflectedTemperature = 0; // x8192
    int32_t distance = 0;             // x8192
    int32_t emissivity = 0;           // x65536
};

// One temperature-difference rule; an operand kind of 100 means a fixed temperature.
struct ONDRAJPEG_EXPORT ArithmeticRuleItem
{
    std::string name;
    int32_t operation = 0;
    int32_t firstRuleId = 0;
    int32_t firstOperandKind = 0;
    int32_t firstTemperature = 0;  // x8192
    int32_t secondRuleId = 0;
    int32_t secondOperandKind = 0;
    int32_t secondTemperature = 0; // x8192
};

struct ONDRAJPEG_EXPORT MeasureRuleInfo
{
    std::vector<MeasureRuleItem> rules;
    std::vector<ArithmeticRuleItem> arithmeticRules;
};

// Image-processing settings stored with the picture.
struct ONDRAJPEG_EXPORT ImageISPParameters
{
    SharedBlock ispData;
    int32_t ispLevel = 0;
    int32_t agcFlag = 0;
    int32_t agcMode = 0;
    int32_t agcLowTemperature = 0;  // x8192
    int32_t agcHighTemperature = 0; // x8192
    int32_t denoiseMode = 0;
    int32_t temporalDenoise = 0;
    int32_t spatialDenoise = 0;
    uint8_t ispFlag = 0;
    int32_t brightness = 0;
    int32_t contrast = 0;
    int32_t sharpness = 0;
    std::array<uint8_t, 12> ispReserved{};
};

// Palette and colour-alarm settings.
struct ONDRAJPEG_EXPORT ImagePaletteParameters
{
    enum PaletteType : uint32_t {
        WhiteHot = 1, IceFire = 2, Rainbow = 3, BlackHot = 4, RedHot = 5, GreenHot = 6,
        Mix1 = 7, Mix2 = 8, Color1 = 9, Color2 = 10, DarkBrown = 11, DarkBlue = 12,
        IronRed1 = 13, IronRed2 = 14, Rain = 15, BlueRed = 16, Building = 17,
        LowTemperatureAlarm = 129, HighTemperatureAlarm = 130, IntervalAlarm = 131,
        InsulationAlarm = 132, LowTwoAlarm = 133, HighTwoAlarm = 134, RangeTwoAlarm = 135,
        HumidityMode = 257, BaseTemperature = 258, FireTemperature = 260,
        RescueTemperature = 264,
    };

    uint32_t paletteType = 0;
    std::array<uint32_t, 256> customColors{};
    SharedBlock colorTable;
    int32_t colorRangeEnabled = 0;
    int32_t colorLowTemperature = 0;  // x8192
    int32_t colorHighTemperature = 0; // x8192
    uint8_t colorMode = 0;
    uint16_t addLinePointX = 0;
    uint16_t addLinePointY = 0;
    int32_t levelTemperature = 0;     // x8192
    int32_t levelSpan = 0;
    int32_t levelValue = 0;
    int32_t levelMode = 0;
    uint8_t levelEnabled = 0;
    std::array<int32_t, 3> levelWords{};
};

// Visible/thermal fusion settings.
struct ONDRAJPEG_EXPORT ImageFusionParameters
{
    int32_t fusionMode = 0;
    int32_t fusionSubMode = 0;
    SharedBlock fusionData;
    std::array<int32_t, 4> matchValues{};
    int32_t scaleBasis = 0;
    int32_t scaleX = 0;
    int32_t scaleY = 0;
    std::array<int32_t, 4> matchWords{};
    uint8_t matchFlag = 0;
    uint8_t fusionLevel = 0;
};

// The camera and the circumstances of the shot.
struct ONDRAJPEG_EXPORT DeviceInfo
{
    int64_t shootTime = 0;       // seconds since 1970 UTC; 4291722061 = unknown
    std::string manufacturer;
    std::string model;
    std::string serialNumber;
    uint8_t opticsCode = 0;
    int32_t lens = 0;            // x64
    int32_t opticsRatio = 0;     // x512
    int32_t digitalZoom = 0;     // x512
    uint8_t generalFlag = 0;
    int32_t generalValue = 0;    // x64
    uint8_t rangeIndex = 0;
    int32_t rangeLow = 0;        // x512 degrees
    int32_t rangeHigh = 0;       // x512 degrees
    int32_t longitude = 0;       // x65536
    int32_t latitude = 0;        // x65536
    int32_t altitude = 0;        // x65536
    int32_t direction = 0;       // x512
};

// The production fields of a picture, read without building a picture object.
struct ONDRAJPEG_EXPORT ProductionInfo
{
    int64_t shootTime = 0;
    std::string manufacturer;
    std::string model;
    std::string serialNumber;
};

struct ONDRAJPEG_EXPORT AlarmGearInfo
{
    int32_t lowAlarmTemperature = 0;    // x8192
    int32_t middleAlarmTemperature = 0; // x8192
    int32_t highAlarmTemperature = 0;   // x8192
};

// Voice and text remarks and the colour tag.
struct ONDRAJPEG_EXPORT ImageFeatureInfo
{
    enum ColorTagType : int32_t {
        ColorTagNone = 0, ColorTagRed = 1, ColorTagYellow = 2, ColorTagBlue = 3,
        ColorTagGreen = 4, ColorTagGrey = 5,
    };

    uint32_t voiceFormat = 0;
    uint8_t voiceParam1 = 0;
    uint8_t voiceParam2 = 0;
    SharedBlock voiceData;
    std::string textRemark;
    int32_t colorTag = 0;   // ColorTagType
    std::string ssid;
};

// The 28-byte head of a stored section.
struct ONDRAJPEG_EXPORT OfflineSectionHead
{
    uint32_t magic = 0;
    uint32_t bodyLength = 0;
    uint32_t version = 0;
    std::array<uint8_t, 16> reserved{};
};

// One add-info section as stored. The low byte of `type` is the section type.
struct ONDRAJPEG_EXPORT OfflineSection
{
    uint32_t type = 0;
    uint32_t length = 0;   // head plus body
    uint32_t offset = 0;   // from the start of the add-info header
    OfflineSectionHead head;
    SharedBlock body;

    bool isPresent() const { return (type & 0xFFu) != 0 && length != 0; }
    // A copy with its own body buffer holding the same bytes.
    OfflineSection deepCopy() const;
};

} // namespace OndraSDK
