// Public interface of OndraParallel: the process-wide task pool shared by the image and
// video libraries, the handles that describe a queued task, the front door
// Utils::Parallel, and a spinning reader-writer lock.
//
// Every class with virtual functions keeps them out of line in the library, so a handle
// built with std::make_shared on either side of the library boundary uses the library's
// code and behaves the same.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The library is built with hidden visibility; these classes are its exported surface.
#define ONDRAPARALLEL_EXPORT __attribute__((visibility("default")))

namespace Xerolin {

// Larger values are taken first. Any 32-bit value may be used; these are the common ones.
enum priorityLevel : std::int32_t {
    BackgroundPriority = 2,
    NormalPriority = 3,
    HighPriority = 4,
};

enum taskEntityState : std::int32_t {
    TaskWaiting = 0,    // created, queued, or reset after finishing
    TaskRunning = 1,
    TaskFinished = 2,
    TaskCancelled = 3,  // the task's next cancel point throws ThreadException
};

// What the pool needs to know about a task without running it: priority, heavy flag and
// task group. A group is a shared counter of the group's tasks that a worker has taken and
// not yet finished; 0 means free. The address of s_defaultNumber means "no group".
//
// Note: a plain int converts to the bool (heavy) constructor, not to the priority one;
// pass priorityLevel values.
class ONDRAPARALLEL_EXPORT TaskHandle {
public:
    explicit TaskHandle(bool heavy = false);
    explicit TaskHandle(priorityLevel level);
    TaskHandle(std::atomic<int>& group, bool heavy);
    TaskHandle(priorityLevel level, std::atomic<int>& group);
    TaskHandle(const TaskHandle& other);
    TaskHandle& operator=(const TaskHandle& other);
    virtual ~TaskHandle();

    virtual int type() const;
    virtual taskEntityState state();
    virtual bool stateSupportAndSet(taskEntityState wanted);
    virtual bool cancel();

    priorityLevel priority() const { return m_priority; }
    bool isHeavy() const { return m_heavy; }
    std::atomic<int>* groupID() const { return m_group; }
    bool isGrouped() const { return m_group != &s_defaultNumber; }

    // Takes a free group: compare-and-swap of the counter from 0 to n.
    bool snatch(std::uint32_t n);
    int number();
    void operator++();
    void operator--();

    static std::atomic<int> s_defaultNumber;
    // The shared normal handle. It is never destroyed: pool workers are not joined at
    // exit and may still copy it while the process's static objects are being destroyed.
    static std::shared_ptr<TaskHandle>& s_normalTask;

private:
    bool m_heavy;
    priorityLevel m_priority;
    std::atomic<int>* m_group;
};

class ABICMPTObject;

// The data object of an ABICMPTObject; it remembers the object that first owned it.
class ONDRAPARALLEL_EXPORT ABICMPTObjectData {
public:
    ABICMPTObjectData();
    ABICMPTObjectData(const ABICMPTObjectData& other);
    ABICMPTObjectData& operator=(const ABICMPTObjectData& other);
    virtual ~ABICMPTObjectData();

    ABICMPTObject* owner() const { return m_owner; }

private:
    friend class ABICMPTObject;
    ABICMPTObject* m_owner;
};

// Base of classes that keep their data in a separate shared data object. Copies share the
// data object; its back pointer keeps naming the first owner (it is only a record and is
// never followed by this library).
class ONDRAPARALLEL_EXPORT ABICMPTObject {
public:
    ABICMPTObject();
    ABICMPTObject(const ABICMPTObject& other);
    ABICMPTObject& operator=(const ABICMPTObject& other);
    virtual ~ABICMPTObject();

protected:
    // Takes ownership of the heap-allocated data object.
    explicit ABICMPTObject(ABICMPTObjectData& data);
    const std::shared_ptr<ABICMPTObjectData>& d_ptr() const { return m_data; }

private:
    std::shared_ptr<ABICMPTObjectData> m_data;
};

// A task state shared by every object that copies the state pointer.
class ONDRAPARALLEL_EXPORT TaskStateEntity {
public:
    TaskStateEntity();
    virtual ~TaskStateEntity();

    // Moves the state to wanted when the table allows it (0 -> any other, 1 -> 2 or 3,
    // 2 -> 0, 3 -> 2). found receives the state the move started from (or the state that
    // refused it). Lock-free compare-and-swap loop.
    bool transitState(taskEntityState& found, taskEntityState wanted);
    static bool transitionAllowed(taskEntityState from, taskEntityState to);

