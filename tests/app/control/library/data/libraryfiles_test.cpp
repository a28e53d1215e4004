// Library files: time-stamped names, the import into the library folder, renaming, the
// relocation of the library folder, the repair of incomplete rows and the remarks.
#include "tests/app/control/library/data/librarydata_fixture.h"

#include "core/paths/locationssetting.h"
#include "platform/sqlink/sqlink.h"
#include "rimage/OndraJPEG.h"
#include "tests/app/control/material/material_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <tuple>

#include <atomic>
#include <iterator>
#include <thread>

using namespace LibraryData;
using Sqlink::TestControl::Operation;

namespace {

// A file that cannot be opened looks the same as an empty one, so the tests compare against
// contents of at least one byte.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Builds the bytes of a saved picture whose feature information carries the given text and, on
// request, a four-byte voice remark. The remark tests look for exactly these four bytes again, and
// an empty text without voice gives a picture with no remark at all.
QByteArray offlinePicture(const std::string& text, bool voice)
{
    auto picture = MaterialFixtures::v1Picture(false);
    OndraSDK::ImageFeatureInfo feature = picture->imageFeatureInfo();
    feature.textRemark = text;
    if (voice) {
        feature.voiceFormat = 0x105;
        const uint8_t sound[4] = {1, 2, 3, 4};
        feature.voiceData.assign(sound, 4);
    }
    picture->setImageFeatureInfo(feature);
    const std::vector<uint8_t> bytes = MaterialFixtures::savedPicture(*picture);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

} // namespace

// Adds a library folder and a fixed clock to the common fixture. Sources lie in m_files and the
// library under m_library, so a file's place tells whether it is an original or a copy. A typical
// test writes a source, reserves a row for it, starts an import or repair, drains the posted work,
// and then compares three things: the path in the Material, the path in the row and the files on
// disk.
class LibraryFiles : public LibraryDataTest
{
protected:
    void SetUp() override
    {
        LibraryDataTest::SetUp();
        ASSERT_TRUE(m_library.isValid());
        // The folder is only named here, not created. Some tests rely on the import making it, and
        // others create it themselves or put a file in its place.
        m_libraryFolder = m_library.path() + QStringLiteral("/lib");
        LocationsSetting().setManagePath(m_libraryFolder);
        // With the clock standing still every stamped name is predictable, ending in
        // 20240926140509, and several imports fall into the same second, which forces the numbered
        // names.
        setTimestampClock([] { return QDateTime(QDate(2024, 9, 26), QTime(14, 5, 9)); });
    }
    void TearDown() override
    {
        // The clock is a global setting, so the fixed one is dropped here and does not reach the
        // next test.
        setTimestampClock(nullptr);
        LibraryDataTest::TearDown();
    }
    QString source(const QString& name, const QByteArray& bytes = QByteArray("picture bytes"))
    {
        const QString path = filePath(name);
        EXPECT_TRUE(writeBytes(path, bytes));
        return path;
    }
    QString inLibrary(const QString& name) const { return m_libraryFolder + QLatin1Char('/') + name; }
    // A reserved row and Material for the path (as the library window imports).
    int reserve(const QString& path, int isReference = 1)
    {
        std::vector<int> ids;
        EXPECT_TRUE(m_manager->insertMaterials(ids, {path.toStdString()}, isReference));
        // Without a reserved row the result is 0, and the failed expectation above has already
        // reported it.
        return ids.empty() ? 0 : ids.front();
    }
    // Asks the database file itself, so it shows what has been committed and not what the manager
    // holds in memory. Posted writes appear only after a drain. The output ends in a newline,
    // which is trimmed, and a row that does not exist gives an empty string.
    std::string column(int id, const char* name)
    {
        return query(QStringLiteral("SELECT %1 FROM materials WHERE rowid = %2").arg(QLatin1String(name)).arg(id))
            .trimmed()
            .toStdString();
    }

