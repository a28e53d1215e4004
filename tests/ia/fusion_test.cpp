// Registration, fusion and blending through the Visfuse layer.
#include "ia/FusionProcess.h"
#include "ia/MemoryZipArchive.h"
#include "platform/visfuse/visfuse.h"
#include "tests/fixtures/ia_zip_fixtures.h"
#include "tools/ia_zip_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace OndraSDK;
using VisfuseCall = Visfuse::TestControl::Call;

namespace {

// An NV16 picture with luma luma(x, y) and chroma chroma(x, y).
Image nv16(int w, int h, const std::function<int(int, int)>& luma, const std::function<int(int, int)>& chroma)
{
    // The luma plane comes first, then a chroma plane of the same size. For 64 x 48 chroma starts
    // at byte 3072 of 6144. The x given to chroma counts bytes, so even and odd x address the two
    // interleaved chroma components.
    Image image;
    image.format = 4;
    image.width = w;
    image.height = h;
    image.bitsPerPixel = 16;
    image.data.allocate(uint64_t(w) * h * 2);
    uint8_t* p = image.data.bytes();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            p[size_t(y) * w + x] = uint8_t(luma(x, y));
            p[size_t(w) * h + size_t(y) * w + x] = uint8_t(chroma(x, y));
        }
    return image;
}

Image flat(int w, int h, int y, int c) { return nv16(w, h, [y](int, int) { return y; }, [c](int, int) { return c; }); }

IRImage frameOf(const Image& image)
{
    IRImage frame;
    frame.image = image;
    return frame;
}

// Keeps the order in which the entries were sent, which the construction test relies on when it
// addresses them by index.
std::vector<VisfuseCall> configCalls()
{
    std::vector<VisfuseCall> out;
    for (const VisfuseCall& c : Visfuse::TestControl::calls())
        if (c.function == "OrvTVF_SetConfig")
            out.push_back(c);
    return out;
}

// The last value sent for key (-1 when never sent).
int64_t lastValue(uint32_t key)
{
    // Later entries overwrite earlier ones, so a test that builds several filters sees the newest
    // value. Reset the recorded calls first where an older value could be mistaken for a new one.
    int64_t value = -1;
    for (const VisfuseCall& c : configCalls())
        if (uint32_t(c.key) == key)
            value = c.value;
    return value;
}

ImageFusionInitParameters init(int showMode, int fusionType, SharedBlock archive = {})
{
    ImageFusionInitParameters p;
    p.ShowMode = showMode;
    p.FusionType = fusionType;
    p.archive = archive;
    return p;
}

uint8_t at(const Image& image, int x, int y, bool chroma = false)
{
    // Chroma starts width x height bytes into the block, and x counts bytes there as it does for
    // luma.
    return image.data.bytes()[(chroma ? size_t(image.width) * image.height : 0) + size_t(y) * image.width + x];
}

// A fusion frame of 0 x 0, the default here, means that no frame size is given; the geometry
// functions then return their fallback results.
MatchParameters params(int x, int y, int width, int height, int scale, int fusionWidth = 0, int fusionHeight = 0)
{
    MatchParameters p;
    p.x = x;
    p.y = y;
    p.width = width;
    p.height = height;
    p.scale = scale;
    p.fusionWidth = fusionWidth;
    p.fusionHeight = fusionHeight;
    return p;
}

// The recorded calls are static state shared by all tests, so they are reset before and after each
// one. Otherwise entries from one test would be counted in the next.
class FusionTest : public ::testing::Test {
protected:
    void SetUp() override { Visfuse::TestControl::reset(); }
    void TearDown() override { Visfuse::TestControl::reset(); }

