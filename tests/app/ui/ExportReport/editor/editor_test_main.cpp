// main() of the report editor tests: an application object with its context, caches, worker
// pool and task-queue threads in a temporary HOME, holding the collection manager and the
// material registry the editor finds; the English texts are read and every unexpected modal
// window fails the test.
#include "core/app/tserver.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/fixtures/core_qt_app.h"
#include "tests/fixtures/core_test_threads.h"
#include "tests/fixtures/test_children.h"
#include "tests/support/report/reporteditorfixture.h"

#include <gtest/gtest.h>

#include <QTranslator>
#include <QtGlobal>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    CoreFixtures::useToolkitLeakSuppressions();
    CoreFixtures::useToolkitTsanSuppressions();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto home = std::make_unique<CoreFixtures::TemporaryHome>("calidrex-report-editor");
    if (home->path().empty())
        std::abort();
    int result = 0;
    {
        Tarvik::TServer app(argc, argv, QStringLiteral("CalidrexTest"), QStringLiteral("ReportEditorTests"));
        app.createContext();
        app.installApplicationPointer();
        app.startContextThreads();
        app.createProcessers();
        ReportEditorTest::ensureApplicationCollections();
        QTranslator texts;
        if (texts.load(QStringLiteral(CALIDREX_BIN_DIR "/translations/Editor_en.qm")))
            QCoreApplication::installTranslator(&texts);
        BrixControl::Testing::installStrictAnswerer(
            [](const std::string& what) { ADD_FAILURE() << "unexpected modal window: " << what; });
        TestChildren::runRequestedChild();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
