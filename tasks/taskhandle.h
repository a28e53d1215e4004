// Task handles: how a queued task is described to the worker pool. A plain TaskHandle has
// priority 3 and no state; TaskPriorityHandle carries a priority; GeneralTaskHandle adds a
// state shared by all its copies (so one party can cancel what another queued);
// SynableTaskHandle also lets the caller wait for the task's end.
#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>

namespace Quillon {

class TaskHandle {
public:
    enum taskEntityState : int32_t {
        stateReady = 0,     // created or reset; not started
        stateRunning = 1,   // a worker runs the task
        stateFinished = 2,  // ended normally, by cancellation, or skipped
        stateCancelled = 3, // cancellation requested
    };

    virtual ~TaskHandle();
    virtual int32_t priority() const;
    virtual taskEntityState state() const;
    virtual bool cancel();
    // Asks the handle to move to `newState`; a stateless handle always agrees.
    virtual bool stateSupportAndSet(taskEntityState newState);
};

class CABICMPTObject;

// Data record of a CABICMPTObject; subclasses extend the record instead of the object.
class CABICMPTObjectData {
public:
    virtual ~CABICMPTObjectData();
    CABICMPTObject* q = nullptr; // the owning object (not owned)
};

class CABICMPTObject {
public:
    CABICMPTObject();
    virtual ~CABICMPTObject() = 0;

    CABICMPTObject(const CABICMPTObject&) = delete;
    CABICMPTObject& operator=(const CABICMPTObject&) = delete;

protected:
    explicit CABICMPTObject(std::shared_ptr<CABICMPTObjectData> data);

    std::shared_ptr<CABICMPTObjectData> d;
};

class TaskPriorityHandleData : public CABICMPTObjectData {
public:
    explicit TaskPriorityHandleData(int32_t p = 3) : priority(p) {}
    int32_t priority;
};

class TaskPriorityHandle : public TaskHandle, public CABICMPTObject {
public:
    TaskPriorityHandle();
    explicit TaskPriorityHandle(int32_t priority);
    // Takes the other handle's priority.
    explicit TaskPriorityHandle(const TaskHandle& other);
    TaskPriorityHandle(const TaskPriorityHandle& other);
    ~TaskPriorityHandle() override;

    int32_t priority() const override;

protected:
    explicit TaskPriorityHandle(std::shared_ptr<TaskPriorityHandleData> data);
};

// A task state shared by every copy of the entity; changed only by compare-and-swap along
// the allowed transitions.
class TaskStateEntity {
public:
    TaskStateEntity();
    virtual ~TaskStateEntity();

    TaskHandle::taskEntityState state() const;
    // Moves to `newState` when the table allows it from the current state. `previous`
    // receives the state the decision was made on.
    bool transitState(TaskHandle::taskEntityState& previous, TaskHandle::taskEntityState newState);
    // Finished -> ready.
    bool reset();
    static bool isTransitionAllowed(TaskHandle::taskEntityState from, TaskHandle::taskEntityState to);

private:
    std::shared_ptr<std::atomic<TaskHandle::taskEntityState>> sharedState;
};

class GeneralTaskHandleData : public TaskPriorityHandleData {
public:
    explicit GeneralTaskHandleData(int32_t p) : TaskPriorityHandleData(p) {}
    GeneralTaskHandleData(int32_t p, const TaskStateEntity& e) : TaskPriorityHandleData(p), entity(e) {}
    TaskStateEntity entity;
};

class GeneralTaskHandle : public TaskPriorityHandle {
public:
    explicit GeneralTaskHandle(int32_t priority);
    // Same priority, shares the state of `other`.
    GeneralTaskHandle(const GeneralTaskHandle& other);
    ~GeneralTaskHandle() override;

    taskEntityState state() const override;
    // Requests cancellation: true when the state moved to cancelled (from ready or running).
    bool cancel() override;
    bool stateSupportAndSet(taskEntityState newState) override;

    // Finished -> ready, so the handle can be queued again.
    bool reset();

protected:
    explicit GeneralTaskHandle(std::shared_ptr<GeneralTaskHandleData> data);
    virtual bool stateSupportAndSet(taskEntityState& previous, taskEntityState newState);

private:
    TaskStateEntity& entity() const;
};

std::shared_ptr<GeneralTaskHandle> createGeneralHandle(int32_t priority);

namespace detail {
// Reports an exception that a task or a wait let escape, as one "[FAIL]" critical line.
void logTaskFailure(const char* where, std::exception_ptr error) noexcept;
// True when the calling thread is running the task of `handle`.
bool isCurrentTask(const TaskHandle* handle) noexcept;
} // namespace detail

// A general handle (priority 3) whose owner can wait for the task's end. It keeps the
// task's future alive itself, so waiting works however long after queueing it is called.
template <class R>
class SynableTaskHandle : public GeneralTaskHandle {
public:
    explicit SynableTaskHandle(std::shared_future<R> taskFuture)
        : GeneralTaskHandle(3), future(std::move(taskFuture))
    {
    }
    ~SynableTaskHandle() override = default;

    // Requests cancellation; when the task was running, waits until it has stopped. Never
    // throws: the broken promise that the cancellation itself causes is expected, any other
    // error of the task is logged.
    bool cancel() override
    {
        taskEntityState previous = stateReady;
        if (!stateSupportAndSet(previous, stateCancelled))
            return false;
        // A task cancelling itself would wait for its own end forever.
        if (previous == stateRunning && !detail::isCurrentTask(this)) {
            try {
                wait();
            } catch (const std::future_error& e) {
                if (e.code() != std::future_errc::broken_promise)
                    detail::logTaskFailure("cancel", std::current_exception());
            } catch (...) {
                detail::logTaskFailure("cancel", std::current_exception());
            }
        }
        return true;
    }

    // Blocks until the task has run (or was dropped) and rethrows what it left: the task's
    // exception, or std::future_error broken_promise when it was cancelled or skipped. May
    // be called any number of times.
    void wait() const
    {
        if (!future.valid())
            throw std::future_error(std::future_errc::no_state);
        future.wait();
        future.get();
    }

private:
    std::shared_future<R> future;
};

extern template class SynableTaskHandle<void>;

// A lifetime token: an object that queues background work keeps a Wire and hands the task
// `weak()`; the task checks that the reference has not expired before calling back.
class Wire : public std::shared_ptr<const void> {
public:
    // Takes the next identifier of a process-wide counter.
    Wire();
    explicit Wire(uint32_t id);

    uint32_t id() const;
    std::weak_ptr<const void> weak() const;
};

} // namespace Quillon
