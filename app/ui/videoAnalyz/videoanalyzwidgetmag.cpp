/*
 * Runs the video page: it opens one recording at a time and carries the player's states, frames
 * and statistics from its threads to the models, page and tool bar. attachWindow wires models and
 * signals, addDockWidgets places the widgets. openVideoFile creates a numbered opening whose
 * player is prepared on a worker; the result returns to the GUI thread through finishPreparation
 * and onPrepareSuc, which binds the new material. Reports carry the opening's number, so those of
 * a replaced opening can be dropped. During a preparation player() gives null and playback
 * commands do nothing.
 */
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/materialfiles.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/model/chartModel/tempcurvemodel.h"
#include "app/model/chartModel/temphistogrammodel.h"
#include "app/model/materialgroup.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitem.h"
#include "app/ui/PublicChart/View/advancedsequencechart.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/mainframe/dockheader.h"
#include "app/ui/mainframe/tabwindow.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "app/ui/publicWidget/PublicChartWidget/publicchartwidget.h"
#include "app/ui/settings/measurementunitsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "app/ui/videoAnalyz/videoanlyztoolbar.h"
#include "app/ui/videoAnalyz/videoinfodock.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplayerwidget.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplaywidget.h"
#include "core/posting/posting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "rvplayModule/include/ZelRVPlayer.h"
#include "tasks/backgroundworkgroup.h"
#include "tasks/lasterror.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QIcon>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <cmath>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initVideoAnalyzResources()
{
    Q_INIT_RESOURCE(videoanalyz);
}

