// Generated raw frames shared by the image library's tests.
#pragma once

#include "rimage/ImageRecords.h"

#include <cstdint>
#include <functional>

namespace iatest {

// A w x h frame of 16-bit counts value(x, y).
inline OndraSDK::RawDataInfo rawFrame(int w, int h, const std::function<int(int x, int y)>& value)
{
    OndraSDK::RawDataInfo raw;
    raw.width = w;
    raw.height = h;
    raw.validBits = 2;
    raw.data.allocate(uint64_t(w) * h * 2);
    auto* samples = reinterpret_cast<uint16_t*>(raw.data.bytes());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            samples[size_t(y) * w + x] = static_cast<uint16_t>(value(x, y));
    return raw;
}

// Counts lo..hi spread evenly over the pixels in reading order.
inline OndraSDK::RawDataInfo rampFrame(int w, int h, int lo, int hi)
{
    const double n = double(w) * h - 1;
    return rawFrame(w, h, [=](int x, int y) { return lo + int((hi - lo) * ((double(y) * w + x) / n)); });
}

} // namespace iatest
