// The library window's import: the file dialog, drops and the local view hand their lists to
// one sequence (checks, duplicate questions, reserved rows), the reads run on the worker pool,
// the copies into the flat library folder run several at once on the pool in the order the
// delayed thread hands them out, and the rows are completed in coalesced commits on the
// database lane. The GUI thread only applies results, in slices short enough to keep it
// answering. A run shows its progress above 100 files and can be cancelled.
//
// Kill safety: per file the database holds nothing, a reserved row (flag 0, the source or
// the copy as its path) or a complete row. A row is completed only together with its final
// path, and a moved source goes only after the row naming its copy is complete; the next
// start's repair completes what a kill left reserved.
#include "app/ui/materialsMgmt/materialsmgmtimport.h"

#include "app/control/library/collection/allcollection.h"
#include "app/control/library/collection/collection.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/material.h"
#include "app/control/library/material/materialmanager.h"
#include "app/control/material/materialfiles.h"
#include "app/control/material/materialparsefactory.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/materialsMgmt/customdialog.h"
#include "app/ui/materialsMgmt/librarydialogs.h"
#include "app/ui/materialsMgmt/localfileview.h"
#include "app/ui/materialsMgmt/materialsmgmt.h"
#include "app/ui/materialsMgmt/materialsmgmtlookups.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "app/ui/settings/pathsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "core/app/programworkerpool.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/posting/posting.h"
#include "core/posting/taskprocessers.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "tasks/backgroundworkgroup.h"
#include "tasks/taskhandle.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <optional>
#include <set>

namespace Tarvik {

// What the import's threads hand on: the read records on their way to the GUI thread, the
// copies running, and the database lane. Shared by the window and its tasks.
struct ImportChannel
{
    struct ReadResult
    {
        std::shared_ptr<ImportRun> run;
        MaterialInfo info;
        int id = 0;
    };
    std::mutex mutex;
    std::condition_variable copyEnded;
    // Guarded by mutex.
    std::vector<ReadResult> reads;
    bool readsPosted = false; // a take of the reads is on its way to the GUI thread
    bool filesPosted = false; // a commit request is on its way to the GUI thread
    int copiesRunning = 0;
    std::deque<std::function<void()>> laneJobs;
    bool laneRunning = false;
};

// One commit: the records written together, the waiting entries they came from and the
// sources of their moved files.
struct ImportBatch
{
    struct Entry
    {
        std::shared_ptr<ImportRun> run;
        int id = 0;
        bool copied = false;
        std::string movedSource;
    };
    std::vector<Entry> entries;
    std::vector<MaterialInfo> infos; // parallel to entries
    std::vector<MaterialSql> records;
    std::vector<std::string> moved;
    bool written = false; // set on the database lane before the batch comes back
    QString refusal;      // why the library refused it (set with written false)
};

// The window's import state: the active runs, the run that drives the overlay, the records
// waiting for their commit, the commit in flight and the run being ended.
struct ImportState
{
    using Waiting = ImportBatch::Entry;
    std::vector<std::shared_ptr<ImportRun>> runs;
    std::weak_ptr<ImportRun> overlayRun;
    std::vector<Waiting> waiting; // parallel to m_analyzedInfos
    std::shared_ptr<ImportRun> ending;
    bool moving = false; // a library folder move is running
    QTimer commitTimer;  // the next commit while file steps are pending
    std::shared_ptr<ImportChannel> channel = std::make_shared<ImportChannel>();
    std::deque<ImportChannel::ReadResult> readsInHand; // taken from the channel, not yet applied
    QTimer sliceTimer;                                  // the next slice of readsInHand
    std::shared_ptr<ImportBatch> batch;                 // the commit in flight
    int refusedCommits = 0; // commits refused one after the other (the waiting records give up at kCommitTries)
    bool commitAgain = false;                           // a commit was asked for meanwhile
};

namespace {

using mgmt::collectionManager;
using mgmt::kCustomType;
using mgmt::materialManager;
using mgmt::pathSettingItem;
using mgmt::countedText;
using mgmt::uiText;

constexpr int kOverlayThreshold = 100;
constexpr int kCommitIntervalMs = 200;
// A commit the library refuses is tried this often before its materials give up: a refusal
// that lasts (a full disk, a folder that cannot be written) is told instead of retried for
// ever.
constexpr int kCommitTries = 5;
// The longest the GUI thread applies read results in one turn (a 60 Hz frame is 16.7 ms), and
// the most it applies: the library view takes the new materials of a turn together later,
// at a cost that grows with their number.
constexpr qint64 kSliceNs = 8000000;
constexpr int kSliceReads = 48;
// Copies into the library folder at once, and the pool priority of copies and of the
// database lane (ahead of the reads, so the files stream through while others are read).
constexpr int kParallelCopies = 4;
constexpr int32_t kCopyPriority = 5;
constexpr int32_t kLanePriority = 6;

std::mutex g_hookMutex;
ImportHook g_hook;
std::map<std::string, int> g_hookCounts;
std::atomic<bool> g_hookSet {false}; // no lock taken per material while no hook is set

void importPoint(const std::string& point)
{
    if (!g_hookSet.load(std::memory_order_acquire))
        return;
    ImportHook hook;
    int count = 0;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        if (!g_hook)
            return;
        hook = g_hook;
        count = ++g_hookCounts[point];
    }
    hook(point, count);
}

// The database lane: the jobs of a channel run one at a time, in posting order, on the worker
// pool ahead of its ordinary tasks (on the calling thread when there is no pool). Every
// import transaction goes there, so none waits for the disk on the GUI thread.
void runDatabaseLane(const std::shared_ptr<ImportChannel>& channel)
{
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard<std::mutex> lock(channel->mutex);
            if (channel->laneJobs.empty()) {
                channel->laneRunning = false;
                return;
            }
            job = std::move(channel->laneJobs.front());
            channel->laneJobs.pop_front();
        }
        try {
            job();
        } catch (const std::exception& error) {
            qWarning() << "[FAIL] import database job:" << error.what();
        } catch (...) {
            qWarning() << "[FAIL] import database job";
        }
    }
}

void postToDatabaseLane(const std::shared_ptr<ImportChannel>& channel, std::function<void()> job)
{
    Quillon::BackgroundWorkGroup* pool = programWorkerPool();
    if (!pool) {
        job();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(channel->mutex);
        channel->laneJobs.push_back(std::move(job));
        if (channel->laneRunning)
            return;
        channel->laneRunning = true;
    }
    pool->enqueue(std::make_shared<Quillon::TaskPriorityHandle>(kLanePriority), [channel] { runDatabaseLane(channel); });
}

