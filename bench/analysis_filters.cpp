// The analysis chains' own filters, one thread, each against its peer on the same frames:
//  - Scaled8bitImageFilter 384 x 288 -> 768 x 576 and 640 x 512 -> 960 x 768 against OpenCV
//    cv::resize (INTER_LINEAR) into a fresh output of the same size (target <= 2.0x);
//  - AISuperImageFilter::process 640 x 512 (snapshot model from beside the program) against a
//    bare OrvTSR_Process call into a preallocated buffer on the same network set-up
//    (target <= 1.1x: the filter adds only the output allocation). The target row comes from
//    BM_SuperResolution_Interleaved, which runs the two sides alternately frame by frame in
//    one loop (the order flipped every frame) and times each call on its own, so both sides
//    see the same machine state; "filter_ms" and "bare_ms" are their mean times per frame.
#include "app/control/analysis/filters/AISuperImageFilter.h"
#include "app/control/analysis/filters/ProgramFilters.h"
#include "platform/upscalix/upscalix.h"
#include "tests/app/control/analysis/filters/bare_network.h"

#include <benchmark/benchmark.h>

#ifdef CALIDREX_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using OndraSDK::IRImage;

namespace {

// A smooth scene with edges and a little noise, like an ISP picture.
IRImage frame(int w, int h)
{
    IRImage f;
    f.image.format = 1;
    f.image.width = w;
    f.image.height = h;
    f.image.bitsPerPixel = 8;
    f.image.data.allocate(uint64_t(w) * h);
    uint32_t noise = 2654435761u;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const double v = 110 + 60 * std::sin(x / 37.0) * std::cos(y / 23.0) + ((x / 80 + y / 64) % 2) * 40;
            f.image.data.bytes()[size_t(y) * w + x] = uint8_t(std::lround(std::fmin(255, std::fmax(0, v + (noise >> 29)))));
        }
    return f;
}

std::vector<uint8_t> snapshotModel()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string exe(path, n > 0 ? size_t(n) : 0);
    exe = exe.substr(0, exe.rfind('/'));
    std::ifstream file(exe + "/" + Upscalix::kSnapshotModelFile, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void BM_Scale_Ours(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1)), tw = int(state.range(2)), th = int(state.range(3));
    Tarvik::Scaled8bitImageFilter filter({tw, th});
    const IRImage in = frame(w, h);
    for (auto _ : state) {
        IRImage out = filter.process(in);
        benchmark::DoNotOptimize(out.image.data.data);
    }
}

#ifdef CALIDREX_HAVE_OPENCV
void BM_Scale_OpenCV(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1)), tw = int(state.range(2)), th = int(state.range(3));
    cv::setNumThreads(1);
    const IRImage in = frame(w, h);
    const cv::Mat src(h, w, CV_8UC1, in.image.data.bytes());
    for (auto _ : state) {
        cv::Mat out;
        cv::resize(src, out, cv::Size(tw, th), 0, 0, cv::INTER_LINEAR);
        benchmark::DoNotOptimize(out.data);
    }
}
BENCHMARK(BM_Scale_OpenCV)->Args({384, 288, 768, 576})->Args({640, 512, 960, 768})->Unit(benchmark::kMicrosecond);
#endif
BENCHMARK(BM_Scale_Ours)->Args({384, 288, 768, 576})->Args({640, 512, 960, 768})->Unit(benchmark::kMicrosecond);

void BM_SuperResolution_Filter(benchmark::State& state)
{
    Tarvik::AISuperImageFilter filter({640, 512}, snapshotModel());
    if (!filter.hasNetwork()) {
        state.SkipWithError("no network (snapshot model missing beside the program)");
        return;
    }
    const IRImage in = frame(640, 512);
    for (auto _ : state) {
        IRImage out = filter.process(in);
        benchmark::DoNotOptimize(out.image.data.data);
    }
}


// The same model and frame through a network set up directly, into one preallocated buffer.
void BM_SuperResolution_BareProcess(benchmark::State& state)
{
    const analysistest::BareNetwork net(snapshotModel(), 640, 512);
    if (!net.ready()) {
        state.SkipWithError("no network (snapshot model missing beside the program)");
        return;
    }
    const IRImage in = frame(640, 512);
    std::vector<uint8_t> out(size_t(1280) * 1024);
    for (auto _ : state) {
        if (!net.process(in.image.data.bytes(), out.data())) {
            state.SkipWithError("process failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
}

// Both sides in one loop, alternating, each call timed on its own.
void BM_SuperResolution_Interleaved(benchmark::State& state)
{
    Tarvik::AISuperImageFilter filter({640, 512}, snapshotModel());
    const analysistest::BareNetwork net(snapshotModel(), 640, 512);
    if (!filter.hasNetwork() || !net.ready()) {
        state.SkipWithError("no network (snapshot model missing beside the program)");
        return;
    }
    const IRImage in = frame(640, 512);
    std::vector<uint8_t> out(size_t(1280) * 1024);
    using Clock = std::chrono::steady_clock;
    double filterSeconds = 0, bareSeconds = 0;
    bool failed = false;
    auto runFilter = [&] {
        const auto start = Clock::now();
        IRImage result = filter.process(in);
        benchmark::DoNotOptimize(result.image.data.data);
        filterSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    };
    auto runBare = [&] {
        const auto start = Clock::now();
        failed = !net.process(in.image.data.bytes(), out.data()) || failed;
        benchmark::DoNotOptimize(out.data());
        bareSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    };
    bool filterFirst = true;
    for (auto _ : state) {
        if (filterFirst) {
            runFilter();
            runBare();
        } else {
            runBare();
            runFilter();
        }
        filterFirst = !filterFirst;
    }
    if (failed)
        state.SkipWithError("process failed");
    const double frames = double(state.iterations());
    state.counters["filter_ms"] = filterSeconds * 1e3 / frames;
    state.counters["bare_ms"] = bareSeconds * 1e3 / frames;
}

BENCHMARK(BM_SuperResolution_Filter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuperResolution_BareProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuperResolution_Interleaved)->Unit(benchmark::kMillisecond);

} // namespace
