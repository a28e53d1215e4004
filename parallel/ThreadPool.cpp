// The process-wide task pool.
#include "parallel/OndraParallel.h"
#include "parallel/PoolStatistics.h"

#include <algorithm>
#include <stdexcept>

#include <sched.h>

namespace Xerolin {

namespace {

// The handle of the task the current thread is running; null outside pool tasks.
thread_local TaskHandle* t_currentHandle = nullptr;

// Nodes kept for reuse beyond this count are freed instead.
constexpr std::size_t kMaxSpareNodes = 4096;

constexpr std::chrono::nanoseconds kBackOffSleep{500000};

// How long an idle worker looks for new work before it sleeps on the condition variable.
constexpr std::chrono::microseconds kSpinForWork{50};
// How many idle workers may look for work at once.
constexpr int kMaxSpinners = 2;
// A worker takes up to kRunLength intake tasks at once when at least kRunLead are waiting.
constexpr std::uint64_t kRunLength = 8;
constexpr std::uint64_t kRunLead = 16;

// Brings a cache line in for writing (PREFETCHW; older x86 processors run it as a no-op).
// A plain prefetch would bring it in shared and the write would still wait for ownership.
inline void prefetchForWrite(const void* p)
{
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(p)));
#else
    __builtin_prefetch(p, 1);
#endif
}

inline void cpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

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

// Read access to the tasks of a std::queue without taking them out.
struct QueueAccess : std::queue<TaskPair> {
    static const container_type& items(const std::queue<TaskPair>& tasks) { return tasks.*(&QueueAccess::c); }
};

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

// ---------------------------------------------------------------------------------------
// Intake of plain normal tasks
//
// Most tasks are plain normal ones (no group, not heavy, priority 3) posted one by one. They
// go into a bounded ring that posters fill and workers empty without the queue lock
// (sequence-numbered slots, one compare-and-swap per end). Its order is their arrival order.
//
// The list m_tasks holds every other task. While it is empty the ring is the whole queue,
// and taking its first task is exactly what a pass under the lock would choose. Whenever a
// task has to go into the list, the ring is first closed (a bit in its head word, so no
// lock-free take can succeed any more) and emptied into the list under the queue lock; every
// holder of the lock does the same while it is closed, so ring tasks keep their place among
// list tasks. The ring is opened again, under the lock, once the list is empty.
//
// When the ring is full, plain tasks queue behind it in m_overflow, under the lock, until a
// worker that finds the ring empty moves them up into it; posters keep to the overflow list
// while it holds tasks, so their order stays.
//
// A poster that has reserved a slot but not yet filled it hides the slots behind it until it
// has; those posts have then not finished in the order of their slots, and either order is a
// valid one for posts that overlap in time.
struct ThreadPool::Intake {
    static constexpr std::uint64_t kCapacity = 4096;
    static constexpr std::uint64_t kMask = kCapacity - 1;
    static constexpr std::uint64_t kClosed = 1;
    static constexpr std::uint64_t kPrefetchDistance = 8;
    // Batches larger than this go through the list.
    static constexpr std::size_t kLargestBatch = kCapacity / 4;

    struct alignas(64) Slot {
        // pos: free for the post at pos; pos + 1: filled by it; pos + kCapacity: taken.
        std::atomic<std::uint64_t> sequence{0};
        TaskPair task;
    };

    // Next position to fill. Its reservation by a poster is sequentially consistent, and so
    // are the poster's later reads of the stop flag and the sleeper count; a worker about to
    // sleep and quit read it in the same order, so either they see the reserved task or the
    // poster sees them (see ThreadPool::afterIntakePush).
    alignas(64) std::atomic<std::uint64_t> tail{0};
    alignas(64) std::atomic<std::uint64_t> head{0};  // (next position to take << 1) | kClosed
    alignas(64) std::unique_ptr<Slot[]> slots;

    Intake() : slots(new Slot[kCapacity])
    {
        for (std::uint64_t i = 0; i < kCapacity; ++i)
            slots[i].sequence.store(i, std::memory_order_relaxed);
    }

