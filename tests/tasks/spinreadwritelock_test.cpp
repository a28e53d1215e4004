/*
 * Checks a spinning read-write lock through its return values, its counters and the order in which
 * threads get in. The count is the number of readers inside, 0 when free and -1 while a writer
 * holds it. Tests that need contention wait until the lock's own waiting counter shows the other
 * thread, and only then look at the state or let go. A final stress run checks that data guarded
 * by the lock stays consistent in both preference modes.
 */
#include "tasks/spinreadwritelock.h"
#include "test_sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Quillon;

namespace {

// Spins until `done` holds; used only to see another thread arrive inside the lock's own
// waiting loop, whose counters are the evidence.
template <class Pred>
void spinUntil(Pred done)
{
    while (!done())
        std::this_thread::yield();
}

// Writer ownership belongs to a thread, so the result depends on which thread calls this, not only
// on the state of the lock.
std::string unlockError(SpinReadWriteLock& lock, bool write)
{
    try {
        write ? lock.writeUnlock() : lock.readUnlock();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no exception)";
}

// Takes the lock on a new thread, sets `acquired` once inside, and lets go again. Returns
// after that thread is seen waiting in the lock (or, for a faulty lock, inside it).
std::thread lockOnOtherThread(SpinReadWriteLock& lock, bool write, std::atomic<bool>& acquired)
{
    std::thread other([&lock, write, &acquired] {
        write ? lock.writeLock() : lock.readLock();
        acquired = true;
        write ? lock.writeUnlock() : lock.readUnlock();
    });
    // The count is compared with exactly 1, so no other thread of the same kind may be waiting.
    // Testing `acquired` too keeps this loop from hanging when the lock lets the thread in.
    spinUntil([&] { return acquired.load() || (write ? lock.waitingWriters() : lock.waitingReaders()) == 1; });
    return other;
}

} // namespace

TEST(SpinReadWriteLock, ReadersShare)
{
    SpinReadWriteLock lock;
    // readLock() returns the number of readers including the caller, and readUnlock() the number
    // left: 1, then 2 on the other thread, and 0 at the end.
    EXPECT_EQ(lock.readLock(), 1);
    int inside = 0;
    std::thread([&lock, &inside] {
        inside = lock.readLock();
        lock.readUnlock();
    }).join();
    EXPECT_EQ(inside, 2);
    EXPECT_EQ(lock.readUnlock(), 0);
}

TEST(SpinReadWriteLock, WriterExcludesReadersAndWriters)
{
    for (bool writer : {false, true}) {
        SpinReadWriteLock lock;
        ASSERT_EQ(lock.writeLock(), -1);
        std::atomic<bool> acquired{false};
        std::thread other = lockOnOtherThread(lock, writer, acquired);
        EXPECT_FALSE(acquired.load()) << (writer ? "writer" : "reader") << " got in";
        // The waiting thread must not have changed the count; it is still the writer's -1.
        EXPECT_EQ(lock.lockCount(), -1);
        lock.writeUnlock();
        other.join();
        EXPECT_TRUE(acquired.load());
        EXPECT_EQ(lock.lockCount(), 0);
    }
}

TEST(SpinReadWriteLock, ReaderHoldsOffWriter)
{
    SpinReadWriteLock lock;
    lock.readLock();
    std::atomic<bool> acquired{false};
    std::thread writer = lockOnOtherThread(lock, true, acquired);
    EXPECT_FALSE(acquired.load());
    lock.readUnlock();
    writer.join();
    EXPECT_TRUE(acquired.load());
}

TEST(SpinReadWriteLock, WaitingWriterGoesBeforeNewReaders)
{
    SpinReadWriteLock lock; // writer preference
    // The read lock held here keeps the writer out, so both threads can line up before either gets
    // in.
    lock.readLock();
    std::atomic<int> order{0};
    std::atomic<int> writerAt{0}, readerAt{0};
    std::thread writer([&] {
        lock.writeLock();
        writerAt = ++order;
        lock.writeUnlock();
    });
    // The writer has to be waiting before the reader starts; otherwise the reader would simply
    // share the lock and finish first.
    spinUntil([&] { return lock.waitingWriters() == 1; });
    std::thread reader([&] {
        lock.readLock();
        // The shared counter is raised while the lock is held, so the numbers give the order of
        // entry: writer 1, reader 2.
        readerAt = ++order;
        lock.readUnlock();
    });
    spinUntil([&] { return lock.waitingReaders() == 1; });
    lock.readUnlock();
    writer.join();
    reader.join();
    EXPECT_EQ(writerAt.load(), 1);
    EXPECT_EQ(readerAt.load(), 2);
}

