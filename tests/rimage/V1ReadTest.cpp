// Reading V1 pictures: records of a file with every section, the temperature-parameter
// layouts, the file structure, the conversions and damaged files.
#include "JpegImage.h"
#include "RecordCompare.h"
#include "tests/fixtures/rimage_fixtures.h"
#include "tests/fixtures/rimage_v1_fixture.h"

#include "rimage/OndraJPEG.h"
#include "rimage/ShootTime.h"
#include "rimage/V1Reader.h"

#include "engine/offline_pic.h"
#include "engine/tables/test/offline_pic_tables_test_hook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace OndraSDK;
using rimage_fixtures::Bytes;
using rimage_fixtures::FullV1Values;
using rimage_fixtures::rimageFullV1Spec;
using rimage_fixtures::rimageSmallV1Spec;

namespace {

using PicturePtr = std::unique_ptr<OndraRImageV1>;
using rimage_test::jpegImage;

// Builds V1 files from a PictureSpec, opens them through the factory and checks the resulting
// records. Most tests copy fullSpec(), change one section or byte, build the file and open it; a
// null pointer means the reader refused it. expectedFullPicture() describes the unchanged file a
// second time, through setters, so that one comparison covers the records at once. fullSpec() and
// smallFile() are shared between tests and stay constant. ModelTable swaps a process-wide camera
// table and puts it back at the end of its scope.
PicturePtr open(const Bytes& file)
{
    return PicturePtr(ImageFactory::createOndraRImageV1(BareBlock(file.data(), file.size())));
}

// Callers pass temporaries such as a slice and keep the returned block inside a picture, so the
// result has to hold the bytes after the argument is gone.
SharedBlock block(const Bytes& b)
{
    SharedBlock s;
    s.assign(b.data(), b.size());
    return s;
}

// Takes the bytes from at up to, not including, at + n. There is no range check: at + n must not
// exceed the size of b.
Bytes slice(const Bytes& b, size_t at, size_t n) { return Bytes(b.begin() + long(at), b.begin() + long(at + n)); }

// The last three arguments are already in file units. Reflected temperature and distance are in
// 1/8192 steps and emissivity in 1/65536 steps, so 196608, 24576, 62259 means 24 degrees, 3 and
// 0.95.
MeasureRuleItem rule(int32_t type, const std::string& name, int32_t id, std::vector<MeasurePoint> points,
                     int32_t reflected, int32_t distance, int32_t emissivity)
{
    MeasureRuleItem r;
    r.type = type;
    r.name = name;
    r.id = id;
    r.points = std::move(points);
    r.reflectedTemperature = reflected;
    r.distance = distance;
    r.emissivity = emissivity;
    return r;
}

// The picture the full fixture describes, built with setters.
PicturePtr expectedFullPicture(const v1fix::PictureSpec& spec, const FullV1Values& v)
{
    PicturePtr e(new OndraRImageV1);
    // Starting from the defaults makes the comparison strict: a field that is not set below has to
    // come out of the reader with its default value too.
    e->setDefault();
    e->setDefaultCapability();
    e->setThermalJPEG(jpegImage(spec.thermalJpeg, v.thermalWidth, v.thermalHeight));
    e->setVisibleJPEG(jpegImage(spec.visibleJpeg, v.visibleWidth, v.visibleHeight));

    // A byte count despite the name: two bytes per pixel.
    const size_t samples = size_t(v.rawWidth) * v.rawHeight * 2;
    RawDataInfo raw;
    raw.width = int32_t(v.rawWidth);
    raw.height = int32_t(v.rawHeight);
    raw.validBits = 14;
    // The raw block is a 44-byte head, then the samples, then two add lines of rawWidth 16-bit
    // words. Samples therefore start at 44 and the add lines at 44 + samples, with rawWidth x 4
    // bytes.
    raw.data = block(slice(spec.rawBlock, 44, samples));
    e->setRawDataInfo(raw);

    // The cast selects the const accessor. Its result is copied, edited and written back through
    // the setter, the pattern that the records below follow as well.
    TempDeviceConfigParams c = static_cast<const OndraRImageV1&>(*e).tempDeviceConfigParams();
    c.calibrationKind = 2;
    c.measureVersion = mVersion{5, 5, 61, 23, 9, 4};
    c.rawFlag = 1;
    c.addLineWord = 0;
    c.zoomRatio = 768;
    c.calibrationData = block(v1fix::pattern(12, 10));
    c.referenceFlag = 1;
    c.correctionEnabled = 1;
    c.correctionCoefficients = {4.5f, 5.5f, 6.5f, 7.5f, 0.5f, 1.5f, 2.5f, 3.5f};
    // 23.5 degrees x 8192.
    c.ambientTemperature = 192512;
    c.humidity = 45;
    c.opticalTransmittance = 7372;
    c.opticalTemperature = 245760;
    c.calibrationWords = {7, 8, 9};
    c.tmData = block(slice(spec.rawBlock, 44 + samples, size_t(v.rawWidth) * 4));
    e->setTempDeviceConfigParams(c);

    MeasureRuleInfo rules;
    const int32_t wm = int32_t(v.rawWidth) - 1, hm = int32_t(v.rawHeight) - 1;
    // Turns a per-mille position into a pixel. The size passed in is the last index, not the
    // width, so 1000 lands on the last pixel. A half rounds away from zero: 500 of 639 is 319.5
    // and gives 320.
    auto pm = [](int32_t size, int32_t perMille) { return int32_t(std::lround(size * perMille / 1000.0)); };
    // In this section layout the global rule comes first; the old layout puts it last. The
    // comparison depends on the order of the list.
    rules.rules.push_back(rule(1, "Global", 0, {{0, 0}, {wm, hm}}, 196608, 24576, 62259));
    rules.rules.push_back(rule(2, "P1", 1, {{pm(wm, 500), pm(hm, 500)}}, 163840, 20480, 58982));
    rules.rules.push_back(rule(3, "L1", 2, {{pm(wm, 100), pm(hm, 100)}, {pm(wm, 900), pm(hm, 800)}}, 172032, 28672, 52428));
    rules.rules.push_back(rule(5, "POLY", 3, {{0, 0}, {wm, 0}, {pm(wm, 500), hm}}, 180224, 36864, 45875));
    // The ellipse is expected as two opposite corners of its bounding box, not as a centre with
    // axes.
    rules.rules.push_back(rule(6, "E1", 4, {{pm(wm, 400), pm(hm, 300)}, {pm(wm, 600), pm(hm, 700)}}, 188416, 45056, 39321));
    for (int k = 0; k < 2; ++k) {
        ArithmeticRuleItem a;
        a.name = k == 0 ? "D1" : "D2";
        a.operation = 1 + k;
        a.firstRuleId = 2 + k;
        a.secondRuleId = 3 + k;
        a.firstOperandKind = 1;
        a.secondOperandKind = 100;
        a.firstTemperature = a.secondTemperature = 102400;
        rules.arithmeticRules.push_back(a);
    }
    e->setMeasureRuleInfo(rules);

    ImageISPParameters isp = static_cast<const OndraRImageV1&>(*e).imageISPParams();
    isp.agcMode = 2;
    isp.agcFlag = 1;
    // 15 and 40 degrees in 1/8192 steps.
    isp.agcLowTemperature = 122880;
    isp.agcHighTemperature = 327680;
    isp.ispFlag = 1;
    isp.ispLevel = 3;
    isp.brightness = 61;
    isp.contrast = 62;
    isp.sharpness = 63;
    isp.denoiseMode = 2;
    isp.temporalDenoise = 44;
    isp.spatialDenoise = 45;
    isp.ispData = block(v1fix::pattern(40, 19));
    e->setImageISPParams(isp);

    ImagePaletteParameters p = static_cast<const OndraRImageV1&>(*e).imagePaletteParams();
    p.paletteType = 129;
    p.colorLowTemperature = 81920;
    p.colorHighTemperature = 655360;
    p.colorMode = 3;
    p.colorRangeEnabled = 1;
    p.levelTemperature = 204800;
    p.levelSpan = 3000;
    p.levelValue = 40;
    p.levelMode = 2;
    p.levelEnabled = 1;
    p.levelWords = {10, 15, 20};
    e->setImagePaletteParams(p);

    ImageFusionParameters f = static_cast<const OndraRImageV1&>(*e).imageFusionParams();
    f.fusionMode = 1;
    f.fusionSubMode = 2;
    f.matchWords = {10, 11, 12, 13};
    f.matchFlag = 1;
    f.fusionLevel = 60;
    f.fusionData = block(v1fix::pattern(24, 13));
    f.scaleBasis = 1000;
    f.scaleX = 640;
    f.scaleY = 512;
    f.matchValues = {250, 125, 2500, 2000};
    e->setImageFusionParams(f);

    DeviceInfo d = static_cast<const OndraRImageV1&>(*e).deviceInfo();
    d.shootTime = shoot_time_from_digits("20240714140000");
    d.manufacturer = "CALIDREX";
    d.model = v.model;
    d.serialNumber = v.generalSerial;
    d.opticsCode = 21;
    d.lens = 1216;
    d.opticsRatio = 1024;
    d.digitalZoom = 768;
    d.generalValue = 80;
    d.rangeIndex = 2;
    // Range limits use 1/512 degree, unlike the 1/8192 of the other temperatures: -10240 is -20
    // and 76800 is 150.
    d.rangeLow = -10240;
    d.rangeHigh = 76800;
    d.longitude = 8192;
    d.latitude = -22118;
    // Position and altitude have 16 fractional bits, so 120 << 16 is 120. The direction on the
    // next line is in 1/512 degree: 46208 / 512 = 90.25.
    d.altitude = 120 << 16;
    d.direction = 46208;
    e->setDeviceInfo(d);

    AlarmGearInfo a;
    a.lowAlarmTemperature = 122880;
    a.middleAlarmTemperature = 327680;
    a.highAlarmTemperature = 573440;
    e->setAlarmGearInfo(a);

    ImageFeatureInfo fi;
    fi.voiceFormat = 1;
    fi.voiceParam1 = 2;
    fi.voiceParam2 = 3;
    fi.voiceData = block(v1fix::pattern(20, 9));
    fi.textRemark = v.textRemark;
    fi.colorTag = 2;
    fi.ssid = v.ssid;
    e->setImageFeatureInfo(fi);

    ImageCapabilitySet caps = e->capability();
    // Temperature ranges occupy the keys from 13 upward, one per range entry, with low and high in
    // 1/512 degree: -20 to 150, 100 to 550 and 0 to 1200. Key 12 carries their number, here 3, so
    // it has to change together with them.
    caps[13] = {1, -10240, 76800, 3};
    caps[14] = {1, 51200, 281600, 3};
    caps[15] = {1, 0, 614400, 3};
    caps[12] = {1, 3, 3, 8};
    e->setCapability(caps);
    return e;
}

// Built once on first use and then shared. Tests that change a section must work on a copy,
// otherwise later tests would see the change.
const v1fix::PictureSpec& fullSpec()
{
    static const v1fix::PictureSpec spec = rimageFullV1Spec();
    return spec;
}

const Bytes& smallFile()
{
    static const Bytes file = v1fix::build(rimageSmallV1Spec()).bytes;
    return file;
}

// Replaces the temperature section of a spec.
void setTempSection(v1fix::PictureSpec& spec, const v1fix::Section& s)
{
    *v1fix::findSection(spec, "HIPT") = s;
}

// A test camera-model table installed for one scope.
class ModelTable
{
public:
    // Fills two rows: one for the model name used by the fixtures, with range type 1, and one
    // numbered 255 whose name stays empty from the memset. A later case opens a file with an empty
    // model name and expects the configuration's fallback, although this second row has an empty
    // name too.
    ModelTable()
    {
        std::memset(m_rows, 0, sizeof m_rows);
        m_rows[0].row = 0;
        std::strcpy(m_rows[0].model, "TESTCAM-640");
        m_rows[0].range_type = 1;
        m_rows[1].row = 255;
        m_rows[1].range_type = 3;
        // The table points into this object's own row array, and the hook receives the address of
        // m_table. The object therefore must not be moved or copied while it is installed.
        m_table = {m_rows, 2};
        Offline_Pic_Install_Device_Model_Table_For_Test(&m_table);
    }
    // Installing null brings the shipped table back. The last block of the version test relies on
    // this when it expects the same model to be unknown again.
    ~ModelTable() { Offline_Pic_Install_Device_Model_Table_For_Test(nullptr); }

private:
    OFFLINE_DEVICE_MODEL_ROW m_rows[2];
    OFFLINE_DEVICE_MODEL_TABLE m_table;
};

} // namespace

