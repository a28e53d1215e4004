// The frame ISP stage and the per-frame rule measurement of the base player control, on
// frames rendered from a known scene through the radiometric chain.
#include "ControlFixture.h"

#include "platform/ispora/ispora.h"
#include "platform/tintalert/tintalert.h"
#include "rvplayModule/include/RVPlayerLastError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>

using namespace ctltest;
using namespace OndraSDK;

namespace {

// The picture is small so that the tests stay quick, and the fixed corners used with it, such as
// (50, 40), must stay inside 0..63 by 0..47.
constexpr int kW = 64, kH = 48;

// Type 1 with id 0 is the rule over the whole picture. Its corners are inclusive, hence the minus
// one: 64 x 48 gives (0, 0) to (63, 47), which is 3072 points.
MeasureRule globalRule(int w = kW, int h = kH) { return sceneRule(1, 0, {{0, 0}, {w - 1, h - 1}}); }

// (key, value) of the configuration calls the stage sent to Ispora.
std::vector<std::pair<int, int>> sentPairs()
{
    // Pairs keep the order of the log and repeats stay in, so a key set twice since the last reset
    // appears twice.
    std::vector<std::pair<int, int>> out;
    for (const auto& c : Ispora::TestControl::calls())
        if (c.function == "IFR_ISP_SetConfig" && c.kind == 1)
            out.emplace_back(c.key, c.value);
    return out;
}

// True when the pair was sent at least once since the last reset, even if a later call gave the
// key another value. Tests that run the stage twice therefore reset the log between the runs.
bool sent(int key, int value)
{
    const auto pairs = sentPairs();
    return std::find(pairs.begin(), pairs.end(), std::make_pair(key, value)) != pairs.end();
}

// Ignores the value. It serves the checks that a key was not sent, where a missing pair alone
// would prove too little.
bool sentKey(int key)
{
    for (const auto& p : sentPairs())
        if (p.first == key)
            return true;
    return false;
}

// The statistics and grey calculator of a rule over a frame, measured directly.
struct Direct
{
    MeasurementStats stats;
    GrayCalculator calculator;
    // Returns 0 when the conversion fails. The failed expectation marks the test, which then goes
    // on comparing against that 0.
    uint16_t gray(double celsius) const
    {
        uint16_t g = 0;
        EXPECT_TRUE(calculator.gray(g, q13(celsius)));
        return g;
    }
};

// Builds a new analyser for each call, so the expected values owe nothing to what the control
// measured before. The returned calculator belongs to this rule's conditions, and another rule may
// map the same temperature to another grey.
Direct measureDirectly(const OndraRVFrame& frame, const MeasureRule& rule)
{
    Direct d;
    // The model comes first, then the rule's own conditions, and only then the statistics. The
    // function returns a value, so it cannot use the ASSERT macros, and a failed step does not end
    // it.
    TempAnalyzer analyzer(sceneInit(), frame.rawDataInfo);
    EXPECT_TRUE(analyzer.setModelConfig(sceneModel()));
    EXPECT_TRUE(analyzer.setExpertConfig(expertOf(rule)));
    d.calculator = analyzer.regionStatsETC(d.stats, RegionFactory::create(rule));
    EXPECT_FALSE(d.calculator.empty());
    return d;
}

// Each test gets a control equipped with a fake parser and drives the two steps by hand: isp()
// runs the picture stage, measure() the rules. They meet in the control's entity, where the
// measurement leaves the gain and alarm greys that the next stage run reads.
class IspMeasureTest : public ::testing::Test
{
protected:
    // The simulated libraries keep their call logs and planned failures outside the fixture, so
    // they are cleared before equip() starts to use them.
    void SetUp() override
    {
        Ispora::TestControl::reset();
        Tintalert::TestControl::reset();
        OndraTA::TestControl::reset();
        m_parser = std::make_shared<FakeParser>(kW, kH);
        equip(m_control, m_parser, kW, kH);
    }
    // Clears again, so that a planned failure no call has used up cannot reach a test that runs
    // later in the same process.
    void TearDown() override
    {
        Ispora::TestControl::reset();
        Tintalert::TestControl::reset();
        OndraTA::TestControl::reset();
    }