    // The layer's memory for frames of width x height, aligned as the layer asks, in `storage`.
    static ORV_TVF_MEM layerMemory(int width, int height, ORV_TVF_CREATE_PARAM& create, std::vector<uint8_t>& storage)
    {
        create = ORV_TVF_CREATE_PARAM{};
        create.width1 = create.width2 = width;
        create.height1 = create.height2 = height;
        ORV_TVF_MEM mem{};
        EXPECT_EQ(OrvTVF_GetMemSize(&create, &mem), 1);
        // The extra alignment bytes leave room to move the start forward: the loop below skips at
        // most alignment - 1 bytes, so mem.size bytes still fit behind it. The instance lives in
        // this block, so storage must outlive its handle.
        storage.assign(mem.size + mem.alignment, 0);
        uint8_t* base = storage.data();
        while (reinterpret_cast<uintptr_t>(base) % mem.alignment != 0)
            ++base;
        mem.base = base;
        return mem;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------
// Configuration

TEST_F(FusionTest, ConstructionSendsSizesParametersAndRegistrationDefaults)
{
    // The value of this key depends on the frame width: 1280 gives 1024, while 640 and 320 both
    // give 4096.
    for (auto [width, expected] : std::vector<std::pair<int, int>>{{640, 4096}, {1280, 1024}, {320, 4096}}) {
        Visfuse::TestControl::reset();
        FusionProcessFilter f(mResolution{width, 64}, init(1, 7));
        EXPECT_EQ(lastValue(0x40000003), expected) << width;
    }

    Visfuse::TestControl::reset();
    FusionProcessFilter f(mResolution{64, 48}, init(1, 1));
    const std::vector<VisfuseCall> calls = configCalls();
    // Each entry is recorded as a call of its own: sizes at 0 to 3, parameters at 4 to 27,
    // registration at 28 to 34. The indices below build on this layout.
    ASSERT_EQ(calls.size(), 4u + 24u + 7u);
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].result, Visfuse::kSuccess) << i;
    const std::vector<uint32_t> sizes = {1, 2, 3, 4};
    const std::vector<int32_t> sizeValues = {64, 48, 64, 48};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(uint32_t(calls[i].key), sizes[i]);
        EXPECT_EQ(calls[i].value, sizeValues[i]);
    }
    const std::vector<uint32_t> order = {0x10000001, 0x30000001, 0x30000002, 0x30000003, 0x30000004, 0x30000005,
                                         0x40000001, 0x40000002, 0x40000003, 0x40000004, 0x40000005, 0x40000006,
                                         0x40000007, 0x40000008, 0x40000009, 0x4000000A, 0x4000000B, 0x4000000C,
                                         0x4000000D, 0x4000000E, 0x4000000F, 0x40000010, 0x40000011, 0x40000012};
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(uint32_t(calls[4 + i].key), order[i]) << i;
    EXPECT_EQ(calls[4].value, 5);                  // processing mode of (1, 1)
    EXPECT_EQ(calls[4 + 1].value, 1);              // header byte 0
    EXPECT_EQ(calls[4 + 2].value, 640);            // header u16 at 4
    EXPECT_EQ(calls[4 + 6].value, 64);             // gain 64 %
    // Tables: 0C and 0D in slot 1, 0E, 0F and 10 in slot 2, pointing at the built-in values.
    for (size_t i = 17; i < 22; ++i) {
        const bool firstSlot = i < 19;
        EXPECT_EQ(calls[4 + i].slot1 != nullptr, firstSlot) << i;
        EXPECT_EQ(calls[4 + i].slot2 != nullptr, !firstSlot) << i;
    }
    // Entry 17 of order is key 0x4000000C, a table with one weight for each 8-bit value, rising
    // from 0 to 1024.
    const auto* weight = static_cast<const int32_t*>(calls[4 + 17].slot1);
    EXPECT_EQ(weight[0], 0);
    EXPECT_EQ(weight[255], 1024);
    const auto* low = static_cast<const int32_t*>(calls[4 + 19].slot2);
    int sum = 0;
    for (int k = 0; k < 25; ++k)
        sum += low[k];
    EXPECT_EQ(sum, 256);
    const auto* limiter = static_cast<const int32_t*>(calls[4 + 21].slot2);
    EXPECT_EQ(limiter[0], -48);
    EXPECT_EQ(limiter[255], 48);
    const std::vector<int32_t> registration = {0, 0, 1000, 1000, 0, 0, 1000};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(uint32_t(calls[28 + i].key), 0x20000001 + i);
        EXPECT_EQ(calls[28 + i].value, registration[i]);
    }

    // A two-file archive falls back to the built-in file; a one-file archive is used.
    Visfuse::TestControl::reset();
    const std::vector<uint8_t> twoFiles = iafixtures::twoFileZip();
    SharedBlock two;
    two.assign(twoFiles.data(), twoFiles.size());
    FusionProcessFilter fallback(mResolution{64, 48}, init(1, 7, two));
    EXPECT_EQ(lastValue(0x40000001), 64);
    EXPECT_EQ(lastValue(0x20000007), 1000);

    // A one-file archive is used; a file shorter than its header reads as zeros beyond its end.
    Visfuse::TestControl::reset();
    // Byte 0 and the little-endian value at byte 4 are set, so 0x34, 0x12 must arrive as 0x1234.
    // All other bytes are zero.
    std::vector<uint8_t> shortFile(100, 0);
    shortFile[0] = 7;
    shortFile[4] = 0x34;
    shortFile[5] = 0x12;
    const std::vector<uint8_t> zip = iazip::writeZip({iazip::storedEntry("VisfuseParam.dat", shortFile)});
    SharedBlock one;
    one.assign(zip.data(), zip.size());
    FusionProcessFilter shortParameters(mResolution{64, 48}, init(1, 7, one));
    EXPECT_EQ(lastValue(0x30000001), 7);
    EXPECT_EQ(lastValue(0x30000002), 0x1234);
    // Zero and not the built-in 64: a short file is not topped up with built-in values.
    EXPECT_EQ(lastValue(0x40000001), 0);
    EXPECT_EQ(lastValue(0x40000006), 0);
}

