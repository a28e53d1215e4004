// Saving a material: the picture of its kind, atomic replacement of the file, the
// library refresh and the standard-picture export.
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/material/hotpictakedmaterial.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/control/library/material/materialmanager.h"
#include "core/app/tserver.h"
#include "core/files/atomicfile.h"
#include "core/paths/locationssetting.h"
#include "platform/sqlink/sqlink.h"
#include "rimage/OndraJPEG.h"
#include "tasks/lasterror.h"
#include "tests/app/control/material/material_fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace Tarvik;
using namespace MaterialFixtures;

namespace {

using Bytes = std::vector<uint8_t>;

QStringList g_warnings;
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}

Bytes readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return Bytes(b.begin(), b.end());
}

bool writeFile(const QString& path, const Bytes& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

Bytes bytesOf(const OndraSDK::SharedBlock& block)
{
    return block.isEmpty() ? Bytes() : Bytes(block.bytes(), block.bytes() + block.length);
}

QImage decoded(const OndraSDK::Image& jpeg)
{
    const Bytes bytes = bytesOf(jpeg.data);
    return QImage::fromData(bytes.data(), int(bytes.size()), "JPG");
}

std::unique_ptr<OndraSDK::ThermalImage> reopen(const QString& path)
{
    const Bytes bytes = readFile(path);
    return std::unique_ptr<OndraSDK::ThermalImage>(OndraSDK::createImage(OndraSDK::BareBlock(bytes.data(), bytes.size())));
}

class Saving : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        AtomicFile::TestControl::reset();
        g_warnings.clear();
        m_previousHandler = qInstallMessageHandler(collectWarnings);
        m_manager = new MaterialManager;
        m_manager->setParent(applicationPointer());
    }
    void TearDown() override
    {
        qInstallMessageHandler(m_previousHandler);
        delete m_manager;
        AtomicFile::TestControl::reset();
    }
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // The folder holds exactly these files (no temporary file is left).
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // An offline material of a library row, written to its own file first.
    std::unique_ptr<OfflinePicTakedMaterial> libraryMaterial(const char* name)
    {
        auto picture = v1Picture(true);
        auto material = std::make_unique<OfflinePicTakedMaterial>(*picture);
        TakedMaterialFileInfo info = material->getFileInfo();
        info.strFilePath = path(name).toStdString();
        info.strFileName = name;
        material->setFileInfo(info);
        material->setLibraryId(5);
        material->setColorTagByName("Red");
        material->setTextRemark({7, "kiln", 4});
        return material;
    }

    // The library's entry of that display name (id 5), tagged Blue: a refresh after a save
    // makes it Red with the text remark "kiln".
    Material* libraryEntry(const char* name)
    {
        Material* entry = m_manager->newMaterial(5, path(name).toStdString(), 1);
        entry->setFileName(name);
        m_manager->registerMaterial(entry);
        resetEntry(entry);
        return entry;
    }
    static void resetEntry(Material* entry)
    {
        entry->setColorTag(ColorTag_Blue);
        entry->setTextRemark({});
    }
    static bool refreshed(const Material* entry)
    {
        return entry->getColorTag() == ColorTag_Red && entry->getTextRemark().strText == "kiln";
    }

    QTemporaryDir m_dir;
    MaterialManager* m_manager = nullptr;
    QtMessageHandler m_previousHandler = nullptr;
};

} // namespace

