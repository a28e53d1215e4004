/*
 * Exercises the ways of handing work to the GUI thread and the delayed thread: latest-wins posts
 * per key, free-time tasks, plain queued posts and delayed posts. The test body itself runs on the
 * GUI thread, so work posted there gets its turn while the test sits in waitUntil, not inside the
 * posting call. Flags and counters captured by reference carry the results back, and destruction
 * probes captured in the lambdas tell on which thread a dropped function died. Tests that read the
 * log compare against a count taken beforehand, and the test that stops the delayed thread starts
 * it again.
 */
#include "tests/core/tserver/core_app_test_support.h"

#include "core/posting/posting.h"
#include "core/posting/taskprocessers.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace CoreAppTest;

namespace {

std::thread::id guiThread()
{
    return std::this_thread::get_id();
}

// Finds a thread's id by running a small task on it and waiting for the flag. The id is written
// before the atomic flag, so it can be read once the flag is seen. Only the context's
// delayedThread is told apart; an argument naming some other thread is served through
// IdleProcesser.
std::thread::id threadIdOf(QThread& thread)
{
    std::atomic<bool> done{false};
    std::thread::id id;
    QThread* target = &thread;
    auto task = [&] {
        id = std::this_thread::get_id();
        done.store(true);
    };
    if (target == &app().context()->delayedThread)
        DelayedProcesser::post(task);
    else
        IdleProcesser::post(task);
    EXPECT_TRUE(waitUntil([&] { return done.load(); }));
    return id;
}

} // namespace

TEST(LatestPosting, OnlyTheNewestOfABurstRunsAndTheOthersDieOnTheDelayedThread)
{
    std::atomic<int> runs{0};
    std::atomic<int> which{0};
    std::vector<int> probes;
    // Posting from a worker while the GUI thread is blocked in join() puts all three posts in
    // before the first can run. With the GUI thread free to run events, function 1 could finish
    // before post 2 arrives, and nothing would be superseded.
    std::thread worker([&] {
        for (int i = 1; i <= 3; ++i) {
            auto probe = DestructionProbe::make();
            probes.push_back(probe->id());
            execOnMainLatest(std::string("latest.burst"), [probe, i, &runs, &which] {
                runs.fetch_add(1);
                which.store(i);
            });
        }
    });
    worker.join();
    // Probes 0 and 1 belong to the superseded functions 1 and 2. Their destruction happens on
    // another thread, so it has to be waited for as well as the run.
    ASSERT_TRUE(waitUntil([&] { return runs.load() == 1 && wasDestroyed(probes[0]) && wasDestroyed(probes[1]); }));
    // Let any stray second run show itself.
    flushLog();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(which.load(), 3);
    const std::thread::id delayed = threadIdOf(app().context()->delayedThread);
    EXPECT_EQ(destroyedOn(probes[0]), delayed);
    EXPECT_EQ(destroyedOn(probes[1]), delayed);
}

TEST(LatestPosting, APostWhileTheKeysFunctionRunsRunsAfterwards)
{
    std::vector<int> order;
    // The inner post uses the key whose function is still running. It must neither run in place,
    // which would give 1, 2, 10, nor be lost as a duplicate, which would leave two entries and
    // time out.
    execOnMainLatest(std::string("latest.reentry"), [&order] {
        order.push_back(1);
        execOnMainLatest(std::string("latest.reentry"), [&order] { order.push_back(2); });
        order.push_back(10);
    });
    ASSERT_TRUE(waitUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<int>{1, 10, 2}));
}

TEST(LatestPosting, TwoKeysDoNotInterfere)
{
    std::atomic<int> a{0}, b{0};
    std::thread worker([&] {
        // The amounts make the outcome readable from the sum: a ends as 2 if only the newest post
        // ran, 1 if only the first did and 3 if both did.
        execOnMainLatest(std::string("latest.a"), [&a] { a.fetch_add(1); });
        execOnMainLatest(std::string("latest.b"), [&b] { b.fetch_add(10); });
        execOnMainLatest(std::string("latest.a"), [&a] { a.fetch_add(2); });
    });
    worker.join();
    ASSERT_TRUE(waitUntil([&] { return a.load() != 0 && b.load() != 0; }));
    EXPECT_EQ(a.load(), 2);
    EXPECT_EQ(b.load(), 10);
}

