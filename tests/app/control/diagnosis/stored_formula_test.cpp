// Stored conditions: slot order, overflow blocks, the text of every token kind and the
// errors of unknown codes.
#include "tests/app/control/diagnosis/formula_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Tarvik;
using namespace FormulaBuilder;

TEST(StoredFormula, TextOfTokensInKeyOrder)
{
    struct Case
    {
        const char* name;
        Stored stored;
        int result;
        std::string text;
    };
    const Case cases[] = {
        {"keys 3, 1, 2", Stored::of({number(3, 80), variable(1, 7, 1), op(2, Gt)}), 0, "MaxT>80"},
        {"repeated key: lower slot wins", Stored::of({variable(1, 7, 2), op(2, Lt), number(2, 5), number(3, 5)}), 0,
         "MinT<5"},
        {"every operator",
         Stored::of({op(1, Gt), op(2, Lt), op(3, Eq), op(4, Ne), op(5, Ge), op(6, Le), op(7, Plus), op(8, Minus),
                     op(9, Times), op(10, Divide), op(11, Open), op(12, Close), op(13, And), op(14, Or)}),
         0, "><=!=>=<=+-*/()&&||"},
        {"every variable", Stored::of({variable(1, 0, 1), variable(2, 0, 2), variable(3, 0, 3), variable(4, 0, 4)}), 0,
         "MaxTMinTAverageTCentralT"},
        {"numbers as %.4g",
         Stored::of({number(1, 0.5), op(2, Plus), number(3, 100000), op(4, Plus), number(5, -3), op(6, Plus),
                     number(7, 2.71828), op(8, Plus), number(9, 80), op(10, Plus), number(11, 0.0001234)}),
         0, "0.5+1e+05+-3+2.718+80+0.0001234"},
        {"kind 0 and unknown kinds produce nothing", Stored::of({variable(1, 0, 1), token(2, 0), token(3, 9), op(4, Gt),
                                                                 number(5, 1)}),
         0, "MaxT>1"},
        {"variable code 5: error 2 after the earlier text", Stored::of({number(1, 1), op(2, Lt), variable(3, 0, 5),
                                                                       number(4, 2)}),
         2, "1<"},
        {"variable code 0", Stored::of({variable(1, 0, 0), op(2, Gt), number(3, 1)}), 2, ""},
        {"operator 15: error 4", Stored::of({variable(1, 0, 1), op(2, 15), number(3, 1)}), 4, "MaxT"},
        {"operator 0", Stored::of({variable(1, 0, 1), op(2, 0), number(3, 1)}), 4, "MaxT"},
        {"function 9: error 10", Stored::of({number(1, 1), op(2, Lt), function(3, 9, 0)}), 10, "1<"},
        {"function 6 is no token", Stored::of({function(1, 6, 0), op(2, Gt), number(3, 1)}), 10, ""},
        {"function arguments produce no text",
         Stored::of({function(1, 1, 2), variable(2, 0, 9), op(3, 99), op(4, Gt), number(5, 3)}), 0,
         "In-phase temperature difference>3"},
        {"kind 0 counts as an argument", Stored::of({function(1, 5, 1), token(2, 0), op(3, Gt), number(4, 3)}), 0,
         "Highest temperature>3"},
        {"count 0 reads no slot", Stored::of({number(1, 1), op(2, Gt), number(3, 0)}).header(0), 0, ""},
        {"count limits the slots", Stored::of({number(1, 1), op(2, Gt), number(3, 0)}).header(2), 0, "1>"},
    };
    for (const Case& c : cases) {
        std::string text = "";
        EXPECT_EQ(c.stored.text(text), c.result) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST(StoredFormula, TextIsAppended)
{
    std::string text = "pre:";
    ASSERT_EQ(Stored::of({variable(1, 0, 1), op(2, Gt), number(3, 1)}).text(text), 0);
    EXPECT_EQ(text, "pre:MaxT>1");
}

TEST(StoredFormula, OverflowBlocks)
{
    // Record slots hold keys 1..50 ("1+" repeated), overflow blocks hold the rest.
    const auto fill = [](uint8_t count, uint8_t selector) {
        Stored s;
        s.header(count, selector);
        for (int i = 0; i < 50; ++i)
            s.slot(i, i % 2 == 0 ? number(uint16_t(i + 1), 1) : op(uint16_t(i + 1), Plus));
        // Block 3 (slots 0..129), block 2 (130..259), block 1 (260..389): one marker each.
        s.overflowSlot(0, number(60, 3));
        s.overflowSlot(130, number(60, 2));
        s.overflowSlot(389, number(60, 1));
        s.overflowSlot(131, op(55, Times)); // key 55 in block 2 only
        return s;
    };
    std::string ones;
    for (int i = 0; i < 25; ++i)
        ones += "1+";
    struct Case
    {
        uint8_t count, selector;
        std::string text;
    };
    const Case cases[] = {
        {60, 2, ones + "*2"}, {60, 1, ones + "1"}, {60, 3, ones + "3"}, {60, 7, ones}, {60, 0, ones}, {50, 2, ones},
        {49, 2, ones.substr(0, 49)},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(fill(c.count, c.selector).text(text), 0) << int(c.count) << "/" << int(c.selector);
        EXPECT_EQ(text, c.text) << int(c.count) << "/" << int(c.selector);
    }
    // A record slot wins over an overflow slot with the same key; empty overflow slots (key 0)
    // come first and produce nothing.
    Stored s = fill(60, 2);
    s.overflowSlot(132, op(3, Minus));
    std::string text;
    ASSERT_EQ(s.text(text), 0);
    EXPECT_EQ(text, ones + "*2");
}

TEST(StoredFormula, RuleReferenceAndMaps)
{
    int ruleRef = 0;
    FunctionArgumentMap arguments{{99, {{1, 2}}}, {4, {{7, 7}}}};
    FunctionCodeMap codes{{123, 1}};
    std::string text;
    // The function's three arguments are the next three tokens, whatever their kind: the
    // variable at key 7 is one of them and produces no text.
    const Stored s = Stored::of({variable(1, 3, 1), op(2, Gt), function(4, 2, 3), argument(5, 1, 0x1234, 9),
                                 argument(6, 7, 0xfffe, 255), variable(7, -5, 1)});
    EXPECT_EQ(s.text(text, &ruleRef, &arguments, &codes), 0);
    EXPECT_EQ(text, "MaxT>In-phase relative temperature difference");
    EXPECT_EQ(ruleRef, 3);
    // The code map is cleared; a MaxT variable is marked with code 6.
    EXPECT_EQ(codes, (FunctionCodeMap{{1, 6}, {4, 2}}));
    // The argument map keeps other keys; the function's list replaces the old one.
    EXPECT_EQ(arguments.at(99), (std::vector<FormulaArgument>{{1, 2}}));
    EXPECT_EQ(arguments.at(4), (std::vector<FormulaArgument>{{0x1234, 9}, {0xfffe, 255}, {1, 0}}));
}

TEST(StoredFormula, ArgumentsCutAtTheEnd)
{
    FunctionArgumentMap arguments;
    FunctionCodeMap codes;
    std::string text;
    int ruleRef = 42;
    const Stored s = Stored::of({number(1, 5), op(2, Lt), function(3, 3, 3), argument(4, 2, 11, 1), argument(5, 0, 12, 2)});
    EXPECT_EQ(s.text(text, &ruleRef, &arguments, &codes), 0);
    EXPECT_EQ(text, "5<Interphase temperature difference");
    EXPECT_EQ(arguments.at(3), (std::vector<FormulaArgument>{{11, 1}, {12, 2}}));
    EXPECT_EQ(ruleRef, -1000) << "no variable: the rule reference is untouched";
}

TEST(StoredFormula, RuleReferenceOfTheLastVariable)
{
    int ruleRef = 0;
    std::string text;
    EXPECT_EQ(Stored::of({variable(1, 3, 1), op(2, Minus), variable(3, 5, 2), op(4, Gt), number(5, 1)}).text(text, &ruleRef), 0);
    EXPECT_EQ(ruleRef, 5);
}

TEST(StoredFormula, HasVariable)
{
    const FormulaOverflowTable table = Stored().table();
    EXPECT_TRUE(formulaHasVariable(Stored::of({variable(1, 0, 1, 0), op(2, Gt), number(3, 1)}).formula(), table));
    EXPECT_FALSE(formulaHasVariable(Stored::of({variable(1, 0, 1, 1), op(2, Gt), variable(3, 0, 2, 1)}).formula(), table));
    EXPECT_FALSE(formulaHasVariable(Stored().formula(), table));
    // Argument tokens count, unknown variable codes too.
    EXPECT_TRUE(formulaHasVariable(Stored::of({function(1, 1, 1), variable(2, 0, 77, 0)}).formula(), table));
}

TEST(StoredFormula, RecordOffsets)
{
    std::vector<uint8_t> record(kDiagnosisRecordSize);
    record[24 + 1] = 11;
    record[832 + 1] = 22;
    record[1640 + 1] = 33;
    record[1640 + 807] = 0x77; // last byte of the general condition: slot 49, byte 15
    record[2472] = 0x34;       // overflow slot 0 key
    record[2472 + 6239] = 0x55;
    for (int which = 0; which < 3; ++which) {
        const auto f = diagnosisFormulaAt(record.data(), record.size(), which);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->tokenCount, 11 * (which + 1));
    }
    EXPECT_EQ(diagnosisFormulaAt(record.data(), record.size(), 2)->tokens[49].value[7], 0x77);
    const auto table = formulaOverflowAt(record.data(), record.size());
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->tokens[0].orderKey, 0x34);
    EXPECT_EQ(table->tokens[389].value[7], 0x55);

    EXPECT_FALSE(diagnosisFormulaAt(record.data(), 100, 0));
    EXPECT_FALSE(diagnosisFormulaAt(record.data(), kDiagnosisRecordSize - 1, 0));
    EXPECT_FALSE(formulaOverflowAt(record.data(), 100));
    EXPECT_FALSE(formulaOverflowAt(nullptr, kDiagnosisRecordSize));
    EXPECT_FALSE(diagnosisFormulaAt(record.data(), record.size(), 3));
    EXPECT_FALSE(diagnosisFormulaAt(record.data(), record.size(), -1));
}

