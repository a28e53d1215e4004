// Synchronisation helpers for the pool tests. Waits carry a generous guard so a fault
// fails the test instead of hanging it (a WorkerHold, released by its destructor, needs
// none); no test relies on timing otherwise.
#pragma once

#include "parallel/OndraParallel.h"

#include <chrono>
#include <condition_variable>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace partest {

constexpr std::chrono::seconds kHangGuard{60};

// A one-shot gate: wait blocks until open was called.
class Gate {
public:
    void open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_cv.notify_all();
    }
    bool wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cv.wait_for(lock, kHangGuard, [this] { return m_open; });
    }
    // Blocks until open was called, however long that takes: for a gate its owner always
    // opens (WorkerHold's destructor does), where a guard running out would only let a
    // held worker loose among the tasks of a test that is slow on a loaded machine.
    void waitUnguarded()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [this] { return m_open; });
    }
    bool isOpen()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_open;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
};

// A counter that can be waited on until it reaches a value.
class Counter {
public:
    void add(int n = 1)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_value += n;
        m_cv.notify_all();
    }
    bool waitFor(int n)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cv.wait_for(lock, kHangGuard, [&] { return m_value >= n; });
    }
    int value()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_value;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    int m_value = 0;
};

// Records names in the order tasks append them.
class Journal {
public:
    void add(std::string entry)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_back(std::move(entry));
    }
    std::vector<std::string> entries()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

// Holds every worker of the pool inside a blocking task until released, one gate per
// worker, so a test can fill the queue first and then let one worker (or the test thread
// through schedual(true)) take the tasks in a known order. The workers stay held for as long
// as the test takes (the destructor lets them go): a test of tens of thousands of tasks runs
// for over a minute under ThreadSanitizer on a loaded machine.
class WorkerHold {
public:
    explicit WorkerHold(Xerolin::ThreadPool& pool) : m_gates(pool.workerCount())
    {
        for (std::size_t i = 0; i < m_gates.size(); ++i) {
            pool.addTaskBack({std::make_shared<Xerolin::TaskHandle>(static_cast<Xerolin::priorityLevel>(1000)),
                              [this, i] {
                                  m_arrived.add();
                                  m_gates[i].waitUnguarded();
                                  m_left.add();
                              }});
        }
        m_allHeld = m_arrived.waitFor(static_cast<int>(m_gates.size()));
    }
    ~WorkerHold()
    {
        releaseAll();
        m_left.waitFor(static_cast<int>(m_gates.size()));
    }
    bool allHeld() const { return m_allHeld; }
    void release(std::size_t i) { m_gates[i].open(); }
    void releaseAll()
    {
        for (auto& gate : m_gates)
            gate.open();
    }

private:
    std::deque<Gate> m_gates;
    Counter m_arrived;
    Counter m_left;
    bool m_allHeld = false;
};

// Yields until pred holds or the guard runs out.
template <typename Pred>
bool spinUntil(Pred pred)
{
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// A task group counter for one test. The pool counts a group down after the task's
// function has returned, so the counter must outlive that: the destructor waits for 0.
struct TestGroup {
    std::atomic<int> counter{0};
    ~TestGroup() { spinUntil([this] { return counter.load() == 0; }); }
    std::shared_ptr<Xerolin::TaskHandle> handle(bool heavy = false)
    {
        return std::make_shared<Xerolin::TaskHandle>(counter, heavy);
    }
};

inline Xerolin::TaskPair makeTask(std::shared_ptr<Xerolin::TaskHandle> handle, std::function<void()> fn)
{
    return {std::move(handle), std::move(fn)};
}

inline std::shared_ptr<Xerolin::TaskHandle> priorityHandle(int level)
{
    return std::make_shared<Xerolin::TaskHandle>(static_cast<Xerolin::priorityLevel>(level));
}

} // namespace partest
