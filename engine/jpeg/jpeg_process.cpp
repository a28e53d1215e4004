// PlexaJPGD_Process: the marker loop and the header segments.
#include "engine/jpeg/jpeg_internal.h"
#include "engine/jpeg/jpeg_markers.h"
#include "engine/jpeg/jpeg_tables.h"

#include <cstring>

namespace plexa_jpgd {

// Called with i rising, so the identifiers before i are already final. For {1, 2, 1} and i = 2,
// top climbs from 1 to 2 and the identifier becomes 3; for {5, 1, 1} it becomes 2, since ids[0] is
// left out.
void renameDuplicateId(uint8_t* ids, int i)
{
    bool dup = false;
    for (int j = 0; j < i; ++j)
        dup = dup || ids[j] == ids[i];
    if (!dup)
        return;
    // One more than the largest of its own value and the identifiers from the second
    // component on; the first component takes no part in the maximum.
    uint8_t top = ids[i];
    for (int j = 1; j < i; ++j)
        top = ids[j] > top ? ids[j] : top;
    ids[i] = uint8_t(top + 1);
}

namespace {

template <size_t N>
void loadStoredTable(StoredHuffTable* t, const uint8_t (&bits)[16], const uint8_t (&values)[N])
{
    std::memcpy(t->counts, bits, 16);
    std::memcpy(t->values, values, N);
    t->changed = 1;
}

// Puts picture state back to its start values, so that an earlier picture on the same handle does
// not show through. The default tables replace stored ones too, so DHT or DQT segments ahead of
// SOI have no effect on what follows it.
void resetAtSoi(const Regions& mem)
{
    FixedState& st = *mem.state();
    st.lastApp = 0;
    st.adobeTransform = 0;
    st.hmax = 0;
    st.vmax = 0;
    st.ncomp = 0; // a new picture needs its own frame header
    st.width = 0;
    st.height = 0;
    st.precision = 0;
    st.restartInterval = 0;
    mem.scan()->p.restartCounter = 0;
    st.complete = 0;
    st.embCount = 0;
    st.embCapacity = st.layout.embCapacity;
    // L = 0, U = 1 and K = 5 are the JPEG standard's conditioning defaults, in force until a DAC
    // segment changes them.
    std::memset(st.arithL, 0, sizeof st.arithL);
    std::memset(st.arithU, 1, sizeof st.arithU);
    std::memset(st.arithK, 5, sizeof st.arithK);
    std::memset(st.coverage, 0, sizeof st.coverage);
    for (Component& c : st.comp) {
        c.id = 0;
        c.inScan = 0;
        c.h = 0;
        c.v = 0;
    }
    // One memset clears the coefficients and the band bytes behind them. AC first scans write only
    // nonzero coefficients and refinement scans add to what is stored, so old values would mix
    // into the new picture.
    if (mem.handle()->params.mode == PLEXA_MODE_PROGRESSIVE)
        std::memset(mem.coefficients(), 0, st.layout.coefBytes + st.layout.bandBytes);
    // Slots 0 and 1 get default luma and chroma tables, so a stream without DHT segments, as is
    // common in Motion JPEG, still has codes. Slots 2 and 3 get zero counts and hold no codes
    // until a DHT segment fills them.
    for (int t = 0; t < 4; ++t) {
        StoredHuffTable* dc = mem.stored(true, t);
        StoredHuffTable* ac = mem.stored(false, t);
        if (t == 0) {
            loadStoredTable(dc, kDcLumaBits, kDcValues);
            loadStoredTable(ac, kAcLumaBits, kAcLumaValues);
        } else if (t == 1) {
            loadStoredTable(dc, kDcChromaBits, kDcValues);
            loadStoredTable(ac, kAcChromaBits, kAcChromaValues);
        } else {
            std::memset(dc->counts, 0, 16);
            std::memset(ac->counts, 0, 16);
            dc->changed = 1;
            ac->changed = 1;
        }
    }
    for (int i = 0; i < 64; ++i) {
        mem.quant(0)[i] = kDefaultQuant0[i];
        mem.quant(1)[i] = kDefaultQuant1[i];
    }
}

// Component count and identifiers decide before the sampling code: 'R', 'G', 'B' give RGB whatever
// the sampling. Four components are CMYK by identifiers or when the Adobe transform is 0, which is
// also its value when no Adobe segment was seen. The code holds an H and a V nibble per component
// from the top, so 0x22111100 is 2x2, 1x1, 1x1.
int32_t formatFor(const FixedState& st, uint32_t code)
{
    if (st.ncomp == 1)
        return PLEXA_FMT_GREY;
    if (st.ncomp == 3 && st.comp[0].id == 'R' && st.comp[1].id == 'G' && st.comp[2].id == 'B')
        return PLEXA_FMT_RGB;
    if (st.ncomp == 4) {
        const bool cmyk = st.comp[0].id == 'C' && st.comp[1].id == 'M' && st.comp[2].id == 'Y' && st.comp[3].id == 'K';
        return (cmyk || st.adobeTransform == 0) ? PLEXA_FMT_CMYK : PLEXA_FMT_YCCK;
    }
    switch (code) {
    case 0x11111100u: return PLEXA_FMT_YUV444;
    case 0x12111100u: return PLEXA_FMT_YUV12;
    case 0x21111100u: return PLEXA_FMT_YUV422;
    case 0x22111100u: return PLEXA_FMT_YUV420;
    case 0x22122100u: return PLEXA_FMT_YUV181;
    case 0x22211200u: return PLEXA_FMT_YUV182;
    default: return PLEXA_FMT_OTHER;
    }
}

// Halves every H nibble when all are 0 or 2, then every V nibble likewise.
uint32_t normaliseSampling(uint32_t code)
{
    // A 0 nibble belongs to an absent component and must not block the halving. 0x22212100 has H
    // 2, 2, 2 but V 2, 1, 1, so only H is halved, giving 0x12111100.
    bool hEven = true;
    bool vEven = true;
    for (int c = 0; c < 4; ++c) {
        const int h = samplingH(code, c);
        const int v = samplingV(code, c);
        hEven = hEven && (h == 0 || h == 2);
        vEven = vEven && (v == 0 || v == 2);
    }
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
        const uint32_t h = uint32_t(samplingH(code, c)) >> (hEven ? 1 : 0);
        const uint32_t v = uint32_t(samplingV(code, c)) >> (vEven ? 1 : 0);
        out |= (h << (28 - 8 * c)) | (v << (24 - 8 * c));
    }
    return out;
}

// seg starts at the length field: precision is at 2, height at 3, width at 5, the component count
// at 7, then three bytes per component from 8. Components are collected in locals first, so a
// refused header changes nothing in st but the precision and leaves out untouched.
int32_t readFrameHeader(const Regions& mem, const uint8_t* seg, const MarkerHit& hit, uint8_t code,
                        PlexaJpegOutput* out)
{
    FixedState& st = *mem.state();
    const PlexaJpegImageInfo& params = mem.handle()->params;
    if (hit.length < 8)
        return PLEXA_JPGD_ERR_CORRUPT;
    const uint8_t precision = seg[2];
    const uint32_t height = readBe16(seg + 3);
    const uint32_t width = readBe16(seg + 5);
    const int nf = seg[7];
    if (nf < 1 || nf > 4 || hit.length < size_t(8 + 3 * nf))
        return PLEXA_JPGD_ERR_CORRUPT;
    st.precision = precision;
    if (precision != 8)
        return PLEXA_JPGD_ERR_UNSUPPORTED;
    if (width == 0)
        return PLEXA_JPGD_ERR_CORRUPT;
    if (height == 0) // the height would come later in a DNL segment
        return PLEXA_JPGD_ERR_UNSUPPORTED;
    if (width > uint32_t(params.width) || height > uint32_t(params.height))
        return PLEXA_JPGD_ERR_NOT_FIT;

    Component comp[4] = {};
    uint8_t ids[4] = {};
    int hmax = 0;
    int vmax = 0;
    for (int i = 0; i < nf; ++i) {
        const uint8_t* p = seg + 8 + 3 * i;
        ids[i] = p[0];
        renameDuplicateId(ids, i);
        comp[i].id = ids[i];
        comp[i].h = p[1] >> 4;
        comp[i].v = p[1] & 15;
        comp[i].tq = p[2];
        if (comp[i].h < 1 || comp[i].h > 4 || comp[i].v < 1 || comp[i].v > 4 || comp[i].tq > 3)
            return PLEXA_JPGD_ERR_CORRUPT;
        hmax = comp[i].h > hmax ? comp[i].h : hmax;
        vmax = comp[i].v > vmax ? comp[i].v : vmax;
    }
    uint32_t sampling = 0;
    uint64_t blocksPerMcu = 0;
    for (int i = 0; i < nf; ++i) {
        if (comp[i].h == 3 || comp[i].v == 3)
            return PLEXA_JPGD_ERR_UNSUPPORTED;
        sampling |= (uint32_t(comp[i].h) << (28 - 8 * i)) | (uint32_t(comp[i].v) << (24 - 8 * i));
        blocksPerMcu += uint64_t(comp[i].h) * comp[i].v;
    }
    if (comp[0].h != hmax || comp[0].v != vmax)
        return PLEXA_JPGD_ERR_UNSUPPORTED;

    // The frame must fit the storage sized from the creation parameters.
    const uint32_t cols = (width + 8 * hmax - 1) / (8 * hmax);
    // A partial MCU counts as a whole one: height 100 with vmax 2 gives (100 + 15) / 16 = 7 rows.
    const uint32_t rows = (height + 8 * vmax - 1) / (8 * vmax);
    const bool progressive = code == 0xC2 || code == 0xCA;
    // A sequential frame is checked on blocks per MCU alone, but a progressive one needs room for
    // the whole picture: 640x480 in 4:2:0 is 40 x 30 MCUs of 6 blocks, 7200 in total.
    if (blocksPerMcu > st.layout.blocksPerMcu && !progressive)
        return PLEXA_JPGD_ERR_NOT_FIT;
    if (progressive && blocksPerMcu * cols * rows > st.layout.capacityBlocks)
        return PLEXA_JPGD_ERR_NOT_FIT;

    const bool roundToHmax = code != 0xC0 && code != 0xC1;
    uint64_t block = 0;
    st.ncomp = uint8_t(nf);
    st.hmax = uint8_t(hmax);
    st.vmax = uint8_t(vmax);
    st.width = width;
    st.height = height;
    st.frameMcuCols = cols;
    st.frameMcuRows = rows;
    st.huffman = (code == 0xC9 || code == 0xCA) ? 0 : 1;
    for (int i = 0; i < 4; ++i) {
        Component& c = st.comp[i];
        if (i >= nf) {
            c = Component{};
            continue;
        }
        c.id = comp[i].id;
        c.h = comp[i].h;
        c.v = comp[i].v;
        c.tq = comp[i].tq;
        c.inScan = 0;
        // Component grids lie one after another in block storage; block is the running start of
        // the next one.
        c.storageBlock = block;
        c.gridCols = cols * c.h;
        c.gridRows = rows * c.v;
        block += uint64_t(c.gridCols) * c.gridRows;
        const float ratio = float(c.h) / float(hmax);
        // The ratio is 1/4, 1/2 or 1 here, so adding 0.75 and truncating rounds the component
        // width up. Width 101 at half size gives 51.25, so 51; the pitch is then 56 in a baseline
        // frame (unit 8) and 64 in a progressive one (unit 16).
        const uint32_t t = uint32_t(ratio * float(width) + 0.75f);
        const uint32_t unit = 8u * (roundToHmax ? hmax : c.h);
        c.pitch = int32_t((t + unit - 1) / unit * unit);
        out->pitch[i] = c.pitch;
    }
    st.samplingCode = normaliseSampling(sampling);
    st.format = formatFor(st, st.samplingCode);
    out->width = int32_t(width);
    out->height = int32_t(height);
    out->sampling_code = st.samplingCode;
    out->format = st.format;
    return PLEXA_JPGD_OK;
}

int32_t readQuantTables(const Regions& mem, const uint8_t* seg, const MarkerHit& hit)
{
    const size_t lim = hit.length < hit.extent ? hit.length : hit.extent;
    size_t pos = 2;
    // One segment may hold several tables. pos never passes lim, so lim - pos cannot wrap. Tables
    // stored ahead of a bad one stay in place.
    while (pos < lim) {
        const uint8_t pqtq = seg[pos++];
        const int tq = pqtq & 15;
        const bool wide = (pqtq >> 4) != 0;
        if (tq > 3)
            return PLEXA_JPGD_ERR_CORRUPT;
        const size_t need = wide ? 128 : 64;
        if (need > lim - pos)
            return PLEXA_JPGD_ERR_CORRUPT;
        int32_t* q = mem.quant(tq);
        // Values arrive in zigzag order and are stored in natural order, the order in which the
        // coefficient blocks are indexed.
        for (int k = 0; k < 64; ++k)
            q[kZigZag[k]] = int32_t(wide ? readBe16(seg + pos + 2 * k) : seg[pos + k]);
        pos += need;
    }
    return PLEXA_JPGD_OK;
}

int32_t readHuffmanTables(const Regions& mem, const uint8_t* seg, const MarkerHit& hit)
{
    const size_t lim = hit.length < hit.extent ? hit.length : hit.extent;
    size_t pos = 2;
    while (pos < lim) {
        const uint8_t tcth = seg[pos++];
        const int tc = tcth >> 4;
        const int th = tcth & 15;
        if (tc > 1 || th > 3)
            return PLEXA_JPGD_ERR_CORRUPT;
        if (lim - pos < 16)
            return PLEXA_JPGD_ERR_CORRUPT;
        int total = 0;
        for (int i = 0; i < 16; ++i)
            total += seg[pos + i];
        // Checked before the copies, so a refused table leaves the stored one as it was. The 16
        // count bytes are known to be present by now, which keeps lim - pos - 16 from wrapping.
        if (total >= 256 || size_t(total) > lim - pos - 16)
            return PLEXA_JPGD_ERR_CORRUPT;
        StoredHuffTable* t = mem.stored(tc == 0, th);
        std::memcpy(t->counts, seg + pos, 16);
        std::memcpy(t->values, seg + pos + 16, size_t(total));
        t->changed = 1;
        pos += 16 + size_t(total);
    }
    return PLEXA_JPGD_OK;
}

int32_t readConditioning(const Regions& mem, const uint8_t* seg, const MarkerHit& hit)
{
    FixedState& st = *mem.state();
    const size_t lim = hit.length < hit.extent ? hit.length : hit.extent;
    size_t pos = 2;
    while (pos < lim) {
        if (lim - pos < 2)
            return PLEXA_JPGD_ERR_CORRUPT;
        const uint8_t tctb = seg[pos];
        const uint8_t value = seg[pos + 1];
        pos += 2;
        // Below 16 is a DC entry, with L in the low nibble and U in the high one: the value 0x10
        // gives L = 0 and U = 1, the same as after a reset. From 16 to 31 is an AC entry whose
        // whole byte is K.
        if (tctb < 16) {
            const uint8_t l = value & 15;
            const uint8_t u = value >> 4;
            if (l > u)
                return PLEXA_JPGD_ERR_CORRUPT;
            st.arithL[tctb] = l;
            st.arithU[tctb] = u;
        } else if (tctb < 32) {
            st.arithK[tctb - 16] = value;
        } else {
            return PLEXA_JPGD_ERR_CORRUPT;
        }
    }
    return PLEXA_JPGD_OK;
}

} // namespace
} // namespace plexa_jpgd