TEST_F(Saving, V1RoundTripKeepsRulesRecordsAndPictures)
{
    auto picture = v1Picture(true);
    OndraSDK::ImageISPParameters isp = picture->imageISPParams();
    OfflinePicTakedMaterial material(*picture);
    RuleInfo ellipse;
    ellipse.strName = "Ep1";
    ellipse.iPointCount = 4;
    ellipse.points[0] = {100, 200};
    ellipse.points[1] = {100, 600};
    ellipse.points[2] = {500, 600};
    ellipse.points[3] = {500, 200};
    ellipse.fEmissivity = 0.9f;
    material.addRule(new Rule(4, RuleType_Ellipse, ellipse));
    ArithmeticRuleInfo delta;
    delta.strName = "D1";
    delta.iFirstRuleId = 4;
    delta.iSecondRuleId = 100;
    delta.iSecondStat = 100;
    delta.fSecondConst = 20.5f;
    material.addArithmeticRule(new ArithmeticRule(1, ArithmeticKind_Difference, delta));
    material.cacheImages(); // the pictures come from the cache when saved

    for (int32_t agc : {4, 1}) {
        SCOPED_TRACE(agc);
        ImageProcessParam p = material.getImageProcessParam();
        p.agcMode = uint8_t(agc);
        material.setImageProcessParam(p);
        const std::shared_ptr<OndraSDK::ThermalImage> built = material.createThermalImage();
        OndraSDK::SharedBlock out;
        ASSERT_TRUE(OndraSDK::saveImage(out, built.get(), OndraSDK::Image()));
        std::unique_ptr<OndraSDK::ThermalImage> back(OndraSDK::createImage(OndraSDK::BareBlock(out.bytes(), out.length), OndraSDK::FileTypeOndraRImageV1));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->imageISPParams().agcMode, agc == 4 ? 2 : 1);
        // The writer tags the JPEGs; their pixels stay.
        EXPECT_EQ(decoded(back->thermalJPEG()), decoded(picture->thermalJPEG()));
        EXPECT_EQ(decoded(back->visibleJPEG()), decoded(picture->visibleJPEG()));
        EXPECT_FALSE(decoded(back->visibleJPEG()).isNull());
        EXPECT_EQ(back->deviceInfo().manufacturer, picture->deviceInfo().manufacturer);

        OfflinePicTakedMaterial reopened(*back);
        ASSERT_EQ(reopened.getRuleCount(), 2u);
        const RuleInfo e = reopened.getRule(4)->getRuleInfo();
        EXPECT_EQ(e.strName, "Ep1");
        for (int i : {0, 2}) {
            EXPECT_NEAR(e.points[i].x, ellipse.points[i].x, 1000.0 / 63);
            EXPECT_NEAR(e.points[i].y, ellipse.points[i].y, 1000.0 / 47);
        }
        ASSERT_NE(reopened.getArithmeticRule(1), nullptr);
        EXPECT_FLOAT_EQ(reopened.getArithmeticRule(1)->getInfo().fSecondConst, 20.5f);
        EXPECT_EQ(reopened.getArithmeticRule(1)->getInfo().iFirstRuleId, 4);
    }
}

TEST_F(Saving, KindsThatCannotBeSaved)
{
    for (int32_t kind : {4, 7}) {
        TakedMaterial material(*v1Picture());
        material.setFileType(kind);
        EXPECT_FALSE(material.saveTakedMaterial(path("x.jpg").toStdString()));
        ASSERT_FALSE(g_warnings.isEmpty());
        EXPECT_TRUE(g_warnings.last().contains(QStringLiteral("this->m_FileInfo.iFileType failed : %1").arg(kind)))
            << g_warnings.last().toStdString();
    }
    EXPECT_TRUE(files().isEmpty());

    // A hot picture without a global rule: the library refuses it, the file stays.
    auto picture = standardPicture();
    picture->setMeasureRuleInfo({});
    HotPicTakedMaterial hot(*picture);
    const Bytes original{1, 2, 3};
    ASSERT_TRUE(writeFile(path("hot.jpg"), original));
    Quillon::setLastError(0, 0);
    EXPECT_FALSE(hot.saveTakedMaterial(path("hot.jpg").toStdString()));
    EXPECT_TRUE(g_warnings.last().contains(QStringLiteral("OndraSDK::saveImage failed")));
    EXPECT_EQ(Quillon::lastErrorCode().module, 12);
    EXPECT_EQ(readFile(path("hot.jpg")), original);
}

