// Records of an opened material that windows, the registry and saving pass around: where
// the material came from, the last analysis output, remarks, colour tag, device texts and
// place, device parameters, the capability answer and the options of a copy, and the
// parsed record from which a material is built without a parsed picture.
#pragma once

#include "core/records/imagematch.h"
#include "core/records/pictureinfo.h"
#include "rimage/ImageRecords.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

// Material file kinds (iFileType).
enum MaterialFileKind : int32_t {
    MaterialKind_Unknown = 1,
    MaterialKind_StandardPicture = 2,
    MaterialKind_OfflinePicture = 3,
    MaterialKind_PlainPicture = 4,
    MaterialKind_Video = 7,
};

// bySource values.
enum MaterialSource : uint8_t {
    MaterialSource_Library = 1,
    MaterialSource_Path = 2,
};

struct TakedMaterialFileInfo
{
    int32_t iLibraryId = 0;  // row id in the library database; 0 when opened from a path
    std::string strFileName; // file name shown to the user
    std::string strFilePath; // full path
    int32_t iFileType = 0;   // MaterialFileKind
    int32_t iFileSize = 0;
    uint8_t bySource = 0;    // MaterialSource
};

// The analyser's last output. Buffers are shared by copies.
struct AnalyzeResult
{
    OndraSDK::IRDataInfo tempData; // temperature data block with its width and height
    int32_t iTempRangeLow = 0;     // analysed range, 1/8192 degree
    int32_t iTempRangeHigh = 0;
    std::array<uint32_t, 256> colorTable{};
    OndraSDK::Image pseudoColorImage; // 24-bit RGB
    OndraSDK::Image analysedImage;
    FusionMatchBlock matchBlock;
};

struct TextRemarkInfo
{
    int32_t iKind = 0; // 7 when filled from a material
    std::string strText;
    int32_t iLength = 0; // bytes of the text
};

struct AudioRemarkInfo
{
    // Voice format cut to a byte, the two voice flag bytes, five zero bytes.
    std::array<uint8_t, 8> header{};
    std::vector<uint8_t> data;
};

struct ColorTagInfo
{
    std::string strColorName; // "Red", "Yellow", "Green", "Blue", "Grey"; anything else: none
    std::string strExtra;     // passed on to the library record
};

struct DeviceTexts
{
    std::string strMaker;
    std::string strModel;
    std::string strSerialNumber;
};

struct GeoPosition
{
    double dLongitude = 0.0;
    double dLatitude = 0.0;
    double dAltitude = 0.0;
    double dDirection = 0.0;
};

struct DeviceParams
{
    int64_t llShootTime = 0;
    uint8_t byFocalLength = 0; // whole units
    float fLensMagnification = 0.0f;
    uint8_t byFlag = 0;        // 1 when read
    float fCameraRangeLow = 0.0f;
    float fCameraRangeHigh = 0.0f;
};

// Answer of TakedMaterial::getCapability, twelve flag bytes in this order.
struct MaterialCapability
{
    uint8_t byRadiometric = 0;   // kind 2 or 3
    uint8_t byOffline = 0;       // kind 3
    uint8_t byCapability1 = 0;
    uint8_t byCapability2 = 0;   // always 0 for plain pictures
    uint8_t byRadiometric2 = 0;
    uint8_t byVisible = 0;       // a visible picture is present
    uint8_t byCapability10 = 0;
    uint8_t byVisible2 = 0;
    uint8_t byCapability6 = 0;
    uint8_t byCapability8 = 0;
    uint8_t byVoiceRemark = 0;
    uint8_t byCapability23 = 0;
};

// Options of TakedMaterial::copyTo; the base class does not read them.
struct CopyOptions
{
    std::array<uint8_t, 4> flags{};
    std::vector<int32_t> items;
};

// The record from which a material is built without a parsed picture (video materials).
struct ParsedMaterialRecord
{
    TakedMaterialFileInfo fileInfo;
    DeviceTexts deviceTexts;
    std::shared_ptr<PictureInfo> displayPicture = std::make_shared<PictureInfo>();
    std::shared_ptr<PictureInfo> thermalPicture = std::make_shared<PictureInfo>();
    std::shared_ptr<PictureInfo> thirdPicture = std::make_shared<PictureInfo>();
    double longitude = 0.0;
    double latitude = 0.0;
    double altitude = 0.0;
    double direction = 0.0;
    int64_t shootTime = 0;
    uint8_t flag1 = 0;
    uint8_t flag2 = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    float lensMagnification = 0.0f;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    ColorTagInfo colorTag;
    TextRemarkInfo textRemark;
    int32_t materialId = 0;
};

} // namespace Tarvik
