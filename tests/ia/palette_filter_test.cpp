// Colouring filters behind the ISP stage, and the colour-mapping calls they drive.
#include "ia/ISPProcess.h"
#include "ia/PaletteProcessFilter.h"
#include "platform/tintalert/tintalert.h"
#include "tests/ia/ia_test_frames.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using namespace OndraSDK;

namespace {

// A chroma of -1 marks a component the pixel does not carry, as filled in by pixelOf. Plain
// equality would treat it as a mismatch, so pictures are compared through pixelIs.
struct Ycc {
    int y, cb, cr;
    bool operator==(const Ycc& o) const { return y == o.y && cb == o.cb && cr == o.cr; }
};

// Unpacks a palette entry: bits 0-7 are Y, bits 8-15 Cb and bits 24-31 Cr, while bits 16-23 are
// skipped. 0x12345678 gives Y 0x78, Cb 0x56 and Cr 0x12.
Ycc ofEntry(uint32_t e) { return Ycc{int(e & 0xFF), int((e >> 8) & 0xFF), int(e >> 24)}; }

int clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// The integer NV16 pair formula of the picture converter.
std::array<int, 3> rgbOf(Ycc c)
{
    // The divisions truncate toward zero before Y is added, so a floating-point version could
    // differ by one. For Y 81, Cb 90, Cr 240 the offsets are -38 and 112: red is 81 + 154 = 235,
    // green 81 - 65 = 16 and blue 81 - 65 = 16.
    const int cb = c.cb - 128, cr = c.cr - 128;
    return {clamp255(c.y + 1375 * cr / 1000), clamp255(c.y + (-343750 * cb - 703125 * cr) / 1000000),
            clamp255(c.y + 1734375 * cb / 1000000)};
}

using iatest::rawFrame;

RawDataInfo ramp(int w, int h) { return iatest::rampFrame(w, h, 1000, 9000); }

ImagePaletteParameters palette(uint32_t type, bool enhancement = false)
{
    ImagePaletteParameters p;
    p.paletteType = type;
    p.levelEnabled = enhancement ? 1 : 0;
    return p;
}

std::unique_ptr<ISPProcess> stage(int w, int h)
{
    return std::make_unique<ISPProcess>(mResolution{w, h}, TempRange(), ImageISPInitParameters());
}

std::vector<uint32_t> entries(const PseudoColorMap& map)
{
    return std::vector<uint32_t>(map.get(), map.get() + map.count());
}

// The block length is in bytes and an entry takes four, so 1024 bytes give 256 entries. A filter
// that has not coloured a frame yet has an empty block and yields an empty vector, without
// touching its data pointer.
std::vector<uint32_t> lutEntries(const PaletteProcessFilter& f)
{
    const SharedBlock b = f.pseudoColorLUT();
    std::vector<uint32_t> out(b.length / 4);
    if (b.length > 0)
        std::memcpy(out.data(), b.bytes(), out.size() * 4);
    return out;
}

// Y and chroma of pixel i of an NV16 picture of width w.
Ycc pixelOf(const Image& nv16, size_t i)
{
    // The chroma plane starts after width * height luma bytes and has one byte per pixel, Cb in
    // even columns and Cr in odd ones. The parity has to come from the column and not from i: at
    // width 37, pixel 37 is column 0 of the second row and carries Cb.
    const size_t n = size_t(nv16.width) * nv16.height;
    const uint8_t* p = nv16.data.bytes();
    const size_t x = i % size_t(nv16.width);
    return x % 2 == 0 ? Ycc{p[i], p[n + i], -1} : Ycc{p[i], -1, p[n + i]};
}

// Compares pixel i with colour c (only the chroma byte the pixel carries).
::testing::AssertionResult pixelIs(const Image& nv16, size_t i, Ycc c)
{
    // The component set to -1 by pixelOf is left out of the comparison, so each pixel proves Y and
    // one chroma value, and its neighbour in the row proves the other.
    const Ycc got = pixelOf(nv16, i);
    const bool ok = got.y == c.y && (got.cb < 0 || got.cb == c.cb) && (got.cr < 0 || got.cr == c.cr);
    if (ok)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << i << ": Y " << got.y << " Cb " << got.cb << " Cr " << got.cr
                                         << ", expected " << c.y << " " << c.cb << " " << c.cr;
}

// The call record is global to the process. Resetting it on both sides keeps the calls of one test
// out of the next, which matters for tests that read the last call or the full list.
class PaletteFilterTest : public ::testing::Test {
protected:
    void SetUp() override { Tintalert::TestControl::reset(); }
    void TearDown() override { Tintalert::TestControl::reset(); }
};

} // namespace

// ---------------------------------------------------------------------------------------
// Factory

