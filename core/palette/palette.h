// The program's palette numbering and its translations to the palette codes of the image
// processing library (OndraSDK::ImagePaletteParameters::PaletteType) and to the other
// numberings that records carry. Iron red 2 (mode 13, code 14, index 13) is the fallback
// between modes, library codes and configuration indexes. The palette direction travels
// beside a library code, not in it.
#pragma once

enum PseudoColorMode : int {
    WHITEHOT = 0,
    ICEFIRE = 1,
    RAINBOW = 2,
    BLACKHOT = 3,
    REDHOT = 4,
    GREENHOT = 5,
    MIX1 = 6,
    MIX2 = 7,
    COLOR1 = 8,
    COLOR2 = 9,
    DARKBROWN = 10,
    DARKBULE = 11,
    IRONRED1 = 12,
    IRONRED2 = 13,
    RAIN = 14,
    BLUERED = 15,
    REVERSE_WHITEHOT = 16,
    REVERSE_ICEFIRE = 17,
    REVERSE_RAINBOW = 18,
    REVERSE_BLACKHOT = 19,
    REVERSE_REDHOT = 20,
    REVERSE_GREENHOT = 21,
    REVERSE_MIX1 = 22,
    REVERSE_MIX2 = 23,
    REVERSE_COLOR1 = 24,
    REVERSE_COLOR2 = 25,
    REVERSE_DARKBROWN = 26,
    REVERSE_DARKBULE = 27,
    REVERSE_IRONRED1 = 28,
    REVERSE_IRONRED2 = 29,
    REVERSE_RAIN = 30,
    REVERSE_BLUERED = 31,
    LOW_TEMP_COLORATION = 32,
    HIGH_TEMP_COLORATION = 33,
    INTERVAL_COLORATION = 34,
    INSULATION_COLORATION = 35,
    HIGH_TEMP_TWO_COLOR = 36,
    LOW_TEMP_TWO_COLOR = 37,
    RANGE_TWO_COLOR = 38,
    NO_PALETTE = 39,
};

// 0..15 and 16..31 exchanged; other modes unchanged.
int reversePaletteIndex(int mode);
bool isReversedPalette(int mode);
// Mode -> library code (1..16 for the palettes in either direction, 129..135 for the
// colouring modes; 14 for any other mode).
int paletteToLibraryCode(int mode);
// Library code -> mode in normal direction; 13 for unknown codes (14 and 17 included).
int paletteFromLibraryCode(int libraryCode);
// Mode -> palette number of the stored image-process configuration (0..15, 17..23); 13 else.
int paletteConfigIndex(int mode);
// Configuration index -> library code; 0 for indexes outside 0..15 and 17..23.
int paletteCodeFromIndex(int configIndex);
// Configuration index -> mode; 13 for unknown indexes (13 and 16 included).
int paletteModeFromConfigIndex(int configIndex);
// Mode <-> palette code of the camera; 29 for the colouring modes and unknown modes.
int devicePaletteCode(int mode);
int paletteModeFromDeviceCode(int deviceCode);
int reversedPaletteModeFromDeviceCode(int deviceCode);
// Colouring mode <-> alarm colouring code; 0 and 39 (no palette) for the others.
int colourationAlarmCode(int mode);
int paletteModeFromAlarmCode(int alarmCode);
// 1-based palette number of the palette list -> mode; 13 else.
int paletteModeFromNumber(int number);
