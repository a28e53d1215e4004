// main() of the material tests: an application object with its context, caches, worker
// pool and task-queue threads (in a temporary HOME) and the registry as its child, as
// start-up makes them.
#include "app/control/material/materialtakedmanager.h"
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
    auto home = std::make_unique<CoreFixtures::TemporaryHome>("calidrex-material");
    if (home->path().empty())
        std::abort();
    int result = 0;
    {
        Tarvik::TServer app(argc, argv, QStringLiteral("CalidrexTest"), QStringLiteral("MaterialTests"));
        app.createContext();
        app.installApplicationPointer();
        // The delayed thread takes the deletion of replaced materials.
        app.startContextThreads();
        app.createProcessers();
        auto* registry = new MaterialTakedManager;
        registry->setParent(&app);
        TestChildren::runRequestedChild();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
