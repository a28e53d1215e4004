// One frame's measurement as the player does it, on one thread: the global rule through
// regionStatsETC on the analyser, then 32 rules (64 x 64 rectangles, lines, points), each on
// its own clone with setModelConfig, setExpertConfig and regionStats. The counters give the
// time per frame as a fraction of the frame interval at 25 fps (40 ms) and 30 fps (33.3 ms).
#include "OndraTA/OndraTA.h"
#include "platform/ondrata/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace OndraSDK;

RuleBaseInfo makeRule(int type, std::vector<std::pair<int, int>> points, int id)
{
    RuleBaseInfo r;
    r.type = type;
    r.id = id;
    for (const auto& p : points)
        r.points.push_back(MeasurePoint{p.first, p.second});
    r.emissivity = 62259;
    r.distance = 2 * 8192;
    r.reflectedTemperature = 20 * 8192;
    return r;
}

void BM_FrameMeasurement(benchmark::State& state)
{
    OndraScene::Scene scene;
    scene.background = 22.0;
    scene.gradients.push_back({0, 400, 639, 511, 0.0, 120.0});
    scene.rects.push_back({100, 100, 199, 179, 85.0});
    scene.disks.push_back({400.0, 200.0, 50.0, -5.0});
    MeasureModelParameters model;
    model.iAmbientTempd3 = 25 * 8192;
    model.u8Humidity = 50;
    model.iOpticalTransmittanced3 = 8192;
    model.iOpticalTempd3 = 25 * 8192;
    MeasureExpertParameters expert;
    expert.emissivity = 62259;
    expert.distance = 2 * 8192;
    const RawDataInfo raw = OndraScene::renderRaw(scene, 0, {}, model, expert, 640, 512);

    TempInitParameters init;
    init.calibrationData = OndraScene::makeCalibrationBlock({});
    TempAnalyzer analyzer(init, mResolution{640, 512});
    analyzer.changeSrc(raw);
    analyzer.setModelConfig(model);

    RuleBaseInfo globalRule = makeRule(1, {}, 0);
    std::vector<RuleBaseInfo> rules;
    for (int i = 0; i < 32; ++i) {
        const int x = (i * 37) % 560, y = (i * 29) % 440;
        if (i % 3 == 0)
            rules.push_back(makeRule(4, {{x, y}, {x + 63, y + 63}}, i + 1));
        else if (i % 3 == 1)
            rules.push_back(makeRule(3, {{x, y}, {x + 63, y + 40}}, i + 1));
        else
            rules.push_back(makeRule(2, {{x, y}}, i + 1));
    }

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        MeasurementStats globalStats;
        analyzer.setExpertConfig(expertOf(globalRule));
        GrayCalculator calc = analyzer.regionStatsETC(globalStats, RegionFactory::create(globalRule));
        benchmark::DoNotOptimize(calc);
        for (const RuleBaseInfo& rule : rules) {
            std::unique_ptr<TempAnalyzer> copy(analyzer.clone());
            MeasurementStats stats;
            copy->setModelConfig(model);
            copy->setExpertConfig(expertOf(rule));
            copy->regionStats(stats, RegionFactory::create(rule));
            benchmark::DoNotOptimize(stats.avgTemp);
        }
    }
    // Wall time per frame as a share of the frame interval.
    const double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
        / double(state.iterations());
    state.counters["of40ms"] = perFrame / 0.040;
    state.counters["of33ms"] = perFrame / (1.0 / 30.0);
}
BENCHMARK(BM_FrameMeasurement)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
