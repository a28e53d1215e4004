/*
 * Passes image frames along a chain of filters, each of which can do its own work, offer the frame
 * to observers and hand the result on. processWith and asynProcessWith fix the order of those
 * steps for derived filters, and the base process and asynProcess only forward to the next filter.
 * The observer list and the post callback are immutable objects swapped atomically, so a running
 * frame keeps the version it loaded. Installing or removing observers and changing the next filter
 * take the filter's own mutex, which is handed around as a Locker.
 */
#include "ia/ProcessFilter.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace OndraSDK {

// ---------------------------------------------------------------------------------------
// Locks

LockerFactoryEntity::LockerFactoryEntity() = default;
LockerFactoryEntity::~LockerFactoryEntity() = default;

Locker::Locker() : m_state(nullptr) {}

Locker::Locker(LockerFactoryEntity* entity) : m_state(new State)
{
    if (entity != nullptr) {
        entity->mutex().lock();
        m_state->mutex = &entity->mutex();
        m_state->owns = true;
    }
}

Locker::Locker(const Locker& other) : m_state(nullptr) { takeFrom(other); }

Locker::Locker(Locker&& other) : m_state(nullptr) { takeFrom(other); }

// The constness of other covers only its pointer, so the State behind it can still be emptied.
// That reset is needed: with owns set in both States, both destructors would unlock the same
// mutex.
void Locker::takeFrom(const Locker& other)
{
    if (other.m_state == nullptr)
        return;
    m_state = new State(*other.m_state);
    *other.m_state = State();
}

Locker& Locker::operator=(const Locker& other)
{
    swapWith(other);
    return *this;
}

Locker& Locker::operator=(Locker&& other)
{
    swapWith(other);
    return *this;
}

// After the swap the target's former lock sits in the source and stays held until that object is
// unlocked or destroyed. A source without a state changes nothing, so the target then keeps what
// it holds.
void Locker::swapWith(const Locker& other)
{
    if (other.m_state == nullptr || other.m_state == m_state)
        return;
    if (m_state == nullptr)
        m_state = new State;
    std::swap(*m_state, *other.m_state);
}

Locker::~Locker()
{
    if (m_state != nullptr && m_state->owns && m_state->mutex != nullptr)
        m_state->mutex->unlock();
    delete m_state;
}

void Locker::unlock()
{
    if (m_state == nullptr)
        return;
    // A successful unlock clears owns but keeps the mutex pointer, so a second call throws. A
    // default-built Locker has no state and has already returned quietly above.
    if (m_state->mutex == nullptr || !m_state->owns)
        throw std::system_error(std::make_error_code(std::errc::operation_not_permitted));
    m_state->mutex->unlock();
    m_state->owns = false;
}

bool Locker::ownsLock() const { return m_state != nullptr && m_state->owns; }

LockerFactory::LockerFactory() : m_entity(new LockerFactoryEntity) {}

LockerFactory::~LockerFactory() { delete m_entity; }

Locker LockerFactory::lock() { return Locker(m_entity); }

// ---------------------------------------------------------------------------------------
// IProcessFilter

IProcessFilter::IProcessFilter()
    : m_lockSource(new LockerFactory),
      m_next(nullptr),
      m_observers(std::make_shared<const ObserverList>()),
      m_postCallBack(nullptr)
{
}

IProcessFilter::~IProcessFilter()
{
    delete m_next.exchange(nullptr);
    delete m_lockSource;
}

IRImage IProcessFilter::process(const IRImage& in)
{
    IProcessFilter* next = m_next.load();
    return next != nullptr ? next->process(in) : in;
}

bool IProcessFilter::asynProcess(const IRImage& in)
{
    IProcessFilter* next = m_next.load();
    return next != nullptr ? next->asynProcess(in) : true;
}

bool IProcessFilter::processFilter(IRImage& out, IProcessFilter* sender, const IRImage& in)
{
    out = in;
    return false;
}

std::shared_ptr<const IProcessFilter::ObserverList> IProcessFilter::observers() const
{
    // processWith reaches this without the filter lock, so loads and stores of m_observers must
    // both go through the atomic functions.
    return std::atomic_load(&m_observers);
}

void IProcessFilter::publishObservers(std::shared_ptr<const ObserverList> list)
{
    std::atomic_store(&m_observers, std::move(list));
}

bool IProcessFilter::installProcessFilter(IProcessFilter* observer)
{
    if (observer == nullptr)
        return false;
    Locker locker = lock();
    const std::shared_ptr<const ObserverList> current = observers();
    // Installing B into [A, null, B] publishes [B, A]. The old list is never edited, because a
    // walk may still be reading it.
    auto rebuilt = std::make_shared<ObserverList>();
    rebuilt->reserve(current->size() + 1);
    rebuilt->push_back(observer);
    for (IProcessFilter* entry : *current) {
        if (entry != nullptr && entry != observer)
            rebuilt->push_back(entry);
    }
    publishObservers(std::move(rebuilt));
    return true;
}

