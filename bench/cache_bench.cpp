// 2,000 inserts of 300 KB blocks into the main byte-block cache's limits (128 MiB memory,
// 2 GiB of spill files) in a folder on the build disk: microseconds per insert, the slowest
// insert, and the spill write throughput against dd writing the same bytes there.
#include "core/cache/commonfreecache.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

constexpr int kInserts = 2000;
constexpr size_t kBlock = 300 * 1024;

QString benchFolder()
{
    return QStringLiteral(CALIDREX_SOURCE_DIR "/build-cache-bench-XXXXXX");
}

void BM_CacheInserts(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "cache_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    QTemporaryDir dir(benchFolder());
    double slowestUs = 0;
    double spilledBytes = 0;
    double totalSeconds = 0;
    double insertSeconds = 0;
    for (auto _ : state) {
        auto cache = std::make_unique<CommonFreeCache>(134217728u, 2146435072u);
        cache->setCachePath(dir.path());
        const std::vector<uint8_t> pattern(kBlock, 0x5A);
        QElapsedTimer whole;
        whole.start();
        for (int i = 0; i < kInserts; ++i) {
            std::vector<uint8_t> block(pattern);
            QElapsedTimer one;
            one.start();
            cache->insert(std::move(block));
            const double us = one.nsecsElapsed() / 1000.0;
            insertSeconds += us / 1e6;
            slowestUs = std::max(slowestUs, us);
        }
        totalSeconds += whole.nsecsElapsed() / 1e9;
        spilledBytes += static_cast<double>(cache->diskBytesUsed());
        state.PauseTiming();
        cache.reset(); // clears the folder
        state.ResumeTiming();
    }
    // Per insert: the time inside insert (the caller's copy of the block is not counted).
    state.counters["us_per_insert"] = insertSeconds * 1e6 / (kInserts * static_cast<double>(state.iterations()));
    state.counters["slowest_insert_us"] = slowestUs;
    state.counters["spill_MBps"] = spilledBytes / insertSeconds / 1e6;
    state.counters["loop_seconds"] = totalSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CacheInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Dd(benchmark::State& state)
{
    QTemporaryDir dir(benchFolder());
    const QString target = dir.filePath(QStringLiteral("x"));
    double bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess dd;
        dd.start(QStringLiteral("dd"), {QStringLiteral("if=/dev/zero"), QStringLiteral("of=") + target,
                                        QStringLiteral("bs=300k"), QStringLiteral("count=2000")});
        dd.waitForFinished(600000);
        const double elapsed = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        bytes += 2000.0 * 300 * 1024;
        QFile::remove(target);
    }
    state.counters["dd_MBps"] = bytes / seconds / 1e6;
}
BENCHMARK(BM_Dd)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
