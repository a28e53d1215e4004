// Signal-processing stages between the quantised spectrum and the PCM output: rescaling,
// joint stereo, noise substitution, temporal noise shaping and synthesis. 32-bit fixed
// point with 64-bit products; no floating point.
#include "engine/aac/aac_dsp.h"
#include "engine/aac/aac_dsp_tables.h"
#include "engine/aac/aac_fixed.h"
#include "engine/aac/aac_internal.h"
#include "engine/aac/aac_tables.h"

#include <cstring>

namespace {

// Turns the quantised coefficients of a block into PCM, working in place on the coefficient arrays
// in AacState. Rescaling comes first because it sets the guard-bit count of a channel, which the
// later stages only lower and the transform uses as headroom. Joint stereo and noise substitution
// share the M/S work: bands with noise are left by the former and finished by the latter, which
// must handle channel 0 before channel 1. TNS then filters along frequency, and synthesis
// transforms the result and overlaps it with the previous block.
const AacSwbTable& swbOf(const AacState* st, const AacIcsInfo& ics)
{
    return ics.windowSequence == AAC_EIGHT_SHORT ? kAacSwbShort[st->samplingIndex]
                                                 : kAacSwbLong[st->samplingIndex];
}

int windowLength(const AacIcsInfo& ics)
{
    return ics.windowSequence == AAC_EIGHT_SHORT ? 128 : 1024;
}

// Mode 2 switches M/S on for all bands without a mask, mode 1 asks the mask, and other modes mean
// off. The mode can be left over from an earlier pair, so callers check commonWindow beforehand.
bool msBandSet(const AacState* st, int bit)
{
    return st->msMaskPresent == 2 ||
           (st->msMaskPresent == 1 && ((st->msMaskBits[bit >> 3] >> (bit & 7)) & 1));
}

// Calls fn(index, first coefficient, width) for every band of every window of the
// channel's layout, group by group, window by window.
template <typename Fn>
void forEachBand(const AacState* st, const AacIcsInfo& ics, Fn fn)
{
    const AacSwbTable& swb = swbOf(st, ics);
    const int winLen = windowLength(ics);
    int win = 0;
    for (int g = 0; g < ics.numWindowGroups; ++g) {
        for (int w = 0; w < ics.windowGroupLength[g]; ++w, ++win) {
            // The windows of a group share the index but not the coefficients. With 12 bands and a
            // first group of two short windows, band 3 of group 1 has index 15 and starts at 2 *
            // 128 + offset[3].
            for (int b = 0; b < ics.maxSfb; ++b)
                fn(g * ics.maxSfb + b, win * winLen + swb.offset[b], swb.offset[b + 1] - swb.offset[b]);
        }
    }
}

// A stage's mask covers only the bands it wrote. The others still need the old headroom, so the
// count may go down here but never up.
void lowerGuardBits(AacState* st, int ch, uint32_t mask)
{
    const int g = aacGuardBits(mask);
    if (g < st->guardBits[ch])
        st->guardBits[ch] = g;
}

// Mid/side to left/right over one band: halved sums, saturated to 31 bits and doubled
// when a value reaches 2^30, plain sums otherwise.
void midSideBand(int32_t* left, int32_t* right, int width, uint32_t& mask0, uint32_t& mask1)
{
    for (int i = 0; i < width; ++i) {
        const int32_t l = left[i], r = right[i];
        int32_t m, d;
        // The OR of two values below 2^30 is itself below 2^30, so one comparison covers both.
        // Below that limit the sum and the difference fit in 32 bits; otherwise the inputs are
        // halved before adding.
        if ((aacMagnitude(l) | aacMagnitude(r)) >= 0x40000000u) {
            m = shl(aacSatBits((l >> 1) + (r >> 1), 30), 1);
            d = shl(aacSatBits((l >> 1) - (r >> 1), 30), 1);
        } else {
            m = l + r;
            d = l - r;
        }
        left[i] = m;
        right[i] = d;
        mask0 |= aacMagnitude(m);
        mask1 |= aacMagnitude(d);
    }
}

// Fills a noise band from the instance's generator (unscaled values).
void fillNoise(AacState* st, int32_t* c, int width)
{
    // The generator state carries on from band to band and channel to channel, so changing the
    // order of the calls changes the output.
    uint32_t s = st->noiseState;
    for (int i = 0; i < width; ++i) {
        s = s * 1664525u + 1013904223u;
        // Keeps the upper half as a signed value, -32768 to 32767. aacScaleNoiseBand depends on
        // this range when it shifts left.
        c[i] = int32_t(s) >> 16;
    }
    st->noiseState = s;
}

} // namespace