TEST_F(PaletteFilterTest, FactoryGivesTheListedClassPerType)
{
    const mResolution res{32, 16};
    const TempModeParamters temp{0, -20, 550};
    // dynamic_cast needs its target type at compile time, so each row carries its check as a
    // function instead of a class name.
    struct Row {
        uint32_t type;
        std::function<bool(IProcessFilter*)> is;
    };
    const std::vector<Row> table = {
        {1, [](IProcessFilter* f) { return dynamic_cast<WhiteHotColoringFilter*>(f) != nullptr; }},
        {2, [](IProcessFilter* f) { return dynamic_cast<IceFireColoringFilter*>(f) != nullptr; }},
        {3, [](IProcessFilter* f) { return dynamic_cast<RainbowColoringFilter*>(f) != nullptr; }},
        {4, [](IProcessFilter* f) { return dynamic_cast<BlackHotColoringFilter*>(f) != nullptr; }},
        {5, [](IProcessFilter* f) { return dynamic_cast<RedHotColoringFilter*>(f) != nullptr; }},
        {6, [](IProcessFilter* f) { return dynamic_cast<GreenHotColoringFilter*>(f) != nullptr; }},
        {7, [](IProcessFilter* f) { return dynamic_cast<Mix1ColoringFilter*>(f) != nullptr; }},
        {8, [](IProcessFilter* f) { return dynamic_cast<Mix2ColoringFilter*>(f) != nullptr; }},
        {9, [](IProcessFilter* f) { return dynamic_cast<Color1ColoringFilter*>(f) != nullptr; }},
        {10, [](IProcessFilter* f) { return dynamic_cast<Color2ColoringFilter*>(f) != nullptr; }},
        {11, [](IProcessFilter* f) { return dynamic_cast<DarkBrownColoringFilter*>(f) != nullptr; }},
        {12, [](IProcessFilter* f) { return dynamic_cast<DarkBlueColoringFilter*>(f) != nullptr; }},
        {13, [](IProcessFilter* f) { return dynamic_cast<IronRed1ColoringFilter*>(f) != nullptr; }},
        {14, [](IProcessFilter* f) { return dynamic_cast<IronRed2ColoringFilter*>(f) != nullptr; }},
        {15, [](IProcessFilter* f) { return dynamic_cast<RainColoringFilter*>(f) != nullptr; }},
        {16, [](IProcessFilter* f) { return dynamic_cast<BlueRedColoringFilter*>(f) != nullptr; }},
        {17, [](IProcessFilter* f) { return dynamic_cast<BuildingColoringFilter*>(f) != nullptr; }},
        {129, [](IProcessFilter* f) { return dynamic_cast<LowColorationProcessFilter*>(f) != nullptr; }},
        {130, [](IProcessFilter* f) { return dynamic_cast<HighColorationProcessFilter*>(f) != nullptr; }},
        {131, [](IProcessFilter* f) { return dynamic_cast<IntervalColorationProcessFilter*>(f) != nullptr; }},
        {132, [](IProcessFilter* f) { return dynamic_cast<InsulationColorationProcessFilter*>(f) != nullptr; }},
        {133, [](IProcessFilter* f) { return dynamic_cast<LowTwoColorationProcessFilter*>(f) != nullptr; }},
        {134, [](IProcessFilter* f) { return dynamic_cast<HighTwoColorationProcessFilter*>(f) != nullptr; }},
        {135, [](IProcessFilter* f) { return dynamic_cast<RangeTwoColorationProcessFilter*>(f) != nullptr; }},
        {257, [](IProcessFilter* f) { return dynamic_cast<HumidityModeProcessFilter*>(f) != nullptr; }},
        {258, [](IProcessFilter* f) { return dynamic_cast<BaseTempColoringFilter*>(f) != nullptr; }},
        {260, [](IProcessFilter* f) { return dynamic_cast<FireTempColoringFilter*>(f) != nullptr; }},
        {264, [](IProcessFilter* f) { return dynamic_cast<RescueTempColoringFilter*>(f) != nullptr; }},
    };
    for (const Row& row : table) {
        std::unique_ptr<IProcessFilter> f(
            createOndraColoringFilter(static_cast<ImagePaletteParameters::PaletteType>(row.type), res, temp));
        ASSERT_NE(f, nullptr) << row.type;
        EXPECT_TRUE(row.is(f.get())) << row.type;
        // The base class follows from the number range: 129 to 257 are alarm filters, which
        // includes humidity at 257, and the listed types from 258 up are temperature filters.
        // Types 1 to 17 must match neither base.
        const bool alarm = row.type >= 129 && row.type <= 257;
        EXPECT_EQ(dynamic_cast<AlarmColoringProcessFilter*>(f.get()) != nullptr, alarm) << row.type;
        EXPECT_EQ(dynamic_cast<TempColoringProcessFilter*>(f.get()) != nullptr, row.type >= 258) << row.type;
    }
    // These values sit right beside the accepted ranges: 0 and 18 around 1..17, 128 just below
    // 129, and 259 and 261 around 260. An unknown type gives a null pointer, so callers have to
    // check before use.
    for (uint32_t type : {0u, 18u, 128u, 259u, 261u})
        EXPECT_EQ(createOndraColoringFilter(static_cast<ImagePaletteParameters::PaletteType>(type), res, temp),
                  nullptr)
            << type;

    // 14 colours with the default table.
    std::unique_ptr<ISPProcess> s = stage(32, 16);
    const IRImage grey = s->process(ramp(32, 16));
    std::unique_ptr<PaletteProcessFilter> ironRed2(static_cast<PaletteProcessFilter*>(
        createOndraColoringFilter(ImagePaletteParameters::IronRed2, res, temp)));
    // A frame has to be coloured first, because the LUT block stays empty until then.
    ironRed2->process(grey);
    EXPECT_EQ(lutEntries(*ironRed2), entries(PseudoColorMap::create(ImagePaletteParameters::PaletteType(0), -1)));
}

