// Scenes of known temperatures and the raw frames a camera would see of them: the chain of
// the temperature-analysis library run forward (written separately from the library's
// inverse, so tests check one against the other). Also the calibration block of our format
// and the two additional lines of a frame.
#pragma once

#include "OndraTA/OndraTA.h"

#include <cstdint>
#include <vector>

namespace OndraScene {

struct CalibrationConstants
{
    double R1 = 516247.94;
    double R2 = 1.0;
    double B = 1430.0;
    double F = 1.0;
    double O = 1824.47;
    uint16_t rawMin = 0;
    uint16_t rawMax = 16383;
};

// The 56-byte calibration block ("OTCB", version 1, the constants, the raw range, CRC-32).
OndraSDK::SharedBlock makeCalibrationBlock(const CalibrationConstants& constants);

struct RectShape { int32_t x0, y0, x1, y1; double celsius; };           // corners inclusive
struct DiskShape { double cx, cy, radius; double celsius; };
struct GradientShape { int32_t x0, y0, x1, y1; double fromCelsius, toCelsius; };  // left to right
struct HotSpot { double cx, cy, radius, vx, vy; double celsius; };      // moves (vx, vy) per frame

// Painted in this order: background, gradients, rectangles, disks, hot spots (later wins).
struct Scene
{
    double background = 20.0;
    std::vector<GradientShape> gradients;
    std::vector<RectShape> rects;
    std::vector<DiskShape> disks;
    std::vector<HotSpot> hotSpots;
};

double expectedTemperature(const Scene& scene, int32_t x, int32_t y, uint32_t frameIndex = 0);

// The raw count (not rounded) a camera sees of an object at `celsius`.
double forwardRaw(double celsius, const CalibrationConstants& constants,
                  const OndraSDK::MeasureModelParameters& model,
                  const OndraSDK::MeasureExpertParameters& expert);

// A w x h frame of 16-bit samples with 14 significant bits: the forward chain, rounded and
// clamped to 14 bits.
OndraSDK::RawDataInfo renderRaw(const Scene& scene, uint32_t frameIndex, const CalibrationConstants& constants,
                                const OndraSDK::MeasureModelParameters& model,
                                const OndraSDK::MeasureExpertParameters& expert, int32_t w, int32_t h);

// The two additional lines (w x 4 bytes): line A 16-bit words (6 freeze, 13 range index),
// line B 32-bit words from the block's middle (1 addValue, 4 ambient x 1000, 5 humidity x 1000,
// 7 freeze). Words beyond a narrow frame's lines are left out.
std::vector<uint8_t> makeAddLines(int32_t w, double ambientCelsius, double humidityPercent, int32_t rangeIndex,
                                  bool freeze, int32_t addValue);

} // namespace OndraScene