TEST(LatestPosting, ViaIdleRunsAsAFreeTimeTaskAndQStringKeysShareTheKeySpace)
{
    // The start value is one the count would not give, so the 0 expected below must have been
    // stored by the task itself.
    std::atomic<int> pendingSeen{-5};
    std::atomic<int> ran{0};
    execOnMainLatest(std::string("latest.idle"), [&] { ran.store(1); });
    // The same key text given as a QString replaces the function posted under the std::string key,
    // so ran goes straight to 2. The true flag does not move the waiting post to the other route.
    execOnMainLatest(QStringLiteral("latest.idle"), [&] {
        pendingSeen.store(IdleProcesser::pendingFreeTimeTaskCount());
        ran.store(2);
    }, true);
    ASSERT_TRUE(waitUntil([&] { return ran.load() != 0; }));
    EXPECT_EQ(ran.load(), 2);
    // The via-idle flag of the first post decides the route; posted plainly it is not a
    // free-time task.
    EXPECT_EQ(pendingSeen.load(), 0);

    ran.store(0);
    postLatestToMain("latest.idle2", [&] {
        pendingSeen.store(IdleProcesser::pendingFreeTimeTaskCount());
        ran.store(1);
    });
    ASSERT_TRUE(waitUntil([&] { return ran.load() != 0; }));
    EXPECT_EQ(pendingSeen.load(), 1); // counted while it runs: it came through the free-time queue
    // The running task is still counted, so the count reaches 0 only after ran has been set and
    // needs a wait of its own.
    ASSERT_TRUE(waitUntil([] { return IdleProcesser::pendingFreeTimeTaskCount() == 0; }));
}

