// Colouring on a generated 640 x 512 16-bit frame, with OpenCV in the same run. Both sides
// write the same output format, the 2-byte NV16 picture (a luma plane, then Cb/Cr pairs, one
// pair per two pixels) from the same iron-red palette; OpenCV's best user writes it with two
// table look-ups straight into the output planes: cv::LUT of the grey plane through the luma
// table, and cv::LUT of the grey plane seen as two-channel pixel pairs through a two-channel
// (Cb, Cr) table, so the even pixel gives Cb and the odd one Cr as ours does:
//  - 16-bit frame to coloured picture: ISPProcess::process (algorithm 1, detail and noise
//    filters off) with an iron-red ColoringProcessFilter behind it, against cv::normalize
//    (16U -> 8U, min-max) + the two look-ups;
//  - 8-bit picture to coloured picture: PaletteProcessFilter::process on a prepared IRImage,
//    against the two look-ups on the same grey picture ("same_output" says whether OpenCV's
//    bytes equal ours);
//  - for reference only: the temperature filter (571 entries) and alarm colouring type 130.
//  - 8-bit picture to coloured picture as a plain scalar loop producing the same NV16 output
//    (luma and Cb/Cr pairs from the same 256-entry palette), the same-format baseline;
//    "same_output" says whether its bytes equal ours.
// The rows are compared by CPU time (scripts/bench) of the whole process, so work handed to
// other threads counts on both sides, and OpenCV runs on one thread as ours does; the target
// is ours <= OpenCV for both OpenCV pairs.
#include "bench/ia_scene.h"
#include "ia/ISPProcess.h"
#include "ia/PaletteProcessFilter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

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

#ifdef CALIDREX_HAVE_OPENCV
cv::Mat rawMat() { return cv::Mat(kH, kW, CV_16UC1, const_cast<uint8_t*>(frame().data.bytes())); }

// The palette as OpenCV look-up tables: luma, and Cb/Cr as the two channels of one table.
struct Nv16Tables {
    cv::Mat luma, chroma;
    Nv16Tables()
        : luma(256, 1, CV_8UC1), chroma(256, 1, CV_8UC2)
    {
        const PseudoColorMap map = PseudoColorMap::create(ImagePaletteParameters::IronRed1, -1);
        for (int g = 0; g < 256; ++g) {
            const uint32_t e = map.get()[g];
            luma.at<uchar>(g) = uchar(e & 0xFF);
            chroma.at<cv::Vec2b>(g) = cv::Vec2b(uchar((e >> 8) & 0xFF), uchar(e >> 24));
        }
    }
};

// grey (kH x kW, 8-bit) to the NV16 picture at out (2 * kW * kH bytes).
void openCvGreyToNv16(const cv::Mat& grey, const Nv16Tables& tables, uint8_t* out)
{
    cv::Mat luma(kH, kW, CV_8UC1, out);
    cv::Mat chroma(kH, kW / 2, CV_8UC2, out + size_t(kW) * kH);
    cv::LUT(grey, tables.luma, luma);
    cv::LUT(grey.reshape(2), tables.chroma, chroma);
}

void openCvRawToNv16(cv::Mat& grey, const Nv16Tables& tables, uint8_t* out)
{
    cv::normalize(rawMat(), grey, 0, 255, cv::NORM_MINMAX, CV_8U);
    openCvGreyToNv16(grey, tables, out);
}

#endif

template <class Work>
void timed(benchmark::State& state, Work work)
{
    for (auto _ : state)
        work();
    state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The same palette as the iron-red filter's, one packed entry per grey level: luma in the
// low byte, Cb in the second, Cr in the top byte.
std::vector<uint32_t> ironRedEntries()
{
    const PseudoColorMap map = PseudoColorMap::create(ImagePaletteParameters::IronRed1, -1);
    return std::vector<uint32_t>(map.get(), map.get() + 256);
}

// The plain loop a user would write for an NV16 picture from a grey one and that palette:
// luma per pixel, Cb from the pair's first pixel and Cr from its second.
void greyToNv16Loop(const uint8_t* grey, const uint32_t* palette, int w, int h, uint8_t* out)
{
    const size_t n = size_t(w) * h;
    uint8_t* chroma = out + n;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t e = palette[grey[i]];
        out[i] = uint8_t(e);
        chroma[i] = (i & 1) == 0 ? uint8_t(e >> 8) : uint8_t(e >> 24);
    }
}

void BM_RawToColour_Ours(benchmark::State& state)
{
    std::unique_ptr<ISPProcess> s = stage();
    s->setNextProcessFilter(new IronRed1ColoringFilter(mResolution{kW, kH}));
    timed(state, [&] { benchmark::DoNotOptimize(s->process(frame()).image.data.data); });
}

void BM_GreyToColour_Ours(benchmark::State& state)
{
    IronRed1ColoringFilter f(mResolution{kW, kH});
    timed(state, [&] { benchmark::DoNotOptimize(f.process(greyFrame()).image.data.data); });
}

void BM_GreyToColour_ScalarLoop(benchmark::State& state)
{
    const std::vector<uint32_t> palette = ironRedEntries();
    std::vector<uint8_t> out(size_t(kW) * kH * 2);
    const uint8_t* grey = greyFrame().image.data.bytes();
    timed(state, [&] {
        greyToNv16Loop(grey, palette.data(), kW, kH, out.data());
        benchmark::ClobberMemory();
    });
    IronRed1ColoringFilter f(mResolution{kW, kH});
    const IRImage ours = f.process(greyFrame());
    state.counters["same_output"] =
        ours.image.data.length == out.size() && std::memcmp(ours.image.data.bytes(), out.data(), out.size()) == 0;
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
    timed(state, [&] { benchmark::DoNotOptimize(f.process(greyFrame()).image.data.data); });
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
    timed(state, [&] { benchmark::DoNotOptimize(f.process(alarmFrame).image.data.data); });
}

#ifdef CALIDREX_HAVE_OPENCV
void BM_RawToColour_OpenCV(benchmark::State& state)
{
    cv::setNumThreads(1);
    const Nv16Tables tables;
    cv::Mat grey;
    std::vector<uint8_t> out(size_t(kW) * kH * 2);
    timed(state, [&] {
        openCvRawToNv16(grey, tables, out.data());
        benchmark::ClobberMemory();
    });
}

void BM_GreyToColour_OpenCV(benchmark::State& state)
{
    cv::setNumThreads(1);
    const Nv16Tables tables;
    const cv::Mat grey(kH, kW, CV_8UC1, greyFrame().image.data.bytes());
    std::vector<uint8_t> out(size_t(kW) * kH * 2);
    timed(state, [&] {
        openCvGreyToNv16(grey, tables, out.data());
        benchmark::ClobberMemory();
    });
    IronRed1ColoringFilter f(mResolution{kW, kH});
    const IRImage ours = f.process(greyFrame());
    state.counters["same_output"] =
        ours.image.data.length == out.size() && std::memcmp(ours.image.data.bytes(), out.data(), out.size()) == 0;
}

BENCHMARK(BM_RawToColour_OpenCV)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_GreyToColour_OpenCV)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
#endif

BENCHMARK(BM_RawToColour_Ours)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_GreyToColour_Ours)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_GreyToColour_ScalarLoop)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Temperature571_Ours)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Alarm130_Ours)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
