// Materials of the chart model and chart panel tests, built in code: a standard picture
// (kind 2) whose temperatures run from 20 to 40 degrees across the width with a global rule,
// a point (2), a rectangle (4) and a line (5) rule, measured by the picture analyser, and
// given a grey mapping table over its range and an iron-like colour table.
#pragma once

#include "app/control/analysis/picture/HotPicAnalyzer.h"
#include "app/control/material/hotpictakedmaterial.h"
#include "app/control/material/rule.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "rimage/StandardRImage.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace chartfixture {

using namespace Tarvik;

inline Rule* makeRule(int32_t id, uint32_t type, const std::vector<std::pair<int, int>>& permille)
{
    RuleInfo info;
    info.byNumber = uint8_t(id);
    info.strName = (id == 0 ? std::string("G") : ruleTypePrefix(type) + std::to_string(id));
    info.iPointCount = uint32_t(permille.size());
    for (size_t i = 0; i < permille.size(); ++i) {
        info.points[i].x = permille[i].first;
        info.points[i].y = permille[i].second;
    }
    info.byEnabled = 1;
    info.fEmissivity = 1.0f;
    info.fReflectedTemp = 20.0f;
    return new Rule(id, type, info);
}

// A palette entry in the colour library's layout: the bytes Y, Cb, Y, Cr.
inline uint32_t paletteEntry(const QColor& c)
{
    const double r = c.red(), g = c.green(), b = c.blue();
    const auto clamp = [](double v) { return uint32_t(std::max(0.0, std::min(255.0, v + 0.5))); };
    const uint32_t y = clamp(0.299 * r + 0.587 * g + 0.114 * b);
    const uint32_t cb = clamp(128.0 - 0.168736 * r - 0.331264 * g + 0.5 * b);
    const uint32_t cr = clamp(128.0 + 0.5 * r - 0.418688 * g - 0.081312 * b);
    return y | (cb << 8) | (y << 16) | (cr << 24);
}

// Iron-like: dark blue through purple, red and orange to pale yellow.
inline std::array<uint32_t, 256> ironColourTable()
{
    std::array<uint32_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const double f = i / 255.0;
        const QColor c = QColor::fromHsvF(std::fmod(0.70 + f * 0.48, 1.0), 1.0 - 0.6 * f * f, 0.2 + 0.8 * f);
        table[size_t(i)] = paletteEntry(c);
    }
    return table;
}

enum RuleIds { PointRule = 2, RectangleRule = 4, LineRule = 5 };

// The material, measured; mapping table of `tableLength` bytes (0: none) and colour table.
inline std::unique_ptr<HotPicTakedMaterial> measuredPicture(int w = 160, int h = 120, size_t tableLength = 65536)
{
    OndraSDK::IRDataInfo matrix;
    matrix.width = w;
    matrix.height = h;
    matrix.data.allocate(uint64_t(w) * uint64_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float v = 20.0f + 20.0f * float(x) / float(w - 1);
            if (x > w / 2 && x < w / 2 + w / 8 && y > h / 3 && y < h / 2)
                v = 37.5f; // a hot block inside the rectangle rule
            std::memcpy(matrix.data.bytes() + (size_t(y) * size_t(w) + size_t(x)) * 4, &v, 4);
        }
    }
    OndraSDK::StandardRImage image;
    image.setIRDataInfo(matrix);
    OndraSDK::ImageISPParameters isp;
    isp.agcMode = 1;
    image.setImageISPParams(isp);
    auto material = std::make_unique<HotPicTakedMaterial>(image);
    material->setFileType(MaterialKind_StandardPicture);
    material->addRule(makeRule(0, 1, {{0, 0}, {1000, 1000}}));
    material->addRule(makeRule(PointRule, 2, {{500, 500}}));
    material->addRule(makeRule(RectangleRule, 4, {{300, 200}, {800, 700}}));
    material->addRule(makeRule(LineRule, 3, {{0, 500}, {1000, 500}}));
    HotPicAnalyzer analyzer(0);
    analyzer.tempAnalyze(material.get());

    AnalyzeResult result = material->getAnalyzeResult();
    if (tableLength > 0) {
        HotPicAnalyzer greys(2);
        greys.setAnalyzeParam(material.get());
        const int low = greys.tempToGray(20 * 8192), high = greys.tempToGray(40 * 8192);
        result.tempData.data.allocate(tableLength);
        for (size_t g = 0; g < tableLength; ++g) {
            const int index = high > low ? int((int64_t(g) - low) * 255 / (high - low)) : 0;
            result.tempData.data.bytes()[g] = uint8_t(std::max(0, std::min(255, index)));
        }
    } else {
        result.tempData.data.clear();
    }
    result.colorTable = ironColourTable();
    material->setAnalyzeResult(result);
    return material;
}

} // namespace chartfixture