// Runs the work on the database lane and meanwhile keeps the GUI thread's timers, paints and
// posted calls going (user input waits); on the calling thread when there is no pool. What
// runs meanwhile may end other runs, cancel the caller's run or destroy the window: callers
// look at both once it returns (windowGone, ImportRun::cancelled).
bool runOnDatabaseLaneAndWait(const std::shared_ptr<ImportChannel>& channel, const std::function<bool()>& work)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!programWorkerPool() || !dispatcher)
        return work();
    struct Wait
    {
        std::atomic<bool> done {false};
        bool ok = false;
    };
    auto wait = std::make_shared<Wait>();
    postToDatabaseLane(channel, [wait, work, dispatcher] {
        wait->ok = work();
        wait->done.store(true, std::memory_order_release);
        dispatcher->wakeUp();
    });
    QEventLoop loop;
    while (!wait->done.load(std::memory_order_acquire))
        loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    return wait->ok;
}

// The window that owned the flag has been destroyed (or is being destroyed).
bool windowGone(const std::weak_ptr<bool>& living)
{
    const std::shared_ptr<bool> flag = living.lock();
    return !flag || !*flag;
}

// Runs the call on the GUI thread if the window still lives then; answers whether it could be
// posted at all.
bool postToLivingWindow(const QPointer<MaterialsMgmt>& window, const std::weak_ptr<bool>& living,
                        std::function<void(MaterialsMgmt*)> call)
{
    return postToMainThread([window, living, call = std::move(call)] {
        if (!windowGone(living) && window)
            call(window.data());
    });
}

// The all-materials list takes the materials staged so far now. Left to itself it merges them
// later, all that came over several turns at once, in one turn as long as their number.
void mergeStagedMaterials()
{
    CollectionManager* collections = collectionManager();
    Collection* all = collections ? collections->getAllCollection() : nullptr;
    if (!all)
        return;
    if (const auto staged = std::dynamic_pointer_cast<AllPowerLossDelegate>(all->getPowerLossDelegate().lock()))
        staged->mergePendingIds();
}

// Adds the id to the in-memory list of the collection (not to its rows).
void addToMemory(Collection* collection, int id, const char* what)
{
    if (!collection)
        return;
    const std::shared_ptr<ICollectionDelegate> memory = collection->getPowerLossDelegate().lock();
    if (!memory || !memory->addMaterials({id}))
        qWarning() << what << id << " collection: " << collection->getName().c_str();
}

void removeFromMemory(Collection* collection, const std::vector<int>& ids)
{
    if (!collection || ids.empty())
        return;
    if (const std::shared_ptr<ICollectionDelegate> memory = collection->getPowerLossDelegate().lock())
        memory->removeMaterials(ids);
}

// The run's target as it is now: gone (deleted, or another collection under its name) -> null.
Collection* currentTarget(const ImportRun& run)
{
    CollectionManager* collections = collectionManager();
    if (run.targetName.empty() || !collections)
        return nullptr;
    Collection* target = collections->getCollection(kCustomType, run.targetName);
    return target && target->getId() == run.targetId ? target : nullptr;
}

// The folder itself when it exists (it may be a volume of its own, mounted there), else its
// nearest existing ancestor, on whose volume it will be made.
QString nearestExistingFolder(const QString& folder)
{
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return path;
}

// The open-files chooser (QFileDialog::getOpenFileNames); while the widget library's test hook
// has an answerer it answers instead (kind OpenFileChooser, the start folder as text, the
// filter as the only button text, the chosen paths one a line as the answer).
QStringList chooseOpenFiles(QWidget* parent, const QString& caption, const QString& start, const QString& filter)
{
    namespace T = BrixControl::Testing;
    T::ModalCall call;
    call.kind = T::ModalKind::OpenFileChooser;
    call.className = QStringLiteral("QFileDialog");
    call.title = caption;
    call.text = start;
    call.buttons = QStringList{filter};
    int answer = 0;
    if (T::Internal::answer(nullptr, call, &answer)) {
        const auto calls = T::modalCalls();
        if (answer != 1 || calls.empty() || calls.back().answer.isEmpty())
            return {};
        return calls.back().answer.split(QLatin1Char('\n'));
    }
    return QFileDialog::getOpenFileNames(parent, caption, start, filter);
}

// Names ordered as the import walks them: the greatest first in the locale's order.
struct LocaleDescending
{
    bool operator()(const QString& a, const QString& b) const { return QString::localeAwareCompare(a, b) > 0; }
};

} // namespace

void fillDuplicateQuestion(CheckBoxDialogWithButton& dialog, const QString& name, const QString& newName, int remaining)
{
    dialog.setObjectName(QStringLiteral("DuplicateQuestion"));
    dialog.setIconType(remaining > 0 ? CheckBoxDialogWithButton::Question : CheckBoxDialogWithButton::Info);
    dialog.setCheckBoxText(remaining > 0, remaining > 0 ? countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "DoThisForTheNextStorcWfxqrsL"),
                                                                    remaining)
                                                              .arg(remaining)
                                                        : QString());
    // A name is not broken at its blanks ("IR_0001 (2).jpg" stays on one line).
    const auto unbroken = [](QString text) { return text.replace(QLatin1Char(' '), QChar(0x00A0)); };
    dialog.setTipText(uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "Synthetic material Msg"))
                          .arg(unbroken(name), unbroken(newName)));
}

void setImportHook(ImportHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_hook = std::move(hook);
    g_hookCounts.clear();
    g_hookSet.store(bool(g_hook), std::memory_order_release);
}

namespace {
CoverPageRunner g_coverPageRunner; // GUI thread
} // namespace

void setCoverPageRunner(CoverPageRunner runner)
{
    g_coverPageRunner = std::move(runner);
}

QFuture<void> runFolderMoveOnCoverPage(EditorMainFrame& frame, std::function<void()> task)
{
    return g_coverPageRunner ? g_coverPageRunner(std::move(task)) : frame.runOnCoverPage(std::move(task));
}

void LeadMaterialTask::run() const
{
    MaterialInfo info;
    if (!path.empty()) {
        readPictureFileInfo(info, path);
        info.sqlInfo.rowid = id;
        info.sqlInfo.is_reference = leadMode;
    }
    // The record waits in the channel; one call at a time goes to the GUI thread to take what
    // has come (a window gone meanwhile takes nothing).
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(channel->mutex);
        channel->reads.push_back({importRun, std::move(info), id});
        post = !channel->readsPosted;
        channel->readsPosted = true;
    }
    if (!post)
        return;
    if (!postToLivingWindow(window, alive, [](MaterialsMgmt* target) { target->takeLeadResults(); })) {
        std::lock_guard<std::mutex> lock(channel->mutex);
        channel->readsPosted = false;
    }
}

