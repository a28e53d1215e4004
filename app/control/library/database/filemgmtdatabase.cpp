/*
 * Keeps the library's SQLite database: opens it, copying a template on first use, raises its
 * schema in steps, and reads and writes the rows of materials, collections, rule summaries,
 * alignment parameters and document properties. One recursive mutex guards the connection and the
 * state flags, so operations can call each other while holding it. Shared helpers do the writing:
 * execOpen for one statement, commitOnSuccess and rollbackThenCommit for transactions, and they
 * leave their error text for lastWriteError. openDatabase has to succeed first; the version row is
 * then read or seeded, and the upgrade steps record their progress in it. Values are bound to
 * placeholders, so the order of a Row must follow its SQL text.
 */
#include "app/control/library/database/filemgmtdatabase.h"

#include "app/control/library/DateTimeText.h"

#include "core/app/tserver.h"
#include "core/files/filehelpers.h"
#include "core/paths/locationssetting.h"
#include "core/settings/basesetting.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <type_traits>

using Sqlink::Row;
using Sqlink::Value;

namespace {

// The position in this array plus one is the version number used in code: "1.0" is 1, "1.4" is 5.
// The loop bound in databaseVersionFromString and the range check in setDatabaseVersion repeat the
// size 5, so a new entry needs both changed.
const char* const kVersionTexts[] = {"1.0", "1.1", "1.2", "1.3", "1.4"};

// fusionMatchParamColumns lists the same columns for the check in tableState; a name, type or
// position changed here must be changed there as well, or a table made by this statement no longer
// counts as matching.
const char kFusionMatchParamSql[] = "CREATE TABLE [fusion_match_param](\n"
                                    "  [serial_number] CHAR(32) NOT NULL DEFAULT '',\n"
                                    "  [default_scale_ver] INT NOT NULL DEFAULT 0,\n"
                                    "  [default_scale_hor] INT NOT NULL DEFAULT 0,\n"
                                    "  [default_offset_ver] INT NOT NULL DEFAULT 0,\n"
                                    "  [default_offset_hor] INT NOT NULL DEFAULT 0,\n"
                                    "  [default_basic_ratio] INT NOT NULL DEFAULT 0,\n"
                                    "  [scale_ver] INT NOT NULL DEFAULT 0,\n"
                                    "  [scale_hor] INT NOT NULL DEFAULT 0,\n"
                                    "  [offset_ver] INT NOT NULL DEFAULT 0,\n"
                                    "  [offset_hor] INT NOT NULL DEFAULT 0);\n";

const char kDocumentPropertySql[] = "CREATE TABLE document_property (\n"
                                    "  [guid] VARCHAR(20) NOT NULL UNIQUE,\n"
                                    "  [key] VARCHAR(20) NOT NULL,\n"
                                    "  [value] VARCHAR(20) NOT NULL\n"
                                    ");";

// The expected (name, declared type) pairs in table order, as SQLite reports them: without the
// square brackets and without NOT NULL or DEFAULT.
std::vector<std::pair<std::string, std::string>> fusionMatchParamColumns()
{
    std::vector<std::pair<std::string, std::string>> columns{{"serial_number", "CHAR(32)"}};
    for (const char* name : {"default_scale_ver", "default_scale_hor", "default_offset_ver", "default_offset_hor",
                             "default_basic_ratio", "scale_ver", "scale_hor", "offset_ver", "offset_hor"})
        columns.emplace_back(name, "INT");
    return columns;
}

// Built on first use: a library opened before main (by another static object) sees it whole.
const std::vector<std::pair<std::string, std::string>>& documentPropertyColumns()
{
    static const std::vector<std::pair<std::string, std::string>> columns{
        {"guid", "VARCHAR(20)"}, {"key", "VARCHAR(20)"}, {"value", "VARCHAR(20)"}};
    return columns;
}

// Widens to int64_t so that the variant always holds its integer alternative, the one that
// lastInsertRowId tests with index() == 1.
Value integer(int64_t value)
{
    return Value(value);
}

// A date-time as its local text; NULL when the time cannot be converted.
Value dateTime(int64_t seconds)
{
    std::string text = timeToDateTimeString(seconds);
    return text.empty() ? Value() : Value(std::move(text));
}

Value utf8(const QString& text)
{
    return Value(text.toUtf8().toStdString());
}

int field(const Sqlink::SelectQuery& query, const char* name)
{
    return query.fieldIndex(name);
}

QString replaced(QString text, const QString& from, const QString& to)
{
    return text.replace(from, to);
}

} // namespace

// Gives 1..5 for a known text and 0 for any other, for example "1.2" gives 3 and "1.5" gives 0.
// The comparison is exact, so a text with added spaces is unknown.
int databaseVersionFromString(const std::string& text)
{
    for (int i = 0; i < 5; ++i) {
        if (text == kVersionTexts[i])
            return i + 1;
    }
    return 0;
}

// Maps the stored text to 2 (a step is under way), 1 (complete) or 0 (unknown text).
// runUpgradeStep refuses to work on 0.
int upgradeStateFromString(const std::string& text)
{
    if (text == "unfinished")
        return 2;
    if (text == "finished")
        return 1;
    return 0;
}

// Doubles single quotes for text placed inside an SQL literal: it's becomes it''s. The statements
// in this code bind their values instead; escaping a bound value would store the doubled quotes.
QString escapeSqlQuotes(const QString& text)
{
    return replaced(text, QStringLiteral("'"), QStringLiteral("''"));
}

// Undoes escapeSqlQuotes and is meant for escaped text only: a pair of quotes that was in
// unescaped text would shrink to one.
QString unescapeSqlQuotes(const QString& text)
{
    return replaced(text, QStringLiteral("''"), QStringLiteral("'"));
}

// Makes the application object the parent, which is where findFileMgmtDatabase searches, so the
// application has to exist before this constructor runs.
FileMgmtDatabase::FileMgmtDatabase() : FileMgmtDatabase(Tarvik::applicationPointer()) {}

FileMgmtDatabase::FileMgmtDatabase(QObject* parent) : QObject(parent)
{
    // findFileMgmtDatabase looks the object up by this exact name; changing one without the other
    // makes the lookup return null.
    setObjectName(QStringLiteral("FileMgmtDatabase"));
}

FileMgmtDatabase::~FileMgmtDatabase()
{
    // An open transaction is rolled back before the connection closes, so statements that were not
    // committed leave nothing in the file.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_connection.inTransaction())
        m_connection.rollback();
    m_connection.close();
    m_opened = false;
}

// Drops the first character of the version text and keeps at most the next five: "V2.3.4" gives
// "2.3.4". updateSoftwareVersion stores the result.
std::string FileMgmtDatabase::runningSoftwareVersion()
{
    return softwareVersionNumber().mid(1, 5).toUtf8().toStdString();
}

