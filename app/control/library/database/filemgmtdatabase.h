// The material library database "CollectionDatabase.db": the one connection to it, its
// schema versions and upgrade steps. Every statement text is a constant; every value is a
// bound parameter, so texts are stored and read back exactly.
//
// Thread safety: the object is used from the GUI thread and from worker tasks. One
// recursive lock is held for the whole of every public operation (reads included), so a
// transaction never interleaves with another thread's statements.
#pragma once

#include "app/control/library/records/libraryrecords.h"
#include "platform/sqlink/sqlink.h"

#include <QList>

#include <QObject>
#include <QString>

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// "1.0" -> 1 ... "1.4" -> 5, any other text 0 (exact match).
int databaseVersionFromString(const std::string& text);
// "finished" -> 1, "unfinished" -> 2, any other text 0 (exact match).
int upgradeStateFromString(const std::string& text);
// Every single quote doubled / every pair of single quotes made one. Statements bind their
// values, so stored texts need neither; kept for callers that show or compare quoted text.
QString escapeSqlQuotes(const QString& text);
QString unescapeSqlQuotes(const QString& text);

class FileMgmtDatabase : public QObject
{
    Q_OBJECT
public:
    // The schema version this program writes ("1.4").
    static constexpr int kCurrentVersion = 5;

    // A child of the application object (when there is one) named "FileMgmtDatabase".
    FileMgmtDatabase();
    // The same with the given parent (tests).
    explicit FileMgmtDatabase(QObject* parent);
    ~FileMgmtDatabase() override;

    // Creates the database folder when missing; copies the template
    // (QDir(templateFolder).filePath(fileName)) when the database file is missing (then
    // newly created); opens the file. False when already open, when the template cannot be
    // copied or when the engine refuses the file: a file that can only be read, or a damaged
    // one (left untouched), is not opened.
    bool openDatabase(const std::string& templateFolder, const std::string& fileName);
    // Why the last open failed (None after a successful one), and what was found (the
    // engine's answer, or the template that could not be copied; empty after a success).
    Sqlink::SqlDatabase::OpenFailure openFailure() const;
    QString openFailureText() const;
    bool open(const std::string& templateFolder, const std::string& fileName)
    {
        return openDatabase(templateFolder, fileName);
    }
    // Closes the connection (false while it cannot be closed; opened then stays set).
    bool close();
    bool isOpened() const;
    bool isNewlyCreated() const;

    // ---- versions and upgrade steps ----
    bool getVersionRowCount(int& count);
    bool seedVersionRow();
    bool getDatabaseVersion(int& version);
    bool setDatabaseVersion(int version);
    bool getSoftwareVersion(std::string& text);
    // Characters 1..5 of the program's version number.
    bool updateSoftwareVersion();
    bool getUpgradeState(int& state);
    bool setUpgradeState(int state);
    bool getMaterialsColumnCount(int& count);
    bool hasDocumentPropertyTable(std::string& name);
    // Each step runs in one transaction (state "unfinished", its statements, "finished",
    // the new version): true when the file reached the step's version, otherwise the file
    // is as before the step.
    bool upgradeToVersion2();
    bool upgradeToVersion3();
    bool upgradeToVersion4();
    bool upgradeToVersion5();

    // A checked, consistent copy of the open database written atomically to path.
    bool backupTo(const QString& path);

    // ---- materials ----
    // Every row in ascending shoot time; texts exactly as stored. The getters are false when
    // a query fails (a damaged page among them): a failure never reads as no rows.
    bool getAllMaterials(std::vector<MaterialSql>& records);
    bool getMaterialCreateTime(int64_t& time, int id);
    bool getMaterialModifyTime(int64_t& time, int id);
    bool addMaterial(int& newId, const MaterialSql& record);
    // One new row per path (file_dir, is_reference, defaults elsewhere) in one transaction;
    // the new row ids are appended in path order.
    bool addMaterialDirs(std::vector<int>& newIds, const std::vector<std::string>& paths, int isReference);
    // The same, and with a custom collection (row id above 0) its membership rows, all in the
    // one transaction: a kill leaves either every row and membership or none.
    bool addMaterialDirs(std::vector<int>& newIds, const std::vector<std::string>& paths, int isReference,
                         int collectionId);
    // Every column of each record (file_dir and material_flag included) into its row, all
    // rows or none: an imported record leaves its reserved state together with its final path.
    bool commitMaterials(const std::vector<MaterialSql>& records);
    // The reserved rows (material_flag 0) among the ids and their memberships, deleted in one
    // transaction; rows already complete are kept with their memberships. removed gets the
    // ids whose rows went.
    bool removeReservedMaterials(const std::vector<int>& ids, std::vector<int>* removed = nullptr);
    // Eleven columns (not file_dir) of every record into its row, all rows or none.
    bool updateMaterials(const std::vector<MaterialSql>& records);
    bool updateMaterial(const MaterialSql& record);
    // Record i into row ids[i] (file_dir included, asset_id not); records at least as many.
    bool updateMaterialsOneByOne(const std::vector<int>& ids, const std::vector<MaterialSql>& records);
    // Every row of that display name.
    bool renameMaterialFile(const std::string& oldName, const std::string& newName);
    bool setMaterialFileName(int id, const std::string& name);
    bool setMaterialDir(int id, const std::string& path);
    bool setMaterialColor(int id, int color);
    bool setMaterialFlag(int id, int flag);
    bool setMaterialType(int id, int type);
    bool setAnnotationFlag(int id, int flag);
    bool setIsReference(int id, bool value);
    bool deleteMaterial(int id);
    // One value for many rows, all or none; an empty list is refused.
    bool setMaterialsColor(const std::vector<int>& ids, int color);
    bool modBatchMaterialFlag(const std::vector<int>& ids, int flag);
    bool setIsReferenceBatch(const std::vector<int>& ids, bool value);
    // Row ids[i] gets values[i], all or none; an empty or a shorter second list is refused.
    bool setMaterialFileNames(const std::vector<int>& ids, const std::vector<std::string>& names);
    bool setMaterialDirs(const std::vector<int>& ids, const std::vector<std::string>& paths);
    bool setAnnotationFlags(const std::vector<int>& ids, const std::vector<int>& flags);
    bool deleteMaterials(const std::vector<int>& ids);

