// Material files: classification, the library record of a file, colour-tag rewriting, the
// factory, video materials, whole-file reads, video file information and the EXIF time.
#include "app/control/material/generictakedmaterial.h"
#include "app/control/material/hotpictakedmaterial.h"
#include "app/control/material/materialfiles.h"
#include "app/control/material/materialparsefactory.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/materialmanager.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/files/atomicfile.h"
#include "core/tags/colortags.h"
#include "rimage/OndraJPEG.h"
#include "tasks/lasterror.h"
#include "tests/app/control/material/material_fixtures.h"
#include "tests/fixtures/exif_fixtures.h"
#include "tests/fixtures/unreadable_pictures.h"
#include "tests/fixtures/video_fixture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ctime>
#include <thread>

using namespace Tarvik;


namespace {

using Bytes = std::vector<uint8_t>;

// Builds picture and video bytes in memory, writes them into a temporary directory and checks what
// the material functions answer for those paths. The featured helpers edit a fixture picture's
// records and save it again, so a test knows beforehand which text, tag, serial and time must come
// back. The MaterialFiles fixture forms paths, writes and reads files, and resets the AtomicFile
// test control after each test, so a forced commit failure does not reach the next one. Some tests
// replace process-wide state (time zone, message handler, public users directory) and put the old
// value back themselves.
const Bytes kOfflineTrailer(reinterpret_cast<const uint8_t*>("RADIOMETRICIMAGE"),
                            reinterpret_cast<const uint8_t*>("RADIOMETRICIMAGE") + 16);

// The info getters are read into local copies, so an edit takes effect only through the matching
// setter. Both records must be set before savedPicture turns the picture into file bytes.
Bytes featuredV1(const std::string& text, bool voice, int colorTag = 0, int64_t shootTime = 0,
                 const std::string& serial = "")
{
    auto picture = MaterialFixtures::v1Picture();
    OndraSDK::ImageFeatureInfo feature = picture->imageFeatureInfo();
    feature.textRemark = text;
    feature.colorTag = colorTag;
    feature.ssid = "asset-7";
    if (voice) {
        // 0x105 does not fit in one byte. LibraryRecordOfPictures expects 0x05 in header[0], which
        // is 0x105 & 0xFF, and voiceParam1 in header[1].
        feature.voiceFormat = 0x105;
        feature.voiceParam1 = 2;
        feature.voiceParam2 = 3;
        const uint8_t sound[5] = {1, 2, 3, 4, 5};
        feature.voiceData.assign(sound, 5);
    }
    picture->setImageFeatureInfo(feature);
    OndraSDK::DeviceInfo device = picture->deviceInfo();
    device.shootTime = shootTime;
    device.serialNumber = serial;
    picture->setDeviceInfo(device);
    return MaterialFixtures::savedPicture(*picture);
}

// Changes the text alone. With no voice note added, the library record's annotation flag comes out
// as 1, against 3 for a V1 picture with text and voice.
Bytes featuredStandard(const std::string& text)
{
    auto picture = MaterialFixtures::standardPicture();
    OndraSDK::ImageFeatureInfo feature = picture->imageFeatureInfo();
    feature.textRemark = text;
    picture->setImageFeatureInfo(feature);
    return MaterialFixtures::savedPicture(*picture);
}

// A complete, decodable PNG, so a test that gets code 6 or NotPicture for it shows a decision
// about the format and not about broken bytes.
Bytes pngBytes()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(bytes.begin(), bytes.end());
}

