// The Ispora and Tintalert stand-ins called directly: parameter-set parsing, refusals and the
// test control.
#include "platform/ispora/ispora.h"
#include "platform/tintalert/tintalert.h"
#include "platform/visfuse/visfuse.h"
#include "tests/fixtures/ia_zip_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

class IsporaInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ispora::TestControl::reset();
        IFR_ISP_CREATE_PARAM create{8, 4, 0, 0};
        ASSERT_EQ(IFR_ISP_GetMemSize(&create, tab), 0);
        ASSERT_EQ(IFR_ISP_AllocMemTab(tab, 2), 0);
        ASSERT_EQ(IFR_ISP_Create(&create, tab, &handle), 0);
    }
    void TearDown() override
    {
        IFR_ISP_FreeMemTab(tab, 2);
        Ispora::TestControl::reset();
    }
    int32_t get(int32_t key)
    {
        IFR_ISP_CONFIG_PAIR pair{key, -99};
        EXPECT_EQ(IFR_ISP_GetConfig(handle, 1, &pair, sizeof pair), 0);
        return pair.value;
    }
    IFR_MEM_TAB tab[2] = {};
    void* handle = nullptr;
};

TEST_F(IsporaInstance, ParameterSetsAreCheckedBeforeAnythingIsApplied)
{
    std::vector<uint8_t> good = iafixtures::isporaParameterSet({{768, 70}, {770, 20}});
    EXPECT_EQ(IFR_ISP_SetConfig(handle, 3, good.data(), uint32_t(good.size())), 0);
    EXPECT_EQ(get(768), 70);
    EXPECT_EQ(get(770), 20);

    std::vector<uint8_t> unknownKey = iafixtures::isporaParameterSet({{768, 10}, {999, 1}});
    std::vector<uint8_t> shortPairs = iafixtures::isporaParameterSet({{768, 10}, {770, 5}});
    shortPairs.resize(shortPairs.size() - 1);
    std::vector<uint8_t> hugeCount = iafixtures::isporaParameterSet({{768, 10}});
    hugeCount[8] = 0xFF;
    hugeCount[11] = 0x7F;
    std::vector<uint8_t> badVersion = iafixtures::isporaParameterSet({{768, 10}});
    badVersion[4] = 2;
    std::vector<uint8_t> badMagic = iafixtures::isporaParameterSet({{768, 10}});
    badMagic[0] = 'X';
    for (const auto* bad : {&unknownKey, &shortPairs, &hugeCount, &badVersion, &badMagic}) {
        EXPECT_NE(IFR_ISP_SetConfig(handle, 3, bad->data(), uint32_t(bad->size())), 0);
        EXPECT_EQ(get(768), 70); // nothing applied
    }
    EXPECT_NE(IFR_ISP_SetConfig(handle, 3, good.data(), 11), 0);
    EXPECT_NE(IFR_ISP_SetConfig(handle, 3, nullptr, 12), 0);

    EXPECT_EQ(IFR_ISP_SetConfig(handle, 3, nullptr, 0), 0); // built-in parameters
    EXPECT_EQ(get(768), 50);
    EXPECT_EQ(get(770), 0);
    EXPECT_EQ(get(522), 1);
}

// A frame of one level (a wall, a camera just started) is drawn in the middle of the palette
// with either algorithm, in the automatic and in a manual window around it; a frame of two
// levels still spans the whole palette.
TEST_F(IsporaInstance, AUniformFrameTakesTheMiddleOfThePalette)
{
    struct Case
    {
        const char* name;
        int32_t algorithm; // 1 linear, 2 histogram
        std::vector<uint16_t> levels; // repeated over the frame
        uint8_t low, high; // the lowest and highest grey drawn
    };
    const Case cases[] = {
        {"linear, uniform", 1, {9000}, 128, 128},
        {"histogram, uniform", 2, {9000}, 128, 128},
        {"linear, two levels", 1, {9000, 9100}, 0, 255},
        {"histogram, two levels", 2, {9000, 9100}, 0, 255}, // the lowest level at the cold end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> set = iafixtures::isporaParameterSet({{522, c.algorithm}});
        ASSERT_EQ(IFR_ISP_SetConfig(handle, 3, set.data(), uint32_t(set.size())), 0);
        std::vector<uint16_t> raw(32), copy(32);
        for (size_t i = 0; i < raw.size(); ++i)
            raw[i] = copy[i] = c.levels[i * c.levels.size() / raw.size()];
        std::vector<uint8_t> work(32), picture(32), block(16384);
        IFR_ISP_OUTPUT output = {};
        output.work = work.data();
        output.picture = picture.data();
        output.ispBlock = block.data();
        IFR_ISP_INPUT input{8, 4, raw.data()}, second{8, 4, copy.data()};
        ASSERT_EQ(IFR_ISP_Process(handle, &input, 0, &output), 0);
        ASSERT_EQ(AGC_RUN(handle, &second, 0, &output), 0);
        EXPECT_EQ(*std::min_element(picture.begin(), picture.end()), c.low);
        EXPECT_EQ(*std::max_element(picture.begin(), picture.end()), c.high);
    }
}