TEST(StoredFormula, TokenFieldsLittleEndian)
{
    const FormulaToken v = FormulaToken::fromBytes(variable(0xbeef, -2, -3, 200).data());
    EXPECT_EQ(v.orderKey, 0xbeef);
    EXPECT_EQ(v.kind, 1);
    EXPECT_EQ(v.ruleReference(), -2);
    EXPECT_EQ(v.variableCode(), -3);
    EXPECT_EQ(v.variableFlag(), 200);
    EXPECT_EQ(FormulaToken::fromBytes(op(1, -70000).data()).operatorCode(), -70000);
    EXPECT_EQ(FormulaToken::fromBytes(number(1, -1.5e300).data()).number(), -1.5e300);
    const FormulaToken f = FormulaToken::fromBytes(function(1, 0xfff1, 0x8002).data());
    EXPECT_EQ(f.functionCode(), 0xfff1);
    EXPECT_EQ(f.argumentCount(), 0x8002);
}

// The text in another temperature unit: a constant compared with one temperature (a variable,
// the highest temperature) is converted as a temperature, one compared with a temperature
// difference as a difference; relative differences, expressions and the constants of
// brackets stay as stored (degrees Celsius or per cent).
TEST(StoredFormula, DisplayTextInAUnit)
{
    struct Case
    {
        const char* name;
        Stored stored;
        std::string celsius, kelvin, fahrenheit;
    };
    const Case cases[] = {
        {"variable above", Stored::of({variable(1, 1, 1), op(2, Gt), number(3, 80)}), "MaxT>80", "MaxT>353.1",
         "MaxT>176"},
        {"constant first", Stored::of({number(1, 20), op(2, Lt), variable(3, 1, 2)}), "20<MinT", "293.1<MinT", "68<MinT"},
        {"both sides of a conjunction",
         Stored::of({variable(1, 1, 1), op(2, Ge), number(3, 80), op(4, And), variable(5, 2, 4), op(6, Le),
                     number(7, -40)}),
         "MaxT>=80&&CentralT<=-40", "MaxT>=353.1&&CentralT<=233.1", "MaxT>=176&&CentralT<=-40"},
        {"the highest temperature", Stored::of({function(1, 5, 0), op(2, Gt), number(3, 100)}),
         "Highest temperature>100", "Highest temperature>373.1", "Highest temperature>212"},
        {"a temperature difference", Stored::of({function(1, 1, 0), op(2, Gt), number(3, 10)}), "In-phase temperature difference>10",
         "In-phase temperature difference>10", "In-phase temperature difference>18"},
        {"a relative difference", Stored::of({function(1, 4, 0), op(2, Gt), number(3, 35)}),
         "Interphase relative temperature difference>35", "Interphase relative temperature difference>35", "Interphase relative temperature difference>35"},
        {"an expression", Stored::of({variable(1, 1, 1), op(2, Minus), variable(3, 1, 2), op(4, Gt), number(5, 10)}),
         "MaxT-MinT>10", "MaxT-MinT>10", "MaxT-MinT>10"},
        {"a bracketed variable", Stored::of({op(1, Open), variable(2, 1, 1), op(3, Gt), number(4, 50), op(5, Close)}),
         "(MaxT>50)", "(MaxT>323.1)", "(MaxT>122)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected[3] = {c.celsius, c.kelvin, c.fahrenheit};
        for (int unit = 0; unit < 3; ++unit) {
            std::string text = "kept:";
            EXPECT_EQ(formulaTokensToDisplayText(text, c.stored.formula(), c.stored.table(), unit), 0);
            EXPECT_EQ(text, "kept:" + expected[unit]) << "unit " << unit;
        }
    }
}
