// Combined slots: a burst of requests (triggerSlot) becomes one call of doSlot. A request
// starts a 20 ms repeating timer when it is idle; each tick drops every pending request and
// calls doSlot once; the first tick that finds nothing pending stops the timer. Destroying
// the object drops pending requests without a call. GUI-thread only, not thread-safe.
#pragma once

#include <QList>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace Tarvik {

class SlotCombineBase : public QObject
{
    Q_OBJECT
public:
    static constexpr int IntervalMs = 20;

    explicit SlotCombineBase(QObject* parent = nullptr);
    void triggerSlot();
    // The combined handler; the base only writes a debug line.
    virtual void doSlot();
    // Whether the timer runs (requests pending or one empty tick to come).
    bool isCombining() const { return m_combineTimer.isActive(); }

public slots:
    void onTimeOut();

private:
    QTimer m_combineTimer;
    QList<int> m_pendingTriggers;
};

class SlotCombineWidget : public QWidget
{
    Q_OBJECT
public:
    // The parent is not passed on: the widget is built without one and its host's layout
    // adopts it.
    explicit SlotCombineWidget(QWidget* parent = nullptr);
    void triggerSlot();
    virtual void doSlot();
    bool isCombining() const { return m_combineTimer.isActive(); }

public slots:
    void onTimeOut();

private:
    QTimer m_combineTimer;
    QList<int> m_pendingTriggers;
};

} // namespace Tarvik
