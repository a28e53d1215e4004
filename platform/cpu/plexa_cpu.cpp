#include "platform/cpu/plexa_cpu.h"

#include <atomic>
#include <cstdlib>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

std::atomic<uint32_t> gOverride{0xFFFFFFFFu};
std::atomic<int> gQueries{0};

#if defined(__x86_64__) || defined(__i386__)
uint64_t readXcr0()
{
    uint32_t lo = 0;
    uint32_t hi = 0;
    __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    return (uint64_t(hi) << 32) | lo;
}
#endif

} // namespace

uint32_t plexaCpuDetectedWord()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(0, &a, &b, &c, &d))
        return 0;
    const unsigned maxLeaf = a;
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return 0;
    uint32_t w = 0;
    w |= (d & bit_MMX) ? PLEXA_CPU_MMX : 0;
    w |= (d & bit_SSE) ? PLEXA_CPU_SSE : 0;
    w |= (d & bit_SSE2) ? PLEXA_CPU_SSE2 : 0;
    w |= (c & bit_SSE3) ? PLEXA_CPU_SSE3 : 0;
    w |= (c & bit_SSSE3) ? PLEXA_CPU_SSSE3 : 0;
    w |= (c & bit_SSE4_1) ? PLEXA_CPU_SSE41 : 0;
    w |= (c & bit_SSE4_2) ? PLEXA_CPU_SSE42 : 0;
    // AVX needs the processor flag, OSXSAVE and the operating system saving SSE and AVX state.
    const bool avx = (c & bit_AVX) && (c & bit_OSXSAVE) && (readXcr0() & 0x6) == 0x6;
    if (avx) {
        w |= PLEXA_CPU_AVX;
        if (maxLeaf >= 7 && __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_AVX2))
            w |= PLEXA_CPU_AVX2;
    }
    return w;
#else
    return 0;
#endif
}

uint32_t plexaCpuFeatureWord()
{
    gQueries.fetch_add(1, std::memory_order_relaxed);
    uint32_t w = plexaCpuDetectedWord() & gOverride.load(std::memory_order_relaxed);
    if (const char* env = std::getenv("PLEXA_CPU_MASK"))
        w &= uint32_t(std::strtoul(env, nullptr, 16));
    if (!(w & PLEXA_CPU_AVX))
        w &= ~PLEXA_CPU_AVX2;
    return w;
}

namespace plexa_cpu_control {

void setOverrideMask(uint32_t mask)
{
    gOverride.store(mask, std::memory_order_relaxed);
}

void clearOverrideMask()
{
    gOverride.store(0xFFFFFFFFu, std::memory_order_relaxed);
}

int queryCount()
{
    return gQueries.load(std::memory_order_relaxed);
}

void resetQueryCount()
{
    gQueries.store(0, std::memory_order_relaxed);
}

} // namespace plexa_cpu_control
