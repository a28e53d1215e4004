// Construction and accessors of a taken material.
#include "app/control/material/takedmaterial.h"
#include "tests/app/control/material/material_fixtures.h"

#include "rvplayModule/include/PlayerRecords.h"

#include <gtest/gtest.h>

using namespace Tarvik;
using namespace MaterialFixtures;

// Each picture goes through the pointer constructor, the reference constructor and the factory,
// which must agree on the kind. The second half checks what a V1 picture brings along besides its
// kind.
TEST(TakedMaterialConstruction, KindFromThePictureType)
{
    const auto v1 = v1Picture();
    const auto standard = standardPicture();
    const auto plain = plainPicture();
    // A null plain picture would run as a second null row: the reference forms would be skipped
    // and the pointer form would give kind 1 instead of 4.
    ASSERT_NE(plain, nullptr);
    struct Case
    {
        const char* what;
        const OndraSDK::ThermalImage* picture;
        int32_t kind;
    };
    const Case cases[] = {{"V1", v1.get(), 3}, {"standard", standard.get(), 2}, {"plain", plain.get(), 4},
                          {"null", nullptr, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TakedMaterial byPointer(c.picture);
        EXPECT_EQ(byPointer.getFileType(), c.kind);
        // A reference cannot be bound to null, so the null row ends here with the pointer form,
        // which accepts null and gives kind 1.
        if (c.picture) {
            TakedMaterial byReference(*c.picture);
            EXPECT_EQ(byReference.getFileType(), c.kind);
            // The factory hands back a raw pointer that the caller owns, so the smart pointer
            // deletes it at the end of the round.
            std::unique_ptr<TakedMaterial> made(TakedMaterial::fromRadiometricImage(*c.picture));
            EXPECT_EQ(made->getFileType(), c.kind);
        }
    }

    TakedMaterial material(*v1);
    const FusionMatchBlock block = material.getAnalyzeResult().matchBlock;
    EXPECT_EQ(block.offsetX, 1);
    EXPECT_EQ(block.offsetY, 2);
    EXPECT_EQ(block.regionWidth, 30);
    EXPECT_EQ(block.regionHeight, 20);
    EXPECT_EQ(block.basicRatio, 512);
    EXPECT_EQ(block.width, 48u);
    EXPECT_EQ(block.height, 36u);
    // The raw data is 64 wide, the thermal JPEG 32 and the visible picture 48, so an accessor that
    // returned the wrong picture would show up by its width.
    EXPECT_EQ(material.getRawSize().width, 64u);
    EXPECT_EQ(material.getThermalJpeg().width, 32);
    EXPECT_EQ(material.getVisibleImage().width, 48);
    EXPECT_FALSE(material.getCapabilitySet().empty());
    EXPECT_EQ(material.getFileInfo().iLibraryId, 0);
    // Filling the object during construction does not count as a change, and a new material starts
    // with one reference.
    EXPECT_FALSE(material.isModified());
    EXPECT_EQ(material.getRefCount(), 1);
}

TEST(TakedMaterialConstruction, FromPath)
{
    // The test creates no such file, and the size stays 0. The 9 becomes the material id, not the
    // library id, which stays 0 and goes with source 2.
    std::unique_ptr<TakedMaterial> material(TakedMaterial::fromPath("/data/pics/IR_0001.jpg", 9));
    const TakedMaterialFileInfo info = material->getFileInfo();
    EXPECT_EQ(info.iLibraryId, 0);
    EXPECT_EQ(info.strFileName, "IR_0001.jpg");
    EXPECT_EQ(info.strFilePath, "/data/pics/IR_0001.jpg");
    EXPECT_EQ(info.iFileType, 1);
    EXPECT_EQ(info.iFileSize, 0);
    EXPECT_EQ(info.bySource, 2);
    EXPECT_EQ(material->getMaterialId(), 9);
    // The kind reads 1, as for a null picture, yet hasFileType() is false: a material made from a
    // path has no kind of its own yet.
    EXPECT_FALSE(material->hasFileType());
}

TEST(TakedMaterialConstruction, FromFrameRecord)
{
    auto frame = std::make_shared<OndraSDK::OndraAnalysisDataCallBack>();
    frame->rawDataInfo.width = 8;
    frame->rawDataInfo.height = 6;
    frame->rgbImage.format = 2;
    frame->rgbImage.width = 8;
    frame->rgbImage.height = 6;
    // Three bytes for each of the 8 x 6 pixels, 144 in all.
    frame->rgbImage.data.allocate(8 * 6 * 3);
    // The palette strip of the frame's colouring: 20 wide, its own height.
    frame->colourBarImage.format = 2;
    frame->colourBarImage.width = 20;
    frame->colourBarImage.height = 256;
    frame->colourBarImage.data.allocate(20 * 256 * 3);
    // The table is longer than the 256 colours a material holds. Entry i holds i + 1, so the last
    // one kept, entry 255, must read 256.
    frame->paletteTable = std::make_shared<std::vector<uint32_t>>(300);
    for (uint32_t i = 0; i < 300; ++i)
        (*frame->paletteTable)[i] = i + 1;
    frame->imageISPParams.tempRange.rangeFlag = 2;
    // The temperature bounds are fixed-point numbers in steps of 1/512: -20 * 512 = -10240 must
    // come back as -20.0.
    frame->imageISPParams.tempRange.low = -20 * 512;
    frame->imageISPParams.tempRange.high = 550 * 512;
    // This low bound differs from the one above, so the -20 expected below can only come from the
    // range in the ISP parameters.
    frame->deviceInfo.rangeLow = 1;
    frame->deviceInfo.serialNumber = "SN9";
    frame->tempDeviceConfigParams.tmData.allocate(16);
    // The weak pointer observes the frame without keeping it alive. The address of the strip's
    // bytes must also be taken now, because the frame pointer is empty after the move.
    std::weak_ptr<OndraSDK::OndraAnalysisDataCallBack> watch = frame;
    const uint8_t* barBytes = frame->colourBarImage.data.bytes();

    std::unique_ptr<TakedMaterial> material(TakedMaterial::fromSharedOfflineImage(std::move(frame)));
    EXPECT_TRUE(watch.expired()) << "the frame is released";
    const AnalyzeResult& result = material->getAnalyzeResult();
    EXPECT_EQ(result.colorTable[0], 1u);
    EXPECT_EQ(result.colorTable[255], 256u) << "at most 256 colours";
    EXPECT_EQ(result.tempData.width, 8);
    EXPECT_EQ(result.tempData.height, 6);
    // The length is that of the 16-byte buffer, while width and height come from the raw data's 8
    // x 6. The two are not matched against each other.
    EXPECT_EQ(result.tempData.data.length, 16u);
    EXPECT_EQ(result.pseudoColorImage.width, 20) << "the palette strip, not the frame's picture";
    EXPECT_EQ(result.pseudoColorImage.height, 256);
    // The same address after the frame is gone shows that the material took over the strip's
    // buffer and did not copy its bytes.
    EXPECT_EQ(result.pseudoColorImage.data.bytes(), barBytes);
    const DeviceParams device = material->getDeviceParams();
    EXPECT_FLOAT_EQ(device.fCameraRangeLow, -20.0f);
    EXPECT_FLOAT_EQ(device.fCameraRangeHigh, 550.0f);
    EXPECT_EQ(material->getDeviceTexts().strSerialNumber, "SN9");
    EXPECT_EQ(material->getFileInfo().iFileType, 0);
    EXPECT_EQ(material->getDisplayImage().width, 8);

    // A null frame still gives an object, of kind 0. This differs from a null picture, which gives
    // kind 1.
    std::unique_ptr<TakedMaterial> none(TakedMaterial::fromSharedOfflineImage(nullptr));
    EXPECT_EQ(none->getFileType(), 0);
}

TEST(TakedMaterialConstruction, FromParsedRecord)
{
    ParsedMaterialRecord record;
    record.fileInfo.strFileName = "clip.rv";
    record.fileInfo.strFilePath = "/v/clip.rv";
    record.fileInfo.iFileType = 7;
    record.materialId = 4;
    record.colorTag.strColorName = "Green";
    record.textRemark.strText = "pump";
    record.lensMagnification = 1.0f;
    record.longitude = 120.5;
    record.latitude = -30.25;
    // The altitude is held as a 32-bit integer in steps of 1/65536. 1e12 does not fit, so it is
    // clamped to 2147483647, which reads back as about 32768.
    record.altitude = 1e12; // saturates
    record.direction = 90.0;
    record.deviceTexts = {"CALIDREX", "M1", "SN1"};
    *record.thermalPicture = jpegPicture(16, 12, 5);

    // The copying form has to run first, since the moving form may empty the record. Both results
    // then have to pass the same checks.
    std::unique_ptr<TakedMaterial> copied(TakedMaterial::fromFileRecordB(record));
    EXPECT_EQ(record.fileInfo.strFileName, "clip.rv") << "the copying form leaves the record";
    std::unique_ptr<TakedMaterial> moved(TakedMaterial::fromFileRecord(std::move(record)));
    for (TakedMaterial* m : {copied.get(), moved.get()}) {
        EXPECT_EQ(m->getMaterialId(), 4);
        EXPECT_EQ(m->getFileInfo().strFileName, "clip.rv");
        EXPECT_EQ(m->getFileType(), 7);
        EXPECT_EQ(m->getColorTagName(), "Green");
        EXPECT_EQ(m->getTextRemark().strText, "pump");
        EXPECT_FLOAT_EQ(m->getDeviceParams().fLensMagnification, 1.0f);
        const GeoPosition geo = m->getGeoPosition();
        EXPECT_DOUBLE_EQ(geo.dLongitude, 120.5);
        EXPECT_DOUBLE_EQ(geo.dLatitude, -30.25);
        EXPECT_DOUBLE_EQ(geo.dAltitude, 2147483647.0 / 65536.0);
        EXPECT_DOUBLE_EQ(geo.dDirection, 90.0);
        EXPECT_EQ(m->getDeviceTexts().strModel, "M1");
        EXPECT_EQ(m->getThermalJpeg().width, 16);
        EXPECT_EQ(m->getThermalJpegData().vecData, jpegBytes(16, 12, 5));
    }
}

TEST(TakedMaterialAccessors, GeographyColourTagsAndIds)
{
    TakedMaterial material;
    // The values are longitude, latitude, altitude and direction, in this order. Unlike a colour
    // tag, a new position marks the material as modified.
    material.setGeoPosition({120.5, 30.0, 12.0, 45.5});
    EXPECT_TRUE(material.isModified());
    EXPECT_DOUBLE_EQ(material.getGeoPosition().dLongitude, 120.5);
    EXPECT_DOUBLE_EQ(material.getGeoPosition().dDirection, 45.5);

    struct Tag
    {
        const char* name;
        const char* readBack;
    };
    // An unknown or empty name is accepted as well and clears the tag. The rows share one object,
    // so "Purple" after "Grey" must read NONE and not keep the grey.
    const Tag tags[] = {{"Red", "Red"}, {"Yellow", "Yellow"}, {"Green", "Green"}, {"Blue", "Blue"},
                        {"Grey", "Grey"}, {"Purple", "NONE"}, {"", "NONE"}};
    TakedMaterial tagged;
    for (const Tag& t : tags) {
        EXPECT_TRUE(tagged.setColorTagByName(t.name));
        EXPECT_EQ(tagged.getColorTagName(), t.readBack) << t.name;
    }
    EXPECT_FALSE(tagged.isModified());
    // Stored codes: 3 is blue, 5 grey.
    auto v1 = v1Picture();
    OndraSDK::ImageFeatureInfo feature;
    feature.colorTag = 3;
    v1->setImageFeatureInfo(feature);
    EXPECT_EQ(TakedMaterial(*v1).getColorTagName(), "Blue");

    struct Library
    {
        int32_t id;
        uint8_t source;
    };
    // The source follows from the sign of the library id: 1 for a positive id, 2 for zero or a
    // negative one.
    for (const Library& l : {Library{1, 1}, Library{0, 2}, Library{-3, 2}, Library{42, 1}}) {
        material.setLibraryId(l.id);
        EXPECT_EQ(material.getLibraryId(), l.id);
        EXPECT_EQ(material.getFileInfo().bySource, l.source) << l.id;
    }

    TakedMaterial plain;
    // The fourth value goes in as 0, but byFlag reads back as 1: storing the parameters sets the
    // flag whatever the caller passes.
    plain.setDeviceParams({1700000000, 13, 1.5f, 0, -20.0f, 150.0f});
    const DeviceParams d = plain.getDeviceParams();
    EXPECT_EQ(d.llShootTime, 1700000000);
    EXPECT_EQ(d.byFocalLength, 13);
    EXPECT_FLOAT_EQ(d.fLensMagnification, 1.5f);
    EXPECT_EQ(d.byFlag, 1);
    EXPECT_FLOAT_EQ(d.fCameraRangeHigh, 150.0f);

    // Kind and length are passed as 0 and filled in by the setter: the kind becomes 7 and the
    // length 10, the number of characters in "left hinge".
    plain.setTextRemark({0, "left hinge", 0});
    EXPECT_EQ(plain.getTextRemark().iKind, 7);
    EXPECT_EQ(plain.getTextRemark().iLength, 10);

    // The flag is cleared while the change count stands at 1, so the count is kept apart from the
    // modified state.
    plain.setModified(false, true);
    EXPECT_FALSE(plain.isModified());
    EXPECT_EQ(plain.getChangeCount(), 1);
}

TEST(TakedMaterialAccessors, DisplayImageIgnoresEmptyPictures)
{
    TakedMaterial material;
    material.setDisplayImage(jpegImage(8, 8, 1));
    OndraSDK::Image empty;
    // This picture has a width but no pixel data. It must not replace the one set before, whose
    // width of 8 is still read below.
    empty.width = 99;
    material.setDisplayImage(empty);
    EXPECT_EQ(material.getDisplayImage().width, 8);
    EXPECT_FALSE(material.isModified());
}

TEST(TakedMaterialCapability, FlagsFromTheSetAndTheKind)
{
    TakedMaterial empty;
    empty.setFileType(2);
    MaterialCapability c;
    // With an empty set the call returns false but still fills the flags, here with defaults that
    // depend on the kind.
    EXPECT_FALSE(empty.getCapability(c));
    EXPECT_EQ(c.byRadiometric, 1);
    EXPECT_EQ(c.byOffline, 0);
    EXPECT_EQ(c.byCapability1, 1);
    EXPECT_EQ(c.byCapability2, 1);
    EXPECT_EQ(c.byCapability6, 1);
    EXPECT_EQ(c.byCapability8, 1);
    EXPECT_EQ(c.byCapability10, 0);
    EXPECT_EQ(c.byCapability23, 0);
    EXPECT_EQ(c.byVisible, 0);

    TakedMaterial plain;
    plain.setFileType(4);
    MaterialCapability enable;
    enable.byCapability2 = 1;
    enable.byCapability10 = 1;
    // Two flags are switched on, but five entries appear in the set, the others being disabled.
    plain.setCapabilityFlags(enable);
    ASSERT_EQ(plain.getCapabilitySet().size(), 5u) << "missing entries are created";
    EXPECT_EQ(plain.getCapabilitySet().at(2).enabled, 1);
    // The structure still holds the ones of the first call, so the zeros expected below show that
    // the call overwrites old values.
    plain.getCapability(c);
    EXPECT_EQ(c.byCapability2, 0) << "plain pictures never report capability 2";
    EXPECT_EQ(c.byCapability10, 1);
    EXPECT_EQ(c.byCapability1, 0) << "a missing entry reads false once the set has entries";
    EXPECT_EQ(c.byRadiometric, 0);

    auto v1 = v1Picture(true);
    OndraSDK::ImageFeatureInfo feature;
    // Four bytes of voice data are enough for the voice remark flag. Their content is not looked
    // at here.
    feature.voiceData.allocate(4);
    v1->setImageFeatureInfo(feature);
    TakedMaterial offline(*v1);
    EXPECT_TRUE(offline.getCapability(c));
    EXPECT_EQ(c.byOffline, 1);
    EXPECT_EQ(c.byVisible, 1);
    EXPECT_EQ(c.byVisible2, 1);
    EXPECT_EQ(c.byVoiceRemark, 1);
    // A parked visible picture is still present.
    offline.cacheImages();
    offline.getCapability(c);
    EXPECT_EQ(c.byVisible, 1);
}
