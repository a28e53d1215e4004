// main() of the report property model tests: the application object (the model finds the
// library database among its children) with the program's English texts, in a temporary
// HOME, offscreen, numbers in the C locale.
#include "core/app/tserver.h"
#include "tests/fixtures/core_test_threads.h"
#include "tests/fixtures/test_children.h"
#include "tests/support/gui/qt_lsan_suppressions.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    CoreFixtures::useToolkitTsanSuppressions();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto home = std::make_unique<CoreFixtures::TemporaryHome>("calidrex-report-model");
    if (home->path().empty())
        std::abort();
    int result = 0;
    {
        Tarvik::TServer app(argc, argv, QStringLiteral("CalidrexTest"), QStringLiteral("ReportModelTests"));
        app.createContext();
        app.installApplicationPointer();
        QLocale::setDefault(QLocale::c());
        QTranslator english;
        if (!english.load(QStringLiteral(CALIDREX_BIN_DIR "/translations/Editor_en.qm"))) {
            std::fprintf(stderr, "The English texts (Editor_en.qm) are not built.\n");
            return 1;
        }
        QCoreApplication::installTranslator(&english);
        TestChildren::runRequestedChild();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
