/*
 * Draws a palette picture stretched into a band and reports left drags that start inside the band
 * as vertical steps. Storing a full picture changes nothing visible until setRangeRect or rescale
 * rebuilds the scaled copy, which painting and colorAt both read. A drag does not move the band
 * here; the receiver of the signal has to set a new rectangle.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorLabel.h"

#include <QMouseEvent>
#include <QPainter>

namespace Tarvik {

const QColor PseudoColorLabel::kBackground(104, 108, 114);

PseudoColorLabel::PseudoColorLabel(QWidget* parent) : QLabel(parent) {}

void PseudoColorLabel::setRangeRect(const QRect& rect)
{
    // Scaling starts from the full picture each time, so repeated resizing adds no blur. An empty
    // rectangle or missing picture drops the scaled copy, leaving plain background.
    m_scaledPixmap = m_fullPixmap.isNull() || rect.isEmpty()
                         ? QPixmap()
                         : m_fullPixmap.scaled(rect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_rangeRect = rect;
    update();
}

void PseudoColorLabel::rescale()
{
    setRangeRect(m_rangeRect);
}

QColor PseudoColorLabel::colorAt(const QPoint& local) const
{
    if (!m_rangeRect.contains(local) || m_scaledPixmap.isNull())
        return kBackground;
    // With the band's corner at (4, 30), the point (10, 50) reads picture pixel (6, 20).
    const QPoint inPicture = local - m_rangeRect.topLeft();
    const QImage image = m_scaledPixmap.toImage();
    if (!image.rect().contains(inPicture))
        return kBackground;
    return image.pixelColor(inPicture);
}

void PseudoColorLabel::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before the base class paints on the same widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(kBackground);
        painter.drawRect(rect());
        if (!m_scaledPixmap.isNull())
            painter.drawPixmap(m_rangeRect, m_scaledPixmap);
    }
    QLabel::paintEvent(event);
}

void PseudoColorLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPoint = event->pos();
        m_dragging = m_rangeRect.contains(m_pressPoint);
    }
    QLabel::mousePressEvent(event);
}

void PseudoColorLabel::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_dragging) {
        const int dy = event->pos().y() - m_pressPoint.y();
        emit signalMovePosY(dy);
        // Moving the reference point makes steps relative: a press at 100 dragged to 110, then
        // 115, emits 10, then 5.
        m_pressPoint.ry() += dy;
    }
    QLabel::mouseMoveEvent(event);
}

void PseudoColorLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QLabel::mouseReleaseEvent(event);
}

void PseudoColorLabel::enterEvent(QEvent* event)
{
    setCursor(m_rangeRect.contains(mapFromGlobal(QCursor::pos())) ? Qt::SizeAllCursor : Qt::ArrowCursor);
    QLabel::enterEvent(event);
}

void PseudoColorLabel::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QLabel::leaveEvent(event);
}

} // namespace Tarvik
