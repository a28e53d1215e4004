/*
 * Converts stored temperatures, lengths and areas to display units, formats them in the default
 * locale and builds the texts for measuring rules, ranges and dates. A shown temperature passes
 * through convertTemperature and then formatNumber, and the unit symbol is a separate lookup that
 * the caller adds. Rule texts are put together from operandText and differenceText, and a constant
 * operand reads its unit from the settings on each call. The remaining functions are fixed tables
 * and limits that depend on their arguments alone.
 */
#include "core/units/units.h"

#include "core/settings/basesetting.h"
#include "core/units/numericcast.h"

#include <QChar>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace {

// Both constants are whole multiples of 1/8192 (2237644 / 8192 and 14745 / 8192), so float and
// double hold them exactly and the two pairs have equal values. Change them only together, or
// results will depend on which direction is converted.
constexpr double kKelvinOffset = 273.14990234375;  // 273.15 held as a float
constexpr double kFahrenheitScale = 1.7999267578125; // 1.8 rounded down to 1/8192
constexpr float kKelvinOffsetF = 273.14990234375f;
constexpr float kFahrenheitScaleF = 1.7999267578125f;

QString trObject(const char* key)
{
    return QCoreApplication::translate("QObject", key);
}

bool isUnit(int unit)
{
    return unit >= 0 && unit <= 2;
}

// A Celsius value as the picture records hold it: truncated to 1/8192, as a float.
float quantisedCelsius(double celsius)
{
    // 36.6 times 8192 is 299827.2, cut to 299827, which gives about 36.59998. The cast helper
    // keeps the step defined when the product leaves the int32 range.
    return static_cast<float>(NumericCast::truncToInt32(celsius * 8192.0)) * (1.0f / 8192.0f);
}

} // namespace

double convertTemperature(double value, int fromUnit, int toUnit)
{
    // After this test each case has just two possible targets, so the second return in a case
    // needs no check. Equal units return the value without the 1/8192 truncation.
    if (fromUnit == toUnit || !isUnit(fromUnit) || !isUnit(toUnit))
        return value;
    switch (fromUnit) {
    case InternationalSetting::Celsius:
        if (toUnit == InternationalSetting::Kelvin)
            return static_cast<double>(quantisedCelsius(value) + kKelvinOffsetF);
        // Celsius is the only source unit that is truncated and computed in single precision; 100
        // gives 211.99267578125, shown as 212.0 with one decimal. Converting back therefore need
        // not return the exact starting value.
        return static_cast<double>(quantisedCelsius(value) * kFahrenheitScaleF + 32.0f);
    case InternationalSetting::Kelvin:
        if (toUnit == InternationalSetting::Celsius)
            return value - kKelvinOffset;
        return (value - kKelvinOffset) * kFahrenheitScale + 32.0;
    default: // Fahrenheit
        if (toUnit == InternationalSetting::Celsius)
            return (value - 32.0) / kFahrenheitScale;
        return (value - 32.0) / kFahrenheitScale + kKelvinOffset;
    }
}

// The offsets cancel out in a difference, so Celsius and Kelvin share one scale and 10 degrees of
// either become about 18 in Fahrenheit. Using convertTemperature here would wrongly add 32 or
// 273.15.
double convertTemperatureDifference(double difference, int fromUnit, int toUnit)
{
    const bool fromCelsiusOrKelvin = fromUnit == InternationalSetting::Celsius || fromUnit == InternationalSetting::Kelvin;
    const bool toCelsiusOrKelvin = toUnit == InternationalSetting::Celsius || toUnit == InternationalSetting::Kelvin;
    if (fromCelsiusOrKelvin && toUnit == InternationalSetting::Fahrenheit)
        return difference * kFahrenheitScale;
    if (fromUnit == InternationalSetting::Fahrenheit && toCelsiusOrKelvin)
        return difference / kFahrenheitScale;
    return difference;
}

// The strings are translation keys, not symbols. Any unit number other than Kelvin or Fahrenheit
// gets the Celsius entry.
QString temperatureUnitSymbol(int unit)
{
    switch (unit) {
    case InternationalSetting::Kelvin:
        return trObject("xYyCxaTr");
    case InternationalSetting::Fahrenheit:
        return trObject("DegreeF");
    default:
        return trObject("DegreeC");
    }
}

QString temperatureUnitName(int unit)
{
    switch (unit) {
    case InternationalSetting::Kelvin:
        return trObject("degree KelvinName");
    case InternationalSetting::Fahrenheit:
        return trObject("Fahrenheit degreeName");
    default:
        return trObject("CentigradeName");
    }
}