TEST_F(FusionTest, ProcessingModeTable)
{
    struct Row {
        int show, type, mode;
    };
    // Show mode 1 chooses by type: 1 gives 5, 2 gives 4, and the other types tried give 3. Show
    // mode 2 gives 2 whatever the type, and the show modes 0 and 5 give 1.
    for (const Row r : {Row{1, 1, 5}, Row{1, 2, 4}, Row{1, 7, 3}, Row{1, 0, 3}, Row{2, 0, 2}, Row{2, 9, 2},
                        Row{0, 1, 1}, Row{5, 2, 1}})
        EXPECT_EQ(FusionProcessFilter::converToProcMode(init(r.show, r.type)), r.mode) << r.show << "," << r.type;

    EXPECT_EQ(createFusionFilter(init(0, 2), mResolution{32, 16}), nullptr);
    EXPECT_EQ(createFusionFilter(init(2, 2), mResolution{32, 16}), nullptr);
    // The factory returns a raw pointer that the caller owns. With show mode 1, type 2 yields the
    // blending subclass and type 1 the plain filter; show modes 0 and 2 yield null above.
    std::unique_ptr<FusionProcessFilter> blending(createFusionFilter(init(1, 2), mResolution{32, 16}));
    EXPECT_NE(dynamic_cast<BlendingProcessFilter*>(blending.get()), nullptr);
    std::unique_ptr<FusionProcessFilter> fusion(createFusionFilter(init(1, 1), mResolution{32, 16}));
    ASSERT_NE(fusion, nullptr);
    EXPECT_EQ(dynamic_cast<BlendingProcessFilter*>(fusion.get()), nullptr);
}

// ---------------------------------------------------------------------------------------
// Registration

TEST_F(FusionTest, MatchConfigClipsTheAreaAndRefusesEmptyOnes)
{
    MatchProcess m(mResolution{640, 480}, mResolution{320, 240});
    // The area runs from 600 to 700 in a picture 640 wide, so only 40 columns are left after
    // clipping. The factor is then 320 / 40 = 8 for both scale and offset.
    MatchParameters p = params(600, 0, 100, 480, 1000);
    Visfuse::TestControl::reset();
    ASSERT_TRUE(m.setMatchConfig(p));
    EXPECT_EQ(lastValue(0x20000003), 8000); // 1000 x 320 / 40
    EXPECT_EQ(lastValue(0x20000005), 4800); // 600 x 8
    // Starting at 700, the area lies wholly right of the picture, so clipping leaves nothing and
    // the call is refused.
    p.x = 700;
    EXPECT_FALSE(m.setMatchConfig(p));

    // Empty areas and scale 0 are refused without a floating-point trap.
    feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    p.x = 640;
    p.width = 0;
    const bool zeroWidth = m.setMatchConfig(p);
    p.x = 0;
    p.width = 640;
    p.scale = 0;
    const bool zeroScale = m.setMatchConfig(p);
    MatchParameters geometry = params(0, 0, 100, 80, 0, 640, 480);
    // Scale 0 gives no usable factor, so the parameters' own 100 x 80 comes back. A fusion width
    // of 0 gives the same answer below, but an all-zero rectangle from fusionAreaToThermal.
    const mResolution noScale = MatchProcess::thermalImageResolution({}, geometry, mResolution{640, 480});
    geometry.scale = 128;
    geometry.fusionWidth = 0;
    const mResolution noFrame = MatchProcess::thermalImageResolution({}, geometry, mResolution{640, 480});
    const mRect zero = MatchProcess::fusionAreaToThermal(mRect{1, 2, 3, 4}, geometry, mResolution{640, 480});
    fedisableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    EXPECT_FALSE(zeroWidth);
    EXPECT_FALSE(zeroScale);
    EXPECT_EQ(noScale.width, 100);
    EXPECT_EQ(noScale.height, 80);
    EXPECT_EQ(noFrame.width, 100);
    EXPECT_EQ(noFrame.height, 80);
    EXPECT_EQ((std::vector<int>{zero.x, zero.y, zero.width, zero.height}), (std::vector<int>{0, 0, 0, 0}));

    // Half values round away from zero: scale 1001 x 0.5 and offsets 3 x 0.5, 5 x 0.5.
    p = params(3, 5, 640, 480, 1001);
    Visfuse::TestControl::reset();
    // The visible size 643 x 485 is just large enough for 640 x 480 at offset (3, 5), so nothing
    // is clipped and both factors are exactly 0.5.
    MatchProcess half(mResolution{643, 485}, mResolution{320, 240});
    ASSERT_TRUE(half.setMatchConfig(p));
    EXPECT_EQ(lastValue(0x20000003), 501);
    EXPECT_EQ(lastValue(0x20000004), 501);
    EXPECT_EQ(lastValue(0x20000005), 2);
    // 2.5 becomes 3; rounding half to even would give 2. The offset 1.5 above could not tell the
    // two apart.
    EXPECT_EQ(lastValue(0x20000006), 3);
    // This key carries the scale as given, without the factor 0.5.
    EXPECT_EQ(lastValue(0x20000007), 1001);
}

