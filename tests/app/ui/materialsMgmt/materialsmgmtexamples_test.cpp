// The example pictures: what the build writes beside the programs (real radiometric pictures
// whose temperatures are those of their scenes, the neutral set without any maker identity),
// and a library created from the window's dialog, which is filled with them in a new
// collection by copy.
#include "app/control/library/collection/collection.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/materialsMgmt/librarydialogs.h"
#include "app/ui/materialsMgmt/materialmagmttabwindow.h"
#include "app/ui/materialsMgmt/materialsmgmt.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "app/ui/materialsMgmt/mgmttoolbar.h"
#include "app/ui/settings/pathsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/settings/userrecord.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/sqlink/sqlink.h"
#include "rimage/OndraJPEG.h"
#include "rimage/OndraRImageV1.h"
#include "rimage/StandardRImage.h"
#include "tests/app/control/library/library_fixture.h"
#include "tests/app/model/lists/materiallist_fixture.h"
#include "tests/app/ui/materialsMgmt/materialsmgmt_fixture.h"

#include <OndraTA/OndraTA.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace Tarvik;
using namespace ListFixtures;
namespace T = BrixControl::Testing;

namespace {

const QStringList kExampleNames {
    QStringLiteral("Distribution cabinet.jpg"), QStringLiteral("Heating pipes.jpg"), QStringLiteral("House front.jpg"),
    QStringLiteral("Motor bearing.jpg"),        QStringLiteral("Radiator.jpg"),      QStringLiteral("Workshop.jpg"),
};

QString builtExamples(const QString& edition)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/ExamplePic/") + edition;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

OndraSDK::BareBlock blockOf(const QByteArray& bytes)
{
    return OndraSDK::BareBlock(reinterpret_cast<const uint8_t*>(bytes.constData()), uint64_t(bytes.size()));
}

// The hottest and coldest temperature of a radiometric picture, measured as the analysis does:
// the V1 raw frame through the temperature library with the picture's own calibration,
// conditions and global rule; the standard picture's matrix as stored.
bool measuredRange(const OndraSDK::ThermalImage& picture, int type, double& low, double& high)
{
    if (type == OndraSDK::FileTypeStandardRImage) {
        const auto& standard = static_cast<const OndraSDK::StandardRImage&>(picture);
        const OndraSDK::IRDataInfo& matrix = standard.irDataInfo();
        const uint64_t n = uint64_t(matrix.width) * uint64_t(matrix.height);
        if (n == 0 || matrix.data.length < n * 4)
            return false;
        std::vector<float> values(n);
        std::memcpy(values.data(), matrix.data.bytes(), n * 4);
        low = *std::min_element(values.begin(), values.end());
        high = *std::max_element(values.begin(), values.end());
        return true;
    }
    const OndraSDK::RawDataInfo raw = picture.rawDataInfo();
    const OndraSDK::TempDeviceConfigParams config = picture.tempDeviceConfigParams();
    const OndraSDK::MeasureRuleInfo rules = picture.measureRuleInfo();
    if (rules.rules.empty() || rules.rules.front().type != 1)
        return false;
    const OndraSDK::MeasureRuleItem& global = rules.rules.front();
    OndraSDK::MeasureExpertParameters expert;
    expert.emissivity = uint32_t(global.emissivity);
    expert.distance = uint32_t(global.distance);
    expert.reflectedTemperature = global.reflectedTemperature;
    OndraSDK::TempAnalyzer analyzer(OndraSDK::tempInitOf(config), OndraSDK::mResolution{raw.width, raw.height});
    OndraSDK::RuleBaseInfo whole;
    whole.type = 1;
    whole.id = 1;
    for (const OndraSDK::MeasurePoint& p : global.points)
        whole.points.push_back(p);
    OndraSDK::MeasurementStats stats;
    if (!analyzer.changeSrc(raw) || !analyzer.setModelConfig(OndraSDK::modelOf(config)) ||
        !analyzer.setExpertConfig(expert) || !analyzer.regionStats(stats, OndraSDK::RegionFactory::create(whole)))
        return false;
    low = stats.minTemp / 8192.0;
    high = stats.maxTemp / 8192.0;
    return true;
}

} // namespace

