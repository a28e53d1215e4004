// The mark form read line by line into a DiagnosisMark and written out with translated names.
#include "app/control/diagnosis/transfertextmark.h"

#include "core/units/units.h"

#include <QLocale>

#include <algorithm>
#include <iterator>
#include <utility>

namespace Tarvik {

namespace {

// A word and the code it gives.
struct Word
{
    const char* text;
    int code;
};

// Level words in the order they are looked for.
constexpr Word kLevelWords[] = {{"Wait", 1},    {"No diagnose", 0}, {"Normal", 2},
                                {"Emergency", 5}, {"General", 3},   {"Severe", 4}};
// These codes are the ones unitName translates and DiagnosisMark::unit stores, so the table and
// that switch must change together.
constexpr Word kUnitWords[] = {{"Centigrade", 1}, {"Fahernheit", 2}, {"Kelvin", 3}};
// Function words in the order they are counted.
constexpr Word kFunctionWords[] = {
    {"Max(", 5}, {"sameDiff(", 1}, {"sameRelaDiff(", 2}, {"interDiff(", 3}, {"interRelaDiff(", 4}};

int firstWord(const QString& line, const Word* words, size_t count)
{
    // Table order decides, not position in the line: a rest holding both "Severe" and "Normal"
    // gives 2, because "Normal" comes earlier in kLevelWords. No match gives -1, as 0 is a real
    // level code.
    for (size_t i = 0; i < count; ++i)
        if (line.contains(QLatin1String(words[i].text), Qt::CaseInsensitive))
            return words[i].code;
    return -1;
}

// Removes the first occurrence of the label (any case) and every occurrence of the others.
QString without(QString line, const char* label)
{
    return line.remove(QLatin1String(label), Qt::CaseInsensitive);
}

// A condition line's rest: the label, carriage returns and ";" removed.
QString conditionRest(const QString& line, const char* label)
{
    QString rest = without(line, label);
    // A file with CRLF line ends leaves "\r" on each line after the split at "\n". The ";" goes
    // too, because buildMarkText ends each row with its own.
    rest.remove(QLatin1Char('\r'));
    rest.remove(QLatin1Char(';'));
    return rest;
}

} // namespace

TransferTextMark::TransferTextMark(QObject* parent) : QObject(parent) {}

QString TransferTextMark::transferText(const QByteArray& utf8)
{
    return transferText(QString::fromUtf8(utf8));
}

QString TransferTextMark::transferText(const QString& text)
{
    DiagnosisMark mark;
    // Each line goes to the first test that accepts it: level, unit, condition, manual, then other
    // text. Blank lines are dropped here.
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.contains(QLatin1String("Diagnose result:"), Qt::CaseInsensitive)) {
            const int level = firstWord(without(line, "Diagnose result:"), kLevelWords, std::size(kLevelWords));
            // A level line without a known word is consumed but adds no code, so it neither
            // changes the maximum nor reaches otherLines.
            if (level >= 0)
                mark.levels.append(level);
            continue;
        }
        if (!mark.unitSeen && line.contains(QLatin1String("Unit:"), Qt::CaseInsensitive)) {
            const int unit = firstWord(without(line, "Unit:"), kUnitWords, std::size(kUnitWords));
            // The flag is set only by a readable unit. An unreadable line is dropped and a later
            // "Unit:" line can still supply it; after a readable one, further unit lines fall
            // through to the tests below.
            if (unit >= 0) {
                mark.unit = unit;
                mark.unitSeen = true;
            }
            continue;
        }
        // The references point into `mark`, so the loop below fills the flags and formulas
        // directly.
        struct Condition
        {
            const char* label;
            bool& seen;
            MarkFormula& formula;
        };
        const Condition conditions[] = {{"Emergency:", mark.emergencySeen, mark.emergency},
                                        {"Severe:", mark.severeSeen, mark.severe},
                                        {"General:", mark.generalSeen, mark.general}};
        bool taken = false;
        for (const Condition& c : conditions) {
            // Only the first line of each label is parsed. A repeated "Severe:" line falls through
            // and normally ends in otherLines as plain text.
            if (!c.seen && line.contains(QLatin1String(c.label), Qt::CaseInsensitive)) {
                parseMarkFormula(c.formula, conditionRest(line, c.label));
                c.seen = true;
                taken = true;
                break;
            }
        }
        if (taken)
            continue;
        if (line.contains(QLatin1String("Manual"), Qt::CaseInsensitive)) {
            mark.manual = 1;
            continue;
        }
        mark.otherLines.append(line + QLatin1Char('\n'));
    }
    QString out;
    // Without a level, buildMarkText refuses and the input comes back as it was, whatever else was
    // parsed.
    return buildMarkText(out, mark) ? out : text;
}

