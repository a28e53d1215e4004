// Standard radiometric pictures through the factory: open, save, open again.
#include "JpegImage.h"
#include "RecordCompare.h"
#include "meta/MetaTestSupport.h"
#include "tests/fixtures/rimage_standard_fixture.h"
#include "tests/fixtures/rimage_v1_fixture.h"

#include "rimage/OndraJPEG.h"
#include "rimage/ShootTime.h"
#include "rimage/StandardBlock.h"
#include "rimage/StandardPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>

using namespace OndraSDK;
using rimage_fixtures::Bytes;

namespace {

using Ptr = std::unique_ptr<ThermalImage>;

// Takes pictures through the factory and back: a picture comes from setters or fixture bytes,
// saveOf() turns it into a file, create() opens that file, and the records of both sides are
// compared. Zone sets the process-wide time zone for its scope, so it has to exist before
// builtPicture() converts the shoot time and must last until the reopened picture has been
// checked. Several tests feed the result of one save into the next open, which exposes errors that
// grow by a step per cycle.
struct Zone
{
    Zone() { setenv("TZ", "Europe/Berlin", 1); tzset(); }
    ~Zone() { unsetenv("TZ"); tzset(); }
};

// No file type is passed, so the factory detects it from the content. The result is null when the
// bytes do not give a picture.
Ptr create(const SharedBlock& b) { return Ptr(createImage(BareBlock(b.bytes(), b.length))); }
Ptr create(const Bytes& b) { return Ptr(createImage(BareBlock(b.data(), b.size()))); }

// The empty Image means no replacement, so the picture's own thermal JPEG is written. EXPECT is
// used because ASSERT cannot return from a function with a result.
SharedBlock saveOf(const ThermalImage& p)
{
    SharedBlock out;
    EXPECT_TRUE(saveImage(out, &p, Image()));
    return out;
}

MeasureRuleItem rule(int32_t type, int32_t id, std::vector<MeasurePoint> points)
{
    MeasureRuleItem r;
    r.type = type;
    r.id = id;
    r.name = "R" + std::to_string(id);
    r.points = std::move(points);
    // 0.95 in 1/65536 steps: 0.95 x 65536 = 62259.2, cut to 62259. Distance and temperature below
    // use 1/8192 steps instead.
    r.emissivity = 62259;
    r.distance = 8192 * 2;
    r.reflectedTemperature = 8192 * 21;
    return r;
}

// A standard picture built with setters, as the program builds one it rendered.
std::unique_ptr<StandardRImage> builtPicture(uint32_t paletteType, int32_t colorRange, int32_t direction)
{
    auto p = std::make_unique<StandardRImage>();
    // Defaults come first. The setters below mostly read a record, change some fields and write it
    // back, so the fields left out keep their default values.
    p->setDefault();
    p->setDefaultCapability();
    p->setThermalJPEG(rimage_test::jpegImage(rimage_fixtures::rimageTaggedJpeg(160, 120, 4), 160, 120));
    IRDataInfo ir;
    ir.width = 160;
    ir.height = 120;
    std::vector<float> matrix(160 * 120);
    // Values run from 20.0 to 44.0 in quarter degrees, which floats hold exactly. The period of 97
    // does not divide the row width of 160, so neighbouring rows differ and a shifted row would be
    // noticed.
    for (size_t i = 0; i < matrix.size(); ++i)
        matrix[i] = 20.0f + float(i % 97) * 0.25f;
    ir.data.assign(reinterpret_cast<const uint8_t*>(matrix.data()), matrix.size() * 4);
    p->setIRDataInfo(ir);
    MeasureRuleInfo rules;
    // Points stay inside the 160 x 120 frame, with 159 and 119 as the last column and row. The
    // rule named Global is appended behind these five, which makes the six expected after opening.
    rules.rules = {rule(2, 1, {{80, 60}}), rule(3, 2, {{0, 0}, {159, 119}}), rule(4, 3, {{10, 10}, {100, 80}}),
                   rule(5, 4, {{0, 0}, {159, 0}, {80, 119}}), rule(6, 5, {{20, 20}, {60, 40}})};
    MeasureRuleItem global = rule(1, 0, {{0, 0}, {160, 120}});
    global.name = "Global";
    rules.rules.push_back(global);
    p->setMeasureRuleInfo(rules);
    ImageISPParameters isp = p->imageISPParams();
    isp.agcFlag = 1;
    isp.agcMode = 1;
    isp.agcLowTemperature = 100000;   // 12.207
    isp.agcHighTemperature = 290816;  // 35.5
    isp.brightness = 100;
    p->setImageISPParams(isp);
    ImagePaletteParameters pal = p->imagePaletteParams();
    pal.paletteType = paletteType;
    pal.colorRangeEnabled = colorRange;
    pal.colorLowTemperature = 10 * 8192;
    pal.colorHighTemperature = 40 * 8192;
    p->setImagePaletteParams(pal);
    DeviceInfo d = p->deviceInfo();
    d.shootTime = shoot_time_from_digits("20240714140000");
    d.manufacturer = "CALIDREX";
    d.model = "CX-160";
    d.serialNumber = "SN-77";
    // Coordinates and altitude carry 16 fractional bits: -73.98 x 65536 = -4848353.28, cut to
    // -4848353.
    d.longitude = -4848353;  // -73.98
    d.latitude = -2219704;   // -33.87
    d.altitude = -12 * 65536;
    d.direction = direction;
    d.lens = 960;
    d.digitalZoom = 512;
    // Range limits are in 1/512 degree: -10240 is -20 and 76800 is 150.
    d.rangeLow = -10240;
    d.rangeHigh = 76800;
    p->setDeviceInfo(d);
    ImageFeatureInfo f = p->imageFeatureInfo();
    f.colorTag = 4;
    f.textRemark = "valve housing";
    p->setImageFeatureInfo(f);
    TempDeviceConfigParams c = p->tempDeviceConfigParams();
    c.humidity = 45;
    c.ambientTemperature = 23 * 8192;
    p->setTempDeviceConfigParams(c);
    return p;
}

const rimage_test::Skip kFirstOpen = {"ThermalJPEG.data", "ThermalJPEG.width", "ThermalJPEG.height"};

} // namespace