    // A task without a handle runs as a normal one.
    static bool accepts(const TaskHandle* handle)
    {
        return !handle || (handle->priority() == NormalPriority && !handle->isGrouped() && !handle->isHeavy());
    }

    static void fill(Slot& slot, TaskPair&& task)
    {
        // Releases the shared normal handle a taken task may have left here (see Taken).
        slot.task = std::move(task);
        if (!slot.task.first)
            slot.task.first = TaskHandle::s_normalTask;
    }

    static std::int64_t distance(std::uint64_t a, std::uint64_t b) { return static_cast<std::int64_t>(a - b); }

    // Fills one slot; false (task untouched) when the ring is full.
    bool push(TaskPair& task)
    {
        std::uint64_t pos = tail.load(std::memory_order_relaxed);
        for (;;) {
            Slot& slot = slots[pos & kMask];
            const std::int64_t diff = distance(slot.sequence.load(std::memory_order_acquire), pos);
            if (diff == 0) {
                if (tail.compare_exchange_weak(pos, pos + 1, std::memory_order_seq_cst, std::memory_order_relaxed))
                    break;
            } else if (diff < 0) {
                return false;
            } else {
                pos = tail.load(std::memory_order_relaxed);
            }
        }
        // The slot a few posts on was last written by the worker that took it: fetch it now,
        // for writing.
        prefetchForWrite(&slots[(pos + kPrefetchDistance) & kMask]);
        Slot& slot = slots[pos & kMask];
        fill(slot, std::move(task));
        slot.sequence.store(pos + 1, std::memory_order_release);
        return true;
    }

    // Fills consecutive slots with the whole queue, or nothing (false) when they are not free.
    bool pushAll(std::queue<TaskPair>& tasks)
    {
        const std::size_t count = tasks.size();
        if (count > kLargestBatch)
            return false;
        std::uint64_t pos = tail.load(std::memory_order_relaxed);
        for (;;) {
            bool stale = false;
            for (std::size_t i = 0; i < count && !stale; ++i) {
                const std::int64_t diff = distance(slots[(pos + i) & kMask].sequence.load(std::memory_order_acquire), pos + i);
                if (diff < 0)
                    return false;
                stale = diff > 0;
            }
            if (stale)
                pos = tail.load(std::memory_order_relaxed);
            else if (tail.compare_exchange_weak(pos, pos + count, std::memory_order_seq_cst, std::memory_order_relaxed))
                break;
        }
        for (std::size_t i = 0; i < count; ++i) {
            Slot& slot = slots[(pos + i) & kMask];
            fill(slot, std::move(tasks.front()));
            tasks.pop();
            slot.sequence.store(pos + i + 1, std::memory_order_release);
        }
        return true;
    }

    // Takes the first task when the closed bit equals closedBit; moveOut receives the slot's
    // pair. False when the ring is empty (or its first slot not filled yet) or not in that mode.
    template <typename MoveOut>
    bool take(std::uint64_t closedBit, MoveOut&& moveOut)
    {
        std::uint64_t word = head.load(std::memory_order_relaxed);
        for (;;) {
            if ((word & kClosed) != closedBit)
                return false;
            const std::uint64_t pos = word >> 1;
            Slot& slot = slots[pos & kMask];
            const std::int64_t diff = distance(slot.sequence.load(std::memory_order_acquire), pos + 1);
            if (diff == 0) {
                if (head.compare_exchange_weak(word, word + 2, std::memory_order_relaxed)) {
                    moveOut(slot.task);
                    slot.sequence.store(pos + kCapacity, std::memory_order_release);
                    return true;
                }
                cpuRelax();  // another worker took it: let the head word settle
            } else if (diff < 0) {
                return false;
            } else {
                word = head.load(std::memory_order_relaxed);
            }
        }
    }