namespace Tarvik {

namespace {

// Counts existing openings: up in the constructor, down once the player is destroyed. A released
// opening therefore still counts during the second before it is dropped.
std::atomic<int> g_livePlayers{0};
// The module number under which the player's errors are stored; errorCodeText recognises it and
// puts its own prefix before them.
constexpr int kPlayerModule = 10;

// The second picture is used while the button carrying the icon is checked.
QIcon dockIcon(const QString& off, const QString& on)
{
    QIcon icon;
    icon.addFile(off, QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(on, QSize(), QIcon::Normal, QIcon::On);
    return icon;
}

// Folds the player's states into the model's coarser ones: opened and prepared both count as
// ready, and a stop during an export is an ordinary stop. Codes not listed give PlayNone.
int playStateOf(int playerState)
{
    switch (playerState) {
    case OndraSDK::StateOpened:
    case OndraSDK::StatePrepared:
        return VideoTakedMaterialModel::PlayReady;
    case OndraSDK::StatePlaying:
        return VideoTakedMaterialModel::PlayPlaying;
    case OndraSDK::StatePaused:
        return VideoTakedMaterialModel::PlayPaused;
    case OndraSDK::StateStopped:
    case OndraSDK::StateStoppedDuringExport:
        return VideoTakedMaterialModel::PlayStopped;
    case OndraSDK::StateFinished:
        return VideoTakedMaterialModel::PlayFinished;
    default:
        return VideoTakedMaterialModel::PlayNone;
    }
}

// The cast to unsigned makes a negative code print as its 32-bit pattern, so -1 gives FFFFFFFF;
// short values are padded to two digits, so 10 gives 0A.
QString hexWord(int32_t value)
{
    return QString::number(uint32_t(value), 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// Finds a service by object name among the application's direct children. The result is null
// without an application or a matching child, so callers have to test it.
template <class T>
T* applicationChild(const char* name)
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChild<T*>(QLatin1String(name), Qt::FindDirectChildrenOnly) : nullptr;
}

// A player's report reaches the manager on the GUI thread: at once when it comes from there
// (an opening reports its first state inside the call), otherwise as a posted call that is
// complete before it is posted, so nothing of the report is copied on the way.
template <typename Emit>
void deliverToManager(VideoAnalyzWidgetMag* manager, Emit emitReport)
{
    if (QThread::currentThread() == manager->thread()) {
        emitReport(manager);
        return;
    }
    // The caller holds the opening's mutex, under which the destructor clears the manager pointer,
    // so the manager still exists here. It may be gone when the posted call runs; the QPointer is
    // then null and the report is dropped.
    QPointer<VideoAnalyzWidgetMag> target(manager);
    execOnMain([target, emitReport]() mutable {
        if (target)
            emitReport(target.data());
    });
}

} // namespace

// One opening: its number, its player and the callback context the player's callbacks get
// as user pointer. The manager pointer is cleared (under the mutex) when the manager ends;
// the player is destroyed before the context.
struct VideoOpening
{
    explicit VideoOpening(uint64_t n) : number(n) { ++g_livePlayers; }
    ~VideoOpening()
    {
        // Reset by hand so that the count drops only after the player is gone, and so that a
        // callback arriving during its destruction still finds the mutex and the manager pointer.
        player.reset();
        --g_livePlayers;
    }

    // Travels with each state and frame report in place of a pointer, so a late report can be
    // recognised after its opening has been replaced or destroyed.
    const uint64_t number;
    // Set when a newer opening replaces this one: a preparation not started yet is skipped
    // (its result would be dropped anyway).
    std::atomic<bool> superseded{false};
    // While the preparation task runs, the player belongs to the task's thread: the GUI
    // thread neither drives nor stops it (GUI thread only; cleared when the result is back).
    bool preparing = false;
    // Recursive because a report made on the GUI thread is handled while the callback still holds
    // the lock, and the handler may drive the player into another callback on the same thread.
    std::recursive_mutex mutex;
    VideoAnalyzWidgetMag* manager = nullptr;
    std::unique_ptr<OndraSDK::ZelRVPlayer> player;
};

VideoAnalyzWidgetMag::VideoAnalyzWidgetMag(QObject* parent) : QObject(parent)
{
    initVideoAnalyzResources();
    // The address makes the key differ between managers, so the pending hand-over of one is not
    // replaced by that of another.
    m_statisticsPostKey = "VideoAnalyzWidgetMag::deliverStatistics" +
                          std::to_string(reinterpret_cast<std::uintptr_t>(this));
    m_playerPage = new VideoPlayerWidget;
    m_toolBar = new VideoAnlyzToolBar;
    // Nothing to save or export before a video has been prepared.
    m_toolBar->saveAction()->setEnabled(false);
    m_toolBar->saveAsAction()->setEnabled(false);
    m_toolBar->moreAction()->setEnabled(false);
    m_videoModel = new VideoTakedMaterialModel(this);
    m_paramModel = new ParamSettingModel(this);
    m_analysisResultDock = new QWidget;
    m_analysisResultDock->setMinimumSize(260, 200);
    m_measureDock = new QDockWidget;
    m_videoInfo = new VideoInfoDock;
    m_infoDock = new QDockWidget;
    m_histogramModel = new TempHistogramModel(this);
    m_curveModel = new TempCurveModel(this);
    m_analyzControl = std::make_unique<TakedMaterialAnalyzControl>(0);
    // The widgets belong to the tab window once installed and may die with it first.
    track(m_playerPage);
    track(m_toolBar);
    track(m_analysisResultDock);
    track(m_measureDock);
    track(m_videoInfo);
    track(m_infoDock);
    Quillon::setErrorTextFormatter(&VideoAnalyzWidgetMag::errorCodeText);
}

VideoAnalyzWidgetMag::~VideoAnalyzWidgetMag()
{
    abortExportRun();
    // No callback reaches this manager any more, whatever player still runs (the current
    // one, released ones waiting for their second, ones a preparation still holds).
    for (const std::weak_ptr<VideoOpening>& weak : m_openingsAlive) {
        // Taking the mutex waits for a callback that is inside its locked part; a later one finds
        // a null manager and delivers nothing. The weak pointers also reach openings that
        // m_opening no longer holds.
        if (std::shared_ptr<VideoOpening> opening = weak.lock()) {
            std::lock_guard<std::recursive_mutex> lock(opening->mutex);
            opening->manager = nullptr;
        }
    }
    if (m_opening) {
        // A preparation not started yet is skipped; one running stops its player itself.
        m_opening->superseded.store(true);
        if (m_opening->player && !m_opening->preparing)
            m_opening->player->stop();
        m_opening.reset();
    }
    // Widgets never installed into a tab window (each pointer is cleared when its widget dies).
    for (QWidget** widget : {reinterpret_cast<QWidget**>(&m_analysisResultDock), reinterpret_cast<QWidget**>(&m_videoInfo),
                             reinterpret_cast<QWidget**>(&m_measureDock), reinterpret_cast<QWidget**>(&m_infoDock),
                             reinterpret_cast<QWidget**>(&m_playerPage), reinterpret_cast<QWidget**>(&m_toolBar)}) {
        // A widget with a parent is deleted by that parent, so only those without one are deleted
        // here. The content of a dock has the dock as ancestor: it is passed over and dies with
        // the dock, and track then clears its pointer.
        if (*widget && !(*widget)->parent())
            delete *widget;
    }
    m_analyzControl.reset();
    m_preparedRecord.reset();
    // The models go before the prepared material they may still point at.
    delete m_curveModel;
    // As children of this object the models would otherwise be deleted by the QObject destructor,
    // which runs only after the members, m_preparedMaterial among them, are destroyed.
    delete m_histogramModel;
    delete m_paramModel;
    delete m_videoModel;
    m_preparedMaterial.reset();
}

// The lambda keeps a reference to the pointer itself, so only members of this object may be
// passed, never a local variable. With this object as context, the connection ends when the
// manager does.
template <class T>
void VideoAnalyzWidgetMag::track(T*& member)
{
    connect(member, &QObject::destroyed, this, [&member] { member = nullptr; });
}

// For module 10 and code 5 the text ends in "[0x0A, 0x05]."; an error of another module gets no
// prefix before the code.
std::string VideoAnalyzWidgetMag::errorCodeText(const Quillon::ErrorCode& error)
{
    const QString prefix = error.module == kPlayerModule ? tr("VocabularyfailuresMsg") : QString();
    const QString text = prefix + QLatin1Char(' ') + tr("ErrorCode") +
                         QStringLiteral(" [0x%1, 0x%2].").arg(hexWord(error.module), hexWord(error.code));
    return text.toStdString();
}

int VideoAnalyzWidgetMag::livePlayers()
{
    return g_livePlayers.load();
}

// Null without an opening and also while a preparation runs, because the worker owns the player
// then. Callers on the GUI thread must test the result before they drive the player.
OndraSDK::ZelRVPlayer* VideoAnalyzWidgetMag::player() const
{
    return m_opening && !m_opening->preparing ? m_opening->player.get() : nullptr;
}

// Shares ownership of the whole opening while pointing at its player, so a holder also keeps alive
// the context that the player's callbacks receive.
std::shared_ptr<OndraSDK::ZelRVPlayer> VideoAnalyzWidgetMag::sharedPlayer() const
{
    OndraSDK::ZelRVPlayer* current = player();
    return current ? std::shared_ptr<OndraSDK::ZelRVPlayer>(m_opening, current) : nullptr;
}

// ---------------------------------------------------------------- window

void VideoAnalyzWidgetMag::attachWindow(TabWindow* window)
{
    if (!window)
        return;
    // The parameter, histogram and curve models get their source first, so the page and the tool
    // bar below receive models that are already connected to the video.
    m_paramModel->setMainTakedMaterialModel(m_videoModel);
    m_histogramModel->setSourceModel(m_videoModel);
    m_curveModel->setSourceModel(m_videoModel);
    m_playerPage->init(window);
    m_playerPage->setMaterialModel(m_videoModel);
    m_playerPage->setParamSettingModel(m_paramModel);
    if (PublicChartWidget* charts = m_playerPage->chartWidget()) {
        charts->setTempCurveModel(m_curveModel);
        charts->setTempHistogramModel(m_histogramModel);
    }
    m_analysisResultDock->setObjectName(QStringLiteral("VIDEOANALYZWIDGET_ANALYSISRESULTDOCK"));
    m_videoInfo->setMaterialModel(m_videoModel);
    // Dropping the old connection first keeps a second attachWindow from making the dock react
    // twice to one prepared video; the tool bar gets the same treatment below.
    disconnect(m_paramModel, &ParamSettingModel::signalModelInited, m_videoInfo, nullptr);
    connect(m_paramModel, &ParamSettingModel::signalModelInited, m_videoInfo, &VideoInfoDock::onVideoPrepared);
    m_videoInfo->setObjectName(QStringLiteral("VIDEOANALYZWIDGET_VIDEOINFODOCK"));
    m_toolBar->setMaterialModel(m_videoModel);
    m_toolBar->setParamSettingModel(m_paramModel);
    disconnect(m_paramModel, &ParamSettingModel::signalModelInited, m_toolBar, nullptr);
    connect(m_paramModel, &ParamSettingModel::signalModelInited, m_toolBar, &VideoAnlyzToolBar::onModelInited);
    // Runs after the page's init because it asks the page for its charts, view and thumbnail strip
    // and connects only those it gets.
    initConnections();
}

void VideoAnalyzWidgetMag::addDockWidgets(TabWindow* window)
{
    if (!window)
        return;
    m_tabWindow = window;
    // Skips the installation when the page is already the window's area widget.
    if (window->areaWidget() != m_playerPage)
        window->setAreaWidget(m_playerPage, TabWindow::DockArea);
    window->setTopWidget(m_toolBar);

    m_infoDock->setWidget(m_videoInfo);
    m_infoDock->setWindowTitle(tr("Video messageName"));
    m_infoDock->setObjectName(QStringLiteral("VideoInfoDock"));
    m_infoHeader = window->addDockWidget(
        m_infoDock,
        dockIcon(QStringLiteral(":/Editor/DockWidget/Images/DockWidget/common_picture.svg"),
                 QStringLiteral(":/Editor/DockWidget/Images/DockWidget/common_picture_sel.svg")),
        tr("Video messageName"));

    m_measureDock->setWidget(m_analysisResultDock);
    m_measureDock->setWindowTitle(tr("ThermAnalysisName"));
    m_measureDock->setObjectName(QStringLiteral("TemperatureMeasurementDock"));
    m_measureHeader = window->addDockWidget(
        m_measureDock,
        dockIcon(QStringLiteral(":/Editor/DockWidget/Images/DockWidget/common_information.svg"),
                 QStringLiteral(":/Editor/DockWidget/Images/DockWidget/common_information_sel.svg")),
        tr("ThermAnalysisName"));
    // The window and the headers can be destroyed before this manager; tracked, their pointers
    // become null, which the later methods test for.
    track(m_tabWindow);
    if (m_infoHeader)
        track(m_infoHeader);
    if (m_measureHeader)
        track(m_measureHeader);
}

void VideoAnalyzWidgetMag::startDockHeaders()
{
    // The measurement header leads: without it the information header is not started either.
    if (!m_measureHeader)
        return;
    m_measureHeader->startStateMachine();
    if (m_infoHeader) {
        m_infoHeader->startStateMachine();
        // A header without a buddy button counts as not checked.
        const auto checked = [](DockHeader* header) {
            return header->buddyButton() && header->buddyButton()->isChecked();
        };
        // One click of the buddy on the next turn opens the panel (the header's own delayed
        // click clicks twice, which would close it again).
        if (!checked(m_measureHeader) && !checked(m_infoHeader)) {
            // Only when neither panel is open is one opened, and it is the measurement panel. The
            // header is the timer's context, so the click is dropped if the header dies before the
            // next turn.
            DockHeader* header = m_measureHeader;
            QTimer::singleShot(0, header, [header] {
                if (QAbstractButton* buddy = header->buddyButton())
                    buddy->click();
            });
        }
    }
}

void VideoAnalyzWidgetMag::stopDockHeaders()
{
    // A header that is missing or not running is skipped, but both docks are hidden in either
    // case.
    for (DockHeader* header : {m_measureHeader, m_infoHeader}) {
        if (header && header->isStateMachineRunning())
            header->stopStateMachine();
    }
    m_measureDock->hide();
    m_infoDock->hide();
}

// The names repeat the spelling in the signal signatures, by which a queued connection looks up
// its argument types; that is why the alias muint32 is registered under its own name.
void VideoAnalyzWidgetMag::registerMetaTypes()
{
    qRegisterMetaType<muint32>("muint32");
    qRegisterMetaType<OndraSDK::State>("OndraSDK::State");
    qRegisterMetaType<std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack>>(
        "std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack>");
    qRegisterMetaType<OndraSDK::ZelRVPlayer*>("OndraSDK::ZelRVPlayer*");
}

void VideoAnalyzWidgetMag::initConnections()
{
    registerMetaTypes();
    if (auto* settings = applicationChild<SettingManager>("SettingManager")) {
        // The units item is fetched by its position and then checked by type, so with another item
        // at that position the unit connections are simply not made.
        if (auto* units = qobject_cast<MeasurementUnitSettingItem*>(settings->settingItem(4))) {
            // With Qt::UniqueConnection the same signal and slot of the same two objects connect
            // only once, so a repeated attachWindow does not make a unit change arrive twice.
            connect(units, &MeasurementUnitSettingItem::signalDistUnitChanged, m_playerPage,
                    &VideoPlayerWidget::onLengthUnitChanged, Qt::UniqueConnection);
            connect(units, &MeasurementUnitSettingItem::signalTempUnitChanged, m_playerPage,
                    &VideoPlayerWidget::onTempUnitChanged, Qt::UniqueConnection);
            connect(units, &MeasurementUnitSettingItem::signalTempUnitChanged, m_toolBar,
                    &VideoAnlyzToolBar::onUpdateTempUnit, Qt::UniqueConnection);
            connect(units, &MeasurementUnitSettingItem::signalTempUnitChanged, m_videoInfo,
                    &VideoInfoDock::onUpdateTempUnit, Qt::UniqueConnection);
            if (PublicChartWidget* charts = m_playerPage->chartWidget())
                connect(units, &MeasurementUnitSettingItem::signalTempUnitChanged, charts,
                        &PublicChartWidget::onUpdateTempUnit, Qt::UniqueConnection);
        }
    }

    connect(m_toolBar, &VideoAnlyzToolBar::signalImportFile, this, &VideoAnalyzWidgetMag::onImportVideoFile,
            Qt::UniqueConnection);
    connect(m_toolBar, &VideoAnlyzToolBar::signalExportTempMatrix, this, &VideoAnalyzWidgetMag::onExportTemp,
            Qt::UniqueConnection);
    connect(m_playerPage, &VideoPlayerWidget::signalExportTempMetrixCSV, this,
            &VideoAnalyzWidgetMag::onExportTempMetricCSV, Qt::UniqueConnection);
    connect(m_playerPage, &VideoPlayerWidget::signalExportTempCurve, this, &VideoAnalyzWidgetMag::onExportTempCurveCsv,
            Qt::UniqueConnection);
    connect(this, &VideoAnalyzWidgetMag::signalWriteResult, this, &VideoAnalyzWidgetMag::onGetWriteResult,
            Qt::UniqueConnection);
    connect(m_toolBar, &VideoAnlyzToolBar::signalSaveVideo, this, &VideoAnalyzWidgetMag::onSaveVideo,
            Qt::UniqueConnection);
    connect(m_toolBar, &VideoAnlyzToolBar::signalSaveAsVideo, this, &VideoAnalyzWidgetMag::onSaveAsVideo,
            Qt::UniqueConnection);
    connect(this, &VideoAnalyzWidgetMag::signalSaveSucess, this, &VideoAnalyzWidgetMag::onSaveSucess,
            Qt::UniqueConnection);
    connect(this, &VideoAnalyzWidgetMag::signalResetDrawTool, m_toolBar, &VideoAnlyzToolBar::onResetDrawTool,
            Qt::UniqueConnection);
    // The tool bar's drawing tools and switches drive the page; the page's close buttons
    // uncheck the switches.
    connect(m_toolBar, &VideoAnlyzToolBar::signalSelectArrowTool, m_playerPage, &VideoPlayerWidget::onSelectArrowTool,
            Qt::UniqueConnection);
    connect(m_toolBar, &VideoAnlyzToolBar::signalSelectPointTool, m_playerPage, &VideoPlayerWidget::onSelectPointTool,
            Qt::UniqueConnection);
    connect(m_toolBar, &VideoAnlyzToolBar::signalSelectLineTool, m_playerPage, &VideoPlayerWidget::onSelectLineTool,
            Qt::UniqueConnection);
    connect(m_toolBar, &VideoAnlyzToolBar::signalSelectRectTool, m_playerPage, &VideoPlayerWidget::onSelectRectTool,
            Qt::UniqueConnection);
    connect(m_toolBar, &VideoAnlyzToolBar::signalSelectPolyTool, m_playerPage, &VideoPlayerWidget::onSelectPolyTool,
            Qt::UniqueConnection);
    connect(m_toolBar, &VideoAnlyzToolBar::signalSelectDelTool, m_playerPage, &VideoPlayerWidget::onSelectDelTool,
            Qt::UniqueConnection);
    connect(m_toolBar, &VideoAnlyzToolBar::signalShowOrHideCurve, m_playerPage, &VideoPlayerWidget::onShowOrHideCurve,
            Qt::UniqueConnection);
    // The page is connected to this signal just above. Direct connections are called in the order
    // they were made, so the page has shown or hidden its curve before the manager reacts.
    connect(m_toolBar, &VideoAnlyzToolBar::signalShowOrHideCurve, this, &VideoAnalyzWidgetMag::onShowOrHideCurve,
            Qt::UniqueConnection);
    connect(m_toolBar, &VideoAnlyzToolBar::signalShowOrHideRuleCurve, m_playerPage,
            &VideoPlayerWidget::onShowOrHideRuleChart, Qt::UniqueConnection);
    connect(m_toolBar, &VideoAnlyzToolBar::signalClearAllRule, this, &VideoAnalyzWidgetMag::onClearAllRule,
            Qt::UniqueConnection);
    connect(m_toolBar, &VideoAnlyzToolBar::signalImageAlgorithmChanged, this,
            &VideoAnalyzWidgetMag::onImageAlgorithmChanged, Qt::UniqueConnection);
    connect(m_playerPage, &VideoPlayerWidget::signalHideCurve, m_toolBar, &VideoAnlyzToolBar::onHideCurve,
            Qt::UniqueConnection);
    connect(m_playerPage, &VideoPlayerWidget::signalHideRuleChart, m_toolBar, &VideoAnlyzToolBar::onHideRuleChart,
            Qt::UniqueConnection);
    if (VideoPlayWidget* view = m_playerPage->videoPlayWidget())
        connect(view, &VideoPlayWidget::signalFilesBeDragedInWork, this, &VideoAnalyzWidgetMag::onFilesBeDragIn,
                Qt::UniqueConnection);

    connect(m_playerPage, &VideoPlayerWidget::signalPlayVideo, this, &VideoAnalyzWidgetMag::onPlayVideo,
            Qt::UniqueConnection);
    connect(m_playerPage, &VideoPlayerWidget::signalStopVideo, this, &VideoAnalyzWidgetMag::onStopPlayVideo,
            Qt::UniqueConnection);
    connect(m_playerPage, &VideoPlayerWidget::signalPauseVideo, this, &VideoAnalyzWidgetMag::onPausePlayVideo,
            Qt::UniqueConnection);
    connect(m_playerPage, &VideoPlayerWidget::signalJumpTo, this, &VideoAnalyzWidgetMag::onJumpTo,
            Qt::UniqueConnection);
    connect(m_playerPage, &VideoPlayerWidget::signalSpeedChanged, this, &VideoAnalyzWidgetMag::onSpeedChanged,
            Qt::UniqueConnection);
    connect(m_playerPage, &VideoPlayerWidget::signalDropFrame, this, &VideoAnalyzWidgetMag::onDropFrame,
            Qt::UniqueConnection);
    connect(m_playerPage, &VideoPlayerWidget::signalMoveTo, this, &VideoAnalyzWidgetMag::onMoveTo,
            Qt::UniqueConnection);
    connect(m_playerPage, &VideoPlayerWidget::signalJumpToFrame, this, &VideoAnalyzWidgetMag::onJumpToFrame,
            Qt::UniqueConnection);
    connect(m_playerPage, &VideoPlayerWidget::signalFrameBack, this, &VideoAnalyzWidgetMag::onJumpOneFrameBack,
            Qt::UniqueConnection);
    connect(m_playerPage, &VideoPlayerWidget::signalFrameFront, this, &VideoAnalyzWidgetMag::onJumpOneFrameFront,
            Qt::UniqueConnection);

    // deliverToManager emits these two signals on the manager's own thread, so the handlers run
    // directly inside the emit and may touch models and widgets.
    connect(this, &VideoAnalyzWidgetMag::signalHandleRVPlayerStateCB, this,
            &VideoAnalyzWidgetMag::onHandleRVPlayerStateCB, Qt::UniqueConnection);
    connect(this, &VideoAnalyzWidgetMag::signalHandleRVPlayerFrameCB, this,
            &VideoAnalyzWidgetMag::onHandleRVPlayerFrameCB, Qt::UniqueConnection);
    if (ThumbnailWidget* strip = m_playerPage->thumbnailWidget())
        connect(strip, &ThumbnailWidget::signalClearAll, this, &VideoAnalyzWidgetMag::signalClearAll,
                Qt::UniqueConnection);

    if (auto* collections = applicationChild<CollectionManager>("CollectionManager")) {
        if (TakedCollection* work = collections->getWorkCollection()) {
            connect(work, &TakedCollection::signalRemoveAllMaterialGroup, this, [this] { onRemoveAllMaterialGroup(); },
                    Qt::UniqueConnection);
            connect(work, &TakedCollection::signalRemoveMaterialGroup, this,
                    &VideoAnalyzWidgetMag::onRemoveMaterialGroup, Qt::UniqueConnection);
        }
    }
    // The string form is checked only at run time: after a rename of signal or slot this still
    // compiles, and the connection fails with a warning.
    if (publicchartwork::AdvancedSequenceChart* chart = m_playerPage->sequenceChart())
        connect(chart, SIGNAL(signalShowRuleChanged()), this, SLOT(onShowRuleChanged()), Qt::UniqueConnection);

    // Rules drawn, moved, removed and selected on the view; the palette bar and tool bar's
    // image settings.
    connect(m_playerPage, QOverload<MeasureItem*>::of(&VideoPlayerWidget::signalItemInserted), this,
            QOverload<MeasureItem*>::of(&VideoAnalyzWidgetMag::onInsertRule), Qt::UniqueConnection);
    // The signal and the slot each have one version for a single item and one for a list;
    // QOverload names the pair to be joined.
    connect(m_playerPage, QOverload<QList<MeasureItem*>>::of(&VideoPlayerWidget::signalItemInserted), this,
            QOverload<QList<MeasureItem*>>::of(&VideoAnalyzWidgetMag::onInsertRule), Qt::UniqueConnection);
    connect(m_playerPage, &VideoPlayerWidget::signalRuleDeleted, this, &VideoAnalyzWidgetMag::onRemoveRules,
            Qt::UniqueConnection);
    connect(m_playerPage, &VideoPlayerWidget::signalAritRuleDeleted, this, &VideoAnalyzWidgetMag::onRemoveArtiRule,
            Qt::UniqueConnection);
    connect(m_playerPage, &VideoPlayerWidget::signalRulePositionModified, this,
            &VideoAnalyzWidgetMag::onItemPositionModified, Qt::UniqueConnection);
    connect(m_playerPage, &VideoPlayerWidget::signalRulesSelected, this, &VideoAnalyzWidgetMag::onRulesSelected,
            Qt::UniqueConnection);
    connect(m_toolBar, &VideoAnlyzToolBar::signalPseudoColorChanged, this, &VideoAnalyzWidgetMag::onPseudoColorChanged,
            Qt::UniqueConnection);
    if (VideoPlayWidget* view = m_playerPage->videoPlayWidget()) {
        if (PseudoColorBarWidget* bar = view->colorBar()) {
            connect(bar, &PseudoColorBarWidget::signalReversePseudoColor, this,
                    &VideoAnalyzWidgetMag::onReversePseudoColor, Qt::UniqueConnection);
            connect(bar, &PseudoColorBarWidget::signalChangeAGCMode, this, &VideoAnalyzWidgetMag::onAGCModeChanged,
                    Qt::UniqueConnection);
            connect(bar, &PseudoColorBarWidget::signalAGCValueChange, this,
                    &VideoAnalyzWidgetMag::onManualAGCValuesChanged, Qt::UniqueConnection);
        }
    }
    connect(this, &VideoAnalyzWidgetMag::signalPrepareSuc, this, &VideoAnalyzWidgetMag::onPrepareSuc,
            Qt::UniqueConnection);
}

// ---------------------------------------------------------------- callbacks (player threads)

int VideoAnalyzWidgetMag::handleRVPlayerStateCB(OndraSDK::ZelRVPlayer* player, OndraSDK::State state, void* user)
{
    qWarning().noquote() << "handleRVPlayerStateCB " << int(state);
    // The user pointer is the opening that openVideoFile passed in. It is valid here because the
    // player, which makes the call, is destroyed before its opening.
    auto* opening = static_cast<VideoOpening*>(user);
    if (!opening)
        return 0;
    std::lock_guard<std::recursive_mutex> lock(opening->mutex);
    if (opening->manager) {
        // Only the number goes into the call, not the opening, which may no longer exist by the
        // time a posted report runs.
        const quint64 number = opening->number;
        deliverToManager(opening->manager, [player, state, number](VideoAnalyzWidgetMag* manager) {
            emit manager->signalHandleRVPlayerStateCB(player, state, number);
        });
    }
    return 0;
}

// Renames the whole-picture rule in the delivered record itself, on the calling thread and before
// the manager gets the record. After that only the shared pointer is moved into the report, so the
// frame's data is not copied.
void VideoAnalyzWidgetMag::handleRVPlayerFrameCB(OndraSDK::ZelRVPlayer* player, unsigned int frameNo,
                                                 std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> data, void* user)
{
    auto* opening = static_cast<VideoOpening*>(user);
    if (!opening)
        return;
    if (data) {
        const std::string name = QCoreApplication::translate("QObject", "Image").toStdString();
        for (OndraSDK::MeasureRule& rule : data->measureRuleInfo.rules) {
            if (rule.type == 1)
                rule.name = name;
        }
    }
    std::lock_guard<std::recursive_mutex> lock(opening->mutex);
    if (opening->manager) {
        const quint64 number = opening->number;
        deliverToManager(opening->manager, [player, frameNo, data = std::move(data), number](VideoAnalyzWidgetMag* manager) {
            emit manager->signalHandleRVPlayerFrameCB(player, frameNo, data, number);
        });
    }
}

// Collects the curve values by frame number in the manager's map and leaves it to
// deliverStatistics, on the GUI thread, to pass them on.
void VideoAnalyzWidgetMag::handleRVPlayerStatisticsCB(OndraSDK::ZelRVPlayer*, unsigned int frameNo,
                                                      std::map<std::string, OndraSDK::CurveStatistics> statistics,
                                                      void* user)
{
    auto* opening = static_cast<VideoOpening*>(user);
    if (!opening)
        return;
    // The whole-picture entry goes under the translated name, on this copy before the lock.
    const std::string image = QCoreApplication::translate("QObject", "Image").toStdString();
    const auto global = std::find_if(statistics.begin(), statistics.end(),
                                     [](const auto& entry) { return entry.second.ruleType == 1; });
    // An entry already under the translated name needs no change, and neither does a set without a
    // whole-picture entry.
    if (global != statistics.end() && global->first != image) {
        // A map key cannot be changed in place, so the record is copied out before erase destroys
        // it and then stored under the new name, replacing an entry that already has this name.
        const OndraSDK::CurveStatistics record = global->second;
        statistics.erase(global);
        statistics[image] = record;
    }
    std::lock_guard<std::recursive_mutex> lock(opening->mutex);
    // m_currentOpening is atomic because it is compared here on the player's thread while the GUI
    // thread may be storing the number of a new opening.
    VideoAnalyzWidgetMag* manager = opening->manager;
    // Only the current opening's player fills the map.
    if (!manager || opening->number != manager->m_currentOpening.load())
        return;
    {
        // Taken while the opening's mutex is held. Code needing both must lock in this order, or
        // two threads could block each other.
        std::lock_guard<std::mutex> statisticsLock(manager->m_statisticsMutex);
        // A second report for the same frame replaces the first.
        manager->m_statistics[int(frameNo)] = std::move(statistics);
    }
    // One hand-over pending at a time; further frames only add to the map meanwhile.
    QPointer<VideoAnalyzWidgetMag> target(manager);
    execOnMainLatest(manager->m_statisticsPostKey, [target] {
        if (target)
            target->deliverStatistics();
    }, true);
}

// ---------------------------------------------------------------- opening

void VideoAnalyzWidgetMag::releaseCurrentPlayer()
{
    if (!m_opening)
        return;
    // The export run is ended while the opening is still the current one and its player has not
    // been stopped.
    abortExportRun();
    // The move leaves m_opening null, so from here until the next opening player() gives null and
    // the GUI handlers drop reports of the old player.
    std::shared_ptr<VideoOpening> old = std::move(m_opening);
    old->superseded.store(true);
    // A player still preparing is stopped by its preparation task.
    if (old->player && !old->preparing)
        old->player->stop();
    // The callbacks already queued carry the old number and are dropped; the player goes a
    // second later, on the GUI thread (a preparation may still hold it a little longer).
    QTimer::singleShot(1000, Qt::PreciseTimer, [old]() mutable { old.reset(); });
}

// Replaces the current opening with a new one and returns before the video is ready. The file is
// opened here on the GUI thread, while the preparation goes to the worker pool and ends in
// onPrepareSuc.
void VideoAnalyzWidgetMag::openVideoFile(const QString& path)
{
    if (!m_videoModel || !m_paramModel) {
        qWarning() << "Setting model or video model is nullptr.";
        return;
    }
    m_filePath = path;
    releaseCurrentPlayer();

    auto opening = std::make_shared<VideoOpening>(++m_openings);
    opening->manager = this;
    opening->player = std::make_unique<OndraSDK::ZelRVPlayer>();
    // The opening and its number become current before the player is used: the first state report
    // arrives inside openFileRV, and its handler would drop a number it does not know.
    m_opening = opening;
    m_currentOpening.store(opening->number);
    // Entries of destroyed openings are removed at each new opening, so the list does not grow
    // with the number of videos opened. It holds weak pointers and keeps no player alive.
    m_openingsAlive.erase(std::remove_if(m_openingsAlive.begin(), m_openingsAlive.end(),
                                         [](const std::weak_ptr<VideoOpening>& weak) { return weak.expired(); }),
                          m_openingsAlive.end());
    m_openingsAlive.push_back(opening);
    OndraSDK::ZelRVPlayer* player = opening->player.get();
    // Set before the file is opened so that no report is missed. The raw pointer is enough as
    // context because the opening owns the player.
    player->setStateCallBack(&VideoAnalyzWidgetMag::handleRVPlayerStateCB, opening.get());
    player->setFrameCallBack(&VideoAnalyzWidgetMag::handleRVPlayerFrameCB, opening.get());
    player->setStatisticsCallBack(&VideoAnalyzWidgetMag::handleRVPlayerStatisticsCB, opening.get());

    if (!player->openFileRV(path.toStdString())) {
        // Comes before showMessage, which gets an empty text here and so shows nothing but the
        // stored error. The opening must still be current, since the code is read from its player.
        reportPlayerError();
        showMessage(QString());
        onRemoveAllMaterialGroup();
        return;
    }

    QPointer<VideoAnalyzWidgetMag> self(this);
    const uint64_t number = opening->number;
    // The task holds a reference to the opening, so player and context outlive a release or the
    // end of the manager until the worker is done with them.
    auto task = [self, opening, path, number]() mutable {
        std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> record;
        bool result = false;
        int error = 0;
        // When the opening was replaced while still waiting in the pool, prepare is not called and
        // the result goes back as false with an empty record.
        if (!opening->superseded.load()) {
            result = opening->player->prepare(record);
            // Read straight after prepare, on the worker, and carried along with the result;
            // onPrepareSuc stores it again on the GUI thread.
            error = opening->player->lastError();
            // The opening may have been replaced while prepare ran. The GUI thread leaves a
            // preparing player alone, so stopping it is up to this task.
            if (opening->superseded.load())
                opening->player->stop();
        }
        // The result, the record and the player's reference go back to the GUI thread, which
        // drops them there; the worker writes nothing of the manager.
        execOnMain([self, opening = std::move(opening), result, record = std::move(record), path, number,
                    error]() mutable {
            // Cleared before finishPreparation, because onPrepareSuc already needs player() to
            // give the player. It is also cleared for a replaced opening or an ended manager.
            opening->preparing = false;
            if (self)
                self->finishPreparation(number, result, std::move(record), path, error);
            record.reset();
            opening.reset();
        });
    };
    if (Quillon::BackgroundWorkGroup* pool = Quillon::BackgroundWorkGroup::instance()) {
        // Raised before the task is queued, so the GUI thread keeps off the player from the moment
        // a worker may pick it up.
        opening->preparing = true;
        pool->enqueue(nullptr, std::move(task));
    }
    showBusyOverlay();
}

void VideoAnalyzWidgetMag::showBusyOverlay()
{
    // Created at the first opening and reused later. The parent is the main frame or, failing
    // that, the tab's top-level window; without either, the opening goes on without an overlay.
    if (!m_progress) {
        QWidget* mainWindow = EditorMainFrame::instance();
        if (!mainWindow)
            mainWindow = m_tabWindow ? m_tabWindow->window() : nullptr;
        if (!mainWindow)
            return;
        m_progress = new ProgressWidget(mainWindow);
        m_progress->setObjectName(QStringLiteral("VideoOpeningProgress"));
    }
    m_progress->showBusy();
    m_progress->showOverParent();
}

void VideoAnalyzWidgetMag::finishPreparation(uint64_t opening, bool result,
                                             std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> record, QString path,
                                             int error)
{
    if (opening != m_currentOpening.load() || !m_opening)
        return; // a replaced opening: its record is never bound
    // Record and error wait in members because signalPrepareSuc carries only the result and the
    // path; they must be stored before the emit, whose slot reads them at once.
    m_preparedRecord = std::move(record);
    m_preparedError = error;
    emit signalPrepareSuc(result, path);
}

// The record of the preparation does not pass through the frame callback, so its whole-picture
// rules are renamed here in the same way.
void VideoAnalyzWidgetMag::nameWholePictureRules(OndraSDK::OndraAnalysisDataCallBack& record) const
{
    const std::string name = QCoreApplication::translate("QObject", "Image").toStdString();
    for (OndraSDK::MeasureRule& rule : record.measureRuleInfo.rules) {
        if (rule.type == 1)
            rule.name = name;
    }
}

// Sends the chart the complete rule map with one common mark. onPrepareSuc calls it with 2 before
// the new material is bound and with 1 afterwards, so the two lists can differ.
void VideoAnalyzWidgetMag::updateChartRules(int mark)
{
    publicchartwork::AdvancedSequenceChart* chart = m_playerPage ? m_playerPage->sequenceChart() : nullptr;
    if (!chart)
        return;
    std::vector<publicchartwork::RuleChange> changes;
    for (const auto& entry : m_paramModel->getRuleMap())
        changes.push_back(publicchartwork::RuleChange{entry.first, entry.second.param.strName, mark});
    chart->setRuleList(changes);
    chart->redraw();
}

void VideoAnalyzWidgetMag::onPrepareSuc(bool result, QString fileName)
{
    // Three outcomes are told apart: without a record the opening has failed and the page is
    // cleared; a record with a false result gives a message but is still shown; otherwise the
    // video is simply bound.
    const std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> record = m_preparedRecord;
    if (!result && record)
        showMessage(tr("SorryThereIsSomethingWrongMsg"));
    if (!record) {
        if (m_progress)
            m_progress->finish();
        // The preparation's error was left on its worker thread.
        Quillon::setLastError(kPlayerModule, m_preparedError);
        qWarning() << "RVPlayer->lastError" << m_preparedError;
        // The message has no text of its own, so the user sees the error stored just above; that
        // order has to stay.
        showMessage(QString());
        onRemoveAllMaterialGroup();
        return;
    }
    nameWholePictureRules(*record);
    // Stepping starts from the last frame number, so it goes back to 0 for the new video; a first
    // step forward then leads to frame 1.
    m_gate.setLastFrameNo(0);
    // Saving is offered only for names ending in .hrv, compared with case: "a.hrv" enables it,
    // "a.HRV" and "a.rv" do not. The third action is enabled for each prepared video.
    setToolActionsEnabled(fileName.endsWith(QLatin1String(".hrv")), true);
    if (publicchartwork::AdvancedSequenceChart* chart = m_playerPage->sequenceChart())
        chart->reloadData();
    // The reload hid the curve's drawing: every prepared video sets its curve up again, or
    // the pressed curve button would stand over a curve not drawn. A video without a frame
    // rate or without frames gets an empty curve (no time axis).
    m_playerPage->prepareCurve(m_videoModel->frameRate(), m_videoModel->frameTotal());
    updateChartRules(2);

    auto material = std::make_unique<OfflinePicTakedMaterial>(record);
    if (OndraSDK::ZelRVPlayer* current = player()) {
        if (const OndraSDK::StreamDataInfo* info = current->streamInfo()) {
            m_videoModel->setStreamInfo(*info);
            const OndraSDK::StreamBasicInfo& basic = info->basicInfo;
            // Warns only when the header claims more than the stream has: with 500 claimed and 480
            // in frameTotal the message gets 500 and then 480, and the latter also picks the
            // plural form.
            if (basic.claimedFrameTotal > basic.frameTotal && m_playerPage)
                m_playerPage->onShowMessage(2,
                                            tr("HeaderClaimsMoreFramesMsg", nullptr, int(basic.frameTotal))
                                                .arg(QString::number(basic.claimedFrameTotal))
                                                .arg(basic.frameTotal),
                                            true);
        }
    }
    m_videoModel->setFilePath(m_filePath);
    m_videoModel->setTakedMaterial(nullptr, 1);
    m_paramModel->setTakedMaterial(material.get());
    // The parameter model now refers to the new material: the previous one can go.
    m_preparedMaterial = std::move(material);
    m_analyzControl = std::make_unique<TakedMaterialAnalyzControl>(0);
    updateChartRules(1);
    m_statisticsStarted = false;
    startStatisticsJob();

    QPointer<ProgressWidget> progress = m_progress;
    // Posted rather than called here, so the overlay stays until this handler has returned to the
    // event loop. The QPointer covers the overlay being destroyed in between.
    postLatestToMain("VideoAnalyzWidgetMag::finishOpeningOverlay" + objectName().toStdString(), [progress] {
        if (progress)
            progress->finish();
    });
}

// ---------------------------------------------------------------- player reports

void VideoAnalyzWidgetMag::onHandleRVPlayerStateCB(OndraSDK::ZelRVPlayer*, OndraSDK::State state, quint64 opening)
{
    // Code 16: an export job ended (its run knows its opening).
    if (int(state) == 16)
        onExportJobEnded(opening);
    // Comes after the export branch on purpose: an ended export is passed on with its own number
    // even when another video has become current.
    if (opening != m_currentOpening.load() || !m_videoModel || !m_opening)
        return;
    const int code = int(state);
    // Only codes 0 to 8 change the play state; others, such as the 16 above, leave it as it is.
    if (code >= 0 && code <= 8) {
        const int playState = playStateOf(code);
        m_videoModel->setPlayState(playState);
        if (playState == VideoTakedMaterialModel::PlayReady) {
            // Read through m_opening and not through player(), which gives null while a
            // preparation runs; the report of a ready state may be handled just then.
            m_videoModel->setFrameRate(int(m_opening->player->frameRate()));
            m_videoModel->setFrameTotal(int(m_opening->player->frameTotal()));
            m_gate.clearSeek();
        } else if (playState == VideoTakedMaterialModel::PlayFinished) {
            // At the end of the video a pending seek is forgotten, and saving, switched off by
            // onPlayVideo, is allowed again.
            m_gate.clearSeek();
            setEditActionsEnabled(true);
        }
        recolourStaleFrame();
    }
}

void VideoAnalyzWidgetMag::onHandleRVPlayerFrameCB(OndraSDK::ZelRVPlayer*, muint32 frameNo,
                                                   std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> data,
                                                   quint64 opening)
{
    if (opening != m_currentOpening.load() || !m_opening)
        return;
    // Noted before the checks below, so a single step counts from the last frame delivered, even
    // if that frame was not shown.
    m_gate.setLastFrameNo(int(frameNo));
    if (!data || !m_videoModel)
        return;
    // The player may refuse a record as not its own to show; such a frame changes neither the
    // model nor the picture.
    if (!m_opening->player->checkPlayTakedMaterial(data))
        return;
    // The gate weighs the frame number, the record's done flags and the play state. Only Show goes
    // further, and only a frame skipped because of a seek is logged.
    const FrameGate::Decision decision = m_gate.decide(frameNo, data->doneFlags, m_videoModel->playState());
    if (decision == FrameGate::DropSeekSkip)
        qWarning() << "onHandleRVPlayerFrameCB skip" << frameNo << m_gate.seekTarget();
    if (decision != FrameGate::Show)
        return;
    // The number is set before the material, so whatever reacts to the new material already reads
    // the matching frame number.
    m_videoModel->setCurrentFrame(int(frameNo));
    if (data->freezeFrame && m_playerPage)
        m_playerPage->onShowMessage(3, tr("RegisteringforheatMsg"), false);
    m_videoModel->setTakedMaterial(new OfflinePicTakedMaterial(data), 7, sender(), true);
    recolourStaleFrame();
}

// ---------------------------------------------------------------- play, pause, stop, seek

void VideoAnalyzWidgetMag::onPlayVideo()
{
    qWarning() << "onPlayVideo";
    OndraSDK::ZelRVPlayer* current = player();
    if (!current || !m_playerPage)
        return;
    // Playing from the last frame starts over at frame 0. The seek is tried only in that position,
    // and if it fails the error is recorded and the start still attempted.
    if (m_playerPage->isAtLastFrame() && !current->seekToPos(0))
        reportPlayerError();
    // Applied at each start because every opening has a new player, which knows nothing of the
    // speed chosen on the page.
    applyPlaySpeed(m_playerPage->playSpeed());
    if (!current->start())
        reportPlayerError();
    // Saving stays off while the video plays; a pause or the end of the video switches it on
    // again.
    setEditActionsEnabled(false);
}

void VideoAnalyzWidgetMag::onPausePlayVideo()
{
    if (OndraSDK::ZelRVPlayer* current = player()) {
        current->pause();
        setEditActionsEnabled(true);
    }
}

// A stop ends in a fresh opening of the same file: the parameters are reset, the stopped player is
// released by openVideoFile, and a new one is prepared.
void VideoAnalyzWidgetMag::onStopPlayVideo()
{
    OndraSDK::ZelRVPlayer* current = player();
    if (!current)
        return;
    current->stop();
    m_paramModel->reset();
    if (m_videoModel)
        openVideoFile(m_videoModel->filePath());
}

void VideoAnalyzWidgetMag::onJumpTo(int frameNo)
{
    OndraSDK::ZelRVPlayer* current = player();
    if (!current)
        return;
    // The gate learns the target before the player is asked, since frames can arrive from another
    // thread before seekToPos returns.
    m_gate.startSeek(frameNo);
    qWarning() << "onjump iFrameNo" << frameNo;
    if (!current->seekToPos(frameNo))
        reportPlayerError();
}

void VideoAnalyzWidgetMag::onJumpToFrame(double seconds)
{
    if (!m_videoModel)
        return;
    // Rounds to the nearest frame, halves upward for positive times: 2.5 s at 25 frames per second
    // is 62.5 and gives frame 63.
    const int frameNo = int(std::lround(double(m_videoModel->frameRate()) * seconds));
    QPointer<VideoAnalyzWidgetMag> self(this);
    // Requests made in quick succession share one key, so the player is spared the seeks that a
    // later request has overtaken.
    execOnMainLatest("VideoAnalyzWidgetMag::onJumpToFrame" + objectName().toStdString(), [self, frameNo] {
        if (self)
            self->onJumpTo(frameNo);
    });
}

// Uses player() without a test, so it may be called only after mayStep has returned true in the
// same turn.
void VideoAnalyzWidgetMag::seekStep(int target)
{
    m_gate.startSeek(target);
    if (!player()->seekToPos(target)) {
        reportPlayerError();
        qWarning().noquote() << "Jump to frame " << target << " failed";
    }
}

// Not a plain query: while the video plays it pauses it and returns false, so the first click
// pauses and the next one steps. A stopped player does not step.
bool VideoAnalyzWidgetMag::mayStep()
{
    OndraSDK::ZelRVPlayer* current = player();
    if (!current)
        return false;
    const OndraSDK::State state = current->getPlayerState();
    if (state == OndraSDK::StatePlaying) {
        current->pause(); // a step while playing only pauses
        return false;
    }
    return state == OndraSDK::StatePrepared || state == OndraSDK::StatePaused || state == OndraSDK::StateFinished;
}

void VideoAnalyzWidgetMag::onJumpOneFrameBack()
{
    if (!mayStep())
        return;
    const int last = m_gate.lastFrameNo();
    // From frame 7 this goes to 6; from frame 0 it seeks 0 again instead of going below the start.
    seekStep(last > 0 ? last - 1 : 0);
}

void VideoAnalyzWidgetMag::onJumpOneFrameFront()
{
    if (!mayStep())
        return;
    // The last frame is frame total - 1: a step past it would be a seek the player refuses.
    const int bound = std::max(0, m_videoModel->frameTotal() - 1);
    // With 100 frames the bound is 99: from 98 the step goes to 99, and from 99 the minimum of 100
    // and 99 stays there. With a total of 0 the bound is 0.
    seekStep(std::min(m_gate.lastFrameNo() + 1, bound));
}

void VideoAnalyzWidgetMag::applyPlaySpeed(double speed)
{
    OndraSDK::ZelRVPlayer* current = player();
    if (!current)
        return;
    if (!current->setPlaySpeed(speed))
        reportPlayerError();
    // The margin above 1 keeps a normal speed with a rounding error on strategy 1, while 2.0
    // selects strategy 2, the one onDropFrame uses for dropping. Each call sets the strategy anew
    // and so replaces an earlier choice made there.
    if (!current->setPlayStrategy(speed > 1.01 ? OndraSDK::PlayStrategy(2) : OndraSDK::PlayStrategy(1)))
        reportPlayerError();
}

void VideoAnalyzWidgetMag::onSpeedChanged(double speed)
{
    applyPlaySpeed(speed);
}

void VideoAnalyzWidgetMag::onDropFrame(bool drop)
{
    OndraSDK::ZelRVPlayer* current = player();
    if (current && !current->setPlayStrategy(drop ? OndraSDK::PlayStrategy(2) : OndraSDK::PlayStrategy(1)))
        reportPlayerError();
}

// ---------------------------------------------------------------- tool bar, questions, files

void VideoAnalyzWidgetMag::setToolActionsEnabled(bool save, bool more)
{
    m_toolBar->saveAction()->setEnabled(save);
    m_toolBar->saveAsAction()->setEnabled(save);
    m_toolBar->moreAction()->setEnabled(more);
}

// Unlike setToolActionsEnabled it leaves the third action alone, and it checks the file name
// itself: enabling has no effect unless the open file ends in .hrv.
void VideoAnalyzWidgetMag::setEditActionsEnabled(bool enabled)
{
    const bool on = enabled && m_filePath.endsWith(QLatin1String(".hrv"));
    m_toolBar->saveAction()->setEnabled(on);
    m_toolBar->saveAsAction()->setEnabled(on);
}

void VideoAnalyzWidgetMag::onFileCountChanged(int count)
{
    // A positive count changes nothing here; the actions are enabled when a video has been
    // prepared.
    if (count <= 0)
        setToolActionsEnabled(false, false);
}

// False as well while a preparation runs, since player() gives null then.
bool VideoAnalyzWidgetMag::isPlaying() const
{
    OndraSDK::ZelRVPlayer* current = player();
    return current && current->getPlayerState() == OndraSDK::StatePlaying;
}

// Leaving is not refused here: the video is paused without a question and the result is true in
// each case.
bool VideoAnalyzWidgetMag::pauseForLeaving()
{
    if (OndraSDK::ZelRVPlayer* current = player())
        current->pause();
    setEditActionsEnabled(true);
    return true;
}

bool VideoAnalyzWidgetMag::askYesNo(const QString& text)
{
    BrixControl::CModalTipDialog dialog(m_playerPage);
    dialog.SetCloseBtnVisible(true);
    dialog.setDialogSize(1);
    dialog.setDialogModel(3);
    dialog.setContentText(text);
    dialog.SetConfirmBtnVisible(true);
    dialog.SetConfirmBtnText(tr("Yes"));
    dialog.SetCancelBtnText(tr("No"));
    // Only a result of 1 counts as yes.
    return dialog.exec() == 1;
}

// True means the caller may go on. That is so at once when nothing plays; otherwise only after a
// yes, which stops the video and thereby opens it afresh.
bool VideoAnalyzWidgetMag::confirmStopPlaying()
{
    if (!isPlaying())
        return true;
    if (!askYesNo(tr("Video is on the air,Msg")))
        return false;
    onStopPlayVideo();
    return true;
}

void VideoAnalyzWidgetMag::onImportVideoFile()
{
    // The question is asked for a paused or merely prepared video too, not just for a playing one;
    // only a stopped video is replaced without asking.
    if (player() && m_videoModel->playState() != VideoTakedMaterialModel::PlayStopped) {
        CheckBoxDialogWithButton question(m_playerPage);
        question.setIconType(4);
        question.setCheckBoxText(false, QString());
        question.setTipText(tr("ImportingANewVideoWiatEHuij"));
        if (question.exec() != 1)
            return;
    }
    // Qt separates the patterns of a filter by blanks.
    const QString path = BrixControl::chooseOpenFile(
        nullptr, tr("ImportFile"), QString(), QStringLiteral("%1(*.rv *.hrv)").arg(tr("ThermalImagingVideorSDDOtGaf")));
    // An empty path means that no file was chosen; the current video then stays open.
    if (!path.isEmpty())
        openVideoFile(path);
}

void VideoAnalyzWidgetMag::onFilesBeDragIn(QList<QUrl>& urls)
{
    if (urls.isEmpty())
        return;
    auto* collections = applicationChild<CollectionManager>("CollectionManager");
    TakedCollection* work = collections ? collections->getWorkCollection() : nullptr;
    if (!work)
        return;
    // Addresses that are not local files are left out without a message, and if none remains
    // nothing happens.
    std::vector<std::string> paths;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    }
    if (paths.empty())
        return;
    // A single file that is neither a picture nor a video (the classification gives 6 for a
    // picture that is no JPEG, 0 or 1 for any other file) is refused.
    const auto refused = [](int code) {
        return code == FileCode_NotJpeg || code == FileCode_Missing || code == FileCode_Unopened;
    };
    // Only a lone file is classified here and refused by name. Several files go on unchecked, and
    // a failure among them shows as the general message at the end.
    if (paths.size() == 1 && refused(materialFileType(paths.front()))) {
        if (m_playerPage)
            m_playerPage->onShowMessage(2,
                                        tr("IsInvalidMaterialKaODWzboYK").arg(QString::fromStdString(paths.front())) +
                                            tr("FailedToAddToWorkingmOYIptUr"),
                                        true);
        return;
    }
    std::vector<::MaterialGroup*> groups;
    std::vector<std::vector<std::string>> lists;
    for (const std::string& path : paths) {
        // The two lists run in parallel, one group and one list with a single path per file: three
        // dropped files give three groups and three lists of one.
        groups.push_back(createMaterialGroupForFile(path));
        lists.push_back({path});
    }
    if (!work->addMaterialGroupsByPaths(groups, lists) && m_playerPage)
        m_playerPage->onShowMessage(2, tr("SomeFilesCannotBeAnaPFZgLvzn"), true);
}

void VideoAnalyzWidgetMag::openGroupMaterial(::MaterialGroup* group, int key)
{
    if (!group)
        return;
    const std::vector<unsigned> ids = group->getTakedIds();
    // Only the first material of a group is opened; an empty group or an unknown material opens
    // nothing.
    if (!ids.empty()) {
        if (auto* registry = applicationChild<MaterialTakedManager>("MaterialTakedManager")) {
            if (TakedMaterial* material = registry->getTakedMaterial(ids.front()))
                openVideoFile(QString::fromStdString(material->getFilePath()));
        }
    }
    // Set after openVideoFile, because an opening that fails at once clears the page and sets this
    // key to 0. It is set even when nothing was opened, so removing this group is still
    // recognised.
    m_currentGroupKey = key;
}

// Clears the page after a removal or a failed opening. Without a usable player, also during a
// preparation, it does nothing and returns false. The player is only stopped; its opening stays
// current until the next one releases it.
bool VideoAnalyzWidgetMag::onRemoveAllMaterialGroup()
{
    OndraSDK::ZelRVPlayer* current = player();
    if (!current)
        return false;
    // The curve starts empty, as before the first video, and stays drawn while its button
    // is pressed (a reload alone would hide its drawing).
    m_playerPage->prepareCurve(0, 0);
    current->stop();
    m_paramModel->reset();
    m_toolBar->setEditToolsEnabled(false);
    if (VideoPlayWidget* view = m_playerPage->videoPlayWidget())
        view->clearView();
    if (PublicChartWidget* charts = m_playerPage->chartWidget())
        charts->resetCharts();
    m_videoInfo->clear();
    // 0 stands for no current group.
    m_currentGroupKey = 0;
    return true;
}

void VideoAnalyzWidgetMag::onRemoveMaterialGroup(int key)
{
    // The removal of another group must not disturb the video on display.
    if (key != m_currentGroupKey)
        return;
    onRemoveAllMaterialGroup();
    setToolActionsEnabled(false, false);
}

// ---------------------------------------------------------------- errors

void VideoAnalyzWidgetMag::reportPlayerError()
{
    // Copies the player's last error into the common error store and the log without showing it; a
    // caller that wants the user to see it calls showMessage next. Without a usable player the
    // stored error stays as it was.
    OndraSDK::ZelRVPlayer* current = player();
    if (!current)
        return;
    const int code = current->lastError();
    Quillon::setLastError(kPlayerModule, code);
    qWarning() << "RVPlayer->lastError" << code;
}

// Appends the text of the last stored error to the given one, so the error has to be stored before
// the call; with an empty text the error stands alone.
void VideoAnalyzWidgetMag::showMessage(const QString& text)
{
    if (!m_playerPage)
        return;
    m_playerPage->onShowMessage(2, text + QString::fromStdString(Quillon::lastErrorText()), true);
}

} // namespace Tarvik
