#include "rvrecorder/BackgroundWorker.h"

#include <QDebug>

#include <cstdint>
#include <exception>

namespace Quillon {

BackgroundWorker::BackgroundWorker() : m_state(std::make_shared<State>())
{
    m_thread = std::make_unique<std::thread>(&BackgroundWorker::workerLoop, m_state);
    m_threadId = m_thread->get_id();
}

BackgroundWorker::~BackgroundWorker()
{
    stop();
}

bool BackgroundWorker::isWorkerThread() const
{
    return m_threadId == std::this_thread::get_id();
}

void BackgroundWorker::stop()
{
    m_state->stop.store(true);
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        dropped.swap(m_state->queue);
    }
    m_state->wakeUp.notify_all();
    // The dropped tasks (and the frames they hold) are released here, outside the lock.
    dropped.clear();
    if (!m_thread || !m_thread->joinable())
        return;
    if (isWorkerThread())
        m_thread->detach();
    else
        m_thread->join();
}

void BackgroundWorker::workerLoop(const std::shared_ptr<State>& state)
{
    if (state->stop.load())
        return;
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(state->mutex);
            state->wakeUp.wait(lock, [&] { return !state->queue.empty() || state->stop.load(); });
            if (state->stop.load() && state->queue.empty())
                return;
            task = std::move(state->queue.front());
            state->queue.pop_front();
        }
        // A task that throws (an empty one included) is logged and the next one runs: one
        // failing frame must not end the process and with it every recording.
        try {
            task();
        } catch (const std::exception& e) {
            qDebug().noquote().nospace() << "[FAIL]BackgroundWorker::workerLoop: " << e.what();
        } catch (...) {
            qDebug().noquote().nospace() << "[FAIL]BackgroundWorker::workerLoop: " << "unknown exception";
        }
        task = nullptr;
        if (state->stop.load())
            return;
    }
}

void RecordWorker::Deleter::operator()(RecordWorker* worker) const
{
    worker->stop();
    delete worker;
}

namespace {

struct Registration
{
    std::mutex mutex;
    int32_t controllers = 0;
    std::shared_ptr<RecordWorker> owner;
    std::weak_ptr<RecordWorker> current;
};

Registration& registration()
{
    static Registration r;
    return r;
}

} // namespace

void acquireRecordWorker()
{
    Registration& r = registration();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.controllers++ == 0 && !r.owner) {
        r.owner = std::shared_ptr<RecordWorker>(new RecordWorker, RecordWorker::Deleter());
        r.current = r.owner;
    }
}

std::shared_ptr<RecordWorker> currentRecordWorker()
{
    Registration& r = registration();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.current.lock();
}

void releaseRecordWorker()
{
    Registration& r = registration();
    std::shared_ptr<RecordWorker> last;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        if (r.controllers == 0)
            return;
        if (--r.controllers == 0)
            last.swap(r.owner);
    }
    // Destroyed outside the lock: joining the thread may wait for a task that itself
    // acquires or releases the worker.
    last.reset();
}

} // namespace Quillon
