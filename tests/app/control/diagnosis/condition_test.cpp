// The condition evaluator: precedence, chains, truth values, numbers and the texts it
// refuses.
#include "app/control/diagnosis/diagnosisformula.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tarvik;

namespace {

struct Case
{
    // A std::string and not a C string, because one case carries an embedded zero character that
    // must reach the evaluator.
    std::string text;
    int result;
    bool holds; // when result is 0
};

// Each case twice: with `holds` starting true and false, so an untouched flag shows.
void check(const Case& c)
{
    for (const bool start : {false, true}) {
        bool holds = start;
        EXPECT_EQ(evaluateCondition(holds, c.text), c.result) << "'" << c.text << "'";
        // An error must leave the caller's flag as it was, so for a non-zero result the expected
        // value is the one the run started with.
        EXPECT_EQ(holds, c.result == 0 ? c.holds : start) << "'" << c.text << "'";
    }
}

} // namespace

TEST(EvaluateCondition, AsWritten)
{
    // A chain holds when both neighbouring comparisons do, so 3<2<4 is false, where C would
    // compare the truth value of 3<2 with 4. Chains must keep one direction (6 otherwise) and have
    // at most two comparisons (5); 1<2>3<4 breaks both rules and reports 5. A bare number holds
    // when it is above zero, and a second decimal point ends the number, so 1.2.3 reads as 1.2.
    const Case cases[] = {
        {"12.3>5", 0, true},
        {"5>5", 0, false},
        {"5>=5", 0, true},
        {"4<=4.5", 0, true},
        {"(12.3>5)&&(8>3)", 0, true},
        {"(12.3>5)&&(2>3)", 0, false},
        {"2>3||1<2", 0, true},
        {"1<2<3", 0, true},
        {"3<2<4", 0, false},
        {"1<3<2", 0, false},
        {"10<15<=15", 0, true},
        {"20>15>=15", 0, true},
        {"1<2>0", 6, false},
        {"1<=2>=0", 6, false},
        {"1<2<3<4", 5, false},
        {"1<2>3<4", 5, false},
        {"-5.2>3", 0, false},
        {"1>0&&-5.2>3", 0, false},
        {"True", 0, true},
        {"False", 0, false},
        {"True&&False||True", 0, true},
        {"1/0>0", 0, true},
        {"1.2.3>1", 0, true},
        {"1.2.3>1.2", 0, false},
        {"", 0, false},
        {"  \t\r\n", 0, false},
        {"5", 0, true},
        {"-5", 0, false},
        {"0", 0, false},
    };
    for (const Case& c : cases)
        check(c);
}

