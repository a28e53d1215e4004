// Diagnosis conditions stored in offline pictures: the token records, their text, the
// substitution of rule values and function values into that text, and the decision of the
// resulting condition.
//
// Everything here is a pure function over its arguments. The stored bytes and the texts come
// from picture files and are treated as outside input: every function returns one of the
// documented result codes for any input and never reads past what it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tarvik {

// Result codes shared by the functions below.
enum FormulaResult : int {
    FormulaOk = 0,
    FormulaBadVariable = 2,      // unknown variable code; a value the provider cannot give
    FormulaBadOperator = 4,      // unknown operator code
    FormulaTooManyComparisons = 5,
    FormulaMixedChain = 6,       // a chain mixing directions, or "=" / "!=" in a chain
    FormulaSyntaxError = 7,      // text the evaluator cannot read, nesting too deep
    FormulaNotANumber = 8,       // a comparison with a NaN operand
    FormulaNoData = 10,          // unknown function code; a function without data
};

// One 16-byte token slot, decoded little-endian. The 8 value bytes are kept as stored and
// read by kind.
struct FormulaToken
{
    enum Kind : uint8_t { Variable = 1, Number = 2, Operator = 3, Function = 4 };

    uint16_t orderKey = 0;
    uint8_t kind = 0;
    uint8_t reserved[5] = {};
    uint8_t value[8] = {};

    static constexpr std::size_t kSize = 16;
    // Decodes kSize bytes.
    static FormulaToken fromBytes(const uint8_t* bytes);

    int16_t ruleReference() const;  // variable: bytes 8-9
    int16_t variableCode() const;   // variable: bytes 10-11
    uint8_t variableFlag() const;   // variable: byte 12
    double number() const;          // number: bytes 8-15
    int32_t operatorCode() const;   // operator: bytes 8-11
    uint16_t functionCode() const;  // function: bytes 8-9
    uint16_t argumentCount() const; // function: bytes 10-11
    uint16_t argumentWord() const;  // any token used as an argument: bytes 10-11
    uint8_t argumentByte() const;   // any token used as an argument: byte 12
};
static_assert(sizeof(FormulaToken) == 16, "a token slot is 16 bytes");

// One stored condition: selector, token count and 50 token slots (808 bytes).
struct DiagnosisFormula
{
    uint8_t overflowSelector = 0; // 1, 2 or 3 names an overflow block; anything else none
    uint8_t tokenCount = 0;
    uint8_t reserved[6] = {};
    FormulaToken tokens[50];

    static constexpr std::size_t kSize = 808;
    static constexpr int kSlots = 50;
    static DiagnosisFormula fromBytes(const uint8_t* bytes);
};
static_assert(sizeof(DiagnosisFormula) == 808, "a stored condition is 808 bytes");

// The overflow slots shared by the three conditions of a picture: three blocks of 130.
struct FormulaOverflowTable
{
    FormulaToken tokens[390];

    static constexpr std::size_t kSize = 6240;
    static constexpr int kBlockSlots = 130;
    static FormulaOverflowTable fromBytes(const uint8_t* bytes);
};
static_assert(sizeof(FormulaOverflowTable) == 6240, "the overflow table is 6240 bytes");

// Byte layout of the offline diagnosis record as stored.
constexpr std::size_t kDiagnosisRecordSize = 8712;
constexpr std::size_t kConditionOffsets[3] = {24, 832, 1640};
constexpr std::size_t kOverflowTableOffset = 2472;
enum DiagnosisCondition : int { EmergencyCondition = 0, SevereCondition = 1, GeneralCondition = 2 };

// Condition `which` (0 emergency, 1 severe, 2 general) of a stored diagnosis record; empty
// for a record shorter than kDiagnosisRecordSize, a null record or another `which`.
std::optional<DiagnosisFormula> diagnosisFormulaAt(const uint8_t* record, std::size_t size, int which);
std::optional<FormulaOverflowTable> formulaOverflowAt(const uint8_t* record, std::size_t size);

// The tokens of a condition in order-key order: min(count, 50) record slots, then, for a
// count above 50, the 130 slots of the selected overflow block; of two slots with one key
// the first wins. Tokens of kind 0 or of an unknown kind keep their place.
std::vector<FormulaToken> formulaTokenSequence(const DiagnosisFormula& formula, const FormulaOverflowTable& overflow);

// What is kept of an argument token of a function.
struct FormulaArgument
{
    uint16_t word = 0;
    uint8_t byte = 0;
    bool operator==(const FormulaArgument& o) const { return word == o.word && byte == o.byte; }
};
using FunctionArgumentMap = std::map<int, std::vector<FormulaArgument>>;
// Order key -> function code 1..5, or 6 for a "MaxT" variable.
using FunctionCodeMap = std::map<int, int>;

enum FormulaFunction : int {
    SamePhaseTemperDiff = 1,
    SamePhaseRelaTemperDiff = 2,
    InterphaseTemperDiff = 3,
    InterphaseRelaTemperDiff = 4,
    HighestTemper = 5,
    GlobalRuleMaxT = 6,
};

// Name of variable code 1..4 ("MaxT", "MinT", "AverageT", "CentralT"); nullptr otherwise.
const char* formulaVariableName(int code);
// Text of operator code 1..14; nullptr otherwise.
const char* formulaOperatorText(int code);
// Translation key of function code 1..5; nullptr otherwise.
const char* formulaFunctionKey(int code);
// Display name of function code 1..5 in the interface language (context "QObject"); the key
// itself when the translation is empty; empty for another code.
std::string formulaFunctionDisplayName(int code);

