#include "platform/sqlink/sqlink.h"

#include "tests/fixtures/core_test_threads.h"
#include "tests/fixtures/file_faults.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <mutex>
#include <ctime>
#include <string>
#include <set>
#include <thread>

using namespace Sqlink;

namespace {
// The connection thread is a QThread: the toolkit's own synchronisation is not instrumented.
const bool g_toolkitSuppressions = (CoreFixtures::useToolkitTsanSuppressions(), true);

QByteArray bytesOf(const std::string& path)
{
    return FileFaults::bytesOf(QString::fromStdString(path));
}

bool damagePages(const std::string& path, int first, int count)
{
    return FileFaults::damageDatabasePages(QString::fromStdString(path), first, count);
}

// The "[FAIL]" lines logged while it lives (from any thread).
class FailureLog
{
public:
    FailureLog()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&FailureLog::handle);
    }
    ~FailureLog()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QStringList lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        if (FailureLog* log = s_current; log && text.startsWith(QLatin1String("[FAIL]"))) {
            std::lock_guard<std::mutex> lock(log->m_mutex);
            log->m_lines << text;
        }
    }
    static FailureLog* s_current;
    QtMessageHandler m_previous = nullptr;
    mutable std::mutex m_mutex;
    QStringList m_lines;
};
FailureLog* FailureLog::s_current = nullptr;

// The tests' files are made on the memory file system where there is one: every commit waits
// for the disk to flush the file, and the threads test makes 4000 commits (36 s on a busy
// machine's disk, 2 s in memory).
QString testFolderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    if (memory.isDir() && memory.isWritable())
        return QStringLiteral("/dev/shm/sqlink-test-XXXXXX");
    return QDir::tempPath() + QStringLiteral("/sqlink-test-XXXXXX");
}

} // namespace

class SqlinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        TestControl::reset();
        TestControl::setLogging(false);
    }
    void TearDown() override
    {
        TestControl::reset();
        TestControl::setLogging(false);
    }
    std::string path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
    // An empty database file with a "materials" table, opened read-write in db.
    void openTable(SqlDatabase& db, const char* name = "lib.db")
    {
        QFile file(QString::fromStdString(path(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ASSERT_TRUE(db.open(path(name), true, ""));
        ASSERT_TRUE(db.exec("CREATE TABLE materials (file_name TEXT, type INTEGER, shoot_time TEXT)"));
    }
    int rowCount(SqlDatabase& db, const std::string& table = "materials")
    {
        SelectQuery q = db.selectQuery("SELECT count(*) FROM " + table);
        return q.first() ? q.getInt(q.fieldIndex("count(*)")) : -1;
    }
    QTemporaryDir dir{testFolderTemplate()};
};

TEST_F(SqlinkTest, OpenRefusesWhatIsNoUsableDatabaseFile)
{
    SqlDatabase db;
    EXPECT_FALSE(db.open(path("missing.db"), true, ""));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("missing.db"))));
    QFile text(QString::fromStdString(path("text.db")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    EXPECT_FALSE(db.open(path("text.db"), true, ""));
    EXPECT_FALSE(db.isOpen());
    openTable(db);
    SqlDatabase other;
    EXPECT_FALSE(other.open(path("lib.db"), true, "secret"));
    EXPECT_FALSE(db.open(path("lib.db"), true, "")); // already open
    SelectQuery mode = db.selectQuery("PRAGMA journal_mode");
    ASSERT_TRUE(mode.first());
    EXPECT_EQ(mode.getString(0), "delete");
    // Read-only: reads work, writes are refused.
    ASSERT_TRUE(other.open(path("lib.db"), false, ""));
    EXPECT_EQ(rowCount(other), 0);
    EXPECT_FALSE(other.exec("INSERT INTO materials (type) VALUES (1)"));
}

TEST_F(SqlinkTest, ExecRunsExactlyOneStatementAndTransactionsAreChecked)
{
    SqlDatabase db;
    openTable(db);
    EXPECT_FALSE(db.exec("INSERT INTO materials (type) VALUES (1); INSERT INTO materials (type) VALUES (2)"));
    EXPECT_EQ(rowCount(db), 0);
    EXPECT_TRUE(db.exec("INSERT INTO materials (type) VALUES (1);"));
    int changed = -1;
    EXPECT_TRUE(db.exec("UPDATE materials SET type = 2", &changed));
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(db.commit());
    EXPECT_FALSE(db.rollback());
    ASSERT_TRUE(db.begin());
    EXPECT_TRUE(db.inTransaction());
    EXPECT_FALSE(db.begin());
    EXPECT_FALSE(db.close());
    EXPECT_FALSE(db.backupTo(path("copy.db")));
    EXPECT_TRUE(db.exec("INSERT INTO materials (type) VALUES (3)"));
    EXPECT_TRUE(db.rollback());
    EXPECT_FALSE(db.commit());
    EXPECT_EQ(rowCount(db), 1);
    ASSERT_TRUE(db.begin());
    EXPECT_TRUE(db.exec("INSERT INTO materials (type) VALUES (4)"));
    EXPECT_TRUE(db.commit());
    EXPECT_EQ(rowCount(db), 2);
    EXPECT_FALSE(db.exec("SELECT nothing FROM nowhere"));
    EXPECT_FALSE(db.lastErrorText().empty());
    // close releases the file: it can be removed and the name reused.
    EXPECT_TRUE(db.close());
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.exec("INSERT INTO materials (type) VALUES (5)"));
    EXPECT_TRUE(QFile::remove(QString::fromStdString(path("lib.db"))));
}

