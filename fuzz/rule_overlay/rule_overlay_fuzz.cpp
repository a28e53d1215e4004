// Rule records as picture files carry them (any names, point counts, per-mille values, flags,
// display positions and results) on a generated radiometric material: its rule items,
// temperature-difference lines, the rule-information overlay and the rendered picture, as
// renderMaterialPicture makes them for a report or an export. The material and its display
// picture are made once for the run (neither depends on the input): each input gives the
// material its rules and display settings, and takes the rules out again at the end, so that
// a run keeps no memory of its own (the fuzzer looks for a leak after every run that does).
//
// Input (little-endian, read until it runs out): position byte, five switch bytes, kind byte
// (2 + b % 3), render width and height bytes, rule count byte (% 6); per rule: type byte,
// id byte, int32 point count, ten int32 points, seven flag bytes, int32 colour, name (length
// byte % 24, bytes), five float values, five int32 states, six int32 result points, alarm
// type byte, float threshold; then a difference count byte (% 4); per difference: id byte,
// four int32 operands, flag byte, name, float value, int32 state.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/rule.h"
#include "app/ui/MaterialTakedAnalyze/ruleitemsonpicture.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "tests/support/gui/fuzz_application.h"
#include "tests/support/gui/qt_lsan_suppressions.h"

#include <QApplication>
#include <QImage>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

class Reader
{
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool ok() const { return m_ok; }
    uint8_t byte()
    {
        uint8_t v = 0;
        take(&v, 1);
        return v;
    }
    int32_t int32()
    {
        int32_t v = 0;
        take(&v, 4);
        return v;
    }
    float real()
    {
        float v = 0;
        take(&v, 4);
        return v;
    }
    std::string text()
    {
        const size_t length = byte() % 24;
        std::string s(length, '\0');
        take(s.data(), length);
        return s;
    }

private:
    void take(void* out, size_t n)
    {
        if (!m_ok || n > m_size - m_at) {
            m_ok = false;
            return;
        }
        std::memcpy(out, m_data + m_at, n);
        m_at += n;
    }
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
    bool m_ok = true;
};

OndraSDK::Image displayPicture()
{
    OndraSDK::Image image;
    image.format = 2;
    image.width = 64;
    image.height = 48;
    image.bitsPerPixel = 24;
    image.data.allocate(64 * 48 * 3);
    for (int i = 0; i < 64 * 48 * 3; ++i)
        image.data.bytes()[i] = uint8_t(i * 7);
    return image;
}

// The material of the run, its rules taken out after each input.
Tarvik::IRTakedMaterial& keptMaterial()
{
    static Tarvik::IRTakedMaterial* material = [] {
        auto* made = new Tarvik::IRTakedMaterial;
        made->setDisplayImage(displayPicture());
        return made;
    }();
    return *material;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzApplication::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Tarvik;
    Reader in(data, size);
    IRTakedMaterial* material = &keptMaterial();
    material->setTextShowPos(in.byte() % 4);
    std::array<int32_t, 5> switches{};
    for (int32_t& s : switches)
        s = in.byte() & 1;
    material->setTextShowItems(switches);
    material->setFileType(2 + in.byte() % 3);
    const QSize renderSize(in.byte(), in.byte());
    const int rules = in.byte() % 6;
    for (int i = 0; i < rules && in.ok(); ++i) {
        const uint32_t type = in.byte();
        const int32_t id = in.byte();
        RuleInfo info;
        info.iPointCount = uint32_t(in.int32());
        for (RulePoint& p : info.points) {
            p.x = in.int32();
            p.y = in.int32();
        }
        for (uint8_t& flag : info.byOptions)
            flag = in.byte();
        info.iColor = in.int32();
        info.strName = in.text();
        RuleResult r;
        r.fMaxTemp = in.real();
        r.fMinTemp = in.real();
        r.fAvgTemp = in.real();
        r.fCenterTemp = in.real();
        r.fExtraValue = in.real();
        r.iMaxState = in.int32();
        r.iMinState = in.int32();
        r.iAvgState = in.int32();
        r.iCenterState = in.int32();
        r.iExtraState = in.int32();
        r.iMaxX = in.int32();
        r.iMaxY = in.int32();
        r.iMinX = in.int32();
        r.iMinY = in.int32();
        r.iCenterX = in.int32();
        r.iCenterY = in.int32();
        info.iAlarmType = in.byte() % 9;
        info.fAlarmThreshold = in.real();
        auto* rule = new Rule(id, type, info);
        rule->setRuleResult(r);
        if (!material->addRule(rule))
            delete rule;
    }
    const int differences = in.byte() % 4;
    for (int i = 0; i < differences && in.ok(); ++i) {
        const int32_t id = in.byte();
        ArithmeticRuleInfo info;
        info.iFirstRuleId = in.int32();
        info.iFirstStat = in.int32();
        info.iSecondRuleId = in.int32();
        info.iSecondStat = in.int32();
        info.byFlag = in.byte();
        info.strName = in.text();
        auto* difference = new ArithmeticRule(id, ArithmeticKind_Difference, info);
        ArithmeticRuleResult r;
        r.strName = info.strName;
        r.setDifference(in.real());
        r.iValue2 = in.int32();
        difference->setResult(r);
        if (!material->addArithmeticRule(difference))
            delete difference;
    }

    // The picture with its rule items, difference lines and overlay, rendered at the size asked
    // for (the preview rendering without one).
    const QImage picture = renderMaterialPicture(material, renderSize);
    if (!renderSize.isEmpty() && !picture.isNull() && picture.size() != renderSize)
        __builtin_trap();
    if (picture.isNull()) {
        // A kind without a display picture renders nothing: the items and the overlay go on a
        // scene of a blank picture of the display size instead.
        DiagramScene scene;
        scene.setImage(QImage(64, 48, QImage::Format_RGB32));
        addRuleItemsToScene(&scene, material);
        addTempDiffItemsToScene(&scene, material);
        addRuleInfoTableToScene(&scene, material);
    }
    material->removeAllRules();
    material->removeAllArithmeticRules();
    FuzzApplication::deliverPostedEvents();
    return 0;
}
