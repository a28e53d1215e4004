/*
 * Turns one block of bit-packed values into samples: the values are read most significant bit
 * first, and unless the block is raw each is added to its reference sample, less the bias, and
 * clamped. Three versions fall back on one another: AVX2 hands blocks it cannot load whole to
 * SSE2, and SSE2 hands short or interleaved ones to the plain code. Nothing here checks the
 * processor, so the caller must pick a version it supports. The caller's array ends up with the
 * values as read, before prediction, in every version.
 */
#include "rvplayModule/stream/zelStreamDecoder/rawunpack/RawUnpackRows.h"

#include <immintrin.h>

namespace rawunpack {

namespace {

inline int32_t clampSample(int32_t s, int32_t maxValue)
{
    return s < 0 ? 0 : s > maxValue ? maxValue : s;
}

// Values to samples, one at a time.
void storePlain(const BlockJob& job, const int32_t* values, int from)
{
    for (int i = from; i < job.count; ++i) {
        int32_t s = values[i];
        if (!job.raw) {
            // The reference is indexed with the same step as the destination, counted in samples
            // and not bytes. A raw block has a null reference, so it must not be touched outside
            // this branch.
            const int32_t ref = job.wide ? static_cast<const uint16_t*>(job.reference)[i * job.step]
                                         : static_cast<const uint8_t*>(job.reference)[i * job.step];
            // With width 4 and offset 0 the bias is 8: a value of 10 over a reference of 100 gives
            // 102, a value of 3 gives 95.
            s = clampSample(ref + s - job.bias, job.maxValue);
        }
        if (job.wide)
            static_cast<uint16_t*>(job.destination)[i * job.step] = uint16_t(s);
        else
            static_cast<uint8_t*>(job.destination)[i * job.step] = uint8_t(s);
    }
}

// The vector paths load and store 32 adjacent samples whole, so a shorter block would be overrun
// and a step of 2 would overwrite the samples in between.
bool vectorBlock(const BlockJob& job) { return job.count == 32 && job.step == 1; }

} // namespace

void readValuesPlain(const BlockJob& job, int32_t* values)
{
    const uint8_t* p = job.bits;
    // Shifting a 32-bit one by 32 is undefined in C++, hence the separate case. Width 0 gives mask
    // 0: no byte is read and each value is 0.
    const uint32_t mask = job.width >= 32 ? 0xFFFFFFFFu : (1u << job.width) - 1;
    uint64_t acc = 0;
    int have = 0;
    for (int i = 0; i < job.count; ++i) {
        // The low bits of the accumulator counted by `have` are still unread; older ones drift
        // upwards and the mask drops them. With width 3 the byte 0xB1 (10110001) gives 5, then 4,
        // and its last two bits wait for the next byte. At most width + 7 bits are pending, which
        // fits 64.
        while (have < job.width) {
            acc = (acc << 8) | *p++;
            have += 8;
        }
        values[i] = int32_t(uint32_t(acc >> (have - job.width)) & mask);
        have -= job.width;
    }
}

void decodeBlockPlain(const BlockJob& job, int32_t* values)
{
    readValuesPlain(job, values);
    storePlain(job, values, 0);
}

// ---- SSE2: values read one at a time, sums and clamping four at a time ---------------------

__attribute__((target("sse2"))) static __m128i clampSse2(__m128i s, __m128i maxValue)
{
    // SSE2 has no 32-bit minimum or maximum, so comparison masks select the lanes: those not above
    // zero become 0, those over the limit take the limit.
    s = _mm_and_si128(s, _mm_cmpgt_epi32(s, _mm_setzero_si128()));
    const __m128i over = _mm_cmpgt_epi32(s, maxValue);
    return _mm_or_si128(_mm_and_si128(over, maxValue), _mm_andnot_si128(over, s));
}

__attribute__((target("sse2"))) void decodeBlockSse2(const BlockJob& job, int32_t* values)
{
    readValuesPlain(job, values);
    if (!vectorBlock(job)) {
        storePlain(job, values, 0);
        return;
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i maxValue = _mm_set1_epi32(job.maxValue);
    const __m128i bias = _mm_set1_epi32(job.bias);
    for (int g = 0; g < 32; g += 8) {
        __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + g));
        __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + g + 4));
        if (!job.raw) {
            __m128i refLo, refHi;
            if (job.wide) {
                const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(static_cast<const uint16_t*>(job.reference) + g));
                refLo = _mm_unpacklo_epi16(r, zero);
                refHi = _mm_unpackhi_epi16(r, zero);
            } else {
                const __m128i r8 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(static_cast<const uint8_t*>(job.reference) + g)), zero);
                refLo = _mm_unpacklo_epi16(r8, zero);
                refHi = _mm_unpackhi_epi16(r8, zero);
            }
            lo = clampSse2(_mm_add_epi32(_mm_sub_epi32(lo, bias), refLo), maxValue);
            hi = clampSse2(_mm_add_epi32(_mm_sub_epi32(hi, bias), refHi), maxValue);
        }
        if (job.wide) {
            // Unsigned 16-bit packing through the signed one: shift into range and back.
            const __m128i shift = _mm_set1_epi32(32768);
            // For example 40000 becomes 7232, passes the signed pack unchanged, and flipping the
            // top bit makes it 40000 again.
            const __m128i packed = _mm_packs_epi32(_mm_sub_epi32(lo, shift), _mm_sub_epi32(hi, shift));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(static_cast<uint16_t*>(job.destination) + g),
                             _mm_xor_si128(packed, _mm_set1_epi16(int16_t(0x8000))));
        } else {
            const __m128i words = _mm_packs_epi32(lo, hi);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(static_cast<uint8_t*>(job.destination) + g),
                             _mm_packus_epi16(words, words));
        }
    }
}