TEST(V1Read, FullPictureRecordsEqualTheSetterBuiltPicture)
{
    const FullV1Values v;
    const v1fix::PictureSpec& spec = fullSpec();
    const Bytes file = v1fix::build(spec).bytes;
    PicturePtr p = open(file);
    ASSERT_TRUE(p);
    PicturePtr e = expectedFullPicture(spec, v);
    // The offline data is taken over from the opened picture, so it cannot cause a difference
    // here. It has its own test below; this comparison is about the decoded records.
    e->setOfflineData(p->offlineData());
    EXPECT_EQ(rimage_test::firstPictureDifference(*p, *e), std::nullopt);
}

TEST(V1Read, OfflineDataHoldsEverySectionByPosition)
{
    const v1fix::BuiltPicture built = v1fix::build(fullSpec());
    PicturePtr p = open(built.bytes);
    ASSERT_TRUE(p);
    const OndraRImageV1::OfflineData d = p->offlineData();
    EXPECT_EQ(d.rawBlock.length, fullSpec().rawBlock.size());
    EXPECT_EQ(d.infoHeader.length, 120u);
    const char* sectionMagics[9] = {"HIPT", "HMID", "HPOC", "IRUA", "IRET", "HIAC", "HMIE", "HIPB", "HMIB"};
    // A section's slot is fixed by its magic, so the index in this list is the slot number.
    // Offsets count from the info header and not from the start of the file, hence the subtraction
    // of headerOffset.
    for (size_t k = 0; k < 9; ++k) {
        EXPECT_EQ(d.sections[k].head.magic, magicWord(sectionMagics[k])) << k;
        EXPECT_EQ(d.sections[k].offset, built.section.at(sectionMagics[k]) - built.headerOffset) << k;
    }
    const char* ext[12] = {"HMRF", "MPTD", "HMIG", "MPRT", "HMPG", "HPRG", "MERD", "MBFC", "MBIC", "HEPE", "HISE", "MEIG"};
    for (size_t k = 0; k < 12; ++k)
        EXPECT_EQ(d.extendSections[k].head.magic, magicWord(ext[k])) << k;
    for (size_t k = 12; k < 24; ++k)
        EXPECT_FALSE(d.extendSections[k].isPresent()) << k;
    EXPECT_EQ(d.extendSections[5].body.length, 3640u);
    // Slot 9 is filled from the file's trailer rather than from a section listed above, and its
    // 16-byte body has no terminator.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.sections[9].body.bytes()), 16), "RADIOMETRICIMAGE");
    EXPECT_EQ(d.sections[9].offset, built.trailerOffset - built.headerOffset);
}

