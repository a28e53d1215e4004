// The live preview's GUI-thread cost per camera frame: one material change per frame (the
// picture replaced every time, colour bar, rule colours and the value table on every fifth
// frame) followed by the offscreen repaint it causes, for frames of 256 x 192 and of 512 x 384
// (super resolution) with 32 rules plus the global rule in the table display mode. The
// frames alternate between two pictures so that every change shows a new one. Counters over
// 1,500 frames: "mean_ms", "p99_ms", and both as a share of the 33.3 ms frame budget at
// 30 pictures a second ("mean_budget", "p99_budget"); aim at most 0.15 and 0.5. The rules'
// values move by a few tenths from frame to frame, as a camera's do, so every value table
// shows new texts.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/uvcAnalyze/uvcpreviewwidget.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "bench/time_chart_bench.h"
#include "rimage/StandardRImage.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <vector>

namespace {

using namespace Tarvik;

constexpr int kFrames = 1500;
constexpr int kRules = 32;
constexpr double kFrameSeconds = 1.0 / 30.0;

OndraSDK::Image frameOf(int width, int height, int phase)
{
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = rgb.data() + (size_t(y) * size_t(width) + size_t(x)) * 3;
            p[0] = uint8_t((x + phase) & 0xFF);
            p[1] = uint8_t((y * 3 + phase) & 0xFF);
            p[2] = uint8_t((x ^ y) & 0xFF);
        }
    OndraSDK::Image image;
    image.width = uint32_t(width);
    image.height = uint32_t(height);
    image.bitsPerPixel = 24;
    image.data.assign(rgb.data(), rgb.size());
    return image;
}

// The result of rule `id` in a frame: its markers inside the rule's box.
RuleResult resultOf(int id, int frame)
{
    const int col = id % 8, row = id / 8;
    const int x = 60 + col * 120, y = 60 + row * 220;
    // A tenth of a degree up or down per frame and rule, in a cycle of ten frames.
    const float drift = float((frame + id) % 10) / 10;
    RuleResult r;
    r.fMaxTemp = 40.0f + float(id) / 4 + drift;
    r.iMaxX = x + 40;
    r.iMaxY = y + 20;
    r.fMinTemp = 20.0f - float(id) / 8 - drift / 2;
    r.iMinX = x;
    r.iMinY = y + 150;
    r.fAvgTemp = 30.0f + drift / 4;
    r.fCenterTemp = 31.0f - drift / 4;
    r.iCenterX = x + 40;
    r.iCenterY = y + 75;
    r.fExtraValue = r.fMaxTemp - r.fMinTemp;
    r.iMaxState = r.iMinState = r.iAvgState = r.iCenterState = r.iExtraState = 0;
    return r;
}

// A radiometric frame with the global rule and 32 rules of the six drawable kinds, every
// value shown.
std::unique_ptr<IRTakedMaterial> liveFrame()
{
    OndraSDK::StandardRImage picture;
    picture.setDefault();
    auto material = std::make_unique<IRTakedMaterial>(picture);
    TakedMaterialFileInfo file;
    file.iFileType = MaterialKind_StandardPicture;
    material->setFileInfo(file);
    MaterialCapability capability;
    capability.byRadiometric = 1;
    capability.byRadiometric2 = 1;
    material->setCapabilityFlags(capability);
    material->setTextShowPos(2);
    material->setTextShowItems({1, 1, 1, 1, 1});
    const RuleTypeEnum kinds[] = {RuleType_Point, RuleType_Line,    RuleType_Rectangle,
                                  RuleType_Polygon, RuleType_Ellipse, RuleType_Polyline};
    for (int id = 0; id <= kRules; ++id) {
        RuleInfo info;
        info.strName = id == 0 ? "Global" : "R" + std::to_string(id);
        const int col = id % 8, row = id / 8;
        const int x = 60 + col * 120, y = 60 + row * 220;
        const RulePoint points[4] = {{x, y}, {x + 80, y}, {x + 80, y + 150}, {x, y + 150}};
        info.iPointCount = 4;
        std::copy(points, points + 4, info.points);
        std::fill(info.byOptions, info.byOptions + 5, uint8_t(1));
        auto* rule = new Rule(id, uint32_t(id == 0 ? RuleType_Global : kinds[id % 6]), info);
        rule->setRuleResult(resultOf(id, 0));
        if (!material->addRule(rule))
            delete rule;
    }
    return material;
}

void BM_UvcPreview_FrameCost(benchmark::State& state)
{
    TimeChartBench::ensureApp();
    const int width = int(state.range(0));
    const int height = width * 3 / 4;
    const OndraSDK::Image frames[2] = {frameOf(width, height, 0), frameOf(width, height, 128)};
    std::unique_ptr<IRTakedMaterial> material = liveFrame();
    material->setDisplayImage(frames[0]);

    UvcPreviewWidget preview;
    UvcTakedMaterialModel live;
    ParamSettingModel params;
    params.setMainTakedMaterialModel(&live);
    preview.setTabWindow(nullptr);
    preview.setMaterialModel(&live);
    preview.setParamSettingModel(&params);
    preview.resize(1024, 720);
    preview.show();
    params.setTakedMaterial(material.get());
    preview.preparePicture(width, height);
    QApplication::processEvents();

    std::vector<double> seconds;
    seconds.reserve(kFrames);
    double refreshSeconds = 0;
    double plainSeconds = 0;
    int frame = 0;
    const int refreshesBefore = preview.overlayRefreshCount();
    for (auto _ : state) {
        seconds.clear();
        for (int i = 0; i < kFrames; ++i) {
            material->setDisplayImage(frames[++frame % 2]);
            for (const auto& rule : material->ruleMap())
                rule.second->setRuleResult(resultOf(int(rule.first), frame));
            const int refreshes = preview.overlayRefreshCount();
            const auto start = std::chrono::steady_clock::now();
            live.setFrameMaterial(material.get(), frame);
            QApplication::processEvents();
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            (preview.overlayRefreshCount() != refreshes ? refreshSeconds : plainSeconds) += seconds.back();
        }
    }
    const double mean = std::accumulate(seconds.begin(), seconds.end(), 0.0) / double(seconds.size());
    std::sort(seconds.begin(), seconds.end());
    const double p99 = seconds[std::min(seconds.size() - 1, size_t(double(seconds.size()) * 0.99))];
    state.counters["mean_ms"] = mean * 1000;
    state.counters["p99_ms"] = p99 * 1000;
    state.counters["mean_budget"] = mean / kFrameSeconds;
    state.counters["p99_budget"] = p99 / kFrameSeconds;
    const int refreshed = preview.overlayRefreshCount() - refreshesBefore;
    state.counters["refreshes"] = double(refreshed);
    // The two kinds of frame apart: the picture only, and the picture with the overlays.
    state.counters["picture_ms"] = plainSeconds * 1000 / std::max(1, kFrames - refreshed);
    state.counters["overlay_frame_ms"] = refreshSeconds * 1000 / std::max(1, refreshed);
    state.counters["rule_items"] = double(preview.infraredDiagram() ? params.getRuleMap().size() : 0);
    live.setTakedMaterial(nullptr);
}
BENCHMARK(BM_UvcPreview_FrameCost)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