TEST_F(SqlinkTest, ColumnNamesAndGetterRules)
{
    SqlDatabase db;
    openTable(db);
    ASSERT_TRUE(db.exec("INSERT INTO materials (file_name, type, shoot_time) VALUES (?, ?, ?)",
                        Row{std::string("a.jpg"), int64_t(4294967295), std::string("2024-05-01 09:07:03")}));
    ASSERT_TRUE(db.exec("INSERT INTO materials (file_name, type, shoot_time) VALUES (NULL, NULL, NULL)"));
    SelectQuery id = db.selectQuery("SELECT last_insert_rowid()");
    ASSERT_TRUE(id.first());
    EXPECT_EQ(id.getInt(id.fieldIndex("last_insert_rowid()")), 2);
    SelectQuery q = db.selectQuery("SELECT rowid, * FROM materials ORDER BY rowid");
    EXPECT_EQ(q.fieldIndex("rowid"), 0);
    EXPECT_EQ(q.fieldIndex("shoot_time"), 3);
    EXPECT_EQ(q.fieldIndex("absent"), -1);
    // No current row yet.
    EXPECT_EQ(q.getInt(1), 0);
    EXPECT_EQ(q.getString(1), "");
    EXPECT_EQ(q.getDateTime(3), kNoDateTime);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.getInt(q.fieldIndex("type")), -1); // 4294967295 wraps modulo 2^32
    EXPECT_EQ(q.getString(q.fieldIndex("type")), "4294967295");
    EXPECT_EQ(q.getDateTime(3), parseLocalDateTime("2024-05-01 09:07:03"));
    for (int bad : {-1, 4, 1000}) {
        EXPECT_EQ(q.getInt(bad), 0);
        EXPECT_EQ(q.getString(bad), "");
        EXPECT_EQ(q.getDateTime(bad), kNoDateTime);
        EXPECT_TRUE(q.isNull(bad));
    }
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.isNull(1));
    EXPECT_EQ(q.getInt(2), 0);
    EXPECT_EQ(q.getString(1), "");
    EXPECT_EQ(q.getDateTime(3), kNoDateTime);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(q.getInt(0), 0);
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.getInt(0), 1);
    // A copy made on a row reads that row and moves on by itself, also once the source has
    // gone; so do a moved result and one assigned.
    ASSERT_TRUE(q.next());
    SelectQuery copy = q;
    EXPECT_EQ(copy.getInt(0), 2);
    EXPECT_TRUE(copy.isNull(1));
    EXPECT_FALSE(copy.next());
    EXPECT_EQ(copy.getInt(0), 0);
    EXPECT_EQ(q.getInt(0), 2);
    SelectQuery onRow = q;
    q = SelectQuery();
    EXPECT_EQ(onRow.getInt(0), 2);
    SelectQuery moved = std::move(onRow);
    EXPECT_EQ(moved.getInt(0), 2);
    EXPECT_EQ(onRow.getInt(0), 0);
    q = moved;
    moved = SelectQuery();
    EXPECT_EQ(q.getInt(0), 2);
    EXPECT_TRUE(q.isNull(1));
    moved = std::move(q);
    EXPECT_EQ(moved.getInt(0), 2);
    EXPECT_FALSE(moved.next());
    // A failed query is a result without rows.
    SelectQuery failed = db.selectQuery("SELECT * FROM nowhere");
    EXPECT_FALSE(failed.first());
    EXPECT_FALSE(failed.next());
    EXPECT_EQ(failed.fieldIndex("rowid"), -1);
}

TEST_F(SqlinkTest, OddStoredValuesReadByTheGetterRules)
{
    SqlDatabase db;
    openTable(db);
    ASSERT_TRUE(db.exec("INSERT INTO materials VALUES ('x', 'garbage', 'garbage')"));
    ASSERT_TRUE(db.exec("INSERT INTO materials VALUES ('y', 1099511627776, '')"));
    ASSERT_TRUE(db.exec("INSERT INTO materials VALUES ('z', 1e300, 20240501)"));
    ASSERT_TRUE(db.exec("INSERT INTO materials VALUES (x'414243', 12.75, '2024')"));
    SelectQuery q = db.selectQuery("SELECT * FROM materials ORDER BY rowid");
    // A number read as a date-time is read as its text.
    const struct
    {
        int type;
        int64_t time;
        int64_t typeTime;
    } expected[] = {{0, kNoDateTime, kNoDateTime},
                    {0, kNoDateTime, kNoDateTime},
                    {0, parseLocalDateTime("20240501"), parseLocalDateTime("1e+300")},
                    {12, parseLocalDateTime("2024"), parseLocalDateTime("12.75")}};
    for (const auto& row : expected) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.getInt(1), row.type);
        EXPECT_EQ(q.getDateTime(2), row.time);
        EXPECT_EQ(q.getDateTime(1), row.typeTime);
    }
    EXPECT_EQ(q.getString(0), "ABC");
}

TEST_F(SqlinkTest, BoundTextsComeBackExactAndRunNothing)
{
    SqlDatabase db;
    openTable(db);
    const std::vector<std::string> texts = {"a'); DELETE FROM materials;--", "O'Brien", "a''b", "%1%2%3",
                                            "Grad\xC2\xB0", "C:\\Bilder\\\xE7\x83\xAD.jpg", std::string(600, 'x')};
    for (const std::string& text : texts)
        ASSERT_TRUE(db.exec("INSERT INTO materials (file_name, type) VALUES (?, ?)", Row{text, int64_t(1)}));
    SelectQuery q = db.selectQuery("SELECT file_name FROM materials WHERE type = ? ORDER BY rowid", Row{int64_t(1)});
    for (const std::string& text : texts) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.getString(0), text);
    }
    EXPECT_FALSE(q.next());
}

