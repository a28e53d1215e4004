// Thumbnails of a local folder of 500 generated 640 x 480 JPEGs: the local-folder list model
// asked for every picture's decoration, timed until every load has finished on the thumbnail
// workers and arrived on the GUI thread, against vipsthumbnail
// --size 180x136 over the same folder (Debian libvips-tools), in the same run.
#include "app/model/localfoldermodels.h"
#include "bench/material_bench_library.h"
#include "core/app/tserver.h"
#include "core/cache/imagecaches.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileSystemModel>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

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
    static Folder made;
    return made;
}

void BM_LocalThumbnails_Ours(benchmark::State& state)
{
    Folder& f = folder();
    for (auto _ : state) {
        state.PauseTiming();
        QFileSystemModel files;
        QEventLoop loop;
        QObject::connect(&files, &QFileSystemModel::directoryLoaded, &loop, [&](const QString& loaded) {
            if (loaded == f.path)
                loop.quit();
        });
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
        const int before = Tarvik::ListDataFilterModel::decodeCount();
        QElapsedTimer limit;
        limit.start();
        state.ResumeTiming();
        for (int row = 0; row < proxy.rowCount(root); ++row)
            benchmark::DoNotOptimize(proxy.data(proxy.index(row, 0, root), Qt::DecorationRole));
        while ((proxy.pendingLoadCount() > 0 || Tarvik::ListDataFilterModel::decodeCount() - before < kPictures) &&
               limit.elapsed() < 120000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::yieldCurrentThread();
        }
        QCoreApplication::processEvents();
        state.PauseTiming();
        state.counters["decoded"] = Tarvik::ListDataFilterModel::decodeCount() - before;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LocalThumbnails_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LocalThumbnails_Vipsthumbnail(benchmark::State& state)
{
    Folder& f = folder();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
    if (program.isEmpty()) {
        state.SkipWithError("vipsthumbnail is not installed (Debian libvips-tools)");
        return;
    }
    QDir source(f.path);
    QStringList arguments{QStringLiteral("--size"), QStringLiteral("180x136"), QStringLiteral("-o"),
                          f.dir.path() + QStringLiteral("/vips/%s.jpg")};
    for (const QString& name : source.entryList({QStringLiteral("*.jpg")}, QDir::Files))
        arguments << source.filePath(name);
    QDir().mkpath(f.dir.path() + QStringLiteral("/vips"));
    for (auto _ : state) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(-1);
        if (process.exitCode() != 0)
            state.SkipWithError("vipsthumbnail failed");
    }
}
BENCHMARK(BM_LocalThumbnails_Vipsthumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
