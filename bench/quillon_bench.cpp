// Worker pool throughput: 100,000 empty tasks pushed from one thread and drained by 8
// workers, through BackgroundWorkGroup and through QThreadPool; and the cost of one
// enqueueWithWait + get round trip.
#include "tasks/backgroundworkgroup.h"

#include <benchmark/benchmark.h>

#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

constexpr int kTasks = 100000;
constexpr int kWorkers = 8;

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
    Quillon::BackgroundWorkGroup group(kWorkers);
    Drain drain;
    for (auto _ : state) {
        drain.reset();
        for (int i = 0; i < kTasks; ++i)
            group.enqueue(nullptr, [&drain] { drain.taskDone(); });
        drain.wait();
    }
    group.stop();
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_BackgroundWorkGroup_EmptyTasks)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QThreadPool_EmptyTasks(benchmark::State& state)
{
    QThreadPool pool;
    pool.setMaxThreadCount(kWorkers);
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
}
BENCHMARK(BM_QThreadPool_EmptyTasks)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EnqueueWithWaitRoundTrip(benchmark::State& state)
{
    Quillon::BackgroundWorkGroup group(kWorkers);
    for (auto _ : state)
        group.enqueueWithWait([] {}).get();
    group.stop();
}
BENCHMARK(BM_EnqueueWithWaitRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
