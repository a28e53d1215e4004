// Add-line decoding, the add-info size rules, bounded reads and the number conversions.
#include "RecordCompare.h"
#include "tests/fixtures/rimage_fixtures.h"

#include "rimage/ByteView.h"
#include "rimage/NumberRules.h"
#include "rimage/OndraJPEG.h"
#include "rimage/RecordRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace OndraSDK;
using namespace rimage_fixtures;
using rimage_test::firstRecordDifference;

namespace {
// Feeds hand-made bytes and numbers to the decoding helpers and compares the results with values
// worked out beforehand. The add-line tests wrap a byte vector with block(), decode it into a
// RawAddLineData and check both the success flag and the state of the record. The other tests call
// the size rules, ByteView and the number conversions directly, mostly at edges: one byte short,
// offsets that wrap, values just outside the target type.
SharedBlock block(const Bytes& bytes)
{
    SharedBlock b;
    b.assign(bytes.data(), bytes.size());
    return b;
}
} // namespace

// Two lines of 16-bit samples take width x 4 bytes, so 640 needs 2560. For 0x80000000 the product
// is 2^33, which is 0 in 32-bit arithmetic; a wrapped check would accept the 64-byte block.
TEST(AddLine, LengthTable)
{
    struct Row { uint32_t width; size_t bytes; bool ok; };
    for (const Row& row : {Row{640, 2559, false}, Row{640, 2560, true}, Row{0, 16, false},
                           Row{2, 8, true}, Row{2, 7, false}, Row{0x80000000u, 64, false}}) {
        RawAddLineData out;
        // Sentinel: a refused block has to leave 77 in place, so the length check must come before
        // the first write to the record.
        out.humidity = 77;
        const bool ok = ImageFactory::createRawAddLine(out, block(Bytes(row.bytes, 0xAB)), row.width);
        EXPECT_EQ(ok, row.ok) << row.width << " " << row.bytes;
        if (!ok) {
            EXPECT_EQ(out.humidity, 77) << "record untouched on failure";
        }
    }
    RawAddLineData out;
    EXPECT_FALSE(ImageFactory::createRawAddLine(out, SharedBlock(), 2));
}

TEST(AddLine, ShortBlockLeavesUnreadableFieldsZero)
{
    // Width 2: the block holds 8 bytes; every field lies beyond it.
    RawAddLineData out;
    // Stale values, so that the comparison with a fresh record shows a decode resetting the fields
    // it cannot read.
    out.rangeIndex = 9;
    out.line2Words = {1, 2, 3};
    ASSERT_TRUE(decodeRawAddLine(out, block(Bytes(8, 0xFF)), 2));
    EXPECT_EQ(firstRecordDifference(out, RawAddLineData()), std::nullopt);

    // Width 30: line 1 has 60 bytes, so bytes 78..81 of line 1 are read from line 2 and
    // the line-2 words at 56.. lie beyond the 120-byte block.
    Bytes bytes(120, 0);
    bytes[26] = 4;
    rimagePutLE32(bytes, 60 + 16, uint32_t(-1000));
    ASSERT_TRUE(decodeRawAddLine(out, block(bytes), 30));
    EXPECT_EQ(out.rangeIndex, 4);
    EXPECT_EQ(out.ambientTemperature, -8192);
    EXPECT_EQ(out.line2Words, (std::array<uint32_t, 3>{0, 0, 0}));
}

TEST(AddLine, GeneratedFrameDecodes)
{
    struct Row { int32_t ambientMilli; int32_t humidityMilli; int32_t ambient; uint8_t humidity; };
    // Ambient thousandths become 1/8192 degree units, cut toward zero: 1 gives 8.192, kept as 8.
    // Humidity is rounded and clamped to a byte: 45500 gives 46, 44499 gives 44, -3000 gives 0 and
    // 300000 gives 255.
    for (const Row& row : {Row{-5500, 45500, -45056, 46}, Row{25000, 44499, 204800, 44},
                           Row{0, -3000, 0, 0}, Row{1, 300000, 8, 255}}) {
        AddLineFields f;
        f.line1Flag = 0x0100;
        f.rangeIndex = 2;
        // The high bits set in both point words do not belong to the coordinate and have to be
        // masked off.
        f.pointXWord = 0xC000 | 321;
        f.pointYWord = 0x8000 | 123;
        f.line2Word = 0xDEADBEEF;
        f.ambientMilli = row.ambientMilli;
        f.humidityMilli = row.humidityMilli;
        f.line2Words[0] = 11;
        f.line2Words[1] = 22;
        f.line2Words[2] = 33;
        RawAddLineData out;
        ASSERT_TRUE(ImageFactory::createRawAddLine(out, block(rimageAddLines(640, f)), 640));
        EXPECT_EQ(out.line1Flag, 1);
        EXPECT_EQ(out.rangeIndex, 2);
        EXPECT_EQ(out.pointX, 321);
        EXPECT_EQ(out.pointY, 123);
        EXPECT_EQ(out.line2Word, 0xDEADBEEFu);
        EXPECT_EQ(out.ambientTemperature, row.ambient) << row.ambientMilli;
        EXPECT_EQ(out.humidity, row.humidity) << row.humidityMilli;
        EXPECT_EQ(out.line2Words, (std::array<uint32_t, 3>{11, 22, 33}));
    }
    // A flag word of 0 reads as 0; an ambient value too large for int32 x8192 is marked.
    AddLineFields f;
    f.ambientMilli = 2000000000;
    RawAddLineData out;
    ASSERT_TRUE(decodeRawAddLine(out, block(rimageAddLines(64, f)), 64));
    EXPECT_EQ(out.line1Flag, 0);
    EXPECT_EQ(out.ambientTemperature, INVALID_INT32);
}

