// The constant tables: Huffman codebooks and scale-factor-band offsets.
#include "engine/aac/aac_tables.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Kraft sum of a canonical book in units of 2^-maxLength; complete when it is 2^maxLength.
uint64_t kraft(const AacHuffBook& b)
{
    uint64_t sum = 0;
    // Element len - 1 of count holds the number of codes of length len, and one such code fills
    // 2^(maxLength - len) units. Lengths 1, 2, 2 with maxLength 2 give 1 * 2 + 2 * 1 = 4 = 2^2, a
    // complete book.
    for (int len = 1; len <= b.maxLength; ++len)
        sum += uint64_t(b.count[len - 1]) << (b.maxLength - len);
    return sum;
}

} // namespace

TEST(AacTables, CodebooksAreCompletePrefixCodesOfTheRightSize)
{
    const int expected[11] = {81, 81, 81, 81, 81, 81, 64, 64, 169, 169, 289};
    for (int i = 0; i < 11; ++i) {
        const AacHuffBook& b = kAacSpectralBooks[i];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(kraft(b), uint64_t(1) << b.maxLength);
        int total = 0;
        // The loop runs past maxLength up to 20 so that stray counts behind the longest code are
        // seen; kraft() stops at maxLength and would miss them.
        for (int len = 1; len <= 20; ++len) {
            total += b.count[len - 1];
            if (len > b.maxLength) {
                EXPECT_EQ(b.count[len - 1], 0);
            }
        }
        EXPECT_EQ(total, expected[i]);
        EXPECT_EQ(b.symbolCount, expected[i]);
        // A symbol listed twice would still give the right total, but it would shrink the set.
        std::set<uint16_t> distinct(b.symbols, b.symbols + b.symbolCount);
        EXPECT_EQ(int(distinct.size()), expected[i]);
        EXPECT_LE(b.maxLength, 16);
    }
    const AacHuffBook& sf = kAacScaleFactorBook;
    EXPECT_EQ(kraft(sf), uint64_t(1) << sf.maxLength);
    EXPECT_EQ(sf.symbolCount, 121);
    EXPECT_EQ(sf.maxLength, 19);
    EXPECT_EQ(sf.count[0], 1);
    EXPECT_EQ(sf.symbols[0], 60); // a zero difference is the one-bit code
}

TEST(AacTables, PackedSymbolsCoverEveryValueCombination)
{
    // Book 11: every (y, z) in 0..16 once, with the sign count of the nonzero values.
    const AacHuffBook& b = kAacSpectralBooks[10];
    std::set<int> seen;
    for (int i = 0; i < b.symbolCount; ++i) {
        const int s = b.symbols[i];
        // z sits in bits 0 to 5, y in bits 6 to 11 and the sign count in bits 12 and 13. For y =
        // 3, z = 0 the packed value is 4096 + 192 = 4288.
        const int y = (s >> 6) & 63, z = s & 63, nsign = (s >> 12) & 3;
        EXPECT_EQ(nsign, (y != 0) + (z != 0));
        // With both values in 0..16 the key is unique and runs from 0 to 16 * 17 + 16 = 288, hence
        // the 289 distinct keys expected below.
        seen.insert(y * 17 + z);
    }
    EXPECT_EQ(seen.size(), 289u);
    // Book 1 is signed: no sign bits, values -1..1.
    const AacHuffBook& b1 = kAacSpectralBooks[0];
    for (int i = 0; i < b1.symbolCount; ++i)
        EXPECT_EQ(b1.symbols[i] >> 12, 0);
}

TEST(AacTables, BandOffsetsIncreaseToTheWindowLength)
{
    const int longBands[12] = {41, 41, 47, 49, 49, 51, 47, 47, 43, 43, 43, 40};
    const int shortBands[12] = {12, 12, 12, 14, 14, 14, 15, 15, 15, 15, 15, 15};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const AacSwbTable& l = kAacSwbLong[i];
        const AacSwbTable& s = kAacSwbShort[i];
        EXPECT_EQ(l.bands, longBands[i]);
        EXPECT_EQ(s.bands, shortBands[i]);
        EXPECT_EQ(l.offset[0], 0);
        EXPECT_EQ(s.offset[0], 0);
        // The offset table holds bands + 1 entries; the last one closes the final band, so a
        // band's width can be read as offset[b + 1] - offset[b] without a special case.
        EXPECT_EQ(l.offset[l.bands], 1024);
        EXPECT_EQ(s.offset[s.bands], 128);
        for (int b = 0; b < l.bands; ++b) {
            EXPECT_LT(l.offset[b], l.offset[b + 1]);
            // Offsets start at 0 and each width is a multiple of 4, so each band also starts on a
            // multiple of 4.
            EXPECT_EQ((l.offset[b + 1] - l.offset[b]) % 4, 0);
        }
        for (int b = 0; b < s.bands; ++b) {
            EXPECT_LT(s.offset[b], s.offset[b + 1]);
            EXPECT_EQ((s.offset[b + 1] - s.offset[b]) % 4, 0);
        }
    }
}