TEST(V1Read, TemperatureParameterVersions)
{
    const FullV1Values v;
    auto cfg = [](uint32_t seed) {
        v1fix::TempCfg c;
        c.enviro_temp = 23.5f;
        Bytes b = v1fix::tempCfgBytes(c, seed);
        // Byte 3 of the configuration is the range index. It matters when the section supplies no
        // range of its own, as for version 0x8000 below.
        b[3] = 2;
        return b;
    };
    Bytes range(56, 0);
    // The high limit comes first, then the low one.
    v1fix::putF32(range, 0, 150.0f);
    v1fix::putF32(range, 4, -20.0f);
    const std::vector<Bytes> noRules[4];
    const Bytes agc = v1fix::agcBytes(1, 0, 40.0f, 15.0f);
    struct Row { uint32_t version; int32_t low, high; };
    // Three versions use the stored range: 150 x 512 = 76800 and -20 x 512 = -10240. Version
    // 0x8000 gives the fallback for range index 2 instead, -20 to 550 degrees, so its high limit
    // is 281600 although the same range bytes were passed in.
    for (const Row& row : {Row{0x8004, -10240, 76800}, Row{0x8002, -10240, 76800}, Row{0x8006, -10240, 76800},
                           Row{0x8000, -10240, 281600}}) {
        v1fix::PictureSpec spec = fullSpec();
        setTempSection(spec, v1fix::tempSectionNew(row.version, cfg(3), noRules, agc, Bytes{1, 0, 0, 0}, range));
        PicturePtr p = open(v1fix::build(spec).bytes);
        ASSERT_TRUE(p) << std::hex << row.version;
        EXPECT_EQ(p->deviceInfo().rangeLow, row.low) << std::hex << row.version;
        EXPECT_EQ(p->deviceInfo().rangeHigh, row.high) << std::hex << row.version;
        // AGC temperatures only for 0x8004 (or AGC mode 2).
        EXPECT_EQ(p->imageISPParams().agcHighTemperature, row.version == 0x8004 ? 327680 : 0);
    }

    // 0x10001 (old layout): the model's range type and the add line's range index.
    auto oldSpec = [&](uint32_t version, const std::string& model, uint16_t addLineRange) {
        v1fix::PictureSpec spec = fullSpec();
        v1fix::RawSpec raw;
        raw.w = v.rawWidth;
        raw.h = v.rawHeight;
        raw.rangeIndex = addLineRange;
        spec.rawBlock = v1fix::rawBlock(raw);
        setTempSection(spec, v1fix::tempSectionOld(version, v1fix::tempCfgOldBytes(v1fix::TempCfg{}, false, false, 3),
                                                   {}, agc, Bytes{1, 0, 0, 0}, Bytes(56, 0)));
        Bytes device(124, 0);
        v1fix::putText(device, 0, model);
        v1fix::findSection(spec, "HMID")->body = device;
        return spec;
    };
    {
        ModelTable table;
        PicturePtr p = open(v1fix::build(oldSpec(0x10001, "TESTCAM-640", 1)).bytes);
        ASSERT_TRUE(p);
        // The table gives the model range type 1, and with index 1 from the add line the range is
        // 51200 / 512 = 100 to 281600 / 512 = 550 degrees.
        EXPECT_EQ(p->deviceInfo().rangeLow, 51200);
        EXPECT_EQ(p->deviceInfo().rangeHigh, 281600);
        // Unknown and empty models take the fallback of the configuration's range index.
        for (const std::string model : {"OTHERCAM", ""}) {
            v1fix::PictureSpec spec = oldSpec(0x10001, model, 1);
            Bytes& body = v1fix::findSection(spec, "HIPT")->body;
            // Sets the configuration's index to 2 while the add line keeps 1. The expected low
            // limit of -20 shows that the configuration's index decides when the model is not
            // found.
            body[3] = 2;
            PicturePtr q = open(v1fix::build(spec).bytes);
            ASSERT_TRUE(q);
            EXPECT_EQ(q->deviceInfo().rangeLow, -10240) << model;
            EXPECT_EQ(q->deviceInfo().rangeHigh, 281600) << model;
        }
    }
    // The shipped table knows no camera: the fallback applies.
    {
        PicturePtr p = open(v1fix::build(oldSpec(0x10001, "TESTCAM-640", 1)).bytes);
        ASSERT_TRUE(p);
        // Here byte 3 is left as the fixture wrote it, and the high limit is 512000 / 512 = 1000
        // degrees.
        EXPECT_EQ(p->deviceInfo().rangeHigh, 512000);
    }
}

