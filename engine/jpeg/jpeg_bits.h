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

struct Bits {
    const uint8_t* data;
    uint64_t sizeBytes;
    uint64_t sizeBits;
    uint64_t pos;
    uint64_t window;
    int valid;

    void load(const BitReader& r)
    {
        data = r.data;
        sizeBits = r.sizeBits;
        sizeBytes = r.sizeBits >> 3;
        pos = r.pos;
        window = r.window;
        valid = r.valid;
    }
    void store(BitReader& r) const
    {
        r.pos = pos;
        r.window = window;
        r.valid = valid;
    }

    bool exhausted() const { return pos >= sizeBits; }

    __attribute__((noinline)) void reloadSlow()
    {
        const uint64_t byte = pos >> 3;
        uint64_t w = 0;
        for (uint64_t i = 0; i < 8; ++i)
            w = (w << 8) | (byte + i < sizeBytes ? data[byte + i] : 0u);
        window = w;
        valid = 64 - int(pos & 7);
    }
    void reload()
    {
        const uint64_t byte = pos >> 3;
        if (byte + 8 <= sizeBytes) {
            window = loadBe64(data + byte);
            valid = 64 - int(pos & 7);
        } else {
            reloadSlow();
        }
    }
    // n from 1 to 16.
    uint32_t peek(int n)
    {
        if (valid < n)
            reload();
        return uint32_t(window >> (valid - n)) & ((1u << n) - 1);
    }
    void skip(int n)
    {
        pos += n;
        valid -= n;
    }
    uint32_t get(int n)
    {
        const uint32_t v = peek(n);
        skip(n);
        return v;
    }
    // Moves to the next byte boundary and empties the window.
    void alignByte()
    {
        pos = (pos + 7) & ~uint64_t(7);
        valid = 0;
    }
};

// Value of an s-bit magnitude field (s from 1 to 16).
inline int32_t extendValue(uint32_t v, int s)
{
    return v >= (1u << (s - 1)) ? int32_t(v) : int32_t(v) - (1 << s) + 1;
}

// Decodes one symbol; returns -1 when the code matches nothing of up to 16 bits.
inline int decodeSymbol(Bits& b, const DerivedTable& t, const uint8_t* values)
{
    const uint32_t look = b.peek(8);
    const int len = t.lookLen[look];
    if (len) {
        b.skip(len);
        return t.lookSym[look];
    }
    int32_t code = int32_t(b.get(9));
    int l = 9;
    while (l < 16 && code > t.maxcode[l - 1]) {
        code = (code << 1) | int32_t(b.get(1));
        ++l;
    }
    if (code > t.maxcode[l - 1])
        return -1;
    const int32_t idx = code + t.valOffset[l - 1];
    if (idx < 0 || idx > 255)
        return -1;
    return values[idx];
}

} // namespace plexa_jpgd
