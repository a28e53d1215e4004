// The rule maps of a material: lookups, replacement, copies for another material, the
// temperature differences and the object area of a rule.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/takedmaterial.h"

#include "OndraTA/OndraTA.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "engine/offline_rule.h"
#include "rimage/NumberRules.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Tarvik {

namespace {

// The statistic of a rule's result: 0 maximum, 1 minimum, 2 average, 3 centre; else 0.
float statisticOf(const Rule* rule, int32_t statistic)
{
    if (!rule)
        return 0.0f; // neither the rule nor the global rule exists
    const RuleResult r = rule->getRuleResult();
    switch (statistic) {
    case ArithmeticStat_Max:
        return r.fMaxTemp;
    case ArithmeticStat_Min:
        return r.fMinTemp;
    case ArithmeticStat_Avg:
        return r.fAvgTemp;
    case ArithmeticStat_Center:
        return r.fCenterTemp;
    default:
        return 0.0f;
    }
}

// Quantised to 1/8192 by truncation.
float quantised(double value)
{
    // For example, 0.1 gives 819.2, which is cut to 819, and 819 / 8192 is about 0.09998.
    return float(OndraSDK::saturateTrunc<int32_t>(value * 8192.0) / 8192.0);
}

} // namespace

// The flag set here is cleared again by a successful saveTakedMaterial.
void TakedMaterial::countChange()
{
    ++m_ChangeCount;
    m_Modified = true;
}

Rule* TakedMaterial::getRule(uint32_t id) const
{
    const auto it = m_RuleMap.find(id);
    return it == m_RuleMap.end() ? nullptr : it->second;
}

// The map is ordered by unsigned id, so rule 0 can only be its first entry and no search is
// needed.
Rule* TakedMaterial::getGlobalRule() const
{
    if (m_RuleMap.empty() || m_RuleMap.begin()->first != 0)
        return nullptr;
    return m_RuleMap.begin()->second;
}

// An empty map yields 0, the id of the global rule. Otherwise gaps are not reused: ids 0, 1 and 4
// give 5.
uint32_t TakedMaterial::getNextRuleId() const
{
    return m_RuleMap.empty() ? 0 : m_RuleMap.rbegin()->first + 1;
}

// Numbering starts at 1 here; ids 1 and 3 give 4.
uint32_t TakedMaterial::getNextArithmeticRuleId() const
{
    return m_ArithmeticRuleMap.empty() ? 1 : m_ArithmeticRuleMap.rbegin()->first + 1;
}

// Replacing nothing with nothing is not counted as a change. Since the map is cleared before the
// swap, the caller's map comes back empty and the rule pointers have a single holder.
void TakedMaterial::replaceRules(std::map<uint32_t, Rule*>& rules)
{
    if (!m_RuleMap.empty() || !rules.empty())
        countChange();
    m_RuleMap.clear();
    m_RuleMap.swap(rules);
    // The cast gives null for a material that is not an IRTakedMaterial, and its rules then get no
    // owner.
    IRTakedMaterial* owner = dynamic_cast<IRTakedMaterial*>(this);
    for (auto& entry : m_RuleMap)
        if (entry.second)
            entry.second->setOwner(owner);
}

void TakedMaterial::copyRulesTo(IRTakedMaterial& target) const
{
    if (&target == this)
        return;
    // Both sets of copies are complete before anything of the target is deleted. Null entries are
    // not carried over.
    std::map<uint32_t, Rule*> rules;
    for (const auto& [id, rule] : m_RuleMap)
        if (rule) {
            Rule* copy = rule->clone();
            copy->setOwner(&target);
            rules.emplace(id, copy);
        }
    std::map<uint32_t, ArithmeticRule*> arithmetic;
    for (const auto& [id, rule] : m_ArithmeticRuleMap)
        if (rule)
            arithmetic.emplace(id, new ArithmeticRule(*rule));
    // Pointers to the target's former rules become invalid here. After the swap the local maps
    // hold these dead pointers, which is harmless because destroying a map of raw pointers does
    // not touch the objects.
    for (auto& entry : target.m_RuleMap)
        delete entry.second;
    for (auto& entry : target.m_ArithmeticRuleMap)
        delete entry.second;
    target.m_RuleMap.swap(rules);
    target.m_ArithmeticRuleMap.swap(arithmetic);
}

