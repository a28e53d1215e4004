// Feature and production information without a picture, and colour-tag rewriting.
#include "meta/MetaTestSupport.h"
#include "tests/fixtures/rimage_fixtures.h"
#include "tests/fixtures/rimage_standard_fixture.h"
#include "tests/fixtures/rimage_v1_fixture.h"

#include "rimage/FileInfo.h"
#include "rimage/OndraJPEG.h"
#include "rimage/PictureTags.h"
#include "rimage/ShootTime.h"
#include "rimage/StandardBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <fstream>

using namespace OndraSDK;
using rimage_fixtures::Bytes;

namespace {

// Checks what can be read from a picture's bytes without opening it as a picture (colour tag,
// remark, device, shooting time), then the rewriting of the colour tag in place. The helpers build
// plain, standard and V1 files in memory with known texts, and a test hands them over as a block
// that points into the vector, so the vector has to outlive the call that reads it. Rewritten
// files are read back through the same functions, and through exiftool where it is installed.
BareBlock bare(const Bytes& b) { return BareBlock(b.data(), b.size()); }
Bytes bytesOf(const SharedBlock& b) { return Bytes(b.bytes(), b.bytes() + b.length); }

Bytes jpegWith(const std::string& description, const std::string& date = "")
{
    return rimage_fixtures::rimageTaggedJpeg(32, 24, 6, {date, "", description, {}});
}

// The date given here goes into the block only; the JPEG brings its own EXIF date, so a test can
// set the two against each other. The matrix has to hold width times height values, here 3 x 2 =
// 6.
Bytes standardFile(const Bytes& jpeg, const std::string& date = "20240714140000")
{
    rimage_fixtures::StandardPictureFields f;
    f.width = 3;
    f.height = 2;
    f.matrix = {1, 2, 3, 4, 5, 6};
    f.dateTime = date;
    f.model = "STD-MODEL";
    f.serialNumber = "STD-SERIAL";
    f.comment = "block comment";
    return rimage_fixtures::rimageStandardPicture(jpeg, f);
}

} // namespace

TEST(FileInfo, FeatureTable)
{
    // The description is not searched for a colour name further on: "Nonexistent Red" gives 0
    // although a name follows. A longer word does not count either: "greenish" gives 0, while
    // "Green" gives 4 further down.
    const std::pair<std::string, int32_t> rows[] = {{"Grey Red", 1}, {"greenish", 0}, {"Nonexistent Red", 0}, {"Blue", 3}};
    for (const auto& [text, tag] : rows) {
        ImageFeatureInfo info;
        // 9 is none of the expected tags, so a result of 0 proves that the call wrote the field
        // and did not just leave it alone.
        info.colorTag = 9;
        ASSERT_TRUE(getImageFeatureInfo(info, bare(jpegWith(text))));
        EXPECT_EQ(info.colorTag, tag) << text;
    }
    // No description: 0 and true; other fields as the caller set them.
    ImageFeatureInfo info;
    info.colorTag = 2;
    info.ssid = "kept";
    ASSERT_TRUE(getImageFeatureInfo(info, bare(rimage_fixtures::rimageTaggedJpeg(16, 16, 1))));
    EXPECT_EQ(info.colorTag, 0);
    EXPECT_EQ(info.ssid, "kept");
    // A standard picture: the block's comment.
    ASSERT_TRUE(getImageFeatureInfo(info, bare(standardFile(jpegWith("Green")))));
    EXPECT_EQ(info.textRemark, "block comment");
    // One call draws on two sources: the remark comes from the block, the colour tag from the
    // description of the JPEG in front of it.
    EXPECT_EQ(info.colorTag, 4);
    // V1: the sections say yellow, the thermal JPEG's description says Blue.
    rimage_fixtures::FullV1Values v;
    v.description = "Blue";
    // A width of 0 leaves the visible picture out, so the thermal JPEG is the only one that can
    // supply the description.
    v.visibleWidth = 0;
    v.rawWidth = 64;
    v.rawHeight = 48;
    v.thermalWidth = 32;
    v.thermalHeight = 24;
    const Bytes v1 = v1fix::build(rimage_fixtures::rimageFullV1Spec(v)).bytes;
    ImageFeatureInfo fv;
    ASSERT_TRUE(getImageFeatureInfo(fv, bare(v1)));
    EXPECT_EQ(fv.colorTag, 3);
    EXPECT_EQ(fv.textRemark, v.textRemark);
    EXPECT_EQ(fv.ssid, v.ssid);
    EXPECT_EQ(fv.voiceData.length, 20u);
    // A malformed measurement version text: true, no exception.
    v1fix::PictureSpec spec = rimage_fixtures::rimageFullV1Spec(v);
    std::memcpy(v1fix::findSection(spec, "HMPG")->body.data() + 588, "Vx.y.z a b", 10);
    const Bytes odd = v1fix::build(spec).bytes;
    ProductionInfo pi;
    // The inner check reports a false result and the outer one an exception; neither ends the
    // test, so the second function is tried even if the first fails.
    EXPECT_NO_THROW(EXPECT_TRUE(getImageFeatureInfo(fv, bare(odd))));
    EXPECT_NO_THROW(EXPECT_TRUE(getProductionInfo(pi, bare(odd))));
    EXPECT_FALSE(getImageFeatureInfo(fv, BareBlock(), FileTypeOndraRImageV1));
    // A type passed by the caller is not replaced by detection: the same bytes were read
    // successfully above, yet type 3 gives false.
    EXPECT_FALSE(getImageFeatureInfo(fv, bare(v1), FileType(3)));
}