TEST_F(FusionTest, MatchProcessCropsAndScalesTheVisiblePicture)
{
    MatchProcess m(mResolution{1280, 960}, mResolution{640, 480});
    const MatchParameters p = params(160, 120, 960, 720, 1000);
    ASSERT_TRUE(m.setMatchConfig(p));
    const Image visible = nv16(1280, 960, [](int x, int) { return x / 5; }, [](int, int) { return 128; });
    const Image out = m.process(visible);
    ASSERT_EQ(out.format, 4);
    ASSERT_EQ(out.width, 640);
    ASSERT_EQ(out.height, 480);
    ASSERT_EQ(out.data.length, 640u * 480 * 2);
    // The area is 960 wide and the output 640, so output column u shows source column 160 + 1.5u.
    // Column 0 expects 160 / 5 = 32. The tolerance of 1 takes in the whole-number steps of the
    // ramp and the rounding of interpolated values.
    for (int v : {0, 240, 479})
        for (int u = 0; u < 640; u += 7)
            ASSERT_NEAR(at(out, u, v), (160 + 1.5 * u) / 5, 1.0) << u << "," << v;

    // A picture that differs from the configured visible size is refused, and the answer is an
    // image without data. The wrong format and the block one byte short below end the same way.
    EXPECT_EQ(m.process(flat(640, 480, 1, 128)).data.data, nullptr);
    Image grey = visible;
    grey.format = 1;
    EXPECT_EQ(m.process(grey).data.data, nullptr);
    Image shortBlock = visible;
    shortBlock.data.length -= 1;
    EXPECT_EQ(m.process(shortBlock).data.data, nullptr);

    // Default registration and equal sizes: the identity.
    MatchProcess identity(mResolution{64, 32}, mResolution{64, 32});
    // The two chroma components differ (160 and 90), so swapping them would show in the byte
    // comparison.
    const Image ramp = nv16(64, 32, [](int x, int y) { return x + y; }, [](int x, int) { return x % 2 ? 90 : 160; });
    const Image same = identity.process(ramp);
    ASSERT_EQ(same.data.length, ramp.data.length);
    EXPECT_EQ(0, std::memcmp(same.data.bytes(), ramp.data.bytes(), ramp.data.length));
}

TEST_F(FusionTest, AssignedMatchProcessOwnsItsInstance)
{
    const MatchParameters p = params(0, 0, 64, 32, 1000);
    auto original = std::make_unique<MatchProcess>(mResolution{64, 32}, mResolution{32, 16});
    ASSERT_TRUE(original->setMatchConfig(p));
    // Built with other sizes on purpose: the assignment has to replace the sizes and the
    // registration as well as the instance.
    MatchProcess copy(mResolution{8, 8}, mResolution{8, 8});
    copy = *original;
    copy = copy; // self-assignment does nothing
    const Image ramp = nv16(64, 32, [](int x, int) { return x * 3; }, [](int, int) { return 128; });
    const Image before = original->process(ramp);
    // The original is destroyed before the copy is used, so a copy that merely shared its handle
    // would work on released memory here. Equal bytes show that the registration came across too.
    original.reset();
    const Image after = copy.process(ramp);
    ASSERT_EQ(after.width, 32);
    ASSERT_EQ(after.data.length, before.data.length);
    EXPECT_EQ(0, std::memcmp(after.data.bytes(), before.data.bytes(), before.data.length));
}

// ---------------------------------------------------------------------------------------
// Geometry