// Makes sure the folder and the file exist, copying the template when the file is missing, and
// then opens the connection. Returns false without touching the failure text when the database is
// already open; after the other failures openFailureText tells the reason.
bool FileMgmtDatabase::openDatabase(const std::string& templateFolder, const std::string& fileName)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_opened)
        return false;
    const QString folder = LocationsSetting::databaseFilePath(QString());
    // The result is not tested here: if the folder could not be made, the copy below fails and the
    // isDir test picks the message that blames the folder.
    QDir().mkpath(folder);
    const QString name = QString::fromStdString(fileName);
    const QString databasePath = LocationsSetting::databaseFilePath(name);
    // An existing library file is never overwritten by the template; the template is needed only
    // when there is no file at this path.
    if (!QFileInfo::exists(databasePath)) {
        const QString templatePath = QDir(QString::fromStdString(templateFolder)).filePath(name);
        if (!copyFileTo(templatePath, databasePath, true)) {
            qWarning().noquote() << "[FAIL]" << "the library database template" << templatePath
                                 << "could not be copied to" << databasePath;
            // Tells two causes apart: with the folder present, the template is named as the
            // problem; without it, the folder is named.
            m_openFailureText =
                QFileInfo(folder).isDir()
                    ? QCoreApplication::translate("FileMgmtDatabase", "TheTemplate%1CannotBeCopiedMsg")
                          .arg(QDir::toNativeSeparators(templatePath))
                    : QCoreApplication::translate("FileMgmtDatabase", "TheFolder%1CannotBeMadeMsg")
                          .arg(QDir::toNativeSeparators(folder));
            return false;
        }
        // Set as soon as the copy is made, before the open, so isNewlyCreated reports a fresh file
        // even when opening it then fails.
        m_newlyCreated = true;
    }
    m_opened = m_connection.open(databasePath.toUtf8().toStdString(), true, std::string());
    // A successful open clears the text of an earlier failed attempt, so an old reason is not
    // shown for a working library.
    m_openFailureText = m_opened ? QString() : QString::fromStdString(m_connection.lastErrorText());
    if (!m_opened)
        qWarning().noquote() << "[FAIL]" << "the library database" << databasePath << "could not be opened:"
                             << m_openFailureText;
    return m_opened;
}

QString FileMgmtDatabase::openFailureText() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_openFailureText;
}

Sqlink::SqlDatabase::OpenFailure FileMgmtDatabase::openFailure() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_connection.openFailure();
}

// m_opened changes only after the connection really closed; when closing fails the object still
// counts as open and can go on being used.
bool FileMgmtDatabase::close()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_connection.close())
        return false;
    m_opened = false;
    return true;
}

bool FileMgmtDatabase::isOpened() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_opened;
}

bool FileMgmtDatabase::isNewlyCreated() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_newlyCreated;
}

// ---- transactions ----

void FileMgmtDatabase::logCommitFailure(CommitMessage message)
{
    // Only two of the message kinds write to the log. CommitMessage::None passes through silently,
    // for callers whose commit failures are reported by the return value and lastWriteError alone.
    if (message == CommitMessage::FailCommitDot)
        qCritical() << "[FAIL]" << "commit failed.";
    else if (message == CommitMessage::CommitFailedBang)
        qCritical() << "commit failed!";
}

// Keeps the connection's current error text for lastWriteError. It must run straight after the
// failing statement, since a later call on the connection can replace that text. With no
// connection, or an empty text, the fixed sentence is stored.
void FileMgmtDatabase::noteWriteFailure()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const std::string why = m_opened ? m_connection.lastErrorText() : std::string();
    m_writeError = why.empty() ? QStringLiteral("the library database is not open") : QString::fromStdString(why);
}

QString FileMgmtDatabase::lastWriteError() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_writeError;
}

// Runs the statements in one transaction and rolls back when they return false, but then still
// calls commit. The return value is that of commit in both cases, whereas commitOnSuccess returns
// false as soon as the statements fail. The lock is held throughout, so no other thread's
// statement gets into the transaction.
bool FileMgmtDatabase::rollbackThenCommit(const std::function<bool()>& statements, CommitMessage message)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_writeError.clear();
    if (!m_opened || !m_connection.begin()) {
        noteWriteFailure();
        return false;
    }
    bool failed = false;
    if (!statements()) {
        // The reason is the statement's, not that of the commit after the rollback.
        noteWriteFailure();
        failed = true;
        m_connection.rollback();
    }
    if (!m_connection.commit()) {
        // After failed statements the reason is already stored; noting the commit's error as well
        // would overwrite it.
        if (!failed)
            noteWriteFailure();
        logCommitFailure(message);
        return false;
    }
    return true;
}

// Runs the statements in one transaction that takes effect as a whole or not at all: true means
// that the statements and the commit both succeeded. It takes the lock and tests m_opened itself,
// so callers that touch no shared state beforehand need do neither. It must not be nested, because
// SQLite refuses a BEGIN inside a transaction.
bool FileMgmtDatabase::commitOnSuccess(const std::function<bool()>& statements, CommitMessage message)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_writeError.clear();
    if (!m_opened || !m_connection.begin()) {
        noteWriteFailure();
        return false;
    }
    if (!statements()) {
        // The error text is read before the rollback, which is itself a call on the connection and
        // could replace it.
        noteWriteFailure();
        m_connection.rollback();
        return false;
    }
    if (!m_connection.commit()) {
        noteWriteFailure();
        logCommitFailure(message);
        return false;
    }
    return true;
}

// ---- versions ----

bool FileMgmtDatabase::readOneCount(const std::string& sql, int& count)
{
    // The result column is found by its name, so the SQL passed in must select exactly count(*),
    // spelled in lower case. count keeps its old value when the query fails.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Sqlink::SelectQuery query = m_connection.selectQuery(sql);
    if (!query.succeeded() || !query.first())
        return false;
    count = query.getInt(query.fieldIndex("count(*)"));
    return true;
}

bool FileMgmtDatabase::getVersionRowCount(int& count)
{
    return readOneCount("SELECT count(*) FROM version_upgrade", count);
}

// Gives a library without a version row the lowest version in the finished state, so that the
// upgrade steps start from 1. Called only when the table is empty: version_upgrade is read and
// updated as a one-row table.
bool FileMgmtDatabase::seedVersionRow()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_opened && m_connection.exec("INSERT INTO version_upgrade (database_version_num, software_version_num, "
                                         "upgrade_state) VALUES ('1.0', '1.0.0', 'finished')");
}

// Reads the stored version as 1..5, or 0 for an unknown text. An empty table is seeded first and
// then gives 1. The method can therefore write, even though it is a getter.
bool FileMgmtDatabase::getDatabaseVersion(int& version)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    int rows = 0;
    if (!m_opened || !getVersionRowCount(rows) || (rows == 0 && !seedVersionRow()))
        return false;
    Sqlink::SelectQuery query = m_connection.selectQuery("SELECT database_version_num FROM version_upgrade ");
    const int column = query.fieldIndex("database_version_num");
    // If there were several rows, the last one read would decide.
    while (query.next())
        version = databaseVersionFromString(query.getString(column));
    return query.succeeded();
}

// Accepts 1..5, which also keeps the array index below within 0..4. The UPDATE has no WHERE, so it
// needs the row that getUpgradeState or getDatabaseVersion seeds: on an empty table it would
// change nothing.
bool FileMgmtDatabase::setDatabaseVersion(int version)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (version < 1 || version > 5)
        return false;
    return m_connection.exec("UPDATE version_upgrade SET database_version_num = ?",
                             Row{std::string(kVersionTexts[version - 1])});
}

