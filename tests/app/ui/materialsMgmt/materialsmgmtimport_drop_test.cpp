// Files reaching the library by a drop and from the local view: the current collection decides
// where a drop goes, an empty drop does nothing at all, only pictures and videos of a list or
// of a local folder come in (sub-folders are not entered, a folder named like a picture is no
// picture), and a collection picked for the local files that is gone by the time the import
// starts takes nothing.
#include "tests/app/ui/materialsMgmt/materialsmgmtimport_fixture.h"

#include "app/ui/materialsMgmt/customdialog.h"
#include "app/ui/materialsMgmt/localfileview.h"
#include "app/model/collectiondelegates.h"

#include <QFile>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include <functional>
#include <vector>

using namespace Tarvik;
using namespace ListFixtures;
using ImportFixture::MaterialsMgmtImport;
using ImportFixture::writeImportPicture;
namespace T = BrixControl::Testing;

namespace {

class MaterialsMgmtDrops : public MaterialsMgmtImport
{
protected:
    // The names of the rows inserted after the row id from, in name order.
    QStringList namesAfter(int from) const
    {
        return query(QStringLiteral("SELECT file_name FROM materials WHERE rowid > %1 ORDER BY file_name").arg(from))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    int lastRow() const { return query(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM materials")).trimmed().toInt(); }
    int members(const std::string& collection) const
    {
        return query(QStringLiteral("SELECT count(*) FROM collection_materials WHERE collections_rowid = "
                                    "(SELECT rowid FROM collections WHERE name = '%1')")
                         .arg(QString::fromStdString(collection)))
            .trimmed()
            .toInt();
    }
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
    }
    // A folder of the source side holding, with names starting with tag: a picture, a video, a
    // text file, a folder named like a picture with a picture in it, and a sub-folder with a
    // picture in it.
    QString mixedFolder(const QString& tag)
    {
        const QString root = sourcePath(tag);
        EXPECT_TRUE(QDir().mkpath(root + QStringLiteral("/%1album.jpg").arg(tag)));
        EXPECT_TRUE(QDir().mkpath(root + QStringLiteral("/%1sub").arg(tag)));
        EXPECT_TRUE(writeImportPicture(root + QStringLiteral("/%1a.jpg").arg(tag), 1));
        writeFile(root + QStringLiteral("/%1v.hrv").arg(tag), "not really a video");
        writeFile(root + QStringLiteral("/%1notes.txt").arg(tag), "text");
        EXPECT_TRUE(writeImportPicture(root + QStringLiteral("/%1album.jpg/%1inner.jpg").arg(tag), 2));
        EXPECT_TRUE(writeImportPicture(root + QStringLiteral("/%1sub/%1deep.jpg").arg(tag), 3));
        return root;
    }
    // Shows the folder in the local view and waits until it lists rows entries.
    void showLocal(const QString& folder, int rowCount)
    {
        m_window->onLocalFilePreview(folder);
        ASSERT_TRUE(waitFor([&] { return m_window->localFileView()->rootRowCount() == rowCount; }, 60000))
            << m_window->localFileView()->rootRowCount();
    }
    void selectLocal(const QStringList& paths)
    {
        LocalFileView* view = m_window->localFileView();
        view->selectionModel()->clearSelection();
        for (const QString& path : paths) {
            const QModelIndex proxy = view->listModel()->mapFromSource(m_window->fileSystemModel()->index(path));
            ASSERT_TRUE(proxy.isValid()) << path.toStdString();
            view->selectionModel()->select(proxy, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
};

} // namespace

// Where a drop goes: the library alone with all materials current, also the custom collection
// that is current; an empty drop asks nothing, not even whether the library folder is there,
// while a drop into a missing library folder is told and takes nothing.
TEST_F(MaterialsMgmtDrops, ADropGoesWhereTheCurrentCollectionSays)
{
    ASSERT_NE(makeWindow(), nullptr);
    Collection* trip = customCollection("trip");
    ASSERT_NE(trip, nullptr);
    const QString library = libraryPath();
    const QString missing = m_root.path() + QStringLiteral("/no library");
    const struct
    {
        const char* name;
        bool tripCurrent;
        bool libraryThere;
        int files;
        int inserted;
        int tripMembers; // added to the trip
        QStringList tips; // modal tips shown
    } cases[] = {
        {"all materials current", false, true, 2, 2, 0, {}},
        {"a custom collection current", true, true, 2, 2, 2, {}},
        {"an empty drop, the library folder gone", true, false, 0, 0, 0, {}},
        {"a drop, the library folder gone", true, false, 2, 0, 0, {QStringLiteral("The library folder cannot be reached. Check that it exists, or choose another library folder in the settings.")}},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tripCurrent) {
            const QModelIndexList found = m_window->collectionsList()->collectionModel()->match(
                m_window->collectionsList()->collectionModel()->index(0, 0), collectionNameRole(), QStringLiteral("trip"));
            ASSERT_EQ(found.size(), 1);
            QListView* list = m_window->collectionsList()->listView();
            list->scrollTo(found.first());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found.first()).center());
        } else {
            m_window->collectionsList()->allButton()->click();
        }
        ASSERT_TRUE(drainPosts());
        ASSERT_EQ(m_window->collectionsList()->currentCollection(), c.tripCurrent ? trip : m_collections->getAllCollection());
        LocationsSetting().setManagePath(c.libraryThere ? library : missing);
        const QStringList list = c.files ? pictures(c.files, QStringLiteral("drop%1").arg(round), 10 * round) : QStringList();
        ++round;
        const int before = rows();
        const int tripBefore = members("trip");
        const std::size_t allBefore = m_collections->getAllCollection()->getMaterialCount();
        clearMessages();
        T::clearModalCalls();
        QStringList tips;
        {
            T::ScopedModalAnswerer answerer([&tips](QDialog*, const T::ModalCall& call) {
                tips << call.text;
                return int(QDialog::Accepted);
            });
            m_window->onDragMaterials(list);
            ASSERT_TRUE(settle());
        }
        EXPECT_EQ(tips, c.tips);
        EXPECT_EQ(rows() - before, c.inserted);
        EXPECT_EQ(rows(QStringLiteral("material_flag = 0")), 0);
        EXPECT_EQ(members("trip") - tripBefore, c.tripMembers);
        EXPECT_EQ(int(trip->getMaterialCount()), members("trip"));
        EXPECT_EQ(m_collections->getAllCollection()->getMaterialCount() - allBefore, std::size_t(c.inserted));
        if (c.inserted == 0)
            EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char(',')).toStdString();
    }
    LocationsSetting().setManagePath(library);
}

// Only pictures and videos come in: from a dropped list, from the folder the local view shows,
// from a folder selected in it and from the files selected in it; a folder named like a
// picture and the contents of sub-folders stay out.
TEST_F(MaterialsMgmtDrops, OnlyPicturesAndVideosComeIn)
{
    ASSERT_NE(makeWindow(), nullptr);
    ASSERT_NE(customCollection("trip"), nullptr);
    m_window->collectionsList()->allButton()->click(); // a drop goes into the library only
    enum class Way { Drop, ShownFolder, SelectedFolder, SelectedFiles };
    const struct
    {
        const char* name;
        Way way;
        const char* collection; // for the local side: into this collection too
        QStringList imported;   // names, without the case's tag
    } cases[] = {
        {"a dropped list", Way::Drop, "", {QStringLiteral("a.jpg"), QStringLiteral("v.hrv")}},
        // The local view lists pictures, videos and folders.
        {"the shown folder", Way::ShownFolder, "", {QStringLiteral("a.jpg"), QStringLiteral("v.hrv")}},
        {"the shown folder into a collection", Way::ShownFolder, "trip", {QStringLiteral("a.jpg"), QStringLiteral("v.hrv")}},
        {"a selected sub-folder", Way::SelectedFolder, "", {QStringLiteral("deep.jpg")}},
        {"selected files and folders", Way::SelectedFiles, "trip", {QStringLiteral("a.jpg"), QStringLiteral("v.hrv")}},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString tag = QStringLiteral("c%1").arg(round++);
        const QString folder = mixedFolder(tag);
        const int from = lastRow();
        const int tripBefore = members("trip");
        clearMessages();
        if (c.way == Way::Drop) {
            QStringList list;
            for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
                list << entry.filePath();
            ASSERT_EQ(list.size(), 5);
            m_window->onDragMaterials(list);
        } else {
            showLocal(folder, 4); // the picture, the video and the two folders
            if (c.way == Way::SelectedFolder)
                selectLocal({folder + QLatin1Char('/') + tag + QStringLiteral("sub")});
            if (c.way == Way::SelectedFiles)
                selectLocal({folder + QLatin1Char('/') + tag + QStringLiteral("a.jpg"),
                             folder + QLatin1Char('/') + tag + QStringLiteral("v.hrv"),
                             folder + QLatin1Char('/') + tag + QStringLiteral("album.jpg"),
                             folder + QLatin1Char('/') + tag + QStringLiteral("sub")});
            const bool whole = c.way != Way::SelectedFiles;
            if (*c.collection)
                m_window->leadLocalFilesToCollection(QString::fromLatin1(c.collection), whole);
            else
                m_window->leadLocalFiles(whole);
        }
        ASSERT_TRUE(settle());
        QStringList expected;
        for (const QString& name : c.imported)
            expected << tag + name;
        EXPECT_EQ(namesAfter(from), expected);
        EXPECT_EQ(rows(QStringLiteral("material_flag = 0")), 0);
        EXPECT_EQ(members("trip") - tripBefore, *c.collection ? expected.size() : 0);
        EXPECT_FALSE(messages().join(QLatin1Char(',')).contains(QLatin1String("CopyFailed"))) << messages().join(QLatin1Char(',')).toStdString();
    }
}

// The import's file chooser offers pictures and videos (the live window's recordings are
// ".hrv"), and what is chosen in it comes in.
TEST_F(MaterialsMgmtDrops, TheFileChooserOffersPicturesAndVideos)
{
    ASSERT_NE(makeWindow(), nullptr);
    m_window->collectionsList()->allButton()->click();
    const QString folder = mixedFolder(QStringLiteral("chooser"));
    const int from = lastRow();
    QString filter;
    {
        T::ScopedModalAnswerer answerer([&](QDialog*, const T::ModalCall& call) {
            if (call.kind != T::ModalKind::OpenFileChooser)
                return int(QDialog::Rejected);
            filter = call.buttons.value(0);
            T::setAnswerText(folder + QStringLiteral("/choosera.jpg\n") + folder + QStringLiteral("/chooserv.hrv"));
            return int(QDialog::Accepted);
        });
        m_window->onLead();
    }
    ASSERT_TRUE(settle());
    EXPECT_TRUE(filter.endsWith(QStringLiteral("(*.jpg *.jpeg *.rv *.hrv)"))) << filter.toStdString();
    EXPECT_EQ(namesAfter(from), (QStringList{QStringLiteral("choosera.jpg"), QStringLiteral("chooserv.hrv")}));
}

// The collection picker for local files: the picked collection takes them; a new collection
// made in the picker takes them; a picked collection renamed or deleted before the import
// starts, or a confirm without a pick, imports nothing and says so once (kind 2).
TEST_F(MaterialsMgmtDrops, APickedCollectionThatIsGoneTakesNothing)
{
    ASSERT_NE(makeWindow(), nullptr);
    ASSERT_NE(customCollection("trip"), nullptr);
    ASSERT_NE(customCollection("walk"), nullptr);
    m_window->collectionsList()->allButton()->click();
    ASSERT_TRUE(drainPosts());
    enum class Pick { Keep, Rename, Delete, NewOne, Nothing };
    const struct
    {
        const char* name;
        const char* picked;
        Pick pick;
        const char* receiver; // the collection the files end in (empty: none)
        QStringList shown;
    } cases[] = {
        {"picked", "trip", Pick::Keep, "trip", {}},
        {"a new collection", "", Pick::NewOne, "New collection", {}},
        {"picked, renamed meanwhile", "trip", Pick::Rename, "", {QStringLiteral("2:The chosen collection no longer exists. Nothing was imported.")}},
        {"picked, deleted meanwhile", "walk", Pick::Delete, "", {QStringLiteral("2:The chosen collection no longer exists. Nothing was imported.")}},
        {"confirmed without a pick", "", Pick::Nothing, "", {QStringLiteral("2:The chosen collection no longer exists. Nothing was imported.")}},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = sourcePath(QStringLiteral("pick%1").arg(round));
        pictures(2, QStringLiteral("pick%1").arg(round), 10 * round);
        ++round;
        showLocal(folder, 2);
        const int before = rows();
        int dialogs = 0;
        clearMessages();
        {
            T::ScopedModalAnswerer answerer([&](QDialog* dialog, const T::ModalCall&) {
                auto* picker = qobject_cast<CustomDialog*>(dialog);
                if (!picker)
                    return int(QDialog::Rejected);
                ++dialogs;
                QTableView* table = picker->tableView();
                table->setCurrentIndex(QModelIndex());
                if (c.pick == Pick::NewOne) {
                    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("AddCollectionBtn")), Qt::LeftButton);
                } else if (*c.picked) {
                    const QModelIndexList found = table->model()->match(table->model()->index(0, 0), collectionNameRole(),
                                                                        QString::fromLatin1(c.picked));
                    EXPECT_EQ(found.size(), 1);
                    if (!found.isEmpty())
                        table->setCurrentIndex(found.first());
                }
                if (c.pick == Pick::Rename)
                    EXPECT_TRUE(m_collections->renameCustomCollection("elsewhere", c.picked));
                if (c.pick == Pick::Delete)
                    EXPECT_TRUE(m_collections->removeCustomCollection(c.picked));
                QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("YesBtn")), Qt::LeftButton);
                return dialog->result();
            });
            m_window->chooseCollectionAndLeadLocalFiles(true); // the shown folder
        }
        ASSERT_TRUE(settle());
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(rows() - before, *c.receiver ? 2 : 0);
        if (*c.receiver)
            EXPECT_EQ(members(c.receiver), 2);
        else
            EXPECT_EQ(messages(), c.shown);
        EXPECT_EQ(rows(QStringLiteral("material_flag = 0")), 0);
    }
    // The picked collection named directly and not there.
    showLocal(sourcePath(QStringLiteral("pick0")), 2);
    const int before = rows();
    clearMessages();
    m_window->leadLocalFilesToCollection(QStringLiteral("nowhere"), true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("2:The chosen collection no longer exists. Nothing was imported.")});
}
