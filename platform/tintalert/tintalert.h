// Tintalert: the colour-mapping and alarm library behind the image library's ISP stage and
// colouring filters (our stand-in for the maker's closed library, with its names and
// records). Every call answers 0 on success.
//
// Codec pattern: CE_GetMemSize fills two memory-table entries, CE_AllocMemTab allocates them,
// CE_Create builds the instance inside that memory; CE_FreeMemTab frees them.
//
// CE_SetConfig kind 1 {key, value}: key 16 the alarm type (0 none, 1 high, 2 low, 3 interval,
// 4 insulation, 5 high-two, 6 low-two, 7 range-two, 8 humidity), key 17 a flag; both stored.
// Kind 3 with (null, 0) selects the built-in settings (alarm type 0, flag 0).
//
// CE_ColorBarCalc_Process checks its pointers and the frame size (params 20/22). When params
// byte 0 is 1 and the alarm type is not 0, it puts every raw count r of the copy at data 24
// into a class (0 none, 1, 2) in the byte map at data 16, with L1 = params u16 @44 and
// L2 = params u16 @34:
//   1 high: class 1 r > L1            2 low: class 1 r < L1
//   3 interval: class 1 min(L1,L2) <= r <= max(L1,L2)
//   4 insulation: class 1 r < L1, class 2 r > L2
//   5 high-two: class 1 r > L1, class 2 r > L2
//   6 low-two: class 1 r < L1, class 2 r < L2
//   7 range-two: class 1 r < L1, class 2 r > L2
//   8 humidity: class 1 r <= L1
// Where both classes apply, class 2 wins. The 256-entry table at data 40 holds the class of
// each 8-bit level by the same rules with the levels L1 = params byte 29 and L2 = params
// byte 24. Result bytes of the data record: @56 the first level whose class is not 0, @61 the
// last (0, 0 when none), @66 1 when any pixel has a class, @67 the alarm type. Without an
// alarm everything is 0 except @67.
//
// Colouring (CE_CorlorMap_Process) writes an NV16 picture: the Y plane, then one chroma byte
// per pixel, the Cb (even x) or the Cr (odd x) of that pixel's own colour. Palette entries
// are the bytes Y, Cb, Y, Cr; h is the palette height (params u16 @10) and the entries come
// from data @48. Colours turn into RGB with the integer NV16 pair formula
//   dR = 1375 (Cr-128) / 1000, dG = (-343750 (Cb-128) - 703125 (Cr-128)) / 1000000,
//   dB = 1734375 (Cb-128) / 1000000, R = Y + dR ... clamped to 0..255,
// so a colour from CE_PC_8bitToRGB equals what the picture converter gives for a pixel pair
// coloured with the same entry.
//  - palette colouring (params byte 0 = 0, byte 2 = 0): entry round(grey (h-1) / 255);
//  - temperature colouring (byte 2 = 1): the matrix at data @32 holds whole degrees (null is
//    refused); entry k stands for third - (h-1) + k, where third is params u16 @8
//    sign-extended; the index is clamped to 0..h-1. Params u16 @6 is recorded for the bar;
//  - alarm colouring (byte 0 = 1): pixel classes from the byte map @16. With key 17 = 0,
//    class 0 is grey (Y = grey, chroma 128), class 1 takes palette row 0 at its grey and
//    class 2 row 1 when the palette has two rows (insulation, alarm type 4), else row 0.
//    With key 17 = 1, class 0 takes the palette at its grey and the classes take fixed
//    colours (Y, Cb, Cr) by the alarm type in params byte 4: high-two 1 yellow (210, 16, 146),
//    2 red (81, 90, 240); low-two 1 cyan (170, 166, 16), 2 blue (41, 240, 110); range-two
//    1 blue, 2 red; humidity 1 blue.
//  - the colour bar: RGB24, 20 pixels wide, h rows, hottest at the top (row r shows entry
//    h-1-r); alarm colouring paints the rows of alarm levels (level table @40) as pixels of
//    that level and class would be painted. h goes to the output's barRows;
//  - the working table receives the h applied entries (row 0 of the palette).
// CE_ImageEnhance_Process adds detail - 128 to every Y, clamped; the chroma is untouched.
// CE_PD_Process computes the dew point (Magnus form, 17.62 / 243.12) of air temperature T and
// relative humidity RH (percent, above 100 counts as 100) plus the third value as a margin;
// RH <= 0 or a non-finite result is refused. CE_PC_8bitToRGB gives 0xFFRRGGBB of entry
// values[i] for both modes; the caller keeps the indices inside the palette.
#pragma once