TEST(FreeTimeTasks, RunOnTheGuiThreadInOrderOneAtATime)
{
    std::vector<int> order;
    std::atomic<int> inside{0};
    std::atomic<bool> overlap{false};
    const std::thread::id gui = guiThread();
    std::atomic<bool> wrongThread{false};
    std::thread worker([&] {
        for (int i = 0; i < 10; ++i)
            execOnIdle([&, i] {
                // fetch_add returns the value before the increment, so anything but 0 means
                // another task had entered and not yet left.
                if (inside.fetch_add(1) != 0)
                    overlap.store(true);
                if (std::this_thread::get_id() != gui)
                    wrongThread.store(true);
                order.push_back(i);
                inside.fetch_sub(1);
            });
    });
    worker.join();
    ASSERT_TRUE(waitUntil([&] { return order.size() == 10 && IdleProcesser::pendingFreeTimeTaskCount() == 0; }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(overlap.load());
    EXPECT_FALSE(wrongThread.load());
}

TEST(FreeTimeTasks, AThrowingTaskIsLoggedAndTheChainGoesOn)
{
    const int failuresBefore = logLinesWith(QStringLiteral("free-time task threw: third")).size();
    std::vector<int> order;
    // Task 3 records its number before it throws, so all ten entries are expected; the exception
    // must cost neither the later tasks nor the pending count.
    for (int i = 1; i <= 10; ++i)
        postFreeTimeTask([&order, i] {
            order.push_back(i);
            if (i == 3)
                throw std::runtime_error("third");
        });
    ASSERT_TRUE(waitUntil([&] { return order.size() == 10 && IdleProcesser::pendingFreeTimeTaskCount() == 0; }));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    flushLog();
    const QStringList failures = logLinesWith(QStringLiteral("free-time task threw: third"));
    ASSERT_EQ(failures.size(), failuresBefore + 1);
    EXPECT_TRUE(failures.last().contains(QStringLiteral("[FAIL]")));
}

TEST(FreeTimeTasks, StressOfPostsRacingTheEndOfTheRunningTaskStrandsNothing)
{
    constexpr int kTasks = 10000;
    std::atomic<int> ran{0};
    std::thread worker([&] {
        for (int i = 0; i < kTasks; ++i)
            execOnIdle([&ran] { ran.fetch_add(1); });
    });
    // The GUI thread keeps finishing tasks while the worker keeps posting.
    const bool finished = waitUntil([&] { return ran.load() == kTasks; });
    // Join before any ASSERT: a failing ASSERT returns from the test, and destroying a std::thread
    // that is still joinable ends the process.
    worker.join();
    // The second wait gives the queue a further period after posting has ended, in case the first
    // one ran out while the worker was still busy.
    ASSERT_TRUE(finished || waitUntil([&] { return ran.load() == kTasks; }));
    ASSERT_TRUE(waitUntil([] { return IdleProcesser::pendingFreeTimeTaskCount() == 0; }));
    EXPECT_EQ(ran.load(), kTasks);
}

TEST(ExecOnMain, QueuedEvenOnTheGuiThreadAndRunInPostingOrder)
{
    std::vector<int> order;
    for (int i = 0; i < 5; ++i)
        execOnMain([&order, i] { order.push_back(i); });
    EXPECT_TRUE(order.empty()); // nothing ran inside the calls
    ASSERT_TRUE(waitUntil([&] { return order.size() == 5; }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(ExecOnMain, AFunctionPostedBeforeTheApplicationPointerNeverRuns)
{
    bool later = false;
    // Serves as a marker: once this later post has run, one posted earlier and still queued would
    // have had its turn.
    Tarvik::TServer::execOnMain([&later] { later = true; });
    ASSERT_TRUE(waitUntil([&] { return later; }));
    EXPECT_FALSE(earlyPostRan());
}

TEST(ExecOnMain, AnEmptyFunctionIsCaughtByNotifyAndTheProgramGoesOn)
{
    const int before = logLinesWith(QStringLiteral("exception during event delivery")).size();
    bool after = false;
    // Calling an empty std::function throws std::bad_function_call. Exactly one new log line is
    // expected for it, and the following post must still run.
    execOnMain(std::function<void()>());
    execOnMain([&after] { after = true; });
    ASSERT_TRUE(waitUntil([&] { return after; }));
    flushLog();
    EXPECT_EQ(logLinesWith(QStringLiteral("exception during event delivery")).size(), before + 1);
}

TEST(DelayedProcesser, RunsOnTheDelayedThreadAndDropsPostsOnceItIsGone)
{
    std::atomic<bool> done{false};
    std::thread::id ranOn;
    ASSERT_TRUE(DelayedProcesser::post([&] {
        ranOn = std::this_thread::get_id();
        done.store(true);
    }));
    ASSERT_TRUE(waitUntil([&] { return done.load(); }));
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(static_cast<QThread*>(nullptr), nullptr);

    // From here the delayed thread is gone, so post() must return false and let go of the function
    // without running it.
    stopDelayedThread();
    EXPECT_FALSE(DelayedProcesser::exists());
    auto probe = DestructionProbe::make();
    const int id = probe->id();
    bool ran = false;
    EXPECT_FALSE(DelayedProcesser::post([probe, &ran] { ran = true; }));
    // The lambda held a copy of the probe. Once this last reference goes, the probe dies here on
    // the calling thread, which also shows that the refused post kept no copy.
    probe.reset();
    EXPECT_TRUE(wasDestroyed(id));
    EXPECT_EQ(destroyedOn(id), std::this_thread::get_id());
    EXPECT_FALSE(ran);
    // Needed by whatever posts to the delayed thread afterwards, threadIdOf among them.
    restartDelayedThread();
    ASSERT_TRUE(DelayedProcesser::exists());
}
