// The centre of the live camera window: the connect panel above, the recording panel at the
// left, the live preview and under it a frame with the rule chart panel and the real-time
// temperature curve. It forwards its children's signals under its own names, turns the
// manager's and the tool bar's requests into calls on the right child, asks before curve
// data is thrown away, and offers a toast, a recording check, a progress overlay and the
// sample feed of the real-time curve (at most one sample per 100 ms). GUI thread only.
#pragma once

#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"
#include "app/control/analysis/export/TempExportRecords.h"
#include "app/ui/PublicChart/View/chartrecords.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitem.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "app/ui/uvcAnalyze/usbtempmeasurecapabilities.h"
#include "core/settings/basesetting.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QFrame>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QGridLayout;
class QHBoxLayout;

namespace publicchartwork {
class AdvancedSequenceChart;
}

namespace Tarvik {

using publicchartwork::AdvancedSequenceChart;
class MainTakedMaterialModel;
class MeasureItem;
class ParamSettingModel;
class ProgressWidget;
class PublicChartWidget;
class TempCurveModel;
class TempHistogramModel;
class UVCAnalyzTabWindow;
class UvcConnectWidget;
class UvcLiveDeviceModel;
class UvcPreviewWidget;
class UvcRecordVideoWidget;

// One entry of the real-time curve's rule list.
struct RealtimeCurveRuleEntry
{
    int32_t ruleId = 0;
    std::string ruleName;
    int32_t shown = 1;
};

// The real-time curve's chart configuration.
struct RealtimeCurveConfig
{
    int chartMode = 1;
    std::string title;
    std::string xAxisTitle;
    std::string yAxisTitle;
    std::string unitText;
    int refreshMode = 1;
    int refreshIntervalMs = 200;
};

class UvcAnalyzeCentralWidget : public QWidget
{
    Q_OBJECT
public:
    UvcAnalyzeCentralWidget();
    ~UvcAnalyzeCentralWidget() override;

    // Once, from the manager's window binding.
    void setTabWindow(UVCAnalyzTabWindow* window);
    // Null models are ignored.
    void setMaterialModel(MainTakedMaterialModel* model);
    void setParamSettingModel(ParamSettingModel* model);
    // The chart panel's models; null is ignored.
    void setTempHistogramModel(TempHistogramModel* model);
    void setTempCurveModel(TempCurveModel* model);

    void showMessage(BrixControl::CNomalMessage::State state, const QString& text);
    // Asked when the live tab is left or closed: the curve's data goes only after a yes.
    bool confirmDiscardCurves();
    // True when no recording runs; otherwise the warning and false.
    bool checkNotRecording();
    bool isRecording() const;
    int currentTempRangeId() const;
    QString currentDeviceSerial() const;

    // One sample of the real-time curve: the first frame opens the 100 ms grid, later frames
    // are taken once the grid's next step is reached; answers whether the sample was taken.
    bool appendRealtimeSample(qint64 msecs, int frameIndex, const publicchartwork::SampleRecord& valueMap,
                              const std::map<std::string, publicchartwork::CurveIdentity>& pointMap);
    void reloadRealtimeCurve();
    // The real-time curve's series, sample times and count, for the temperature-curve CSV.
    LiveCurveData curveExportData() const;
    void setRuleList(const std::vector<RealtimeCurveRuleEntry>& entries);
    void setDeviceFrameRate(unsigned rate);
    double deviceFrameInterval() const { return m_deviceFrameInterval; }
    void clearPreview();

    // Pass-throughs to the children.
    void setPictureSize(int width, int height);
    void rotate90();
    QList<MeasureItem*> selectedMeasureItems() const;
    void clearMeasureItems();
    void resetCharts();
    void setNoStreamState();
    void setTimeFrameRate(double rate);
    void setDeviceStreamInfo(mint32 width, mint32 height, mint32 frameRate);
    void setRecordTimerRunning(bool running);
    void initTempRangeCombobox(USBTempMeasureCapabilities::TempRange currentTempRange,
                               std::vector<USBTempMeasureCapabilities::TempRange> supportTempRange);
    void initTempRangeCombobox(muint32 iTempRange, std::map<muint32, std::pair<float, float>> supportTempRangeMap);
    void setCurrentTempRange(mint32 iCurrentTempRange);
    void reSetCurrentTempRange(mint32 iCurrentTempRange);
    void setFreezeDiagShowEnable(bool bShowDig);
    void setFpgaDeviceEnable();
    void setAppDeviceEnable();
    void setTempRangeChangedBoxEnable(bool bEnable);
    void setRecordWidgetISREnabled(bool bEnabled);
    void enterRecordingState();
    void leaveRecordingState();
    void setColorBarReverseEnabled(bool enabled);
    void disconnectCurrentDevice();
    void reconnectCurrentDevice();

