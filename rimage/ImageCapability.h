// Which adjustable parameters a picture supports, keyed by number, with their ranges.
#pragma once

#include "rimage/OndraJPEGGlobal.h"

#include <cstdint>
#include <map>

namespace OndraSDK {

// valueFormat: 0 switch (no range), 1 whole number, 2 x64, 3 x512, 8 a count.
struct ONDRAJPEG_EXPORT CapabilityItem
{
    uint8_t enabled = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t valueFormat = 0;
};

inline bool operator==(const CapabilityItem& a, const CapabilityItem& b)
{
    return a.enabled == b.enabled && a.minimum == b.minimum && a.maximum == b.maximum
        && a.valueFormat == b.valueFormat;
}
inline bool operator!=(const CapabilityItem& a, const CapabilityItem& b) { return !(a == b); }

using ImageCapabilitySet = std::map<int32_t, CapabilityItem>;

} // namespace OndraSDK