TEST(V1Read, OldLayoutRulesAndWholeNumbers)
{
    const FullV1Values v;
    v1fix::TempCfg c;
    c.enviro_temp = 31.0f;
    c.humidity_temp = 40.0f;
    c.distance = 7.0f;
    c.high_temperature = 90.0f;
    c.low_temperature = 5.0f;
    std::vector<Bytes> entries;
    // After the id comes the enable flag, then the region type, name, emissivity, distance and
    // reflected temperature. OFF has a flag of 0 and must be dropped, so three entries give two
    // rules, and with the global rule the list again has three.
    entries.push_back(v1fix::ruleEntry(1, 1, 0, "A", 0.9f, 2.0f, 20.0f, {{500, 500}}));
    entries.push_back(v1fix::ruleEntry(2, 0, 2, "OFF", 0.9f, 2.0f, 20.0f, {{0, 0}, {10, 10}}));
    entries.push_back(v1fix::ruleEntry(3, 1, 6, "B", 0.8f, 3.0f, 21.0f, {{0, 0}, {1000, 1000}}));
    const Bytes agc = v1fix::agcBytes(2, 0, 40.0f, 15.0f, true);
    struct Row { uint32_t version; bool wholeAll, wholeDistance; };
    // The old layout has three number formats. 0x10001 stores floats, 0x10000 stores whole numbers
    // except for the distance, and version 0 stores the distance as a whole number as well.
    // Reading a whole number as a float, or the reverse, would miss the expected values by orders
    // of magnitude.
    for (const Row& row : {Row{0x10001, false, false}, Row{0x10000, true, false}, Row{0, true, true}}) {
        v1fix::PictureSpec spec = fullSpec();
        Bytes cfg = v1fix::tempCfgOldBytes(c, row.wholeAll, row.wholeDistance, 3);
        // The configuration bytes have to be produced in the same number format as the version
        // announces; byte 3 is then set to range index 1.
        cfg[3] = 1;
        setTempSection(spec, v1fix::tempSectionOld(row.version, cfg, entries, row.wholeAll ? agc : v1fix::agcBytes(2, 0, 40.0f, 15.0f),
                                                   Bytes{1, 0, 0, 0}, Bytes(56, 0)));
        PicturePtr p = open(v1fix::build(spec).bytes);
        ASSERT_TRUE(p) << row.version;
        const std::vector<MeasureRuleItem> rules = p->measureRuleInfo().rules;
        ASSERT_EQ(rules.size(), 3u) << row.version;
        EXPECT_EQ(rules[0].name, "A");
        EXPECT_EQ(rules[1].name, "B");
        EXPECT_EQ(rules[1].type, 8);
        EXPECT_EQ(rules[2].type, 1);  // the global rule last
        EXPECT_EQ(rules[2].name, "Global");
        const int32_t distance = row.version == 0 ? 7 * 8192 : 0;
        // In version 0 the rules take the distance of the configuration: A and B become 7 x 8192 =
        // 57344 although their entries say 2 and 3. Later versions keep the entry's own distance,
        // 2 x 8192 for A.
        if (row.version == 0) {
            EXPECT_EQ(rules[0].distance, distance);
            EXPECT_EQ(rules[1].distance, distance);
            EXPECT_EQ(rules[2].distance, distance);
        } else {
            EXPECT_EQ(rules[0].distance, 2 * 8192);
            EXPECT_EQ(rules[2].distance, 7 * 8192);
        }
        EXPECT_EQ(p->tempDeviceConfigParams().ambientTemperature, 31 * 8192) << row.version;
        EXPECT_EQ(p->tempDeviceConfigParams().humidity, 40) << row.version;
        EXPECT_EQ(p->imagePaletteParams().colorHighTemperature, 90 * 8192) << row.version;
        EXPECT_EQ(p->imageISPParams().agcHighTemperature, 40 * 8192) << row.version;
        EXPECT_EQ(p->deviceInfo().rangeHigh, 76800);  // fallback of range index 1
    }
}

