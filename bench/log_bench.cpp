// Caller cost of a warning through the program's message handler (formatted on the calling
// thread, written by the log object on an idle-priority thread) against a direct
// easylogging++ LOG(WARNING) into a file, 100,000 messages from 4 threads each. Also
// reports how long the log thread needs until the last line is on disk and the peak
// resident memory.
#include "core/log/easylog.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <easylogging++.h>

#include <sys/resource.h>

#include <atomic>
#include <memory>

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

Environment& environment()
{
    static Environment env;
    return env;
}

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Waits until the log thread has written everything queued before this call.
double drainMilliseconds(QThread& logThread)
{
    QElapsedTimer timer;
    timer.start();
    std::atomic<bool> done{false};
    auto* marker = new QObject;
    marker->moveToThread(&logThread);
    QMetaObject::invokeMethod(marker, [&done, marker] {
        done.store(true);
        delete marker;
    }, Qt::QueuedConnection);
    while (!done.load())
        QThread::yieldCurrentThread();
    return timer.nsecsElapsed() / 1e6;
}

void BM_QtMessageHandler(benchmark::State& state)
{
    Environment& env = environment();
    if (state.thread_index() == 0)
        EasyLog::configure(env.dir.filePath(QStringLiteral("handler.log")).toStdString());
    int i = 0;
    for (auto _ : state)
        qWarning("benchmark line %d of the message handler run", i++);
    if (state.thread_index() == 0) {
        state.counters["drain_ms"] = drainMilliseconds(env.logThread);
        state.counters["peak_rss_kib"] = peakResidentKiB();
    }
}
BENCHMARK(BM_QtMessageHandler)->Threads(kThreads)->Iterations(kPerThread)->UseRealTime();

void BM_DirectEasylogging(benchmark::State& state)
{
    Environment& env = environment();
    if (state.thread_index() == 0)
        EasyLog::configure(env.dir.filePath(QStringLiteral("direct.log")).toStdString());
    int i = 0;
    for (auto _ : state)
        LOG(WARNING) << "benchmark line " << i++ << " of the direct run";
    if (state.thread_index() == 0)
        state.counters["peak_rss_kib"] = peakResidentKiB();
}
BENCHMARK(BM_DirectEasylogging)->Threads(kThreads)->Iterations(kPerThread)->UseRealTime();

} // namespace
