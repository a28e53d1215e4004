// Writing V1 pictures and the add-info blocks of video frames: round trips, layout, sizes,
// tags and the engine's reading of the written files.
#include "JpegImage.h"
#include "RecordCompare.h"
#include "meta/MetaTestSupport.h"
#include "tests/fixtures/rimage_fixtures.h"
#include "tests/fixtures/rimage_v1_fixture.h"

#include "rimage/OndraJPEG.h"
#include "rimage/PictureTags.h"
#include "rimage/ShootTime.h"
#include "rimage/V1Reader.h"
#include "rimage/V1Writer.h"
#include "rimage/meta/jpeg_data.h"
#include "rimage/meta/tag_file.h"

#include "engine/offline_pic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>

using namespace OndraSDK;
using rimage_fixtures::Bytes;
using rimage_fixtures::FullV1Values;
using rimage_fixtures::rimageFullV1Spec;
using rimage_fixtures::rimageSmallV1Spec;

namespace {

using PicturePtr = std::unique_ptr<OndraRImageV1>;

// Runs the test under a zone with summer time.
class BerlinTime
{
public:
    // A flag records whether TZ was set at all, because an empty value and an unset variable are
    // different states to restore. The old value is copied into a string at once, since the
    // pointer from getenv may no longer be valid after setenv.
    BerlinTime()
    {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv("TZ", "Europe/Berlin", 1);
        // The C library takes over a changed TZ for its local time functions only after tzset, so
        // both the constructor and the destructor call it.
        tzset();
    }
    ~BerlinTime()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

// The factory returns a raw pointer that the unique_ptr takes over. Input that cannot be read
// gives an empty pointer, which callers check before they use the picture.
PicturePtr open(const Bytes& file)
{
    return PicturePtr(ImageFactory::createOndraRImageV1(BareBlock(file.data(), file.size())));
}

PicturePtr open(const SharedBlock& file)
{
    return PicturePtr(ImageFactory::createOndraRImageV1(BareBlock(file.bytes(), file.length)));
}

// An empty block becomes an empty vector without its pointer being used, so two empty section
// bodies compare equal.
Bytes bytesOf(const SharedBlock& b) { return b.isEmpty() ? Bytes() : Bytes(b.bytes(), b.bytes() + b.length); }

SharedBlock save(const OndraRImageV1& p, const Image& replacement = Image())
{
    SharedBlock out;
    // EXPECT is used because the ASSERT macros cannot stand in a function that returns a value.
    // After a failed save the test goes on with whatever the block holds, so callers open the
    // result and assert on that.
    EXPECT_TRUE(ImageFactory::saveOndraRImageV1(out, &p, replacement));
    return out;
}

// The JPEG without its metadata segments, for comparing pictures whose tags differ.
Bytes plainJpeg(const Image& img)
{
    JpegData* d = jpeg_data_new();
    jpeg_data_load_data(d, img.data.bytes(), img.data.length);
    unsigned char* bytes = nullptr;
    uint32_t length = 0;
    Bytes out;
    if (jpeg_data_save_plain(d, &bytes, &length) == META_OK)
        out.assign(bytes, bytes + length);
    // The buffer is freed whether or not the save succeeded: it starts as null, and free accepts
    // null. On failure the result stays empty.
    std::free(bytes);
    jpeg_data_unref(d);
    return out;
}

// Saving writes the tags of the thermal JPEG anew, so its raw bytes may differ while the image
// itself is unchanged.
const rimage_test::Skip kThermalBytes = {"ThermalJPEG.data"};

// Every record equal, the thermal JPEG compared by its plain form.
void expectSameRecords(const OndraRImageV1& a, const OndraRImageV1& b, rimage_test::Skip skip = {})
{
    // The set is passed by value, so these additions last for this call only and the caller's own
    // skips stay as they were.
    skip.insert(kThermalBytes.begin(), kThermalBytes.end());
    // These fields describe how a file is laid out, and the writer may arrange them differently
    // from the source. What the sections mean is still compared through the decoded records, and
    // the tests compare raw bodies separately where they must survive.
    for (size_t k = 0; k < 10; ++k)
        for (const char* f : {"type", "length", "offset", "head.magic", "head.bodyLength", "head.version", "head.reserved", "body"})
            skip.insert("OfflineData.sections[" + std::to_string(k) + "]." + f);
    for (size_t k = 0; k < 24; ++k)
        for (const char* f : {"type", "length", "offset", "head.magic", "head.bodyLength", "head.version", "head.reserved", "body"})
            skip.insert("OfflineData.extendSections[" + std::to_string(k) + "]." + f);
    skip.insert("OfflineData.rawBlock");
    skip.insert("OfflineData.infoHeader");
    EXPECT_EQ(rimage_test::firstPictureDifference(a, b, skip), std::nullopt);
    EXPECT_EQ(plainJpeg(a.thermalJPEG()), plainJpeg(b.thermalJPEG()));
}

} // namespace

namespace {

// The spec is built on first use and shared by the tests, so it is handed out as const. A test
// that needs a variant changes a copy.
const v1fix::PictureSpec& fullSpec()
{
    static const v1fix::PictureSpec spec = rimageFullV1Spec();
    return spec;
}

// The sum of the parts of a saved file: thermal JPEG, visible JPEG, raw block, the header's
// total length and the identify section.
uint64_t partsLength(const OndraRImageV1& reopened)
{
    const OndraRImageV1::OfflineData d = reopened.offlineData();
    // The total length is a 32-bit number at byte 8 of the info header. memcpy reads it without
    // asking for any alignment of the block.
    uint32_t total = 0;
    std::memcpy(&total, d.infoHeader.bytes() + 8, 4);
    return reopened.thermalJPEG().data.length + reopened.visibleJPEG().data.length + d.rawBlock.length + total + 44;
}

// This picture comes from setters alone and has never been read from a file, so it shows what the
// writer must supply itself. The thermal JPEG is 64 x 48 and deliberately independent of the raw
// frame's size.
PicturePtr setterPicture(int32_t width = 640, int32_t height = 512)
{
    PicturePtr p(new OndraRImageV1);
    p->setDefault();
    p->setDefaultCapability();
    p->setThermalJPEG(rimage_test::jpegImage(rimage_fixtures::rimageTaggedJpeg(64, 48, 3), 64, 48));
    RawDataInfo raw;
    raw.width = width;
    raw.height = height;
    raw.validBits = 14;
    p->setRawDataInfo(raw);
    MeasureRuleInfo rules;
    MeasureRuleItem global;
    global.type = 1;
    global.name = "Global";
    // The global rule spans the frame by its first and last pixel, so the far corner is one less
    // than the size: (639, 511) for 640 x 512. At width 1 both corners lie in column 0.
    global.points = {{0, 0}, {width - 1, height - 1}};
    // Emissivity is stored times 65536, so 62259 stands for about 0.95 and the 65536 of the point
    // rule below for exactly 1.
    global.emissivity = 62259;
    global.distance = 8192;
    global.reflectedTemperature = 204800;
    rules.rules.push_back(global);
    MeasureRuleItem point;
    point.type = 2;
    point.name = "P";
    point.id = 1;
    point.points = {{width / 2, height / 2}};
    point.emissivity = 65536;
    rules.rules.push_back(point);
    p->setMeasureRuleInfo(rules);
    // The cast selects the const accessor, and the record is then changed as a copy and handed
    // back through the setter. The capability, ISP and fusion records below follow the same read,
    // change and set pattern.
    DeviceInfo d = static_cast<const OndraRImageV1&>(*p).deviceInfo();
    d.shootTime = shoot_time_from_digits("20240714140000");
    d.model = "SETTERCAM";
    d.serialNumber = "S-1";
    d.rangeIndex = 1;
    d.rangeLow = -10240;
    d.rangeHigh = 76800;
    p->setDeviceInfo(d);
    ImageCapabilitySet caps = p->capability();
    // Item 13 carries the same limits, -10240 and 76800, as the device's current range set above.
    // Keep the two in step when changing either.
    caps[13] = {1, -10240, 76800, 3};
    caps[14] = {1, 51200, 281600, 3};
    caps[15] = {1, 0, 614400, 3};
    p->setCapability(caps);
    ImageISPParameters isp = p->imageISPParams();
    isp.agcMode = 1;
    p->setImageISPParams(isp);
    ImageFusionParameters f = p->imageFusionParams();
    f.scaleBasis = 128;
    p->setImageFusionParams(f);
    return p;
}

} // namespace

TEST(V1Write, FullPictureRoundTrip)
{
    // The zone is set before the picture is opened, so that reading, saving and reading again all
    // run under the same local time.
    BerlinTime tz;
    PicturePtr a = open(v1fix::build(fullSpec()).bytes);
    ASSERT_TRUE(a);
    const SharedBlock saved = save(*a);
    PicturePtr b = open(saved);
    ASSERT_TRUE(b);
    expectSameRecords(*a, *b);
    EXPECT_EQ(b->tempDeviceConfigParams().measureVersion.revision, 61);
    // The sum leaves no room for padding: a gap between the parts or a stray byte at the end would
    // make the file longer than its parts.
    EXPECT_EQ(saved.length, partsLength(*b));

    // Idempotence: the reopened picture saves to the same bytes.
    const SharedBlock again = save(*b);
    // The lengths must be known to agree before std::mismatch runs, because its three-iterator
    // form reads as many bytes from the second range as the first one has.
    ASSERT_EQ(again.length, saved.length);
    const Bytes x = bytesOf(again), y = bytesOf(saved);
    const auto diff = std::mismatch(x.begin(), x.end(), y.begin());
    // The thermal JPEG length is printed so that a failing offset can be placed: a smaller offset
    // lies inside the first JPEG, a larger one in the data behind it.
    EXPECT_TRUE(diff.first == x.end()) << "first difference at " << (diff.first - x.begin()) << " of " << x.size()
                                        << ", thermal JPEG " << b->thermalJPEG().data.length;

    // Kept sections keep their bodies byte for byte.
    const OndraRImageV1::OfflineData da = a->offlineData(), db = b->offlineData();
    for (size_t k : {7, 8})
        EXPECT_EQ(bytesOf(da.sections[k].body), bytesOf(db.sections[k].body)) << k;
    for (size_t k : {2, 3, 5, 6})
        EXPECT_EQ(bytesOf(da.extendSections[k].body), bytesOf(db.extendSections[k].body)) << k;

    // A replacement thermal JPEG of the same size without tags.
    Image replacement;
    replacement.format = 6;
    const Bytes other = rimage_fixtures::rimageTaggedJpeg(640, 512, 77);
    replacement.data.assign(other.data(), other.size());
    const SharedBlock replaced = save(*a, replacement);
    PicturePtr c = open(replaced);
    ASSERT_TRUE(c);
    Image otherImage = replacement;
    // The plain forms are compared because saving adds tags to the replacement, which had none of
    // the picture's own.
    EXPECT_EQ(plainJpeg(c->thermalJPEG()), plainJpeg(otherImage));
    // rfind with position 0 tests for a prefix. The first difference must lie in OfflineData, so
    // the records compared before it agree. A missing difference becomes an empty string and fails
    // the test, since a new thermal JPEG has to change the stored layout.
    EXPECT_EQ(rimage_test::firstPictureDifference(*a, *c, [] {
                  rimage_test::Skip s = {"ThermalJPEG.data"};
                  return s;
              }()).value_or("").rfind("OfflineData", 0),
              0u);
}

TEST(V1Write, OtherSourcesRoundTrip)
{
    BerlinTime tz;
    // Old layout 0x10001: the rules come back in the new layout's order.
    v1fix::PictureSpec old = fullSpec();
    std::vector<Bytes> entries = {v1fix::ruleEntry(3, 1, 2, "L", 0.8f, 3, 21, {{100, 100}, {900, 800}}),
                                  v1fix::ruleEntry(1, 1, 0, "P", 0.9f, 2, 20, {{500, 500}})};
    *v1fix::findSection(old, "HIPT") =
        v1fix::tempSectionOld(0x10001, v1fix::tempCfgOldBytes(v1fix::TempCfg{}, false, false, 3), entries,
                              v1fix::agcBytes(1, 0, 40, 15), Bytes{1, 0, 0, 0}, Bytes(56, 0));
    PicturePtr a = open(v1fix::build(old).bytes);
    ASSERT_TRUE(a);
    PicturePtr b = open(save(*a));
    ASSERT_TRUE(b);
    // Both rule lists are sorted by type and then id, so that only their content is compared.
    // std::sort keeps no order among equal elements, so the fixture's rules need distinct pairs of
    // type and id.
    auto sorted = [](std::vector<MeasureRuleItem> r) {
        std::sort(r.begin(), r.end(), [](const MeasureRuleItem& x, const MeasureRuleItem& y) {
            return std::make_pair(x.type, x.id) < std::make_pair(y.type, y.id);
        });
        return r;
    };
    MeasureRuleInfo ra = a->measureRuleInfo(), rb = b->measureRuleInfo();
    ra.rules = sorted(ra.rules);
    rb.rules = sorted(rb.rules);
    EXPECT_EQ(rimage_test::firstRecordDifference(ra, rb), std::nullopt);
    // AGC temperatures are read for 0x8004 only: the saved file carries them.
    expectSameRecords(*a, *b, {"MeasureRuleInfo.rules[0].name", "MeasureRuleInfo.rules[0].type",
                               "MeasureRuleInfo.rules[0].id", "MeasureRuleInfo.rules[0].points",
                               "MeasureRuleInfo.rules[0].emissivity", "MeasureRuleInfo.rules[0].distance",
                               "MeasureRuleInfo.rules[0].reflectedTemperature", "MeasureRuleInfo.rules[1].name",
                               "MeasureRuleInfo.rules[1].type", "MeasureRuleInfo.rules[1].id",
                               "MeasureRuleInfo.rules[1].points", "MeasureRuleInfo.rules[1].emissivity",
                               "MeasureRuleInfo.rules[1].distance", "MeasureRuleInfo.rules[1].reflectedTemperature",
                               "MeasureRuleInfo.rules[2].name", "MeasureRuleInfo.rules[2].type",
                               "MeasureRuleInfo.rules[2].id", "MeasureRuleInfo.rules[2].points",
                               "MeasureRuleInfo.rules[2].emissivity", "MeasureRuleInfo.rules[2].distance",
                               "MeasureRuleInfo.rules[2].reflectedTemperature", "ImageISPParameters.agcLowTemperature",
                               "ImageISPParameters.agcHighTemperature"});

    // A picture built with setters and saved first.
    PicturePtr s = setterPicture();
    const SharedBlock first = save(*s);
    PicturePtr r = open(first);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->deviceInfo().model, "SETTERCAM");
    EXPECT_EQ(r->deviceInfo().shootTime, s->deviceInfo().shootTime);
    EXPECT_EQ(r->measureRuleInfo().rules.size(), 2u);
    EXPECT_EQ(r->capability().at(12), (CapabilityItem{1, 3, 3, 8}));
    PicturePtr r2 = open(save(*r));
    ASSERT_TRUE(r2);
    // The comparison starts from the first reopened picture, not from the one built with setters,
    // so it tests whether content read from a file survives another save unchanged.
    expectSameRecords(*r, *r2);
}

