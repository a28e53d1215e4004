/*
 * Starts and releases the application inside the test process and checks what each stage leaves:
 * tabs, managers, folders, caches, style and log. A command line goes through the parser into
 * app().init; initManagers then builds the managers, and a frame gets its tabs from its own init.
 * All tests share one application object, so the fixture releases it after each test, and
 * createContext replaces its context where a test needs the old one gone. For the shut-down test a
 * message handler sets a shared flag at release's first log line, on which two background tasks
 * wait.
 */
#include "tests/app/startup/startup_test_support.h"

#include "tests/fixtures/event_trace.h"
#include "app/control/workingset.h"
#include "app/ui/ExportReport/editor/exportreporttabwindow.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/mainframe/tabwindow.h"
#include "core/log/easylog.h"
#include "core/paths/locationssetting.h"
#include "core/settings/basesetting.h"
#include "core/posting/taskprocessers.h"
#include "core/startup/commandline.h"
#include "core/startup/startup.h"
#include "platform/brixcontrol/brixcontrol.h"
#include "platform/os/osservices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>

#include <atomic>

using namespace StartupTest;

namespace {

// Written by the message handler and read by the two waiting tasks on other threads, hence atomic.
// It has to be false before those tasks start, or they would end before release begins.
std::atomic<bool> g_releaseLogged{false};

// The program's handler, watching for the first line of release.
void watchingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("log release.")))
        g_releaseLogged.store(true);
    // Messages still go on to the program's own handler, so the log stays complete while the test
    // watches.
    EasyLog::messageHandler(type, context, message);
}

void waitForRelease()
{
    // Two threads wait here while the GUI thread works: they sleep between looks instead of
    // spinning, so a two-core machine keeps a core for it.
    const QDeadlineTimer deadline(120000);
    while (!g_releaseLogged.load() && !deadline.hasExpired())
        QThread::msleep(1);
}

class StartupInProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EventTrace::clear();
        BrixControl::TestControl::setMessageSink([this](const QString& text, int size) {
            dialogs << text;
            dialogSizes << size;
        });
    }
    void TearDown() override
    {
        // The message sink is removed only after release, so a message shown while shutting down
        // is still collected and does not open a dialog.
        app().release();
        if (QObject* usb = app().findChild<QObject*>(QStringLiteral("USBDeviceManager"), Qt::FindDirectChildrenOnly))
            delete usb;
        BrixControl::TestControl::setMessageSink({});
        // Ends the free-space figure that the disk test sets, which would otherwise hold for later
        // tests.
        Os::TestControl::clearFreeBytes();
    }
    bool init(const QStringList& arguments)
    {
        // "prog" takes the place of the program's name, so the given arguments begin at the second
        // entry as on a real command line.
        CommandLineOptions options;
        parseCommandLine(options, QStringList{QStringLiteral("prog")} + arguments);
        return app().init(options);
    }
    QStringList dialogs;
    QList<int> dialogSizes;
};

// The module keys of the frame's tabs, in order.
QStringList tabKeys(const Tarvik::EditorMainFrame& frame)
{
    QStringList keys;
    // The tabs are read through their windows' object names, which do not change with the language
    // as titles would.
    for (int i = 0; i < frame.tabs()->count(); ++i)
        keys << frame.tabWindowAt(i)->objectName();
    return keys;
}

} // namespace

