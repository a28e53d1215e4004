// The library window's changes to library materials over real pictures in a temporary library
// folder: colour tags (memory, database, file and the opened copy), deleting (a custom
// collection's membership, the library with its files going to the trash, files outside the
// library folder and files that cannot be moved kept), and refreshing lost and returned files.
#include "tests/app/ui/materialsMgmt/materialsmgmt_ops_fixture.h"

#include "app/control/library/material/material.h"
#include "app/control/material/materialfiles.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "tests/app/control/material/material_fixtures.h"
#include "core/files/atomicfile.h"
#include "app/ui/materialsMgmt/localtabpreview.h"
#include "app/ui/materialsMgmt/materialinfowidget.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "app/ui/materialsMgmt/refreshmaterialtask.h"
#include "app/ui/materialsMgmt/viewWidget/scrollareaitemwgt.h"
#include "app/ui/materialsMgmt/viewWidget/viewwidget.h"
#include "app/ui/materialsMgmt/viewWidget/materiallistview.h"
#include "app/control/library/collection/allcollection.h"
#include "app/model/collectiondelegates.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QThread>

#include <numeric>

using namespace MgmtWindowFixture;

namespace {

using OperationsTests = OperationsTest;

// Tags three library materials red: a video, one that is red already and an untagged one that is
// also open in the working set. Of the three, only the untagged one has anything to change, so the
// opened copy, the change signal, the database and the file are all checked through material 3.
TEST_F(OperationsTests, ColourTagsSkipVideosAndReachTheOpenedCopy)
{
    const QString video = libraryFile(QStringLiteral("v.hrv")), red = libraryFile(QStringLiteral("red.jpg")),
                  other = libraryFile(QStringLiteral("other.jpg"));
    for (const QString& path : {video, red, other})
        ASSERT_TRUE(writePicture(path, true));
    // The arguments after the path are the lead mode, the type and the colour tag. Type 7 makes
    // material 1 the video of this test; the other two have type 2 and differ only in their tag.
    storeMaterial(1, video, 1, 7, 1);
    storeMaterial(2, red, 1, 2, ColorTag_Red);
    storeMaterial(3, other, 1, 2, ColorTag_None);
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    unsigned opened = 0;
    // The open copy gets an id of its own, written into opened. It is a different number space
    // from the library id 3, so the later lookups in the registry and the signal's argument go by
    // opened.
    ASSERT_TRUE(workingSet()->addMaterialById(opened, 3));
    // The spy is attached after the picture was opened, so a signal sent by the opening itself
    // cannot enter the count of 1 expected below.
    QSignalSpy changed(workingSet(), &TakedCollection::signalMaterialGroupchanged);

    checkMaterials({1, 2, 3});
    w->onColorTagClicked(ColorTag_Red);
    EXPECT_EQ(m_manager->getMaterial(1)->getColorTag(), ColorTag_None) << "videos keep their tags";
    EXPECT_EQ(m_manager->getMaterial(3)->getColorTag(), ColorTag_Red);
    const Message message = takeMessage();
    EXPECT_EQ(message.kind, 2);
    EXPECT_EQ(message.text, QStringLiteral("Videos keep their colour tags."));
    ASSERT_EQ(changed.count(), 1);
    // The signal carries the ids of the opened copies, not the library ids: material 3 is reported
    // as opened, and materials 1 and 2, which are not open, add nothing to the list.
    EXPECT_EQ(changed.at(0).at(0).value<QVector<int>>(), QVector<int>({int(opened)}));
    EXPECT_EQ(m_registry->getTakedMaterial(opened)->getColorTagName(), "Red");
    // Memory changes at once, but the database is written later, so the column is polled for up to
    // 30 seconds. Red is stored as the text "2"; material 2 was stored with it from the start and
    // needs no wait.
    ASSERT_TRUE(waitFor([&] { return column(3, "color") == QLatin1String("2"); }, 30000)) << column(3, "color").toStdString();
    EXPECT_EQ(column(2, "color"), QStringLiteral("2"));
    MaterialSql record;
    // The picture file carries a colour in its own record as well. It is read again in each round
    // of the wait because the file is also written some time after the click.
    ASSERT_TRUE(waitFor([&] {
        readMaterialFileInfo(record, other.toStdString());
        return record.color == ColorTag_Red;
    }, 30000));

    // Resetting changes the video too and leaves the untagged material (open) alone.
    m_manager->getMaterial(1)->setColorTag(ColorTag_Blue);
    // The tag is set on the library material directly, past the window, so the opened copy is not
    // told and stays red. That difference shows afterwards whether resetColorTag touched material
    // 3: the copy would lose its red and the signal would be counted.
    m_manager->getMaterial(3)->setColorTag(ColorTag_None);
    changed.clear();
    w->resetColorTag();
    EXPECT_EQ(m_manager->getMaterial(1)->getColorTag(), ColorTag_None);
    EXPECT_EQ(m_manager->getMaterial(2)->getColorTag(), ColorTag_None);
    EXPECT_EQ(changed.count(), 0) << "the open untagged material was skipped";
    EXPECT_EQ(m_registry->getTakedMaterial(opened)->getColorTagName(), "Red");
}

// One row of the deletion test: what is asked for, how the dialog is answered, and the state
// expected in memory, database, collection and trash. Remaining and members must be listed in
// ascending order, since they are compared as whole vectors with ascending ones.
struct DeleteCase
{
    const char* name;
    bool customCollection;
    std::vector<int> ids;
    bool accept;
    bool blockTrash;
    std::vector<int> remaining;  // in the library afterwards
    std::vector<int> members;    // of the custom collection afterwards
    // Names 1, 2 or 5 only: those are the files looked up in the trash afterwards. Material 6 has
    // no file on the disk, and the files of 3 and 4 are expected to stay in place in all rows.
    std::vector<int> trashed;    // files in the trash
    QString question;            // empty: none asked
    // Left as {} in the rows where the window is to say nothing; kind and text are compared in
    // those rows too.
    Message message;
};

// Materials 1 (copy) and 2 (cut) keep their files in the library folder, 3 (index) names a
// file there too, 4 (a copy whose copy never happened) names the user's file outside it, 5 and 6 have no type (unusable) and
// 5 has a file in the library folder. The custom collection "Site" holds 1, 2 and 5.
TEST_F(OperationsTests, DeletingFollowsTheCollectionAndKeepsFilesOutsideTheLibrary)
{
    // Traced for ids 1 and 5 from "Site": 1 is usable, so it leaves the collection but stays in
    // the library; 5 is unusable, so it is deleted with its file. That leaves 1, 2, 3, 4, 6 in the
    // library and 2 in "Site". With the trash blocked, 1 and 2 keep their records because their
    // files cannot be moved, while 3 needs no move and goes. One unknown id refuses the whole
    // request without a question, so 1 stays.
    const DeleteCase cases[] = {
        {"from a custom collection", true, {1, 2}, true, false, {1, 2, 3, 4, 5, 6}, {5}, {}, QStringLiteral("take 2 out?"), {}},
        {"from a custom collection with an unusable one", true, {1, 5}, true, false, {1, 2, 3, 4, 6}, {2}, {5},
         QStringLiteral("take 1 out, 1 unusable?"), {}},
        {"from the library", false, {1, 2, 3, 4}, true, false, {5, 6}, {5}, {1, 2}, QStringLiteral("delete 4?"), {}},
        {"declined", false, {1, 2, 3, 4}, false, false, {1, 2, 3, 4, 5, 6}, {1, 2, 5}, {}, QStringLiteral("delete 4?"), {}},
        {"one unusable", false, {6}, true, false, {1, 2, 3, 4, 5}, {1, 2, 5}, {}, QStringLiteral("Delete the selected invalid material from the library? Its file in the library folder is moved to the trash."), {}},
        {"two unusable", false, {5, 6}, true, false, {1, 2, 3, 4}, {1, 2}, {5}, QStringLiteral("delete 2 unusable?"), {}},
        {"an unknown id", false, {1, 99}, true, false, {1, 2, 3, 4, 5, 6}, {1, 2, 5}, {}, QString(), {}},
        {"the trash refuses", false, {1, 2, 3}, true, true, {1, 2, 4, 5, 6}, {1, 2, 5}, {}, QStringLiteral("delete 3?"),
         {2, QStringLiteral("2 files kept")}},
    };
    for (const DeleteCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row starts from an empty library folder and no trash. The extra QFile::remove
        // covers a plain file standing at the trash path, which removeRecursively, made for
        // directories, would leave there.
        QDir(libraryPath()).removeRecursively();
        QDir(trashFolder()).removeRecursively();
        QFile::remove(trashFolder());
        ASSERT_TRUE(QDir().mkpath(libraryPath()));
        const QString index = libraryFile(QStringLiteral("3.jpg")), source = localPath(QStringLiteral("source.jpg"));
        // No picture is written for material 6: its record names 6.jpg, but there is no such file,
        // so deleting it moves nothing to the trash.
        for (const QString& path : {libraryFile(QStringLiteral("1.jpg")), libraryFile(QStringLiteral("2.jpg")), index,
                                    source, libraryFile(QStringLiteral("5.jpg"))})
            ASSERT_TRUE(writePicture(path));
        storeMaterial(1, libraryFile(QStringLiteral("1.jpg")), 1);
        storeMaterial(2, libraryFile(QStringLiteral("2.jpg")), 2);
        storeMaterial(3, index, 3);
        storeMaterial(4, source, 1);
        storeMaterial(5, libraryFile(QStringLiteral("5.jpg")), 1, 0);
        storeMaterial(6, libraryFile(QStringLiteral("6.jpg")), 1, 0);
        storeCollection("Site", {1, 2, 5});
        MaterialsMgmt* w = makeLibraryWindow();
        ASSERT_NE(w, nullptr);
        // Picks the one custom collection in the list and switches the "all" button off, so that
        // the deletion applies to the collection. Without this the window stays on the whole
        // library and the same ids would be deleted instead of taken out. Type 5 is the custom
        // kind, the same number getCollection is asked with below.
        if (row.customCollection) {
            QListView* list = w->collectionsList()->listView();
            list->setCurrentIndex(list->model()->index(0, 0));
            w->collectionsList()->allButton()->setChecked(false);
            ASSERT_EQ(w->collectionsList()->currentCollection()->getType(), 5);
        }
        if (row.blockTrash) {
            // The trash takes no file: a file stands where its "files" folder belongs (file
            // permissions would not stop the super-user).
            ASSERT_TRUE(QDir().mkpath(trashFolder()));
            // The file stays on the disk when blocker closes at the end of this block, so "files"
            // cannot be made a folder during the deletion. The next row's removeRecursively takes
            // it away again.
            QFile blocker(trashFolder() + QStringLiteral("/files"));
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        QStringList questions;
        {
            // The answerer has to be in place before the call, because the question is a modal
            // dialog and deleteMaterialsByIds waits for its answer. It lives just for this block
            // and collects the text of the questions in questions.
            T::ScopedModalAnswerer answerer(answering(row.accept, questions));
            w->deleteMaterialsByIds(row.ids);
        }
        // The whole list is compared, so a second question, or one asked where none is expected,
        // fails the row as much as a wrong text does.
        EXPECT_EQ(questions, row.question.isEmpty() ? QStringList() : QStringList {row.question});
        std::vector<int> remaining;
        // Goes through all six ids, so that memory and database must agree for the deleted and for
        // the kept ones: a material still held in memory needs its row, and one gone from memory
        // must give an empty column.
        for (int id = 1; id <= 6; ++id)
            if (m_manager->hasMaterial(id)) {
                remaining.push_back(id);
                EXPECT_EQ(column(id, "rowid"), QString::number(id));
            } else {
                EXPECT_EQ(column(id, "rowid"), QString()) << id;
            }
        EXPECT_EQ(remaining, row.remaining);
        Collection* site = m_collections->getCollection(5, "Site");
        ASSERT_NE(site, nullptr);
        std::vector<int> members = site->getMaterialIds();
        std::sort(members.begin(), members.end());
        EXPECT_EQ(members, row.members);
        // A file is either in the library folder or in the trash, not in both and not lost. The
        // trash is laid out as on the Linux desktop: the file under files and a description of the
        // same name with .trashinfo under info, and the two must appear together.
        for (int id : {1, 2, 5}) {
            const bool trashed = std::find(row.trashed.begin(), row.trashed.end(), id) != row.trashed.end();
            const QString name = QStringLiteral("%1.jpg").arg(id);
            EXPECT_EQ(QFile::exists(libraryFile(name)), !trashed) << id;
            EXPECT_EQ(QFileInfo(trashFolder() + QStringLiteral("/files/") + name).isFile(), trashed) << id;
            EXPECT_EQ(QFile::exists(trashFolder() + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo")), trashed)
                << id;
        }
        // The user's file outside the library and the indexed file stay on the disk in all rows,
        // also where the records of 3 and 4 are deleted.
        EXPECT_TRUE(QFile::exists(source) && QFile::exists(index));
        const Message message = takeMessage();
        EXPECT_EQ(message.kind, row.message.kind);
        EXPECT_EQ(message.text, row.message.text);
        // Takes the row's state down from the outside in: the window first, then the collections,
        // then the materials still in memory, last the database rows. After that ids 1 to 6 and
        // "Site" can be stored afresh. Nothing obtained from the window or the collections is used
        // past this point.
        m_frame.reset();
        delete m_collections;
        m_collections = nullptr;
        for (int id = 1; id <= 6; ++id)
            if (m_manager->hasMaterial(id))
                m_manager->deleteMaterials({id});
        // The memberships have a table of their own and are emptied with the other two; otherwise
        // the members of this row's "Site" would still be in the database when the next row stores
        // its own.
        LibraryFixture::sqliteTool(LibraryFixture::databasePath(),
                                   QStringLiteral("DELETE FROM materials; DELETE FROM collection_materials; DELETE FROM collections"),
                                   false);
        EXPECT_TRUE(drainPosts());
    }
}

// A file deleted outside the program marks its material lost in memory and in the database;
// restored, it is read again in the background and stored without a new file. The tests of
// the files ran off the GUI thread.
TEST_F(OperationsTests, RefreshFindsLostAndReturnedFiles)
{
    const QString kept = libraryFile(QStringLiteral("kept.jpg")), lost = libraryFile(QStringLiteral("lost.jpg"));
    ASSERT_TRUE(writePicture(kept));
    ASSERT_TRUE(writePicture(lost, true));
    storeMaterial(1, kept, 1);
    storeMaterial(2, lost, 2);
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    // Removed after the window was built, so the material starts as present and it is the refresh
    // that has to find the loss.
    ASSERT_TRUE(QFile::remove(lost));
    QSignalSpy changed(w->materialModel(), &QAbstractItemModel::dataChanged);
    w->refreshView();
    // refreshView returns before the files are tested, so the appearing message serves as the sign
    // that the refresh has finished. The flags in memory and in the database are then read without
    // a further wait: 3 is a lost file, 1 a present one.
    ASSERT_TRUE(waitFor([&] { return w->messageBar() != nullptr; }, 30000));
    Message message = takeMessage();
    EXPECT_EQ(message.kind, 0);
    EXPECT_EQ(message.text, QStringLiteral("Refreshed."));
    EXPECT_EQ(m_manager->getMaterial(2)->getMaterialFlag(), 3);
    EXPECT_EQ(m_manager->getMaterial(1)->getMaterialFlag(), 1);
    EXPECT_EQ(column(2, "material_flag"), QStringLiteral("3"));
    EXPECT_GE(changed.count(), 1);
    // The null check comes first because a null pointer also differs from the current thread: the
    // comparison below would pass although no check had run.
    ASSERT_NE(lastRefreshCheckThread(), nullptr);
    EXPECT_NE(lastRefreshCheckThread(), QThread::currentThread());

    ASSERT_TRUE(writePicture(lost, true));
    // Counted after the picture is back, so the number includes it. An equal count after the
    // refresh shows that reading the file again added no copy beside it.
    const int files = filesIn(libraryPath());
    w->refreshView();
    ASSERT_TRUE(waitFor([&] { return m_manager->getMaterial(2)->getMaterialFlag() == 1; }, 30000));
    EXPECT_EQ(column(2, "material_flag"), QStringLiteral("1"));
    // The 2 is the lead mode given to storeMaterial above. Reading the file again must renew what
    // comes from the picture without turning the material into one of another mode or giving it
    // another path or name.
    EXPECT_EQ(m_manager->getMaterial(2)->getIsReference(), 2) << "the lead mode stays";
    EXPECT_EQ(m_manager->getMaterial(2)->getFilePath(), lost.toStdString());
    EXPECT_EQ(m_manager->getMaterial(2)->getFileName(), "lost.jpg");
    EXPECT_EQ(filesIn(libraryPath()), files) << "no copy in the library folder";
    takeMessage();

    // A material deleted before the re-read result arrives is skipped.
    MaterialInfo info;
    // Id 77 was not stored in this test, so to the window it looks like a material deleted in the
    // meantime. Handing the result over directly avoids having to time a deletion against the
    // background reading.
    info.sqlInfo.rowid = 77;
    w->applyRefreshedMaterials({info});
    EXPECT_FALSE(m_manager->hasMaterial(77));
}

// A library picture whose file stopped reading after it was added (cut short, or another
// program's bytes over it) is read again by a refresh and listed as a file the program does
// not read, in memory and in the database; a picture that reads beside it keeps its record,
// and once the file reads again the next refresh lists it as the picture it is.
TEST_F(OperationsTests, RefreshListsAPictureThatNoLongerReadsAsNoPicture)
{
    const std::vector<uint8_t> v1 = MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture());
    const QString kept = libraryFile(QStringLiteral("kept.jpg")), broken = libraryFile(QStringLiteral("broken.jpg"));
    ASSERT_TRUE(writePicture(kept));
    // Opening with WriteOnly empties the file first, so a smaller length really leaves a shorter
    // file. The length is separate from the bytes so that the whole and the cut picture come from
    // the same data. The file is closed on return, before a refresh looks at it.
    const auto write = [](const QString& path, const std::vector<uint8_t>& bytes, std::size_t length) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(reinterpret_cast<const char*>(bytes.data()), qint64(length)) == qint64(length);
    };
    ASSERT_TRUE(write(broken, v1, v1.size()));
    // The two types differ, 4 and 3, so that a mix-up of the records would show: kept has to come
    // through with 4, and broken has to go from 3 to 0 and back to 3.
    storeMaterial(1, kept, 1, 4);
    storeMaterial(2, broken, 1, 3);
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    // The row is looked up anew on each call, since a refresh may rearrange the model and an index
    // kept from before could then point at another material.
    const auto fileState = [&](int id) {
        const int row = w->materialModel()->rowOfId(id);
        return w->materialModel()->index(row, 0).data(FileStateRole).toInt();
    };
    ASSERT_EQ(fileState(2), 1);
    // Half of the bytes remain: the file still exists, so a test of existence alone would find
    // nothing wrong, but it can no longer be read as a picture.
    ASSERT_TRUE(write(broken, v1, v1.size() / 2));
    w->refreshView();
    ASSERT_TRUE(waitFor([&] { return m_manager->getMaterial(2)->getType() == 0; }, 30000));
    EXPECT_EQ(m_manager->getMaterial(2)->getMaterialFlag(), 2);
    EXPECT_EQ(fileState(2), 2) << "listed as a material to analyse";
    // Memory is updated before the database is certain to be, hence a second wait on the type
    // column. Once the type is there the flag must be there too, so it is read without waiting.
    ASSERT_TRUE(waitFor([&] { return column(2, "type") == QLatin1String("0"); }, 30000)) << column(2, "type").toStdString();
    EXPECT_EQ(column(2, "material_flag"), QStringLiteral("2"));
    EXPECT_EQ(m_manager->getMaterial(1)->getType(), 4);
    EXPECT_EQ(m_manager->getMaterial(1)->getMaterialFlag(), 1);
    EXPECT_EQ(m_manager->getMaterial(2)->getFileName(), "broken.jpg");
    takeMessage();

    // Writes the same bytes as at the start. The stored type is 0 by now, so the 3 expected below
    // has to come from reading the file again and not from the old record.
    ASSERT_TRUE(write(broken, v1, v1.size()));
    w->refreshView();
    ASSERT_TRUE(waitFor([&] { return m_manager->getMaterial(2)->getType() == 3; }, 30000));
    EXPECT_EQ(m_manager->getMaterial(2)->getMaterialFlag(), 1);
    EXPECT_EQ(fileState(2), 1);
    ASSERT_TRUE(waitFor([&] { return column(2, "type") == QLatin1String("3"); }, 30000)) << column(2, "type").toStdString();
    takeMessage();
    ASSERT_TRUE(drainPosts());
}

TEST_F(OperationsTests, RefreshWithoutTheLibraryFolderOrOnAnEmptyLocalFolder)
{
    // The picture a.jpg is not written on purpose. Had the refresh tested the files, material 1
    // would be marked lost with flag 3; the flag still being 1 at the end shows that the refresh
    // stopped before.
    storeMaterial(1, libraryFile(QStringLiteral("a.jpg")), 1);
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    const QString missing = m_root.path() + QStringLiteral("/unplugged/Survey");
    // The setting is changed with the window already open, as when a drive is unplugged while the
    // program runs. The folder is not created anywhere in the test.
    LocationsSetting().setManagePath(missing);
    T::clearModalCalls();
    {
        T::ScopedModalAnswerer answerer(T::accept());
        w->refreshView();
    }
    const std::vector<T::ModalCall> calls = T::modalCalls();
    // Modal calls were cleared just before, so this counts the refresh alone: exactly one caution
    // dialog, answered by the answerer, followed by the message in the window.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].model, int(BrixControl::CModalTipDialog::ModelCaution));
    const Message message = takeMessage();
    EXPECT_EQ(message.kind, 2);
    EXPECT_EQ(message.text, QStringLiteral("The view could not be refreshed."));
    EXPECT_EQ(m_manager->getMaterial(1)->getMaterialFlag(), 1) << "nothing tested";

    // The local side on an empty folder says nothing.
    const QModelIndex tree = w->localTree()->setCurrentSourceIndex(w->fileSystemModel()->index(localPath(QStringLiteral("empty"))));
    w->onLocalTabIndexChanged(tree);
    ASSERT_EQ(w->currentTab(), 1);
    // Changing to the local tab may queue work and show something of its own. Both are dealt with
    // here, so that the null message bar at the end speaks for the refresh alone.
    ASSERT_TRUE(drainPosts());
    takeMessage();
    w->refreshView();
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(w->messageBar(), nullptr);
}

// Copies into a custom collection: the room is counted over every given id; unusable ones and
// members are left out and told; with nothing checked the shown materials go.
TEST_F(OperationsTests, CopyingIntoCustomCollections)
{
    // Material 4 is made unusable by type 0. "Big" takes ids 1 to 346, which leaves ids outside it
    // to copy and room for 4 more.
    storeMaterials(351);
    m_manager->getMaterial(4)->setType(0);
    std::vector<int> big(346);
    std::iota(big.begin(), big.end(), 1);
    storeCollection("Big", big);
    storeCollection("Small", {1, 2});
    storeCollection("Empty", {});
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    // The rows build on each other. "Small" starts with 1 and 2; the second row adds 3, leaves out
    // 4 as unusable and tells of 2 present, so the count is 3 from then on. In the first row 345
    // and 346 are members and just 3 would be new, but all five given ids are counted against the
    // room for 4, so nothing is copied.
    const struct
    {
        const char* name;
        const char* target;
        std::vector<int> ids;
        std::size_t count;
        Message message;
    } cases[] = {
        {"no room, two of them members", "Big", {345, 346, 347, 348, 349}, 346, {2, QStringLiteral("room for 4")}},
        {"members and an unusable one", "Small", {1, 2, 3, 4}, 3, {2, QStringLiteral("2 present, 1 unusable, Small")}},
        {"only members", "Small", {1}, 3, {2, QStringLiteral("1 present, Small")}},
        {"only an unusable one", "Small", {4}, 3, {2, QStringLiteral("1 unusable, Small")}},
        {"nothing checked", "Small", {}, 3, {2, QStringLiteral("Please check a material first.")}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        QAction action(QString::fromLatin1(row.target));
        // The name is given with a space on either side, so the target is found only if the window
        // trims the action's data before looking the collection up.
        action.setData(QStringLiteral(" %1 ").arg(QLatin1String(row.target)));
        w->appendtoCollection(&action, row.ids);
        ASSERT_TRUE(drainPosts());
        EXPECT_EQ(m_collections->getCollection(5, row.target)->getMaterialCount(), row.count);
        const Message message = takeMessage();
        EXPECT_EQ(message.kind, row.message.kind);
        EXPECT_EQ(message.text, row.message.text);
    }
    EXPECT_TRUE(w->isMaterialInCollection(3, "Small"));
    EXPECT_FALSE(w->isMaterialInCollection(4, "Small"));
    EXPECT_FALSE(w->isMaterialInCollection(1, "Nowhere"));

    // From the collection "Small" with nothing checked: everything it shows.
    QListView* list = w->collectionsList()->listView();
    // The collection is found by its name because three are in the list and the test does not rely
    // on their order.
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (list->model()->index(row, 0).data(collectionNameRole()).toString() == QLatin1String("Small"))
            list->setCurrentIndex(list->model()->index(row, 0));
    w->collectionsList()->allButton()->setChecked(false);
    ASSERT_EQ(w->collectionsList()->currentCollection()->getName(), "Small");
    w->previewCurrentCollection();
    // The view is filled some time after the call. Copying earlier would take whatever is shown at
    // that moment, as nothing is checked and the shown materials are what goes.
    ASSERT_TRUE(waitFor([&] { return w->viewWidget()->allIds().size() == 3; }, 30000));
    QAction empty(QStringLiteral("Empty"));
    empty.setData(QStringLiteral("Empty"));
    w->onAppendtoCollections(&empty);
    ASSERT_TRUE(waitFor([&] { return m_collections->getCollection(5, "Empty")->getMaterialCount() == 3; }, 30000));
    std::vector<int> copied = m_collections->getCollection(5, "Empty")->getMaterialIds();
    std::sort(copied.begin(), copied.end());
    EXPECT_EQ(copied, (std::vector<int> {1, 2, 3}));
}

// Moving takes the moved materials out of the shown collection; members of the target stay
// in the source; the library's 10240 limit refuses.
TEST_F(OperationsTests, MovingBetweenCustomCollections)
{
    storeMaterials(4);
    storeCollection("Source", {1, 2, 3});
    storeCollection("Target", {2});
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    QListView* list = w->collectionsList()->listView();
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (list->model()->index(row, 0).data(collectionNameRole()).toString() == QLatin1String("Source"))
            list->setCurrentIndex(list->model()->index(row, 0));
    w->collectionsList()->allButton()->setChecked(false);
    w->previewCurrentCollection();
    ASSERT_TRUE(waitFor([&] { return w->viewWidget()->allIds().size() == 3; }, 30000));
    ASSERT_EQ(w->materialModel()->currentCollection()->getName(), "Source");
    QAction target(QStringLiteral("Target"));
    target.setData(QStringLiteral("Target"));
    checkMaterials({1, 2, 3});
    w->onMovetoCollections(&target);
    // Of the checked 1, 2 and 3, material 2 is in "Target" already. So 1 and 3 move, "Target"
    // grows from 1 to 3 members, and "Source" keeps 2. The count of "Target" is the sign that the
    // move is done.
    ASSERT_TRUE(waitFor([&] { return m_collections->getCollection(5, "Target")->getMaterialCount() == 3; }, 30000));
    // Takes the vector by value, so the sorting works on a copy; the comparison is about
    // membership and not about the order the collection keeps.
    auto sorted = [](std::vector<int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    EXPECT_EQ(sorted(m_collections->getCollection(5, "Target")->getMaterialIds()), (std::vector<int> {1, 2, 3}));
    EXPECT_EQ(sorted(m_collections->getCollection(5, "Source")->getMaterialIds()), (std::vector<int> {2}));
    Message message = takeMessage();
    EXPECT_EQ(message.text, QStringLiteral("moved; 1 present, Target"));

    // The library holding 10239 materials takes no 2 more.
    auto memory = std::dynamic_pointer_cast<AllPowerLossDelegate>(m_collections->getAllCollection()->getPowerLossDelegate().lock());
    ASSERT_NE(memory, nullptr);
    // The ids 1 to 10239 are mere numbers put into the library's list in memory; four materials
    // exist. With a limit of 10240 there is room for 1, so moving the two ids 2 and 4 is refused
    // as a whole.
    std::vector<int> many(10239);
    std::iota(many.begin(), many.end(), 1);
    const std::vector<int> before = memory->getMaterialIds();
    memory->setVisibleIds(many);
    EXPECT_FALSE(w->movetoCollection(&target, {2, 4}));
    message = takeMessage();
    EXPECT_EQ(message.text, QStringLiteral("room for 1"));
    // Puts the true list back, so that the window is not taken down with thousands of ids that
    // have no material.
    memory->setVisibleIds(before);
}

// With nothing checked and no custom collection chosen, renaming opens no editor, neither in the
// view nor in the collection list. With one material checked it opens one in the view.
TEST_F(OperationsTests, RenamingTheCollectionOrTheCheckedMaterial)
{
    storeMaterials(3);
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    // An open name editor is a visible line edit in a list.
    auto editorIn = [](QWidget* list) {
        for (QLineEdit* edit : list->findChildren<QLineEdit*>())
            if (edit->isVisible())
                return true;
        return false;
    };
    // The view is made of sections with a list each, so the editor may be in any of them and all
    // are searched.
    auto editing = [w, editorIn] {
        for (ScrollAreaItemWgt* section : w->viewWidget()->sections())
            if (editorIn(section->listView()))
                return true;
        return false;
    };
    w->renameCurrent();
    EXPECT_FALSE(editing());
    EXPECT_FALSE(editorIn(w->collectionsList()->listView()));
    checkMaterials({2});
    w->renameCurrent();
    EXPECT_TRUE(editing());
}

// Materials on two days, grouped by day: a colour grouping chosen again changes nothing, the
// same time grouping again rebuilds (checks go); sorting by name keeps the sections' order,
// by time it turns them; a filter in force marks the tool bar and empties the checks and the
// panel; every shown material checked checks the check-all box.
TEST_F(OperationsTests, TheViewsArrangement)
{
    for (int id = 1; id <= 4; ++id) {
        MaterialSpec spec;
        spec.id = id;
        // The names run against the ids: id 1 is n4.jpg and id 4 is n1.jpg. The times run with
        // them: 1 and 2 on 1 March, 3 and 4 on 2 March, the id as the minute. Sorting by name and
        // by time therefore give opposite orders.
        spec.name = QStringLiteral("n%1.jpg").arg(5 - id).toStdString();
        spec.shootTime = localTime(2024, 3, id <= 2 ? 1 : 2, 10, id);
        addMaterial(spec);
    }
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    ViewWidget* view = w->viewWidget();
    w->onTimeGroupPreview(DateFilter_Day);
    ASSERT_EQ(view->allIds().size(), 4u);
    auto firstDay = [view] { return view->allIds().front() <= 2 ? 1 : 2; };
    // Holds the day shown first, 1 or 2, and not a yes or no. The starting order is recorded
    // instead of assumed, and the sorts below are judged against it.
    const int newestFirst = firstDay();

    // The check serves as a probe: a rebuild of the view drops it, while a call that does nothing
    // leaves it. It is set again before the repeated colour grouping, for the same comparison.
    checkMaterials({1});
    w->onTimeGroupPreview(DateFilter_Day);
    EXPECT_TRUE(w->materialModel()->checkedMaterialIds().empty()) << "rebuilt";
    w->onColorTagGroupPreview();
    EXPECT_EQ(view->groupMode(), 1);
    checkMaterials({1});
    w->onColorTagGroupPreview();
    EXPECT_EQ(w->materialModel()->checkedMaterialIds(), std::vector<int> {1}) << "nothing done";
    w->onTimeGroupPreview(DateFilter_Day);

    // Picks the order opposite to the one in force: with 2 March on top it is ascending, otherwise
    // descending. Sorting by time then has to turn the sections, and the same order applied to
    // names shows that a name sort does not.
    const Qt::SortOrder reversed = newestFirst == 2 ? Qt::AscendingOrder : Qt::DescendingOrder;
    w->onSortPreview(SortMode_Name, reversed);
    EXPECT_EQ(firstDay(), newestFirst) << "sorting by name keeps the sections";
    w->onSortPreview(SortMode_Time, reversed);
    EXPECT_NE(firstDay(), newestFirst) << "sorting by time turns them";

    checkMaterials({1, 2, 3, 4});
    // The window is told directly that the checks changed, so that the check-all box follows: 4 of
    // 4 gives checked, 3 of 4 partially checked.
    w->onMaterialsChecked();
    EXPECT_EQ(child<QCheckBox>("SelectAllCheckBox")->checkState(), Qt::Checked)
        << w->materialModel()->checkedMaterialIds().size() << " of " << view->allIds().size();
    checkMaterials({1, 2, 3});
    w->onMaterialsChecked();
    EXPECT_EQ(child<QCheckBox>("SelectAllCheckBox")->checkState(), Qt::PartiallyChecked)
        << w->materialModel()->checkedMaterialIds().size() << " of " << view->allIds().size();

    // Prepares what the filter has to clear: material 2 in the panel, three checks from above and
    // an open filter widget. Without them the expectations below would hold from the start.
    w->onSingalMgmtMaterialChecked(2);
    ASSERT_EQ(w->shownMaterialId(), 2);
    w->onChangeFilterWidgetShowState();
    ASSERT_TRUE(child<QWidget>("FilterWidget")->isVisible());
    FilterStateData filter;
    filter.enabled = true;
    // All four names contain an "n", so the emptied checks and panel are not explained by the
    // materials dropping out of the view: applying a filter clears them by itself.
    filter.name = QStringLiteral("n");
    w->onFilterStatePreview(filter);
    auto* filterButton = w->mgmtToolBar()->findChild<BrixControl::CIconPushButton*>(QStringLiteral("FilterBtn"));
    ASSERT_NE(filterButton, nullptr);
    EXPECT_EQ(filterButton->normalIcon(), QStringLiteral(":/Editor/Button/Images/Button/common_fliter_f.svg"));
    EXPECT_FALSE(child<QWidget>("FilterWidget")->isVisible());
    EXPECT_TRUE(w->materialModel()->checkedMaterialIds().empty());
    EXPECT_EQ(w->shownMaterialId(), -1);
    filter.enabled = false;
    w->onFilterStatePreview(filter);
    EXPECT_NE(filterButton->normalIcon(), QStringLiteral(":/Editor/Button/Images/Button/common_fliter_f.svg"));
}

} // namespace

// The counting messages in the program's English, one material and several: each count in
// the form of its own number, two counts in two sentences.
TEST_F(OperationsTests, CountedMessagesTakeTheFormOfTheirCount)
{
    storeMaterials(4);
    m_manager->getMaterial(4)->setType(0);
    storeCollection("Small", {1, 2});
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    // The program's own English texts instead of the fixture's.
    QCoreApplication::removeTranslator(&m_operationTexts);
    using Kind = MaterialManager::WriteKind;
    const struct
    {
        Kind kind;
        int count;
        QString text;
    } notSaved[] = {
        {Kind::ImportedFiles, 1, QStringLiteral("1 picture was not added to the library: full. Its file stays where it was.")},
        {Kind::ImportedFiles, 2, QStringLiteral("2 pictures were not added to the library: full. Their files stay where they were.")},
        {Kind::RemarkMarks, 1, QStringLiteral("The remark marks of 1 picture were not saved in the library: full. They are read from the file again at the next start.")},
        {Kind::RemarkMarks, 3, QStringLiteral("The remark marks of 3 pictures were not saved in the library: full. They are read from the files again at the next start.")},
        {Kind::RepairedRecords, 1, QStringLiteral("The repaired record of 1 picture was not saved in the library: full. It is repaired again at the next start.")},
        {Kind::RepairedRecords, 2, QStringLiteral("The repaired records of 2 pictures were not saved in the library: full. They are repaired again at the next start.")},
    };
    for (const auto& row : notSaved) {
        // The kind goes in as a plain int and "full" is the reason set into the sentence. Posts
        // are drained and the message taken in each round, so a row cannot read the text of the
        // one before.
        w->onLibraryWriteFailed(int(row.kind), row.count, QStringLiteral("full"));
        ASSERT_TRUE(drainPosts());
        EXPECT_EQ(takeMessage().text, row.text) << int(row.kind) << " " << row.count;
    }
    // The pairs mix the forms: 2 usable and 3 unusable put both sentences in the plural with their
    // own numbers, 1 and 1 both in the singular. The text comes from a static function, so no
    // dialog has to be answered.
    const struct
    {
        bool fromCollection;
        int usable;
        int unusable;
        QString text;
    } questions[] = {
        {true, 1, 1, QStringLiteral("Remove 1 material from this collection? 1 invalid material will be deleted from the library, and its file in the library folder moved to the trash.")},
        {true, 2, 3, QStringLiteral("Remove 2 materials from this collection? 3 invalid materials will be deleted from the library, and their files in the library folder moved to the trash.")},
        {false, 1, 1, QStringLiteral("Delete 1 material from the library? 1 invalid material is deleted too. Their files in the library folder are moved to the trash.")},
        {false, 3, 2, QStringLiteral("Delete 3 materials from the library? 2 invalid materials are deleted too. Their files in the library folder are moved to the trash.")},
    };
    for (const auto& row : questions)
        EXPECT_EQ(MaterialsMgmt::deleteQuestionText(row.fromCollection, row.usable, row.unusable), row.text);
    // Copying one material the collection holds already, and one invalid one.
    QAction action(QStringLiteral("Small"));
    action.setData(QStringLiteral("Small"));
    w->appendtoCollection(&action, {1});
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(takeMessage().text, QStringLiteral("1 material is already in Small and was not copied again."));
    w->appendtoCollection(&action, {4});
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(takeMessage().text, QStringLiteral("1 invalid material was not copied to Small."));
    QCoreApplication::installTranslator(&m_operationTexts);
}

// "Created" of a library picture is when the picture came into the library, and stays so
// when a save replaces its file by a new one.
TEST_F(OperationsTests, CreatedStaysAcrossSaves)
{
    const QString path = libraryFile(QStringLiteral("1.jpg"));
    ASSERT_TRUE(QDir().mkpath(libraryPath()));
    ASSERT_TRUE(writePicture(path, true));
    storeMaterial(1, path, 1, 3);
    // The creation time is set far in the past, straight in the database and before the window is
    // built. The picture file was written a moment ago, so a date taken from the file could not
    // pass for this one.
    LibraryFixture::sqliteTool(LibraryFixture::databasePath(),
                               QStringLiteral("UPDATE materials SET create_time = '2020-02-03 04:05:06' WHERE rowid = 1"),
                               false);
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    auto* created = w->infoPanel()->findChild<QLabel*>(QStringLiteral("createDateLabelValue"));
    ASSERT_NE(created, nullptr);
    // The first round shows the stored date and then replaces the file; the second shows the
    // material again with the new file in place. The same text is expected both times, with the
    // seconds left out.
    for (const char* when : {"first shown", "after a save"}) {
        SCOPED_TRACE(when);
        w->mgmtShowMaterialInfo(1);
        EXPECT_FALSE(created->isHidden());
        EXPECT_EQ(created->text(), QStringLiteral("2020/02/03 04:05"));
        // Saved as the analysis window saves: a new file renamed over the old one.
        const std::vector<uint8_t> bytes = MaterialFixtures::savedPicture(*MaterialFixtures::standardPicture());
        // The content is written through AtomicFile and takes the place of the old file on commit,
        // so the file at this path is a new one with a creation time of its own. Reading "Created"
        // from it would show the time of the save.
        AtomicFile file(path);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())));
        ASSERT_TRUE(file.commit());
    }
}

