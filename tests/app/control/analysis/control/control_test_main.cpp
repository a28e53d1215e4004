// main() of the facade tests: an application object with its context, caches, worker pool and
// task-queue threads (in a temporary HOME) and the registry as its child, as start-up makes them.
#include "app/control/material/materialtakedmanager.h"
#include "core/app/tserver.h"
#include "tests/fixtures/core_qt_app.h"
#include "tests/fixtures/core_test_threads.h"
#include "tests/fixtures/test_children.h"
#include "tests/fixtures/test_locations.h"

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
    auto home = std::make_unique<CoreFixtures::TemporaryHome>("calidrex-control");
    if (home->path().empty() || !home->useOwnTemporaryFolder())
        std::abort();
    int result = 0;
    {
        Tarvik::TServer app(argc, argv, QStringLiteral("CalidrexTest"), QStringLiteral("ControlTests"));
        app.createContext();
        app.installApplicationPointer();
        app.startContextThreads();
        app.createProcessers();
        auto* registry = new Tarvik::MaterialTakedManager;
        registry->setParent(&app);
        TestChildren::runRequestedChild();
        ::testing::InitGoogleTest(&argc, argv);
        TestLocations::restoreAfterEveryTest();
        result = RUN_ALL_TESTS();
    }
    return home->resultWithNothingLeft(result);
}
