// Shared pieces of the frame pipeline tests: a device record with our calibration block, raw
// frames rendered from known scenes, rules in per mille and a capture of the log lines.
#pragma once

#include "app/control/analysis/frame/FramePipeline.h"
#include "platform/ondrata/scene/Scene.h"
#include "tests/app/control/analysis/message_log.h"

#include <cmath>
#include <string>
#include <vector>

namespace frametest {

using namespace OndraSDK;
using namespace Tarvik;

constexpr double kQ = 8192.0;
inline int32_t q13(double celsius) { return int32_t(std::lround(celsius * kQ)); }

inline MeasureModelParameters sceneModel()
{
    MeasureModelParameters m;
    m.iAmbientTempd3 = q13(25);
    m.u8Humidity = 50;
    m.iOpticalTransmittanced3 = 8192;
    m.iOpticalTempd3 = q13(25);
    return m;
}

inline FrameDeviceRecord deviceRecord(int32_t w, int32_t h)
{
    FrameDeviceRecord d;
    d.frameSize = {w, h};
    d.config.calibrationData = OndraScene::makeCalibrationBlock({});
    setModel(d.config, sceneModel());
    return d;
}

// Emissivity 0.95, 2 m, reflected 20 degrees: the values every rule below carries.
inline MeasureExpertParameters sceneExpert()
{
    MeasureExpertParameters e;
    e.emissivity = uint32_t(std::lround(0.95 * 65536));
    e.distance = uint32_t(2 * kQ);
    e.reflectedTemperature = q13(20);
    return e;
}

inline FrameMeasureRule rule(int32_t type, int32_t id, std::vector<MeasurePoint> points)
{
    FrameMeasureRule r;
    r.type = type;
    r.id = id;
    r.name = "rule" + std::to_string(id);
    r.pointCount = uint32_t(points.size());
    r.points = std::move(points);
    const MeasureExpertParameters e = sceneExpert();
    r.emissivity = int32_t(e.emissivity);
    r.distance = int32_t(e.distance);
    r.reflectedTemperature = e.reflectedTemperature;
    return r;
}

// The box of two per-mille corners as a rectangle's four stored points.
inline std::vector<MeasurePoint> box(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

inline FrameMeasureRule globalRule() { return rule(1, 0, box(0, 0, 1000, 1000)); }

inline RawDataInfo renderFrame(const OndraScene::Scene& scene, int32_t w, int32_t h)
{
    return OndraScene::renderRaw(scene, 0, {}, sceneModel(), sceneExpert(), w, h);
}

// A warm background with a hot rectangle and a cold disk.
inline OndraScene::Scene testScene(int32_t w, int32_t h)
{
    OndraScene::Scene s;
    s.background = 22.0;
    s.rects.push_back({w / 6, h / 5, w / 3, h / 3, 85.0});
    s.disks.push_back({w * 0.62, h * 0.4, h / 10.0, -5.0});
    return s;
}

using analysislog::MessageLog;

} // namespace frametest
