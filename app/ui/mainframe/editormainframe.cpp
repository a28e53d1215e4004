/*
 * Builds the main window: a frameless title bar over a tab widget with one page per module,
 * steered by a separate module bar that shares the tabs' indices. Modules enter through
 * addModuleTab(); costly ones first stand in as blank pages, and tabWindowAt() swaps the real
 * window in when somebody asks for it. init() runs in a fixed order: form, frameless helper,
 * shared file list scene, module tabs with their start files, signal connections, then placement
 * on the screen. Both ways of closing end in closeEvent(), which asks the modules through
 * confirmQuit() and stores the geometry that placeWindow() reads on the next start.
 */
#include "app/ui/mainframe/editormainframe.h"

#include "app/control/analysis/export/CoverPageHost.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/ui/ExportReport/editor/exportreporttabwindow.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/fileanalysistabwindow.h"
#include "app/ui/MaterialTakedAnalyze/fileanalyzewidgetcontrol.h"
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"
#include "app/ui/MaterialTakedAnalyze/moduletabbar.h"
#include "app/ui/mainframe/coverpage.h"
#include "app/ui/mainframe/framelessgeometry.h"
#include "app/ui/mainframe/framelesshelper.h"
#include "app/ui/mainframe/inspectorworkfile.h"
#include "app/ui/mainframe/languagechangedhintdialog.h"
#include "app/ui/mainframe/tabwindow.h"
#include "app/ui/materialsMgmt/materialmagmttabwindow.h"
#include "app/ui/materialsMgmt/matemagthumbnailwidget.h"
#include "app/ui/settings/settingdialog.h"
#include "app/ui/uvcAnalyze/uvcanalyztabwindow.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/settings/basesetting.h"
#include "core/settings/customsetting.h"
#include "core/startup/startup.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

#ifndef CALIDREX_USER_MANUAL_URL
#define CALIDREX_USER_MANUAL_URL ""
#endif

// Q_INIT_RESOURCE declares an external function, so it has to be expanded outside any namespace.
// That is why this wrapper stands above namespace Tarvik and the constructor calls it.
static void initMainFrameResources()
{
    Q_INIT_RESOURCE(mainframe);
}

namespace Tarvik {

// The title bar's buttons show their picture at 24 x 24 as the button's own icon, which the
// widget set keeps through hover, press and enabling.
static void setButtonIcon(BrixControl::CIconPushButton* button, const QString& path)
{
    button->setIconSize(QSize(24, 24));
    button->setNormalIcon(path);
}

// The window's form: the title bar over the module tab widget.
class Ui_EditorMainFrameClass
{
public:
    QGridLayout* gridLayout = nullptr;
    QFrame* backFrame = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* MainTitle = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* pLogoLabel = nullptr;
    QHBoxLayout* menuBarLayout = nullptr;
    ModuleTabBar* pModuleTabBar = nullptr;
    BrixControl::CLabel* ShowLabel = nullptr;
    BrixControl::CIconPushButton* pUserManualBtn = nullptr;
    BrixControl::CIconPushButton* pSettingBtn = nullptr;
    QFrame* line = nullptr;
    BrixControl::CIconPushButton* pMinWinBtn = nullptr;
    BrixControl::CIconPushButton* pMaxWinBtn = nullptr;
    BrixControl::CIconPushButton* pCloseWinBtn = nullptr;
    QTabWidget* MainTab = nullptr;

