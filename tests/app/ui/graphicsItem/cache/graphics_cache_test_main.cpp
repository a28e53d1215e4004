// main() of the cached-picture tests: the application object with its context (picture
// cache, background task group, GUI-thread posting and the two task-queue threads), built
// as start-up does, offscreen with "DejaVu Sans" as the application font.
#include "core/app/tserver.h"
#include "tests/fixtures/core_test_threads.h"
#include "tests/fixtures/test_children.h"
#include "tests/support/gui/qt_lsan_suppressions.h"

#include <gtest/gtest.h>

#include <QFont>

#include <cstdlib>

int main(int argc, char** argv)
{
    CoreFixtures::useToolkitTsanSuppressions();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CoreFixtures::TemporaryHome home("calidrex-graphics-cache");
    if (home.path().empty())
        std::abort();
    Tarvik::TServer app(argc, argv, QStringLiteral("CalidrexTest"), QStringLiteral("GraphicsCacheTests"));
    app.createContext();
    app.installApplicationPointer();
    app.startContextThreads();
    Tarvik::TServer::registerFunctionType();
    app.createProcessers();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    TestChildren::runRequestedChild();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