// Unlike getDatabaseVersion this seeds no row: on an empty table it returns true and leaves text
// as the caller set it.
bool FileMgmtDatabase::getSoftwareVersion(std::string& text)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_opened)
        return false;
    Sqlink::SelectQuery query = m_connection.selectQuery("SELECT software_version_num FROM version_upgrade ");
    const int column = query.fieldIndex("software_version_num");
    while (query.next())
        text = query.getString(column);
    return query.succeeded();
}

bool FileMgmtDatabase::updateSoftwareVersion()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_opened &&
           m_connection.exec("UPDATE version_upgrade SET software_version_num = ?", Row{runningSoftwareVersion()});
}

// Seeds an empty table like getDatabaseVersion, so a library without a version row reads as 1
// (finished). runUpgradeStep relies on this to have a row that it can update.
bool FileMgmtDatabase::getUpgradeState(int& state)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    int rows = 0;
    if (!m_opened || !getVersionRowCount(rows) || (rows == 0 && !seedVersionRow()))
        return false;
    Sqlink::SelectQuery query = m_connection.selectQuery("SELECT upgrade_state FROM version_upgrade ");
    const int column = query.fieldIndex("upgrade_state");
    while (query.next())
        state = upgradeStateFromString(query.getString(column));
    return query.succeeded();
}

// Only 1 and 2 can be stored; 0 is the reading of an unknown text and has no text of its own.
bool FileMgmtDatabase::setUpgradeState(int state)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (state != 1 && state != 2)
        return false;
    return m_connection.exec("UPDATE version_upgrade SET upgrade_state = ?",
                             Row{std::string(state == 1 ? "finished" : "unfinished")});
}

bool FileMgmtDatabase::getMaterialsColumnCount(int& count)
{
    return readOneCount("select count(*) from pragma_table_info('materials')", count);
}

// The return value says only that the query worked. Whether the table exists shows in name, which
// is set when a row is found and otherwise left alone, so callers should pass an empty string.
bool FileMgmtDatabase::hasDocumentPropertyTable(std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Sqlink::SelectQuery query = m_connection.selectQuery(
        "SELECT * FROM sqlite_master WHERE type = 'table' AND name = 'document_property'");
    const int column = query.fieldIndex("name");
    while (query.next())
        name = query.getString(column);
    return query.succeeded();
}

// ---- upgrade steps ----

FileMgmtDatabase::TableState FileMgmtDatabase::tableState(const std::string& table, const Columns& expected)
{
    Sqlink::SelectQuery query = m_connection.selectQuery("SELECT name, type FROM pragma_table_info(?)", Row{table});
    if (!query.succeeded())
        return TableState::Unreadable;
    Columns found;
    while (query.next())
        found.emplace_back(query.getString(0), query.getString(1));
    if (found.empty())
        return TableState::Missing;
    // The comparison covers names, declared types and order, and is case-sensitive: a column
    // declared INTEGER does not match an expected INT. Defaults and constraints are not compared.
    return found == expected ? TableState::Matches : TableState::Differs;
}

// Creates the table only when it is missing, so an upgrade step can be repeated on a library that
// already has it. A table with other columns is left untouched and makes the step fail, because
// replacing it would lose its rows.
bool FileMgmtDatabase::ensureTable(const std::string& table, const Columns& expected, const std::string& createSql)
{
    switch (tableState(table, expected)) {
    case TableState::Missing:
        return m_connection.exec(createSql);
    case TableState::Matches:
        return true;
    case TableState::Unreadable:
        return false;
    case TableState::Differs:
        break;
    }
    qWarning().noquote() << "[FAIL]" << "the library database holds a table" << QString::fromStdString(table)
                         << "with other columns than expected";
    return false;
}

// Runs one upgrade step in a single transaction: state 2, the step's statements, state 1, new
// version. SQLite includes schema changes in transactions, so a failure anywhere restores tables,
// state and version together. The stored version is not compared with target; the caller has to
// run the steps in rising order. target must be 2..5 here, as it also indexes the version texts.
bool FileMgmtDatabase::runUpgradeStep(int target, const std::function<bool()>& statements)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_opened || !m_connection.begin())
        return false;
    int state = 0;
    // The chain stops at the first failure. State 0 refuses the step, and state 2, left from a
    // step that did not finish, is accepted and not written again. The version comes last, so it
    // is raised only after the statements have succeeded.
    const bool done = getUpgradeState(state) && state != 0 && (state == 2 || setUpgradeState(2)) && statements() &&
                      setUpgradeState(1) && setDatabaseVersion(target);
    if (!done) {
        // Taken before the rollback so that the log shows the step's error and not the outcome of
        // the rollback.
        const std::string reason = m_connection.lastErrorText();
        m_connection.rollback();
        qWarning().noquote() << "[FAIL]" << "library database upgrade to" << kVersionTexts[target - 1]
                             << "failed:" << QString::fromStdString(reason);
        return false;
    }
    if (!m_connection.commit()) {
        qWarning().noquote() << "[FAIL]" << "library database upgrade to" << kVersionTexts[target - 1]
                             << "could not be committed";
        return false;
    }
    return true;
}

// The order of the two statements matters: 2 first becomes 4, then whatever is not 4 becomes 0. So
// 2 ends as 4, 1 ends as 0 and 4 stays 4; in the reverse order the 2s would be wiped before they
// could be moved. A NULL flag stays NULL, since a comparison with NULL is not true.
bool FileMgmtDatabase::upgradeToVersion2()
{
    return runUpgradeStep(2, [this] {
        return m_connection.exec("UPDATE materials SET annotation_flag = 4 WHERE annotation_flag = 2") &&
               m_connection.exec("UPDATE materials SET annotation_flag = 0 WHERE annotation_flag != 4");
    });
}

// Adds the table for alignment rows that saveFusionMatchParam and getFusionMatchParam work on;
// before this step their queries have no table to read.
bool FileMgmtDatabase::upgradeToVersion3()
{
    return runUpgradeStep(
        3, [this] { return ensureTable("fusion_match_param", fusionMatchParamColumns(), kFusionMatchParamSql); });
}

bool FileMgmtDatabase::upgradeToVersion4()
{
    return runUpgradeStep(
        4, [this] { return ensureTable("document_property", documentPropertyColumns(), kDocumentPropertySql); });
}

// Adds asset_id to the materials, marks the rows as references and makes sure that
// document_property exists. Checking that table again costs nothing when it already matches, and
// creates it where it is absent.
bool FileMgmtDatabase::upgradeToVersion5()
{
    return runUpgradeStep(5, [this] {
        int columns = 0;
        if (!getMaterialsColumnCount(columns))
            return false;
        // A count of 14 is taken to mean that asset_id is already there. Adding it again would
        // fail with a duplicate column and end the step, and resetting material_flag a second time
        // would discard flags set since.
        if (columns != 14 && !(m_connection.exec("ALTER TABLE materials ADD asset_id CHAR(512) DEFAULT ''") &&
                               m_connection.exec("UPDATE materials SET material_flag = 0")))
            return false;
        return m_connection.exec("UPDATE materials SET is_reference = 1 WHERE is_reference = 0") &&
               ensureTable("document_property", documentPropertyColumns(), kDocumentPropertySql);
    });
}

bool FileMgmtDatabase::backupTo(const QString& path)
{
    // The lock is held for the whole backup, so other threads' operations on this object wait
    // until it ends.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_opened && m_connection.backupTo(path.toUtf8().toStdString());
}

// ---- helpers of the row operations ----

