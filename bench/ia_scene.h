// The generated thermal scene of the image library's benchmarks.
#pragma once

#include "rimage/ImageRecords.h"

#include <cmath>
#include <cstdint>

namespace iabench {

constexpr int kW = 640, kH = 512;

// A smooth scene with a hot spot and mild noise, counts 3000..9000.
inline OndraSDK::RawDataInfo scene(int seed)
{
    OndraSDK::RawDataInfo raw;
    raw.width = kW;
    raw.height = kH;
    raw.validBits = 2;
    raw.data.allocate(uint64_t(kW) * kH * 2);
    auto* s = reinterpret_cast<uint16_t*>(raw.data.bytes());
    uint32_t noise = 12345u + uint32_t(seed);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const double dx = x - 400.0, dy = y - 200.0;
            const double v = 3000 + 2000.0 * x / kW + 4000.0 * std::exp(-(dx * dx + dy * dy) / 5000.0);
            s[size_t(y) * kW + x] = static_cast<uint16_t>(v + (noise >> 28));
        }
    }
    return raw;
}

} // namespace iabench