// Foot to millimetre and back is not an exact round trip: 1 foot gives 304.8, and 304.8 times
// 0.003281 gives about 1.00005. Convert from the stored value each time and not from one already
// converted.
double convertLength(double value, int fromUnit, int toUnit)
{
    if (fromUnit == toUnit || !isUnit(fromUnit) || !isUnit(toUnit))
        return value;
    switch (fromUnit) {
    case InternationalSetting::Metre:
        return toUnit == InternationalSetting::Foot ? value / 0.3048 : value * 1000.0;
    case InternationalSetting::Foot:
        return toUnit == InternationalSetting::Metre ? value * 0.3048 : value * 304.8;
    default: // millimetre
        return toUnit == InternationalSetting::Metre ? value / 1000.0 : value * 0.003281;
    }
}

QString lengthUnitSymbol(int unit)
{
    switch (unit) {
    case InternationalSetting::Foot:
        return QStringLiteral("ft");
    case InternationalSetting::Millimetre:
        return QStringLiteral("mm");
    default:
        return QStringLiteral("m");
    }
}

// One million square millimetres give 1 square metre or about 10.76 square feet.
double convertArea(double squareMillimetres, int /*ignored*/, int toUnit)
{
    switch (toUnit) {
    case InternationalSetting::SquareMetre:
        return squareMillimetres * 1e-6;
    case InternationalSetting::SquareFoot:
        return squareMillimetres * 1.07639104167e-5;
    default:
        return squareMillimetres;
    }
}

QString areaUnitSymbol(int unit)
{
    switch (unit) {
    case InternationalSetting::SquareMillimetre:
        return trObject("MmSquarediuVaJgFEpX");
    case InternationalSetting::SquareFoot:
        return trObject("FtSquaredjlOBhbMwV");
    default:
        return trObject("MSquaredvoOkclKZhr");
    }
}

// A default-constructed QLocale takes the program's default locale at the time of the call, so the
// decimal sign and digit grouping vary. The text can only be read back with the same locale, as
// roundedDifference does.
QString formatNumber(double value, int decimals)
{
    return QLocale().toString(value, 'f', decimals);
}

QString formatNumber(double value, char /*unusedFormat*/, int decimals)
{
    return formatNumber(value, decimals);
}

QString formatFloat(float value, int decimals)
{
    return formatNumber(static_cast<double>(value), decimals);
}

QString formatInteger(int value)
{
    return QLocale().toString(value);
}

QString formatShort(short value)
{
    return QLocale().toString(value);
}

QString formatUShort(unsigned short value)
{
    return QLocale().toString(value);
}

QString formatUInt(unsigned int value)
{
    return QLocale().toString(value);
}

// Makes a shown difference agree with the two shown values: 36.66 and 36.54 appear as 36.7 and
// 36.5, so the result is 0.2, while the plain difference of 0.12 would appear as 0.1.
float roundedDifference(float a, float b)
{
    const QLocale locale;
    return locale.toFloat(formatFloat(a, 1)) - locale.toFloat(formatFloat(b, 1));
}

std::string compareSymbol(int valueFlag)
{
    switch (valueFlag) {
    case 0:
        return " ";
    case 1:
        return "~";
    case 2:
        return "<";
    case 3:
        return ">";
    default:
        return "?";
    }
}

QString temperatureValueText(float celsius, int valueFlag, int tempUnit)
{
    QString text = QString::fromStdString(compareSymbol(valueFlag));
    // Flag 4 leaves just the "?" from compareSymbol. Flag 0 still puts a space in front of the
    // number, and flag 2 with 150 degrees Celsius gives "<150.0" where the locale uses a point.
    if (valueFlag != 4)
        text += formatNumber(convertTemperature(celsius, InternationalSetting::Celsius, tempUnit), 1);
    return text;
}

QString statisticName(int statistic)
{
    switch (statistic) {
    case ArithmeticStat_Max:
        return QStringLiteral("Max");
    case ArithmeticStat_Min:
        return QStringLiteral("Min");
    case ArithmeticStat_Avg:
        return QStringLiteral("Avg");
    case ArithmeticStat_Center:
        return QStringLiteral("Cen");
    default:
        return QString();
    }
}

namespace {

QString operandText(int32_t ruleId, int32_t statistic, float constant, const RuleInfos& rules)
{
    // The constant is tested first, so a constant operand's rule id is never looked at. Its value
    // is held in Celsius and converted to the unit currently set.
    if (statistic == ArithmeticStat_Constant) {
        const int unit = InternationalSetting().tempUnit();
        return formatNumber(convertTemperature(constant, InternationalSetting::Celsius, unit), 1)
            + temperatureUnitSymbol(unit);
    }
    // A negative id has to stop here, because the cast below would turn -1 into 4294967295 and
    // search for that key.
    if (ruleId < 0)
        return QString();
    const auto found = rules.find(static_cast<uint32_t>(ruleId));
    if (found == rules.end())
        return QString();
    return QString::fromStdString(found->second.strName) + QLatin1Char('.') + statisticName(statistic);
}

} // namespace

