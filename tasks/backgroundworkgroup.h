// The program's pool of worker threads. Queued tasks run highest priority first on 2 to 32
// workers; tasks cooperate with cancellation through cancelPoint().
#pragma once

#include "tasks/spinreadwritelock.h"
#include "tasks/taskhandle.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quillon {

// Thrown by cancelPoint() inside a cancelled task; the worker ends the task quietly.
class ThreadException : public std::exception {
public:
    const char* what() const noexcept override;
};

// Number of workers for a requested count: 0 asks for the hardware threads minus one
// (unsigned 32-bit, so 0 hardware threads gives the maximum); the result is kept in 2..32,
// and for 0 also at most the hardware threads (a one-CPU process gets one worker).
uint32_t workerCountFor(std::size_t requested, uint32_t hardwareThreads);
// The CPUs this process may run on (its affinity mask); the hardware threads when the mask
// cannot be read. The constructor passes it to workerCountFor as the hardware threads.
uint32_t allowedCpus();

class BackgroundWorkGroup {
public:
    static constexpr uint32_t kMinWorkers = 2;
    static constexpr uint32_t kMaxWorkers = 32; // the width of the busy mask

    // Starts the workers (see workerCountFor for `workerCount`) and registers the group as
    // instance().
    explicit BackgroundWorkGroup(std::size_t workerCount = 0);
    // Stops the group when that was not done yet.
    virtual ~BackgroundWorkGroup();

    BackgroundWorkGroup(const BackgroundWorkGroup&) = delete;
    BackgroundWorkGroup& operator=(const BackgroundWorkGroup&) = delete;

    // Drops every queued task (their futures report broken_promise), lets running tasks
    // end and joins the workers. Later calls return at once. Not from a worker thread.
    void stop();

    // Queues fn(args...) (arguments copied now, evaluated by the worker) with an optional
    // handle giving priority and state; no handle counts as priority 3. Silently dropped
    // when the group is stopping.
    template <class F, class... Args>
    void enqueue(std::shared_ptr<TaskHandle> handle, F&& fn, Args&&... args)
    {
        if (stopping.load(std::memory_order_acquire))
            return;
        push(TaskEntry{std::move(handle), bindCall(std::forward<F>(fn), std::forward<Args>(args)...)},
             false);
    }

    // Queues fn(args...) at priority 3 and returns the future of its result (the task's
    // exception included). Throws std::runtime_error "enqueue on stopped threadpool" on a
    // stopped group and "sub thread enqueue Task with wait" on one of the group's workers.
    template <class F, class... Args>
    auto enqueueWithWait(F&& fn, Args&&... args)
        -> std::future<std::invoke_result_t<std::decay_t<F>, std::decay_t<Args>...>>
    {
        using R = std::invoke_result_t<std::decay_t<F>, std::decay_t<Args>...>;
        checkEnqueue();
        auto task = std::make_shared<std::packaged_task<R()>>(
            bindCall(std::forward<F>(fn), std::forward<Args>(args)...));
        std::future<R> result = task->get_future();
        push(TaskEntry{std::make_shared<TaskHandle>(), [task]() { (*task)(); }}, true);
        return result;
    }

    template <class F, class... Args>
    auto enqueueWithFuture(F&& fn, Args&&... args)
    {
        return enqueueWithWait(std::forward<F>(fn), std::forward<Args>(args)...);
    }

    // Queues fn(args...) under a new SynableTaskHandle (priority 3) and returns the handle,
    // through which the caller may cancel the task or wait for it. Throws like
    // enqueueWithWait.
    template <class F, class... Args>
    std::shared_ptr<SynableTaskHandle<void>> enqueueSynable(F&& fn, Args&&... args)
    {
        checkEnqueue();
        auto promise = std::make_shared<std::promise<void>>();
        auto handle = std::make_shared<SynableTaskHandle<void>>(promise->get_future().share());
        auto call = bindCall(std::forward<F>(fn), std::forward<Args>(args)...);
        push(TaskEntry{handle,
                       [promise, call]() mutable {
                           try {
                               call();
                           } catch (const ThreadException&) {
                               // Left unfulfilled: the waiter sees broken_promise once the
                               // worker releases this function object.
                               throw;
                           } catch (...) {
                               promise->set_exception(std::current_exception());
                               return;
                           }
                           promise->set_value();
                       }},
             true);
        return handle;
    }

