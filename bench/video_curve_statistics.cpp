// The whole-file statistics that fill the video page's rule curves: a generated 640 x 512,
// 30 fps ".hrv" of 300 frames with 10 rules (the global rule and 9 rectangles) opened by
// VideoAnalyzWidgetMag; from the start of the statistics job (the curves switched on) until
// the curve has received every frame. Counters:
//  - "fps": frames handed to the curve per second, and "of30fps" that rate against the 30 fps
//    the video plays at (the curve fills faster than the video plays above 1);
//  - "gui_ms_per_frame": CPU time of the GUI thread per delivered frame, and "of33ms" that time
//    as a share of the 33.3 ms a frame has at 30 fps;
//  - "hand_overs": hand-overs to the curve (each takes every frame collected so far).
#include "app/model/paramsettingmodel.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"
#include "bench/video_bench_environment.h"
#include "tests/fixtures/posted_waits.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace {

using namespace videobench;

std::vector<OndraSDK::MeasureRule> tenRules()
{
    using videotest::sceneRule;
    std::vector<OndraSDK::MeasureRule> rules{sceneRule(1, 0, {{0, 0}, {kW - 1, kH - 1}})};
    for (int i = 0; i < 9; ++i)
        rules.push_back(sceneRule(4, i + 1, {{20 + 60 * i, 30 + 45 * i}, {80 + 60 * i, 90 + 45 * i}}));
    return rules;
}

void BM_VideoCurveStatistics(benchmark::State& state)
{
    using namespace Tarvik;
    Environment& env = environment(tenRules());
    if (!env.written) {
        state.SkipWithError("the video could not be written");
        return;
    }
    double fps = 0, guiMs = 0, handOvers = 0;
    int runs = 0;
    for (auto _ : state) {
        OpenedPage page;
        VideoAnalyzWidgetMag& manager = page.manager;
        if (!page.open(env.video)) {
            state.SkipWithError("the video did not open");
            return;
        }
        // A blocking loop (a polling wait would count as GUI time) that ends with the last frame.
        QEventLoop loop;
        size_t frames = 0;
        int deliveries = 0;
        manager.setStatisticsProbe([&](size_t n) {
            frames += n;
            ++deliveries;
            if (frames >= kFrames)
                QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
        QTimer::singleShot(300000, &loop, &QEventLoop::quit);
        const double cpuBefore = threadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        manager.onShowOrHideCurve(true);
        loop.exec();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = threadCpuMs() - cpuBefore;
        manager.setStatisticsProbe(nullptr);
        if (!PostedWaits::drainPosts()) {
            state.SkipWithError("the posted work did not finish");
            return;
        }
        if (frames < kFrames) {
            state.SkipWithError("the curve did not receive every frame");
            return;
        }
        fps += double(frames) / seconds;
        guiMs += cpu / double(frames);
        handOvers += deliveries;
        ++runs;
    }
    state.counters["fps"] = fps / runs;
    state.counters["of30fps"] = fps / runs / kFps;
    state.counters["gui_ms_per_frame"] = guiMs / runs;
    state.counters["of33ms"] = guiMs / runs / kFrameMs;
    state.counters["hand_overs"] = handOvers / runs;
}
BENCHMARK(BM_VideoCurveStatistics)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return videobench::runBenchmarks(argc, argv);
}
