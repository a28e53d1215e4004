#include "tasks/backgroundworkgroup.h"

#include <algorithm>
#include <bitset>
#include <chrono>
#include <stdexcept>

#include <sched.h>

namespace Quillon {

namespace {
std::atomic<BackgroundWorkGroup*> groupInstance{nullptr};
}

thread_local TaskHandle* BackgroundWorkGroup::currentTask = nullptr;

const char* ThreadException::what() const noexcept
{
    return "Thread Exception";
}

bool detail::isCurrentTask(const TaskHandle* handle) noexcept
{
    return handle != nullptr && BackgroundWorkGroup::currentTaskHandle() == handle;
}

uint32_t workerCountFor(std::size_t requested, uint32_t hardwareThreads)
{
    uint64_t n = requested;
    if (n == 0)
        n = static_cast<uint32_t>(hardwareThreads - 1u);
    n = std::min<uint64_t>(n, BackgroundWorkGroup::kMaxWorkers);
    n = std::max<uint64_t>(n, BackgroundWorkGroup::kMinWorkers);
    // The default never starts more workers than the CPUs the process may run on.
    if (requested == 0 && hardwareThreads != 0)
        n = std::min<uint64_t>(n, hardwareThreads);
    return static_cast<uint32_t>(n);
}

uint32_t allowedCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<uint32_t>(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
}

BackgroundWorkGroup::BackgroundWorkGroup(std::size_t requested)
{
    const uint32_t n = workerCountFor(requested, allowedCpus());
    workerSlots.reset(new WorkerSlot[n]);
    sleepingWorkers.reserve(n);
    workers.reserve(n);
    try {
        for (uint32_t i = 0; i < n; ++i) {
            workersLock.writeLock();
            try {
                workers.emplace_back(&BackgroundWorkGroup::workerLoop, this);
            } catch (...) {
                workersLock.writeUnlock();
                throw;
            }
            workersLock.writeUnlock();
        }
    } catch (...) {
        // Threads already started must be joined before the members go away.
        stop();
        throw;
    }
    startedWorkers.store(n, std::memory_order_release);
    groupInstance.store(this, std::memory_order_release);
}

BackgroundWorkGroup::~BackgroundWorkGroup()
{
    stop();
    BackgroundWorkGroup* self = this;
    groupInstance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

BackgroundWorkGroup* BackgroundWorkGroup::instance()
{
    return groupInstance.load(std::memory_order_acquire);
}

TaskHandle* BackgroundWorkGroup::currentTaskHandle()
{
    return currentTask;
}

void BackgroundWorkGroup::cancelPoint()
{
    if (currentTask != nullptr && currentTask->state() == TaskHandle::stateCancelled)
        throw ThreadException();
}

int32_t BackgroundWorkGroup::entryPriority(const TaskEntry& entry)
{
    return entry.handle ? entry.handle->priority() : kNormalPriority;
}

bool BackgroundWorkGroup::lowerPriority(const TaskEntry& a, const TaskEntry& b)
{
    return entryPriority(a) < entryPriority(b);
}

void BackgroundWorkGroup::push(TaskEntry&& entry, bool throwIfStopping)
{
    std::unique_lock<std::mutex> lock(mutex);
    // Tested again under the lock: stop() clears the queue under this lock after setting
    // the flag, so an entry pushed here is either run or dropped by stop(), never stranded.
    if (stopping.load(std::memory_order_acquire)) {
        lock.unlock();
        if (throwIfStopping)
            throw std::runtime_error("enqueue on stopped threadpool");
        return; // `entry` is released by the caller's temporary
    }
    queued.fetch_add(1, std::memory_order_relaxed);
    if (entryPriority(entry) == kNormalPriority) {
        normalTasks.push_back(std::move(entry));
    } else {
        tasks.push_back(std::move(entry));
        std::push_heap(tasks.begin(), tasks.end(), &BackgroundWorkGroup::lowerPriority);
    }
    // Wake one sleeping worker unless one is looking for work already; workers that are
    // awake take queued tasks one after the other without sleeping. Signalled under the
    // lock: the woken worker then finds the lock taken and waits for it, instead of taking
    // it from under the next enqueue.
    wakeOneIfIdle();
}

// Wakes one sleeping worker when no worker is looking for work. Under `mutex`.
void BackgroundWorkGroup::wakeOneIfIdle()
{
    if (!sleepingWorkers.empty() && spinningWorkers.load(std::memory_order_relaxed) == 0) {
        WorkerSlot* wake = sleepingWorkers.back();
        sleepingWorkers.pop_back();
        wake->woken = true;
        wake->condition.notify_one();
    }
}

// The entry to run next; the queue must not be empty. Under `mutex`.
BackgroundWorkGroup::TaskEntry BackgroundWorkGroup::takeTop()
{
    queued.fetch_sub(1, std::memory_order_relaxed);
    if (!tasks.empty() && (normalTasks.empty() || entryPriority(tasks.front()) > kNormalPriority)) {
        std::pop_heap(tasks.begin(), tasks.end(), &BackgroundWorkGroup::lowerPriority);
        TaskEntry entry = std::move(tasks.back());
        tasks.pop_back();
        return entry;
    }
    TaskEntry entry = std::move(normalTasks.front());
    normalTasks.pop_front();
    return entry;
}

void BackgroundWorkGroup::checkEnqueue() const
{
    if (stopping.load(std::memory_order_acquire))
        throw std::runtime_error("enqueue on stopped threadpool");
    // A worker waiting for a task of its own pool could wait forever when every worker
    // does the same.
    const std::thread::id self = std::this_thread::get_id();
    workersLock.readLock();
    const bool onWorker = std::any_of(workers.begin(), workers.end(),
                                      [self](const std::thread& t) { return t.get_id() == self; });
    workersLock.readUnlock();
    if (onWorker)
        throw std::runtime_error("sub thread enqueue Task with wait");
}

void BackgroundWorkGroup::spinForTask() const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
    while (queued.load(std::memory_order_relaxed) == 0 && !stopping.load(std::memory_order_relaxed) &&
           std::chrono::steady_clock::now() < deadline) {
        for (int i = 0; i < 16; ++i) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
    }
}

void BackgroundWorkGroup::workerLoop()
{
    const uint32_t index = nextWorkerIndex.fetch_add(1, std::memory_order_acq_rel);
    if (index >= kMaxWorkers) // the clamp prevents this; the busy mask has 32 bits
        throw std::out_of_range("invalid bitset<N> position");
    const uint32_t bit = 1u << index;
    WorkerSlot& slot = workerSlots[index];

    for (;;) {
        if (stopping.load(std::memory_order_acquire))
            return;

        std::shared_ptr<TaskHandle> handle;
        std::function<void()> call;
        bool run = false;
        {
            std::unique_lock<std::mutex> lock(mutex);
            bool spun = false;
            while (queueEmpty() && !stopping.load(std::memory_order_acquire)) {
                if (!spun && spinningWorkers.load(std::memory_order_relaxed) < kMaxSpinners) {
                    // Tasks often follow within microseconds: look for one a little while
                    // before sleeping, so a stream of tasks costs the enqueuing thread no
                    // wake-up per task.
                    spun = true;
                    spinningWorkers.fetch_add(1, std::memory_order_relaxed);
                    lock.unlock();
                    spinForTask();
                    lock.lock();
                    spinningWorkers.fetch_sub(1, std::memory_order_relaxed);
                    continue;
                }
                slot.woken = false;
                sleepingWorkers.push_back(&slot);
                slot.condition.wait(lock, [this, &slot] {
                    return slot.woken || stopping.load(std::memory_order_acquire);
                });
            }
            if (stopping.load(std::memory_order_acquire))
                return; // queued tasks never run after stop()

            TaskEntry entry = takeTop();
            // A task queued while this worker still counted as looking for work woke
            // nobody: hand the wake-up on.
            if (!queueEmpty())
                wakeOneIfIdle();
            handle = std::move(entry.handle);
            currentTask = handle.get();
            // A handle that refuses (cancelled, finished or already running) skips the task.
            if (!handle || handle->stateSupportAndSet(TaskHandle::stateRunning)) {
                busy.fetch_or(bit, std::memory_order_acq_rel);
                run = true;
            }
            // Kept even when skipped and released only after the handle reports finished, so
            // whoever waits on a promise inside it wakes to a finished handle.
            call = std::move(entry.call);
        }

        if (run && call) {
            try {
                call();
            } catch (const ThreadException&) {
                // Cancelled at a cancel point: the task ends quietly.
            } catch (...) {
                detail::logTaskFailure("task", std::current_exception());
            }
        }
        if (handle)
            handle->stateSupportAndSet(TaskHandle::stateFinished);

        busy.fetch_and(~bit, std::memory_order_acq_rel);
        currentTask = nullptr;
        handle.reset();
        call = nullptr;
    }
}

void BackgroundWorkGroup::stop()
{
    stopping.store(true, std::memory_order_release);

    std::vector<TaskEntry> dropped;
    std::deque<TaskEntry> droppedNormal;
    {
        std::lock_guard<std::mutex> lock(mutex);
        dropped.swap(tasks);
        droppedNormal.swap(normalTasks);
        queued.store(0, std::memory_order_relaxed);
        sleepingWorkers.clear();
    }
    for (uint32_t i = 0; i < nextWorkerIndex.load(std::memory_order_acquire) && i < kMaxWorkers; ++i)
        workerSlots[i].condition.notify_all();
    // Destroyed outside the lock: a packaged task's future now reports broken_promise.
    dropped.clear();
    droppedNormal.clear();

    // Taken out of the list under the lock, so checkEnqueue never reads a list that is being
    // emptied; joined afterwards, so a worker inside checkEnqueue cannot hold up the join.
    std::vector<std::thread> joining;
    workersLock.writeLock();
    joining.swap(workers);
    workersLock.writeUnlock();
    for (std::thread& t : joining) {
        if (t.joinable())
            t.join();
    }
}

uint32_t BackgroundWorkGroup::busyWorkerCount() const
{
    return static_cast<uint32_t>(std::bitset<32>(busy.load(std::memory_order_acquire)).count());
}

std::size_t BackgroundWorkGroup::pendingTaskCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return tasks.size() + normalTasks.size();
}

std::size_t BackgroundWorkGroup::workerCount() const
{
    if (stopping.load(std::memory_order_acquire))
        return 0;
    return startedWorkers.load(std::memory_order_acquire);
}

} // namespace Quillon
