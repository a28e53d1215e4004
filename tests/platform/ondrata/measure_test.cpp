/*
 * Measures temperatures in synthetic thermal frames and compares them with the scene they were
 * made from. renderRaw() turns a scene of known temperatures into raw samples, a TempAnalyzer
 * given the same calibration and parameters turns them back, and regions made from rules choose
 * the pixels. The analyzer keeps its frame and parameters between calls, so a test sets these
 * before it measures; failures answer false, or an empty calculator, and leave their code in
 * OndraTA::lastError(). Further tests cover float temperature matrices, grey snapshots, clones on
 * several threads and the summary that gives the statistics without the pixel list.
 */
#include "OndraTA/OndraTA.h"
#include "tests/platform/ondrata/rule_fixture.h"
#include "platform/ondrata/scene/Scene.h"
#include "rimage/OndraJPEG.h"
#include "tests/fixtures/rimage_v1_fixture.h"
#include "tests/fixtures/v1_picture_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

using namespace OndraSDK;

namespace {

// Fixed-point scale of temperatures and distances: 25 degrees are stored as 25 * 8192 = 204800,
// and a measured value is divided by it to get degrees.
constexpr double kQ = 8192.0;

RuleBaseInfo rule(int32_t type, const std::vector<std::pair<int, int>>& points, int32_t id = 1)
{
    return makeRule(type, points, id);
}

// Known temperatures for a 640 x 512 frame: the gradient in the bottom rows supplies the maximum,
// 120, and the disk the minimum, -5. Nothing but background lies left of column 100 above row 400,
// so the 64 x 48 and 16 x 16 frames rendered from it are a flat 22 degrees.
OndraScene::Scene testScene()
{
    OndraScene::Scene s;
    s.background = 22.0;
    s.gradients.push_back({0, 400, 639, 511, 0.0, 120.0});
    s.rects.push_back({100, 100, 199, 179, 85.0});
    s.disks.push_back({400.0, 200.0, 50.0, -5.0});
    return s;
}

MeasureModelParameters sceneModel()
{
    MeasureModelParameters m;
    m.iAmbientTempd3 = int32_t(25 * kQ);
    m.u8Humidity = 50;
    // 8192 is 1.0 in this scale.
    m.iOpticalTransmittanced3 = 8192;
    m.iOpticalTempd3 = int32_t(25 * kQ);
    return m;
}

MeasureExpertParameters sceneExpert()
{
    MeasureExpertParameters e;
    // Emissivity has a scale of its own, 65536 for 1.0, so 0.95 becomes 62259.2 and is rounded to
    // 62259.
    e.emissivity = uint32_t(std::lround(0.95 * 65536));
    e.distance = uint32_t(2 * kQ);
    e.reflectedTemperature = int32_t(20 * kQ);
    return e;
}

TempInitParameters ourInit()
{
    TempInitParameters init;
    // Built from the same default constants the renderer is given. With other constants the
    // analyzer would turn the samples into other temperatures than those rendered.
    init.calibrationData = OndraScene::makeCalibrationBlock(OndraScene::CalibrationConstants{});
    return init;
}

} // namespace