TEST_F(IsporaInstance, UnknownKeysAndBadRecordsAreRefused)
{
    IFR_ISP_CONFIG_PAIR pair{4242, 1};
    EXPECT_NE(IFR_ISP_SetConfig(handle, 1, &pair, sizeof pair), 0);
    pair.key = 768;
    EXPECT_NE(IFR_ISP_SetConfig(handle, 1, &pair, 4), 0);
    EXPECT_NE(IFR_ISP_SetConfig(handle, 2, &pair, sizeof pair), 0);
    EXPECT_NE(IFR_ISP_SetConfig(nullptr, 1, &pair, sizeof pair), 0);
    int junk = 0;
    EXPECT_NE(IFR_ISP_SetConfig(&junk, 1, &pair, sizeof pair), 0); // not an instance
    uint8_t picture[32] = {};
    EXPECT_NE(NR_V2_1_Filter8bit(handle, 4, 8, picture), 0); // no frame processed yet
    EXPECT_NE(AGC_RUN(handle, nullptr, 0, nullptr), 0);
}

TEST_F(IsporaInstance, PlannedFailureHitsTheNthCallOnly)
{
    IFR_ISP_CONFIG_PAIR pair{768, 1};
    Ispora::TestControl::reset();
    Ispora::TestControl::failCall("IFR_ISP_SetConfig", 2);
    EXPECT_EQ(IFR_ISP_SetConfig(handle, 1, &pair, sizeof pair), 0);
    EXPECT_NE(IFR_ISP_SetConfig(handle, 1, &pair, sizeof pair), 0);
    EXPECT_EQ(IFR_ISP_SetConfig(handle, 1, &pair, sizeof pair), 0);
    const auto calls = Ispora::TestControl::calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].result, Ispora::kFailure);
    EXPECT_EQ(calls[1].key, 768);
}

TEST(IsporaSetUp, SizesAreChecked)
{
    IFR_MEM_TAB tab[2] = {};
    for (IFR_ISP_CREATE_PARAM p : {IFR_ISP_CREATE_PARAM{0, 4, 0, 0}, IFR_ISP_CREATE_PARAM{4, -1, 0, 0},
                                   IFR_ISP_CREATE_PARAM{Ispora::kMaxSide + 1, 4, 0, 0}})
        EXPECT_NE(IFR_ISP_GetMemSize(&p, tab), 0);
    IFR_ISP_CREATE_PARAM small{4, 4, 0, 0}, large{64, 64, 0, 0};
    ASSERT_EQ(IFR_ISP_GetMemSize(&small, tab), 0);
    ASSERT_EQ(IFR_ISP_AllocMemTab(tab, 2), 0);
    void* handle = nullptr;
    EXPECT_NE(IFR_ISP_Create(&large, tab, &handle), 0); // memory too small for that size
    IFR_ISP_FreeMemTab(tab, 2);
}

TEST(TintalertColourBar, PointersAndSizeAreChecked)
{
    Tintalert::TestControl::reset();
    CE_SIZE size{8, 4};
    CE_MEM_TAB tab[2] = {};
    void* handle = nullptr;
    ASSERT_EQ(CE_GetMemSize(&size, tab), 0);
    ASSERT_EQ(CE_AllocMemTab(tab, 2), 0);
    ASSERT_EQ(CE_Create(&size, tab, &handle), 0);
    ASSERT_EQ(CE_SetConfig(handle, 3, nullptr, 0), 0);
    CE_CONFIG_PAIR type{16, 9};
    EXPECT_NE(CE_SetConfig(handle, 1, &type, sizeof type), 0); // no alarm type 9
    type.value = 1;
    EXPECT_EQ(CE_SetConfig(handle, 1, &type, sizeof type), 0);

    uint16_t raw[32];
    for (int i = 0; i < 32; ++i)
        raw[i] = uint16_t(i * 100);
    uint8_t map[32];
    uint32_t table[256];
    _CE_PARAMS params;
    std::memset(&params, 0, sizeof params);
    params.colorType = 1;
    params.width = 8;
    params.height = 4;
    params.alarmLevel1 = 1500;
    params.level1Grey = 200;
    _CE_ALG_COLORBARCALC_DATA data;
    std::memset(&data, 0, sizeof data);
    data.classMap = map;
    data.raw = raw;
    data.levelTable = table;
    ASSERT_EQ(CE_ColorBarCalc_Process(handle, &params, &data), 0);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(map[i], raw[i] > 1500 ? 1 : 0);
    EXPECT_EQ(data.firstLevel, 201);
    EXPECT_EQ(data.lastLevel, 255);
    EXPECT_EQ(data.anyPixel, 1);
    EXPECT_EQ(data.alarmType, 1);

    params.height = 5;
    EXPECT_NE(CE_ColorBarCalc_Process(handle, &params, &data), 0);
    params.height = 4;
    data.raw = nullptr;
    EXPECT_NE(CE_ColorBarCalc_Process(handle, &params, &data), 0);
    EXPECT_EQ(CE_FreeMemTab(tab, 2), 0);
    Tintalert::TestControl::reset();
}

} // namespace

