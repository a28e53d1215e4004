/*
 * Turns the stored token records of a diagnosis condition into readable text and decides whether
 * the condition holds. Bytes become tokens, formulaTokenSequence puts them in key order, and
 * formulaPieces names them; both the text functions and decideFormula start from these pieces. For
 * a decision, variables are replaced by the answers of a callback and functions by values computed
 * from the phase temperature sets, and the resulting text goes through lex and Parser. The
 * computeOperands family does the same replacement on a text that was already built. A map from
 * order key to function code ties the two halves together: it is filled in key order and used up
 * in that same order, so values must be asked for from left to right.
 */
#include "app/control/diagnosis/diagnosisformula.h"

#include "core/units/units.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace Tarvik {

namespace {

// Reading byte by byte keeps the stored little-endian order independent of the host's byte order
// and of the alignment of p.
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// The casts come before the shifts so that a top byte of 128 or more is not shifted into the sign
// bit of an int.
uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

} // namespace

// ---- stored records ----

FormulaToken FormulaToken::fromBytes(const uint8_t* bytes)
{
    // The order key is in bytes 0 and 1, the kind in byte 2 and the value from byte 8 on. The
    // value bytes stay raw here, because their meaning depends on the kind.
    FormulaToken t;
    t.orderKey = le16(bytes);
    t.kind = bytes[2];
    std::memcpy(t.reserved, bytes + 3, sizeof t.reserved);
    std::memcpy(t.value, bytes + 8, sizeof t.value);
    return t;
}

// The accessors from here on read the same value bytes in different ways and do not check the
// kind; the caller must. Value bytes 05 00 02 00 are rule 5 with variable 2 (MinT) in a variable
// token, but function 5 with 2 arguments in a function token.
int16_t FormulaToken::ruleReference() const { return int16_t(le16(value)); }
int16_t FormulaToken::variableCode() const { return int16_t(le16(value + 2)); }
uint8_t FormulaToken::variableFlag() const { return value[4]; }
double FormulaToken::number() const
{
    const uint64_t bits = uint64_t(le32(value)) | uint64_t(le32(value + 4)) << 32;
    double d;
    // The bits are copied rather than read through a cast pointer, which the aliasing rules
    // forbid.
    std::memcpy(&d, &bits, sizeof d);
    return d;
}
int32_t FormulaToken::operatorCode() const { return int32_t(le32(value)); }
uint16_t FormulaToken::functionCode() const { return le16(value); }
uint16_t FormulaToken::argumentCount() const { return le16(value + 2); }
// The same two bytes as argumentCount: the count belongs to the function token, the word to each
// argument token that follows it.
uint16_t FormulaToken::argumentWord() const { return le16(value + 2); }
uint8_t FormulaToken::argumentByte() const { return value[4]; }

DiagnosisFormula DiagnosisFormula::fromBytes(const uint8_t* bytes)
{
    // An 8-byte head is followed by the slots. They are decoded whatever tokenCount says;
    // formulaTokenSequence later picks the ones in use. The buffer length is not checked here, so
    // callers such as diagnosisFormulaAt have to do it.
    DiagnosisFormula f;
    f.overflowSelector = bytes[0];
    f.tokenCount = bytes[1];
    std::memcpy(f.reserved, bytes + 2, sizeof f.reserved);
    for (int i = 0; i < kSlots; ++i)
        f.tokens[i] = FormulaToken::fromBytes(bytes + 8 + std::size_t(i) * FormulaToken::kSize);
    return f;
}

FormulaOverflowTable FormulaOverflowTable::fromBytes(const uint8_t* bytes)
{
    FormulaOverflowTable t;
    for (int i = 0; i < 390; ++i)
        t.tokens[i] = FormulaToken::fromBytes(bytes + std::size_t(i) * FormulaToken::kSize);
    return t;
}

std::optional<DiagnosisFormula> diagnosisFormulaAt(const uint8_t* record, std::size_t size, int which)
{
    // The size of a whole record is required whichever condition is asked for, so a short buffer
    // is refused before an offset is applied to it.
    if (!record || size < kDiagnosisRecordSize || which < 0 || which > 2)
        return std::nullopt;
    return DiagnosisFormula::fromBytes(record + kConditionOffsets[which]);
}

std::optional<FormulaOverflowTable> formulaOverflowAt(const uint8_t* record, std::size_t size)
{
    if (!record || size < kDiagnosisRecordSize)
        return std::nullopt;
    return FormulaOverflowTable::fromBytes(record + kOverflowTableOffset);
}

