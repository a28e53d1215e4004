// Ispora: the image-signal-processing library behind OndraSDK::ISPProcess (our stand-in for
// the maker's closed library, with its names and records). Every call answers 0 on success.
//
// The grey scale is the raw count itself: samples are 14-bit counts 0..16383 (larger ones are
// clamped), and the automatic gain window, the manual window (524/525), the alarm levels
// (526/527) and the stage's autoAGCRange are counts on that scale.
//
// Codec pattern: IFR_ISP_GetMemSize fills two memory-table entries; IFR_ISP_AllocMemTab
// allocates them; IFR_ISP_Create builds the instance inside that memory and allocates nothing.
//
// What the calls do:
// - IFR_ISP_Process: clamps its input copy to 16383; runs the temporal noise filter in place
//   when 1793 = 1 (a recursive average with the previous frame, weight 774 in 0..100, reset
//   where the difference exceeds kMotionThreshold; the first frame of a size passes
//   unchanged); builds a 16384-bin histogram; chooses the gain window - manual (525, 524)
//   when 523 = 1, else automatic: the 0.1 % and 99.9 % percentiles, with algorithm 1
//   (522 = 1) linear between them and algorithm 2 (522 = 2) a plateau-clipped cumulative
//   histogram inside them; a window with low = high becomes high = low + 1. It writes the
//   raw-to-8-bit table for counts 0..16383 into the ISP block (16384 bytes), then applies
//   brightness 768 (offset (b - 50) x 2.55) and contrast 769 (gain c / 50 around 128),
//   clamped. Results: [0] frame minimum, [1] frame maximum, [2] window high, [3] window low.
//   The output record's buffers are remembered for the calls that follow.
// - AGC_RUN: maps its copy through the table into the 8-bit picture; non-zero when no table
//   was built for this frame size.
// - DDE_V3_GetRawDetail: detail = table[r] - table[box 5x5 mean of r], kept in the instance;
//   written as 128 + detail (clamped) when a detail buffer is given. Does nothing when 770 = 0
//   and no buffer is given.
// - DDE_V3_AddHfDetail: with 538 = 0 adds detail x 770 / 50 to the picture (clamped); with
//   538 = 1 leaves it alone (the colour-mapping layer enhances the coloured picture).
// - NR_V2_1_Filter8bit: when 1856 = 1, a 3x3 sigma filter: the mean of the centre and the
//   neighbours within +-T of it, T = 775 x 32 / 100 levels; a pixel with fewer than two such
//   neighbours is an impulse and takes the median of its eight neighbours. The 8-bit
//   working buffer is the scratch.
// - IFR_ISP_GetConfig kind 1: 528 and 529 = the table value at alarm levels 526 and 527; 530
//   and 531 = 1 when that level lies inside the gain window; any other stored key its value.
// - IFR_ISP_SetConfig kind 1 {key, value}: stores a known key (unknown keys are refused).
//   164, 534, 535, 536, 776, 1321 and 2048 are stored only. Kind 3 is a parameter set:
//   "ISPP", u32 version 1, u32 count, count x {i32 key, i32 value}, applied as kind-1
//   settings when every key is known; any other content (null included) is refused and
//   changes nothing.
// Defaults: algorithm 1, automatic mode, brightness 50, contrast 50, sharpening 0,
// enhancement flag 0, both noise filters off, alarm levels 0.
//
// AGC_RUN (on a pool thread) and DDE_V3_GetRawDetail (on the caller) may run at the same time
// on one instance: they touch disjoint state.
#pragma once

#include "platform/ispora/stand_in_control.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" {

typedef struct IFR_ISP_CREATE_PARAM {
    int32_t width;
    int32_t height;
    int32_t reserved0;
    int32_t reserved1;
} IFR_ISP_CREATE_PARAM;

// One memory-table entry (24 bytes): size and alignment asked for, the block given.
typedef struct IFR_MEM_TAB {
    uint64_t size;
    uint32_t alignment;
    uint32_t reserved;
    void* base;
} IFR_MEM_TAB;

typedef struct IFR_ISP_INPUT {
    int32_t width;
    int32_t height;
    uint16_t* data;
} IFR_ISP_INPUT;

// 200 bytes: four results, then the caller's 8-bit working buffer, 8-bit picture and the
// 16384-byte ISP block.
typedef struct IFR_ISP_OUTPUT {
    uint16_t results[4];
    uint8_t* work;
    uint8_t* picture;
    uint8_t* ispBlock;
    uint8_t reserved[168];
} IFR_ISP_OUTPUT;

typedef struct IFR_ISP_CONFIG_PAIR {
    int32_t key;
    int32_t value;
} IFR_ISP_CONFIG_PAIR;

int IFR_ISP_GetMemSize(const IFR_ISP_CREATE_PARAM* param, IFR_MEM_TAB* tab);
int IFR_ISP_AllocMemTab(IFR_MEM_TAB* tab, int count);
int IFR_ISP_FreeMemTab(IFR_MEM_TAB* tab, int count);
int IFR_ISP_Create(const IFR_ISP_CREATE_PARAM* param, IFR_MEM_TAB* tab, void** handle);
int IFR_ISP_SetConfig(void* handle, int kind, const void* data, uint32_t size);
int IFR_ISP_GetConfig(void* handle, int kind, void* data, uint32_t size);
int IFR_ISP_Process(void* handle, const IFR_ISP_INPUT* input, int flags, IFR_ISP_OUTPUT* output);
int AGC_RUN(void* handle, const IFR_ISP_INPUT* input, int flags, IFR_ISP_OUTPUT* output);
int DDE_V3_GetRawDetail(void* handle, const uint16_t* raw, uint8_t* detail);
int DDE_V3_AddHfDetail(void* handle, const uint16_t* raw, uint8_t* picture);
int NR_V2_1_Filter8bit(void* handle, uint16_t height, uint16_t width, uint8_t* picture);

} // extern "C"

static_assert(sizeof(IFR_MEM_TAB) == 24, "memory-table entry");
static_assert(sizeof(IFR_ISP_OUTPUT) == 200, "output record");

namespace Ispora {

constexpr int kMaxSide = 8192;
constexpr int kMotionThreshold = 256;
constexpr int kFailure = -1;

namespace TestControl {

using Call = StandIn::Call;

// Clears the log and every planned failure.
void reset();
std::vector<Call> calls();
// The n-th call (1-based, counted from now) of the named function answers kFailure and does
// nothing else.
void failCall(const std::string& function, int n);

} // namespace TestControl
} // namespace Ispora
