#include "platform/ispora/ispora.h"

#include "platform/ispora/stand_in_control.h"

#include <algorithm>
#include <cmath>
#include <immintrin.h>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t kMagic = 0x49535052; // "ISPR"
constexpr int kLevels = 16384;
constexpr int kTop = kLevels - 1;
constexpr int32_t kKnownKeys[] = {164, 522, 523, 524, 525, 526, 527, 534, 535, 536, 538,
                                  768, 769, 770, 774, 775, 776, 1321, 1793, 1856, 2048};
constexpr size_t kKeyCount = sizeof kKnownKeys / sizeof kKnownKeys[0];

int keyIndex(int32_t key)
{
    for (size_t i = 0; i < kKeyCount; ++i) {
        if (kKnownKeys[i] == key)
            return static_cast<int>(i);
    }
    return -1;
}

// The instance, built inside the first memory-table entry.
struct State {
    uint32_t magic;
    int32_t width;
    int32_t height;
    int32_t values[kKeyCount];
    // Second memory-table entry: the previous frame, the detail plane and box-sum scratch.
    uint16_t* previous;
    int16_t* detail;
    uint32_t* boxRows;
    uint32_t* columnSums;
    uint16_t* nrSum;
    uint16_t* nrCount;
    bool hasPrevious;
    bool detailValid;
    // Remembered from the last IFR_ISP_Process.
    const uint8_t* table;
    uint8_t* work;
    bool tableBuilt;
    // The table is the plain window ramp (no plateau, gain or offset), which the gain step
    // may compute instead of looking up.
    bool linearTable;
    uint16_t windowLow;
    uint16_t windowHigh;
    uint32_t histogram[kLevels];
    // The last raw-to-8-bit table with 4 bytes of room, so the gain step may read it a word
    // at a time.
    uint8_t gainTable[kLevels + 4];
    // The detail step's copy of the table, with the same room (the gain step may read the
    // other one at the same time).
    uint8_t detailTable[kLevels + 4];

    int32_t value(int32_t key) const { return values[keyIndex(key)]; }
    void setDefaults()
    {
        std::fill(values, values + kKeyCount, 0);
        values[keyIndex(522)] = 1;
        values[keyIndex(768)] = 50;
        values[keyIndex(769)] = 50;
    }
    size_t pixels() const { return size_t(width) * size_t(height); }
};

uint64_t frameBlockSize(int width, int height)
{
    const uint64_t n = uint64_t(width) * uint64_t(height);
    return n * 2 + n * 2 + n * 4 + uint64_t(width) * (4 + 2 + 2);
}

bool validSize(int width, int height) { return width > 0 && height > 0 && width <= Ispora::kMaxSide && height <= Ispora::kMaxSide; }

State* stateOf(void* handle)
{
    auto* s = static_cast<State*>(handle);
    return s != nullptr && s->magic == kMagic ? s : nullptr;
}

int clampInt(long v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : int(v)); }

// ---------------------------------------------------------------------------------------
// Test control

StandIn::Control<Ispora::TestControl::Call>& control()
{
    // The image pipeline calls it about five times a frame: a live session that no test
    // watches keeps no log.
    static StandIn::Control<Ispora::TestControl::Call> instance(false);
    return instance;
}

bool plannedFailure(const std::string& function) { return control().plannedFailure(function); }

int record(const char* function, int result, int kind = 0, int32_t key = 0, int32_t value = 0, uint64_t size = 0,
           bool hasData = false)
{
    Ispora::TestControl::Call call = StandIn::makeCall(function, result, kind, key, value, size);
    call.hasData = hasData;
    return control().record(call);
}

// ---------------------------------------------------------------------------------------
// Work

// Maps counts (clamped to the top) through a table of kLevels + 4 bytes, 16 at a time with
// word gathers; answers the samples done.
__attribute__((target("avx2"))) size_t mapThroughTableAvx2(const uint16_t* in, const uint8_t* table, uint8_t* out,
                                                           size_t n)
{
    const __m256i top = _mm256_set1_epi16(kTop);
    const __m256i low = _mm256_set1_epi32(0xFF);
    const int* base = reinterpret_cast<const int*>(table);
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i v = _mm256_min_epu16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i)), top);
        const __m256i a = _mm256_and_si256(
            _mm256_i32gather_epi32(base, _mm256_cvtepu16_epi32(_mm256_castsi256_si128(v)), 1), low);
        const __m256i b = _mm256_and_si256(
            _mm256_i32gather_epi32(base, _mm256_cvtepu16_epi32(_mm256_extracti128_si256(v, 1)), 1), low);
        const __m256i words = _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), 0xD8);
        const __m128i bytes =
            _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), bytes);
    }
    return i;
}

// The same with AVX-512: 16 samples a gather, narrowed to bytes in one step.
__attribute__((target("avx512f,avx512bw,avx512vl"))) size_t mapThroughTableAvx512(const uint16_t* in,
                                                                                  const uint8_t* table,
                                                                                  uint8_t* out, size_t n)
{
    const __m256i top = _mm256_set1_epi16(kTop);
    const int* base = reinterpret_cast<const int*>(table);
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i v = _mm256_min_epu16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i)), top);
        // Masked forms with zero sources: the plain ones start from undefined registers.
        const __m512i index = _mm512_maskz_cvtepu16_epi32(0xFFFF, v);
        const __m512i words = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), 0xFFFF, index, base, 1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm512_maskz_cvtepi32_epi8(0xFFFF, words));
    }
    return i;
}

