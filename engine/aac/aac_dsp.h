// Building blocks of the AAC signal-processing stages, visible to tests.
#pragma once

#include "engine/aac/aac_fixed.h"

#include <cstdint>

// Saturating shift of a non-negative value: left by -shift (at most 31) with saturation to
// 0x7FFFFFFF, or right by shift (at most 31) rounded to nearest.
inline int32_t aacShiftSaturate(int32_t y, int shift)
{
    if (shift <= 0) {
        const int l = -shift > 31 ? 31 : -shift;
        return y > (0x7FFFFFFF >> l) ? 0x7FFFFFFF : shl(y, l);
    }
    const int r = shift > 31 ? 31 : shift;
    return int32_t((uint32_t(y) + (1u << (r - 1))) >> r);
}
// Rescales n quantised values in place: sign(q) |q|^(4/3) 2^((sf - 100) / 4) in Q5.
// Returns the OR of the result magnitudes.
uint32_t aacRescaleBand(int32_t* c, int n, int sf);
// 1 / sqrt(x) in Q29 for x in 0x10000000..0x40000000 (Q30), saturated to 0x3FFFFFFF.
int32_t aacInverseRoot(int32_t x);
// Scales a band of noise to the energy given by sf; returns the OR of the magnitudes.
uint32_t aacScaleNoiseBand(int32_t* c, int n, int sf);
// TNS: Q20 LPC coefficients a[0..order-1] from the stored coefficients.
void aacTnsLpc(const int8_t* coef, int order, int resolution, int32_t* a);
// TNS all-pole filter over n values from x with the given step; h is the history.
uint32_t aacTnsFilter(int32_t* x, int n, int step, const int32_t* a, int order, int32_t* h);

// Fraction bits the synthesis keeps below the final output step: the transform's output and
// the overlap are 2^kAacSynthesisExtraBits times finer than the 16-bit samples' eighth, so
// the samples are rounded once from nearly exact sums.
constexpr int kAacSynthesisExtraBits = 3;

// DCT-IV of n = 1024 or 128 values in place, with headroom handling for guardBits < 4.
// The result is -2^kAacSynthesisExtraBits / 2048 (n = 1024) or / 256 (n = 128) times the
// plain DCT-IV sum, rounded.
void aacDct4(int32_t* x, int n, int guardBits);
// Windowing and overlap-add of a transformed block: writes 1024 samples to out[k * stride]
// and replaces the overlap. windowSequence 0..3; shapes 0 sine, 1 KBD.
void aacOverlapAdd(const int32_t* x, int windowSequence, int prevShape, int shape,
                   int32_t* overlap, int16_t* out, int stride);
