/*
 * Runs ISPProcess stages on generated 16-bit frames and checks both the pictures they return and
 * the calls that reach the Ispora and Tintalert libraries below them. The TestControl of each
 * library logs calls and can make a chosen one fail. This log is shared by all stages, so the
 * fixture clears it around each test, and tests that study one step clear it again once their
 * stage is built. Further on, frames are followed into the next filter, through the alarm
 * colour-bar step, across the asynchronous wrapper and into the debug files.
 */
#include "ia/ISPProcess.h"

#include "ia/MemoryZipArchive.h"
#include "platform/ispora/ispora.h"
#include "platform/tintalert/tintalert.h"
#include "tests/fixtures/ia_zip_fixtures.h"
#include "tests/ia/ia_test_frames.h"
#include "tools/ia_zip_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <functional>
#include <map>
#include <future>
#include <thread>
#include <vector>

using namespace OndraSDK;
using IsporaCall = Ispora::TestControl::Call;

namespace {

constexpr int kW = 640, kH = 512;

using iatest::rampFrame;
using iatest::rawFrame;

// Reads count number i, in reading order, from a byte block; memcpy avoids assumptions about its
// alignment. The index is not checked.
uint16_t sample(const RawDataInfo& raw, size_t i)
{
    uint16_t v;
    std::memcpy(&v, raw.data.bytes() + 2 * i, 2);
    return v;
}

// Copies a block so that frames can be compared by value; an empty block gives an empty vector.
std::vector<uint8_t> bytes(const SharedBlock& b) { return std::vector<uint8_t>(b.bytes(), b.bytes() + b.length); }

std::vector<IsporaCall> setConfigCalls()
{
    // Keeps the order of the log, since many tests compare whole sequences and not just sets of
    // calls.
    std::vector<IsporaCall> out;
    for (const IsporaCall& c : Ispora::TestControl::calls())
        if (c.function == "IFR_ISP_SetConfig")
            out.push_back(c);
    return out;
}

// (key, value) pairs of the kind-1 SetConfig calls.
std::vector<std::pair<int, int>> sentPairs()
{
    // Calls of other kinds, such as kind 3 with its parameter sets, carry no pair and are left
    // out.
    std::vector<std::pair<int, int>> out;
    for (const IsporaCall& c : setConfigCalls())
        if (c.kind == 1)
            out.emplace_back(c.key, c.value);
    return out;
}

// The enhancement flag travels in levelEnabled and reaches Ispora as the value of key 538.
ImagePaletteParameters palette(uint32_t type, bool enhancement = false)
{
    ImagePaletteParameters p;
    p.paletteType = type;
    p.levelEnabled = enhancement ? 1 : 0;
    return p;
}

class IspTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ispora::TestControl::reset();
        Tintalert::TestControl::reset();
    }
    void TearDown() override
    {
        // The stages held by the test body are destroyed before this runs, so calls made by their
        // destructors are cleared as well.
        Ispora::TestControl::reset();
        Tintalert::TestControl::reset();
    }
    // Makes a stage for w x h frames. The scene is cast from a plain integer, and without an
    // archive the stage takes the built-in parameters.
    static std::unique_ptr<ISPProcess> stage(int w = kW, int h = kH, int32_t scene = 0, SharedBlock archive = {})
    {
        ImageISPInitParameters init;
        init.archive = archive;
        init.sceneMode = static_cast<ImageISPInitParameters::ISPSceneMode>(scene);
        TempRange range;
        range.rangeFlag = 1;
        // The bounds arrive at Ispora divided by 512: -163840 becomes -320 and 1228800 becomes
        // 2400.
        range.low = -163840;
        range.high = 1228800;
        return std::make_unique<ISPProcess>(mResolution{w, h}, range, init);
    }
};

// ---------------------------------------------------------------------------------------
// Set-up failures

TEST_F(IspTest, StageWithoutIsporaRefusesEveryFrame)
{
    // The constructor does not throw on a width of 0; the object exists but refuses frames, range
    // queries and settings alike.
    std::unique_ptr<ISPProcess> zeroWidth = stage(0, kH);
    uint16_t low = 1, high = 1;
    EXPECT_FALSE(zeroWidth->autoAGCRange(low, high));
    EXPECT_EQ(zeroWidth->process(rampFrame(kW, kH, 1000, 9000)).image.data.data, nullptr);
    EXPECT_FALSE(zeroWidth->setManualAGCConfig(0, 100));

    // This has to be set before the stage is built, because the constructor makes the call. The
    // number says which call of that name fails.
    Ispora::TestControl::failCall("IFR_ISP_Create", 1);
    std::unique_ptr<ISPProcess> failed = stage(64, 48);
    EXPECT_FALSE(failed->autoAGCRange(low, high));
    EXPECT_EQ(failed->process(rampFrame(64, 48, 1000, 9000)).image.data.data, nullptr);
    EXPECT_FALSE(failed->setEnhancementConfig(EnhancementParameters()));
}

TEST_F(IspTest, FailedColourSetUpRefusesFramesAtTheColourBarStep)
{
    Tintalert::TestControl::failCall("CE_Create", 1);
    std::unique_ptr<ISPProcess> s = stage(64, 48);
    // Only the Ispora log is cleared, so what it holds afterwards belongs to the frame. The
    // Tintalert log still covers the construction too.
    Ispora::TestControl::reset();
    EXPECT_EQ(s->process(rampFrame(64, 48, 1000, 9000)).image.data.data, nullptr);
    bool processed = false;
    for (const IsporaCall& c : Ispora::TestControl::calls())
        processed |= c.function == "NR_V2_1_Filter8bit";
    EXPECT_TRUE(processed); // the Ispora half ran
    for (const auto& c : Tintalert::TestControl::calls())
        EXPECT_NE(c.function, "CE_ColorBarCalc_Process");
}

// ---------------------------------------------------------------------------------------
// Gain