    // Hands out the record even when the stage fails, which lets a test check what a failed run
    // left in it. A new record per call keeps one frame's pictures out of the next one's checks.
    bool isp(const std::shared_ptr<OndraRVFrame>& frame, std::shared_ptr<OndraAnalysisDataCallBack>* out = nullptr,
             bool superResolution = false)
    {
        auto record = std::make_shared<OndraAnalysisDataCallBack>();
        PlayerEntity& e = m_control.entity();
        const bool ok = m_control.ispProcess(record, frame, superResolution ? e.ispProcessSRPtr : e.ispProcessPtr);
        if (out)
            *out = record;
        return ok;
    }

    // Uses the entity's own analyser, so besides returning the results it updates the gain and
    // alarm values that a later isp() call picks up.
    std::shared_ptr<OndraRVFrameMeasureDone> measure(const std::shared_ptr<OndraRVFrame>& frame)
    {
        return m_control.measureFrameRules(frame, m_control.entity().tempAnalyzerPtr);
    }

    TestControl m_control;
    std::shared_ptr<FakeParser> m_parser;
};

} // namespace

// A gain window given in degrees needs greys, and these exist only after a measurement. The first
// run therefore falls back to automatic gain, and the second sends the window that measure()
// stored in between.
TEST_F(IspMeasureTest, ManualGainWaitsForTheFirstMeasurement)
{
    FrameSpec spec;
    // In mode 3 only the lower end is taken from the settings, here 20 degrees. The upper end
    // becomes the frame's measured maximum, so the 60 below is not the value sent.
    spec.agcMode = 3;
    spec.manualLow = 20;
    spec.manualHigh = 60;
    spec.rules = {globalRule()};
    const auto frame = sceneFrame(spec);
    std::shared_ptr<OndraAnalysisDataCallBack> record;
    ASSERT_TRUE(isp(frame, &record));
    EXPECT_TRUE(sent(523, 0));   // automatic gain
    EXPECT_FALSE(sentKey(524));
    EXPECT_EQ(record->imageISPParams.tempRange.rangeFlag, frame->addLineCode);
    EXPECT_EQ(record->imageISPParams.tempRange.high, q13(150));
    ASSERT_NE(record->rgbImage.data.bytes(), nullptr);
    EXPECT_EQ(record->rgbImage.width, kW);

    ASSERT_TRUE(measure(frame));
    PlayerEntity& e = m_control.entity();
    // Read before the second run, so the pairs expected below are the ones the measurement stored.
    const uint16_t low = e.gainLowGrey.load();
    const uint16_t high = e.gainHighGrey.load();
    // A zero here would mean that the measurement fed nothing back, and the checks on the second
    // run would then prove nothing.
    ASSERT_NE(high, 0);
    // Without this the 523 = 0 of the first run would still be in the log beside the second run's
    // calls.
    Ispora::TestControl::reset();
    ASSERT_TRUE(isp(frame, &record));
    EXPECT_TRUE(sent(523, 1));   // the manual window
    EXPECT_TRUE(sent(525, low));
    EXPECT_TRUE(sent(524, high));
    EXPECT_EQ(record->imageISPParams.agcLowTemperature, e.gainLowTemperature.load());
    EXPECT_EQ(record->imageISPParams.agcHighTemperature, e.gainHighTemperature.load());
}

