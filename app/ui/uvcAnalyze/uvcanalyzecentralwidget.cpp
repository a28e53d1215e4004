/*
 * Lays out the live camera page and links its parts: connect panel, recording panel, preview and
 * charts. setupForm builds them, setTabWindow wires them once, and the model setters can be called
 * again to rebind. Panel signals go out through signals of this widget, and calls from outside are
 * handed down to the panel concerned. The real-time curve is managed here: whether it is open
 * decides if samples are drawn and if the user is asked before data is dropped. The device id
 * lives in the live material model, from which stopping and reconnecting read it.
 */
#include "app/ui/uvcAnalyze/uvcanalyzecentralwidget.h"

#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/chartModel/tempcurvemodel.h"
#include "app/model/chartModel/temphistogrammodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/PublicChart/View/advancedsequencechart.h"
#include "app/ui/PublicChart/View/sourcedatamodel.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "app/ui/publicWidget/PublicChartWidget/publicchartwidget.h"
#include "app/ui/uvcAnalyze/uvcconnectwidget.h"
#include "app/ui/uvcAnalyze/uvclivedevicemodel.h"
#include "app/ui/uvcAnalyze/uvcpreviewwidget.h"
#include "app/ui/uvcAnalyze/uvcrecordvideowidget.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>

namespace Tarvik {

namespace {

// The real-time curve takes at most one sample per step of this grid.
constexpr qint64 kSampleGridMs = 100;

// The connected camera as the connect panel reads and writes it: the device id of the bound
// live material model (none while no live model is bound).
class LiveDeviceLink : public UvcLiveDeviceModel
{
public:
    using UvcLiveDeviceModel::UvcLiveDeviceModel;
    void setTarget(UvcTakedMaterialModel* model) { m_target = model; }
    uint32_t deviceId() const override { return m_target ? m_target->deviceId() : 0; }
    void setDeviceId(uint32_t id) override
    {
        if (m_target)
            m_target->setDeviceId(id);
    }

private:
    // A guarded pointer: once the model is destroyed, the link reports id 0 and drops writes.
    QPointer<UvcTakedMaterialModel> m_target;
};

} // namespace

UvcAnalyzeCentralWidget::UvcAnalyzeCentralWidget() : QWidget(nullptr)
{
    setupForm();
}

UvcAnalyzeCentralWidget::~UvcAnalyzeCentralWidget()
{
    // The overlay may be a child of the main frame, so it would not go away together with this
    // widget's own children.
    delete m_progress.data();
}

void UvcAnalyzeCentralWidget::setupForm()
{
    setObjectName(QStringLiteral("UvcAnalyzeCentralWidget"));
    resize(859, 721);
    setWindowTitle(QCoreApplication::translate("UvcAnalyzeCentralWidget", "UvcAnalyzeCentralWidget"));
    // Row 0 holds the connect panel across both columns; the recording panel fills column 0 of
    // rows 1 and 2, with the preview above the chart frame in column 1.
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    pUvcConnectWidget = new UvcConnectWidget(this);
    pUvcConnectWidget->setObjectName(QStringLiteral("pUvcConnectWidget"));
    pUvcConnectWidget->setMinimumSize(0, 48);
    pUvcConnectWidget->setMaximumSize(16777215, 48);
    gridLayout->addWidget(pUvcConnectWidget, 0, 0, 1, 2);

    pUvcRecordVideo = new UvcRecordVideoWidget(this);
    pUvcRecordVideo->setObjectName(QStringLiteral("pUvcRecordVideo"));
    pUvcRecordVideo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Wide enough for its longest row ("Camera frame rate (30 fps)" and the Apply button).
    pUvcRecordVideo->setMinimumSize(270, 0);
    pUvcRecordVideo->setMaximumSize(290, 16777215);
    gridLayout->addWidget(pUvcRecordVideo, 1, 0, 2, 1);

    pUvcPreviewWidget = new UvcPreviewWidget(this);
    pUvcPreviewWidget->setObjectName(QStringLiteral("pUvcPreviewWidget"));
    gridLayout->addWidget(pUvcPreviewWidget, 1, 1, 1, 1);

    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    horizontalLayout = new QHBoxLayout(frame);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    publicChartWidget = new PublicChartWidget(frame);
    publicChartWidget->setObjectName(QStringLiteral("publicChartWidget"));
    publicChartWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    horizontalLayout->addWidget(publicChartWidget);
    pRealTimeCurveWidget = new AdvancedSequenceChart(frame);
    pRealTimeCurveWidget->setObjectName(QStringLiteral("pRealTimeCurveWidget"));
    pRealTimeCurveWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pRealTimeCurveWidget->setMinimumSize(0, 0);
    horizontalLayout->addWidget(pRealTimeCurveWidget);
    gridLayout->addWidget(frame, 2, 1, 1, 1);
}

// ---- binding ----

void UvcAnalyzeCentralWidget::setTabWindow(UVCAnalyzTabWindow* window)
{
    // Call this once: the connections below are made anew on each call, so a second one would
    // deliver the signals twice.
    pUvcPreviewWidget->setTabWindow(window);
    UvcPreviewWidget* preview = pUvcPreviewWidget;
    connect(preview, QOverload<MeasureItem*>::of(&UvcPreviewWidget::signalItemInserted), this,
            QOverload<MeasureItem*>::of(&UvcAnalyzeCentralWidget::signalItemInserted));
    connect(preview, QOverload<QList<MeasureItem*>>::of(&UvcPreviewWidget::signalItemInserted), this,
            QOverload<QList<MeasureItem*>>::of(&UvcAnalyzeCentralWidget::signalItemInserted));
    connect(preview, &UvcPreviewWidget::signalRuleDeleted, this, &UvcAnalyzeCentralWidget::signalRuleDeleted);
    connect(preview, &UvcPreviewWidget::signalRulePositionModified, this,
            &UvcAnalyzeCentralWidget::signalRulePositionModified);
    connect(preview, &UvcPreviewWidget::signalRulesSelected, this, &UvcAnalyzeCentralWidget::signalRulesSelected);
    connect(preview, &UvcPreviewWidget::signalClearAllRules, this, &UvcAnalyzeCentralWidget::signalClearAllRules);
    UvcConnectWidget* panel = pUvcConnectWidget;
    connect(panel, &UvcConnectWidget::signalStartTakingStream, this, &UvcAnalyzeCentralWidget::signalStartTakingStream);
    connect(panel, &UvcConnectWidget::signalStopTakeStream, this, &UvcAnalyzeCentralWidget::signalStopTakeStream);
    connect(panel, &UvcConnectWidget::signalUsbDeviceBreakOff, this, &UvcAnalyzeCentralWidget::onDeviceBreakOff);
    // Progress is both passed on and acted on here. Slots run in the order they were connected, so
    // outside listeners hear of it before the overlay appears or goes.
    connect(panel, &UvcConnectWidget::signalProgressBegin, this, &UvcAnalyzeCentralWidget::signalProgressBegin);
    connect(panel, &UvcConnectWidget::signalProgressBegin, this, &UvcAnalyzeCentralWidget::onProgressBegin);
    connect(panel, &UvcConnectWidget::signalProgressEnd, this, &UvcAnalyzeCentralWidget::signalProgressEnd);
    connect(panel, &UvcConnectWidget::signalProgressEnd, this, &UvcAnalyzeCentralWidget::onProgressEnd);
    connect(panel, &UvcConnectWidget::signalChangeDevice, this, &UvcAnalyzeCentralWidget::onChangeDevice);
    connect(publicChartWidget, &PublicChartWidget::signalUpDateChartBtn, this,
            &UvcAnalyzeCentralWidget::signalChartVisibleChanged);
    UvcRecordVideoWidget* record = pUvcRecordVideo;
    connect(record, &UvcRecordVideoWidget::signalStartRVRecorder, this, &UvcAnalyzeCentralWidget::signalStartRVRecorder);
    connect(record, &UvcRecordVideoWidget::signalStopRVRecorder, this, &UvcAnalyzeCentralWidget::signalStopRVRecorder);
    // Direct: the receiver's answer must be stored before the panel reads it.
    connect(record, &UvcRecordVideoWidget::signalGetISRToggled, this, &UvcAnalyzeCentralWidget::signalGetISRToggled,
            Qt::DirectConnection);
    connect(record, &UvcRecordVideoWidget::signalSetISRToggled, this, &UvcAnalyzeCentralWidget::signalSetISRToggled);
    // The chart's own hide request goes through the same toggle as outside calls, so the user is
    // asked before the data is dropped.
    connect(pRealTimeCurveWidget, &AdvancedSequenceChart::signalHideCurve, this,
            &UvcAnalyzeCentralWidget::onSetRealTimeCurveVisible);
    connect(pRealTimeCurveWidget, &AdvancedSequenceChart::signalExportTempCurve, this,
            &UvcAnalyzeCentralWidget::signalExportTempCurve);
    connect(record, &UvcRecordVideoWidget::signalCapturePicture, this, &UvcAnalyzeCentralWidget::signalCaptureTempPic);
    connect(record, &UvcRecordVideoWidget::signalChangeDevIceRate, this, &UvcAnalyzeCentralWidget::signalChangeDevIceRate);
    connect(preview, &UvcPreviewWidget::signalUpdataUvcTimeFrameRate, record,
            &UvcRecordVideoWidget::onRenderingFrameRateChanged);
    connect(record, &UvcRecordVideoWidget::signalChangeDevIceTempRange, this,
            &UvcAnalyzeCentralWidget::signalChangeDevIceTempRange);

    pUvcPreviewWidget->resetView();
    // Both charts start hidden; the hidden flag of the curve is the state that
    // isRealtimeCurveVisible reads.
    publicChartWidget->hide();
    pRealTimeCurveWidget->hide();
    pRealTimeCurveWidget->ui.line->hide();
    pRealTimeCurveWidget->ui.m_pHScrollBar->show();
}

void UvcAnalyzeCentralWidget::setMaterialModel(MainTakedMaterialModel* model)
{
    if (!model)
        return;
    if (m_materialModel)
        disconnect(m_materialModel, nullptr, this, nullptr);
    m_materialModel = model;
    pUvcPreviewWidget->setMaterialModel(model);
    // The panel's previous live model is replaced (and disconnected from it).
    auto* link = new LiveDeviceLink(this);
    // A model that is not a live one casts to null; the link then reports device id 0 and ignores
    // writes, so the panel still gets a usable object.
    link->setTarget(qobject_cast<UvcTakedMaterialModel*>(model));
    pUvcConnectWidget->setLiveModel(link);
    // The old link is deleted only after the panel has been given the new one, so the panel is not
    // left holding a deleted object.
    delete m_liveDevice;
    m_liveDevice = link;
    publicChartWidget->setMaterialModel(model);
}

void UvcAnalyzeCentralWidget::setParamSettingModel(ParamSettingModel* model)
{
    if (!model)
        return;
    if (m_paramModel)
        disconnect(m_paramModel, nullptr, this, nullptr);
    m_paramModel = model;
    pUvcPreviewWidget->setParamSettingModel(model);
}

void UvcAnalyzeCentralWidget::setTempHistogramModel(TempHistogramModel* model)
{
    if (model)
        publicChartWidget->setTempHistogramModel(model);
}

void UvcAnalyzeCentralWidget::setTempCurveModel(TempCurveModel* model)
{
    if (model)
        publicChartWidget->setTempCurveModel(model);
}

// ---- real-time curve ----

void UvcAnalyzeCentralWidget::setClockForTests(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

qint64 UvcAnalyzeCentralWidget::now() const
{
    // Without a test clock this is the system time in milliseconds since the epoch; the sample
    // times given to appendRealtimeSample must be on the same scale.
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

bool UvcAnalyzeCentralWidget::isRealtimeCurveVisible() const
{
    // Uses isHidden, not isVisible: an opened curve counts as visible even while the page itself
    // is not on screen, so samples are still added and questions still asked.
    return !pRealTimeCurveWidget->isHidden();
}

QString UvcAnalyzeCentralWidget::unitSymbol()
{
    return temperatureUnitSymbol(InternationalSetting().tempUnit());
}

// Titles and unit are set here; chart mode, main title, refresh mode and interval are the defaults
// of RealtimeCurveConfig. The unit is read from the settings on each call, so an open chart
// follows a later change only through onTempUnitChanged or another call.
void UvcAnalyzeCentralWidget::configureRealtimeCurve()
{
    const QString unit = unitSymbol();
    RealtimeCurveConfig curve;
    curve.xAxisTitle = tr("Time").toStdString();
    curve.yAxisTitle = (tr("TheTemperature") + QStringLiteral("(") + unit + QStringLiteral(")")).toStdString();
    curve.unitText = unit.toStdString();
    publicchartwork::SequenceChartConfig config;
    config.type = curve.chartMode;
    config.title = curve.title;
    config.timeTitle = curve.xAxisTitle;
    config.temperatureTitle = curve.yAxisTitle;
    config.unitText = curve.unitText;
    config.runState = curve.refreshMode;
    config.updateInterval = curve.refreshIntervalMs;
    pRealTimeCurveWidget->setChartType(config);
    if (pRealTimeCurveWidget->chart())
        pRealTimeCurveWidget->setTempUnitText(unit);
    pRealTimeCurveWidget->ui.TempCurveTitle->setText(tr("RealtimeTemperatureCuLfRVjg"));
}

void UvcAnalyzeCentralWidget::giveRuleList()
{
    // Each rule is listed with its id and name and marked as shown. Without a parameter model an
    // empty list is still handed over.
    std::vector<RealtimeCurveRuleEntry> entries;
    if (m_paramModel) {
        for (const auto& entry : m_paramModel->getRuleMap())
            entries.push_back(RealtimeCurveRuleEntry{entry.first, entry.second.param.strName, 1});
    }
    setRuleList(entries);
}

void UvcAnalyzeCentralWidget::setRuleList(const std::vector<RealtimeCurveRuleEntry>& entries)
{
    std::vector<publicchartwork::RuleChange> changes;
    changes.reserve(entries.size());
    for (const RealtimeCurveRuleEntry& rule : entries)
        changes.push_back(publicchartwork::RuleChange{rule.ruleId, rule.ruleName, rule.shown});
    pRealTimeCurveWidget->setRuleList(changes);
}

LiveCurveData UvcAnalyzeCentralWidget::curveExportData() const
{
    // The values are moved out of this local snapshot, not out of the chart, which can go on
    // sampling.
    publicchartwork::CurveDataSnapshot snapshot = pRealTimeCurveWidget->currentData();
    LiveCurveData data;
    data.series = std::move(snapshot.values);
    data.timeStamps = std::move(snapshot.sampleTimes);
    data.sampleCount = snapshot.sampleCount;
    return data;
}

void UvcAnalyzeCentralWidget::reloadRealtimeCurve()
{
    // A hidden curve needs no reload, as it is configured again when it is opened. Below, the data
    // is cleared first, so old samples do not appear under new titles and rules.
    if (!isRealtimeCurveVisible())
        return;
    pRealTimeCurveWidget->clearData();
    configureRealtimeCurve();
    giveRuleList();
}

bool UvcAnalyzeCentralWidget::appendRealtimeSample(qint64 msecs, int frameIndex,
                                                   const publicchartwork::SampleRecord& valueMap,
                                                   const std::map<std::string, publicchartwork::CurveIdentity>& pointMap)
{
    // The result tells whether the frame took a step of the grid, not whether it was drawn. Frame
    // 1 takes one unconditionally and starts the grid at now(), so the numbering has to begin at 1
    // again for a new grid.
    if (frameIndex == 1) {
        m_lastSampleMs = now();
    } else {
        // With the grid at 1000, a frame at 1050 is refused and one at 1130 is taken, moving the
        // grid to 1100. A frame at 1210 is then 110 past the grid and is taken too, though it
        // follows the last one by 80.
        if (msecs - m_lastSampleMs < kSampleGridMs)
            return false;
        // The grid advances by one step, not to the frame's time: after a stall several
        // frames in a row catch up.
        m_lastSampleMs += kSampleGridMs;
    }
    // The step is used up even when there is nothing to draw. Otherwise the grid would fall behind
    // while the curve is hidden, and a curve opened later would take frame after frame to catch
    // up.
    if (valueMap.empty() || !isRealtimeCurveVisible())
        return true;
    // The curve identities go in before the values that refer to them.
    if (publicchartwork::SourceDataModel* model = pRealTimeCurveWidget->model())
        model->mergeSeriesMap(pointMap);
    pRealTimeCurveWidget->appendData(msecs, valueMap);
    return true;
}

bool UvcAnalyzeCentralWidget::askCurveQuestion(const QString& text)
{
    // Runs modally and blocks the caller. Only accepting counts as yes; cancelling or closing the
    // dialog is a no.
    CheckBoxDialogWithButton question(this);
    question.setIconType(CheckBoxDialogWithButton::Info);
    question.setCheckBoxText(false, QString());
    question.clearCheckBox();
    question.setTipText(text);
    return question.exec() == QDialog::Accepted;
}

void UvcAnalyzeCentralWidget::discardCurve()
{
    // Hiding also ends the drawing of samples in appendRealtimeSample and lets
    // confirmDiscardCurves answer true without asking.
    pRealTimeCurveWidget->clearData();
    pRealTimeCurveWidget->hide();
}

void UvcAnalyzeCentralWidget::onSetRealTimeCurveVisible()
{
    // Works as a toggle: an open curve is closed after a yes, a closed one is opened.
    // Configuration and rules are set before show, so the chart does not appear with old titles.
    if (isRealtimeCurveVisible()) {
        if (askCurveQuestion(tr("ThecurvesthawereMsg")))
            discardCurve();
        return;
    }
    configureRealtimeCurve();
    giveRuleList();
    pRealTimeCurveWidget->show();
}

bool UvcAnalyzeCentralWidget::confirmDiscardCurves()
{
    // True means the caller may go on: nothing was open, or the user agreed and the curve is gone.
    // On false nothing has changed.
    if (!isRealtimeCurveVisible())
        return true;
    if (!askCurveQuestion(tr("ThecurvesthatwereMsg")))
        return false;
    discardCurve();
    return true;
}

void UvcAnalyzeCentralWidget::onChangeDevice(muint32 deviceId)
{
    // With no curve open, the connect panel confirms and carries out the change. With one open,
    // the question about the curve takes the place of the panel's, so the user is not asked twice
    // here.
    if (!isRealtimeCurveVisible()) {
        pUvcConnectWidget->confirmReplaceDevice(deviceId);
        return;
    }
    if (!askCurveQuestion(tr("curvesthawereMsgnrth")))
        return;
    discardCurve();
    // Emitted on the panel, so it takes the same route as the panel's own stop and goes out
    // through signalStopTakeStream. It comes before connectDevice, so the old stream is told to
    // stop first.
    emit pUvcConnectWidget->signalStopTakeStream();
    pUvcConnectWidget->connectDevice(deviceId);
}

void UvcAnalyzeCentralWidget::onTempUnitChanged(InternationalSetting::TempUnitEnum previous,
                                                InternationalSetting::TempUnitEnum current)
{
    Q_UNUSED(previous);
    // The symbol comes from the unit passed in, not from the settings, so it does not matter
    // whether they already hold the new one.
    if (pRealTimeCurveWidget->chart())
        pRealTimeCurveWidget->setTempUnitText(temperatureUnitSymbol(current));
    pUvcPreviewWidget->requestAgcRangeRefresh();
}

void UvcAnalyzeCentralWidget::onLengthUnitChanged(InternationalSetting::MetricSystemEnum previous,
                                                  InternationalSetting::MetricSystemEnum current)
{
    Q_UNUSED(previous);
    Q_UNUSED(current);
}

// ---- chart panel and rules ----

void UvcAnalyzeCentralWidget::onSetChartVisible(bool bVisible)
{
    // The charts are refreshed after they are made visible; on hiding, disableModels is called
    // instead of a refresh.
    publicChartWidget->setVisible(bVisible);
    if (bVisible)
        publicChartWidget->refreshCurrentChart();
    else
        publicChartWidget->disableModels();
}

void UvcAnalyzeCentralWidget::onRuleSelected(const QObject* pSender, muint32 uRuleId)
{
    // The preview gets the selection whoever sent it. The chart panel is left out when it is the
    // sender, so its own choice does not come back to it; any other sender reaches both.
    pUvcPreviewWidget->onRuleSelected(pSender, uRuleId);
    if (pSender == publicChartWidget)
        return;
    publicChartWidget->onRuleSelected(pSender, uRuleId);
}

// The numbers 0 to 6 are the preview's tool indices, in the order of these slots; a change to the
// numbering has to be made on both sides.
void UvcAnalyzeCentralWidget::onSelectArrowTool() { pUvcPreviewWidget->selectTool(0); }
void UvcAnalyzeCentralWidget::onSelectPointTool() { pUvcPreviewWidget->selectTool(1); }
void UvcAnalyzeCentralWidget::onSelectLineTool() { pUvcPreviewWidget->selectTool(2); }
void UvcAnalyzeCentralWidget::onSelectFoldLineTool() { pUvcPreviewWidget->selectTool(3); }
void UvcAnalyzeCentralWidget::onSelectRectTool() { pUvcPreviewWidget->selectTool(4); }
void UvcAnalyzeCentralWidget::onSelectPolyTool() { pUvcPreviewWidget->selectTool(5); }
void UvcAnalyzeCentralWidget::onSelectDelTool() { pUvcPreviewWidget->selectTool(6); }

void UvcAnalyzeCentralWidget::onScaledModeChanged(mint32 iScaleChanged)
{
    pUvcPreviewWidget->setScaleMode(iScaleChanged);
}

// ---- overlay, toast, recording ----

void UvcAnalyzeCentralWidget::onProgressBegin()
{
    // A second begin reuses the overlay that is shown: there is never a second one.
    if (!m_progress) {
        // Parented to the main frame, or to this widget's own window when there is none, so the
        // overlay can lie over more than this page.
        QWidget* parent = EditorMainFrame::instance();
        if (!parent)
            parent = window();
        m_progress = new ProgressWidget(parent);
        m_progress->setObjectName(QStringLiteral("UvcLoginProgress"));
    }
    m_progress->showBusy();
    m_progress->showOverParent();
}

void UvcAnalyzeCentralWidget::onProgressEnd()
{
    // Begins are not counted: after two begins one end closes the overlay, and a further end does
    // nothing.
    if (!m_progress)
        return;
    m_progress->finish();
    delete m_progress.data();
}

void UvcAnalyzeCentralWidget::showMessage(BrixControl::CNomalMessage::State state, const QString& text)
{
    // One toast is reused: a message that arrives while it is open replaces its state and text,
    // and a new toast is made only after the old one was closed.
    if (!m_message) {
        m_message = new BrixControl::CNomalMessage(this);
        m_message->setShadowIsShow(true);
        connect(m_message, &BrixControl::CNomalMessage::nomalMessageClose, this, [this] {
            // deleteLater is used because the toast is still emitting this signal; the pointer is
            // cleared at once, so the next message builds a new toast.
            if (m_message)
                m_message->deleteLater();
            m_message = nullptr;
        });
    }
    m_message->setState(state);
    m_message->setMsgText(text);
    m_message->setCloseEable(true);
    // Placed over the shown window; without one the toast stays hidden.
    const QWidget* top = window();
    if (!top || !top->isVisible())
        return;
    const QRect area = top->geometry();
    // Centred across the window and 64 pixels below its top: a window at left 100 with width 1000
    // and a toast 300 wide give x = 100 + 350 = 450.
    const int x = area.left() + (area.width() - m_message->width()) / 2;
    m_message->customMove(QPoint(x, area.top() + 64));
    m_message->show();
}

bool UvcAnalyzeCentralWidget::isRecording() const
{
    // The recording state is read from the panel's end button, so code that enables or disables
    // that button, or a parent of it, also changes this answer.
    return pUvcRecordVideo->endButton()->isEnabled();
}

bool UvcAnalyzeCentralWidget::checkNotRecording()
{
    // A guard for actions that must not run during a recording: on false the user has already been
    // told, so the caller only has to stop.
    if (!isRecording())
        return true;
    BrixControl::CModalTipDialog::ShowMessageWarn(tr("Recording, please stName"), 1, parentWidget());
    return false;
}

int UvcAnalyzeCentralWidget::currentTempRangeId() const
{
    // With no entry selected the data is empty and toInt gives 0, the value of TempRangeUnknown.
    return pUvcRecordVideo->rangeComboBox()->currentData().toInt();
}

QString UvcAnalyzeCentralWidget::currentDeviceSerial() const
{
    return pUvcConnectWidget->currentDeviceSerial();
}

void UvcAnalyzeCentralWidget::setDeviceFrameRate(unsigned rate)
{
    // A rate of 0 would be a division by zero below, so it is ignored and the former interval
    // stays. From 10 up the interval is 3; below that it is 30 divided by the rate, so 5 gives 6
    // and 1 gives 30. The two branches meet at 10.
    if (rate == 0)
        return;
    m_deviceFrameInterval = rate >= 10 ? 3.0 : 30.0 / double(rate);
}

void UvcAnalyzeCentralWidget::clearPreview()
{
    pUvcPreviewWidget->resetView();
    pUvcPreviewWidget->refreshOverlays();
}

void UvcAnalyzeCentralWidget::onDeviceBreakOff()
{
    // The preview is emptied before the signal goes out, so listeners find the measure items and
    // the view already reset.
    pUvcPreviewWidget->clearMeasureItems();
    clearPreview();
    emit signalUsbDeviceBreakOff();
}

void UvcAnalyzeCentralWidget::onCaptureBtnEnableChanged(bool bEnabled)
{
    pUvcRecordVideo->snapshotButton()->setEnabled(bEnabled);
}

void UvcAnalyzeCentralWidget::onDevivceLogoutConnectUiChanged()
{
    pUvcConnectWidget->resetAfterLogout();
}

void UvcAnalyzeCentralWidget::onSetFrameRateFailed()
{
    pUvcRecordVideo->setFrameRateFailed();
}

void UvcAnalyzeCentralWidget::onStartRVRecorderError()
{
    pUvcRecordVideo->showIdleRecordUi();
    pUvcRecordVideo->setRecordTimerRunning(false);
}

// ---- pass-throughs ----

void UvcAnalyzeCentralWidget::setPictureSize(int width, int height)
{
    pUvcPreviewWidget->preparePicture(width, height);
}

void UvcAnalyzeCentralWidget::rotate90()
{
    pUvcPreviewWidget->rotate90();
}

QList<MeasureItem*> UvcAnalyzeCentralWidget::selectedMeasureItems() const
{
    return pUvcPreviewWidget->selectedMeasureItems();
}

void UvcAnalyzeCentralWidget::clearMeasureItems()
{
    pUvcPreviewWidget->clearMeasureItems();
}

void UvcAnalyzeCentralWidget::resetCharts()
{
    publicChartWidget->resetCharts();
}

void UvcAnalyzeCentralWidget::setNoStreamState()
{
    pUvcRecordVideo->setNoStreamState();
    pUvcRecordVideo->initFrameRateShowLabel();
}

void UvcAnalyzeCentralWidget::setTimeFrameRate(double rate)
{
    pUvcRecordVideo->setTimeFrameRate(rate);
}

void UvcAnalyzeCentralWidget::setDeviceStreamInfo(mint32 width, mint32 height, mint32 frameRate)
{
    pUvcRecordVideo->setDeviceStreamInfo(width, height, frameRate);
}

void UvcAnalyzeCentralWidget::setRecordTimerRunning(bool running)
{
    pUvcRecordVideo->setRecordTimerRunning(running);
}

void UvcAnalyzeCentralWidget::initTempRangeCombobox(USBTempMeasureCapabilities::TempRange currentTempRange,
                                                    std::vector<USBTempMeasureCapabilities::TempRange> supportTempRange)
{
    pUvcRecordVideo->initTempRangeCombobox(currentTempRange, std::move(supportTempRange));
}

void UvcAnalyzeCentralWidget::initTempRangeCombobox(muint32 iTempRange,
                                                    std::map<muint32, std::pair<float, float>> supportTempRangeMap)
{
    pUvcRecordVideo->initTempRangeCombobox(iTempRange, std::move(supportTempRangeMap));
}

void UvcAnalyzeCentralWidget::setCurrentTempRange(mint32 iCurrentTempRange)
{
    pUvcRecordVideo->setCurrentTempRange(iCurrentTempRange);
}

void UvcAnalyzeCentralWidget::reSetCurrentTempRange(mint32 iCurrentTempRange)
{
    pUvcRecordVideo->reSetCurrentTempRange(iCurrentTempRange);
}

void UvcAnalyzeCentralWidget::setFreezeDiagShowEnable(bool bShowDig)
{
    pUvcRecordVideo->setFreezeDiagShowEnable(bShowDig);
}

void UvcAnalyzeCentralWidget::setFpgaDeviceEnable()
{
    pUvcRecordVideo->setFpgaDeviceEnable();
}

void UvcAnalyzeCentralWidget::setAppDeviceEnable()
{
    pUvcRecordVideo->setAppDeviceEnable();
}

void UvcAnalyzeCentralWidget::setTempRangeChangedBoxEnable(bool bEnable)
{
    pUvcRecordVideo->setTempRangeChangedBoxEnable(bEnable);
}

void UvcAnalyzeCentralWidget::setRecordWidgetISREnabled(bool bEnabled)
{
    pUvcRecordVideo->setRecordWidgetISREnabled(bEnabled);
}

void UvcAnalyzeCentralWidget::enterRecordingState()
{
    // Editing in the preview is locked from here until leaveRecordingState; each way out of a
    // recording has to call that, or the preview stays locked.
    pUvcRecordVideo->changeToRecordState();
    pUvcPreviewWidget->setEditEnabled(false);
}

void UvcAnalyzeCentralWidget::leaveRecordingState()
{
    pUvcRecordVideo->quitRecordState();
    pUvcPreviewWidget->setEditEnabled(true);
}

void UvcAnalyzeCentralWidget::setColorBarReverseEnabled(bool enabled)
{
    pUvcPreviewWidget->setColorBarReverseEnabled(enabled);
}

muint32 UvcAnalyzeCentralWidget::modelDeviceId() const
{
    // 0 stands for no device: there is no model, the model is not a live one, or the live model
    // holds no id.
    const auto* live = qobject_cast<const UvcTakedMaterialModel*>(m_materialModel.data());
    return live ? live->deviceId() : 0;
}

void UvcAnalyzeCentralWidget::disconnectCurrentDevice()
{
    // The id stays in the model for the reconnection.
    if (modelDeviceId() != 0)
        emit pUvcConnectWidget->signalStopTakeStream();
}

void UvcAnalyzeCentralWidget::reconnectCurrentDevice()
{
    // Uses the id that disconnectCurrentDevice left in the model; with id 0 there is nothing to
    // connect.
    if (const muint32 id = modelDeviceId())
        pUvcConnectWidget->connectDevice(id);
}

} // namespace Tarvik