// ---- rescaling ----

uint32_t aacRescaleBand(int32_t* c, int n, int sf)
{
    // Computes |q|^(4/3) * 2^((sf - 100) / 4), with the exponent split into whole and quarter
    // steps. For sf 98, s is -2, the quarter index is 2 and s >> 2 is -1, which gives -1 + 2/4 =
    // -0.5. The 5 added to e2 scales the result up by 2^5.
    const int s = sf - 100;
    const int i = s & 3;
    const int e2 = (s >> 2) + 5;
    const int32_t* tab = kAacPow43Small[i];
    const int32_t f = kAacPow2Frac[i];
    int32_t small[4] = {0, 0, 0, 0};
    const int smallShift = 28 - e2;
    // A larger shift would leave nothing of the value, so the entries stay zero. The edge lies
    // between sf 68, with a shift of 31, and sf 67, with 32.
    if (smallShift <= 31) {
        for (int x = 1; x < 4; ++x)
            small[x] = aacShiftSaturate(tab[x], smallShift);
    }
    uint32_t mask = 0;
    for (int k = 0; k < n; ++k) {
        const int32_t q = c[k];
        const uint32_t a = aacMagnitude(q);
        int32_t y;
        // Small values come from tables that already include the quarter step for i; from 16
        // upwards it is multiplied in as f. The shifts differ because the tables keep different
        // numbers of fraction bits, and they can become negative for high scale factors.
        if (a < 4) {
            y = small[a];
        } else {
            int shift;
            if (a < 16) {
                y = tab[a];
                shift = 25 - e2;
            } else if (a < 64) {
                y = hmul(kAacPow43Mid[a - 16], f);
                shift = 21 - e2;
            } else {
                // Values from 64 up are shifted until u lies in 2^30 to 2^31, the range the
                // polynomials work on, with e counting the extra steps. For a = 64, u starts at
                // 2^23 and e ends at 4 + 2 + 1 = 7; for a = 128 it is 6.
                uint32_t u = a << 17;
                int e = 0;
                if (u < 0x08000000u) {
                    u <<= 4;
                    e += 4;
                }
                if (u < 0x20000000u) {
                    u <<= 2;
                    e += 2;
                }
                if (u < 0x40000000u) {
                    u <<= 1;
                    e += 1;
                }
                // Two polynomials share the range, split at the square root of two times 2^30, and
                // are evaluated by Horner's rule.
                const int32_t* poly = u < 0x5A82799Au ? kAacPoly43Low : kAacPoly43High;
                y = poly[0];
                for (int j = 1; j < 5; ++j)
                    y = aacAdd(hmul(y, int32_t(u)), poly[j]);
                // Undoes the normalisation: a shift of the input by e is a factor of 2^(4e/3) in
                // the result, removed partly here and partly through kAacPow2Exp in the shift.
                y = shl(hmul(y, kAacPow2FracR[e]), 3);
                y = hmul(y, f);
                shift = 24 - e2 - kAacPow2Exp[e];
            }
            y = aacShiftSaturate(y, shift);
        }
        // Collected before the sign goes back on, so the mask holds magnitudes.
        mask |= uint32_t(y);
        c[k] = q < 0 ? -y : y;
    }
    return mask;
}

