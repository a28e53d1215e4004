/*
 * Keeps each measuring shape in step in up to three places: the item's position in the picture,
 * its handles as child items, and the entity's points, both of these in item coordinates. Setters
 * take picture coordinates, choose an origin and place handles and entity relative to it; getters
 * add the item's position again. When a handle moves, nodeItemChange first sees
 * ItemPositionChange, where ellipse and circle limit the radius and move the other handles, then
 * ItemPositionHasChanged, where the entity is rebuilt from the handles. The rectangle differs in
 * that a NodeRectLayout looks after its handles.
 */
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"

#include "app/ui/graphicsItem/noderectlayout.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

#include <cmath>

namespace Tarvik {

namespace {

// v when |v| <= lim, else lim with the sign of v.
double clampRadius(double v, double lim)
{
    // The sign survives: with lim 50, 70 becomes 50 and -70 becomes -50. A handle dragged across
    // the centre therefore stays on the side it was dragged to.
    if (std::abs(v) <= lim)
        return v;
    return v < 0 ? -lim : lim;
}

// Marks the line's point nearest to the position (parent coordinates), or clears the mark.
template <class Entity>
void markHoverPoint(MeasureItem* item, const QPointF* position)
{
    // The cast is unchecked, so Entity must be the class the item's constructor created.
    auto* line = static_cast<Entity*>(item->entity());
    // Subtracting pos() gives item coordinates: with the item at (100, 50), position (130, 60)
    // becomes (30, 10). This holds as long as the item itself is neither rotated nor scaled.
    if (position)
        line->setHoverPoint(*position - item->pos());
    else
        line->clearHoverPoint();
    item->update();
}

} // namespace

// ---- point ----

PointMeasureItem::PointMeasureItem(int ruleId)
    : RuleKind(new PointEntity(0), ruleId)
{
}

// The old state is not needed, because requested and isSelected() decide alone: a selected point
// stays lit when the pointer leaves. itemChange applies the same rule from the selection side.
void PointMeasureItem::hoverChanged(bool oldState, bool requested)
{
    Q_UNUSED(oldState)
    if (ShapeEntity* marker = entity())
        marker->highlighted = requested || isSelected();
    update();
}

QPointF PointMeasureItem::labelAnchor() const
{
    // The box is taken after mapping to the scene, so its top right is the corner seen there,
    // whichever local corner that is under rotation.
    QPointF corner = mapToScene(boundingRect()).boundingRect().topRight();
    // Added before mapping back, so the gap for the stroke runs along the scene's x axis.
    if (const ShapeEntity* marker = entity())
        corner.rx() += marker->pen().widthF();
    return mapFromScene(corner);
}

QVariant PointMeasureItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Sent after the selection has changed, so isSelected() already gives the new state.
    if (change == ItemSelectedHasChanged) {
        if (ShapeEntity* marker = entity())
            marker->highlighted = isHovered() || isSelected();
    }
    return MeasureItem::itemChange(change, value);
}

// ---- line ----

LineMeasureItem::LineMeasureItem(int ruleId)
    : RuleKind(new LineEntity, ruleId)
    , m_startNode(new NodeItem(this))
    , m_endNode(new NodeItem(this))
{
    // The handles start hidden, and setLine moves them without showing them.
    m_startNode->setVisible(false);
    m_endNode->setVisible(false);
}

QVariant LineMeasureItem::nodeItemChange(QGraphicsItem* node, GraphicsItemChange change, const QVariant& value,
                                         const QSize& maximumSize)
{
    // By this change the node's pos() is already the new one, so both ends can be read from the
    // nodes.
    if (change == ItemPositionHasChanged && (node == m_startNode || node == m_endNode)) {
        // Has to come before the points change, so that Qt can still release the old area in the
        // scene.
        prepareGeometryChange();
        entity()->points = QPolygonF(QVector<QPointF>{m_startNode->pos(), m_endNode->pos()});
    }
    return MeasureItem::nodeItemChange(node, change, value, maximumSize);
}

QPointF LineMeasureItem::labelAnchor() const
{
    const QPolygonF points = entity()->points;
    // Without two points there is no middle, and the label goes to the item's origin.
    if (points.size() < 2)
        return QPointF();
    return (points.at(0) + points.at(1)) / 2;
}

