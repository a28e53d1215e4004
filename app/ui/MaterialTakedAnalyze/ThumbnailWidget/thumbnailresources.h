// Pictures of the thumbnail strip and its panel, and the guard that keeps its pixmaps on the
// GUI thread. GUI thread only.
#pragma once

#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace Tarvik {

// Registers the pictures the strip and its panel use (once).
void ensureThumbnailStripResources();
// Renders the SVG resource into the rectangle; each resource is parsed once.
void renderStripSvg(QPainter* painter, const QString& path, const QRectF& target);
// The resource drawn at the size (rendered once per path and size).
QPixmap stripIcon(const QString& path, const QSize& size);
// Called where the strip makes pixmaps: counts the calls made off the GUI thread.
void noteThumbnailPixmapThread();
int thumbnailPixmapsOffGuiThread();

} // namespace Tarvik