// ---------------------------------------------------------------------------------------
// Palette colouring behind the stage

TEST_F(PaletteFilterTest, WhiteHotBehindTheStageKeepsTheGreyPictureAsLuma)
{
    constexpr int kW = 640, kH = 512;
    const RawDataInfo raw = ramp(kW, kH);
    const IRImage grey = stage(kW, kH)->process(raw);
    ASSERT_EQ(grey.image.format, 1);

    // A second stage gets the same raw frame, so the first stage's grey picture can serve as the
    // reference for the luma plane.
    std::unique_ptr<ISPProcess> s = stage(kW, kH);
    auto* filter = new WhiteHotColoringFilter(mResolution{kW, kH});
    EXPECT_EQ(filter->pseudoColorLUT().length, 0u);
    // The raw pointer is handed to the stage and is not deleted here. It is still read after
    // process, so the stage must stay alive until the last of those reads.
    ASSERT_TRUE(s->setNextProcessFilter(filter));
    const IRImage out = s->process(raw);
    ASSERT_EQ(out.image.format, 4);
    EXPECT_EQ(out.image.bitsPerPixel, 16);
    // NV16 takes two bytes per pixel: 640 * 512 * 2 = 655360. The first half must equal the grey
    // picture, and the second half must be 128 throughout, the neutral chroma value.
    ASSERT_EQ(out.image.data.length, 655360u);
    const uint8_t* p = out.image.data.bytes();
    EXPECT_EQ(0, std::memcmp(p, grey.image.data.bytes(), size_t(kW) * kH));
    for (size_t i = 0; i < size_t(kW) * kH; ++i)
        ASSERT_EQ(p[size_t(kW) * kH + i], 128) << i;

    EXPECT_EQ(out.colorBar.format, 2);
    EXPECT_EQ(out.colorBar.width, 20);
    EXPECT_EQ(out.colorBar.height, 256);
    EXPECT_EQ(out.colorBar.bitsPerPixel, 24);
    // The bar is RGB with 20 * 3 = 60 bytes per row, and 256 rows make 15360. Byte 15300 therefore
    // starts the last row, which belongs to grey level 0, while the top row belongs to level 255.
    ASSERT_EQ(out.colorBar.data.length, 15360u);
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(out.colorBar.data.bytes()[i], 255) << i; // top row white
    for (int i = 15300; i < 15360; ++i)
        EXPECT_EQ(out.colorBar.data.bytes()[i], 0) << i; // bottom row black
    EXPECT_EQ(filter->pseudoColorLUT().length, 1024u);
    EXPECT_EQ(filter->pseudoColorMap().count(), 256u);
    EXPECT_TRUE(out.detail.data.isEmpty());
    EXPECT_EQ(out.entity, nullptr);

    // The ISP block is shared, not copied.
    WhiteHotColoringFilter direct(mResolution{kW, kH});
    // Calling the filter directly leaves the stage out, so equal addresses show that process
    // passes on the block of its input frame.
    const IRImage coloured = direct.process(grey);
    EXPECT_EQ(coloured.ispData.bytes(), grey.ispData.bytes());
    EXPECT_EQ(coloured.ispData.length, 16384u);
}

