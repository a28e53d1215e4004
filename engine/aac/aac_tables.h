// Constant tables of the AAC decoder, shared read-only by all instances.
#pragma once

#include <cstdint>

// A Huffman codebook in canonical form: codes of length L follow all shorter codes and
// take consecutive values, so the counts per length and the symbols in code order
// describe the code completely.
struct AacHuffBook {
    uint8_t maxLength;
    uint8_t count[20];       // count[L - 1] codes of length L
    const uint16_t* symbols; // in canonical order
    uint16_t symbolCount;
    // Decoding aids derived from the counts: for length L, the first code past the codes
    // of length L left-aligned in 32 bits (0 for the longest: none lies past it), and the
    // symbol index of code 0 of that length (first code's index minus the first code).
    uint32_t limit[20];
    int32_t base[20];
    // Shortest code length of the words with a given top byte: where the search for the
    // length starts (code length grows with the left-aligned word in a canonical code).
    uint8_t startLength[256];
};

// Spectral codebooks 1..11 (index book - 1). Packed symbols:
//  books 1-4:  bits 12-14 sign-bit count, then w, x, y, z as signed 3-bit fields (9, 6, 3, 0)
//  books 5-10: bits 10-11 sign-bit count, y at bit 5 and z at bit 0 as signed 5-bit fields
//  book 11:    bits 12-13 sign-bit count, y at bit 6 and z at bit 0 as signed 6-bit fields
extern const AacHuffBook kAacSpectralBooks[11];
// Scale-factor differences: symbol s stands for s - 60.
extern const AacHuffBook kAacScaleFactorBook;

// Scale-factor-band offsets of one window length: bands + 1 increasing values.
struct AacSwbTable {
    const int16_t* offset;
    int32_t bands;
};
extern const AacSwbTable kAacSwbLong[12];
extern const AacSwbTable kAacSwbShort[12];

constexpr int32_t kAacSampleRates[12] = {96000, 88200, 64000, 48000, 44100, 32000,
                                         24000, 22050, 16000, 12000, 11025, 8000};
// Channels by ADTS channel configuration; -1: derived from the first block.
constexpr int32_t kAacChannelMap[8] = {-1, 1, 2, 3, 4, 5, 6, 8};
// Syntax element ids and their channel counts.
enum AacElementId { AAC_ID_SCE = 0, AAC_ID_CPE, AAC_ID_CCE, AAC_ID_LFE, AAC_ID_DSE, AAC_ID_PCE,
                    AAC_ID_FIL, AAC_ID_END };
constexpr int32_t kAacElementChannels[8] = {1, 2, 0, 1, 0, 0, 0, 0};
// Highest band with prediction side information, by sampling index.
constexpr int32_t kAacPredSfbMax[12] = {33, 33, 38, 40, 40, 40, 41, 41, 37, 37, 37, 34};
