#include "core/app/appcontext.h"

#include "core/posting/threadhandoff.h"


#include <pthread.h>

#include <chrono>
#include <future>
#include <map>
#include <mutex>

namespace {

using ExitSignal = std::shared_ptr<std::promise<void>>;

// A thread-specific value whose destructor is one of the thread's last steps: it comes after
// Qt's own (a key made later is served later), which releases the thread's data.
pthread_key_t threadExitKey()
{
    static const pthread_key_t key = [] {
        pthread_key_t made{};
        pthread_key_create(&made, [](void* value) {
            const std::unique_ptr<ExitSignal> signal(static_cast<ExitSignal*>(value));
            (*signal)->set_value();
        });
        return made;
    }();
    return key;
}

// The watched threads' last steps, one for each start.
std::mutex g_exitMutex;
std::map<const QThread*, std::shared_future<void>> g_exits;

} // namespace

void watchThreadEnd(QThread& thread)
{
    threadExitKey();
    // Runs on the started thread, before anything else it does.
    QObject::connect(
        &thread, &QThread::started, &thread,
        [&thread] {
            auto signal = std::make_shared<std::promise<void>>();
            {
                const std::lock_guard<std::mutex> lock(g_exitMutex);
                g_exits[&thread] = signal->get_future().share();
            }
            pthread_setspecific(threadExitKey(), new ExitSignal(signal));
        },
        Qt::DirectConnection);
}

void endThread(QThread& thread)
{
    thread.quit();
    thread.wait();
    std::shared_future<void> through;
    {
        const std::lock_guard<std::mutex> lock(g_exitMutex);
        const auto it = g_exits.find(&thread);
        if (it != g_exits.end()) {
            through = it->second;
            g_exits.erase(it);
        }
    }
    // Bounded: a system thread that does not get through is not waited for forever.
    if (through.valid())
        through.wait_for(std::chrono::seconds(5));
}

AppContext::AppContext(const QString& organisation, const QString& application)
    : appInfo(organisation, application), workerPool(0), startTime(QTime::currentTime())
{
    for (QThread* thread : {&delayedThread, &idleThread}) {
        QObject::connect(thread, &QThread::finished, [] { ThreadHandOff::acquire(); });
        watchThreadEnd(*thread);
    }
    delayedThread.setObjectName(QStringLiteral("DelayedThread"));
    idleThread.setObjectName(QStringLiteral("IdleThread"));
}

void AppContext::stopThreads()
{
    workerPool.stop();
    for (QThread* thread : {&delayedThread, &idleThread})
        endThread(*thread);
    ThreadHandOff::acquire();
}

AppContext::~AppContext()
{
    stopThreads();
    if (instanceLock)
        instanceLock->unlock();
    instanceLock.reset();
}
