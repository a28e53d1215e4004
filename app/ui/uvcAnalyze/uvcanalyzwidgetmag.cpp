// The live window's controller: construction, wiring, the stream's lifecycle and the frame
// path. The rule, parameter, recording and export slots are in uvcanalyzwidgetmagrules.cpp.
#include "app/ui/uvcAnalyze/uvcanalyzwidgetmag.h"

#include "app/control/analysis/export/TempMartixInfoCache.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/control/usb/uvcdevicefamilies.h"
#include "app/control/usbdevicemanager.h"
#include "app/model/chartModel/tempcurvemodel.h"
#include "app/model/chartModel/temphistogrammodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultdock.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "app/ui/PublicChart/View/chartrecords.h"
#include "app/ui/mainframe/dockheader.h"
#include "app/ui/mainframe/tabwindow.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/publicWidget/PublicChartWidget/publicchartwidget.h"
#include "app/ui/settings/measurementunitsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "app/ui/uvcAnalyze/uvcanalyzecentralwidget.h"
#include "app/ui/uvcAnalyze/uvcanalyzetoolbar.h"
#include "app/ui/uvcAnalyze/uvcanalyztabwindow.h"
#include "app/ui/uvcAnalyze/uvcconnectwidget.h"
#include "app/ui/uvcAnalyze/uvcpreviewwidget.h"
#include "app/ui/uvcAnalyze/uvcrecordvideowidget.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "core/posting/postedcall.h"
#include "core/settings/userrecord.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "rvplayModule/include/ZelRVPlayer.h"
#include "tasks/lasterror.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDockWidget>
#include <QIcon>
#include <QMainWindow>
#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// Passed to setLastError as the module of this window's stream errors and shown in the failure
// dialog as 0x06.
constexpr int kStreamModule = 6;
constexpr int kStreamFailure = 0x63F0;
constexpr int kRangeListFailure = 0x63F1;
// Stands in for the player's own error code when there is no player to ask.
constexpr int kNoPlayer = 0x63F2;

QIcon dockIcon(const QString& off, const QString& on)
{
    QIcon icon;
    icon.addFile(off, QSize(48, 48), QIcon::Normal, QIcon::Off);
    icon.addFile(on, QSize(48, 48), QIcon::Normal, QIcon::On);
    return icon;
}

// Looks the manager up by object name among the application's direct children at every call, so no
// pointer to it is kept here. The result is null without an application object or without such a
// child, and callers have to check it.
USBDeviceManager* liveDeviceManager()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChild<USBDeviceManager*>(QStringLiteral("USBDeviceManager"), Qt::FindDirectChildrenOnly)
               : nullptr;
}

// Lifts max to value unless it is already as high. A failed exchange reloads seen, so the
// comparison runs again with the current maximum: with max 3 and value 5, another thread storing 7
// in between makes seen 7, and the loop ends with 7 kept.
void raiseMax(std::atomic<int>& max, int value)
{
    int seen = max.load();
    while (value > seen && !max.compare_exchange_weak(seen, value)) {
    }
}

} // namespace

UvcAnalyzWidgetMag::UvcAnalyzWidgetMag(QObject* parent) : QObject(parent)
{
    // The object's address makes the key differ between two controllers that exist at the same
    // time.
    m_rangeWriteKey = "UvcAnalyzWidgetMag::onTempRangeChanged" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
    m_centralWidget = new UvcAnalyzeCentralWidget;
    m_toolBar = new UvcAnalyzeToolBar;
    m_resultDock = new AnalysisResultDock;
    m_dockWidget = new QDockWidget;
    m_liveModel = new UvcTakedMaterialModel;
    // Has a parent, yet the destructor deletes it by hand: Qt deletes children in the base
    // destructor, which would be after the live model is gone. The same holds for the curve model.
    m_paramModel = new ParamSettingModel(this);
    m_histogramModel = new TempHistogramModel;
    m_curveModel = new TempCurveModel(this);
    m_stallTimer = new QTimer(this);
    m_stallTimer->setObjectName(QStringLiteral("streamStallTimer"));
    // Single shot: renewStallWatch starts it again with the frames that are handled, so it fires
    // after a gap in them.
    m_stallTimer->setSingleShot(true);
    connect(m_stallTimer, &QTimer::timeout, this, &UvcAnalyzWidgetMag::onStreamStalled);
    // The widgets belong to the tab window once placed and may go with it first.
    for (QObject* widget : {static_cast<QObject*>(m_centralWidget), static_cast<QObject*>(m_toolBar),
                            static_cast<QObject*>(m_resultDock), static_cast<QObject*>(m_dockWidget)}) {
        // QObject sends destroyed from its own destructor, when the widget's derived part is
        // already gone. The slot therefore compares addresses and clears the matching member
        // without calling the widget.
        connect(widget, &QObject::destroyed, this, [this, widget] {
            if (widget == m_centralWidget)
                m_centralWidget = nullptr;
            else if (widget == m_toolBar)
                m_toolBar = nullptr;
            else if (widget == m_resultDock)
                m_resultDock = nullptr;
            else if (widget == m_dockWidget)
                m_dockWidget = nullptr;
        });
    }
}

// Tears down from the source of the data to its holders: players and their threads first, because
// their callbacks hold this object as a raw pointer, then the widgets nobody else owns, then the
// models, with the live model last.
UvcAnalyzWidgetMag::~UvcAnalyzWidgetMag()
{
    // No player calls back once its destructor returned: the current one and every replaced
    // one still waiting for its second go first.
    if (m_player) {
        m_player->setCurrentUserId(-1);
        m_player->stop();
        delete m_player;
        m_player = nullptr;
    }
    // Destroys the replaced players on this thread instead of waiting for their timers, which have
    // this object as context and no longer fire once it is gone.
    m_detachedPlayers.clear();
    // Their reports reach this object until the threads end.
    joinEndedPlayerThreads(true);
    deleteExportCache();
    // Widgets never placed into a tab window.
    for (QWidget* widget : {static_cast<QWidget*>(m_dockWidget), static_cast<QWidget*>(m_resultDock),
                            static_cast<QWidget*>(m_toolBar), static_cast<QWidget*>(m_centralWidget)}) {
        // A widget with a parent is left to that parent.
        if (widget && !widget->parent())
            delete widget;
    }
    // The models that point at the live model go before it.
    delete m_curveModel;
    m_curveModel = nullptr;
    delete m_histogramModel;
    m_histogramModel = nullptr;
    delete m_paramModel;
    m_paramModel = nullptr;
    delete m_liveModel;
    m_liveModel = nullptr;
}

// The calls that the player callbacks post to this object run here, on the object's own thread.
// Other events take the normal QObject way.
bool UvcAnalyzWidgetMag::event(QEvent* event)
{
    if (PostedCall::runIf(event))
        return true;
    return QObject::event(event);
}

