// The library window inside a main frame, over a library database opened from the built
// template, the real material and collection managers, a temporary local folder, the strict
// modal answerer and the file-manager recorder: construction, the deferred set-up, counter
// and check-all box, the selection rules of both sides, side and collection switches, the
// information panel, the message bar, the basic information, the path-box and local slots,
// show in folder, the collection submenus and the window's lifetime.
#include "app/control/library/collection/collection.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/model/localfoldermodels.h"
#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/materialsMgmt/cuseditcombobox.h"
#include "app/ui/materialsMgmt/librarydialogs.h"
#include "app/ui/materialsMgmt/localfiletoolbar.h"
#include "app/ui/materialsMgmt/localfileview.h"
#include "app/ui/materialsMgmt/localtabpreview.h"
#include "app/ui/materialsMgmt/matemagthumbnailwidget.h"
#include "app/ui/materialsMgmt/materialinfowidget.h"
#include "app/ui/materialsMgmt/materialmagmttabwindow.h"
#include "app/ui/materialsMgmt/materialsmgmt.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "app/ui/materialsMgmt/mgmttoolbar.h"
#include "app/ui/materialsMgmt/viewWidget/viewwidget.h"
#include "app/ui/settings/pathsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "core/paths/locationssetting.h"
#include "core/posting/posting.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/brixcontrol/brixviews.h"
#include "platform/os/osservices.h"
#include "platform/sqlink/sqlink.h"
#include "tests/app/control/library/library_fixture.h"
#include "tests/app/model/lists/materiallist_fixture.h"
#include "tests/app/ui/materialsMgmt/materialsmgmt_fixture.h"
#include "tests/support/graphics/graphics_test_support.h"

#include "app/ui/materialsMgmt/customcrumb.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QListView>
#include <QMimeData>
#include <QSignalSpy>
#include <QSplitter>
#include <QStyle>
#include <QStyleFactory>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <memory>

#include <utime.h>

using namespace Tarvik;
using namespace ListFixtures;
namespace T = BrixControl::Testing;

namespace {

using MgmtWindowFixture::MaterialsMgmtTest;

TEST_F(MaterialsMgmtTest, ConstructionStartsOnTheLocalSide)
{
    UIRecord().setSelTabShowMode(false);
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    auto* tab = qobject_cast<MaterialMagmtTabWindow*>(m_frame->tabWindowByName(QStringLiteral("MATERIAL_MGMT")));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->areaWidget(), w);
    EXPECT_TRUE(tab->canQuit());
    EXPECT_EQ(tab->thumbnailWidget(), w->thumbnailWidget());
    EXPECT_EQ(w->thumbnailWidget()->objectName(), QStringLiteral("pMateMagThumbnailFrame"));
    EXPECT_EQ(centre()->currentIndex(), 1);
    EXPECT_EQ(child<QTabWidget>("toolBarTabWidget")->currentIndex(), 1);
    EXPECT_EQ(w->currentTab(), 1);
    EXPECT_FALSE(centre()->tabBar()->isVisible());
    EXPECT_FALSE(child<QTabWidget>("toolBarTabWidget")->tabBar()->isVisible());
    EXPECT_FALSE(child<QWidget>("addTaskListBtn")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("infoBtn")->isChecked());
    auto* group = child<BrixControl::CRadioIconGroup>("IconGroup");
    EXPECT_TRUE(group->getLocalButtonGroup()->button(1)->isChecked());
    EXPECT_EQ(w->localFileView()->listView()->spacing(), 4);
    // Sizes from the form's initial 885 x 695.
    EXPECT_EQ(child<QSplitter>("splitterEdit")->sizes().size(), 2);
    EXPECT_EQ(w->action(12)->isEnabled(), false);
    EXPECT_EQ(MaterialsMgmt::actionIds().size(), 24u);
    EXPECT_EQ(w->action(30)->toolTip(), unescapeAmpersands(w->action(30)->text()));
    // The deferred set-up hid the collection-side set and kept the local one.
    for (int id : {0, 1, 24, 25, 26})
        EXPECT_FALSE(w->action(id)->isVisible()) << id;
    for (int id : {4, 5, 8, 9, 10, 11, 14, 22})
        EXPECT_TRUE(w->action(id)->isVisible()) << id;
    EXPECT_EQ(w->copyToMenu()->objectName(), QStringLiteral("AppendToMenu"));

    // The forbidden cursor over the disabled button until the mouse leaves it.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(child<QWidget>("addTaskListBtn"), &enter);
    EXPECT_EQ(w->cursor().shape(), Qt::ForbiddenCursor);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(child<QWidget>("addTaskListBtn"), &leave);
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MaterialsMgmtTest, SplitterSizesFollowTheWindow)
{
    MaterialsMgmt window;
    window.init();
    const int w = window.width();
    const int h = window.height();
    auto* outer = window.findChild<QSplitter*>(QStringLiteral("splitterEdit"));
    auto* inner = window.findChild<QSplitter*>(QStringLiteral("splitterEdit_2"));
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    // Without a main frame holding the library tab, no action exists.
    EXPECT_EQ(window.action(12), nullptr);
    EXPECT_EQ(w, 885);
    EXPECT_EQ(h, 695);
    ASSERT_TRUE(drainPosts());
}

