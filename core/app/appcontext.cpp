#include "core/app/appcontext.h"

#include "core/posting/threadhandoff.h"

AppContext::AppContext(const QString& organisation, const QString& application)
    : appInfo(organisation, application), workerPool(0), startTime(QTime::currentTime())
{
    for (QThread* thread : {&delayedThread, &idleThread})
        QObject::connect(thread, &QThread::finished, [] { ThreadHandOff::acquire(); });
    delayedThread.setObjectName(QStringLiteral("DelayedThread"));
    idleThread.setObjectName(QStringLiteral("IdleThread"));
}

void AppContext::stopThreads()
{
    workerPool.stop();
    for (QThread* thread : {&delayedThread, &idleThread}) {
        if (thread->isRunning())
            thread->quit();
    }
    delayedThread.wait();
    idleThread.wait();
    ThreadHandOff::acquire();
}

AppContext::~AppContext()
{
    stopThreads();
    if (instanceLock)
        instanceLock->unlock();
    instanceLock.reset();
}
