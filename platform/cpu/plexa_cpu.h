// Processor feature word of the JPEG decoder (x86 identification and extended state).
//
// Bits: 0x1 MMX, 0x8 SSE, 0x10 SSE2, 0x40 SSE3, 0x80 SSSE3, 0x100 SSE4.1, 0x200 SSE4.2,
// 0x1000 AVX with operating-system support, 0x2000 AVX2 (only with 0x1000). On other
// processors the word is 0 and only scalar paths run.
//
// Test control: an override mask ANDed into the word (tests), the environment variable
// PLEXA_CPU_MASK (hexadecimal, for manual runs) likewise, and a count of queries.
#pragma once

#include <cstdint>

constexpr uint32_t PLEXA_CPU_MMX = 0x1;
constexpr uint32_t PLEXA_CPU_SSE = 0x8;
constexpr uint32_t PLEXA_CPU_SSE2 = 0x10;
constexpr uint32_t PLEXA_CPU_SSE3 = 0x40;
constexpr uint32_t PLEXA_CPU_SSSE3 = 0x80;
constexpr uint32_t PLEXA_CPU_SSE41 = 0x100;
constexpr uint32_t PLEXA_CPU_SSE42 = 0x200;
constexpr uint32_t PLEXA_CPU_AVX = 0x1000;
constexpr uint32_t PLEXA_CPU_AVX2 = 0x2000;

// The detected word with the override mask and PLEXA_CPU_MASK applied.
uint32_t plexaCpuFeatureWord();
// The word straight from the processor, without any mask.
uint32_t plexaCpuDetectedWord();

namespace plexa_cpu_control {
void setOverrideMask(uint32_t mask); // ANDed into every later query
void clearOverrideMask();
int queryCount();                    // calls of plexaCpuFeatureWord so far
void resetQueryCount();
} // namespace plexa_cpu_control