    // ---- collections ----
    // Every collection with its members; memberships of missing materials are dropped first.
    bool getAllCollections(std::vector<CollectionSql>& collections);
    bool getCollectionCreateTime(int64_t& time, const std::string& name);
    bool addCollection(int& newId, const std::string& name);
    // The collection and its membership rows, in one transaction.
    bool deleteCollection(const std::string& name);
    bool renameCollection(const std::string& newName, const std::string& oldName);
    bool addCollectionMaterial(int collectionId, int materialId);
    bool addCollectionMaterials(int collectionId, const std::vector<int>& materialIds);
    bool deleteCollectionMaterial(int collectionId, int materialId);
    bool deleteCollectionMaterials(int collectionId, const std::vector<int>& materialIds);
    bool clearCollectionMaterials(int collectionId);

    // ---- rule summaries ----
    bool insertMateExtendData(int materialId, const std::vector<MaterialExtendData>& rows);
    bool getMaterialExtendData(std::vector<MaterialExtendData>& rows, int materialId);
    bool deleteMateExtendData(int materialId);
    // The material's rows replaced by rows, all or nothing.
    bool replaceMateExtendData(int materialId, const std::vector<MaterialExtendData>& rows);
    // A saved material's row (as updateMaterials writes it) and its rule summaries, in one
    // transaction: all of it or nothing.
    bool updateSavedMaterial(const MaterialSql& record, const std::vector<MaterialExtendData>& rules);
    // Drops the summaries of materials that no longer exist.
    bool purgeMaterialExtendData();
    bool addMaterialExtendData(int materialId, const std::vector<MaterialExtendData>& rows)
    {
        return insertMateExtendData(materialId, rows);
    }
    bool deleteMaterialExtendData(int materialId) { return deleteMateExtendData(materialId); }

    // ---- alignment rows (key: serial and default alignment) ----
    bool saveFusionMatchParam(const ImageMatchParam& p, const std::string& serial, const ImageMatchParam& d);
    // True exactly when one row came (several: the last row's values and false).
    bool getFusionMatchParam(ImageMatchParam& p, const std::string& serial, const ImageMatchParam& d);
    bool getAllFusionMatchCustomParam(std::vector<CustomFusionMatchParam>& records);
    bool getAllFusionMatchParams(std::vector<CustomFusionMatchParam>& records)
    {
        return getAllFusionMatchCustomParam(records);
    }

    // ---- document properties ----
    bool getDocumentProperties(QList<DocumentProperty>& properties);
    bool updateDocumentProperty(const DocumentProperty& property);
    bool addDocumentProperty(const DocumentProperty& property);
    bool clearDocumentProperties();

    // The running program's software version text (characters 1..5 of its version number).
    static std::string runningSoftwareVersion();

    // Why the last write failed (the engine's text, or that the database is not open), for
    // the message that tells the user what was not saved; empty after a write that worked.
    QString lastWriteError() const;

private:
    enum class CommitMessage { None, FailCommitDot, CommitFailedBang };
    using Columns = std::vector<std::pair<std::string, std::string>>;
    enum class TableState { Missing, Matches, Differs, Unreadable };

    // Begin; the statements; at the first failure roll back; then commit in every case (a
    // failed statement therefore ends with the message and false).
    bool rollbackThenCommit(const std::function<bool()>& statements, CommitMessage message);
    // Begin; the statements; on a failure roll back and return false; otherwise commit,
    // logging the message when the commit fails.
    bool commitOnSuccess(const std::function<bool()>& statements, CommitMessage message);
    static void logCommitFailure(CommitMessage message);
    // Keeps the reason of the write that just failed.
    void noteWriteFailure();

    bool runUpgradeStep(int target, const std::function<bool()>& statements);
    TableState tableState(const std::string& table, const Columns& expected);
    // Creates the table when it is missing; an existing one must have exactly the columns.
    bool ensureTable(const std::string& table, const Columns& expected, const std::string& createSql);
    bool readOneCount(const std::string& sql, int& count);
    // One statement when open.
    bool execOpen(const std::string& sql, const Sqlink::Row& values);
    // The statement once per id (with the value before the id), in one rollback-then-commit
    // transaction; an empty list is refused.
    bool perIdBatch(const std::string& sql, const std::vector<int>& ids, const Sqlink::Value& value,
                    CommitMessage message);
    bool perRowBatch(const std::string& sql, std::vector<Sqlink::Row> rows, CommitMessage message);
    int64_t lastInsertRowId();

    mutable std::recursive_mutex m_mutex;
    Sqlink::SqlDatabase m_connection;
    bool m_opened = false;
    bool m_newlyCreated = false;
    QString m_openFailureText;
    QString m_writeError;
};

// The application object's child "FileMgmtDatabase"; null when there is none.
FileMgmtDatabase* findFileMgmtDatabase();