// With automatic gain the stage picks the grey range itself and writes it back to the entity. The
// alarm keys are sent only once an alarm grey is set.
TEST_F(IspMeasureTest, AutomaticGainLeavesItsGreyRangeAndAlarmsNeedAGrey)
{
    FrameSpec spec;
    const auto frame = sceneFrame(spec);
    PlayerEntity& e = m_control.entity();
    ASSERT_TRUE(isp(frame));
    uint16_t low = 0, high = 0;
    ASSERT_TRUE(e.ispProcessPtr->autoAGCRange(low, high));
    EXPECT_EQ(e.gainLowGrey.load(), low);
    EXPECT_EQ(e.gainHighGrey.load(), high);
    EXPECT_LT(low, high);
    EXPECT_FALSE(sentKey(526));

    // One grey is enough to switch the alarm call on. The other is then sent as it stands, which
    // is 0.
    e.alarmGrey1.store(5000);
    Ispora::TestControl::reset();
    ASSERT_TRUE(isp(frame));
    EXPECT_TRUE(sent(526, 5000));
    EXPECT_TRUE(sent(527, 0));
}

// The humidity palette reads its level temperature as the air temperature and its span as the
// humidity in 1/64 percent, so 50 % is 3200. Air at 25 degrees and 50 % gives a dew point near
// 13.85 degrees, which is marked through the alarm grey.
TEST_F(IspMeasureTest, HumidityPaletteMarksTheDewPointOfTheFirstRule)
{
    FrameSpec spec;
    spec.paletteType = ImagePaletteParameters::HumidityMode;
    auto frame = sceneFrame(spec);
    ImagePaletteParameters& palette = frame->imageProcessingParams.imagePaletteParams;
    palette.levelTemperature = q13(25);
    palette.levelSpan = 50 * 64;
    ASSERT_TRUE(isp(frame));
    EXPECT_FALSE(sentKey(526));   // no rule: no alarm call

    ImageHumidityModeParameters humidity;
    humidity.airTemperature = q13(25);
    humidity.humidity = 50 * 64;
    const int dewPoint = HumidityModeProcessFilter::toTemp(humidity);
    EXPECT_NEAR(dewPoint / kQ, 13.85, 0.01);
    const MeasureRule first = sceneRule(4, 3, {{2, 2}, {20, 20}});
    // The whole-picture rule stands second on purpose: the grey must come from the conditions of
    // the first rule in the list.
    frame->measureRuleInfo.rules = {first, globalRule()};
    const Direct direct = measureDirectly(*frame, first);
    uint16_t grey = 0;
    ASSERT_TRUE(direct.calculator.gray(grey, dewPoint));
    Ispora::TestControl::reset();
    ASSERT_TRUE(isp(frame));
    EXPECT_TRUE(sent(526, grey));
    EXPECT_TRUE(sent(527, 16384));
}

// A failing first process call must end the stage with false and a logged error. Both the picture
// and the palette table stay unset, so a receiver can tell this record from a finished one.
TEST_F(IspMeasureTest, EmptyStageResultFailsWithoutPictures)
{
    Ispora::TestControl::failCall("IFR_ISP_Process", 1);
    LogLines log;
    std::shared_ptr<OndraAnalysisDataCallBack> record;
    EXPECT_FALSE(isp(sceneFrame(FrameSpec()), &record));
    EXPECT_TRUE(log.contains("ispProcess error!"));
    EXPECT_EQ(record->rgbImage.data.bytes(), nullptr);
    EXPECT_EQ(record->paletteTable, nullptr);
}

