// Behaviour of the shared pool: order, groups, heavy tasks, cancelling, helping threads
// and failing tasks. Every test uses the process's one pool with two workers and leaves
// it idle.
#include "pool_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <random>
#include <stdexcept>

using namespace Xerolin;
using namespace partest;

namespace {

// Each test reaches the pool through this call, so the pool gets two workers whichever test runs
// first. A later call with another count returns the same pool unchanged, as the last test checks
// with instance(9).
ThreadPool& testPool() { return ThreadPool::instance(2); }

// ---------------------------------------------------------------------------------------
// Order

enum class Via { Back, Front, Batch };

class PoolOrder : public ::testing::TestWithParam<Via> {};

// Both workers are held while the four tasks are queued, so the run order comes from the queue and
// not from timing. Arrival is 3a, 4a, 3b, 4b; the expected run order is 4a, 4b, 3a, 3b whichever
// operation queued them. Adding at the front therefore does not overtake a task of equal priority.
TEST_P(PoolOrder, HigherPriorityFirstThenArrival)
{
    ThreadPool& pool = testPool();
    Journal journal;
    Counter done;
    {
        WorkerHold hold(pool);
        ASSERT_TRUE(hold.allHeld());
        const std::pair<int, const char*> items[] = {{3, "3a"}, {4, "4a"}, {3, "3b"}, {4, "4b"}};
        std::queue<TaskPair> batch;
        for (const auto& item : items) {
            // Copied into the task by value, because the task runs after this loop pass has ended.
            // The journal and the counter can be captured by reference, since they are declared
            // outside the block and outlive the wait.
            std::string name = item.second;
            TaskPair task = makeTask(priorityHandle(item.first), [&, name] {
                journal.add(name);
                done.add();
            });
            switch (GetParam()) {
            case Via::Back: pool.addTaskBack(std::move(task)); break;
            case Via::Front: pool.addTaskFront(std::move(task)); break;
            case Via::Batch: batch.push(std::move(task)); break;
            }
        }
        // The batch is handed over only when it is complete, and the pool must have emptied the
        // caller's queue when addTasks returns.
        if (GetParam() == Via::Batch) {
            pool.addTasks(std::move(batch));
            EXPECT_TRUE(batch.empty());
        }
        hold.release(0);  // one worker takes them one after the other
        // Waits while the hold still exists, so the second worker stays out. With both workers
        // running, two neighbouring tasks could write their journal entries in either order.
        ASSERT_TRUE(done.waitFor(4));
    }
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"4a", "4b", "3a", "3b"}));
}

INSTANTIATE_TEST_SUITE_P(AllQueueOperations, PoolOrder, ::testing::Values(Via::Back, Via::Front, Via::Batch));

TEST(ThreadPool, LongMixedRunMatchesAnOrderedListModel)
{
    // Inserts with random priorities through every operation, interleaved with single takes
    // by this thread, against a plain list that inserts after the last task of greater or
    // equal priority.
    ThreadPool& pool = testPool();
    // With both workers held, this thread alone runs tasks, inside schedual(true). That is why the
    // plain vectors need no lock and why each take can be predicted from the model.
    WorkerHold hold(pool);
    ASSERT_TRUE(hold.allHeld());
    // The fixed seed gives the same sequence of operations on every run, so a failure can be
    // repeated.
    std::mt19937 random(1234);
    std::vector<std::pair<int, int>> model;  // (priority, id)
    std::vector<int> expected, observed;
    int nextId = 0;
    // Adds one task to the model and to the pool. Priorities run from -2 to 4 (0..6 minus 2), so
    // negative values and many ties occur. The id is captured by value because it is local to this
    // call.
    auto post = [&](int op) {
        const int priority = static_cast<int>(random() % 7) - 2;
        const int id = nextId++;
        // Finds the first entry of strictly lower priority and inserts before it. With priorities
        // 4, 3, 3, 1 in the model, a new 3 goes in front of the 1 and so behind the older 3s; a
        // new 0 reaches the end.
        auto at = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first < priority; });
        model.insert(at, {priority, id});
        TaskPair task = makeTask(priorityHandle(priority), [&observed, id] { observed.push_back(id); });
        if (op == 0)
            pool.addTaskBack(std::move(task));
        else if (op == 1)
            pool.addTaskFront(std::move(task));
        else
            pool.addWaitableTask(std::move(task));
    };
    // Takes one task from both sides. The model's head is recorded as the expected id before the
    // pool runs its own choice; on an empty model the pool must report that it had nothing to run.
    auto take = [&] {
        if (model.empty()) {
            EXPECT_FALSE(pool.schedual(true));
            return;
        }
        expected.push_back(model.front().second);
        model.erase(model.begin());
        EXPECT_TRUE(pool.schedual(true));
    };
    for (int step = 0; step < 3000; ++step) {
        // Values 0 to 2 post one task, 3 posts a batch, 4 and 5 take one. On average a step adds
        // 3/6 + 2/6 tasks (a batch holds two on average) and takes 2/6, so after 3000 steps
        // roughly 1500 tasks are still queued. The list thus grows long, and the loop after this
        // one drains it.
        const int op = static_cast<int>(random() % 6);
        if (op < 3) {
            post(op);
        } else if (op == 3) {
            std::queue<TaskPair> several;
            // Yields 0 to 4 tasks, so an empty batch is passed to addTasks as well.
            for (int i = static_cast<int>(random() % 5); i > 0; --i) {
                const int priority = static_cast<int>(random() % 7) - 2;
                const int id = nextId++;
                auto at = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first < priority; });
                // The model takes the batch one task at a time, in push order. addTasks must
                // therefore give the same order as posting the tasks singly.
                model.insert(at, {priority, id});
                several.push(makeTask(priorityHandle(priority), [&observed, id] { observed.push_back(id); }));
            }
            pool.addTasks(std::move(several));
        } else {
            take();
        }
    }
    while (!model.empty())
        take();
    EXPECT_FALSE(pool.schedual(true));
    // Compares the ids of the whole run, so one misplaced task shows even when the number of takes
    // is right.
    EXPECT_EQ(observed, expected);
}

