// Thumbnails of a local folder of 500 generated 640 x 480 JPEGs: the local-folder list model
// asked for every picture's decoration, timed until every load has finished on the thumbnail
// workers and arrived on the GUI thread, against libvips in the same process on as many
// threads as the thumbnail workers (each thread takes the next file, reads it into memory,
// vips_thumbnail_buffer to 180 x 136 and writes the pixels to memory: bench/vips_peer.h,
// Debian libvips-dev), in the same run. Both rows carry "threads".
#include "app/model/localfoldermodels.h"
#include "bench/material_bench_library.h"
#include "core/app/tserver.h"
#include "core/cache/imagecaches.h"
#include "app/model/thumbnailworkers.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileSystemModel>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#ifdef CALIDREX_HAVE_VIPS
#include "bench/vips_peer.h"
#endif

namespace {

// BM_LocalThumbnails_Ours waits for this many decodes in each round, so it has to match the number
// of files Folder writes.
constexpr int kPictures = 500;

struct Folder
{
    Folder()
    {
        MaterialBench::application("local_thumbnails");
        path = dir.path() + QStringLiteral("/pictures");
        QDir().mkpath(path);
        for (int i = 0; i < kPictures; ++i) {
            QImage image(640, 480, QImage::Format_RGB32);
            QPainter painter(&image);
            QLinearGradient gradient(0, 0, 640, 480);
            // No two pictures are alike. The hues repeat after 360 pictures, since i = 0 and i =
            // 360 both give 0 and 0, but the ellipse then stands at x = 460 instead of 100.
            gradient.setColorAt(0, QColor::fromHsv(i % 360, 200, 80));
            gradient.setColorAt(1, QColor::fromHsv((i * 7) % 360, 230, 250));
            painter.fillRect(image.rect(), gradient);
            painter.setBrush(Qt::white);
            painter.drawEllipse(QPoint(100 + i % 400, 240), 40, 30);
            painter.end();
            image.save(QStringLiteral("%1/IR_%2.jpg").arg(path).arg(i, 4, 10, QLatin1Char('0')), "JPEG", 90);
        }
    }

    QTemporaryDir dir;
    QString path;
};

Folder& folder()
{
    // Made on the first call, which both benchmarks place ahead of their timed loops, so drawing
    // and encoding the pictures is not measured. The temporary folder is deleted with this object
    // at exit.
    static Folder made;
    return made;
}

int workerThreads()
{
    Tarvik::ThumbnailWorkers* workers = Tarvik::ThumbnailWorkers::instance();
    return workers ? int(workers->workerCount()) : 1;
}

void BM_LocalThumbnails_Ours(benchmark::State& state)
{
    workerThreads();
    Folder& f = folder();
    for (auto _ : state) {
        state.PauseTiming();
        QFileSystemModel files;
        QEventLoop loop;
        // Connected before setRootPath, because the model lists folders on its own thread and
        // reports when it is done. The path is compared so that a report about another folder does
        // not end the wait.
        QObject::connect(&files, &QFileSystemModel::directoryLoaded, &loop, [&](const QString& loaded) {
            if (loaded == f.path)
                loop.quit();
        });
        // Ends the wait after 30 s if the folder is never reported. With the loop as context
        // object, the pending call is dropped once the loop is destroyed.
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        files.setRootPath(f.path);
        loop.exec();
        Tarvik::ListDataFilterModel proxy;
        proxy.setSourceModel(&files);
        const QModelIndex root = proxy.mapFromSource(files.index(f.path));
        // Every picture is loaded afresh: no thumbnail of the folder stays cached.
        if (PixmapCache* cache = Tarvik::TServer::pixmapCache())
            for (int row = 0; row < proxy.rowCount(root); ++row)
                cache->remove(ImageCacheKey(0, files.filePath(proxy.mapToSource(proxy.index(row, 0, root))).toStdString(), 1, 0));
        // The counter is static and keeps growing over the rounds, so only differences from this
        // value mean anything: with 500 before the round, the wait below runs until it reaches
        // 1,000.
        const int before = Tarvik::ListDataFilterModel::decodeCount();
        QElapsedTimer limit;
        limit.start();
        state.ResumeTiming();
        for (int row = 0; row < proxy.rowCount(root); ++row)
            benchmark::DoNotOptimize(proxy.data(proxy.index(row, 0, root), Qt::DecorationRole));
        // Both conditions are needed: nothing may be pending and every picture must have been
        // decoded. The 120 s limit ends a round in which a load never arrives.
        while ((proxy.pendingLoadCount() > 0 || Tarvik::ListDataFilterModel::decodeCount() - before < kPictures) &&
               limit.elapsed() < 120000) {
            // Finished loads reach the model through this thread's event loop, so it must keep
            // running. processEvents returns at once when nothing is queued, hence the yield that
            // leaves the processor to the workers.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::yieldCurrentThread();
        }
        QCoreApplication::processEvents();
        state.PauseTiming();
        // Overwritten in each round, so the last one is reported. A value below 500 means the time
        // limit ended the wait.
        state.counters["decoded"] = Tarvik::ListDataFilterModel::decodeCount() - before;
        state.ResumeTiming();
    }
    state.counters["threads"] = workerThreads();
}
BENCHMARK(BM_LocalThumbnails_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef CALIDREX_HAVE_VIPS
void BM_LocalThumbnails_Vips(benchmark::State& state)
{
    Folder& f = folder();
    if (!VipsPeer::start("local_thumbnails")) {
        state.SkipWithError("libvips did not start");
        return;
    }
    // At least one thread, since with none no file would be taken and the empty round would pass
    // as a success.
    const int threads = std::max(1, workerThreads());
    QDir source(f.path);
    std::vector<QString> paths;
    for (const QString& name : source.entryList({QStringLiteral("*.jpg")}, QDir::Files))
        paths.push_back(source.filePath(name));
    for (auto _ : state) {
        // Handing out indices through one atomic counter gives each file to exactly one thread.
        // With 500 files and 8 threads the counter ends at 508, as each thread takes one index
        // past the end before it stops.
        std::atomic<size_t> next{0};
        std::atomic<int> failed{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&] {
                for (size_t i = next++; i < paths.size(); i = next++)
                    if (VipsPeer::thumbnail(paths[i], 180, 136) == 0)
                        ++failed;
                VipsPeer::threadDone();
            });
        // The threads use next, failed and paths by reference, so all must be joined before the
        // round's variables go. Starting and joining them is part of the measured time.
        for (std::thread& worker : workers)
            worker.join();
        if (failed.load()) {
            state.SkipWithError("vips_thumbnail_buffer failed");
            return;
        }
    }
    state.counters["threads"] = threads;
}
BENCHMARK(BM_LocalThumbnails_Vips)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace
