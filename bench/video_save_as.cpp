// The save-as copy of the video page (copyVideoFile: 100 MiB blocks into a temporary file
// beside the target, fsync, rename) against cp of coreutils copying the same 1 GiB file of
// random bytes in the same folder, its copy then flushed to the disk with fsync as well, so
// both leave the same durable file. The source stays in the page cache for both; every copy
// is removed before the next and all files at the end.
#include "app/ui/videoAnalyz/videofilecopy.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 kSize = qint64(1) << 30;

// The benchmark's folder beside the build (the same disk as the program's files), with the
// source written once.
class Environment
{
public:
    Environment() : m_dir(QDir::current().filePath(QStringLiteral("video_save_as-XXXXXX")))
    {
        m_source = m_dir.filePath(QStringLiteral("source.hrv"));
        QFile file(m_source);
        if (!m_dir.isValid() || !file.open(QIODevice::WriteOnly))
            return;
        std::vector<uint64_t> chunk(1 << 17);
        uint64_t state = 0x2545F4914F6CDD1DULL;
        for (qint64 written = 0; written < kSize; written += qint64(chunk.size() * 8)) {
            for (uint64_t& word : chunk) {
                state ^= state << 13;
                state ^= state >> 7;
                state ^= state << 17;
                word = state;
            }
            if (file.write(reinterpret_cast<const char*>(chunk.data()), qint64(chunk.size() * 8)) !=
                qint64(chunk.size() * 8))
                return;
        }
        // Written back before any timing: the copies must not share the disk with it.
        m_valid = file.flush() && ::fsync(file.handle()) == 0;
    }
    bool valid() const { return m_valid; }
    QString source() const { return m_source; }
    QString target(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

private:
    QTemporaryDir m_dir;
    QString m_source;
    bool m_valid = false;
};

Environment& environment()
{
    static Environment made;
    return made;
}

bool syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

void BM_CopyVideoTask(benchmark::State& state)
{
    Environment& env = environment();
    if (!env.valid()) {
        state.SkipWithError("no source file");
        return;
    }
    const QString target = env.target("ours.hrv");
    std::atomic<bool> cancel{false};
    for (auto _ : state) {
        if (Tarvik::copyVideoFile(env.source(), target, [](int) {}, cancel) != Tarvik::VideoCopyOutcome::Copied) {
            state.SkipWithError("copy failed");
            break;
        }
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_CopyVideoTask)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_CpThenFsync(benchmark::State& state)
{
    Environment& env = environment();
    if (!env.valid()) {
        state.SkipWithError("no source file");
        return;
    }
    const QString target = env.target("cp.hrv");
    for (auto _ : state) {
        QProcess cp;
        cp.start(QStringLiteral("cp"), {env.source(), target});
        if (!cp.waitForFinished(600000) || cp.exitCode() != 0 || !syncFile(target)) {
            state.SkipWithError("cp failed");
            break;
        }
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_CpThenFsync)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
