// The worker threads that decode the thumbnails of the local-folder browser. They run below the
// GUI thread's priority (a raised nice value of their own), so that decoding a folder of
// thousands of pictures on every core never makes the GUI late: the GUI thread gets a core
// whenever it has work, the workers take what is left.
//
// One group for the program, made on first use while the application object exists and
// stopped (queued tasks dropped, running ones finished, threads joined) when the application
// object goes.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Tarvik {

class ThumbnailWorkers
{
public:
    // How far the workers' nice value lies above the thread that started them.
    static constexpr int kNiceIncrement = 10;

    // The program's group; null without an application object or once it is gone.
    static ThumbnailWorkers* instance();

    explicit ThumbnailWorkers(std::size_t workerCount);
    ~ThumbnailWorkers();
    ThumbnailWorkers(const ThumbnailWorkers&) = delete;
    ThumbnailWorkers& operator=(const ThumbnailWorkers&) = delete;

    // Queues a task; dropped once the group is stopping.
    void enqueue(std::function<void()> task);
    // Drops the queued tasks, lets the running ones end and joins the workers.
    void stop();

    std::size_t workerCount() const { return m_threads.size(); }
    // Nothing queued and nothing running.
    bool idle() const;
    // Tests: while held, the workers take no new task (those queued wait).
    void hold(bool held);

private:
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    std::size_t m_running = 0;
    bool m_stopping = false;
    bool m_held = false;
    std::vector<std::thread> m_threads;
};

} // namespace Tarvik
