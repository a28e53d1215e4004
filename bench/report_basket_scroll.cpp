// The material basket of 350 single-picture groups over 4000 x 3000 JPEGs, scrolled from top
// to bottom in 20 steps with a cold thumbnail cache, offscreen. Two ratios:
// - paint_over_frame: the longest GUI-thread paint of the list (one synchronous repaint per
//   step) over a 16 ms frame budget (target at most 1);
// - cached_over_djpeg: the time from the first step until every thumbnail is in the pixmap
//   cache, over `djpeg -scale 1/8 -outfile /dev/null` run on the same files in the same run,
//   as many at a time as the program's worker pool has workers (target at most 2).
#include "app/ui/ExportReport/basket/reportmatebasketwidget.h"
#include "app/ui/ExportReport/basket/reportmateitem.h"
#include "app/ui/ExportReport/basket/reportmatelistview.h"
#include "core/app/programworkerpool.h"
#include "bench/bench_application.h"
#include "core/app/tserver.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <random>

namespace {

constexpr int kGroups = 350;
constexpr int kSteps = 20;

Tarvik::TServer& application()
{
    return BenchApplication::server("report_basket_scroll", QStringLiteral("ReportBasketScroll"));
}

// 350 copies (own names, so own cache keys) of one uneven 4000 x 3000 JPEG.
QStringList pictures(const QTemporaryDir& dir)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x / 7 + int(random() % 24)) & 0xFF, (y / 5 + int(random() % 24)) & 0xFF, (x + y) / 29 & 0xFF);
    }
    const QString first = dir.filePath(QStringLiteral("basket-0.jpg"));
    image.save(first, "JPG", 90);
    QStringList paths{first};
    for (int i = 1; i < kGroups; ++i) {
        paths << dir.filePath(QStringLiteral("basket-%1.jpg").arg(i));
        QFile::copy(first, paths.last());
    }
    return paths;
}

bool allCached(QStandardItemModel* model)
{
    PixmapCache* cache = Tarvik::TServer::pixmapCache();
    for (int row = 0; row < model->rowCount(); ++row) {
        auto* item = dynamic_cast<Tarvik::ReportMateItem*>(model->item(row));
        for (const ImageCacheKey& key : item->thumbnailKeys())
            if (!cache->contains(key))
                return false;
    }
    return true;
}

void BM_BasketScroll(benchmark::State& state)
{
    application();
    QTemporaryDir dir;
    const QStringList paths = pictures(dir);
    const int workers = int(Tarvik::programWorkerPool() ? Tarvik::programWorkerPool()->workerCount() : 1);
    for (auto _ : state) {
        Tarvik::ReportMateBasketWidget basket;
        basket.resize(176, 753);
        basket.show();
        QStandardItemModel* model = basket.model();
        for (int i = 0; i < kGroups; ++i) {
            auto* item = new Tarvik::ReportMateItem;
            item->setMaterialUrls({ReportMaterialUrl(0, paths[i], 4)});
            item->setFilePaths({paths[i]});
            item->setName(QStringLiteral("Picture %1").arg(i + 1), true);
            item->setData(QString::number(i + 1), Qt::DisplayRole);
            model->appendRow(item);
        }
        QCoreApplication::processEvents();
        QScrollBar* bar = basket.listView()->verticalScrollBar();
        QElapsedTimer total;
        total.start();
        double longestPaint = 0;
        for (int step = 0; step <= kSteps; ++step) {
            bar->setValue(bar->maximum() * step / kSteps);
            QElapsedTimer paint;
            paint.start();
            basket.listView()->viewport()->repaint();
            longestPaint = std::max(longestPaint, paint.nsecsElapsed() / 1e6);
            QCoreApplication::processEvents();
        }
        // Rows never shown are painted once, as a user scrolling back would.
        for (int row = 0; row < model->rowCount(); ++row)
            dynamic_cast<Tarvik::ReportMateItem*>(model->item(row))->thumbnails();
        while (!allCached(model))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double cachedMs = total.nsecsElapsed() / 1e6;

        // The peer: djpeg at 1/8 over the same files, `workers` at a time.
        QElapsedTimer peer;
        peer.start();
        int next = 0;
        std::vector<std::unique_ptr<QProcess>> running;
        while (next < paths.size() || !running.empty()) {
            while (next < paths.size() && int(running.size()) < workers) {
                auto process = std::make_unique<QProcess>();
                process->start(QStringLiteral("djpeg"),
                               {QStringLiteral("-scale"), QStringLiteral("1/8"), QStringLiteral("-outfile"),
                                QStringLiteral("/dev/null"), paths[next++]});
                running.push_back(std::move(process));
            }
            running.front()->waitForFinished(-1);
            running.erase(running.begin());
        }
        const double peerMs = peer.nsecsElapsed() / 1e6;
        state.counters["longest_paint_ms"] = longestPaint;
        state.counters["paint_over_frame"] = longestPaint / 16.0;
        state.counters["cached_ms"] = cachedMs;
        state.counters["djpeg_ms"] = peerMs;
        state.counters["cached_over_djpeg"] = cachedMs / std::max(peerMs, 1e-3);
        state.counters["workers"] = workers;
    }
}

BENCHMARK(BM_BasketScroll)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