TEST(V1Write, EngineWrittenFileRoundTrip)
{
    BerlinTime tz;
    // The engine's reader and writer make their own file of the fixture's content.
    const Bytes source = v1fix::build(fullSpec()).bytes;
    // make_unique value-initialises the structure, so the engine starts from zeroed fields, and it
    // keeps a large record off the stack.
    auto info = std::make_unique<FRAME_LOAD_INFO>();
    ASSERT_EQ(Offline_Pic_Decompose_V2(source.data(), int32_t(source.size()), info.get()), 0);
    uint32_t length = 0;
    ASSERT_EQ(Offline_Pic_Get_Size(info.get(), &length), 0);
    Bytes engineFile(length);
    // The length goes in as the room available and comes back as the number of bytes written. The
    // buffer is cut to that number below, so that no unused tail is parsed as part of the file.
    int32_t written = int32_t(length);
    ASSERT_EQ(Offline_Pic_Generate_V2(info.get(), engineFile.data(), &written), 0);
    engineFile.resize(size_t(written));
    PicturePtr a = open(engineFile);
    ASSERT_TRUE(a);
    // This makes sure that the engine's file carries calibration data, as the later comparison
    // would also pass if both sides were empty.
    EXPECT_FALSE(a->tempDeviceConfigParams().calibrationData.isEmpty());
    PicturePtr b = open(save(*a));
    ASSERT_TRUE(b);
    expectSameRecords(*a, *b);
}

