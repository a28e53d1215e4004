// Scene videos for the video page's tests, written with the player tests' container writer:
// every frame the same rendered scene (warm ground, gradient band, a hot block whose
// temperature rises to the right and downwards, cold disk) with its two additional lines; the
// additional information carries the calibration, the measuring conditions and the rules. A
// varying clip changes its hottest and coldest spots and the hot block from frame to frame.
#pragma once

#include "platform/ondrata/include/OndraTA/OndraTA.h"
#include "platform/ondrata/include/OndraTA/TempParams.h"
#include "platform/ondrata/scene/Scene.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace videotest {

inline int32_t q13(double celsius) { return int32_t(std::lround(celsius * 8192.0)); }

inline OndraSDK::MeasureRule sceneRule(int32_t type, int32_t id, std::vector<OndraSDK::MeasurePoint> points)
{
    OndraSDK::MeasureRule r;
    r.type = type;
    r.id = id;
    r.name = "rule" + std::to_string(id);
    r.points = std::move(points);
    r.emissivity = int32_t(std::lround(0.95 * 65536));
    r.distance = q13(2);
    r.reflectedTemperature = q13(20);
    return r;
}

// The global rule and a rectangle.
inline std::vector<OndraSDK::MeasureRule> twoRules(int w, int h)
{
    return {sceneRule(1, 0, {{0, 0}, {w - 1, h - 1}}), sceneRule(4, 1, {{w / 6, h / 5}, {w / 3, h / 3}})};
}

// The hot block under the rectangle rule, three pixels wider on every side than the rule: from
// 60 degrees (plus the offset) at its upper left corner 30 degrees more to the right and 20 more
// downwards, so a rule statistic read one pixel beside the rule's own differs. Painted as one
// left-to-right gradient per row.
inline void addHotBlock(OndraScene::Scene& scene, int w, int h, double offset)
{
    const int x0 = std::max(0, w / 6 - 3);
    const int x1 = std::min(w - 1, w / 3 + 3);
    const int y0 = std::max(0, h / 5 - 3);
    const int y1 = std::min(h - 1, h / 3 + 3);
    for (int y = y0; y <= y1; ++y) {
        const double left = 60.0 + offset + 20.0 * double(y - y0) / double(std::max(1, y1 - y0));
        scene.gradients.push_back({x0, y, x1, y, left, left + 30.0});
    }
}

// The scene of every frame: warm ground, a gradient band, the hot block where the rectangle
// rule lies, a cold disk.
inline OndraScene::Scene sceneOf(int w, int h)
{
    OndraScene::Scene scene;
    scene.background = 22.0;
    scene.gradients.push_back({0, h * 3 / 4, w - 1, h - 1, 0.0, 120.0});
    addHotBlock(scene, w, h, 0.0);
    scene.disks.push_back({w * 0.62, h * 0.4, h / 10.0, -5.0});
    return scene;
}

// Frame `frame` of a varying clip: the scene above with the hot block 0.7 degrees warmer per
// frame, the cold disk 0.4 degrees colder per frame and a hot disk near the upper right corner
// (the frame's maximum) at 124 degrees plus 0.9 per frame.
inline OndraScene::Scene varyingSceneOf(int w, int h, uint32_t frame)
{
    OndraScene::Scene scene;
    scene.background = 22.0;
    scene.gradients.push_back({0, h * 3 / 4, w - 1, h - 1, 0.0, 120.0});
    addHotBlock(scene, w, h, 0.7 * frame);
    scene.disks.push_back({w * 0.62, h * 0.4, h / 10.0, -5.0 - 0.4 * frame});
    scene.disks.push_back({w * 0.85, h * 0.15, h / 16.0, 124.0 + 0.9 * frame});
    return scene;
}

// The measuring conditions and the calibration of the scene videos.
inline OndraSDK::MeasureModelParameters sceneModel()
{
    OndraSDK::MeasureModelParameters model;
    model.iAmbientTempd3 = q13(25);
    model.u8Humidity = 50;
    model.iOpticalTransmittanced3 = 8192;
    model.iOpticalTempd3 = q13(25);
    return model;
}

// The raw samples (16 bits, 14 significant) of a scene as the camera of the scene videos sees
// it through the rules' emissivity, distance and reflected temperature.
inline OndraSDK::RawDataInfo sceneRaw(const OndraScene::Scene& scene, int w, int h)
{
    return OndraScene::renderRaw(scene, 0, OndraScene::CalibrationConstants{}, sceneModel(),
                                 OndraSDK::expertOf(sceneRule(4, 1, {})), w, h);
}

// A frame's bytes: the samples and the two additional lines.
inline std::vector<uint8_t> sceneFrameBytes(const OndraScene::Scene& scene, int w, int h)
{
    const OndraSDK::RawDataInfo raw = sceneRaw(scene, w, h);
    const std::vector<uint8_t> lines = OndraScene::makeAddLines(w, 25.0, 50.0, 0, false, 0);
    std::vector<uint8_t> bytes(raw.data.bytes(), raw.data.bytes() + raw.data.length);
    bytes.insert(bytes.end(), lines.begin(), lines.end());
    return bytes;
}

inline bool writeSceneFrames(const QString& path, int w, int h, uint32_t fps, uint32_t frames,
                             std::vector<OndraSDK::MeasureRule> rules,
                             std::function<std::vector<uint8_t>(uint32_t)> frameData)
{
    if (rules.empty())
        rules = twoRules(w, h);
    OndraSDK::TempInitParameters init;
    init.calibrationData = OndraScene::makeCalibrationBlock(OndraScene::CalibrationConstants{});
    rvfix::RvSpec spec;
    spec.width = uint32_t(w);
    spec.height = uint32_t(h);
    spec.fps = fps;
    spec.frames = frames;
    spec.frameData = std::move(frameData);
    OndraSDK::StreamDataInfo& info = spec.addInfoStream;
    OndraSDK::setTempInit(info.tempDeviceConfigParams, init);
    OndraSDK::setModel(info.tempDeviceConfigParams, sceneModel());
    info.measureRuleInfo.rules = std::move(rules);
    info.imagePaletteParams.paletteType = OndraSDK::ImagePaletteParameters::IronRed1;
    return rvfix::writeRv(path.toStdString(), spec);
}

inline bool writeSceneVideo(const QString& path, int w = 64, int h = 48, uint32_t fps = 25, uint32_t frames = 30,
                            std::vector<OndraSDK::MeasureRule> rules = {})
{
    const std::vector<uint8_t> bytes = sceneFrameBytes(sceneOf(w, h), w, h);
    return writeSceneFrames(path, w, h, fps, frames, std::move(rules), [bytes](uint32_t) { return bytes; });
}

// A clip whose frame k shows varyingSceneOf(w, h, k).
inline bool writeVaryingSceneVideo(const QString& path, int w, int h, uint32_t fps, uint32_t frames)
{
    auto all = std::make_shared<std::vector<std::vector<uint8_t>>>();
    for (uint32_t k = 0; k < frames; ++k)
        all->push_back(sceneFrameBytes(varyingSceneOf(w, h, k), w, h));
    return writeSceneFrames(path, w, h, fps, frames, {}, [all](uint32_t k) {
        return k < all->size() ? (*all)[k] : std::vector<uint8_t>();
    });
}

// A clip that is still playing long after its start, whatever the machine's load: 30 frames at
// 1 fps (the first frame comes a second after the start, the last one 30 s later).
inline bool writeSlowSceneVideo(const QString& path)
{
    return writeSceneVideo(path, 64, 48, 1, 30);
}

} // namespace videotest
