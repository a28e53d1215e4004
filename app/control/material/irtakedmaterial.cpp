/*
 * Owns and edits the rules of a radiometric material, which sit as raw pointers in two maps keyed
 * by id: measurement rules and arithmetic rules. Rules come in from stored picture items, a player
 * frame, another material or single additions, and go out again as stored records. A rule object
 * belongs to one material only, so copying makes new rules and assignContent exchanges whole maps.
 * Edits through the add and remove methods count a change, while building from stored items does
 * not. Id 0 is kept for the global rule, which the completeness check depends on.
 */
#include "app/control/material/irtakedmaterial.h"

#include "app/control/material/offlinepictakedmaterial.h"

#include "core/cache/commonfreecache.h"
#include "core/app/tserver.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "rimage/NumberRules.h"
#include "rvplayModule/include/PlayerRecords.h"

#include <cmath>

namespace Tarvik {

namespace {

constexpr int32_t kFrameRuleColour = 0x8FF00;

} // namespace

IRTakedMaterial::IRTakedMaterial() = default;

IRTakedMaterial::IRTakedMaterial(const std::string& path, int32_t word) : TakedMaterial(path, word)
{
}

IRTakedMaterial::IRTakedMaterial(const OndraSDK::ThermalImage* image) : TakedMaterial(image)
{
}

IRTakedMaterial::IRTakedMaterial(const OndraSDK::ThermalImage& image) : TakedMaterial(image)
{
}

IRTakedMaterial::IRTakedMaterial(const TakedMaterial& other) : TakedMaterial(other)
{
    // The base copy names the other material's rules: take copies of them instead.
    m_RuleMap.clear();
    // Cleared without deleting, because the pointers still belong to the other material;
    // copyRulesTo then fills both maps with objects this one may delete.
    m_ArithmeticRuleMap.clear();
    other.copyRulesTo(*this);
}

IRTakedMaterial::IRTakedMaterial(const IRTakedMaterial& other)
    : TakedMaterial(other), m_TextShowPos(other.m_TextShowPos), m_TextShowItems(other.m_TextShowItems),
      m_RoiRuleId(other.m_RoiRuleId), m_LoadedState(other.m_LoadedState)
{
    // The base copy has brought over the other material's pointers. Dropping them before
    // copyRulesTo keeps the two destructors from deleting the same rules.
    m_RuleMap.clear();
    m_ArithmeticRuleMap.clear();
    other.copyRulesTo(*this);
}

// Each stored item is paired with the frame's result of the same rule UID and becomes a rule with
// a fixed colour. Accepted rules pass through addRule, so each gets this material as owner and
// counts as one change.
IRTakedMaterial::IRTakedMaterial(std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> frame) : TakedMaterial(frame)
{
    if (!frame)
        return;
    const RawSize size = getRawSize();
    const FrameTempRange range{m_DeviceInfo.rangeLow, m_DeviceInfo.rangeHigh};
    for (const OndraSDK::MeasureRule& item : m_MeasureRuleInfo.rules) {
        // Declared inside the loop so that an item without a matching result gets a default
        // measurement, not the one of the item before it.
        OndraSDK::SingleRuleMeasureResult measurement;
        for (const auto& candidate : frame->ruleResults)
            if (candidate.ruleId == OndraSDK::ruleUID(item))
                measurement = candidate; // the last one that matches
        Rule* rule = Rule::fromFrameMeasurement(item, size, measurement, range);
        RuleInfo info = rule->getRuleInfo();
        info.iColor = kFrameRuleColour;
        rule->setRuleInfo(info);
        // A refused rule still belongs to the caller, so it is freed here. With two stored items
        // that give the same rule id, the first stays and the second is deleted.
        if (!addRule(rule))
            delete rule;
    }
    // Drops only this parameter's reference; the frame lives on while others hold it.
    frame.reset();
}

IRTakedMaterial::~IRTakedMaterial()
{
    deleteRules();
    m_LoadedState = IRMeasureState();
}

// The maps do not free what they point to, so each rule is deleted before its map is cleared. Null
// entries are harmless to delete, and the empty maps can be filled again at once.
void IRTakedMaterial::deleteRules()
{
    for (auto& entry : m_RuleMap)
        delete entry.second;
    m_RuleMap.clear();
    for (auto& entry : m_ArithmeticRuleMap)
        delete entry.second;
    m_ArithmeticRuleMap.clear();
}

// Unlike addRule, this sets no owner, counts no change and takes the map key from the stored
// item's id. Existing rules are deleted first, so pointers to them held elsewhere become invalid.
void IRTakedMaterial::buildRulesFromStoredItems()
{
    deleteRules();
    const RawSize size = getRawSize();
    for (const OndraSDK::MeasureRule& item : m_MeasureRuleInfo.rules) {
        // Tested before the rule is created: emplace on a taken key would drop the new pointer and
        // leak the rule.
        if (m_RuleMap.count(uint32_t(item.id)))
            continue;
        m_RuleMap.emplace(uint32_t(item.id), Rule::fromMeasureRule(item, size));
    }
    for (const OndraSDK::DeltaMeasureRule& item : m_MeasureRuleInfo.arithmeticRules) {
        const uint32_t id = uint32_t(OndraSDK::deltaRuleIdentifier(item));
        if (m_ArithmeticRuleMap.count(id))
            continue;
        m_ArithmeticRuleMap.emplace(id, ArithmeticRule::fromDeltaMeasure(item));
    }
}

// Builds new records from the current rules and leaves m_MeasureRuleInfo as it is. The maps sort
// by key, so a rule under id 0 comes first whatever its place in the file; null entries are left
// out.
OndraSDK::MeasureRuleInfo IRTakedMaterial::storedRuleRecords() const
{
    OndraSDK::MeasureRuleInfo records;
    for (const auto& entry : m_RuleMap) {
        if (!entry.second)
            continue;
        OndraSDK::MeasureRule record;
        entry.second->toMeasureRule(record, this);
        records.rules.push_back(std::move(record));
    }
    for (const auto& entry : m_ArithmeticRuleMap) {
        if (!entry.second)
            continue;
        OndraSDK::DeltaMeasureRule record;
        entry.second->toDeltaMeasure(record);
        records.arithmeticRules.push_back(std::move(record));
    }
    return records;
}

OfflineExtraData IRTakedMaterial::getOfflineData() const
{
    const auto* offline = dynamic_cast<const OfflinePicTakedMaterial*>(this);
    return offline ? offline->m_OfflineExtra : OfflineExtraData();
}

// Counts no change by itself; a caller that treats this as an edit has to call markChanged.
void IRTakedMaterial::setOfflineData(const OfflineExtraData& data)
{
    if (auto* offline = dynamic_cast<OfflinePicTakedMaterial*>(this))
        offline->m_OfflineExtra = data;
}

void IRTakedMaterial::markChanged()
{
    countChange();
}

// ---- overrides ----

void IRTakedMaterial::releaseImageData(int selector)
{
    // The base releases its share first, for every selector; the switch below adds what this class
    // holds. Selectors 2 and 3 keep the pseudo-colour picture, 4 and 7 drop it too, and 6 touches
    // only the rule results.
    TakedMaterial::releaseImageData(selector);
    auto releaseResults = [this](int level) {
        for (auto& entry : m_RuleMap)
            if (entry.second)
                entry.second->releaseResultArrays(level);
    };
    auto releaseAnalysis = [this](bool pseudoColour) {
        m_AnalyzeResult.analysedImage = OndraSDK::Image();
        // Only the samples go; the other fields of tempData keep their values.
        m_AnalyzeResult.tempData.data.clear();
        if (pseudoColour)
            m_AnalyzeResult.pseudoColorImage = OndraSDK::Image();
    };
    switch (selector) {
    case 2:
    case 3:
        releaseAnalysis(false);
        releaseResults(-1);
        break;
    case 4:
        releaseAnalysis(true);
        releaseResults(-1);
        break;
    case 6:
        releaseResults(0);
        break;
    case 7:
        releaseAnalysis(true);
        releaseResults(1);
        break;
    default:
        break;
    }
}

bool IRTakedMaterial::isDataComplete() const
{
    if (!TakedMaterial::isDataComplete())
        return false;
    MaterialCapability capability;
    getCapability(capability);
    // A visible picture is demanded only from materials whose capability says they have one; for
    // the others its absence does not count.
    if (capability.byVisible && !hasVisiblePicture())
        return false;
    const Rule* global = getRule(0);
    if (!global)
        return false;
    const RuleResult result = global->getRuleResult();
    // The global rule must hold its point temperatures; a rule that exists but has a null or empty
    // array still means incomplete.
    return result.spPointTemps && !result.spPointTemps->empty();
}

// Takes the snapshot that loadedState returns. It is not a pure read, since it also clears bits in
// the live rules.
void IRTakedMaterial::keepOriginalState()
{
    getObjectAreaParam(m_LoadedState.objectArea);
    m_LoadedState.globalTempParam = GlobalTempParam();
    getGlobalTempParam(m_LoadedState.globalTempParam);
    // Emptied first because emplace does not replace an existing key, so a second call would
    // otherwise keep the old rule infos.
    m_LoadedState.ruleInfos.clear();
    for (auto& [id, rule] : m_RuleMap) {
        if (!rule)
            continue;
        // Clears the low eight bits and keeps the rest, so 0x1234 becomes 0x1200. This is done
        // before the rule's info is read for the snapshot.
        rule->setExtra(rule->extra() & ~int64_t(0xFF));
        m_LoadedState.ruleInfos.emplace(id, rule->getRuleInfo());
    }
    m_LoadedState.fusionRect = getFusionRect();
}

// The copy constructor already gives the new object its own rules; copyTo then runs with default
// options. The caller owns the result and must expect null when copyTo refuses.
TakedMaterial* IRTakedMaterial::clone() const
{
    auto* copy = new IRTakedMaterial(*this);
    CopyOptions options;
    if (!copyTo(copy, options)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

bool IRTakedMaterial::copyTo(TakedMaterial* target, CopyOptions& options) const
{
    // The cast also yields null for a null target, so that is refused here as well.
    if (!dynamic_cast<IRTakedMaterial*>(target))
        return false;
    return TakedMaterial::copyTo(target, options);
}

// ---- rules ----

bool IRTakedMaterial::addRule(Rule* rule)
{
    if (!rule || rule->getType() < RuleType_Global || rule->getType() > RuleType_Other)
        return false;
    if (rule->getType() == RuleType_Global && rule->getId() != 0)
        return false;
    // Compares the rules' own ids, not the keys, because the two are set separately. The key test
    // that follows also catches a slot holding a null pointer.
    for (const auto& entry : m_RuleMap)
        if (entry.second && entry.second->getId() == rule->getId())
            return false;
    if (m_RuleMap.count(uint32_t(rule->getId())))
        return false;
    // Reached only when nothing can refuse the rule any more. On every false return above, the
    // rule is untouched and still the caller's to delete.
    rule->setOwner(this);
    m_RuleMap.emplace(uint32_t(rule->getId()), rule);
    markChanged();
    return true;
}

bool IRTakedMaterial::removeRule(uint32_t id)
{
    // The global rule lives under id 0, where isDataComplete and the temperature range getters
    // look for it, so it cannot be removed.
    if (id == 0)
        return false;
    const auto it = m_RuleMap.find(id);
    if (it == m_RuleMap.end())
        return false;
    // The group tag is reset while the rule is still alive and in the map, as setGroupTag is given
    // the material to work with.
    if (it->second)
        it->second->setGroupTag(0, this);
    delete it->second;
    m_RuleMap.erase(it);
    markChanged();
    return true;
}

// Keeps the entry under id 0 and null entries. However many rules go, one change is counted, and
// none when nothing was removed.
void IRTakedMaterial::removeAllRules()
{
    bool removed = false;
    for (auto it = m_RuleMap.begin(); it != m_RuleMap.end();) {
        if (it->first != 0 && it->second) {
            it->second->setGroupTag(0, this);
            delete it->second;
            // erase returns the next entry; the old iterator must not be advanced after this.
            it = m_RuleMap.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed)
        markChanged();
}

ArithmeticRule* IRTakedMaterial::getArithmeticRule(uint32_t id) const
{
    const auto it = m_ArithmeticRuleMap.find(id);
    return it == m_ArithmeticRuleMap.end() ? nullptr : it->second;
}

// Takes ownership only when it returns true. As in addRule, both the rules' own ids and the keys
// are checked, but no owner is set.
bool IRTakedMaterial::addArithmeticRule(ArithmeticRule* rule)
{
    if (!rule || rule->getKind() != ArithmeticKind_Difference)
        return false;
    for (const auto& entry : m_ArithmeticRuleMap)
        if (entry.second && entry.second->getId() == rule->getId())
            return false;
    if (m_ArithmeticRuleMap.count(uint32_t(rule->getId())))
        return false;
    m_ArithmeticRuleMap.emplace(uint32_t(rule->getId()), rule);
    markChanged();
    return true;
}

bool IRTakedMaterial::removeArithmeticRule(uint32_t id)
{
    const auto it = m_ArithmeticRuleMap.find(id);
    if (it == m_ArithmeticRuleMap.end())
        return false;
    delete it->second;
    m_ArithmeticRuleMap.erase(it);
    markChanged();
    return true;
}

void IRTakedMaterial::removeAllArithmeticRules()
{
    for (auto it = m_ArithmeticRuleMap.begin(); it != m_ArithmeticRuleMap.end();) {
        if (it->first != 0 && it->second) {
            delete it->second;
            it = m_ArithmeticRuleMap.erase(it);
        } else {
            ++it;
        }
    }
    markChanged();
}

void IRTakedMaterial::replaceArithmeticRules(std::map<uint32_t, ArithmeticRule*>& rules)
{
    m_ArithmeticRuleMap.clear();
    m_ArithmeticRuleMap.swap(rules);
}

// Call it once per set of results: the area is rescaled in place, so a second call would scale it
// again. The stored maximum and minimum stay in Celsius; only their difference is in the display
// unit.
void IRTakedMaterial::convertRuleResultsToDisplayUnits()
{
    InternationalSetting settings;
    const int tempUnit = settings.tempUnit();
    const int areaUnit = settings.areaUnit();
    // Rounds to one decimal, halves upwards. Both ends are rounded before subtracting, so the
    // difference agrees with the rounded ends: 30.26 and 20.24 give 30.3 - 20.2 = 10.1, not 10.0.
    auto tenths = [](double v) { return std::floor(v * 10.0 + 0.5) / 10.0; };
    for (auto& entry : m_RuleMap) {
        Rule* rule = entry.second;
        if (!rule)
            continue;
        RuleResult result = rule->getRuleResult();
        const double maximum = tenths(convertTemperature(result.fMaxTemp, InternationalSetting::Celsius, tempUnit));
        const double minimum = tenths(convertTemperature(result.fMinTemp, InternationalSetting::Celsius, tempUnit));
        result.fExtraValue = float(maximum - minimum);
        // The factors fit an area in square millimetres. The result is cut to a whole number, so
        // 1999999 becomes 1 square metre and anything below one square metre becomes 0. Other area
        // units leave the value alone.
        if (areaUnit == InternationalSetting::SquareMetre)
            result.llObjectArea = OndraSDK::saturateTrunc<int64_t>(double(result.llObjectArea) * 1e-6);
        else if (areaUnit == InternationalSetting::SquareFoot)
            result.llObjectArea = OndraSDK::saturateTrunc<int64_t>(double(result.llObjectArea) * 1.07639104167e-5);
        rule->setRuleResult(result);
    }
}

void IRTakedMaterial::assignContent(IRTakedMaterial& other)
{
    // Swapping a map with itself would be pointless, and the base would be copying from the object
    // it writes to.
    if (&other == this)
        return;
    assignKeepingFile(other);
    // No rule is created or freed: the other material receives this one's old rules and deletes
    // them in its own time. Both owner loops are needed, since each side now holds rules that
    // still name the other.
    m_RuleMap.swap(other.m_RuleMap);
    m_ArithmeticRuleMap.swap(other.m_ArithmeticRuleMap);
    for (auto& entry : m_RuleMap)
        if (entry.second)
            entry.second->setOwner(this);
    for (auto& entry : other.m_RuleMap)
        if (entry.second)
            entry.second->setOwner(&other);
}

} // namespace Tarvik
