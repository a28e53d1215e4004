// One redraw of the live camera's time chart on a full model: 216,000 samples (six hours at
// 10 Hz) of six shown curves, the whole range visible, 900 x 200, offscreen. The chart redraws
// on every viewport change while the user drags, so one redraw is compared with a 33 ms frame.
// Counters: "median_ms" of 20 redraws and "budget" = median / 33 ms; aim below 1.
#include "app/ui/PublicChart/View/realtimechart.h"
#include "bench/time_chart_bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kCapacity = 216000, kCurves = 6;
constexpr double kFrameSeconds = 0.033;

void BM_RealTimeChart_DrawFullModel(benchmark::State& state)
{
    TimeChartBench::ensureApp();
    using namespace publicchartwork;
    SourceDataModel model(kCapacity);
    std::vector<int64_t> times(kCapacity);
    for (int i = 0; i < kCapacity; ++i)
        times[static_cast<size_t>(i)] = 1767225600000LL + static_cast<int64_t>(i) * 100;
    TimeChartBench::fillRandomWalk(model, kCurves, times, 7);
    RealTimeChart chart;
    chart.setDataModel(&model);
    chart.resize(900, 200);
    // The range timer grows the full range to six hours; the whole range stays visible.
    for (int tick = 0; tick < 30; ++tick)
        QMetaObject::invokeMethod(&chart, "onChartUpdateTimer", Qt::DirectConnection);
    chart.viewer()->setViewPortLeft(0);
    chart.viewer()->setViewPortWidth(1);
    std::vector<double> seconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        chart.drawChart();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const auto d = Chart::TestControl::describe(chart.chart());
    int points = 0;
    for (const auto& layer : d.layers)
        for (const auto& set : layer.dataSets)
            points += set.count;
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
    const double median = seconds[seconds.size() / 2];
    state.counters["median_ms"] = median * 1000;
    state.counters["budget"] = median / kFrameSeconds;
    state.counters["points"] = points;
    if (points < kCurves * (kCapacity - 1))
        state.SkipWithError("not every point of the six curves was drawn");
}
BENCHMARK(BM_RealTimeChart_DrawFullModel)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
