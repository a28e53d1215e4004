// Float-to-int conversions that stay defined for every input: values beyond the int32
// range give its nearest end, NaN gives 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace NumericCast {

// Truncates toward zero.
inline int32_t truncToInt32(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Rounds half away from zero in single precision (roundf), then saturates.
inline int32_t roundToInt32(float v)
{
    return truncToInt32(static_cast<double>(std::roundf(v)));
}

} // namespace NumericCast
