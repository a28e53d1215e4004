/*
 * Shape entities hold an item's points and pen and paint them, while the owner supplies the scene
 * and the state that alters the drawing. Line, marker and triangle sizes are divided by the
 * painter's level of detail to keep their size on screen, with fixed sizes for display-only rules.
 * Picture entities take pictures from an OutputPixmap. The cached ones store an encoded copy in a
 * shared byte cache: a paint at a new size stores a coarse scaling at once, then a main-thread
 * call starts a worker, whose smooth result comes back by signal to the helper and replaces the
 * coarse one.
 */
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

#include "app/ui/graphicsItem/graphicsitem.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"
#include "app/ui/graphicsItem/itemstates.h"
#include "app/ui/graphicsItem/outputpixmap.h"
#include "core/app/programworkerpool.h"
#include "core/app/tserver.h"
#include "core/cache/commonfreecache.h"
#include "core/files/boundedimage.h"
#include "core/files/filehelpers.h"
#include "core/files/pngencoder.h"
#include "core/posting/posting.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

// Registers the folder's resources; the static library's resource object would be dropped
// by the linker otherwise. Q_INIT_RESOURCE must be used outside any namespace.
static void initGraphicsItemResources()
{
    Q_INIT_RESOURCE(graphicsitems);
}

namespace Tarvik {

void ensureGraphicsItemResources()
{
    static std::once_flag once;
    // Callers may ask before each picture load; the registration itself runs once, even when
    // threads arrive together.
    std::call_once(once, initGraphicsItemResources);
}

// ---- ShapeEntity ----

ShapeEntity::ShapeEntity() = default;
ShapeEntity::~ShapeEntity() = default;

QRectF ShapeEntity::rect() const
{
    // Two opposite corners are enough, in either order: (10, 10) and (0, 0) give the same
    // rectangle as (0, 0) and (10, 10).
    return points.boundingRect();
}

QPainterPath ShapeEntity::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

QRectF ShapeEntity::boundingRect() const
{
    const QRectF r = rect();
    // The margin is 8 pen widths on each side, so a pen of width 1 round a 100 x 50 rectangle
    // gives a box of 116 x 66.
    const double m = 8.0 * m_pen.widthF();
    return QRectF(r.topLeft() - QPointF(m, m), QSizeF(r.width() + 2 * m, r.height() + 2 * m));
}

QPen ShapeEntity::pen() const
{
    return m_pen;
}

void ShapeEntity::setPen(const QPen& pen)
{
    // A new colour, or a width that differs by rounding alone, leaves the bounding rectangle as it
    // is and needs no announcement.
    const bool widthChanged = std::fabs(pen.widthF() - m_pen.widthF()) > 1e-6;
    // The bounding rectangle grows with the width: the owner must know before it changes.
    if (widthChanged && m_owner)
        m_owner->announceGeometryChange();
    m_pen = pen;
}

void ShapeEntity::setPenWidth(double width)
{
    QPen pen = m_pen;
    pen.setWidthF(width);
    // Goes through setPen so that a changed width is announced to the owner.
    setPen(pen);
}

QPolygonF ShapeEntity::polygon() const
{
    return points;
}

GraphicsItem* ShapeEntity::owner() const
{
    return m_owner;
}

void ShapeEntity::setOwner(GraphicsItem* owner)
{
    m_owner = owner;
}

namespace ShapePaint {

double levelOfDetail(const QPainter* painter)
{
    // This is the scale of the painter's transform: 1 at natural size, 2 at double zoom. Dividing
    // a length in view pixels by it gives the length in item units.
    return QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
}

QPen strokePen(const QColor& color, double width)
{
    // The square cap carries a line half its width past each end. Bounding rectangles that are
    // computed from the stroke have to count it.
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace ShapePaint

namespace {

using ShapePaint::strokePen;

// Qt measures dashes in pen widths: at a width of 2 units the dash is 6 units long and the gap 8.
const QVector<qreal> kDashPattern{3, 4};

QPen dashedIf(QPen pen, bool dashed)
{
    if (dashed)
        pen.setDashPattern(kDashPattern);
    return pen;
}

// The stroke width of a rule outline: 2 view pixels, or 2 units antialiased when the owner
// is a rule drawn onto an exported picture.
double ruleStrokeWidth(QPainter* painter, const ShapeEntity& entity)
{
    if (isDisplayOnlyRule(entity.owner())) {
        // The hint stays set on the painter, so callers must have saved it first; their restore
        // takes the hint back.
        painter->setRenderHint(QPainter::Antialiasing, true);
        return 2.0;
    }
    return 2.0 / ShapePaint::levelOfDetail(painter);
}

// Leaves its own pen and brush on the painter, so it has to run between the caller's save and
// restore, after the lines are drawn.
void paintHoverMarker(QPainter* painter, const QPointF& point)
{
    const double radius = 6.0 / ShapePaint::levelOfDetail(painter);
    painter->setPen(QPen(Qt::white, 1));
    painter->setBrush(GraphicsColors::blue());
    painter->drawEllipse(point, radius, radius);
}

QPointF nearestOnLine(const QPointF& p0, const QPointF& p1, const QPointF& q)
{
    // A position already on the segment is given back unchanged, which spares it the rounding of
    // the projection.
    if (isPointOnSegment(q.x(), q.y(), p0.x(), p0.y(), p1.x(), p1.y()))
        return q;
    return footOfPerpendicular(p0.x(), p0.y(), p1.x(), p1.y(), q.x(), q.y());
}

} // namespace

// ---- RectAreaEntity ----

void RectAreaEntity::setRect(const QRectF& rect)
{
    points.clear();
    points << rect.topLeft() << rect.bottomRight();
}

// ---- LineEntity ----

QPainterPath LineEntity::shape() const
{
    QPainterPath path;
    if (points.size() < 2)
        return path;
    const QPointF p0 = points.at(0);
    const QPointF p1 = points.at(1);
    // The hit area is a band of 2 units on each side of the line. It is widened across the line's
    // main direction: a line from (0, 0) to (10, 3) grows up and down, a steeper one left and
    // right. Widening a horizontal line sideways would give it no height to hit.
    const bool steep = std::fabs(p1.y() - p0.y()) > std::fabs(p1.x() - p0.x());
    const QPointF d = steep ? QPointF(2, 0) : QPointF(0, 2);
    path.addPolygon(QPolygonF(QVector<QPointF>{p0, p0 - d, p1 - d, p1, p1 + d, p0 + d}));
    path.closeSubpath();
    return path;
}

void LineEntity::paint(QPainter* painter)
{
    if (points.size() < 2)
        return;
    painter->save();
    // Called after save, because it may switch antialiasing on.
    const double b = ruleStrokeWidth(painter, *this);
    const QPointF p0 = points.at(0);
    const QPointF p1 = points.at(1);
    painter->setPen(dashedIf(strokePen(pen().color(), b), dashed));
    painter->drawLine(p0, p1);
    painter->setPen(dashedIf(strokePen(Qt::white, 0.8 * b), dashed));
    painter->drawLine(p0 + QPointF(b, 0), p1 + QPointF(b, 0));
    if (m_hoverValid)
        paintHoverMarker(painter, m_hoverPoint);
    painter->restore();
}

void LineEntity::setHoverPoint(const QPointF& position)
{
    m_hoverValid = true;
    // Without a segment there is nothing to project onto: a single point takes the marker itself,
    // and with no points the given position is used.
    if (points.size() < 2) {
        m_hoverPoint = points.isEmpty() ? position : points.at(0);
        return;
    }
    m_hoverPoint = nearestOnLine(points.at(0), points.at(1), position);
}

// ---- PolyLineEntity ----

QPainterPath PolyLineEntity::shape() const
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.at(0));
    for (int i = 1; i < points.size(); ++i)
        path.lineTo(points.at(i));
    return path;
}

void PolyLineEntity::paint(QPainter* painter)
{
    painter->save();
    const double b = ruleStrokeWidth(painter, *this);
    painter->setPen(strokePen(pen().color(), b));
    painter->drawPolyline(points);
    painter->setPen(strokePen(Qt::white, 0.8 * b));
    painter->drawPolyline(points.translated(b, 0));
    if (m_hoverValid)
        paintHoverMarker(painter, m_hoverPoint);
    painter->restore();
}

void PolyLineEntity::setHoverPoint(const QPointF& position)
{
    m_hoverValid = true;
    // A segment counts when its foot point lies less than 10 units away. The comparison is strict,
    // so of equal distances the earlier segment wins: 7, 4 and 4 choose the second segment.
    double best = 10.0;
    QPointF result(0, 0);
    for (int i = 0; i + 1 < points.size(); ++i) {
        const QPointF a = points.at(i);
        const QPointF b = points.at(i + 1);
        // A position on a segment cannot be improved on, so the search ends here.
        if (isPointOnSegment(position.x(), position.y(), a.x(), a.y(), b.x(), b.y())) {
            result = position;
            break;
        }
        const QPointF foot = footOfPerpendicular(a.x(), a.y(), b.x(), b.y(), position.x(), position.y());
        const double distance = pointDistance(foot.x(), foot.y(), position.x(), position.y());
        if (distance < best) {
            best = distance;
            result = foot;
        }
    }
    m_hoverPoint = result;
}

// ---- RectEntity ----

QPainterPath RectEntity::shape() const
{
    QPainterPath path;
    if (points.size() < 2)
        return path;
    // The corners may have been dragged past each other, hence the normalising. Points (10, 10)
    // and (0, 0) give a hit area from (-2, -2) to (12, 12).
    path.addRect(QRectF(points.at(0), points.at(1)).normalized().adjusted(-2, -2, 2, 2));
    return path;
}

void RectEntity::paint(QPainter* painter)
{
    if (points.size() < 2)
        return;
    painter->save();
    // Two view pixels at each zoom. Unlike the rule shapes, this outline has no fixed width for
    // display-only rules.
    const double width = 2.0 / ShapePaint::levelOfDetail(painter);
    painter->setPen(dashedIf(strokePen(pen().color(), width), dashed));
    painter->drawRect(QRectF(points.at(0), points.at(1)).normalized());
    painter->restore();
}

// ---- RectEntityAnalyzer ----

void RectEntityAnalyzer::paint(QPainter* painter)
{
    if (points.size() < 2)
        return;
    painter->save();
    const double b = ruleStrokeWidth(painter, *this);
    const QPointF p0 = points.at(0);
    const QPointF p1 = points.at(1);
    painter->setPen(dashedIf(strokePen(pen().color(), b), dashed));
    painter->drawRect(QRectF(p0, p1).normalized());
    const QPointF inset(b, b);
    const QRectF inner = p0.x() < p1.x() ? QRectF(p0 + inset, p1 - inset) : QRectF(p1 + inset, p0 - inset);
    painter->setPen(strokePen(Qt::white, 0.8 * b));
    painter->drawRect(inner.normalized());
    painter->restore();
}

// ---- EggEntity ----

QPainterPath EggEntity::shape() const
{
    QPainterPath path;
    if (points.size() < 2)
        return path;
    path.addEllipse(QRectF(points.at(0), points.at(1)).normalized());
    return path;
}

void EggEntity::paint(QPainter* painter)
{
    if (points.size() < 2)
        return;
    painter->save();
    const double b = ruleStrokeWidth(painter, *this);
    const QRectF r = QRectF(points.at(0), points.at(1)).normalized();
    painter->setPen(strokePen(pen().color(), b));
    painter->drawEllipse(r);
    painter->setPen(strokePen(Qt::white, 0.8 * b));
    // The white ellipse is narrowed by b on the left and right and keeps its height, so the two
    // outlines part at the sides and meet at the top and bottom.
    painter->drawEllipse(r.adjusted(b, 0, -b, 0));
    painter->restore();
}

// ---- PolygonEntity ----

QPainterPath PolygonEntity::shape() const
{
    QPainterPath path;
    path.addPolygon(points);
    return path;
}

void PolygonEntity::paint(QPainter* painter)
{
    painter->save();
    const double b = ruleStrokeWidth(painter, *this);
    painter->setPen(strokePen(pen().color(), b));
    painter->drawPolygon(points, Qt::OddEvenFill);

    // The outline is the polygon pulled towards the mean of its vertices by whole units.
    double mx = 0;
    double my = 0;
    for (const QPointF& p : points) {
        mx += p.x();
        my += p.y();
    }
    // An empty polygon has no mean; the test avoids a division by zero, and the loop below then
    // has nothing to move.
    if (!points.isEmpty()) {
        mx /= points.size();
        my /= points.size();
    }
    // Whole units only: b = 1.6 moves the vertices by 1. Where b is below 1, that is at a level of
    // detail above 2, the shift is 0 and the white outline lies on the coloured one.
    const double n = std::trunc(b);
    QPolygonF inner = points;
    for (QPointF& p : inner) {
        // Each coordinate moves towards the mean by itself. A square from 0 to 10 has its mean at
        // 5, and with n = 2 it becomes a square from 2 to 8.
        p.setX(p.x() <= mx ? p.x() + n : p.x() - n);
        p.setY(p.y() <= my ? p.y() + n : p.y() - n);
    }
    painter->setPen(strokePen(Qt::white, 0.8 * b));
    painter->drawPolygon(inner, Qt::OddEvenFill);
    painter->restore();
}

// ---- NodeEntity ----

double NodeEntity::innerSide() const
{
    const double w = pen().widthF();
    // With w = 1 the inner side is about 4.85 and the frame side about 10.85. The frame is thus 3
    // pen widths wider on each side, which is also the length of the corner brackets.
    return 3 * w / 0.382 - 3 * w;
}

double NodeEntity::frameSide() const
{
    const double w = pen().widthF();
    return 3 * w / 0.382 + 3 * w;
}

QRectF NodeEntity::boundingRect() const
{
    // The box is centred on the origin and follows from the pen width alone; the entity's points
    // play no part. A wider pen therefore makes a larger handle.
    const double s0 = frameSide();
    return QRectF(-s0 / 2, -s0 / 2, s0, s0);
}

QPainterPath NodeEntity::shape() const
{
    QPainterPath path;
    // In style 1 the inner square alone takes hits and the ring up to the frame does not; in the
    // other styles the whole frame does.
    if (nodeStyle == 1) {
        const double s1 = innerSide();
        path.addRect(QRectF(-s1 / 2, -s1 / 2, s1, s1));
    } else {
        path.addRect(boundingRect());
    }
    return path;
}

void NodeEntity::paint(QPainter* painter)
{
    const double w = pen().widthF();
    const QPen stroke = strokePen(pen().color(), w);
    painter->setPen(stroke);

    // A radiometric cell renders its own picture without its handles.
    if (owner()) {
        // The owner is the handle's own item, so the cell is looked for in its parent.
        const RadiometricCellState* cell = radiometricCellState(owner()->parentItem());
        if (cell && !cell->nodesShown())
            return;
    }

    const QRectF frame = boundingRect();
    if (nodeStyle == 1 && highlighted) {
        // Each corner of the frame gets two strokes of 3 pen widths running inwards along the
        // edges, 6 units each for a pen of 2, which leaves the middle of each side open.
        const double l = 3 * w;
        const QPointF tl = frame.topLeft();
        const QPointF tr = frame.topRight();
        const QPointF br = frame.bottomRight();
        const QPointF bl = frame.bottomLeft();
        const QVector<QLineF> brackets{
            {tl, tl + QPointF(l, 0)}, {tl, tl + QPointF(0, l)},
            {tr, tr - QPointF(l, 0)}, {tr, tr + QPointF(0, l)},
            {br, br - QPointF(l, 0)}, {br, br - QPointF(0, l)},
            {bl, bl + QPointF(l, 0)}, {bl, bl - QPointF(0, l)},
        };
        painter->drawLines(brackets);
    }
    painter->setBrush(QBrush(pen().color()));
    // Style 1 fills the same inner square that shape gives, so the visible square and the hit area
    // agree.
    painter->drawRect(nodeStyle == 1 ? shape().boundingRect() : frame);
}

// ---- PointEntity ----

namespace {

// A quarter turn clockwise on screen: up becomes right.
QLineF quarterTurn(const QLineF& line)
{
    // With y pointing down, (x, y) goes to (-y, x): the point (0, -5) above the centre becomes (5,
    // 0) to its right.
    return QLineF(-line.y1(), line.x1(), -line.y2(), line.x2());
}

// The lines given for the upper arm (or the top-left corner), and the same lines turned to
// the three other arms (corners).
void addTurned(QVector<QLineF>* lines, std::initializer_list<QLineF> first)
{
    for (QLineF line : first) {
        // The line is appended before it is turned, so the given position is included. Three lines
        // for the upper arm give twelve in all, each in the order up, right, down, left.
        for (int turn = 0; turn < 4; ++turn) {
            lines->append(line);
            line = quarterTurn(line);
        }
    }
}

// A point marker's measures at a level of detail: the stroke p, the centre figure's half size
// b, the arms' reach c, and the white outline's stroke q and reach r (as paintOutline has
// them).
struct MarkerSize
{
    double p, b, c, q, r;
};

MarkerSize markerSize(double lod)
{
    MarkerSize m;
    m.p = 2.0 / lod;
    // The centre figure is 6 view pixels in half size but not below 1 unit, so past a level of
    // detail of 6 it grows on screen with the zoom. At level 1 the measures are p = 2, b = 6, c =
    // 10.94, q = 1.6 and r = 10.70; at level 10, p is 0.2 while b stays 1.
    m.b = std::max(1.0, 6.0 / lod);
    m.c = (m.p + m.b) * 0.618 + m.b;
    m.q = 0.8 * m.p;
    m.r = (m.q + m.b) * 0.618 + m.b;
    return m;
}

} // namespace

PointEntity::PointEntity(int kind)
    : m_kind(kind)
{
    // A unit square round the origin. The marker is drawn from markerSize and does not read these
    // points.
    points = QPolygonF(QRectF(-0.5, -0.5, 1, 1));
}

QPainterPath PointEntity::shape() const
{
    const double w = pen().widthF();
    QPainterPath path;
    // The hit area follows the pen: a width of 2 gives a square of 8 x 8 round the marker's
    // centre.
    path.addRect(QRectF(-2 * w, -2 * w, 4 * w, 4 * w));
    return path;
}

QRectF PointEntity::boundingRect() const
{
    // The pen is 2 view pixels wide, so a marker drawn with the view's level of detail has
    // the level 2 / width (a feature point's too: its box was a fixed 80 units, at a high zoom
    // many times the cross, which kept the value table off free corners).
    const double w = pen().widthF();
    // A width of 2 at marker scale 1 gives level 1, and a width of 0.5 gives level 4. With no
    // width the level stays 0 and the marker's reach is left out below. The two fixed levels that
    // follow must be the ones markerLevelOfDetail uses, or the box would not fit the painted
    // marker.
    double lod = w > 0 ? 2.0 / w / markerScaleOf(owner()) : 0.0;
    if (isDisplayOnlyRule(owner()))
        lod = 2.0;
    else if (m_kind != 0 && isReportCellMarker(owner()))
        lod = 0.6;
    // Kind 1 starts from nothing and takes its box from the marker's reach; the others keep at
    // least 6 pen widths, rounded up to whole units.
    double e = m_kind == 1 ? 0.0 : std::ceil(w * 6);
    if (lod > 0) {
        // The cross and its white outline reach r + q from the centre; half a stroke, its
        // square cap and an antialiased pixel past that.
        const MarkerSize m = markerSize(lod);
        // At level 1 the outline reaches 10.70 + 1.6 = 12.30 and the arms 10.94. The larger plus 2
        // for the stroke and 1 for the pixel gives 15.30, which is more than the 12 that a pen of
        // 2 starts with.
        e = std::max(e, std::max(m.c, m.r + m.q) + m.p + 1.0 / lod);
    }
    return QRectF(-e, -e, 2 * e, 2 * e);
}

double PointEntity::markerLevelOfDetail(const QPainter* painter) const
{
    if (isDisplayOnlyRule(owner()))
        return 2.0;
    if (m_kind != 0 && isReportCellMarker(owner()))
        return 0.6;
    // A larger marker scale lowers the level and so enlarges the marker: at scale 2 a view at
    // level 1 counts as 0.5, and the stroke becomes 4 units instead of 2.
    return ShapePaint::levelOfDetail(painter) / markerScaleOf(owner());
}

void PointEntity::paint(QPainter* painter)
{
    const MarkerSize m = markerSize(markerLevelOfDetail(painter));
    const double p = m.p;
    const double b = m.b;
    const double c = m.c;

    painter->save();
    painter->setPen(strokePen(pen().color(), p));
    painter->setBrush(Qt::NoBrush);
    // The arms run from b out to c and leave the inside of the centre figure free, so the marked
    // spot stays visible.
    const QVector<QLineF> arms{{0, -c, 0, -b}, {0, b, 0, c}, {-c, 0, -b, 0}, {b, 0, c, 0}};
    painter->drawLines(arms);
    // A highlighted marker gets a box at the arms' ends instead of its centre figure. Otherwise
    // the figure is left out once b exceeds 6, below level 1: a report cell marker at level 0.6
    // has b = 10 and shows its arms alone.
    if (highlighted) {
        painter->drawRect(QRectF(-c, -c, 2 * c, 2 * c));
    } else if (b <= 6) {
        const QRectF centre(-b, -b, 2 * b, 2 * b);
        if (m_kind == 0)
            painter->drawRect(centre);
        else
            painter->drawEllipse(centre);
    }
    painter->restore();

    // The outline comes after the coloured marker and takes the same p and b, on which its fit
    // round the arms depends.
    paintOutline(painter, p, b);
}

void PointEntity::paintOutline(QPainter* painter, double p, double b) const
{
    // These two formulas repeat those of markerSize, from which the bounding rectangle is
    // computed. Both places must change together, or the outline could leave its box.
    const double q = 0.8 * p;
    const double r = (q + b) * 0.618 + b;
    painter->save();
    painter->setPen(strokePen(Qt::white, q));
    painter->setBrush(Qt::NoBrush);
    QVector<QLineF> lines;
    if (highlighted) {
        // A: arm channels closed inside, the box frame's inner edge in pieces, its outer edge.
        addTurned(&lines, {{-q, -r, -q, q - b}, {q, -r, q, q - b}, {-q, q - b, q, q - b}});
        // With p = 2 and b = 6, the corner piece runs from (-1.6, -9.1) to (-9.1, -9.1) and down
        // to (-9.1, -1.6). It stops short of the middle at both ends, where the arm channels pass
        // through.
        addTurned(&lines, {{-q, q - r, q - r, q - r}, {q - r, q - r, q - r, -q}});
        painter->drawLines(lines);
        // The outer edge lies r + q from the centre, the furthest reach of the outline and the one
        // the bounding rectangle counts.
        painter->drawRect(QRectF(-r - q, -r - q, 2 * (r + q), 2 * (r + q)));
    } else if (b > 6) {
        // B: arm channels closed at both ends, no centre figure.
        addTurned(&lines, {{-q, -r - q, -q, -b}, {q, -r - q, q, -b}, {-q, -r - q, q, -r - q}, {-q, q - b, q, q - b}});
        painter->drawLines(lines);
    } else if (m_kind == 0) {
        // C with the centre square: its inner edge and its outer edge in pieces.
        addTurned(&lines, {{-q, -r - q, -q, -b}, {q, -r - q, q, -b}, {-q, -r - q, q, -r - q}});
        // The square's outer edge lies b + q from the centre, 7.6 for b = 6 and q = 1.6. Its
        // pieces stop at q from the axes, so the arms are not crossed.
        addTurned(&lines, {{-q, -b - q, -b - q, -b - q}, {-b - q, -b - q, -b - q, -q}});
        painter->drawLines(lines);
        // The inner edge lies b - q from the centre, 4.4 for the same numbers, and needs no gaps
        // because the arms begin further out.
        painter->drawRect(QRectF(q - b, q - b, 2 * (b - q), 2 * (b - q)));
    } else {
        // C with the centre circle: an inner circle and four arcs between the arms.
        addTurned(&lines, {{-q, -r - q, -q, -b - q}, {q, -r - q, q, -b - q}, {-q, -r - q, q, -r - q}});
        painter->drawLines(lines);
        painter->drawEllipse(QRectF(q - b, q - b, 2 * (b - q), 2 * (b - q)));
        const QRectF outer(-b - q, -b - q, 2 * (b + q), 2 * (b + q));
        // Qt counts arcs in sixteenths of a degree. They start at 15, 105, 195 and 285 degrees and
        // span about 68, so the first ends near 83 and the gap up to 105 lets the upper arm
        // through.
        for (int start : {240, 1680, 3120, 4560})
            painter->drawArc(outer, start, 1089);
    }
    painter->restore();
}

// ---- triangles ----

namespace {

bool ofDisplayOnlyRule(const ShapeEntity& entity)
{
    // A triangle's owner is a child of the rule, so the parent is asked here; the line and marker
    // shapes ask about the owner itself.
    return entity.owner() && isDisplayOnlyRule(entity.owner()->parentItem());
}

// 13 view pixels high (times the scene's marker scale), or 26 units for a triangle of a
// display-only rule.
void paintTriangle(QPainter* painter, const ShapeEntity& entity, bool positive)
{
    painter->save();
    QPen outline;
    outline.setWidth(2);
    outline.setBrush(Qt::white);
    painter->setPen(outline);
    double s = 13;
    // At level 2 and marker scale 1 the factor is 0.5: the 13 units are drawn as 6.5 item units,
    // which are 13 pixels in the view.
    double f = markerScaleOf(entity.owner()) / ShapePaint::levelOfDetail(painter);
    if (ofDisplayOnlyRule(entity)) {
        s = 26;
        f = 1;
    }
    // The painter is scaled rather than the points, so the white outline keeps its proportion to
    // the triangle.
    painter->scale(f, f);
    painter->setBrush(QBrush(positive ? GraphicsColors::red() : GraphicsColors::blue()));
    // Both triangles have their tip at the origin, the item's position: the positive one hangs
    // below it and the other stands above it.
    const QPolygonF triangle = positive ? QPolygonF(QVector<QPointF>{{0, 0}, {-s / 2, s}, {s / 2, s}})
                                        : QPolygonF(QVector<QPointF>{{-s / 2, -s}, {s / 2, -s}, {0, 0}});
    painter->drawPolygon(triangle, Qt::OddEvenFill);
    painter->restore();
}

// The units of one view pixel of a triangle as painted: a triangle keeps its size on the
// screen, so its box follows the view's zoom (a fixed box was half the triangle at half size).
double triangleUnit(const ShapeEntity& entity)
{
    // With 2 units per pixel, the 13 pixels of the box give the 26 units that paintTriangle draws
    // for such a rule.
    if (ofDisplayOnlyRule(entity))
        return 2.0;
    const QGraphicsItem* item = entity.owner();
    const QGraphicsScene* scene = item ? item->scene() : nullptr;
    const QList<QGraphicsView*> views = scene ? scene->views() : QList<QGraphicsView*>();
    double unit = 1.0;
    // Views are found through the owner and its scene, so the item is not null inside this block.
    // The first view decides the size; without one, or with a transform that cannot be inverted, a
    // pixel counts as one unit.
    if (!views.isEmpty() && views.first()) {
        bool invertible = false;
        const QTransform back = item->deviceTransform(views.first()->viewportTransform()).inverted(&invertible);
        if (invertible) {
            const double across = QLineF(back.map(QPointF(0, 0)), back.map(QPointF(1, 0))).length();
            const double down = QLineF(back.map(QPointF(0, 0)), back.map(QPointF(0, 1))).length();
            // One view pixel is mapped back to item units in both directions, 0.5 at double zoom.
            // The larger length is taken, so the box is large enough when the axes are scaled
            // differently.
            unit = std::max(across, down);
        }
    }
    return unit * markerScaleOf(item);
}

} // namespace

QPainterPath PositiveTriangleEntity::shape() const
{
    // The empty path gives the triangle no area of its own to hit.
    return QPainterPath();
}

QRectF PositiveTriangleEntity::boundingRect() const
{
    const double u = triangleUnit(*this);
    // The box is 13 pixels wide and runs from one pixel above the tip to 13 below it: with u =
    // 0.5, from (-3.25, -0.5) to (3.25, 6.5).
    return QRectF(QPointF(-6.5 * u, -u), QPointF(6.5 * u, 13 * u));
}

void PositiveTriangleEntity::paint(QPainter* painter)
{
    paintTriangle(painter, *this, true);
}

QPainterPath InvertedTriangleEntity::shape() const
{
    return QPainterPath();
}

QRectF InvertedTriangleEntity::boundingRect() const
{
    const double u = triangleUnit(*this);
    // The same box mirrored at the tip, since this triangle stands above the origin.
    return QRectF(QPointF(-6.5 * u, -13 * u), QPointF(6.5 * u, u));
}

void InvertedTriangleEntity::paint(QPainter* painter)
{
    paintTriangle(painter, *this, false);
}

// ---- PromptEntity ----

QPainterPath PromptEntity::shape() const
{
    return QPainterPath();
}

void PromptEntity::paint(QPainter* painter)
{
    painter->save();
    painter->setPen(QPen(GraphicsColors::blue()));
    painter->setBrush(QBrush(GraphicsColors::blue()));
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRectF r = rect();
    const int x = int(r.left());
    const int y = int(r.top());
    const QSize size = r.size().toSize();
    const int w = size.width();
    const int h = size.height();
    // Two arrowheads point at each other along a middle line. For a size of 20 x 100 the upper one
    // goes from y = 0 to its tip at 10, the line runs from 10 to 90, and the lower one widens from
    // 90 to 100. All divisions are whole-number ones.
    painter->drawPolygon(QPolygon(QVector<QPoint>{{x + w / 4, y}, {x + 3 * w / 4, y}, {x + w / 2, y + w / 2}}),
                         Qt::WindingFill);
    painter->drawLine(QPoint(x + w / 2, y + w / 2), QPoint(x + w / 2, y + h - w / 2));
    painter->drawPolygon(
        QPolygon(QVector<QPoint>{{x + w / 4, y + h}, {x + 3 * w / 4, y + h}, {x + w / 2, y + h - w / 2}}),
        Qt::WindingFill);
    painter->restore();
}

// ---- lineBreakEntity ----

QPainterPath lineBreakEntity::shape() const
{
    return QPainterPath();
}

void lineBreakEntity::paint(QPainter* painter)
{
    // The registration must come before the load, because the path below is a resource path.
    ensureGraphicsItemResources();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QPixmap picture =
        QPixmap(QStringLiteral(":/Editor/ExportReportWidget/Images/ExportReportWidget/line_break.ico"))
            .scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    painter->drawPixmap(rect().toRect(), picture);
    painter->restore();
}

// ---- picture entities ----

const char* const kDefaultPicturePath = ":/Editor/Default/Images/Default/default_picture2.svg";

namespace {

const QColor kPlaceholder(230, 230, 230);

QPixmap loadResourcePicture(const QString& path)
{
    ensureGraphicsItemResources();
    // A picture that cannot be read comes back null; the paint methods that use this function then
    // leave it out.
    return QPixmap(path);
}

} // namespace

QPainterPath PixmapEntity::shape() const
{
    return QPainterPath();
}

void PixmapEntity::setPixmap(const QPixmap& pixmap)
{
    m_source = pixmap;
    // updateScaledPixmap compares sizes alone, so without this reset a new picture of the same
    // item size would still show the old scaling.
    m_scaled = QPixmap();
}

QPixmap PixmapEntity::pixmap() const
{
    return m_source;
}

const QPixmap& PixmapEntity::scaledPixmap() const
{
    return m_scaled;
}

bool PixmapEntity::updateScaledPixmap()
{
    const QSize size = rect().size().toSize();
    // The scaling is kept while the rounded size stays the same. A size of 0 x 0 passes here too,
    // because a null pixmap has that size, so true does not prove that there is a picture.
    if (size == m_scaled.size())
        return true;
    if (m_source.isNull())
        return false;
    m_scaled = m_source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return true;
}

void PixmapEntity::paint(QPainter* painter)
{
    if (!updateScaledPixmap())
        return;
    painter->drawPixmap(rect().topLeft(), m_scaled);
}

void PseudoColorEntity::paint(QPainter* painter)
{
    const QRectF r = rect();
    const QRect whole = r.toRect();
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(31, 36, 44));
    painter->drawRect(r);
    painter->setPen(QColor(255, 255, 255, 178));
    const double textWidth = std::trunc(r.width());
    // The texts are set at 18 points; where the machine's face sets a text wider than the strip
    // (a narrow strip, a long value, a wider fallback for the missing face), both texts get the
    // size at which the wider one fits, so neither is cut at the strip's edges.
    QFont font(QStringLiteral("Segoe UI"), 18);
    const QFontMetricsF metrics(font, painter->device());
    const double widest = std::max(metrics.horizontalAdvance(upperText), metrics.horizontalAdvance(lowerText));
    // In a strip 60 wide, a text of 90 gives 18 * 60 / 90 * 0.98 = 11.76 points. The 0.98 leaves a
    // little room for rounding, and 4 points is the lower limit.
    if (textWidth > 0 && widest > textWidth)
        font.setPointSizeF(std::max(4.0, 18.0 * textWidth / widest * 0.98));
    painter->setFont(font);
    painter->drawText(QRectF(r.topLeft(), QSizeF(textWidth, 24)), Qt::AlignCenter, upperText);
    // The source is tested as well because the update also succeeds for an empty size. Without a
    // picture the lower text is left out together with the bar.
    if (updateScaledPixmap() && !m_source.isNull()) {
        painter->save();
        // The bar leaves 24 units above and below for the two texts: a strip 200 high gets a bar
        // of 152.
        const QRect bar(whole.left() + int((r.width() - 5) * 0.5), whole.top() + 24, 20, int(r.height() - 48));
        painter->drawPixmap(bar, m_scaled);
        painter->restore();
        painter->drawText(QRectF(r.bottomLeft() - QPointF(0, 24), QSizeF(textWidth, 24)), Qt::AlignCenter, lowerText);
    }
    painter->restore();
}

