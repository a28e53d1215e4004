// View records through which windows, the analyser and the reports read and change the
// parameters of a radiometric material; the material converts them from and to the
// fixed-point records of its picture.
#pragma once

#include "app/control/material/materialrecords.h"
#include "core/records/rulerecords.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Tarvik {

struct GlobalTempParam
{
    float emissivity = 0.0f;
    float distance = 0.0f;
    float ambientTemp = 0.0f;
    float humidity = 0.0f;   // whole percent
    float reflectedTemp = 0.0f;
    float rangeGap = 0.0f;   // camera range low - high; 0 when below 1e-5
    float alarmLevel1 = 0.0f;
    float alarmLevel2 = 0.0f;
    float alarmLevel3 = 0.0f;
    float cameraSpan = 0.0f; // camera range high - low
    int32_t deviceRangeByte = 0;
    float cameraRangeLow = 0.0f;
    float cameraRangeHigh = 0.0f;
    // Optical transmittance and temperature words of the picture (1/8192), as stored.
    int32_t deviceValue1 = 0;
    int32_t deviceValue2 = 0;
    uint8_t tempFlag1 = 0;
    uint8_t reserved = 0;
    // Low byte of the calibration kind and the six bytes of the measure version.
    std::array<uint8_t, 7> tempBytes{};
    // Reference flag and the three calibration words, as stored.
    std::array<int32_t, 4> tempWords{};
    int32_t fusionWidth = 0;
    int32_t fusionHeight = 0;
    uint8_t tempFlag2 = 0;
    std::array<uint32_t, 8> reservedTail{};
};

// Lens data of the object-area measurement.
struct ObjectAreaParam
{
    uint32_t objectDistance = 0; // 1/8192
    uint32_t pixelPitch = 0;     // only the low byte is stored
    uint32_t focalLength = 0;    // 1/8192
};

struct ImageProcessParam
{
    uint8_t agcMode = 0;
    uint8_t agcFlag = 0;
    uint8_t reservedByte = 0;
    int32_t reservedWord1 = 0;
    int32_t reservedWord2 = 0;
    int32_t version = 1;
    int32_t ispValue1 = 0; // denoise mode
    int32_t ispValue2 = 0; // temporal denoise
    int32_t ispValue3 = 0; // spatial denoise
    int32_t ispValue4 = 0; // sharpness
    int32_t ispValue5 = 0; // brightness
    int32_t ispValue6 = 0; // contrast
    std::vector<uint8_t> temperatureData;
    std::array<int32_t, 4> reservedWords{};
    uint8_t paletteIndex = 0; // the program's palette numbering
    uint8_t isColouring = 0;  // palette type above 128
    uint8_t paletteByte = 0;  // colour range switch
    std::array<uint8_t, 5> reservedBytes{};
    float paletteValue1 = 0.0f; // colour range high
    float paletteValue2 = 0.0f; // colour range low
    int32_t displayRangeLow = 0; // 1/8192; manual range in AGC modes 2..4, else analysed
    int32_t displayRangeHigh = 0;
    int32_t analysedRangeLow = 0;
    int32_t analysedRangeHigh = 0;
    int32_t manualRangeLow = 0;
    int32_t manualRangeHigh = 0;
    std::shared_ptr<std::vector<uint8_t>> ispData;
    std::shared_ptr<std::vector<uint8_t>> reservedShared1;
    std::shared_ptr<std::vector<uint8_t>> reservedShared2;
    std::shared_ptr<std::vector<uint8_t>> reservedShared3;
    std::array<int32_t, 4> reservedTailWords{};
    std::array<int16_t, 2> reservedShorts{};
    std::shared_ptr<std::vector<uint32_t>> colourTable;
};

// The same fields, filled the same way.
struct ImageProcessConfig : ImageProcessParam
{
};

struct PictureSize
{
    int32_t width = 0;
    int32_t height = 0;
};

struct ImageResolution
{
    PictureSize rawSize;
    PictureSize thermalSize;
    PictureSize visibleSize;
    PictureSize displaySize;
    PictureSize displaySizeB;
    PictureSize displaySizeC;
    float scale = 0.0f;
};

// The measurement state as loaded (or last saved).
struct IRMeasureState
{
    ObjectAreaParam objectArea;
    GlobalTempParam globalTempParam;
    std::map<uint32_t, RuleInfo> ruleInfos;
    std::array<int32_t, 4> fusionRect{};
};

// Show modes 1..4 as the fusion mode and sub-mode words.
struct ShowModeWords
{
    int32_t mode = 0;
    int32_t subMode = 0;
};
ShowModeWords showModeWords(int32_t showMode);
int32_t showModeOfWords(int32_t mode, int32_t subMode);

} // namespace Tarvik
