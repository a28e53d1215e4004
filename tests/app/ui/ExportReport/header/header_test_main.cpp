// main() of the report header, fold-up bar and editor dialog tests: the program's application
// object with its context and task-queue threads (the header store loads its logos on the
// delayed-task thread and posts the rows to the GUI thread) in a temporary home, offscreen,
// with the program's font substitutes and a fixed application font; an unexpected modal
// window fails the test.
#include "core/app/tserver.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "tests/fixtures/core_qt_app.h"
#include "tests/fixtures/core_test_threads.h"
#include "tests/fixtures/test_children.h"

#include <gtest/gtest.h>

#include <QFont>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    CoreFixtures::useToolkitLeakSuppressions();
    CoreFixtures::useToolkitTsanSuppressions();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto home = std::make_unique<CoreFixtures::TemporaryHome>("calidrex-header");
    if (home->path().empty())
        std::abort();
    int result = 0;
    {
        Tarvik::TServer app(argc, argv, QStringLiteral("CalidrexTest"), QStringLiteral("ReportHeaderTests"));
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
        result = RUN_ALL_TESTS();
        BrixControl::Testing::clearModalAnswerer();
    }
    return result;
}
