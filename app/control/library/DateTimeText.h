// Conversions between seconds since 1970 and the program's local date-time text
// "YYYY-MM-DD hh:mm:ss" (stored shoot times, library filters, EXIF dates).
#pragma once

#include <cstdint>
#include <string>

// The local time as "%04d-%02d-%02d %02d:%02d:%02d"; "" for a time the local-time
// conversion rejects.
std::string timeToDateTimeString(int64_t seconds);
// The text read as "%d-%d-%d %d:%d:%d" in local time (mktime, daylight saving unknown);
// fields not read stay 0, so "2024-05-01" is midnight; -1 when not even the year is read.
// A field too large for an int ends the reading there.
int64_t dateTimeStringToTime(const std::string& text);
// The EXIF form "2024:05:01 09:07:03" with '-' at positions 4 and 7 (a text of exactly 7
// characters gets the second '-' appended); a text shorter than 7 comes back unchanged.
std::string insertDateSeparators(const std::string& text);