TEST_F(StartupInProcess, NormalModeFrameHasThreeTabsAndTheManagersExist)
{
    // The frame is constructed before the application's init but gets its tabs only from
    // frame.init(), after the managers exist.
    Tarvik::EditorMainFrame frame;
    ASSERT_TRUE(init({}));
    EXPECT_EQ(Tarvik::applicationPointer(), &app());
    EXPECT_TRUE(app().initManagers());
    frame.init();
    // The report editor is not built for the first window; asking for it builds it once.
    EXPECT_TRUE(frame.isDeferredTab(QStringLiteral("EXPORT_REPORT")));
    Tarvik::ExportReportWidget* editor = frame.findExportReportWidget();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(frame.isDeferredTab(QStringLiteral("EXPORT_REPORT")));
    // A second request must return the same editor; the pointers would differ if it were built
    // again.
    EXPECT_EQ(frame.findExportReportWidget(), editor);
    EXPECT_EQ(frame.tabWindowByName(QStringLiteral("EXPORT_REPORT")), frame.exportReportTabWindow());
    EXPECT_EQ(tabKeys(frame), (QStringList{QStringLiteral("MATERIAL_MGMT"), QStringLiteral("FILE_ANALYSIS"),
                                           QStringLiteral("EXPORT_REPORT")}));
    for (const char* name : {"SettingManager", "FileMgmtDatabase", "MaterialManager", "CollectionManager",
                             "MaterialTakedManager", "USBDeviceManager"})
        EXPECT_NE(app().findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly), nullptr) << name;
    EXPECT_EQ(Tarvik::TServer::mode(), 0);
    EXPECT_EQ(LocationsSetting::publicUsersDir(), Os::defaultPublicRoot(QStringLiteral("Calidrex")));
    EXPECT_TRUE(QDir(LocationsSetting::cacheDir()).exists());
    EXPECT_TRUE(QDir(LocationsSetting::videoRecordingDir()).exists());
    EXPECT_TRUE(QFile::exists(LocationsSetting::logFilePath(QStringLiteral("StartupTests.log"))));
}

// With -t the mode is 1 and the material manager is not made, while the collection manager still
// is. "studio" after --openFrom is reported as launchedFrom 1.
TEST_F(StartupInProcess, ToolModeFrameHasNoMaterialManagement)
{
    Tarvik::EditorMainFrame frame;
    ASSERT_TRUE(init({QStringLiteral("-t"), QStringLiteral("--openFrom"), QStringLiteral("studio")}));
    app().initManagers();
    frame.init();
    // Started from the studio without a file: the analysis module alone.
    EXPECT_EQ(tabKeys(frame), (QStringList{QStringLiteral("FILE_ANALYSIS")}));
    EXPECT_EQ(Tarvik::TServer::mode(), 1);
    EXPECT_EQ(Tarvik::TServer::launchedFrom(), 1);
    EXPECT_EQ(app().findChild<QObject*>(QStringLiteral("MaterialManager"), Qt::FindDirectChildrenOnly), nullptr);
    EXPECT_NE(app().findChild<QObject*>(QStringLiteral("CollectionManager"), Qt::FindDirectChildrenOnly), nullptr);
}

TEST_F(StartupInProcess, LowDiskSpaceIsAnnouncedOnce)
{
    // 1000000 bytes must be announced once and 3ull << 30, which is 3221225472 bytes, not at all;
    // the limit lies somewhere between them.
    for (const auto& row : {std::pair<quint64, int>{1000000, 1}, {3ull << 30, 0}}) {
        Os::TestControl::setFreeBytes(row.first);
        int emitted = 0;
        // Connected before init, because the signal is sent while init runs.
        const QMetaObject::Connection counter =
            QObject::connect(&app(), &Tarvik::TServer::signalNoEnoughHardDiskSpace, [&emitted] { ++emitted; });
        ASSERT_TRUE(init({}));
        // The lambda refers to this round's counter, so the connection has to end before the
        // variable does.
        QObject::disconnect(counter);
        EXPECT_EQ(emitted, row.second) << row.first;
        app().release();
    }
}

