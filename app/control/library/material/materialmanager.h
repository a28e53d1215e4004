// The owner of all library materials: one Material per row of the materials table, the
// lookups by id and display name, the two id lists in shoot-time order that the collections
// show, material flags and colour tags of many materials at once, and the refresh of a
// library material after its file was saved.
//
// Threads: the manager, its maps and lists belong to the GUI thread. Colour tags are
// written into the files on worker threads (they get only the paths); database writes that
// are batched run later on the GUI thread and are flushed by the destructor.
#pragma once

#include "app/control/library/material/material.h"
#include "app/control/library/materialextenddata.h"
#include "app/control/material/mateextenddata.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

class FileMgmtDatabase;

// The file name of path with the local time "yyyyMMddhhmmss" before its extension (only the
// part after the last '/' is split); empty for an empty path.
std::string makeTimestampedFileName(const std::string& path);
// The clock of makeTimestampedFileName (tests); null restores the system clock.
void setTimestampClock(std::function<QDateTime()> clock);
// A free name in the folder of target for a file that is not source: target itself when free
// (or when it is source), else the time-stamped name, then " (2)", " (3)", ... before the
// extension (at most 1,000 tries); empty when none was free.
std::string freeTargetName(const std::string& target, const std::string& source = std::string());
// Held while the library folder is read or moved; copies into it share it.
std::shared_mutex& libraryFolderMutex();

// A row that the start-up load hands to the repair: never analysed, or lost and back.
struct MaterialRepairEntry
{
    int id = 0;
    std::string path;
    int is_reference = 0;
};

class MaterialManager : public QObject
{
    Q_OBJECT
public:
    // Named "MaterialManager", a child of the application object when there is one; becomes
    // the process-wide manager and wires the relocation signals to the library folder's
    // setting item.
    MaterialManager();
    // Writes what is still pending (refreshed records, colour tags) to the database, then
    // deletes the materials and clears the process-wide pointer.
    ~MaterialManager() override;

    // The process-wide manager (null when there is none).
    static MaterialManager* instance();

    // ---- materials and lists ----
    Material* newMaterial(int id, const std::string& path, int isReference);
    void registerMaterial(Material* material);
    // a goes before b: later shoot time first, equal times larger id first; an id without a
    // Material goes before nothing and every id goes before it.
    bool compareByShootTime(int a, int b) const;
    // Binary search over list[lo..]: found -> index of it, true; not found -> the place it
    // belongs, false; an id without a Material -> index -1, false; a listed id without a
    // Material met on the way -> "id not found.", false, index unchanged.
    bool findIdInTimeSortedList(const std::vector<int>& list, int id, int lo, int& index) const;
    // Inserts the id at its place when absent; its position (-1 when it cannot be placed).
    int insertIdIntoList(std::vector<int>& list, int id) const;
    bool removeIdFromList(std::vector<int>& list, int id) const;
    // Stable sort by compareByShootTime (ids without a Material last, in their order); the
    // number of single moves an insertion sort would make.
    int64_t sortIdList(std::vector<int>& list) const;

    // ---- lookups ----
    Material* getMaterial(int id) const;
    bool hasMaterial(int id) const;
    Material* getMaterialByName(const std::string& name) const;
    int getIdByName(const std::string& name) const;
    bool containsName(const std::string& name) const;
    std::vector<int> getManagedMaterialIds() const;
    std::vector<int> getIdsByColorTag(int colorTag) const;
    std::vector<int>& firstIdList() { return m_firstIds; }
    std::vector<int>& secondIdList() { return m_secondIds; }
    std::size_t materialCount() const { return m_materials.size(); }

    // ---- changes ----
    bool loadMaterialsFromDatabase();
    // Reserved rows (path and lead mode) and their Materials; with a custom collection's row id
    // (above 0) its membership rows are written in the same transaction.
    bool insertMaterials(std::vector<int>& ids, const std::vector<std::string>& paths, int isReference,
                         int collectionId = 0);
    bool applyAnalyzedInfo(int id, AnalyzedMaterialInfo info);
    bool deleteMaterials(const std::vector<int>& ids);
    // Moves the files of the materials that lie inside the library folder (links resolved) to
    // the trash; files elsewhere and files already gone are left alone. False for an empty list
    // or an unknown id (nothing touched), or when a file could not be moved (its id in failed).
    bool deleteMaterialFiles(const std::vector<int>& ids, std::vector<int>* failed = nullptr);
    bool setMaterialFlag(const std::vector<int>& ids, int flag);
    // The rows (one transaction), then the files, then the Materials, all before it returns.
    // A refused transaction changes nothing; a file that cannot be written gets its old row
    // back and keeps its Material. False when any picture kept its tag (notSaved gets those
    // ids).
    bool setColorTag(const std::vector<int>& ids, int colorTag, std::vector<int>* notSaved = nullptr);
    void sortIdLists();
    // How often sortIdLists ran (the coalescing of shoot-time changes is checked with it).
    int sortRunCount() const { return m_sortRuns; }
    void appendIdsToList(const std::vector<int>& ids, bool first);
    bool saveMaterialRows(const std::vector<int>& ids);
    // name itself when free, else stem + " (n)" + extension for the first free n from 2.
    std::string makeUniqueName(const std::string& name) const;