TEST(V1Write, LengthsOverThreeCycles)
{
    // The source may give its descriptor lengths in either of two ways. Both must lead to a saved
    // length that no longer changes, whichever form was read first.
    for (bool whole : {false, true}) {
        v1fix::PictureSpec spec = fullSpec();
        spec.wholeExtentDescriptors = whole;
        PicturePtr p = open(v1fix::build(spec).bytes);
        ASSERT_TRUE(p);
        SharedBlock saved = save(*p);
        // The first save sets the expected length. Anything that a save adds to what it has read,
        // such as a repeated tag or padding, would make a later cycle longer.
        const uint64_t length = saved.length;
        for (int cycle = 0; cycle < 3; ++cycle) {
            p = open(saved);
            ASSERT_TRUE(p);
            EXPECT_EQ(saved.length, partsLength(*p));
            saved = save(*p);
            EXPECT_EQ(saved.length, length) << whole << " " << cycle;
        }
        // The extension descriptor gives the whole extent, equal to its header's total_len.
        const OndraRImageV1::OfflineData d = p->offlineData();
        uint32_t total = 0;
        std::memcpy(&total, d.sections[6].body.bytes() + 8, 4);
        EXPECT_EQ(d.sections[6].length, total);
    }
}

TEST(V1Write, ExiftoolReadsTheSavedFile)
{
    if (!meta_test::haveExiftool())
        GTEST_SKIP() << "exiftool is not installed";
    BerlinTime tz;
    PicturePtr p = open(v1fix::build(fullSpec()).bytes);
    ASSERT_TRUE(p);
    ImageFeatureInfo f = p->imageFeatureInfo();
    // Changing the colour tag forces the saved description to differ from the source, so finding
    // "Green" in the output proves that the tag was written and not merely carried over.
    f.colorTag = 4;
    p->setImageFeatureInfo(f);
    const SharedBlock saved = save(*p);
    const std::string path = testing::TempDir() + "rimage_v1_saved.jpg";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before exiftool opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(saved.bytes()), std::streamsize(saved.length));
    for (const std::string& l : meta_test::exiftoolComplaints(path))
        ADD_FAILURE() << l;
    const std::string values = meta_test::runCommand("exiftool -s -ImageDescription -ModifyDate -Make '" + path + "'");
    EXPECT_NE(values.find("Green"), std::string::npos) << values;
    EXPECT_NE(values.find("2024:07:14 14:00:00"), std::string::npos) << values;
    EXPECT_NE(values.find("CALIDREX"), std::string::npos) << values;
    // The first JPEG decodes to the same pixels.
    EXPECT_EQ(plainJpeg(open(saved)->thermalJPEG()), plainJpeg(p->thermalJPEG()));
}