// Every example of both editions is a picture the library reads as its kind and measures to
// its scene's temperatures; the neutral edition names a plain maker and no serial number.
TEST(ExamplePicturesBuilt, RadiometricScenesInBothEditions)
{
    struct Example
    {
        const char* name;
        int type;
        double coldest;
        double hottest;
    };
    const Example examples[] {
        {"Distribution cabinet.jpg", OndraSDK::FileTypeOndraRImageV1, 23.0, 64.0},
        {"Radiator.jpg", OndraSDK::FileTypeOndraRImageV1, 13.0, 61.0},
        {"Motor bearing.jpg", OndraSDK::FileTypeOndraRImageV1, 21.0, 78.5},
        {"House front.jpg", OndraSDK::FileTypeOndraRImageV1, -6.0, 9.5},
        {"Heating pipes.jpg", OndraSDK::FileTypeStandardRImage, 22.0, 71.0},
        {"Workshop.jpg", OndraSDK::FileTypeNormalJPEG, 0, 0},
    };
    for (const bool neutral : {false, true}) {
        const QString edition = neutral ? QStringLiteral("Neutral") : QStringLiteral("Standard");
        SCOPED_TRACE(edition.toStdString());
        QDir folder(builtExamples(edition));
        ASSERT_TRUE(folder.exists()) << folder.path().toStdString();
        EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase), kExampleNames);
        QList<int> sizes;
        for (const Example& example : examples) {
            SCOPED_TRACE(example.name);
            const QByteArray bytes = fileBytes(folder.filePath(QLatin1String(example.name)));
            ASSERT_FALSE(bytes.isEmpty());
            ASSERT_EQ(int(OndraSDK::fileType(blockOf(bytes))), example.type);
            std::unique_ptr<OndraSDK::ThermalImage> picture(OndraSDK::createImage(blockOf(bytes)));
            ASSERT_NE(picture, nullptr);
            const OndraSDK::Image thermal = picture->thermalJPEG();
            sizes << thermal.width;
            if (example.type == OndraSDK::FileTypeNormalJPEG)
                continue;
            double low = 0;
            double high = 0;
            ASSERT_TRUE(measuredRange(*picture, example.type, low, high));
            EXPECT_NEAR(low, example.coldest, 0.05);
            EXPECT_NEAR(high, example.hottest, 0.05);
            OndraSDK::ProductionInfo production;
            ASSERT_TRUE(OndraSDK::getProductionInfo(production, blockOf(bytes), OndraSDK::FileType(example.type)));
            EXPECT_EQ(production.serialNumber.empty(), neutral) << production.serialNumber;
            EXPECT_FALSE(production.model.empty());
            EXPECT_GT(production.shootTime, 0);
            EXPECT_EQ(picture->deviceInfo().manufacturer,
                      neutral ? std::string("Thermal camera") : BrandkitSpace::Brandkit::getCompanyName());
        }
        // Scenes of different sizes.
        std::sort(sizes.begin(), sizes.end());
        EXPECT_EQ(std::unique(sizes.begin(), sizes.end()), sizes.end());
    }
}

namespace {

// Texts of the keys the test reads (the tests run without the program's texts).
class ExampleTexts : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) == "Tarvik::MaterialsMgmt" && QByteArray(source) == "Pixture collectorName")
            return QStringLiteral("Example pictures");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

