#include "rimage/NumberRules.h"

namespace OndraSDK {

std::string textFromBytes(const uint8_t* bytes, uint64_t size)
{
    if (!bytes)
        return {};
    uint64_t n = 0;
    while (n < size && bytes[n] != 0 && bytes[n] < 0x80)
        ++n;
    return std::string(reinterpret_cast<const char*>(bytes), size_t(n));
}

static int32_t toInt32Checked(double whole)
{
    // whole is already integral (or NaN/inf); int32 covers [-2^31, 2^31 - 1].
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0))
        return INVALID_INT32;
    return int32_t(whole);
}

int32_t truncToInt32(double value)
{
    return toInt32Checked(std::trunc(value));
}

int32_t roundToInt32(double value)
{
    return toInt32Checked(std::round(value));
}

} // namespace OndraSDK
