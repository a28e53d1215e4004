// Bit reader and Huffman symbol decoding, inline so the window stays in registers.
//
// The window holds the 64 bits that start at byte position / 8; `valid` counts the bits of
// it not yet consumed. Bytes past the end of the segment read as 0.
#pragma once

#include "engine/jpeg/jpeg_layout.h"

#include <cstring>

namespace plexa_jpgd {

inline uint64_t loadBe64(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return __builtin_bswap64(v);
}

// The 8 bytes from `byte` on, big-endian, with bytes past the end read as 0. Out of line and
// by value, so the reader's registers never have to live in memory.
__attribute__((noinline)) inline uint64_t loadTail(const uint8_t* data, uint64_t sizeBytes, uint64_t byte)
{
    uint64_t w = 0;
    for (uint64_t i = 0; i < 8; ++i)
        w = (w << 8) | (byte + i < sizeBytes ? data[byte + i] : 0u);
    return w;
}

struct Bits {
    const uint8_t* data;
    uint64_t sizeBytes;
    uint64_t sizeBits;
    uint64_t end; // bit position just past the window; the read position is end - valid
    uint64_t window;
    int valid;
    int guard; // fast path while valid > guard: at least 32 bits left and data not exhausted

    void load(const BitReader& r)
    {
        data = r.data;
        sizeBits = r.sizeBits;
        sizeBytes = r.sizeBits >> 3;
        window = r.window;
        valid = r.valid;
        end = r.pos + uint64_t(r.valid);
        setGuard();
    }
    void setGuard()
    {
        // pos < sizeBits <=> valid > end - sizeBits
        const int64_t over = int64_t(end) - int64_t(sizeBits);
        guard = over > 31 ? (over > 64 ? 64 : int(over)) : 31;
    }
    void store(BitReader& r) const
    {
        r.pos = pos();
        r.window = window;
        r.valid = valid;
    }

    uint64_t pos() const { return end - uint64_t(valid); }
    bool exhausted() const { return pos() >= sizeBits; }

    void reload()
    {
        const uint64_t p = pos();
        const uint64_t byte = p >> 3;
        window = __builtin_expect(byte + 8 <= sizeBytes, 1) ? loadBe64(data + byte) : loadTail(data, sizeBytes, byte);
        valid = 64 - int(p & 7);
        end = byte * 8 + 64;
        setGuard();
    }
    // n from 1 to 16.
    uint32_t peek(int n)
    {
        if (__builtin_expect(valid < n, 0))
            reload();
        return uint32_t(window >> (valid - n)) & ((1u << n) - 1);
    }
    void skip(int n) { valid -= n; }
    // One test per symbol: makes 32 bits available and tells whether the data is exhausted.
    bool refillExhausted()
    {
        if (__builtin_expect(valid > guard, 1))
            return false;
        if (valid < 32)
            reload();
        return exhausted();
    }
    uint32_t peekUnchecked(int n) const { return uint32_t(window >> (valid - n)) & ((1u << n) - 1); }
    uint32_t getUnchecked(int n)
    {
        const uint32_t v = peekUnchecked(n);
        valid -= n;
        return v;
    }
    uint32_t get(int n)
    {
        const uint32_t v = peek(n);
        skip(n);
        return v;
    }
    // Moves the read position to bit p with an empty window.
    void seek(uint64_t p)
    {
        end = p;
        valid = 0;
        setGuard();
    }
    // Moves to the next byte boundary and empties the window.
    void alignByte() { seek((pos() + 7) & ~uint64_t(7)); }
};

// Value of an s-bit magnitude field (s from 1 to 16).
inline int32_t extendValue(uint32_t v, int s)
{
    // Branch-free: adds 1 - 2^s when the top bit of the s-bit field is clear.
    const int32_t x = int32_t(v);
    return x + (((x - (1 << (s - 1))) >> 31) & (1 - (1 << s)));
}

// Decodes one symbol; returns -1 when the code matches nothing of up to 16 bits. With
// Checked false the caller has made 32 bits available (refillExhausted() returned false),
// so the window needs no tests on the way.
template <bool Checked>
inline int decodeSymbolWith(Bits& b, const DerivedTable& t, const uint8_t* values)
{
    const uint32_t look = Checked ? b.peek(8) : b.peekUnchecked(8);
    const int len = t.lookLen[look];
    if (__builtin_expect(len != 0, 1)) {
        b.skip(len);
        return t.lookSym[look];
    }
    int32_t code = int32_t(Checked ? b.get(9) : b.getUnchecked(9));
    int l = 9;
    while (l < 16 && code > t.maxcode[l - 1]) {
        code = (code << 1) | int32_t(Checked ? b.get(1) : b.getUnchecked(1));
        ++l;
    }
    if (code > t.maxcode[l - 1])
        return -1;
    const int32_t idx = code + t.valOffset[l - 1];
    if (idx < 0 || idx > 255)
        return -1;
    return values[idx];
}

inline int decodeSymbol(Bits& b, const DerivedTable& t, const uint8_t* values)
{
    return decodeSymbolWith<true>(b, t, values);
}

inline int decodeSymbolFast(Bits& b, const DerivedTable& t, const uint8_t* values)
{
    return decodeSymbolWith<false>(b, t, values);
}

} // namespace plexa_jpgd
