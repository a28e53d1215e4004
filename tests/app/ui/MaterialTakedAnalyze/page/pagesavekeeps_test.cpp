// What the picture page's save keeps of what the user made: a file another program changed
// since it was opened is replaced only when the user says so, the user's text remark comes
// through the diagnosis of an import, a drawn rule and a save, and a save the material library
// cannot record leaves file and row as they were and says why. Over saved generated pictures.
#include "tests/app/ui/MaterialTakedAnalyze/page/page_fixture.h"

#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/material.h"
#include "app/control/library/material/materialmanager.h"
#include "core/app/tserver.h"
#include "core/files/atomicfile.h"
#include "platform/sqlink/sqlink.h"
#include "tests/app/control/diagnosis/formula_builder.h"
#include "tests/app/control/library/library_fixture.h"
#include "tests/fixtures/file_faults.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace pagekeepstest {

using pagecommandstest::StripTest;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using FileFaults::writeKeepingTime;

// A saved offline picture at path whose file carries the remark.
bool writeRemarkedPicture(const QString& path, const std::string& remark, uint8_t seed = 0)
{
    std::unique_ptr<OndraSDK::OndraRImageV1> picture = MaterialFixtures::v1Picture(false);
    OndraSDK::ImageFeatureInfo feature = picture->imageFeatureInfo();
    feature.textRemark = remark;
    feature.colorTag = int32_t(seed % 3);
    picture->setImageFeatureInfo(feature);
    return controltest::writeBytes(path, MaterialFixtures::savedPicture(*picture));
}

RuleInfo drawnPointRule(int id, const char* name)
{
    std::unique_ptr<Rule> rule(analysistest::makeRule(id, RuleType_Point, {{200, 200}}));
    RuleInfo info = rule->getRuleInfo();
    info.strName = name;
    return info;
}

class SaveKeepsTest : public StripTest
{
protected:
    void SetUp() override
    {
        StripTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override
    {
        Sqlink::TestControl::reset();
        AtomicFile::TestControl::reset();
        StripTest::TearDown();
    }
    // The picture at path opened and shown as the current group.
    uint32_t open(const QString& path)
    {
        std::unique_ptr<TakedMaterial> picture = controltest::openFile(path);
        EXPECT_TRUE(picture && picture->getFileType() == MaterialKind_OfflinePicture);
        if (!picture)
            return 0;
        const uint32_t id = add(std::move(picture));
        makeCurrentGroup({id});
        makeCurrent(id);
        takeNote();
        return id;
    }
    void save(const Testing::Answerer& answer)
    {
        Testing::clearModalCalls();
        Testing::ScopedModalAnswerer answerer(answer);
        emit m_page->toolBar()->signalSave();
    }
    QTemporaryDir m_dir;
};

} // namespace pagekeepstest

using namespace pagekeepstest;