TEST(OndraTAMeasure, RenderedSceneIsMeasuredWithin005Degrees)
{
    const OndraScene::Scene scene = testScene();
    const RawDataInfo raw = OndraScene::renderRaw(scene, 0, OndraScene::CalibrationConstants{}, sceneModel(),
                                                  sceneExpert(), 640, 512);
    TempAnalyzer analyzer(ourInit(), mResolution{640, 512});
    ASSERT_TRUE(analyzer.changeSrc(raw));
    // The renderer used these same model and expert parameters. Only with equal values on both
    // sides does the way back lead to the scene's temperatures.
    ASSERT_TRUE(analyzer.setModelConfig(sceneModel()));
    ASSERT_TRUE(analyzer.setExpertConfig(sceneExpert()));

    MeasurementStats stats;
    // Rule type 1 takes no points and covers the whole frame, hence one entry per pixel below.
    ASSERT_TRUE(analyzer.regionStats(stats, RegionFactory::create(rule(1, {}))));
    ASSERT_EQ(stats.points.size(), size_t(640 * 512));
    // Only the largest deviation is kept, so a failure gives one message and not one for each of
    // the 327680 pixels.
    double worst = 0.0;
    for (const StatsPoint& p : stats.points)
        worst = std::max(worst, std::fabs(p.temp / kQ - OndraScene::expectedTemperature(scene, p.x, p.y)));
    EXPECT_LT(worst, 0.05);
    EXPECT_NEAR(stats.maxTemp / kQ, 120.0, 0.05);
    EXPECT_NEAR(stats.minTemp / kQ, -5.0, 0.05);

    ASSERT_TRUE(analyzer.regionStats(stats, RegionFactory::create(rule(4, {{110, 110}, {189, 169}}))));
    EXPECT_NEAR(stats.maxTemp / kQ, 85.0, 0.05);
    EXPECT_NEAR(stats.minTemp / kQ, 85.0, 0.05);
    EXPECT_NEAR(stats.avgTemp / kQ, 85.0, 0.05);
    // Half on the hot rectangle, half on the background.
    ASSERT_TRUE(analyzer.regionStats(stats, RegionFactory::create(rule(4, {{150, 120}, {249, 129}}))));
    EXPECT_NEAR(stats.maxTemp / kQ, 85.0, 0.05);
    EXPECT_NEAR(stats.minTemp / kQ, 22.0, 0.05);
    // The region is 100 columns wide: 150 to 199 lie on the 85 degree rectangle and 200 to 249 on
    // the background, so the mean is (85 + 22) / 2 = 53.5. The first background column is also the
    // expected minX.
    EXPECT_NEAR(stats.avgTemp / kQ, (85.0 + 22.0) / 2, 0.05);
    EXPECT_EQ(stats.maxX, 150u);   // first found on ties
    EXPECT_EQ(stats.maxY, 120u);
    EXPECT_EQ(stats.minX, 200u);
}

TEST(OndraTAMeasure, MovingHotSpotAndAddLines)
{
    OndraScene::Scene scene;
    scene.background = 20.0;
    scene.hotSpots.push_back({10.0, 10.0, 2.0, 3.0, 1.0, 200.0});
    EXPECT_EQ(OndraScene::expectedTemperature(scene, 10, 10, 0), 200.0);
    EXPECT_EQ(OndraScene::expectedTemperature(scene, 10, 10, 5), 20.0);
    // The spot moves by 3 columns and 1 row per frame, so after five frames it is at 10 + 15 = 25
    // and 10 + 5 = 15.
    EXPECT_EQ(OndraScene::expectedTemperature(scene, 25, 15, 5), 200.0);

    const std::vector<uint8_t> lines = OndraScene::makeAddLines(40, 23.5, 45.0, 3, true, 83);
    // Two lines of 40 samples with 2 bytes each make 160 bytes.
    ASSERT_EQ(lines.size(), 160u);
    // Puts a 16-bit word of the first line together from its bytes, low byte first.
    auto u16 = [&](size_t word) { return uint16_t(lines[2 * word] | lines[2 * word + 1] << 8); };
    auto u32 = [&](size_t word) {
        uint32_t v;
        // The second line begins at byte 80, that is 40 * 2. memcpy() reads the word without
        // asking for alignment.
        std::memcpy(&v, lines.data() + 80 + 4 * word, 4);
        return v;
    };
    EXPECT_EQ(u16(6), 1);
    EXPECT_EQ(u16(13), 3);
    EXPECT_EQ(u32(1), 83u);
    // Temperatures are stored here in thousandths: 23.5 becomes 23500.
    EXPECT_EQ(u32(4), 23500u);
    EXPECT_EQ(u32(5), 45000u);
    EXPECT_EQ(u32(7), 1u);
    EXPECT_EQ(OndraScene::makeAddLines(4, 1, 1, 1, true, 1).size(), 16u);   // narrow: what fits
}

