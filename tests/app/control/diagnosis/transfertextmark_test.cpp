// Diagnosis summaries in the mark form turned into the translated text: levels, units,
// conditions with function words, manual and other lines, and inputs that are not summaries.
#include "app/control/diagnosis/transfertextmark.h"
#include "fuzz/text_mark/text_mark_seeds.h"
#include "tests/fixtures/seeds_corpus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLocale>

using namespace Tarvik;

namespace {

// Expected strings take the same lookup as the class under test, so a comparison holds whichever
// translation is installed.
QString tr(const char* key) { return TransferTextMark::tr(key); }

// Qt's default locale for the test's duration.
class DefaultLocale
{
public:
    // QLocale() copies the current default, and the member is initialised before the body replaces
    // it, so the destructor can put the old default back.
    explicit DefaultLocale(const QLocale& locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

// The six lines written for a level, a unit and three condition texts.
QString marked(const QString& level, const QString& unit, const QString& emergency = QString(),
               const QString& severe = QString(), const QString& general = QString())
{
    // An empty value still leaves its label, the blank and ";" in place, so an empty unit reads as
    // the unit label followed by " ;".
    return tr("Diagnose result:Name") + " " + level + ";\n" + tr("Unit:Name") + " " + unit + ";\n"
        + tr("Emergency:Name") + " " + emergency + ";\n" + tr("Severe:Name") + " " + severe + ";\n"
        + tr("General:Name") + " " + general + ";\n";
}

} // namespace

TEST(TransferTextMark, TextsWithoutALevelComeBackUnchanged)
{
    // The second text has a readable unit and condition but no level, and it too comes back as it
    // was: without a level no line is translated.
    for (const char* text : {"", "Unit: Kelvin\nEmergency: Max(L1)>3;", "Diagnose result: nothing known\nabc",
                             "\n\n\n", "Diagnose result:"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TransferTextMark::transferText(QString::fromUtf8(text)), QString::fromUtf8(text));
    }
}

TEST(TransferTextMark, LinesOfTheMarkForm)
{
    // Thresholds are printed with the default locale's decimal sign, so the cases below expect
    // "10.00" only while this object lives.
    const DefaultLocale english{QLocale(QLocale::English, QLocale::UnitedStates)};
    struct Case
    {
        const char* what;
        QString input;
        QString expected;
    };
    const QString severe = tr("SeriousDefectHyrpkQThWC");
    // In a condition, "||" separates alternatives, each written in its own parentheses, and "&&"
    // separates the parts inside one. A part with one function word and a readable number becomes
    // name, ">" and two decimals: Max(a)>80.5 ends in ">80.50". Other parts are copied as they
    // stand, including the blank after the colon, so " MaxT>8x" gives "( MaxT>8x". That blank also
    // makes ": ||" one plain part, while ":||" has none and gives an empty text.
    const std::vector<Case> cases = {
        {"highest level wins", "Diagnose result: Normal\nDiagnose result: Severe", marked(severe, "")},
        {"lower case", "diagnose result: wait", marked(tr("ToBeDeterminedCyIYoMsUWu"), "")},
        {"no diagnose before normal", "Diagnose result: No diagnose, Normal", marked(tr("DPMFdIVQSpVaXwllsz"), "")},
        {"unit and emergency", "Diagnose result: Emergency\nUnit: Fahernheit\nEmergency: sameDiff(L1,L2)>10;\r",
         marked(tr("EmergencyDefectsfovnmUGIeZ"), tr("DegreesFahrenheitlIhrczCprZa"),
                "(" + tr("InPhaseTempDifName") + ">10.00)")},
        {"alternatives and conditions",
         "Diagnose result: General\nSevere: Max(a)>80.5&&interRelaDiff(b)>2||interDiff(c)>1;",
         marked(tr("GeneralDefectsGVRSzKRiok"), "", "",
                "(" + tr("TheHighTemperatureUJTTMQCHkZ") + ">80.50&&" + tr("DifPhaseTempRelatDifName") + ">2.00)||("
                    + tr("DifPhaseTempDifName") + ">1.00)")},
        {"two function words in one part", "Diagnose result: Normal\nGeneral: sameDiff(a)+Max(b)>1",
         marked(tr("Normal"), "", "", "", "( sameDiff(a)+Max(b)>1)")},
        {"empty alternatives", "Diagnose result: Normal\nEmergency:||", marked(tr("Normal"), "")},
        {"a blank alternative is a plain part", "Diagnose result: Normal\nEmergency: ||",
         marked(tr("Normal"), "", "( )")},
        {"plain part and unreadable number", "Diagnose result: Normal\nGeneral: MaxT>8x&&>",
         marked(tr("Normal"), "", "", "", "( MaxT>8x&&>)")},
        {"manual", "Diagnose result: Normal\nManual diagnosis", marked(tr("Normal"), "") + tr("ManualName") + ";\n"},
        {"second unit and other lines kept in order",
         "first\nUnit: Kelvin\nDiagnose result: Normal\nUnit: Centigrade\nlast\r",
         marked(tr("Normal"), tr("KelvinKIVkWAcJKgFbyePT")) + "first\nUnit: Centigrade\nlast\r\n"},
        {"second emergency line kept", "Diagnose result: Normal\nEmergency: Max(a)>1\nEmergency: Max(b)>2",
         marked(tr("Normal"), "", "(" + tr("TheHighTemperatureUJTTMQCHkZ") + ">1.00)") + "Emergency: Max(b)>2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lines that fill no slot follow the fixed ones in input order. That includes a second
        // unit or emergency line, because the first one keeps the slot.
        EXPECT_EQ(TransferTextMark::transferText(c.input), c.expected);
    }
}

TEST(TransferTextMark, ThresholdsFollowTheDefaultLocale)
{
    // With a comma as decimal sign the threshold 10 has to come out as "10,00".
    const DefaultLocale german{QLocale(QLocale::German, QLocale::Germany)};
    const QString out = TransferTextMark::transferText(QStringLiteral("Diagnose result: Wait\nEmergency: sameDiff(L1,L2)>10;"));
    EXPECT_TRUE(out.contains("(" + tr("InPhaseTempDifName") + ">10,00)")) << out.toStdString();
}

TEST(TransferTextMark, FormulaPartsAndNames)
{
    MarkFormula formula;
    // Splitting on "||" first gives "sameDiff(x)>1.5&&&&abc", an empty piece and "Max(y)>2". The
    // empty alternative keeps its place without parts, while an empty part is dropped.
    TransferTextMark::parseMarkFormula(formula, QStringLiteral("sameDiff(x)>1.5&&&&abc||||Max(y)>2"));
    ASSERT_EQ(formula.size(), 3);
    ASSERT_EQ(formula[0].size(), 2); // the empty piece between "&&&&" adds nothing
    // A recognised function word sets a non-zero kind and the threshold; kind 0 marks a plain part
    // whose wording stays in text.
    EXPECT_EQ(formula[0][0].kind, 1);
    EXPECT_DOUBLE_EQ(formula[0][0].threshold, 1.5);
    EXPECT_EQ(formula[0][1].kind, 0);
    EXPECT_EQ(formula[0][1].text, QStringLiteral("abc"));
    EXPECT_TRUE(formula[1].isEmpty());
    EXPECT_EQ(formula[2][0].kind, 5);

    for (int code : {-1, 6, 99}) {
        EXPECT_TRUE(TransferTextMark::levelName(code).isEmpty());
        EXPECT_TRUE(TransferTextMark::functionName(code).isEmpty());
    }
    EXPECT_TRUE(TransferTextMark::unitName(0).isEmpty());
    EXPECT_TRUE(TransferTextMark::unitName(4).isEmpty());
    // The text filled in beforehand shows that a false return leaves the output argument
    // untouched.
    QString out = QStringLiteral("kept");
    EXPECT_FALSE(TransferTextMark::buildMarkText(out, DiagnosisMark()));
    EXPECT_EQ(out, QStringLiteral("kept"));
    TransferTextMark object(nullptr);
    EXPECT_EQ(object.parent(), nullptr);
}

TEST(TransferTextMark, AnyInputGivesAText)
{
    // The level stands before the embedded NUL, so it survives the cut; the invalid UTF-8 bytes
    // come after it. Subtracting 1 drops only the literal's own terminator.
    static const char raw[] = "Diagnose result: Normal\0\nGeneral: >\r\xff\xfe>";
    const QByteArray nul(raw, int(sizeof(raw)) - 1); // the text is cut at its NUL
    const QString once = TransferTextMark::transferText(nul);
    EXPECT_TRUE(once.startsWith(tr("Diagnose result:Name")));
    // More than a million bars hold nothing but empty alternatives, so the field must stay as
    // empty as it does for two.
    const QByteArray bars = "Diagnose result: Severe\nEmergency:" + QByteArray(1 << 20, '|');
    EXPECT_EQ(TransferTextMark::transferText(bars), marked(tr("SeriousDefectHyrpkQThWC"), ""));
    for (const auto& seed : TextMarkSeeds::seeds()) {
        SCOPED_TRACE(seed.first);
        const QByteArray bytes(reinterpret_cast<const char*>(seed.second.data()), int(seed.second.size()));
        const QString first = TransferTextMark::transferText(bytes);
        // The output is fed back in as input; the second result is not compared, the call only has
        // to return.
        TransferTextMark::transferText(first);
        // An exact answer is known only for seeds without the marker. A seed that has it may or
        // may not name a level.
        if (!QString::fromUtf8(bytes).contains(QLatin1String("diagnose result:"), Qt::CaseInsensitive)) {
            EXPECT_EQ(first, QString::fromUtf8(bytes));
        }
    }
    EXPECT_THAT(SeedCorpus::corpusFaults("text_mark", TextMarkSeeds::seeds()), testing::IsEmpty());
}
