// The video page's play path through its manager: a generated 640 x 512, 30 fps ".hrv" of 300
// frames with 33 rules (the global rule, 8 rectangles, 8 lines, 8 points, 4 polygons and 4
// circles) opened by VideoAnalyzWidgetMag and played to its end with every frame shown, as fast
// as the pipeline delivers (speed 16 with the every-frame strategy: the pace of 2 ms per frame
// never waits for a pipeline that needs more; the player's facade does not reach its control's
// unpaced switch). Counters:
//  - "fps": frames that reached the model (its change signal) per second, from the start to the
//    last frame;
//  - "gui_ms_per_frame": CPU time of the GUI thread during playback per shown frame, and
//    "of33ms" that time as a share of the 33.3 ms a frame has at 30 fps;
//  - "shown": frames that reached the model (300 when none was dropped).
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "core/app/tserver.h"
#include "rvplayModule/include/ZelRVPlayer.h"
#include "bench/video_bench_environment.h"
#include "tests/app/ui/videoAnalyz/video_fixture.h"
#include "tests/fixtures/posted_waits.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace {

using namespace videobench;

std::vector<OndraSDK::MeasureRule> thirtyThreeRules()
{
    using videotest::sceneRule;
    std::vector<OndraSDK::MeasureRule> rules{sceneRule(1, 0, {{0, 0}, {kW - 1, kH - 1}})};
    int id = 1;
    for (int i = 0; i < 8; ++i)
        rules.push_back(sceneRule(4, id++, {{20 + 70 * i, 30 + 50 * i}, {80 + 70 * i, 90 + 50 * i}}));
    for (int i = 0; i < 8; ++i)
        rules.push_back(sceneRule(3, id++, {{10 + 25 * i, 5 + 55 * i}, {600 - 30 * i, 500 - 45 * i}}));
    for (int i = 0; i < 8; ++i)
        rules.push_back(sceneRule(2, id++, {{30 + 70 * i, 40 + 55 * i}}));
    for (int i = 0; i < 4; ++i)
        rules.push_back(sceneRule(5, id++, {{100 + 120 * i, 100}, {160 + 120 * i, 140}, {130 + 120 * i, 220}, {90 + 120 * i, 180}}));
    for (int i = 0; i < 4; ++i)
        rules.push_back(sceneRule(6, id++, {{60 + 140 * i, 300}, {140 + 140 * i, 380}}));
    return rules;
}

using Clock = std::chrono::steady_clock;

int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void BM_VideoPlayPath(benchmark::State& state)
{
    using namespace Tarvik;
    Environment& env = environment(thirtyThreeRules());
    if (!env.written) {
        state.SkipWithError("the video could not be written");
        return;
    }
    double fps = 0, guiMs = 0, shown = 0;
    int runs = 0;
    for (auto _ : state) {
        OpenedPage page;
        VideoAnalyzWidgetMag& manager = page.manager;
        if (!page.open(env.video)) {
            state.SkipWithError("the video did not open");
            return;
        }
        VideoTakedMaterialModel* model = manager.videoModel();

        int frames = 0;
        int64_t lastShownNs = 0;
        QObject::connect(model, qOverload<const QObject*>(&MainTakedMaterialModel::signalModelDataChanged), [&] {
            if (model->getChangeType() != 7)
                return;
            lastShownNs = nowNs();
            ++frames;
        });

        // A blocking loop (a polling wait would count as GUI time): it ends when the player has
        // finished and every frame has reached the model, or a second after the finish.
        QEventLoop loop;
        bool finished = false;
        const auto check = [&] {
            if (!finished && model->playState() == VideoTakedMaterialModel::PlayFinished) {
                finished = true;
                QTimer::singleShot(1000, &loop, &QEventLoop::quit);
            }
            if (finished && frames >= int(kFrames))
                loop.quit();
        };
        QObject::connect(model, &VideoTakedMaterialModel::signalVideoDataChanged, &loop, check);
        QObject::connect(model, qOverload<const QObject*>(&MainTakedMaterialModel::signalModelDataChanged), &loop,
                         check);
        QTimer::singleShot(300000, &loop, &QEventLoop::quit);
        const double cpuBefore = threadCpuMs();
        const int64_t startNs = nowNs();
        manager.onPlayVideo();
        // The start applies the play bar's speed; the fastest pace and every frame come after.
        manager.onSpeedChanged(16.0);
        manager.onDropFrame(false);
        loop.exec();
        const double cpu = threadCpuMs() - cpuBefore;
        // The manager's end stops the player (a stop would reopen the file).
        if (!PostedWaits::drainPosts()) {
            state.SkipWithError("the posted work did not finish");
            return;
        }
        if (!finished || frames == 0) {
            state.SkipWithError("playback did not finish");
            return;
        }
        fps += frames / (double(lastShownNs - startNs) / 1e9);
        guiMs += cpu / frames;
        shown += frames;
        ++runs;
    }
    state.counters["fps"] = fps / runs;
    state.counters["gui_ms_per_frame"] = guiMs / runs;
    state.counters["of33ms"] = guiMs / runs / kFrameMs;
    state.counters["shown"] = shown / runs;
}
BENCHMARK(BM_VideoPlayPath)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return videobench::runBenchmarks(argc, argv);
}
