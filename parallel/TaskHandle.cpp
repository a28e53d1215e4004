// Task handles, the shared-data base object and the handle factory.
#include "parallel/OndraParallel.h"

#include <cstddef>
#include <new>

namespace Xerolin {

namespace {
// The shared normal handle, its reference count and the pointer to it each live on cache
// lines of their own: posters change the count with every plain task while workers read
// the handle and compare handles with the pointer, and a line shared by the two would move
// between the cores on every task.
constexpr std::size_t kLine = 64;

struct alignas(kLine) NormalHandleStorage {
    TaskHandle handle{NormalPriority};
};

// Gives the reference count block lines of its own.
template <class T>
struct LineAllocator {
    using value_type = T;
    LineAllocator() = default;
    template <class U>
    LineAllocator(const LineAllocator<U>&) {}
    T* allocate(std::size_t n)
    {
        const std::size_t bytes = (n * sizeof(T) + kLine - 1) / kLine * kLine;
        return static_cast<T*>(::operator new(bytes, std::align_val_t(kLine)));
    }
    void deallocate(T* p, std::size_t) { ::operator delete(p, std::align_val_t(kLine)); }
    template <class U>
    bool operator==(const LineAllocator<U>&) const { return true; }
    template <class U>
    bool operator!=(const LineAllocator<U>&) const { return false; }
};

struct alignas(kLine) NormalHandlePointer {
    std::shared_ptr<TaskHandle> pointer;
};

std::shared_ptr<TaskHandle>& makeNormalHandle()
{
    auto* storage = new NormalHandleStorage;
    auto* holder = new NormalHandlePointer;
    holder->pointer = std::shared_ptr<TaskHandle>(&storage->handle, [storage](TaskHandle*) { delete storage; },
                                                  LineAllocator<TaskHandle>());
    return holder->pointer;
}
} // namespace

std::atomic<int> TaskHandle::s_defaultNumber{0};
// Allocated once and never freed (see the header): neither the handle nor the pointer to it
// ends before the last pool worker.
std::shared_ptr<TaskHandle>& TaskHandle::s_normalTask = makeNormalHandle();

// ---------------------------------------------------------------------------------------
// TaskHandle

TaskHandle::TaskHandle(bool heavy) : m_heavy(heavy), m_priority(NormalPriority), m_group(&s_defaultNumber) {}

TaskHandle::TaskHandle(priorityLevel level) : m_heavy(false), m_priority(level), m_group(&s_defaultNumber) {}

TaskHandle::TaskHandle(std::atomic<int>& group, bool heavy)
    : m_heavy(heavy), m_priority(NormalPriority), m_group(&group) {}

TaskHandle::TaskHandle(priorityLevel level, std::atomic<int>& group)
    : m_heavy(false), m_priority(level), m_group(&group) {}

TaskHandle::TaskHandle(const TaskHandle& other)
    : m_heavy(other.m_heavy), m_priority(other.m_priority), m_group(other.m_group) {}

TaskHandle& TaskHandle::operator=(const TaskHandle& other) = default;

TaskHandle::~TaskHandle() = default;

int TaskHandle::type() const { return 0; }

taskEntityState TaskHandle::state() { return TaskWaiting; }

bool TaskHandle::stateSupportAndSet(taskEntityState) { return true; }

bool TaskHandle::cancel() { return false; }

bool TaskHandle::snatch(std::uint32_t n)
{
    int expected = 0;
    return m_group->compare_exchange_strong(expected, static_cast<int>(n));
}

int TaskHandle::number() { return m_group->load(); }

void TaskHandle::operator++() { m_group->fetch_add(1); }

void TaskHandle::operator--() { m_group->fetch_sub(1); }

// ---------------------------------------------------------------------------------------
// ABICMPTObjectData / ABICMPTObject

ABICMPTObjectData::ABICMPTObjectData() : m_owner(nullptr) {}

ABICMPTObjectData::ABICMPTObjectData(const ABICMPTObjectData& other) : m_owner(other.m_owner) {}

ABICMPTObjectData& ABICMPTObjectData::operator=(const ABICMPTObjectData& other) = default;

ABICMPTObjectData::~ABICMPTObjectData() = default;

ABICMPTObject::ABICMPTObject() : m_data(std::make_shared<ABICMPTObjectData>())
{
    m_data->m_owner = this;
}

// The shared_ptr constructor deletes the data object itself when it cannot allocate its
// control block, and passes the error on.
ABICMPTObject::ABICMPTObject(ABICMPTObjectData& data) : m_data(&data)
{
    m_data->m_owner = this;
}

ABICMPTObject::ABICMPTObject(const ABICMPTObject& other) = default;

ABICMPTObject& ABICMPTObject::operator=(const ABICMPTObject& other) = default;

ABICMPTObject::~ABICMPTObject() = default;

// ---------------------------------------------------------------------------------------
// TaskStateEntity

TaskStateEntity::TaskStateEntity() : m_state(std::make_shared<std::atomic<taskEntityState>>(TaskWaiting)) {}

TaskStateEntity::~TaskStateEntity() = default;

bool TaskStateEntity::transitionAllowed(taskEntityState from, taskEntityState to)
{
    switch (from) {
    case TaskWaiting:
        return to != TaskWaiting;
    case TaskRunning:
        return to == TaskFinished || to == TaskCancelled;
    case TaskFinished:
        return to == TaskWaiting;
    case TaskCancelled:
        return to == TaskFinished;
    }
    return false;
}

bool TaskStateEntity::transitState(taskEntityState& found, taskEntityState wanted)
{
    found = m_state->load();
    for (;;) {
        if (!transitionAllowed(found, wanted))
            return false;
        // On failure found receives the value another thread stored meanwhile.
        if (m_state->compare_exchange_weak(found, wanted))
            return true;
    }
}

// ---------------------------------------------------------------------------------------
// GeneralTaskHandleData / GeneralTaskHandle

GeneralTaskHandleData::GeneralTaskHandleData()
{
    // Settles the new state on "waiting" (a no-op for a fresh state, which starts there).
    taskEntityState found;
    transitState(found, TaskWaiting);
}

GeneralTaskHandleData::GeneralTaskHandleData(const std::shared_ptr<std::atomic<taskEntityState>>& state)
{
    m_state = state;
}

GeneralTaskHandleData::~GeneralTaskHandleData() = default;

GeneralTaskHandle::GeneralTaskHandle(priorityLevel level)
    : TaskHandle(level), ABICMPTObject(*new GeneralTaskHandleData)
{
}

GeneralTaskHandle::GeneralTaskHandle(const GeneralTaskHandle& other)
    : TaskHandle(other.priority()), ABICMPTObject(*new GeneralTaskHandleData(other.data_func()->statePointer()))
{
}

GeneralTaskHandle::GeneralTaskHandle(GeneralTaskHandleData& data) : TaskHandle(NormalPriority), ABICMPTObject(data) {}

GeneralTaskHandle::~GeneralTaskHandle() = default;

int GeneralTaskHandle::type() const { return 2; }

taskEntityState GeneralTaskHandle::state() { return data_func()->statePointer()->load(); }

bool GeneralTaskHandle::cancel()
{
    taskEntityState found;
    return stateSupportAndSet(found, TaskCancelled);
}

bool GeneralTaskHandle::stateSupportAndSet(taskEntityState& found, taskEntityState wanted)
{
    return data_func()->transitState(found, wanted);
}

GeneralTaskHandleData* GeneralTaskHandle::data_func()
{
    return static_cast<GeneralTaskHandleData*>(d_ptr().get());
}

const GeneralTaskHandleData* GeneralTaskHandle::data_func() const
{
    return static_cast<const GeneralTaskHandleData*>(d_ptr().get());
}

// ---------------------------------------------------------------------------------------
// TaskHandleFactory

std::shared_ptr<TaskHandle> TaskHandleFactory::CreatePriorityHandle(priorityLevel level)
{
    if (level == NormalPriority)
        return TaskHandle::s_normalTask;
    return std::make_shared<TaskHandle>(level);
}

std::shared_ptr<TaskHandle> TaskHandleFactory::CreateGeneralHandle(priorityLevel level)
{
    return std::make_shared<GeneralTaskHandle>(level);
}

} // namespace Xerolin