// Tags are read from the segments in front of the scan; the segments are walked by their
// lengths, so bytes that look like a scan start inside a segment, or fill bytes before a
// marker, do not cut the walk short.
TEST(FileInfo, TagsInFrontOfTheScanAreFoundPastLookalikeBytes)
{
    const Bytes jpeg = jpegWith("Blue", "2023:01:02 03:04:05");
    ASSERT_GE(jpeg.size(), 2u);
    // The length 0x0008 counts its own two bytes and the six behind them, so a walk by length
    // steps over the false scan start FF DA and the false end marker FF D9 and lands on the next
    // real marker. The segment goes in right behind the start marker and is therefore the first
    // one, whose content is skipped before the end marker is searched.
    const Bytes comment = {0xFF, 0xFE, 0x00, 0x08, 0xFF, 0xDA, 0x00, 0x0C, 0xFF, 0xD9};
    // Fill bytes carry no length. Together with the FF of the next marker they make a run of four,
    // and the walk has to take the last of these as the marker's own.
    const Bytes fill = {0xFF, 0xFF, 0xFF};
    for (const Bytes& inserted : {comment, fill}) {
        // The first two bytes are the start marker; the insertion goes between it and the first
        // original segment.
        Bytes odd(jpeg.begin(), jpeg.begin() + 2);
        odd.insert(odd.end(), inserted.begin(), inserted.end());
        odd.insert(odd.end(), jpeg.begin() + 2, jpeg.end());
        ImageFeatureInfo feature;
        ASSERT_TRUE(getImageFeatureInfo(feature, bare(odd), FileTypeNormalJPEG));
        // The size in the message tells the two variants apart: 10 is the comment segment, 3 the
        // fill bytes.
        EXPECT_EQ(feature.colorTag, 3) << inserted.size();
        ProductionInfo production;
        ASSERT_TRUE(getProductionInfo(production, bare(odd), FileTypeNormalJPEG));
        EXPECT_EQ(production.shootTime, shoot_time_from_digits("20230102030405")) << inserted.size();
    }
}

