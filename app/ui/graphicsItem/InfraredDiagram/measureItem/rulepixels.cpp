/*
 * Turns continuous picture coordinates into whole pixels in two ways: a point is floored to the
 * pixel it lies in, while a box has its position and size rounded to pixel boundaries.
 * rulePixelsOf picks the way by the item's type, and both ways pass through one saturating cast to
 * int.
 */
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/rulepixels.h"

#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarvik {

namespace {

// A whole number of pixels as an int, saturated; 0 for what is not finite.
int saturated(double whole)
{
    // Tested first because clamp does not catch NaN, and casting NaN or an out-of-range double to
    // int is undefined.
    if (!std::isfinite(whole))
        return 0;
    return int(std::clamp(whole, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

int floorToInt(double value)
{
    // Floor, not truncation: -0.3 lies in pixel -1, not in pixel 0.
    return saturated(std::floor(value));
}

// The nearest pixel boundary (half away from zero: a box edge half way lies on the outer one).
int nearestBoundary(double value)
{
    return saturated(std::round(value));
}

QPolygon cornersOf(const QRect& pixels)
{
    // QRect corners are inclusive: 5 x 4 pixels at (10, 20) end at (14, 23).
    return QPolygon(QVector<QPoint>{pixels.topLeft(), pixels.topRight(), pixels.bottomRight(), pixels.bottomLeft()});
}

} // namespace

QPoint pixelUnder(const QPointF& point)
{
    return QPoint(floorToInt(point.x()), floorToInt(point.y()));
}

QPointF pixelCentre(const QPoint& pixel)
{
    return QPointF(double(pixel.x()) + 0.5, double(pixel.y()) + 0.5);
}

QPointF snappedToPixelCentre(const QPointF& point)
{
    return pixelCentre(pixelUnder(point));
}

QRectF pixelBoxBetween(const QPointF& from, const QPointF& to)
{
    const QPoint a = pixelUnder(from);
    const QPoint b = pixelUnder(to);
    // From (12.7, 8.2) to (10.1, 8.9) the pixels run from (10, 8) to (12, 8), which gives a box 3
    // wide and 1 high at (10, 8).
    return boxOfPixels(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                             QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
}

QRect pixelsOfBox(const QRectF& box)
{
    const QRectF r = box.normalized();
    const int left = nearestBoundary(r.left());
    const int top = nearestBoundary(r.top());
    // The width is rounded by itself, not derived from the right edge. A box from 10.4 to 15.6 is
    // 5 pixels wide; rounding both edges would make it 6, and the size would vary as the box
    // moves.
    const int width = std::max(1, nearestBoundary(r.width()));
    const int height = std::max(1, nearestBoundary(r.height()));
    return QRect(left, top, width, height);
}

QRectF boxOfPixels(const QRect& pixels)
{
    return QRectF(pixels.left(), pixels.top(), pixels.width(), pixels.height());
}

QPolygon rulePixelsOf(const QGraphicsItem* item)
{
    if (!item)
        return QPolygon();
    QPolygon pixels;
    // Compares the exact type(), not isTypeOf(); the casts below then make sure that the class
    // fits the type.
    switch (item->type()) {
    case PointItemTypeId:
        if (dynamic_cast<const PointMeasureItem*>(item))
            pixels << pixelUnder(item->pos());
        break;
    case LineRuleTypeId:
        if (auto* line = dynamic_cast<const LineMeasureItem*>(item))
            pixels << pixelUnder(line->line().p1()) << pixelUnder(line->line().p2());
        break;
    case RectRuleTypeId:
        if (auto* rect = dynamic_cast<const RectMeasureItem*>(item))
            pixels = cornersOf(pixelsOfBox(rect->rectInParent()));
        break;
    case EggRuleTypeId:
    case CircleRuleTypeId:
        if (auto* egg = dynamic_cast<const EggMeasureItem*>(item))
            pixels = cornersOf(pixelsOfBox(egg->ellipseRect()));
        break;
    case PolygonRuleTypeId:
    case PolyLineRuleTypeId:
        if (auto* vertices = dynamic_cast<const VertexMeasureItem*>(item)) {
            for (const QPointF& vertex : vertices->points())
                pixels << pixelUnder(vertex);
        }
        break;
    default:
        break;
    }
    return pixels;
}

} // namespace Tarvik
