// Importing 1,000 generated pictures into the library in copy mode, without the file
// analysis (reserved rows and Materials, the analysed records applied from prepared ones,
// the rows saved, each file copied into the library folder, one coalesced finish writing
// the new paths), against the same SQL through the sqlite3 C API and the same copies with
// std::filesystem::copy_file. Reported too: the start-up repair of 1,000 incomplete rows
// with the files read on the worker pool and on the calling thread alone.
#include "bench/library_bench_common.h"

#include "app/control/library/material/materialmanager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

using namespace LibraryBench;

namespace {

constexpr int kPictures = 1000;

struct Library
{
    Library()
        : env("library_import_bench")
    {
        env.openDatabase();
        QDir().mkpath(env.filePath(QStringLiteral("sources")));
        for (int i = 0; i < kPictures; ++i) {
            const QString path = env.filePath(QStringLiteral("sources/IR_%1.jpg").arg(i));
            writePicture(path, 320, 240, i);
            sources.push_back(path.toStdString());
            AnalyzedMaterialInfo info;
            info.sqlInfo.file_name = "IR_" + std::to_string(i) + ".jpg";
            info.sqlInfo.file_dir = sources.back();
            info.sqlInfo.type = 4;
            info.sqlInfo.pixel_width = 320;
            info.sqlInfo.pixel_height = 240;
            info.sqlInfo.material_flag = 1;
            info.sqlInfo.is_reference = 1;
            info.sqlInfo.shoot_time = 1714554423 + i;
            prepared.push_back(info);
        }
    }
    // A new, empty library folder for one round.
    QString nextFolder()
    {
        const QString folder = env.filePath(QStringLiteral("library%1").arg(++rounds));
        QDir().mkpath(folder);
        return folder;
    }
    Environment env;
    std::vector<std::string> sources;
    std::vector<AnalyzedMaterialInfo> prepared;
    int rounds = 0;
};

Library& library()
{
    static Library* instance = new Library; // never destroyed: see library_bench_common.h
    return *instance;
}

void BM_OursImport(benchmark::State& state)
{
    Library& lib = library();
    for (auto _ : state) {
        state.PauseTiming();
        LocationsSetting().setManagePath(lib.nextFolder());
        auto* manager = new MaterialManager;
        state.ResumeTiming();
        std::vector<int> ids;
        manager->insertMaterials(ids, lib.sources, 1);
        for (std::size_t i = 0; i < ids.size(); ++i)
            manager->applyAnalyzedInfo(ids[i], lib.prepared[i]);
        manager->saveMaterialRows(ids);
        for (std::size_t i = 0; i < ids.size(); ++i)
            manager->importMaterialFiles({ids[i]}, {lib.sources[i]}, 1);
        // The coalesced finish has run once the last Material names its copy (it runs whole
        // on this thread); waiting for a marker posted behind it would add a round trip
        // through the idle queue that is no part of the import.
        const Material* last = manager->getMaterial(ids.back());
        waitFor([&] { return last->getFilePath() != lib.sources.back(); });
        state.PauseTiming();
        delete manager;
        drainPosts();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OursImport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeerImport(benchmark::State& state)
{
    Library& lib = library();
    sqlite3* db = lib.env.peer;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* setDir = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO materials (file_dir, is_reference, material_flag) VALUES (?, 1, 0)", -1, &insert,
                       nullptr);
    sqlite3_prepare_v2(db, "UPDATE materials SET file_name = ?, file_dir = ?, type = ?, pixel_width = ?, "
                           "pixel_height = ?, material_flag = ?, is_reference = ?, shoot_time = ? WHERE rowid = ?",
                       -1, &update, nullptr);
    sqlite3_prepare_v2(db, "UPDATE materials SET file_dir = ? WHERE rowid = ?", -1, &setDir, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = lib.nextFolder().toStdString();
        state.ResumeTiming();
        std::vector<int> ids;
        exec(db, "BEGIN");
        for (const std::string& source : lib.sources) {
            sqlite3_bind_text(insert, 1, source.c_str(), -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            ids.push_back(int(sqlite3_last_insert_rowid(db)));
        }
        exec(db, "COMMIT");
        exec(db, "BEGIN");
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const MaterialSql& r = lib.prepared[i].sqlInfo;
            const std::string time = timeToDateTimeString(r.shoot_time);
            sqlite3_bind_text(update, 1, r.file_name.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(update, 2, r.file_dir.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(update, 3, r.type);
            sqlite3_bind_int(update, 4, r.pixel_width);
            sqlite3_bind_int(update, 5, r.pixel_height);
            sqlite3_bind_int(update, 6, r.material_flag);
            sqlite3_bind_int(update, 7, r.is_reference);
            sqlite3_bind_text(update, 8, time.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(update, 9, ids[i]);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        exec(db, "COMMIT");
        std::vector<std::string> targets;
        for (const std::string& source : lib.sources) {
            const std::filesystem::path target = std::filesystem::path(folder) / std::filesystem::path(source).filename();
            std::error_code error;
            std::filesystem::copy_file(source, target, error);
            targets.push_back(target.string());
        }
        exec(db, "BEGIN");
        for (std::size_t i = 0; i < ids.size(); ++i) {
            sqlite3_bind_text(setDir, 1, targets[i].c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(setDir, 2, ids[i]);
            sqlite3_step(setDir);
            sqlite3_reset(setDir);
        }
        exec(db, "COMMIT");
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(update);
    sqlite3_finalize(setDir);
}
BENCHMARK(BM_PeerImport)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1,000 incomplete rows of pictures that stay where they are (is_reference 3): only the
// reads and the write-back are measured.
void repair(benchmark::State& state, bool parallel)
{
    Library& lib = library();
    static MaterialManager* manager = nullptr;
    static std::vector<MaterialRepairEntry> entries;
    if (!manager) {
        manager = new MaterialManager;
        std::vector<int> ids;
        manager->insertMaterials(ids, lib.sources, 3);
        for (std::size_t i = 0; i < ids.size(); ++i)
            entries.push_back({ids[i], lib.sources[i], 3});
    }
    MaterialManager::setParallelRepairReads(parallel);
    bool ok = true;
    for (auto _ : state) {
        ok = manager->analysisMaterialBroken(entries) && ok;
        drainPosts(); // the write-back
    }
    MaterialManager::setParallelRepairReads(true);
    state.counters["ok"] = ok ? 1 : 0;
}

void BM_RepairParallelReads(benchmark::State& state)
{
    repair(state, true);
}
BENCHMARK(BM_RepairParallelReads)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RepairSequentialReads(benchmark::State& state)
{
    repair(state, false);
}
BENCHMARK(BM_RepairSequentialReads)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
