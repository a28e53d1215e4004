/*
 * Cuts fixed-size byte fields into strings, stopping at the first zero or non-ASCII byte; null
 * gives empty.
 */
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

} // namespace OndraSDK