std::vector<FormulaToken> formulaTokenSequence(const DiagnosisFormula& formula, const FormulaOverflowTable& overflow)
{
    // The map sorts by order key, so the slots may be stored in any order. emplace keeps the first
    // token of a repeated key, which lets a slot of the record win over one of the overflow block.
    // The pointers refer to the two arguments and are followed before the function returns.
    std::map<uint16_t, const FormulaToken*> byKey;
    // The count may exceed the slots of the record, the rest then being in the overflow table; the
    // limit keeps the loop inside the array.
    const int inRecord = std::min<int>(formula.tokenCount, DiagnosisFormula::kSlots);
    for (int i = 0; i < inRecord; ++i)
        byKey.emplace(formula.tokens[i].orderKey, &formula.tokens[i]);
    const int selector = formula.overflowSelector;
    // With another selector the overflow part is left out without an error, and the sequence ends
    // with the record's own tokens.
    if (formula.tokenCount > DiagnosisFormula::kSlots && selector >= 1 && selector <= 3) {
        // Selector 1 names the last block, 3 the first.
        const int first = (3 - selector) * FormulaOverflowTable::kBlockSlots;
        // The whole block is offered, not just the number of tokens missing from the record; slots
        // that repeat a key add nothing.
        for (int i = first; i < first + FormulaOverflowTable::kBlockSlots; ++i)
            byKey.emplace(overflow.tokens[i].orderKey, &overflow.tokens[i]);
    }
    std::vector<FormulaToken> sequence;
    sequence.reserve(byKey.size());
    for (const auto& entry : byKey)
        sequence.push_back(*entry.second);
    return sequence;
}

// ---- names ----

const char* formulaVariableName(int code)
{
    // Codes start at 1, so code 1 is "MaxT" at index 0; codes outside the table give null, which
    // callers turn into an error.
    static const char* const names[] = {"MaxT", "MinT", "AverageT", "CentralT"};
    return code >= 1 && code <= 4 ? names[code - 1] : nullptr;
}

const char* formulaOperatorText(int code)
{
    // The order matters beyond this table: codes 1 to 6 are the comparisons for formulaPieces, and
    // 11 to 14 the brackets and logical operators for operandEnds. Moving an entry would also
    // change the meaning of stored conditions.
    static const char* const texts[] = {">", "<", "=", "!=", ">=", "<=", "+", "-", "*", "/", "(", ")", "&&", "||"};
    return code >= 1 && code <= 14 ? texts[code - 1] : nullptr;
}

const char* formulaFunctionKey(int code)
{
    static const char* const keys[] = {"InPhaseTempDifName", "InPhaseTempRelatDifName", "DifPhaseTempDifName",
                                       "DifPhaseTempRelatDifName", "OfbHQPmIEQofyYDuH"};
    return code >= 1 && code <= 5 ? keys[code - 1] : nullptr;
}

std::string formulaFunctionDisplayName(int code)
{
    // The name follows the current translation, and nameTable asks for it in the same way. A text
    // built under one language is therefore recognised by the substitution only while the same
    // names are in force.
    const char* key = formulaFunctionKey(code);
    if (!key)
        return {};
    const QString name = QCoreApplication::translate("QObject", key);
    return name.isEmpty() ? std::string(key) : name.toStdString();
}

namespace {

// One piece of a condition's text: plain text (a number or an operator), or a variable or
// function whose value replaces its name.
struct Piece
{
    enum Type { Plain, Variable, Function } type = Plain;
    std::string text;
    // Filled for variables only: the rule passed to the value provider.
    int rule = 0;
    // Its meaning depends on the piece: a variable, function or operator code, and 0 for a number.
    // Compare it only after checking type.
    int code = 0;
    bool comparison = false;
    bool numeric = false; // a number token, its value:
    double number = 0;
};

std::string numberText(double d)
{
    char buffer[64];
    // Keeps four significant digits and ignores the locale: 36.789 becomes "36.79" and 12345.6
    // becomes "1.235e+04", a form lex can read back. The decision works on this text too, so a
    // threshold takes part with the same four digits.
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, 4);
    return std::string(buffer, res.ptr);
}

// The walk shared by the text and the decision. Returns 0, 2, 4 or 10 with the pieces of the
// tokens before the failing one.
int formulaPieces(std::vector<Piece>& pieces, int& ruleRef, FunctionArgumentMap& arguments, FunctionCodeMap& codes,
                  const std::vector<FormulaToken>& sequence)
{
    // Only codes starts afresh; pieces and arguments are added to, so callers that want one
    // formula alone pass them in empty.
    codes.clear();
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        const FormulaToken& t = sequence[i];
        switch (t.kind) {
        case FormulaToken::Variable: {
            // Overwritten by each variable, so after the walk it holds the rule of the last one,
            // even if that variable's code is then refused.
            ruleRef = t.ruleReference();
            const char* name = formulaVariableName(t.variableCode());
            if (!name)
                return FormulaBadVariable;
            pieces.push_back({Piece::Variable, name, t.ruleReference(), t.variableCode(), false});
            // MaxT also leaves a marker in the function map. computeFunctionValue drops such
            // markers before it takes an entry, so they do not shift the order of the real
            // functions.
            if (t.variableCode() == 1)
                codes[t.orderKey] = GlobalRuleMaxT;
            break;
        }
        case FormulaToken::Number:
            pieces.push_back({Piece::Plain, numberText(t.number()), 0, 0, false, true, t.number()});
            break;
        case FormulaToken::Operator: {
            const char* text = formulaOperatorText(t.operatorCode());
            if (!text)
                return FormulaBadOperator;
            pieces.push_back({Piece::Plain, text, 0, t.operatorCode(), t.operatorCode() <= 6});
            break;
        }
        case FormulaToken::Function: {
            const int code = t.functionCode();
            if (!formulaFunctionKey(code))
                return FormulaNoData;
            pieces.push_back({Piece::Function, formulaFunctionDisplayName(code), 0, code, false});
            codes[t.orderKey] = code;
            std::vector<FormulaArgument> list;
            // The tokens after a function are its arguments, whatever their kind. Moving i here
            // keeps them from becoming pieces: a function at index 3 with 2 arguments takes 4 and
            // 5, and the walk goes on at 6. A sequence that ends early gives a shorter list.
            for (int n = t.argumentCount(); n > 0 && i + 1 < sequence.size(); --n) {
                ++i;
                list.push_back({sequence[i].argumentWord(), sequence[i].argumentByte()});
            }
            // Stored even when the list is empty, because computeFunctionValue refuses a function
            // whose key is missing from this map.
            arguments[t.orderKey] = std::move(list);
            break;
        }
        // Tokens of other kinds add nothing to the text and are not an error.
        default:
            break;
        }
    }
    return FormulaOk;
}

} // namespace

