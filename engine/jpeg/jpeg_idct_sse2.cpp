// Vector integer 8x8 inverse DCT (SSE2), after Intel's application note AP-922: a row pass
// in 32-bit products with a constant table and a rounder per row, packed to 16 bits with
// saturation, then a column pass in saturating 16-bit lanes with multiply-high by the
// tangent and cosine constants, a shift by 6 and saturation to 0..255. Its output may
// differ from the scalar transform's by rounding.
#include "engine/jpeg/jpeg_layout.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>

namespace plexa_jpgd {

namespace {

// Per row: C4, C2, C6, C1, C3, C5, C7 scaled for the column pass, laid out as the four
// pmaddwd operands of the row: even part (x0,x2) and (x4,x6), odd part (x1,x3) and (x5,x7).
struct RowConstants {
    int16_t c4, c2, c6, c1, c3, c5, c7;
};
constexpr RowConstants kRow04 = {16384, 21407, 8867, 22725, 19266, 12873, 4520};
constexpr RowConstants kRow17 = {22725, 29692, 12299, 31521, 26722, 17855, 6270};
constexpr RowConstants kRow26 = {21407, 27969, 11585, 29692, 25172, 16819, 5906};
constexpr RowConstants kRow35 = {19266, 25172, 10426, 26722, 22654, 15137, 5315};
constexpr RowConstants kRowOf[8] = {kRow04, kRow17, kRow26, kRow35, kRow04, kRow35, kRow26, kRow17};
constexpr int32_t kRounder[8] = {65536, 3597, 2260, 0, 1203, 120, 512, 512};

struct alignas(16) RowTable {
    int16_t e02[8];
    int16_t e46[8];
    int16_t o13[8];
    int16_t o57[8];
    int32_t round[4];
};

constexpr int16_t neg(int16_t v)
{
    return int16_t(-v);
}

constexpr RowTable makeTable(int r)
{
    const RowConstants k = kRowOf[r];
    return RowTable{{k.c4, k.c2, k.c4, k.c6, k.c4, neg(k.c6), k.c4, neg(k.c2)},
                    {k.c4, k.c6, neg(k.c4), neg(k.c2), neg(k.c4), k.c2, k.c4, neg(k.c6)},
                    {k.c1, k.c3, k.c3, neg(k.c7), k.c5, neg(k.c1), k.c7, neg(k.c5)},
                    {k.c5, k.c7, neg(k.c1), neg(k.c5), k.c7, k.c3, k.c3, neg(k.c1)},
                    {kRounder[r], kRounder[r], kRounder[r], kRounder[r]}};
}

constexpr RowTable kTables[8] = {makeTable(0), makeTable(1), makeTable(2), makeTable(3),
                                 makeTable(4), makeTable(5), makeTable(6), makeTable(7)};

__attribute__((target("sse2"))) inline __m128i load(const int16_t* p)
{
    return _mm_load_si128(reinterpret_cast<const __m128i*>(p));
}

__attribute__((target("sse2"))) inline __m128i rowPass(__m128i x, const RowTable& t)
{
    // Lanes of 32 bits: (x0,x2) (x1,x3) (x4,x6) (x5,x7).
    const __m128i s = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xD8), 0xD8);
    const __m128i a = _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_shuffle_epi32(s, 0x00), load(t.e02)),
                                                  _mm_madd_epi16(_mm_shuffle_epi32(s, 0xAA), load(t.e46))),
                                    _mm_load_si128(reinterpret_cast<const __m128i*>(t.round)));
    const __m128i b = _mm_add_epi32(_mm_madd_epi16(_mm_shuffle_epi32(s, 0x55), load(t.o13)),
                                    _mm_madd_epi16(_mm_shuffle_epi32(s, 0xFF), load(t.o57)));
    const __m128i lo = _mm_srai_epi32(_mm_add_epi32(a, b), 11);                         // y0..y3
    const __m128i hi = _mm_shuffle_epi32(_mm_srai_epi32(_mm_sub_epi32(a, b), 11), 0x1B); // y4..y7
    return _mm_packs_epi32(lo, hi);
}

// A row whose AC coefficients are all 0: every output is (C4 x0 + rounder) >> 11.
__attribute__((target("sse2"))) inline __m128i rowPassDc(int16_t x0, int r)
{
    const int32_t v = (int32_t(kRowOf[r].c4) * x0 + kRounder[r]) >> 11;
    return _mm_set1_epi16(int16_t(v < -32768 ? -32768 : (v > 32767 ? 32767 : v)));
}

} // namespace

