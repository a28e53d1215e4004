/* The decompressor of compressed raw frames: per-column vertical prediction with
 * variable-width residual blocks, read most significant bit first. Codec style: the caller
 * asks for the memory sizes, supplies every block at the requested alignment, creates an
 * instance inside that memory and decodes one frame per call; the instance allocates
 * nothing. Every function answers 0 on success or one of the negative codes below.
 *
 * Compressed frame (big-endian): width (2), height or an auxiliary value (2), mode byte
 * (top two bits set, mode in bits 5-0), an unread byte, format type (bits 5-0, 1 to 44),
 * then for a mode other than 0 a count byte and the height (2). The header is 10 bytes when
 * the count is above 1 or the mode is 2, else 5. The payload follows; the frame's last four
 * bytes give the payload length. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    RAWUNPACK_OK = 0,
    RAWUNPACK_ERR_NO_BLOCK = -3,       /* a memory record with a size has no block */
    RAWUNPACK_ERR_SMALL_BLOCK = -5,    /* a memory block is smaller than required */
    RAWUNPACK_ERR_MISALIGNED = -7,     /* a memory block is not aligned as its record asks */
    RAWUNPACK_ERR_NO_SAMPLES = -11,    /* the output record has no sample buffer */
    RAWUNPACK_ERR_CONFIG_KIND = -12,
    RAWUNPACK_ERR_CONFIG_SIZE = -13,
    RAWUNPACK_ERR_RECORD_SIZE = -15,   /* input record not 48 bytes or output record not 96 */
    RAWUNPACK_ERR_HEADER = -19,        /* invalid header, or more samples than the buffer holds */
    RAWUNPACK_ERR_ARGUMENT = -21,
    RAWUNPACK_ERR_LENGTH = -26,        /* no frame data or an impossible payload length */
    RAWUNPACK_ERR_STREAM = -27,        /* a block that cannot be decoded */
};

/* Processor features: SSE2 and AVX2 (with operating-system support). */
enum { RAWUNPACK_FEATURE_SSE2 = 0x10, RAWUNPACK_FEATURE_AVX2 = 0x2000 };

typedef struct RawUnpackMemRecord {
    uint64_t size;
    uint32_t alignment;
    void* base;
} RawUnpackMemRecord;

/* The create parameters: 32 bytes the instance keeps and gives back (kind 4). */
typedef struct RawUnpackCreateParams {
    uint8_t bytes[32];
} RawUnpackCreateParams;

typedef struct RawUnpackInput {
    const uint8_t* data;
    int64_t length;
    uint8_t reserved[32];
} RawUnpackInput;

/* Filled on success: format type, width, height and width again. `capacity` (reserved space
 * at byte 40) is the sample buffer's size in bytes; 0 means 2 073 624. */
typedef struct RawUnpackOutput {
    int32_t formatType;
    int32_t width;
    int32_t height;
    int32_t widthAgain;
    int32_t reserved[4];
    void* samples;
    uint64_t capacity;
    uint8_t reserved2[48];
} RawUnpackOutput;

#define RAWUNPACK_DEFAULT_CAPACITY 2073624u

/* The two memory records: 416 bytes (instance and bit reader) and 192 bytes (the block
 * buffer), both aligned to 16. */
int RawUnpack_GetMemSize(const RawUnpackCreateParams* params, RawUnpackMemRecord* records);
int RawUnpack_Create(const RawUnpackCreateParams* params, RawUnpackMemRecord* records, void** handle);
/* Kind 3 (size 4): the version word; kind 4 (size 32): the create parameters. */
int RawUnpack_GetConfig(void* handle, int32_t kind, void* out, int32_t size);
int RawUnpack_Process(void* handle, const RawUnpackInput* input, int32_t inputSize, RawUnpackOutput* output,
                      int32_t outputSize);

/* Sample depth (8, 10, 12, 14 or 16) of a format type, 0 for none; its layout: 1 one
 * component, 2 a mosaic predicted from two rows above, 3 three components per pixel. */
int RawUnpack_FormatDepth(int32_t formatType);
int RawUnpack_FormatLayout(int32_t formatType);

/* Test switch: only the features in `mask` are used by every instance (all by default);
 * 0 forces the plain unpackers. */
void RawUnpack_TestSetFeatures(uint32_t mask);
/* The features found on this processor. */
uint32_t RawUnpack_DetectedFeatures(void);

#ifdef __cplusplus
}
#endif