bool FileMgmtDatabase::execOpen(const std::string& sql, const Row& values)
{
    // Runs one statement outside an explicit transaction, so SQLite commits it by itself, unless
    // the caller has already begun one. The stored error is cleared first, which makes
    // lastWriteError speak of this call and not of an earlier one. A closed database counts as a
    // failed write.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_writeError.clear();
    if (m_opened && m_connection.exec(sql, values))
        return true;
    noteWriteFailure();
    return false;
}

// Runs the same statement once for each row within one transaction. An empty list returns false
// before any transaction starts, so callers with nothing to do see a failure, and lastWriteError
// keeps its earlier text.
bool FileMgmtDatabase::perRowBatch(const std::string& sql, std::vector<Row> rows, CommitMessage message)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_opened || rows.empty())
        return false;
    return rollbackThenCommit([&] { return m_connection.execMany(sql, rows); }, message);
}

// Builds one row for each id: {value, id} for statements such as SET color = ? WHERE rowid = ?, or
// {id} alone when value is NULL, as deleteMaterials needs. NULL is the mark for "no value", so
// this helper cannot be used to set a column to NULL.
bool FileMgmtDatabase::perIdBatch(const std::string& sql, const std::vector<int>& ids, const Value& value,
                                  CommitMessage message)
{
    std::vector<Row> rows;
    rows.reserve(ids.size());
    for (int id : ids)
        rows.push_back(value.index() == 0 ? Row{integer(id)} : Row{value, integer(id)});
    return perRowBatch(sql, std::move(rows), message);
}

// last_insert_rowid() belongs to the connection and changes with each insert, so the caller must
// hold the lock from its INSERT up to this call. Gives 0 when no integer can be read.
int64_t FileMgmtDatabase::lastInsertRowId()
{
    Sqlink::SelectQuery query = m_connection.selectQuery("SELECT last_insert_rowid()");
    if (!query.first())
        return 0;
    const Value id = query.value(field(query, "last_insert_rowid()"));
    return id.index() == 1 ? std::get<int64_t>(id) : 0;
}

// ---- materials ----

namespace {

// rowid is named separately because SQLite leaves it out of *. Rows with a NULL shoot_time sort
// first.
const char kSelectAllMaterials[] = "SELECT rowid, * FROM materials ORDER BY shoot_time";
const char kInsertMaterial[] = "INSERT INTO materials (file_name, file_dir, type, pixel_width, pixel_height, "
                               "device_serial, color, material_flag, is_reference, annotation_flag, shoot_time) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// This text and kUpdateMaterialWithDir both have 12 placeholders, one ending with asset_id and the
// other starting with file_dir after the name. A row built for the wrong one would therefore still
// fit by count and put values into wrong columns; the flags passed to recordValues must agree with
// the text.
const char kUpdateMaterials[] = "UPDATE materials SET file_name = ?, type = ?, pixel_width = ?, pixel_height = ?, "
                                "device_serial = ?, color = ?, material_flag = ?, is_reference = ?, "
                                "annotation_flag = ?, shoot_time = ?, asset_id = ? WHERE rowid = ?";
// Leaves both file_dir and asset_id as stored; it takes 11 values, which recordValues builds with
// both flags false.
const char kUpdateMaterial[] = "UPDATE materials SET file_name = ?, type = ?, pixel_width = ?, pixel_height = ?, "
                               "device_serial = ?, color = ?, material_flag = ?, is_reference = ?, "
                               "annotation_flag = ?, shoot_time = ? WHERE rowid = ?";
const char kUpdateMaterialWithDir[] = "UPDATE materials SET file_name = ?, file_dir = ?, type = ?, pixel_width = ?, "
                                      "pixel_height = ?, device_serial = ?, color = ?, material_flag = ?, "
                                      "is_reference = ?, annotation_flag = ?, shoot_time = ? WHERE rowid = ?";
const char kCommitMaterial[] = "UPDATE materials SET file_name = ?, file_dir = ?, type = ?, pixel_width = ?, "
                                "pixel_height = ?, device_serial = ?, color = ?, material_flag = ?, "
                                "is_reference = ?, annotation_flag = ?, shoot_time = ?, asset_id = ? WHERE rowid = ?";
const char kAddMember[] = "INSERT INTO collection_materials (collections_rowid, materials_rowid) VALUES (?, ?)";
const char kSetFileName[] = "UPDATE materials SET file_name = ? WHERE rowid = ?";
const char kSetDir[] = "UPDATE materials SET file_dir = ? WHERE rowid = ?";
const char kSetColor[] = "UPDATE materials SET color = ? WHERE rowid = ?";
const char kSetFlag[] = "UPDATE materials SET material_flag = ? WHERE rowid = ?";
const char kSetType[] = "UPDATE materials SET type = ? WHERE rowid = ?";
const char kSetAnnotation[] = "UPDATE materials SET annotation_flag = ? WHERE rowid = ?";
const char kSetReference[] = "UPDATE materials SET is_reference = ? WHERE rowid = ?";
const char kDeleteMaterial[] = "DELETE FROM materials WHERE rowid = ?";

// The values of the whole-record statements, in their column order.
Row recordValues(const MaterialSql& r, bool withDir, bool withAsset, int64_t rowid)
{
    // The row starts with file_name, then the optional file_dir, nine fixed values, the optional
    // asset_id and the rowid for the WHERE clause. With both flags set that makes 1 + 1 + 9 + 1 +
    // 1 = 13 values, as kCommitMaterial expects.
    Row row{r.file_name};
    if (withDir)
        row.push_back(r.file_dir);
    for (Value value : {integer(r.type), integer(r.pixel_width), integer(r.pixel_height), Value(r.device_serial),
                        integer(r.color), integer(r.material_flag), integer(r.is_reference),
                        integer(r.annotation_flag), dateTime(r.shoot_time)})
        row.push_back(std::move(value));
    if (withAsset)
        row.push_back(r.asset_id);
    row.push_back(integer(rowid));
    return row;
}

} // namespace

// Replaces the contents of records by all materials, ordered by shoot time. On failure the list is
// empty, so old entries cannot be taken for a fresh result.
bool FileMgmtDatabase::getAllMaterials(std::vector<MaterialSql>& records)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    records.clear();
    if (!m_opened)
        return false;
    Sqlink::SelectQuery q = m_connection.selectQuery(kSelectAllMaterials);
    if (!q.succeeded()) {
        qCritical().noquote() << "[FAIL]" << "the library's materials could not be read:"
                              << QString::fromStdString(m_connection.lastErrorText());
        return false;
    }
    // The columns are looked up by name once, before the loop, since * gives them in table order
    // and that order may differ between libraries. asset_id is the column that upgradeToVersion5
    // adds.
    const int rowid = field(q, "rowid"), fileName = field(q, "file_name"), fileDir = field(q, "file_dir"),
              type = field(q, "type"), width = field(q, "pixel_width"), height = field(q, "pixel_height"),
              serial = field(q, "device_serial"), color = field(q, "color"), flag = field(q, "material_flag"),
              reference = field(q, "is_reference"), annotation = field(q, "annotation_flag"),
              shoot = field(q, "shoot_time"), asset = field(q, "asset_id");
    records.reserve(static_cast<size_t>(q.rowCount()));
    while (q.next()) {
        MaterialSql r;
        r.rowid = q.getInt(rowid);
        r.file_name = q.getString(fileName);
        r.file_dir = q.getString(fileDir);
        r.type = q.getInt(type);
        r.pixel_width = q.getInt(width);
        r.pixel_height = q.getInt(height);
        r.color = q.getInt(color);
        r.material_flag = q.getInt(flag);
        r.is_reference = q.getInt(reference);
        r.annotation_flag = q.getInt(annotation);
        r.device_serial = q.getString(serial);
        r.asset_id = q.getString(asset);
        r.shoot_time = q.getDateTime(shoot);
        records.push_back(std::move(r));
    }
    return true;
}

