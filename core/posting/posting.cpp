#include "core/posting/posting.h"

#include "core/app/tserver.h"
#include "core/posting/taskprocessers.h"
#include "core/posting/postedcall.h"

#include <QEvent>
#include <QMetaObject>

#include <memory>

namespace {

AppContext* currentContext()
{
    Tarvik::TServer* app = Tarvik::applicationPointer();
    return app ? app->context() : nullptr;
}

} // namespace

bool postToMainThread(std::function<void()> func)
{
    Tarvik::TServer* app = Tarvik::applicationPointer();
    if (!app)
        return false;
    // A queued call of the slot onExecOnMain: never inside the caller, in posting order.
    PostedCall::post(app, [app, func = std::move(func)]() { app->onExecOnMain(func); });
    return true;
}

void execOnMain(std::function<void()> func)
{
    postToMainThread(std::move(func));
}

void execOnIdle(std::function<void()> func)
{
    IdleProcesser::postFreeTime(std::move(func));
}

void postFreeTimeTask(std::function<void()> task)
{
    execOnIdle(std::move(task));
}

void postDelayedTask(std::function<void()> task)
{
    DelayedProcesser::post(std::move(task));
}

void execOnMainLatest(const std::string& key, std::function<void()> func, bool viaIdle)
{
    AppContext* context = currentContext();
    if (!context)
        return;
    {
        std::lock_guard<std::mutex> lock(context->latestMutex);
        auto& queue = context->latestQueues[key];
        queue.push_back(std::move(func));
        if (queue.size() > 1)
            return; // a runner for this key is on its way and takes the newest
    }
    std::function<void()> runner = [key]() { runLatestForKey(key); };
    execOnMain([viaIdle, runner]() {
        if (viaIdle)
            execOnIdle(runner);
        else
            execOnMain(runner);
    });
}

void execOnMainLatest(const QString& key, std::function<void()> func, bool viaIdle)
{
    execOnMainLatest(key.toStdString(), std::move(func), viaIdle);
}

void postLatestToMain(const std::string& key, std::function<void()> func)
{
    execOnMainLatest(key, std::move(func), true);
}

void runLatestForKey(const std::string& key)
{
    AppContext* context = currentContext();
    if (!context)
        return;
    std::function<void()> newest;
    {
        std::lock_guard<std::mutex> lock(context->latestMutex);
        auto found = context->latestQueues.find(key);
        if (found == context->latestQueues.end() || found->second.empty())
            return;
        newest = found->second.back();
        auto superseded = std::make_shared<std::deque<std::function<void()>>>();
        superseded->swap(found->second);
        // The superseded functions (and what they hold) are destroyed on the delayed
        // thread; clear() there does it whichever copy of the task is released last.
        postDelayedTask([superseded]() { superseded->clear(); });
    }
    newest();
}

WheelEventFilter::WheelEventFilter(QObject* parent) : QObject(parent) {}

bool WheelEventFilter::eventFilter(QObject*, QEvent* event)
{
    return event->type() == QEvent::Wheel;
}