// A library window without a library folder, in a program whose folder is a temporary copy
// of the built one's example pictures, with a sub-folder in each edition's folder.
class ExampleLibrary : public MgmtWindowFixture::MaterialsMgmtTest
{
protected:
    void SetUp() override
    {
        MaterialsMgmtTest::SetUp();
        for (const QString& edition : {QStringLiteral("Standard"), QStringLiteral("Neutral")}) {
            const QString folder = programFolder() + QStringLiteral("/ExamplePic/") + edition;
            ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Earlier")));
            for (const QString& name : kExampleNames)
                ASSERT_TRUE(QFile::copy(builtExamples(edition) + QLatin1Char('/') + name, folder + QLatin1Char('/') + name));
            ASSERT_TRUE(QFile::copy(builtExamples(edition) + QStringLiteral("/Radiator.jpg"),
                                    folder + QStringLiteral("/Earlier/Old radiator.jpg")));
        }
        LocationsSetting::setApplicationDirForTests(programFolder());
        LocationsSetting locations;
        locations.setManagePath(QString());
        // The examples are copied whatever the import modes say.
        locations.setPictureLeadMode(2);
        locations.setVideoLeadMode(3);
        UIRecord().setMaterialLibCreateTime(QString());
        UIRecord().setMaterialLibModifyTime(QString());
        m_settings = new SettingManager(nullptr);
        m_settings->setParent(applicationPointer());
        m_settings->insertSettingItem(new PathSettingItem(m_settings));
        QCoreApplication::installTranslator(&m_exampleTexts);
        T::clearLogs();
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&m_exampleTexts);
        MaterialsMgmtTest::TearDown();
        EXPECT_TRUE(drainPosts());
        delete m_settings;
        m_settings = nullptr;
        LocationsSetting::setApplicationDirForTests(QString());
        BrandkitSpace::BrandkitTestControl::setNeutralOverride(std::nullopt);
    }
    QString programFolder() const { return m_root.path() + QStringLiteral("/program"); }
    QString query(const QString& sql) const { return LibraryFixture::sqliteTool(LibraryFixture::databasePath(), sql); }

    ExampleTexts m_exampleTexts;
    SettingManager* m_settings = nullptr;
};

} // namespace

// Accepting the creation dialog sets the folder, shows the tool bar, records one creation
// time twice and copies the edition's example pictures (not those of a sub-folder) into a
// new collection; the program's own files stay. Once for each edition.
class ExampleLibraryEdition : public ExampleLibrary, public ::testing::WithParamInterface<bool>
{
};

