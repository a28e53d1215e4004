/*
 * Tasks go from post through a queue guarded by m_mutex to one worker, which runs them in arrival
 * order with the lock released, so a running task may itself post. Stopping is final: the flag is
 * never reset.
 */
#include "app/control/usb/cameralane.h"

#include <QDebug>

#include <exception>

namespace Tarvik {

// The worker starts at once. It relies on m_thread being declared last, so the mutex, queue and
// flag exist before run() uses them.
CameraLane::CameraLane() : m_thread([this] { run(); }) {}

CameraLane::~CameraLane()
{
    stop();
}

void CameraLane::post(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return;
        m_queue.push_back(std::move(task));
    }
    m_wake.notify_one();
}

// Call it from outside the worker, since a thread cannot join itself.
void CameraLane::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CameraLane::run()
{
    while (true) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            task = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // An exception leaving the thread function would end the program through std::terminate.
        try {
            task();
        } catch (const std::exception& e) {
            qWarning() << "[FAIL] camera task:" << e.what();
        } catch (...) {
            qWarning() << "[FAIL] camera task";
        }
    }
}

} // namespace Tarvik
