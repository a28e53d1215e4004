/*
 * Sorts a material's rules in one pass by group tag, copying each into its list, then decides
 * separately whether the global rule is needed as well. That second step runs only for a
 * radiometric picture with at most one rule, and it parses the stored formulas to see whether a
 * variable occurs.
 */
#include "app/ui/MaterialTakedAnalyze/phaserules.h"

#include "app/control/diagnosis/diagnosisformula.h"
#include "app/control/material/offlinepictakedmaterial.h"

#include <cstring>

namespace Tarvik {

namespace {

PhaseRuleEntry entryOf(const Rule& rule)
{
    return PhaseRuleEntry{uint32_t(rule.getId()), rule.getType(), rule.getRuleResult(), rule.getRuleInfo()};
}

// Gives -1 for a tag without a list. List 3 is never returned, as it is filled by formula and not
// by tag.
int listOfTag(int tag)
{
    switch (tag) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 2;
    case 100:
        return 4;
    default:
        return -1;
    }
}

// Whether one of the picture's three formulas has 3 or more tokens and reads a variable.
bool formulaReadsVariable(const IRTakedMaterial& material)
{
    OfflineExtraData data = material.getOfflineData();
    static_assert(sizeof(data.tailData) == FormulaOverflowTable::kSize, "the overflow table fills the tail");
    const FormulaOverflowTable overflow =
        FormulaOverflowTable::fromBytes(reinterpret_cast<const uint8_t*>(data.tailData.data()));
    for (int which = 0; which < 3; ++which) {
        const DiagnosisFormula formula = DiagnosisFormula::fromBytes(data.conditions(which));
        if (formula.tokenCount >= 3 && formulaHasVariable(formula, overflow))
            return true;
    }
    return false;
}

} // namespace

void collectPhaseRules(PhaseRuleLists& lists, TakedMaterial* material)
{
    if (!material)
        return;
    const std::map<uint32_t, Rule*> rules = material->getRules();
    for (const auto& [id, rule] : rules) {
        if (!rule)
            continue;
        // The lists are appended to and not cleared, so a second call with the same lists doubles
        // the entries.
        const int list = listOfTag(rule->getGroupTag(material));
        if (list >= 0)
            lists.lists[std::size_t(list)].push_back(entryOf(*rule));
    }
    const auto* radiometric = dynamic_cast<const IRTakedMaterial*>(material);
    // The cheap tests stand first, so the formulas are parsed only when they can matter.
    if (rules.size() >= 2 || !radiometric || !formulaReadsVariable(*radiometric))
        return;
    for (const auto& [id, rule] : rules) {
        if (rule && rule->getType() == RuleType_Global) {
            lists.lists[3].push_back(entryOf(*rule));
            break;
        }
    }
}

} // namespace Tarvik