// The plain window ramp computed instead of looked up, 32 samples a step: with d the count
// above the window's low end, clamped to the span, the table holds floor(d * 255 / span + 0.5),
// which is floor((510 d + span) / (2 span)). Numerator and divisor are whole numbers below 2^24,
// so single floats hold them exactly, and the rounded quotient (at most 255.5, within 2^-17 of
// the exact one) never crosses a whole number that the exact one does not reach: a quotient
// short of one falls short by at least 1 / (2 span) >= 2^-15.
struct LinearWindowAvx2
{
    __m256i top, lowest, widest, factors;
    __m256 divisor;

    __attribute__((target("avx2"))) LinearWindowAvx2(int low, int span)
        : top(_mm256_set1_epi16(kTop))
        , lowest(_mm256_set1_epi16(static_cast<int16_t>(low)))
        , widest(_mm256_set1_epi16(static_cast<int16_t>(span)))
        , factors(_mm256_set1_epi32(0x000101FE)) // pairs (d, span) times (510, 1), summed
        , divisor(_mm256_set1_ps(float(2 * span)))
    {
    }

    __attribute__((target("avx2"))) __m256i quotients(__m256i pairs) const
    {
        const __m256 numerator = _mm256_cvtepi32_ps(_mm256_madd_epi16(pairs, factors));
        return _mm256_cvttps_epi32(_mm256_div_ps(numerator, divisor));
    }

    // The levels of 16 counts as words; unpacking and packing both keep each 128-bit half's
    // order.
    __attribute__((target("avx2"))) __m256i levels(const uint16_t* from) const
    {
        const __m256i v
            = _mm256_min_epu16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)), top);
        const __m256i d
            = _mm256_min_epu16(_mm256_sub_epi16(_mm256_max_epu16(v, lowest), lowest), widest);
        return _mm256_packus_epi32(quotients(_mm256_unpacklo_epi16(d, widest)),
            quotients(_mm256_unpackhi_epi16(d, widest)));
    }
};

// Maps counts through the ramp; answers the samples done.
__attribute__((target("avx2"))) size_t mapLinearWindowAvx2(
    const uint16_t* in, int low, int span, uint8_t* out, size_t n)
{
    const LinearWindowAvx2 window(low, span);
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m256i bytes
            = _mm256_packus_epi16(window.levels(in + i), window.levels(in + i + 16));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(out + i), _mm256_permute4x64_epi64(bytes, 0xD8));
    }
    return i;
}

// The five-count sums of a row's inner counts (x = 2 .. w - 3, each clamped to the top), eight
// at a time with AVX2 where the processor has it; the plain loop takes the rest.
__attribute__((target("avx2"))) int innerRowSumsAvx2(const uint16_t* row, uint32_t* out, int w)
{
    const __m256i top = _mm256_set1_epi32(kTop);
    int x = 2;
    for (; x + 8 <= w - 2; x += 8) {
        __m256i sum = _mm256_setzero_si256();
        for (int k = -2; k <= 2; ++k) {
            const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + k));
            sum = _mm256_add_epi32(sum, _mm256_min_epu32(_mm256_cvtepu16_epi32(eight), top));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), sum);
    }
    return x;
}

void innerRowSums(const uint16_t* row, uint32_t* out, int w)
{
    auto count = [row](int x) -> uint32_t { return std::min<uint16_t>(row[x], kTop); };
    for (int x = StandIn::haveAvx2() ? innerRowSumsAvx2(row, out, w) : 2; x < w - 2; ++x)
        out[x] = count(x - 2) + count(x - 1) + count(x) + count(x + 1) + count(x + 2);
}

// Pairs (before, current) times weights (weight, 100 - weight), summed, rounded and divided.
// The weighted sum plus 50 is a whole number below 2^21, exact in a single float, and its
// quotient by 100 falls short of the next whole number by at least 0.01, far more than the
// division's rounding (below 2^-9 at 16383), so truncating the float quotient gives the
// integer division's result.
__attribute__((target("avx2"))) inline __m256i weightedAverages(__m256i pairs, __m256i weights)
{
    const __m256 sum = _mm256_cvtepi32_ps(
        _mm256_add_epi32(_mm256_madd_epi16(pairs, weights), _mm256_set1_epi32(50)));
    return _mm256_cvttps_epi32(_mm256_div_ps(sum, _mm256_set1_ps(100.0f)));
}

// The temporal average of 16 clamped counts at a time, written to the frame and kept as the
// previous frame in one pass; answers the samples done.
__attribute__((target("avx2"))) size_t temporalAverageAvx2(
    uint16_t* __restrict frame, uint16_t* __restrict previous, int weight, size_t n)
{
    const __m256i motion = _mm256_set1_epi16(Ispora::kMotionThreshold);
    const __m256i weights
        = _mm256_set1_epi32(int((uint32_t(100 - weight) << 16) | uint32_t(weight)));
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i current = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(frame + i));
        const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(previous + i));
        // Both are counts of at most the top, so their difference fits a signed word.
        const __m256i moved
            = _mm256_cmpgt_epi16(_mm256_abs_epi16(_mm256_sub_epi16(current, before)), motion);
        // Unpacking and packing both keep each 128-bit half's order.
        const __m256i averaged
            = _mm256_packus_epi32(weightedAverages(_mm256_unpacklo_epi16(before, current), weights),
                weightedAverages(_mm256_unpackhi_epi16(before, current), weights));
        const __m256i result = _mm256_blendv_epi8(averaged, current, moved);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(frame + i), result);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(previous + i), result);
    }
    return i;
}

