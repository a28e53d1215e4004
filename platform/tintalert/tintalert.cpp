/*
 * Turns frames of grey levels, raw counts or whole-degree temperatures into coloured NV16 pictures
 * with a matching colour bar, and marks alarm pixels on the way. CE_GetMemSize, CE_AllocMemTab and
 * CE_Create run in that order and yield a handle, which is a State living inside the caller's
 * memory table. For alarm colouring, CE_ColorBarCalc_Process comes first, since
 * CE_CorlorMap_Process reads the class map and level table it fills. The dew-point and
 * entry-to-RGB calls need no handle. Results pass through record(), which hands the call to the
 * shared test control and answers its value.
 */
#include "platform/tintalert/tintalert.h"

#include "platform/ispora/stand_in_control.h"

#include <algorithm>
#include <cmath>
#include <immintrin.h>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t kMagic = 0x54494E54; // "TINT"

// Built by CE_Create in the first memory block and valid only until CE_FreeMemTab releases it. It
// owns nothing: pairTable points into the second block of the same table, so no destructor has to
// run.
struct State {
    uint32_t magic;
    int32_t width;
    int32_t height;
    int32_t alarmType;
    int32_t twoLevelFlag;
    int32_t barTemperature; // params u16 @6 of the last temperature colouring
    // Palette colouring looks up pixel pairs: the 32-bit word for grey levels (g0, g1) holds
    // the pair's two Y bytes, then its Cb and Cr bytes. The table lives in the second memory
    // block and is rebuilt only when the colours of the levels change.
    uint32_t* pairTable;
    // False until the first build. The keys alone cannot tell a table that was never filled, so
    // this flag is tested before they are compared.
    bool pairTableValid;
    uint16_t pairKey[2][256];
};

// One 32-bit word for each of the 256 x 256 grey pairs, 262144 bytes, whatever the frame size.
constexpr uint64_t kPairTableBytes = 65536u * 4u;

// Gives null for a null handle or one whose first four bytes are not the magic; callers turn that
// into a failure. Those four bytes are read, so the handle must at least point to readable memory.
State* stateOf(void* handle)
{
    auto* s = static_cast<State*>(handle);
    return s != nullptr && s->magic == kMagic ? s : nullptr;
}

// Both sides must lie in 1..8192. This bounds a frame to 67108864 pixels and lets the sizes be
// compared with the 16-bit width and height in the params.
bool validSize(const CE_SIZE* size)
{
    return size != nullptr && size->width > 0 && size->height > 0 && size->width <= Tintalert::kMaxSide &&
           size->height <= Tintalert::kMaxSide;
}

StandIn::Control<Tintalert::TestControl::Call>& control()
{
    // The palette stage calls it every frame: a live session that no test watches keeps no log.
    static StandIn::Control<Tintalert::TestControl::Call> instance(false);
    return instance;
}

// The value returned is the control's answer, and most entry points return it directly. When reals
// is given it must point to three doubles.
int record(const char* function, int result, int kind = 0, int32_t key = 0, int32_t value = 0, uint64_t size = 0,
           const double* reals = nullptr)
{
    Tintalert::TestControl::Call call = StandIn::makeCall(function, result, kind, key, value, size);
    if (reals != nullptr)
        std::copy(reals, reals + 3, call.reals);
    return control().record(call);
}

// The class (0, 1 or 2) of value v for an alarm type and its two levels.
uint8_t classify(int type, int v, int l1, int l2)
{
    bool first = false, second = false;
    // Comparisons are strict except in types 3 and 8. With type 4, l1 = 100 and l2 = 200: 99 gives
    // class 1, 100 and 200 give 0, 201 gives 2. Type 0 or an unknown type leaves both flags false,
    // so the class is 0.
    switch (type) {
    case 1: first = v > l1; break;
    case 2: first = v < l1; break;
    case 3: first = v >= std::min(l1, l2) && v <= std::max(l1, l2); break;
    case 4: first = v < l1; second = v > l2; break;
    case 5: first = v > l1; second = v > l2; break;
    case 6: first = v < l1; second = v < l2; break;
    case 7: first = v < l1; second = v > l2; break;
    case 8: first = v <= l1; break;
    default: break;
    }
    return second ? 2 : (first ? 1 : 0);
}

