// The offline-picture analyser on a rendered 640 x 512 scene, one thread:
//  - imgAnalyze in display mode 0 (1280 x 1024 colour picture) against OpenCV: normalize of
//    the raw frame to 8 bits, resize (INTER_LINEAR) to 1280 x 1024 and applyColorMap
//    (target <= 3x);
//  - tempAnalyze with ten rules (global, rectangles, ellipses, lines) against OpenCV's masked
//    minMaxLoc and mean over the temperatures of the same ten regions (target <= 1.5x; ours
//    also builds every rule's point list).
#include "app/control/analysis/picture/OfflinePicAnalyzer.h"
#include "tests/app/control/analysis/picture/analysis_materials.h"

#include <benchmark/benchmark.h>

#ifdef CALIDREX_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

using namespace analysistest;

namespace {

constexpr int kW = 640, kH = 512;

void addTenRules(IRTakedMaterial& material)
{
    // The global rule is there already; nine more of the usual kinds.
    material.addRule(makeRule(1, 4, {{100, 450}, {300, 650}}));
    material.addRule(makeRule(2, 4, {{650, 350}, {850, 650}}));
    material.addRule(makeRule(3, 4, {{0, 0}, {500, 500}}));
    material.addRule(makeRule(4, 4, {{500, 500}, {999, 999}}));
    material.addRule(makeRule(5, 6, {{200, 200}, {400, 400}}));
    material.addRule(makeRule(6, 6, {{600, 100}, {900, 300}}));
    material.addRule(makeRule(7, 3, {{0, 100}, {1000, 100}}));
    material.addRule(makeRule(8, 3, {{0, 0}, {1000, 1000}}));
    material.addRule(makeRule(9, 2, {{500, 500}}));
}

void BM_ImgAnalyze_Ours(benchmark::State& state)
{
    OfflineMaterial material(kW, kH);
    OfflinePicAnalyzer analyzer(0);
    if (!analyzer.imgAnalyze(&material)) {
        state.SkipWithError("imgAnalyze failed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(analyzer.imgAnalyze(&material));
    state.counters["width"] = material.getDisplayImage().width;
}

void BM_TempAnalyze_Ours(benchmark::State& state)
{
    OfflineMaterial material(kW, kH);
    addTenRules(material);
    OfflinePicAnalyzer analyzer(0);
    if (!analyzer.tempAnalyze(&material)) {
        state.SkipWithError("tempAnalyze failed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(analyzer.tempAnalyze(&material));
}

#ifdef CALIDREX_HAVE_OPENCV
cv::Mat rawMat(const OfflineMaterial& material)
{
    const OndraSDK::RawDataInfo raw = material.getRawDataInfo();
    return cv::Mat(raw.height, raw.width, CV_16UC1, raw.data.bytes()).clone();
}

void BM_ImgAnalyze_OpenCV(benchmark::State& state)
{
    cv::setNumThreads(1);
    OfflineMaterial material(kW, kH);
    const cv::Mat raw = rawMat(material);
    for (auto _ : state) {
        cv::Mat grey, big, colour;
        cv::normalize(raw, grey, 0, 255, cv::NORM_MINMAX, CV_8U);
        cv::resize(grey, big, cv::Size(2 * kW, 2 * kH), 0, 0, cv::INTER_LINEAR);
        cv::applyColorMap(big, colour, cv::COLORMAP_JET);
        benchmark::DoNotOptimize(colour.data);
    }
}

void BM_TempAnalyze_OpenCV(benchmark::State& state)
{
    cv::setNumThreads(1);
    OfflineMaterial material(kW, kH);
    addTenRules(material);
    // The temperatures of the frame (as the analyser computes them), and one mask per rule.
    OfflinePicAnalyzer analyzer(0);
    analyzer.setAnalyzeParam(&material);
    const cv::Mat raw = rawMat(material);
    cv::Mat temps(kH, kW, CV_32FC1);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            temps.at<float>(y, x) = float(analyzer.grayToTemp(raw.at<uint16_t>(y, x))) / 8192.0f;
    std::vector<cv::Mat> masks;
    const auto px = [](int permille, int n) { return int(std::lround(permille * 0.001 * (n - 1))); };
    for (const auto& [id, rule] : material.getRules()) {
        cv::Mat mask = cv::Mat::zeros(kH, kW, CV_8UC1);
        const RuleInfo info = rule->getRuleInfo();
        const cv::Point a(px(info.points[0].x, kW), px(info.points[0].y, kH));
        const cv::Point b = info.iPointCount > 1 ? cv::Point(px(info.points[1].x, kW), px(info.points[1].y, kH)) : a;
        switch (rule->getType()) {
        case 1: mask.setTo(255); break;
        case 3: cv::line(mask, a, b, 255); break;
        case 6: cv::ellipse(mask, (a + b) / 2, cv::Size(std::abs(b.x - a.x) / 2, std::abs(b.y - a.y) / 2), 0, 0, 360, 255, -1); break;
        default: cv::rectangle(mask, a, b, 255, -1); break;
        }
        masks.push_back(mask);
    }
    for (auto _ : state) {
        for (const cv::Mat& mask : masks) {
            double mn, mx;
            cv::Point pmn, pmx;
            cv::minMaxLoc(temps, &mn, &mx, &pmn, &pmx, mask);
            const cv::Scalar avg = cv::mean(temps, mask);
            benchmark::DoNotOptimize(mn + mx + avg[0]);
        }
    }
}

BENCHMARK(BM_ImgAnalyze_OpenCV)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TempAnalyze_OpenCV)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(BM_ImgAnalyze_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TempAnalyze_Ours)->Unit(benchmark::kMillisecond);

} // namespace
