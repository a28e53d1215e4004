/*
 * Turns the drag of a handle into a new rectangle and puts the handles back on its edges. For
 * ItemPositionChange the proposed point runs through the key's hook, rectForNode and limitRect and
 * comes back as the allowed point; ItemPositionHasChanged then commits the rectangle to the layout
 * and its owner. Because setRect moves nodes too, it notes its targets in m_pendingMoves, so that
 * both notices can tell its moves from the user's. LayoutNodeRectLayout overrides the hooks to add
 * size limits and a fixed ratio, measured from the rectangle at the start of the drag.
 */
#include "app/ui/graphicsItem/noderectlayout.h"

#include "app/ui/graphicsItem/samepoint.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// The key of the corner opposite a dragged corner.
int oppositeCorner(int key)
{
    switch (key) {
    case 5:
        return 7;
    case 6:
        return 8;
    case 7:
        return 5;
    case 8:
        return 6;
    default:
        // A side key has no opposite corner; addNode never stores key 0, so nodeAt then finds
        // nothing.
        return 0;
    }
}

} // namespace

// ---- NodeRectLayout ----

NodeRectLayout::NodeRectLayout(ItemWithNodes* owner)
    : NodeLayout(owner)
{
}

// This hook and its seven siblings are where a subclass restricts a handle before the rectangle is
// computed; here they give the point back.
QVariant NodeRectLayout::topNodeChange(QGraphicsItem::GraphicsItemChange, const QVariant& point)
{
    return point;
}

QVariant NodeRectLayout::rightNodeChange(QGraphicsItem::GraphicsItemChange, const QVariant& point)
{
    return point;
}

QVariant NodeRectLayout::bottomNodeChange(QGraphicsItem::GraphicsItemChange, const QVariant& point)
{
    return point;
}

QVariant NodeRectLayout::leftNodeChange(QGraphicsItem::GraphicsItemChange, const QVariant& point)
{
    return point;
}

QVariant NodeRectLayout::topRightNodeChange(QGraphicsItem::GraphicsItemChange, const QVariant& point)
{
    return point;
}

QVariant NodeRectLayout::bottomRightNodeChange(QGraphicsItem::GraphicsItemChange, const QVariant& point)
{
    return point;
}

QVariant NodeRectLayout::bottomLeftNodeChange(QGraphicsItem::GraphicsItemChange, const QVariant& point)
{
    return point;
}

QVariant NodeRectLayout::topLeftNodeChange(QGraphicsItem::GraphicsItemChange, const QVariant& point)
{
    return point;
}

QVariant NodeRectLayout::positionHook(int key, QGraphicsItem::GraphicsItemChange change, const QVariant& point)
{
    switch (key) {
    case 1:
        return topNodeChange(change, point);
    case 2:
        return rightNodeChange(change, point);
    case 3:
        return bottomNodeChange(change, point);
    case 4:
        return leftNodeChange(change, point);
    case 5:
        return topRightNodeChange(change, point);
    case 6:
        return bottomRightNodeChange(change, point);
    case 7:
        return bottomLeftNodeChange(change, point);
    case 8:
        return topLeftNodeChange(change, point);
    default:
        return point;
    }
}

void NodeRectLayout::setRect(const QRectF& rect)
{
    // Without an owner the stored rectangle stays as it was too, unlike in the base class.
    if (!m_owner)
        return;
    const QPointF c = rect.center();
    const double right = rect.left() + rect.width();
    const double bottom = rect.top() + rect.height();
    // For a rectangle at (10, 20) of size 100 x 50 the right node goes to (110, 45), the bottom
    // node to (60, 70) and the bottom-right node to (110, 70).
    const std::pair<int, QPointF> targets[] = {
        {4, {rect.left(), c.y()}}, {2, {right, c.y()}},     {1, {c.x(), rect.top()}},
        {3, {c.x(), bottom}},      {8, rect.topLeft()},     {5, {right, rect.top()}},
        {6, {right, bottom}},      {7, {rect.left(), bottom}},
    };
    for (const auto& target : targets) {
        QGraphicsItem* node = nodeAt(target.first);
        if (!node)
            continue;
        // The target must be noted before setPos, which calls back into nodeItemChange at once.
        // Otherwise a selected node would be taken for dragged and would start another resize.
        m_pendingMoves[node] = target.second;
        node->setPos(target.second);
    }
    m_rect = rect;
}