    // Creates the widgets from the outside in. Each gets a parent or enters a layout that gives it
    // one, so Qt deletes them with the frame and this class needs no destructor.
    void setupUi(QWidget* frame)
    {
        // The frame's constructor has already set the name "EditorMainFrame", so this fallback
        // applies just to a frame that arrives unnamed.
        if (frame->objectName().isEmpty())
            frame->setObjectName(QStringLiteral("EditorMainFrameClass"));
        // A provisional size; placeWindow() sets the real geometry once the module tabs are in.
        frame->resize(732, 800);
        frame->setAutoFillBackground(false);
        gridLayout = new QGridLayout(frame);
        gridLayout->setSpacing(0);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setContentsMargins(0, 0, 0, 0);
        backFrame = new QFrame(frame);
        backFrame->setObjectName(QStringLiteral("backFrame"));
        backFrame->setFrameShape(QFrame::NoFrame);
        backFrame->setFrameShadow(QFrame::Plain);
        backFrame->setLineWidth(0);
        verticalLayout = new QVBoxLayout(backFrame);
        verticalLayout->setSpacing(0);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setContentsMargins(0, 0, 0, 0);

        MainTitle = new QFrame(backFrame);
        MainTitle->setObjectName(QStringLiteral("MainTitle"));
        MainTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        MainTitle->setMinimumSize(QSize(0, 40));
        // Equal minimum and maximum heights pin the bar to 40 pixels while its width stays free.
        MainTitle->setMaximumSize(QSize(16777215, 40));
        MainTitle->setFrameShape(QFrame::NoFrame);
        MainTitle->setFrameShadow(QFrame::Plain);
        MainTitle->setLineWidth(1);
        horizontalLayout_2 = new QHBoxLayout(MainTitle);
        horizontalLayout_2->setSpacing(4);
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        horizontalLayout_2->setContentsMargins(20, 0, 4, 0);
        pLogoLabel = new QLabel(MainTitle);
        pLogoLabel->setObjectName(QStringLiteral("pLogoLabel"));
        pLogoLabel->setFixedSize(24, 24);
        pLogoLabel->setScaledContents(true);
        horizontalLayout_2->addWidget(pLogoLabel);
        horizontalLayout_2->addItem(new QSpacerItem(24, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        menuBarLayout = new QHBoxLayout();
        menuBarLayout->setSpacing(0);
        menuBarLayout->setObjectName(QStringLiteral("menuBarLayout"));
        // The layout's own margins are read back so that just the left one becomes 0; the other
        // three keep what the style gave them.
        const QMargins defaults = menuBarLayout->contentsMargins();
        menuBarLayout->setContentsMargins(0, defaults.top(), defaults.right(), defaults.bottom());
        pModuleTabBar = new ModuleTabBar(MainTitle);
        pModuleTabBar->setObjectName(QStringLiteral("pModuleTabBar"));
        pModuleTabBar->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        menuBarLayout->addWidget(pModuleTabBar);
        ShowLabel = new BrixControl::CLabel(MainTitle);
        ShowLabel->setObjectName(QStringLiteral("ShowLabel"));
        ShowLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        ShowLabel->setMinimumHeight(32);
        ShowLabel->setMaximumHeight(32);
        menuBarLayout->addWidget(ShowLabel);
        horizontalLayout_2->addLayout(menuBarLayout);
        // The expanding spacer takes the spare width, which keeps the logo and module bar at the
        // left and the buttons at the right edge.
        horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        pUserManualBtn = new BrixControl::CIconPushButton(MainTitle);
        pUserManualBtn->setObjectName(QStringLiteral("pUserManualBtn"));
        pUserManualBtn->setFixedSize(24, 24);
        horizontalLayout_2->addWidget(pUserManualBtn);
        pSettingBtn = new BrixControl::CIconPushButton(MainTitle);
        pSettingBtn->setObjectName(QStringLiteral("pSettingBtn"));
        pSettingBtn->setFixedSize(24, 24);
        horizontalLayout_2->addWidget(pSettingBtn);
        line = new QFrame(MainTitle);
        line->setObjectName(QStringLiteral("line"));
        line->setFixedSize(1, 24);
        line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        line->setStyleSheet(QStringLiteral("background-color: rgba(179, 179, 179, 102);"));
        line->setLineWidth(0);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        horizontalLayout_2->addWidget(line);
        pMinWinBtn = new BrixControl::CIconPushButton(MainTitle);
        pMinWinBtn->setObjectName(QStringLiteral("pMinWinBtn"));
        setButtonIcon(pMinWinBtn, QStringLiteral(":/Editor/Button/Images/Button/window_min.svg"));
        horizontalLayout_2->addWidget(pMinWinBtn);
        pMaxWinBtn = new BrixControl::CIconPushButton(MainTitle);
        pMaxWinBtn->setObjectName(QStringLiteral("pMaxWinBtn"));
        pMaxWinBtn->setMinimumSize(QSize(0, 0));
        pMaxWinBtn->setMaximumSize(QSize(16777215, 16777215));
        setButtonIcon(pMaxWinBtn, QStringLiteral(":/Editor/Button/Images/Button/window_max.svg"));
        horizontalLayout_2->addWidget(pMaxWinBtn);
        pCloseWinBtn = new BrixControl::CIconPushButton(MainTitle);
        pCloseWinBtn->setObjectName(QStringLiteral("pCloseWinBtn"));
        setButtonIcon(pCloseWinBtn, QStringLiteral(":/Editor/Button/Images/Button/window_close.svg"));
        horizontalLayout_2->addWidget(pCloseWinBtn);
        verticalLayout->addWidget(MainTitle);

        MainTab = new QTabWidget(backFrame);
        MainTab->setObjectName(QStringLiteral("MainTab"));
        MainTab->setTabPosition(QTabWidget::North);
        MainTab->setIconSize(QSize(24, 24));
        verticalLayout->addWidget(MainTab);
        gridLayout->addWidget(backFrame, 0, 0);

        retranslateUi(frame);
        MainTab->setCurrentIndex(-1);
        // Matches slots to children by object name, so it has to come after the names above are
        // set.
        QMetaObject::connectSlotsByName(frame);
    }

    // Runs at the end of setupUi(), once the widgets it writes to exist. init() later replaces the
    // window title with the application's name.
    void retranslateUi(QWidget* frame)
    {
        frame->setWindowTitle(QCoreApplication::translate("EditorMainFrameClass", "EditorMainFrame"));
        pLogoLabel->setText(QString());
        pMinWinBtn->setToolTip(QCoreApplication::translate("EditorMainFrameClass", "Minimize"));
        pCloseWinBtn->setToolTip(QCoreApplication::translate("EditorMainFrameClass", "QBZjHyJHmsJHnsBnOr"));
    }
};

// The frame's cover page as the export writers' host.
class FrameCoverHost : public CoverPageHost
{
public:
    explicit FrameCoverHost(EditorMainFrame* frame) : m_frame(frame) {}
    void runOnCoverPage(std::function<void()> job) override { m_frame->runOnCoverPage(std::move(job)); }
    void runOnCoverPage(std::function<void()> job, std::function<void()> onCancel) override
    {
        m_frame->runOnCoverPage(std::move(job), std::move(onCancel));
    }
    // A negative percentage is raised to 0 before the cast: quint64(-1) would wrap to
    // 18446744073709551615 instead of meaning no progress.
    void setCoverPageProgress(int percent) override { m_frame->setCoverPageProgress(quint64(std::max(0, percent))); }

private:
    // Not owned. The frame holds this host through its private data and takes it out of
    // CoverPageHost before destroying it, so the pointer stays valid for the host's lifetime.
    EditorMainFrame* m_frame;
};

// Only coverHost is owned here. The raw pointers are objects constructed with the frame as parent,
// so dropping this struct does not delete them.
struct EditorMainFramePrivate
{
    std::unique_ptr<FrameCoverHost> coverHost;
    CoverPage* coverPage = nullptr;
    SettingDialog* settingDialog = nullptr;
    ::FramelessHelper* frameless = nullptr;
    // Pages of modules not built yet, each with what builds its window; the page stands in
    // the tab widget until the module is shown or asked for.
    std::map<QWidget*, EditorMainFrame::DeferredBuild> deferredTabs;
};

namespace {

// The frame constructed last. It is null before the first one exists and after that one is
// destroyed, so users of instance() have to test it.
EditorMainFrame* g_mainFrame = nullptr;

// noquote() keeps qInfo() from putting quotation marks around the text, so the log line reads as
// plain words.
void logSuccess(const char* text)
{
    qInfo().noquote() << "[SUCC]" << text;
}

// The tool tip of a module's tab and the text of its bar button (empty: no button).
struct ModuleTexts
{
    // Kept apart from the bar text because the two can differ, as they do for UVC_ANALYSIS.
    QString toolTip;
    QString barText;
};

} // namespace

// The form is not built here: ui stays null until setupForm() runs, which is why the accessors and
// event() test it. The cover page and its host exist from the start, so runOnCoverPage() does not
// depend on init().
EditorMainFrame::EditorMainFrame()
    : QWidget(nullptr, Qt::FramelessWindowHint), d(std::make_unique<EditorMainFramePrivate>())
{
    // Registers the compiled-in images before any ":/Editor/..." path is used. Resources linked
    // from a static library are not found without this call.
    initMainFrameResources();
    setObjectName(QStringLiteral("EditorMainFrame"));
    d->coverPage = new CoverPage(this);
    d->coverHost = std::make_unique<FrameCoverHost>(this);
    CoverPageHost::setCurrent(d->coverHost.get());
    g_mainFrame = this;
}

EditorMainFrame::~EditorMainFrame()
{
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
    // The host is about to be destroyed with d, so the registered pointer must go first. The
    // comparison leaves a host alone that something else has registered since.
    if (CoverPageHost::current() == d->coverHost.get())
        CoverPageHost::setCurrent(nullptr);
    // The pages go with the children after this body: their tab changes reach no slot here.
    if (ui) {
        QObject::disconnect(ui->MainTab, nullptr, this, nullptr);
        QObject::disconnect(ui->pModuleTabBar, nullptr, this, nullptr);
    }
    d.reset();
    // The material clipboard's folder of this process; never anything outside the
    // temporary root.
    const QString clipboard = QDir::cleanPath(LocationsSetting::clipTempDir());
    const QString root = QDir::cleanPath(LocationsSetting::tempRootDir());
    // Both paths were cleaned first, so ".." cannot slip past the prefix test. The added slash
    // makes it a match on whole folder names: with the root /tmp/app, /tmp/app/clip is removed,
    // while /tmp/app2/clip and /tmp/app itself are kept. A relative root or "/" rules the removal
    // out altogether.
    if (QDir::isAbsolutePath(root) && root != QLatin1String("/") && clipboard.startsWith(root + QLatin1Char('/')) && QDir(clipboard).exists())
        QDir(clipboard).removeRecursively();
}

EditorMainFrame* EditorMainFrame::instance()
{
    return g_mainFrame;
}

// Can be called repeatedly: init(), addModuleTab() and tabs() each call it, and whichever comes
// first builds the form.
void EditorMainFrame::setupForm()
{
    if (ui)
        return;
    ui = std::make_unique<Ui_EditorMainFrameClass>();
    ui->setupUi(this);
}

// The signal connections come after the tabs on purpose. The first page added becomes current and
// makes MainTab emit currentChanged; with onCurrentTabChanged() already connected, that would call
// onTabShow() on a module still being set up.
void EditorMainFrame::init()
{
    logSuccess("EditorMainFrame init begin.");
    setupForm();

    setWindowTitle(contextApplicationName());
    setWindowIcon(QApplication::windowIcon());
    ui->pLogoLabel->setPixmap(windowIcon().pixmap(ui->pLogoLabel->size()));
    // The module bar in the title takes the place of the tab widget's own bar, which stays hidden
    // but still does the page bookkeeping.
    ui->MainTab->tabBar()->hide();
    setButtonIcon(ui->pUserManualBtn, QStringLiteral(":/Editor/Button/Images/Button/help.svg"));
    ui->pUserManualBtn->setToolTip(tr("UserManual"));
    setButtonIcon(ui->pSettingBtn, QStringLiteral(":/Editor/Button/Images/Button/setting.svg"));
    ui->pSettingBtn->setToolTip(tr("SetButton"));

    // Keeps a repeated call from making a second helper and connecting the maximise and minimise
    // buttons twice.
    if (!d->frameless) {
        d->frameless = new ::FramelessHelper(this);
        d->frameless->setResizeMargins(QMargins(3, 3, 3, 3));
        d->frameless->setMaximizedMargins(QMargins(3, 3, 3, 3));
        d->frameless->setTitleBar(ui->MainTitle);
        d->frameless->addCaptionWidget(ui->pLogoLabel);
        connect(ui->pMaxWinBtn, &QPushButton::clicked, d->frameless, &::FramelessHelper::onMaximizeActionTriggered);
        connect(ui->pMinWinBtn, &QPushButton::clicked, d->frameless, &::FramelessHelper::onMinimizeActionTriggered);
    }

    // One scene is shared by the library's thumbnails and the analysis module. It has to exist
    // before initModuleTabs(), which hands it to the one and captures it for the other.
    m_fileListScene = new FileListScene(this);

    logSuccess("Tabs init begin.");
    initModuleTabs();
    // Demonstrations and tests show the live camera module after the other tabs.
    if (CustomSetting::instance().isUvcAnalyzTabEnabled())
        initUvcAnalyzTab();
    logSuccess("Tabs init finished.");

    // The tab widget and the module bar drive each other through this connection and the one from
    // signalCurrentTabChanged below. The loop ends because QTabWidget emits nothing when it is set
    // to the index it already shows. Both sides pass bare indices, so button n has to stand for
    // tab n.
    connect(ui->MainTab, &QTabWidget::currentChanged, ui->pModuleTabBar, &ModuleTabBar::setCurrentIndex);
    connect(ui->MainTab, &QTabWidget::currentChanged, this, &EditorMainFrame::onCurrentTabChanged);
    connect(ui->pModuleTabBar, &ModuleTabBar::signalTabLeaved, this, &EditorMainFrame::onTabLeaved);
    connect(ui->pModuleTabBar, &ModuleTabBar::signalCurrentTabChanged, ui->MainTab, &QTabWidget::setCurrentIndex);
    connect(ui->pCloseWinBtn, &QPushButton::clicked, this, &EditorMainFrame::onWillQuitClient);
    connect(ui->pUserManualBtn, &QPushButton::clicked, this, &EditorMainFrame::onOpenUserManual);
    connect(ui->pSettingBtn, &QPushButton::clicked, this, &EditorMainFrame::onOpenSettingDialog);

    // The tab widget took its first page as current before the connections above were made, so the
    // bar has not heard of it and its first button is checked by hand.
    if (ui->pModuleTabBar->count() > 0)
        ui->pModuleTabBar->button(0)->setChecked(true);
    // Once the module tabs are in: their layouts give the window its minimum size.
    placeWindow(AppearanceSetting().widowsGeomerty());
    logSuccess("EditorMainFrame init finished.");
}

// Restores the saved geometry, or picks a first one, and makes sure it fits the screen it lands
// on. A null array and bytes that restoreGeometry() refuses are both treated as a first start.
void EditorMainFrame::placeWindow(const QByteArray& saved)
{
    // What the window opens with on a screen that has room: the size the program's windows
    // are laid out for.
    const QSize preferred(1366, 860);
    // Style and layout are settled first, because the minimum size read below depends on both and
    // could otherwise be out of date.
    ensurePolished();
    if (layout())
        layout()->activate();
    // expandedTo() takes the larger value of each dimension: a minimum of 0 x 0 and a hint of 900
    // x 600 give 900 x 600.
    const QSize minimum = minimumSize().expandedTo(minimumSizeHint());
    const bool restored = !saved.isNull() && restoreGeometry(saved);
    // The window's centre decides its screen. A restored window is judged by its normal geometry,
    // since its current one may be the maximised size. A centre on no screen, as after a monitor
    // was unplugged, gives null and falls back to the primary screen.
    const QScreen* on = QGuiApplication::screenAt(restored ? normalGeometry().center() : geometry().center());
    if (!on)
        on = QGuiApplication::primaryScreen();
    // Without any screen the rectangle is null and therefore not valid, and the window stays as it
    // is.
    const QRect workArea = on ? on->availableGeometry() : QRect();
    if (!workArea.isValid())
        return;
    if (!restored) {
        setGeometry(Frameless::firstWindowGeometry(workArea, preferred, minimum));
        return;
    }
    const bool enlarged = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    const QRect normal = enlarged ? normalGeometry() : geometry();
    const QRect fitted = Frameless::fitIntoWorkArea(normal, workArea, minimum);
    // A maximised window comes back to this geometry when it is restored (event()).
    m_normalGeometry = fitted;
    // An enlarged window is not resized here; its fitted rectangle is only remembered for the
    // moment it is restored. A normal window whose place already fits is left untouched.
    if (!enlarged && fitted != normal)
        setGeometry(fitted);
}

// Tabs are added in the order of their buttons: library, analysis, report. Tool mode has no
// library, so analysis becomes tab 0 there. The report tab is added only when there is a working
// set and launchedFrom() is not 1.
void EditorMainFrame::initModuleTabs()
{
    const bool toolMode = TServer::mode() == 1;
    if (!toolMode) {
        auto* library = new MaterialMagmtTabWindow(this);
        addModuleTab(library, QStringLiteral("MATERIAL_MGMT"), QIcon());
        MaterialMagmtWidgetMag* manager = MaterialMagmtWidgetMag::installInto(library);
        if (m_fileListScene && manager && manager->thumbnailWidget())
            manager->thumbnailWidget()->setFileListScene(m_fileListScene);
        logSuccess("MaterialsMgmt Tab Finished.");
    }

    // The builder may run long after this method has returned. A QPointer turns null if the scene
    // has been deleted by then, where a plain pointer would dangle.
    QPointer<FileListScene> scene = m_fileListScene;
    // One builder serves both ways in: place is either addModuleTab() at start or the page swap in
    // buildDeferredTab(). It has to be called before initModule(), so that the module is set up
    // while already in the tab widget.
    auto buildAnalysis = [scene](const std::function<void(TabWindow*)>& place) {
        logSuccess("FileAnalysisTab Tab Begin.");
        auto* analysis = new FileAnalysisTabWindow;
        place(analysis);
        analysis->initModule();
        if (scene && analysis->controller())
            analysis->controller()->setFileListScene(scene);
        logSuccess("FileAnalysisTab Tab Finished.");
    };
    // The analysis module is built when it is first shown or asked for, or when the working
    // set starts loading materials (its page shows that batch's progress); in tool mode it is
    // the first module and built at once.
    CollectionManager* collections = findCollectionManager();
    TakedCollection* workingSet = collections ? collections->getWorkCollection() : nullptr;
    // Without a working set there is no batch signal that could trigger a later build, so the
    // module is built now in that case too.
    if (toolMode || !workingSet) {
        buildAnalysis([this](TabWindow* analysis) { addModuleTab(analysis, QStringLiteral("FILE_ANALYSIS"), QIcon()); });
    } else {
        addDeferredModuleTab(QStringLiteral("FILE_ANALYSIS"), buildAnalysis);
        logSuccess("FileAnalysisTab Tab deferred until first needed.");
        // The frame is the context object, so the connection ends with it. Looking the tab up by
        // name is what builds the module here.
        connect(workingSet, &TakedCollection::signalMaterialsBatchParseBegin, this, [this](muint32 count) {
            // Once the module is built, later batches reach it through its own connection; passing
            // them on here as well would deliver each one twice.
            if (!isDeferredTab(QStringLiteral("FILE_ANALYSIS")))
                return;
            // The page's own connection is made while this signal is delivered, so it is
            // handed the batch here.
            auto* analysis = qobject_cast<FileAnalysisTabWindow*>(tabWindowByName(QStringLiteral("FILE_ANALYSIS")));
            if (analysis && analysis->controller() && analysis->controller()->pictureController())
                analysis->controller()->pictureController()->onMaterialBatchParseBegin(count);
        });
    }

    // Comes before the early return below, so the user is told about unused start files even when
    // there is no working set.
    showUnusedStartFilesNotice();
    if (!collections || !collections->getWorkCollection())
        return;
    if (toolMode)
        addStartMaterials();

    // The report editor is built when it is first shown or asked for (a basket, a page sent
    // from the analysis, the preferences): it is not on the first window.
    if (TServer::launchedFrom() != 1) {
        addDeferredModuleTab(QStringLiteral("EXPORT_REPORT"), [this](const std::function<void(TabWindow*)>& place) {
            logSuccess("ExportReportTab Tab Begin.");
            auto* report = new ExportReportTabWindow;
            // Set before initModule(), so a call to exportReportTabWindow() during the build
            // already gets this window.
            m_reportTab = report;
            place(report);
            report->initModule();
            logSuccess("ExportReportTab Tab Finished.");
        });
        logSuccess("ExportReportTab Tab deferred until first needed.");
    }
}

void EditorMainFrame::addStartMaterials()
{
    // Relies on initModuleTabs() having found both the manager and the working set before calling;
    // neither pointer is tested again here.
    TakedCollection* work = findCollectionManager()->getWorkCollection();
    StartMaterials materials;
    QStringList missing;
    QStringList problems;
    // The start kind decides how the materials are found: 0 reads one work file, 1 takes the paths
    // of the command line, and any other value loads nothing.
    switch (TServer::launchedFrom()) {
    case 0: {
        // The work file: the batch file when one was given, else the file.
        const QString batch = TServer::commandLineBatchFile();
        const QString workFile = batch.isEmpty() ? TServer::commandLineText() : batch;
        if (workFile.isEmpty()) {
            problems << tr("NoWorkFileGivenMsg");
        } else if (!QFileInfo::exists(workFile)) {
            missing << workFile;
        } else {
            WorkFileProblem problem;
            materials = readInspectorWorkFile(workFile, &problem);
            if (problem.kind != WorkFileProblem::None)
                problems << workFileProblemText(workFile, problem);
            problems << materials.dropUnreadablePictures();
        }
        // Only a positive index is shown: index 2 puts "2" behind the translated window name,
        // while 0 leaves the label as it was.
        if (TServer::windowIndex() > 0)
            ui->ShowLabel->setText(QObject::tr("WindowName") + QString::number(TServer::windowIndex()));
        break;
    }
    case 1: {
        // A batch file alone names no file for this start (the command line said so).
        if (TServer::commandLineResult() == 4)
            return;
        const QStringList paths = TServer::commandLinePaths();
        materials = studioStartMaterials(paths);
        // Files that do not exist are taken out first, so the picture check that follows works on
        // what is left.
        missing = materials.dropMissingFiles();
        problems << materials.dropUnreadablePictures();
        // The folder text is for a start that found nothing at all. If anything was reported
        // missing, that report already explains the empty result.
        if (materials.groups.empty() && missing.isEmpty() && !paths.isEmpty() && QFileInfo(paths.first()).isDir())
            problems << emptyFolderText(paths.first());
        break;
    }
    default:
        return;
    }
    reportStartProblems(missing, problems);
    // A start from paths ends here when nothing is left to add. A work file start goes on to
    // addTo() even with no groups.
    if (TServer::launchedFrom() == 1 && materials.groups.empty())
        return;
    if (!materials.addTo(*work))
        qDebug() << "addMaterials failed.";
}

// Gives an empty string for None. The switch has no default, so a compiler can warn when a new
// kind is added without a text.
QString EditorMainFrame::workFileProblemText(const QString& path, const WorkFileProblem& problem)
{
    switch (problem.kind) {
    // The two-argument arg() fills both placeholders in one pass. With chained calls, a path such
    // as "a%2.json" would have its own "%2" replaced by the detail.
    case WorkFileProblem::CannotOpen: return tr("WorkFileCannotBeOpenedMsg").arg(path, problem.detail);
    case WorkFileProblem::TooLarge: return tr("WorkFileTooLargeMsg").arg(path);
    case WorkFileProblem::NotJson: return tr("WorkFileIsNoWorkFileMsg").arg(path, problem.detail);
    case WorkFileProblem::NoGroups: return tr("WorkFileNamesNoPicturesMsg").arg(path);
    case WorkFileProblem::None: break;
    }
    return QString();
}

QString EditorMainFrame::emptyFolderText(const QString& folder)
{
    // The folder's videos are no batch: each is opened as the file of a start.
    bool videos = false;
    // Looks at the files directly in the folder, not in its subfolders. The suffix is lowered
    // first, so "Clip.HRV" counts as a video; an empty folder gets the text about missing
    // pictures.
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files)) {
        const QString suffix = entry.suffix().toLower();
        videos = videos || suffix == QLatin1String("rv") || suffix == QLatin1String("hrv");
    }
    return videos ? tr("FolderHoldsOnlyVideosMsg").arg(folder) : tr("FolderHoldsNoPicturesMsg").arg(folder);
}

// unusedStartFiles() makes the decision from the command line and start mode, and this method only
// chooses the text for it. The notice waits for the event loop, because initModuleTabs() calls
// this before placeWindow() has run.
void EditorMainFrame::showUnusedStartFilesNotice()
{
    QString text;
    switch (unusedStartFiles(TServer::commandLineResult(), !TServer::commandLinePaths().isEmpty(), TServer::mode() == 1,
                             TServer::launchedFrom())) {
    case UnusedStartFiles::None: return;
    case UnusedStartFiles::NotToolMode: text = tr("StartFilesNeedToolModeMsg"); break;
    case UnusedStartFiles::NoLauncher: text = tr("StartFilesNeedLauncherMsg"); break;
    case UnusedStartFiles::BatchFromStudio: text = tr("StartBatchFileNotForStudioMsg"); break;
    }
    // Start-up said it on stderr already; the user reads the window.
    QTimer::singleShot(0, this, [text] { showFrameNotice(text, 2, true, 0); });
}

// A missing file is reported in the same form as during start-up, with an empty list of other
// problems.
void EditorMainFrame::reportMissingStartFiles(const QStringList& missing)
{
    reportStartProblems(missing, {});
}

// Missing paths come first, then the problems as they were given. Each line goes to start-up
// reporting separately, while the window gets them as one notice; with no lines at all nothing is
// shown.
void EditorMainFrame::reportStartProblems(const QStringList& missing, const QStringList& problems)
{
    QStringList lines;
    for (const QString& path : missing)
        lines << tr("PathDoesNotExistukhSQzcfsa").arg(path);
    lines << problems;
    if (lines.isEmpty())
        return;
    // The launching application may read stderr; the user reads the window.
    for (const QString& line : lines)
        reportStartupProblem(line);
    // Shown once the window is up: the note is placed over the shown frame.
    const QString text = lines.join(QLatin1Char('\n'));
    // The zero timer fires when control is back in the event loop. The text is captured by value
    // since this method has returned by then, and with the frame as context the call is dropped if
    // the frame is gone.
    QTimer::singleShot(0, this, [text] { showFrameNotice(text, 2, true, 0); });
}

void EditorMainFrame::initUvcAnalyzTab()
{
    logSuccess("UVCAnalyz Tab Begin.");
    auto* live = new UVCAnalyzTabWindow;
    // Placed in the tab widget before initModule(), the same order the other modules follow.
    addModuleTab(live, QStringLiteral("UVC_ANALYSIS"), QIcon());
    live->initModule();
    logSuccess("UVCAnalyz Tab Finished.");
}

// The key becomes the page's object name, which is what tabWindowByName(), currentTabName() and
// isDeferredTab() compare later. The tab widget takes ownership of the window. An unknown key gets
// a tab but no bar button, and indices of bar and tabs agree only as long as each tab has its
// button.
bool EditorMainFrame::addModuleTab(QWidget* window, const QString& key, const QIcon& icon)
{
    setupForm();
    window->setObjectName(key);
    // For a deferred report the window is still a plain QWidget, the cast gives null, and
    // m_reportTab stays unset until the builder fills it.
    if (key == QLatin1String("EXPORT_REPORT") && !m_reportTab)
        m_reportTab = qobject_cast<ExportReportTabWindow*>(window);
    const int index = ui->MainTab->addTab(window, icon, QString());
    ModuleTexts texts;
    if (key == QLatin1String("MATERIAL_MGMT"))
        texts = {tr("MaterialLibraryvkYVbtYqM"), tr("MaterialLibraryvkYVbtYqM")};
    else if (key == QLatin1String("FILE_ANALYSIS"))
        texts = {tr("MaterialAnalysisFVDWaXdAy"), tr("MaterialAnalysisFVDWaXdAy")};
    else if (key == QLatin1String("VIDEO_ANALYSIS"))
        texts = {tr("VideoAnalysistGpckWrxHkPfEVir"), tr("VideoAnalysistGpckWrxHkPfEVir")};
    else if (key == QLatin1String("UVC_ANALYSIS"))
        texts = {tr("UVCANALYSISName"), tr("UVC_AnalysisName")};
    else if (key == QLatin1String("EXPORT_REPORT"))
        texts = {tr("ReportButton"), tr("ReportButton")};
    else
        texts = {tr("Unknown"), QString()};
    ui->MainTab->setTabToolTip(index, texts.toolTip);
    if (!texts.barText.isEmpty())
        ui->pModuleTabBar->addTab(icon, texts.barText);
    return true;
}

// The page is entered in the map before it joins the tab widget, so a lookup set off by adding it
// already finds it marked as deferred.
void EditorMainFrame::addDeferredModuleTab(const QString& key, DeferredBuild build)
{
    auto* page = new QWidget;
    d->deferredTabs.emplace(page, std::move(build));
    addModuleTab(page, key, QIcon());
}

// Answers without building anything, unlike tabWindowByName(), which would construct the very
// module being asked about.
bool EditorMainFrame::isDeferredTab(const QString& key) const
{
    for (const auto& entry : d->deferredTabs)
        if (entry.first->objectName() == key)
            return true;
    return false;
}

// Expects a valid index, which tabWindowAt() has checked. A page that is already real is returned
// as it is, or as null if it is no TabWindow.
TabWindow* EditorMainFrame::buildDeferredTab(int index)
{
    QWidget* page = ui->MainTab->widget(index);
    const auto found = d->deferredTabs.find(page);
    if (found == d->deferredTabs.end())
        return qobject_cast<TabWindow*>(page);
    // The entry is moved out and erased before the builder runs. The builder may look tabs up
    // itself, and with the entry still there that would start the same build a second time.
    const DeferredBuild build = std::move(found->second);
    d->deferredTabs.erase(found);
    TabWindow* built = nullptr;
    // The window takes the page's place before it builds its module, as a module added at
    // start does; the tab widget's own current-change is not announced, the module bar keeps
    // its index.
    build([this, page, &built](TabWindow* window) {
        built = window;
        window->setObjectName(page->objectName());
        const int at = ui->MainTab->indexOf(page);
        const bool current = ui->MainTab->currentIndex() == at;
        // This silences just the signals MainTab itself sends. Its inner tab bar and page stack
        // still talk to each other, so the visible page does change.
        const QSignalBlocker blocker(ui->MainTab);
        ui->MainTab->insertTab(at, window, ui->MainTab->tabIcon(at), QString());
        ui->MainTab->setTabToolTip(at, ui->MainTab->tabToolTip(at + 1));
        if (current)
            ui->MainTab->setCurrentIndex(at);
        ui->MainTab->removeTab(at + 1);
    });
    // removeTab() takes a page out without deleting it. Deletion is put off to the event loop,
    // since a call into the old page may still be running.
    page->deleteLater();
    return built;
}

// Looking a module up builds it if it is still deferred; use isDeferredTab() to ask without that
// effect. The swap keeps the number and order of tabs, so the loop index stays right.
TabWindow* EditorMainFrame::tabWindowByName(const QString& key) const
{
    for (int i = 0; ui && i < ui->MainTab->count(); ++i)
        if (ui->MainTab->widget(i)->objectName() == key)
            if (TabWindow* page = tabWindowAt(i))
                return page;
    return nullptr;
}

TabWindow* EditorMainFrame::tabWindowAt(int index) const
{
    if (!ui || index < 0 || index >= ui->MainTab->count())
        return nullptr;
    return const_cast<EditorMainFrame*>(this)->buildDeferredTab(index);
}

// The lookup builds a deferred module before the switch, so the page made current is the real
// window. An unknown key changes nothing.
void EditorMainFrame::switchToTab(const QString& key)
{
    if (TabWindow* page = tabWindowByName(key))
        ui->MainTab->setCurrentWidget(page);
}

QString EditorMainFrame::currentTabName() const
{
    QWidget* current = ui ? ui->MainTab->currentWidget() : nullptr;
    return current ? current->objectName() : QString();
}

// Null when no report tab was added, as in a start where launchedFrom() is 1.
ExportReportTabWindow* EditorMainFrame::exportReportTabWindow() const
{
    if (!m_reportTab)
        tabWindowByName(QStringLiteral("EXPORT_REPORT")); // builds a deferred editor
    return m_reportTab;
}

// Goes through exportReportTabWindow(), so asking for the widget can build the editor. The result
// is null when the window's area is of another type.
ExportReportWidget* EditorMainFrame::findExportReportWidget() const
{
    ExportReportTabWindow* report = exportReportTabWindow();
    return report ? qobject_cast<ExportReportWidget*>(report->areaWidget()) : nullptr;
}

// Acts only while the analysis tab is showing, so a refresh does not build that module in the
// background.
void EditorMainFrame::refreshFileAnalysisItem()
{
    if (currentTabName() != QLatin1String("FILE_ANALYSIS"))
        return;
    TabWindow* analysis = tabWindowByName(QStringLiteral("FILE_ANALYSIS"));
    QWidget* area = analysis ? analysis->areaWidget() : nullptr;
    // Class and method are named by strings, which the compiler does not check: renaming either
    // one in WorkAreaWidget would silently stop the refresh or make it fail at run time. The
    // direct connection runs the method before this one returns.
    if (area && area->inherits("Tarvik::WorkAreaWidget"))
        QMetaObject::invokeMethod(area, "emitFileItemChanged", Qt::DirectConnection);
}

QFuture<void> EditorMainFrame::runOnCoverPage(std::function<void()> task)
{
    return runOnCoverPage(std::move(task), {});
}

// Hands the work to the cover page and returns its future. Both functions are moved, so the
// caller's copies must not be used afterwards.
QFuture<void> EditorMainFrame::runOnCoverPage(std::function<void()> task, std::function<void()> onCancel)
{
    return d->coverPage->runTask(
        [task = std::move(task)] {
            // Calling an empty std::function throws, so an empty task is passed over and the run
            // simply finishes.
            if (task)
                task();
            QThread::yieldCurrentThread();
        },
        std::move(onCancel));
}

void EditorMainFrame::setCoverPageProgress(quint64 progress)
{
    d->coverPage->setProgress(progress);
}

void EditorMainFrame::addCoverPageProgress(int delta)
{
    d->coverPage->addProgress(delta);
}

// Builds the form when needed and so does not return null, unlike the accessors below.
QTabWidget* EditorMainFrame::tabs() const
{
    const_cast<EditorMainFrame*>(this)->setupForm();
    return ui->MainTab;
}

// Null until setupForm() has run.
ModuleTabBar* EditorMainFrame::moduleTabBar() const
{
    return ui ? ui->pModuleTabBar : nullptr;
}

CoverPage* EditorMainFrame::coverPage() const
{
    return d ? d->coverPage : nullptr;
}

::FramelessHelper* EditorMainFrame::framelessHelper() const
{
    return d ? d->frameless : nullptr;
}

SettingDialog* EditorMainFrame::settingDialog() const
{
    return d ? d->settingDialog : nullptr;
}

BrixControl::CLabel* EditorMainFrame::showLabel() const
{
    return ui ? ui->ShowLabel : nullptr;
}

BrixControl::CIconPushButton* EditorMainFrame::maximizeButton() const
{
    return ui ? ui->pMaxWinBtn : nullptr;
}

// The address is fixed when the program is compiled; the #ifndef at the top lets the build supply
// it. It has to be a string literal for QStringLiteral to accept it.
QString EditorMainFrame::userManualUrl()
{
    return QStringLiteral(CALIDREX_USER_MANUAL_URL);
}

// Asks at most one question. The first module whose canQuit() refuses brings up the dialog, and
// the answer stands for the whole window: if tab 1 of three refuses and the user says yes, tab 2
// is not asked. A window without tabs may close at once.
bool EditorMainFrame::confirmQuit()
{
    if (!ui || ui->MainTab->count() == 0)
        return true;
    for (int i = 0; i < ui->MainTab->count(); ++i) {
        // A module never built holds nothing to lose.
        if (d->deferredTabs.count(ui->MainTab->widget(i)))
            continue;
        // Has to follow the check for deferred pages, because this call would otherwise build a
        // module just to ask whether it can be closed.
        TabWindow* page = tabWindowAt(i);
        if (!page || page->canQuit())
            continue;
        BrixControl::CModalTipDialog question(this);
        question.SetCloseBtnVisible(true);
        question.setDialogSize(1);
        question.setDialogModel(2);
        question.setContentTitle(tr("Caution"));
        question.setContentText(tr("UnsavedDataWillBeLosvfxLfsck"));
        question.SetConfirmBtnVisible(true);
        question.SetConfirmBtnText(tr("Yes"));
        question.SetCancelBtnText(tr("No"));
        return question.exec() == QDialog::Accepted;
    }
    return true;
}

// The flag tells closeEvent() that the question has been answered, so the user is not asked twice.
// It covers just this call and is cleared afterwards, so a later close asks again.
void EditorMainFrame::closeApproved()
{
    m_quitApproved = true;
    close();
    m_quitApproved = false;
}

void EditorMainFrame::onWillQuitClient()
{
    if (confirmQuit())
        closeApproved();
}

void EditorMainFrame::closeEvent(QCloseEvent* event)
{
    // A close from the window manager or the keyboard asks the modules as the close button does.
    if (!m_quitApproved && !confirmQuit()) {
        event->ignore();
        return;
    }
    // Saved only for a close that goes ahead. saveGeometry() also records whether the window was
    // maximised, which is what placeWindow() checks after restoring.
    AppearanceSetting().setWidowsGeomerty(saveGeometry());
    event->accept();
}

// Keeps the maximise button's tool tip and the remembered normal geometry in step with the window
// state. The event still goes on to QWidget afterwards.
bool EditorMainFrame::event(QEvent* event)
{
    // State changes can arrive before the form exists, hence the test of ui.
    if (event->type() == QEvent::WindowStateChange && ui) {
        const Qt::WindowStates state = windowState();
        const Qt::WindowStates enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        // A plainly minimised window matches neither branch, so the tool tip keeps its last text.
        if (state & enlarged)
            ui->pMaxWinBtn->setToolTip(QObject::tr("ReducingDownKvRPWLQYQz"));
        else if (state == Qt::WindowNoState)
            ui->pMaxWinBtn->setToolTip(QObject::tr("Maximize"));
        // The geometry is taken only on the step from normal to enlarged. Going from maximised to
        // full screen leaves the stored value alone, since both states count as enlarged.
        if ((state & enlarged) && !(before & enlarged) && normalGeometry().isValid()) {
            m_normalGeometry = normalGeometry();
        } else if (state == Qt::WindowNoState && (before & enlarged) && m_normalGeometry.isValid()) {
            // Restored: the place and size it had before it was maximised. The window system
            // puts a window it was given maximised where it likes (lower, and cut off when the
            // window was larger than the screen); it has done so once this event is handled.
            QTimer::singleShot(0, this, [this] {
                // Checked again because the window may have been maximised once more, or already
                // put in place, by the time the timer fires.
                if (windowState() == Qt::WindowNoState && m_normalGeometry.isValid() && geometry() != m_normalGeometry)
                    setGeometry(m_normalGeometry);
            });
        }
    }
    return QWidget::event(event);
}

// The first visit to a deferred tab builds its module here, before onTabShow() is called on the
// new window. An index of -1 does nothing.
void EditorMainFrame::onCurrentTabChanged(int index)
{
    if (TabWindow* page = tabWindowAt(index))
        page->onTabShow();
}

// Counterpart of onCurrentTabChanged(), driven by the module bar's signal rather than by the tab
// widget's.
void EditorMainFrame::onTabLeaved(int index)
{
    if (TabWindow* page = tabWindowAt(index))
        page->onTabHide();
}

void EditorMainFrame::onOpenUserManual()
{
    const QString address = userManualUrl();
    if (address.isEmpty()) {
        BrixControl::CModalTipDialog question(this);
        question.setDialogModel(2);
        question.setContentText(tr("OpeningUserManualFaiLoqtGRv"));
        if (question.exec() != QDialog::Accepted)
            return;
    }
    // Tolerant mode lets QUrl repair small mistakes such as spaces in the address. The dialog
    // below appears when the desktop could not open it, and offers to copy the address instead.
    if (QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode)))
        return;
    BrixControl::CModalTipDialog failure(this);
    failure.SetCloseBtnVisible(true);
    failure.setDialogSize(1);
    failure.setDialogModel(2);
    failure.setContentTitle(tr("Caution"));
    // The address goes into the text's placeholder; a text without one (no translation
    // loaded) is shown as it is.
    QString text = tr("Open failed.Please cMsg");
    if (text.contains(QLatin1String("%1")))
        text = text.arg(address, 0, QLatin1Char(' '));
    failure.setContentText(text);
    failure.NewCustomBtn();
    if (QPushButton* copy = failure.GetNewCustomBtn(0)) {
        copy->setText(tr("CopyTheAddressiknVYxloHu"));
        // The address is captured by value, so the handler does not depend on this method's local
        // variable.
        connect(copy, &QPushButton::clicked, this, [this, address] { copyManualAddress(address); });
    }
    failure.exec();
}