struct Colour {
    uint8_t y, cb, cr;
};

// Bits 16 to 23, the second Y, are ignored. Entry 0x92D210D2 gives Y 210, Cb 16, Cr 146.
Colour fromEntry(uint32_t e)
{
    return Colour{uint8_t(e & 0xFF), uint8_t((e >> 8) & 0xFF), uint8_t(e >> 24)};
}

uint8_t clampByte(int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

void colourToRgb(Colour c, uint8_t* rgb)
{
    // The divisions truncate toward zero, and the products stay far inside 32 bits. For (81, 90,
    // 240), cb = -38 and cr = 112 give dR = 154, dG = -65 and dB = -65, so the RGB is 235, 16, 16.
    const int cb = c.cb - 128, cr = c.cr - 128;
    const int dR = 1375 * cr / 1000;
    const int dG = (-343750 * cb - 703125 * cr) / 1000000;
    const int dB = 1734375 * cb / 1000000;
    rgb[0] = clampByte(c.y + dR);
    rgb[1] = clampByte(c.y + dG);
    rgb[2] = clampByte(c.y + dB);
}

// The palette entry of an 8-bit level for a palette of h entries, rounded.
int levelIndex(int grey, int h) { return (grey * (h - 1) + 127) / 255; }

// Fixed alarm colours of the two-level alarms: class 1 and 2 of alarm types 5 to 8.
bool fixedColour(int type, int cls, Colour& out)
{
    static const Colour yellow{210, 16, 146}, red{81, 90, 240}, cyan{170, 166, 16}, blue{41, 240, 110};
    // Type and class share one switch key; classes stay below 4, so keys cannot collide (type 6,
    // class 2 is 26). On false, out is left as it was, and the colour table in
    // CE_CorlorMap_Process relies on this to keep the palette colour it put there beforehand.
    switch (type * 4 + cls) {
    case 5 * 4 + 1: out = yellow; return true;
    case 5 * 4 + 2: out = red; return true;
    case 6 * 4 + 1: out = cyan; return true;
    case 6 * 4 + 2: out = blue; return true;
    case 7 * 4 + 1: out = blue; return true;
    case 7 * 4 + 2: out = red; return true;
    case 8 * 4 + 1: out = blue; return true;
    default: return false;
    }
}

// Writes one row of pixels whose colours come from colourOf(x).
template <class ColourOf>
void writeRow(uint8_t* yRow, uint8_t* cRow, int width, ColourOf colourOf)
{
    int x = 0;
    // The even pixel supplies the pair's Cb and the odd one its Cr; the other two chroma values
    // are dropped. colourOf runs once per pixel.
    for (; x + 1 < width; x += 2) {
        const Colour a = colourOf(x), b = colourOf(x + 1);
        yRow[x] = a.y;
        yRow[x + 1] = b.y;
        cRow[x] = a.cb;
        cRow[x + 1] = b.cr;
    }
    if (x < width) { // odd last pixel: its own Cb
        const Colour a = colourOf(x);
        yRow[x] = a.y;
        cRow[x] = a.cb;
    }
}

// The pair table for the given level words (Y | Cb << 8 at even x, Y | Cr << 8 at odd x).
const uint32_t* palettePairTable(State& s, const uint16_t* even, const uint16_t* odd)
{
    // Comparing two 512-byte keys is much cheaper than refilling 65536 words, so an unchanged
    // palette costs almost nothing per frame. A rebuild writes into the handle's own table, so two
    // threads must not colour through one handle at the same time.
    if (s.pairTableValid && std::memcmp(s.pairKey[0], even, 512) == 0 && std::memcmp(s.pairKey[1], odd, 512) == 0)
        return s.pairTable;
    for (uint32_t g1 = 0; g1 < 256; ++g1) {
        const uint32_t o = odd[g1];
        // Moves the odd pixel's Y to byte 1 and its Cr to byte 3. With odd word 0xF051 and even
        // word 0x10D2 the finished entry is 0xF01051D2: Y 210, Y 81, Cb 16, Cr 240.
        const uint32_t oddPart = (o & 0xFF) << 8 | (o & 0xFF00) << 16;
        // The row is chosen by the second pixel, so the index is g0 | g1 << 8. That is just what a
        // little-endian 16-bit load of two neighbouring grey bytes yields, and the lookups depend
        // on it.
        uint32_t* row = s.pairTable + (g1 << 8);
        for (uint32_t g0 = 0; g0 < 256; ++g0) {
            const uint32_t e = even[g0];
            row[g0] = oddPart | (e & 0xFF) | (e & 0xFF00) << 8;
        }
    }
    // Keys are stored and the flag is set only after the table is complete, so they always
    // describe its contents.
    std::memcpy(s.pairKey[0], even, 512);
    std::memcpy(s.pairKey[1], odd, 512);
    s.pairTableValid = true;
    return s.pairTable;
}

// Colours the pixel pairs of one row through the pair table, 16 pixels per gather; answers
// the pixels done (a multiple of 16).
__attribute__((target("avx2"))) int colourPairsAvx2(const uint8_t* grey, uint8_t* yRow, uint8_t* cRow, int width,
                                                    const uint32_t* table)
{
    // Within each 128-bit lane: bytes 0, 1 of every word (the two Y) first, then bytes 2, 3
    // (the pair's Cb and Cr).
    const __m256i split = _mm256_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15, 0, 1, 4, 5, 8, 9,
                                           12, 13, 2, 3, 6, 7, 10, 11, 14, 15);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m128i pairs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(grey + x));
        const __m256i index = _mm256_cvtepu16_epi32(pairs); // g0 | g1 << 8 per pair (little-endian)
        // Indices are zero-extended from 16 bits, so they stay in 0..65535 and inside the table;
        // the scale of 4 is the size of an entry in bytes.
        const __m256i words = _mm256_i32gather_epi32(reinterpret_cast<const int*>(table), index, 4);
        // The shuffle works per 128-bit lane, leaving Y, chroma, Y, chroma in 8-byte quarters. The
        // permute swaps the middle two, so all 16 Y bytes end up in the low half and the chroma in
        // the high half.
        const __m256i bytes = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(words, split), 0xD8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(yRow + x), _mm256_castsi256_si128(bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cRow + x), _mm256_extracti128_si256(bytes, 1));
    }
    return x;
}