TEST(StandardPicture, RoundTripsAndKeepsItsSize)
{
    Zone zone;
    struct Row { uint32_t palette; int32_t reversed; int32_t direction; };
    // The third row covers the other colour-range flag and a direction of a full turn.
    for (const Row& row : {Row{3, 0, 6321}, Row{131, 0, 6321}, Row{15, 1, 360 * 512}}) {
        auto built = builtPicture(row.palette, row.reversed, row.direction);
        const SharedBlock first = saveOf(*built);
        ASSERT_EQ(fileType(BareBlock(first.bytes(), first.length)), FileTypeStandardRImage);
        Ptr a = create(first);
        ASSERT_TRUE(a) << row.palette;
        EXPECT_EQ(a->type(), FileTypeStandardRImage);
        EXPECT_EQ(a->imagePaletteParams().paletteType, row.palette);
        EXPECT_EQ(a->imagePaletteParams().colorRangeEnabled, row.reversed);
        EXPECT_EQ(a->imageISPParams().brightness, 100);
        // Directions are in 1/512 degree. A full turn, 360 x 512, comes back as 0, while 6321 has
        // to survive unchanged.
        EXPECT_EQ(a->deviceInfo().direction, row.direction == 360 * 512 ? 0 : row.direction);
        EXPECT_EQ(a->deviceInfo().longitude, -4848353);
        EXPECT_EQ(a->deviceInfo().latitude, -2219704);
        EXPECT_EQ(a->deviceInfo().altitude, -12 * 65536);
        // 12.207 is stored in thousandths: the first reading is within one unit.
        EXPECT_NEAR(a->imageISPParams().agcLowTemperature, 100000, 1);
        // 290816 / 8192 is 35.5, which thousandths hold exactly, so equality is required here and
        // not for the low limit.
        EXPECT_EQ(a->imageISPParams().agcHighTemperature, 290816);
        EXPECT_EQ(a->imageFeatureInfo().colorTag, 4);
        EXPECT_EQ(a->deviceInfo().shootTime, built->deviceInfo().shootTime);
        EXPECT_EQ(a->measureRuleInfo().rules.size(), 6u);
        const auto* sa = dynamic_cast<const StandardRImage*>(a.get());
        ASSERT_NE(sa, nullptr);
        // Compares bytes rather than floats, so the matrix has to pass through without a change in
        // a single bit.
        EXPECT_EQ(Bytes(sa->irDataInfo().data.bytes(), sa->irDataInfo().data.bytes() + sa->irDataInfo().data.length),
                  Bytes(built->irDataInfo().data.bytes(), built->irDataInfo().data.bytes() + built->irDataInfo().data.length));

        // Open -> save -> open: every record equal; saving again gives the same bytes and
        // the size stays over three cycles.
        SharedBlock saved = saveOf(*a);
        // The comparison starts from the first reopened picture, not from the built one: the first
        // save may already have rounded values such as the AGC low limit. From here on, opening
        // and saving must change nothing.
        Ptr b = create(saved);
        ASSERT_TRUE(b);
        EXPECT_EQ(rimage_test::firstPictureDifference(*a, *b, {"ThermalJPEG.data"}), std::nullopt) << row.palette;
        const SharedBlock again = saveOf(*b);
        EXPECT_EQ(Bytes(again.bytes(), again.bytes() + again.length), Bytes(saved.bytes(), saved.bytes() + saved.length));
        // Each cycle opens the file written by the one before, so a block appended twice or a
        // growing tag would show as a different length.
        for (int cycle = 0; cycle < 3; ++cycle) {
            Ptr c = create(saved);
            ASSERT_TRUE(c);
            const SharedBlock next = saveOf(*c);
            EXPECT_EQ(next.length, saved.length) << cycle;
            saved = next;
        }
    }
}

