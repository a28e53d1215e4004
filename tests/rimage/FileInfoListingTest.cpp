// The listing's reading of V1 pictures (feature and production information) against the
// V1 reader's full split: the listing finds the add-info block from the file's end and
// reads only the sections it reports, and walks the thermal JPEG's segments without
// searching its end first; on every generated file its results equal those of the split.
#include "tests/fixtures/jpeg_fixtures.h"
#include "tests/fixtures/rimage_fixtures.h"
#include "tests/fixtures/rimage_v1_fixture.h"

#include "rimage/OndraJPEG.h"
#include "rimage/ShootTime.h"
#include "rimage/V1Reader.h"
#include "rimage/meta/tag_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

using namespace OndraSDK;
using rimage_fixtures::Bytes;

namespace {

BareBlock bare(const Bytes& b) { return BareBlock(b.data(), b.size()); }

// The records as the full split gives them: thermal and visible JPEG located by their
// markers, the first "HDRI" behind them, every section read.
std::unique_ptr<OndraRImageV1> splitReference(const Bytes& file)
{
    auto p = std::make_unique<OndraRImageV1>();
    p->setDefault();
    p->setDefaultCapability();
    Image thermal, visible;
    OndraRImageV1::OfflineData data;
    BareBlock addInfo;
    splitV1Picture(thermal, visible, data, addInfo, bare(file), false);
    readExtendSections(data, addInfo);
    readV1Parameters(*p, data);
    return p;
}

// An EXIF text of the first JPEG as the format bounds it: from the first FF D8, its first
// segment skipped by its length, to the first FF D9 behind that.
std::string exifTextOfFirstJpeg(const Bytes& file, uint16_t tag)
{
    size_t start = 0;
    while (start + 1 < file.size() && !(file[start] == 0xFF && file[start + 1] == 0xD8))
        ++start;
    if (start + 6 > file.size())
        return {};
    size_t end = std::min(file.size(), start + 4 + ((size_t(file[start + 4]) << 8) | file[start + 5]));
    while (end + 1 < file.size() && !(file[end] == 0xFF && file[end + 1] == 0xD9))
        ++end;
    end = std::min(file.size(), end + 2);
    TagFileCell* tags = tag_file_open(file.data() + start, end - start);
    std::string text;
    if (TagValue* v = tags ? tag_file_get_tag(tags, tag, TAG_KIND_EXIF) : nullptr) {
        text.assign(reinterpret_cast<const char*>(v->data), v->size);
        text = text.c_str();
        tag_value_unref(v);
    }
    if (tags)
        tag_file_close(tags);
    return text;
}

Bytes jpegWith(const std::string& description)
{
    return rimage_fixtures::rimageTaggedJpeg(32, 24, 4, {"2023:01:02 03:04:05", "", description, {}});
}

// The thermal JPEG with a comment segment in front of its Exif segment, so that the end
// marker of the Exif thumbnail is no longer skipped with the first segment.
Bytes commentFirst(const Bytes& jpeg) { return jpegfix::insertSegment(jpeg, 2, 0xFE, Bytes{'n', 'o', 't', 'e'}); }

struct Case
{
    const char* name;
    std::function<Bytes()> make;
};

rimage_fixtures::FullV1Values smallValues(bool visible)
{
    rimage_fixtures::FullV1Values v;
    v.rawWidth = 64;
    v.rawHeight = 48;
    v.thermalWidth = 32;
    v.thermalHeight = 24;
    v.visibleWidth = visible ? 48 : 0;
    v.visibleHeight = 32;
    v.description = "Green";
    v.model = "LISTCAM-320";
    v.deviceSerial = "SN-LISTING-0042";
    return v;
}

Bytes built(const v1fix::PictureSpec& spec) { return v1fix::build(spec).bytes; }

std::vector<Case> cases()
{
    return {
        {"with visible picture", [] { return built(rimage_fixtures::rimageFullV1Spec(smallValues(true))); }},
        {"without visible picture", [] { return built(rimage_fixtures::rimageFullV1Spec(smallValues(false))); }},
        {"thumbnail in the Exif segment",
         [] {
             rimage_fixtures::FullV1Values v = smallValues(true);
             v.thumbnail = true;
             return built(rimage_fixtures::rimageFullV1Spec(v));
         }},
        {"thumbnail behind a comment segment",
         [] {
             rimage_fixtures::FullV1Values v = smallValues(false);
             v.thumbnail = true;
             v1fix::PictureSpec spec = rimage_fixtures::rimageFullV1Spec(v);
             spec.thermalJpeg = commentFirst(spec.thermalJpeg);
             return built(spec);
         }},
        {"no identify trailer",
         [] {
             v1fix::PictureSpec spec = rimage_fixtures::rimageFullV1Spec(smallValues(true));
             spec.trailerTag.clear();
             return built(spec);
         }},
        {"header total not reaching the trailer",
         [] {
             const v1fix::BuiltPicture b = v1fix::build(rimage_fixtures::rimageFullV1Spec(smallValues(true)));
             Bytes bytes = b.bytes;
             v1fix::putU32(bytes, b.headerOffset + 8, v1fix::getU32(bytes, b.headerOffset + 8) - 4);
             return bytes;
         }},
        {"header lookalike in the last section",
         [] {
             v1fix::PictureSpec spec = rimage_fixtures::rimageFullV1Spec(smallValues(true));
             Bytes& bios = v1fix::findSection(spec, "HMIB")->body;
             std::memcpy(bios.data() + 100, "HIDR", 4);
             v1fix::putU32(bios, 104, 1234);
             std::memcpy(bios.data() + 300, "HIDR", 4);
             return built(spec);
         }},
        {"audio remark and a longer text",
         [] {
             rimage_fixtures::FullV1Values v = smallValues(true);
             v.textRemark = std::string(300, 'r') + " end";
             v.ssid = "listing-ssid";
             return built(rimage_fixtures::rimageFullV1Spec(v));
         }},
    };
}

// The listing's records of the file held at `block` equal the full split's of `file`.
void expectListedAsSplit(const Bytes& file, const BareBlock& block)
{
    ASSERT_EQ(fileType(block), FileTypeOndraRImageV1);
    const std::unique_ptr<OndraRImageV1> reference = splitReference(file);
    const ImageFeatureInfo& rf = reference->imageFeatureInfo();
    const DeviceInfo& rd = reference->deviceInfo();

    ImageFeatureInfo feature;
    feature.colorTag = 9;
    ASSERT_TRUE(getImageFeatureInfo(feature, block, FileTypeOndraRImageV1));
    EXPECT_EQ(feature.voiceFormat, rf.voiceFormat);
    EXPECT_EQ(feature.voiceParam1, rf.voiceParam1);
    EXPECT_EQ(feature.voiceParam2, rf.voiceParam2);
    ASSERT_EQ(feature.voiceData.length, rf.voiceData.length);
    if (rf.voiceData.length)
        EXPECT_EQ(std::memcmp(feature.voiceData.bytes(), rf.voiceData.bytes(), size_t(rf.voiceData.length)), 0);
    EXPECT_EQ(feature.textRemark, rf.textRemark);
    EXPECT_EQ(feature.ssid, rf.ssid);
    EXPECT_EQ(feature.colorTag, colorTagFromText(exifTextOfFirstJpeg(file, 270)));

    ProductionInfo production;
    production.shootTime = 77;
    ASSERT_TRUE(getProductionInfo(production, block, FileTypeOndraRImageV1));
    EXPECT_EQ(production.model, rd.model);
    EXPECT_EQ(production.serialNumber, rd.serialNumber);
    EXPECT_EQ(production.manufacturer, rd.manufacturer);
    std::string digits;
    for (char ch : exifTextOfFirstJpeg(file, 306))
        if (ch != ':' && ch != ' ')
            digits += ch;
    EXPECT_EQ(production.shootTime, digits.empty() ? rd.shootTime : shoot_time_from_digits(digits.c_str()));
}

} // namespace

