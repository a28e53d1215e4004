// main() of the video page's tests: the application object with its context, worker pool
// and task queues in a temporary home, the taken-material registry and the working sets as
// its children, offscreen; an unexpected modal window fails the test.
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/material/materialtakedmanager.h"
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
    auto home = std::make_unique<CoreFixtures::TemporaryHome>("calidrex-video");
    if (home->path().empty() || !home->useOwnTemporaryFolder())
        std::abort();
    int result = 0;
    {
        Tarvik::TServer app(argc, argv, QStringLiteral("CalidrexTest"), QStringLiteral("VideoTests"));
        app.createContext();
        app.installApplicationPointer();
        app.startContextThreads();
        Tarvik::TServer::registerFunctionType();
        app.createProcessers();
        auto* registry = new Tarvik::MaterialTakedManager;
        registry->setParent(&app);
        auto* collections = new CollectionManager;
        collections->setObjectName(QStringLiteral("CollectionManager"));
        collections->setParent(&app);
        if (!collections->initTakedCollections())
            std::abort();
        BrixControl::Testing::installStrictAnswerer([](const std::string& message) { ADD_FAILURE() << message; });
        TestChildren::runRequestedChild();
        ::testing::InitGoogleTest(&argc, argv);
        TestLocations::restoreAfterEveryTest();
        result = RUN_ALL_TESTS();
        BrixControl::Testing::clearModalAnswerer();
    }
    return home->resultWithNothingLeft(result);
}
