// 60 repaints of a report view showing a curve chart cell (64 x 58 units) and a histogram chart
// cell (32 x 52 units), both linked to a picture cell with a line rule of 640 uneven samples,
// against QPainter::drawPixmap of the same two chart pictures, decoded once, at the same sizes
// and places, in the same run. Both sides paint into the same 1664 x 1100 raster picture.
#include "app/ui/ExportReport/reportCell/chartcellsupport.h"
#include "app/ui/ExportReport/reportCell/curvechartitem.h"
#include "app/ui/ExportReport/reportCell/histogramchartitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "bench/bench_application.h"
#include "core/app/tserver.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kRepaints = 60;

Tarvik::TServer& application()
{
    return BenchApplication::server("report_chart_paint", QStringLiteral("ReportChartPaint"));
}

std::vector<int32_t> profile()
{
    std::vector<int32_t> samples;
    for (int i = 0; i < 640; ++i)
        samples.push_back(int32_t(8192 * (25.0 + 15.0 * std::exp(-std::pow((i - 300) / 60.0, 2)) + std::sin(i * 0.9))));
    return samples;
}

// Brings the application up before any cell is made.
struct ApplicationFirst
{
    ApplicationFirst() { application(); }
};

// The picture cell and the two chart cells linked to it.
struct Charts : ApplicationFirst
{
    Charts()
    {
        Tarvik::setChartRuleSource({[](Tarvik::RadiometricCellItem*, std::vector<Tarvik::ChartRuleBrief>* rules) {
                                        rules->push_back({1, 3});
                                        return true;
                                    },
                                    [](Tarvik::RadiometricCellItem*, uint32_t, std::vector<int32_t>* samples) {
                                        *samples = profile();
                                        return true;
                                    }});
        curve.setLinkedCell(&picture);
        histogram.setLinkedCell(&picture);
    }
    ~Charts() { Tarvik::setChartRuleSource({}); }

    Tarvik::RadiometricCellItem picture{20, 10};
    Tarvik::CurveChartItem curve{64, 58};
    Tarvik::HistogramChartItem histogram{32, 52};
};

constexpr QPointF kCurveAt(0, 0);
constexpr QPointF kHistogramAt(0, 580);

void BM_ChartCells_Repaint(benchmark::State& state)
{
    Charts charts;
    QImage target(1664, 1100, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int i = 0; i < kRepaints; ++i) {
            QPainter painter(&target);
            painter.translate(kCurveAt);
            charts.curve.contentEntity()->paint(&painter);
            painter.resetTransform();
            painter.translate(kHistogramAt);
            charts.histogram.contentEntity()->paint(&painter);
        }
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["repaints"] = kRepaints;
}

void BM_DrawPixmap_Repaint(benchmark::State& state)
{
    Charts charts;
    const QPixmap curve = charts.curve.viewPixmap();
    const QPixmap histogram = charts.histogram.viewPixmap();
    if (curve.size() != QSize(1664, 580) || histogram.size() != QSize(832, 520)) {
        state.SkipWithError("the charts were not drawn");
        return;
    }
    QImage target(1664, 1100, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int i = 0; i < kRepaints; ++i) {
            QPainter painter(&target);
            painter.drawPixmap(kCurveAt, curve);
            painter.drawPixmap(kHistogramAt, histogram);
        }
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["repaints"] = kRepaints;
}

} // namespace

BENCHMARK(BM_ChartCells_Repaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPixmap_Repaint)->Unit(benchmark::kMillisecond);
