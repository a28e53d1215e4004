// The set-up the video page's benchmarks share: the application object with its worker pool
// and GUI-thread posting, the material registry and the working sets in a temporary home, and
// a generated 640 x 512, 30 fps scene video of 300 frames with the given rules.
#pragma once

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/videoAnalyz/videoanalyztabwindow.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"
#include "core/app/tserver.h"
#include "tests/app/ui/videoAnalyz/video_fixture.h"
#include "tests/fixtures/posted_waits.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <vector>

namespace videobench {

constexpr int kW = 640, kH = 512;
constexpr uint32_t kFps = 30, kFrames = 300;
constexpr double kFrameMs = 1000.0 / kFps;

// The application object with its worker pool and GUI-thread posting, the material registry and
// the working sets, in a temporary home.
struct Environment
{
    explicit Environment(const std::vector<OndraSDK::MeasureRule>& rules)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        static int argc = 1;
        static char name[] = "video_bench";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<Tarvik::TServer>(argc, argv, QStringLiteral("CalidrexBench"),
                                                QStringLiteral("VideoBench"));
        app->createContext();
        app->installApplicationPointer();
        app->startContextThreads();
        Tarvik::TServer::registerFunctionType();
        app->createProcessers();
        auto* registry = new Tarvik::MaterialTakedManager;
        registry->setParent(app.get());
        auto* collections = new CollectionManager;
        collections->setObjectName(QStringLiteral("CollectionManager"));
        collections->setParent(app.get());
        collections->initTakedCollections();
        video = dir.filePath(QStringLiteral("play.hrv"));
        written = videotest::writeSceneVideo(video, kW, kH, kFps, kFrames, rules);
    }

    QTemporaryDir dir;
    std::unique_ptr<Tarvik::TServer> app;
    QString video;
    bool written = false;
};

// Made on first use; main destroys it after the benchmarks, while the toolkit's own statics
// are still there (an application object destroyed by the exit handlers crashes in them).
inline std::unique_ptr<Environment>& environmentSlot()
{
    static std::unique_ptr<Environment> env;
    return env;
}

inline Environment& environment(const std::vector<OndraSDK::MeasureRule>& rules)
{
    std::unique_ptr<Environment>& env = environmentSlot();
    if (!env)
        env = std::make_unique<Environment>(rules);
    return *env;
}

// The video page as a user sees it (its window at 1366 x 768 with the docks), with a video
// opened: open() answers whether the parameter model was set up and the posted work has run.
struct OpenedPage
{
    Tarvik::VideoAnalyzTabWindow window;
    Tarvik::VideoAnalyzWidgetMag manager;

    bool open(const QString& video)
    {
        window.resize(1366, 768);
        manager.attachWindow(&window);
        manager.addDockWidgets(&window);
        window.show();
        bool inited = false;
        QObject::connect(manager.paramSettingModel(), &Tarvik::ParamSettingModel::signalModelInited,
                         [&] { inited = true; });
        manager.openVideoFile(video);
        return PostedWaits::waitFor([&] { return inited; }, 120000) && PostedWaits::drainPosts();
    }
};

// The benchmarks' main: runs them, then destroys the environment while the toolkit's statics
// are still there.
inline int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    environmentSlot().reset();
    return 0;
}

inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

} // namespace videobench
