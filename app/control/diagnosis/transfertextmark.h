// Diagnosis summaries written in the fixed English mark form ("Diagnose result: Severe",
// "Unit: Centigrade", "Emergency: sameDiff(L1,L2)>10;" ...) turned into the program's
// translated diagnosis text. The text may come from a picture file: any text is accepted and
// gives a text; one in which no level can be read comes back unchanged.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace Tarvik {

// One condition of an alternative: a function word's kind (1 to 5) with its threshold, or
// kind 0 for a part kept as plain text.
struct MarkCondition
{
    int kind = 0;
    double threshold = 0.0;
    QString text;
};

// Conditions joined by "&&"; a formula is a list of alternatives joined by "||".
using MarkAlternative = QList<MarkCondition>;
using MarkFormula = QList<MarkAlternative>;

struct DiagnosisMark
{
    bool unitSeen = false;
    bool emergencySeen = false;
    bool severeSeen = false;
    bool generalSeen = false;
    int manual = 0;          // 1 when a line says "Manual"
    int unit = 0;            // 0 none, 1 Celsius, 2 Fahrenheit, 3 Kelvin
    QList<int> levels;       // one code per level line read (higher is more severe)
    MarkFormula general;
    MarkFormula severe;
    MarkFormula emergency;
    QStringList otherLines;  // each with its line break
};

class TransferTextMark : public QObject
{
    Q_OBJECT
public:
    explicit TransferTextMark(QObject* parent = nullptr);

    // The whole conversion.
    static QString transferText(const QString& text);
    // The same for bytes read from a file (UTF-8, invalid sequences replaced).
    static QString transferText(const QByteArray& utf8);
    // Appends the alternatives of a condition text.
    static void parseMarkFormula(MarkFormula& formula, const QString& text);
    // False, nothing appended, when no level was read.
    static bool buildMarkText(QString& out, const DiagnosisMark& mark);
    static QString markFormulaToText(const MarkFormula& formula);
    // Translated names; empty for codes outside the tables.
    static QString levelName(int code);
    static QString unitName(int code);
    static QString functionName(int kind);
};

} // namespace Tarvik
