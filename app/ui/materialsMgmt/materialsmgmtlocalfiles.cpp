// The library window's work on local files outside the library: copying and moving pasted
// files into a folder with free names, removing the sources of a cut, moving files to the
// trash on the worker pool, and the elevated restart.
#include "app/ui/materialsMgmt/materialsmgmt.h"

#include <QDebug>

namespace Tarvik {

std::vector<std::string> MaterialsMgmt::copyLocalFiles(const std::vector<std::string>&, bool, const QModelIndex&)
{
    qDebug() << "copyLocalFiles: not yet";
    return {};
}

bool MaterialsMgmt::copyFilesIntoFolder(std::vector<std::string>&, const std::vector<std::string>&, const std::string&)
{
    qDebug() << "copyFilesIntoFolder: not yet";
    return false;
}

std::vector<std::string> MaterialsMgmt::fileNamesInFolder(const QModelIndex&) const
{
    qDebug() << "fileNamesInFolder: not yet";
    return {};
}

void MaterialsMgmt::copyConflictingFiles(std::vector<std::string>&, std::vector<std::string>&,
                                         const std::vector<std::string>&, const std::string&)
{
    qDebug() << "copyConflictingFiles: not yet";
}

void MaterialsMgmt::removeOriginalFiles(std::vector<std::string>&, const std::vector<std::string>&)
{
    qDebug() << "removeOriginalFiles: not yet";
}

void MaterialsMgmt::deleteLocalSelection(bool whole)
{
    qDebug() << "deleteLocalSelection: not yet" << whole;
}

std::vector<QStringList> MaterialsMgmt::splitPathsIntoChunks(const QStringList& paths, std::size_t)
{
    return {paths};
}

bool MaterialsMgmt::removeLocalFileToRecycleBin(const QStringList&)
{
    qDebug() << "removeLocalFileToRecycleBin: not yet";
    return false;
}

bool MaterialsMgmt::moveToRecycleBin(const QStringList&)
{
    qDebug() << "moveToRecycleBin: not yet";
    return false;
}

bool MaterialsMgmt::isProcessElevated()
{
    return false;
}

bool MaterialsMgmt::restartElevated()
{
    return false;
}

bool MaterialsMgmt::trashRunning() const
{
    return false;
}

} // namespace Tarvik
