// Scene videos for the video page's tests, written with the player tests' container writer:
// every frame the same rendered scene (warm ground, gradient band, hot rectangle, cold disk)
// with its two additional lines; the additional information carries the calibration, the
// measuring conditions and the rules.
#pragma once

#include "platform/ondrata/include/OndraTA/OndraTA.h"
#include "platform/ondrata/include/OndraTA/TempParams.h"
#include "platform/ondrata/scene/Scene.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <QString>

#include <cmath>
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

// The scene of every frame: warm ground, a gradient band, a hot rectangle where the rectangle
// rule lies, a cold disk.
inline OndraScene::Scene sceneOf(int w, int h)
{
    OndraScene::Scene scene;
    scene.background = 22.0;
    scene.gradients.push_back({0, h * 3 / 4, w - 1, h - 1, 0.0, 120.0});
    scene.rects.push_back({w / 6, h / 5, w / 3, h / 3, 85.0});
    scene.disks.push_back({w * 0.62, h * 0.4, h / 10.0, -5.0});
    return scene;
}

inline bool writeSceneVideo(const QString& path, int w = 64, int h = 48, uint32_t fps = 25, uint32_t frames = 30,
                            std::vector<OndraSDK::MeasureRule> rules = {})
{
    if (rules.empty())
        rules = twoRules(w, h);
    const OndraScene::Scene scene = sceneOf(w, h);
    OndraSDK::MeasureModelParameters model;
    model.iAmbientTempd3 = q13(25);
    model.u8Humidity = 50;
    model.iOpticalTransmittanced3 = 8192;
    model.iOpticalTempd3 = q13(25);
    OndraSDK::TempInitParameters init;
    init.calibrationData = OndraScene::makeCalibrationBlock(OndraScene::CalibrationConstants{});

    rvfix::RvSpec spec;
    spec.width = uint32_t(w);
    spec.height = uint32_t(h);
    spec.fps = fps;
    spec.frames = frames;
    const OndraSDK::RawDataInfo raw = OndraScene::renderRaw(scene, 0, OndraScene::CalibrationConstants{}, model,
                                                            OndraSDK::expertOf(sceneRule(4, 1, {})), w, h);
    const std::vector<uint8_t> lines = OndraScene::makeAddLines(w, 25.0, 50.0, 0, false, 0);
    std::vector<uint8_t> bytes(raw.data.bytes(), raw.data.bytes() + raw.data.length);
    bytes.insert(bytes.end(), lines.begin(), lines.end());
    spec.frameData = [bytes](uint32_t) { return bytes; };
    OndraSDK::StreamDataInfo& info = spec.addInfoStream;
    OndraSDK::setTempInit(info.tempDeviceConfigParams, init);
    OndraSDK::setModel(info.tempDeviceConfigParams, model);
    info.measureRuleInfo.rules = std::move(rules);
    info.imagePaletteParams.paletteType = OndraSDK::ImagePaletteParameters::IronRed1;
    return rvfix::writeRv(path.toStdString(), spec);
}

// A clip that is still playing long after its start, whatever the machine's load: 30 frames at
// 1 fps (the first frame comes a second after the start, the last one 30 s later).
inline bool writeSlowSceneVideo(const QString& path)
{
    return writeSceneVideo(path, 64, 48, 1, 30);
}

} // namespace videotest