TEST_F(IspMeasureTest, PaletteTableFollowsTheChain)
{
    FrameSpec spec;
    spec.paletteType = ImagePaletteParameters::IronRed2;
    const auto frame = sceneFrame(spec);
    std::shared_ptr<OndraAnalysisDataCallBack> record;
    ASSERT_TRUE(isp(frame, &record));
    PlayerEntity& e = m_control.entity();
    // Without super resolution the palette filter follows the stage directly. The cast yields null
    // for any other filter, so this also checks the shape of the chain.
    const auto* plain = dynamic_cast<const PaletteProcessFilter*>(e.ispProcessPtr->nextProcessFilter());
    ASSERT_NE(plain, nullptr);
    const SharedBlock lut = plain->pseudoColorLUT();
    ASSERT_FALSE(lut.isEmpty());
    // The filter's table is counted in bytes and the record's in 32-bit entries, hence the
    // division by 4.
    ASSERT_EQ(record->paletteTable->size(), size_t(lut.length / 4));
    EXPECT_EQ(std::memcmp(record->paletteTable->data(), lut.bytes(), size_t(lut.length)), 0);

    // With super resolution the palette reaches the filter behind the doubling filter and
    // the record carries no table.
    e.ispProcessSRPtr = newStage(kW, kH, 0);
    ASSERT_TRUE(m_control.setISROpened(true));
    ASSERT_TRUE(isp(frame, &record, true));   // takes the parked chain over
    ASSERT_TRUE(isp(frame, &record, true));
    // The chain is now stage, doubling filter, palette filter, so the palette is found one step
    // further on than before.
    IProcessFilter* doubling = e.ispProcessSRPtr->nextProcessFilter();
    ASSERT_NE(doubling, nullptr);
    const auto* behind = dynamic_cast<const PaletteProcessFilter*>(doubling->nextProcessFilter());
    ASSERT_NE(behind, nullptr);
    EXPECT_EQ(behind->paletteConfig()->paletteType, uint32_t(ImagePaletteParameters::IronRed2));
    // The table pointer is set here, unlike after a failed stage, but its 256 entries are zero.
    EXPECT_EQ(*record->paletteTable, std::vector<uint32_t>(256, 0u));
    EXPECT_EQ(record->rgbImage.width, 2 * kW);
}

// Results keep the order of the rules except that rule 0 moves to the end: ids 0, 1, 2 and ids 1,
// 0, 2 both come out as 1, 2, 0. An empty list is no error and gives an empty result.
TEST_F(IspMeasureTest, RulesAreMeasuredOnceInRuleOrderWithTheGlobalRuleLast)
{
    const MeasureRule a = sceneRule(4, 1, {{2, 2}, {30, 20}});
    const MeasureRule b = sceneRule(2, 2, {{40, 30}});
    struct Case {
        const char* name;
        std::vector<MeasureRule> rules;
        std::vector<uint32_t> ids;
    } cases[] = {
        {"global first", {globalRule(), a, b}, {1, 2, 0}},
        {"global in the middle", {a, globalRule(), b}, {1, 2, 0}},
        {"no global rule", {a, b}, {1, 2}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own control, so the zero gain temperature expected for the empty list
        // cannot be hidden by values left from an earlier case.
        TestControl control;
        equip(control, m_parser, kW, kH);
        FrameSpec spec;
        spec.rules = c.rules;
        const auto result = control.measureFrameRules(sceneFrame(spec), control.entity().tempAnalyzerPtr);
        ASSERT_TRUE(result);
        std::vector<uint32_t> ids;
        for (const SingleRuleMeasureResult& r : result->resultList) {
            ids.push_back(r.ruleId);
            EXPECT_FALSE(isFailedResult(r));
            EXPECT_NE(r.maxTemperature, 0);
        }
        EXPECT_EQ(ids, c.ids);
        if (c.rules.empty())
            EXPECT_EQ(control.entity().gainHighTemperature.load(), 0);
    }

    std::unique_ptr<TempAnalyzer> none;
    // Cleared first, so the code read below was set by the call without an analyser.
    OndraRVP::setLastError(0);
    EXPECT_EQ(m_control.measureFrameRules(sceneFrame(FrameSpec()), none), nullptr);
    EXPECT_EQ(OndraRVP::lastError(), 0xA006);
}

TEST_F(IspMeasureTest, FailedRuleKeepsItsIdAndMarkWhileTheOthersMeasure)
{
    FrameSpec spec;
    spec.rules = {globalRule(), sceneRule(4, 1, {{2, 2}, {30, 20}}), sceneRule(4, 2, {{10, 10}, {50, 40}})};
    // Only the first configuration call fails. The checks count one failed result and do not name
    // the rule, so they hold in whichever order the rules are measured.
    OndraTA::TestControl::failNth("setExpertConfig", 1);
    const auto result = measure(sceneFrame(spec));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->resultList.size(), 3u);
    int failed = 0;
    for (const SingleRuleMeasureResult& r : result->resultList) {
        if (isFailedResult(r)) {
            ++failed;
            EXPECT_EQ(r.maxTemperature, 0);
            EXPECT_EQ(r.averageTemperature, 0);
            EXPECT_TRUE(r.points.empty());
        } else {
            EXPECT_NE(r.averageTemperature, 0);
        }
    }
    EXPECT_EQ(failed, 1);
    // The failure changes neither the number nor the order of the results: the whole-picture rule
    // is still last.
    EXPECT_EQ(result->resultList[0].ruleId, 1u);
    EXPECT_EQ(result->resultList[1].ruleId, 2u);
    EXPECT_EQ(result->resultList[2].ruleId, 0u);
}

