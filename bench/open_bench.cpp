// Opening 200 generated V1 pictures of about 1 MB: the registry's createTakedMaterialsParallel
// against the same per-file creation through QtConcurrent::blockingMapped on the global
// QThreadPool set to as many threads, against one thread, and the two ways of sharing the
// paths between the application pool's workers and the calling thread side by side: a static
// split into workers + 1 parts in list order, and every thread taking the next path.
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

#include <atomic>
#include <cstdio>
#include <future>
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

// The static split: workers + 1 parts of c / n paths in list order, the rest in the last part,
// which the calling thread makes; the other parts are posted from the second-to-last down and
// joined in list order.
void BM_Open_StaticSplit(benchmark::State& state)
{
    Setup& s = setup();
    Quillon::BackgroundWorkGroup& pool = s.app->context()->workerPool;
    const std::size_t n = pool.workerCount() + 1;
    const std::size_t each = s.paths.size() / n;
    const std::vector<CustomFusionMatchParam> rows;
    std::vector<std::vector<std::string>> parts;
    for (std::size_t k = 0; k < n; ++k)
        parts.emplace_back(s.paths.begin() + long(k * each), k + 1 < n ? s.paths.begin() + long((k + 1) * each) : s.paths.end());
    for (auto _ : state) {
        std::vector<std::future<std::vector<Tarvik::TakedMaterial*>>> posted(n - 1);
        for (std::size_t k = n - 1; k-- > 0;)
            posted[k] = pool.enqueueWithWait(
                [&s, &rows](const std::vector<std::string>& part) { return s.registry->createTakedMaterialsPart(part, rows); },
                parts[k]);
        std::vector<Tarvik::TakedMaterial*> last = s.registry->createTakedMaterialsPart(parts[n - 1], rows);
        std::vector<Tarvik::TakedMaterial*> all;
        for (auto& part : posted) {
            const std::vector<Tarvik::TakedMaterial*> made = part.get();
            all.insert(all.end(), made.begin(), made.end());
        }
        all.insert(all.end(), last.begin(), last.end());
        release(all, state);
    }
    state.counters["threads"] = double(threads());
}

// Every worker and the calling thread take the next path until none is left.
void BM_Open_PerPath(benchmark::State& state)
{
    Setup& s = setup();
    Quillon::BackgroundWorkGroup& pool = s.app->context()->workerPool;
    const std::vector<CustomFusionMatchParam> rows;
    for (auto _ : state) {
        std::vector<Tarvik::TakedMaterial*> made(s.paths.size(), nullptr);
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i = next.fetch_add(1); i < s.paths.size(); i = next.fetch_add(1))
                made[i] = s.registry->createTakedMaterial(s.paths[i], rows);
        };
        std::vector<std::future<void>> helpers;
        for (std::size_t k = 0; k < pool.workerCount(); ++k)
            helpers.push_back(pool.enqueueWithWait(work));
        work();
        for (auto& helper : helpers)
            helper.get();
        release(made, state);
    }
    state.counters["threads"] = double(threads());
}

BENCHMARK(BM_Open_Registry)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Open_StaticSplit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Open_PerPath)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Open_QtConcurrent)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Open_OneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