int formulaTokensToText(int& ruleRef, FunctionArgumentMap& arguments, std::string& text, FunctionCodeMap& codes,
                        const DiagnosisFormula& formula, const FormulaOverflowTable& overflow)
{
    std::vector<Piece> pieces;
    const int rc = formulaPieces(pieces, ruleRef, arguments, codes, formulaTokenSequence(formula, overflow));
    // The text is appended to, not replaced, and without separators: MaxT, ">" and 80 give
    // "MaxT>80". After an error it still receives the pieces that came before the failing token.
    for (const Piece& p : pieces)
        text += p.text;
    return rc;
}

namespace {

// What a comparison's operand stands for, which decides how a constant compared with it is
// shown in another unit: a temperature (the four variables, the highest temperature), a
// temperature difference (the two difference functions), or anything else (the relative
// differences, in per cent).
enum class OperandKind { Temperature, Difference, Other };

OperandKind operandKind(const Piece& p)
{
    if (p.type == Piece::Variable || (p.type == Piece::Function && p.code == 5))
        return OperandKind::Temperature;
    if (p.type == Piece::Function && (p.code == 1 || p.code == 3))
        return OperandKind::Difference;
    return OperandKind::Other;
}

// Whether the piece beside index i in the direction (-1, +1) ends the operand there: none, a
// bracket or a logical operator (an arithmetic operator makes the operand an expression).
bool operandEnds(const std::vector<Piece>& pieces, std::size_t i, int direction)
{
    // Signed arithmetic, so that the place before index 0 is -1 and not a huge unsigned number.
    const std::ptrdiff_t next = std::ptrdiff_t(i) + direction;
    if (next < 0 || std::size_t(next) >= pieces.size())
        return true;
    const Piece& p = pieces[std::size_t(next)];
    return p.type == Piece::Plain && !p.numeric && p.code >= 11 && p.code <= 14;
}

} // namespace

int formulaTokensToDisplayText(std::string& text, const DiagnosisFormula& formula, const FormulaOverflowTable& overflow,
                               int unit)
{
    std::vector<Piece> pieces;
    int ruleRef = 0;
    FunctionArgumentMap arguments;
    FunctionCodeMap codes;
    const int rc = formulaPieces(pieces, ruleRef, arguments, codes, formulaTokenSequence(formula, overflow));
    // A constant compared with a single temperature or difference is shown in the unit.
    for (std::size_t k = 1; k + 1 < pieces.size(); ++k) {
        if (!pieces[k].comparison)
            continue;
        // Tries the constant on the right of the comparison first, then on the left, so "MaxT>80"
        // and "80<MaxT" are both handled.
        for (const auto& [constant, operand] : {std::pair<std::size_t, std::size_t>{k + 1, k - 1}, {k - 1, k + 1}}) {
            Piece& number = pieces[constant];
            // Both sides are checked outwards from the comparison. In "MaxT-5>80" the operand next
            // to ">" is 5 with a "-" before it, so it is part of an expression and 80 keeps its
            // stored unit.
            const int away = constant > k ? 1 : -1;
            if (!number.numeric || !operandEnds(pieces, constant, away) || !operandEnds(pieces, operand, -away))
                continue;
            const OperandKind kind = operandKind(pieces[operand]);
            // Conversion starts from the stored number, not from its rounded text. A difference
            // needs its own conversion, because the zero offset between two temperature scales
            // must not be added to it.
            if (kind == OperandKind::Temperature)
                number.text = numberText(convertTemperature(number.number, 0, unit));
            else if (kind == OperandKind::Difference)
                number.text = numberText(convertTemperatureDifference(number.number, 0, unit));
        }
    }
    for (const Piece& p : pieces)
        text += p.text;
    return rc;
}

bool formulaHasVariable(const DiagnosisFormula& formula, const FormulaOverflowTable& overflow)
{
    for (const FormulaToken& t : formulaTokenSequence(formula, overflow))
        if (t.kind == FormulaToken::Variable && t.variableFlag() == 0)
            return true;
    return false;
}

