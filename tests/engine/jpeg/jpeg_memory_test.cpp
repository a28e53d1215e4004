// Memory sizing, parameter validation, creation checks, configuration and the allocators.
#include "tests/engine/jpeg/jpeg_test_support.h"

#include <cstdlib>

namespace {

PlexaJpegImageInfo params(int w, int h, uint32_t sampling, int comps, uint32_t mode = 0, uint32_t flag = 0)
{
    PlexaJpegImageInfo p{};
    p.width = w;
    p.height = h;
    p.sampling_code = sampling;
    p.components = comps;
    p.mode = mode;
    p.embedded_flag = flag;
    return p;
}

TEST(JpegMemory, SizesFollowTheLayout)
{
    struct Case {
        uint32_t mode;
        uint32_t flag;
        uint64_t size0;
    } cases[] = {{0, 0, 20352}, {0, 1, 21632}, {1, 0, 948480}};
    for (const Case& c : cases) {
        const PlexaJpegImageInfo p = params(640, 480, 0x22111100u, 3, c.mode, c.flag);
        PlexaMemTab m[2];
        ASSERT_EQ(PlexaJPGD_GetMemSize(&p, m), PLEXA_JPGD_OK);
        EXPECT_EQ(m[0].size, c.size0) << "mode " << c.mode << " flag " << c.flag;
        EXPECT_EQ(m[0].alignment, 128u);
        EXPECT_EQ(m[1].size, 768u);
        EXPECT_EQ(m[1].alignment, 128u);
        EXPECT_EQ(m[0].base, nullptr);
        EXPECT_EQ(m[1].base, nullptr);
    }
}

TEST(JpegMemory, ParameterValidation)
{
    PlexaMemTab m[2];
    struct Case {
        PlexaJpegImageInfo p;
        int32_t status;
    } cases[] = {
        {params(46000, 100, 0x11000000u, 1), PLEXA_JPGD_OK},
        {params(46001, 100, 0x11000000u, 1), PLEXA_JPGD_ERR_PARAM},
        {params(100, 46001, 0x11000000u, 1), PLEXA_JPGD_ERR_PARAM},
        {params(0, 100, 0x11000000u, 1), PLEXA_JPGD_ERR_PARAM},
        {params(100, 100, 0x22101100u, 3), PLEXA_JPGD_ERR_PARAM}, // V1 = 0 for a present component
        {params(100, 100, 0x22111150u, 4), PLEXA_JPGD_ERR_PARAM}, // H3 = 5
        {params(100, 100, 0x22111100u, 3, 2), PLEXA_JPGD_ERR_PARAM},
        {params(100, 100, 0x22111100u, 3, 0, 2), PLEXA_JPGD_ERR_PARAM},
        {params(100, 100, 0x22111100u, 5), PLEXA_JPGD_ERR_PARAM},
        {params(100, 100, 0x22111100u, 0), PLEXA_JPGD_ERR_PARAM},
        {params(100, 100, 0x33111100u, 3), PLEXA_JPGD_OK}, // factor 3 is refused only in frames
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlexaJPGD_GetMemSize(&c.p, m), c.status) << c.p.width << " " << std::hex << c.p.sampling_code;
    EXPECT_EQ(PlexaJPGD_GetMemSize(nullptr, m), PLEXA_JPGD_ERR_NULL);
    const PlexaJpegImageInfo p = params(8, 8, 0x11000000u, 1);
    EXPECT_EQ(PlexaJPGD_GetMemSize(&p, nullptr), PLEXA_JPGD_ERR_NULL);
}

TEST(JpegMemory, CreateChecksTheMemoryTable)
{
    const PlexaJpegImageInfo p = params(640, 480, 0x22111100u, 3);
    PlexaMemTab m[2];
    ASSERT_EQ(PlexaJPGD_GetMemSize(&p, m), PLEXA_JPGD_OK);
    const uint64_t need = m[0].size;
    // Blocks larger than needed so the bases can be shifted.
    m[0].size = need + 256;
    m[1].size = 768 + 256;
    ASSERT_EQ(Plexa_AllocMemTab(m), 0);
    void* base0 = m[0].base;
    PlexaJpgdHandle h = nullptr;

    PlexaMemTab t[2] = {m[0], m[1]};
    t[0].base = static_cast<uint8_t*>(base0) + 64;
    t[0].size = need;
    EXPECT_EQ(PlexaJPGD_Create(&p, t, &h), PLEXA_JPGD_ERR_MEMORY) << "64-byte aligned base";

    t[0] = m[0];
    t[0].size = need - 1;
    EXPECT_EQ(PlexaJPGD_Create(&p, t, &h), PLEXA_JPGD_ERR_MEMORY) << "one byte short";

    t[0] = m[0];
    t[1].size = 767;
    EXPECT_EQ(PlexaJPGD_Create(&p, t, &h), PLEXA_JPGD_ERR_MEMORY) << "767-byte workspace";

    t[1] = m[1];
    t[1].alignment = 64;
    EXPECT_EQ(PlexaJPGD_Create(&p, t, &h), PLEXA_JPGD_ERR_MEMORY) << "alignment field";

    t[1] = m[1];
    t[1].base = nullptr;
    EXPECT_EQ(PlexaJPGD_Create(&p, t, &h), PLEXA_JPGD_ERR_MEMORY) << "missing base";

    t[1] = m[1];
    t[0].size = need;
    EXPECT_EQ(PlexaJPGD_Create(&p, t, nullptr), PLEXA_JPGD_ERR_NULL);
    EXPECT_EQ(PlexaJPGD_Create(&p, t, &h), PLEXA_JPGD_OK);
    EXPECT_EQ(h, base0);

    PlexaJpegImageInfo copy{};
    EXPECT_EQ(PlexaJPGD_GetConfig(h, 4, &copy, 60), PLEXA_JPGD_OK);
    EXPECT_EQ(std::memcmp(&copy, &p, sizeof p), 0);
    Plexa_FreeMemTab(m, 2);
}

TEST(JpegMemory, Configuration)
{
    jpegtest::Instance d(params(16, 16, 0x11000000u, 1));
    ASSERT_EQ(d.createStatus, PLEXA_JPGD_OK);
    int64_t big = 0;
    int32_t word = 0;
    EXPECT_EQ(PlexaJPGD_GetConfig(d.handle, 3, &big, 8), PLEXA_JPGD_ERR_PARAM);
    EXPECT_EQ(PlexaJPGD_GetConfig(d.handle, 3, &word, 4), PLEXA_JPGD_OK);
    EXPECT_EQ(word, 0x0C242822);
    EXPECT_EQ(PlexaJPGD_GetConfig(nullptr, 3, &word, 4), PLEXA_JPGD_OK);
    EXPECT_EQ(PlexaJPGD_GetConfig(d.handle, 3, nullptr, 4), PLEXA_JPGD_ERR_NULL);
    PlexaJpegImageInfo info{};
    EXPECT_EQ(PlexaJPGD_GetConfig(d.handle, 4, &info, 59), PLEXA_JPGD_ERR_PARAM);
    EXPECT_EQ(PlexaJPGD_GetConfig(nullptr, 4, &info, 60), PLEXA_JPGD_ERR_NULL);
    EXPECT_EQ(PlexaJPGD_GetConfig(d.handle, 4, &info, 60), PLEXA_JPGD_OK);
    EXPECT_EQ(info.width, 16);
    EXPECT_EQ(PlexaJPGD_GetConfig(d.handle, 1, &info, 60), PLEXA_JPGD_ERR_PARAM);
    EXPECT_EQ(PlexaJPGD_GetConfig(nullptr, 2, &info, 60), PLEXA_JPGD_ERR_NULL);
    EXPECT_EQ(PlexaJPGD_GetConfig(d.handle, 9, &info, 60), PLEXA_JPGD_ERR_PARAM);

    EXPECT_EQ(PlexaJPGD_SetConfig(d.handle, 3, nullptr), PLEXA_JPGD_OK);
    EXPECT_EQ(PlexaJPGD_SetConfig(d.handle, 4, nullptr), PLEXA_JPGD_OK);
    EXPECT_EQ(PlexaJPGD_SetConfig(d.handle, 1, &word), PLEXA_JPGD_ERR_PARAM);
    EXPECT_EQ(PlexaJPGD_SetConfig(d.handle, 2, nullptr), PLEXA_JPGD_ERR_NULL);
    EXPECT_EQ(PlexaJPGD_SetConfig(d.handle, 7, &word), PLEXA_JPGD_ERR_PARAM);
    EXPECT_EQ(PlexaJPGD_SetConfig(nullptr, 3, &word), PLEXA_JPGD_ERR_NULL);
    EXPECT_EQ(PlexaJPGD_GetVersion(), 0x0C242822);
}

TEST(JpegMemory, AllocatorsStashTheHeapPointer)
{
    PlexaMemTab m[2] = {{1000, 128, nullptr}, {0, 128, reinterpret_cast<void*>(0x1)}};
    ASSERT_EQ(Plexa_AllocMemTab(m), 0);
    ASSERT_NE(m[0].base, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(m[0].base) % 128, 0u);
    EXPECT_EQ(m[1].base, nullptr) << "size 0 gets no block";
    std::memset(m[0].base, 0xAB, 1000);
    EXPECT_EQ(Plexa_FreeMemTab(m, 2), 0);
    EXPECT_EQ(m[0].base, nullptr);

    PlexaMemTab bad[2] = {{100, 128, nullptr}, {100, 0, nullptr}};
    EXPECT_EQ(Plexa_AllocMemTab(bad), -21);
    Plexa_FreeMemTab(bad, 2); // the block allocated before the failure is released

    // A block from Plexa_AlignedAlloc is freed through the stashed pointer.
    void* p = Plexa_AlignedAlloc(77, 64);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
    void* raw = nullptr;
    std::memcpy(&raw, static_cast<uint8_t*>(p) - 8, sizeof raw);
    std::free(raw);
    EXPECT_EQ(Plexa_AlignedAlloc(0, 64), nullptr);
    EXPECT_EQ(Plexa_AlignedAlloc(10, 0), nullptr);
    EXPECT_EQ(Plexa_AlignedAlloc(10, -8), nullptr);

    // And a memory-table block can be handed to the other routine's scheme.
    PlexaMemTab one[2] = {{64, 8, nullptr}, {0, 0, nullptr}};
    ASSERT_EQ(Plexa_AllocMemTab(one), 0);
    std::memcpy(&raw, static_cast<uint8_t*>(one[0].base) - 8, sizeof raw);
    std::free(raw);
}

} // namespace
