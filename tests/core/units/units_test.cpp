/*
 * Pins down the numeric results and texts of the unit conversions, number formatting, rule
 * descriptions and code maps. Expected values are mostly exact, because the conversions work with
 * constants cut to multiples of 1/8192 and a mathematically better formula would change the
 * results. Codes outside a table are tested as carefully as listed ones, since each function has
 * its own fallback. The locale tests set QLocale's default themselves before formatting, and the
 * rule text test also changes the stored temperature unit, which the text then follows.
 */
#include "core/settings/basesetting.h"
#include "core/units/codemaps.h"
#include "core/units/numericcast.h"
#include "core/units/units.h"
#include "tests/core/core_test_environment.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Units = InternationalSetting;

// One conversion with its expected result. The units are plain ints so that codes naming no unit,
// such as 7 and -1, can be tested too.
struct TempCase
{
    double value;
    int from;
    int to;
    double expected;
};

} // namespace

TEST(UnitsTest, ConvertTemperatureExactValues)
{
    // The offset is 273.15 and the factor 1.8, each cut down to a multiple of 1/8192: 2237644/8192
    // = 273.14990234375 and 14745/8192 = 1.7999267578125. So 25 °C becomes 25 x 1.7999267578125 +
    // 32 = 76.9981689453125 °F. The value is cut the same way: 0.00005 x 8192 = 0.4096 truncates
    // to 0. With an unknown unit on either side, or the same unit on both, the value comes back
    // untouched.
    const std::vector<TempCase> cases = {
        {25.0, Units::Celsius, Units::Kelvin, 298.14990234375},
        {25.0, Units::Celsius, Units::Fahrenheit, 76.9981689453125},
        {100.0, Units::Celsius, Units::Fahrenheit, 211.99267578125},
        {-40.0, Units::Celsius, Units::Fahrenheit, -39.9970703125},
        {0.00005, Units::Celsius, Units::Kelvin, 273.14990234375}, // quantised to 1/8192
        {0.00005, Units::Celsius, Units::Celsius, 0.00005},        // not quantised
        {300.0, Units::Kelvin, Units::Celsius, 300.0 - 273.14990234375},
        {300.0, Units::Kelvin, Units::Fahrenheit, (300.0 - 273.14990234375) * 1.7999267578125 + 32.0},
        {50.0, Units::Fahrenheit, Units::Kelvin, 18.0 / 1.7999267578125 + 273.14990234375},
        {12.5, 7, Units::Kelvin, 12.5},
        {12.5, Units::Celsius, 7, 12.5},
        {12.5, -1, Units::Celsius, 12.5},
    };
    for (const TempCase& c : cases)
        EXPECT_EQ(convertTemperature(c.value, c.from, c.to), c.expected) << c.value << " " << c.from << "->" << c.to;
    // 180 / 1.7999267578125 is not a short binary fraction, so this comparison allows a few units
    // in the last place.
    EXPECT_DOUBLE_EQ(convertTemperature(212.0, Units::Fahrenheit, Units::Celsius), 100.00406917599186);
}

