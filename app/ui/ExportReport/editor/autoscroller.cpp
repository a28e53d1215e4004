/*
 * Turns timer ticks into scroll bar steps: the owner sets a direction and starts the timer, and
 * each tick moves the bar by one step. Reaching an end of the bar does not stop the timer, so the
 * owner has to call stop.
 */
#include "app/ui/ExportReport/editor/autoscroller.h"

#include <QScrollBar>
#include <QTimer>

namespace Tarvik {

AutoScroller::AutoScroller(QScrollBar* bar, QObject* parent) : QObject(parent), scrollBar(bar)
{
    scrollTimer = new QTimer(this);
    scrollTimer->setSingleShot(false);
    connect(scrollTimer, &QTimer::timeout, this, &AutoScroller::onScrollTimeOut);
}

bool AutoScroller::start()
{
    if (!scrollTimer || scrollTimer->isActive())
        return false;
    scrollTimer->start(m_interval);
    return true;
}

bool AutoScroller::stop()
{
    if (!scrollTimer)
        return false;
    scrollTimer->stop();
    return true;
}

bool AutoScroller::isScrolling() const
{
    return scrollTimer && scrollTimer->isActive();
}

void AutoScroller::setInterval(int milliseconds)
{
    if (!scrollTimer || milliseconds < 0)
        return;
    m_interval = milliseconds;
    scrollTimer->setInterval(milliseconds);
}

void AutoScroller::onScrollTimeOut()
{
    // The QPointer turns null once the bar is destroyed, so a late tick does nothing.
    if (!scrollBar)
        return;
    int signedStep = 0;
    if (m_direction == Down)
        signedStep = m_step;
    else if (m_direction == Up)
        signedStep = -m_step;
    else
        return;
    const int value = scrollBar->value();
    if (value < scrollBar->minimum() || value > scrollBar->maximum())
        return;
    // With a range of 0 to 120 and a step of 50, a bar at 100 going down would reach 150, so it
    // stays at 100.
    const int next = value + signedStep;
    if (next >= scrollBar->minimum() && next <= scrollBar->maximum())
        scrollBar->setValue(next);
}

} // namespace Tarvik
