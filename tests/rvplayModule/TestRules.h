// A measurement rule for the player tests: a box over a 384 x 288 frame with the usual
// expert values.
#pragma once

#include "rvplayModule/include/PlayerRecords.h"

#include <string>

inline OndraSDK::MeasureRule testRule(int32_t type, const std::string& name, int32_t id)
{
    OndraSDK::MeasureRule r;
    r.type = type;
    r.name = name;
    r.id = id;
    r.points = {{0, 0}, {383, 287}};
    r.emissivity = 62259;
    r.distance = 8192;
    r.reflectedTemperature = 163840;
    return r;
}