ImportState& MaterialsMgmt::importState()
{
    if (!m_import) {
        m_import = std::make_shared<ImportState>();
        m_import->commitTimer.setSingleShot(true);
        m_import->commitTimer.setInterval(kCommitIntervalMs);
        connect(&m_import->commitTimer, &QTimer::timeout, this, &MaterialsMgmt::commitAnalyzedMaterials);
        m_import->sliceTimer.setSingleShot(true);
        m_import->sliceTimer.setInterval(0);
        connect(&m_import->sliceTimer, &QTimer::timeout, this, &MaterialsMgmt::takeLeadResults);
    }
    return *m_import;
}

bool MaterialsMgmt::importRunning() const
{
    return m_import && !m_import->runs.empty();
}

void MaterialsMgmt::setLibraryFolderMoving(bool moving)
{
    importState().moving = moving;
}

bool MaterialsMgmt::libraryFolderMoving() const
{
    return m_import && m_import->moving;
}

std::shared_ptr<ImportRun> MaterialsMgmt::beginRun(Collection* target)
{
    auto run = std::make_shared<ImportRun>();
    if (target && target->getType() == kCustomType) {
        run->targetName = target->getName();
        run->targetId = target->getId();
    }
    run->openCalls = 1;
    importState().runs.push_back(run);
    return run;
}

// ---- entry points ----

// While the library folder moves nothing enters the library (the folder named then is the
// one the materials are on their way to): a kind-2 message says so.
bool MaterialsMgmt::refusedDuringFolderMove()
{
    if (!m_import || !m_import->moving)
        return false;
    showTipMessage(2, uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "LibraryFolderMovingMsg")));
    return true;
}

// No folder move runs, the library folder is there (else a modal tip says so) and both
// import modes are chosen.
bool MaterialsMgmt::readyToImport()
{
    if (refusedDuringFolderMove())
        return false;
    if (!isMaterialLibAccessible()) {
        BrixControl::CModalTipDialog tip(this);
        tip.setDialogModel(BrixControl::CModalTipDialog::ModelError);
        tip.setContentText(uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "FailedToAccessTheLibzZKTrWi")));
        tip.exec();
        return false;
    }
    return ensureLeadModes();
}

void MaterialsMgmt::onLead()
{
    if (!readyToImport())
        return;
    Collection* current = m_collectionsList->currentCollection();
    if (!current)
        return;
    // Pictures and videos: the import takes both (and splits them, below).
    const QString filter = uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "TheImportMaterialAWcDQomDmM")) +
                           QStringLiteral("(*%1 *%2 *%3 *%4)")
                               .arg(QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".rv"),
                                    QStringLiteral(".hrv"));
    const QString start = LocationsSetting().leadPath();
    const QStringList files = chooseOpenFiles(
        this, uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "SelectUploadMaterial")), start, filter);
    if (files.isEmpty())
        return;
    importFiles(files, current->getType() == kCustomType ? current : nullptr);
}

void MaterialsMgmt::onDragMaterials(QStringList materialsList)
{
    if (materialsList.isEmpty())
        return;
    if (!readyToImport())
        return;
    Collection* current = m_collectionsList->currentCollection();
    if (!current)
        return;
    importFiles(materialsList, current->getType() == kCustomType ? current : nullptr);
}

QStringList MaterialsMgmt::localImportPaths(bool wholeFolder) const
{
    const std::vector<std::string> paths = wholeFolder ? m_pLocalFileView->childPaths() : selectedLocalFilePaths();
    QStringList list;
    for (const std::string& path : paths)
        list << QString::fromStdString(path);
    return list;
}

void MaterialsMgmt::leadLocalFiles(bool wholeFolder)
{
    leadLocalFilesToCollection(QString(), wholeFolder);
}

void MaterialsMgmt::leadLocalFilesToCollection(QString collectionName, bool wholeFolder)
{
    if (!readyToImport())
        return;
    const QStringList paths = localImportPaths(wholeFolder);
    if (paths.isEmpty())
        return;
    if (collectionName.isEmpty()) {
        importFiles(paths, nullptr);
        return;
    }
    CollectionManager* collections = collectionManager();
    if (!collections)
        return;
    Collection* target = collections->getCollection(kCustomType, collectionName.toStdString());
    // A picked collection that is not there (renamed or deleted meanwhile) takes nothing.
    if (!target) {
        showTipMessage(2, uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "CollectionNotFoundMsg")));
        return;
    }
    importFiles(paths, target);
}

void MaterialsMgmt::chooseCollectionAndLeadLocalFiles(bool wholeFolder)
{
    QStandardItemModel* model = m_collectionsList->collectionModel();
    if (!model)
        return;
    CustomDialog dialog(model, this);
    connect(&dialog, &CustomDialog::signalAddNewCollection, this, [this, &dialog] {
        if (m_collectionsList->addCollection(uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "FoundersName"))))
            dialog.editNewCollection();
        m_collectionsList->allButton()->setChecked(false);
        m_collectionsList->listView()->clearSelection();
    });
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Confirmed without a collection picked: the files do not go into the library alone
    // unasked, as with a picked collection that is gone.
    const QString picked = dialog.selectedCollectionName();
    if (picked.isEmpty()) {
        showTipMessage(2, uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "CollectionNotFoundMsg")));
        return;
    }
    leadLocalFilesToCollection(picked, wholeFolder);
}

// ---- checks ----

void MaterialsMgmt::splitMaterialFiles(QStringList files, QStringList& pictures, QStringList& videos) const
{
    for (const QString& file : files) {
        const bool picture = file.endsWith(QLatin1String(".jpg")) || file.endsWith(QLatin1String(".jpeg"));
        const bool video = file.endsWith(QLatin1String(".rv")) || file.endsWith(QLatin1String(".hrv"));
        // A folder named like a picture or a video is neither (folders are not entered).
        if ((!picture && !video) || QFileInfo(file).isDir())
            continue;
        (picture ? pictures : videos) << file;
    }
}

QStringList MaterialsMgmt::refuseUnreadablePictures(QStringList& pictures)
{
    // The reasons in the order of PictureProblem (None has none).
    static const char* const kReasons[] = {
        nullptr,
        QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "RefusedFileMissing"),
        QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "RefusedFileUnreadable"),
        QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "RefusedFileEmpty"),
        QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "RefusedFileNotPicture"),
        QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "RefusedFileDamaged"),
    };
    QStringList refused;
    QStringList kept;
    for (const QString& path : pictures) {
        // The problems after these (a picture too large, temperatures that cannot be read)
        // carry the parser's own reason.
        const PictureCheck check = checkPictureFile(path.toStdString());
        const size_t problem = size_t(check.problem);
        const QString reason = problem < std::size(kReasons) ? (kReasons[problem] ? uiText(kReasons[problem]) : QString())
                                                              : pictureProblemReason(check);
        if (!reason.isEmpty())
            refused << QStringLiteral("%1 (%2)").arg(QFileInfo(path).fileName(), reason);
        else
            kept << path;
    }
    pictures = kept;
    return refused;
}

