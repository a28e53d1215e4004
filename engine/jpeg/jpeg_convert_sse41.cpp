// Vector forms (SSE4.1) of the 4:2:0 converters: 16 output pixels at a time, the same
// bytes as the scalar formulas (each product shifted separately, floor shifts, clamps).
// Rows are finished by the scalar code.
#include "engine/jpeg/jpeg_convert.h"

#if defined(__x86_64__) || defined(__i386__)
#include <smmintrin.h>

#include <cstring>

namespace plexa_jpgd {

namespace {

// The attribute allows SSE4.1 instructions in the marked functions even when the build targets an
// older baseline, so the CPU has to be tested before they run. PlexaJPGD_Create does that when it
// sets the decoder's converter flag.
#define SSE41 __attribute__((target("sse4.1")))

// 16 samples of component c for output pixels x..x+15 of source row `row`, as two vectors
// of 16-bit lanes. Only ratios Hmax / H of 1, 2 and 4 are served.
SSE41 inline void load16(const ConvertJob& j, int c, int row, int x, __m128i* lo, __m128i* hi)
{
    // The three branches read 16, 8 or 4 source bytes, just what 16 output pixels need at that
    // ratio.
    const uint8_t* p = j.plane[c] + int64_t(row) * j.pitch[c];
    const int ratio = j.hmax / j.h[c];
    __m128i v;
    if (ratio == 1) {
        v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
    } else if (ratio == 2) {
        // Eight samples, each doubled by interleaving the vector with itself. Output column 16
        // starts at source column 8.
        const __m128i h = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + x / 2));
        v = _mm_unpacklo_epi8(h, h);
    } else {
        // Four samples, each repeated four times: a b c d becomes aabbccdd, then aaaabbbbccccdddd.
        // The memcpy allows any alignment of the source address.
        int32_t four;
        std::memcpy(&four, p + x / 4, 4);
        const __m128i h = _mm_cvtsi32_si128(four);
        const __m128i d = _mm_unpacklo_epi8(h, h);
        v = _mm_unpacklo_epi16(d, d);
    }
    *lo = _mm_cvtepu8_epi16(v);
    *hi = _mm_cvtepu8_epi16(_mm_srli_si128(v, 8));
}

// (k x v) >> 8 per 16-bit lane for nonnegative products below 65536.
SSE41 inline __m128i mulShift(__m128i v, int k)
{
    // The shift has to be the logical one: 150 x 255 = 38250 sets the top bit of the lane, and an
    // arithmetic shift would make it negative.
    return _mm_srli_epi16(_mm_mullo_epi16(v, _mm_set1_epi16(int16_t(k))), 8);
}

// (a x k x 257) >> 16 per lane: inverted ink times K.
SSE41 inline __m128i inkTimesK16(__m128i a, __m128i k)
{
    // a x k is at most 65025, so the low half of the first product is exact as an unsigned lane.
    // The unsigned high half of the second product is the shift by 16. Full ink value and full K
    // give 254, not 255, as in inkTimesK.
    return _mm_mulhi_epu16(_mm_mullo_epi16(a, k), _mm_set1_epi16(257));
}

// Lanes are compared as signed numbers, so -20 becomes 0 and 300 becomes 255.
SSE41 inline __m128i clamp16(__m128i v)
{
    return _mm_min_epi16(_mm_max_epi16(v, _mm_setzero_si128()), _mm_set1_epi16(255));
}

// Lane form of ycckToCmy. Products such as 198 x 255 = 50490 do not fit a signed lane, but the
// subtraction wraps back: 50490 - 25344 = 25146 is right again. The bias therefore has to come off
// before the arithmetic shift, which rounds negative values down like the scalar code.
SSE41 inline void ycck16(__m128i y, __m128i cb, __m128i cr, __m128i* c, __m128i* m, __m128i* ye)
{
    const __m128i t1 = _mm_srai_epi16(_mm_sub_epi16(_mm_mullo_epi16(cr, _mm_set1_epi16(103)), _mm_set1_epi16(13184)), 8);
    const __m128i t2 = _mm_srai_epi16(_mm_sub_epi16(_mm_mullo_epi16(cb, _mm_set1_epi16(88)), _mm_set1_epi16(11264)), 8);
    const __m128i t3 = _mm_srai_epi16(_mm_sub_epi16(_mm_mullo_epi16(cr, _mm_set1_epi16(183)), _mm_set1_epi16(23424)), 8);
    const __m128i t4 = _mm_srai_epi16(_mm_sub_epi16(_mm_mullo_epi16(cb, _mm_set1_epi16(198)), _mm_set1_epi16(25344)), 8);
    *c = clamp16(_mm_sub_epi16(_mm_sub_epi16(_mm_sub_epi16(_mm_set1_epi16(383), y), cr), t1));
    *m = clamp16(_mm_add_epi16(_mm_add_epi16(_mm_sub_epi16(_mm_set1_epi16(255), y), t2), t3));
    *ye = clamp16(_mm_sub_epi16(_mm_sub_epi16(_mm_sub_epi16(_mm_set1_epi16(383), y), cb), t4));
}

