// The stand-ins' narrower vector paths (AVX2, scalar) give the same bytes as the widest one
// the processor runs: each lower path is forced through the processor-check limit.
#include "platform/ispora/ispora.h"
#include "platform/ispora/stand_in_control.h"
#include "platform/tintalert/tintalert.h"
#include "tests/fixtures/ia_zip_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Odd width of two 32-pixel AVX-512 steps, one 16-pixel AVX2 step and a tail, so the wide
// path hands its rest to the narrower ones.
constexpr int kWidth = 83;
constexpr int kHeight = 3;
constexpr size_t kPixels = size_t(kWidth) * kHeight;

// Restores the full vector level whatever the test does.
struct VectorLimit {
    explicit VectorLimit(StandIn::VectorLevel level) { StandIn::limitVectorLevel(level); }
    ~VectorLimit() { StandIn::limitVectorLevel(StandIn::VectorLevel::Avx512); }
};

// The levels below the widest that this processor can run.
std::vector<StandIn::VectorLevel> lowerLevels()
{
    std::vector<StandIn::VectorLevel> levels{StandIn::VectorLevel::Scalar};
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
        levels.push_back(StandIn::VectorLevel::Avx2);
    return levels;
}

// Runs produce() at the full level and at every lower one; all outputs must be equal.
void expectSameAtEveryLevel(const std::function<std::vector<uint8_t>()>& produce)
{
    const std::vector<uint8_t> full = produce();
    ASSERT_FALSE(full.empty());
    for (StandIn::VectorLevel level : lowerLevels()) {
        VectorLimit limit(level);
        EXPECT_EQ(produce(), full) << "vector level " << int(level);
    }
}

// The gain step's picture of the w x h frame raw under the given settings, with the table
// the process built.
struct GainRun
{
    std::vector<uint8_t> picture, table;
};

GainRun gainRun(int w, int h, const std::vector<uint16_t>& raw,
    const std::vector<std::pair<int32_t, int32_t>>& settings = {})
{
    IFR_ISP_CREATE_PARAM create { w, h, 0, 0 };
    IFR_MEM_TAB tab[2] = {};
    void* handle = nullptr;
    EXPECT_EQ(IFR_ISP_GetMemSize(&create, tab), 0);
    EXPECT_EQ(IFR_ISP_AllocMemTab(tab, 2), 0);
    EXPECT_EQ(IFR_ISP_Create(&create, tab, &handle), 0);
    if (!settings.empty()) {
        const std::vector<uint8_t> set = iafixtures::isporaParameterSet(settings);
        EXPECT_EQ(IFR_ISP_SetConfig(handle, 3, set.data(), uint32_t(set.size())), 0);
    }
    std::vector<uint16_t> processed = raw, mapped = raw;
    std::vector<uint8_t> work(raw.size());
    GainRun run;
    run.picture.assign(raw.size(), 0xA5);
    run.table.assign(16384, 0);
    IFR_ISP_OUTPUT output = {};
    output.work = work.data();
    output.picture = run.picture.data();
    output.ispBlock = run.table.data();
    IFR_ISP_INPUT input { w, h, processed.data() }, gain { w, h, mapped.data() };
    EXPECT_EQ(IFR_ISP_Process(handle, &input, 0, &output), 0);
    EXPECT_EQ(AGC_RUN(handle, &gain, 0, &output), 0);
    IFR_ISP_FreeMemTab(tab, 2);
    return run;
}

std::vector<uint8_t> gainTablePicture(const std::vector<uint16_t>& raw)
{
    return gainRun(kWidth, kHeight, raw).picture;
}