TEST(ThreadPool, TaskWithoutHandleRunsAsNormalAndEmptyFunctionIsSkipped)
{
    ThreadPool& pool = testPool();
    WorkerHold hold(pool);
    ASSERT_TRUE(hold.allHeld());
    Journal journal;
    // Queued first but expected last: a task with a null handle has to sort behind priority 4.
    pool.addTaskBack(makeTask(nullptr, [&] { journal.add("no handle"); }));
    // An empty function still occupies a place in the queue. The take that meets it returns true,
    // although nothing is journalled, so three tasks need three takes and only the fourth returns
    // false.
    pool.addTaskBack(makeTask(priorityHandle(4), nullptr));
    pool.addTaskBack(makeTask(priorityHandle(4), [&] { journal.add("4"); }));
    EXPECT_TRUE(pool.schedual(true));  // the empty function: taken and skipped
    EXPECT_TRUE(pool.schedual(true));
    EXPECT_TRUE(pool.schedual(true));
    EXPECT_FALSE(pool.schedual(true));
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"4", "no handle"}));
}

// ---------------------------------------------------------------------------------------
// Groups

TEST(ThreadPoolGroups, OneGroupFromTwoPostersNeverOverlapsAndKeepsPostingOrder)
{
    ThreadPool& pool = testPool();
    constexpr int kTasks = 500;
    TestGroup groupOwner;
    std::atomic<int>& group = groupOwner.counter;
    std::atomic<int> active{0};
    // Highest number of group tasks seen inside their bodies at the same time. It stays at 1 if
    // the group never overlaps.
    std::atomic<int> maxActive{0};
    std::vector<int> order;  // touched only by the running task of the group
    std::mutex postMutex;
    int nextSeq = 0;
    Counter done;
    auto poster = [&] {
        for (int i = 0; i < kTasks / 2; ++i) {
            // Taking the number and queueing the task must be one step. Otherwise one poster could
            // draw 5, the other draw 6 and queue it first, and the order would come out as 6, 5
            // although the pool kept the posting order.
            std::lock_guard<std::mutex> lock(postMutex);
            const int seq = nextSeq++;
            pool.addTaskBack(makeTask(std::make_shared<TaskHandle>(group, false), [&, seq] {
                const int now = active.fetch_add(1) + 1;
                // Raises the peak without a lock. A failed exchange reloads the current peak into
                // seen, and the loop ends once that is at least now. If two tasks were inside, the
                // second would have now = 2 and lift the peak from 1 to 2.
                int seen = maxActive.load();
                while (now > seen && !maxActive.compare_exchange_weak(seen, now)) {
                }
                order.push_back(seq);
                // Gives the other worker a chance to enter while active is still raised, which
                // makes an overlap more likely to be noticed.
                std::this_thread::yield();
                active.fetch_sub(1);
                done.add();
            }));
        }
    };
    std::thread a(poster), b(poster);
    a.join();
    b.join();
    ASSERT_TRUE(done.waitFor(kTasks));
    // The last body calls done.add() while it is still counted in the group, so the counter can be
    // above zero for a moment after the wait above. Hence the spin instead of a direct check.
    ASSERT_TRUE(spinUntil([&] { return group.load() == 0; }));
    EXPECT_EQ(maxActive.load(), 1);
    std::vector<int> expected(kTasks);
    for (int i = 0; i < kTasks; ++i)
        expected[i] = i;
    EXPECT_EQ(order, expected);
}

