/*
 * Judges the library database at start-up, words the reason when it did not open, and runs the
 * upgrade under the cover of a backup file. No state is kept here: the functions look the database
 * object up again when they need it, and otherwise work on two files whose paths come from
 * LocationsSetting. runCollectionDatabaseUpgrade sets the order: backup, version steps, then
 * backup removal or a restore, and last the check of the library folder setting. A restore relies
 * on the backup taken before it and leaves the database closed.
 */
#include "app/control/databasecheck.h"

#include "app/control/library/database/filemgmtdatabase.h"
#include "app/ui/settings/pathsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "core/app/tserver.h"
#include "core/files/filehelpers.h"
#include "core/paths/locationssetting.h"
#include "platform/brixcontrol/brixcontrol.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kDatabaseName = QStringLiteral("CollectionDatabase.db");
const QString kBackupName = QStringLiteral("CollectionDatabase_backup.db");

QString databasePath()
{
    return LocationsSetting::databaseFilePath(kDatabaseName);
}

QString backupPath()
{
    return LocationsSetting::databaseFilePath(kBackupName);
}

void showUpgradeFailure()
{
    BrixControl::CModalTipDialog::ShowMessageError(
        QCoreApplication::translate("QObject", "TheDatabaseUpgradeFaMmYarheG"), 1, nullptr);
}

} // namespace

// A differing software text alone is enough for result 1; at stored version 5 the upgrade then
// runs no version step and only writes the new text.
int checkCollectionDatabase()
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    if (!database || !database->isOpened())
        return 0;
    int version = 0;
    // Version 0 counts as unusable, like a version that cannot be read.
    if (!database->getDatabaseVersion(version) || version == 0)
        return 0;
    std::string software;
    if (!database->getSoftwareVersion(software))
        return 0;
    return version == FileMgmtDatabase::kCurrentVersion && software == FileMgmtDatabase::runningSoftwareVersion() ? 2
                                                                                                                  : 1;
}

QString collectionDatabaseFailureText()
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    if (!database || database->isOpened())
        return QString();
    const QString file = QDir::toNativeSeparators(databasePath());
    // What the check found, short enough for the dialog: its first finding (the engine lists
    // every damaged page; the log has them all).
    QStringList lines;
    for (const QString& line : database->openFailureText().split(QLatin1Char('\n'))) {
        // Removing the engine's heading and squeezing white space can leave a line empty; such
        // lines are dropped so that they do not use up one of the two places below.
        const QString text = QString(line).remove(QStringLiteral("*** in database main ***")).simplified();
        if (!text.isEmpty())
            lines << text;
    }
    // At most two non-empty lines go in, and the cut below limits them to 160 characters plus the
    // dots: 200 characters become 163.
    QString found = lines.mid(0, 2).join(QLatin1Char(' '));
    if (found.size() > 160)
        found = found.left(160) + QStringLiteral("...");
    switch (database->openFailure()) {
    case Sqlink::SqlDatabase::OpenFailure::ReadOnly:
        return QCoreApplication::translate("QObject", "TheLibraryDatabaseIsReadOnlyMsg").arg(file);
    case Sqlink::SqlDatabase::OpenFailure::Damaged:
        // Both values go in with one arg call, so a "%1" or "%2" inside the path or the finding is
        // not taken for a place marker.
        return QCoreApplication::translate("QObject", "TheLibraryDatabaseIsDamaged%1Found%2Msg").arg(file, found);
    default:
        // Refused (no database file the engine takes), or the template not copied.
        if (!found.isEmpty())
            return QCoreApplication::translate("QObject", "TheLibraryDatabaseCannotBeOpened%1Why%2Msg").arg(file, found);
        return QString();
    }
}

bool backupCollectionDatabase()
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    return database && database->backupTo(backupPath());
}

