/*
 * Holds editable copies of one thermal picture's settings (temperature parameters, rules,
 * arithmetic rules, display range, palette, fusion, rotation) and writes edits through to the
 * material that the main model holds. setTakedMaterial has to come first: it fills the copies,
 * hands the material to the main model, takes a snapshot and then announces the model. Later
 * setters look the material up again through radiometric() and return false when there is none.
 * The restore calls put back the values from the snapshot, which keeps pointing at this model and
 * works through its copies.
 */
#include "app/model/paramsettingmodel.h"

#include "app/control/analysis/picture/MaterialRecordAccess.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/rule.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "rimage/NumberRules.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// Fixed-point factor shared by scaledTemp and getAgcTempRange; both directions have to use the
// same one. 20.0 is stored as 163840 and reads back as 20.0.
constexpr double kTempScale = 8192.0;
// Smallest change of a global rule value that applyGlobalRuleParam treats as an edit; smaller
// differences count as float noise.
constexpr float kGlobalParamTolerance = 0.001f;

// Temperatures stored in records: value x 8192 truncated toward zero.
int32_t scaledTemp(double value)
{
    // For example 36.6 x 8192 = 299827.2 is stored as 299827, so a value can lose up to one step
    // of 1/8192 on its way through the record.
    return OndraSDK::saturateTrunc<int32_t>(value * kTempScale);
}

// The algorithm version this program measures with: all zero, so its date is no valid date.
struct AlgorithmVersion
{
    uint8_t bytes[3] = {0, 0, 0};
    uint8_t year = 0; // within the century
    uint8_t month = 0;
    uint8_t day = 0;
};
constexpr AlgorithmVersion kSupportedVersion{};
// Kinds outside this list make checkAlgorithmVersion emit signalCurTempMeaAlgoVerIsLower.
constexpr int kSupportedAlgorithmKinds[] = {0, 1, 2, 3, 4};

QDate versionDate(uint8_t year, uint8_t month, uint8_t day)
{
    // The year byte counts from 2000: 23, 5, 17 gives 2023-05-17. A zero month or day gives an
    // invalid QDate, which dateEarlier knows how to order.
    return QDate(2000 + year, month, day);
}

// An invalid date is earlier than every valid one; two invalid dates are equal.
bool dateEarlier(const QDate& a, const QDate& b)
{
    // Invalid dates are handled apart so that the order stays strict: an invalid a is earlier only
    // if b is valid, and a valid a is never earlier than an invalid b.
    if (!a.isValid())
        return b.isValid();
    return b.isValid() && a < b;
}

bool isColouringPalette(int paletteId)
{
    // Both ends belong to the range. Only for these ids does setPseudoColorMode store the two
    // levels.
    return paletteId >= 32 && paletteId <= 38;
}

// Flag bytes 1 to 8 of a rule: the enabled byte, then the seven option bytes.
uint8_t& flagByte(RuleInfo& info, int number)
{
    // number has to be 1 to 8; there is no range check. 2 maps to byOptions[0] and 8 to
    // byOptions[6].
    return number == 1 ? info.byEnabled : info.byOptions[number - 2];
}

} // namespace

