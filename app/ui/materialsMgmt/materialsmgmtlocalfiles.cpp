// The library window's work on local files outside the library: copying and moving pasted
// files into a folder with free names, removing the sources of a cut, moving files to the
// trash on the worker pool, and the elevated restart.
//
// Names are checked on disk as well as in the file-system model: the model lists only the
// folder's pictures, and it does not watch the folder while the files arrive. A cut removes a
// source only once its copy is there with the source's size.
#include "app/control/library/material/materialmanager.h"
#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/materialsMgmt/localfileview.h"
#include "app/ui/materialsMgmt/localtabpreview.h"
#include "app/ui/materialsMgmt/materialsmgmt.h"
#include "app/ui/materialsMgmt/materialsmgmtlookups.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "core/app/programworkerpool.h"
#include "core/app/tserver.h"
#include "core/posting/posting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tasks/backgroundworkgroup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStandardPaths>

#include <atomic>
#include <set>

#include <unistd.h>

namespace Tarvik {

// One trash run: its chunks, the results reported so far and the root path to go back to.
// GUI thread only.
struct TrashRun
{
    // Set before the first chunk is handed out, since reports are counted against it; a later
    // value could end the run too early.
    int chunks = 0;
    // Failed and dropped chunks count as well, so the run ends even when part of it was not done.
    int reported = 0;
    // One failed chunk turns this false for good, and it decides which message ends the run.
    bool ok = true;
    QString rootPath;
};

namespace {

using mgmt::countedText;
using mgmt::uiText;

// Null means the program's own pool. The pointer is not owned: whoever sets a pool has to keep it
// alive while trash tasks may still run on it.
std::atomic<Quillon::BackgroundWorkGroup*> g_trashWorkers { nullptr };

// May return null when the program pool does; deleteLocalSelection then does the work on the
// calling thread.
Quillon::BackgroundWorkGroup* trashWorkers()
{
    if (Quillon::BackgroundWorkGroup* pool = g_trashWorkers.load())
        return pool;
    return programWorkerPool();
}

// The text after the last '/' (the whole path without one).
std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "/home/pics/a.jpg" gives "/home/pics"; a path without a slash gives an empty string, as does a
// file directly under "/".
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Asks the disk, so files the model filters out and subfolders take up a name too.
bool existsIn(const QString& folder, const std::string& name)
{
    return QFileInfo::exists(folder + QLatin1Char('/') + QString::fromStdString(name));
}

// QFile::copy does not overwrite: a target that appeared after the name was chosen makes this
// return false, and the file there stays as it was.
bool copyFile(const std::string& source, const QString& target)
{
    if (QFile::copy(QString::fromStdString(source), target))
        return true;
    qDebug() << source.c_str() << "copy failed";
    return false;
}

// Override cursors stack in Qt, so each set needs exactly one restore. The destructor gives it on
// early returns too, and forbidding copies prevents a second one. Callers scope it in blocks that
// close before a question opens.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A chunk's result on its way to the window. Made on the GUI thread, handed to the pool with
// the chunk; it posts the result once, and a chunk the pool dropped unrun (a stopping pool)
// reports as failed when its task is destroyed.
class ChunkReport
{
public:
    ChunkReport(MaterialsMgmt* window, std::weak_ptr<bool> alive, std::shared_ptr<TrashRun> run,
        std::function<void(MaterialsMgmt*, const std::shared_ptr<TrashRun>&, bool)> deliver)
        : m_window(window)
        , m_alive(std::move(alive))
        , m_run(std::move(run))
        , m_deliver(std::move(deliver))
    {
    }
    // Does nothing after a real result, because post() lets only the first call through. The
    // task's lambda shares ownership of the report, so this runs when the last copy of that task
    // goes.
    ~ChunkReport() { post(false); }
    ChunkReport(const ChunkReport&) = delete;
    ChunkReport& operator=(const ChunkReport&) = delete;

