// The material library database "CollectionDatabase.db": the one connection to it, its
// schema versions and upgrade steps. Every statement text is a constant; every value is a
// bound parameter, so texts are stored and read back exactly.
//
// Thread safety: the object is used from the GUI thread and from worker tasks. One
// recursive lock is held for the whole of every public operation (reads included), so a
// transaction never interleaves with another thread's statements.
#pragma once

#include "platform/sqlink/sqlink.h"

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
    // copied or when the engine refuses the file.
    bool openDatabase(const std::string& templateFolder, const std::string& fileName);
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

    // The running program's software version text (characters 1..5 of its version number).
    static std::string runningSoftwareVersion();

private:
    enum class CommitMessage { None, FailCommitDot, CommitFailedBang };
    using Columns = std::vector<std::pair<std::string, std::string>>;
    enum class TableState { Missing, Matches, Differs };

    // Begin; the statements; at the first failure roll back; then commit in every case (a
    // failed statement therefore ends with the message and false).
    bool rollbackThenCommit(const std::function<bool()>& statements, CommitMessage message);
    // Begin; the statements; on a failure roll back and return false; otherwise commit,
    // logging the message when the commit fails.
    bool commitOnSuccess(const std::function<bool()>& statements, CommitMessage message);
    static void logCommitFailure(CommitMessage message);

    bool runUpgradeStep(int target, const std::function<bool()>& statements);
    TableState tableState(const std::string& table, const Columns& expected);
    // Creates the table when it is missing; an existing one must have exactly the columns.
    bool ensureTable(const std::string& table, const Columns& expected, const std::string& createSql);
    bool readOneCount(const std::string& sql, int& count);

    mutable std::recursive_mutex m_mutex;
    Sqlink::SqlDatabase m_connection;
    bool m_opened = false;
    bool m_newlyCreated = false;
};

// The application object's child "FileMgmtDatabase"; null when there is none.
FileMgmtDatabase* findFileMgmtDatabase();
