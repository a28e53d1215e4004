// Blocking helpers for thread tests: every hand-over between threads goes through one of
// these, never through sleeping.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace quillon_test {

// Counts down to zero; wait() blocks until it gets there.
class Latch {
public:
    explicit Latch(std::size_t count) : remaining(count) {}

    void countDown()
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (remaining > 0 && --remaining == 0)
            cv.notify_all();
    }
    void wait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        cv.wait(lock, [this] { return remaining == 0; });
    }

private:
    std::mutex mutex;
    std::condition_variable cv;
    std::size_t remaining;
};

// Permits handed out one at a time: acquire() blocks until release() gave one.
class Semaphore {
public:
    void release(std::size_t n = 1)
    {
        std::lock_guard<std::mutex> lock(mutex);
        permits += n;
        cv.notify_all();
    }
    void acquire()
    {
        std::unique_lock<std::mutex> lock(mutex);
        cv.wait(lock, [this] { return permits > 0; });
        --permits;
    }

private:
    std::mutex mutex;
    std::condition_variable cv;
    std::size_t permits = 0;
};

} // namespace quillon_test
