// main() of the chart tests: the application object with its context (GUI-thread posting and
// the two task-queue threads, as start-up builds them), offscreen, with the program's font
// substitutes, "DejaVu Sans" 9 pt and the widget library's strict modal answerer.
#include "core/app/tserver.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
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
    CoreFixtures::TemporaryHome home("calidrex-chart-tests");
    if (home.path().empty())
        std::abort();
    Tarvik::TServer app(argc, argv, QStringLiteral("CalidrexTest"), QStringLiteral("ChartTests"));
    app.createContext();
    app.installApplicationPointer();
    app.startContextThreads();
    Tarvik::TServer::registerFunctionType();
    app.createProcessers();
    Os::registerFontSubstitutes();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    BrixControl::Testing::installStrictAnswerer([](const std::string& message) { ADD_FAILURE() << message; });
    TestChildren::runRequestedChild();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
