// Comma-separated text of the picture exports (temperature matrices, rule metrics).
//
// Files written: UTF-8 without byte-order mark; every row padded to the largest field
// count; every field followed by ","; every record by "\r\n". A field holding a comma, a
// quote, CR or LF is quoted (quotes doubled); a field starting with "=", "+", "-" or "@"
// that is not a plain number in C-locale form gets a leading apostrophe, so spreadsheets
// never run it as a formula. The file is replaced only after a complete, checked write.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class CSVHelper : public QObject
{
    Q_OBJECT
public:
    explicit CSVHelper(QObject* parent = nullptr);

    // 0 written, 2 the file cannot be opened for writing (or the path is a folder), 3 the
    // path is empty, 4 a write or the final rename failed (an existing file is unchanged).
    static int writeCsv(const QList<QStringList>& table, const QString& path);
    // Empty when the file does not exist or cannot be read; an unterminated quoted record
    // at the end is dropped.
    static QList<QStringList> readCsv(const QString& path);
    static QStringList csvSplitLine(const QString& text);
    static QString csvUnquoteField(const QString& field);
    static QString csvQuoteField(const QString& value);
    // The record without its line end: each quoted field followed by ",".
    static QString csvJoinRow(const QStringList& row);
    static QList<QStringList> csvPadRows(const QList<QStringList>& table);
    static int csvCountQuotes(const QString& text);
};
