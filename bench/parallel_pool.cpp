// Speed of the task pool: many small tasks posted one by one (the target case), posted in
// batches, and a pipeline of serial task groups with helping waiters; beside oneTBB (when it
// is installed) and a plain mutex-and-condition-variable FIFO pool as the floor. The metric is
// wall time per task ("per_task", seconds).
//
// The peers, as their best user sets them up for the same work:
//  - oneTBB task_group: every task run() into one group from the posting thread inside a
//    task_arena of N workers plus the posting thread's slot, then wait();
//  - oneTBB parallel_for: the same task bodies as one parallel_for over the task indices
//    (blocked_range, auto partitioner) in the same arena: what a user writes who has all the
//    tasks at hand at once, so it bounds what posting one by one can reach;
//  - the FIFO floor: N workers on one mutex-guarded deque.
// The 200 ns task is calibrated once at start on this machine (the shortest of several
// timed runs, reported as "work_ns"); scripts/bench runs at least 30 repetitions and gives
// the median and the minimum, since oneTBB's own times swing widely on a busy machine.
//
// Both sides run the same number of threads: --threads=N (default: the CPUs this process may
// use) gives the pool N workers, oneTBB a task_arena of N workers plus the slot of the posting
// thread, and the floor N workers; on every side the posting thread helps while it waits.
// The pool exists once per process, so each thread count is its own run (scripts/bench runs
// 2, 4 and all allowed CPUs). Every row carries "threads".
//
// A worker that meets only busy serial groups backs off (short sleeps) until it takes a task
// again; that the back-off leaves nothing behind is measured by running the pipeline, which
// makes workers back off, after the other cases and the small-task case once more behind it
// ("AfterBackOff"); "backoff_ms" is the time workers slept in back-off during a run. Each
// such run is its own process; scripts/bench compares the fastest of 15 on each side, since
// the same work takes three times as long in some processes as in others (thread placement).
#include "parallel/OndraParallel.h"
#include "parallel/PoolStatistics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <cstdlib>
#include <cstring>

#ifdef CALIDREX_HAVE_TBB
#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>
#endif

using namespace Xerolin;