// The result tells only whether the query ran: for an id without a row it is true and time keeps
// its old value. Callers have to set time beforehand to notice this.
bool FileMgmtDatabase::getMaterialCreateTime(int64_t& time, int id)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_opened)
        return false;
    Sqlink::SelectQuery q = m_connection.selectQuery("SELECT create_time FROM materials WHERE rowid = ?", Row{integer(id)});
    if (q.first())
        time = q.getDateTime(field(q, "create_time"));
    return q.succeeded();
}

// Follows getMaterialCreateTime: true with time unchanged when the id does not exist.
bool FileMgmtDatabase::getMaterialModifyTime(int64_t& time, int id)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_opened)
        return false;
    Sqlink::SelectQuery q = m_connection.selectQuery("SELECT modify_time FROM materials WHERE rowid = ?", Row{integer(id)});
    if (q.first())
        time = q.getDateTime(field(q, "modify_time"));
    return q.succeeded();
}

bool FileMgmtDatabase::addMaterial(int& newId, const MaterialSql& r)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_opened)
        return false;
    // These 11 values follow the column list of kInsertMaterial. recordValues does not fit here
    // because it ends with a rowid, which SQLite assigns on insertion. r.rowid and r.asset_id are
    // not used.
    const Row row{r.file_name,           r.file_dir,           integer(r.type),
                  integer(r.pixel_width), integer(r.pixel_height), r.device_serial,
                  integer(r.color),       integer(r.material_flag), integer(r.is_reference),
                  integer(r.annotation_flag), dateTime(r.shoot_time)};
    if (!m_connection.exec(kInsertMaterial, row))
        return false;
    // Read under the lock taken above, so that no other thread can insert in between and change
    // the value. newId stays untouched when the insert fails.
    newId = static_cast<int>(lastInsertRowId());
    return true;
}

// Adds the paths without putting them in a collection; 0 is the value that the full version treats
// as "no collection".
bool FileMgmtDatabase::addMaterialDirs(std::vector<int>& newIds, const std::vector<std::string>& paths,
                                       int isReference)
{
    return addMaterialDirs(newIds, paths, isReference, 0);
}

// Inserts one material for each path, with only file_dir and is_reference given, and with a
// positive collectionId adds the new materials to that collection in the same transaction. The
// other columns get their table defaults until a later update such as commitMaterials fills them.
bool FileMgmtDatabase::addMaterialDirs(std::vector<int>& newIds, const std::vector<std::string>& paths,
                                       int isReference, int collectionId)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_opened || paths.empty())
        return false;
    std::vector<Row> rows;
    rows.reserve(paths.size());
    for (const std::string& path : paths)
        rows.push_back(Row{path, integer(isReference)});
    // Each row's id is taken as it is inserted, inside the transaction and under the lock.
    std::vector<int64_t> ids;
    ids.reserve(paths.size());
    const bool committed = rollbackThenCommit(
        [&] {
            // execMany fills ids in the order of the rows, one for each path. The size is compared
            // because the membership rows and the caller's list depend on having an id for every
            // path.
            if (!m_connection.execMany("INSERT INTO materials (file_dir, is_reference) VALUES (?, ?)", rows, &ids) ||
                ids.size() != paths.size())
                return false;
            if (collectionId <= 0)
                return true;
            std::vector<Row> members;
            members.reserve(ids.size());
            for (int64_t id : ids)
                members.push_back(Row{integer(collectionId), Value(id)});
            return m_connection.execMany(kAddMember, members);
        },
        CommitMessage::FailCommitDot);
    if (!committed)
        return false;
    // The ids are appended, not assigned: entries already in newIds stay in front. They are added
    // only after rollbackThenCommit has returned true.
    for (int64_t id : ids)
        newIds.push_back(static_cast<int>(id));
    return true;
}

// Writes whole records, including file_dir and asset_id, to the rows named by their own rowid. One
// failing record undoes them all. An empty list returns false.
bool FileMgmtDatabase::commitMaterials(const std::vector<MaterialSql>& records)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (records.empty() || !m_opened)
        return false;
    std::vector<Row> rows;
    rows.reserve(records.size());
    for (const MaterialSql& r : records) {
        Row row = recordValues(r, true, true, r.rowid);
        rows.push_back(std::move(row));
    }
    return commitOnSuccess([&] { return m_connection.execMany(kCommitMaterial, rows); },
                           CommitMessage::CommitFailedBang);
}

// Deletes those of the given materials whose material_flag is 0, with their collection
// memberships. For ids {3, 7, 9}, where 3 has flag 0, 7 has flag 1 and 9 has no row, only 3 is
// deleted and reported. True with an empty removed list means that none qualified.
bool FileMgmtDatabase::removeReservedMaterials(const std::vector<int>& ids, std::vector<int>* removed)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (ids.empty() || !m_opened)
        return false;
    std::vector<int> reserved;
    const bool committed = commitOnSuccess(
        [&] {
            std::vector<Row> rows;
            for (int id : ids) {
                // The flag is read inside the transaction that deletes the rows, so the decision
                // and the deletion see the same state of the table.
                Sqlink::SelectQuery q = m_connection.selectQuery("SELECT material_flag FROM materials WHERE rowid = ?",
                                                                 Row{integer(id)});
                if (!q.succeeded())
                    return false;
                if (q.first() && q.getInt(0) == 0) {
                    reserved.push_back(id);
                    rows.push_back(Row{integer(id)});
                }
            }
            // With no row to delete the step succeeds at once and an empty transaction is
            // committed. Memberships go before the materials, so the link table does not point to
            // deleted rows.
            return rows.empty() ||
                   (m_connection.execMany("DELETE FROM collection_materials WHERE materials_rowid = ?", rows) &&
                    m_connection.execMany(kDeleteMaterial, rows));
        },
        CommitMessage::FailCommitDot);
    // The caller's list is replaced only after the commit; on failure it keeps its contents,
    // because nothing was deleted.
    if (committed && removed)
        *removed = std::move(reserved);
    return committed;
}

// Like commitMaterials, but file_dir is not written: the stored path survives even when the record
// holds another one.
bool FileMgmtDatabase::updateMaterials(const std::vector<MaterialSql>& records)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (records.empty() || !m_opened)
        return false;
    std::vector<Row> rows;
    rows.reserve(records.size());
    for (const MaterialSql& r : records)
        rows.push_back(recordValues(r, false, true, r.rowid));
    return commitOnSuccess([&] { return m_connection.execMany(kUpdateMaterials, rows); },
                           CommitMessage::CommitFailedBang);
}

// Writes one record and leaves the stored file_dir and asset_id alone. The row is chosen by
// record.rowid.
bool FileMgmtDatabase::updateMaterial(const MaterialSql& record)
{
    return execOpen(kUpdateMaterial, recordValues(record, false, false, record.rowid));
}