// Brings an angle into the range from 0 up to, but not including, 360. fmod keeps the sign of its
// input, so -450 becomes -90 and then 270, while 725 becomes 5.
float wrapRotation(float degrees)
{
    // NaN and infinity would pass through fmod as NaN and end up in the picture's record, so they
    // become 0.
    if (!std::isfinite(degrees))
        return 0.0f;
    float angle = std::fmod(degrees, 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    // -1e-7 wraps to 360 in float arithmetic.
    return angle >= 360.0f ? 0.0f : angle;
}

// ---------------------------------------------------------------- snapshot

ParamSettingSnapshot::ParamSettingSnapshot(ParamSettingModel* model) : m_model(model) {}

// Copies by value, so later edits in the model leave the snapshot as it was. setTakedMaterial
// calls this after filling the model's members; captured earlier, it would hold the previous
// picture's values.
bool ParamSettingSnapshot::capture()
{
    if (!m_model)
        return false;
    const GlobalTempParam& g = m_model->m_globalTempParam;
    m_ambientTemp = g.ambientTemp;
    m_humidity = g.humidity;
    m_opticalTransmittance = g.deviceValue1;
    m_opticalTemperature = g.deviceValue2;
    m_rules = m_model->m_ruleMap;
    return true;
}

// Puts back ambient temperature and humidity only. The other global parameters keep their current,
// possibly edited, values, although the whole structure is written to the material.
bool ParamSettingSnapshot::restoreBase()
{
    if (!m_model)
        return false;
    IRTakedMaterial* material = m_model->radiometric();
    if (!material)
        return false;
    m_model->m_globalTempParam.ambientTemp = m_ambientTemp;
    m_model->m_globalTempParam.humidity = m_humidity;
    m_model->storeGlobalTempParam(*material);
    return true;
}

// The counterpart of restoreBase for the two optical values, so either group can be undone without
// touching the other.
bool ParamSettingSnapshot::restoreGeWindowsParam()
{
    if (!m_model)
        return false;
    IRTakedMaterial* material = m_model->radiometric();
    if (!material)
        return false;
    m_model->m_globalTempParam.deviceValue1 = m_opticalTransmittance;
    m_model->m_globalTempParam.deviceValue2 = m_opticalTemperature;
    m_model->storeGlobalTempParam(*material);
    return true;
}

bool ParamSettingSnapshot::restoreRuleParam()
{
    if (!m_model || !m_model->radiometric())
        return false;
    // Going through setRuleParam updates model and material together and emits the change signal
    // per restored rule. A rule removed since the capture is refused there and not created again;
    // a rule added since then is left alone. The result is true even if some rules were skipped.
    for (const auto& [id, entry] : m_rules)
        m_model->setRuleParam(uint32_t(id), entry.param);
    return true;
}

// ---------------------------------------------------------------- model

ParamSettingModel::ParamSettingModel(QObject* parent) : QObject(parent) {}

ParamSettingModel::~ParamSettingModel() = default;

TakedMaterial* ParamSettingModel::getTakedMaterial() const
{
    return m_pMainModel ? m_pMainModel->getTakedMaterial() : nullptr;
}

// The gate for the editing methods: returns the current material only if its file type is 2 or 3
// and it really is an IRTakedMaterial, otherwise null. The pointer is looked up on each call
// instead of being kept, so it follows the main model's current material.
IRTakedMaterial* ParamSettingModel::radiometric() const
{
    TakedMaterial* material = getTakedMaterial();
    if (!material)
        return nullptr;
    const int32_t kind = material->getFileType();
    if (kind != 2 && kind != 3)
        return nullptr;
    return dynamic_cast<IRTakedMaterial*>(material);
}

bool ParamSettingModel::hasArithmeticCapability(const IRTakedMaterial& material) const
{
    // The capability counts only when entry 1 exists and is enabled; a missing entry means no.
    // Adding and changing arithmetic rules depend on it, removing them does not.
    const auto& set = material.getCapabilitySet();
    const auto it = set.find(1);
    return it != set.end() && it->second.enabled != 0;
}

// Rebuilds the model's rule copies from the material. Null rules are left out, so an id in
// m_ruleMap had a real rule at that moment.
void ParamSettingModel::fillRules(const TakedMaterial& material)
{
    m_ruleMap.clear();
    for (const auto& [id, rule] : material.getRules()) {
        if (!rule)
            continue;
        m_ruleMap[int(id)] = NormalRuleEntry{RuleTypeEnum(rule->getType()), rule->getRuleInfo()};
    }
}

// Compares the algorithm details stored with the picture against what this program supports. The
// two checks are independent, so one picture can raise both signals. Neither stops the picture
// from loading.
void ParamSettingModel::checkAlgorithmVersion(const GlobalTempParam& param)
{
    // tempBytes: algorithm kind, three version bytes, year within the century, month, day.
    bool libraryLower = false;
    // One higher version byte is enough; the dates are compared only if none of the three is
    // higher.
    for (int i = 0; i < 3; ++i)
        if (param.tempBytes[std::size_t(1 + i)] > kSupportedVersion.bytes[i])
            libraryLower = true;
    if (!libraryLower) {
        const QDate ours = versionDate(kSupportedVersion.year, kSupportedVersion.month, kSupportedVersion.day);
        const QDate theirs = versionDate(param.tempBytes[4], param.tempBytes[5], param.tempBytes[6]);
        libraryLower = dateEarlier(ours, theirs);
    }
    if (libraryLower)
        emit signalCurTempMeaAlgoLibIsLower();
    const int kind = param.tempBytes[0];
    if (std::find(std::begin(kSupportedAlgorithmKinds), std::end(kSupportedAlgorithmKinds), kind)
        == std::end(kSupportedAlgorithmKinds))
        emit signalCurTempMeaAlgoVerIsLower();
}

// Loads a picture into the model. Null is refused before anything changes. Another kind of
// material is accepted too, but the temperature, image, fusion and rule copies are then emptied,
// and the editing methods return false because radiometric() finds nothing.
bool ParamSettingModel::setTakedMaterial(TakedMaterial* material)
{
    if (!material)
        return false;
    const int32_t kind = material->getFileType();
    auto* ir = (kind == 2 || kind == 3) ? dynamic_cast<IRTakedMaterial*>(material) : nullptr;
    if (ir) {
        // Start from defaults, so a field the getter does not fill cannot keep a value of the
        // previous picture.
        m_globalTempParam = GlobalTempParam();
        ir->getGlobalTempParam(m_globalTempParam);
        fillRules(*ir);
        m_arithmeticRuleMap.clear();
        for (const auto& [id, rule] : ir->getArithmeticRules()) {
            if (!rule)
                continue;
            m_arithmeticRuleMap[int(id)] = ArithmeticRuleEntry{rule->getKind(), rule->getInfo()};
        }
        m_imageProcessParam = ir->getImageProcessConfig();
        int32_t showMode = 0;
        ir->getShowMode(showMode);
        m_showMode = showMode;
        m_fusionParam = MaterialRecordAccess::fusion(*ir);
        ImageResolution resolution;
        ir->getImageResolution(resolution);
        // The scale field of the resolution carries the rotation angle in degrees; setRotation
        // writes it back to the same field.
        m_rotation = resolution.scale;
        checkAlgorithmVersion(m_globalTempParam);
    } else {
        m_globalTempParam = GlobalTempParam();
        m_imageProcessParam = ImageProcessParam();
        m_fusionParam = OndraSDK::ImageFusionParameters();
        m_ruleMap.clear();
        m_arithmeticRuleMap.clear();
        m_showMode = ParamShow_Visible;
    }
    // From here on radiometric() can return the new material. Without a main model the copies are
    // still filled, but edits have nowhere to go and fail.
    if (m_pMainModel)
        m_pMainModel->setTakedMaterial(material, 2, nullptr);
    // A new snapshot per picture, so the restore calls return to the state at the latest load, not
    // to that of an earlier picture.
    m_pSnapshot = std::make_unique<ParamSettingSnapshot>(this);
    m_pSnapshot->capture();
    // Sent last, when copies, main model and snapshot all belong to the new material and listeners
    // can read any of them.
    emit signalModelInited();
    return true;
}

// Clears the model's own copies only: nothing is written to the material, the main model keeps it,
// and no signal is sent.
bool ParamSettingModel::reset()
{
    m_globalTempParam = GlobalTempParam();
    m_imageProcessParam = ImageProcessParam();
    m_fusionParam = OndraSDK::ImageFusionParameters();
    m_showMode = ParamShow_Thermal;
    m_ruleMap.clear();
    m_arithmeticRuleMap.clear();
    return true;
}

// Refreshes the normal rules from the given material, which need not be the current one.
// Arithmetic rules and the snapshot stay as they are, so a later restoreRuleParam still uses the
// values from the load.
bool ParamSettingModel::reloadRules(TakedMaterial* material)
{
    if (!material)
        return false;
    fillRules(*material);
    return true;
}

// Spreads the measuring and alarm settings of rule 0 over the other rules. The map is ordered by
// id, so rule 0 has to be its first entry; without it there is nothing to copy from and the call
// fails.
bool ParamSettingModel::copyGlobalParamToRules()
{
    IRTakedMaterial* material = radiometric();
    if (!material || m_ruleMap.empty() || m_ruleMap.begin()->first != 0)
        return false;
    RuleInfo global = m_ruleMap.begin()->second.param;
    for (auto& [id, entry] : m_ruleMap) {
        if (id == 0)
            continue;
        // A rule that the model lists but the material lacks is skipped before its copy changes,
        // so the two do not drift apart.
        Rule* rule = material->getRule(uint32_t(id));
        if (!rule)
            continue;
        RuleInfo& p = entry.param;
        p.fEmissivity = global.fEmissivity;
        p.fDistance = global.fDistance;
        p.fReflectedTemp = global.fReflectedTemp;
        p.iAlarmType = global.iAlarmType;
        p.fAlarmThreshold = global.fAlarmThreshold;
        // Copies byEnabled and byOptions 0, 1, 2 and 5. Flags 5, 6 and 8 remain the rule's own, as
        // do the fields not named here.
        for (int number : {1, 2, 3, 4, 7})
            flagByte(p, number) = flagByte(global, number);
        rule->setRuleInfo(p);
        // A rule whose owner is another object, or none, does not belong to this material, so the
        // material is marked changed directly.
        if (rule->owner() != material)
            material->markChanged();
    }
    return true;
}

// ---------------------------------------------------------------- rules

bool ParamSettingModel::addNormalRule(uint32_t id, const RuleInfo& param, RuleTypeEnum type)
{
    IRTakedMaterial* material = radiometric();
    if (!material)
        return false;
    const int key = int(id);
    const auto previous = m_ruleMap.find(key);
    const bool hadEntry = previous != m_ruleMap.end();
    // Keep the earlier entry: if the material refuses the new rule, the model has to show what it
    // showed before, be it the old entry or none.
    const NormalRuleEntry old = hadEntry ? previous->second : NormalRuleEntry();
    m_ruleMap[key] = NormalRuleEntry{type, param};

    auto* rule = new Rule(int32_t(id), uint32_t(type), param);
    // Sets the lowest bit and keeps the other extra bits.
    rule->setExtra(rule->extra() | 1); // added on the page
    rule->setOwner(material);
    // On success the material keeps the rule and it must not be deleted here; on refusal it is
    // still ours to delete.
    if (!material->addRule(rule)) {
        delete rule;
        // A rule the material refused never shows in the model.
        if (hadEntry)
            m_ruleMap[key] = old;
        else
            m_ruleMap.erase(key);
        return false;
    }
    emit signalNormalRuleAdded();
    return true;
}

void ParamSettingModel::storeGlobalTempParam(IRTakedMaterial& material)
{
    material.setGlobalTempParam(m_globalTempParam);
}

// Carries edits of rule 0 into the picture's global temperature parameters. It compares with the
// model's copy of rule 0, so it has to run before that copy is overwritten.
void ParamSettingModel::applyGlobalRuleParam(IRTakedMaterial& material, const RuleInfo& param)
{
    // Read the material's current values first, so fields not edited here are written back as they
    // are.
    material.getGlobalTempParam(m_globalTempParam);
    const auto it = m_ruleMap.find(0);
    const RuleInfo old = it != m_ruleMap.end() ? it->second.param : RuleInfo();
    if (std::fabs(param.fReflectedTemp - old.fReflectedTemp) > kGlobalParamTolerance)
        m_globalTempParam.reflectedTemp = param.fReflectedTemp;
    // Emissivity going from 0.95 to 0.90 is passed on; from 0.95 to 0.9505 the difference is
    // 0.0005 and the global value stays.
    if (std::fabs(param.fEmissivity - old.fEmissivity) > kGlobalParamTolerance)
        m_globalTempParam.emissivity = param.fEmissivity;
    if (std::fabs(param.fDistance - old.fDistance) > kGlobalParamTolerance)
        m_globalTempParam.distance = param.fDistance;
    storeGlobalTempParam(material);
}

// Changes a rule in the model and in the material, or in neither: the entry, the material and the
// material's rule are all checked before the first write.
bool ParamSettingModel::setRuleParam(uint32_t id, const RuleInfo& param)
{
    const auto it = m_ruleMap.find(int(id));
    IRTakedMaterial* material = radiometric();
    if (it == m_ruleMap.end() || !material)
        return false;
    Rule* rule = material->getRule(id);
    if (!rule)
        return false;
    // Must precede the update of the entry below. Afterwards old and new values would be equal and
    // no edit would reach the global parameters.
    if (id == 0)
        applyGlobalRuleParam(*material, param);
    it->second.param = param;
    rule->setRuleInfo(param);
    if (rule->owner() != material)
        material->markChanged();
    emit signalNorRuleParamChanged();
    return true;
}

bool ParamSettingModel::setRulePhase(uint32_t id, int phase)
{
    IRTakedMaterial* material = radiometric();
    if (m_ruleMap.find(int(id)) == m_ruleMap.end() || !material)
        return false;
    Rule* rule = material->getRule(id);
    if (!rule)
        return false;
    // The phase goes to the rule alone; m_ruleMap has no copy of it. It is cut to one byte, so it
    // should lie within 0 to 255.
    rule->setGroupTag(uint8_t(phase), material);
    return true;
}

// Answers from the model's copy and needs no material. param is left untouched when the id is
// unknown.
bool ParamSettingModel::getRuleParam(RuleInfo& param, uint32_t id) const
{
    const auto it = m_ruleMap.find(int(id));
    if (it == m_ruleMap.end())
        return false;
    param = it->second.param;
    return true;
}

RuleTypeEnum ParamSettingModel::getRuleType(uint32_t id) const
{
    const auto it = m_ruleMap.find(int(id));
    return it == m_ruleMap.end() ? RuleType_None : it->second.type;
}

int ParamSettingModel::nextRuleId() const
{
    // One above the highest id, so gaps are not filled: 0, 2, 5 gives 6. If the highest rule is
    // removed, its id is handed out again. An empty map gives 0, the id of the global rule.
    return m_ruleMap.empty() ? 0 : m_ruleMap.rbegin()->first + 1;
}

// Removes the listed rules and then the arithmetic rules that refer to them, which would otherwise
// point at a missing operand. Ids unknown to the model are no error.
bool ParamSettingModel::removeNormalRules(std::vector<int> ids)
{
    IRTakedMaterial* material = radiometric();
    if (!material)
        return false;
    for (int id : ids) {
        if (id == 0)
            continue; // the global rule stays
        m_ruleMap.erase(id);
        material->removeRule(uint32_t(id));
    }
    // One operand is enough: removing rule 3 also removes an arithmetic rule over rules 1 and 3.
    const auto uses = [&ids](const ArithmeticRuleInfo& info) {
        return std::find(ids.begin(), ids.end(), info.iFirstRuleId) != ids.end()
            || std::find(ids.begin(), ids.end(), info.iSecondRuleId) != ids.end();
    };
    for (auto it = m_arithmeticRuleMap.begin(); it != m_arithmeticRuleMap.end();) {
        if (uses(it->second.param)) {
            material->removeArithmeticRule(uint32_t(it->first));
            // erase returns the next entry; advancing the erased iterator would be undefined
            // behaviour.
            it = m_arithmeticRuleMap.erase(it);
        } else {
            ++it;
        }
    }
    // Differences the model never listed go too.
    for (const auto& [id, rule] : material->getArithmeticRules())
        if (rule && uses(rule->getInfo()))
            material->removeArithmeticRule(id);
    emit signalRmvNormalRule();
    return true;
}

// Empties everything except rule 0, in the model and in the material. Arithmetic rules go without
// a check of their operands, and one signal covers the whole change.
bool ParamSettingModel::clearAllRules()
{
    IRTakedMaterial* material = radiometric();
    if (!material)
        return false;
    for (auto it = m_ruleMap.begin(); it != m_ruleMap.end();)
        it = it->first == 0 ? std::next(it) : m_ruleMap.erase(it);
    for (const auto& entry : material->getRules())
        if (entry.first != 0)
            material->removeRule(entry.first);
    m_arithmeticRuleMap.clear();
    material->removeAllArithmeticRules();
    emit signalRmvNormalRule();
    return true;
}

// Works like addNormalRule, with the same rollback and the same ownership of the new object, but
// also requires the material's arithmetic capability. Without it nothing is touched.
bool ParamSettingModel::addArithmeticRule(int id, const ArithmeticRuleInfo& param, int32_t kind)
{
    IRTakedMaterial* material = radiometric();
    if (!material || !hasArithmeticCapability(*material))
        return false;
    const auto previous = m_arithmeticRuleMap.find(id);
    const bool hadEntry = previous != m_arithmeticRuleMap.end();
    const ArithmeticRuleEntry old = hadEntry ? previous->second : ArithmeticRuleEntry();
    m_arithmeticRuleMap[id] = ArithmeticRuleEntry{kind, param};
    auto* rule = new ArithmeticRule(id, kind, param);
    if (!material->addArithmeticRule(rule)) {
        delete rule;
        if (hadEntry)
            m_arithmeticRuleMap[id] = old;
        else
            m_arithmeticRuleMap.erase(id);
        return false;
    }
    emit signalAriRuleAdded();
    return true;
}

bool ParamSettingModel::setArithmeticRuleParam(uint32_t id, const ArithmeticRuleInfo& param)
{
    const auto it = m_arithmeticRuleMap.find(int(id));
    IRTakedMaterial* material = radiometric();
    if (it == m_arithmeticRuleMap.end() || !material || !hasArithmeticCapability(*material))
        return false;
    ArithmeticRule* rule = material->getArithmeticRule(id);
    if (!rule)
        return false;
    it->second.param = param;
    rule->setInfo(param);
    material->markChanged();
    emit signalAriRuleParamChanged();
    return true;
}

// Needs the rule to be listed in the model; one that only the material holds is not removed and
// gives false.
bool ParamSettingModel::removeArithmeticRule(uint32_t id)
{
    IRTakedMaterial* material = radiometric();
    const auto it = m_arithmeticRuleMap.find(int(id));
    if (!material || it == m_arithmeticRuleMap.end())
        return false;
    m_arithmeticRuleMap.erase(it);
    material->removeArithmeticRule(id);
    emit signalAriRuleRemoved();
    return true;
}

// ---------------------------------------------------------------- picture

void ParamSettingModel::writeImageProcessParam(IRTakedMaterial& material)
{
    // The whole structure is written each time, so a setter changes its fields in
    // m_imageProcessParam first and then calls this.
    material.setImageProcessParam(m_imageProcessParam);
}

bool ParamSettingModel::setGlobalTempParam(const GlobalTempParam& param)
{
    IRTakedMaterial* material = radiometric();
    if (!material)
        return false;
    m_globalTempParam = param;
    storeGlobalTempParam(*material);
    return true;
}

bool ParamSettingModel::setImageProcessParam(const ImageProcessParam& param)
{
    IRTakedMaterial* material = radiometric();
    if (!material)
        return false;
    m_imageProcessParam = param;
    writeImageProcessParam(*material);
    return true;
}

// Switches the mode and picks the display range that goes with it: the analysed range for modes 1
// and 5, the manual one for the others.
bool ParamSettingModel::setAgcMode(int mode)
{
    IRTakedMaterial* material = radiometric();
    if (!material)
        return false;
    ImageProcessParam& p = m_imageProcessParam;
    p.agcMode = uint8_t(mode);
    if (mode == 1 || mode == 5) {
        p.displayRangeLow = p.analysedRangeLow;
        p.displayRangeHigh = p.analysedRangeHigh;
    } else {
        // Zero means that no manual bound is set, and each end is decided alone. With manual 0 and
        // 327680 and analysed 163840 and 245760, the display range becomes 163840 to 327680, that
        // is 20 to 40.
        p.displayRangeLow = p.manualRangeLow != 0 ? p.manualRangeLow : p.analysedRangeLow;
        p.displayRangeHigh = p.manualRangeHigh != 0 ? p.manualRangeHigh : p.analysedRangeHigh;
    }
    writeImageProcessParam(*material);
    return true;
}

// Sets the display range in degrees and remembers it in the pair that setAgcMode reads for the
// current mode. A range set in mode 2 therefore comes back after a switch to mode 1 and back. low
// and high are not compared or swapped.
bool ParamSettingModel::setAgcValue(double low, double high)
{
    IRTakedMaterial* material = radiometric();
    if (!material)
        return false;
    ImageProcessParam& p = m_imageProcessParam;
    p.displayRangeLow = scaledTemp(low);
    p.displayRangeHigh = scaledTemp(high);
    if (p.agcMode == 1 || p.agcMode == 5) {
        p.analysedRangeLow = p.displayRangeLow;
        p.analysedRangeHigh = p.displayRangeHigh;
    } else {
        p.manualRangeLow = p.displayRangeLow;
        p.manualRangeHigh = p.displayRangeHigh;
    }
    writeImageProcessParam(*material);
    return true;
}

// The range in degrees. Mode 1 takes the measured minimum and maximum of rule 0 from the material,
// mode 2 converts the stored display range back. Other modes give 0 and 0, the same as having no
// picture.
std::pair<float, float> ParamSettingModel::getAgcTempRange() const
{
    IRTakedMaterial* material = radiometric();
    if (!material)
        return {0.0f, 0.0f};
    switch (m_imageProcessParam.agcMode) {
    case 1: {
        const Rule* global = material->getRule(0);
        if (!global)
            return {0.0f, 0.0f};
        const RuleResult result = global->getRuleResult();
        return {result.fMinTemp, result.fMaxTemp};
    }
    case 2:
        return {float(m_imageProcessParam.displayRangeLow / kTempScale),
                float(m_imageProcessParam.displayRangeHigh / kTempScale)};
    default:
        return {0.0f, 0.0f};
    }
}

bool ParamSettingModel::setPseudoColorMode(const PseudoColorSetting& mode)
{
    IRTakedMaterial* material = radiometric();
    if (!material)
        return false;
    ImageProcessParam& p = m_imageProcessParam;
    if (isColouringPalette(mode.paletteId)) {
        p.isColouring = 1;
        p.paletteValue1 = mode.level1;
        p.paletteValue2 = mode.level2;
    } else {
        // The two level values stay in the record, but this flag tells that the palette does not
        // use them.
        p.isColouring = 0;
    }
    p.paletteIndex = uint8_t(mode.paletteId);
    writeImageProcessParam(*material);
    return true;
}

bool ParamSettingModel::setReversePalette(bool reversed)
{
    IRTakedMaterial* material = radiometric();
    if (!material)
        return false;
    m_imageProcessParam.paletteByte = reversed ? 1 : 0;
    writeImageProcessParam(*material);
    return true;
}

bool ParamSettingModel::setImageAlgorithm(int algorithm)
{
    IRTakedMaterial* material = radiometric();
    if (!material)
        return false;
    // The algorithm is kept in agcFlag, a field apart from agcMode, so the display range does not
    // change with it.
    m_imageProcessParam.agcFlag = uint8_t(algorithm);
    writeImageProcessParam(*material);
    return true;
}

bool ParamSettingModel::setShowMode(int showMode)
{
    IRTakedMaterial* material = radiometric();
    if (!material)
        return false;
    m_showMode = showMode;
    material->setShowMode(showMode);
    return true;
}

// The model keeps the full parameter set, while only fusionLevel is written to the material here.
// That write bypasses the material's own setters, so the change is marked by hand.
bool ParamSettingModel::setFusionParam(const OndraSDK::ImageFusionParameters& param)
{
    IRTakedMaterial* material = radiometric();
    if (!material)
        return false;
    m_fusionParam = param;
    MaterialRecordAccess::setBlendByte(*material, param.fusionLevel);
    material->markChanged();
    return true;
}

bool ParamSettingModel::setRotation(float degrees)
{
    // The angle is kept in the model even if there is no picture to write it to and the call
    // returns false.
    m_rotation = wrapRotation(degrees);
    IRTakedMaterial* material = radiometric();
    if (!material)
        return false;
    ImageResolution resolution;
    // Read the current resolution first, so that only the angle changes when it is written back.
    material->getImageResolution(resolution);
    resolution.scale = m_rotation;
    material->setImageScale(resolution);
    return true;
}

// ---------------------------------------------------------------- restores

bool ParamSettingModel::restoreBase()
{
    // The three restore calls return false until setTakedMaterial has created a snapshot.
    return m_pSnapshot && m_pSnapshot->restoreBase();
}

bool ParamSettingModel::restoreGeWindowsParam()
{
    return m_pSnapshot && m_pSnapshot->restoreGeWindowsParam();
}

bool ParamSettingModel::restoreRuleParam()
{
    return m_pSnapshot && m_pSnapshot->restoreRuleParam();
}

} // namespace Tarvik