TEST_F(IspTest, RampGivesANonDecreasingPictureThroughTheTable)
{
    std::unique_ptr<ISPProcess> s = stage();
    const RawDataInfo raw = rampFrame(kW, kH, 1000, 9000);
    const IRImage out = s->process(raw);
    ASSERT_EQ(out.image.format, 1);
    ASSERT_EQ(out.image.width, kW);
    ASSERT_EQ(out.image.height, kH);
    ASSERT_EQ(out.image.data.length, uint64_t(kW) * kH);
    // One output level for each 14-bit count, 0 to 16383.
    ASSERT_EQ(out.ispData.length, 16384u);
    EXPECT_EQ(out.colorBar.data.data, nullptr);
    EXPECT_EQ(out.detail.data.data, nullptr);

    uint16_t low = 0, high = 0;
    ASSERT_TRUE(s->autoAGCRange(low, high));
    // The window may cut off the ends of the histogram but must not reach outside the counts in
    // the frame.
    EXPECT_LE(1000, low);
    EXPECT_LT(low, high);
    EXPECT_LE(high, 9000);

    const std::vector<uint8_t> table = bytes(out.ispData);
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
    const std::vector<uint8_t> picture = bytes(out.image.data);
    // The ramp rises in reading order, so a table that never falls gives a picture whose bytes are
    // sorted.
    EXPECT_TRUE(std::is_sorted(picture.begin(), picture.end()));
    // Each pixel must be exactly the table's level for its count. Counts end at 9000 here, so the
    // index needs no limit.
    for (size_t i = 0; i < picture.size(); ++i)
        ASSERT_EQ(picture[i], table[sample(raw, i)]) << i;
    EXPECT_EQ(picture.front(), 0);
    EXPECT_EQ(picture.back(), 255);
}

TEST_F(IspTest, NarrowRangeUsesTheFullOutputRange)
{
    std::unique_ptr<ISPProcess> s = stage(320, 256);
    // Only 819 counts, about a twentieth of the 14-bit range, are present; they must still be
    // stretched to levels 0 and 255.
    const IRImage out = s->process(rampFrame(320, 256, 410, 1229));
    const std::vector<uint8_t> picture = bytes(out.image.data);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(*std::min_element(picture.begin(), picture.end()), 0);
    EXPECT_EQ(*std::max_element(picture.begin(), picture.end()), 255);
}

TEST_F(IspTest, UniformAndSaturatedFramesAreSafe)
{
    std::unique_ptr<ISPProcess> s = stage(64, 48);
    ASSERT_NE(s->process(rawFrame(64, 48, [](int, int) { return 5000; })).image.data.data, nullptr);
    uint16_t low = 0, high = 0;
    ASSERT_TRUE(s->autoAGCRange(low, high));
    // A single count would give a window of zero width, so the top is put one above the bottom.
    EXPECT_EQ(low, 5000);
    EXPECT_EQ(high, 5001);

    const IRImage saturated = s->process(rawFrame(64, 48, [](int, int) { return 65535; }));
    ASSERT_NE(saturated.image.data.data, nullptr);
    ASSERT_TRUE(s->autoAGCRange(low, high));
    // Counts above 14 bits are treated as 16383, the last index of the table.
    EXPECT_EQ(low, 16383);
}

TEST_F(IspTest, AlgorithmTwoAndManualWindow)
{
    std::unique_ptr<ISPProcess> s = stage(128, 64);
    AGCParameters agc;
    agc.algoType = AGCParameters::PlateauAlgo;
    ASSERT_TRUE(s->setAGCConfig(agc));
    // Most pixels near 2000, a few hot ones: equalisation spends most levels on the crowd.
    const RawDataInfo raw = rawFrame(128, 64, [](int x, int y) { return (x < 8) ? 9000 + x : 2000 + (x + y) % 50; });
    // 7680 of the 8192 pixels share the 50 counts 2000 to 2049, and the other 512 lie near 9000. A
    // straight line over the whole span would give the crowd about two levels: 49 * 255 / 7007 =
    // 1.8.
    const IRImage eq = s->process(raw);
    ASSERT_NE(eq.image.data.data, nullptr);
    const std::vector<uint8_t> table = bytes(eq.ispData);
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
    EXPECT_GT(table[2049] - table[2000], 100); // the crowd is spread wide

    // The manual window is checked against a straight line, so the linear algorithm is put back
    // first.
    agc.algoType = AGCParameters::LinearAlgo;
    agc.mode = AGCParameters::ManualMode;
    ASSERT_TRUE(s->setAGCConfig(agc));
    ASSERT_TRUE(s->setManualAGCConfig(1000, 3000));
    const IRImage manual = s->process(raw);
    uint16_t low = 0, high = 0;
    // In manual mode the range query returns the window that was set, not one taken from the
    // frame.
    ASSERT_TRUE(s->autoAGCRange(low, high));
    EXPECT_EQ(low, 1000);
    EXPECT_EQ(high, 3000);
    EXPECT_EQ(manual.ispData.bytes()[1000], 0);
    EXPECT_EQ(manual.ispData.bytes()[3000], 255);
    // The middle of the window is (2000 - 1000) / 2000 * 255 = 127.5, rounded up.
    EXPECT_EQ(manual.ispData.bytes()[2000], 128);
}