// Rescales the bands that have spectral codes and notes whether noise or intensity bands occur, so
// that later stages can return early. It must run before them, since it replaces the guard-bit
// count instead of lowering it.
int32_t aacStageRescale(AacDecoder* dec, int ch)
{
    AacState* st = aacStateOf(dec);
    if (!st || ch < 0 || ch > 1)
        return AAC_ERR_RESCALE;
    const AacIcsInfo& ics = aacIcsFor(st, ch);
    int32_t* coef = st->coef[ch];
    const uint8_t* cb = st->sfbCodebook[ch];
    const int16_t* sf = st->scaleFactors[ch];
    uint32_t mask = 0;
    int noise = 0, intensity = 0;
    forEachBand(st, ics, [&](int idx, int first, int width) {
        const int book = cb[idx];
        if (book >= 1 && book <= 11)
            mask |= aacRescaleBand(coef + first, width, sf[idx]);
        else if (book == 13)
            noise = 1;
        else if (book == 14 || book == 15)
            intensity = 1;
    });
    st->pnsUsed[ch] = noise;
    st->intensityUsed[ch] = intensity;
    dec->pnsUsed |= noise;
    st->guardBits[ch] = aacGuardBits(mask);
    return AAC_OK;
}

// ---- joint stereo ----

int32_t aacStageJointStereo(AacDecoder* dec)
{
    // Needs both channels rescaled. An intensity band of channel 1 is rebuilt from channel 0, and
    // other bands marked for M/S are converted to left and right.
    AacState* st = aacStateOf(dec);
    if (!st)
        return AAC_ERR_JOINT_STEREO;
    if (!st->commonWindow || (!st->msMaskPresent && !st->intensityUsed[1]))
        return AAC_OK;
    const AacIcsInfo& ics = st->ics[0];
    const AacSwbTable& swb = swbOf(st, ics);
    const int winLen = windowLength(ics);
    int32_t* left = st->coef[0];
    int32_t* right = st->coef[1];
    const uint8_t* cb = st->sfbCodebook[1];
    const int16_t* sf = st->scaleFactors[1];
    uint32_t mask0 = 0, mask1 = 0;
    int covered = 0;
    int win = 0;
    for (int g = 0; g < ics.numWindowGroups; ++g) {
        for (int w = 0; w < ics.windowGroupLength[g]; ++w, ++win) {
            for (int b = 0; b < ics.maxSfb; ++b) {
                const int width = swb.offset[b + 1] - swb.offset[b];
                if (width < 0)
                    return AAC_ERR_CHANNEL_DATA;
                const int bit = g * ics.maxSfb + b;
                const int first = win * winLen + swb.offset[b];
                int book = cb[bit];
                if (book == 14 || book == 15) {
                    if (st->msMaskPresent == 1 && ((st->msMaskBits[bit >> 3] >> (bit & 7)) & 1))
                        book ^= 1;
                    // The gain is 2^(-sf/4), again split into quarters and whole steps. For sf 5,
                    // p is -5, p & 3 is 3 and p >> 2 is -2, together -1.25.
                    const int p = -sf[bit];
                    const int32_t f = kAacIntensityFactor[book - 14][p & 3];
                    int k = (p >> 2) + 2;
                    if (k > 0) {
                        if (k > 30)
                            k = 30;
                        for (int i = 0; i < width; ++i) {
                            // Limiting the product to 31 - k bits before the left shift makes
                            // large values saturate instead of wrapping round.
                            const int32_t v = shl(aacSatBits(hmulr(left[first + i], f), 31 - k), k);
                            right[first + i] = v;
                            mask1 |= aacMagnitude(v);
                        }
                    } else {
                        // The product scaled down by 2^(32 + sh), rounded once.
                        const int sh = 32 + (-k > 31 ? 31 : -k);
                        for (int i = 0; i < width; ++i) {
                            const int32_t v = int32_t((int64_t(left[first + i]) * f + (int64_t(1) << (sh - 1))) >> sh);
                            right[first + i] = v;
                            mask1 |= aacMagnitude(v);
                        }
                    }
                } else if (book != 13 && st->sfbCodebook[0][bit] != 13 && msBandSet(st, bit)) {
                    // Noise bands are left to noise substitution: a noise band of channel 0
                    // takes no M/S, and one of channel 1 is summed there once drawn.
                    midSideBand(left + first, right + first, width, mask0, mask1);
                }
            }
            covered += winLen;
        }
    }
    // Holds for the layouts that parseIcsInfo builds: one window of 1024 or eight of 128.
    if (covered != 1024)
        return AAC_ERR_CHANNEL_DATA;
    lowerGuardBits(st, 0, mask0);
    lowerGuardBits(st, 1, mask1);
    return AAC_OK;
}

