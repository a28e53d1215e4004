/*
 * Exercises a worker group that runs queued callables by priority, and the handles that cancel its
 * tasks or wait for them. Blockers parks workers on a semaphore, so a test can fill the queue,
 * cancel or stop while nothing is taken, and then let a single worker go on. Latches, promises and
 * futures order the test thread and the workers, so no test depends on sleeping. Expected errors
 * are compared as text through errorText, and LogCapture takes over the process-wide Qt message
 * handler for the tests that count logged failures.
 */
#include "tasks/backgroundworkgroup.h"
#include "test_sync.h"

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>

using namespace Quillon;
using quillon_test::Latch;
using quillon_test::Semaphore;

namespace {

// Occupies `count` workers of a group with tasks that wait for a permit. The destructor
// hands out the remaining permits and waits until every blocking task has returned.
class Blockers {
public:
    // Returns only when `count` tasks run at the same time, so the group needs at least that many
    // free workers; with fewer, started.wait() would not return. The tasks hold `this`, which is
    // why the destructor has to outwait them.
    Blockers(BackgroundWorkGroup& group, std::size_t count) : started(count), finished(count), total(count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            group.enqueue(nullptr, [this] {
                started.countDown();
                // The worker sits here until a permit comes and can take nothing else from the
                // queue.
                permits.acquire();
                finished.countDown();
            });
        }
        started.wait();
    }
    ~Blockers()
    {
        // Permits already given by releaseOne() are subtracted: with two blockers and one
        // released, 2 - 1 = 1 permit frees the last one. The tasks must have returned before the
        // latches and the semaphore they use are destroyed.
        permits.release(total - released);
        finished.wait();
    }

    // Frees one worker while the others stay parked. At most `total` calls are allowed, since
    // total - released is unsigned and would wrap. The counter is a plain integer, so a call made
    // on another thread must be joined before the destructor reads it.
    void releaseOne()
    {
        ++released;
        permits.release(1);
    }

private:
    Latch started;
    Latch finished;
    std::size_t released = 0;
    Semaphore permits;
    std::size_t total;
};

// Turns the outcome of a call into text that can be compared. An exception not derived from
// std::exception passes through. The fallback text differs from the messages expected in these
// tests, so a call that does not throw fails the comparison.
std::string errorText(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no exception)";
}

