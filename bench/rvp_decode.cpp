// Decoding a 640 x 512 14-bit frame of a smooth generated thermal scene, compressed by the
// test encoder, on the plain, SSE2 and AVX2 row unpackers; a memcpy of the same output size
// as the reference; and OfflineDecoder::decodeFrame of a raw 640 x 512 packet. Each reports
// the time per frame as a fraction of 33.3 ms (30 fps) and its ratio to the memcpy.
#include "rvplayModule/stream/zelStreamDecoder/OfflineDecoder.h"
#include "rvplayModule/stream/zelStreamDecoder/rawunpack/RawUnpack.h"
#include "tests/support/rawpack_encoder/rawpack_encoder.h"

#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kW = 640, kH = 512;
constexpr double kFrameSeconds = 1.0 / 30.0;

// Discards Qt's messages, so that logging inside a timed loop costs no output.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// A smooth scene: a warm blob and a gradient over a 14-bit background, with mild noise.
std::vector<uint16_t> scene()
{
    std::vector<uint16_t> s(size_t(kW) * kH);
    // The fixed seed makes each call return the same samples, so the compressed and the raw
    // benchmarks work on the same picture.
    uint32_t seed = 1;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            seed = seed * 1103515245u + 12345u;
            const double blob = 3000.0 * std::exp(-((x - 320.0) * (x - 320.0) + (y - 200.0) * (y - 200.0)) / 8000.0);
            // The noise term is 0 to 4 less 2, so -2 to 2. At x = 320, y = 200 the blob is at its
            // full 3000 and the sum is 6000 + 1280 + 400 + 3000 = 10680, give or take 2.
            const double v = 6000.0 + 4.0 * x + 2.0 * y + blob + double((seed >> 16) % 5) - 2.0;
            // The clamp keeps samples within 14 bits. The present constants stay below 11000, so
            // it takes effect only if the scene is made hotter.
            s[size_t(y) * kW + x] = uint16_t(std::min(16383.0, std::max(0.0, v)));
        }
    return s;
}

const std::vector<uint8_t>& compressed()
{
    // Encoded once and shared by the three unpacker variants; BM_Decompress asks for it before its
    // loop, so encoding is never timed.
    static const std::vector<uint8_t> frame = [] {
        rawpack::EncodeSpec spec;
        spec.formatType = 5;
        spec.width = kW;
        spec.height = kH;
        return rawpack::encode(spec, scene());
    }();
    return frame;
}

// Seconds of one memcpy of the decoded frame's size (best of 50).
double memcpySeconds()
{
    static const double best = [] {
        // Filling both buffers touches their 655360 bytes beforehand, so the copies are not
        // charged for first-use page faults.
        std::vector<uint8_t> a(size_t(kW) * kH * 2, 1), b(a.size());
        double m = 1e30;
        for (int i = 0; i < 50; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            std::memcpy(b.data(), a.data(), a.size());
            // Nothing reads the copy, so without these two barriers the compiler could drop the
            // memcpy.
            benchmark::DoNotOptimize(b.data());
            benchmark::ClobberMemory();
            m = std::min(m, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        return m;
    }();
    return best;
}

void report(benchmark::State& state, double seconds)
{
    // `seconds` is the caller's total over all iterations. A mean of 3.33 ms per frame gives a
    // fraction of about 0.1. The reference memcpy is first measured here, after the caller's loop
    // has ended.
    const double perFrame = seconds / double(state.iterations());
    state.counters["fraction_of_33ms"] = perFrame / kFrameSeconds;
    state.counters["ratio_to_memcpy"] = perFrame / memcpySeconds();
}

void BM_Decompress(benchmark::State& state, uint32_t mask)
{
    // Every bit of the mask must be detected; a mask of 0, the plain path, always passes.
    if ((RawUnpack_DetectedFeatures() & mask) != mask) {
        state.SkipWithError("path not available on this processor");
        return;
    }
    RawUnpack_TestSetFeatures(mask);
    // The unpacker works in memory supplied by the caller: the two records get these static
    // aligned buffers as their bases before the handle is created from them.
    alignas(16) static uint8_t one[416], two[192];
    RawUnpackCreateParams params{};
    RawUnpackMemRecord records[2];
    RawUnpack_GetMemSize(&params, records);
    records[0].base = one;
    records[1].base = two;
    void* handle = nullptr;
    RawUnpack_Create(&params, records, &handle);
    void* out = nullptr;
    if (posix_memalign(&out, 16, RAWUNPACK_DEFAULT_CAPACITY) != 0)
        return;
    RawUnpackInput in{};
    in.data = compressed().data();
    in.length = int64_t(compressed().size());
    RawUnpackOutput rec{};
    rec.samples = out;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (RawUnpack_Process(handle, &in, sizeof in, &rec, sizeof rec) != 0)
            state.SkipWithError("decode failed");
        // Placed before the second clock reading so that the writes to the output count as done
        // within the measured span.
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    report(state, seconds);
    state.counters["compressed_ratio"] = double(compressed().size()) / double(kW * kH * 2);
    std::free(out);
    // Lifts the mask set above, so benchmarks that run later are not held to this path.
    RawUnpack_TestSetFeatures(0xFFFFFFFFu);
}

// Reports a mean, while the reference is the best of 50 copies, so a ratio somewhat above 1 is
// normal here and shows the spread of the measurement.
void BM_Memcpy(benchmark::State& state)
{
    std::vector<uint8_t> a(size_t(kW) * kH * 2, 1), b(a.size());
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    report(state, seconds);
}

void BM_OfflineDecodeRaw(benchmark::State& state)
{
    qInstallMessageHandler(quiet);
    auto config = std::make_shared<OndraSDK::ZelRVDataConfig>();
    OndraSDK::OfflineDecoder decoder(config);
    OndraSDK::RVPacket packet;
    const auto s = scene();
    // Room for 655360 bytes of samples plus 2560 more, the size of two 16-bit rows; the copy below
    // fills only the samples.
    packet.rawDataVec.resize(s.size() * 2 + size_t(kW) * 4);
    std::memcpy(packet.rawDataVec.data(), s.data(), s.size() * 2);
    packet.headInfo.width = kW;
    packet.headInfo.height = kH;
    double seconds = 0;
    for (auto _ : state) {
        // A new frame for each iteration, built before the clock starts and destroyed after it
        // stops, so neither is in the counters.
        OndraSDK::OndraRVFrame frame;
        const auto t0 = std::chrono::steady_clock::now();
        if (!decoder.decodeFrame(frame, packet))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(frame.rawDataInfo.data.bytes());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    report(state, seconds);
}

} // namespace

BENCHMARK_CAPTURE(BM_Decompress, plain, 0u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decompress, sse2, uint32_t(RAWUNPACK_FEATURE_SSE2))->Unit(benchmark::kMicrosecond);
// Asks for both bits, so the variant is skipped unless the processor reports SSE2 as well as AVX2.
BENCHMARK_CAPTURE(BM_Decompress, avx2, uint32_t(RAWUNPACK_FEATURE_SSE2 | RAWUNPACK_FEATURE_AVX2))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OfflineDecodeRaw)->Unit(benchmark::kMicrosecond);
