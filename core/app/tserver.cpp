/*
 * Keeps one installed application object reachable from any code and routes calls and events to
 * it. An atomic pointer holds that object, and the static accessors go through it to the context,
 * giving a neutral value when either is absent. createContext must run before the threads, logging
 * and processors are started, because those steps do nothing without a context. A published event
 * is queued as a call on the application object, run by its event handler, and then sent to the
 * subscribers listed in the context. Each such delivery passes through notify, which logs
 * exceptions.
 */
#include "core/app/tserver.h"

#include "core/log/easylog.h"
#include "core/posting/posting.h"
#include "core/posting/taskprocessers.h"
#include "core/posting/postedcall.h"
#include "core/posting/threadhandoff.h"

#include <QDebug>
#include <QHelpEvent>
#include <QMetaType>
#include <QToolTip>
#include <QWidget>

#include <atomic>
#include <exception>

namespace Tarvik {

namespace {

// Atomic so that threads can read it while it is set or cleared. It does not keep the object
// alive, so the destructor stops the context's threads before clearing it.
std::atomic<TServer*> g_application{nullptr};

AppContext* currentContext()
{
    // Loaded once, so the null test and the use see the same pointer even if another thread
    // changes it in between.
    TServer* app = g_application.load();
    return app ? app->context() : nullptr;
}

} // namespace

TServer* applicationPointer()
{
    return g_application.load();
}

TServer::TServer(int& argc, char** argv, const QString& organisation, const QString& application)
    : QApplication(argc, argv)
{
    // createContext reads both names back, so they have to be set before it runs.
    setOrganizationName(organisation);
    setApplicationName(application);
    // Queued connections look argument types up by name, so these strings keep the spelling used
    // in the signal declarations.
    qRegisterMetaType<InternationalSetting::TempUnitEnum>("InternationalSetting::TempUnitEnum");
    qRegisterMetaType<InternationalSetting::MetricSystemEnum>("InternationalSetting::MetricSystemEnum");
    qRegisterMetaType<InternationalSetting::AreaUnitEnum>("InternationalSetting::AreaUnitEnum");
}

TServer::~TServer()
{
    // Tasks still running on the context's threads reach the context through this object
    // (a replaced material's deletion, for one): they end before the pointer changes.
    if (m_context)
        m_context->stopThreads();
    // reset empties m_context before it deletes the object, so accessors called during the
    // context's teardown already get their fallback values.
    m_context.reset();
    // compare_exchange_strong overwrites its first argument on a mismatch, which calls for a local
    // copy. If another object has been installed since, its pointer stays.
    TServer* self = this;
    // A dangling pointer would outlive the object otherwise.
    g_application.compare_exchange_strong(self, nullptr);
}

void TServer::createContext()
{
    // Destroys the old context before building the new one; the assignment alone would have both
    // alive for a moment.
    m_context.reset();
    m_context = std::make_unique<AppContext>(organizationName(), applicationName());
}

void TServer::installApplicationPointer()
{
    g_application.store(this);
}

void TServer::startContextThreads()
{
    if (!m_context)
        return;
    // Each thread is tested by itself, so a repeated call starts just the one that is not running.
    if (!m_context->delayedThread.isRunning())
        m_context->delayedThread.start(QThread::NormalPriority);
    if (!m_context->idleThread.isRunning())
        m_context->idleThread.start(idleThreadPriority());
}

// Only the presence of the variable counts: a value of 0 also selects normal priority.
QThread::Priority TServer::idleThreadPriority()
{
    // Qt starts an idle-priority thread in the SCHED_IDLE class on Linux, where it runs only
    // when a core has nothing else to do. The test runs set CALIDREX_IDLE_THREAD_NORMAL_PRIORITY:
    // on a busy machine (parallel tests, a waiting test polling for the thread's results) the
    // idle class would leave the thread's work undone for minutes.
    return qEnvironmentVariableIsSet("CALIDREX_IDLE_THREAD_NORMAL_PRIORITY") ? QThread::NormalPriority
                                                                              : QThread::IdlePriority;
}

void TServer::startLogging()
{
    if (m_context)
        startLogThread(&m_context->idleThread);
}

void TServer::registerFunctionType()
{
    registerTaskMetaType();
}

void TServer::createProcessers()
{
    if (!m_context)
        return;
    createProcesserOn<DelayedProcesser>(&m_context->delayedThread);
    createProcesserOn<IdleProcesser>(&m_context->idleThread);
}

int TServer::mode()
{
    AppContext* context = currentContext();
    return context ? context->mode : 0;
}

void TServer::setToolMode()
{
    // Without a context the change is dropped, and mode() goes on returning 0.
    if (AppContext* context = currentContext())
        context->mode = 1;
}

int TServer::launchedFrom()
{
    AppContext* context = currentContext();
    // The fallback is 2 here, unlike the 0 of the other integer accessors.
    return context ? context->launchedFrom : 2;
}

void TServer::setLaunchedFrom(int value)
{
    if (AppContext* context = currentContext())
        context->launchedFrom = value;
}

QStringList TServer::commandLinePaths()
{
    AppContext* context = currentContext();
    return context ? context->commandLine.paths : QStringList();
}

QString TServer::commandLineBatchFile()
{
    AppContext* context = currentContext();
    return context ? context->commandLine.batchFile : QString();
}

QString TServer::commandLineText()
{
    AppContext* context = currentContext();
    return context ? context->commandLine.text : QString();
}

int TServer::commandLineResult()
{
    AppContext* context = currentContext();
    return context ? context->commandLine.result : 0;
}

int TServer::windowIndex()
{
    AppContext* context = currentContext();
    return context ? context->commandLine.windowIndex : 0;
}

QString TServer::contextOrganizationName()
{
    AppContext* context = currentContext();
    return context ? context->appInfo.organizationName() : QString();
}

CommonFreeCache* TServer::mainByteCache()
{
    AppContext* context = currentContext();
    // The address points into the context, so it is good only until createContext or the
    // destructor deletes that context.
    return context ? &context->mainByteCache : nullptr;
}

CommonFreeCache* TServer::secondByteCache()
{
    AppContext* context = currentContext();
    return context ? &context->secondByteCache : nullptr;
}

PixmapCache* TServer::pixmapCache()
{
    AppContext* context = currentContext();
    return context ? &context->pixmapCache : nullptr;
}

PictureBytesCache* TServer::pictureBytesCache()
{
    AppContext* context = currentContext();
    return context ? &context->pictureBytesCache : nullptr;
}

bool TServer::subscribe(int eventType, QObject* subscriber)
{
    TServer* app = g_application.load();
    if (eventType < 0 || !subscriber || !app)
        return false;
    // Becomes null if the subscriber is deleted before the queued call runs. A true result means
    // queued, not subscribed: onSubscribeInner can still turn the object down.
    QPointer<QObject> guarded(subscriber);
    PostedCall::post(app, [app, eventType, guarded]() { app->onSubscribeInner(eventType, guarded.data()); });
    return true;
}

bool TServer::publish(QEvent* event)
{
    TServer* app = g_application.load();
    if (!event)
        return false;
    // Takes ownership before the application test, so a failed publish deletes the event too. The
    // caller must not touch it after the call, whatever the result.
    std::unique_ptr<QEvent> owned(event);
    if (!app)
        return false;
    // The queued call owns the event: one that never runs frees it with the call.
    auto holder = std::make_shared<std::unique_ptr<QEvent>>(std::move(owned));
    // The shared_ptr keeps the lambda copyable, which a captured unique_ptr would not. release()
    // passes ownership on to onPublish.
    PostedCall::post(app, [app, holder]() { app->onPublish(holder->release()); });
    return true;
}

// The leading colons select the free function; without them the member would call itself without
// end.
void TServer::execOnMain(std::function<void()> func)
{
    ::execOnMain(std::move(func));
}

void TServer::execOnMainLatest(const std::string& key, std::function<void()> func, bool viaIdle)
{
    ::execOnMainLatest(key, std::move(func), viaIdle);
}

void TServer::execOnMainLatest(const QString& key, std::function<void()> func, bool viaIdle)
{
    ::execOnMainLatest(key, std::move(func), viaIdle);
}

void TServer::onExecOnMain(std::function<void()> func)
{
    func();
}

void TServer::onSubscribeInner(const int iEventType, QObject* pSubscriber)
{
    if (iEventType < 0 || !pSubscriber || !m_context)
        return;
    // sendEvent needs a receiver that lives on the calling thread, so a foreign object is refused
    // here rather than at each delivery.
    if (pSubscriber->thread() != thread()) {
        qWarning() << "[FAIL]" << "event subscriber does not live on the GUI thread, ignored:" << pSubscriber;
        return;
    }
    // Duplicates are stored as they come; onPublish filters them out.
    m_context->subscribers[iEventType].append(QPointer<QObject>(pSubscriber));
}

void TServer::onPublish(QEvent* pEvent)
{
    // Deletes the event on every way out, including the early returns.
    std::unique_ptr<QEvent> event(pEvent);
    if (!event || !m_context)
        return;
    const auto found = m_context->subscribers.constFind(event->type());
    if (found == m_context->subscribers.constEnd())
        return;
    // A copy: a subscriber may subscribe further objects while it handles the event.
    const QList<QPointer<QObject>> subscribers = found.value();
    QList<QObject*> delivered;
    for (const QPointer<QObject>& subscriber : subscribers) {
        QObject* target = subscriber.data();
        // Skips subscribers deleted since they subscribed, also those deleted by an earlier one in
        // this loop. An object listed twice gets the event once.
        if (!target || delivered.contains(target))
            continue;
        delivered.append(target);
        // Undoes an ignore() by the previous subscriber, so each one starts with an accepted
        // event.
        event->setAccepted(true);
        // Delivery is synchronous and goes through notify: a subscriber that throws is logged
        // there, and the loop continues with the next.
        QCoreApplication::sendEvent(target, event.get());
    }
}

bool TServer::event(QEvent* event)
{
    // Posted calls are used up here; other events take the normal path.
    return PostedCall::runIf(event) || QApplication::event(event);
}

bool TServer::notify(QObject* receiver, QEvent* event)
{
    ThreadHandOff::acquire();
    try {
        switch (event->type()) {
        case QEvent::Show:
            if (receiver->isWidgetType()) {
                auto* widget = static_cast<QWidget*>(receiver);
                if (!widget->testAttribute(Qt::WA_Mapped))
                    widget->setAttribute(Qt::WA_Mapped);
            }
            break;
        case QEvent::ApplicationFontChange:
            // Reported as handled without reaching the receiver.
            return true;
        case QEvent::ToolTip:
            // A receiver without a tip of its own shows its text, or else its currentText. With no
            // text property and a currentText of "Metric", the tip reads "Metric". Line edits are
            // left out, so typed text is not repeated as a tip.
            if (receiver->property("toolTip").isNull() && !receiver->inherits("QLineEdit")) {
                const QPoint where = static_cast<QHelpEvent*>(event)->globalPos();
                for (const char* name : {"text", "currentText"}) {
                    const QVariant text = receiver->property(name);
                    if (!text.isNull()) {
                        QToolTip::showText(where, text.toString());
                        return true;
                    }
                }
            }
            break;
        default:
            break;
        }
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        qWarning() << "[FAIL]" << "exception during event delivery:" << error.what();
    } catch (...) {
        qWarning() << "[FAIL]" << "unknown exception during event delivery.";
    }
    // After an exception the event counts as not handled, and the event loop goes on.
    return false;
}

} // namespace Tarvik

QString contextApplicationName()
{
    Tarvik::TServer* app = Tarvik::applicationPointer();
    AppContext* context = app ? app->context() : nullptr;
    return context ? context->appInfo.applicationName() : QString();
}
