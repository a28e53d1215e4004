// The detail-panel information of one file: file-system facts for every file, the picture
// fields of radiometric and plain pictures, the video fields of recordings, and the shoot
// time and magnification texts.
#include "tests/app/control/library/data/librarydata_fixture.h"

#include "app/control/library/material/materialfileinfo.h"
#include "tests/app/control/material/material_fixtures.h"
#include "tests/fixtures/video_fixture.h"

#include "rimage/OndraRImageV1.h"

#include <QFile>

using namespace LibraryData;

namespace {

// Opening with WriteOnly cuts an existing file to nothing, so a reused name holds just the new
// bytes. A short write counts as failure. The local QFile closes on return, so the bytes are on
// disk before a caller opens the path again.
bool writeInfoFixture(const QString& path, const std::vector<uint8_t>& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

} // namespace

class MaterialFileInfoTest : public LibraryDataTest
{
protected:
    // Writes the bytes under the given name, then reads them back through a new MaterialFileInfo
    // that the caller owns. The write is checked with EXPECT because an ASSERT returns without a
    // value and does not compile in a function that returns one.
    std::unique_ptr<MaterialFileInfo> load(const QString& name, const std::vector<uint8_t>& bytes)
    {
        const QString path = filePath(name);
        EXPECT_TRUE(writeInfoFixture(path, bytes));
        std::unique_ptr<MaterialFileInfo> info(MaterialFileInfo::create(path.toStdString(), 0));
        info->loadFileInfo();
        return info;
    }
};

TEST_F(MaterialFileInfoTest, EndingsDecideWhatIsRead)
{
    const std::vector<uint8_t> plain = MaterialFixtures::jpegBytes(20, 10, 3);
    // Endings are compared case-sensitively: "x.JPG" gets the file facts only.
    auto upper = load(QStringLiteral("x.JPG"), plain);
    EXPECT_EQ(upper->getKind(), 1);
    EXPECT_TRUE(upper->isValid());
    EXPECT_EQ(upper->getFileName(), "x.JPG");
    EXPECT_EQ(upper->getFileSize(), int64_t(plain.size()));
    EXPECT_TRUE(upper->getModified().isValid());
    EXPECT_FALSE(upper->getShootTime().isValid());

    // A ".jpg" that is no picture: not valid, the facts kept.
    auto broken = load(QStringLiteral("broken.jpg"), {'n', 'o', 't', ' ', 'j', 'p', 'g'});
    EXPECT_FALSE(broken->isValid());
    // The text "not jpg" is seven bytes long, so a size of 7 shows that the failed picture read
    // did not wipe the file facts.
    EXPECT_EQ(broken->getFileSize(), 7);
    EXPECT_EQ(broken->getFileName(), "broken.jpg");

    // A plain JPEG: kind 4, no magnification text.
    auto jpeg = load(QStringLiteral("plain.jpeg"), plain);
    EXPECT_TRUE(jpeg->isValid());
    EXPECT_EQ(jpeg->getKind(), 4);
    EXPECT_TRUE(jpeg->getValueText().isEmpty());

    // Other endings: facts only.
    auto text = load(QStringLiteral("notes.txt"), plain);
    EXPECT_EQ(text->getKind(), 1);
    EXPECT_EQ(text->getFileSize(), int64_t(plain.size()));
}

TEST_F(MaterialFileInfoTest, RadiometricPictureFields)
{
    auto picture = MaterialFixtures::v1Picture(true);
    OndraSDK::DeviceInfo device = picture->deviceInfo();
    device.shootTime = 1727359509;
    device.manufacturer = "Maker";
    device.model = "Model-9";
    device.serialNumber = "SER123";
    // The stored zoom counts in steps of 1/512: 3 * 512 + 128 = 1664, and 1664 / 512 = 3.25, the
    // text getValueText() must give below.
    device.digitalZoom = 3 * 512 + 128; // 3.25
    ASSERT_TRUE(picture->setDeviceInfo(device));
    OndraSDK::ImageFeatureInfo feature = picture->imageFeatureInfo();
    feature.textRemark = "remark";
    feature.ssid = "asset-7";
    const uint8_t sound[5] = {1, 2, 3, 4, 5};
    feature.voiceFormat = 0x105;
    feature.voiceData.assign(sound, 5);
    // The edited device and feature blocks must be set before savedPicture() runs, since the
    // expectations look at what is read back from the saved file, not at this object.
    ASSERT_TRUE(picture->setImageFeatureInfo(feature));
    auto info = load(QStringLiteral("r.jpg"), MaterialFixtures::savedPicture(*picture));
    const MaterialFileRecord& r = info->record();
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.kind, 3);
    EXPECT_EQ(r.fileName, "r.jpg");
    EXPECT_EQ(r.maker, QStringLiteral("Maker"));
    EXPECT_EQ(r.model, QStringLiteral("Model-9"));
    EXPECT_EQ(r.serialNumber, QStringLiteral("SER123"));
    EXPECT_EQ(r.rawWidth, 64);
    EXPECT_EQ(r.rawHeight, 48);
    EXPECT_EQ(r.thermalWidth, 32);
    EXPECT_EQ(r.thermalHeight, 24);
    EXPECT_EQ(r.visibleWidth, 48);
    EXPECT_EQ(r.visibleHeight, 36);
    EXPECT_EQ(r.visiblePicture.size(), QSize(48, 36));
    EXPECT_FLOAT_EQ(r.altitude, 0.0f); // not read for pictures
    EXPECT_EQ(info->getValueText(), QStringLiteral("3.25"));
    EXPECT_EQ(r.textRemark.iKind, 7);
    EXPECT_EQ(r.textRemark.strText, "remark");
    // The length is that of the text alone: "remark" has six characters.
    EXPECT_EQ(r.textRemark.iLength, 6);
    EXPECT_EQ(r.assetId, QStringLiteral("asset-7"));
    // The bytes given to voiceData above come out in featureFlags.data of the record.
    EXPECT_EQ(r.featureFlags.data, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(info->getShootTime(), QDateTime::fromSecsSinceEpoch(1727359509));
    EXPECT_GT(r.cameraRangeHigh, r.cameraRangeLow);
}

TEST_F(MaterialFileInfoTest, ClosedDatabaseStillReadsThePicture)
{
    ASSERT_TRUE(m_database->close());
    // Drops what closing the database may have logged, so the warning looked for below can only
    // come from the load.
    clearWarnings();
    auto info = load(QStringLiteral("r.jpg"), MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture(false)));
    EXPECT_TRUE(info->isValid());
    EXPECT_EQ(info->getKind(), 3);
    EXPECT_TRUE(warnings().contains(QStringLiteral("getAllFusionMatchCustomParam failed!")))
        << warnings().join('\n').toStdString();
}

