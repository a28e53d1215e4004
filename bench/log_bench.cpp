// Caller cost of a warning through the program's message handler (formatted on the calling
// thread, written by the log object on an idle-priority thread) against a direct
// easylogging++ LOG(WARNING) into a file with the same line format (time stamp, level,
// thread, file:line, function, message), 100,000 messages from 4 threads together. Both
// report "drain_ms", the time from the callers' return until the last line is in the file
// (read back from it), and the peak resident memory.
#include "core/log/easylog.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <easylogging++.h>

#include <sys/resource.h>

#include <QFile>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

constexpr int kThreads = 4;
constexpr int kPerThread = 100000 / kThreads;

struct Environment
{
    Environment()
    {
        static int argc = 1;
        static char name[] = "log_bench";
        static char* argv[] = {name, nullptr};
        EasyLog::initialize(argc, argv);
        app = std::make_unique<QCoreApplication>(argc, argv);
        logThread.start(QThread::IdlePriority);
        startLogThread(&logThread);
        qInstallMessageHandler(EasyLog::messageHandler);
    }
    ~Environment()
    {
        logThread.quit();
        logThread.wait();
        qInstallMessageHandler(nullptr);
    }
    QTemporaryDir dir;
    std::unique_ptr<QCoreApplication> app;
    QThread logThread;
};

// Never destroyed: the toolkit's application object outlives the benchmark threads that
// logged through it (ending it in the exit handlers crashed now and then).
Environment& environment()
{
    static Environment* env = new Environment;
    return *env;
}

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The program's line format, for the direct peer.
constexpr const char* kLineFormat = "[%datetime{%Y-%M-%d %H:%m:%s,%g}][%level][][%thread][%file:%line][%func]>>%msg";
constexpr const char* kEndMarker = "benchmark end marker";

// Whether the file's last bytes hold the end marker.
bool endMarkerWritten(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    file.seek(size > 4096 ? size - 4096 : 0);
    return file.readAll().contains(kEndMarker);
}

// Milliseconds from now until the end marker (logged by the caller right before) is in the
// file. The log thread runs at idle priority: this thread sleeps instead of competing.
double drainMilliseconds(const QString& path)
{
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::minutes(5);
    while (!endMarkerWritten(path) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_QtMessageHandler(benchmark::State& state)
{
    Environment& env = environment();
    const QString path = env.dir.filePath(QStringLiteral("handler.log"));
    if (state.thread_index() == 0)
        EasyLog::configure(path.toStdString());
    int i = 0;
    for (auto _ : state)
        qWarning("benchmark line %d of the message handler run", i++);
    if (state.thread_index() == 0) {
        // Every caller has returned (the loop ends together on all threads).
        qWarning("%s", kEndMarker);
        state.counters["drain_ms"] = drainMilliseconds(path);
        state.counters["peak_rss_kib"] = peakResidentKiB();
    }
}
BENCHMARK(BM_QtMessageHandler)->Threads(kThreads)->Iterations(kPerThread)->UseRealTime();

void BM_DirectEasylogging(benchmark::State& state)
{
    Environment& env = environment();
    const QString path = env.dir.filePath(QStringLiteral("direct.log"));
    if (state.thread_index() == 0) {
        EasyLog::configure(path.toStdString());
        el::Loggers::reconfigureAllLoggers(el::ConfigurationType::Format, kLineFormat);
    }
    int i = 0;
    for (auto _ : state)
        LOG(WARNING) << "benchmark line " << i++ << " of the direct run";
    if (state.thread_index() == 0) {
        LOG(WARNING) << kEndMarker;
        state.counters["drain_ms"] = drainMilliseconds(path);
        state.counters["peak_rss_kib"] = peakResidentKiB();
    }
}
BENCHMARK(BM_DirectEasylogging)->Threads(kThreads)->Iterations(kPerThread)->UseRealTime();

} // namespace
