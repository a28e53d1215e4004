// main() of the picture information tests: an application object with its context, free-time
// posting and the material registry, the collection manager with its working sets and the
// setting manager as its children (in a temporary HOME), offscreen.
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/material/materialtakedmanager.h"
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
    auto home = std::make_unique<CoreFixtures::TemporaryHome>("calidrex-picture-info");
    if (home->path().empty())
        std::abort();
    int result = 0;
    {
        Tarvik::TServer app(argc, argv, QStringLiteral("CalidrexTest"), QStringLiteral("PictureInfoTests"));
        app.createContext();
        app.installApplicationPointer();
        app.startContextThreads();
        app.createProcessers();
        auto* registry = new MaterialTakedManager;
        registry->setParent(&app);
        auto* collections = new CollectionManager;
        collections->setParent(&app);
        collections->initTakedCollections();
        new Tarvik::SettingManager(&app);
        TestChildren::runRequestedChild();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
