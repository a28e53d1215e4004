// Mouse and wheel events for widget tests: moves and leaves sent to the widget, and wheel
// turns as the window system delivers them (spontaneous, so an ignored one travels on to the
// parent). Wheel users link Qt's private GUI headers (Qt5::GuiPrivate).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace PointerEvents {

inline void move(QWidget* w, QPoint pos)
{
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

inline void wheel(QWidget* w, QPoint pos, int delta)
{
    QWindow* window = w->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint inWindow = w->mapTo(w->window(), pos);
    QWindowSystemInterface::handleWheelEvent(window, QPointF(inWindow), QPointF(w->mapToGlobal(pos)), QPoint(),
                                             QPoint(0, delta), Qt::NoModifier, Qt::NoScrollPhase);
    QCoreApplication::processEvents();
}

} // namespace PointerEvents
