// The library database file survives a process killed in the middle of an upgrade or an
// import: the test program runs itself as the child that does the work.
#include "app/control/library/database/filemgmtdatabase.h"
#include "tests/app/control/library/library_fixture.h"

#include "core/paths/locationssetting.h"
#include "platform/sqlink/sqlink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace LibraryFixture;

namespace {

const char kModeVariable[] = "CALIDREX_LIBRARY_KILL_CHILD";
const char kRootVariable[] = "CALIDREX_LIBRARY_KILL_ROOT";
const char kNameVariable[] = "CALIDREX_LIBRARY_KILL_NAME";
constexpr int kBatch = 100;

void say(const std::string& line)
{
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

// The child's work: the upgrade chain, or import batches until it is killed.
int childWork(const std::string& mode)
{
    usePublicRoot(QString::fromLocal8Bit(qgetenv(kRootVariable)));
    FileMgmtDatabase database(nullptr);
    if (!database.openDatabase("/nonexistent/", "CollectionDatabase.db"))
        return 2;
    say("open");
    if (mode == "upgrade") {
        const bool done = database.upgradeToVersion2() && database.upgradeToVersion3() &&
                          database.upgradeToVersion4() && database.upgradeToVersion5() &&
                          database.updateSoftwareVersion();
        say(done ? "done" : "failed");
        return done ? 0 : 1;
    }
    for (int batch = 1; batch < 100000; ++batch) {
        std::vector<std::string> paths;
        for (int i = 0; i < kBatch; ++i)
            paths.push_back("/batch" + std::to_string(batch) + "/" + std::to_string(i) + ".jpg");
        std::vector<int> ids;
        if (!database.addMaterialDirs(ids, paths, 3))
            return 1;
        say("reserved " + std::to_string(batch) + " " + std::to_string(ids.front()) + " " + std::to_string(ids.back()));
        std::vector<MaterialSql> records;
        for (int i = 0; i < kBatch; ++i) {
            MaterialSql r;
            r.file_name = "b" + std::to_string(batch) + "_" + std::to_string(i);
            r.file_dir = paths[static_cast<size_t>(i)];
            r.pixel_width = batch;
            r.material_flag = 1;
            records.push_back(r);
        }
        if (!database.updateMaterialsOneByOne(ids, records))
            return 1;
        say("written " + std::to_string(batch) + " " + std::to_string(ids.front()) + " " + std::to_string(ids.back()));
    }
    return 0;
}

// Runs before main when this program was started as the child.
const bool g_childRan = [] {
    const QByteArray mode = qgetenv(kModeVariable);
    if (mode.isEmpty())
        return false;
    int argc = 1;
    static char name[] = "library_kill_child";
    static char* argv[] = {name, nullptr};
    int code = 0;
    {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QString::fromLocal8Bit(qgetenv(kNameVariable)));
        code = childWork(mode.toStdString());
    }
    std::_Exit(code);
}();

class LibraryKill : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        usePublicRoot(root.path());
    }
    void start(QProcess& child, const char* mode)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kModeVariable), QString::fromLatin1(mode));
        environment.insert(QString::fromLatin1(kRootVariable), root.path());
        environment.insert(QString::fromLatin1(kNameVariable), QCoreApplication::applicationName());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        ASSERT_TRUE(child.waitForStarted(60000));
    }
    // Waits until the child has written the line count; false after a generous deadline.
    static QStringList readLines(QProcess& child, int count)
    {
        QStringList lines;
        const QDeadlineTimer deadline(180000);
        while (lines.size() < count && !deadline.hasExpired() && child.state() != QProcess::NotRunning) {
            if (!child.canReadLine())
                child.waitForReadyRead(100);
            while (lines.size() < count && child.canReadLine())
                lines << QString::fromUtf8(child.readLine()).trimmed();
        }
        return lines;
    }
    static void kill(QProcess& child)
    {
        if (child.state() != QProcess::NotRunning)
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        child.waitForFinished(60000);
    }
    // The file passes the integrity check through the access layer (which also rolls back a
    // journal left by the killed process) and through the sqlite3 tool.
    static void expectIntact(const std::string& label)
    {
        Sqlink::SqlDatabase db;
        ASSERT_TRUE(db.open(databasePath().toStdString(), true, "")) << label;
        Sqlink::SelectQuery check = db.selectQuery("PRAGMA integrity_check");
        ASSERT_TRUE(check.first()) << label;
        EXPECT_EQ(check.getString(0), "ok") << label;
        ASSERT_TRUE(db.close());
        EXPECT_EQ(sqliteTool(databasePath(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok\n")) << label;
    }
    QTemporaryDir root;
};

} // namespace

TEST_F(LibraryKill, AnUpgradeKilledAnywhereLeavesAConsistentFile)
{
    const QString fixture = root.filePath(QStringLiteral("fixture.db"));
    ASSERT_TRUE(writeOldDatabase(fixture, QStringLiteral("1.0"), 50000));
    const QMap<QString, QString> tablesOfVersion = {
        {QStringLiteral("1.0"), QStringLiteral("5 13")}, {QStringLiteral("1.1"), QStringLiteral("5 13")},
        {QStringLiteral("1.2"), QStringLiteral("6 13")}, {QStringLiteral("1.3"), QStringLiteral("7 13")},
        {QStringLiteral("1.4"), QStringLiteral("7 14")}};
    for (int delay : {0, 5, 10, 20, 40, 60, 90, 120, 200, 400}) {
        const std::string label = "killed after " + std::to_string(delay) + " ms";
        QFile::remove(databasePath());
        QFile::remove(databasePath() + QStringLiteral("-journal"));
        QDir().mkpath(LocationsSetting::databaseFilePath(QString()));
        ASSERT_TRUE(QFile::copy(fixture, databasePath()));
        QProcess child;
        start(child, "upgrade");
        ASSERT_EQ(readLines(child, 1), QStringList{QStringLiteral("open")}) << label;
        QThread::msleep(static_cast<unsigned long>(delay));
        kill(child);
        expectIntact(label);
        const QString row = sqliteTool(databasePath(), QStringLiteral("SELECT database_version_num, upgrade_state FROM "
                                                                        "version_upgrade"));
        const QString version = row.section(QLatin1Char('|'), 0, 0);
        EXPECT_TRUE(row.endsWith(QStringLiteral("|finished\n"))) << label << ": " << row.toStdString();
        const QString shape = sqliteTool(databasePath(),
                                         QStringLiteral("SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table') "
                                                        "|| ' ' || (SELECT count(*) FROM pragma_table_info('materials'))"))
                                  .trimmed();
        EXPECT_EQ(shape, tablesOfVersion.value(version)) << label << " at " << version.toStdString();
        // A rerun reaches 1.4.
        {
            FileMgmtDatabase database(nullptr);
            ASSERT_TRUE(database.openDatabase("/nonexistent/", "CollectionDatabase.db"));
            int number = 0;
            ASSERT_TRUE(database.getDatabaseVersion(number));
            bool ok = true;
            if (number <= 1)
                ok = ok && database.upgradeToVersion2();
            if (number <= 2)
                ok = ok && database.upgradeToVersion3();
            if (number <= 3)
                ok = ok && database.upgradeToVersion4();
            if (number <= 4)
                ok = ok && database.upgradeToVersion5();
            EXPECT_TRUE(ok && database.updateSoftwareVersion()) << label;
        }
        EXPECT_EQ(sqliteTool(databasePath(), QStringLiteral("SELECT database_version_num, upgrade_state FROM version_upgrade")),
                  QStringLiteral("1.4|finished\n"))
            << label;
    }
}

TEST_F(LibraryKill, AnImportKilledAnywhereKeepsWholeBatches)
{
    for (int run = 0; run < 10; ++run) {
        QFile::remove(databasePath());
        QFile::remove(databasePath() + QStringLiteral("-journal"));
        QDir().mkpath(LocationsSetting::databaseFilePath(QString()));
        ASSERT_TRUE(QFile::copy(templatePath(), databasePath()));
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        const int lines = 1 + static_cast<int>(QRandomGenerator::global()->bounded(12));
        const std::string label = "run " + std::to_string(run) + ", killed after " + std::to_string(lines) + " lines";
        QProcess child;
        start(child, "import");
        const QStringList said = readLines(child, 1 + lines);
        kill(child);
        ASSERT_EQ(said.size(), 1 + lines) << label;
        expectIntact(label);
        // Every written batch holds exactly its values.
        for (const QString& line : said) {
            const QStringList parts = line.split(QLatin1Char(' '));
            if (parts.first() != QLatin1String("written"))
                continue;
            const QString check = sqliteTool(
                databasePath(),
                QStringLiteral("SELECT count(*) FROM materials WHERE rowid BETWEEN %1 AND %2 AND pixel_width = %3 AND "
                               "file_name = 'b%3_' || (rowid - %1) AND file_dir = '/batch%3/' || (rowid - %1) || '.jpg' "
                               "AND material_flag = 1")
                    .arg(parts[2], parts[3], parts[1]));
            EXPECT_EQ(check, QStringLiteral("%1\n").arg(kBatch)) << label << ": " << line.toStdString();
        }
        // Every batch is whole or absent.
        const QString partial = sqliteTool(
            databasePath(), QStringLiteral("SELECT count(*) FROM (SELECT substr(file_dir, 1, instr(substr(file_dir, 2), '/')) "
                                           "AS batch, count(*) AS n FROM materials GROUP BY batch HAVING n != %1)")
                                .arg(kBatch));
        EXPECT_EQ(partial, QStringLiteral("0\n")) << label;
    }
}
