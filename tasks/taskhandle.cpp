/*
 * Implements the handles through which a queued task's priority and state are read and changed.
 * Each handle object owns its own data record, while the state inside a general handle's record is
 * an atomic that copies of the handle share. Cancel, reset and other state requests on a general
 * handle all end in one compare-and-swap loop, checked against a fixed transition table. A failure
 * logger and lifetime tokens with numeric ids complete the set.
 */
#include "tasks/taskhandle.h"

#include <QtGlobal>

#include <exception>
#include <new>
#include <stdexcept>
#include <typeinfo>

namespace Quillon {

// ---- TaskHandle: priority 3, no state, always lets the task run ----

TaskHandle::~TaskHandle() = default;

int32_t TaskHandle::priority() const
{
    return 3;
}

TaskHandle::taskEntityState TaskHandle::state() const
{
    return stateReady;
}

bool TaskHandle::cancel()
{
    return false;
}

bool TaskHandle::stateSupportAndSet(taskEntityState)
{
    return true;
}

// ---- CABICMPTObject ----

CABICMPTObjectData::~CABICMPTObjectData() = default;

CABICMPTObject::CABICMPTObject() : CABICMPTObject(std::make_shared<CABICMPTObjectData>()) {}

CABICMPTObject::CABICMPTObject(std::shared_ptr<CABICMPTObjectData> data) : d(std::move(data))
{
    // The record must not be null. Copy constructors build a new record instead of sharing one, so
    // this back pointer keeps naming the object that holds it.
    d->q = this;
}

// Declared pure in the header, but derived destructors still call it, so a body has to exist.
CABICMPTObject::~CABICMPTObject() = default;

// ---- TaskPriorityHandle ----

TaskPriorityHandle::TaskPriorityHandle() : TaskPriorityHandle(3) {}

TaskPriorityHandle::TaskPriorityHandle(int32_t priority)
    : TaskPriorityHandle(std::make_shared<TaskPriorityHandleData>(priority))
{
}

TaskPriorityHandle::TaskPriorityHandle(const TaskHandle& other) : TaskPriorityHandle(other.priority()) {}

TaskPriorityHandle::TaskPriorityHandle(const TaskPriorityHandle& other)
    : TaskPriorityHandle(other.priority())
{
}

TaskPriorityHandle::TaskPriorityHandle(std::shared_ptr<TaskPriorityHandleData> data)
    : TaskHandle(), CABICMPTObject(std::move(data))
{
}

TaskPriorityHandle::~TaskPriorityHandle() = default;

int32_t TaskPriorityHandle::priority() const
{
    return static_cast<const TaskPriorityHandleData*>(d.get())->priority;
}

// ---- TaskStateEntity ----

TaskStateEntity::TaskStateEntity()
    : sharedState(std::make_shared<std::atomic<TaskHandle::taskEntityState>>(TaskHandle::stateReady))
{
}

TaskStateEntity::~TaskStateEntity() = default;

TaskHandle::taskEntityState TaskStateEntity::state() const
{
    return sharedState->load(std::memory_order_acquire);
}

// A state never moves to itself, so a second cancel is refused. Cancelled leads only to finished,
// so a cancelled handle must pass through finished before it can be reset to ready.
bool TaskStateEntity::isTransitionAllowed(TaskHandle::taskEntityState from, TaskHandle::taskEntityState to)
{
    switch (from) {
    case TaskHandle::stateReady:
        return to == TaskHandle::stateRunning || to == TaskHandle::stateFinished
            || to == TaskHandle::stateCancelled;
    case TaskHandle::stateRunning:
        return to == TaskHandle::stateFinished || to == TaskHandle::stateCancelled;
    case TaskHandle::stateFinished:
        return to == TaskHandle::stateReady;
    case TaskHandle::stateCancelled:
        return to == TaskHandle::stateFinished;
    }
    return false;
}

bool TaskStateEntity::transitState(TaskHandle::taskEntityState& previous, TaskHandle::taskEntityState newState)
{
    TaskHandle::taskEntityState seen = sharedState->load(std::memory_order_acquire);
    for (;;) {
        // Written before the check, so the caller learns the deciding state on refusal too.
        // Cancelling a running task yields stateRunning here, which tells
        // SynableTaskHandle::cancel to wait.
        previous = seen;
        if (!isTransitionAllowed(seen, newState))
            return false;
        // On failure `seen` receives the value the swap found, and the decision is re-made.
        if (sharedState->compare_exchange_weak(seen, newState, std::memory_order_acq_rel,
                                               std::memory_order_acquire))
            return true;
    }
}

bool TaskStateEntity::reset()
{
    TaskHandle::taskEntityState previous;
    return transitState(previous, TaskHandle::stateReady);
}

// ---- GeneralTaskHandle ----

GeneralTaskHandle::GeneralTaskHandle(int32_t priority)
    : GeneralTaskHandle(std::make_shared<GeneralTaskHandleData>(priority))
{
}

// The new record gets a copy of the entity, which points to the same atomic: cancelling either
// handle shows in both.
GeneralTaskHandle::GeneralTaskHandle(const GeneralTaskHandle& other)
    : GeneralTaskHandle(std::make_shared<GeneralTaskHandleData>(other.priority(), other.entity()))
{
}

GeneralTaskHandle::GeneralTaskHandle(std::shared_ptr<GeneralTaskHandleData> data)
    : TaskPriorityHandle(std::move(data))
{
}

GeneralTaskHandle::~GeneralTaskHandle() = default;

TaskStateEntity& GeneralTaskHandle::entity() const
{
    // The cast holds because every constructor of this class passes on a GeneralTaskHandleData.
    return static_cast<GeneralTaskHandleData*>(d.get())->entity;
}

TaskHandle::taskEntityState GeneralTaskHandle::state() const
{
    return entity().state();
}

bool GeneralTaskHandle::cancel()
{
    taskEntityState previous;
    return stateSupportAndSet(previous, stateCancelled);
}

bool GeneralTaskHandle::stateSupportAndSet(taskEntityState newState)
{
    taskEntityState previous;
    return stateSupportAndSet(previous, newState);
}

bool GeneralTaskHandle::stateSupportAndSet(taskEntityState& previous, taskEntityState newState)
{
    return entity().transitState(previous, newState);
}

bool GeneralTaskHandle::reset()
{
    return entity().reset();
}

std::shared_ptr<GeneralTaskHandle> createGeneralHandle(int32_t priority)
{
    return std::make_shared<GeneralTaskHandle>(priority);
}

template class SynableTaskHandle<void>;

// ---- failure report shared by the pool and the handles ----

void detail::logTaskFailure(const char* where, std::exception_ptr error) noexcept
{
    // Stays in use for a null pointer and for exceptions not derived from std::exception.
    const char* what = "unknown exception";
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    try {
        qCritical("[FAIL] background task (%s): %s", where, what);
    } catch (...) {
        // Logging itself ran out of memory; nothing sensible is left to do.
    }
}

// ---- Wire ----

namespace {
// Relaxed order is enough, as only distinct numbers matter; they repeat after 2^32 wires.
std::atomic<uint32_t> wireCounter{0};
}

Wire::Wire() : Wire(wireCounter.fetch_add(1, std::memory_order_relaxed)) {}

// The id is stored as the pointer value and never dereferenced, hence the empty deleter. Id 0
// gives a null pointer that still has a reference count, so test a weak reference with expired(),
// not by its pointer.
Wire::Wire(uint32_t id)
    : std::shared_ptr<const void>(reinterpret_cast<const void*>(static_cast<uintptr_t>(id)),
                                  [](const void*) {})
{
}

uint32_t Wire::id() const
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(get()));
}

std::weak_ptr<const void> Wire::weak() const
{
    return std::weak_ptr<const void>(*this);
}

} // namespace Quillon
