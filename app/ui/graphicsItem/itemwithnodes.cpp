/*
 * Lets an item carry draggable handles and keeps them in step with it. A node reports position and
 * selection changes from NodeItem::itemChange to its parent's nodeItemChange, which asks the
 * installed NodeLayout or, without one, clamps the position itself. The layout's press rectangle
 * marks a running drag: it is recorded when a selected node first moves and cleared on the mouse
 * release, which reaches the layout through the scene event filter put on the nodes when the item
 * enters a scene.
 */
#include "app/ui/graphicsItem/itemwithnodes.h"

#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

#include <QCursor>
#include <QEvent>

#include <algorithm>

namespace Tarvik {

namespace {

template <class Fn>
void forEachNode(const QGraphicsItem* item, Fn fn)
{
    const QList<QGraphicsItem*> children = item->childItems();
    for (QGraphicsItem* child : children) {
        if (auto* node = graphicsItemCast<NodeItem>(child))
            fn(node);
    }
}

} // namespace

// ---- NodeLayout ----

NodeLayout::NodeLayout(ItemWithNodes* owner)
    : m_owner(owner)
{
}

// The nodes are held as plain pointers and are not deleted here; as child items of the owner they
// go with it.
NodeLayout::~NodeLayout() = default;

void NodeLayout::setRect(const QRectF& rect)
{
    m_rect = rect;
}

bool NodeLayout::nodeSceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
    // Only the release of a node this layout holds ends the drag. With the rectangle cleared,
    // hasPressRect turns false and the next drag records a new start.
    if (event && event->type() == QEvent::GraphicsSceneMouseRelease && graphicsItemCast<NodeItem>(watched)
        && nodePosition(watched) != 0)
        m_pressRect = QRectF();
    return false;
}

QVariant NodeLayout::nodeItemChange(QGraphicsItem* node, QGraphicsItem::GraphicsItemChange change,
                                    const QVariant& value, const QSize& maximumSize)
{
    // Later moves of the same drag find a press rectangle and leave it alone, so new sizes are
    // measured from the start of the drag and not from the previous step.
    Q_UNUSED(maximumSize)
    if (change == QGraphicsItem::ItemPositionChange && node && node->isSelected() && !hasPressRect())
        m_pressRect = m_rect;
    return value;
}

ItemWithNodes* NodeLayout::owner() const
{
    return m_owner;
}

void NodeLayout::setOwner(ItemWithNodes* owner)
{
    m_owner = owner;
}

QRectF NodeLayout::rect() const
{
    return m_rect;
}

QRectF NodeLayout::pressRect() const
{
    return m_pressRect;
}

bool NodeLayout::hasPressRect() const
{
    return m_pressRect.width() > 0 && m_pressRect.height() > 0;
}

int NodeLayout::nodePosition(const QGraphicsItem* item) const
{
    if (!item)
        return 0;
    for (const auto& entry : m_nodes) {
        if (entry.second == item)
            return entry.first;
    }
    return 0;
}

QGraphicsItem* NodeLayout::nodeAt(int key) const
{
    const auto found = m_nodes.find(key);
    return found == m_nodes.end() ? nullptr : found->second;
}

void NodeLayout::addNode(QGraphicsItem* node, int key)
{
    if (!node || key < 1 || key > 8 || m_nodes.count(key))
        return;
    m_nodes[key] = node;
    if (m_owner && node->parentItem() != m_owner) {
        node->setParentItem(m_owner);
        if (auto* item = graphicsItemCast<GraphicsItem>(node))
            item->setPen(m_owner->pen());
    }
}

// ---- ItemWithNodes ----

ItemWithNodes::ItemWithNodes(ShapeEntity* entity, QGraphicsItem* parent)
    : GraphicsItem(entity, parent)
{
    setFlag(ItemIsSelectable, true);
    setAcceptHoverEvents(true);
}

ItemWithNodes::~ItemWithNodes()
{
    delete m_nodeLayout;
    m_nodeLayout = nullptr;
    // The entity goes with GraphicsItem; the nodes are child items.
}

void ItemWithNodes::setRectInParent(const QRectF& rect, bool movePosition)
{
    // The rectangle is in the parent's coordinates. With the item at (10, 10), a rectangle at (30,
    // 40) becomes (20, 30) locally; with movePosition it becomes (0, 0) and the item itself moves
    // to (30, 40).
    QRectF local = rect.translated(-pos());
    if (movePosition)
        local.moveTopLeft(QPointF(0, 0));
    if (m_nodeLayout)
        m_nodeLayout->setRect(local);
    if (movePosition)
        setPos(rect.topLeft());
    prepareGeometryChange();
}