// ---- noise substitution ----

int32_t aacInverseRoot(int32_t x)
{
    int32_t y = aacAdd(shl(hmul(x, int32_t(0xC0000000u)), 2), 0x60000000);
    for (int i = 0; i < 4; ++i) {
        int32_t t = hmul(y, y);
        t = aacSub(0x0C000000, shl(hmul(x, t), 2));
        y = shl(hmul(y, t), 5);
    }
    // For x = 2^28 the result would be exactly 2^30, so it is held just below.
    if (y >> 30)
        y = 0x3FFFFFFF;
    return y;
}

// Scales a band of random values so that its energy depends on the scale factor and not on the
// numbers drawn: each value is multiplied by 2^(sf/4) and divided by the root of the energy.
uint32_t aacScaleNoiseBand(int32_t* c, int n, int sf)
{
    uint32_t energy = 0;
    for (int i = 0; i < n; ++i)
        energy += uint32_t((int64_t(c[i]) * c[i]) >> 8);
    if (energy == 0)
        return 0;
    // The shift is kept even so that its root is a whole shift of z / 2. An energy of 2^20 has 11
    // leading zeros, so z is 8, the root is taken of 2^28, and 4 goes into k.
    int z = (aacClz(energy) - 2) & ~1;
    if (z < 0)
        z = 0;
    int32_t r = aacInverseRoot(int32_t(energy << z));
    int k = (sf >> 2) + z / 2 - 14;
    const int z2 = aacClz(uint32_t(r)) - 1;
    r = shl(r, z2);
    k = k - z2 + 5;
    const int32_t f = hmul(kAacPow2Frac[sf & 3], r);
    uint32_t mask = 0;
    for (int i = 0; i < n; ++i) {
        int32_t v;
        if (k < 0)
            v = hmul(c[i], f) >> (-k > 31 ? 31 : -k);
        else
            v = hmul(shl(c[i], k > 16 ? 16 : k), f);
        c[i] = v;
        mask |= aacMagnitude(v);
    }
    return mask;
}

// In a pair, channel 0 must be processed first, because it also prepares noise in channel 1's
// array. Returning early is therefore only right for channel 0 if channel 1 has no noise either.
int32_t aacStageNoiseSubstitution(AacDecoder* dec, int ch)
{
    AacState* st = aacStateOf(dec);
    if (!st || ch < 0 || ch > 1)
        return AAC_ERR_NOISE_SUBSTITUTION;
    const bool pair = dec->currentElementId == AAC_ID_CPE && st->commonWindow;
    if (!st->pnsUsed[ch] && !(pair && ch == 0 && st->pnsUsed[1]))
        return AAC_OK;
    const AacIcsInfo& ics = aacIcsFor(st, ch);
    int32_t* coef = st->coef[ch];
    const uint8_t* cb = st->sfbCodebook[ch];
    const uint8_t* other = st->sfbCodebook[1 - ch];
    uint32_t mask = 0, mask1 = 0;
    forEachBand(st, ics, [&](int idx, int first, int width) {
        int32_t* c = coef + first;
        if (cb[idx] != 13) {
            // Channel 1 noise against a coded channel-0 band under M/S: channel 1's noise
            // is drawn and scaled now, and the pair goes through M/S like any coded band.
            if (pair && ch == 0 && other[idx] == 13 && msBandSet(st, idx)) {
                int32_t* r = st->coef[1] + first;
                fillNoise(st, r, width);
                aacScaleNoiseBand(r, width, st->scaleFactors[1][idx]);
                midSideBand(c, r, width, mask, mask1);
            }
            return;
        }
        if (pair && ch == 1 && msBandSet(st, idx)) {
            if (other[idx] != 13)
                return; // drawn and summed with channel 0 already
            // Both channels noise under M/S: channel 1 keeps channel 0's copy.
        } else {
            fillNoise(st, c, width);
        }
        // The copy is taken before scaling, so each channel applies its own scale factor to the
        // same noise. Without M/S, channel 1 draws new values over it.
        if (pair && ch == 0 && other[idx] == 13)
            std::memcpy(st->coef[1] + first, c, size_t(width) * sizeof(int32_t));
        mask |= aacScaleNoiseBand(c, width, st->scaleFactors[ch][idx]);
    });
    lowerGuardBits(st, ch, mask);
    if (ch == 0)
        lowerGuardBits(st, 1, mask1);
    return AAC_OK;
}