#include "platform/ispora/stand_in_control.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" {

typedef struct CE_SIZE {
    int32_t width;
    int32_t height;
} CE_SIZE;

typedef struct CE_MEM_TAB {
    uint64_t size;
    uint32_t alignment;
    uint32_t reserved;
    void* base;
} CE_MEM_TAB;

typedef struct CE_CONFIG_PAIR {
    int32_t key;
    int32_t value;
} CE_CONFIG_PAIR;

// 104 bytes; the fields the image library fills.
typedef struct _CE_PARAMS {
    uint8_t colorType;      // 0: 1 = alarm colouring
    uint8_t agcAlgorithm;   // 1
    uint8_t barValue8;      // 2 (filters: process mode)
    uint8_t levelInside1;   // 3
    uint8_t levelInside2;   // 4
    uint8_t pad5;
    uint16_t barValue16;    // 6
    uint16_t tempField3;    // 8
    uint16_t paletteHeight; // 10
    uint16_t windowHigh;    // 12
    uint16_t windowLow;     // 14
    uint16_t frameMinimum;  // 16
    uint16_t frameMaximum;  // 18
    uint16_t width;         // 20
    uint16_t height;        // 22
    uint8_t level2Grey;     // 24
    uint8_t pad25[4];
    uint8_t level1Grey;     // 29
    uint8_t pad30[4];
    uint16_t alarmLevel2;   // 34
    uint8_t pad36[8];
    uint16_t alarmLevel1;   // 44
    uint8_t reserved[58];
} _CE_PARAMS;

// 232 bytes; the buffers and result bytes of one frame.
typedef struct _CE_ALG_COLORBARCALC_DATA {
    uint8_t* ispBlock;      // 0
    uint8_t* grey;          // 8
    uint8_t* classMap;      // 16
    uint16_t* raw;          // 24
    const int32_t* temperatures; // 32: whole degrees per pixel (temperature colouring)
    uint32_t* levelTable;   // 40
    const uint32_t* palette; // 48
    uint8_t firstLevel;     // 56
    uint8_t pad57[4];
    uint8_t lastLevel;      // 61
    uint8_t pad62[4];
    uint8_t anyPixel;       // 66
    uint8_t alarmType;      // 67
    uint8_t reserved[164];
} _CE_ALG_COLORBARCALC_DATA;

int CE_GetMemSize(const CE_SIZE* size, CE_MEM_TAB* tab);
int CE_AllocMemTab(CE_MEM_TAB* tab, int count);
int CE_Create(const CE_SIZE* size, CE_MEM_TAB* tab, void** handle);
int CE_SetConfig(void* handle, int kind, const void* data, uint32_t size);
int CE_ColorBarCalc_Process(void* handle, _CE_PARAMS* params, _CE_ALG_COLORBARCALC_DATA* data);
int CE_FreeMemTab(CE_MEM_TAB* tab, int count);

// 192 bytes: where CE_CorlorMap_Process writes its results.
typedef struct _CE_COLORMAP_OUTPUT {
    uint8_t* picture;  // 0: NV16, width x height x 2 bytes
    uint8_t* colorBar; // 8: RGB24, 20 x h pixels
    uint32_t* table;   // 16: h entries
    uint32_t barRows;  // 24: written by the library
    uint32_t pad28;
    uint8_t reserved[160];
} _CE_COLORMAP_OUTPUT;

// 68 bytes: input of the dew-point calculation.
typedef struct _CE_PD_INPUT {
    uint8_t flag; // 1
    uint8_t pad1[3];
    float airTemperature; // degrees
    float humidity;       // percent
    float third;          // margin in degrees
    uint8_t reserved[52];
} _CE_PD_INPUT;

