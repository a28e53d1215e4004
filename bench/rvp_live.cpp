// The live control's per-frame cost on a simulated standard 640 x 512 camera with 33 rules (a
// global rule, 12 rectangles, 10 lines and 10 points), on the real pool:
//  - BM_Step/<fps>: step mode, each frame pushed as soon as the previous complete record came
//    out; the time from the SDK callback to the delivered complete record, per frame, as
//    shares of 40 ms ("of40ms") and 33.3 ms ("of33ms"; target <= 0.5).
//  - BM_RealTime30fps: 30 s of a real-time 30 fps stream; "delivered_share" is the share of
//    generated frames delivered as complete records (target >= 0.99; "missed_share" is the
//    rest, target <= 0.01), "p99_latency_frames"
//    the 99th percentile of (delivery - the frame's SDK callback) in frame intervals
//    (target <= 2).
#include "platform/vexusbsdk/VexUsbSDK/Records.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "platform/vexusbsdk/VexUsbSDK/VexUsbSDK.h"
#include "rvplayModule/UsbCommunicate/RvpUsbControl.h"
#include "rvplayModule/rvPlayerControl/UVCPlayerControl.h"
#include "tests/rvplayModule/rvPlayerControl/ControlFixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <thread>

using namespace ctltest;
using namespace OndraSDK;
using namespace VexRec;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kW = 640, kH = 512;

struct Live
{
    std::mutex mutex;
    std::condition_variable changed;
    std::map<uint32_t, Clock::time_point> arrivals;   // camera counter -> SDK callback
    std::map<uint32_t, uint32_t> counterOf;           // decoded frame index -> camera counter
    std::vector<double> latencies;                    // seconds
    uint32_t complete = 0;
    uint32_t incomplete = 0;
};

// Logs a standard camera in and opens a started control on it with the 33 rules.
bool openLive(UVCPlayerControl& control, Live& live, uint32_t fps, VexSim::Pace pace)
{
    VexSim::reset();
    VexSim::setPace(pace);
    RvpUsbControl::setSleepForTests([](int) {});
    if (USB_Init() == 0)
        return false;
    VexSim::SimDevice d = VexSim::standardDevice("S-BENCH-0001", kW, kH, fps);
    d.scene.rects = {{10, 10, 60, 40, 85.0}, {100, 50, 140, 120, -5.0}, {150, 20, 200, 90, 36.6}};
    VexSim::addDevice(d);
    std::vector<uint8_t> rec(Login::Size, 0), result(LoginResult::Size, 0);
    wr32(rec.data(), Login::SizeField, Login::Size);
    wrText(rec.data(), Login::Serial, Login::SerialLen, d.serial);
    const int32_t user = USB_Login(rec.data(), result.data());
    if (user < 0)
        return false;
    control.setCurrentUvcDeviceHandle(user);
    control.setCurrentUvcDeviceVersionType(1);
    control.streamProbeForTests = [&live](const CallBackStreamData& chunk) {
        if (chunk.streamDataVec.size() < Head::Size)
            return;
        const uint32_t counter = rd32(chunk.streamDataVec.data(), Head::Counter);
        std::lock_guard<std::mutex> lock(live.mutex);
        live.arrivals[counter] = Clock::now();
    };
    control.decodeProbeForTests = [&live](const RVPacket& packet, const OndraRVFrame& frame) {
        std::lock_guard<std::mutex> lock(live.mutex);
        live.counterOf[frame.frameIndex] = packet.headInfo.payloadHead.stRTDataInfo.FrmNum;
    };
    control.setFrameCallBack(
        [&live, &control](ZelRVPlayer*, unsigned int, std::shared_ptr<OndraAnalysisDataCallBack> r, void*) {
            const Clock::time_point now = Clock::now();
            control.checkPlayTakedMaterial(r);
            std::lock_guard<std::mutex> lock(live.mutex);
            if (r->doneFlags != 3) {
                ++live.incomplete;
            } else {
                ++live.complete;
                const auto counter = live.counterOf.find(r->frameIndex);
                if (counter != live.counterOf.end()) {
                    const auto arrived = live.arrivals.find(counter->second);
                    if (arrived != live.arrivals.end())
                        live.latencies.push_back(std::chrono::duration<double>(now - arrived->second).count());
                }
            }
            live.changed.notify_all();
        },
        &live);
    if (!control.open(StreamOpenParam{std::string(), user}))
        return false;
    for (const MeasureRule& r : thirtyThreeRules(kW, kH))
        if (r.id != 0)
            control.addNormalMeasureInfo(r);
    return control.start();
}

void BM_Step(benchmark::State& state)
{
    const uint32_t fps = uint32_t(state.range(0));
    double spent = 0;
    uint32_t frames = 0;
    for (auto _ : state) {
        Live live;
        UVCPlayerControl control;
        if (!openLive(control, live, fps, VexSim::Pace::Step)) {
            state.SkipWithError("the simulated camera did not open");
            return;
        }
        const int32_t user = control.userId();
        // One frame first, outside the measurement (first-frame set-up).
        VexSim::pushFrames(user, 1);
        {
            std::unique_lock<std::mutex> lock(live.mutex);
            live.changed.wait_for(lock, std::chrono::seconds(30), [&] { return live.complete >= 1; });
            live.latencies.clear();
        }
        for (uint32_t k = 1; k <= 100; ++k) {
            VexSim::pushFrames(user, 1);
            std::unique_lock<std::mutex> lock(live.mutex);
            if (!live.changed.wait_for(lock, std::chrono::seconds(30), [&] { return live.complete >= k + 1; })) {
                state.SkipWithError("a record did not come");
                return;
            }
        }
        std::lock_guard<std::mutex> lock(live.mutex);
        for (double l : live.latencies)
            spent += l;
        frames += uint32_t(live.latencies.size());
    }
    const double perFrame = spent / double(std::max<uint32_t>(1, frames));
    state.counters["of40ms"] = perFrame / 0.040;
    state.counters["of33ms"] = perFrame / (1.0 / 30);
    VexSim::reset();
}

void BM_RealTime30fps(benchmark::State& state)
{
    constexpr uint32_t kFps = 30;
    std::vector<double> l;
    double share = 0;
    for (auto _ : state) {
        Live live;
        UVCPlayerControl control;
        if (!openLive(control, live, kFps, VexSim::Pace::RealTime)) {
            state.SkipWithError("the simulated camera did not open");
            return;
        }
        const int32_t user = control.userId();
        const uint64_t before = VexSim::deliveredFrames(user);
        std::this_thread::sleep_for(std::chrono::seconds(30));
        const uint64_t generated = VexSim::deliveredFrames(user) - before;
        // Frames generated before the stop get their time to come out.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        control.stop();
        std::lock_guard<std::mutex> lock(live.mutex);
        share = generated ? double(std::min<uint64_t>(live.complete, generated)) / double(generated) : 0.0;
        l = live.latencies;
    }
    std::sort(l.begin(), l.end());
    state.counters["delivered_share"] = share;
    state.counters["missed_share"] = 1.0 - share;
    state.counters["p99_latency_frames"] = l.empty() ? 0 : l[size_t(double(l.size() - 1) * 0.99)] * kFps;
    VexSim::reset();
}

} // namespace

BENCHMARK(BM_Step)->Arg(25)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_RealTime30fps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
