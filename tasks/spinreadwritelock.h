// A small reader-writer lock that spins with a thread yield instead of blocking; meant for
// data that is locked rarely and briefly. The write lock is re-entrant for its owner (one
// writeUnlock releases it however often it was taken); the owner's read locks are no-ops.
#pragma once

#include <atomic>
#include <cstdint>

namespace Quillon {

class SpinReadWriteLock {
public:
    // Writer preference: new readers wait while a writer waits.
    explicit SpinReadWriteLock(bool writerPreference = true);

    SpinReadWriteLock(const SpinReadWriteLock&) = delete;
    SpinReadWriteLock& operator=(const SpinReadWriteLock&) = delete;

    // Each returns the lock count after the operation (readers inside, or -1 for a writer).
    int32_t readLock();
    // Throws std::runtime_error "readLock/Unlock mismatch" when no read lock is held.
    int32_t readUnlock();
    int32_t writeLock();
    // Throws std::runtime_error "writeLock/Unlock mismatch" unless the caller owns the lock.
    int32_t writeUnlock();

    // Instantaneous views, for diagnostics and tests.
    int32_t lockCount() const { return count.load(std::memory_order_acquire); }
    int32_t waitingReaders() const { return readersWaiting.load(std::memory_order_acquire); }
    int32_t waitingWriters() const { return writersWaiting.load(std::memory_order_acquire); }

    // Kernel thread id of the calling thread.
    static uint32_t currentThreadId();

private:
    bool callerOwnsWrite() const;

    std::atomic<uint8_t> writerPreference;
    std::atomic<uint32_t> owner{0};    // thread id of the writer, 0 when none
    std::atomic<int32_t> count{0};     // readers inside, or -1 while a writer holds it
    std::atomic<int32_t> writersWaiting{0};
    std::atomic<int32_t> readersWaiting{0};
};

} // namespace Quillon