// The same with AVX-512: 32 pixels per gather, the two Y and the Cb, Cr of every pair
// narrowed into their planes. Masked forms with zero sources: the plain ones start from
// undefined registers.
__attribute__((target("avx512f,avx512bw,avx512vl"))) int colourPairsAvx512(const uint8_t* grey, uint8_t* yRow,
                                                                           uint8_t* cRow, int width,
                                                                           const uint32_t* table)
{
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        const __m256i pairs = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(grey + x));
        const __m512i index = _mm512_maskz_cvtepu16_epi32(0xFFFF, pairs); // g0 | g1 << 8 per pair
        const __m512i words = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), 0xFFFF, index, table, 4);
        // Narrowing keeps the low 16 bits of each word, the two Y bytes. The chroma needs the
        // shift by 16 first to reach that position.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(yRow + x), _mm512_maskz_cvtepi32_epi16(0xFFFF, words));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(cRow + x),
                            _mm512_maskz_cvtepi32_epi16(0xFFFF, _mm512_maskz_srli_epi32(0xFFFF, words, 16)));
    }
    return x;
}

// Colours the pixel pairs of one row through the pair table; answers the pixels done (the
// row's width rounded down to even).
int colourPairs(const uint8_t* __restrict grey, uint8_t* __restrict yRow, uint8_t* __restrict cRow, int width,
                const uint32_t* __restrict table)
{
    // Each stage continues where the previous one stopped, and all advance by even counts, so Cb
    // stays at even x. With both instruction sets and width 55: 32 pixels, then 16, then 4, then
    // 2, and 54 is returned; the caller paints the last pixel.
    int x = StandIn::haveAvx512() ? colourPairsAvx512(grey, yRow, cRow, width, table) : 0;
    if (StandIn::haveAvx2())
        x += colourPairsAvx2(grey + x, yRow + x, cRow + x, width - x, table);
    for (; x + 3 < width; x += 4) {
        uint32_t g;
        std::memcpy(&g, grey + x, 4);
        // The low half of g holds pixels 0 and 1, the high half pixels 2 and 3. The next line
        // regroups the two entries into four Y bytes and four chroma bytes.
        const uint32_t a = table[g & 0xFFFF], b = table[g >> 16];
        const uint32_t luma = (a & 0xFFFF) | b << 16, chroma = a >> 16 | (b & 0xFFFF0000u);
        std::memcpy(yRow + x, &luma, 4);
        std::memcpy(cRow + x, &chroma, 4);
    }
    for (; x + 1 < width; x += 2) {
        const uint32_t word = table[grey[x] | grey[x + 1] << 8];
        const uint16_t luma = uint16_t(word), chroma = uint16_t(word >> 16);
        std::memcpy(yRow + x, &luma, 2);
        std::memcpy(cRow + x, &chroma, 2);
    }
    return x;
}

} // namespace

