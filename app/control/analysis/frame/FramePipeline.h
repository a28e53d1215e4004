// Utilities for a stream of raw frames from a device: the frame pipeline (image-signal
// processing, an optional real-time super-resolution stage and a colouring stage) configured
// frame by frame from a parameter record, and the temperature entity that measures one rule
// on one frame.
//
// Threads: a pipeline or an entity is used by one thread at a time; nothing here locks.
//
// Records from a video or a camera are outside input: point counts and frame blocks are
// checked (in 64 bits) before any sample is read. Library failures set the thread's last
// error with module 12.
#pragma once

#include "OndraTA/OndraTA.h"
#include "ia/ISPProcess.h"
#include "ia/ProcessFilter.h"
#include "rimage/ImageRecords.h"
#include "rimage/ImageTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

class AISuperImageFilter;

// The module code of the thread's last error for failures here.
constexpr int32_t kFrameErrorModule = 12;
// The format word written into every picture record.
constexpr int32_t kFramePictureFormat = 3328;

// The owned processing chain: ISP -> [super-resolution] -> colouring. The ISP owns the chain;
// the two stage pointers only point into it.
struct FramePipeline
{
    std::unique_ptr<OndraSDK::ISPProcess> isp;
    AISuperImageFilter* superResolution = nullptr;
    OndraSDK::IProcessFilter* colouring = nullptr;
    OndraSDK::mResolution frameSize;
    OndraSDK::mResolution stageSize; // the size the stages were built for (the frame size)
};

// The palette of the colouring stage: index 0..23 of the stored configuration and the
// reversed flag (1 = reversed).
struct FramePaletteSelection
{
    int32_t paletteIndex = 0;
    uint8_t reverse = 0;
};

// What the pipeline is built from besides the frame size.
struct FrameImageParameters
{
    int32_t sceneMode = 0;            // 0 or 1; anything else is taken as 0
    OndraSDK::SharedBlock archive;    // the ISP parameter archive, may be empty
    FramePaletteSelection palette;
};

// The camera's temperature range, in 1/8192 degree.
struct FrameTemperatureRange
{
    uint8_t mode = 0;
    int32_t low = 0;
    int32_t high = 0;
};

// The parameters of one frame.
struct FrameParameters
{
    int32_t agcMode = 1;              // 1 automatic, 2..4 manual window
    int32_t agcAlgorithm = 0;         // 0 linear, else plateau
    int32_t manualLow = 0;            // 1/8192 degree
    int32_t manualHigh = 0;           // 1/8192 degree
    int32_t noiseReduction[3] = {0, 0, 0};
    int32_t enhancement[3] = {50, 50, 0}; // brightness, contrast, sharpening
    int32_t paletteIndex = 0;         // 0..23
    uint8_t reverse = 0;
    int32_t alarmHigh = 0;            // 1/8192 degree
    int32_t alarmLow = 0;             // 1/8192 degree
};

struct FramePicture
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t format = 0;
    OndraSDK::SharedBlock data;
};

struct FrameResult
{
    int32_t autoHigh = 0; // 1/8192 degree, automatic AGC only
    int32_t autoLow = 0;
    std::vector<uint8_t> ispBlock;
};

struct FrameImages
{
    FramePicture rgb;
    FramePicture second;  // the ISP result's second picture (the colour bar)
    std::shared_ptr<std::vector<uint32_t>> colourTable;
};

// The chain for frames of `size`. With superResolution the real-time model is loaded and the
// colouring stage is built for twice the size. A palette index without a colouring filter
// (16, 24 and above) leaves the pipeline without a colouring stage.
std::unique_ptr<FramePipeline> createFramePipeline(const OndraSDK::mResolution& size,
                                                   const FrameImageParameters& image,
                                                   const FrameTemperatureRange& range, bool superResolution);

// A new colouring stage in place of the old one (deleted). False with the warning
// "m_unipEntityPtr is empty!" without a pipeline; false, the old stage kept, for a palette
// index without a colouring filter.
bool replaceColouring(FramePipeline* pipeline, const FramePaletteSelection& palette);

// One raw frame (16-bit samples) through the chain. Configuration failures only warn; false
// without a pipeline, for a frame whose block is shorter than its size, or when the ISP gives
// nothing. analyser may be null (no automatic range temperatures).
bool processFrame(FramePipeline* pipeline, FrameResult& result, FrameImages& images, const FrameParameters& params,
                  const OndraSDK::RawDataInfo& raw, OndraSDK::TempAnalyzer* analyser,
                  const OndraSDK::GrayCalculator& calculator);

// 0xFFRRGGBB colours of grey bytes through a 256-entry colour table (the entries as the
// colouring library stores them). False for empty input or a table of fewer than 256 entries.
bool greyToColours(std::vector<uint32_t>& out, const std::vector<uint8_t>& greys, const std::vector<uint32_t>& table);

// ---- temperature entity ----

// The device record of a stream: frame size and the camera's measurement configuration.
struct FrameDeviceRecord
{
    OndraSDK::mResolution frameSize;
    OndraSDK::TempDeviceConfigParams config;
};

struct TemperatureEntity
{
    std::shared_ptr<OndraSDK::TempAnalyzer> analyser;
    std::shared_ptr<OndraSDK::TempAnalyzer> globalAnalyser; // cloned at the last global rule
    std::shared_ptr<OndraSDK::GrayCalculator> calculator;
    int32_t width = 0;
    int32_t height = 0;
};

// One rule of a frame record: points in per mille of the frame's width or height minus one.
struct FrameMeasureRule
{
    int32_t type = 0;        // 1 global, 2 point, 3 line, 4 rectangle, 5 polygon, 6 7 ellipse, 8 polyline, 9
    int32_t id = 0;
    std::string name;
    uint32_t pointCount = 0; // the points in use; never more than those stored
    std::vector<OndraSDK::MeasurePoint> points;
    // The rule's expert values, stored after its points.
    int32_t reflectedTemperature = 20 * 8192; // 1/8192 degree
    int32_t distance = 0;                     // 1/8192 m
    int32_t emissivity = 65536;               // 1/65536
    // For the object area of area rules.
    uint32_t pixelSize = 0;
    int32_t focusDistance = 0;                // 1/8192
    int32_t objectDistance = 0;               // 1/8192
};

struct FrameRuleResult
{
    int32_t maxX = 0; // per mille of width - 1
    int32_t maxY = 0; // per mille of height - 1
    int32_t max = 0;  // 1/8192 degree
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t min = 0;
    int32_t avg = 0;
    uint8_t areaFlag = 0;
    uint64_t area = 0; // the low half holds the area as a float

    float areaValue() const;
};

struct FramePointRecord
{
    int32_t w = 0;
    int32_t h = 0;
    std::shared_ptr<std::vector<int32_t>> temperatures;
};

// An analyser for the device's frames; null for a frame size of 0 or less.
std::unique_ptr<TemperatureEntity> createTemperatureEntity(const FrameDeviceRecord& device);
// The measuring conditions of the record (when it carries calibration data); false with
// "Set model config failed." and the last error when the library refuses them.
bool configureModel(TemperatureEntity* entity, const FrameDeviceRecord& device);
// The rule on the frame. False with the last error (12, library code) when the library
// refuses, and (12, 1) for a point count above the stored points or a frame block shorter
// than width x height samples.
bool measureRule(TemperatureEntity* entity, FrameRuleResult& result, FramePointRecord& points,
                 const OndraSDK::RawDataInfo& raw, const FrameMeasureRule& rule);

} // namespace Tarvik
