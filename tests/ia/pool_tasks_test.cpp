/*
 * Checks work posted to the shared thread pool, first through futures that wait for one result
 * each, then through a group that runs operations on one target in order. A PoolFuture hands over
 * its value or exception once, and dropping it waits for the task as well. The group tests leave
 * the group's scope first and then wait on promises, because its tasks and the deletion of the
 * target may still be pending. Whatever those tasks capture by reference must therefore be
 * declared outside that scope.
 */
#include "ia/PoolTasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace OndraSDK;

namespace {

TEST(PoolFuture, ValueComesBack)
{
    PoolFuture<int> f = postWaitableTask(Xerolin::HighPriority, [](int a, int b) { return a * b; }, 6, 7);
    EXPECT_TRUE(f.valid());
    int value = 0;
    EXPECT_TRUE(f.get(value));
    EXPECT_EQ(value, 42);
    // The first get empties the future, so a second one returns false instead of blocking or
    // repeating the value.
    EXPECT_FALSE(f.valid());
    EXPECT_FALSE(f.get(value)); // already taken
}

TEST(PoolFuture, ArgumentsAreCopiedWhenPosted)
{
    std::vector<int> values{1, 2, 3};
    // The task takes its parameter by reference, yet it sees three elements after the caller's
    // vector is cleared. It works on a copy stored with the task.
    PoolFuture<size_t> f = postWaitableTask(Xerolin::HighPriority, [](const std::vector<int>& v) { return v.size(); },
                                            values);
    values.clear();
    size_t n = 0;
    ASSERT_TRUE(f.get(n));
    EXPECT_EQ(n, 3u);
}

TEST(PoolFuture, ExceptionIsRethrownByGet)
{
    // The lambda has no return statement, so without the explicit int its type would be deduced as
    // void and would not fit PoolFuture<int>.
    PoolFuture<int> f = postWaitableTask(Xerolin::HighPriority, []() -> int { throw std::runtime_error("broken"); });
    int value = 0;
    EXPECT_THROW(f.get(value), std::runtime_error);
    PoolFuture<void> v = postWaitableTask(Xerolin::NormalPriority, [] { throw std::logic_error("void"); });
    EXPECT_THROW(v.get(), std::logic_error);
}

TEST(PoolFuture, EmptyFutureGivesFalse)
{
    PoolFuture<int> f;
    int value = 5;
    EXPECT_FALSE(f.valid());
    EXPECT_FALSE(f.get(value));
    EXPECT_EQ(value, 5);
    PoolFuture<void> v;
    EXPECT_FALSE(v.get());
}

TEST(PoolFuture, DestructorWaitsForTheTaskAndDropsItsException)
{
    std::atomic<int> ran{0};
    {
        // The task uses ran by reference, which is valid because the future's destructor waits at
        // the closing brace. The exception must not leave that destructor.
        PoolFuture<void> f = postWaitableTask(Xerolin::HighPriority, [&ran] {
            ran.fetch_add(1);
            throw std::runtime_error("dropped");
        });
    }
    EXPECT_EQ(ran.load(), 1);
    {
        PoolFuture<int> f = postWaitableTask(Xerolin::HighPriority, [&ran] { return ran.fetch_add(1); });
    }
    EXPECT_EQ(ran.load(), 2);
}

TEST(PoolFuture, MoveAssignmentDrainsTheOldTask)
{
    std::atomic<int> ran{0};
    PoolFuture<int> f = postWaitableTask(Xerolin::HighPriority, [&ran] { return ran.fetch_add(1) + 10; });
    f = postWaitableTask(Xerolin::HighPriority, [&ran] { return ran.fetch_add(1) + 20; });
    EXPECT_GE(ran.load(), 1); // the first task ran before it was replaced
    int value = 0;
    ASSERT_TRUE(f.get(value));
    // The second task returns 20 or 21, depending on which task raised the counter first, and the
    // first returns 10 or 11. A value of at least 20 therefore proves that the new task's result
    // was kept.
    EXPECT_GE(value, 20);
    EXPECT_EQ(ran.load(), 2);
}

// Both workers of the two-worker pool run a task that waits for a waitable task of its own.
// The waiters help the pool, so the inner tasks run although no worker is free. The test
// thread waits without helping (a plain future), so only the workers can make progress.
TEST(PoolFuture, WaitersInsideThePoolDoNotDeadlock)
{
    std::atomic<int> started{0};
    std::promise<int> results[2];
    std::future<int> done[2] = {results[0].get_future(), results[1].get_future()};
    for (int i = 0; i < 2; ++i) {
        // The loop variable is captured by value, because the task may run after the loop has
        // moved on. The rest is by reference and stays valid until both results have been
        // received.
        Xerolin::Utils::Parallel::addTask(Xerolin::TaskPair(
            Xerolin::TaskHandleFactory::CreatePriorityHandle(Xerolin::NormalPriority), [&, i] {
                started.fetch_add(1);
                while (started.load() < 2) // both workers are taken by the two outer tasks
                    std::this_thread::yield();
                PoolFuture<int> inner = postWaitableTask(Xerolin::HighPriority, [i] { return 100 + i; });
                int value = -1;
                inner.get(value);
                results[i].set_value(value);
            }));
    }
    EXPECT_EQ(done[0].get(), 100);
    EXPECT_EQ(done[1].get(), 101);
}

TEST(PoolFuture, EveryTaskRunsExactlyOnceUnderLoad)
{
    std::atomic<int> runs{0};
    std::vector<PoolFuture<int>> futures;
    for (int i = 0; i < 300; ++i)
        futures.push_back(postWaitableTask(i % 2 ? Xerolin::HighPriority : Xerolin::NormalPriority, [&runs, i] {
            runs.fetch_add(1);
            return i;
        }));
    long sum = 0;
    for (auto& f : futures) {
        int v = 0;
        ASSERT_TRUE(f.get(v));
        sum += v;
    }
    // The two checks complement each other: the counter would expose a task run twice, and the sum
    // 0 + 1 + ... + 299 = 44850 would expose a lost or mixed-up value.
    EXPECT_EQ(runs.load(), 300);
    EXPECT_EQ(sum, 299L * 300 / 2);
}

// The pool can only be stopped once per process: this runs in a child process.
void postAfterUnInit()
{
    Xerolin::Utils::Parallel::unInit();
    // The exit code tells the outcomes apart: 2 if the pool is not stopped, 1 if the value is lost
    // and 0 if it came back.
    if (!Xerolin::ThreadPool::instance(0).isStopped())
        std::_Exit(2);
    PoolFuture<int> f = postWaitableTask(Xerolin::HighPriority, [] { return 42; });
    int value = 0;
    const bool got = f.get(value);
    std::exit(got && value == 42 ? 0 : 1);
}

TEST(PoolFutureDeathTest, StoppedPoolStillReturnsTheValue)
{
    // The threadsafe style starts the test program anew for the child, so the child does not
    // inherit a forked copy of a process whose pool threads are missing.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(postAfterUnInit(), ::testing::ExitedWithCode(0), "");
}

// ---------------------------------------------------------------------------------------
// Serial task group

struct Target {
    std::vector<int> seen;      // written by the group's tasks only
    std::atomic<int> active{0}; // tasks of the group running right now
    std::atomic<int> overlaps{0};
    std::promise<void>* deleted = nullptr;
    int id = 0;
    ~Target()
    {
        if (deleted != nullptr)
            deleted->set_value();
    }
};

TEST(SerialTaskGroup, RunsOperationsOneAtATimeInOrder)
{
    std::promise<void> deleted;
    std::future<void> deletedSeen = deleted.get_future();
    std::promise<std::vector<int>> snapshot;
    std::future<std::vector<int>> seen = snapshot.get_future();
    std::promise<int> overlaps;
    std::future<int> overlapCount = overlaps.get_future();
    std::weak_ptr<std::atomic<int>> counter;
    {
        auto* target = new Target;
        target->deleted = &deleted;
        SerialTaskGroup<Target> group(target);
        // The tracker is a weak pointer, so holding it does not prolong the counter's life, and
        // its expiry shows that the last owner is gone.
        counter = group.counterTracker();
        for (int i = 0; i < 200; ++i) {
            group.post([i](Target* t) {
                // fetch_add returns the previous count, so anything but 0 means another operation
                // is inside the target at this moment.
                if (t->active.fetch_add(1) != 0)
                    t->overlaps.fetch_add(1);
                t->seen.push_back(i);
                t->active.fetch_sub(1);
            });
        }
        // Posted last, this operation sees the effects of all 200 before it. It copies the results
        // out because the target is deleted soon after.
        group.post([&](Target* t) {
            snapshot.set_value(t->seen);
            overlaps.set_value(t->overlaps.load());
        });
    } // the teardown task deletes the target
    std::vector<int> expected(200);
    for (int i = 0; i < 200; ++i)
        expected[i] = i;
    EXPECT_EQ(seen.get(), expected);
    EXPECT_EQ(overlapCount.get(), 0);
    deletedSeen.get();
    // The counter is released by an ungrouped task after the teardown; wait for it.
    while (!counter.expired())
        std::this_thread::yield();
}

TEST(SerialTaskGroup, OperationAfterReplaceTargetRunsOnTheNewTarget)
{
    std::promise<void> firstDeleted, secondDeleted;
    std::future<void> first = firstDeleted.get_future(), second = secondDeleted.get_future();
    std::promise<int> seenId;
    std::future<int> id = seenId.get_future();
    std::weak_ptr<std::atomic<int>> counter;
    {
        auto* a = new Target;
        a->deleted = &firstDeleted;
        a->id = 1;
        SerialTaskGroup<Target> group(a);
        counter = group.counterTracker();
        auto* b = new Target;
        b->deleted = &secondDeleted;
        b->id = 2;
        // The replacement comes before the post, so the operation must see id 2 and not 1. Both
        // targets belong to the group by now, and the test deletes neither.
        group.replaceTarget(b);
        group.post([&seenId](Target* t) { seenId.set_value(t->id); });
    }
    EXPECT_EQ(id.get(), 2);
    first.get();
    second.get(); // deleted once, by the teardown
    while (!counter.expired())
        std::this_thread::yield();
}

} // namespace