// End to end: a radiometric picture of a known scene, written by the test builder, opened
// through the picture library and handed over as it comes (its raw record carries the
// samples' significant-bit count, 14), gives the scene's temperatures.
TEST(OndraTAMeasure, V1PictureGivesTheSceneTemperatures)
{
    constexpr int32_t kW = 64, kH = 48;
    OndraScene::Scene scene;
    scene.background = 22.0;
    scene.gradients.push_back({0, 36, 63, 47, 0.0, 120.0});
    scene.rects.push_back({8, 6, 27, 21, 85.0});
    scene.disks.push_back({46.0, 18.0, 9.0, -5.0});
    const RawDataInfo rendered = OndraScene::renderRaw(scene, 0, OndraScene::CalibrationConstants{}, sceneModel(),
                                                       sceneExpert(), kW, kH);

    // The builder's small V1 picture (64 x 48 raw) with the rendered samples in its raw block.
    v1fix::PictureSpec spec = rimage_fixtures::rimageSmallV1Spec();
    // Samples start 44 bytes into the raw block and take 64 * 48 * 2 = 6144 bytes. The size is
    // checked first because the copy below would otherwise write past the end of the block.
    ASSERT_GE(spec.rawBlock.size(), 44u + size_t(kW) * kH * 2);
    ASSERT_EQ(spec.rawBlock[6], 14);   // significant bits per sample
    // Overwrites the samples in place, so the block keeps its length and its first 44 bytes,
    // including the bit count just checked.
    std::memcpy(spec.rawBlock.data() + 44, rendered.data.bytes(), size_t(kW) * kH * 2);
    const v1fix::Bytes file = v1fix::build(spec).bytes;

    std::unique_ptr<ThermalImage> picture(createImage(BareBlock(file.data(), file.size())));
    ASSERT_TRUE(picture);
    const RawDataInfo raw = picture->rawDataInfo();
    ASSERT_EQ(raw.width, kW);
    ASSERT_EQ(raw.height, kH);
    EXPECT_EQ(raw.validBits, 14);

    TempAnalyzer analyzer(ourInit(), mResolution{kW, kH});
    ASSERT_TRUE(analyzer.changeSrc(raw)) << OndraTA::lastError();
    ASSERT_TRUE(analyzer.setModelConfig(sceneModel()));
    ASSERT_TRUE(analyzer.setExpertConfig(sceneExpert()));
    MeasurementStats stats;
    ASSERT_TRUE(analyzer.regionStats(stats, RegionFactory::create(rule(1, {}))));
    ASSERT_EQ(stats.points.size(), size_t(kW) * kH);
    for (const StatsPoint& p : stats.points) {
        const double expected = OndraScene::expectedTemperature(scene, p.x, p.y);
        // Stops at the first wrong pixel and names it, where EXPECT could print thousands of
        // lines.
        ASSERT_NEAR(p.temp / kQ, expected, 0.05) << p.x << "," << p.y;
    }
    EXPECT_NEAR(stats.maxTemp / kQ, 120.0, 0.05);
    EXPECT_NEAR(stats.minTemp / kQ, -5.0, 0.05);
}