TEST(EvaluateCondition, DecidedSoundly)
{
    // Code 7 stands for text that cannot be read and 8 for a comparison with NaN. A bare 0/0 is no
    // error, since nothing is compared and NaN is not above zero. Equal operators group from the
    // left: 10-4-3 is 3, not 9. Equality takes no part in chains, so 1=1<2 gives 6. Values are
    // doubles compared exactly, which is why 0.1+0.2 exceeds 0.3.
    const Case cases[] = {
        // equality and inequality
        {"MaxT=80", 7, false},
        {"80=80", 0, true},
        {"80!=80", 0, false},
        {"80!=81", 0, true},
        {"1=1<2", 6, false},
        {"1<2!=3", 6, false},
        // brackets group, "&&" binds tighter than "||"
        {"1>0&&(1+2)*3>8", 0, true},
        {"(1+2)*3>8", 0, true},
        {"1+2*3>8", 0, false},
        {"(1<2||2>3)&&3>4", 0, false},
        {"1<2||2>3&&3>4", 0, true},
        {"((((1))))<((2))", 0, true},
        // signs and arithmetic
        {"3*-2<-5", 0, true},
        {"3*-2<-6", 0, false},
        {"6/-2=-3", 0, true},
        {"2--3=5", 0, true},
        {"-(2+3)=-5", 0, true},
        {"+-+2=-2", 0, true},
        {"10-4-3=3", 0, true},
        {"12/3/2=2", 0, true},
        {"0.1+0.2>0.3", 0, true},
        // exponents belong to the number
        {"1e+05>6", 0, true},
        {"1e+05>100001", 0, false},
        {"1E5=100000", 0, true},
        {"2.5e-1=0.25", 0, true},
        {"1e999>1", 0, true},
        {"1e-999=0", 0, true},
        {"1e>0", 7, false},
        // non-finite values
        {"inf>1", 7, false},
        {"nan>1", 7, false},
        {"0/0>1", 8, false},
        {"1<0/0<3", 8, false},
        {"0/0", 0, false},
        {"1e308*10>1", 0, true},
        {"1e308*10-1e308*10>0", 8, false},
        {"1/0=1/0", 0, true},
        // truth values are not numbers
        {"(1<2)+1>0", 7, false},
        {"(1<2)<3", 7, false},
        {"True>0", 7, false},
        {"-True", 7, false},
        {"(1<2)", 0, true},
        {"1&&0.5", 0, true},
        {"1&&0", 0, false},
        {"-1||0", 0, false},
        // missing operands and unknown text
        {"<5", 7, false},
        {"5>", 7, false},
        {"5>=", 7, false},
        {")", 7, false},
        {"(1>0", 7, false},
        {"1>0)", 7, false},
        {"()", 7, false},
        {"1 2>0", 7, false},
        {"*", 7, false},
        {"1>0&&", 7, false},
        {"||1>0", 7, false},
        {"1>0&1>0", 7, false},
        {"1>0|1>0", 7, false},
        {"!1", 7, false},
        {"1,5>1", 7, false},
        {".5>0", 7, false},
        {"1==1", 7, false},
        {"1<>2", 7, false},
        {"MaxT>80", 7, false},
        {"Truex", 7, false},
        {"true", 7, false},
        {std::string("1>0\0", 4), 7, false},
        {"\xc3\xa4>1", 7, false},
        {"1 > 0 && 2 >= 2", 0, true},
    };
    for (const Case& c : cases)
        check(c);
}

TEST(EvaluateCondition, NestingIsBounded)
{
    // The opening text is repeated depth times, then comes 1, then the closing text as often:
    // depth 2 with brackets gives ((1))>0.
    const auto nested = [](int depth, const std::string& open, const std::string& close) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += open;
        text += "1";
        for (int i = 0; i < depth; ++i)
            text += close;
        return text + ">0";
    };
    // 256 levels are the last accepted depth and 257 the first refused.
    check({nested(256, "(", ")"), 0, true});
    check({nested(257, "(", ")"), 7, false});
    check({std::string(10000, '('), 7, false});
    check({std::string(10000, ')'), 7, false});
    // Each sign counts as a level, just like a bracket. An even number of minus signs cancels out,
    // so 256 of them leave 1>0, which holds.
    check({nested(256, "-", ""), 0, true});
    check({nested(257, "-", ""), 7, false});
    // Input this deep has to come back as an ordinary error; recursion without a limit could
    // exhaust the stack.
    check({nested(100000, "-(", ")"), 7, false});
    // Long flat texts are fine.
    std::string flat = "1";
    // The sum is 100001, just above the 100000 it is compared with, so a single lost term would
    // turn the result false. The depth limit must not count terms in a row.
    for (int i = 0; i < 100000; ++i)
        flat += "+1";
    check({flat + ">100000", 0, true});
    std::string alternatives = "0>1";
    for (int i = 0; i < 10000; ++i)
        alternatives += "||0>1&&1>0";
    // Each added alternative is false because 0>1 fails, so the text holds only if the very last
    // one is reached and evaluated.
    check({alternatives + "||2>1", 0, true});
    check({alternatives, 0, false});
}