TEST_F(MaterialFileInfoTest, VideoFields)
{
    videofix::VideoSpec spec;
    // The file is made with 514 rows and the record must report 512, so the height is not passed
    // through unchanged.
    spec.height = 514;
    auto video = load(QStringLiteral("v.rv"), videofix::videoFile(spec));
    EXPECT_TRUE(video->isValid());
    EXPECT_EQ(video->getKind(), 7);
    EXPECT_EQ(video->record().videoHeight, 512);
    EXPECT_EQ(video->record().videoWidth, 4);
    EXPECT_EQ(video->record().frameRate, 25);
    EXPECT_EQ(video->getMaker(), QStringLiteral("TESTCAM-640"));
    EXPECT_FLOAT_EQ(video->record().cameraRangeHigh, 150.0f);

    // JPEG bytes under a video ending: the kind follows the ending and stays 7 although the
    // content cannot be read, so callers need isValid() as well as the kind.
    auto unreadable = load(QStringLiteral("bad.hrv"), MaterialFixtures::jpegBytes(8, 8, 1));
    EXPECT_EQ(unreadable->getKind(), 7);
    EXPECT_FALSE(unreadable->isValid());
}

TEST_F(MaterialFileInfoTest, UnsetShootTimesAreInvalid)
{
    // Both values need the 64-bit type: 4291722061 is above 2147483647, the largest signed 32-bit
    // number, and -1 must stay negative. The picture itself remains valid; only its shoot time is
    // reported as invalid.
    for (int64_t time : {int64_t(4291722061), int64_t(-1)}) {
        auto picture = MaterialFixtures::v1Picture(false);
        OndraSDK::DeviceInfo device = picture->deviceInfo();
        device.shootTime = time;
        ASSERT_TRUE(picture->setDeviceInfo(device));
        auto info = load(QStringLiteral("t.jpg"), MaterialFixtures::savedPicture(*picture));
        ASSERT_TRUE(info->isValid());
        EXPECT_FALSE(info->getShootTime().isValid()) << time;
    }
}
