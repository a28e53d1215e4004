// One mouse move over a chart shown by the kit's viewer: a 900 x 200 chart of six series of
// 216,000 points; the move handler clears the dynamic layer, draws the track line and six
// circles and calls updateDisplay. Compare the median of 100 moves with a 16 ms frame budget
// (60 Hz); the chart must not be rendered again per move (counter "renders" stays 0).
// Counters: "median_ms" of the moves and "budget" = median / 16 ms; target below 0.25.
#include "platform/chartkit/chartkit.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace {

constexpr int kSeries = 6, kPoints = 216000, kWidth = 900, kHeight = 200;
constexpr double kFrameSeconds = 0.016;

// The application object lives until the process ends (never destroyed: widgets and fonts
// may still refer to it while statics are torn down).
void ensureApp()
{
    static int argc = 1;
    static char name[] = "chartkit_viewer";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

void BM_ChartViewer_MouseMove(benchmark::State& state)
{
    ensureApp();
    std::vector<double> xs(kPoints);
    std::vector<std::vector<double>> ys(kSeries, std::vector<double>(kPoints));
    std::mt19937 rng(5);
    std::normal_distribution<double> step(0, 0.05);
    for (int i = 0; i < kPoints; ++i)
        xs[i] = 1.65e9 + i * 0.1;
    for (int s = 0; s < kSeries; ++s) {
        double v = 20 + 3 * s;
        for (int i = 0; i < kPoints; ++i)
            ys[s][i] = (v += step(rng));
    }
    XYChart chart(kWidth, kHeight, Chart::Transparent, Chart::Transparent);
    chart.setPlotArea(50, 20, kWidth - 95, kHeight - 50, Chart::Transparent, -1, Chart::Transparent, 0x3A423D,
                      Chart::Transparent);
    const int colours[] = {0xFF5555, 0x55FF55, 0x5599FF, 0xFFCC00, 0xFF66FF, 0x66FFFF};
    for (int s = 0; s < kSeries; ++s) {
        LineLayer* l = chart.addLineLayer();
        l->setLineWidth(2);
        l->setFastLineMode(true);
        l->setXData(DoubleArray(xs.data(), kPoints));
        l->addDataSet(DoubleArray(ys[s].data(), kPoints), colours[s], "series");
    }
    chart.xAxis()->setFormatCondition("else");
    chart.xAxis()->setLabelFormat("{value|hh:nn:ss}");
    QChartViewer viewer;
    viewer.setChart(&chart);
    // The program's track line: nearest x, dashed line, one marker per series.
    QObject::connect(&viewer, &QChartViewer::mouseMovePlotArea, [&](QMouseEvent*) {
        DrawArea* d = chart.initDynamicLayer();
        const double x = chart.getNearestXValue(viewer.getPlotAreaMouseX());
        const int xc = chart.getXCoor(x);
        d->vline(chart.getPlotArea()->getTopY(), chart.getPlotArea()->getBottomY(), xc, chart.dashLineColor(0x888888, 0x0102));
        for (int i = 0; i < chart.getLayerCount(); ++i) {
            Layer* layer = chart.getLayerByZ(i);
            DataSet* set = layer->getDataSetByZ(0);
            const int yc = chart.getYCoor(set->getPosition(layer->getXIndexOf(x)), set->getUseYAxis());
            d->circle(xc, yc, 4, 4, set->getDataColor(), set->getDataColor());
        }
        viewer.updateDisplay();
    });
    const int renders = Chart::TestControl::renderCount();
    int x = 60;
    std::vector<double> seconds;
    for (auto _ : state) {
        x = x >= 840 ? 60 : x + 7;
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 100), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        const auto start = std::chrono::steady_clock::now();
        QApplication::sendEvent(&viewer, &move);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
    const double median = seconds[seconds.size() / 2];
    state.counters["median_ms"] = median * 1000;
    state.counters["budget"] = median / kFrameSeconds;
    state.counters["renders"] = Chart::TestControl::renderCount() - renders;
    if (Chart::TestControl::renderCount() != renders)
        state.SkipWithError("the chart was rendered again during the moves");
}
BENCHMARK(BM_ChartViewer_MouseMove)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