TEST(StandInVectorPaths, GainTableLookupMatchesOnEveryPath)
{
    Ispora::TestControl::reset();
    // Both ends of the counts (0 and the top, plus counts past the top that clamp) among a
    // ramp that spreads the window.
    std::vector<uint16_t> raw(kPixels);
    for (size_t i = 0; i < kPixels; ++i)
        raw[i] = uint16_t(i * 73 % 16384);
    const uint16_t ends[] = {0, 1, 16382, 16383, 16384, 40000, 65535};
    for (size_t k = 0; k < sizeof ends / sizeof ends[0]; ++k) {
        raw[k] = ends[k];
        raw[kPixels - 1 - k] = ends[k];
        raw[kWidth + 31 + k] = ends[k]; // inside a vector step of the second row
    }
    const std::vector<uint8_t> picture = gainTablePicture(raw);
    expectSameAtEveryLevel([&] { return gainTablePicture(raw); });
    EXPECT_NE(picture[0], picture[3]); // the table is not flat
    Ispora::TestControl::reset();
}

// The gain step computes the plain window ramp instead of looking it up: every count of every
// window gives the level the table holds, ties of the rounding (even spans) and both ends
// included; plateau, gain and offset tables are looked up as before.
TEST(StandInVectorPaths, GainStepGivesTheTablesLevelForEveryWindow)
{
    Ispora::TestControl::reset();
    std::vector<std::vector<std::pair<int32_t, int32_t>>> cases = {
        {}, // the automatic window
        { { 523, 1 }, { 525, 0 }, { 524, 16384 } }, // the whole range
        { { 523, 1 }, { 525, 0 }, { 524, 1 } }, // one count wide at the bottom
        { { 523, 1 }, { 525, 16383 }, { 524, 16384 } }, // ... and at the top
        { { 523, 1 }, { 525, 9000 }, { 524, 9000 } }, // empty, widened to one count
        { { 523, 1 }, { 525, 100 }, { 524, 16383 } }, // odd span
        { { 523, 1 }, { 525, 8191 }, { 524, 16384 } }, { { 522, 2 } }, // plateau equalisation
        { { 769, 80 } }, // gain
        { { 768, 30 }, { 523, 1 }, { 525, 200 }, { 524, 700 } }, // offset
    };
    for (int span = 1; span <= 520; ++span)
        cases.push_back(
            { { 523, 1 }, { 525, (span * 37) % 15000 }, { 524, (span * 37) % 15000 + span } });
    uint32_t seed = 7;
    for (int k = 0; k < 120; ++k) {
        seed = seed * 1664525u + 1013904223u;
        const int low = int(seed >> 18);
        seed = seed * 1664525u + 1013904223u;
        cases.push_back(
            { { 523, 1 }, { 525, low }, { 524, low + 1 + int(seed >> 18) % (16384 - low) } });
    }
    // A 131 x 127 frame holding every count 0 .. top once, then counts past the top.
    constexpr int w = 131, h = 127;
    std::vector<uint16_t> raw(size_t(w) * h);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = uint16_t(i < 16384 ? (i * 7919) % 16384 : 16384 + (i * 193) % 49152);
    for (size_t c = 0; c < cases.size(); ++c) {
        const GainRun run = gainRun(w, h, raw, cases[c]);
        size_t wrong = 0, first = 0;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (run.picture[i] != run.table[std::min<uint16_t>(raw[i], 16383)] && wrong++ == 0)
                first = i;
        }
        EXPECT_EQ(wrong, 0u) << "case " << c << ", first at count " << raw[first];
    }
    // The ramp really spreads: the whole-range window's middle is mid-grey.
    const GainRun whole = gainRun(w, h, raw, cases[1]);
    EXPECT_EQ(whole.table[8192], 128);
    EXPECT_EQ(whole.table[16383], 255);
    Ispora::TestControl::reset();
}

