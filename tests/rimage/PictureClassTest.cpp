// The picture classes: defaults, setter acceptance, copy semantics and capability sets.
#include "RecordCompare.h"

#include "rimage/NormalJPEGImage.h"
#include "rimage/OndraJPEG.h"
#include "rimage/RecordRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace OndraSDK;
using rimage_test::firstPictureDifference;
using rimage_test::firstRecordDifference;

namespace {

// Exercises the V1, standard and plain JPEG picture classes, mostly through their common base, so
// that one table or loop shows where they differ. A record goes in through a setter, which accepts
// or refuses it, and is read back through the matching accessor; the comparison helpers return
// nullopt when they find no difference. Buffers are compared by address where it matters whether
// they are shared, kept or copied. The image helper allocates no buffer for a length of 0, and the
// tests look at a buffer's address or emptiness, not at its content.
Image jpegImage(int32_t format, int32_t width, int32_t height, uint64_t bytes)
{
    Image image;
    image.format = format;
    image.width = width;
    image.height = height;
    if (bytes)
        image.data.allocate(bytes);
    return image;
}

// One row per default field: its value per class, or nullopt where the class keeps no
// such field (the value read back is then 0 / empty).
struct DefaultRow
{
    const char* field;
    // Takes the base class, so the same reader serves all three pictures and a class without the
    // field answers with its empty value.
    std::function<int64_t(const ThermalImage&)> read;
    // The 64 bits are needed for the shooting time: 4291722061 is above 2147483647, the largest
    // signed 32-bit value.
    int64_t v1, standard, normal;
};

} // namespace

TEST(PictureClasses, SetDefaultTable)
{
    // Texts are turned into 0 or 1, which is why the manufacturer has two rows: 1, 0, 0 for the
    // name and 0, 1, 1 for being empty. The plain class has non-zero values only in rows read from
    // the device information, apart from the row for the empty manufacturer.
    const std::vector<DefaultRow> rows = {
        {"calibrationKind", [](const ThermalImage& p) { return p.tempDeviceConfigParams().calibrationKind; }, 1, 0, 0},
        {"zoomRatio", [](const ThermalImage& p) { return p.tempDeviceConfigParams().zoomRatio; }, 512, 0, 0},
        {"ambientTemperature", [](const ThermalImage& p) { return p.tempDeviceConfigParams().ambientTemperature; }, 204800, 204800, 0},
        {"humidity", [](const ThermalImage& p) { return p.tempDeviceConfigParams().humidity; }, 50, 50, 0},
        {"opticalTransmittance", [](const ThermalImage& p) { return p.tempDeviceConfigParams().opticalTransmittance; }, 8192, 8192, 0},
        {"opticalTemperature", [](const ThermalImage& p) { return p.tempDeviceConfigParams().opticalTemperature; }, 163840, 163840, 0},
        {"denoiseMode", [](const ThermalImage& p) { return p.imageISPParams().denoiseMode; }, 1, 1, 0},
        {"temporalDenoise", [](const ThermalImage& p) { return p.imageISPParams().temporalDenoise; }, 50, 50, 0},
        {"spatialDenoise", [](const ThermalImage& p) { return p.imageISPParams().spatialDenoise; }, 50, 50, 0},
        {"ispFlag", [](const ThermalImage& p) { return p.imageISPParams().ispFlag; }, 0, 0, 0},
        {"brightness", [](const ThermalImage& p) { return p.imageISPParams().brightness; }, 50, 50, 0},
        {"contrast", [](const ThermalImage& p) { return p.imageISPParams().contrast; }, 50, 50, 0},
        {"sharpness", [](const ThermalImage& p) { return p.imageISPParams().sharpness; }, 50, 50, 0},
        {"paletteType", [](const ThermalImage& p) { return p.imagePaletteParams().paletteType; }, 14, 14, 0},
        {"levelTemperature", [](const ThermalImage& p) { return p.imagePaletteParams().levelTemperature; }, 204800, 204800, 0},
        {"levelSpan", [](const ThermalImage& p) { return p.imagePaletteParams().levelSpan; }, 3200, 3200, 0},
        {"levelValue", [](const ThermalImage& p) { return p.imagePaletteParams().levelValue; }, 50, 50, 0},
        {"fusionLevel", [](const ThermalImage& p) { return p.imageFusionParams().fusionLevel; }, 50, 0, 0},
        {"shootTime", [](const ThermalImage& p) { return p.deviceInfo().shootTime; }, 4291722061LL, 4291722061LL, 4291722061LL},
        {"manufacturer is CALIDREX", [](const ThermalImage& p) { return int64_t(p.deviceInfo().manufacturer == "CALIDREX"); }, 1, 0, 0},
        {"manufacturer is empty", [](const ThermalImage& p) { return int64_t(p.deviceInfo().manufacturer.empty()); }, 0, 1, 1},
        {"opticsCode", [](const ThermalImage& p) { return p.deviceInfo().opticsCode; }, 17, 17, 17},
        {"lens", [](const ThermalImage& p) { return p.deviceInfo().lens; }, 960, 960, 960},
        {"opticsRatio", [](const ThermalImage& p) { return p.deviceInfo().opticsRatio; }, 512, 512, 512},
        {"digitalZoom", [](const ThermalImage& p) { return p.deviceInfo().digitalZoom; }, 512, 512, 512},
        {"lowAlarmTemperature", [](const ThermalImage& p) { return p.alarmGearInfo().lowAlarmTemperature; }, 163840, 163840, 0},
        {"middleAlarmTemperature", [](const ThermalImage& p) { return p.alarmGearInfo().middleAlarmTemperature; }, 327680, 327680, 0},
        {"highAlarmTemperature", [](const ThermalImage& p) { return p.alarmGearInfo().highAlarmTemperature; }, 573440, 573440, 0},
    };

    OndraRImageV1 v1;
    StandardRImage standard;
    NormalJPEGImage normal;
    // setDefault overwrites the listed fields whatever they held before.
    DeviceInfo busy;
    // Neither value is a default of any class. The standard and plain pictures therefore have to
    // empty the manufacturer, not merely leave it unset.
    busy.manufacturer = "OTHER";
    busy.shootTime = 7;
    // The casts are required: a braced list in a range loop needs elements of one type, and these
    // are pointers to three different classes.
    for (ThermalImage* p : {static_cast<ThermalImage*>(&v1), static_cast<ThermalImage*>(&standard),
                            static_cast<ThermalImage*>(&normal)}) {
        p->setDeviceInfo(busy);
        p->setDefault();
    }
    for (const DefaultRow& row : rows) {
        EXPECT_EQ(row.read(v1), row.v1) << "V1 " << row.field;
        EXPECT_EQ(row.read(standard), row.standard) << "standard " << row.field;
        EXPECT_EQ(row.read(normal), row.normal) << "plain " << row.field;
    }
}

