// A function delivered to an object's thread through its event queue. The event and the
// function it carries are complete before the event is posted, so nothing is copied on the
// way (which also lets ThreadSanitizer see the hand-over, see threadhandoff.h). Classes
// that receive posted calls hand them to PostedCall::runIf in their event().
#pragma once

#include <QEvent>

#include <functional>

class QObject;

class PostedCall : public QEvent
{
public:
    explicit PostedCall(std::function<void()> call);
    ~PostedCall() override;

    static QEvent::Type eventType();
    // Runs the call when the event is a PostedCall; true when it was one.
    static bool runIf(QEvent* event);
    // Posts call to the receiver's thread (normal priority, after the events already queued).
    static void post(QObject* receiver, std::function<void()> call);

private:
    std::function<void()> m_call;
};
