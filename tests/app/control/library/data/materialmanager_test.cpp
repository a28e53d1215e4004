// The material manager: shoot-time order of the id lists, the start-up load, flags, colour
// tags, deletion, unique names, the refresh after a save and the writes still pending at
// its end.
#include "tests/app/control/library/data/librarydata_fixture.h"

#include "app/control/library/DateTimeText.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "platform/sqlink/sqlink.h"
#include "rimage/OndraJPEG.h"
#include "tests/app/control/material/material_fixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSignalSpy>

#include <algorithm>
#include <mutex>
#include <numeric>
#include <random>
#include <set>

using namespace LibraryData;

namespace {

// The insertion sort the lists are defined by, over (time, id) keys: its order and moves.
struct Keyed
{
    int64_t time;
    int id;
};
// A strict order: newer time first, then larger id, and false for two equal keys. With (200, 1),
// (100, 3) and (100, 1) the order is exactly that. Ids are unique in the lists here, so no two
// entries tie and the sorted result is unambiguous.
bool before(const Keyed& a, const Keyed& b)
{
    return a.time != b.time ? a.time > b.time : a.id > b.id;
}
// Each swap of neighbours puts exactly one wrongly ordered pair right, so the returned count
// equals the number of such pairs at the start. Three entries in full reverse order take 1 + 2 = 3
// moves. The inner loop may stop at the first neighbour in order because everything to its left is
// already sorted.
int64_t referenceInsertionSort(std::vector<Keyed>& list)
{
    int64_t moves = 0;
    for (std::size_t i = 1; i < list.size(); ++i)
        for (std::size_t j = i; j > 0 && !before(list[j - 1], list[j]); --j) {
            std::swap(list[j - 1], list[j]);
            ++moves;
        }
    return moves;
}

// Builds the record a save hands to refreshMaterialAfterSave(). Text, voice and picture can be
// left out, which leaves their fields empty, and the remark kind follows the text: 7 when there is
// one, 0 when it is empty.
Tarvik::MateExtendData refreshData(int kind, const std::string& color, const std::string& text = {},
                                   std::vector<uint8_t> voice = {}, std::vector<uint8_t> picture = {})
{
    Tarvik::MateExtendData data;
    data.iRefreshKind = kind;
    data.colorTag.strColorName = color;
    data.textRemark.strText = text;
    data.textRemark.iLength = int32_t(text.size());
    data.textRemark.iKind = text.empty() ? 0 : 7;
    data.audioRemark.data = std::move(voice);
    data.thermalPicture.vecData = std::move(picture);
    return data;
}

std::vector<uint8_t> jpegBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The colour code stored in a picture file (-1 when it cannot be read).
int storedColorCode(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    OndraSDK::ImageFeatureInfo feature;
    // The block is built from a pointer into the local byte array, which therefore has to stay
    // alive and unchanged until the call has returned.
    if (!OndraSDK::getImageFeatureInfo(
            feature, OndraSDK::BareBlock(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()))))
        return -1;
    return feature.colorTag;
}

bool writeBytes(const QString& path, const std::vector<uint8_t>& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

} // namespace

class MaterialManagerTest : public LibraryDataTest
{
protected:
    std::vector<int> first() { return m_manager->firstIdList(); }
    // Reads one value of one row as text, so numbers are compared as strings such as "3". The trim
    // removes white space around the query output. The column name goes into the SQL as it stands,
    // so pass only literal column names.
    std::string column(int id, const char* name)
    {
        return query(QStringLiteral("SELECT %1 FROM materials WHERE rowid = %2").arg(QLatin1String(name)).arg(id))
            .trimmed().toStdString();
    }
};

