#include "app/control/library/DateTimeText.h"

#include "platform/sqlink/sqlink.h"

#include <cstdio>
#include <ctime>

std::string timeToDateTimeString(int64_t seconds)
{
    const time_t value = static_cast<time_t>(seconds);
    struct tm parts = {};
    if (static_cast<int64_t>(value) != seconds || !localtime_r(&value, &parts))
        return std::string();
    char buffer[100];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02d %02d:%02d:%02d",
                  static_cast<long long>(parts.tm_year) + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                  parts.tm_min, parts.tm_sec);
    return buffer;
}

int64_t dateTimeStringToTime(const std::string& text)
{
    // The database layer reads stored date-times with the same rule.
    return Sqlink::parseLocalDateTime(text);
}

std::string insertDateSeparators(const std::string& text)
{
    if (text.size() < 7)
        return text;
    std::string result = text;
    result[4] = '-';
    if (result.size() == 7)
        result += '-';
    else
        result[7] = '-';
    return result;
}
