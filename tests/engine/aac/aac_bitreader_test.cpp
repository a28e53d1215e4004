// The big-endian bit reader and the stage runner.
#include "engine/aac/aac_internal.h"

#include <gtest/gtest.h>

// Bits 12 to 43 are the low nibble of 0x0F, then F0 12 34 and the high nibble of 0x56, so the
// 32-bit peek crosses the 32-bit mark. The read(20) after it begins with the same FF012, which
// shows that peeking does not advance.
TEST(AacBitReader, ReadsBigEndianAcrossWordsAndPeeksZerosPastTheEnd)
{
    const uint8_t data[6] = {0xA5, 0x0F, 0xF0, 0x12, 0x34, 0x56};
    AacBitReader br(data, 6);
    EXPECT_EQ(br.read(4), 0xAu);
    EXPECT_EQ(br.read(8), 0x50u);
    EXPECT_EQ(br.peek(32), 0xFF012345u);
    EXPECT_EQ(br.read(20), 0xFF012u);
    EXPECT_EQ(br.bitsUsed(), 32u);
    EXPECT_EQ(br.peek(24), 0x345600u); // 16 real bits then zeros
    EXPECT_EQ(br.read(16), 0x3456u);
    EXPECT_TRUE(br.exhausted());
    EXPECT_EQ(br.read(5), 0u);
    EXPECT_EQ(br.bitsUsed(), 53u); // overrun is counted
}

TEST(AacBitReader, ReadMasksTheCountAndAligns)
{
    const uint8_t data[8] = {0xFF, 0x00, 0xFF, 0x00, 0x80, 0, 0, 0};
    AacBitReader br(data, 8);
    EXPECT_EQ(br.read(32), 0u); // 32 & 31 = 0: nothing read
    EXPECT_EQ(br.bitsUsed(), 0u);
    EXPECT_EQ(br.read(33), 1u); // one bit
    br.byteAlign();
    EXPECT_EQ(br.bitsUsed(), 8u);
    br.skip(24);
    // 8 + 24 = 32, so this is the top bit of 0x80.
    EXPECT_EQ(br.readBit(), 1u);
    br.skip(100);
    EXPECT_EQ(br.bitsUsed(), 133u);
}

TEST(AacBitReader, StageAdvancesTheCursorOrReportsExhaustion)
{
    const uint8_t data[3] = {0x12, 0x34, 0x56};
    AacCursor cur{data, 0, 24};
    // 11 bits are one byte and 3 bits, leaving 24 - 11 = 13.
    ASSERT_EQ(aacRunStage(cur, [](AacBitReader& br) { br.read(11); return AAC_OK; }), AAC_OK);
    EXPECT_EQ(cur.ptr, data + 1);
    EXPECT_EQ(cur.bitOffset, 3);
    EXPECT_EQ(cur.bitsAvail, 13);
    uint32_t v = 0;
    ASSERT_EQ(aacRunStage(cur, [&](AacBitReader& br) { v = br.read(5); return AAC_OK; }), AAC_OK);
    EXPECT_EQ(v, 0x34u & 31);
    EXPECT_EQ(cur.ptr, data + 2);
    EXPECT_EQ(cur.bitOffset, 0);
    // Only 8 bits are left, so the runner reports exhaustion although the stage itself returned
    // AAC_OK.
    EXPECT_EQ(aacRunStage(cur, [](AacBitReader& br) { br.read(9); return AAC_OK; }),
              AAC_ERR_INPUT_EXHAUSTED);
}
