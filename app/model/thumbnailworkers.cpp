/*
 * Runs queued tasks on a fixed set of threads that share one mutex, one condition variable and one
 * deque. enqueue() adds at the back and run() takes from the front, so tasks start in queue order
 * but may finish in another. stop() ends the workers for good, since m_stopping is not cleared
 * again.
 */
#include "app/model/thumbnailworkers.h"

#include "tasks/backgroundworkgroup.h"

#include <QCoreApplication>

#include <atomic>
#include <cerrno>
#include <exception>
#include <utility>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <QtGlobal>

namespace Tarvik {

namespace {

std::atomic<ThumbnailWorkers*> g_group{nullptr};

void stopGroup()
{
    delete g_group.exchange(nullptr);
}

// Raises the calling thread's own nice value (Linux keeps one per thread); raising it needs
// no privilege.
void lowerOwnPriority()
{
#ifdef __linux__
    const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
    errno = 0;
    // -1 is also a valid nice value, so only errno, cleared beforehand, tells a failure from it.
    // The sum is capped at 19: 0 becomes 10, 12 becomes 19.
    const int current = ::getpriority(PRIO_PROCESS, thread);
    if (current == -1 && errno != 0)
        return;
    ::setpriority(PRIO_PROCESS, thread, qMin(19, current + ThumbnailWorkers::kNiceIncrement));
#endif
}

} // namespace

ThumbnailWorkers* ThumbnailWorkers::instance()
{
    ThumbnailWorkers* group = g_group.load();
    if (group || !QCoreApplication::instance())
        return group;
    group = new ThumbnailWorkers(Quillon::workerCountFor(0, Quillon::allowedCpus()));
    g_group.store(group);
    // Called from the application object's destructor: no decode outlives the program's
    // posting target.
    qAddPostRoutine(stopGroup);
    return group;
}

ThumbnailWorkers::ThumbnailWorkers(std::size_t workerCount)
{
    m_threads.reserve(workerCount);
    for (std::size_t i = 0; i < workerCount; ++i)
        m_threads.emplace_back(&ThumbnailWorkers::run, this);
}

ThumbnailWorkers::~ThumbnailWorkers()
{
    stop();
}

void ThumbnailWorkers::enqueue(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return;
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void ThumbnailWorkers::stop()
{
    // Declared outside the lock's scope, so the dropped tasks and their captures are destroyed
    // after the joins, without the mutex held.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_tasks);
    }
    m_wake.notify_all();
    // joinable() lets the destructor call stop() again after an explicit stop. A task must not
    // call stop(), as a thread cannot join itself.
    for (std::thread& thread : m_threads)
        if (thread.joinable())
            thread.join();
}

bool ThumbnailWorkers::idle() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tasks.empty() && m_running == 0;
}

void ThumbnailWorkers::hold(bool held)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held = held;
    }
    m_wake.notify_all();
}

void ThumbnailWorkers::run()
{
    lowerOwnPriority();
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // Stopping overrides a hold, so held workers can still be joined.
        m_wake.wait(lock, [this] { return m_stopping || (!m_held && !m_tasks.empty()); });
        if (m_stopping)
            return;
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        // Counted under the same lock as the pop, so idle() cannot see an empty queue while this
        // task is uncounted.
        ++m_running;
        lock.unlock();
        // An exception leaving a thread's function would end the program through std::terminate.
        try {
            task();
        } catch (const std::exception& error) {
            qWarning("[FAIL] thumbnail task: %s", error.what());
        } catch (...) {
            qWarning("[FAIL] thumbnail task");
        }
        task = nullptr; // its captures go before the task counts as done
        lock.lock();
        --m_running;
    }
}

} // namespace Tarvik
