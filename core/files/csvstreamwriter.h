// The streaming writer of comma-separated text: records go straight into a buffer that is
// written through an AtomicFile, so a failed write or commit leaves an existing file as it
// was. Every record is padded with empty fields to the width given up front, every field is
// followed by "," and every record by "\r\n"; text fields follow the quoting rules of
// CSVHelper::csvQuoteField; numbers are written in C-locale form.
#pragma once

#include "core/files/atomicfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Appends v with `decimals` digits after the point, exactly as QLocale::c().toString(v, 'f',
// decimals) writes it: exact ties round away from zero (0.25 -> "0.3"), a negative value
// that rounds to zero keeps its sign ("-0.0").
void appendCsvNumber(QByteArray& out, double v, int decimals);

class CsvStreamWriter
{
public:
    CsvStreamWriter(const QString& path, int width);
    // A writer into memory: nothing is written to a file, bytes() holds every record.
    explicit CsvStreamWriter(int width);

    CsvStreamWriter(const CsvStreamWriter&) = delete;
    CsvStreamWriter& operator=(const CsvStreamWriter&) = delete;

    // False when the file cannot be opened for writing.
    bool open();
    void appendTextRow(const QStringList& fields);
    void appendNumberRow(const float* values, qsizetype count, int decimals);
    void appendNumberRow(const double* values, qsizetype count, int decimals);
    // Renames the written file over the target; false when a write or the rename failed.
    bool commit();

    int width() const { return m_width; }
    // The records of a writer into memory.
    const QByteArray& bytes() const { return m_buffer; }

    // One text field as csvQuoteField writes it, in UTF-8.
    static void appendField(QByteArray& out, const QString& value);

private:
    template <typename T>
    void appendNumbers(const T* values, qsizetype count, int decimals);
    void endRecord(qsizetype fields);

    AtomicFile m_file;
    int m_width;
    QByteArray m_buffer;
    bool m_failed = false;
    bool m_inMemory = false;
};