// 64 bytes; the first float is the temperature the humidity mode marks, in degrees.
typedef struct _CE_PD_OUTPUT {
    float temperature;
    uint8_t reserved[60];
} _CE_PD_OUTPUT;

int CE_CorlorMap_Process(void* handle, _CE_PARAMS* params, _CE_ALG_COLORBARCALC_DATA* data,
                         _CE_COLORMAP_OUTPUT* output);
int CE_ImageEnhance_Process(void* handle, const uint8_t* grey, const uint8_t* detail, uint8_t* nv16);
int CE_PD_Process(const _CE_PD_INPUT* input, _CE_PD_OUTPUT* output);
int CE_PC_8bitToRGB(uint8_t mode, const int32_t* values, uint32_t count, const uint32_t* palette,
                    uint32_t* colours);

} // extern "C"

static_assert(sizeof(_CE_COLORMAP_OUTPUT) == 192 && offsetof(_CE_COLORMAP_OUTPUT, barRows) == 24,
              "_CE_COLORMAP_OUTPUT");
static_assert(sizeof(_CE_PD_INPUT) == 68 && offsetof(_CE_PD_INPUT, airTemperature) == 4, "_CE_PD_INPUT");
static_assert(sizeof(_CE_PD_OUTPUT) == 64, "_CE_PD_OUTPUT");

static_assert(sizeof(CE_MEM_TAB) == 24, "memory-table entry");
static_assert(sizeof(_CE_PARAMS) == 104, "_CE_PARAMS");
static_assert(offsetof(_CE_PARAMS, barValue16) == 6 && offsetof(_CE_PARAMS, tempField3) == 8 &&
                  offsetof(_CE_PARAMS, paletteHeight) == 10 && offsetof(_CE_PARAMS, windowHigh) == 12 &&
                  offsetof(_CE_PARAMS, windowLow) == 14 && offsetof(_CE_PARAMS, frameMinimum) == 16 &&
                  offsetof(_CE_PARAMS, frameMaximum) == 18 && offsetof(_CE_PARAMS, width) == 20 &&
                  offsetof(_CE_PARAMS, height) == 22 && offsetof(_CE_PARAMS, level2Grey) == 24 &&
                  offsetof(_CE_PARAMS, level1Grey) == 29 && offsetof(_CE_PARAMS, alarmLevel2) == 34 &&
                  offsetof(_CE_PARAMS, alarmLevel1) == 44,
              "_CE_PARAMS offsets");
static_assert(sizeof(_CE_ALG_COLORBARCALC_DATA) == 232, "_CE_ALG_COLORBARCALC_DATA");
static_assert(offsetof(_CE_ALG_COLORBARCALC_DATA, grey) == 8 && offsetof(_CE_ALG_COLORBARCALC_DATA, classMap) == 16 &&
                  offsetof(_CE_ALG_COLORBARCALC_DATA, raw) == 24 &&
                  offsetof(_CE_ALG_COLORBARCALC_DATA, temperatures) == 32 &&
                  offsetof(_CE_ALG_COLORBARCALC_DATA, levelTable) == 40 &&
                  offsetof(_CE_ALG_COLORBARCALC_DATA, palette) == 48 &&
                  offsetof(_CE_ALG_COLORBARCALC_DATA, firstLevel) == 56 &&
                  offsetof(_CE_ALG_COLORBARCALC_DATA, lastLevel) == 61 &&
                  offsetof(_CE_ALG_COLORBARCALC_DATA, anyPixel) == 66 &&
                  offsetof(_CE_ALG_COLORBARCALC_DATA, alarmType) == 67,
              "_CE_ALG_COLORBARCALC_DATA offsets");

namespace Tintalert {

constexpr int kFailure = -1;
constexpr int kMaxSide = 8192;

// RGB of a palette entry (bytes Y, Cb, Y, Cr) by the integer NV16 pair formula, as 0xFFRRGGBB.
uint32_t entryToRgb(uint32_t entry);

namespace TestControl {

using Call = StandIn::Call;

void reset();
std::vector<Call> calls();
// The n-th call (1-based, counted from now) of the named function answers kFailure.
void failCall(const std::string& function, int n);

} // namespace TestControl
} // namespace Tintalert
