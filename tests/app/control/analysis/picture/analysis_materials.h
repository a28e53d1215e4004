// Materials of the picture-analyser tests, built in code: a standard picture (kind 2) whose
// matrix is a gradient with hot and cold blocks, and an offline picture (kind 3) whose raw
// frame is rendered from a scene of known temperatures with our calibration block.
#pragma once

#include "app/control/material/hotpictakedmaterial.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "rimage/StandardRImage.h"

#include <OndraTA/OndraTA.h>
#include "platform/ondrata/scene/Scene.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace analysistest {

using namespace Tarvik;

// A rule of a type with per-mille points and the rule's own measuring values.
inline Rule* makeRule(int32_t id, uint32_t type, const std::vector<std::pair<int, int>>& permille,
                      float emissivity = 1.0f)
{
    RuleInfo info;
    info.byNumber = uint8_t(id);
    info.strName = "R" + std::to_string(id);
    info.iPointCount = uint32_t(permille.size());
    for (size_t i = 0; i < permille.size(); ++i) {
        info.points[i].x = permille[i].first;
        info.points[i].y = permille[i].second;
    }
    info.byEnabled = 1;
    info.fEmissivity = emissivity;
    info.fDistance = 0.0f;
    info.fReflectedTemp = 20.0f;
    return new Rule(id, type, info);
}

inline Rule* globalRule() { return makeRule(0, 1, {{0, 0}, {1000, 1000}}); }

// The matrix: value(x, y) in degrees, w x h floats; `floats` short of the size when asked.
inline OndraSDK::IRDataInfo matrixOf(int w, int h, const std::function<float(int, int)>& value, int64_t floats = -1)
{
    OndraSDK::IRDataInfo info;
    info.width = w;
    info.height = h;
    const uint64_t n = floats < 0 ? uint64_t(w) * uint64_t(h) : uint64_t(floats);
    info.data.allocate(n * 4);
    for (uint64_t i = 0; i < n; ++i) {
        const float v = value(int(i % uint64_t(w)), int(i / uint64_t(w)));
        std::memcpy(info.data.bytes() + i * 4, &v, 4);
    }
    return info;
}

// A gradient from 20 to 40 degrees across the width, a hot block (38) and a cold block (21).
inline float gradientWithBlocks(int x, int y, int w, int h)
{
    if (x >= w / 8 && x < w / 4 && y >= h / 8 && y < h / 4)
        return 21.0f;
    if (x >= w / 2 && x < w / 2 + w / 8 && y >= h / 2 && y < h / 2 + h / 8)
        return 38.0f;
    return 20.0f + 20.0f * float(x) / float(w - 1);
}

// A kind-2 material over the matrix, with a global rule.
inline std::unique_ptr<HotPicTakedMaterial> hotMaterial(const OndraSDK::IRDataInfo& matrix)
{
    OndraSDK::StandardRImage image;
    image.setIRDataInfo(matrix);
    OndraSDK::ImageISPParameters isp;
    isp.agcMode = 1;
    isp.brightness = 50;
    isp.contrast = 50;
    image.setImageISPParams(isp);
    OndraSDK::ImagePaletteParameters palette;
    palette.paletteType = 1;
    image.setImagePaletteParams(palette);
    auto material = std::make_unique<HotPicTakedMaterial>(image);
    material->setFileType(MaterialKind_StandardPicture);
    material->addRule(globalRule());
    return material;
}

// The measuring conditions of the offline scenes.
inline OndraSDK::MeasureModelParameters sceneModel()
{
    OndraSDK::MeasureModelParameters m;
    m.iAmbientTempd3 = 25 * 8192;
    m.u8Humidity = 50;
    m.iOpticalTransmittanced3 = 8192;
    m.iOpticalTempd3 = 25 * 8192;
    return m;
}

inline OndraSDK::MeasureExpertParameters sceneExpert()
{
    OndraSDK::MeasureExpertParameters e;
    e.emissivity = 65536;
    e.distance = 0;
    e.reflectedTemperature = 20 * 8192;
    return e;
}

// The offline scene: 25 degrees, a 50-degree rectangle and a 130-degree disk.
inline OndraScene::Scene offlineScene(int w, int h)
{
    OndraScene::Scene scene;
    scene.background = 25.0;
    scene.gradients.push_back({0, 0, w - 1, h / 4, 10.0, 60.0});
    scene.rects.push_back({w / 8, h / 2, w / 4, h / 2 + h / 8, 50.0});
    scene.disks.push_back({w * 0.75, h * 0.5, double(h) / 16, 130.0});
    return scene;
}

// A kind-3 material: the rendered raw frame, our calibration block, the conditions above and
// the camera range -20 .. 120 degrees; a global rule unless asked otherwise.
class OfflineMaterial : public OfflinePicTakedMaterial
{
public:
    OfflineMaterial(int w, int h, bool withGlobalRule = true) : OfflinePicTakedMaterial(TakedMaterial())
    {
        const OndraScene::CalibrationConstants constants;
        m_RawDataInfo = OndraScene::renderRaw(offlineScene(w, h), 0, constants, sceneModel(), sceneExpert(), w, h);
        m_TempDeviceConfigParams.calibrationKind = 1;
        m_TempDeviceConfigParams.calibrationData = OndraScene::makeCalibrationBlock(constants);
        OndraSDK::setModel(m_TempDeviceConfigParams, sceneModel());
        m_DeviceInfo.rangeIndex = 1;
        m_DeviceInfo.rangeLow = -20 * 512;
        m_DeviceInfo.rangeHigh = 120 * 512;
        m_ImageISPParams.agcMode = 1;
        m_ImageISPParams.brightness = 50;
        m_ImageISPParams.contrast = 50;
        m_ImagePaletteParams.paletteType = 1;
        setFileType(MaterialKind_OfflinePicture);
        if (withGlobalRule)
            addRule(globalRule());
    }

    OndraSDK::ImageISPParameters& isp() { return m_ImageISPParams; }
    OndraSDK::ImagePaletteParameters& palette() { return m_ImagePaletteParams; }
    OndraSDK::ImageFusionParameters& fusion() { return m_ImageFusionParams; }
    OndraSDK::ImageCapabilitySet& capability() { return m_Capability; }
    void setRaw(const OndraSDK::RawDataInfo& raw) { m_RawDataInfo = raw; }
    void setVisible(const OndraSDK::Image& visible) { m_VisibleJpeg = visible; }
};

} // namespace analysistest