namespace {

constexpr int kTasks = 100000;

// About 200 ns of arithmetic, calibrated once.
int g_workLoops = 0;

inline void busyWork()
{
    unsigned x = 1;
    for (int i = 0; i < g_workLoops; ++i) {
        x = x * 1664525u + 1013904223u;
        benchmark::DoNotOptimize(x);
    }
}

double g_workNs = 0;  // one task's work as calibrated, for the rows' "work_ns"

// The shortest of several timed runs of 10^5 loops: a run the scheduler interrupted is slower,
// never faster. Then one more check of the calibrated task itself.
void calibrateWork()
{
    if (g_workLoops != 0)
        return;
    constexpr int kLoops = 100000;
    double best = 1e300;
    g_workLoops = kLoops;
    for (int run = 0; run < 15; ++run) {
        const auto start = std::chrono::steady_clock::now();
        busyWork();
        best = std::min(best,
                        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
    }
    g_workLoops = std::max(1, static_cast<int>(200.0 * kLoops / best));
    double task = 1e300;
    for (int run = 0; run < 15; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 1000; ++i)
            busyWork();
        task = std::min(task,
                        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
    }
    g_workNs = task / 1000;
}

std::size_t g_threads = 0;  // workers on every side (--threads)

ThreadPool& pool() { return ThreadPool::instance(g_threads); }

void helpUntil(const std::atomic<int>& counter, int target)
{
    while (counter.load(std::memory_order_acquire) < target) {
        if (!pool().schedual(true))
            std::this_thread::yield();
    }
}

struct BackOffProbe {
    std::uint64_t startNs = detail::poolStatistics().backOffNanoseconds.load();
    std::uint64_t startSleeps = detail::poolStatistics().backOffSleeps.load();
    void report(benchmark::State& state) const
    {
        const double ns = static_cast<double>(detail::poolStatistics().backOffNanoseconds.load() - startNs);
        state.counters["backoff_ms"] = benchmark::Counter(ns / 1e6 / static_cast<double>(state.iterations()));
        state.counters["backoff_sleeps"] = benchmark::Counter(
            static_cast<double>(detail::poolStatistics().backOffSleeps.load() - startSleeps) /
            static_cast<double>(state.iterations()));
    }
};

// The peers have no back-off; they report zero so every case carries the same counters
// (the CSV reporter refuses runs whose counters differ from the first one's).
void noBackOff(benchmark::State& state)
{
    state.counters["backoff_ms"] = 0;
    state.counters["backoff_sleeps"] = 0;
    state.counters["post_ns"] = 0;
}

void perTask(benchmark::State& state, int tasksPerIteration)
{
    const double tasks = static_cast<double>(state.iterations()) * tasksPerIteration;
    state.SetItemsProcessed(static_cast<std::int64_t>(tasks));
    state.counters["per_task"] = benchmark::Counter(tasks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["threads"] = static_cast<double>(g_threads);
    state.counters["work_ns"] = g_workNs;
}

template <bool Work>
void PoolAddTask(benchmark::State& state)
{
    calibrateWork();
    pool();
    BackOffProbe probe;
    double postingNs = 0;
    for (auto _ : state) {
        std::atomic<int> counter{0};
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kTasks; ++i) {
            Utils::Parallel::addTask({TaskHandle::s_normalTask, [&counter] {
                                          if (Work)
                                              busyWork();
                                          counter.fetch_add(1, std::memory_order_release);
                                      }});
        }
        postingNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        helpUntil(counter, kTasks);
    }
    perTask(state, kTasks);
    probe.report(state);
    // The posting thread's time per post (the rest of the time it helps or waits).
    state.counters["post_ns"] = postingNs / (double(state.iterations()) * kTasks);
}

template <bool Work>
void PoolAddTasksBatch64(benchmark::State& state)
{
    calibrateWork();
    pool();
    BackOffProbe probe;
    for (auto _ : state) {
        std::atomic<int> counter{0};
        for (int i = 0; i < kTasks; i += 64) {
            std::queue<TaskPair> batch;
            for (int j = i; j < std::min(kTasks, i + 64); ++j) {
                batch.push({TaskHandle::s_normalTask, [&counter] {
                                if (Work)
                                    busyWork();
                                counter.fetch_add(1, std::memory_order_release);
                            }});
            }
            Utils::Parallel::addTasks(std::move(batch));
        }
        helpUntil(counter, kTasks);
    }
    perTask(state, kTasks);
    probe.report(state);
}

// Five stages as five task groups of 10^4 serial tasks each, posted interleaved like a
// frame pipeline; the poster and three more threads wait by helping (4-way waits).
void PoolPipeline(benchmark::State& state)
{
    calibrateWork();
    pool();
    constexpr int kGroups = 5;
    constexpr int kPerGroup = 10000;
    BackOffProbe probe;
    std::atomic<int> groups[kGroups];
    for (auto& g : groups)
        g.store(0);
    std::vector<std::shared_ptr<TaskHandle>> handles;
    for (auto& g : groups)
        handles.push_back(std::make_shared<TaskHandle>(NormalPriority, g));
    for (auto _ : state) {
        std::atomic<int> counter{0};
        std::vector<std::thread> waiters;
        for (int w = 0; w < 3; ++w)
            waiters.emplace_back([&] { helpUntil(counter, kGroups * kPerGroup); });
        for (int i = 0; i < kPerGroup; ++i) {
            for (int g = 0; g < kGroups; ++g) {
                Utils::Parallel::addTask({handles[g], [&counter] {
                                              busyWork();
                                              counter.fetch_add(1, std::memory_order_release);
                                          }});
            }
        }
        helpUntil(counter, kGroups * kPerGroup);
        for (auto& w : waiters)
            w.join();
    }
    perTask(state, kGroups * kPerGroup);
    probe.report(state);
}

// The floor: one FIFO under one mutex, workers woken by a condition variable.
class FifoPool {
public:
    explicit FifoPool(std::size_t workers)
    {
        for (std::size_t i = 0; i < workers; ++i) {
            m_threads.emplace_back([this] {
                for (;;) {
                    std::function<void()> task;
                    {
                        std::unique_lock<std::mutex> lock(m_mutex);
                        m_cv.wait(lock, [this] { return m_stop || !m_tasks.empty(); });
                        if (m_tasks.empty())
                            return;
                        task = std::move(m_tasks.front());
                        m_tasks.pop_front();
                    }
                    task();
                }
            });
        }
    }
    ~FifoPool()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_cv.notify_all();
        for (auto& t : m_threads)
            t.join();
    }
    void post(std::function<void()> task)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_tasks.push_back(std::move(task));
        }
        m_cv.notify_one();
    }
    bool runOne()
    {
        std::function<void()> task;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_tasks.empty())
                return false;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task();
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::thread> m_threads;
    bool m_stop = false;
};

