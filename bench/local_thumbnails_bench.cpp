// Thumbnails of the local file view in two folders made from 50 generated pictures copied
// under distinct names: 5,000 of 640 x 480 (a thermal picture's size) and 1,000 of 2560 x 1920
// (a visible photo).
// - Throughput: loadFolderThumbnails of the folder until every load has arrived on the GUI
//   thread (which runs its event loop), against libjpeg-turbo's tjDecompress2 at the smallest
//   scaling factor that still covers 180 x 136, on as many threads as the thumbnail workers.
// - Responsiveness (5,000 pictures): while the thumbnails load and the list is scrolled one
//   page every 16 ms, the lateness of a 5 ms timer on the GUI thread (p99 and maximum, ms);
//   after a jump to the end of the folder, the time until every visible row shows its
//   thumbnail (ms).
#include "app/model/localfoldermodels.h"
#include "app/model/thumbnailworkers.h"
#include "app/ui/materialsMgmt/localfileview.h"
#include "bench/material_bench_library.h"
#include "core/app/tserver.h"
#include "core/cache/imagecaches.h"

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemModel>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// One folder's worth of pictures. Its position in kSeries is also the benchmark argument and the
// index into Folders::paths and Folders::files.
struct Series
{
    int count;
    QSize size;
};
// A further series also needs larger arrays in Folders, a higher bound in its constructor's loop
// and another Arg on the benchmarks.
const Series kSeries[] = {{5000, QSize(640, 480)}, {1000, QSize(2560, 1920)}};

// Draws and encodes only 50 pictures for each series and fills the folder with file copies, which
// is far quicker than encoding thousands. The originals lie beside the series folders, not in
// them, so they are not listed or counted with the copies.
struct Folders
{
    Folders()
    {
        MaterialBench::application("local_thumbnails_bench");
        for (int s = 0; s < 2; ++s) {
            const Series& series = kSeries[s];
            paths[s] = dir.path() + QStringLiteral("/series%1").arg(s);
            QDir().mkpath(paths[s]);
            QStringList originals;
            for (int i = 0; i < 50; ++i) {
                QImage image(series.size, QImage::Format_RGB32);
                image.fill(QColor::fromHsv((i * 7) % 360, 150, 70));
                QPainter painter(&image);
                // The centre moves from 20 % of the width to 78.8 % at i = 49. For 640 pixels that
                // is x = 128 to about 504 with a radius of 128, so the spot stays within the
                // picture's sides.
                QRadialGradient spot(QPointF(series.size.width() * (0.2 + 0.012 * i), series.size.height() * 0.5),
                                     series.size.width() / 5.0);
                spot.setColorAt(0, QColor::fromHsv((i * 13) % 360, 230, 255));
                // Fully transparent at the rim and beyond it, so the background colour filled
                // above remains visible around the spot.
                spot.setColorAt(1, QColor(0, 0, 0, 0));
                painter.fillRect(image.rect(), spot);
                painter.end();
                const QString original = dir.path() + QStringLiteral("/original_%1_%2.jpg").arg(s).arg(i);
                image.save(original, "JPEG", 90);
                originals << original;
            }
            for (int i = 0; i < series.count; ++i) {
                const QString file = QStringLiteral("%1/IR_%2.jpg").arg(paths[s]).arg(i, 5, 10, QLatin1Char('0'));
                // File 73 is a copy of original 23. The contents repeat, but the paths differ, and
                // the path is what the cache key is made from.
                QFile::copy(originals.at(i % 50), file);
                files[s].push_back(file);
            }
        }
    }

    QTemporaryDir dir;
    QString paths[2];
    std::vector<QString> files[2];
};

Folders& folders()
{
    // The first benchmark to ask makes both series, even if it uses only one of them.
    static Folders made;
    return made;
}

int poolThreads()
{
    return int(Tarvik::ThumbnailWorkers::instance()->workerCount());
}

ImageCacheKey keyOf(const QString& path)
{
    // forget removes by this key and the jump measurement looks thumbnails up by it, so it has to
    // equal the key under which the loads store them. With another key nothing would be removed,
    // and the jump would wait until its time limit.
    return ImageCacheKey(0, path.toUtf8().toStdString(), 1, 0);
}

void forget(const std::vector<QString>& files)
{
    // To be called before each measured load: waitForLoads expects one new decode per picture,
    // which a thumbnail left in the cache could make unnecessary.
    if (PixmapCache* cache = Tarvik::TServer::pixmapCache())
        for (const QString& file : files)
            cache->remove(keyOf(file));
}

