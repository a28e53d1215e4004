/*
 * A label that the mouse can drag within a rectangle, drawn with one of two pictures depending on
 * hover. A press stores the grab point; later moves shift the label from it and report the
 * vertical step.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/SliderLabel.h"

#include "app/ui/MaterialTakedAnalyze/widgets/AnalysisWidgetResources.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>

namespace Tarvik {

namespace {
QPixmap handlePicture(const char* path)
{
    // Rendered at twice the size and then halved with smoothing, which softens the edges.
    return QIcon(QString::fromLatin1(path))
        .pixmap(QSize(48, 24))
        .scaled(QSize(24, 12), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
} // namespace

SliderLabel::SliderLabel(QWidget* parent) : QLabel(parent)
{
    ensureAnalysisWidgetResources();
    // Taken from the parent's size at this moment; a later resize does not change it, so call
    // setMoveLimits() then.
    m_limits = parent ? parent->rect() : QRect();
    m_normal = handlePicture(":/Editor/Slider/Images/Slider/slider_nor.svg");
    m_hover = handlePicture(":/Editor/Slider/Images/Slider/slider_hov.svg");
}

void SliderLabel::setMoveLimits(const QRect& limits)
{
    m_limits = limits;
}

void SliderLabel::enterEvent(QEvent* event)
{
    m_hovered = true;
    emit signalMouseEnter(true);
    setCursor(Qt::SizeAllCursor);
    update();
    QLabel::enterEvent(event);
}

void SliderLabel::leaveEvent(QEvent* event)
{
    m_hovered = false;
    emit signalMouseEnter(false);
    setCursor(Qt::ArrowCursor);
    update();
    QLabel::leaveEvent(event);
}

void SliderLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPoint = event->pos();
    QLabel::mousePressEvent(event);
}

void SliderLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        const int oldY = y();
        // Positions are relative to the label, which moves along: at x 50, grabbed at 4 with the
        // mouse now at 10, it goes to 56.
        const int newX = qBound(m_limits.left(), x() + event->pos().x() - m_pressPoint.x(), m_limits.right());
        int newY = y() + event->pos().y() - m_pressPoint.y();
        newY = qMax(newY, m_limits.top());
        newY = qMin(newY, m_limits.bottom());
        move(newX, newY);
        // Sends the step after clamping: from 95 with a bottom limit of 99, a pull of 10 reports
        // 4.
        emit signalPosChanged(newY - oldY);
    }
    QLabel::mouseMoveEvent(event);
}

void SliderLabel::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before QLabel paints, as a widget takes only one
        // active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::transparent);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawPixmap(rect(), m_hovered ? m_hover : m_normal);
    }
    QLabel::paintEvent(event);
}

} // namespace Tarvik
