// main() of the start-up tests: an application object that each test initialises itself
// (ctest runs every test in a process of its own), HOME and the XDG folders in a temporary
// folder, and the program's own start-up pieces.
#include "tests/app/startup/startup_test_support.h"

#include "app/control/startupwiring.h"
#include "core/log/easylog.h"
#include "core/startup/startup.h"
#include "tests/fixtures/core_qt_app.h"
#include "tests/fixtures/core_test_threads.h"
#include "tests/fixtures/test_children.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

namespace {
std::string g_home;
}

namespace StartupTest {
QString home()
{
    return QString::fromStdString(g_home);
}
} // namespace StartupTest

int main(int argc, char** argv)
{
    CoreFixtures::useToolkitLeakSuppressions();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CoreFixtures::useToolkitTsanSuppressions();
    const CoreFixtures::TemporaryHome home("calidrex-startup");
    g_home = home.path();
    if (g_home.empty())
        return 1;

    EasyLog::initialize(argc, argv);
    qInstallMessageHandler(EasyLog::messageHandler);
    int result = 0;
    {
        Tarvik::TServer app(argc, argv, QStringLiteral("Calidrex"), QStringLiteral("StartupTests"));
        setStartupParts(programStartupParts());
        TestChildren::runRequestedChild();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}

