// The radiometric model of the library (the standard Planck-form thermography chain).
//
// Signal curve of the camera (T in kelvin):
//     S(T) = R1 / (R2 (exp(B / T) - F)) - O,   inverse  T = B / ln(R1 / (R2 (S + O)) + F).
// The constants come from our calibration block (56 bytes, little-endian):
//     0  "OTCB"        4  u16 version 1     6  u16 0
//     8  f64 R1  16 f64 R2  24 f64 B  32 f64 F  40 f64 O
//     48 u16 raw min   50 u16 raw max      52 u32 CRC-32 (zlib) of bytes 0..51
// Any other block (empty, a camera's own file, a wrong CRC, R1/R2/B not finite and positive,
// F/O not finite, raw min >= raw max) gives the default curve R1 516247.94, R2 1, B 1430,
// F 1, O 1824.47 over raw 0..16383, which maps raw 0 to about -20 and 16383 to about 150
// degrees C.
//
// Atmosphere (RH in per cent, Ta in degrees C, d in metres):
//     H2O = RH/100 exp(1.5587 + 0.06939 Ta - 0.00027816 Ta^2 + 0.00000068455 Ta^3)
//     tau(d) = X exp(-sqrt(d)(a1 + b1 sqrt(H2O))) + (1 - X) exp(-sqrt(d)(a2 + b2 sqrt(H2O)))
//     X 1.9, a1 0.006569, a2 0.01262, b1 -0.002276, b2 -0.00667; tau(0) = 1 exactly.
// The object distance is split in half around the optics: tau1 = tau2 = tau(d / 2).
//
// The raw count seen by the camera (e emissivity, IRT and Twin the optics' transmittance and
// temperature, Trefl the reflected temperature):
//     raw = e tau1 IRT tau2 S(Tobj) + (1-e) tau1 IRT tau2 S(Trefl) + (1-tau1) IRT tau2 S(Ta)
//         + (1-IRT) tau2 S(Twin) + (1-tau2) S(Ta)
// so raw = gain S(Tobj) + offset, and the object signal is (raw - offset) / gain. tau is
// clamped to (0, 1] (the fit goes negative over long distances in humid air); a gain below
// 1e-6 is refused. Nothing returns NaN: a signal outside the curve's domain is clamped
// and temperatures are clamped to -273.15..2000 degrees C.
#pragma once

#include "OndraTA/OndraTA.h"

#include <cstdint>
#include <memory>

namespace OndraSDK {
namespace ta {

struct Calibration
{
    double R1 = 516247.94;
    double R2 = 1.0;
    double B = 1430.0;
    double F = 1.0;
    double O = 1824.47;
    uint16_t rawMin = 0;
    uint16_t rawMax = 16383;
    bool fromBlock = false;   // false: the default curve
};

constexpr uint32_t kCalibrationBlockLength = 56;
constexpr double kKelvin = 273.15;
constexpr double kMinCelsius = -273.15;
constexpr double kMaxCelsius = 2000.0;
constexpr double kMinGain = 1e-6;
constexpr int kGreyTop = 16384;

// Reads our block; anything else gives the default curve.
Calibration parseCalibration(const uint8_t* data, uint64_t length);

double signalOf(const Calibration& c, double kelvin);
// Clamped to 0..2273.15 K.
double kelvinOf(const Calibration& c, double signal);

double waterContent(double humidityPercent, double ambientCelsius);
double transmittance(double metres, double water);

// raw = gain S(Tobj) + offset under one set of model and rule parameters.
struct Chain
{
    double gain = 1.0;
    double offset = 0.0;
    bool valid = true;
};
Chain makeChain(const Calibration& c, const MeasureModelParameters& model,
                const MeasureExpertParameters& expert);

// Temperature in 1/8192 degree of a raw count; raw count (0..16384) of a temperature.
int32_t temperatureOf(const Calibration& c, const Chain& chain, double raw);
uint16_t rawOf(const Calibration& c, const Chain& chain, int32_t temperatureQ13);

bool modelInRange(const MeasureModelParameters& model);
bool expertInRange(const MeasureExpertParameters& expert);

} // namespace ta
} // namespace OndraSDK
