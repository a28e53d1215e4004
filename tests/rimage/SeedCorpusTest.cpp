// Writes the seed corpora of the picture library's fuzz harnesses from our own fixtures.
// Run on demand: ondrajpeg_tests --gtest_also_run_disabled_tests --gtest_filter='SeedCorpus.*'
// The normal run checks that each committed corpus is present.
#include "tests/fixtures/rimage_fixtures.h"
#include "tests/fixtures/rimage_standard_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace rimage_fixtures;

namespace {

// Builds small sample files in memory and writes them below the fuzz directory of the source tree,
// one directory per harness. The two writing tests carry the DISABLED_ prefix, so GoogleTest skips
// them unless asked, and a normal run leaves the tree unchanged. The last test runs normally and
// looks at the directories on disk, including those of harnesses that are not written here.
std::string seedDir(const std::string& harness)
{
    return std::string(CALIDREX_SOURCE_DIR) + "/fuzz/" + harness + "/seeds/";
}

// Copies the characters without a terminating zero, so "HDRI" appends exactly 4 bytes.
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

} // namespace

TEST(SeedCorpus, DISABLED_WriteRimageIs)
{
    const std::string dir = seedDir("rimage_is");
    Bytes v1 = rimageMarkerJpeg();
    rimageAppend(v1, rimageMarkerJpeg(0x22));
    rimageAppend(v1, text("HDRI"));
    ASSERT_TRUE(rimageWriteFile(dir + "v1_two_jpegs", v1));

    Bytes trailer = rimageMarkerJpeg();
    rimageAppend(trailer, text("RADIOMETRICIMAGE"));
    ASSERT_TRUE(rimageWriteFile(dir + "v1_trailer", trailer));

    Bytes standard = rimageMarkerJpeg();
    rimageAppend(standard, Bytes{0x37, 0x66, 0x07, 0x1A, 0x12, 0x3A, 0x4C, 0x9F,
                                 0xA9, 0x5D, 0x21, 0xD2, 0xDA, 0x7D, 0x26, 0xBC});
    ASSERT_TRUE(rimageWriteFile(dir + "standard_magic", standard));

    AddLineFields f;
    f.line1Flag = 1;
    f.rangeIndex = 2;
    f.pointXWord = 0xC123;
    f.pointYWord = 0x4321;
    f.ambientMilli = -5500;
    f.humidityMilli = 45500;
    // The width goes in front with its low byte first and must match the 64 passed to
    // rimageAddLines.
    Bytes addLines = {64, 0}; // width 64
    rimageAppend(addLines, rimageAddLines(64, f));
    ASSERT_TRUE(rimageWriteFile(dir + "add_lines_64", addLines));
    ASSERT_TRUE(rimageWriteFile(dir + "short_jpeg", Bytes{0x02, 0x00, 0xFF, 0xD8, 0xFF, 0xE0, 0x00}));
}

TEST(SeedCorpus, DISABLED_WriteRimageStandardBlock)
{
    const std::string dir = seedDir("rimage_standard_block");
    StandardPictureFields f;
    f.width = 4;
    f.height = 3;
    f.dateTime = "20240714140000";
    f.matrix.assign(12, 21.5f);
    f.make = "CALIDREX";
    f.model = "CX-640";
    f.comment = "seed";
    ASSERT_TRUE(rimageWriteFile(dir + "small_matrix", rimageStandardPicture(rimageMarkerJpeg(), f)));
    ASSERT_TRUE(rimageWriteFile(dir + "smallest", rimageStandardPicture({}, StandardPictureFields())));
    // These changes have to follow the small_matrix write, because f is reused. The declared
    // comment length of 999 contradicts the 4 characters of "seed".
    f.commentLengthField = 999;
    f.width = 0;
    ASSERT_TRUE(rimageWriteFile(dir + "no_matrix_lying_comment", rimageStandardPicture(rimageMarkerJpeg(), f)));
}

TEST(SeedCorpus, CommittedCorporaArePresent)
{
    for (const char* harness : {"rimage_is", "rimage_standard_block", "rimage_picture_tags", "rimage_v1_read", "rimage_addinfo",
                                "rimage_v1_roundtrip", "rimage_addinfo_roundtrip", "rimage_factory"}) {
        const std::string dir = seedDir(harness);
        // ASSERT rather than EXPECT: is_empty throws on a missing directory, so the loop must stop
        // before reaching it.
        ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
        EXPECT_FALSE(std::filesystem::is_empty(dir)) << dir;
    }
}
