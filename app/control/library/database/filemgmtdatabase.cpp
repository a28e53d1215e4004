#include "app/control/library/database/filemgmtdatabase.h"

#include "core/app/tserver.h"
#include "core/files/filehelpers.h"
#include "core/paths/locationssetting.h"
#include "core/settings/basesetting.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

using Sqlink::Row;
using Sqlink::Value;

namespace {

const char* const kVersionTexts[] = {"1.0", "1.1", "1.2", "1.3", "1.4"};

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

std::vector<std::pair<std::string, std::string>> fusionMatchParamColumns()
{
    std::vector<std::pair<std::string, std::string>> columns{{"serial_number", "CHAR(32)"}};
    for (const char* name : {"default_scale_ver", "default_scale_hor", "default_offset_ver", "default_offset_hor",
                             "default_basic_ratio", "scale_ver", "scale_hor", "offset_ver", "offset_hor"})
        columns.emplace_back(name, "INT");
    return columns;
}

const std::vector<std::pair<std::string, std::string>> kDocumentPropertyColumns{
    {"guid", "VARCHAR(20)"}, {"key", "VARCHAR(20)"}, {"value", "VARCHAR(20)"}};

QString replaced(QString text, const QString& from, const QString& to)
{
    return text.replace(from, to);
}

} // namespace

int databaseVersionFromString(const std::string& text)
{
    for (int i = 0; i < 5; ++i) {
        if (text == kVersionTexts[i])
            return i + 1;
    }
    return 0;
}

int upgradeStateFromString(const std::string& text)
{
    if (text == "unfinished")
        return 2;
    if (text == "finished")
        return 1;
    return 0;
}

QString escapeSqlQuotes(const QString& text)
{
    return replaced(text, QStringLiteral("'"), QStringLiteral("''"));
}

QString unescapeSqlQuotes(const QString& text)
{
    return replaced(text, QStringLiteral("''"), QStringLiteral("'"));
}

FileMgmtDatabase::FileMgmtDatabase() : FileMgmtDatabase(Tarvik::applicationPointer()) {}

FileMgmtDatabase::FileMgmtDatabase(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FileMgmtDatabase"));
}

FileMgmtDatabase::~FileMgmtDatabase()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_connection.inTransaction())
        m_connection.rollback();
    m_connection.close();
    m_opened = false;
}

std::string FileMgmtDatabase::runningSoftwareVersion()
{
    return softwareVersionNumber().mid(1, 5).toUtf8().toStdString();
}

bool FileMgmtDatabase::openDatabase(const std::string& templateFolder, const std::string& fileName)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_opened)
        return false;
    QDir().mkpath(LocationsSetting::databaseFilePath(QString()));
    const QString name = QString::fromStdString(fileName);
    const QString databasePath = LocationsSetting::databaseFilePath(name);
    if (!QFileInfo::exists(databasePath)) {
        const QString templatePath = QDir(QString::fromStdString(templateFolder)).filePath(name);
        if (!copyFileTo(templatePath, databasePath, true)) {
            qWarning().noquote() << "[FAIL]" << "the library database template" << templatePath
                                 << "could not be copied to" << databasePath;
            return false;
        }
        m_newlyCreated = true;
    }
    m_opened = m_connection.open(databasePath.toUtf8().toStdString(), true, std::string());
    if (!m_opened)
        qWarning().noquote() << "[FAIL]" << "the library database" << databasePath << "could not be opened:"
                             << QString::fromStdString(m_connection.lastErrorText());
    return m_opened;
}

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
    if (message == CommitMessage::FailCommitDot)
        qCritical() << "[FAIL]" << "commit failed.";
    else if (message == CommitMessage::CommitFailedBang)
        qCritical() << "commit failed!";
}

bool FileMgmtDatabase::rollbackThenCommit(const std::function<bool()>& statements, CommitMessage message)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_opened || !m_connection.begin())
        return false;
    if (!statements())
        m_connection.rollback();
    if (!m_connection.commit()) {
        logCommitFailure(message);
        return false;
    }
    return true;
}

bool FileMgmtDatabase::commitOnSuccess(const std::function<bool()>& statements, CommitMessage message)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_opened || !m_connection.begin())
        return false;
    if (!statements()) {
        m_connection.rollback();
        return false;
    }
    if (!m_connection.commit()) {
        logCommitFailure(message);
        return false;
    }
    return true;
}

// ---- versions ----

bool FileMgmtDatabase::readOneCount(const std::string& sql, int& count)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Sqlink::SelectQuery query = m_connection.selectQuery(sql);
    if (!query.first())
        return false;
    count = query.getInt(query.fieldIndex("count(*)"));
    return true;
}

bool FileMgmtDatabase::getVersionRowCount(int& count)
{
    return readOneCount("SELECT count(*) FROM version_upgrade", count);
}

bool FileMgmtDatabase::seedVersionRow()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_opened && m_connection.exec("INSERT INTO version_upgrade (database_version_num, software_version_num, "
                                         "upgrade_state) VALUES ('1.0', '1.0.0', 'finished')");
}

