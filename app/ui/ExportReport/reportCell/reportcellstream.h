// The data-stream form of report cells: the stream set-up every page makes before the first
// cell, the unit block most payloads start with, and readers of counted data from templates
// that refuse a count the remaining bytes cannot hold (no container operator>> reads a
// template).
#pragma once

#include <QDataStream>
#include <QList>
#include <QString>
#include <QStringList>

namespace Tarvik {

class ReportCellItem;

// Big-endian, stream version 0: every toolkit type takes its oldest encoding.
void prepareReportStream(QDataStream& stream);

// The maximum and minimum unit sizes (QSize), then the rectangle (QRectF).
void writeUnitBlock(QDataStream& stream, const ReportCellItem* cell);
// Applies a unit block: the maximum, the minimum when its width is above 0, the rectangle.
// Nothing is applied when the stream fails while reading it.
bool readUnitBlock(QDataStream& stream, ReportCellItem* cell);

// The bytes the stream's device still holds (0 without device).
qint64 remainingStreamBytes(const QDataStream& stream);
// Reads a quint32 count; a count above cap or above the remaining bytes divided by the
// smallest size of one element sets ReadCorruptData and gives false.
bool readCount(QDataStream& stream, quint32* count, qint64 elementMinBytes, qint64 cap);
// A QString in the stream's form (0xFFFFFFFF: null) of at most maxChars UTF-16 units.
bool readBoundedString(QDataStream& stream, QString* text, qint64 maxChars);
// Counted lists; the reading stops at the first failure.
bool readStringList(QDataStream& stream, QStringList* list, qint64 maxCount, qint64 maxChars);
bool readDoubleList(QDataStream& stream, QList<double>* list, qint64 maxCount);

} // namespace Tarvik