    // The library is a subfolder, which leaves room beside it for the relocation targets and the
    // changed library folders. All of them are removed with this directory.
    QTemporaryDir m_library;
    QString m_libraryFolder;
};

TEST_F(LibraryFiles, TimestampedNames)
{
    // The stamp goes in front of the extension. In the second case the only dot belongs to the
    // folder, so the stamp goes to the end of the name, and an empty path stays empty.
    EXPECT_EQ(makeTimestampedFileName("/lib/a.jpg"), "/lib/a20240926140509.jpg");
    EXPECT_EQ(makeTimestampedFileName("/lib.d/scan"), "/lib.d/scan20240926140509");
    EXPECT_EQ(makeTimestampedFileName(""), "");
}

// The file name is kept as long as it is free in the library folder. A name already taken gets the
// time stamp, and a stamped name already taken gets a counter as well, so no import overwrites an
// earlier file.
TEST_F(LibraryFiles, ImportCopiesIntoTheLibraryFolder)
{
    const QString x = source(QStringLiteral("x.jpg"), "one");
    const QString y = source(QStringLiteral("y\\z.jpg"), "two");
    const int first = reserve(x), second = reserve(y);
    ASSERT_TRUE(m_manager->importMaterialFiles({first}, {x.toStdString()}, 1));
    ASSERT_TRUE(m_manager->importMaterialFiles({second}, {y.toStdString()}, 1));
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(contents(inLibrary(QStringLiteral("x.jpg"))), QByteArray("one"));
    EXPECT_EQ(contents(inLibrary(QStringLiteral("y\\z.jpg"))), QByteArray("two")) << "a backslash is a name character";
    EXPECT_EQ(m_manager->getMaterial(first)->getFilePath(), inLibrary(QStringLiteral("x.jpg")).toStdString());
    EXPECT_EQ(column(second, "file_dir"), inLibrary(QStringLiteral("y\\z.jpg")).toStdString());
    EXPECT_TRUE(QFile::exists(x)) << "copy mode keeps the source";

    // Three more of the same name in one second: three distinct files.
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) {
        // The slash in the pattern is replaced, so this writes again0_x.jpg and so on. Each file
        // is then renamed to x.jpg in a folder of its own, which gives three different sources
        // with one base name.
        const QString again = source(QStringLiteral("again%1/x.jpg").arg(i).replace(QLatin1Char('/'), QLatin1Char('_')), QByteArray::number(i));
        QDir().mkpath(filePath(QStringLiteral("d%1").arg(i)));
        const QString same = filePath(QStringLiteral("d%1/x.jpg").arg(i));
        ASSERT_TRUE(QFile::rename(again, same));
        ids.push_back(reserve(same));
        ASSERT_TRUE(m_manager->importMaterialFiles({ids.back()}, {same.toStdString()}, 1));
    }
    ASSERT_TRUE(drainPosts());
    // The plain x.jpg was taken by the first import, so the first of the three gets the stamp
    // alone. The next two find that name taken too and get (2) and (3).
    EXPECT_EQ(m_manager->getMaterial(ids[0])->getFilePath(), inLibrary(QStringLiteral("x20240926140509.jpg")).toStdString());
    EXPECT_EQ(m_manager->getMaterial(ids[1])->getFilePath(), inLibrary(QStringLiteral("x20240926140509 (2).jpg")).toStdString());
    EXPECT_EQ(m_manager->getMaterial(ids[2])->getFilePath(), inLibrary(QStringLiteral("x20240926140509 (3).jpg")).toStdString());
    EXPECT_EQ(contents(inLibrary(QStringLiteral("x.jpg"))), QByteArray("one"));
}

// The folder setting is read at every import, on whichever thread imports: a change made
// between two imports of one thread sends the second one into the new folder.
TEST_F(LibraryFiles, ImportFollowsAChangedLibraryFolder)
{
    const QString other = m_library.path() + QStringLiteral("/other");
    // The trailing slash is deliberate: the expected path for d.jpg is built from the folder
    // without it, so a doubled slash in the row would fail the comparison.
    const QString last = m_library.path() + QStringLiteral("/last/");
    // Per import: the file name, the folder it must land in and the setting written after it.
    const std::vector<std::tuple<QString, QString, QString>> mainThread = {
        {QStringLiteral("a.jpg"), m_libraryFolder, other}, {QStringLiteral("b.jpg"), other, QString()}};
    // The worker starts with the folder the main thread set after a.jpg, so c.jpg must land in
    // "other". Only then does the worker change the setting, and d.jpg follows it to "last".
    const std::vector<std::tuple<QString, QString, QString>> worker = {
        {QStringLiteral("c.jpg"), other, last}, {QStringLiteral("d.jpg"), last.chopped(1), QString()}};
    std::vector<std::pair<int, QString>> expected;
    auto run = [&](const std::vector<std::tuple<QString, QString, QString>>& imports,
                   const std::vector<int>& ids, const std::vector<QString>& paths) {
        for (std::size_t i = 0; i < imports.size(); ++i) {
            m_manager->importMaterialFiles({ids[i]}, {paths[i].toStdString()}, 1);
            if (!std::get<2>(imports[i]).isEmpty())
                LocationsSetting().setManagePath(std::get<2>(imports[i]));
        }
    };
    auto prepare = [&](const std::vector<std::tuple<QString, QString, QString>>& imports, std::vector<int>& ids,
                       std::vector<QString>& paths) {
        // All four rows are reserved before the first import, so only the imports themselves can
        // react to a changed setting. Each file contains its own name, which lets the end of the
        // test notice swapped contents.
        for (const auto& [name, folder, change] : imports) {
            paths.push_back(source(name, name.toUtf8()));
            ids.push_back(reserve(paths.back()));
            expected.emplace_back(ids.back(), folder + QLatin1Char('/') + name);
        }
    };
    std::vector<int> mainIds, workerIds;
    std::vector<QString> mainPaths, workerPaths;
    prepare(mainThread, mainIds, mainPaths);
    prepare(worker, workerIds, workerPaths);
    run(mainThread, mainIds, mainPaths);
    // The join comes at once, so the two threads never use the manager together. It also blocks
    // the main thread's event loop, so an import that waited for that loop would hang here.
    std::thread([&] { run(worker, workerIds, workerPaths); }).join();
    ASSERT_TRUE(drainPosts());
    for (const auto& [id, path] : expected) {
        EXPECT_EQ(column(id, "file_dir"), path.toStdString());
        EXPECT_EQ(contents(path), QFileInfo(path).fileName().toUtf8());
    }
}

