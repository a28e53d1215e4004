// A clickable 24 x 24 graphics item showing the delete cross: the remove button of the
// page-list entries and of the thumbnail strip.
#pragma once

#include <QGraphicsItem>
#include <QObject>

namespace Tarvik {

class ButtonItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    enum { Type = 65829 };

    explicit ButtonItem(QGraphicsItem* parent = nullptr);

    int width() const { return 24; }
    int height() const { return 24; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

signals:
    // A left release inside the button.
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
};

} // namespace Tarvik
