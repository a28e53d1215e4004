#include "tests/app/control/library/library_fixture.h"

#include "core/paths/locationssetting.h"
#include "platform/sqlink/sqlink.h"
#include "tests/fixtures/core_test_threads.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {
// The connection thread is a QThread: the toolkit's own synchronisation is not instrumented.
const bool g_toolkitSuppressions = (CoreFixtures::useToolkitTsanSuppressions(), true);

} // namespace

namespace LibraryFixture {

QString templateFolder()
{
    return QStringLiteral(CALIDREX_BIN_DIR);
}

QString templatePath()
{
    return QDir(templateFolder()).filePath(QStringLiteral("CollectionDatabase.db"));
}

void usePublicRoot(const QString& root)
{
    LocationsSetting::setPublicUsersDir(root);
}

QString databasePath()
{
    return LocationsSetting::databaseFilePath(QStringLiteral("CollectionDatabase.db"));
}

bool writeOldDatabase(const QString& path, const QString& version, int rows)
{
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    Sqlink::SqlDatabase db;
    if (!db.open(path.toStdString(), true, ""))
        return false;
    QStringList statements = {
        "CREATE TABLE collections (name TEXT, type INTEGER, create_time TEXT DEFAULT (datetime('now','localtime')), "
        "modify_time TEXT DEFAULT (datetime('now','localtime')), color INTEGER DEFAULT 1)",
        "CREATE TABLE collection_materials (collections_rowid INTEGER, materials_rowid INTEGER)",
        "CREATE TABLE materials (file_name TEXT, file_dir TEXT, type INTEGER DEFAULT 1, pixel_width INTEGER, "
        "pixel_height INTEGER, device_serial TEXT, color INTEGER DEFAULT 1, material_flag INTEGER DEFAULT 0, "
        "is_reference INTEGER DEFAULT 1, annotation_flag INTEGER DEFAULT 0, shoot_time TEXT, "
        "create_time TEXT DEFAULT (datetime('now','localtime')), modify_time TEXT DEFAULT (datetime('now','localtime')))",
        "CREATE TABLE material_extend_data (materials_rowid INTEGER, rule_name TEXT, rule_color INTEGER, "
        "alarm_type INTEGER, alarm_upper_threshold INTEGER, alarm_lower_threshold INTEGER)",
        "CREATE TABLE version_upgrade (database_version_num TEXT, software_version_num TEXT, upgrade_state TEXT)",
        "CREATE INDEX collection_materials_collection ON collection_materials (collections_rowid)",
        "CREATE INDEX collection_materials_material ON collection_materials (materials_rowid)",
        "CREATE INDEX material_extend_data_material ON material_extend_data (materials_rowid)",
        "CREATE INDEX materials_shoot_time ON materials (shoot_time)"};
    if (version == QLatin1String("1.2") || version == QLatin1String("1.3"))
        statements << "CREATE TABLE [fusion_match_param](\n  [serial_number] CHAR(32) NOT NULL DEFAULT '',\n"
                      "  [default_scale_ver] INT NOT NULL DEFAULT 0,\n  [default_scale_hor] INT NOT NULL DEFAULT 0,\n"
                      "  [default_offset_ver] INT NOT NULL DEFAULT 0,\n  [default_offset_hor] INT NOT NULL DEFAULT 0,\n"
                      "  [default_basic_ratio] INT NOT NULL DEFAULT 0,\n  [scale_ver] INT NOT NULL DEFAULT 0,\n"
                      "  [scale_hor] INT NOT NULL DEFAULT 0,\n  [offset_ver] INT NOT NULL DEFAULT 0,\n"
                      "  [offset_hor] INT NOT NULL DEFAULT 0);\n";
    if (version == QLatin1String("1.3"))
        statements << "CREATE TABLE [document_property]([guid] VARCHAR(20) NOT NULL UNIQUE,"
                      "[key] VARCHAR(20) NOT NULL,[value] VARCHAR(20) NOT NULL)";
    if (!db.begin())
        return false;
    for (const QString& statement : statements) {
        if (!db.exec(statement.toStdString()))
            return false;
    }
    if (!version.isEmpty() &&
        !db.exec("INSERT INTO version_upgrade VALUES (?, '1.0.0', 'finished')", Sqlink::Row{version.toStdString()}))
        return false;
    std::vector<Sqlink::Row> materials;
    for (int n = 0; n < rows; ++n)
        materials.push_back({"m" + std::to_string(n) + ".jpg", "/pictures/m" + std::to_string(n) + ".jpg",
                             int64_t(n % 6), int64_t(n % 4), std::string("2024-05-01 09:07:03")});
    if (!db.execMany("INSERT INTO materials (file_name, file_dir, annotation_flag, is_reference, material_flag, "
                     "shoot_time) VALUES (?, ?, ?, ?, 2, ?)",
                     materials))
        return false;
    return db.commit() && db.close();
}

QString sqliteTool(const QString& path, const QString& command, bool readOnly)
{
    QStringList arguments{path, command};
    if (readOnly)
        arguments.prepend(QStringLiteral("-readonly"));
    // A child started from a busy multi-threaded test program under ThreadSanitizer can hang
    // between fork and exec; a hung reader is ended and started again (a writer is not).
    const int attempts = readOnly ? 3 : 1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        QProcess tool;
        tool.start(QStringLiteral("sqlite3"), arguments);
        if (tool.waitForFinished(readOnly ? 40000 : 120000))
            return QString::fromUtf8(tool.readAllStandardOutput()) + QString::fromUtf8(tool.readAllStandardError());
        tool.kill();
        tool.waitForFinished(5000);
    }
    return QStringLiteral("<sqlite3 did not finish>");
}

QString tableColumns(const QString& path)
{
    return sqliteTool(path, QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_master m, "
                                           "pragma_table_info(m.name) p WHERE m.type = 'table' ORDER BY m.name, p.cid"));
}

} // namespace LibraryFixture
