// The temperature entity: rules measured on rendered frames, the global rule's calculator and
// clone, object areas, and the refusals of records that do not fit.
#include "fuzz/frame_rule/frame_rule_input.h"
#include "tasks/lasterror.h"
#include "tests/app/control/analysis/frame/frame_fixtures.h"
#include "tests/fixtures/seeds_corpus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace frametest;

namespace entitytest {

class Entity : public ::testing::Test
{
protected:
    // Starts the library's call log afresh, so calls() counts from zero in each test, and drops
    // failures an earlier test armed.
    void SetUp() override { OndraTA::TestControl::reset(true); }
    void TearDown() override { OndraTA::TestControl::reset(false); }

    std::unique_ptr<TemperatureEntity> make(int32_t w, int32_t h)
    {
        auto entity = createTemperatureEntity(deviceRecord(w, h));
        EXPECT_TRUE(entity);
        // EXPECT, as a function with a return value cannot use ASSERT. The entity is given its
        // model here because the tests measure straight away.
        EXPECT_TRUE(configureModel(entity.get(), deviceRecord(w, h)));
        return entity;
    }

    static int calls(const std::string& operation)
    {
        // The list is held in a variable so that begin and end come from the same container.
        const auto all = OndraTA::TestControl::calls();
        return int(std::count_if(all.begin(), all.end(), [&](const auto& c) { return c.operation == operation; }));
    }
};

} // namespace entitytest

using namespace entitytest;

TEST_F(Entity, RectangleOnASmallFrame)
{
    // Columns 0..4: 10, 20, 30, 40, 50 degrees; every row alike.
    OndraScene::Scene scene;
    // Rectangles include both corners, so {3, 0, 3, 2} fills column 3 over three rows with 40
    // degrees.
    for (int x = 0; x < 5; ++x)
        scene.rects.push_back({x, 0, x, 2, 10.0 + 10.0 * x});
    const RawDataInfo raw = renderFrame(scene, 5, 3);
    auto entity = make(5, 3);
    FrameRuleResult result;
    FramePointRecord points;
    // Rule coordinates are thousandths of the span between the first and last pixel. Over five
    // columns 250 is column 1 and 750 is column 3; over three rows 0 to 1000 covers rows 0 to 2.
    ASSERT_TRUE(measureRule(entity.get(), result, points, raw, rule(4, 7, box(250, 0, 750, 1000))));
    // The box (1, 0)-(3, 2): nine points of 20, 30 and 40 degrees.
    EXPECT_EQ(points.w, 5);
    EXPECT_EQ(points.h, 3);
    ASSERT_TRUE(points.temperatures);
    ASSERT_EQ(points.temperatures->size(), 9u);
    const int32_t tolerance = q13(0.05);
    EXPECT_NEAR(result.max, q13(40), tolerance);
    EXPECT_NEAR(result.min, q13(20), tolerance);
    EXPECT_NEAR(result.avg, q13(30), tolerance);
    EXPECT_EQ(result.maxX, 750); // column 3 of 4
    EXPECT_EQ(result.minX, 250);
    // The rows are alike, so the maximum may be reported in any of the three, which are 0, 500 and
    // 1000 in rule coordinates.
    EXPECT_TRUE(result.maxY == 0 || result.maxY == 500 || result.maxY == 1000);
    // Points from the neighbouring columns of 10 or 50 degrees would show up here even if their
    // number were right.
    for (int32_t t : *points.temperatures)
        EXPECT_TRUE(std::abs(t - q13(20)) < tolerance || std::abs(t - q13(30)) < tolerance
                    || std::abs(t - q13(40)) < tolerance);
    EXPECT_EQ(result.areaFlag, 1);
}

TEST_F(Entity, PolygonUsesEveryPoint)
{
    // With 21 pixels a side, one pixel is exactly 50 thousandths, so the corners of the triangle
    // fall on pixels and the count below is exact.
    const int32_t w = 21, h = 21;
    const RawDataInfo raw = renderFrame(testScene(w, h), w, h);
    auto entity = make(w, h);
    // A triangle: with only two of its points it would not form a polygon at all.
    FrameRuleResult result;
    FramePointRecord points;
    ASSERT_TRUE(measureRule(entity.get(), result, points, raw, rule(5, 3, {{0, 0}, {1000, 0}, {0, 1000}})));
    ASSERT_TRUE(points.temperatures);
    // Rows 0..20 of the triangle x + y <= 20: 21 + 20 + ... + 1 pixels.
    EXPECT_EQ(points.temperatures->size(), 231u);
    EXPECT_EQ(result.areaFlag, 1); // an area rule; without lens data its area is 0
    EXPECT_EQ(result.area, 0u);
}