// Appends the text of the condition. Returns 0, or 2 (unknown variable code), 4 (unknown
// operator code) or 10 (unknown function code) with the text of the tokens before the failing
// one. `ruleRef` becomes the rule reference of the last variable (untouched without one);
// `codes` is cleared and filled; `arguments` gains or replaces the lists of the functions.
int formulaTokensToText(int& ruleRef, FunctionArgumentMap& arguments, std::string& text, FunctionCodeMap& codes,
                        const DiagnosisFormula& formula, const FormulaOverflowTable& overflow);

// The same text with the constants that a condition compares with one temperature (a variable,
// the highest temperature) or one temperature difference (the two difference functions) shown
// in the temperature unit (0 Celsius, 1 Kelvin, 2 Fahrenheit): a condition stores them in
// degrees Celsius. Constants in expressions and beside the relative differences (per cent)
// stay as stored. The result code of formulaTokensToText.
int formulaTokensToDisplayText(std::string& text, const DiagnosisFormula& formula, const FormulaOverflowTable& overflow,
                               int unit);

// True when a variable token has flag byte 0.
bool formulaHasVariable(const DiagnosisFormula& formula, const FormulaOverflowTable& overflow);

// The temperatures a group of pictures supplies to the functions.
struct PhaseTemperatureSets
{
    std::vector<float> phase1;
    std::vector<float> phase2;
    std::vector<float> phase3;
    std::vector<float> globalRule;
    std::vector<float> other;
    float ambient = 0.0f;
};

// The function values, in single precision. Empty means no data: no set to compute from, a
// set holding a non-finite temperature, or a non-finite result (a relative difference whose
// hottest value equals the ambient temperature).
std::optional<float> samePhaseTemperDiff(const PhaseTemperatureSets& sets);
std::optional<float> samePhaseRelaTemperDiff(const PhaseTemperatureSets& sets);
std::optional<float> interphaseTemperDiff(const PhaseTemperatureSets& sets);
std::optional<float> interphaseRelaTemperDiff(const PhaseTemperatureSets& sets);
std::optional<float> highestTemper(const PhaseTemperatureSets& sets);
std::optional<float> globalRuleMaxT(const PhaseTemperatureSets& sets);
// Function code 1..6; empty for another code.
std::optional<float> formulaFunctionValue(int code, const PhaseTemperatureSets& sets);

// A value answer: length 1 whatever it holds; otherwise every character after the first is a
// digit, a "." or follows a "-". An empty text is not a number.
bool isNumberText(const std::string& text);

// The providers of rule values. The first slot answers (variable name, rule reference) with
// the value as a decimal text or "Error"; the other two are consulted by no operation.
struct FormulaCallbacks
{
    using Provider = std::function<std::string(const std::string&, int)>;
    Provider valueProvider;
    Provider secondProvider;
    Provider thirdProvider;

    // Replaces every variable name of `text` by the provider's answer for `ruleRef`, so every
    // variable of the text is looked up for that one rule (the text carries no rule per
    // variable; decideFormula binds each variable to its own rule). A text without a
    // comparison operator comes back unchanged and the provider is not called. Returns 2 for
    // an answer "Error" or one isNumberText rejects, a function name in the text or an unset
    // provider. `out` is written only on 0.
    int computeOperands(std::string& out, int ruleRef, const std::string& text) const;
};

// One function of computeFunctionOperands: takes the next entry of code 1..5 from `working`
// (code-6 entries are dropped on the way), checks that it is `code` and that its key is in
// `arguments`, and appends its value as Qt's 'g' format with 6 digits. Returns 10 for no
// entry, another code, a missing key or no data.
int computeFunctionValue(std::string& text, FunctionCodeMap& working, const FunctionArgumentMap& arguments,
                         const PhaseTemperatureSets& sets, int code);

// Replaces every function display name of `text` (longest match, in text order) by its value;
// works on a copy of `codes`. A text without a comparison operator comes back unchanged.
// Returns 10 for a function without data, a name that does not match the next function code,
// or a variable name. `out` is written only on 0.
int computeFunctionOperands(std::string& out, const FunctionArgumentMap& arguments, const std::string& text,
                            const FunctionCodeMap& codes, const PhaseTemperatureSets& sets);

// Both substitutions in one pass (variables through the provider for the one `ruleRef`,
// functions through their values); the first error in the text wins. `out` is written only
// on 0.
int computeFormulaOperands(const FormulaCallbacks& callbacks, std::string& out, int ruleRef,
                           const FunctionArgumentMap& arguments, const std::string& text, const FunctionCodeMap& codes,
                           const PhaseTemperatureSets& sets);

// Decides a condition of numbers, arithmetic (+ - * / and brackets, IEEE double), comparisons
// (< <= > >= = !=, chains of two in one direction), "&&" (binding tighter) and "||", True and
// False. A number where a truth value is needed holds when above 0. Returns 0, 5 (three or
// more comparisons in a chain), 6 (a chain mixing directions or using "=" / "!="), 7 (text it
// cannot read, a truth value in arithmetic or a comparison, nesting deeper than 256) or 8 (a
// comparison with a NaN operand). An empty or blank text gives 0 and false. `holds` is
// written only on 0.
int evaluateCondition(bool& holds, const std::string& text);

// The complete decision of a stored condition: the condition as the user sees it, each
// variable with the value of its own rule, each number as its shown text, each function as
// its shown value. A count below 3 gives 0 and false. Returns the codes of the functions
// above. `holds` is written only on 0.
int decideFormula(bool& holds, const DiagnosisFormula& formula, const FormulaOverflowTable& overflow,
                  const FormulaCallbacks& callbacks, const PhaseTemperatureSets& sets);

} // namespace Tarvik
