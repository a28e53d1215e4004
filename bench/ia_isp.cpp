// ISPProcess::process on a 640 x 512 frame with the pool's default workers:
//  (a) algorithm 1, detail and noise filters off;
//  (b) algorithm 2, enhancement flag, sharpening 50, temporal and spatial noise filters on.
// Counter "budget" = time per frame / 40 ms (the 25 fps frame time); target <= 0.10 for (b).
// With OpenCV, "vs_opencv" = our time / OpenCV's time for comparable work on the same frame
// (normalize 16U->8U, a GaussianBlur high-pass added back, medianBlur 3x3,
// accumulateWeighted).
#include "bench/ia_scene.h"
#include "ia/ISPProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>

#ifdef CALIDREX_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

using namespace OndraSDK;

namespace {

using iabench::kH;
using iabench::kW;
using iabench::scene;
constexpr double kFrameSeconds = 0.040;

#ifdef CALIDREX_HAVE_OPENCV
double openCvSecondsPerFrame(const RawDataInfo& raw)
{
    static double seconds = 0;
    if (seconds > 0)
        return seconds;
    cv::Mat in(kH, kW, CV_16UC1, const_cast<uint8_t*>(raw.data.bytes()));
    cv::Mat grey, blurred, detail, filtered, accumulator(kH, kW, CV_32FC1, cv::Scalar(0)), asFloat;
    const int runs = 50;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) {
        in.convertTo(asFloat, CV_32F);
        cv::accumulateWeighted(asFloat, accumulator, 0.3);
        cv::normalize(in, grey, 0, 255, cv::NORM_MINMAX, CV_8U);
        cv::GaussianBlur(grey, blurred, cv::Size(5, 5), 0);
        cv::addWeighted(grey, 2.0, blurred, -1.0, 0, detail);
        cv::medianBlur(detail, filtered, 3);
        benchmark::DoNotOptimize(filtered.data);
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
    return seconds;
}
#endif

void run(benchmark::State& state, bool full)
{
    ImageISPInitParameters init;
    TempRange range;
    ISPProcess stage(mResolution{kW, kH}, range, init);
    stage.setPreMemEnabled(true);
    ImagePaletteParameters palette;
    palette.paletteType = 1;
    if (full) {
        AGCParameters agc;
        agc.algoType = AGCParameters::PlateauAlgo;
        stage.setAGCConfig(agc);
        EnhancementParameters e;
        e.sharpening = 50;
        stage.setEnhancementConfig(e);
        palette.levelEnabled = 1;
        DNRParameters dnr;
        dnr.strength[0] = 60;
        dnr.strength[1] = 50;
        stage.set3DNRConfig(dnr);
        stage.set3DNRTnfEnable(true);
        stage.set3DNRSnfEnable(true);
    }
    stage.setPaletteConfig(palette);
    const RawDataInfo frames[2] = {scene(1), scene(2)};
    size_t i = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        IRImage out = stage.process(frames[i++ & 1]);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(out.image.data.data);
    }
    const double perFrame = seconds / double(state.iterations());
    state.counters["budget"] = perFrame / kFrameSeconds;
#ifdef CALIDREX_HAVE_OPENCV
    state.counters["vs_opencv"] = perFrame / openCvSecondsPerFrame(frames[0]);
#endif
}

void BM_IspPlain(benchmark::State& state) { run(state, false); }
void BM_IspFull(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_IspPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IspFull)->Unit(benchmark::kMillisecond);

} // namespace
