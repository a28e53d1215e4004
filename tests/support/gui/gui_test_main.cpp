// main() of every GUI test program: a QApplication on the offscreen platform, the font
// substitutes of the program and "DejaVu Sans" 9 pt as the application font (so text
// metrics are the same on every machine), and the widget library's strict answerer: a modal
// window that a test did not expect fails that test and is rejected, so no test can block.
// The program runs with a temporary home of its own unless its tests made one already, so
// the settings it writes never reach the user's, nor another test process running at once.
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "tests/fixtures/core_test_threads.h"
#include "tests/fixtures/test_children.h"
#include "tests/support/gui/qt_lsan_suppressions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen") {
        std::fprintf(stderr, "GUI tests run on the offscreen platform (QT_QPA_PLATFORM=offscreen).\n");
        return 2;
    }
    std::unique_ptr<CoreFixtures::TemporaryHome> home;
    if (!CoreFixtures::hasTemporaryHome())
        home = std::make_unique<CoreFixtures::TemporaryHome>("calidrex-gui-tests");
    QApplication app(argc, argv);
    Os::registerFontSubstitutes();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    BrixControl::Testing::installStrictAnswerer([](const std::string& message) { ADD_FAILURE() << message; });
    TestChildren::runRequestedChild();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