// Pairs ids[i] with records[i] and writes to the row ids[i]; the rowid inside the record is
// ignored. Surplus records at the end are not used, and too few records make the call fail before
// anything is written.
bool FileMgmtDatabase::updateMaterialsOneByOne(const std::vector<int>& ids, const std::vector<MaterialSql>& records)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (records.empty() || records.size() < ids.size() || !m_opened)
        return false;
    std::vector<Row> rows;
    rows.reserve(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        rows.push_back(recordValues(records[i], true, false, ids[i]));
    return rollbackThenCommit([&] { return m_connection.execMany(kUpdateMaterialWithDir, rows); },
                              CommitMessage::CommitFailedBang);
}

// Works by name and not by id, so each material with this file name is renamed, whatever its
// folder.
bool FileMgmtDatabase::renameMaterialFile(const std::string& oldName, const std::string& newName)
{
    return execOpen("UPDATE materials SET file_name = ? WHERE file_name = ?", Row{newName, oldName});
}

bool FileMgmtDatabase::setMaterialFileName(int id, const std::string& name)
{
    return execOpen(kSetFileName, Row{name, integer(id)});
}

bool FileMgmtDatabase::setMaterialDir(int id, const std::string& path)
{
    return execOpen(kSetDir, Row{path, integer(id)});
}

bool FileMgmtDatabase::setMaterialColor(int id, int color)
{
    return execOpen(kSetColor, Row{integer(color), integer(id)});
}

bool FileMgmtDatabase::setMaterialFlag(int id, int flag)
{
    return execOpen(kSetFlag, Row{integer(flag), integer(id)});
}

bool FileMgmtDatabase::setMaterialType(int id, int type)
{
    return execOpen(kSetType, Row{integer(type), integer(id)});
}

bool FileMgmtDatabase::setAnnotationFlag(int id, int flag)
{
    return execOpen(kSetAnnotation, Row{integer(flag), integer(id)});
}

bool FileMgmtDatabase::setIsReference(int id, bool value)
{
    return execOpen(kSetReference, Row{integer(value ? 1 : 0), integer(id)});
}

// Removes the material's own row only. Its memberships are cleared by the next getAllCollections
// and its rule rows by purgeMaterialExtendData.
bool FileMgmtDatabase::deleteMaterial(int id)
{
    return execOpen(kDeleteMaterial, Row{integer(id)});
}

bool FileMgmtDatabase::setMaterialsColor(const std::vector<int>& ids, int color)
{
    return perIdBatch(kSetColor, ids, integer(color), CommitMessage::CommitFailedBang);
}

bool FileMgmtDatabase::modBatchMaterialFlag(const std::vector<int>& ids, int flag)
{
    return perIdBatch(kSetFlag, ids, integer(flag), CommitMessage::CommitFailedBang);
}

bool FileMgmtDatabase::setIsReferenceBatch(const std::vector<int>& ids, bool value)
{
    return perIdBatch(kSetReference, ids, integer(value ? 1 : 0), CommitMessage::CommitFailedBang);
}

namespace {

// Builds {value, id} rows, the order needed by SET ... = ? WHERE rowid = ?. For ids {4, 9} and
// values {10, 20, 30} it gives (10, 4) and (20, 9); the extra value is ignored. Empty ids or too
// few values give false, and the callers' && then keeps the batch from running.
template <typename T>
bool pairRows(const std::vector<int>& ids, const std::vector<T>& values, std::vector<Row>& rows)
{
    if (ids.empty() || values.size() < ids.size())
        return false;
    for (size_t i = 0; i < ids.size(); ++i) {
        // Chosen at compile time: int values pass through integer() to become 64-bit, while
        // strings are stored as they are.
        if constexpr (std::is_same_v<T, int>)
            rows.push_back(Row{integer(values[i]), integer(ids[i])});
        else
            rows.push_back(Row{values[i], integer(ids[i])});
    }
    return true;
}

} // namespace

bool FileMgmtDatabase::setMaterialFileNames(const std::vector<int>& ids, const std::vector<std::string>& names)
{
    std::vector<Row> rows;
    return pairRows(ids, names, rows) && perRowBatch(kSetFileName, std::move(rows), CommitMessage::CommitFailedBang);
}

bool FileMgmtDatabase::setMaterialDirs(const std::vector<int>& ids, const std::vector<std::string>& paths)
{
    std::vector<Row> rows;
    return pairRows(ids, paths, rows) && perRowBatch(kSetDir, std::move(rows), CommitMessage::CommitFailedBang);
}

bool FileMgmtDatabase::setAnnotationFlags(const std::vector<int>& ids, const std::vector<int>& flags)
{
    std::vector<Row> rows;
    return pairRows(ids, flags, rows) && perRowBatch(kSetAnnotation, std::move(rows), CommitMessage::CommitFailedBang);
}

// The NULL value makes perIdBatch build rows with the id alone, for the one placeholder of
// kDeleteMaterial. Memberships and rule rows are left behind here as in deleteMaterial.
bool FileMgmtDatabase::deleteMaterials(const std::vector<int>& ids)
{
    return perIdBatch(kDeleteMaterial, ids, Value(), CommitMessage::FailCommitDot);
}

// ---- collections ----

bool FileMgmtDatabase::getAllCollections(std::vector<CollectionSql>& collections)
{
    // Loads the collections in two passes: first their own rows, then the member ids, which are
    // attached by rowid. The lock covers both, so the members belong to the same state of the
    // tables as the collections.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    collections.clear();
    if (!m_opened)
        return false;
    Sqlink::SelectQuery q = m_connection.selectQuery("SELECT rowid, * FROM collections ");
    if (!q.succeeded())
        return false;
    const int rowid = field(q, "rowid"), name = field(q, "name"), type = field(q, "type"),
              create = field(q, "create_time"), modify = field(q, "modify_time"), color = field(q, "color");
    while (q.next()) {
        CollectionSql c;
        c.rowid = q.getInt(rowid);
        c.name = q.getString(name);
        c.type = q.getInt(type);
        c.create_time = q.getDateTime(create);
        c.modify_time = q.getDateTime(modify);
        c.color = q.getInt(color);
        collections.push_back(std::move(c));
    }
    // Removes memberships of materials that no longer exist before the members are read, since
    // deleteMaterial and deleteMaterials leave them behind. Without this, materialIds could hold
    // ids that have no material. It also means that this reading method writes to the database.
    if (!m_connection.exec("DELETE FROM collection_materials WHERE materials_rowid NOT IN (SELECT rowid FROM materials)"))
        return false;
    // The inner join drops membership rows whose collection is gone; they stay in the table but
    // reach no list.
    Sqlink::SelectQuery members = m_connection.selectQuery(
        "SELECT collections.rowid, materials_rowid FROM collections INNER JOIN collection_materials "
        "ON collections.rowid = collection_materials.collections_rowid");
    if (!members.succeeded()) {
        collections.clear();
        return false;
    }
    const int owner = field(members, "rowid"), member = field(members, "materials_rowid");
    while (members.next()) {
        const int collection = members.getInt(owner);
        // Finds the owner by a linear search for each membership row; a collection without members
        // simply keeps an empty materialIds.
        for (CollectionSql& c : collections) {
            if (c.rowid == collection)
                c.materialIds.push_back(members.getInt(member));
        }
    }
    return true;
}

