/*
 * Draws a palette swatch whose colour travels as item data, so the dialog can set it, search for
 * it and read it back without a colour member here.
 */
#include "app/ui/publicWidget/ruleSetting/coloritem.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace Tarvik {

ColorItem::ColorItem()
{
    setFlag(ItemIsSelectable, true);
    // Without hover events the scene would not set State_MouseOver, which paint reads.
    setAcceptHoverEvents(true);
}

QRectF ColorItem::boundingRect() const
{
    return QRectF(0, 0, m_width, m_height);
}

QPainterPath ColorItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void ColorItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(widget)
    const QRect r = boundingRect().toRect();
    const QRect frame(r.x() - 1, r.y() - 1, r.width() + 1, r.height() + 1);
    const bool hovered = option && (option->state & QStyle::State_MouseOver);
    for (bool framed : {hovered, isSelected()}) {
        if (!framed)
            continue;
        painter->setPen(QColor(QStringLiteral("#078DF5")));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(frame);
    }
    // No pen, so the fill covers just the swatch and leaves the blue frame visible. Missing colour
    // data reads as 0 and paints black.
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgb(QRgb(data(ColorDataKey).toUInt())));
    painter->drawRect(boundingRect());
}

} // namespace Tarvik