    void post(bool ok)
    {
        // The exchange is atomic, so the first caller wins from whichever thread it comes, and a
        // chunk can't be counted twice in TrashRun::reported.
        if (m_posted.exchange(true))
            return;
        // The members are copied because the posted call may run after this object is gone, for
        // certain when the destructor is what posts. Capturing this would leave a dangling
        // pointer.
        MaterialsMgmt* window = m_window;
        std::weak_ptr<bool> alive = m_alive;
        std::shared_ptr<TrashRun> run = m_run;
        auto deliver = m_deliver;
        execOnMain([window, alive, run, ok, deliver] {
            // Checked on the GUI thread at delivery, not when posting: the window may close in
            // between. The flag has to exist and still be true before the raw window pointer is
            // used.
            const std::shared_ptr<bool> living = alive.lock();
            if (living && *living)
                deliver(window, run, ok);
        });
    }

private:
    // Only handed on, never dereferenced here; whether it may still be used is told by m_alive.
    MaterialsMgmt* m_window;
    std::weak_ptr<bool> m_alive;
    std::shared_ptr<TrashRun> m_run;
    std::function<void(MaterialsMgmt*, const std::shared_ptr<TrashRun>&, bool)> m_deliver;
    std::atomic<bool> m_posted { false };
};

} // namespace

// Takes effect at the next trash run; one already started has fetched its pool. Passing null goes
// back to the program's pool.
void MaterialsMgmt::useTrashWorkers(Quillon::BackgroundWorkGroup* pool)
{
    g_trashWorkers.store(pool);
}

// Takes the view's suggestion when the disk agrees, and otherwise numbers the name itself. The
// split is at the first dot, so "scan.tar.gz" becomes "scan (2).tar.gz"; copyFilesIntoFolder
// splits at the last dot instead.
std::string MaterialsMgmt::freeNameInFolder(const std::string& name, const QString& folder) const
{
    const QModelIndex index = m_pFileSystemModel->index(folder);
    std::string free = m_pLocalFileView->uniqueFileName(name, index);
    if (!existsIn(folder, free))
        return free;
    // The model's names are read once for the whole search, while the disk is asked again for each
    // candidate.
    const std::vector<std::string> listed = fileNamesInFolder(index);
    const std::set<std::string> known(listed.begin(), listed.end());
    const std::size_t dot = name.find('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    // Counting starts at 2, the plain name being the first. With "a.jpg" and "a (2).jpg" both
    // taken, n = 2 is rejected and "a (3).jpg" is returned.
    for (long n = 2;; ++n) {
        free = stem + " (" + std::to_string(n) + ")" + extension;
        if (!known.count(free) && !existsIn(folder, free))
            return free;
    }
}

// Returns the paths of the copies made, those without a name conflict first. With copy false it is
// a cut, and sources are removed after their group has been copied. Pasting into the source's own
// folder raises no question: all files go the plain way and copyFilesIntoFolder gives them "-copy"
// names.
std::vector<std::string> MaterialsMgmt::copyLocalFiles(
    const std::vector<std::string>& paths, bool copy, const QModelIndex& destination)
{
    std::vector<std::string> result;
    if (paths.empty() || !destination.isValid())
        return result;
    // Read as text before the model's root changes; the steps below work from this path, not from
    // the index.
    const QString folder = destination.data(QFileSystemModel::FilePathRole).toString();
    std::vector<std::string> plain, conflicts;
    // Only the first path's folder is compared, so the list is expected to come from a single
    // folder.
    if (sameLocalFolder(QString::fromStdString(folderOf(paths.front())), folder)) {
        plain = paths;
    } else {
        WaitCursor wait;
        for (const std::string& path : paths) {
            const std::string name = nameOf(path);
            // A file counts as plain only if the view would leave its name unchanged and the disk
            // has nothing under it. Anything else is put to the user.
            if (m_pLocalFileView->uniqueFileName(name, destination) == name
                && !existsIn(folder, name))
                plain.push_back(path);
            else
                conflicts.push_back(path);
        }
    }
    // The model stops watching while the files arrive; the computer level is "" here.
    const QString rootPath = m_pFileSystemModel->rootPath();
    // From here on each return has to call restoreRoot first, or the view stays at the computer
    // level instead of the user's folder.
    m_pLocalFileView->enterFolder(m_pFileSystemModel->setRootPath(QString()));
    const auto restoreRoot = [this, &rootPath] {
        m_pLocalFileView->enterFolder(m_pFileSystemModel->setRootPath(rootPath));
    };
    const std::string target = folder.toStdString();
    if (!plain.empty()) {
        std::vector<std::string> created;
        bool ok = false;
        {
            WaitCursor wait;
            ok = copyFilesIntoFolder(created, plain, target);
        }
        // Leaves before any source is removed and before the conflicts are asked about, so a cut
        // that fails here keeps all its originals.
        if (!ok) {
            qDebug() << "copyLocalFiles failed.";
            restoreRoot();
            return {};
        }
        if (!copy) {
            std::vector<std::string> removed;
            // Success means each source in plain has its copy at the same index in created, which
            // is the pairing removeOriginalFiles relies on.
            removeOriginalFiles(removed, plain, created);
        }
        result.insert(result.end(), created.begin(), created.end());
    }
    if (!conflicts.empty()) {
        std::vector<std::string> copiedSources, created;
        copyConflictingFiles(copiedSources, created, conflicts, target);
        // Nothing was copied from the conflicts, by refusal or failure, so there are no sources to
        // remove; the plain copies are still reported.
        if (copiedSources.empty()) {
            restoreRoot();
            return result;
        }
        if (!copy) {
            std::vector<std::string> removed;
            removeOriginalFiles(removed, copiedSources, created);
        }
        result.insert(result.end(), created.begin(), created.end());
    }
    restoreRoot();
    return result;
}

// Appends to created in the order of the sources and stops at the first failure, so on false
// created holds the copies made up to then. From another folder the names are kept; within the
// same folder each copy gets a new name.
bool MaterialsMgmt::copyFilesIntoFolder(std::vector<std::string>& created,
    const std::vector<std::string>& sources, const std::string& folder)
{
    if (sources.empty())
        return false;
    const QString target = QString::fromStdString(folder);
    // Decided by the first source for the whole list, the same test copyLocalFiles uses.
    if (!sameLocalFolder(QString::fromStdString(folderOf(sources.front())), target)) {
        for (const std::string& source : sources) {
            const QString path = target + QLatin1Char('/') + QString::fromStdString(nameOf(source));
            if (!copyFile(source, path))
                return false;
            created.push_back(path.toStdString());
        }
        return true;
    }
    for (const std::string& source : sources) {
        const std::string name = nameOf(source);
        // Split at the last dot, so "a.b.jpg" becomes "a.b-copy.jpg".
        const std::size_t dot = name.rfind('.');
        const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
        const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
        std::string candidate = stem + "-copy" + extension;
        const QModelIndex index = m_pFileSystemModel->index(target);
        // Rebuilt for each source. Copies made earlier in this loop may not be in the model yet;
        // the disk check below finds those.
        std::set<std::string> known;
        if (m_pFileSystemModel->rowCount(index) > 0) {
            const std::vector<std::string> listed = fileNamesInFolder(index);
            known.insert(listed.begin(), listed.end());
        }
        // For "photo.jpg" the first paste gives "photo-copy.jpg", the next "photo-copy (2).jpg",
        // then "photo-copy (3).jpg".
        for (long n = 2; known.count(candidate) || existsIn(target, candidate); ++n)
            candidate = stem + "-copy (" + std::to_string(n) + ")" + extension;
        const QString path = target + QLatin1Char('/') + QString::fromStdString(candidate);
        if (!copyFile(source, path))
            return false;
        created.push_back(path.toStdString());
    }
    return true;
}

// Lists the rows the model has loaded, without subfolders; it doesn't read the disk, which is why
// callers pair it with existsIn.
std::vector<std::string> MaterialsMgmt::fileNamesInFolder(const QModelIndex& folder) const
{
    std::vector<std::string> names;
    // An index of another model must not be passed to this one, as its internal data would be
    // misread; such an index gives an empty list.
    if (!folder.isValid() || folder.model() != m_pFileSystemModel)
        return names;
    const int rows = m_pFileSystemModel->rowCount(folder);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = m_pFileSystemModel->index(row, 0, folder);
        if (!m_pFileSystemModel->isDir(child))
            names.push_back(m_pFileSystemModel->fileName(child).toStdString());
    }
    return names;
}

// Asks about the files one by one and copies the accepted ones under free names. copiedSources and
// created grow together, so equal indexes belong together for a later removal. Refusing a question
// ends the whole series, but what was copied before stays in both lists.
void MaterialsMgmt::copyConflictingFiles(std::vector<std::string>& copiedSources,
    std::vector<std::string>& created, const std::vector<std::string>& conflicts,
    const std::string& folder)
{
    // Files not answered yet, the current one included. It is lowered before the question, so
    // three conflicts show 2, then 1, then 0 remaining, and the last question comes without the
    // check box.
    std::size_t n = conflicts.size();
    if (n == 0)
        return;
    const QString target = QString::fromStdString(folder);
    // The unanswered sources, including the one being asked about, so ticking the box covers the
    // current file too. Being a set, it is copied in path order and not in list order.
    std::set<std::string> pending(conflicts.begin(), conflicts.end());
    const auto copyAs = [&](const std::string& source, const std::string& name) {
        // Both values go into one arg() call, so a "%2" inside the folder's name is not taken for
        // a placeholder.
        const QString path = QStringLiteral("%1/%2").arg(target, QString::fromStdString(name));
        if (!QFile::copy(QString::fromStdString(source), path))
            return false;
        // Recorded only after a successful copy; a failed one in either list would shift the pairs
        // and match sources with the wrong copies.
        copiedSources.push_back(source);
        created.push_back(path.toStdString());
        return true;
    };
    for (const std::string& source : conflicts) {
        // Worked out just before each question, so a copy made by the previous answer already
        // counts as taken. Two sources called "a.jpg" thus get different names.
        const std::string free = freeNameInFolder(nameOf(source), target);
        CheckBoxDialogWithButton dialog(this);
        if (n == 1) {
            fillPasteConflict(
                dialog, QString::fromStdString(source), target, QString::fromStdString(free), 0);
            if (dialog.exec() == QDialog::Accepted)
                copyAs(source, free);
            // With n at 1 this is the last file, so the loop ends here whatever the answer was.
            continue;
        }
        --n;
        fillPasteConflict(
            dialog, QString::fromStdString(source), target, QString::fromStdString(free), int(n));
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (dialog.isCheckBoxChecked()) {
            WaitCursor wait;
            for (const std::string& path : pending) {
                // A failed copy is logged and the rest go on; its source is not recorded, so a cut
                // leaves it in place.
                if (!copyAs(path, freeNameInFolder(nameOf(path), target)))
                    qDebug() << path.c_str() << "copy failed";
            }
            return;
        }
        copyAs(source, free);
        // Erased whether or not the copy succeeded: the file has had its answer and is not tried
        // again when a later question ticks the box.
        pending.erase(source);
    }
}

// A remaining count above zero brings the question icon and the check box for the other files;
// zero gives the info icon and no box.
void MaterialsMgmt::fillPasteConflict(CheckBoxDialogWithButton& dialog, const QString& source,
    const QString& folder, const QString& freeName, int remaining)
{
    dialog.setObjectName(QStringLiteral("PasteConflict"));
    dialog.setIconType(
        remaining > 0 ? CheckBoxDialogWithButton::Question : CheckBoxDialogWithButton::Info);
    dialog.setCheckBoxText(remaining > 0,
        remaining > 0
            ? countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "DoThisForTheNextStorcWfxqrsL"), remaining).arg(remaining)
            : QString());
    // A path or name is kept on one line: not broken at its blanks ("Site A", "IR_0003 (2).jpg")
    // nor after its slashes, which left a lone "/home/" at a line's end. One too wide for the
    // message is shortened in its middle; the message's tool tip then gives it whole.
    const QString question
        = uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "TheFileAlreadyExistsNziQHfbp"));
    // Measured in the dialog's own font, because the width limit is in pixels and not in
    // characters.
    const QFontMetrics metrics(dialog.font());
    constexpr int kWidestPath = 360; // of the message's width, about 400 pixels
    bool shortened = false;
    const auto oneLine = [&](const QString& text) {
        // Shortened first and made unbreakable afterwards, so the width is measured on the plain
        // text and the characters added below can't be cut by the shortening.
        QString shown = text;
        if (metrics.horizontalAdvance(shown) > kWidestPath) {
            shown = metrics.elidedText(shown, Qt::ElideMiddle, kWidestPath);
            shortened = true;
        }
        shown.replace(QLatin1Char(' '), QChar(0x00A0));
        shown.replace(QLatin1Char('/'), QStringLiteral("/") + QChar(0x2060)); // word joiner
        return shown;
    };
    // The three texts are filled in by a single arg() call; chained calls would replace a "%2"
    // that happens to be part of a path.
    dialog.setTipText(question.arg(oneLine(source), oneLine(folder), oneLine(freeName)));
    if (auto* message = dialog.findChild<QLabel*>(QStringLiteral("pixmapMsg")))
        message->setToolTip(shortened ? question.arg(source, folder, freeName) : QString());
}