QVariant ItemWithNodes::nodeItemChange(QGraphicsItem* node, GraphicsItemChange change, const QVariant& value,
                                       const QSize& maximumSize)
{
    // A selected node counts as a selected child, so the nodes stay visible while one is in use,
    // even with the pointer off the item.
    if (change == ItemSelectedHasChanged)
        updateNodesVisibility();
    if (m_nodeLayout)
        return m_nodeLayout->nodeItemChange(node, change, value, maximumSize);
    if (change != ItemPositionChange || !keepInsideParent() || !parentItem())
        return value;

    // The clamp works on whole pixels in the parent's coordinates, with the limit shifted to the
    // origin. QRect::right() is left + width - 1, so with a limit 100 wide an x of 250 becomes 99.
    QPoint q = mapToParent(value.toPointF()).toPoint();
    QRect lim = parentLimitRect();
    lim.moveTopLeft(QPoint(0, 0));
    if (lim.contains(q))
        return value;
    q.setX(std::min(std::max(q.x(), lim.left()), lim.right()));
    q.setY(std::min(std::max(q.y(), lim.top()), lim.bottom()));
    return nodeItemChange(node, ItemPositionChange, mapFromParent(QPointF(q)), QSize(-1, -1));
}

void ItemWithNodes::setNodesVisible(bool visible)
{
    forEachNode(this, [visible](NodeItem* node) { node->setVisible(visible); });
}

int ItemWithNodes::type() const
{
    return Type;
}

bool ItemWithNodes::isTypeOf(int type) const
{
    return type == ItemWithNodesTypeId || GraphicsItem::isTypeOf(type);
}

QRectF ItemWithNodes::rectInParent() const
{
    if (m_nodeLayout)
        return m_nodeLayout->rect().translated(pos());
    return GraphicsItem::rectInParent();
}

void ItemWithNodes::setPen(const QPen& pen)
{
    GraphicsItem::setPen(pen);
    forEachNode(this, [&pen](NodeItem* node) { node->setPen(pen); });
}

void ItemWithNodes::hoverChanged(bool oldState, bool requested)
{
    // When the pointer leaves, the nodes are hidden only if neither the item nor a direct child is
    // selected.
    Q_UNUSED(oldState)
    setNodesVisible(requested || isItemOrChildSelected(this));
}

NodeLayout* ItemWithNodes::nodeLayout() const
{
    return m_nodeLayout;
}

void ItemWithNodes::setNodeLayout(NodeLayout* layout)
{
    // Without this test the call would delete the very layout it then installs. Passing null
    // removes the layout and leaves the clamp in nodeItemChange.
    if (layout == m_nodeLayout)
        return;
    delete m_nodeLayout;
    m_nodeLayout = layout;
    if (m_nodeLayout)
        m_nodeLayout->setOwner(this);
}

void ItemWithNodes::fixNodes()
{
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        // The exact id is compared because a NodeItem cast would also accept the parallel and
        // vertical nodes and stop them too.
        if (child->type() == NodeItemTypeId)
            child->setFlag(ItemIsMovable, false);
    }
}

void ItemWithNodes::setPlainNodes()
{
    forEachNode(this, [](NodeItem* node) { node->setPlainStyle(); });
}

void ItemWithNodes::updateNodesVisibility()
{
    setNodesVisible(isHovered() || isItemOrChildSelected(this));
}

bool ItemWithNodes::sceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
    if (event->type() == QEvent::GraphicsSceneMouseRelease && m_nodeLayout)
        return m_nodeLayout->nodeSceneEventFilter(watched, event);
    return false;
}

QVariant ItemWithNodes::itemChange(GraphicsItemChange change, const QVariant& value)
{
    switch (change) {
    // A node whose parent is passed to its constructor is not yet a NodeItem when Qt sends this,
    // so the cast fails; the pen reaches nodes attached later with setParentItem.
    case ItemChildAddedChange:
        if (auto* node = graphicsItemCast<NodeItem>(value.value<QGraphicsItem*>()))
            node->setPen(pen());
        break;
    case ItemSelectedHasChanged:
        updateNodesVisibility();
        update();
        break;
    // Here scene() is still the old scene, in ItemSceneHasChanged it is the new one. Qt needs the
    // filter and the filtered item in one scene, hence the removal before and the installation
    // after the move. Only nodes attached by then get the filter here.
    case ItemSceneChange:
        if (scene())
            forEachNode(this, [this](NodeItem* node) { node->removeSceneEventFilter(this); });
        break;
    case ItemSceneHasChanged:
        if (scene())
            forEachNode(this, [this](NodeItem* node) { node->installSceneEventFilter(this); });
        break;
    default:
        break;
    }
    return GraphicsItem::itemChange(change, value);
}

