// Icons of the tile delegates: each (resource path, size) is rendered once and reused, so
// painting a tile never parses an SVG. GUI thread only.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace Tarvik {

// Registers the pictures of the tile and folder models (once).
void ensureTileResources();
// The icon at the size; a null pixmap when the resource is missing.
const QPixmap& tileIcon(const QString& path, const QSize& size);
// How many icons were rendered so far (tests).
int tileIconRenderCount();

} // namespace Tarvik
