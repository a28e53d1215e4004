// One full time chart per iteration from the chart kit (900 x 200, six line layers of 216,000
// points with every 1000th missing, fast line mode, date axis with multi-formats, makeImage)
// against QPainter::drawPolyline into an image of the same size, set up as a user who draws
// dense series would: every iteration maps the points to pixels and keeps, per pixel column
// and per run between missing points, the column's first, lowest, highest and last point in
// their order (the same min/max-per-column decimation as ours), then strokes the kept points
// with a 2-pixel pen, no antialiasing. Report the median of 20 repetitions and compare it with
// the peer and with a 33 ms frame budget (counter "budget" = time per chart / 33 ms).
#include "platform/chartkit/chartkit.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <climits>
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

// Min/max decimation in one pass as the points are mapped: per pixel column, its first, its
// highest and lowest (in their order) and its last point go to out.
struct ColumnKeeper {
    explicit ColumnKeeper(std::vector<QPointF>& to) : out(to) {}
    std::vector<QPointF>& out;
    int column = INT_MIN;
    QPointF first, high, low, last;
    size_t highAt = 0, lowAt = 0, count = 0;

    void add(double x, double y)
    {
        const int c = static_cast<int>(x);
        if (c != column) {
            flush();
            column = c;
            first = high = low = last = QPointF(x, y);
            highAt = lowAt = 0;
            count = 1;
            return;
        }
        last = QPointF(x, y);
        if (y < high.y()) {
            high = last;
            highAt = count;
        }
        if (y > low.y()) {
            low = last;
            lowAt = count;
        }
        ++count;
    }
    void flush()
    {
        if (count == 0)
            return;
        out.push_back(first);
        const bool highFirst = highAt <= lowAt;
        const size_t a = highFirst ? highAt : lowAt, b = highFirst ? lowAt : highAt;
        if (a != 0)
            out.push_back(highFirst ? high : low);
        if (b != a && b != 0)
            out.push_back(highFirst ? low : high);
        if (count > 1 && b != count - 1)
            out.push_back(last);
        count = 0;
        column = INT_MIN;
    }
};

void BM_QPainter_Polyline(benchmark::State& state)
{
    ensureApp();
    const Data& d = data();
    const double x0 = d.xs.front(), x1 = d.xs.back(), left = 50, width = kWidth - 96, top = 20, height = kHeight - 51;
    std::vector<double> lows(kSeries, 1e300), highs(kSeries, -1e300);
    for (int s = 0; s < kSeries; ++s)
        for (double v : d.ys[s])
            if (v < Chart::NoValue) {
                lows[s] = std::min(lows[s], v);
                highs[s] = std::max(highs[s], v);
            }
    const QColor colours[] = {0xFF5555, 0x55FF55, 0x5599FF, 0xFFCC00, 0xFF66FF, 0x66FFFF};
    std::vector<QPointF> kept;
    kept.reserve(kPoints);
    const double xScale = width / (x1 - x0), xOffset = left - x0 * xScale;
    const double* xs = d.xs.data();
    for (auto _ : state) {
        QImage img(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        for (int s = 0; s < kSeries; ++s) {
            p.setPen(QPen(colours[s], 2, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
            const double yScale = -height / (highs[s] - lows[s]), yOffset = top + height - lows[s] * yScale;
            const double* ys = d.ys[s].data();
            int i = 0;
            while (i < kPoints) {
                // One run between missing points: mapped and decimated in one pass, stroked.
                kept.clear();
                ColumnKeeper keeper(kept);
                for (; i < kPoints && ys[i] < Chart::NoValue; ++i)
                    keeper.add(xOffset + xs[i] * xScale, yOffset + ys[i] * yScale);
                keeper.flush();
                ++i;
                if (kept.size() > 1)
                    p.drawPolyline(kept.data(), static_cast<int>(kept.size()));
            }
        }
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_QPainter_Polyline)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(20);

}  // namespace
