// The material basket of 350 single-picture groups over 4000 x 3000 JPEGs, scrolled from top
// to bottom in 20 steps with a cold thumbnail cache, offscreen. Two ratios:
// - paint_over_frame: the longest GUI-thread paint of the list (one synchronous repaint per
//   step) over a 16 ms frame budget (target at most 1);
// - cached_over_libjpeg: the time from the first step until every thumbnail is in the pixmap
//   cache, over the same thumbnails made by hand in the same run (target at most 2). The peer
//   is what a competent programmer writes: as many threads as the program's worker pool has
//   workers take the files in turn, each decodes its file with libjpeg's scaled decoding
//   (scale_denom 8, straight into 32-bit pixels) in process and fits the result into the
//   basket's 180 x 136 thumbnail with QImage's smooth scaling, as ours does.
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
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <jpeglib.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>
#include <vector>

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

struct JpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void onJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// The peer's decode: the file at 1/8 of its size in 32-bit pixels (false on any error).
bool decodeEighth(std::FILE* file, QImage& image)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = 8;
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// The peer's thumbnails of all files on `threads` threads; false when one failed.
bool peerThumbnails(const QStringList& paths, int threads, std::vector<QImage>& thumbnails)
{
    thumbnails.assign(std::size_t(paths.size()), QImage());
    std::atomic<int> next{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&] {
            for (int i = next++; i < paths.size(); i = next++) {
                std::FILE* file = std::fopen(QFile::encodeName(paths[i]).constData(), "rb");
                QImage decoded;
                if (file == nullptr || !decodeEighth(file, decoded)) {
                    ++failed;
                } else {
                    thumbnails[std::size_t(i)] =
                        decoded.scaled(Tarvik::ReportMateItem::kThumbnailWidth, Tarvik::ReportMateItem::kThumbnailHeight,
                                       Qt::KeepAspectRatio, Qt::SmoothTransformation);
                }
                if (file != nullptr)
                    std::fclose(file);
            }
        });
    for (std::thread& thread : running)
        thread.join();
    return failed.load() == 0;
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

        // The peer: the same thumbnails by libjpeg's scaled decoding on `workers` threads.
        QElapsedTimer peer;
        peer.start();
        std::vector<QImage> thumbnails;
        if (!peerThumbnails(paths, workers, thumbnails))
            state.SkipWithError("the peer could not decode a picture");
        const double peerMs = peer.nsecsElapsed() / 1e6;
        // Same output: the peer's thumbnail has the size of ours in the cache.
        QPixmap ours;
        const QList<ImageCacheKey> keys = dynamic_cast<Tarvik::ReportMateItem*>(model->item(0))->thumbnailKeys();
        if (keys.isEmpty() || !Tarvik::TServer::pixmapCache()->find(keys.first(), &ours) || thumbnails.empty() ||
            ours.size() != thumbnails.front().size())
            state.SkipWithError("the peer's thumbnails differ from ours in size");
        state.counters["longest_paint_ms"] = longestPaint;
        state.counters["paint_over_frame"] = longestPaint / 16.0;
        state.counters["cached_ms"] = cachedMs;
        state.counters["libjpeg_ms"] = peerMs;
        state.counters["cached_over_libjpeg"] = cachedMs / std::max(peerMs, 1e-3);
        state.counters["workers"] = workers;
    }
}

BENCHMARK(BM_BasketScroll)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
