// One redraw of the video window's chart as its posted update runs it (drawChart, then the
// overview's drawViewPortControl) for one hour of video at 25 Hz (90,000 frames) with six shown
// curves, 900 x 240, the default visible fifth of the range. The chart follows playback, so one
// redraw is compared with a 33 ms frame. Counters: "median_ms" of 20 redraws and "budget" =
// median / 33 ms; aim below 1.
#include "app/ui/PublicChart/View/videoplaychart.h"
#include "bench/time_chart_bench.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kFrames = 90000, kCurves = 6;
constexpr double kFrameSeconds = 0.033;

void BM_VideoPlayChart_ScheduledRedraw(benchmark::State& state)
{
    TimeChartBench::ensureApp();
    using namespace publicchartwork;
    SourceDataModel model(kFrames);
    const qint64 origin = QDateTime(QDate(2022, 1, 1), QTime(0, 0, 0)).toMSecsSinceEpoch();
    std::vector<double> times(kFrames);
    std::vector<int64_t> frames(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        frames[static_cast<size_t>(i)] = origin + static_cast<qint64>(i) * 40;
        times[static_cast<size_t>(i)] = static_cast<double>(frames[static_cast<size_t>(i)]);
    }
    model.appendSamples(times);
    TimeChartBench::fillRandomWalk(model, kCurves, frames, 9);
    VideoPlayChart chart;
    chart.setDataModel(&model);
    chart.setDuration((times.back() - times.front()) / 1000.0);
    chart.show();
    chart.resize(900, 240);
    QApplication::processEvents();
    chart.updateFullRange();
    std::vector<double> seconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        chart.drawChart();
        chart.drawViewPortControl();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
    const double median = seconds[seconds.size() / 2];
    state.counters["median_ms"] = median * 1000;
    state.counters["budget"] = median / kFrameSeconds;
    const auto overview = Chart::TestControl::describe(chart.overviewChart());
    state.counters["overview_layers"] = static_cast<double>(overview.layers.size());
    if (!chart.chart() || overview.layers.size() < kCurves)
        state.SkipWithError("the chart or its overview was not drawn");
}
BENCHMARK(BM_VideoPlayChart_ScheduledRedraw)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