TEST(SizeRules, DefaultAndPresentSlots)
{
    OndraRImageV1::OfflineData data;
    EXPECT_EQ(offlineAddInfoSize(data), 28u);
    EXPECT_EQ(offlineExtendInfoSize(data), 0u);

    // The declared length counts, not the body: 38 is added although the body holds 10 bytes.
    data.sections[3].type = 0x00000005;
    data.sections[3].length = 38;
    data.sections[3].body.allocate(10);
    data.extendSections[12].type = 0xFF000016;
    data.extendSections[12].length = 33;
    data.extendSections[12].body.allocate(5);
    EXPECT_EQ(offlineAddInfoSize(data), 28u + 38u);
    EXPECT_EQ(offlineExtendInfoSize(data), 33u);

    // Absent slots (type low byte 0, or length 0) do not count.
    data.sections[4].type = 0x00000100;
    data.sections[4].length = 50;
    data.sections[4].body.allocate(22);
    data.sections[5].type = 3;
    data.sections[5].body.allocate(22);
    EXPECT_EQ(offlineAddInfoSize(data), 66u);
    data.rawBlock.allocate(100);
    data.infoHeader.allocate(40);
    // Slot 9 has neither type nor length here, yet its 16 body bytes count: 66 + 100 + 40 + 16 =
    // 222.
    data.sections[9].body.allocate(16);
    EXPECT_EQ(offlineAddInfoSize(data), 66u + 140u + 16u);
}

TEST(ByteView, ReadsInsideOnly)
{
    const uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0x80, 0x3F};
    const ByteView v(bytes, sizeof bytes);
    EXPECT_EQ(v.u16(0), 0x0201);
    EXPECT_EQ(v.u16be(0), 0x0102);
    EXPECT_EQ(v.u32(0), 0x04030201u);
    EXPECT_EQ(v.f32(4), 1.0f);
    EXPECT_EQ(v.u32(5), std::nullopt);
    EXPECT_EQ(v.f64(1), std::nullopt);
    EXPECT_TRUE(v.f64(0).has_value());
    EXPECT_EQ(v.u8(8), std::nullopt);
    // Offset plus 2 wraps to 1 in 64 bits, as does the next offset plus 4, so a bounds test
    // written as offset + n <= size would let both through.
    EXPECT_EQ(v.u16(std::numeric_limits<uint64_t>::max()), std::nullopt);
    EXPECT_EQ(v.i32(std::numeric_limits<uint64_t>::max() - 2), std::nullopt);
    // A range that runs over the end gives an empty view, not the two bytes that remain.
    EXPECT_TRUE(v.sub(6, 3).empty());
    EXPECT_EQ(v.sub(6, 2).size(), 2u);
    EXPECT_TRUE(ByteView(nullptr, 10).empty());
}

TEST(NumberRules, TextFromBytes)
{
    const uint8_t a[] = {'C', 'A', 'M', 0, 'X'};
    const uint8_t b[] = {'A', 'B', 0x80, 'C'};
    const uint8_t c[] = {'F', 'U', 'L', 'L'};
    // Text ends at the first zero byte, at the first byte above 0x7F or at the given length,
    // whichever comes first.
    EXPECT_EQ(textFromBytes(a, sizeof a), "CAM");
    EXPECT_EQ(textFromBytes(b, sizeof b), "AB");
    EXPECT_EQ(textFromBytes(c, sizeof c), "FULL");
    EXPECT_EQ(textFromBytes(a + 3, 2), "");
    EXPECT_EQ(textFromBytes(nullptr, 4), "");
}

TEST(NumberRules, FloatToInteger)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(truncToInt32(-2.7), -2);
    EXPECT_EQ(truncToInt32(2.7), 2);
    EXPECT_EQ(roundToInt32(2.5), 3);
    EXPECT_EQ(roundToInt32(-2.5), -3);
    EXPECT_EQ(roundToInt32(-2.4), -2);
    // The range test applies after the conversion step: 2147483647.9 truncates to a value that
    // fits, while rounding 2147483647.5 gives 2147483648 and is marked invalid.
    EXPECT_EQ(truncToInt32(2147483647.9), 2147483647);
    EXPECT_EQ(truncToInt32(-2147483648.9), -2147483647 - 1);
    EXPECT_EQ(truncToInt32(2147483648.0), INVALID_INT32);
    EXPECT_EQ(roundToInt32(2147483647.5), INVALID_INT32);
    EXPECT_EQ(truncToInt32(nan), INVALID_INT32);
    EXPECT_EQ(truncToInt32(INFINITY), INVALID_INT32);
    EXPECT_EQ(truncToInt32(-1e300), INVALID_INT32);

    // The saturating forms clamp to the target type instead of returning a marker, and NaN becomes
    // 0.
    EXPECT_EQ(saturateRound<uint8_t>(45.5), 46);
    EXPECT_EQ(saturateRound<uint8_t>(-3.0), 0);
    EXPECT_EQ(saturateRound<uint8_t>(300.0), 255);
    EXPECT_EQ(saturateTrunc<uint8_t>(nan), 0);
    EXPECT_EQ(saturateTrunc<int16_t>(-40000.0), -32768);
    EXPECT_EQ(saturateTrunc<uint32_t>(1e20), 0xFFFFFFFFu);
    EXPECT_EQ(saturateTrunc<int64_t>(1e30), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(saturateTrunc<uint16_t>(65535.9), 65535);
}
