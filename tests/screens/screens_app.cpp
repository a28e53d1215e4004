// The main frame (normal start, tool mode started by the inspection application, a long task
// behind the cover page), the language change prompt and the start's messages about a library
// that cannot be used.
#include "app/control/library/collection/collectionmanager.h"
#include "app/ui/MaterialTakedAnalyze/moduletabbar.h"
#include "app/ui/mainframe/coverpage.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/mainframe/inspectorworkfile.h"
#include "app/ui/mainframe/languagechangedhintdialog.h"
#include "core/app/appcontext.h"
#include "core/app/tserver.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/screens/gallery.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

using namespace Tarvik;

namespace {

// The frame over a work collection, in the gallery's home folder; the start's mode, launcher
// and window index as given, put back when the frame goes.
class GalleryFrame : public EditorMainFrame
{
public:
    GalleryFrame(Screens::GalleryContext& context, int mode, int launchedFrom, int windowIndex)
        : m_previousHome(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", (context.homePath() + QStringLiteral("data")).toUtf8());
        AppContext* appContext = applicationPointer()->context();
        m_previous[0] = appContext->mode;
        m_previous[1] = appContext->launchedFrom;
        m_previous[2] = appContext->commandLine.windowIndex;
        appContext->mode = mode;
        appContext->launchedFrom = launchedFrom;
        appContext->commandLine.windowIndex = windowIndex;
        m_collections = new CollectionManager();
        m_collections->setObjectName(QStringLiteral("CollectionManager"));
        m_collections->setParent(applicationPointer());
        m_collections->initTakedCollections();
        // The program's icon, as start-up sets it, in the title bar.
        m_previousIcon = QApplication::windowIcon();
        QApplication::setWindowIcon(BrandkitSpace::Brandkit::getSoftwareIcon());
        init();
        resize(1366, 768);
    }
    ~GalleryFrame() override
    {
        AppContext* appContext = applicationPointer()->context();
        appContext->mode = m_previous[0];
        appContext->launchedFrom = m_previous[1];
        appContext->commandLine.windowIndex = m_previous[2];
        delete m_collections;
        QApplication::setWindowIcon(m_previousIcon);
        if (m_previousHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_previousHome);
    }