std::vector<uint8_t> paletteColouring(const std::vector<uint8_t>& grey, const std::vector<uint32_t>& palette)
{
    CE_SIZE size{kWidth, kHeight};
    CE_MEM_TAB tab[2] = {};
    void* handle = nullptr;
    EXPECT_EQ(CE_GetMemSize(&size, tab), 0);
    EXPECT_EQ(CE_AllocMemTab(tab, 2), 0);
    EXPECT_EQ(CE_Create(&size, tab, &handle), 0);
    EXPECT_EQ(CE_SetConfig(handle, 3, nullptr, 0), 0);
    _CE_PARAMS params;
    std::memset(&params, 0, sizeof params);
    params.colorType = 0;
    params.width = kWidth;
    params.height = kHeight;
    params.paletteHeight = uint16_t(palette.size());
    _CE_ALG_COLORBARCALC_DATA data;
    std::memset(&data, 0, sizeof data);
    data.grey = const_cast<uint8_t*>(grey.data());
    data.palette = palette.data();
    std::vector<uint8_t> picture(kPixels * 2, 0xA5), bar(20 * 3 * palette.size());
    std::vector<uint32_t> table(palette.size());
    _CE_COLORMAP_OUTPUT output;
    std::memset(&output, 0, sizeof output);
    output.picture = picture.data();
    output.colorBar = bar.data();
    output.table = table.data();
    EXPECT_EQ(CE_CorlorMap_Process(handle, &params, &data, &output), 0);
    EXPECT_EQ(CE_FreeMemTab(tab, 2), 0);
    return picture;
}

TEST(StandInVectorPaths, PaletteColouringMatchesOnEveryPath)
{
    Tintalert::TestControl::reset();
    std::vector<uint8_t> grey(kPixels);
    for (size_t i = 0; i < kPixels; ++i)
        grey[i] = uint8_t(i * 37 + i / 5);
    const uint8_t ends[] = {0, 255, 255, 0, 1, 254};
    for (size_t k = 0; k < sizeof ends / sizeof ends[0]; ++k) {
        grey[k] = ends[k];
        grey[kPixels - 1 - k] = ends[k];
        grey[kWidth + 20 + k] = ends[k];
    }
    std::vector<uint32_t> palette(256);
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = (i * 0x010305u) ^ (255 - i) << 16;
    const std::vector<uint8_t> picture = paletteColouring(grey, palette);
    expectSameAtEveryLevel([&] { return paletteColouring(grey, palette); });
    EXPECT_NE(std::memcmp(picture.data(), picture.data() + kPixels, kPixels), 0); // planes differ
    Tintalert::TestControl::reset();
}

// A process of w x h frames set up with the given parameters, and its outputs; the memory is
// freed with it.
struct IspProcess
{
    IspProcess(int w, int h, const std::vector<std::pair<int32_t, int32_t>>& parameters)
        : width(w)
        , height(h)
        , work(size_t(w) * size_t(h))
        , picture(work.size())
        , block(16384)
    {
        IFR_ISP_CREATE_PARAM create { w, h, 0, 0 };
        EXPECT_EQ(IFR_ISP_GetMemSize(&create, tab), 0);
        EXPECT_EQ(IFR_ISP_AllocMemTab(tab, 2), 0);
        EXPECT_EQ(IFR_ISP_Create(&create, tab, &handle), 0);
        const std::vector<uint8_t> set = iafixtures::isporaParameterSet(parameters);
        EXPECT_EQ(IFR_ISP_SetConfig(handle, 3, set.data(), uint32_t(set.size())), 0);
    }
    ~IspProcess() { IFR_ISP_FreeMemTab(tab, 2); }
    IspProcess(const IspProcess&) = delete;
    IspProcess& operator=(const IspProcess&) = delete;

    // Runs the process over frame, which it filters in place.
    void process(uint16_t* frame)
    {
        IFR_ISP_OUTPUT output = {};
        output.work = work.data();
        output.picture = picture.data();
        output.ispBlock = block.data();
        IFR_ISP_INPUT input { width, height, frame };
        EXPECT_EQ(IFR_ISP_Process(handle, &input, 0, &output), 0);
    }

    int width, height;
    IFR_MEM_TAB tab[2] = {};
    void* handle = nullptr;
    std::vector<uint8_t> work, picture, block;
};

// The frames that the temporal noise filter leaves of two frames in a row at the given weight
// (the process filters its input in place), the first one's and then the second one's.
std::vector<uint8_t> temporalFrames(
    const std::vector<uint16_t>& first, const std::vector<uint16_t>& second, int weight)
{
    IspProcess isp(kWidth, kHeight, { { 1793, 1 }, { 774, weight } });
    std::vector<uint8_t> all;
    for (std::vector<uint16_t> frame : { first, second }) {
        isp.process(frame.data());
        const auto* bytes = reinterpret_cast<const uint8_t*>(frame.data());
        all.insert(all.end(), bytes, bytes + kPixels * 2);
    }
    return all;
}