bool FileMgmtDatabase::getCollectionCreateTime(int64_t& time, const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_opened)
        return false;
    Sqlink::SelectQuery q = m_connection.selectQuery("SELECT create_time FROM collections WHERE name = ?", Row{name});
    if (q.first())
        time = q.getDateTime(field(q, "create_time"));
    return q.succeeded();
}

// New collections get type 5. The lock is taken here although execOpen takes it too, because
// lastInsertRowId must run before any other thread can insert.
bool FileMgmtDatabase::addCollection(int& newId, const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!execOpen("INSERT INTO collections (name, type) VALUES (?, 5)", Row{name}))
        return false;
    newId = static_cast<int>(lastInsertRowId());
    return true;
}

bool FileMgmtDatabase::deleteCollection(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_opened)
        return false;
    // The memberships must go first: the subquery finds the collection's rowid by its name, and
    // after the second statement that row is gone. Both are in one transaction, so a failure
    // leaves the collection with its members.
    return commitOnSuccess(
        [&] {
            return m_connection.exec("DELETE FROM collection_materials WHERE collections_rowid IN "
                                     "(SELECT rowid FROM collections WHERE name = ?)",
                                     Row{name}) &&
                   m_connection.exec("DELETE FROM collections WHERE name = ?", Row{name});
        },
        CommitMessage::FailCommitDot);
}

// The new name comes first in the parameters, the reverse of renameMaterialFile, which takes the
// old name first. Both are strings, so the compiler does not notice a swap.
bool FileMgmtDatabase::renameCollection(const std::string& newName, const std::string& oldName)
{
    return execOpen("UPDATE collections SET name = ? WHERE name = ?", Row{newName, oldName});
}

namespace {
const char kDeleteMember[] = "DELETE FROM collection_materials WHERE collections_rowid = ? AND materials_rowid = ?";
} // namespace

bool FileMgmtDatabase::addCollectionMaterial(int collectionId, int materialId)
{
    return execOpen(kAddMember, Row{integer(collectionId), integer(materialId)});
}

// An empty materialIds list returns false through perRowBatch. No check is made here for ids that
// are already members.
bool FileMgmtDatabase::addCollectionMaterials(int collectionId, const std::vector<int>& materialIds)
{
    std::vector<Row> rows;
    for (int id : materialIds)
        rows.push_back(Row{integer(collectionId), integer(id)});
    return perRowBatch(kAddMember, std::move(rows), CommitMessage::FailCommitDot);
}

bool FileMgmtDatabase::deleteCollectionMaterial(int collectionId, int materialId)
{
    return execOpen(kDeleteMember, Row{integer(collectionId), integer(materialId)});
}

bool FileMgmtDatabase::deleteCollectionMaterials(int collectionId, const std::vector<int>& materialIds)
{
    std::vector<Row> rows;
    for (int id : materialIds)
        rows.push_back(Row{integer(collectionId), integer(id)});
    return perRowBatch(kDeleteMember, std::move(rows), CommitMessage::FailCommitDot);
}

// Passes a single row to the batch helper, which gives this one statement the same transaction and
// commit logging as the other batches. The materials themselves stay.
bool FileMgmtDatabase::clearCollectionMaterials(int collectionId)
{
    return perRowBatch("DELETE FROM collection_materials WHERE collections_rowid = ?", {Row{integer(collectionId)}},
                       CommitMessage::FailCommitDot);
}

// ---- rule summaries ----

namespace {
const char kInsertExtend[] = "INSERT INTO material_extend_data (materials_rowid, rule_name, rule_color, alarm_type, "
                             "alarm_upper_threshold, alarm_lower_threshold) VALUES (?, ?, ?, ?, ?, ?)";
const char kDeleteExtend[] = "DELETE FROM material_extend_data WHERE materials_rowid = ?";

// Builds one six-value row for each rule, in the column order of kInsertExtend, with the
// material's id in front of each. It uses no member of the class, so callers can run it before
// taking the lock.
std::vector<Row> extendRows(int materialId, const std::vector<MaterialExtendData>& rows)
{
    std::vector<Row> values;
    values.reserve(rows.size());
    for (const MaterialExtendData& r : rows)
        values.push_back(Row{integer(materialId), r.rule_name, integer(r.rule_color), integer(r.alarm_type),
                             integer(r.alarm_upper_threshold), integer(r.alarm_lower_threshold)});
    return values;
}
} // namespace

// Adds to the rules already stored for the material; replaceMateExtendData is the one that removes
// the old rows first.
bool FileMgmtDatabase::insertMateExtendData(int materialId, const std::vector<MaterialExtendData>& rows)
{
    const std::vector<Row> values = extendRows(materialId, rows);
    return commitOnSuccess([&] { return m_connection.execMany(kInsertExtend, values); }, CommitMessage::None);
}

bool FileMgmtDatabase::getMaterialExtendData(std::vector<MaterialExtendData>& rows, int materialId)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_opened)
        return false;
    // The values are read below by position, so the numbers 0 to 4 depend on the order of the
    // columns in this SELECT. The rows found are appended to the caller's list, which is not
    // cleared.
    Sqlink::SelectQuery q = m_connection.selectQuery(
        "SELECT rule_name, rule_color, alarm_type, alarm_upper_threshold, alarm_lower_threshold "
        "FROM material_extend_data WHERE materials_rowid = ?",
        Row{integer(materialId)});
    while (q.next()) {
        MaterialExtendData r;
        r.rule_name = q.getString(0);
        // The conversion takes a negative int back to the unsigned colour with the same bits:
        // -16777216 becomes 0xFF000000.
        r.rule_color = static_cast<uint32_t>(q.getInt(1));
        r.alarm_type = q.getInt(2);
        r.alarm_upper_threshold = q.getInt(3);
        r.alarm_lower_threshold = q.getInt(4);
        rows.push_back(std::move(r));
    }
    return q.succeeded();
}

bool FileMgmtDatabase::deleteMateExtendData(int materialId)
{
    return commitOnSuccess([&] { return m_connection.exec(kDeleteExtend, Row{integer(materialId)}); },
                           CommitMessage::None);
}

// Deletes and inserts in one transaction, so a failed insert brings the old rules back instead of
// leaving the material with none.
bool FileMgmtDatabase::replaceMateExtendData(int materialId, const std::vector<MaterialExtendData>& rows)
{
    const std::vector<Row> values = extendRows(materialId, rows);
    return commitOnSuccess(
        [&] {
            return m_connection.exec(kDeleteExtend, Row{integer(materialId)}) &&
                   m_connection.execMany(kInsertExtend, values);
        },
        CommitMessage::None);
}

// Saves a material and its rules together: the record without file_dir, then the old rules out and
// the new ones in. One transaction keeps the record and its rule summary from disagreeing when a
// statement fails. Everything is keyed by record.rowid.
bool FileMgmtDatabase::updateSavedMaterial(const MaterialSql& record, const std::vector<MaterialExtendData>& rules)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_opened)
        return false;
    const std::vector<Row> material{recordValues(record, false, true, record.rowid)};
    const std::vector<Row> values = extendRows(record.rowid, rules);
    return commitOnSuccess(
        [&] {
            return m_connection.execMany(kUpdateMaterials, material) &&
                   m_connection.exec(kDeleteExtend, Row{integer(record.rowid)}) &&
                   m_connection.execMany(kInsertExtend, values);
        },
        CommitMessage::CommitFailedBang);
}

