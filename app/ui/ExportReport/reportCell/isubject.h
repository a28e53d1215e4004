// The observer pair of the report: a subject keeps an ordered list of observers (not owned)
// and tells them when it changed, when it is destroyed and when it was taken off its page.
// GUI thread only.
#pragma once

#include <algorithm>
#include <vector>

namespace Tarvik {

template <class T>
class IObserver
{
public:
    // The subject changed.
    virtual void update(T* subject) = 0;
    // The subject is being destroyed: only its address may be used.
    virtual void subjectDestroyed(T* subject) { (void)subject; }
    // The subject was taken off its page.
    virtual void subjectRemoved(T* subject) { (void)subject; }

    virtual ~IObserver() = default;
};

template <class T>
class ISubject
{
public:
    // The subject hands its own address: the observers receive it, also from the destructor,
    // where no cast of this part to T would be valid any more.
    explicit ISubject(T* self) : m_self(self) {}

    // Each observer still listed hears subjectDestroyed once per entry, then the list goes.
    virtual ~ISubject()
    {
        const std::vector<IObserver<T>*> snapshot = m_observers;
        for (IObserver<T>* observer : snapshot) {
            if (isAttached(observer))
                observer->subjectDestroyed(m_self);
        }
        m_observers.clear();
    }

    ISubject(const ISubject&) = delete;
    ISubject& operator=(const ISubject&) = delete;

    // Null is ignored; an observer attached twice is told twice.
    void attach(IObserver<T>* observer)
    {
        if (observer)
            m_observers.push_back(observer);
    }

    // Removes every entry of the observer.
    void detach(IObserver<T>* observer)
    {
        m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
    }

    // Calls update in attach order over the list as it was at the call; an observer detached
    // meanwhile (also by itself) is skipped.
    void notify()
    {
        const std::vector<IObserver<T>*> snapshot = m_observers;
        for (IObserver<T>* observer : snapshot) {
            if (isAttached(observer))
                observer->update(m_self);
        }
    }

    const std::vector<IObserver<T>*>& observers() const { return m_observers; }

private:
    bool isAttached(IObserver<T>* observer) const
    {
        return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
    }

    T* m_self;
    std::vector<IObserver<T>*> m_observers;
};

} // namespace Tarvik