// ---- function values ----

namespace {

bool finiteSet(const std::vector<float>& set)
{
    // True for an empty set, so a missing phase does not spoil the others.
    return std::all_of(set.begin(), set.end(), [](float v) { return std::isfinite(v); });
}

// Both helpers dereference the result, so the set must not be empty.
float setMax(const std::vector<float>& set) { return *std::max_element(set.begin(), set.end()); }
float setMin(const std::vector<float>& set) { return *std::min_element(set.begin(), set.end()); }

// The three phase sets, or none when all are empty or one holds a non-finite value.
bool phasesUsable(const PhaseTemperatureSets& s)
{
    if (s.phase1.empty() && s.phase2.empty() && s.phase3.empty())
        return false;
    return finiteSet(s.phase1) && finiteSet(s.phase2) && finiteSet(s.phase3);
}

std::optional<float> finiteOrNone(float v)
{
    // The difference or quotient of finite floats can still overflow or divide by zero; such a
    // result becomes "no value".
    return std::isfinite(v) ? std::optional<float>(v) : std::nullopt;
}

} // namespace

// The largest spread within one phase: {50, 42} and {47} give 8 and 0, so 8. A phase with a single
// value counts as 0, unlike in the relative form below.
std::optional<float> samePhaseTemperDiff(const PhaseTemperatureSets& s)
{
    if (!phasesUsable(s))
        return std::nullopt;
    std::optional<float> best;
    for (const auto* set : {&s.phase1, &s.phase2, &s.phase3}) {
        if (set->empty())
            continue;
        const float d = setMax(*set) - setMin(*set);
        if (!best || d > *best)
            best = d;
    }
    // phasesUsable has made sure that at least one phase is not empty, so best is set here.
    return finiteOrNone(*best);
}

std::optional<float> samePhaseRelaTemperDiff(const PhaseTemperatureSets& s)
{
    if (!phasesUsable(s) || !std::isfinite(s.ambient))
        return std::nullopt;
    std::optional<float> best;
    for (const auto* set : {&s.phase1, &s.phase2, &s.phase3}) {
        // A phase needs two values to have a relative spread; if none has two, there is no result.
        if (set->size() < 2)
            continue;
        const float mx = setMax(*set);
        // The spread is set against the rise of the hottest value over the ambient temperature: 60
        // and 50 at ambient 20 give 10 / 40 = 0.25, returned as 25 per cent.
        const float r = (mx - setMin(*set)) / std::fabs(mx - s.ambient);
        if (!std::isfinite(r))
            return std::nullopt; // the hottest value equals the ambient temperature
        if (!best || r > *best)
            best = r;
    }
    if (!best)
        return std::nullopt;
    return finiteOrNone(*best * 100.0f);
}

// Compares the hottest value of each phase: maxima 60, 52 and 55 give 60 - 52 = 8. Empty phases
// are left out, and at least two must remain.
std::optional<float> interphaseTemperDiff(const PhaseTemperatureSets& s)
{
    if (!phasesUsable(s))
        return std::nullopt;
    std::vector<float> maxima;
    for (const auto* set : {&s.phase1, &s.phase2, &s.phase3})
        if (!set->empty())
            maxima.push_back(setMax(*set));
    if (maxima.size() < 2)
        return std::nullopt;
    return finiteOrNone(setMax(maxima) - setMin(maxima));
}

std::optional<float> interphaseRelaTemperDiff(const PhaseTemperatureSets& s)
{
    const std::optional<float> d = interphaseTemperDiff(s);
    if (!d || !std::isfinite(s.ambient))
        return std::nullopt;
    float h = -INFINITY;
    for (const auto* set : {&s.phase1, &s.phase2, &s.phase3})
        if (!set->empty())
            h = std::max(h, setMax(*set));
    // With the difference 8, the hottest value 60 and ambient 20 this is 8 / 40 * 100 = 20. A
    // hottest value equal to the ambient temperature divides by zero, and finiteOrNone turns that
    // into no value.
    return finiteOrNone(*d / std::fabs(h - s.ambient) * 100.0f);
}

std::optional<float> highestTemper(const PhaseTemperatureSets& s)
{
    std::optional<float> best;
    // Unlike the phase functions, this one also takes in the globalRule and other sets. One
    // non-finite value in a set gives no result at all, and so do five empty sets.
    for (const auto* set : {&s.phase1, &s.phase2, &s.phase3, &s.globalRule, &s.other}) {
        if (set->empty())
            continue;
        if (!finiteSet(*set))
            return std::nullopt;
        const float m = setMax(*set);
        if (!best || m > *best)
            best = m;
    }
    return best;
}

std::optional<float> globalRuleMaxT(const PhaseTemperatureSets& s)
{
    if (s.globalRule.empty() || !finiteSet(s.globalRule))
        return std::nullopt;
    return setMax(s.globalRule);
}

