/*
 * Exercises MemoryZipArchive, which turns a zip held in memory into a list of entries, and
 * MemoryStream, which reads and seeks over a byte block using minizip's origin constants. Archive
 * bytes mostly come from the iafixtures helpers, and expected contents are rebuilt by calling
 * patternBytes rather than stored. The archive tests move from well-formed input to empty,
 * oversized and cut-off input, where a bad block has to show up as fewer entries and not as an
 * exception. The stream tests then pin down return values and the position left behind.
 */
#include "ia/MemoryZipArchive.h"

#include "tests/fixtures/ia_zip_fixtures.h"

#include <minizip/ioapi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace OndraSDK;

namespace {

std::vector<uint8_t> bytesOf(const ArchiveEntry& e) { return std::vector<uint8_t>(e.data.get(), e.data.get() + e.size); }

// Copies through memcpy because the offset need not be aligned for T. The value comes out in host
// byte order, so the expected numbers hold on a little-endian machine. There is no bounds check:
// at + sizeof(T) must not exceed b.size().
template <class T>
T le(const std::vector<uint8_t>& b, size_t at)
{
    T v;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

TEST(MemoryZipArchive, BuiltinArchiveHoldsTheFusionParameterFile)
{
    MemoryZipArchive archive(MemoryZipArchive::builtinFusionArchive());
    ASSERT_EQ(archive.entries().size(), 1u);
    const ArchiveEntry& e = archive.entries()[0];
    EXPECT_EQ(e.name, "VisfuseParam.dat");
    // Has to be a fatal check, since the fixed offsets read below rely on this size.
    ASSERT_EQ(e.size, 4332u);
    const std::vector<uint8_t> f = bytesOf(e);

    EXPECT_EQ(f[0], 1);
    EXPECT_EQ(le<uint16_t>(f, 4), 640);
    EXPECT_EQ(le<uint16_t>(f, 6), 512);
    EXPECT_EQ(f[248], 64);
    for (int y = 0; y < 256; ++y) {
        // The weight ramps from 0 at y = 16 to 1024 at y = 64 with integer division: y = 17 gives
        // 21, y = 40 gives 512.
        const int32_t weight = le<int32_t>(f, 268 + 4 * y);
        if (y < 16)
            ASSERT_EQ(weight, 0) << y;
        else if (y >= 64)
            ASSERT_EQ(weight, 1024) << y;
        else
            ASSERT_EQ(weight, (y - 16) * 1024 / 48) << y;
        ASSERT_EQ(le<int32_t>(f, 1292 + 4 * y), 1024);
        // A signed offset from 128, clamped to 48 either way: y = 0 gives -48, y = 130 gives 2, y
        // = 255 gives 48.
        ASSERT_EQ(le<int16_t>(f, 2420 + 2 * y), std::max(-48, std::min(48, y - 128)));
    }
    const int binomial[5] = {1, 4, 6, 4, 1};
    int lowSum = 0, highSum = 0;
    for (int k = 0; k < 25; ++k) {
        // The 5x5 kernel is the outer product of the binomial row, stored row by row. Its centre,
        // k = 12, is 6 * 6 = 36, and the second kernel holds 36 - 256 = -220 there. As the row
        // adds up to 16, the first kernel sums to 256 and the second to 0.
        const int low = binomial[k / 5] * binomial[k % 5];
        EXPECT_EQ(le<int16_t>(f, 2316 + 2 * k), low);
        EXPECT_EQ(le<int16_t>(f, 2368 + 2 * k), low - (k == 12 ? 256 : 0));
        lowSum += le<int16_t>(f, 2316 + 2 * k);
        highSum += le<int16_t>(f, 2368 + 2 * k);
    }
    EXPECT_EQ(lowSum, 256);
    EXPECT_EQ(highSum, 0);

    // Every other byte is zero.
    std::vector<uint8_t> rest = f;
    rest[0] = 0;
    std::fill(rest.begin() + 4, rest.begin() + 8, 0);
    rest[248] = 0;
    std::fill(rest.begin() + 268, rest.begin() + 2420 + 512, 0);
    EXPECT_EQ(std::count(rest.begin(), rest.end(), 0), 4332);
}

TEST(MemoryZipArchive, EntriesComeInArchiveOrderAndOutliveTheArchive)
{
    const std::vector<uint8_t> zip = iafixtures::twoFileZip();
    std::vector<ArchiveEntry> entries;
    {
        MemoryZipArchive archive(zip.data(), zip.size());
        // The entries are used after the archive is destroyed, so their data must not depend on
        // its lifetime.
        entries = archive.entries();
    }
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "first.bin");
    EXPECT_EQ(bytesOf(entries[0]), iafixtures::patternBytes(200, 1));
    EXPECT_EQ(entries[1].name, "second.txt");
    const std::vector<uint8_t> second = bytesOf(entries[1]);
    EXPECT_EQ(std::string(second.begin(), second.end()), iafixtures::kSecondText);
}

TEST(MemoryZipArchive, LoaderWorksOnItsOwnCopy)
{
    std::vector<uint8_t> zip = iafixtures::twoFileZip();
    MemoryZipArchive archive(zip.data(), zip.size());
    // Wiping the caller's buffer before the first query exposes a loader that still points into
    // it.
    std::fill(zip.begin(), zip.end(), 0);
    EXPECT_EQ(archive.entries().size(), 2u);
    EXPECT_TRUE(archive.isOpen());
}

TEST(MemoryZipArchive, EmptyOrMissingBlockYieldsNothing)
{
    const uint8_t byte = 0;
    EXPECT_TRUE(MemoryZipArchive(nullptr, 0).entries().empty());
    EXPECT_TRUE(MemoryZipArchive(&byte, 0).entries().empty());
    EXPECT_TRUE(MemoryZipArchive(nullptr, 100).entries().empty());
    EXPECT_FALSE(MemoryZipArchive(&byte, 0).isOpen());
    const std::vector<uint8_t> junk(500, 0x5A);
    EXPECT_TRUE(MemoryZipArchive(junk.data(), junk.size()).entries().empty());
}

TEST(MemoryZipArchive, EntryDeclaringFourGigabytesStopsTheLoad)
{
    const std::vector<uint8_t> zip = iafixtures::hugeEntryZip();
    std::vector<ArchiveEntry> entries;
    // The list starts out empty, so the size check alone would also pass after a throw; this line
    // rules that out.
    EXPECT_NO_THROW(entries = MemoryZipArchive(zip.data(), zip.size()).entries());
    EXPECT_TRUE(entries.empty());
}

TEST(MemoryZipArchive, TruncatedArchiveKeepsTheEntriesBeforeTheCut)
{
    const std::vector<uint8_t> zip = iafixtures::truncatedZip();
    MemoryZipArchive archive(zip.data(), zip.size());
    ASSERT_EQ(archive.entries().size(), 2u);
    EXPECT_EQ(archive.entries()[0].name, "a.bin");
    EXPECT_EQ(archive.entries()[1].name, "b.bin");
    // Comparing the last surviving entry shows that it was kept whole.
    EXPECT_EQ(bytesOf(archive.entries()[1]), iafixtures::patternBytes(300, 4));
}

TEST(MemoryZipArchive, EveryPrefixOfAnArchiveLoadsWithoutHarm)
{
    const std::vector<uint8_t> zip = iafixtures::twoFileZip();
    for (size_t n = 0; n < zip.size(); ++n) {
        MemoryZipArchive archive(zip.data(), n);
        // Only an upper bound is checked, because the number of entries recovered depends on where
        // the cut falls.
        EXPECT_LE(archive.entries().size(), 2u);
    }
}

// ---------------------------------------------------------------------------------------
// Memory stream

struct SeekCase {
    uint64_t start;
    int64_t offset;
    int origin;
    long result;
    uint64_t position; // after the call
};

class MemoryStreamSeek : public ::testing::TestWithParam<SeekCase> {};

TEST_P(MemoryStreamSeek, FollowsTheStandardOrigins)
{
    const SeekCase& c = GetParam();
    const std::vector<uint8_t> bytes = iafixtures::patternBytes(100, 9);
    MemoryStream s(bytes.data(), bytes.size());
    ASSERT_EQ(s.seek(c.start, ZLIB_FILEFUNC_SEEK_SET), 0);
    // A negative offset travels as its unsigned two's complement value, so -4 arrives as 2^64 - 4
    // and must still move back from 10 to 6.
    EXPECT_EQ(s.seek(static_cast<uint64_t>(c.offset), c.origin), c.result);
    EXPECT_EQ(s.tell(), c.position);
}

// The stream is 100 bytes long. Landing past the end is allowed (100 + 50 = 150), but landing
// before 0, overflowing the signed range or passing an unknown origin such as 7 returns -1 and
// leaves the position at 10.
INSTANTIATE_TEST_SUITE_P(Origins, MemoryStreamSeek,
                         ::testing::Values(SeekCase{10, 40, ZLIB_FILEFUNC_SEEK_SET, 0, 40},
                                           SeekCase{10, 5, ZLIB_FILEFUNC_SEEK_CUR, 0, 15},
                                           SeekCase{10, -4, ZLIB_FILEFUNC_SEEK_CUR, 0, 6},
                                           SeekCase{10, -11, ZLIB_FILEFUNC_SEEK_CUR, -1, 10},
                                           SeekCase{10, 0, ZLIB_FILEFUNC_SEEK_END, 0, 100},
                                           SeekCase{10, -30, ZLIB_FILEFUNC_SEEK_END, 0, 70},
                                           SeekCase{10, -101, ZLIB_FILEFUNC_SEEK_END, -1, 10},
                                           SeekCase{10, 50, ZLIB_FILEFUNC_SEEK_END, 0, 150},
                                           SeekCase{10, INT64_MAX, ZLIB_FILEFUNC_SEEK_CUR, -1, 10},
                                           SeekCase{10, 3, 7, -1, 10}));

TEST(MemoryStream, ReadsStopAtTheEndAndNeverWrap)
{
    const std::vector<uint8_t> bytes = iafixtures::patternBytes(100, 9);
    MemoryStream s(bytes.data(), bytes.size());
    uint8_t buffer[64];
    ASSERT_EQ(s.seek(90, ZLIB_FILEFUNC_SEEK_SET), 0);
    EXPECT_EQ(s.read(buffer, 64), 10u);
    EXPECT_EQ(std::memcmp(buffer, bytes.data() + 90, 10), 0);
    EXPECT_EQ(s.read(buffer, 64), 0u);
    // With the position beyond the end, an unsigned 100 - 500 would wrap to a huge remaining
    // count, so the read must return 0 and leave the position alone.
    ASSERT_EQ(s.seek(500, ZLIB_FILEFUNC_SEEK_SET), 0);
    EXPECT_EQ(s.read(buffer, 64), 0u);
    EXPECT_EQ(s.tell(), 500u);
}

} // namespace