void PseudoColorEntity::clear()
{
    m_source = QPixmap();
    m_scaled = QPixmap();
    upperText.clear();
    lowerText.clear();
}

UseOutputPixmapEntity::UseOutputPixmapEntity(OutputPixmap* source)
    : m_source(source)
{
}

QPainterPath UseOutputPixmapEntity::shape() const
{
    return QPainterPath();
}

QPixmap UseOutputPixmapEntity::pixmap() const
{
    return m_source ? m_source->pixmap() : QPixmap();
}

QPixmap UseOutputPixmapEntity::exportPixmap() const
{
    return m_source ? m_source->exportPixmap() : QPixmap();
}

void UseOutputPixmapEntity::paint(QPainter* painter)
{
    const QRectF r = rect();
    painter->save();
    const QPixmap view = m_source ? m_source->viewPixmap() : QPixmap();
    if (!view.isNull()) {
        // The source supplies this picture for the current size, so it is drawn without scaling.
        painter->drawPixmap(r.topLeft(), view);
        painter->restore();
        return;
    }
    painter->save();
    painter->setBrush(kPlaceholder);
    painter->drawRect(r);
    painter->restore();
    QPixmap picture = loadResourcePicture(QString::fromLatin1(kDefaultPicturePath));
    if (picture.isNull()) {
        painter->restore();
        return;
    }
    // The default picture is shrunk to the rectangle when it is too large in either direction,
    // without keeping its proportions; a smaller one keeps its size and is centred.
    if (picture.width() > r.width() || picture.height() > r.height())
        picture = picture.scaled(r.size().toSize(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    painter->drawPixmap(r.topLeft() + QPointF(int((r.width() - picture.width()) * 0.5),
                                              int((r.height() - picture.height()) * 0.5)),
                        picture);
    painter->restore();
}

ContentPageOutputPixmapEntity::ContentPageOutputPixmapEntity(OutputPixmap* source)
    : UseOutputPixmapEntity(source)
{
}

void ContentPageOutputPixmapEntity::paint(QPainter* painter)
{
    const QRectF r = rect();
    const QRect whole = r.toRect();
    QPixmap picture = m_source ? m_source->viewPixmap() : QPixmap();
    painter->save();
    painter->setBrush(Qt::white);
    painter->drawRect(r);
    painter->restore();

    QRect pictureRect;
    if (picture.isNull()) {
        picture = loadResourcePicture(QString::fromLatin1(kDefaultPicturePath));
        // Sixteen less than the page width leaves a margin of 8 on each side.
        if (!picture.isNull())
            picture = picture.scaledToWidth(int(r.width() - 16), Qt::FastTransformation);
    }
    if (!picture.isNull()) {
        pictureRect = QRect(QPoint(whole.left() + int(r.width() - picture.width()) / 2, whole.top() + 8), picture.size());
        painter->drawPixmap(pictureRect, picture);
    }

    // Stylised text lines under the picture, alternately half and full width.
    const int lines = int((r.height() - pictureRect.height() - 16) / 10);
    if (lines <= 1)
        return;
    painter->save();
    painter->setBrush(QColor(0, 0, 0, 40));
    QPen pen = painter->pen();
    pen.setColor(Qt::white);
    painter->setPen(pen);
    QRectF previous(pictureRect);
    for (int i = 0; i < lines; ++i) {
        const double width = i % 2 == 0 ? pictureRect.width() / 2 : pictureRect.width();
        const QRectF bar(previous.left(), previous.top() + previous.height() + 4, width, 6);
        painter->drawRoundedRect(bar, 2, 2, Qt::AbsoluteSize);
        // Each bar is placed from the one before it, and the first from the picture. A picture
        // from 8 to 108 puts the first bar at 112 and the second at 122.
        previous = bar;
    }
    painter->restore();
}

// ---- cached picture entities ----

namespace {

std::atomic<int> g_startedRescales{0};
std::atomic<int> g_storedResults{0};

// The cache's entries live only as long as the process: stored PNG, no filter search.
std::vector<uint8_t> cacheEntryPng(const QPixmap& pixmap)
{
    // A null pixmap becomes an empty entry instead of going to the encoder.
    return pixmap.isNull() ? std::vector<uint8_t>()
                           : encodePng(pixmap.toImage(), PngCompression::Stored);
}

} // namespace

PixmapEntityScaledPixmapHelper::PixmapEntityScaledPixmapHelper(PixmapWithCacheEntity* entity)
    : m_entity(entity)
{
}

PixmapWithCacheEntity* PixmapEntityScaledPixmapHelper::entity() const
{
    return m_entity;
}

void PixmapEntityScaledPixmapHelper::setEntity(PixmapWithCacheEntity* entity)
{
    m_entity = entity;
}

int PixmapEntityScaledPixmapHelper::startedRescales()
{
    return g_startedRescales.load();
}

int PixmapEntityScaledPixmapHelper::storedResults()
{
    return g_storedResults.load();
}

void PixmapEntityScaledPixmapHelper::startScale(const QImage& source, const QSize& size)
{
    // Without a worker pool or a picture nothing starts and the counter stays as it is; a coarse
    // picture already stored then remains in use.
    Quillon::BackgroundWorkGroup* group = programWorkerPool();
    if (!group || source.isNull())
        return;
    ++g_startedRescales;
    auto* sender = new ScaledPixmapFinishedSignalSender;
    // The signal is emitted on a worker, so Qt queues it to the helper's own thread, where the
    // result may become a pixmap. Deleting the helper also ends the connection.
    connect(sender, &ScaledPixmapFinishedSignalSender::signalScalePixmapFinished, this,
            &PixmapEntityScaledPixmapHelper::onScaledPixmapFinished);
    // The task owns the sender: it goes (deleteLater) with the task, run or dropped.
    std::shared_ptr<ScaledPixmapFinishedSignalSender> owned(sender, [](ScaledPixmapFinishedSignalSender* s) {
        // The last reference may be dropped on a worker, while the sender belongs to the thread
        // that created it; deleteLater leaves the deletion to that thread.
        s->deleteLater();
    });
    // The task holds the image, the size and the sender but no entity, so the entity may be
    // destroyed while the task waits or runs.
    group->enqueue(nullptr, [source, size, owned]() {
        const QImage scaled = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        emit owned->signalScalePixmapFinished(scaled, size);
        owned->markFinished();
    });
}

void PixmapEntityScaledPixmapHelper::onScaledPixmapFinished(const QImage& result, const QSize& size)
{
    // The entity pointer is null once the entity has been destroyed, since the helper outlives it
    // until its deferred deletion.
    if (!m_entity || result.isNull())
        return;
    // A result for a size the entity no longer has is dropped.
    if (m_entity->rect().size().toSize() != size)
        return;
    // The conversion happens here, after the queued signal, and the stored picture replaces the
    // coarse one under the cache's rules in storePixmap.
    m_entity->storePixmap(QPixmap::fromImage(result));
    ++g_storedResults;
}

// The acquire load pairs with the release store in markFinished: when it sees the flag, what the
// worker did before setting it is visible to the deleting thread.
ScaledPixmapFinishedSignalSender::~ScaledPixmapFinishedSignalSender()
{
    (void)m_finished.load(std::memory_order_acquire);
}

void ScaledPixmapFinishedSignalSender::markFinished()
{
    m_finished.store(true, std::memory_order_release);
}

const char* const PixmapWithCacheEntity::kSmoothRescaleKey = "PixmapWithCacheEntity::smoothRescale";

PixmapWithCacheEntity::PixmapWithCacheEntity(OutputPixmap* source)
    : m_source(source)
    , m_helper(new PixmapEntityScaledPixmapHelper(this))
{
}

PixmapWithCacheEntity::~PixmapWithCacheEntity()
{
    forgetDecoded();
    // This test also proves that the cache exists, so the result of pictureCache can be used
    // directly.
    if (hasCachedPixmap())
        pictureCache()->remove(m_cacheKey);
    // The pointer is cleared first because deleteLater waits for the event loop, and a scaling
    // result may still arrive before that.
    m_helper->setEntity(nullptr);
    m_helper->deleteLater();
    // Ends the token that posted rescale calls hold weakly; they find it expired and return
    // without touching the entity.
    m_wire.reset();
}

QPainterPath PixmapWithCacheEntity::shape() const
{
    return QPainterPath();
}

CommonFreeCache* PixmapWithCacheEntity::pictureCache()
{
    return TServer::secondByteCache();
}

PixmapEntityScaledPixmapHelper* PixmapWithCacheEntity::helper() const
{
    return m_helper;
}

QPixmap PixmapWithCacheEntity::pixmap() const
{
    return m_source ? m_source->pixmap() : QPixmap();
}

QPixmap PixmapWithCacheEntity::exportPixmap() const
{
    QPixmap picture = m_source ? m_source->exportPixmap() : QPixmap();
    // The path comes from a virtual method, so each kind of cell exports its own default picture.
    if (picture.isNull())
        picture = loadResourcePicture(defaultPicturePath());
    return picture;
}

QString PixmapWithCacheEntity::defaultPicturePath() const
{
    return QString::fromLatin1(kDefaultPicturePath);
}

QPixmap PixmapWithCacheEntity::cachedPixmap() const
{
    CommonFreeCache* cache = pictureCache();
    std::vector<uint8_t> data;
    if (cache && m_cacheKey != 0 && cache->getResource(m_cacheKey, data)) {
        // A picture decoded lately is still in the toolkit's bounded pixmap cache.
        QPixmap picture;
        // The encoded entry is decoded again when the toolkit's cache has let the pixmap go; the
        // shared cache decides whether a picture exists at all.
        if (m_decodedKey.isEmpty() || !QPixmapCache::find(m_decodedKey, &picture))
            loadBoundedPixmap(picture, data.data(), data.size(), "PNG");
        cache->replace(m_cacheKey, data);
        return picture;
    }
    // Without an entry the full picture is given back. In paint its size then normally differs
    // from the item's, which leads to the first scaling and storing.
    return pixmap();
}

void PixmapWithCacheEntity::rememberDecoded(const QPixmap& pixmap)
{
    forgetDecoded();
    static int generation = 0;
    // The counter is shared by all entities, so each remembered picture gets a name of its own and
    // an outdated one cannot be found under it.
    m_decodedKey = QStringLiteral("calidrex-cached-cell-%1").arg(++generation);
    QPixmapCache::insert(m_decodedKey, pixmap);
}

void PixmapWithCacheEntity::forgetDecoded()
{
    if (!m_decodedKey.isEmpty())
        QPixmapCache::remove(m_decodedKey);
    m_decodedKey.clear();
}

int PixmapWithCacheEntity::storePixmap(const QPixmap& pixmap)
{
    CommonFreeCache* cache = pictureCache();
    if (!cache)
        return m_cacheKey;
    std::vector<uint8_t> data = cacheEntryPng(pixmap);
    // A key whose entry is still there is used again, so it stays the same across resizes. When
    // the entry is gone, the insert below gives a new key, with 0 for a failed insert.
    if (m_cacheKey != 0 && cache->contains(m_cacheKey)) {
        if (cache->replace(m_cacheKey, data))
            rememberDecoded(pixmap);
        else
            forgetDecoded();
        return m_cacheKey;
    }
    m_cacheKey = cache->insert(std::move(data));
    if (m_cacheKey != 0)
        rememberDecoded(pixmap);
    else
        forgetDecoded();
    return m_cacheKey;
}

bool PixmapWithCacheEntity::replaceCachedPixmap(const QPixmap& pixmap)
{
    // Unlike storePixmap, this replaces an existing entry and does not create one.
    if (!hasCachedPixmap())
        return false;
    std::vector<uint8_t> data = cacheEntryPng(pixmap);
    const bool replaced = pictureCache()->replace(m_cacheKey, data);
    if (replaced)
        rememberDecoded(pixmap);
    else
        forgetDecoded();
    return replaced;
}

bool PixmapWithCacheEntity::hasCachedPixmap() const
{
    CommonFreeCache* cache = pictureCache();
    return cache && m_cacheKey != 0 && cache->contains(m_cacheKey);
}

bool PixmapWithCacheEntity::dropCachedPixmap()
{
    forgetDecoded();
    // Nothing to remove counts as success. The key itself is left in place after a removal;
    // hasCachedPixmap then fails on the missing entry.
    if (!hasCachedPixmap())
        return true;
    return pictureCache()->remove(m_cacheKey);
}

int PixmapWithCacheEntity::cacheKey() const
{
    return m_cacheKey;
}

void PixmapWithCacheEntity::setCacheKey(int key)
{
    m_cacheKey = key;
}

void PixmapWithCacheEntity::paint(QPainter* painter)
{
    const QRectF r = rect();
    const QSize size = r.size().toSize();
    painter->save();
    QPixmap picture = cachedPixmap();
    if (picture.isNull()) {
        QPixmap fallback = loadResourcePicture(defaultPicturePath());
        if (fallback.isNull()) {
            painter->restore();
            return;
        }
        // A default picture that is too large is shrunk with its proportions kept, then centred in
        // the rectangle.
        if (fallback.width() > r.width() || fallback.height() > r.height())
            fallback = fallback.scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation);
        painter->drawPixmap(r.topLeft() + QPointF(int((r.width() - fallback.width()) * 0.5),
                                                  int((r.height() - fallback.height()) * 0.5)),
                            fallback);
    } else if (picture.size() == size) {
        painter->drawPixmap(r.topLeft(), picture);
    } else {
        // Shown at once coarse and cached; the smooth picture follows.
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        painter->drawPixmap(r.topLeft(), picture);
        // Storing the coarse picture makes the next paint find a matching size, so a new size asks
        // for one rescale instead of one with each repaint.
        storePixmap(picture);
        requestSmoothRescale(size);
    }
    painter->restore();
}

void PixmapWithCacheEntity::requestSmoothRescale(const QSize& size)
{
    // The function may be destroyed on another thread: it holds no picture.
    std::weak_ptr<const void> alive = m_wire.weak();
    PixmapWithCacheEntity* self = this;
    execOnMainLatest(std::string(kSmoothRescaleKey), [self, size, alive]() {
        // The entity may be gone by the time the call runs; this has to be tested before self is
        // used.
        if (alive.expired())
            return;
        self->runSmoothRescale(size);
    }, true);
}

void PixmapWithCacheEntity::runSmoothRescale(const QSize& size)
{
    // The smooth scaling starts from the source's full picture, not from the cached one, so
    // repeated resizing does not add up losses.
    const QPixmap full = pixmap();
    if (full.isNull())
        return;
    // The worker scales a QImage: pixmaps belong to the GUI thread.
    m_helper->startScale(full.toImage(), size);
}

// ---- RadioMetricItemEntity ----

RadioMetricItemEntity::RadioMetricItemEntity(OutputPixmap* source)
    : PixmapWithCacheEntity(source)
{
}

QPainterPath RadioMetricItemEntity::shape() const
{
    return QPainterPath();
}

QString RadioMetricItemEntity::defaultPicturePath() const
{
    return QStringLiteral(":/Editor/Default/Images/Default/default_offline_thermal_image2.svg");
}

int RadioMetricItemEntity::number() const
{
    return m_number;
}

void RadioMetricItemEntity::setNumber(int number)
{
    if (number != m_number)
        m_number = number;
}

bool RadioMetricItemEntity::showNumber() const
{
    return m_showNumber;
}

void RadioMetricItemEntity::setShowNumber(bool show)
{
    m_showNumber = show;
}

namespace {

QFont badgeFont()
{
    return QFont(QStringLiteral("Segoe UI"), 27);
}

QString badgeText()
{
    return QCoreApplication::translate("Tarvik::RadioMetricItemEntity", "TheMainFigureVMFgLwgCSS");
}

} // namespace

QRect RadioMetricItemEntity::badgeRect(const QRectF& rect)
{
    const QFontMetrics metrics(badgeFont());
    const int tw = metrics.horizontalAdvance(badgeText());
    const int th = metrics.height();
    const QRect whole = rect.toRect();
    // A text as wide or as high as the item gives a null rectangle, and paint then shows no badge.
    if (tw >= whole.width() || th >= whole.height())
        return QRect();
    const QPoint topRight = rect.topRight().toPoint();
    // The badge keeps 8 units from the right edge and 12 from the top: with a right edge at 200
    // and a text 80 wide it runs from 112 to 192.
    return QRect(topRight.x() - tw - 8, topRight.y() + 12, tw, th);
}

void RadioMetricItemEntity::paint(QPainter* painter)
{
    const QRectF r = rect();
    painter->save();
    painter->setBrush(kPlaceholder);
    painter->drawRect(r);
    painter->restore();

    // The picture goes over the grey ground, and the badge and the number go over the picture;
    // another order would hide them.
    PixmapWithCacheEntity::paint(painter);

    const RadiometricCellState* cell = radiometricCellState(owner());
    if (cell && cell->isChiefCell() && isItemOrChildSelected(owner()) && cell->badgeShown()) {
        const QRect badge = badgeRect(r);
        if (!badge.isNull()) {
            painter->save();
            painter->setFont(badgeFont());
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(0, 0, 0, 180));
            painter->drawRoundedRect(badge, 4, 4, Qt::AbsoluteSize);
            painter->setPen(Qt::white);
            painter->drawText(badge, Qt::AlignCenter, badgeText());
            painter->restore();
        }
    }
    if (m_showNumber) {
        painter->save();
        QFont font(QStringLiteral("Segoe UI"));
        // A third of the height, so 90 units give 30 points. The lower limit of 1 is needed
        // because Qt accepts no point size of 0.
        font.setPointSize(std::max(1, int(r.height() / 3)));
        painter->setFont(font);
        painter->setPen(Qt::white);
        painter->drawText(r.toRect(), Qt::AlignCenter, QString::number(m_number));
        painter->restore();
    }
}