TEST(PictureClasses, NewPicturesAreEmpty)
{
    OndraRImageV1 v1;
    EXPECT_EQ(v1.type(), FileTypeOndraRImageV1);
    EXPECT_TRUE(v1.capability().empty());
    EXPECT_TRUE(v1.thermalJPEG().data.isEmpty());
    // An unset JPEG has format 0, which differs from the 6 that the setters ask for.
    EXPECT_EQ(v1.thermalJPEG().format, 0);
    EXPECT_EQ(v1.tempDeviceConfigParams().humidity, 0);
    EXPECT_EQ(StandardRImage().type(), FileTypeStandardRImage);
    EXPECT_EQ(NormalJPEGImage().type(), FileTypeNormalJPEG);

    // Construction zeroes every record: compare with freshly built records.
    const OndraRImageV1& c = v1;
    // Comparing with a fresh record proves only that the two are alike; both could hold the same
    // leftover value. The loop below therefore checks the custom colours against 0 itself.
    EXPECT_EQ(firstRecordDifference(c.imagePaletteParams(), ImagePaletteParameters()), std::nullopt);
    EXPECT_EQ(firstRecordDifference(c.deviceInfo(), DeviceInfo()), std::nullopt);
    EXPECT_EQ(firstRecordDifference(c.offlineData(), OndraRImageV1::OfflineData()), std::nullopt);
    for (uint32_t colour : c.imagePaletteParams().customColors)
        ASSERT_EQ(colour, 0u);
}

TEST(PictureClasses, PlainJpegKeepsNoRange)
{
    NormalJPEGImage normal;
    DeviceInfo info;
    info.rangeIndex = 3;
    info.rangeLow = -10240;
    info.rangeHigh = 76800;
    info.model = "M1";
    info.latitude = 99;
    // The result is true although the three range fields are dropped, so a caller learns of the
    // loss only by reading the record back.
    EXPECT_TRUE(normal.setDeviceInfo(info));
    const DeviceInfo back = normal.deviceInfo();
    EXPECT_EQ(back.rangeIndex, 0);
    EXPECT_EQ(back.rangeLow, 0);
    EXPECT_EQ(back.rangeHigh, 0);
    EXPECT_EQ(back.model, "M1");
    EXPECT_EQ(back.latitude, 99);
    // The other slots are the base behaviour.
    EXPECT_FALSE(normal.setMeasureRuleInfo(MeasureRuleInfo()));
    // False here means that the class has no such slot, whatever the record holds.
    EXPECT_FALSE(normal.setTempDeviceConfigParams(TempDeviceConfigParams()));
}