__attribute__((target("sse2"))) void idctSse2(int16_t* block, int32_t pitch, const int32_t*, void*, const uint8_t*,
                                             uint8_t* dest)
{
    __m128i x[8];
    // Shorter paths with the same results: lower rows all zero, or a block holding only its DC.
    const __m128i lower = _mm_or_si128(
        _mm_or_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(block + 32)),
                     _mm_load_si128(reinterpret_cast<const __m128i*>(block + 40))),
        _mm_or_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(block + 48)),
                     _mm_load_si128(reinterpret_cast<const __m128i*>(block + 56))));
    const bool lowerZero = _mm_movemask_epi8(_mm_cmpeq_epi16(lower, _mm_setzero_si128())) == 0xFFFF;
    const __m128i upper = _mm_or_si128(
        _mm_or_si128(_mm_insert_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(block)), 0, 0),
                     _mm_load_si128(reinterpret_cast<const __m128i*>(block + 8))),
        _mm_or_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(block + 16)),
                     _mm_load_si128(reinterpret_cast<const __m128i*>(block + 24))));
    if (lowerZero && _mm_movemask_epi8(_mm_cmpeq_epi16(upper, _mm_setzero_si128())) == 0xFFFF) {
        // Only the DC is set: every row has AC 0, and each row's output is its DC path.
        for (int r = 0; r < 8; ++r)
            x[r] = rowPassDc(r == 0 ? block[0] : int16_t(0), r);
    } else {
        const int rows = lowerZero ? 4 : 8;
        for (int r = 0; r < rows; ++r)
            x[r] = rowPass(_mm_load_si128(reinterpret_cast<const __m128i*>(block + 8 * r)), kTables[r]);
        for (int r = rows; r < 8; ++r)
            x[r] = _mm_setzero_si128(); // rounders of rows 4..7 are below 2^11
    }

    // Column pass on eight columns at once.
    const __m128i t1 = _mm_set1_epi16(13036);
    const __m128i t2 = _mm_set1_epi16(27146);
    const __m128i t3 = _mm_set1_epi16(-21746); // 43790 - 65536: the value is added back below
    const __m128i c4 = _mm_set1_epi16(23170);

    const __m128i v17 = _mm_subs_epi16(_mm_mulhi_epi16(x[1], t1), x[7]);
    const __m128i u17 = _mm_adds_epi16(_mm_mulhi_epi16(x[7], t1), x[1]);
    const __m128i t3x3 = _mm_adds_epi16(_mm_mulhi_epi16(x[3], t3), x[3]);
    const __m128i t3x5 = _mm_adds_epi16(_mm_mulhi_epi16(x[5], t3), x[5]);
    const __m128i v35 = _mm_subs_epi16(t3x3, x[5]);
    const __m128i u35 = _mm_adds_epi16(t3x5, x[3]);
    const __m128i v26 = _mm_subs_epi16(_mm_mulhi_epi16(x[2], t2), x[6]);
    const __m128i u26 = _mm_adds_epi16(_mm_mulhi_epi16(x[6], t2), x[2]);

    const __m128i b0 = _mm_adds_epi16(u17, u35);
    const __m128i b3 = _mm_subs_epi16(v17, v35);
    const __m128i u12 = _mm_subs_epi16(u17, u35);
    const __m128i v12 = _mm_adds_epi16(v17, v35);
    __m128i b1 = _mm_mulhi_epi16(_mm_adds_epi16(u12, v12), c4);
    __m128i b2 = _mm_mulhi_epi16(_mm_subs_epi16(u12, v12), c4);
    b1 = _mm_adds_epi16(b1, b1);
    b2 = _mm_adds_epi16(b2, b2);

    const __m128i u04 = _mm_adds_epi16(x[0], x[4]);
    const __m128i v04 = _mm_subs_epi16(x[0], x[4]);
    const __m128i a0 = _mm_adds_epi16(u04, u26);
    const __m128i a3 = _mm_subs_epi16(u04, u26);
    const __m128i a1 = _mm_adds_epi16(v04, v26);
    const __m128i a2 = _mm_subs_epi16(v04, v26);

    const __m128i y0 = _mm_srai_epi16(_mm_adds_epi16(a0, b0), 6);
    const __m128i y1 = _mm_srai_epi16(_mm_adds_epi16(a1, b1), 6);
    const __m128i y2 = _mm_srai_epi16(_mm_adds_epi16(a2, b2), 6);
    const __m128i y3 = _mm_srai_epi16(_mm_adds_epi16(a3, b3), 6);
    const __m128i y4 = _mm_srai_epi16(_mm_subs_epi16(a3, b3), 6);
    const __m128i y5 = _mm_srai_epi16(_mm_subs_epi16(a2, b2), 6);
    const __m128i y6 = _mm_srai_epi16(_mm_subs_epi16(a1, b1), 6);
    const __m128i y7 = _mm_srai_epi16(_mm_subs_epi16(a0, b0), 6);

    const __m128i p01 = _mm_packus_epi16(y0, y1);
    const __m128i p23 = _mm_packus_epi16(y2, y3);
    const __m128i p45 = _mm_packus_epi16(y4, y5);
    const __m128i p67 = _mm_packus_epi16(y6, y7);
    const ptrdiff_t p = pitch;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dest), p01);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dest + p), _mm_srli_si128(p01, 8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dest + 2 * p), p23);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dest + 3 * p), _mm_srli_si128(p23, 8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dest + 4 * p), p45);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dest + 5 * p), _mm_srli_si128(p45, 8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dest + 6 * p), p67);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dest + 7 * p), _mm_srli_si128(p67, 8));
}

bool idctSse2Available()
{
    return true;
}

} // namespace plexa_jpgd

#else

namespace plexa_jpgd {

void idctSse2(int16_t* block, int32_t pitch, const int32_t* quant, void* workspace, const uint8_t* range, uint8_t* dest)
{
    idctScalar(block, pitch, quant, workspace, range, dest);
}

bool idctSse2Available()
{
    return false;
}

} // namespace plexa_jpgd

#endif