QRectF NodeRectLayout::rectForNode(int key, const QPointF& point) const
{
    // Each case moves one edge or corner of the press rectangle and keeps the opposite one.
    // Dragged past it, the size turns negative: from (0, 0, 100, 50), key 2 at x = -20 gives a
    // width of -20, which limitRect handles in a branch of its own.
    QRectF r = m_pressRect;
    switch (key) {
    case 1:
        r.setTop(point.y());
        break;
    case 2:
        r.setWidth(point.x() - r.left());
        break;
    case 3:
        r.setHeight(point.y() - r.top());
        break;
    case 4:
        r.setLeft(point.x());
        break;
    case 5:
        r.setTopRight(point);
        break;
    case 6:
        r.setBottomRight(point);
        break;
    case 7:
        r.setBottomLeft(point);
        break;
    case 8:
        r.setTopLeft(point);
        break;
    default:
        break;
    }
    qDebug() << "eagerNodeRectOnChangeNode:" << point << " type: " << key << " rectToSet " << r;
    return r;
}

QRectF NodeRectLayout::limitRect(const QRectF& rect, const QSize& maximumSize) const
{
    if (!m_owner)
        return rect;
    QRectF r = rect;
    // A negative maximum means no cap. With a cap the size is first rounded to whole units, even
    // if it is small enough, and the top-left corner stays in place. A maximum height of 0 leaves
    // the height uncapped.
    if (maximumSize.width() >= 0 && maximumSize.height() >= 0) {
        const QRect whole = r.toRect();
        double width = whole.width();
        double height = whole.height();
        if (width > maximumSize.width())
            width = maximumSize.width();
        if (maximumSize.height() > 0 && height > maximumSize.height())
            height = maximumSize.height();
        r = QRectF(r.topLeft(), QSizeF(width, height));
    }
    if (m_owner->keepInsideParent() && m_owner->parentItem()) {
        // Bounds from 0 to the limit's width and height in the parent's coordinates.
        r.translate(m_owner->pos());
        const QRect limit = m_owner->parentLimitRect();
        const double w = limit.width();
        const double h = limit.height();
        // setLeft keeps the right edge and so changes the width. With a limit of 40, left -10 and
        // width 60 become 0 and 50, then the width is cut to 40. For a negative width left() is
        // the greater x: with a limit of 100, left 120 and width -150 become 100 and -130, then
        // -100, which spans 100 down to 0.
        if (r.width() >= 0) {
            if (r.left() < 0)
                r.setLeft(0);
            if (r.left() + r.width() > w)
                r.setWidth(w - r.left());
        } else {
            // Dragged past the opposite edge.
            if (r.left() > w)
                r.setLeft(w);
            if (r.left() + r.width() < 0)
                r.setWidth(-r.left());
        }
        if (r.height() >= 0) {
            if (r.top() < 0)
                r.setTop(0);
            if (r.top() + r.height() > h)
                r.setHeight(h - r.top());
        } else {
            if (r.top() > h)
                r.setTop(h);
            if (r.top() + r.height() < 0)
                r.setHeight(-r.top());
        }
        // Node positions are in item coordinates, so the shift by the owner's position is undone.
        r.translate(-m_owner->pos());
    }
    return r;
}

QVariant NodeRectLayout::nodeItemChange(QGraphicsItem* node, QGraphicsItem::GraphicsItemChange change,
                                        const QVariant& value, const QSize& maximumSize)
{
    if (!node)
        return value;
    const int key = nodePosition(node);
    if (change == QGraphicsItem::ItemPositionChange) {
        const QPointF p0 = value.toPointF();
        const auto pending = m_pendingMoves.find(node);
        // This test comes before the one for selection because setRect also moves the dragged,
        // selected node.
        if (pending != m_pendingMoves.end() && samePoint(pending->second, p0)) {
            // A move made by setRect goes through untouched.
            m_pendingMoves.erase(pending);
            // The same setPos goes on to send ItemPositionHasChanged; this entry lets that notice
            // be recognised as well.
            m_finishedMoves[node] = p0;
            return p0;
        }
        // An unselected node is not being dragged, so its move must not resize the item.
        if (!node->isSelected())
            return value;
        if (!hasPressRect())
            m_pressRect = m_rect;
        QPointF p1 = positionHook(key, change, value).toPointF();
        // The answer is read back from the limited rectangle, so the handle stops where the
        // rectangle does.
        const QRectF r = limitRect(rectForNode(key, p1), maximumSize);
        const double right = r.left() + r.width();
        const double bottom = r.top() + r.height();
        // A side node corrects only the coordinate across its edge. With (0, 0, 100, 50) and no
        // limits, the right node dragged to (130, 60) is let through, and setRect then centres it
        // at (130, 25).
        switch (key) {
        case 1:
            p1.setY(r.top());
            break;
        case 2:
            p1.setX(right);
            break;
        case 3:
            p1.setY(bottom);
            break;
        case 4:
            p1.setX(r.left());
            break;
        case 5:
            p1 = QPointF(right, r.top());
            break;
        case 6:
            p1 = QPointF(right, bottom);
            break;
        case 7:
            p1 = QPointF(r.left(), bottom);
            break;
        case 8:
            p1 = r.topLeft();
            break;
        default:
            break;
        }
        return p1;
    }
    if (change == QGraphicsItem::ItemPositionHasChanged) {
        const QPointF p = value.toPointF();
        const auto finished = m_finishedMoves.find(node);
        // Without this check the moves made by setRect would end in setRect again for a selected
        // node.
        if (finished != m_finishedMoves.end() && samePoint(finished->second, p)) {
            m_finishedMoves.erase(finished);
            return p;
        }
        if (!node->isSelected())
            return p;
        // The hook is not asked again, because the point already passed it as a proposal.
        const QRectF r = limitRect(rectForNode(key, p), maximumSize);
        // The qualified call keeps a subclass's setRect out of this step. The owner then gets the
        // rectangle in its parent's coordinates, and its own position stays, since movePosition is
        // false.
        NodeRectLayout::setRect(r);
        if (m_owner)
            m_owner->setRectInParent(r.translated(m_owner->pos()), false);
        return p;
    }
    return value;
}