TEST_F(FusionTest, ThermalResolutionAndAreaGeometry)
{
    struct Row {
        // The bounds cap the result, and w and h are the expected size. Bounds of 10000 lie far
        // above the results, so those rows show the scaling alone.
        int width, height, scale, fusionWidth, fusionHeight, boundWidth, boundHeight, w, h;
    };
    const std::vector<Row> table = {
        // Scale 128: x 5 (480 x 360), already 4:3 and a multiple of 16.
        {96, 72, 128, 640, 480, 10000, 10000, 480, 360},
        // Width 100 gives 500, then 496 (a multiple of 16), height round(496 / 1.25) = 397 -> 396.
        {100, 80, 128, 500, 400, 10000, 10000, 496, 396},
        // Other scales: x 2500 / scale; the bound caps.
        {320, 240, 1250, 640, 480, 10000, 10000, 640, 480},
        {320, 240, 1250, 640, 480, 320, 10000, 320, 240},
        // A width of 12 after the aspect step becomes 0, and the height with it.
        {1, 1, 128, 100, 100, 640, 480, 0, 0},
        // A zero bound gives the parameters' own size.
        {1, 1, 128, 100, 100, 0, 480, 1, 1},
    };
    for (const Row& row : table) {
        const MatchParameters p = params(0, 0, row.width, row.height, row.scale, row.fusionWidth, row.fusionHeight);
        const mResolution r =
            MatchProcess::thermalImageResolution({}, p, mResolution{row.boundWidth, row.boundHeight});
        EXPECT_EQ(r.width, row.w) << row.width << " scale " << row.scale;
        EXPECT_EQ(r.height, row.h) << row.width << " scale " << row.scale;
    }

    MatchParameters f = params(0, 0, 0, 0, 0, 1280, 960);
    // The fusion frame is twice the thermal size, so every value is halved and rounded: 101 gives
    // 50.5 and then 51, while 481 gives 240.5 and then 241.
    const mRect area = MatchProcess::fusionAreaToThermal(mRect{101, 50, 640, 481}, f, mResolution{640, 480});
    EXPECT_EQ((std::vector<int>{area.x, area.y, area.width, area.height}), (std::vector<int>{51, 25, 320, 241}));
    f.fusionWidth = 0;
    f.fusionHeight = 0;
    const mRect zero = MatchProcess::fusionAreaToThermal(mRect{101, 50, 640, 481}, f, mResolution{640, 480});
    EXPECT_EQ((std::vector<int>{zero.x, zero.y, zero.width, zero.height}), (std::vector<int>{0, 0, 0, 0}));
}

// ---------------------------------------------------------------------------------------
// Blending and fusion

TEST_F(FusionTest, BlendingMixesTheWholeFrame)
{
    constexpr int kW = 64, kH = 48;
    BlendingProcessFilter f(mResolution{kW, kH});
    ASSERT_TRUE(f.setMatchVisibleImg(flat(kW, kH, 100, 200)));
    const IRImage thermal = frameOf(flat(kW, kH, 200, 100));
    // The ratio is the thermal share in percent. Luma is 100 visible and 200 thermal, and chroma
    // the reverse, so 50 gives 150 for both, 0 the visible picture and 100 the thermal one.
    for (auto [ratio, luma, chroma] : std::vector<std::array<int, 3>>{{50, 150, 150}, {0, 100, 200}, {100, 200, 100}}) {
        BlendingParameters b;
        b.ratio = ratio;
        ASSERT_TRUE(f.setBlendingConfig(b));
        const IRImage out = f.process(thermal);
        ASSERT_EQ(out.image.data.length, size_t(kW) * kH * 2);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                ASSERT_NEAR(at(out.image, x, y), luma, 1) << ratio;
                ASSERT_NEAR(at(out.image, x, y, true), chroma, 1) << ratio;
            }
    }
    // Even an area with negative values is accepted here, yet the last width and height sent are
    // still those of the whole frame: blending does not follow the area.
    const bool answer = f.setFusionArea(mRect{1, 2, 3, 4});
    EXPECT_EQ(f.setFusionArea(mRect{-100, 5000, 0, -7}), answer);
    EXPECT_TRUE(answer);
    EXPECT_EQ(lastValue(0x50000004), kW);
    EXPECT_EQ(lastValue(0x50000005), kH);
}

