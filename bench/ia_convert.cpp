// Picture conversions, each against a peer in the same run:
//  - toRGB of a JPEG (4:2:0, quality 90) at 640 x 480 and 1920 x 1080 against libjpeg-turbo's
//    tjDecompress2 to RGB (one TurboJPEG handle, made outside the timed loop). Target: <= 2.5 x.
//  - toRGB of NV16 and toNV16 of RGB at 640 x 512 and 1280 x 1024 against sws_scale with
//    SWS_POINT between the same formats (NV12 where this swscale cannot write NV16; the row
//    label says so). Target: <= 2 x.
// Counter "vs_peer" = our time / the peer's time per picture.
#include "bench/ia_scene.h"
#include "ia/ImageConversions.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <turbojpeg.h>

#ifdef CALIDREX_HAVE_SWSCALE
extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}
#endif

using namespace OndraSDK;

namespace {

// A smooth RGB scene of w x h.
Image rgbScene(int w, int h)
{
    Image image;
    image.format = 2;
    image.width = w;
    image.height = h;
    image.bitsPerPixel = 24;
    image.data.allocate(uint64_t(w) * h * 3);
    uint8_t* p = image.data.bytes();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += 3) {
            p[0] = uint8_t(120 + 60 * std::sin(x * 0.01) + 20 * std::cos(y * 0.05));
            p[1] = uint8_t(110 + 50 * std::cos(x * 0.013 + y * 0.007));
            p[2] = uint8_t(100 + 40 * std::sin((x + y) * 0.02) + ((x / 40 + y / 40) % 2) * 30);
        }
    return image;
}

const Image& jpegOf(int w, int h)
{
    static std::map<std::pair<int, int>, Image> cache;
    auto it = cache.find({w, h});
    if (it == cache.end())
        it = cache.emplace(std::make_pair(w, h), toJPEG(rgbScene(w, h))).first;
    return it->second;
}

// libjpeg-turbo's decode of the same bytes to RGB through its TurboJPEG interface.
class TurboRgb {
public:
    TurboRgb() : handle(tjInitDecompress()) {}
    ~TurboRgb() { tjDestroy(handle); }
    TurboRgb(const TurboRgb&) = delete;
    TurboRgb& operator=(const TurboRgb&) = delete;

    bool operator()(const Image& jpeg, std::vector<uint8_t>& out)
    {
        int w = 0, h = 0, subsampling = 0, colourspace = 0;
        auto* bytes = const_cast<unsigned char*>(jpeg.data.bytes());
        const auto size = static_cast<unsigned long>(jpeg.data.length);
        if (handle == nullptr || tjDecompressHeader3(handle, bytes, size, &w, &h, &subsampling, &colourspace) != 0)
            return false;
        out.resize(size_t(w) * size_t(h) * 3);
        return tjDecompress2(handle, bytes, size, out.data(), w, 0, h, TJPF_RGB, 0) == 0;
    }

private:
    tjhandle handle;
};

template <class Work>
double secondsPerRun(Work work)
{
    work();
    double best = 1e9;
    for (int batch = 0; batch < 5; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 10; ++i)
            work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 10);
    }
    return best;
}

template <class Work>
void timed(benchmark::State& state, Work work, double peerSeconds)
{
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (peerSeconds > 0)
        state.counters["vs_peer"] = seconds / double(state.iterations()) / peerSeconds;
}

void BM_JpegToRgb_Ours(benchmark::State& state)
{
    const Image& jpeg = jpegOf(int(state.range(0)), int(state.range(1)));
    std::vector<uint8_t> scratch;
    TurboRgb turbo;
    const double peer = secondsPerRun([&] { turbo(jpeg, scratch); });
    timed(state, [&] { benchmark::DoNotOptimize(toRGB(jpeg).data.data); }, peer);
}

void BM_JpegToRgb_LibjpegTurbo(benchmark::State& state)
{
    const Image& jpeg = jpegOf(int(state.range(0)), int(state.range(1)));
    std::vector<uint8_t> out;
    TurboRgb turbo;
    timed(state, [&] { benchmark::DoNotOptimize(turbo(jpeg, out)); }, 0);
}

const Image& nv16Of(int w, int h)
{
    static std::map<std::pair<int, int>, Image> cache;
    auto it = cache.find({w, h});
    if (it == cache.end())
        it = cache.emplace(std::make_pair(w, h), toNV16(rgbScene(w, h))).first;
    return it->second;
}

const Image& rgbOf(int w, int h)
{
    static std::map<std::pair<int, int>, Image> cache;
    auto it = cache.find({w, h});
    if (it == cache.end())
        it = cache.emplace(std::make_pair(w, h), rgbScene(w, h)).first;
    return it->second;
}