bool IProcessFilter::removeProcessFilter(IProcessFilter* observer)
{
    if (observer == nullptr)
        return false;
    Locker locker = lock();
    const std::shared_ptr<const ObserverList> current = observers();
    auto found = std::find(current->begin(), current->end(), observer);
    if (found == current->end())
        return false;
    // Removing B from [A, B, C] publishes [A, null, C], so the other entries keep their positions.
    // A walk that loaded the old list can still call B after this returns.
    auto rebuilt = std::make_shared<ObserverList>(*current);
    (*rebuilt)[static_cast<std::size_t>(found - current->begin())] = nullptr;
    publishObservers(std::move(rebuilt));
    return true;
}

std::vector<IProcessFilter*> IProcessFilter::processFilters() const { return *observers(); }

// On success this filter owns next; on refusal the caller still does. Passing the filter that is
// already in place keeps it, since deleting it would leave m_next dangling.
bool IProcessFilter::setNextProcessFilter(IProcessFilter* next)
{
    if (next == nullptr)
        return false;
    IProcessFilter* old = nullptr;
    {
        Locker locker = lock();
        old = m_next.exchange(next);
    }
    // Deleted outside the lock: the old chain's destructors may take locks of their own.
    if (old != next)
        delete old;
    return true;
}

IProcessFilter* IProcessFilter::takeNextProcessFilter()
{
    Locker locker = lock();
    return m_next.exchange(nullptr);
}

IProcessFilter* IProcessFilter::nextProcessFilter() const { return m_next.load(); }

bool IProcessFilter::setPostCallBack(PostCallBack callBack)
{
    std::shared_ptr<const PostCallBack> stored;
    if (callBack)
        stored = std::make_shared<const PostCallBack>(std::move(callBack));
    // Stored without the filter lock: asynProcessWith runs the callback while holding that
    // non-recursive mutex, so a callback that replaces itself could not take it again.
    std::atomic_store(&m_postCallBack, std::move(stored));
    return true;
}

std::shared_ptr<const IProcessFilter::PostCallBack> IProcessFilter::postCallBack() const
{
    return std::atomic_load(&m_postCallBack);
}

void IProcessFilter::callPostCallBack(IRImage& frame) const
{
    // The snapshot keeps the callback alive even if it replaces itself while it runs.
    const std::shared_ptr<const PostCallBack> callBack = postCallBack();
    if (callBack && *callBack)
        (*callBack)(frame);
}

bool IProcessFilter::sendProcessFilters(IRImage& out, const IRImage& in)
{
    const std::shared_ptr<const ObserverList> list = observers();
    for (IProcessFilter* observer : *list) {
        // An observer that declines may still have written to out, as the base processFilter does,
        // so out only counts when the result is true.
        if (observer != nullptr && observer->processFilter(out, this, in))
            return true;
    }
    return false;
}

Locker IProcessFilter::lock() const
{
    if (m_lockSource == nullptr)
        return Locker();
    return m_lockSource->lock();
}

IRImage IProcessFilter::processWith(const IRImage& in, WorkOrder order, const FilterWork& work)
{
    // Kept apart from out, so that what a declining observer writes cannot spoil the frame that
    // goes on.
    IRImage taken;
    if (order == WorkOrder::ObserversFirst && sendProcessFilters(taken, in))
        return taken;
    IRImage out;
    // A failed step may leave out half written, so it is overwritten with the input.
    if (!work || !work(out, in))
        out = in;
    if (order == WorkOrder::WorkFirst && sendProcessFilters(taken, out))
        return taken;
    // The qualified name bypasses virtual dispatch. A plain process call would land in the derived
    // override and recurse if that override calls processWith.
    return IProcessFilter::process(out);
}

bool IProcessFilter::asynProcessWith(const IRImage& in, WorkOrder order, const FilterWork& work)
{
    // The work, the observers and the callback all run under this lock, so none of them may
    // install or remove observers or change the next filter on this same object. If one of them
    // throws, the Locker's destructor releases the mutex.
    Locker locker = lock();
    IRImage taken;
    if (order == WorkOrder::ObserversFirst && sendProcessFilters(taken, in)) {
        locker.unlock();
        return true;
    }
    IRImage out;
    if (!work || !work(out, in))
        out = in;
    // The callback gets a mutable reference, so its edits reach the observers asked below and the
    // next filter. It also runs when the work failed, and then sees the copied input.
    callPostCallBack(out);
    if (order == WorkOrder::WorkFirst && sendProcessFilters(taken, out)) {
        locker.unlock();
        return true;
    }
    locker.unlock();
    return IProcessFilter::asynProcess(out);
}

// ---------------------------------------------------------------------------------------

CustomProcessFilter::CustomProcessFilter() = default;
CustomProcessFilter::~CustomProcessFilter() = default;

} // namespace OndraSDK
