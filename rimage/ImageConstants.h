// Names shared by the library and its callers: the maker, the AGC modes, the colour tags,
// the global rule and the palette tables. Immutable, safe to read from any thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace OndraSDK {

inline constexpr const char* MANUFACTURER_NAME = "CALIDREX";

inline constexpr const char* AGC_MODE_INDUSTRY_LINEAR = "Industry-Linear";
inline constexpr const char* AGC_MODE_INDUSTRY_HISTOGRAM = "Industry-Histogram";
inline constexpr const char* AGC_MODE_MANUAL_TEMP_RANGE = "Manual-TempRange";

inline constexpr const char* COLOR_TAG_RED = "Red";
inline constexpr const char* COLOR_TAG_YELLOW = "Yellow";
inline constexpr const char* COLOR_TAG_GREEN = "Green";
inline constexpr const char* COLOR_TAG_BLUE = "Blue";
inline constexpr const char* COLOR_TAG_GREY = "Grey";
inline constexpr const char* COLOR_TAG_NONE = "None";

inline constexpr const char* GLOBAL_RULE_NAME = "Global";

// Palette names in palette-number order (number = index + 1).
inline constexpr const char* PALETTE_NAMES[16] = {
    "WHITEHOT", "ICEFIRE", "RAINBOW", "BLACKHOT", "REDHOT", "GREENHOT", "MIX1", "MIX2",
    "COLOR1", "COLOR2", "DARKBROWN", "DARKBULE", "IRONRED1", "IRONRED2", "RAIN", "BLUERED",
};

// Name -> palette number, "WHITEHOT" 1 ... "BLUERED" 16.
inline const std::map<std::string, uint32_t>& paletteNameTable()
{
    static const std::map<std::string, uint32_t> table = [] {
        std::map<std::string, uint32_t> t;
        for (uint32_t i = 0; i < 16; ++i)
            t.emplace(PALETTE_NAMES[i], i + 1);
        return t;
    }();
    return table;
}

// Name -> palette number for reversed palettes, "REVERSE_WHITEHOT" 1 ... "REVERSE_BLUERED" 16.
inline const std::map<std::string, uint32_t>& reversedPaletteNameTable()
{
    static const std::map<std::string, uint32_t> table = [] {
        std::map<std::string, uint32_t> t;
        for (uint32_t i = 0; i < 16; ++i)
            t.emplace(std::string("REVERSE_") + PALETTE_NAMES[i], i + 1);
        return t;
    }();
    return table;
}

} // namespace OndraSDK