TEST_F(LibraryFiles, ImportIntoAFolderThatCannotBeMadeRecordsNothing)
{
    // A plain file occupies the path of the library folder, so the folder cannot be created and no
    // copy can be made.
    ASSERT_TRUE(writeBytes(m_libraryFolder, "a file where the folder belongs"));
    const QString x = source(QStringLiteral("x.jpg"));
    const int id = reserve(x);
    // The call still returns true although nothing can be copied. What matters is that the source
    // survives even in move mode (2) and that memory and row keep the old path.
    ASSERT_TRUE(m_manager->importMaterialFiles({id}, {x.toStdString()}, 2));
    ASSERT_TRUE(drainPosts());
    EXPECT_TRUE(QFile::exists(x));
    EXPECT_EQ(m_manager->getMaterial(id)->getFilePath(), x.toStdString());
    EXPECT_EQ(column(id, "file_dir"), x.toStdString());
}

// In move mode the source may be the only good copy until the row names the new one. The first
// half makes the commit fail and expects the source to stay, the second lets it succeed and
// expects the source to go.
TEST_F(LibraryFiles, MovedSourceGoesOnlyAfterTheRowsHoldTheCopy)
{
    const QString x = source(QStringLiteral("x.jpg"));
    const int id = reserve(x, 2);
    // The database refuses the new path: the source stays.
    Sqlink::TestControl::failCall(Operation::Commit, 1);
    // Success here means only that the import was accepted. The rows are written by posted work,
    // so the refused commit shows up after the drain, as a warning.
    ASSERT_TRUE(m_manager->importMaterialFiles({id}, {x.toStdString()}, 2));
    ASSERT_TRUE(drainPosts());
    Sqlink::TestControl::reset();
    EXPECT_TRUE(QFile::exists(x));
    EXPECT_EQ(column(id, "file_dir"), x.toStdString());
    EXPECT_TRUE(warnings().contains(QStringLiteral("modBatchMaterialDir failed.")));
    // Accepted: the row names the copy, then the source goes.
    const QString y = source(QStringLiteral("y.jpg"));
    const int other = reserve(y, 2);
    ASSERT_TRUE(m_manager->importMaterialFiles({other}, {y.toStdString()}, 2));
    // The copy is under way or done, but the posted commit has not run yet, so a source missing at
    // this point would have been removed too early.
    EXPECT_TRUE(QFile::exists(y)) << "not before the rows";
    ASSERT_TRUE(drainPosts());
    EXPECT_FALSE(QFile::exists(y));
    EXPECT_EQ(column(other, "file_dir"), inLibrary(QStringLiteral("y.jpg")).toStdString());
}

// Renaming works on display names and must keep the name lookup and the Material in step. The
// first part uses materials known to the manager alone, the second a real row, where a name may
// change in memory only if the database accepted it.
TEST_F(LibraryFiles, RenamingDisplayNames)
{
    addMaterial(1, "a.jpg", 10);
    addMaterial(2, "b.jpg", 20);
    // Refused are the unchanged name, a name another material already has, and a name nobody has.
    EXPECT_FALSE(m_manager->renameMaterial("a.jpg", "a.jpg"));
    EXPECT_FALSE(m_manager->renameMaterial("a.jpg", "b.jpg"));
    EXPECT_FALSE(m_manager->renameMaterial("nobody", "c.jpg"));
    EXPECT_EQ(m_manager->getIdByName("a.jpg"), 1);
    ASSERT_TRUE(m_manager->renameMaterial("a.jpg", "c.jpg"));
    EXPECT_FALSE(m_manager->containsName("a.jpg"));
    EXPECT_EQ(m_manager->getIdByName("c.jpg"), 1);
    EXPECT_EQ(m_manager->getMaterial(1)->getFileName(), "c.jpg");
    // Names that would leave the library folder or name no file are refused.
    for (const std::string& invalid : {std::string(), std::string("  \t"), std::string("."), std::string(".."),
                                       std::string("a/../b.jpg"), std::string("x\0y.jpg", 7), std::string(256, 'n')}) {
        // The refused names include one with a zero byte, built with an explicit length of 7 so
        // that the string does not end at the x, and one of 256 characters.
        EXPECT_FALSE(m_manager->renameMaterial("c.jpg", invalid)) << invalid;
        EXPECT_EQ(m_manager->getIdByName("c.jpg"), 1) << invalid;
    }
    // The limit lies between 255, accepted here, and 256, refused above. A backslash is an
    // ordinary character in a name.
    EXPECT_TRUE(MaterialManager::isValidMaterialName(std::string(255, 'n')));
    EXPECT_TRUE(MaterialManager::isValidMaterialName("back\\slash.jpg"));

    // Rows: a written name, then a refused write.
    const int row = addRow("r.jpg", "/nowhere/r.jpg", 3);
    m_manager->newMaterial(row, "/nowhere/r.jpg", 3);
    ASSERT_TRUE(m_manager->setMaterialName(row, "s.jpg"));
    EXPECT_EQ(column(row, "file_name"), "s.jpg");
    // A closed database makes every later write fail, which is how the refusal is produced.
    ASSERT_TRUE(m_database->close());
    clearWarnings();
    EXPECT_FALSE(m_manager->setMaterialName(row, "t.jpg"));
    EXPECT_FALSE(warnings().filter(QStringLiteral("soleNewName:")).isEmpty());
    // A refused write changes no name in memory either (it would go back at the next start).
    EXPECT_EQ(m_manager->getMaterial(row)->getFileName(), "s.jpg");
    // One id is known and 999 is not, and the database is closed too. The batch must fail as a
    // whole and leave the known material's name alone. An empty batch also counts as a failure.
    EXPECT_FALSE(m_manager->setMaterialNames({row, 999}, {"u.jpg", "v.jpg"}));
    EXPECT_EQ(m_manager->getMaterial(row)->getFileName(), "s.jpg");
    EXPECT_FALSE(m_manager->setMaterialNames({}, {}));
}