// A text that is not valid UTF-8 is stored as the toolkit's conversion of it (each bad
// sequence replaced), whether bound once or row by row, and read back as stored.
TEST_F(SqlinkTest, InvalidUtf8TextsAreStoredAsTheToolkitConvertsThem)
{
    SqlDatabase db;
    openTable(db);
    const std::vector<std::string> texts = {"bad\xFF end", "cut \xC3", "\xED\xA0\x80 surrogate", "Grad\xC2\xB0 ok",
                                            "surrogate \xED\xA0\x80"};
    for (const std::string& text : texts)
        ASSERT_TRUE(db.exec("INSERT INTO materials (file_name, type) VALUES (?, 2)", Row{text}));
    std::vector<Row> rows;
    for (const std::string& text : texts)
        rows.push_back(Row{text});
    ASSERT_TRUE(db.execMany("INSERT INTO materials (file_name, type) VALUES (?, 3)", rows));
    for (int64_t type : {2, 3}) {
        SelectQuery q = db.selectQuery("SELECT file_name FROM materials WHERE type = ? ORDER BY rowid", Row{type});
        for (const std::string& text : texts) {
            ASSERT_TRUE(q.next());
            const QByteArray converted = QString::fromUtf8(text.data(), int(text.size())).toUtf8();
            EXPECT_EQ(q.getString(0), converted.toStdString()) << type;
        }
        EXPECT_FALSE(q.next());
    }
}

TEST_F(SqlinkTest, ExecManyStopsAtTheFirstFailure)
{
    SqlDatabase db;
    openTable(db);
    ASSERT_TRUE(db.exec("CREATE UNIQUE INDEX unique_name ON materials (file_name)"));
    EXPECT_TRUE(db.execMany("INSERT INTO materials (file_name) VALUES (?)", {}));
    EXPECT_FALSE(db.execMany("INSERT INTO materials (file_name) VALUES (?)",
                             {Row{std::string("a")}, Row{std::string("a")}, Row{std::string("b")}}));
    EXPECT_NE(db.lastErrorText(), "");
    // (the rows before the failure stay, "b" after it is not written)
    EXPECT_TRUE(db.execMany("INSERT INTO materials (file_name) VALUES (?)", {Row{std::string("c")}, Row{std::string("d")}}));
    EXPECT_EQ(db.lastErrorText(), "");
    EXPECT_EQ(rowCount(db), 3);
    // A row with too few values, and a planned failure of the second row while nothing is
    // logged: the rows before it stay, and the statement runs again afterwards.
    EXPECT_FALSE(db.execMany("INSERT INTO materials (file_name, type) VALUES (?, ?)",
                             {Row{std::string("e"), int64_t(1)}, Row{std::string("f")}}));
    EXPECT_EQ(rowCount(db), 4);
    TestControl::failCall(TestControl::Operation::Exec, 2, "INSERT");
    EXPECT_FALSE(db.execMany("INSERT INTO materials (file_name, type) VALUES (?, ?)",
                             {Row{std::string("g"), int64_t(2)}, Row{std::string("h"), int64_t(3)}}));
    EXPECT_EQ(db.lastErrorText(), "planned failure");
    EXPECT_EQ(rowCount(db), 5);
    EXPECT_TRUE(TestControl::calls().empty());
    EXPECT_TRUE(db.execMany("INSERT INTO materials (file_name, type) VALUES (?, ?)", {Row{std::string("h"), int64_t(3)}}));
    SelectQuery q = db.selectQuery("SELECT file_name, type FROM materials WHERE rowid > 3 ORDER BY rowid");
    std::string rows;
    while (q.next())
        rows += q.getString(0) + std::to_string(q.getInt(1)) + (q.isNull(1) ? "null " : " ");
    EXPECT_EQ(rows, "e1 g2 h3 ");
}

TEST_F(SqlinkTest, TestControlLogsCallsAndFailsThePlannedOne)
{
    SqlDatabase db;
    openTable(db);
    TestControl::setLogging(true);
    TestControl::failCall(TestControl::Operation::Exec, 2, "INSERT");
    EXPECT_TRUE(db.exec("UPDATE materials SET type = 1"));
    EXPECT_TRUE(db.exec("INSERT INTO materials (type) VALUES (?)", Row{int64_t(7)}));
    EXPECT_FALSE(db.exec("INSERT INTO materials (type) VALUES (?)", Row{int64_t(8)}));
    EXPECT_TRUE(db.exec("INSERT INTO materials (type) VALUES (?)", Row{int64_t(9)}));
    const std::vector<TestControl::Call> calls = TestControl::calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2].operation, TestControl::Operation::Exec);
    EXPECT_EQ(calls[2].sql, "INSERT INTO materials (type) VALUES (?)");
    EXPECT_EQ(calls[2].values, (Row{int64_t(8)}));
    EXPECT_EQ(rowCount(db), 2);
    // A planned commit failure abandons the transaction.
    TestControl::failCall(TestControl::Operation::Commit, 1);
    ASSERT_TRUE(db.begin());
    EXPECT_TRUE(db.exec("INSERT INTO materials (type) VALUES (10)"));
    EXPECT_FALSE(db.commit());
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(rowCount(db), 2);
    for (auto operation : {TestControl::Operation::Select, TestControl::Operation::Begin,
                           TestControl::Operation::Close, TestControl::Operation::Backup}) {
        TestControl::failCall(operation, 1);
    }
    EXPECT_EQ(rowCount(db), -1);
    EXPECT_FALSE(db.begin());
    EXPECT_FALSE(db.close());
    EXPECT_TRUE(db.isOpen());
    EXPECT_FALSE(db.backupTo(path("copy.db")));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("copy.db"))));
    TestControl::failCall(TestControl::Operation::Open, 1);
    SqlDatabase other;
    EXPECT_FALSE(other.open(path("lib.db"), true, ""));
}

