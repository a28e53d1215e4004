// The library window inside a main frame for the window's tests: a library database opened
// from the built template, the real material and collection managers, a temporary library
// folder and local folder, the user record and the trash in the test's own data folder, the
// strict modal answerer and the file-manager recorder.
#pragma once

#include "app/control/library/collection/collection.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/model/localfoldermodels.h"
#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/materialsMgmt/localfileview.h"
#include "app/ui/materialsMgmt/materialmagmttabwindow.h"
#include "app/ui/materialsMgmt/materialsmgmt.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "platform/sqlink/sqlink.h"
#include "tests/app/control/library/library_fixture.h"
#include "tests/app/model/lists/materiallist_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <map>
#include <memory>

namespace MgmtWindowFixture {

using namespace Tarvik;
using namespace ListFixtures;
namespace T = BrixControl::Testing;

// Texts of their own for the keys the tests read, installed over the program's English texts.
class WindowTexts : public QTranslator
{
public:
    // Qt asks the installed translators from the newest to the oldest and stops at the first
    // non-null string. A null QString for a foreign context or an unlisted key therefore passes
    // the lookup on to the translators installed earlier.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) != "Tarvik::MaterialsMgmt")
            return QString();
        const QByteArray key(source);
        if (key == "selected%1OneName")
            return QStringLiteral("Selected %1");
        // The leading space belongs to the text: the unit follows a bare number, so a count of 3
        // reads "3 pcs" in the basic information dialog.
        if (key == "Zhang")
            return QStringLiteral(" pcs");
        if (key == "PathDoesNotExistukhSQzcfsa")
            return QStringLiteral("No such path: %1");
        if (key == "NlPQrJleNceWqEeFB")
            return QStringLiteral("File missing: %1");
        if (key == "TheFolderWhereTheMatIVkwicNA")
            return QStringLiteral("Missing library %1 (%2)");
        return QString();
    }
    // No translation file is loaded here, so the base class would report empty, and
    // installTranslator would then return false and send no LanguageChange event.
    bool isEmpty() const override { return false; }
};

