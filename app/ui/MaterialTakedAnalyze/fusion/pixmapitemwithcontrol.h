// The visible picture of the fusion alignment: a pixmap item that the mouse moves through its
// middle and scales through its corners, and that always keeps covering its limit rectangle
// (the thermal picture) once it is large enough. GUI thread only.
#pragma once

#include <QGraphicsPixmapItem>
#include <QList>
#include <QRectF>

#include <functional>
#include <map>

namespace Tarvik {

class PixmapItemWithControl : public QGraphicsPixmapItem
{
public:
    // Control areas: what a press at a place of the item does.
    enum ControlArea {
        NoArea = 0,
        TopLeftArea = 1,
        TopRightArea = 2,
        BottomLeftArea = 3,
        BottomRightArea = 4,
        MoveArea = 5,
        ZoomStepArea = 6
    };

    explicit PixmapItemWithControl(QGraphicsItem* parent = nullptr);

    // Moves programmatically; the position rule puts the item on the nearest covering place.
    virtual void moveTo(const QPointF& pos);
    // Rebuilds the corner and move areas from the scene rectangle and the limit rectangle.
    virtual void updateControlAreas();
    virtual void updateCursor(int area);
    // Scales by the horizontal distance of the point from the press point (corner areas only).
    virtual void scaleByDrag(const QPointF& point);
    // True when the item at the position covers the limit rectangle.
    virtual bool coversLimitRect(const QPointF& pos) const;
    // The nearest position at which the item covers the limit rectangle.
    virtual QPointF clampPos(const QPointF& pos) const;
    virtual double clampScale(double scale) const;

    QRectF limitRect() const;
    void setLimitRect(const QRectF& rect);
    const std::map<int, QList<QRectF>>& controlAreas() const;
    // The first area (ascending) with a rectangle holding the scene point, edges included.
    int controlAreaAt(const QPointF& scenePoint) const;
    int currentControlArea() const;
    void resetControlArea();

    void setRectChangedCallback(std::function<void(const QRectF&)> callback);
    void setMaxScale(double scale);
    void setMinScale(double scale);
    double maxScale() const;
    double minScale() const;

    // One zoom-button step (+1 or -1): the width grows by two steps, the centre stays; a
    // step that would uncover the limit rectangle changes nothing.
    void zoomStep(double step);

    bool canZoomIn() const;
    bool canZoomOut() const;
    bool canMoveLeft() const;
    bool canMoveRight() const;
    bool canMoveUp() const;
    bool canMoveDown() const;

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    QPointF positionRule(const QPointF& requested);
    double scaleRule(double requested);

    QRectF m_limitRect;
    std::map<int, QList<QRectF>> m_controlAreas;
    int m_currentArea = NoArea;
    QPointF m_pressPoint;
    QRectF m_pressRect;
    double m_pressScale = 1.0;
    double m_maxScale = 100.0;
    double m_minScale = 0.01;
    std::function<void(const QRectF&)> m_rectChanged;
    bool m_programmaticMove = false;
    bool m_zoomStepAllowed = true;
};

} // namespace Tarvik
