// main() of the analysis result dock tests: an application object with its context, its task
// threads and free-time posting, the setting manager (in a temporary HOME), offscreen (the
// program's English texts are installed on every test program's application object).
#include "app/ui/settings/settingmanager.h"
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
    CoreFixtures::useToolkitTsanSuppressions();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto home = std::make_unique<CoreFixtures::TemporaryHome>("calidrex-analysis-result");
    if (home->path().empty())
        std::abort();
    int result = 0;
    {
        Tarvik::TServer app(argc, argv, QStringLiteral("CalidrexTest"), QStringLiteral("AnalysisResultTests"));
        app.createContext();
        app.installApplicationPointer();
        app.startContextThreads();
        app.createProcessers();
        new Tarvik::SettingManager(&app);
        TestChildren::runRequestedChild();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
