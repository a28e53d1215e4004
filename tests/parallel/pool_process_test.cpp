// Cases that concern the one pool of a process: each runs in a fresh child process (the
// pool cannot be restarted), which exits 0 when every check held.
#include "pool_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

#include <sched.h>

using namespace Xerolin;
using namespace partest;

namespace {

#define CHILD_CHECK(cond)                                                                   \
    do {                                                                                    \
        if (!(cond)) {                                                                      \
            std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #cond);         \
            std::fflush(stderr);                                                            \
            std::_Exit(1);                                                                  \
        }                                                                                   \
    } while (0)

void childSucceeded()
{
    std::fflush(stderr);
    std::_Exit(0);
}

std::size_t defaultWorkers() { return ThreadPool::defaultWorkers(); }

// The first `count` CPUs of the process's own set, or an empty set when it has fewer.
cpu_set_t firstAllowedCpus(int count)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0 || CPU_COUNT(&allowed) < count)
        return chosen;
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &chosen);
            ++taken;
        }
    }
    return chosen;
}

class PoolProcess : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(PoolProcess, DefaultCountIsAllowedCpusLessOneKeptBetweenTwoAndTheCpuCount)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    const std::size_t cpus = static_cast<std::size_t>(CPU_COUNT(&allowed));
    EXPECT_EQ(ThreadPool::allowedCpus(), cpus);
    EXPECT_EQ(ThreadPool::idealWorkers(), cpus - 1);
    EXPECT_EQ(defaultWorkers(), std::min<std::size_t>(cpus, std::max<std::size_t>(2, cpus - 1)));
    EXPECT_EXIT(
        {
            ThreadPool& pool = ThreadPool::instance(0);
            CHILD_CHECK(pool.workerCount() == defaultWorkers());
            ThreadPool& again = ThreadPool::instance(16);
            CHILD_CHECK(&again == &pool);
            CHILD_CHECK(again.workerCount() == defaultWorkers());
            CHILD_CHECK(!pool.isStopped());
            childSucceeded();
        },
        ::testing::ExitedWithCode(0), "");
}

// The default follows the CPUs the process may use, not the machine's: restricted to two
// CPUs before the pool exists it starts two workers, restricted to one it starts one.
TEST_F(PoolProcess, DefaultCountFollowsTheProcessCpuSet)
{
    const struct {
        int cpus;
        std::size_t workers;
    } cases[] = {{2, 2}, {1, 1}};
    for (const auto& c : cases) {
        const cpu_set_t set = firstAllowedCpus(c.cpus);
        if (CPU_COUNT(&set) != c.cpus)
            GTEST_SKIP() << "needs " << c.cpus << " CPUs";
        EXPECT_EXIT(
            {
                CHILD_CHECK(sched_setaffinity(0, sizeof(set), &set) == 0);
                CHILD_CHECK(ThreadPool::allowedCpus() == static_cast<std::size_t>(c.cpus));
                CHILD_CHECK(ThreadPool::instance(0).workerCount() == c.workers);
                childSucceeded();
            },
            ::testing::ExitedWithCode(0), "")
            << c.cpus << " CPUs";
    }
}

