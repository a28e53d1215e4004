// Inverse transform (DCT-IV through a complex FFT of half the size), windowing and
// overlap-add of the AAC decoder.
#include "engine/aac/aac_dsp.h"
#include "engine/aac/aac_dsp_tables.h"
#include "engine/aac/aac_fixed.h"

#include <cstring>

namespace {

constexpr int32_t kSqrtHalf = 0x5A82799A; // sqrt(1/2), Q31

// Input scaled down by 2^sh for headroom, rounded.
inline int32_t headroom(int32_t v, int sh)
{
    return sh ? shrr(v, sh) : v;
}

void preTwiddle(int32_t* x, int n, int sh)
{
    const int32_t* tw = n == 1024 ? kAacPreTwiddle1024 : kAacPreTwiddle128;
    for (int k = 0; k < n / 4; ++k, tw += 4) {
        const int32_t cA = tw[0], sA = tw[1], cB = tw[2], sB = tw[3];
        const int32_t p = headroom(x[2 * k], sh), q = headroom(x[2 * k + 1], sh);
        const int32_t r = headroom(x[n - 1 - 2 * k], sh), u = headroom(x[n - 2 - 2 * k], sh);
        int32_t t = hmulr(sA, p + r);
        x[2 * k + 1] = hmulr(cA, r) - t;
        x[2 * k] = hmulr(cA - 2 * sA, p) + t;
        t = hmulr(sB, u + q);
        x[n - 1 - 2 * k] = hmulr(cB, q) - t;
        x[n - 2 - 2 * k] = hmulr(cB - 2 * sB, u) + t;
    }
}

// Index pairs (i < j, j the bit reversal of i) of an FFT of `count` points, made at
// compile time.
struct SwapList {
    uint16_t first[256], second[256];
    int count;
};

constexpr SwapList bitReversePairs(int points)
{
    SwapList s{};
    int bits = 0;
    while ((1 << bits) < points)
        ++bits;
    for (int i = 0; i < points; ++i) {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            if ((i >> b) & 1)
                r |= 1 << (bits - 1 - b);
        if (i < r) {
            s.first[s.count] = uint16_t(i);
            s.second[s.count] = uint16_t(r);
            ++s.count;
        }
    }
    return s;
}

constexpr SwapList kBitReverse512 = bitReversePairs(512);
constexpr SwapList kBitReverse64 = bitReversePairs(64);

// Puts the complex values (re, im pairs) in bit-reversed order.
void bitReverse(int32_t* x, const SwapList& pairs)
{
    for (int p = 0; p < pairs.count; ++p) {
        int32_t* a = x + 2 * pairs.first[p];
        int32_t* b = x + 2 * pairs.second[p];
        const int32_t t0 = a[0], t1 = a[1];
        a[0] = b[0];
        a[1] = b[1];
        b[0] = t0;
        b[1] = t1;
    }
}

// 4-point DFT of four complex values in bit-reversed order, unscaled.
inline void dft4(int32_t* e)
{
    const int32_t ar = e[0] + e[2], ai = e[1] + e[3];
    const int32_t br = e[0] - e[2], bi = e[1] - e[3];
    const int32_t cr = e[4] + e[6], ci = e[5] + e[7];
    const int32_t dr = e[4] - e[6], di = e[5] - e[7];
    e[0] = ar + cr;
    e[1] = ai + ci;
    e[4] = ar - cr;
    e[5] = ai - ci;
    e[2] = br + di;
    e[3] = bi - dr;
    e[6] = br - di;
    e[7] = bi + dr;
}

void radix4First(int32_t* x, int count)
{
    for (int i = 0; i < count; i += 4)
        dft4(x + 2 * i);
}

// 8-point DFTs of runs in bit-reversed order, scaled by 1/2.
void radix8First(int32_t* x, int count)
{
    for (int i = 0; i < count; i += 8) {
        int32_t* e = x + 2 * i;
        dft4(e);
        dft4(e + 8);
        int32_t er[4], ei[4], orr[4], oi[4];
        for (int k = 0; k < 4; ++k) {
            er[k] = shrr(e[2 * k], 1);
            ei[k] = shrr(e[2 * k + 1], 1);
        }
        const int32_t* o = e + 8;
        orr[0] = shrr(o[0], 1);
        oi[0] = shrr(o[1], 1);
        orr[1] = hmulr(o[2] + o[3], kSqrtHalf); // x (1 - i) / sqrt 2
        oi[1] = hmulr(o[3] - o[2], kSqrtHalf);
        orr[2] = shrr(o[5], 1);                   // x (-i)
        oi[2] = -shrr(o[4], 1);
        orr[3] = hmulr(o[7] - o[6], kSqrtHalf);   // x (-1 - i) / sqrt 2
        oi[3] = hmulr(-(o[6] + o[7]), kSqrtHalf);
        for (int k = 0; k < 4; ++k) {
            e[2 * k] = er[k] + orr[k];
            e[2 * k + 1] = ei[k] + oi[k];
            e[2 * k + 8] = er[k] - orr[k];
            e[2 * k + 9] = ei[k] - oi[k];
        }
    }
}

inline void rotate(int32_t& re, int32_t& im, const int32_t* tw)
{
    const int32_t u = tw[0], w = tw[1];
    const int32_t h = hmulr(w, re + im);
    const int32_t r = hmulr(u + 2 * w, re) - h;
    im = hmulr(u, im) + h;
    re = r;
}

void radix4Pass(int32_t* x, int count, int g, const int32_t* tw)
{
    for (int s = 0; s < count; s += 4 * g) {
        for (int j = 0; j < g; ++j) {
            int32_t* v0 = x + 2 * (s + j);
            int32_t* v1 = v0 + 2 * g;
            int32_t* v2 = v0 + 4 * g;
            int32_t* v3 = v0 + 6 * g;
            const int32_t* t = tw + 6 * j;
            int32_t br = v1[0], bi = v1[1], cr = v2[0], ci = v2[1], dr = v3[0], di = v3[1];
            rotate(br, bi, t);
            rotate(cr, ci, t + 2);
            rotate(dr, di, t + 4);
            const int32_t ar = shrr(v0[0], 2), ai = shrr(v0[1], 2);
            const int32_t sr = ar - br, si = ai - bi;
            const int32_t tr = ar + br, ti = ai + bi;
            const int32_t mr = cr + dr, mi = ci + di;
            const int32_t nr = cr - dr, ni = ci - di;
            v0[0] = tr + mr;
            v0[1] = ti + mi;
            v2[0] = tr - mr;
            v2[1] = ti - mi;
            v1[0] = sr + ni;
            v1[1] = si - nr;
            v3[0] = sr - ni;
            v3[1] = si + nr;
        }
    }
}

// The post-twiddle output from its exact 64-bit sum of Q30 products, scaled down by
// `shift` bits with rounding and limited to 31 bits (so two windowed terms and the overlap
// add up without overflow).
inline int32_t postOut(int64_t v, int shift)
{
    const int64_t r = (v + (int64_t(1) << (shift - 1))) >> shift;
    return r > 0x3FFFFFFF ? 0x3FFFFFFF : (r < -0x40000000 ? -0x40000000 : int32_t(r));
}

// Each output keeps kAacSynthesisExtraBits more fraction bits than the quarter scale of a
// Q30 product would, and has the headroom shift sh of the input restored.
void postTwiddle(int32_t* x, int n, int sh)
{
    const int step = n == 1024 ? 2 : 16;
    const int shift = 32 - kAacSynthesisExtraBits - sh;
    const int32_t* tw = kAacPostTwiddle;
    int64_t cp = tw[0], sn = tw[1];
    for (int k = 0; k < n / 4; ++k) {
        const int64_t p = x[2 * k], q = x[2 * k + 1];
        const int64_t u = x[n - 2 - 2 * k], r = -int64_t(x[n - 1 - 2 * k]);
        int64_t t = sn * (p + q);
        const int64_t a = t - cp * q;
        const int64_t b = t + (cp - 2 * sn) * p;
        tw += step;
        cp = tw[0];
        sn = tw[1];
        t = sn * (u + r);
        const int64_t c = t - cp * r;
        const int64_t d = t + (cp - 2 * sn) * u;
        x[n - 1 - 2 * k] = postOut(a, shift);
        x[2 * k] = postOut(b, shift);
        x[n - 2 - 2 * k] = postOut(c, shift);
        x[2 * k + 1] = postOut(d, shift);
    }
}

// One windowed term: the rounded product of a Q31 window value with X, or X / 2 where the
// window is 1.
inline int32_t term(int32_t w, int32_t v) { return hmulr(w, v); }
inline int32_t half(int32_t v) { return shrr(v, 1); }

const int32_t* longWindow(int shape) { return shape ? kAacKbdLong : kAacSineLong; }
const int32_t* shortWindow(int shape) { return shape ? kAacKbdShort : kAacSineShort; }

} // namespace