void TakedMaterial::updateArithmeticRules()
{
    const int unit = InternationalSetting().tempUnit();
    for (auto& entry : m_ArithmeticRuleMap) {
        ArithmeticRule* rule = entry.second;
        if (!rule)
            continue;
        ArithmeticRuleInfo info = rule->getInfo();
        // Works on info by reference, so a fallback changes the operand's id and statistic before
        // setInfo stores them in the rule. The fallback is therefore lasting: the operand stays on
        // rule 0 even if its former rule id appears again.
        auto operand = [&](int32_t& ruleId, int32_t& statistic, float constant, int32_t fallbackStatistic) {
            if (ruleId == ArithmeticStat_Constant)
                return constant;
            if (!getRule(uint32_t(ruleId))) {
                ruleId = 0;
                statistic = fallbackStatistic;
                rule->setInfo(info);
                countChange();
            }
            return statisticOf(getRule(uint32_t(ruleId)), statistic);
        };
        // When both operands have lost their rules, the result is the global rule's span: a
        // maximum of 40 and a minimum of 25 give 15.
        const float first = operand(info.iFirstRuleId, info.iFirstStat, info.fFirstConst, ArithmeticStat_Max);
        const float second = operand(info.iSecondRuleId, info.iSecondStat, info.fSecondConst, ArithmeticStat_Min);
        // Each operand is converted before subtracting, because a difference does not convert like
        // a temperature. 30 and 20 Celsius become 86 and 68 Fahrenheit, a difference of 18,
        // whereas converting the 10 itself would give 50.
        const float a = float(convertTemperature(first, InternationalSetting::Celsius, unit));
        const float b = float(convertTemperature(second, InternationalSetting::Celsius, unit));
        ArithmeticRuleResult result = rule->getResult();
        result.strName = info.strName;
        result.setDifference(std::fabs(roundedDifference(a, b)));
        result.iValue2 = 0;
        rule->setResult(result);
    }
}

bool TakedMaterial::measureRuleArea(uint32_t ruleId)
{
    if (m_FileInfo.iFileType != MaterialKind_OfflinePicture)
        return false;
    Rule* rule = getRule(ruleId);
    if (!rule)
        return false;
    ImageResolution resolution;
    getImageResolution(resolution);
    // Negative sizes become 0 first; cast directly, -1 would turn into 4294967295.
    const RawSize size{uint32_t(std::max(resolution.rawSize.width, 0)),
                       uint32_t(std::max(resolution.rawSize.height, 0))};
    OndraSDK::MeasureRule record;
    rule->toAnalyzerRule(record, size);
    const std::shared_ptr<OndraSDK::Region> region = OndraSDK::RegionFactory::create(record);
    if (!region)
        return false;
    const uint64_t count = region->pixelCount();
    OBJECT_AREA_PARAM param{};
    param.pixel_size = m_DeviceInfo.opticsCode;
    param.focus_distance = quantised(m_DeviceInfo.lens / 64.0);
    param.object_distance = quantised(m_DeviceInfo.opticsRatio / 512.0);
    // A count beyond 32 bits is held at the maximum instead of wrapping round to a small area.
    param.pixel_num = count > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                                   : uint32_t(count);
    float area = 0.0f; // a focal length of 0 or below leaves it 0
    if (Offline_Pic_Cal_Object_Area(&param, &area) != 0)
        return false;
    // The whole result is read, changed in one field and written back, so the rule's temperatures
    // are kept.
    RuleResult result = rule->getRuleResult();
    result.llObjectArea = OndraSDK::saturateTrunc<int64_t>(double(area));
    rule->setRuleResult(result);
    return true;
}

} // namespace Tarvik
