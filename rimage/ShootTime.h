// Shooting times: 14 digits YYYYMMDDhhmmss in local time in the files, seconds since
// 1970 in the records; 4291722061 stands for an unknown time.
#pragma once

#include <cstdint>
#include <string>

namespace OndraSDK {

inline constexpr int64_t SHOOT_TIME_UNKNOWN = 4291722061LL;

// The local time of `shootTime` as "%Y%m%d%H%M%S"; empty when it cannot be converted.
std::string shootTimeText(int64_t shootTime);

} // namespace OndraSDK

// "YYYYMMDDhhmmss" (local time) to seconds; empty text gives the unknown time.
int64_t shoot_time_from_digits(const char* digits);
// "YYYY-MM-DD hh:mm:ss" (local time, daylight saving as the date has it) to seconds.
// Missing month and day read as 1, missing time fields as 0; empty or unreadable text
// gives the unknown time.
int64_t shoot_time_parse(const char* text);