// SetUp prepares folders, settings and database but no window. A test stores its materials and
// collections first and then calls makeWindow; the helpers that go through m_window dereference it
// unchecked and need that call to have succeeded.
class MaterialsMgmtTest : public MaterialListTest
{
protected:
    void SetUp() override
    {
        MaterialListTest::SetUp();
        m_organisation = QCoreApplication::organizationName();
        // Gives each test its own organization name, for example "MgmtShowInFolder" for the test
        // ShowInFolder, and with it separate storage for settings keyed by that name.
        QCoreApplication::setOrganizationName(
            QStringLiteral("Mgmt") + QLatin1String(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QCoreApplication::installTranslator(&m_texts);
        ASSERT_TRUE(m_root.isValid());
        // The user record and the trash of this test alone (also when the test is repeated).
        m_xdgData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", (m_root.path() + QStringLiteral("/xdg")).toUtf8());
        LibraryFixture::usePublicRoot(m_root.path());
        ASSERT_TRUE(QDir().mkpath(libraryPath()));
        // The folder has to exist and be stored before a window is made: with none stored the
        // deferred set-up opens the creation dialog, and with a missing one it raises a modal
        // caution.
        LocationsSetting().setManagePath(libraryPath());
        Sqlink::TestControl::reset();
        m_database = std::make_unique<FileMgmtDatabase>(applicationPointer());
        ASSERT_TRUE(m_database->openDatabase(LibraryFixture::templateFolder().toStdString(), "CollectionDatabase.db"));
        makeLocalFolder();
        UIRecord().setLocalPreviewPath(localPath());
        T::clearModalCalls();
        Os::TestControl::recordReveals(true);
        Os::TestControl::clearRevealLog();
    }
    void TearDown() override
    {
        // The window goes first, while the collection manager and the database it works over still
        // exist. Resetting an empty pointer does nothing, so a derived fixture may already have
        // dropped the frame, and a test may never have made one.
        m_frame.reset();
        delete m_collections;
        m_collections = nullptr;
        m_database.reset();
        Sqlink::TestControl::reset();
        Os::TestControl::recordReveals(false);
        QCoreApplication::removeTranslator(&m_texts);
        QCoreApplication::setOrganizationName(m_organisation);
        // A null array means the variable was not set at all, which differs from set but empty;
        // writing an empty value back would leave it defined for later tests.
        if (m_xdgData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_xdgData);
        MaterialListTest::TearDown();
    }
    QString libraryPath() const { return m_root.path() + QStringLiteral("/lib"); }
    // Without an argument the result has no trailing slash, because tests compare it literally
    // with paths from the file-system model; "full/d.jpg" gives the root followed by
    // "/local/full/d.jpg".
    QString localPath(const QString& relative = QString()) const
    {
        return relative.isEmpty() ? m_root.path() + QStringLiteral("/local")
                                  : m_root.path() + QStringLiteral("/local/") + relative;
    }
    // A text file named as a picture, a file the list leaves out and two folders, one of them
    // with a picture name: the list shows three rows.
    void makeLocalFolder()
    {
        // mkpath also creates the missing parents, and both folders must come before the loop,
        // since opening a file for writing does not create its folder.
        ASSERT_TRUE(QDir().mkpath(localPath(QStringLiteral("full"))));
        ASSERT_TRUE(QDir().mkpath(localPath(QStringLiteral("empty"))));
        for (const char* name : {"a.jpg", "b.txt", "full/d.jpg"}) {
            QFile file(localPath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The content is deliberately no JPEG: the information panel test expects a.jpg to end
            // on the warning page.
            file.write("not a picture");
        }
    }
    // Materials 1..n in the library database and in the all-materials collection.
    void storeMaterials(int n)
    {
        addSeries(n);
        QString rows;
        // Row ids and names run in step: n = 2 gives "(1, 'm01.jpg'), (2, 'm02.jpg')". n must be
        // at least 1, or the statement ends after VALUES.
        for (int id = 1; id <= n; ++id)
            rows += QStringLiteral("%1(%2, 'm%3.jpg')")
                        .arg(id == 1 ? QString() : QStringLiteral(", "))
                        .arg(id)
                        .arg(id, 2, 10, QLatin1Char('0'));
        LibraryFixture::sqliteTool(LibraryFixture::databasePath(),
                                   QStringLiteral("INSERT INTO materials (rowid, file_name) VALUES ") + rows, false);
    }
    void storeCollection(const std::string& name, const std::vector<int>& members)
    {
        int id = 0;
        ASSERT_TRUE(m_database->addCollection(id, name));
        // An empty list stores the bare collection, which is how a test reaches the empty-library
        // page.
        if (!members.empty())
            ASSERT_TRUE(m_database->addCollectionMaterials(id, members));
    }
    // The main frame with the library tab built in it, shown, after the deferred set-up.
    MaterialsMgmt* makeWindow()
    {
        // This overwrites the raw pointer, so a test that makes a second window first resets the
        // frame, deletes the old manager and sets the pointer to null.
        m_collections = new CollectionManager();
        EXPECT_TRUE(m_collections->init());
        EXPECT_TRUE(drainPosts());
        m_frame = std::make_unique<EditorMainFrame>();
        auto* tab = new MaterialMagmtTabWindow;
        m_frame->addModuleTab(tab, QStringLiteral("MATERIAL_MGMT"), QIcon());
        // The tab must already sit in the main frame, because the window has no actions without a
        // frame that holds the library tab.
        MaterialMagmtWidgetMag* manager = MaterialMagmtWidgetMag::installInto(tab);
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value; callers get null and check it themselves.
        EXPECT_NE(manager, nullptr);
        m_window = manager ? manager->materialsMgmt() : nullptr;
        m_frame->resize(1400, 900);
        m_frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
        EXPECT_TRUE(drainPosts());
        return m_window;
    }
    template <typename W> W* child(const char* name) const
    {
        auto* widget = m_window->findChild<W*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString counter() const { return child<QLabel>("selectedLabel")->text(); }
    // Page 0 is the collection view, 1 the local files and 2 the empty-library page.
    QTabWidget* centre() const { return child<QTabWidget>("previewTabWidget"); }
    // Shows a local folder and waits until the file view lists its rows.
    void showLocal(const QString& path, int rows)
    {
        m_window->onLocalFilePreview(path);
        // The file-system model loads folders in the background, hence the wait. The number must
        // match the listed entries exactly: 3 for localPath() (a.jpg, full, empty) and 1 for its
        // folder full.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->localFileView()->rootRowCount() == rows; }, 30000))
            << m_window->localFileView()->rootRowCount();
    }
    void selectLocal(const QStringList& relatives)
    {
        LocalFileView* view = m_window->localFileView();
        view->selectionModel()->clearSelection();
        for (const QString& relative : relatives) {
            const QModelIndex source = m_window->fileSystemModel()->index(localPath(relative));
            // The view selects by indexes of its filtered list, so the model's index is mapped
            // first. An entry the list leaves out, such as b.txt, maps to an invalid index and
            // fails here.
            const QModelIndex proxy = view->listModel()->mapFromSource(source);
            ASSERT_TRUE(proxy.isValid()) << relative.toStdString();
            view->selectionModel()->select(proxy, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    std::map<int, bool> enabled(std::initializer_list<int> ids) const
    {
        std::map<int, bool> out;
        for (int id : ids)
            out[id] = m_window->action(id) && m_window->action(id)->isEnabled();
        return out;
    }
    void checkMaterials(const std::vector<int>& ids)
    {
        // Adds to what is already checked, so a test needing an exact set unchecks the others
        // first. The order of calls matters too: show in folder follows the material checked last.
        m_window->materialModel()->setCheckState(Qt::Checked, ids);
    }

    WindowTexts m_texts;
    QString m_organisation;
    QByteArray m_xdgData;
    QTemporaryDir m_root;
    std::unique_ptr<FileMgmtDatabase> m_database;
    // Owned by the fixture and deleted in TearDown after the frame.
    CollectionManager* m_collections = nullptr;
    std::unique_ptr<EditorMainFrame> m_frame;
    // Owned by the widgets of m_frame, so it is valid only until the frame is reset.
    MaterialsMgmt* m_window = nullptr;
};

} // namespace MgmtWindowFixture
