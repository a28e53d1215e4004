// A report picture cell painting a 2000 x 1500 picture, against Qt's QGraphicsPixmapItem
// holding the same full-size picture in smooth transformation mode, scaled to the cell by
// its item transform, in the same run:
//  - DragResize: 30 successive cell sizes (a drag-resize), the GUI thread's events run
//    between paints as they do while dragging (ours then posts and takes the smooth rescale
//    requests; the workers' smooth rescale itself runs beside the GUI thread);
//  - Repaint: 30 paints at one fixed size once the cell's picture is settled.
// Both sides paint into the same 1024 x 768 raster picture.
#include "app/ui/graphicsItem/outputpixmap.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "bench/bench_application.h"
#include "core/app/tserver.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGraphicsPixmapItem>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <memory>

namespace {

constexpr int kSizes = 30;

Tarvik::TServer& application()
{
    return BenchApplication::server("graphics_pixmap_cache", QStringLiteral("GraphicsPixmapCache"));
}

QPixmap sourcePicture()
{
    application();
    QImage image(2000, 1500, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient heat(0, 0, 2000, 1500);
    heat.setColorAt(0, QColor(30, 10, 80));
    heat.setColorAt(0.6, QColor(220, 70, 30));
    heat.setColorAt(1, QColor(255, 240, 120));
    painter.fillRect(image.rect(), heat);
    for (int x = 0; x < 2000; x += 9)
        painter.fillRect(QRect(x, 0, 2, 1500), QColor(255, 255, 255, 60));
    painter.end();
    return QPixmap::fromImage(image);
}

class Source : public Tarvik::OutputPixmap
{
public:
    QPixmap pixmap() override { return full; }
    QPixmap full;
};

QSize cellSize(int step)
{
    return QSize(400 + 8 * step, 300 + 6 * step);
}

void BM_CachedEntity_DragResize(benchmark::State& state)
{
    application();
    Source source;
    source.full = sourcePicture();
    QImage target(1024, 768, QImage::Format_ARGB32_Premultiplied);
    const int stored = Tarvik::PixmapEntityScaledPixmapHelper::storedResults();
    for (auto _ : state) {
        Tarvik::PixmapWithCacheEntity entity(&source);
        for (int i = 0; i < kSizes; ++i) {
            entity.setRect(QRectF(QPointF(0, 0), QSizeF(cellSize(i))));
            QPainter painter(&target);
            entity.paint(&painter);
            painter.end();
            QCoreApplication::processEvents();
        }
    }
    state.SetItemsProcessed(state.iterations() * kSizes);
    // Smooth results that came back in time for their size and were stored, per drag.
    state.counters["smooth_stored"] = benchmark::Counter(
        double(Tarvik::PixmapEntityScaledPixmapHelper::storedResults() - stored) / double(state.iterations()));
}

void BM_PixmapItem_DragResize(benchmark::State& state)
{
    application();
    QGraphicsPixmapItem item(sourcePicture());
    item.setTransformationMode(Qt::SmoothTransformation);
    QImage target(1024, 768, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionGraphicsItem option;
    for (auto _ : state) {
        for (int i = 0; i < kSizes; ++i) {
            const QSize size = cellSize(i);
            item.setTransform(QTransform::fromScale(size.width() / 2000.0, size.height() / 1500.0));
            QPainter painter(&target);
            painter.setTransform(item.sceneTransform());
            option.exposedRect = item.boundingRect();
            item.paint(&painter, &option, nullptr);
            painter.end();
            QCoreApplication::processEvents();
        }
    }
    state.SetItemsProcessed(state.iterations() * kSizes);
}

void BM_CachedEntity_Repaint(benchmark::State& state)
{
    application();
    Source source;
    source.full = sourcePicture();
    QImage target(1024, 768, QImage::Format_ARGB32_Premultiplied);
    Tarvik::PixmapWithCacheEntity entity(&source);
    entity.setRect(QRectF(0, 0, 640, 480));
    {
        // Settle: the fast picture, then the smooth one from the workers.
        const int stored = Tarvik::PixmapEntityScaledPixmapHelper::storedResults();
        QPainter painter(&target);
        entity.paint(&painter);
        painter.end();
        while (Tarvik::PixmapEntityScaledPixmapHelper::storedResults() == stored)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    for (auto _ : state) {
        for (int i = 0; i < kSizes; ++i) {
            QPainter painter(&target);
            entity.paint(&painter);
            painter.end();
        }
    }
    state.SetItemsProcessed(state.iterations() * kSizes);
}

void BM_PixmapItem_Repaint(benchmark::State& state)
{
    application();
    QGraphicsPixmapItem item(sourcePicture());
    item.setTransformationMode(Qt::SmoothTransformation);
    item.setTransform(QTransform::fromScale(640 / 2000.0, 480 / 1500.0));
    QImage target(1024, 768, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionGraphicsItem option;
    option.exposedRect = item.boundingRect();
    for (auto _ : state) {
        for (int i = 0; i < kSizes; ++i) {
            QPainter painter(&target);
            painter.setTransform(item.sceneTransform());
            item.paint(&painter, &option, nullptr);
            painter.end();
        }
    }
    state.SetItemsProcessed(state.iterations() * kSizes);
}

} // namespace

BENCHMARK(BM_PixmapItem_DragResize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedEntity_DragResize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmapItem_Repaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedEntity_Repaint)->Unit(benchmark::kMillisecond);