TEST_F(Saving, ClosedLibraryDatabaseFailsTheSave)
{
    auto material = libraryMaterial("closed.jpg");
    auto* database = new FileMgmtDatabase(applicationPointer());
    ASSERT_FALSE(database->isOpened());
    material->setModified();
    EXPECT_FALSE(material->saveTakedMaterial(std::string()));
    delete database;
    EXPECT_TRUE(material->isModified());
    EXPECT_TRUE(g_warnings.last().contains(QStringLiteral("insertMateExtendData failed :")));
    const std::vector<MaterialExtendData> rows = material->ruleSummaryRows();
    ASSERT_EQ(rows.size(), 1u);
    IRTakedMaterial noRules;
    EXPECT_TRUE(noRules.ruleSummaryRows().empty());
    RuleInfo alarmed;
    alarmed.iAlarmType = 1;
    alarmed.fAlarmThreshold = 37.456f;
    noRules.addRule(new Rule(3, RuleType_Point, alarmed));
    EXPECT_EQ(noRules.ruleSummaryRows()[0].alarm_upper_threshold, 3745);
    EXPECT_EQ(noRules.ruleSummaryRows()[0].alarm_lower_threshold, 0);
}

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

namespace {

// The rule summary rows as "name|colour|alarm|upper|lower" lines, for comparison.
std::vector<std::string> described(const std::vector<MaterialExtendData>& rows)
{
    std::vector<std::string> lines;
    for (const MaterialExtendData& r : rows)
        lines.push_back(r.rule_name + '|' + std::to_string(r.rule_color) + '|' + std::to_string(r.alarm_type) + '|'
                        + std::to_string(r.alarm_upper_threshold) + '|' + std::to_string(r.alarm_lower_threshold));
    return lines;
}

// A real library database, opened from the built template in its own public folder and
// found by the save as the application object's child.
class SavingIntoTheLibrary : public Saving
{
protected:
    void SetUp() override
    {
        Saving::SetUp();
        ASSERT_TRUE(m_root.isValid());
        m_previousRoot = LocationsSetting::publicUsersDir();
        LocationsSetting::setPublicUsersDir(m_root.path());
        Sqlink::TestControl::reset();
        m_database = std::make_unique<FileMgmtDatabase>(applicationPointer());
        ASSERT_TRUE(m_database->openDatabase(CALIDREX_BIN_DIR, "CollectionDatabase.db"));
    }
    void TearDown() override
    {
        Sqlink::TestControl::reset();
        m_database.reset();
        LocationsSetting::setPublicUsersDir(m_previousRoot);
        Saving::TearDown();
    }
    std::vector<std::string> rowsOf(int libraryId)
    {
        std::vector<MaterialExtendData> rows;
        EXPECT_TRUE(m_database->getMaterialExtendData(rows, libraryId));
        return described(rows);
    }

    QTemporaryDir m_root;
    QString m_previousRoot;
    std::unique_ptr<FileMgmtDatabase> m_database;
};

} // namespace