int32_t aacStageReorder(AacDecoder* dec, int ch)
{
    // Short windows are stored window by window already: nothing to reorder.
    if (!aacStateOf(dec) || ch < 0 || ch > 1)
        return AAC_ERR_REORDER;
    return AAC_OK;
}

// ---- temporal noise shaping ----

void aacTnsLpc(const int8_t* coef, int order, int resolution, int32_t* a)
{
    // Turns reflection coefficients into direct filter coefficients, raising the order by one per
    // round. The resolution must be 3 or 4, and order must not exceed the size of b.
    const int32_t* inv = kAacTnsInvQuant[resolution - 3];
    int32_t b[kAacTnsMaxOrder];
    for (int m = 0; m < order; ++m) {
        // The low four bits turn a negative coefficient into a table position, -1 into 15 and -8
        // into 8.
        const int32_t t = inv[coef[m] & 15];
        // Each new value needs two old ones from opposite ends of a, so the results wait in b
        // until the round is complete.
        for (int i = 0; i < m; ++i)
            b[i] = aacSub(a[i], shl(hmul(t, a[m - 1 - i]), 1));
        for (int i = 0; i < m; ++i)
            a[i] = b[i];
        // Drops 11 bits, which leaves the 20 fraction bits that aacTnsFilter expects.
        a[m] = t >> 11;
    }
}

// Recursive filter: each output is the input plus the weighted earlier outputs, with the newest in
// h[0]. For input 100, a[0] = 2^19 (one half) and a previous output of 40, the result is 120. The
// history is cleared first, so nothing carries over from another range. Order must be at least 1.
uint32_t aacTnsFilter(int32_t* x, int n, int step, const int32_t* a, int order, int32_t* h)
{
    for (int j = 0; j < order; ++j)
        h[j] = 0;
    uint32_t mask = 0;
    for (int i = 0; i < n; ++i, x += step) {
        uint64_t acc = uint64_t(int64_t(*x) * (int64_t(1) << 20));
        // Going from the oldest entry down lets one pass both use the history and move it along by
        // one.
        for (int j = order - 1; j > 0; --j) {
            acc += uint64_t(int64_t(h[j]) * a[j]);
            h[j] = h[j - 1];
        }
        acc += uint64_t(int64_t(h[0]) * a[0]);
        const int64_t s = int64_t(acc);
        // The sum has 20 fraction bits, so it fits 32 bits only if everything from bit 51 up
        // equals the sign; otherwise it is clamped.
        const int64_t top = s >> 51;
        int32_t y;
        if (top != 0 && top != -1)
            y = s > 0 ? 0x7FFFFFFF : int32_t(0x80000000u);
        else
            y = int32_t((s + (1 << 19)) >> 20); // rounded
        h[0] = y;
        *x = y;
        mask |= aacMagnitude(y);
    }
    return mask;
}