// The digital zoom is stored as zoom / 512 with six decimals and read back rounded, so it
// survives any number of save/open cycles (truncating lost one step per cycle).
TEST(StandardPicture, DigitalZoomSurvivesRepeatedSaves)
{
    Zone zone;
    // For 513 the stored text value is 1.001953, and 1.001953 x 512 = 512.99994: rounding restores
    // 513, truncation would give 512. 512 itself is stored exactly.
    for (int32_t zoom : {512, 513, 515, 519, 1023}) {
        auto built = builtPicture(3, 0, 6321);
        DeviceInfo d = built->deviceInfo();
        d.digitalZoom = zoom;
        built->setDeviceInfo(d);
        SharedBlock saved = saveOf(*built);
        for (int cycle = 0; cycle < 5; ++cycle) {
            Ptr opened = create(saved);
            ASSERT_TRUE(opened) << zoom << " cycle " << cycle;
            EXPECT_EQ(opened->deviceInfo().digitalZoom, zoom) << "cycle " << cycle;
            saved = saveOf(*opened);
        }
    }
}

TEST(StandardPicture, ExiftoolReadsTheSavedFile)
{
    if (!meta_test::haveExiftool())
        GTEST_SKIP() << "exiftool is not installed";
    Zone zone;
    auto built = builtPicture(3, 0, 6321);
    const SharedBlock saved = saveOf(*built);
    const std::string path = testing::TempDir() + "rimage_standard_saved.jpg";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before exiftool reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(saved.bytes()), std::streamsize(saved.length));
    for (const std::string& l : meta_test::exiftoolComplaints(path))
        ADD_FAILURE() << l;
    const std::string values = meta_test::runCommand("exiftool -n -s -GPSLatitude -GPSLongitude -ImageDescription -ModifyDate '" + path + "'");
    // Finds the tag name, then the next colon, and parses the number behind it. A missing tag
    // yields 0.0, which fails the two coordinate checks.
    auto number = [&values](const std::string& name) {
        const size_t at = values.find(name);
        return at == std::string::npos ? 0.0 : std::atof(values.c_str() + values.find(':', at) + 1);
    };
    // The tolerance covers the 16-bit fraction: -2219704 / 65536 is about 5e-6 away from -33.87.
    EXPECT_NEAR(number("GPSLatitude"), -33.87, 1e-5) << values;
    EXPECT_NEAR(number("GPSLongitude"), -73.98, 1e-5) << values;
    // Colour tag 4 is written as the word Green into a text tag.
    EXPECT_NE(values.find("Green"), std::string::npos) << values;
    EXPECT_NE(values.find("2024:07:14 14:00:00"), std::string::npos) << values;
}