std::optional<float> formulaFunctionValue(int code, const PhaseTemperatureSets& sets)
{
    switch (code) {
    case SamePhaseTemperDiff: return samePhaseTemperDiff(sets);
    case SamePhaseRelaTemperDiff: return samePhaseRelaTemperDiff(sets);
    case InterphaseTemperDiff: return interphaseTemperDiff(sets);
    case InterphaseRelaTemperDiff: return interphaseRelaTemperDiff(sets);
    case HighestTemper: return highestTemper(sets);
    case GlobalRuleMaxT: return globalRuleMaxT(sets);
    default: return std::nullopt;
    }
}

// ---- substitution ----

bool isNumberText(const std::string& text)
{
    if (text.empty())
        return false;
    // The loop starts at the second character, and a character after "-" passes too. "-5.2" is
    // accepted and "5e3" is not, but so is "--5", which is why decideFormula also applies
    // isSingleNumber.
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || c == '.' || text[i - 1] == '-'))
            return false;
    }
    return true;
}

namespace {

struct NameEntry
{
    std::string name;
    bool function = false;
    int code = 0;
};

std::vector<NameEntry> nameTable()
{
    std::vector<NameEntry> names;
    for (int code = 1; code <= 4; ++code)
        names.push_back({formulaVariableName(code), false, code});
    for (int code = 1; code <= 5; ++code)
        names.push_back({formulaFunctionDisplayName(code), true, code});
    return names;
}

// The longest name at `pos`, or nullptr.
const NameEntry* nameAt(const std::vector<NameEntry>& names, const std::string& text, std::size_t pos)
{
    const NameEntry* best = nullptr;
    // The longest match wins, so a name that begins with another name is not cut short. Empty
    // names are passed over because they would match everywhere without moving the caller forward.
    for (const NameEntry& n : names)
        if (!n.name.empty() && text.compare(pos, n.name.size(), n.name) == 0 && (!best || n.name.size() > best->name.size()))
            best = &n;
    return best;
}

bool hasComparison(const std::vector<NameEntry>& names, const std::string& text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        // Names are stepped over whole, so a "<", ">" or "=" inside a translated name is not taken
        // for a comparison. "!=" is found through its "=".
        if (const NameEntry* n = nameAt(names, text, pos)) {
            pos += n->name.size();
            continue;
        }
        const char c = text[pos++];
        if (c == '<' || c == '>' || c == '=')
            return true;
    }
    return false;
}

int variableAnswer(std::string& out, const FormulaCallbacks::Provider& provider, const std::string& name, int rule)
{
    // No provider, the answer "Error" and an answer that is not a number text all end in the same
    // code, and out is then left as it was.
    if (!provider)
        return FormulaBadVariable;
    std::string answer = provider(name, rule);
    if (answer == "Error" || !isNumberText(answer))
        return FormulaBadVariable;
    out = std::move(answer);
    return FormulaOk;
}

// Which names may be replaced; a name of the other sort is an error, not left in place.
enum class Substitute { Variables, Functions, Both };

// The pointers a mode does not use may be null: callbacks is needed for variables, arguments and
// sets for functions. One ruleRef serves every variable of the text, whereas decideFormula passes
// each variable its own rule.
int substitute(Substitute mode, const FormulaCallbacks* callbacks, std::string& out, int ruleRef,
               const FunctionArgumentMap* arguments, const std::string& text, const FunctionCodeMap* codes,
               const PhaseTemperatureSets* sets)
{
    const std::vector<NameEntry> names = nameTable();
    // A text without a comparison is handed back unchanged and counts as a success, even if it
    // contains names.
    if (!hasComparison(names, text)) {
        out = text;
        return FormulaOk;
    }
    // A copy, because computeFunctionValue uses entries up and the caller's map must stay intact.
    FunctionCodeMap working = codes ? *codes : FunctionCodeMap{};
    std::string result;
    for (std::size_t pos = 0; pos < text.size();) {
        const NameEntry* n = nameAt(names, text, pos);
        if (!n) {
            result += text[pos++];
            continue;
        }
        pos += n->name.size();
        if (!n->function) {
            if (mode == Substitute::Functions)
                return FormulaNoData;
            std::string answer;
            if (const int rc = variableAnswer(answer, callbacks->valueProvider, n->name, ruleRef))
                return rc;
            result += answer;
        } else {
            if (mode == Substitute::Variables)
                return FormulaBadVariable;
            if (const int rc = computeFunctionValue(result, working, *arguments, *sets, n->code))
                return rc;
        }
    }
    // out is written only on success; an error part way through leaves it alone.
    out = std::move(result);
    return FormulaOk;
}

} // namespace

int FormulaCallbacks::computeOperands(std::string& out, int ruleRef, const std::string& text) const
{
    return substitute(Substitute::Variables, this, out, ruleRef, nullptr, text, nullptr, nullptr);
}

