// Condition texts: evaluation and the substitution of variables and functions.
#include "app/control/diagnosis/diagnosisformula.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace Tarvik;

namespace {

// Treats the input as a condition text, evaluates it as it is, then substitutes variables and
// functions, first together and then separately. A return code outside the set listed for its call
// aborts, as does a failed substitution that changed its output. Successfully combined output goes
// back to the evaluator.
void require(bool ok)
{
    if (!ok)
        std::abort();
}

bool oneOf(int rc, std::initializer_list<int> codes)
{
    for (int c : codes)
        if (rc == c)
            return true;
    return false;
}

// Evaluates `text`; the flag is written only on success and the answer is the same twice.
int evaluate(const std::string& text)
{
    // Opposite start values expose an unwritten flag: on success both must agree, on failure a
    // stays false and b stays true.
    bool a = false, b = true;
    const int rc = evaluateCondition(a, text);
    require(oneOf(rc, {0, 5, 6, 7, 8}));
    require(evaluateCondition(b, text) == rc);
    require(rc == 0 ? a == b : !a && b);
    return rc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    evaluate(text);

    FormulaCallbacks callbacks;
    callbacks.valueProvider = [](const std::string& name, int rule) -> std::string {
        if (name == "MaxT")
            return "85.2";
        // Rule 1 gets a negative number and rule 2 a word, so one name is tried with both a number
        // and a non-number.
        if (name == "MinT")
            return rule == 1 ? "-3" : "Error";
        if (name == "AverageT")
            return "1e+06";
        return "7";
    };
    PhaseTemperatureSets sets;
    sets.phase1 = {30, 35};
    sets.phase2 = {31};
    sets.globalRule = {40};
    sets.ambient = 20;
    const FunctionCodeMap codes{{1, 1}, {2, 6}, {3, 3}, {4, 2}, {5, 5}, {6, 4}, {7, 1}};
    const FunctionArgumentMap arguments{{1, {}}, {3, {}}, {4, {{1, 2}}}, {5, {}}};

    for (int rule : {1, 2}) {
        std::string out = "untouched";
        const int rc = computeFormulaOperands(callbacks, out, rule, arguments, text, codes, sets);
        require(oneOf(rc, {0, 2, 10}));
        if (rc == 0)
            evaluate(out);
        else
            require(out == "untouched");
    }
    std::string out = "untouched";
    const int v = callbacks.computeOperands(out, 1, text);
    // Variables alone may fail with 2 and functions alone with 10, which is why the combined call
    // above accepts both.
    require(oneOf(v, {0, 2}) && (v == 0 || out == "untouched"));
    out = "untouched";
    const int f = computeFunctionOperands(out, arguments, text, codes, sets);
    require(oneOf(f, {0, 10}) && (f == 0 || out == "untouched"));
    return 0;
}
