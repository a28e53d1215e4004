// main() of the application-object tests: builds the TServer the way start-up does, with
// HOME and the XDG folders in a temporary folder, then runs the tests. The same program
// also serves as the child process of the tests that need a process of their own (chosen
// by the environment variable CORE_APP_CHILD).
#include "tests/core/tserver/core_app_test_support.h"

#include "core/app/tserver.h"
#include "core/log/easylog.h"
#include "core/posting/posting.h"
#include "tests/fixtures/core_qt_app.h"

#include <gtest/gtest.h>

#include <QDir>

#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

namespace {

std::string g_home;
std::atomic<bool> g_earlyPostRan{false};

void makeTemporaryHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "calidrex-core-app-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    g_home = pattern;
    ::setenv("HOME", g_home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (g_home + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (g_home + "/data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (g_home + "/cache").c_str(), 1);
}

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

} // namespace

namespace CoreAppTest {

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
    CoreFixtures::requestFullLeakStacks();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray child = qgetenv("CORE_APP_CHILD");
    if (child == "quiet")
        return childQuietLogging(argc, argv);
    if (child.isEmpty())
        makeTemporaryHome();
    else {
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
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code error;
    std::filesystem::remove_all(g_home, error);
    return result;
}

// ThreadSanitizer build only: the toolkit and the system libraries are not instrumented;
// their allocations and copies made on our behalf are ordered through the toolkit's own
// (invisible) locks, which core/posting/threadhandoff makes visible for our hand-overs.
// The exception objects of libstdc++ are shared through atomic counts it cannot see; the C
// library's time-zone set-up (localtime) is guarded by a lock of its own.
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt5Core.so.5\n"
           "called_from_lib:libQt5Gui.so.5\n"
           "called_from_lib:libQt5Widgets.so.5\n"
           "called_from_lib:libglib-2.0.so.0\n"
           "race:std::__exception_ptr::exception_ptr::_M_release\n"
           "race:std::runtime_error::~runtime_error\n"
           "race:tzset_internal\n";
}
