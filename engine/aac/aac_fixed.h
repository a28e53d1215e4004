// Fixed-point helpers of the AAC decoder, written so that no shift or sum is undefined:
// left shifts go through uint32_t, right shifts of negative values are arithmetic (as
// GCC and Clang define them).
#pragma once

#include <cstdint>

// High 32 bits of the signed 64-bit product: floor(a * b / 2^32).
inline int32_t hmul(int32_t a, int32_t b)
{
    return int32_t((int64_t(a) * int64_t(b)) >> 32);
}

// The same product rounded to nearest (halves up): floor((a * b + 2^31) / 2^32). The
// scaling steps of the synthesis use it, so their errors average out instead of biasing
// every sample downwards.
inline int32_t hmulr(int32_t a, int32_t b)
{
    return int32_t((int64_t(a) * int64_t(b) + (int64_t(1) << 31)) >> 32);
}

// v / 2^n rounded to nearest, halves to even (a shift by 1 or 2 meets halves often, and
// rounding them all up would bias the result), n 1..31; formed in 64 bits.
inline int32_t shrr(int32_t v, int n)
{
    const int64_t w = v;
    return int32_t((w + ((w >> n) & 1) + (int64_t(1) << (n - 1)) - 1) >> n);
}

inline int aacClz(uint32_t m)
{
    return m ? __builtin_clz(m) : 32;
}

// Guard bits of values whose magnitudes were ORed into mask.
inline int aacGuardBits(uint32_t mask)
{
    return aacClz(mask) - 1;
}

inline uint32_t aacMagnitude(int32_t v)
{
    return v < 0 ? 0u - uint32_t(v) : uint32_t(v);
}

inline int32_t shl(int32_t v, int n)
{
    return int32_t(uint32_t(v) << n);
}

inline int32_t aacAdd(int32_t a, int32_t b)
{
    return int32_t(uint32_t(a) + uint32_t(b));
}

inline int32_t aacSub(int32_t a, int32_t b)
{
    return int32_t(uint32_t(a) - uint32_t(b));
}

inline int32_t aacNeg(int32_t a)
{
    return int32_t(0u - uint32_t(a));
}

inline int16_t sat16(int32_t v)
{
    return int16_t(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
}

// Limits v to a signed field of bits + 1 bits (bits 31 down to 31 - k all equal for
// k = 31 - bits): out-of-range values become the largest magnitude of their sign.
inline int32_t aacSatBits(int32_t v, int bits)
{
    const int32_t top = v >> 31;
    if (top != (v >> bits))
        return top ^ int32_t((1u << bits) - 1);
    return v;
}