TEST_F(SavingIntoTheLibrary, InPlaceAndSaveAsOfALibraryMaterial)
{
    auto material = libraryMaterial("lib.jpg");
    Material* entry = libraryEntry("lib.jpg");
    ASSERT_TRUE(writeFile(path("lib.jpg"), Bytes{9}));
    material->cacheImages();

    // Save as: the file is written, the library is not refreshed.
    EXPECT_TRUE(material->saveTakedMaterial(path("copy.jpg").toStdString()));
    EXPECT_FALSE(refreshed(entry));
    EXPECT_FALSE(material->isModified());
    EXPECT_EQ(material->getFilePath(), path("lib.jpg").toStdString()) << "save-as leaves the file info";
    EXPECT_EQ(material->loadedState().ruleInfos.size(), 1u);
    auto copy = reopen(path("copy.jpg"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type(), OndraSDK::FileTypeOndraRImageV1);
    EXPECT_FALSE(copy->visibleJPEG().data.isEmpty()) << "a parked visible picture is saved";

    // In place: the library entry takes the colour name, the remark and the size of the
    // thermal picture.
    material->setModified();
    EXPECT_TRUE(material->saveTakedMaterial(std::string()));
    EXPECT_TRUE(refreshed(entry));
    EXPECT_EQ(entry->getAnnotationFlag(), 1);
    const std::vector<uint8_t> thermal = material->getThermalJpegData().vecData;
    const QImage thermalPicture = QImage::fromData(thermal.data(), int(thermal.size()));
    ASSERT_FALSE(thermalPicture.isNull());
    EXPECT_EQ(entry->getPixelWidth(), thermalPicture.width());
    EXPECT_EQ(entry->getPixelHeight(), thermalPicture.height());
    EXPECT_FALSE(material->isModified());
    EXPECT_NE(reopen(path("lib.jpg")), nullptr);

    // Opened from a path: no refresh.
    material->setLibraryId(0);
    resetEntry(entry);
    EXPECT_TRUE(material->saveTakedMaterial(std::string()));
    EXPECT_FALSE(refreshed(entry));
    EXPECT_EQ(files(), (QStringList{QStringLiteral("copy.jpg"), QStringLiteral("lib.jpg")}));
}

TEST_F(SavingIntoTheLibrary, InPlaceSaveReplacesTheRuleSummaries)
{
    const std::vector<MaterialExtendData> old{{"old1", 7, 1, 100, 0}, {"old2", 8, 2, 200, 0}};
    ASSERT_TRUE(m_database->insertMateExtendData(5, old));
    ASSERT_TRUE(m_database->insertMateExtendData(6, {{"other", 9, 1, 300, 0}}));
    const std::vector<std::string> oldRows = rowsOf(5), otherRows = rowsOf(6);

    auto material = libraryMaterial("db.jpg");
    Material* entry = libraryEntry("db.jpg");
    RuleInfo alarmed;
    alarmed.strName = "P9";
    alarmed.iColor = 0xFF00FF;
    alarmed.iAlarmType = 1;
    alarmed.fAlarmThreshold = 37.456f;
    ASSERT_TRUE(material->addRule(new Rule(9, RuleType_Point, alarmed)));
    RuleInfo plain;
    plain.strName = "P3";
    plain.iColor = 0x00FF00;
    ASSERT_TRUE(material->addRule(new Rule(3, RuleType_Point, plain)));
    const std::vector<std::string> expected = described(material->ruleSummaryRows());
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(expected[1], "P3|65280|0|0|0") << "rows in rule-id order";
    EXPECT_EQ(expected[2], "P9|16711935|1|3745|0");
    // The picture's file as it was opened.
    ASSERT_TRUE(material->saveTakedMaterial(path("db.jpg").toStdString()));

    // A failing replacement (the second insert, after the delete and the first insert, or
    // the commit) and a closed database keep the old rows and the library record, and the
    // file keeps its bytes: file and row agree. The material stays modified.
    using Sqlink::TestControl::Operation;
    struct Failure
    {
        const char* what;
        std::function<void()> arrange;
    };
    const Failure failures[] = {
        {"insert", [] { Sqlink::TestControl::failCall(Operation::Exec, 3, "material_extend_data"); }},
        // The library record and the rule summaries go in one transaction.
        {"commit", [] { Sqlink::TestControl::failCall(Operation::Commit, 1); }},
        {"closed", [this] { ASSERT_TRUE(m_database->close()); }},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        resetEntry(entry);
        material->setModified();
        const QByteArray before = fileBytes(path("db.jpg"));
        f.arrange();
        EXPECT_FALSE(material->saveTakedMaterial(std::string()));
        Sqlink::TestControl::reset();
        EXPECT_TRUE(g_warnings.last().contains(QStringLiteral("insertMateExtendData failed :")));
        EXPECT_TRUE(material->isModified());
        EXPECT_FALSE(refreshed(entry)) << "the library record stays as its row";
        EXPECT_EQ(material->lastSaveFailure(), TakedMaterial::SaveFailure::Library);
        EXPECT_EQ(fileBytes(path("db.jpg")), before);
        EXPECT_NE(reopen(path("db.jpg")), nullptr);
        if (!m_database->isOpened())
            ASSERT_TRUE(m_database->openDatabase(CALIDREX_BIN_DIR, "CollectionDatabase.db"));
        EXPECT_EQ(rowsOf(5), oldRows);
    }

    // Saved: the rows are the material's rules in id order; other materials keep theirs.
    EXPECT_TRUE(material->saveTakedMaterial(std::string()));
    EXPECT_FALSE(material->isModified());
    EXPECT_EQ(rowsOf(5), expected);
    EXPECT_EQ(rowsOf(6), otherRows);

    // Save-as and a material opened from a path leave the rows.
    const auto saved = material->getRules();
    std::map<uint32_t, Rule*> none;
    material->replaceRules(none);
    for (const auto& entry : saved)
        delete entry.second;
    EXPECT_TRUE(material->saveTakedMaterial(path("copy.jpg").toStdString()));
    EXPECT_EQ(rowsOf(5), expected);
    material->setLibraryId(0);
    EXPECT_TRUE(material->saveTakedMaterial(std::string()));
    EXPECT_EQ(rowsOf(5), expected);

    // Without rules an in-place save leaves no rows.
    material->setLibraryId(5);
    EXPECT_TRUE(material->saveTakedMaterial(std::string()));
    EXPECT_TRUE(rowsOf(5).empty());
    EXPECT_EQ(rowsOf(6), otherRows);
}

namespace {

// What the library's row says of a saved picture: "colour|annotation|width x height".
std::string described(const MaterialSql& r)
{
    return std::to_string(r.color) + '|' + std::to_string(r.annotation_flag) + '|' + std::to_string(r.pixel_width)
           + 'x' + std::to_string(r.pixel_height);
}

} // namespace

// A save in place writes the library's record before the new file replaces the old one. When
// the file cannot replace it, the record goes back to what it was, in the database and in the
// library's entry: the row describes the file that is there.
TEST_F(SavingIntoTheLibrary, AFileThatCannotReplaceTheOldOneGetsTheLibrarysRecordBack)
{
    struct Case
    {
        const char* what;
        const char* name;
        bool entry; // the library holds an entry of the picture (otherwise its rule rows alone)
    };
    for (const Case c : {Case{"a library entry", "entry.jpg", true}, Case{"rule summaries alone", "rows.jpg", false}}) {
        SCOPED_TRACE(c.what);
        MaterialSql record;
        record.file_name = c.name;
        record.file_dir = path(c.name).toStdString();
        record.color = ColorTag_Blue;
        record.annotation_flag = 0;
        record.pixel_width = 7;
        record.pixel_height = 5;
        record.material_flag = 1;
        int id = 0;
        ASSERT_TRUE(m_database->addMaterial(id, record));
        ASSERT_TRUE(m_database->insertMateExtendData(id, {{"old1", 7, 1, 100, 0}, {"old2", 8, 2, 200, 0}}));
        const auto storedRecord = [this, id] {
            std::vector<MaterialSql> all;
            EXPECT_TRUE(m_database->getAllMaterials(all));
            for (const MaterialSql& r : all)
                if (r.rowid == id)
                    return r;
            ADD_FAILURE() << "no row " << id;
            return MaterialSql();
        };
        const std::string recordBefore = described(storedRecord());
        const std::vector<std::string> rulesBefore = rowsOf(id);

        auto material = libraryMaterial(c.name);
        material->setLibraryId(id);
        RuleInfo rule;
        rule.strName = "P4";
        ASSERT_TRUE(material->addRule(new Rule(4, RuleType_Point, rule)));
        Material* entry = nullptr;
        if (c.entry) {
            entry = m_manager->newMaterial(id, path(c.name).toStdString(), 1);
            entry->setFileName(c.name);
            m_manager->registerMaterial(entry);
            entry->setSqlInfo({storedRecord(), QImage()});
        }
        // The picture's file as it was opened.
        ASSERT_TRUE(material->saveTakedMaterial(path(c.name).toStdString()));
        const QByteArray fileBefore = fileBytes(path(c.name));

        material->setModified();
        g_warnings.clear();
        AtomicFile::TestControl::failNthCommit(1);
        EXPECT_FALSE(material->saveTakedMaterial(std::string()));
        AtomicFile::TestControl::reset();
        EXPECT_EQ(material->lastSaveFailure(), TakedMaterial::SaveFailure::Writing);
        EXPECT_TRUE(g_warnings.filter(QStringLiteral("did not replace the old one")).size() == 1) << g_warnings.join('\n').toStdString();
        EXPECT_TRUE(g_warnings.filter(QStringLiteral("could not be put back")).isEmpty());
        EXPECT_TRUE(material->isModified());
        EXPECT_EQ(fileBytes(path(c.name)), fileBefore);
        EXPECT_EQ(described(storedRecord()), recordBefore);
        EXPECT_EQ(rowsOf(id), rulesBefore);
        if (entry) {
            EXPECT_EQ(described(entry->sqlInfo()), recordBefore);
            EXPECT_EQ(entry->getTextRemark().strText, "") << "the entry's remark is the old file's";
        }

        // Nothing refused: the same save records the picture (the record above could change).
        EXPECT_TRUE(material->saveTakedMaterial(std::string()));
        EXPECT_EQ(rowsOf(id), described(material->ruleSummaryRows()));
        EXPECT_NE(rowsOf(id), rulesBefore);
        if (entry) {
            EXPECT_NE(described(storedRecord()), recordBefore);
            EXPECT_EQ(described(entry->sqlInfo()), described(storedRecord()));
            EXPECT_EQ(entry->getTextRemark().strText, "kiln");
        }
    }
}

namespace {

// Sets the file's modification time to seconds and nanoseconds; false when the file system
// did not keep it to the nanosecond.
bool setModificationTime(const QString& path, time_t seconds, long nanoseconds)
{
    const QByteArray name = QFile::encodeName(path);
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    struct stat info;
    return ::utimensat(AT_FDCWD, name.constData(), times, 0) == 0 && ::stat(name.constData(), &info) == 0
           && info.st_mtim.tv_sec == seconds && info.st_mtim.tv_nsec == nanoseconds;
}

} // namespace

// Another program that writes the picture's file after it was opened (or last saved) is seen,
// whatever the change keeps: its size, and its modification time to the second or to the
// nanosecond (cp -p, touch -r), written in place or put there by a rename. A file whose bytes
// are all as they were (its mode changed, or the same bytes renamed over it) did not change.
TEST_F(Saving, AnOutsideChangeOfThePicturesFileIsSeen)
{
    // A while ago, in the middle of a second.
    constexpr time_t kOpened = 1700000000;
    constexpr long kOpenedNs = 250000000;
    enum class Write { None, InPlace, Renamed, Mode };
    struct Change
    {
        const char* what;
        Write write;      // how another program changed the file
        bool otherBytes;  // every byte written is another one
        bool sameSize;    // its bytes are as many as the file's
        long keptSecond;  // >= 0: the modification time then set to kOpened and these nanoseconds
        bool changed;
    };
    const Change changes[] = {
        {"nothing", Write::None, false, true, -1, false},
        {"other bytes of the same size", Write::InPlace, true, true, -1, true},
        {"other bytes of the same size, the time's second kept", Write::InPlace, true, true, 750000000, true},
        {"a longer file, the time's second kept", Write::InPlace, true, false, 750000000, true},
        {"other bytes of the same size, the time put back", Write::InPlace, true, true, kOpenedNs, true},
        {"other bytes of the same size renamed over it, the time put back", Write::Renamed, true, true, kOpenedNs, true},
        {"the same bytes written again, the time put back", Write::InPlace, false, true, kOpenedNs, false},
        {"the same bytes renamed over it, the time put back", Write::Renamed, false, true, kOpenedNs, false},
        {"only its mode changed", Write::Mode, false, true, -1, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        auto material = libraryMaterial("outside.jpg");
        material->setLibraryId(0);
        ASSERT_TRUE(material->saveTakedMaterial(std::string()));
        ASSERT_TRUE(setModificationTime(path("outside.jpg"), kOpened, kOpenedNs))
            << "the file system keeps no nanoseconds";
        material->rememberFileState();
        EXPECT_FALSE(material->fileChangedOnDisk());
        const QByteArray opened = fileBytes(path("outside.jpg"));
        QByteArray other = opened;
        if (c.otherBytes) {
            // Every byte other, so any part of it may be looked at.
            for (char& byte : other)
                byte = char(~byte);
        }
        if (!c.sameSize)
            other.append('x');
        if (c.write == Write::InPlace || c.write == Write::Renamed) {
            const QString written = c.write == Write::Renamed ? path("outside.jpg.new") : path("outside.jpg");
            QFile file(written);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_EQ(file.write(other), other.size());
            file.close();
            if (c.write == Write::Renamed)
                ASSERT_EQ(::rename(QFile::encodeName(written).constData(), QFile::encodeName(path("outside.jpg")).constData()), 0);
            if (c.keptSecond >= 0)
                ASSERT_TRUE(setModificationTime(path("outside.jpg"), kOpened, c.keptSecond));
        } else if (c.write == Write::Mode) {
            ASSERT_TRUE(QFile::setPermissions(path("outside.jpg"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
        EXPECT_EQ(material->fileChangedOnDisk(), c.changed);
        ASSERT_TRUE(QFile::remove(path("outside.jpg")));
    }
}

TEST_F(Saving, FailedWritesLeaveTheOriginal)
{
    const Bytes original{0xAB, 0xCD, 0xEF};
    struct Case
    {
        const char* what;
        bool commit;
    };
    for (const Case c : {Case{"write", false}, Case{"commit", true}}) {
        SCOPED_TRACE(c.what);
        auto material = libraryMaterial("atomic.jpg");
        material->setLibraryId(0);
        material->setModified();
        ASSERT_TRUE(writeFile(path("atomic.jpg"), original));
        if (c.commit)
            AtomicFile::TestControl::failNthCommit(1);
        else
            AtomicFile::TestControl::failNthWrite(1);
        EXPECT_FALSE(material->saveTakedMaterial(std::string()));
        EXPECT_TRUE(g_warnings.last().contains(QStringLiteral("struFile.uSize = ")));
        EXPECT_TRUE(material->isModified());
        EXPECT_EQ(readFile(path("atomic.jpg")), original);
        EXPECT_EQ(files(), QStringList{QStringLiteral("atomic.jpg")});

        if (c.commit)
            AtomicFile::TestControl::failNthCommit(1);
        else
            AtomicFile::TestControl::failNthWrite(1);
        EXPECT_FALSE(material->saveAsStandardPicture(path("atomic.jpg").toStdString()));
        EXPECT_EQ(readFile(path("atomic.jpg")), original);
        EXPECT_EQ(files(), QStringList{QStringLiteral("atomic.jpg")});
        AtomicFile::TestControl::reset();
    }
    // The standard picture's short-write message has two blanks before "file".
    HotPicTakedMaterial hot(*standardPicture());
    AtomicFile::TestControl::failNthWrite(1);
    EXPECT_FALSE(hot.saveTakedMaterial(path("atomic.jpg").toStdString()));
    EXPECT_TRUE(g_warnings.last().contains(QStringLiteral("saveTakedMaterial:  file name = ")));
}

TEST_F(Saving, StandardPictureFromTheGlobalRule)
{
    auto material = libraryMaterial("std.jpg");
    const RawSize size = material->getRawSize();
    const uint64_t n = uint64_t(size.width) * size.height;
    std::vector<int32_t> temperatures(n);
    for (uint64_t i = 0; i < n; ++i)
        temperatures[i] = int32_t(20 * 8192 + i * 13);
    RuleResult result = material->getGlobalRule()->getRuleResult();
    result.spPointTemps = std::make_shared<std::vector<int32_t>>(temperatures);
    material->getGlobalRule()->setRuleResult(result);
    ASSERT_TRUE(material->saveAsStandardPicture(path("std.jpg").toStdString()));
    auto reopened = reopen(path("std.jpg"));
    ASSERT_NE(reopened, nullptr);
    HotPicTakedMaterial hot(*reopened);
    ASSERT_EQ(hot.irDataInfo().width, int32_t(size.width));
    const auto* values = reinterpret_cast<const float*>(hot.irDataInfo().data.bytes());
    ASSERT_EQ(hot.irDataInfo().data.length, n * 4);
    for (uint64_t i = 0; i < n; i += 97)
        EXPECT_FLOAT_EQ(values[i], float(temperatures[i] / 8192.0)) << i;
    EXPECT_TRUE(reopened->visibleJPEG().data.isEmpty()) << "a standard picture carries no visible picture";

    for (size_t count : {size_t(n - 1), size_t(0)}) {
        result.spPointTemps = std::make_shared<std::vector<int32_t>>(temperatures.begin(), temperatures.begin() + count);
        material->getGlobalRule()->setRuleResult(result);
        EXPECT_FALSE(material->saveAsStandardPicture(path("short.jpg").toStdString())) << count;
    }
    EXPECT_FALSE(QFile::exists(path("short.jpg")));
}
