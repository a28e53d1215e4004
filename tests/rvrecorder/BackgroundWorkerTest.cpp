// The background worker runs its tasks in order on one thread, survives failing tasks and
// drops what is queued when it stops; the record worker lives from the first registration
// to the last, also when recorders come and go on many threads.
#include "rvrecorder/BackgroundWorker.h"
#include "tests/rvrecorder/RecorderTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using Quillon::BackgroundWorker;

namespace {

// A gate a task waits at until the test opens it.
class Gate
{
public:
    void open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_cv.notify_all();
    }
    void wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [&] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
};

// Appends under a lock, so the test reads the order from its own thread.
struct Order
{
    std::mutex mutex;
    std::vector<int> seen;
    void add(int v)
    {
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(v);
    }
    std::vector<int> get()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }
};

void drain(BackgroundWorker& worker)
{
    std::promise<void> done;
    worker.enqueue([&] { done.set_value(); });
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
}

} // namespace

TEST(BackgroundWorker, RunsTasksInQueueOrderAndNestedTasksAfterQueuedOnes)
{
    BackgroundWorker worker;
    Gate gate;
    Order order;
    worker.enqueue([&] { gate.wait(); });
    std::promise<void> nestedRan;
    worker.enqueue([&] {
        order.add(1);
        worker.enqueue([&] {
            order.add(4);
            nestedRan.set_value();
        });
    });
    worker.enqueue([&] { order.add(2); });
    worker.enqueue([&] { order.add(3); });
    gate.open();
    ASSERT_EQ(nestedRan.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(order.get(), (std::vector<int>{1, 2, 3, 4}));
}

TEST(BackgroundWorker, DestroyingLetsTheRunningTaskFinishAndDropsTheRest)
{
    Gate started;
    Gate release;
    std::atomic<bool> runningFinished{false};
    std::atomic<int> laterRan{0};
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> heldWatch = held;
    std::thread opener;
    {
        BackgroundWorker worker;
        worker.enqueue([&] {
            started.open();
            release.wait();
            runningFinished = true;
        });
        worker.enqueue([&, held] { ++laterRan; });
        worker.enqueue([&] { ++laterRan; });
        held.reset();
        started.wait();
        // Opened from elsewhere once the destructor has begun to wait, which it shows by
        // dropping the queued tasks and with them the last reference to `held`: the
        // destructor returns only after the running task, through the join.
        opener = std::thread([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!heldWatch.expired() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            release.open();
        });
    }
    opener.join();
    EXPECT_TRUE(runningFinished);
    EXPECT_EQ(laterRan, 0);
    // The dropped task's captures were released.
    EXPECT_TRUE(heldWatch.expired());
}

TEST(BackgroundWorker, EnqueueAfterStopThrowsTheExactText)
{
    BackgroundWorker worker;
    worker.stop();
    try {
        worker.enqueue([] {});
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "enqueue on stopped background worker");
    }
    worker.stop();  // a second stop is harmless
}

TEST(BackgroundWorker, ThrowingAndEmptyTasksAreLoggedAndTheNextTaskRuns)
{
    rvrtest::LogCapture log;
    BackgroundWorker worker;
    std::atomic<int> after{0};
    worker.enqueue([] { throw std::runtime_error("disk on fire"); });
    worker.enqueue(std::function<void()>());
    worker.enqueue([] { throw 42; });
    worker.enqueue([&] { ++after; });
    drain(worker);
    EXPECT_EQ(after, 1);
    const QStringList lines = log.lines();
    EXPECT_TRUE(lines.contains("[FAIL]BackgroundWorker::workerLoop: disk on fire"));
    EXPECT_TRUE(log.contains("[FAIL]BackgroundWorker::workerLoop: bad_function_call"));
    EXPECT_TRUE(lines.contains("[FAIL]BackgroundWorker::workerLoop: unknown exception"));
}

TEST(BackgroundWorker, DestroyedFromItsOwnTaskEndsWithoutJoiningItself)
{
    auto* worker = new BackgroundWorker;
    std::promise<void> done;
    worker->enqueue([&] {
        delete worker;
        done.set_value();
    });
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
}

TEST(RecordWorker, EachFirstRegistrationCreatesAFreshWorkerAndTheLastReleaseEndsIt)
{
    EXPECT_EQ(Quillon::currentRecordWorker(), nullptr);
    Quillon::releaseRecordWorker();  // nothing registered: no effect
    std::weak_ptr<Quillon::RecordWorker> first;
    {
        Quillon::acquireRecordWorker();
        Quillon::acquireRecordWorker();
        first = Quillon::currentRecordWorker();
        ASSERT_FALSE(first.expired());
        Quillon::releaseRecordWorker();
        EXPECT_EQ(Quillon::currentRecordWorker(), first.lock());
        Quillon::releaseRecordWorker();
    }
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(Quillon::currentRecordWorker(), nullptr);

    Quillon::acquireRecordWorker();
    std::shared_ptr<Quillon::RecordWorker> second = Quillon::currentRecordWorker();
    ASSERT_NE(second, nullptr);
    std::promise<void> ran;
    second->enqueue([&] { ran.set_value(); });
    EXPECT_EQ(ran.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
    second.reset();
    Quillon::releaseRecordWorker();
    EXPECT_EQ(Quillon::currentRecordWorker(), nullptr);
}

TEST(RecordWorker, ManyThreadsAcquireQueueAndRelease)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 10000;
    std::atomic<int> ran{0};
    std::atomic<int> dropped{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                Quillon::acquireRecordWorker();
                if (i % 16 == t % 16) {
                    // A worker that is being replaced may refuse or drop the task.
                    if (std::shared_ptr<Quillon::RecordWorker> w = Quillon::currentRecordWorker()) {
                        try {
                            w->enqueue([&] { ++ran; });
                        } catch (const std::runtime_error&) {
                            ++dropped;
                        }
                    }
                }
                Quillon::releaseRecordWorker();
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(Quillon::currentRecordWorker(), nullptr);
    EXPECT_LE(ran + dropped, kThreads * kRounds / 16 + kThreads);
}
