// The simulated camera must never limit the player benchmarks: a standard 640 x 512 camera at
// 30 fps. BM_GeneratorCost renders frames of a scene with a moving hot spot (every frame is
// rendered anew) and reports the cost as a share of a 33.3 ms frame interval; BM_RealTimeJitter
// streams 90 frames in real time and reports how late each callback comes after its due time
// (p50 and p99, ms).
#include "platform/vexusbsdk/VexUsbSDK/Records.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "platform/vexusbsdk/VexUsbSDK/VexUsbSDK.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

namespace {

VexSim::SimDevice camera()
{
    VexSim::SimDevice d = VexSim::standardDevice("BENCH0001", 640, 512, 30);
    d.scene.rects = {{40, 40, 200, 160, 85.0}, {300, 200, 420, 380, -5.0}};
    d.scene.hotSpot = OndraScene::HotSpot{100, 100, 30, 2, 1, 120.0};
    return d;
}

void BM_GeneratorCost(benchmark::State& state)
{
    const VexSim::SimDevice d = camera();
    uint32_t frame = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::vector<uint8_t> buffer = VexSim::renderFrame(d, frame++, VexSim::stepStartMsecs());
        benchmark::DoNotOptimize(buffer.data());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.counters["of33ms"] = seconds / double(std::max<int64_t>(1, int64_t(state.iterations()))) * 30.0;
}
BENCHMARK(BM_GeneratorCost)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Arrivals
{
    std::mutex mutex;
    std::vector<std::chrono::steady_clock::time_point> times;
    static void callback(void*, void* user)
    {
        auto* a = static_cast<Arrivals*>(user);
        std::lock_guard<std::mutex> lock(a->mutex);
        a->times.push_back(std::chrono::steady_clock::now());
    }
};

void BM_RealTimeJitter(benchmark::State& state)
{
    std::vector<double> lateness;
    for (auto _ : state) {
        VexSim::reset();
        VexSim::setPace(VexSim::Pace::RealTime);
        VexSim::addDevice(camera());
        USB_Init();
        std::vector<uint8_t> login(VexRec::Login::Size, 0), result(VexRec::LoginResult::Size, 0);
        VexRec::wr32(login.data(), VexRec::Login::SizeField, VexRec::Login::Size);
        VexRec::wrText(login.data(), VexRec::Login::Serial, VexRec::Login::SerialLen, "BENCH0001");
        const int user = USB_Login(login.data(), result.data());
        Arrivals arrivals;
        std::vector<uint8_t> params(VexRec::StreamParams::Size, 0);
        VexRec::wr32(params.data(), 0, VexRec::StreamParams::Size);
        VexRec::wrPtr(params.data(), VexRec::StreamParams::Callback, reinterpret_cast<void*>(&Arrivals::callback));
        VexRec::wrPtr(params.data(), VexRec::StreamParams::User, &arrivals);
        const int channel = USB_StartStreamCallback(user, params.data());
        if (channel < 0 || !VexSim::pushFrames(user, 90)) {
            state.SkipWithError("stream did not run");
            return;
        }
        USB_StopChannel(user, channel);
        USB_Cleanup();
        std::lock_guard<std::mutex> lock(arrivals.mutex);
        // Frame k is due k / 30 s after the first; its lateness is what comes on top.
        lateness.clear();
        for (size_t k = 0; k < arrivals.times.size(); ++k) {
            const double due = double(k) / 30.0;
            const double at = std::chrono::duration<double>(arrivals.times[k] - arrivals.times[0]).count();
            lateness.push_back(std::max(0.0, at - due) * 1000.0);
        }
    }
    std::sort(lateness.begin(), lateness.end());
    state.counters["jitter_p50_ms"] = lateness.empty() ? 0 : lateness[lateness.size() / 2];
    state.counters["jitter_p99_ms"] = lateness.empty() ? 0 : lateness[size_t(double(lateness.size() - 1) * 0.99)];
    VexSim::reset();
}
BENCHMARK(BM_RealTimeJitter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
