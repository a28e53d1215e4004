// Internal counters of the pool (not exported): how often and how long workers slept in
// back-off. The speed measurements read them; the library only counts.
#pragma once

#include <atomic>
#include <cstdint>

namespace Xerolin {
namespace detail {

struct PoolStatistics {
    std::atomic<std::uint64_t> backOffSleeps{0};
    std::atomic<std::uint64_t> backOffNanoseconds{0};
};

PoolStatistics& poolStatistics();

} // namespace detail
} // namespace Xerolin