TEST_F(LibraryFiles, RelocationCopiesReportsAndRecords)
{
    QDir().mkpath(m_libraryFolder);
    std::vector<int> ids;
    std::vector<QString> old;
    for (int i = 0; i < 12; ++i) {
        // The files are called p00.jpg to p11.jpg while the display names are p0.jpg to p11.jpg.
        // The expected targets use the padded form, so the test shows that a relocated file keeps
        // its file name and does not take the display name.
        old.push_back(inLibrary(QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0'))));
        ASSERT_TRUE(writeBytes(old.back(), QByteArray::number(i)));
        ids.push_back(addRow("p" + std::to_string(i) + ".jpg", old.back().toStdString(), 1, 4, 100 + i));
    }
    ASSERT_TRUE(m_database->setIsReferenceBatch(ids, true));
    ASSERT_TRUE(m_manager->loadMaterialsFromDatabase());
    ASSERT_TRUE(drainPosts());
    // The materials in memory are marked as copies kept in the library as well, since these are
    // the ones whose files the relocation has to take along.
    for (int id : ids)
        m_manager->getMaterial(id)->setIsReference(1);
    QSignalSpy start(m_manager, &MaterialManager::signalPathSettingModifyStart);
    QSignalSpy progress(m_manager, &MaterialManager::signalPathSettingProgressStatic);
    QSignalSpy finished(m_manager, &MaterialManager::signalPathSettingModifyFinished);
    const QString target = m_library.path() + QStringLiteral("/moved");
    ASSERT_TRUE(m_manager->copyOrigMgmtMaterialsToNew(target));
    // The signals are counted before any drain, so they must have been sent during the call.
    // Progress carries the total and the number done: at the start, after every fifth file and at
    // the end, hence 0, 5, 10 and 12.
    ASSERT_EQ(progress.count(), 4);
    const std::vector<std::pair<int, int>> expected{{12, 0}, {12, 5}, {12, 10}, {12, 12}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::make_pair(progress[i][0].toInt(), progress[i][1].toInt()), expected[std::size_t(i)]);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_EQ(start.count(), 1);
    ASSERT_TRUE(drainPosts());
    // Checked after the drain, when memory and rows name the new place and the old files are gone.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string moved = (target + QStringLiteral("/p%1.jpg").arg(int(i), 2, 10, QLatin1Char('0'))).toStdString();
        EXPECT_EQ(m_manager->getMaterial(ids[i])->getFilePath(), moved);
        EXPECT_EQ(column(ids[i], "file_dir"), moved);
        EXPECT_FALSE(QFile::exists(old[i]));
    }
    // Same folder or an empty text: refused.
    LocationsSetting().setManagePath(target);
    // Once the setting names the target, the same call would move the folder onto itself.
    EXPECT_FALSE(m_manager->copyOrigMgmtMaterialsToNew(target));
    EXPECT_FALSE(m_manager->copyOrigMgmtMaterialsToNew(QString()));
    // No library folder setting: true, nothing, no signal.
    LocationsSetting().setManagePath(QString());
    // The earlier relocation left one entry in this spy, which must go before the count of 0 can
    // mean anything.
    start.clear();
    EXPECT_TRUE(m_manager->copyOrigMgmtMaterialsToNew(m_library.path() + QStringLiteral("/else")));
    EXPECT_EQ(start.count(), 0);
}

// Two failures in turn. A refused commit must undo the whole relocation, while a missing file must
// hold back only its own material.
TEST_F(LibraryFiles, RelocationWithAMissingFileOrARefusedDatabase)
{
    QDir().mkpath(m_libraryFolder);
    const QString a = inLibrary(QStringLiteral("a.jpg")), b = inLibrary(QStringLiteral("b.jpg"));
    ASSERT_TRUE(writeBytes(a, "a"));
    ASSERT_TRUE(writeBytes(b, "b"));
    const int first = addRow("a.jpg", a.toStdString(), 1, 4, 1);
    const int second = addRow("b.jpg", b.toStdString(), 1, 4, 2);
    ASSERT_TRUE(m_database->setIsReferenceBatch({first, second}, true));
    ASSERT_TRUE(m_manager->loadMaterialsFromDatabase());
    ASSERT_TRUE(drainPosts());
    m_manager->getMaterial(first)->setIsReference(1);
    m_manager->getMaterial(second)->setIsReference(1);

    // The database refuses: old paths in memory and rows, copies gone, old files intact.
    const QString target = m_library.path() + QStringLiteral("/t1");
    Sqlink::TestControl::failCall(Operation::Commit, 1);
    // The call returns true because the copying worked. The refusal comes with the posted write,
    // after which memory must be back on the old paths and the new copies removed.
    ASSERT_TRUE(m_manager->copyOrigMgmtMaterialsToNew(target));
    ASSERT_TRUE(drainPosts());
    Sqlink::TestControl::reset();
    EXPECT_EQ(m_manager->getMaterial(first)->getFilePath(), a.toStdString());
    EXPECT_EQ(column(first, "file_dir"), a.toStdString());
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("/a.jpg")));
    EXPECT_EQ(contents(a), QByteArray("a"));

    // A missing file: the other moves, it keeps its path, finished(false).
    ASSERT_TRUE(QFile::remove(b));
    QSignalSpy finished(m_manager, &MaterialManager::signalPathSettingModifyFinished);
    const QString next = m_library.path() + QStringLiteral("/t2");
    ASSERT_TRUE(m_manager->copyOrigMgmtMaterialsToNew(next));
    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(finished[0][0].toBool());
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(m_manager->getMaterial(first)->getFilePath(), (next + QStringLiteral("/a.jpg")).toStdString());
    EXPECT_EQ(m_manager->getMaterial(second)->getFilePath(), b.toStdString());
}

