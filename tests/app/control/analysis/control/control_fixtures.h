// Materials of the facade tests: the analyser tests' standard (kind 2) and offline (kind 3)
// pictures with a few rules, a plain picture (kind 4), a video and an unknown material (kinds
// 7 and 1), an offline picture whose clone fails, a record of everything a command must leave
// alone, and a collector of the facade's debug lines.
#pragma once

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/material/generictakedmaterial.h"
#include "tests/app/control/analysis/message_log.h"
#include "tests/app/control/analysis/picture/analysis_materials.h"

#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <mutex>
#include <sstream>
#include <string>

namespace controltest {

using namespace Tarvik;
using analysistest::makeRule;

constexpr int kW = 40;
constexpr int kH = 30;

// Rules 3 (point), 4 (rectangle), 5 (line) and a difference 1 of rules 4 and 3.
inline void addTestRules(IRTakedMaterial& m)
{
    m.addRule(makeRule(3, RuleType_Point, {{500, 500}}));
    m.addRule(makeRule(4, RuleType_Rectangle, {{100, 400}, {300, 700}}));
    m.addRule(makeRule(5, RuleType_Line, {{0, 0}, {1000, 1000}}));
    ArithmeticRuleInfo delta;
    delta.strName = "D1";
    delta.iFirstRuleId = 4;
    delta.iSecondRuleId = 3;
    m.addArithmeticRule(new ArithmeticRule(1, ArithmeticKind_Difference, delta));
}

// An offline picture with lens data for the object area and every capability the commands
// read on (matching included), unless asked otherwise.
class OfflineFixture : public analysistest::OfflineMaterial
{
public:
    explicit OfflineFixture(bool matching = true) : OfflineMaterial(kW, kH)
    {
        m_DeviceInfo.opticsCode = 17;
        m_DeviceInfo.lens = 13 * 64;
        m_DeviceInfo.opticsRatio = 2 * 512;
        for (int id : {1, 2, 6, 8})
            m_Capability[id].enabled = 1;
        m_Capability[23].enabled = matching ? 1 : 0;
        OfflineExtraData extra = getOfflineData();
        extra.groupTags.resize(16);
        setOfflineData(extra);
        addTestRules(*this);
        setModified(false, false);
        setMaterialId(11);
    }
    OndraSDK::ImageFusionParameters& fusionParams() { return m_ImageFusionParams; }
};

// Its clone fails.
class FailingClone : public OfflineFixture
{
public:
    TakedMaterial* clone() const override { return nullptr; }
};

inline std::unique_ptr<IRTakedMaterial> hotFixture()
{
    auto m = analysistest::hotMaterial(
        analysistest::matrixOf(kW, kH, [](int x, int y) { return analysistest::gradientWithBlocks(x, y, kW, kH); }));
    addTestRules(*m);
    m->setModified(false, false);
    m->setMaterialId(12);
    return std::unique_ptr<IRTakedMaterial>(m.release());
}

inline std::unique_ptr<TakedMaterial> plainFixture()
{
    auto m = std::make_unique<GenericTakedMaterial>(TakedMaterial());
    m->setFileType(MaterialKind_PlainPicture);
    m->setMaterialId(13);
    return m;
}

inline std::unique_ptr<TakedMaterial> otherKindFixture(int32_t kind)
{
    auto m = std::make_unique<TakedMaterial>();
    m->setFileType(kind);
    m->setMaterialId(14);
    return m;
}

// Everything of a material that a command must not change, as text (diffs read well).
inline std::string describe(const TakedMaterial& m)
{
    std::ostringstream s;
    const TakedMaterialFileInfo f = m.getFileInfo();
    s << "file " << f.iLibraryId << ' ' << f.strFileName << ' ' << f.strFilePath << ' ' << f.iFileType << ' '
      << int(f.bySource) << "\nflags " << m.isModified() << ' ' << m.getChangeCount() << ' ' << m.getMaterialId()
      << "\nremark " << m.getTextRemark().strText << "\ntag " << m.getColorTagName() << '\n';
    for (const auto& e : m.getRules()) {
        const RuleInfo i = e.second->getRuleInfo();
        const RuleResult r = e.second->getRuleResult();
        s << "rule " << e.first << ' ' << e.second->getType() << ' ' << i.strName << ' ' << i.fEmissivity << ' '
          << i.fDistance << ' ' << i.fReflectedTemp << ' ' << i.iColor << ' ' << i.iAlarmType << ' '
          << i.fAlarmThreshold << " | " << r.fMaxTemp << ' ' << r.fMinTemp << ' ' << r.fAvgTemp << ' '
          << r.iMaxState << ' ' << r.llObjectArea << ' ' << e.second->getGroupTag(&m) << '\n';
    }
    for (const auto& e : m.getArithmeticRules()) {
        const ArithmeticRuleInfo i = e.second->getInfo();
        s << "delta " << e.first << ' ' << i.iFirstRuleId << ' ' << i.iSecondRuleId << '\n';
    }
    if (const auto* ir = dynamic_cast<const IRTakedMaterial*>(&m)) {
        const ImageProcessParam p = ir->getImageProcessParam();
        s << "isp " << int(p.agcMode) << ' ' << p.manualRangeLow << ' ' << p.manualRangeHigh << ' '
          << int(p.paletteIndex) << ' ' << p.ispValue5 << "\npos " << ir->getTextShowPos() << '\n';
        GlobalTempParam g;
        ir->getGlobalTempParam(g);
        s << "global " << g.emissivity << ' ' << g.distance << ' ' << g.humidity << ' ' << g.deviceValue1 << '\n';
        const auto rect = ir->getFusionRect();
        s << "rect " << rect[0] << ' ' << rect[1] << ' ' << rect[2] << ' ' << rect[3] << '\n';
    }
    const OndraSDK::Image display = m.getDisplayImage();
    s << "display " << display.width << 'x' << display.height << '\n';
    return s.str();
}

using analysislog::MessageLog;

} // namespace controltest