TEST_F(FusionTest, FusionAndPictureInPicture)
{
    constexpr int kW = 320, kH = 240;
    // Luma stays between 60 and 109, so there is room for an edge to raise it without reaching
    // 255.
    const Image thermalPicture = nv16(kW, kH, [](int x, int y) { return 60 + (x + y) % 50; },
                                      [](int x, int) { return x % 2 ? 140 : 110; });
    const IRImage thermal = frameOf(thermalPicture);
    const Image flatVisible = flat(kW, kH, 120, 128);
    // The step lies between columns 159 and 160. Column 161 is close enough for the 5 x 5 low-pass
    // to reach the dark side, so its low value falls below 200 and the detail is positive.
    const Image stepVisible = nv16(kW, kH, [](int x, int) { return x < 160 ? 50 : 200; },
                                   [](int, int) { return 128; });
    const mRect area{100, 100, 200, 100};
    // The right and bottom limits are exclusive: columns 100 to 299 and rows 100 to 199.
    auto inside = [&](int x, int y) { return x >= 100 && x < 300 && y >= 100 && y < 200; };

    // Mode 3: a flat visible picture leaves the thermal picture unchanged; an edge raises it.
    FusionProcessFilter fusion(mResolution{kW, kH}, init(1, 7));
    ASSERT_TRUE(fusion.setMatchVisibleImg(flatVisible));
    IRImage out = fusion.process(thermal);
    ASSERT_EQ(out.image.data.length, thermalPicture.data.length);
    EXPECT_EQ(0, std::memcmp(out.image.data.bytes(), thermalPicture.data.bytes(), thermalPicture.data.length));
    ASSERT_TRUE(fusion.setMatchVisibleImg(stepVisible));
    out = fusion.process(thermal);
    EXPECT_GT(at(out.image, 161, 50), at(thermalPicture, 161, 50));
    // Around column 100 the low-pass sees nothing but 50, so the difference is zero and the
    // thermal value stays.
    EXPECT_EQ(at(out.image, 100, 50), at(thermalPicture, 100, 50)); // far from the edge
    EXPECT_EQ(at(out.image, 161, 50, true), at(thermalPicture, 161, 50, true)); // thermal chroma

    // Mode 2 with an area: thermal inside, visible outside, byte-exact.
    FusionProcessFilter pip(mResolution{kW, kH}, init(2, 0));
    ASSERT_TRUE(pip.setMatchVisibleImg(stepVisible));
    ASSERT_TRUE(pip.setFusionArea(area));
    out = pip.process(thermal);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (bool c : {false, true})
                ASSERT_EQ(at(out.image, x, y, c), inside(x, y) ? at(thermalPicture, x, y, c) : at(stepVisible, x, y, c))
                    << x << "," << y;

    // Mode 5: fused inside, visible outside.
    FusionProcessFilter five(mResolution{kW, kH}, init(1, 1));
    ASSERT_TRUE(five.setMatchVisibleImg(stepVisible));
    ASSERT_TRUE(five.setFusionArea(area));
    out = five.process(thermal);
    EXPECT_EQ(at(out.image, 10, 10), at(stepVisible, 10, 10));
    EXPECT_EQ(at(out.image, 10, 10, true), at(stepVisible, 10, 10, true));
    // Column 161 is inside the area and next to the step, so it is raised as in mode 3. Chroma
    // inside the area is still the thermal one.
    EXPECT_GT(at(out.image, 161, 150), at(thermalPicture, 161, 150));
    EXPECT_EQ(at(out.image, 120, 150, true), at(thermalPicture, 120, 150, true));

    // A refused library call passes the frame on unchanged; so does a frame of another size.
    Visfuse::TestControl::failCall("OrvTVF_Process", 1);
    // Comparing pointers and not bytes shows that the frame's own block is handed back, with no
    // copy made.
    EXPECT_EQ(five.process(thermal).image.data.bytes(), thermalPicture.data.bytes());
    EXPECT_EQ(five.process(frameOf(flat(kW / 2, kH, 1, 128))).image.width, kW / 2);

    // setMatchVisibleImg refuses another size, format or a short block, keeping the picture.
    EXPECT_FALSE(five.setMatchVisibleImg(flat(kW, kH / 2, 1, 128)));
    Image shortVisible = stepVisible;
    shortVisible.data.length -= 1;
    EXPECT_FALSE(five.setMatchVisibleImg(shortVisible));
    // out was made with stepVisible, so equal bytes show that neither refused picture replaced it.
    EXPECT_EQ(0, std::memcmp(five.process(thermal).image.data.bytes(), out.image.data.bytes(), out.image.data.length));
}

TEST_F(FusionTest, FailedSetUpPassesFramesOn)
{
    // Has to be set before the constructor runs, because the instance is created there. The filter
    // object then exists without a working instance: its setters answer false, and process returns
    // the frame's own block.
    Visfuse::TestControl::failCall("OrvTVF_Create", 1);
    FusionProcessFilter broken(mResolution{32, 16}, init(1, 1));
    EXPECT_FALSE(broken.setMatchVisibleImg(flat(32, 16, 1, 128)));
    EXPECT_FALSE(broken.setFusionArea(mRect{0, 0, 4, 4}));
    EXPECT_FALSE(broken.setPIPConfig(PIPParameters()));
    const IRImage frame = frameOf(flat(32, 16, 9, 128));
    EXPECT_EQ(broken.process(frame).image.data.bytes(), frame.image.data.bytes());

    Visfuse::TestControl::failCall("OrvTVF_GetMemSize", 1);
    MatchProcess noMatch(mResolution{32, 16}, mResolution{32, 16});
    const MatchParameters p = params(0, 0, 32, 16, 1000);
    EXPECT_FALSE(noMatch.setMatchConfig(p));
    // Unlike the fusion filter, a MatchProcess without an instance has no frame to pass on and
    // returns an image without data.
    EXPECT_EQ(noMatch.process(flat(32, 16, 1, 128)).data.data, nullptr);
    // No failure is injected here: a size of 0 x 0 is enough to leave the object without a usable
    // instance.
    MatchProcess zeroSize(mResolution{0, 0}, mResolution{32, 16});
    EXPECT_FALSE(zeroSize.setMatchConfig(p));
}

