// One colour swatch of the rule property dialog's palette: 16 x 16, selectable, framed in
// blue while hovered or selected. The colour is the item's data under key 356 (RGB).
// GUI thread only.
#pragma once

#include <QGraphicsItem>
#include <QObject>

namespace Tarvik {

class ColorItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    // The item data key of the swatch colour.
    static constexpr int ColorDataKey = 356;

    ColorItem();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    int m_width = 16;
    int m_height = 16;
};

} // namespace Tarvik