void NodeRectLayout::createNodes(int flags)
{
    // Meant for a layout that has no nodes yet: addNode refuses a taken key, and the new node
    // would then get no parent.
    m_nodeFlags = flags;
    if (flags & SideNodes) {
        addNode(new NodeItem, 4);
        addNode(new NodeItem, 2);
    }
    if (flags & TopBottomNodes) {
        // Vertical nodes hold their x during a drag, so they stay at the middle of their edge; the
        // side nodes are plain and are centred again by setRect.
        addNode(new VerticalNodeItem, 1);
        addNode(new VerticalNodeItem, 3);
    }
    if (flags & CornerNodes) {
        for (int key : {8, 5, 6, 7})
            addNode(new NodeItem, key);
    }
}

int NodeRectLayout::nodeFlags() const
{
    return m_nodeFlags;
}

bool NodeRectLayout::keepRatio() const
{
    return m_keepRatio;
}

QSizeF NodeRectLayout::ratio() const
{
    return m_ratio;
}

void NodeRectLayout::setRatio(const QSize& ratio)
{
    // The ratio is kept from here on even when the given size is negative; the earlier ratio then
    // stays in force.
    m_keepRatio = true;
    if (ratio.width() >= 0 && ratio.height() >= 0)
        m_ratio = QSizeF(ratio);
}

QSizeF NodeRectLayout::effectiveRatio() const
{
    // cornerChange divides by both sides of the ratio, so a side that is zero or negative gives
    // 1:1 instead.
    if (m_ratio.width() <= 0 || m_ratio.height() <= 0)
        return QSizeF(1, 1);
    return m_ratio;
}

const std::map<QGraphicsItem*, QPointF>& NodeRectLayout::pendingMoves() const
{
    return m_pendingMoves;
}

const std::map<QGraphicsItem*, QPointF>& NodeRectLayout::finishedMoves() const
{
    return m_finishedMoves;
}

// ---- LayoutNodeRectLayout ----

LayoutNodeRectLayout::LayoutNodeRectLayout(ItemWithNodes* owner)
    : NodeRectLayout(owner)
{
}

QSizeF LayoutNodeRectLayout::maximumSize() const
{
    return m_maximumSize;
}

void LayoutNodeRectLayout::setMaximumSize(const QSizeF& size)
{
    m_maximumSize = size;
}

QSizeF LayoutNodeRectLayout::minimumSize() const
{
    return m_minimumSize;
}

void LayoutNodeRectLayout::setMinimumSize(const QSizeF& size)
{
    m_minimumSize = size;
}

double LayoutNodeRectLayout::limitTop(double y) const
{
    // The bottom edge of the press rectangle stays fixed. With bottom 300, minimum height 50 and
    // maximum 250, a y of 280 becomes 250 and a y of 20 becomes 50.
    const double bottom = m_pressRect.top() + m_pressRect.height();
    return std::max(bottom - m_maximumSize.height(), std::min(y, bottom - m_minimumSize.height()));
}

double LayoutNodeRectLayout::limitRight(double x) const
{
    // Here the left edge is fixed: with left 10, minimum width 50 and maximum 200, an x of 30
    // becomes 60 and an x of 500 becomes 210.
    return std::max(m_pressRect.left() + m_minimumSize.width(), std::min(x, m_pressRect.left() + m_maximumSize.width()));
}

double LayoutNodeRectLayout::limitBottom(double y) const
{
    return std::max(m_pressRect.top() + m_minimumSize.height(), std::min(y, m_pressRect.top() + m_maximumSize.height()));
}

double LayoutNodeRectLayout::limitLeft(double x) const
{
    const double right = m_pressRect.left() + m_pressRect.width();
    return std::max(right - m_maximumSize.width(), std::min(x, right - m_minimumSize.width()));
}