TEST_F(PoolProcess, OneWorkerIsRaisedToTwo)
{
    EXPECT_EXIT(
        {
            CHILD_CHECK(ThreadPool::instance(1).workerCount() == 2);
            CHILD_CHECK(ThreadPool::instance(16).workerCount() == 2);
            childSucceeded();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PoolProcess, InitCountsAndTheLastUnInitStopsThePool)
{
    EXPECT_EXIT(
        {
            Utils::Parallel::init(4);
            Utils::Parallel::init(8);
            ThreadPool& pool = ThreadPool::instance(0);
            CHILD_CHECK(pool.workerCount() == 4);
            CHILD_CHECK(Utils::Parallel::initTimes.load() == 2);
            Gate ran;
            Utils::Parallel::addTask(makeTask(TaskHandle::s_normalTask, [&] { ran.open(); }));
            CHILD_CHECK(ran.wait());
            Utils::Parallel::unInit();
            CHILD_CHECK(!pool.isStopped());
            Utils::Parallel::unInit();
            CHILD_CHECK(pool.isStopped());
            CHILD_CHECK(pool.workerCount() == 0);
            CHILD_CHECK(Utils::Parallel::initTimes.load() == 0);
            // A later task is dropped: nothing keeps it.
            auto token = std::make_shared<int>(1);
            Utils::Parallel::addTask(makeTask(TaskHandle::s_normalTask, [token] {}));
            CHILD_CHECK(token.use_count() == 1);
            childSucceeded();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PoolProcess, AddTaskWithoutInitCreatesTheDefaultPool)
{
    EXPECT_EXIT(
        {
            Gate ran;
            Utils::Parallel::addTask(makeTask(TaskHandle::s_normalTask, [&] { ran.open(); }));
            CHILD_CHECK(ran.wait());
            CHILD_CHECK(ThreadPool::instance(16).workerCount() == defaultWorkers());
            std::queue<TaskPair> tasks;
            Counter done;
            for (int i = 0; i < 3; ++i)
                tasks.push(makeTask(TaskHandleFactory::CreatePriorityHandle(HighPriority), [&] { done.add(); }));
            Utils::Parallel::addTasks(std::move(tasks));
            CHILD_CHECK(done.waitFor(3));
            childSucceeded();
        },
        ::testing::ExitedWithCode(0), "");
}

// Armed in a child only: its destructor runs among the program's static objects at exit,
// before the library's own.
std::atomic<bool> g_exitStarted{false};
struct ExitProbe {
    bool armed = false;
    ~ExitProbe()
    {
        if (armed)
            g_exitStarted.store(true);
    }
} g_exitProbe;

// Workers are not joined at exit: a task still running while the static objects go may
// take the shared normal handle (as a task posting a follow-up does). The handle must stay
// until the process has ended; the task watches it through a weak pointer and ends the
// process with status 3 as soon as it is gone (copying it then would read freed memory).
TEST_F(PoolProcess, TheSharedNormalHandleOutlivesTasksRunningAtExit)
{
    EXPECT_EXIT(
        {
            g_exitProbe.armed = true;
            Gate started;
            std::weak_ptr<TaskHandle> normal = TaskHandleFactory::CreatePriorityHandle(NormalPriority);
            Utils::Parallel::addTask(makeTask(priorityHandle(9), [&started, normal] {
                started.open();
                while (!g_exitStarted.load())
                    std::this_thread::yield();
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                while (std::chrono::steady_clock::now() < end) {
                    if (normal.expired())
                        std::_Exit(3);
                }
            }));
            CHILD_CHECK(started.wait());
            std::fflush(stderr);
            std::exit(0);  // static objects are destroyed while the task runs
        },
        ::testing::ExitedWithCode(0), "");
}

std::atomic<int> g_endedWorkers{0};

// Lives in a worker's thread-local storage; its destructor runs as the thread ends.
struct ThreadEndProbe {
    bool armed = false;
    ~ThreadEndProbe()
    {
        if (armed)
            g_endedWorkers.fetch_add(1);
    }
};

TEST_F(PoolProcess, QuitDropsQueuedTasksAndJoinsEveryWorker)
{
    EXPECT_EXIT(
        {
            ThreadPool& pool = ThreadPool::instance(2);
            std::atomic<bool> droppedRan{false};
            auto job = std::make_shared<std::packaged_task<int()>>([] { return 1; });
            std::future<int> result = job->get_future();
            std::thread quitter;
            {
                Counter arrived;
                Gate release;
                for (int i = 0; i < 2; ++i) {
                    pool.addTaskBack(makeTask(priorityHandle(9), [&] {
                        thread_local ThreadEndProbe probe;
                        probe.armed = true;
                        arrived.add();
                        release.wait();
                    }));
                }
                CHILD_CHECK(arrived.waitFor(2));
                pool.addTaskBack(makeTask(priorityHandle(3), [&] { droppedRan = true; }));
                pool.addTaskBack(makeTask(priorityHandle(3), [job] { (*job)(); }));
                job.reset();  // the queue holds the last share
                quitter = std::thread([&] { pool.quit(); });
                CHILD_CHECK(spinUntil([&] { return pool.isStopped(); }));
                release.open();
                quitter.join();  // returns once every worker has ended
            }
            CHILD_CHECK(g_endedWorkers.load() == 2);
            CHILD_CHECK(pool.workerCount() == 0);
            CHILD_CHECK(!droppedRan.load());
            bool broken = false;
            try {
                result.get();
            } catch (const std::future_error& e) {
                broken = e.code() == std::future_errc::broken_promise;
            }
            CHILD_CHECK(broken);

            // Everything after quit: queue operations drop their tasks, helping returns at once.
            auto token = std::make_shared<int>(1);
            pool.addTaskBack(makeTask(priorityHandle(3), [token] {}));
            pool.addTaskFront(makeTask(priorityHandle(3), [token] {}));
            pool.addWaitableTask(makeTask(priorityHandle(3), [token] {}));
            std::queue<TaskPair> tasks;
            tasks.push(makeTask(priorityHandle(3), [token] {}));
            pool.addTasks(std::move(tasks));
            CHILD_CHECK(tasks.size() == 1);
            tasks = {};
            CHILD_CHECK(token.use_count() == 1);
            CHILD_CHECK(pool.schedual(true));
            CHILD_CHECK(&ThreadPool::instance(0) == &pool);
            CHILD_CHECK(pool.isStopped());
            pool.quit();  // a second quit has nothing left to do
            childSucceeded();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PoolProcess, TasksPostedWhileQuitRunsAreDroppedAndReleased)
{
    EXPECT_EXIT(
        {
            ThreadPool& pool = ThreadPool::instance(2);
            auto token = std::make_shared<int>(0);
            std::atomic<int> runs{0};
            std::atomic<bool> go{false};
            std::vector<std::thread> posters;
            for (int p = 0; p < 3; ++p) {
                posters.emplace_back([&, p] {
                    while (!go.load())
                        std::this_thread::yield();
                    for (int i = 0; i < 20000; ++i) {
                        TaskPair task = makeTask(i % 2 ? TaskHandle::s_normalTask : nullptr,
                                                 [&runs, token] { runs.fetch_add(1); });
                        if ((i + p) % 10 == 0) {
                            std::queue<TaskPair> one;
                            one.push(std::move(task));
                            pool.addTasks(std::move(one));
                        } else {
                            pool.addTaskBack(std::move(task));
                        }
                    }
                });
            }
            go = true;
            CHILD_CHECK(spinUntil([&] { return runs.load() > 100; }));
            pool.quit();
            const int atQuit = runs.load();
            for (auto& poster : posters)
                poster.join();
            CHILD_CHECK(runs.load() == atQuit);
            CHILD_CHECK(token.use_count() == 1);  // no task is left anywhere in the pool
            CHILD_CHECK(pool.schedual(true));
            childSucceeded();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PoolProcess, QuitFromAWorkerReportsTheDeadlock)
{
    EXPECT_EXIT(
        {
            ThreadPool& pool = ThreadPool::instance(2);
            Gate done;
            bool deadlock = false;
            pool.addTaskBack(makeTask(priorityHandle(3), [&] {
                try {
                    pool.quit();
                } catch (const std::system_error& e) {
                    deadlock = e.code() == std::errc::resource_deadlock_would_occur;
                }
                done.open();
            }));
            CHILD_CHECK(done.wait());
            CHILD_CHECK(deadlock);
            CHILD_CHECK(pool.isStopped());
            childSucceeded();
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
