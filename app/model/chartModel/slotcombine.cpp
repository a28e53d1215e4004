/*
 * Two bases, one for plain objects and one for widgets, share the helpers request and tick, each
 * passing its own timer and pending list.
 */
#include "app/model/chartModel/slotcombine.h"

#include <QDebug>

namespace Tarvik {

namespace {
// The shared request and tick of both bases.
void request(QTimer& timer, QList<int>& pending)
{
    // The stored value is never read; only whether the list is empty counts.
    pending.append(1);
    // Starting a running QTimer restarts its interval, so without this check a steady stream of
    // requests would keep postponing the tick.
    if (!timer.isActive())
        timer.start(SlotCombineBase::IntervalMs);
}

// True when doSlot is due.
bool tick(QTimer& timer, QList<int>& pending)
{
    if (pending.isEmpty()) {
        timer.stop();
        return false;
    }
    // Emptied before doSlot runs, so a request made inside doSlot waits for the next tick.
    pending.clear();
    return true;
}
} // namespace

SlotCombineBase::SlotCombineBase(QObject* parent) : QObject(parent)
{
    connect(&m_combineTimer, &QTimer::timeout, this, &SlotCombineBase::onTimeOut);
}

void SlotCombineBase::triggerSlot()
{
    request(m_combineTimer, m_pendingTriggers);
}

void SlotCombineBase::onTimeOut()
{
    if (tick(m_combineTimer, m_pendingTriggers))
        doSlot();
}

void SlotCombineBase::doSlot()
{
    qDebug("!!!!!!error you must rewrite SlotCombineBase::doSlot!!!");
}

SlotCombineWidget::SlotCombineWidget(QWidget*) : QWidget(nullptr, Qt::WindowFlags())
{
    connect(&m_combineTimer, &QTimer::timeout, this, &SlotCombineWidget::onTimeOut);
}

void SlotCombineWidget::triggerSlot()
{
    request(m_combineTimer, m_pendingTriggers);
}

void SlotCombineWidget::onTimeOut()
{
    if (tick(m_combineTimer, m_pendingTriggers))
        doSlot();
}

void SlotCombineWidget::doSlot()
{
    qDebug("!!!!!!error you must rewrite SlotCombineWidget::doSlot!!!");
}

} // namespace Tarvik