// ---- PictureItemEntity ----

PictureItemEntity::PictureItemEntity(OutputPixmap* source)
    : PixmapWithCacheEntity(source)
{
}

QPainterPath PictureItemEntity::shape() const
{
    return QPainterPath();
}

void PictureItemEntity::paint(QPainter* painter)
{
    if (owner()) {
        const auto* cell = dynamic_cast<const PictureCellState*>(owner());
        painter->save();
        // The ground shows through transparent parts and round a smaller default picture. It is
        // white once a picture is loaded, and grey before that or when the owner is no picture
        // cell.
        painter->setBrush(cell && cell->hasPictureLoaded() ? QColor(Qt::white) : kPlaceholder);
        painter->drawRect(rect());
        painter->restore();
    }
    PixmapWithCacheEntity::paint(painter);
}

// ---- LogoItemEntity ----

LogoItemEntity::LogoItemEntity(OutputPixmap* source)
    : PixmapWithCacheEntity(source)
{
}

QPainterPath LogoItemEntity::shape() const
{
    return QPainterPath();
}

void LogoItemEntity::paint(QPainter* painter)
{
    if (owner()) {
        const SharedLogoPathProvider* provider = sharedLogoPathProvider();
        const QString path = provider ? provider->sharedLogoPath() : QString();
        painter->save();
        painter->setPen(Qt::NoPen);
        // The file is looked for at each paint, so a logo removed or added on disk changes the
        // ground with the next repaint. Without a provider the path is empty and the ground grey.
        painter->setBrush(!path.isEmpty() && QFileInfo::exists(path) ? QColor(Qt::white) : kPlaceholder);
        painter->drawRect(rect());
        painter->restore();
    }
    PixmapWithCacheEntity::paint(painter);
}

} // namespace Tarvik