TEST(FileInfoListing, V1RecordsEqualTheFullSplit)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Bytes file = c.make();
        // The add-info block: the same bytes from the file's end as behind the raw block.
        const BareBlock fromEnd = findV1AddInfo(bare(file));
        const BareBlock behindRaw = locateV1Parts(bare(file)).addInfo(bare(file));
        EXPECT_EQ(fromEnd.data, behindRaw.data);
        EXPECT_EQ(fromEnd.length, behindRaw.length);
        expectListedAsSplit(file, bare(file));

        // The records are the fixture's, not two empty ones.
        const std::unique_ptr<OndraRImageV1> reference = splitReference(file);
        EXPECT_FALSE(reference->imageFeatureInfo().textRemark.empty());
        EXPECT_FALSE(reference->deviceInfo().model.empty());
        EXPECT_FALSE(reference->imageFeatureInfo().ssid.empty());
        EXPECT_GT(reference->imageFeatureInfo().voiceData.length, 0u);
    }
}

// The listing keeps the records of the last file it read for the next request on the same
// file: they follow the bytes, not the buffer. Two pictures of the same size with other
// texts, description and time, listed in turns from one buffer, each give their own
// records; a caller that writes into its voice data changes no later listing's.
TEST(FileInfoListing, KeptRecordsFollowTheBytesNotTheBuffer)
{
    rimage_fixtures::FullV1Values a = smallValues(true), b = smallValues(true);
    b.description = "Red  ";
    b.model = "LISTCAM-999";
    b.deviceSerial = "SN-LISTING-7777";
    b.dateTime = "2024:05:06 07:08:09";
    b.textRemark = std::string(a.textRemark.size(), 'b');
    b.ssid = std::string(a.ssid.size(), 's');
    const Bytes first = built(rimage_fixtures::rimageFullV1Spec(a)), second = built(rimage_fixtures::rimageFullV1Spec(b));
    ASSERT_EQ(first.size(), second.size());
    ASSERT_NE(colorTagFromText(exifTextOfFirstJpeg(first, 270)), colorTagFromText(exifTextOfFirstJpeg(second, 270)));
    ASSERT_NE(splitReference(first)->deviceInfo().model, splitReference(second)->deviceInfo().model);

    Bytes buffer = first;
    const BareBlock block = bare(buffer);
    for (const Bytes* file : {&first, &second, &second, &first, &second}) {
        SCOPED_TRACE(file == &first ? "first" : "second");
        std::copy(file->begin(), file->end(), buffer.begin());
        expectListedAsSplit(*file, block);
    }

    std::copy(first.begin(), first.end(), buffer.begin());
    ImageFeatureInfo written;
    ASSERT_TRUE(getImageFeatureInfo(written, block, FileTypeOndraRImageV1));
    ASSERT_GT(written.voiceData.length, 0u);
    std::memset(written.voiceData.bytes(), 0x5A, size_t(written.voiceData.length));
    expectListedAsSplit(first, block);
}

