#include "app/model/reportModel/boundedpicture.h"

#include <QFileInfo>
#include <QImageReader>

namespace Tarvik {

namespace BoundedPictureReading {

bool openBounded(QImageReader& reader, const QString& path, QSize* size)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    reader.setFileName(path);
    *size = reader.size();
    return size->isValid() && !size->isEmpty() && size->width() <= kMaximumOutsidePictureSide &&
           size->height() <= kMaximumOutsidePictureSide;
}

} // namespace BoundedPictureReading

using BoundedPictureReading::openBounded;

QImage decodeBoundedPicture(const QString& path, const QSize& box)
{
    QImageReader reader;
    QSize size;
    if (!openBounded(reader, path, &size))
        return QImage();
    if (box.isValid() && !box.isEmpty())
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

QImage decodeBoundedPictureExactly(const QString& path, const QSize& target)
{
    QImageReader reader;
    QSize size;
    if (!openBounded(reader, path, &size) || !target.isValid() || target.isEmpty())
        return QImage();
    reader.setScaledSize(target);
    return reader.read();
}

} // namespace Tarvik
