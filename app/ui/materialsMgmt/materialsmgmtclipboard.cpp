// The library window's file clipboard: Cut and Copy of local files, and Paste, which imports
// the clipboard's files into the library or copies or moves them into a local folder.
//
// A paste moves files only when the clipboard says "cut" explicitly (see fileclipboard.h);
// after a moving paste the clipboard is cleared, but only while it still holds that cut.
#include "app/control/library/collection/collection.h"
#include "app/ui/materialsMgmt/fileclipboard.h"
#include "app/ui/materialsMgmt/localfileview.h"
#include "app/ui/materialsMgmt/localtabpreview.h"
#include "app/ui/materialsMgmt/materialsmgmt.h"
#include "app/ui/materialsMgmt/materialsmgmtimport.h"
#include "app/ui/materialsMgmt/materialsmgmtlookups.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "core/paths/locationssetting.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QClipboard>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QMimeData>

namespace Tarvik {

// The paste into the library whose import is running: its run, and what it pasted when that
// was a cut (the clipboard is cleared at the run's end only while it still holds this cut).
struct PasteState
{
    // Weak, so a paste on record does not keep its run alive; finishPendingPaste locks it to
    // compare it with the run that is ending.
    std::weak_ptr<ImportRun> run;
    // Stays empty for a copy, which makes clearIfHoldingCut return without touching the clipboard.
    QStringList cutPaths;
};

namespace {

using mgmt::kCustomType;
using mgmt::countedText;
using mgmt::uiText;

// The folder of a path: everything before its last '/'.
QString folderOf(const QString& path)
{
    // "/data/in/a.jpg" gives "/data/in"; a name without any slash gives an empty string.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

// Clears the clipboard when it still holds exactly that cut.
void clearIfHoldingCut(QClipboard* clipboard, const QStringList& paths)
{
    // An import ends long after its paste was started, so the clipboard may hold something else by
    // now. The lists must match in content and order, and the intent must still be a cut; the same
    // files copied since then stay on the clipboard.
    if (!clipboard || paths.isEmpty())
        return;
    const QMimeData* data = clipboard->mimeData();
    if (clipboardIntent(data) == ClipboardIntent::Cut && clipboardFilePaths(data) == paths)
        clipboard->clear();
}

} // namespace

// Compares the spelling first, then what the paths resolve to on disk, so a folder reached through
// a symbolic link is recognised as well.
bool MaterialsMgmt::sameLocalFolder(const QString& a, const QString& b)
{
    // Needs no disk access and also works for folders that do not exist: "/data/x/../in/" and
    // "/data/in" both clean to "/data/in".
    if (QDir::cleanPath(a) == QDir::cleanPath(b))
        return true;
    // canonicalFilePath is empty for a path that does not exist. Without the isEmpty test two
    // different missing folders would compare as equal.
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

void MaterialsMgmt::setClipboardFiles(bool copy, std::vector<std::string> paths)
{
    QStringList list;
    for (const std::string& path : paths)
        list << QString::fromStdString(path);
    std::unique_ptr<QMimeData> data = makeFileMimeData(list, copy);
    // With no data to offer, the clipboard keeps what it held before.
    if (!data || !m_pClipboard)
        return;
    m_pClipboard->clear();
    // QClipboard takes ownership of the data, hence the release.
    m_pClipboard->setMimeData(data.release());
}

std::vector<std::string> MaterialsMgmt::readClipboardFiles() const
{
    std::vector<std::string> paths;
    for (const QString& path :
        clipboardFilePaths(m_pClipboard ? m_pClipboard->mimeData() : nullptr))
        paths.push_back(path.toStdString());
    return paths;
}

// pasteClipboardFiles takes an effect of -1 as nothing to paste.
int MaterialsMgmt::readClipboardDropEffect() const
{
    return clipboardDropEffect(m_pClipboard ? m_pClipboard->mimeData() : nullptr);
}

void MaterialsMgmt::cutLocalSelection(bool whole)
{
    putLocalSelectionOnClipboard(whole, false);
}

void MaterialsMgmt::copyLocalSelection(bool whole)
{
    putLocalSelectionOnClipboard(whole, true);
}

// With whole false the selected files are taken and selected folders are skipped; with whole true
// the list comes from the view's childPaths(), and the selection only decides which folder is
// tested for readability.
void MaterialsMgmt::putLocalSelectionOnClipboard(bool whole, bool copy)
{
    QItemSelectionModel* selection
        = m_pLocalFileView ? m_pLocalFileView->selectionModel() : nullptr;
    if (!selection || !m_localTree->treeView())
        return;
    const QModelIndexList selected = selection->selectedIndexes();
    QString folder = m_pFileSystemModel->filePath(treeCurrentSourceIndex());
    std::vector<std::string> paths;
    if (!whole) {
        if (!QDir(folder).isReadable()) {
            showTipMessage(2,
                uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "YouNeedPermissionToDOtaarHmj")));
            return;
        }
        for (const QModelIndex& index : selected) {
            // The selection holds one index per column of a row; without this test a file would be
            // listed once for each of its selected columns.
            if (index.column() != 0)
                continue;
            const QString path = index.data(QFileSystemModel::FilePathRole).toString();
            if (!QFileInfo(path).isDir())
                paths.push_back(path.toStdString());
        }
    } else {
        // A selected entry replaces the tree's current folder for the permission test below.
        if (!selected.isEmpty())
            folder = selected.first().data(QFileSystemModel::FilePathRole).toString();
        paths = m_pLocalFileView->childPaths();
        if (paths.empty()) {
            showTipMessage(2,
                uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "TheSelectedLocalMatezrJOrpji")));
            return;
        }
        if (!QDir(folder).isReadable()) {
            showTipMessage(2,
                uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "YouNeedPermissionToDOtaarHmj")));
            return;
        }
    }
    setClipboardFiles(copy, std::move(paths));
}

