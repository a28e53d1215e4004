// The node layouts of rectangles: eight handles (four corners, four edge middles) placed on
// the item's rectangle, and the drag protocol that turns a dragged handle into a new
// rectangle, always computed from the rectangle at the start of the drag. GUI thread only.
#pragma once

#include "app/ui/graphicsItem/itemwithnodes.h"

#include <QSizeF>

#include <map>

namespace Tarvik {

class NodeRectLayout : public NodeLayout
{
public:
    // Node flags of createNodes.
    enum NodeFlag { SideNodes = 1, TopBottomNodes = 2, CornerNodes = 4 };

    explicit NodeRectLayout(ItemWithNodes* owner);

    // Per-position hooks, key 1 to 8: the point to use for a node's proposed position. The
    // base gives the point back unchanged.
    virtual QVariant topNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point);
    virtual QVariant rightNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point);
    virtual QVariant bottomNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point);
    virtual QVariant leftNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point);
    virtual QVariant topRightNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point);
    virtual QVariant bottomRightNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point);
    virtual QVariant bottomLeftNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point);
    virtual QVariant topLeftNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point);

    // Places every node on the rectangle (nothing without owner) and stores it.
    void setRect(const QRectF& rect) override;
    QVariant nodeItemChange(QGraphicsItem* node, QGraphicsItem::GraphicsItemChange change, const QVariant& value,
                            const QSize& maximumSize) override;

    // Flag 1: plain nodes at 4 and 2; flag 2: vertical nodes at 1 and 3; flag 4: plain nodes
    // at 8, 5, 6 and 7.
    void createNodes(int flags);
    int nodeFlags() const;
    bool keepRatio() const;
    QSizeF ratio() const;
    // Switches keep ratio on; takes the ratio when both parts are 0 or more.
    void setRatio(const QSize& ratio);

    // The moves this layout gave to nodes whose notices have not arrived yet.
    const std::map<QGraphicsItem*, QPointF>& pendingMoves() const;
    const std::map<QGraphicsItem*, QPointF>& finishedMoves() const;

protected:
    // The ratio that corner drags keep: 1 x 1 when a part is 0 or less.
    QSizeF effectiveRatio() const;
    QVariant positionHook(int key, QGraphicsItem::GraphicsItemChange change, const QVariant& point);
    // The rectangle for a node of the key at the point, from the press rect.
    QRectF rectForNode(int key, const QPointF& point) const;
    // Limited by the maximum size and by the owner's keep-inside parent.
    QRectF limitRect(const QRectF& rect, const QSize& maximumSize) const;

private:
    int m_nodeFlags = 0;
    bool m_keepRatio = false;
    QSizeF m_ratio{1, 1};
    std::map<QGraphicsItem*, QPointF> m_pendingMoves;
    std::map<QGraphicsItem*, QPointF> m_finishedMoves;
};

// For items inside a Qt graphics layout: minimum and maximum sizes, and corner drags that
// keep the aspect ratio when asked.
class LayoutNodeRectLayout : public NodeRectLayout
{
public:
    explicit LayoutNodeRectLayout(ItemWithNodes* owner);

    QSizeF maximumSize() const;
    void setMaximumSize(const QSizeF& size);
    QSizeF minimumSize() const;
    void setMinimumSize(const QSizeF& size);

    QVariant topNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point) override;
    QVariant rightNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point) override;
    QVariant bottomNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point) override;
    QVariant leftNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point) override;
    QVariant topRightNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point) override;
    QVariant bottomRightNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point) override;
    QVariant bottomLeftNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point) override;
    QVariant topLeftNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point) override;

private:
    double limitTop(double y) const;
    double limitRight(double x) const;
    double limitBottom(double y) const;
    double limitLeft(double x) const;
    QVariant limitAxis(QGraphicsItem::GraphicsItemChange change, const QVariant& point, Qt::Orientation axis,
                       double (LayoutNodeRectLayout::*limit)(double) const) const;
    // The corner point after the edge limits and, with keep ratio, the ratio rule.
    QVariant cornerChange(int key, QGraphicsItem::GraphicsItemChange change, const QVariant& point);

    QSizeF m_maximumSize{8388608, 8388608};
    QSizeF m_minimumSize{0, 0};
};

} // namespace Tarvik
