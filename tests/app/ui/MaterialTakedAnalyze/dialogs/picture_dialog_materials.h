// Offline pictures for the picture-in-picture and compare dialogs, built in code on the
// analysers' rendered offline scene: a display picture of a given size, a visible picture
// registered over the whole frame, a stored picture-in-picture rectangle and rules tagged
// with electrical phases.
#pragma once

#include "app/control/material/offlinepictakedmaterial.h"
#include "app/control/material/rule.h"
#include "tests/app/control/analysis/picture/analysis_materials.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PictureDialogFixture {

using analysistest::OfflineMaterial;

// A colour ramp of w x h, RGB888.
inline OndraSDK::Image visiblePicture(int w, int h)
{
    OndraSDK::Image rgb;
    rgb.format = 2;
    rgb.width = uint32_t(w);
    rgb.height = uint32_t(h);
    rgb.bitsPerPixel = 24;
    rgb.data.allocate(uint64_t(w) * uint64_t(h) * 3);
    uint8_t* bytes = rgb.data.bytes();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = bytes + (uint64_t(y) * uint64_t(w) + uint64_t(x)) * 3;
            p[0] = uint8_t(40 + 160 * x / std::max(1, w - 1));
            p[1] = uint8_t(60 + 120 * y / std::max(1, h - 1));
            p[2] = 90;
        }
    }
    return rgb;
}

// An offline picture whose display picture is displayW x displayH (the raw frame a quarter
// of each side, the display at the registration's size); with a visible picture of that size
// registered over the whole frame unless asked otherwise. The stored picture-in-picture
// rectangle (x, y, width, height in display pixels) is also the one "as loaded".
inline std::unique_ptr<OfflineMaterial> offlinePicture(int displayW, int displayH, bool withVisible = true,
                                                       std::array<int32_t, 4> pip = {0, 0, 0, 0})
{
    auto material = std::make_unique<OfflineMaterial>(std::max(2, displayW / 4), std::max(2, displayH / 4));
    material->fusion().matchValues = {0, 0, displayW, displayH};
    material->fusion().scaleBasis = 128;
    material->fusion().scaleX = displayW;
    material->fusion().scaleY = displayH;
    if (withVisible)
        material->setVisible(visiblePicture(displayW, displayH));
    // Stored as the analysers read it: width, height, left, top.
    material->fusion().matchWords = {pip[2], pip[3], pip[0], pip[1]};
    material->keepOriginalState();
    return material;
}

// A rule with a phase tag (0 for none) and per-mille points; the rule's number is its id.
inline Tarvik::Rule* addPhaseRule(OfflineMaterial& material, int id, uint32_t type, int phase,
                                  const std::vector<std::pair<int, int>>& permille, const std::string& name = {})
{
    Tarvik::Rule* rule = analysistest::makeRule(id, type, permille);
    if (!name.empty()) {
        RuleInfo info = rule->getRuleInfo();
        info.strName = name;
        rule->setRuleInfo(info);
    }
    material.addRule(rule);
    if (phase != 0) {
        Tarvik::OfflineExtraData data = material.getOfflineData();
        data.groupTags.push_back({uint8_t(id), uint8_t(phase), 0, 0});
        material.setOfflineData(data);
    }
    return rule;
}

// A rectangle rule of the phase over the middle of the picture.
inline Tarvik::Rule* addPhaseRect(OfflineMaterial& material, int id, int phase, const std::string& name = {})
{
    return addPhaseRule(material, id, 4, phase, {{200 + 20 * id, 200}, {600, 200}, {600 + 20 * id, 700}, {200, 700}}, name);
}

} // namespace PictureDialogFixture
