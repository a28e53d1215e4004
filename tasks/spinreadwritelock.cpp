#include "tasks/spinreadwritelock.h"

#include <stdexcept>
#include <thread>

#include <unistd.h>

namespace Quillon {

SpinReadWriteLock::SpinReadWriteLock(bool preferWriters) : writerPreference(preferWriters ? 1 : 0) {}

uint32_t SpinReadWriteLock::currentThreadId()
{
    static thread_local const uint32_t tid = static_cast<uint32_t>(::gettid());
    return tid;
}

bool SpinReadWriteLock::callerOwnsWrite() const
{
    return owner.load(std::memory_order_acquire) == currentThreadId();
}

int32_t SpinReadWriteLock::readLock()
{
    if (callerOwnsWrite())
        return count.load(std::memory_order_acquire);
    readersWaiting.fetch_add(1, std::memory_order_acq_rel);
    int32_t seen = count.load(std::memory_order_acquire);
    for (;;) {
        if (seen == -1 || (writerPreference.load(std::memory_order_relaxed) != 0
                           && writersWaiting.load(std::memory_order_acquire) != 0)) {
            std::this_thread::yield();
            seen = count.load(std::memory_order_acquire);
            continue;
        }
        if (count.compare_exchange_weak(seen, seen + 1, std::memory_order_acq_rel,
                                        std::memory_order_acquire))
            break;
    }
    readersWaiting.fetch_sub(1, std::memory_order_acq_rel);
    return seen + 1;
}

int32_t SpinReadWriteLock::readUnlock()
{
    if (callerOwnsWrite())
        return count.load(std::memory_order_acquire);
    // Never step below zero: an unbalanced unlock would otherwise read as a writer (-1) or
    // corrupt the count for good.
    int32_t seen = count.load(std::memory_order_acquire);
    for (;;) {
        if (seen <= 0)
            throw std::runtime_error("readLock/Unlock mismatch");
        if (count.compare_exchange_weak(seen, seen - 1, std::memory_order_acq_rel,
                                        std::memory_order_acquire))
            return seen - 1;
    }
}

int32_t SpinReadWriteLock::writeLock()
{
    if (callerOwnsWrite())
        return count.load(std::memory_order_acquire);
    writersWaiting.fetch_add(1, std::memory_order_acq_rel);
    for (;;) {
        int32_t expected = 0;
        if (count.compare_exchange_weak(expected, -1, std::memory_order_acq_rel,
                                        std::memory_order_relaxed))
            break;
        std::this_thread::yield();
        if (writerPreference.load(std::memory_order_relaxed) == 0) {
            while (readersWaiting.load(std::memory_order_acquire) != 0)
                std::this_thread::yield();
        }
    }
    writersWaiting.fetch_sub(1, std::memory_order_acq_rel);
    owner.store(currentThreadId(), std::memory_order_release);
    return -1;
}

int32_t SpinReadWriteLock::writeUnlock()
{
    if (!callerOwnsWrite())
        throw std::runtime_error("writeLock/Unlock mismatch");
    // Clear the owner before the count: once the count is 0 another writer may take the lock
    // and record itself as owner.
    owner.store(0, std::memory_order_release);
    count.store(0, std::memory_order_release);
    return 0;
}

} // namespace Quillon
