#include "pool_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace Xerolin;
using namespace partest;

namespace Xerolin {
namespace Utils {
class ParallelTestAccess {
public:
    static void addWaitableTask(TaskPair&& task) { Parallel::addWaitableTask(std::move(task)); }
};
} // namespace Utils

class ReadWriteMutexTestAccess {
public:
    static std::uint32_t waitingWriters(const ReadWriteMutex& m) { return m.m_state->waitingWriters.load(); }
    static std::uint32_t waitingReaders(const ReadWriteMutex& m) { return m.m_state->waitingReaders.load(); }
    static std::uint32_t count(const ReadWriteMutex& m) { return m.m_state->count.load(); }
};
} // namespace Xerolin

namespace {

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------------------------------
// sleepUntil (lower bounds only)

TEST(ParallelSleepUntil, ReturnsNoEarlierThanRequested)
{
    const Clock::time_point start = Clock::now();
    EXPECT_GE(Utils::Parallel::sleepUntil(0, start), start);

    const Clock::time_point paced = Clock::now();
    const Clock::time_point reached = Utils::Parallel::sleepUntil(0.04, paced);
    EXPECT_GE(reached, paced + std::chrono::milliseconds(40));

    // Passed back as the next start it keeps a pace.
    const Clock::time_point next = Utils::Parallel::sleepUntil(0.005, reached);
    EXPECT_GE(next, reached + std::chrono::milliseconds(5));
}

TEST(ParallelSleepUntil, PastDeadlinesAndOddArgumentsReturnAfterOneYield)
{
    const Clock::time_point start = Clock::now() - std::chrono::seconds(5);
    for (double seconds : {-1.0, 0.5, std::numeric_limits<double>::quiet_NaN()}) {
        const Clock::time_point before = Clock::now();
        EXPECT_GE(Utils::Parallel::sleepUntil(seconds, start), before) << seconds;
    }
}

// ---------------------------------------------------------------------------------------
// Debug output

TEST(OutputDebugWString, WritesOneUtf8Line)
{
    struct Case {
        std::wstring text;
        std::string line;
    };
    const Case cases[] = {
        {L"plain", "plain\n"},
        {L"h\u00e9llo \u2713 \U0001F600", "h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9F\x98\x80\n"},
        {L"two\nlines\r", "two lines \n"},
        {std::wstring(1, static_cast<wchar_t>(0x110000)) + L"x", "\xEF\xBF\xBDx\n"},
        {L"", "\n"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        Utils::OutputDebugWString(c.text);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
    }
}

TEST(ParallelFrontDoor, WaitableTaskGoesThroughThePool)
{
    ThreadPool& pool = ThreadPool::instance(2);
    Gate ran;
    Utils::ParallelTestAccess::addWaitableTask(makeTask(priorityHandle(4), [&] { ran.open(); }));
    EXPECT_TRUE(ran.wait());
    std::string message;
    Gate done;
    pool.addTaskBack(makeTask(priorityHandle(3), [&] {
        try {
            Utils::ParallelTestAccess::addWaitableTask(makeTask(priorityHandle(3), [] {}));
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        done.open();
    }));
    ASSERT_TRUE(done.wait());
    EXPECT_EQ(message, "enqueue on stopped threadpool");
}

// ---------------------------------------------------------------------------------------
// ReadWriteMutex

TEST(ReadWriteMutex, ReadersCountUpAndDown)
{
    ReadWriteMutex mutex;
    EXPECT_EQ(mutex.readLock(), 1);
    EXPECT_EQ(mutex.readLock(), 2);
    EXPECT_EQ(mutex.readUnlock(), 1);
    EXPECT_EQ(mutex.readUnlock(), 0);
    EXPECT_EQ(mutex.writeLock(), -1);
    EXPECT_EQ(mutex.writeUnlock(), 0);
}

TEST(ReadWriteMutex, WriterReentersAndOneUnlockFreesTheLock)
{
    for (bool writersFirst : {false, true}) {
        ReadWriteMutex mutex(writersFirst);
        EXPECT_EQ(mutex.writeLock(), -1);
        EXPECT_EQ(mutex.writeLock(), -1);
        EXPECT_EQ(mutex.writeUnlock(), 0);
        // Free: another thread gets the write lock at once.
        std::thread other([&] {
            EXPECT_EQ(mutex.writeLock(), -1);
            EXPECT_EQ(mutex.writeUnlock(), 0);
        });
        other.join();
        try {
            mutex.writeUnlock();
            ADD_FAILURE() << "a second writeUnlock must throw";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "writeLock/Unlock mismatch");
        }
    }
}

TEST(ReadWriteMutex, WriterMayReadAndKeepsTheWriteLock)
{
    ReadWriteMutex mutex(true);
    mutex.writeLock();
    EXPECT_EQ(mutex.readLock(), -1);
    EXPECT_EQ(mutex.readUnlock(), -1);
    EXPECT_EQ(ReadWriteMutexTestAccess::count(mutex), 0xFFFFFFFFu);
    EXPECT_EQ(mutex.writeLock(), -1);
    EXPECT_EQ(mutex.writeUnlock(), 0);
    EXPECT_EQ(ReadWriteMutexTestAccess::count(mutex), 0u);
}

TEST(ReadWriteMutex, UnlockFromAnotherThreadIsAMismatch)
{
    ReadWriteMutex mutex;
    mutex.writeLock();
    std::string message;
    std::thread other([&] {
        try {
            mutex.writeUnlock();
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
    });
    other.join();
    EXPECT_EQ(message, "writeLock/Unlock mismatch");
    EXPECT_EQ(ReadWriteMutexTestAccess::count(mutex), 0xFFFFFFFFu);  // state unchanged
    EXPECT_EQ(mutex.writeUnlock(), 0);
}

TEST(ReadWriteMutex, ReaderArrivingWhileAWriterWaits)
{
    // Writers first: the reader gets in after the waiting writer. Readers first: it gets
    // in beside the reader already holding the lock, before the writer.
    for (bool writersFirst : {true, false}) {
        SCOPED_TRACE(writersFirst ? "writers first" : "readers first");
        ReadWriteMutex mutex(writersFirst);
        Journal journal;
        ASSERT_EQ(mutex.readLock(), 1);
        std::thread writer([&] {
            mutex.writeLock();
            journal.add("writer");
            mutex.writeUnlock();
        });
        const bool writerWaits = spinUntil([&] { return ReadWriteMutexTestAccess::waitingWriters(mutex) == 1; });
        std::thread reader([&] {
            const int count = mutex.readLock();
            journal.add("reader");
            mutex.readUnlock();
            if (!writersFirst) {
                EXPECT_EQ(count, 2);
            }
        });
        if (writersFirst) {
            EXPECT_TRUE(spinUntil([&] { return ReadWriteMutexTestAccess::waitingReaders(mutex) == 1; }));
        } else {
            reader.join();
        }
        mutex.readUnlock();
        writer.join();
        if (reader.joinable())
            reader.join();
        EXPECT_TRUE(writerWaits);
        const std::vector<std::string> expected =
            writersFirst ? std::vector<std::string>{"writer", "reader"} : std::vector<std::string>{"reader", "writer"};
        EXPECT_EQ(journal.entries(), expected);
    }
}

TEST(ReadWriteMutex, FourThreadStress)
{
    for (bool writersFirst : {false, true}) {
        ReadWriteMutex mutex(writersFirst);
        long long shared[2] = {0, 0};  // guarded by mutex; writers keep both equal
        std::atomic<int> readersInside{0};
        std::atomic<bool> broken{false};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 2000; ++i) {
                    if ((i + t) % 4 == 0) {
                        mutex.writeLock();
                        if (readersInside.load() != 0)
                            broken = true;
                        mutex.writeLock();  // re-entry
                        ++shared[0];
                        ++shared[1];
                        mutex.readLock();  // the writer reads
                        if (shared[0] != shared[1])
                            broken = true;
                        mutex.readUnlock();
                        mutex.writeUnlock();
                    } else {
                        mutex.readLock();
                        readersInside.fetch_add(1);
                        if (shared[0] != shared[1])
                            broken = true;
                        readersInside.fetch_sub(1);
                        mutex.readUnlock();
                    }
                }
            });
        }
        for (auto& thread : threads)
            thread.join();
        EXPECT_FALSE(broken.load());
        EXPECT_EQ(shared[0], 2000);
        EXPECT_EQ(ReadWriteMutexTestAccess::count(mutex), 0u);
        EXPECT_EQ(ReadWriteMutexTestAccess::waitingReaders(mutex), 0u);
        EXPECT_EQ(ReadWriteMutexTestAccess::waitingWriters(mutex), 0u);
    }
}

} // namespace