void EditorMainFrame::copyManualAddress(const QString& address)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(address);
        BrixControl::CModalTipDialog::ShowMessageInfo(tr("CopySuccessful"), 0, nullptr);
    } else {
        BrixControl::CModalTipDialog::ShowMessageWarn(tr("CopyFailed"), 0, nullptr);
    }
}

// The dialog is created with its pages on the first use and kept, so later openings show the same
// object.
void EditorMainFrame::onOpenSettingDialog()
{
    if (!d->settingDialog) {
        d->settingDialog = new SettingDialog(this);
        d->settingDialog->addAllPages();
    }
    d->settingDialog->exec();
}

void EditorMainFrame::onLanguageActionTriggered()
{
    // Works only as a slot called by a QActionGroup's signal. Called directly, sender() is null,
    // no action is found and nothing happens.
    auto* group = qobject_cast<QActionGroup*>(sender());
    QAction* action = group ? group->checkedAction() : nullptr;
    if (!action)
        return;
    // The action's data has to hold a QLocale::Language value as an integer.
    const int language = action->data().toInt();
    int script = 0;
    // Both Chinese entries carry the same language number, so the label tells them apart. It must
    // match this text exactly; any other wording of the Simplified entry would be taken as
    // Traditional.
    if (language == QLocale::Chinese)
        script = action->text() == QString::fromUtf8(u8"简体中文") ? QLocale::SimplifiedHanScript
                                                                   : QLocale::TraditionalHanScript;
    const QLocale current;
    // The script counts only for Chinese. Choosing English while English is current ends here, but
    // going from Simplified to Traditional Chinese goes on to the dialog.
    if (current.language() == language && (language != QLocale::Chinese || current.script() == script))
        return;

    LanguageChangedHintDialog dialog(language, script, this);
    const auto store = [language, script] {
        InternationalSetting().setLanguage(QLocale::Language(language), QLocale::Script(script));
    };
    // exec() below runs its own event loop, during which the menu's action may be deleted. The
    // QPointer then turns null and the handlers skip it.
    QPointer<QAction> chosen(action);
    // Cancel still stores the chosen language and merely leaves the program running, while the
    // close button below stores nothing. Both uncheck the action.
    connect(dialog.GetCancelBtn(), &QPushButton::clicked, &dialog, [&dialog, chosen, store] {
        dialog.close();
        if (chosen)
            chosen->setChecked(false);
        store();
    });
    connect(dialog.GetCloseBtn(), &QPushButton::clicked, &dialog, [&dialog, chosen] {
        dialog.close();
        if (chosen)
            chosen->setChecked(false);
    });
    dialog.setFocus();
    if (dialog.exec() == QDialog::Accepted) {
        dialog.close();
        store();
        // Quitting is put off to the event loop, so this slot has returned and its stack-based
        // dialog is gone before the window starts to close.
        QTimer::singleShot(0, this, &EditorMainFrame::onWillQuitClient);
    }
}