// copies[i] has to be the copy of paths[i]. With three paths and two copies the third source has
// nothing to be compared with and stays.
void MaterialsMgmt::removeOriginalFiles(std::vector<std::string>& removed,
    const std::vector<std::string>& paths, const std::vector<std::string>& copies)
{
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const QString path = QString::fromStdString(paths[i]);
        const QFileInfo source(path);
        const QFileInfo copy(i < copies.size() ? QString::fromStdString(copies[i]) : QString());
        // The last condition keeps a file from passing as its own copy, where the sizes would
        // agree and the only file would be removed.
        const bool verified = source.isFile() && copy.isFile() && copy.size() == source.size()
            && copy.absoluteFilePath() != source.absoluteFilePath();
        const bool gone = verified && QFile::remove(path);
        if (gone)
            removed.push_back(paths[i]);
        else
            qDebug() << path << "removed failed";
    }
}

// On tab 0 the checked materials are deleted through the library; on tab 1 local files go to the
// trash. There, whole takes all child paths of the view, otherwise the selected files. After the
// question the work is split over the pool, and onTrashChunkDone ends the run.
void MaterialsMgmt::deleteLocalSelection(bool whole)
{
    if (m_nCurrentTab == 0) {
        deleteMaterialsByIds(m_pMaterialModel->checkedMaterialIds());
        return;
    }
    if (m_nCurrentTab != 1)
        return;
    QItemSelectionModel* selection
        = m_pLocalFileView ? m_pLocalFileView->selectionModel() : nullptr;
    if (!selection || !m_localTree->treeView())
        return;
    QString folder = m_pFileSystemModel->filePath(treeCurrentSourceIndex());
    std::vector<std::string> paths;
    if (whole) {
        const QModelIndexList selected = selection->selectedIndexes();
        // The readability check then applies to the first selected item's path instead of the
        // tree's current folder.
        if (!selected.isEmpty())
            folder = selected.first().data(QFileSystemModel::FilePathRole).toString();
        if (!QDir(folder).isReadable()) {
            showTipMessage(2,
                uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "YouNeedPermissionToDOtaarHmj")));
            return;
        }
        paths = m_pLocalFileView->childPaths();
    } else {
        if (!QDir(folder).isReadable()) {
            showTipMessage(2,
                uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "YouNeedPermissionToDOtaarHmj")));
            return;
        }
        paths = selectedLocalFilePaths();
    }
    QStringList texts;
    for (const std::string& path : paths)
        texts << QString::fromStdString(path);
    std::unique_ptr<CheckBoxDialogWithButton> question(
        makeQuestion(this, CheckBoxDialogWithButton::Question, trashQuestionText(texts.size())));
    question->setObjectName(QStringLiteral("TrashQuestion"));
    if (question->exec() != QDialog::Accepted)
        return;

    // An overlay left from an earlier run is reused; a new one is owned by its parent widget.
    auto* overlay = qobject_cast<ProgressWidget*>(m_pProgressWidget.data());
    if (!overlay) {
        QWidget* frame = EditorMainFrame::instance();
        overlay = new ProgressWidget(frame ? frame : window());
        m_pProgressWidget = overlay;
    }
    overlay->setCancelVisible(false);
    overlay->showBusy();
    overlay->showOverParent();

    // A run that starts while another is out goes back to where the first came from.
    auto run = std::make_shared<TrashRun>();
    // While another run is out the model's root is already the computer level, so reading it now
    // would lose the folder to return to.
    run->rootPath = m_trash ? m_trash->rootPath : m_pFileSystemModel->rootPath();
    m_trash = run;
    m_pLocalFileView->enterFolder(m_pFileSystemModel->setRootPath(QString()));
    // The user's trash is made here, once: Qt makes a missing one per call, which several
    // chunks at once would race for.
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Trash");
    for (const char* sub : { "/files", "/info" }) {
        // mkpath also succeeds for a folder that exists, so the owner-only permissions are set on
        // the trash at each run, not just when it is made.
        if (QDir().mkpath(trash + QLatin1String(sub)))
            QFile::setPermissions(
                trash, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Fetched once, so the chunks are sized for the same pool that runs them even if
    // useTrashWorkers is called meanwhile.
    Quillon::BackgroundWorkGroup* pool = trashWorkers();
    const std::vector<QStringList> chunks
        = splitPathsIntoChunks(texts, pool ? pool->workerCount() : 0);
    // There is at least one chunk, even for an empty list, so a run always gets a report that can
    // end it and take the overlay down.
    run->chunks = int(chunks.size());
    const auto deliver = [](MaterialsMgmt* window, const std::shared_ptr<TrashRun>& done, bool ok) {
        window->onTrashChunkDone(done, ok);
    };
    for (const QStringList& chunk : chunks) {
        // Shared because the task has to be copyable and the report is not. The local reference
        // goes at the end of each pass, leaving the task as the owner whose end triggers the
        // destructor's report.
        auto report = std::make_shared<ChunkReport>(this, m_alive, run, deliver);
        if (!pool) {
            report->post(removeLocalFileToRecycleBin(chunk));
            continue;
        }
        // A stopping pool drops the task unrun: its report then says failed.
        pool->enqueue(
            nullptr, [chunk, report] { report->post(removeLocalFileToRecycleBin(chunk)); });
    }
}

QString MaterialsMgmt::trashQuestionText(int count)
{
    return uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "DoYouWantToMoveTheFoGHlOUrsQ"))
        .arg(count);
}

