// Per-frame work of a player control on 640 x 512 frames rendered from a scene, with 33
// rules (a global rule, 12 rectangles, 10 lines and 10 points), on the pool's default
// workers:
//  - BM_IspProcess: the frame ISP stage (gain, palette, the stage itself, toRGB, the record);
//  - BM_MeasureFrameRules: every rule measured (32 on pool tasks, the global rule here);
//  - BM_IspAndMeasure: both, one after the other.
// Counters "of40ms" and "of33ms": time per frame as a share of the 25 fps and 30 fps frame
// times. Targets: ISP <= 0.35 and measurement <= 0.25 of 33.3 ms.
#include "tests/rvplayModule/rvPlayerControl/ControlFixture.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace ctltest;
using namespace OndraSDK;

namespace {

constexpr int kW = 640, kH = 512;

struct Setup
{
    TestControl control;
    std::shared_ptr<OndraRVFrame> frame;
    Setup()
    {
        equip(control, std::make_shared<FakeParser>(kW, kH), kW, kH);
        FrameSpec spec;
        spec.w = kW;
        spec.h = kH;
        spec.agcMode = 1;
        spec.paletteType = ImagePaletteParameters::IronRed1;
        spec.rules = thirtyThreeRules(kW, kH);
        frame = sceneFrame(spec);
    }
    bool isp()
    {
        auto record = std::make_shared<OndraAnalysisDataCallBack>();
        return control.ispProcess(record, frame, control.entity().ispProcessPtr) && record->rgbImage.data.bytes();
    }
    bool measure()
    {
        const auto result = control.measureFrameRules(frame, control.entity().tempAnalyzerPtr);
        return result && result->resultList.size() == 33;
    }
};

void run(benchmark::State& state, bool doIsp, bool doMeasure)
{
    Setup setup;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if ((doIsp && !setup.isp()) || (doMeasure && !setup.measure())) {
            state.SkipWithError("a step failed");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perFrame = seconds / double(state.iterations());
    state.counters["of40ms"] = perFrame / 0.040;
    state.counters["of33ms"] = perFrame / (1.0 / 30);
}

void BM_IspProcess(benchmark::State& state) { run(state, true, false); }
void BM_MeasureFrameRules(benchmark::State& state) { run(state, false, true); }
void BM_IspAndMeasure(benchmark::State& state) { run(state, true, true); }

} // namespace

BENCHMARK(BM_IspProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MeasureFrameRules)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IspAndMeasure)->Unit(benchmark::kMillisecond)->UseRealTime();
