// Entropy-coded segments: compaction, Huffman tables, scan header, restart handling,
// the sequential Huffman MCU decoder and the scan driver.
#include "engine/jpeg/jpeg_bits.h"
#include "engine/jpeg/jpeg_internal.h"
#include "engine/jpeg/jpeg_markers.h"
#include "engine/jpeg/jpeg_tables.h"

#include <cstring>

namespace plexa_jpgd {

size_t compactSegment(uint8_t* p, size_t n)
{
    size_t i = 0;
    while (i + 1 < n && !(p[i] == 0xFF && (p[i + 1] == 0x00 || p[i + 1] == 0xFF || p[i + 1] == 0xDA)))
        ++i;
    if (i + 1 >= n)
        return n;
    size_t w = i;
    while (i < n) {
        // p[i] is 0xFF here.
        if (i + 1 < n && p[i + 1] == 0xDA)
            break;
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
        while (i < n && p[i] != 0xFF)
            p[w++] = p[i++];
    }
    std::memset(p + w, 0, n - w);
    return w;
}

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
        t->valOffset[l - 1] = index - code;
        for (int i = 0; i < n; ++i, ++code, ++index) {
            if (code >= (1 << l))
                return PLEXA_JPGD_ERR_CORRUPT;
            if (dc && stored.values[index] > 15)
                return PLEXA_JPGD_ERR_CORRUPT;
            if (l <= 8) {
                const int first = code << (8 - l);
                for (int k = 0; k < (1 << (8 - l)); ++k) {
                    t->lookLen[first + k] = uint8_t(l);
                    t->lookSym[first + k] = stored.values[index];
                }
            }
        }
        t->maxcode[l - 1] = n ? code - 1 : -1;
        code <<= 1;
    }
    return PLEXA_JPGD_OK;
}

namespace {

void restartHuffman(Context& ctx)
{
    for (int c = 0; c < 4; ++c)
        ctx.huff->pred[c] = 1024;
    ctx.huff->eobrun = 0;
}

// Moves the reader past the next restart marker. Returns 1 or PLEXA_JPGD_ERR_CORRUPT.
int32_t processRestart(Context& ctx)
{
    BitReader& r = ctx.huff->reader;
    Bits b;
    b.load(r);
    b.alignByte();
    uint64_t byte = b.pos >> 3;
    while (byte + 1 < b.sizeBytes && !(b.data[byte] == 0xFF && b.data[byte + 1] >= 0xD0 && b.data[byte + 1] <= 0xD7))
        ++byte;
    if (byte + 1 >= b.sizeBytes)
        return PLEXA_JPGD_ERR_CORRUPT;
    b.pos = (byte + 2) * 8;
    b.valid = 0;
    b.store(r);
    ctx.mem.selection()->restart(ctx);
    ctx.scan->p.restartCounter = ctx.st->restartInterval;
    return PLEXA_JPGD_OK;
}

inline int16_t wrap16(int64_t v)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v)));
}

// Sequential Huffman MCU: DC and AC of every block of the MCU, dequantised, DC level-shifted.
int32_t mcuHuffmanSequential(Context& ctx)
{
    ScanParams& sp = ctx.scan->p;
    HuffRegs& hr = *ctx.huff;
    std::memset(ctx.scan->blocks, 0, sp.nblocks * kBlockBytes);
    Bits b;
    b.load(hr.reader);
    int32_t status = PLEXA_JPGD_OK;
    for (int blk = 0; blk < sp.nblocks && status == PLEXA_JPGD_OK; ++blk) {
        const ScanComponent& sc = sp.sc[sp.blockComp[blk]];
        int16_t* block = ctx.scan->blocks[blk];
        const int32_t* q = sc.quant;
        int s = 0;
        if (!b.exhausted()) {
            const int sym = decodeSymbol(b, *sc.dcTable, sc.dcValues);
            s = sym < 0 ? 0 : sym;
        }
        const int32_t d = s ? extendValue(b.get(s), s) : 0;
        const int16_t pred = wrap16(int64_t(hr.pred[sc.comp]) + int64_t(d) * q[0]);
        hr.pred[sc.comp] = pred;
        block[0] = pred;
        for (int k = 1; k < 64;) {
            if (b.exhausted()) {
                status = PLEXA_JPGD_ERR_CORRUPT;
                break;
            }
            const int sym = decodeSymbol(b, *sc.acTable, sc.acValues);
            if (sym < 0) {
                status = PLEXA_JPGD_ERR_CORRUPT;
                break;
            }
            const int r = sym >> 4;
            const int sz = sym & 15;
            k += r;
            if (sz) {
                if (k > 63)
                    break;
                const int z = kZigZag[k];
                const int32_t v = extendValue(b.get(sz), sz);
                block[z] = wrap16(int64_t(v) * int16_t(q[z]));
                ++k;
            } else if (r != 15) {
                break;
            } else {
                ++k;
            }
        }
    }
    b.store(hr.reader);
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
        sc.dcTable = ctx.mem.derived(true, td);
        sc.acTable = ctx.mem.derived(false, ta);
        sc.dcValues = ctx.mem.stored(true, td)->values;
        sc.acValues = ctx.mem.stored(false, ta)->values;
        if (i == 0) {
            if (ns == 1) {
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
                sc.dest = sc.plane + int64_t(sc.pitch) * 8 * sc.bh * row + int64_t(8) * sc.bw * col;
            }
            ++sp.started;
            if (interval && sp.restartCounter == 0) {
                const int32_t rs = processRestart(ctx);
                if (rs != PLEXA_JPGD_OK)
                    return rs;
            }
            const int32_t status = sel.mcu(ctx);
            if (status != PLEXA_JPGD_OK)
                return status;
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

} // namespace

int32_t decodeScan(Context& ctx, uint8_t* seg, size_t len)
{
    ScanParams& sp = ctx.scan->p;
    sp.started = 0;
    const int32_t hs = readScanHeader(ctx, seg, len);
    if (hs != PLEXA_JPGD_OK)
        return hs;
    for (int i = 0; i < sp.ns; ++i)
        if (!sp.sc[i].plane)
            return PLEXA_JPGD_ERR_NULL;
    const bool progressive = ctx.mem.handle()->params.mode == PLEXA_MODE_PROGRESSIVE;
    if (!ctx.st->huffman || progressive)
        return PLEXA_JPGD_ERR_UNSUPPORTED;
    Selection& sel = *ctx.mem.selection();
    sel.mcu = mcuHuffmanSequential;
    sel.restart = restartHuffman;
    const int32_t ds = deriveChangedTables(ctx);
    if (ds != PLEXA_JPGD_OK)
        return ds;

    const uint32_t ls = readBe16(seg);
    BitReader& r = ctx.huff->reader;
    r.data = seg + ls;
    r.sizeBits = uint64_t(len - ls) * 8;
    r.pos = 0;
    r.window = 0;
    r.valid = 0;
    sel.restart(ctx);
    sp.restartCounter = ctx.st->restartInterval;
    sp.started = 0;
    return runSequential(ctx);
}

} // namespace plexa_jpgd