TEST(FileInfo, ProductionTable)
{
    // The zone is fixed before july is worked out, so the expected and the read times are
    // converted under the same rules. In Berlin 14 July falls in summer time, while the January
    // date used below does not.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    const int64_t july = shoot_time_from_digits("20240714140000");
    // A standard block date of month 13: the EXIF date instead.
    ProductionInfo info;
    // Month 13 and day 40 rule out the block's date alone; model and serial number still come from
    // the block.
    ASSERT_TRUE(getProductionInfo(info, bare(standardFile(jpegWith("Red", "2023:01:02 03:04:05"), "20241340000000"))));
    EXPECT_EQ(info.shootTime, shoot_time_from_digits("20230102030405"));
    EXPECT_EQ(info.model, "STD-MODEL");
    EXPECT_EQ(info.serialNumber, "STD-SERIAL");
    // The record still holds the 2023 time of the call before, so july can only come from the
    // block's valid default date.
    ASSERT_TRUE(getProductionInfo(info, bare(standardFile(jpegWith("Red")))));
    EXPECT_EQ(info.shootTime, july);
    // A plain JPEG without a date keeps the caller's time.
    info.shootTime = 1234;
    ASSERT_TRUE(getProductionInfo(info, bare(rimage_fixtures::rimageTaggedJpeg(16, 16, 2))));
    EXPECT_EQ(info.shootTime, 1234);
    // A plain JPEG whose model is only in EXIF Model is found.
    PictureTagSet* set = picture_tags_new();
    picture_tags_clear(set);
    const Bytes plain = rimage_fixtures::rimageTaggedJpeg(16, 16, 2);
    set->info.jpeg.data = static_cast<uint8_t*>(std::malloc(plain.size()));
    std::memcpy(set->info.jpeg.data, plain.data(), plain.size());
    set->info.jpeg.length = int32_t(plain.size());
    const char model[] = "EXIF-ONLY";
    set->info.model.data = static_cast<uint8_t*>(std::malloc(sizeof model));
    std::memcpy(set->info.model.data, model, sizeof model);
    // The length is 10: nine characters and the closing zero. The model read back has to be the
    // nine characters alone, or the comparison below would fail.
    set->info.model.length = int32_t(sizeof model);
    std::vector<uint8_t> withModel;
    ASSERT_EQ(picture_tags_write_buffer(set, &withModel), PICTURE_TAGS_OK);
    // The written file lies in a vector of its own and stays usable once the set is gone. The test
    // does not free the two malloc buffers itself and does not touch them after this call.
    picture_tags_free(set);
    ASSERT_TRUE(getProductionInfo(info, bare(withModel)));
    EXPECT_EQ(info.model, "EXIF-ONLY");
    // V1: the device information and the thermal JPEG's date.
    const Bytes v1 = v1fix::build(rimage_fixtures::rimageSmallV1Spec()).bytes;
    ProductionInfo p1;
    ASSERT_TRUE(getProductionInfo(p1, bare(v1)));
    EXPECT_EQ(p1.shootTime, july);
    EXPECT_EQ(p1.model, "TESTCAM-640");
    EXPECT_EQ(p1.manufacturer, "CALIDREX");
    unsetenv("TZ");
    tzset();
}

