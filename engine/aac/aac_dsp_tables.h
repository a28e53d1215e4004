// Fixed-point constants of the AAC signal-processing stages (generated, see tools/).
#pragma once

#include <cstdint>

extern const int32_t kAacPow2Frac[4];          // 2^(i/4), Q30
extern const int32_t kAacPow43Small[4][16];    // j^(4/3) 2^(i/4): Q28 for j < 4, Q25 from 4
extern const int32_t kAacPow43Mid[48];         // j^(4/3) for j = 16..63, Q23
extern const int32_t kAacPoly43Low[5];         // x^(4/3) polynomial below sqrt(1/2)
extern const int32_t kAacPoly43High[5];        // and from sqrt(1/2)
extern const int32_t kAacPow2Exp[8];           // powers of 2^(4/3): exponent
extern const int32_t kAacPow2FracR[8];         // and Q31 fraction
extern const int32_t kAacIntensityFactor[2][4]; // [book - 14][p & 3], Q30
extern const int32_t kAacTnsInvQuant[2][16];   // [resolution - 3][coefficient & 15], Q31
extern const int32_t kAacSineLong[1024];       // rising window halves, Q31
extern const int32_t kAacSineShort[128];
extern const int32_t kAacKbdLong[1024];
extern const int32_t kAacKbdShort[128];
extern const int32_t kAacPreTwiddle1024[1024]; // per k: cA, sA, cB, sB (Q30)
extern const int32_t kAacPreTwiddle128[128];
extern const int32_t kAacPostTwiddle[514];     // 257 pairs (cos t + sin t, sin t), Q30
extern const int32_t kAacFftTwiddle512[1008];  // passes g = 8, 32, 128: per j three pairs
extern const int32_t kAacFftTwiddle64[120];    // passes g = 4, 16

// TNS band limits by sampling index: long LC/main, short LC/main, long SSR, short SSR.
constexpr uint8_t kAacTnsMaxBands[12][4] = {
    {31, 9, 28, 7}, {31, 9, 28, 7}, {34, 10, 27, 7}, {40, 14, 26, 6},
    {42, 14, 26, 6}, {51, 14, 26, 6}, {46, 14, 29, 7}, {46, 14, 29, 7},
    {42, 14, 23, 8}, {42, 14, 23, 8}, {42, 14, 23, 8}, {39, 14, 19, 7}};