TEST(PictureClasses, JpegSetterAcceptance)
{
    struct Row { const char* what; Image image; bool accepted; };
    // Each refused row differs from the accepted one in a single point, so a failure names the
    // rule that broke.
    const std::vector<Row> rows = {
        {"format 6", jpegImage(6, 640, 480, 10), true},
        {"format 2", jpegImage(2, 640, 480, 10), false},
        {"height 0", jpegImage(6, 640, 0, 10), false},
        {"width 0", jpegImage(6, 0, 480, 10), false},
        {"empty buffer", jpegImage(6, 640, 480, 0), false},
    };
    OndraRImageV1 v1;
    StandardRImage standard;
    NormalJPEGImage normal;
    const Image previous = jpegImage(6, 1, 1, 3);
    for (ThermalImage* p : {static_cast<ThermalImage*>(&v1), static_cast<ThermalImage*>(&standard),
                            static_cast<ThermalImage*>(&normal)}) {
        for (const Row& row : rows) {
            // Put back before each row, so that a refused image can be told from one accepted
            // earlier. The assertion is fatal because the check below means nothing without this
            // starting state.
            ASSERT_TRUE(p->setThermalJPEG(previous));
            EXPECT_EQ(p->setThermalJPEG(row.image), row.accepted) << row.what;
            const Image now = p->thermalJPEG();
            // Compares addresses, not content: an accepted image shares its buffer with the
            // picture, and a refused one leaves the former buffer in place.
            EXPECT_EQ(now.data.bytes(), row.accepted ? row.image.data.bytes() : previous.data.bytes())
                << row.what;
        }
    }
    EXPECT_TRUE(v1.setVisibleJPEG(rows[0].image));
    EXPECT_FALSE(v1.setVisibleJPEG(rows[1].image));
    EXPECT_EQ(v1.visibleJPEG().width, 640);
    // The same image was accepted as the V1 visible picture above, so the refusal comes from the
    // class and not from the image.
    EXPECT_FALSE(standard.setVisibleJPEG(rows[0].image));
    EXPECT_TRUE(standard.visibleJPEG().data.isEmpty());
}

TEST(PictureClasses, RawAndMatrixSetters)
{
    OndraRImageV1 v1;
    RawDataInfo raw;
    raw.width = 640;
    raw.height = 514;
    // Accepted without a buffer ever being assigned: this setter asks for both dimensions but not
    // for data, unlike the matrix setter below.
    EXPECT_TRUE(v1.setRawDataInfo(raw));
    EXPECT_EQ(v1.rawDataInfo().height, 514);
    raw.width = 0;
    EXPECT_FALSE(v1.setRawDataInfo(raw));
    // A refused record changes nothing, so the width is still that of the last accepted one.
    EXPECT_EQ(v1.rawDataInfo().width, 640);
    raw.width = 5;
    raw.height = 0;
    EXPECT_FALSE(v1.setRawDataInfo(raw));

    StandardRImage standard;
    IRDataInfo good;
    good.width = 2;
    good.height = 2;
    // Four bytes for each of the 2 x 2 cells; the 1 x 1 matrix in the assignment test has 4 in the
    // same way.
    good.data.allocate(16);
    ASSERT_TRUE(standard.setIRDataInfo(good));
    // Four copies of a valid record, each then broken in one place. Changing a copy's length or
    // replacing its block leaves the original untouched, which is needed because it serves as the
    // reference below.
    std::vector<IRDataInfo> bad(4, good);
    bad[0].width = 0;
    bad[1].height = 0;
    bad[2].data = SharedBlock();
    bad[3].data.length = 0; // buffer present, length 0
    for (const IRDataInfo& info : bad) {
        EXPECT_FALSE(standard.setIRDataInfo(info));
        // The same address shows that the earlier matrix was kept, not cleared or replaced by an
        // equal one.
        EXPECT_EQ(standard.irDataInfo().data.bytes(), good.data.bytes());
        EXPECT_EQ(standard.irDataInfo().width, 2);
    }
    // The dimensions would pass the V1 setter; the standard class refuses raw data altogether.
    EXPECT_FALSE(standard.setRawDataInfo(RawDataInfo{640, 480, 14, {}}));
}