TEST_F(FusionTest, LayerRefusesBadBlocksWhole)
{
    ORV_TVF_CREATE_PARAM create;
    std::vector<uint8_t> storage;
    ORV_TVF_MEM mem = layerMemory(16, 8, create, storage);
    uint8_t* const base = static_cast<uint8_t*>(mem.base);
    mem.base = base + 1; // misaligned
    void* handle = nullptr;
    EXPECT_EQ(OrvTVF_Create(&create, &mem, &handle), 0);
    mem.base = base;
    // The exact size reported for these dimensions is the minimum: one byte less is refused, the
    // full size is accepted.
    const uint32_t fullSize = mem.size;
    mem.size = fullSize - 1; // too small
    EXPECT_EQ(OrvTVF_Create(&create, &mem, &handle), 0);
    mem.size = fullSize;
    ASSERT_EQ(OrvTVF_Create(&create, &mem, &handle), 1);

    using E = detail::VisfuseEntry;
    // Sets mode 4 and ratio 30 first, so that the refused blocks after it have a known state to
    // leave untouched.
    EXPECT_TRUE(detail::sendVisfuseConfig(handle, {E{0x10000001, 4}, E{0x40000013, 30}}));
    // A bad entry refuses the whole block: the mode stays 4.
    EXPECT_FALSE(detail::sendVisfuseConfig(handle, {E{0x10000001, 2}, E{3, 17}}));
    EXPECT_FALSE(detail::sendVisfuseConfig(handle, {E{0x10000001, 6}}));
    EXPECT_FALSE(detail::sendVisfuseConfig(handle, {E{0x20000003, 0}}));
    // The sender refuses 201 entries. The direct calls below give the same count to the layer
    // itself, which refuses it too.
    EXPECT_FALSE(detail::sendVisfuseConfig(handle, std::vector<E>(201, E{0x50000001, 1})));
    ORV_TVF_CONFIG_BLOCK block{};
    block.count = 2;
    EXPECT_EQ(OrvTVF_SetConfig(handle, 1, &block, sizeof block), 0);
    // The length passed must cover the entries that count announces, and 8 + 24 bytes are too few
    // for two of them.
    EXPECT_EQ(OrvTVF_SetConfig(handle, 2, &block, 8 + 24), 0);
    block.count = 201;
    EXPECT_EQ(OrvTVF_SetConfig(handle, 2, &block, sizeof block), 0);

    // Mode 4 with ratio 30 over the default (whole) area.
    std::vector<uint8_t> in(2 * 16 * 8 * 2), out(16 * 8 * 2);
    std::fill(in.begin(), in.begin() + 256, 200);
    std::fill(in.begin() + 256, in.end(), 100);
    ASSERT_EQ(OrvTVF_Process(handle, 1, in.data(), uint32_t(in.size()), out.data(), uint32_t(out.size())), 1);
    // (3000 + 14000 + 50) / 100 gives 170, where the 50 rounds to the nearest whole number. This
    // also shows that mode 4 survived the refused blocks, since mode 2 would put out plain thermal
    // 100.
    EXPECT_EQ(out[0], (30 * 100 + 70 * 200 + 50) / 100);
    EXPECT_EQ(OrvTVF_Process(handle, 1, in.data(), uint32_t(in.size() - 1), out.data(), uint32_t(out.size())), 0);
    EXPECT_EQ(Match_Process(handle, in.data(), 255, out.data(), uint32_t(out.size())), 0);
}