namespace Tintalert {

uint32_t entryToRgb(uint32_t entry)
{
    // The top byte is the constant 0xFF. An entry with Y 81, Cb 90, Cr 240 gives 0xFFEB1010.
    uint8_t rgb[3];
    colourToRgb(fromEntry(entry), rgb);
    return 0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
}

} // namespace Tintalert

namespace Tintalert {
namespace TestControl {

void reset() { control().reset(); }
std::vector<Call> calls() { return control().calls(); }
void failCall(const std::string& function, int n) { control().failCall(function, n); }

} // namespace TestControl
} // namespace Tintalert

extern "C" {

int CE_GetMemSize(const CE_SIZE* size, CE_MEM_TAB* tab)
{
    // plannedFailure stands first in the chain, so it is asked even when the arguments would be
    // refused anyway.
    if (control().plannedFailure("CE_GetMemSize") || !validSize(size) || tab == nullptr)
        return record("CE_GetMemSize", Tintalert::kFailure);
    // The caller's table must have room for two entries. Only the requirements are filled in; the
    // bases stay null until the blocks are allocated.
    tab[0] = CE_MEM_TAB{sizeof(State), 16, 0, nullptr};
    tab[1] = CE_MEM_TAB{kPairTableBytes, 64, 0, nullptr}; // the pair table of palette colouring
    return record("CE_GetMemSize", 0);
}

int CE_AllocMemTab(CE_MEM_TAB* tab, int count)
{
    if (control().plannedFailure("CE_AllocMemTab") || tab == nullptr || count <= 0)
        return record("CE_AllocMemTab", Tintalert::kFailure);
    if (!StandIn::allocateTable(tab, count))
        return record("CE_AllocMemTab", Tintalert::kFailure);
    return record("CE_AllocMemTab", 0);
}

int CE_Create(const CE_SIZE* size, CE_MEM_TAB* tab, void** handle)
{
    // Both blocks must already be allocated and large enough. On refusal *handle is not written.
    if (control().plannedFailure("CE_Create") || !validSize(size) || tab == nullptr || handle == nullptr ||
        tab[0].base == nullptr || tab[0].size < sizeof(State) || tab[1].base == nullptr ||
        tab[1].size < kPairTableBytes)
        return record("CE_Create", Tintalert::kFailure);
    // The value-initialisation zeroes the fields, so a new instance starts with alarm type 0 and
    // flag 0 even if CE_SetConfig is never called.
    State* s = new (tab[0].base) State();
    s->pairTable = static_cast<uint32_t*>(tab[1].base);
    s->pairTableValid = false;
    s->magic = kMagic;
    s->width = size->width;
    s->height = size->height;
    *handle = s;
    return record("CE_Create", 0);
}

int CE_SetConfig(void* handle, int kind, const void* data, uint32_t size)
{
    State* s = stateOf(handle);
    // s may be null from here on. Every later write through it is guarded by ok, which includes
    // !failed.
    const bool failed = control().plannedFailure("CE_SetConfig") || s == nullptr;
    if (kind == 3) {
        const bool ok = !failed && data == nullptr && size == 0;
        if (ok) {
            s->alarmType = 0;
            s->twoLevelFlag = 0;
        }
        return record("CE_SetConfig", ok ? 0 : Tintalert::kFailure, kind, -1, 0, size);
    }
    // Stays 0, 0 when no pair can be read, so the record below has defined values. The memcpy
    // spares the caller any alignment requirement on data.
    CE_CONFIG_PAIR pair{0, 0};
    if (kind == 1 && data != nullptr && size >= sizeof pair)
        std::memcpy(&pair, data, sizeof pair);
    bool ok = !failed && kind == 1 && data != nullptr && size >= sizeof pair;
    // An alarm type outside 0..8 is refused and the stored one stays in force. Key 17 accepts any
    // value; colouring only distinguishes zero from non-zero.
    if (ok && pair.key == 16 && pair.value >= 0 && pair.value <= 8)
        s->alarmType = pair.value;
    else if (ok && pair.key == 17)
        s->twoLevelFlag = pair.value;
    else
        ok = false;
    return record("CE_SetConfig", ok ? 0 : Tintalert::kFailure, kind, pair.key, pair.value, size);
}

int CE_ColorBarCalc_Process(void* handle, _CE_PARAMS* params, _CE_ALG_COLORBARCALC_DATA* data)
{
    State* s = stateOf(handle);
    if (control().plannedFailure("CE_ColorBarCalc_Process") || s == nullptr || params == nullptr || data == nullptr ||
        data->classMap == nullptr || data->raw == nullptr || data->levelTable == nullptr ||
        params->width != s->width || params->height != s->height)
        return record("CE_ColorBarCalc_Process", Tintalert::kFailure);
    const size_t n = size_t(s->width) * size_t(s->height);
    // The result bytes are reset only after all checks, so a refused call leaves the data record
    // untouched.
    data->firstLevel = 0;
    data->lastLevel = 0;
    data->anyPixel = 0;
    data->alarmType = static_cast<uint8_t>(s->alarmType);
    const bool alarm = params->colorType == 1 && s->alarmType != 0;
    // No alarm is still a success: the map and table are cleared so that classes of an earlier
    // frame cannot linger.
    if (!alarm) {
        std::memset(data->classMap, 0, n);
        std::fill(data->levelTable, data->levelTable + 256, 0u);
        return record("CE_ColorBarCalc_Process", 0, 0, 0, s->alarmType, n);
    }
    uint8_t any = 0;
    for (size_t i = 0; i < n; ++i) {
        data->classMap[i] = classify(s->alarmType, data->raw[i], params->alarmLevel1, params->alarmLevel2);
        any |= data->classMap[i];
    }
    // Needed because level 0 can itself be the first alarm level, so firstLevel == 0 does not mean
    // none was found. The range may have a gap: type 4 with grey levels 40 and 200 gives first 0
    // and last 255, although 40 to 200 have class 0.
    bool found = false;
    for (int v = 0; v < 256; ++v) {
        // The table uses the 8-bit grey levels while the pixel map uses the 16-bit raw ones. The
        // caller must keep the two pairs in step, or bar and picture will mark different ranges.
        data->levelTable[v] = classify(s->alarmType, v, params->level1Grey, params->level2Grey);
        if (data->levelTable[v] != 0) {
            if (!found)
                data->firstLevel = static_cast<uint8_t>(v);
            data->lastLevel = static_cast<uint8_t>(v);
            found = true;
        }
    }
    data->anyPixel = any != 0 ? 1 : 0;
    return record("CE_ColorBarCalc_Process", 0, 0, 0, s->alarmType, n);
}

int CE_CorlorMap_Process(void* handle, _CE_PARAMS* params, _CE_ALG_COLORBARCALC_DATA* data,
                         _CE_COLORMAP_OUTPUT* output)
{
    static const char* const kName = "CE_CorlorMap_Process";
    State* s = stateOf(handle);
    if (control().plannedFailure(kName) || s == nullptr || params == nullptr || data == nullptr ||
        output == nullptr || output->picture == nullptr || output->colorBar == nullptr || output->table == nullptr ||
        data->palette == nullptr || params->paletteHeight == 0 || params->width != s->width ||
        params->height != s->height)
        return record(kName, Tintalert::kFailure);
    // Alarm colouring takes precedence: with colorType 1 the process mode is ignored and grey
    // levels are needed, not temperatures.
    const bool alarm = params->colorType == 1;
    const bool temperature = !alarm && params->barValue8 == 1; // byte 2: process mode
    if ((temperature && data->temperatures == nullptr) || (!temperature && data->grey == nullptr) ||
        (alarm && (data->classMap == nullptr || data->levelTable == nullptr)))
        return record(kName, Tintalert::kFailure);

    const int w = s->width, hgt = s->height;
    const int h = params->paletteHeight;
    const uint32_t* row0 = data->palette;
    const int alarmType = params->levelInside2; // byte 4: the alarm type of the colour-bar step
    // For type 4 the palette must hold 2 x h entries, the second row directly after the first.
    const uint32_t* row1 = alarm && alarmType == 4 ? row0 + h : row0;
    const size_t n = size_t(w) * size_t(hgt);
    uint8_t* yPlane = output->picture;
    uint8_t* cPlane = output->picture + n;

    // Colours of every 8-bit level: [0] class 0 (or palette colouring), [1] and [2] the classes.
    Colour byLevel[3][256];
    for (int g = 0; g < 256; ++g) {
        // Rounds to the nearest entry. With h = 256 the index equals the level; with h = 128,
        // level 1 gives 0, level 2 gives 1 and level 255 gives 127.
        const int k = levelIndex(g, h);
        const Colour palette = fromEntry(row0[k]);
        byLevel[0][g] = palette;
        byLevel[1][g] = palette;
        byLevel[2][g] = palette;
        if (!alarm)
            continue;
        // The flag comes from the instance, but the alarm type from the params. In this branch
        // class 1 keeps the row 0 colour set above.
        if (s->twoLevelFlag == 0) {
            byLevel[0][g] = Colour{uint8_t(g), 128, 128};
            byLevel[2][g] = fromEntry(row1[k]);
        } else {
            // Types 1 to 4 have no fixed colours, so with the flag set their classes look the same
            // as class 0.
            for (int cls = 1; cls <= 2; ++cls)
                fixedColour(alarmType, cls, byLevel[cls][g]);
        }
    }

    // Per level and class, the two bytes a pixel writes at an even x (Y, Cb) and at an odd x
    // (Y, Cr), so a pixel pair costs two lookups.
    uint16_t evenWord[3][256], oddWord[3][256];
    for (int cls = 0; cls < 3; ++cls) {
        for (int g = 0; g < 256; ++g) {
            const Colour c = byLevel[cls][g];
            evenWord[cls][g] = uint16_t(c.y | c.cb << 8);
            oddWord[cls][g] = uint16_t(c.y | c.cr << 8);
        }
    }
    // The field is unsigned in the record but carries a signed value: 65516 means -20.
    const int32_t third = int16_t(params->tempField3);
    // The temperature of entry 0. With third = 40 and h = 256 it is -215, so 40 degrees selects
    // entry 255, 0 degrees entry 215, and 50 degrees is clamped to 255. The 64-bit type keeps the
    // subtraction from overflowing for extreme pixel values.
    const int64_t firstTemperature = int64_t(third) - (h - 1);
    // Prepared once before the rows, from the class 0 words alone. The other two modes do not
    // touch the cached table.
    const uint32_t* pairTable = alarm || temperature ? nullptr : palettePairTable(*s, evenWord[0], oddWord[0]);
    for (int y = 0; y < hgt; ++y) {
        const size_t at = size_t(y) * size_t(w);
        uint8_t* yRow = yPlane + at;
        uint8_t* cRow = cPlane + at;
        if (temperature) {
            const int32_t* t = data->temperatures + at;
            writeRow(yRow, cRow, w, [&](int x) {
                int64_t k = int64_t(t[x]) - firstTemperature;
                k = k < 0 ? 0 : (k > h - 1 ? h - 1 : k);
                return fromEntry(row0[k]);
            });
            continue;
        }
        const uint8_t* g = data->grey + at;
        const uint8_t* cls = data->classMap ? data->classMap + at : nullptr;   // only alarms have one
        auto pairs = [&](auto classOf) {
            int x = 0;
            for (; x + 1 < w; x += 2) {
                const uint16_t e = evenWord[classOf(x)][g[x]], o = oddWord[classOf(x + 1)][g[x + 1]];
                // Luma takes the low byte of both words, chroma the high byte: Cb from the even
                // pixel, Cr from the odd. The 16-bit stores rely on little-endian order to put the
                // even pixel first.
                const uint16_t luma = uint16_t((e & 0xFF) | (o << 8)), chroma = uint16_t((e >> 8) | (o & 0xFF00));
                std::memcpy(yRow + x, &luma, 2);
                std::memcpy(cRow + x, &chroma, 2);
            }
            if (x < w) { // odd last pixel: its own Cb
                const uint16_t e = evenWord[classOf(x)][g[x]];
                yRow[x] = uint8_t(e & 0xFF);
                cRow[x] = uint8_t(e >> 8);
            }
        };
        if (alarm) {
            // A map byte above 2 counts as class 0, which keeps the index inside the three rows of
            // the word tables.
            pairs([cls](int x) { return cls[x] > 2 ? 0 : cls[x]; });
            continue;
        }
        const int x = colourPairs(g, yRow, cRow, w, pairTable);
        if (x < w) { // odd last pixel: its own Cb
            yRow[x] = uint8_t(evenWord[0][g[x]] & 0xFF);
            cRow[x] = uint8_t(evenWord[0][g[x]] >> 8);
        }
    }
    if (temperature)
        s->barTemperature = int16_t(params->barValue16);

    // Colour bar, hottest entry at the top.
    for (int r = 0; r < h; ++r) {
        const int e = h - 1 - r;
        Colour c = fromEntry(row0[e]);
        // Only rows of class 1 or 2 are repainted. The others keep the palette colour, even when
        // the flag is 0 and the picture shows class 0 in grey.
        if (alarm) {
            const int level = h == 256 ? e : (e * 255 + (h - 1) / 2) / (h - 1);
            const uint32_t cls = data->levelTable[level];
            if (cls == 1 || cls == 2)
                c = byLevel[cls][level];
        }
        uint8_t rgb[3];
        colourToRgb(c, rgb);
        // 60 bytes are 20 RGB pixels without padding, so the caller's bar buffer must hold h x 60
        // bytes, 15360 for 256 entries.
        uint8_t* line = output->colorBar + size_t(r) * 60;
        for (int x = 0; x < 20; ++x)
            std::memcpy(line + x * 3, rgb, 3);
    }
    // The table buffer needs room for h entries; the second row of a two-row palette is not
    // copied.
    std::memcpy(output->table, row0, size_t(h) * 4);
    output->barRows = uint32_t(h);
    return record(kName, 0, 0, alarm ? 1 : (temperature ? 2 : 0), h, n);
}

int CE_ImageEnhance_Process(void* handle, const uint8_t* grey, const uint8_t* detail, uint8_t* nv16)
{
    State* s = stateOf(handle);
    if (control().plannedFailure("CE_ImageEnhance_Process") || s == nullptr || grey == nullptr ||
        detail == nullptr || nv16 == nullptr)
        return record("CE_ImageEnhance_Process", Tintalert::kFailure);
    const size_t n = size_t(s->width) * size_t(s->height);
    // A detail value of 128 changes nothing; Y 200 with detail 228 would be 300 and becomes 255.
    // The picture is altered in place, so a second call applies the detail again.
    for (size_t i = 0; i < n; ++i)
        nv16[i] = clampByte(int(nv16[i]) + int(detail[i]) - 128);
    return record("CE_ImageEnhance_Process", 0, 0, 0, 0, n);
}

int CE_PD_Process(const _CE_PD_INPUT* input, _CE_PD_OUTPUT* output)
{
    static const char* const kName = "CE_PD_Process";
    // Must precede everything else, as the values logged by the later refusals are read from
    // input.
    if (input == nullptr || output == nullptr)
        return record(kName, Tintalert::kFailure);
    const double reals[3] = {input->airTemperature, input->humidity, input->third};
    // Written as !(x > 0) so that a NaN humidity is refused too, before it reaches the logarithm.
    if (control().plannedFailure(kName) || !(reals[1] > 0) || !std::isfinite(reals[0]) || !std::isfinite(reals[1]) ||
        !std::isfinite(reals[2]))
        return record(kName, Tintalert::kFailure, 0, 0, 0, 0, reals);
    const double t = reals[0];
    const double rh = std::min(reals[1], 100.0);
    // At 20 degrees and 50 percent gamma is about 0.646 and the dew point about 9.3 degrees before
    // the margin. At 100 percent the logarithm is 0 and the dew point equals the air temperature.
    const double gamma = std::log(rh / 100.0) + 17.62 * t / (243.12 + t);
    const double dewPoint = 243.12 * gamma / (17.62 - gamma) + reals[2];
    // An air temperature at or near -243.12 makes the quotient blow up. The 1e30 bound also
    // guarantees that the value fits a float. The output is written only after this test.
    if (!std::isfinite(dewPoint) || std::fabs(dewPoint) > 1e30)
        return record(kName, Tintalert::kFailure, 0, 0, 0, 0, reals);
    std::memset(output, 0, sizeof *output);
    output->temperature = static_cast<float>(dewPoint);
    return record(kName, 0, 0, 0, 0, 0, reals);
}

int CE_PC_8bitToRGB(uint8_t mode, const int32_t* values, uint32_t count, const uint32_t* palette, uint32_t* colours)
{
    static const char* const kName = "CE_PC_8bitToRGB";
    if (control().plannedFailure(kName) || (count > 0 && (values == nullptr || palette == nullptr || colours == nullptr)))
        return record(kName, Tintalert::kFailure, mode);
    // All indices are checked before anything is written, so a negative one leaves colours
    // untouched. There is no upper check, as the palette's length is not passed in. A count of 0
    // succeeds even with null pointers.
    for (uint32_t i = 0; i < count; ++i) {
        if (values[i] < 0) // an index below the table is never read
            return record(kName, Tintalert::kFailure, mode, 0, values[i], count);
    }
    for (uint32_t i = 0; i < count; ++i)
        colours[i] = Tintalert::entryToRgb(palette[values[i]]);
    return record(kName, 0, mode, 0, 0, count);
}

int CE_FreeMemTab(CE_MEM_TAB* tab, int count)
{
    if (tab == nullptr)
        return Tintalert::kFailure;
    // Handles created in these blocks are dead afterwards.
    StandIn::freeTable(tab, count);
    // The call is logged, but the control's answer is not used: freeing a non-null table reports
    // 0.
    record("CE_FreeMemTab", 0);
    return 0;
}

} // extern "C"