TEST_F(SqlinkTest, BackupIsACheckedCopyAndAFailureLeavesTheOldFile)
{
    SqlDatabase db;
    openTable(db);
    ASSERT_TRUE(db.execMany("INSERT INTO materials (file_name) VALUES (?)",
                            {Row{std::string("a")}, Row{std::string("b")}}));
    const std::string target = path("backup.db");
    {
        QFile old(QString::fromStdString(target));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    ASSERT_TRUE(db.backupTo(target));
    SqlDatabase copy;
    ASSERT_TRUE(copy.open(target, false, ""));
    EXPECT_EQ(rowCount(copy), 2);
    SelectQuery check = copy.selectQuery("PRAGMA integrity_check");
    ASSERT_TRUE(check.first());
    EXPECT_EQ(check.getString(0), "ok");
    ASSERT_TRUE(copy.close());
    // A folder that does not exist: false, nothing left behind.
    EXPECT_FALSE(db.backupTo(path("missing/backup.db")));
    // A target that cannot be replaced (a non-empty folder) stays as it was.
    QDir(dir.path()).mkpath(QStringLiteral("busy/inner"));
    EXPECT_FALSE(db.backupTo(path("busy")));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path("busy/inner"))).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << QDir(dir.path()).entryList(QDir::Files).join(',').toStdString();
}

TEST_F(SqlinkTest, ManyThreadsShareOneConnection)
{
    SqlDatabase db;
    openTable(db);
    constexpr int kThreads = 8;
    constexpr int kCalls = 500;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) {
                const std::string name = std::to_string(t) + "-" + std::to_string(i);
                switch (i % 4) {
                case 0:
                case 1:
                    if (!db.exec("INSERT INTO materials (file_name, type) VALUES (?, ?)", Row{name, int64_t(t)}))
                        ++failures;
                    break;
                case 2:
                    if (!db.execMany("INSERT INTO materials (file_name, type) VALUES (?, ?)",
                                     {Row{name + "a", int64_t(t)}, Row{name + "b", int64_t(t)}}))
                        ++failures;
                    break;
                default: {
                    SelectQuery q = db.selectQuery("SELECT count(*) FROM materials WHERE type = ?", Row{int64_t(t)});
                    if (!q.first() || q.getInt(0) < i)
                        ++failures;
                }
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(rowCount(db), kThreads * kCalls);
    SelectQuery names = db.selectQuery("SELECT count(DISTINCT file_name) FROM materials");
    ASSERT_TRUE(names.first());
    EXPECT_EQ(names.getInt(0), kThreads * kCalls);
}

TEST_F(SqlinkTest, ACallOnTheConnectionThreadRunsDirectly)
{
    SqlDatabase db;
    openTable(db);
    bool inserted = false;
    int rows = -1;
    TestControlRunOnConnectionThread(db, [&] {
        inserted = db.exec("INSERT INTO materials (type) VALUES (1)");
        rows = rowCount(db);
    });
    EXPECT_TRUE(inserted);
    EXPECT_EQ(rows, 1);
}

// A query or an execMany made while another call holds the connection runs after that call,
// never beside it on its own thread: it sees everything the call wrote (the call goes on
// writing for a while once the other is about to be made).
TEST_F(SqlinkTest, ACallMadeWhileAnotherRunsWaitsForIt)
{
    const std::string query = "SELECT count(*), max(type) FROM materials";
    const std::string insertCount = "INSERT INTO materials (file_name, type) SELECT ?, count(*) FROM materials";
    for (const bool select : {true, false}) {
        SCOPED_TRACE(select ? "selectQuery" : "execMany");
        SqlDatabase db;
        openTable(db, select ? "select.db" : "execmany.db");
        std::atomic<bool> inside{false};
        std::atomic<bool> calling{false};
        std::atomic<bool> sawCall{false};
        std::thread holder([&] {
            TestControlRunOnConnectionThread(db, [&] {
                db.exec("INSERT INTO materials (type) VALUES (1)");
                inside = true;
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                while (!(sawCall = calling.load()) && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                db.begin();
                db.execMany("INSERT INTO materials (type) VALUES (?)", std::vector<Row>(500, Row{int64_t(2)}));
                db.commit();
            });
        });
        const bool entered = CoreFixtures::waitUntil([&] { return inside.load(); });
        calling = true;
        int seen = -1;
        if (entered && select) {
            SelectQuery q = db.selectQuery(query);
            seen = q.first() ? q.getInt(0) : -1;
        } else if (entered && db.execMany(insertCount, {Row{std::string("count")}})) {
            SelectQuery q = db.selectQuery("SELECT type FROM materials WHERE file_name = 'count'");
            seen = q.first() ? q.getInt(0) : -1;
        }
        holder.join();
        ASSERT_TRUE(entered);
        EXPECT_TRUE(sawCall.load());
        EXPECT_EQ(seen, 501);
    }
}

// One statement read again and again with results of very different sizes (none, one row,
// thousands of rows with long texts, then fewer again) gives every value as the engine
// stores it, compared with a separate connection's reading of the same rows.
TEST_F(SqlinkTest, ResultsOfChangingSizesHoldTheStoredValues)
{
    SqlDatabase db;
    openTable(db, "mixed.db");
    ASSERT_TRUE(db.exec("CREATE TABLE mixed (k INTEGER, i, r, t, b)"));
    std::vector<Row> rows;
    // Integers at the edges of what a result keeps in place and of 64 bits.
    const int64_t edges[] = {INT64_MIN, INT64_MAX, int64_t(1) << 61, -(int64_t(1) << 61),
                             (int64_t(1) << 61) - 1, -(int64_t(1) << 61) - 1, int64_t(1) << 62, -(int64_t(1) << 62)};
    for (int k = 0; k < 3000; ++k) {
        const int64_t big = (int64_t(k) * 2654435761LL) ^ (int64_t(1) << 40);
        const int64_t integer = k % 17 == 4 ? edges[k % 8] : k % 2 ? big : -big;
        std::string text(static_cast<size_t>(k * 37 % 701), static_cast<char>('a' + k % 26));
        if (k % 13 == 1)
            text += "Grad\xC2\xB0\xE7\x83\xAD";
        rows.push_back(Row{int64_t(k), k % 5 == 0 ? Value() : Value(integer),
                           k % 7 == 0 ? Value() : Value(k * 0.37 - 100.0), k % 11 == 0 ? Value(std::string()) : Value(text),
                           k % 3 == 0 ? Value(std::string(1 + k % 9, '\0') + "z") : Value()});
    }
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(db.execMany("INSERT INTO mixed VALUES (?, ?, ?, ?, ?)", rows));
    ASSERT_TRUE(db.exec("UPDATE mixed SET b = CAST(b AS BLOB) WHERE b IS NOT NULL"));
    ASSERT_TRUE(db.commit());

    sqlite3* reference = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path("mixed.db").c_str(), &reference, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const std::string sql = "SELECT * FROM mixed WHERE k >= ? AND k < ? ORDER BY k";
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reference, sql.c_str(), -1, &statement, nullptr), SQLITE_OK);
    const std::pair<int, int> ranges[] = {{0, 0}, {7, 8}, {0, 3000}, {0, 3000}, {2990, 3000}, {100, 2900}, {5, 5}};
    for (const auto& [from, to] : ranges) {
        SCOPED_TRACE(std::to_string(from) + ".." + std::to_string(to));
        SelectQuery q = db.selectQuery(sql, Row{int64_t(from), int64_t(to)});
        ASSERT_TRUE(q.succeeded());
        EXPECT_EQ(q.rowCount(), to - from);
        sqlite3_bind_int64(statement, 1, from);
        sqlite3_bind_int64(statement, 2, to);
        int mismatches = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ASSERT_TRUE(q.next());
            ASSERT_EQ(q.columnCount(), sqlite3_column_count(statement));
            for (int c = 0; c < q.columnCount(); ++c) {
                Value expected;
                switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    expected = int64_t(sqlite3_column_int64(statement, c));
                    break;
                case SQLITE_FLOAT:
                    expected = sqlite3_column_double(statement, c);
                    break;
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, c));
                    expected = std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(statement, c)));
                    break;
                }
                default:
                    break;
                }
                if (q.value(c) != expected || q.isNull(c) != (expected.index() == 0))
                    ++mismatches;
                if (expected.index() == 3 && q.getString(c) != std::get<std::string>(expected))
                    ++mismatches;
                if (expected.index() == 1 &&
                    q.getInt(c) != static_cast<int>(static_cast<uint32_t>(std::get<int64_t>(expected))))
                    ++mismatches;
            }
        }
        sqlite3_reset(statement);
        EXPECT_FALSE(q.next());
        EXPECT_EQ(mismatches, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(reference);
}

