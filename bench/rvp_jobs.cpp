// The whole-file jobs of the file control on a generated 640 x 512 video of 300 frames with
// 5 rules (the global rule and four rectangles), on the real pool and with nothing playing:
//  - BM_StatisticsJob: prepareStaticsJOB and startStaticsJOB, until the job state is 5;
//  - BM_ExportJob: exportTempMatrix of every frame and every rule, until the end (16).
// Each reports the wall time per frame as a share of a 40 ms frame interval (target <= 0.5).
#include "rvplayModule/rvPlayerControl/FileRVPlayControl.h"
#include "tests/rvplayModule/rvPlayerControl/ControlFixture.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <thread>

using namespace ctltest;
using namespace OndraSDK;

namespace {

constexpr int kW = 640, kH = 512;
constexpr uint32_t kFrames = 300;

std::vector<MeasureRule> fiveRules()
{
    std::vector<MeasureRule> rules{sceneRule(1, 0, {{0, 0}, {kW - 1, kH - 1}})};
    // The rectangles step down the diagonal: i = 0 spans (20, 30) to (140, 150) and i = 3 spans
    // (380, 300) to (500, 420), still inside 640 x 512. With the global rule's 0, the numbers 1 +
    // i make up the ids 0 to 4 that the export asks for.
    for (int i = 0; i < 4; ++i)
        rules.push_back(sceneRule(4, 1 + i, {{20 + 120 * i, 30 + 90 * i}, {140 + 120 * i, 150 + 90 * i}}));
    return rules;
}

const std::string& videoPath()
{
    // Declared before the path because the path's initialiser uses it; being static, the folder
    // lasts until exit and both jobs share one video.
    static QTemporaryDir dir;
    static const std::string path = [] {
        const std::string p = dir.filePath("jobs.rv").toStdString();
        writeSceneRv(p, kW, kH, 25, kFrames, fiveRules());
        return p;
    }();
    return path;
}

// Shared between the control's callbacks and the benchmark's thread; the fields are read and
// written under the mutex.
struct Counts
{
    std::mutex mutex;
    std::condition_variable changed;
    uint32_t frames = 0;
    bool ended = false;
};

bool openPrepared(FileRVPlayControl& control)
{
    StreamOpenParam param;
    param.path = videoPath();
    std::shared_ptr<OndraAnalysisDataCallBack> first;
    // Prepare runs only if the open succeeded; the first record it hands back is not used.
    return control.open(param) && control.prepare(first);
}

void BM_StatisticsJob(benchmark::State& state)
{
    double seconds = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        // Declared before the control so that it is destroyed after it: the callbacks hold a
        // reference to these counts.
        Counts counts;
        FileRVPlayControl control;
        control.setStatisticsCallBack(
            [&](ZelRVPlayer*, unsigned, std::map<std::string, CurveStatistics>, void*) {
                std::lock_guard<std::mutex> lock(counts.mutex);
                ++counts.frames;
            },
            nullptr);
        if (!openPrepared(control) || !control.prepareStaticsJOB()) {
            state.SkipWithError("no job");
            return;
        }
        // Opening and preparing are already done, so the clock covers the job alone.
        const auto begin = std::chrono::steady_clock::now();
        control.startStaticsJOB();
        // Polling can add roughly one 200 microsecond sleep to the job's time, which over 300
        // frames is under 1 microsecond each.
        while (control.statisticsJobStateForTests() != 5)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::lock_guard<std::mutex> lock(counts.mutex);
        frames += counts.frames;
    }
    // The sum runs over all iterations: 600 frames in 12 s are 20 ms each, a share of 0.5. The
    // floor of 1 avoids dividing by zero when no callback came.
    state.counters["of40ms"] = seconds / double(std::max<uint64_t>(1, frames)) / 0.040;
    state.counters["frames"] = double(frames) / double(std::max<int64_t>(1, int64_t(state.iterations())));
}
// Each iteration is a whole-file job, so the count is fixed at two. Real time is used because work
// on pool threads does not show in this thread's CPU time.
BENCHMARK(BM_StatisticsJob)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_ExportJob(benchmark::State& state)
{
    double seconds = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        Counts counts;
        FileRVPlayControl control;
        control.setStateCallBack(
            [&](ZelRVPlayer*, State s, void*) {
                std::lock_guard<std::mutex> lock(counts.mutex);
                // Once state 16 has been seen the flag stays set, whatever state follows; other
                // states wake the waiter, which finds the flag unset and sleeps again.
                counts.ended = counts.ended || s == State(16);
                counts.changed.notify_all();
                return 0;
            },
            nullptr);
        if (!openPrepared(control)) {
            state.SkipWithError("no video");
            return;
        }
        VideoTempMatrixExportInfo info;
        info.bExportAll = true;
        info.exportRuleIds = {0, 1, 2, 3, 4};
        info.matrixCallBack = [&](ZelRVPlayer*, uint32_t, std::shared_ptr<TempMatrixCallBackData>, void*) {
            std::lock_guard<std::mutex> lock(counts.mutex);
            ++counts.frames;
        };
        const auto begin = std::chrono::steady_clock::now();
        if (!control.exportTempMatrix(info)) {
            state.SkipWithError("export refused");
            return;
        }
        // The wait releases the mutex while it sleeps, so the callbacks can go on counting.
        // Afterwards the lock is held again for reading the frame count, and it is released before
        // the control is destroyed.
        std::unique_lock<std::mutex> lock(counts.mutex);
        counts.changed.wait(lock, [&] { return counts.ended; });
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        frames += counts.frames;
    }
    state.counters["of40ms"] = seconds / double(std::max<uint64_t>(1, frames)) / 0.040;
    state.counters["frames"] = double(frames) / double(std::max<int64_t>(1, int64_t(state.iterations())));
}
BENCHMARK(BM_ExportJob)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