TEST(StandardPicture, FactoryTable)
{
    const Bytes jpeg = rimage_fixtures::rimageTaggedJpeg(32, 24, 1);
    EXPECT_EQ(createImage(BareBlock()), nullptr);
    // An explicitly passed type replaces detection, and a type that the factory does not build
    // gives null even for a good JPEG.
    EXPECT_EQ(createImage(BareBlock(jpeg.data(), jpeg.size()), FileTypeNone), nullptr);
    EXPECT_EQ(createImage(BareBlock(jpeg.data(), jpeg.size()), FileType(3)), nullptr);
    Ptr plain = create(jpeg);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->type(), FileTypeNormalJPEG);
    const Bytes v1 = v1fix::build(rimage_fixtures::rimageSmallV1Spec()).bytes;
    Ptr v = create(v1);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->type(), FileTypeOndraRImageV1);
    // A standard picture opened as a plain JPEG keeps the whole file.
    rimage_fixtures::StandardPictureFields f;
    f.width = 2;
    f.height = 2;
    f.matrix = {1, 2, 3, 4};
    const Bytes standard = rimage_fixtures::rimageStandardPicture(jpeg, f);
    Ptr asPlain(createImage(BareBlock(standard.data(), standard.size()), FileTypeNormalJPEG));
    ASSERT_TRUE(asPlain);
    // With the plain type forced, the appended block is not split off: the length equals that of
    // the whole file.
    EXPECT_EQ(asPlain->thermalJPEG().data.length, standard.size());
    Ptr s = create(standard);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->type(), FileTypeStandardRImage);
    // A damaged JPEG part: type 4, but no picture.
    Bytes damaged = standard;
    // Overwrites the start of the JPEG part and leaves the end of the file intact. Type detection
    // still succeeds there, so only the later decoding can refuse the picture.
    std::memset(damaged.data(), 0, 64);
    EXPECT_EQ(fileType(BareBlock(damaged.data(), damaged.size())), FileTypeStandardRImage);
    EXPECT_EQ(create(damaged), nullptr);
    // A format-2 or empty replacement writes the picture's own JPEG.
    SharedBlock out;
    Image other;
    // The 10-byte data would not make a usable file; the format value has to keep it from being
    // written.
    other.format = 2;
    other.data.assign(jpeg.data(), 10);
    ASSERT_TRUE(saveImage(out, plain.get(), other));
    // This compares pointers, not contents: the saved block must share the picture's own buffer.
    EXPECT_EQ(out.bytes(), plain->thermalJPEG().data.bytes());
    EXPECT_FALSE(saveImage(out, nullptr, Image()));
    // A 0 x 0 matrix without an AGC range opens with AGC 0.
    rimage_fixtures::StandardPictureFields empty;
    Ptr e = create(rimage_fixtures::rimageStandardPicture(jpeg, empty));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->imageISPParams().agcLowTemperature, 0);
    // -51200 / 512 = -100 and 512000 / 512 = 1000 degrees, the limits used when the file gives
    // none.
    EXPECT_EQ(e->deviceInfo().rangeLow, -51200);
    EXPECT_EQ(e->deviceInfo().rangeHigh, 512000);
    // Without AGC range: the range of matrix values 0 and (w x h) / 2.
    EXPECT_EQ(s->imageISPParams().agcLowTemperature, 1 * 8192);
    // For {1, 2, 3, 4} index 4 / 2 = 2 holds 3. The largest value is 4, so this is not a minimum
    // and maximum search.
    EXPECT_EQ(s->imageISPParams().agcHighTemperature, 3 * 8192);
}

TEST(StandardPicture, NarrowMatrixAndNoThermalJpeg)
{
    // A width-1 matrix saves and reopens (per-mille values of a 1-pixel side are 0).
    auto p = builtPicture(3, 0, 6321);
    IRDataInfo ir;
    ir.width = 1;
    ir.height = 5;
    const float column[5] = {1, 2, 3, 4, 5};
    ir.data.assign(reinterpret_cast<const uint8_t*>(column), sizeof column);
    // Replaces the 160 x 120 matrix but leaves the rules as they were, so their points lie outside
    // the new frame when it is saved.
    p->setIRDataInfo(ir);
    const SharedBlock saved = saveOf(*p);
    Ptr back = create(saved);
    ASSERT_TRUE(back);
    // A cast to a reference throws on a wrong type, so a picture of another class fails the test
    // instead of being dereferenced as null.
    EXPECT_EQ(dynamic_cast<const StandardRImage&>(*back).irDataInfo().width, 1);
    // No thermal JPEG and no replacement: false.
    StandardRImage empty;
    empty.setDefault();
    SharedBlock out;
    EXPECT_FALSE(saveImage(out, &empty, Image()));
    // The failed save must also leave the output block empty.
    EXPECT_TRUE(out.isEmpty());
}
