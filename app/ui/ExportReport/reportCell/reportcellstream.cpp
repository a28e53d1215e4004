/*
 * Writes and reads the binary pieces that cell payloads are built from. Each counted reader takes
 * its length, checks it against a limit and the bytes left, and only then allocates. Results are
 * gathered in locals and handed over at the end, so a failed read leaves the caller's object as it
 * was, though the stream has moved on.
 */
#include "app/ui/ExportReport/reportCell/reportcellstream.h"

#include "app/ui/ExportReport/reportCell/reportcellitem.h"

#include <QIODevice>
#include <QRectF>
#include <QSize>

namespace Tarvik {

void prepareReportStream(QDataStream& stream)
{
    stream.setByteOrder(QDataStream::BigEndian);
    stream.setVersion(0);
}

void writeUnitBlock(QDataStream& stream, const ReportCellItem* cell)
{
    stream << cell->maximumUnitSize() << cell->minimumUnitSize() << cell->rectInParent();
}

bool readUnitBlock(QDataStream& stream, ReportCellItem* cell)
{
    QSize maximum;
    QSize minimum;
    QRectF rect;
    // The block is consumed even when the cell is null; the call then gives false.
    stream >> maximum >> minimum >> rect;
    if (stream.status() != QDataStream::Ok || !cell)
        return false;
    // The limits go in before the rectangle, so the cell already has its own limits when it is
    // resized.
    cell->setMaximumUnitSize(maximum.width(), maximum.height());
    if (minimum.width() > 0)
        cell->setMinimumUnitSize(minimum.width(), minimum.height());
    cell->setRectInParent(rect, true);
    return true;
}

qint64 remainingStreamBytes(const QDataStream& stream)
{
    QIODevice* device = stream.device();
    if (!device)
        return 0;
    return qMax<qint64>(0, device->bytesAvailable());
}

bool readCount(QDataStream& stream, quint32* count, qint64 elementMinBytes, qint64 cap)
{
    quint32 value = 0;
    stream >> value;
    if (stream.status() != QDataStream::Ok)
        return false;
    // Widening to 64 bits keeps a count such as 4294967295 positive in the comparisons below.
    const qint64 n = static_cast<qint64>(value);
    // The count itself is already consumed here. With 80 bytes left and 8-byte elements, 10 fit
    // and a count of 11 is refused.
    const qint64 fit = elementMinBytes > 0 ? remainingStreamBytes(stream) / elementMinBytes : remainingStreamBytes(stream);
    if (n > cap || n > fit) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    if (count)
        *count = value;
    return true;
}

bool readBoundedString(QDataStream& stream, QString* text, qint64 maxChars)
{
    quint32 bytes = 0;
    stream >> bytes;
    if (stream.status() != QDataStream::Ok)
        return false;
    // The null marker must be caught before the parity test, which would refuse it as an odd
    // length.
    if (bytes == 0xFFFFFFFFu) {
        if (text)
            *text = QString();
        return true;
    }
    const qint64 n = static_cast<qint64>(bytes);
    // The length counts bytes, two per UTF-16 unit: with maxChars 10, 20 bytes pass, while 21
    // (odd) and 22 (11 units) are refused.
    if ((n & 1) != 0 || n / 2 > maxChars || n > remainingStreamBytes(stream)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    QByteArray raw(static_cast<int>(n), Qt::Uninitialized);
    if (n > 0 && stream.readRawData(raw.data(), static_cast<int>(n)) != static_cast<int>(n)) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    QString value(static_cast<int>(n / 2), Qt::Uninitialized);
    const auto* in = reinterpret_cast<const uchar*>(raw.constData());
    // readRawData ignores the stream's byte order, so it is applied by hand: big-endian bytes 00
    // 41 give 0x0041, the letter A.
    const bool bigEndian = stream.byteOrder() == QDataStream::BigEndian;
    for (qint64 i = 0; i < n / 2; ++i) {
        const uchar high = bigEndian ? in[2 * i] : in[2 * i + 1];
        const uchar low = bigEndian ? in[2 * i + 1] : in[2 * i];
        value[static_cast<int>(i)] = QChar(static_cast<ushort>((high << 8) | low));
    }
    if (text)
        *text = value;
    return true;
}

bool readStringList(QDataStream& stream, QStringList* list, qint64 maxCount, qint64 maxChars)
{
    quint32 count = 0;
    // Even an empty string takes 4 bytes for its length, so three strings need at least 12.
    if (!readCount(stream, &count, 4, maxCount))
        return false;
    QStringList read;
    for (quint32 i = 0; i < count; ++i) {
        QString text;
        if (!readBoundedString(stream, &text, maxChars))
            return false;
        read << text;
    }
    if (list)
        *list = read;
    return true;
}

bool readDoubleList(QDataStream& stream, QList<double>* list, qint64 maxCount)
{
    quint32 count = 0;
    if (!readCount(stream, &count, 8, maxCount))
        return false;
    QList<double> read;
    // The count has passed the cap and the remaining-bytes test, which bounds this reservation.
    read.reserve(static_cast<int>(count));
    for (quint32 i = 0; i < count; ++i) {
        double value = 0;
        stream >> value;
        if (stream.status() != QDataStream::Ok)
            return false;
        read << value;
    }
    if (list)
        *list = read;
    return true;
}

} // namespace Tarvik
