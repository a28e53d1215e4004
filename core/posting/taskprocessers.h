// Two task queues on the application's background threads. DelayedProcesser runs tasks on
// the normal-priority thread, IdleProcesser on the idle-priority thread; IdleProcesser also
// feeds free-time tasks to the GUI thread one at a time, each only after the previous one
// has finished there.
//
// Posting goes through the static post functions, which find the process-wide instance
// under a lock that the destructors also take: a post that finds no processor drops the
// task (destroyed on the posting thread) and answers false.
#pragma once

#include <QObject>

#include <atomic>
#include <deque>
#include <functional>

Q_DECLARE_METATYPE(std::function<void()>)

class QThread;

// Registers std::function<void()> under the name "std::function<void()>" for queued calls;
// repeating it changes nothing.
void registerTaskMetaType();

// Creates a processor (DelayedProcesser or IdleProcesser), moves it to the thread and
// deletes it when the thread finishes.
template <class Processer>
Processer* createProcesserOn(QThread* thread);

class DelayedProcesser : public QObject
{
    Q_OBJECT
public:
    DelayedProcesser();
    ~DelayedProcesser() override;

    // Emits signalTaskComing on the instance; false (task dropped) when there is none.
    static bool post(std::function<void()> task);
    static bool exists();

signals:
    void signalTaskComing(std::function<void()> delayedtask);

public slots:
    void onNewTaskComing(std::function<void()> task);

protected:
    bool event(QEvent* event) override;
};

class IdleProcesser : public QObject
{
    Q_OBJECT
public:
    IdleProcesser();
    // Destroys the free-time tasks not yet handed on, without running them.
    ~IdleProcesser() override;

    // Emits signalTaskComing / signalFreeTimeTaskComing on the instance; false (task
    // dropped) when there is none.
    static bool post(std::function<void()> task);
    static bool postFreeTime(std::function<void()> task);
    static bool exists();
    // Free-time tasks received and not yet finished (queued here, or on the GUI thread);
    // -1 without an instance.
    static int pendingFreeTimeTaskCount();

signals:
    void signalTaskComing(std::function<void()> delayedtask);
    void signalFreeTimeTaskComing(std::function<void()> freeTimeTask);
    void signalFreeTimeTaskConsume();

public slots:
    void onNewTaskComing(std::function<void()> task);
    void onFreeTimeNewTaskComing(std::function<void()> task);
    void onFreeTimeNewTaskConsume();

protected:
    bool event(QEvent* event) override;

private:
    // Run on the GUI thread by the wrapper of a free-time task once the task has finished.
    static void finishFreeTimeTask(IdleProcesser* owner);

    std::atomic<int> pendingFreeTimeTasks{0};
    std::deque<std::function<void()>> freeTimeTasks;
};

extern template DelayedProcesser* createProcesserOn<DelayedProcesser>(QThread*);
extern template IdleProcesser* createProcesserOn<IdleProcesser>(QThread*);
