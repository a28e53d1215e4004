#include "core/posting/taskprocessers.h"

#include "core/posting/posting.h"
#include "core/posting/postedcall.h"
#include "core/posting/threadhandoff.h"

#include <QDebug>
#include <QMetaType>
#include <QThread>

#include <exception>
#include <mutex>

namespace {

std::mutex g_delayedMutex;
DelayedProcesser* g_delayed = nullptr;
std::mutex g_idleMutex;
IdleProcesser* g_idle = nullptr;

// Delivers a signal's task to the instance found under the lock, as the automatic
// connection of the signal would: on the instance's own thread the slot is called at once
// (emitter), from any other thread the call is queued to it (slot). On its own thread the
// lock is released first: the object cannot go away while its thread is busy here, and the
// slot may post again.
template <class Processer, class Emitter, class Slot>
bool postToInstance(std::mutex& mutex, Processer* const& instance, Emitter&& emitter, Slot&& slot)
{
    std::unique_lock<std::mutex> lock(mutex);
    Processer* target = instance;
    if (!target)
        return false;
    if (target->thread() == QThread::currentThread()) {
        lock.unlock();
        emitter(target);
    } else {
        PostedCall::post(target, [target, slot = std::forward<Slot>(slot)]() mutable { slot(target); });
    }
    return true;
}

} // namespace

void registerTaskMetaType()
{
    qRegisterMetaType<std::function<void()>>("std::function<void()>");
}

template <class Processer>
Processer* createProcesserOn(QThread* thread)
{
    auto* processer = new Processer;
    processer->moveToThread(thread);
    QObject::connect(thread, &QThread::finished, processer, &QObject::deleteLater);
    // The connection is read by the thread when it finishes.
    ThreadHandOff::release();
    return processer;
}

template DelayedProcesser* createProcesserOn<DelayedProcesser>(QThread*);
template IdleProcesser* createProcesserOn<IdleProcesser>(QThread*);

DelayedProcesser::DelayedProcesser()
{
    registerTaskMetaType();
    connect(this, &DelayedProcesser::signalTaskComing, this, &DelayedProcesser::onNewTaskComing, Qt::AutoConnection);
    std::lock_guard<std::mutex> lock(g_delayedMutex);
    g_delayed = this;
}

DelayedProcesser::~DelayedProcesser()
{
    std::lock_guard<std::mutex> lock(g_delayedMutex);
    if (g_delayed == this)
        g_delayed = nullptr;
    ThreadHandOff::release();
}

bool DelayedProcesser::post(std::function<void()> task)
{
    return postToInstance(
        g_delayedMutex, g_delayed, [&task](DelayedProcesser* target) { emit target->signalTaskComing(task); },
        [task](DelayedProcesser* target) { target->onNewTaskComing(task); });
}

bool DelayedProcesser::event(QEvent* event)
{
    return PostedCall::runIf(event) || QObject::event(event);
}

bool DelayedProcesser::exists()
{
    std::lock_guard<std::mutex> lock(g_delayedMutex);
    return g_delayed != nullptr;
}

void DelayedProcesser::onNewTaskComing(std::function<void()> task)
{
    task();
}

IdleProcesser::IdleProcesser()
{
    registerTaskMetaType();
    connect(this, &IdleProcesser::signalTaskComing, this, &IdleProcesser::onNewTaskComing, Qt::AutoConnection);
    connect(this, &IdleProcesser::signalFreeTimeTaskComing, this, &IdleProcesser::onFreeTimeNewTaskComing,
            Qt::AutoConnection);
    connect(this, &IdleProcesser::signalFreeTimeTaskConsume, this, &IdleProcesser::onFreeTimeNewTaskConsume,
            Qt::AutoConnection);
    std::lock_guard<std::mutex> lock(g_idleMutex);
    g_idle = this;
}

IdleProcesser::~IdleProcesser()
{
    std::lock_guard<std::mutex> lock(g_idleMutex);
    if (g_idle == this)
        g_idle = nullptr;
    freeTimeTasks.clear();
    ThreadHandOff::release();
}

bool IdleProcesser::post(std::function<void()> task)
{
    return postToInstance(
        g_idleMutex, g_idle, [&task](IdleProcesser* target) { emit target->signalTaskComing(task); },
        [task](IdleProcesser* target) { target->onNewTaskComing(task); });
}

bool IdleProcesser::postFreeTime(std::function<void()> task)
{
    return postToInstance(
        g_idleMutex, g_idle, [&task](IdleProcesser* target) { emit target->signalFreeTimeTaskComing(task); },
        [task](IdleProcesser* target) { target->onFreeTimeNewTaskComing(task); });
}

bool IdleProcesser::event(QEvent* event)
{
    return PostedCall::runIf(event) || QObject::event(event);
}

bool IdleProcesser::exists()
{
    std::lock_guard<std::mutex> lock(g_idleMutex);
    return g_idle != nullptr;
}

int IdleProcesser::pendingFreeTimeTaskCount()
{
    std::lock_guard<std::mutex> lock(g_idleMutex);
    return g_idle ? g_idle->pendingFreeTimeTasks.load() : -1;
}

void IdleProcesser::onNewTaskComing(std::function<void()> task)
{
    task();
}

void IdleProcesser::onFreeTimeNewTaskComing(std::function<void()> task)
{
    freeTimeTasks.push_back(std::move(task));
    // The value before the increment: 0 means nothing is queued or running, so nobody else
    // will pass this task on.
    if (pendingFreeTimeTasks.fetch_add(1) == 0)
        emit signalFreeTimeTaskConsume();
}

void IdleProcesser::onFreeTimeNewTaskConsume()
{
    if (freeTimeTasks.empty())
        return;
    QThread::yieldCurrentThread();
    std::function<void()> task = std::move(freeTimeTasks.front());
    freeTimeTasks.pop_front();
    IdleProcesser* owner = this;
    const bool posted = postToMainThread([task = std::move(task), owner]() {
        try {
            task();
        } catch (const std::exception& error) {
            qWarning() << "[FAIL]" << "free-time task threw:" << error.what();
        } catch (...) {
            qWarning() << "[FAIL]" << "free-time task threw an unknown exception.";
        }
        finishFreeTimeTask(owner);
    });
    if (!posted) {
        // No GUI thread to run it: the task is dropped and the chain goes on.
        pendingFreeTimeTasks.fetch_sub(1);
        emit signalFreeTimeTaskConsume();
    }
}

void IdleProcesser::finishFreeTimeTask(IdleProcesser* owner)
{
    std::lock_guard<std::mutex> lock(g_idleMutex);
    if (g_idle != owner)
        return;
    // Decrement first, then pass on: a task arriving in between sees 0 and starts the
    // chain itself; the consume call that follows then finds the queue empty or passes on
    // the next one.
    owner->pendingFreeTimeTasks.fetch_sub(1);
    if (owner->thread() == QThread::currentThread())
        emit owner->signalFreeTimeTaskConsume();
    else
        PostedCall::post(owner, [owner] { owner->onFreeTimeNewTaskConsume(); });
}
