// main() of the picture-cell tests: an application object with its context, caches, worker
// pool and task-queue threads (in a temporary HOME), on which the cells analyse their
// pictures and hand the copies back.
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
    auto home = std::make_unique<CoreFixtures::TemporaryHome>("calidrex-picturecell");
    if (home->path().empty())
        std::abort();
    int result = 0;
    {
        Tarvik::TServer app(argc, argv, QStringLiteral("CalidrexTest"), QStringLiteral("PictureCellTests"));
        app.createContext();
        app.installApplicationPointer();
        app.startContextThreads();
        app.createProcessers();
        TestChildren::runRequestedChild();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
