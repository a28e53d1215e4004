/*
 * Checks the built-in palette tables and the map class that stores them as rows of 32-bit entries.
 * The tables are pinned by a few figures instead of full listings: row counts and lengths, the
 * total size in bytes, and the first, middle and last colour. The remaining tests build or alter
 * maps by hand to fix the rules for adding rows, for sharing between copies, and for a map whose
 * content was moved away. Most tests read through entries and ycbcr, which turn a row into a
 * vector and an entry into its colour.
 */
#include "ia/PseudoColorMap.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

using namespace OndraSDK;

namespace {

using Type = ImagePaletteParameters::PaletteType;

// Lets a test ask for any number, including those that create answers with its default table.
Type type(uint32_t t) { return static_cast<Type>(t); }

// Takes the bytes in memory order: luma, Cb, second luma, Cr. Byte 2 is left out because it must
// equal byte 0, which has a test of its own. On a little-endian machine 0x80FF80FF gives {255,
// 128, 128}.
std::array<int, 3> ycbcr(uint32_t e)
{
    uint8_t b[4];
    std::memcpy(b, &e, 4);
    return {b[0], b[1], b[3]};
}

// Copies the row, so the result stays valid when the map was a temporary. Row -1 means the whole
// table, and a row that does not exist gives an empty vector.
std::vector<uint32_t> entries(const PseudoColorMap& m, int row)
{
    const uint32_t* p = m.get(row);
    return p ? std::vector<uint32_t>(p, p + m.count(row)) : std::vector<uint32_t>();
}

TEST(PseudoColorMapCreate, WhiteHotIsTheFullRangeGreyRamp)
{
    for (int n : {-1, 0, 571}) {
        PseudoColorMap m = PseudoColorMap::create(type(1), n);
        ASSERT_EQ(m.count(-1), 256u);
        EXPECT_EQ(m.height(), 256u);
        EXPECT_EQ(m.mode(), ImageProcessModeInfo::GrayMode);
        EXPECT_EQ(m.format(), PseudoColorMap::YCbYCrFormat);
        // The product adds i to both luma bytes at once. As i stays below 256, nothing carries
        // into the chroma bytes, which remain 0x80: entry 255 is 0x80FF80FF.
        for (uint32_t i = 0; i < 256; ++i)
            ASSERT_EQ(m.get(0)[i], 0x80008000u + i * 0x00010001u) << i;
    }
}

TEST(PseudoColorMapCreate, EveryEntryHasTwoEqualLumaBytes)
{
    for (uint32_t t : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 129u, 130u,
                       131u, 132u, 257u, 258u, 260u, 264u}) {
        for (int n : {-1, 171, 571}) {
            PseudoColorMap m = PseudoColorMap::create(type(t), n);
            for (uint32_t e : entries(m, -1))
                ASSERT_EQ(e & 0xFF, (e >> 16) & 0xFF) << "type " << t;
        }
    }
}

struct SizeCase {
    uint32_t type;
    // The wanted number of entries. It matters only for temperature types, and only on an exact
    // match: type 258 gives 571 entries for 571 but 1221 for 570 or -1, and type 264 gives 171 for
    // 171 but 271 for 5.
    int n;
    size_t rows;
    size_t entriesPerRow;
    ImageProcessModeInfo::ImageProcessMode mode;
};

class PseudoColorMapSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PseudoColorMapSizes, RowsEntriesModeAndHeight)
{
    const SizeCase& c = GetParam();
    PseudoColorMap m = PseudoColorMap::create(type(c.type), c.n);
    EXPECT_EQ(m.count(-1), c.rows * c.entriesPerRow);
    for (size_t r = 0; r < c.rows; ++r)
        EXPECT_EQ(m.count(int(r)), c.entriesPerRow);
    EXPECT_EQ(m.count(int(c.rows)), 0u);
    EXPECT_EQ(m.get(int(c.rows)), nullptr);
    EXPECT_EQ(m.mode(), c.mode);
    // Only a temperature map takes its height from the row length. A grey map reports 256, and a
    // second row, as in type 132, does not double it.
    EXPECT_EQ(m.height(), c.mode == ImageProcessModeInfo::TemperatureMode ? c.entriesPerRow : 256u);
    EXPECT_EQ(m.size(-1), 4 * c.rows * c.entriesPerRow);
}