// Another program writes the picture's file after it was opened: the save asks, "No" keeps the
// other program's file (and says so), "Yes" replaces it; a file this program wrote itself is
// replaced without a question, save after save. The other program may copy another picture
// over it, or write one of the same size and put the modification time back to the
// nanosecond, as cp -p does.
TEST_F(SaveKeepsTest, ASaveOverAFileChangedSinceItWasOpenedAsksFirst)
{
    for (const bool timeKept : {false, true}) {
        SCOPED_TRACE(timeKept ? "the same size, the time put back" : "another picture copied over it");
        const QString path = m_dir.filePath(timeKept ? QStringLiteral("bearing 2.jpg") : QStringLiteral("bearing.jpg"));
        ASSERT_TRUE(writeRemarkedPicture(path, "first"));
        const uint32_t id = open(path);
        ASSERT_NE(id, 0u);
        registered(id)->setModified(true, true);
        const QString other = m_dir.filePath(QStringLiteral("other.jpg"));
        ASSERT_TRUE(writeRemarkedPicture(other, timeKept ? "fifth" : "someone else's picture", timeKept ? 0 : 1));
        if (timeKept) {
            ASSERT_EQ(QFileInfo(other).size(), QFileInfo(path).size());
            ASSERT_NE(bytesOf(other), bytesOf(path));
            ASSERT_TRUE(writeKeepingTime(path, bytesOf(other)));
        } else {
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_TRUE(QFile::copy(other, path));
        }
        ASSERT_TRUE(QFile::remove(other));
        const QByteArray outside = bytesOf(path);

        save(Testing::reject());
        auto calls = Testing::modalCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_TRUE(calls.front().text.startsWith(QLatin1String("The file "))) << calls.front().text.toStdString();
        EXPECT_TRUE(calls.front().text.contains(QDir::toNativeSeparators(path))) << calls.front().text.toStdString();
        EXPECT_EQ(bytesOf(path), outside);
        EXPECT_EQ(takeNote(), std::make_pair(2, QStringLiteral("Saving failed: the file was changed by another program after it was opened, and it was kept as it is.")));
        EXPECT_TRUE(registered(id)->isModified());

        save(Testing::accept());
        calls = Testing::modalCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NE(bytesOf(path), outside);
        EXPECT_EQ(controltest::openFile(path)->getTextRemark().strText, "first");
        EXPECT_EQ(takeNote(), std::make_pair(0, QStringLiteral("Saved.")));

        // The file as this program's saves wrote it: the next saves ask nothing.
        for (int again = 0; again < 2; ++again) {
            registered(id)->setModified(true, true);
            save(Testing::reject());
            EXPECT_TRUE(Testing::modalCalls().empty()) << again;
            EXPECT_EQ(takeNote(), std::make_pair(0, QStringLiteral("Saved."))) << again;
        }
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), timeKept ? 2 : 1) << "no temporary file left";
    }
}