    // Takes up to count consecutive filled tasks at once when at least lead are filled (the
    // ring is open); moveOut receives each slot's pair in order. The number taken, 0 when
    // fewer than lead are ready.
    template <typename MoveOut>
    std::uint64_t takeRun(std::uint64_t count, std::uint64_t lead, MoveOut&& moveOut)
    {
        std::uint64_t word = head.load(std::memory_order_relaxed);
        for (;;) {
            if ((word & kClosed) != 0)
                return 0;
            const std::uint64_t pos = word >> 1;
            if (slots[(pos + lead - 1) & kMask].sequence.load(std::memory_order_acquire) != pos + lead)
                return 0;
            // Slots before a filled one may still be filling (posters overlap): count the
            // leading filled ones.
            std::uint64_t n = 0;
            while (n < count && slots[(pos + n) & kMask].sequence.load(std::memory_order_acquire) == pos + n + 1)
                ++n;
            if (n == 0)
                return 0;
            if (head.compare_exchange_weak(word, word + 2 * n, std::memory_order_relaxed)) {
                for (std::uint64_t i = 0; i < n; ++i) {
                    Slot& slot = slots[(pos + i) & kMask];
                    moveOut(slot.task);
                    slot.sequence.store(pos + i + kCapacity, std::memory_order_release);
                }
                return n;
            }
            cpuRelax();
        }
    }

    bool ready() const { return readyAhead(1); }

    // At least count tasks are filled (the last of them is read, not the slots before it).
    bool readyAhead(std::uint64_t count) const
    {
        const std::uint64_t pos = (head.load(std::memory_order_acquire) >> 1) + count - 1;
        return slots[pos & kMask].sequence.load(std::memory_order_acquire) == pos + 1;
    }

    // Tasks reserved or filled and not yet taken (see tail).
    bool pending() const
    {
        return tail.load(std::memory_order_seq_cst) != (head.load(std::memory_order_acquire) >> 1);
    }

    // Takes every task reserved before the call, waiting for posters still filling theirs.
    template <typename MoveOut>
    void takeAllReserved(MoveOut&& moveOut)
    {
        const std::uint64_t end = tail.load(std::memory_order_seq_cst);
        for (;;) {
            if (take(kClosed, moveOut))
                continue;
            if (distance(end, head.load(std::memory_order_acquire) >> 1) <= 0)
                return;
            std::this_thread::yield();
        }
    }

    bool closed() const { return (head.load(std::memory_order_relaxed) & kClosed) != 0; }
    void close() { head.fetch_or(kClosed, std::memory_order_acq_rel); }
    void open() { head.fetch_and(~kClosed, std::memory_order_acq_rel); }
};

// A task taken from the intake. The shared normal handle stays in its slot (the next post
// there releases it), so workers never touch its reference count, which posters change.
struct ThreadPool::Taken {
    std::shared_ptr<TaskHandle> owner;
    TaskHandle* handle = nullptr;
    std::function<void()> function;

    void from(TaskPair& slotTask)
    {
        handle = slotTask.first.get();
        if (handle != TaskHandle::s_normalTask.get())
            owner = std::move(slotTask.first);
        function = std::move(slotTask.second);
        slotTask.second = nullptr;
    }
    void release()
    {
        function = nullptr;
        owner.reset();
        handle = nullptr;
    }
};

ThreadPool* ThreadPool::self = nullptr;

ThreadPool& ThreadPool::instance(std::size_t workers)
{
    static std::once_flag created;
    std::call_once(created, [workers] { self = new ThreadPool(workers); });
    return *self;
}

std::size_t ThreadPool::allowedCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return static_cast<std::size_t>(count);
    }
    return std::thread::hardware_concurrency();
}

std::size_t ThreadPool::idealWorkers()
{
    const std::size_t cpus = allowedCpus();
    return cpus == 0 ? 0 : cpus - 1;
}

std::size_t ThreadPool::defaultWorkers()
{
    // At least two workers, as for any count, but never more than the process may run at
    // once (a process pinned to one CPU gets one).
    const std::size_t cpus = allowedCpus();
    const std::size_t count = std::max<std::size_t>(idealWorkers(), 2);
    return cpus == 0 ? count : std::max<std::size_t>(1, std::min(count, cpus));
}

ThreadPool::ThreadPool(std::size_t workers) : m_stop(false), m_intake(new Intake), m_workersLock(true)
{
    const std::size_t count = workers == 0 ? defaultWorkers() : std::max<std::size_t>(workers, 2);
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
// priority. Called under the queue lock with the intake closed and emptied.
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
    } else {
        node = m_tasks.insert(position, std::move(task));
    }
    m_queued.store(m_tasks.size(), std::memory_order_relaxed);
    m_lastOfPriority[priority] = node;
}