constexpr auto kGray = ImageProcessModeInfo::GrayMode;
constexpr auto kTemp = ImageProcessModeInfo::TemperatureMode;
INSTANTIATE_TEST_SUITE_P(Types, PseudoColorMapSizes,
                         ::testing::Values(SizeCase{2, -1, 1, 256, kGray}, SizeCase{17, -1, 1, 256, kGray},
                                           SizeCase{129, -1, 1, 256, kGray}, SizeCase{132, -1, 2, 256, kGray},
                                           SizeCase{257, -1, 1, 256, kGray}, SizeCase{258, 571, 1, 571, kTemp},
                                           SizeCase{258, -1, 1, 1221, kTemp}, SizeCase{258, 570, 1, 1221, kTemp},
                                           SizeCase{260, 571, 1, 571, kTemp}, SizeCase{260, 0, 1, 1221, kTemp},
                                           SizeCase{264, 171, 1, 171, kTemp}, SizeCase{264, 5, 1, 271, kTemp},
                                           SizeCase{264, -1, 1, 271, kTemp}, SizeCase{14, -1, 1, 256, kGray}));

TEST(PseudoColorMapCreate, InsulationAlarmHasTwoRows)
{
    PseudoColorMap m = PseudoColorMap::create(type(132), -1);
    // The rows lie back to back in one block, which is what lets row -1 stand for the whole table.
    EXPECT_EQ(m.get(1), m.get(0) + 256);
    EXPECT_EQ(m.get(-1), m.get(0));
    EXPECT_EQ(m.get(2), nullptr);
    EXPECT_EQ(m.count(-1), 512u);
}

TEST(PseudoColorMapCreate, UnknownTypesGiveTheDefaultTable)
{
    const std::vector<uint32_t> expected = entries(PseudoColorMap::create(type(14), -1), 0);
    for (uint32_t t : {0u, 133u, 134u, 135u, 18u, 259u, 0xFFFFFFFFu})
        EXPECT_EQ(entries(PseudoColorMap::create(type(t), -1), 0), expected) << t;
    // Type 13 must differ from the default, otherwise the comparisons above would pass even if
    // every type gave the same table.
    EXPECT_NE(entries(PseudoColorMap::create(type(13), -1), 0), expected);
}

TEST(PseudoColorMapCreate, AllTablesTogetherHold39656Bytes)
{
    size_t bytes = 0;
    for (uint32_t t : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 129u, 130u, 131u,
                       132u, 257u})
        bytes += PseudoColorMap::create(type(t), -1).size(-1);
    for (uint32_t t : {258u, 260u})
        bytes += PseudoColorMap::create(type(t), -1).size(-1) + PseudoColorMap::create(type(t), 571).size(-1);
    bytes += PseudoColorMap::create(type(264), -1).size(-1) + PseudoColorMap::create(type(264), 171).size(-1);
    // The grey types hold 23 rows of 256 entries, since type 132 has two: 23552 bytes. Types 258
    // and 260 add (1221 + 571) * 4 = 7168 bytes each, and type 264 adds (271 + 171) * 4 = 1768.
    EXPECT_EQ(bytes, 39656u);
}

// (Y, Cb, Cr) of the first, middle (index length / 2) and last entry.
struct TellingCase {
    uint32_t type;
    int n;
    int row;
    std::array<int, 3> first, middle, last;
};

class PseudoColorMapTelling : public ::testing::TestWithParam<TellingCase> {};