TEST_F(MaterialsMgmtTest, StartRulesFollowTheRememberedCollectionType)
{
    // The collection-side actions are hidden on the local side (and so read disabled); the
    // side switch alone, without a collection shown, uncovers the states the start left.
    const struct
    {
        const char* name;
        int type;
        std::map<int, bool> expected;
    } cases[] = {
        {"all materials", 1, {{1, true}, {26, true}, {24, false}, {25, false}}},
        {"custom, empty", 5, {{1, true}, {26, true}, {24, true}, {25, false}}},
        {"other type", 3, {{1, false}, {26, false}, {24, false}, {25, false}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        storeCollection("Empty", {});
        UIRecord().setCollection(row.type, row.type == 5 ? QStringLiteral("Empty") : QString());
        MaterialsMgmt* w = makeWindow();
        ASSERT_NE(w, nullptr);
        for (int id : {0, 1, 24, 25, 26})
            EXPECT_FALSE(w->action(id)->isVisible()) << id;
        EXPECT_FALSE(w->mgmtToolBar()->findChild<QWidget*>(QStringLiteral("MoreButton"))->isEnabled());
        w->onTabWidgetChanged(0);
        for (const auto& entry : row.expected)
            EXPECT_EQ(w->action(entry.first)->isEnabled(), entry.second) << entry.first;
        m_frame.reset();
        delete m_collections;
        m_collections = nullptr;
        Sqlink::TestControl::reset();
        m_database = std::make_unique<FileMgmtDatabase>(applicationPointer());
        ASSERT_TRUE(m_database->openDatabase(LibraryFixture::templateFolder().toStdString(), "CollectionDatabase.db"));
    }
}

// The deferred set-up checks the library folder: none set offers the creation dialog once
// (window-modal, not a blocking call), a missing one is named in a caution, an existing one
// asks nothing.
TEST_F(MaterialsMgmtTest, DeferredSetUpChecksTheLibraryFolder)
{
    const struct
    {
        const char* name;
        QString folder;
        bool toolBar;
        int createDialogs;
        int cautions;
    } cases[] = {
        {"existing folder", libraryPath(), true, 0, 0},
        {"missing folder", m_root.path() + QStringLiteral("/unplugged/Survey library"), true, 0, 1},
        {"no folder", QString(), false, 1, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        LocationsSetting().setManagePath(row.folder);
        T::clearModalCalls();
        T::ScopedModalAnswerer answerer(T::accept());
        MaterialsMgmt* w = makeWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(child<QWidget>("ToolBarDividerFrame")->isHidden(), !row.toolBar);
        EXPECT_EQ(w->mgmtToolBar()->isHidden(), !row.toolBar);
        const QList<CreateMaterialLibDlg*> dialogs = w->findChildren<CreateMaterialLibDlg*>();
        ASSERT_EQ(dialogs.size(), row.createDialogs);
        for (CreateMaterialLibDlg* dialog : dialogs) {
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        }
        const std::vector<T::ModalCall> calls = T::modalCalls();
        ASSERT_EQ(int(calls.size()), row.cautions);
        for (const T::ModalCall& call : calls) {
            EXPECT_EQ(call.model, int(BrixControl::CModalTipDialog::ModelCaution));
            EXPECT_EQ(call.text, QStringLiteral("Missing library %1 (%2)").arg(row.folder, QStringLiteral("Survey library")));
        }
        m_frame.reset();
        delete m_collections;
        m_collections = nullptr;
    }
}

// Accepting the creation dialog stores the folder through the path settings, shows the
// material tool bar and records the creation time as the library's two times.
TEST_F(MaterialsMgmtTest, CreatingTheLibraryFromTheDeferredDialog)
{
    auto* settings = new SettingManager(nullptr);
    settings->setParent(applicationPointer());
    settings->insertSettingItem(new PathSettingItem(settings));
    std::unique_ptr<SettingManager, void (*)(SettingManager*)> owner(settings, [](SettingManager* m) { delete m; });
    LocationsSetting().setManagePath(QString());
    UIRecord().setMaterialLibCreateTime(QString());
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    QString changed;
    QObject::connect(qobject_cast<PathSettingItem*>(settings->settingItem(1)), &PathSettingItem::signalMagmtPathChange,
                     w, [&changed](QString path) { changed = path; });
    const QList<CreateMaterialLibDlg*> dialogs = w->findChildren<CreateMaterialLibDlg*>();
    ASSERT_EQ(dialogs.size(), 1);
    QPointer<CreateMaterialLibDlg> dialog(dialogs.front());
    const QString folder = m_root.path() + QStringLiteral("/New library");
    dialog->pathFrame()->SetDirectory(folder);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    dialog->accept();
    EXPECT_EQ(LocationsSetting().managePath(), folder);
    EXPECT_EQ(changed, folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(child<QWidget>("ToolBarDividerFrame")->isHidden());
    EXPECT_FALSE(w->mgmtToolBar()->isHidden());
    UIRecord record;
    const QString created = record.materialLibCreateTime();
    EXPECT_EQ(record.materialLibModifyTime(), created);
    const QDateTime when = QDateTime::fromString(created, QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    ASSERT_TRUE(when.isValid()) << created.toStdString();
    EXPECT_GE(when, before);
    // The dialog closes itself for good.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 10000));
    // The import of the example pictures the acceptance started ends before the window goes,
    // so none of its work reaches a later test.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->importRunning(); }, 120000));
    ASSERT_TRUE(drainPosts());
    m_frame.reset();
}

// A library folder changed in the settings: the materials are copied behind the cover page and
// the result answers the settings; the same folder again is refused. The tool bar shows.
TEST_F(MaterialsMgmtTest, LibraryFolderChangeAnswersTheSettings)
{
    LocationsSetting().setManagePath(QString());
    T::ScopedModalAnswerer answerer(T::reject());
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    LocationsSetting().setManagePath(libraryPath());
    const QString moved = m_root.path() + QStringLiteral("/moved");
    ASSERT_TRUE(QDir().mkpath(moved));
    const struct
    {
        const char* name;
        QString folder;
        bool result;
    } cases[] = {{"a new folder", moved, true}, {"the library folder itself", libraryPath(), false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<bool> results;
        QMetaObject::Connection connection = QObject::connect(
            w, &MaterialsMgmt::signalFavoritesPathChangedFinished, w, [&results](bool ok) { results.push_back(ok); });
        w->onMgmtPathChaged(row.folder);
        EXPECT_FALSE(w->mgmtToolBar()->isHidden());
        EXPECT_FALSE(child<QWidget>("ToolBarDividerFrame")->isHidden());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !results.empty(); }, 30000));
        EXPECT_EQ(results, std::vector<bool> {row.result});
        QObject::disconnect(connection);
    }
}

// Saving a new library folder in the settings, end to end with the real managers: the
// materials of the folder stored before the save are copied into the new one and re-pointed,
// and the new folder stays stored and is announced; a move that cannot reach the new folder
// leaves the old folder stored, the materials where they were.
TEST_F(MaterialsMgmtTest, SavingANewLibraryFolderMovesTheLibrary)
{
    auto* settings = new SettingManager(nullptr);
    settings->setParent(applicationPointer());
    auto* paths = new PathSettingItem(settings);
    settings->insertSettingItem(paths);
    std::unique_ptr<SettingManager, void (*)(SettingManager*)> owner(settings, [](SettingManager* m) { delete m; });
    const QString blocker = m_root.path() + QStringLiteral("/a file");
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct
    {
        const char* name;
        QString folder;
        bool moved;
    } cases[] = {{"a new folder", m_root.path() + QStringLiteral("/moved"), true},
                 {"a folder that cannot be made", blocker + QStringLiteral("/sub"), false}};
    ASSERT_NE(makeWindow(), nullptr);
    int id = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Two materials in the current library folder, in memory and in the database.
        const QString library = LocationsSetting().managePath();
        std::vector<std::pair<int, QString>> materials;
        for (int i = 0; i < 2; ++i) {
            MaterialSpec spec;
            spec.id = ++id;
            spec.name = QStringLiteral("p%1.jpg").arg(spec.id).toStdString();
            const QString path = library + QLatin1Char('/') + QString::fromStdString(spec.name);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::number(spec.id));
            file.close();
            spec.path = path.toStdString();
            addMaterial(spec);
            LibraryFixture::sqliteTool(LibraryFixture::databasePath(),
                                       QStringLiteral("INSERT INTO materials (rowid, file_name, file_dir) VALUES "
                                                      "(%1, '%2', '%3')")
                                           .arg(spec.id)
                                           .arg(QString::fromStdString(spec.name), path),
                                       false);
            materials.emplace_back(spec.id, path);
        }
        std::vector<bool> results;
        QMetaObject::Connection connection = QObject::connect(m_window, &MaterialsMgmt::signalFavoritesPathChangedFinished,
                                                              m_window, [&results](bool ok) { results.push_back(ok); });
        QSignalSpy changed(paths, &PathSettingItem::signalMagmtPathChanged);
        paths->setFavoritesPath(row.folder);
        ASSERT_TRUE(paths->save());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !results.empty(); }, 30000));
        QObject::disconnect(connection);
        EXPECT_EQ(results, std::vector<bool> {row.moved});
        EXPECT_EQ(LocationsSetting().managePath().toStdString(), (row.moved ? row.folder : library).toStdString());
        EXPECT_EQ(changed.count(), row.moved ? 1 : 0);
        for (const auto& material : materials) {
            const QString name = QFileInfo(material.second).fileName();
            const QString expected = row.moved ? row.folder + QLatin1Char('/') + name : material.second;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return QString::fromStdString(m_manager->getMaterial(material.first)->getFilePath()) == expected; },
                30000));
            EXPECT_EQ(LibraryFixture::sqliteTool(LibraryFixture::databasePath(),
                                                 QStringLiteral("SELECT file_dir FROM materials WHERE rowid = %1")
                                                     .arg(material.first))
                          .trimmed()
                          .toStdString(),
                      expected.toStdString());
            QFile file(expected);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << expected.toStdString();
            EXPECT_EQ(file.readAll(), QByteArray::number(material.first));
            EXPECT_EQ(QFile::exists(material.second), !row.moved);
        }
    }
}