// Removes the rules of materials that no longer exist; the methods that delete materials here do
// not touch material_extend_data.
bool FileMgmtDatabase::purgeMaterialExtendData()
{
    return commitOnSuccess(
        [&] {
            return m_connection.exec(
                "DELETE FROM material_extend_data WHERE materials_rowid NOT IN (SELECT rowid FROM materials)");
        },
        CommitMessage::None);
}

// ---- alignment rows ----

namespace {
// The serial number and five default values together identify a row. A device whose defaults
// change no longer matches its old row, so parameters adjusted against other defaults are not
// applied. The text starts with a space because it is appended directly to a statement.
const char kFusionKey[] = " WHERE serial_number = ? AND default_scale_ver = ? AND default_scale_hor = ? AND "
                          "default_offset_ver = ? AND default_offset_hor = ? AND default_basic_ratio = ?";

// Gives the six key values in the order of the placeholders in kFusionKey, which is also the order
// of the first six columns in the INSERT of saveFusionMatchParam.
Row fusionKey(const std::string& serial, const ImageMatchParam& d)
{
    return Row{serial,           integer(d.scale_ver),  integer(d.scale_hor),
               integer(d.offset_ver), integer(d.offset_hor), integer(d.basic_ratio)};
}
} // namespace

bool FileMgmtDatabase::saveFusionMatchParam(const ImageMatchParam& p, const std::string& serial,
                                            const ImageMatchParam& d)
{
    const Row key = fusionKey(serial, d);
    return commitOnSuccess(
        [&] {
            // Looks for the row and then updates or inserts within the same transaction. The table
            // has no unique constraint, so this check is what keeps a key to one row, which
            // getFusionMatchParam requires.
            Sqlink::SelectQuery existing =
                m_connection.selectQuery(std::string("SELECT serial_number FROM fusion_match_param") + kFusionKey, key);
            if (!existing.succeeded())
                return false;
            if (existing.rowCount() > 0) {
                // In the UPDATE the four new values come first and the six key values follow for
                // the WHERE clause, 10 in all. The INSERT below needs the opposite order, key
                // first.
                Row values{integer(p.scale_ver), integer(p.scale_hor), integer(p.offset_ver), integer(p.offset_hor)};
                values.insert(values.end(), key.begin(), key.end());
                return m_connection.exec(std::string("UPDATE fusion_match_param SET scale_ver = ?, scale_hor = ?, "
                                                     "offset_ver = ?, offset_hor = ?") +
                                             kFusionKey,
                                         values);
            }
            Row values = key;
            for (int v : {p.scale_ver, p.scale_hor, p.offset_ver, p.offset_hor})
                values.push_back(integer(v));
            return m_connection.exec("INSERT INTO fusion_match_param (serial_number, default_scale_ver, "
                                     "default_scale_hor, default_offset_ver, default_offset_hor, default_basic_ratio, "
                                     "scale_ver, scale_hor, offset_ver, offset_hor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                     values);
        },
        CommitMessage::None);
}

bool FileMgmtDatabase::getFusionMatchParam(ImageMatchParam& p, const std::string& serial, const ImageMatchParam& d)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_opened)
        return false;
    Sqlink::SelectQuery q = m_connection.selectQuery(
        std::string("SELECT scale_ver, scale_hor, offset_ver, offset_hor FROM fusion_match_param") + kFusionKey,
        fusionKey(serial, d));
    while (q.next()) {
        p.scale_ver = q.getInt(0);
        p.scale_hor = q.getInt(1);
        p.offset_ver = q.getInt(2);
        p.offset_hor = q.getInt(3);
    }
    // True only for exactly one row: no row means nothing was saved for this key, and several rows
    // would be ambiguous.
    return q.rowCount() == 1;
}

// Appends all stored rows to records without clearing it first. Columns are found by name, because
// * follows the table's own order.
bool FileMgmtDatabase::getAllFusionMatchCustomParam(std::vector<CustomFusionMatchParam>& records)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_opened)
        return false;
    Sqlink::SelectQuery q = m_connection.selectQuery("SELECT * FROM fusion_match_param");
    const int serial = field(q, "serial_number"), dsv = field(q, "default_scale_ver"),
              dsh = field(q, "default_scale_hor"), dov = field(q, "default_offset_ver"),
              doh = field(q, "default_offset_hor"), sv = field(q, "scale_ver"), sh = field(q, "scale_hor"),
              ov = field(q, "offset_ver"), oh = field(q, "offset_hor");
    while (q.next()) {
        CustomFusionMatchParam r;
        r.serial_number = q.getString(serial);
        r.param.scale_ver = q.getInt(sv);
        r.param.scale_hor = q.getInt(sh);
        r.param.offset_ver = q.getInt(ov);
        r.param.offset_hor = q.getInt(oh);
        r.default_param.scale_ver = q.getInt(dsv);
        r.default_param.scale_hor = q.getInt(dsh);
        r.default_param.offset_ver = q.getInt(dov);
        r.default_param.offset_hor = q.getInt(doh);
        records.push_back(std::move(r));
    }
    return q.succeeded();
}

// ---- document properties ----

bool FileMgmtDatabase::getDocumentProperties(QList<DocumentProperty>& properties)
{
    // Appends to the caller's list, which is not cleared. The table comes with upgradeToVersion4;
    // while it is missing the query fails and the result is false.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_opened)
        return false;
    Sqlink::SelectQuery q = m_connection.selectQuery("SELECT guid, key, value FROM document_property");
    while (q.next())
        properties.append(DocumentProperty{QString::fromStdString(q.getString(0)), QString::fromStdString(q.getString(1)),
                                           QString::fromStdString(q.getString(2))});
    return q.succeeded();
}

// guid selects the row and is bound last, after the two new values; it is never changed itself. To
// add a property with a new guid, use addDocumentProperty.
bool FileMgmtDatabase::updateDocumentProperty(const DocumentProperty& property)
{
    return execOpen("UPDATE document_property SET key = ?, value = ? WHERE guid = ?",
                    Row{utf8(property.key), utf8(property.value), utf8(property.guid)});
}

// guid is declared UNIQUE, so a second property with the same guid is refused and the call returns
// false, with the reason in lastWriteError.
bool FileMgmtDatabase::addDocumentProperty(const DocumentProperty& property)
{
    return execOpen("INSERT INTO document_property (guid, key, value) VALUES (?, ?, ?)",
                    Row{utf8(property.guid), utf8(property.key), utf8(property.value)});
}

bool FileMgmtDatabase::clearDocumentProperties()
{
    return execOpen("DELETE FROM document_property", Row());
}

// Returns the instance that is a direct child of the application object and carries the name set
// in the constructor, or null when there is no application or no such child. Callers have to test
// the result. An instance made with another parent is not found.
FileMgmtDatabase* findFileMgmtDatabase()
{
    Tarvik::TServer* app = Tarvik::applicationPointer();
    return app ? app->findChild<FileMgmtDatabase*>(QStringLiteral("FileMgmtDatabase"), Qt::FindDirectChildrenOnly)
               : nullptr;
}