TEST_P(PseudoColorMapTelling, FirstMiddleAndLastEntries)
{
    const TellingCase& c = GetParam();
    PseudoColorMap m = PseudoColorMap::create(type(c.type), c.n);
    const std::vector<uint32_t> row = entries(m, c.row);
    // Has to stop the test here: front and back of an empty vector are undefined.
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(ycbcr(row.front()), c.first);
    // For the even length 256 this is entry 128, just above the centre; for 171 it is the true
    // centre, entry 85.
    EXPECT_EQ(ycbcr(row[row.size() / 2]), c.middle);
    EXPECT_EQ(ycbcr(row.back()), c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, PseudoColorMapTelling,
    ::testing::Values(TellingCase{1, -1, 0, {0, 128, 128}, {128, 128, 128}, {255, 128, 128}},
                      TellingCase{2, -1, 0, {41, 110, 240}, {132, 128, 128}, {82, 240, 92}},
                      TellingCase{4, -1, 0, {235, 128, 128}, {125, 128, 128}, {16, 128, 128}},
                      TellingCase{16, -1, 0, {16, 117, 196}, {203, 76, 85}, {40, 196, 105}},
                      TellingCase{14, -1, 0, {16, 128, 128}, {107, 202, 102}, {234, 128, 125}},
                      TellingCase{132, -1, 0, {55, 169, 160}, {89, 182, 171}, {126, 197, 182}},
                      TellingCase{132, -1, 1, {50, 102, 136}, {85, 77, 145}, {126, 47, 155}},
                      TellingCase{258, -1, 0, {16, 128, 128}, {113, 191, 65}, {46, 199, 119}},
                      TellingCase{264, 171, 0, {17, 129, 128}, {169, 128, 128}, {47, 199, 118}}));

// Covers the lengths that the table of telling entries leaves out. The tolerance of 1 is needed
// because the end colours differ slightly: type 264 with 171 entries ends on {47, 199, 118}, type
// 258 on {46, 199, 119}.
TEST(PseudoColorMapCreate, TemperatureTablesEndOnTheSameColour)
{
    for (auto [t, n] : {std::pair<uint32_t, int>{258, 571}, {260, -1}, {260, 571}, {264, -1}}) {
        const std::array<int, 3> last = ycbcr(entries(PseudoColorMap::create(type(t), n), 0).back());
        EXPECT_NEAR(last[0], 46, 1) << t;
        EXPECT_NEAR(last[1], 199, 1) << t;
        EXPECT_NEAR(last[2], 119, 1) << t;
    }
}

TEST(PseudoColorMapAdd, RowLengthIsFixedByTheFirstRowUntilClear)
{
    // 300 entries are 1200 bytes, so even the 1028-byte rows stay inside the buffer.
    std::vector<uint32_t> data(300, 0x11223344u);
    PseudoColorMap m(ImageProcessModeInfo::GrayMode, PseudoColorMap::YCbYCrFormat);
    EXPECT_TRUE(m.isEmpty());
    EXPECT_TRUE(m.add(data.data(), 1024));
    EXPECT_TRUE(m.add(data.data(), 1024));
    // One entry too many and one too few are both refused, and the count of 512 shows that neither
    // left anything behind. After clear the same 1028 bytes are accepted as a first row of 257
    // entries.
    EXPECT_FALSE(m.add(data.data(), 1028));
    EXPECT_FALSE(m.add(data.data(), 1020));
    EXPECT_EQ(m.count(-1), 512u);
    EXPECT_TRUE(m.clear());
    EXPECT_TRUE(m.isEmpty());
    EXPECT_EQ(m.count(0), 0u);
    EXPECT_TRUE(m.add(data.data(), 1028));
    EXPECT_EQ(m.count(0), 257u);
}

TEST(PseudoColorMapAdd, RefusalsAndPartialEntries)
{
    const uint32_t data[3] = {1, 2, 3};
    PseudoColorMap m(ImageProcessModeInfo::TemperatureMode, PseudoColorMap::YCbYCrFormat);
    EXPECT_FALSE(m.add(nullptr, 8));
    EXPECT_FALSE(m.add(data, 0));
    EXPECT_FALSE(m.add(data, 3)); // no whole entry
    EXPECT_EQ(m.height(), 0u);    // temperature map without rows
    EXPECT_TRUE(m.add(data, 11)); // two whole entries
    EXPECT_EQ(m.count(0), 2u);
    // The three bytes after the second entry are dropped, not padded into a third one.
    EXPECT_EQ(entries(m, 0), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(m.height(), 2u);
}

// Among negative rows only -1 has a meaning; -2 must not reach memory in front of the table.
TEST(PseudoColorMapAdd, RowsBelowMinusOneGiveNullAndZero)
{
    PseudoColorMap m = PseudoColorMap::create(type(3), -1);
    EXPECT_EQ(m.get(-2), nullptr);
    EXPECT_EQ(m.count(-2), 0u);
    EXPECT_EQ(m.get(-100), nullptr);
}

TEST(PseudoColorMapSharing, CopiesShareAndCopyOrReverseDoNot)
{
    PseudoColorMap a = PseudoColorMap::create(type(3), -1);
    PseudoColorMap shared(a);
    PseudoColorMap deep = a.copy();
    const uint32_t row[256] = {};
    // The 1024 bytes match the row length of type 3, otherwise the add would be refused. The new
    // row also appears in shared, which uses the same storage, but not in deep, which was copied
    // before.
    ASSERT_TRUE(a.add(row, sizeof row));
    EXPECT_EQ(shared.count(-1), 512u);
    EXPECT_EQ(deep.count(-1), 256u);
    EXPECT_EQ(entries(deep, 0), entries(a, 0));
    EXPECT_NE(deep.get(0), a.get(0));
}

TEST(PseudoColorMapSharing, ReverseReadsTheWholeTableBackwards)
{
    PseudoColorMap m = PseudoColorMap::create(type(132), -1);
    // The table is reversed as one sequence, not row by row, so the rows change places too: row 0
    // of the result is row 1 read backwards.
    PseudoColorMap r = m.reverse();
    std::vector<uint32_t> row0 = entries(m, 0), row1 = entries(m, 1);
    std::reverse(row0.begin(), row0.end());
    std::reverse(row1.begin(), row1.end());
    EXPECT_EQ(entries(r, 0), row1);
    EXPECT_EQ(entries(r, 1), row0);
    EXPECT_EQ(entries(r.reverse(), -1), entries(m, -1));
    EXPECT_EQ(r.mode(), m.mode());

    PseudoColorMap t = PseudoColorMap::create(type(264), 171);
    EXPECT_EQ(t.reverse().mode(), ImageProcessModeInfo::TemperatureMode);
    EXPECT_EQ(t.reverse().get(0)[0], t.get(0)[170]);
}

TEST(PseudoColorMapSharing, MovedFromMapAnswersAsEmpty)
{
    PseudoColorMap source = PseudoColorMap::create(type(1), -1);
    // Starts in temperature mode so that an assignment that merely swapped would be noticed:
    // source would then own storage, accept a row and report TemperatureMode.
    PseudoColorMap target(ImageProcessModeInfo::TemperatureMode, PseudoColorMap::YCbYCrFormat);
    target = std::move(source);
    EXPECT_EQ(target.count(-1), 256u);
    const uint32_t one = 7;
    EXPECT_EQ(source.get(-1), nullptr);
    EXPECT_EQ(source.get(0), nullptr);
    EXPECT_EQ(source.count(-1), 0u);
    EXPECT_EQ(source.size(-1), 0u);
    // A grey map from create reports 256, so the zero shows that the missing storage is checked
    // before the mode.
    EXPECT_EQ(source.height(), 0u);
    EXPECT_TRUE(source.isEmpty());
    EXPECT_FALSE(source.add(&one, 4));
    EXPECT_FALSE(source.clear());
    EXPECT_TRUE(source.copy().isEmpty());
    EXPECT_FALSE(source.copy().add(&one, 4)); // the copy has no entity either
    EXPECT_FALSE(source.reverse().add(&one, 4));
    EXPECT_EQ(source.mode(), ImageProcessModeInfo::GrayMode);

    // Construction from a (const) rvalue shares instead of taking.
    PseudoColorMap again(std::move(target));
    EXPECT_EQ(target.count(-1), 256u);
    EXPECT_EQ(again.get(0), target.get(0));

    target = std::move(target); // self-assignment keeps the entity
    EXPECT_EQ(target.count(-1), 256u);
}

} // namespace