TEST_F(SqlinkTest, ExecManyGivesTheNewRowIdsAndStatementsAreReused)
{
    SqlDatabase db;
    openTable(db);
    std::vector<int64_t> ids;
    ASSERT_TRUE(db.execMany("INSERT INTO materials (file_name) VALUES (?)",
                            {Row{std::string("a")}, Row{std::string("b")}, Row{std::string("c")}}, &ids));
    EXPECT_EQ(ids, (std::vector<int64_t>{1, 2, 3}));
    // The same statement text again, after a schema change and around a backup: still right.
    for (int round = 0; round < 3; ++round) {
        SelectQuery q = db.selectQuery("SELECT count(*) FROM materials WHERE file_name = ?", Row{std::string("b")});
        ASSERT_TRUE(q.first());
        EXPECT_EQ(q.getInt(0), 1 + round);
        ASSERT_TRUE(db.exec("INSERT INTO materials (file_name) VALUES (?)", Row{std::string("b")}));
        ASSERT_TRUE(db.exec(round == 0 ? "ALTER TABLE materials ADD extra TEXT" : "UPDATE materials SET type = 1"));
        ASSERT_TRUE(db.backupTo(path("copy.db")));
    }
    EXPECT_TRUE(db.close());
}

// Queries: one statement only, values as stored (quoted names as the engine gives them, text
// bytes exact), columns as they are after a schema change, and a closed connection reads
// nothing.
TEST_F(SqlinkTest, QueriesReadOneStatementWithItsCurrentColumns)
{
    SqlDatabase db;
    openTable(db);
    ASSERT_TRUE(db.exec("INSERT INTO materials VALUES (?, ?, ?)",
                        Row{std::string("Grad\xC2\xB0 a'b"), int64_t(4294967295), std::monostate()}));
    struct Case
    {
        const char* sql;
        Row params;
        int rows; // -1: the query fails (no rows, an error text)
    } cases[] = {
        {"SELECT * FROM materials; DELETE FROM materials", {}, -1},
        {"SELECT * FROM materials WHERE type = ?", {}, -1},
        {"SELECT nothing FROM nowhere", {}, -1},
        {"SELECT * FROM materials WHERE type = ?", {int64_t(4294967295)}, 1},
        {"SELECT * FROM materials WHERE file_name = ?", {std::string("x")}, 0},
        {"  SELECT * FROM materials ;  \n", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        SelectQuery q = db.selectQuery(c.sql, c.params);
        EXPECT_EQ(q.rowCount(), c.rows < 0 ? 0 : c.rows);
        EXPECT_EQ(db.lastErrorText().empty(), c.rows >= 0);
    }
    EXPECT_EQ(rowCount(db), 1);
    SelectQuery q = db.selectQuery("SELECT file_name AS \"na\"\"me\", type, shoot_time FROM materials");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.columnNames(), (std::vector<std::string>{"name", "type", "shoot_time"}));
    EXPECT_EQ(q.getString(0), "Grad\xC2\xB0 a'b");
    EXPECT_EQ(q.getInt(1), -1);
    EXPECT_TRUE(q.isNull(2));
    // The same text after a column is added: the new column is there.
    const std::string all = "SELECT * FROM materials";
    EXPECT_EQ(db.selectQuery(all).columnCount(), 3);
    ASSERT_TRUE(db.exec("ALTER TABLE materials ADD extra TEXT DEFAULT 'e'"));
    q = db.selectQuery(all);
    ASSERT_TRUE(q.first());
    ASSERT_EQ(q.columnCount(), 4);
    EXPECT_EQ(q.getString(q.fieldIndex("extra")), "e");
    EXPECT_TRUE(db.close());
    EXPECT_EQ(db.selectQuery(all).rowCount(), 0);
    EXPECT_FALSE(db.lastErrorText().empty());
}

