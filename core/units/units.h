// Display units and value texts: the one place where a stored value (degrees Celsius,
// metres, square millimetres) becomes a shown value in the user's units and locale.
// Every function is free and keeps no state. Translated texts use the context "QObject".
// These texts are for display only: CSV writers format numbers in the C locale.
#pragma once

#include "core/records/rulerecords.h"

#include <QString>

class QDateTime;
class QLocale;

#include <cstdint>
#include <string>
#include <utility>

// Temperature units (InternationalSetting::TempUnitEnum): 0 Celsius, 1 Kelvin,
// 2 Fahrenheit. Conversions use 273.14990234375 (273.15 as a float) and 1.7999267578125
// (1.8 rounded down to a multiple of 1/8192), as the picture records do. From Celsius the
// value is first truncated to 1/8192 (saturating at the int32 range). Unit numbers
// outside 0..2 return the value unchanged.
double convertTemperature(double value, int fromUnit, int toUnit);
// A difference: only Fahrenheit against Celsius or Kelvin scales it.
double convertTemperatureDifference(double difference, int fromUnit, int toUnit);
QString temperatureUnitSymbol(int unit);
QString temperatureUnitName(int unit);

// Length units (MetricSystemEnum): 0 metre, 1 foot, 2 millimetre. Millimetre to foot
// multiplies by 0.003281.
double convertLength(double value, int fromUnit, int toUnit);
QString lengthUnitSymbol(int unit);

// The value is always square millimetres; the second argument is not read.
// To 1 square metre, 2 square foot; any other unit returns the value.
double convertArea(double squareMillimetres, int ignored, int toUnit);
QString areaUnitSymbol(int unit);

// Numbers in the default QLocale, fixed notation.
QString formatNumber(double value, int decimals);
// The middle argument is not read (kept for the callers that pass a format character).
QString formatNumber(double value, char unusedFormat, int decimals);
QString formatFloat(float value, int decimals);
QString formatInteger(int value);
QString formatShort(short value);
QString formatUShort(unsigned short value);
QString formatUInt(unsigned int value);
// A date and time in the locale's short form, but with the year in four digits (a short form
// writes 2105 and 2005 alike as "05").
QString shortDateTimeText(const QDateTime& time, const QLocale& locale);

// The difference of the two values as shown with one decimal (each formatted and read
// back through the default locale).
float roundedDifference(float a, float b);

// Value flag beside a measured temperature: 0 " ", 1 "~", 2 "<", 3 ">", other "?".
std::string compareSymbol(int valueFlag);
// The flag's symbol followed, unless the flag is 4 (not measured), by the Celsius value in
// the unit with one decimal; no unit symbol.
QString temperatureValueText(float celsius, int valueFlag, int tempUnit);
// Short names of the operand statistics: "Max", "Min", "Avg", "Cen"; other codes "".
QString statisticName(int statistic);
// "A - B" for a temperature-difference rule: a constant operand as its temperature in the
// unit of the settings with the unit symbol, a rule operand as "<rule name>.<statistic>",
// a rule that is not in the map as empty text; a negative second operand in brackets.
QString ruleTemperatureText(const ArithmeticRuleInfo& info, const RuleInfos& rules);
// "first - second", the second in brackets when it begins with a minus sign.
QString differenceText(const QString& first, const QString& second);

// Rule-count limits of a picture: (rule entries - 1 + arithmetic entries) < 32 in
// unsigned 64-bit arithmetic (so two empty maps give false), and fewer than 4
// temperature-difference rules.
bool canAddRuleForCounts(uint64_t ruleEntries, uint64_t arithmeticEntries);
bool canAddTempDiffRuleForCount(uint64_t arithmeticEntries);

// "<width> × <height>".
QString resolutionText(unsigned int width, unsigned int height);

// Camera temperature range types 1..6 (low, high in degrees Celsius); others (0, 0).
std::pair<float, float> temperatureRangeOfType(int rangeType);
// The type whose high end is the pair's high value truncated to an int; 0 when none.
int rangeTypeOfMaximum(const std::pair<float, float>& range);
// Measuring ranges by range code: 1 (-20, 150), 2 (-20, 550), 3 (-20, 1200), else (-100, 1000).
std::pair<double, double> measureRangeOfCode(int rangeCode);

// Graphics item type of a drawn rule -> rule type; unknown types give a point.
RuleTypeEnum ruleTypeFromItemType(int itemType);

// Pixel size of a report or overlay font -> point size: 42 -> 12, 85 -> 24, 148 -> 42,
// other 9.
int reportFontPointSize(int pixelSize);
int overlayFontPointSize(int pixelSize);
