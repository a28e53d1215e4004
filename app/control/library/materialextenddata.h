// One row of the library's rule summaries (table material_extend_data) without its
// material id: what a library material's rule keeps of its colour and alarm.
#pragma once

#include <cstdint>
#include <string>

struct MaterialExtendData
{
    std::string rule_name; // UTF-8
    uint32_t rule_color = 0;
    int alarm_type = 0;
    int alarm_upper_threshold = 0; // threshold x 100, truncated toward zero
    int alarm_lower_threshold = 0;
};