// Each mode takes the two ends of the gain range from different places: mode 2 both from the
// settings, mode 3 the upper from the measured maximum, mode 4 the lower from the measured
// minimum. The alarm greys are converted in every case.
TEST_F(IspMeasureTest, GlobalRuleFeedsTheGainAndAlarmRangesBack)
{
    struct Case {
        const char* name;
        int mode;
        const char* failing;   // OndraTA operation whose first call fails
        const char* warning;
    } cases[] = {
        {"manual", 2, nullptr, nullptr},
        {"upper automatic", 3, nullptr, nullptr},
        {"upper automatic, grey fails", 3, "gray", "Calculate AGC down limit failed in AGCModeUpLimitAuto mode!"},
        {"lower automatic", 4, nullptr, nullptr},
        {"lower automatic, grey fails", 4, "gray", "Calculate AGC up limit failed in AGCModeUpLimitAuto mode!"},
        {"automatic, conversion fails", 1, "calculate", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestControl control;
        equip(control, m_parser, kW, kH);
        FrameSpec spec;
        spec.agcMode = c.mode;
        spec.manualLow = 20;
        spec.manualHigh = 40;
        spec.rules = {globalRule()};
        auto frame = sceneFrame(spec);
        // The two colour temperatures of the palette are the source of the alarm greys: 30 degrees
        // for the first and 50 for the second.
        frame->imageProcessingParams.imagePaletteParams.colorLowTemperature = q13(30);
        frame->imageProcessingParams.imagePaletteParams.colorHighTemperature = q13(50);
        const Direct direct = measureDirectly(*frame, globalRule());
        // The direct measurement above runs through the same simulated library. Planning the
        // failure only after it makes the control's own first call fail.
        OndraTA::TestControl::reset();
        if (c.failing)
            OndraTA::TestControl::failNth(c.failing, 1);
        LogLines log;
        ASSERT_TRUE(control.measureFrameRules(frame, control.entity().tempAnalyzerPtr));
        const PlayerEntity& e = control.entity();
        if (c.warning)
            EXPECT_TRUE(log.contains(c.warning));
        switch (c.mode) {
        case 2:
            EXPECT_EQ(e.gainLowGrey.load(), direct.gray(20));
            EXPECT_EQ(e.gainHighGrey.load(), direct.gray(40));
            EXPECT_EQ(e.gainLowTemperature.load(), q13(20));
            EXPECT_EQ(e.gainHighTemperature.load(), q13(40));
            break;
        case 3:
            EXPECT_EQ(e.gainHighGrey.load(), direct.stats.maxGrey);
            EXPECT_EQ(e.gainHighTemperature.load(), direct.stats.maxTemp);
            EXPECT_EQ(e.gainLowTemperature.load(), q13(20));
            // When the conversion fails the grey becomes 0 but the temperature is still stored, so
            // the two can disagree.
            EXPECT_EQ(e.gainLowGrey.load(), c.failing ? 0 : direct.gray(20));
            break;
        case 4:
            EXPECT_EQ(e.gainLowGrey.load(), direct.stats.minGrey);
            EXPECT_EQ(e.gainLowTemperature.load(), direct.stats.minTemp);
            EXPECT_EQ(e.gainHighTemperature.load(), q13(40));
            EXPECT_EQ(e.gainHighGrey.load(), c.failing ? 0 : direct.gray(40));
            break;
        default:
            // Nothing converted: the frame's own range.
            EXPECT_EQ(e.gainLowTemperature.load(), direct.stats.minTemp);
            EXPECT_EQ(e.gainHighTemperature.load(), direct.stats.maxTemp);
        }
        // These hold in the cases with a failing grey too: only the first conversion fails, and
        // that one is the gain's.
        EXPECT_EQ(e.alarmGrey1.load(), direct.gray(30));
        EXPECT_EQ(e.alarmGrey2.load(), direct.gray(50));
    }
}

// Frames of different sizes measured one after another on the same thread: every rule's
// point list is its own frame's, pixel for pixel, as a fresh analyser lists them (the
// measurement reuses its point storage from frame to frame).
TEST_F(IspMeasureTest, SuccessiveFramesListTheirOwnPoints)
{
    // The order matters: a smaller frame after a larger one would show leftover points, and the
    // last size differs by a single row, 3008 points against 3072.
    struct Case {
        int w, h;
        double background;   // degrees; the same size twice differs in its background
    } cases[] = {{64, 48, 22.0}, {40, 30, 22.0}, {64, 48, 22.0}, {64, 48, 35.0}, {64, 47, 22.0}};
    for (const Case& c : cases) {
        const int w = c.w, h = c.h;
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(c.background));
        TestControl control;
        equip(control, std::make_shared<FakeParser>(w, h), w, h);
        FrameSpec spec;
        spec.w = w;
        spec.h = h;
        spec.rules = {globalRule(w, h), sceneRule(4, 1, {{3, 2}, {w - 5, h / 2}}), sceneRule(3, 2, {{1, 1}, {w - 2, h - 3}})};
        const auto frame = sceneFrame(spec);
        // sceneFrame() has already rendered its own scene, so the raw data is rendered again here
        // with the background of the case.
        OndraScene::Scene scene = testScene(w, h);
        scene.background = c.background;
        frame->rawDataInfo = OndraScene::renderRaw(scene, 0, OndraScene::CalibrationConstants{}, sceneModel(),
                                                   sceneExpert(), w, h);
        const auto result = control.measureFrameRules(frame, control.entity().tempAnalyzerPtr);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->resultList.size(), 3u);
        for (const SingleRuleMeasureResult& r : result->resultList) {
            SCOPED_TRACE(r.ruleId);
            const MeasureRule& rule = *std::find_if(spec.rules.begin(), spec.rules.end(),
                                                    [&](const MeasureRule& m) { return uint32_t(m.id) == r.ruleId; });
            const Direct direct = measureDirectly(*frame, rule);
            // Must hold before the loop, which indexes both lists with the same i.
            ASSERT_EQ(r.points.size(), direct.stats.points.size());
            if (rule.type == 1)
                ASSERT_EQ(r.points.size(), size_t(w) * size_t(h));
            // Differing points are counted and checked once, because an expectation per pixel
            // could report thousands of failures for one cause.
            size_t differing = 0;
            for (size_t i = 0; i < r.points.size(); ++i) {
                const StatsPoint& want = direct.stats.points[i];
                if (r.points[i].x != want.x || r.points[i].y != want.y || r.points[i].temperature != want.temp)
                    ++differing;
            }
            EXPECT_EQ(differing, 0u);
            EXPECT_EQ(r.maxTemperature, direct.stats.maxTemp);
            EXPECT_EQ(r.minTemperature, direct.stats.minTemp);
            EXPECT_EQ(r.averageTemperature, direct.stats.avgTemp);
        }
    }
}

