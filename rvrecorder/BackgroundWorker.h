// One background thread that runs queued tasks one after the other, first in first out,
// and the recorder's process-wide instance of it: every frame, stop item and file step of
// every recorder of the process runs on that one thread, so the camera's thread never
// waits for the disk.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace Quillon {

class BackgroundWorker
{
public:
    // Starts the thread.
    BackgroundWorker();
    // Stops the worker: the running task completes, the queued ones are dropped.
    virtual ~BackgroundWorker();

    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Appends a task. Throws std::runtime_error "enqueue on stopped background worker" once
    // the worker has stopped. The caller learns nothing about the task's completion.
    template <class Task>
    void enqueue(Task&& task)
    {
        std::function<void()> wrapped(std::forward<Task>(task));
        // Signalled under the lock: once it is released the task may run, and a task may
        // destroy this worker.
        State& state = *m_state;
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.stop.load())
            throw std::runtime_error("enqueue on stopped background worker");
        state.queue.push_back(std::move(wrapped));
        state.wakeUp.notify_one();
    }

    // Sets the stop flag, drops every queued task without running it and waits for the
    // thread (a task that runs meanwhile completes first). Called from a task of this very
    // worker, the thread is left to end by itself once that task returns.
    void stop();

    // True on the worker's own thread.
    bool isWorkerThread() const;

private:
    // What the thread uses. The thread holds its own reference, so a worker destroyed from
    // inside one of its tasks leaves the thread a valid queue to find stopped.
    struct State
    {
        std::atomic<bool> stop{false};
        std::deque<std::function<void()>> queue;
        std::mutex mutex;
        std::condition_variable wakeUp;
    };

    static void workerLoop(const std::shared_ptr<State>& state);

    std::shared_ptr<State> m_state;
    std::unique_ptr<std::thread> m_thread;
    std::thread::id m_threadId;  // kept apart: joining or detaching clears the thread's own
};

// The recorder's shared worker. Held by shared pointer with its Deleter, which stops it,
// waits for its thread and frees it.
class RecordWorker : public BackgroundWorker
{
public:
    struct Deleter
    {
        void operator()(RecordWorker* worker) const;
    };
};

// Registration of the process-wide record worker. Every record controller acquires it when
// it is made and releases it when it is destroyed: the first creates the worker, the last
// destroys it (queued tasks dropped, thread joined). The count and both pointers are guarded
// by one mutex, so recorders may come and go on any thread.
void acquireRecordWorker();
// The worker for queuing, or null when no controller holds one: the caller then drops its
// work and logs it.
std::shared_ptr<RecordWorker> currentRecordWorker();
void releaseRecordWorker();

} // namespace Quillon