// R, G, B of 8 pixels (one half of a group) from the component samples.
SSE41 inline void toRgb(const ConvertJob& j, __m128i s0, __m128i s1, __m128i s2, __m128i s3, __m128i* r,
                        __m128i* g, __m128i* b)
{
    // Kinds other than CMYK and YCCK pass through as RGB; convertVector sends YCbCr and Grey to
    // yccRows instead.
    if (j.kind == ConvertKind::CMYK) {
        *r = inkTimesK16(s0, s3);
        *g = inkTimesK16(s1, s3);
        *b = inkTimesK16(s2, s3);
    } else if (j.kind == ConvertKind::YCCK) {
        __m128i c, m, ye;
        ycck16(s0, s1, s2, &c, &m, &ye);
        *r = inkTimesK16(c, s3);
        *g = inkTimesK16(m, s3);
        *b = inkTimesK16(ye, s3);
    } else {
        *r = s0;
        *g = s1;
        *b = s2;
    }
}

// Handles columns 0 to xEnd - 1 of every row for RGB, CMYK and YCCK. xEnd has to be a multiple of
// 16 no larger than the width, or the last group would run past the row.
SSE41 void rgbRows(const ConvertJob& j, int xEnd)
{
    const int cw = j.width / 2;
    // Gathers bytes 0, 2, ... 14 in the low half and zeroes the rest. This keeps the chroma of the
    // first pixel of each pair, the one rgbRow also uses; averaging the pair would give other
    // bytes than the scalar code.
    const __m128i even = _mm_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, -1, -1, -1, -1, -1, -1, -1, -1);
    for (int yy = 0; yy < j.height; ++yy) {
        uint8_t* yRow = j.y + int64_t(yy) * j.width;
        const bool chromaRow = (yy & 1) == 0;
        uint8_t* uRow = j.u + int64_t(yy / 2) * cw;
        uint8_t* vRow = j.v_ + int64_t(yy / 2) * cw;
        int rows[4];
        for (int c = 0; c < j.ncomp; ++c)
            rows[c] = j.row(c, yy);
        for (int x = 0; x < xEnd; x += 16) {
            __m128i lo[4], hi[4];
            for (int c = 0; c < j.ncomp; ++c)
                load16(j, c, rows[c], x, &lo[c], &hi[c]);
            // An RGB job has no fourth plane. The zeros merely give toRgb defined arguments, which
            // it does not use for that kind.
            if (j.ncomp < 4) {
                lo[3] = _mm_setzero_si128();
                hi[3] = _mm_setzero_si128();
            }
            __m128i rl, gl, bl, rh, gh, bh;
            toRgb(j, lo[0], lo[1], lo[2], lo[3], &rl, &gl, &bl);
            toRgb(j, hi[0], hi[1], hi[2], hi[3], &rh, &gh, &bh);
            // Each product is shifted before the sum, so the truncation matches lumaOf: white
            // gives 76 + 149 + 28 = 253.
            const __m128i yl = _mm_add_epi16(_mm_add_epi16(mulShift(rl, 77), mulShift(gl, 150)), mulShift(bl, 29));
            const __m128i yh = _mm_add_epi16(_mm_add_epi16(mulShift(rh, 77), mulShift(gh, 150)), mulShift(bh, 29));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(yRow + x), _mm_packus_epi16(yl, yh));
            if (!chromaRow)
                continue;
            const __m128i k128 = _mm_set1_epi16(128);
            // The differences are signed, but with 128 added they stay within 2 to 255, so the
            // saturating pack below alters none of them.
            const __m128i ul = _mm_add_epi16(_mm_sub_epi16(_mm_sub_epi16(mulShift(bl, 128), mulShift(rl, 43)), mulShift(gl, 85)), k128);
            const __m128i uh = _mm_add_epi16(_mm_sub_epi16(_mm_sub_epi16(mulShift(bh, 128), mulShift(rh, 43)), mulShift(gh, 85)), k128);
            const __m128i vl = _mm_add_epi16(_mm_sub_epi16(_mm_sub_epi16(mulShift(rl, 128), mulShift(gl, 107)), mulShift(bl, 21)), k128);
            const __m128i vh = _mm_add_epi16(_mm_sub_epi16(_mm_sub_epi16(mulShift(rh, 128), mulShift(gh, 107)), mulShift(bh, 21)), k128);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(uRow + x / 2), _mm_shuffle_epi8(_mm_packus_epi16(ul, uh), even));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(vRow + x / 2), _mm_shuffle_epi8(_mm_packus_epi16(vl, vh), even));
        }
    }
}

