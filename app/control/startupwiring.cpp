/*
 * Fills a StartupParts table with the program's concrete start-up steps, one lambda for each.
 * Building the table creates no window, manager or database object; that happens when the holder
 * of the table calls an entry, so the order of start-up is the caller's. The managers that are
 * given the application object become its children and live as long as it does. Entries are linked
 * through that object: translationFiles finds its SettingManager among the application's children
 * instead of keeping a pointer.
 */
#include "app/control/startupwiring.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/databasecheck.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/materialmanager.h"
#include "app/control/testautomation.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/usbdevicemanager.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/settings/languagesettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "core/app/tserver.h"

#include <QCoreApplication>

StartupParts programStartupParts()
{
    StartupParts parts;
    parts.createMainFrame = []() -> QWidget* {
        // Every report cell kind is known before a window reads a template or a page.
        Tarvik::registerReportCells();
        return new Tarvik::EditorMainFrame;
    };
    parts.initMainFrame = [](QWidget* frame) {
        // A widget that is no EditorMainFrame is left as it is. With CALIDREX_TEST_AUTOMATION
        // defined, the automation channel is started in either case, and after init(), so that
        // requests meet a frame that is set up.
        if (auto* mainFrame = qobject_cast<Tarvik::EditorMainFrame*>(frame))
            mainFrame->init();
#ifdef CALIDREX_TEST_AUTOMATION
        TestAutomation::startFromEnvironment(QCoreApplication::instance());
#endif
    };
    parts.initSettingManager = [](QObject* app) { return (new Tarvik::SettingManager(app))->init(); };
    parts.translationFiles = [] {
        Tarvik::TServer* app = Tarvik::applicationPointer();
        // Looked up by object name at each call, among the direct children only; a missing
        // application or manager leads to an empty list.
        auto* manager = app ? app->findChild<Tarvik::SettingManager*>(QStringLiteral("SettingManager"),
                                                                      Qt::FindDirectChildrenOnly)
                            : nullptr;
        // An item of another class at this index gives a null cast, and with it the same empty
        // list.
        auto* item = manager ? qobject_cast<Tarvik::LanguageSettingItem*>(manager->settingItem(3)) : nullptr;
        return item ? item->translationFiles() : QStringList();
    };
    parts.openDatabase = [](QObject*, const QString& appDir, const QString& fileName) {
        return (new FileMgmtDatabase)->openDatabase(appDir.toUtf8().toStdString(), fileName.toUtf8().toStdString());
    };
    parts.checkCollectionDatabase = [] { return checkCollectionDatabase(); };
    parts.collectionDatabaseFailureText = [] { return collectionDatabaseFailureText(); };
    parts.upgradeCollectionDatabase = [] { return runCollectionDatabaseUpgrade(); };
    parts.initTakedCollections = [](QObject* app) {
        auto* collections = new CollectionManager;
        collections->setParent(app);
        return collections->initTakedCollections();
    };
    parts.initMaterialManager = [](QObject* app) {
        auto* materials = new MaterialManager;
        materials->setParent(app);
        return materials->loadMaterialsFromDatabase();
    };
    parts.initCollectionManager = [](QObject* app) {
        auto* collections = new CollectionManager;
        collections->setParent(app);
        return collections->init();
    };
    parts.createMaterialTakedManager = [](QObject* app) { (new MaterialTakedManager)->setParent(app); };
    parts.initUsbDeviceManager = [](QObject*) { return (new USBDeviceManager)->init(); };
    return parts;
}