// Reading date-times in time order (the same hour again and again) gives what mktime gives,
// also across daylight-saving changes (Lord Howe moves by half an hour) and after TZ changes.
TEST(SqlinkDateTime, LocalTimesInTimeOrderMatchMktime)
{
    const QByteArray oldZone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    auto mktimeOf = [](int year, int month, int day, int hour, int minute, int second) {
        struct tm parts = {};
        parts.tm_year = year - 1900;
        parts.tm_mon = month - 1;
        parts.tm_mday = day;
        parts.tm_hour = hour;
        parts.tm_min = minute;
        parts.tm_sec = second;
        parts.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&parts));
    };
    const struct
    {
        const char* zone;
        int year, month, day;
    } days[] = {{"UTC", 2024, 5, 1}, {"Europe/Berlin", 2024, 3, 31}, {"Europe/Berlin", 2024, 10, 27},
                {"Australia/Lord_Howe", 2024, 4, 7}, {"Australia/Lord_Howe", 2024, 10, 6}, {"Europe/Berlin", 2024, 5, 1}};
    for (const auto& day : days) {
        qputenv("TZ", day.zone);
        tzset();
        for (int hour = 0; hour < 5; ++hour)
            for (int minute = 0; minute < 60; minute += 7)
                for (int second : {0, 29, 59}) {
                    char text[32];
                    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", day.year, day.month, day.day,
                                  hour, minute, second);
                    // A time that is skipped or repeated has no single answer; on Lord Howe
                    // 02:30-02:59 of the spring day exists once, inside a half-skipped hour.
                    const bool halfHour = day.month == 10 && hour == 2 && minute >= 30 &&
                                          std::string(day.zone) == "Australia/Lord_Howe";
                    if ((hour == 1 || hour == 2) && !halfHour)
                        continue;
                    EXPECT_EQ(parseLocalDateTime(text), mktimeOf(day.year, day.month, day.day, hour, minute, second))
                        << day.zone << " " << text;
                }
    }
    if (hadZone)
        qputenv("TZ", oldZone);
    else
        qunsetenv("TZ");
    tzset();
}

// Rows hold several date-times of different days and hours, read in turn: each still gives
// what mktime gives, across daylight-saving changes (Berlin's skipped and repeated hours, Lord
// Howe's half-hour shift, a southern-hemisphere zone), for many hours met over and over, with
// ASCII blanks before the fields, and after the zone changes between two readings of the same
// texts.
TEST(SqlinkDateTime, LocalTimesOfInterleavedHoursMatchMktime)
{
    const QByteArray oldZone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    struct Stamp
    {
        int year, month, day, hour, minute, second;
    };
    std::vector<Stamp> stamps;
    const Stamp days[] = {{2024, 3, 31, 0, 0, 0}, {2024, 10, 27, 0, 0, 0}, {2024, 4, 7, 0, 0, 0},
                          {2024, 10, 6, 0, 0, 0},  {2024, 5, 1, 0, 0, 0},   {2023, 12, 31, 0, 0, 0}};
    for (int hour = 0; hour < 24; ++hour)
        for (const Stamp& d : days)
            stamps.push_back({d.year, d.month, d.day, hour, (hour * 13 + d.day) % 60, (hour * 7 + d.month) % 60});
    // Times that are skipped or repeated somewhere have no single answer: left out.
    auto ambiguous = [](const Stamp& t) { return t.hour >= 1 && t.hour <= 3; };
    const char* const zones[] = {"Europe/Berlin", "Australia/Lord_Howe", "UTC", "Europe/Berlin", "America/Santiago"};
    const char* const blanks[] = {"", " ", "\t", "\n \v", "\f\r"};
    for (const char* zone : zones) {
        qputenv("TZ", zone);
        tzset();
        for (int pass = 0; pass < 3; ++pass)
            for (size_t i = 0; i < stamps.size(); ++i) {
                // Alternating between two far-apart stamps, as the date-times of one row do.
                const Stamp& t = stamps[pass == 1 ? stamps.size() - 1 - i : (i * 7 + size_t(pass)) % stamps.size()];
                if (ambiguous(t))
                    continue;
                struct tm parts = {};
                parts.tm_year = t.year - 1900;
                parts.tm_mon = t.month - 1;
                parts.tm_mday = t.day;
                parts.tm_hour = t.hour;
                parts.tm_min = t.minute;
                parts.tm_sec = t.second;
                parts.tm_isdst = -1;
                const int64_t expected = static_cast<int64_t>(std::mktime(&parts));
                char text[64];
                std::snprintf(text, sizeof text, "%s%04d-%02d-%02d%s %02d:%02d:%02d", blanks[i % 5], t.year, t.month,
                              t.day, blanks[(i + pass) % 5], t.hour, t.minute, t.second);
                ASSERT_EQ(parseLocalDateTime(text), expected) << zone << " " << text;
            }
    }
    if (hadZone)
        qputenv("TZ", oldZone);
    else
        qunsetenv("TZ");
    tzset();
}

namespace {

// A table of 3000 rows of different texts (about 90 pages) in path.
void writeManyRows(SqlDatabase& db, const std::string& path)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(db.open(path, true, ""));
    ASSERT_TRUE(db.exec("CREATE TABLE materials (file_name TEXT, type INTEGER, shoot_time TEXT)"));
    std::vector<Row> rows;
    for (int i = 0; i < 3000; ++i)
        rows.push_back(Row{std::string(60 + i % 50, static_cast<char>('a' + i % 26)) + std::to_string(i),
                           int64_t(i % 7), std::string("2024-01-02 03:04:05")});
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(db.execMany("INSERT INTO materials (file_name, type, shoot_time) VALUES (?, ?, ?)", rows));
    ASSERT_TRUE(db.commit());
}

} // namespace