bool isReady(const std::future<void>& f)
{
    // Called only after stop() returned, when every future must already be settled.
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace

TEST(WorkerCount, Clamp)
{
    struct Case {
        std::size_t requested;
        uint32_t hardware;
        uint32_t expected;
    };
    // With a request of 0 the hardware count decides: 4 and 16 leave one CPU out (3 and 15), 1 and
    // 2 are taken as they are, 64 is capped at 32, and 0 gives 32 too. Other requests ignore the
    // hardware and are held within 2 to 32, so 1 gives 2 and 100 gives 32. SIZE_MAX would expose a
    // conversion to a signed type, where it turns into -1 and lands at the lower bound.
    const Case cases[] = {
        {0, 1, 1},   {0, 16, 15}, {0, 0, 32},     {0, 2, 2},    {0, 4, 3},  {0, 64, 32},
        {100, 1, 32}, {100, 0, 32}, {100, 64, 32}, {1, 0, 2},    {1, 16, 2}, {1, 64, 2},
        {3, 0, 3},   {32, 8, 32}, {33, 8, 32},    {SIZE_MAX, 8, 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(workerCountFor(c.requested, c.hardware), c.expected) << c.requested << "," << c.hardware;
}

// The default follows the CPUs the process may use, not the machine's: a child process
// restricted to two CPUs before it creates the group gets two workers.
TEST(WorkerCount, DefaultFollowsTheProcessCpuSet)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    if (CPU_COUNT(&allowed) < 2)
        GTEST_SKIP() << "needs two CPUs";
    cpu_set_t two;
    CPU_ZERO(&two);
    // Picks the first two CPUs the process may use, which need not be 0 and 1: an allowed set of
    // 4, 5 and 6 gives 4 and 5. Asking for a CPU outside the allowed set could make the later
    // affinity call fail.
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    }
    // In this style the child is a fresh start of the test program that runs this test again up to
    // the statement below. It therefore works out `two` by itself and inherits no threads from
    // earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The CPU set is narrowed in the child alone, so later tests keep theirs. The exit code names
    // the step that failed: 2 for the affinity call, 3 for allowedCpus(), 4 for the worker count.
    EXPECT_EXIT(
        {
            if (sched_setaffinity(0, sizeof(two), &two) != 0)
                std::_Exit(2);
            if (allowedCpus() != 2)
                std::_Exit(3);
            BackgroundWorkGroup group;
            const std::size_t workers = group.workerCount();
            group.stop();
            std::_Exit(workers == 2 ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(BackgroundWorkGroup, WorkerCountAndRepeatedStop)
{
    BackgroundWorkGroup group(3);
    EXPECT_EQ(group.workerCount(), 3u);
    EXPECT_EQ(BackgroundWorkGroup::instance(), &group);
    group.stop();
    EXPECT_EQ(group.workerCount(), 0u);
    // A stopped group has to accept further stops, because its destructor stops it once more at
    // the end of the scope.
    group.stop();
    EXPECT_EQ(group.workerCount(), 0u);
    EXPECT_EQ(group.pendingTaskCount(), 0u);
}

TEST(BackgroundWorkGroup, InstanceIsClearedWhenTheGroupGoes)
{
    {
        BackgroundWorkGroup group(2);
        EXPECT_EQ(BackgroundWorkGroup::instance(), &group);
        // Destroyed without an explicit stop: the destructor stops and joins.
    }
    // The pointer must go back to null with the group, or later callers would reach a destroyed
    // object.
    EXPECT_EQ(BackgroundWorkGroup::instance(), nullptr);
}

TEST(BackgroundWorkGroup, HighestPriorityStartsFirst)
{
    BackgroundWorkGroup group(2);
    std::mutex orderMutex;
    std::vector<int> order;
    Latch allRan(4);
    auto record = [&](int tag) {
        // `tag` is captured by copy because the parameter is gone when the task runs. The mutex,
        // the vector and the latch outlive the tasks and are captured by reference.
        return [&, tag] {
            {
                std::lock_guard<std::mutex> lock(orderMutex);
                order.push_back(tag);
            }
            allRan.countDown();
        };
    };

    {
        // Both workers are parked before anything is queued. A free worker would take the first
        // entry at once, and the order would then reflect arrival rather than priority.
        Blockers blockers(group, group.workerCount());
        EXPECT_EQ(group.busyWorkerCount(), group.workerCount());
        EXPECT_EQ(group.pendingTaskCount(), 0u);

        group.enqueue(std::make_shared<TaskPriorityHandle>(1), record(1));
        group.enqueue(std::make_shared<TaskPriorityHandle>(5), record(5));
        group.enqueue(std::make_shared<TaskPriorityHandle>(3), record(3));
        group.enqueue(nullptr, record(-3)); // no handle: priority 3
        EXPECT_EQ(group.pendingTaskCount(), 4u);
        EXPECT_EQ(group.busyWorkerCount(), group.workerCount());

        // One worker alone takes the queued tasks one after the other.
        blockers.releaseOne();
        // Waiting inside the scope matters: leaving it frees the second worker, and two workers
        // could record their tags in another order than they took the tasks.
        allRan.wait();
        EXPECT_EQ(group.pendingTaskCount(), 0u);
    }
    group.stop();

    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], 5);
    // The test accepts either order between equal priorities. The tag -3 only marks the entry
    // queued without a handle; its priority is 3 like that of the other one.
    EXPECT_TRUE((order[1] == 3 && order[2] == -3) || (order[1] == -3 && order[2] == 3));
    EXPECT_EQ(order[3], 1);
}

TEST(BackgroundWorkGroup, StopDropsQueuedTasks)
{
    BackgroundWorkGroup group(2);
    std::atomic<bool> ran{false};
    std::future<void> queued;
    std::thread stopper;
    {
        Blockers blockers(group, group.workerCount());
        queued = group.enqueueWithWait([&ran] { ran = true; });
        // stop() runs on a second thread because both workers are still parked, while this thread
        // has to go on and read the future.
        stopper = std::thread([&group] { group.stop(); });
        // Settles once stop() has dropped the queue, while both workers are still blocked.
        try {
            queued.get();
            ADD_FAILURE() << "queued task ran";
        } catch (const std::future_error& e) {
            EXPECT_EQ(e.code(), std::future_errc::broken_promise);
        }
    }
    // Joined only after the scope has ended, since the parked workers must be let go before stop()
    // can finish with them.
    stopper.join();
    EXPECT_FALSE(ran.load());
    EXPECT_EQ(group.workerCount(), 0u);

    // After stop: enqueue drops silently, the waiting forms refuse.
    group.enqueue(nullptr, [&ran] { ran = true; });
    EXPECT_EQ(group.pendingTaskCount(), 0u);
    EXPECT_EQ(errorText([&] { group.enqueueWithWait([] {}); }), "enqueue on stopped threadpool");
    EXPECT_EQ(errorText([&] { group.enqueueWithFuture([] { return 1; }); }),
              "enqueue on stopped threadpool");
    EXPECT_EQ(errorText([&] { group.enqueueSynable([] {}); }), "enqueue on stopped threadpool");
    EXPECT_FALSE(ran.load());
}

TEST(BackgroundWorkGroup, WaitingEnqueueFromInsideATaskIsRefused)
{
    BackgroundWorkGroup group(2);
    std::promise<void> innerRan;
    auto outer = group.enqueueWithWait([&group, &innerRan] {
        // The waiting forms throw at the call when a worker makes it: a task waiting for another
        // one could hold the very worker the other needs. Plain enqueue leaves nothing to wait for
        // and is accepted.
        const std::string waitError = errorText([&] { group.enqueueWithWait([] {}); });
        const std::string synableError = errorText([&] { group.enqueueSynable([] {}); });
        group.enqueue(nullptr, [&innerRan] { innerRan.set_value(); });
        return waitError + "|" + synableError;
    });
    EXPECT_EQ(outer.get(), "sub thread enqueue Task with wait|sub thread enqueue Task with wait");
    // stop() drops queued tasks, so the inner task must have run before it is called. Otherwise
    // the promise might never be set.
    innerRan.get_future().wait();
    group.stop();
}

TEST(BackgroundWorkGroup, ResultsAndArgumentsPassThrough)
{
    BackgroundWorkGroup group(2);
    auto sum = group.enqueueWithWait([](int a, int b) { return a + b; }, 40, 2);
    EXPECT_EQ(sum.get(), 42);

    // Arguments are copied at the call.
    std::string text = "before";
    // The callable takes a reference, so it could see "after" if the group stored a reference to
    // `text` instead of a copy.
    auto copy = group.enqueueWithWait([](const std::string& s) { return s; }, text);
    text = "after";
    EXPECT_EQ(copy.get(), "before");

    // Move-only callables are accepted.
    auto owned = std::make_unique<int>(5);
    auto moved = group.enqueueWithWait([p = std::move(owned)] { return *p; });
    EXPECT_EQ(moved.get(), 5);

    // A unique_ptr cannot be copied, so the stored argument has to be moved into the call; 6 + 1
    // gives 7.
    auto movedArgument = group.enqueueWithWait([](std::unique_ptr<int> p) { return *p + 1; },
                                               std::make_unique<int>(6));
    EXPECT_EQ(movedArgument.get(), 7);

    auto failing = group.enqueueWithWait([]() -> int { throw std::runtime_error("inner"); });
    EXPECT_EQ(errorText([&] { failing.get(); }), "inner");
    // Even the cancellation exception is handed to the future, not swallowed by the worker.
    auto cancelled = group.enqueueWithWait([] { throw ThreadException(); });
    EXPECT_THROW(cancelled.get(), ThreadException);
    group.stop();
}

TEST(BackgroundWorkGroup, StopRacingWaitingEnqueuesLeavesNoPendingFuture)
{
    constexpr int kThreads = 6;
    constexpr int kPerThread = 300;
    for (int round = 0; round < 3; ++round) {
        BackgroundWorkGroup group(2);
        // The outer vector gets its full size before the threads start. Each producer then appends
        // to its own inner vector, and no lock is needed.
        std::vector<std::vector<std::future<void>>> futures(kThreads);
        std::atomic<int> refused{0};
        // stop() is held back until 6 * 10 = 60 of the 1800 attempts in a round are over. This way
        // it tends to meet producers that are still enqueuing.
        Latch enoughQueued(kThreads * 10);
        std::vector<std::thread> producers;
        for (int t = 0; t < kThreads; ++t) {
            producers.emplace_back([&, t] {
                for (int i = 0; i < kPerThread; ++i) {
                    try {
                        futures[t].push_back(group.enqueueWithWait([] {}));
                    } catch (const std::runtime_error& e) {
                        EXPECT_STREQ(e.what(), "enqueue on stopped threadpool");
                        refused.fetch_add(1);
                    }
                    enoughQueued.countDown();
                }
            });
        }
        enoughQueued.wait();
        group.stop();
        // Producers may still call into the group after stop() has returned, so they must end
        // before the group is destroyed and before their vectors are read.
        for (auto& p : producers)
            p.join();

        int fulfilled = 0, broken = 0;
        for (auto& perThread : futures) {
            for (auto& f : perThread) {
                // A future left pending would hang the test in get(); this check turns that into a
                // failure.
                ASSERT_TRUE(isReady(f));
                try {
                    f.get();
                    ++fulfilled;
                } catch (const std::future_error& e) {
                    EXPECT_EQ(e.code(), std::future_errc::broken_promise);
                    ++broken;
                }
            }
        }
        // Every attempt must end in exactly one of three ways: the task ran, its promise was
        // broken, or the call was refused. The three counts add up to 6 * 300 = 1800.
        EXPECT_EQ(fulfilled + broken + refused.load(), kThreads * kPerThread);
    }
}

TEST(BackgroundWorkGroup, CancelledBeforeStartNeverRuns)
{
    BackgroundWorkGroup group(2);
    auto handle = createGeneralHandle(3);
    std::atomic<bool> ran{false};
    std::promise<void> marker;
    {
        Blockers blockers(group, group.workerCount());
        group.enqueue(handle, [&ran] { ran = true; });
        // Lower priority: taken after the cancelled entry by the one free worker.
        group.enqueue(std::make_shared<TaskPriorityHandle>(0), [&marker] { marker.set_value(); });
        // Cancelling does not wait for a worker. The entry is still to be taken by one, which
        // skips the callable and brings the handle to the finished state.
        EXPECT_TRUE(handle->cancel());
        blockers.releaseOne();
        // With one worker free, the marker can run only after the cancelled entry has been dealt
        // with, so the state below is settled.
        marker.get_future().wait();
        EXPECT_EQ(handle->state(), TaskHandle::stateFinished);
    }
    group.stop();
    EXPECT_FALSE(ran.load());
}

TEST(BackgroundWorkGroup, CancelledWhileRunningStopsAtCancelPoint)
{
    BackgroundWorkGroup group(2);
    auto handle = createGeneralHandle(3);
    Latch started(1);
    // Holds the task between its start and its cancel point until cancel() has been called, so the
    // request surely meets a running task.
    Semaphore go;
    std::atomic<bool> passedCancelPoint{false};
    {
        Blockers blockers(group, 1); // the other worker
        group.enqueue(handle, [&] {
            EXPECT_EQ(BackgroundWorkGroup::currentTaskHandle(), handle.get());
            started.countDown();
            go.acquire();
            BackgroundWorkGroup::cancelPoint();
            passedCancelPoint = true;
        });
        started.wait();
        EXPECT_EQ(handle->state(), TaskHandle::stateRunning);
        EXPECT_TRUE(handle->cancel());
        go.release();
        // The only free worker runs this after the cancelled task has ended.
        auto next = group.enqueueWithWait([] { return BackgroundWorkGroup::currentTaskHandle() != nullptr; });
        // The caller passed no handle here, yet the task sees one: enqueueWithWait gives its task
        // a handle of its own.
        EXPECT_TRUE(next.get());
        EXPECT_EQ(handle->state(), TaskHandle::stateFinished);
    }
    group.stop();
    EXPECT_FALSE(passedCancelPoint.load());
}

TEST(BackgroundWorkGroup, CancelPointOutsideTasksOrWithoutHandleDoesNothing)
{
    EXPECT_NO_THROW(BackgroundWorkGroup::cancelPoint());
    EXPECT_EQ(BackgroundWorkGroup::currentTaskHandle(), nullptr);

    BackgroundWorkGroup group(2);
    std::promise<std::string> outcome;
    group.enqueue(nullptr, [&outcome] {
        std::string text = BackgroundWorkGroup::currentTaskHandle() == nullptr ? "no handle" : "handle";
        try {
            BackgroundWorkGroup::cancelPoint();
            text += ", passed";
        } catch (const ThreadException&) {
            text += ", thrown";
        }
        outcome.set_value(text);
    });
    EXPECT_EQ(outcome.get_future().get(), "no handle, passed");

    // A finished handle is not cancelled either.
    auto handle = createGeneralHandle(3);
    std::promise<bool> passed;
    group.enqueue(handle, [&passed] {
        BackgroundWorkGroup::cancelPoint();
        passed.set_value(true);
    });
    EXPECT_TRUE(passed.get_future().get());
    group.stop();
    // Checked after stop() because the promise is set inside the task, a moment before the worker
    // marks the handle as finished.
    EXPECT_EQ(handle->state(), TaskHandle::stateFinished);
    EXPECT_STREQ(ThreadException().what(), "Thread Exception");
}

TEST(SynableTask, WaitBlocksUntilTheTaskRan)
{
    BackgroundWorkGroup group(2);
    bool flag = false; // written by the task, read after wait(): wait orders the two
    std::shared_ptr<SynableTaskHandle<void>> handle;
    {
        Blockers blockers(group, group.workerCount());
        handle = group.enqueueSynable([&flag] { flag = true; });
        EXPECT_EQ(handle->state(), TaskHandle::stateReady);
        EXPECT_EQ(handle->priority(), 3);
        // Another thread frees the worker because this one is about to block in wait(). Released
        // beforehand, the task could be over before wait() begins.
        std::thread opener([&blockers] { blockers.releaseOne(); });
        handle->wait();
        EXPECT_TRUE(flag);
        // Waiting again is allowed; the result is not used up, as it would be by
        // std::future::get().
        handle->wait();
        // Must come before the scope ends: the destructor of `blockers` reads the plain counter
        // that releaseOne() changes on the other thread.
        opener.join();
    }
    group.stop();
    EXPECT_EQ(handle->state(), TaskHandle::stateFinished);
}

TEST(SynableTask, WaitRethrowsTheTasksError)
{
    BackgroundWorkGroup group(2);
    auto handle = group.enqueueSynable([] { throw std::runtime_error("x"); });
    EXPECT_EQ(errorText([&] { handle->wait(); }), "x");
    // The stored error is thrown again for a repeated wait, not only for the first.
    EXPECT_EQ(errorText([&] { handle->wait(); }), "x");

    auto withArgs = group.enqueueSynable([](int v) {
        if (v != 4)
            throw std::runtime_error("wrong");
    }, 4);
    EXPECT_NO_THROW(withArgs->wait());
    group.stop();
}

TEST(SynableTask, CancelOfRunningTaskWaitsAndDoesNotThrow)
{
    BackgroundWorkGroup group(2);
    Latch started(1);
    std::atomic<bool> ended{false};
    auto handle = group.enqueueSynable([&] {
        started.countDown();
        // Honours cancellation at each step of its endless work.
        for (;;) {
            BackgroundWorkGroup::cancelPoint();
            std::this_thread::yield();
        }
    });
    // Without this the cancel could arrive before the start, and the task would be skipped instead
    // of being stopped while it runs.
    started.wait();
    bool answer = false;
    EXPECT_NO_THROW(answer = handle->cancel());
    EXPECT_TRUE(answer);
    // cancel() returned only after the task stopped and its handle was finished.
    EXPECT_EQ(handle->state(), TaskHandle::stateFinished);
    // A finished task can no longer be cancelled, and false tells the caller so.
    EXPECT_FALSE(handle->cancel());
    try {
        // The task was cut short and left no result, so a waiter gets broken_promise, the same
        // error as for a task dropped from the queue.
        handle->wait();
        ADD_FAILURE() << "no exception";
    } catch (const std::future_error& e) {
        EXPECT_EQ(e.code(), std::future_errc::broken_promise);
    }
    group.stop();
}

TEST(SynableTask, CancelBeforeStartSkipsTheTask)
{
    BackgroundWorkGroup group(2);
    std::atomic<bool> ran{false};
    std::shared_ptr<SynableTaskHandle<void>> handle;
    {
        Blockers blockers(group, group.workerCount());
        handle = group.enqueueSynable([&ran] { ran = true; });
        EXPECT_TRUE(handle->cancel());
        // Both workers are parked, so cancel() has returned without waiting for one, unlike the
        // cancel of a running task. The state stays cancelled until a worker takes the entry.
        EXPECT_EQ(handle->state(), TaskHandle::stateCancelled);
        blockers.releaseOne();
        try {
            handle->wait();
            ADD_FAILURE() << "no exception";
        } catch (const std::future_error& e) {
            EXPECT_EQ(e.code(), std::future_errc::broken_promise);
        }
        EXPECT_EQ(handle->state(), TaskHandle::stateFinished);
    }
    group.stop();
    EXPECT_FALSE(ran.load());
}

TEST(SynableTask, TaskCancellingItselfDoesNotDeadlock)
{
    BackgroundWorkGroup group(2);
    // The handle exists only once enqueueSynable has returned, when the task may already be
    // running. The task therefore waits for the pointer through a future, a shared one because
    // get() is called on a const capture.
    std::promise<SynableTaskHandle<void>*> self;
    auto selfFuture = self.get_future().share();
    std::promise<bool> answer;
    auto handle = group.enqueueSynable([selfFuture, &answer] {
        // A cancel that waited for the end of the task would wait for itself here. It has to
        // return true at once, and the cancel point that follows ends the task.
        answer.set_value(selfFuture.get()->cancel());
        BackgroundWorkGroup::cancelPoint();
    });
    self.set_value(handle.get());
    EXPECT_TRUE(answer.get_future().get());
    // The expected text is taken from the library itself, because the wording of future_error
    // differs between implementations.
    EXPECT_EQ(errorText([&] { handle->wait(); }), std::string(std::future_error(std::future_errc::broken_promise).what()));
    group.stop();
}

namespace {

// Collects the lines logged while it lives (one at a time per process).
class LogCapture {
public:
    LogCapture()
    {
        // Set before the handler is installed, since a message may arrive from another thread at
        // once and the handler dereferences this pointer. The destructor goes in the reverse
        // order.
        active = this;
        previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(previous);
        active = nullptr;
    }

    // Blocks until at least `n` lines have arrived. A task without a future gives no other sign
    // that it has failed, and the test would hang here if a line never came.
    void waitForLines(std::size_t n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        cv.wait(lock, [this, n] { return lines.size() >= n; });
    }
    std::size_t lineCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lines.size();
    }
    long count(const std::string& needle)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::count_if(lines.begin(), lines.end(),
                             [&needle](const std::string& l) { return l.find(needle) != std::string::npos; });
    }

private:
    // Qt takes a plain function pointer, so the handler has to be static and reaches the object
    // through `active`. It runs on the thread that logs, hence the lock around `lines`.
    static void handler(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        std::lock_guard<std::mutex> lock(active->mutex);
        active->lines.push_back(message.toStdString());
        active->cv.notify_all();
    }

    static LogCapture* active;
    QtMessageHandler previous = nullptr;
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<std::string> lines;
};
LogCapture* LogCapture::active = nullptr;

} // namespace

TEST(BackgroundWorkGroup, ThrowingTaskIsLoggedAndThePoolGoesOn)
{
    // Declared before the group and so destroyed after it: no worker is left to log when `active`
    // becomes null.
    LogCapture log;
    BackgroundWorkGroup group(2);
    auto handle = createGeneralHandle(3);
    group.enqueue(handle, [] { throw std::runtime_error("boom"); });
    group.enqueue(nullptr, [] { throw std::bad_alloc(); });
    // An int has no what(), so this goes through the worker's handling of unknown types and is
    // logged as "unknown exception".
    group.enqueue(nullptr, [] { throw 42; });
    log.waitForLines(3);
    // Both workers are still there and run later tasks.
    std::vector<std::future<int>> later;
    for (int i = 0; i < 8; ++i)
        later.push_back(group.enqueueWithWait([i] { return i; }));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(later[i].get(), i);
    group.stop();
    EXPECT_EQ(handle->state(), TaskHandle::stateFinished);

    // Still three lines: the eight later tasks ended without an error and added none.
    EXPECT_EQ(log.lineCount(), 3u);
    EXPECT_EQ(log.count("[FAIL]"), 3);
    EXPECT_EQ(log.count("boom"), 1);
    EXPECT_EQ(log.count("std::bad_alloc"), 1);
    EXPECT_EQ(log.count("unknown exception"), 1);
}

TEST(SynableTask, CancelLogsAnErrorTheTaskThrowsAfterwards)
{
    LogCapture log;
    BackgroundWorkGroup group(2);
    Latch started(1);
    auto handle = group.enqueueSynable([&started] {
        started.countDown();
        TaskHandle* self = BackgroundWorkGroup::currentTaskHandle();
        // Watches its own state instead of calling cancelPoint(), so that the task ends with its
        // own error and not through the cancellation.
        while (self->state() != TaskHandle::stateCancelled)
            std::this_thread::yield();
        throw std::runtime_error("late failure");
    });
    started.wait();
    bool answer = false;
    EXPECT_NO_THROW(answer = handle->cancel());
    EXPECT_TRUE(answer);
    // The error reached the waiting cancel, not the worker: exactly one line, from cancel.
    EXPECT_EQ(log.lineCount(), 1u);
    EXPECT_EQ(log.count("[FAIL]"), 1);
    EXPECT_EQ(log.count("late failure"), 1);
    group.stop();
    EXPECT_EQ(log.lineCount(), 1u);
}

TEST(BackgroundWorkGroup, ManyTasksFromManyThreadsAllRun)
{
    BackgroundWorkGroup group(4);
    constexpr int kThreads = 4, kPerThread = 500;
    std::atomic<int> ran{0};
    Latch done(kThreads * kPerThread);
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&] {
            // The priorities cycle through 0 to 6, so the producers insert at different places in
            // the queue while the workers take from it.
            for (int i = 0; i < kPerThread; ++i)
                group.enqueue(createGeneralHandle(i % 7), [&] {
                    ran.fetch_add(1);
                    done.countDown();
                });
        });
    }
    for (auto& p : producers)
        p.join();
    done.wait();
    EXPECT_EQ(ran.load(), kThreads * kPerThread);
    // The latch opens from inside the last task, when its worker may still count as busy. After
    // stop() the count has to be 0.
    group.stop();
    EXPECT_EQ(group.busyWorkerCount(), 0u);
}