void temporalFilter(State& s, uint16_t* frame)
{
    const size_t n = s.pixels();
    if (s.value(1793) != 1) {
        s.hasPrevious = false;
        return;
    }
    const int weight = clampInt(s.value(774), 0, 100);
    if (!s.hasPrevious) {
        std::memcpy(s.previous, frame, n * 2);
        s.hasPrevious = true;
        return;
    }
    for (size_t i = StandIn::haveAvx2() ? temporalAverageAvx2(frame, s.previous, weight, n) : 0;
         i < n; ++i) {
        const int current = frame[i];
        const int before = s.previous[i];
        if (std::abs(current - before) <= Ispora::kMotionThreshold)
            frame[i]
                = static_cast<uint16_t>((before * weight + current * (100 - weight) + 50) / 100);
        s.previous[i] = frame[i];
    }
}

// Clamps counts above the top, 16 at a time; a step with nothing to clamp is not written.
__attribute__((target("avx2"))) size_t clampToTopAvx2(uint16_t* frame, size_t n)
{
    const __m256i top = _mm256_set1_epi16(kTop);
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        auto* step = reinterpret_cast<__m256i*>(frame + i);
        const __m256i v = _mm256_loadu_si256(step);
        const __m256i clamped = _mm256_min_epu16(v, top);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(v, clamped)) != -1)
            _mm256_storeu_si256(step, clamped);
    }
    return i;
}

void clampToTop(uint16_t* frame, size_t n)
{
    for (size_t i = StandIn::haveAvx2() ? clampToTopAvx2(frame, n) : 0; i < n; ++i)
        frame[i] = std::min<uint16_t>(frame[i], kTop);
}

// Counts the clamped frame into s.histogram: one table, four counts read at a time. The table
// of a usual scene's span stays in the first-level cache, and the processor forwards an
// increment to the next one of the same level (split tables were slower: they touch several
// times the memory).
void countHistogram(State& s, const uint16_t* __restrict frame, size_t n)
{
    uint32_t* __restrict histogram = s.histogram;
    std::fill(histogram, histogram + kLevels, 0u);
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        uint64_t four;
        std::memcpy(&four, frame + i, sizeof four);
        ++histogram[four & 0xFFFF];
        ++histogram[(four >> 16) & 0xFFFF];
        ++histogram[(four >> 32) & 0xFFFF];
        ++histogram[four >> 48];
    }
    for (; i < n; ++i)
        ++histogram[frame[i]];
}

// Gain window from the histogram: the 0.1 % and 99.9 % points. The histogram is empty below
// minimum, the frame's lowest count.
void automaticWindow(const State& s, int minimum, int& low, int& high)
{
    const uint64_t n = s.pixels();
    const uint64_t lowCount = n / 1000;
    const uint64_t highCount = n - n / 1000;
    uint64_t cumulative = 0;
    low = -1;
    high = kTop;
    for (int v = minimum; v < kLevels; ++v) {
        if (s.histogram[v] == 0)
            continue;
        cumulative += s.histogram[v];
        if (low < 0 && cumulative > lowCount)
            low = v;
        if (cumulative >= highCount) {
            high = v;
            break;
        }
    }
    if (low < 0)
        low = 0;
}

