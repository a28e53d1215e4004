// Entropy-coded segments: compaction, Huffman tables, scan header, restart handling,
// the sequential Huffman MCU decoder and the scan driver.
#include "engine/jpeg/jpeg_bits.h"
#include "engine/jpeg/jpeg_internal.h"
#include "engine/jpeg/jpeg_markers.h"
#include "engine/jpeg/jpeg_tables.h"

#include <cstring>

namespace plexa_jpgd {

// Decodes one entropy-coded JPEG scan into pixels or, for progressive pictures, into stored
// coefficients. decodeScan drives it: readScanHeader fills the shared ScanParams, matching restart
// and MCU routines go into Selection, changed Huffman tables are derived, and the reader is set on
// the bytes after the header. runSequential then transforms each MCU into the planes at once,
// while runProgressive gathers coefficients and calls renderProgressive when the set is complete.
// Both loops share the restart countdown and the started count. compactSegment removes byte
// stuffing in place but keeps the restart markers that processRestart looks for.
size_t compactSegment(uint8_t* p, size_t n)
{
    // This loop only looks for something to remove; a segment without stuffing, fill bytes or FF
    // DA returns n untouched.
    size_t i = 0;
    for (;;) {
        // The search stops one byte short of n, so p[i + 1] is always readable.
        const void* ff = i + 1 < n ? std::memchr(p + i, 0xFF, n - 1 - i) : nullptr;
        if (!ff)
            return n;
        i = size_t(static_cast<const uint8_t*>(ff) - p);
        if (p[i + 1] == 0x00 || p[i + 1] == 0xFF || p[i + 1] == 0xDA)
            break;
        ++i;
    }
    // Everything before i is already in place. From here w is the write position and stays at or
    // below the read position i: 12 FF 00 34 becomes 12 FF 34 and w ends at 3.
    size_t w = i;
    while (i < n) {
        // p[i] is 0xFF here.
        if (i + 1 < n && p[i + 1] == 0xDA)
            break;
        // One 0xFF stands for the whole group: FF 00 loses its zero, and FF FF FF 00 shrinks to a
        // single FF as well.
        p[w++] = 0xFF;
        ++i;
        if (i < n && p[i] == 0x00) {
            ++i;
        } else if (i < n && p[i] == 0xFF) {
            while (i < n && p[i] == 0xFF)
                ++i;
            if (i < n && p[i] == 0x00)
                ++i;
        }
        // Ordinary bytes up to the next 0xFF move down in one block.
        const void* ff = i < n ? std::memchr(p + i, 0xFF, n - i) : nullptr;
        const size_t stop = ff ? size_t(static_cast<const uint8_t*>(ff) - p) : n;
        std::memmove(p + w, p + i, stop - i);
        w += stop - i;
        i = stop;
    }
    // The freed tail is cleared; after a stop at FF DA that covers the marker and everything
    // behind it.
    std::memset(p + w, 0, n - w);
    return w;
}

// Builds canonical codes: those of one length are consecutive, and the next length starts at the
// last code plus one, doubled. Two codes of length 2 and one of length 3 are 00, 01 and 100. A
// failure leaves t partly filled.
int32_t deriveTable(const StoredHuffTable& stored, bool dc, DerivedTable* t)
{
    int total = 0;
    for (int l = 0; l < 16; ++l)
        total += stored.counts[l];
    if (total > 256)
        return PLEXA_JPGD_ERR_CORRUPT;
    std::memset(t->lookLen, 0, sizeof t->lookLen);
    std::memset(t->lookSym, 0, sizeof t->lookSym);
    int32_t code = 0;
    int index = 0;
    for (int l = 1; l <= 16; ++l) {
        const int n = stored.counts[l - 1];
        // The symbol index is code + valOffset. In the example the 3-bit code is 4 and its symbol
        // has index 2, so the offset is -2.
        t->valOffset[l - 1] = index - code;
        for (int i = 0; i < n; ++i, ++code, ++index) {
            // Stops a length that has more codes than bits allow: a third 1-bit code would be 2,
            // which needs two bits.
            if (code >= (1 << l))
                return PLEXA_JPGD_ERR_CORRUPT;
            // A DC symbol is the bit count of the difference that follows, and
            // mcuHuffmanSequential passes it straight to getUnchecked.
            if (dc && stored.values[index] > 15)
                return PLEXA_JPGD_ERR_CORRUPT;
            if (l <= 8) {
                // A short code fills every 8-bit entry that begins with it: the 3-bit code 4 takes
                // entries 128 to 159. Entries left at length 0 have no code of 8 bits or fewer.
                const int first = code << (8 - l);
                for (int k = 0; k < (1 << (8 - l)); ++k) {
                    t->lookLen[first + k] = uint8_t(l);
                    t->lookSym[first + k] = stored.values[index];
                }
            }
        }
        // -1 lies below every code, so a length without codes cannot match.
        t->maxcode[l - 1] = n ? code - 1 : -1;
        code <<= 1;
    }
    return PLEXA_JPGD_OK;
}

namespace {

// Predictors are kept dequantised. Starting them at 1024 instead of 0 builds the level shift into
// the DC values, since the inverse transform scales DC by 1/8 and 1024 / 8 = 128.
void restartHuffman(Context& ctx)
{
    for (int c = 0; c < 4; ++c)
        ctx.huff->pred[c] = 1024;
    ctx.huff->eobrun = 0;
}

// Reads two bytes, so the caller must keep byte + 1 below the size.
bool isRestartMarker(const uint8_t* p)
{
    return p[0] == 0xFF && p[1] >= 0xD0 && p[1] <= 0xD7;
}

// Moves the reader past the next restart marker. Returns 1 or PLEXA_JPGD_ERR_CORRUPT.
int32_t processRestart(Context& ctx)
{
    if (ctx.st->huffman) {
        BitReader& r = ctx.huff->reader;
        Bits b;
        b.load(r);
        // Markers start on byte boundaries; the bits left in the current byte are padding.
        b.alignByte();
        uint64_t byte = b.pos() >> 3;
        while (byte + 1 < b.sizeBytes && !isRestartMarker(b.data + byte))
            ++byte;
        if (byte + 1 >= b.sizeBytes)
            return PLEXA_JPGD_ERR_CORRUPT;
        b.seek((byte + 2) * 8);
        b.store(r);
    } else {
        // The arithmetic reader never consumes a marker, so the search starts where it stands.
        ArithRegs& a = *ctx.arith;
        uint64_t byte = a.pos;
        while (byte + 1 < a.size && !isRestartMarker(a.data + byte))
            ++byte;
        if (byte + 1 >= a.size)
            return PLEXA_JPGD_ERR_CORRUPT;
        a.pos = byte + 2;
    }
    // The position is moved first, then the decoding state is reset and the counter reloaded.
    // decodeScan starts a scan in the same order.
    ctx.mem.selection()->restart(ctx);
    ctx.scan->p.restartCounter = ctx.st->restartInterval;
    return PLEXA_JPGD_OK;
}

// Syndrome of the [15,11] Hamming code: exclusive or of the positions (1..15) of set bits.
inline uint32_t syndrome15(uint32_t bits)
{
    // Positions 3 and 5 give 3 ^ 5 = 6; positions 1, 2 and 3 cancel to 0.
    uint32_t s = 0;
    for (uint32_t i = 1; i <= 15; ++i)
        if (bits & (1u << (i - 1)))
            s ^= i;
    return s;
}

// Sequential Huffman MCU: DC and AC of every block of the MCU, dequantised, DC level-shifted.
// With Extract, the lowest bits of the coded AC values at zig-zag positions 1..8 of the
// first four blocks form one embedded byte per MCU.
template <bool Extract>
int32_t mcuHuffmanSequential(Context& ctx)
{
    ScanParams& sp = ctx.scan->p;
    HuffRegs& hr = *ctx.huff;
    // Zero coefficients are not stored below, so the blocks must start out cleared.
    for (int i = 0; i < sp.nblocks; ++i)
        std::memset(ctx.scan->blocks[i], 0, kBlockBytes); // constant size: inlined stores
    Bits b;
    // Decoding works on a local copy of the reader. Errors inside the loop set status instead of
    // returning, so the copy is always written back.
    b.load(hr.reader);
    int32_t status = PLEXA_JPGD_OK;
    uint32_t carried = 0;
    for (int blk = 0; blk < sp.nblocks && status == PLEXA_JPGD_OK; ++blk) {
        const ScanComponent& sc = sp.sc[sp.blockComp[blk]];
        int16_t* block = ctx.scan->blocks[blk];
        const int32_t* q = sc.quant;
        int s = 0;
        // A DC symbol that cannot be decoded counts as a zero difference and the block repeats the
        // predictor; the AC loop is where a bad symbol becomes an error.
        if (!b.refillExhausted()) {
            const int sym = decodeSymbolFast(b, *sc.dcTable, sc.dcValues);
            s = sym < 0 ? 0 : sym;
        }
        const int32_t d = s ? extendValue(b.getUnchecked(s), s) : 0;
        // The predictor already includes the quantiser: 1024 with a difference of -3 and a step of
        // 16 becomes 976.
        const int16_t pred = wrap16(int64_t(hr.pred[sc.comp]) + int64_t(d) * q[0]);
        hr.pred[sc.comp] = pred;
        block[0] = pred;
        for (int k = 1; k < 64;) {
            if (b.refillExhausted()) {
                status = PLEXA_JPGD_ERR_CORRUPT;
                break;
            }
            const int sym = decodeSymbolFast(b, *sc.acTable, sc.acValues);
            if (sym < 0) {
                status = PLEXA_JPGD_ERR_CORRUPT;
                break;
            }
            const int r = sym >> 4;
            const int sz = sym & 15;
            k += r;
            if (sz) {
                // The run may carry k past the block; ending here keeps the kZigZag index within 0
                // to 63.
                if (k > 63)
                    break;
                const int z = kZigZag[k];
                const int32_t v = extendValue(b.getUnchecked(sz), sz);
                block[z] = wrap16(int64_t(v) * int16_t(q[z]));
                // The bit is taken from v before dequantisation, as an even step would erase it.
                // Block 1 at k = 3 sets bit 10.
                if (Extract && blk < 4 && k <= 8)
                    carried |= uint32_t(v & 1) << (8 * blk + k - 1);
                ++k;
            } else if (r != 15) {
                // Size 0 with a run below 15 ends the block. A run of 15 takes the branch below,
                // whose extra step makes it 16 zeros.
                break;
            } else {
                ++k;
            }
        }
    }
    b.store(hr.reader);
    if (Extract && status == PLEXA_JPGD_OK) {
        FixedState& st = *ctx.st;
        if (st.embCount >= st.embCapacity)
            return PLEXA_JPGD_ERR_MEMORY;
        // Blocks 0 and 1 give the low nibble, blocks 2 and 3 the high one; bits 15 and 31 are
        // masked out. Halves of 0x0014 and 0x0001 give 6 and 1, so the byte is 0x16.
        const uint32_t byte = syndrome15(carried & 0x7FFFu) | (syndrome15((carried >> 16) & 0x7FFFu) << 4);
        ctx.mem.embedded()[st.embCount++] = uint8_t(byte);
    }
    return status;
}

// Reads the scan header. Returns 1 or 0 (malformed).
int32_t readScanHeader(Context& ctx, const uint8_t* seg, size_t len)
{
    FixedState& st = *ctx.st;
    ScanParams& sp = ctx.scan->p;
    if (len < 3)
        return PLEXA_JPGD_BAD_SCAN;
    const uint32_t ls = readBe16(seg);
    const int ns = seg[2];
    // seg starts at the length field. An exact ls within len puts the highest index read below, 5
    // + 2 * ns, in range; three components need ls = 12.
    if (ns < 1 || ns > 4 || ls != uint32_t(6 + 2 * ns) || ls > len)
        return PLEXA_JPGD_BAD_SCAN;
    sp.ns = uint8_t(ns);
    int nblocks = 0;
    for (int i = 0; i < ns; ++i) {
        const uint8_t sel = seg[3 + 2 * i];
        const uint8_t tb = seg[4 + 2 * i];
        int ci = -1;
        for (int c = 0; c < st.ncomp; ++c) {
            if (st.comp[c].id == sel) {
                ci = c;
                break;
            }
        }
        if (ci < 0)
            return PLEXA_JPGD_BAD_SCAN;
        Component& comp = st.comp[ci];
        // runSequential tests these marks to decide whether the picture is complete.
        comp.inScan = 1;
        const int td = tb >> 4;
        const int ta = tb & 15;
        if (td > 3 || ta > 3)
            return PLEXA_JPGD_BAD_SCAN;
        ScanComponent& sc = sp.sc[i];
        sc.comp = uint8_t(ci);
        sc.td = uint8_t(td);
        sc.ta = uint8_t(ta);
        sc.pitch = comp.pitch;
        sc.plane = ctx.out->plane[ci];
        sc.quant = ctx.mem.quant(comp.tq);
        // These are pointers, so the tables that decodeScan derives after this call are the ones
        // the MCU routine sees.
        sc.dcTable = ctx.mem.derived(true, td);
        sc.acTable = ctx.mem.derived(false, ta);
        sc.dcValues = ctx.mem.stored(true, td)->values;
        sc.acValues = ctx.mem.stored(false, ta)->values;
        if (i == 0) {
            if (ns == 1) {
                // A single-component scan counts that component's own blocks instead of frame
                // MCUs. At width 100 and hmax 2, h = 1 gives bw = 16 and 7 columns, h = 2 gives bw
                // = 8 and 13.
                const uint32_t bw = 8u * st.hmax / comp.h;
                const uint32_t bh = 8u * st.vmax / comp.v;
                sp.mcuCols = (st.width + bw - 1) / bw;
                sp.mcuRows = (st.height + bh - 1) / bh;
            } else {
                sp.mcuCols = st.frameMcuCols;
                sp.mcuRows = st.frameMcuRows;
            }
        }
        sc.bw = ns == 1 ? 1 : comp.h;
        sc.bh = ns == 1 ? 1 : comp.v;
        const int n = sc.bw * sc.bh;
        if (nblocks + n > int(kScanBlocks))
            return PLEXA_JPGD_BAD_SCAN;
        for (int k = 0; k < n; ++k)
            sp.blockComp[nblocks++] = uint8_t(i);
    }
    sp.nblocks = uint8_t(nblocks);
    sp.ss = seg[3 + 2 * ns];
    sp.se = seg[4 + 2 * ns];
    sp.ah = seg[5 + 2 * ns] >> 4;
    sp.al = seg[5 + 2 * ns] & 15;
    return PLEXA_JPGD_OK;
}

// Progressive scans index blocks, coverage flags and band bytes with Ss, Se, Ah and Al:
// they must describe a band inside the block (T.81 G.1.1.1).
bool progressiveHeaderValid(const ScanParams& sp)
{
    if (sp.ss > sp.se || sp.se > 63 || sp.ah > 13 || sp.al > 13)
        return false;
    // DC and AC cannot share a progressive scan, and an AC scan has one component; runProgressive
    // relies on this when it marks coverage through sc[0].
    if (sp.ss == 0)
        return sp.se == 0;
    return sp.ns == 1;
}

int32_t deriveChangedTables(Context& ctx)
{
    for (int dc = 0; dc < 2; ++dc) {
        for (int t = 0; t < 4; ++t) {
            StoredHuffTable* s = ctx.mem.stored(dc != 0, t);
            if (!s->changed)
                continue;
            const int32_t st = deriveTable(*s, dc != 0, ctx.mem.derived(dc != 0, t));
            if (st != PLEXA_JPGD_OK)
                return st;
            // Cleared only on success, so a table that failed is tried again on the next call.
            s->changed = 0;
        }
    }
    return PLEXA_JPGD_OK;
}

// Sequential loop: MCU rows then columns, each MCU transformed straight into the planes.
int32_t runSequential(Context& ctx)
{
    ScanParams& sp = ctx.scan->p;
    const Selection& sel = *ctx.mem.selection();
    const TransformRecord& tr = *ctx.mem.transform();
    const uint32_t interval = ctx.st->restartInterval;
    for (uint32_t row = 0; row < sp.mcuRows; ++row) {
        for (uint32_t col = 0; col < sp.mcuCols; ++col) {
            for (int i = 0; i < sp.ns; ++i) {
                ScanComponent& sc = sp.sc[i];
                // Top left sample of this component's part of the MCU: with bw = 2 and col = 3 it
                // lies 48 samples into the row.
                sc.dest = sc.plane + int64_t(sc.pitch) * 8 * sc.bh * row + int64_t(8) * sc.bw * col;
            }
            // Counted before decoding, so after an error the failed MCU is included.
            ++sp.started;
            // With an interval of 4 the counter reaches 0 after MCU 3 and the marker is sought
            // before MCU 4; none is sought after the last MCU.
            if (interval && sp.restartCounter == 0) {
                const int32_t rs = processRestart(ctx);
                if (rs != PLEXA_JPGD_OK)
                    return rs;
            }
            const int32_t status = sel.mcu(ctx);
            if (status != PLEXA_JPGD_OK)
                return status;
            // blk follows the order readScanHeader gave blockComp: component by component, row by
            // row inside each.
            int blk = 0;
            for (int i = 0; i < sp.ns; ++i) {
                const ScanComponent& sc = sp.sc[i];
                for (int y = 0; y < sc.bh; ++y)
                    for (int x = 0; x < sc.bw; ++x, ++blk)
                        tr.transform(ctx.scan->blocks[blk], sc.pitch, sc.quant, tr.workspace, tr.range,
                                     sc.dest + int64_t(sc.pitch) * 8 * y + 8 * x);
            }
            if (interval)
                --sp.restartCounter;
        }
    }
    bool all = true;
    for (int c = 0; c < ctx.st->ncomp; ++c)
        all = all && ctx.st->comp[c].inScan;
    ctx.st->complete = all ? 1 : 0;
    return PLEXA_JPGD_OK;
}

// Progressive loop: each MCU decodes into the coefficient storage; the picture is rendered
// once every coefficient of every component has been received.
int32_t runProgressive(Context& ctx)
{
    ScanParams& sp = ctx.scan->p;
    FixedState& st = *ctx.st;
    const Selection& sel = *ctx.mem.selection();
    const uint32_t interval = st.restartInterval;
    int16_t* coef = ctx.mem.coefficients();
    uint8_t* bands = ctx.mem.bandBytes();
    for (uint32_t row = 0; row < sp.mcuRows; ++row) {
        for (uint32_t col = 0; col < sp.mcuCols; ++col) {
            ++sp.started;
            if (interval && sp.restartCounter == 0) {
                const int32_t rs = processRestart(ctx);
                if (rs != PLEXA_JPGD_OK)
                    return rs;
            }
            sp.mcuCol = col;
            sp.mcuRow = row;
            int n = 0;
            for (int i = 0; i < sp.ns; ++i) {
                const ScanComponent& sc = sp.sc[i];
                const Component& comp = st.comp[sc.comp];
                for (int j = 0; j < sc.bw * sc.bh; ++j, ++n) {
                    // j counts the MCU's blocks row by row: with bw = bh = 2, col 3, row 1 and j =
                    // 3 give bx = 7 and by = 3.
                    const uint64_t bx = uint64_t(sc.bw) * col + uint64_t(j % sc.bw);
                    const uint64_t by = uint64_t(sc.bh) * row + uint64_t(j / sc.bw);
                    const uint64_t index = comp.storageBlock + by * comp.gridCols + bx;
                    ctx.blk[n] = coef + index * 64;
                    ctx.band[n] = bands + index;
                }
            }
            const int32_t status = sel.mcu(ctx);
            if (status != PLEXA_JPGD_OK)
                return status;
            if (interval)
                --sp.restartCounter;
        }
    }
    // A scan with Al above 0 leaves low bits to come, so only Al 0 makes its coefficients final.
    if (sp.al == 0) {
        if (sp.ss == 0) {
            for (int c = 0; c < st.ncomp; ++c)
                st.coverage[c][0] = 1;
        } else {
            for (int k = sp.ss; k <= sp.se; ++k)
                st.coverage[sp.sc[0].comp][k] = 1;
        }
    }
    bool all = true;
    for (int c = 0; c < st.ncomp; ++c)
        for (int k = 0; k < 64; ++k)
            all = all && st.coverage[c][k];
    if (!all)
        return PLEXA_JPGD_OK;
    st.complete = 1;
    return renderProgressive(ctx);
}

} // namespace

int32_t renderProgressive(Context& ctx)
{
    const FixedState& st = *ctx.st;
    const TransformRecord& tr = *ctx.mem.transform();
    const int16_t* coef = ctx.mem.coefficients();
    int16_t* scratch = ctx.scan->blocks[0];
    // All planes are tested before the first one is written.
    for (int i = 0; i < st.ncomp; ++i)
        if (!ctx.out->plane[i])
            return PLEXA_JPGD_ERR_NULL;
    for (int i = 0; i < st.ncomp; ++i) {
        const Component& comp = st.comp[i];
        if (comp.h == 0 || comp.v == 0)
            continue;
        const uint32_t bw = 8u * st.hmax / comp.h;
        const uint32_t bh = 8u * st.vmax / comp.v;
        // Only blocks that cover the picture are drawn. Interleaved scans may store padding blocks
        // beyond them, so the row stride remains gridCols.
        const uint32_t cols = (st.width + bw - 1) / bw;
        const uint32_t rows = (st.height + bh - 1) / bh;
        const int32_t* q = ctx.mem.quant(comp.tq);
        for (uint32_t r = 0; r < rows; ++r) {
            for (uint32_t c = 0; c < cols; ++c) {
                const uint64_t index = comp.storageBlock + uint64_t(r) * comp.gridCols + c;
                // The transform works in place; the stored coefficients stay intact.
                std::memcpy(scratch, coef + index * 64, kBlockBytes);
                tr.transform(scratch, comp.pitch, q, tr.workspace, tr.range,
                             ctx.out->plane[i] + int64_t(8) * r * comp.pitch + int64_t(8) * c);
            }
        }
    }
    return PLEXA_JPGD_OK;
}

int32_t decodeScan(Context& ctx, uint8_t* seg, size_t len)
{
    ScanParams& sp = ctx.scan->p;
    sp.started = 0;
    const int32_t hs = readScanHeader(ctx, seg, len);
    if (hs != PLEXA_JPGD_OK)
        return hs;
    const PlexaJpegImageInfo& params = ctx.mem.handle()->params;
    const bool progressive = params.mode == PLEXA_MODE_PROGRESSIVE;
    const bool huffman = ctx.st->huffman != 0;
    if (progressive && !progressiveHeaderValid(sp))
        return PLEXA_JPGD_BAD_SCAN;
    // Sequential decoding writes to the planes straight away. A progressive scan may end without
    // drawing, so renderProgressive makes its own test.
    if (!progressive)
        for (int i = 0; i < sp.ns; ++i)
            if (!sp.sc[i].plane)
                return PLEXA_JPGD_ERR_NULL;

    Selection& sel = *ctx.mem.selection();
    // processRestart calls through this pointer too, so it must be set before a loop runs.
    sel.restart = huffman ? restartHuffman : restartArith;
    if (!progressive) {
        const bool extract = huffman && params.embedded_flag && ctx.st->layout.embBytes > 0;
        sel.mcu = !huffman ? mcuArithSequential : (extract ? mcuHuffmanSequential<true> : mcuHuffmanSequential<false>);
    } else if (sp.ss == 0) {
        // Ah 0 selects the first pass over a band, any other value a refinement of bits already
        // stored.
        sel.mcu = sp.ah == 0 ? (huffman ? mcuHuffmanDcFirst : mcuArithDcFirst)
                             : (huffman ? mcuHuffmanDcRefine : mcuArithDcRefine);
    } else {
        sel.mcu = sp.ah == 0 ? (huffman ? mcuHuffmanAcFirst : mcuArithAcFirst)
                             : (huffman ? mcuHuffmanAcRefine : mcuArithAcRefine);
    }

    const uint32_t ls = readBe16(seg);
    if (huffman) {
        const int32_t ds = deriveChangedTables(ctx);
        if (ds != PLEXA_JPGD_OK)
            return ds;
        BitReader& r = ctx.huff->reader;
        // Entropy-coded data begins right after the header; clearing window and valid drops bits
        // buffered from an earlier scan.
        r.data = seg + ls;
        r.sizeBits = uint64_t(len - ls) * 8;
        r.pos = 0;
        r.window = 0;
        r.valid = 0;
    } else {
        ArithRegs& a = *ctx.arith;
        a.data = seg + ls;
        a.size = len - ls;
        a.pos = 0;
    }
    sel.restart(ctx);
    // A full counter means that no marker is expected before the first MCU.
    sp.restartCounter = ctx.st->restartInterval;
    sp.started = 0;
    return progressive ? runProgressive(ctx) : runSequential(ctx);
}

} // namespace plexa_jpgd