TEST(OndraTAMeasure, SourceChecks)
{
    TempAnalyzer analyzer(TempInitParameters{}, mResolution{4, 4});
    MeasurementStats stats;
    EXPECT_FALSE(analyzer.regionStats(stats, RegionFactory::create(rule(1, {}))));
    EXPECT_EQ(OndraTA::lastError(), OndraTA::NoSourceFrame);
    EXPECT_FALSE(analyzer.regionStats(stats, nullptr));
    // Both the region and the frame are missing here; the code shows that the region is checked
    // first.
    EXPECT_EQ(OndraTA::lastError(), OndraTA::InvalidArgument);

    RawDataInfo raw;
    raw.width = 4;
    raw.height = 4;
    raw.validBits = 2;
    // A 4 x 4 frame of 16-bit samples needs 32 bytes.
    raw.data.allocate(31);
    EXPECT_FALSE(analyzer.changeSrc(raw));   // one byte short
    EXPECT_EQ(OndraTA::lastError(), OndraTA::BadBlock);
    raw.data.allocate(32);
    // The significant-bit count must be 1..16 (pictures and frames carry 14).
    for (uint8_t bits : {0, 17, 255}) {
        raw.validBits = bits;
        EXPECT_FALSE(analyzer.changeSrc(raw)) << int(bits);
        EXPECT_EQ(OndraTA::lastError(), OndraTA::BadBlock);
    }
    for (uint8_t bits : {1, 2, 14, 16}) {
        raw.validBits = bits;
        EXPECT_TRUE(analyzer.changeSrc(raw)) << int(bits);
    }
    raw.validBits = 14;
    raw.height = 0;
    EXPECT_FALSE(analyzer.changeSrc(raw));
    raw.height = 4;
    ASSERT_TRUE(analyzer.changeSrc(raw));
    EXPECT_TRUE(analyzer.regionStats(stats, RegionFactory::create(rule(1, {}))));
}

TEST(OndraTAMeasure, TemperatureMatrix)
{
    IRDataInfo matrix;
    matrix.width = 640;
    matrix.height = 480;
    matrix.data.allocate(640 * 480 * 4);
    double sum = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            float v = 20.0f + 0.01f * float(x) - 0.02f * float(y);
            if (x == 10 && y == 10)
                v = 300.0f;
            if (x == 11 && y == 10)
                v = std::numeric_limits<float>::quiet_NaN();
            if (x == 12 && y == 10)
                v = -std::numeric_limits<float>::infinity();
            // The expected sum leaves out the NaN and the infinity and rounds each value to the
            // fixed-point scale before adding, so the mean can be compared exactly and needs no
            // tolerance.
            if (!std::isnan(v) && std::isfinite(v))
                sum += std::round(double(v) * kQ);
            std::memcpy(matrix.data.bytes() + (size_t(y) * 640 + x) * 4, &v, 4);
        }
    }
    TempMatrix tm(matrix);
    MeasurementStats stats;
    ASSERT_TRUE(tm.regionStats(stats, RegionFactory::create(rule(1, {}))));
    // Two of the 307200 pixels are not finite and are left out of the points as well as the mean.
    EXPECT_EQ(stats.points.size(), size_t(640 * 480 - 2));
    EXPECT_EQ(stats.maxTemp, int32_t(300 * kQ));
    EXPECT_EQ(stats.maxX, 10u);
    EXPECT_EQ(stats.maxY, 10u);
    // Values rise with x and fall with y, so the lowest finite one is at (0, 479): 20 - 9.58 =
    // 10.42 degrees. The negative infinity at (12, 10) must not win.
    EXPECT_EQ(stats.minTemp, int32_t(std::lround(double(20.0f - 0.02f * 479.0f) * kQ)));
    EXPECT_EQ(stats.minX, 0u);
    EXPECT_EQ(stats.minY, 479u);
    EXPECT_EQ(stats.avgTemp, int32_t(std::llround(sum / (640.0 * 480 - 2))));
    // A matrix of temperatures has no raw samples, so the grey fields are 0.
    EXPECT_EQ(stats.maxGrey, 0);
    EXPECT_EQ(stats.minGrey, 0);

    // A region of NaN only, and a short block.
    EXPECT_FALSE(tm.regionStats(stats, RegionFactory::create(rule(2, {{11, 10}}))));
    EXPECT_EQ(OndraTA::lastError(), OndraTA::BadBlock);
    // Only the stated length shrinks, by one byte, which is enough to make the matrix too short
    // for its width and height.
    matrix.data.length -= 1;
    TempMatrix shortMatrix(matrix);
    EXPECT_FALSE(shortMatrix.regionStats(stats, RegionFactory::create(rule(1, {}))));
    EXPECT_EQ(OndraTA::lastError(), OndraTA::BadBlock);
}