using namespace plexa_jpgd;

// Steps from marker to marker; table segments change stored state and a scan is decoded as soon as
// it is met, so segment order matters. A failing segment ends the decode at once. The Huffman path
// rewrites the caller's stream buffer, so decoding the same picture again needs a fresh copy of
// the bytes.
int32_t PlexaJPGD_Process(PlexaJpgdHandle handle, PlexaJpegStream* stream, PlexaJpegOutput* output)
{
    if (!handle || !stream || !stream->stream_buf || !output)
        return PLEXA_JPGD_ERR_NULL;
    if (stream->stream_len <= 0)
        return PLEXA_JPGD_ERR_PARAM;
    Regions mem{static_cast<uint8_t*>(handle)};
    Decoder* dec = mem.handle();
    FixedState* st = mem.state();
    Context ctx{mem, st, mem.scan(), mem.huff(), mem.arith(), output, {}, {}};
    uint8_t* buf = stream->stream_buf;
    const size_t size = size_t(stream->stream_len);

    bool soi = false;
    bool frame = false;
    bool scanned = false;
    st->complete = 0;
    size_t pos = 0;
    bool finish = false;
    while (pos < size && !finish) {
        MarkerHit hit;
        const int32_t ms = findMarker(buf, size, pos, &hit);
        if (ms != PLEXA_JPGD_OK)
            return ms;
        uint8_t* seg = buf + hit.lengthPos;
        const uint8_t code = hit.code;
        int32_t status = PLEXA_JPGD_OK;
        switch (code) {
        case 0xD8:
            resetAtSoi(mem);
            soi = true;
            frame = false;
            break;
        case 0xC0:
        case 0xC1:
        case 0xC2:
        case 0xC9:
        case 0xCA: {
            // A frame header ahead of the first SOI is stepped over without an error.
            if (!soi)
                break;
            const bool progressive = code == 0xC2 || code == 0xCA;
            if (progressive && dec->params.mode == PLEXA_MODE_SEQUENTIAL)
                return PLEXA_JPGD_ERR_NOT_FIT;
            // Kept in the parameters because resetAtSoi, the corrupt-scan path and the final
            // result all depend on it.
            dec->params.mode = progressive ? PLEXA_MODE_PROGRESSIVE : PLEXA_MODE_SEQUENTIAL;
            status = readFrameHeader(mem, seg, hit, code, output);
            frame = status == PLEXA_JPGD_OK;
            break;
        }
        case 0xC3:
            if (soi)
                return PLEXA_JPGD_ERR_UNSUPPORTED;
            break;
        case 0xC5: case 0xC6: case 0xC7: case 0xC8: case 0xCB: case 0xCD: case 0xCE: case 0xCF: case 0xF8:
            return PLEXA_JPGD_ERR_UNSUPPORTED;
        case 0xC4:
            status = readHuffmanTables(mem, seg, hit);
            break;
        case 0xDB:
            status = readQuantTables(mem, seg, hit);
            break;
        case 0xCC:
            status = readConditioning(mem, seg, hit);
            break;
        case 0xDD:
            if (hit.extent != 4)
                return PLEXA_JPGD_ERR_CORRUPT;
            st->restartInterval = readBe16(seg + 2);
            break;
        case 0xDA: {
            if (!frame)
                return PLEXA_JPGD_ERR_CORRUPT;
            // Huffman data is compacted in place; the arithmetic reader handles byte
            // stuffing itself, since after compaction a data byte 0xFF followed by a
            // restart code could not be told from a restart marker.
            const size_t len = st->huffman ? compactSegment(seg, hit.extent) : hit.extent;
            status = decodeScan(ctx, seg, len);
            if (status == PLEXA_JPGD_ERR_CORRUPT) {
                const uint64_t mcus = uint64_t(ctx.scan->p.mcuCols) * ctx.scan->p.mcuRows;
                // With 300 of 1200 MCUs started this gives 25; the test keeps an empty MCU count
                // out of the division.
                output->decoded_percent = mcus ? int32_t(uint64_t(ctx.scan->p.started) * 100 / mcus) : 0;
                // A progressive picture still shows what its scans delivered.
                if (dec->params.mode == PLEXA_MODE_PROGRESSIVE && !st->complete) {
                    // The status stays corrupt even when this succeeds, so the caller gets the
                    // partial picture together with the error.
                    const int32_t rs = renderProgressive(ctx);
                    if (rs != PLEXA_JPGD_OK)
                        return rs;
                }
            }
            if (status == PLEXA_JPGD_OK) {
                scanned = true;
                finish = st->complete != 0;
            }
            break;
        }
        case 0xD9:
            // An EOI ahead of the first decoded scan does not end the loop.
            finish = scanned;
            break;
        case 0xFE:
            break;
        default:
            if (code >= 0xE0 && code <= 0xEF) {
                st->lastApp = code;
                if (hit.extent < 2)
                    return PLEXA_JPGD_ERR_CORRUPT;
                if (code == 0xEE) {
                    // The transform byte is at index 13, behind two length bytes, the five-letter
                    // name and six bytes of version and flags, so 14 bytes are needed.
                    if (hit.extent < 14)
                        return PLEXA_JPGD_ERR_CORRUPT;
                    if (std::memcmp(seg + 2, "Adobe", 5) == 0)
                        st->adobeTransform = seg[2 + 11];
                }
            }
            break; // the remaining codes are stepped over
        }
        if (status != PLEXA_JPGD_OK)
            return status;
        // The step uses the full extent, not the compacted scan length. It lands on the next
        // marker or on size, so a stream without EOI simply ends the loop.
        pos = hit.lengthPos + hit.extent;
    }
    if (!scanned)
        return PLEXA_JPGD_ERR_CORRUPT;
    if (dec->params.mode == PLEXA_MODE_SEQUENTIAL || st->complete)
        return PLEXA_JPGD_OK;
    // A progressive picture whose scans did not cover every coefficient.
    const int32_t rs = renderProgressive(ctx);
    // Even a successful rendering is reported as corrupt, so that success for a progressive
    // picture means its scans were complete.
    return rs != PLEXA_JPGD_OK ? rs : PLEXA_JPGD_ERR_CORRUPT;
}

// Fills a 16-byte record: the count as int32 at 0, zeros at 4 to 7 and the data pointer at 8, null
// when the layout reserves no room. The pointer leads into the decoder's own memory, so the caller
// must not free it, and the next SOI sets the count back to 0.
int32_t PlexaJPGD_GetEmbeddedData(PlexaJpgdHandle handle, int32_t command, const void* in, int32_t in_size,
                                  void* out, int32_t out_size)
{
    (void)in;
    (void)in_size;
    if (!handle || !out)
        return PLEXA_JPGD_ERR_NULL;
    if (command != 1 || out_size != 16)
        return PLEXA_JPGD_ERR_PARAM;
    Regions mem{static_cast<uint8_t*>(handle)};
    const int32_t count = int32_t(mem.state()->embCount);
    uint8_t* data = mem.state()->layout.embBytes ? mem.embedded() : nullptr;
    uint8_t* o = static_cast<uint8_t*>(out);
    std::memset(o, 0, 16);
    std::memcpy(o, &count, sizeof count);
    std::memcpy(o + 8, &data, sizeof data);
    return PLEXA_JPGD_OK;
}
