// Upscalix: the super-resolution library behind the player's AISuperImageFilter (our stand-in
// for the maker's closed library, with its names and records). Every call answers 0 on
// success and kFailure otherwise.
//
// Model file (our own format, kModelSize = 32 bytes, little-endian):
//   0  "USRM"            4  u32 version 1      8  u32 kernel (0 bicubic, 1 Lanczos-3)
//   12 f32 sharpening, 0..kMaxSharpening       16 u32 scale 2
//   20 u32 0             24 u32 0              28 u32 CRC-32 (zlib) of bytes 0..27
// Anything else - missing, empty, shorter or longer, another magic, version, kernel, scale or
// checksum - is refused by OrvTSR_GetModelSize and OrvTSR_CreateModel.
//
// Codec pattern: the caller asks for memory (OrvTSR_GetModelSize, OrvTSR_GetMemSize), allocates
// every table entry of non-zero size whose no-allocation flag is 0 at the requested alignment
// (always at least 16) and both image buffers, and the library builds its state inside that
// memory. Entries marked "no allocation" are memory the library supplies itself: it
// allocates them in OrvTSR_CreateModel / OrvTSR_Create and frees them in OrvTSR_ReleaseModel /
// OrvTSR_Net_HandleRelease. The model bytes are needed only until OrvTSR_CreateModel returns.
//
// The transform (OrvTSR_Process): a 2x upscale of an 8-bit grey w x h picture into the
// caller's (2w) x (2h) buffer.
//  1. Every output pixel x' samples the source at u = (x' + 0.5) / 2 - 0.5 (pixel centres
//     aligned), so even outputs sit at i - 0.25 and odd ones at i + 0.25. The kernel is
//     separable: bicubic (Keys, a = -0.5, taps -1..2) or Lanczos-3 (sinc(d) sinc(d / 3),
//     taps -2..3, normalised to sum 1); source indices are clamped to the picture.
//  2. Mild sharpening: U is the upscaled picture before rounding, B its 3x3 binomial blur
//     ([1 2 1] x [1 2 1] / 16, edges clamped); the output is round(U + s (U - B)) clamped to
//     0..255, s the model's sharpening amount.
// Weights are fixed-point (1/4096), the intermediate pictures 1/16 of a grey level, so the
// result is deterministic and within one level of the exact computation; a constant picture
// stays exactly constant.
//
// Threading: a model or network handle is used by one thread at a time; separate handles
// share nothing (the test control below is guarded).
#pragma once

#include "platform/ispora/stand_in_control.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#define UPSCALIX_API __attribute__((visibility("default")))

extern "C" {

// One memory-table entry (48 bytes): size and alignment asked for by the library, the block
// the caller allocated, and the flag that marks memory the library supplies itself.
typedef struct ORVTSR_MEM_TAB {
    uint64_t size;
    int32_t alignment;
    uint8_t reserved0[12];
    void* base;
    uint8_t reserved1[8];
    int32_t noAllocation;
    int32_t reserved2;
} ORVTSR_MEM_TAB;

// Model parameters (80 bytes): the model file's length and bytes, the constant 30.
typedef struct ORVTSR_MODEL_PARAM {
    int32_t reserved0;
    int32_t modelLength;
    const void* model;
    int32_t constant30;
    uint8_t reserved1[60];
} ORVTSR_MODEL_PARAM;

// Network parameters (28 bytes): frame size and scale (always 2).
typedef struct ORVTSR_NET_PARAM {
    int32_t width;
    int32_t height;
    uint8_t scale;
    uint8_t reserved[19];
} ORVTSR_NET_PARAM;

// The model configuration block (1640 bytes) that OrvTSR_InitModel fills; the caller sets
// `extension` to a 60-byte record whose first int32 is 4 before OrvTSR_GetMemSize.
typedef struct ORVTSR_INIT_BLOCK {
    uint8_t data[1616];
    void* extension;
    uint8_t reserved[16];
} ORVTSR_INIT_BLOCK;

// The two image buffers (one alignment for both); sizes from OrvTSR_GetMemSize, buffers
// allocated by the caller.
typedef struct ORVTSR_IMAGE_BUFFERS {
    int32_t size0;
    int32_t alignment;
    void* buffer0;
    int32_t size1;
    void* buffer1;
} ORVTSR_IMAGE_BUFFERS;

// Per-frame parameters (12 bytes).
typedef struct ORVTSR_FRAME_PARAM {
    int32_t width;
    int32_t height;
    uint8_t scale;
} ORVTSR_FRAME_PARAM;

UPSCALIX_API int OrvTSR_GetModelSize(const ORVTSR_MODEL_PARAM* modelParams, ORVTSR_MEM_TAB* modelTable);
UPSCALIX_API int OrvTSR_CreateModel(const ORVTSR_MODEL_PARAM* modelParams, ORVTSR_MEM_TAB* modelTable,
                                    void** model);
UPSCALIX_API int OrvTSR_InitModel(void* initBlock, void* model, int32_t height, int32_t width);
UPSCALIX_API int OrvTSR_GetMemSize(const ORVTSR_NET_PARAM* netParams, const void* initBlock,
                                   ORVTSR_IMAGE_BUFFERS* imageBuffers, ORVTSR_MEM_TAB* netTable);
UPSCALIX_API int OrvTSR_Create(const ORVTSR_NET_PARAM* netParams, ORVTSR_IMAGE_BUFFERS* imageBuffers,
                               void* initBlock, ORVTSR_MEM_TAB* netTable, void** net);
UPSCALIX_API int OrvTSR_Process(const uint8_t* in, uint8_t* out, const ORVTSR_FRAME_PARAM* frameParams, void* net);
UPSCALIX_API int OrvTSR_Net_HandleRelease(void* net);
UPSCALIX_API int OrvTSR_ReleaseModel(void* model);

} // extern "C"