// Each body opens its own gate and then waits for the other's. Both flags can become true only if
// the two bodies run at the same time, so a pool that ran the groups one after the other would
// fail here.
TEST(ThreadPoolGroups, TasksOfTwoGroupsOverlap)
{
    ThreadPool& pool = testPool();
    TestGroup ownerA, ownerB;
    std::atomic<int>&groupA = ownerA.counter, &groupB = ownerB.counter;
    Gate aRunning, bRunning;
    Counter done;
    std::atomic<bool> aSawB{false}, bSawA{false};
    pool.addTaskBack(makeTask(std::make_shared<TaskHandle>(groupA, false), [&] {
        aRunning.open();
        aSawB = bRunning.wait();
        done.add();
    }));
    pool.addTaskBack(makeTask(std::make_shared<TaskHandle>(groupB, false), [&] {
        bRunning.open();
        bSawA = aRunning.wait();
        done.add();
    }));
    ASSERT_TRUE(done.waitFor(2));
    EXPECT_TRUE(aSawB.load());
    EXPECT_TRUE(bSawA.load());
}

TEST(ThreadPool, TasksQueuedTogetherWakeEveryIdleWorker)
{
    // Both workers are idle (asleep or about to be); each of the two tasks can only finish
    // while the other runs, so both workers must be woken by one addTasks call.
    ThreadPool& pool = testPool();
    // Repeated because the state of the workers differs from round to round: they may already
    // sleep or still be on their way back from the previous tasks.
    for (int round = 0; round < 20; ++round) {
        Gate first, second;
        Counter done;
        std::atomic<bool> firstMet{false}, secondMet{false};
        std::queue<TaskPair> tasks;
        tasks.push(makeTask(priorityHandle(3), [&] {
            first.open();
            firstMet = second.wait();
            done.add();
        }));
        tasks.push(makeTask(priorityHandle(3), [&] {
            second.open();
            secondMet = first.wait();
            done.add();
        }));
        pool.addTasks(std::move(tasks));
        // The tasks refer to this round's gates, flags and counter, so both have to finish before
        // the round ends and these are destroyed.
        ASSERT_TRUE(done.waitFor(2));
        ASSERT_TRUE(firstMet.load() && secondMet.load());
    }
}

TEST(ThreadPoolGroups, TaskQueuedWhileItsGroupRunsWaitsForTheGroup)
{
    ThreadPool& pool = testPool();
    TestGroup groupOwner;
    std::atomic<int>& group = groupOwner.counter;
    Gate firstRunning, otherTaskRan;
    std::atomic<bool> firstFinished{false};
    std::atomic<bool> secondSawFirstFinished{false};
    // Starts at -1, a value the group counter is not expected to have, so a task that never stored
    // its reading cannot pass the check for 1.
    std::atomic<int> secondSawCounter{-1};
    Counter done;
    pool.addTaskBack(makeTask(std::make_shared<TaskHandle>(group, false), [&] {
        firstRunning.open();
        otherTaskRan.wait();  // the other worker passes over the second task meanwhile
        firstFinished = true;
        done.add();
    }));
    // The second task may be queued only once the first is running. If both were in the queue
    // together, a worker could take them as one batch and the case of a busy group would not
    // arise.
    ASSERT_TRUE(firstRunning.wait());
    pool.addTaskBack(makeTask(std::make_shared<TaskHandle>(group, false), [&] {
        secondSawFirstFinished = firstFinished.load();
        secondSawCounter = group.load();
        done.add();
    }));
    // The first task ends only after this one has run, and this one stands behind the second task
    // of the busy group. The other worker has to pass over that second task to get here. It isn't
    // counted in done, because the first task already depends on it.
    pool.addTaskBack(makeTask(priorityHandle(3), [&] { otherTaskRan.open(); }));
    ASSERT_TRUE(done.waitFor(2));
    EXPECT_TRUE(secondSawFirstFinished.load());
    // Exactly 1 means the second task counts only itself: the first one's share had been given
    // back before the second started.
    EXPECT_EQ(secondSawCounter.load(), 1);
    ASSERT_TRUE(spinUntil([&] { return group.load() == 0; }));
}