// Rows reserved but never completed are repaired by the load, according to their reference value:
// 1 copies the file into the library, 2 moves it, 3 leaves it where it is. The fourth file meets a
// different file of the same name.
TEST_F(LibraryFiles, RepairBringsFilesIntoTheLibraryFolder)
{
    QDir().mkpath(m_libraryFolder);
    const QByteArray picture = offlinePicture("", false);
    const QString copied = source(QStringLiteral("copied.jpg"), picture);
    const QString moved = source(QStringLiteral("moved.jpg"), picture);
    const QString kept = source(QStringLiteral("kept.jpg"), picture);
    const QString clash = source(QStringLiteral("clash.jpg"), picture);
    ASSERT_TRUE(writeBytes(inLibrary(QStringLiteral("clash.jpg")), "another file"));
    std::vector<int> ids;
    for (const auto& [path, reference] : std::vector<std::pair<QString, int>>{{copied, 1}, {moved, 2}, {kept, 3}, {clash, 1}}) {
        std::vector<int> reserved;
        // The rows are reserved directly in the database, without the manager, so the load finds
        // them as an interrupted import would have left them.
        ASSERT_TRUE(m_database->addMaterialDirs(reserved, {path.toStdString()}, reference));
        ids.push_back(reserved.front());
    }
    ASSERT_TRUE(m_manager->loadMaterialsFromDatabase());
    // There is no drain before this line: the repaired path, flag and type are in memory as soon
    // as the load returns, while the rows follow with the posted write-back.
    EXPECT_EQ(m_manager->getMaterial(ids[0])->getFilePath(), inLibrary(QStringLiteral("copied.jpg")).toStdString());
    EXPECT_EQ(m_manager->getMaterial(ids[0])->getMaterialFlag(), 1);
    EXPECT_EQ(m_manager->getMaterial(ids[0])->getType(), 3);
    EXPECT_TRUE(QFile::exists(moved)) << "removed only after the write-back";
    EXPECT_EQ(m_manager->getMaterial(ids[2])->getFilePath(), kept.toStdString());
    // The file already in the library holds other bytes, so it is left untouched and the repaired
    // one takes the stamped name.
    EXPECT_EQ(contents(inLibrary(QStringLiteral("clash.jpg"))), QByteArray("another file"));
    EXPECT_EQ(m_manager->getMaterial(ids[3])->getFilePath(), inLibrary(QStringLiteral("clash20240926140509.jpg")).toStdString());
    ASSERT_TRUE(drainPosts());
    EXPECT_TRUE(QFile::exists(copied));
    EXPECT_FALSE(QFile::exists(moved));
    EXPECT_EQ(column(ids[0], "file_dir"), inLibrary(QStringLiteral("copied.jpg")).toStdString());
    EXPECT_EQ(column(ids[1], "file_dir"), inLibrary(QStringLiteral("moved.jpg")).toStdString());
    EXPECT_EQ(column(ids[2], "file_dir"), kept.toStdString());
    EXPECT_EQ(column(ids[0], "material_flag"), "1");
    // An entry without a Material: false.
    EXPECT_FALSE(m_manager->analysisMaterialBroken({{999, copied.toStdString(), 3}}));
}

