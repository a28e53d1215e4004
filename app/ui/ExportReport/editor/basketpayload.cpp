/*
 * Converts lists of strings to and from a length-prefixed big-endian byte format. Encoding appends
 * counts and UTF-16 units in order; decoding walks the same layout through one bounds-checked
 * reader and gives up at the first count or length that does not fit. No partial result is
 * returned.
 */
#include "app/ui/ExportReport/editor/basketpayload.h"

#include <QtEndian>

namespace Tarvik {

namespace BasketPayload {

const char* const kMimeType = "application/x-xerolin-report-mate-bask";

namespace {

void putUint32(QByteArray& out, uint32_t value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

// Reads within [data, data + size) from the offset, advancing it; false past the end.
struct Reader
{
    const char* data;
    int64_t size;
    int64_t offset = 0;

    int64_t remaining() const { return size - offset; }

    bool readUint32(uint32_t& value)
    {
        // A failed read leaves both the offset and the caller's value as they were.
        if (remaining() < 4)
            return false;
        value = qFromBigEndian<uint32_t>(data + offset);
        offset += 4;
        return true;
    }
};

} // namespace

QByteArray encode(const QVector<QStringList>& groups)
{
    // One group holding the single string "A" becomes 14 bytes: row count 1, string count 1, byte
    // length 2, then 00 41.
    QByteArray out;
    putUint32(out, uint32_t(groups.size()));
    for (const QStringList& group : groups) {
        putUint32(out, uint32_t(group.size()));
        for (const QString& text : group) {
            if (text.isNull()) {
                putUint32(out, 0xFFFFFFFFu);
                continue;
            }
            putUint32(out, uint32_t(text.size()) * 2u);
            for (const QChar c : text) {
                char unit[2];
                qToBigEndian(quint16(c.unicode()), unit);
                out.append(unit, 2);
            }
        }
    }
    return out;
}

std::optional<QVector<QStringList>> decode(const QByteArray& payload)
{
    if (int64_t(payload.size()) > kMaximumBytes)
        return std::nullopt;
    Reader reader{payload.constData(), int64_t(payload.size())};
    uint32_t rowCount = 0;
    if (!reader.readUint32(rowCount))
        return std::nullopt;
    // Every row takes at least its 4-byte count.
    if (int64_t(rowCount) > reader.remaining() / 4)
        return std::nullopt;
    QVector<QStringList> groups;
    // The check above bounds the count by a quarter of the payload, about two million rows at
    // most, so the cast to int can't overflow.
    groups.reserve(int(rowCount));
    int64_t references = 0;
    for (uint32_t row = 0; row < rowCount; ++row) {
        uint32_t stringCount = 0;
        if (!reader.readUint32(stringCount))
            return std::nullopt;
        // Each string needs at least its 4-byte length, so a larger count can't be genuine and is
        // refused before memory is reserved for it.
        if (int64_t(stringCount) > reader.remaining() / 4)
            return std::nullopt;
        // The total runs across rows: rows of 200 and 151 strings make 351 and are refused, though
        // each alone would pass.
        references += int64_t(stringCount);
        if (references > kMaximumReferences)
            return std::nullopt;
        QStringList group;
        group.reserve(int(stringCount));
        for (uint32_t i = 0; i < stringCount; ++i) {
            uint32_t length = 0;
            if (!reader.readUint32(length))
                return std::nullopt;
            // The null marker has to be recognised before the length checks, because as a length
            // it is odd and larger than any accepted payload.
            if (length == 0xFFFFFFFFu) {
                group.append(QString());
                continue;
            }
            if (length % 2 != 0 || int64_t(length) > reader.remaining())
                return std::nullopt;
            QString text = QStringLiteral("");
            text.resize(int(length / 2));
            const char* units = reader.data + reader.offset;
            for (uint32_t u = 0; u < length / 2; ++u)
                text[int(u)] = QChar(qFromBigEndian<quint16>(units + 2 * u));
            // The units were read directly through the pointer, so the offset is moved past them
            // here; the check above ensured they lie within the payload.
            reader.offset += int64_t(length);
            group.append(text);
        }
        groups.append(group);
    }
    // Bytes after the last row are left alone, as a data stream reader leaves them.
    return groups;
}

} // namespace BasketPayload

} // namespace Tarvik