    // Workers running a task right now (an instantaneous estimate).
    uint32_t busyWorkerCount() const;
    std::size_t pendingTaskCount() const;
    // Number of workers, 0 once stop() was called.
    std::size_t workerCount() const;

    // The group registered by the last constructor (null once it is destroyed).
    static BackgroundWorkGroup* instance();
    // Throws ThreadException when the calling thread runs a task whose handle is cancelled.
    static void cancelPoint();
    // Handle of the task the calling thread runs, or null outside a task.
    static TaskHandle* currentTaskHandle();

private:
    struct TaskEntry {
        std::shared_ptr<TaskHandle> handle;
        std::function<void()> call;
    };

    // Binds copies of the callable and its arguments into a function object taking nothing,
    // run once; like std::thread, the stored arguments are handed over as rvalues. Bindings
    // that cannot be copied are kept behind a shared pointer.
    template <class F, class... Args>
    static auto bindCall(F&& fn, Args&&... args)
    {
        auto bound = [f = std::decay_t<F>(std::forward<F>(fn)),
                      tuple = std::make_tuple(std::forward<Args>(args)...)]() mutable
            -> decltype(auto) { return std::apply(f, std::move(tuple)); };
        if constexpr (std::is_copy_constructible_v<decltype(bound)>) {
            return bound;
        } else {
            auto shared = std::make_shared<decltype(bound)>(std::move(bound));
            return [shared]() -> decltype(auto) { return (*shared)(); };
        }
    }

    static constexpr int32_t kNormalPriority = 3;
    static int32_t entryPriority(const TaskEntry& entry);
    bool queueEmpty() const { return tasks.empty() && normalTasks.empty(); }
    TaskEntry takeTop();
    static bool lowerPriority(const TaskEntry& a, const TaskEntry& b);

    // Adds the entry to the heap under the lock and wakes one worker. When the group is
    // stopping by then, the entry is dropped, or (throwIfStopping) an error is thrown.
    void push(TaskEntry&& entry, bool throwIfStopping);
    void checkEnqueue() const;
    void workerLoop();
    void wakeOneIfIdle();
    // Waits up to 50 microseconds for a task to be queued, without the lock.
    void spinForTask() const;

    std::vector<std::thread> workers;
    mutable SpinReadWriteLock workersLock{true};
    // Queued entries: those of priority 3 (almost all) in arrival order, the others in a
    // binary max-heap by priority. The highest priority runs first; entries of one priority
    // run in no promised order.
    std::vector<TaskEntry> tasks;
    std::deque<TaskEntry> normalTasks;
    mutable std::mutex mutex;
    // Each worker sleeps on its own condition variable and an enqueue wakes exactly one
    // sleeping worker: signalling one shared condition variable for every task makes the
    // enqueuing thread wait inside the C library's signal when workers come and go quickly.
    struct WorkerSlot {
        std::condition_variable condition;
        bool woken = false; // guarded by `mutex`
    };
    std::unique_ptr<WorkerSlot[]> workerSlots; // one per worker index, alive as long as the group
    std::vector<WorkerSlot*> sleepingWorkers; // guarded by `mutex`
    std::atomic<std::size_t> queued{0};        // entries in both queues; changed under `mutex`
    std::atomic<uint32_t> spinningWorkers{0};  // workers in spinForTask
    static constexpr uint32_t kMaxSpinners = 2;
    std::atomic<bool> stopping{false};
    std::atomic<uint32_t> nextWorkerIndex{0};
    std::atomic<uint32_t> busy{0};
    std::atomic<uint32_t> startedWorkers{0};

    static thread_local TaskHandle* currentTask;
};

} // namespace Quillon