void MaterialsMgmt::showRefusedFiles(const QStringList& refused)
{
    showTipMessage(2, countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "ImportRefused%1Files%2Msg"), refused.size())
                          .arg(refused.size())
                          .arg(refused.join(QStringLiteral("; "))));
}

bool MaterialsMgmt::isMaterialLibAccessible() const
{
    // On Linux a backslash is an ordinary name character.
    return QDir(LocationsSetting().managePath()).exists();
}

bool MaterialsMgmt::ensureLeadModes()
{
    LocationsSetting locations;
    if (locations.pictureLeadMode() != 0 && locations.videoLeadMode() != 0)
        return true;
    LeadModeDlg dialog(this);
    return dialog.exec() == 1;
}

// ---- the common sequence ----

void MaterialsMgmt::importFiles(const QStringList& files, Collection* target)
{
    if (!materialManager() || refusedDuringFolderMove())
        return;
    QStringList pictures, videos;
    splitMaterialFiles(files, pictures, videos);
    // Each picture is classified first: a file the program cannot read is never copied into
    // the library; the end note names it with its reason.
    const QStringList refused = refuseUnreadablePictures(pictures);
    const int n = pictures.size() + videos.size();
    if (n == 0) {
        if (!refused.isEmpty())
            showRefusedFiles(refused);
        return;
    }
    const std::shared_ptr<ImportRun> run = beginRun(target);
    run->refused = refused;
    if (n > kOverlayThreshold) {
        importState().overlayRun = run;
        onMaterialLeadBegin(muint32(n));
    }
    const std::weak_ptr<bool> living = m_alive;
    bool ok = true;
    if (!pictures.isEmpty())
        ok = leadMaterials(pictures, target, LocationsSetting().pictureLeadMode(), run);
    if (windowGone(living))
        return;
    // The target may have gone during the questions: the videos look it up again.
    if (ok && !videos.isEmpty() && !run->cancelled)
        leadMaterials(videos, run->targetName.empty() ? nullptr : currentTarget(*run), LocationsSetting().videoLeadMode(), run);
    run->openCalls = 0;
    if (windowGone(living))
        return;
    finishRunIfDone(run);
}

bool MaterialsMgmt::leadMaterials(QStringList paths, Collection* target, int leadMode)
{
    if (refusedDuringFolderMove())
        return false;
    const std::weak_ptr<bool> living = m_alive;
    const std::shared_ptr<ImportRun> run = beginRun(target);
    const bool ok = leadMaterials(paths, target, leadMode, run);
    run->openCalls = 0;
    if (windowGone(living))
        return false;
    finishRunIfDone(run);
    return ok;
}

bool MaterialsMgmt::leadMaterials(const QStringList& paths, Collection* target, int leadMode,
                                  const std::shared_ptr<ImportRun>& run)
{
    if (paths.isEmpty())
        return false;
    const int k = paths.size();
    if (leadMode != 3) {
        qint64 total = 0;
        for (const QString& path : paths)
            total += QFileInfo(path).size();
        PathSettingItem* item = pathSettingItem();
        if (!item) {
            qDebug() << "PathSettingItem is null";
            return false;
        }
        const QString library = item->favoritesPath();
        // A failed query counts as too little space.
        const std::optional<quint64> available =
            library.isEmpty() ? std::nullopt : Os::freeBytes(nearestExistingFolder(library));
        if (!available || *available < quint64(total)) {
            showTipMessage(2, uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "There's not enough mMsg")));
            return false;
        }
    }
    if (target && MgmtTabPreview::kCustomCapacity - int(target->getMaterialCount()) - k < 0) {
        showTipMessage(1, uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "Pendingfailed%1overMsg")).arg(MgmtTabPreview::kCustomCapacity));
        return false;
    }
    CollectionManager* collections = collectionManager();
    Collection* all = collections ? collections->getAllCollection() : nullptr;
    if (!all)
        return false;
    if (MgmtTabPreview::kAllCapacity - int(all->getMaterialCount()) - k < 0) {
        showTipMessage(1, uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "Pendingfailed%1overMsg")).arg(MgmtTabPreview::kAllCapacity));
        return false;
    }
    const QFileInfo first(paths.first());
    const int p = first.absoluteFilePath().indexOf(first.fileName());
    if (p != -1) {
        // Written only when it changes: every write syncs the settings file to the disk, on
        // this thread.
        LocationsSetting locations;
        const QString lead = first.absolutePath().left(p);
        if (locations.leadPath() != lead)
            locations.setLeadPath(lead);
    }
    MaterialManager* manager = materialManager();
    if (!manager)
        return false;

    // Of several files with one name only the last of the list is imported.
    std::map<QString, std::string, LocaleDescending> byName;
    for (const QString& path : paths)
        byName[path.section(QLatin1Char('/'), -1)] = path.toStdString();
    // Told once, by the run's end message.
    run->repeatedNames += k - int(byName.size());
    std::map<std::string, QString> duplicates;
    std::vector<std::string> fresh;
    for (const auto& [name, path] : byName) {
        if (manager->containsName(name.toStdString()))
            duplicates.emplace(path, name);
        else
            fresh.push_back(path);
    }
    if (fresh.empty() && duplicates.empty())
        return false;
    // The inserts and the questions run the event loop: after each the window may be gone.
    const std::weak_ptr<bool> living = m_alive;
    int count = 0;
    if (!fresh.empty()) {
        std::vector<int> ids;
        const bool inserted = addBatchMaterials(ids, fresh, target, leadMode, run);
        if (windowGone(living))
            return false;
        if (!inserted) {
            qWarning() << "addBatchUnRepetMaterials failed.";
            if (duplicates.empty())
                return false;
        }
        count = int(ids.size());
    }
    if (duplicates.empty())
        return true;

    // The questions: the run's end waits for them.
    m_bAskingRepeat = true;
    m_repeatAccepted = 0;
    ++run->openQuestions;
    std::map<std::string, QString> pending = duplicates;
    int n = int(duplicates.size());
    for (const auto& [path, name] : duplicates) {
        if (run->cancelled)
            break;
        // The target is looked up again after every question: the user may delete it meanwhile.
        Collection* now = run->targetName.empty() ? nullptr : currentTarget(*run);
        const QString newName = QString::fromStdString(manager->makeUniqueName(name.toStdString()));
        CheckBoxDialogWithButton dialog(this);
        if (n == 1) {
            fillDuplicateQuestion(dialog, name, newName, 0);
            if (dialog.exec() == QDialog::Accepted) {
                m_repeatAccepted = 1;
                std::vector<int> ids;
                const bool inserted = addBatchMaterials(ids, {path}, now, leadMode, run);
                if (windowGone(living))
                    return false;
                if (inserted)
                    ++count;
                else
                    showTipMessage(1, name + uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "ImportFailure")));
            }
            break;
        }
        --n;
        fillDuplicateQuestion(dialog, name, newName, n);
        if (dialog.exec() != QDialog::Accepted)
            break;
        if (dialog.isCheckBoxChecked()) {
            m_repeatAccepted = 1;
            std::vector<std::string> all;
            for (const auto& entry : pending)
                all.push_back(entry.first);
            std::vector<int> ids;
            const bool inserted = addBatchMaterials(ids, all, now, leadMode, run);
            if (windowGone(living))
                return false;
            if (!inserted)
                qWarning() << "addBatchRepetMaterials failed.";
            count += int(all.size());
            break;
        }
        std::vector<int> ids;
        const bool inserted = addBatchMaterials(ids, {path}, now, leadMode, run);
        if (windowGone(living))
            return false;
        if (inserted)
            ++count;
        else
            showTipMessage(1, uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "MaterialImportFailedheDVwiQJ")).arg(name));
        pending.erase(path);
    }
    m_bAskingRepeat = false;
    m_repeatAccepted = 0;
    --run->openQuestions;
    finishRunIfDone(run);
    return count > 0;
}

