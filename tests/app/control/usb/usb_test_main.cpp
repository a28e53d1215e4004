// main() of the USB camera tests: the application object with its context, task queues and
// posting in a temporary home (the public folders inside it), offscreen; an unexpected modal
// window fails the test.
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/fixtures/core_qt_app.h"
#include "tests/fixtures/core_test_threads.h"
#include "tests/fixtures/test_children.h"
#include "tests/fixtures/test_locations.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    CoreFixtures::useToolkitLeakSuppressions();
    CoreFixtures::useToolkitTsanSuppressions();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a configuration the simulator starts with no camera.
    qunsetenv("VEXSIM_CONFIG");
    auto home = std::make_unique<CoreFixtures::TemporaryHome>("calidrex-usb");
    if (home->path().empty() || !home->useOwnTemporaryFolder())
        std::abort();
    int result = 0;
    {
        Tarvik::TServer app(argc, argv, QStringLiteral("CalidrexTest"), QStringLiteral("UsbTests"));
        app.createContext();
        app.installApplicationPointer();
        app.startContextThreads();
        Tarvik::TServer::registerFunctionType();
        app.createProcessers();
        const QString publicRoot = QString::fromStdString(home->path()) + QStringLiteral("/public/");
        QDir().mkpath(publicRoot);
        LocationsSetting::setPublicUsersDir(publicRoot);
        BrixControl::Testing::installStrictAnswerer([](const std::string& message) { ADD_FAILURE() << message; });
        TestChildren::runRequestedChild();
        ::testing::InitGoogleTest(&argc, argv);
        TestLocations::restoreAfterEveryTest();
        result = RUN_ALL_TESTS();
        BrixControl::Testing::clearModalAnswerer();
    }
    return home->resultWithNothingLeft(result);
}
