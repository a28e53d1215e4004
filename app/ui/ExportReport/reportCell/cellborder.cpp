/*
 * Strokes the visible edges of a rectangle with pens whose width is divided by the painter's
 * horizontal scale, so a line keeps its thickness in device pixels at different zoom levels.
 */
#include "app/ui/ExportReport/reportCell/cellborder.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace Tarvik {

double devicePixelPenWidth(const QPainter* painter, double pixels)
{
    const double scale = painter ? painter->worldTransform().m11() : 1.0;
    // A degenerate scale draws nothing visible anyway: the plain width avoids a division by 0.
    if (!std::isfinite(scale) || std::abs(scale) < 1e-12)
        return pixels;
    // At a scale of 2 a bold edge gets 2 / 2 = 1 logical unit, which the transform turns back into
    // 2 pixels.
    return pixels / scale;
}

void paintCellBorders(QPainter* painter, const QRectF& rect, const CellBorders& borders)
{
    if (!painter)
        return;
    painter->save();
    painter->setBrush(Qt::NoBrush);
    const struct {
        int index;
        QPointF from;
        QPointF to;
    } edges[] = {
        {BorderTop, rect.topLeft(), rect.topRight()},
        {BorderBottom, rect.bottomLeft(), rect.bottomRight()},
        {BorderRight, rect.topRight(), rect.bottomRight()},
        {BorderLeft, rect.topLeft(), rect.bottomLeft()},
    };
    // Later edges paint over earlier ones where they meet, so in a corner of two colours the left
    // or right edge wins.
    for (const auto& edge : edges) {
        const CellBorder& border = borders[static_cast<std::size_t>(edge.index)];
        if (!border.visible)
            continue;
        QPen pen(QBrush(border.color, Qt::SolidPattern), devicePixelPenWidth(painter, border.bold ? 2 : 1),
                 Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter->setPen(pen);
        painter->drawLine(edge.from, edge.to);
    }
    painter->restore();
}

} // namespace Tarvik