// The second frame is, where it moved at most the motion threshold from the first (both
// clamped to the top), the rounded weighted average (first x weight + second x (100 - weight))
// / 100, and else itself; the first passes clamped.
TEST(StandInVectorPaths, TemporalFilterMatchesThePlainAverageOnEveryPath)
{
    Ispora::TestControl::reset();
    std::vector<uint16_t> first(kPixels), second(kPixels);
    uint32_t seed = 99;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    const int steps[] = { 0, 1, -1, 255, 256, -256, 257, -257, 3000, -3000 };
    for (size_t i = 0; i < kPixels; ++i) {
        first[i] = uint16_t(300 + i * 61 % 15700 + next() % 40);
        second[i] = uint16_t(int(first[i]) + steps[next() % 10]);
    }
    // Both ends of the counts and counts past the top, inside vector steps and in the tail.
    const std::pair<uint16_t, uint16_t> ends[] = { { 0, 0 }, { 0, 256 }, { 16383, 16383 },
        { 16383, 65535 }, { 40000, 16200 }, { 16384, 16128 }, { 65535, 0 } };
    for (size_t k = 0; k < sizeof ends / sizeof ends[0]; ++k) {
        for (size_t at : { k, kWidth + 31 + k, kPixels - 1 - k }) {
            first[at] = ends[k].first;
            second[at] = ends[k].second;
        }
    }
    for (int weight : { 70, 0, 100, 33 }) {
        SCOPED_TRACE(testing::Message() << "weight " << weight);
        std::vector<uint16_t> expected;
        for (size_t i = 0; i < kPixels; ++i)
            expected.push_back(std::min<uint16_t>(first[i], 16383));
        for (size_t i = 0; i < kPixels; ++i) {
            const int before = std::min<int>(first[i], 16383),
                      current = std::min<int>(second[i], 16383);
            expected.push_back(uint16_t(std::abs(current - before) <= 256
                    ? (before * weight + current * (100 - weight) + 50) / 100
                    : current));
        }
        const auto* bytes = reinterpret_cast<const uint8_t*>(expected.data());
        EXPECT_EQ(temporalFrames(first, second, weight),
            std::vector<uint8_t>(bytes, bytes + expected.size() * 2));
        expectSameAtEveryLevel([&] { return temporalFrames(first, second, weight); });
    }
    Ispora::TestControl::reset();
}

// The detail plane and the noise filter of one w x h frame: the raw frame through the
// process (for its table), the detail of the raw frame, then the noise filter over picture at
// the given strength. Returns the table, the detail and the filtered picture one after the
// other.
std::vector<uint8_t> detailAndFilter(
    int w, int h, const std::vector<uint16_t>& raw, std::vector<uint8_t> picture, int strength)
{
    IspProcess isp(w, h, { { 1856, 1 }, { 775, strength } });
    std::vector<uint16_t> processed = raw;
    std::vector<uint8_t> detail(size_t(w) * size_t(h), 0xA5);
    isp.process(processed.data());
    EXPECT_EQ(DDE_V3_GetRawDetail(isp.handle, raw.data(), detail.data()), 0);
    EXPECT_EQ(NR_V2_1_Filter8bit(isp.handle, uint16_t(h), uint16_t(w), picture.data()), 0);
    std::vector<uint8_t> all = isp.block;
    all.insert(all.end(), detail.begin(), detail.end());
    all.insert(all.end(), picture.begin(), picture.end());
    return all;
}

