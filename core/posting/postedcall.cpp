/*
 * Wraps a function in an event of its own registered type, so post can queue it and runIf can
 * recognise and run it on delivery.
 */
#include "core/posting/postedcall.h"

#include "core/posting/threadhandoff.h"

#include <QCoreApplication>

PostedCall::PostedCall(std::function<void()> call) : QEvent(eventType()), m_call(std::move(call)) {}

PostedCall::~PostedCall() = default;

QEvent::Type PostedCall::eventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool PostedCall::runIf(QEvent* event)
{
    if (event->type() != eventType())
        return false;
    ThreadHandOff::acquire();
    static_cast<PostedCall*>(event)->m_call();
    return true;
}

void PostedCall::post(QObject* receiver, std::function<void()> call)
{
    auto* event = new PostedCall(std::move(call));
    // Released before queueing, because the receiver's thread may run the call at once.
    ThreadHandOff::release();
    QCoreApplication::postEvent(receiver, event);
}