bool FileMgmtDatabase::getDatabaseVersion(int& version)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    int rows = 0;
    if (!m_opened || !getVersionRowCount(rows) || (rows == 0 && !seedVersionRow()))
        return false;
    Sqlink::SelectQuery query = m_connection.selectQuery("SELECT database_version_num FROM version_upgrade ");
    const int column = query.fieldIndex("database_version_num");
    while (query.next())
        version = databaseVersionFromString(query.getString(column));
    return true;
}

bool FileMgmtDatabase::setDatabaseVersion(int version)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (version < 1 || version > 5)
        return false;
    return m_connection.exec("UPDATE version_upgrade SET database_version_num = ?",
                             Row{std::string(kVersionTexts[version - 1])});
}

bool FileMgmtDatabase::getSoftwareVersion(std::string& text)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_opened)
        return false;
    Sqlink::SelectQuery query = m_connection.selectQuery("SELECT software_version_num FROM version_upgrade ");
    const int column = query.fieldIndex("software_version_num");
    while (query.next())
        text = query.getString(column);
    return true;
}

bool FileMgmtDatabase::updateSoftwareVersion()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_opened &&
           m_connection.exec("UPDATE version_upgrade SET software_version_num = ?", Row{runningSoftwareVersion()});
}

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
    return true;
}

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

bool FileMgmtDatabase::hasDocumentPropertyTable(std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Sqlink::SelectQuery query = m_connection.selectQuery(
        "SELECT * FROM sqlite_master WHERE type = 'table' AND name = 'document_property'");
    const int column = query.fieldIndex("name");
    while (query.next())
        name = query.getString(column);
    return true;
}

// ---- upgrade steps ----

FileMgmtDatabase::TableState FileMgmtDatabase::tableState(const std::string& table, const Columns& expected)
{
    Sqlink::SelectQuery query = m_connection.selectQuery("SELECT name, type FROM pragma_table_info(?)", Row{table});
    Columns found;
    while (query.next())
        found.emplace_back(query.getString(0), query.getString(1));
    if (found.empty())
        return TableState::Missing;
    return found == expected ? TableState::Matches : TableState::Differs;
}

bool FileMgmtDatabase::ensureTable(const std::string& table, const Columns& expected, const std::string& createSql)
{
    switch (tableState(table, expected)) {
    case TableState::Missing:
        return m_connection.exec(createSql);
    case TableState::Matches:
        return true;
    case TableState::Differs:
        break;
    }
    qWarning().noquote() << "[FAIL]" << "the library database holds a table" << QString::fromStdString(table)
                         << "with other columns than expected";
    return false;
}

bool FileMgmtDatabase::runUpgradeStep(int target, const std::function<bool()>& statements)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_opened || !m_connection.begin())
        return false;
    int state = 0;
    const bool done = getUpgradeState(state) && state != 0 && (state == 2 || setUpgradeState(2)) && statements() &&
                      setUpgradeState(1) && setDatabaseVersion(target);
    if (!done) {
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

bool FileMgmtDatabase::upgradeToVersion2()
{
    return runUpgradeStep(2, [this] {
        return m_connection.exec("UPDATE materials SET annotation_flag = 4 WHERE annotation_flag = 2") &&
               m_connection.exec("UPDATE materials SET annotation_flag = 0 WHERE annotation_flag != 4");
    });
}

bool FileMgmtDatabase::upgradeToVersion3()
{
    return runUpgradeStep(
        3, [this] { return ensureTable("fusion_match_param", fusionMatchParamColumns(), kFusionMatchParamSql); });
}

bool FileMgmtDatabase::upgradeToVersion4()
{
    return runUpgradeStep(
        4, [this] { return ensureTable("document_property", kDocumentPropertyColumns, kDocumentPropertySql); });
}

bool FileMgmtDatabase::upgradeToVersion5()
{
    return runUpgradeStep(5, [this] {
        int columns = 0;
        if (!getMaterialsColumnCount(columns))
            return false;
        if (columns != 14 && !(m_connection.exec("ALTER TABLE materials ADD asset_id CHAR(512) DEFAULT ''") &&
                               m_connection.exec("UPDATE materials SET material_flag = 0")))
            return false;
        return m_connection.exec("UPDATE materials SET is_reference = 1 WHERE is_reference = 0") &&
               ensureTable("document_property", kDocumentPropertyColumns, kDocumentPropertySql);
    });
}

bool FileMgmtDatabase::backupTo(const QString& path)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_opened && m_connection.backupTo(path.toUtf8().toStdString());
}

FileMgmtDatabase* findFileMgmtDatabase()
{
    Tarvik::TServer* app = Tarvik::applicationPointer();
    return app ? app->findChild<FileMgmtDatabase*>(QStringLiteral("FileMgmtDatabase"), Qt::FindDirectChildrenOnly)
               : nullptr;
}
