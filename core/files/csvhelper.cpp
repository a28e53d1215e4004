/*
 * Converts between tables of strings and comma-separated text. Writing hands the rows to
 * CsvStreamWriter, which pads and saves them and comes back to csvQuoteField for fields that are
 * not plain. Reading gathers physical lines into records, splits them at commas and unquotes the
 * pieces. Both joining steps rest on one test: text with an even number of quotes has no quoted
 * field left open.
 */
#include "core/files/csvhelper.h"

#include "core/files/csvstreamwriter.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QChar kQuote = QLatin1Char('"');
const QString kDoubledQuote = QStringLiteral("\"\"");
const QChar kComma = QLatin1Char(',');

// Lets signed numbers such as "-12.5" or "+1e3" through without an apostrophe; "-" alone or "-1,5"
// does not match.
bool isPlainNumber(const QString& value)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return number.match(value).hasMatch();
}

bool startsLikeFormula(const QString& value)
{
    if (value.isEmpty())
        return false;
    const QChar first = value.at(0);
    return (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') ||
            first == QLatin1Char('@')) &&
           !isPlainNumber(value);
}

} // namespace

CSVHelper::CSVHelper(QObject* parent) : QObject(parent) {}

int CSVHelper::writeCsv(const QList<QStringList>& table, const QString& path)
{
    if (path.isEmpty())
        return 3;
    if (QFileInfo(path).isDir())
        return 2;
    // The writer pads each record as it is appended, so it needs the final width before the first
    // row.
    int widest = 0;
    for (const QStringList& row : table)
        widest = qMax(widest, row.size());
    CsvStreamWriter writer(path, widest);
    if (!writer.open())
        return 2;
    // Appending reports nothing: the writer remembers a failed write, and commit() then returns
    // false.
    for (const QStringList& row : table)
        writer.appendTextRow(row);
    return writer.commit() ? 0 : 4;
}

QList<QStringList> CSVHelper::readCsv(const QString& path)
{
    QList<QStringList> table;
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return table;
    QString pending;
    bool havePending = false;
    while (!file.atEnd()) {
        QByteArray raw = file.readLine();
        if (raw.endsWith('\n'))
            raw.chop(raw.endsWith("\r\n") ? 2 : 1);
        const QString line = QString::fromUtf8(raw);
        if (!havePending) {
            pending = line;
            havePending = true;
        } else {
            // The line break lay inside a quoted field. It is restored as CR LF, even where the
            // file had a bare LF.
            pending += QStringLiteral("\r\n") + line;
        }
        // Doubled quotes add two and so keep the parity. `"a` has one quote and waits for the next
        // line; `"a""b"` has four and is complete.
        if (csvCountQuotes(pending) % 2 == 0) {
            // A blank line becomes a row without fields, so row positions match the records in the
            // file.
            table.append(pending.isEmpty() ? QStringList() : csvSplitLine(pending));
            pending.clear();
            havePending = false;
        }
    }
    return table;
}

QStringList CSVHelper::csvSplitLine(const QString& text)
{
    QStringList fields;
    const bool endsWithComma = text.endsWith(kComma);
    QString rest = text;
    QString pendingField;
    while (!rest.isEmpty()) {
        const int comma = rest.indexOf(kComma);
        if (comma < 0) {
            fields.append(csvUnquoteField(pendingField + rest));
            break;
        }
        pendingField += rest.left(comma + 1);
        rest = rest.mid(comma + 1);
        // A comma inside quotes leaves the count odd, so the next piece is added: `"x,y",z` first
        // yields `"x,`, then `"x,y",`, which becomes the field x,y.
        if (csvCountQuotes(pendingField) % 2 == 0) {
            fields.append(csvUnquoteField(pendingField));
            pendingField.clear();
        }
    }
    // The text after a final comma counts as a field: "a,b," gives a, b and an empty string.
    if (endsWithComma)
        fields.append(QString());
    return fields;
}

QString CSVHelper::csvUnquoteField(const QString& field)
{
    QString value = field;
    if (value.endsWith(kComma))
        value.chop(1);
    // The size test covers a lone quote, which both starts and ends the value and becomes empty.
    if (value.startsWith(kQuote) && value.endsWith(kQuote))
        value = value.size() >= 2 ? value.mid(1, value.size() - 2) : QString();
    // Runs after the outer quotes are gone: `"a""b"` becomes a"b. An apostrophe added by
    // csvQuoteField is not removed.
    value.replace(kDoubledQuote, QString(kQuote));
    return value;
}

QString CSVHelper::csvQuoteField(const QString& value)
{
    // The apostrophe goes in before quoting, so it ends up inside the quotes: =A1,B1 becomes
    // "'=A1,B1".
    QString field = startsLikeFormula(value) ? QLatin1Char('\'') + value : value;
    // Quotes are doubled before the outer pair is added, or that pair would be doubled too.
    field.replace(QString(kQuote), kDoubledQuote);
    if (field.contains(kComma) || field.contains(kQuote) || field.contains(QLatin1Char('\r')) ||
        field.contains(QLatin1Char('\n')))
        field = kQuote + field + kQuote;
    return field;
}

QString CSVHelper::csvJoinRow(const QStringList& row)
{
    QString record;
    for (const QString& field : row)
        record += csvQuoteField(field) + kComma;
    return record;
}

QList<QStringList> CSVHelper::csvPadRows(const QList<QStringList>& table)
{
    int widest = 0;
    for (const QStringList& row : table)
        widest = qMax(widest, row.size());
    QList<QStringList> padded = table;
    for (QStringList& row : padded)
        while (row.size() < widest)
            row.append(QString());
    return padded;
}

int CSVHelper::csvCountQuotes(const QString& text)
{
    return text.count(kQuote);
}