TEST(V1Write, LayoutTable)
{
    // No rules of types 2..8: a 196-byte "HIPT" with four offsets 196.
    PicturePtr p = setterPicture();
    MeasureRuleInfo onlyGlobal;
    onlyGlobal.rules.push_back(p->measureRuleInfo().rules[0]);
    p->setMeasureRuleInfo(onlyGlobal);
    OndraRImageV1::OfflineData d;
    // The parameter writer is called directly, so the sections can be inspected without assembling
    // a file. The same structure is filled again further down with other rules.
    writeV1Parameters(d, *p);
    EXPECT_EQ(d.sections[0].length, 196u);
    // The four offsets stand at bytes 80, 84, 88 and 92, one for each group of rules. With no
    // entries, each group begins and ends where the fixed part stops, at 196.
    for (size_t k = 0; k < 4; ++k) {
        uint32_t off = 0;
        std::memcpy(&off, d.sections[0].body.bytes() + 80 + 4 * k, 4);
        EXPECT_EQ(off, 196u);
    }
    // An empty text remark: slot 4 type 0, length 0, the running offset.
    EXPECT_EQ(d.sections[4].type, 0u);
    EXPECT_EQ(d.sections[4].length, 0u);
    EXPECT_EQ(d.sections[4].offset, d.sections[2].offset + d.sections[2].length);
    uint32_t desc[3];
    // Descriptors of 12 bytes follow the first 12 bytes of the header, each holding type, length
    // and offset. Slot 4 therefore starts at 12 + 48 = 60.
    std::memcpy(desc, d.infoHeader.bytes() + 12 + 12 * 4, 12);
    EXPECT_EQ(desc[0], 0u);
    EXPECT_EQ(desc[1], 0u);
    EXPECT_EQ(desc[2], d.sections[4].offset);

    // A polyline is written as region 6 and reads back as type 8; a rectangle's corners.
    MeasureRuleItem polyline;
    polyline.type = 8;
    polyline.points = {{0, 0}, {320, 240}, {639, 479}};
    auto e = entryFromRule(polyline, 640, 480);
    EXPECT_EQ(e[2], 6);
    EXPECT_EQ(ruleFromEntry(e.data(), 640, 480).type, 8);
    MeasureRuleItem rect;
    rect.type = 4;
    rect.points = {{0, 0}, {639, 479}};
    e = entryFromRule(rect, 640, 480);
    // Points are stored in thousandths of the last pixel index: 639 x 1000 / 639 = 1000. The two
    // given corners are expanded to four, going round the rectangle: (0, 0), (1000, 0), (1000,
    // 1000), (0, 1000).
    const uint16_t want[8] = {0, 0, 1000, 0, 1000, 1000, 0, 1000};
    // Byte 48 holds the number of points, and the coordinates follow from byte 52 as 16-bit x and
    // y pairs.
    EXPECT_EQ(e[48], 4);
    for (size_t i = 0; i < 8; ++i) {
        uint16_t v;
        std::memcpy(&v, e.data() + 52 + 2 * i, 2);
        EXPECT_EQ(v, want[i]) << i;
    }
    // A rectangle with one point, an ellipse with three: no points. Width 1: coordinates 0.
    rect.points.resize(1);
    EXPECT_EQ(entryFromRule(rect, 640, 480)[48], 0);
    MeasureRuleItem ellipse;
    ellipse.type = 6;
    ellipse.points = {{0, 0}, {1, 1}, {2, 2}};
    EXPECT_EQ(entryFromRule(ellipse, 640, 480)[48], 0);
    ellipse.points = {{700, -5}, {10, 10}};
    // The scale divides by the size less one, which is 0 for width 1 and negative for height 0.
    // The points also lie outside the frame. The entry still gets an ellipse's three points, and
    // their 3 x 4 = 12 bytes, 52 to 63, must be zero.
    e = entryFromRule(ellipse, 1, 0);
    EXPECT_EQ(e[48], 3);
    for (size_t i = 52; i < 64; ++i)
        EXPECT_EQ(e[i], 0) << i;

    // 6 arithmetic rules -> 4; 300 rules -> 255 entries.
    MeasureRuleInfo many;
    for (int i = 0; i < 300; ++i) {
        MeasureRuleItem r;
        r.type = 2;
        r.id = i;
        r.points = {{1, 1}};
        many.rules.push_back(r);
    }
    many.arithmeticRules.resize(6);
    // The name is longer than its field, to test how it is cut.
    many.arithmeticRules[0].name = std::string(200, 'n');
    p->setMeasureRuleInfo(many);
    writeV1Parameters(d, *p);
    uint32_t count = 0;
    std::memcpy(&count, d.sections[0].body.bytes() + 64, 4);
    EXPECT_EQ(count, 255u);
    EXPECT_EQ(d.extendSections[1].body.bytes()[0], 4);
    // The first arithmetic entry starts at byte 4 and its name 24 bytes into it, so this is the
    // name's 128th character. It is still 'n', so no terminator is placed within the first 128
    // bytes.
    EXPECT_EQ(d.extendSections[1].body.bytes()[4 + 24 + 127], 'n');

    // Palette and version conversions.
    for (uint32_t type : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 129u, 130u, 131u,
                          132u, 133u, 134u, 135u, 257u, 258u, 260u, 264u}) {
        // A palette type is split into two bytes in the file, and both are needed to get it back:
        // 14 and 129 share the first byte 13 and differ only in the second, 0 against 2.
        const auto [t, k] = paletteTypeToFile(type);
        EXPECT_EQ(paletteTypeFromFile(t, k), type) << type;
    }
    EXPECT_EQ(paletteTypeToFile(14), (std::pair<uint8_t, uint8_t>{13, 0}));
    EXPECT_EQ(paletteTypeToFile(129), (std::pair<uint8_t, uint8_t>{13, 2}));
    EXPECT_EQ(measureVersionText(mVersion{5, 5, 61, 23, 9, 4}), "V5.5.61 230904");
    // The text takes 14 of the 32 bytes, so the zeros behind it end the string for the parser.
    Bytes field(32, 0);
    const std::string text = measureVersionText(mVersion{5, 5, 61, 23, 9, 4});
    std::memcpy(field.data(), text.data(), text.size());
    const mVersion back = parseMeasureVersion(field.data());
    EXPECT_EQ(std::vector<int>({back.major, back.minor, back.revision, back.year, back.month, back.day}),
              std::vector<int>({5, 5, 61, 23, 9, 4}));
    // The year has two digits in the text, so 200 is limited to 99. Month and day are padded with
    // a zero.
    EXPECT_EQ(measureVersionText(mVersion{1, 2, 3, 200, 1, 2}), "V1.2.3 990102");

    // A width-1 raw frame saves.
    PicturePtr narrow = setterPicture(1, 5);
    SharedBlock out;
    EXPECT_TRUE(ImageFactory::saveOndraRImageV1(out, narrow.get(), Image()));
}