    // ---- repair and remarks of the start-up load ----
    // Re-reads never-analysed and returned files, brings library files back into the
    // library folder (never replacing another file) and writes the rows back in free time.
    bool analysisMaterialBroken(const std::vector<MaterialRepairEntry>& entries);
    // The repair reads its files on the worker pool and this thread (the default) or on
    // this thread alone; the results are the same either way (the benchmark compares both).
    static void setParallelRepairReads(bool parallel);
    // Worker thread: reads the remarks of the records' files; results reach the GUI thread.
    bool loadRemanentInfo(const std::vector<MaterialSql>& records);
    // The same without touching the manager on the worker: results go to self if it lives.
    static bool readRemarksAndPost(QPointer<MaterialManager> self, const std::vector<MaterialSql>& records);
    bool applyRemanentInfo(std::shared_ptr<MaterialSql> record, bool changed);
    void writePendingAnnotationFlags();
    const std::vector<int>& pendingAnnotationIds() const { return m_pendingAnnotationIds; }
    bool reanalyseMaterial(AnalyzedMaterialInfo& info, int id);

    // ---- import, names and paths ----
    // Worker thread: copies each file into the library folder (mode 1 copy, 2 move) and
    // posts finishImport; a moved source is removed only once the rows hold the copy.
    bool importMaterialFiles(const std::vector<int>& ids, const std::vector<std::string>& paths, int mode);
    void finishImport();
    // Any thread: copies source into the library folder under a free name (never over a file)
    // and sets target to the copy; durable flushes it first (a move removes its source later).
    static bool copyIntoLibraryFolder(const std::string& source, bool durable, std::string& target);
    // Writes the imported records whole, final path and flag together, in one transaction,
    // and gives their Materials the final paths; only then are the moved sources (the
    // sources of copies the records now name) removed. False (nothing written, nothing
    // removed) when the database refuses. afterCommit runs between the commit and the removal.
    bool commitImportedMaterials(const std::vector<MaterialSql>& records, const std::vector<std::string>& movedSources,
                                 const std::function<void()>& afterCommit = {});
    // Takes back reserved materials: their rows and memberships in one transaction, then
    // their Materials, names and list places. Complete rows are not touched.
    bool rollbackReservedMaterials(const std::vector<int>& ids);
    // False for a name that is empty after trimming, "." or "..", holds '/' or NUL, or is
    // longer than 255 bytes of UTF-8.
    static bool isValidMaterialName(const std::string& name);
    // Names and paths go into the rows first; the Materials take them only when the rows did
    // (false otherwise, nothing changed).
    bool renameMaterial(const std::string& oldName, const std::string& newName);
    bool setMaterialName(int id, const std::string& name);
    bool setMaterialNames(const std::vector<int>& ids, const std::vector<std::string>& names);
    bool setMaterialDir(int id, const std::string& path);
    bool modBatchMaterialDir(const std::vector<int>& ids, const std::vector<std::string>& paths);

    // ---- relocation of the library folder ----
    // Copies every managed file of the library folder oldFolder into newFolder (any thread;
    // the id snapshot is taken on the manager's thread) and posts finishRelocation. The caller
    // names the old folder, read before the new one was stored.
    bool copyOrigMgmtMaterialsToNew(const QString& newFolder, const QString& oldFolder);
    // The same from the stored library folder.
    bool copyOrigMgmtMaterialsToNew(const QString& newFolder);
    // Copies the files (id -> path) into targetFolder with progress signals; newPaths gets
    // the copies. False when the folder cannot be made.
    bool copyMaterialsToFolder(const std::map<int, std::string>& oldPaths, const std::string& targetFolder,
                               std::map<int, std::string>& newPaths);
    // GUI thread: records the new paths and removes the old files, or (database refused)
    // restores the old paths and removes the copies.
    void finishRelocation(const std::map<int, std::string>& newPaths, const std::map<int, std::string>& oldPaths);
    // (id, path) of every managed material (manager's thread).
    std::map<int, std::string> managedPathSnapshot() const;

