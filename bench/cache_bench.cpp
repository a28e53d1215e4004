// 2,000 inserts of 300 KB blocks into the main byte-block cache's limits (128 MiB memory,
// 2 GiB of spill files) in a folder under the build folder: microseconds per insert and the
// slowest insert. Two baselines in the same run, each timing the whole loop of one round
// as the cache row does ("ours / baseline" in scripts/bench):
// - BM_PlainFileLoop writes the same files the same way: a plain loop that opens, writes
//   and closes one 300 KB file for every block the cache spilled (it keeps nothing in
//   memory, so its blocks are always the one just copied);
// - BM_PlainFifoSpill does the cache's work as a plain program would: the blocks in a
//   std::deque up to the same 128 MiB, the oldest written to "<id>.dat" (the id big-endian,
//   then the bytes) with open, write and close when the next one would exceed it; one
//   thread, like the cache row.
#include "core/cache/commonfreecache.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <memory>

namespace {

constexpr int kInserts = 2000;
constexpr size_t kBlock = 300 * 1024;

void application()
{
    static int argc = 1;
    static char name[] = "cache_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// Beside the program, in the build folder; never in the source tree.
QString benchFolder()
{
    application();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("cache-bench-XXXXXX"));
}

// Blocks the cache spilled to disk in one round (set by the cache row, used by the baseline).
int g_spilledBlocks = 0;

void BM_CacheInserts(benchmark::State& state)
{
    QTemporaryDir dir(benchFolder());
    double slowestUs = 0;
    double spilledBytes = 0;
    double totalSeconds = 0;
    double insertSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto cache = std::make_unique<CommonFreeCache>(134217728u, 2146435072u);
        cache->setCachePath(dir.path());
        const std::vector<uint8_t> pattern(kBlock, 0x5A);
        state.ResumeTiming();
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
        g_spilledBlocks = static_cast<int>(cache->diskBytesUsed() / kBlock);
        state.PauseTiming();
        cache.reset(); // clears the folder
        state.ResumeTiming();
    }
    // Per insert: the time inside insert (the caller's copy of the block is not counted).
    state.counters["us_per_insert"] = insertSeconds * 1e6 / (kInserts * static_cast<double>(state.iterations()));
    state.counters["slowest_insert_us"] = slowestUs;
    state.counters["loop_seconds"] = totalSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CacheInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainFileLoop(benchmark::State& state)
{
    QTemporaryDir dir(benchFolder());
    const QByteArray folder = QFile::encodeName(dir.path());
    const int files = g_spilledBlocks > 0 ? g_spilledBlocks : kInserts;
    for (auto _ : state) {
        const std::vector<uint8_t> pattern(kBlock, 0x5A);
        for (int i = 0; i < files; ++i) {
            std::vector<uint8_t> block(pattern);
            const QByteArray path = folder + "/block" + QByteArray::number(i);
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd < 0 || ::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size()))
                state.SkipWithError("write failed");
            if (fd >= 0)
                ::close(fd);
        }
        state.PauseTiming();
        for (int i = 0; i < files; ++i)
            ::unlink((folder + "/block" + QByteArray::number(i)).constData());
        state.ResumeTiming();
    }
    state.counters["files"] = files;
}
BENCHMARK(BM_PlainFileLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainFifoSpill(benchmark::State& state)
{
    QTemporaryDir dir(benchFolder());
    const QByteArray folder = QFile::encodeName(dir.path());
    constexpr size_t kMemoryLimit = 134217728u;
    int spilled = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> pattern(kBlock, 0x5A);
        std::deque<std::pair<int, std::vector<uint8_t>>> memory;
        size_t memoryBytes = 0;
        spilled = 0;
        for (int id = 1; id <= kInserts; ++id) {
            std::vector<uint8_t> block(pattern);
            while (memoryBytes + block.size() > kMemoryLimit && !memory.empty()) {
                const auto& oldest = memory.front();
                const QByteArray path = folder + "/" + QByteArray::number(oldest.first) + ".dat";
                const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
                const uint32_t bigEndianId = qToBigEndian(static_cast<uint32_t>(oldest.first));
                if (fd < 0 || ::write(fd, &bigEndianId, 4) != 4 ||
                    ::write(fd, oldest.second.data(), oldest.second.size()) != static_cast<ssize_t>(oldest.second.size()))
                    state.SkipWithError("write failed");
                if (fd >= 0)
                    ::close(fd);
                memoryBytes -= oldest.second.size();
                memory.pop_front();
                ++spilled;
            }
            memoryBytes += block.size();
            memory.emplace_back(id, std::move(block));
        }
        state.PauseTiming();
        memory.clear();
        for (const QFileInfo& file : QDir(dir.path()).entryInfoList(QDir::Files))
            QFile::remove(file.absoluteFilePath());
        state.ResumeTiming();
    }
    state.counters["files"] = spilled;
}
BENCHMARK(BM_PlainFifoSpill)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