int computeFunctionValue(std::string& text, FunctionCodeMap& working, const FunctionArgumentMap& arguments,
                         const PhaseTemperatureSets& sets, int code)
{
    // Takes the entry with the lowest key and expects it to match the function asked for. With {2:
    // GlobalRuleMaxT, 5: 1, 9: 3} a call for code 1 drops key 2 and uses key 5, and the next call
    // must be for code 3.
    while (!working.empty() && working.begin()->second == GlobalRuleMaxT)
        working.erase(working.begin());
    if (working.empty())
        return FormulaNoData;
    // The pair is copied, so key and entryCode stay valid after the erase.
    const auto [key, entryCode] = *working.begin();
    working.erase(working.begin());
    // The argument list must exist under this key, but its contents do not enter the value, which
    // comes from the sets alone.
    if (entryCode != code || !arguments.count(key))
        return FormulaNoData;
    const std::optional<float> value = formulaFunctionValue(code, sets);
    if (!value)
        return FormulaNoData;
    // Six significant digits with "." whatever the locale, as lex expects. A negative value may
    // follow an operator directly: "5--3" is read as 5 - (-3).
    text += QString::number(double(*value), 'g', 6).toStdString();
    return FormulaOk;
}

int computeFunctionOperands(std::string& out, const FunctionArgumentMap& arguments, const std::string& text,
                            const FunctionCodeMap& codes, const PhaseTemperatureSets& sets)
{
    return substitute(Substitute::Functions, nullptr, out, 0, &arguments, text, &codes, &sets);
}

int computeFormulaOperands(const FormulaCallbacks& callbacks, std::string& out, int ruleRef,
                           const FunctionArgumentMap& arguments, const std::string& text, const FunctionCodeMap& codes,
                           const PhaseTemperatureSets& sets)
{
    return substitute(Substitute::Both, &callbacks, out, ruleRef, &arguments, text, &codes, &sets);
}

// ---- evaluation ----

namespace {

enum class Tok { Number, True, False, Plus, Minus, Star, Slash, LParen, RParen, And, Or, Lt, Le, Gt, Ge, Eq, Ne, End };

struct Token
{
    Tok kind;
    // Meaningful for Number tokens only.
    double value = 0.0;
};

// Plain range tests, so that the process locale cannot change what counts as a digit or a letter.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// The longest leading decimal number of `text`, in the C locale whatever the process locale.
double readNumber(const std::string& text)
{
    // Created once and kept for the run. strtod_l stops at the first character that does not fit,
    // so the run of digits "1.2.3" reads as 1.2.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(text.c_str(), nullptr, cLocale);
}

// False for text the evaluator does not read.
bool lex(const std::string& s, std::vector<Token>& tokens)
{
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') {
            ++i;
        } else if (isDigit(c)) {
            // A number has to start with a digit: ".5" reaches the default case below and is
            // refused.
            std::size_t j = i;
            while (j < n && (isDigit(s[j]) || s[j] == '.'))
                ++j;
            // The exponent belongs to the number only if a digit follows. In "2e" the "e" is left
            // over and then refused as an unknown word.
            if (j < n && (s[j] == 'e' || s[j] == 'E')) {
                std::size_t k = j + 1;
                if (k < n && (s[k] == '+' || s[k] == '-'))
                    ++k;
                if (k < n && isDigit(s[k])) {
                    while (k < n && isDigit(s[k]))
                        ++k;
                    j = k;
                }
            }
            tokens.push_back({Tok::Number, readNumber(s.substr(i, j - i))});
            i = j;
        } else if (isLetter(c)) {
            std::size_t j = i;
            while (j < n && (isLetter(s[j]) || isDigit(s[j])))
                ++j;
            const std::string word = s.substr(i, j - i);
            // Only these two words are known, so a name that was not replaced by a value makes the
            // whole text unreadable.
            if (word == "True")
                tokens.push_back({Tok::True});
            else if (word == "False")
                tokens.push_back({Tok::False});
            else
                return false;
            i = j;
        } else {
            const char d = i + 1 < n ? s[i + 1] : '\0';
            Tok kind;
            std::size_t length = 1;
            switch (c) {
            case '+': kind = Tok::Plus; break;
            case '-': kind = Tok::Minus; break;
            case '*': kind = Tok::Star; break;
            case '/': kind = Tok::Slash; break;
            case '(': kind = Tok::LParen; break;
            case ')': kind = Tok::RParen; break;
            case '=': kind = Tok::Eq; break;
            // The two-character forms are tested first; otherwise "<=" would fall apart into "<"
            // and "=". Equality is a single "=", so "==" gives two tokens, which the parser
            // rejects.
            case '<': kind = d == '=' ? Tok::Le : Tok::Lt; length = d == '=' ? 2 : 1; break;
            case '>': kind = d == '=' ? Tok::Ge : Tok::Gt; length = d == '=' ? 2 : 1; break;
            case '!':
                if (d != '=')
                    return false;
                kind = Tok::Ne, length = 2;
                break;
            case '&':
                if (d != '&')
                    return false;
                kind = Tok::And, length = 2;
                break;
            case '|':
                if (d != '|')
                    return false;
                kind = Tok::Or, length = 2;
                break;
            default:
                return false;
            }
            tokens.push_back({kind});
            i += length;
        }
    }
    // The closing End token lets the parser look at the current token without checking the length,
    // and means the list is not empty after a success.
    tokens.push_back({Tok::End});
    return true;
}

