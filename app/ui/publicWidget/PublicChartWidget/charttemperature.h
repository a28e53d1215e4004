// Chart temperatures: degrees Celsius shown in the user's unit (0 Celsius, 1 Kelvin,
// 2 Fahrenheit) in single precision, from whole 1/8192 degrees, as the picture records
// convert (273.14990234375 and 1.7999267578125, not 273.15 and 1.8).
#pragma once

#include <algorithm>

namespace Tarvik {

inline float chartTemperature(double celsius, int unit)
{
    if (unit != 1 && unit != 2)
        return static_cast<float>(celsius);
    const double scaled = std::max(-2147483648.0, std::min(2147483647.0, celsius * 8192.0));
    const float whole = static_cast<float>(static_cast<int>(scaled)) * (1.0f / 8192.0f);
    if (unit == 1)
        return whole + 273.14990234375f;
    return whole * 1.7999267578125f + 32.0f;
}

} // namespace Tarvik
