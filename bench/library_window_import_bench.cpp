// Importing 1,000 generated radiometric pictures (about 1 MB each) into the library through the
// library window's leadMaterials in copy mode, the event loop running, from the call until the
// run has ended (reserved rows, the reads on the worker pool, the copies into the library
// folder, the coalesced commits, the view taking the new materials), against one cp of coreutils
// copying the same files into another folder of the same disk, as a user copies them by hand.
// Reported beside it: the time the import spent in SQLite (every prepare, step, reset and
// finalize of the process, on any thread) and the largest lateness of a 5 ms timer on the GUI
// thread during the import (target: three 60 Hz frames, 50 ms).
//
// The library, its database and the window are made once; every round starts with an empty
// library and a new, empty library folder, and the copies of a round are removed after it.
// HOME, the pictures and the library folders are in a temporary folder of the build tree's
// bench folder: the window's folder tree opens HOME's parents and lists each one's folders,
// and in /tmp, where this machine's test runs leave hundreds of folders, that listing measured
// the machine's /tmp (a user's home is under /home), not the import.
#include "bench/library_bench_common.h"

#include "app/control/library/collection/collection.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/material/materialmanager.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/materialsMgmt/materialmagmttabwindow.h"
#include "app/ui/materialsMgmt/materialsmgmt.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "app/ui/settings/pathsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/fixtures/rimage_v1_fixture.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

using namespace LibraryBench;

// ---- time spent in SQLite ----
// The program's database layer reaches SQLite only through prepare, step, reset and finalize;
// these wrappers add the wall time of the outermost call of each thread.
namespace {

std::atomic<int64_t> g_sqliteNs{0};
thread_local int t_sqliteDepth = 0;

template <typename Fn> Fn realSqlite(const char* name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

template <typename R, typename Call> R timedSqlite(Call call)
{
    if (t_sqliteDepth++ > 0) {
        R result = call();
        --t_sqliteDepth;
        return result;
    }
    const auto start = std::chrono::steady_clock::now();
    R result = call();
    g_sqliteNs.fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count(),
                         std::memory_order_relaxed);
    --t_sqliteDepth;
    return result;
}

} // namespace

extern "C" {
int sqlite3_prepare_v2(sqlite3* db, const char* sql, int bytes, sqlite3_stmt** statement, const char** tail)
{
    using Fn = int (*)(sqlite3*, const char*, int, sqlite3_stmt**, const char**);
    static const Fn real = realSqlite<Fn>("sqlite3_prepare_v2");
    return timedSqlite<int>([&] { return real(db, sql, bytes, statement, tail); });
}
int sqlite3_step(sqlite3_stmt* statement)
{
    using Fn = int (*)(sqlite3_stmt*);
    static const Fn real = realSqlite<Fn>("sqlite3_step");
    return timedSqlite<int>([&] { return real(statement); });
}
int sqlite3_reset(sqlite3_stmt* statement)
{
    using Fn = int (*)(sqlite3_stmt*);
    static const Fn real = realSqlite<Fn>("sqlite3_reset");
    return timedSqlite<int>([&] { return real(statement); });
}
int sqlite3_finalize(sqlite3_stmt* statement)
{
    using Fn = int (*)(sqlite3_stmt*);
    static const Fn real = realSqlite<Fn>("sqlite3_finalize");
    return timedSqlite<int>([&] { return real(statement); });
}
}

