// The library database operations on a generated 10,000-material library (20 collections,
// 10,000 memberships, 30,000 rule-summary rows) against the same statements through the
// sqlite3 C API (prepared, one transaction per batch) on a copy of the same file: listing,
// collection read, rule summaries of 1,000 materials, the database part of importing 1,000
// pictures, and a whole-record update of 10,000 materials. The longest single operation of
// each case (the operation lock is held for all of it) is reported as a counter.
#include "app/control/library/DateTimeText.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "core/paths/locationssetting.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The generated rows take row ids 1 to 10000. The rule-summary cases read ids up to 7,000 and the
// update cases write ids 1 to kMaterials, so a value below 7,000 would leave some of the lookups
// without rows.
constexpr int kMaterials = 10000;
// Every import iteration adds this many rows and nothing removes them, so both materials tables
// grow as the import cases run. Cases that run later in the process work on the larger tables.
constexpr int kImport = 1000;

// sqlite3_exec runs every statement in the string, which lets the whole schema go through one
// call. There is no row callback, so this is for statements whose result rows are not needed.
void exec(sqlite3* db, const std::string& sql)
{
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// Fills one database file and copies it, so that both sides start from identical rows. After that
// each side has its own connection and file, and the writes of one never reach the other.
struct Library
{
    Library()
    {
        // QCoreApplication keeps references to argc and argv for as long as it lives, so they are
        // static and not locals of the constructor.
        static int argc = 1;
        static char name[] = "library_rows_bench";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
        LocationsSetting::setPublicUsersDir(dir.path());
        // sqlite3_open creates a missing file but not a missing folder, so the folder has to exist
        // before the database is opened.
        QDir().mkpath(LocationsSetting::databaseFilePath(QString()));
        ours = LocationsSetting::databaseFilePath(QStringLiteral("CollectionDatabase.db")).toStdString();
        peer = dir.filePath(QStringLiteral("peer.db")).toStdString();
        // The schema is a template read from the source tree at run time, so that tree must be
        // present where the benchmark runs. Its placeholder is replaced before the SQL is
        // executed.
        QFile sqlFile(QStringLiteral(CALIDREX_SOURCE_DIR "/app/control/library/database/CollectionDatabase.sql.in"));
        sqlFile.open(QIODevice::ReadOnly);
        const std::string schema = QString::fromUtf8(sqlFile.readAll())
                                       .replace(QStringLiteral("@CALIDREX_SOFTWARE_TEXT@"), QStringLiteral("1.0.0"))
                                       .toStdString();
        sqlite3* db = nullptr;
        sqlite3_open(ours.c_str(), &db);
        exec(db, schema);
        // One transaction holds all the generated rows. Outside a transaction each insert would
        // commit by itself, which means more than 10,000 separate journal writes during setup.
        exec(db, "BEGIN");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO materials (file_name, file_dir, type, pixel_width, pixel_height, "
                               "device_serial, color, material_flag, is_reference, annotation_flag, shoot_time, asset_id) "
                               "VALUES (?, ?, 2, 640, 512, 'SN123456', 1, 1, 3, 4, ?, 'asset')",
                           -1, &insert, nullptr);
        // i starts at 1 like the row ids of an empty table, so row 7 holds IR_7.jpg and the cases
        // can address a material by number.
        for (int i = 1; i <= kMaterials; ++i) {
            const std::string file = "IR_" + std::to_string(i) + ".jpg";
            const std::string path = "/home/user/pictures/" + file;
            // The times are a minute apart and rise with the row id. The last row is 600,000
            // seconds after the base, which still fits an int.
            const std::string time = timeToDateTimeString(1714554423 + i * 60);
            // SQLITE_TRANSIENT makes SQLite take its own copy of each text. The strings live only
            // for this pass of the loop.
            sqlite3_bind_text(insert, 1, file.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, path.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, time.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            // A statement that has been stepped must be reset before new values can be bound to
            // it.
            sqlite3_reset(insert);
        }
        // sqlite3_close refuses to close a connection that still has unfinalized statements, so
        // the insert is finalized first.
        sqlite3_finalize(insert);
        for (int c = 1; c <= 20; ++c)
            exec(db, "INSERT INTO collections (name, type) VALUES ('collection " + std::to_string(c) + "', 5)");
        // Spreads the materials evenly, 500 to a collection: row 7 goes to collection 8, and row
        // 20 wraps round to collection 1.
        exec(db, "INSERT INTO collection_materials SELECT (rowid % 20) + 1, rowid FROM materials");
        // Each pass adds one rule row for every material, so a material ends up with three. They
        // are inserted a whole pass apart, not next to each other.
        for (int r = 0; r < 3; ++r)
            exec(db, "INSERT INTO material_extend_data SELECT rowid, 'rule " + std::to_string(r) +
                         "', 4278255360, 1, 2550, 0 FROM materials");
        exec(db, "COMMIT");
        // The file is copied only after the commit and the close, so the copy holds every row and
        // no connection has it open meanwhile.
        sqlite3_close(db);
        QFile::copy(QString::fromStdString(ours), QString::fromStdString(peer));
        database = std::make_unique<FileMgmtDatabase>(nullptr);
        database->openDatabase("/nonexistent/", "CollectionDatabase.db");
        // Without SQLITE_OPEN_CREATE a missing copy makes the open fail, where sqlite3_open would
        // create an empty database in its place.
        sqlite3_open_v2(peer.c_str(), &peerDb, SQLITE_OPEN_READWRITE, nullptr);
        // Both settings are made explicitly so that they do not depend on the defaults of the
        // SQLite build. With a rollback journal and full syncing each commit waits for the disk,
        // so the number of transactions in a write case matters as much as the number of rows.
        exec(peerDb, "PRAGMA journal_mode=DELETE");
        exec(peerDb, "PRAGMA synchronous=FULL");
    }
    // Members are destroyed in reverse order: the database object goes before the temporary
    // directory that holds its file, and the application object goes last.
    std::unique_ptr<QCoreApplication> app;
    QTemporaryDir dir;
    std::string ours;
    std::string peer;
    std::unique_ptr<FileMgmtDatabase> database;
    // The connection that prepare() and the peer cases share. Each case finalizes its own
    // statements and leaves the connection open for the next.
    sqlite3* peerDb = nullptr;
};

// Built on the first call and then shared by all cases, so whatever one case writes is there for
// those that follow.
Library& library()
{
    static Library instance;
    return instance;
}

// Times every iteration; the longest is reported.
struct LongestHold
{
    // Keeps a reference to the state, so it has to be a local of the benchmark function that
    // received that state.
    explicit LongestHold(benchmark::State& s) : state(s) {}
    // The counter is set when the benchmark function returns, after the last iteration, so no case
    // has to report it itself.
    ~LongestHold() { state.counters["longest_ms"] = longest; }
    void start() { timer.start(); }
    // Each start and stop pair counts separately, even when an iteration has several. Holds of 5,
    // 40 and 12 ms report 40, not their sum of 57. Nanoseconds are divided by 1e6 to give
    // milliseconds.
    void stop() { longest = std::max(longest, timer.nsecsElapsed() / 1e6); }
    benchmark::State& state;
    QElapsedTimer timer;
    double longest = 0;
};

// Copies the value, because SQLite's pointer is valid only until the statement is stepped, reset
// or finalized. An SQL NULL arrives as a null pointer, which std::string must not be built from,
// and becomes an empty string.
std::string text(sqlite3_stmt* statement, int column)
{
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return value ? std::string(value) : std::string();
}

// Prepares on the peer connection, building the library if this is its first use. The caller owns
// the statement and must finalize it; it is null if the SQL does not compile.
sqlite3_stmt* prepare(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(library().peerDb, sql, -1, &statement, nullptr);
    return statement;
}

// The vector stays outside the loop so that its storage can be reused from one iteration to the
// next. The peer case does the same with clear(), which keeps the capacity.
void BM_OursListing(benchmark::State& state)
{
    LongestHold hold(state);
    std::vector<MaterialSql> records;
    for (auto _ : state) {
        hold.start();
        library().database->getAllMaterials(records);
        hold.stop();
    }
    benchmark::DoNotOptimize(records.size());
}
BENCHMARK(BM_OursListing)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeerListing(benchmark::State& state)
{
    // The row id comes first, so each column of the table sits one place further on than in the
    // schema. The indexes below depend on the schema's column order: 12 and 13 are skipped and
    // asset_id is 14.
    sqlite3_stmt* select = prepare("SELECT rowid, * FROM materials ORDER BY shoot_time");
    std::vector<MaterialSql> records;
    for (auto _ : state) {
        records.clear();
        while (sqlite3_step(select) == SQLITE_ROW) {
            MaterialSql r;
            r.rowid = sqlite3_column_int(select, 0);
            r.file_name = text(select, 1);
            r.file_dir = text(select, 2);
            r.type = sqlite3_column_int(select, 3);
            r.pixel_width = sqlite3_column_int(select, 4);
            r.pixel_height = sqlite3_column_int(select, 5);
            r.device_serial = text(select, 6);
            r.color = sqlite3_column_int(select, 7);
            r.material_flag = sqlite3_column_int(select, 8);
            r.is_reference = sqlite3_column_int(select, 9);
            r.annotation_flag = sqlite3_column_int(select, 10);
            // Times are stored as text, and turning them back into a number for each row is part
            // of the cost measured here.
            r.shoot_time = dateTimeStringToTime(text(select, 11));
            r.asset_id = text(select, 14);
            records.push_back(std::move(r));
        }
        // Ends the read and puts the statement back at its first row for the next iteration.
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    benchmark::DoNotOptimize(records.size());
}
BENCHMARK(BM_PeerListing)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OursCollections(benchmark::State& state)
{
    LongestHold hold(state);
    std::vector<CollectionSql> collections;
    for (auto _ : state) {
        hold.start();
        library().database->getAllCollections(collections);
        hold.stop();
    }
    benchmark::DoNotOptimize(collections.size());
}
BENCHMARK(BM_OursCollections)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeerCollections(benchmark::State& state)
{
    sqlite3_stmt* select = prepare("SELECT rowid, * FROM collections ");
    // Finds nothing to delete here, since every membership names an existing material. What it
    // costs is checking all 10,000 memberships.
    sqlite3_stmt* clean = prepare("DELETE FROM collection_materials WHERE materials_rowid NOT IN (SELECT rowid FROM materials)");
    sqlite3_stmt* join = prepare("SELECT collections.rowid, materials_rowid FROM collections INNER JOIN "
                                 "collection_materials ON collections.rowid = collection_materials.collections_rowid");
    std::vector<CollectionSql> collections;
    for (auto _ : state) {
        collections.clear();
        while (sqlite3_step(select) == SQLITE_ROW) {
            CollectionSql c;
            c.rowid = sqlite3_column_int(select, 0);
            c.name = text(select, 1);
            c.type = sqlite3_column_int(select, 2);
            c.create_time = dateTimeStringToTime(text(select, 3));
            c.modify_time = dateTimeStringToTime(text(select, 4));
            c.color = sqlite3_column_int(select, 5);
            collections.push_back(std::move(c));
        }
        sqlite3_reset(select);
        // Runs before the join is read, so a membership without a material could not reach
        // materialIds.
        sqlite3_step(clean);
        sqlite3_reset(clean);
        while (sqlite3_step(join) == SQLITE_ROW) {
            const int owner = sqlite3_column_int(join, 0);
            // A plain search through 20 collections for each of 10,000 memberships, so about
            // 200,000 comparisons an iteration. A collection without members simply keeps an empty
            // list.
            for (CollectionSql& c : collections)
                if (c.rowid == owner)
                    c.materialIds.push_back(sqlite3_column_int(join, 1));
        }
        sqlite3_reset(join);
    }
    sqlite3_finalize(select);
    sqlite3_finalize(clean);
    sqlite3_finalize(join);
    benchmark::DoNotOptimize(collections.size());
}
BENCHMARK(BM_PeerCollections)->Unit(benchmark::kMillisecond)->UseRealTime();

// One iteration makes 1,000 separate calls. The reported time covers all of them, while longest_ms
// is the longest single call. Multiplying by 7 spreads the ids from 7 to 7,000, all existing
// materials with three rules each, so an iteration reads 3,000 rows.
void BM_OursRuleSummaries(benchmark::State& state)
{
    LongestHold hold(state);
    size_t rows = 0;
    for (auto _ : state) {
        for (int id = 1; id <= 1000; ++id) {
            std::vector<MaterialExtendData> data;
            hold.start();
            library().database->getMaterialExtendData(data, id * 7);
            hold.stop();
            rows += data.size();
        }
    }
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_OursRuleSummaries)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeerRuleSummaries(benchmark::State& state)
{
    sqlite3_stmt* select = prepare("SELECT rule_name, rule_color, alarm_type, alarm_upper_threshold, "
                                   "alarm_lower_threshold FROM material_extend_data WHERE materials_rowid = ?");
    size_t rows = 0;
    for (auto _ : state) {
        for (int id = 1; id <= 1000; ++id) {
            std::vector<MaterialExtendData> data;
            sqlite3_bind_int(select, 1, id * 7);
            while (sqlite3_step(select) == SQLITE_ROW) {
                MaterialExtendData r;
                r.rule_name = text(select, 0);
                // The stored colour 4278255360 is above the largest signed 32-bit value, so it is
                // read as 64 bits and then narrowed to unsigned.
                r.rule_color = static_cast<uint32_t>(sqlite3_column_int64(select, 1));
                r.alarm_type = sqlite3_column_int(select, 2);
                r.alarm_upper_threshold = sqlite3_column_int(select, 3);
                r.alarm_lower_threshold = sqlite3_column_int(select, 4);
                data.push_back(std::move(r));
            }
            sqlite3_reset(select);
            rows += data.size();
        }
    }
    sqlite3_finalize(select);
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_PeerRuleSummaries)->Unit(benchmark::kMillisecond)->UseRealTime();

// The round number keeps the paths of one benchmark call distinct: picture 5 of round 2 is
// /import/2/5.jpg.
std::vector<std::string> importPaths(int round)
{
    std::vector<std::string> paths;
    for (int i = 0; i < kImport; ++i)
        paths.push_back("/import/" + std::to_string(round) + "/" + std::to_string(i) + ".jpg");
    return paths;
}

// The name is what follows the last slash, so /import/2/5.jpg gives 5.jpg. Without a slash, npos +
// 1 wraps to 0 and the whole path is the name. Fields not set here keep the defaults of
// MaterialSql.
MaterialSql imported(const std::string& path, int i)
{
    MaterialSql r;
    r.file_name = path.substr(path.rfind('/') + 1);
    r.file_dir = path;
    r.type = 2;
    r.pixel_width = 640;
    r.pixel_height = 512;
    r.device_serial = "SN123456";
    r.material_flag = 1;
    r.is_reference = 3;
    r.shoot_time = 1714554423 + i;
    return r;
}

// Three database calls make up an import, each timed as its own hold: reserve the rows, fill them
// in, then write the final paths. Building the records between them counts towards the reported
// time but not towards longest_ms.
void BM_OursImport(benchmark::State& state)
{
    LongestHold hold(state);
    int round = 0;
    for (auto _ : state) {
        const std::vector<std::string> paths = importPaths(++round);
        std::vector<int> ids;
        hold.start();
        library().database->addMaterialDirs(ids, paths, 3);
        hold.stop();
        std::vector<MaterialSql> records;
        std::vector<std::string> moved;
        for (int i = 0; i < kImport; ++i) {
            // Records and new paths are built in the order of the paths, because the later calls
            // pair them with ids by position.
            records.push_back(imported(paths[static_cast<size_t>(i)], i));
            moved.push_back("/library" + paths[static_cast<size_t>(i)]);
        }
        hold.start();
        library().database->updateMaterialsOneByOne(ids, records);
        hold.stop();
        hold.start();
        if (!library().database->setMaterialDirs(ids, moved))
            state.SkipWithError("import failed");
        hold.stop();
    }
}
BENCHMARK(BM_OursImport)->Unit(benchmark::kMillisecond)->UseRealTime();

// Uses three transactions to match the three calls of the case above. Merging them would save two
// commits and make the comparison uneven.
void BM_PeerImport(benchmark::State& state)
{
    sqlite3* db = library().peerDb;
    sqlite3_stmt* insert = prepare("INSERT INTO materials (file_dir, is_reference) VALUES (?, ?)");
    sqlite3_stmt* update = prepare("UPDATE materials SET file_name = ?, file_dir = ?, type = ?, pixel_width = ?, "
                                   "pixel_height = ?, device_serial = ?, color = ?, material_flag = ?, is_reference = ?, "
                                   "annotation_flag = ?, shoot_time = ? WHERE rowid = ?");
    sqlite3_stmt* dir = prepare("UPDATE materials SET file_dir = ? WHERE rowid = ?");
    int round = 0;
    for (auto _ : state) {
        const std::vector<std::string> paths = importPaths(++round);
        std::vector<int64_t> ids;
        // IMMEDIATE takes the write lock at once instead of at the first insert.
        exec(db, "BEGIN IMMEDIATE");
        for (const std::string& path : paths) {
            sqlite3_bind_text(insert, 1, path.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, 3);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            // Has to be read directly after its insert, as the next insert on this connection
            // replaces the value.
            ids.push_back(sqlite3_last_insert_rowid(db));
        }
        exec(db, "COMMIT");
        exec(db, "BEGIN IMMEDIATE");
        for (int i = 0; i < kImport; ++i) {
            const MaterialSql r = imported(paths[static_cast<size_t>(i)], i);
            const std::string time = timeToDateTimeString(r.shoot_time);
            sqlite3_bind_text(update, 1, r.file_name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(update, 2, r.file_dir.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(update, 3, r.type);
            sqlite3_bind_int(update, 4, r.pixel_width);
            sqlite3_bind_int(update, 5, r.pixel_height);
            sqlite3_bind_text(update, 6, r.device_serial.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(update, 7, r.color);
            sqlite3_bind_int(update, 8, r.material_flag);
            sqlite3_bind_int(update, 9, r.is_reference);
            sqlite3_bind_int(update, 10, r.annotation_flag);
            sqlite3_bind_text(update, 11, time.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(update, 12, ids[static_cast<size_t>(i)]);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        exec(db, "COMMIT");
        exec(db, "BEGIN IMMEDIATE");
        for (int i = 0; i < kImport; ++i) {
            // The third batch overwrites the path written by the second: /import/1/0.jpg becomes
            // /library/import/1/0.jpg.
            const std::string moved = "/library" + paths[static_cast<size_t>(i)];
            sqlite3_bind_text(dir, 1, moved.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(dir, 2, ids[static_cast<size_t>(i)]);
            sqlite3_step(dir);
            sqlite3_reset(dir);
        }
        exec(db, "COMMIT");
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(update);
    sqlite3_finalize(dir);
}
BENCHMARK(BM_PeerImport)->Unit(benchmark::kMillisecond)->UseRealTime();

// The round changes the colour and the asset id, so each update writes values that differ from
// those of the round before. Material 1 gets colour 3 in round 1 and 4 in round 2; the result
// stays within 1 to 6.
std::vector<MaterialSql> wholeRecords(int round)
{
    std::vector<MaterialSql> records;
    for (int i = 1; i <= kMaterials; ++i) {
        MaterialSql r = imported("/x/IR_" + std::to_string(i) + ".jpg", i);
        r.rowid = i;
        r.color = 1 + (i + round) % 6;
        r.asset_id = "asset" + std::to_string(round);
        records.push_back(r);
    }
    return records;
}

// Building the 10,000 records is part of the reported time on both sides, but longest_ms covers
// the update call alone.
void BM_OursUpdateMaterials(benchmark::State& state)
{
    LongestHold hold(state);
    int round = 0;
    for (auto _ : state) {
        const std::vector<MaterialSql> records = wholeRecords(++round);
        hold.start();
        if (!library().database->updateMaterials(records))
            state.SkipWithError("update failed");
        hold.stop();
    }
}
BENCHMARK(BM_OursUpdateMaterials)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeerUpdateMaterials(benchmark::State& state)
{
    sqlite3* db = library().peerDb;
    // file_dir is not in the list, so the rows keep their paths, and the /x/ path in the records
    // serves only to derive the file name.
    sqlite3_stmt* update = prepare("UPDATE materials SET file_name = ?, type = ?, pixel_width = ?, pixel_height = ?, "
                                   "device_serial = ?, color = ?, material_flag = ?, is_reference = ?, "
                                   "annotation_flag = ?, shoot_time = ?, asset_id = ? WHERE rowid = ?");
    int round = 0;
    for (auto _ : state) {
        const std::vector<MaterialSql> records = wholeRecords(++round);
        // All the rows share one commit, so the cost is mostly that of the row updates and not of
        // syncing.
        exec(db, "BEGIN IMMEDIATE");
        for (const MaterialSql& r : records) {
            const std::string time = timeToDateTimeString(r.shoot_time);
            sqlite3_bind_text(update, 1, r.file_name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(update, 2, r.type);
            sqlite3_bind_int(update, 3, r.pixel_width);
            sqlite3_bind_int(update, 4, r.pixel_height);
            sqlite3_bind_text(update, 5, r.device_serial.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(update, 6, r.color);
            sqlite3_bind_int(update, 7, r.material_flag);
            sqlite3_bind_int(update, 8, r.is_reference);
            sqlite3_bind_int(update, 9, r.annotation_flag);
            sqlite3_bind_text(update, 10, time.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(update, 11, r.asset_id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(update, 12, r.rowid);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        exec(db, "COMMIT");
    }
    sqlite3_finalize(update);
}
BENCHMARK(BM_PeerUpdateMaterials)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
