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
    float* temperatures;    // 32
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

} // extern "C"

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

namespace TestControl {

using Call = StandIn::Call;

void reset();
std::vector<Call> calls();
// The n-th call (1-based, counted from now) of the named function answers kFailure.
void failCall(const std::string& function, int n);

} // namespace TestControl
} // namespace Tintalert
