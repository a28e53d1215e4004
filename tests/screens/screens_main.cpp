// The screen gallery program: screens DIR [--ts FILE] [--selftest] [--only TEXT]
// Draws every registered window state into DIR (pictures, report.txt, index.html) on the
// offscreen platform with the DejaVu fonts, device pixel ratio 1 and English texts; exits 1
// when a check fails.
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/startup/language.h"
#include "core/startup/startup.h"
#include "platform/brixcontrol/brixcontrol.h"
#include "platform/os/osservices.h"
#include "tests/fixtures/core_test_threads.h"
#include "tests/screens/gallery.h"
#include "tests/screens/translations_keys.h"
#include "tests/support/gui/qt_lsan_suppressions.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    // Settings and records in a home of the gallery's own: the states set library folders
    // and paths that must neither reach the user's settings nor be read back by the next run
    // (one stopped before restoring them left a folder that no longer exists).
    const CoreFixtures::TemporaryHome home("calidrex-screens");
    // The application object of the program, so that windows find the library's managers
    // that a gallery state sets up; named as a plain application would be.
    const QString name = QFileInfo(QString::fromLocal8Bit(argv[0])).baseName();
    Tarvik::TServer app(argc, argv, QString(), name);
    app.installApplicationPointer();
    // The data root (logs, temporary files, templates, logos) lies in that home too: without
    // one the windows drawn before a state sets its own wrote below the working folder.
    LocationsSetting::setPublicUsersDir(QString::fromStdString(home.path()) + QStringLiteral("/data/"));
    // Its context gives the windows the worker pool and the thumbnail cache (the local
    // folder views show real thumbnails).
    app.createContext();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    Screens::RunOptions options;
    options.tsFile = QStringLiteral(CALIDREX_SOURCE_DIR "/translations/CalidrexAnalyzer_en.ts");
    options.lupdate = QStringLiteral(CALIDREX_LUPDATE);
    options.sourceFolders = Screens::programSourceFolders(QStringLiteral(CALIDREX_SOURCE_DIR));
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--ts") && i + 1 < args.size())
            options.tsFile = args[++i];
        else if (arg == QLatin1String("--only") && i + 1 < args.size())
            options.only = args[++i];
        else if (arg == QLatin1String("--selftest"))
            options.selfTest = true;
        else if (!arg.startsWith(QLatin1String("--")) && options.outputDir.isEmpty())
            options.outputDir = arg;
        else {
            std::fprintf(stderr, "usage: screens DIR [--ts FILE] [--selftest] [--only TEXT]\n");
            return 2;
        }
    }
    if (options.outputDir.isEmpty()) {
        std::fprintf(stderr, "usage: screens DIR [--ts FILE] [--selftest] [--only TEXT]\n");
        return 2;
    }

    // The program's look: its fonts, its style plug-in when built, the widget library's sheet.
    Os::registerFontSubstitutes();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QCoreApplication::addLibraryPath(QStringLiteral(CALIDREX_BIN_DIR));
    if (QStyle* style = QStyleFactory::create(QStringLiteral("CQestaStyle")))
        QApplication::setStyle(style);
    // The sheet the program draws its windows with; no window of the gallery gets one of its
    // own.
    app.setStyleSheet(programStyleSheet());
    // A window that opens a modal dialog while it is drawn must not block the gallery.
    static QStringList unexpected;
    BrixControl::Testing::installStrictAnswerer([](const std::string& message) {
        unexpected << QString::fromStdString(message);
        std::fprintf(stderr, "FAIL %s\n", message.c_str());
    });
    options.textsLoaded = [] { handWidgetLibraryTexts(QLocale::English); };

    QStringList failures;
    const int failed = Screens::runGallery(options, &failures) + unexpected.size();
    std::fprintf(stderr, "screens: %s\n", failed ? "checks failed" : "all checks passed");
    return failed ? 1 : 0;
}

