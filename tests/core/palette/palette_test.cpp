/*
 * Checks the palette number translations against tables of expected rows. Each loop runs past the
 * listed inputs, so both the rows and the value returned for an unlisted input are pinned down.
 * The tests for the direction from a mode to a code first fold a reversed mode onto its normal
 * one, while the opposite direction is looked up directly. The tables are written out by hand
 * rather than computed from each other, so an error in one direction cannot hide behind the same
 * error in the other.
 */
#include "core/palette/palette.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Looks a value up in a table of listed rows; unlisted inputs give the fallback.
int lookup(const std::map<int, int>& rows, int key, int fallback)
{
    // The table is const, so operator[] is not available; find also tells a missing row from a row
    // whose value is 0.
    const auto it = rows.find(key);
    return it == rows.end() ? fallback : it->second;
}

// Rows 0..15 of the palette table and 32..38 of the colouring modes, one column each.
const std::map<int, int> kLibraryCodes = {{0, 1},   {1, 2},   {2, 3},   {3, 4},   {4, 5},   {5, 6},
                                          {6, 7},   {7, 8},   {8, 9},   {9, 10},  {10, 11}, {11, 12},
                                          {12, 13}, {13, 14}, {14, 15}, {15, 16}, {32, 129}, {33, 130},
                                          {34, 131}, {35, 132}, {36, 134}, {37, 133}, {38, 135}};
// Index 16 has no row, so mode 32 lands on 17. Modes 36 and 37 are crossed: 36 gives 22 and 37
// gives 21, as their library codes 134 and 133 are.
const std::map<int, int> kConfigIndexes = {{0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},
                                           {6, 6},   {7, 7},   {8, 8},   {9, 9},   {10, 10}, {11, 11},
                                           {12, 12}, {13, 13}, {14, 14}, {15, 15}, {32, 17}, {33, 18},
                                           {34, 19}, {35, 20}, {36, 22}, {37, 21}, {38, 23}};
// There are no rows for 32..38 here, so the colouring modes are expected to give the same fallback
// as unknown modes.
const std::map<int, int> kDeviceCodes = {{0, 0},   {1, 17},  {2, 10},  {3, 1},   {4, 19},  {5, 20},
                                         {6, 9},   {7, 11},  {8, 15},  {9, 16},  {10, 14}, {11, 21},
                                         {12, 12}, {13, 13}, {14, 18}, {15, 24}};

// A reversed palette (16..31) answers as its normal mode.
int normalMode(int mode)
{
    // 21 becomes 5, while -1 and 32 pass through unchanged.
    return mode >= 16 && mode <= 31 ? mode - 16 : mode;
}

} // namespace

TEST(PaletteTest, ModeTranslationsForEveryMode)
{
    // The range starts below the first mode and ends above 38, the last listed one, so unknown
    // modes on both sides are covered.
    for (int mode = -1; mode <= 45; ++mode) {
        const int base = normalMode(mode);
        // The fallback 14 is also the code of mode 13, so an unknown mode encodes like mode 13.
        EXPECT_EQ(paletteToLibraryCode(mode), lookup(kLibraryCodes, base, 14)) << mode;
        EXPECT_EQ(paletteConfigIndex(mode), lookup(kConfigIndexes, base, 13)) << mode;
        EXPECT_EQ(devicePaletteCode(mode), lookup(kDeviceCodes, base, 29)) << mode;
        // Reversing is its own inverse: 5 gives 21 and 21 gives 5. Modes outside 0..31 have no
        // reversed partner and come back unchanged.
        const int expectedReverse = mode >= 0 && mode <= 15 ? mode + 16 : mode >= 16 && mode <= 31 ? mode - 16 : mode;
        EXPECT_EQ(reversePaletteIndex(mode), expectedReverse) << mode;
        EXPECT_EQ(isReversedPalette(mode), mode >= 16 && mode <= 31) << mode;
        // Looked up with the mode itself. No row has the value 0, so 0 can only mean that the mode
        // has no alarm code.
        const std::map<int, int> alarm = {{32, 2}, {33, 1}, {34, 3}, {35, 4}, {36, 9}, {37, 10}, {38, 11}};
        EXPECT_EQ(colourationAlarmCode(mode), lookup(alarm, mode, 0)) << mode;
    }
    EXPECT_EQ(paletteToLibraryCode(REVERSE_IRONRED2), 14);
    EXPECT_EQ(paletteToLibraryCode(45), 14);
    EXPECT_EQ(reversePaletteIndex(5), 21);
    EXPECT_EQ(reversePaletteIndex(21), 5);
    EXPECT_EQ(reversePaletteIndex(33), 33);
}

