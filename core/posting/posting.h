// Getting work onto the GUI thread from any thread.
//
//  - execOnMain: queued to the application object, run soon, in posting order; never runs
//    inside the caller, not even on the GUI thread. Dropped while the application pointer
//    is not set.
//  - execOnIdle (postFreeTimeTask): through the idle processor's free-time queue, which
//    hands the GUI thread one task at a time.
//  - execOnMainLatest: coalescing per key; of the functions posted under one key while a
//    run is pending only the newest runs; the superseded ones are destroyed on the delayed
//    thread.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>

void execOnMain(std::function<void()> func);
void execOnIdle(std::function<void()> func);
void execOnMainLatest(const std::string& key, std::function<void()> func, bool viaIdle = false);
// The same key space: the text's UTF-8 bytes.
void execOnMainLatest(const QString& key, std::function<void()> func, bool viaIdle = false);
// execOnMainLatest with viaIdle = true.
void postLatestToMain(const std::string& key, std::function<void()> func);
// Runs the newest function of the key (GUI thread; called by the runner).
void runLatestForKey(const std::string& key);

// Names other parts of the program use.
void postFreeTimeTask(std::function<void()> task);
// Runs the task on the delayed (normal-priority) thread; dropped when its processor is gone.
void postDelayedTask(std::function<void()> task);

// execOnMain that tells whether the function was queued.
bool postToMainThread(std::function<void()> func);

// Swallows wheel events of the widgets that install it.
class WheelEventFilter : public QObject
{
    Q_OBJECT
public:
    explicit WheelEventFilter(QObject* parent = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;
};
