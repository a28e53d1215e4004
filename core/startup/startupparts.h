// The pieces of start-up and shut-down that belong to the program's windows and libraries
// (main window, settings manager, library database, managers). The application core runs
// them in its order; the program registers them before start-up (and tests register their
// own). A missing piece is skipped as if it had succeeded.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

struct StartupParts
{
    // main: the main frame, built before the application object is initialised (it must not
    // use the context, the managers or the database), and its init once the managers exist.
    std::function<QWidget*()> createMainFrame;
    std::function<void(QWidget*)> initMainFrame;
    // TServer::init step 7: create the settings manager as a child of app and run its init.
    std::function<bool(QObject* app)> initSettingManager;
    // TServer::init, language resources: the translation files (names in the translations
    // folder) of the chosen language, as the settings manager's language item names them.
    // Unset: the files of the stored language found by translationFileNames.
    std::function<QStringList()> translationFiles;
    // TServer::init step 20: create the library database object and open it.
    std::function<bool(QObject* app, const QString& appDir, const QString& fileName)> openDatabase;
    // main step 11: 0 unusable, 1 upgrade needed, 2 up to date.
    std::function<int()> checkCollectionDatabase;
    // The message for result 0 when it has a more precise one than the general failure to
    // open (empty: the general one).
    std::function<QString()> collectionDatabaseFailureText;
    // The upgrade sequence for result 1 (backup, upgrade, restore, path check); false ends
    // start-up.
    std::function<bool()> upgradeCollectionDatabase;
    // TServer::initManagers: each creates its manager as a child of app and answers its init.
    std::function<bool(QObject* app)> initTakedCollections; // tool mode: collections of taken materials only
    std::function<bool(QObject* app)> initMaterialManager;
    std::function<bool(QObject* app)> initCollectionManager;
    std::function<void(QObject* app)> createMaterialTakedManager;
    std::function<bool(QObject* app)> initUsbDeviceManager;
};

void setStartupParts(const StartupParts& parts);
const StartupParts& startupParts();