bool MaterialsMgmt::addBatchMaterials(std::vector<int>& ids, const std::vector<std::string>& paths, Collection* target,
                                      int leadMode)
{
    const std::weak_ptr<bool> living = m_alive;
    const std::shared_ptr<ImportRun> run = beginRun(target);
    const bool ok = addBatchMaterials(ids, paths, target, leadMode, run);
    run->openCalls = 0;
    if (windowGone(living))
        return false;
    finishRunIfDone(run);
    return ok;
}

bool MaterialsMgmt::addBatchMaterials(std::vector<int>& ids, const std::vector<std::string>& paths, Collection* target,
                                      int leadMode, const std::shared_ptr<ImportRun>& run)
{
    if (paths.empty()) {
        qWarning() << "strPathList is empty.";
        return false;
    }
    MaterialManager* manager = materialManager();
    if (!manager) {
        qWarning() << "Null MaterialManager.";
        return false;
    }
    ids.clear();
    // The reserved rows and the target's memberships in one transaction, on the database lane.
    const int collectionId = target && target->getType() == kCustomType ? target->getId() : 0;
    FileMgmtDatabase* database = findFileMgmtDatabase();
    std::vector<int> newIds;
    const std::shared_ptr<ImportChannel> channel = importState().channel;
    const std::weak_ptr<bool> living = m_alive;
    const bool inserted =
        database && runOnDatabaseLaneAndWait(channel, [database, &newIds, &paths, leadMode, collectionId] {
            importPoint("inserting");
            return database->addMaterialDirs(newIds, paths, leadMode, collectionId) && newIds.size() == paths.size();
        });
    // The window destroyed meanwhile: the rows stay reserved for the next start's repair, and
    // nothing of this window is touched any more.
    if (windowGone(living))
        return false;
    if (!inserted) {
        qWarning() << "addBatchNewMaterial failed.";
        // Nothing of these files entered the library.
        showNotSaved(countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "ImportNotSaved%1Why%2Msg"), int(paths.size())),
                     QString::number(paths.size()), libraryWriteError());
        return false;
    }
    manager = materialManager();
    if (!manager)
        return false;
    for (std::size_t i = 0; i < paths.size(); ++i)
        manager->newMaterial(newIds[i], paths[i], leadMode);
    importPoint("inserted");
    if (run->cancelled) {
        // Cancelled while the rows were written: none of them has begun, so they go again at
        // once, as a cancel takes back every material whose copy has not begun.
        if (!manager->rollbackReservedMaterials(newIds))
            qWarning() << "rollbackReservedMaterials failed: the rows stay reserved for the next start's repair";
        run->total += int(newIds.size());
        run->ended += int(newIds.size());
        run->cancelledCount += int(newIds.size());
        updateLeadProgress();
        return true;
    }
    ids = newIds;
    run->total += int(ids.size());
    {
        std::lock_guard<std::mutex> lock(run->mutex);
        for (int id : ids)
            run->steps[id] = ImportStep::Reserved;
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        run->sources[ids[i]] = paths[i];
        run->modes[ids[i]] = leadMode;
    }
    updateLeadProgress();
    Quillon::BackgroundWorkGroup* pool = programWorkerPool();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        LeadMaterialTask task {run, ids[i], paths[i], leadMode, QPointer<MaterialsMgmt>(this), m_alive, channel};
        if (pool)
            pool->enqueue(nullptr, [task] { task.run(); });
        else
            task.run();
    }
    return true;
}

// ---- results ----

// Applies the read records that have come, for at most kSliceNs and kSliceReads; the rest
// follow in a later turn of the event loop, after the timers and paints due meanwhile.
void MaterialsMgmt::takeLeadResults()
{
    ImportState& state = importState();
    {
        ImportChannel& channel = *state.channel;
        std::lock_guard<std::mutex> lock(channel.mutex);
        for (ImportChannel::ReadResult& result : channel.reads)
            state.readsInHand.push_back(std::move(result));
        channel.reads.clear();
        channel.readsPosted = false;
    }
    QElapsedTimer slice;
    slice.start();
    for (int applied = 0; !state.readsInHand.empty(); ++applied) {
        if (applied == kSliceReads || slice.nsecsElapsed() >= kSliceNs) {
            state.sliceTimer.start();
            break;
        }
        ImportChannel::ReadResult result = std::move(state.readsInHand.front());
        state.readsInHand.pop_front();
        onLeadMaterialRead(result.run, std::move(result.info), result.id);
    }
    mergeStagedMaterials();
}