TEST_F(StartupInProcess, AnUnusableDatabaseShowsTheErrorAndEndsWithMinusOne)
{
    // A regular file where the database folder belongs.
    const QString root = Os::defaultPublicRoot(QStringLiteral("Calidrex")) + QStringLiteral("StartupTests/");
    QDir().mkpath(root);
    // A folder of that name would keep the blocking file from being created.
    QDir(root + QStringLiteral("db")).removeRecursively(); // made by an earlier test of this process
    QFile blocker(root + QStringLiteral("db"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The database folder cannot be made over a regular file, so start-up gives up with -1 after
    // one message.
    EXPECT_EQ(runMainSequence(app()), -1);
    ASSERT_EQ(dialogs.size(), 1);
    // The English text of the key, from the compiled translations: the file and why.
    const QString file = QDir::toNativeSeparators(root + QStringLiteral("db/CollectionDatabase.db"));
    EXPECT_EQ(dialogs.first(), QStringLiteral("The material library database %1 could not be opened: its folder %2 cannot "
                                              "be made. CalidrexAnalyzer will close.")
                                   .arg(file, QDir::toNativeSeparators(root + QStringLiteral("db/"))));
    EXPECT_EQ(dialogSizes.first(), 1);
    // Left in place, the file would block the database folder for every later test.
    QFile::remove(root + QStringLiteral("db"));
}

TEST_F(StartupInProcess, ShutDownLetsRunningWorkEndBeforeTheManagersGo)
{
    ASSERT_TRUE(init({}));
    app().initManagers();
    // The registry, the database object and the material, collection and settings managers
    // are no stand-ins: their going is traced from their destroyed signals.
    for (const char* name :
         {"MaterialTakedManager", "CollectionManager", "MaterialManager", "FileMgmtDatabase", "SettingManager"}) {
        QObject* manager = app().findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        ASSERT_NE(manager, nullptr) << name;
        const QString event = QLatin1Char('~') + QLatin1String(name);
        // The name is captured by value, because the signal comes during release, long after this
        // round of the loop.
        QObject::connect(manager, &QObject::destroyed, [event] { EventTrace::record(event); });
    }
    // Release ends the context's threads but does not delete the context, so this pointer can
    // still be used for the checks at the end.
    AppContext* context = app().context();
    g_releaseLogged.store(false);
    const QtMessageHandler previous = qInstallMessageHandler(watchingHandler);
    std::atomic<bool> poolTaskRunning{false};
    // Both tasks block until release has begun and only then record their event. If release did
    // not wait for them, the managers' events would come first.
    std::future<void> poolTask = context->workerPool.enqueueWithWait([&poolTaskRunning] {
        poolTaskRunning.store(true);
        waitForRelease();
        EventTrace::record(QStringLiteral("pool task done"));
    });
    ASSERT_TRUE(DelayedProcesser::post([] {
        waitForRelease();
        EventTrace::record(QStringLiteral("delayed task done"));
    }));
    // Still running when release starts (a queued task that never started would be dropped).
    ASSERT_TRUE(waitUntil([&poolTaskRunning] { return poolTaskRunning.load(); }));
    app().release();
    // The earlier handler comes back before any check can leave the test.
    qInstallMessageHandler(previous);
    poolTask.wait();
    const QStringList events = EventTrace::events();
    // Seven events: two finished tasks and five destroyed managers.
    ASSERT_EQ(events.size(), 7) << events.join(QLatin1Char(',')).toStdString();
    // The two tasks run on different threads and may finish in either order, but both must come
    // before the first manager; the managers' own order is fixed.
    EXPECT_TRUE(events.mid(0, 2).contains(QStringLiteral("pool task done")));
    EXPECT_TRUE(events.mid(0, 2).contains(QStringLiteral("delayed task done")));
    EXPECT_EQ(events.mid(2), (QStringList{QStringLiteral("~MaterialTakedManager"), QStringLiteral("~CollectionManager"),
                                          QStringLiteral("~MaterialManager"), QStringLiteral("~FileMgmtDatabase"),
                                          QStringLiteral("~SettingManager")}));
    EXPECT_TRUE(context->delayedThread.isFinished());
    EXPECT_TRUE(context->idleThread.isFinished());
    EXPECT_EQ(context->workerPool.workerCount(), 0u);
    // The USB manager stays until the application object goes.
    EXPECT_NE(app().findChild<QObject*>(QStringLiteral("USBDeviceManager"), Qt::FindDirectChildrenOnly), nullptr);
}

TEST_F(StartupInProcess, AnotherInstanceEndsStartUpAndToolModeRunsBesideIt)
{
    const QString folder = Os::defaultPublicRoot(QStringLiteral("Calidrex")) + QStringLiteral("StartupTests/");
    // QLockFile does not create folders, so the folder has to exist before the lock is taken.
    QDir().mkpath(folder);
    app().createContext(); // drops the lock an earlier test of this process may hold
    QLockFile other(folder + QStringLiteral("instance.lock"));
    // The lock held here plays the other instance; a timeout of 0 means one attempt without
    // waiting.
    ASSERT_TRUE(other.tryLock(0));
    // Normal mode is refused while the lock is held, whereas -t below starts beside it. Once the
    // lock is released, normal mode starts again, so a refusal leaves nothing behind that blocks a
    // later start.
    EXPECT_FALSE(init({}));
    // The context of the refused start is replaced (its worker pool stopped first).
    EXPECT_TRUE(init({QStringLiteral("-t")}));
    app().release();
    other.unlock();
    EXPECT_TRUE(init({}));
}

TEST_F(StartupInProcess, ReleaseEmptiesTheOwnTempFolderButKeepsItsSubFolders)
{
    ASSERT_TRUE(init({}));
    const QString temp = LocationsSetting::tempDir();
    // The subfolder and the file lie side by side: release removes files directly in the temp
    // folder and leaves folders standing.
    ASSERT_TRUE(QDir().mkpath(temp + QStringLiteral("keep")));
    QFile file(temp + QStringLiteral("scratch.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    app().release();
    EXPECT_FALSE(QFile::exists(temp + QStringLiteral("scratch.bin")));
    EXPECT_TRUE(QDir(temp + QStringLiteral("keep")).exists());
}

TEST_F(StartupInProcess, WorkingSetEntryGoesThroughTheCollectionManager)
{
    ASSERT_TRUE(init({}));
    // The pointer is null both times, so the number tells the cases apart: 0 before the managers
    // exist, 1 once the collection manager has been asked.
    EXPECT_EQ(workingSetEntry(3), (std::pair<int, Tarvik::TakedMaterial*>{0, nullptr}));
    app().initManagers();
    EXPECT_EQ(workingSetEntry(3), (std::pair<int, Tarvik::TakedMaterial*>{1, nullptr}));
}

TEST_F(StartupInProcess, ByteCachesUseTheOwnCacheFolderAndLeaveItEmpty)
{
    ASSERT_TRUE(init({}));
    const QString own = LocationsSetting::cacheDir();
    EXPECT_EQ(Tarvik::TServer::mainByteCache()->cachePath(), own);
    EXPECT_EQ(Tarvik::TServer::secondByteCache()->cachePath(), own);
    EXPECT_NE(Tarvik::TServer::pixmapCache(), nullptr);
    EXPECT_NE(Tarvik::TServer::pictureBytesCache(), nullptr);
    // A folder of another (live) process beside the own one.
    const QString other = LocationsSetting::cacheRootDir() + QStringLiteral("1/");
    QDir().mkpath(other);
    QFile keep(other + QStringLiteral("keep.dat"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    // A file that the test puts into the own folder, so an empty folder at the end shows that it
    // was cleaned and not merely unused.
    QFile stray(own + QStringLiteral("5.dat"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    app().release();
    // The caches belong to the context, so the own folder is checked only after the context has
    // been replaced.
    app().createContext(); // the old context and its caches go
    EXPECT_TRUE(QDir(own).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QFile::exists(other + QStringLiteral("keep.dat")));
    QDir(other).removeRecursively();
}

TEST_F(StartupInProcess, TheLookComesFromTheStyleTheSheetsAndTheAppearanceFont)
{
    ASSERT_TRUE(init({}));
    // The widget library's sheet comes first, the frame's own rules after it.
    const QString library = BrixControl::libraryStyleSheet();
    ASSERT_FALSE(library.isEmpty());
    EXPECT_TRUE(app().styleSheet().startsWith(library));
    // indexOf gives -1 for a missing rule, which fails here too; otherwise the rule has to begin
    // at or behind the end of the library's sheet, where it can override it.
    EXPECT_GT(app().styleSheet().indexOf(QStringLiteral("Tarvik--EditorMainFrame")), library.size() - 1)
        << app().styleSheet().toStdString();
    // A plain control outside the library's windows takes the dark look.
    QWidget host;
    QPushButton plain(&host);
    // A widget that has not been shown has no final palette yet; ensurePolished applies style and
    // sheet without showing it.
    plain.ensurePolished();
    EXPECT_EQ(plain.palette().color(QPalette::Button), QColor(0x3A, 0x3F, 0x48));
    EXPECT_EQ(plain.palette().color(QPalette::ButtonText), QColor(Qt::white));
    EXPECT_EQ(QApplication::font().family(), AppearanceSetting().font().family());
    EXPECT_TRUE(waitForText(LocationsSetting::logFilePath(QStringLiteral("StartupTests.log")), QStringLiteral("load plugin.")));
}