void LineMeasureItem::setLine(const QLineF& line)
{
    // normalized() is needed because p1 may lie right of or below p2. A line from (80, 20) to (30,
    // 60) gives the origin (30, 20), with the start node at (50, 0) and the end node at (0, 40),
    // so the direction is kept.
    const QPointF tl = QRectF(line.p1(), line.p2()).normalized().topLeft();
    // All steps share one withoutClamp call: the nodes already refer to the new origin while the
    // item still stands at the old one.
    withoutClamp([&] {
        m_startNode->setPos(line.p1() - tl);
        m_endNode->setPos(line.p2() - tl);
        prepareGeometryChange();
        // Set here as well as in nodeItemChange, because setPos on a node that does not move
        // reports nothing, as for a first line of zero length.
        entity()->points = QPolygonF(QVector<QPointF>{m_startNode->pos(), m_endNode->pos()});
        setPos(tl);
    });
}

QLineF LineMeasureItem::line() const
{
    // Read from the handles, not from the entity, so it follows a drag directly.
    return QLineF(mapToParent(m_startNode->pos()), mapToParent(m_endNode->pos()));
}

void LineMeasureItem::setHoverPoint(const QPointF& position)
{
    markHoverPoint<LineEntity>(this, &position);
}

void LineMeasureItem::clearHoverPoint()
{
    markHoverPoint<LineEntity>(this, nullptr);
}

NodeItem* LineMeasureItem::startNode() const
{
    return m_startNode;
}

NodeItem* LineMeasureItem::endNode() const
{
    return m_endNode;
}

// ---- rectangle ----

RectMeasureItem::RectMeasureItem(int ruleId)
    : RuleKind(new RectEntityAnalyzer, ruleId)
{
    createHandles();
    // A virtual call in a constructor, so this class's version runs even where a subclass
    // overrides it.
    setRectInParent(QRectF(0, 0, 10, 10), true);
}

RectMeasureItem::RectMeasureItem(ShapeEntity* entity)
    : RuleKind(entity ? entity : new RectEntityAnalyzer, 1)
{
    createHandles();
}

void RectMeasureItem::createHandles()
{
    auto* layout = new NodeRectLayout(this);
    // rectLayout() casts the layout back without a check, so it has to stay a NodeRectLayout.
    setNodeLayout(layout);
    layout->createNodes(NodeRectLayout::CornerNodes);
    setNodesVisible(false);
}

QRectF RectMeasureItem::rectInParent() const
{
    // The corner order is the entity's own; normalizedRect() is the one to use where width and
    // height must not be negative.
    return entity()->rect().translated(pos());
}

void RectMeasureItem::setRectInParent(const QRectF& rect, bool movePosition)
{
    // For a 20 x 10 rectangle at (30, 40), moving the item gives the points (0, 0) and (20, 10).
    // Without moving, an item at (10, 10) gets (20, 30) and (40, 40), so the offset sits in the
    // points.
    const QPointF origin = movePosition ? rect.topLeft() : pos();
    prepareGeometryChange();
    entity()->points = QPolygonF(QVector<QPointF>{rect.topLeft() - origin, rect.bottomRight() - origin});
    // With movePosition the points already refer to the new origin while pos() is still the old
    // one; rectInParent() must not be read between these two steps.
    MeasureItem::setRectInParent(rect, movePosition);
}

QPointF RectMeasureItem::labelAnchor() const
{
    // Boxed in the scene, so that left means left as seen there, also for a rotated item.
    const QRectF onScreen = mapToScene(entity()->rect().normalized()).boundingRect();
    return mapFromScene(QPointF(onScreen.left(), onScreen.center().y()));
}

QRectF RectMeasureItem::normalizedRect() const
{
    const QRectF r = entity()->rect().normalized();
    return r.translated(pos());
}

NodeRectLayout* RectMeasureItem::rectLayout() const
{
    return static_cast<NodeRectLayout*>(nodeLayout());
}

// ---- ellipse ----

EggMeasureItem::EggMeasureItem(int ruleId)
    : RuleKind(new EggEntity, ruleId)
    , m_topNode(new VerticalNodeItem(this))
    , m_bottomNode(new VerticalNodeItem(this))
    , m_leftNode(new ParallelNodeItem(this))
    , m_rightNode(new ParallelNodeItem(this))
{
    for (NodeItem* node : {m_topNode, m_bottomNode, m_leftNode, m_rightNode})
        node->setVisible(false);
}

bool EggMeasureItem::radiusLimits(double* limX, double* limY) const
{
    const QGraphicsItem* parent = parentItem();
    if (!parent)
        return false;
    // Only width and height are used, so the parent's box is taken to start at (0, 0). In a 640 x
    // 480 picture a centre at (600, 100) gives limX 40 and limY 100.
    const QRectF picture = parent->boundingRect();
    *limY = std::min(picture.height() - pos().y(), pos().y());
    *limX = std::min(picture.width() - pos().x(), pos().x());
    return true;
}

