// Minimal stand-in until the full implementation lands
#include "app/control/filemgmtdatabase.h"

#include "app/control/standintrace.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"

#include <QDir>
#include <QFileInfo>

FileMgmtDatabase::FileMgmtDatabase()
{
    // findFileMgmtDatabase looks for a direct child of the application with this name, so parent
    // and name must both stay in step with it. As a child, the object is deleted with the
    // application.
    setParent(Tarvik::applicationPointer());
    setObjectName(QStringLiteral("FileMgmtDatabase"));
}

FileMgmtDatabase::~FileMgmtDatabase()
{
    StandinTrace::record(QStringLiteral("~FileMgmtDatabase"));
}

bool FileMgmtDatabase::open(const std::string& appDir, const std::string& fileName)
{
    Q_UNUSED(appDir);
    const QString folder = QFileInfo(LocationsSetting::databaseFilePath(QString::fromStdString(fileName))).absolutePath();
    // Success means only that the folder exists or could be created; no database file is opened
    // here.
    m_open = QDir().mkpath(folder) && QFileInfo(folder).isDir();
    return m_open;
}

FileMgmtDatabase* findFileMgmtDatabase()
{
    Tarvik::TServer* app = Tarvik::applicationPointer();
    // Gives null before the application exists or while it has no such child.
    return app ? app->findChild<FileMgmtDatabase*>(QStringLiteral("FileMgmtDatabase"), Qt::FindDirectChildrenOnly)
               : nullptr;
}
