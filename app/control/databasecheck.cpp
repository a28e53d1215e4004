// Minimal stand-in until the full implementation lands
#include "app/control/databasecheck.h"

#include "app/control/filemgmtdatabase.h"

int checkCollectionDatabase()
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    return database && database->isOpen() ? 2 : 0;
}
