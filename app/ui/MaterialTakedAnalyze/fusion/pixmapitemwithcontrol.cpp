/*
 * Position and scale requests pass through itemChange, where positionRule and scaleRule answer
 * with the value that takes effect. A left press stores the press point, rectangle, scale and
 * control area; a move in a corner area then scales the picture, and the move request that follows
 * is answered so that the opposite corner stays put. The current area selects the rule, so hover,
 * press, zoomStep and resetControlArea all steer later changes. After an accepted change the
 * callback gets the scene rectangle and the control areas are rebuilt.
 */
#include "app/ui/MaterialTakedAnalyze/fusion/pixmapitemwithcontrol.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>

#include <algorithm>

namespace Tarvik {

namespace {

// Edges included; a rectangle whose corners are crossed holds no point.
bool holds(const QRectF& rect, const QPointF& point)
{
    return rect.left() <= point.x() && point.x() <= rect.right() && rect.top() <= point.y() &&
           point.y() <= rect.bottom();
}

QRectF between(double left, double top, double right, double bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace

PixmapItemWithControl::PixmapItemWithControl(QGraphicsItem* parent)
    : QGraphicsPixmapItem(parent)
{
    setAcceptHoverEvents(true);
    // Qt reports position and scale changes to itemChange only with this flag set; without it
    // neither the rules nor the callback would run.
    setFlag(ItemSendsGeometryChanges, true);
}

// Raises m_programmaticMove so that positionRule, with no area current, accepts the request
// instead of answering with the old position. While a corner area is current its pinned corner
// still wins; resetControlArea ends that.
void PixmapItemWithControl::moveTo(const QPointF& pos)
{
    m_programmaticMove = true;
    setPos(pos);
    // A move to the current place sends no change: the flag must not outlive this call.
    m_programmaticMove = false;
}

void PixmapItemWithControl::updateControlAreas()
{
    const QRectF s = sceneBoundingRect();
    const QRectF c = m_limitRect.adjusted(5, 5, -5, -5);
    const QPointF m = c.center();
    for (int area = TopLeftArea; area <= MoveArea; ++area)
        m_controlAreas[area].clear();
    m_controlAreas[TopLeftArea] << between(s.left(), s.top(), c.left(), m.y())
                                << between(c.left(), s.top(), m.x(), c.top());
    m_controlAreas[TopRightArea] << between(m.x(), s.top(), c.right(), c.top())
                                 << between(c.right(), s.top(), s.right(), m.y());
    m_controlAreas[BottomLeftArea] << between(s.left(), m.y(), c.left(), s.bottom())
                                   << between(c.left(), c.bottom(), m.x(), s.bottom());
    m_controlAreas[BottomRightArea] << between(m.x(), c.bottom(), c.right(), s.bottom())
                                    << between(c.right(), m.y(), s.right(), s.bottom());
    m_controlAreas[MoveArea] << c;
}

void PixmapItemWithControl::updateCursor(int area)
{
    switch (area) {
    case TopLeftArea:
    case BottomRightArea:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case TopRightArea:
    case BottomLeftArea:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case MoveArea:
        setCursor(Qt::SizeAllCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

// Works from the state at the press and not from the last step, so small moves add up no error.
// With a press width of 200 and a dx of 20, a right corner gives 1.1 and a left corner 0.9 times
// the press scale.
void PixmapItemWithControl::scaleByDrag(const QPointF& point)
{
    const double width = m_pressRect.width();
    if (width <= 0)
        return;
    const double dx = point.x() - m_pressPoint.x();
    double factor = 0;
    if (m_currentArea == TopLeftArea || m_currentArea == BottomLeftArea)
        factor = (width - dx) / width;
    else if (m_currentArea == TopRightArea || m_currentArea == BottomRightArea)
        factor = (width + dx) / width;
    else
        return;
    setScale(clampScale(factor * m_pressScale));
}

bool PixmapItemWithControl::coversLimitRect(const QPointF& pos) const
{
    const QRectF s = sceneBoundingRect();
    const QRectF& k = m_limitRect;
    return pos.x() <= k.left() && k.right() <= pos.x() + s.width() && pos.y() <= k.top() &&
           k.bottom() <= pos.y() + s.height();
}

// Each axis is clamped on its own with the current size. For a limit of 0..100 and a width of 150,
// x = 10 becomes 0 and x = -80 becomes -50, while values from -50 to 0 stay.
QPointF PixmapItemWithControl::clampPos(const QPointF& pos) const
{
    const QRectF s = sceneBoundingRect();
    const QRectF& k = m_limitRect;
    double x = pos.x();
    if (k.left() < pos.x())
        x = k.left();
    else if (k.right() > pos.x() + s.width())
        x = k.right() - s.width();
    double y = pos.y();
    if (k.top() < pos.y())
        y = k.top();
    else if (k.bottom() > pos.y() + s.height())
        y = k.bottom() - s.height();
    return QPointF(x, y);
}

double PixmapItemWithControl::clampScale(double scale) const
{
    if (scale > m_maxScale)
        return m_maxScale;
    if (scale < m_minScale)
        return m_minScale;
    return scale;
}

QRectF PixmapItemWithControl::limitRect() const
{
    return m_limitRect;
}

void PixmapItemWithControl::setLimitRect(const QRectF& rect)
{
    m_limitRect = rect;
    updateControlAreas();
}

const std::map<int, QList<QRectF>>& PixmapItemWithControl::controlAreas() const
{
    return m_controlAreas;
}

int PixmapItemWithControl::controlAreaAt(const QPointF& scenePoint) const
{
    for (const auto& [area, rects] : m_controlAreas) {
        for (const QRectF& rect : rects) {
            if (holds(rect, scenePoint))
                return area;
        }
    }
    return NoArea;
}

int PixmapItemWithControl::currentControlArea() const
{
    return m_currentArea;
}

void PixmapItemWithControl::resetControlArea()
{
    m_currentArea = NoArea;
}

void PixmapItemWithControl::setRectChangedCallback(std::function<void(const QRectF&)> callback)
{
    m_rectChanged = std::move(callback);
}

void PixmapItemWithControl::setMaxScale(double scale)
{
    m_maxScale = scale;
}

void PixmapItemWithControl::setMinScale(double scale)
{
    m_minScale = scale;
}

double PixmapItemWithControl::maxScale() const
{
    return m_maxScale;
}

double PixmapItemWithControl::minScale() const
{
    return m_minScale;
}

void PixmapItemWithControl::zoomStep(double step)
{
    m_currentArea = ZoomStepArea;
    const QRectF s = sceneBoundingRect();
    if (s.width() <= 0)
        return;
    // A picture of 200 x 100 becomes 202 x 101 with step 1, and the shift below by 1 and 0.5 keeps
    // its centre. If scaleRule refuses the step, the shift must be refused as well, which
    // m_zoomStepAllowed tells positionRule.
    setScale(scale() * (s.width() + 2 * step) / s.width());
    const QRectF after = sceneBoundingRect();
    m_programmaticMove = true;
    setPos(QPointF(after.left() - step, after.top() - step * after.height() / after.width()));
    m_programmaticMove = false;
}

bool PixmapItemWithControl::canZoomIn() const
{
    return m_maxScale - scale() >= 1e-6;
}

bool PixmapItemWithControl::canZoomOut() const
{
    // One spare unit at the left and right is what a zoom-out step of 1 takes away there.
    const QRectF s = sceneBoundingRect();
    const QRectF& k = m_limitRect;
    return s.left() <= k.left() - 1 && s.right() >= k.right() + 1 && s.top() <= k.top() - 1 &&
           s.bottom() >= k.bottom() + 1;
}

bool PixmapItemWithControl::canMoveLeft() const
{
    // A move to the left uncovers the limit's right edge, so the spare unit is needed on the
    // right; the other directions look at their opposite edge in the same way.
    return sceneBoundingRect().right() >= m_limitRect.right() + 1;
}

bool PixmapItemWithControl::canMoveRight() const
{
    return sceneBoundingRect().left() <= m_limitRect.left() - 1;
}

bool PixmapItemWithControl::canMoveUp() const
{
    return sceneBoundingRect().bottom() >= m_limitRect.bottom() + 1;
}

bool PixmapItemWithControl::canMoveDown() const
{
    return sceneBoundingRect().top() <= m_limitRect.top() - 1;
}

void PixmapItemWithControl::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    m_currentArea = controlAreaAt(event->scenePos());
    updateCursor(m_currentArea);
    QGraphicsPixmapItem::hoverMoveEvent(event);
}

void PixmapItemWithControl::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    m_currentArea = NoArea;
    setCursor(Qt::ArrowCursor);
    QGraphicsPixmapItem::hoverLeaveEvent(event);
}

void PixmapItemWithControl::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPoint = event->scenePos();
        m_pressRect = sceneBoundingRect();
        m_pressScale = scale();
        m_currentArea = controlAreaAt(m_pressPoint);
        updateCursor(m_currentArea);
    }
    QGraphicsPixmapItem::mousePressEvent(event);
}

void PixmapItemWithControl::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // Scaling comes first, so that the base handler's move request, made when the item is movable,
    // is answered from the new size.
    if (m_currentArea >= TopLeftArea && m_currentArea <= BottomRightArea)
        scaleByDrag(event->scenePos());
    QGraphicsPixmapItem::mouseMoveEvent(event);
}

QPointF PixmapItemWithControl::positionRule(const QPointF& requested)
{
    const QRectF s = sceneBoundingRect();
    const QRectF& p = m_pressRect;
    // Pressed at the top left of a 200 x 100 picture at (0,0) and scaled to 180 x 90, the picture
    // goes to (20,10), so its bottom right corner stays at (200,100).
    switch (m_currentArea) {
    case TopLeftArea:
        return QPointF(p.right() - s.width(), p.bottom() - s.height());
    case TopRightArea:
        return QPointF(p.left(), p.bottom() - s.height());
    case BottomLeftArea:
        return QPointF(p.right() - s.width(), p.top());
    case BottomRightArea:
        return p.topLeft();
    case MoveArea:
        return clampPos(requested);
    case ZoomStepArea:
        if (m_zoomStepAllowed)
            return requested;
        m_zoomStepAllowed = true;
        return pos();
    default:
        // With no area current, a move is accepted once per raised flag; otherwise the old
        // position goes back to Qt, which means no change.
        if (m_programmaticMove) {
            m_programmaticMove = false;
            return clampPos(requested);
        }
        return pos();
    }
}

double PixmapItemWithControl::scaleRule(double requested)
{
    const double current = scale();
    const QRectF s = sceneBoundingRect();
    if (current <= 0 || s.width() <= 0 || s.height() <= 0)
        return requested;
    // The scene rectangle still has the old scale here, so the size at the requested scale is
    // projected: 100 wide at 0.5 gives 120 at 0.6.
    const double w = requested * s.width() / current;
    const double h = requested * s.height() / current;
    const QRectF& p = m_pressRect;
    const QRectF& k = m_limitRect;
    const bool anchoredRight = m_currentArea == TopLeftArea || m_currentArea == BottomLeftArea;
    const bool anchoredBottom = m_currentArea == TopLeftArea || m_currentArea == TopRightArea;
    switch (m_currentArea) {
    case TopLeftArea:
    case TopRightArea:
    case BottomLeftArea:
    case BottomRightArea: {
        const bool horizontal = anchoredRight ? p.right() - w <= k.left() : p.left() + w >= k.right();
        const bool vertical = anchoredBottom ? p.bottom() - h <= k.top() : p.top() + h >= k.bottom();
        if (horizontal && vertical)
            return requested;
        // The requested size would uncover part of the limit, so the smallest covering scale
        // replaces it. At scale 1 and 200 x 100, a distance of 110 from the fixed edge to the far
        // limit edge asks for 0.55 and one of 70 vertically for 0.7; the larger, 0.7, covers both
        // axes.
        const double dx = anchoredRight ? p.right() - k.left() : k.right() - p.left();
        const double dy = anchoredBottom ? p.bottom() - k.top() : k.bottom() - p.top();
        return std::max(current * dx / s.width(), current * dy / s.height());
    }
    case ZoomStepArea: {
        const QPointF c = s.center();
        const QRectF next(c.x() - w / 2, c.y() - h / 2, w, h);
        if (next.left() <= k.left() && next.top() <= k.top() && next.right() >= k.right() &&
            next.bottom() >= k.bottom())
            return requested;
        m_zoomStepAllowed = false;
        return current;
    }
    default:
        return requested;
    }
}

QVariant PixmapItemWithControl::itemChange(GraphicsItemChange change, const QVariant& value)
{
    switch (change) {
    case ItemPositionChange:
        return positionRule(value.toPointF());
    case ItemScaleChange:
        return scaleRule(value.toDouble());
    case ItemPositionHasChanged:
    case ItemScaleHasChanged:
        // A corner drag can report twice, after the scaling and after the pinning move. The
        // callback runs before the areas are rebuilt, so during it controlAreas() still returns
        // the old ones.
        if (m_rectChanged)
            m_rectChanged(sceneBoundingRect());
        updateControlAreas();
        break;
    default:
        break;
    }
    return QGraphicsPixmapItem::itemChange(change, value);
}

} // namespace Tarvik
