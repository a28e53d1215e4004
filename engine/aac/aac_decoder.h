// Fixed-point AAC Low Complexity decoder: ADTS or ADIF byte streams to interleaved 16-bit
// PCM. Plain functions over one block of caller memory; no allocation, no globals besides
// constant tables, no threads. One instance decodes one stream.
#pragma once

#include <cstdint>

extern "C" {

// One working-memory request, filled by aacGetMemSize and handed to aacCreate.
struct AacMemTab {
    void* base;         // start of the block (set by the caller after allocating)
    uint32_t size;      // bytes needed
    uint32_t alignment; // required alignment of base
};

// One decoding call. The decoder never moves input; it reads inputBytes from it.
struct AacFrameParam {
    const uint8_t* input;
    int16_t* output;       // room for channels x 1024 samples
    uint32_t inputBytes;
    uint32_t consumed;     // out: bytes used, junk before the sync word and padding included
    uint32_t outputBytes;  // out: channels x 1024 x 2
    int32_t channels;      // out
    int32_t sampleRate;    // out, Hz
    int32_t profile;       // out, 1 = LC
};

// Status values: 1 for success, codes with the top bit set for failures.
constexpr int32_t AAC_OK = 1;
constexpr int32_t AAC_ERR_NULL_ARGUMENT = int32_t(0x80000000u);
constexpr int32_t AAC_ERR_MEMORY_TABLE = int32_t(0x80000002u);
constexpr int32_t AAC_ERR_INPUT_EXHAUSTED = int32_t(0x81000000u);
constexpr int32_t AAC_ERR_NULL_INSTANCE = int32_t(0x81000001u);
constexpr int32_t AAC_ERR_ADTS_HEADER = int32_t(0x81000002u);
constexpr int32_t AAC_ERR_ADIF_HEADER = int32_t(0x81000003u);
constexpr int32_t AAC_ERR_RAW_SAMPLE_RATE = int32_t(0x81000004u);
constexpr int32_t AAC_ERR_NO_CHANNELS = int32_t(0x81000006u);
constexpr int32_t AAC_ERR_SYNTAX_ELEMENT = int32_t(0x81000007u);
constexpr int32_t AAC_ERR_RESCALE = int32_t(0x81000008u);
constexpr int32_t AAC_ERR_JOINT_STEREO = int32_t(0x81000009u);
constexpr int32_t AAC_ERR_NOISE_SUBSTITUTION = int32_t(0x8100000au);
constexpr int32_t AAC_ERR_REORDER = int32_t(0x8100000bu);
constexpr int32_t AAC_ERR_TNS = int32_t(0x8100000cu);
constexpr int32_t AAC_ERR_SYNTHESIS = int32_t(0x8100000du);
// Channel count not 1 or 2, or a block whose elements give more or fewer channels than the
// stream declares (nothing is written then).
constexpr int32_t AAC_ERR_CHANNEL_COUNT = int32_t(0x8100000eu);
constexpr int32_t AAC_ERR_RAW_PARAMS = int32_t(0x81000016u);
constexpr int32_t AAC_ERR_CHANNEL_DATA = int32_t(0x81000017u);

constexpr uint32_t AAC_MEMORY_SIZE = 20680;
constexpr uint32_t AAC_MEMORY_ALIGNMENT = 128;

// Fills memTab with the block the decoder needs (base null, size 20680, alignment 128).
// params must be non-null and is not read.
int32_t aacGetMemSize(const void* params, AacMemTab* memTab);

// Clears the block, sets up the instance in it and returns its base as the handle.
// The block must be at least AAC_MEMORY_SIZE bytes and aligned as requested.
int32_t aacCreate(const void* params, const AacMemTab* memTab, void** handleOut);

// Decodes one raw data block from frame->input to frame->output.
int32_t aacDecodeFrame(void* handle, AacFrameParam* frame);

// info[0] channels, info[1] output sample rate, info[2] profile; zeros for a null handle.
int32_t aacGetFrameInfo(const void* handle, int32_t info[3]);

} // extern "C"