// Both the ASCII hyphen and U+2212 are tested because the operand was formatted by a locale, and
// some locales write the minus sign as U+2212.
QString differenceText(const QString& first, const QString& second)
{
    // A negative subtrahend in brackets: "R2.Max - (-18.0°C)", never "R2.Max - -18.0°C".
    const bool negative = second.startsWith(QLatin1Char('-')) || second.startsWith(QChar(0x2212));
    return first + QStringLiteral(" - ") + (negative ? QLatin1Char('(') + second + QLatin1Char(')') : second);
}

// An operand that cannot be resolved is empty but the separator stays, so a missing first rule
// gives " - R2.Max".
QString ruleTemperatureText(const ArithmeticRuleInfo& info, const RuleInfos& rules)
{
    return differenceText(operandText(info.iFirstRuleId, info.iFirstStat, info.fFirstConst, rules),
                          operandText(info.iSecondRuleId, info.iSecondStat, info.fSecondConst, rules));
}

bool canAddRuleForCounts(uint64_t ruleEntries, uint64_t arithmeticEntries)
{
    // One rule entry is left out of the count: with a single rule entry, 31 arithmetic entries
    // still pass and 32 do not.
    return ruleEntries - 1u + arithmeticEntries < 32u;
}

bool canAddTempDiffRuleForCount(uint64_t arithmeticEntries)
{
    return arithmeticEntries < 4u;
}

QString resolutionText(unsigned int width, unsigned int height)
{
    // The plain placeholders write the numbers without the locale's digit grouping, so 1280 never
    // becomes "1,280".
    return QStringLiteral("%1 %2 %3").arg(width).arg(QChar(0x00D7)).arg(height);
}

std::pair<float, float> temperatureRangeOfType(int rangeType)
{
    switch (rangeType) {
    case 1:
        return {30.0f, 45.0f};
    case 2:
        return {-20.0f, 150.0f};
    case 3:
        return {100.0f, 350.0f};
    case 4:
        return {0.0f, 400.0f};
    case 5:
        return {0.0f, 550.0f};
    case 6:
        return {0.0f, 650.0f};
    default:
        return {0.0f, 0.0f};
    }
}

// Finds the type again from the high end alone, which works because the six maxima in
// temperatureRangeOfType differ. A new type needs a maximum of its own and an entry in both
// functions. The pair (0, 0) of an unknown type gives 0 again.
int rangeTypeOfMaximum(const std::pair<float, float>& range)
{
    switch (NumericCast::truncToInt32(range.second)) {
    case 45:
        return 1;
    case 150:
        return 2;
    case 350:
        return 3;
    case 400:
        return 4;
    case 550:
        return 5;
    case 650:
        return 6;
    default:
        return 0;
    }
}

// These codes are a different numbering from the types above: code 2 reaches 550 here, while type
// 2 ends at 150.
std::pair<double, double> measureRangeOfCode(int rangeCode)
{
    switch (rangeCode) {
    case 1:
        return {-20.0, 150.0};
    case 2:
        return {-20.0, 550.0};
    case 3:
        return {-20.0, 1200.0};
    default:
        return {-100.0, 1000.0};
    }
}

RuleTypeEnum ruleTypeFromItemType(int itemType)
{
    switch (itemType) {
    case 65762:
        return RuleType_Line;
    case 65763:
        return RuleType_Rectangle;
    case 65766:
        return RuleType_Polygon;
    case 65764:
        return RuleType_Ellipse;
    case 65765:
        return RuleType_Circle;
    case 65767:
        return RuleType_Polyline;
    default: // 65761 (point) and unknown items
        return RuleType_Point;
    }
}

// Only the listed sizes match, with no rounding to the nearest: 84 gives 9, not 24.
int reportFontPointSize(int pixelSize)
{
    switch (pixelSize) {
    case 42:
        return 12;
    case 85:
        return 24;
    case 148:
        return 42;
    default:
        return 9;
    }
}

int overlayFontPointSize(int pixelSize)
{
    return reportFontPointSize(pixelSize);
}

QString shortDateTimeText(const QDateTime& time, const QLocale& locale)
{
    // Every run of exactly two year letters becomes four (quoted literal text aside, which no
    // locale's short form holds for the year).
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    // The lookarounds in the pattern leave a format that already has "yyyy" alone, while
    // "dd.MM.yy" becomes "dd.MM.yyyy". Order of the parts and separators stay those of the locale.
    QString format = locale.dateTimeFormat(QLocale::ShortFormat);
    format.replace(twoDigitYear, QStringLiteral("yyyy"));
    return locale.toString(time, format);
}