qint64 UvcAnalyzWidgetMag::now() const
{
    // One time source for the arrival rate and the curve samples. A clock set in m_clock replaces
    // the system time, which makes both repeatable.
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

USBDevice* UvcAnalyzWidgetMag::currentDevice() const
{
    // Null without a live model, or when the live model has no current device. The device is asked
    // for anew at each call, so callers should not keep the pointer across a stop or a dialog.
    return m_liveModel ? m_liveModel->currentDevice() : nullptr;
}

void UvcAnalyzWidgetMag::storePlayerError()
{
    // Copies the player's error into the shared last error, so it has to run before the player is
    // replaced.
    Quillon::setLastError(kStreamModule, m_player ? m_player->lastError() : kNoPlayer);
}

// ---------------------------------------------------------------- window

void UvcAnalyzWidgetMag::attachWindow(TabWindow* window)
{
    // Without any one of these widgets nothing is wired, since the connections below use all of
    // them.
    if (!window || !m_centralWidget || !m_toolBar || !m_resultDock)
        return;
    // The cast gives null for a tab window of another type.
    m_centralWidget->setTabWindow(qobject_cast<UVCAnalyzTabWindow*>(window));
    m_centralWidget->setMaterialModel(m_liveModel);
    // The parameter model gets its live model before the widgets receive the parameter model, so
    // they start with one that is already linked.
    m_paramModel->setMainTakedMaterialModel(m_liveModel);
    m_centralWidget->setParamSettingModel(m_paramModel);
    m_centralWidget->previewWidget()->setParamSettingModel(m_paramModel);
    // Drops what the live model had connected to the tool bar before the tool bar takes the model.
    disconnect(m_liveModel, nullptr, m_toolBar, nullptr);
    m_toolBar->setUvcTakedMaterialModel(m_liveModel);
    m_toolBar->setParamSettingModel(m_paramModel);
    m_resultDock->setMainTakedMaterialModel(m_liveModel);
    m_resultDock->setParamSettingModel(m_paramModel);
    m_resultDock->setObjectName(QStringLiteral("UVCANALYZWIDGT_ANALYSISRESULTDOCK"));
    m_histogramModel->setSourceModel(m_liveModel);
    m_curveModel->setSourceModel(m_liveModel);
    if (PublicChartWidget* charts = m_centralWidget->chartWidget()) {
        charts->setTempHistogramModel(m_histogramModel);
        charts->setTempCurveModel(m_curveModel);
    }
    // Has to run once per controller: the connections are plain ones, and a second round would
    // deliver every signal twice.
    initConnections();
}

void UvcAnalyzWidgetMag::addDockWidgets(TabWindow* window)
{
    if (!window || !m_centralWidget || !m_dockWidget)
        return;
    m_tabWindow = window;
    // The dock header came from the window, so both pointers are cleared together when the window
    // goes.
    connect(window, &QObject::destroyed, this, [this] {
        m_tabWindow = nullptr;
        m_dockHeader = nullptr;
    });
    if (window->areaWidget() != m_centralWidget)
        window->setAreaWidget(m_centralWidget, TabWindow::DockArea);
    window->setTopWidget(m_toolBar);
    m_dockWidget->setWidget(m_resultDock);
    m_dockWidget->setWindowTitle(tr("ThermAnalysisName"));
    // QMainWindow finds a dock in a saved state by its object name. With another name, layouts
    // stored by the tab window would no longer place this dock.
    m_dockWidget->setObjectName(QStringLiteral("TemperatureMeasurementDock"));
    m_dockHeader = window->addDockWidget(
        m_dockWidget,
        dockIcon(QStringLiteral(":/Editor/DockWidget/Images/DockWidget/common_information.svg"),
                 QStringLiteral(":/Editor/DockWidget/Images/DockWidget/common_information_sel.svg")),
        tr("ThermAnalysisName"));
}

void UvcAnalyzWidgetMag::registerMetaTypes()
{
    // Queued connections and QVariant find these types by their registered names, so the strings
    // have to match the spelling used in the signal signatures.
    qRegisterMetaType<muint32>("muint32");
    qRegisterMetaType<OndraSDK::State>("OndraSDK::State");
    qRegisterMetaType<std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack>>(
        "std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack>");
    qRegisterMetaType<OndraSDK::ZelRVPlayer*>("OndraSDK::ZelRVPlayer*");
}

void UvcAnalyzWidgetMag::initConnections()
{
    // Comes first so that the types are known before a connection or a queued signal needs them.
    registerMetaTypes();
    UvcAnalyzeCentralWidget* central = m_centralWidget;
    UvcAnalyzeToolBar* tools = m_toolBar;
    AnalysisResultDock* dock = m_resultDock;
    UvcRecordVideoWidget* recorder = central->recordWidget();
    UvcPreviewWidget* preview = central->previewWidget();

    connect(this, &UvcAnalyzWidgetMag::signalArrivedFrame, this, &UvcAnalyzWidgetMag::onArrivedOneFrame);
    connect(this, &UvcAnalyzWidgetMag::signalRuleSelected, dock, &AnalysisResultDock::onRuleSelected);
    connect(this, &UvcAnalyzWidgetMag::signalRuleSelected, central, &UvcAnalyzeCentralWidget::onRuleSelected);

    connect(tools, &UvcAnalyzeToolBar::signalSetChartVisible, central, &UvcAnalyzeCentralWidget::onSetChartVisible);
    connect(tools, &UvcAnalyzeToolBar::signalShowOrHideRealTimeCurve, central,
            &UvcAnalyzeCentralWidget::onSetRealTimeCurveVisible);
    // The drawing tools go straight from the tool bar to the central widget. This controller hears
    // of a rule later, when the centre reports it through signalItemInserted.
    connect(tools, &UvcAnalyzeToolBar::signalSelectArrowTool, central, &UvcAnalyzeCentralWidget::onSelectArrowTool);
    connect(tools, &UvcAnalyzeToolBar::signalSelectPointTool, central, &UvcAnalyzeCentralWidget::onSelectPointTool);
    connect(tools, &UvcAnalyzeToolBar::signalSelectLineTool, central, &UvcAnalyzeCentralWidget::onSelectLineTool);
    connect(tools, &UvcAnalyzeToolBar::signalSelectFoldLineTool, central,
            &UvcAnalyzeCentralWidget::onSelectFoldLineTool);
    connect(tools, &UvcAnalyzeToolBar::signalSelectRectTool, central, &UvcAnalyzeCentralWidget::onSelectRectTool);
    connect(tools, &UvcAnalyzeToolBar::signalSelectPolyTool, central, &UvcAnalyzeCentralWidget::onSelectPolyTool);
    connect(tools, &UvcAnalyzeToolBar::signalScaledChanged, this, &UvcAnalyzWidgetMag::onScaledModeChanged);
    connect(tools, &UvcAnalyzeToolBar::signalPseudoColorChanged, this, &UvcAnalyzWidgetMag::onPseudoColorChanged);
    connect(tools, &UvcAnalyzeToolBar::signalAlgorithmChanged, this, &UvcAnalyzWidgetMag::onAlgorithmChanged);
    connect(tools, &UvcAnalyzeToolBar::signalTest2, this, &UvcAnalyzWidgetMag::onTest2);
    connect(tools, &UvcAnalyzeToolBar::signalShowDebugInfo, this, &UvcAnalyzWidgetMag::onShowDebugInfo);
    connect(tools, &UvcAnalyzeToolBar::signalRecordTemp, this, &UvcAnalyzWidgetMag::onRecordTemp);
    connect(tools, &UvcAnalyzeToolBar::signalRotate90Degress, this, &UvcAnalyzWidgetMag::onRotate90Degree);
    connect(tools, &UvcAnalyzeToolBar::signalSetISROpened, this, &UvcAnalyzWidgetMag::onSetISROpened);
    // The recorder is the context object, so the connection ends with it and the captured pointer
    // is not used after that.
    connect(tools, &UvcAnalyzeToolBar::signalSnapBtnEnable, recorder,
            [recorder](bool enable) { recorder->snapshotButton()->setEnabled(enable); });

    connect(dock, &AnalysisResultDock::signalTempDiffGearChanged, this, &UvcAnalyzWidgetMag::onTempDiffGearChanged);
    connect(dock, &AnalysisResultDock::signalEnvTempChanged, this, &UvcAnalyzWidgetMag::onEnvTempChanged);
    connect(dock, &AnalysisResultDock::signalEmissivityChanged, this, &UvcAnalyzWidgetMag::onEmissivityChanged);
    connect(dock, &AnalysisResultDock::signalDistanceChanged, this, &UvcAnalyzWidgetMag::onDistanceChanged);
    connect(dock, &AnalysisResultDock::signalReflectTempChanged, this, &UvcAnalyzWidgetMag::onReflectTempChanged);
    connect(dock, &AnalysisResultDock::signalEnvHumidityChanged, this, &UvcAnalyzWidgetMag::onEnvHumidityChanged);
    connect(dock, &AnalysisResultDock::signalAlarmTypeChanged, this, &UvcAnalyzWidgetMag::onAlarmTypeChanged);
    connect(dock, &AnalysisResultDock::signalAlarmThresholdChanged, this,
            &UvcAnalyzWidgetMag::onAlarmThresholdChanged);
    connect(dock, &AnalysisResultDock::signalOptTransmitParamChanged, this,
            &UvcAnalyzWidgetMag::onOptTransmitParamChanged);
    connect(dock, &AnalysisResultDock::signalOptTempParamChanged, this, &UvcAnalyzWidgetMag::onOptTempParamChanged);
    connect(dock, &AnalysisResultDock::signalPixelSizeChange, this, &UvcAnalyzWidgetMag::onPixelSizeChanged);
    connect(dock, &AnalysisResultDock::signalLengthChange, this, &UvcAnalyzWidgetMag::onFocalLengthChanged);
    connect(dock, &AnalysisResultDock::signalDistanceChange, this, &UvcAnalyzWidgetMag::onObjectDistanceChanged);
    connect(dock, &AnalysisResultDock::signalSelectRule, this, &UvcAnalyzWidgetMag::onSelectRule);
    connect(dock, &AnalysisResultDock::signalCopyGlobeRuleChanged, this, &UvcAnalyzWidgetMag::onCopyGlobeRuleChanged);

    // The signal and the slot are both overloaded, for one item and for a list, so each pair has
    // to be picked by its argument type.
    connect(central, QOverload<MeasureItem*>::of(&UvcAnalyzeCentralWidget::signalItemInserted), this,
            QOverload<MeasureItem*>::of(&UvcAnalyzWidgetMag::onInsertRule));
    connect(central, QOverload<QList<MeasureItem*>>::of(&UvcAnalyzeCentralWidget::signalItemInserted), this,
            QOverload<QList<MeasureItem*>>::of(&UvcAnalyzWidgetMag::onInsertRule));
    connect(central, &UvcAnalyzeCentralWidget::signalRuleDeleted, this, &UvcAnalyzWidgetMag::onRemoveRules);
    connect(central, &UvcAnalyzeCentralWidget::signalRulePositionModified, this,
            &UvcAnalyzWidgetMag::onItemPositionModified);
    connect(central, &UvcAnalyzeCentralWidget::signalRulesSelected, this, &UvcAnalyzWidgetMag::onRulesSelected);
    connect(central, &UvcAnalyzeCentralWidget::signalStartTakingStream, this, &UvcAnalyzWidgetMag::onStartTakingStream);
    connect(central, &UvcAnalyzeCentralWidget::signalStopTakeStream, this, &UvcAnalyzWidgetMag::onStopTakeStream);
    // Directly connected slots run in the order of connection. The dock and the tool bar are reset
    // before onUsbDeviceBreakOff, which waits in a modal notice until the user answers; connected
    // earlier, it would leave both showing a live stream behind the notice.
    connect(central, &UvcAnalyzeCentralWidget::signalUsbDeviceBreakOff, dock, &AnalysisResultDock::onResetWidget);
    connect(central, &UvcAnalyzeCentralWidget::signalUsbDeviceBreakOff, tools, &UvcAnalyzeToolBar::onStopTakingStream);
    connect(central, &UvcAnalyzeCentralWidget::signalUsbDeviceBreakOff, this, &UvcAnalyzWidgetMag::onUsbDeviceBreakOff);
    connect(central, &UvcAnalyzeCentralWidget::signalChartVisibleChanged, tools,
            &UvcAnalyzeToolBar::onChartVisbleChanged);
    connect(central, &UvcAnalyzeCentralWidget::signalClearAllRules, this, &UvcAnalyzWidgetMag::onClearAllRule);
    connect(central, &UvcAnalyzeCentralWidget::signalCaptureTempPic, this, &UvcAnalyzWidgetMag::onCapturePic);
    connect(central, &UvcAnalyzeCentralWidget::signalChangeDevIceRate, this, &UvcAnalyzWidgetMag::onFrameRateChanged);
    connect(central, &UvcAnalyzeCentralWidget::signalChangeDevIceTempRange, this,
            &UvcAnalyzWidgetMag::onTempRangeChanged);
    connect(central, &UvcAnalyzeCentralWidget::signalExportTempCurve, this, &UvcAnalyzWidgetMag::onExportTempCurveCsv);
    connect(central, &UvcAnalyzeCentralWidget::signalStartRVRecorder, this, &UvcAnalyzWidgetMag::onStartRVRecorder);
    connect(central, &UvcAnalyzeCentralWidget::signalStopRVRecorder, this, &UvcAnalyzWidgetMag::onStopRVRecorder);
    connect(central, &UvcAnalyzeCentralWidget::signalGetISRToggled, this, &UvcAnalyzWidgetMag::onGetISRToggled);
    connect(central, &UvcAnalyzeCentralWidget::signalSetISRToggled, this, &UvcAnalyzWidgetMag::onSetISRToggled);

    connect(this, &UvcAnalyzWidgetMag::signalStartTakingStream, tools, &UvcAnalyzeToolBar::onStartTakingStream);
    connect(this, &UvcAnalyzWidgetMag::signalResetDrawTool, tools, &UvcAnalyzeToolBar::onResetDrawTool);
    // Everything that shows the stream hangs on this one signal, so both a normal stop and a
    // reported failure reset the same widgets.
    connect(this, &UvcAnalyzWidgetMag::signalStopTakingStream, dock, &AnalysisResultDock::onResetWidget);
    connect(this, &UvcAnalyzWidgetMag::signalStopTakingStream, tools, &UvcAnalyzeToolBar::onStopTakingStream);
    // Connected before refreshOverlays, so the overlays are refreshed on the view that has just
    // been reset.
    connect(this, &UvcAnalyzWidgetMag::signalStopTakingStream, preview, &UvcPreviewWidget::resetView);
    connect(this, &UvcAnalyzWidgetMag::signalStopTakingStream, preview, &UvcPreviewWidget::refreshOverlays);
    connect(this, &UvcAnalyzWidgetMag::signalStopTakingStream, central->connectWidget(),
            &UvcConnectWidget::resetAfterLogout);

    QCoreApplication* app = QCoreApplication::instance();
    auto* settings = app ? app->findChild<SettingManager*>(QStringLiteral("SettingManager"), Qt::FindDirectChildrenOnly)
                         : nullptr;
    // Item 4 has to be the measurement units. For another item, or without a SettingManager under
    // the application, the cast gives null and the window does not follow unit changes.
    if (auto* units = settings ? qobject_cast<MeasurementUnitSettingItem*>(settings->settingItem(4)) : nullptr) {
        // The centre follows the temperature unit; its distance connection does nothing.
        connect(units, &MeasurementUnitSettingItem::signalDistUnitChanged, central, [] {});
        connect(units, &MeasurementUnitSettingItem::signalTempUnitChanged, central,
                &UvcAnalyzeCentralWidget::onTempUnitChanged);
        connect(units, &MeasurementUnitSettingItem::signalDistUnitChanged, dock, &AnalysisResultDock::onUpdateDistUnit);
        connect(units, &MeasurementUnitSettingItem::signalTempUnitChanged, dock, &AnalysisResultDock::onUpdateTempUnit);
        connect(units, &MeasurementUnitSettingItem::signalAreaUnitChanged, dock, &AnalysisResultDock::onUpdateAreaUnit);
        connect(units, &MeasurementUnitSettingItem::signalTempUnitChanged, tools, &UvcAnalyzeToolBar::onUpdateTempUnit);
    }
    if (PseudoColorBarWidget* bar = preview->pseudoColorBar()) {
        connect(bar, &PseudoColorBarWidget::signalReversePseudoColor, this, &UvcAnalyzWidgetMag::onReversePseudoColor);
        connect(bar, &PseudoColorBarWidget::signalChangeAGCMode, this, &UvcAnalyzWidgetMag::onAGCModeChanged);
        // The bar tells which ends follow the picture (upper first); the slot takes which
        // ends are set by hand (lower first).
        connect(bar, &PseudoColorBarWidget::signalAGCUpDownMode, this,
                [this](bool upperAuto, bool lowerAuto) { onManualValueSrcChanged(!lowerAuto, !upperAuto); });
    }
    connect(preview, &UvcPreviewWidget::signalAGCValueChange, this, &UvcAnalyzWidgetMag::onAGCValueChaned);

    // The posted calls emit these signals on this object's thread, so the two slots run directly
    // within the posted call.
    connect(this, &UvcAnalyzWidgetMag::signalHandleRVPlayerStateCB, this, &UvcAnalyzWidgetMag::dealUvcPlayerStateCB);
    connect(this, &UvcAnalyzWidgetMag::signalHandleRVPlayerFrameCB, this, &UvcAnalyzWidgetMag::onHandleRVPlayerFrameCB);
    connect(this, &UvcAnalyzWidgetMag::signalStartRVRecorderError, central,
            &UvcAnalyzeCentralWidget::onStartRVRecorderError);
    connect(this, &UvcAnalyzWidgetMag::signalUvcColorTagSelected, this, &UvcAnalyzWidgetMag::onSaveRuleTemp);
    connect(this, &UvcAnalyzWidgetMag::signalFrameRateSettingFailed, central,
            &UvcAnalyzeCentralWidget::onSetFrameRateFailed);
    connect(this, &UvcAnalyzWidgetMag::signalWriteResult, this, &UvcAnalyzWidgetMag::onGetWriteResult);
}

// ---------------------------------------------------------------- device queries

bool UvcAnalyzWidgetMag::hasConnectedDevice() const
{
    USBDeviceManager* manager = liveDeviceManager();
    if (!manager)
        return false;
    // Looks at all cameras the manager lists, not just the one the live model names. A camera that
    // is merely attached does not count: it has to be logged in.
    const QList<USBDevice*> devices = manager->devices();
    return std::any_of(devices.begin(), devices.end(),
                       [](USBDevice* device) { return device && device->state() == USBDevice::kStateLoggedIn; });
}

bool UvcAnalyzWidgetMag::stopPreview()
{
    if (!m_centralWidget)
        return false;
    // The charts are reset before the stop is requested, while the device id is still in the
    // model.
    m_centralWidget->resetCharts();
    if (BrixControl::CModalTipDialog* tip = m_centralWidget->recordWidget()->busyTip())
        delete tip;
    // The id is read before the stop and set again after it, whatever the stop did to it.
    // onTabShow reads it to connect the same camera again. With id 0 there is no stream to stop.
    if (const muint32 id = m_liveModel->deviceId()) {
        emit m_centralWidget->connectWidget()->signalStopTakeStream();
        m_liveModel->setDeviceId(id);
    }
    return true;
}

// ---------------------------------------------------------------- players

void UvcAnalyzWidgetMag::reportPlayerState(OndraSDK::ZelRVPlayer* player, OndraSDK::State state)
{
    // The call may come from a thread of the player, so the work is posted to this object. The
    // pointer travels along just for comparison with m_player; dealUvcPlayerStateCB does not
    // dereference it.
    PostedCall::post(this, [this, player, state] { emit signalHandleRVPlayerStateCB(player, state); });
}

void UvcAnalyzWidgetMag::reportPlayerFrame(OndraSDK::ZelRVPlayer* player, unsigned int frameNo,
                                           std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> record)
{
    onPlayerFrame(player, frameNo, std::move(record));
}

void UvcAnalyzWidgetMag::onPlayerFrame(OndraSDK::ZelRVPlayer* player, unsigned int frameNo,
                                       std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> record)
{
    if (record) {
        // The whole-picture rule has type 1. Its name and its statistics key are both set to the
        // translated word, so the two still match and the curve series made from the key carry
        // that name.
        const std::string image = QCoreApplication::translate("QObject", "Image").toStdString();
        for (OndraSDK::MeasureRule& rule : record->measureRuleInfo.rules) {
            if (rule.type == 1)
                rule.name = image;
        }
        // At most one entry moves: the whole picture's, under its translated name.
        auto& statistics = record->ruleStatistics;
        // An entry already stored under the translated name is left alone, so nothing moves when
        // the names agree.
        const auto global = std::find_if(statistics.begin(), statistics.end(), [&image](const auto& entry) {
            return entry.second.ruleType == 1 && entry.first != image;
        });
        if (global != statistics.end()) {
            // Value and key are copied because the old entry is erased below. A type 1 entry under
            // \"Global\", with the translation \"Image\", ends as the single entry \"Image\".
            const OndraSDK::CurveStatistics moved = global->second;
            const std::string oldKey = global->first;
            statistics[image] = moved;
            statistics.erase(oldKey);
        }
    }
    // Counted on arrival, before the window gets to the frame. onStreamStalled compares this count
    // to tell a silent camera from a busy window.
    ++m_deliveredFrames;
    // Raised before the call is posted, so that the decrement in the posted call cannot come
    // first. The maximum records the longest backlog of frames waiting for the window.
    raiseMax(m_maxPendingFrames, ++m_pendingFrames);
    PostedCall::post(this, [this, player, frameNo, record = std::move(record)] {
        --m_pendingFrames;
        emit signalHandleRVPlayerFrameCB(player, muint32(frameNo), record);
    });
}

void UvcAnalyzWidgetMag::detachPlayer()
{
    if (!m_player)
        return;
    OndraSDK::ZelRVPlayer* old = m_player;
    // Cleared before the old player is stopped: its reports still under way then differ from
    // m_player, and both report handlers drop them.
    m_player = nullptr;
    old->setCurrentUserId(-1);
    m_detachedPlayers.emplace_back(old);
    // Callbacks under way still reach a live player; it goes a second later.
    QTimer::singleShot(1000, this, [this, old] { destroyDetachedPlayer(old); });
}

void UvcAnalyzWidgetMag::destroyDetachedPlayer(OndraSDK::ZelRVPlayer* player)
{
    const auto found = std::find_if(m_detachedPlayers.begin(), m_detachedPlayers.end(),
                                    [player](const auto& held) { return held.get() == player; });
    if (found == m_detachedPlayers.end())
        return;
    // Taken out of the list before the entry is erased, because erasing an entry that still owned
    // the player would destroy it here and might block the window.
    std::unique_ptr<OndraSDK::ZelRVPlayer> held = std::move(*found);
    m_detachedPlayers.erase(found);
    // The stop still happens on this thread; just the destruction moves to the other one.
    held->stop();
    // A recording of the player may still be written to the disk, and its destruction waits
    // for the file's end: it runs on a thread of its own, so that a slow disk never holds the
    // window. Its late reports name a player that is no longer current.
    joinEndedPlayerThreads();
    // Shared by the thread and the list entry. It is set after the delete, so a thread found done
    // can be joined with next to no wait.
    auto done = std::make_shared<std::atomic<bool>>(false);
    m_destroyingPlayers.push_back(DestroyingPlayer{done, std::thread([player = held.release(), done] {
                                                        delete player;
                                                        done->store(true);
                                                    })});
}

void UvcAnalyzWidgetMag::joinEndedPlayerThreads(bool all)
{
    // Without all, it collects the threads that have finished and leaves the rest running; with
    // all, it waits for every one. The join has to come before the erase, since destroying a
    // std::thread that is still joinable ends the program.
    for (auto it = m_destroyingPlayers.begin(); it != m_destroyingPlayers.end();) {
        if (all || it->done->load()) {
            it->thread.join();
            it = m_destroyingPlayers.erase(it);
        } else {
            ++it;
        }
    }
}

bool UvcAnalyzWidgetMag::openUvcStream(int userId)
{
    // The former player is set aside before the new one takes its place, so m_player names one
    // player at a time.
    detachPlayer();
    m_player = new OndraSDK::ZelRVPlayer;
    // The player takes plain functions with a user pointer. The lambdas capture nothing and reach
    // this object through that pointer, so the player must not call back after this object is
    // gone; the destructor sees to that.
    m_player->setStateCallBack(
        [](OndraSDK::ZelRVPlayer* player, OndraSDK::State state, void* user) {
            static_cast<UvcAnalyzWidgetMag*>(user)->reportPlayerState(player, state);
            return 0;
        },
        this);
    m_player->setFrameCallBack(
        [](OndraSDK::ZelRVPlayer* player, unsigned int frameNo, std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> data,
           void* user) { static_cast<UvcAnalyzWidgetMag*>(user)->onPlayerFrame(player, frameNo, std::move(data)); },
        this);
    USBDevice* device = currentDevice();
    if (!device)
        return false;
    // The kind goes to the player unchanged. For a kind other than 0 or 1 no stream is opened.
    const int32_t kind = device->kind();
    if (kind != 0 && kind != 1)
        return false;
    if (m_player->openUVCStream(userId, kind))
        return true;
    // The new player stays in m_player after a failure too, so that the onStopTakeStream the
    // callers run next finds a player to stop and can go on to log the device out.
    storePlayerError();
    return false;
}

// ---------------------------------------------------------------- stream lifecycle

void UvcAnalyzWidgetMag::reportStreamFailure(int code)
{
    // Ends the watch first: the dialog below runs its own event loop, in which the timer could
    // otherwise fire.
    stopStallWatch();
    if (m_centralWidget)
        m_centralWidget->setNoStreamState();
    emit signalStopTakingStream();
    // The stored error is the general stream failure, while the dialog shows the code passed in.
    // Callers that pass the last error read it before this call overwrites it.
    Quillon::setLastError(kStreamModule, kStreamFailure);
    CheckBoxDialogWithButton dialog(m_centralWidget);
    dialog.setIconType(CheckBoxDialogWithButton::Error);
    dialog.setCheckBoxText(false, QString());
    dialog.clearCheckBox();
    // Module and code are put in as hexadecimal text: code 0x63F2 gives \"0x06\" and \"0x63f2\".
    dialog.setTipText(tr("DifficultationfailuMsgError")
                          .arg(QStringLiteral("0x%1").arg(kStreamModule, 2, 16, QLatin1Char('0')))
                          .arg(QStringLiteral("0x%1").arg(uint32_t(code), 0, 16)));
    dialog.SetConfirmBtnVisible(false);
    dialog.exec();
}

void UvcAnalyzWidgetMag::applyStoredDeviceSettings(USBDevice* device)
{
    // Devices that are not an AppUvcBDevice have no such flag here and keep the range box enabled.
    bool capable = true;
    if (auto* app = qobject_cast<AppUvcBDevice*>(device))
        capable = app->thermometryCapabilityFlag();
    if (m_centralWidget)
        m_centralWidget->setTempRangeChangedBoxEnable(capable);
    UserDataRecord record;
    // The stored rate applies when the setting is 2 and the device is of kind 1. This runs before
    // the stream is opened, so a new rate needs no restart.
    if (record.uvcDeviceFrameRateBaseOn() == 2 && device->kind() == 1) {
        // Only a rate the user could have asked for (1 to 30): none stored keeps the camera's.
        const int rate = record.uvcDeviceFrameRateClientSetting();
        // A rate equal to the device's own is not sent again.
        if (rate >= 1 && rate <= 30 && rate != device->frameRate())
            onFrameRateChangeBeforeStart(rate);
    }
    // Set before the first frame arrives, because carryViewRotation copies this angle into the
    // frames.
    m_paramModel->setRotation(float(record.uvcDeviceRotateAngle()));
    // Lets the first frame with a positive addValue set the environment temperature for this
    // stream.
    m_ambientPending = true;
}

// Brings a camera from its id to a running stream: picture size, stored settings, player, widgets,
// range list, stall watch. A failure on the way leaves the stream marked as stopped and returns
// before the watch is started.
void UvcAnalyzWidgetMag::onStartTakingStream(muint32 uDeviceID)
{
    USBDeviceManager* manager = liveDeviceManager();
    USBDevice* device = manager ? manager->device(uDeviceID) : nullptr;
    if (!device) {
        reportStreamFailure(kStreamFailure);
        return;
    }
    // The first listed resolution sizes the picture, the stream information and the super
    // resolution check, so the list needs at least one entry.
    const UsbResolution size = device->resolutions()[0];
    if (m_centralWidget)
        m_centralWidget->previewWidget()->preparePicture(size.width, size.height);
    // Has to come before openUvcStream, so that the player opens a device that already has its
    // frame rate.
    applyStoredDeviceSettings(device);
    if (!openUvcStream(int(device->userId()))) {
        onStopTakeStream();
        return;
    }
    // Sent before the player starts, so the tool bar is ready for the first frame. If the start
    // fails, reportStreamFailure sends the opposite signal.
    emit signalStartTakingStream();
    if (!m_player->start()) {
        // The state changes before the dialog opens: onHandleRVPlayerFrameCB drops frames of a
        // device that is not logged in, and the dialog's event loop may still deliver some.
        device->setState(USBDevice::kStateLoggedOut);
        reportStreamFailure(m_player->lastError());
        return;
    }
    if (!m_centralWidget)
        return;
    m_centralWidget->setDeviceStreamInfo(size.width, size.height, device->frameRate());
    // A device of kind 1 brings its own table of ranges, keyed by index, and the box is filled
    // from that. The other kind lists range types, which are turned into TempRange values. In both
    // branches the range in use has to be read too, or the start counts as failed.
    if (device->kind() == 1) {
        auto* app = qobject_cast<AppUvcBDevice*>(device);
        AppUvcBDevice::RangeMap ranges;
        if (app)
            app->copyRangeMap(ranges);
        int32_t current = 0;
        if (!app || !app->readThermometryRangeIndex(current)) {
            device->setState(USBDevice::kStateLoggedOut);
            reportStreamFailure(int(Quillon::lastErrorCode().code));
            return;
        }
        std::map<muint32, std::pair<float, float>> map;
        for (auto it = ranges.cbegin(); it != ranges.cend(); ++it)
            map[muint32(it.key())] = {it.value().first, it.value().second};
        m_centralWidget->initTempRangeCombobox(muint32(current), map);
        m_centralWidget->setAppDeviceEnable();
    } else {
        std::vector<int32_t> types;
        if (!device->rangeList(types)) {
            device->setState(USBDevice::kStateLoggedOut);
            reportStreamFailure(kRangeListFailure);
            return;
        }
        int32_t current = 0;
        if (!device->readThermometryRangeType(current)) {
            device->setState(USBDevice::kStateLoggedOut);
            reportStreamFailure(int(Quillon::lastErrorCode().code));
            return;
        }
        std::vector<USBTempMeasureCapabilities::TempRange> list;
        for (int32_t type : types)
            list.push_back(USBTempMeasureCapabilities::TempRange(type));
        m_centralWidget->initTempRangeCombobox(USBTempMeasureCapabilities::TempRange(current), list);
        m_centralWidget->setFpgaDeviceEnable();
    }
    // The limit is 49152 pixels: 256 x 192 is exactly that and passes, 384 x 288 gives 110592 and
    // turns super resolution off.
    if (m_toolBar)
        m_toolBar->checkIsrResolution(muint32(size.width), muint32(size.height));
    // Tells the frame handler that frame 1 opens a new stream and has to be bound to the parameter
    // model.
    m_restarted = false;
    startStallWatch(device);
}

// Opens the stream again with a new player after a setting that needs it, without filling the
// range box or reading the stored settings again. The new player has no rules, so those of the
// model are handed to it once more.
void UvcAnalyzWidgetMag::reStartTakingStream(muint32 uDeviceID)
{
    USBDeviceManager* manager = liveDeviceManager();
    USBDevice* device = manager ? manager->device(uDeviceID) : nullptr;
    if (!device)
        return;
    // The rules the new player measures: those of the model now.
    const NormalRuleMap rules = m_paramModel->getRuleMap();
    if (!openUvcStream(int(device->userId()))) {
        onStopTakeStream();
        return;
    }
    emit signalStartTakingStream();
    if (!m_player->start())
        storePlayerError();
    for (const auto& [id, entry] : rules) {
        // The whole-picture rule is left out; only the drawn rules are added to the player.
        if (entry.type == RuleType_Global)
            continue;
        OndraSDK::MeasureRule rule;
        if (!toPlayerRule(rule, uint32_t(id)))
            break;
        if (!m_player->addNormalMeasureInfo(rule)) {
            storePlayerError();
            break;
        }
    }
    // Frame 1 of the new player then does not bind the parameter model again or reload the curve,
    // since the same session goes on.
    m_restarted = true;
    startStallWatch(device);
}

void UvcAnalyzWidgetMag::setStallTimeoutForTests(int ms)
{
    // Kept for the next start as well. A negative value goes back to the computed interval at that
    // start, 0 switches the watch off, and a positive one also changes a watch that is already
    // armed.
    m_stallTimeoutForTests = ms;
    if (!m_stallWatchArmed || ms < 0)
        return;
    if (ms == 0) {
        stopStallWatch();
        return;
    }
    m_stallTimer->setInterval(ms);
    // A timer that has not been started yet stays that way: it still waits for the first frame.
    if (m_stallTimer->isActive())
        renewStallWatch();
}

bool UvcAnalyzWidgetMag::isWatchingForStall() const
{
    return m_stallTimer->isActive();
}

void UvcAnalyzWidgetMag::startStallWatch(USBDevice* device)
{
    int interval = m_stallTimeoutForTests;
    if (interval < 0) {
        // A few seconds, or five frame intervals of a slow camera.
        const int rate = device ? device->frameRate() : 0;
        // At 25 frames a second five intervals are 200 ms, so the floor of 3000 ms applies; at 1
        // frame a second they are 5000 ms, which wins. An unknown rate of 0 takes the floor and
        // avoids the division.
        interval = std::max(3000, rate > 0 ? 5000 / rate : 0);
    }
    m_stallTimer->stop();
    // Armed now, running from the first frame on: a camera may take its time for that one.
    m_stallTimer->setInterval(interval);
    // An interval of 0, which a test can ask for, leaves the watch unarmed, and renewStallWatch
    // then does nothing.
    m_stallWatchArmed = interval > 0;
}

void UvcAnalyzWidgetMag::renewStallWatch()
{
    if (!m_stallWatchArmed)
        return;
    // Remembers how many frames had been delivered when the timer was started; a higher count at
    // the timeout means that frames are still coming.
    m_deliveredAtStallCheck = m_deliveredFrames.load();
    m_stallTimer->start();
}

void UvcAnalyzWidgetMag::stopStallWatch()
{
    // Disarmed as well as stopped, so that a frame still waiting in the queue cannot start the
    // timer again.
    m_stallWatchArmed = false;
    m_stallTimer->stop();
}

void UvcAnalyzWidgetMag::onStreamStalled()
{
    // A timeout that comes after the stream ended, or with a device already logged out, is
    // ignored.
    USBDevice* device = currentDevice();
    if (!m_player || !device || device->state() != USBDevice::kStateLoggedIn)
        return;
    // Frames the player delivered meanwhile (the window was busy): the stream lives.
    const uint64_t delivered = m_deliveredFrames.load();
    // Starts another full interval with the new count as the mark. Frames that were delivered but
    // not yet handled thus prolong the watch, and a camera that really stopped is noticed one
    // interval later.
    if (delivered != m_deliveredAtStallCheck) {
        m_deliveredAtStallCheck = delivered;
        m_stallTimer->start();
        return;
    }
    // Without a removal notice (no udev) a camera pulled out only stops sending: it is handled
    // as removed, and the list is asked again, so that a camera still attached is offered.
    m_stallWatchArmed = false;
    qWarning().noquote() << QStringLiteral("[FAIL] the camera sent no frame for %1 ms: it is taken as pulled out")
                                .arg(m_stallTimer->interval());
    USBDeviceManager* manager = liveDeviceManager();
    if (!manager)
        return;
    // The serial number names the device, and is read before the call because the manager may drop
    // the device while handling the removal.
    manager->onDeviceRemoved(QString::fromStdString(device->serialNumber()));
    manager->onDeviceChanged();
}

bool UvcAnalyzWidgetMag::stopPlayer()
{
    stopStallWatch();
    // Zeroes the rate window, so that the first frame of the next stream opens a new one and the
    // pause in between does not count as slow frames.
    m_rateWindowStart = 0;
    m_rateWindowEnd = 0;
    m_frameCounter = 0;
    if (!m_player) {
        // Leaves a last error behind, which onStopTakeStream reads for its report.
        Quillon::setLastError(kStreamModule, kNoPlayer);
        return false;
    }
    // The stopped player stays in m_player; the next openUvcStream sets it aside and replaces it.
    m_player->stop();
    return true;
}

void UvcAnalyzWidgetMag::finishStoppedStream()
{
    // The quiet end of a stream. It resets the same widgets as reportStreamFailure, but shows no
    // dialog and stores no error.
    if (!m_centralWidget)
        return;
    m_centralWidget->setNoStreamState();
    if (BrixControl::CModalTipDialog* tip = m_centralWidget->recordWidget()->busyTip())
        delete tip;
    emit signalStopTakingStream();
}

void UvcAnalyzWidgetMag::onStopTakeStream()
{
    // Device id 0 means no stream was chosen, so a repeated stop passes without an error message.
    if (!m_liveModel || m_liveModel->deviceId() == 0)
        return;
    // A recording ends first, as a stop does (its file under its name, the note, the window
    // unlocked): the stopped player's own report would find the panel already without a
    // recording.
    if (m_centralWidget && m_centralWidget->isRecording())
        onStopRVRecorder();
    if (!stopPlayer()) {
        reportStreamFailure(int(Quillon::lastErrorCode().code));
        return;
    }
    // The next stream may run in other surroundings, so it takes the environment temperature from
    // its own frames again.
    m_ambientPending = true;
    USBDevice* device = currentDevice();
    if (!device) {
        reportStreamFailure(kStreamFailure);
        return;
    }
    // A device no longer logged in is not logged out a second time and counts as stopped. Only a
    // refused logout goes on to the failure report below, and the state ends as logged out in both
    // cases.
    if (device->state() != USBDevice::kStateLoggedIn || device->logoutDevice()) {
        device->setState(USBDevice::kStateLoggedOut);
        finishStoppedStream();
        return;
    }
    device->setState(USBDevice::kStateLoggedOut);
    reportStreamFailure(int(Quillon::lastErrorCode().code));
}

void UvcAnalyzWidgetMag::onFrameRateChangeBeforeStart(int iRate)
{
    // Device id 0 or a device of another class gives null here, and nothing is sent.
    auto* device = qobject_cast<AppUvcBDevice*>(m_liveModel->deviceId() ? currentDevice() : nullptr);
    if (device && device->setFrameRate(iRate) == -1)
        emit signalFrameRateSettingFailed();
}

void UvcAnalyzWidgetMag::onFrameRateChanged(int iRate)
{
    if (m_liveModel->deviceId() == 0)
        return;
    auto* device = qobject_cast<AppUvcBDevice*>(currentDevice());
    if (!device)
        return;
    // Read before the stop, because the restart below needs the id whatever stopping does to the
    // model.
    const muint32 id = m_liveModel->deviceId();
    const int32_t result = device->setFrameRate(iRate);
    if (result == -1) {
        emit signalFrameRateSettingFailed();
        return;
    }
    // Result 1 asks for a new stream before the rate applies, -1 is a refusal that the centre
    // reports, and with other results the running stream goes on.
    if (result == 1) {
        if (!stopPlayer())
            return;
        reStartTakingStream(id);
    }
    if (!m_centralWidget)
        return;
    showNotice(0, tr("TheFrameRateHasBeenRevisedToMsg").arg(QStringLiteral("%1fps").arg(iRate)));
    // Asked for again because a restart lies in between. Without a device the stream information
    // falls back to a default size.
    USBDevice* now = currentDevice();
    const UsbResolution size = now ? now->resolutions()[0] : UsbResolution{};
    m_centralWidget->setDeviceStreamInfo(size.width, size.height, iRate);
}

CheckBoxDialogWithButton* UvcAnalyzWidgetMag::createDisconnectNotice(QWidget* parent)
{
    // Builds the notice without showing it; the caller owns the dialog and runs it.
    auto* dialog = new CheckBoxDialogWithButton(parent);
    dialog->setIconType(CheckBoxDialogWithButton::Notice);
    dialog->setCheckBoxText(false, QString());
    dialog->clearCheckBox();
    dialog->setTipText(tr("ConcertedabnormalitMsg"));
    dialog->SetConfirmBtnVisible(false);
    // The only button acknowledges the notice.
    dialog->SetCancelBtnText(tr("knowButton"));
    return dialog;
}

void UvcAnalyzWidgetMag::onUsbDeviceBreakOff()
{
    // The camera is already known to be gone, so a stall report would announce the same loss
    // twice.
    stopStallWatch();
    if (!m_centralWidget)
        return;
    UvcRecordVideoWidget* recorder = m_centralWidget->recordWidget();
    if (BrixControl::CModalTipDialog* tip = recorder->busyTip())
        delete tip;
    // The recording is finished and the panel shows no stream before the notice waits for the
    // user: a file left unfinished while nobody answers would only be found by a recovery.
    if (m_centralWidget->isRecording())
        onStopRVRecorder();
    if (m_centralWidget)
        m_centralWidget->setNoStreamState();
    // Checked once more because ending the recording runs other code, during which the centre may
    // have gone.
    if (!m_centralWidget)
        return;
    std::unique_ptr<CheckBoxDialogWithButton> notice(createDisconnectNotice(m_centralWidget));
    notice->exec();
}

// ---------------------------------------------------------------- player reports

void UvcAnalyzWidgetMag::dealUvcPlayerStateCB(OndraSDK::ZelRVPlayer* pRvPlayer, OndraSDK::State st)
{
    // Reports are posted and may arrive after a player was replaced; those of a former player must
    // not end a recording of the current one.
    if (!pRvPlayer || pRvPlayer != m_player || !m_liveModel)
        return;
    const int state = int(st);
    // Read once at the top: onStopRVRecorder below ends the recording, so a later question would
    // give another answer.
    const bool recording = m_centralWidget && m_centralWidget->isRecording();
    switch (state) {
    case OndraSDK::StateOpened:
    case OndraSDK::StatePrepared:
    case OndraSDK::StatePlaying:
    case OndraSDK::StatePaused:
    case OndraSDK::StateFinished:
        return;
    // A player that stops by itself ends a running recording as a stop by the user does.
    // onStopTakeStream has ended the recording before it stops the player, so its own stop finds
    // none here.
    case OndraSDK::StateStopped:
    case OndraSDK::StateStoppedDuringExport:
        if (recording)
            onStopRVRecorder();
        return;
    default:
        break;
    }
    // The recording is ended before the message, so the file is closed while the user reads it.
    // Code 11 during a recording, for example, stops it, tells the centre, writes the log line and
    // shows result 2.
    if (state >= 10 && state <= 15 && recording) {
        onStopRVRecorder();
        emit signalStartRVRecorderError();
    }
    qWarning().noquote() << "RVRECORD error,dealUvcPlayerStateCB OndraSDK::State = " + QString::number(state);
    // Shows a result for a code even when no recording ran. Code 14 and codes outside 10 to 15
    // leave just the log line.
    switch (state) {
    case 10:
        showRecordResult(4);
        break;
    case 11:
        showRecordResult(2);
        break;
    case 12:
        showRecordResult(1);
        break;
    case 13:
    case 15:
        showRecordResult(3);
        break;
    default:
        break;
    }
}

// Makes the range box follow the camera: the range a frame was taken with is compared with the one
// selected in the box, and the box moves when they differ, for instance after the camera changed
// its range by itself.
void UvcAnalyzWidgetMag::followTempRange(USBDevice* device, const OndraSDK::OndraAnalysisDataCallBack& record)
{
    if (!m_centralWidget)
        return;
    const int rangeId = m_centralWidget->currentTempRangeId();
    auto* app = qobject_cast<AppUvcBDevice*>(device);
    int32_t low = 0;
    int32_t high = 0;
    if (device->kind() == 1) {
        if (app) {
            // The bounds lose their decimals, since the frame's bounds below are whole numbers
            // too.
            const QPair<float, float> range = app->rangeForId(rangeId);
            low = int32_t(range.first);
            high = int32_t(range.second);
        }
    } else {
        const std::pair<int32_t, int32_t> range = USBDevice::rangeBounds(rangeId);
        low = range.first;
        high = range.second;
    }
    // The record holds the bounds times 512: -10240 / 512 = -20 and 76800 / 512 = 150. The integer
    // division cuts off a remainder towards zero.
    const int32_t frameLow = record.deviceInfo.rangeLow / 512;
    const int32_t frameHigh = record.deviceInfo.rangeHigh / 512;
    if (frameLow == low && frameHigh == high)
        return;
    int32_t id = -1;
    if (device->kind() == 1) {
        if (app)
            id = app->rangeIdForBounds(float(frameLow), float(frameHigh));
    } else {
        // These devices are matched by the upper bound alone. A type of 0 means no match here and
        // is turned into -1, as the check below expects.
        id = USBDevice::rangeTypeForUpper(frameHigh);
        if (id == 0)
            id = -1;
    }
    // A range the camera does not list leaves the box alone.
    if (id >= 0)
        m_centralWidget->reSetCurrentTempRange(id);
}

void UvcAnalyzWidgetMag::updateFrameMaterial(TakedMaterial* material, int32_t flag, const QObject* source)
{
    Q_UNUSED(source)
    m_liveModel->setFrameMaterial(material, flag, true);
}

void UvcAnalyzWidgetMag::carryViewRotation(TakedMaterial* material) const
{
    // The view's rotation, angle x 64 in the frame's device record: the parameter model reads
    // it back when it is bound to the frame, and a photo of the frame opens turned as shown.
    auto* frame = dynamic_cast<IRTakedMaterial*>(material);
    // Materials of another class carry no image resolution and are left as they are.
    if (!frame)
        return;
    ImageResolution resolution;
    // The frame's own values are read first, so that only the angle changes when the record is
    // written back.
    frame->getImageResolution(resolution);
    resolution.scale = m_paramModel->getRotation();
    frame->setImageScale(resolution);
}

void UvcAnalyzWidgetMag::bindParamModel(TakedMaterial* material)
{
    // The live model already holds the material (and owns a frame): the parameter model only
    // reads it. The frame carries the window's rotation, so the model announces that angle.
    carryViewRotation(material);
    // The live model is taken off while the material changes and put back afterwards, so the
    // parameter model ends up linked to both the new material and the live model.
    m_paramModel->setMainTakedMaterialModel(nullptr);
    m_paramModel->setTakedMaterial(material);
    m_paramModel->setMainTakedMaterialModel(m_liveModel);
}

void UvcAnalyzWidgetMag::onHandleRVPlayerFrameCB(OndraSDK::ZelRVPlayer* pRvPlayer, muint32 currentFrameNo,
                                                 std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> pData)
{
    USBDevice* device = m_liveModel && m_liveModel->deviceId() ? currentDevice() : nullptr;
    // Drops what no longer belongs to the running stream: frames of a replaced player, and frames
    // that were still queued when the device logged out or the centre went away.
    if (!pRvPlayer || pRvPlayer != m_player || !pData || !device || device->state() != USBDevice::kStateLoggedIn ||
        !m_centralWidget)
        return;
    ++m_handledFrames;
    // Comes before the frame is checked: a frame the player rejects still shows that the camera is
    // sending.
    renewStallWatch();
    m_centralWidget->setFreezeDiagShowEnable(pData->freezeFrame != 0);
    // A rejected frame is neither counted for the rate nor handed to the live model.
    if (!m_player->checkPlayTakedMaterial(pData)) {
        qDebug() << "onHandleRVPlayerFrameCBok checkPlayTakedMaterial return back" << currentFrameNo;
        storePlayerError();
        return;
    }
    // The arrival rate, once per window of at least a second. A window runs from one frame to
    // a later one: the camera's frames counted after its first frame, one per interval, over
    // the time between the two. The frame that closes a window opens the next one.
    const qint64 time = now();
    // The counter is 0 just for the first frame after a stop; closing a window sets it to 1, so a
    // following window keeps its start.
    if (m_frameCounter == 0) {
        m_rateWindowStart = time;
        m_player->getDeviceFramesTotalCount(); // the count starts after this frame
    }
    ++m_frameCounter;
    m_rateWindowEnd = time;
    const qint64 span = m_rateWindowEnd - m_rateWindowStart;
    if (span > 999) {
        // With frames 40 ms apart the span first exceeds 999 at 1000 ms, after 25 counted frames:
        // 25 / 1000 * 1000 = 25 frames a second. Rounding gives a whole number for uneven spans.
        const double intervals = double(m_player->getDeviceFramesTotalCount());
        m_centralWidget->setTimeFrameRate(std::round(intervals / double(span) * 1000.0));
        m_rateWindowStart = time;
        m_frameCounter = 1;
    }
    followTempRange(device, *pData);

    auto* material = new OfflinePicTakedMaterial(pData);
    // The angle is written before the live model gets the frame, so whoever reads the frame on
    // that update finds the angle on screen.
    carryViewRotation(material);
    if (currentFrameNo == 1) {
        if (!m_restarted) {
            // The live model takes the frame over first; bindParamModel relies on it already
            // holding the material.
            updateFrameMaterial(material, int32_t(currentFrameNo), nullptr);
            bindParamModel(material);
            m_centralWidget->reloadRealtimeCurve();
        } else {
            // After a restart the parameter model keeps its binding and the curve its samples. The
            // frame is passed on like a later one.
            updateFrameMaterial(material, 1, nullptr);
        }
        m_centralWidget->setDeviceFrameRate(unsigned(std::max(0, device->frameRate())));
    } else {
        updateFrameMaterial(material, 1, nullptr);
    }
    // Waits for a frame that carries a positive addValue, then applies its temperature once per
    // stream. The value is scaled by 8192: 204800 / 8192 = 25.0. The flag is cleared first, so the
    // call cannot repeat.
    if (m_ambientPending && pData->addValue > 0) {
        m_ambientPending = false;
        onEnvTempChanged(float(double(pData->addTemperatureQ13) / 8192.0));
    }
    // Frames marked as frozen still reach the picture but add no sample to the curve.
    if (pData->freezeFrame == 0)
        emit signalUvcColorTagSelected(currentFrameNo, pData->ruleStatistics);
}

void UvcAnalyzWidgetMag::onSaveRuleTemp(muint32 uFrameNo, std::map<std::string, OndraSDK::CurveStatistics> statistics)
{
    if (!m_centralWidget)
        return;
    // Turns one frame's statistics into one curve sample, with three series for each rule: index 0
    // is the maximum, 1 the minimum and 2 the average.
    publicchartwork::SampleRecord values;
    std::map<std::string, publicchartwork::CurveIdentity> points;
    for (const auto& [name, record] : statistics) {
        // The statistics are scaled by 8192 as well: 299008 / 8192 = 36.5.
        const double temps[3] = {record.maxTemperature / 8192.0, record.minTemperature / 8192.0,
                                 record.averageTemperature / 8192.0};
        for (int i = 0; i < 3; ++i) {
            const std::string key = publicchartwork::makeSeriesKey(name, i);
            values[key] = temps[i];
            // The rule's type and id go along with each series, because the key is built from a
            // name and does not tell which rule stands behind it.
            points[key] = publicchartwork::CurveIdentity{record.ruleType, record.ruleId};
        }
    }
    // The sample is stamped with the time of handling, not with a time from the camera.
    m_centralWidget->appendRealtimeSample(now(), int(uFrameNo), values, points);
}

void UvcAnalyzWidgetMag::onArrivedOneFrame(int iType, TakedMaterial* pMaterial)
{
    // The second way in for frames, through signalArrivedFrame, with a ready material instead of a
    // player record. It does not check the player, count the rate or renew the stall watch.
    USBDevice* device = currentDevice();
    if (!pMaterial || !device || device->state() != USBDevice::kStateLoggedIn)
        return;
    // The live model takes the frame before the parameter model is bound to it, the same order as
    // on the player's path.
    m_liveModel->takeOneFrame(pMaterial);
    carryViewRotation(pMaterial);
    // Type 1 plays the part of the first frame here: it binds the parameter model, while other
    // types just replace the picture.
    if (iType == 1)
        bindParamModel(pMaterial);
    m_liveModel->setFrameMaterial(pMaterial, 1, false);
}

} // namespace Tarvik