TEST(V1Read, AmbientAndHumidityFallbacks)
{
    const FullV1Values v;
    const std::vector<Bytes> noRules[4];
    auto withCfg = [&](float ambient, float humidity, bool rawData) {
        v1fix::PictureSpec spec = fullSpec();
        v1fix::TempCfg c;
        c.enviro_temp = ambient;
        c.humidity_temp = humidity;
        setTempSection(spec, v1fix::tempSectionNew(0x8004, v1fix::tempCfgBytes(c, 3), noRules,
                                                   v1fix::agcBytes(1, 0, 1, 0), Bytes(4, 0), Bytes(56, 0)));
        if (!rawData) {
            // A raw block head of a 0 x 0 frame: no samples, no add lines.
            spec.rawBlock.assign(44, 0);
            std::memcpy(spec.rawBlock.data(), "HDRI", 4);
            spec.rawBlock[4] = 40;
            spec.rawBlock[5] = 16;
        }
        PicturePtr p = open(v1fix::build(spec).bytes);
        // A non-fatal check, because a lambda with a result cannot use ASSERT. The default record
        // returned on failure keeps the caller from following a null pointer.
        EXPECT_TRUE(p);
        return p ? p->tempDeviceConfigParams() : TempDeviceConfigParams();
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // An ambient value that is not a number is replaced by the add line's, 21.5 x 8192 = 176128.
    // Without raw data there is no add line, and 25 degrees, 204800, is used. 1e30 is finite but
    // overflows the 1/8192 scale, so it is treated the same way.
    EXPECT_EQ(withCfg(nan, 45, true).ambientTemperature, 176128);  // the add line's 21.5
    EXPECT_EQ(withCfg(nan, 45, false).ambientTemperature, 204800);
    EXPECT_EQ(withCfg(1e30f, 45, false).ambientTemperature, 204800);
    // 101 is above the percentage range and is replaced: by 50 without an add line, by the add
    // line's value otherwise. That value is used even when it is 0. 99.5 is still in range and
    // rounds to 100.
    EXPECT_EQ(withCfg(20, 101, false).humidity, 50);
    EXPECT_EQ(withCfg(20, 101, true).humidity, 0);  // the add line's humidity
    EXPECT_EQ(withCfg(20, 99.5f, false).humidity, 100);
}

TEST(V1Read, StructureTable)
{
    // No visible JPEG: capability key 10 off.
    {
        FullV1Values v;
        v.visibleWidth = 0;
        PicturePtr p = open(v1fix::build(rimageFullV1Spec(v)).bytes);
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->visibleJPEG().data.isEmpty());
        EXPECT_EQ(p->capability().at(10), (CapabilityItem{0, 0, 0, 0}));
    }
    // No identify section: the default one at the add-info's end.
    {
        v1fix::PictureSpec spec = fullSpec();
        spec.trailerTag.clear();
        const v1fix::BuiltPicture built = v1fix::build(spec);
        PicturePtr p = open(built.bytes);
        ASSERT_TRUE(p);
        const OfflineSection id = p->offlineData().sections[9];
        // The substitute section is placed at the end of the file, counted from the info header,
        // as if a trailer had followed the last byte.
        EXPECT_EQ(id.offset, built.bytes.size() - built.headerOffset);
        EXPECT_EQ(id.head.magic, magicWord("HMIP"));
        EXPECT_EQ(id.head.bodyLength, 16u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(id.body.bytes()), 16), "RADIOMETRICIMAGE");
    }
    // A thumbnail in the thermal JPEG's Exif block does not end the thermal JPEG.
    {
        FullV1Values v;
        // The thumbnail is a JPEG of its own inside the Exif data, with its own end marker.
        // Searching for the first end marker would cut the thermal JPEG short and shift the
        // visible JPEG and the sections behind it.
        v.thumbnail = true;
        const v1fix::PictureSpec spec = rimageFullV1Spec(v);
        PicturePtr p = open(v1fix::build(spec).bytes);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->thermalJPEG().data.length, spec.thermalJpeg.size());
        EXPECT_EQ(p->visibleJPEG().width, 1280);
        EXPECT_EQ(p->deviceInfo().model, "TESTCAM-640");
    }
    // An extension header without "HMIE" in its head: no extension slot read.
    {
        v1fix::BuiltPicture built = v1fix::build(fullSpec());
        // Overwrites the first byte of the section's magic; its descriptor is unchanged and still
        // leads there.
        built.bytes[built.section.at("HMIE")] = 'X';
        PicturePtr p = open(built.bytes);
        ASSERT_TRUE(p);
        const OndraRImageV1::OfflineData d = p->offlineData();
        for (const OfflineSection& s : d.extendSections)
            EXPECT_TRUE(s.body.isEmpty() && !s.isPresent());
        EXPECT_TRUE(p->imageFeatureInfo().ssid.empty());
    }
    // Both extension descriptor forms read the same sub-sections.
    {
        v1fix::PictureSpec whole = fullSpec();
        whole.wholeExtentDescriptors = true;
        PicturePtr a = open(v1fix::build(fullSpec()).bytes);
        PicturePtr b = open(v1fix::build(whole).bytes);
        ASSERT_TRUE(a && b);
        const OndraRImageV1::OfflineData da = a->offlineData(), db = b->offlineData();
        for (size_t k = 0; k < 24; ++k) {
            const OfflineSection& sa = da.extendSections[k];
            const OfflineSection& sb = db.extendSections[k];
            if (k == 9)
                continue;  // its descriptor length differs by design
            ASSERT_EQ(sa.body.length, sb.body.length) << k;
            EXPECT_TRUE(sa.body.length == 0 || std::memcmp(sa.body.bytes(), sb.body.bytes(), sa.body.length) == 0) << k;
        }
        // The listed paths are those that change with the descriptor form itself: the extension
        // section, the one slot skipped above and the info header. Everything else, including the
        // decoded records, has to be equal.
        EXPECT_EQ(rimage_test::firstPictureDifference(*a, *b, {"OfflineData.sections[6].length",
                                                               "OfflineData.sections[6].head.bodyLength",
                                                               "OfflineData.sections[6].body",
                                                               "OfflineData.extendSections[9].length",
                                                               "OfflineData.extendSections[9].head.bodyLength",
                                                               "OfflineData.extendSections[9].body",
                                                               "OfflineData.infoHeader"}),
                  std::nullopt);
    }
    // A section whose descriptor runs past the block keeps the bytes present.
    {
        v1fix::PictureSpec spec = fullSpec();
        v1fix::findSection(spec, "HMIB")->descriptorLen = 28 + 512 + 1000;
        PicturePtr p = open(v1fix::build(spec).bytes);
        ASSERT_TRUE(p);
        const OfflineSection s = p->offlineData().sections[8];
        // The declared length is kept as it stands in the file, while the body is cut to what
        // exists: 512 bytes of the section plus the trailer's 28-byte head and 16-byte text.
        EXPECT_EQ(s.length, 28u + 512 + 1000);
        EXPECT_EQ(s.body.length, 512u + 44);  // the trailer is part of the block
        EXPECT_EQ(s.head.bodyLength, 512u + 44);
    }
}

TEST(V1Read, PaletteTypeFromFile)
{
    const std::pair<uint8_t, uint32_t> kinds[] = {{1, 130}, {2, 129}, {3, 131}, {4, 132},
                                                  {9, 134}, {10, 133}, {11, 135}, {12, 257}};
    // A listed kind takes precedence over the palette byte. Byte 0 alone would give type 1, so the
    // expected numbers can only come from the kind.
    for (const auto& [kind, type] : kinds)
        EXPECT_EQ(paletteTypeFromFile(0, kind), type) << int(kind);
    const std::pair<uint8_t, uint32_t> types[] = {{0, 1}, {1, 4}, {9, 7}, {10, 3}, {11, 8}, {12, 13}, {14, 11},
                                                  {15, 9}, {16, 10}, {17, 2}, {18, 15}, {19, 5}, {20, 6},
                                                  {21, 12}, {24, 16}, {25, 258}, {26, 260}, {27, 264},
                                                  {28, 17}, {2, 14}, {13, 14}, {255, 14}};
    for (const auto& [byte, type] : types) {
        // Kind 0, like the unlisted kind 5, leaves the choice to the palette byte. Bytes without
        // an entry of their own, such as 13 and 255, give type 14.
        EXPECT_EQ(paletteTypeFromFile(byte, 0), type) << int(byte);
        EXPECT_EQ(paletteTypeFromFile(byte, 5), type) << int(byte);  // unlisted kind
    }
}