TEST(PaletteTest, LibraryCodesToModes)
{
    // Code 14 is left out because its mode, 13, is also the fallback.
    const std::map<int, int> rows = {{1, 0},   {2, 1},   {3, 2},   {4, 3},   {5, 4},   {6, 5},   {7, 6},
                                     {8, 7},   {9, 8},   {10, 9},  {11, 10}, {12, 11}, {13, 12}, {15, 14},
                                     {16, 15}, {129, 32}, {130, 33}, {131, 34}, {132, 35}, {133, 37}, {134, 36},
                                     {135, 38}};
    for (int code = 0; code <= 300; ++code)
        EXPECT_EQ(paletteFromLibraryCode(code), lookup(rows, code, 13)) << code;
    EXPECT_EQ(paletteFromLibraryCode(-1), 13);
    EXPECT_EQ(paletteFromLibraryCode(14), 13);
    EXPECT_EQ(paletteFromLibraryCode(17), 13);
    // Every mode in normal direction survives the trip through its library code.
    for (int mode = 0; mode <= 38; ++mode) {
        // Reversed modes cannot make the trip: 21 encodes as 6, the code of mode 5, and decodes to
        // 5.
        if (mode < 16 || mode > 31) {
            EXPECT_EQ(paletteFromLibraryCode(paletteToLibraryCode(mode)), mode) << mode;
        }
    }
}

TEST(PaletteTest, ConfigurationIndexes)
{
    const std::map<int, int> codes = {{0, 1},   {1, 2},   {2, 3},   {3, 4},   {4, 5},   {5, 6},
                                      {6, 7},   {7, 8},   {8, 9},   {9, 10},  {10, 11}, {11, 12},
                                      {12, 13}, {13, 14}, {14, 15}, {15, 16}, {17, 129}, {18, 130},
                                      {19, 131}, {20, 132}, {21, 133}, {22, 134}, {23, 135}};
    // Index 13 is missing because the fallback gives the same mode.
    const std::map<int, int> modes = {{0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},
                                      {7, 7},   {8, 8},   {9, 9},   {10, 10}, {11, 11}, {12, 12}, {14, 14},
                                      {15, 15}, {17, 32}, {18, 33}, {19, 34}, {20, 35}, {21, 37}, {22, 36},
                                      {23, 38}};
    for (int index = -1; index <= 30; ++index) {
        EXPECT_EQ(paletteCodeFromIndex(index), lookup(codes, index, 0)) << index;
        EXPECT_EQ(paletteModeFromConfigIndex(index), lookup(modes, index, 13)) << index;
    }
    EXPECT_EQ(paletteCodeFromIndex(16), 0);
    EXPECT_EQ(paletteCodeFromIndex(24), 0);
}

TEST(PaletteTest, DeviceAlarmAndNumberCodes)
{
    // The inverse of the device codes above. Code 0 needs no row, since its mode 0 is the
    // fallback.
    const std::map<int, int> device = {{1, 3},   {9, 6},   {10, 2},  {11, 7},  {12, 12}, {13, 13}, {14, 10}, {15, 8},
                                       {16, 9},  {17, 1},  {18, 14}, {19, 4},  {20, 5},  {21, 11}, {24, 15}};
    for (int code = -1; code <= 300; ++code) {
        EXPECT_EQ(paletteModeFromDeviceCode(code), lookup(device, code, 0)) << code;
        // The offset of 16 applies to the fallback too, so an unknown device code gives 16, the
        // reversed form of mode 0.
        EXPECT_EQ(reversedPaletteModeFromDeviceCode(code), lookup(device, code, 0) + 16) << code;
    }
    const std::map<int, int> alarm = {{2, 32}, {1, 33}, {3, 34}, {4, 35}, {9, 36}, {10, 37}, {11, 38}};
    // The fallback 39 lies just above the last colouring mode and so cannot be confused with a
    // listed result.
    for (int code = -1; code <= 30; ++code)
        EXPECT_EQ(paletteModeFromAlarmCode(code), lookup(alarm, code, 39)) << code;
    // The numbers 1..15 reach each of the modes 0..15 except 13, which is what an unknown number
    // gives.
    const std::map<int, int> numbers = {{1, 9},  {2, 2},  {3, 0},  {4, 11}, {5, 12},  {6, 1},  {7, 3},  {8, 7},
                                        {9, 8},  {10, 6}, {11, 14}, {12, 4}, {13, 5}, {14, 10}, {15, 15}};
    for (int number = -1; number <= 30; ++number)
        EXPECT_EQ(paletteModeFromNumber(number), lookup(numbers, number, 13)) << number;
}