    const std::shared_ptr<std::atomic<taskEntityState>>& statePointer() const { return m_state; }

protected:
    std::shared_ptr<std::atomic<taskEntityState>> m_state;
};

class ONDRAPARALLEL_EXPORT GeneralTaskHandleData : public ABICMPTObjectData, public TaskStateEntity {
public:
    GeneralTaskHandleData();
    // A new data object that shares the given state.
    explicit GeneralTaskHandleData(const std::shared_ptr<std::atomic<taskEntityState>>& state);
    ~GeneralTaskHandleData() override;
};

// A handle with a cancellable state: cancel moves it to 3, and the task's next
// ThreadPool::canclePoint throws ThreadException. The pool does not change its state.
class ONDRAPARALLEL_EXPORT GeneralTaskHandle : public TaskHandle, public ABICMPTObject {
public:
    explicit GeneralTaskHandle(priorityLevel level);
    // Same priority, not heavy, no group, and the same shared state as other.
    GeneralTaskHandle(const GeneralTaskHandle& other);
    ~GeneralTaskHandle() override;

    int type() const override;
    taskEntityState state() override;
    using TaskHandle::stateSupportAndSet;
    bool cancel() override;

protected:
    explicit GeneralTaskHandle(GeneralTaskHandleData& data);
    virtual bool stateSupportAndSet(taskEntityState& found, taskEntityState wanted);

private:
    GeneralTaskHandleData* data_func();
    const GeneralTaskHandleData* data_func() const;
};

class ONDRAPARALLEL_EXPORT TaskHandleFactory {
public:
    TaskHandleFactory() = delete;
    // Level 3 hands out the shared TaskHandle::s_normalTask; any other level a new handle.
    static std::shared_ptr<TaskHandle> CreatePriorityHandle(priorityLevel level);
    static std::shared_ptr<TaskHandle> CreateGeneralHandle(priorityLevel level);
};

using TaskPair = std::pair<std::shared_ptr<TaskHandle>, std::function<void()>>;

class ONDRAPARALLEL_EXPORT ThreadException : public std::exception {
public:
    ~ThreadException() override;
    const char* what() const noexcept override;
};

class ReadWriteMutexTestAccess;

// A spinning reader-writer lock. The writer may re-enter writeLock and may take the read
// lock (both answer -1); one writeUnlock releases it. Suits short critical sections only.
class ONDRAPARALLEL_EXPORT ReadWriteMutex {
public:
    ReadWriteMutex();
    explicit ReadWriteMutex(bool writersFirst);
    ~ReadWriteMutex();
    ReadWriteMutex(const ReadWriteMutex&) = delete;
    ReadWriteMutex& operator=(const ReadWriteMutex&) = delete;