// The new folder in force: its file times become the library's two times.
TEST_F(MaterialsMgmtTest, LibraryTimesFollowTheNewFolder)
{
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    const QString folder = m_root.path() + QStringLiteral("/timed");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Changed three days ago (whole seconds), so the two times differ.
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 3 * 86400);
    utimbuf times {};
    times.actime = time_t(modified.toSecsSinceEpoch());
    times.modtime = time_t(modified.toSecsSinceEpoch());
    ASSERT_EQ(::utime(QFile::encodeName(folder).constData(), &times), 0);
    w->onMagmtPathChanged(folder);
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QFileInfo info(folder);
    const QDateTime created = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    UIRecord record;
    EXPECT_EQ(record.materialLibModifyTime(), modified.toString(format));
    EXPECT_EQ(record.materialLibCreateTime(), created.toString(format));
}

TEST_F(MaterialsMgmtTest, CounterAndCheckAllOnTheLibrarySide)
{
    storeMaterials(5);
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    w->collectionsList()->allButton()->click();
    ASSERT_EQ(w->currentTab(), 0);
    EXPECT_EQ(centre()->currentIndex(), 0);
    EXPECT_TRUE(child<QWidget>("IconGroup")->isHidden());
    for (int id : {0, 1, 24, 25, 26})
        EXPECT_TRUE(w->action(id)->isVisible()) << id;
    for (int id : {4, 5, 8, 9, 10, 11, 14, 22})
        EXPECT_FALSE(w->action(id)->isVisible()) << id;

    w->updateSelectedCount(3, 120);
    EXPECT_EQ(counter(), QStringLiteral("Selected 3/120"));

    auto* box = child<QCheckBox>("SelectAllCheckBox");
    w->viewWidget()->checkAll();
    EXPECT_EQ(box->checkState(), Qt::Checked);
    EXPECT_EQ(counter(), QStringLiteral("Selected 5/5"));
    w->materialModel()->setCheckState(Qt::Unchecked, {5});
    w->updateActionsForSelection(4);
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);

    // The user unchecking the box on page 0 unchecks every material and empties the panel.
    w->viewWidget()->checkAll();
    ASSERT_EQ(box->checkState(), Qt::Checked);
    w->onSingalMgmtMaterialChecked(2);
    ASSERT_EQ(w->shownMaterialId(), 2);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    EXPECT_TRUE(w->materialModel()->checkedMaterialIds().empty());
    EXPECT_EQ(w->shownMaterialId(), -1);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    EXPECT_EQ(counter(), QStringLiteral("Selected 0/5"));
}

