// Batch save of the picture page: 50 generated 640 x 480 offline pictures in 50 picture groups,
// each modified and carrying 5 rectangle rules, written back into their own files by the page's
// group tasks (the save copy, the painted overlay, the write through a temporary file and the
// copy put in place); against ImageMagick in the same process on one thread (MagickCore:
// decode the same 50 thermal JPEGs, draw 5 rectangles and their labels on each, write JPEGs of
// quality 100, what `convert` does without a process per picture: bench/magick_peer.h), in
// the same run. Time per batch of 50 pictures; beside it the longest group task, which is the
// GUI thread's longest stall, in frames of 33.3 ms.
#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/model/materialgroup.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"
#include "app/ui/MaterialTakedAnalyze/picanalyzetabwindow.h"
#include "app/ui/settings/measurementunitsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "bench/bench_application.h"
#include "bench/material_bench_pictures.h"
#ifdef CALIDREX_HAVE_MAGICKCORE
#include "bench/magick_peer.h"
#endif
#include "core/app/tserver.h"
#include "core/records/rulerecords.h"
#include "rimage/OndraRImageV1.h"
#include "tests/app/control/analysis/picture/analysis_materials.h"
#include "tests/fixtures/posted_waits.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int kPictures = 50;
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kRules = 5;
constexpr double kFrameMs = 1000.0 / 30.0;

// Rectangle i in per mille of the picture: {left, top, right, bottom}.
std::array<int, 4> cell(int i)
{
    const int left = 40 + i * 190;
    return {left, 250, left + 150, 750};
}

// A saved offline picture: the thermal JPEG, a 14-bit raw frame of a gradient scene and the
// global rule; the rectangles are drawn on the opened picture, which marks it modified.
std::vector<uint8_t> offlinePictureFile(const std::vector<uint8_t>& thermalJpeg)
{
    return MaterialBench::offlinePicture(thermalJpeg, kWidth, kHeight, 0);
}

// The application object with its context, posting and worker pool, the registry, the working
// sets and the setting manager in a temporary home; the 50 pictures opened, modified and held
// by the working set one per group; the page over them with the first picture shown.
struct Environment
{
    Environment()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        static int argc = 1;
        static char name[] = "batch_save_bench";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<Tarvik::TServer>(argc, argv, QStringLiteral("CalidrexBench"), QStringLiteral("BatchSave"));
        app->createContext();
        app->installApplicationPointer();
        app->startContextThreads();
        Tarvik::TServer::registerFunctionType();
        app->createProcessers();
        registry = new Tarvik::MaterialTakedManager;
        registry->setParent(app.get());
        auto* collections = new CollectionManager;
        collections->setObjectName(QStringLiteral("CollectionManager"));
        collections->setParent(app.get());
        collections->initTakedCollections();
        auto* settings = new Tarvik::SettingManager(app.get());
        settings->insertSettingItem(new Tarvik::MeasurementUnitSettingItem(settings));

