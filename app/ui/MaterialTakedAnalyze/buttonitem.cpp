/*
 * Draws the cross picture in a fixed square and turns a left press followed by a left release
 * inside it into clicked(). The press handler has to accept the event first, since the scene then
 * makes the item the mouse grabber and sends it the release; other buttons go on to the base
 * class.
 */
#include "app/ui/MaterialTakedAnalyze/buttonitem.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <mutex>

// Registers the folder's resources; the static library's resource object would be dropped
// by the linker otherwise. Q_INIT_RESOURCE must be used outside any namespace.
static void initMaterialTakedAnalyzeResources()
{
    Q_INIT_RESOURCE(materialtakedanalyze);
}

namespace Tarvik {

ButtonItem::ButtonItem(QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
    // Shared by all buttons: the first one constructed registers the pictures.
    static std::once_flag once;
    std::call_once(once, initMaterialTakedAnalyzeResources);
}

QRectF ButtonItem::boundingRect() const
{
    return QRectF(0, 0, width(), height());
}

QPainterPath ButtonItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void ButtonItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->drawPixmap(0, 0, QPixmap(QStringLiteral(":/Editor/Button/Images/Button/icon_delete_corss_nor.svg")));
}

int ButtonItem::type() const
{
    return Type;
}

void ButtonItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QGraphicsItem::mousePressEvent(event);
}

void ButtonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // pos() is in item coordinates, like the bounding rectangle, so a press dragged to (30, 10)
    // and released there emits nothing.
    if (event->button() == Qt::LeftButton && boundingRect().contains(event->pos())) {
        event->accept();
        emit clicked();
        return;
    }
    QGraphicsItem::mouseReleaseEvent(event);
}

} // namespace Tarvik
