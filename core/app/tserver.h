// The application object: owns the context, forwards the program-wide unit changes,
// carries the GUI-thread posting slots and the event bus, and keeps an exception thrown
// during event delivery from ending the program.
#pragma once

#include "core/app/appcontext.h"
#include "core/settings/basesetting.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

class QEvent;

namespace Tarvik {

class TServer : public QApplication
{
    Q_OBJECT
public:
    // Sets the organisation name, then the application name; registers the unit enums as
    // meta types.
    TServer(int& argc, char** argv, const QString& organisation, const QString& application);
    ~TServer() override;

    AppContext* context() const { return m_context.get(); }
    bool languageLoaded() const { return m_languageLoaded; }
    void setLanguageLoaded(bool loaded) { m_languageLoaded = loaded; }

    // Start-up (false: start-up ends, exit code -1), the managers, shut-down and the look.
    bool init(const CommandLineOptions& options);
    bool initManagers();
    void release();
    void loadStyle();

    // Start-up building blocks, called by init in order (tests call them directly).
    // Creates the context from the current names (an earlier one is deleted).
    void createContext();
    // Makes this object the application pointer (never cleared).
    void installApplicationPointer();
    // Starts the delayed thread (normal priority) and the idle thread (idleThreadPriority).
    void startContextThreads();
    // Idle, or normal where CALIDREX_IDLE_THREAD_NORMAL_PRIORITY is set (the test runs).
    static QThread::Priority idleThreadPriority();
    // The log object on the idle thread.
    void startLogging();
    // "std::function<void()>" for queued calls.
    static void registerFunctionType();
    // The delayed and the idle processor, each moved to its thread and deleted when the
    // thread finishes.
    void createProcessers();

    // Accessors over the context of the application pointer (neutral values without one).
    static int mode();
    static void setToolMode();
    static int launchedFrom();
    static void setLaunchedFrom(int value);
    static QStringList commandLinePaths();
    static QString commandLineBatchFile();
    static QString commandLineText();
    // The command line's result code (1 files, 2 a folder, 3 plain arguments, 4 a batch file).
    static int commandLineResult();
    static int windowIndex();
    static QString contextOrganizationName();
    // The caches of the context (null without one).
    static CommonFreeCache* mainByteCache();
    static CommonFreeCache* secondByteCache();
    static PixmapCache* pixmapCache();
    static PictureBytesCache* pictureBytesCache();

    // Event bus: false for a negative type, a null subscriber or a null event.
    static bool subscribe(int eventType, QObject* subscriber);
    static bool publish(QEvent* event);

    static void execOnMain(std::function<void()> func);
    static void execOnMainLatest(const std::string& key, std::function<void()> func, bool viaIdle = false);
    static void execOnMainLatest(const QString& key, std::function<void()> func, bool viaIdle = false);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

public:

signals:
    void signalTempUnitChanged(InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current);
    void signalDistUnitChanged(InternationalSetting::MetricSystemEnum previous,
                               InternationalSetting::MetricSystemEnum current);
    void signalAreaUnitChanged(InternationalSetting::AreaUnitEnum previous, InternationalSetting::AreaUnitEnum current);
    void signalNoEnoughHardDiskSpace();

public slots:
    void onExecOnMain(std::function<void()> func);
    void onSubscribeInner(const int iEventType, QObject* pSubscriber);
    // Delivers the event to every subscriber of its type, then deletes it.
    void onPublish(QEvent* pEvent);

private:
    std::unique_ptr<AppContext> m_context;
    bool m_languageLoaded = true;
};

// The application pointer: null until start-up sets it, never cleared.
TServer* applicationPointer();

} // namespace Tarvik

// The application name held in the context (empty without one).
QString contextApplicationName();