void aacDct4(int32_t* x, int n, int guardBits)
{
    const int sh = guardBits < 4 ? 4 - (guardBits < 0 ? 0 : guardBits) : 0;
    preTwiddle(x, n, sh);
    if (n == 1024) {
        bitReverse(x, kBitReverse512);
        radix8First(x, 512);
        radix4Pass(x, 512, 8, kAacFftTwiddle512);
        radix4Pass(x, 512, 32, kAacFftTwiddle512 + 48);
        radix4Pass(x, 512, 128, kAacFftTwiddle512 + 240);
    } else {
        bitReverse(x, kBitReverse64);
        radix4First(x, 64);
        radix4Pass(x, 64, 4, kAacFftTwiddle64);
        radix4Pass(x, 64, 16, kAacFftTwiddle64 + 24);
    }
    postTwiddle(x, n, sh);
}

void aacOverlapAdd(const int32_t* x, int seq, int prevShape, int shape, int32_t* overlap,
                   int16_t* out, int stride)
{
    auto emit = [&](int k, int32_t sum) {
        out[k * stride] = sat16(shrr(sum, 3 + kAacSynthesisExtraBits));
    };
    if (seq == 2) {
        // Eight short windows on a 2048-sample axis; terms from 448 to 1599 gather here.
        int32_t acc[1152];
        std::memset(acc, 0, sizeof(acc));
        const int32_t* ws = shortWindow(shape);
        for (int w = 0; w < 8; ++w) {
            const int32_t* xw = x + 128 * w;
            const int32_t* w1 = w == 0 ? shortWindow(prevShape) : ws;
            int32_t* a = acc + 128 * w;       // first half at 448 + 128 w
            for (int k = 0; k < 64; ++k)
                a[k] = aacSub(a[k], term(w1[k], xw[64 + k]));
            for (int k = 64; k < 128; ++k)
                a[k] = aacAdd(a[k], term(w1[k], xw[191 - k]));
            int32_t* b = acc + 128 + 128 * w; // second half at 576 + 128 w
            for (int j = 0; j < 64; ++j)
                b[j] = aacAdd(b[j], term(ws[127 - j], xw[63 - j]));
            for (int j = 64; j < 128; ++j)
                b[j] = aacAdd(b[j], term(ws[127 - j], xw[j - 64]));
        }
        for (int k = 0; k < 448; ++k)
            emit(k, overlap[k]);
        for (int k = 448; k < 1024; ++k)
            emit(k, aacAdd(overlap[k], acc[k - 448]));
        for (int j = 0; j < 576; ++j)
            overlap[j] = acc[j + 1024 - 448];
        for (int j = 576; j < 1024; ++j)
            overlap[j] = 0;
        return;
    }

    // Samples of the first half: y[k] = -X[512 + k] (k < 512), X[1535 - k] (k >= 512).
    if (seq == 3) {
        const int32_t* wp = shortWindow(prevShape);
        for (int k = 0; k < 448; ++k)
            emit(k, overlap[k]);
        for (int k = 448; k < 512; ++k)
            emit(k, aacSub(overlap[k], term(wp[k - 448], x[512 + k])));
        for (int k = 512; k < 576; ++k)
            emit(k, aacAdd(overlap[k], term(wp[k - 448], x[1535 - k])));
        for (int k = 576; k < 1024; ++k)
            emit(k, aacAdd(overlap[k], half(x[1535 - k])));
    } else {
        const int32_t* wp = longWindow(prevShape);
        for (int k = 0; k < 512; ++k)
            emit(k, aacSub(overlap[k], term(wp[k], x[512 + k])));
        for (int k = 512; k < 1024; ++k)
            emit(k, aacAdd(overlap[k], term(wp[k], x[1535 - k])));
    }

    // New overlap from the second half: z[j] = X[511 - j] (j < 512), X[j - 512] (j >= 512).
    if (seq == 1) {
        const int32_t* wc = shortWindow(shape);
        for (int j = 0; j < 448; ++j)
            overlap[j] = half(x[511 - j]);
        for (int j = 448; j < 512; ++j)
            overlap[j] = term(wc[575 - j], x[511 - j]);
        for (int j = 512; j < 576; ++j)
            overlap[j] = term(wc[575 - j], x[j - 512]);
        for (int j = 576; j < 1024; ++j)
            overlap[j] = 0;
    } else {
        const int32_t* wc = longWindow(shape);
        for (int j = 0; j < 512; ++j)
            overlap[j] = term(wc[1023 - j], x[511 - j]);
        for (int j = 512; j < 1024; ++j)
            overlap[j] = term(wc[1023 - j], x[j - 512]);
    }
}