// A message of the window (an import's, a refused change's) covers neither the selection count
// ("Selected: 0/3") nor the bar beside it: it is drawn below them, inside the window.
TEST_F(OperationsTests, TheMessageKeepsOffTheSelectionCount)
{
    storeMaterials(3);
    MaterialsMgmt* w = makeLibraryWindow();
    ASSERT_NE(w, nullptr);
    // A fixed size makes the result independent of the size the window opens with. The posts are
    // drained so that the layout has settled before positions are compared.
    w->window()->resize(1366, 768);
    ASSERT_TRUE(drainPosts());
    auto* selected = w->findChild<QLabel*>(QStringLiteral("selectedLabel"));
    ASSERT_NE(selected, nullptr);
    ASSERT_TRUE(selected->isVisible());
    // A long text is used on purpose: it makes a large bar, which is more likely to reach the
    // selection count or the window's edge than a short one.
    w->showTipMessage(2, QStringLiteral("Import cancelled: 0 of 3 files were imported. The files stay where they were, "
                                        "and the library is as it was before."));
    BrixControl::CNomalMessage* bar = w->messageBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(waitFor([&] { return bar->isVisible(); }));
    // The widgets have different parents, so their own coordinates cannot be compared. All
    // rectangles are brought to screen coordinates first.
    const auto onScreen = [](QWidget* widget) { return QRect(widget->mapToGlobal(QPoint()), widget->size()); };
    const QRect message = onScreen(bar);
    // Both the label and the row it sits in are tested: a message could miss the short text and
    // still cover the rest of the bar beside it.
    for (QWidget* row : {static_cast<QWidget*>(selected), selected->parentWidget()})
        EXPECT_FALSE(message.intersects(onScreen(row)))
            << row->objectName().toStdString() << " at " << onScreen(row).y() << "+" << row->height() << ", the message at "
            << message.y() << "+" << message.height();
    EXPECT_TRUE(onScreen(w->window()).contains(message)) << "the message leaves the window";
    takeMessage();
}
