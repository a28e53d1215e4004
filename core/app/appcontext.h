// The program-wide context that the application object owns for the whole run.
#pragma once

#include "core/app/commandlineoptions.h"
#include "core/cache/commonfreecache.h"
#include "core/cache/imagecaches.h"
#include "core/settings/userrecord.h"
#include "tasks/backgroundworkgroup.h"

#include <QList>
#include <QLockFile>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QTime>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// Ends a thread's event loop and waits until its system thread is through, its last step
// included when the thread is watched: Qt releases the thread's own data (its event queue) in
// a thread-specific destructor after wait() has returned, and a process that ends right after
// wait() may cut that step off and leave the data behind.
void endThread(QThread& thread);
// Watches each start of the thread (before it is started) for the end of its last step.
void watchThreadEnd(QThread& thread);

class AppContext
{
public:
    // The application information is built from the names; the worker pool starts at once
    // with the hardware threads minus one (kept in 2..32).
    AppContext(const QString& organisation, const QString& application);
    // Stops the worker pool if it still runs, quits and joins both threads if they run,
    // releases the single-instance lock.
    ~AppContext();
    // Stops the worker pool and ends the delayed and idle threads (waits for them).
    void stopThreads();

    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    QString usersDir;          // 1: public root, with a trailing separator
    int mode = 0;              // 2: 0 normal, 1 tool mode
    int launchedFrom = 2;      // 3: 0 inspector, 1 studio, 2 other
    CommandLineOptions commandLine; // 4
    AppInfo appInfo;           // 5
    ImageCaches imageCaches;   // 6
    CommonFreeCache mainByteCache{kMainCacheMemoryLimit, kMainCacheDiskBudget};     // 7
    CommonFreeCache secondByteCache{kSecondCacheMemoryLimit, kSecondCacheDiskBudget}; // 8
    BaseRecord userRecords;    // 9
    // 10: event-bus subscribers by event type, in order of subscription (GUI thread only).
    QMap<int, QList<QPointer<QObject>>> subscribers;
    QMap<int, QString> extraTexts; // 11
    QThread delayedThread;     // 12
    QThread idleThread;        // 13
    Quillon::BackgroundWorkGroup workerPool; // 14
    std::mutex latestMutex;    // 15: guards latestQueues
    std::map<std::string, std::deque<std::function<void()>>> latestQueues; // 16
    // 17: single instance. Made and locked by start-up; held for the context's life.
    std::unique_ptr<QLockFile> instanceLock;
    QTime startTime;           // 18
    qint64 reserved = 0;       // 19
    PixmapCache pixmapCache;   // 20
    PictureBytesCache pictureBytesCache; // 21

    static constexpr uint32_t kMainCacheMemoryLimit = 134217728;
    static constexpr uint32_t kMainCacheDiskBudget = 2146435072;
    static constexpr uint32_t kSecondCacheMemoryLimit = 16777216;
    static constexpr uint32_t kSecondCacheDiskBudget = 0;
};