void MaterialsMgmt::onLeadMaterialRead(const std::shared_ptr<ImportRun>& run, MaterialInfo info, int id)
{
    importPoint("read");
    {
        std::lock_guard<std::mutex> lock(run->mutex);
        auto step = run->steps.find(id);
        if (step == run->steps.end() || step->second != ImportStep::Reserved)
            return; // cancelled meanwhile
    }
    MaterialManager* manager = materialManager();
    if (!manager || !manager->applyAnalyzedInfo(id, info))
        return;
    MaterialSql record = info.sqlInfo;
    record.rowid = id;
    record.is_reference = run->modes[id];
    if (Material* material = manager->getMaterial(id))
        record.file_name = material->getFileName();
    // A file that could not be read is complete as an invalid material, never left reserved.
    if (record.material_flag == 0)
        record.material_flag = 2;
    CollectionManager* collections = collectionManager();
    if (Collection* all = collections ? collections->getAllCollection() : nullptr)
        addToMemory(all, id, "allPowerLossDelegater add failed: id ");
    addToMemory(currentTarget(*run), id, "copyToCollection failed: id ");
    run->records[id] = record;
    {
        std::lock_guard<std::mutex> lock(run->mutex);
        run->steps[id] = ImportStep::Read;
    }
    importPoint("applied");
    LeadFileTask task;
    task.importRun = run;
    task.id = id;
    task.path = run->sources[id];
    task.leadMode = run->modes[id];
    task.window = this;
    task.alive = m_alive;
    task.channel = importState().channel;
    postLeadFileTask(task);
}

void MaterialsMgmt::postLeadFileTask(const LeadFileTask& task)
{
    if (!DelayedProcesser::post([task] { storeLeadMaterialFile(task); }))
        storeLeadMaterialFile(task);
}

// The end of a file step (worker or delayed thread): one commit request at a time goes to
// the GUI thread.
void LeadFileTask::ended(bool copied, const std::string& finalPath) const
{
    {
        std::lock_guard<std::mutex> lock(importRun->mutex);
        importRun->fileResults.push_back({id, copied, finalPath});
    }
    {
        std::lock_guard<std::mutex> lock(channel->mutex);
        if (channel->filesPosted)
            return;
        channel->filesPosted = true;
    }
    if (!postToLivingWindow(window, alive, [](MaterialsMgmt* target) { target->requestImportCommit(); })) {
        std::lock_guard<std::mutex> lock(channel->mutex);
        channel->filesPosted = false;
    }
}

void LeadFileTask::copy() const
{
    std::string copyPath = path;
    const bool copied = MaterialManager::copyIntoLibraryFolder(path, leadMode == 2, copyPath);
    importPoint("copy-after");
    ended(copied, copied ? copyPath : path);
}

namespace {

// Gives its copy place back when the copy's task ends, also when the pool drops it unrun.
struct CopyPlace
{
    explicit CopyPlace(std::shared_ptr<ImportChannel> taken) : channel(std::move(taken)) {}
    CopyPlace(const CopyPlace&) = delete;
    CopyPlace& operator=(const CopyPlace&) = delete;
    std::shared_ptr<ImportChannel> channel;
    ~CopyPlace()
    {
        {
            std::lock_guard<std::mutex> lock(channel->mutex);
            --channel->copiesRunning;
        }
        channel->copyEnded.notify_all();
    }
};

} // namespace

// Delayed thread: hands the copies out in file order, at most kParallelCopies running at once.
// A material is copying from here on: a cancel no longer takes it back.
void MaterialsMgmt::storeLeadMaterialFile(const LeadFileTask& task)
{
    ImportRun& run = *task.importRun;
    {
        std::lock_guard<std::mutex> lock(run.mutex);
        auto step = run.steps.find(task.id);
        if (step == run.steps.end() || step->second != ImportStep::Read)
            return; // cancelled before its copy began
        step->second = ImportStep::Copying;
    }
    importPoint("copy-before");
    if (task.leadMode == 3) {
        importPoint("copy-after");
        task.ended(true, task.path);
        return;
    }
    Quillon::BackgroundWorkGroup* pool = programWorkerPool();
    if (!pool) {
        task.copy();
        return;
    }
    ImportChannel& channel = *task.channel;
    {
        std::unique_lock<std::mutex> lock(channel.mutex);
        channel.copyEnded.wait(lock, [&channel] { return channel.copiesRunning < kParallelCopies; });
        ++channel.copiesRunning;
    }
    auto place = std::make_shared<CopyPlace>(task.channel);
    pool->enqueue(std::make_shared<Quillon::TaskPriorityHandle>(kCopyPriority), [task, place] { task.copy(); });
}

// Every commit waits for the disk (the database is written through to it), so while files
// are still on their way the stored ones are committed together at most every
// kCommitIntervalMs; once no file step is pending the commit follows at once.
void MaterialsMgmt::requestImportCommit()
{
    ImportState& state = importState();
    {
        std::lock_guard<std::mutex> lock(state.channel->mutex);
        state.channel->filesPosted = false;
    }
    bool pending = false;
    for (const std::shared_ptr<ImportRun>& run : state.runs) {
        std::lock_guard<std::mutex> lock(run->mutex);
        for (const auto& entry : run->steps) {
            const ImportStep step = entry.second;
            if (step == ImportStep::Reserved || step == ImportStep::Read || step == ImportStep::Copying) {
                pending = true;
                break;
            }
        }
        if (pending)
            break;
    }
    if (!pending) {
        state.commitTimer.stop();
        commitAnalyzedMaterials();
        return;
    }
    if (!state.commitTimer.isActive())
        state.commitTimer.start();
}

// One commit at a time: the records whose file step ended are written on the database lane;
// what ends meanwhile goes with the next one.
void MaterialsMgmt::commitAnalyzedMaterials()
{
    ImportState& state = importState();
    if (state.batch) {
        state.commitAgain = true;
        return;
    }
    for (const std::shared_ptr<ImportRun>& run : state.runs) {
        std::vector<ImportRun::FileResult> results;
        {
            std::lock_guard<std::mutex> lock(run->mutex);
            results.swap(run->fileResults);
        }
        for (const ImportRun::FileResult& result : results) {
            MaterialSql record = run->records[result.id];
            record.file_dir = result.path;
            const bool moved = result.copied && run->modes[result.id] == 2;
            m_analyzedInfos.push_back({record, QImage()});
            state.waiting.push_back({run, result.id, result.copied, moved ? run->sources[result.id] : std::string()});
        }
    }
    if (m_analyzedInfos.empty())
        return;
    FileMgmtDatabase* database = findFileMgmtDatabase();
    if (!materialManager() || !database)
        return;
    auto batch = std::make_shared<ImportBatch>();
    batch->entries.swap(state.waiting);
    batch->infos.swap(m_analyzedInfos);
    for (std::size_t i = 0; i < batch->infos.size(); ++i) {
        batch->records.push_back(batch->infos[i].sqlInfo);
        if (!batch->entries[i].movedSource.empty())
            batch->moved.push_back(batch->entries[i].movedSource);
    }
    state.batch = batch;
    const QPointer<MaterialsMgmt> self(this);
    const std::weak_ptr<bool> alive = m_alive;
    postToDatabaseLane(state.channel, [batch, database, self, alive] {
        importPoint("committing");
        batch->written = database->commitMaterials(batch->records);
        if (batch->written)
            importPoint("committed");
        else
            batch->refusal = database->lastWriteError();
        postToLivingWindow(self, alive, [batch](MaterialsMgmt* window) { window->onImportBatchCommitted(batch); });
    });
}