namespace {

// Every setting at its extremes, then a frame through every call: nothing overflows.
TEST_F(IsporaInstance, ExtremeSettingsAreSafe)
{
    for (int32_t extreme : {INT32_MIN, INT32_MAX, -1}) {
        std::vector<std::pair<int32_t, int32_t>> pairs;
        for (int32_t key : {522, 523, 524, 525, 526, 527, 538, 768, 769, 770, 774, 775, 776, 1793, 1856})
            pairs.emplace_back(key, extreme);
        const std::vector<uint8_t> set = iafixtures::isporaParameterSet(pairs);
        ASSERT_EQ(IFR_ISP_SetConfig(handle, 3, set.data(), uint32_t(set.size())), 0);
        std::vector<uint16_t> raw(32), copy(32);
        for (int i = 0; i < 32; ++i)
            raw[i] = copy[i] = uint16_t(i * 2000);
        std::vector<uint8_t> work(32), picture(32), block(16384), detail(32);
        IFR_ISP_OUTPUT output = {};
        output.work = work.data();
        output.picture = picture.data();
        output.ispBlock = block.data();
        IFR_ISP_INPUT input{8, 4, raw.data()}, second{8, 4, copy.data()};
        for (int frame = 0; frame < 2; ++frame) {
            ASSERT_EQ(IFR_ISP_Process(handle, &input, 0, &output), 0);
            EXPECT_EQ(AGC_RUN(handle, &second, 0, &output), 0);
            EXPECT_EQ(DDE_V3_GetRawDetail(handle, raw.data(), detail.data()), 0);
            EXPECT_EQ(DDE_V3_AddHfDetail(handle, raw.data(), picture.data()), 0);
            EXPECT_EQ(NR_V2_1_Filter8bit(handle, 4, 8, picture.data()), 0);
        }
        for (int32_t key : {528, 529, 530, 531})
            get(key);
    }
}

} // namespace

// A control made to log only once a test takes it keeps nothing before (a program's live
// session would grow its log without end), and everything after a reset or a planned failure.
TEST(StandInControl, ALateLogStartsWhenATestTakesTheControl)
{
    StandIn::Control<StandIn::Call> late(false);
    late.record(StandIn::makeCall("First", 0));
    EXPECT_TRUE(late.calls().empty());
    late.reset();
    late.record(StandIn::makeCall("Second", 0));
    ASSERT_EQ(late.calls().size(), 1u);
    EXPECT_EQ(late.calls().front().function, "Second");

    StandIn::Control<StandIn::Call> planned(false);
    planned.failCall("Third", 1);
    planned.record(StandIn::makeCall("Third", -1));
    EXPECT_EQ(planned.calls().size(), 1u);

    StandIn::Control<StandIn::Call> early;
    early.record(StandIn::makeCall("Fourth", 0));
    EXPECT_EQ(early.calls().size(), 1u);
}

// The stand-ins that the picture pipeline calls every frame (palette colouring) or every
// picture (fusion) keep no call log in a process where no test has taken
// their control: a live session would otherwise hold tens of thousands of calls. The first
// part runs in a fresh process (the other tests of this program take the controls); once a
// test resets a control, its calls are logged again.
TEST(StandInControlDeathTest, PipelineStandInsLogOnlyOnceATestTakesThem)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        std::function<void()> call;   // one call that the stand-in logs (a refused one)
        std::function<size_t()> logged;
        std::function<void()> reset;
    };
    const Case cases[] = {
        {"tintalert", [] { CE_GetMemSize(nullptr, nullptr); },
         [] { return Tintalert::TestControl::calls().size(); }, [] { Tintalert::TestControl::reset(); }},
        {"visfuse", [] { OrvTVF_GetMemSize(nullptr, nullptr); },
         [] { return Visfuse::TestControl::calls().size(); }, [] { Visfuse::TestControl::reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                for (int i = 0; i < 100; ++i)
                    c.call();
                std::_Exit(c.logged() == 0 ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
        c.reset();
        c.call();
        EXPECT_EQ(c.logged(), 1u);
        c.reset();
    }
}