void MaterialsMgmt::pasteClipboardFiles()
{
    const QMimeData* data = m_pClipboard ? m_pClipboard->mimeData() : nullptr;
    // A copy of the list is kept here because an import runs the event loop, during which the
    // clipboard can change.
    const QStringList paths = clipboardFilePaths(data);
    if (paths.isEmpty() || clipboardDropEffect(data) == -1)
        return;
    const bool copy = clipboardIntent(data) != ClipboardIntent::Cut;
    if (m_nCurrentTab == 0)
        pasteIntoLibrary(paths, copy);
    else if (m_nCurrentTab == 1)
        pasteIntoLocalFolder(paths, copy);
}

// Expects a non-empty list, since paths.first() is read; pasteClipboardFiles returns earlier on an
// empty one. The import goes on after this method returns, and finishPendingPaste closes the paste
// when the run ends.
void MaterialsMgmt::pasteIntoLibrary(const QStringList& paths, bool copy)
{
    Collection* current = m_collectionsList->currentCollection();
    if (!current)
        return;
    // On Linux a backslash is an ordinary name character: the folder is taken as it is.
    const QString library = LocationsSetting().managePath();
    // Only the first path's folder is compared. A copy passes, even from the library folder
    // itself.
    if (!copy && sameLocalFolder(folderOf(paths.first()), library)) {
        // The button's text loses its bracketed tail for the message: "Name (12)" becomes "Name".
        QString all = m_collectionsList->allButton()->text();
        const int bracket = all.lastIndexOf(QLatin1Char('('));
        if (bracket >= 0)
            all = all.left(bracket);
        showTipMessage(2,
            uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "FilesToBeClippedAlreWVyLvgpJ"))
                .arg(all.trimmed()));
        return;
    }
    if (libraryFolderMoving()) {
        showTipMessage(
            2, uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "LibraryFolderMovingMsg")));
        return;
    }
    // Outside a custom collection the files enter the library without being added to a collection.
    Collection* target = current->getType() == kCustomType ? current : nullptr;
    m_bCutPending = true;
    // beginRun sets openCalls to 1, which keeps finishRunIfDone from ending the run while
    // leadMaterials is still inserting rows or asking about duplicates.
    const std::shared_ptr<ImportRun> run = beginRun(target);
    auto paste = std::make_shared<PasteState>();
    paste->run = run;
    if (!copy)
        paste->cutPaths = paths;
    // Recorded before the import starts, because the end of the run looks for it here.
    m_paste = paste;
    // Mode 1 copies; mode 2 moves, with the sources removed only after their rows are committed.
    const bool ok = leadMaterials(paths, target, copy ? 1 : 2, run);
    run->openCalls = 0;
    if (!ok) {
        qDebug() << "refreshCurCollectionList failed.";
        m_bCutPending = false;
        // The event loop ran inside leadMaterials, so a later paste may have taken this place;
        // only this paste's own record is dropped.
        if (m_paste == paste)
            m_paste.reset();
    }
    // Does nothing while materials are outstanding; the commit that counts the last one ends the
    // run then. A run that inserted nothing ends here without a message.
    finishRunIfDone(run);
}

