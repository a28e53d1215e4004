// Reading a text of a settings record from a stream whose bytes come from elsewhere.
#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QMap>
#include <QString>
#include <QtEndian>

namespace SettingsStream {

// Reads `text` as QDataStream writes a QString, after checking that the byte count it claims
// is still in the stream. A damaged count of gigabytes then fails at once (status
// ReadPastEnd, `text` empty) instead of after the toolkit has allocated a megabyte block of
// it; a count that fits reads as before.
inline void readText(QDataStream& in, QString& text)
{
    QIODevice* device = in.device();
    if (in.status() == QDataStream::Ok && device && !device->isSequential()) {
        const QByteArray head = device->peek(4);
        if (head.size() == 4) {
            const auto* raw = reinterpret_cast<const uchar*>(head.constData());
            const quint32 bytes =
                in.byteOrder() == QDataStream::BigEndian ? qFromBigEndian<quint32>(raw) : qFromLittleEndian<quint32>(raw);
            // An odd count is the toolkit's corrupt-data case; the null text has the
            // count 0xFFFFFFFF and no bytes.
            if (bytes != 0xFFFFFFFFu && (bytes & 1u) == 0 && qint64(bytes) > device->bytesAvailable() - 4) {
                text.clear();
                in.setStatus(QDataStream::ReadPastEnd);
                return;
            }
        }
    }
    in >> text;
}

// Reads a map of texts as QDataStream writes a QMap<int, QString> (count, then the pairs;
// a repeated key is kept as the toolkit's reader keeps it), each text through readText.
inline void readTextMap(QDataStream& in, QMap<int, QString>& map)
{
    map.clear();
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        qint32 key = 0;
        QString value;
        in >> key;
        readText(in, value);
        if (in.status() != QDataStream::Ok) {
            map.clear();
            break;
        }
        static_cast<QMultiMap<int, QString>&>(map).insert(key, value);
    }
}

} // namespace SettingsStream