// GUI thread, after the commit: the materials take their final paths; only then do the moved
// sources go (on the database lane), and the run counts the batch after that.
void MaterialsMgmt::onImportBatchCommitted(const std::shared_ptr<ImportBatch>& batch)
{
    ImportState& state = importState();
    MaterialManager* manager = materialManager();
    if (!batch->written && manager && ++state.refusedCommits >= kCommitTries) {
        giveUpImportBatch(batch);
        return;
    }
    if (!batch->written || !manager) {
        // Refused: the records wait in front of the newer ones and are tried again shortly.
        state.waiting.insert(state.waiting.begin(), batch->entries.begin(), batch->entries.end());
        m_analyzedInfos.insert(m_analyzedInfos.begin(), batch->infos.begin(), batch->infos.end());
        state.batch.reset();
        state.commitAgain = false;
        if (!state.commitTimer.isActive())
            state.commitTimer.start();
        return;
    }
    state.refusedCommits = 0;
    for (const MaterialSql& record : batch->records)
        if (Material* material = manager->getMaterial(record.rowid))
            material->setFilePath(record.file_dir);
    importPoint("stored");
    if (batch->moved.empty()) {
        finishImportBatch(batch);
        return;
    }
    const QPointer<MaterialsMgmt> self(this);
    const std::weak_ptr<bool> alive = m_alive;
    postToDatabaseLane(state.channel, [batch, self, alive] {
        importPoint("removing");
        for (const std::string& path : batch->moved) {
            const QString file = QString::fromStdString(path);
            if (QFileInfo::exists(file) && !QFile::remove(file))
                qWarning() << "moved source not removed:" << file;
        }
        importPoint("removed");
        postToLivingWindow(self, alive, [batch](MaterialsMgmt* window) { window->finishImportBatch(batch); });
    });
}

// GUI thread, after the library refused a batch kCommitTries times: its materials are not
// imported. The copies made for them go (no row names them; a moved source is still where
// it was), their reserved rows are taken back, and the run tells it at its end.
void MaterialsMgmt::giveUpImportBatch(const std::shared_ptr<ImportBatch>& batch)
{
    ImportState& state = importState();
    state.refusedCommits = 0;
    MaterialManager* manager = materialManager();
    CollectionManager* collections = collectionManager();
    Collection* all = collections ? collections->getAllCollection() : nullptr;
    std::map<std::shared_ptr<ImportRun>, std::vector<int>> byRun;
    for (std::size_t i = 0; i < batch->entries.size(); ++i) {
        const ImportBatch::Entry& entry = batch->entries[i];
        const std::string& path = batch->records[i].file_dir;
        const auto source = entry.run->sources.find(entry.id);
        if (entry.copied && source != entry.run->sources.end() && path != source->second) {
            const QString copy = QString::fromStdString(path);
            if (QFileInfo::exists(copy) && !QFile::remove(copy))
                qWarning() << "[FAIL] copy of a material that was not stored not removed:" << copy;
        }
        byRun[entry.run].push_back(entry.id);
    }
    qWarning().noquote() << "[FAIL] the library refused" << int(batch->entries.size())
                         << "imported materials:" << batch->refusal;
    std::set<std::shared_ptr<ImportRun>> touched;
    for (const auto& [run, ids] : byRun) {
        removeFromMemory(all, ids);
        removeFromMemory(currentTarget(*run), ids);
        if (!manager || !manager->rollbackReservedMaterials(ids))
            qWarning() << "rollbackReservedMaterials failed: the rows stay reserved for the next start's repair";
        {
            std::lock_guard<std::mutex> lock(run->mutex);
            for (int id : ids)
                run->steps[id] = ImportStep::NotStored;
        }
        for (int id : ids)
            run->records.erase(id);
        run->ended += int(ids.size());
        run->notStored += int(ids.size());
        if (!batch->refusal.isEmpty())
            run->notStoredReason = batch->refusal;
        touched.insert(run);
    }
    endImportBatch(touched, nullptr);
}

void MaterialsMgmt::finishImportBatch(const std::shared_ptr<ImportBatch>& batch)
{
    std::set<std::shared_ptr<ImportRun>> touched;
    for (const ImportBatch::Entry& entry : batch->entries) {
        ImportRun& run = *entry.run;
        run.records.erase(entry.id);
        {
            std::lock_guard<std::mutex> lock(run.mutex);
            run.steps[entry.id] = entry.copied ? ImportStep::Stored : ImportStep::CopyFailed;
        }
        ++run.ended;
        if (!entry.copied)
            ++run.copyFailed;
        touched.insert(entry.run);
    }
    endImportBatch(touched, "counted");
}

// The batch is counted by its runs: the next commit may go, the runs that are done end.
void MaterialsMgmt::endImportBatch(const std::set<std::shared_ptr<ImportRun>>& touched, const char* point)
{
    ImportState& state = importState();
    state.batch.reset();
    if (point)
        importPoint(point);
    emit signalLeadMaterialProcess();
    for (const std::shared_ptr<ImportRun>& run : touched)
        finishRunIfDone(run);
    if (state.commitAgain) {
        state.commitAgain = false;
        requestImportCommit();
    }
}

// A refreshed record of a library material arrives here without a run: it is applied and
// written as its own batch; its file stays where it is.
void MaterialsMgmt::onMaterialAnalyzeFinished(const Collection*, MaterialInfo materialInfo, int id)
{
    MaterialManager* manager = materialManager();
    if (!manager || !manager->applyAnalyzedInfo(id, materialInfo))
        return;
    Material* material = manager->getMaterial(id);
    if (!material)
        return;
    MaterialSql record = materialInfo.sqlInfo;
    record.rowid = id;
    record.file_name = material->getFileName();
    record.file_dir = material->getFilePath();
    if (record.material_flag == 0)
        record.material_flag = 2;
    if (!manager->commitImportedMaterials({record}, {}))
        qWarning() << "refreshed record not written: id " << id;
}