// ---- AVX2: eight values gathered and shifted out at a time -------------------------------

__attribute__((target("avx2"))) void decodeBlockAvx2(const BlockJob& job, int32_t* values)
{
    // The last gather reads four bytes from the last value's first byte.
    const bool loadsInside = job.bits + ((31 * job.width) >> 3) + 4 <= job.end;
    // A 32-bit word shifted left by up to 7 bits still has 25 valid ones, which sets the width
    // limit. At width 14 the last gather starts at byte 54 and ends at 58 although the block is 56
    // bytes long, so a block at the very end of the input takes the SSE2 path.
    if (!vectorBlock(job) || !loadsInside || job.width > 25) {
        decodeBlockSse2(job, values);
        return;
    }
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i width = _mm256_set1_epi32(job.width);
    // For width 0 this count is 32, and the variable shift then yields 0, as the plain reader
    // does.
    const __m256i down = _mm256_set1_epi32(32 - job.width);
    const __m256i seven = _mm256_set1_epi32(7);
    // The gather loads little-endian words; reversing their bytes puts the first stream byte on
    // top. The shuffle works within each 128-bit half, so the pattern is given twice.
    const __m256i swap = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12,
                                          3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    const __m256i bias = _mm256_set1_epi32(job.bias);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i maxValue = _mm256_set1_epi32(job.maxValue);
    // The sums are kept until the whole block is computed, so all reference samples are loaded
    // before the first store.
    __m256i sums[4];
    for (int g = 0; g < 4; ++g) {
        // Value k starts at bit k * width. At width 14 value 3 starts at bit 42: byte 5, bit 2, so
        // its word is shifted left by 2 and then right by 18.
        const __m256i bit = _mm256_mullo_epi32(_mm256_add_epi32(lane, _mm256_set1_epi32(8 * g)), width);
        const __m256i byte = _mm256_srli_epi32(bit, 3);
        __m256i word = _mm256_i32gather_epi32(reinterpret_cast<const int*>(job.bits), byte, 1);
        word = _mm256_shuffle_epi8(word, swap);
        word = _mm256_srlv_epi32(_mm256_sllv_epi32(word, _mm256_and_si256(bit, seven)), down);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(values + 8 * g), word);
        if (!job.raw) {
            const __m256i ref = job.wide
                ? _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(static_cast<const uint16_t*>(job.reference) + 8 * g)))
                : _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(static_cast<const uint8_t*>(job.reference) + 8 * g)));
            word = _mm256_add_epi32(_mm256_sub_epi32(word, bias), ref);
            word = _mm256_min_epi32(_mm256_max_epi32(word, zero), maxValue);
        }
        sums[g] = word;
    }
    // The pack works on each 128-bit half, leaving the quarters in the order 0, 2, 1, 3; the
    // permutation 0xD8 puts them back in sequence. The byte pack below needs the same repair.
    const __m256i p01 = _mm256_permute4x64_epi64(_mm256_packus_epi32(sums[0], sums[1]), 0xD8);
    const __m256i p23 = _mm256_permute4x64_epi64(_mm256_packus_epi32(sums[2], sums[3]), 0xD8);
    if (job.wide) {
        auto* out = static_cast<uint16_t*>(job.destination);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), p01);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16), p23);
    } else {
        const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(p01, p23), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(job.destination), bytes);
    }
}

} // namespace rawunpack
