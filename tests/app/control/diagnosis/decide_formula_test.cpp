// The decision of stored conditions: each variable with its own rule, and agreement with the
// text path (text, substitution, evaluation) and with a direct evaluation of random
// expression trees.
#include "tests/app/control/diagnosis/formula_builder.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>

using namespace Tarvik;
using namespace FormulaBuilder;

namespace {

// The result code of a decision together with its truth value, in a form the three ways of
// deciding can be compared by.
struct Outcome
{
    int result = 0;
    bool holds = false;
    // After an error the truth value means nothing, so two outcomes with the same error code are
    // equal whatever their flags.
    bool operator==(const Outcome& o) const { return result == o.result && (result != 0 || holds == o.holds); }
};

// GoogleTest prints outcomes through this operator when an expectation fails.
std::ostream& operator<<(std::ostream& os, const Outcome& o)
{
    return os << "{" << o.result << ", " << (o.holds ? "true" : "false") << "}";
}

// decideFormula with `holds` checked untouched on errors.
Outcome decide(const Stored& s, const FormulaCallbacks& callbacks, const PhaseTemperatureSets& sets)
{
    Outcome out;
    for (const bool start : {false, true}) {
        bool holds = start;
        out.result = decideFormula(holds, s.formula(), s.table(), callbacks, sets);
        if (out.result != 0) {
            EXPECT_EQ(holds, start);
        }
        // Both runs write here and the second one's values are returned. On an error this is just
        // the starting value, which the comparison of outcomes ignores.
        out.holds = holds;
    }
    return out;
}

// The text path as the re-diagnosis runs it.
Outcome textChain(const Stored& s, const FormulaCallbacks& callbacks, const PhaseTemperatureSets& sets,
                  std::string* shown = nullptr)
{
    const DiagnosisFormula f = s.formula();
    // Fewer than three tokens count as a condition that does not hold, not as an error, and the
    // tokens are not even turned into text.
    if (f.tokenCount < 3)
        return {0, false};
    int ruleRef = 0;
    FunctionArgumentMap arguments;
    FunctionCodeMap codes;
    std::string text;
    // This step has to come first: it fills the rule reference, the arguments and the function
    // codes that the substitution below needs along with the text.
    if (const int rc = formulaTokensToText(ruleRef, arguments, text, codes, f, s.table()))
        return {rc, false};
    // Set only once the text exists, so a caller sees an unchanged string when the conversion
    // fails.
    if (shown)
        *shown = text;
    if (text.empty())
        return {0, false};
    std::string computed;
    if (const int rc = computeFormulaOperands(callbacks, computed, ruleRef, arguments, text, codes, sets))
        return {rc, false};
    if (computed.empty())
        return {0, false};
    Outcome out;
    out.result = evaluateCondition(out.holds, computed);
    return out;
}

// Callbacks that know only MaxT, answered per rule. Another name or a rule without an entry gets
// "Error", which the decision reports as code 2.
FormulaCallbacks byRule(std::map<int, std::string> maxT)
{
    FormulaCallbacks c;
    // The map is captured by value because the callbacks outlive this function's parameter.
    c.valueProvider = [maxT](const std::string& name, int rule) {
        const auto it = maxT.find(rule);
        return name == "MaxT" && it != maxT.end() ? it->second : std::string("Error");
    };
    return c;
}

} // namespace

TEST(DecideFormula, EachVariableUsesItsRule)
{
    // With each variable asked for its own rule the condition is 50 - 35 > 10, which holds. Using
    // one rule for both would make the difference 0.
    const Stored s = Stored::of({variable(1, 3, 1), op(2, Minus), variable(3, 5, 1), op(4, Gt), number(5, 10)});
    const FormulaCallbacks c = byRule({{3, "50"}, {5, "35"}});
    EXPECT_EQ(decide(s, c, {}), (Outcome{0, true}));
    // The text carries one rule reference, the last variable's: 35 - 35 > 10.
    EXPECT_EQ(textChain(s, c, {}), (Outcome{0, false}));
}