TEST(OndraTAMeasure, GrayCalculatorSnapshot)
{
    GrayCalculator empty;
    // A marker value: the failed call must leave it as it is.
    uint16_t g = 99;
    EXPECT_TRUE(empty.empty());
    EXPECT_FALSE(empty.gray(g, 0));
    EXPECT_EQ(g, 99);

    const RawDataInfo raw = OndraScene::renderRaw(testScene(), 0, {}, sceneModel(), sceneExpert(), 64, 48);
    TempAnalyzer analyzer(ourInit(), raw);
    MeasurementStats stats;
    GrayCalculator calc = analyzer.regionStatsETC(stats, RegionFactory::create(rule(1, {})));
    ASSERT_FALSE(calc.empty());
    uint16_t before = 0;
    // Taken while the analyzer still has its initial expert parameters; setting others afterwards
    // is what makes the two snapshots differ.
    ASSERT_TRUE(calc.gray(before, int32_t(50 * kQ)));

    // Later parameter changes do not reach the snapshot; moving keeps it.
    ASSERT_TRUE(analyzer.setExpertConfig(sceneExpert()));
    GrayCalculator moved;
    moved = std::move(calc);
    uint16_t after = 0;
    ASSERT_TRUE(moved.gray(after, int32_t(50 * kQ)));
    EXPECT_EQ(after, before);
    // A calculator made after the change carries the new parameters, so the same 50 degrees give
    // another grey value. This proves that the change took effect and the old snapshot really kept
    // its own.
    ASSERT_TRUE(analyzer.regionStatsETC(stats, RegionFactory::create(rule(1, {}))).gray(after, int32_t(50 * kQ)));
    EXPECT_NE(after, before);

    // Out of range temperatures clamp to the grey scale.
    ASSERT_TRUE(moved.gray(g, int32_t(-273 * kQ)));
    EXPECT_EQ(g, 0);
    ASSERT_TRUE(moved.gray(g, int32_t(1999 * kQ)));
    // The top of the scale is 2^14 = 16384, one more than the largest 14-bit sample.
    EXPECT_EQ(g, 16384);

    // The frame is only 64 x 48, so a rectangle starting at (100, 100) has no pixel in it and the
    // calculator comes back empty.
    EXPECT_TRUE(analyzer.regionStatsETC(stats, RegionFactory::create(rule(4, {{100, 100}, {110, 110}}))).empty());
    EXPECT_EQ(OndraTA::lastError(), OndraTA::RegionOutside);
}

TEST(OndraTAMeasure, TestControlLogsAndFailsThePlannedCall)
{
    const RawDataInfo raw = OndraScene::renderRaw(testScene(), 0, {}, sceneModel(), sceneExpert(), 16, 16);
    TempAnalyzer analyzer(ourInit(), raw);
    const auto region = RegionFactory::create(rule(4, {{0, 0}, {3, 3}}, 12));
    // Passing true turns the recording of calls on. After the plain reset() at the end, a
    // successful call leaves the list empty.
    OndraTA::TestControl::reset(true);
    OndraTA::TestControl::failNth("regionStats", 2);
    MeasurementStats stats;
    EXPECT_TRUE(analyzer.regionStats(stats, region));
    EXPECT_FALSE(analyzer.regionStats(stats, region));
    EXPECT_EQ(OndraTA::lastError(), OndraTA::OutOfRange);
    EXPECT_TRUE(analyzer.regionStats(stats, region));   // only the planned call fails

    OndraTA::TestControl::failNth("setExpertConfig", 1);
    EXPECT_FALSE(analyzer.setExpertConfig(sceneExpert()));
    const auto calls = OndraTA::TestControl::calls();
    // Three regionStats calls and one setExpertConfig; the two that failed as planned are recorded
    // too.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].operation, "regionStats");
    EXPECT_EQ(calls[0].arguments, "type=4 id=12");
    EXPECT_EQ(calls[3].operation, "setExpertConfig");
    // The arguments are logged in their stored scales: 20 * 8192, 2 * 8192 and 0.95 * 65536
    // rounded.
    EXPECT_EQ(calls[3].arguments, "reflected=163840 distance=16384 emissivity=62259");
    OndraTA::TestControl::reset();
    EXPECT_TRUE(analyzer.setExpertConfig(sceneExpert()));
    EXPECT_TRUE(OndraTA::TestControl::calls().empty());
}

