/*
 * Feeds JPEG bytes built from an ExifSpec to ExifAnalysis and compares result codes and record
 * fields. The spec's fields switch the byte order, falsify lengths and offsets or append bytes, so
 * a case differs from a valid file in a chosen spot. Bytes reach parseBuffer from memory, or go
 * through a temporary directory to parseFile and readJpegSize. A failed parse shows as a result
 * code or as false, whereas readJpegSize throws for a file that libjpeg cannot read.
 */
#include "app/control/offlinePic/exifanalysis.h"
#include "tests/fixtures/exif_fixtures.h"
#include "tests/fixtures/core_seed_files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <fstream>
#include <iterator>

using exiffix::ExifSpec;

namespace {

// The copy is freed on return, so the fields checked afterwards must be held by ExifAnalysis
// itself and not point into the input.
int parse(ExifAnalysis& exif, const std::vector<uint8_t>& bytes)
{
    // An exactly sized heap copy, so AddressSanitizer sees any read past the end.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size()]);
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    return exif.parseBuffer(copy.get(), static_cast<uint32_t>(bytes.size()));
}

// The stream is closed when the function returns, so the bytes are on disk before the caller opens
// the path. The path stays usable only as long as the temporary directory lives.
std::string writeFile(const QTemporaryDir& dir, const char* name, const std::vector<uint8_t>& bytes)
{
    const std::string path = dir.filePath(QLatin1String(name)).toStdString();
    // Binary mode keeps line-feed bytes in the image data from being translated on platforms that
    // do so.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

} // namespace

TEST(ExifAnalysis, BothByteOrdersGiveTheSameRecord)
{
    ExifSpec motorola;
    motorola.intel = false;
    for (const ExifSpec& spec : {ExifSpec(), motorola}) {
        ExifAnalysis exif;
        ASSERT_EQ(parse(exif, exiffix::exifJpeg(spec)), ExifAnalysis::Success);
        EXPECT_EQ(exif.intelByteOrder, spec.intel);
        EXPECT_EQ(exif.Make, exiffix::kMake);   // from the value field itself
        EXPECT_EQ(exif.Model, exiffix::kModel); // through the offset
        EXPECT_EQ(exif.DateTime, exiffix::kDateTime);
        EXPECT_EQ(exif.DateTimeOriginal, exiffix::kDateTimeOriginal);
        EXPECT_EQ(exif.Orientation, 6);
        EXPECT_DOUBLE_EQ(exif.ExposureTime, 0.01);
        EXPECT_DOUBLE_EQ(exif.FNumber, 2.8);
        EXPECT_EQ(exif.ISOSpeedRatings, 200);
        // Exif packs these three into one Flash value: bit 0 for fired, bits 1 and 2 for the
        // return, bits 3 and 4 for the mode. For example 0x19 splits into 1, 0 and 3.
        EXPECT_TRUE(exif.Flash);
        EXPECT_EQ(exif.flashReturn, 0);
        EXPECT_EQ(exif.flashMode, 3);
        EXPECT_EQ(exif.ImageWidth, 640u);
        EXPECT_EQ(exif.ImageHeight, 480u); // SHORT widened
        EXPECT_EQ(exif.FocalLength, 0.0);  // zero denominator
        EXPECT_DOUBLE_EQ(exif.lens.minFocalLength, 18);
        EXPECT_DOUBLE_EQ(exif.lens.maxFocalLength, 55);
        EXPECT_DOUBLE_EQ(exif.lens.minFNumber, 3.5);
        EXPECT_DOUBLE_EQ(exif.lens.maxFNumber, 5.6);
        EXPECT_EQ(exif.lens.LensModel, "Lens 18-55");
        // Degrees, minutes and seconds add up to 52 + 0.5 + 0.01 = 52.51, and the southern
        // reference makes it negative. The tolerance allows for a different rounding order in the
        // sum.
        EXPECT_NEAR(exif.gps.latitude, -(52 + 30 / 60.0 + 36 / 3600.0), 1e-12);
        EXPECT_NEAR(exif.gps.longitude, -(13 + 24 / 60.0), 1e-12);
        EXPECT_EQ(exif.gps.latitudeParts.direction, 'S');
        // Exif stores altitude as an unsigned rational with a separate reference, so the minus
        // sign has to come from that reference.
        EXPECT_DOUBLE_EQ(exif.gps.altitude, -62.5);
    }
}

TEST(ExifAnalysis, TheReferenceMayFollowOrPrecedeTheValue)
{
    ExifSpec referenceFirst;
    // The default spec writes the latitude before its reference; this one turns the order round,
    // so the sign may not depend on which entry is read first.
    referenceFirst.latitudeBeforeReference = false;
    ExifAnalysis before, after;
    ASSERT_EQ(parse(before, exiffix::exifJpeg()), ExifAnalysis::Success);
    ASSERT_EQ(parse(after, exiffix::exifJpeg(referenceFirst)), ExifAnalysis::Success);
    // Without this check the comparison below would also pass if both parses lost the sign.
    EXPECT_LT(before.gps.latitude, 0);
    EXPECT_DOUBLE_EQ(before.gps.latitude, after.gps.latitude);
}

TEST(ExifAnalysis, ResultCodes)
{
    ExifSpec shortApp1;
    // The length field (2), the Exif identifier (6) and the TIFF header (8) need 16 bytes, so 15
    // is one too few.
    shortApp1.app1LengthOverride = 15;
    ExifSpec wrongOrder;
    // TIFF knows "II" and "MM"; this mixes the two.
    wrongOrder.byteOrderOverride = "IM";
    ExifSpec wrongMagic;
    // The TIFF header's fixed number is 42, so 43 is off by one.
    wrongMagic.magic = 43;
    ExifSpec trailing;
    // The lone FF among these bytes is followed by 22, so it starts no end-of-image marker.
    trailing.trailing = {0x00, 0x11, 0xFF, 0x22};
    const std::vector<uint8_t> text{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        int result;
    } table[] = {{"not a JPEG", text, ExifAnalysis::NotJpeg},
                 {"too short", {0xFF, 0xD8, 0xFF}, ExifAnalysis::NotJpeg},
                 {"no APP1", exiffix::plainJpeg(8, 8), ExifAnalysis::NoExif},
                 {"APP1 length 15", exiffix::exifJpeg(shortApp1), ExifAnalysis::CorruptData},
                 {"byte order IM", exiffix::exifJpeg(wrongOrder), ExifAnalysis::UnknownByteOrder},
                 {"magic 43", exiffix::exifJpeg(wrongMagic), ExifAnalysis::CorruptData},
                 {"bytes after FF D9", exiffix::exifJpeg(trailing), ExifAnalysis::Success}};
    for (const auto& row : table) {
        // A new object for each row keeps one row's record from reaching the next.
        ExifAnalysis exif;
        EXPECT_EQ(parse(exif, row.bytes), row.result) << row.name;
    }
    // The result code alone would not show a damaged record, so fields of both parses are compared
    // as well.
    ExifAnalysis withTrailing, plain;
    parse(withTrailing, exiffix::exifJpeg(trailing));
    parse(plain, exiffix::exifJpeg());
    EXPECT_EQ(withTrailing.DateTimeOriginal, plain.DateTimeOriginal);
    EXPECT_EQ(withTrailing.gps.longitude, plain.gps.longitude);
}

TEST(ExifAnalysis, HugeCountsAndOffsetsNeverReadOutsideTheBuffer)
{
    ExifSpec huge;
    huge.hugeCountEntry = true;
    ExifAnalysis exif;
    EXPECT_EQ(parse(exif, exiffix::exifJpeg(huge)), ExifAnalysis::Success); // the entry is invalid
    EXPECT_EQ(exif.Make, exiffix::kMake);

    ExifSpec farExif;
    farExif.exifOffsetOverride = 0xFFFFFFF8u; // + 6 wraps in 32 bits, not in 64
    ExifAnalysis far;
    EXPECT_EQ(parse(far, exiffix::exifJpeg(farExif)), ExifAnalysis::Success);
    // The directory behind the false offset cannot be reached, so its date stays empty although
    // the parse as a whole succeeds.
    EXPECT_TRUE(far.DateTimeOriginal.empty());

    // Every cut of a valid file stays inside its buffer.
    const std::vector<uint8_t> whole = exiffix::exifJpeg();
    // FF D9 is appended to each prefix so that it still ends like a complete JPEG. The result
    // codes are ignored, because they vary with the cut.
    for (size_t cut = 0; cut < 400 && cut < whole.size(); ++cut) {
        std::vector<uint8_t> prefix(whole.begin(), whole.begin() + static_cast<long>(cut));
        prefix.push_back(0xFF);
        prefix.push_back(0xD9);
        ExifAnalysis partial;
        parse(partial, prefix);
        // Byte 6 is where the Exif identifier starts when APP1 comes first. For cut 0 the prefix
        // has 2 bytes, so min gives 2 and the block is empty instead of having a negative length
        // wrapped to a huge one.
        partial.parseExifBlock(prefix.data() + std::min<size_t>(prefix.size(), 6),
                               static_cast<uint32_t>(prefix.size() - std::min<size_t>(prefix.size(), 6)));
    }
}

TEST(ExifAnalysis, ParseFileAnswersTheShootTime)
{
    QTemporaryDir dir;
    std::string shootTime;
    ExifAnalysis exif;
    EXPECT_FALSE(exif.parseFile(shootTime, dir.filePath(QStringLiteral("missing.jpg")).toStdString()));
    EXPECT_TRUE(exif.parseFile(shootTime, writeFile(dir, "shot.jpg", exiffix::exifJpeg())));
    EXPECT_EQ(shootTime, exiffix::kDateTimeOriginal);
    EXPECT_FALSE(exif.parseFile(shootTime, writeFile(dir, "plain.jpg", exiffix::plainJpeg(8, 8))));
}

TEST(ExifAnalysis, ReadJpegSize)
{
    QTemporaryDir dir;
    int32_t size[2] = {0, 0};
    const std::vector<uint8_t> jpeg = exiffix::plainJpeg(64, 48);
    EXPECT_TRUE(ExifAnalysis::readJpegSize(size, writeFile(dir, "ok.jpg", jpeg)));
    EXPECT_EQ(size[0], 64);
    EXPECT_EQ(size[1], 48);

    // Cut inside the scan data: libjpeg only warns and the header's size stands.
    const std::vector<uint8_t> cutScan(jpeg.begin(), jpeg.end() - 40);
    // Resetting the array keeps the 64 of the previous read from passing for a new result.
    size[0] = size[1] = 0;
    EXPECT_TRUE(ExifAnalysis::readJpegSize(size, writeFile(dir, "cutscan.jpg", cutScan)));
    EXPECT_EQ(size[0], 64);

    const std::vector<uint8_t> cutHeader(jpeg.begin(), jpeg.begin() + 30);
    const std::vector<uint8_t> text{'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'};
    // make_pair turns both names into const char*, which gives the list elements one common type
    // although the literals differ in length.
    for (const auto& [name, bytes] : {std::make_pair("cutheader.jpg", cutHeader), std::make_pair("text.txt", text)}) {
        try {
            ExifAnalysis::readJpegSize(size, writeFile(dir, name, bytes));
            ADD_FAILURE() << name << " did not throw";
        } catch (const JPEGExcpetion& error) {
            EXPECT_STREQ(error.what(), "Error occured in ExifAnalysis because of libJepg.");
        }
    }
    // A file that cannot be opened gives false, unlike the unreadable ones above, which throw.
    EXPECT_FALSE(ExifAnalysis::readJpegSize(size, dir.filePath(QStringLiteral("none.jpg")).toStdString()));
}

TEST(ExifAnalysis, SeedsMatchTheFixture)
{
    // The directory macro must expand to a string literal, because it is joined with the path at
    // compile time.
    EXPECT_TRUE(CoreFixtures::seedMismatches(CALIDREX_SOURCE_DIR "/fuzz/exif_parse/seeds", exiffix::exifParseSeeds()).empty());
}
