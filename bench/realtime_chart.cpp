// One redraw of the live camera's time chart on a full model: 216,000 samples (six hours at
// 10 Hz) of six shown curves, the whole range visible, 900 x 200, offscreen. The chart redraws
// on every viewport change while the user drags, so one redraw is compared with a 33 ms frame.
// Counters: "median_ms" of 20 redraws and "budget" = median / 33 ms; aim below 1.
#include "app/ui/PublicChart/View/realtimechart.h"
#include "app/ui/PublicChart/View/sourcedatamodel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QSettings>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kCapacity = 216000, kCurves = 6;
constexpr double kFrameSeconds = 0.033;

void ensureApp()
{
    static int argc = 1;
    static char name[] = "realtime_chart";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        // The unit setting is read from a settings store of the run's own.
        static QTemporaryDir settings;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    }
}

void BM_RealTimeChart_DrawFullModel(benchmark::State& state)
{
    ensureApp();
    using namespace publicchartwork;
    SourceDataModel model(kCapacity);
    std::vector<std::string> keys;
    for (int r = 0; r < kCurves; ++r) {
        const std::string name = "R" + std::to_string(r);
        model.registerRule(name);
        keys.push_back(makeSeriesKey(name, 0));
    }
    std::mt19937 rng(7);
    std::normal_distribution<double> step(0, 0.05);
    std::vector<double> level(kCurves);
    for (int r = 0; r < kCurves; ++r)
        level[r] = 20 + 3 * r;
    const int64_t t0 = 1767225600000LL;
    for (int i = 0; i < kCapacity; ++i) {
        SampleRecord sample;
        for (int r = 0; r < kCurves; ++r)
            sample[keys[static_cast<size_t>(r)]] = (level[static_cast<size_t>(r)] += step(rng));
        model.appendSample(t0 + static_cast<int64_t>(i) * 100, sample);
    }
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
