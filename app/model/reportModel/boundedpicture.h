// Reading outside pictures for thumbnails and previews with a bound: only regular files whose
// picture is within the limits of the bounded decoder (core/files/boundedimage.h) are decoded,
// through a scaled image reader, so a huge or hostile file never takes a large allocation.
// Safe on any thread.
#pragma once

#include "core/files/boundedimage.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace Tarvik {

// The picture at the path scaled to fit the box (aspect kept; no box: its own size); null
// for anything that is no regular file, unreadable, or too large.
QImage decodeBoundedPicture(const QString& path, const QSize& box = QSize());
// The same, scaled to exactly that size (aspect ignored).
QImage decodeBoundedPictureExactly(const QString& path, const QSize& size);
// How many pictures both have decoded so far in this process (tests: what was refused was
// never read).
int boundedPictureReads();

} // namespace Tarvik
