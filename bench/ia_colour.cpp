// Colouring on a generated 640 x 512 16-bit frame, with OpenCV in the same run:
//  - 16-bit frame to coloured picture: ISPProcess::process (algorithm 1, detail and noise
//    filters off) with an iron-red ColoringProcessFilter behind it, against cv::normalize
//    (16U -> 8U, min-max) + cv::applyColorMap (COLORMAP_JET);
//  - 8-bit picture to coloured picture: PaletteProcessFilter::process on a prepared IRImage,
//    against cv::applyColorMap with a user 256-entry colour map;
//  - for reference only: the temperature filter (571 entries) and alarm colouring type 130.
// Counter "throughput_vs_opencv" = OpenCV's time / ours per frame, that is our frames per
// second over OpenCV's; the target is >= 1.0 for both pairs.
#include "bench/ia_scene.h"
#include "ia/ISPProcess.h"
#include "ia/PaletteProcessFilter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>

#ifdef CALIDREX_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

using namespace OndraSDK;

namespace {

using iabench::kH;
using iabench::kW;

const RawDataInfo& frame()
{
    static const RawDataInfo raw = iabench::scene(0);
    return raw;
}

std::unique_ptr<ISPProcess> stage()
{
    auto s = std::make_unique<ISPProcess>(mResolution{kW, kH}, TempRange(), ImageISPInitParameters());
    s->setPreMemEnabled(true);
    return s;
}

// The stage's grey picture with its frame record, for the 8-bit rows.
const IRImage& greyFrame()
{
    static const IRImage grey = stage()->process(frame());
    return grey;
}

template <class Work>
double secondsPerRun(Work work, int runs = 60)
{
    work();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

#ifdef CALIDREX_HAVE_OPENCV
cv::Mat rawMat() { return cv::Mat(kH, kW, CV_16UC1, const_cast<uint8_t*>(frame().data.bytes())); }

cv::Mat userColourMap()
{
    const PseudoColorMap map = PseudoColorMap::create(ImagePaletteParameters::IronRed1, -1);
    cv::Mat lut(256, 1, CV_8UC3);
    for (int g = 0; g < 256; ++g) {
        const uint32_t e = map.get()[g];
        const int y = int(e & 0xFF), cb = int((e >> 8) & 0xFF) - 128, cr = int(e >> 24) - 128;
        auto c = [](int v) { return uchar(v < 0 ? 0 : (v > 255 ? 255 : v)); };
        lut.at<cv::Vec3b>(g) = cv::Vec3b(c(y + 1734375 * cb / 1000000), c(y + (-343750 * cb - 703125 * cr) / 1000000),
                                         c(y + 1375 * cr / 1000));
    }
    return lut;
}

void openCvRawToColour(cv::Mat& grey, cv::Mat& bgr)
{
    cv::normalize(rawMat(), grey, 0, 255, cv::NORM_MINMAX, CV_8U);
    cv::applyColorMap(grey, bgr, cv::COLORMAP_JET);
}

void openCvGreyToColour(const cv::Mat& lut, cv::Mat& bgr)
{
    const cv::Mat grey(kH, kW, CV_8UC1, greyFrame().image.data.bytes());
    cv::applyColorMap(grey, bgr, lut);
}

double openCvRawSeconds()
{
    static const double s = [] {
        cv::Mat grey, bgr;
        return secondsPerRun([&] { openCvRawToColour(grey, bgr); });
    }();
    return s;
}

double openCvGreySeconds()
{
    static const double s = [] {
        const cv::Mat lut = userColourMap();
        cv::Mat bgr;
        return secondsPerRun([&] { openCvGreyToColour(lut, bgr); });
    }();
    return s;
}
#endif

void report(benchmark::State& state, double seconds, double (*peer)())
{
    const double perFrame = seconds / double(state.iterations());
    state.counters["frames_per_s"] = 1.0 / perFrame;
#ifdef CALIDREX_HAVE_OPENCV
    if (peer != nullptr)
        state.counters["throughput_vs_opencv"] = peer() / perFrame;
#else
    (void)peer;
#endif
}

template <class Work>
void timed(benchmark::State& state, Work work, double (*peer)())
{
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    report(state, seconds, peer);
}

#ifdef CALIDREX_HAVE_OPENCV
constexpr auto kRawPeer = &openCvRawSeconds;
constexpr auto kGreyPeer = &openCvGreySeconds;
#else
constexpr double (*kRawPeer)() = nullptr;
constexpr double (*kGreyPeer)() = nullptr;
#endif

void BM_RawToColour_Ours(benchmark::State& state)
{
    std::unique_ptr<ISPProcess> s = stage();
    s->setNextProcessFilter(new IronRed1ColoringFilter(mResolution{kW, kH}));
    timed(state, [&] { benchmark::DoNotOptimize(s->process(frame()).image.data.data); }, kRawPeer);
}

void BM_GreyToColour_Ours(benchmark::State& state)
{
    IronRed1ColoringFilter f(mResolution{kW, kH});
    timed(state, [&] { benchmark::DoNotOptimize(f.process(greyFrame()).image.data.data); }, kGreyPeer);
}

void BM_Temperature571_Ours(benchmark::State& state)
{
    BaseTempColoringFilter f(mResolution{kW, kH}, TempModeParamters{0, -20, 550});
    IRDataInfo m;
    m.width = kW;
    m.height = kH;
    m.data.allocate(uint64_t(kW) * kH * 4);
    const auto* raw = reinterpret_cast<const uint16_t*>(frame().data.bytes());
    for (size_t i = 0; i < size_t(kW) * kH; ++i) {
        const float t = -20.0f + float(raw[i] - 3000) * 0.1f;
        std::memcpy(m.data.bytes() + i * 4, &t, 4);
    }
    f.setIRData(m);
    timed(state, [&] { benchmark::DoNotOptimize(f.process(greyFrame()).image.data.data); }, nullptr);
}

void BM_Alarm130_Ours(benchmark::State& state)
{
    std::unique_ptr<ISPProcess> s = stage();
    ImagePaletteParameters p;
    p.paletteType = ImagePaletteParameters::HighTemperatureAlarm;
    s->setPaletteConfig(p);
    s->setAlarmColoingConfig(6000, 0);
    const IRImage alarmFrame = s->process(frame());
    HighColorationProcessFilter f(mResolution{kW, kH});
    f.setPaletteConfig(p);
    timed(state, [&] { benchmark::DoNotOptimize(f.process(alarmFrame).image.data.data); }, nullptr);
}

#ifdef CALIDREX_HAVE_OPENCV
void BM_RawToColour_OpenCV(benchmark::State& state)
{
    cv::Mat grey, bgr;
    timed(state, [&] { openCvRawToColour(grey, bgr); }, nullptr);
}

void BM_GreyToColour_OpenCV(benchmark::State& state)
{
    const cv::Mat lut = userColourMap();
    cv::Mat bgr;
    timed(state, [&] { openCvGreyToColour(lut, bgr); }, nullptr);
}

BENCHMARK(BM_RawToColour_OpenCV)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GreyToColour_OpenCV)->Unit(benchmark::kMicrosecond);
#endif

BENCHMARK(BM_RawToColour_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GreyToColour_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Temperature571_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Alarm130_Ours)->Unit(benchmark::kMicrosecond);

} // namespace
