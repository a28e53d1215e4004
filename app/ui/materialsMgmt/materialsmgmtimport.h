// The state of one import into the library and the tasks that carry it.
//
// Per file an import passes: database lane (reserved row) -> worker (read) -> GUI thread
// (apply, in short slices) -> delayed thread (the copies handed out in order) -> worker (copy
// into the library folder, several at once) -> database lane (commit of the whole rows, in
// groups) -> GUI thread (the materials take their paths) -> database lane (moved sources
// removed) -> GUI thread (the run counts them). The database lane runs its jobs one at a
// time, in order, on the worker pool. Tasks hold the run and the target collection's name,
// never the window or a collection.
#pragma once

#include "app/control/library/records/libraryrecords.h"

#include <QFuture>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Tarvik {

class CheckBoxDialogWithButton;
class EditorMainFrame;
class MaterialsMgmt;
struct ImportChannel;

// The question about a file whose name is in the library already; remaining is the number of
// such files after this one (0: no box to answer them all).
void fillDuplicateQuestion(CheckBoxDialogWithButton& dialog, const QString& name, const QString& newName, int remaining);

// Where a material of a run is.
enum class ImportStep { Reserved, Read, Copying, Stored, CopyFailed, Cancelled, NotStored };

// One import: the common sequence over a list, a paste or the example pictures. Everything
// but the guarded part belongs to the GUI thread.
struct ImportRun
{
    std::string targetName; // custom collection; empty: the library only
    int targetId = 0;
    int total = 0;          // materials inserted
    int ended = 0;          // materials whose file step ended (stored, failed, cancelled)
    int copyFailed = 0;
    int cancelledCount = 0;
    int notStored = 0;       // materials the library refused to store (their files stay where they were)
    QString notStoredReason; // why, as the library said it
    int repeatedNames = 0; // files left out for a name repeated within a list
    QStringList refused;   // "name (reason)" of the files refused as unreadable, told at the end
    int openCalls = 0;     // lists still being handed to the run
    int openQuestions = 0; // duplicate questions still open
    bool cancelled = false;
    bool finished = false;
    std::map<int, std::string> sources;  // id -> source path
    std::map<int, int> modes;            // id -> lead mode
    std::map<int, MaterialSql> records;  // read, waiting for their file step

    struct FileResult
    {
        int id = 0;
        bool copied = false;
        std::string path; // the copy (or the source in index mode)
    };
    // Guarded: the steps and the finished file steps (the delayed thread writes both).
    std::mutex mutex;
    std::map<int, ImportStep> steps;
    std::vector<FileResult> fileResults;
    int copies = 0;
};

// One file step: copy (or keep) the file of a read material.
struct LeadFileTask
{
    std::shared_ptr<ImportRun> importRun;
    int id = 0;
    std::string path;
    int leadMode = 1;
    QPointer<MaterialsMgmt> window;
    std::weak_ptr<bool> alive;
    std::shared_ptr<ImportChannel> channel;
    // Worker thread: copies the file into the library folder, then ended.
    void copy() const;
    // The file step is over: the result waits for its commit, which the window is asked for.
    void ended(bool copied, const std::string& finalPath) const;
};

// One read: the file's information on a worker, handed to the window on the GUI thread.
struct LeadMaterialTask
{
    std::shared_ptr<ImportRun> importRun;
    int id = 0;
    std::string path;
    int leadMode = 1;
    QPointer<MaterialsMgmt> window;
    std::weak_ptr<bool> alive;
    std::shared_ptr<ImportChannel> channel;
    // Worker thread: reads the file and hands the record to the window.
    void run() const;
};

// Test hook: called at the named points of every import with the running count of that
// point since the hook was set, in the import's commit order: "inserting" (database lane,
// before a batch of reserved rows is written; the GUI thread runs its event loop meanwhile),
// "inserted" (the batch written and known to the window), "read" (a read about to be
// applied), "applied" (its record waits for the file step), "copy-before" (delayed thread,
// in file order), "copy-after" (worker), "committing" and "committed" (database lane, around
// the commit of a group of whole rows), "stored" (GUI thread, the materials took their final
// paths), "removing" and "removed" (database lane, around the removal of moved sources) and
// "counted" (GUI thread, the run counted the group).
using ImportHook = std::function<void(const std::string& point, int count)>;
void setImportHook(ImportHook hook);

// Runs the copy of a library folder move behind the frame's cover page.
QFuture<void> runFolderMoveOnCoverPage(EditorMainFrame& frame, std::function<void()> task);
// Test hook: while set, a library folder move hands its copy to the runner instead of the
// frame's cover page, and the runner's future stands for the cover page's.
using CoverPageRunner = std::function<QFuture<void>(std::function<void()>)>;
void setCoverPageRunner(CoverPageRunner runner);

} // namespace Tarvik