TEST(OndraTAMeasure, ClonesShareTheFrameAndMeasureAlikeOnEightThreads)
{
    const RawDataInfo raw = OndraScene::renderRaw(testScene(), 0, {}, sceneModel(), sceneExpert(), 160, 120);
    TempAnalyzer analyzer(ourInit(), mResolution{160, 120});
    ASSERT_TRUE(analyzer.changeSrc(raw));
    ASSERT_TRUE(analyzer.setModelConfig(sceneModel()));
    std::unique_ptr<TempAnalyzer> probe(analyzer.clone());
    ASSERT_TRUE(probe);
    // The clone points at the very same sample buffer, so a clone for each thread does not copy
    // the frame.
    EXPECT_EQ(probe->source().data.get(), raw.data.data.get());

    std::vector<std::shared_ptr<Region>> regions{RegionFactory::create(rule(1, {}, 0))};
    for (int i = 0; i < 32; ++i) {
        // x stays below 140 and y below 100. The widest region adds 19 columns and the tallest 15
        // rows, so the largest pixel is (158, 114) and all regions fit into the 160 x 120 frame.
        const int x = (i * 13) % 140, y = (i * 7) % 100;
        RuleBaseInfo r = i % 3 == 0 ? rule(4, {{x, y}, {x + 15, y + 15}}, i + 1)
                       : i % 3 == 1 ? rule(3, {{x, y}, {x + 19, y + 9}}, i + 1)
                                    : rule(2, {{x, y}}, i + 1);
        r.emissivity = 40000 + 500 * i;
        r.distance = 8192 * (i % 4);
        r.reflectedTemperature = int32_t((10 + i) * kQ);
        regions.push_back(RegionFactory::create(r));
    }
    // Entry 0 belongs to the whole-frame region and keeps the default parameters. The others
    // repeat the values of their rule, shifted by one: regions[i] was built from loop value i - 1.
    std::vector<MeasureExpertParameters> experts(regions.size());
    for (size_t i = 1; i < regions.size(); ++i) {
        experts[i].emissivity = 40000 + 500 * uint32_t(i - 1);
        experts[i].distance = 8192 * uint32_t((i - 1) % 4);
        experts[i].reflectedTemperature = int32_t((10 + int(i) - 1) * kQ);
    }

    auto measureAll = [&](TempAnalyzer& a, std::vector<MeasurementStats>& out) {
        out.resize(regions.size());
        bool ok = true;
        for (size_t i = 0; i < regions.size(); ++i) {
            // The call stands before && so that it runs even after an earlier failure. Each region
            // is measured right after its own parameters are set on the analyzer, which is why
            // threads must not share one.
            ok = a.setExpertConfig(experts[i]) && ok;
            ok = a.regionStats(out[i], regions[i]) && ok;
        }
        return ok;
    };
    std::vector<MeasurementStats> reference;
    ASSERT_TRUE(measureAll(*probe, reference));

    // One counter per thread: each thread writes only its own element, so no lock is needed, and
    // the main thread reads them after the joins.
    std::vector<int> mismatches(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // t is captured by value, as the loop changes it while the thread runs. The other captures
        // are references to locals, which the joins below keep alive long enough.
        threads.emplace_back([&, t] {
            std::unique_ptr<TempAnalyzer> own(analyzer.clone());
            std::vector<MeasurementStats> got;
            for (int round = 0; round < 200; ++round) {
                if (!measureAll(*own, got)) {
                    // A round that fails to measure counts as a mismatch and is not compared.
                    ++mismatches[t];
                    continue;
                }
                for (size_t i = 0; i < got.size(); ++i) {
                    if (got[i].maxTemp != reference[i].maxTemp || got[i].minTemp != reference[i].minTemp
                        || got[i].avgTemp != reference[i].avgTemp || got[i].points.size() != reference[i].points.size()
                        || got[i].maxX != reference[i].maxX || got[i].minY != reference[i].minY)
                        ++mismatches[t];
                }
            }
        });
    }
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

// The summary without points gives what the full statistics give, for every rule type, inside
// and across the frame's edges, on plateaus (ties: the first pixel found wins) and on noisy
// samples (many counts, so small regions convert pixel by pixel and large ones by table).
TEST(OndraTAMeasure, SummaryEqualsTheFullStatisticsForEveryRuleType)
{
    constexpr int32_t kW = 320, kH = 256;
    OndraScene::Scene scene;
    scene.background = 22.0;
    scene.gradients.push_back({0, 200, 319, 255, 0.0, 120.0});
    scene.rects.push_back({50, 50, 99, 89, 85.0});
    scene.disks.push_back({200.0, 100.0, 25.0, -5.0});
    const RawDataInfo plain =
        OndraScene::renderRaw(scene, 0, OndraScene::CalibrationConstants{}, sceneModel(), sceneExpert(), kW, kH);
    // Rendered a second time so that the noise goes into a buffer of its own and the plain frame
    // stays as it is.
    RawDataInfo noisy = OndraScene::renderRaw(scene, 0, OndraScene::CalibrationConstants{}, sceneModel(),
                                              sceneExpert(), kW, kH);
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same noise on each
    // run.
    uint32_t seed = 12345;
    for (int32_t i = 0; i < kW * kH; ++i) {
        seed = seed * 1664525u + 1013904223u;
        uint16_t raw;
        std::memcpy(&raw, noisy.data.bytes() + 2 * size_t(i), 2);
        // The top byte of the seed, 0 to 255, less 128 gives noise from -128 to 127. The sum is
        // held within 0 to 16383, so a sample of 16300 plus 127 becomes 16383 and stays a 14-bit
        // value.
        raw = uint16_t(std::min(16383, std::max(0, int(raw) + int(seed >> 24) - 128)));
        std::memcpy(noisy.data.bytes() + 2 * size_t(i), &raw, 2);
    }

    struct Case
    {
        const char* name;
        RuleBaseInfo rule;
    };
    // The frame ends at column 319 and row 255. The slanted line enters at the left and leaves at
    // the right, the second rectangle passes the right and bottom edges, and the circle passes the
    // left and bottom ones.
    const std::vector<Case> cases{
        {"global", rule(1, {}, 0)},
        {"point", rule(2, {{60, 60}})},
        {"line", rule(3, {{10, 40}, {300, 230}})},
        {"line leaving the frame", rule(3, {{-40, 120}, {400, 70}})},
        {"rectangle over the hot block", rule(4, {{40, 45}, {140, 120}})},
        {"rectangle across two edges", rule(4, {{290, 230}, {360, 300}})},
        {"polygon", rule(5, {{20, 20}, {180, 40}, {240, 200}, {100, 160}, {30, 230}})},
        {"ellipse", rule(6, {{160, 60}, {260, 140}})},
        {"circle across an edge", rule(7, {{-30, 180}, {60, 270}})},
        {"polyline", rule(8, {{5, 5}, {150, 90}, {60, 250}, {315, 130}})},
    };
    struct Frame
    {
        const char* name;
        const RawDataInfo* raw;
    };
    for (const Frame& frame : {Frame{"plain", &plain}, Frame{"noisy", &noisy}}) {
        TempAnalyzer analyzer(ourInit(), *frame.raw);
        ASSERT_TRUE(analyzer.setModelConfig(sceneModel()));
        ASSERT_TRUE(analyzer.setExpertConfig(sceneExpert()));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(frame.name) + ": " + c.name);
            const auto region = RegionFactory::create(c.rule);
            ASSERT_TRUE(region);
            MeasurementStats full;
            ASSERT_TRUE(analyzer.regionStats(full, region));
            ASSERT_FALSE(full.points.empty());
            // A statistics record reused from a full measurement loses its points.
            MeasurementStats summary = full;
            // The copy would equal the full result without any work, so the temperatures are
            // spoiled first; a summary that wrote none of them would fail the comparison.
            summary.maxTemp = summary.minTemp = summary.avgTemp = -1;
            ASSERT_TRUE(analyzer.regionSummary(summary, region));
            EXPECT_TRUE(summary.points.empty());
            // Puts the nine numbers into one list of a common type, so that a single comparison
            // covers them and a failure prints them all.
            const auto fields = [](const MeasurementStats& s) {
                return std::vector<int64_t>{s.maxGrey, s.minGrey, s.maxX, s.maxY, s.maxTemp,
                                            s.minX,    s.minY,    s.minTemp, s.avgTemp};
            };
            EXPECT_EQ(fields(summary), fields(full));

            MeasurementStats fullEtc, summaryEtc;
            const GrayCalculator fullCalculator = analyzer.regionStatsETC(fullEtc, region);
            const GrayCalculator summaryCalculator = analyzer.regionSummaryETC(summaryEtc, region);
            ASSERT_FALSE(summaryCalculator.empty());
            EXPECT_EQ(fields(summaryEtc), fields(fullEtc));
            EXPECT_TRUE(summaryEtc.points.empty());
            for (double celsius : {-10.0, 25.0, 90.0}) {
                // The two start out different, so they can agree only if both calls write a
                // result.
                uint16_t a = 0, b = 1;
                ASSERT_TRUE(fullCalculator.gray(a, int32_t(celsius * kQ)));
                ASSERT_TRUE(summaryCalculator.gray(b, int32_t(celsius * kQ)));
                EXPECT_EQ(a, b) << celsius;
            }
        }
    }
}