TEST(V1Read, RuleFromEntry)
{
    // The file stores centre, horizontal half axis and vertical half axis in per mille. Centre 500
    // with 100 and 200 gives x from 400 to 600 and y from 300 to 700. Scaled by 639 and 479 and
    // rounded, that is 255.6 to 256, 383.4 to 383, 143.7 to 144 and 335.3 to 335.
    const Bytes ellipse = v1fix::ruleEntry(7, 1, 3, "E", 0.5f, 1.0f, 30.0f, {{500, 500}, {100, 0}, {0, 200}});
    MeasureRuleItem r = ruleFromEntry(ellipse.data(), 640, 480);
    EXPECT_EQ(r.type, 6);
    ASSERT_EQ(r.points.size(), 2u);
    EXPECT_EQ(r.points[0].x, 256);
    EXPECT_EQ(r.points[0].y, 144);
    EXPECT_EQ(r.points[1].x, 383);
    EXPECT_EQ(r.points[1].y, 335);
    EXPECT_EQ(r.emissivity, 32768);
    EXPECT_EQ(r.reflectedTemperature, 245760);
    EXPECT_EQ(r.id, 7);

    // A rectangle's four corners shrink to two opposite ones. The second is the stored corner
    // (1000, 1000), which falls on the last pixel, 640 and 480.
    const Bytes rect = v1fix::ruleEntry(1, 1, 1, "R", 1, 1, 1, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    r = ruleFromEntry(rect.data(), 641, 481);
    EXPECT_EQ(r.type, 4);
    ASSERT_EQ(r.points.size(), 2u);
    EXPECT_EQ(r.points[1].x, 640);
    EXPECT_EQ(r.points[1].y, 480);

    const Bytes polyline = v1fix::ruleEntry(1, 1, 6, "PL", 1, 1, 1, {{0, 0}, {500, 500}, {1000, 0}});
    r = ruleFromEntry(polyline.data(), 101, 101);
    EXPECT_EQ(r.type, 8);
    EXPECT_EQ(r.points.size(), 3u);
    EXPECT_EQ(r.points[1].x, 50);

    // Unknown region type reads as a point; the point count is capped at 10; a name
    // filling its 32 bytes is taken whole.
    Bytes odd = v1fix::ruleEntry(1, 1, 9, "", 1, 1, 1, {});
    // Offset 48 holds the point count. Used unchecked, this value would drive the loop far past
    // the entry.
    v1fix::putU32(odd, 48, 0xFFFFFFFFu);
    std::memset(odd.data() + 4, 'N', 32);
    r = ruleFromEntry(odd.data(), 0, 0);
    EXPECT_EQ(r.type, 2);
    EXPECT_EQ(r.points.size(), 10u);
    EXPECT_EQ(r.name, std::string(32, 'N'));
}

TEST(V1Read, SerialNumberRangesFlagsAndDifferenceCount)
{
    const FullV1Values v;
    // A 12-character device serial: its last 9 unless the general information holds one.
    {
        v1fix::PictureSpec spec = fullSpec();
        v1fix::putText(v1fix::findSection(spec, "HMID")->body, 64, "ABCDEFGHIJKL");
        Bytes& general = v1fix::findSection(spec, "HMPG")->body;
        // Clears the 32-byte serial field of the general information. As long as it holds text, it
        // wins over the device section's serial.
        std::fill(general.begin() + 184, general.begin() + 216, 0);
        PicturePtr p = open(v1fix::build(spec).bytes);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->deviceInfo().serialNumber, "DEFGHIJKL");
        // general still refers to the section inside spec, so this write reaches the second build.
        v1fix::putText(general, 184, "WHOLE-SERIAL-1234");
        p = open(v1fix::build(spec).bytes);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->deviceInfo().serialNumber, "WHOLE-SERIAL-1234");
    }
    // Ten range entries.
    {
        v1fix::PictureSpec spec = fullSpec();
        Bytes& ex2 = v1fix::findSection(spec, "MEIG")->body;
        // The table starts at byte 288 with 12 bytes per entry: a nonzero marker, then the low and
        // high limit in whole degrees. Entry 9 holds -9 and 1000, which become -4608 and 512000 in
        // 1/512 degree under key 22.
        for (int32_t k = 0; k < 10; ++k) {
            v1fix::putI32(ex2, 288 + 12 * size_t(k), k + 1);
            v1fix::putI32(ex2, 292 + 12 * size_t(k), -k);
            v1fix::putI32(ex2, 296 + 12 * size_t(k), 100 * (k + 1));
        }
        PicturePtr p = open(v1fix::build(spec).bytes);
        ASSERT_TRUE(p);
        for (int32_t k = 0; k < 10; ++k)
            EXPECT_EQ(p->capability().at(13 + k), (CapabilityItem{1, -k * 512, 100 * (k + 1) * 512, 3}));
        EXPECT_EQ(p->capability().at(12), (CapabilityItem{1, 10, 10, 8}));
        // No entry: one item from the range index and the camera range.
        std::fill(ex2.begin() + 288, ex2.begin() + 408, 0);
        p = open(v1fix::build(spec).bytes);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->capability().at(14), (CapabilityItem{1, -10240, 76800, 3}));
        EXPECT_EQ(p->capability().at(12), (CapabilityItem{1, 1, 1, 8}));
        EXPECT_EQ(p->capability().count(13), 0u);
    }
    // generalFlag switches keys 10, 8 and 6 off.
    {
        v1fix::PictureSpec spec = fullSpec();
        // Byte 164 of the general information carries the flag. Keys 8 and 6 lose just their first
        // number and keep their limits, while key 10 becomes zero throughout.
        v1fix::findSection(spec, "HMPG")->body[164] = 1;
        PicturePtr p = open(v1fix::build(spec).bytes);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->deviceInfo().generalFlag, 1);
        EXPECT_EQ(p->capability().at(10), (CapabilityItem{0, 0, 0, 0}));
        EXPECT_EQ(p->capability().at(8), (CapabilityItem{0, 0, 512, 3}));
        EXPECT_EQ(p->capability().at(6), (CapabilityItem{0, 0, 640000, 2}));
    }
    // A temperature-difference count of 6 reads 4 entries; the general humidity flag.
    {
        v1fix::PictureSpec spec = fullSpec();
        // The count byte claims more entries than the 4 that are read, so it must be capped before
        // the loop. Byte 156 set below makes the humidity come from the general information, 55,
        // instead of the configuration's 45.
        v1fix::findSection(spec, "MPTD")->body[0] = 6;
        v1fix::findSection(spec, "HMPG")->body[156] = 1;
        PicturePtr p = open(v1fix::build(spec).bytes);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->measureRuleInfo().arithmeticRules.size(), 4u);
        EXPECT_EQ(p->tempDeviceConfigParams().humidity, 55);
    }
}