// A process ended between a file's copy into the library folder and its row: the next start
// takes that copy (same bytes, named by no other material) instead of copying the file again
// beside it, which would leave the first copy with no material naming it.
TEST_F(LibraryFiles, RepairTakesTheCopyAKillLeftBeforeTheRow)
{
    QDir().mkpath(m_libraryFolder);
    const QByteArray picture = offlinePicture("", false);
    struct Case
    {
        const char* name;
        int reference;
        bool namedByAnother; // a complete row of another material names the copy
        const char* wantedFile;
    };
    const Case cases[] = {
        {"left.jpg", 1, false, "left.jpg"},
        {"cut.jpg", 2, false, "cut.jpg"},
        {"taken.jpg", 1, true, "taken20240926140509.jpg"},
    };
    std::vector<int> ids;
    for (const Case& c : cases) {
        const QString name = QLatin1String(c.name);
        const QString path = source(name, picture);
        // The copy in the library has the same bytes as the source, as after a completed copy
        // whose row was never updated.
        ASSERT_TRUE(writeBytes(inLibrary(name), picture));
        if (c.namedByAnother)
            addRow(c.name, inLibrary(name).toStdString(), 1);
        std::vector<int> reserved;
        ASSERT_TRUE(m_database->addMaterialDirs(reserved, {path.toStdString()}, c.reference));
        ids.push_back(reserved.front());
    }
    ASSERT_TRUE(m_manager->loadMaterialsFromDatabase());
    ASSERT_TRUE(drainPosts());
    QStringList expectedFiles;
    // The first two cases take over the existing copy. The copy of taken.jpg belongs to another
    // material, so sharing it would tie two rows to one file, and a new stamped copy is made
    // instead.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string wanted = inLibrary(QLatin1String(c.wantedFile)).toStdString();
        EXPECT_EQ(m_manager->getMaterial(ids[i])->getFilePath(), wanted);
        EXPECT_EQ(column(ids[i], "file_dir"), wanted);
        EXPECT_EQ(column(ids[i], "material_flag"), "1");
        EXPECT_EQ(QFile::exists(filePath(QLatin1String(c.name))), c.reference != 2) << "a cut source goes, a copied one stays";
        expectedFiles << QLatin1String(c.name);
        if (c.namedByAnother)
            expectedFiles << QLatin1String(c.wantedFile);
    }
    // The folder listing is sorted by name, so the expected list must be too. It holds four files:
    // cut.jpg, left.jpg, taken.jpg and the stamped copy of the last. Any further file would be a
    // copy without a material.
    expectedFiles.sort();
    EXPECT_EQ(QDir(m_libraryFolder).entryList(QDir::Files, QDir::Name), expectedFiles)
        << "no second copy beside the one the kill left";
}

TEST_F(LibraryFiles, RepairReadsInParallelGiveTheSequentialResult)
{
    // Pictures of three kinds and a missing file, all staying where they are.
    std::vector<MaterialRepairEntry> entries;
    std::vector<int> ids;
    const std::vector<QByteArray> kinds{offlinePicture("a", false), offlinePicture("", true), QByteArray("not a picture")};
    // The kinds repeat every three files, so entries 0, 3 and 6 have a text, 1, 4 and 7 a voice,
    // and 2 and 5 are not pictures. Entry 8 names a file that was never written, so both ways of
    // reading also meet a failure.
    for (int i = 0; i < 9; ++i) {
        const QString path = i == 8 ? filePath(QStringLiteral("gone.jpg"))
                                    : source(QStringLiteral("r%1.jpg").arg(i), kinds[std::size_t(i) % kinds.size()]);
        std::vector<int> reserved;
        // Reference 3 leaves the files in place, so the second repair starts from the same paths
        // as the first.
        ASSERT_TRUE(m_manager->insertMaterials(reserved, {path.toStdString()}, 3));
        ids.push_back(reserved.front());
        entries.push_back({reserved.front(), path.toStdString(), 3});
    }
    // Collects, in the order of ids, the values to compare between the two runs. A result assigned
    // to the wrong material in the parallel run would change this list.
    auto outcome = [&] {
        std::vector<std::tuple<int, int, int, int, std::string>> seen;
        for (int id : ids) {
            const MaterialSql r = m_manager->getMaterial(id)->sqlInfo();
            seen.emplace_back(r.type, r.material_flag, r.pixel_width, r.annotation_flag, r.file_dir);
        }
        return seen;
    };
    // The switch is static and outlives the test, so turning it on again further down also
    // restores it for the tests that follow.
    MaterialManager::setParallelRepairReads(false);
    ASSERT_TRUE(m_manager->analysisMaterialBroken(entries));
    const auto sequential = outcome();
    // A new manager (the first one's write-back dropped with it) repairs the same rows at
    // its load, reading in parallel.
    MaterialManager::setParallelRepairReads(true);
    recreateManager();
    ASSERT_TRUE(m_manager->loadMaterialsFromDatabase());
    EXPECT_EQ(outcome(), sequential);
    // Two runs that failed in the same way would be equal too, so the first picture is also
    // checked against fixed values.
    EXPECT_EQ(std::get<0>(sequential[0]), 3);
    EXPECT_EQ(std::get<1>(sequential[0]), 1);
    ASSERT_TRUE(drainPosts());
}