TEST(PictureClasses, StandardKeepsFourTemperatureFields)
{
    StandardRImage standard;
    TempDeviceConfigParams params;
    // The fields that the class drops are given non-zero values as well, so reading 0 or an empty
    // block back proves that they were not stored.
    params.calibrationKind = 2;
    params.zoomRatio = 1024;
    params.tmData.allocate(10);
    params.ambientTemperature = -8192;
    params.humidity = 61;
    params.opticalTransmittance = 4096;
    params.opticalTemperature = 81920;
    // As with the plain JPEG's range, the call reports success although part of the record is left
    // out.
    EXPECT_TRUE(standard.setTempDeviceConfigParams(params));
    const TempDeviceConfigParams back = standard.tempDeviceConfigParams();
    EXPECT_EQ(back.ambientTemperature, -8192);
    EXPECT_EQ(back.humidity, 61);
    EXPECT_EQ(back.opticalTransmittance, 4096);
    EXPECT_EQ(back.opticalTemperature, 81920);
    EXPECT_EQ(back.calibrationKind, 0);
    EXPECT_EQ(back.zoomRatio, 0);
    EXPECT_TRUE(back.tmData.isEmpty());

    EXPECT_FALSE(standard.setImageFusionParams(ImageFusionParameters()));
    EXPECT_TRUE(standard.setAlarmGearInfo(AlarmGearInfo{1, 2, 3}));
    EXPECT_EQ(standard.alarmGearInfo().middleAlarmTemperature, 2);
}

TEST(PictureClasses, RecordCopySemantics)
{
    MeasureRuleItem rule;
    rule.name = "R1";
    rule.points = {{1, 2}, {3, 4}};
    MeasureRuleItem copy = rule;
    // Changes both an element and the number of points; the original must show neither, so the
    // point list is copied by value.
    copy.points[0].x = 99;
    copy.points.push_back({5, 6});
    EXPECT_EQ(rule.points.size(), 2u);
    EXPECT_EQ(rule.points[0].x, 1);

    ImagePaletteParameters palette;
    for (uint32_t i = 0; i < 256; ++i)
        palette.customColors[i] = 0x01000000u + i;
    palette.colorTable.allocate(4);
    const ImagePaletteParameters paletteCopy = palette;
    for (uint32_t i = 0; i < 256; ++i)
        ASSERT_EQ(paletteCopy.customColors[i], 0x01000000u + i);
    EXPECT_EQ(paletteCopy.colorTable.bytes(), palette.colorTable.bytes()); // buffer shared

    OfflineSection section;
    section.type = 0x0A000007;
    section.length = 38;
    section.head.magic = 0x1234;
    section.body.assign(reinterpret_cast<const uint8_t*>("0123456789"), 10);
    const OfflineSection deep = section.deepCopy();
    // A plain copy of a record shares its buffer, as the palette above shows. The deep copy needs
    // a buffer of its own with the same ten bytes, so that writing to one cannot change the other.
    EXPECT_NE(deep.body.bytes(), section.body.bytes());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(deep.body.bytes()), 10), "0123456789");
    EXPECT_EQ(deep.type, section.type);
    EXPECT_EQ(deep.head.magic, 0x1234u);
    // An empty body stays empty; no buffer is made up for it.
    EXPECT_TRUE(OfflineSection().deepCopy().body.isEmpty());
}

TEST(PictureClasses, V1AssignmentCopiesEverythingWithoutChecks)
{
    OndraRImageV1 source;
    source.setDefault();
    source.setDefaultCapability();
    MeasureRuleInfo rules;
    rules.rules.resize(2);
    // Only the second rule has a point, and the sections filled below are not the first ones
    // either, so a copy that takes only the first entries is noticed.
    rules.rules[1].points = {{7, 8}};
    rules.arithmeticRules.resize(1);
    source.setMeasureRuleInfo(rules);
    OndraRImageV1::OfflineData offline;
    offline.sections[9].body.allocate(16);
    offline.extendSections[23].type = 5;
    source.setOfflineData(offline);

    OndraRImageV1 target;
    target = source;
    EXPECT_EQ(firstPictureDifference(source, target), std::nullopt);
    // Records the setters would refuse (raw width 0) are copied as well.
    OndraRImageV1 empty;
    // The target still holds everything from the first assignment. Assigning an empty picture has
    // to clear all of it, including the capabilities, and not just add to it.
    target = empty;
    EXPECT_EQ(firstPictureDifference(empty, target), std::nullopt);
    EXPECT_TRUE(target.capability().empty());

    StandardRImage sa, sb;
    sa.setDefault();
    IRDataInfo matrix{1, 1, {}};
    matrix.data.allocate(4);
    sa.setIRDataInfo(matrix);
    // The receiving picture never had its defaults set, so whatever matches came through the
    // assignment.
    sb = sa;
    EXPECT_EQ(firstPictureDifference(sa, sb), std::nullopt);
}