TEST(V1Read, ParseMeasureVersionNeverThrows)
{
    struct Row { std::string text; mVersion v; };
    const mVersion zero;
    // The date digits are taken in pairs: 230904 gives 23, 9, 4, and 2412 leaves the day at 0. A
    // single digit is not a pair and leaves the date at 0 while the version is kept. A part that
    // is empty, not a number or too large clears the whole result. The parts are stored in 8 bits,
    // so 300 becomes 300 - 256 = 44.
    const Row rows[] = {
        {"V5.5.61 build 230904", {5, 5, 61, 23, 9, 4}},
        {"V5.5.61 230904", {5, 5, 61, 23, 9, 4}},
        {"V5..61 b 230904", zero},
        {"Vx.y.z a b", zero},
        {"V5.5.99999999999 a b", zero},
        {"", zero},
        {std::string(32, 'A'), zero},
        {"V1.2.3 b 2", {1, 2, 3, 0, 0, 0}},
        {"V1.2.3 b 2412", {1, 2, 3, 24, 12, 0}},
        {"V1.2.3 b 24x2", zero},
        {"V300.2.3 b 241231", {44, 2, 3, 24, 12, 31}},
    };
    for (const Row& row : rows) {
        // The parser gets a bare 32-byte field. The row with 32 letters fills it completely, so
        // there is no terminating zero to stop at.
        Bytes field(32, 0);
        std::memcpy(field.data(), row.text.data(), std::min<size_t>(32, row.text.size()));
        const mVersion got = parseMeasureVersion(field.data());
        EXPECT_EQ(std::vector<int>({got.major, got.minor, got.revision, got.year, got.month, got.day}),
                  std::vector<int>({row.v.major, row.v.minor, row.v.revision, row.v.year, row.v.month, row.v.day}))
            << row.text;

        FullV1Values v;
        v.thermalWidth = 32;
        v.thermalHeight = 24;
        v.visibleWidth = 0;
        v.rawWidth = 64;
        v.rawHeight = 48;
        v1fix::PictureSpec spec = rimageFullV1Spec(v);
        Bytes& general = v1fix::findSection(spec, "HMPG")->body;
        // The same text goes into the general information at offset 588, to show that a bad
        // version string does not stop the whole picture from opening.
        std::memcpy(general.data() + 588, field.data(), 32);
        const Bytes file = v1fix::build(spec).bytes;
        PicturePtr p;
        EXPECT_NO_THROW(p = open(file)) << row.text;
        ASSERT_TRUE(p);
        EXPECT_EQ(p->tempDeviceConfigParams().measureVersion.revision, row.v.revision) << row.text;
    }
}

TEST(V1Read, ColorTagText)
{
    // Names are tried in the order of their numbers, not by their place in the text: "Grey Red"
    // gives Red, and "Nonexistent Red" gives 0 because None matches first. The search finds parts
    // of words and respects case, so "xxGreenxx" matches and "red" does not. Text ends at a byte
    // above 0x7F, which leaves nothing of the row starting with 0x80.
    const std::pair<std::string, int32_t> rows[] = {
        {"Red Yellow", 1}, {"Grey Red", 1}, {"none", 0}, {"Nonexistent Red", 0}, {"\x80Red", 0},
        {"Blue", 3}, {"xxGreenxx", 4}, {"Grey", 5}, {"Yellow", 2}, {"", 0}, {"red", 0},
    };
    for (const auto& [text, tag] : rows)
        EXPECT_EQ(colorTagFromText(text), tag) << text;
    EXPECT_EQ(colorTagText(7), "None");
    EXPECT_EQ(colorTagText(-1), "None");
    EXPECT_EQ(colorTagText(4), "Green");
    // Number and text must be inverse for 0 to 5, since a saved tag is read back through its text.
    for (int32_t t = 0; t < 6; ++t)
        EXPECT_EQ(colorTagFromText(colorTagText(t)), t);
}

TEST(V1Read, EngineReadsTheSameFile)
{
    const Bytes file = v1fix::build(fullSpec()).bytes;
    PicturePtr p = open(file);
    ASSERT_TRUE(p);
    auto info = std::make_unique<FRAME_LOAD_INFO>();
    ASSERT_EQ(Offline_Pic_Decompose_V2(file.data(), int32_t(file.size()), info.get()), 0);
    // Repeats the reader's scaling on the engine's floats, including the cut toward zero. Humidity
    // is rounded instead, so the two sides are compared with different conversions.
    EXPECT_EQ(int32_t(info->temp_cfg.enviro_temp * 8192.0f), p->tempDeviceConfigParams().ambientTemperature);
    EXPECT_EQ(std::lround(info->temp_cfg.humidity_temp), p->tempDeviceConfigParams().humidity);
    EXPECT_EQ(int32_t(info->temp_cfg.emission_ratio * 65536.0f), p->measureRuleInfo().rules[0].emissivity);
    size_t engineRules = 0;
    // The engine counts rules per kind, so the counts are summed.
    for (uint32_t c : info->rule_cnt)
        engineRules += c;
    EXPECT_EQ(engineRules + 1, p->measureRuleInfo().rules.size());  // plus the global rule
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info->device_info)), p->deviceInfo().model);
}

TEST(V1Read, EmptyAndJpeglessBlocks)
{
    EXPECT_EQ(ImageFactory::createOndraRImageV1(BareBlock()), nullptr);
    const Bytes file = smallFile();
    // A valid pointer with length 0, which a check for null alone would miss.
    EXPECT_EQ(ImageFactory::createOndraRImageV1(BareBlock(file.data(), 0)), nullptr);
    // A thermal JPEG only: a picture without raw data or sections.
    const v1fix::PictureSpec spec = rimageSmallV1Spec();
    // With nothing behind the thermal JPEG the picture still opens, and its records hold defaults.
    // The manufacturer is set even though no device section was read.
    PicturePtr p = open(spec.thermalJpeg);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->rawDataInfo().data.isEmpty());
    EXPECT_TRUE(p->measureRuleInfo().rules.empty());
    EXPECT_EQ(p->deviceInfo().manufacturer, "CALIDREX");
    // A visible JPEG that is not decodable fails the reading.
    Bytes broken = spec.thermalJpeg;
    // Start and end markers are present but no image lies between them, so the bytes are found as
    // a second JPEG and then fail to decode. It has to stand between the thermal JPEG and the raw
    // block, where the visible JPEG belongs.
    const Bytes fake = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xD9};
    broken.insert(broken.end(), fake.begin(), fake.end());
    broken.insert(broken.end(), spec.rawBlock.begin(), spec.rawBlock.end());
    EXPECT_EQ(open(broken), nullptr);
}

TEST(V1Read, EveryCutOfASmallFile)
{
    const Bytes& file = smallFile();
    size_t opened = 0;
    // Covers the empty file, the complete one and each length between them. Null is an allowed
    // result; an exception is not.
    for (size_t n = 0; n <= file.size(); ++n) {
        const Bytes cut(file.begin(), file.begin() + long(n));
        PicturePtr p;
        ASSERT_NO_THROW(p = open(cut)) << n;
        opened += p ? 1 : 0;
    }
    // Without this count, a reader that refused everything shortened would pass. Cuts behind the
    // thermal JPEG are expected to open with the sections that remain.
    EXPECT_GT(opened, file.size() / 2);
}

