// A plain double-precision AAC decoder for the tests: it works from the descriptions that
// our encoder wrote (not from the bitstream) and follows the textbook formulas of
// rescaling, joint stereo, TNS, the inverse MDCT and the windows.
#pragma once

#include "tests/fixtures/aac_fixtures.h"

#include "engine/aac/aac_dsp_tables.h"
#include "engine/aac/aac_tables.h"

#include <cmath>
#include <vector>

namespace aacref {

// Turns one element's quantised values into 1024 samples per channel in double precision.
// decodeElement drives the chain: dequantise both channels, undo joint stereo, then run TNS and
// synthesise on each channel alone. The stereo step needs both spectra before either is filtered,
// so this order is fixed. ChannelState is what lasts between blocks, so a stream's blocks must be
// decoded in order with the same states. Noise bands stay zero, and the output is neither rounded
// nor clipped.
constexpr double kPi = 3.14159265358979323846;

// Sums the power series of I0, where each term is the one before times (x / 2k)^2. Terms grow
// while k < x / 2 and shrink afterwards, so the loop ends once a term is too small to change a
// double. For x = 0 the first term is 0 and the result is 1.
inline double besselI0(double x)
{
    double sum = 1, term = 1;
    for (int k = 1; k < 200; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
        if (term < sum * 1e-18)
            break;
    }
    return sum;
}

// Rising half of the sine or KBD window of total length 2 * half.
inline std::vector<double> window(int half, int shape)
{
    std::vector<double> w(static_cast<size_t>(half));
    if (shape == 0) {
        for (int n = 0; n < half; ++n)
            w[size_t(n)] = std::sin(kPi / (2 * half) * (n + 0.5));
        return w;
    }
    const double alpha = half == 1024 ? 4 : 6;
    // The kernel has half + 1 points and is symmetric, but only the first half of them enter the
    // running sum below. That makes w[n]^2 + w[half - 1 - n]^2 equal 1, which overlap-add needs to
    // cancel the aliasing.
    std::vector<double> k(static_cast<size_t>(half) + 1);
    double total = 0;
    for (int n = 0; n <= half; ++n) {
        const double r = (n - half / 2.0) / (half / 2.0);
        k[size_t(n)] = besselI0(kPi * alpha * std::sqrt(1 - r * r));
        total += k[size_t(n)];
    }
    double acc = 0;
    for (int n = 0; n < half; ++n) {
        acc += k[size_t(n)];
        w[size_t(n)] = std::sqrt(acc / total);
    }
    return w;
}

// x[n] = 2/N sum X[k] cos(2 pi / N (n + n0)(k + 1/2)), N = 2 * spectrum length.
inline std::vector<double> imdct(const double* spec, int half)
{
    // A direct double sum with no fast transform: a long block takes 1024 x 2048 cosines. The
    // phase offset n0 is 512.5 for long and 64.5 for short blocks.
    const int n2 = 2 * half;
    const double n0 = (half + 1) / 2.0;
    std::vector<double> out(static_cast<size_t>(n2));
    for (int n = 0; n < n2; ++n) {
        double s = 0;
        for (int k = 0; k < half; ++k)
            s += spec[k] * std::cos(2 * kPi / n2 * (n + n0) * (k + 0.5));
        out[size_t(n)] = 2.0 / n2 * s;
    }
    return out;
}

// One per channel. A new state has a silent overlap and the sine shape (0), and synthesise
// replaces both after each block. A copy is independent, so a block can be tried on a copy and
// dropped.
struct ChannelState {
    std::vector<double> overlap = std::vector<double>(1024, 0.0);
    int prevShape = 0;
};

inline const AacSwbTable& swbOf(const aacfx::IcsSpec& ics, int sampIdx)
{
    return ics.windowSequence == 2 ? kAacSwbShort[sampIdx] : kAacSwbLong[sampIdx];
}

// Calls fn with the band's index in the per-band arrays, its first line in the 1024-line spectrum
// and its width. Windows of a group share the index while the line position moves on: with maxSfb
// 10 and groups of 3 and 5 windows, band 2 of window 3 has index 12 and starts at 384 + offset[2].
// Lines above maxSfb are not visited.
template <typename Fn>
void forEachBand(const aacfx::IcsSpec& ics, int sampIdx, Fn fn)
{
    const AacSwbTable& swb = swbOf(ics, sampIdx);
    const int winLen = ics.windowSequence == 2 ? 128 : 1024;
    int win = 0;
    for (int g = 0; g < ics.numGroups(); ++g)
        for (int w = 0; w < ics.groupLength(g); ++w, ++win)
            for (int b = 0; b < ics.maxSfb; ++b)
                fn(g * ics.maxSfb + b, win * winLen + swb.offset[b], swb.offset[b + 1] - swb.offset[b]);
}

inline std::vector<double> dequantise(const aacfx::ChannelSpec& c, int sampIdx)
{
    const std::vector<int32_t> q = aacfx::parsedSpectrum(c, sampIdx);
    std::vector<double> x(1024, 0.0);
    forEachBand(c.ics, sampIdx, [&](int idx, int first, int width) {
        const int book = c.books[size_t(idx)];
        // Only books 1 to 11 carry spectral values; for the others the scale factor entry is no
        // gain, and the lines stay zero.
        if (book < 1 || book > 11)
            return;
        const double scale = std::pow(2.0, (c.scaleFactors[size_t(idx)] - 100) / 4.0);
        for (int i = first; i < first + width; ++i) {
            // The power is taken of the magnitude, since a negative base would give NaN. For q =
            // -8 and scale factor 104, 8^(4/3) = 16 times 2^(4/4) = 2 gives -32.
            const double a = std::pow(std::fabs(double(q[size_t(i)])), 4.0 / 3) * scale;
            x[size_t(i)] = q[size_t(i)] < 0 ? -a : a;
        }
    });
    return x;
}

inline void jointStereo(const aacfx::ElementSpec& e, int sampIdx, std::vector<double>& l,
                        std::vector<double>& r)
{
    // A band index means the same lines in both channels only under a common window; the loop
    // below relies on that by using channel 1's layout for both.
    if (!e.commonWindow)
        return;
    const aacfx::ChannelSpec& c1 = e.ch[1];
    forEachBand(c1.ics, sampIdx, [&](int idx, int first, int width) {
        const int book = c1.books[size_t(idx)];
        const bool bit = e.msMaskPresent == 2 || (e.msMaskPresent == 1 && e.msMask[size_t(idx)]);
        if (book == 14 || book == 15) {
            // Book 15 is in phase and 14 out of phase. A flag under mask 1 flips the sign, while
            // mask 2 leaves it alone. A scale factor of 4 halves the left value and -4 doubles it.
            double sign = book == 15 ? 1 : -1;
            if (e.msMaskPresent == 1 && e.msMask[size_t(idx)])
                sign = -sign;
            const double scale = sign * std::pow(0.5, 0.25 * c1.scaleFactors[size_t(idx)]);
            for (int i = first; i < first + width; ++i)
                r[size_t(i)] = l[size_t(i)] * scale;
        } else if (book != 13 && bit) {
            for (int i = first; i < first + width; ++i) {
                const double m = l[size_t(i)], s = r[size_t(i)];
                l[size_t(i)] = m + s;
                r[size_t(i)] = m - s;
            }
        }
    });
}

inline void tns(const aacfx::ChannelSpec& c, int sampIdx, std::vector<double>& x)
{
    if (!c.tns)
        return;
    const bool isShort = c.ics.windowSequence == 2;
    const AacSwbTable& swb = swbOf(c.ics, sampIdx);
    const int limit = std::min<int>(kAacTnsMaxBands[sampIdx][isShort ? 1 : 0], c.ics.maxSfb);
    const int maxOrder = isShort ? 7 : 12;
    size_t filter = 0, coef = 0;
    for (int w = 0; w < (isShort ? 8 : 1); ++w) {
        // Filters are stacked downwards from the top band. With 49 bands, a first length of 29
        // covers bands 20 to 48; if limit is 20, both ends clamp to offset[20] and the region is
        // empty.
        int bottom = swb.bands;
        for (int f = 0; f < c.tnsFilters[w]; ++f, ++filter) {
            const int top = bottom;
            bottom = std::max(top - c.tnsLength[filter], 0);
            const int stored = c.tnsOrder[filter];
            const int order = std::min(stored, maxOrder);
            const int res = c.tnsRes[w];
            std::vector<double> lpc(size_t(order) + 1, 0.0), b(size_t(order) + 1);
            lpc[0] = 1;
            for (int m = 1; m <= order; ++m) {
                const int v = c.tnsCoef[coef + size_t(m - 1)];
                // The divisor depends on the sign because the code range is lopsided: at 4 bits, 7
                // gives sin(7 pi / 15) and -8 gives sin(-8 pi / 17), both short of 1 in size.
                const double fac = v >= 0 ? ((1 << (res - 1)) - 0.5) / (kPi / 2)
                                          : ((1 << (res - 1)) + 0.5) / (kPi / 2);
                const double k = std::sin(v / fac);
                // Step-up recursion from reflection to direct-form coefficients. It goes through b
                // because each new value needs two old ones, lpc[i] and lpc[m - i].
                for (int i = 1; i < m; ++i)
                    b[size_t(i)] = lpc[size_t(i)] + k * lpc[size_t(m - i)];
                for (int i = 1; i < m; ++i)
                    lpc[size_t(i)] = b[size_t(i)];
                lpc[size_t(m)] = k;
            }
            // Advances by the stored order, not the clamped one, and before the skip below;
            // otherwise the next filter would read this one's leftover coefficients.
            coef += size_t(stored);
            const int start = swb.offset[std::min(bottom, limit)];
            const int end = swb.offset[std::min(top, limit)];
            if (end <= start || order == 0)
                continue;
            double* base = x.data() + (isShort ? 128 * w : 0);
            std::vector<double> state(size_t(order), 0.0);
            const bool down = c.tnsDirection[filter] != 0;
            for (int n = 0; n < end - start; ++n) {
                double& v = base[down ? end - 1 - n : start + n];
                double y = v;
                // All-pole filter: state holds the latest outputs, newest first, and starts at
                // zero for each filter.
                for (int i = 1; i <= order; ++i)
                    y -= lpc[size_t(i)] * state[size_t(i - 1)];
                for (int i = order - 1; i > 0; --i)
                    state[size_t(i)] = state[size_t(i - 1)];
                state[0] = y;
                v = y;
            }
        }
    }
}

// Windowing and overlap-add of one channel: 1024 output samples.
inline std::vector<double> synthesise(const std::vector<double>& spec, const aacfx::IcsSpec& ics,
                                      ChannelState& st)
{
    std::vector<double> full(2048, 0.0);
    const int seq = ics.windowSequence, shape = ics.windowShape, prev = st.prevShape;
    if (seq == 2) {
        const auto wPrev = window(128, prev), wCur = window(128, shape);
        for (int w = 0; w < 8; ++w) {
            const auto t = imdct(spec.data() + 128 * w, 128);
            for (int n = 0; n < 256; ++n) {
                // Only the first short window rises with the previous block's shape. The eight
                // windows span samples 448 to 1599, so the rest of full stays zero.
                const double win = n < 128 ? (w == 0 ? wPrev : wCur)[size_t(n)] : wCur[size_t(255 - n)];
                full[size_t(448 + 128 * w + n)] += t[size_t(n)] * win;
            }
        }
    } else {
        const auto t = imdct(spec.data(), 1024);
        const auto lPrev = window(1024, prev), lCur = window(1024, shape);
        const auto sPrev = window(128, prev), sCur = window(128, shape);
        for (int n = 0; n < 2048; ++n) {
            double win;
            if (n < 1024) {
                // A long stop block rises over 128 samples from 448, mirroring the short fall of
                // the block before; a long start block falls likewise over 1472 to 1599.
                if (seq == 3)
                    win = n < 448 ? 0 : n < 576 ? sPrev[size_t(n - 448)] : 1;
                else
                    win = lPrev[size_t(n)];
            } else if (seq == 1) {
                win = n < 1472 ? 1 : n < 1600 ? sCur[size_t(1599 - n)] : 0;
            } else {
                win = lCur[size_t(2047 - n)];
            }
            full[size_t(n)] = t[size_t(n)] * win;
        }
    }
    std::vector<double> out(1024);
    for (int n = 0; n < 1024; ++n) {
        // The old overlap must be read before the next line overwrites it with this block's second
        // half.
        out[size_t(n)] = full[size_t(n)] + st.overlap[size_t(n)];
        st.overlap[size_t(n)] = full[size_t(1024 + n)];
    }
    // The next block's rising half must have the shape of this block's falling half, or the
    // aliasing would not cancel.
    st.prevShape = shape;
    return out;
}

// Decodes one block (one SCE or CPE) into interleaved samples.
inline void decodeElement(const aacfx::ElementSpec& e, int sampIdx, ChannelState* st,
                          std::vector<double>& pcm, int channels)
{
    const int n = e.id == 1 ? 2 : 1;
    std::vector<double> x[2];
    for (int ch = 0; ch < n; ++ch)
        x[ch] = dequantise(e.ch[ch], sampIdx);
    if (e.id == 1)
        jointStereo(e, sampIdx, x[0], x[1]);
    for (int ch = 0; ch < n; ++ch) {
        tns(e.ch[ch], sampIdx, x[ch]);
        const auto out = synthesise(x[ch], e.ch[ch].ics, st[ch]);
        for (int k = 0; k < 1024; ++k)
            pcm[size_t(k * channels + ch)] = out[size_t(k)];
    }
}

} // namespace aacref