TEST_F(MaterialsMgmtTest, LibrarySelectionRule)
{
    storeMaterials(4);
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    m_manager->getMaterial(2)->setIsReference(0);
    m_manager->getMaterial(4)->setType(7);
    w->collectionsList()->allButton()->click();
    ASSERT_EQ(w->currentTab(), 0);
    const struct
    {
        const char* name;
        std::vector<int> checked;
        std::map<int, bool> expected;
        bool buttons;
    } cases[] = {
        {"none, all materials current", {}, {{26, true}, {21, false}, {28, false}, {17, false}, {7, false}}, false},
        {"one", {1}, {{26, true}, {21, true}, {28, true}, {7, true}, {17, true}, {30, true}, {27, false}}, true},
        {"two of one mode", {1, 3}, {{26, false}, {17, true}, {30, true}}, true},
        {"mixed import modes", {1, 2}, {{17, false}, {7, true}}, true},
        {"a video among them", {1, 4}, {{30, false}, {7, true}, {17, true}}, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        w->materialModel()->setCheckState(Qt::Unchecked, {1, 2, 3, 4});
        checkMaterials(row.checked);
        w->updateActionsForSelection(int(row.checked.size()));
        for (const auto& entry : row.expected)
            EXPECT_EQ(w->action(entry.first)->isEnabled(), entry.second) << entry.first;
        for (const char* name : {"MoreButton", "ColorTagBtn", "DeleteButton"})
            EXPECT_EQ(w->mgmtToolBar()->findChild<QWidget*>(QLatin1String(name))->isEnabled(), row.buttons) << name;
        EXPECT_EQ(child<QWidget>("addTaskListBtn")->isEnabled(), row.buttons);
    }
}

TEST_F(MaterialsMgmtTest, LocalSelectionRule)
{
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    showLocal(localPath(), 3);
    const struct
    {
        const char* name;
        QStringList selected;
        std::map<int, bool> expected;
    } cases[] = {
        {"a picture", {"a.jpg"}, {{4, true}, {8, true}, {21, true}, {17, true}, {30, true}, {14, false}, {10, false}}},
        {"a picture and a folder", {"a.jpg", "full"}, {{7, true}, {14, false}, {27, false}}},
        {"a folder with files", {"full"}, {{5, true}, {10, true}, {14, true}, {17, true}, {8, false}, {21, false}}},
        {"an empty folder", {"empty"}, {{5, false}, {10, false}, {14, true}, {30, false}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        selectLocal(row.selected);
        w->updateActionsForSelection(row.selected.size());
        for (const auto& entry : row.expected)
            EXPECT_EQ(w->action(entry.first)->isEnabled(), entry.second) << entry.first;
    }
    // A video among the selected files keeps the report action off.
    w->enableFileActions(false);
    EXPECT_FALSE(w->action(30)->isEnabled());
    EXPECT_TRUE(w->action(7)->isEnabled());
    // Nothing selected: the tree's folder decides (it holds files).
    w->localFileView()->selectionModel()->clearSelection();
    w->updateActionsForSelection(0);
    EXPECT_TRUE(w->action(10)->isEnabled());
    EXPECT_TRUE(w->action(14)->isEnabled());
    EXPECT_EQ(w->selectedLocalFilePaths().size(), 0u);
    selectLocal({"a.jpg", "full"});
    const std::vector<std::string> files = w->selectedLocalFilePaths();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(QString::fromStdString(files[0]), localPath(QStringLiteral("a.jpg")));
}

TEST_F(MaterialsMgmtTest, SwitchingSidesAndEmptyCollections)
{
    storeMaterials(2);
    storeCollection("Trip", {});
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->currentTab(), 1);
    // A custom collection chosen while the local side shows: the library side first.
    MgmtTabPreview* list = w->collectionsList();
    ASSERT_GT(list->collectionModel()->rowCount(), 0);
    emit list->listView()->clicked(list->collectionModel()->index(0, 0));
    EXPECT_EQ(w->currentTab(), 0);
    EXPECT_EQ(child<QTabWidget>("toolBarTabWidget")->currentIndex(), 0);
    // The chosen collection holds nothing: the empty-library page, no check-all row.
    EXPECT_EQ(centre()->currentIndex(), 2);
    EXPECT_TRUE(child<QWidget>("CheckAllWidget")->isHidden());
    // A material added: the collection view again.
    ASSERT_TRUE(list->currentCollection()->addMaterials({1}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return centre()->currentIndex() == 0; }, 30000)) << centre()->currentIndex();
    EXPECT_FALSE(child<QWidget>("CheckAllWidget")->isHidden());
    // A folder clicked in the tree: the local side again.
    w->onLocalTabIndexChanged(w->fileSystemModel()->index(localPath()));
    EXPECT_EQ(w->currentTab(), 1);
    EXPECT_EQ(centre()->currentIndex(), 1);
    EXPECT_FALSE(child<QWidget>("IconGroup")->isHidden());
    EXPECT_FALSE(list->allButton()->isChecked());
}

TEST_F(MaterialsMgmtTest, InformationPanel)
{
    storeMaterials(1);
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    MaterialInfoWidget* panel = w->infoPanel();
    auto* info = child<QPushButton>("infoBtn");
    // Panel off: selecting a local file empties and hides it.
    info->click();
    EXPECT_FALSE(w->infoVisible());
    EXPECT_EQ(w->localFileView()->listView()->spacing(), 16);
    w->onSingalLocalMaterialChecked(localPath(QStringLiteral("a.jpg")).toStdString());
    EXPECT_TRUE(panel->isHidden());
    // On again: the file shown (a text file is no material: state 2), spacing 4.
    info->click();
    EXPECT_TRUE(w->infoVisible());
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(w->localFileView()->listView()->spacing(), 4);
    auto* pages = panel->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    auto* tip = panel->findChild<QLabel*>(QStringLiteral("warnTip"));
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(pages->currentIndex(), int(MaterialInfoWidget::WarningPage));
    EXPECT_EQ(tip->text(), QCoreApplication::translate("Tarvik::MaterialInfoWidget", "Ineffective materialMsg"));
    // A library material whose file is gone: the missing-file page.
    w->collectionsList()->allButton()->click();
    w->onSingalMgmtMaterialChecked(1);
    EXPECT_EQ(w->shownMaterialId(), 1);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(pages->currentIndex(), int(MaterialInfoWidget::WarningPage));
    EXPECT_EQ(tip->text(), QCoreApplication::translate("Tarvik::MaterialInfoWidget", "Unretouched source fMsg"));
    w->resetMaterialInfo();
    EXPECT_EQ(pages->currentIndex(), int(MaterialInfoWidget::ChoosePage));
    EXPECT_EQ(w->shownMaterialId(), -1);
    EXPECT_TRUE(w->localFileView()->currentMaterialPath().empty());
}

TEST_F(MaterialsMgmtTest, OneMessageBarAtATime)
{
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    w->showTipMessage(2, QStringLiteral("first"));
    QPointer<BrixControl::CNomalMessage> bar = w->messageBar();
    ASSERT_FALSE(bar.isNull());
    w->showTipMessage(1, QStringLiteral("second"));
    EXPECT_EQ(w->messageBar(), bar.data());
    EXPECT_EQ(bar->msgText(), QStringLiteral("second"));
    EXPECT_EQ(bar->state(), 1);
    // Centred in the window, 64 pixels below its top or, lower, 8 pixels below the selection
    // count's row and the bar beside it.
    const QRect top = w->window()->geometry();
    int y = top.top() + 64;
    for (const char* name : {"CheckAllWidget", "toolBarTabWidget"}) {
        auto* row = w->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(row, nullptr) << name;
        if (row->isVisible())
            y = std::max(y, row->mapToGlobal(QPoint(0, row->height())).y() + 8);
    }
    const QPoint expected(top.left() + (top.width() - bar->width()) / 2, y);
    EXPECT_EQ(bar->mapToGlobal(QPoint(0, 0)), expected);
    // Closed: gone exactly once; the next message makes a new bar.
    emit bar->nomalMessageClose();
    EXPECT_EQ(w->messageBar(), nullptr);
    ASSERT_TRUE(drainPosts());
    EXPECT_TRUE(bar.isNull());
    w->showTipMessage(0, QStringLiteral("third"));
    ASSERT_NE(w->messageBar(), nullptr);
    EXPECT_EQ(w->messageBar()->msgText(), QStringLiteral("third"));
}

TEST_F(MaterialsMgmtTest, BasicInformationOfTheLibrary)
{
    storeMaterials(3);
    UIRecord record;
    record.setMaterialLibCreateTime(QStringLiteral("2024/01/02 03:04:05"));
    record.setMaterialLibModifyTime(QStringLiteral("2024/02/03 04:05:06"));
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    QStringList values;
    T::ScopedModalAnswerer answerer([&values](QDialog* dialog, const T::ModalCall&) {
        for (const char* name : {"CreateTime", "ModifyTime", "LibLimit", "CurNum"})
            values << dialog->findChild<QLabel*>(QLatin1String(name))->text();
        return int(QDialog::Accepted);
    });
    w->onBaseInfoCheck();
    const QString all = w->collectionsList()->allButton()->text();
    const QString count = all.mid(all.lastIndexOf(QLatin1Char('(')) + 1).section(QLatin1Char('/'), 0, 0);
    EXPECT_EQ(count, QStringLiteral("3"));
    EXPECT_EQ(values, (QStringList {QStringLiteral("2024/01/02 03:04:05"), QStringLiteral("2024/02/03 04:05:06"),
                                    QStringLiteral("10240 pcs"), QStringLiteral("3 pcs")}));
}

TEST_F(MaterialsMgmtTest, LocalPathSlots)
{
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    // A typed path: tree, view and path box show it, the selection is cleared.
    showLocal(localPath(QStringLiteral("full")), 1);
    EXPECT_EQ(w->fileSystemModel()->filePath(w->localTree()->treeModel()->mapToSource(
                  w->localTree()->treeView()->currentIndex())),
              localPath(QStringLiteral("full")));
    EXPECT_FALSE(w->localFileView()->selectionModel()->hasSelection());
    // A missing path: the message of kind 2 names it.
    emit w->localFileToolBar()->signalEditPathIsNotExsist(QStringLiteral("/no/such"));
    ASSERT_NE(w->messageBar(), nullptr);
    EXPECT_EQ(w->messageBar()->msgText(), QStringLiteral("No such path: /no/such"));
    EXPECT_EQ(w->messageBar()->state(), 2);
    // Copy path with nothing selected: the tree folder's path, "/"-separated.
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    w->copySelectedPath();
    EXPECT_EQ(clipboard->text(), localPath(QStringLiteral("full")));
    // Path-box commands.
    CusEditComboBox* box = w->localFileToolBar()->pathComboBox();
    CPathLineEdit* edit = w->localFileToolBar()->pathLineEdit();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(edit, nullptr);
    QAction command(nullptr);
    command.setData(12);
    clipboard->setText(QStringLiteral("/pasted/line"));
    edit->setText(QStringLiteral("/some/where"));
    w->onLocalPathEdit(&command);
    EXPECT_EQ(edit->text(), QStringLiteral("/pasted/line"));
    // Cut, copy and delete without a remembered selection change nothing.
    ASSERT_EQ(box->savedSelectionStart(), -1);
    for (int data : {8, 9, 21}) {
        command.setData(data);
        clipboard->setText(QStringLiteral("kept"));
        w->onLocalPathEdit(&command);
        EXPECT_EQ(edit->text(), QStringLiteral("/pasted/line")) << data;
        EXPECT_EQ(clipboard->text(), QStringLiteral("kept")) << data;
    }
}

TEST_F(MaterialsMgmtTest, ShowInFolder)
{
    const QString kept = libraryPath() + QStringLiteral("/kept.jpg");
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    MaterialSpec present;
    present.id = 1;
    present.name = "kept.jpg";
    present.path = kept.toStdString();
    addMaterial(present);
    MaterialSpec gone = present;
    gone.id = 2;
    gone.name = "gone.jpg";
    gone.path = (libraryPath() + QStringLiteral("/gone.jpg")).toStdString();
    addMaterial(gone);
    LibraryFixture::sqliteTool(LibraryFixture::databasePath(),
                               QStringLiteral("INSERT INTO materials (rowid, file_name) VALUES (1, 'kept.jpg'), (2, 'gone.jpg')"),
                               false);
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    auto reveals = [] {
        QStringList out;
        for (const Os::TestControl::RevealCall& call : Os::TestControl::revealLog())
            out << QUrl(call.url).toLocalFile();
        Os::TestControl::clearRevealLog();
        return out;
    };
    w->collectionsList()->allButton()->click();
    ASSERT_EQ(w->currentTab(), 0);
    w->showSelectionInFolder();
    EXPECT_EQ(reveals(), QStringList {libraryPath()});
    // Checked one after the other: the last one checked decides.
    checkMaterials({2});
    checkMaterials({1});
    w->showSelectionInFolder();
    EXPECT_EQ(reveals(), QStringList {kept});
    w->materialModel()->setCheckState(Qt::Unchecked, {1, 2});
    checkMaterials({1});
    checkMaterials({2});
    w->showSelectionInFolder();
    EXPECT_TRUE(reveals().isEmpty());
    ASSERT_NE(w->messageBar(), nullptr);
    EXPECT_EQ(w->messageBar()->msgText(), QStringLiteral("File missing: gone.jpg"));
    EXPECT_EQ(w->messageBar()->state(), 1);

    // Local side: a sub-folder current, then a selected file (its path unchanged).
    w->onLocalTabIndexChanged(w->fileSystemModel()->index(localPath()));
    ASSERT_EQ(w->currentTab(), 1);
    showLocal(localPath(), 3);
    w->showSelectionInFolder();
    EXPECT_EQ(reveals(), QStringList {localPath()});
    selectLocal({"a.jpg"});
    w->showSelectionInFolder();
    EXPECT_EQ(reveals(), QStringList {localPath(QStringLiteral("a.jpg"))});
    // The tree on "/": nothing.
    w->localFileView()->selectionModel()->clearSelection();
    w->localTree()->setCurrentSourceIndex(w->fileSystemModel()->index(QStringLiteral("/")));
    w->showSelectionInFolder();
    EXPECT_TRUE(reveals().isEmpty());
}

TEST_F(MaterialsMgmtTest, CollectionSubmenus)
{
    storeMaterials(2);
    storeCollection("Alpha", {1});
    storeCollection("Beta", {2});
    storeCollection("Gamma", {1, 2});
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    auto texts = [](QMenu* menu) {
        QStringList out;
        for (QAction* act : menu->actions())
            out << act->data().toString();
        return out;
    };
    // All materials current: move-to off, copy-to lists every custom collection.
    w->collectionsList()->allButton()->click();
    w->updateCollectionMenus();
    EXPECT_FALSE(w->moveToMenu()->isEnabled());
    EXPECT_TRUE(w->copyToMenu()->isEnabled());
    EXPECT_EQ(texts(w->copyToMenu()).size(), 3);
    for (QAction* act : w->copyToMenu()->actions())
        EXPECT_FALSE(act->text().contains(QLatin1Char('('))) << act->text().toStdString();
    // A custom collection current: neither submenu lists it.
    MgmtTabPreview* list = w->collectionsList();
    emit list->listView()->clicked(list->collectionModel()->index(0, 0));
    const QString current = QString::fromStdString(list->currentCollection()->getName());
    EXPECT_TRUE(w->moveToMenu()->isEnabled());
    EXPECT_FALSE(texts(w->moveToMenu()).contains(current));
    EXPECT_EQ(texts(w->moveToMenu()).size(), 2);
    EXPECT_EQ(texts(w->copyToMenu()).size(), 2);
}

// The submenu rule as custom collections come: none, one empty, one holding a material, three
// (a custom collection among three: CollectionSubmenus).
TEST_F(MaterialsMgmtTest, CollectionSubmenuRule)
{
    storeMaterials(1);
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    MgmtTabPreview* list = w->collectionsList();
    auto expectMenus = [w](bool move, bool copy, int copyEntries) {
        w->updateCollectionMenus();
        EXPECT_EQ(w->moveToMenu()->isEnabled(), move);
        EXPECT_EQ(w->copyToMenu()->isEnabled(), copy);
        if (copy)
            EXPECT_EQ(w->copyToMenu()->actions().size(), copyEntries);
    };
    {
        SCOPED_TRACE("all materials, no custom collection");
        list->allButton()->click();
        expectMenus(false, false, 0);
    }
    ASSERT_TRUE(list->addCollection(QStringLiteral("Solo")));
    Collection* solo = list->currentCollection();
    ASSERT_NE(solo, nullptr);
    {
        SCOPED_TRACE("an empty custom collection");
        expectMenus(false, false, 0);
    }
    ASSERT_TRUE(solo->addMaterials({1}));
    {
        SCOPED_TRACE("the only custom collection, holding a material");
        expectMenus(false, false, 0);
    }
    ASSERT_TRUE(list->addCollection(QStringLiteral("Second")));
    ASSERT_TRUE(list->addCollection(QStringLiteral("Third")));
    {
        SCOPED_TRACE("all materials, three custom collections");
        list->allButton()->click();
        expectMenus(false, true, 3);
    }
}

// The all-materials entry shows its whole name and count ("All materials (N/10240)") in the
// main window at the width the program starts with and at the least the window allows: the
// left column gives it the room, and it stays inside the window.
TEST_F(MaterialsMgmtTest, TheAllMaterialsEntryShowsItsWholeText)
{
    storeMaterials(3);
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    QAbstractButton* all = w->collectionsList()->allButton();
    ASSERT_TRUE(QTest::qWaitFor([&] { return all->text().contains(QStringLiteral("/10240")); }, 10000))
        << all->text().toStdString();
    for (const QSize& asked : {QSize(936, 800), QSize(1, 1)}) {
        m_frame->resize(asked);
        ASSERT_TRUE(drainPosts());
        SCOPED_TRACE(testing::Message() << m_frame->width() << "x" << m_frame->height());
        ASSERT_TRUE(all->isVisible());
        EXPECT_GE(all->width(), all->sizeHint().width()) << all->text().toStdString();
        const QRect inWindow(all->mapTo(m_frame.get(), QPoint(0, 0)), all->size());
        EXPECT_TRUE(m_frame->rect().contains(inWindow));
        const QWidget* column = w->collectionsList();
        EXPECT_TRUE(column->rect().contains(QRect(all->mapTo(column, QPoint(0, 0)), all->size())));
    }
}

// The program's look for the length of a test: its style plug-in (which shortens a text too
// wide for its place with an ellipsis) and the widget library's sheet.
class ProgramLook
{
public:
    ProgramLook() : m_styleName(QApplication::style()->objectName()), m_sheet(qApp->styleSheet())
    {
        QCoreApplication::addLibraryPath(QStringLiteral(CALIDREX_BIN_DIR));
        if (QStyle* style = QStyleFactory::create(QStringLiteral("CQestaStyle"))) {
            QApplication::setStyle(style);
            m_loaded = true;
        }
        qApp->setStyleSheet(BrixControl::libraryStyleSheet());
    }
    ~ProgramLook()
    {
        qApp->setStyleSheet(m_sheet);
        QApplication::setStyle(m_styleName);
    }
    bool loaded() const { return m_loaded; }

private:
    QString m_styleName;
    QString m_sheet;
    bool m_loaded = false;
};

// The texts a widget draws, in drawing order, joined.
QString drawnText(QWidget* widget)
{
    GraphicsTest::RecordingDevice device;
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    QString text;
    for (const GraphicsTest::DrawOp& op : device.ops(GraphicsTest::DrawOp::Text))
        text += op.text;
    return text;
}

// The library side's tool buttons show their whole texts at the window's default size, the
// More button with its menu too (its drop-down mark takes room beside the text).
TEST_F(MaterialsMgmtTest, ToolButtonsShowTheirWholeTextsAtTheDefaultSize)
{
    ProgramLook look;
    ASSERT_TRUE(look.loaded());
    storeMaterials(3);
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    w->collectionsList()->allButton()->click();
    m_frame->resize(1440, 860);
    ASSERT_TRUE(drainPosts());
    MgmtToolBar* bar = w->mgmtToolBar();
    ASSERT_TRUE(bar->isVisible());
    auto* more = bar->findChild<QPushButton*>(QStringLiteral("MoreButton"));
    ASSERT_NE(more, nullptr);
    EXPECT_NE(more->menu(), nullptr);
    for (const char* name : {"LeadButton", "ColorTagBtn", "MoreButton", "DeleteButton"}) {
        auto* button = bar->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_FALSE(button->text().isEmpty()) << name;
        EXPECT_EQ(drawnText(button), button->text())
            << name << " " << button->width() << " of " << button->sizeHint().width();
    }
}

// The window opens its local side on the folder the path box remembers, or on the nearest
// folder above it on disk when that one is gone (a fresh home without a pictures folder): the
// folder tree, the file view and the path box all show that folder.
TEST_F(MaterialsMgmtTest, TheLocalSideStartsWhereThePathBoxPoints)
{
    struct Case
    {
        QString remembered;
        QString shown;
    };
    const Case cases[] = {
        {localPath(QStringLiteral("full")), localPath(QStringLiteral("full"))},
        {localPath(QStringLiteral("Pictures")), localPath()},
        {localPath(QStringLiteral("gone/deeper")), localPath()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remembered.toStdString());
        UIRecord().setLocalSearchPath(c.remembered);
        MaterialsMgmt* w = makeWindow();
        ASSERT_NE(w, nullptr);
        const auto pathOf = [](const QModelIndex& index) { return index.data(QFileSystemModel::FilePathRole).toString(); };
        EXPECT_EQ(pathOf(w->localFileView()->shownFolder()), c.shown);
        EXPECT_EQ(pathOf(w->localTree()->treeView()->currentIndex()), c.shown);
        auto* crumb = w->localFileToolBar()->findChild<CustomCrumb*>();
        ASSERT_NE(crumb, nullptr);
        EXPECT_EQ(CustomCrumb::joinPath(crumb->nodeTexts()), c.shown);
        m_frame.reset();
        delete m_collections;
        m_collections = nullptr;
        ASSERT_TRUE(drainPosts());
    }
}

TEST_F(MaterialsMgmtTest, LifetimeOfTheWindow)
{
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    // A task posted by the window that finishes after it is gone sees the flag cleared.
    std::shared_ptr<const bool> alive = w->aliveFlag();
    EXPECT_TRUE(*alive);
    // The main frame destroyed first takes the window with it cleanly.
    m_frame.reset();
    EXPECT_FALSE(*alive);
}

// A folder shown through the path box (the file-system model's root moved to it, so the model
// no longer watches its parent) and then removed on disk: its nearest existing ancestor is
// shown and current in the tree.
TEST_F(MaterialsMgmtTest, ShownFolderRemovedOnDiskFollowsItsAncestor)
{
    MaterialsMgmt* w = makeWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QDir(localPath()).mkpath(QStringLiteral("gone/deeper")));
    // A folder with a picture, and the innermost of two empty folders removed with its parent.
    const struct
    {
        const char* shown;
        const char* removed;
        int rows;
    } cases[] = {{"full", "full", 1}, {"gone/deeper", "gone", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        showLocal(localPath(QString::fromLatin1(c.shown)), c.rows);
        ASSERT_TRUE(QDir(localPath(QString::fromLatin1(c.removed))).removeRecursively());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return w->fileSystemModel()->filePath(w->localTree()->treeModel()->mapToSource(
                           w->localTree()->treeView()->currentIndex()))
                    == localPath();
            },
            30000));
        EXPECT_EQ(w->fileSystemModel()->rootPath(), localPath());
    }
}

} // namespace