TEST_F(PaletteFilterTest, PaletteColouringUsesTheEntryOfEachGreyLevel)
{
    // Grey levels 0..255 appear along the rows; odd widths and widths that are no multiple of
    // 32 or 16 reach every tail of the row loops.
    for (const mResolution size : {mResolution{64, 8}, mResolution{37, 5}, mResolution{50, 7}}) {
    const int kW = size.width, kH = size.height;
    SCOPED_TRACE(kW);
    // The grey picture is made once per size and reused for the three palettes. Each expected
    // colour is looked up from the grey byte at the same index, so the test does not depend on how
    // the stage spreads the levels.
    const IRImage grey = stage(kW, kH)->process(ramp(kW, kH));
    for (uint32_t type : {3u, 13u, 16u}) {
        std::unique_ptr<PaletteProcessFilter> f(static_cast<PaletteProcessFilter*>(createOndraColoringFilter(
            static_cast<ImagePaletteParameters::PaletteType>(type), mResolution{kW, kH}, TempModeParamters())));
        const IRImage out = f->process(grey);
        const PseudoColorMap map = PseudoColorMap::create(static_cast<ImagePaletteParameters::PaletteType>(type), -1);
        for (size_t i = 0; i < size_t(kW) * kH; ++i)
            ASSERT_TRUE(pixelIs(out.image, i, ofEntry(map.get()[grey.image.data.bytes()[i]]))) << type;
        // Bar row r shows entry 255 - r.
        for (int r = 0; r < 256; r += 51) {
            // A step of 51 visits rows 0, 51, 102, 153, 204 and 255, so both ends of the palette
            // are included. The pixel read is the last of the 20 in the row, at byte offset 57,
            // which shows that the row is filled to its right edge.
            const auto rgb = rgbOf(ofEntry(map.get()[255 - r]));
            const uint8_t* px = out.colorBar.data.bytes() + r * 60 + 19 * 3;
            EXPECT_EQ((std::array<int, 3>{px[0], px[1], px[2]}), rgb) << type << " row " << r;
        }
        EXPECT_EQ(lutEntries(*f), entries(map));
    }
    }
}

// ---------------------------------------------------------------------------------------
// Alarm colouring

namespace {

// Gives the fixed colour of a class, or returns false and leaves out untouched when the class has
// none. Class 0 must be filtered out by the caller: for alarm types 5 to 7 any class other than 1
// takes the second colour, so type 7 gives blue for class 1 and red for everything else.
bool fixedColour(int alarmType, int cls, Ycc& out)
{
    const Ycc yellow{210, 16, 146}, red{81, 90, 240}, cyan{170, 166, 16}, blue{41, 240, 110};
    if (alarmType == 5)
        out = cls == 1 ? yellow : red;
    else if (alarmType == 6)
        out = cls == 1 ? cyan : blue;
    else if (alarmType == 7)
        out = cls == 1 ? blue : red;
    else if (alarmType == 8 && cls == 1)
        out = blue;
    else
        return false;
    return true;
}

// What a pixel of grey level g and class cls looks like under the alarm palette type.
Ycc alarmColour(uint32_t type, int cls, int g)
{
    const PseudoColorMap map = PseudoColorMap::create(static_cast<ImagePaletteParameters::PaletteType>(type), -1);
    const bool twoLevel = (type >= 133 && type <= 135) || type == 257;
    const Ycc paletteColour = ofEntry(map.get(0)[g]);
    // One-level types colour only what is classified: class 0 stays neutral grey with its level as
    // luma. Classified pixels use the palette entry of their level. Type 132 has a second table,
    // read with get(1), for class 2.
    if (!twoLevel) {
        if (cls == 0)
            return Ycc{g, 128, 128};
        return ofEntry(map.get(cls == 2 && type == 132 ? 1 : 0)[g]);
    }
    Ycc fixed{};
    // Two-level types work the other way round: unclassified pixels show the palette, and
    // classified ones get a flat colour that ignores the grey level. If fixedColour has nothing
    // for the class, the palette colour is the fallback.
    if (cls != 0 && fixedColour(ISPProcess::convertToAlamType(type), cls, fixed))
        return fixed;
    return paletteColour;
}

} // namespace