// The segment walk in front of the scan stands only where the search for the end marker
// would not have cut the JPEG shorter: an end marker in a segment behind the first cuts
// the JPEG there, in front of its Exif segment, and the description is not read.
TEST(FileInfoListing, EndMarkerInFrontOfTheScanCutsTheTags)
{
    const Bytes jpeg = jpegWith("Blue");
    ImageFeatureInfo whole;
    ASSERT_TRUE(getImageFeatureInfo(whole, bare(jpeg), FileTypeNormalJPEG));
    EXPECT_EQ(whole.colorTag, 3);
    const Bytes marked = jpegfix::insertSegment(jpeg, 2, 0xFE, Bytes{'e', 0xFF, 0xD9, 'e'});
    const Bytes files[] = {marked, commentFirst(marked)};
    for (const Bytes& file : files) {
        ImageFeatureInfo feature;
        ASSERT_TRUE(getImageFeatureInfo(feature, bare(file), FileTypeNormalJPEG));
        EXPECT_EQ(feature.colorTag, colorTagFromText(exifTextOfFirstJpeg(file, 270)));
        ProductionInfo production;
        production.shootTime = 5;
        ASSERT_TRUE(getProductionInfo(production, bare(file), FileTypeNormalJPEG));
        const bool cut = &file == &files[1];
        EXPECT_EQ(feature.colorTag, cut ? 0 : 3);
        EXPECT_EQ(production.shootTime, cut ? 5 : shoot_time_from_digits("20230102030405"));
    }
}
