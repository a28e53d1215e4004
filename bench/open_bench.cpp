// Opening 200 generated V1 pictures of about 1 MB: the registry's createTakedMaterialsParallel
// (one part per worker of the application's pool plus the calling thread's own) against the
// same per-file creation through QtConcurrent::blockingMapped on the global QThreadPool set
// to as many threads, and against one thread, in one run on the same files.
#include "app/control/material/materialparsefactory.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "core/app/appcontext.h"
#include "core/app/tserver.h"
#include "bench/material_bench_pictures.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A V1 picture of about 1 MB: an 800 x 600 raw frame and a 160 x 120 thermal JPEG.
std::vector<uint8_t> v1Picture()
{
    OndraSDK::OndraRImageV1 picture;
    picture.setDefault();
    picture.setDefaultCapability();
    picture.setThermalJPEG(MaterialBench::jpegImage(160, 120, 1));
    OndraSDK::RawDataInfo raw;
    raw.width = 800;
    raw.height = 600;
    raw.validBits = 14;
    raw.data.allocate(800 * 600 * 2);
    for (uint64_t i = 0; i < raw.data.length; ++i)
        raw.data.bytes()[i] = uint8_t(i * 7);
    picture.setRawDataInfo(raw);
    OndraSDK::MeasureRuleItem global;
    global.type = 1;
    global.points = {{0, 0}, {799, 599}};
    global.emissivity = 62259;
    OndraSDK::MeasureRuleInfo rules;
    rules.rules.push_back(global);
    picture.setMeasureRuleInfo(rules);
    return MaterialBench::savedPicture(picture);
}

struct Setup
{
    Tarvik::TServer* app = nullptr;
    QTemporaryDir dir;
    std::vector<std::string> paths;
    Tarvik::MaterialTakedManager* registry = nullptr;
};

Setup& setup()
{
    static Setup* s = [] {
        static int argc = 1;
        static char name[] = "open_bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* made = new Setup;
        made->app = new Tarvik::TServer(argc, argv, QStringLiteral("CalidrexBench"), QStringLiteral("OpenBench"));
        made->app->createContext();
        made->app->installApplicationPointer();
        made->registry = new Tarvik::MaterialTakedManager;
        const std::vector<uint8_t> bytes = v1Picture();
        for (int i = 0; i < 200; ++i) {
            const QString path = made->dir.filePath(QStringLiteral("p%1.jpg").arg(i));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
            made->paths.push_back(path.toStdString());
        }
        std::fprintf(stderr, "files: 200 x %zu bytes; cores: %u; pool workers: %zu (+ the calling thread)\n",
                     bytes.size(), std::thread::hardware_concurrency(),
                     made->app->context()->workerPool.workerCount());
        return made;
    }();
    return *s;
}

std::size_t threads()
{
    return setup().app->context()->workerPool.workerCount() + 1;
}

void release(std::vector<Tarvik::TakedMaterial*>& made, benchmark::State& state)
{
    for (Tarvik::TakedMaterial* m : made) {
        if (!m)
            state.SkipWithError("a picture was not opened");
        delete m;
    }
}

void BM_Open_Registry(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        std::vector<Tarvik::TakedMaterial*> made = s.registry->createTakedMaterialsParallel(s.paths);
        release(made, state);
    }
    state.counters["threads"] = double(threads());
}

void BM_Open_QtConcurrent(benchmark::State& state)
{
    Setup& s = setup();
    QThreadPool::globalInstance()->setMaxThreadCount(int(threads()));
    const std::vector<CustomFusionMatchParam> rows;
    const std::function<Tarvik::TakedMaterial*(const std::string&)> open = [&rows](const std::string& path) {
        return Tarvik::MaterialParseFactory().createPictureMaterial(path, rows);
    };
    for (auto _ : state) {
        const QList<Tarvik::TakedMaterial*> made =
            QtConcurrent::blockingMapped<QList<Tarvik::TakedMaterial*>>(s.paths, open);
        std::vector<Tarvik::TakedMaterial*> all(made.begin(), made.end());
        release(all, state);
    }
    state.counters["threads"] = double(threads());
}

void BM_Open_OneThread(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        std::vector<Tarvik::TakedMaterial*> made = s.registry->createTakedMaterialsPart(s.paths, {});
        release(made, state);
    }
}

BENCHMARK(BM_Open_Registry)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Open_QtConcurrent)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Open_OneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
