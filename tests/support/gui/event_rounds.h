// Delivering the posted events in rounds, as the event loop would, until a round delivers
// none: a page, a table or anything else that keeps posting work to itself never gets there.
// Header-only; GUI thread only.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace EventRounds {

// Counts every event the application delivers while it lives.
class DeliveryCounter : public QObject
{
public:
    DeliveryCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~DeliveryCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    DeliveryCounter(const DeliveryCounter&) = delete;
    DeliveryCounter& operator=(const DeliveryCounter&) = delete;

    long long delivered = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        Q_UNUSED(watched)
        Q_UNUSED(event)
        ++delivered;
        return false;
    }
};

// Delivers the posted events (deferred deletions too) in rounds until one delivers nothing;
// answers true then, false when busyRounds rounds in a row still delivered something (the
// queue never comes back empty).
inline bool deliverUntilQuiet(int busyRounds = 8)
{
    DeliveryCounter counter;
    for (int round = 0; round <= busyRounds; ++round) {
        const long long before = counter.delivered;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (counter.delivered == before)
            return true;
    }
    return false;
}

} // namespace EventRounds