TEST(ThreadPoolGroups, AdjacentTasksOfAGroupRunAsOneBatchOnOneThread)
{
    ThreadPool& pool = testPool();
    TestGroup groupOwner;
    std::atomic<int>& group = groupOwner.counter;
    // Plain variables are enough here, because the test reads them only after both tasks have
    // reported to the counter.
    std::thread::id firstThread, secondThread;
    int firstSawCounter = -1, secondSawCounter = -1;
    Counter done;
    {
        WorkerHold hold(pool);
        ASSERT_TRUE(hold.allHeld());
        // Posted in one call while the workers are held, so the two tasks stand next to each other
        // before a worker can look at the queue.
        std::queue<TaskPair> tasks;
        tasks.push(makeTask(std::make_shared<TaskHandle>(group, false), [&] {
            firstThread = std::this_thread::get_id();
            firstSawCounter = group.load();
            done.add();
        }));
        tasks.push(makeTask(std::make_shared<TaskHandle>(group, false), [&] {
            secondThread = std::this_thread::get_id();
            secondSawCounter = group.load();
            done.add();
        }));
        pool.addTasks(std::move(tasks));
        // Both workers are let go, so a second worker is free to take the second task. Equal
        // thread ids then show that the tasks were chosen together. The counter goes from 2 to 1
        // between them because each share is given back after its own task and not at the end of
        // the batch.
        hold.releaseAll();
        ASSERT_TRUE(done.waitFor(2));
    }
    EXPECT_EQ(firstThread, secondThread);
    EXPECT_EQ(firstSawCounter, 2);  // both counted when the batch was chosen
    EXPECT_EQ(secondSawCounter, 1);
    ASSERT_TRUE(spinUntil([&] { return group.load() == 0; }));
}

TEST(ThreadPoolGroups, IdleWorkerTakesUngroupedTaskBehindABusyGroup)
{
    ThreadPool& pool = testPool();
    TestGroup groupOwner;
    std::atomic<int>& group = groupOwner.counter;
    // The handle is kept in a variable because its ++ and -- operators change the group's counter,
    // which lets the test make the group look busy without a running task.
    auto groupHandle = std::make_shared<TaskHandle>(group, false);
    ++*groupHandle;  // the group is held busy by hand
    std::atomic<bool> groupedRan{false};
    Gate ungroupedDone, groupedDone;
    pool.addTaskBack(makeTask(groupHandle, [&] {
        groupedRan = true;
        groupedDone.open();
    }));
    pool.addTaskBack(makeTask(priorityHandle(3), [&] { ungroupedDone.open(); }));
    ASSERT_TRUE(ungroupedDone.wait());
    EXPECT_FALSE(groupedRan.load());
    // No task is posted after this decrement, so the pool has to come back to the waiting group
    // task by itself once the group is free.
    --*groupHandle;
    ASSERT_TRUE(groupedDone.wait());
}

TEST(ThreadPoolGroups, HeavyTaskBehindABusyGroupWaitsForTheGroup)
{
    ThreadPool& pool = testPool();
    TestGroup groupOwner;
    std::atomic<int>& group = groupOwner.counter;
    auto groupHandle = std::make_shared<TaskHandle>(group, false);
    ++*groupHandle;
    std::atomic<bool> released{false};
    std::atomic<bool> heavyRan{false}, heavySawRelease{false};
    Gate lightDone;
    Counter done;
    {
        WorkerHold hold(pool);
        ASSERT_TRUE(hold.allHeld());
        pool.addTaskBack(makeTask(groupHandle, [&] { done.add(); }));
        // TaskHandle(true) makes the task heavy. A worker runs such a task only from the head of
        // the list, and here the blocked group task keeps it from getting there.
        pool.addTaskBack(makeTask(std::make_shared<TaskHandle>(true), [&] {
            heavyRan = true;
            heavySawRelease = released.load();
            done.add();
        }));
        pool.addTaskBack(makeTask(priorityHandle(3), [&] { lightDone.open(); }));
        // Only one worker is let go. That worker must reach the light task in third place, which
        // shows it has looked at both tasks in front.
        hold.release(0);
        // The worker passes over the busy group and the heavy task and takes the light one.
        ASSERT_TRUE(lightDone.wait());
        EXPECT_FALSE(heavyRan.load());
        // Has to be set before the group is freed. In the other order the worker could finish the
        // group's task and start the heavy one while released was still false, and the last check
        // would fail for a pool that behaved correctly.
        released = true;
        --*groupHandle;
        // Then the group's task, and the heavy task once it is at the head of the list.
        ASSERT_TRUE(done.waitFor(2));
    }
    EXPECT_TRUE(heavySawRelease.load());
}

// Counterpart to the helping tests below, where schedual(true) leaves a heavy task in the queue: a
// worker that finds one at the head must run it.
TEST(ThreadPoolGroups, HeavyTaskAtTheHeadIsTakenByAWorker)
{
    ThreadPool& pool = testPool();
    Gate ran;
    pool.addTaskBack(makeTask(std::make_shared<TaskHandle>(true), [&] { ran.open(); }));
    EXPECT_TRUE(ran.wait());
}

