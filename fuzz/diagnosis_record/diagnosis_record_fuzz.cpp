// A stored diagnosis record: its three conditions through text, substitution, evaluation and
// decision. Input: the 8712-byte record, then 5-byte entries (list 0..4 or 5 for the ambient
// temperature, then a float) for the phase temperatures; a shorter input is also refused.
#include "app/control/diagnosis/diagnosisformula.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace Tarvik;

namespace {

// Checks that two routes through a stored diagnosis record give the same outcome. One route turns
// a condition into text, substitutes values and evaluates the result; the other is the single call
// decideFormula. Bytes after the record supply the phase temperatures and also shift the canned
// variable answers, so both routes share the same inputs. The text route runs first because its
// code and flag are what the decision is compared with.
bool oneOf(int rc, std::initializer_list<int> codes)
{
    for (int c : codes)
        if (rc == c)
            return true;
    return false;
}

void require(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A record is accepted exactly when the input holds at least kDiagnosisRecordSize bytes; one
    // byte less must give no value for each of the three conditions.
    for (int which = 0; which < 3; ++which)
        require(diagnosisFormulaAt(data, size, which).has_value() == (size >= kDiagnosisRecordSize));
    require(formulaOverflowAt(data, size).has_value() == (size >= kDiagnosisRecordSize));

    // A short input is padded with zeros to a full record, so the optionals read from this copy
    // below hold a value.
    std::vector<uint8_t> record(kDiagnosisRecordSize);
    std::memcpy(record.data(), data, std::min(size, kDiagnosisRecordSize));
    PhaseTemperatureSets sets;
    uint8_t answerShift = 0;
    // An incomplete last entry is ignored: with 8720 bytes the entry at 8712 is read, and the
    // three bytes from 8717 are dropped.
    for (size_t at = kDiagnosisRecordSize; at + 5 <= size; at += 5) {
        float v;
        std::memcpy(&v, data + at + 1, sizeof v);
        // The sum wraps at 256, a multiple of the eight answers, so wrapping does not disturb the
        // choice of answer.
        answerShift = uint8_t(answerShift + data[at]);
        // A first byte of 11 gives 5 and sets the ambient temperature; when several entries do so,
        // the last one wins.
        switch (data[at] % 6) {
        case 0: sets.phase1.push_back(v); break;
        case 1: sets.phase2.push_back(v); break;
        case 2: sets.phase3.push_back(v); break;
        case 3: sets.globalRule.push_back(v); break;
        case 4: sets.other.push_back(v); break;
        default: sets.ambient = v; break;
        }
    }
    // The answers depend on the name only, so the text path (one rule for every variable)
    // and the decision must agree.
    static const char* const answers[] = {"85.2", "-3", "Error", "1e+06", "0", "x", "12.5", "-0.5"};
    FormulaCallbacks callbacks;
    callbacks.valueProvider = [answerShift](const std::string& name, int) {
        // A four-letter name with a shift of 3 gives index 7, the answer "-0.5".
        return std::string(answers[(name.size() + answerShift) % 8]);
    };

    const FormulaOverflowTable table = *formulaOverflowAt(record.data(), record.size());
    for (int which = 0; which < 3; ++which) {
        const DiagnosisFormula formula = *diagnosisFormulaAt(record.data(), record.size(), which);
        formulaHasVariable(formula, table);

        int ruleRef = 0;
        FunctionArgumentMap arguments;
        FunctionCodeMap codes;
        std::string text;
        const int textResult = formulaTokensToText(ruleRef, arguments, text, codes, formula, table);
        require(oneOf(textResult, {0, 2, 4, 10}));

        // The text path as the re-diagnosis runs it.
        int chainResult = textResult;
        bool chainHolds = false;
        // With fewer than three tokens the decision must succeed with a false flag, whatever the
        // conversion to text returned.
        if (formula.tokenCount < 3) {
            chainResult = 0;
        } else if (textResult == 0 && !text.empty()) {
            std::string computed = "untouched";
            chainResult = computeFormulaOperands(callbacks, computed, ruleRef, arguments, text, codes, sets);
            require(oneOf(chainResult, {0, 2, 10}));
            require(chainResult == 0 || computed == "untouched");
            if (chainResult == 0) {
                // Starting from true shows whether a failed evaluation changed the flag.
                bool holds = true;
                chainResult = evaluateCondition(holds, computed);
                require(oneOf(chainResult, {0, 5, 6, 7, 8}));
                require(chainResult == 0 || holds);
                chainHolds = holds;
            }
        }
        if (!text.empty()) {
            std::string out = "untouched";
            const int v = callbacks.computeOperands(out, ruleRef, text);
            require(oneOf(v, {0, 2}) && (v == 0 || out == "untouched"));
            out = "untouched";
            const int f = computeFunctionOperands(out, arguments, text, codes, sets);
            require(oneOf(f, {0, 10}) && (f == 0 || out == "untouched"));
        }

        // Both start values are tried, so a failed decision that overwrites the flag is caught
        // whichever value it writes.
        for (const bool start : {false, true}) {
            bool holds = start;
            const int decided = decideFormula(holds, formula, table, callbacks, sets);
            require(oneOf(decided, {0, 2, 4, 5, 6, 7, 8, 10}));
            require(decided == 0 || holds == start);
            require(decided == chainResult && (decided != 0 || holds == chainHolds));
        }
    }
    for (int code = 0; code <= 7; ++code) {
        const std::optional<float> v = formulaFunctionValue(code, sets);
        // The temperatures come from raw float bits and may be NaN or infinite, yet a returned
        // function value must be finite.
        require(!v || std::isfinite(*v));
    }
    return 0;
}
