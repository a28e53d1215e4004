// main() of the main frame's tests: the program's application object with its context (the
// worker group, the mode and the command line the frame reads), HOME, the XDG folders and the
// public folder in a temporary folder (the settings store, the temporary folders), and the
// widget set's strict modal answerer.
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "tests/fixtures/core_qt_app.h"
#include "tests/fixtures/core_test_threads.h"
#include "tests/fixtures/test_children.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

int main(int argc, char** argv)
{
    CoreFixtures::useToolkitLeakSuppressions();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CoreFixtures::useToolkitTsanSuppressions();
    const CoreFixtures::TemporaryHome home("calidrex-frame");
    if (home.path().empty())
        return 1;
    int result = 0;
    {
        Tarvik::TServer app(argc, argv, QStringLiteral("Calidrex"), QStringLiteral("FrameTests"));
        app.installApplicationPointer();
        app.createContext();
        // The public folder (temporary folders, the material clipboard) as start-up sets it.
        LocationsSetting::setPublicUsersDir(QString::fromStdString(home.path()) + QStringLiteral("/public/"));
        Os::registerFontSubstitutes();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        BrixControl::Testing::installStrictAnswerer([](const std::string& message) { ADD_FAILURE() << message; });
        TestChildren::runRequestedChild();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