TEST_F(SqlinkTest, ADamagedFileIsNotOpenedAndStaysAsItWas)
{
    const std::string file = path("damaged.db");
    {
        SqlDatabase db;
        writeManyRows(db, file);
        ASSERT_TRUE(db.close());
    }
    // Undamaged, it opens both ways.
    for (bool writable : {true, false}) {
        SqlDatabase db;
        EXPECT_TRUE(db.open(file, writable, "")) << writable;
        EXPECT_EQ(db.openFailure(), SqlDatabase::OpenFailure::None);
    }
    ASSERT_TRUE(damagePages(file, 30, 4));
    const QByteArray damaged = bytesOf(file);
    for (bool writable : {true, false}) {
        SqlDatabase db;
        EXPECT_FALSE(db.open(file, writable, "")) << writable;
        EXPECT_EQ(db.openFailure(), SqlDatabase::OpenFailure::Damaged) << writable;
        EXPECT_FALSE(db.isOpen());
        EXPECT_FALSE(db.exec("INSERT INTO materials (type) VALUES (1)"));
    }
    EXPECT_EQ(bytesOf(file), damaged);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(file + "-journal")));
}

// A file another process holds locked while this one starts (an instance beside it writing
// a transaction) is busy, not damaged: it is never refused as damaged and opens once the lock
// is gone.
TEST_F(SqlinkTest, AFileLockedByAnotherConnectionIsNotTakenForDamaged)
{
    const std::string file = path("locked.db");
    {
        SqlDatabase db;
        writeManyRows(db, file);
        ASSERT_TRUE(db.close());
    }
    const QByteArray before = bytesOf(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        SqlDatabase db;
        db.open(file, true, "");
        EXPECT_NE(db.openFailure(), SqlDatabase::OpenFailure::Damaged);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(bytesOf(file), before);
    SqlDatabase db;
    EXPECT_TRUE(db.open(file, true, ""));
    EXPECT_TRUE(db.exec("INSERT INTO materials (type) VALUES (1)"));
}

TEST_F(SqlinkTest, AQueryOverADamagedPageFailsInsteadOfReadingNoRows)
{
    const std::string file = path("damaged.db");
    SqlDatabase db;
    writeManyRows(db, file);
    SelectQuery none = db.selectQuery("SELECT file_name FROM materials WHERE type = ?", Row{int64_t(9)});
    EXPECT_TRUE(none.succeeded());
    EXPECT_EQ(none.rowCount(), 0);
    SelectQuery all = db.selectQuery("SELECT file_name FROM materials WHERE type = ?", Row{int64_t(3)});
    EXPECT_TRUE(all.succeeded());
    int typeThree = 0;
    for (int i = 0; i < 3000; ++i)
        typeThree += i % 7 == 3;
    EXPECT_EQ(all.rowCount(), typeThree);
    // The file damaged under the open connection (a disk fault, another program).
    ASSERT_TRUE(damagePages(file, 30, 4));
    for (const char* sql : {"SELECT file_name FROM materials WHERE type = ?", "SELECT count(*) FROM materials WHERE type = ?"}) {
        SelectQuery broken = db.selectQuery(sql, Row{int64_t(3)});
        EXPECT_FALSE(broken.succeeded()) << sql;
        EXPECT_EQ(broken.rowCount(), 0) << sql;
        EXPECT_FALSE(broken.next()) << sql;
        EXPECT_FALSE(db.lastErrorText().empty()) << sql;
    }
    // A statement the engine refuses and a planned failure fail the same way.
    EXPECT_FALSE(db.selectQuery("SELECT nothing FROM nowhere").succeeded());
    TestControl::failCall(TestControl::Operation::Select, 1);
    EXPECT_FALSE(db.selectQuery("SELECT 1").succeeded());
    EXPECT_TRUE(db.selectQuery("SELECT 1").succeeded());
}

TEST_F(SqlinkTest, AFileThatCanOnlyBeReadIsNotOpenedForWriting)
{
    const std::string file = path("locked.db");
    {
        SqlDatabase db;
        openTable(db, "locked.db");
        ASSERT_TRUE(db.exec("INSERT INTO materials (type) VALUES (7)"));
        ASSERT_TRUE(db.close());
    }
    const QByteArray before = bytesOf(file);
    auto refusedForWriting = [&](const char* how) {
        SqlDatabase db;
        EXPECT_FALSE(db.open(file, true, "")) << how;
        EXPECT_EQ(db.openFailure(), SqlDatabase::OpenFailure::ReadOnly) << how;
        EXPECT_FALSE(db.isOpen()) << how;
        EXPECT_FALSE(db.begin()) << how;
        // Asked for reading only, it opens.
        ASSERT_TRUE(db.open(file, false, "")) << how;
        EXPECT_EQ(db.openFailure(), SqlDatabase::OpenFailure::None) << how;
        EXPECT_EQ(rowCount(db), 1) << how;
        EXPECT_EQ(bytesOf(file), before) << how;
    };
    // The file layer gives the file for reading only, as a file without write permission
    // gives it to anyone but root.
    TestControl::setFileFault(TestControl::FileFault::ReadOnlyDatabase, true, "locked.db");
    refusedForWriting("read-only file layer");
    TestControl::setFileFault(TestControl::FileFault::ReadOnlyDatabase, false, "locked.db");
    // The file made immutable, which root cannot pass either (where this user and the file
    // system can set the flag).
    FileFaults::ImmutableFile locked(QString::fromStdString(file));
    if (locked.isSet())
        refusedForWriting("immutable file");
}

TEST_F(SqlinkTest, ASettingTheEngineDoesNotTakeIsLogged)
{
    const std::string file = path("wal.db");
    // Another connection keeps the file in write-ahead mode, which cannot be left meanwhile.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA journal_mode=WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        FailureLog log;
        SqlDatabase db;
        ASSERT_TRUE(db.open(file, true, ""));
        const QStringList lines = log.lines();
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.first().contains(QLatin1String("journal_mode wal instead of DELETE"))) << lines.first().toStdString();
    }
    sqlite3_close(holder);
    // Alone, the setting takes and nothing is logged.
    FailureLog log;
    SqlDatabase db;
    ASSERT_TRUE(db.open(file, true, ""));
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
    SelectQuery mode = db.selectQuery("PRAGMA journal_mode");
    ASSERT_TRUE(mode.first());
    EXPECT_EQ(mode.getString(0), "delete");
    SelectQuery sync = db.selectQuery("PRAGMA synchronous");
    ASSERT_TRUE(sync.first());
    EXPECT_EQ(sync.getInt(0), 2);
}

