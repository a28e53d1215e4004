// Recording throughput: ten seconds of a 640 x 512 camera at 120 fps (640 x 514 16-bit
// samples with the two extra lines, 658,112 bytes per frame with its heads) handed to the
// recorder through inputData, on local disk, until the finished file is reported. Reported:
// bytes per second, frames dropped (frames offered minus frames in the file) and the time of
// one inputData call on the caller's thread. The peer writes the same frame-sized blocks
// with fwrite into one file in the same run. The paced case feeds the frames at the camera's
// own 120 fps (79 MB/s) for ten seconds.
#include "rvrecorder/include/ThermalRawDataRecorder.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 514;          // 512 lines and the camera's two extra lines
constexpr uint32_t kRate = 120;
constexpr uint32_t kFrames = kRate * 10;
constexpr uint32_t kRawBytes = kWidth * kHeight * 2;
constexpr uint32_t kFrameBytes = kRawBytes + 192;

class Query : public OndraRVR::AddiInfoQuery
{
public:
    OndraSDK::MeasureRuleInfo getMeasureRuleInfo() override { return {}; }
    OndraSDK::MeasureModelParameters getEnvironmentParam() override { return {}; }
    OndraSDK::TempInitParameters getTempInitParam() override { return {}; }
    OndraSDK::AGCParameters getAGCParam() override { return {}; }
    OndraSDK::ImagePaletteParameters getPaletteParam() override { return {}; }
    OndraSDK::DeviceInfo getDeviceParam() override { return {}; }
    int32_t getMeasureParamMode() override { return 0; }
    bool getAddiInfo(OndraSDK::SharedBlock& block) override
    {
        block.allocate(4096);
        return true;
    }
    OndraSDK::mResolution getRawResolution() const override { return {640, 514}; }
};

struct Finished
{
    std::mutex mutex;
    std::condition_variable cv;
    int code = 0;

    static int32_t callback(int32_t code, const char*, uint32_t, void* user)
    {
        auto* f = static_cast<Finished*>(user);
        std::lock_guard<std::mutex> lock(f->mutex);
        f->code = code;
        f->cv.notify_all();
        return 0;
    }
    int wait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        cv.wait(lock, [&] { return code != 0; });
        return code;
    }
};

// One camera frame buffer, shared by every frame as the live control shares its packets.
std::shared_ptr<std::vector<uint8_t>> frameData()
{
    static const auto data = [] {
        auto d = std::make_shared<std::vector<uint8_t>>(kRawBytes);
        for (uint32_t i = 0; i < kRawBytes; ++i)
            (*d)[i] = static_cast<uint8_t>(i * 7 + (i >> 11));
        return d;
    }();
    return data;
}

OndraRVR::STREAM_FRAME_INFO frame(uint32_t index)
{
    OndraRVR::STREAM_FRAME_INFO f;
    f.header = std::make_shared<OndraRVR::RVFRAME_PAYLOAD_HEADER>();
    f.header->StreamLen = kRawBytes;
    f.header->stRTDataInfo.FrmNum = index;
    f.header->stRTDataInfo.StdStamp = index % kRate + 1;
    f.header->FrameWidth = kWidth;
    f.header->FrameHeight = kHeight;
    f.header->RawDataLen = kRawBytes;
    f.header->FrameRate = kRate;
    f.data = frameData();
    return f;
}

uint32_t framesInFile(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return 0;
    OFFLINE_VIDEO_INFO info{};
    const int32_t status = Offline_Video_Decompose_Video_Info(f, &info);
    std::fclose(f);
    return status == 0 ? info.frame_general_info.general_info.frame_total : 0;
}

struct Recording
{
    double seconds = 0;       // first inputData to the finished file's report
    double inputSeconds = 0;  // inside inputData, on the caller's thread
    uint32_t dropped = 0;
    bool finished = false;
};

