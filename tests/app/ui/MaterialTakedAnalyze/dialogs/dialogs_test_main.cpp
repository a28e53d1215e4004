// main() of the tests of the dialogs on copies of materials: an application object with its
// context and the material registry as its child (the compare dialog finds the registry
// there), offscreen, the program's fonts and the widget library's strict modal answerer.
#include "app/control/material/materialtakedmanager.h"
#include "core/app/tserver.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "tests/fixtures/core_test_threads.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QtGlobal>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto home = std::make_unique<CoreFixtures::TemporaryHome>("calidrex-picture-dialogs");
    if (home->path().empty())
        std::abort();
    qputenv("HOME", home->path().c_str());
    qputenv("XDG_DATA_HOME", (home->path() + "/data").c_str());
    qputenv("XDG_CONFIG_HOME", (home->path() + "/config").c_str());
    int result = 0;
    {
        Tarvik::TServer app(argc, argv, QStringLiteral("CalidrexTest"), QStringLiteral("PictureDialogTests"));
        app.createContext();
        app.installApplicationPointer();
        app.startContextThreads();
        app.createProcessers();
        Os::registerFontSubstitutes();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        auto* registry = new MaterialTakedManager;
        registry->setParent(&app);
        BrixControl::Testing::installStrictAnswerer([](const std::string& message) { ADD_FAILURE() << message; });
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
