// Texts and decisions do not depend on the process locale or Qt's default locale.
#include "tests/app/control/diagnosis/formula_builder.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <cstdlib>

using namespace Tarvik;
using namespace FormulaBuilder;

namespace {

// Texts of every step: stored numbers, function values, substitution and evaluation.
std::vector<std::string> transcript()
{
    std::vector<std::string> lines;
    std::string text;
    Stored::of({number(1, 0.5), op(2, Plus), number(3, 100000), op(4, Plus), number(5, -3), op(6, Plus),
                number(7, 2.71828), op(8, Gt), number(9, 1234.5678)})
        .text(text);
    lines.push_back(text);

    PhaseTemperatureSets sets;
    sets.phase1 = {30, 35};
    sets.phase2 = {31};
    sets.ambient = 20;
    FunctionCodeMap codes{{1, 2}, {2, 4}};
    FunctionArgumentMap arguments{{1, {}}, {2, {}}};
    FormulaCallbacks callbacks;
    callbacks.valueProvider = [](const std::string&, int) { return std::string("85.2"); };
    std::string out;
    computeFormulaOperands(callbacks, out, 1, arguments,
                           formulaFunctionDisplayName(2) + ">0.5&&" + formulaFunctionDisplayName(4) + "<MaxT", codes,
                           sets);
    lines.push_back(out);

    for (const char* condition : {"0.5>0.4", "1e+05>6", "1,5>1", "2.5e-1=0.25", "33.3333>33.3332"}) {
        bool holds = false;
        const int rc = evaluateCondition(holds, condition);
        lines.push_back(std::string(condition) + " " + std::to_string(rc) + (holds ? " true" : " false"));
    }
    return lines;
}

} // namespace

// The whole suite also runs with LC_ALL=de_DE.UTF-8 (the application object takes the
// environment's locale, and Qt's default locale follows it): every table then holds as well.
TEST(FormulaLocale, SuiteRunsInTheRequestedLocale)
{
    const char* lcAll = std::getenv("LC_ALL");
    if (!lcAll || std::string(lcAll).rfind("de_DE", 0) != 0)
        GTEST_SKIP() << "not the German run";
    char probe[32];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    EXPECT_STREQ(probe, "0,5");
    EXPECT_EQ(QLocale().decimalPoint(), QChar(','));
}

TEST(FormulaLocale, GermanLocaleChangesNothing)
{
    const std::vector<std::string> expected{
        "0.5+1e+05+-3+2.718>1235",
        "33.3333>0.5&&26.6667<85.2",
        "0.5>0.4 0 true",
        "1e+05>6 0 true",
        "1,5>1 7 false",
        "2.5e-1=0.25 0 true",
        "33.3333>33.3332 0 true",
    };
    EXPECT_EQ(transcript(), expected);

    const QLocale previousDefault;
    const char* previous = std::getenv("LC_ALL");
    const std::string previousLcAll = previous ? previous : "";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    if (!std::setlocale(LC_ALL, "")) {
        previous ? setenv("LC_ALL", previousLcAll.c_str(), 1) : unsetenv("LC_ALL");
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    char probe[32];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    EXPECT_STREQ(probe, "0,5") << "the German locale is active";
    EXPECT_EQ(QLocale().toString(0.5), "0,5");

    EXPECT_EQ(transcript(), expected);

    QLocale::setDefault(previousDefault);
    previous ? setenv("LC_ALL", previousLcAll.c_str(), 1) : unsetenv("LC_ALL");
    std::setlocale(LC_ALL, "C");
}