// The summary refuses what the full statistics refuse, with the same codes.
TEST(OndraTAMeasure, SummaryRefusals)
{
    const RawDataInfo raw = OndraScene::renderRaw(testScene(), 0, {}, sceneModel(), sceneExpert(), 64, 48);
    TempAnalyzer analyzer(ourInit(), raw);
    // This one knows its resolution but never gets a frame.
    TempAnalyzer empty(ourInit(), mResolution{64, 48});
    MeasurementStats stats;
    struct Case
    {
        const char* name;
        TempAnalyzer* analyzer;
        std::shared_ptr<Region> region;
        int code;
    };
    const std::vector<Case> cases{
        {"no region", &analyzer, nullptr, OndraTA::InvalidArgument},
        {"no frame", &empty, RegionFactory::create(rule(1, {})), OndraTA::NoSourceFrame},
        {"outside the frame", &analyzer, RegionFactory::create(rule(4, {{100, 100}, {110, 110}})),
         OndraTA::RegionOutside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.analyzer->regionStats(stats, c.region));
        // lastError() is read right after each call, before the next one can change it. The full
        // statistics go first and must give the listed code, otherwise comparing the summary with
        // them would mean nothing.
        ASSERT_EQ(OndraTA::lastError(), c.code);
        EXPECT_FALSE(c.analyzer->regionSummary(stats, c.region));
        EXPECT_EQ(OndraTA::lastError(), c.code);
        EXPECT_TRUE(c.analyzer->regionSummaryETC(stats, c.region).empty());
        EXPECT_EQ(OndraTA::lastError(), c.code);
    }
    OndraTA::TestControl::reset();
    // Plans for different operations stand side by side, and each one fails the next call of its
    // own name. The second regionSummary() below succeeds, as its plan is used up.
    OndraTA::TestControl::failNth("regionSummary", 1);
    OndraTA::TestControl::failNth("regionSummaryETC", 1);
    const auto whole = RegionFactory::create(rule(1, {}));
    EXPECT_FALSE(analyzer.regionSummary(stats, whole));
    EXPECT_TRUE(analyzer.regionSummaryETC(stats, whole).empty());
    EXPECT_TRUE(analyzer.regionSummary(stats, whole));
    OndraTA::TestControl::reset();
}
