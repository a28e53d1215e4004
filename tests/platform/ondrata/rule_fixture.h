// Measurement rules for the temperature library's tests.
#pragma once

#include "OndraTA/OndraTA.h"

#include <cstdint>
#include <utility>
#include <vector>

// A rule of `type` with id `id` over the given (x, y) points, in order.
inline OndraSDK::RuleBaseInfo makeRule(int32_t type, const std::vector<std::pair<int, int>>& points, int32_t id)
{
    OndraSDK::RuleBaseInfo r;
    r.type = type;
    r.id = id;
    for (const auto& p : points)
        r.points.push_back(OndraSDK::MeasurePoint{p.first, p.second});
    return r;
}
