// Text and number conversions shared by every reader and writer (library-internal). The
// checked float-to-int32 conversions are inline, so the player library uses them too.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace OndraSDK {

// The longest leading part of a byte field without a zero byte or a byte of 0x80 or above.
std::string textFromBytes(const uint8_t* bytes, uint64_t size);

// The value that marks a float that did not fit an int32 (NaN or out of range).
inline constexpr int32_t INVALID_INT32 = std::numeric_limits<int32_t>::min();

// An integral double (or NaN/inf) as int32; NaN or a value outside int32 gives INVALID_INT32.
inline int32_t toInt32Checked(double whole)
{
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0))
        return INVALID_INT32;
    return int32_t(whole);
}

// Truncation toward zero; NaN or a result outside int32 gives INVALID_INT32.
inline int32_t truncToInt32(double value)
{
    return toInt32Checked(std::trunc(value));
}

// Rounding half away from zero; NaN or a result outside int32 gives INVALID_INT32.
inline int32_t roundToInt32(double value)
{
    return toInt32Checked(std::round(value));
}

// Conversions into narrower or unsigned integers: NaN gives 0, values beyond the target's
// range saturate at its ends.
template <typename T>
T saturateTrunc(double value)
{
    static_assert(std::is_integral_v<T>, "integer target");
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    if (t <= double(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (t >= double(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return T(t);
}

template <typename T>
T saturateRound(double value)
{
    return saturateTrunc<T>(std::isnan(value) ? value : std::round(value));
}

} // namespace OndraSDK
