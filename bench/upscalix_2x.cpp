// AISuperImageFilter::process on a 640 x 512 grey frame (1280 x 1024 out), one thread, with
//  (a) the shipped real-time model file read from beside the program,
//  (b) a bicubic model and (c) a Lanczos-3 model with the real-time sharpening.
// Counter "budget" = time per frame / 33.3 ms (the 30 fps frame time); target <= 0.3 for (a),
// since super resolution runs inside the per-frame ISP stage.
#include "platform/upscalix/upscalix.h"
#include "rvplayModule/rvPlayerControl/AISuperImageFilter.h"
#include "rvplayModule/rvPlayerControl/SuperResolutionModel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>

using namespace OndraSDK;

namespace {

constexpr int kW = 640, kH = 512;
constexpr double kFrameSeconds = 1.0 / 30;

// A smooth scene with edges and a little noise, like an ISP picture.
IRImage frame(int seed)
{
    IRImage f;
    f.image.format = 1;
    f.image.width = kW;
    f.image.height = kH;
    f.image.bitsPerPixel = 8;
    f.image.data.allocate(uint64_t(kW) * kH);
    uint32_t noise = uint32_t(seed) * 2654435761u;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const double v = 110 + 60 * std::sin(x / 37.0 + seed) * std::cos(y / 23.0) + ((x / 80 + y / 64) % 2) * 40;
            f.image.data.bytes()[size_t(y) * kW + x] = uint8_t(std::lround(std::fmin(255, std::fmax(0, v + (noise >> 29)))));
        }
    return f;
}

void run(benchmark::State& state, const SharedBlock& model)
{
    AISuperImageFilter filter({kW, kH}, 0, model);
    if (!filter.hasNetwork()) {
        state.SkipWithError("the filter has no network (model missing or refused)");
        return;
    }
    const IRImage frames[2] = {frame(1), frame(2)};
    size_t i = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        IRImage out = filter.process(frames[i++ & 1]);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (out.image.width != 2 * kW) {
            state.SkipWithError("the frame was not doubled");
            return;
        }
        benchmark::DoNotOptimize(out.image.data.data);
    }
    state.counters["budget"] = seconds / double(state.iterations()) / kFrameSeconds;
}

SharedBlock model(Upscalix::Kernel kernel)
{
    const auto bytes = Upscalix::encodeModel(kernel, Upscalix::kRealtimeSharpening);
    SharedBlock b;
    b.assign(bytes.data(), bytes.size());
    return b;
}

void BM_Upscale_RealtimeModel(benchmark::State& state) { run(state, loadSuperResolutionModel()); }
void BM_Upscale_Bicubic(benchmark::State& state) { run(state, model(Upscalix::Kernel::Bicubic)); }
void BM_Upscale_Lanczos3(benchmark::State& state) { run(state, model(Upscalix::Kernel::Lanczos3)); }

BENCHMARK(BM_Upscale_RealtimeModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Upscale_Bicubic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Upscale_Lanczos3)->Unit(benchmark::kMillisecond);

} // namespace