// ---------------------------------------------------------------------------------------
// Cancelling and refused handles

TEST(ThreadPoolCancel, CancelledGeneralTaskStartsAndStopsAtItsCancelPoint)
{
    ThreadPool& pool = testPool();
    auto handle = TaskHandleFactory::CreateGeneralHandle(NormalPriority);
    // Cancelled before it is even queued. The pool must still start the task, because cancelling
    // takes effect only where the body calls canclePoint().
    ASSERT_TRUE(handle->cancel());
    std::atomic<bool> started{false}, passedCancelPoint{false};
    Gate nextRan;
    {
        WorkerHold hold(pool);
        ASSERT_TRUE(hold.allHeld());
        pool.addTaskBack(makeTask(handle, [&] {
            started = true;
            // For a cancelled handle this call must leave the body, so the next line isn't
            // reached.
            ThreadPool::canclePoint();
            passedCancelPoint = true;
        }));
        // Shows that the only free worker survived the cancelled task. The checks after the block
        // rely on this task running second, because by then the flags have their final values.
        pool.addTaskBack(makeTask(priorityHandle(3), [&] { nextRan.open(); }));
        hold.release(0);
        ASSERT_TRUE(nextRan.wait());
    }
    EXPECT_TRUE(started.load());
    EXPECT_FALSE(passedCancelPoint.load());
    // The end of the task must not overwrite the cancelled state with a finished one.
    EXPECT_EQ(handle->state(), TaskCancelled);
}

TEST(ThreadPoolCancel, CancelPointIsQuietOutsideTasksAndForUncancelledHandles)
{
    ThreadPool& pool = testPool();
    // Called on the test's own thread, where no task is current, so there is no handle that could
    // be cancelled.
    EXPECT_NO_THROW(ThreadPool::canclePoint());
    const std::shared_ptr<TaskHandle> handles[] = {
        priorityHandle(3),
        TaskHandle::s_normalTask,
        TaskHandleFactory::CreateGeneralHandle(HighPriority),
    };
    for (const auto& handle : handles) {
        Gate done;
        std::atomic<bool> passed{false};
        // If the cancel point left the body, the gate would stay closed and the wait below would
        // fail. The flag is set before the gate opens, so the test thread reads its final value.
        pool.addTaskBack(makeTask(handle, [&] {
            ThreadPool::canclePoint();
            passed = true;
            done.open();
        }));
        ASSERT_TRUE(done.wait());
        EXPECT_TRUE(passed.load()) << handle->type();
    }
}

// A handle from outside the library that records the pool's state requests.
class RecordingHandle : public TaskHandle {
public:
    RecordingHandle(std::atomic<int>& group, bool acceptRunning) : TaskHandle(group, false), m_accept(acceptRunning) {}
    // Stores each request and refuses only TaskRunning, and that only if the handle was built with
    // acceptRunning false. The pool may call this on a worker while the test reads the list, hence
    // the lock. The gate is opened after the entry is stored, so a thread woken by it finds
    // TaskFinished in the list.
    bool stateSupportAndSet(taskEntityState wanted) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(wanted);
        }
        if (wanted == TaskFinished)
            finished.open();
        return wanted != TaskRunning || m_accept;
    }
    // Returns a copy made under the lock, so the caller can compare it while the pool is still
    // able to add entries.
    std::vector<int> requests()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    Gate finished;

private:
    bool m_accept;
    std::mutex m_mutex;
    std::vector<int> m_requests;
};

TEST(ThreadPoolCancel, RefusedHandleIsSkippedAndItsGroupFreed)
{
    ThreadPool& pool = testPool();
    TestGroup groupOwner;
    std::atomic<int>& group = groupOwner.counter;
    auto handle = std::make_shared<RecordingHandle>(group, false);
    std::atomic<bool> ran{false};
    pool.addTaskBack(makeTask(handle, [&] { ran = true; }));
    // The body never runs, so the request for TaskFinished is the only sign that the pool is done
    // with this task.
    ASSERT_TRUE(handle->finished.wait());
    EXPECT_FALSE(ran.load());
    // Read once, without spinning, directly after the finished gate. This holds only if the pool
    // gives back the group's share before it requests TaskFinished; swapping those two steps would
    // make the check fail now and then.
    EXPECT_EQ(group.load(), 0);
    EXPECT_EQ(handle->requests(), (std::vector<int>{TaskRunning, TaskFinished}));
}

// ---------------------------------------------------------------------------------------
// Helping threads: schedual(true)