// A flag of 0 makes the load read the remarks from the file. The results expected below are 1 for
// text alone, 3 for text and voice and 4 for neither. The later parts follow a changed flag
// through a deleted material and through a refused write.
TEST_F(LibraryFiles, RemarksAreReadAndTheirFlagsBatched)
{
    const QString both = source(QStringLiteral("both.jpg"), offlinePicture("note", true));
    const QString text = source(QStringLiteral("text.jpg"), offlinePicture("hello", false));
    const QString none = source(QStringLiteral("none.jpg"), offlinePicture("", false));
    // The video is a folder, not a picture file. It has no remark to read and must still end with
    // flag 4, or it would be looked at again at every start.
    QDir().mkpath(filePath(QStringLiteral("video.rv")));
    const int a = addRow("both.jpg", both.toStdString(), 1, 3, 1, 0);
    const int b = addRow("text.jpg", text.toStdString(), 1, 3, 2, 0);
    const int c = addRow("none.jpg", none.toStdString(), 1, 3, 3, 0);
    const int video = addRow("video.rv", filePath(QStringLiteral("video.rv")).toStdString(), 1, 7, 4, 0);
    const int known = addRow("known.jpg", both.toStdString(), 1, 3, 5, 1);
    Sqlink::TestControl::setLogging(true);
    ASSERT_TRUE(m_manager->loadMaterialsFromDatabase());
    ASSERT_TRUE(waitFor([&] { return m_manager->getMaterial(video)->getAnnotationFlag() == 4; }));
    // The first drain can run reads that post further work, such as the write of the flags, so a
    // second one follows.
    ASSERT_TRUE(drainPosts());
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(m_manager->getMaterial(a)->getAnnotationFlag(), 3);
    EXPECT_EQ(m_manager->getMaterial(a)->getTextRemark().strText, "note");
    EXPECT_EQ(m_manager->getMaterial(a)->getVoiceRemark().data, (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(m_manager->getMaterial(b)->getAnnotationFlag(), 1);
    EXPECT_EQ(m_manager->getMaterial(c)->getAnnotationFlag(), 4);
    // Flag 1 asks for the text only: the voice stays unread, the flag unchanged.
    EXPECT_EQ(m_manager->getMaterial(known)->getTextRemark().strText, "note");
    EXPECT_TRUE(m_manager->getMaterial(known)->getVoiceRemark().data.empty());
    EXPECT_EQ(m_manager->getMaterial(known)->getAnnotationFlag(), 1);
    EXPECT_EQ(column(a, "annotation_flag"), "3");
    EXPECT_EQ(column(video, "annotation_flag"), "4");
    EXPECT_TRUE(m_manager->pendingAnnotationIds().empty());
    int batches = 0;
    // Four flags changed, for a, b, c and the video. Writing each in a commit of its own would
    // give at least 4, over the limit of 2.
    for (const auto& call : Sqlink::TestControl::calls())
        if (call.operation == Operation::Commit)
            ++batches;
    EXPECT_LE(batches, 2) << "the changed flags go in few batches";

    // A material deleted before the write: the others are written, the list empties.
    auto changed = std::make_shared<MaterialSql>(m_manager->getMaterial(b)->sqlInfo());
    changed->annotation_flag = 4;
    ASSERT_TRUE(m_manager->applyRemanentInfo(changed, true));
    auto gone = std::make_shared<MaterialSql>(m_manager->getMaterial(c)->sqlInfo());
    gone->annotation_flag = 1;
    ASSERT_TRUE(m_manager->applyRemanentInfo(gone, true));
    // The flag of c is still waiting when its material goes. Its entry must disappear without
    // blocking the write of b or staying in the pending list.
    ASSERT_TRUE(m_manager->deleteMaterials({c}));
    ASSERT_TRUE(drainPosts());
    EXPECT_TRUE(m_manager->pendingAnnotationIds().empty());
    EXPECT_EQ(column(b, "annotation_flag"), "4");

    // A write the library refuses: the flag stays pending, and the refusal is announced for
    // the window to tell (the file keeps its remark, so the next start reads it again).
    QSignalSpy refused(m_manager, &MaterialManager::signalLibraryWriteFailed);
    auto again = std::make_shared<MaterialSql>(m_manager->getMaterial(b)->sqlInfo());
    again->annotation_flag = 1;
    Sqlink::TestControl::failCall(Operation::Commit, 1);
    ASSERT_TRUE(m_manager->applyRemanentInfo(again, true));
    ASSERT_TRUE(drainPosts());
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused[0][0].toInt(), int(MaterialManager::WriteKind::RemarkMarks));
    EXPECT_EQ(refused[0][1].toInt(), 1);
    EXPECT_EQ(refused[0][2].toString(), QStringLiteral("planned failure"));
    // The row keeps the 4 of the last accepted write, while b stays listed as pending, so the
    // change is not forgotten.
    EXPECT_EQ(column(b, "annotation_flag"), "4");
    EXPECT_EQ(m_manager->pendingAnnotationIds(), std::vector<int>{b});
}

// The deletion may fall before, during or after the copying of w2.jpg, depending on how the
// threads run. The expectations are therefore limited to what must hold in each of these cases.
TEST_F(LibraryFiles, RelocationOnAWorkerWhileAMaterialIsDeleted)
{
    QDir().mkpath(m_libraryFolder);
    std::vector<int> ids;
    for (int i = 0; i < 6; ++i) {
        const QString path = inLibrary(QStringLiteral("w%1.jpg").arg(i));
        ASSERT_TRUE(writeBytes(path, QByteArray::number(i)));
        ids.push_back(addRow("w" + std::to_string(i) + ".jpg", path.toStdString(), 1, 4, i));
    }
    ASSERT_TRUE(m_manager->loadMaterialsFromDatabase());
    ASSERT_TRUE(drainPosts());
    for (int id : ids)
        m_manager->getMaterial(id)->setIsReference(1);
    const QString target = m_library.path() + QStringLiteral("/worker");
    // Both values are written by the worker and read by the main thread, so they are atomic. The
    // result is stored before done, so it is ready once done is seen.
    std::atomic<bool> done{false}, result{false};
    std::thread worker([&] {
        result = m_manager->copyOrigMgmtMaterialsToNew(target);
        done = true;
    });
    ASSERT_TRUE(m_manager->deleteMaterials({ids[2]}));
    // Events are processed while waiting, so work the relocation posts to the main thread can run.
    // A plain join would block that thread instead.
    ASSERT_TRUE(waitFor([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(result.load());
    ASSERT_TRUE(drainPosts());
    // If the file had been copied before the deletion, the copy must have been removed again by
    // the time the drain ends.
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("/w2.jpg"))) << "no copy of the deleted material stays";
    EXPECT_EQ(m_manager->getMaterial(ids[0])->getFilePath(), (target + QStringLiteral("/w0.jpg")).toStdString());
}

// The import's own steps: the reserved rows with their memberships, the copy under a free
// name, the commit of path and flag together that alone lets a moved source go, and the
// roll-back of a cancel that keeps complete rows.
TEST_F(LibraryFiles, ImportStepsCommitWholeRowsAndMovedSourcesGoOnlyAfterThem)
{
    int collection = 0;
    ASSERT_TRUE(m_database->addCollection(collection, "trip"));
    const QString x = source(QStringLiteral("x.jpg"), "one"), y = source(QStringLiteral("y.jpg"), "two"),
                  z = source(QStringLiteral("z.jpg"), "three");
    std::vector<int> ids;
    ASSERT_TRUE(m_manager->insertMaterials(ids, {x.toStdString(), y.toStdString(), z.toStdString()}, 2, collection));
    ASSERT_EQ(ids.size(), 3u);
    // The membership in the collection is written together with the reservation, so all three are
    // present before any file has been copied.
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM collection_materials WHERE collections_rowid = %1").arg(collection)),
              QStringLiteral("3\n"));
    ASSERT_TRUE(QDir().mkpath(m_libraryFolder));
    // This occupies the name x.jpg, so the copy of x needs the stamped name while y.jpg keeps its
    // own.
    ASSERT_TRUE(writeBytes(inLibrary(QStringLiteral("x.jpg")), "taken"));
    std::string copyX, copyY;
    ASSERT_TRUE(MaterialManager::copyIntoLibraryFolder(x.toStdString(), true, copyX));
    ASSERT_TRUE(MaterialManager::copyIntoLibraryFolder(y.toStdString(), true, copyY));
    EXPECT_EQ(copyX, inLibrary(QStringLiteral("x20240926140509.jpg")).toStdString()) << "never over a file";
    EXPECT_EQ(contents(QString::fromStdString(copyX)), QByteArray("one"));
    // The output starts with a value that must not survive: a failed copy clears it, so a caller
    // cannot record an old path by mistake.
    std::string none = "stale";
    EXPECT_FALSE(MaterialManager::copyIntoLibraryFolder(filePath(QStringLiteral("gone.jpg")).toStdString(), false, none));
    EXPECT_EQ(none, "");

    // Builds the complete row an import commits. The file name is taken from the copy's path, so x
    // is recorded as x20240926140509.jpg, and flag 1 marks the row complete in the same write that
    // sets the path.
    auto record = [&](int id, const std::string& path) {
        MaterialSql r;
        r.rowid = id;
        r.file_name = path.substr(path.rfind('/') + 1);
        r.file_dir = path;
        r.is_reference = 2;
        r.material_flag = 1;
        return r;
    };
    // Refused: nothing written, no source removed, memory unchanged.
    Sqlink::TestControl::failCall(Operation::Commit, 1);
    // Unlike importMaterialFiles, this call reports the refused commit in its own result, so no
    // drain is needed before the checks.
    EXPECT_FALSE(m_manager->commitImportedMaterials({record(ids[0], copyX), record(ids[1], copyY)},
                                                    {x.toStdString(), y.toStdString()}));
    Sqlink::TestControl::reset();
    EXPECT_TRUE(QFile::exists(x) && QFile::exists(y));
    EXPECT_EQ(column(ids[0], "material_flag"), "0");
    EXPECT_EQ(m_manager->getMaterial(ids[0])->getFilePath(), x.toStdString());
    // Accepted: both rows complete with their copies, then the sources go.
    ASSERT_TRUE(m_manager->commitImportedMaterials({record(ids[0], copyX), record(ids[1], copyY)},
                                                   {x.toStdString(), y.toStdString()}));
    // Both sources are gone as soon as the call returns, since the commit has already happened
    // inside it.
    EXPECT_FALSE(QFile::exists(x) || QFile::exists(y));
    EXPECT_EQ(column(ids[0], "file_dir") + " " + column(ids[0], "material_flag"), copyX + " 1");
    EXPECT_EQ(m_manager->getMaterial(ids[1])->getFilePath(), copyY);
    // The cancel takes back the reserved third only.
    ASSERT_TRUE(m_manager->rollbackReservedMaterials(ids));
    // All three ids were passed to the roll-back, but the first two rows are complete by now and
    // stay. Only the third, still reserved, is removed, and its membership goes with it, which
    // leaves two.
    EXPECT_EQ(query(QStringLiteral("SELECT rowid FROM materials ORDER BY rowid")),
              QStringLiteral("%1\n%2\n").arg(ids[0]).arg(ids[1]));
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM collection_materials")), QStringLiteral("2\n"));
    EXPECT_FALSE(m_manager->hasMaterial(ids[2]));
    EXPECT_TRUE(m_manager->hasMaterial(ids[0]));
    EXPECT_TRUE(QFile::exists(z)) << "a cancelled source is never touched";
}