bool upgradeCollectionDatabase()
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    int version = 0;
    // Versions outside 1 to 5 are refused before a step touches the database.
    if (!database || !database->isOpened() || !database->getDatabaseVersion(version) || version < 1 || version > 5)
        return false;
    // The tests fall through, so each step builds on the one before: stored version 3 runs the
    // steps to 4 and 5, version 5 runs none. A failed step returns with the earlier ones already
    // done, which is why the caller then restores the backup.
    if (version <= 1 && !database->upgradeToVersion2())
        return false;
    if (version <= 2 && !database->upgradeToVersion3())
        return false;
    if (version <= 3 && !database->upgradeToVersion4())
        return false;
    if (version <= 4 && !database->upgradeToVersion5())
        return false;
    return database->updateSoftwareVersion();
}

bool restoreCollectionDatabase()
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    // The file is replaced only once the database is closed; if closing fails, neither file has
    // been touched here.
    if (!database || !database->close())
        return false;
    // A journal left beside the file belongs to the file being replaced.
    QFile::remove(databasePath() + QStringLiteral("-journal"));
    // A failed copy returns before the removal below, so the backup stays available.
    if (!copyFileTo(backupPath(), databasePath(), true))
        return false;
    return QFile::remove(backupPath());
}

bool removeCollectionDatabaseBackup()
{
    return QFile::remove(backupPath());
}

namespace {

// No empty part between separators, apart from one leading (the root) and one trailing.
bool isWellFormedFolder(const QString& folder)
{
    // "/a/b/" splits into "", "a", "b", "" and passes, as its empty parts are at the ends; "a//b"
    // has an empty part in the middle and fails.
    const QStringList parts = folder.split(QLatin1Char('/'));
    for (int i = 0; i < parts.size(); ++i) {
        const bool edge = i == 0 || i == parts.size() - 1;
        if (parts[i].isEmpty() && !edge)
            return false;
    }
    return true;
}

} // namespace

bool checkManagePath()
{
    Tarvik::TServer* app = Tarvik::applicationPointer();
    auto* manager = app ? app->findChild<Tarvik::SettingManager*>(QStringLiteral("SettingManager"), Qt::FindDirectChildrenOnly)
                        : nullptr;
    auto* item = manager ? qobject_cast<Tarvik::PathSettingItem*>(manager->settingItem(1)) : nullptr;
    if (!item)
        return false;
    const QString folder = QDir::fromNativeSeparators(item->favoritesPath());
    // An unset folder takes the default one only if that directory exists; otherwise the setting
    // stays empty, and the check still succeeds.
    if (folder.isEmpty()) {
        const QString fallback =
            LocationsSetting::publicDataDir(QCoreApplication::applicationName()) + QStringLiteral("mgmtPath");
        if (QFileInfo(fallback).isDir()) {
            item->setFavoritesPath(fallback);
            item->save();
        }
        return true;
    }
    if (!isWellFormedFolder(folder)) {
        item->setFavoritesPath(folder);
        item->save();
    }
    return true;
}

bool runCollectionDatabaseUpgrade()
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    if (!backupCollectionDatabase()) {
        qWarning().noquote() << "[FAIL]" << "the library database could not be backed up to" << backupPath();
        // New code must not run on an older schema: below "1.4" the library stays closed for
        // this run; at "1.4" only the software text is behind.
        int version = 0;
        if (database && (!database->getDatabaseVersion(version) || version < FileMgmtDatabase::kCurrentVersion))
            database->close();
        showUpgradeFailure();
    } else if (upgradeCollectionDatabase()) {
        removeCollectionDatabaseBackup();
    } else {
        if (!restoreCollectionDatabase()) {
            qWarning().noquote() << "[FAIL]" << "the library database" << databasePath()
                                 << "could not be restored; the backup is kept in" << backupPath();
            // The restore also fails when the database could not be closed. It may then still be
            // open and partly upgraded, so closing is tried again to keep this run from using it.
            if (database && database->isOpened())
                database->close();
        }
        showUpgradeFailure();
    }
    // A failed backup or upgrade does not show in the result, which depends on the path check
    // alone.
    return checkManagePath();
}