void EggMeasureItem::updateEntityFromNodes()
{
    prepareGeometryChange();
    // Each handle supplies one coordinate: left and right the x, top and bottom the y. Handles
    // that have crossed the centre give swapped corners, which is why readers normalize the
    // rectangle.
    entity()->points = QPolygonF(QVector<QPointF>{QPointF(m_leftNode->pos().x(), m_topNode->pos().y()),
                                  QPointF(m_rightNode->pos().x(), m_bottomNode->pos().y())});
}

QVariant EggMeasureItem::nodeItemChange(QGraphicsItem* node, GraphicsItemChange change, const QVariant& value,
                                        const QSize& maximumSize)
{
    if (change == ItemPositionChange) {
        double limX = 0;
        double limY = 0;
        // Only a selected handle, the one being dragged, steers the others. The setY and setX
        // calls below re-enter here with the opposite handle, and as long as that one is not
        // selected the recursion ends at once.
        if (!node || !node->isSelected() || !radiusLimits(&limX, &limY))
            return value;
        QPointF p = value.toPointF();
        if (node == m_topNode) {
            // With limY 100, dragging the top handle to y = -130 gives r = 100: the handle stops
            // at -100 and the bottom one goes to 100.
            const double r = clampRadius(-p.y(), limY);
            p.setY(-r);
            m_bottomNode->setY(r);
        } else if (node == m_bottomNode) {
            const double r = clampRadius(p.y(), limY);
            p.setY(r);
            m_topNode->setY(-r);
        } else if (node == m_leftNode) {
            const double r = clampRadius(-p.x(), limX);
            p.setX(-r);
            m_rightNode->setX(r);
        } else if (node == m_rightNode) {
            const double r = clampRadius(p.x(), limX);
            p.setX(r);
            m_leftNode->setX(-r);
        }
        return MeasureItem::nodeItemChange(node, change, p, maximumSize);
    }
    // The opposite handle moves first, so its rebuild still sees the dragged one at its old place;
    // the dragged handle's own change then completes the entity.
    if (change == ItemPositionHasChanged)
        updateEntityFromNodes();
    return MeasureItem::nodeItemChange(node, change, value, maximumSize);
}

QPointF EggMeasureItem::labelAnchor() const
{
    const QRectF onScreen = mapToScene(entity()->rect().normalized()).boundingRect();
    return mapFromScene(QPointF(onScreen.left(), onScreen.center().y()));
}

void EggMeasureItem::setEllipseRect(const QRectF& rect)
{
    // A 60 x 40 rectangle at (10, 20) gives the centre (40, 40) and the radii 30 and 20.
    const QPointF c = rect.center();
    const double rx = rect.right() - c.x();
    const double ry = rect.bottom() - c.y();
    withoutClamp([&] {
        m_topNode->setPos(0, -ry);
        m_bottomNode->setPos(0, ry);
        m_leftNode->setPos(-rx, 0);
        m_rightNode->setPos(rx, 0);
        for (NodeItem* node : {m_topNode, m_bottomNode, m_leftNode, m_rightNode})
            node->setVisible(false);
        // Called directly, since handles that already stand at these places report no change.
        updateEntityFromNodes();
        setPos(c);
    });
}

QRectF EggMeasureItem::ellipseRect() const
{
    QRectF r = entity()->rect().normalized();
    // Centred on the item's position instead of translated by it, because that position is the
    // centre by definition.
    r.moveCenter(pos());
    return r;
}

// ---- circle ----

CircleMeasureItem::CircleMeasureItem(int ruleId)
    : RuleKind(ruleId)
{
}

QVariant CircleMeasureItem::nodeItemChange(QGraphicsItem* node, GraphicsItemChange change, const QVariant& value,
                                           const QSize& maximumSize)
{
    if (change == ItemPositionChange) {
        double limX = 0;
        double limY = 0;
        if (!node || !node->isSelected() || !radiusLimits(&limX, &limY))
            return value;
        // One radius has to fit both ways: limits of 40 and 100 allow 40.
        const double lim = std::min(limX, limY);
        QPointF p = value.toPointF();
        double r = 0;
        if (node == m_topNode) {
            r = clampRadius(-p.y(), lim);
            p.setY(-r);
        } else if (node == m_bottomNode) {
            r = clampRadius(p.y(), lim);
            p.setY(r);
        } else if (node == m_leftNode) {
            r = clampRadius(-p.x(), lim);
            p.setX(-r);
        } else if (node == m_rightNode) {
            r = clampRadius(p.x(), lim);
            p.setX(r);
        } else {
            // A node that is none of the four has no radius; going on with r = 0 would collapse
            // the circle.
            return MeasureItem::nodeItemChange(node, change, value, maximumSize);
        }
        // The dragged handle is left out: its place comes from the returned p, and moving it here
        // would re-enter this branch while it is selected.
        if (node != m_topNode)
            m_topNode->setY(-r);
        if (node != m_bottomNode)
            m_bottomNode->setY(r);
        if (node != m_leftNode)
            m_leftNode->setX(-r);
        if (node != m_rightNode)
            m_rightNode->setX(r);
        return MeasureItem::nodeItemChange(node, change, p, maximumSize);
    }
    return EggMeasureItem::nodeItemChange(node, change, value, maximumSize);
}

