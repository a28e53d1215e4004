// The commands of the facade: rules, temperature-difference rules, picture parameters,
// annotations and saving. Each follows runCommand's frame; the lambdas are the change on a
// radiometric copy and the analyses that change needs (false gives null).
#include "app/control/analysis/control/AnalyzControlFrame.h"
#include "core/tags/colortags.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <set>

namespace Tarvik {

namespace {

bool isOffline(const IRTakedMaterial& copy)
{
    return copy.getFileType() == MaterialKind_OfflinePicture;
}

// Removes every temperature difference that takes one of the ids as an operand.
void removeDependentArithmeticRules(IRTakedMaterial& copy, const std::set<int32_t>& ruleIds)
{
    // One matching operand is enough: with ids {3}, a difference between rules 3 and 5 is removed
    // and one between 5 and 6 stays. Empty entries are passed over.
    for (const auto& entry : copy.getArithmeticRules()) {
        if (!entry.second)
            continue;
        const ArithmeticRuleInfo info = entry.second->getInfo();
        if (ruleIds.count(info.iFirstRuleId) || ruleIds.count(info.iSecondRuleId))
            copy.removeArithmeticRule(entry.first);
    }
}

// Drops the fraction and saturates at the int32 limits: -2.7 gives -2 and 3e9 gives 2147483647.
// The clamp comes before the cast because converting a double outside the target's range is
// undefined behaviour.
int32_t truncToInt32(double value)
{
    // Only NaN differs from itself. Without this test std::min would keep its first argument, and
    // NaN would come out as 2147483647 instead of 0.
    if (!(value == value))
        return 0;
    return int32_t(std::max(-2147483648.0, std::min(2147483647.0, std::trunc(value))));
}

} // namespace

// ---- rules ----

TakedMaterial* TakedMaterialAnalyzControl::addRule(TakedMaterial* material, uint32_t ruleId)
{
    // The lambda runs for a radiometric copy only; a plain picture comes back as a clone without
    // any analysis. The returned material is a new object that passes to the caller.
    return runCommand({"addRule"}, material, [&](IRTakedMaterial& copy) {
        // An offline picture must already carry the rule, otherwise the command gives null. Other
        // radiometric kinds go on to the temperature analysis without this check.
        if (isOffline(copy) && !copy.getRule(ruleId))
            return false;
        tempAnalyze(&copy);
        if (isOffline(copy))
            measureAreaRule(&copy, ruleId);
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::addRule(int ruleId, TakedMaterial* material)
{
    // The argument order alone selects between the two single-rule overloads. The cast wraps a
    // negative id: -1 becomes 4294967295.
    return addRule(material, uint32_t(ruleId));
}

TakedMaterial* TakedMaterialAnalyzControl::addRule(TakedMaterial* material, const QList<int>& ruleIds)
{
    // Unlike the single-rule form, this one does not test whether the rules exist, so an unknown
    // id does not turn the result into null. One temperature analysis serves the whole list, and
    // an empty list still gives an analysed copy.
    return runCommand({"addRule"}, material, [&](IRTakedMaterial& copy) {
        tempAnalyze(&copy);
        if (isOffline(copy)) {
            for (int id : ruleIds)
                measureAreaRule(&copy, uint32_t(id));
        }
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::removeRule(uint32_t ruleId, TakedMaterial* material)
{
    CommandSpec spec{"removeRule"};
    // A null material gives null silently here, while the list form logs it.
    spec.nullMessage = false;
    return runCommand(spec, material, [&](IRTakedMaterial& copy) {
        copy.removeRule(ruleId);
        // Differences that use the rule go with it, so that none keeps an operand that no longer
        // exists.
        removeDependentArithmeticRules(copy, {int32_t(ruleId)});
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::removeRule(const QList<uint32_t>& ruleIds, TakedMaterial* material)
{
    return runCommand({"removeRule"}, material, [&](IRTakedMaterial& copy) {
        // The ids are gathered first so that one pass over the differences is enough for the whole
        // list. Duplicates collapse in the set, and the signed type matches the operand fields.
        std::set<int32_t> ids;
        for (uint32_t id : ruleIds) {
            copy.removeRule(id);
            ids.insert(int32_t(id));
        }
        removeDependentArithmeticRules(copy, ids);
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::removeAllRule(TakedMaterial* material)
{
    return runCommand({"removeAllRule"}, material, [&](IRTakedMaterial& copy) {
        copy.removeAllRules();
        // With every rule gone no difference can have its operands, so they are dropped without
        // being looked at.
        copy.removeAllArithmeticRules();
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::updateRule(TakedMaterial* material, uint32_t ruleId)
{
    return runCommand({"updateRule"}, material, [&](IRTakedMaterial& copy) {
        if (isOffline(copy) && !copy.getRule(ruleId))
            return false;
        tempAnalyze(&copy);
        // Rule 0 is the one setGlobalRuleParamToOther spreads to the others. A change to it also
        // renders the picture again; other ids skip that step.
        if (ruleId == 0)
            imgAnalyze(&copy, true);
        if (isOffline(copy))
            measureAreaRule(&copy, ruleId);
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::roiChanged(TakedMaterial* material, uint32_t ruleId)
{
    // Fits the picture's range to one rule's temperatures: the analyses run first so that the
    // rule's minimum and maximum are read afterwards, then the range is stored and the picture
    // rendered.
    CommandSpec spec{"roiChanged"};
    // A kind that is neither plain nor radiometric gives back its clone here, where the default
    // would be null.
    spec.otherKindsGiveCopy = true;
    return runCommand(spec, material, [&](IRTakedMaterial& copy) {
        if (isOffline(copy) && !copy.getRule(ruleId))
            return false;
        tempAnalyze(&copy);
        if (isOffline(copy))
            measureAreaRule(&copy, ruleId);
        const Rule* rule = copy.getRule(ruleId);
        // Reached without a rule only for a copy that is not offline, since the test above covers
        // the offline kind. The analysed copy is then returned with its range untouched.
        if (!rule)
            return true;
        const RuleResult result = rule->getRuleResult();
        // The parameters are read, changed and written back as a whole, so the fields not named
        // below keep their values.
        ImageProcessParam param = copy.getImageProcessParam();
        param.agcMode = 2;
        // The range is stored as temperature times 8192 without its fraction: 36.5 becomes 299008.
        // Products beyond int32, from 262144 upwards, stop at the limit, and a NaN temperature
        // becomes 0.
        param.manualRangeLow = truncToInt32(double(result.fMinTemp) * 8192.0);
        param.manualRangeHigh = truncToInt32(double(result.fMaxTemp) * 8192.0);
        param.displayRangeLow = param.manualRangeLow;
        param.displayRangeHigh = param.manualRangeHigh;
        copy.setImageProcessParam(param);
        // Must follow setImageProcessParam, so that the picture is rendered with the new range.
        imgAnalyze(&copy, true);
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::updateRuleAboutAreaMeasure(TakedMaterial* material)
{
    CommandSpec spec{"updateRuleAboutAreaMeasure"};
    spec.cloneMessage = true;
    return runCommand(spec, material, [&](IRTakedMaterial& copy) {
        // Another radiometric kind gives null, whereas a plain picture never gets here and comes
        // back as its clone.
        if (!isOffline(copy))
            return false;
        ruleAreaMeasure(&copy);
        return true;
    });
}

namespace {

// The rule takes the place of the copy's rule of its id (the copy becomes its owner; the
// group tags stay with the number); false for a null rule or a type the copy refuses.
bool swapInRule(IRTakedMaterial& copy, Rule* rule)
{
    if (!rule)
        return false;
    // This is a local copy of the map; the exchange reaches the material only through
    // replaceRules.
    std::map<uint32_t, Rule*> rules = copy.getRules();
    const auto it = rules.find(uint32_t(rule->getId()));
    // With no rule of that id there is nothing to exchange, so the rule is added and the copy's
    // answer decides the result.
    if (it == rules.end())
        return copy.addRule(rule);
    Rule* old = it->second;
    // The very same object is already in place. Going on would delete the rule the copy still
    // holds.
    if (old == rule)
        return true;
    it->second = rule;
    copy.replaceRules(rules);
    // Freed last, once the copy has been given a map that no longer points at it.
    delete old;
    return true;
}

} // namespace

TakedMaterial* TakedMaterialAnalyzControl::updateRuleAboutAreaMeasure(Rule* rule, TakedMaterial* material)
{
    return runCommand({"updateRuleAboutAreaMeasure"}, material, [&](IRTakedMaterial& copy) {
        // The kind is tested first, so a copy that is not offline never takes the rule over.
        if (!isOffline(copy) || !swapInRule(copy, rule))
            return false;
        ruleAreaMeasure(&copy, uint32_t(rule->getId()));
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::updateRuleAboutAreaMeasure(uint32_t ruleId, TakedMaterial* material)
{
    CommandSpec spec{"updateRuleAboutAreaMeasure"};
    // Stricter than the overloads that take rules: a plain picture gives null, and so does a
    // missing rule or one that is not an area.
    spec.plainGivesNull = true;
    return runCommand(spec, material, [&](IRTakedMaterial& copy) {
        const Rule* rule = copy.getRule(ruleId);
        if (!isOffline(copy) || !rule || !isAreaRuleType(rule->getType()))
            return false;
        ruleAreaMeasure(&copy, ruleId);
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::updateRuleAboutAreaMeasure(const QList<Rule*>& rules,
                                                                      TakedMaterial* material)
{
    CommandSpec spec{"updateRuleAboutAreaMeasure"};
    spec.cloneMessage = true;
    return runCommand(spec, material, [&](IRTakedMaterial& copy) {
        if (!isOffline(copy))
            return false;
        for (Rule* rule : rules) {
            // A null or refused rule is skipped and the rest are still handled, so a non-null
            // result does not mean that every rule was taken. An accepted rule belongs to the copy
            // from here on.
            if (!swapInRule(copy, rule))
                continue;
            ruleAreaMeasure(&copy, uint32_t(rule->getId()));
        }
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::setGlobalRuleParamToOther(TakedMaterial* material)
{
    return runCommand({"setGlobalRuleParamToOther"}, material, [&](IRTakedMaterial& copy) {
        const Rule* global = copy.getRule(0);
        // Without a rule 0 there is nothing to spread, and the clone is returned with no analysis
        // run.
        if (!global)
            return true;
        const RuleInfo from = global->getRuleInfo();
        for (const auto& entry : copy.getRules()) {
            // Rule 0 is the source of the values and is left alone.
            if (entry.first == 0 || !entry.second)
                continue;
            RuleInfo info = entry.second->getRuleInfo();
            info.fEmissivity = from.fEmissivity;
            info.fDistance = from.fDistance;
            info.fReflectedTemp = from.fReflectedTemp;
            // Only these five options follow rule 0. Indices 4 and 5, like the fields not assigned
            // here, keep each rule's own value.
            for (int i : {0, 1, 2, 3, 6})
                info.byOptions[i] = from.byOptions[i];
            info.iAlarmType = from.iAlarmType;
            info.fAlarmThreshold = from.fAlarmThreshold;
            entry.second->setRuleInfo(info); // its owner, the copy, counts the change
        }
        // Runs once after the loop, so that the results are computed with every rule's new
        // emissivity, distance and reflected temperature.
        tempAnalyze(&copy);
        ruleAreaMeasure(&copy);
        return true;
    });
}

// ---- temperature-difference rules ----

TakedMaterial* TakedMaterialAnalyzControl::addAritRule(int, TakedMaterial* material)
{
    CommandSpec spec{"addAritRule"};
    spec.capability3 = true;
    spec.cloneMessage = true;
    // The int is not read and nothing is analysed: a radiometric material whose capability flag is
    // on simply comes back as a clone.
    return runCommand(spec, material, [](IRTakedMaterial&) { return true; });
}

TakedMaterial* TakedMaterialAnalyzControl::addAritRule(const ArithmeticRuleInfo& info, int id, int kind,
                                                       TakedMaterial* material)
{
    CommandSpec spec{"addAritRule"};
    spec.capability3 = true;
    return runCommand(spec, material, [&](IRTakedMaterial& copy) {
        auto rule = std::make_unique<ArithmeticRule>(id, kind, info);
        // Ownership moves only after the copy has accepted the rule. A refused one is freed by the
        // unique_ptr, and the copy is still returned, without it.
        if (copy.addArithmeticRule(rule.get()))
            rule.release();
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::removeAritRule(int id, TakedMaterial* material)
{
    CommandSpec spec{"removeAritRule"};
    spec.capability3 = true;
    return runCommand(spec, material, [&](IRTakedMaterial& copy) {
        // The outcome is not examined, so an unknown id also gives a copy.
        copy.removeArithmeticRule(uint32_t(id));
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::removeAritRule(const QList<int>& ids, TakedMaterial* material)
{
    CommandSpec spec{"removeAritRule"};
    spec.capability3 = true;
    return runCommand(spec, material, [&](IRTakedMaterial& copy) {
        for (int id : ids)
            copy.removeArithmeticRule(uint32_t(id));
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::removeAllAritRule(TakedMaterial* material)
{
    CommandSpec spec{"removeAllAritRule"};
    spec.capability3 = true;
    spec.cloneMessage = true;
    return runCommand(spec, material, [](IRTakedMaterial& copy) {
        copy.removeAllArithmeticRules();
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::updateAritRule(int, TakedMaterial* material)
{
    CommandSpec spec{"updateAritRule"};
    spec.capability3 = true;
    spec.cloneMessage = true;
    return runCommand(spec, material, [](IRTakedMaterial&) { return true; });
}

TakedMaterial* TakedMaterialAnalyzControl::updateAritRule(const ArithmeticRuleInfo& info, int id,
                                                          TakedMaterial* material)
{
    CommandSpec spec{"updateAritRule"};
    spec.capability3 = true;
    return runCommand(spec, material, [&](IRTakedMaterial& copy) {
        ArithmeticRule* rule = copy.getArithmeticRule(uint32_t(id));
        // In contrast to removal, an unknown id is a failure here and gives null.
        if (!rule)
            return false;
        rule->setInfo(info);
        // The rule was edited through its pointer, so the change is counted on the copy
        // explicitly.
        copy.markChanged();
        return true;
    });
}

// ---- picture parameters ----

bool TakedMaterialAnalyzControl::imageOnly(IRTakedMaterial& copy)
{
    // Renders the picture without a temperature analysis. The constant true lets a command use
    // this as its whole change and return the copy.
    imgAnalyze(&copy, true);
    return true;
}

TakedMaterial* TakedMaterialAnalyzControl::setAgcMode(int, TakedMaterial* material)
{
    return runCommand({"setAgcMode"}, material, [&](IRTakedMaterial& copy) {
        tempAnalyze(&copy);
        imgAnalyze(&copy, true);
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::setAgcValue(int, int, TakedMaterial* material)
{
    // The two values are not read; the rendering works from the clone as it stands. The other
    // commands that pass straight to imageOnly do the same with their arguments.
    return runCommand({"setAgcValue"}, material, [this](IRTakedMaterial& copy) { return imageOnly(copy); });
}

TakedMaterial* TakedMaterialAnalyzControl::setIspParam(const ImageProcessParam&, TakedMaterial* material)
{
    return runCommand({"setIspParam"}, material, [this](IRTakedMaterial& copy) { return imageOnly(copy); });
}

TakedMaterial* TakedMaterialAnalyzControl::setImgAlgoType(int, TakedMaterial* material)
{
    return runCommand({"setImgAlgoType"}, material,
                      [this](IRTakedMaterial& copy) { return imageOnly(copy); });
}

TakedMaterial* TakedMaterialAnalyzControl::setPseudoColorMode(TakedMaterial* material)
{
    return runCommand({"setPseudoColorMode"}, material,
                      [this](IRTakedMaterial& copy) { return imageOnly(copy); });
}

TakedMaterial* TakedMaterialAnalyzControl::setShowMode(int, TakedMaterial* material)
{
    return runCommand({"setShowMode"}, material, [this](IRTakedMaterial& copy) { return imageOnly(copy); });
}

TakedMaterial* TakedMaterialAnalyzControl::setGlobalTempParam(const GlobalTempParam&, TakedMaterial* material)
{
    CommandSpec spec{"setGlobalTempParam"};
    spec.cloneMessage = true;
    return runCommand(spec, material, [&](IRTakedMaterial& copy) {
        tempAnalyze(&copy);
        imgAnalyze(&copy, true);
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::setFusionParam(int, TakedMaterial* material)
{
    CommandSpec spec{"setFusionParam"};
    spec.cloneMessage = true;
    spec.plainGivesNull = true;
    return runCommand(spec, material, [&](IRTakedMaterial& copy) {
        // Together with plainGivesNull this makes an offline picture the only kind that yields a
        // result.
        if (!isOffline(copy))
            return false;
        imgAnalyze(&copy, true);
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::setFusionMatchParam(const ImageMatchParam& param, TakedMaterial* material)
{
    CommandSpec spec{"setFusionMatchParam"};
    spec.cloneMessage = true;
    spec.plainGivesNull = true;
    return runCommand(spec, material, [&](IRTakedMaterial& copy) {
        if (!isOffline(copy))
            return false;
        // Stored before the rendering, so that the picture is made with the new match.
        copy.setImageMatchParam(param);
        imgAnalyze(&copy, true);
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::setTextShowPos(int position, TakedMaterial* material)
{
    return runCommand({"setTextShowPos"}, material, [&](IRTakedMaterial& copy) {
        copy.setTextShowPos(position);
        return true;
    });
}

// ---- annotations and files ----

TakedMaterial* TakedMaterialAnalyzControl::setColorTag(int colourTag, TakedMaterial* material)
{
    CommandSpec spec{"setColorTag"};
    spec.cloneMessage = true;
    return runCommand(spec, material, [&](IRTakedMaterial& copy) {
        ColorTagInfo tag;
        tag.strColorName = colorTagName(colourTag);
        // A file that could not be rewritten is a failure: the caller keeps its material.
        return copy.setColorTag(tag);
    });
}

TakedMaterial* TakedMaterialAnalyzControl::setTextRemark(const QString& text, TakedMaterial* material)
{
    CommandSpec spec{"setTextRemark"};
    spec.cloneMessage = true;
    return runCommand(spec, material, [&](IRTakedMaterial& copy) {
        TextRemarkInfo remark = copy.getTextRemark();
        // The length counts UTF-8 bytes, not characters: "5 °C" has four characters and gives 5.
        // The cap keeps the cast within int32 and does not shorten the text.
        remark.strText = text.toUtf8().toStdString();
        remark.iLength = int32_t(std::min<size_t>(remark.strText.size(), INT32_MAX));
        copy.setTextRemark(remark); // sets the modified flag, counts no change
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::save(TakedMaterial* material)
{
    CommandSpec spec{"save"};
    spec.plainGivesNull = true;
    return runCommand(spec, material, [](IRTakedMaterial& copy) {
        // Works on the clone's state only; the material passed in keeps its own modified state.
        copy.setModified(false, false);
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::saveAs(TakedMaterial* material, const QString& path)
{
    CommandSpec spec{"saveAs"};
    spec.plainGivesNull = true;
    return runCommand(spec, material, [&](IRTakedMaterial& copy) {
        copy.setModified(false, false);
        const QFileInfo file(path);
        TakedMaterialFileInfo info = copy.getFileInfo();
        // The copy leaves its library entry: id 0 and the path source replace what the clone
        // brought along, while the other file fields stay.
        info.iLibraryId = 0;
        info.strFileName = file.fileName().toStdString();
        // The folder goes in without the file name: "/data/a.jpg" is split into "a.jpg" and
        // "/data". A relative path is resolved against the current directory.
        info.strFilePath = file.absolutePath().toStdString();
        info.bySource = MaterialSource_Path;
        copy.setFileInfo(info);
        // Comes after the new file information, so the copy ends up marked as modified although
        // the flags were cleared at the start.
        copy.setModified();
        return true;
    });
}

} // namespace Tarvik