// The same written plainly from what the two steps are: the detail is 128 plus the table's
// value of the count less the table's value of the rounded mean of the 5 x 5 counts around it
// (edges replicated, counts clamped to the top); the filter gives the rounded mean of the
// centre and the neighbours within the threshold when at least two are, else the neighbours'
// median (the upper one of an even number).
std::vector<uint8_t> plainDetailAndFilter(int w, int h, const std::vector<uint16_t>& raw,
    const std::vector<uint8_t>& picture, int strength, const std::vector<uint8_t>& table)
{
    auto count = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return std::min<int>(raw[size_t(y) * w + x], 16383);
    };
    std::vector<uint8_t> all = table;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int box = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    box += count(x + dx, y + dy);
            const int d = table[size_t(count(x, y))] - table[size_t((box + 12) / 25)];
            all.push_back(uint8_t(std::clamp(128 + d, 0, 255)));
        }
    const int threshold = strength * 32 / 100;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int centre = picture[size_t(y) * w + x];
            std::vector<int> around;
            int sum = centre, close = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const int v = picture[size_t(ny) * w + nx];
                    around.push_back(v);
                    if (std::abs(v - centre) <= threshold) {
                        ++close;
                        sum += v;
                    }
                }
            std::sort(around.begin(), around.end());
            all.push_back(
                uint8_t(close >= 2 ? (sum + (close + 1) / 2) / (close + 1)
                                   : (around.empty() ? centre : around[around.size() / 2])));
        }
    return all;
}

TEST(StandInVectorPaths, DetailAndNoiseFilterMatchThePlainStepsOnEveryPath)
{
    Ispora::TestControl::reset();
    // Widths around the vector steps (16 pixels of the filter, 8 box sums from the third
    // pixel on) and below the 5-pixel box; strengths from no tolerance to the widest.
    const struct
    {
        int w, h, strength;
    } cases[] = { { 83, 7, 60 }, { 37, 5, 100 }, { 21, 4, 0 }, { 18, 3, 30 }, { 5, 5, 60 },
        { 4, 3, 60 }, { 2, 6, 100 }, { 1, 1, 60 } };
    for (const auto& c : cases) {
        const size_t n = size_t(c.w) * size_t(c.h);
        std::vector<uint16_t> raw(n);
        std::vector<uint8_t> picture(n);
        uint32_t seed = 12345u + uint32_t(c.w);
        auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
        for (size_t i = 0; i < n; ++i) {
            const size_t x = i % size_t(c.w), y = i / size_t(c.w);
            // A ramp with noise and a few counts past the top (clamped) in the raw frame; in
            // the picture a ramp with small noise (near neighbours) and spikes (lone pixels).
            raw[i] = uint16_t(4000 + x * 90 + y * 300 + next() % 700);
            picture[i] = uint8_t(x * 5 + y * 9 + next() % 12);
            if (next() % 9 == 0)
                picture[i] = uint8_t(next());
        }
        raw[0] = 65535;
        raw[n - 1] = 20000;
        raw[n / 2] = 0;
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", strength " << c.strength);
        const std::vector<uint8_t> full = detailAndFilter(c.w, c.h, raw, picture, c.strength);
        ASSERT_EQ(full.size(), 16384 + 2 * n);
        const std::vector<uint8_t> table(full.begin(), full.begin() + 16384);
        EXPECT_EQ(full, plainDetailAndFilter(c.w, c.h, raw, picture, c.strength, table));
        expectSameAtEveryLevel([&] { return detailAndFilter(c.w, c.h, raw, picture, c.strength); });
    }
    Ispora::TestControl::reset();
}

} // namespace