// Fills table; answers whether it is the plain window ramp. A frame of one level (a uniform
// scene: low is that level, high the next) is drawn in the middle of the palette with either
// algorithm, not at one of its ends.
bool buildTable(const State& s, int low, int high, bool oneLevel, uint8_t* table)
{
    if (s.value(522) == 2) {
        // Plateau equalisation over the levels the frame holds: the window's bins clipped to a
        // plateau, and what lies below or above the window counted as one level at either end
        // (clipped alike). The cumulative sum runs from the first level that occurs (0) to the
        // last (255), so the frame's coldest level is the palette's cold end also inside a set
        // window, and a frame whose only level lies inside the window takes the middle (128).
        const int first = std::min(std::max(low, 0), kLevels);
        const int end = std::max(std::min(high + 1, kLevels), first);
        uint64_t inside = 0;
        for (int v = first; v < end; ++v)
            inside += s.histogram[v];
        const uint64_t plateau = std::max<uint64_t>(1, 4 * inside / uint64_t(high - low + 1));
        uint64_t below = 0;
        for (int v = 0; v < first; ++v)
            below += s.histogram[v];
        uint64_t above = 0;
        for (int v = end; v < kLevels; ++v)
            above += s.histogram[v];
        below = std::min(below, plateau);
        above = std::min(above, plateau);
        uint64_t total = below + above;
        uint64_t firstCount = below;
        for (int v = first; v < end; ++v) {
            const uint64_t count = std::min<uint64_t>(s.histogram[v], plateau);
            if (firstCount == 0)
                firstCount = count;
            total += count;
        }
        if (firstCount == 0)
            firstCount = above;
        const uint64_t span = total - firstCount;
        std::fill(table, table + first, uint8_t(0));
        // The level changes only where the histogram has counts.
        uint64_t cumulative = below;
        uint8_t level = 0;
        for (int r = first; r < end; ++r) {
            if (s.histogram[r] != 0) {
                cumulative += std::min<uint64_t>(s.histogram[r], plateau);
                level = span == 0 ? uint8_t(128)
                                  : static_cast<uint8_t>(((cumulative - firstCount) * 255 + span / 2) / span);
            }
            table[r] = level;
        }
        std::fill(table + end, table + kLevels, uint8_t(255));
    } else {
        // Rounded half away from zero; every negative value clamps to 0, and from the top of
        // the window on every value is 255 or more.
        const int inside = std::min(high, kLevels);
        std::fill(table, table + std::min(low + 1, kLevels), uint8_t(0));
        // Below the top of the window (r - low) * 255 / span is under 255; the rounded value
        // in whole numbers (exactly what rounding the quotient gives).
        const int64_t denominator = 2 * int64_t(high - low);
        for (int r = low + 1; r < inside; ++r)
            table[r] = static_cast<uint8_t>((int64_t(r - low) * 510 + denominator / 2) / denominator);
        std::fill(table + std::max(inside, low + 1), table + kLevels, uint8_t(255));
    }
    if (oneLevel && low >= 0 && low < kLevels)
        table[low] = 128;
    const double gain = s.value(769) / 50.0;
    const double offset = (double(s.value(768)) - 50.0) * 2.55;
    if (s.value(769) == 50 && s.value(768) == 50)
        return s.value(522) != 2 && !oneLevel;
    // Every entry is one of 256 levels: each level's gain and offset worked out once.
    uint8_t adjusted[256];
    for (int level = 0; level < 256; ++level)
        adjusted[level] = static_cast<uint8_t>(clampInt(std::lround((level - 128) * gain + 128 + offset), 0, 255));
    for (int r = 0; r < kLevels; ++r)
        table[r] = adjusted[table[r]];
    return false;
}

bool applyPair(State& s, int32_t key, int32_t value)
{
    const int index = keyIndex(key);
    if (index < 0)
        return false;
    s.values[index] = value;
    return true;
}

uint32_t le32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// "ISPP", version 1, count, count x {key, value}; every count checked against size.
bool applyParameterSet(State& s, const uint8_t* data, uint64_t size)
{
    if (data == nullptr || size < 12 || std::memcmp(data, "ISPP", 4) != 0 || le32(data + 4) != 1)
        return false;
    const uint64_t count = le32(data + 8);
    if (count * 8 > size - 12)
        return false;
    for (uint64_t i = 0; i < count; ++i) {
        if (keyIndex(static_cast<int32_t>(le32(data + 12 + 8 * i))) < 0)
            return false;
    }
    for (uint64_t i = 0; i < count; ++i)
        applyPair(s, static_cast<int32_t>(le32(data + 12 + 8 * i)), static_cast<int32_t>(le32(data + 16 + 8 * i)));
    return true;
}

uint8_t medianOf(uint8_t* values, int count)
{
    std::nth_element(values, values + count / 2, values + count);
    return values[count / 2];
}

// Rounded quotients sum / count for the sigma filter's means (count 1..9, sum <= 9 x 255).
struct DivisionTable {
    uint8_t quotient[10][9 * 255 + 1];
};

const DivisionTable& divisionTable()
{
    static const DivisionTable table = [] {
        DivisionTable t{};
        for (int c = 1; c < 10; ++c)
            for (int sum = 0; sum <= 9 * 255; ++sum)
                t.quotient[c][sum] = static_cast<uint8_t>(std::min(255, (sum + c / 2) / c));
        return t;
    }();
    return table;
}

// For one neighbour offset over a run of pixels: adds the neighbour to sum and counts it in
// close where it lies within +-threshold of the centre.
void accumulateNear(const uint8_t* __restrict other, const uint8_t* __restrict centre, uint16_t* __restrict sum,
                    uint16_t* __restrict close, int n, int threshold)
{
    for (int i = 0; i < n; ++i) {
        const int v = other[i];
        const int d = v - centre[i];
        const uint16_t mask = (d <= threshold && d >= -threshold) ? 0xFFFF : 0;
        sum[i] = static_cast<uint16_t>(sum[i] + (v & mask));
        close[i] = static_cast<uint16_t>(close[i] + (mask & 1));
    }
}

// One pixel of the sigma filter: the mean of the centre and its neighbours within
// +-threshold, or the median of the neighbours when fewer than two are that close.
uint8_t sigmaPixel(const uint8_t* src, int w, int h, int x, int y, int threshold)
{
    const int centre = src[size_t(y) * w + x];
    uint8_t around[8];
    int count = 0, close = 0, sum = centre;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h)
                continue;
            const int v = src[size_t(ny) * w + nx];
            around[count++] = static_cast<uint8_t>(v);
            if (std::abs(v - centre) <= threshold) {
                ++close;
                sum += v;
            }
        }
    }
    if (close >= 2)
        return static_cast<uint8_t>((sum + (close + 1) / 2) / (close + 1));
    return count > 0 ? medianOf(around, count) : static_cast<uint8_t>(centre);
}

