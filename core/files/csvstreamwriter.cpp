#include "core/files/csvstreamwriter.h"

#include "core/files/csvhelper.h"

#include <QLocale>

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kFlushBytes = 1 << 20;

// The text of v with `decimals` digits when the fast form applies, written to end just before
// `end`; nullptr when it does not (the caller goes through QLocale).
char* formatCsvNumber(char* end, double v, int decimals)
{
    // |v| * 10^d is exact in the 64-bit mantissa of long double (5^4 takes 10 bits beside
    // the 53 of a double), so the tie test below is exact too.
    static const long double kScale[] = {1.0L, 10.0L, 100.0L, 1000.0L, 10000.0L};
    if (LDBL_MANT_DIG < 64 || decimals < 0 || decimals > 4 || !std::isfinite(v) || std::fabs(v) >= 1e12)
        return nullptr;
    const long double scaled = std::fabs(static_cast<long double>(v)) * kScale[decimals];
    // scaled is below 10^16: the conversion truncates, which is the floor of a value >= 0.
    std::uint64_t rounded = static_cast<std::uint64_t>(scaled);
    if (scaled - static_cast<long double>(rounded) >= 0.5L)
        ++rounded;
    char* at = end;
    int n = 0;
    do {
        if (n == decimals && decimals > 0)
            *--at = '.';
        *--at = static_cast<char>('0' + rounded % 10);
        rounded /= 10;
        ++n;
    } while (rounded != 0 || n <= decimals);
    if (v < 0)
        *--at = '-';
    return at;
}

// Room for the longest fast form (17 digits, a point and a sign) and a separator.
constexpr int kNumberRoom = 24;

// v as appendCsvNumber writes it, followed by `separator` when it is not 0, in one append.
void appendNumberText(QByteArray& out, double v, int decimals, char separator)
{
    char text[kNumberRoom];
    char* end = text + sizeof text;
    if (separator != 0)
        *--end = separator;
    const char* begin = formatCsvNumber(end, v, decimals);
    if (!begin) {
        out += QLocale::c().toString(v, 'f', decimals).toLatin1();
        if (separator != 0)
            out += separator;
        return;
    }
    out.append(begin, int(text + sizeof text - begin));
}

} // namespace

void appendCsvNumber(QByteArray& out, double v, int decimals)
{
    appendNumberText(out, v, decimals, 0);
}

CsvStreamWriter::CsvStreamWriter(const QString& path, int width) : m_file(path), m_width(width) {}

CsvStreamWriter::CsvStreamWriter(int width) : m_file(QString()), m_width(width), m_inMemory(true) {}

bool CsvStreamWriter::open()
{
    if (m_inMemory)
        return true;
    m_buffer.reserve(kFlushBytes + 4096);
    return m_file.open();
}

void CsvStreamWriter::appendField(QByteArray& out, const QString& value)
{
    // The common field (plain ASCII text with nothing to quote or guard) is copied byte by
    // byte; anything else goes through the quoting rules.
    const QChar* chars = value.constData();
    const int length = value.size();
    bool plain = true;
    if (length > 0) {
        const ushort first = chars[0].unicode();
        plain = first != '=' && first != '+' && first != '-' && first != '@';
    }
    for (int i = 0; plain && i < length; ++i) {
        const ushort c = chars[i].unicode();
        plain = c < 0x80 && c != ',' && c != '"' && c != '\r' && c != '\n';
    }
    if (!plain) {
        out += CSVHelper::csvQuoteField(value).toUtf8();
        return;
    }
    const int start = out.size();
    out.resize(start + length);
    char* target = out.data() + start;
    for (int i = 0; i < length; ++i)
        target[i] = static_cast<char>(chars[i].unicode());
}

void CsvStreamWriter::endRecord(qsizetype fields)
{
    if (fields < m_width)
        m_buffer.append(int(m_width - fields), ',');
    m_buffer += "\r\n";
    if (!m_inMemory && m_buffer.size() >= kFlushBytes) {
        if (!m_failed && !m_file.write(m_buffer))
            m_failed = true;
        m_buffer.clear();
    }
}

void CsvStreamWriter::appendTextRow(const QStringList& fields)
{
    for (const QString& field : fields) {
        appendField(m_buffer, field);
        m_buffer += ',';
    }
    endRecord(fields.size());
}

template <typename T>
void CsvStreamWriter::appendNumbers(const T* values, qsizetype count, int decimals)
{
    for (qsizetype i = 0; i < count; ++i)
        appendNumberText(m_buffer, double(values[i]), decimals, ',');
    endRecord(count);
}

void CsvStreamWriter::appendNumberRow(const float* values, qsizetype count, int decimals)
{
    appendNumbers(values, count, decimals);
}

void CsvStreamWriter::appendNumberRow(const double* values, qsizetype count, int decimals)
{
    appendNumbers(values, count, decimals);
}

bool CsvStreamWriter::commit()
{
    if (m_inMemory)
        return true;
    if (!m_failed && !m_buffer.isEmpty() && !m_file.write(m_buffer))
        m_failed = true;
    m_buffer.clear();
    return !m_failed && m_file.commit();
}