TEST_F(Entity, GlobalRuleRenewsTheCalculatorAndTheClone)
{
    const int32_t w = 32, h = 24;
    const RawDataInfo raw = renderFrame(testScene(w, h), w, h);
    auto entity = make(w, h);
    uint16_t grey = 0;
    EXPECT_FALSE(entity->calculator->gray(grey, q13(30))); // nothing measured yet
    EXPECT_FALSE(entity->globalAnalyser);

    FrameRuleResult result;
    FramePointRecord points;
    ASSERT_TRUE(measureRule(entity.get(), result, points, raw, globalRule()));
    EXPECT_TRUE(entity->calculator->gray(grey, q13(30)));
    EXPECT_TRUE(entity->globalAnalyser);
    // The global rule takes its own statistics call in place of regionStats, and makes one clone
    // per measurement.
    EXPECT_EQ(calls("regionStatsETC"), 1);
    EXPECT_EQ(calls("clone"), 1);
    EXPECT_EQ(calls("regionStats"), 0);
    EXPECT_NEAR(result.max, q13(85), q13(0.05));
    EXPECT_EQ(points.temperatures->size(), size_t(w * h));

    // A failing clone: the warning, and the measurement still stands.
    const auto previous = entity->globalAnalyser;
    // Armed after the first clone succeeded, so there is an earlier globalAnalyser that the
    // failure must leave in place.
    OndraTA::TestControl::failNth("clone", 1);
    MessageLog log;
    ASSERT_TRUE(measureRule(entity.get(), result, points, raw, globalRule()));
    EXPECT_EQ(log.count(QStringLiteral("Clone globalTempAnalyzerPtr failed!")), 1);
    EXPECT_EQ(entity->globalAnalyser, previous);
}

TEST_F(Entity, ObjectAreaOfAreaRules)
{
    const int32_t w = 10, h = 10;
    const RawDataInfo raw = renderFrame(testScene(w, h), w, h);
    auto entity = make(w, h);
    struct Case
    {
        int32_t type;
        int32_t focus;
        uint8_t flag;
        float area;
    };
    // The 10 x 10 frame gives 100 pixels, each (17 * 2 / 13) squared = 6.840236, so 684.0236 in
    // all; the 8192 scale of the two distances cancels out. A focus of 0 gives area 0 with the
    // flag still set, while a line has no area and clears the flag.
    for (const Case& c : {Case{4, 13 * 8192, 1, 684.023621f}, Case{4, 0, 1, 0.0f}, Case{3, 13 * 8192, 0, 0.0f}}) {
        SCOPED_TRACE(c.type);
        FrameMeasureRule r = c.type == 3 ? rule(3, 4, {{0, 0}, {1000, 1000}}) : rule(4, 4, box(0, 0, 1000, 1000));
        r.pixelSize = 17;
        r.focusDistance = c.focus;
        r.objectDistance = 2 * 8192;
        FrameRuleResult result;
        // All bits are set beforehand, so an area that measureRule() left unwritten, or wrote just
        // in its lower half, fails the checks below.
        result.area = ~0ull;
        FramePointRecord points;
        ASSERT_TRUE(measureRule(entity.get(), result, points, raw, r));
        EXPECT_EQ(result.areaFlag, c.flag);
        EXPECT_FLOAT_EQ(result.areaValue(), c.area);
        EXPECT_EQ(result.area >> 32, 0u);
    }
}

TEST_F(Entity, RecordsThatDoNotFitAreRefused)
{
    const int32_t w = 8, h = 6;
    const RawDataInfo raw = renderFrame(testScene(w, h), w, h);
    auto entity = make(w, h);
    FrameRuleResult result;
    FramePointRecord points;

    // Ten points with a count of 11: the count must be checked before it is used to read the
    // points.
    FrameMeasureRule tooMany = rule(5, 2, std::vector<MeasurePoint>(10, MeasurePoint{500, 500}));
    tooMany.pointCount = 11;
    Quillon::setLastError(0, 0);
    EXPECT_FALSE(measureRule(entity.get(), result, points, raw, tooMany));
    EXPECT_EQ(Quillon::lastErrorCode(), (Quillon::ErrorCode{12, 1}));

    RawDataInfo shortFrame;
    shortFrame.width = w;
    shortFrame.height = h;
    shortFrame.validBits = 14;
    shortFrame.data.assign(raw.data.bytes(), uint64_t(w * h * 2 - 2)); // its own buffer, one sample short
    Quillon::setLastError(0, 0);
    EXPECT_FALSE(measureRule(entity.get(), result, points, shortFrame, globalRule()));
    EXPECT_EQ(Quillon::lastErrorCode(), (Quillon::ErrorCode{12, 1}));
    // The length check comes before the library is handed the frame, so it never sees the short
    // buffer.
    EXPECT_EQ(calls("changeSrc"), 0);

    // Library refusals carry the library's code.
    for (const char* operation : {"changeSrc", "setExpertConfig", "regionStats"}) {
        SCOPED_TRACE(operation);
        OndraTA::TestControl::failNth(operation, 1);
        Quillon::setLastError(0, 0);
        EXPECT_FALSE(measureRule(entity.get(), result, points, raw, rule(2, 5, {{500, 500}})));
        EXPECT_EQ(Quillon::lastErrorCode(), (Quillon::ErrorCode{12, OndraTA::OutOfRange}));
    }
    EXPECT_FALSE(measureRule(nullptr, result, points, raw, globalRule()));
}