TEST(ThreadPoolHelping, EmptyPoolHasNothingToRun)
{
    // With nothing queued the call must return false at once and not block. This relies on the
    // earlier tests having left the queue empty.
    EXPECT_FALSE(testPool().schedual(true));
}

// The held workers cannot take the task, so only the call to schedual(true) can run it, and it
// must do so before returning. For the same reason ranOn needs no lock.
TEST(ThreadPoolHelping, RunsOneRunnableTaskOnTheCallingThread)
{
    ThreadPool& pool = testPool();
    WorkerHold hold(pool);
    ASSERT_TRUE(hold.allHeld());
    std::thread::id ranOn;
    pool.addTaskBack(makeTask(priorityHandle(3), [&] { ranOn = std::this_thread::get_id(); }));
    EXPECT_TRUE(pool.schedual(true));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(pool.schedual(true));
}

// A worker may take adjacent tasks of a group as one batch, but a helping thread takes a single
// one. After call i exactly i tasks have run and the counter is back at 0, so the group is free
// for the next call.
TEST(ThreadPoolHelping, RunsOnlyOneTaskOfAGroupPerCall)
{
    ThreadPool& pool = testPool();
    WorkerHold hold(pool);
    ASSERT_TRUE(hold.allHeld());
    TestGroup groupOwner;
    std::atomic<int>& group = groupOwner.counter;
    int ran = 0;
    std::queue<TaskPair> tasks;
    for (int i = 0; i < 3; ++i)
        tasks.push(makeTask(std::make_shared<TaskHandle>(group, false), [&] { ++ran; }));
    pool.addTasks(std::move(tasks));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(pool.schedual(true));
        EXPECT_EQ(ran, i);
        EXPECT_EQ(group.load(), 0);
    }
    EXPECT_FALSE(pool.schedual(true));
}

struct HeavyCase {
    const char* name;
    // Builds the heavy task's handle with a group of its own, so that its counter can be watched.
    bool grouped;
    // Puts a light task of a group held busy by hand in front of the heavy one, so that neither of
    // the two may be taken by a helping thread.
    bool groupBusy;
};

class ThreadPoolHelpingHeavy : public ::testing::TestWithParam<HeavyCase> {};

TEST_P(ThreadPoolHelpingHeavy, NeverTakesHeavyTasks)
{
    const HeavyCase& c = GetParam();
    ThreadPool& pool = testPool();
    TestGroup busyOwner, heavyOwner;
    std::atomic<int>&busyGroup = busyOwner.counter, &heavyGroup = heavyOwner.counter;
    auto holder = std::make_shared<TaskHandle>(busyGroup, false);
    Counter done;
    std::atomic<int> ran{0};
    {
        WorkerHold hold(pool);
        ASSERT_TRUE(hold.allHeld());
        if (c.groupBusy) {
            // The count is raised before the task is queued, so there is no moment at which the
            // light task could be taken.
            ++*holder;
            pool.addTaskBack(makeTask(holder, [&] {
                ran.fetch_add(1);
                done.add();
            }));
        }
        auto heavy = c.grouped ? std::make_shared<TaskHandle>(heavyGroup, true) : std::make_shared<TaskHandle>(true);
        pool.addTaskBack(makeTask(heavy, [&] {
            ran.fetch_add(1);
            done.add();
        }));
        EXPECT_FALSE(pool.schedual(true));
        // The second call shows that the first left the queue as it was: passing over the heavy
        // task neither ran it nor changed what the next call finds.
        EXPECT_FALSE(pool.schedual(true));
        EXPECT_EQ(ran.load(), 0);
        // A heavy task that was looked at but not taken must not leave a share in its group, or
        // the group would seem busy from then on.
        EXPECT_EQ(heavyGroup.load(), 0);
        if (c.groupBusy)
            --*holder;
        hold.releaseAll();
        // Two tasks are queued when the group is busy and one otherwise. Waiting for them lets the
        // workers empty the queue, which later tests on the same pool depend on.
        ASSERT_TRUE(done.waitFor(c.groupBusy ? 2 : 1));
    }
}

