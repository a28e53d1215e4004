#include "app/ui/MaterialTakedAnalyze/fusion/pixmapitemwidthnodes.h"

#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

#include <QPainter>
#include <QPainterPath>

namespace Tarvik {

PixmapItemWidthNodes::PixmapItemWidthNodes(const QSize& size, int nodeFlags, QGraphicsItem* parent)
    : RectItemWithNodes(size, nodeFlags, parent, new LayoutNodeRectLayout(nullptr))
    , m_pixmapEntity(new PixmapEntity)
{
    m_pixmapEntity->setOwner(this);
    setPenColor(QColor(0xff, 0xff, 0xff));
    update();
    setKeepInsideParent(true);
    if (NodeRectLayout* layout = rectLayout())
        layout->setRatio(QSize(-1, -1));
    setPenWidth(2);
    if (ShapeEntity* frame = entity())
        frame->dashed = true;
    setNodesVisible(false);
    setPenWidth(0);
}

PixmapItemWidthNodes::~PixmapItemWidthNodes()
{
    m_rectChanged = nullptr;
    delete m_pixmapEntity;
    m_pixmapEntity = nullptr;
}

QPainterPath PixmapItemWidthNodes::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void PixmapItemWidthNodes::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (m_pixmapEntity) {
        if (ShapeEntity* frame = entity())
            m_pixmapEntity->setRect(frame->rect());
        painter->save();
        m_pixmapEntity->paint(painter);
        painter->restore();
    }
    RectItemWithNodes::paint(painter, option, widget);
}

int PixmapItemWidthNodes::type() const
{
    return Type;
}

bool PixmapItemWidthNodes::isTypeOf(int type) const
{
    return type == Type || RectItemWithNodes::isTypeOf(type);
}

int PixmapItemWidthNodes::pixmapItemType() const
{
    return Type;
}

void PixmapItemWidthNodes::setPixmap(const QPixmap& pixmap)
{
    if (m_pixmapEntity)
        m_pixmapEntity->setPixmap(pixmap);
    if (NodeRectLayout* layout = rectLayout()) {
        const QSize size = pixmap.size();
        layout->setRatio(size.width() >= 0 && size.height() >= 0 ? size : QSize(-1, -1));
    }
    update();
}

QPixmap PixmapItemWidthNodes::pixmap() const
{
    return m_pixmapEntity ? m_pixmapEntity->pixmap() : QPixmap();
}

void PixmapItemWidthNodes::setRectChangedCallback(std::function<void(const QRectF&)> callback)
{
    m_rectChanged = std::move(callback);
}

QVariant PixmapItemWidthNodes::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (m_rectChanged)
        m_rectChanged(rectInParent());
    return RectItemWithNodes::itemChange(change, value);
}

void PixmapItemWidthNodes::updateNodesShown()
{
    bool selected = isSelected();
    for (const QGraphicsItem* child : childItems())
        selected = selected || child->isSelected();
    setNodesVisible(isHovered() || selected);
}

void PixmapItemWidthNodes::hoverChanged(bool oldState, bool requested)
{
    RectItemWithNodes::hoverChanged(oldState, requested);
    updateNodesShown();
}

QVariant PixmapItemWidthNodes::nodeItemChange(QGraphicsItem* node, GraphicsItemChange change, const QVariant& value,
                                              const QSize& maximumSize)
{
    const QVariant result = RectItemWithNodes::nodeItemChange(node, change, value, maximumSize);
    if (change == ItemSelectedHasChanged) {
        updateNodesShown();
    } else if (change == ItemPositionHasChanged) {
        prepareGeometryChange();
        itemChange(ItemPositionHasChanged, pos());
    }
    return result;
}

} // namespace Tarvik