TEST_F(Entity, ModelAndCreation)
{
    FrameDeviceRecord device = deviceRecord(16, 12);
    auto entity = createTemperatureEntity(device);
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->width, 16);
    EXPECT_EQ(entity->height, 12);
    MeasureModelParameters model;
    ASSERT_TRUE(configureModel(entity.get(), device));
    // Reads the model back from the library, which shows that the device record's values arrived
    // there and not just that the call succeeded.
    ASSERT_TRUE(entity->analyser->modelConfig(model));
    EXPECT_EQ(model, sceneModel());

    device.config.humidity = 200; // refused by the library
    MessageLog log;
    Quillon::setLastError(0, 0);
    EXPECT_FALSE(configureModel(entity.get(), device));
    EXPECT_EQ(log.count(QStringLiteral("Set model config failed.")), 1);
    EXPECT_EQ(Quillon::lastErrorCode(), (Quillon::ErrorCode{12, OndraTA::OutOfRange}));

    // A width of zero yields a null entity, so callers have to check the pointer.
    EXPECT_FALSE(createTemperatureEntity(deviceRecord(0, 12)));
}

namespace {

std::vector<uint8_t> samplesOf(const RawDataInfo& raw)
{
    return std::vector<uint8_t>(raw.data.bytes(), raw.data.bytes() + raw.data.length);
}

// The seeds have to come out byte for byte the same on each run, as they are compared with the
// committed corpus. Changing a rule, a size or the scene here means renewing those files too.
SeedCorpus::Seeds frameRuleSeeds()
{
    const RawDataInfo small = renderFrame(testScene(8, 6), 8, 6);
    const RawDataInfo frame = renderFrame(testScene(32, 24), 32, 24);
    FrameMeasureRule area = rule(4, 4, box(100, 100, 900, 800));
    area.pixelSize = 17;
    area.focusDistance = 13 * 8192;
    area.objectDistance = 2 * 8192;
    FrameMeasureRule tooMany = rule(5, 5, {{0, 0}, {1000, 0}, {500, 1000}});
    // The count claims a fourth point that was not given.
    tooMany.pointCount = 4;
    std::vector<uint8_t> shortSamples = samplesOf(small);
    shortSamples.resize(shortSamples.size() - 2);
    return {
        {"global", FrameRuleInput::encode(globalRule(), 32, 24, samplesOf(frame))},
        {"rectangle_area", FrameRuleInput::encode(area, 8, 6, samplesOf(small))},
        {"polygon", FrameRuleInput::encode(rule(5, 2, {{0, 0}, {1000, 0}, {500, 1000}}), 8, 6, samplesOf(small))},
        {"line", FrameRuleInput::encode(rule(3, 3, {{0, 500}, {1000, 500}}), 8, 6, samplesOf(small))},
        {"point_count_too_high", FrameRuleInput::encode(tooMany, 8, 6, samplesOf(small))},
        {"short_frame", FrameRuleInput::encode(rule(2, 6, {{500, 500}}), 8, 6, shortSamples)},
        {"unknown_type", FrameRuleInput::encode(rule(12, 7, {{0, 0}, {1000, 1000}}), 8, 6, samplesOf(small))},
    };
}

} // namespace

TEST(FrameRuleSeeds, CorpusIsAsCommittedAndMeasuresAsExpected)
{
    const SeedCorpus::Seeds seeds = frameRuleSeeds();
    EXPECT_THAT(SeedCorpus::corpusFaults("frame_rule", seeds), testing::IsEmpty());
    // Decoding gives back the records the seeds were made from.
    auto entity = createTemperatureEntity(deviceRecord(32, 24));
    ASSERT_TRUE(configureModel(entity.get(), deviceRecord(32, 24)));
    // In the order of frameRuleSeeds(). A new seed needs an entry at the same position, or the
    // loop reads past the end.
    const std::vector<bool> measured = {true, true, true, true, false, false, false};
    for (size_t i = 0; i < seeds.size(); ++i) {
        SCOPED_TRACE(seeds[i].first);
        const FrameRuleInput::Input in = FrameRuleInput::decode(seeds[i].second.data(), seeds[i].second.size());
        FrameRuleResult result;
        FramePointRecord points;
        EXPECT_EQ(measureRule(entity.get(), result, points, in.raw, in.rule), measured[i]);
    }
}
