// main() of the library data tests: the application object built the way start-up does
// (context, worker pool, delayed and idle threads with their processors) in a temporary HOME,
// so materials, their thumbnail loads and the posted database writes run as in the program.
#include "core/app/tserver.h"
#include "tests/fixtures/core_qt_app.h"
#include "tests/fixtures/core_test_threads.h"
#include "tests/fixtures/test_children.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    CoreFixtures::useToolkitLeakSuppressions();
    CoreFixtures::useToolkitTsanSuppressions();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Removed after the application object is gone.
    auto home = std::make_unique<CoreFixtures::TemporaryHome>("calidrex-librarydata");
    if (home->path().empty() || !home->useOwnTemporaryFolder())
        std::abort();
    int result = 0;
    {
        Tarvik::TServer app(argc, argv, QStringLiteral("CalidrexTest"), QStringLiteral("LibraryDataTests"));
        app.createContext();
        app.installApplicationPointer();
        app.startContextThreads();
        Tarvik::TServer::registerFunctionType();
        app.createProcessers();
        TestChildren::runRequestedChild();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return home->resultWithNothingLeft(result);
}
