// The library database check at start-up: whether the database can be used as it is, must
// be upgraded (protected by a checked backup that is restored when the upgrade fails), or
// cannot be used at all.
#pragma once

#include <QString>

// 0 unusable, 1 upgrade needed, 2 up to date.
int checkCollectionDatabase();
// For result 0 with a database that did not open: the message naming the file and why (it
// can only be read, which the program cannot work with; it is damaged, with what the check
// found; it could not be opened, with the reason); empty when nothing is known (the general
// message then).
QString collectionDatabaseFailureText();
// A checked, consistent copy of the open database in "CollectionDatabase_backup.db".
bool backupCollectionDatabase();
// The steps from the stored version to "1.4", then the running software version.
bool upgradeCollectionDatabase();
// Closes the database (it stays closed for the run), removes a journal the replaced file
// left, copies the backup over the database file and removes the backup.
bool restoreCollectionDatabase();
bool removeCollectionDatabaseBackup();
// Brings the settings' library folder into the expected form; false without the item.
bool checkManagePath();
// The start-up sequence for check result 1: backup, upgrade, restore on failure (with the
// upgrade-failure dialog), backup removal, path check. False ends start-up.
bool runCollectionDatabaseUpgrade();