TEST(V1Read, MutationTable)
{
    const v1fix::PictureSpec spec = rimageSmallV1Spec(true);
    const v1fix::BuiltPicture built = v1fix::build(spec);
    const size_t hdr = built.headerOffset;
    const size_t raw = built.rawBlockOffset;
    // Section positions point at the 28-byte head, so adding 28 gives the body that the offsets
    // below count from.
    const size_t hipt = built.section.at("HIPT") + 28;
    const size_t mptd = built.section.at("MPTD") + 28;
    struct Mutation { const char* name; size_t at; std::vector<uint32_t> words; };
    // A descriptor holds its length at + 4 and its offset at + 8. The values sit at the limits of
    // the arithmetic: 27 is one less than a section head, so subtracting 28 would wrap, and
    // offsets near 2^32 wrap when a base is added. The rule count and offset come from the start
    // of the temperature section's body.
    std::vector<Mutation> table = {
        {"descriptor offset beyond", built.descriptor.at("HMID") + 8, {0xFFFFFF00u, uint32_t(built.bytes.size())}},
        {"descriptor length", built.descriptor.at("HPOC") + 4, {0, 27, 0xFFFFFFFFu}},
        {"extension length", built.descriptor.at("HMIE") + 4, {0, 27, 0xFFFFFFFFu}},
        {"sub-section offset", built.descriptor.at("HMPG") + 8, {0xFFFFFFF0u, 5}},
        {"second extension length", built.descriptor.at("HEPE") + 4, {27, 0xFFFFFFFFu}},
        {"rule count", hipt + 64, {256, 0xFFFFFFFFu}},
        {"rule offset", hipt + 80, {0, 0xFFFFFFFFu, 20}},
        {"rawTotLen", raw + 20, {0xFFFFFFFFu, 0}},
        {"totalLen", raw + 28, {0xFFFFFFFFu, 0}},
        {"w x h", raw + 12, {0x10000u, 0xFFFFFFFFu}},
        {"h", raw + 16, {0x10000u, 0xFFFFFFFFu}},
        {"difference count", mptd, {255}},
        {"temperature version", built.section.at("HIPT") + 8, {0, 0x10001, 0x8000, 0x10003}},
    };
    // Each value is written into a fresh copy, so mutations do not add up. The picture may open or
    // be refused; what counts is that nothing is thrown.
    for (const Mutation& m : table) {
        for (uint32_t w : m.words) {
            Bytes b = built.bytes;
            v1fix::putU32(b, m.at, w);
            PicturePtr p;
            ASSERT_NO_THROW(p = open(b)) << m.name << " " << w;
        }
    }
    // Single bytes: header_len 255, point count 255, w x h overflowing 32 bits.
    Bytes b = built.bytes;
    b[hdr + 5] = 255;
    // Stricter than the loop above: these files have to open in spite of the damage.
    EXPECT_TRUE(open(b));
    b = built.bytes;
    // Rule entries start 168 bytes into the body, and the point count is 48 bytes into an entry,
    // as in RuleFromEntry.
    b[hipt + 168 + 48] = 255;
    EXPECT_TRUE(open(b));
    b = built.bytes;
    // 0x10001 x 0x10001 is 0x100020001, which is 0x20001 in 32 bits. A wrapped product would make
    // an enormous frame look like 131073 pixels.
    v1fix::putU32(b, raw + 12, 0x10001u);
    v1fix::putU32(b, raw + 16, 0x10001u);
    b[raw + 5] = 255;
    EXPECT_TRUE(open(b));
}

TEST(V1ReadSeeds, DISABLED_WriteSeeds)
{
    const std::string root = std::string(CALIDREX_SOURCE_DIR) + "/fuzz/";
    const v1fix::BuiltPicture small = v1fix::build(rimageSmallV1Spec());
    const v1fix::BuiltPicture visible = v1fix::build(rimageSmallV1Spec(true));
    // Checked before anything is written, so an oversized seed never reaches the directories.
    ASSERT_LT(visible.bytes.size(), 65536u);
    for (const char* harness : {"rimage_v1_read", "rimage_v1_roundtrip"}) {
        ASSERT_TRUE(rimage_fixtures::rimageWriteFile(root + harness + "/seeds/small", small.bytes));
        ASSERT_TRUE(rimage_fixtures::rimageWriteFile(root + harness + "/seeds/small_visible", visible.bytes));
    }
    // One seed combines the branches that the small files miss: temperature version 0 with whole
    // numbers, an ellipse rule, AGC mode 2 and, further down, no trailer.
    v1fix::PictureSpec old = rimageSmallV1Spec();
    *v1fix::findSection(old, "HIPT") = v1fix::tempSectionOld(0, v1fix::tempCfgOldBytes(v1fix::TempCfg{}, true, true, 3),
                                                              {v1fix::ruleEntry(1, 1, 3, "E", 1, 1, 1, {{5, 5}, {1, 0}, {0, 1}})},
                                                              v1fix::agcBytes(2, 0, 40, 15, true), Bytes(4, 0), Bytes(56, 0));
    old.trailerTag.clear();
    ASSERT_TRUE(rimage_fixtures::rimageWriteFile(root + "rimage_v1_read/seeds/old_layout", v1fix::build(old).bytes));
    ASSERT_TRUE(rimage_fixtures::rimageWriteFile(root + "rimage_v1_roundtrip/seeds/old_layout", v1fix::build(old).bytes));

    // These harnesses get no complete picture: the bytes begin at the info header, behind the JPEG
    // parts and the raw block. The frame size is put in front as two 16-bit numbers, low byte
    // first, so 64 x 48 becomes 64, 0, 48, 0.
    auto addInfo = [](const v1fix::BuiltPicture& b, uint16_t w, uint16_t h) {
        Bytes out = {uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8)};
        out.insert(out.end(), b.bytes.begin() + long(b.headerOffset), b.bytes.end());
        return out;
    };
    for (const char* harness : {"rimage_addinfo", "rimage_addinfo_roundtrip"}) {
        ASSERT_TRUE(rimage_fixtures::rimageWriteFile(root + harness + "/seeds/small", addInfo(small, 64, 48)));
        // Uses a frame of 1 x 0 on purpose unlike the real size, so the rule coordinates are
        // scaled with degenerate dimensions.
        ASSERT_TRUE(rimage_fixtures::rimageWriteFile(root + harness + "/seeds/old_layout", addInfo(v1fix::build(old), 1, 0)));
    }
}
