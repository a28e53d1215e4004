// The library's materials in memory on a generated 10,000-row library, against the sqlite3
// C API on the same file: the start-up load (one Material per row, both id lists in
// shoot-time order) against reading the rows into plain records, checking that each row's
// file exists (as the load does) and std::sort; filtering
// (materials of a colour tag, the shown ids, 1,000 lookups by name) against the same SQL
// queries; and the thumbnails of 100 generated 1280 x 960 JPEGs (Material::loadThumbnail,
// one thread) against libvips in the same process on one thread: each file read into memory,
// vips_thumbnail_buffer to 180 x 136 and the pixels written to memory (bench/vips_peer.h;
// Debian libvips-dev), the same work without an encoder or a file written.
#include "bench/library_bench_common.h"

#include "app/control/library/material/material.h"
#include "app/control/library/material/materialmanager.h"

#include <benchmark/benchmark.h>

#ifdef CALIDREX_HAVE_VIPS
#include "bench/vips_peer.h"
#endif

#include <algorithm>
#include <vector>

#include <unistd.h>

using namespace LibraryBench;

namespace {

// Row count of the generated library. The lookup loops step through the names by 7, which shares
// no factor with 10,000, so over that many names the 1,000 lookups hit 1,000 different entries: 0,
// 7, 14 and on to 6,993.
constexpr int kMaterials = 10000;
constexpr int kLookups = 1000;
constexpr int kThumbnails = 100;

// Data shared by the benchmarks below. env is declared first because the constructor passes it to
// generateMaterials and takes the picture paths from it.
struct Library
{
    Library()
        : env("material_manager_bench")
    {
        names = generateMaterials(env, kMaterials);
        env.openDatabase();
        // These pictures are extra files, not entries in names; only the thumbnail benchmarks read
        // them.
        for (int i = 0; i < kThumbnails; ++i) {
            thumbnails.push_back(env.filePath(QStringLiteral("big%1.jpg").arg(i)));
            writePicture(thumbnails.back(), 1280, 960, i);
        }
    }
    Environment env;
    std::vector<std::string> names;
    QStringList thumbnails;
};

// Built on the first call, which is slow, so each benchmark calls it before its timed loop.
Library& library()
{
    static Library* instance = new Library; // never destroyed: see library_bench_common.h
    return *instance;
}

// One row of the peer's SELECT. Every field but exists comes from a column.
struct PlainRow
{
    int rowid = 0;
    std::string name, dir, serial, time, asset;
    int type = 0, width = 0, height = 0, color = 0, flag = 0, reference = 0, annotation = 0;
    bool exists = false;
};

void BM_OursStartupLoad(benchmark::State& state)
{
    // Called only for its side effect: the database must be generated and open before a manager
    // loads from it.
    library();
    std::size_t count = 0;
    for (auto _ : state) {
        auto* manager = new MaterialManager;
        manager->loadMaterialsFromDatabase();
        count = manager->materialCount();
        // Deleting the manager and draining the posts happen with the clock stopped, so only
        // construction, load and count are timed, and each round starts with a new manager.
        state.PauseTiming();
        delete manager;
        drainPosts();
        state.ResumeTiming();
    }
    state.counters["materials"] = double(count);
}
// Wall-clock time, so waiting for the disk counts as well as CPU time.
BENCHMARK(BM_OursStartupLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeerStartupLoad(benchmark::State& state)
{
    sqlite3* db = library().env.peer;
    std::size_t count = 0;
    for (auto _ : state) {
        // Prepared in every round, so compiling the SQL is part of the measured load.
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT rowid, file_name, file_dir, type, pixel_width, pixel_height, device_serial, "
                               "color, material_flag, is_reference, annotation_flag, shoot_time, asset_id FROM materials",
                           -1, &select, nullptr);
        std::vector<PlainRow> rows;
        while (sqlite3_step(select) == SQLITE_ROW) {
            PlainRow r;
            // The numbers are zero-based positions in the SELECT list above; a column inserted
            // there shifts all that follow it.
            r.rowid = sqlite3_column_int(select, 0);
            r.name = columnText(select, 1);
            r.dir = columnText(select, 2);
            r.type = sqlite3_column_int(select, 3);
            r.width = sqlite3_column_int(select, 4);
            r.height = sqlite3_column_int(select, 5);
            r.serial = columnText(select, 6);
            r.color = sqlite3_column_int(select, 7);
            r.flag = sqlite3_column_int(select, 8);
            r.reference = sqlite3_column_int(select, 9);
            r.annotation = sqlite3_column_int(select, 10);
            r.time = columnText(select, 11);
            r.asset = columnText(select, 12);
            // The load marks the rows whose file is gone: the same check per row.
            r.exists = ::access(r.dir.c_str(), F_OK) == 0;
            rows.push_back(std::move(r));
        }
        sqlite3_finalize(select);
        // Newest first. Times are compared as text, which is chronological only while they share
        // one fixed-width format. Equal times fall back to the higher rowid: of rows 4 and 9 shot
        // together, 9 comes first. Rowids are unique, so the order does not depend on std::sort
        // being stable.
        std::sort(rows.begin(), rows.end(), [](const PlainRow& a, const PlainRow& b) {
            return a.time != b.time ? a.time > b.time : a.rowid > b.rowid;
        });
        count = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["materials"] = double(count);
}
BENCHMARK(BM_PeerStartupLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

// One manager, loaded on the first call and then kept, so the filtering benchmark times queries
// without the load.
MaterialManager& loadedManager()
{
    static MaterialManager* manager = [] {
        library();
        auto* made = new MaterialManager;
        made->loadMaterialsFromDatabase();
        return made;
    }();
    return *manager;
}

void BM_OursFiltering(benchmark::State& state)
{
    MaterialManager& manager = loadedManager();
    const std::vector<std::string>& names = library().names;
    std::size_t found = 0;
    for (auto _ : state) {
        // Sum of both list sizes plus one per name found; a material in both lists counts twice.
        // The peer adds up the same way, so the two "found" counters can be compared.
        found = manager.getIdsByColorTag(3).size() + manager.getManagedMaterialIds().size();
        for (int i = 0; i < kLookups; ++i)
            found += manager.getMaterialByName(names[std::size_t(i * 7) % names.size()]) != nullptr;
    }
    state.counters["found"] = double(found);
}
BENCHMARK(BM_OursFiltering)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeerFiltering(benchmark::State& state)
{
    sqlite3* db = library().env.peer;
    const std::vector<std::string>& names = library().names;
    // The three statements are compiled once, before timing, and reused in each round.
    sqlite3_stmt* byColor = nullptr;
    sqlite3_stmt* shown = nullptr;
    sqlite3_stmt* byName = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid FROM materials WHERE color = ? ORDER BY shoot_time DESC, rowid DESC", -1,
                       &byColor, nullptr);
    // A row whose material_flag is NULL is left out too, since NULL != 5 is not true in SQL.
    sqlite3_prepare_v2(db, "SELECT rowid FROM materials WHERE material_flag != 5 ORDER BY shoot_time DESC, rowid DESC",
                       -1, &shown, nullptr);
    // LIMIT 1 makes a duplicated name count once, like the single pointer the manager returns.
    sqlite3_prepare_v2(db, "SELECT rowid FROM materials WHERE file_name = ? LIMIT 1", -1, &byName, nullptr);
    std::size_t found = 0;
    for (auto _ : state) {
        std::vector<int> ids;
        sqlite3_bind_int(byColor, 1, 3);
        while (sqlite3_step(byColor) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int(byColor, 0));
        // Reset makes the statement ready to run again; without it the next round's bind would be
        // refused.
        sqlite3_reset(byColor);
        while (sqlite3_step(shown) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int(shown, 0));
        sqlite3_reset(shown);
        found = ids.size();
        for (int i = 0; i < kLookups; ++i) {
            const std::string& name = names[std::size_t(i * 7) % names.size()];
            // SQLITE_STATIC means SQLite keeps the pointer without copying. That holds here
            // because the names belong to the library, which is never destroyed.
            sqlite3_bind_text(byName, 1, name.c_str(), int(name.size()), SQLITE_STATIC);
            found += sqlite3_step(byName) == SQLITE_ROW;
            sqlite3_reset(byName);
        }
    }
    sqlite3_finalize(byColor);
    sqlite3_finalize(shown);
    sqlite3_finalize(byName);
    state.counters["found"] = double(found);
}
BENCHMARK(BM_PeerFiltering)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OursThumbnails(benchmark::State& state)
{
    const QStringList& files = library().thumbnails;
    bool within = true;
    for (auto _ : state) {
        for (const QString& file : files) {
            const QImage image = Material::loadThumbnail(file.toStdString(), 1);
            // One bad picture keeps within false for the rest of the run. The null check is needed
            // because a null image has size 0 x 0 and would pass the limits. With proportions
            // kept, 1280 x 960 fits as 180 x 135, the width being the tighter limit.
            within = within && !image.isNull() && image.width() <= 180 && image.height() <= 136;
        }
    }
    state.counters["within_180x136"] = within ? 1 : 0;
}
BENCHMARK(BM_OursThumbnails)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef CALIDREX_HAVE_VIPS
void BM_VipsThumbnailBuffer(benchmark::State& state)
{
    // Started before the loop, so the library's initialization is not timed.
    if (!VipsPeer::start("material_manager_bench")) {
        state.SkipWithError("libvips did not start");
        return;
    }
    const QStringList& files = library().thumbnails;
    for (auto _ : state) {
        for (const QString& file : files) {
            // A result of 0 means failure. SkipWithError does not leave the loop by itself, hence
            // the return.
            if (VipsPeer::thumbnail(file, 180, 136) == 0) {
                state.SkipWithError("vips_thumbnail_buffer failed");
                return;
            }
        }
    }
}
BENCHMARK(BM_VipsThumbnailBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace
