/*
 * Checks the application context: its names and neutral start values, the accessors that go
 * through it, the scheduling classes of its threads and what its destruction leaves behind. The
 * tests that use app() share one context for the whole process, so the test that changes it puts
 * the values back at its end. The destruction test builds a second context instead, because the
 * shared one must survive. The remaining tests cover the plain option and name objects, and a
 * signal whose enumeration values reach int slots through a queued connection.
 */
#include "tests/core/tserver/core_app_test_support.h"

#include "core/app/commandlineoptions.h"
#include "core/posting/taskprocessers.h"

#include <gtest/gtest.h>


#include <sched.h>

#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

using namespace CoreAppTest;

TEST(AppContext, HoldsTheNamesAndStartsWithNeutralValues)
{
    AppContext* context = app().context();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(contextApplicationName(), QStringLiteral("CoreAppTests"));
    EXPECT_EQ(Tarvik::TServer::contextOrganizationName(), QStringLiteral("CalidrexTest"));
    EXPECT_EQ(Tarvik::TServer::mode(), 0);
    EXPECT_EQ(Tarvik::TServer::launchedFrom(), 2);
    EXPECT_EQ(Tarvik::TServer::windowIndex(), 0);
    EXPECT_TRUE(Tarvik::TServer::commandLinePaths().isEmpty());
    EXPECT_TRUE(app().languageLoaded());
    EXPECT_EQ(context->reserved, 0);
    EXPECT_TRUE(context->extraTexts.isEmpty());
    EXPECT_GE(context->workerPool.workerCount(), 2u);
    EXPECT_LE(context->workerPool.workerCount(), 32u);
    EXPECT_EQ(Tarvik::applicationPointer(), &app());
}

TEST(AppContext, AccessorsReadAndWriteTheContext)
{
    AppContext* context = app().context();
    context->commandLine.paths = QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.jpg")};
    context->commandLine.batchFile = QStringLiteral("job.json");
    context->commandLine.text = QStringLiteral("b.jpg");
    context->commandLine.windowIndex = 4;
    Tarvik::TServer::setToolMode();
    Tarvik::TServer::setLaunchedFrom(1);
    EXPECT_EQ(Tarvik::TServer::mode(), 1);
    EXPECT_EQ(Tarvik::TServer::launchedFrom(), 1);
    EXPECT_EQ(Tarvik::TServer::commandLinePaths(), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
    EXPECT_EQ(Tarvik::TServer::commandLineBatchFile(), QStringLiteral("job.json"));
    EXPECT_EQ(Tarvik::TServer::commandLineText(), QStringLiteral("b.jpg"));
    EXPECT_EQ(Tarvik::TServer::windowIndex(), 4);
    // The context outlives this test, so the start values checked by the test above are restored;
    // otherwise a repeated or shuffled run would fail there.
    context->mode = 0;
    context->launchedFrom = 2;
    context->commandLine = CommandLineOptions();
}

TEST(AppContext, TheIdleThreadRunsInTheIdleSchedulingClass)
{
    // -1 stands for "has not run yet". sched_getscheduler also returns -1 on failure, so a failed
    // call would show up as a wait that times out.
    std::atomic<int> policy{-1};
    // A pid of 0 asks about the calling thread, so the call has to be made inside the posted
    // function and not here.
    ASSERT_TRUE(IdleProcesser::post([&policy] { policy.store(sched_getscheduler(0)); }));
    ASSERT_TRUE(waitUntil([&] { return policy.load() != -1; }));
    // Test runs ask for the normal class (a busy machine would starve the idle one).
    EXPECT_EQ(policy.load(),
              qEnvironmentVariableIsSet("CALIDREX_IDLE_THREAD_NORMAL_PRIORITY") ? SCHED_OTHER : SCHED_IDLE);
    // The idle priority the program starts it with is the idle scheduling class.
    std::atomic<int> idlePolicy{-1};
    std::unique_ptr<QThread> idle(QThread::create([&idlePolicy] { idlePolicy.store(sched_getscheduler(0)); }));
    idle->start(QThread::IdlePriority);
    ASSERT_TRUE(idle->wait(60000));
    EXPECT_EQ(idlePolicy.load(), SCHED_IDLE);
    std::atomic<int> delayedPolicy{-1};
    // The contrast to the idle thread: work posted here must run in the normal class whatever the
    // environment says.
    ASSERT_TRUE(DelayedProcesser::post([&delayedPolicy] { delayedPolicy.store(sched_getscheduler(0)); }));
    ASSERT_TRUE(waitUntil([&] { return delayedPolicy.load() != -1; }));
    EXPECT_EQ(delayedPolicy.load(), SCHED_OTHER);
}

TEST(AppContext, DestructionStopsThePoolAndJoinsBothThreads)
{
    auto context = std::make_unique<AppContext>(QStringLiteral("CalidrexTest"), QStringLiteral("Other"));
    // The constructor does not start the threads. They are started here so that the destructor has
    // two running threads to end.
    context->delayedThread.start();
    context->idleThread.start(Tarvik::TServer::idleThreadPriority());
    std::atomic<bool> poolRan{false};
    // Waiting for the task proves that the pool works before the context goes, and makes sure that
    // nothing writes to poolRan later.
    context->workerPool.enqueueWithWait([&poolRan] { poolRan.store(true); }).wait();
    AppContext* raw = context.get();
    // These pointers lead into the context and dangle after the reset below, so they are used only
    // before it.
    QThread* delayed = &raw->delayedThread;
    QThread* idle = &raw->idleThread;
    EXPECT_TRUE(delayed->isRunning());
    EXPECT_TRUE(idle->isRunning());
    // The destructor of a second context must not take the names of the first.
    EXPECT_EQ(AppInfo::last(), &raw->appInfo);
    context.reset();
    EXPECT_TRUE(poolRan.load());
    // last() does not fall back to the names of the context in app(): once the newest object is
    // gone it is null until another one is built.
    EXPECT_EQ(AppInfo::last(), nullptr);
}

TEST(CommandLineOptions, ConstructorDefaults)
{
    const CommandLineOptions options;
    EXPECT_EQ(options.toolFlag, 0);
    EXPECT_EQ(options.result, 0);
    EXPECT_TRUE(options.text.isEmpty());
    EXPECT_TRUE(options.paths.isEmpty());
    EXPECT_TRUE(options.batchFile.isEmpty());
    EXPECT_EQ(options.tempUnit, -1);
    EXPECT_EQ(options.distUnit, -1);
    EXPECT_EQ(options.language, -1);
    EXPECT_EQ(options.script, -1);
    EXPECT_EQ(options.launchedFrom, std::string());
    EXPECT_EQ(options.windowIndex, 0);
    EXPECT_TRUE(options.homePath.isEmpty());
    // helpText() hands back the text field; a copy is used because options is const.
    CommandLineOptions copy = options;
    copy.text = QStringLiteral("help");
    EXPECT_EQ(copy.helpText(), QStringLiteral("help"));
}

TEST(AppInfo, VersionTextJoinsNumberAndBuildTime)
{
    EXPECT_FALSE(AppInfo::versionNumber().isEmpty());
    EXPECT_EQ(AppInfo::versionText(), AppInfo::versionNumber() + QLatin1Char(' ') + AppInfo::buildTime());
    AppInfo info(QStringLiteral("Org"), QStringLiteral("App"));
    EXPECT_EQ(info.organizationName(), QStringLiteral("Org"));
    EXPECT_EQ(info.applicationName(), QStringLiteral("App"));
    EXPECT_TRUE(info.extraText().isEmpty());
    EXPECT_EQ(AppInfo::last(), &info);
}

TEST(TServerSignals, UnitEnumsTravelThroughQueuedConnectionsToIntSlots)
{
    // Plain ints are enough: the queued slot runs on the thread that owns the context object,
    // which is this one, while waitUntil handles events.
    struct
    {
        int previous = -1;
        int current = -1;
    } receiver;
    // Declared after receiver and so destroyed before it, which cuts the connection before the
    // variables its slot writes to disappear.
    QObject context;
    std::atomic<int> emissions{0};
    // Without a context object this slot runs directly on the emitting thread, hence the atomic
    // counter. Nothing ends the connection automatically while app() lives, so it is disconnected
    // by hand before emissions goes out of scope.
    const QMetaObject::Connection counter = QObject::connect(
        &app(), &Tarvik::TServer::signalTempUnitChanged, [&emissions] { emissions.fetch_add(1); });
    // Queued: the enumeration values are copied through their registered meta types.
    ASSERT_TRUE(QObject::connect(&app(), &Tarvik::TServer::signalTempUnitChanged, &context,
                                 [&receiver](int before, int after) {
                                     receiver.previous = before;
                                     receiver.current = after;
                                 },
                                 Qt::QueuedConnection));
    // Emitting from another thread shows that the values survive the crossing. After the join the
    // call is already queued, and waitUntil only has to deliver it.
    std::thread emitter([] {
        emit app().signalTempUnitChanged(InternationalSetting::Celsius, InternationalSetting::Fahrenheit);
    });
    emitter.join();
    ASSERT_TRUE(waitUntil([&] { return receiver.current != -1; }));
    // Celsius arrives as 0 and Fahrenheit as 2, in the order before, after.
    EXPECT_EQ(receiver.previous, 0);
    EXPECT_EQ(receiver.current, 2);
    EXPECT_EQ(emissions.load(), 1);
    QObject::disconnect(counter);
}
