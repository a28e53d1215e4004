// The rules of a picture sorted into the phase lists that the diagnosis formulas compare:
// lists 0, 1 and 2 for the electrical phases A, B and C, list 3 for the global rule when a
// formula of a picture with a single rule reads it, list 4 for the rules tagged 100.
#pragma once

#include "app/control/material/rule.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Tarvik {

class TakedMaterial;

struct PhaseRuleEntry
{
    uint32_t ruleId = 0;
    uint32_t type = 0;
    RuleResult result; // what the rule measured
    RuleInfo param;
};

struct PhaseRuleLists
{
    std::array<std::vector<PhaseRuleEntry>, 5> lists;
};

// Appends the material's rules, in id order, by their phase tags (1, 2, 3 to lists 0, 1, 2;
// 100 to list 4; other tags skipped). A picture with fewer than two rules whose diagnosis
// formulas include one of 3 or more tokens that reads a variable also gets its global rule
// in list 3. Nothing for null.
void collectPhaseRules(PhaseRuleLists& lists, TakedMaterial* material);

} // namespace Tarvik