// Equalisation inside a set window spreads the levels the frame holds: the disc and its
// background (a background in the window, the disc above it; or both in it) draw the
// background at the palette's cold end and the disc at its hot end, and a frame of one level
// inside the window draws the palette's middle. A frame wholly below or above the window keeps
// that end.
TEST_F(IspTest, EqualisationInsideASetWindowSpreadsTheFramesLevels)
{
    // The last two members are the levels expected from the table at the counts of background and
    // disc. Where both counts are equal, the disc vanishes and the frame has a single level.
    struct Case {
        const char* name;
        uint16_t background, disc, low, high;
        uint8_t backgroundLevel, discLevel;
    };
    const Case cases[] = {
        {"disc above the window", 3000, 9000, 2000, 6000, 0, 255},
        {"both inside", 3000, 5000, 2000, 6000, 0, 255},
        {"one level inside", 3000, 3000, 2000, 6000, 128, 128},
        {"one level below", 1000, 1000, 2000, 6000, 0, 0},
        {"one level above", 7000, 7000, 2000, 6000, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ISPProcess> s = stage(128, 64);
        AGCParameters agc;
        agc.algoType = AGCParameters::PlateauAlgo;
        agc.mode = AGCParameters::ManualMode;
        // The window counts only in manual mode; in automatic mode the frame itself would set the
        // range.
        ASSERT_TRUE(s->setAGCConfig(agc));
        ASSERT_TRUE(s->setManualAGCConfig(c.low, c.high));
        // The disc has a radius just under 20 around (64, 32), so it fits inside the 64 rows and
        // background remains on all sides.
        const RawDataInfo raw = rawFrame(128, 64, [&c](int x, int y) {
            return (x - 64) * (x - 64) + (y - 32) * (y - 32) < 400 ? c.disc : c.background;
        });
        const IRImage frame = s->process(raw);
        ASSERT_NE(frame.ispData.bytes(), nullptr);
        EXPECT_EQ(frame.ispData.bytes()[c.background], c.backgroundLevel);
        EXPECT_EQ(frame.ispData.bytes()[c.disc], c.discLevel);
    }
}

// ---------------------------------------------------------------------------------------
// Calls sent

TEST_F(IspTest, ConstructionSendsTheRangeAndTheParameterSets)
{
    std::unique_ptr<ISPProcess> s = stage(64, 48);
    const std::vector<IsporaCall> calls = setConfigCalls();
    // One call of kind 3 and four pairs. The check is fatal because calls[0] is read next.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, 3); // no archive: the built-in parameters
    EXPECT_FALSE(calls[0].hasData);
    EXPECT_EQ(sentPairs(), (std::vector<std::pair<int, int>>{{1321, 1}, {534, -320}, {535, 2400}, {164, 1}}));
}

// Packs the parameter sets uncompressed as set0.bin, set1.bin and so on; the entry order is the
// order of the files given.
SharedBlock archiveOf(const std::vector<std::vector<uint8_t>>& files)
{
    std::vector<iazip::Entry> entries;
    for (size_t i = 0; i < files.size(); ++i)
        entries.push_back(iazip::storedEntry("set" + std::to_string(i) + ".bin", files[i]));
    const std::vector<uint8_t> zip = iazip::writeZip(entries);
    SharedBlock block;
    block.assign(zip.data(), zip.size());
    return block;
}

struct ArchiveCase {
    std::vector<std::vector<uint8_t>> files;
    std::vector<std::pair<bool, int>> kind3; // (has data, result) of each kind-3 call
};

class IspArchive : public IspTest, public ::testing::WithParamInterface<ArchiveCase> {};

TEST_P(IspArchive, KindThreeCalls)
{
    // The archive is used up in the constructor, so no frame is needed to see its kind-3 calls.
    std::unique_ptr<ISPProcess> s = stage(64, 48, 0, archiveOf(GetParam().files));
    std::vector<std::pair<bool, int>> seen;
    for (const IsporaCall& c : setConfigCalls())
        if (c.kind == 3)
            seen.emplace_back(c.hasData, c.result);
    EXPECT_EQ(seen, GetParam().kind3);
}

const std::vector<uint8_t> kGood = iafixtures::isporaParameterSet({{768, 50}});
// Four bytes that are no parameter set; Ispora answers them with -1.
const std::vector<uint8_t> kBad = {'J', 'U', 'N', 'K'};
// Only an archive of three files is sent, one call per file. With two or four files the stage goes
// straight to the built-in parameters, a call without data. When the second of three is refused,
// the third is not sent and the built-in ones follow, which replace the first set as well.
INSTANTIATE_TEST_SUITE_P(Archives, IspArchive,
                         ::testing::Values(ArchiveCase{{kGood, kGood, kGood}, {{true, 0}, {true, 0}, {true, 0}}},
                                           ArchiveCase{{kGood, kGood}, {{false, 0}}},
                                           ArchiveCase{{kGood, kGood, kGood, kGood}, {{false, 0}}},
                                           ArchiveCase{{kGood, kBad, kGood}, {{true, 0}, {true, -1}, {false, 0}}}));

TEST_F(IspTest, SetterRefusalsAndOrders)
{
    std::unique_ptr<ISPProcess> s = stage(64, 48);
    Ispora::TestControl::reset();
    // The low end must lie strictly below the high end, and the high end may be 16384 at most. A
    // refused pair is turned away before either value is sent, so Ispora never holds half a
    // window.
    EXPECT_FALSE(s->setManualAGCConfig(100, 100));
    EXPECT_FALSE(s->setManualAGCConfig(200, 100));
    EXPECT_FALSE(s->setManualAGCConfig(0, 16385));
    EXPECT_TRUE(sentPairs().empty());
    EXPECT_TRUE(s->setManualAGCConfig(0, 16384));
    EXPECT_EQ(sentPairs(), (std::vector<std::pair<int, int>>{{525, 0}, {524, 16384}}));

    Ispora::TestControl::reset();
    // Unlike the window, the two alarm levels need no order: 16384 with 0 is accepted, and only
    // the upper limit is checked.
    EXPECT_TRUE(s->setAlarmColoingConfig(16384, 0));
    EXPECT_FALSE(s->setAlarmColoingConfig(16385, 0));
    EXPECT_EQ(sentPairs(), (std::vector<std::pair<int, int>>{{526, 16384}, {527, 0}}));

    Ispora::TestControl::reset();
    TempRange range;
    range.low = -163840;
    EXPECT_TRUE(s->setTempRangeConfig(range));
    range.low = 1;
    // Division by 512 turns 1 into 0. The second range is sent in full although two of its three
    // values repeat, so this setter skips no repeats.
    EXPECT_TRUE(s->setTempRangeConfig(range));
    EXPECT_EQ(sentPairs(), (std::vector<std::pair<int, int>>{{1321, 0}, {534, -320}, {535, 0}, {1321, 0}, {534, 0}, {535, 0}}));

    Ispora::TestControl::reset();
    DNRParameters dnr;
    dnr.strength[0] = 10;
    dnr.strength[1] = 20;
    dnr.strength[2] = 30;
    // The second of the strengths is refused, so the third must not be sent. The two switches
    // after it succeed again, which shows that the failure does not stick.
    Ispora::TestControl::failCall("IFR_ISP_SetConfig", 2);
    EXPECT_FALSE(s->set3DNRConfig(dnr));
    EXPECT_EQ(setConfigCalls().size(), 2u); // stops at the refusal
    EXPECT_TRUE(s->set3DNRTnfEnable(true));
    EXPECT_TRUE(s->set3DNRSnfEnable(false));
    EXPECT_EQ(sentPairs().back(), (std::pair<int, int>{1856, 0}));
}

TEST_F(IspTest, PaletteConfigSendsAlarmTypeThenEnhancement)
{
    std::unique_ptr<ISPProcess> s = stage(64, 48);
    Ispora::TestControl::reset();
    Tintalert::TestControl::reset();
    EXPECT_TRUE(s->setPaletteConfig(palette(130)));
    std::vector<std::pair<int, int>> colour;
    for (const auto& c : Tintalert::TestControl::calls())
        if (c.function == "CE_SetConfig")
            colour.emplace_back(c.key, c.value);
    // Palette 130 maps to alarm type 1, sent to Tintalert under key 16 and followed by key 17.
    EXPECT_EQ(colour, (std::vector<std::pair<int, int>>{{16, 1}, {17, 0}}));
    EXPECT_EQ(sentPairs(), (std::vector<std::pair<int, int>>{{538, 0}}));
}

TEST_F(IspTest, StaticConversions)
{
    // The mapping is not in sequence: 133 gives 6 and 134 gives 5. Ordinary palettes such as 1
    // give 0, and so does 258, just past the last alarm palette.
    const std::vector<std::pair<uint32_t, int>> alarm = {{129, 2}, {130, 1}, {131, 3}, {132, 4}, {133, 6},
                                                         {134, 5}, {135, 7}, {257, 8}, {1, 0},   {258, 0}};
    for (auto [type, expected] : alarm)
        EXPECT_EQ(ISPProcess::convertToAlamType(type), expected) << type;
    EXPECT_EQ(ISPProcess::convertToAgcMode(1), 0);
    EXPECT_EQ(ISPProcess::convertToAgcMode(3), 1);
    // Of the three modes tried, 3 alone means manual; 5 falls back to automatic.
    EXPECT_EQ(ISPProcess::convertToAgcMode(5), 0);
    EXPECT_EQ(ISPProcess::convertToAgcAlgoType(0), 1);
    EXPECT_EQ(ISPProcess::convertToAgcAlgoType(7), 2);
    EXPECT_EQ(ISPProcess::convetToSceneMode(1), 1);
    EXPECT_EQ(ISPProcess::convetToSceneMode(2), 0);
}

// ---------------------------------------------------------------------------------------
// Repeat guard

TEST_F(IspTest, EnhancementValuesAreSentOnce)
{
    std::unique_ptr<ISPProcess> s = stage(64, 48);
    Ispora::TestControl::reset();
    EnhancementParameters e;
    e.brightness = 60;
    e.contrast = 40;
    e.sharpening = 20;
    EXPECT_TRUE(s->setEnhancementConfig(e));
    EXPECT_TRUE(s->setEnhancementConfig(e));
    // Three pairs and not six: the second call with equal values reports success but sends
    // nothing. Sharpening goes first.
    EXPECT_EQ(sentPairs(), (std::vector<std::pair<int, int>>{{770, 20}, {768, 60}, {769, 40}}));
}

TEST_F(IspTest, AgcModeChangeResendsSceneEntriesOnlyInSceneModeOne)
{
    for (int scene : {1, 0}) {
        std::unique_ptr<ISPProcess> s = stage(64, 48, scene);
        // Without this first call the stage would have no earlier mode to compare with, and the
        // change further down would not stand out.
        ASSERT_TRUE(s->setAGCConfig(AGCParameters())); // automatic mode remembered
        const RawDataInfo raw = rampFrame(64, 48, 1000, 3000);
        ASSERT_NE(s->process(raw).image.data.data, nullptr);
        Ispora::TestControl::reset();
        ASSERT_NE(s->process(raw).image.data.data, nullptr);
        EXPECT_TRUE(sentPairs().empty()) << scene; // unchanged: nothing sent
        AGCParameters agc;
        agc.mode = AGCParameters::ManualMode;
        ASSERT_TRUE(s->setAGCConfig(agc));
        // Cleared after the setter, so whatever appears now was sent by the next frame and not by
        // setAGCConfig.
        Ispora::TestControl::reset();
        ASSERT_NE(s->process(raw).image.data.data, nullptr);
        if (scene == 1)
            EXPECT_EQ(sentPairs(), (std::vector<std::pair<int, int>>{{536, 1}, {2048, 1}}));
        else
            EXPECT_TRUE(sentPairs().empty());
    }
}

// ---------------------------------------------------------------------------------------
// Chain

struct CountingFilter : CustomProcessFilter {
    // The counter may be null; if given, it must outlive the filter, whose destructor adds to it.
    explicit CountingFilter(std::atomic<int>* destroyed = nullptr, int tag = 0) : destroyed(destroyed), tag(tag) {}
    ~CountingFilter() override
    {
        if (destroyed)
            destroyed->fetch_add(1);
    }
    IRImage process(const IRImage& in) override
    {
        ++frames;
        IRImage out = in;
        // Leaves the tag in an otherwise unused field, so the stage's output tells which filter
        // handled the frame.
        out.colorBar.width = tag;
        return out;
    }
    bool asynProcess(const IRImage& in) override
    {
        ++frames;
        return true;
    }
    std::atomic<int>* destroyed;
    int tag;
    std::atomic<int> frames{0};
};

TEST_F(IspTest, BadFramesNeverReachTheNextFilter)
{
    std::unique_ptr<ISPProcess> s = stage(64, 48);
    // The stage owns the filter from here on and deletes it at its own end. The raw pointer serves
    // for reading the counter while the stage lives.
    auto* next = new CountingFilter;
    ASSERT_TRUE(s->setNextProcessFilter(next));
    // A filter that is already installed is refused, as is null; the one in place stays and is not
    // deleted.
    EXPECT_FALSE(s->setNextProcessFilter(next));
    EXPECT_FALSE(s->setNextProcessFilter(nullptr));

    RawDataInfo wrongSize = rampFrame(65, 48, 1000, 2000);
    RawDataInfo shortBlock = rampFrame(64, 48, 1000, 2000);
    // One 16-bit count is missing while width and height look right, so only a check of the block
    // length finds it.
    shortBlock.data.length -= 2;
    RawDataInfo negative = rampFrame(64, 48, 1000, 2000);
    negative.width = -64;
    for (const RawDataInfo* raw : {&wrongSize, &shortBlock, &negative}) {
        const IRImage out = s->process(*raw);
        EXPECT_EQ(out.image.data.data, nullptr);
        EXPECT_EQ(out.entity, nullptr);
    }
    EXPECT_EQ(next->frames.load(), 0);
    // A good frame after three refused ones passes, so a refusal leaves nothing behind in the
    // stage.
    EXPECT_NE(s->process(rampFrame(64, 48, 1000, 2000)).image.data.data, nullptr);
    EXPECT_EQ(next->frames.load(), 1);
}

TEST_F(IspTest, ParkedFilterReplacesTheNextOneAtTheNextFrame)
{
    std::atomic<int> destroyed{0};   // outlives the stage, whose end destroys the filters
    std::unique_ptr<ISPProcess> s = stage(64, 48);
    auto* current = new CountingFilter(&destroyed, 1);
    s->setNextProcessFilter(current);
    auto* a = new CountingFilter(&destroyed, 2);
    auto* b = new CountingFilter(&destroyed, 3);
    // A parked filter waits for the next frame, so a filter in use is not deleted in the middle of
    // one. Parking b drops a at once, since a never came into use.
    EXPECT_TRUE(s->setNextProcessFilterAsyn(a));
    EXPECT_TRUE(s->setNextProcessFilterAsyn(b));
    EXPECT_EQ(destroyed.load(), 1); // A
    // Treating b as a new filter would delete the very object that is being parked.
    EXPECT_TRUE(s->setNextProcessFilterAsyn(b)); // parked already: nothing changes
    // The filter in use cannot be parked too, or the swap would delete it and then install it.
    EXPECT_FALSE(s->setNextProcessFilterAsyn(current));
    EXPECT_EQ(s->nextAsynProcessFilter(), b);
    // The swap comes before the frame is passed on, so this same frame already carries the tag of
    // b.
    EXPECT_EQ(s->process(rampFrame(64, 48, 1000, 2000)).colorBar.width, 3);
    EXPECT_EQ(destroyed.load(), 2); // the old next filter
    EXPECT_EQ(s->nextProcessFilter(), b);
    EXPECT_EQ(s->nextAsynProcessFilter(), nullptr);
}

// ---------------------------------------------------------------------------------------
// Colour-bar step

// The expected classes of the alarm types as two predicates each (class 2 wins).
struct AlarmRule {
    std::function<bool(int v, int l1, int l2)> first, second;
};

// Gives the class expected for value v: 2 if the second predicate holds, else 1 if the first does,
// else 0. For type 5 with limits 4000 and 7000, 5000 gives 1 and 8000, which meets both, gives 2.
// The same rules serve for raw counts and for grey levels. A type without a rule, such as 0, marks
// nothing.
uint8_t classOf(int type, int v, int l1, int l2)
{
    auto never = [](int, int, int) { return false; };
    static const std::map<int, AlarmRule> rules = {
        {1, {[](int v, int l1, int) { return v > l1; }, never}},
        {2, {[](int v, int l1, int) { return v < l1; }, never}},
        {3, {[](int v, int l1, int l2) { return v >= std::min(l1, l2) && v <= std::max(l1, l2); }, never}},
        {4, {[](int v, int l1, int) { return v < l1; }, [](int v, int, int l2) { return v > l2; }}},
        {5, {[](int v, int l1, int) { return v > l1; }, [](int v, int, int l2) { return v > l2; }}},
        {6, {[](int v, int l1, int) { return v < l1; }, [](int v, int, int l2) { return v < l2; }}},
        {7, {[](int v, int l1, int) { return v < l1; }, [](int v, int, int l2) { return v > l2; }}},
        {8, {[](int v, int l1, int) { return v <= l1; }, never}},
    };
    const auto rule = rules.find(type);
    if (rule == rules.end())
        return 0;
    return rule->second.second(v, l1, l2) ? 2 : (rule->second.first(v, l1, l2) ? 1 : 0);
}

TEST_F(IspTest, ColourBarStepClassifiesEveryPixelPerAlarmType)
{
    const int w = 40, h = 30, l1 = 4000, l2 = 7000;
    // Two levels: 3000 on the left, 8000 on the right.
    const RawDataInfo raw = rawFrame(w, h, [](int x, int) { return x < 20 ? 3000 : 8000; });
    // 3000 lies below both limits and 8000 above both. Type 131, which marks the band between
    // them, therefore marks no pixel here, although grey levels inside the band can still be
    // marked.
    for (uint32_t type : {129u, 130u, 131u, 132u, 133u, 134u, 135u, 257u}) {
        std::unique_ptr<ISPProcess> s = stage(w, h);
        ASSERT_TRUE(s->setPaletteConfig(palette(type)));
        ASSERT_TRUE(s->setAlarmColoingConfig(l1, l2));
        const IRImage out = s->process(raw);
        ASSERT_NE(out.entity, nullptr) << type;
        const int alarm = ISPProcess::convertToAlamType(type);
        const std::vector<uint8_t> map = bytes(out.entity->classMap);
        bool any = false;
        for (size_t i = 0; i < map.size(); ++i) {
            // The class map follows the raw counts and not the grey levels, which could merge
            // neighbouring counts.
            const uint8_t expected = classOf(alarm, sample(raw, i), l1, l2);
            ASSERT_EQ(map[i], expected) << "type " << type << " pixel " << i;
            any |= expected != 0;
        }
        // For the level table the limits are first taken through the gain table, because the
        // colour bar is drawn in grey levels.
        const int g1 = out.ispData.bytes()[l1], g2 = out.ispData.bytes()[l2];
        int first = -1, last = -1;
        for (int v = 0; v < 256; ++v) {
            const uint8_t expected = classOf(alarm, v, g1, g2);
            ASSERT_EQ(out.entity->levelTable[v], expected) << "type " << type << " level " << v;
            if (expected != 0) {
                // The -1 stands for none found yet, so level 0 can count as the first marked one;
                // first is set once and last moves along.
                first = first < 0 ? v : first;
                last = v;
            }
        }
        std::array<uint8_t, 4> values = {uint8_t(std::max(first, 0)), uint8_t(std::max(last, 0)), uint8_t(alarm),
                                         uint8_t(any ? 1 : 0)};
        // The two ends must differ, so an empty result becomes 0 and 1. A mark on level 0 alone
        // would give the same pair.
        if (values[0] == 0 && values[1] == 0)
            values[1] = 1;
        EXPECT_EQ(out.entity->barValues, values) << type;
        EXPECT_EQ(out.entity->width, w);
        EXPECT_EQ(out.entity->height, h);
    }
}

TEST_F(IspTest, FrameWithoutAlarmKeepsOnlyTheType)
{
    std::unique_ptr<ISPProcess> s = stage(40, 30);
    ASSERT_TRUE(s->setPaletteConfig(palette(3)));
    const IRImage out = s->process(rampFrame(40, 30, 1000, 9000));
    ASSERT_NE(out.entity, nullptr);
    // Values in the order of the record bytes 56, 61, 67, 66; 0/0 becomes 0/1.
    EXPECT_EQ(out.entity->barValues, (std::array<uint8_t, 4>{0, 1, 0, 0}));

    // An alarm palette whose level no pixel reaches: the type is kept, nothing is marked.
    ASSERT_TRUE(s->setPaletteConfig(palette(130)));
    // The ramp ends at 9000, so neither the pixels nor the gain table's levels go above this
    // limit. Type 1 is still reported with the empty pair 0 and 1.
    ASSERT_TRUE(s->setAlarmColoingConfig(16000, 16000));
    const IRImage quiet = s->process(rampFrame(40, 30, 1000, 9000));
    ASSERT_NE(quiet.entity, nullptr);
    EXPECT_EQ(quiet.entity->firstMarkedLevel(), 0);
    EXPECT_EQ(quiet.entity->lastMarkedLevel(), 1);
    EXPECT_EQ(quiet.entity->alarmType(), 1);
    EXPECT_EQ(quiet.entity->anyPixelMarked(), 0);
    const std::vector<uint8_t> map = bytes(out.entity->classMap);
    EXPECT_EQ(std::count(map.begin(), map.end(), 0), 40 * 30);
}

TEST_F(IspTest, FramesDoNotDependOnTheFramesBefore)
{
    // An odd pixel count (the histogram's tail) with counts above the top in some pixels.
    const int w = 37, h = 23, l1 = 9000, l2 = 16383; // a band the counts above the top miss
    // Ordinary counts reach at most 1000 + 211 * 36 + 7 * 22 = 8750, below the band that starts at
    // 9000. The hot pixels are above it only as long as they stay 65535; limited to 16383 they
    // would fall inside the band and be marked.
    const RawDataInfo hot = rawFrame(w, h, [](int x, int y) { return (x + y) % 11 == 0 ? 65535 : 1000 + 211 * x + 7 * y; });
    const RawDataInfo cool = rampFrame(w, h, 2500, 3100);
    for (bool preMemory : {false, true}) {
        SCOPED_TRACE(preMemory);
        // Builds a stage that has seen no other frame, as the reference for the one that is used
        // again and again.
        auto fresh = [&](uint32_t type, const RawDataInfo& raw) {
            std::unique_ptr<ISPProcess> s = stage(w, h);
            s->setPaletteConfig(palette(type));
            s->setAlarmColoingConfig(l1, l2);
            return s->process(raw);
        };
        std::unique_ptr<ISPProcess> s = stage(w, h);
        s->setPreMemEnabled(preMemory);
        ASSERT_TRUE(s->setAlarmColoingConfig(l1, l2));
        const IRImage first = s->process(hot);
        ASSERT_NE(first.image.data.data, nullptr);
        const std::vector<uint8_t> table = bytes(first.ispData);
        const std::vector<uint8_t> picture = bytes(first.image.data);
        // The table ends at 16383, so hotter counts take its last entry.
        for (size_t i = 0; i < picture.size(); ++i)
            ASSERT_EQ(picture[i], table[std::min<uint16_t>(sample(hot, i), 16383)]) << i;

        // Anything left over from the hot frame, in the histogram or in the buffers, would move
        // the window and show as a difference from the fresh stage.
        const IRImage second = s->process(cool);
        const IRImage reference = fresh(1, cool);
        EXPECT_EQ(bytes(second.image.data), bytes(reference.image.data));
        EXPECT_EQ(bytes(second.ispData), bytes(reference.ispData));

        // Alarm colouring after plain frames classifies the counts as they came.
        ASSERT_TRUE(s->setPaletteConfig(palette(131)));
        // The plain frames before may have limited their counts for the table lookup; the alarm
        // classes must still be taken from the unlimited ones.
        const IRImage alarm = s->process(hot);
        const IRImage alarmReference = fresh(131, hot);
        ASSERT_NE(alarm.entity, nullptr);
        EXPECT_EQ(bytes(alarm.image.data), bytes(alarmReference.image.data));
        const std::vector<uint8_t> map = bytes(alarm.entity->classMap);
        EXPECT_EQ(map, bytes(alarmReference.entity->classMap));
        for (size_t i = 0; i < map.size(); ++i)
            ASSERT_EQ(map[i], classOf(ISPProcess::convertToAlamType(131), sample(hot, i), l1, l2)) << i;
        EXPECT_EQ(alarm.entity->barValues, alarmReference.entity->barValues);
    }
}

// ---------------------------------------------------------------------------------------
// Detail and noise

TEST_F(IspTest, EnhancementFlagGivesADetailPictureAndLeavesTheGreyAlone)
{
    const int w = 64, h = 48;
    // A ramp alone has little fine structure, so a checkerboard of 4-pixel squares, 300 counts
    // high, gives the detail filter something to find.
    const RawDataInfo raw = rawFrame(w, h, [](int x, int y) { return 2000 + 40 * x + ((x / 4 + y / 4) % 2) * 300; });
    std::unique_ptr<ISPProcess> plain = stage(w, h);
    const IRImage reference = plain->process(raw);

    std::unique_ptr<ISPProcess> s = stage(w, h);
    EnhancementParameters e;
    e.sharpening = 50;
    ASSERT_TRUE(s->setEnhancementConfig(e));
    ASSERT_TRUE(s->setPaletteConfig(palette(1, true)));
    const IRImage out = s->process(raw);
    ASSERT_EQ(out.detail.format, 1);
    ASSERT_EQ(out.detail.width, w);
    ASSERT_EQ(out.detail.height, h);
    ASSERT_EQ(out.detail.data.length, uint64_t(w) * h);
    const std::vector<uint8_t> detail = bytes(out.detail.data);
    // 128 stands for no detail, so a picture filled with it would mean that the filter did
    // nothing.
    EXPECT_NE(std::count(detail.begin(), detail.end(), 128), w * h); // there is detail
    EXPECT_EQ(bytes(out.image.data), bytes(reference.image.data)); // 538 = 1: no detail added

    // The sharpening of 50 is still set. With the flag off, the detail goes into the grey picture
    // and no separate one is returned.
    ASSERT_TRUE(s->setPaletteConfig(palette(1, false)));
    const IRImage sharpened = s->process(raw);
    EXPECT_EQ(sharpened.detail.data.data, nullptr);
    EXPECT_NE(bytes(sharpened.image.data), bytes(reference.image.data));
}

TEST_F(IspTest, SpatialNoiseFilterRemovesImpulsesAndKeepsEdges)
{
    const int w = 64, h = 48;
    // The hot pixels are at least five rows or seven columns apart, so no small neighbourhood
    // holds two of them. Columns 31 and 32 are kept free because the edge is checked there.
    auto isImpulse = [](int x, int y) { return x % 7 == 3 && y % 5 == 2 && x != 31 && x != 32; };
    // A step edge at x = 32 (left dark, right bright) with isolated hot pixels.
    const RawDataInfo raw = rawFrame(w, h, [&](int x, int y) { return isImpulse(x, y) ? 16000 : (x < 32 ? 2000 : 4000); });
    std::unique_ptr<ISPProcess> s = stage(w, h);
    // A fixed window keeps the table the same with and without the filter, so levels of the two
    // pictures can be compared directly. An automatic one would shift as soon as the hot pixels
    // were gone.
    ASSERT_TRUE(s->setAGCConfig(AGCParameters{AGCParameters::LinearAlgo, AGCParameters::ManualMode, {0, 0}}));
    ASSERT_TRUE(s->setManualAGCConfig(0, 16383));
    const IRImage before = s->process(raw);
    DNRParameters dnr;
    dnr.strength[1] = 50;
    ASSERT_TRUE(s->set3DNRConfig(dnr));
    ASSERT_TRUE(s->set3DNRSnfEnable(true));
    const IRImage after = s->process(raw);
    const std::vector<uint8_t> a = bytes(before.image.data), b = bytes(after.image.data);
    // Dark is read at (0, 0), bright at the end of row 0 and hot at (3, 2), the first impulse. On
    // the line from 0 to 16383 they come to about 31, 62 and 249.
    const uint8_t dark = a[0], bright = a[w - 1], hot = a[size_t(2) * w + 3];
    ASSERT_GT(hot, bright);
    EXPECT_GT(std::count(a.begin(), a.end(), hot), 0);
    EXPECT_EQ(std::count(b.begin(), b.end(), hot), 0);
    for (int y = 0; y < h; ++y) {
        // A filter that averaged across the edge would pull columns 31 and 32 towards each other.
        EXPECT_EQ(b[size_t(y) * w + 31], dark) << y;
        EXPECT_EQ(b[size_t(y) * w + 32], bright) << y;
    }
}

// ---------------------------------------------------------------------------------------
// Threads

TEST_F(IspTest, ThousandFramesWithTheGainStepOnThePool)
{
    std::unique_ptr<ISPProcess> s = stage(32, 24);
    s->setPreMemEnabled(true);
    EnhancementParameters e;
    e.sharpening = 30;
    s->setEnhancementConfig(e);
    s->setPaletteConfig(palette(1, true)); // detail written while AGC_RUN runs
    for (int i = 0; i < 1000; ++i) {
        // The ramp moves up by one count per frame, so window and table have to be worked out anew
        // each time.
        const IRImage out = s->process(rampFrame(32, 24, 1000 + i, 5000 + i));
        ASSERT_NE(out.image.data.data, nullptr) << i;
    }
}

TEST_F(IspTest, AsynProcessReportsThroughThePostCallBack)
{
    std::unique_ptr<ISPProcess> s = stage(32, 24);
    auto* next = new CountingFilter;
    s->setNextProcessFilter(next);
    std::vector<int> reported;
    s->setPostCallBack([&reported](IRImage& f) { reported.push_back(f.image.width); });
    EXPECT_TRUE(s->asynProcess(rampFrame(32, 24, 1000, 2000)));
    // A refused frame still returns true and still reports, but with the empty result, whose width
    // is 0. A caller has to tell failure from the frame in the callback.
    EXPECT_TRUE(s->asynProcess(rampFrame(31, 24, 1000, 2000)));
    // The list is read without waiting or a lock, which works because the callback has run by the
    // time asynProcess returns.
    EXPECT_EQ(reported, (std::vector<int>{32, 0}));
    EXPECT_EQ(next->frames.load(), 1);
}

// Records the tag of every frame it receives; reports its own deletion.
struct TagRecorder : CustomProcessFilter {
    // The log is shared by all recorders and stays alive as long as one of them does; onDelete may
    // be left empty.
    TagRecorder(int tag, std::shared_ptr<std::vector<int>> log, std::function<void()> onDelete = nullptr)
        : tag(tag), log(std::move(log)), onDelete(std::move(onDelete)) {}
    ~TagRecorder() override
    {
        if (onDelete)
            onDelete();
    }
    IRImage process(const IRImage& in) override
    {
        log->push_back(tag);
        return in;
    }
    int tag;
    std::shared_ptr<std::vector<int>> log;
    std::function<void()> onDelete;
};

TEST_F(IspTest, WrapperRunsOperationsInOrderOnTheStageHeldThen)
{
    auto log = std::make_shared<std::vector<int>>(); // written by the group's tasks only
    // Promise and log are declared outside the block because the wrapper's tasks can still use
    // them after the wrapper itself is gone.
    std::promise<void> lastDeleted;
    std::future<void> finished = lastDeleted.get_future();
    {
        AsynISPProcessWrapper wrapper;
        // The wrapper takes over the stage, hence release().
        wrapper.setISPProcess(stage(32, 24).release());
        for (int i = 0; i < 50; ++i) {
            // Each frame goes through the filter installed just before it.
            wrapper.setNextProcessFilter(new TagRecorder(i, log));
            // If this overtook the next setNextProcessFilter, the frame would be logged under the
            // wrong tag; the order of the tags thus proves the order of the operations.
            wrapper.asynProcess(rampFrame(32, 24, 1000 + i, 3000));
        }
        wrapper.setManualAGCConfig(100, 2000);
        wrapper.setAlarmColoingConfig(1, 2);
        wrapper.setAGCConfig(AGCParameters());
        wrapper.set3DNRConfig(DNRParameters());
        wrapper.setEnhancementConfig(EnhancementParameters());
        wrapper.setPostCallBack([](IRImage&) {});
        // A 16 x 8 frame is refused by the first stage and taken by the second.
        wrapper.setISPProcess(stage(16, 8).release());
        // Installed after the stage was replaced, so it belongs to the second stage. Its deletion
        // is the last event of interest and fulfils the promise.
        wrapper.setNextProcessFilter(new TagRecorder(100, log, [&lastDeleted] { lastDeleted.set_value(); }));
        wrapper.asynProcess(rampFrame(16, 8, 1000, 3000));
    } // the teardown deletes the second stage and with it the last recorder
    // Waits until the last recorder is deleted; only then is the log complete and free to be read
    // without a lock.
    finished.get();
    std::vector<int> expected(50);
    for (int i = 0; i < 50; ++i)
        expected[i] = i;
    expected.push_back(100);
    // A frame run on the wrong stage would be refused for its size and its tag would be missing
    // here.
    EXPECT_EQ(*log, expected);
}

} // namespace

