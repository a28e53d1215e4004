#include "platform/clock/plexa_clock.h"

#include <atomic>
#include <chrono>

namespace {

std::atomic<bool> gFake{false};
std::atomic<int32_t> gStep{0};
std::atomic<int64_t> gFakeNow{0};
std::atomic<int> gReads{0};

} // namespace

int32_t plexaClockMicros()
{
    gReads.fetch_add(1, std::memory_order_relaxed);
    if (gFake.load(std::memory_order_relaxed))
        return int32_t(gFakeNow.fetch_add(gStep.load(), std::memory_order_relaxed) + gStep.load());
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return int32_t(uint32_t(uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(now).count())));
}

namespace plexa_clock_control {

void setFakeStep(int32_t step)
{
    gStep.store(step);
    gFakeNow.store(0);
    gFake.store(true);
}

void useRealClock()
{
    gFake.store(false);
}

int readCount()
{
    return gReads.load(std::memory_order_relaxed);
}

void resetReadCount()
{
    gReads.store(0, std::memory_order_relaxed);
}

} // namespace plexa_clock_control