TEST(FileInfo, ModifyColorTagTable)
{
    // Standard: the block byte for byte, the trailer's offset follows the new JPEG.
    const Bytes standard = standardFile(jpegWith("Red"));
    SharedBlock out;
    ASSERT_TRUE(modifyColorTag(out, ImageFeatureInfo::ColorTagGreen, bare(standard)));
    const Bytes changed = bytesOf(out);
    EXPECT_EQ(fileType(BareBlock(out.bytes(), out.length)), FileTypeStandardRImage);
    ImageFeatureInfo info;
    ASSERT_TRUE(getImageFeatureInfo(info, BareBlock(out.bytes(), out.length)));
    EXPECT_EQ(info.colorTag, 4);
    uint32_t oldL = 0, newL = 0;
    // The trailer takes the last 20 bytes and begins with the offset at which the block starts. If
    // the JPEG grows by n bytes, newL has to be oldL + n, so each block is cut out by its own
    // offset before the two are compared.
    std::memcpy(&oldL, standard.data() + standard.size() - 20, 4);
    std::memcpy(&newL, changed.data() + changed.size() - 20, 4);
    EXPECT_EQ(Bytes(standard.begin() + oldL, standard.end() - 20), Bytes(changed.begin() + newL, changed.end() - 20));
    // V1: every byte after the thermal JPEG is the same; bytes before the start marker go.
    const v1fix::BuiltPicture built = v1fix::build(rimage_fixtures::rimageSmallV1Spec(true));
    Bytes v1 = {0x00, 0x11};
    v1.insert(v1.end(), built.bytes.begin(), built.bytes.end());
    ASSERT_TRUE(modifyColorTag(out, ImageFeatureInfo::ColorTagBlue, bare(v1), FileTypeOndraRImageV1));
    const Bytes v1Changed = bytesOf(out);
    // Taken from the built file, not from v1, so the two bytes put in front do not count. The
    // comparison runs from the end because the rewritten thermal JPEG may have another length.
    const size_t tail = built.bytes.size() - built.thermalLength;
    EXPECT_EQ(Bytes(v1Changed.end() - long(tail), v1Changed.end()), Bytes(built.bytes.begin() + long(built.thermalLength), built.bytes.end()));
    EXPECT_EQ(v1Changed[0], 0xFF);
    std::unique_ptr<OndraRImageV1> p(ImageFactory::createOndraRImageV1(BareBlock(out.bytes(), out.length)));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->imageFeatureInfo().colorTag, 3);
    if (meta_test::haveExiftool()) {
        const std::string path = testing::TempDir() + "rimage_color_tag.jpg";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before exiftool opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(v1Changed.data()), std::streamsize(v1Changed.size()));
        for (const std::string& l : meta_test::exiftoolComplaints(path))
            ADD_FAILURE() << l;
    }
    // exiftool before and after on the V1 file: only ImageDescription (and entries libexif
    // adds as mandatory) differ; the standard output validates too.
    if (meta_test::haveExiftool()) {
        const std::string before = testing::TempDir() + "rimage_color_before.jpg";
        const std::string after = testing::TempDir() + "rimage_color_after.jpg";
        std::ofstream(before, std::ios::binary).write(reinterpret_cast<const char*>(built.bytes.data()), std::streamsize(built.bytes.size()));
        std::ofstream(after, std::ios::binary).write(reinterpret_cast<const char*>(v1Changed.data()), std::streamsize(v1Changed.size()));
        auto tags = [](const std::string& path) {
            // The System and File groups describe the file on disk, such as its name and times,
            // and would differ between any two files.
            std::istringstream in(meta_test::runCommand("exiftool -a -G1 -s -x System:all -x File:all '" + path + "'"));
            std::set<std::string> lines;
            for (std::string l; std::getline(in, l);)
                lines.insert(l);
            return lines;
        };
        const std::set<std::string> a = tags(before), b = tags(after);
        // A line holds group, tag and value, so a changed value shows up twice: its old line is
        // missing here and its new one is extra below.
        for (const std::string& l : a) {
            if (!b.count(l)) {
                EXPECT_TRUE(l.find("ImageDescription") != std::string::npos) << "lost: " << l;
            }
        }
        // The wider allowance here does not hide a changed value in these groups, since its old
        // line has already failed as lost in the loop above.
        for (const std::string& l : b) {
            if (!a.count(l)) {
                EXPECT_TRUE(l.find("ImageDescription") != std::string::npos || l.find("[IFD0]") != std::string::npos
                            || l.find("[ExifIFD]") != std::string::npos || l.find("[InteropIFD]") != std::string::npos)
                    << "added: " << l;
            }
        }
        std::ofstream(after, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(changed.data()), std::streamsize(changed.size()));
        for (const std::string& l : meta_test::exiftoolComplaints(after))
            ADD_FAILURE() << l;
    }

    // A plain JPEG and a truncated standard trailer: false, out untouched.
    SharedBlock untouched;
    const Bytes plain = jpegWith("Red");
    EXPECT_FALSE(modifyColorTag(untouched, ImageFeatureInfo::ColorTagRed, bare(plain)));
    Bytes broken = standard;
    // The trailer keeps its 20 bytes, but its offset now equals the file size, so no block can
    // start there. The type is passed so that the call does not depend on detection.
    const uint32_t huge = uint32_t(broken.size());
    std::memcpy(broken.data() + broken.size() - 20, &huge, 4);
    EXPECT_FALSE(modifyColorTag(untouched, ImageFeatureInfo::ColorTagRed, bare(broken), FileTypeStandardRImage));
    EXPECT_TRUE(untouched.isEmpty());
    EXPECT_EQ(OndraJPEG::lastError(), 0);
}

// The prefix makes GoogleTest skip this unless disabled tests are asked for, as it writes into the
// source tree. It leaves one seed for each of the three file types.
TEST(FileInfoSeeds, DISABLED_WriteFactorySeeds)
{
    const std::string dir = std::string(CALIDREX_SOURCE_DIR) + "/fuzz/rimage_factory/seeds/";
    ASSERT_TRUE(rimage_fixtures::rimageWriteFile(dir + "v1", v1fix::build(rimage_fixtures::rimageSmallV1Spec()).bytes));
    ASSERT_TRUE(rimage_fixtures::rimageWriteFile(dir + "standard", standardFile(jpegWith("Red", "2024:07:14 14:00:00"))));
    ASSERT_TRUE(rimage_fixtures::rimageWriteFile(dir + "plain", jpegWith("Grey", "2024:07:14 14:00:00")));
}