QVariant LayoutNodeRectLayout::limitAxis(QGraphicsItem::GraphicsItemChange change, const QVariant& point,
                                         Qt::Orientation axis, double (LayoutNodeRectLayout::*limit)(double) const) const
{
    // Only a proposed position can still be altered. The four sides share this step and differ in
    // the axis and the limit function; the other coordinate is left alone.
    if (change != QGraphicsItem::ItemPositionChange)
        return point;
    QPointF p = point.toPointF();
    if (axis == Qt::Vertical)
        p.setY((this->*limit)(p.y()));
    else
        p.setX((this->*limit)(p.x()));
    return p;
}

QVariant LayoutNodeRectLayout::topNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point)
{
    return limitAxis(change, NodeRectLayout::topNodeChange(change, point), Qt::Vertical, &LayoutNodeRectLayout::limitTop);
}

QVariant LayoutNodeRectLayout::rightNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point)
{
    return limitAxis(change, NodeRectLayout::rightNodeChange(change, point), Qt::Horizontal,
                     &LayoutNodeRectLayout::limitRight);
}

QVariant LayoutNodeRectLayout::bottomNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point)
{
    return limitAxis(change, NodeRectLayout::bottomNodeChange(change, point), Qt::Vertical,
                     &LayoutNodeRectLayout::limitBottom);
}

QVariant LayoutNodeRectLayout::leftNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point)
{
    return limitAxis(change, NodeRectLayout::leftNodeChange(change, point), Qt::Horizontal,
                     &LayoutNodeRectLayout::limitLeft);
}

QVariant LayoutNodeRectLayout::cornerChange(int key, QGraphicsItem::GraphicsItemChange change, const QVariant& point)
{
    if (change != QGraphicsItem::ItemPositionChange)
        return point;
    QPointF p = point.toPointF();
    // Keys 5 and 8 are the top corners, 5 and 6 the right ones. The limits come before the ratio,
    // which only shrinks the area further, so the size stays within the maximum.
    p.setY(key == 5 || key == 8 ? limitTop(p.y()) : limitBottom(p.y()));
    p.setX(key == 5 || key == 6 ? limitRight(p.x()) : limitLeft(p.x()));
    if (!keepRatio())
        return p;

    // The largest rectangle of the ratio inside the dragged area, grown away from the
    // opposite corner's node.
    QRectF dragged = m_pressRect;
    switch (key) {
    case 5:
        dragged.setTopRight(p);
        break;
    case 6:
        dragged.setBottomRight(p);
        break;
    case 7:
        dragged.setBottomLeft(p);
        break;
    default:
        dragged.setTopLeft(p);
        break;
    }
    const QSizeF r = effectiveRatio();
    const double w = dragged.width();
    const double h = dragged.height();
    // g is the height that fits the full width. At 4:3 a dragged area of 200 x 120 gives g = 150,
    // so the height decides and the size is 160 x 120; an area of 200 x 180 gives 200 x 150.
    const double g = w * r.height() / r.width();
    const QSizeF size = h < g ? QSizeF(h * r.width() / r.height(), h) : QSizeF(w, g);
    const QGraphicsItem* opposite = nodeAt(oppositeCorner(key));
    // Without a node at the opposite corner there is no anchor, and the point is limited but not
    // fitted to the ratio.
    if (!opposite)
        return p;
    const QPointF anchor = opposite->pos();
    // The size is laid off from the anchor towards the dragged corner: for key 5, an anchor at (0,
    // 300) and a size of 160 x 120 give (160, 180).
    switch (key) {
    case 5:
        return QPointF(anchor.x() + size.width(), anchor.y() - size.height());
    case 6:
        return QPointF(anchor.x() + size.width(), anchor.y() + size.height());
    case 7:
        return QPointF(anchor.x() - size.width(), anchor.y() + size.height());
    default:
        return QPointF(anchor.x() - size.width(), anchor.y() - size.height());
    }
}

QVariant LayoutNodeRectLayout::topRightNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point)
{
    return cornerChange(5, change, NodeRectLayout::topRightNodeChange(change, point));
}

QVariant LayoutNodeRectLayout::bottomRightNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point)
{
    return cornerChange(6, change, NodeRectLayout::bottomRightNodeChange(change, point));
}

QVariant LayoutNodeRectLayout::bottomLeftNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point)
{
    return cornerChange(7, change, NodeRectLayout::bottomLeftNodeChange(change, point));
}

QVariant LayoutNodeRectLayout::topLeftNodeChange(QGraphicsItem::GraphicsItemChange change, const QVariant& point)
{
    // Key 8 takes the default branch in both switches of cornerChange.
    return cornerChange(8, change, NodeRectLayout::topLeftNodeChange(change, point));
}

} // namespace Tarvik
