// Where a rule stands on the picture's pixels. Pixel k of a picture covers [k, k + 1) of the
// picture item, as the picture is drawn and as the position read-out reads it. A point rule, a
// line's two ends, the vertices of a polygon or polyline and the markers of a result stand on
// the centre of their pixel; the box of a rectangle, an ellipse or a circle runs along the
// outer edges of its first and last pixels, so it encloses exactly the pixels it measures.
//
// A shape drawn with the mouse takes the pixels under its press and release points; a shape
// that was moved or resized takes the pixels nearest to where it stands (a box keeps its size
// in pixels).
// GUI thread only.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QPolygon>
#include <QRect>
#include <QRectF>

class QGraphicsItem;

namespace Tarvik {

// The pixel a point of the picture item lies in.
QPoint pixelUnder(const QPointF& point);
// The centre of a pixel on the picture item.
QPointF pixelCentre(const QPoint& pixel);
// A point moved to the centre of the pixel it lies in.
QPointF snappedToPixelCentre(const QPointF& point);
// The box of the pixels from the one under `from` to the one under `to` (either corner first),
// along the pixels' outer edges.
QRectF pixelBoxBetween(const QPointF& from, const QPointF& to);
// The pixels a box encloses, first to last inclusive: its edges taken to the nearest pixel
// boundaries, at least one pixel wide and high.
QRect pixelsOfBox(const QRectF& box);
// The box of pixels first to last inclusive, along their outer edges.
QRectF boxOfPixels(const QRect& pixels);

// The pixels a rule item marks, in the order its rule keeps them: a point 1, a line its two
// ends, a rectangle, ellipse or circle the top-left, top-right, bottom-right and bottom-left
// pixels of its box, a polygon or polyline every vertex. Empty for any other item, and for an
// item whose class does not match its type.
QPolygon rulePixelsOf(const QGraphicsItem* item);

} // namespace Tarvik