TEST(V1Write, TagEdgeTable)
{
    BerlinTime tz;
    PicturePtr p = setterPicture();
    ImageISPParameters isp = p->imageISPParams();
    isp.brightness = 100;
    p->setImageISPParams(isp);
    PicturePtr r = open(save(*p));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->imageISPParams().brightness, 100);

    // Carried tags that the writer's checks would refuse, and large carried chunk values.
    // The small picture with this thermal JPEG, given a colour tag, saved and opened again.
    auto reopenedWithColorTag = [](const Bytes& thermal, int32_t colorTag) {
        v1fix::PictureSpec spec = rimageSmallV1Spec();
        spec.thermalJpeg = thermal;
        PicturePtr picture = open(v1fix::build(spec).bytes);
        // A failed open is reported and passed on as an empty pointer, because ASSERT cannot be
        // used in a lambda that returns a value. The callers stop on it.
        if (!picture) {
            ADD_FAILURE() << "the picture with this thermal JPEG does not open";
            return PicturePtr();
        }
        ImageFeatureInfo f = picture->imageFeatureInfo();
        f.colorTag = colorTag;
        picture->setImageFeatureInfo(f);
        return open(save(*picture));
    };
    {
        TagFileCell* h = tag_file_open(rimageSmallV1Spec().thermalJpeg.data(), rimageSmallV1Spec().thermalJpeg.size());
        ASSERT_NE(h, nullptr);
        TagList* list = tag_list_new();
        // A rational is a numerator and a denominator, so this single pair is 1500 / 1000 = 1.5.
        const uint32_t pairs[2] = {1500, 1000};
        const TagListItem head{TAG_KIND_IFRF, 6, EXIF_FORMAT_RATIONAL, nullptr, 0};
        ASSERT_EQ(tag_list_add_rationals(list, tag_item_new_rationals(pairs, 1, &head)), META_OK);
        ASSERT_EQ(tag_file_set_tags(h, list), META_OK);
        tag_list_free(list);
        unsigned char* bytes = nullptr;
        uint32_t length = 0;
        // The picture belongs to the open tag file, so it is serialised and copied into a vector
        // before the handle is closed.
        ASSERT_EQ(jpeg_data_save_data(tag_file_picture(h), &bytes, &length), META_OK);
        const Bytes tagged(bytes, bytes + length);
        std::free(bytes);
        tag_file_close(h);
        PicturePtr back = reopenedWithColorTag(tagged, 3);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->imageFeatureInfo().colorTag, 3);
    }
    {
        PictureTagSet* set = picture_tags_new();
        picture_tags_clear(set);
        const Bytes small = rimage_fixtures::rimageTaggedJpeg(32, 24, 9);
        // The small size is a precondition of this case. Checking it here makes a changed fixture
        // fail at this line and not in the results further down.
        ASSERT_LT(small.size(), 2048u);
        // A JPEG segment has a 16-bit length and holds less than 64 KiB, so 300000 bytes cannot
        // fit into one. The value has to be split on writing and joined again on reading.
        const Bytes chunk = v1fix::pattern(300000, 4);
        set->info.jpeg.data = static_cast<uint8_t*>(std::malloc(small.size()));
        std::memcpy(set->info.jpeg.data, small.data(), small.size());
        set->info.jpeg.length = int32_t(small.size());
        set->thermal.chunk60002.data = static_cast<uint8_t*>(std::malloc(chunk.size()));
        std::memcpy(set->thermal.chunk60002.data, chunk.data(), chunk.size());
        set->thermal.chunk60002.length = int32_t(chunk.size());
        std::vector<uint8_t> carrying;
        ASSERT_EQ(picture_tags_write_buffer(set, &carrying), PICTURE_TAGS_OK);
        picture_tags_free(set);
        PicturePtr back = reopenedWithColorTag(carrying, 5);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->imageFeatureInfo().colorTag, 5);
        PictureTagSet* read = picture_tags_new();
        // The image is kept in a local so that its bytes stay valid while the tags are read from
        // them.
        const Image t = back->thermalJPEG();
        picture_tags_read(t.data.bytes(), uint32_t(t.data.length), read);
        // The length is asserted first, because the next line reads that many bytes from the
        // pointer.
        ASSERT_EQ(read->thermal.chunk60002.length, 300000);
        EXPECT_EQ(Bytes(read->thermal.chunk60002.data, read->thermal.chunk60002.data + 300000), chunk);
        picture_tags_release(read);
        picture_tags_free(read);
    }

    // Null picture, no thermal JPEG, a replacement that is not a JPEG: false, out untouched.
    SharedBlock out;
    // The block starts with content, so a refused save that cleared or replaced it would show.
    // Pointer and length are compared after all three refusals.
    out.allocate(3);
    const uint8_t* before = out.bytes();
    EXPECT_FALSE(ImageFactory::saveOndraRImageV1(out, nullptr, Image()));
    OndraRImageV1 empty;
    empty.setDefault();
    EXPECT_FALSE(ImageFactory::saveOndraRImageV1(out, &empty, Image()));
    Image notJpeg;
    notJpeg.format = 6;
    // A JPEG starts with the bytes FF D8, which this filler lacks. The picture itself can be
    // saved, so the refusal comes from the replacement alone.
    const Bytes junk(100, 0x42);
    notJpeg.data.assign(junk.data(), junk.size());
    EXPECT_FALSE(ImageFactory::saveOndraRImageV1(out, p.get(), notJpeg));
    EXPECT_EQ(out.bytes(), before);
    EXPECT_EQ(out.length, 3u);
}

