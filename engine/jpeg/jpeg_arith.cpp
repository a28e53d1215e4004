// Arithmetic decoding (T.81 Annex D with conditional exchange) and its five MCU decoders.
//
// The arithmetic reader takes the scan's bytes with their byte stuffing still in place:
// 0xFF 0x00 is a data byte 0xFF, and at any marker the reader stops and supplies zeros, as
// the coding requires at the end of every restart interval.
#include "engine/jpeg/jpeg_internal.h"
#include "engine/jpeg/jpeg_tables.h"

#include <cstring>

namespace plexa_jpgd {

namespace {

// Probability estimation: Qe, next state after MPS, next state after LPS with the switch
// flag in bit 7. States 0..112 as in the standard's table, state 113 a fixed one half.
struct QeEntry {
    uint16_t qe;
    uint8_t nmps;
    uint8_t nlps; // bit 7: exchange MPS and LPS
};

constexpr uint8_t SW = 0x80;
constexpr QeEntry kQe[128] = {
    {0x5a1d, 1, 1 | SW},     {0x2586, 2, 14},        {0x1114, 3, 16},        {0x080b, 4, 18},
    {0x03d8, 5, 20},         {0x01da, 6, 23},        {0x00e5, 7, 25},        {0x006f, 8, 28},
    {0x0036, 9, 30},         {0x001a, 10, 33},       {0x000d, 11, 35},       {0x0006, 12, 9},
    {0x0003, 13, 10},        {0x0001, 13, 12},       {0x5a7f, 15, 15 | SW},  {0x3f25, 16, 36},
    {0x2cf2, 17, 38},        {0x207c, 18, 39},       {0x17b9, 19, 40},       {0x1182, 20, 42},
    {0x0cef, 21, 43},        {0x09a1, 22, 45},       {0x072f, 23, 46},       {0x055c, 24, 48},
    {0x0406, 25, 49},        {0x0303, 26, 51},       {0x0240, 27, 52},       {0x01b1, 28, 54},
    {0x0144, 29, 56},        {0x00f5, 30, 57},       {0x00b7, 31, 59},       {0x008a, 32, 60},
    {0x0068, 33, 62},        {0x004e, 34, 63},       {0x003b, 35, 32},       {0x002c, 9, 33},
    {0x5ae1, 37, 37 | SW},   {0x484c, 38, 64},       {0x3a0d, 39, 65},       {0x2ef1, 40, 67},
    {0x261f, 41, 68},        {0x1f33, 42, 69},       {0x19a8, 43, 70},       {0x1518, 44, 72},
    {0x1177, 45, 73},        {0x0e74, 46, 74},       {0x0bfb, 47, 75},       {0x09f8, 48, 77},
    {0x0861, 49, 78},        {0x0706, 50, 79},       {0x05cd, 51, 48},       {0x04de, 52, 50},
    {0x040f, 53, 50},        {0x0363, 54, 51},       {0x02d4, 55, 52},       {0x025c, 56, 53},
    {0x01f8, 57, 54},        {0x01a4, 58, 55},       {0x0160, 59, 56},       {0x0125, 60, 57},
    {0x00f6, 61, 58},        {0x00cb, 62, 59},       {0x00ab, 63, 61},       {0x008f, 32, 61},
    {0x5b12, 65, 65 | SW},   {0x4d04, 66, 80},       {0x412c, 67, 81},       {0x37d8, 68, 82},
    {0x2fe8, 69, 83},        {0x293c, 70, 84},       {0x2379, 71, 86},       {0x1edf, 72, 87},
    {0x1aa9, 73, 87},        {0x174e, 74, 72},       {0x1424, 75, 72},       {0x119c, 76, 74},
    {0x0f6b, 77, 74},        {0x0d51, 78, 75},       {0x0bb6, 79, 77},       {0x0a40, 48, 77},
    {0x5832, 81, 80 | SW},   {0x4d1c, 82, 88},       {0x438e, 83, 89},       {0x3bdd, 84, 90},
    {0x34ee, 85, 91},        {0x2eae, 86, 92},       {0x299a, 87, 93},       {0x2516, 71, 86},
    {0x5570, 89, 88 | SW},   {0x4ca9, 90, 95},       {0x44d9, 91, 96},       {0x3e22, 92, 97},
    {0x3824, 93, 99},        {0x32b4, 94, 99},       {0x2e17, 86, 93},       {0x56a8, 96, 95 | SW},
    {0x4f46, 97, 101},       {0x47e5, 98, 102},      {0x41cf, 99, 103},      {0x3c3d, 100, 104},
    {0x375e, 93, 99},        {0x5231, 102, 105},     {0x4c0f, 103, 106},     {0x4639, 104, 107},
    {0x415e, 99, 103},       {0x5627, 106, 105 | SW}, {0x50e7, 107, 108},    {0x4b85, 103, 109},
    {0x5597, 109, 110},      {0x504f, 107, 111},     {0x5a10, 111, 110 | SW}, {0x5522, 109, 112},
    {0x59eb, 111, 112 | SW}, {0x5a1d, 113, 113},     {0x5a1d, 113, 113},     {0x5a1d, 113, 113},
    {0x5a1d, 113, 113},      {0x5a1d, 113, 113},     {0x5a1d, 113, 113},     {0x5a1d, 113, 113},
    {0x5a1d, 113, 113},      {0x5a1d, 113, 113},     {0x5a1d, 113, 113},     {0x5a1d, 113, 113},
    {0x5a1d, 113, 113},      {0x5a1d, 113, 113},     {0x5a1d, 113, 113},     {0x5a1d, 113, 113}};
static_assert(kQe[112].qe == 0x59eb && kQe[113].qe == 0x5a1d, "state table layout");

constexpr uint8_t kFixedState = 113;

// The decoder registers, copied into locals for one MCU.
struct Coder {
    ArithRegs& regs;
    const uint8_t* data;
    uint64_t size;
    uint64_t pos;
    uint32_t c;
    uint32_t a;
    int ct;

