// Function values over the phase temperatures and the substitution of values into
// condition texts.
#include "tests/app/control/diagnosis/formula_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include <cmath>
#include <limits>

using namespace Tarvik;

namespace {

std::string valueText(int code, const PhaseTemperatureSets& sets)
{
    const std::optional<float> v = formulaFunctionValue(code, sets);
    return v ? QString::number(double(*v), 'g', 6).toStdString() : std::string("none");
}

PhaseTemperatureSets standardSets()
{
    PhaseTemperatureSets s;
    s.phase1 = {30, 35};
    s.phase2 = {31};
    s.ambient = 20;
    return s;
}

// Maps of one formula holding functions 1..5 at keys 10, 20, ..., 50 with a MaxT marker at 5.
FunctionCodeMap allCodes() { return {{5, 6}, {10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}}; }
FunctionArgumentMap allArguments() { return {{10, {}}, {20, {}}, {30, {}}, {40, {}}, {50, {}}}; }

std::string name(int code) { return formulaFunctionDisplayName(code); }

FormulaCallbacks provider(int* calls = nullptr)
{
    FormulaCallbacks c;
    c.valueProvider = [calls](const std::string& n, int) -> std::string {
        if (calls)
            ++*calls;
        if (n == "MaxT")
            return "85.2";
        if (n == "MinT")
            return "3.1";
        return "Error";
    };
    return c;
}

} // namespace

TEST(FunctionValues, Table)
{
    const PhaseTemperatureSets s = standardSets();
    EXPECT_EQ(valueText(1, s), "5");
    EXPECT_EQ(valueText(2, s), "33.3333");
    EXPECT_EQ(valueText(3, s), "4");
    EXPECT_EQ(valueText(4, s), "26.6667");
    EXPECT_EQ(valueText(5, s), "35");
    EXPECT_EQ(valueText(6, s), "none");
    EXPECT_EQ(valueText(0, s), "none");
    EXPECT_EQ(valueText(7, s), "none");

    PhaseTemperatureSets only2;
    only2.phase2 = {40};
    EXPECT_EQ(valueText(1, only2), "0");
    EXPECT_EQ(valueText(2, only2), "none") << "no set with two values";
    EXPECT_EQ(valueText(3, only2), "none");
    EXPECT_EQ(valueText(4, only2), "none");
    EXPECT_EQ(valueText(5, only2), "40");

    // -1 degree is a temperature, not the absence of one.
    PhaseTemperatureSets cold;
    cold.other = {-1};
    EXPECT_EQ(valueText(5, cold), "-1");
    EXPECT_EQ(valueText(1, cold), "none");

    // Relative differences whose hottest value is the ambient temperature have no data.
    PhaseTemperatureSets ambient;
    ambient.phase1 = {20, 25};
    ambient.ambient = 25;
    EXPECT_EQ(valueText(2, ambient), "none");
    ambient.phase1 = {25};
    ambient.phase2 = {20};
    EXPECT_EQ(valueText(4, ambient), "none");
    EXPECT_EQ(valueText(3, ambient), "5");
    ambient.phase1 = {25, 25};
    EXPECT_EQ(valueText(2, ambient), "none") << "0/0";

    // Code 2 takes the largest ratio, also when it comes later; negative ratios are kept.
    PhaseTemperatureSets ratios;
    ratios.phase1 = {10, 12};
    ratios.phase3 = {30, 40};
    ratios.ambient = 20;
    EXPECT_EQ(valueText(2, ratios), "50");
    ratios.phase3.clear();
    EXPECT_EQ(valueText(2, ratios), "25");

    PhaseTemperatureSets global;
    global.globalRule = {7, 9};
    EXPECT_EQ(valueText(6, global), "9");
    EXPECT_EQ(valueText(5, global), "9");
    EXPECT_EQ(valueText(1, global), "none");

    PhaseTemperatureSets broken = standardSets();
    broken.phase2.push_back(std::numeric_limits<float>::quiet_NaN());
    for (int code = 1; code <= 5; ++code)
        EXPECT_EQ(valueText(code, broken), "none") << code;
    broken = standardSets();
    broken.ambient = std::numeric_limits<float>::infinity();
    EXPECT_EQ(valueText(1, broken), "5");
    EXPECT_EQ(valueText(2, broken), "none");
}