// One row of the detail, 8 pixels at a time: the rounded means of the column sums, the column
// sums moved a row down, and the table's value of each count less that of its mean. Answers
// where the plain loop goes on. A sum plus 12 is a whole number below 2^19, exact in a single
// float, and its quotient by 25 falls short of the next whole number by at least 0.04, far more
// than the division's rounding, so truncating the float quotient gives the integer division's.
__attribute__((target("avx2"))) int detailRowAvx2(const uint16_t* __restrict row,
    const uint8_t* table, uint32_t* __restrict sums, const uint32_t* entering,
    const uint32_t* leaving, int16_t* __restrict rowDetail, uint8_t* __restrict rowOut, int w)
{
    const __m256i top = _mm256_set1_epi32(kTop);
    const __m256i low = _mm256_set1_epi32(0xFF);
    const __m256i twelve = _mm256_set1_epi32(12);
    const __m256 twentyFive = _mm256_set1_ps(25.0f);
    const __m128i middle = _mm_set1_epi16(128);
    const int* base = reinterpret_cast<const int*>(table);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m256i sum = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums + x));
        const __m256i mean = _mm256_cvttps_epi32(
            _mm256_div_ps(_mm256_cvtepi32_ps(_mm256_add_epi32(sum, twelve)), twentyFive));
        const __m256i moved
            = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(entering + x)),
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(leaving + x)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + x), _mm256_add_epi32(sum, moved));
        const __m256i count = _mm256_min_epu32(
            _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x))), top);
        // Table reads a word at a time (the table has 4 bytes of room), the low byte kept.
        const __m256i d
            = _mm256_sub_epi32(_mm256_and_si256(_mm256_i32gather_epi32(base, count, 1), low),
                _mm256_and_si256(_mm256_i32gather_epi32(base, mean, 1), low));
        const __m128i words
            = _mm_packs_epi32(_mm256_castsi256_si128(d), _mm256_extracti128_si256(d, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rowDetail + x), words);
        if (rowOut != nullptr)
            _mm_storel_epi64(reinterpret_cast<__m128i*>(rowOut + x),
                _mm_packus_epi16(_mm_add_epi16(words, middle), _mm_setzero_si128()));
    }
    return x;
}

__attribute__((target("avx2"))) inline __m256i sixteenBytes(const uint8_t* p)
{
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// Eight word quotients as whole numbers, truncated.
__attribute__((target("avx2"))) inline __m256i wordQuotients(__m128i numerators, __m128i divisors)
{
    return _mm256_cvttps_epi32(_mm256_div_ps(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(numerators)),
        _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(divisors))));
}

// The sigma filter over an inner row (0 < y < h - 1) from its second pixel on, 16 at a time,
// the eight neighbours summed in registers: answers where the plain steps go on. The rounded
// mean (sum + c / 2) / c has a numerator below 2^12 and a divisor of at most 9, so the float
// quotient truncates to the integer one; lone pixels take sigmaPixel's median.
__attribute__((target("avx2"))) int sigmaRowAvx2(
    const uint8_t* src, int w, int h, int y, int threshold, uint8_t* __restrict out)
{
    const uint8_t* mid = src + size_t(y) * w;
    const __m256i above = _mm256_set1_epi16(static_cast<int16_t>(threshold));
    const __m256i below = _mm256_set1_epi16(static_cast<int16_t>(-threshold));
    const __m256i one = _mm256_set1_epi16(1);
    const __m256i two = _mm256_set1_epi16(2);
    int x = 1;
    for (; x + 16 <= w - 1; x += 16) {
        const __m256i centre = sixteenBytes(mid + x);
        __m256i sum = centre, close = _mm256_setzero_si256();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0)
                    continue;
                const __m256i v = sixteenBytes(mid + ptrdiff_t(dy) * w + x + dx);
                const __m256i d = _mm256_sub_epi16(v, centre);
                const __m256i far
                    = _mm256_or_si256(_mm256_cmpgt_epi16(d, above), _mm256_cmpgt_epi16(below, d));
                sum = _mm256_add_epi16(sum, _mm256_andnot_si256(far, v));
                close = _mm256_add_epi16(close, _mm256_andnot_si256(far, one));
            }
        }
        const __m256i divisor = _mm256_add_epi16(close, one);
        const __m256i numerator = _mm256_add_epi16(sum, _mm256_srli_epi16(divisor, 1));
        const __m256i lower
            = wordQuotients(_mm256_castsi256_si128(numerator), _mm256_castsi256_si128(divisor));
        const __m256i upper = wordQuotients(
            _mm256_extracti128_si256(numerator, 1), _mm256_extracti128_si256(divisor, 1));
        const __m256i words = _mm256_permute4x64_epi64(_mm256_packus_epi32(lower, upper), 0xD8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
            _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1)));
        // Two mask bits a pixel.
        uint32_t lone = uint32_t(_mm256_movemask_epi8(_mm256_cmpgt_epi16(two, close)));
        while (lone != 0) {
            const int k = __builtin_ctz(lone) / 2;
            out[x + k] = sigmaPixel(src, w, h, x + k, y, threshold);
            lone &= ~(3u << (2 * k));
        }
    }
    return x;
}

} // namespace

