// main() of the picture page's tests: the program's application object with its context and
// worker pool in a temporary home, offscreen; the tests put the registry of opened materials,
// the working sets and the setting manager on it. An unexpected modal window fails the test.
#include "core/app/tserver.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/fixtures/core_qt_app.h"
#include "tests/fixtures/core_test_threads.h"
#include "tests/fixtures/test_children.h"
#include "tests/fixtures/test_locations.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    CoreFixtures::useToolkitLeakSuppressions();
    CoreFixtures::useToolkitTsanSuppressions();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto home = std::make_unique<CoreFixtures::TemporaryHome>("calidrex-picpage");
    if (home->path().empty() || !home->useOwnTemporaryFolder())
        std::abort();
    int result = 0;
    {
        Tarvik::TServer app(argc, argv, QStringLiteral("CalidrexTest"), QStringLiteral("PicturePageTests"));
        app.createContext();
        app.installApplicationPointer();
        app.startContextThreads();
        Tarvik::TServer::registerFunctionType();
        app.createProcessers();
        BrixControl::Testing::installStrictAnswerer([](const std::string& message) { ADD_FAILURE() << message; });
        TestChildren::runRequestedChild();
        ::testing::InitGoogleTest(&argc, argv);
        TestLocations::restoreAfterEveryTest();
        result = RUN_ALL_TESTS();
        BrixControl::Testing::clearModalAnswerer();
    }
    return home->resultWithNothingLeft(result);
}