struct Value
{
    bool isTruth = false;
    bool truth = false;
    double number = 0.0;

    static Value ofTruth(bool t) { return {true, t, 0.0}; }
    static Value ofNumber(double d) { return {false, false, d}; }
    // A bare number holds only when it is above zero: "2" holds, "0" and "-1" do not, and neither
    // does a NaN.
    bool holds() const { return isTruth ? truth : number > 0.0; }
};

bool isRelation(Tok k) { return k == Tok::Lt || k == Tok::Le || k == Tok::Gt || k == Tok::Ge || k == Tok::Eq || k == Tok::Ne; }

bool compare(Tok op, double a, double b)
{
    switch (op) {
    case Tok::Lt: return a < b;
    case Tok::Le: return a <= b;
    case Tok::Gt: return a > b;
    case Tok::Ge: return a >= b;
    case Tok::Eq: return a == b;
    default: return a != b;
    }
}

// Recursive descent over the tokens; every operand is evaluated (no short cut), so an error
// anywhere in the text is found. Nesting is bounded so no text exhausts the stack.
class Parser
{
public:
    explicit Parser(const std::vector<Token>& tokens) : m_tokens(tokens) {}

    int run(bool& holds)
    {
        Value v;
        if (!condition(v))
            return m_error;
        // Anything left after a complete condition, as in "1 2" or "3>2)", is an error. holds is
        // written only on success.
        if (peek() != Tok::End)
            return FormulaSyntaxError;
        holds = v.holds();
        return FormulaOk;
    }

private:
    // Open brackets and leading signs count together against this limit, since both make the
    // parser call itself.
    static constexpr int kMaxDepth = 256;

    Tok peek() const { return m_tokens[m_pos].kind; }
    const Token& next() { return m_tokens[m_pos++]; }
    // Returns false so that a parse step can record the code and give up in one statement.
    bool fail(int code)
    {
        m_error = code;
        return false;
    }
    // Arithmetic and comparisons take numbers only; "(1<2)+3" ends here.
    bool needNumber(const Value& v) { return v.isTruth ? fail(FormulaSyntaxError) : true; }
    bool enter() { return ++m_depth > kMaxDepth ? fail(FormulaSyntaxError) : true; }

    // The weakest binding level; below it come conjunction, chain, sum, product, unary and
    // primary. Without a "||" the value passes through with its type, which is what lets "(2+3)*4"
    // calculate with a bracket.
    bool condition(Value& v)
    {
        if (!conjunction(v))
            return false;
        while (peek() == Tok::Or) {
            next();
            Value r;
            if (!conjunction(r))
                return false;
            // r has already been parsed at this point, so the short cut of "||" skips no part of
            // the text.
            v = Value::ofTruth(v.holds() || r.holds());
        }
        return true;
    }

    bool conjunction(Value& v)
    {
        if (!chain(v))
            return false;
        while (peek() == Tok::And) {
            next();
            Value r;
            if (!chain(r))
                return false;
            v = Value::ofTruth(v.holds() && r.holds());
        }
        return true;
    }

    bool chain(Value& v)
    {
        Value operands[3];
        Tok ops[2];
        if (!sum(operands[0]))
            return false;
        int count = 0;
        while (isRelation(peek())) {
            // Two comparisons at most, as in "10<x<20". The third operator is refused before it is
            // read, which also keeps both arrays within bounds.
            if (count == 2)
                return fail(FormulaTooManyComparisons);
            ops[count] = next().kind;
            if (!sum(operands[++count]))
                return false;
        }
        // Without a comparison the operand goes up unchanged, as a number or a truth value.
        if (count == 0) {
            v = operands[0];
            return true;
        }
        for (int i = 0; i <= count; ++i)
            if (!needNumber(operands[i]))
                return false;
        if (count == 2) {
            const auto upward = [](Tok k) { return k == Tok::Lt || k == Tok::Le; };
            const auto downward = [](Tok k) { return k == Tok::Gt || k == Tok::Ge; };
            // Both operators of a chain must point the same way: "10<15<=20" is allowed, "10<15>5"
            // is not, nor is a chain with "=" or "!=".
            if (!((upward(ops[0]) && upward(ops[1])) || (downward(ops[0]) && downward(ops[1]))))
                return fail(FormulaMixedChain);
        }
        // A NaN, for instance from 0/0, would make a comparison come out false, or true for "!=",
        // without notice; it is reported as an error instead.
        for (int i = 0; i <= count; ++i)
            if (std::isnan(operands[i].number))
                return fail(FormulaNotANumber);
        bool result = true;
        // Compares neighbours: "10<15<20" tests 10<15 and 15<20.
        for (int i = 0; i < count; ++i)
            result = result && compare(ops[i], operands[i].number, operands[i + 1].number);
        v = Value::ofTruth(result);
        return true;
    }

    bool sum(Value& v)
    {
        if (!product(v))
            return false;
        // The loop works from the left: "10-4-3" is (10-4)-3 = 3.
        while (peek() == Tok::Plus || peek() == Tok::Minus) {
            const bool plus = next().kind == Tok::Plus;
            Value r;
            if (!product(r) || !needNumber(v) || !needNumber(r))
                return false;
            v = Value::ofNumber(plus ? v.number + r.number : v.number - r.number);
        }
        return true;
    }