TEST_F(PaletteFilterTest, AlarmColouringMarksClassifiedPixelsPerType)
{
    constexpr int kW = 64, kH = 32;
    // Two levels, 2000 on the left half and 6000 on the right; the second frame adds a small
    // slope down the rows to spread the grey levels.
    for (int slope : {0, 10}) {
    // With slope 10 the 32 rows add 0 to 310, so the halves span 2000..2310 and 6000..6310. The
    // first alarm value, 4000, stays between them in both frames.
    const RawDataInfo raw =
        rawFrame(kW, kH, [slope](int x, int y) { return (x < kW / 2 ? 2000 : 6000) + slope * y; });
    struct Row {
        uint32_t type;
        uint16_t second;
    };
    for (const Row row : {Row{129, 0}, Row{130, 0}, Row{131, 7000}, Row{132, 5000}, Row{133, 1000},
                          Row{134, 5000}, Row{135, 5000}, Row{257, 0}}) {
        SCOPED_TRACE(row.type);
        std::unique_ptr<ISPProcess> s = stage(kW, kH);
        ASSERT_TRUE(s->setPaletteConfig(palette(row.type)));
        ASSERT_TRUE(s->setAlarmColoingConfig(4000, row.second));
        // This run has no following filter, so it yields the grey picture, the class map and the
        // level table that the coloured result is checked against. Attaching the filter earlier
        // would replace the grey picture these checks need.
        const IRImage frame = s->process(raw);
        ASSERT_TRUE(frame.entity);

        auto* filter = static_cast<PaletteProcessFilter*>(createOndraColoringFilter(
            static_cast<ImagePaletteParameters::PaletteType>(row.type), mResolution{kW, kH}, TempModeParamters()));
        // The stage and the filter hold separate palette settings, so both must be given the same
        // type. The stage classifies the pixels and the filter picks their colours.
        ASSERT_TRUE(filter->setPaletteConfig(palette(row.type)));
        ASSERT_TRUE(s->setNextProcessFilter(filter));
        const IRImage out = s->process(raw);
        ASSERT_EQ(out.image.format, 4);

        const uint8_t* grey = frame.image.data.bytes();
        const uint8_t* classes = frame.entity->classMap.bytes();
        int marked = 0;
        for (size_t i = 0; i < size_t(kW) * kH; ++i) {
            // Counting the classified pixels keeps the comparison from passing on a frame in which
            // no alarm pixel occurs at all.
            marked += classes[i] != 0;
            ASSERT_TRUE(pixelIs(out.image, i, alarmColour(row.type, classes[i], grey[i])));
        }
        EXPECT_GT(marked, 0);
        for (int r = 0; r < 256; ++r) {
            const int level = 255 - r;
            const uint32_t cls = frame.entity->levelTable[size_t(level)];
            const PseudoColorMap map =
                PseudoColorMap::create(static_cast<ImagePaletteParameters::PaletteType>(row.type), -1);
            // The bar differs from the picture for levels without a class: it keeps the palette
            // colour even for one-level types. With type 129, an unclassified pixel of level 200
            // is grey in the picture, while the bar row for level 200 shows palette entry 200.
            const Ycc c = cls != 0 ? alarmColour(row.type, int(cls), level) : ofEntry(map.get()[level]);
            const uint8_t* px = out.colorBar.data.bytes() + r * 60;
            ASSERT_EQ((std::array<int, 3>{px[0], px[1], px[2]}), rgbOf(c)) << "bar row " << r;
        }
    }
    }
}

// ---------------------------------------------------------------------------------------
// Temperature colouring

namespace {

// Builds a matrix of w * h floats, four bytes each, in pixel order. The values are copied in with
// memcpy because the block is raw bytes, and the size is computed in 64 bits from the first factor
// on.
IRDataInfo temperatureMatrix(int w, int h, const std::function<float(size_t)>& value)
{
    IRDataInfo m;
    m.width = w;
    m.height = h;
    m.data.allocate(uint64_t(w) * h * 4);
    for (size_t i = 0; i < size_t(w) * h; ++i) {
        const float v = value(i);
        std::memcpy(m.data.bytes() + i * 4, &v, 4);
    }
    return m;
}

} // namespace

