// The seven rule shapes: point, line, rectangle, ellipse, circle, polygon and polyline, each
// with its entity, its handles and its geometry in picture (parent) coordinates.
// GUI thread only.
#pragma once

#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitem.h"

#include <QLineF>

#include <vector>

namespace Tarvik {

class NodeItem;
class NodeRectLayout;

// The type id of a kind: type, isTypeOf (its own id and its base's) and measureType.
template <class Base, int Id>
class RuleKind : public Base
{
public:
    enum { Type = Id };
    using Base::Base;

    int type() const override { return Id; }
    bool isTypeOf(int type) const override { return type == Id || Base::isTypeOf(type); }
    int measureType() const override { return Id; }
};

class PointMeasureItem : public RuleKind<MeasureItem, PointItemTypeId>
{
public:
    explicit PointMeasureItem(int ruleId);

    // The entity is highlighted while hovered or selected, also in display-only mode.
    void hoverChanged(bool oldState, bool requested) override;
    // Just right of the marker's upper corner on screen, however the picture is rotated.
    QPointF labelAnchor() const override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
};

class LineMeasureItem : public RuleKind<MeasureItem, LineRuleTypeId>
{
public:
    explicit LineMeasureItem(int ruleId);

    QVariant nodeItemChange(QGraphicsItem* node, GraphicsItemChange change, const QVariant& value,
                            const QSize& maximumSize) override;
    // The middle of the segment.
    QPointF labelAnchor() const override;

    // The item's origin is the top-left of the line's bounding box.
    void setLine(const QLineF& line);
    QLineF line() const;
    // Marks the point of the line nearest to the position (parent coordinates).
    void setHoverPoint(const QPointF& position);
    void clearHoverPoint();
    NodeItem* startNode() const;
    NodeItem* endNode() const;

private:
    NodeItem* m_startNode;
    NodeItem* m_endNode;
};

class RectMeasureItem : public RuleKind<MeasureItem, RectRuleTypeId>
{
public:
    // A 10 x 10 rectangle at the origin with four hidden corner handles.
    explicit RectMeasureItem(int ruleId);
    // For the superposition rule: the entity (a new RectEntityAnalyzer when null), rule id 1,
    // the same handles, no rectangle yet.
    explicit RectMeasureItem(ShapeEntity* entity);

    QRectF rectInParent() const override;
    void setRectInParent(const QRectF& rect, bool movePosition) override;
    // The middle of the shape's left side on screen.
    QPointF labelAnchor() const override;

    QRectF normalizedRect() const;
    NodeRectLayout* rectLayout() const;

private:
    void createHandles();
};

class EggMeasureItem : public RuleKind<MeasureItem, EggRuleTypeId>
{
public:
    explicit EggMeasureItem(int ruleId);

    QVariant nodeItemChange(QGraphicsItem* node, GraphicsItemChange change, const QVariant& value,
                            const QSize& maximumSize) override;
    QPointF labelAnchor() const override;

    // The item's origin is the ellipse's centre.
    virtual void setEllipseRect(const QRectF& rect);
    QRectF ellipseRect() const;

    NodeItem* topNode() const { return m_topNode; }
    NodeItem* bottomNode() const { return m_bottomNode; }
    NodeItem* leftNode() const { return m_leftNode; }
    NodeItem* rightNode() const { return m_rightNode; }

protected:
    // The distances from the centre to the nearer picture edges (x, y); false without parent.
    bool radiusLimits(double* limX, double* limY) const;
    void updateEntityFromNodes();

    NodeItem* m_topNode;
    NodeItem* m_bottomNode;
    NodeItem* m_leftNode;
    NodeItem* m_rightNode;
};

class CircleMeasureItem : public RuleKind<EggMeasureItem, CircleRuleTypeId>
{
public:
    explicit CircleMeasureItem(int ruleId);

    // Dragging any handle sets one radius for all four.
    QVariant nodeItemChange(QGraphicsItem* node, GraphicsItemChange change, const QVariant& value,
                            const QSize& maximumSize) override;
    // The smaller side for both, keeping the top-left.
    void setEllipseRect(const QRectF& rect) override;
};

// The shared vertex handling of polygons and polylines: one handle per vertex.
class VertexMeasureItem : public MeasureItem
{
public:
    VertexMeasureItem(ShapeEntity* entity, int ruleId);
    ~VertexMeasureItem() override;

    QVariant nodeItemChange(QGraphicsItem* node, GraphicsItemChange change, const QVariant& value,
                            const QSize& maximumSize) override;
    // The first vertex.
    QPointF labelAnchor() const override;

    // Parent coordinates; the first call creates the handles, later ones only move them and
    // need the same number of points. An empty list changes nothing.
    void setPoints(const QPolygonF& points);
    QPolygonF points() const;
    const std::vector<NodeItem*>& vertexNodes() const;

private:
    void placePoints(const QPolygonF& points);

    std::vector<NodeItem*> m_vertexNodes;
};

class PolygonMeasureItem : public RuleKind<VertexMeasureItem, PolygonRuleTypeId>
{
public:
    explicit PolygonMeasureItem(int ruleId);

};

class PolyLineMeasureItem : public RuleKind<VertexMeasureItem, PolyLineRuleTypeId>
{
public:
    explicit PolyLineMeasureItem(int ruleId);

    void setHoverPoint(const QPointF& position);
    void clearHoverPoint();
};

} // namespace Tarvik
