// Running work on the shared OndraParallel pool from the image library.
//
// postWaitableTask posts a callable (with copies of its arguments) as a packaged task and
// hands back a PoolFuture. A thread that waits for a PoolFuture helps the pool meanwhile: it
// runs queued pool tasks one at a time and yields when there is nothing to run, so a pool
// worker may wait for another task without starving the pool. A task is run by whoever
// claims it first; when the pool has stopped (it drops queued tasks), the waiter claims the
// task itself and runs it on its own thread, so a wait always ends.
//
// SerialTaskGroup runs the operations posted to it one at a time and in posting order on
// the pool (all of its tasks share one task group), against a target object that it owns.
#pragma once

#include "ia/OndraIAGlobal.h"
#include "parallel/OndraParallel.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace OndraSDK {

// The shared part of one waitable task: run at most once, by whoever claims it first.
class ONDRAIA_EXPORT WaitableTask {
public:
    virtual ~WaitableTask();
    // Runs the work when this call claims it; false when someone else already had.
    bool claimAndRun();
    bool claimed() const { return m_claimed.load(); }

protected:
    virtual void run() = 0;

private:
    std::atomic<bool> m_claimed{false};
};

// Helps the pool until ready() answers true (see the file comment).
ONDRAIA_EXPORT void waitHelpingPool(WaitableTask& task, const std::function<bool()>& ready);

namespace detail {

template <class R>
class PackagedWaitableTask : public WaitableTask {
public:
    explicit PackagedWaitableTask(std::function<R()> work) : m_task(std::move(work)) {}
    std::future<R> future() { return m_task.get_future(); }

protected:
    void run() override { m_task(); }

private:
    std::packaged_task<R()> m_task;
};

} // namespace detail

// The result side of a waitable pool task. Not copyable. Destroying a future whose result
// was not taken waits for the task (helping the pool) and drops an exception it stored.
template <class R>
class PoolFuture {
public:
    PoolFuture() = default;
    PoolFuture(std::future<R> future, std::shared_ptr<WaitableTask> task)
        : m_future(std::move(future)), m_task(std::move(task)) {}
    PoolFuture(PoolFuture&& other) noexcept { *this = std::move(other); }
    PoolFuture& operator=(PoolFuture&& other) noexcept
    {
        if (this != &other) {
            drain();
            m_future = std::move(other.m_future);
            m_task = std::move(other.m_task);
            m_taken = other.m_taken;
            other.m_taken = false;
        }
        return *this;
    }
    PoolFuture(const PoolFuture&) = delete;
    PoolFuture& operator=(const PoolFuture&) = delete;
    ~PoolFuture() { drain(); }

    // True while the future holds a task whose result has not been taken.
    bool valid() const { return m_task != nullptr && !m_taken; }

    void wait()
    {
        if (!m_task)
            return;
        waitHelpingPool(*m_task, [this] { return isReady(); });
    }

    // Waits and stores the result in value: true. Rethrows what the task threw. False when
    // the future holds no task or the result was already taken.
    template <class T = R, class = std::enable_if_t<!std::is_void<T>::value>>
    bool get(T& value)
    {
        if (!valid())
            return false;
        wait();
        m_taken = true;
        value = m_future.get();
        return true;
    }
    template <class T = R, class = std::enable_if_t<std::is_void<T>::value>>
    bool get()
    {
        if (!valid())
            return false;
        wait();
        m_taken = true;
        m_future.get();
        return true;
    }

private:
    bool isReady() const { return m_future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

    void drain() noexcept
    {
        if (!valid())
            return;
        try {
            wait();
            m_taken = true;
            m_future.get();
        } catch (...) {
            // the task's exception is dropped with the future
        }
    }

    std::future<R> m_future;
    std::shared_ptr<WaitableTask> m_task;
    bool m_taken = false;
};

// Posts f(args...) with copies of the arguments through Utils::Parallel::addTask with a
// handle of the given priority (TaskHandleFactory::CreatePriorityHandle).
template <class F, class... Args>
auto postWaitableTask(Xerolin::priorityLevel level, F&& f, Args&&... args)
    -> PoolFuture<std::invoke_result_t<std::decay_t<F>&, std::decay_t<Args>&...>>
{
    using R = std::invoke_result_t<std::decay_t<F>&, std::decay_t<Args>&...>;
    std::function<R()> work = [fn = std::decay_t<F>(std::forward<F>(f)),
                               bound = std::make_tuple(std::decay_t<Args>(std::forward<Args>(args))...)]() mutable {
        return std::apply(fn, bound);
    };
    auto task = std::make_shared<detail::PackagedWaitableTask<R>>(std::move(work));
    std::future<R> future = task->future();
    Xerolin::Utils::Parallel::addTask(
        Xerolin::TaskPair(Xerolin::TaskHandleFactory::CreatePriorityHandle(level), [task] { task->claimAndRun(); }));
    return PoolFuture<R>(std::move(future), std::move(task));
}

// Operations against one owned target, run one at a time in posting order on the pool.
// Every operation gets a fresh priority-3 handle bound to the group's counter. Destroying
// the group posts a last task of the group that deletes the target and then posts an
// ungrouped task (TaskHandle::s_normalTask) that releases the counter. The counter is held
// by shared ownership, also by every task of the group, so it outlives the pool's last use
// of it whichever of the two finishes first. When the pool drops the tasks (it was stopped),
// the target is deleted with the last reference to the group's record.
template <class Target>
class SerialTaskGroup {
public:
    explicit SerialTaskGroup(Target* target = nullptr) : m_record(std::make_shared<Record>())
    {
        m_record->counter = std::make_shared<std::atomic<int>>(0);
        m_record->target = target;
    }
    SerialTaskGroup(const SerialTaskGroup&) = delete;
    SerialTaskGroup& operator=(const SerialTaskGroup&) = delete;

    ~SerialTaskGroup()
    {
        std::shared_ptr<Record> record = m_record;
        postGrouped([record] {
            delete record->target;
            record->target = nullptr;
            Xerolin::Utils::Parallel::addTask(
                Xerolin::TaskPair(Xerolin::TaskHandle::s_normalTask, [record] { record->counter.reset(); }));
        });
    }

    // Posts op (target read when the task runs) as the group's next task.
    void post(std::function<void(Target*)> op)
    {
        std::shared_ptr<Record> record = m_record;
        postGrouped([record, op = std::move(op)] { op(record->target); });
    }

    // Posts a task of the group that deletes the current target and keeps target instead.
    void replaceTarget(Target* target)
    {
        std::shared_ptr<Record> record = m_record;
        postGrouped([record, target] {
            if (record->target != target)
                delete record->target;
            record->target = target;
        });
    }

    // For checks: follows the group counter's lifetime.
    std::weak_ptr<std::atomic<int>> counterTracker() const { return m_record->counter; }

private:
    struct Record {
        std::shared_ptr<std::atomic<int>> counter;
        Target* target = nullptr;
        Record() = default;
        Record(const Record&) = delete;
        Record& operator=(const Record&) = delete;
        ~Record() { delete target; }
    };

    void postGrouped(std::function<void()> work)
    {
        std::shared_ptr<std::atomic<int>> counter = m_record->counter;
        auto handle = std::make_shared<Xerolin::TaskHandle>(Xerolin::NormalPriority, *counter);
        Xerolin::Utils::Parallel::addTask(
            Xerolin::TaskPair(std::move(handle), [counter, work = std::move(work)] { work(); }));
    }

    std::shared_ptr<Record> m_record;
};

} // namespace OndraSDK
