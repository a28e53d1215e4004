// How the picture analysers turn the temperature library's statistics of a rule's region
// into the rule's result: values in degrees, positions in per mille of the frame, the
// temperature list and, for line rules, the point-position list.
#pragma once

#include "app/control/material/rule.h"

#include <OndraTA/OndraTA.h>

#include <cstdint>
#include <functional>

namespace Tarvik {

// round(v x 1000 / (n - 1)) in double, halves away from zero; 0 when n <= 1.
int32_t permilleOf(double v, int64_t n);

// Writes the statistics into result. flag gives each value's state from its temperature in
// degrees. The centre is taken for the global rule (type 1) only, from point (w / 2) +
// (h / 2) x w when the list has it.
void fillRuleResult(RuleResult& result, const OndraSDK::MeasurementStats& stats, uint32_t ruleType, int32_t w,
                    int32_t h, const std::function<int32_t(float)>& flag);

// The result of a rule that could not be measured: values 0 at position 0, empty lists, every
// value flagged "not measured".
void markNotMeasured(RuleResult& result, uint32_t ruleType);

// Records a failure of the temperature library as the thread's last error (module 12).
void recordLibraryError();

} // namespace Tarvik
