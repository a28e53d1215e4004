/*
 * Checks a picture's size before decoding it, and counts the decodes that are started.
 */
#include "app/model/reportModel/boundedpicture.h"

#include <QFileInfo>
#include <QImageReader>

#include <atomic>

namespace Tarvik {

namespace BoundedPictureReading {

std::atomic<int> reads{0};

QImage readCounted(QImageReader& reader)
{
    // Counted before the read, so a decode that fails counts too.
    reads.fetch_add(1, std::memory_order_relaxed);
    return reader.read();
}

bool openBounded(QImageReader& reader, const QString& path, QSize* size)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    // The size is asked for without decoding the pixels, so a picture that is refused never
    // reaches read().
    reader.setFileName(path);
    *size = reader.size();
    return pictureSizeAccepted(*size);
}

} // namespace BoundedPictureReading

using BoundedPictureReading::openBounded;
using BoundedPictureReading::readCounted;

QImage decodeBoundedPicture(const QString& path, const QSize& box)
{
    QImageReader reader;
    QSize size;
    if (!openBounded(reader, path, &size))
        return QImage();
    // Whole-number scaling can bring a thin side to 0: 4000 x 2 in a 100 x 100 box gives 100 x 0,
    // which expandedTo raises to 100 x 1.
    if (box.isValid() && !box.isEmpty())
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return readCounted(reader);
}

QImage decodeBoundedPictureExactly(const QString& path, const QSize& target)
{
    QImageReader reader;
    QSize size;
    if (!openBounded(reader, path, &size) || !target.isValid() || target.isEmpty())
        return QImage();
    reader.setScaledSize(target);
    return readCounted(reader);
}

int boundedPictureReads()
{
    return BoundedPictureReading::reads.load(std::memory_order_relaxed);
}

} // namespace Tarvik
