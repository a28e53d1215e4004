// Plain normal tasks (no group, not heavy, priority 3) are posted without the queue lock.
// These cases check that they still keep their place among every other kind of task, that
// none is lost or run twice under concurrent posting, and that idle workers wake for them.
#include "pool_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <random>

using namespace Xerolin;
using namespace partest;

namespace {

ThreadPool& testPool() { return ThreadPool::instance(2); }

// Runs queued tasks on this thread until none is left (the workers being held).
int runAllHere(ThreadPool& pool)
{
    int runs = 0;
    while (pool.schedual(true))
        ++runs;
    return runs;
}

// The three ways to give a task normal priority without a group.
std::shared_ptr<TaskHandle> plainHandle(int kind)
{
    switch (kind % 3) {
    case 0: return TaskHandle::s_normalTask;
    case 1: return std::make_shared<TaskHandle>(NormalPriority);
    default: return nullptr;
    }
}

TEST(PlainTaskIntake, ConcurrentPostersKeepEachPostersOrder)
{
    ThreadPool& pool = testPool();
    WorkerHold hold(pool);
    ASSERT_TRUE(hold.allHeld());
    constexpr int kPosters = 4;
    constexpr int kEach = 2500;  // together more than the intake holds
    std::vector<std::pair<int, int>> ran;  // (poster, index), appended on this thread only
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p) {
        posters.emplace_back([&pool, &ran, p] {
            for (int i = 0; i < kEach; ++i) {
                TaskPair task = makeTask(plainHandle(i), [&ran, p, i] { ran.emplace_back(p, i); });
                if (i % 50 == 7) {
                    std::queue<TaskPair> several;
                    several.push(std::move(task));
                    pool.addTasks(std::move(several));
                } else {
                    pool.addTaskBack(std::move(task));
                }
            }
        });
    }
    for (auto& poster : posters)
        poster.join();
    EXPECT_EQ(runAllHere(pool), kPosters * kEach);
    std::vector<int> next(kPosters, 0);
    for (const auto& entry : ran) {
        ASSERT_EQ(entry.second, next[entry.first]) << "poster " << entry.first;
        ++next[entry.first];
    }
}

// Plain tasks, tasks of other priorities, grouped and heavy normal tasks and batches, in
// quantities that overflow any bounded intake, must come out in the order of a plain list
// that inserts after the last task of greater or equal priority.
TEST(PlainTaskIntake, MixedTasksMatchTheOrderedListModel)
{
    ThreadPool& pool = testPool();
    WorkerHold hold(pool);
    ASSERT_TRUE(hold.allHeld());
    std::mt19937 random(99);
    TestGroup group;
    std::map<int, std::deque<int>, std::greater<int>> model;  // priority -> ids in arrival order
    std::size_t modelSize = 0;
    std::vector<int> expected, observed;
    int nextId = 0;
    auto make = [&](int kind) {
        // kind 0..5: plain normal; 6: priority 4; 7: priority 2; 8: grouped normal.
        const int priority = kind == 6 ? 4 : kind == 7 ? 2 : 3;
        const int id = nextId++;
        model[priority].push_back(id);
        ++modelSize;
        std::shared_ptr<TaskHandle> handle = kind == 6   ? priorityHandle(4)
                                             : kind == 7 ? priorityHandle(2)
                                             : kind == 8 ? group.handle()
                                                         : plainHandle(kind);
        return makeTask(std::move(handle), [&observed, id] { observed.push_back(id); });
    };
    auto takeSome = [&](int count) {
        for (; count > 0 && modelSize > 0; --count) {
            auto first = model.begin();
            expected.push_back(first->second.front());
            first->second.pop_front();
            if (first->second.empty())
                model.erase(first);
            --modelSize;
            ASSERT_TRUE(pool.schedual(true)) << "task " << expected.back();
        }
    };
    for (int round = 0; round < 12; ++round) {
        const int posts = round % 4 == 3 ? 6000 : static_cast<int>(random() % 300);
        for (int i = 0; i < posts; ++i) {
            const int kind = static_cast<int>(random() % 9);
            if (kind == 5 && i % 3 == 0) {
                std::queue<TaskPair> batch;
                const int size = i % 2 == 0 ? 64 : 2000;  // small and larger than any intake share
                for (int j = 0; j < size; ++j)
                    batch.push(make(static_cast<int>(random() % (j % 11 == 10 ? 9 : 6))));
                pool.addTasks(std::move(batch));
            } else {
                pool.addTaskBack(make(kind));
            }
        }
        takeSome(static_cast<int>(random() % 4000));
    }
    takeSome(static_cast<int>(modelSize));
    EXPECT_FALSE(pool.schedual(true));
    EXPECT_EQ(observed, expected);
}

TEST(PlainTaskIntake, PlainTasksBeyondTheIntakeKeepArrivalOrder)
{
    // Only plain tasks: the ones that find the intake full wait behind it and move up as it
    // empties, while later posts keep queuing behind them.
    ThreadPool& pool = testPool();
    WorkerHold hold(pool);
    ASSERT_TRUE(hold.allHeld());
    std::vector<int> observed;
    int nextId = 0;
    auto postPlain = [&](int count) {
        for (int i = 0; i < count; ++i) {
            if (i % 100 == 99) {
                std::queue<TaskPair> three;
                for (int j = 0; j < 3; ++j) {
                    const int id = nextId++;
                    three.push(makeTask(plainHandle(j), [&observed, id] { observed.push_back(id); }));
                }
                pool.addTasks(std::move(three));
            } else {
                const int id = nextId++;
                pool.addTaskBack(makeTask(plainHandle(i), [&observed, id] { observed.push_back(id); }));
            }
        }
    };
    postPlain(12000);
    for (int i = 0; i < 6000; ++i)
        ASSERT_TRUE(pool.schedual(true));
    postPlain(3000);
    pool.addTaskBack(makeTask(priorityHandle(4), [&observed] { observed.push_back(-1); }));
    const int total = nextId;
    EXPECT_EQ(runAllHere(pool), total + 1 - 6000);
    std::vector<int> expected;
    for (int id = 0; id < 6000; ++id)
        expected.push_back(id);
    expected.push_back(-1);
    for (int id = 6000; id < total; ++id)
        expected.push_back(id);
    EXPECT_EQ(observed, expected);
}

