/*
 * A rectangular item keeps its outline as two corner points in its entity, relative to its own
 * position, and leaves the handles to a NodeRectLayout. In the plain item, setRectInParent writes
 * those points directly. The layout member reverses the direction: setRectInParent publishes the
 * wanted size as a size hint and activates the parent layout, and the points change when the
 * layout answers through setGeometry. Outside such a request the hints report the current size.
 */
#include "app/ui/graphicsItem/rectitemwithnodes.h"

#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

#include <QGraphicsLayout>
#include <QGraphicsLinearLayout>

namespace Tarvik {

// ---- RectItemWithNodes ----

RectItemWithNodes::RectItemWithNodes(const QSize& size, int nodeFlags, QGraphicsItem* parent, NodeRectLayout* layout)
    : ItemWithNodes(new RectEntity, parent)
{
    NodeRectLayout* used = layout ? layout : new NodeRectLayout(this);
    setNodeLayout(used);
    used->createNodes(nodeFlags);
    setNodesVisible(false);
    // Inside this constructor the virtual call resolves to this class's version, even while a
    // derived layout item is being built, so the start size reaches the entity without a parent
    // layout.
    setRectInParent(QRectF(QPointF(0, 0), QSizeF(size)), true);
}

int RectItemWithNodes::type() const
{
    return Type;
}

bool RectItemWithNodes::isTypeOf(int type) const
{
    return type == RectItemWithNodesTypeId || ItemWithNodes::isTypeOf(type);
}

QRectF RectItemWithNodes::rectInParent() const
{
    return GraphicsItem::rectInParent();
}

void RectItemWithNodes::setRectInParent(const QRectF& rect, bool movePosition)
{
    // The points are stored relative to this base. For a rectangle from (10, 20) to (40, 60),
    // moving gives (0, 0) and (30, 40); staying at position (5, 5) gives (5, 15) and (35, 55).
    const QPointF base = movePosition ? rect.topLeft() : pos();
    if (ShapeEntity* shape = entity()) {
        // The bounding rectangle is computed from the points, so the change must be announced
        // before they are cleared.
        announceGeometryChange();
        shape->points.clear();
        shape->points << rect.topLeft() - base << rect.bottomRight() - base;
    }
    ItemWithNodes::setRectInParent(rect, movePosition);
}

NodeRectLayout* RectItemWithNodes::rectLayout() const
{
    return dynamic_cast<NodeRectLayout*>(nodeLayout());
}

void RectItemWithNodes::setRatio(const QSize& ratio)
{
    if (NodeRectLayout* layout = rectLayout())
        layout->setRatio(ratio);
}

bool RectItemWithNodes::keepRatio() const
{
    const NodeRectLayout* layout = rectLayout();
    return layout && layout->keepRatio();
}

QSizeF RectItemWithNodes::ratio() const
{
    const NodeRectLayout* layout = rectLayout();
    return layout ? layout->ratio() : QSizeF(-1, -1);
}

// ---- RectItemWithNodesInLayout ----

RectItemWithNodesInLayout::RectItemWithNodesInLayout(const QSize& size, int nodeFlags, QGraphicsItem* parent)
    : RectItemWithNodes(size, nodeFlags, parent, new LayoutNodeRectLayout(nullptr))
{
    // Lets the Qt layout reach the graphics item behind this layout item.
    setGraphicsItem(this);
    registerGraphicsItemMimeType();
}

int RectItemWithNodesInLayout::type() const
{
    return Type;
}

bool RectItemWithNodesInLayout::isTypeOf(int type) const
{
    return type == RectItemWithNodesInLayoutTypeId || RectItemWithNodes::isTypeOf(type);
}

void RectItemWithNodesInLayout::setRectInParent(const QRectF& rect, bool movePosition)
{
    Q_UNUSED(movePosition)
    m_sizeHintOverride = rect.size();
    QGraphicsLayoutItem* parentLayout = parentLayoutItem();
    if (parentLayout && parentLayout->isLayout()) {
        // The layout asks the new size at once and places the item where it chooses.
        auto* layout = static_cast<QGraphicsLayout*>(parentLayout);
        // Drops the layout's cached hints; activate then asks sizeHint again and meets the
        // override.
        layout->invalidate();
        layout->activate();
    }
    // Ends the request, so later hints report the real size. An override set earlier through
    // setSizeHintOverride ends here too.
    m_sizeHintOverride = QSizeF(-1, -1);
}

void RectItemWithNodesInLayout::setGeometry(const QRectF& rect)
{
    // Named explicitly: the virtual call would reach this class's own setRectInParent and ask the
    // layout again from within its own answer.
    RectItemWithNodes::setRectInParent(rect, true);
    QGraphicsLayoutItem::setGeometry(rect);
    // The hints follow the current size, so the layout must be told that they changed.
    updateGeometry();
}

QSizeF RectItemWithNodesInLayout::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    Q_UNUSED(constraint)
    if (m_sizeHintOverride.width() >= 0 && m_sizeHintOverride.height() >= 0)
        return m_sizeHintOverride;
    // Minimum, preferred and maximum are the same size, which leaves the layout no range to
    // stretch or shrink the item.
    switch (which) {
    case Qt::MinimumSize:
    case Qt::PreferredSize:
    case Qt::MaximumSize:
        return rectInParent().size();
    default:
        qWarning("QGraphicsWidget::sizeHint(): Don't know how to handle the value of 'which'");
        return QSizeF(-1, -1);
    }
}

LayoutNodeRectLayout* RectItemWithNodesInLayout::layoutNodeRectLayout() const
{
    return dynamic_cast<LayoutNodeRectLayout*>(nodeLayout());
}

void RectItemWithNodesInLayout::setMinimumSize(const QSizeF& size)
{
    if (LayoutNodeRectLayout* layout = layoutNodeRectLayout())
        layout->setMinimumSize(size);
}

void RectItemWithNodesInLayout::setMaximumSize(const QSizeF& size)
{
    if (LayoutNodeRectLayout* layout = layoutNodeRectLayout())
        layout->setMaximumSize(size);
}

QSizeF RectItemWithNodesInLayout::minimumSize() const
{
    const LayoutNodeRectLayout* layout = layoutNodeRectLayout();
    return layout ? layout->minimumSize() : QSizeF(0, 0);
}

QSizeF RectItemWithNodesInLayout::maximumSize() const
{
    const LayoutNodeRectLayout* layout = layoutNodeRectLayout();
    return layout ? layout->maximumSize() : QSizeF(4194304, 4194304);
}

void RectItemWithNodesInLayout::setSizeHintOverride(const QSizeF& size)
{
    m_sizeHintOverride = size;
}

void RectItemWithNodesInLayout::clearSizeHintOverride()
{
    m_sizeHintOverride = QSizeF(-1, -1);
}

QSizeF RectItemWithNodesInLayout::sizeHintOverride() const
{
    return m_sizeHintOverride;
}

Qt::Alignment RectItemWithNodesInLayout::alignmentInLayout() const
{
    QGraphicsLayoutItem* parentLayout = parentLayoutItem();
    if (parentLayout && parentLayout->isLayout()) {
        if (auto* linear = dynamic_cast<QGraphicsLinearLayout*>(parentLayout))
            return linear->alignment(const_cast<RectItemWithNodesInLayout*>(this));
    }
    return Qt::AlignCenter;
}

} // namespace Tarvik