static_assert(sizeof(ORVTSR_MEM_TAB) == 48, "memory-table entry");
static_assert(offsetof(ORVTSR_MEM_TAB, base) == 24 && offsetof(ORVTSR_MEM_TAB, noAllocation) == 40, "entry fields");
static_assert(sizeof(ORVTSR_MODEL_PARAM) == 80 && offsetof(ORVTSR_MODEL_PARAM, constant30) == 16, "model record");
static_assert(sizeof(ORVTSR_NET_PARAM) == 28, "network parameters");
static_assert(sizeof(ORVTSR_INIT_BLOCK) == 1640 && offsetof(ORVTSR_INIT_BLOCK, extension) == 1616, "init block");
static_assert(sizeof(ORVTSR_FRAME_PARAM) == 12, "frame parameters");

namespace Upscalix {

constexpr int kFailure = -1;
constexpr int kTableEntries = 8;
constexpr int kModelSize = 32;
constexpr int kMinAlignment = 16;
constexpr float kMaxSharpening = 2.0f;
// Largest side the network accepts; larger frames are refused by OrvTSR_GetMemSize (their
// buffer sizes would not fit the int32 fields anyway).
constexpr int kMaxSide = 16384;

enum class Kernel : uint32_t { Bicubic = 0, Lanczos3 = 1 };

// The model file for kernel and sharpening amount.
UPSCALIX_API std::vector<uint8_t> encodeModel(Kernel kernel, float sharpening);

// The two model files the build ships beside the programs.
constexpr const char* kRealtimeModelFile = "Upscalix_Realtime_V1.0.3_640_512_X86_build20230714.bin";
constexpr const char* kSnapshotModelFile = "Upscalix_Snapshot_V1.0.3_640_512_X86_build20230714.bin";
// What they hold: the real-time model is the fast one.
constexpr Kernel kRealtimeKernel = Kernel::Bicubic;
constexpr float kRealtimeSharpening = 0.25f;
constexpr Kernel kSnapshotKernel = Kernel::Lanczos3;
constexpr float kSnapshotSharpening = 0.35f;

namespace TestControl {

using Call = StandIn::Call;

// Clears the log and every planned failure.
UPSCALIX_API void reset();
// Every OrvTSR_ call since the last reset, in order, with its answer.
UPSCALIX_API std::vector<Call> calls();
// The n-th call (1-based, counted from now) of the named OrvTSR_ function answers kFailure
// and does nothing else.
UPSCALIX_API void failCall(const std::string& function, int n);
// Memory blocks the library allocated itself and has not yet freed (all handles together).
UPSCALIX_API int64_t internalBlocks();
// From now until the next reset, OrvTSR_GetMemSize reports alignment for the image buffers
// (any value, also 0 or negative), and OrvTSR_Create then asks the buffers only for the
// library's minimum alignment.
UPSCALIX_API void setBufferAlignment(int32_t alignment);

} // namespace TestControl
} // namespace Upscalix