// Appends to a list of plain tasks, reusing a spare node. Under the queue lock.
void ThreadPool::append(TaskList& list, TaskPair&& task)
{
    if (m_spare.empty()) {
        list.push_back(std::move(task));
    } else {
        m_spare.front() = std::move(task);
        list.splice(list.end(), m_spare, m_spare.begin());
    }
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

// Closes the intake and moves its tasks, then the overflow, to the list, behind what is
// there already. Under the queue lock; afterwards the list holds the whole queue.
void ThreadPool::drainIntake()
{
    if (!m_intake->closed())
        m_intake->close();
    TaskPair task;
    while (m_intake->take(Intake::kClosed, [&task](TaskPair& slotTask) { task = std::move(slotTask); }))
        insert(std::move(task));
    if (m_overflow.empty())
        return;
    do {
        insert(std::move(m_overflow.front()));
        m_spare.splice(m_spare.end(), m_overflow, m_overflow.begin());
    } while (!m_overflow.empty());
    m_overflowing.store(false, std::memory_order_release);
}

// Moves overflow tasks up into the intake as far as it has room. Under the queue lock; a
// poster that finds the intake full does it too, so while tasks arrive faster than workers
// take them the intake stays topped up and workers keep taking without the lock.
void ThreadPool::refillIntake()
{
    if (m_overflow.empty())
        return;
    while (!m_overflow.empty() && m_intake->push(m_overflow.front()))
        m_spare.splice(m_spare.end(), m_overflow, m_overflow.begin());
    if (m_overflow.empty())
        m_overflowing.store(false, std::memory_order_release);
}

// Opens the intake once the list is empty (under the queue lock), unless the pool stopped.
void ThreadPool::reopenIntake()
{
    if (m_tasks.empty() && m_intake->closed() && !m_stop.load())
        m_intake->open();
}

// Moves every queued task to into, to be destroyed after the queue lock is released (a
// task's destructor may run code that calls the pool). Under the queue lock.
void ThreadPool::dropQueued(TaskList& into)
{
    m_intake->close();
    into.splice(into.end(), m_tasks);
    m_lastOfPriority.clear();
    m_queued.store(0, std::memory_order_relaxed);
    m_intake->takeAllReserved([&into](TaskPair& slotTask) { into.push_back(std::move(slotTask)); });
    into.splice(into.end(), m_overflow);
    m_overflowing.store(false, std::memory_order_release);
}

// The queue lock is held only for short list operations: spin briefly before blocking in
// the kernel, which many threads posting and taking tiny tasks would otherwise all do.
std::unique_lock<std::mutex> ThreadPool::lockQueue()
{
    for (int attempt = 0; attempt < 64; ++attempt) {
        if (m_queueLock.try_lock())
            return std::unique_lock<std::mutex>(m_queueLock, std::adopt_lock);
        cpuRelax();
    }
    return std::unique_lock<std::mutex>(m_queueLock);
}

// Looks for new work for a short while without the lock; true when some appeared.
bool ThreadPool::spinForWork() const
{
    const auto deadline = std::chrono::steady_clock::now() + kSpinForWork;
    unsigned polls = 0;  // the first task's slot, which a poster may be filling, is read now and then
    for (;;) {
        if (m_intake->readyAhead(kRunLead) || ((++polls & 7) == 0 && m_intake->ready()) || m_overflowing.load(std::memory_order_relaxed) ||
            m_queued.load(std::memory_order_relaxed) != 0 || m_stop.load(std::memory_order_relaxed))
            return true;
        for (int i = 0; i < 32; ++i) {
            cpuRelax();
        }
        if (std::chrono::steady_clock::now() > deadline)
            return false;
    }
}

// A sleeping worker that no earlier notification has woken yet is woken for new work;
// woken workers pass the wake-up on while work remains (see schedual). Under the queue lock.
bool ThreadPool::claimWakeUp()
{
    if (m_spinning.load(std::memory_order_relaxed) > 0 || m_wakeable.load(std::memory_order_relaxed) == 0)
        return false;  // a worker looking for work takes it, or every sleeper is woken already
    ++m_pendingWakeUps;
    m_wakeable.fetch_sub(1, std::memory_order_relaxed);
    return true;
}

void ThreadPool::wakeOneIfIdle()
{
    if (m_wakeable.load() == 0 || m_spinning.load() > 0)
        return;
    std::unique_lock<std::mutex> lock = lockQueue();
    const bool wake = claimWakeUp();
    lock.unlock();
    if (wake)
        m_wake.notify_one();
}

// After tasks went into the intake without the lock: wake sleepers for them, and drop them
// when quit ran meanwhile and may have emptied the queue before they arrived.
void ThreadPool::afterIntakePush(bool everyone)
{
    // Either quit and a worker going to sleep see the reserved task, or this thread sees the
    // stop flag and the sleeper (all sequentially consistent, see Intake::tail).
    if (m_stop.load()) {
        TaskList dropped;
        std::lock_guard<std::mutex> lock(m_queueLock);
        dropQueued(dropped);
        return;  // dropped is destroyed after the lock guard
    }
    if (!everyone) {
        wakeOneIfIdle();
        return;
    }
    if (m_wakeable.load() == 0)
        return;
    std::unique_lock<std::mutex> lock = lockQueue();
    wakeAll(lock);
}

// Wakes every sleeping worker; called with the queue lock, which it releases.
void ThreadPool::wakeAll(std::unique_lock<std::mutex>& lock)
{
    const bool wake = m_sleepers > 0;
    m_pendingWakeUps = m_sleepers;
    m_wakeable.store(0, std::memory_order_relaxed);
    lock.unlock();
    if (wake)
        m_wake.notify_all();
}

void ThreadPool::addTaskBack(TaskPair&& task)
{
    if (m_stop.load())
        return;
    const bool plain = Intake::accepts(task.first.get());
    if (plain && !m_overflowing.load(std::memory_order_acquire) && m_intake->push(task)) {
        afterIntakePush(false);
        return;
    }
    std::unique_lock<std::mutex> lock = lockQueue();
    if (m_stop.load())
        return;  // quit ran meanwhile and has already emptied the queue
    if (!plain) {
        drainIntake();
        insert(std::move(task));
    } else if (refillIntake(), !m_overflow.empty() || !m_intake->push(task)) {
        append(m_overflow, std::move(task));
        m_overflowing.store(true, std::memory_order_release);
    }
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
    const auto& queued = QueueAccess::items(tasks);
    const bool plain = std::all_of(queued.begin(), queued.end(),
                                   [](const TaskPair& task) { return Intake::accepts(task.first.get()); });
    if (plain && !m_overflowing.load(std::memory_order_acquire) && m_intake->pushAll(tasks)) {
        afterIntakePush(true);
        return;
    }
    std::unique_lock<std::mutex> lock = lockQueue();
    if (m_stop.load())
        return;
    if (!plain) {
        drainIntake();
        for (; !tasks.empty(); tasks.pop())
            insert(std::move(tasks.front()));
    } else if (refillIntake(), !m_overflow.empty() || !m_intake->pushAll(tasks)) {
        for (; !tasks.empty(); tasks.pop())
            append(m_overflow, std::move(tasks.front()));
        m_overflowing.store(true, std::memory_order_release);
    }
    wakeAll(lock);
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
        dropQueued(dropped);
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

void ThreadPool::runTask(TaskHandle* handle, std::function<void()>& function)
{
    // A task that waits for another by helping (schedual(true) inside a task) runs nested
    // tasks on its own thread; afterwards it is the current task again.
    TaskHandle* const outer = t_currentHandle;
    t_currentHandle = handle;
    try {
        if (handle->stateSupportAndSet(TaskRunning) && function)
            function();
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
}

void ThreadPool::runBatch(TaskList& batch)
{
    for (auto& task : batch) {
        runTask(task.first.get(), task.second);
        // Release what the task holds now, outside the queue lock.
        task.second = nullptr;
        task.first.reset();
    }
}

bool ThreadPool::schedual(bool once)
{
    bool backOff = false;
    TaskList batch;  // its nodes go back to the spare list at the next pass
    // A run of intake tasks taken at once when many are waiting: one compare-and-swap on
    // the intake's head for several tasks, instead of every worker racing for each.
    Taken run[kRunLength];
    std::uint64_t runCount = 0;
    Taken& taken = run[0];
    auto takeFromIntake = [&taken](TaskPair& slotTask) { taken.from(slotTask); };
    auto takeIntoRun = [&run, &runCount](TaskPair& slotTask) { run[runCount++].from(slotTask); };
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
        // While the list is empty the intake's first task is the one to choose.
        // Back from a task, a worker takes on at once only while many tasks wait: racing the
        // posting thread for the slot it fills right now costs the poster a cache-line
        // transfer on every post. A short queue is taken through the lock path below.
        runCount = 0;
        bool fromIntake = false;
        if (!once) {
            runCount = m_intake->takeRun(kRunLength, kRunLead, takeIntoRun);
            fromIntake = runCount > 0;
        } else {
            fromIntake = m_intake->take(0, takeFromIntake);
            runCount = fromIntake ? 1 : 0;
        }
        if (fromIntake) {
            if (m_wakeable.load(std::memory_order_relaxed) > 0 && m_intake->ready())
                wakeOneIfIdle();
        } else {
            bool passWakeUp = false;
            TaskList surplus;  // freed after the lock is released
            std::unique_lock<std::mutex> lock = lockQueue();
            if (m_spare.size() < kMaxSpareNodes)
                m_spare.splice(m_spare.end(), batch);
            else
                surplus.swap(batch);
            bool spun = false;
            for (;;) {
                if (m_stop.load())
                    return false;
                if (m_intake->closed()) {
                    drainIntake();
                    reopenIntake();
                }
                if (!m_tasks.empty())
                    break;
                refillIntake();
                if (m_intake->take(0, takeFromIntake)) {
                    fromIntake = true;
                    runCount = 1;
                    break;
                }
                if (once)
                    return false;
                if (!spun && m_spinning.load(std::memory_order_relaxed) < kMaxSpinners) {
                    // Work often follows within microseconds: idle workers look for it a
                    // little while before sleeping, so a stream of tasks costs neither a
                    // wake-up each nor a crowd of workers at the lock.
                    spun = true;
                    m_spinning.fetch_add(1, std::memory_order_relaxed);
                    lock.unlock();
                    spinForWork();
                    lock = lockQueue();
                    m_spinning.fetch_sub(1);
                    continue;
                }
                ++m_sleepers;
                m_wakeable.fetch_add(1);
                // Pairs with a poster that filled the intake without the lock (Intake::tail).
                const bool pending = m_intake->pending();
                if (pending || !m_overflow.empty() || m_stop.load()) {
                    --m_sleepers;
                    m_wakeable.fetch_sub(1, std::memory_order_relaxed);
                    if (pending && !m_intake->ready()) {
                        // A poster is filling its slot; it has not seen this worker.
                        lock.unlock();
                        std::this_thread::yield();
                        lock = lockQueue();
                    }
                    continue;
                }
                m_wake.wait(lock);
                --m_sleepers;
                if (m_pendingWakeUps > 0)
                    --m_pendingWakeUps;
                else
                    m_wakeable.fetch_sub(1, std::memory_order_relaxed);
            }
            if (!fromIntake) {
                if (!chooseBatch(batch, once)) {
                    backOff = true;  // until this worker takes a task again
                    if (once)
                        return false;
                    continue;
                }
                reopenIntake();
            }
            passWakeUp = (!m_tasks.empty() || !m_overflow.empty() || m_intake->ready()) && claimWakeUp();
            lock.unlock();
            if (passWakeUp)
                m_wake.notify_one();
        }
        // The groups that held this worker back have let it take work: no more sleeps
        // before its passes until it meets only busy groups again.
        backOff = false;
        if (fromIntake) {
            for (std::uint64_t i = 0; i < runCount; ++i) {
                runTask(run[i].handle, run[i].function);
                run[i].release();
            }
        } else {
            runBatch(batch);
        }
        if (once)
            return true;
    }
}

} // namespace Xerolin