// The table of a set window against the ramp worked out here in floating point (rounded half
// up, clamped), then the gain and offset applied to each entry: odd and even spans, windows
// past the top, and gains and offsets that clamp at both ends. Then the plateau equalisation's
// table against the clipped cumulative histogram of the frame.
TEST(StandInVectorPaths, WindowTableMatchesTheRampWithGainAndOffset)
{
    Ispora::TestControl::reset();
    constexpr int w = 40, h = 8;
    std::vector<uint16_t> raw(size_t(w) * h);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = uint16_t(i % 5 == 0 ? 1000 + i % 3 : i * 389 % 16384); // peaks the plateau clips
    struct Case { int low, high, gain, offset; };
    const Case cases[] = {
        {0, 16384, 50, 50}, {100, 16383, 50, 50}, {9000, 9001, 50, 50}, {200, 700, 50, 30},
        {3, 1000, 80, 50}, {1234, 1241, 150, 70}, {0, 255, 20, 0}, {8000, 16383, 50, 100},
        {16000, 16383, 0, 50}, {511, 12288, 99, 1},
    };
    for (const Case& c : cases) {
        const GainRun run = gainRun(w, h, raw,
            {{523, 1}, {525, c.low}, {524, c.high}, {769, c.gain}, {768, c.offset}});
        const double gain = c.gain / 50.0, offset = (c.offset - 50.0) * 2.55;
        for (int r = 0; r < 16384; ++r) {
            double level = r <= c.low ? 0.0 : r >= c.high ? 255.0
                : std::min(255.0, std::floor((r - c.low) * 255.0 / (c.high - c.low) + 0.5));
            if (c.gain != 50 || c.offset != 50)
                level = std::min(255.0, std::max(0.0, double(std::lround((level - 128) * gain + 128 + offset))));
            ASSERT_EQ(run.table[size_t(r)], uint8_t(level))
                << "window " << c.low << ".." << c.high << " gain " << c.gain << " offset " << c.offset << " count " << r;
        }
    }
    std::vector<uint64_t> histogram(16384, 0);
    for (uint16_t v : raw)
        ++histogram[v];
    // The equalisation's reference: the levels that occur, in order, each with its count
    // clipped to the plateau (what lies below the window one level, what lies above one
    // level); the first of them is drawn at 0, the last at 255, and a single one at 128.
    const std::pair<int, int> windows[] = {{0, 16384}, {1000, 1001}, {500, 9000}, {16000, 16383}, {77, 4000},
                                           {1001, 1002}, {1002, 1003}, {15000, 16383}};
    for (const auto& window : windows) {
        const int low = window.first, high = window.second;
        const GainRun run = gainRun(w, h, raw, {{522, 2}, {523, 1}, {525, low}, {524, high}});
        uint64_t inside = 0, below = 0, above = 0;
        for (int v = 0; v < 16384; ++v)
            (v < low ? below : v > high ? above : inside) += histogram[size_t(v)];
        const uint64_t plateau = std::max<uint64_t>(1, 4 * inside / uint64_t(high - low + 1));
        std::vector<std::pair<int, double>> levels; // (first count of the level, clipped count)
        if (below > 0)
            levels.emplace_back(0, double(std::min(below, plateau)));
        for (int v = low; v <= high && v < 16384; ++v)
            if (histogram[size_t(v)] > 0)
                levels.emplace_back(v, double(std::min(histogram[size_t(v)], plateau)));
        if (above > 0)
            levels.emplace_back(high + 1, double(std::min(above, plateau)));
        ASSERT_FALSE(levels.empty());
        double total = 0;
        for (const auto& level : levels)
            total += level.second;
        const double spread = total - levels.front().second;
        std::vector<uint8_t> drawn;
        double cumulative = 0;
        for (const auto& level : levels) {
            cumulative += level.second;
            drawn.push_back(levels.size() == 1 ? 128
                                               : uint8_t(std::floor((cumulative - levels.front().second) * 255.0 / spread + 0.5)));
        }
        EXPECT_EQ(drawn.front(), levels.size() == 1 ? 128 : 0);
        for (size_t i = 0; i < levels.size(); ++i) {
            const int v = levels[i].first;
            const int at = v < low ? 0 : std::min(v, 16383);
            if (v < low || v > high)
                ASSERT_EQ(run.table[size_t(at)], v < low ? 0 : 255) << "plateau window " << low << ".." << high;
            else
                ASSERT_EQ(run.table[size_t(at)], drawn[i]) << "plateau window " << low << ".." << high << " count " << v;
        }
        for (int r = 0; r < std::min(low, 16384); ++r)
            ASSERT_EQ(run.table[size_t(r)], 0) << "plateau window " << low << ".." << high << " count " << r;
        for (int r = high + 1; r < 16384; ++r)
            ASSERT_EQ(run.table[size_t(r)], 255) << "plateau window " << low << ".." << high << " count " << r;
    }
    Ispora::TestControl::reset();
}