        QDir(dir.path()).mkpath(QStringLiteral("pictures"));
        Tarvik::TakedMaterialAnalyzControl opener(2);
        std::vector<MaterialGroup*> groups;
        std::vector<int> all;
        for (int i = 0; i < kPictures; ++i) {
            const std::vector<uint8_t> thermal = MaterialBench::jpeg(kWidth, kHeight, i + 1);
            const QString thermalPath = dir.filePath(QStringLiteral("thermal%1.jpg").arg(i));
            const QString picturePath = dir.filePath(QStringLiteral("pictures/IR_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
            if (!write(thermalPath, thermal) || !write(picturePath, offlinePictureFile(thermal)))
                return;
            thermalPaths << thermalPath;
            Tarvik::TakedMaterial* material = opener.openAndAnalyzeFile(picturePath.toStdString());
            auto* ir = dynamic_cast<Tarvik::IRTakedMaterial*>(material);
            if (!ir || ir->getFileType() != 3) {
                delete material;
                return;
            }
            for (int r = 0; r < kRules; ++r) {
                const auto c = cell(r);
                ir->addRule(analysistest::makeRule(r + 1, RuleType_Rectangle,
                                                   {{c[0], c[1]}, {c[2], c[1]}, {c[2], c[3]}, {c[0], c[3]}}, 0.95f));
            }
            Tarvik::takeid id = 0;
            if (!registry->insertTakedMaterial(id, material))
                return;
            ids.push_back(id);
            all.push_back(int(id));
            groups.push_back(new MaterialGroup({unsigned(id)}, {material->getFilePath()}, 1));
        }
        collections->getWorkCollection()->setMaterialGroups(groups);
        collections->getWorkCollection()->assignTakedIds(all);

        window = std::make_unique<Tarvik::PicAnalyzeTabWindow>();
        window->resize(1366, 768);
        page = new Tarvik::MateTakedAnlyzWidgetMag(window.get());
        page->initPageWidgets(window.get());
        page->installIntoTabWindow(window.get());
        scene = std::make_unique<Tarvik::FileListScene>();
        page->setFileListScene(scene.get());
        for (int g = 0; g < kPictures; ++g) {
            auto* entry = new Tarvik::FileListItem;
            entry->setGroupKey(g + 1);
            scene->addFileListItem(entry);
        }
        scene->fileListItems().front()->setSelected(true);
        page->switchCurrentMaterial(0, ids.front());
        page->analyzControl()->stopAisrTimer();
        ready = PostedWaits::drainPosts();

        // The peer's drawing: the rectangles in the rule colour, each with its label.
        QStringList rectangles;
        QStringList labels;
        for (int r = 0; r < kRules; ++r) {
            const auto c = cell(r);
            const int left = c[0] * kWidth / 1000, top = c[1] * kHeight / 1000;
            rectangles << QStringLiteral("rectangle %1,%2 %3,%4").arg(left).arg(top).arg(c[2] * kWidth / 1000).arg(c[3] * kHeight / 1000);
            labels << QStringLiteral("text %1,%2 'R%3 max 36.4 min 21.8 avg 28.3'").arg(left).arg(top - 4).arg(r + 1);
        }
        peerRectangles = rectangles.join(QLatin1Char(' '));
        peerLabels = labels.join(QLatin1Char(' '));
    }
    ~Environment()
    {
        window.reset();
        if (scene)
            scene->clearItems();
    }

    static bool write(const QString& path, const std::vector<uint8_t>& bytes)
    {
        QFile file(path);
        return !bytes.empty() && file.open(QIODevice::WriteOnly)
            && file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
    }
    void markModified()
    {
        for (Tarvik::takeid id : ids)
            if (Tarvik::TakedMaterial* material = registry->getTakedMaterial(id))
                material->setModified(true, true);
    }

    QTemporaryDir dir;
    std::unique_ptr<Tarvik::TServer> app;
    Tarvik::MaterialTakedManager* registry = nullptr;
    std::vector<Tarvik::takeid> ids;
    QStringList thermalPaths;
    QString peerRectangles, peerLabels;
    // Made once the application object exists: a graphics scene needs it.
    std::unique_ptr<Tarvik::FileListScene> scene;
    std::unique_ptr<Tarvik::PicAnalyzeTabWindow> window;
    Tarvik::MateTakedAnlyzWidgetMag* page = nullptr;
    bool ready = false;
};

std::unique_ptr<Environment>& environmentSlot()
{
    static std::unique_ptr<Environment> env;
    return env;
}

Environment& environment()
{
    std::unique_ptr<Environment>& env = environmentSlot();
    if (!env)
        env = std::make_unique<Environment>();
    return *env;
}

void BM_BatchSave_GroupTasks(benchmark::State& state)
{
    Environment& env = environment();
    if (!env.ready || int(env.ids.size()) != kPictures) {
        state.SkipWithError("the pictures or the page could not be made");
        return;
    }
    double longestMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        env.markModified();
        // The replaced materials go on the delayed thread between runs, as between batches.
        if (!PostedWaits::drainPosts()) {
            state.SkipWithError("the posted work did not finish");
            return;
        }
        state.ResumeTiming();
        Tarvik::MateTakedAnlyzWidgetMag::BatchSaveJob job;
        for (int i = 0; i < kPictures; ++i) {
            QElapsedTimer task;
            task.start();
            env.page->batchSaveGroup(job, i);
            longestMs = std::max(longestMs, task.nsecsElapsed() / 1e6);
        }
        if (job.saved != kPictures) {
            state.SkipWithError("not every picture was saved");
            return;
        }
    }
    state.counters["pictures"] = kPictures;
    state.counters["longest_task_ms"] = longestMs;
    state.counters["longest_task_frames"] = longestMs / kFrameMs;
}
BENCHMARK(BM_BatchSave_GroupTasks)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef CALIDREX_HAVE_MAGICKCORE
void BM_BatchSave_ImageMagick(benchmark::State& state)
{
    Environment& env = environment();
    if (!MagickPeer::start("batch_save_bench")) {
        state.SkipWithError("MagickCore did not start");
        return;
    }
    if (env.thermalPaths.size() != kPictures) {
        state.SkipWithError("the thermal JPEGs could not be made");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kPictures; ++i) {
            if (!MagickPeer::drawAndWrite(env.thermalPaths[i], env.peerRectangles, env.peerLabels,
                                          env.dir.filePath(QStringLiteral("peer%1.jpg").arg(i)))) {
                state.SkipWithError("MagickCore failed");
                return;
            }
        }
    }
    state.counters["pictures"] = kPictures;
}
BENCHMARK(BM_BatchSave_ImageMagick)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

int main(int argc, char** argv)
{
    return BenchApplication::runThenDrop(argc, argv, [] {
        environmentSlot().reset();
        return true;
    });
}
