/*
 * Renders synthetic thermal frames: expectedTemperature finds the temperature at a pixel,
 * forwardRaw carries it through air, window and air to a raw count, and renderRaw stores the
 * rounded counts as 16-bit samples. The constants given to renderRaw must match those packed by
 * makeCalibrationBlock if the block is to describe the frame. makeAddLines returns its lines as a
 * separate block, which renderRaw does not append.
 */
#include "platform/ondrata/scene/Scene.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace OndraScene {

namespace {

void put16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
void put32(uint8_t* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i)); }
void putF64(uint8_t* p, double v)
{
    // memcpy reads the double's bits without breaking the aliasing rules, and the shifts fix the
    // byte order whatever the host uses.
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        p[i] = uint8_t(bits >> (8 * i));
}

double planck(const CalibrationConstants& c, double celsius)
{
    // Adding 273.15 turns Celsius into kelvin. With the default constants, 20 degrees gives
    // 516247.94 / (131.37 - 1) - 1824.47, about 2135 counts.
    return c.R1 / (c.R2 * (std::exp(c.B / (celsius + 273.15)) - c.F)) - c.O;
}

double atmosphere(double metres, double humidityPercent, double ambient)
{
    if (metres <= 0.0)
        return 1.0;
    const double water = humidityPercent / 100.0
        * std::exp(1.5587 + 0.06939 * ambient - 0.00027816 * ambient * ambient
                   + 0.00000068455 * ambient * ambient * ambient);
    const double root = std::sqrt(water);
    // The weights 1.9 and -0.9 add up to 1, so the result tends to 1 as the distance shrinks and
    // joins up with the early return for zero.
    return 1.9 * std::exp(-std::sqrt(metres) * (0.006569 - 0.002276 * root))
        - 0.9 * std::exp(-std::sqrt(metres) * (0.01262 - 0.00667 * root));
}

} // namespace

OndraSDK::SharedBlock makeCalibrationBlock(const CalibrationConstants& k)
{
    OndraSDK::SharedBlock block;
    block.allocate(56);
    uint8_t* p = block.bytes();
    std::memcpy(p, "OTCB", 4);
    put16(p + 4, 1);
    put16(p + 6, 0);
    putF64(p + 8, k.R1);
    putF64(p + 16, k.R2);
    putF64(p + 24, k.B);
    putF64(p + 32, k.F);
    putF64(p + 40, k.O);
    put16(p + 48, k.rawMin);
    put16(p + 50, k.rawMax);
    // Written last, because the CRC covers bytes 0 to 51, which is everything before its own
    // field.
    put32(p + 52, uint32_t(crc32(crc32(0L, Z_NULL, 0), p, 52)));
    return block;
}

double expectedTemperature(const Scene& scene, int32_t x, int32_t y, uint32_t frameIndex)
{
    double t = scene.background;
    // Each match overwrites t, so the later of two overlapping gradients wins as well. From 20 to
    // 40 degrees over x 0 to 10, x = 5 gives 30; a gradient one column wide takes fromCelsius,
    // which avoids dividing by zero.
    for (const GradientShape& g : scene.gradients)
        if (x >= g.x0 && x <= g.x1 && y >= g.y0 && y <= g.y1)
            t = g.x1 == g.x0 ? g.fromCelsius
                             : g.fromCelsius + (g.toCelsius - g.fromCelsius) * double(x - g.x0) / double(g.x1 - g.x0);
    for (const RectShape& r : scene.rects)
        if (x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1)
            t = r.celsius;
    for (const DiskShape& d : scene.disks)
        if ((x - d.cx) * (x - d.cx) + (y - d.cy) * (y - d.cy) <= d.radius * d.radius)
            t = d.celsius;
    for (const HotSpot& h : scene.hotSpots) {
        // The centre comes from the frame index, not from the previous frame, so frames can be
        // rendered in any order.
        const double cx = h.cx + h.vx * frameIndex;
        const double cy = h.cy + h.vy * frameIndex;
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= h.radius * h.radius)
            t = h.celsius;
    }
    return t;
}

double forwardRaw(double celsius, const CalibrationConstants& k, const OndraSDK::MeasureModelParameters& model,
                  const OndraSDK::MeasureExpertParameters& expert)
{
    const double e = expert.emissivity / 65536.0;
    const double ambient = model.iAmbientTempd3 / 8192.0;
    const double window = model.iOpticalTransmittanced3 / 8192.0;
    // Half the distance lies on either side of the window, so the same tau serves both air layers:
    // a distance of 16384 is 2 m, or 1 m per layer.
    const double tau = atmosphere(expert.distance / 8192.0 / 2.0, model.u8Humidity, ambient);
    // Object and reflection through the near air, the window and the far air; each layer adds
    // its own emission.
    const double atNearSide = e * planck(k, celsius) + (1.0 - e) * planck(k, expert.reflectedTemperature / 8192.0);
    const double throughNearAir = tau * atNearSide + (1.0 - tau) * planck(k, ambient);
    const double throughWindow = window * throughNearAir + (1.0 - window) * planck(k, model.iOpticalTempd3 / 8192.0);
    return tau * throughWindow + (1.0 - tau) * planck(k, ambient);
}

OndraSDK::RawDataInfo renderRaw(const Scene& scene, uint32_t frameIndex, const CalibrationConstants& k,
                                const OndraSDK::MeasureModelParameters& model,
                                const OndraSDK::MeasureExpertParameters& expert, int32_t w, int32_t h)
{
    OndraSDK::RawDataInfo raw;
    raw.width = w;
    raw.height = h;
    raw.validBits = 14;
    raw.data.allocate(uint64_t(w) * uint64_t(h) * 2);
    uint8_t* out = raw.data.bytes();
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const double v = forwardRaw(expectedTemperature(scene, x, y, frameIndex), k, model, expert);
            // Clamping has to precede the cast, since converting a double outside the range of
            // uint16_t is undefined. NaN becomes 0.
            const double clamped = std::isnan(v) ? 0.0 : std::min(16383.0, std::max(0.0, std::round(v)));
            put16(out + (size_t(y) * size_t(w) + size_t(x)) * 2, uint16_t(clamped));
        }
    }
    return raw;
}

std::vector<uint8_t> makeAddLines(int32_t w, double ambientCelsius, double humidityPercent, int32_t rangeIndex,
                                  bool freeze, int32_t addValue)
{
    const size_t lineBytes = size_t(std::max(w, 0)) * 2;
    std::vector<uint8_t> block(lineBytes * 2, 0);
    // A word is written only if it fits wholly in its line. A width of 10 gives 20-byte lines:
    // line A keeps word 6 and drops 13, line B keeps 1 and 4 and drops 5 and 7. A width of 16
    // holds them all.
    auto lineA = [&](size_t word, uint16_t v) {
        if ((word + 1) * 2 <= lineBytes)
            put16(block.data() + word * 2, v);
    };
    auto lineB = [&](size_t word, uint32_t v) {
        if ((word + 1) * 4 <= lineBytes)
            put32(block.data() + lineBytes + word * 4, v);
    };
    lineA(6, freeze ? 1 : 0);
    lineA(13, uint16_t(rangeIndex));
    lineB(1, uint32_t(addValue));
    // Thousandths keep the fraction and the sign: -5.5 degrees is stored as -5500 in two's
    // complement.
    lineB(4, uint32_t(int32_t(std::lround(ambientCelsius * 1000.0))));
    lineB(5, uint32_t(int32_t(std::lround(humidityPercent * 1000.0))));
    lineB(7, freeze ? 1 : 0);
    return block;
}

} // namespace OndraScene