TEST(V1Write, EngineReadsTheSavedFile)
{
    PicturePtr p = open(v1fix::build(fullSpec()).bytes);
    ASSERT_TRUE(p);
    const SharedBlock saved = save(*p);
    auto info = std::make_unique<FRAME_LOAD_INFO>();
    ASSERT_EQ(Offline_Pic_Decompose_V2(saved.bytes(), int32_t(saved.length), info.get()), 0);
    EXPECT_EQ(info->temp_cfg_version, 0x8004);
    // The engine works in floats, the picture in fixed point: temperatures times 8192 and
    // emissivity times 65536. A stored number below 2^24 divided by a power of two is exact in a
    // float, so the truncating cast gives it back unchanged.
    EXPECT_EQ(int32_t(info->temp_cfg.enviro_temp * 8192.0f), p->tempDeviceConfigParams().ambientTemperature);
    EXPECT_EQ(int32_t(info->temp_cfg.emission_ratio * 65536.0f), p->measureRuleInfo().rules[0].emissivity);
    // The engine counts the drawn rules in four groups and keeps the global rule in its
    // temperature configuration, hence the added 1.
    EXPECT_EQ(info->rule_cnt[0] + info->rule_cnt[1] + info->rule_cnt[2] + info->rule_cnt[3] + 1,
              p->measureRuleInfo().rules.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info->device_info)), p->deviceInfo().model);
    EXPECT_EQ(info->has_calibration_info_flag, 1);
}

