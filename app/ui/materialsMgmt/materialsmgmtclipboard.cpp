// The library window's file clipboard: Cut and Copy of local files, and Paste, which imports
// the clipboard's files into the library or copies or moves them into a local folder.
#include "app/ui/materialsMgmt/fileclipboard.h"
#include "app/ui/materialsMgmt/materialsmgmt.h"
#include "app/ui/materialsMgmt/materialsmgmtimport.h"

#include <QClipboard>
#include <QDebug>
#include <QMimeData>

namespace Tarvik {

void MaterialsMgmt::setClipboardFiles(bool copy, std::vector<std::string> paths)
{
    QStringList list;
    for (const std::string& path : paths)
        list << QString::fromStdString(path);
    std::unique_ptr<QMimeData> data = makeFileMimeData(list, copy);
    if (!data || !m_pClipboard)
        return;
    m_pClipboard->clear();
    m_pClipboard->setMimeData(data.release());
}

std::vector<std::string> MaterialsMgmt::readClipboardFiles() const
{
    std::vector<std::string> paths;
    for (const QString& path : clipboardFilePaths(m_pClipboard ? m_pClipboard->mimeData() : nullptr))
        paths.push_back(path.toStdString());
    return paths;
}

int MaterialsMgmt::readClipboardDropEffect() const
{
    return clipboardDropEffect(m_pClipboard ? m_pClipboard->mimeData() : nullptr);
}

void MaterialsMgmt::cutLocalSelection(bool whole)
{
    qDebug() << "cutLocalSelection: not yet" << whole;
}

void MaterialsMgmt::copyLocalSelection(bool whole)
{
    qDebug() << "copyLocalSelection: not yet" << whole;
}

void MaterialsMgmt::pasteClipboardFiles()
{
    qDebug() << "pasteClipboardFiles: not yet";
}

} // namespace Tarvik