    explicit Coder(ArithRegs& r) : regs(r), data(r.data), size(r.size), pos(r.pos), c(r.c), a(r.a), ct(r.ct) {}
    ~Coder()
    {
        regs.pos = pos;
        regs.c = c;
        regs.a = a;
        regs.ct = ct;
    }

    uint32_t nextByte()
    {
        if (pos >= size)
            return 0;
        const uint8_t v = data[pos];
        if (v != 0xFF) {
            ++pos;
            return v;
        }
        uint64_t q = pos + 1;
        while (q < size && data[q] == 0xFF)
            ++q;
        if (q < size && data[q] == 0x00) {
            pos = q + 1;
            return 0xFF;
        }
        return 0; // a marker: left unread, zeros supplied
    }

    int decode(uint8_t* st)
    {
        while (a < 0x8000u) {
            if (--ct < 0) {
                c = (c << 8) | nextByte();
                ct += 8;
                if (ct < 0 && ++ct == 0)
                    a = 0x8000u;
            }
            a <<= 1;
        }
        int sv = *st;
        const QeEntry& e = kQe[sv & 0x7F];
        const uint32_t qe = e.qe;
        a -= qe;
        const uint32_t temp = a << ct;
        if (c >= temp) {
            c -= temp;
            if (a < qe) {
                a = qe;
                *st = uint8_t((sv & 0x80) ^ e.nmps);
            } else {
                a = qe;
                *st = uint8_t((sv & 0x80) ^ e.nlps);
                sv ^= 0x80;
            }
        } else if (a < 0x8000u) {
            if (a < qe) {
                *st = uint8_t((sv & 0x80) ^ e.nlps);
                sv ^= 0x80;
            } else {
                *st = uint8_t((sv & 0x80) ^ e.nmps);
            }
        }
        return sv >> 7;
    }
};

// DC difference (T.81 F.1.4.4.1). Returns false on a magnitude overflow.
bool decodeDcDiff(Coder& e, uint8_t* stats, int16_t& context, int l, int u, int32_t& diff)
{
    uint8_t* st = stats + context;
    if (!e.decode(st)) {
        context = 0;
        diff = 0;
        return true;
    }
    const int sign = e.decode(st + 1);
    st += 2 + sign;
    int32_t m = e.decode(st);
    if (m) {
        st = stats + 20;
        while (e.decode(st)) {
            if ((m <<= 1) == 0x8000)
                return false;
            ++st;
        }
    }
    if (m < ((int32_t(1) << l) >> 1))
        context = 0;
    else if (m > ((int32_t(1) << u) >> 1))
        context = int16_t(12 + 4 * sign);
    else
        context = int16_t(4 + 4 * sign);
    int32_t v = m;
    st += 14;
    while (m >>= 1)
        if (e.decode(st))
            v |= m;
    v += 1;
    diff = sign ? -v : v;
    return true;
}

// Nonzero AC value at index k, st at the coefficient's bins (T.81 F.1.4.4.2). False on overflow.
bool decodeAcValue(Coder& e, uint8_t* acStats, uint8_t* st, int k, int kx, uint8_t* fixedBin, int32_t& value)
{
    const int sign = e.decode(fixedBin);
    st += 2;
    int32_t m = e.decode(st);
    if (m && e.decode(st)) {
        m <<= 1;
        st = acStats + (k <= kx ? 189 : 217);
        while (e.decode(st)) {
            if ((m <<= 1) == 0x8000)
                return false;
            ++st;
        }
    }
    int32_t v = m;
    st += 14;
    while (m >>= 1)
        if (e.decode(st))
            v |= m;
    v += 1;
    value = sign ? -v : v;
    return true;
}

} // namespace

void restartArith(Context& ctx)
{
    ArithRegs& r = *ctx.arith;
    std::memset(ctx.mem.dcStats(0), 0, 16 * 64 + 16 * 256);
    r.c = 0;
    r.a = 0;
    r.ct = -16;
    for (int i = 0; i < 4; ++i) {
        r.lastDc[i] = 0;
        r.dcContext[i] = 0;
    }
    r.fixedBin = kFixedState;
}

int32_t mcuArithSequential(Context& ctx)
{
    const ScanParams& sp = ctx.scan->p;
    const FixedState& fs = *ctx.st;
    ArithRegs& r = *ctx.arith;
    std::memset(ctx.scan->blocks, 0, sp.nblocks * kBlockBytes);
    Coder e(r);
    for (int blk = 0; blk < sp.nblocks; ++blk) {
        const int si = sp.blockComp[blk];
        const ScanComponent& sc = sp.sc[si];
        int16_t* block = ctx.scan->blocks[blk];
        const int32_t* q = sc.quant;
        int32_t diff = 0;
        if (!decodeDcDiff(e, ctx.mem.dcStats(sc.td), r.dcContext[si], fs.arithL[sc.td], fs.arithU[sc.td], diff))
            return PLEXA_JPGD_ERR_CORRUPT;
        r.lastDc[si] = wrap16(int64_t(r.lastDc[si]) + diff);
        block[0] = wrap16(int64_t(r.lastDc[si]) * q[0] + 1024);
        uint8_t* ac = ctx.mem.acStats(sc.ta);
        const int kx = fs.arithK[sc.ta];
        for (int k = 1; k <= 63; ++k) {
            uint8_t* st = ac + 3 * (k - 1);
            if (e.decode(st))
                break; // end of block
            while (!e.decode(st + 1)) {
                st += 3;
                if (++k > 63)
                    return PLEXA_JPGD_ERR_CORRUPT;
            }
            int32_t v = 0;
            if (!decodeAcValue(e, ac, st, k, kx, &r.fixedBin, v))
                return PLEXA_JPGD_ERR_CORRUPT;
            const int z = kZigZag[k];
            block[z] = wrap16(int64_t(v) * int16_t(q[z]));
        }
    }
    return PLEXA_JPGD_OK;
}

int32_t mcuArithDcFirst(Context& ctx)
{
    const ScanParams& sp = ctx.scan->p;
    const FixedState& fs = *ctx.st;
    ArithRegs& r = *ctx.arith;
    Coder e(r);
    for (int blk = 0; blk < sp.nblocks; ++blk) {
        const int si = sp.blockComp[blk];
        const ScanComponent& sc = sp.sc[si];
        int32_t diff = 0;
        if (!decodeDcDiff(e, ctx.mem.dcStats(sc.td), r.dcContext[si], fs.arithL[sc.td], fs.arithU[sc.td], diff))
            return PLEXA_JPGD_ERR_CORRUPT;
        r.lastDc[si] = wrap16(int64_t(r.lastDc[si]) + diff);
        ctx.blk[blk][0] = wrap16(scaled(r.lastDc[si], sp.al) * sc.quant[0] + 1024);
    }
    return PLEXA_JPGD_OK;
}

int32_t mcuArithDcRefine(Context& ctx)
{
    const ScanParams& sp = ctx.scan->p;
    ArithRegs& r = *ctx.arith;
    Coder e(r);
    for (int blk = 0; blk < sp.nblocks; ++blk) {
        const ScanComponent& sc = sp.sc[sp.blockComp[blk]];
        if (e.decode(&r.fixedBin))
            ctx.blk[blk][0] = wrap16(ctx.blk[blk][0] + scaled(sc.quant[0], sp.al));
    }
    return PLEXA_JPGD_OK;
}

int32_t mcuArithAcFirst(Context& ctx)
{
    const ScanParams& sp = ctx.scan->p;
    ArithRegs& r = *ctx.arith;
    const ScanComponent& sc = sp.sc[0];
    int16_t* block = ctx.blk[0];
    uint8_t* ac = ctx.mem.acStats(sc.ta);
    const int kx = ctx.st->arithK[sc.ta];
    Coder e(r);
    int k = sp.ss;
    for (; k <= sp.se; ++k) {
        uint8_t* st = ac + 3 * (k - 1);
        if (e.decode(st))
            break;
        while (!e.decode(st + 1)) {
            st += 3;
            if (++k > sp.se)
                return PLEXA_JPGD_ERR_CORRUPT;
        }
        int32_t v = 0;
        if (!decodeAcValue(e, ac, st, k, kx, &r.fixedBin, v))
            return PLEXA_JPGD_ERR_CORRUPT;
        const int z = kZigZag[k];
        block[z] = wrap16(scaled(v, sp.al) * int16_t(sc.quant[z]));
    }
    if (k != sp.ss)
        growBand(ctx.band[0], k);
    return PLEXA_JPGD_OK;
}

int32_t mcuArithAcRefine(Context& ctx)
{
    const ScanParams& sp = ctx.scan->p;
    ArithRegs& r = *ctx.arith;
    const ScanComponent& sc = sp.sc[0];
    int16_t* block = ctx.blk[0];
    const int32_t* q = sc.quant;
    uint8_t* ac = ctx.mem.acStats(sc.ta);
    const int64_t p1 = int64_t(1) << sp.al;
    // End of the earlier bands: the last nonzero position at or below Se.
    int kex = sp.se;
    while (kex > 0 && block[kZigZag[kex]] == 0)
        --kex;
    Coder e(r);
    int newEnd = 0;
    for (int k = sp.ss; k <= sp.se; ++k) {
        uint8_t* st = ac + 3 * (k - 1);
        if (k > kex && e.decode(st))
            break; // end of band
        for (;;) {
            const int z = kZigZag[k];
            const int16_t v = block[z];
            if (v != 0) {
                if (e.decode(st + 2))
                    block[z] = wrap16(v + (v >= 0 ? 1 : -1) * p1 * int16_t(q[z]));
                break;
            }
            if (e.decode(st + 1)) {
                const int sign = e.decode(&r.fixedBin) ? -1 : 1;
                block[z] = wrap16(sign * p1 * int16_t(q[z]));
                newEnd = k + 1;
                break;
            }
            st += 3;
            if (++k > sp.se)
                return PLEXA_JPGD_BAD_SCAN; // the run passed the band
        }
    }
    growBand(ctx.band[0], newEnd);
    return PLEXA_JPGD_OK;
}

} // namespace plexa_jpgd