// ---- NodeItem ----

NodeItem::NodeItem(QGraphicsItem* parent)
    : GraphicsItem(new NodeEntity, parent)
{
    setFlag(ItemIsMovable, true);
    setFlag(ItemIsSelectable, true);
    // Qt sends position changes to itemChange only with this flag; without it a drag would never
    // reach the layout.
    setFlag(ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
}

void NodeItem::setPlainStyle()
{
    prepareGeometryChange();
    // The cast holds because the constructor gave the item a NodeEntity.
    if (auto* node = static_cast<NodeEntity*>(entity()))
        node->nodeStyle = 0;
}

bool NodeItem::isNodeHovered() const
{
    return m_nodeHovered;
}

void NodeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    const auto* parent = graphicsItemCast<GraphicsItem>(parentItem());
    ShapeEntity* node = entity();
    if (!parent || !node)
        return;
    // Only the colour is taken from the parent, anew at each paint; the width stays the node's
    // own.
    QPen pen = node->pen();
    pen.setColor(parent->penColor());
    node->setPen(pen);
    node->highlighted = m_nodeHovered || isSelected();
    node->paint(painter);
}

int NodeItem::type() const
{
    return Type;
}

bool NodeItem::isTypeOf(int type) const
{
    return type == NodeItemTypeId || GraphicsItem::isTypeOf(type);
}

void NodeItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    m_nodeHovered = true;
    const auto* parent = graphicsItemCast<ItemWithNodes>(parentItem());
    if (parent && parent->nodeLayout()) {
        // The cursor shows the direction in which the key resizes: 5 and 7 lie on the rising
        // diagonal, 6 and 8 on the falling one. A node the layout does not hold has key 0 and gets
        // the arrow.
        switch (parent->nodeLayout()->nodePosition(this)) {
        case 1:
        case 3:
            setCursor(Qt::SizeVerCursor);
            break;
        case 2:
        case 4:
            setCursor(Qt::SizeHorCursor);
            break;
        case 5:
        case 7:
            setCursor(Qt::SizeBDiagCursor);
            break;
        case 6:
        case 8:
            setCursor(Qt::SizeFDiagCursor);
            break;
        default:
            setCursor(Qt::ArrowCursor);
            break;
        }
    }
    QGraphicsItem::hoverEnterEvent(event);
}

void NodeItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    m_nodeHovered = false;
    setCursor(Qt::ArrowCursor);
    QGraphicsItem::hoverLeaveEvent(event);
}

QVariant NodeItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    auto* parent = graphicsItemCast<ItemWithNodes>(parentItem());
    // Qt takes the value returned for ItemPositionChange as the new position, which is how the
    // parent can hold a node back; after ItemPositionHasChanged it ignores the value. The size
    // (-1, -1) means no maximum.
    if (parent && (change == ItemPositionChange || change == ItemPositionHasChanged))
        return parent->nodeItemChange(this, change, value, QSize(-1, -1)).toPointF();
    if (parent && change == ItemSelectedHasChanged)
        parent->nodeItemChange(this, change, value, QSize(-1, -1));
    return GraphicsItem::itemChange(change, value);
}

// ---- ParallelNodeItem ----

ParallelNodeItem::ParallelNodeItem(QGraphicsItem* parent)
    : NodeItem(parent)
{
}

int ParallelNodeItem::type() const
{
    return Type;
}

bool ParallelNodeItem::isTypeOf(int type) const
{
    // Being a NodeItem for isTypeOf as well, it is reached by the loops and casts for nodes,
    // although type() differs.
    return type == ParallelNodeItemTypeId || NodeItem::isTypeOf(type);
}

QVariant ParallelNodeItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // A drag from (40, 10) to (55, 30) ends at (55, 10). An unselected node keeps both
    // coordinates, so that a layout can place it freely.
    if (change == ItemPositionChange && isSelected())
        return NodeItem::itemChange(change, QPointF(value.toPointF().x(), pos().y()));
    return NodeItem::itemChange(change, value);
}

// ---- VerticalNodeItem ----

VerticalNodeItem::VerticalNodeItem(QGraphicsItem* parent)
    : NodeItem(parent)
{
}

int VerticalNodeItem::type() const
{
    return Type;
}

bool VerticalNodeItem::isTypeOf(int type) const
{
    return type == VerticalNodeItemTypeId || NodeItem::isTypeOf(type);
}

QVariant VerticalNodeItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The x is fixed before the parent's layout sees the point; the layout may still limit y.
    if (change == ItemPositionChange && isSelected())
        return NodeItem::itemChange(change, QPointF(pos().x(), value.toPointF().y()));
    return NodeItem::itemChange(change, value);
}

} // namespace Tarvik
