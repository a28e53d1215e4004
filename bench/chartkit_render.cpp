// One full time chart per iteration from the chart kit (900 x 200, six line layers of 216,000
// points with every 1000th missing, fast line mode, date axis with multi-formats, makeImage)
// against QPainter::drawPolyline of the same points into an image of the same size
// (antialiased, no decimation, the points mapped to pixels once beforehand). Report the
// median of 20 repetitions and compare it with the peer and with a 33 ms frame budget
// (counter "budget" = time per chart / 33 ms).
#include "platform/chartkit/chartkit.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <random>
#include <vector>

namespace {

constexpr int kSeries = 6, kPoints = 216000, kWidth = 900, kHeight = 200;
constexpr double kStart = 1.65e9;
constexpr double kFrameSeconds = 0.033;

// The application object lives until the process ends (never destroyed: widgets and fonts
// may still refer to it while statics are torn down).
void ensureApp()
{
    static int argc = 1;
    static char name[] = "chartkit_render";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

struct Data {
    std::vector<double> xs;
    std::vector<std::vector<double>> ys;
    Data() : xs(kPoints), ys(kSeries, std::vector<double>(kPoints))
    {
        std::mt19937 rng(11);
        std::normal_distribution<double> step(0, 0.05);
        for (int i = 0; i < kPoints; ++i)
            xs[i] = kStart + i * 0.1;
        for (int s = 0; s < kSeries; ++s) {
            double v = 20 + s * 3;
            for (int i = 0; i < kPoints; ++i) {
                v += step(rng);
                ys[s][i] = i % 1000 == 999 ? Chart::NoValue : v;
            }
        }
    }
};

const Data& data()
{
    static const Data d;
    return d;
}

void buildChart(XYChart& c, const Data& d)
{
    c.setDefaultFonts("simsun.ttc");
    c.setPlotArea(50, 20, kWidth - 95, kHeight - 50, Chart::Transparent, -1, Chart::Transparent,
                  c.dashLineColor(0x3A423D, 0x0505), Chart::Transparent);
    c.setClipping(0);
    const int colours[] = {0xFF5555, 0x55FF55, 0x5599FF, 0xFFCC00, 0xFF66FF, 0x66FFFF};
    for (int s = 0; s < kSeries; ++s) {
        LineLayer* l = c.addLineLayer();
        l->setLineWidth(2);
        l->setFastLineMode(true);
        l->setXData(DoubleArray(d.xs.data(), kPoints));
        l->addDataSet(DoubleArray(d.ys[s].data(), kPoints), colours[s], "series");
    }
    Axis* x = c.xAxis();
    x->setTickDensity(75);
    x->setFormatCondition("align", 3600);
    x->setMultiFormat(Chart::StartOfDayFilter(), "<*font=bold*>{value|hh:nn<*br*>mmm dd}", Chart::AllPassFilter(), "{value|hh:nn}");
    x->setFormatCondition("align", 60);
    x->setMultiFormat(Chart::StartOfHourFilter(), "<*font=bold*>{value|hh:nn}", Chart::AllPassFilter(), "{value|nn}");
    x->setFormatCondition("else");
    x->setLabelFormat("{value|hh:nn:ss}");
    x->setMinTickInc(1);
    c.yAxis()->setLabelFormat("{value|2.}");
    c.yAxis()->setTickDensity(30);
}

void BM_ChartKit_FullChart(benchmark::State& state)
{
    ensureApp();
    const Data& d = data();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        XYChart c(kWidth, kHeight, Chart::Transparent, Chart::Transparent);
        buildChart(c, d);
        const QImage img = c.makeImage();
        benchmark::DoNotOptimize(img.constBits());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["budget"] = seconds / double(state.iterations()) / kFrameSeconds;
}
BENCHMARK(BM_ChartKit_FullChart)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(20);

void BM_QPainter_Polyline(benchmark::State& state)
{
    ensureApp();
    const Data& d = data();
    // The same points in the same plot rectangle, split at the missing points.
    std::vector<std::vector<std::vector<QPointF>>> runs(kSeries);
    const double x0 = d.xs.front(), x1 = d.xs.back(), left = 50, width = kWidth - 96, top = 20, height = kHeight - 51;
    for (int s = 0; s < kSeries; ++s) {
        double lo = 1e300, hi = -1e300;
        for (double v : d.ys[s])
            if (v < Chart::NoValue) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        runs[s].emplace_back();
        for (int i = 0; i < kPoints; ++i) {
            if (d.ys[s][i] >= Chart::NoValue) {
                runs[s].emplace_back();
                continue;
            }
            runs[s].back().emplace_back(left + (d.xs[i] - x0) / (x1 - x0) * width,
                                        top + height - (d.ys[s][i] - lo) / (hi - lo) * height);
        }
    }
    const QColor colours[] = {0xFF5555, 0x55FF55, 0x5599FF, 0xFFCC00, 0xFF66FF, 0x66FFFF};
    for (auto _ : state) {
        QImage img(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        for (int s = 0; s < kSeries; ++s) {
            p.setPen(QPen(colours[s], 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            for (const auto& r : runs[s])
                p.drawPolyline(r.data(), static_cast<int>(r.size()));
        }
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_QPainter_Polyline)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(20);

}  // namespace