TEST(DecideFormula, Cases)
{
    // Rules 3 to 5 answer with text that is not a plain number: a leading sign, a letter and a
    // trailing space. Rule 9, used below, has no answer at all.
    const FormulaCallbacks c = byRule({{1, "85.2"}, {2, "-3"}, {3, "+5"}, {4, "x5"}, {5, "5 "}});
    PhaseTemperatureSets sets;
    // Only this set has data, so function 1 can be computed while function 3 finds nothing and
    // gives code 10.
    sets.phase1 = {30, 35};
    struct Case
    {
        const char* name;
        Stored stored;
        Outcome outcome;
    };
    // Tokens of type 0 add nothing to the text and only bring the count up to three. Numbers are
    // shown with four significant digits, so 85.2001 compares as 85.2. Tokens are joined without a
    // space, so 1 and 2 read as 12, which is above 11. A value that cannot be given (2) is
    // reported before an answer that cannot be read (7), even when it comes later in the text.
    const Case cases[] = {
        {"count 2", Stored::of({variable(1, 1, 1), op(2, Gt), number(3, 80)}).header(2), {0, false}},
        {"count 0", Stored(), {0, false}},
        {"only MaxT", Stored::of({variable(1, 1, 1), token(2, 0), token(3, 0)}), {7, false}},
        {"only a function", Stored::of({function(1, 1, 0), token(2, 0), token(3, 0)}), {7, false}},
        {"only numbers", Stored::of({number(1, 1), op(2, Plus), number(3, 2)}), {0, true}},
        {"nothing shown", Stored::of({token(1, 0), token(2, 0), token(3, 7)}), {0, false}},
        {"MaxT>80", Stored::of({variable(1, 1, 1), op(2, Gt), number(3, 80)}), {0, true}},
        {"MaxT=85.2", Stored::of({variable(1, 1, 1), op(2, Eq), number(3, 85.2)}), {0, true}},
        {"number shown with 4 digits", Stored::of({variable(1, 1, 1), op(2, Eq), number(3, 85.2001)}), {0, true}},
        {"negative answer", Stored::of({number(1, 0), op(2, Minus), variable(3, 2, 1), op(4, Eq), number(5, 3)}),
         {0, true}},
        {"function", Stored::of({function(1, 1, 0), op(2, Ge), number(3, 5)}), {0, true}},
        {"function without data", Stored::of({function(1, 3, 0), op(2, Ge), number(3, 5)}), {10, false}},
        {"answer Error", Stored::of({variable(1, 9, 1), op(2, Gt), number(3, 80)}), {2, false}},
        {"answer rejected", Stored::of({variable(1, 5, 1), op(2, Gt), number(3, 80)}), {2, false}},
        {"answer with a sign", Stored::of({variable(1, 3, 1), op(2, Gt), number(3, 80)}), {7, false}},
        {"answer that is no number", Stored::of({variable(1, 4, 1), op(2, Gt), number(3, 80)}), {7, false}},
        {"later Error wins over an unreadable answer",
         Stored::of({variable(1, 3, 1), op(2, Gt), variable(3, 9, 1)}), {2, false}},
        {"unknown variable code", Stored::of({variable(1, 1, 5), op(2, Gt), number(3, 80)}), {2, false}},
        {"unknown operator", Stored::of({variable(1, 1, 1), op(2, 15), number(3, 80)}), {4, false}},
        {"unknown function", Stored::of({function(1, 9, 0), op(2, Gt), number(3, 80)}), {10, false}},
        {"NaN number", Stored::of({number(1, std::nan("")), op(2, Gt), number(3, 80)}), {7, false}},
        {"NaN comparison", Stored::of({number(1, 0), op(2, Divide), number(3, 0), op(4, Gt), number(5, 1)}),
         {8, false}},
        {"adjacent numbers read as one", Stored::of({number(1, 1), number(2, 2), op(3, Gt), number(4, 11)}), {0, true}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(decide(k.stored, c, sets), k.outcome) << k.name;
        // An answer with a "+" passes the text path's check and reads as a sign there.
        if (std::string(k.name) != "answer with a sign") {
            EXPECT_EQ(textChain(k.stored, c, sets), k.outcome) << k.name << " (text path)";
        }
    }
}

// ---- random expression trees ----

namespace {

// One node of a random condition. Num, Var and Func are leaves, a Chain has three kids and the
// other types have two. The default type is Num, so a fresh node is the number 0.
struct Node
{
    enum Type { Num, Var, Func, Arith, Compare, Chain, Logic } type = Num;
    double value = 0;       // Num
    int code = 0;           // Var: variable code; Func: function code; others: operator code
    int code2 = 0;          // Chain: second operator
    int arguments = 0;      // Func
    bool brackets = false;  // redundant brackets around this node
    std::vector<Node> kids;
};

// A higher number binds tighter. The serialiser compares these values to find where brackets are
// needed, so the order has to match the evaluator's: "||", "&&", comparisons, sums, products,
// leaves.
int precedence(const Node& n)
{
    switch (n.type) {
    case Node::Logic: return n.code == Or ? 1 : 2;
    case Node::Compare:
    case Node::Chain: return 3;
    case Node::Arith: return n.code == Plus || n.code == Minus ? 4 : 5;
    default: return 6;
    }
}

// Draws random trees and the values around them from one engine, so a run depends on the seed and
// the order of the draws. The standard fixes the engine's sequence but not that of the
// distributions, so a case number may mean another tree with another standard library.
class Generator
{
public:
    explicit Generator(uint32_t seed) : m_rng(seed) {}

    // Both ends are included.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }

    double number()
    {
        // At most 4 significant digits, negative ones included.
        const int mantissa = pick(-9999, 9999);
        const int exponent = pick(-4, 2);
        // Parsing the decimal text gives the double nearest to the written value, while
        // multiplying by a power of ten could round differently.
        const std::string text = std::to_string(mantissa) + "e" + std::to_string(exponent);
        return std::strtod(text.c_str(), nullptr);
    }

    Node numeric(int depth)
    {
        Node n;
        // Depth 0 forces a leaf, which ends the recursion.
        if (depth == 0 || chance(0.35)) {
            const int r = pick(0, 9);
            if (r < 5) {
                n.type = Node::Num;
                // Zeros are drawn often so that divisions by zero, and with them infinities and
                // NaN, turn up regularly.
                n.value = chance(0.3) ? 0.0 : number();
            } else if (r < 7) {
                n.type = Node::Var;
                n.code = pick(1, 4);
            } else {
                n.type = Node::Func;
                n.code = pick(1, 5);
                n.arguments = pick(0, 2);
            }
        } else {
            n.type = Node::Arith;
            // Drawing from a range relies on the four arithmetic operator codes being consecutive;
            // the comparison codes below are drawn the same way.
            n.code = pick(Plus, Divide);
            n.kids = {numeric(depth - 1), numeric(depth - 1)};
        }
        n.brackets = chance(0.1);
        return n;
    }

    // Needs a depth of at least 1. The operands get depth - 1, and a negative depth would miss the
    // stop at 0 in numeric().
    Node truth(int depth)
    {
        Node n;
        // Logic nodes are drawn only from depth 2 up, so their truth operands still have the depth
        // of 1 they need.
        const int r = depth > 1 ? pick(0, 5) : pick(0, 3);
        if (r < 3) {
            n.type = Node::Compare;
            n.code = pick(Gt, Le);
            n.kids = {numeric(depth - 1), numeric(depth - 1)};
        } else if (r == 3) {
            n.type = Node::Chain;
            // Both operators of a chain point the same way, since a mixed chain such as 1<2>0 is
            // refused and the expected outcome has no case for that.
            const bool up = chance(0.5);
            n.code = up ? (chance(0.5) ? Lt : Le) : (chance(0.5) ? Gt : Ge);
            n.code2 = up ? (chance(0.5) ? Lt : Le) : (chance(0.5) ? Gt : Ge);
            n.kids = {numeric(depth - 1), numeric(depth - 1), numeric(depth - 1)};
        } else {
            n.type = Node::Logic;
            n.code = chance(0.5) ? And : Or;
            // One operand in five is a plain number, to cover numbers used as truth values. The
            // reverse, a truth value inside arithmetic, is never built because the evaluator
            // refuses it.
            for (int i = 0; i < 2; ++i)
                n.kids.push_back(chance(0.8) ? truth(depth - 1) : numeric(depth - 1));
        }
        n.brackets = chance(0.1);
        return n;
    }

    Node root() { return chance(0.8) ? truth(pick(1, 4)) : numeric(pick(0, 4)); }

    std::mt19937& rng() { return m_rng; }

private:
    std::mt19937 m_rng;
};

// Walks a tree from left to right and writes its tokens in text order. The keys stay 0 here;
// store() numbers the tokens before it shuffles them.
struct Serialiser
{
    std::vector<TokenBytes> tokens; // keys assigned later
    Generator& gen;
    int rule;

    void add(const TokenBytes& t) { tokens.push_back(t); }

    // Brackets are written where the grouping needs them or where the node asks for redundant
    // ones, but never twice.
    void child(const Node& kid, bool open)
    {
        if (open || kid.brackets) {
            add(op(0, Open));
            node(kid);
            add(op(0, Close));
        } else {
            node(kid);
        }
    }

    void node(const Node& n)
    {
        const int p = precedence(n);
        switch (n.type) {
        case Node::Num: add(number(0, n.value)); break;
        // All variables share one rule. The text path carries a single rule reference, so with
        // differing rules it could not agree with the decision.
        case Node::Var: add(variable(0, int16_t(rule), int16_t(n.code), uint8_t(gen.pick(0, 1)))); break;
        case Node::Func:
            add(function(0, uint16_t(n.code), uint16_t(n.arguments)));
            // The argument tokens get random contents because the expected value depends on the
            // function code alone.
            for (int i = 0; i < n.arguments; ++i)
                add(argument(0, uint8_t(gen.pick(0, 6)), uint16_t(gen.pick(0, 65535)), uint8_t(gen.pick(0, 255))));
            break;
        case Node::Chain:
            child(n.kids[0], precedence(n.kids[0]) <= p);
            add(op(0, n.code));
            child(n.kids[1], precedence(n.kids[1]) <= p);
            add(op(0, n.code2));
            child(n.kids[2], precedence(n.kids[2]) <= p);
            break;
        default:
            // A left operand of equal rank needs no brackets, as operators group from the left; a
            // right one does: a-(b-c) must keep its brackets, (a-b)-c can drop them. Comparisons
            // do not group at all, so there an equal rank on the left is bracketed too.
            child(n.kids[0], precedence(n.kids[0]) < p || (n.type == Node::Compare && precedence(n.kids[0]) <= p));
            add(op(0, n.code));
            child(n.kids[1], precedence(n.kids[1]) <= p);
            break;
        }
    }
};

// Shuffled slots and keys; tokens beyond 50 go to an overflow block; the unused slots and
// blocks hold junk that must not be read.
Stored store(std::vector<TokenBytes> tokens, Generator& gen)
{
    uint16_t key = 0;
    for (TokenBytes& t : tokens) {
        // Keys rise strictly with random gaps and carry the text order once the tokens are
        // shuffled. At most 180 tokens with steps of up to 300 reach 54000, which fits in 16 bits.
        key = uint16_t(key + gen.pick(1, 300));
        putLe(t.data(), key, 2);
    }
    std::shuffle(tokens.begin(), tokens.end(), gen.rng());
    Stored s;
    // Junk looks like a plausible number token with a random type, so reading one by mistake is
    // likely to change the outcome.
    const auto junk = [&] {
        TokenBytes t = number(uint16_t(gen.pick(1, 65535)), 777);
        t[2] = uint8_t(gen.pick(0, 4));
        return t;
    };
    for (int i = 0; i < 50; ++i)
        s.slot(i, junk());
    // The 390 overflow slots are three blocks of 130.
    for (int i = 0; i < 390; ++i)
        s.overflowSlot(i, junk());
    const int n = int(tokens.size());
    const int selector = gen.pick(1, 3);
    // With 50 tokens or fewer the selector is random, since it must have no effect then.
    s.header(uint8_t(n), n > 50 ? uint8_t(selector) : uint8_t(gen.pick(0, 9)));
    for (int i = 0; i < std::min(n, 50); ++i)
        s.slot(i, tokens[i]);
    if (n > 50) {
        std::vector<int> places(130);
        // The blocks are counted backwards: selector 3 means slots 0 to 129 and selector 1 means
        // slots 260 to 389.
        for (int i = 0; i < 130; ++i)
            places[i] = (3 - selector) * 130 + i;
        std::shuffle(places.begin(), places.end(), gen.rng());
        // All 130 places of the chosen block are written, the spare ones with zeros, so that no
        // junk stays in a block that is in use.
        for (int i = 0; i < 130; ++i)
            s.overflowSlot(places[i], i < n - 50 ? tokens[50 + i] : TokenBytes{});
    }
    return s;
}

struct World
{
    std::map<int, std::string> answers; // variable code -> answer
    PhaseTemperatureSets sets;
};

// Reads back a number in the form the text path shows it. Text that does not start with a number
// gives 0, but "Error" does not get this far because direct() returns on it first.
double shownNumber(const std::string& text)
{
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

bool hasComparison(const Node& n)
{
    if (n.type == Node::Compare || n.type == Node::Chain)
        return true;
    return std::any_of(n.kids.begin(), n.kids.end(), hasComparison);
}

bool hasName(const Node& n)
{
    if (n.type == Node::Var || n.type == Node::Func)
        return true;
    return std::any_of(n.kids.begin(), n.kids.end(), hasName);
}

// The first value that cannot be given, in text order.
int valueError(const Node& n, const World& w)
{
    // A node is checked before its kids and the kids from left to right, so with several bad
    // values the leftmost decides between 2 and 10.
    if (n.type == Node::Var && w.answers.at(n.code) == "Error")
        return 2;
    if (n.type == Node::Func && !formulaFunctionValue(n.code, w.sets))
        return 10;
    for (const Node& k : n.kids)
        if (const int rc = valueError(k, w))
            return rc;
    return 0;
}

// Value of a node: a number, or a truth value in `truth`; sets `nan` for a NaN comparison.
double evaluate(const Node& n, const World& w, bool& truth, bool& isTruth, bool& nan)
{
    isTruth = false;
    switch (n.type) {
    case Node::Num: {
        char buffer[64];
        // The value takes the same detour through four significant digits as in the text; using
        // the double directly could differ in a close comparison.
        const auto res = std::to_chars(buffer, buffer + sizeof buffer, n.value, std::chars_format::general, 4);
        return shownNumber(std::string(buffer, res.ptr));
    }
    case Node::Var: return shownNumber(w.answers.at(n.code));
    case Node::Func:
        // Function values are shown with six significant digits, not four, and have to be rounded
        // the same way here.
        return shownNumber(QString::number(double(*formulaFunctionValue(n.code, w.sets)), 'g', 6).toStdString());
    case Node::Arith: {
        bool t, it;
        // The truth flags are ignored because the operands of arithmetic are always numbers in
        // these trees.
        const double a = evaluate(n.kids[0], w, t, it, nan), b = evaluate(n.kids[1], w, t, it, nan);
        switch (n.code) {
        case Plus: return a + b;
        case Minus: return a - b;
        case Times: return a * b;
        default: return a / b;
        }
    }
    case Node::Compare:
    case Node::Chain: {
        bool t, it;
        std::vector<double> v;
        // All operands are evaluated before anything is compared, so a NaN in the third one is
        // found even when the first comparison already fails.
        for (const Node& k : n.kids)
            v.push_back(evaluate(k, w, t, it, nan));
        const auto cmp = [](int code, double a, double b) {
            switch (code) {
            case Gt: return a > b;
            case Lt: return a < b;
            case Eq: return a == b;
            case Ne: return a != b;
            case Ge: return a >= b;
            default: return a <= b;
            }
        };
        for (double d : v)
            nan = nan || std::isnan(d);
        truth = cmp(n.code, v[0], v[1]) && (v.size() < 3 || cmp(n.code2, v[1], v[2]));
        isTruth = true;
        return 0;
    }
    case Node::Logic: {
        // Both sides are evaluated without a short cut, because a NaN comparison on the right is
        // an error even when the left side settles the result. A bare NaN operand is no error and
        // just does not hold.
        bool holds[2];
        for (int i = 0; i < 2; ++i) {
            bool t = false, it = false;
            const double d = evaluate(n.kids[i], w, t, it, nan);
            holds[i] = it ? t : d > 0;
        }
        truth = n.code == And ? holds[0] && holds[1] : holds[0] || holds[1];
        isTruth = true;
        return 0;
    }
    }
    return 0;
}

// The order of these checks is part of what is tested. A tree with a name but no comparison gives
// 7 even if its variable answers "Error", and a missing value gives 2 or 10 before any NaN
// comparison gives 8.
Outcome direct(const Node& root, const World& w, std::size_t tokenCount)
{
    if (tokenCount < 3)
        return {0, false};
    if (hasName(root) && !hasComparison(root))
        return {7, false};
    if (const int rc = valueError(root, w))
        return {rc, false};
    bool truth = false, isTruth = false, nan = false;
    const double d = evaluate(root, w, truth, isTruth, nan);
    if (nan)
        return {8, false};
    return {0, isTruth ? truth : d > 0};
}

World randomWorld(Generator& gen)
{
    World w;
    for (int code = 1; code <= 4; ++code) {
        if (gen.chance(0.05)) {
            w.answers[code] = "Error";
        } else {
            char buffer[32];
            // Values run from -200 to 200 in hundredths and are then written with 0 to 2 decimals.
            // The rounded text is the answer, so the tree reads that and not v.
            const double v = gen.pick(-20000, 20000) / 100.0;
            const auto res = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, gen.pick(0, 2));
            w.answers[code] = std::string(buffer, res.ptr);
        }
    }
    for (auto* set : {&w.sets.phase1, &w.sets.phase2, &w.sets.phase3, &w.sets.globalRule, &w.sets.other}) {
        // One set in five is empty, so that functions without data occur.
        const int n = gen.chance(0.2) ? 0 : gen.pick(1, 3);
        for (int i = 0; i < n; ++i)
            set->push_back(float(gen.pick(100, 600)) / 10.0f);
    }
    // One time in ten the ambient temperature equals the first one of phase 1, or 20 if that set
    // is empty, which random draws would rarely produce.
    w.sets.ambient = gen.chance(0.1) ? w.sets.phase1.empty() ? 20.0f : w.sets.phase1.front() : float(gen.pick(0, 400)) / 10.0f;
    return w;
}

} // namespace

TEST(DecideFormula, AgreesWithTextAndTree)
{
    Generator gen(20261214);
    std::map<int, int> seen; // result code -> cases
    int overflowCases = 0;
    for (int i = 0; i < 10000; ++i) {
        const Node root = gen.root();
        const int rule = gen.pick(-5, 40);
        Serialiser ser{{}, gen, rule};
        ser.node(root);
        // The slots hold 50 tokens and one overflow block 130 more. A larger tree is drawn again
        // under the same case number, and the generator has moved on, so the next tree differs.
        if (ser.tokens.size() > 180) {
            --i;
            continue;
        }
        const std::size_t count = ser.tokens.size();
        overflowCases += count > 50;
        const Stored s = store(ser.tokens, gen);
        const World w = randomWorld(gen);
        FormulaCallbacks callbacks;
        // A question for another rule gets "Error", so a wrongly read rule shows up as an
        // unexpected code 2.
        callbacks.valueProvider = [&w, rule](const std::string& name, int r) {
            if (r != rule)
                return std::string("Error");
            for (int code = 1; code <= 4; ++code)
                if (name == formulaVariableName(code))
                    return w.answers.at(code);
            return std::string("Error");
        };
        const Outcome expected = direct(root, w, count);
        std::string shown;
        const Outcome byText = textChain(s, callbacks, w.sets, &shown);
        const Outcome decided = decide(s, callbacks, w.sets);
        ASSERT_EQ(decided, expected) << "case " << i << ": " << shown;
        ASSERT_EQ(byText, expected) << "case " << i << ": " << shown;
        // The key is twice the result code, plus one when the condition holds: 0 is false, 1 is
        // true and error 7 is 14.
        ++seen[expected.result * 2 + (expected.result == 0 && expected.holds)];
    }
    // Every outcome occurs.
    for (const int key : {0, 1, 2 * 2, 7 * 2, 8 * 2, 10 * 2})
        EXPECT_GT(seen[key], 20) << key;
    // Guards against a change of the generator that would leave the overflow blocks nearly
    // untested.
    EXPECT_GT(overflowCases, 50);
}
