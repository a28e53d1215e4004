// Scalar integer 8x8 inverse DCT. Coefficients arrive dequantised with the level shift in
// the DC value, so the output is the sample itself.
//
// Rows are transformed in place in 16 bits (rounding 1024, shift 11), each row result
// saturated to the 16-bit range as the vector transform packs it, so a corrupt stream's
// large DC renders the same on both paths; columns use the rounding 2^19 - 32 and a shift
// of 20 with a clamp to 0..255. Sums are formed in unsigned 32-bit arithmetic: hostile
// coefficients wrap instead of overflowing, and valid streams never come near those ranges.
#include "engine/jpeg/jpeg_layout.h"

#include <cstring>

namespace plexa_jpgd {

namespace {

constexpr int32_t C1 = 22725;
constexpr int32_t C2 = 21407;
constexpr int32_t C3 = 19266;
constexpr int32_t C4 = 16383;
constexpr int32_t C5 = 12873;
constexpr int32_t C6 = 8867;
constexpr int32_t C7 = 4520;

struct Butterfly {
    uint32_t e[4];
    uint32_t o[4];
};

inline uint32_t mul(int32_t c, int32_t x)
{
    return static_cast<uint32_t>(c * x); // |c x| < 2^31 for 16-bit x
}

inline Butterfly butterfly(int32_t x0, int32_t x1, int32_t x2, int32_t x3, int32_t x4, int32_t x5, int32_t x6,
                           int32_t x7, uint32_t round)
{
    Butterfly b;
    b.e[0] = mul(C4, x0) + mul(C2, x2) + mul(C4, x4) + mul(C6, x6) + round;
    b.e[1] = mul(C4, x0) + mul(C6, x2) - mul(C4, x4) - mul(C2, x6) + round;
    b.e[2] = mul(C4, x0) - mul(C6, x2) - mul(C4, x4) + mul(C2, x6) + round;
    b.e[3] = mul(C4, x0) - mul(C2, x2) + mul(C4, x4) - mul(C6, x6) + round;
    b.o[0] = mul(C1, x1) + mul(C3, x3) + mul(C5, x5) + mul(C7, x7);
    b.o[1] = mul(C3, x1) - mul(C7, x3) - mul(C1, x5) - mul(C5, x7);
    b.o[2] = mul(C5, x1) - mul(C1, x3) + mul(C7, x5) + mul(C3, x7);
    b.o[3] = mul(C7, x1) - mul(C5, x3) + mul(C3, x5) - mul(C1, x7);
    return b;
}

// The range tests below ask one unsigned question for the common in-range value and sort
// out the two sides only when it is out of range.
inline int16_t saturate16(int32_t v)
{
    if (static_cast<uint32_t>(v) + 32768u <= 65535u)
        return static_cast<int16_t>(v);
    return static_cast<int16_t>(v < 0 ? -32768 : 32767);
}

inline int16_t rowOut(uint32_t v)
{
    return saturate16(static_cast<int32_t>(v) >> 11);
}

inline uint8_t sample(uint32_t u)
{
    if (u < (1u << 28))
        return static_cast<uint8_t>(u >> 20);
    return static_cast<int32_t>(u) < 0 ? 0 : 255;
}

// The sample every output of a column takes when only its first entry x0 is nonzero: the
// even sums are all C4 x0 plus the rounding and the odd sums are zero.
inline uint8_t flatColumnSample(int32_t x0)
{
    return sample(mul(C4, x0) + 524256u);
}

// Whether the 63 AC coefficients are all zero: read as sixteen 64-bit words (the first
// word less its DC), which takes a few instructions per block.
bool acZero(const int16_t* block)
{
    uint64_t w[16];
    std::memcpy(w, block, sizeof w);
    uint64_t v = uint64_t(uint16_t(block[1]) | uint16_t(block[2]) | uint16_t(block[3]));
    for (int i = 1; i < 16; ++i)
        v |= w[i];
    return v == 0;
}

} // namespace

void idctScalar(int16_t* block, int32_t pitch, const int32_t*, void*, const uint8_t*, uint8_t* dest)
{
    // A block without AC coefficients (most blocks of a smooth or a truncated picture) is
    // one flat sample: its first row becomes eight times the DC, the other rows stay zero,
    // and every column then gives the same value. Filled directly, with the same bytes.
    if (acZero(block)) {
        const uint8_t flat = flatColumnSample(saturate16(int32_t(block[0]) * 8));
        for (int r = 0; r < 8; ++r)
            std::memset(dest + r * static_cast<ptrdiff_t>(pitch), flat, 8);
        return;
    }
    for (int r = 0; r < 8; ++r) {
        int16_t* x = block + 8 * r;
        if ((x[1] | x[2] | x[3] | x[4] | x[5] | x[6] | x[7]) == 0) {
            const int16_t dc = saturate16(int32_t(x[0]) * 8);
            for (int i = 0; i < 8; ++i)
                x[i] = dc;
            continue;
        }
        const Butterfly b = butterfly(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], 1024u);
        for (int i = 0; i < 4; ++i) {
            x[i] = rowOut(b.e[i] + b.o[i]);
            x[7 - i] = rowOut(b.e[i] - b.o[i]);
        }
    }
    // Columns are gathered in a local block and written to the plane one row at a time.
    uint8_t out[8][8];
    for (int c = 0; c < 8; ++c) {
        const int16_t* x = block + c;
        if ((x[8] | x[16] | x[24] | x[32] | x[40] | x[48] | x[56]) == 0) {
            const uint8_t flat = flatColumnSample(x[0]);
            for (int i = 0; i < 8; ++i)
                out[i][c] = flat;
            continue;
        }
        const Butterfly b = butterfly(x[0], x[8], x[16], x[24], x[32], x[40], x[48], x[56], 524256u);
        for (int i = 0; i < 4; ++i) {
            out[i][c] = sample(b.e[i] + b.o[i]);
            out[7 - i][c] = sample(b.e[i] - b.o[i]);
        }
    }
    for (int r = 0; r < 8; ++r)
        std::memcpy(dest + r * static_cast<ptrdiff_t>(pitch), out[r], 8);
}

} // namespace plexa_jpgd