TEST_F(PaletteFilterTest, TemperatureColouringPutsEntryTPlus20OnEachPixel)
{
    constexpr int kW = 40, kH = 20;
    const IRImage grey = stage(kW, kH)->process(ramp(kW, kH));
    BaseTempColoringFilter f(mResolution{kW, kH}, TempModeParamters{0, -20, 550});
    // The range -20 to 550 includes both ends and has one entry per degree: 550 + 20 + 1 = 571.
    const PseudoColorMap map = PseudoColorMap::create(ImagePaletteParameters::BaseTemperature, 571);
    ASSERT_EQ(map.count(), 571u);

    // Never given a matrix: frames pass unchanged.
    const IRImage untouched = f.process(grey);
    EXPECT_EQ(untouched.image.data.bytes(), grey.image.data.bytes());

    // -30.9 .. 569.1 and far outside; truncation toward zero.
    auto value = [](size_t i) { return i == 0 ? -1.0e6f : (i == 1 ? 9000.5f : -30.9f + float(i % 600)); };
    ASSERT_TRUE(f.setIRData(temperatureMatrix(kW, kH, value)));
    const IRImage out = f.process(grey);
    ASSERT_EQ(out.image.format, 4);
    for (size_t i = 0; i < size_t(kW) * kH; ++i) {
        const int t = int(value(i)); // toward zero
        // Truncation matters below zero: pixel 25 holds -5.9, which becomes -5 and entry 15, where
        // rounding down would give 14. The clamp sends pixel 0, at -1000000, to entry 0 and pixel
        // 1, at 9000.5, to entry 570.
        const int k = std::max(0, std::min(570, t + 20));
        ASSERT_TRUE(pixelIs(out.image, i, ofEntry(map.get()[k])));
    }
    EXPECT_EQ(out.colorBar.height, 571);
    EXPECT_EQ(out.colorBar.data.length, 34260u);
    EXPECT_EQ(lutEntries(f).size(), 571u);

    // Refusals leave the matrix unchanged.
    IRDataInfo zeroWide = temperatureMatrix(kW, kH, value);
    zeroWide.width = 0;
    IRDataInfo shortBlock = temperatureMatrix(kW, kH, value);
    // The full block is 40 * 20 * 4 = 3200 bytes, so a length of 3199 no longer covers the last
    // value. Only the length is changed, while width and height still match the filter.
    shortBlock.data.length -= 1;
    const IRDataInfo otherSize = temperatureMatrix(kW / 2, kH / 2, [](size_t) { return 100.0f; });
    const IRDataInfo empty;
    for (const IRDataInfo* bad : std::vector<const IRDataInfo*>{&zeroWide, &shortBlock, &otherSize, &empty})
        EXPECT_FALSE(f.setIRData(*bad));
    // Colouring the same grey frame again must give identical bytes in both planes. Had a refused
    // matrix been stored, for instance the one filled with 100.0, the picture would change.
    EXPECT_EQ(0, std::memcmp(f.process(grey).image.data.bytes(), out.image.data.bytes(), size_t(kW) * kH * 2));
}

TEST_F(PaletteFilterTest, TemperatureRangeSetsThePaletteHeight)
{
    const IRImage grey = stage(640, 512)->process(ramp(640, 512));
    BaseTempColoringFilter f(mResolution{640, 512}, TempModeParamters{0, -20, 550});
    // The matrix is uniform, so the bar height cannot come from the temperatures in the picture.
    // It follows from the configured range and is 571 here just as for the small 40 x 20 frame.
    ASSERT_TRUE(f.setIRData(temperatureMatrix(640, 512, [](size_t) { return 25.0f; })));
    const IRImage out = f.process(grey);
    EXPECT_EQ(out.colorBar.data.length, 34260u);
    EXPECT_EQ(out.colorBar.height, 571);
}

// ---------------------------------------------------------------------------------------
// Humidity

TEST_F(PaletteFilterTest, HumidityModeGivesTheDewPoint)
{
    // Temperatures are in 1/8192 degree and humidity in 1/64 percent: 204800 / 8192 = 25.0 and
    // 3200 / 64 = 50.0, the two numbers the library call must receive. The result uses the
    // temperature scale as well, hence the division before the comparison.
    const int t = HumidityModeProcessFilter::toTemp(ImageHumidityModeParameters{204800, 3200, 0});
    EXPECT_NEAR(t / 8192.0, 13.85, 0.05);
    std::vector<Tintalert::TestControl::Call> calls = Tintalert::TestControl::calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().function, "CE_PD_Process");
    EXPECT_DOUBLE_EQ(calls.back().reals[0], 25.0);
    EXPECT_DOUBLE_EQ(calls.back().reals[1], 50.0);

    // Zero humidity gives 0, the same value as a failed library call. A caller cannot tell either
    // case from a dew point of exactly 0 degrees.
    EXPECT_EQ(HumidityModeProcessFilter::toTemp(ImageHumidityModeParameters{204800, 0, 0}), 0);
    // Above 100 % counts as 100 %: the dew point is the air temperature; the margin adds.
    EXPECT_NEAR(HumidityModeProcessFilter::toTemp(ImageHumidityModeParameters{204800, 7000, 2}) / 8192.0, 27.0,
                0.01);
    Tintalert::TestControl::failCall("CE_PD_Process", 1);
    EXPECT_EQ(HumidityModeProcessFilter::toTemp(ImageHumidityModeParameters{204800, 3200, 0}), 0);
}

// ---------------------------------------------------------------------------------------
// Settings

