#include "rimage/ShootTime.h"

#include <cstdio>
#include <cstdlib>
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

namespace {

// mktime of a local time. mktime reads the time-zone file anew on every call (a file-system
// call each time) while the pictures of a folder are taken hours apart at most: the start
// of the last hour is kept per thread and reused when that whole hour has one offset (its
// last second is 3599 s after its first) and TZ is unchanged; any other time, and minutes
// or seconds outside 0..59, go to mktime itself.
int64_t localHourMktime(struct tm parts)
{
    struct HourStart
    {
        bool valid = false;
        int year = 0, month = 0, day = 0, hour = 0;
        int64_t seconds = 0;
        bool zoneSet = false;
        std::string zone;
    };
    thread_local HourStart last;
    const int minute = parts.tm_min, second = parts.tm_sec;
    if (minute < 0 || minute > 59 || second < 0 || second > 59)
        return int64_t(std::mktime(&parts));
    const char* zone = std::getenv("TZ");
    if (last.valid && last.year == parts.tm_year && last.month == parts.tm_mon && last.day == parts.tm_mday
        && last.hour == parts.tm_hour && last.zoneSet == (zone != nullptr) && (!zone || last.zone == zone))
        return last.seconds + minute * 60 + second;
    struct tm first = parts;
    first.tm_min = 0;
    first.tm_sec = 0;
    struct tm end = parts;
    end.tm_min = 59;
    end.tm_sec = 59;
    const int64_t start = int64_t(std::mktime(&first));
    const int64_t finish = int64_t(std::mktime(&end));
    last.valid = start != -1 && finish != -1 && finish - start == 3599;
    last.year = parts.tm_year;
    last.month = parts.tm_mon;
    last.day = parts.tm_mday;
    last.hour = parts.tm_hour;
    last.seconds = start;
    last.zoneSet = zone != nullptr;
    last.zone = zone ? zone : "";
    if (!last.valid)
        return int64_t(std::mktime(&parts));
    return start + minute * 60 + second;
}

} // namespace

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
    return localHourMktime(t);
}