TEST(FunctionValues, NumberText)
{
    struct Case
    {
        const char* text;
        bool number;
    };
    const Case cases[] = {{"-12.5", true}, {"37", true}, {"x", true}, {"-", true}, {"", false}, {"1e+06", false},
                          {"nan", false},  {"--5", true}, {"5-", false}, {"x5", true}, {"1.2.3", true}, {"12 ", false}};
    for (const Case& c : cases)
        EXPECT_EQ(isNumberText(c.text), c.number) << c.text;
}

TEST(Substitution, Table)
{
    const PhaseTemperatureSets sets = [] {
        PhaseTemperatureSets s;
        s.phase1 = {20, 32.3f};
        s.phase2 = {28};
        s.ambient = 10;
        return s;
    }();
    // Function 1 ("A") is 12.3, function 3 ("B") is 4.3.
    const std::string A = name(1), B = name(3);
    const FunctionArgumentMap arguments{{1, {}}, {2, {}}};
    const FunctionCodeMap codesA{{1, 1}};
    const FunctionCodeMap codesAB{{1, 1}, {2, 3}};
    const FunctionCodeMap codesMaxTA{{1, 6}, {2, 1}};

    enum Path { Variables, Functions, Both };
    struct Case
    {
        Path path;
        std::string text;
        FunctionCodeMap codes;
        int result;
        std::string out;
    };
    const Case cases[] = {
        // as the stored conditions are written
        {Variables, "MaxT>80", {}, 0, "85.2>80"},
        {Variables, "MaxT", {}, 0, "MaxT"},
        {Functions, "(" + A + ">5)&&(" + B + ">3)", codesAB, 0, "(12.3>5)&&(4.3>3)"},
        {Variables, "AverageT>80", {}, 2, "untouched"},
        // every name where it stands; signs and arithmetic kept
        {Variables, "80<MaxT", {}, 0, "80<85.2"},
        {Variables, "MaxT>80&&MinT<5", {}, 0, "85.2>80&&3.1<5"},
        {Variables, "(MaxT-MinT)*2>=1e+05", {}, 0, "(85.2-3.1)*2>=1e+05"},
        {Functions, A + ">=5", codesA, 0, "12.3>=5"},
        {Functions, A + ">-5", codesA, 0, "12.3>-5"},
        {Functions, "MinT<5", {}, 10, "untouched"},
        {Both, "MinT<5", {}, 0, "3.1<5"},
        {Both, "MaxT>80||" + A + ">10", codesMaxTA, 0, "85.2>80||12.3>10"},
        {Both, A + ">10||MaxT>80", codesMaxTA, 0, "12.3>10||85.2>80"},
        // errors
        {Variables, A + ">5", codesA, 2, "untouched"},
        {Functions, A + ">5", {}, 10, "untouched"},
        {Functions, A + ">5", {{1, 2}}, 10, "untouched"},            // code does not match the name
        {Functions, A + ">5&&" + A + ">1", codesA, 10, "untouched"}, // more names than functions
        {Both, "CentralT>1||" + A + ">5", codesA, 2, "untouched"},
        {Both, A + ">5||CentralT>1", {}, 10, "untouched"},
        // no comparison: unchanged, nothing looked up
        {Both, "MaxT+" + A, codesA, 0, "MaxT+" + A},
        {Functions, A, {}, 0, A},
        {Variables, "", {}, 0, ""},
    };
    for (const Case& c : cases) {
        int calls = 0;
        const FormulaCallbacks callbacks = provider(&calls);
        std::string out = "untouched";
        int rc = -1;
        switch (c.path) {
        case Variables: rc = callbacks.computeOperands(out, 3, c.text); break;
        case Functions: rc = computeFunctionOperands(out, arguments, c.text, c.codes, sets); break;
        case Both: rc = computeFormulaOperands(callbacks, out, 3, arguments, c.text, c.codes, sets); break;
        }
        EXPECT_EQ(rc, c.result) << c.text;
        EXPECT_EQ(out, c.out) << c.text;
        if (c.text.find_first_of("<>=") == std::string::npos) {
            EXPECT_EQ(calls, 0) << c.text;
        }
    }
}

