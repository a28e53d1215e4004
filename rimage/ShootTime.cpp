#include "rimage/ShootTime.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace OndraSDK {

std::string shootTimeText(int64_t shootTime)
{
    const time_t t = time_t(shootTime);
    if (int64_t(t) != shootTime)
        return {};
    struct tm local;
    if (!localtime_r(&t, &local))
        return {};
    char text[32];
    const size_t n = std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return n ? std::string(text, n) : std::string();
}

} // namespace OndraSDK

int64_t shoot_time_from_digits(const char* digits)
{
    if (!digits || !*digits)
        return OndraSDK::SHOOT_TIME_UNKNOWN;
    // YYYYMMDDhhmmss -> YYYY-MM-DD hh:mm:ss
    std::string text(digits, strnlen(digits, 64));
    const std::pair<size_t, char> inserts[] = {{4, '-'}, {7, '-'}, {10, ' '}, {13, ':'}, {16, ':'}};
    for (const auto& [at, c] : inserts)
        if (at <= text.size())
            text.insert(at, 1, c);
    return shoot_time_parse(text.c_str());
}

int64_t shoot_time_parse(const char* text)
{
    if (!text || !*text)
        return OndraSDK::SHOOT_TIME_UNKNOWN;
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    const int read = std::sscanf(text, "%9d-%9d-%9d %9d:%9d:%9d", &year, &month, &day, &hour, &minute, &second);
    if (read < 1)
        return OndraSDK::SHOOT_TIME_UNKNOWN;
    struct tm t;
    std::memset(&t, 0, sizeof t);
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1; // as the local calendar has it on that date
    return int64_t(std::mktime(&t));
}