// A folder that cannot be written lets the file open for writing while no journal can be made
// beside it: every transaction would then fail at its first change. The file layer's fault
// stands in for the permission (root passes permissions); where chmod stops this user, the
// real folder is checked as well.
TEST_F(SqlinkTest, AFileWhoseFolderTakesNoJournalIsNotOpenedForWriting)
{
    const std::string file = path("folder/lib.db");
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("folder")));
    {
        QFile empty(QString::fromStdString(file));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        empty.close();
        SqlDatabase db;
        ASSERT_TRUE(db.open(file, true, ""));
        ASSERT_TRUE(db.exec("CREATE TABLE materials (type INTEGER)"));
        ASSERT_TRUE(db.exec("INSERT INTO materials (type) VALUES (7)"));
        ASSERT_TRUE(db.close());
    }
    const QByteArray before = bytesOf(file);
    const QString folder = dir.filePath(QStringLiteral("folder"));
    auto refusedForWriting = [&](const char* how) {
        SqlDatabase db;
        EXPECT_FALSE(db.open(file, true, "")) << how;
        EXPECT_EQ(db.openFailure(), SqlDatabase::OpenFailure::ReadOnly) << how;
        EXPECT_FALSE(db.isOpen()) << how;
        EXPECT_FALSE(db.begin()) << how;
        // For reading it opens.
        ASSERT_TRUE(db.open(file, false, "")) << how;
        EXPECT_EQ(rowCount(db), 1) << how;
        EXPECT_EQ(bytesOf(file), before) << how;
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("lib.db")}) << how;
    };
    TestControl::setFileFault(TestControl::FileFault::RefuseJournal, true, "folder/lib.db");
    refusedForWriting("journal refused");
    // Another file is not reached.
    {
        SqlDatabase other;
        openTable(other, "other.db");
        EXPECT_TRUE(other.exec("INSERT INTO materials (type) VALUES (1)"));
    }
    TestControl::clearFileFaults();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    if (!QFileInfo(folder).isWritable())
        refusedForWriting("folder without write permission");
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A connection opened while the folder could be written: the change fails and the file
    // keeps what it had.
    SqlDatabase db;
    ASSERT_TRUE(db.open(file, true, ""));
    TestControl::setFileFault(TestControl::FileFault::RefuseJournal, true, "lib.db");
    ASSERT_TRUE(db.begin());
    EXPECT_FALSE(db.exec("INSERT INTO materials (type) VALUES (8)"));
    EXPECT_FALSE(db.lastErrorText().empty());
    db.commit();
    EXPECT_FALSE(db.inTransaction());
    TestControl::clearFileFaults();
    EXPECT_EQ(rowCount(db), 1);
    EXPECT_TRUE(db.exec("INSERT INTO materials (type) VALUES (9)"));
    EXPECT_EQ(rowCount(db), 2);
}

// The file layer's other faults: a file without write permission (which root, and an
// immutable file, would otherwise leave open to it) and a full disk.
TEST_F(SqlinkTest, FileLayerFaultsActAsTheFileSystemWould)
{
    const std::string file = path("lib.db");
    {
        SqlDatabase db;
        openTable(db);
        ASSERT_TRUE(db.exec("INSERT INTO materials (type) VALUES (7)"));
        ASSERT_TRUE(db.close());
    }
    const QByteArray before = bytesOf(file);
    TestControl::setFileFault(TestControl::FileFault::ReadOnlyDatabase, true, "lib.db");
    {
        SqlDatabase db;
        EXPECT_FALSE(db.open(file, true, ""));
        EXPECT_EQ(db.openFailure(), SqlDatabase::OpenFailure::ReadOnly);
        ASSERT_TRUE(db.open(file, false, ""));
        EXPECT_EQ(rowCount(db), 1);
    }
    TestControl::setFileFault(TestControl::FileFault::ReadOnlyDatabase, false, "lib.db");
    TestControl::setFileFault(TestControl::FileFault::DiskFull, true, "lib.db");
    {
        // A full disk may have room for the next change: the file opens, each change fails.
        SqlDatabase db;
        ASSERT_TRUE(db.open(file, true, ""));
        EXPECT_FALSE(db.exec("INSERT INTO materials (type) VALUES (8)"));
        EXPECT_NE(db.lastErrorText().find("full"), std::string::npos) << db.lastErrorText();
        ASSERT_TRUE(db.begin());
        EXPECT_FALSE(db.exec("INSERT INTO materials (type) VALUES (9)"));
        db.commit();
        TestControl::reset();
        EXPECT_EQ(rowCount(db), 1);
        EXPECT_TRUE(db.exec("INSERT INTO materials (type) VALUES (10)"));
        EXPECT_EQ(rowCount(db), 2);
    }
    EXPECT_NE(bytesOf(file), before);
}
