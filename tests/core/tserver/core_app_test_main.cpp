// main() of the application-object tests: builds the TServer the way start-up does, with
// HOME and the XDG folders in a temporary folder, then runs the tests. The same program
// also serves as the child process of the tests that need a process of their own (chosen
// by the environment variable CORE_APP_CHILD).
#include "tests/core/tserver/core_app_test_support.h"

#include "core/app/tserver.h"
#include "core/log/easylog.h"
#include "core/posting/posting.h"
#include "platform/faultcatch/faultcatch.h"
#include "tests/fixtures/core_qt_app.h"
#include "tests/fixtures/core_test_threads.h"
#include "tests/fixtures/test_children.h"

#include <gtest/gtest.h>

#include <QDir>

#include <stdlib.h>
#include <sys/resource.h>

#include <memory>
#include <string>

namespace {

std::string g_home;
std::atomic<bool> g_earlyPostRan{false};

// Child: logs before and after configure; nothing may reach stdout or the working folder.
int childQuietLogging(int argc, char** argv)
{
    EasyLog::initialize(argc, argv);
    qInstallMessageHandler(EasyLog::messageHandler);
    qWarning("before configure");
    qInfo("info before configure");
    EasyLog::configure(qEnvironmentVariable("CORE_APP_CHILD_LOG").toStdString());
    qWarning("after configure");
    qDebug("debug after configure");
    return 0;
}

// Child: a warning, then a fatal message with the log object running on the idle thread.
int childFatal(Tarvik::TServer& app)
{
    EasyLog::configure(qEnvironmentVariable("CORE_APP_CHILD_LOG").toStdString());
    qWarning("a warning first");
    qFatal("boom");
    return 0;
}

// Child: a fatal message before any log file exists. Its line goes to stderr, and the crash
// note (written into the folder CORE_APP_CHILD_LOG; not under ThreadSanitizer, whose signal
// handling the reporter would replace) carries its text.
int childFatalBeforeTheLog(int argc, char** argv)
{
    EasyLog::initialize(argc, argv);
    qInstallMessageHandler(EasyLog::messageHandler);
    if (!CoreAppTest::underThreadSanitizer()) {
        Faultcatch::TestControl::forceStart(true);
        if (!Faultcatch::start())
            return 2;
        Faultcatch::setDumpFolder(qEnvironmentVariable("CORE_APP_CHILD_LOG").toStdString());
    }
    qFatal("too early\nsecond line");
    return 0;
}

} // namespace

namespace CoreAppTest {

bool underThreadSanitizer()
{
#if defined(__SANITIZE_THREAD__)
    return true;
#else
    return false;
#endif
}

QString home()
{
    return QString::fromStdString(g_home);
}

QString logPath()
{
    return home() + QStringLiteral("/log/core_app_tests.log");
}

bool earlyPostRan()
{
    return g_earlyPostRan.load();
}

} // namespace CoreAppTest

int main(int argc, char** argv)
{
    CoreFixtures::useToolkitLeakSuppressions();
    CoreFixtures::useToolkitTsanSuppressions();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray child = qgetenv("CORE_APP_CHILD");
    if (child == "quiet")
        return childQuietLogging(argc, argv);
    if (child == "fatalBeforeTheLog") {
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        return childFatalBeforeTheLog(argc, argv);
    }
    // Removed after the application object is gone (its destruction still writes there).
    std::unique_ptr<CoreFixtures::TemporaryHome> home;
    if (child.isEmpty()) {
        home = std::make_unique<CoreFixtures::TemporaryHome>("calidrex-core-app");
        g_home = home->path();
        if (g_home.empty())
            std::abort();
    } else {
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
    }

    EasyLog::initialize(argc, argv);
    qInstallMessageHandler(EasyLog::messageHandler);
    Tarvik::TServer app(argc, argv, QStringLiteral("CalidrexTest"), QStringLiteral("CoreAppTests"));
    app.createContext();
    // Posted before the application pointer exists: dropped, never runs.
    execOnMain([] { g_earlyPostRan.store(true); });
    app.installApplicationPointer();
    app.startContextThreads();
    app.startLogging();
    Tarvik::TServer::registerFunctionType();
    app.createProcessers();
    if (child == "fatal")
        return childFatal(app);

    QDir().mkpath(CoreAppTest::home() + QStringLiteral("/log"));
    EasyLog::configure(CoreAppTest::logPath().toStdString());
    TestChildren::runRequestedChild();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