// Runs on the GUI thread once per chunk; all but the last call only count. With four chunks of
// which one failed, the fourth report shows the failure message, whatever the order they came in.
void MaterialsMgmt::onTrashChunkDone(const std::shared_ptr<TrashRun>& run, bool ok)
{
    run->ok = run->ok && ok;
    if (++run->reported < run->chunks)
        return;
    // A newer run may have taken m_trash over; it must stay there so that trashRunning() keeps
    // telling of it.
    if (m_trash == run)
        m_trash.reset();
    m_pLocalFileView->enterFolder(m_pFileSystemModel->setRootPath(run->rootPath));
    if (auto* overlay = qobject_cast<ProgressWidget*>(m_pProgressWidget.data()))
        overlay->finish();
    if (run->ok)
        showTipMessage(
            0, uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "TheSelectedMaterialWYfqkgAA")));
    else
        showTipMessage(
            2, uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "TheSelectedMaterialFyuVveJnZ")));
}

// True from the start of a run until the last chunk of the newest one has reported.
bool MaterialsMgmt::trashRunning() const
{
    return m_trash != nullptr;
}

// Keeps the order and gives the remainder to the last chunk: 10 paths for 4 workers give k = 2 and
// chunks of 2, 2, 2 and 4. Fewer paths than workers, or no workers, give one chunk with
// everything.
std::vector<QStringList> MaterialsMgmt::splitPathsIntoChunks(
    const QStringList& paths, std::size_t n)
{
    const std::size_t count = std::size_t(paths.size());
    if (n == 0 || count < n)
        return { paths };
    std::vector<QStringList> chunks;
    const std::size_t k = count / n;
    for (std::size_t i = 0; i + 1 < n; ++i)
        chunks.push_back(paths.mid(int(i * k), int(k)));
    chunks.push_back(paths.mid(int((n - 1) * k)));
    return chunks;
}

