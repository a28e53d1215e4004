// The SQL access layer against the sqlite3 C API on a 10,000-row "materials" file: reading
// every row with every column through the getters, 10,000 bound UPDATEs in one transaction,
// and the round trip of a one-row query from a thread other than the connection's. The peer
// prepares the same statements, reads the same columns (date-times parsed the same way, in
// place from the engine's text as ours are from the result; the other texts copied into
// strings as our getters give them) and works on its own copy of the same file, its
// connection opened without the engine's per-call locks (one thread uses it at a time, as
// with ours). Each row also reports "cpu_ms": the CPU time of the whole process (every
// thread) per iteration.
//
// BM_SqlinkVsSqlite3Read_Interleaved and BM_SqlinkVsSqlite3Update_Interleaved run the same two
// sides alternately, one query (or transaction) at a time with the order flipped every
// iteration, and time each on its own: "ours_ms" and "peer_ms" are their mean times, taken
// while the machine was in the same state (a shared machine's speed swings up to twice
// within seconds, which the separate rows' repetitions catch on one side and not the other).
#include "platform/sqlink/sqlink.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

namespace {

constexpr int kRows = 10000;
const char kSelect[] = "SELECT rowid, * FROM materials";
const char kUpdate[] = "UPDATE materials SET color = ?, material_flag = ?, file_name = ? WHERE rowid = ?";

struct Files
{
    Files()
    {
        static int argc = 1;
        static char name[] = "sqlink_bench";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            app = std::make_unique<QCoreApplication>(argc, argv);
        ours = dir.filePath(QStringLiteral("ours.db")).toStdString();
        peer = dir.filePath(QStringLiteral("peer.db")).toStdString();
        sqlite3* db = nullptr;
        sqlite3_open(ours.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=DELETE; CREATE TABLE materials (file_name TEXT, file_dir TEXT, type INTEGER, "
                     "pixel_width INTEGER, pixel_height INTEGER, device_serial TEXT, color INTEGER, material_flag "
                     "INTEGER, is_reference INTEGER, annotation_flag INTEGER, shoot_time TEXT, create_time TEXT, "
                     "modify_time TEXT, asset_id CHAR(512)); BEGIN",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO materials VALUES (?, ?, 2, 640, 512, 'SN123456', 1, 1, 1, 0, "
                               "'2024-05-01 09:07:03', '2024-05-02 10:00:00', '2024-05-02 10:00:00', 'asset')",
                           -1, &insert, nullptr);
        for (int i = 0; i < kRows; ++i) {
            const std::string fileName = "IR_" + std::to_string(i) + ".jpg";
            const std::string dir = "/home/user/pictures/2024/" + fileName;
            sqlite3_bind_text(insert, 1, fileName.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, dir.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        QFile::copy(QString::fromStdString(ours), QString::fromStdString(peer));
    }
    std::unique_ptr<QCoreApplication> app;
    QTemporaryDir dir;
    std::string ours;
    std::string peer;
};

// Sets the row's "cpu_ms" counter to the process's CPU time from construction to the end of
// the scope, per iteration.
class ProcessCpu
{
public:
    explicit ProcessCpu(benchmark::State& state) : m_state(state), m_start(now()) {}
    ~ProcessCpu()
    {
        m_state.counters["cpu_ms"] = benchmark::Counter((now() - m_start) * 1e3, benchmark::Counter::kAvgIterations);
    }

private:
    static double now()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
    benchmark::State& m_state;
    double m_start;
};

Files& files()
{
    static Files instance;
    return instance;
}

// One read of every row and column: ours through the getters, the peer straight from the
// engine.
void readOurs(Sqlink::SqlDatabase& db, int64_t& sum)
{
    Sqlink::SelectQuery q = db.selectQuery(kSelect);
    const int columns = q.columnCount();
    while (q.next()) {
        for (int c = 0; c < columns; ++c) {
            if (c == 11 || c == 12 || c == 13)
                sum += q.getDateTime(c);
            else if (c == 1 || c == 2 || c == 6 || c == 14)
                sum += static_cast<int64_t>(q.getString(c).size());
            else
                sum += q.getInt(c);
        }
    }
}

void readPeer(sqlite3_stmt* select, int64_t& sum)
{
    const int columns = sqlite3_column_count(select);
    while (sqlite3_step(select) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (c == 11 || c == 12 || c == 13) {
                sum += Sqlink::parseLocalDateTime(reinterpret_cast<const char*>(sqlite3_column_text(select, c)));
            } else if (c == 1 || c == 2 || c == 6 || c == 14) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, c));
                sum += static_cast<int64_t>(std::string(text ? text : "").size());
            } else {
                sum += sqlite3_column_int(select, c);
            }
        }
    }
    sqlite3_reset(select);
}

// The peer's connection as described at the top, with its statement prepared; null handles
// when the file cannot be opened.
struct PeerConnection
{
    explicit PeerConnection(const char* sql)
    {
        if (sqlite3_open_v2(files().peer.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
            return;
        }
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    }
    ~PeerConnection()
    {
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    PeerConnection(const PeerConnection&) = delete;
    PeerConnection& operator=(const PeerConnection&) = delete;
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
};

void BM_SqlinkSelectAll(benchmark::State& state)
{
    Sqlink::SqlDatabase db;
    if (!db.open(files().ours, true, ""))
        return state.SkipWithError("open failed");
    int64_t sum = 0;
    const ProcessCpu cpu(state);
    for (auto _ : state)
        readOurs(db, sum);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SqlinkSelectAll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sqlite3SelectAll(benchmark::State& state)
{
    const PeerConnection peer(kSelect);
    if (!peer.statement)
        return state.SkipWithError("open failed");
    int64_t sum = 0;
    const ProcessCpu cpu(state);
    for (auto _ : state)
        readPeer(peer.statement, sum);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_Sqlite3SelectAll)->Unit(benchmark::kMillisecond)->UseRealTime();

std::vector<Sqlink::Row> updateRows(int round)
{
    std::vector<Sqlink::Row> rows;
    rows.reserve(kRows);
    for (int i = 1; i <= kRows; ++i)
        rows.push_back({int64_t((i + round) % 7), int64_t(round % 3), "IR_" + std::to_string(i + round) + ".jpg",
                        int64_t(i)});
    return rows;
}

// Two rounds of new values, made before the timing and given in turn, so every transaction
// changes each row and neither side's time holds the making of the values.
struct UpdateRounds
{
    const std::vector<Sqlink::Row>& next(int& round) const { return (++round & 1) ? odd : even; }
    std::vector<Sqlink::Row> odd = updateRows(1);
    std::vector<Sqlink::Row> even = updateRows(2);
};

// One transaction of the rows' updates on each side; false when it failed.
bool updateOurs(Sqlink::SqlDatabase& db, const std::vector<Sqlink::Row>& rows)
{
    return db.begin() && db.execMany(kUpdate, rows) && db.commit();
}

bool updatePeer(const PeerConnection& peer, const std::vector<Sqlink::Row>& rows)
{
    sqlite3_exec(peer.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const Sqlink::Row& row : rows) {
        sqlite3_bind_int64(peer.statement, 1, std::get<int64_t>(row[0]));
        sqlite3_bind_int64(peer.statement, 2, std::get<int64_t>(row[1]));
        const std::string& name = std::get<std::string>(row[2]);
        sqlite3_bind_text(peer.statement, 3, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(peer.statement, 4, std::get<int64_t>(row[3]));
        const bool done = sqlite3_step(peer.statement) == SQLITE_DONE;
        sqlite3_reset(peer.statement);
        if (!done) {
            sqlite3_exec(peer.db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    return sqlite3_exec(peer.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BM_SqlinkUpdateMany(benchmark::State& state)
{
    Sqlink::SqlDatabase db;
    if (!db.open(files().ours, true, ""))
        return state.SkipWithError("open failed");
    const UpdateRounds rounds;
    int round = 0;
    const ProcessCpu cpu(state);
    for (auto _ : state) {
        if (!updateOurs(db, rounds.next(round)))
            return state.SkipWithError("update failed");
    }
}
BENCHMARK(BM_SqlinkUpdateMany)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sqlite3UpdateMany(benchmark::State& state)
{
    const PeerConnection peer(kUpdate);
    if (!peer.statement)
        return state.SkipWithError("open failed");
    const UpdateRounds rounds;
    int round = 0;
    const ProcessCpu cpu(state);
    for (auto _ : state) {
        if (!updatePeer(peer, rounds.next(round)))
            return state.SkipWithError("update failed");
    }
}
BENCHMARK(BM_Sqlite3UpdateMany)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs ours and the peer alternately, the order flipped every iteration, each timed on its
// own; sets "ours_ms" and "peer_ms" to their mean times. A side returning false stops the run.
template <typename Ours, typename Peer>
void runAlternately(benchmark::State& state, Ours ours, Peer peer)
{
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, peerSeconds = 0;
    const auto timed = [](auto& side, double& seconds) {
        const auto start = Clock::now();
        const bool ok = side();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        return ok;
    };
    bool oursFirst = true;
    for (auto _ : state) {
        const bool ok = oursFirst ? timed(ours, oursSeconds) && timed(peer, peerSeconds)
                                  : timed(peer, peerSeconds) && timed(ours, oursSeconds);
        if (!ok)
            return state.SkipWithError("a side failed");
        oursFirst = !oursFirst;
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = oursSeconds * 1e3 / n;
    state.counters["peer_ms"] = peerSeconds * 1e3 / n;
}

void BM_SqlinkVsSqlite3Read_Interleaved(benchmark::State& state)
{
    Sqlink::SqlDatabase db;
    const PeerConnection peer(kSelect);
    if (!db.open(files().ours, true, "") || !peer.statement)
        return state.SkipWithError("open failed");
    int64_t sum = 0;
    runAlternately(
        state, [&] { return readOurs(db, sum), true; }, [&] { return readPeer(peer.statement, sum), true; });
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SqlinkVsSqlite3Read_Interleaved)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SqlinkVsSqlite3Update_Interleaved(benchmark::State& state)
{
    Sqlink::SqlDatabase db;
    const PeerConnection peer(kUpdate);
    if (!db.open(files().ours, true, "") || !peer.statement)
        return state.SkipWithError("open failed");
    const UpdateRounds rounds;
    int oursRound = 0, peerRound = 0;
    runAlternately(
        state, [&] { return updateOurs(db, rounds.next(oursRound)); },
        [&] { return updatePeer(peer, rounds.next(peerRound)); });
}
BENCHMARK(BM_SqlinkVsSqlite3Update_Interleaved)->Unit(benchmark::kMillisecond)->UseRealTime();

// No target: the cost of carrying a call to the connection's thread and back.
void BM_SqlinkOneRowRoundTrip(benchmark::State& state)
{
    Sqlink::SqlDatabase db;
    if (!db.open(files().ours, true, ""))
        return state.SkipWithError("open failed");
    int64_t id = 0;
    for (auto _ : state) {
        Sqlink::SelectQuery q = db.selectQuery("SELECT file_name FROM materials WHERE rowid = ?",
                                               Sqlink::Row{int64_t(++id % kRows + 1)});
        benchmark::DoNotOptimize(q.first());
    }
}
BENCHMARK(BM_SqlinkOneRowRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
