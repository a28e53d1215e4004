// main() of the chart model tests: the application object with its context (the models post
// their colour computations to the GUI thread), offscreen.
#include "core/app/tserver.h"
#include "tests/fixtures/core_test_threads.h"
#include "tests/fixtures/test_children.h"
#include "tests/support/gui/qt_lsan_suppressions.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    CoreFixtures::useToolkitTsanSuppressions();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CoreFixtures::TemporaryHome home("calidrex-chart-model-tests");
    if (home.path().empty())
        std::abort();
    Tarvik::TServer app(argc, argv, QStringLiteral("CalidrexTest"), QStringLiteral("ChartModelTests"));
    app.createContext();
    app.installApplicationPointer();
    app.startContextThreads();
    Tarvik::TServer::registerFunctionType();
    app.createProcessers();
    TestChildren::runRequestedChild();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
