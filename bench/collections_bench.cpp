// Collections on a generated 10,000-material library: a custom collection built from
// 10,000 members given in the join's order (oldest first, the worst case for an insertion
// sort) against the sqlite3 C API returning the same members ordered by shoot_time DESC,
// rowid DESC; and, reported only, the merge of 1,000 new ids spread over 10 gaps of the
// all-materials collection (from the add to the last inserted run).
#include "bench/library_bench_common.h"

#include "app/control/library/collection/allcollection.h"
#include "app/control/library/collection/customcollection.h"
#include "app/control/library/material/materialmanager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace LibraryBench;

namespace {

constexpr int kMaterials = 10000;

struct Library
{
    Library()
        : env("collections_bench")
    {
        generateMaterials(env, kMaterials);
        sqlite3* db = nullptr;
        sqlite3_open(env.databasePath.c_str(), &db);
        exec(db, "INSERT INTO collections (name, type) VALUES ('all members', 5)");
        exec(db, "INSERT INTO collection_materials (collections_rowid, materials_rowid) "
                 "SELECT 1, rowid FROM materials ORDER BY shoot_time ASC, rowid ASC");
        sqlite3_close(db);
        env.openDatabase();
        manager = new MaterialManager;
        manager->loadMaterialsFromDatabase();
        // Newest first, as the collections show them; the members oldest first.
        newestFirst = manager->firstIdList();
        oldestFirst.assign(newestFirst.rbegin(), newestFirst.rend());
    }
    Environment env;
    MaterialManager* manager = nullptr;
    std::vector<int> newestFirst;
    std::vector<int> oldestFirst;
};

Library& library()
{
    static Library* instance = new Library; // never destroyed: see library_bench_common.h
    return *instance;
}

void BM_OursCustomCollection(benchmark::State& state)
{
    const std::vector<int>& members = library().oldestFirst;
    std::size_t count = 0;
    for (auto _ : state) {
        auto* collection = new CustomCollection(1, "all members", 0, 0, members);
        count = collection->getMaterialCount();
        state.PauseTiming();
        delete collection;
        state.ResumeTiming();
    }
    state.counters["members"] = double(count);
}
BENCHMARK(BM_OursCustomCollection)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeerCustomCollection(benchmark::State& state)
{
    sqlite3* db = library().env.peer;
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT m.rowid FROM collection_materials c JOIN materials m ON m.rowid = c.materials_rowid "
                           "WHERE c.collections_rowid = ? ORDER BY m.shoot_time DESC, m.rowid DESC",
                       -1, &select, nullptr);
    std::size_t count = 0;
    for (auto _ : state) {
        std::vector<int> ids;
        sqlite3_bind_int(select, 1, 1);
        while (sqlite3_step(select) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int(select, 0));
        sqlite3_reset(select);
        count = ids.size();
        benchmark::DoNotOptimize(ids.data());
    }
    sqlite3_finalize(select);
    state.counters["members"] = double(count);
}
BENCHMARK(BM_PeerCustomCollection)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MergeSpreadIds(benchmark::State& state)
{
    const std::vector<int>& all = library().newestFirst;
    // Ten gaps of 100 neighbours each, spread over the list.
    std::vector<int> shown, added;
    for (std::size_t i = 0; i < all.size(); ++i)
        ((i % 1000) >= 450 && (i % 1000) < 550 ? added : shown).push_back(all[i]);
    std::reverse(added.begin(), added.end());
    std::size_t count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* collection = new AllCollection("AllCollection", shown);
        state.ResumeTiming();
        collection->addMaterials(added);
        waitFor([&] { return collection->getMaterialCount() == all.size(); });
        count = collection->getMaterialCount();
        state.PauseTiming();
        delete collection;
        drainPosts();
        state.ResumeTiming();
    }
    state.counters["shown"] = double(count);
}
BENCHMARK(BM_MergeSpreadIds)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