TEST(V1Write, VideoFrameAddInfo)
{
    PicturePtr p = setterPicture();
    SharedBlock first, second;
    ASSERT_TRUE(ImageFactory::saveToOfflineV1AddInfo(first, p.get()));
    ASSERT_TRUE(ImageFactory::saveToOfflineV1AddInfo(second, p.get()));
    // Two saves of one picture must agree byte for byte, so neither the current time nor
    // uninitialised memory may get into the block.
    EXPECT_EQ(bytesOf(first), bytesOf(second));
    uint32_t total = 0;
    std::memcpy(&total, first.bytes() + 8, 4);
    // The block starts directly with the info header, whose total length covers the sections. No
    // JPEG and no pixel data are part of it.
    EXPECT_EQ(first.length, uint64_t(total) + 44 + 44);  // identify section and the raw block's head
    for (uint64_t i = uint64_t(total) + 44; i < first.length; ++i)
        ASSERT_EQ(first.bytes()[i], 0) << i;

    // The raw block's head is all zero and cannot give the frame size, so the caller passes it in.
    // It must match the 640 x 512 that the picture was saved with.
    const std::shared_ptr<ThermalImage> frame =
        ImageFactory::createFromOfflineV1AddInfo(BareBlock(first.bytes(), first.length), mResolution{640, 512});
    ASSERT_TRUE(frame);
    rimage_test::Skip skip = {"ThermalJPEG.format", "ThermalJPEG.width", "ThermalJPEG.height", "ThermalJPEG.data",
                              "RawDataInfo.validBits", "DeviceInfo.shootTime"};
    // Capabilities are left out of the general comparison and checked item by item below. Unlike
    // the replacement test, no difference at all is accepted here, as the fallback text itself
    // starts with "OfflineData".
    const std::string firstDiff = rimage_test::firstPictureDifference(*frame, *p, [&] {
                                      rimage_test::Skip s = skip;
                                      s.insert("Picture.capability");
                                      return s;
                                  }()).value_or("OfflineData");
    EXPECT_EQ(firstDiff.rfind("OfflineData", 0), 0u) << firstDiff;
    EXPECT_EQ(frame->capability().at(12), (CapabilityItem{1, 3, 3, 8}));
    EXPECT_EQ(frame->capability().at(14), (CapabilityItem{1, 51200, 281600, 3}));
    EXPECT_EQ(frame->deviceInfo().shootTime, 4291722061LL);

    // A block with the raw block in front, or none: empty pointer.
    Bytes hdri = bytesOf(first);
    // Only the first four bytes change and the rest stays valid, so the refusal rests on the
    // leading tag alone.
    std::memcpy(hdri.data(), "HDRI", 4);
    EXPECT_FALSE(ImageFactory::createFromOfflineV1AddInfo(BareBlock(hdri.data(), hdri.size()), mResolution{640, 512}));
    EXPECT_FALSE(ImageFactory::createFromOfflineV1AddInfo(BareBlock(), mResolution{640, 512}));
    // No size: refused.
    OndraRImageV1 noSize;
    noSize.setDefault();
    SharedBlock untouched;
    EXPECT_FALSE(ImageFactory::saveToOfflineV1AddInfo(untouched, &noSize));
    EXPECT_FALSE(ImageFactory::saveToOfflineV1AddInfo(untouched, nullptr));
    EXPECT_TRUE(untouched.isEmpty());

    // Zero match values save without undefined arithmetic; changed values are recomputed
    // once and then kept.
    ImageFusionParameters f = p->imageFusionParams();
    // The match values serve as divisors when the fusion scale is computed, so zeros must be
    // caught before the division.
    f.matchValues = {0, 0, 0, 0};
    p->setImageFusionParams(f);
    SharedBlock zero;
    EXPECT_TRUE(ImageFactory::saveToOfflineV1AddInfo(zero, p.get()));
    f.scaleBasis = 128;
    f.scaleX = 640;
    f.scaleY = 512;
    f.matchValues = {10, 20, 600, 480};
    p->setImageFusionParams(f);
    PicturePtr once = open(save(*p));
    ASSERT_TRUE(once);
    const OndraRImageV1::OfflineData d1 = once->offlineData();
    PicturePtr twice = open(save(*once));
    ASSERT_TRUE(twice);
    const OndraRImageV1::OfflineData d2 = twice->offlineData();
    // Bytes 12 to 27 hold four 32-bit words derived from the match values. A writer that scaled
    // the words it had read once more would change them in the second file.
    EXPECT_EQ(Bytes(d1.sections[2].body.bytes() + 12, d1.sections[2].body.bytes() + 28),
              Bytes(d2.sections[2].body.bytes() + 12, d2.sections[2].body.bytes() + 28));
    uint32_t word12 = 0;
    std::memcpy(&word12, d1.sections[2].body.bytes() + 12, 4);
    EXPECT_EQ(word12, 137u);  // 128 x 640 / 600 rounded
}
