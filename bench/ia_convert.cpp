// Picture conversions, each against a peer in the same run (scripts/bench pairs the rows):
//  - toRGB of a JPEG (4:2:0, quality 90) at 640 x 480 and 1920 x 1080 against libjpeg-turbo's
//    tjDecompress2 to RGB with TJFLAG_FASTUPSAMPLE (chroma repeated, as ours does; the target
//    row) and with flags 0 (smooth upsampling, for reference). One TurboJPEG handle and one
//    output buffer, made outside the timed loop. Target: <= 2.5 x the fast peer.
//  - toNV16 of the same JPEG against our toRGB of it. Target: <= 1.3 x.
//  - toRGB of NV16 and toNV16 of RGB at 640 x 512 and 1280 x 1024 against a plain scalar loop
//    of the same integer formula into a buffer made once (this swscale has no NV16).
//    Target: <= 2 x.
#include "bench/ia_scene.h"
#include "ia/ImageConversions.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include <turbojpeg.h>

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

    bool operator()(const Image& jpeg, std::vector<uint8_t>& out, int flags)
    {
        int w = 0, h = 0, subsampling = 0, colourspace = 0;
        auto* bytes = const_cast<unsigned char*>(jpeg.data.bytes());
        const auto size = static_cast<unsigned long>(jpeg.data.length);
        if (handle == nullptr || tjDecompressHeader3(handle, bytes, size, &w, &h, &subsampling, &colourspace) != 0)
            return false;
        out.resize(size_t(w) * size_t(h) * 3);
        return tjDecompress2(handle, bytes, size, out.data(), w, 0, h, TJPF_RGB, flags) == 0;
    }

private:
    tjhandle handle;
};

void JpegToRgb_Ours(benchmark::State& state)
{
    const Image& jpeg = jpegOf(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(toRGB(jpeg).data.data);
}

void JpegToNv16_Ours(benchmark::State& state)
{
    const Image& jpeg = jpegOf(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(toNV16(jpeg).data.data);
}

template <int Flags>
void JpegToRgb_Turbo(benchmark::State& state)
{
    const Image& jpeg = jpegOf(int(state.range(0)), int(state.range(1)));
    std::vector<uint8_t> out;
    TurboRgb turbo;
    for (auto _ : state)
        benchmark::DoNotOptimize(turbo(jpeg, out, Flags));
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

inline uint8_t clampByte(int v) { return uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// The plain loop a user would write for the same integer formula as toRGB of NV16.
void nv16ToRgbLoop(const uint8_t* src, int w, int h, uint8_t* dst)
{
    const size_t n = size_t(w) * h;
    for (int y = 0; y < h; ++y) {
        const uint8_t* luma = src + size_t(y) * w;
        const uint8_t* chroma = src + n + size_t(y) * w;
        uint8_t* out = dst + size_t(y) * w * 3;
        for (int x = 0; x + 1 < w; x += 2) {
            const int cb = chroma[x] - 128, cr = chroma[x + 1] - 128;
            const int dR = 1375 * cr / 1000, dB = 1734375 * cb / 1000000;
            const int dG = (-343750 * cb - 703125 * cr) / 1000000;
            for (int k = 0; k < 2; ++k) {
                const int l = luma[x + k];
                out[(x + k) * 3] = clampByte(l + dR);
                out[(x + k) * 3 + 1] = clampByte(l + dG);
                out[(x + k) * 3 + 2] = clampByte(l + dB);
            }
        }
    }
}

// The same for toNV16 of RGB: each chroma byte from its own pixel.
void rgbToNv16Loop(const uint8_t* src, int w, int h, uint8_t* dst)
{
    const size_t n = size_t(w) * h;
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = src + size_t(y) * w * 3;
        uint8_t* yRow = dst + size_t(y) * w;
        uint8_t* cRow = dst + n + size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            const int r = in[x * 3], g = in[x * 3 + 1], b = in[x * 3 + 2];
            yRow[x] = uint8_t((299 * r + 587 * g + 114 * b) / 1000);
            cRow[x] = (x & 1) == 0 ? uint8_t((5000 * b - 3313 * g - 1687 * r + 1280000) / 10000)
                                   : uint8_t((5000 * r - 4187 * g - 813 * b + 1280000) / 10000);
        }
    }
}

void Nv16ToRgb_Ours(benchmark::State& state)
{
    const Image& nv16 = nv16Of(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(toRGB(nv16).data.data);
}

void Nv16ToRgb_ScalarLoop(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    const Image& nv16 = nv16Of(w, h);
    std::vector<uint8_t> out(size_t(w) * h * 3);
    for (auto _ : state) {
        nv16ToRgbLoop(nv16.data.bytes(), w, h, out.data());
        benchmark::ClobberMemory();
    }
}

void RgbToNv16_Ours(benchmark::State& state)
{
    const Image& rgb = rgbOf(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(toNV16(rgb).data.data);
}

void RgbToNv16_ScalarLoop(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    const Image& rgb = rgbOf(w, h);
    std::vector<uint8_t> out(size_t(w) * h * 2);
    for (auto _ : state) {
        rgbToNv16Loop(rgb.data.bytes(), w, h, out.data());
        benchmark::ClobberMemory();
    }
}

void jpegSizes(benchmark::internal::Benchmark* b) { b->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond); }
void frameSizes(benchmark::internal::Benchmark* b) { b->Args({640, 512})->Args({1280, 1024})->Unit(benchmark::kMicrosecond); }

} // namespace

BENCHMARK(JpegToRgb_Ours)->Apply(jpegSizes);
BENCHMARK(JpegToRgb_Turbo<TJFLAG_FASTUPSAMPLE>)->Name("JpegToRgb_TurboFastUpsample")->Apply(jpegSizes);
BENCHMARK(JpegToRgb_Turbo<0>)->Name("JpegToRgb_TurboSmooth")->Apply(jpegSizes);
BENCHMARK(JpegToNv16_Ours)->Apply(jpegSizes);
BENCHMARK(Nv16ToRgb_Ours)->Apply(frameSizes);
BENCHMARK(Nv16ToRgb_ScalarLoop)->Apply(frameSizes);
BENCHMARK(RgbToNv16_Ours)->Apply(frameSizes);
BENCHMARK(RgbToNv16_ScalarLoop)->Apply(frameSizes);