TEST_F(MaterialManagerTest, ShootTimeOrderOfTheLists)
{
    addMaterial(1, "a", 100);
    addMaterial(2, "b", 200);
    addMaterial(3, "c", 100);
    addMaterial(4, "d", kUnsetMaterialTime);
    struct Case
    {
        int a, b;
        bool before;
    };
    const Case cases[] = {
        {2, 1, true},  {1, 2, false}, // newer first
        {3, 1, true},  {1, 3, false}, // equal times: larger id first
        {4, 2, true},  {2, 4, false}, // the unset time before every dated one
        {1, 99, true}, {99, 1, false}, {99, 98, false}, // no Material: last
        {1, 1, false},
    };
    // Most pairs are listed in both directions, because a comparison that answers true both ways
    // would break the sort. Two ids without a Material, and an id against itself, must give false.
    for (const Case& c : cases)
        EXPECT_EQ(m_manager->compareByShootTime(c.a, c.b), c.before) << c.a << " before " << c.b;
    EXPECT_EQ(first(), (std::vector<int>{4, 2, 3, 1}));

    // Starts at 7 so that the 0 expected for an empty list proves the call wrote it. A found id
    // gives its position, here 2 for id 3 in {4, 2, 3, 1}; an id without a Material gives -1.
    int index = 7;
    std::vector<int> empty;
    EXPECT_FALSE(m_manager->findIdInTimeSortedList(empty, 2, 0, index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(m_manager->findIdInTimeSortedList(first(), 3, 0, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(m_manager->findIdInTimeSortedList(first(), 99, 0, index));
    EXPECT_EQ(index, -1);
    // Time 150 lies between 200 and 100, so id 5 must land between 2 and 3 without a separate sort
    // call.
    addMaterial(5, "e", 150);
    EXPECT_EQ(first(), (std::vector<int>{4, 2, 5, 3, 1}));
    // A listed id without a Material met by the search.
    std::vector<int> broken{4, 77, 1};
    // The search for id 3 meets 77, the middle of the three entries, and has no time to compare
    // with. It must give up and leave the index alone, which the preset 9 makes visible.
    index = 9;
    clearWarnings();
    EXPECT_FALSE(m_manager->findIdInTimeSortedList(broken, 3, 0, index));
    EXPECT_EQ(index, 9);
    EXPECT_TRUE(warnings().contains(QStringLiteral("id not found.")));
    // Ids without a Material go last, in their order.
    std::vector<int> mixed{98, 1, 97, 2};
    m_manager->sortIdList(mixed);
    EXPECT_EQ(mixed, (std::vector<int>{2, 1, 98, 97}));
}

TEST_F(MaterialManagerTest, SortOfLargeListsMatchesTheInsertionSort)
{
    // The fixed seed gives the same random numbers in each run, so a failure can be repeated.
    std::mt19937 random(7);
    const int n = 10000;
    std::vector<Keyed> keys;
    for (int id = 1; id <= n; ++id) {
        // The integer division gives neighbouring ids one time: ids 3, 4 and 5 all get 1600000060,
        // while 1 and 2 get 1600000000. Within such a run only the id decides the order.
        const int64_t time = 1600000000 + int64_t(id / 3) * 60; // runs of equal times
        Material* material = m_manager->newMaterial(id, {}, 1);
        material->setShootTime(time_t(time));
        keys.push_back({time, id});
    }
    struct Case
    {
        const char* what;
        std::function<void(std::vector<Keyed>&)> arrange;
    };
    const Case cases[] = {
        {"reversed (oldest first)", [](std::vector<Keyed>& list) { std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return before(b, a); }); }},
        {"nearly sorted",
         [&random](std::vector<Keyed>& list) {
             std::sort(list.begin(), list.end(), before);
             for (int i = 0; i < 200; ++i) {
                 // The index stays below size - 5 and the partner lies 1 to 4 places further on.
                 // With 10000 entries the highest partner is 9994 + 4 = 9998, still inside the
                 // list.
                 const std::size_t at = random() % (list.size() - 5);
                 std::swap(list[at], list[at + 1 + random() % 4]);
             }
         }},
        {"shuffled", [&random](std::vector<Keyed>& list) { std::shuffle(list.begin(), list.end(), random); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Keyed> reference = keys;
        c.arrange(reference);
        // The ids are copied before the reference is sorted, so both sorts start from the same
        // arrangement.
        std::vector<int> list;
        for (const Keyed& k : reference)
            list.push_back(k.id);
        const int64_t moves = referenceInsertionSort(reference);
        // The return value must equal the insertion sort's moves, that is, the number of wrongly
        // ordered pairs. Fully reversed, 10000 entries make 10000 * 9999 / 2 = 49995000. A faster
        // algorithm has to count these pairs, not its own steps.
        EXPECT_EQ(m_manager->sortIdList(list), moves);
        std::vector<int> expected;
        for (const Keyed& k : reference)
            expected.push_back(k.id);
        EXPECT_EQ(list, expected);
    }
}

TEST_F(MaterialManagerTest, StartUpLoadSortsOutRepairsRemarksAndLostFiles)
{
    const QString present = filePath(QStringLiteral("present.jpg"));
    const QString back = filePath(QStringLiteral("back.jpg"));
    ASSERT_TRUE(writeJpeg(present, 8, 8));
    ASSERT_TRUE(writeJpeg(back, 8, 8));
    const std::string gone = filePath(QStringLiteral("gone.jpg")).toStdString();
    // One row for each state the load tells apart: no name and flag 0, flag 3 with the file back
    // in place, flag 1 with the file gone, flag 3 with the file still gone, and three ordinary
    // rows. The rising times make the expected order easy to follow.
    const int incomplete = addRow("", present.toStdString(), 0, 1, 1700000100);
    const int returned = addRow("back.jpg", back.toStdString(), 3, 2, 1700000200);
    const int lost = addRow("lost.jpg", gone, 1, 2, 1700000300, 1);
    const int stillLost = addRow("still.jpg", gone, 3, 0, 1700000400, 1);
    const int unread = addRow("unread.jpg", present.toStdString(), 1, 2, 1700000500, 0, 4);
    const int text = addRow("text.jpg", present.toStdString(), 1, 2, 1700000600, 1);
    const int plain = addRow("plain.jpg", present.toStdString(), 1, 4, 1700000700, 4);

    ASSERT_TRUE(m_manager->loadMaterialsFromDatabase());
    // Repair rows wait for their record with the unset time: first, larger id first.
    EXPECT_EQ(first(), (std::vector<int>{returned, incomplete, plain, text, unread, stillLost, lost}));
    EXPECT_TRUE(m_manager->secondIdList().empty());
    EXPECT_EQ(m_manager->materialCount(), 7u);

    // Repair rows take their display name from the path.
    EXPECT_EQ(m_manager->getMaterial(incomplete)->getFileName(), "present.jpg");
    EXPECT_EQ(m_manager->getMaterial(returned)->getFileName(), "back.jpg");
    // The repair read both files (plain pictures, referenced where they lie).
    EXPECT_EQ(m_manager->getMaterial(incomplete)->getMaterialFlag(), 1);
    EXPECT_EQ(m_manager->getMaterial(incomplete)->getType(), 4);
    EXPECT_EQ(m_manager->getMaterial(returned)->getMaterialFlag(), 1);
    EXPECT_EQ(m_manager->getMaterial(incomplete)->getFilePath(), present.toStdString());
    // A file gone since the last run: flag 3 and type 0 in memory and table.
    Material* lostMaterial = m_manager->getMaterial(lost);
    EXPECT_EQ(lostMaterial->getMaterialFlag(), 3);
    EXPECT_EQ(lostMaterial->getType(), 0);
    // The table is checked as well as the Material, since a flag changed only in memory would be
    // gone at the next start.
    EXPECT_EQ(column(lost, "material_flag"), "3");
    EXPECT_EQ(column(lost, "type"), "0");
    EXPECT_EQ(m_manager->getMaterial(stillLost)->getMaterialFlag(), 3);
    // The row's values.
    Material* tagged = m_manager->getMaterial(unread);
    EXPECT_EQ(tagged->getColorTag(), 4);
    EXPECT_EQ(tagged->getPixelWidth(), 64);
    EXPECT_EQ(tagged->getShootTime(), time_t(1700000500));
    EXPECT_EQ(tagged->getIsReference(), 3);
    EXPECT_EQ(m_manager->getMaterialByName("text.jpg"), m_manager->getMaterial(text));
    EXPECT_EQ(m_manager->getIdByName("plain.jpg"), plain);
    EXPECT_EQ(m_manager->getIdByName("nothing"), -1);
    EXPECT_EQ(m_manager->getMaterialByName("nothing"), nullptr);
    // Only the row added with colour 4 matches. The 4 that ends the row of plain.jpg stands one
    // argument earlier and is no colour.
    EXPECT_EQ(m_manager->getIdsByColorTag(4), (std::vector<int>{unread}));
    EXPECT_TRUE(m_manager->getManagedMaterialIds().empty()) << "every row references its file";
}

TEST_F(MaterialManagerTest, LoadFailsCleanlyWithoutADatabase)
{
    addRow("x.jpg", "/nowhere/x.jpg", 1);
    // The row exists but the database is closed, so the load must return false and leave the
    // manager empty rather than partly filled.
    ASSERT_TRUE(m_database->close());
    EXPECT_FALSE(m_manager->loadMaterialsFromDatabase());
    EXPECT_EQ(m_manager->materialCount(), 0u);
    EXPECT_TRUE(first().empty());
    // Later operations fail cleanly.
    std::vector<int> ids;
    EXPECT_FALSE(m_manager->insertMaterials(ids, {"/a.jpg"}, 1));
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(m_manager->deleteMaterials({1}));
    EXPECT_FALSE(m_manager->saveMaterialRows({1}));
    EXPECT_FALSE(m_manager->setColorTag({1}, 2) && m_manager->hasMaterial(1));
    EXPECT_FALSE(m_manager->upDateBatchMterialColorTagToDB({1}, 2));
    // Up to here the database object existed but was closed; now it is gone altogether. The calls
    // below must also return false when there is no object to ask.
    m_database.reset();
    EXPECT_FALSE(m_manager->loadMaterialsFromDatabase());
    EXPECT_FALSE(m_manager->modBatchMaterialFlagInDb({1}, 1));
}

TEST_F(MaterialManagerTest, HiddenMaterialsLeaveTheListsAndTheNames)
{
    Material* a = addMaterial(1, "a.jpg", 100);
    addMaterial(2, "b.jpg", 200);
    EXPECT_FALSE(m_manager->setMaterialFlag({}, 5));
    // Ids are added as 1, 2 but the second list must read 2, 1, so it keeps the same newest-first
    // order as the first list.
    m_manager->appendIdsToList({1, 2}, false);
    EXPECT_EQ(m_manager->secondIdList(), (std::vector<int>{2, 1}));
    // The unknown id 42 is passed over and the call still succeeds, whereas the empty list above
    // counts as failure. Flag 5 takes the id out of both lists and frees its name, while the
    // Material itself lives on.
    EXPECT_TRUE(m_manager->setMaterialFlag({1, 42}, 5));
    EXPECT_EQ(a->getMaterialFlag(), 5);
    EXPECT_EQ(first(), (std::vector<int>{2}));
    EXPECT_EQ(m_manager->secondIdList(), (std::vector<int>{2}));
    EXPECT_FALSE(m_manager->containsName("a.jpg"));
    // The name is free for another material.
    m_manager->newMaterial(3, "/lib/c.jpg", 1);
    AnalyzedMaterialInfo info;
    info.sqlInfo.file_name = "a.jpg";
    ASSERT_TRUE(m_manager->applyAnalyzedInfo(3, info));
    EXPECT_EQ(m_manager->getIdByName("a.jpg"), 3);
    // Shown again: once in the first list, out of the second; its name stays with 3.
    EXPECT_TRUE(m_manager->setMaterialFlag({1}, 1));
    // The repeated call must not add id 1 a second time. Material 1 also does not win its old name
    // back: a name leads to one id, and 3 holds it now.
    EXPECT_TRUE(m_manager->setMaterialFlag({1}, 1));
    EXPECT_EQ(first(), (std::vector<int>{2, 1}));
    EXPECT_EQ(m_manager->getIdByName("a.jpg"), 3);
    // Other flags only reach the Material.
    EXPECT_TRUE(m_manager->setMaterialFlag({2}, 3));
    EXPECT_EQ(m_manager->getMaterial(2)->getMaterialFlag(), 3);
    EXPECT_EQ(first(), (std::vector<int>{2, 1}));
}

TEST_F(MaterialManagerTest, UniqueNamesForNewMaterials)
{
    addMaterial(1, "a.jpg", 1);
    addMaterial(2, "a (2).jpg", 2);
    addMaterial(3, "scan", 3);
    // Numbering starts at 2 and skips taken names: "a.jpg" and "a (2).jpg" exist, so 3 is the
    // first free number. The number goes before the ending, or at the very end when there is none,
    // as with "scan". A free name comes back unchanged.
    EXPECT_EQ(m_manager->makeUniqueName("a.jpg"), "a (3).jpg");
    EXPECT_EQ(m_manager->makeUniqueName("scan"), "scan (2)");
    EXPECT_EQ(m_manager->makeUniqueName("free.jpg"), "free.jpg");

    std::vector<int> ids;
    ASSERT_TRUE(m_manager->insertMaterials(ids, {"/lib/a.jpg", "/lib/x.jpg"}, 1));
    ASSERT_EQ(ids.size(), 2u);
    // Freshly inserted materials wait with flag 0 and no name until their analysis is applied. The
    // empty name must not be registered, as both new materials would share it.
    EXPECT_EQ(m_manager->getMaterial(ids[0])->getMaterialFlag(), 0);
    EXPECT_EQ(m_manager->getMaterial(ids[0])->getFilePath(), "/lib/a.jpg");
    EXPECT_FALSE(m_manager->containsName(""));
    AnalyzedMaterialInfo info;
    info.sqlInfo.file_name = "a.jpg";
    info.sqlInfo.material_flag = 1;
    info.sqlInfo.shoot_time = 50;
    // The wanted name belongs to material 1, so the result goes through the same numbering as
    // makeUniqueName() and becomes "a (3).jpg". Both the Material and the name lookup must carry
    // the changed name.
    ASSERT_TRUE(m_manager->applyAnalyzedInfo(ids[0], info));
    EXPECT_EQ(m_manager->getMaterial(ids[0])->getFileName(), "a (3).jpg");
    EXPECT_EQ(m_manager->getIdByName("a (3).jpg"), ids[0]);
    // A material with a name keeps it.
    info.sqlInfo.file_name = "other.jpg";
    ASSERT_TRUE(m_manager->applyAnalyzedInfo(ids[0], info));
    EXPECT_EQ(m_manager->getMaterial(ids[0])->getFileName(), "a (3).jpg");
    EXPECT_FALSE(m_manager->containsName("other.jpg"));
    EXPECT_FALSE(m_manager->applyAnalyzedInfo(999, info));
    // The rows get what the Materials hold.
    ASSERT_TRUE(m_manager->saveMaterialRows({ids[0], 999}));
    EXPECT_EQ(column(ids[0], "file_name"), "a (3).jpg");
    EXPECT_EQ(column(ids[0], "material_flag"), "1");
}

// The trash in the test's own folder and the file folder as the library folder, for as long as
// it lives.
class TrashInTestFolder
{
public:
    // The old values are read in the initialiser list, before the body overwrites them, so the
    // destructor can put them back. Keep the object in a named local for the whole test; a
    // temporary would restore the real folders at once.
    TrashInTestFolder(const QString& xdgDataHome, const QString& libraryFolder)
        : m_xdg(qgetenv("XDG_DATA_HOME")), m_library(LocationsSetting().managePath())
    {
        qputenv("XDG_DATA_HOME", xdgDataHome.toUtf8());
        LocationsSetting().setManagePath(libraryFolder);
    }
    ~TrashInTestFolder()
    {
        // qgetenv() gives a null array for a variable that was not set, which differs from one set
        // to nothing. Restoring an unset variable as an empty one would leave a changed
        // environment for later tests.
        if (m_xdg.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_xdg);
        LocationsSetting().setManagePath(m_library);
    }

private:
    QByteArray m_xdg;
    QString m_library;
};

TEST_F(MaterialManagerTest, DeletingMaterialsAndTheirFiles)
{
    const TrashInTestFolder trash(m_root.path() + QStringLiteral("/xdg"), m_files.path());
    const QString one = filePath(QStringLiteral("1.jpg")), two = filePath(QStringLiteral("2.jpg"));
    ASSERT_TRUE(writeJpeg(one, 4, 4));
    ASSERT_TRUE(writeJpeg(two, 4, 4));
    const int a = addRow("1.jpg", one.toStdString(), 1, 2, 10);
    const int b = addRow("2.jpg", two.toStdString(), 1, 2, 20);
    ASSERT_TRUE(m_manager->loadMaterialsFromDatabase());

    // One unknown id: nothing is deleted.
    EXPECT_FALSE(m_manager->deleteMaterialFiles({a, 999}));
    EXPECT_FALSE(m_manager->deleteMaterialFiles({}));
    EXPECT_TRUE(QFile::exists(one) && QFile::exists(two));
    EXPECT_TRUE(m_manager->deleteMaterialFiles({a}));
    EXPECT_FALSE(QFile::exists(one));
    EXPECT_TRUE(QFile::exists(m_root.path() + QStringLiteral("/xdg/Trash/files/1.jpg")));
    EXPECT_TRUE(m_manager->deleteMaterialFiles({a})) << "a file already gone is no failure";

    // An unknown id among known ones: the known go, the whole list reaches the database.
    QPointer<Material> deleted = m_manager->getMaterial(a);
    Sqlink::TestControl::setLogging(true);
    // Forgets earlier statements so that the ids collected below come from the one
    // deleteMaterials() call.
    Sqlink::TestControl::clearCalls();
    EXPECT_TRUE(m_manager->deleteMaterials({a, 999}));
    std::vector<int64_t> deletedIds;
    for (const auto& call : Sqlink::TestControl::calls())
        if (call.sql.find("DELETE FROM materials") != std::string::npos)
            for (const Sqlink::Value& value : call.values)
                if (const int64_t* id = std::get_if<int64_t>(&value))
                    deletedIds.push_back(*id);
    EXPECT_EQ(deletedIds, (std::vector<int64_t>{a, 999}));
    EXPECT_FALSE(m_manager->hasMaterial(a));
    EXPECT_FALSE(m_manager->containsName("1.jpg"));
    EXPECT_EQ(first(), (std::vector<int>{b}));
    EXPECT_TRUE(waitFor([&] { return deleted.isNull(); }));
    EXPECT_EQ(query(QStringLiteral("SELECT count(*) FROM materials")).trimmed().toStdString(), "1");
}

// Only files inside the library folder go, and they go to the trash; a file the trash does
// not take is reported by its id and stays.
TEST_F(MaterialManagerTest, DeletedFilesGoToTheTrashFromTheLibraryFolderOnly)
{
    // The library is a subfolder of the file folder here, so a file placed directly in the file
    // folder lies outside it.
    const QString library = m_files.path() + QStringLiteral("/library"), trashFolder = m_root.path() + QStringLiteral("/xdg/Trash");
    ASSERT_TRUE(QDir().mkpath(library));
    const TrashInTestFolder trash(m_root.path() + QStringLiteral("/xdg"), library);
    const QString inside = library + QStringLiteral("/in.jpg"), outside = filePath(QStringLiteral("out.jpg")),
                  link = library + QStringLiteral("/link.jpg");
    ASSERT_TRUE(writeJpeg(inside, 4, 4));
    ASSERT_TRUE(writeJpeg(outside, 4, 4));
    ASSERT_TRUE(QFile::link(outside, link));
    const int in = addRow("in.jpg", inside.toStdString(), 1);
    const int out = addRow("out.jpg", outside.toStdString(), 1);
    const int linked = addRow("link.jpg", link.toStdString(), 1);
    ASSERT_TRUE(m_manager->loadMaterialsFromDatabase());

    // The rows run in order on the same three files. The one that really trashes in.jpg has to
    // come last, because the two blocked attempts before it need the file still in place.
    const struct
    {
        const char* name;
        int id;
        bool blockTrash;   // a file where the trash belongs, else one where its "files" folder belongs
        bool result;
        bool fileKept;
        bool trashed;
    } cases[] = {
        {"a link out of the library folder", linked, false, true, true, false},
        {"a file outside the library folder", out, false, true, true, false},
        {"the trash cannot be made", in, true, false, true, false},
        {"the trash takes no file", in, false, false, true, false},
        {"a file of the library folder", in, false, true, false, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The previous row may have left a folder or a plain blocking file at this path.
        // removeRecursively() clears the first and QFile::remove() the second, so each row starts
        // without a trash.
        QDir(trashFolder).removeRecursively();
        QFile::remove(trashFolder);
        if (!row.result) {
            // A plain file stops a folder of the same name from being made. Depending on the row
            // it stands in for the whole trash or only for its "files" folder, and mkpath() first
            // makes the parent it needs.
            const QString blocked = row.blockTrash ? trashFolder : trashFolder + QStringLiteral("/files");
            ASSERT_TRUE(QDir().mkpath(QFileInfo(blocked).path()));
            QFile blocker(blocked);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        std::vector<int> failed;
        EXPECT_EQ(m_manager->deleteMaterialFiles({row.id}, &failed), row.result);
        // A file skipped because it lies outside the library is no failure, so its id is not
        // reported; only a file the trash refused is.
        EXPECT_EQ(failed, row.result ? std::vector<int>() : std::vector<int>{row.id});
        const QString path = QString::fromStdString(m_manager->getMaterial(row.id)->getFilePath());
        // exists() follows a link and tells about its target. The extra isSymLink() also finds a
        // link whose target is gone, so the check speaks about the entry itself.
        EXPECT_EQ(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), row.fileKept);
        EXPECT_EQ(QFileInfo(trashFolder + QStringLiteral("/files/") + QFileInfo(path).fileName()).isFile(), row.trashed);
        EXPECT_FALSE(QFile::exists(QStringLiteral("files/") + QFileInfo(path).fileName())) << "nothing in the working folder";
        // The trash keeps a ".trashinfo" entry for each file it holds. It must appear together
        // with the file, and a refused file must leave none behind.
        EXPECT_EQ(QFile::exists(trashFolder + QStringLiteral("/info/") + QFileInfo(path).fileName() + QStringLiteral(".trashinfo")),
                  row.trashed);
    }
    EXPECT_TRUE(QFile::exists(outside)) << "the link's target stays";
}

TEST_F(MaterialManagerTest, ColourTagsReachMaterialsRowsAndFiles)
{
    // Offline pictures made by the picture library (their colour code 0: none).
    const std::vector<uint8_t> picture = MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture(false));
    ASSERT_FALSE(picture.empty());
    std::vector<int> ids;
    std::vector<QString> files;
    for (int i = 0; i < 9; ++i) {
        files.push_back(filePath(QStringLiteral("t%1.jpg").arg(i)));
        ASSERT_TRUE(writeBytes(files.back(), picture));
        ids.push_back(addRow("t" + std::to_string(i) + ".jpg", files.back().toStdString(), 1, 3, 100 + i));
    }
    ASSERT_TRUE(m_manager->loadMaterialsFromDatabase());
    QSignalSpy changed(m_manager->getMaterial(ids[0]), &Material::signalColorTagChanged);
    std::vector<int> request = ids;
    // The unknown id goes in at position 3, between known ones, so the ids after it show that the
    // work does not stop there.
    request.insert(request.begin() + 3, 999);
    EXPECT_FALSE(m_manager->setColorTag({}, 5));
    ASSERT_TRUE(m_manager->setColorTag(request, 5));
    // One change gives one signal, although the Material, the row and the file are all updated by
    // the call.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<ColorTag>(), ColorTag_Blue);
    for (int id : ids)
        EXPECT_EQ(m_manager->getMaterial(id)->getColorTag(), 5);
    // The files (on the workers and this thread) and the rows are written before the call
    // returns. Blue is stored as code 3 in the files.
    for (int id : ids)
        EXPECT_EQ(column(id, "color"), "5");
    for (const QString& file : files)
        EXPECT_EQ(storedColorCode(file), 3) << file.toStdString();
}

// A tag the library refuses changes nothing (no file, no Material) and is reported.
TEST_F(MaterialManagerTest, ColourTagDatabaseFailureIsLogged)
{
    addMaterial(1, "a.jpg", 1);
    // Kept to compare with after the refused call: the Material must not show a colour that was
    // never stored.
    const int before = m_manager->getMaterial(1)->getColorTag();
    ASSERT_TRUE(m_database->close());
    std::vector<int> notSaved;
    EXPECT_FALSE(m_manager->setColorTag({1}, 2, &notSaved));
    // The ids that could not be stored come back through the optional list, so a caller can name
    // them.
    EXPECT_EQ(notSaved, std::vector<int>{1});
    EXPECT_EQ(m_manager->getMaterial(1)->getColorTag(), before);
    ASSERT_TRUE(drainPosts());
    EXPECT_TRUE(warnings().contains(QStringLiteral("upDateBatchMterialColorTagToDB failed.")));
}

// The steps build on each other: each refresh starts from the colour, remarks and thumbnail the
// earlier ones left. Reordering them changes the expected values. The row starts with annotation 1
// and colour 2, which is Red.
TEST_F(MaterialManagerTest, RefreshAfterSaveByKind)
{
    const QString file = filePath(QStringLiteral("r.jpg"));
    ASSERT_TRUE(writeJpeg(file, 8, 8));
    const int id = addRow("r.jpg", file.toStdString(), 1, 3, 100, 1, 2);
    ASSERT_TRUE(m_manager->loadMaterialsFromDatabase());
    Material* m = m_manager->getMaterial(id);
    m->setTextRemark({7, "old", 3});
    // The 90 by 60 image is held in the cache as 180 by 120, twice its size. The 40 by 40 picture
    // further down becomes 136 by 136. Both keep their proportions, and small pictures are
    // enlarged.
    QImage initial(90, 60, QImage::Format_RGB32);
    initial.fill(Qt::blue);
    m->setThumbnailImage(initial);
    // The row was loaded with another width, so 640 turning up in the table later shows that the
    // Material's own size was written.
    m->setPixelSize(640, 480);
    QSignalSpy scaled(m, &Material::signalImageScaled);

    // Kind 1 "Red" on a Red material: nothing is written.
    Sqlink::TestControl::setLogging(true);
    Sqlink::TestControl::clearCalls();
    m_manager->refreshMaterialAfterSave("r.jpg", refreshData(1, "Red"));
    ASSERT_TRUE(drainPosts());
    EXPECT_TRUE(Sqlink::TestControl::calls().empty());
    // Kind 1 "": no colour tag.
    m_manager->refreshMaterialAfterSave("r.jpg", refreshData(1, ""));
    EXPECT_EQ(m->getColorTag(), 1);
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(column(id, "color"), "1");
    // Kind 2 with an empty text and no voice: the remark is stored, annotation 4.
    m_manager->refreshMaterialAfterSave("r.jpg", refreshData(2, "Red"));
    EXPECT_EQ(m->getTextRemark().strText, "");
    EXPECT_EQ(m->getAnnotationFlag(), 4);
    EXPECT_EQ(column(id, "annotation_flag"), "4");
    // Kind 3 whose record carries the text and new voice data: 3 from the record.
    m->setTextRemark({7, "note", 4});
    m_manager->refreshMaterialAfterSave("r.jpg", refreshData(3, "", "note", {1, 2, 3}));
    EXPECT_EQ(m->getVoiceRemark().data, (std::vector<uint8_t>{1, 2, 3}));
    // The annotation value follows from which remarks are present: 1 for text alone, 3 for text
    // with voice, 4 for neither, as the steps of this test show.
    EXPECT_EQ(m->getAnnotationFlag(), 3);
    // Kind 4 undecodable: only the signal.
    scaled.clear();
    m_manager->refreshMaterialAfterSave("r.jpg", refreshData(4, "", {}, {}, {1, 2, 3}));
    EXPECT_EQ(scaled.count(), 1);
    QPixmap held;
    ASSERT_TRUE(Tarvik::TServer::pixmapCache()->find(m->thumbnailKey(), &held));
    // The size is still that of the first thumbnail: a picture that cannot be decoded must not
    // replace or remove the cached one.
    EXPECT_EQ(held.size(), QSize(180, 120));
    // Kind 4 with a picture: the thumbnail.
    m_manager->refreshMaterialAfterSave("r.jpg", refreshData(4, "", {}, {}, jpegBytes(40, 40)));
    ASSERT_TRUE(Tarvik::TServer::pixmapCache()->find(m->thumbnailKey(), &held));
    EXPECT_EQ(held.size(), QSize(136, 136));
    // Kind 0 whose picture does not decode: applied and written, size and thumbnail kept.
    m_manager->refreshMaterialAfterSave("r.jpg", refreshData(0, "Green", "saved", {}, {9, 9}));
    EXPECT_EQ(m->getColorTag(), 4);
    // The record has text but no voice, so the annotation falls from 3 to 1; kind 0 does not keep
    // the earlier voice remark in the count.
    EXPECT_EQ(m->getAnnotationFlag(), 1);
    EXPECT_EQ(m->getTextRemark().strText, "saved");
    EXPECT_EQ(m->getPixelWidth(), 640);
    ASSERT_TRUE(Tarvik::TServer::pixmapCache()->contains(m->thumbnailKey()));
    // Posted tasks run first, so the row is read after any late write that could still change it.
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(column(id, "color"), "4");
    EXPECT_EQ(column(id, "annotation_flag"), "1");
    EXPECT_EQ(column(id, "pixel_width"), "640");
    // Unknown name and other kinds: nothing.
    Sqlink::TestControl::clearCalls();
    m_manager->refreshMaterialAfterSave("nobody.jpg", refreshData(0, "Red"));
    m_manager->refreshMaterialAfterSave("r.jpg", refreshData(9, "Red"));
    ASSERT_TRUE(drainPosts());
    EXPECT_TRUE(Sqlink::TestControl::calls().empty());
    EXPECT_EQ(m->getColorTag(), 4);
}

TEST_F(MaterialManagerTest, RefreshesWriteTheirRowsAtOnce)
{
    const int a = addRow("a.jpg", "/lib/a.jpg", 1, 2, 100);
    const int b = addRow("b.jpg", "/lib/b.jpg", 1, 2, 200);
    ASSERT_TRUE(m_manager->loadMaterialsFromDatabase());
    m_manager->refreshMaterialAfterSave("a.jpg", refreshData(0, "Red", {}, {}, jpegBytes(32, 16)));
    m_manager->refreshMaterialAfterSave("b.jpg", refreshData(0, "Grey"));
    // The width comes from the 32 by 16 picture inside the refresh data. The rows are read without
    // draining posted tasks first, so a write put off to the event loop would fail these checks.
    EXPECT_EQ(m_manager->getMaterial(a)->getPixelWidth(), 32);
    EXPECT_EQ(column(a, "color"), "2");
    EXPECT_EQ(column(a, "pixel_width"), "32");
    EXPECT_EQ(column(b, "color"), "6");
}

TEST_F(MaterialManagerTest, ChangedRowsAreWrittenBeforeTheManagerEnds)
{
    const int a = addRow("a.jpg", "/lib/a.jpg", 1, 2, 100);
    const int b = addRow("b.jpg", "/lib/b.jpg", 1, 2, 200);
    ASSERT_TRUE(m_manager->loadMaterialsFromDatabase());
    ASSERT_TRUE(m_manager->setColorTag({a}, 3));
    m_manager->refreshMaterialAfterSave("b.jpg", refreshData(0, "Blue", "kept"));
    // The values are read both before and after the manager is replaced. The first reads show they
    // are stored right away, the later ones that ending the manager does not undo or overwrite
    // them.
    EXPECT_EQ(column(a, "color"), "3");
    EXPECT_EQ(column(b, "color"), "5");
    recreateManager();
    EXPECT_EQ(column(a, "color"), "3");
    EXPECT_EQ(column(b, "color"), "5");
    EXPECT_EQ(column(b, "annotation_flag"), "1");
    // Both ways to reach the manager must lead to the new one; a pointer left from the old manager
    // would be dangling.
    EXPECT_EQ(MaterialManager::instance(), m_manager);
    EXPECT_EQ(findMaterialManager(), m_manager);
    // The posted tasks of the old manager do nothing.
    ASSERT_TRUE(drainPosts());
}

TEST_F(MaterialManagerTest, ShootTimeChangesAreSortedOnce)
{
    Material* a = addMaterial(1, "a", 100);
    Material* b = addMaterial(2, "b", 200);
    Material* c = addMaterial(3, "c", 300);
    EXPECT_EQ(first(), (std::vector<int>{3, 2, 1}));
    // Adding the materials may already have sorted, so only the difference from this count says
    // anything about the changes below.
    const int runs = m_manager->sortRunCount();
    // The new times 900, 800 and 50 turn the order round completely. Each setter changes its
    // Material at once, but the list waits for the event loop, so code that reads it in between
    // still sees the old order.
    a->setShootTime(900);
    b->setShootTime(800);
    c->setShootTime(50);
    EXPECT_EQ(first(), (std::vector<int>{3, 2, 1})) << "not before the event loop runs";
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(first(), (std::vector<int>{1, 2, 3}));
    // Three changes before the event loop runs must share a single sort. One run for each change
    // would give runs + 3, which becomes costly when many materials get their times together.
    EXPECT_EQ(m_manager->sortRunCount(), runs + 1);
}