    // The note a start on a file that is not on disk shows.
    void reportMissing(const QStringList& files) { reportMissingStartFiles(files); }
    // The note of a start whose work file cannot be read, beside a path that is not there.
    void reportUnreadWorkFile(const QString& workFile, const QString& missing)
    {
        WorkFileProblem problem{WorkFileProblem::NotJson,
                                QStringLiteral("its \"data\" text: unterminated array at character 17")};
        reportStartProblems({missing}, {workFileProblemText(workFile, problem)});
    }

private:
    QByteArray m_previousHome;
    QIcon m_previousIcon;
    int m_previous[3] = {};
    CollectionManager* m_collections = nullptr;
};

LanguageChangedHintDialog* prompt(QLocale::Language language, int script)
{
    auto* dialog = new LanguageChangedHintDialog(language, script);
    dialog->adjustSize();
    return dialog;
}

// The error dialog the start shows about the library, as it shows it (dialog size 1).
QWidget* libraryMessage(const QString& text)
{
    return BrixControl::CModalTipDialog::createMessageDialog(BrixControl::Testing::ModalKind::Error, text, 1, nullptr);
}

const bool appRegistered = [] {
    Screens::registerScreen(QStringLiteral("EditorMainFrame"), QStringLiteral("normal"),
                            [](Screens::GalleryContext& context) { return new GalleryFrame(context, 0, 2, 0); });
    Screens::registerScreen(QStringLiteral("EditorMainFrame"), QStringLiteral("tool-inspector"),
                            [](Screens::GalleryContext& context) { return new GalleryFrame(context, 1, 0, 3); });
    // Tool mode started on a picture that is not on disk.
    Screens::registerScreen(QStringLiteral("EditorMainFrame"), QStringLiteral("tool-missing-file"),
                            [](Screens::GalleryContext& context) {
        auto* frame = new GalleryFrame(context, 1, 0, 3);
        frame->show();
        frame->reportMissing({context.homePath() + QStringLiteral("pictures/IR_9999.jpg")});
        QCoreApplication::processEvents(); // the note comes once the window is up
        return frame;
    });
    // Tool mode started from the inspection application on a work file that cannot be read.
    Screens::registerScreen(QStringLiteral("EditorMainFrame"), QStringLiteral("tool-work-file-unread"),
                            [](Screens::GalleryContext& context) {
        auto* frame = new GalleryFrame(context, 1, 0, 3);
        frame->show();
        frame->reportUnreadWorkFile(context.homePath() + QStringLiteral("inspection/work.json"),
                                    context.homePath() + QStringLiteral("pictures/IR_9999.jpg"));
        QCoreApplication::processEvents(); // the note comes once the window is up
        return frame;
    });
    Screens::registerScreen(QStringLiteral("EditorMainFrame"), QStringLiteral("cover"), [](Screens::GalleryContext& context) {
        auto* frame = new GalleryFrame(context, 0, 2, 0);
        // The cover as a task shows it, its ring at 40 %.
        CoverPage* cover = frame->coverPage();
        cover->setFixedSize(frame->size());
        cover->progressBar()->setPercentage(40);
        cover->raise();
        cover->show();
        return frame;
    });
    Screens::registerScreen(QStringLiteral("CoverPage"), QStringLiteral("export-cancellable"),
                            [](Screens::GalleryContext& context) {
                                auto* frame = new GalleryFrame(context, 0, 2, 0);
                                // An export behind the cover, half done, with its Cancel button.
                                CoverPage* cover = frame->coverPage();
                                cover->setFixedSize(frame->size());
                                cover->progressBar()->setPercentage(50);
                                cover->cancelButton()->show();
                                cover->raise();
                                cover->show();
                                return frame;
                            });
    // The module buttons with the live camera's, whose name needs more than 80 pixels.
    Screens::registerScreen(QStringLiteral("ModuleTabBar"), QStringLiteral("with-live-camera"), [](Screens::GalleryContext&) {
        auto* bar = new ModuleTabBar;
        for (const char* key : {"MaterialLibraryvkYVbtYqM", "MaterialAnalysisFVDWaXdAy", "ReportButton", "UVC_AnalysisName"})
            bar->addTab(QCoreApplication::translate("Tarvik::EditorMainFrame", key));
        bar->setCurrentIndex(3);
        bar->resize(bar->sizeHint().width(), 40);
        return bar;
    });
    Screens::registerScreen(QStringLiteral("LanguageChangedHintDialog"), QStringLiteral("english"),
                            [](auto&) { return prompt(QLocale::English, 0); });
    Screens::registerScreen(QStringLiteral("LanguageChangedHintDialog"), QStringLiteral("chinese-simplified"),
                            [](auto&) { return prompt(QLocale::Chinese, QLocale::SimplifiedHanScript); });
    Screens::registerScreen(QStringLiteral("LanguageChangedHintDialog"), QStringLiteral("chinese-traditional"),
                            [](auto&) { return prompt(QLocale::Chinese, QLocale::TraditionalHanScript); });
    Screens::registerScreen(QStringLiteral("LanguageChangedHintDialog"), QStringLiteral("german"),
                            [](auto&) { return prompt(QLocale::German, 0); });
    // The start's messages about a library database it cannot use: each names the file and
    // what is wrong with it (a damaged file with the check's first finding).
    const QString database = QStringLiteral("/home/inspector/.local/share/Calidrex/CalidrexAnalyzer/db/CollectionDatabase.db");
    Screens::registerScreen(QStringLiteral("LibraryDatabaseMessage"), QStringLiteral("damaged"), [database](auto&) {
        return libraryMessage(QCoreApplication::translate("QObject", "TheLibraryDatabaseIsDamaged%1Found%2Msg")
                                  .arg(database, QStringLiteral("Tree 4 page 9 cell 0: invalid page number 4093 "
                                                                "Page 7 is never used")));
    });
    Screens::registerScreen(QStringLiteral("LibraryDatabaseMessage"), QStringLiteral("read-only"), [database](auto&) {
        return libraryMessage(QCoreApplication::translate("QObject", "TheLibraryDatabaseIsReadOnlyMsg").arg(database));
    });
    Screens::registerScreen(QStringLiteral("LibraryDatabaseMessage"), QStringLiteral("cannot-open"), [database](auto&) {
        return libraryMessage(QCoreApplication::translate("QObject", "TheLibraryDatabaseCannotBeOpened%1Why%2Msg")
                                  .arg(database, QStringLiteral("file is not a database")));
    });
    return true;
}();

} // namespace
