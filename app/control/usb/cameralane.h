// One worker thread that runs the camera sequences (an enumeration with the probing of its
// new cameras, a login with its retries) one after another, so the SDK never sees two at
// once and the GUI thread never waits for a camera.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Tarvik {

class CameraLane
{
public:
    CameraLane();
    // Cancels what is queued and waits for the running task.
    ~CameraLane();
    CameraLane(const CameraLane&) = delete;
    CameraLane& operator=(const CameraLane&) = delete;

    // Queues a task; dropped once the lane is stopping.
    void post(std::function<void()> task);
    // Drops the queued tasks, lets the running one end and joins the worker. Later calls
    // return at once.
    void stop();
    bool isLaneThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace Tarvik