#ifdef CALIDREX_HAVE_SWSCALE
// sws_scale between two packed/semi-planar formats of w x h; the destination format falls
// back to NV12 when NV16 cannot be written.
struct Scaler {
    SwsContext* context = nullptr;
    AVPixelFormat to;
    std::vector<uint8_t> out;
    AVPixelFormat from;
    Scaler(int w, int h, AVPixelFormat source, AVPixelFormat wanted)
        : to(wanted == AV_PIX_FMT_NV16 && !sws_isSupportedOutput(AV_PIX_FMT_NV16) ? AV_PIX_FMT_NV12 : wanted),
          from(source == AV_PIX_FMT_NV16 && !sws_isSupportedInput(AV_PIX_FMT_NV16) ? AV_PIX_FMT_NV12 : source)
    {
        context = sws_getContext(w, h, this->from, w, h, to, SWS_POINT, nullptr, nullptr, nullptr);
        out.resize(size_t(w) * h * 3);
    }
    ~Scaler() { sws_freeContext(context); }
    // The NV16 source is read as NV12 when this swscale cannot read NV16 (its first half
    // chroma rows).
    void run(const uint8_t* src, int w, int h)
    {
        const uint8_t* srcPlanes[4] = {src, nullptr, nullptr, nullptr};
        int srcStrides[4] = {w * 3, 0, 0, 0};
        if (from != AV_PIX_FMT_RGB24) {
            srcPlanes[1] = src + size_t(w) * h;
            srcStrides[0] = w;
            srcStrides[1] = w;
        }
        uint8_t* dstPlanes[4] = {out.data(), nullptr, nullptr, nullptr};
        int dstStrides[4] = {w * 3, 0, 0, 0};
        if (to != AV_PIX_FMT_RGB24) {
            dstPlanes[1] = out.data() + size_t(w) * h;
            dstStrides[0] = w;
            dstStrides[1] = w;
        }
        sws_scale(context, srcPlanes, srcStrides, 0, h, dstPlanes, dstStrides);
    }
};

void BM_Nv16ToRgb_Swscale(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    Scaler s(w, h, AV_PIX_FMT_NV16, AV_PIX_FMT_RGB24);
    state.SetLabel(s.from == AV_PIX_FMT_NV16 ? "NV16" : "NV12 (this swscale cannot read NV16)");
    timed(state, [&] { s.run(nv16Of(w, h).data.bytes(), w, h); }, 0);
}

void BM_RgbToNv16_Swscale(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    Scaler s(w, h, AV_PIX_FMT_RGB24, AV_PIX_FMT_NV16);
    state.SetLabel(s.to == AV_PIX_FMT_NV16 ? "NV16" : "NV12 (this swscale cannot write NV16)");
    timed(state, [&] { s.run(rgbOf(w, h).data.bytes(), w, h); }, 0);
}

double swscaleSeconds(int w, int h, bool toRgb)
{
    Scaler s(w, h, toRgb ? AV_PIX_FMT_NV16 : AV_PIX_FMT_RGB24, toRgb ? AV_PIX_FMT_RGB24 : AV_PIX_FMT_NV16);
    const uint8_t* src = toRgb ? nv16Of(w, h).data.bytes() : rgbOf(w, h).data.bytes();
    return secondsPerRun([&] { s.run(src, w, h); });
}
#else
double swscaleSeconds(int, int, bool) { return 0; }
#endif

void BM_Nv16ToRgb_Ours(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    const Image& nv16 = nv16Of(w, h);
    timed(state, [&] { benchmark::DoNotOptimize(toRGB(nv16).data.data); }, swscaleSeconds(w, h, true));
}

void BM_RgbToNv16_Ours(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    const Image& rgb = rgbOf(w, h);
    timed(state, [&] { benchmark::DoNotOptimize(toNV16(rgb).data.data); }, swscaleSeconds(w, h, false));
}

BENCHMARK(BM_JpegToRgb_Ours)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
void BM_JpegToNv16_Ours(benchmark::State& state)
{
    const Image& jpeg = jpegOf(int(state.range(0)), int(state.range(1)));
    timed(state, [&] { benchmark::DoNotOptimize(toNV16(jpeg).data.data); }, 0);
}

BENCHMARK(BM_JpegToNv16_Ours)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegToRgb_LibjpegTurbo)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nv16ToRgb_Ours)->Args({640, 512})->Args({1280, 1024})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RgbToNv16_Ours)->Args({640, 512})->Args({1280, 1024})->Unit(benchmark::kMicrosecond);
#ifdef CALIDREX_HAVE_SWSCALE
BENCHMARK(BM_Nv16ToRgb_Swscale)->Args({640, 512})->Args({1280, 1024})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RgbToNv16_Swscale)->Args({640, 512})->Args({1280, 1024})->Unit(benchmark::kMicrosecond);
#endif

} // namespace
