// Moves a scroll bar step by step on a timer while something is dragged near an edge of a
// view. The views decide when it runs and in which direction; a step that would pass an end
// of the bar is not taken (the bar is not clamped). GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>

class QScrollBar;
class QTimer;

namespace Tarvik {

class AutoScroller : public QObject
{
    Q_OBJECT
public:
    enum Direction { Down = 1, Up = 2 };

    // Step 50, interval 100 ms; the timer is made but not started.
    AutoScroller(QScrollBar* scrollBar, QObject* parent = nullptr);

    // False when the timer already runs.
    bool start();
    bool stop();
    bool isScrolling() const;
    // A negative period is ignored; a running timer takes the new one.
    void setInterval(int milliseconds);
    int interval() const { return m_interval; }
    // 1 down (the value rises), 2 up; any other value makes the ticks do nothing.
    void setDirection(int direction) { m_direction = direction; }
    int direction() const { return m_direction; }
    int step() const { return m_step; }
    QTimer* timer() const { return scrollTimer; }

public slots:
    // One step in the direction, only when the result stays within the bar's range.
    void onScrollTimeOut();

private:
    QTimer* scrollTimer = nullptr;
    int m_step = 50;
    int m_interval = 100;
    int m_direction = 0;
    QPointer<QScrollBar> scrollBar;
};

} // namespace Tarvik