template <bool Work>
void FifoFloor(benchmark::State& state)
{
    calibrateWork();
    FifoPool fifo(g_threads);
    for (auto _ : state) {
        std::atomic<int> counter{0};
        for (int i = 0; i < kTasks; ++i) {
            fifo.post([&counter] {
                if (Work)
                    busyWork();
                counter.fetch_add(1, std::memory_order_release);
            });
        }
        while (counter.load(std::memory_order_acquire) < kTasks) {
            if (!fifo.runOne())
                std::this_thread::yield();
        }
    }
    perTask(state, kTasks);    noBackOff(state);
}

#ifdef CALIDREX_HAVE_TBB
// N workers and the reserved slot the posting thread joins the arena by. oneTBB keeps at
// most one worker fewer than the hardware threads unless told otherwise.
tbb::task_arena& tbbArena()
{
    static tbb::global_control limit(tbb::global_control::max_allowed_parallelism, g_threads + 1);
    static tbb::task_arena arena(static_cast<int>(g_threads) + 1, 1);
    return arena;
}

template <bool Work>
void TbbTaskGroup(benchmark::State& state)
{
    calibrateWork();
    double postingNs = 0;
    for (auto _ : state) {
        tbbArena().execute([&postingNs] {
            std::atomic<int> counter{0};
            tbb::task_group group;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kTasks; ++i) {
                group.run([&counter] {
                    if (Work)
                        busyWork();
                    counter.fetch_add(1, std::memory_order_release);
                });
            }
            postingNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
            group.wait();
        });
    }
    perTask(state, kTasks);    noBackOff(state);
    state.counters["post_ns"] = postingNs / (double(state.iterations()) * kTasks);
}

template <bool Work>
void TbbParallelFor(benchmark::State& state)
{
    calibrateWork();
    for (auto _ : state) {
        tbbArena().execute([] {
            std::atomic<int> counter{0};
            tbb::parallel_for(tbb::blocked_range<int>(0, kTasks), [&counter](const tbb::blocked_range<int>& r) {
                for (int i = r.begin(); i != r.end(); ++i) {
                    if (Work)
                        busyWork();
                    counter.fetch_add(1, std::memory_order_release);
                }
            });
            benchmark::DoNotOptimize(counter.load());
        });
    }
    perTask(state, kTasks);
    noBackOff(state);
}
#endif

// The run time per case is --benchmark_min_time's (scripts/bench passes it).
void configure(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->UseRealTime(); }

} // namespace

// oneTBB's workers stay in the process after its runs: scripts/bench runs the back-off case
// (after the pipeline) in processes of its own, without the oneTBB rows.
#ifdef CALIDREX_HAVE_TBB
BENCHMARK(TbbTaskGroup<false>)->Name("SmallTasks/Counter/oneTBB")->Apply(configure);
BENCHMARK(TbbTaskGroup<true>)->Name("SmallTasks/Work200ns/oneTBB")->Apply(configure);
BENCHMARK(TbbParallelFor<false>)->Name("SmallTasks/Counter/oneTBBParallelFor")->Apply(configure);
BENCHMARK(TbbParallelFor<true>)->Name("SmallTasks/Work200ns/oneTBBParallelFor")->Apply(configure);
#endif
BENCHMARK(FifoFloor<false>)->Name("SmallTasks/Counter/FifoFloor")->Apply(configure);
BENCHMARK(FifoFloor<true>)->Name("SmallTasks/Work200ns/FifoFloor")->Apply(configure);
BENCHMARK(PoolAddTask<false>)->Name("SmallTasks/Counter/Pool")->Apply(configure);
BENCHMARK(PoolAddTask<true>)->Name("SmallTasks/Work200ns/Pool")->Apply(configure);
BENCHMARK(PoolAddTasksBatch64<false>)->Name("Batch64/Counter/Pool")->Apply(configure);
BENCHMARK(PoolAddTasksBatch64<true>)->Name("Batch64/Work200ns/Pool")->Apply(configure);
BENCHMARK(PoolPipeline)->Name("Pipeline/5x10000/Pool")->Apply(configure);
BENCHMARK(PoolAddTask<false>)->Name("AfterBackOff/SmallTasks/Counter/Pool")->Apply(configure);
BENCHMARK(PoolAddTask<true>)->Name("AfterBackOff/SmallTasks/Work200ns/Pool")->Apply(configure);

int main(int argc, char** argv)
{
    // --threads=N is ours; everything else goes to Google Benchmark.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--threads=", 10) == 0)
            g_threads = static_cast<std::size_t>(std::strtoul(argv[i] + 10, nullptr, 10));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (g_threads == 0)
        g_threads = ThreadPool::allowedCpus();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    calibrateWork();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