INSTANTIATE_TEST_SUITE_P(Editions, ExampleLibraryEdition, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Neutral" : "Standard"; });

TEST_P(ExampleLibraryEdition, CreatingTheLibraryImportsTheEditionsExamples)
{
    const bool neutral = GetParam();
    const QString edition = neutral ? QStringLiteral("Neutral") : QStringLiteral("Standard");
    const QString otherEdition = neutral ? QStringLiteral("Standard") : QStringLiteral("Neutral");
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(neutral);
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    const QList<CreateMaterialLibDlg*> dialogs = w->findChildren<CreateMaterialLibDlg*>();
    ASSERT_EQ(dialogs.size(), 1);
    const QString folder = m_root.path() + QStringLiteral("/New library");
    dialogs.front()->pathFrame()->SetDirectory(folder);
    dialogs.front()->accept();

    EXPECT_EQ(LocationsSetting().managePath(), folder);
    EXPECT_FALSE(w->mgmtToolBar()->isHidden());
    auto* divider = w->findChild<QWidget*>(QStringLiteral("ToolBarDividerFrame"));
    ASSERT_NE(divider, nullptr);
    EXPECT_FALSE(divider->isHidden());

    // The copies run on: wait for the run's end. The library's times are the creation
    // moment, also once everything the acceptance started has settled.
    ASSERT_TRUE(waitFor([&] { return !w->importRunning(); }, 120000));
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(LocationsSetting().managePath(), folder);
    UIRecord record;
    const QString created = record.materialLibCreateTime();
    EXPECT_EQ(record.materialLibModifyTime(), created);
    const QDateTime when = QDateTime::fromString(created, QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    EXPECT_TRUE(when.isValid()) << created.toStdString();
    EXPECT_LE(std::abs(when.secsTo(QDateTime::currentDateTime())), 600) << created.toStdString();
    EXPECT_TRUE(T::messageCalls().empty() || T::messageCalls().back().state == 0);

    // A new collection under the example name, current.
    const std::vector<std::string> names = m_collections->getCustomCollectionNames();
    ASSERT_EQ(names.size(), 1u);
    Collection* examples = w->collectionsList()->currentCollection();
    ASSERT_NE(examples, nullptr);
    EXPECT_EQ(examples->getName(), "Example pictures");
    EXPECT_EQ(examples, m_collections->getCollection(5, names.back()));
    EXPECT_EQ(examples->getMaterialCount(), std::size_t(kExampleNames.size()));
    EXPECT_FALSE(w->collectionsList()->allButton()->isChecked());
    EXPECT_FALSE(w->collectionsList()->listView()->selectionModel()->hasSelection());

    // Complete rows naming the copies in the library folder, copied (lead mode 1), each
    // copy the edition's file; nothing of the sub-folder; the program's files untouched.
    const QString rows = query(QStringLiteral("SELECT file_name, file_dir, is_reference, material_flag > 0 FROM materials "
                                              "ORDER BY file_name"));
    QString expected;
    for (const QString& name : kExampleNames)
        expected += QStringLiteral("%1|%2/%1|1|1\n").arg(name, folder);
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM collection_materials"))
                  .trimmed()
                  .toInt(),
              kExampleNames.size());
    const QString source = programFolder() + QStringLiteral("/ExamplePic/") + edition + QLatin1Char('/');
    const QString other = programFolder() + QStringLiteral("/ExamplePic/") + otherEdition + QLatin1Char('/');
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase), kExampleNames);
    for (const QString& name : kExampleNames) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(QFile::exists(source + name));
        EXPECT_EQ(fileBytes(folder + QLatin1Char('/') + name), fileBytes(source + name));
    }
    // The two editions differ in the maker fields of the radiometric pictures.
    EXPECT_NE(fileBytes(folder + QStringLiteral("/Radiator.jpg")), fileBytes(other + QStringLiteral("/Radiator.jpg")));
    EXPECT_TRUE(QFile::exists(source + QStringLiteral("Earlier/Old radiator.jpg")));
    // The library shows the serial numbers of the standard edition's pictures only.
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM materials WHERE device_serial <> ''")).trimmed(),
              neutral ? QStringLiteral("0") : QStringLiteral("5"));
}

// No example folder for the edition (or only sub-folders in it): the library is created,
// stays empty and usable, and no collection is added.
TEST_F(ExampleLibrary, WithoutExamplesTheLibraryStaysEmpty)
{
    const struct
    {
        const char* name;
        bool removeFolder;
    } cases[] {
        {"no example folder", true},
        {"only a sub-folder", false},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString standard = programFolder() + QStringLiteral("/ExamplePic/Standard");
        if (c.removeFolder) {
            ASSERT_TRUE(QDir(standard).removeRecursively());
        } else {
            ASSERT_TRUE(QDir().mkpath(standard + QStringLiteral("/Earlier")));
            for (const QString& name : QDir(standard).entryList(QDir::Files))
                ASSERT_TRUE(QFile::remove(standard + QLatin1Char('/') + name));
        }
        BrandkitSpace::BrandkitTestControl::setNeutralOverride(false);
        LocationsSetting().setManagePath(QString());
        MaterialsMgmt* w = makeWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->examplePicturePaths().isEmpty());
        const QList<CreateMaterialLibDlg*> dialogs = w->findChildren<CreateMaterialLibDlg*>();
        ASSERT_EQ(dialogs.size(), 1);
        const QString folder = m_root.path() + QStringLiteral("/Empty library %1").arg(++round);
        dialogs.front()->pathFrame()->SetDirectory(folder);
        dialogs.front()->accept();
        EXPECT_EQ(LocationsSetting().managePath(), folder);
        EXPECT_FALSE(w->mgmtToolBar()->isHidden());
        EXPECT_FALSE(w->importRunning());
        ASSERT_TRUE(drainPosts());
        EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM materials")).trimmed(), QStringLiteral("0"));
        EXPECT_EQ(m_collections->getCollection(5, "Example pictures"), nullptr);
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
        m_frame.reset();
        ASSERT_TRUE(drainPosts());
        delete m_collections;
        m_collections = nullptr;
    }
}