void CircleMeasureItem::setEllipseRect(const QRectF& rect)
{
    // A 60 x 40 rectangle at (10, 20) becomes a 40 x 40 square there, so the centre moves to (30,
    // 40).
    const double side = std::min(rect.width(), rect.height());
    EggMeasureItem::setEllipseRect(QRectF(rect.topLeft(), QSizeF(side, side)));
}

// ---- polygon and polyline ----

VertexMeasureItem::VertexMeasureItem(ShapeEntity* entity, int ruleId)
    : MeasureItem(entity, ruleId)
{
}

VertexMeasureItem::~VertexMeasureItem()
{
    // The nodes go with the item as its children.
    m_vertexNodes.clear();
}

QVariant VertexMeasureItem::nodeItemChange(QGraphicsItem* node, GraphicsItemChange change, const QVariant& value,
                                           const QSize& maximumSize)
{
    // Any handle's move rebuilds the whole list, so the points always have the order of the
    // handles.
    if (change == ItemPositionHasChanged && !m_vertexNodes.empty()) {
        QPolygonF points;
        for (const NodeItem* vertex : m_vertexNodes)
            points << vertex->pos();
        prepareGeometryChange();
        entity()->points = points;
    }
    return MeasureItem::nodeItemChange(node, change, value, maximumSize);
}

QPointF VertexMeasureItem::labelAnchor() const
{
    const QPolygonF points = entity()->points;
    return points.isEmpty() ? QPointF() : points.first();
}

void VertexMeasureItem::setPoints(const QPolygonF& points)
{
    if (points.isEmpty())
        return;
    withoutClamp([&] { placePoints(points); });
}

void VertexMeasureItem::placePoints(const QPolygonF& points)
{
    // The first vertex is the origin: (100, 50), (130, 50), (130, 80) puts the item at (100, 50)
    // and the handles at (0, 0), (30, 0), (30, 30).
    const QPointF first = points.first();
    QPolygonF local;
    if (m_vertexNodes.empty()) {
        for (const QPointF& q : points) {
            auto* node = new NodeItem(this);
            m_vertexNodes.push_back(node);
            node->setPos(q - first);
            node->setPen(pen());
            local << q - first;
        }
        prepareGeometryChange();
        entity()->points = local;
        setPos(first);
        return;
    }
    // A different number of points is ignored as a whole, before anything has moved.
    if (size_t(points.size()) != m_vertexNodes.size())
        return;
    setPos(first);
    for (int i = 0; i < points.size(); ++i) {
        m_vertexNodes[size_t(i)]->setPos(points.at(i) - first);
        m_vertexNodes[size_t(i)]->setPen(pen());
        local << points.at(i) - first;
    }
    // The handles moved one by one, so rebuilds on the way could mix old and new vertices; this
    // last assignment settles the result.
    prepareGeometryChange();
    entity()->points = local;
}

QPolygonF VertexMeasureItem::points() const
{
    QPolygonF result;
    // Empty until setPoints has created the handles.
    for (const NodeItem* node : m_vertexNodes)
        result << node->pos() + pos();
    return result;
}

const std::vector<NodeItem*>& VertexMeasureItem::vertexNodes() const
{
    return m_vertexNodes;
}

PolygonMeasureItem::PolygonMeasureItem(int ruleId)
    : RuleKind(new PolygonEntity, ruleId)
{
}

PolyLineMeasureItem::PolyLineMeasureItem(int ruleId)
    : RuleKind(new PolyLineEntity, ruleId)
{
}

void PolyLineMeasureItem::setHoverPoint(const QPointF& position)
{
    markHoverPoint<PolyLineEntity>(this, &position);
}

void PolyLineMeasureItem::clearHoverPoint()
{
    markHoverPoint<PolyLineEntity>(this, nullptr);
}

} // namespace Tarvik
