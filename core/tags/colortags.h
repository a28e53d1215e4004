// Colour tags, compact date-times, geographic and compass texts, and text escaping shared
// by the library, the analysis pages and the reports. Free functions without state;
// translated words use the context "QObject".
#pragma once

#include <QString>

#include <cstdint>
#include <string>

// The application's colour-tag number. 0 (and any value outside 1..6) is no valid tag.
enum ColorTag : int {
    ColorTag_Invalid = 0,
    ColorTag_None = 1,
    ColorTag_Red = 2,
    ColorTag_Yellow = 3,
    ColorTag_Green = 4,
    ColorTag_Blue = 5,
    ColorTag_Grey = 6,
};

// The stored colour-tag code of picture files (blue and green swapped against ColorTag):
// 0 none, 1 red, 2 yellow, 3 blue, 4 green, 5 grey.

// The time value of a record that has none (2106-01-01 01:01:01 at UTC+8), in seconds
// since 1970-01-01 00:00:00 UTC.
constexpr int64_t kNoTimeValue = 4291722061LL;

// "NONE", "Red", "Yellow", "Green", "Blue", "Grey"; "NONE" for values outside 2..6.
std::string colorTagName(int tag);
// The name's bytes up to the first NUL or byte with its high bit set, compared
// case-sensitively with the five colour names; anything else (empty included) is ColorTag_None.
ColorTag colorTagFromName(const std::string& name);
ColorTag colorTagFromStored(int storedCode);
// Resource path of the tag's icon; the "no tag" icon for values outside 2..6.
QString colorTagIconPath(int tag);
// Position 0..5 of a stored code in the ColorTag order (none, red, yellow, green, blue, grey).
int colorTagOrderFromStored(int storedCode);
// Position 0..5 of a ColorTag in the stored order with none last.
int storedOrderFromColorTag(int tag);

// A "yyyyMMddhhmmss" text as local time (seconds since 1970). Only texts of exactly 14
// ASCII digits are read; any other text gives kNoTimeValue, and so does
// "21060101010101" in every time zone.
int64_t parseCompactDateTime(std::string text);

// "<east/west word> <degrees>° <minutes>'<seconds>\"", minutes being the first two decimal
// places and seconds the rest of a minute after them; empty for 0, non-finite values or
// beyond 180 (latitude 90) by more than 1e-5.
QString longitudeText(float longitude);
QString latitudeText(float latitude);
// The compass word of a heading in 0..360, with the angle from the nearest north or south
// axis when it is not on an axis; "Unknown" outside.
QString compassDirectionText(float heading);

// Every "<" to "&lt;" and ">" to "&gt;"; ampersands stay.
QString escapeAngleBrackets(const QString& text);
// A text that is exactly "<" or ">" escaped; any other text unchanged.
QString escapeBracketChar(const QString& text);
// Every "&&" to "&", left to right without overlap.
QString unescapeAmpersands(QString text);

// The translated word for a picture, UTF-8.
std::string imageTypeText();