    bool product(Value& v)
    {
        if (!unary(v))
            return false;
        while (peek() == Tok::Star || peek() == Tok::Slash) {
            const bool times = next().kind == Tok::Star;
            Value r;
            if (!unary(r) || !needNumber(v) || !needNumber(r))
                return false;
            // Division by zero is not an error here. 1/0 is infinite and compares as such, while
            // 0/0 is a NaN that chain reports.
            v = Value::ofNumber(times ? v.number * r.number : v.number / r.number);
        }
        return true;
    }

    bool unary(Value& v)
    {
        if (peek() != Tok::Plus && peek() != Tok::Minus)
            return primary(v);
        const bool minus = next().kind == Tok::Minus;
        // Calls itself for repeated signs, so "--3" is 3. The depth is taken back only on success,
        // because a failure ends the parse anyway.
        if (!enter() || !unary(v) || !needNumber(v))
            return false;
        --m_depth;
        if (minus)
            v.number = -v.number;
        return true;
    }

    bool primary(Value& v)
    {
        const Token& t = next();
        switch (t.kind) {
        case Tok::Number: v = Value::ofNumber(t.value); return true;
        case Tok::True: v = Value::ofTruth(true); return true;
        case Tok::False: v = Value::ofTruth(false); return true;
        case Tok::LParen:
            // A bracket starts again at the weakest level, so it can hold a whole condition or
            // just a sum.
            if (!enter() || !condition(v))
                return false;
            if (peek() != Tok::RParen)
                return fail(FormulaSyntaxError);
            next();
            --m_depth;
            return true;
        default:
            --m_pos; // never step past the end token
            return fail(FormulaSyntaxError);
        }
    }

    // A reference, so the token list must outlive the parser.
    const std::vector<Token>& m_tokens;
    std::size_t m_pos = 0;
    int m_depth = 0;
    int m_error = FormulaSyntaxError;
};

// An answer that is one number with an optional leading "-".
bool isSingleNumber(const std::string& text)
{
    std::vector<Token> tokens;
    if (!lex(text, tokens))
        return false;
    // lex has added at least the End token, so tokens[0] exists. "-5" gives Minus, Number, End: i
    // is 1 and the size 3. "5-3" gives four tokens and fails.
    std::size_t i = tokens[0].kind == Tok::Minus ? 1 : 0;
    return tokens.size() == i + 2 && tokens[i].kind == Tok::Number;
}

} // namespace

int evaluateCondition(bool& holds, const std::string& text)
{
    std::vector<Token> tokens;
    if (!lex(text, tokens))
        return FormulaSyntaxError;
    // Only the End token: an empty or blank text is a condition that does not hold, not an error.
    if (tokens.size() == 1) {
        holds = false;
        return FormulaOk;
    }
    return Parser(tokens).run(holds);
}

int decideFormula(bool& holds, const DiagnosisFormula& formula, const FormulaOverflowTable& overflow,
                  const FormulaCallbacks& callbacks, const PhaseTemperatureSets& sets)
{
    // Fewer than three tokens cannot form a comparison of two operands; such a condition does not
    // hold and is not an error.
    if (formula.tokenCount < 3) {
        holds = false;
        return FormulaOk;
    }
    std::vector<Piece> pieces;
    int lastRule = 0;
    FunctionArgumentMap arguments;
    FunctionCodeMap codes;
    if (const int rc = formulaPieces(pieces, lastRule, arguments, codes, formulaTokenSequence(formula, overflow)))
        return rc;
    const bool comparison = std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.comparison; });
    const bool named = std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.type != Piece::Plain; });
    // Names without a comparison are refused, matching the text route, where substitute would
    // leave them in place for lex to reject. Numbers alone still go on to the evaluator.
    if (named && !comparison)
        return FormulaSyntaxError;
    // Values in text order; the first failing value wins, as in the text's substitution, and
    // an answer that is not one number is then a text the evaluator cannot read.
    std::string text;
    bool unreadable = false;
    for (const Piece& p : pieces) {
        if (p.type == Piece::Variable) {
            std::string answer;
            if (const int rc = variableAnswer(answer, callbacks.valueProvider, p.text, p.rule))
                return rc;
            // Remembered rather than returned, so that the error code of a later value still comes
            // first. An answer of "--5" would otherwise be read as 5.
            unreadable = unreadable || !isSingleNumber(answer);
            text += answer;
        } else if (p.type == Piece::Function) {
            // Appends the value and uses up the next entry of the local codes map, which is why
            // the pieces must be walked in order.
            if (const int rc = computeFunctionValue(text, codes, arguments, sets, p.code))
                return rc;
        } else {
            text += p.text;
        }
    }
    if (unreadable)
        return FormulaSyntaxError;
    // Example: MaxT, ">" and 80 with the answer "85.5" become "85.5>80", and the condition holds.
    return evaluateCondition(holds, text);
}

} // namespace Tarvik