TEST(UnitsTest, ConvertTemperatureSaturatesHugeAndNaN)
{
    // Beyond the int32 range of value x 8192 the truncation saturates instead of being undefined.
    const double top = static_cast<double>(static_cast<float>(2147483647.0) / 8192.0f + 273.14990234375f);
    // As a float, 2147483647 rounds to 2^31, so the saturated value is 262144 before the offset is
    // added; the lower limit gives -262144 in the same way.
    EXPECT_EQ(convertTemperature(1e12, Units::Celsius, Units::Kelvin), top);
    EXPECT_EQ(convertTemperature(-1e300, Units::Celsius, Units::Kelvin),
              static_cast<double>(-262144.0f + 273.14990234375f));
    // NaN counts as 0, which leaves just the offset.
    EXPECT_EQ(convertTemperature(std::nan(""), Units::Celsius, Units::Kelvin), static_cast<double>(273.14990234375f));
    // Halves round away from zero in both directions, unlike round-half-to-even, which would give
    // 2 and -2.
    EXPECT_EQ(NumericCast::roundToInt32(2.5f), 3);
    EXPECT_EQ(NumericCast::roundToInt32(-2.5f), -3);
    EXPECT_EQ(NumericCast::roundToInt32(std::numeric_limits<float>::infinity()), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(NumericCast::truncToInt32(-2147483649.0), std::numeric_limits<int32_t>::min());
}

TEST(UnitsTest, ConvertDifferenceLengthArea)
{
    // A difference is only scaled, without the offsets of 32 or 273.15: 10 x 1.7999267578125 =
    // 17.999267578125. Celsius and Kelvin steps are equal, so converting between them changes
    // nothing.
    EXPECT_EQ(convertTemperatureDifference(10, Units::Celsius, Units::Fahrenheit), 17.999267578125);
    EXPECT_EQ(convertTemperatureDifference(10, Units::Kelvin, Units::Fahrenheit), 17.999267578125);
    EXPECT_EQ(convertTemperatureDifference(17.999267578125, Units::Fahrenheit, Units::Kelvin), 10.0);
    EXPECT_EQ(convertTemperatureDifference(10, Units::Kelvin, Units::Celsius), 10.0);
    EXPECT_EQ(convertTemperatureDifference(10, 5, Units::Fahrenheit), 10.0);

    // Millimetres to feet uses the rounded 3.281 per 1000 mm, while metres to feet uses 1 /
    // 0.3048, about 3.28084. Routing one conversion through the other would break one of these
    // lines.
    EXPECT_DOUBLE_EQ(convertLength(1000, Units::Millimetre, Units::Foot), 3.281);
    EXPECT_DOUBLE_EQ(convertLength(1, Units::Foot, Units::Millimetre), 304.8);
    EXPECT_DOUBLE_EQ(convertLength(1, Units::Metre, Units::Foot), 1 / 0.3048);
    EXPECT_DOUBLE_EQ(convertLength(2, Units::Metre, Units::Millimetre), 2000);
    EXPECT_DOUBLE_EQ(convertLength(2, Units::Foot, Units::Metre), 0.6096);
    EXPECT_DOUBLE_EQ(convertLength(2500, Units::Millimetre, Units::Metre), 2.5);
    EXPECT_EQ(convertLength(7, 3, Units::Metre), 7.0);

    // The source unit has no effect: the input is taken as square millimetres whatever code is
    // passed, so 1e6 is 1 m² each time. An unknown target code returns the input unchanged.
    for (int ignored : {0, 1, 2, 99}) {
        EXPECT_DOUBLE_EQ(convertArea(1e6, ignored, Units::SquareMetre), 1.0);
        // The tolerance is tight enough to tell the factor 10.7639104167 from the fuller 1 /
        // 0.3048², which differs by about 1e-11.
        EXPECT_NEAR(convertArea(1e6, ignored, Units::SquareFoot), 10.7639104167, 1e-12);
        EXPECT_EQ(convertArea(1e6, ignored, Units::SquareMillimetre), 1e6);
        EXPECT_EQ(convertArea(1e6, ignored, 8), 1e6);
    }
}

TEST(UnitsTest, SymbolsAndNamesAreTheEnglishTextsOfTheirKeys)
{
    EXPECT_EQ(temperatureUnitSymbol(0), "°C");
    EXPECT_EQ(temperatureUnitSymbol(1), "K");
    EXPECT_EQ(temperatureUnitSymbol(2), "°F");
    // Unknown codes fall back to °C, Celsius, m and m². For areas that is the entry of code 1, not
    // of code 0.
    EXPECT_EQ(temperatureUnitSymbol(9), "°C");
    EXPECT_EQ(temperatureUnitName(0), "Celsius");
    EXPECT_EQ(temperatureUnitName(1), "Kelvin");
    EXPECT_EQ(temperatureUnitName(2), "Fahrenheit");
    EXPECT_EQ(temperatureUnitName(-3), "Celsius");
    EXPECT_EQ(lengthUnitSymbol(0), "m");
    EXPECT_EQ(lengthUnitSymbol(1), "ft");
    EXPECT_EQ(lengthUnitSymbol(2), "mm");
    EXPECT_EQ(lengthUnitSymbol(4), "m");
    EXPECT_EQ(areaUnitSymbol(0), "mm²");
    EXPECT_EQ(areaUnitSymbol(1), "m²");
    EXPECT_EQ(areaUnitSymbol(2), "ft²");
    EXPECT_EQ(areaUnitSymbol(5), "m²");
}

using UnitsLocaleTest = CoreSettingsTest;

TEST_F(UnitsLocaleTest, NumbersFollowTheDefaultLocale)
{
    // German uses a decimal comma and a dot between thousands. The default locale is process-wide,
    // so it stays in force until the next setDefault call.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(formatNumber(36.6, 1), "36,6");
    // The format letter does not switch to exponent notation; only the number of decimals takes
    // effect.
    EXPECT_EQ(formatNumber(36.6, 'e', 2), "36,60");
    EXPECT_EQ(formatFloat(0.25f, 2), "0,25");
    EXPECT_EQ(formatInteger(1234567), "1.234.567");
    EXPECT_EQ(formatShort(-1234), "-1.234");
    EXPECT_EQ(formatUShort(65535), "65.535");
    EXPECT_EQ(formatUInt(4000000000u), "4.000.000.000");
    // Both operands are rounded to one decimal before subtracting: 20.0 - 10.1 = 9.9, whereas
    // rounding the raw difference of 9.98 would give 10.0. The decimal comma must not disturb
    // this, hence the same check under both locales.
    EXPECT_EQ(roundedDifference(20.04f, 10.06f), 20.0f - 10.1f);
    EXPECT_EQ(temperatureValueText(36.6f, 0, 0), " 36,6");

    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(formatNumber(36.6, 1), "36.6");
    EXPECT_EQ(roundedDifference(20.04f, 10.06f), 20.0f - 10.1f);
}

TEST_F(UnitsLocaleTest, TemperatureValueTexts)
{
    QLocale::setDefault(QLocale::c());
    // The text is a comparison symbol followed by the converted value with one decimal: 36.6 x
    // 1.7999267578125 + 32 = 97.877, shown as 97.9.
    EXPECT_EQ(temperatureValueText(36.6f, 2, Units::Fahrenheit), "<97.9");
    // Code 4 yields the symbol alone, while a code outside the table, such as 7 below, yields the
    // question mark and the value.
    EXPECT_EQ(temperatureValueText(36.6f, 4, Units::Fahrenheit), "?");
    EXPECT_EQ(temperatureValueText(36.6f, 7, Units::Celsius), "?36.6");
    // The shortened offset shows in the text: 25 + 273.14990234375 = 298.1499, which rounds down
    // to 298.1.
    EXPECT_EQ(temperatureValueText(25.0f, 1, Units::Kelvin), "~298.1");
    EXPECT_EQ(temperatureValueText(25.0f, 3, Units::Fahrenheit), ">77.0");
    // Unit code 9 leaves the value unconverted, and comparison code 0 puts a space where the
    // symbol would be.
    EXPECT_EQ(temperatureValueText(-5.0f, 0, 9), " -5.0");
    EXPECT_EQ(compareSymbol(0), " ");
    EXPECT_EQ(compareSymbol(1), "~");
    EXPECT_EQ(compareSymbol(2), "<");
    EXPECT_EQ(compareSymbol(3), ">");
    EXPECT_EQ(compareSymbol(4), "?");
    EXPECT_EQ(compareSymbol(-1), "?");
}

TEST_F(UnitsLocaleTest, RuleTemperatureText)
{
    QLocale::setDefault(QLocale::c());
    RuleInfos rules;
    rules[1].strName = "P1";
    rules[2].strName = "R2";

    ArithmeticRuleInfo info;
    info.iFirstRuleId = 1;
    info.iFirstStat = ArithmeticStat_Max;
    info.iSecondRuleId = 2;
    info.iSecondStat = ArithmeticStat_Avg;
    EXPECT_EQ(ruleTemperatureText(info, rules), "P1.Max - R2.Avg");

    info.iSecondStat = 7; // no statistic name
    EXPECT_EQ(ruleTemperatureText(info, rules), "P1.Max - R2.");

    // ruleTemperatureText takes no unit argument, so the stored setting has to change before the
    // call. Rule id 100 with statistic 100 marks an operand as a constant given in Celsius: 20 x
    // 1.7999267578125 + 32 = 67.9985, shown as 68.0°F.
    ASSERT_TRUE(InternationalSetting().setTempUnit(Units::Fahrenheit));
    info.iFirstRuleId = 100;
    info.iFirstStat = 100;
    info.fFirstConst = 20.0f;
    info.iSecondStat = ArithmeticStat_Center;
    EXPECT_EQ(ruleTemperatureText(info, rules), "68.0°F - R2.Cen");

    ASSERT_TRUE(InternationalSetting().setTempUnit(Units::Kelvin));
    info.iSecondRuleId = 100;
    info.iSecondStat = 100;
    info.fSecondConst = 25.0f;
    EXPECT_EQ(ruleTemperatureText(info, rules), "293.1K - 298.1K");

    // A negative constant after the minus is bracketed (it read "R2.Max - -18.0°C"); a negative
    // first operand needs none.
    ASSERT_TRUE(InternationalSetting().setTempUnit(Units::Celsius));
    // One pair of operands with its text. An operand with rule id 100 uses its constant; for one
    // that names a rule the constant is just a placeholder.
    struct Negative
    {
        int32_t firstRule, firstStat;
        float firstConst;
        int32_t secondRule, secondStat;
        float secondConst;
        const char* text;
    };
    const Negative negatives[] = {
        {2, ArithmeticStat_Max, 0.0f, 100, 100, -18.0f, "R2.Max - (-18.0°C)"},
        {100, 100, -18.0f, 2, ArithmeticStat_Max, 0.0f, "-18.0°C - R2.Max"},
        {100, 100, -5.0f, 100, 100, -0.5f, "-5.0°C - (-0.5°C)"},
        {2, ArithmeticStat_Max, 0.0f, 100, 100, 18.0f, "R2.Max - 18.0°C"},
    };
    for (const Negative& n : negatives) {
        ArithmeticRuleInfo d;
        d.iFirstRuleId = n.firstRule;
        d.iFirstStat = n.firstStat;
        d.fFirstConst = n.firstConst;
        d.iSecondRuleId = n.secondRule;
        d.iSecondStat = n.secondStat;
        d.fSecondConst = n.secondConst;
        EXPECT_EQ(ruleTemperatureText(d, rules), QString::fromUtf8(n.text));
    }

    info.iFirstRuleId = 5; // a rule that is gone
    info.iFirstStat = ArithmeticStat_Min;
    info.iSecondRuleId = -1;
    info.iSecondStat = ArithmeticStat_Min;
    // An operand whose rule id is not in the map disappears together with its statistic, leaving
    // only the separator. That differs from an unknown statistic of an existing rule, which keeps
    // the name and the dot, as in "R2." above.
    EXPECT_EQ(ruleTemperatureText(info, rules), " - ");
}

TEST(UnitsTest, StatisticNames)
{
    EXPECT_EQ(statisticName(0), "Max");
    EXPECT_EQ(statisticName(1), "Min");
    EXPECT_EQ(statisticName(2), "Avg");
    EXPECT_EQ(statisticName(3), "Cen");
    EXPECT_EQ(statisticName(4), "");
    EXPECT_EQ(statisticName(100), "");
}

TEST(UnitsTest, RuleCountLimits)
{
    // The two counts are judged by their sum: 1 + 31 and 32 + 0 make 32 and pass, while 33 fails.
    // The pair (0, 0) is refused although its sum is small.
    EXPECT_TRUE(canAddRuleForCounts(1, 31));
    EXPECT_FALSE(canAddRuleForCounts(1, 32));
    EXPECT_TRUE(canAddRuleForCounts(32, 0));
    EXPECT_FALSE(canAddRuleForCounts(33, 0));
    EXPECT_FALSE(canAddRuleForCounts(0, 0));
    EXPECT_TRUE(canAddTempDiffRuleForCount(0));
    // The argument is the number already present, so 3 still leaves room for a fourth and 4 does
    // not.
    EXPECT_TRUE(canAddTempDiffRuleForCount(3));
    EXPECT_FALSE(canAddTempDiffRuleForCount(4));
}

TEST(UnitsTest, RangesResolutionItemTypesFontSizes)
{
    // Indexed by type. Types 0 and 7 both have the empty range, which is why the reverse lookup
    // below is tried for 1 to 6 only.
    const std::vector<std::pair<float, float>> ranges = {{0, 0},     {30, 45}, {-20, 150}, {100, 350},
                                                         {0, 400},   {0, 550}, {0, 650},   {0, 0}};
    for (int type = 0; type < 8; ++type)
        EXPECT_EQ(temperatureRangeOfType(type), ranges[static_cast<size_t>(type)]) << type;
    EXPECT_EQ(temperatureRangeOfType(-1), std::make_pair(0.0f, 0.0f));
    for (int type = 1; type <= 6; ++type)
        EXPECT_EQ(rangeTypeOfMaximum(temperatureRangeOfType(type)), type);
    // Only the maximum is looked at, with its fraction cut off: 45.9 becomes 45 and matches type
    // 1, 46.0 matches nothing, and 650.5 finds type 6 despite a minimum of 999. NaN and values too
    // large for an int give 0.
    EXPECT_EQ(rangeTypeOfMaximum({0, 45.9f}), 1);
    EXPECT_EQ(rangeTypeOfMaximum({0, 46.0f}), 0);
    EXPECT_EQ(rangeTypeOfMaximum({999, 650.5f}), 6);
    EXPECT_EQ(rangeTypeOfMaximum({0, std::nanf("")}), 0);
    EXPECT_EQ(rangeTypeOfMaximum({0, 1e30f}), 0);

    EXPECT_EQ(measureRangeOfCode(1), std::make_pair(-20.0, 150.0));
    EXPECT_EQ(measureRangeOfCode(2), std::make_pair(-20.0, 550.0));
    EXPECT_EQ(measureRangeOfCode(3), std::make_pair(-20.0, 1200.0));
    // Codes outside 1 to 3 share the fallback of -100 to 1000.
    EXPECT_EQ(measureRangeOfCode(0), std::make_pair(-100.0, 1000.0));
    EXPECT_EQ(measureRangeOfCode(4), std::make_pair(-100.0, 1000.0));

    EXPECT_EQ(resolutionText(640, 512), QString::fromUtf8("640 \u00D7 512"));

    // The types do not rise with the item numbers: 65766 maps to 5, between 65763 and 65764. Both
    // neighbours of the block, 65760 and 65768, fall back to 2, the same type that 65761 has.
    const std::vector<std::pair<int, int>> items = {{65761, 2}, {65762, 3}, {65763, 4}, {65766, 5},
                                                    {65764, 6}, {65765, 7}, {65767, 8}, {65760, 2},
                                                    {65768, 2}, {0, 2}};
    for (const auto& [item, type] : items)
        EXPECT_EQ(ruleTypeFromItemType(item), type) << item;

    for (int pixels = 0; pixels < 200; ++pixels) {
        // Only the exact heights 42, 85 and 148 have a size of their own; there is no nearest
        // match, so 41 and 43 both give 9.
        const int expected = pixels == 42 ? 12 : pixels == 85 ? 24 : pixels == 148 ? 42 : 9;
        EXPECT_EQ(reportFontPointSize(pixels), expected) << pixels;
        EXPECT_EQ(overlayFontPointSize(pixels), expected) << pixels;
    }
}

TEST(UnitsTest, CodeMapsRowByRow)
{
    // Each map over the inputs -2..10 against the listed rows and the fallback.
    for (int v = -2; v <= 10; ++v) {
        EXPECT_EQ(oneOrTwoCode(&v), v == 1 ? 1 : v == 2 ? 2 : 0) << v;
        EXPECT_EQ(oneOrTwoCode(v), oneOrTwoCode(&v)) << v;
        EXPECT_EQ(fourStepCode(&v), v == 1 ? 3 : v == 2 ? 4 : v == 3 ? 2 : 1) << v;
        // Undoes fourStepCode for inputs 1 to 3: 3 becomes 2 there and 2 becomes 3 here. A 1
        // cannot be undone, because every other input gives it, so it yields 0.
        EXPECT_EQ(fourStepCodeInverse(&v), v == 2 ? 3 : v == 3 ? 1 : v == 4 ? 2 : 0) << v;
        // Negative inputs wrap to large unsigned values, -2 to 4294967294, and so test the
        // fallback of the unsigned maps.
        const unsigned u = static_cast<unsigned>(v);
        EXPECT_EQ(isOne(&u), v == 1 ? 1 : 0) << v;
        EXPECT_EQ(isOne(u), v == 1 ? 1 : 0) << v;
        EXPECT_EQ(codeTableA(v), v == 1 ? 4 : (v == 2 || v == 3) ? 3 : v == 4 ? 2 : 1) << v;
        EXPECT_EQ(codeTableB(v), v == 2 ? 4 : v == 3 ? 2 : v == 4 ? 1 : 0) << v;
        EXPECT_EQ(codeTableC(&v), v == 2 ? 1 : v == 3 ? 6 : 0) << v;
        EXPECT_EQ(codeTableD(u), v == 2 ? 2 : v == 5 ? 3 : 1) << v;
        EXPECT_EQ(codeTableE(v), v == 2 ? 2 : 1) << v;
    }
    // A null pointer gives the same result as an unlisted value, which is 1 for fourStepCode and 0
    // for the others.
    EXPECT_EQ(oneOrTwoCode(static_cast<const int*>(nullptr)), 0);
    EXPECT_EQ(fourStepCode(nullptr), 1);
    EXPECT_EQ(fourStepCodeInverse(nullptr), 0);
    EXPECT_EQ(isOne(static_cast<const unsigned*>(nullptr)), 0);
    EXPECT_EQ(codeTableC(nullptr), 0);

    // Only the lowest byte counts: 0x7701 ends in 01, while 0x100 ends in 00.
    EXPECT_TRUE(isByteOne(1));
    EXPECT_TRUE(isByteOne(0x7701));
    EXPECT_TRUE(isByteOne(-255)); // 0xFFFFFF01
    EXPECT_FALSE(isByteOne(0x100));
    EXPECT_FALSE(isByteOne(2));

    EXPECT_EQ(splitPackedIndex(0), std::make_pair(0, 1));
    EXPECT_EQ(splitPackedIndex(8), std::make_pair(4, 1));
    EXPECT_EQ(splitPackedIndex(9), std::make_pair(4, 3));
    // The halving rounds towards minus infinity: -3 = 2 x -2 + 1, so the index is -2 with the odd
    // marker 3. Plain integer division would give -1.
    EXPECT_EQ(splitPackedIndex(-3), std::make_pair(-2, 3));
    for (unsigned n : {0u, 1u, 7u, 1000u}) {
        // Marker 1 packs to the even number 2n and marker 3 to the odd number 2n + 1; another
        // marker is answered with -1.
        EXPECT_EQ(packIndex(n, 1), static_cast<int>(2 * n));
        EXPECT_EQ(packIndex(n, 3), static_cast<int>(2 * n + 1));
        EXPECT_EQ(packIndex(n, 2), -1);
        EXPECT_EQ(splitPackedIndex(packIndex(n, 1)), std::make_pair(static_cast<int>(n), 1));
        EXPECT_EQ(splitPackedIndex(packIndex(n, 3)), std::make_pair(static_cast<int>(n), 3));
    }

    // These results follow neither rounding nor truncation of the value: 1.0 gives 0, 0.5 and 2.9
    // both give 1, and 0.85 gives 4. Keep the samples when changing the function.
    EXPECT_EQ(hundredthsCode(0.0f), 0);
    EXPECT_EQ(hundredthsCode(1.0f), 0);
    EXPECT_EQ(hundredthsCode(0.5f), 1);
    EXPECT_EQ(hundredthsCode(2.9f), 1);
    EXPECT_EQ(hundredthsCode(0.85f), 4);
    EXPECT_EQ(hundredthsCode(0.004f), 0);
    EXPECT_EQ(hundredthsCode(3.456f), 3);
    EXPECT_EQ(hundredthsCode(12.0f), 12);
    EXPECT_EQ(hundredthsCode(-2.5f), -2);

    EXPECT_EQ(scaleBy642Over1664(1664), 642u);
    // The product is formed first and the division truncates: 642000 / 1664 = 385.8 becomes 385.
    EXPECT_EQ(scaleBy642Over1664(1000), 385u);
    // The product 6420000000 is reduced to 2125032704, giving 1277062 instead of 3858173. Widening
    // the multiplication to 64 bits would change this result.
    EXPECT_EQ(scaleBy642Over1664(10000000u), (10000000u * 642u) / 1664u); // wraps in 32 bits
}
