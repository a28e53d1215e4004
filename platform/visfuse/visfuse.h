// Visfuse: the fusion and registration library behind the image library's fusion, blending
// and registration classes (our stand-in for the maker's closed library, with its names and
// records). Every call answers 1 on success and 0 on failure.
//
// There is no release call, so the layer allocates nothing of its own: its state and its
// scratch plane live in the caller's work block, whose size and alignment OrvTVF_GetMemSize
// reports. An instance has a first (visible) size w1 x h1 and a second (thermal) size
// w2 x h2; pictures are NV16 (Y plane, then one chroma byte per pixel, Cb at even and Cr at
// odd x).
//
// OrvTVF_Create refuses a null, too small or misaligned block and sizes <= 0. Defaults:
// mode 1, registration (0, 0, 1000, 1000, 0, 0, 1000), blending ratio 50, fusion area the
// whole second picture.
//
// OrvTVF_SetConfig takes command 2 and a block {u32 count, 4 pad bytes, count x {u32 key,
// i32 value, pointer slot 1, pointer slot 2}}; it refuses another command, a count above
// 200 or a size below 8 + 24 count. Keys 1 to 4 must equal the create sizes, mode 0x10000001
// must be 1..5 and the scales 0x20000003, 0x20000004 and 0x20000007 must be > 0; otherwise
// the whole block is refused and nothing in it is applied. Values are stored by key. Table
// pointers (0x4000000C to 0x40000010, int32 entries, taken from slot 1 or else slot 2) are
// kept, not copied: the caller owns the tables and keeps them alive.
//
// Match_Process registers the first picture to the second size: output pixel (u, v) takes
// the first picture at x = (k5 + u) k7 / k3, y = (k6 + v) k7 / k4 (k3..k7 the registration
// keys 0x20000003..7): Y bilinear, chroma from the nearest pixel pair; outside the first
// picture the pixel is black (Y 0, chroma 128). With the defaults and equal sizes this is
// the identity. Refuses an input below 2 w1 h1 bytes or an output below 2 w2 h2.
//
// OrvTVF_Process: input the visible NV16 (n = 2 w2 h2 bytes), then the thermal NV16 (n
// bytes); output n bytes. The area is the fusion area (0x50000002..5: x, y, width, height)
// clipped to the frame and widened to whole pixel pairs. By mode:
//   1 thermal;
//   2 picture-in-picture: thermal inside the area, visible outside; 0x50000001 is the
//     thermal opacity in percent inside the area (0 or >= 100 opaque);
//   3 fusion: inside the area the thermal chroma and the luma
//       thermalY T[thermalY] / 1024 + g L[visY - lowpass(visY) + 128]
//     (lowpass: the 5 x 5 kernel 0x4000000E normalised by its sum, borders repeated; L the
//     limiter 0x40000010 with its index clamped to 0..255; T table 0x4000000D;
//     g = (0x40000001 / 100) (0x40000003 / 4096) (0x4000000C[visY] / 1024)), rounded and
//     clamped; thermal outside. Without the tables the area stays thermal;
//   4 blending: inside the area every byte (r thermal + (100 - r) visible + 50) / 100 with
//     r = 0x40000013 clamped to 0..100; thermal outside;
//   5 as 3 inside the area, visible outside.
#pragma once

#include "platform/ispora/stand_in_control.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" {

typedef struct ORV_TVF_CREATE_PARAM {
    int32_t width1;
    int32_t height1;
    int32_t width2;
    int32_t height2;
    uint8_t reserved[16];
} ORV_TVF_CREATE_PARAM;

typedef struct ORV_TVF_MEM {
    uint32_t size;
    uint32_t alignment;
    void* base;
} ORV_TVF_MEM;

typedef struct ORV_TVF_CONFIG_ENTRY {
    uint32_t key;
    int32_t value;
    const void* slot1;
    const void* slot2;
} ORV_TVF_CONFIG_ENTRY;

typedef struct ORV_TVF_CONFIG_BLOCK {
    uint32_t count;
    uint8_t pad[4];
    ORV_TVF_CONFIG_ENTRY entries[200];
} ORV_TVF_CONFIG_BLOCK;

int OrvTVF_GetMemSize(const ORV_TVF_CREATE_PARAM* create, ORV_TVF_MEM* mem);
int OrvTVF_Create(const ORV_TVF_CREATE_PARAM* create, ORV_TVF_MEM* mem, void** handle);
int OrvTVF_SetConfig(void* handle, int command, const void* block, uint32_t size);
int OrvTVF_Process(void* handle, int command, const uint8_t* input, uint32_t inputSize, uint8_t* output,
                   uint32_t outputSize);
int Match_Process(void* handle, const uint8_t* input, uint32_t inputSize, uint8_t* output, uint32_t outputSize);

} // extern "C"

static_assert(sizeof(ORV_TVF_CREATE_PARAM) == 32, "create parameters");
static_assert(sizeof(ORV_TVF_MEM) == 16, "work memory record");
static_assert(sizeof(ORV_TVF_CONFIG_ENTRY) == 24, "configuration entry");
static_assert(sizeof(ORV_TVF_CONFIG_BLOCK) == 4808 && offsetof(ORV_TVF_CONFIG_BLOCK, entries) == 8,
              "configuration block");

namespace Visfuse {

constexpr int kSuccess = 1;
constexpr int kFailure = 0;
constexpr int kMaxSide = 8192;
constexpr uint32_t kMaxEntries = 200;

namespace TestControl {

// One call; OrvTVF_SetConfig logs one call per entry of the block (kind = command, key,
// value, slot1/slot2, size = the block size, result = the block's answer).
using Call = StandIn::Call;

void reset();
std::vector<Call> calls();
// The n-th call (1-based, counted from now) of the named function answers kFailure.
void failCall(const std::string& function, int n);

} // namespace TestControl
} // namespace Visfuse