TEST(SpinReadWriteLock, OwnerReentersAndOneUnlockReleases)
{
    SpinReadWriteLock lock;
    lock.writeLock();
    // Entering again keeps no depth: the count stays at -1, and the single writeUnlock() below
    // frees the lock after two writeLock() calls.
    EXPECT_EQ(lock.writeLock(), -1);
    // The owner's read lock is a no-op.
    EXPECT_EQ(lock.readLock(), -1);
    EXPECT_EQ(lock.readUnlock(), -1);

    std::string fromOther;
    std::thread([&] { fromOther = unlockError(lock, true); }).join();
    EXPECT_EQ(fromOther, "writeLock/Unlock mismatch");
    // The refused unlock from the other thread must leave the owner's lock in place.
    EXPECT_EQ(lock.lockCount(), -1);

    EXPECT_EQ(lock.writeUnlock(), 0);
    std::thread([&lock] {
        lock.writeLock();
        lock.writeUnlock();
    }).join();
    EXPECT_EQ(unlockError(lock, true), "writeLock/Unlock mismatch");
}

TEST(SpinReadWriteLock, UnbalancedReadUnlockIsRefused)
{
    SpinReadWriteLock lock;
    EXPECT_EQ(unlockError(lock, false), "readLock/Unlock mismatch");
    // Were the count lowered before the check, it would stay at -1 and look like a lock held by a
    // writer.
    EXPECT_EQ(lock.lockCount(), 0);
    lock.writeLock(); // still usable
    lock.writeUnlock();
}

TEST(SpinReadWriteLock, ReaderPreferenceModeStillExcludes)
{
    SpinReadWriteLock lock(false);
    lock.readLock();
    std::atomic<bool> acquired{false};
    std::thread writer = lockOnOtherThread(lock, true, acquired);
    // A new reader is not held off by the waiting writer in this mode.
    std::thread([&lock] {
        lock.readLock();
        lock.readUnlock();
    }).join();
    EXPECT_FALSE(acquired.load());
    lock.readUnlock();
    writer.join();
    EXPECT_TRUE(acquired.load());
}

TEST(SpinReadWriteLock, MixedStressKeepsDataConsistent)
{
    for (bool preferWriters : {true, false}) {
        SpinReadWriteLock lock(preferWriters);
        long first = 0, second = 0; // guarded by the lock; always equal outside a write
        std::atomic<int> inconsistent{0};
        // Holds all eight threads back until every one has been created, so that they compete from
        // the first round.
        quillon_test::Latch start(1);
        std::vector<std::thread> threads;
        constexpr int kWriters = 3, kReaders = 5, kRounds = 2000;
        for (int w = 0; w < kWriters; ++w) {
            threads.emplace_back([&] {
                start.wait();
                for (int i = 0; i < kRounds; ++i) {
                    lock.writeLock();
                    ++first;
                    // Giving up the CPU between the two increments widens the moment in which the
                    // values differ, so a reader let in wrongly is likely to notice.
                    std::this_thread::yield();
                    ++second;
                    lock.writeUnlock();
                }
            });
        }
        for (int r = 0; r < kReaders; ++r) {
            threads.emplace_back([&] {
                start.wait();
                for (int i = 0; i < kRounds; ++i) {
                    lock.readLock();
                    if (first != second)
                        inconsistent.fetch_add(1);
                    lock.readUnlock();
                }
            });
        }
        start.countDown();
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(inconsistent.load(), 0);
        // 3 writers * 2000 rounds = 6000; a lost update from two writers inside at once would
        // leave less. The threads are joined, so the plain values can be read without the lock.
        EXPECT_EQ(first, long{kWriters} * kRounds);
        EXPECT_EQ(second, first);
        EXPECT_EQ(lock.lockCount(), 0);
    }
}
