// The library database file survives a process killed in the middle of an upgrade or an
// import: the test program runs itself as the child that does the work.
#include "app/control/library/database/filemgmtdatabase.h"
#include "tests/app/control/library/library_fixture.h"
#include "tests/fixtures/test_child_process.h"

#include "core/paths/locationssetting.h"
#include "platform/sqlink/sqlink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace LibraryFixture;

namespace {

// These variables carry the settings from start() in the parent to the child: the kind of work,
// the public folder and the application name.
const char kModeVariable[] = "CALIDREX_LIBRARY_KILL_CHILD";
const char kRootVariable[] = "CALIDREX_LIBRARY_KILL_ROOT";
const char kNameVariable[] = "CALIDREX_LIBRARY_KILL_NAME";
// The target version of the step to hold open; 0 holds none.
const char kHoldVariable[] = "CALIDREX_LIBRARY_KILL_HOLD";
// Marks the child's own lines, so that readLines can skip whatever else appears on its output.
const char kPrefix[] = "CHILD ";
// Paths per import batch, and also the row count the checks expect for a batch that was kept.
constexpr int kBatch = 100;

void say(const std::string& line)
{
    // Standard output is fully buffered when it is a pipe. Without the flush the parent would wait
    // for lines it cannot see yet, and a kill would lose them.
    std::fprintf(stdout, "%s%s\n", kPrefix, line.c_str());
    std::fflush(stdout);
}

// The upgrade steps the child runs, from the fixture's version 1.0.
bool upgradeStep(FileMgmtDatabase& database, int target)
{
    // The target is the version reached, so 2 turns "1.0" into "1.1". The callers stay between 2
    // and kCurrentVersion, which leaves 5 for the default.
    switch (target) {
    case 2:
        return database.upgradeToVersion2();
    case 3:
        return database.upgradeToVersion3();
    case 4:
        return database.upgradeToVersion4();
    default:
        return database.upgradeToVersion5();
    }
}

// The child's work: the upgrade chain, or import batches until it is killed.
int childWork(const std::string& mode)
{
    // The folder must be set before the open, which takes the file's place from it.
    usePublicRoot(QString::fromLocal8Bit(qgetenv(kRootVariable)));
    FileMgmtDatabase database(nullptr);
    // No template can be found here, so the child works on the file the parent put in place or
    // ends with code 2.
    if (!database.openDatabase("/nonexistent/", "CollectionDatabase.db"))
        return 2;
    say("open");
    if (mode == "upgrade") {
        // A step can be held open: a reader on a second connection keeps the file shared,
        // so the step writes its journal and then waits at its commit until it is killed.
        const int hold = qEnvironmentVariableIntValue(kHoldVariable);
        // Declared outside the loop, so that the connection and its read transaction outlive the
        // block that opens them and last through the step.
        QSqlDatabase reader;
        for (int target = 2; target <= FileMgmtDatabase::kCurrentVersion; ++target) {
            if (target == hold) {
                reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hold"));
                reader.setDatabaseName(databasePath());
                QSqlQuery read(reader);
                // BEGIN alone takes no lock; reading a row does. The open transaction then keeps
                // the shared lock after the query object is gone, and a commit needs the file to
                // itself.
                if (!reader.open() || !read.exec(QStringLiteral("BEGIN")) ||
                    !read.exec(QStringLiteral("SELECT count(*) FROM materials")) || !read.next()) {
                    say("failed hold");
                    return 1;
                }
            }
            // Said before the step, while "upgraded" follows its return. The parent can thus tell
            // from the last line which versions the file may hold.
            say("upgrading " + std::to_string(target));
            if (!upgradeStep(database, target)) {
                say("failed " + std::to_string(target));
                return 1;
            }
            say("upgraded " + std::to_string(target));
        }
        const bool done = database.updateSoftwareVersion();
        say(done ? "done" : "failed software");
        return done ? 0 : 1;
    }
    // The bound only keeps a child that is never killed from running for ever.
    for (int batch = 1; batch < 100000; ++batch) {
        std::vector<std::string> paths;
        for (int i = 0; i < kBatch; ++i)
            paths.push_back("/batch" + std::to_string(batch) + "/" + std::to_string(i) + ".jpg");
        std::vector<int> ids;
        // Adds the rows for the paths and fills ids, one for each path; the remaining fields come
        // with the update below. A kill between the two calls leaves rows that hold no values yet,
        // but still a whole batch.
        if (!database.addMaterialDirs(ids, paths, 3))
            return 1;
        // The line gives the batch, its first id and its last id, as in "reserved 3 201 300".
        say("reserved " + std::to_string(batch) + " " + std::to_string(ids.front()) + " " + std::to_string(ids.back()));
        std::vector<MaterialSql> records;
        for (int i = 0; i < kBatch; ++i) {
            // The values depend on the batch and the position, so the parent can work them out
            // again from the line alone: record 7 of batch 3 is "b3_7" with width 3.
            MaterialSql r;
            r.file_name = "b" + std::to_string(batch) + "_" + std::to_string(i);
            r.file_dir = paths[static_cast<size_t>(i)];
            r.pixel_width = batch;
            r.material_flag = 1;
            records.push_back(r);
        }
        // Ids and records belong together by position.
        if (!database.updateMaterialsOneByOne(ids, records))
            return 1;
        // Said only after the update has returned, so the parent may insist on these values
        // whatever happens next.
        say("written " + std::to_string(batch) + " " + std::to_string(ids.front()) + " " + std::to_string(ids.back()));
    }
    return 0;
}

} // namespace