int32_t aacStageTns(AacDecoder* dec, int ch)
{
    AacState* st = aacStateOf(dec);
    if (!st || ch < 0 || ch > 1)
        return AAC_ERR_TNS;
    const AacTnsData& tns = st->tns[ch];
    if (!tns.present)
        return AAC_OK;
    const AacIcsInfo& ics = aacIcsFor(st, ch);
    const bool isShort = ics.windowSequence == AAC_EIGHT_SHORT;
    const AacSwbTable& swb = swbOf(st, ics);
    const int windows = isShort ? 8 : 1;
    const int winLen = windowLength(ics);
    // Selects the column by profile and by block length. The resulting limit, capped at maxSfb,
    // cuts off each filter's range.
    const int row = (dec->profile == 2 ? 2 : 0) + (isShort ? 1 : 0);
    int limit = kAacTnsMaxBands[st->samplingIndex][row];
    if (limit > ics.maxSfb)
        limit = ics.maxSfb;
    const int orderLimit = isShort ? 7 : (dec->profile == 0 ? 20 : 12);
    uint32_t mask = 0;
    int filter = 0, coefPos = 0;
    for (int w = 0; w < windows; ++w) {
        // Filters are laid out from the highest band down, each starting where the last one ended.
        // With 49 bands and lengths 20 and 10 they cover bands 29 to 48 and 19 to 28; a limit of
        // 40 shortens the first to 29 to 39.
        int bottom = swb.bands;
        for (int f = 0; f < tns.numFilters[w]; ++f, ++filter) {
            const int top = bottom;
            bottom = top - tns.length[filter];
            if (bottom < 0)
                bottom = 0;
            const int stored = tns.order[filter];
            if (!stored)
                continue;
            const int order = stored < orderLimit ? stored : orderLimit;
            const int start = swb.offset[bottom < limit ? bottom : limit];
            const int end = swb.offset[top < limit ? top : limit];
            if (end > start && order > 0 && coefPos + stored <= kAacTnsCoefEntries) {
                aacTnsLpc(tns.coef + coefPos, order, tns.coefRes[w], st->tnsLpc);
                int32_t* x = st->coef[ch] + w * winLen;
                // A set direction filters from the top coefficient downwards, so it starts at the
                // last one with a step of -1.
                if (tns.direction[filter])
                    mask |= aacTnsFilter(x + end - 1, end - start, -1, st->tnsLpc, order, st->tnsHistory);
                else
                    mask |= aacTnsFilter(x + start, end - start, 1, st->tnsLpc, order, st->tnsHistory);
            }
            // Advances by the stored order even if the filter was shortened or skipped, since the
            // next filter's coefficients come after all of them.
            coefPos += stored;
        }
    }
    lowerGuardBits(st, ch, mask);
    return AAC_OK;
}

// ---- synthesis ----

int32_t aacStageSynthesis(AacDecoder* dec, int ch, int outCh, int16_t* output)
{
    // Transforms one channel in place and writes it into the interleaved output at position outCh.
    // Overlap and window shape belong to the output channel, so the same outCh must be used from
    // block to block for the halves to match.
    AacState* st = aacStateOf(dec);
    if (!st || ch < 0 || ch > 1 || outCh < 0 || outCh > 1 || !output)
        return AAC_ERR_SYNTHESIS;
    const int channels = dec->channels;
    if (outCh >= channels)
        return AAC_ERR_SYNTHESIS;
    const AacIcsInfo& ics = aacIcsFor(st, ch);
    int32_t* x = st->coef[ch];
    const int guard = st->guardBits[ch];
    // A silent spectrum (pauses in speech) transforms to zeros: the transform is skipped.
    // 31 guard bits are not proof on their own, since a pulse may leave an unscaled value
    // in a band without spectral data.
    bool silent = false;
    if (guard == 31) {
        uint32_t any = 0;
        for (int i = 0; i < 1024; ++i)
            any |= uint32_t(x[i]);
        silent = any == 0;
    }
    if (!silent && ics.windowSequence == AAC_EIGHT_SHORT) {
        for (int w = 0; w < 8; ++w)
            aacDct4(x + 128 * w, 128, guard);
    } else if (!silent) {
        aacDct4(x, 1024, guard);
    }
    // Runs for a silent block too, because the second half of the previous block still has to be
    // played out.
    aacOverlapAdd(x, ics.windowSequence, st->prevWindowShape[outCh], ics.windowShape,
                  st->overlap[outCh], output + outCh, channels);
    // Updated only after the overlap, which needs the shape of the previous block for the rising
    // half.
    st->prevWindowShape[outCh] = ics.windowShape;
    dec->rawOutput[ch] = nullptr;
    dec->rawOutputBytes[ch] = 0;
    dec->rawOutputFractionBits[ch] = 0;
    return AAC_OK;
}
