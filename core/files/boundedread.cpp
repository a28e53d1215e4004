#include "core/files/boundedread.h"

#include <QIODevice>

#include <algorithm>

QByteArray readUpTo(QIODevice& device, qint64 maxBytes)
{
    constexpr qint64 kMinimumPiece = 64 * 1024;
    QByteArray bytes;
    if (maxBytes <= 0)
        return bytes;
    const qint64 left = device.isSequential() ? 0 : device.size() - device.pos();
    // The first piece takes what the device holds and one byte more (to see a file that grew).
    qint64 piece = left > 0 ? left + 1 : kMinimumPiece;
    while (bytes.size() < maxBytes) {
        const QByteArray chunk = device.read(std::min(piece, maxBytes - qint64(bytes.size())));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        piece = std::max(piece, kMinimumPiece);
    }
    return bytes;
}
