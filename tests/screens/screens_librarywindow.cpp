// The library window inside a main frame: the local side on a folder of six pictures and two
// sub-folders with one picture shown in the panel, the library side on a fixture library in day
// sections with two materials checked (also under an import's progress overlay), the local
// side under the busy band of local files going to the trash, an empty library, a new library
// holding the example pictures the build writes (also at the first window size with one of
// them in the information panel), and the message bar; the basic-information
// dialog as the window fills it; and the context menus drawn open over the window with the
// enable states of its selection. Each state opens its own library
// database made from the built template in the gallery's home. The folders the window shows
// lie beside the gallery program, not in the system's temporary folder: the folder tree opens
// every ancestor of the shown folder, and a temporary folder shared with other programs holds
// thousands of changing entries that keep the tree busy for minutes.
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/material.h"
#include "app/control/library/material/materialmanager.h"
#include "app/model/localfoldermodels.h"
#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/materialsMgmt/librarydialogs.h"
#include "app/ui/materialsMgmt/cuseditcombobox.h"
#include "app/ui/materialsMgmt/localfiletoolbar.h"
#include "app/ui/materialsMgmt/localfileview.h"
#include "app/ui/materialsMgmt/materialmagmttabwindow.h"
#include "app/ui/materialsMgmt/materialsmgmt.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "app/ui/materialsMgmt/viewWidget/viewwidget.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/screens/gallery.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QGuiApplication>
#include <QListView>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <utility>

using namespace Tarvik;