// A local file view over a folder, its rows loaded.
struct ShownFolder
{
    explicit ShownFolder(const QString& path)
    {
        files.setFilter(QDir::AllDirs | QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
        view.initWithModel(&files);
        view.resize(1366, 768);
        view.enterFolder(files.index(path));
        QElapsedTimer limit;
        limit.start();
        // Counted from the disk, independently of the model, which fills in its rows from another
        // thread. The loop below lets those rows arrive until the view has all of them, or for 60
        // s at most.
        const int expected = int(QDir(path).entryList(QDir::Files).size());
        while (view.rootRowCount() < expected && limit.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Declared before the view so that it is destroyed after it, as the view works on this model.
    QFileSystemModel files;
    Tarvik::LocalFileView view;
};

// Runs the GUI thread's event loop (sleeping while there is nothing to do, as the program's
// loop does) until every load has arrived.
void waitForLoads(Tarvik::ListDataFilterModel* model, int before, int count)
{
    QElapsedTimer limit;
    limit.start();
    // WaitForMoreEvents sleeps until an event comes. Without this timer, the loop could sleep on
    // after the last decode or past the time limit.
    QTimer wake; // the loop looks at the counts at least every 5 ms
    wake.start(5);
    // before is the value of the process-wide decode counter ahead of the load: with before = 5000
    // and count = 5000 the wait goes on until 10,000. After 300 s it gives up without reporting a
    // failure.
    while ((model->pendingLoadCount() > 0 || Tarvik::ListDataFilterModel::decodeCount() - before < count) &&
           limit.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

void BM_Thumbnails_Ours(benchmark::State& state)
{
    const int s = int(state.range(0));
    Folders& f = folders();
    // Built once, outside the timed loop, so listing the folder and filling the view's rows are
    // not measured.
    ShownFolder shown(f.paths[s]);
    Tarvik::ListDataFilterModel* model = shown.view.listModel();
    for (auto _ : state) {
        state.PauseTiming();
        forget(f.files[s]);
        const int before = Tarvik::ListDataFilterModel::decodeCount();
        state.ResumeTiming();
        shown.view.loadFolderThumbnails(f.paths[s]);
        waitForLoads(model, before, kSeries[s].count);
    }
    state.counters["threads"] = poolThreads();
    // A rate counter is divided by the elapsed time, here wall time: 5,000 pictures in each of 2
    // rounds that take 4 s together give 2,500 per second.
    state.counters["thumbnails_per_s"] =
        benchmark::Counter(double(kSeries[s].count) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Thumbnails_Ours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The smallest scaling factor whose result still covers 180 x 136.
tjscalingfactor coveringFactor(int width, int height)
{
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    // Starting from full size also settles pictures smaller than 180 x 136: enlarging factors fail
    // the width comparison, smaller ones do not cover, and 1/1 remains.
    tjscalingfactor best{1, 1};
    for (int i = 0; i < count; ++i) {
        const int w = TJSCALED(width, factors[i]);
        const int h = TJSCALED(height, factors[i]);
        // For 640 x 480, 1/4 gives 160 x 120, which is too small, so 3/8 with 240 x 180 is taken.
        // For 2560 x 1920, 1/8 already gives 320 x 240.
        if (w >= 180 && h >= 136 && w <= TJSCALED(width, best))
            best = factors[i];
    }
    return best;
}

void BM_Thumbnails_TurboJpeg(benchmark::State& state)
{
    const int s = int(state.range(0));
    Folders& f = folders();
    const int threads = std::max(1, poolThreads());
    std::vector<std::string> paths;
    for (const QString& file : f.files[s])
        paths.push_back(QFile::encodeName(file).toStdString());
    for (auto _ : state) {
        std::atomic<size_t> next{0};
        std::atomic<int> failed{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&] {
                // One handle per thread, as a TurboJPEG handle keeps the state of the
                // decompression under way and cannot serve two threads at once.
                tjhandle handle = tjInitDecompress();
                std::vector<unsigned char> bytes, pixels;
                for (size_t i = next++; i < paths.size(); i = next++) {
                    QFile file(QString::fromStdString(paths[i]));
                    if (!file.open(QIODevice::ReadOnly)) {
                        // A failed picture is only counted and the thread goes on with the next
                        // one. The benchmark is marked as failed after the join.
                        ++failed;
                        continue;
                    }
                    // The file is read inside the measured time, because loading our thumbnails
                    // includes reading the files too.
                    const QByteArray data = file.readAll();
                    int width = 0, height = 0, subsampling = 0, colourspace = 0;
                    if (tjDecompressHeader3(handle, reinterpret_cast<const unsigned char*>(data.constData()),
                                            static_cast<unsigned long>(data.size()), &width, &height, &subsampling,
                                            &colourspace) != 0) {
                        ++failed;
                        continue;
                    }
                    const tjscalingfactor factor = coveringFactor(width, height);
                    const int w = TJSCALED(width, factor), h = TJSCALED(height, factor);
                    // Four bytes per pixel for BGRX: 240 x 180 takes 172,800 bytes. The buffer is
                    // kept from picture to picture, so pictures of equal size need only one
                    // allocation per thread.
                    pixels.resize(size_t(w) * size_t(h) * 4);
                    // The library scales to the largest size that fits in w x h. As both come from
                    // one of its own factors, it produces exactly that size, and pitch 0 packs the
                    // rows without gaps.
                    if (tjDecompress2(handle, reinterpret_cast<const unsigned char*>(data.constData()),
                                      static_cast<unsigned long>(data.size()), pixels.data(), w, 0, h, TJPF_BGRX,
                                      0) != 0)
                        ++failed;
                    benchmark::DoNotOptimize(pixels.data());
                }
                tjDestroy(handle);
            });
        for (std::thread& worker : workers)
            worker.join();
        if (failed.load())
            state.SkipWithError("a picture failed to decode");
    }
    state.counters["threads"] = threads;
    state.counters["thumbnails_per_s"] =
        benchmark::Counter(double(kSeries[s].count) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Thumbnails_TurboJpeg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rows of the shown folder that the list view shows.
std::vector<QString> visiblePaths(Tarvik::LocalFileView& view)
{
    std::vector<QString> paths;
    QListView* list = view.listView();
    // visualRect is in viewport coordinates too, so the two can be compared directly. A row that
    // is only partly in view counts as visible.
    const QRect area = list->viewport()->rect();
    Tarvik::ListDataFilterModel* model = view.listModel();
    const QModelIndex root = view.shownFolder();
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex index = model->index(row, 0, root);
        if (list->visualRect(index).intersects(area))
            paths.push_back(index.data(QFileSystemModel::FilePathRole).toString());
    }
    return paths;
}

void BM_Responsiveness(benchmark::State& state)
{
    Folders& f = folders();
    ShownFolder shown(f.paths[0]);
    // The view must be on screen here, unlike in the throughput benchmark, so that laying out,
    // scrolling and painting the list load the GUI thread as well.
    shown.view.show();
    QListView* list = shown.view.listView();
    QScrollBar* bar = list->verticalScrollBar();
    Tarvik::ListDataFilterModel* model = shown.view.listModel();
    std::vector<double> lateness;
    double jumpMs = 0;
    for (auto _ : state) {
        forget(f.files[0]);
        const int before = Tarvik::ListDataFilterModel::decodeCount();
        lateness.clear();
        QElapsedTimer clock;
        clock.start();
        // The first tick is measured from here, so it also shows any time for which
        // loadFolderThumbnails itself blocks the thread.
        qint64 last = clock.nsecsElapsed();
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            // A tick 12.3 ms after the previous one is 7.3 ms late; one that comes early counts as
            // 0.
            lateness.push_back(std::max(0.0, double(now - last) / 1e6 - 5.0));
            last = now;
        });
        QTimer scroller;
        scroller.setTimerType(Qt::PreciseTimer);
        QObject::connect(&scroller, &QTimer::timeout, [&] {
            // Scrolls down page by page and starts again at the top once a step would pass the
            // end, so the list keeps moving for as long as the loads take.
            const int value = bar->value() + bar->pageStep();
            bar->setValue(value > bar->maximum() ? 0 : value);
        });
        // Both timers start before the load is requested and fire from the event loop that
        // waitForLoads runs.
        probe.start(5);
        scroller.start(16);
        shown.view.loadFolderThumbnails(f.paths[0]);
        waitForLoads(model, before, kSeries[0].count);
        // Both must stop before the jump, or the scroller would move the list away from the end
        // while its rows are awaited.
        probe.stop();
        scroller.stop();

        // A jump to the end with nothing cached: every visible row shows its thumbnail.
        forget(f.files[0]);
        // Back to the top first, because setting a scroll bar to the value it already has does
        // nothing. The events are handled before the clock starts, so this move is not counted.
        bar->setValue(0);
        QCoreApplication::processEvents();
        QElapsedTimer jump;
        jump.start();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        // Collected after the events of the jump have been handled, so that these are the rows at
        // the end of the folder. Going through all 5,000 rows is part of the measured time.
        const std::vector<QString> visible = visiblePaths(shown.view);
        PixmapCache* cache = Tarvik::TServer::pixmapCache();
        // A row counts as showing its thumbnail once the cache holds it.
        auto allShown = [&] {
            for (const QString& path : visible)
                if (!cache->contains(keyOf(path)))
                    return false;
            return true;
        };
        // Runs the event loop in slices of at most 2 ms so that the check is repeated often. If
        // the 60 s limit ends the wait, the reported time is about 60,000 ms.
        while (!allShown() && jump.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        jumpMs = double(jump.nsecsElapsed()) / 1e6;
    }
    std::sort(lateness.begin(), lateness.end());
    // With 400 samples this is element 396 of the sorted values. Without samples, both lateness
    // counters are 0.
    const double p99 = lateness.empty() ? 0 : lateness[std::min(lateness.size() - 1, lateness.size() * 99 / 100)];
    state.counters["late_p99_ms"] = p99;
    state.counters["late_max_ms"] = lateness.empty() ? 0 : lateness.back();
    state.counters["jump_to_end_ms"] = jumpMs;
    state.counters["threads"] = poolThreads();
}
// One fixed round, since lateness and jumpMs hold a single round's values. The benchmark's own
// time covers the scrolling and the jump together, so the counters are the result to read.
BENCHMARK(BM_Responsiveness)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