void MaterialsMgmt::finishPendingPaste(const std::shared_ptr<ImportRun>& run)
{
    // Runs that did not come from the recorded paste, such as a drop or the file dialog, leave it
    // waiting.
    if (!m_paste || m_paste->run.lock() != run)
        return;
    // Taking the record out empties m_paste, so a paste is finished once.
    const std::shared_ptr<PasteState> paste = std::move(m_paste);
    m_bCutPending = false;
    clearIfHoldingCut(m_pClipboard, paste->cutPaths);
}

// Works directly on the folder, without an import run, so the result is told before this method
// returns. Like pasteIntoLibrary it needs a non-empty list.
void MaterialsMgmt::pasteIntoLocalFolder(const QStringList& paths, bool copy)
{
    QItemSelectionModel* selection
        = m_pLocalFileView ? m_pLocalFileView->selectionModel() : nullptr;
    if (!selection)
        return;
    // The first selected entry when it is a folder, else the folder shown.
    QModelIndex destination;
    for (const QModelIndex& index : selection->selectedIndexes()) {
        if (index.column() == 0) {
            destination = index;
            break;
        }
    }
    // Nothing selected, or a file selected first, falls back to the folder current in the tree.
    if (!destination.isValid()
        || !QFileInfo(destination.data(QFileSystemModel::FilePathRole).toString()).isDir())
        destination = treeCurrentSourceIndex();
    const QString folder = destination.data(QFileSystemModel::FilePathRole).toString();
    // Moving files into the folder they are already in is refused; copying them there goes on to
    // copyLocalFiles.
    if (!copy && sameLocalFolder(folderOf(paths.first()), folder)) {
        showTipMessage(
            1, uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "TheDestinationPathIsbHairae")));
        m_pLocalFileView->clearSelection();
        return;
    }
    std::vector<std::string> sources;
    for (const QString& path : paths)
        sources.push_back(path.toStdString());
    const std::vector<std::string> created = copyLocalFiles(sources, copy, destination);
    // The messages follow the number of paths created, not the number requested: if 2 of 3 files
    // arrive, the success message says 2.
    if (created.empty())
        showTipMessage(
            2, uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "FailedToPastedgJnsHTRnz")));
    else
        showTipMessage(0,
            (copy ? countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "LocalCopyWasSuccessfUJeVaMhV"), int(created.size()))
                  : countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "LocalFootageWasSuccezVMhACMa"), int(created.size())))
                .arg(QString::number(created.size()), folder));
    m_pLocalFileView->clearSelection();
    if (!copy)
        clearIfHoldingCut(m_pClipboard, paths);
}

} // namespace Tarvik