// The last argument turns the name field into the test's suffix. GoogleTest accepts only unique
// names made of letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Cases, ThreadPoolHelpingHeavy,
                         ::testing::Values(HeavyCase{"ungrouped", false, false}, HeavyCase{"grouped", true, false},
                                           HeavyCase{"behindBusyGroup", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThreadPoolHelping, PassesOverAHeavyHeadToALightTask)
{
    ThreadPool& pool = testPool();
    Journal journal;
    Counter done;
    {
        WorkerHold hold(pool);
        ASSERT_TRUE(hold.allHeld());
        pool.addTaskBack(makeTask(std::make_shared<TaskHandle>(true), [&] {
            journal.add("heavy");
            done.add();
        }));
        pool.addTaskBack(makeTask(priorityHandle(3), [&] {
            journal.add("light");
            done.add();
        }));
        EXPECT_TRUE(pool.schedual(true));
        EXPECT_EQ(journal.entries(), (std::vector<std::string>{"light"}));
        // Only the heavy task is left now, so the helper finds nothing to run although the queue
        // isn't empty. It takes a released worker to finish it.
        EXPECT_FALSE(pool.schedual(true));
        hold.releaseAll();
        ASSERT_TRUE(done.waitFor(2));
    }
}

TEST(ThreadPoolHelping, WaitableTaskIsRefusedInsideATask)
{
    ThreadPool& pool = testPool();
    WorkerHold hold(pool);
    ASSERT_TRUE(hold.allHeld());
    std::string message;
    bool innerRan = false;
    pool.addTaskBack(makeTask(priorityHandle(3), [&] {
        // Caught inside the task, because an exception that left the body would be logged by the
        // pool and its text would not reach the test.
        try {
            pool.addWaitableTask(makeTask(priorityHandle(3), [&] { innerRan = true; }));
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
    }));
    EXPECT_TRUE(pool.schedual(true));
    // The refusal comes from calling inside a task and not from a stopped pool, although the text
    // is worded for that case.
    EXPECT_EQ(message, "enqueue on stopped threadpool");
    EXPECT_FALSE(pool.schedual(true));  // nothing was queued
    EXPECT_FALSE(innerRan);
}

// The previous test ran its task on a helping thread; here a worker runs it, so the mark for a
// running task must be set on that path too. The message is written before the gate opens and read
// after it.
TEST(ThreadPoolHelping, WaitableTaskIsRefusedOnAWorkerToo)
{
    ThreadPool& pool = testPool();
    std::string message;
    Gate done;
    pool.addTaskBack(makeTask(priorityHandle(3), [&] {
        try {
            pool.addWaitableTask(makeTask(priorityHandle(3), [] {}));
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        done.open();
    }));
    ASSERT_TRUE(done.wait());
    EXPECT_EQ(message, "enqueue on stopped threadpool");
}

TEST(ThreadPoolHelping, TaskThatHelpsIsStillTheCurrentTaskAfterwards)
{
    // A task waiting by helping runs a nested task; its own cancel point and the refusal
    // of waitable tasks still apply to it after the nested task returned.
    ThreadPool& pool = testPool();
    WorkerHold hold(pool);
    ASSERT_TRUE(hold.allHeld());
    auto outerHandle = TaskHandleFactory::CreateGeneralHandle(HighPriority);
    // stoppedAtCancelPoint starts as true and is cleared only by the line after the cancel point,
    // so it stays true if that line is not reached.
    bool innerRan = false, refused = false, stoppedAtCancelPoint = true;
    pool.addTaskBack(makeTask(outerHandle, [&] {
        // addTaskBack is allowed inside a task, unlike addWaitableTask. The nested task is the
        // only one queued, so the next call to schedual(true) must run it on this same thread.
        pool.addTaskBack(makeTask(priorityHandle(3), [&] { innerRan = true; }));
        EXPECT_TRUE(pool.schedual(true));
        try {
            pool.addWaitableTask(makeTask(priorityHandle(3), [] {}));
        } catch (const std::runtime_error&) {
            refused = true;
        }
        // Cancelled only after the nested task has returned. The cancel point must then look at
        // the outer handle, so the pool has to restore the current task and not merely clear it.
        outerHandle->cancel();
        ThreadPool::canclePoint();
        stoppedAtCancelPoint = false;
    }));
    EXPECT_TRUE(pool.schedual(true));
    EXPECT_TRUE(innerRan);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(stoppedAtCancelPoint);
    EXPECT_FALSE(pool.schedual(true));
    // The cancelled handle belongs to a task that is over, so it must no longer affect this
    // thread.
    EXPECT_NO_THROW(ThreadPool::canclePoint());
}

// The three tasks arrive as 3a, 4, 3b and must run as 4, 3a, 3b. A waitable task is sorted by
// priority and joins behind its equals; it doesn't jump the queue.
TEST(ThreadPoolHelping, WaitableTaskFromOutsideQueuesLikeFront)
{
    ThreadPool& pool = testPool();
    WorkerHold hold(pool);
    ASSERT_TRUE(hold.allHeld());
    Journal journal;
    pool.addTaskBack(makeTask(priorityHandle(3), [&] { journal.add("3a"); }));
    pool.addWaitableTask(makeTask(priorityHandle(4), [&] { journal.add("4"); }));
    pool.addWaitableTask(makeTask(priorityHandle(3), [&] { journal.add("3b"); }));
    while (pool.schedual(true)) {
    }
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"4", "3a", "3b"}));
}

