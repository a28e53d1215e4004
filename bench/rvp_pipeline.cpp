// The file control's per-frame pipeline cost on a generated 640 x 512 video of 300 frames
// with 33 rules (a global rule, 12 rectangles, 10 lines and 10 points), on the real pool:
//  - BM_Unpaced: setUnpacedForTests(true) and PlayEveryFrame; the wall time from start to
//    the 300th complete record, per frame, as shares of 40 ms and 33.3 ms (target <= 0.5 of
//    33.3 ms), and the mean time of each stage task ("<stage>_ms").
//  - BM_Paced30fps: the same video at 30 fps and speed 1; "p95_latency_frames" is the 95th
//    percentile of (delivery time - the start of the frame's round) in frame intervals
//    (target <= 2): the play thread posts one read step per frame interval, the first one
//    interval after start, and the k-th round brings frame k. "incomplete" counts the records
//    delivered with doneFlags other than 3 (target 0).
#include "rvplayModule/rvPlayerControl/FileRVPlayControl.h"
#include "tests/rvplayModule/rvPlayerControl/ControlFixture.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>

using namespace ctltest;
using namespace OndraSDK;

namespace {

constexpr int kW = 640, kH = 512;
constexpr uint32_t kFrames = 300;

const std::string& videoPath()
{
    static QTemporaryDir dir;
    static const std::string path = [] {
        const std::string p = dir.filePath("pipeline.rv").toStdString();
        writeSceneRv(p, kW, kH, 30, kFrames, thirtyThreeRules(kW, kH));
        return p;
    }();
    return path;
}

struct Run
{
    std::mutex mutex;
    std::condition_variable changed;
    uint32_t delivered = 0;
    uint32_t incomplete = 0;
    std::vector<double> latencies;   // in frame intervals
    bool finished = false;
    uint64_t stageNanos[5] = {};
    uint64_t stageRuns[5] = {};
};

const char* const kStageNames[5] = {"read", "parse", "decode", "isp", "measure"};

// Plays the video once; false when it did not finish.
bool play(bool unpaced, Run& run, double& seconds)
{
    FileRVPlayControl control;
    control.setUnpacedForTests(unpaced);
    control.setPlayStrategy(PlayEveryFrame);
    std::chrono::steady_clock::time_point started;
    const double interval = 1.0 / 30;
    control.setFrameCallBack(
        [&](ZelRVPlayer*, unsigned int index, std::shared_ptr<OndraAnalysisDataCallBack> r, void*) {
            const auto now = std::chrono::steady_clock::now();
            control.checkPlayTakedMaterial(r);
            std::lock_guard<std::mutex> lock(run.mutex);
            // Round k begins (k + 1) intervals after start.
            const double late = std::chrono::duration<double>(now - started).count() / interval - (index + 1.0);
            ++run.delivered;
            if (r->doneFlags != 3)
                ++run.incomplete;
            run.latencies.push_back(late);
            run.changed.notify_all();
        },
        nullptr);
    control.setStateCallBack(
        [&](ZelRVPlayer*, State s, void*) {
            std::lock_guard<std::mutex> lock(run.mutex);
            run.finished = run.finished || s == StateFinished;
            run.changed.notify_all();
            return 0;
        },
        nullptr);
    StreamOpenParam param;
    param.path = videoPath();
    std::shared_ptr<OndraAnalysisDataCallBack> first;
    if (!control.open(param) || !control.prepare(first))
        return false;
    started = std::chrono::steady_clock::now();
    control.start();
    std::unique_lock<std::mutex> lock(run.mutex);
    const bool done = run.changed.wait_for(lock, std::chrono::minutes(5),
                                           [&] { return run.finished || run.delivered >= kFrames; });
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    lock.unlock();
    control.stop();
    for (int i = 0; i < 5; ++i) {
        run.stageNanos[i] = control.entity().stageNanos[i].load();
        run.stageRuns[i] = control.entity().stageRuns[i].load();
    }
    return done;
}

void BM_Unpaced(benchmark::State& state)
{
    double total = 0;
    uint32_t frames = 0;
    uint64_t nanos[5] = {}, runs[5] = {};
    for (auto _ : state) {
        Run run;
        double seconds = 0;
        if (!play(true, run, seconds)) {
            state.SkipWithError("playback did not finish");
            return;
        }
        total += seconds;
        frames += run.delivered;
        for (int i = 0; i < 5; ++i) {
            nanos[i] += run.stageNanos[i];
            runs[i] += run.stageRuns[i];
        }
    }
    for (int i = 0; i < 5; ++i)
        state.counters[std::string(kStageNames[i]) + "_ms"] = runs[i] ? double(nanos[i]) / double(runs[i]) / 1e6 : 0.0;
    const double perFrame = total / double(std::max<uint32_t>(1, frames));
    state.counters["of40ms"] = perFrame / 0.040;
    state.counters["of33ms"] = perFrame / (1.0 / 30);
}

void BM_Paced30fps(benchmark::State& state)
{
    std::vector<double> l;
    uint32_t incomplete = 0, delivered = 0;
    for (auto _ : state) {
        Run run;
        double seconds = 0;
        if (!play(false, run, seconds)) {
            state.SkipWithError("playback did not finish");
            return;
        }
        l = run.latencies;
        incomplete = run.incomplete;
        delivered = run.delivered;
    }
    std::sort(l.begin(), l.end());
    state.counters["p95_latency_frames"] = l.empty() ? 0 : l[size_t(double(l.size() - 1) * 0.95)];
    state.counters["incomplete"] = incomplete;
    state.counters["delivered"] = delivered;
}

} // namespace

BENCHMARK(BM_Unpaced)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_Paced30fps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