// Runs on a worker thread, so it must not touch the window or its models. An empty chunk counts as
// done.
bool MaterialsMgmt::removeLocalFileToRecycleBin(const QStringList& chunk)
{
    if (chunk.isEmpty())
        return true;
    // Paths go as they are: white space is part of a name here.
    return moveToRecycleBin(chunk);
}

// Goes on after a failure, so one bad path doesn't hold up the rest; false means at least one was
// not moved, while the others are in the trash.
bool MaterialsMgmt::moveToRecycleBin(const QStringList& paths)
{
    bool ok = true;
    for (const QString& path : paths) {
        QString error;
        if (!::moveToTrash(path, &error)) {
            qDebug() << "deleteFileToCrash error:" << path << error;
            ok = false;
        }
    }
    qDebug() << "moveToTrash end" << paths.size() << ok;
    return ok;
}

bool MaterialsMgmt::isProcessElevated()
{
    // The effective user decides what the process may do, so a program started through sudo counts
    // as elevated.
    return geteuid() == 0;
}

// Passes the real process state to the overload, which depends on its arguments alone.
bool MaterialsMgmt::restartElevated()
{
    return restartElevated(isProcessElevated(), QCoreApplication::arguments());
}

// True only when the process is elevated already; the arguments don't change that.
bool MaterialsMgmt::restartElevated(bool elevated, const QStringList& arguments)
{
    if (elevated)
        return true;
    if (arguments.size() >= 2 && arguments.at(1) == QLatin1String("runas"))
        return false;
    // There is no elevation to ask for here: nothing is started.
    return false;
}

} // namespace Tarvik