TEST(ThreadPoolHelping, PackagedTaskResultReachesItsWaiter)
{
    ThreadPool& pool = testPool();
    // Held by shared_ptr because a packaged_task can only be moved; capturing the pointer keeps
    // the lambda copyable.
    auto job = std::make_shared<std::packaged_task<int()>>([] { return 42; });
    std::future<int> result = job->get_future();
    pool.addWaitableTask(makeTask(priorityHandle(4), [job] { (*job)(); }));
    // Wait the way the client libraries do: help the pool until the result is there.
    ASSERT_TRUE(spinUntil([&] {
        // The result is ignored on purpose. The workers aren't held here, so one of them may have
        // taken the job already, and the future alone tells when it is done. Waiting zero seconds
        // only polls it.
        pool.schedual(true);
        return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }));
    EXPECT_EQ(result.get(), 42);
}

// ---------------------------------------------------------------------------------------
// Failing tasks

TEST(ThreadPoolFailures, ThrowingTaskIsLoggedAndTheWorkerGoesOn)
{
    ThreadPool& pool = testPool();
    TestGroup groupOwner;
    std::atomic<int>& group = groupOwner.counter;
    auto handle = std::make_shared<RecordingHandle>(group, true);
    Gate nextRan;
    ::testing::internal::CaptureStderr();
    {
        WorkerHold hold(pool);
        // A plain if and not an ASSERT, because an early return here would leave the capture of
        // stderr switched on for the tests that follow.
        if (hold.allHeld()) {
            pool.addTaskBack(makeTask(handle, [] { throw std::runtime_error("x"); }));
            // Not derived from std::exception, so it has no text to log and must produce the
            // "unknown exception" line.
            pool.addTaskBack(makeTask(priorityHandle(3), [] { throw 42; }));
            pool.addTaskBack(makeTask(priorityHandle(3), [&] { nextRan.open(); }));
            // With one worker running the tasks in order, the third can open its gate only after
            // both failures have been dealt with on that same thread.
            hold.release(0);
            nextRan.wait();
        }
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(nextRan.isOpen());
    EXPECT_NE(err.find("[FAIL]ThreadPool::schedual: x\n"), std::string::npos) << err;
    EXPECT_NE(err.find("[FAIL]ThreadPool::schedual: unknown exception\n"), std::string::npos) << err;
    EXPECT_EQ(group.load(), 0);
    // A task that throws still goes through the request for TaskFinished, just like one that
    // returns normally.
    EXPECT_EQ(handle->requests(), (std::vector<int>{TaskRunning, TaskFinished}));
}

TEST(ThreadPoolFailures, ThrowingTaskOnAHelpingThreadIsLoggedAndClearsTheCurrentTask)
{
    ThreadPool& pool = testPool();
    WorkerHold hold(pool);
    ASSERT_TRUE(hold.allHeld());
    TestGroup groupOwner;
    std::atomic<int>& group = groupOwner.counter;
    // The text holds a two-byte UTF-8 character, which must reach the log byte for byte.
    pool.addTaskBack(makeTask(std::make_shared<TaskHandle>(group, false), [] { throw std::logic_error("broken \xC3\xA9tat"); }));
    ::testing::internal::CaptureStderr();
    const bool ran = pool.schedual(true);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ran);
    // The whole capture is compared, so exactly one line may be written. This works because the
    // held workers run no task that could log as well.
    EXPECT_EQ(err, "[FAIL]ThreadPool::schedual: broken \xC3\xA9tat\n");
    EXPECT_EQ(group.load(), 0);
    // This thread no longer counts as running a task.
    bool queued = false;
    // addWaitableTask throws when the calling thread is inside a task, so its success here proves
    // that the mark was cleared although the task ended with an exception.
    EXPECT_NO_THROW(pool.addWaitableTask(makeTask(priorityHandle(3), [&] { queued = true; })));
    EXPECT_TRUE(pool.schedual(true));
    EXPECT_TRUE(queued);
}

TEST(ThreadPool, ReportsItsWorkersAndRunsWhileNotStopped)
{
    ThreadPool& pool = testPool();
    // The pool already exists, so the 9 has no effect: the same object comes back and the worker
    // count stays at 2.
    EXPECT_EQ(&pool, &ThreadPool::instance(9));
    EXPECT_EQ(pool.workerCount(), 2u);
    EXPECT_FALSE(pool.isStopped());
}

} // namespace