TEST(Substitution, ProviderSeesRuleAndName)
{
    std::vector<std::pair<std::string, int>> asked;
    FormulaCallbacks c;
    c.valueProvider = [&](const std::string& n, int rule) {
        asked.emplace_back(n, rule);
        return std::string("-1");
    };
    std::string out;
    ASSERT_EQ(c.computeOperands(out, 17, "CentralT<AverageT"), 0);
    EXPECT_EQ(out, "-1<-1");
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, int>>{{"CentralT", 17}, {"AverageT", 17}}));

    FormulaCallbacks unset;
    out = "untouched";
    EXPECT_EQ(unset.computeOperands(out, 1, "MaxT>1"), 2);
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(unset.computeOperands(out, 1, "2>1"), 0) << "nothing to look up";
    EXPECT_EQ(out, "2>1");
}

TEST(Substitution, CallerMapUnchanged)
{
    const FunctionCodeMap codes = allCodes();
    const FunctionCodeMap before = codes;
    std::string out;
    ASSERT_EQ(computeFunctionOperands(out, allArguments(), name(1) + ">1&&" + name(2) + "<" + name(3), codes,
                                      standardSets()),
              0);
    EXPECT_EQ(out, "5>1&&33.3333<4");
    EXPECT_EQ(codes, before);
    // Only phase 2: the interphase differences have no data.
    PhaseTemperatureSets only2;
    only2.phase2 = {40};
    for (const int code : {3, 4}) {
        out = "untouched";
        EXPECT_EQ(computeFunctionOperands(out, allArguments(), name(code) + ">1", {{code * 10, code}}, only2), 10);
        EXPECT_EQ(out, "untouched");
    }
    std::string text = "x";
    FunctionCodeMap working = codes;
    EXPECT_EQ(computeFunctionValue(text, working, allArguments(), standardSets(), 1), 0);
    EXPECT_EQ(text, "x5");
    EXPECT_EQ(working.size(), 4u) << "the MaxT marker and the used entry are gone";
}

namespace {

// Display names with blanks, a sign and letters beyond ASCII; one name empty.
class NamesTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) != "QObject")
            return {};
        const QByteArray key(source);
        if (key == "InPhaseTempDifName")
            return QString::fromUtf8("Temperaturdifferenz in der Phase");
        if (key == "InPhaseTempRelatDifName")
            return QString::fromUtf8("Temperaturdifferenz in der Phase (relativ)");
        if (key == "DifPhaseTempDifName")
            return QString::fromUtf8("Phasen-Differenz ΔT");
        if (key == "OfbHQPmIEQofyYDuH")
            return QStringLiteral("");
        return {};
    }
};

} // namespace

TEST(Substitution, TranslatedNames)
{
    NamesTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    EXPECT_EQ(name(1), "Temperaturdifferenz in der Phase");
    EXPECT_EQ(name(3), "Phasen-Differenz ΔT");
    EXPECT_EQ(name(4), "Interphase relative temperature difference") << "not in this translator: the English text";
    EXPECT_EQ(name(5), "OfbHQPmIEQofyYDuH") << "an empty translation falls back to the key";

    using namespace FormulaBuilder;
    const Stored s = Stored::of({function(1, 2, 0), op(2, Gt), function(3, 1, 0), op(4, Minus), function(5, 3, 0),
                                 op(6, Minus), number(7, 1)});
    std::string text;
    FunctionArgumentMap arguments;
    FunctionCodeMap codes;
    int ruleRef = 0;
    ASSERT_EQ(formulaTokensToText(ruleRef, arguments, text, codes, s.formula(), s.table()), 0);
    EXPECT_EQ(text, "Temperaturdifferenz in der Phase (relativ)>Temperaturdifferenz in der Phase-Phasen-Differenz ΔT-1");
    std::string out;
    ASSERT_EQ(computeFormulaOperands(FormulaCallbacks(), out, 0, arguments, text, codes, standardSets()), 0);
    EXPECT_EQ(out, "33.3333>5-4-1");
    bool holds = false;
    EXPECT_EQ(decideFormula(holds, s.formula(), s.table(), FormulaCallbacks(), standardSets()), 0);
    EXPECT_TRUE(holds);
    QCoreApplication::removeTranslator(&translator);
}
