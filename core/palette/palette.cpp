/*
 * Translates palette modes to and from the other numberings by arithmetic for the plain palettes
 * and by table search for the colouring modes. Modes 0..15 and their reversed twins 16..31 are
 * folded onto one base number first, so the direction is lost in the codes and has to be kept
 * separately. A value that neither way recognises ends in a fixed fallback rather than an error.
 */
#include "core/palette/palette.h"

#include <array>
#include <cstddef>

namespace {

constexpr int kPaletteCount = 16;
constexpr int kFallbackMode = IRONRED2;
constexpr int kFallbackLibraryCode = 14;

// Camera palette code of the normal palettes 0..15.
constexpr std::array<int, kPaletteCount> kDeviceCodes = {0, 17, 10, 1, 19, 20, 9, 11, 15, 16, 14, 21, 12, 13, 18, 24};
// Sent for whatever has no base palette, so it must stay different from the codes in the table
// above.
constexpr int kDeviceCodeOther = 29;

// The colouring modes 32..38 with their library code, configuration index and alarm code.
struct Colouring
{
    int mode;
    int libraryCode;
    int configIndex;
    int alarmCode;
};
// The rows follow the mode numbers, but the last columns do not: mode 36 has library code 134 and
// mode 37 has 133. Search by key instead of computing from the row position.
constexpr std::array<Colouring, 7> kColourings = {{
    {LOW_TEMP_COLORATION, 129, 17, 2},
    {HIGH_TEMP_COLORATION, 130, 18, 1},
    {INTERVAL_COLORATION, 131, 19, 3},
    {INSULATION_COLORATION, 132, 20, 4},
    {HIGH_TEMP_TWO_COLOR, 134, 22, 9},
    {LOW_TEMP_TWO_COLOR, 133, 21, 10},
    {RANGE_TWO_COLOR, 135, 23, 11},
}};

// Returns the first row the predicate accepts, or null, so a value used as a key must be unique in
// its column. The pointer refers to the constant table and stays valid.
template <typename Key>
const Colouring* findColouring(Key key)
{
    for (const Colouring& c : kColourings) {
        if (key(c))
            return &c;
    }
    return nullptr;
}

// 0..15 for a palette in either direction, -1 otherwise.
int basePalette(int mode)
{
    // Mode 20 (reversed) and mode 4 both give 4.
    if (mode >= 0 && mode < 2 * kPaletteCount)
        return mode % kPaletteCount;
    return -1;
}

} // namespace

int reversePaletteIndex(int mode)
{
    if (mode >= 0 && mode < kPaletteCount)
        return mode + kPaletteCount;
    if (mode >= kPaletteCount && mode < 2 * kPaletteCount)
        return mode - kPaletteCount;
    return mode;
}

bool isReversedPalette(int mode)
{
    return mode >= kPaletteCount && mode < 2 * kPaletteCount;
}

int paletteToLibraryCode(int mode)
{
    const int base = basePalette(mode);
    if (base >= 0)
        return base + 1;
    const Colouring* c = findColouring([mode](const Colouring& e) { return e.mode == mode; });
    return c ? c->libraryCode : kFallbackLibraryCode;
}

int paletteFromLibraryCode(int libraryCode)
{
    // Code 14 needs no place here: it is not in the colouring table either, so it reaches the
    // fallback, which is 13 = 14 - 1 anyway.
    if ((libraryCode >= 1 && libraryCode <= 13) || libraryCode == 15 || libraryCode == 16)
        return libraryCode - 1;
    const Colouring* c = findColouring([libraryCode](const Colouring& e) { return e.libraryCode == libraryCode; });
    return c ? c->mode : kFallbackMode;
}

int paletteConfigIndex(int mode)
{
    const int base = basePalette(mode);
    if (base >= 0)
        return base;
    const Colouring* c = findColouring([mode](const Colouring& e) { return e.mode == mode; });
    return c ? c->configIndex : kFallbackMode;
}

int paletteCodeFromIndex(int configIndex)
{
    if (configIndex >= 0 && configIndex < kPaletteCount)
        return configIndex + 1;
    // Indexes and library codes of the colourings run in step: 17 gives 129 and 23 gives 135. This
    // must agree with the two columns of kColourings.
    if (configIndex >= 17 && configIndex <= 23)
        return configIndex - 17 + 129;
    return 0;
}

int paletteModeFromConfigIndex(int configIndex)
{
    // Index 13 is left to the fallback, which gives the same mode.
    if (configIndex >= 0 && configIndex < kPaletteCount && configIndex != IRONRED2)
        return configIndex;
    const Colouring* c = findColouring([configIndex](const Colouring& e) { return e.configIndex == configIndex; });
    return c ? c->mode : kFallbackMode;
}

int devicePaletteCode(int mode)
{
    const int base = basePalette(mode);
    return base >= 0 ? kDeviceCodes[static_cast<std::size_t>(base)] : kDeviceCodeOther;
}

int paletteModeFromDeviceCode(int deviceCode)
{
    // Device code 0 is white hot, the answer for unknown codes as well.
    for (int mode = 1; mode < kPaletteCount; ++mode) {
        if (kDeviceCodes[static_cast<std::size_t>(mode)] == deviceCode)
            return mode;
    }
    return WHITEHOT;
}

int reversedPaletteModeFromDeviceCode(int deviceCode)
{
    // Code 19 is mode 4 and becomes 20; an unknown code becomes 16, the reversed white hot.
    return paletteModeFromDeviceCode(deviceCode) + kPaletteCount;
}

int colourationAlarmCode(int mode)
{
    const Colouring* c = findColouring([mode](const Colouring& e) { return e.mode == mode; });
    return c ? c->alarmCode : 0;
}

int paletteModeFromAlarmCode(int alarmCode)
{
    const Colouring* c = findColouring([alarmCode](const Colouring& e) { return e.alarmCode == alarmCode; });
    return c ? c->mode : NO_PALETTE;
}

int paletteModeFromNumber(int number)
{
    // Holds each of the modes 0..15 once except 13, which is reached through the fallback. Number
    // 1 gives mode 9 and number 15 gives mode 15.
    static constexpr std::array<int, 15> kModes = {9, 2, 0, 11, 12, 1, 3, 7, 8, 6, 14, 4, 5, 10, 15};
    if (number >= 1 && number <= static_cast<int>(kModes.size()))
        return kModes[static_cast<std::size_t>(number - 1)];
    return kFallbackMode;
}
