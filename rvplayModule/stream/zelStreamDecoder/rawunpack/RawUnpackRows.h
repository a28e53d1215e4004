// The row unpackers of the decompressor: a block of up to 32 values of one width read from
// the bit stream, turned into samples against the reference row. Plain, SSE2 and AVX2
// versions compute identical samples: predicted sums are clamped to the sample range.
#pragma once

#include <cstdint>

namespace rawunpack {

struct BlockJob {
    const uint8_t* bits;    // the block's first value byte (values start at its bit 7)
    const uint8_t* end;     // the end of readable input (vector loads stay before it)
    int count;              // samples in the block
    int width;              // bits per value
    int32_t bias;           // 2^(width-1) + offset; 0 for a raw block
    bool raw;
    int32_t maxValue;       // 2^depth - 1
    // Reference and destination: 16-bit or 8-bit samples, `step` elements apart.
    const void* reference;  // null for a raw block
    void* destination;
    int step;
    bool wide;              // 16-bit samples
};

// Reads the values of a block into `values` (MSB first).
void readValuesPlain(const BlockJob& job, int32_t* values);
void decodeBlockPlain(const BlockJob& job, int32_t* values);
void decodeBlockSse2(const BlockJob& job, int32_t* values);
void decodeBlockAvx2(const BlockJob& job, int32_t* values);

} // namespace rawunpack