TEST_F(PaletteFilterTest, OperateTypeReversesTheGivenPaletteAndCopiesAreDeep)
{
    constexpr int kW = 32, kH = 8;
    const IRImage grey = stage(kW, kH)->process(ramp(kW, kH));
    PseudoColorMap map = PseudoColorMap::create(ImagePaletteParameters::Rainbow, -1);
    const std::vector<uint32_t> original = entries(map);
    ColoringProcessFilter f(mResolution{kW, kH}, map);
    map.get()[0] = 0x12345678; // a change after construction does not reach the filter

    // A new operate type shows in the LUT after the next processed frame, so process comes before
    // each comparison.
    f.process(grey);
    EXPECT_EQ(lutEntries(f), original);
    std::vector<uint32_t> reversed(original.rbegin(), original.rend());
    EXPECT_TRUE(f.setOperateType(ColoringProcessFilter::ReverseOperate));
    // The repeated call shows that the operate type is a state and not a toggle: the palette is
    // still reversed once, not turned back.
    EXPECT_TRUE(f.setOperateType(ColoringProcessFilter::ReverseOperate));
    f.process(grey);
    EXPECT_EQ(lutEntries(f), reversed);
    EXPECT_TRUE(f.setOperateType(ColoringProcessFilter::NormalOperate));
    f.process(grey);
    EXPECT_EQ(lutEntries(f), original);
}

TEST_F(PaletteFilterTest, PaletteConfigSendsTheTwoLevelFlag)
{
    HumidityModeProcessFilter f(mResolution{16, 8});
    // Scans the whole record and keeps the last match, so it reports the value now in force. It
    // returns -1 if the key was never sent, which differs from both flag values.
    auto last17 = [] {
        int value = -1;
        for (const auto& c : Tintalert::TestControl::calls())
            if (c.function == "CE_SetConfig" && c.kind == 1 && c.key == 17)
                value = c.value;
        return value;
    };
    // The constructor sends 0 even for the humidity filter. The flag becomes 1 only once a
    // two-level palette type is configured.
    EXPECT_EQ(last17(), 0); // construction
    for (auto [type, flag] : std::vector<std::pair<uint32_t, int>>{
             {257, 1}, {129, 0}, {133, 1}, {134, 1}, {135, 1}, {132, 0}, {1, 0}}) {
        EXPECT_TRUE(f.setPaletteConfig(palette(type)));
        EXPECT_EQ(last17(), flag) << type;
        EXPECT_EQ(f.paletteConfig()->paletteType, type);
    }
    EXPECT_EQ(f.resolution().width, 16);

    // Construction order; destruction frees the memory table.
    Tintalert::TestControl::reset();
    { WhiteHotColoringFilter g(mResolution{16, 8}); }
    std::vector<std::string> names;
    for (const auto& c : Tintalert::TestControl::calls())
        names.push_back(c.function + (c.function == "CE_SetConfig" ? std::to_string(c.kind) : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"CE_GetMemSize", "CE_AllocMemTab", "CE_Create", "CE_SetConfig3",
                                                "CE_SetConfig1", "CE_FreeMemTab"}));
}

TEST_F(PaletteFilterTest, MinMaxOfAGreyPicture)
{
    // The using declaration makes the inherited function public in Probe, so the test can call it
    // without an object.
    struct Probe : WhiteHotColoringFilter {
        using WhiteHotColoringFilter::get8bitMaxMin;
    };
    Image grey;
    grey.format = 1;
    grey.width = 3;
    grey.height = 1;
    const uint8_t px[3] = {40, 7, 200};
    grey.data.assign(px, 3);
    uint8_t a = 0, b = 0;
    // The first argument receives the minimum and the second the maximum, the reverse of the order
    // in the function's name. Swapping them at a call would compile without complaint, since both
    // are uint8_t.
    EXPECT_TRUE(Probe::get8bitMaxMin(a, b, grey));
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 200);
    grey.format = 4;
    EXPECT_FALSE(Probe::get8bitMaxMin(a, b, grey));
    EXPECT_FALSE(Probe::get8bitMaxMin(a, b, Image()));
}

// ---------------------------------------------------------------------------------------
// Frames that go on unchanged

