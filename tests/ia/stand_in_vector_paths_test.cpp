// The stand-ins' narrower vector paths (AVX2, scalar) give the same bytes as the widest one
// the processor runs: each lower path is forced through the processor-check limit.
#include "platform/ispora/ispora.h"
#include "platform/ispora/stand_in_control.h"
#include "platform/tintalert/tintalert.h"

#include <gtest/gtest.h>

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

std::vector<uint8_t> gainTablePicture(const std::vector<uint16_t>& raw)
{
    IFR_ISP_CREATE_PARAM create{kWidth, kHeight, 0, 0};
    IFR_MEM_TAB tab[2] = {};
    void* handle = nullptr;
    EXPECT_EQ(IFR_ISP_GetMemSize(&create, tab), 0);
    EXPECT_EQ(IFR_ISP_AllocMemTab(tab, 2), 0);
    EXPECT_EQ(IFR_ISP_Create(&create, tab, &handle), 0);
    std::vector<uint16_t> first = raw, second = raw;
    std::vector<uint8_t> work(kPixels), picture(kPixels, 0xA5), block(16384);
    IFR_ISP_OUTPUT output = {};
    output.work = work.data();
    output.picture = picture.data();
    output.ispBlock = block.data();
    IFR_ISP_INPUT input{kWidth, kHeight, first.data()}, mapped{kWidth, kHeight, second.data()};
    EXPECT_EQ(IFR_ISP_Process(handle, &input, 0, &output), 0);
    EXPECT_EQ(AGC_RUN(handle, &mapped, 0, &output), 0);
    IFR_ISP_FreeMemTab(tab, 2);
    return picture;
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

} // namespace