void TransferTextMark::parseMarkFormula(MarkFormula& formula, const QString& text)
{
    // "||" is split before "&&", so "&&" binds tighter: "a&&b||c" gives the alternatives {a, b}
    // and {c}. An empty text gives one empty alternative, which markFormulaToText skips.
    for (const QString& alternativeText : text.split(QStringLiteral("||"), Qt::KeepEmptyParts)) {
        MarkAlternative alternative;
        for (const QString& part : alternativeText.split(QStringLiteral("&&"), Qt::KeepEmptyParts)) {
            int kind = 0;
            int count = 0;
            for (const Word& w : kFunctionWords) {
                // Occurrences are summed over all words, so that a part with two functions, such
                // as "Max(A)-Max(B)>5", has count 2 and is not reduced to one kind and threshold.
                const int n = part.count(QLatin1String(w.text), Qt::CaseSensitive);
                if (n > 0)
                    kind = w.code;
                count += n;
            }
            QString bare = part;
            // Closing brackets would make the number unreadable: "(Max(A)>10)" must leave "10"
            // after the ">". Only this copy is stripped; the condition keeps the full part.
            bare.remove(QLatin1Char(')'));
            bare.remove(QLatin1Char(';'));
            const int greater = bare.lastIndexOf(QLatin1Char('>'));
            bool read = false;
            double number = 0.0;
            // The C locale reads "10.5" alike on every system. For ">=10" the remainder is "=10",
            // which does not convert, so such a part stays plain text.
            if (greater >= 0)
                number = QLocale::c().toDouble(bare.mid(greater + 1).trimmed(), &read);
            if (!read)
                number = 0.0;
            // "sameDiff(L1,L2)>10" becomes kind 1 with threshold 10. Everything else that is not
            // empty gets kind 0 and is later written from its text.
            if (greater >= 0 && read && count == 1)
                alternative.append(MarkCondition{kind, number, part});
            else if (!part.isEmpty())
                alternative.append(MarkCondition{0, number, part});
        }
        formula.append(alternative);
    }
}

bool TransferTextMark::buildMarkText(QString& out, const DiagnosisMark& mark)
{
    if (mark.levels.isEmpty())
        return false;
    // The codes rise with severity, so levels 2 and 4 give 4. max_element needs the non-empty list
    // checked above.
    const int level = *std::max_element(mark.levels.begin(), mark.levels.end());
    const QString end = QStringLiteral(";\n");
    out += tr("Diagnose result:Name") + QLatin1Char(' ') + levelName(level) + end;
    // The unit and condition rows are written even when nothing was read for them; unit 0 just
    // gives an empty name.
    out += tr("Unit:Name") + QLatin1Char(' ') + unitName(mark.unit) + end;
    out += tr("Emergency:Name") + QLatin1Char(' ') + markFormulaToText(mark.emergency) + end;
    out += tr("Severe:Name") + QLatin1Char(' ') + markFormulaToText(mark.severe) + end;
    out += tr("General:Name") + QLatin1Char(' ') + markFormulaToText(mark.general) + end;
    if (mark.manual == 1)
        out += tr("ManualName") + end;
    // These lines already carry their line break, so no `end` is added.
    for (const QString& line : mark.otherLines)
        out += line;
    return true;
}

QString TransferTextMark::markFormulaToText(const MarkFormula& formula)
{
    QString out;
    bool first = true;
    for (const MarkAlternative& alternative : formula) {
        if (alternative.isEmpty())
            continue;
        // The separator depends on alternatives already written, not on the index, so skipped
        // empty ones leave no stray "||".
        if (!first)
            out += QStringLiteral("||");
        first = false;
        QStringList conditions;
        for (const MarkCondition& c : alternative) {
            // Known kinds are rebuilt from name and threshold, which drops the arguments:
            // "sameDiff(L1,L2)>10" loses "L1,L2". The range must match the codes of functionName.
            if (c.kind >= 1 && c.kind <= 5)
                conditions << functionName(c.kind) + QLatin1Char('>') + formatNumber(c.threshold, 2);
            else
                conditions << c.text;
        }
        out += QLatin1Char('(') + conditions.join(QStringLiteral("&&")) + QLatin1Char(')');
    }
    return out;
}

QString TransferTextMark::levelName(int code)
{
    // The cases follow the codes of kLevelWords.
    switch (code) {
    case 0: return tr("DPMFdIVQSpVaXwllsz");
    case 1: return tr("ToBeDeterminedCyIYoMsUWu");
    case 2: return tr("Normal");
    case 3: return tr("GeneralDefectsGVRSzKRiok");
    case 4: return tr("SeriousDefectHyrpkQThWC");
    case 5: return tr("EmergencyDefectsfovnmUGIeZ");
    default: return QString();
    }
}

QString TransferTextMark::unitName(int code)
{
    switch (code) {
    case 1: return tr("CIquFpdCl");
    case 2: return tr("DegreesFahrenheitlIhrczCprZa");
    case 3: return tr("KelvinKIVkWAcJKgFbyePT");
    default: return QString();
    }
}

QString TransferTextMark::functionName(int kind)
{
    switch (kind) {
    case 1: return tr("InPhaseTempDifName");
    case 2: return tr("InPhaseTempRelatDifName");
    case 3: return tr("DifPhaseTempDifName");
    case 4: return tr("DifPhaseTempRelatDifName");
    case 5: return tr("TheHighTemperatureUJTTMQCHkZ");
    default: return QString();
    }
}

} // namespace Tarvik
