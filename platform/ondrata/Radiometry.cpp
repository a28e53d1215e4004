/*
 * Converts between raw sensor counts and object temperatures, using an exponential signal curve
 * and a linear correction for emissivity, air path and optics. parseCalibration supplies the curve
 * constants, makeChain folds one set of scene parameters into a gain and an offset, and
 * temperatureOf and rawOf apply that pair in opposite directions. signalOf and kelvinOf are the
 * curve and its clamped inverse. The functions keep no state between calls. Check Chain::valid
 * before calling temperatureOf, which divides by the gain unchecked.
 */
#include "platform/ondrata/Radiometry.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace OndraSDK {
namespace ta {

namespace {

uint16_t load16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t load32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
double loadF64(const uint8_t* p)
{
    uint64_t bits = 0;
    // Starts at the highest byte because the stored double is little-endian; the shifts give the
    // same bits on any host.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

bool positiveFinite(double v) { return std::isfinite(v) && v > 0.0; }

// Q13 fixed point: 204800 / 8192 = 25.0 degrees.
double celsiusQ13(int32_t v) { return double(v) / 8192.0; }

bool celsiusInRange(double c) { return c >= kMinCelsius && c <= kMaxCelsius; }

} // namespace

Calibration parseCalibration(const uint8_t* data, uint64_t length)
{
    // Every rejection returns this default-constructed calibration; fromBlock is set only after
    // all checks pass.
    const Calibration fallback;
    if (data == nullptr || length != kCalibrationBlockLength)
        return fallback;
    if (std::memcmp(data, "OTCB", 4) != 0 || load16(data + 4) != 1 || load16(data + 6) != 0)
        return fallback;
    // The checksum covers the 52 bytes before it, so changing any field means recomputing it.
    const uint32_t crc = uint32_t(crc32(crc32(0L, Z_NULL, 0), data, 52));
    if (crc != load32(data + 52))
        return fallback;
    Calibration c;
    c.R1 = loadF64(data + 8);
    c.R2 = loadF64(data + 16);
    c.B = loadF64(data + 24);
    c.F = loadF64(data + 32);
    c.O = loadF64(data + 40);
    c.rawMin = load16(data + 48);
    c.rawMax = load16(data + 50);
    // R1, R2 and B enter divisions and a logarithm's argument, so they must be positive; F and O
    // are plain offsets and need only be finite.
    if (!positiveFinite(c.R1) || !positiveFinite(c.R2) || !positiveFinite(c.B) || !std::isfinite(c.F)
        || !std::isfinite(c.O) || c.rawMin >= c.rawMax)
        return fallback;
    c.fromBlock = true;
    return c;
}

// Computes R1 / (R2 * (exp(B / T) - F)) - O, which rises with temperature; -O is its floor.
double signalOf(const Calibration& c, double kelvin)
{
    // The negated comparison also catches NaN.
    if (!(kelvin > 0.0))
        return -c.O;   // exp(B / T) grows without bound
    const double e = std::exp(c.B / kelvin) - c.F;
    if (!(e > 0.0))
        return HUGE_VAL;   // beyond the curve's pole: hotter than any signal
    const double s = c.R1 / (c.R2 * e) - c.O;
    return std::isfinite(s) ? s : (s > 0 ? HUGE_VAL : -c.O);
}

// Solves signalOf for T: B / ln(R1 / (R2 * (signal + O)) + F), held within the supported range in
// kelvin.
double kelvinOf(const Calibration& c, double signal)
{
    const double lo = kMinCelsius + kKelvin;
    const double hi = kMaxCelsius + kKelvin;
    if (std::isnan(signal))
        return lo;
    const double x = signal + c.O;
    if (!(x > 0.0))
        return lo;
    const double arg = c.R1 / (c.R2 * x) + c.F;
    // The logarithm would be zero or negative here, which means a signal at or above the hottest
    // the curve can express.
    if (!(arg > 1.0))
        return hi;
    const double t = c.B / std::log(arg);
    if (!std::isfinite(t))
        return hi;
    return std::min(hi, std::max(lo, t));
}

// For 50 % at 20 degrees the exponent is about 2.841, giving 0.5 * 17.13 = 8.56.
double waterContent(double humidityPercent, double ta)
{
    return humidityPercent / 100.0
        * std::exp(1.5587 + 0.06939 * ta - 0.00027816 * ta * ta + 0.00000068455 * ta * ta * ta);
}

double transmittance(double metres, double water)
{
    if (metres == 0.0)
        return 1.0;
    constexpr double X = 1.9, a1 = 0.006569, a2 = 0.01262, b1 = -0.002276, b2 = -0.00667;
    const double sd = std::sqrt(metres);
    const double sw = std::sqrt(water);
    const double tau = X * std::exp(-sd * (a1 + b1 * sw)) + (1.0 - X) * std::exp(-sd * (a2 + b2 * sw));
    // The two-band fit goes negative over long distances in humid air (-6.95 at 5 km, 40
    // degrees, 100 %). A transmittance lies in (0, 1]: below that the smallest positive value,
    // whose chain gain then falls under kMinGain, so the temperature is refused.
    if (!(tau > 0.0))
        return std::numeric_limits<double>::min();
    return std::min(tau, 1.0);
}

// Models radiation crossing half the air path, the optics, then the other half. The gain and the
// four offset weights sum to 1, so a scene at one uniform temperature reads as that temperature's
// own signal. With tau and irt at 1 and emissivity 32768 (0.5), gain is 0.5 and offset 0.5 *
// sRefl.
Chain makeChain(const Calibration& c, const MeasureModelParameters& model,
                const MeasureExpertParameters& expert)
{
    const double e = double(expert.emissivity) / 65536.0;
    const double d = double(expert.distance) / 8192.0;
    const double ta = celsiusQ13(model.iAmbientTempd3);
    const double irt = double(model.iOpticalTransmittanced3) / 8192.0;
    const double tau = transmittance(d / 2.0, waterContent(model.u8Humidity, ta));
    const double sRefl = signalOf(c, celsiusQ13(expert.reflectedTemperature) + kKelvin);
    const double sAtm = signalOf(c, ta + kKelvin);
    const double sWin = signalOf(c, celsiusQ13(model.iOpticalTempd3) + kKelvin);

    Chain chain;
    chain.gain = e * tau * irt * tau;
    chain.offset = (1.0 - e) * tau * irt * tau * sRefl + (1.0 - tau) * irt * tau * sAtm
        + (1.0 - irt) * tau * sWin + (1.0 - tau) * sAtm;
    // An infinite signal from signalOf, or the NaN from multiplying it by a zero weight, makes the
    // offset non-finite and is refused here.
    chain.valid = std::isfinite(chain.gain) && chain.gain >= kMinGain && std::isfinite(chain.offset);
    return chain;
}

int32_t temperatureOf(const Calibration& c, const Chain& chain, double raw)
{
    const double signal = (raw - chain.offset) / chain.gain;
    const double celsius = kelvinOf(c, signal) - kKelvin;
    return int32_t(std::lround(std::min(kMaxCelsius, std::max(kMinCelsius, celsius)) * 8192.0));
}

uint16_t rawOf(const Calibration& c, const Chain& chain, int32_t temperatureQ13)
{
    const double raw = chain.gain * signalOf(c, celsiusQ13(temperatureQ13) + kKelvin) + chain.offset;
    // Both limits are tested before rounding because signalOf can return infinity, which lround
    // cannot convert.
    if (std::isnan(raw) || raw <= 0.0)
        return 0;
    if (raw >= kGreyTop)
        return kGreyTop;
    return uint16_t(std::lround(raw));
}

bool modelInRange(const MeasureModelParameters& m)
{
    // 8192 is a transmittance of 1.0; zero is excluded because it would make the gain zero.
    return m.u8Humidity <= 100 && m.iOpticalTransmittanced3 > 0 && m.iOpticalTransmittanced3 <= 8192
        && celsiusInRange(celsiusQ13(m.iAmbientTempd3)) && celsiusInRange(celsiusQ13(m.iOpticalTempd3));
}

bool expertInRange(const MeasureExpertParameters& e)
{
    return e.emissivity > 0 && e.emissivity <= 65536 && celsiusInRange(celsiusQ13(e.reflectedTemperature));
}

} // namespace ta
} // namespace OndraSDK