namespace {

enum class WindowState { Local, Library, Browsing, EmptyLibrary, Message, NotSaved, Importing, Examples, Trashing };

// The example pictures the build writes beside the program, as a new library holds them:
// file name and material kind.
const std::pair<const char*, int> kExamplePictures[] = {
    {"Distribution cabinet.jpg", 3}, {"Heating pipes.jpg", 2}, {"House front.jpg", 3},
    {"Motor bearing.jpg", 3},        {"Radiator.jpg", 3},      {"Workshop.jpg", 4},
};

// Runs the events posted to the GUI thread so far. The gallery has no idle processor (a
// free-time task posted there is dropped), so waiting for its queue to drain would only time
// out; the window's deferred set-up then runs on the next turn of the event loop.
void runPostedEvents()
{
    std::atomic<bool> done {false};
    execOnMain([&done] { done.store(true); });
    Screens::setUpStep(PostedWaits::waitFor([&done] { return done.load(); }, 10000),
                       QStringLiteral("the posted events run"));
}

QWidget* libraryWindow(Screens::GalleryContext& context, WindowState state)
{
    auto* folders = new QTemporaryDir(QCoreApplication::applicationDirPath() + QStringLiteral("/LibraryWindow-XXXXXX"));
    const QString root = folders->path();
    const QString library = root + QStringLiteral("/Library");
    const QString local = root + QStringLiteral("/Site survey");
    QDir().mkpath(library);
    QDir().mkpath(local + QStringLiteral("/Roof"));
    QDir().mkpath(local + QStringLiteral("/Substation"));
    const QString picture = context.radiometricV1Picture();
    const char* names[] = {"IR_0001.jpg", "IR_0002.jpg", "IR_0003.jpg", "pump.jpg", "roof_east.jpg", "switchgear.jpg"};
    for (const char* name : names) {
        QFile::copy(picture, local + QLatin1Char('/') + QLatin1String(name));
        QFile::copy(picture, library + QLatin1Char('/') + QLatin1String(name));
    }
    const QString previousPublic = LocationsSetting::publicUsersDir();
    const QString previousLibrary = LocationsSetting().managePath();
    LocationsSetting::setPublicUsersDir(root);
    LocationsSetting().setManagePath(library);
    // The state's folder is the one the user was last in (not the folder of a state drawn before).
    UIRecord().setLocalPreviewPath(local);
    UIRecord().setLocalSearchPath(local);
    UIRecord().setCollection(1, QString());

    auto* database = new FileMgmtDatabase(applicationPointer());
    database->openDatabase(CALIDREX_BIN_DIR, "CollectionDatabase.db");
    auto* materials = new MaterialManager();
    if (state == WindowState::Examples) {
        int id = 0;
        for (const auto& [name, kind] : kExamplePictures) {
            const QString path = library + QLatin1Char('/') + QLatin1String(name);
            QFile::copy(QStringLiteral(CALIDREX_BIN_DIR "/ExamplePic/Standard/") + QLatin1String(name), path);
            Material* material = materials->newMaterial(++id, path.toStdString(), 1);
            material->setFileName(name);
            material->setType(kind);
            material->setShootTime(time_t(1765000000 + 3600 * id));
            materials->registerMaterial(material);
        }
    } else if (state != WindowState::EmptyLibrary) {
        for (int id = 1; id <= 6; ++id) {
            const std::string name = names[id - 1];
            Material* material = materials->newMaterial(id, library.toStdString() + "/" + name, 1);
            material->setFileName(name);
            material->setType(2);
            material->setShootTime(time_t(1765000000 + 86400 * (id / 3) + 60 * id));
            materials->registerMaterial(material);
        }
    }
    auto* collections = new CollectionManager();
    collections->init();
    runPostedEvents();

    auto* frame = new EditorMainFrame;
    auto* tab = new MaterialMagmtTabWindow;
    frame->addModuleTab(tab, QStringLiteral("MATERIAL_MGMT"), QIcon());
    // As the frame's own set-up does: the module bar switches the pages, the page stack shows
    // no tabs of its own.
    if (auto* pages = frame->findChild<QTabWidget*>(QStringLiteral("MainTab")))
        pages->tabBar()->hide();
    MaterialMagmtWidgetMag* manager = MaterialMagmtWidgetMag::installInto(tab);
    QObject::connect(frame, &QObject::destroyed, [database, materials, collections, folders] {
        delete collections;
        delete materials;
        delete database;
        delete folders;
    });
    frame->resize(1440, 860);
    frame->show();
    MaterialsMgmt* window = manager->materialsMgmt();
    // The deferred set-up builds the collection submenus.
    Screens::setUpStep(PostedWaits::waitFor([window] { return window->moveToMenu() != nullptr; }, 10000),
                       QStringLiteral("the collection submenus built"));
    switch (state) {
    case WindowState::Local:
    case WindowState::Trashing: {
        // As a click on the folder in the tree shows it (the path box follows).
        window->onLocalTabIndexChanged(window->fileSystemModel()->index(local));
        Screens::setUpStep(PostedWaits::waitFor([window] { return window->localFileView()->rootRowCount() == 8; }, 10000),
                           QStringLiteral("the local folder's eight files listed"));
        LocalFileView* view = window->localFileView();
        const QModelIndex source = window->fileSystemModel()->index(local + QStringLiteral("/pump.jpg"));
        const QModelIndex row = view->listModel()->mapFromSource(source);
        view->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        window->onSingalLocalMaterialChecked((local + QStringLiteral("/pump.jpg")).toStdString());
        break;
    }
    case WindowState::Library:
    case WindowState::Browsing:
    case WindowState::EmptyLibrary:
    case WindowState::Importing:
    case WindowState::Examples:
        window->collectionsList()->allButton()->click();
        runPostedEvents();
        if (state == WindowState::Library || state == WindowState::Importing) {
            window->materialModel()->setCheckState(Qt::Checked, {2});
            window->materialModel()->setCheckState(Qt::Checked, {4});
            window->updateActionsForSelection(2);
            window->updateSelectedCount(2, 6);
            window->onSingalMgmtMaterialChecked(4);
        }
        if (state == WindowState::Examples)
            window->onSingalMgmtMaterialChecked(1);
        break;
    case WindowState::Message:
        window->onLocalTabIndexChanged(window->fileSystemModel()->index(local));
        Screens::setUpStep(PostedWaits::waitFor([window] { return window->localFileView()->rootRowCount() == 8; }, 10000),
                           QStringLiteral("the local folder's eight files listed"));
        window->onEmptyPathInput(QStringLiteral("/media/survey/missing"));
        break;
    case WindowState::NotSaved:
        // A colour tag of five pictures the library refused (its folder takes no change).
        window->onLocalTabIndexChanged(window->fileSystemModel()->index(local));
        Screens::setUpStep(PostedWaits::waitFor([window] { return window->localFileView()->rootRowCount() == 8; }, 10000),
                           QStringLiteral("the local folder's eight files listed"));
        window->showNotSaved(QCoreApplication::translate("Tarvik::MaterialsMgmt", "ColourTagNotSaved%1Why%2Msg", nullptr, 5),
                             QStringLiteral("Motor bearing.jpg, Radiator.jpg, Workshop.jpg ")
                                 + QCoreApplication::translate("Tarvik::MaterialsMgmt", "AndMore%1Msg").arg(2),
                             QStringLiteral("unable to open database file"));
        break;
    }
    if (state == WindowState::Importing) {
        // An import at 40 of 150: the overlay over the main frame with its Cancel button, as
        // the window shows it when a run begins.
        auto* overlay = new ProgressWidget(frame);
        overlay->setCancelVisible(true);
        overlay->setTotal(150);
        overlay->setDone(40);
        overlay->showOverParent();
        overlay->updateProgress();
    }
    if (state == WindowState::Trashing) {
        // Local files going to the trash: the busy band without Cancel over the main frame, as
        // the window shows it once the question is confirmed.
        auto* overlay = new ProgressWidget(frame);
        overlay->setCancelVisible(false);
        overlay->showBusy();
        overlay->showOverParent();
    }
    runPostedEvents();
    LocationsSetting().setManagePath(previousLibrary);
    LocationsSetting::setPublicUsersDir(previousPublic);
    return frame;
}

// A context menu of the window drawn open over it (a popup is a window of its own, so it is
// put into the frame as a child), its top left corner at the anchor's centre.
QWidget* menuOverWindow(QWidget* frame, const char* menuName, const std::function<QWidget*(MaterialsMgmt*)>& anchorOf)
{
    auto* window = frame->findChild<MaterialsMgmt*>();
    auto* menu = window ? window->findChild<QMenu*>(QLatin1String(menuName)) : nullptr;
    QWidget* anchor = window ? anchorOf(window) : nullptr;
    if (!menu || !anchor)
        return frame;
    menu->setParent(frame);
    menu->setWindowFlags(Qt::Widget);
    menu->adjustSize();
    menu->move(anchor->mapTo(frame, anchor->rect().center()));
    menu->show();
    menu->raise();
    return frame;
}

// The local side with the sub-folder "Roof" (two pictures) selected instead of a picture.
QWidget* localFolderSelected(Screens::GalleryContext& context)
{
    QWidget* frame = libraryWindow(context, WindowState::Local);
    auto* window = frame->findChild<MaterialsMgmt*>();
    LocalFileView* view = window->localFileView();
    const QString roof = UIRecord().localPreviewPath() + QStringLiteral("/Roof");
    for (const char* name : {"/roof_north.jpg", "/roof_south.jpg"})
        QFile::copy(context.radiometricV1Picture(), roof + QLatin1String(name));
    const QModelIndex row = view->listModel()->mapFromSource(window->fileSystemModel()->index(roof));
    view->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    window->updateActionsForSelection(1);
    runPostedEvents();
    return frame;
}

const bool librarywindowRegistered = [] {
    Screens::registerScreen(QStringLiteral("LibraryMenus"), QStringLiteral("material"), [](Screens::GalleryContext& context) {
        return menuOverWindow(libraryWindow(context, WindowState::Library), "materialMenu",
                              [](MaterialsMgmt* window) -> QWidget* { return window->viewWidget(); });
    });
    Screens::registerScreen(QStringLiteral("LibraryMenus"), QStringLiteral("local-file"), [](Screens::GalleryContext& context) {
        return menuOverWindow(libraryWindow(context, WindowState::Local), "localFileMenu",
                              [](MaterialsMgmt* window) -> QWidget* { return window->localFileView(); });
    });
    Screens::registerScreen(QStringLiteral("LibraryMenus"), QStringLiteral("local-folder"), [](Screens::GalleryContext& context) {
        return menuOverWindow(localFolderSelected(context), "localFolderMenu",
                              [](MaterialsMgmt* window) -> QWidget* { return window->localFileView(); });
    });
    Screens::registerScreen(QStringLiteral("LibraryMenus"), QStringLiteral("path-selection"),
                            [](Screens::GalleryContext& context) {
                                QWidget* frame = libraryWindow(context, WindowState::Local);
                                // Text on the clipboard: the path box's Paste is offered.
                                QGuiApplication::clipboard()->setText(QStringLiteral("/media/survey"));
                                // The path being edited, its first folders selected.
                                auto* window = frame->findChild<MaterialsMgmt*>();
                                window->localFileToolBar()->focusPathEdit();
                                window->localFileToolBar()->pathLineEdit()->setSelection(0, 10);
                                return menuOverWindow(frame, "pathSelectionMenu", [](MaterialsMgmt* w) -> QWidget* {
                                    return w->localFileToolBar()->pathLineEdit();
                                });
                            });
    Screens::registerScreen(QStringLiteral("MaterialsMgmt"), QStringLiteral("local"),
                            [](Screens::GalleryContext& context) { return libraryWindow(context, WindowState::Local); });
    Screens::registerScreen(QStringLiteral("MaterialsMgmt"), QStringLiteral("library"), [](Screens::GalleryContext& context) {
        return libraryWindow(context, WindowState::Library);
    });
    // The window at the size its form gives it (it grows to the least that shows the tool
    // bar's texts whole).
    Screens::registerScreen(QStringLiteral("MaterialsMgmt"), QStringLiteral("smallest-window"),
                            [](Screens::GalleryContext& context) {
                                QWidget* frame = libraryWindow(context, WindowState::Library);
                                frame->resize(732, 800);
                                QCoreApplication::processEvents();
                                return frame;
                            });
    // At the size the program opens with on a 1366 x 768 screen, and on a screen no larger
    // than the window's least size: the library with nothing chosen yet (the information
    // panel asks for a choice) and the local side on a folder. Every tool bar button is
    // reachable, no text of theirs is cut.
    for (const bool least : {false, true}) {
        for (const bool local : {false, true}) {
            const QString name = QLatin1String(least ? "least-size-" : "first-size-") +
                                 QLatin1String(local ? "local" : "library");
            Screens::registerScreen(QStringLiteral("MaterialsMgmt"), name, [least, local](Screens::GalleryContext& context) {
                QWidget* frame = libraryWindow(context, local ? WindowState::Local : WindowState::Browsing);
                frame->resize(least ? frame->minimumSizeHint() : Screens::firstWindowSize().expandedTo(frame->minimumSizeHint()));
                QCoreApplication::processEvents();
                return frame;
            });
        }
    }
    // At the first size with an example picture chosen: the information panel shows its
    // kind, name, camera and dates whole.
    Screens::registerScreen(QStringLiteral("MaterialsMgmt"), QStringLiteral("first-size-example-picture"),
                            [](Screens::GalleryContext& context) {
                                QWidget* frame = libraryWindow(context, WindowState::Examples);
                                frame->resize(Screens::firstWindowSize().expandedTo(frame->minimumSizeHint()));
                                QCoreApplication::processEvents();
                                return frame;
                            });
    Screens::registerScreen(QStringLiteral("MaterialsMgmt"), QStringLiteral("empty-library"),
                            [](Screens::GalleryContext& context) {
                                return libraryWindow(context, WindowState::EmptyLibrary);
                            });
    Screens::registerScreen(QStringLiteral("MaterialsMgmt"), QStringLiteral("example-pictures"),
                            [](Screens::GalleryContext& context) { return libraryWindow(context, WindowState::Examples); });
    Screens::registerScreen(QStringLiteral("MaterialsMgmt"), QStringLiteral("message"), [](Screens::GalleryContext& context) {
        return libraryWindow(context, WindowState::Message);
    });
    Screens::registerScreen(QStringLiteral("MaterialsMgmt"), QStringLiteral("not-saved"), [](Screens::GalleryContext& context) {
        return libraryWindow(context, WindowState::NotSaved);
    });
    Screens::registerScreen(QStringLiteral("MaterialsMgmt"), QStringLiteral("ImportProgress"),
                            [](Screens::GalleryContext& context) {
                                return libraryWindow(context, WindowState::Importing);
                            });
    Screens::registerScreen(QStringLiteral("TrashBusy"), QStringLiteral("over-window"),
                            [](Screens::GalleryContext& context) {
                                return libraryWindow(context, WindowState::Trashing);
                            });
    Screens::registerScreen(QStringLiteral("MaterialLibInfoDlg"), QStringLiteral("basic-info"), [](auto&) {
        auto* dialog = new MaterialLibInfoDlg;
        const QString unit = QCoreApplication::translate("Tarvik::MaterialsMgmt", "Zhang");
        dialog->setInfo(QStringLiteral("2025/11/03 08:15:42"), QStringLiteral("2026/01/02 03:04:05"),
                        QStringLiteral("%1").arg(MgmtTabPreview::kAllCapacity) + unit, QStringLiteral("128") + unit);
        return dialog;
    });
    return true;
}();

} // namespace