void MaterialsMgmt::finishRunIfDone(const std::shared_ptr<ImportRun>& run)
{
    ImportState& state = importState();
    if (run->finished || run->openCalls > 0 || run->openQuestions > 0 || run->ended < run->total)
        return;
    run->finished = true;
    state.runs.erase(std::remove(state.runs.begin(), state.runs.end(), run), state.runs.end());
    if (state.overlayRun.lock() == run) {
        state.overlayRun.reset();
        onMaterialLeadEnd();
        m_leadCount.fetchAndStoreOrdered(0);
    }
    m_pendingMaterialCount = 0;
    for (const std::shared_ptr<ImportRun>& other : state.runs)
        m_pendingMaterialCount += other->total - other->ended;
    if (run->total == 0)
        return;
    state.ending = run;
    emit signalMaterialUpdated();
    state.ending.reset();
}

void MaterialsMgmt::cancelImport()
{
    if (!m_import)
        return;
    MaterialManager* manager = materialManager();
    CollectionManager* collections = collectionManager();
    Collection* all = collections ? collections->getAllCollection() : nullptr;
    const std::vector<std::shared_ptr<ImportRun>> runs = m_import->runs;
    for (const std::shared_ptr<ImportRun>& run : runs) {
        run->cancelled = true;
        std::vector<int> taken;
        {
            std::lock_guard<std::mutex> lock(run->mutex);
            for (auto& [id, step] : run->steps) {
                if (step == ImportStep::Reserved || step == ImportStep::Read) {
                    step = ImportStep::Cancelled;
                    taken.push_back(id);
                }
            }
        }
        if (taken.empty()) {
            finishRunIfDone(run);
            continue;
        }
        removeFromMemory(all, taken);
        removeFromMemory(currentTarget(*run), taken);
        if (!manager || !manager->rollbackReservedMaterials(taken))
            qWarning() << "rollbackReservedMaterials failed: the rows stay reserved for the next start's repair";
        for (int id : taken)
            run->records.erase(id);
        run->ended += int(taken.size());
        run->cancelledCount += int(taken.size());
        emit signalLeadMaterialProcess();
        finishRunIfDone(run);
    }
}

void MaterialsMgmt::onReMoveOrignalPath()
{
    const std::shared_ptr<ImportRun> run = m_import ? m_import->ending : nullptr;
    if (run) {
        finishPendingPaste(run);
        if (run->cancelled) {
            // The form follows the files of the run ("0 of 1 file was imported").
            showTipMessage(2, countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "ImportCancelled%1Of%2Msg"), run->total)
                                  .arg(run->ended - run->cancelledCount - run->copyFailed)
                                  .arg(run->total));
            return;
        }
        if (run->notStored > 0) {
            showNotSaved(countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "ImportNotSaved%1Why%2Msg"), run->notStored),
                         QString::number(run->notStored),
                         run->notStoredReason.isEmpty() ? libraryWriteError() : run->notStoredReason);
            return;
        }
        if (run->copyFailed > 0) {
            showTipMessage(2, countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "ImportCopyFailed%1Msg"), run->copyFailed)
                                  .arg(run->copyFailed));
            return;
        }
        if (!run->refused.isEmpty()) {
            showRefusedFiles(run->refused);
            return;
        }
        if (run->repeatedNames > 0) {
            showTipMessage(2, countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "RepeatedNamesSkipped%1Msg"), run->repeatedNames)
                                  .arg(run->repeatedNames));
            return;
        }
    }
    if (m_nCurrentTab != 0) {
        showTipMessage(0, uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "ImportingSucceeded")));
        return;
    }
    const QString name = QString::fromStdString(m_collectionsList->currentCollectionName());
    if (!name.isEmpty())
        showTipMessage(0, uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "SelectedFootageImporEkxnogdc")).arg(name));
}

// ---- progress ----

void MaterialsMgmt::onMaterialLeadBegin(muint32 iMaterialsCount)
{
    EditorMainFrame* frame = EditorMainFrame::instance();
    if (!frame || frame->currentTabName() != QLatin1String("MATERIAL_MGMT"))
        return;
    auto* overlay = qobject_cast<ProgressWidget*>(m_pProgressWidget.data());
    if (!overlay) {
        overlay = new ProgressWidget(frame);
        m_pProgressWidget = overlay;
    }
    connect(overlay, &ProgressWidget::signalCancelRequested, this, &MaterialsMgmt::cancelImport, Qt::UniqueConnection);
    overlay->setCancelVisible(true);
    overlay->setTotal(int(iMaterialsCount));
    overlay->showOverParent();
    updateLeadProgress();
}

void MaterialsMgmt::onMaterialLeadProcess()
{
    updateLeadProgress();
}

// The overlay follows the run that opened it: its total is what the run inserted, a step is
// a material whose file step ended.
void MaterialsMgmt::updateLeadProgress()
{
    auto* overlay = qobject_cast<ProgressWidget*>(m_pProgressWidget.data());
    const std::shared_ptr<ImportRun> run = m_import ? m_import->overlayRun.lock() : nullptr;
    if (!overlay || !run || overlay->isHidden())
        return;
    if (run->total > 0)
        overlay->setTotal(run->total);
    overlay->setDone(run->ended);
    m_leadCount.fetchAndStoreOrdered(run->ended);
    overlay->updateProgress();
}

void MaterialsMgmt::onMaterialLeadEnd()
{
    if (!m_pProgressWidget)
        return;
    if (auto* overlay = qobject_cast<ProgressWidget*>(m_pProgressWidget.data()))
        overlay->finish();
    delete m_pProgressWidget.data();
    m_pProgressWidget = nullptr;
}

// ---- example pictures ----

QStringList MaterialsMgmt::examplePicturePaths() const
{
    const QString folder = LocationsSetting::applicationDirWithSeparator() + QStringLiteral("ExamplePic/") +
                           (BrandkitSpace::Brandkit::isNeutral() ? QStringLiteral("Neutral") : QStringLiteral("Standard")) +
                           QLatin1Char('/');
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    QStringList paths;
    for (const QFileInfo& entry : dir.entryInfoList()) {
        if (!entry.isDir())
            paths << entry.filePath();
    }
    return paths;
}

bool MaterialsMgmt::downloadExamplePic()
{
    const QStringList paths = examplePicturePaths();
    if (paths.isEmpty())
        return false;
    if (!m_collectionsList->addCollection(uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "Pixture collectorName"))))
        return false;
    if (!leadMaterials(paths, m_collectionsList->currentCollection(), 1))
        return false;
    m_collectionsList->allButton()->setChecked(false);
    m_collectionsList->listView()->clearSelection();
    return true;
}

} // namespace Tarvik