    int readLock();
    int readUnlock();
    int writeLock();
    int writeUnlock();

private:
    friend class ReadWriteMutexTestAccess;
    // Separately allocated so the lock's own size stays that of a flag and a pointer.
    struct State {
        std::atomic<std::uint32_t> writer{0};  // platform id of the thread holding the write lock; 0: none
        std::atomic<std::uint32_t> count{0};   // readers holding the lock, or all bits set while a writer does
        std::atomic<std::uint32_t> waitingWriters{0};
        std::atomic<std::uint32_t> waitingReaders{0};
    };
    bool m_writersFirst;
    State* m_state;
};

// The one pool of the process. Tasks are kept in one list ordered by descending priority
// and, within a priority, by arrival. Tasks of one group run one at a time, in list order.
class ONDRAPARALLEL_EXPORT ThreadPool {
public:
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The first call creates the pool (0: defaultWorkers(); any other count is raised to at
    // least 2 workers); later calls ignore the argument. The pool is never destroyed.
    static ThreadPool& instance(std::size_t workers = 0);
    // CPUs this process may run on (its affinity mask); the hardware threads when the mask
    // cannot be read, 0 when neither is known.
    static std::size_t allowedCpus();
    // Allowed CPUs minus one; 0 when the platform cannot tell.
    static std::size_t idealWorkers();
    // The count for instance(0): idealWorkers(), raised to 2 but never above the allowed CPUs
    // (at least 1).
    static std::size_t defaultWorkers();

    void addTaskBack(TaskPair&& task);
    void addTaskFront(TaskPair&& task);
    void addTasks(std::queue<TaskPair>&& tasks);
    // For a task its poster will wait for: refused with std::runtime_error when called
    // from inside a pool task.
    void addWaitableTask(TaskPair&& task);

    // Stops the pool: drops queued tasks, wakes and joins every worker. Must not be called
    // from a pool task. The pool cannot be started again.
    void quit();
    bool isStopped() const;
    // Number of worker threads in the worker list (0 after quit).
    std::size_t workerCount() const;

    // Throws ThreadException when the calling thread runs a pool task whose handle was
    // cancelled; otherwise returns.
    static void canclePoint();

    // The worker loop. With once true it runs at most one batch of queued tasks on the
    // calling thread: true when it ran one (or the pool was stopped), false when there was
    // nothing it could take. Heavy tasks are never taken with once true.
    bool schedual(bool once);

private:
    using TaskList = std::list<TaskPair>;
    // Lock-free intake of plain normal tasks (defined in ThreadPool.cpp).
    struct Intake;
    struct Taken;

    explicit ThreadPool(std::size_t workers);
    ~ThreadPool();

    void insert(TaskPair&& task);
    void unlink(TaskList::iterator it, TaskList& into);
    void append(TaskList& list, TaskPair&& task);
    void drainIntake();
    void refillIntake();
    void dropQueued(TaskList& into);
    void reopenIntake();
    bool chooseBatch(TaskList& batch, bool once);
    bool claimWakeUp();
    void wakeOneIfIdle();
    void wakeAll(std::unique_lock<std::mutex>& lock);
    void afterIntakePush(bool everyone);
    std::unique_lock<std::mutex> lockQueue();
    bool spinForWork() const;
    void runTask(TaskHandle* handle, std::function<void()>& function);
    void runBatch(TaskList& batch);

    // Fields are grouped by who writes them, one group per cache line, so the posters'
    // reads of the first group do not miss whenever a worker takes the lock or sleeps.
    std::atomic<bool> m_stop;
    std::unique_ptr<Intake> m_intake;
    mutable ReadWriteMutex m_workersLock;
    std::vector<std::thread> m_workers;

    // Read by every post, changed only when workers go to sleep or the intake overflows.
    alignas(64) std::atomic<std::size_t> m_wakeable{0};  // sleepers not yet notified
    std::atomic<bool> m_overflowing{false};               // m_overflow is not empty
    // Changed by idle workers all the time; a post reads it only when a sleeper may need
    // waking, so its line does not travel to the posting thread on every post.
    alignas(64) std::atomic<int> m_spinning{0};           // idle workers looking for work (spinForWork)
    std::atomic<std::size_t> m_queued{0};                 // size of m_tasks, readable without the lock

    alignas(64) std::condition_variable m_wake;
    alignas(64) std::mutex m_queueLock;
    // Tasks that did not come through the intake, and intake tasks moved here so they keep
    // their place among them; under the queue lock.
    TaskList m_tasks;
    // Under the queue lock: the last queued node of each priority (so an insertion finds
    // its place without walking a long run of equal priorities), list nodes kept for
    // reuse, and the wake-up bookkeeping.
    std::map<std::int32_t, TaskList::iterator> m_lastOfPriority;
    TaskList m_spare;
    std::size_t m_sleepers = 0;
    std::size_t m_pendingWakeUps = 0;  // notified sleepers that have not woken yet
    // Plain normal tasks that found the intake full; they follow its tasks (under the lock).
    TaskList m_overflow;

    static ThreadPool* self;
};

namespace Utils {

class ParallelTestAccess;

// Front door to the pool for client libraries.
class ONDRAPARALLEL_EXPORT Parallel {
public:
    Parallel() = delete;

    // Counts init calls not yet matched by unInit.
    static std::atomic<int> initTimes;

    // The first init creates the pool with that many workers (an existing pool stays).
    static void init(std::size_t workers);
    // The unInit that brings the count back to 0 stops the pool for good.
    static void unInit();
    static void addTask(TaskPair&& task);
    static void addTasks(std::queue<TaskPair>&& tasks);
    // Waits until at least seconds have passed since start (yielding at least once) and
    // returns the clock reading reached; pass it back as the next start to keep a pace.
    static std::chrono::steady_clock::time_point sleepUntil(double seconds,
                                                            std::chrono::steady_clock::time_point start);

private:
    friend class ParallelTestAccess;
    static void addWaitableTask(TaskPair&& task);
};

// Writes the text as one UTF-8 line to the debugger output (stderr).
ONDRAPARALLEL_EXPORT void OutputDebugWString(const std::wstring& text);

} // namespace Utils
} // namespace Xerolin
