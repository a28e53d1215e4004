// main() of the material lists' tests: the application object with its context and task
// queues (the tool bar restores its folders through the idle processor), a temporary home
// for the user record, offscreen with the program's font substitutes and "DejaVu Sans" 9 pt,
// and the widget library's strict answerer (an unexpected modal window fails the test).
#include "core/app/tserver.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "tests/fixtures/core_test_threads.h"
#include "tests/fixtures/test_children.h"
#include "tests/fixtures/test_locations.h"
#include "tests/support/gui/qt_lsan_suppressions.h"

#include <gtest/gtest.h>

#include <QFont>

#include <cstdlib>

int main(int argc, char** argv)
{
    CoreFixtures::useToolkitTsanSuppressions();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CoreFixtures::TemporaryHome home("calidrex-lists");
    if (home.path().empty())
        std::abort();
    Tarvik::TServer app(argc, argv, QStringLiteral("CalidrexTest"), QStringLiteral("ListsTests"));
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
    TestLocations::restoreAfterEveryTest();
    return RUN_ALL_TESTS();
}