// The fused luma of mode 3, pixel by pixel against the formula of the layer's header: the
// 5 x 5 low-pass repeats the frame's borders, and an area off the frame's corner reads its
// neighbours from outside the area. The kernel is lopsided so that a tap taken from the
// wrong row or column shows.
TEST_F(FusionTest, FusedLumaFollowsTheFormulaUpToTheBorders)
{
    constexpr int kW = 16, kH = 8;
    ORV_TVF_CREATE_PARAM create;
    std::vector<uint8_t> storage;
    ORV_TVF_MEM mem = layerMemory(kW, kH, create, storage);
    void* handle = nullptr;
    ASSERT_EQ(OrvTVF_Create(&create, &mem, &handle), 1);

    // Every table is given its own uneven values, so a mixed-up table or index changes the result.
    // The limiter runs from -64 to 63 and is 0 at index 128, where there is no detail.
    std::vector<int32_t> weight(256), thermalTable(256), kernel(25), limiter(256);
    for (int i = 0; i < 256; ++i) {
        weight[size_t(i)] = 300 + 3 * i;
        thermalTable[size_t(i)] = 900 + (i * 7) % 200;
        limiter[size_t(i)] = (i - 128) / 2;
    }
    for (int k = 0; k < 25; ++k)
        kernel[size_t(k)] = 1 + k * (k % 3 + 1);
    int64_t kernelSum = 0;
    for (int32_t k : kernel)
        kernelSum += k;

    using E = detail::VisfuseEntry;
    // The entries hold pointers into the vectors above along with the number of values, so the
    // vectors are kept alive until the last OrvTVF_Process call.
    ASSERT_TRUE(detail::sendVisfuseConfig(handle, {E{0x10000001, 3}, E{0x40000001, 80}, E{0x40000003, 3000},
                                                   E{0x4000000C, 256, weight.data(), nullptr},
                                                   E{0x4000000D, 256, thermalTable.data(), nullptr},
                                                   E{0x4000000E, 25, nullptr, kernel.data()},
                                                   E{0x40000010, 256, nullptr, limiter.data()}}));

    constexpr size_t n = size_t(kW) * kH;
    // Four planes of n bytes go in, visible luma and chroma and then thermal luma and chroma; two
    // planes come out.
    std::vector<uint8_t> in(4 * n), out(2 * n);
    for (size_t i = 0; i < n; ++i) {
        in[i] = uint8_t((i * 37 + (i / kW) * 91) % 256);  // visible luma
        in[n + i] = uint8_t(128 + i % 5);                  // visible chroma
        in[2 * n + i] = uint8_t((i * 53 + 17) % 256);      // thermal luma
        in[3 * n + i] = uint8_t(100 + i % 9);              // thermal chroma
    }
    const uint8_t* visY = in.data();
    const uint8_t* thY = in.data() + 2 * n;
    // Example with v = 200, low = 180 and t = 100: the index is 148 and the limiter gives 10. The
    // weight 900 makes g about 0.515, so the detail adds 5.15. The thermal part is 100 x 1000 /
    // 1024 = 97.66, and the rounded sum is 103.
    auto expected = [&](int x, int y) {
        int64_t sum = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                // At column 0 the offsets -2, -1 and 0 all read column 0. The limits are those of
                // the frame, not of the area.
                const int yy = std::min(kH - 1, std::max(0, y + dy));
                const int xx = std::min(kW - 1, std::max(0, x + dx));
                sum += int64_t(kernel[size_t((dy + 2) * 5 + dx + 2)]) * visY[size_t(yy) * kW + xx];
            }
        // Half the kernel sum is added before the division, so the mean is rounded to the nearest
        // whole number and not cut off.
        const int low = int(std::min<int64_t>(255, std::max<int64_t>(0, (sum + kernelSum / 2) / kernelSum)));
        const int v = visY[size_t(y) * kW + x], t = thY[size_t(y) * kW + x];
        const int index = std::min(255, std::max(0, v - low + 128));
        const double g = (80 / 100.0) * (3000 / 4096.0) * (weight[size_t(v)] / 1024.0);
        const double value = std::floor(double(t) * thermalTable[size_t(t)] / 1024.0 + g * limiter[size_t(index)] + 0.5);
        return uint8_t(value < 0 ? 0 : (value > 255 ? 255 : value));
    };

    // The whole frame, then an area whose x widens to the pixel pairs 2..11.
    for (const mRect area : {mRect{0, 0, kW, kH}, mRect{3, 1, 9, 5}}) {
        // Only the area is sent in this block; the mode, gains and tables sent before the loop
        // stay in force.
        ASSERT_TRUE(detail::sendVisfuseConfig(
            handle, {E{0x50000002, area.x}, E{0x50000003, area.y}, E{0x50000004, area.width}, E{0x50000005, area.height}}));
        ASSERT_EQ(OrvTVF_Process(handle, 1, in.data(), uint32_t(in.size()), out.data(), uint32_t(out.size())), 1);
        // NV16 shares one chroma pair between two columns, so the start is rounded down to even
        // and the end up: 3 gives 2, and 3 + 9 + 1 = 13 gives 12. Rows are taken as they are, 1 to
        // 5.
        const int x0 = area.x & ~1, x1 = std::min(kW, (area.x + area.width + 1) & ~1);
        int changed = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool inside = x >= x0 && x < x1 && y >= area.y && y < area.y + area.height;
                const size_t i = size_t(y) * kW + x;
                // In mode 3 pixels outside the area keep the thermal luma, whereas modes 2 and 5
                // show the visible picture there.
                ASSERT_EQ(out[i], inside ? expected(x, y) : thY[i]) << x << "," << y << " area x " << area.x;
                ASSERT_EQ(out[n + i], in[3 * n + i]) << "thermal chroma at " << x << "," << y;
                changed += out[i] != thY[i];
            }
        // Guards against an empty success: if the formula and the layer both left the thermal luma
        // as it was, every comparison above would still hold.
        EXPECT_GT(changed, 10) << "the fusion must change the area";
    }
}