TEST_F(PaletteFilterTest, RefusedFramesGoOnUnchanged)
{
    constexpr int kW = 32, kH = 16;
    const IRImage grey = stage(kW, kH)->process(ramp(kW, kH));
    const IRImage otherSize = stage(kW * 2, kH)->process(ramp(kW * 2, kH));
    IRImage noRecord = grey;
    // The frame copy still refers to the pixel block of grey, and only its entity is dropped. That
    // is why the result below is compared with the address of grey's pixels.
    noRecord.entity.reset();

    WhiteHotColoringFilter f(mResolution{kW, kH});
    EXPECT_EQ(f.process(otherSize).image.data.bytes(), otherSize.image.data.bytes());
    EXPECT_EQ(f.process(noRecord).image.data.bytes(), grey.image.data.bytes());
    Tintalert::TestControl::failCall("CE_CorlorMap_Process", 1);
    const IRImage failed = f.process(grey);
    EXPECT_EQ(failed.image.data.bytes(), grey.image.data.bytes());
    EXPECT_EQ(failed.image.format, 1);
    EXPECT_EQ(f.process(grey).image.format, 4); // the next frame is coloured again

    for (const char* step : {"CE_GetMemSize", "CE_AllocMemTab", "CE_Create", "CE_SetConfig"}) {
        // The failure has to be set up before the constructor runs, because these library steps
        // happen there. A filter whose setup failed remains usable: it passes frames through with
        // the same pixel block, but it refuses a palette configuration.
        Tintalert::TestControl::failCall(step, 1);
        WhiteHotColoringFilter broken(mResolution{kW, kH});
        EXPECT_EQ(broken.process(grey).image.data.bytes(), grey.image.data.bytes()) << step;
        EXPECT_FALSE(broken.setPaletteConfig(palette(1))) << step;
    }

    // Asynchronous path: the post callback receives the copy of a refused frame.
    std::vector<const uint8_t*> seen;
    f.setPostCallBack([&](IRImage& frame) { seen.push_back(frame.image.data.bytes()); });
    EXPECT_TRUE(f.asynProcess(noRecord));
    EXPECT_TRUE(f.asynProcess(grey));
    // The count is checked without waiting, so the callback has to run before asynProcess returns.
    // The refused frame arrives with its old pixel block, the coloured one with a new block.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], grey.image.data.bytes());
    EXPECT_NE(seen[1], grey.image.data.bytes());
}

TEST_F(PaletteFilterTest, EnhancementAddsTheDetailToTheLuma)
{
    constexpr int kW = 32, kH = 16;
    IRImage frame = stage(kW, kH)->process(ramp(kW, kH));
    frame.detail.format = 1;
    frame.detail.width = kW;
    frame.detail.height = kH;
    frame.detail.data.allocate(uint64_t(kW) * kH);
    // Since 37 is odd, i * 37 runs through all 256 byte values in every 256 pixels, so the 512
    // pixels meet each detail value twice.
    for (size_t i = 0; i < size_t(kW) * kH; ++i)
        frame.detail.data.bytes()[i] = uint8_t((i * 37) % 256);

    IronRed1ColoringFilter f(mResolution{kW, kH});
    const PseudoColorMap map = PseudoColorMap::create(ImagePaletteParameters::IronRed1, -1);
    ASSERT_TRUE(f.setPaletteConfig(palette(13, true)));
    const IRImage out = f.process(frame);
    for (size_t i = 0; i < size_t(kW) * kH; ++i) {
        Ycc c = ofEntry(map.get()[frame.image.data.bytes()[i]]);
        // Detail is centred on 128: 128 changes nothing, 0 takes 128 off the luma and 255 adds
        // 127. Luma 200 with detail 255 would be 327 and is limited to 255, while the chroma stays
        // that of the palette.
        c.y = clamp255(c.y + frame.detail.data.bytes()[i] - 128);
        ASSERT_TRUE(pixelIs(out.image, i, c));
    }
    // The enhancement setting is still on, so this shows that a detail picture of the wrong size
    // is ignored and the frame is coloured all the same.
    frame.detail.width = kW / 2; // another size: skipped
    const IRImage plain = f.process(frame);
    for (size_t i = 0; i < size_t(kW) * kH; ++i)
        ASSERT_TRUE(pixelIs(plain.image, i, ofEntry(map.get()[frame.image.data.bytes()[i]])));
}

// ---------------------------------------------------------------------------------------
// Colours of single entries

TEST_F(PaletteFilterTest, EightBitToRgbMatchesThePairFormula)
{
    for (auto type : {ImagePaletteParameters::IronRed1, ImagePaletteParameters::Rainbow,
                      ImagePaletteParameters::BlueRed}) {
        const PseudoColorMap map = PseudoColorMap::create(type, -1);
        std::vector<int32_t> values(256);
        for (int g = 0; g < 256; ++g)
            values[size_t(g)] = g;
        std::vector<uint32_t> colours(256);
        ASSERT_EQ(CE_PC_8bitToRGB(0, values.data(), 256, map.get(), colours.data()), 0);
        for (int g = 0; g < 256; ++g) {
            const auto rgb = rgbOf(ofEntry(map.get()[g]));
            // The packed colour has 0xFF in the top byte, then red, green and blue. An entry with
            // Y 81, Cb 90 and Cr 240 becomes 0xFFEB1010.
            EXPECT_EQ(colours[size_t(g)], 0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2]);
        }
    }
    const int32_t negative = -1;
    uint32_t out = 0;
    const uint32_t entry = 0x80808080;
    // Zero means success, so a negative index and a null input must both give another code. The
    // map here has a single entry, which leaves no room for an unchecked index.
    EXPECT_NE(CE_PC_8bitToRGB(0, &negative, 1, &entry, &out), 0);
    EXPECT_NE(CE_PC_8bitToRGB(0, nullptr, 1, &entry, &out), 0);
}