namespace {

// The debug outputs go to ./ImageDebugInfo of the working folder.
TEST_F(IspTest, DebugOutputsTimingsAndDumps)
{
    namespace fs = std::filesystem;
    // The working folder belongs to the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    const fs::path previous = fs::current_path();
    // A folder of this run alone (another run's process may have had the same id).
    std::string pattern = (fs::temp_directory_path() / "ia_isp_debug_XXXXXX").string();
    // mkdtemp writes the real name over the X characters in place, which is why the path is taken
    // from pattern afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    fs::current_path(folder);
    {
        // The inner block ends the stage before the folder is left and deleted.
        std::unique_ptr<ISPProcess> s = stage(16, 8);
        s->setDebugEnabled();
        // Enabling twice must neither switch the outputs off again nor double the lines in the
        // log.
        s->setDebugEnabled();
        const RawDataInfo raw = rampFrame(16, 8, 1000, 2000);
        const IRImage out = s->process(raw);
        ASSERT_NE(out.image.data.data, nullptr);
        EXPECT_EQ(fs::file_size("ImageDebugInfo/Raw.bin"), 16u * 8 * 2);
        EXPECT_EQ(fs::file_size("ImageDebugInfo/8bit.bin"), 16u * 8);
        std::ifstream log("ImageDebugInfo/funcTime.txt");
        std::vector<std::string> names;
        std::string line;
        // Keeps each line up to its closing bracket and drops the time after it, which differs
        // from run to run. A line without a bracket becomes an empty name and fails the
        // comparison.
        while (std::getline(log, line))
            names.push_back(line.substr(0, line.find(']') + 1));
        EXPECT_EQ(names, (std::vector<std::string>{"[IFR_ISP_Process]", "[DDE_V3_AddHfDetail]", "[NR_V2_1_Filter8bit]",
                                                   "[ColorBarCalc_Process]"}));
    }
    fs::current_path(previous);
    fs::remove_all(folder);
}

} // namespace
