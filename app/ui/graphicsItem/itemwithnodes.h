// Items with resize handles (nodes) and the node layout base that places the handles and
// turns a dragged handle into a new rectangle. GUI thread only.
#pragma once

#include "app/ui/graphicsItem/graphicsitem.h"

#include <QSize>

#include <map>

class QEvent;

namespace Tarvik {

class ItemWithNodes;

// Position keys of nodes: 1 top middle, 2 right middle, 3 bottom middle, 4 left middle,
// 5 top-right, 6 bottom-right, 7 bottom-left, 8 top-left; 0 is no node of the layout.
class NodeLayout
{
public:
    explicit NodeLayout(ItemWithNodes* owner);
    virtual ~NodeLayout();
    NodeLayout(const NodeLayout&) = delete;
    NodeLayout& operator=(const NodeLayout&) = delete;

    // Stores the item's rectangle (item coordinates).
    virtual void setRect(const QRectF& rect);
    // Clears the press rect on a node's mouse release; never consumes the event.
    virtual bool nodeSceneEventFilter(QGraphicsItem* watched, QEvent* event);
    // Records the press rect when a selected node starts moving; gives the value back.
    virtual QVariant nodeItemChange(QGraphicsItem* node, QGraphicsItem::GraphicsItemChange change,
                                    const QVariant& value, const QSize& maximumSize);

    ItemWithNodes* owner() const;
    void setOwner(ItemWithNodes* owner);
    QRectF rect() const;
    // The rectangle when the current node drag began; valid only with positive size.
    QRectF pressRect() const;
    bool hasPressRect() const;
    int nodePosition(const QGraphicsItem* item) const;
    QGraphicsItem* nodeAt(int key) const;
    // Stores the node at a free key 1..8, makes it a child of the owner and hands it the
    // owner's pen; a taken key or a key outside 1..8 changes nothing.
    void addNode(QGraphicsItem* node, int key);

protected:
    ItemWithNodes* m_owner = nullptr;
    QRectF m_rect;
    QRectF m_pressRect;
    std::map<int, QGraphicsItem*> m_nodes;
};

class ItemWithNodes : public GraphicsItem
{
public:
    enum { Type = ItemWithNodesTypeId };

    // Selectable, accepts hover events.
    explicit ItemWithNodes(ShapeEntity* entity, QGraphicsItem* parent = nullptr);
    // Deletes the node layout, then the entity.
    ~ItemWithNodes() override;

    // Moves the item (with movePosition) and hands the layout the rectangle in item
    // coordinates.
    virtual void setRectInParent(const QRectF& rect, bool movePosition);
    // A node's change: the layout answers; without layout only the keep-inside clamp.
    virtual QVariant nodeItemChange(QGraphicsItem* node, GraphicsItemChange change, const QVariant& value,
                                    const QSize& maximumSize);
    virtual void setNodesVisible(bool visible);

    int type() const override;
    bool isTypeOf(int type) const override;
    QRectF rectInParent() const override;
    void setPen(const QPen& pen) override;
    void hoverChanged(bool oldState, bool requested) override;

    NodeLayout* nodeLayout() const;
    // Deletes the previous layout and becomes the new one's owner; the current layout again
    // changes nothing.
    void setNodeLayout(NodeLayout* layout);
    // Plain nodes (type exactly 65744) stop being movable.
    void fixNodes();
    // Every node switches to the plain style.
    void setPlainNodes();

protected:
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void updateNodesVisibility();

    NodeLayout* m_nodeLayout = nullptr;
};

class NodeItem : public GraphicsItem
{
public:
    enum { Type = NodeItemTypeId };

    // Movable, selectable, sends geometry changes, accepts hover events; owns a NodeEntity.
    explicit NodeItem(QGraphicsItem* parent = nullptr);

    void setPlainStyle();
    bool isNodeHovered() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;
    bool isTypeOf(int type) const override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    bool m_nodeHovered = false;
};

// Dragged by the user only horizontally.
class ParallelNodeItem : public NodeItem
{
public:
    enum { Type = ParallelNodeItemTypeId };
    explicit ParallelNodeItem(QGraphicsItem* parent = nullptr);
    int type() const override;
    bool isTypeOf(int type) const override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
};

// Dragged by the user only vertically.
class VerticalNodeItem : public NodeItem
{
public:
    enum { Type = VerticalNodeItemTypeId };
    explicit VerticalNodeItem(QGraphicsItem* parent = nullptr);
    int type() const override;
    bool isTypeOf(int type) const override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
};

} // namespace Tarvik