Recording recordOnce(const QString& folder, const std::shared_ptr<Query>& query, bool paced)
{
    Recording out;
    Finished finished;
    OndraRVR::CThermalRawDataRecorder recorder;
    recorder.setAddiInfoQuery(query);
    recorder.init();
    OndraRVR::RawRecordParam request;
    request.fileType = 1;
    request.frameRate = kRate;
    request.path = (folder + "/clip").toStdString();
    request.user = &finished;
    request.callback = &Finished::callback;
    recorder.start(request);
    const auto begin = std::chrono::steady_clock::now();
    for (uint32_t i = 0; i < kFrames; ++i) {
        if (paced)
            std::this_thread::sleep_until(begin + std::chrono::microseconds(uint64_t{i} * 1000000 / kRate));
        OndraRVR::STREAM_FRAME_INFO f = frame(i);
        const auto t0 = std::chrono::steady_clock::now();
        recorder.inputData(std::move(f));
        out.inputSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    recorder.stop();
    out.finished = finished.wait() == OndraRVR::RecordResult::Finished;
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const std::string file = request.path + ".hrv";
    out.dropped = kFrames - framesInFile(file);
    std::remove(file.c_str());
    return out;
}

// The peer: the same frame-sized blocks (heads and raw data) written with fwrite.
double peerOnce(const QString& folder)
{
    static const std::vector<uint8_t> block = [] {
        std::vector<uint8_t> b(kFrameBytes);
        std::copy(frameData()->begin(), frameData()->end(), b.begin() + 192);
        return b;
    }();
    const std::string path = (folder + "/peer.bin").toStdString();
    const auto begin = std::chrono::steady_clock::now();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return -1;
    bool ok = true;
    for (uint32_t i = 0; i < kFrames; ++i)
        ok = std::fwrite(block.data(), 1, block.size(), f) == block.size() && ok;
    ok = std::fclose(f) == 0 && ok;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::remove(path.c_str());
    return ok ? seconds : -1;
}

constexpr double kMB = 1e6;
constexpr double kBytes = double(kFrames) * kFrameBytes;

// Recorder and peer alternate (their order too) in every iteration, so both meet the same
// state of the page cache and the disk; the time is the recorder's.
void BM_RecorderInputData(benchmark::State& state)
{
    QTemporaryDir dir(QDir::currentPath() + "/rvr_record_XXXXXX");
    const auto query = std::make_shared<Query>();
    double recorderSeconds = 0, peerSeconds = 0, inputSeconds = 0;
    uint64_t dropped = 0;
    int64_t round = 0;
    for (auto _ : state) {
        double peer = 0;
        if (round % 2 == 1)
            peer = peerOnce(dir.path());
        const Recording r = recordOnce(dir.path(), query, false);
        if (round % 2 == 0)
            peer = peerOnce(dir.path());
        ++round;
        if (!r.finished || peer < 0) {
            state.SkipWithError("recording not finished or peer failed");
            break;
        }
        state.SetIterationTime(r.seconds);
        recorderSeconds += r.seconds;
        peerSeconds += peer;
        inputSeconds += r.inputSeconds;
        dropped += r.dropped;
    }
    state.counters["MB/s"] = benchmark::Counter(kBytes * double(round) / kMB / recorderSeconds);
    state.counters["peer_MB/s"] = benchmark::Counter(kBytes * double(round) / kMB / peerSeconds);
    state.counters["ratio"] = benchmark::Counter(peerSeconds / recorderSeconds);
    state.counters["dropped"] = benchmark::Counter(double(dropped));
    state.counters["inputData_us"] = benchmark::Counter(inputSeconds * 1e6 / (double(round) * kFrames));
}

// The camera's own pace: 120 frames per second (79 MB/s) for ten seconds.
void BM_RecorderPaced120fps(benchmark::State& state)
{
    QTemporaryDir dir(QDir::currentPath() + "/rvr_record_XXXXXX");
    const auto query = std::make_shared<Query>();
    for (auto _ : state) {
        const Recording r = recordOnce(dir.path(), query, true);
        if (!r.finished) {
            state.SkipWithError("recording not finished");
            break;
        }
        state.SetIterationTime(r.seconds);
        state.counters["MB/s"] = benchmark::Counter(kBytes / kMB / r.seconds);
        state.counters["dropped"] = benchmark::Counter(double(r.dropped));
        state.counters["inputData_us"] = benchmark::Counter(r.inputSeconds * 1e6 / kFrames);
    }
}

} // namespace

BENCHMARK(BM_RecorderInputData)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_RecorderPaced120fps)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
