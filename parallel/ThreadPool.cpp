// The process-wide task pool.
#include "parallel/OndraParallel.h"
#include "parallel/PoolStatistics.h"

#include <algorithm>
#include <stdexcept>

namespace Xerolin {

namespace {

// The handle of the task the current thread is running; null outside pool tasks.
thread_local TaskHandle* t_currentHandle = nullptr;

// Nodes kept for reuse beyond this count are freed instead.
constexpr std::size_t kMaxSpareNodes = 4096;

constexpr std::chrono::nanoseconds kBackOffSleep{500000};

// How long an idle worker looks for new work before it sleeps on the condition variable.
constexpr std::chrono::microseconds kSpinForWork{50};

std::wstring widen(const char* text)
{
    // UTF-8 to code points; a malformed sequence becomes U+FFFD.
    std::wstring out;
    const auto* p = reinterpret_cast<const unsigned char*>(text ? text : "");
    while (*p) {
        unsigned char c = *p;
        std::uint32_t cp;
        int more;
        if (c < 0x80) {
            cp = c;
            more = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            more = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            more = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            more = 3;
        } else {
            out += L'\xFFFD';
            ++p;
            continue;
        }
        ++p;
        int i = 0;
        for (; i < more && (*p & 0xC0) == 0x80; ++i, ++p)
            cp = (cp << 6) | (*p & 0x3F);
        static const std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (i < more || cp < kMinimum[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            out += L'\xFFFD';
        else
            out += static_cast<wchar_t>(cp);
    }
    return out;
}

void reportTaskFailure(const char* what)
{
    Utils::OutputDebugWString(L"[FAIL]ThreadPool::schedual: " + widen(what));
}

} // namespace

namespace detail {
PoolStatistics& poolStatistics()
{
    static PoolStatistics statistics;
    return statistics;
}
} // namespace detail

ThreadException::~ThreadException() = default;

const char* ThreadException::what() const noexcept { return "Thread Exception"; }

ThreadPool* ThreadPool::self = nullptr;

ThreadPool& ThreadPool::instance(std::size_t workers)
{
    static std::once_flag created;
    std::call_once(created, [workers] { self = new ThreadPool(workers); });
    return *self;
}

std::size_t ThreadPool::idealWorkers()
{
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware == 0 ? 0 : hardware - 1;
}

ThreadPool::ThreadPool(std::size_t workers) : m_stop(false), m_workersLock(true)
{
    std::size_t count = workers == 0 ? idealWorkers() : workers;
    count = std::max<std::size_t>(count, 2);
    m_workersLock.writeLock();
    try {
        m_workers.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            m_workers.emplace_back([this] { schedual(false); });
    } catch (...) {
        // A worker could not be started: stop the ones that run before this object goes.
        m_stop.store(true);
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            m_wake.notify_all();
        }
        for (auto& worker : m_workers)
            worker.join();
        m_workersLock.writeUnlock();
        throw;
    }
    m_workersLock.writeUnlock();
}

ThreadPool::~ThreadPool() = default;

bool ThreadPool::isStopped() const { return m_stop.load(); }

std::size_t ThreadPool::workerCount() const
{
    m_workersLock.readLock();
    const std::size_t count = m_workers.size();
    m_workersLock.readUnlock();
    return count;
}

// Inserts after every queued task of greater or equal priority, before the first of lower
// priority. Called under the queue lock.
void ThreadPool::insert(TaskPair&& task)
{
    if (!task.first)
        task.first = TaskHandle::s_normalTask;  // a task without a handle runs as a normal one
    const std::int32_t priority = task.first->priority();

    TaskList::iterator position = m_tasks.begin();
    // The smallest queued priority that is >= ours: its last node is where we go after.
    auto last = m_lastOfPriority.lower_bound(priority);
    if (last != m_lastOfPriority.end())
        position = std::next(last->second);

    TaskList::iterator node;
    if (!m_spare.empty()) {
        node = m_spare.begin();
        *node = std::move(task);
        m_tasks.splice(position, m_spare, node);
        m_queued.store(m_tasks.size(), std::memory_order_relaxed);
    } else {
        node = m_tasks.insert(position, std::move(task));
        m_queued.store(m_tasks.size(), std::memory_order_relaxed);
    }
    m_lastOfPriority[priority] = node;
}

// Moves a queued node to the end of into, keeping the per-priority end positions right.
void ThreadPool::unlink(TaskList::iterator it, TaskList& into)
{
    const std::int32_t priority = it->first->priority();
    auto last = m_lastOfPriority.find(priority);
    if (last != m_lastOfPriority.end() && last->second == it) {
        if (it != m_tasks.begin() && std::prev(it)->first->priority() == priority)
            last->second = std::prev(it);
        else
            m_lastOfPriority.erase(last);
    }
    into.splice(into.end(), m_tasks, it);
    m_queued.store(m_tasks.size(), std::memory_order_relaxed);
}

// The queue lock is held only for short list operations: spin briefly before blocking in
// the kernel, which many threads posting and taking tiny tasks would otherwise all do.
std::unique_lock<std::mutex> ThreadPool::lockQueue()
{
    for (int attempt = 0; attempt < 64; ++attempt) {
        if (m_queueLock.try_lock())
            return std::unique_lock<std::mutex>(m_queueLock, std::adopt_lock);
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    return std::unique_lock<std::mutex>(m_queueLock);
}

void ThreadPool::spinForWork() const
{
    const auto deadline = std::chrono::steady_clock::now() + kSpinForWork;
    while (m_queued.load(std::memory_order_relaxed) == 0 && !m_stop.load(std::memory_order_relaxed)) {
        for (int i = 0; i < 32; ++i) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        if (std::chrono::steady_clock::now() > deadline)
            return;
    }
}

// A sleeping worker that no earlier notification has woken yet is woken for new work;
// woken workers pass the wake-up on while work remains (see schedual). Under the queue lock.
bool ThreadPool::claimWakeUp()
{
    if (m_spinning || m_sleepers <= m_pendingWakeUps)
        return false;  // a worker looking for work takes it, or one is woken already
    ++m_pendingWakeUps;
    return true;
}

void ThreadPool::addTaskBack(TaskPair&& task)
{
    if (m_stop.load())
        return;
    std::unique_lock<std::mutex> lock = lockQueue();
    if (m_stop.load())
        return;  // quit ran meanwhile and has already emptied the list
    insert(std::move(task));
    const bool wake = claimWakeUp();
    lock.unlock();
    if (wake)
        m_wake.notify_one();
}

// The place is the same whichever end the search starts from.
void ThreadPool::addTaskFront(TaskPair&& task) { addTaskBack(std::move(task)); }

void ThreadPool::addTasks(std::queue<TaskPair>&& tasks)
{
    if (m_stop.load())
        return;
    std::unique_lock<std::mutex> lock = lockQueue();
    if (m_stop.load())
        return;
    while (!tasks.empty()) {
        insert(std::move(tasks.front()));
        tasks.pop();
    }
    const bool wake = m_sleepers > 0;
    m_pendingWakeUps = m_sleepers;
    lock.unlock();
    if (wake)
        m_wake.notify_all();
}

void ThreadPool::addWaitableTask(TaskPair&& task)
{
    if (t_currentHandle != nullptr)
        throw std::runtime_error("enqueue on stopped threadpool");
    addTaskFront(std::move(task));
}

void ThreadPool::quit()
{
    m_stop.store(true);
    TaskList dropped;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        dropped.swap(m_tasks);
        m_queued.store(0, std::memory_order_relaxed);
        m_lastOfPriority.clear();
        m_wake.notify_all();
    }
    // Destroyed outside the lock: a task's destructor may run code that calls the pool.
    dropped.clear();

    struct WriteGuard {
        ReadWriteMutex& mutex;
        ~WriteGuard() { mutex.writeUnlock(); }
    };
    m_workersLock.writeLock();
    WriteGuard guard{m_workersLock};
    for (auto& worker : m_workers) {
        if (worker.joinable())
            worker.join();  // from a worker itself: std::system_error, passed on
    }
    m_workers.clear();
}

void ThreadPool::canclePoint()
{
    if (t_currentHandle != nullptr && t_currentHandle->state() == TaskCancelled)
        throw ThreadException();
}

// Chooses the next batch under the queue lock; false when nothing may be taken now.
bool ThreadPool::chooseBatch(TaskList& batch, bool once)
{
    const auto end = m_tasks.end();
    // A helping thread (once) never takes a heavy task: it would stall whatever it waits for.
    auto first = m_tasks.begin();
    if (once) {
        while (first != end && first->first->isHeavy())
            ++first;
    }
    if (first == end)
        return false;

    if (!first->first->isGrouped()) {
        unlink(first, batch);
        return true;
    }

    // Take the first free group. A group found busy stays passed over for the rest of the
    // walk, so its later tasks cannot overtake its earlier ones when it frees meanwhile.
    std::atomic<int>* busy[8];
    std::size_t busyCount = 0;
    std::vector<std::atomic<int>*> moreBusy;
    auto isKnownBusy = [&](std::atomic<int>* group) {
        return std::find(busy, busy + busyCount, group) != busy + busyCount ||
               std::find(moreBusy.begin(), moreBusy.end(), group) != moreBusy.end();
    };
    for (auto it = first; it != end; ++it) {
        TaskHandle* handle = it->first.get();
        if (!handle->isGrouped() || (once && handle->isHeavy()))
            continue;
        std::atomic<int>* group = handle->groupID();
        if (isKnownBusy(group))
            continue;
        int expected = 0;
        if (!group->compare_exchange_strong(expected, 1)) {
            if (busyCount < 8)
                busy[busyCount++] = group;
            else
                moreBusy.push_back(group);
            continue;
        }
        auto next = std::next(it);
        unlink(it, batch);
        if (!once) {
            // The group's directly following tasks run back to back on this thread.
            while (next != end && next->first->groupID() == group) {
                group->fetch_add(1);
                auto after = std::next(next);
                unlink(next, batch);
                next = after;
            }
        }
        return true;
    }

    for (auto it = m_tasks.begin(); it != end; ++it) {
        if (!it->first->isGrouped() && !it->first->isHeavy()) {
            unlink(it, batch);
            return true;
        }
    }
    return false;
}

void ThreadPool::runBatch(TaskList& batch)
{
    // A task that waits for another by helping (schedual(true) inside a task) runs nested
    // tasks on its own thread; afterwards it is the current task again.
    TaskHandle* const outer = t_currentHandle;
    for (auto& task : batch) {
        TaskHandle* handle = task.first.get();
        t_currentHandle = handle;
        try {
            if (handle->stateSupportAndSet(TaskRunning) && task.second)
                task.second();
        } catch (const ThreadException&) {
            // the task stopped at a cancel point
        } catch (const std::exception& e) {
            reportTaskFailure(e.what());
        } catch (...) {
            reportTaskFailure("unknown exception");
        }
        if (handle->isGrouped())
            handle->groupID()->fetch_sub(1);
        try {
            handle->stateSupportAndSet(TaskFinished);
        } catch (const std::exception& e) {
            reportTaskFailure(e.what());
        } catch (...) {
            reportTaskFailure("unknown exception");
        }
        t_currentHandle = outer;
        // Release what the task holds now, outside the queue lock.
        task.second = nullptr;
        task.first.reset();
    }
}

bool ThreadPool::schedual(bool once)
{
    bool backOff = false;
    bool passWakeUp = false;
    TaskList batch;  // its nodes go back to the spare list at the next pass
    for (;;) {
        if (m_stop.load())
            return true;
        if (backOff) {
            const auto before = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(kBackOffSleep);
            const auto slept = std::chrono::steady_clock::now() - before;
            detail::PoolStatistics& statistics = detail::poolStatistics();
            statistics.backOffSleeps.fetch_add(1, std::memory_order_relaxed);
            statistics.backOffNanoseconds.fetch_add(
                static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(slept).count()),
                std::memory_order_relaxed);
        }
        {
            TaskList surplus;  // freed after the lock is released
            std::unique_lock<std::mutex> lock = lockQueue();
            if (m_spare.size() < kMaxSpareNodes)
                m_spare.splice(m_spare.end(), batch);
            else
                surplus.swap(batch);
            bool spun = false;
            while (m_tasks.empty()) {
                if (m_stop.load())
                    return false;
                if (once)
                    break;
                if (!spun && !m_spinning) {
                    // Work often follows within microseconds: one idle worker at a time
                    // looks for it a little while before sleeping, so a stream of tasks
                    // costs neither a wake-up each nor a crowd of workers at the lock.
                    spun = true;
                    m_spinning = true;
                    lock.unlock();
                    spinForWork();
                    lock = lockQueue();
                    m_spinning = false;
                    continue;
                }
                ++m_sleepers;
                m_wake.wait(lock);
                --m_sleepers;
                if (m_pendingWakeUps > 0)
                    --m_pendingWakeUps;
            }
            if (m_stop.load() || m_tasks.empty())
                return false;
            if (!chooseBatch(batch, once)) {
                backOff = true;  // never cleared for this loop
                if (once)
                    return false;
                continue;
            }
            passWakeUp = !m_tasks.empty() && claimWakeUp();
        }
        if (passWakeUp)
            m_wake.notify_one();
        runBatch(batch);
        if (once)
            return true;
    }
}

} // namespace Xerolin