namespace Ispora {
namespace TestControl {

void reset() { control().reset(); }
std::vector<Call> calls() { return control().calls(); }
void failCall(const std::string& function, int n) { control().failCall(function, n); }

} // namespace TestControl
} // namespace Ispora

extern "C" {

int IFR_ISP_GetMemSize(const IFR_ISP_CREATE_PARAM* param, IFR_MEM_TAB* tab)
{
    if (plannedFailure("IFR_ISP_GetMemSize") || param == nullptr || tab == nullptr ||
        !validSize(param->width, param->height))
        return record("IFR_ISP_GetMemSize", Ispora::kFailure);
    tab[0] = IFR_MEM_TAB{sizeof(State), 64, 0, nullptr};
    tab[1] = IFR_MEM_TAB{frameBlockSize(param->width, param->height), 64, 0, nullptr};
    return record("IFR_ISP_GetMemSize", 0);
}

int IFR_ISP_AllocMemTab(IFR_MEM_TAB* tab, int count)
{
    if (plannedFailure("IFR_ISP_AllocMemTab") || tab == nullptr || count <= 0)
        return record("IFR_ISP_AllocMemTab", Ispora::kFailure);
    if (!StandIn::allocateTable(tab, count))
        return record("IFR_ISP_AllocMemTab", Ispora::kFailure);
    return record("IFR_ISP_AllocMemTab", 0);
}

int IFR_ISP_FreeMemTab(IFR_MEM_TAB* tab, int count)
{
    if (tab == nullptr)
        return Ispora::kFailure;
    StandIn::freeTable(tab, count);
    return 0;
}

int IFR_ISP_Create(const IFR_ISP_CREATE_PARAM* param, IFR_MEM_TAB* tab, void** handle)
{
    if (plannedFailure("IFR_ISP_Create") || param == nullptr || tab == nullptr || handle == nullptr ||
        !validSize(param->width, param->height) || tab[0].base == nullptr || tab[0].size < sizeof(State) ||
        tab[1].base == nullptr || tab[1].size < frameBlockSize(param->width, param->height))
        return record("IFR_ISP_Create", Ispora::kFailure);
    State* s = new (tab[0].base) State();
    s->magic = kMagic;
    s->width = param->width;
    s->height = param->height;
    s->setDefaults();
    auto* frame = static_cast<uint8_t*>(tab[1].base);
    const size_t n = s->pixels();
    s->previous = reinterpret_cast<uint16_t*>(frame);
    s->detail = reinterpret_cast<int16_t*>(frame + n * 2);
    s->boxRows = reinterpret_cast<uint32_t*>(frame + n * 4);
    s->columnSums = reinterpret_cast<uint32_t*>(frame + n * 8);
    s->nrSum = reinterpret_cast<uint16_t*>(frame + n * 8 + size_t(s->width) * 4);
    s->nrCount = reinterpret_cast<uint16_t*>(frame + n * 8 + size_t(s->width) * 6);
    *handle = s;
    return record("IFR_ISP_Create", 0);
}

int IFR_ISP_SetConfig(void* handle, int kind, const void* data, uint32_t size)
{
    State* s = stateOf(handle);
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (kind == 1) {
        IFR_ISP_CONFIG_PAIR pair{0, 0};
        if (bytes != nullptr && size >= sizeof pair)
            std::memcpy(&pair, bytes, sizeof pair);
        const bool ok = !plannedFailure("IFR_ISP_SetConfig") && s != nullptr && bytes != nullptr &&
                        size >= sizeof pair && applyPair(*s, pair.key, pair.value);
        return record("IFR_ISP_SetConfig", ok ? 0 : Ispora::kFailure, kind, pair.key, pair.value, size, bytes != nullptr);
    }
    if (kind == 3) {
        bool ok = !plannedFailure("IFR_ISP_SetConfig") && s != nullptr;
        if (ok && bytes == nullptr && size == 0)
            s->setDefaults(); // the built-in parameters
        else if (ok)
            ok = applyParameterSet(*s, bytes, size);
        return record("IFR_ISP_SetConfig", ok ? 0 : Ispora::kFailure, kind, -1, int32_t(size), size, bytes != nullptr);
    }
    return record("IFR_ISP_SetConfig", Ispora::kFailure, kind, 0, 0, size, bytes != nullptr);
}

int IFR_ISP_GetConfig(void* handle, int kind, void* data, uint32_t size)
{
    State* s = stateOf(handle);
    IFR_ISP_CONFIG_PAIR pair{0, 0};
    if (plannedFailure("IFR_ISP_GetConfig") || s == nullptr || kind != 1 || data == nullptr || size < sizeof pair)
        return record("IFR_ISP_GetConfig", Ispora::kFailure, kind, 0, 0, size, data != nullptr);
    std::memcpy(&pair, data, sizeof pair);
    auto level = [&](int32_t key) { return clampInt(s->value(key), 0, kTop); };
    switch (pair.key) {
    case 528:
    case 529:
        pair.value = s->tableBuilt && s->table != nullptr ? s->table[level(pair.key == 528 ? 526 : 527)] : 0;
        break;
    case 530:
    case 531: {
        const int v = s->value(pair.key == 530 ? 526 : 527);
        pair.value = s->tableBuilt && v >= s->windowLow && v <= s->windowHigh ? 1 : 0;
        break;
    }
    default:
        if (keyIndex(pair.key) < 0)
            return record("IFR_ISP_GetConfig", Ispora::kFailure, kind, pair.key, 0, size, true);
        pair.value = s->value(pair.key);
    }
    std::memcpy(data, &pair, sizeof pair);
    return record("IFR_ISP_GetConfig", 0, kind, pair.key, pair.value, size, true);
}

int IFR_ISP_Process(void* handle, const IFR_ISP_INPUT* input, int flags, IFR_ISP_OUTPUT* output)
{
    State* s = stateOf(handle);
    if (plannedFailure("IFR_ISP_Process") || s == nullptr || input == nullptr || input->data == nullptr ||
        output == nullptr || output->ispBlock == nullptr || input->width != s->width || input->height != s->height)
        return record("IFR_ISP_Process", Ispora::kFailure);
    uint16_t* frame = input->data;
    const size_t n = s->pixels();
    // Counts above the top are clamped first, so the temporal filter averages clamped counts.
    clampToTop(frame, n);
    temporalFilter(*s, frame);
    countHistogram(*s, frame, n);
    int minimum = 0, maximum = kTop;
    while (minimum < kTop && s->histogram[minimum] == 0)
        ++minimum;
    while (maximum > 0 && s->histogram[maximum] == 0)
        --maximum;
    int low = 0, high = 0;
    if (s->value(523) == 1) {
        low = clampInt(s->value(525), 0, kTop);
        high = clampInt(s->value(524), 0, kLevels);
    } else {
        automaticWindow(*s, minimum, low, high);
    }
    const bool oneLevel = high <= low && minimum == maximum;
    if (high <= low)
        high = low + 1;
    s->linearTable = buildTable(*s, low, high, oneLevel, output->ispBlock);
    std::memcpy(s->gainTable, output->ispBlock, kLevels);

    output->results[0] = static_cast<uint16_t>(minimum);
    output->results[1] = static_cast<uint16_t>(maximum);
    output->results[2] = static_cast<uint16_t>(high);
    output->results[3] = static_cast<uint16_t>(low);
    s->table = output->ispBlock;
    s->work = output->work;
    s->tableBuilt = true;
    s->detailValid = false;
    s->windowLow = static_cast<uint16_t>(low);
    s->windowHigh = static_cast<uint16_t>(high);
    return record("IFR_ISP_Process", 0, 0, 0, flags, n * 2, true);
}

int AGC_RUN(void* handle, const IFR_ISP_INPUT* input, int flags, IFR_ISP_OUTPUT* output)
{
    State* s = stateOf(handle);
    if (plannedFailure("AGC_RUN") || s == nullptr || input == nullptr || input->data == nullptr || output == nullptr ||
        output->picture == nullptr || input->width != s->width || input->height != s->height || !s->tableBuilt)
        return record("AGC_RUN", Ispora::kFailure);
    const size_t n = s->pixels();
    const uint16_t* __restrict in = input->data;
    const uint8_t* __restrict table = s->gainTable;
    uint8_t* __restrict picture = output->picture;
    // Computing the ramp beats any gather.
    size_t i = s->linearTable && StandIn::haveAvx2()
        ? mapLinearWindowAvx2(in, s->windowLow, s->windowHigh - s->windowLow, picture, n)
        : StandIn::haveAvx512() ? mapThroughTableAvx512(in, table, picture, n)
        : StandIn::haveAvx2()   ? mapThroughTableAvx2(in, table, picture, n)
                                : 0;
    for (; i < n; ++i)
        picture[i] = table[std::min<uint16_t>(in[i], kTop)];
    return record("AGC_RUN", 0, 0, 0, flags, n, true);
}

int DDE_V3_GetRawDetail(void* handle, const uint16_t* raw, uint8_t* detail)
{
    State* s = stateOf(handle);
    if (plannedFailure("DDE_V3_GetRawDetail") || s == nullptr || raw == nullptr || !s->tableBuilt)
        return record("DDE_V3_GetRawDetail", Ispora::kFailure);
    if (s->value(770) == 0 && detail == nullptr)
        return record("DDE_V3_GetRawDetail", 0);
    const int w = s->width, h = s->height;
    auto clampIndex = [](int i, int n) { return i < 0 ? 0 : (i >= n ? n - 1 : i); };
    // Box 5x5 with replicated borders: five-count sums along each row (the inner ones straight
    // from the row, the two at each end with the edge replicated), then running sums down each
    // column.
    for (int y = 0; y < h; ++y) {
        const uint16_t* __restrict row = raw + size_t(y) * w;
        auto px = [&](int x) -> uint32_t { return std::min<uint16_t>(row[clampIndex(x, w)], kTop); };
        auto edgeSum = [&](int x) { return px(x - 2) + px(x - 1) + px(x) + px(x + 1) + px(x + 2); };
        uint32_t* __restrict out = s->boxRows + size_t(y) * w;
        innerRowSums(row, out, w);
        for (int x = 0; x < std::min(2, w); ++x)
            out[x] = edgeSum(x);
        for (int x = std::max(2, w - 2); x < w; ++x)
            out[x] = edgeSum(x);
    }
    uint32_t* column = s->columnSums;
    auto boxRow = [&](int y) { return s->boxRows + size_t(clampIndex(y, h)) * w; };
    for (int x = 0; x < w; ++x)
        column[x] = boxRow(-2)[x] + boxRow(-1)[x] + boxRow(0)[x] + boxRow(1)[x] + boxRow(2)[x];
    // A copy with room after the last entry, for the vector path's word reads.
    std::memcpy(s->detailTable, s->table, kLevels);
    std::memset(s->detailTable + kLevels, 0, 4);
    const uint8_t* table = s->detailTable;
    // The row's rounded means (at most the top count) before the table lookups, so that the
    // means and the column update vectorise apart from the lookups.
    uint16_t* __restrict means = s->nrSum;
    for (int y = 0; y < h; ++y) {
        const uint16_t* row = raw + size_t(y) * w;
        int16_t* rowDetail = s->detail + size_t(y) * w;
        uint8_t* rowOut = detail != nullptr ? detail + size_t(y) * w : nullptr;
        const uint32_t* __restrict leaving = boxRow(y - 2);
        const uint32_t* __restrict entering = boxRow(y + 3);
        uint32_t* __restrict sums = column;
        const int start = StandIn::haveAvx2()
            ? detailRowAvx2(row, table, sums, entering, leaving, rowDetail, rowOut, w)
            : 0;
        for (int x = start; x < w; ++x) {
            means[x] = static_cast<uint16_t>((sums[x] + 12) / 25);
            sums[x] += entering[x] - leaving[x];
        }
        for (int x = start; x < w; ++x) {
            const int d = int(table[std::min<uint16_t>(row[x], kTop)]) - int(table[means[x]]);
            rowDetail[x] = static_cast<int16_t>(d);
            if (rowOut != nullptr)
                rowOut[x] = static_cast<uint8_t>(clampInt(128 + d, 0, 255));
        }
    }
    s->detailValid = true;
    return record("DDE_V3_GetRawDetail", 0, 0, 0, 0, s->pixels(), detail != nullptr);
}

int DDE_V3_AddHfDetail(void* handle, const uint16_t* raw, uint8_t* picture)
{
    State* s = stateOf(handle);
    if (plannedFailure("DDE_V3_AddHfDetail") || s == nullptr || raw == nullptr || picture == nullptr)
        return record("DDE_V3_AddHfDetail", Ispora::kFailure);
    const int gain = s->value(770);
    if (s->value(538) == 1 || gain == 0 || !s->detailValid)
        return record("DDE_V3_AddHfDetail", 0);
    const size_t n = s->pixels();
    for (size_t i = 0; i < n; ++i)
        picture[i] = static_cast<uint8_t>(clampInt(picture[i] + long(s->detail[i]) * gain / 50, 0, 255));
    return record("DDE_V3_AddHfDetail", 0, 0, 0, gain, n, true);
}

int NR_V2_1_Filter8bit(void* handle, uint16_t height, uint16_t width, uint8_t* picture)
{
    State* s = stateOf(handle);
    if (plannedFailure("NR_V2_1_Filter8bit") || s == nullptr || picture == nullptr || width != s->width ||
        height != s->height || s->work == nullptr)
        return record("NR_V2_1_Filter8bit", Ispora::kFailure);
    if (s->value(1856) != 1)
        return record("NR_V2_1_Filter8bit", 0);
    const int w = width, h = height;
    const int threshold = clampInt(s->value(775), 0, 100) * 32 / 100;
    std::memcpy(s->work, picture, s->pixels());
    const uint8_t* src = s->work;
    // Border pixels one at a time; inner rows a neighbour offset at a time over the whole
    // row, which the compiler can vectorise.
    for (int y = 0; y < h; ++y) {
        const bool innerRow = y > 0 && y + 1 < h && w > 2;
        for (int x = 0; x < w; x = (innerRow && x == 0) ? w - 1 : x + 1)
            picture[size_t(y) * w + x] = sigmaPixel(src, w, h, x, y, threshold);
        if (!innerRow)
            continue;
        const uint8_t* mid = src + size_t(y) * w;
        uint8_t* out = picture + size_t(y) * w;
        const int start = StandIn::haveAvx2() ? sigmaRowAvx2(src, w, h, y, threshold, out) : 1;
        if (start >= w - 1)
            continue;
        uint16_t* sum = s->nrSum;
        uint16_t* close = s->nrCount;
        for (int x = start; x < w - 1; ++x) {
            sum[x] = mid[x];
            close[x] = 0;
        }
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx != 0 || dy != 0)
                    accumulateNear(src + size_t(y + dy) * w + dx + start, mid + start, sum + start,
                        close + start, w - 1 - start, threshold);
            }
        }
        const DivisionTable& divide = divisionTable();
        for (int x = start; x < w - 1; ++x)
            out[x] = close[x] >= 2 ? divide.quotient[close[x] + 1][sum[x]] : sigmaPixel(src, w, h, x, y, threshold);
    }
    return record("NR_V2_1_Filter8bit", 0, 0, 0, threshold, s->pixels(), true);
}

} // extern "C"
