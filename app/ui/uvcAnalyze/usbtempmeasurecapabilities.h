// The temperature ranges a USB camera measures in, by the range id the camera reports and
// is asked for. Bounds of the ids 1 to 6 in degrees Celsius: 30..45, -20..150, 100..350,
// 0..400, 0..550, 0..650 (temperatureRangeOfType); other ids have no known bounds.
#pragma once

#include <cstdint>

namespace USBTempMeasureCapabilities {

enum TempRange : int32_t {
    TempRangeUnknown = 0,
    TempRange30To45 = 1,
    TempRangeMinus20To150 = 2,
    TempRange100To350 = 3,
    TempRange0To400 = 4,
    TempRange0To550 = 5,
    TempRange0To650 = 6,
};

} // namespace USBTempMeasureCapabilities
