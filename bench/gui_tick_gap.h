// The responsiveness measure of the GUI benchmarks: the longest time between two ticks of a
// 16 ms timer on the GUI thread while the measure lives (a user may wait 100 ms at most).
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

namespace BenchGui {

class TickGap
{
public:
    TickGap()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { longest = std::max(longest, m_clock.restart()); });
        m_clock.start();
        m_timer.start(16);
    }
    qint64 longest = 0;

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
};

} // namespace BenchGui