// Without a main frame the text is dropped, so a caller that needs it seen has to make sure the
// window exists.
void showFrameNotice(const QString& text, int state, bool closable, int timeoutMs)
{
    EditorMainFrame* frame = EditorMainFrame::instance();
    if (!frame)
        return;
    auto* notice = new BrixControl::CNomalMessage(frame);
    notice->setState(state);
    notice->setMsgText(text);
    notice->setCloseEable(closable);
    notice->setTimeOut(timeoutMs);
    // The notice needs its final size before the next line uses its width. For a frame 1366 wide
    // and a notice 366 wide, x is (1366 - 366) / 2 = 500, with the top 64 pixels below the frame's
    // top edge.
    notice->adjustSize();
    notice->customMove(frame->mapToGlobal(QPoint((frame->width() - notice->width()) / 2, 64)));
    notice->show();
}

// Blocks until the user answers and returns the dialog's result code. With no main frame the
// dialog simply has no parent.
int execFrameTip(const QString& title, const QString& text, int model, int size)
{
    BrixControl::CModalTipDialog dialog(EditorMainFrame::instance());
    dialog.SetCloseBtnVisible(true);
    dialog.setDialogSize(size);
    dialog.setDialogModel(model);
    dialog.setContentTitle(title);
    dialog.setContentText(text);
    return dialog.exec();
}

// Same question layout as confirmQuit(), with the parent chosen by the caller; compare the result
// with QDialog::Accepted as it does.
int execYesNoTip(int model, const QString& text, const QString& title, QWidget* parent)
{
    BrixControl::CModalTipDialog dialog(parent);
    dialog.SetCloseBtnVisible(true);
    dialog.setDialogSize(1);
    dialog.setDialogModel(model);
    dialog.setContentTitle(title);
    dialog.setContentText(text);
    dialog.SetConfirmBtnVisible(true);
    // A free function has no tr() of its own, so these two texts are looked up in the QObject
    // context and need their translations there.
    dialog.SetConfirmBtnText(QObject::tr("Yes"));
    dialog.SetCancelBtnText(QObject::tr("No"));
    return dialog.exec();
}

} // namespace Tarvik