// 16 chroma samples of component c (1 or 2) for chroma columns x..x+15 of output row yy.
SSE41 inline __m128i chroma16(const ConvertJob& j, int c, int yy, int x)
{
    // x counts chroma columns here, so the output column is 2x. The source column is then 2x, x or
    // x / 2 for the ratios 1, 2 and 4.
    const uint8_t* p = j.plane[c] + int64_t(j.row(c, yy)) * j.pitch[c];
    const int ratio = j.hmax / j.h[c];
    if (ratio == 1) { // every second sample
        // The low byte of each 16-bit lane is the even-numbered sample. Masking off the odd one
        // keeps the pack from saturating.
        const __m128i mask = _mm_set1_epi16(0x00FF);
        const __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * x)), mask);
        const __m128i b = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * x + 16)), mask);
        return _mm_packus_epi16(a, b);
    }
    if (ratio == 2)
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
    const __m128i h = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + x / 2)); // each sample twice
    return _mm_unpacklo_epi8(h, h);
}

// xEnd has to be a multiple of 32, so that xEnd / 2 is filled by whole 16-byte stores.
SSE41 void yccRows(const ConvertJob& j, int xEnd)
{
    const int cw = j.width / 2;
    for (int yy = 0; yy < j.height; ++yy) {
        // Luma is copied from the same row and column without scaling. PlexaJPGD_ConvertOutput
        // turns away YCbCr jobs whose first component is not sampled at the maximum.
        std::memcpy(j.y + int64_t(yy) * j.width, j.plane[0] + int64_t(yy) * j.pitch[0], size_t(xEnd));
        if (yy & 1)
            continue;
        uint8_t* uRow = j.u + int64_t(yy / 2) * cw;
        uint8_t* vRow = j.v_ + int64_t(yy / 2) * cw;
        for (int x = 0; x < xEnd / 2; x += 16) {
            if (j.kind == ConvertKind::Grey) {
                // As an unsigned byte -128 is 128, the neutral chroma value the scalar code also
                // writes.
                _mm_storeu_si128(reinterpret_cast<__m128i*>(uRow + x), _mm_set1_epi8(-128));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(vRow + x), _mm_set1_epi8(-128));
            } else {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(uRow + x), chroma16(j, 1, yy, x));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(vRow + x), chroma16(j, 2, yy, x));
            }
        }
    }
}

} // namespace

int convertVector(const ConvertJob& j)
{
    // A grey job has one component, so the loop is empty for it.
    for (int c = (j.kind == ConvertKind::Grey ? 1 : 0); c < j.ncomp; ++c) {
        const int ratio = j.hmax / j.h[c];
        // The remainder test is needed beside the ratio test: 4 / 3 gives 1 and would pass for
        // equal sampling.
        if (j.hmax % j.h[c] != 0 || (ratio != 1 && ratio != 2 && ratio != 4))
            return 0;
    }
    if (j.kind == ConvertKind::YCbCr || j.kind == ConvertKind::Grey) {
        const int xEnd = j.width & ~31; // 16 chroma samples span 32 pixels
        yccRows(j, xEnd);
        return xEnd;
    }
    // A width of 56 gives 48 here but 32 on the YCbCr path; convertScalar takes over from that
    // column.
    const int xEnd = j.width & ~15;
    rgbRows(j, xEnd);
    return xEnd;
}

// Answers for the build alone. The CPU feature bit is a separate condition in PlexaJPGD_Create.
bool convertVectorAvailable()
{
    return true;
}

} // namespace plexa_jpgd

#else

namespace plexa_jpgd {

// Column 0 as the first one left makes convertScalar do the whole picture.
int convertVector(const ConvertJob&)
{
    return 0;
}

bool convertVectorAvailable()
{
    return false;
}

} // namespace plexa_jpgd

#endif