class MaterialFiles : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test writes to a path
    // formed from an invalid directory.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void TearDown() override { AtomicFile::TestControl::reset(); }

    // Only forms the name and creates nothing. Tests use it both for files written earlier and for
    // files that must be missing.
    std::string path(const std::string& name) const { return m_dir.filePath(QString::fromStdString(name)).toStdString(); }
    // Replaces an existing file of that name, which VideoFileInformation relies on when it writes
    // claim.rv in a loop. The QFile closes on return, so the bytes have left its buffer before the
    // caller opens the path. Returning the path lets a call stand directly in a table row.
    std::string write(const std::string& name, const Bytes& bytes) const
    {
        QFile file(QString::fromStdString(path(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return path(name);
    }
    // Takes a full path, as write returns it, and not the bare name that write takes.
    Bytes read(const std::string& name) const
    {
        QFile file(QString::fromStdString(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        return Bytes(bytes.begin(), bytes.end());
    }
    // With the default spec this is the fixture's standard clip; the tests count on its serial
    // SN0001, its width of 4 and its two frames.
    std::string video(const std::string& name, const videofix::VideoSpec& spec = {}) const
    {
        return write(name, videofix::videoFile(spec));
    }

    // Removes the directory with its content when the fixture object goes. Each test runs on its
    // own fixture object, so names such as v1.jpg can be used again without clashing.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(MaterialFiles, Classification)
{
    const Bytes v1 = featuredV1("", false);
    // Precondition for the cut rows below: only if the saved file really ends in these 16 bytes
    // does removing 16 bytes remove the trailer.
    ASSERT_EQ(Bytes(v1.end() - 16, v1.end()), kOfflineTrailer);
    const Bytes standard = featuredStandard("");
    const Bytes plain = MaterialFixtures::jpegBytes(20, 10, 3);
    // Plain JPEG content with only the 16 trailer bytes added. The table expects 3 instead of 4,
    // so the trailer alone turns the answer.
    Bytes plainWithTrailer = plain;
    plainWithTrailer.insert(plainWithTrailer.end(), kOfflineTrailer.begin(), kOfflineTrailer.end());
    QDir(m_dir.path()).mkdir(QStringLiteral("folder"));
    // The files are written while the table is being filled, and x.rv and X.RV have to be two
    // separate files. FF D8 00 01 already gives 4, so that code does not promise a picture that
    // can be decoded. Without its last 16 bytes a standard picture drops from 2 to 4, while a V1
    // picture stays 3 and so must be recognised by something besides its trailer.
    const struct
    {
        std::string path;
        int code;
    } table[] = {
        {"", 1},
        {path("missing.jpg"), 0},
        {path("missing.rv"), 0},
        {video("x.rv"), 7},
        {video("x.hrv"), 7},
        {write("X.RV", plain), 4},
        {write("empty.jpg", {}), 0},
        {write("picture.png", pngBytes()), 6},
        {write("text.jpg", Bytes{'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}), 0},
        {write("jpeg_start.jpg", Bytes{0xFF, 0xD8, 0x00, 0x01}), 4},
        {path("folder"), 0},
        {write("standard.jpg", standard), 2},
        {write("standard_cut.jpg", Bytes(standard.begin(), standard.end() - 16)), 4},
        {write("v1.jpg", v1), 3},
        {write("v1_cut.jpg", Bytes(v1.begin(), v1.end() - 16)), 3},
        {write("plain.jpg", plain), 4},
        {write("plain_trailer.jpg", plainWithTrailer), 3},
    };
    for (const auto& row : table)
        EXPECT_EQ(materialFileType(row.path), row.code) << row.path;

    // The trailer tests look at exactly 16 bytes, so one buffer serves both kinds. The offline
    // trailer must pass one test and fail the other.
    uint8_t tail[16];
    std::copy(kOfflineTrailer.begin(), kOfflineTrailer.end(), tail);
    EXPECT_TRUE(isOfflinePictureTrailer(tail));
    EXPECT_FALSE(isStandardPictureTrailer(tail));
    // The standard trailer is taken from the end of a saved picture, so the check follows what the
    // writer produces instead of a second spelling of it.
    std::copy(standard.end() - 16, standard.end(), tail);
    EXPECT_TRUE(isStandardPictureTrailer(tail));
}

TEST_F(MaterialFiles, LibraryRecordOfPictures)
{
    // Each argument comes back in a field of its own: the text in textRemark, the voice in
    // featureFlags, tag 3 as colour 5, and the time and serial unchanged.
    const std::string v1 = write("v1.jpg", featuredV1("kiln", true, 3, 1700000000, "SER-9"));
    MaterialSql record;
    readMaterialFileInfo(record, v1);
    EXPECT_EQ(record.type, 3);
    EXPECT_EQ(record.material_flag, 1);
    // 3 stands for text together with voice; the standard picture below, with text alone, gives 1.
    EXPECT_EQ(record.annotation_flag, 3);
    EXPECT_EQ(record.textRemark.iKind, 7);
    EXPECT_EQ(record.textRemark.strText, "kiln");
    EXPECT_EQ(record.featureFlags.header[0], 0x05);
    EXPECT_EQ(record.featureFlags.header[1], 2);
    EXPECT_EQ(record.featureFlags.data, (Bytes{1, 2, 3, 4, 5}));
    // The file and the library number the colour tags differently, so a tag code must be converted
    // and cannot be copied from one to the other.
    EXPECT_EQ(record.color, 5); // stored blue
    EXPECT_EQ(record.asset_id, "asset-7");
    EXPECT_EQ(record.device_serial, "SER-9");
    EXPECT_EQ(record.pixel_width, 32);
    EXPECT_EQ(record.pixel_height, 24);
    EXPECT_EQ(record.shoot_time, 1700000000);
    EXPECT_EQ(record.file_name, "v1.jpg");
    // file_dir holds the whole path, file name included, and not just the directory.
    EXPECT_EQ(record.file_dir, v1);

    MaterialSql standard;
    readMaterialFileInfo(standard, write("standard.jpg", featuredStandard("note")));
    EXPECT_EQ(standard.type, 2);
    EXPECT_EQ(standard.annotation_flag, 1);

    // No production time (a plain JPEG without EXIF): the "no time" value in every zone.
    const std::string noTime = write("notime.jpg", MaterialFixtures::jpegBytes(16, 8, 2));
    const char* previous = std::getenv("TZ");
    // The value is copied because a later setenv may change or release the text that getenv
    // pointed to. Afterwards the pointer itself only tells whether TZ was set at all.
    const std::string saved = previous ? previous : "";
    for (const char* zone : {"America/New_York", "Asia/Shanghai"}) {
        // The two zones lie on opposite sides of UTC, so a "no time" value that went through a
        // local-time conversion would differ between them. tzset makes the C library take up the
        // new zone.
        setenv("TZ", zone, 1);
        tzset();
        MaterialSql r;
        readMaterialFileInfo(r, noTime);
        // 4291722061 is above 2147483647, the largest signed 32-bit number, so it must not pass
        // through a signed 32-bit variable on its way to the record.
        EXPECT_EQ(r.shoot_time, 4291722061) << zone;
    }
    // An unset TZ must become unset again; setting it to an empty string would be a different
    // state for the tests that follow.
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    MaterialSql missing;
    readMaterialFileInfo(missing, path("gone.jpg"));
    // A file that is not there still gives a filled record: type 0 and material flag 2, where a
    // readable picture has flag 1.
    EXPECT_EQ(missing.type, 0);
    EXPECT_EQ(missing.material_flag, 2);

    AnalyzedMaterialInfo analysed;
    // The second way to read a picture must agree with the first; it puts the same library fields
    // into sqlInfo.
    readPictureFileInfo(analysed, v1);
    EXPECT_EQ(analysed.sqlInfo.device_serial, "SER-9");
    EXPECT_EQ(analysed.sqlInfo.annotation_flag, 3);

    // Backslashes become slashes.
    MaterialSql named;
    readMaterialFileInfo(named, "C:\\pictures\\a.jpg");
    // The names come from the path text, so the file itself need not exist. The name is what
    // follows the last separator once the backslashes are converted.
    EXPECT_EQ(named.file_dir, "C:/pictures/a.jpg");
    EXPECT_EQ(named.file_name, "a.jpg");
}

TEST_F(MaterialFiles, LibraryRecordOfAVideo)
{
    const std::string v = video("clip.rv");
    QFile file(QString::fromStdString(v));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // setFileTime needs an open file, and ReadWrite opens it without cutting its content. With a
    // modification time of 0 seconds the record must show the same "no time" value as a JPEG
    // without EXIF.
    ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(0), QFileDevice::FileModificationTime));
    file.close();
    MaterialSql record;
    readMaterialFileInfo(record, v);
    EXPECT_EQ(record.type, 7);
    EXPECT_EQ(record.shoot_time, 4291722061);
    EXPECT_EQ(record.device_serial, "SN0001");
    EXPECT_EQ(record.pixel_width, 4);
    EXPECT_EQ(record.pixel_height, 4);
}

TEST_F(MaterialFiles, ColorTagRewrite)
{
    // Both radiometric kinds go through the same steps. The order matters for the file count at
    // the end of the loop body.
    for (const auto& [name, bytes] : {std::make_pair("s.jpg", featuredStandard("")), std::make_pair("v.jpg", featuredV1("", false))}) {
        SCOPED_TRACE(name);
        const std::string p = write(name, bytes);
        ASSERT_TRUE(modifyFileColorTag(p, "Green"));
        OndraSDK::ImageFeatureInfo feature;
        // The file is read again after each rewrite, so the check sees what reached the disk and
        // not what the call held in memory.
        const Bytes now = read(p);
        ASSERT_TRUE(OndraSDK::getImageFeatureInfo(feature, OndraSDK::BareBlock(now.data(), now.size())));
        EXPECT_EQ(feature.colorTag, 4);
        // The rewrite also succeeds for Purple and puts 0 in place of Green's 4. A result of true
        // therefore means that the file was written, not that a colour is now stored.
        ASSERT_TRUE(modifyFileColorTag(p, "Purple"));
        const Bytes after = read(p);
        ASSERT_TRUE(OndraSDK::getImageFeatureInfo(feature, OndraSDK::BareBlock(after.data(), after.size())));
        EXPECT_EQ(feature.colorTag, 0);
        // One file after the first pass and two after the second: a rewrite may leave no further
        // file in the listing. The name is a char pointer, so it is compared through std::string
        // to compare the text.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), name == std::string("s.jpg") ? 1 : 2);
    }

    const Bytes plain = MaterialFixtures::jpegBytes(20, 10, 3);
    const std::string p = write("plain.jpg", plain);
    // The last error is cleared first, so that module 12 below can only come from this call.
    Quillon::setLastError(0, 0);
    EXPECT_FALSE(modifyFileColorTag(p, "Red"));
    EXPECT_EQ(Quillon::lastErrorCode().module, 12);
    // A refused file must stay the same byte for byte.
    EXPECT_EQ(read(p), plain);

    const std::string v = write("commit.jpg", featuredV1("", false));
    const Bytes before = read(v);
    // Makes the next commit fail, after the new content has been prepared. The old picture must
    // then still be there in full, since a rewrite takes effect whole or not at all.
    AtomicFile::TestControl::failNthCommit(1);
    EXPECT_FALSE(modifyFileColorTag(v, "Red"));
    EXPECT_EQ(read(v), before);
    EXPECT_FALSE(modifyFileColorTag(path("none.jpg"), "Red"));
}

TEST_F(MaterialFiles, SetColorTagRefreshesALibraryMaterial)
{
    // The library's database: the row takes the tag before the file does.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The old directory is kept here and set again only after the manager and the database are
    // gone.
    const QString previousRoot = LocationsSetting::publicUsersDir();
    LocationsSetting::setPublicUsersDir(root.path());
    auto database = std::make_unique<FileMgmtDatabase>(applicationPointer());
    ASSERT_TRUE(database->openDatabase(CALIDREX_BIN_DIR, "CollectionDatabase.db"));
    auto* manager = new MaterialManager;
    manager->setParent(applicationPointer());
    const std::string p = write("lib.jpg", featuredV1("", false));
    // Id 4 is the link between the two sides: the material opened below reaches this entry once
    // setLibraryId(4) has been called on it.
    Material* entry = manager->newMaterial(4, p, 1);
    entry->setFileName("lib.jpg");
    manager->registerMaterial(entry);
    // The entry starts with a tag other than the one set later, so Yellow can only have come
    // through the material.
    entry->setColorTag(ColorTag_Blue);
    MaterialParseFactory factory;
    std::unique_ptr<TakedMaterial> material(factory.createMaterial(p, {}));
    ASSERT_NE(material, nullptr);
    material->setLibraryId(4);
    // A material from the factory may already count as modified, so the flag is cleared. The later
    // check then shows that setting a tag, which goes straight to the file, leaves no unsaved
    // change.
    material->setModified(false, false);
    // The first text is the tag's name; "extra" must not show up in it.
    ASSERT_TRUE(material->setColorTag({"Yellow", "extra"}));
    EXPECT_EQ(material->getColorTagName(), "Yellow");
    EXPECT_FALSE(material->isModified());
    EXPECT_EQ(entry->getColorTag(), ColorTag_Yellow);

    // Opened from a path: the library entry is left alone.
    material->setLibraryId(0);
    ASSERT_TRUE(material->setColorTag({"Green", ""}));
    EXPECT_EQ(entry->getColorTag(), ColorTag_Yellow);

    // The material is linked again, but its file is gone. At this point the material says Green
    // and the entry Yellow, so a change to either by the failing call would be noticed.
    material->setLibraryId(4);
    QFile::remove(QString::fromStdString(p));
    // The message handler is a plain function pointer and its lambda cannot capture, hence the
    // static list. It is cleared because a repeated run in one process would find the old lines.
    static QStringList debugLines;
    debugLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        debugLines << text;
    });
    EXPECT_FALSE(material->setColorTag({"Red", ""}));
    qInstallMessageHandler(previous);
    // contains compares whole list entries, so the closing line break belongs to the expected
    // text.
    EXPECT_TRUE(debugLines.contains(QStringLiteral("materialParse.setColorTag error!\n")));
    // After a failure both sides keep their earlier tags; the new one must not be taken over
    // before the file has it.
    EXPECT_EQ(material->getColorTagName(), "Green");
    EXPECT_EQ(entry->getColorTag(), ColorTag_Yellow);
    // The manager goes before the database, and the directory setting is changed back last.
    delete manager;
    database.reset();
    LocationsSetting::setPublicUsersDir(previousRoot);
}

TEST_F(MaterialFiles, FactoryMakesTheFilesKind)
{
    MaterialParseFactory factory;
    // The factory answers with null for a request it cannot serve and throws nothing here, so
    // callers have to test the result.
    EXPECT_EQ(factory.createMaterial("", {}), nullptr);
    EXPECT_EQ(factory.createMaterialOfKind(5, path("x.jpg"), {}), nullptr);
    EXPECT_EQ(factory.createPictureMaterial(video("v.rv"), {}), nullptr);
    EXPECT_EQ(createMaterialCopy(nullptr), nullptr);

    // A standard picture with a second rule item, palette 257, zero magnification and
    // transmittance and a spatial denoise word.
    auto picture = MaterialFixtures::standardPicture();
    OndraSDK::MeasureRuleInfo rules = picture->measureRuleInfo();
    OndraSDK::MeasureRuleItem point;
    point.type = 2;
    point.id = 1;
    point.name = "Spot";
    point.points = {{1, 0}};
    rules.rules.push_back(point);
    picture->setMeasureRuleInfo(rules);
    OndraSDK::ImagePaletteParameters palette = picture->imagePaletteParams();
    palette.paletteType = 257;
    picture->setImagePaletteParams(palette);
    OndraSDK::ImageISPParameters isp = picture->imageISPParams();
    isp.spatialDenoise = 7;
    picture->setImageISPParams(isp);
    const Bytes standard = MaterialFixtures::savedPicture(*picture);
    const std::string sp = write("standard.jpg", standard);
    std::unique_ptr<TakedMaterial> hot(factory.createMaterial(sp, {}));
    ASSERT_NE(dynamic_cast<HotPicTakedMaterial*>(hot.get()), nullptr);
    const auto items = hot->createThermalImage()->measureRuleInfo().rules;
    ASSERT_FALSE(items.empty());
    // Opening renames by type: items of type 1 take the text from imageTypeText, while the added
    // item of type 2 keeps its own name.
    for (const auto& item : items)
        EXPECT_EQ(item.name, item.type == 1 ? imageTypeText() : std::string("Spot"));
    // static_cast checks nothing at run time; it relies on this kind of picture material being an
    // IRTakedMaterial.
    auto* ir = static_cast<IRTakedMaterial*>(hot.get());
    // Palette 257 from the file is replaced on opening by the one for library code 14, and the
    // denoise word 7 comes out as 0.
    EXPECT_EQ(ir->getImageProcessParam().paletteIndex, paletteFromLibraryCode(14));
    EXPECT_EQ(ir->getImageProcessParam().ispValue3, 0);
    // A freshly opened picture can count as modified before the user has done anything, as with
    // the replaced values here.
    EXPECT_TRUE(hot->isModified());
    EXPECT_EQ(hot->getFileInfo().iFileSize, int32_t(standard.size()));
    EXPECT_EQ(hot->getFileInfo().strFileName, "standard.jpg");
    // The copy is asked for through the base type and must still be of the derived kind.
    std::unique_ptr<TakedMaterial> copy(createMaterialCopy(hot.get()));
    EXPECT_NE(dynamic_cast<HotPicTakedMaterial*>(copy.get()), nullptr);

    // normalizeThermalImageDefaults on a picture that holds zeros.
    auto v1 = MaterialFixtures::v1Picture();
    OndraSDK::TempDeviceConfigParams config = v1->tempDeviceConfigParams();
    config.zoomRatio = 0;
    config.opticalTransmittance = 0;
    v1->setTempDeviceConfigParams(config);
    OndraSDK::DeviceInfo device = v1->deviceInfo();
    // 77 is not zero, yet it must end as 512 too: the device record follows the corrected zoom
    // ratio. In units of 1/512, 512 is a magnification of 1.0.
    device.digitalZoom = 77;
    v1->setDeviceInfo(device);
    normalizeThermalImageDefaults(*v1);
    EXPECT_EQ(v1->tempDeviceConfigParams().zoomRatio, 512);
    EXPECT_EQ(v1->tempDeviceConfigParams().opticalTransmittance, 8192);
    EXPECT_EQ(v1->deviceInfo().digitalZoom, 512);

    // Palette 133 stays.
    auto kept = MaterialFixtures::standardPicture();
    OndraSDK::ImagePaletteParameters alarm = kept->imagePaletteParams();
    alarm.paletteType = 133;
    kept->setImagePaletteParams(alarm);
    std::unique_ptr<TakedMaterial> colouring(factory.createMaterial(write("alarm.jpg", MaterialFixtures::savedPicture(*kept)), {}));
    ASSERT_NE(colouring, nullptr);
    EXPECT_EQ(colouring->createThermalImage()->imagePaletteParams().paletteType, 133u);

    std::unique_ptr<TakedMaterial> generic(factory.createMaterial(write("plain.jpg", MaterialFixtures::jpegBytes(20, 10, 1)), {}));
    EXPECT_NE(dynamic_cast<GenericTakedMaterial*>(generic.get()), nullptr);
}

// Files that cannot be taken as pictures, each with its reason; pictures cut short are
// damaged (a V1 picture cut before the end of its raw frame opens as no material).
TEST_F(MaterialFiles, PictureProblems)
{
    const Bytes v1 = featuredV1("", false);
    const Bytes standard = featuredStandard("");
    const Bytes plain = MaterialFixtures::jpegBytes(64, 48, 5);
    // Keeps the leading share of the bytes, rounded down: 0.25 of 1001 bytes keeps 250. The share
    // must lie between 0 and 1, as a larger one would step past the end.
    const auto cut = [](const Bytes& bytes, double share) {
        return Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(double(bytes.size()) * share));
    };
    const std::string text = "Not a picture, only words.\n";
    // A tenth of a JPEG is Damaged and not NotPicture, because its start still shows what it was.
    // 16385 x 48 is only 786480 pixels and still TooLarge, so a single side can exceed the limit.
    // 65535 x 65535 gives 4294836225, more than a signed 32-bit number holds, so size checks need
    // wider arithmetic.
    const struct
    {
        std::string path;
        PictureProblem problem;
    } table[] = {
        {path("missing.jpg"), PictureProblem::Missing},
        {write("empty.jpg", {}), PictureProblem::Empty},
        {write("text.jpg", Bytes(text.begin(), text.end())), PictureProblem::NotPicture},
        {write("picture.png", pngBytes()), PictureProblem::NotPicture},
        {write("plain.jpg", plain), PictureProblem::None},
        {write("plain_cut.jpg", cut(plain, 0.6)), PictureProblem::Damaged},
        {write("plain_head.jpg", cut(plain, 0.1)), PictureProblem::Damaged},
        {write("v1.jpg", v1), PictureProblem::None},
        {write("v1_cut_25.jpg", cut(v1, 0.25)), PictureProblem::Damaged},
        {write("v1_cut_50.jpg", cut(v1, 0.5)), PictureProblem::Damaged},
        {write("standard.jpg", standard), PictureProblem::None},
        {write("standard_cut.jpg", cut(standard, 0.5)), PictureProblem::Damaged},
        {video("x.rv"), PictureProblem::None},
        // Heads that claim more than the file holds.
        {write("plain_23000.jpg", unreadablepictures::jpegClaimingSize(plain, 23000, 23000)), PictureProblem::TooLarge},
        {write("plain_65535.jpg", unreadablepictures::jpegClaimingSize(plain, 65535, 65535)), PictureProblem::TooLarge},
        {write("plain_16385.jpg", unreadablepictures::jpegClaimingSize(plain, 16385, 48)), PictureProblem::TooLarge},
        {write("standard_65535.jpg", unreadablepictures::standardClaimingMatrix(standard, 65535, 65535)),
         PictureProblem::NoTemperatures},
        {write("v1_raw_65535.jpg", unreadablepictures::v1ClaimingRawFrame(v1, 65535, 65535)), PictureProblem::NoTemperatures},
    };
    // The enum values are compared as int so that a failure prints readable numbers.
    for (const auto& row : table)
        EXPECT_EQ(int(pictureFileProblem(row.path)), int(row.problem)) << row.path;
    // The library's record of a file that cannot be read names no picture kind: the library
    // lists it as a file the program does not read, never as an analysable picture.
    for (const auto& row : table) {
        // Files without content are left out of this loop; a missing one has its own check in
        // LibraryRecordOfPictures.
        if (row.problem == PictureProblem::Missing || row.problem == PictureProblem::Empty)
            continue;
        MaterialSql record;
        readMaterialFileInfo(record, row.path);
        const bool readable = row.problem == PictureProblem::None;
        // The file type alone is not enough here, since materialFileType gives 4 for as little as
        // FF D8 00 01. The record must also take the readability check into account and fall back
        // to 0.
        EXPECT_EQ(record.type, readable ? materialFileType(row.path) : 0) << row.path;
        EXPECT_EQ(record.material_flag, readable ? 1 : 2) << row.path;
    }
    // A picture too large carries the size its header gives.
    const PictureCheck large = checkPictureFile(path("plain_23000.jpg"));
    // The check returns the claimed size together with the problem, so a caller can name it
    // without decoding the picture.
    EXPECT_EQ(large.width, 23000);
    EXPECT_EQ(large.height, 23000);
    // What cannot be read is no material either.
    for (const char* name : {"standard_65535.jpg", "v1_raw_65535.jpg", "standard_cut.jpg"})
        EXPECT_EQ(std::unique_ptr<TakedMaterial>(MaterialParseFactory().createMaterial(path(name), {})), nullptr) << name;

    // Opening a V1 picture cut in its raw frame gives no material.
    MaterialParseFactory factory;
    // The uncut file is the control: it shows that the null for its half comes from the cut and
    // not from the picture.
    std::unique_ptr<TakedMaterial> whole(factory.createMaterial(path("v1.jpg"), {}));
    EXPECT_NE(whole, nullptr);
    std::unique_ptr<TakedMaterial> half(factory.createMaterial(path("v1_cut_50.jpg"), {}));
    EXPECT_EQ(half, nullptr);

    // The end-marker walk on bytes: a marker inside a segment is not the end.
    EXPECT_TRUE(jpegStreamComplete(plain.data(), plain.size()));
    // Leaves off the last two bytes, where a complete JPEG has its end marker FF D9.
    EXPECT_FALSE(jpegStreamComplete(plain.data(), plain.size() - 2));
    EXPECT_FALSE(jpegStreamComplete(nullptr, 0));
    // Segment FF E0 has length 00 06, which counts its own two bytes and so leaves four of
    // content: FF D9 00 00. A search for FF D9 would stop there, whereas the walk must step over
    // the segment, find nothing after it and answer false.
    const Bytes fake = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 0xFF, 0xD9, 0x00, 0x00};
    EXPECT_FALSE(jpegStreamComplete(fake.data(), fake.size()));
}

TEST_F(MaterialFiles, OfflinePictureTakesTheMatchingAlignmentRow)
{
    auto picture = MaterialFixtures::v1Picture();
    OndraSDK::DeviceInfo device = picture->deviceInfo();
    device.serialNumber = "CAM42";
    picture->setDeviceInfo(device);
    const std::string p = write("v1.jpg", MaterialFixtures::savedPicture(*picture));
    MaterialParseFactory factory;
    // Opened without rows, this material is the reference: it supplies the default alignment that
    // the rows are matched against and later the expected result.
    std::unique_ptr<TakedMaterial> plain(factory.createMaterial(p, {}));
    ASSERT_NE(plain, nullptr);
    ImageMatchParam defaults;
    plain->getDefaultImageMatchParam(defaults);
    ImageMatchParam before;
    plain->getImageMatchParam(before);

    // Row 0 has another serial. Row 1 has the right serial, but its default differs by 1 in
    // offset_ver, and its scale of 11 would give it away if it were taken. Row 2 differs only in a
    // field that is left out of the comparison, so it is the one to use.
    FusionMatchRows rows(3);
    rows[0].serial_number = "OTHER";
    rows[0].default_param = defaults;
    rows[1].serial_number = "CAM42";
    rows[1].default_param = defaults;
    rows[1].default_param.offset_ver += 1;
    rows[1].param.scale_hor = 11;
    rows[2].serial_number = "CAM42";
    rows[2].default_param = defaults;
    rows[2].default_param.basic_ratio += 9; // not compared
    rows[2].param = defaults;
    rows[2].param.offset_hor = defaults.offset_hor + 3;
    rows[2].param.offset_ver = defaults.offset_ver + 2;
    std::unique_ptr<TakedMaterial> aligned(factory.createMaterial(p, rows));
    ASSERT_NE(dynamic_cast<OfflinePicTakedMaterial*>(aligned.get()), nullptr);
    ImageMatchParam got, want;
    aligned->getImageMatchParam(got);
    // The expected values go through the reference material's own setter and getter, so any
    // adjustment made there is on both sides of the comparison.
    plain->setImageMatchParam(rows[2].param);
    plain->getImageMatchParam(want);
    EXPECT_EQ(got.offset_hor, want.offset_hor);
    EXPECT_EQ(got.offset_ver, want.offset_ver);
    EXPECT_EQ(got.scale_hor, want.scale_hor);
    // Without this the test would also pass if no row had been applied. The earlier values were
    // read before the reference was changed.
    EXPECT_NE(got.offset_hor, before.offset_hor);
    EXPECT_TRUE(aligned->isModified());
}

TEST_F(MaterialFiles, VideoMaterialOnAWorkerThread)
{
    // The handler cannot capture, hence static, and it runs on whichever thread logs the message,
    // hence atomic.
    static std::atomic<int> pixmapWarnings{0};
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (text.contains(QLatin1String("QPixmap")))
            ++pixmapWarnings;
    });
    std::unique_ptr<TakedMaterial> made;
    // The worker hands the material over through made. The main thread reads it only after join,
    // so no lock is needed.
    std::thread worker([&made] { made.reset(MaterialParseFactory().createVideoMaterial("D:/videos/a.rv")); });
    worker.join();
    qInstallMessageHandler(previous);
    // Qt warns when a QPixmap is used outside the GUI thread. A count of 0 shows that the video
    // symbol is made without one.
    EXPECT_EQ(pixmapWarnings.load(), 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getFileInfo().strFileName, "a.rv");
    EXPECT_EQ(made->getFileType(), 7);
    // No such file exists, yet the material is made: name and kind come from the path, and the
    // size is 0.
    EXPECT_EQ(made->getFileInfo().iFileSize, 0);
    EXPECT_FALSE(made->isModified());
    QFile resource(QStringLiteral(":/Editor/Button/Images/Button/video.jpeg"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    // The symbol is decoded and encoded again with default quality, because the material holds an
    // encoded copy and not the resource's own bytes. A change to the encoding settings on either
    // side breaks the comparison.
    const QImage symbol = QImage::fromData(resource.readAll(), "JPEG");
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    symbol.save(&buffer, "JPEG");
    const PictureInfo thermal = made->getThermalJpegData();
    EXPECT_EQ(thermal.vecData, Bytes(encoded.begin(), encoded.end()));
    EXPECT_EQ(thermal.wWidth, symbol.width());
    EXPECT_EQ(thermal.wHeight, symbol.height());

    std::unique_ptr<TakedMaterial> backslashed(MaterialParseFactory().createVideoMaterial("D:\\videos\\a.rv"));
    // createVideoMaterial finds no name in a path with backslashes, while fileNameOfPath does. A
    // caller has to convert the separators first to get a file name.
    EXPECT_EQ(backslashed->getFileInfo().strFileName, "");
    EXPECT_EQ(fileNameOfPath("D:\\videos\\b.jpg"), "b.jpg");
}

TEST_F(MaterialFiles, WholeFileReads)
{
    // An empty file and a missing one give the same empty block, so a caller who must tell them
    // apart has to check the file itself.
    EXPECT_TRUE(readFileBytes(write("empty.bin", {})).isEmpty());
    EXPECT_TRUE(readFileBytes(path("missing.bin")).isEmpty());
    const OndraSDK::SharedBlock three = readFileBytes(write("three.bin", {1, 2, 3}));
    ASSERT_EQ(three.length, 3u);
    EXPECT_EQ(three.bytes()[2], 3);
    // A sparse file of 600 MiB is refused before anything is allocated.
    QFile sparse(QString::fromStdString(path("sparse.bin")));
    // resize extends the file without writing 629145600 bytes (600 x 1048576), which keeps the
    // test quick.
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    ASSERT_TRUE(sparse.resize(600ll << 20));
    sparse.close();
    EXPECT_TRUE(readFileBytes(path("sparse.bin")).isEmpty());
    MaterialParseFactory factory;
    EXPECT_EQ(factory.createMaterialOfKind(3, path("sparse.bin"), {}), nullptr);
}

TEST_F(MaterialFiles, VideoFileInformation)
{
    Bytes bytes = videofix::videoFile({});
    // The serial of the first frame's information block.
    const std::string old = "SN0001";
    auto at = std::search(bytes.begin(), bytes.end(), old.begin(), old.end());
    // Without a match the copy below would write past the end of the vector.
    ASSERT_NE(at, bytes.end());
    // Twelve characters and a closing zero, 13 bytes in all, go over the shorter serial and the
    // bytes behind it. The zero ends the text. The result loses AB1 and keeps the last nine
    // characters, whereas the six of SN0001 further down come back whole.
    const std::string serial = std::string("AB1234567890") + '\0';
    std::copy(serial.begin(), serial.end(), at);
    // Stored height 122.
    v1fix::putU32(bytes, 76, 122);
    VideoFileInfo info;
    ASSERT_TRUE(readVideoFileInfo(info, write("a.rv", bytes)));
    EXPECT_EQ(info.frameWidth, 4u);
    // The stored height counts two rows more than the frame has: 122 - 2 = 120. A stored height of
    // 1, tried near the end, leaves no row and must be refused.
    EXPECT_EQ(info.frameHeight, 120u);
    EXPECT_EQ(info.serialNumber, QStringLiteral("234567890"));
    EXPECT_EQ(info.deviceModel, QStringLiteral("TESTCAM-640"));
    EXPECT_FLOAT_EQ(info.rangeLow, -20.0f);
    EXPECT_FLOAT_EQ(info.rangeHigh, 150.0f);
    EXPECT_EQ(info.frameRate, 25u);
    // Position, direction and magnification come from the first frame's device record.
    const v1fix::Bytes block = videofix::loadInfoBlock();
    // The expected device record is decoded here straight from the fixture's information block,
    // apart from the reader under test, with the frame size 4 x 120 that the edited header gives.
    const auto frame = OndraSDK::ImageFactory::createFromOfflineV1AddInfo(
        OndraSDK::BareBlock(block.data(), block.size()), OndraSDK::mResolution{4, 120});
    ASSERT_NE(frame, nullptr);
    const OndraSDK::DeviceInfo device = frame->deviceInfo();
    // Position values are stored in 1/65536, so 98304 means 1.5. Direction and magnification are
    // stored in 1/512.
    EXPECT_FLOAT_EQ(info.longitude, float(device.longitude / 65536.0));
    EXPECT_FLOAT_EQ(info.latitude, float(device.latitude / 65536.0));
    EXPECT_FLOAT_EQ(info.altitude, float(device.altitude / 65536.0));
    EXPECT_FLOAT_EQ(info.direction, float(device.direction / 512.0));
    EXPECT_FLOAT_EQ(info.lensMagnification, float(device.digitalZoom / 512.0));
    // If all these were zero, the comparisons above would also pass for a reader that never filled
    // the fields in.
    EXPECT_TRUE(info.longitude != 0.0f || info.latitude != 0.0f || info.altitude != 0.0f ||
                info.lensMagnification != 0.0f)
        << "the fixture's device record carries a position or a magnification";
    EXPECT_TRUE(createThermalImageFromOfflineFile(info, path("a.rv")));

    VideoFileInfo shortSerial;
    ASSERT_TRUE(readVideoFileInfo(shortSerial, video("b.rv")));
    EXPECT_EQ(shortSerial.serialNumber, QStringLiteral("SN0001"));

    // The frame count is what the file holds, whatever larger count its header claims.
    for (const uint32_t claim : {2u, 3u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(claim);
        // The clip holds two frames, so a claim of 2 stays and each larger one becomes 2.
        // 0x80000000 and 0xFFFFFFFF would be negative in a signed 32-bit number and slip under a
        // check for "too many".
        Bytes claiming = videofix::videoFile({});
        v1fix::putU32(claiming, 88, claim);
        VideoFileInfo counted;
        ASSERT_TRUE(readVideoFileInfo(counted, write("claim.rv", claiming)));
        EXPECT_EQ(counted.frameCount, std::min(claim, 2u));
    }

    VideoFileInfo untouched;
    // A marker value: each failing read below must leave the caller's structure as it was.
    untouched.rangeHigh = 99.0f;
    // The name ends in .rv but the content is a picture; the content decides.
    EXPECT_FALSE(readVideoFileInfo(untouched, write("p.rv", featuredV1("", false))));
    EXPECT_FLOAT_EQ(untouched.rangeHigh, 99.0f);
    EXPECT_FALSE(readVideoFileInfo(untouched, path("none.rv")));

    Bytes low = videofix::videoFile({});
    v1fix::putU32(low, 76, 1);
    EXPECT_FALSE(readVideoFileInfo(untouched, write("low.rv", low)));
    Bytes beyond = videofix::videoFile({});
    v1fix::putU32(beyond, 120 + 16, 0x7FFFFFFF);
    EXPECT_FALSE(readVideoFileInfo(untouched, write("beyond.rv", beyond)));
    EXPECT_FLOAT_EQ(untouched.rangeHigh, 99.0f);
}

TEST_F(MaterialFiles, ExifShootTime)
{
    exiffix::ExifSpec spec;
    const std::string p = write("exif.jpg", exiffix::exifJpeg(spec));
    std::string expected = exiffix::kDateTimeOriginal;
    // EXIF writes the date with colons, as in 2020:01:02 10:20:30. Only those at positions 4 and 7
    // become dashes; the ones in the time stay.
    expected[4] = '-';
    expected[7] = '-';
    EXPECT_EQ(readExifShootTime(p), expected);
    // No path and no EXIF time both give an empty string and not an error.
    EXPECT_EQ(readExifShootTime(""), "");
    EXPECT_EQ(readExifShootTime(write("plain.jpg", exiffix::plainJpeg(8, 8))), "");

    TextRemarkInfo remark;
    EXPECT_TRUE(makeTextRemarkInfo(remark, "abc", 3));
    EXPECT_EQ(remark.iKind, 7);
    EXPECT_EQ(remark.iLength, 3);
    // The stated length must fit the text: "abc" has 3 characters, so 4 is refused.
    EXPECT_FALSE(makeTextRemarkInfo(remark, "abc", 4));
}