TEST(PictureClasses, ReferenceAccessorsFollowSetters)
{
    OndraRImageV1 v1;
    // Taken before the setter runs. The setter has to write into the existing record, or this
    // reference would miss the change. Code that needs the old values must copy the record first.
    const DeviceInfo& ref = v1.deviceInfo();
    DeviceInfo info;
    info.model = "X";
    v1.setDeviceInfo(info);
    EXPECT_EQ(ref.model, "X");
}

TEST(Capabilities, DefaultTables)
{
    // Holds 15 keys: 1 to 10 and 23 to 27, with a first number of 1 in every row.
    const ImageCapabilitySet v1Expected = {
        {1, {1, 0, 32, 8}}, {2, {1, 0, 4, 8}}, {3, {1, -17481, 6400, 2}}, {4, {1, 0, 100, 1}},
        {5, {1, 0, 512, 3}}, {6, {1, 0, 640000, 2}}, {7, {1, -17481, 64000, 2}},
        {8, {1, 0, 512, 3}}, {9, {1, -2560, 5120, 2}}, {10, {1, 0, 0, 0}}, {23, {1, 0, 0, 0}},
        {24, {1, 0, 1000, 1}}, {25, {1, 0, 64000, 2}}, {26, {1, 0, 512000, 3}},
        {27, {1, 0, 0, 0}}};
    // For the nine keys it shares with V1 the last three numbers are the same, but the first is 1
    // only for keys 1 and 27. A key listed with 0 is not the same as a missing one such as 8, and
    // the comparison below tells them apart.
    const ImageCapabilitySet standardExpected = {
        {1, {1, 0, 32, 8}}, {2, {0, 0, 4, 8}}, {3, {0, -17481, 6400, 2}}, {4, {0, 0, 100, 1}},
        {5, {0, 0, 512, 3}}, {6, {0, 0, 640000, 2}}, {7, {0, -17481, 64000, 2}},
        {10, {0, 0, 0, 0}}, {27, {1, 0, 0, 0}}};

    OndraRImageV1 v1;
    v1.setDefaultCapability();
    EXPECT_EQ(v1.capability(), v1Expected);
    StandardRImage standard;
    standard.setDefaultCapability();
    EXPECT_EQ(standard.capability(), standardExpected);
    EXPECT_EQ(standard.capability().at(2), (CapabilityItem{0, 0, 4, 8}));
    NormalJPEGImage normal;
    normal.setDefaultCapability();
    EXPECT_TRUE(normal.capability().empty());
}

TEST(Capabilities, DefaultsOverwriteListedKeysOnly)
{
    OndraRImageV1 v1;
    v1.setCapability({{11, {1, 5, 6, 1}}, {3, {0, 1, 2, 3}}});
    v1.setDefaultCapability();
    // The 15 default keys and the caller's key 11. Key 3 is in both, so it is overwritten and not
    // counted twice.
    EXPECT_EQ(v1.capability().size(), 16u);
    EXPECT_EQ(v1.capability().at(11), (CapabilityItem{1, 5, 6, 1}));
    EXPECT_EQ(v1.capability().at(3), (CapabilityItem{1, -17481, 6400, 2}));
}

TEST(Capabilities, SetCapabilityAndSetItem)
{
    OndraRImageV1 v1;
    v1.setDefaultCapability();
    // A separate copy, because the picture's own set is about to be written.
    const ImageCapabilitySet before = v1.capability();
    // The set has to survive being assigned to itself; a setter that emptied it before reading the
    // argument could lose every entry.
    EXPECT_TRUE(v1.setCapability(v1.capability())); // its own set
    EXPECT_EQ(v1.capability(), before);

    setCapabilityItem(v1, 13, {1, -10240, 76800, 3});
    setCapabilityItem(v1, 10, {0, 0, 0, 0});
    EXPECT_EQ(v1.capability().at(13), (CapabilityItem{1, -10240, 76800, 3}));
    EXPECT_EQ(v1.capability().at(10), (CapabilityItem{0, 0, 0, 0}));
    // Key 13 is new and key 10 replaces an entry, so the 15 defaults grow by one.
    EXPECT_EQ(v1.capability().size(), 16u);

    // An empty set is a valid argument and removes every entry, whereas the JPEG setters refuse an
    // empty buffer and keep the old one.
    EXPECT_TRUE(v1.setCapability(ImageCapabilitySet()));
    EXPECT_TRUE(v1.capability().empty());
}
