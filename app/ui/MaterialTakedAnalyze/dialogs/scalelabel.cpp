/*
 * Lets the mouse move and resize a label inside a limit rectangle and paints a picture in it. A
 * move without the left button stores the zone under the mouse; once the button is down that zone
 * stays fixed and decides what dragBy changes. dragBy works on the offset from the press point,
 * keeps the result inside the limit and emits signalUpdateImg. The limit rectangle has to be set
 * before the first drag, as the minimum size comes from it too.
 */
#include "app/ui/MaterialTakedAnalyze/dialogs/scalelabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace Tarvik {

namespace {

Qt::CursorShape cursorOfZone(int zone)
{
    switch (zone) {
    case ScaleLabel::Inside:
        return Qt::OpenHandCursor;
    case ScaleLabel::Left:
    case ScaleLabel::Right:
        return Qt::SizeHorCursor;
    case ScaleLabel::Top:
    case ScaleLabel::Bottom:
        return Qt::SizeVerCursor;
    case ScaleLabel::TopLeft:
    case ScaleLabel::BottomRight:
        return Qt::SizeFDiagCursor;
    case ScaleLabel::TopRight:
    case ScaleLabel::BottomLeft:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::PointingHandCursor;
    }
}

// Too small takes the lower bound, too large the upper one (also when they cross).
int limited(int value, int lower, int upper)
{
    if (value < lower)
        return lower;
    if (value > upper)
        return upper;
    return value;
}

} // namespace

ScaleLabel::ScaleLabel(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("ScaleLabel"));
    setMouseTracking(true);
}

ScaleLabel::~ScaleLabel() = default;

void ScaleLabel::setLimitRect(const QRect& rect)
{
    m_limitRect = rect;
}

void ScaleLabel::setImage(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    update();
}

// A limit 400 wide gives 80. The 1 is added because QRect::right() is the last column inside the
// rectangle.
int ScaleLabel::minimumWindowWidth() const
{
    return int(double(m_limitRect.right() - m_limitRect.left() + 1) * m_minFraction);
}

int ScaleLabel::minimumWindowHeight() const
{
    return int(double(m_limitRect.bottom() - m_limitRect.top() + 1) * m_minFraction);
}

// For a label of 100 x 100 and margin 5, x from -5 to 5 is left, 6 to 94 inside and 95 to 105
// right, and y likewise, so (3, 97) is BottomLeft.
int ScaleLabel::zoneAt(const QPoint& p) const
{
    const int m = m_margin;
    const int w = width();
    const int h = height();
    const bool nearTop = p.y() >= -m && p.y() <= m;
    const bool nearBottom = p.y() >= h - m && p.y() <= h + m;
    const bool insideV = p.y() > m && p.y() < h - m;
    const bool nearLeft = p.x() >= -m && p.x() <= m;
    const bool nearRight = p.x() >= w - m && p.x() <= w + m;
    const bool insideH = p.x() > m && p.x() < w - m;
    const auto pick = [&](int inside, int top, int bottom) {
        if (insideV)
            return inside;
        if (nearTop)
            return top;
        if (nearBottom)
            return bottom;
        return int(None);
    };
    if (insideH)
        return pick(Inside, Top, Bottom);
    if (nearLeft)
        return pick(Left, TopLeft, BottomLeft);
    if (nearRight)
        return pick(Right, TopRight, BottomRight);
    return None;
}

void ScaleLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPoint = event->pos();
    QLabel::mousePressEvent(event);
}

void ScaleLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
}

void ScaleLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        m_zone = zoneAt(event->pos());
        setCursor(cursorOfZone(m_zone));
        return;
    }
    dragBy(event->pos());
}

// Moving the left or top edge by a positive delta shrinks the label, so the delta is cut where the
// minimum is reached: size 100, minimum 40 and delta 80 give 60. Negative deltas, which enlarge,
// pass.
int ScaleLabel::edgeStep(int delta, int size, int minimum)
{
    if (size <= minimum && delta > 0)
        delta = 0; // only outward
    if (size - delta < minimum)
        delta = size - minimum;
    return delta;
}

void ScaleLabel::dragBy(const QPoint& position)
{
    const QRect& limit = m_limitRect;
    const int w = width();
    const int h = height();
    const int dx = position.x() - m_pressPoint.x();
    const int dy = position.y() - m_pressPoint.y();
    const int minW = minimumWindowWidth();
    const int minH = minimumWindowHeight();

    if (m_zone == Inside) {
        // The furthest x is limit.right() - w + 1: with a limit ending at 399 and a width of 100
        // that is 300.
        const QPoint target = pos() + position - m_pressPoint;
        move(limited(target.x(), limit.left(), limit.right() - w + 1),
             limited(target.y(), limit.top(), limit.bottom() - h + 1));
        emit signalUpdateImg();
        return;
    }

    QRect g = geometry();
    switch (m_zone) {
    case Left:
        g.setLeft(g.left() + edgeStep(dx, w, minW));
        break;
    case Right:
        g.setRight(g.right() + dx);
        // Mouse positions count from the label's top-left corner. A right or bottom drag leaves
        // that corner in place, so the press point must follow or the same offset would be added
        // again at the next move. In left and top drags the corner itself moves along.
        m_pressPoint.rx() += dx;
        break;
    case Top:
        g.setTop(g.top() + edgeStep(dy, h, minH));
        break;
    case TopLeft:
        g.setLeft(g.left() + edgeStep(dx, w, minW));
        g.setTop(g.top() + edgeStep(dy, h, minH));
        break;
    case TopRight:
        g.setRight(g.right() + dx);
        g.setTop(g.top() + edgeStep(dy, h, minH));
        m_pressPoint.rx() += dx;
        setGeometry(g);
        break;
    case Bottom:
        g.setBottom(g.bottom() + dy);
        m_pressPoint.ry() += dy;
        break;
    case BottomLeft:
        g.setLeft(g.left() + edgeStep(dx, w, minW));
        g.setBottom(g.bottom() + dy);
        m_pressPoint.ry() += dy;
        break;
    case BottomRight:
        g.setRight(g.right() + dx);
        g.setBottom(g.bottom() + dy);
        m_pressPoint += QPoint(dx, dy);
        break;
    default:
        setCursor(Qt::PointingHandCursor);
        break;
    }

    // The common step: inside the limit, at least the minimum size.
    g.setLeft(std::max(g.left(), limit.left()));
    g.setRight(std::min(g.right(), limit.right()));
    g.setTop(std::max(g.top(), limit.top()));
    g.setBottom(std::min(g.bottom(), limit.bottom()));
    if (g.width() < minW)
        g.setRight(g.left() + minW - 1);
    if (g.height() < minH)
        g.setBottom(g.top() + minH - 1);
    setGeometry(g);
    emit signalUpdateImg();
}

void ScaleLabel::enterEvent(QEvent* event)
{
    setCursor(Qt::PointingHandCursor);
    QLabel::enterEvent(event);
}

void ScaleLabel::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QLabel::leaveEvent(event);
}

void ScaleLabel::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before QLabel::paintEvent opens its own, as a widget
        // takes one painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(Qt::transparent);
        painter.setPen(QPen(Qt::white, 2, Qt::DashLine));
        const QRect frame = rect().adjusted(1, 1, -1, -1);
        painter.drawRect(frame);
        if (!m_pixmap.isNull())
            painter.drawPixmap(frame, m_pixmap);
    }
    QLabel::paintEvent(event);
}

} // namespace Tarvik
