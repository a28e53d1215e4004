// Worker pool throughput: 100,000 empty tasks pushed from one thread and drained by 2 and by
// 8 workers, through BackgroundWorkGroup and through QThreadPool with the same number of
// threads ("threads" on every row); and the cost of one enqueueWithWait + get round trip.
#include "tasks/backgroundworkgroup.h"

#include <benchmark/benchmark.h>

#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

constexpr int kTasks = 100000;
constexpr int kWorkers = 8;  // the round trip's group

// Counts finished tasks; the last one wakes the pushing thread.
class Drain {
public:
    void reset() { done.store(0, std::memory_order_relaxed); }
    void taskDone()
    {
        if (done.fetch_add(1, std::memory_order_acq_rel) + 1 == kTasks) {
            std::lock_guard<std::mutex> lock(mutex);
            cv.notify_one();
        }
    }
    void wait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        cv.wait(lock, [this] { return done.load(std::memory_order_acquire) == kTasks; });
    }

private:
    std::atomic<int> done{0};
    std::mutex mutex;
    std::condition_variable cv;
};

void BM_BackgroundWorkGroup_EmptyTasks(benchmark::State& state)
{
    const auto workers = static_cast<std::size_t>(state.range(0));
    Quillon::BackgroundWorkGroup group(workers);
    Drain drain;
    for (auto _ : state) {
        drain.reset();
        for (int i = 0; i < kTasks; ++i)
            group.enqueue(nullptr, [&drain] { drain.taskDone(); });
        drain.wait();
    }
    group.stop();
    state.SetItemsProcessed(state.iterations() * kTasks);
    state.counters["threads"] = static_cast<double>(workers);
}
BENCHMARK(BM_BackgroundWorkGroup_EmptyTasks)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QThreadPool_EmptyTasks(benchmark::State& state)
{
    QThreadPool pool;
    const int workers = static_cast<int>(state.range(0));
    pool.setMaxThreadCount(workers);
    pool.setExpiryTimeout(-1);
    Drain drain;
    for (auto _ : state) {
        drain.reset();
        for (int i = 0; i < kTasks; ++i)
            pool.start(std::function<void()>([&drain] { drain.taskDone(); }));
        drain.wait();
    }
    pool.waitForDone();
    state.SetItemsProcessed(state.iterations() * kTasks);
    state.counters["threads"] = static_cast<double>(workers);
}
BENCHMARK(BM_QThreadPool_EmptyTasks)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EnqueueWithWaitRoundTrip(benchmark::State& state)
{
    Quillon::BackgroundWorkGroup group(kWorkers);
    for (auto _ : state)
        group.enqueueWithWait([] {}).get();
    group.stop();
    state.counters["threads"] = kWorkers;
}
BENCHMARK(BM_EnqueueWithWaitRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