    bool isRealtimeCurveVisible() const;
    // Tests: the clock of the sampling grid (milliseconds since the epoch).
    void setClockForTests(std::function<qint64()> clock);

    UvcConnectWidget* connectWidget() const { return pUvcConnectWidget; }
    UvcRecordVideoWidget* recordWidget() const { return pUvcRecordVideo; }
    UvcPreviewWidget* previewWidget() const { return pUvcPreviewWidget; }
    PublicChartWidget* chartWidget() const { return publicChartWidget; }
    AdvancedSequenceChart* realtimeCurve() const { return pRealTimeCurveWidget; }
    ProgressWidget* progressOverlay() const { return m_progress; }
    BrixControl::CNomalMessage* toast() const { return m_message; }

signals:
    void signalItemInserted(Tarvik::MeasureItem* pMeasureItem);
    void signalItemInserted(QList<Tarvik::MeasureItem*> itemsQList);
    void signalRuleDeleted(QList<int> itemsIDQList, QSet<muint32> arithRuleIDSet);
    void signalRulePositionModified(Tarvik::MeasureItem* pMeasureItem);
    void signalRulesSelected(QList<Tarvik::MeasureItem*>& lstMeaItems);
    void signalStartTakingStream(muint32 uDeviceID);
    void signalStopTakeStream();
    void signalUsbDeviceBreakOff();
    void signalProgressBegin();
    void signalProgressEnd();
    void signalChartVisibleChanged(bool bVisible);
    void signalClearAllRules();
    void signalStartRVRecorder(QString qstrPath, muint32 uRecordingRate);
    void signalStopRVRecorder();
    void signalCaptureTempPic();
    void signalChangeDevIceRate(int iRate);
    void signalChangeDevIceTempRange(mint32 iTempRnage);
    void signalGetISRToggled();
    void signalSetISRToggled(bool bEnabled);
    void signalExportTempCurve(std::map<muint32, std::vector<muint32>> selectedCurveIDMap);

public slots:
    void onSelectArrowTool();
    void onSelectPointTool();
    void onSelectLineTool();
    void onSelectFoldLineTool();
    void onSelectRectTool();
    void onSelectPolyTool();
    void onSelectDelTool();
    void onScaledModeChanged(mint32 iScaleChanged);
    void onSetChartVisible(bool bVisible);
    void onSetRealTimeCurveVisible();
    void onLengthUnitChanged(InternationalSetting::MetricSystemEnum previous, InternationalSetting::MetricSystemEnum current);
    void onTempUnitChanged(InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current);
    void onRuleSelected(const QObject* pSender, muint32 uRuleId);
    void onProgressBegin();
    void onProgressEnd();
    void onCaptureBtnEnableChanged(bool bEnabled);
    void onDevivceLogoutConnectUiChanged();
    void onSetFrameRateFailed();
    void onStartRVRecorderError();

private:
    void setupForm();
    bool askCurveQuestion(const QString& text);
    void discardCurve();
    void configureRealtimeCurve();
    void giveRuleList();
    void onDeviceBreakOff();
    void onChangeDevice(muint32 deviceId);
    static QString unitSymbol();
    muint32 modelDeviceId() const;
    qint64 now() const;

    QGridLayout* gridLayout = nullptr;
    UvcConnectWidget* pUvcConnectWidget = nullptr;
    UvcRecordVideoWidget* pUvcRecordVideo = nullptr;
    UvcPreviewWidget* pUvcPreviewWidget = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    PublicChartWidget* publicChartWidget = nullptr;
    AdvancedSequenceChart* pRealTimeCurveWidget = nullptr;

    qint64 m_lastSampleMs = 0;
    QPointer<ParamSettingModel> m_paramModel;
    QPointer<MainTakedMaterialModel> m_materialModel;
    QPointer<ProgressWidget> m_progress;
    double m_deviceFrameInterval = 3.0;
    QPointer<BrixControl::CNomalMessage> m_message;
    std::function<qint64()> m_clock;
    // The connect panel's view of the live material model's connected camera.
    UvcLiveDeviceModel* m_liveDevice = nullptr;
};

} // namespace Tarvik
