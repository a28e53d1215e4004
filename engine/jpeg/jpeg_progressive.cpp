// Progressive Huffman MCU decoders (DC first, DC refinement, AC first, AC refinement).
// Blocks live in the coefficient storage, already dequantised; the scan loop hands each
// MCU's block and band-byte pointers in the context.
#include "engine/jpeg/jpeg_bits.h"
#include "engine/jpeg/jpeg_internal.h"
#include "engine/jpeg/jpeg_tables.h"

namespace plexa_jpgd {

// The predictor is kept dequantised and already scaled by al, so it can go into the block as the
// DC value directly. Bits are read through a local copy of the reader, which must be stored back
// on the way out, or the next MCU would read the same bits again.
int32_t mcuHuffmanDcFirst(Context& ctx)
{
    const ScanParams& sp = ctx.scan->p;
    HuffRegs& hr = *ctx.huff;
    Bits b;
    b.load(hr.reader);
    int32_t status = PLEXA_JPGD_OK;
    for (int blk = 0; blk < sp.nblocks; ++blk) {
        const ScanComponent& sc = sp.sc[sp.blockComp[blk]];
        int s = 0;
        if (b.exhausted()) {
            // No symbol is read in this case: s stays 0, so the block takes the unchanged
            // predictor before the loop ends with the error.
            status = PLEXA_JPGD_ERR_CORRUPT;
        } else {
            const int sym = decodeSymbol(b, *sc.dcTable, sc.dcValues);
            if (sym < 0) {
                status = PLEXA_JPGD_ERR_CORRUPT;
                break;
            }
            s = sym;
        }
        const int32_t d = s ? extendValue(b.get(s), s) : 0;
        const int16_t pred = wrap16(hr.pred[sc.comp] + scaled(int64_t(d) * sc.quant[0], sp.al));
        hr.pred[sc.comp] = pred;
        ctx.blk[blk][0] = pred;
        if (status != PLEXA_JPGD_OK)
            break;
    }
    b.store(hr.reader);
    return status;
}

int32_t mcuHuffmanDcRefine(Context& ctx)
{
    const ScanParams& sp = ctx.scan->p;
    Bits b;
    b.load(ctx.huff->reader);
    for (int blk = 0; blk < sp.nblocks; ++blk) {
        const ScanComponent& sc = sp.sc[sp.blockComp[blk]];
        // One raw bit per block, with no Huffman code. The step is added to negative values as
        // well, because DC point transform is an arithmetic shift that rounds downwards.
        if (b.get(1))
            ctx.blk[blk][0] = wrap16(ctx.blk[blk][0] + scaled(sc.quant[0], sp.al));
    }
    b.store(ctx.huff->reader);
    return PLEXA_JPGD_OK;
}

int32_t mcuHuffmanAcFirst(Context& ctx)
{
    const ScanParams& sp = ctx.scan->p;
    HuffRegs& hr = *ctx.huff;
    // An earlier end-of-band run covers this block, so no bits are read and nothing is stored.
    if (hr.eobrun > 0) {
        --hr.eobrun;
        return PLEXA_JPGD_OK;
    }
    const ScanComponent& sc = sp.sc[0];
    int16_t* block = ctx.blk[0];
    Bits b;
    b.load(hr.reader);
    int32_t status = PLEXA_JPGD_OK;
    int k = sp.ss;
    for (; k <= sp.se; ++k) {
        int sym = 0;
        if (b.exhausted()) {
            status = PLEXA_JPGD_ERR_CORRUPT;
        } else {
            sym = decodeSymbol(b, *sc.acTable, sc.acValues);
            if (sym < 0) {
                status = PLEXA_JPGD_ERR_CORRUPT;
                break;
            }
        }
        const int r = sym >> 4;
        const int s = sym & 15;
        if (s) {
            k += r;
            if (k > sp.se) { // a run carried past the band
                status = PLEXA_JPGD_ERR_CORRUPT;
                break;
            }
            const int z = kZigZag[k];
            block[z] = wrap16(scaled(extendValue(b.get(s), s), sp.al) * int16_t(sc.quant[z]));
        } else if (r == 15) {
            // These 15 and the loop's own ++k together skip the 16 zeros of a ZRL symbol.
            k += 15;
        } else {
            // Counts only the blocks after this one, hence the - 1: r = 2 with extra bits 3 gives
            // 4 - 1 + 3 = 6. With r = 0 the band ends for this block alone.
            hr.eobrun = (1u << r) - 1 + (r ? b.get(r) : 0u);
            break;
        }
    }
    b.store(hr.reader);
    // At an end-of-band symbol k is one past the last position handled, the form in which
    // mcuHuffmanAcRefine reads the band byte.
    if (k != sp.ss)
        growBand(ctx.band[0], k);
    return status;
}

int32_t mcuHuffmanAcRefine(Context& ctx)
{
    const ScanParams& sp = ctx.scan->p;
    HuffRegs& hr = *ctx.huff;
    const ScanComponent& sc = sp.sc[0];
    int16_t* block = ctx.blk[0];
    const int32_t* q = sc.quant;
    const int64_t p1 = int64_t(1) << sp.al;
    // Only positions below the band-end byte can hold earlier values.
    const int history = (*ctx.band[0] - 1) < sp.se ? (*ctx.band[0] - 1) : sp.se;
    int newEnd = 0;
    Bits b;
    b.load(hr.reader);
    // Moves a nonzero coefficient one step away from zero when its bit is set: with al = 0 and a
    // quantiser of 10, -40 becomes -50.
    auto correct = [&](int z) {
        const int16_t v = block[z];
        if (b.get(1))
            block[z] = wrap16(v + (v >= 0 ? 1 : -1) * p1 * int16_t(q[z]));
    };
    int32_t status = PLEXA_JPGD_OK;
    int k = sp.ss;
    if (hr.eobrun == 0) {
        for (; k <= sp.se; ++k) {
            int sym = 0;
            if (b.exhausted()) {
                status = PLEXA_JPGD_ERR_CORRUPT;
            } else {
                sym = decodeSymbol(b, *sc.acTable, sc.acValues);
                if (sym < 0) {
                    b.store(hr.reader);
                    return PLEXA_JPGD_ERR_CORRUPT;
                }
            }
            int r = sym >> 4;
            const int s = sym & 15;
            int sign = 0;
            if (s) {
                // The sign bit precedes the correction bits read during the run below, so it has
                // to be taken here.
                sign = b.get(1) ? 1 : -1;
            } else if (r != 15) {
                // Includes this block, unlike in the first AC scan, because the tail below still
                // corrects it and then takes one off: r = 2 with extra bits 3 gives 7, then 6.
                hr.eobrun = (1u << r) + (r ? b.get(r) : 0u);
                break;
            }
            // Pass r zero-history positions, correcting the nonzero ones on the way.
            while (k <= sp.se) {
                if (k > history) { // every position from here on is zero: skip in one step
                    k += r;
                    break;
                }
                const int z = kZigZag[k];
                if (block[z] != 0) {
                    correct(z);
                } else {
                    if (r == 0)
                        break;
                    --r;
                }
                ++k;
            }
            if (k > sp.se) {
                b.store(hr.reader);
                return PLEXA_JPGD_BAD_SCAN; // the run passed the band
            }
            if (sign) {
                const int z = kZigZag[k];
                block[z] = wrap16(sign * p1 * int16_t(q[z]));
                newEnd = k + 1;
            }
            if (status != PLEXA_JPGD_OK)
                break;
        }
    }
    if (hr.eobrun > 0) {
        // No new coefficients appear in the rest of the band, but those already nonzero still take
        // one correction bit each; passing over them would put the reader out of step.
        for (; k <= history; ++k) {
            const int z = kZigZag[k];
            if (block[z] != 0)
                correct(z);
        }
        --hr.eobrun;
    }
    b.store(hr.reader);
    growBand(ctx.band[0], newEnd);
    return status;
}

} // namespace plexa_jpgd