TEST(PlainTaskIntake, HigherPriorityAndGroupsKeepTheirPlaceAfterPlainTasks)
{
    ThreadPool& pool = testPool();
    WorkerHold hold(pool);
    ASSERT_TRUE(hold.allHeld());
    TestGroup group;
    Journal journal;
    auto post = [&](std::shared_ptr<TaskHandle> handle, const char* name) {
        pool.addTaskBack(makeTask(std::move(handle), [&journal, name] { journal.add(name); }));
    };
    post(TaskHandle::s_normalTask, "p0");
    post(TaskHandle::s_normalTask, "p1");
    post(group.handle(), "g");
    post(TaskHandle::s_normalTask, "p2");
    post(priorityHandle(4), "h");
    post(TaskHandle::s_normalTask, "p3");
    post(priorityHandle(2), "low");
    post(TaskHandle::s_normalTask, "p4");
    EXPECT_TRUE(pool.schedual(true));  // h
    EXPECT_TRUE(pool.schedual(true));  // p0
    post(priorityHandle(4), "h2");     // still ahead of every normal task left
    EXPECT_EQ(runAllHere(pool), 7);
    EXPECT_EQ(journal.entries(),
              (std::vector<std::string>{"h", "p0", "h2", "p1", "g", "p2", "p3", "p4", "low"}));

    // With the queue empty again, plain tasks are once more overtaken by a later higher one.
    post(TaskHandle::s_normalTask, "q0");
    post(nullptr, "q1");
    post(priorityHandle(5), "h3");
    EXPECT_EQ(runAllHere(pool), 3);
    const auto entries = journal.entries();
    EXPECT_EQ(std::vector<std::string>(entries.end() - 3, entries.end()),
              (std::vector<std::string>{"h3", "q0", "q1"}));
}

TEST(PlainTaskIntake, HeavyTaskBehindPlainTasksIsLeftToTheWorkers)
{
    ThreadPool& pool = testPool();
    Journal journal;
    Gate heavyRan;
    {
        WorkerHold hold(pool);
        ASSERT_TRUE(hold.allHeld());
        pool.addTaskBack(makeTask(TaskHandle::s_normalTask, [&] { journal.add("p0"); }));
        pool.addTaskBack(makeTask(std::make_shared<TaskHandle>(true), [&] {
            journal.add("heavy");
            heavyRan.open();
        }));
        pool.addTaskBack(makeTask(TaskHandle::s_normalTask, [&] { journal.add("p1"); }));
        EXPECT_EQ(runAllHere(pool), 2);  // a helping thread passes over the heavy task
        EXPECT_EQ(journal.entries(), (std::vector<std::string>{"p0", "p1"}));
    }
    EXPECT_TRUE(heavyRan.wait());
}

TEST(PlainTaskIntake, ManyPostersAndHelpersRunEveryTaskExactlyOnce)
{
    ThreadPool& pool = testPool();
    constexpr int kPosters = 3;
    constexpr int kEach = 4000;
    std::vector<std::atomic<int>> runs(kPosters * kEach);
    std::atomic<int> done{0};
    auto token = std::make_shared<int>(0);
    std::vector<std::thread> threads;
    for (int p = 0; p < kPosters; ++p) {
        threads.emplace_back([&, p] {
            for (int i = 0; i < kEach; ++i) {
                const int id = p * kEach + i;
                pool.addTaskBack(makeTask(plainHandle(i), [&runs, &done, id, token] {
                    runs[id].fetch_add(1);
                    done.fetch_add(1);
                }));
                if (i % 16 == 0)
                    pool.schedual(true);  // posters help now and then
            }
        });
    }
    threads.emplace_back([&] {
        while (done.load() < kPosters * kEach) {
            if (!pool.schedual(true))
                std::this_thread::yield();
        }
    });
    for (auto& thread : threads)
        thread.join();
    for (int id = 0; id < kPosters * kEach; ++id)
        ASSERT_EQ(runs[id].load(), 1) << "task " << id;
    // Every finished task has released what it captured.
    EXPECT_TRUE(spinUntil([&] { return token.use_count() == 1; }));
}

TEST(PlainTaskIntake, IdleWorkersWakeForEachPost)
{
    // The test thread never helps: each task must be run by a worker that was woken for it,
    // whether the workers were still looking for work or already asleep.
    ThreadPool& pool = testPool();
    Counter done;
    for (int round = 0; round < 200; ++round) {
        if (round % 4 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // let the workers sleep
        if (round % 2 == 0) {
            pool.addTaskBack(makeTask(TaskHandle::s_normalTask, [&] { done.add(); }));
        } else {
            std::queue<TaskPair> two;
            two.push(makeTask(TaskHandle::s_normalTask, [&] { done.add(); }));
            two.push(makeTask(nullptr, [&] { done.add(); }));
            pool.addTasks(std::move(two));
        }
        ASSERT_TRUE(done.waitFor(round / 2 * 3 + (round % 2 == 0 ? 1 : 3))) << "round " << round;
    }
}

} // namespace