namespace {

constexpr int kPictures = 1000;
constexpr int kDistinct = 8; // different pictures among the files
constexpr int kTimerMs = 5;

// V1 radiometric pictures: 640 x 512 raw picture with its add lines, 640 x 512 thermal JPEG
// with Exif, 1280 x 720 visible JPEG and every section.
std::vector<uint8_t> radiometricPicture(uint32_t seed)
{
    const rimage_fixtures::FullV1Values values;
    v1fix::PictureSpec spec = rimage_fixtures::rimageFullV1Spec(values);
    spec.thermalJpeg = rimage_fixtures::rimageTaggedJpeg(values.thermalWidth, values.thermalHeight, 100 + seed,
                                                         {values.dateTime, values.make, values.description, {}});
    spec.visibleJpeg = rimage_fixtures::rimageTaggedJpeg(values.visibleWidth, values.visibleHeight, 1000 + seed);
    return v1fix::build(spec).bytes;
}

struct World
{
    World()
    {
        // The environment is never destroyed: its 2 GB of pictures and copies go at exit.
        static const std::string root = env.dir.path().toStdString();
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(root, error);
        });
        env.openDatabase();
        settings = new Tarvik::SettingManager(Tarvik::applicationPointer());
        paths = new Tarvik::PathSettingItem(settings);
        settings->insertSettingItem(paths);
        LocationsSetting locations;
        locations.setPictureLeadMode(1);
        locations.setVideoLeadMode(1);
        nextLibraryFolder();
        manager = new MaterialManager;
        collections = new CollectionManager;
        collections->init();
        drainPosts();
        writeSources();
        auto* tab = new Tarvik::MaterialMagmtTabWindow;
        frame.addModuleTab(tab, QStringLiteral("MATERIAL_MGMT"), QIcon());
        frame.switchToTab(QStringLiteral("MATERIAL_MGMT"));
        Tarvik::MaterialMagmtWidgetMag* mag = Tarvik::MaterialMagmtWidgetMag::installInto(tab);
        window = mag ? mag->materialsMgmt() : nullptr;
        frame.resize(1366, 768);
        frame.show();
        drainPosts();
        // The library side, all materials shown: the view takes every new material.
        if (window)
            window->collectionsList()->allButton()->click();
        drainPosts();
    }
    void writeSources()
    {
        QDir().mkpath(env.filePath(QStringLiteral("sources")));
        std::vector<std::vector<uint8_t>> made(kDistinct);
        std::vector<std::thread> makers;
        for (int t = 0; t < kDistinct; ++t)
            makers.emplace_back([&made, t] { made[std::size_t(t)] = radiometricPicture(uint32_t(t)); });
        for (std::thread& maker : makers)
            maker.join();
        for (int i = 0; i < kPictures; ++i) {
            const QString path = env.filePath(QStringLiteral("sources/IR_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
            const std::vector<uint8_t>& bytes = made[std::size_t(i % kDistinct)];
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
            sources << path;
            sourceBytes += int64_t(bytes.size());
        }
    }
    // A new, empty library folder, set in the settings and in the settings item.
    QString nextLibraryFolder()
    {
        if (!libraryFolder.isEmpty())
            QDir(libraryFolder).removeRecursively();
        libraryFolder = env.filePath(QStringLiteral("library%1").arg(++rounds));
        QDir().mkpath(libraryFolder);
        LocationsSetting().setManagePath(libraryFolder);
        paths->setFavoritesPath(libraryFolder);
        return libraryFolder;
    }
    // Empties the library: rows, materials and the all-materials list.
    void emptyLibrary()
    {
        const std::vector<int> ids = manager->getManagedMaterialIds();
        if (Collection* all = collections->getAllCollection())
            if (const auto memory = all->getPowerLossDelegate().lock())
                memory->removeMaterials(ids);
        manager->deleteMaterials(ids);
        drainPosts();
    }

    Environment env { "library_window_import_bench", LIBRARY_BENCH_SCRATCH_DIR };
    Tarvik::SettingManager* settings = nullptr;
    Tarvik::PathSettingItem* paths = nullptr;
    MaterialManager* manager = nullptr;
    CollectionManager* collections = nullptr;
    Tarvik::EditorMainFrame frame;
    Tarvik::MaterialsMgmt* window = nullptr;
    QStringList sources;
    int64_t sourceBytes = 0;
    QString libraryFolder;
    int rounds = 0;
};

World& world()
{
    static World* instance = new World; // never destroyed: see library_bench_common.h
    return *instance;
}

void BM_OursWindowImport(benchmark::State& state)
{
    World& w = world();
    if (!w.window) {
        state.SkipWithError("no library window");
        return;
    }
    double lateMaxMs = 0;
    double sqliteMs = 0;
    int imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.emptyLibrary();
        w.nextLibraryFolder();
        QEventLoop loop;
        QElapsedTimer clock;
        qint64 lastTick = -1;
        qint64 late = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(kTimerMs);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (lastTick >= 0)
                late = std::max(late, now - lastTick - qint64(kTimerMs) * 1000000);

            lastTick = now;
        });
        const QMetaObject::Connection ended =
            QObject::connect(w.window, &Tarvik::MaterialsMgmt::signalMaterialUpdated, &loop, &QEventLoop::quit);
        const int64_t sqliteBefore = g_sqliteNs.load();

        state.ResumeTiming();
        // The call is made from the running loop, so a GUI thread it blocks shows as lateness.
        QTimer::singleShot(0, &loop, [&] {
            clock.start();
            lastTick = 0;
            ticker.start();
            if (!w.window->leadMaterials(w.sources, nullptr, 1))
                loop.quit();
        });
        loop.exec();
        state.PauseTiming();
        ticker.stop();
        QObject::disconnect(ended);
        lateMaxMs = std::max(lateMaxMs, double(late) / 1e6);
        sqliteMs += double(g_sqliteNs.load() - sqliteBefore) / 1e6;
        imported = int(w.manager->getManagedMaterialIds().size());
        state.ResumeTiming();
    }
    state.counters["late_max_ms"] = lateMaxMs;
    state.counters["sqlite_ms"] = sqliteMs / double(state.iterations());
    state.counters["imported"] = imported;
    state.counters["MB_per_file"] = double(w.sourceBytes) / kPictures / 1e6;
    if (imported != kPictures)
        state.SkipWithError("not every picture was imported");
}
BENCHMARK(BM_OursWindowImport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Cp(benchmark::State& state)
{
    World& w = world();
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = w.nextLibraryFolder();
        QStringList arguments{QStringLiteral("-t"), folder, QStringLiteral("--")};
        arguments += w.sources;
        state.ResumeTiming();
        QProcess cp;
        cp.start(QStringLiteral("cp"), arguments);
        if (!cp.waitForFinished(600000) || cp.exitCode() != 0) {
            state.SkipWithError("cp failed");
            break;
        }
    }
    state.counters["MB_per_file"] = double(w.sourceBytes) / kPictures / 1e6;
}
BENCHMARK(BM_Cp)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