// 33 rules over a 640 x 512 scene: every rule's extremes and mean within 0.05 degrees of
// the scene's own temperatures over the rule's pixels.
TEST_F(IspMeasureTest, ThirtyThreeRulesMatchTheScene)
{
    constexpr int w = 640, h = 512;
    TestControl control;
    equip(control, std::make_shared<FakeParser>(w, h), w, h);
    FrameSpec spec;
    spec.w = w;
    spec.h = h;
    spec.rules.push_back(globalRule(w, h));
    // The rectangles step diagonally through the picture. The last one, i = 11, runs from (515,
    // 360) to (575, 430) and is still inside 640 x 512.
    for (int i = 0; i < 12; ++i)
        spec.rules.push_back(sceneRule(4, 1 + i, {{20 + 45 * i, 30 + 30 * i}, {80 + 45 * i, 100 + 30 * i}}));
    // From i = 7 on the second corner lies above the first: y runs from 285 to 255 there. Regions
    // with swapped corners are thus measured as well.
    for (int i = 0; i < 10; ++i)
        spec.rules.push_back(sceneRule(3, 13 + i, {{10 + 20 * i, 5 + 40 * i}, {600 - 25 * i, 500 - 35 * i}}));
    for (int i = 0; i < 10; ++i)
        spec.rules.push_back(sceneRule(2, 23 + i, {{30 + 60 * i, 40 + 45 * i}}));
    const auto frame = sceneFrame(spec);
    const auto result = control.measureFrameRules(frame, control.entity().tempAnalyzerPtr);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->resultList.size(), 33u);
    const OndraScene::Scene scene = testScene(w, h);
    for (const SingleRuleMeasureResult& r : result->resultList) {
        SCOPED_TRACE(r.ruleId);
        const MeasureRule& rule = *std::find_if(spec.rules.begin(), spec.rules.end(),
                                                [&](const MeasureRule& m) { return uint32_t(m.id) == r.ruleId; });
        double lo = 1e9, hi = -1e9, sum = 0;
        size_t n = 0;
        for (const RegionPixel& p : RegionFactory::create(rule)->pixels()) {
            // Pixels a region lists outside the picture have no measured value, so they must not
            // count towards the expected mean either.
            if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h)
                continue;
            const double t = OndraScene::expectedTemperature(scene, p.x, p.y);
            lo = std::min(lo, t);
            hi = std::max(hi, t);
            sum += t;
            ++n;
        }
        ASSERT_GT(n, 0u);
        EXPECT_NEAR(r.maxTemperature / kQ, hi, 0.05);
        EXPECT_NEAR(r.minTemperature / kQ, lo, 0.05);
        EXPECT_NEAR(r.averageTemperature / kQ, sum / double(n), 0.05);
    }
}

// The humidity palette's stage step clones the analyser while the measurement on another
// thread reconfigures it.
TEST_F(IspMeasureTest, HumidityStageAndMeasurementShareTheAnalyserSafely)
{
    FrameSpec spec;
    spec.paletteType = ImagePaletteParameters::HumidityMode;
    spec.rules = {sceneRule(4, 1, {{2, 2}, {30, 20}}), globalRule()};
    const auto frame = sceneFrame(spec);
    // Both threads add to this counter, so it is atomic. The loops count failures and leave the
    // one expectation to the main thread after the join.
    std::atomic<int> failures{0};
    std::thread stage([&] {
        for (int i = 0; i < 1000; ++i)
            if (!isp(frame))
                ++failures;
    });
    for (int i = 0; i < 1000; ++i) {
        const auto result = measure(frame);
        if (!result || result->resultList.size() != 2)
            ++failures;
    }
    stage.join();
    EXPECT_EQ(failures.load(), 0);
}
