// The filter chain: every processing stage that turns one IRImage into another derives from
// IProcessFilter. A filter owns the filter behind it (deleting the head deletes the chain) and
// keeps an ordered list of observer filters, which it does not own, that may take a frame
// over. Frames go down the chain synchronously (process) or asynchronously (asynProcess,
// which also reports each result through the post callback).
#pragma once

#include "ia/IRImage.h"
#include "ia/OndraIAGlobal.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace OndraSDK {

class LockerFactory;

// The mutex behind a LockerFactory: plain, not recursive.
class ONDRAIA_EXPORT LockerFactoryEntity {
public:
    LockerFactoryEntity();
    ~LockerFactoryEntity();
    LockerFactoryEntity(const LockerFactoryEntity&) = delete;
    LockerFactoryEntity& operator=(const LockerFactoryEntity&) = delete;

    std::mutex& mutex() { return m_mutex; }

private:
    std::mutex m_mutex;
};

// A scoped lock that can be handed from function to function. Copying (or moving) passes
// the lock to the new object and leaves the source holding nothing; assignment swaps what
// the two objects hold. unlock on a Locker that has a lock state but does not own its mutex
// throws std::system_error (operation_not_permitted), as std::unique_lock does.
class ONDRAIA_EXPORT Locker {
public:
    Locker();
    Locker(const Locker& other);
    Locker(Locker&& other);
    Locker& operator=(const Locker& other);
    Locker& operator=(Locker&& other);
    ~Locker();

    void unlock();
    // True while this object holds its mutex.
    bool ownsLock() const;

private:
    friend class LockerFactory;
    struct State {
        std::mutex* mutex = nullptr;
        bool owns = false;
    };
    // Locks the entity's mutex at once; a null entity gives a state that holds nothing.
    explicit Locker(LockerFactoryEntity* entity);
    void takeFrom(const Locker& other);
    void swapWith(const Locker& other);

    State* m_state;
};

class ONDRAIA_EXPORT LockerFactory {
public:
    LockerFactory();
    ~LockerFactory();
    LockerFactory(const LockerFactory&) = delete;
    LockerFactory& operator=(const LockerFactory&) = delete;

    Locker lock();

private:
    LockerFactoryEntity* m_entity;
};

class ONDRAIA_EXPORT IProcessFilter {
public:
    using PostCallBack = std::function<void(IRImage&)>;
    // The order of a working filter's contract (see processWith).
    enum class WorkOrder { ObserversFirst, WorkFirst };
    using FilterWork = std::function<bool(IRImage& out, const IRImage& in)>;

    IProcessFilter();
    // Deletes the next filter (and so the rest of the chain); observers are not deleted.
    virtual ~IProcessFilter();
    IProcessFilter(const IProcessFilter&) = delete;
    IProcessFilter& operator=(const IProcessFilter&) = delete;

    // The next filter's process (in), or a copy of in at the end of the chain.
    virtual IRImage process(const IRImage& in);
    // The next filter's asynProcess (in), or true at the end of the chain.
    virtual bool asynProcess(const IRImage& in);
    // Observer hook: the sender offers a frame. The base copies in to out and does not take
    // the frame (false).
    virtual bool processFilter(IRImage& out, IProcessFilter* sender, const IRImage& in);

    // Drops the holes and every entry equal to observer, then puts observer at the front.
    bool installProcessFilter(IProcessFilter* observer);
    // Empties the first entry equal to observer in place (the list keeps its length).
    bool removeProcessFilter(IProcessFilter* observer);
    // Deletes the current next filter with its chain and owns next; null is refused.
    bool setNextProcessFilter(IProcessFilter* next);
    // Detaches the next filter and hands it to the caller; the chain ends here.
    IProcessFilter* takeNextProcessFilter();
    IProcessFilter* nextProcessFilter() const;
    // Replaces the post callback; an empty function switches it off.
    bool setPostCallBack(PostCallBack callBack);

    // A snapshot of the observer list, holes included (mainly for checks).
    std::vector<IProcessFilter*> processFilters() const;

protected:
    // Offers the frame to the observers, front first, holes skipped; true as soon as one
    // takes it (its output is in out).
    bool sendProcessFilters(IRImage& out, const IRImage& in);
    Locker lock() const;

    // Calls the post callback with the frame when one is set.
    void callPostCallBack(IRImage& frame) const;

    // The two processing contracts shared by the working filters. work is the filter's own
    // step; when it fails, the frame goes on unchanged.
    //  - ObserversFirst: observers are asked first; one that takes the frame ends it (no own
    //    work, no post callback, no next filter).
    //  - WorkFirst: the filter works first and offers its result to the observers; one that
    //    takes it ends the frame's journey (the post callback has run by then).
    // The asynchronous form holds the filter lock while it asks observers, works and calls
    // the post callback, and releases it before the next filter runs.
    IRImage processWith(const IRImage& in, WorkOrder order, const FilterWork& work);
    bool asynProcessWith(const IRImage& in, WorkOrder order, const FilterWork& work);

private:
    using ObserverList = std::vector<IProcessFilter*>;

    // Copy-on-write: writers build a new list under the lock and publish it; a walk keeps
    // the snapshot it loaded.
    std::shared_ptr<const ObserverList> observers() const;
    void publishObservers(std::shared_ptr<const ObserverList> list);
    std::shared_ptr<const PostCallBack> postCallBack() const;

    LockerFactory* m_lockSource;
    std::atomic<IProcessFilter*> m_next;
    std::shared_ptr<const ObserverList> m_observers;
    std::shared_ptr<const PostCallBack> m_postCallBack;
};

// The exported base for filters written outside the library; adds nothing.
class ONDRAIA_EXPORT CustomProcessFilter : public IProcessFilter {
public:
    CustomProcessFilter();
    ~CustomProcessFilter() override;
};

} // namespace OndraSDK