    // ---- database forwarders (false without the database) ----
    bool setMaterialFileNameToDB(int id, const std::string& name);
    bool upDateBatchMaterialNameToDB(const std::vector<int>& ids, const std::vector<std::string>& names);
    bool upDateBatchMterialColorTagToDB(const std::vector<int>& ids, int colorTag);
    bool modBatchMaterialFlagInDb(const std::vector<int>& ids, int flag);
    bool setIsReferenceBatchToDB(const std::vector<int>& ids, bool value);
    bool setMaterialDirToDB(int id, const std::string& path);
    bool setMaterialDirsToDB(const std::vector<int>& ids, const std::vector<std::string>& paths);
    bool setAnnotationFlagToDB(int id, int flag);

    // ---- refresh after a library file was saved ----
    // The row and the Material take the saved file's data; false when the library refused
    // the row (the Material keeps what the row holds, the caller puts its file back). True
    // for a name the library does not hold.
    // With rules (a whole record, kind 0), the material's rule summaries go into the same
    // transaction.
    bool refreshMaterialAfterSave(const std::string& name, const Tarvik::MateExtendData& data,
                                  const std::vector<MaterialExtendData>* rules = nullptr);
    bool refereshAllData(Material* material, const Tarvik::MateExtendData& data,
                         const std::vector<MaterialExtendData>* rules = nullptr);
    bool refreshColorTag(Material* material, int colorTag);
    bool refreshTextRemarkInfo(Material* material, const Tarvik::TextRemarkInfo& remark);
    bool refreshAudioRemarkInfo(Material* material, const FeatureFlags& flags);
    bool refreshAnnotationFlag(Material* material, const Tarvik::MateExtendData& data);
    bool setAnnotationFlag(int id, int flag);
    bool refreshThumbnail(Material* material, const QImage& image);
    // 3 text and voice, 1 text, 2 voice, 4 neither.
    static int annotationFlagOf(const Tarvik::MateExtendData& data);

    // What a library write that no window asked for could not save (the window of the library
    // tells the user).
    enum class WriteKind { RemarkMarks = 1, ImportedFiles = 2, RepairedRecords = 3 };

signals:
    // A write of that kind for count materials was refused by the library, for the reason.
    void signalLibraryWriteFailed(int kind, int count, QString reason);
    void signalPathSettingProgressStatic(int nTotal, int nCompleted);
    void signalPathSettingModifyStart(int nTotal);
    void signalPathSettingModifyFinished(bool bIsSuccessed);
    void signalPathSettingProgress(int nTotal, int nCompleted);

public slots:
    void onMaterialShootTimeChanged(time_t newShootTime, time_t oldShootTime);

private:
    // Sort key of an id: present, shoot time, id.
    struct OrderKey
    {
        bool present = false;
        int64_t time = 0;
        int id = 0;
    };
    OrderKey orderKey(int id) const;
    // Drops the Materials of the ids with their names, list places and pending records.
    void forgetMaterials(const std::vector<int>& ids);
    static bool keyBefore(const OrderKey& a, const OrderKey& b);
    // The paths of radiometric pictures whose file could not be written.
    static std::vector<std::string> writeFileColorTags(const std::vector<std::string>& paths, int colorTag);
    // The repair's free-time write-back; moved sources go once it committed.
    void writeRepairedRecords(const std::vector<MaterialSql>& records, const std::vector<std::string>& movedSources);

    std::map<int, Material*> m_materials;
    std::map<std::string, int> m_names;
    struct ImportResult
    {
        std::string target;
        std::string source;
        int mode = 1;
    };
    std::mutex m_mutex; // guards the import-result map
    std::map<int, ImportResult> m_importResults;
    std::vector<int> m_pendingAnnotationIds;
    std::vector<int> m_firstIds;
    std::vector<int> m_secondIds;
    bool m_loading = false;
    int m_sortRuns = 0;
};

// The application object's child "MaterialManager"; null when there is none.
MaterialManager* findMaterialManager();
// The record of the file at path (false for an empty path).
bool analyseMaterialFile(AnalyzedMaterialInfo& info, const std::string& path);
// Moves the file or folder to the user's trash; false, with the reason in error when given,
// when it did not arrive there (nothing is moved then).
bool moveToTrash(const QString& path, QString* error = nullptr);