// A full disk: the note says why the picture was not saved.
TEST_F(SaveKeepsTest, ASaveThatCannotWriteSaysWhy)
{
    const QString path = m_dir.filePath(QStringLiteral("bearing.jpg"));
    ASSERT_TRUE(writeRemarkedPicture(path, "first"));
    const uint32_t id = open(path);
    registered(id)->setModified(true, true);
    const QByteArray before = bytesOf(path);
    AtomicFile::TestControl::failNthWrite(1);
    save(Testing::reject());
    const auto note = takeNote();
    EXPECT_EQ(note.first, 2);
    EXPECT_EQ(note.second, QStringLiteral("Saving failed: the file could not be written (%1). It was left as it was.").arg(QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << note.second.toStdString();
    EXPECT_EQ(bytesOf(path), before);
}

// The motor bearing's remark, written by its inspector, comes through the diagnosis that the
// opening of its group runs, a drawn rule and a save, and is in the file when it is opened
// again; with a condition stored, the summary follows it.
TEST_F(SaveKeepsTest, TheUsersRemarkIsKeptThroughTheDiagnosisARuleAndASave)
{
    const std::string remark = "Drive-end bearing 30 K above the housing";
    for (const bool withCondition : {false, true}) {
        SCOPED_TRACE(withCondition ? "a condition" : "no condition");
        const QString path = m_dir.filePath(withCondition ? QStringLiteral("Motor bearing 2.jpg") : QStringLiteral("Motor bearing.jpg"));
        ASSERT_TRUE(writeRemarkedPicture(path, remark));
        const uint32_t id = open(path);
        ASSERT_NE(id, 0u);
        if (withCondition) {
            auto* picture = registeredIr(id);
            OfflineDiagnosisData data = picture->getOfflineData();
            using namespace FormulaBuilder;
            const Stored condition = Stored::of({variable(1, 1, 1), op(2, Gt), number(3, 80)});
            std::memcpy(data.conditions(0), condition.record.data(), DiagnosisFormula::kSize);
            picture->setOfflineData(data);
        }
        // The diagnosis of the newly opened group, as the import runs it.
        ASSERT_TRUE(m_page->initialDiagnosisPending());
        QMetaObject::invokeMethod(m_page, "slotReSetDiagnos", Qt::DirectConnection);
        ASSERT_EQ(m_page->materialModel()->getTakedMaterial(), registered(id));
        emit m_page->workArea()->signalAddRule(7, drawnPointRule(7, "P7"), RuleType_Point);
        ASSERT_NE(registered(id)->getRule(7), nullptr);
        save(Testing::reject());
        EXPECT_EQ(takeNote().first, 0);
        const std::string stored = controltest::openFile(path)->getTextRemark().strText;
        if (withCondition) {
            EXPECT_EQ(stored.substr(0, remark.size() + 1), remark + "\n") << stored;
            EXPECT_NE(stored.find("MaxT>80"), std::string::npos) << stored;
        } else {
            EXPECT_EQ(stored, remark);
        }
    }
}

// A save of a library picture the library cannot record (its folder takes no journal): the
// file keeps its bytes, the row its colour tag and annotation flag, the library's material
// what the row says, and the note says why. With the library writable the save records all of
// it.
TEST_F(SaveKeepsTest, ASaveTheLibraryCannotRecordLeavesFileAndRowAndSaysWhy)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    LibraryFixture::usePublicRoot(root.path());
    Sqlink::TestControl::reset();
    auto database = std::make_unique<FileMgmtDatabase>(applicationPointer());
    ASSERT_TRUE(database->openDatabase(LibraryFixture::templateFolder().toStdString(), "CollectionDatabase.db"));
    const QString path = m_dir.filePath(QStringLiteral("cabinet.jpg"));
    ASSERT_TRUE(writeRemarkedPicture(path, ""));
    LibraryFixture::sqliteTool(LibraryFixture::databasePath(),
                               QStringLiteral("INSERT INTO materials (rowid, file_name, file_dir, is_reference, type, color, "
                                              "material_flag, annotation_flag) VALUES (1, 'cabinet.jpg', '%1', 3, 3, 1, 1, 4)")
                                   .arg(path),
                               false);
    auto manager = std::make_unique<MaterialManager>();
    ASSERT_TRUE(manager->loadMaterialsFromDatabase());
    ASSERT_NE(manager->getMaterial(1), nullptr);
    const uint32_t id = open(path);
    registered(id)->setLibraryId(1);
    TextRemarkInfo remark = registered(id)->getTextRemark();
    remark.strText = "Terminal L2 hot";
    registered(id)->setTextRemark(remark);
    registered(id)->setModified(true, true);
    auto row = [&](const char* column) {
        return LibraryFixture::sqliteTool(LibraryFixture::databasePath(),
                                          QStringLiteral("SELECT %1 FROM materials WHERE rowid = 1").arg(QLatin1String(column)))
            .trimmed();
    };
    const QByteArray before = bytesOf(path);

    Sqlink::TestControl::setFileFault(Sqlink::TestControl::FileFault::RefuseJournal, true, "CollectionDatabase.db");
    save(Testing::reject());
    Sqlink::TestControl::clearFileFaults();
    const auto note = takeNote();
    EXPECT_EQ(note.first, 2);
    EXPECT_TRUE(note.second.startsWith(QLatin1String("Saving failed: the material library could not record it ("))) << note.second.toStdString();
    EXPECT_TRUE(note.second.contains(QLatin1String("unable to open database file"))) << note.second.toStdString();
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(row("annotation_flag"), QStringLiteral("4"));
    EXPECT_EQ(manager->getMaterial(1)->getAnnotationFlag(), 4);
    EXPECT_TRUE(registered(id)->isModified());
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cabinet.jpg")});

    save(Testing::reject());
    EXPECT_EQ(takeNote(), std::make_pair(0, QStringLiteral("Saved.")));
    EXPECT_EQ(controltest::openFile(path)->getTextRemark().strText, "Terminal L2 hot");
    EXPECT_EQ(row("annotation_flag"), QStringLiteral("1"));
    EXPECT_EQ(manager->getMaterial(1)->getAnnotationFlag(), 1);
    manager.reset();
    database.reset();
}