// The child's side, run from main() before the tests (the program's static objects are all
// built by then).
CALIDREX_TEST_CHILD(LibraryKillChild)
{
    // The database path contains the application name, so the child takes the parent's name before
    // it resolves a path; it would look for another file otherwise.
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(qgetenv(kNameVariable)));
    return childWork(qgetenv(kModeVariable).toStdString());
}

namespace {

// The parent's side: it starts this program again as the child, follows the lines the child says,
// kills it at a chosen point and then examines the file left in root.
class LibraryKill : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        usePublicRoot(root.path());
    }
    void start(QProcess& child, const char* mode, int holdStep = 0)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kHoldVariable), QString::number(holdStep));
        environment.insert(QString::fromLatin1(kModeVariable), QString::fromLatin1(mode));
        environment.insert(QString::fromLatin1(kRootVariable), root.path());
        environment.insert(QString::fromLatin1(kNameVariable), QCoreApplication::applicationName());
        // Temporary files that a killed child cannot remove go away with the test's folder.
        environment.insert(QStringLiteral("TMPDIR"), root.path());
        // Keeps messages on standard error from being mixed into the lines that are counted.
        child.setProcessChannelMode(QProcess::SeparateChannels);
        TestChildren::start(child, "LibraryKillChild", environment);
        ASSERT_TRUE(child.waitForStarted(60000));
    }
    // The child's lines (its own, without the test framework's) until it has said count of
    // them, said the wanted one, or ended; a generous deadline.
    static QStringList readLines(QProcess& child, int count, const QString& wanted = QString())
    {
        QStringList lines;
        const QDeadlineTimer deadline(180000);
        while (!deadline.hasExpired()) {
            // Takes complete lines only, so a line cut off by the kill is not reported.
            while (child.canReadLine()) {
                const QString line = QString::fromUtf8(child.readLine()).trimmed();
                if (!line.startsWith(QLatin1String(kPrefix)))
                    continue;
                lines << line.mid(int(qstrlen(kPrefix)));
                if (lines.size() >= count || lines.last() == wanted)
                    return lines;
            }
            // Looked at after the buffered lines have been taken, so that those of a child already
            // ended are still returned.
            if (child.state() == QProcess::NotRunning)
                return lines;
            // Also lets QProcess take in new output, as no event loop runs here. The short wait
            // leads back to the checks of state and deadline.
            child.waitForReadyRead(100);
        }
        return lines;
    }
    // Every line the child said, after it ended.
    static QStringList restOfLines(QProcess& child) { return readLines(child, 1 << 30); }
    // The held step's journal holds data while the child still runs.
    static bool waitForJournal(QProcess& child)
    {
        const QDeadlineTimer deadline(180000);
        const QString journal = databasePath() + QStringLiteral("-journal");
        while (!deadline.hasExpired() && child.state() != QProcess::NotRunning) {
            // A new QFileInfo each time, because an object keeps the size it has read. A journal
            // that does not exist counts as size 0.
            if (QFileInfo(journal).size() > 0)
                return true;
            QThread::msleep(1);
        }
        return false;
    }
    static void kill(QProcess& child)
    {
        // SIGKILL cannot be caught, so the child runs no destructor and no rollback. The check
        // matters: the process id of an ended child is 0, and kill with 0 would hit this program's
        // own process group.
        if (child.state() != QProcess::NotRunning)
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        // Waits until the process is gone and with it its locks on the file.
        child.waitForFinished(60000);
    }
    // The file passes the integrity check through the access layer (which also rolls back a
    // journal left by the killed process) and through the sqlite3 tool.
    static void expectIntact(const std::string& label)
    {
        Sqlink::SqlDatabase db;
        // This open has to come before the sqlite3 tool, which reads through a read-only
        // connection and could not roll back a journal left by the kill.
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
    // Written once and copied for each run, so all runs start from the same bytes. The 50000 rows
    // give the steps many pages to change.
    ASSERT_TRUE(writeOldDatabase(fixture, QStringLiteral("1.0"), 50000));
    // The number of tables and the number of columns in materials. "1.2" adds fusion_match_param
    // (6), "1.3" adds document_property (7) and "1.4" adds the asset_id column (14).
    const QMap<QString, QString> tablesOfVersion = {
        {QStringLiteral("1.0"), QStringLiteral("5 13")}, {QStringLiteral("1.1"), QStringLiteral("5 13")},
        {QStringLiteral("1.2"), QStringLiteral("6 13")}, {QStringLiteral("1.3"), QStringLiteral("7 13")},
        {QStringLiteral("1.4"), QStringLiteral("7 14")}};
    // Indexed by version number, with an empty text at 0: index 3 is "1.2".
    const QStringList versionTexts = {QString(), QStringLiteral("1.0"), QStringLiteral("1.1"), QStringLiteral("1.2"),
                                      QStringLiteral("1.3"), QStringLiteral("1.4")};
    // Killed as each step begins, and inside each step once its journal holds the pages it
    // changes (the step held at its commit); one run is left to finish.
    struct Run
    {
        int step; // 0: not killed
        bool held;
    };
    // With the steps 2 to 5, each taken both ways, this makes eight kills and one run to the end.
    std::vector<Run> runs{{0, false}};
    for (int step = 2; step <= FileMgmtDatabase::kCurrentVersion; ++step)
        for (bool held : {false, true})
            runs.push_back({step, held});
    for (const Run& run : runs) {
        const std::string label = run.step == 0 ? std::string("not killed")
                                                : (run.held ? "killed inside the step to " : "killed as the step begins to ") +
                                                      versionTexts.value(run.step).toStdString();
        QFile::remove(databasePath());
        // An old journal beside the fresh copy could be taken for its own and rolled back into it.
        QFile::remove(databasePath() + QStringLiteral("-journal"));
        QDir().mkpath(LocationsSetting::databaseFilePath(QString()));
        ASSERT_TRUE(QFile::copy(fixture, databasePath()));
        QProcess child;
        start(child, "upgrade", run.held ? run.step : 0);
        QStringList said = readLines(child, 1);
        ASSERT_EQ(said, QStringList{QStringLiteral("open")}) << label;
        if (run.step == 0) {
            ASSERT_TRUE(child.waitForFinished(180000)) << label;
            said += restOfLines(child);
            EXPECT_EQ(said.last(), QStringLiteral("done")) << label << ": " << said.join(' ').toStdString();
            EXPECT_EQ(child.exitCode(), 0) << label;
        } else {
            const QString wanted = QStringLiteral("upgrading %1").arg(run.step);
            // The count is only a limit that is not reached; reading stops at the wanted line or
            // when the child ends.
            said += readLines(child, 1 << 30, wanted);
            ASSERT_EQ(said.last(), wanted) << label << ": " << said.join(' ').toStdString();
            // Without the hold, the kill comes as soon as the line is read, and the step may have
            // got anywhere by then, even to its end.
            if (run.held)
                ASSERT_TRUE(waitForJournal(child)) << label << ": the step wrote no journal";
            kill(child);
            // The child may have said more between the last read and the kill; without these
            // lines, last could be out of date.
            said += restOfLines(child);
        }
        // The child never saw a step fail, and its last line tells how far it came.
        const QString last = said.last();
        EXPECT_FALSE(said.join(' ').contains(QLatin1String("failed"))) << label << ": " << said.join(' ').toStdString();
        const bool inStep = last.startsWith(QLatin1String("upgrading "));
        // "upgrading 4" gives 4; a line with no second word, such as "done", gives 0.
        const int lastStep = last.section(QLatin1Char(' '), 1, 1).toInt();
        // Has to be looked at before expectIntact, whose open rolls the journal back.
        const bool journal = QFileInfo(databasePath() + QStringLiteral("-journal")).size() > 0;
        if (run.held)
            EXPECT_TRUE(inStep && journal) << label << ", last line " << last.toStdString();
        expectIntact(label);
        const QString row = sqliteTool(databasePath(), QStringLiteral("SELECT database_version_num, upgrade_state FROM "
                                                                        "version_upgrade"));
        const QString version = row.section(QLatin1Char('|'), 0, 0);
        // Even a step killed halfway leaves "finished" in the row, since the rollback brings back
        // the version and the state together.
        EXPECT_TRUE(row.endsWith(QStringLiteral("|finished\n"))) << label << ": " << row.toStdString();
        // The version the last line allows: a step said to be under way is either undone or
        // committed just before the kill; a step said to be done is kept.
        if (last == QLatin1String("done") || last.startsWith(QLatin1String("upgraded ")))
            EXPECT_EQ(version, last == QLatin1String("done") ? QStringLiteral("1.4") : versionTexts.value(lastStep))
                << label << ", last line " << last.toStdString();
        else if (inStep)
            EXPECT_TRUE(version == versionTexts.value(lastStep - 1) || version == versionTexts.value(lastStep))
                << label << ", last line " << last.toStdString() << ", version " << version.toStdString();
        else
            ADD_FAILURE() << label << ": an unexpected last line " << last.toStdString();
        // Joins the two counts in one text such as "6 13", to be compared with the table for the
        // version just read.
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
            // Goes on from the version found: at "1.2" the number is 3 and the steps to 4 and 5
            // follow. With the file already at the current version no step runs.
            for (int target = std::max(number + 1, 2); target <= FileMgmtDatabase::kCurrentVersion; ++target)
                ok = ok && upgradeStep(database, target);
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
        // The copy has the template's permissions, and the child needs to write to it.
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        // Gives 1 to 12 lines after "open". A batch says two lines, so an odd count stops after
        // "reserved" and an even one after "written": 5 lines end with batch 3 reserved and batch
        // 2 written.
        const int lines = 1 + static_cast<int>(QRandomGenerator::global()->bounded(12));
        const std::string label = "run " + std::to_string(run) + ", killed after " + std::to_string(lines) + " lines";
        QProcess child;
        start(child, "import");
        // One more for the "open" line.
        const QStringList said = readLines(child, 1 + lines);
        // The child works on until the signal arrives, so the file may hold more than was said.
        // The checks on lines cover what was reported, and the last query covers the rest.
        kill(child);
        ASSERT_EQ(said.size(), 1 + lines) << label;
        expectIntact(label);
        // Every written batch holds exactly its values.
        for (const QString& line : said) {
            // "written 3 201 300" splits into the word, the batch and the first and last id;
            // "open" and "reserved" lines are passed over.
            const QStringList parts = line.split(QLatin1Char(' '));
            if (parts.first() != QLatin1String("written"))
                continue;
            // With that line, row 208 must have the name "b3_7" and the path "/batch3/7.jpg", as
            // 208 - 201 = 7. This relies on a batch having consecutive ids.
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
