// The side panel of the live camera window: arrival and rendering frame rates, stream
// resolution, recording state and running recording time; the buttons that start and stop a
// radiometric recording and take a snapshot; the camera's temperature ranges; and the choice
// between the camera's frame rate and a custom rate of 1 to 30 per second. The panel does no
// camera or file work: every request leaves as a signal, and the owner drives the panel's
// state through its slots. While the camera registers, a tip without buttons is shown.
// GUI thread only.
#pragma once

#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"
#include "app/ui/uvcAnalyze/usbtempmeasurecapabilities.h"

#include <QMetaObject>
#include <QPointer>
#include <QTime>
#include <QWidget>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class QButtonGroup;
class QFrame;
class QTimer;

namespace BrixControl {
class CComboBox;
class CFixedContentLineEdit;
class CLabel;
class CModalTipDialog;
class CRadioButton;
class CScrollArea;
class CToolButton;
} // namespace BrixControl

namespace Tarvik {

class UvcRecordVideoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit UvcRecordVideoWidget(QWidget* parent = nullptr);
    ~UvcRecordVideoWidget() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Stream stopped or camera gone: everything disabled, idle labels, no recording time.
    void setNoStreamState();
    // The stream started: resolution, the camera's rate on the device button, recording and
    // snapshot offered.
    void setDeviceStreamInfo(mint32 width, mint32 height, mint32 frameRate);
    // The arrival frame rate, one decimal and "fps".
    void setTimeFrameRate(double rate);

    // Tests: the clock of the recording time (time of day) and the interval during which a
    // second range change is not sent.
    void setClockForTests(std::function<QTime()> clock);
    void setRangeSettleMsForTests(int ms);

    mint32 deviceFrameRate() const { return m_deviceFrameRate; }
    bool isRecordTimerRunning() const;
    bool isRangeChangeArmed() const { return bool(m_rangeLink); }
    bool isRecordWidgetISREnabled() const { return m_isrEnabled; }
    BrixControl::CModalTipDialog* busyTip() const { return m_busyTip; }
    QTimer* rangeSettleTimer() const { return m_rangeSettleTimer; }

    // The form's controls (owner, tests and the gallery).
    BrixControl::CLabel* timeFrameRateLabel() const { return pTimeframerateLabel; }
    BrixControl::CLabel* renderingFrameRateLabel() const { return pRenderingframerateLabel; }
    BrixControl::CLabel* resolutionLabel() const { return pVideoResolutionLab; }
    BrixControl::CLabel* stateIcon() const { return pVideoStateIcon; }
    BrixControl::CLabel* stateBegin() const { return pVideoStateBegin; }
    BrixControl::CLabel* stateEnd() const { return pVideoStateEnd; }
    BrixControl::CLabel* durationLabel() const { return pVideoDurationLab; }
    BrixControl::CToolButton* beginButton() const { return pBeginBtn; }
    BrixControl::CToolButton* endButton() const { return pEndBtn; }
    BrixControl::CToolButton* snapshotButton() const { return pSnapshotBtn; }
    BrixControl::CComboBox* rangeComboBox() const { return pRangeComboBox; }
    BrixControl::CRadioButton* deviceRadioButton() const { return pDeviceRadBtn; }
    BrixControl::CRadioButton* customRadioButton() const { return pCustomRadBtn; }
    BrixControl::CFixedContentLineEdit* customLineEdit() const { return pCustomLineEdit; }
    BrixControl::CToolButton* downButton() const { return pDownBtn; }

signals:
    void signalStartRVRecorder(QString qstrPath, muint32 uRecordingRate);
    void signalStopRVRecorder();
    void signalCapturePicture();
    void signalChangeDevIceRate(int iRate);
    void signalChangeDevIceTempRange(mint32 iTempRnage);
    // The receiver answers with setRecordWidgetISREnabled before the emission returns.
    void signalGetISRToggled();
    void signalSetISRToggled(bool bToggled);

public slots:
    void initTempRangeCombobox(USBTempMeasureCapabilities::TempRange currentTempRange,
                               std::vector<USBTempMeasureCapabilities::TempRange> supportTempRange);
    void initTempRangeCombobox(muint32 iTempRange, std::map<muint32, std::pair<float, float>> supportTempRangeMap);
    mint32 getCurrentTempRange();
    void setCurrentTempRange(mint32 iCurrentTempRange);
    void reSetCurrentTempRange(mint32 iCurrentTempRange);
    void setFreezeDiagShowEnable(bool bShowDig);
    void setFpgaDeviceEnable();
    void setAppDeviceEnable();
    void setTempRangeChangedBoxEnable(bool bEnable);
    void initFrameRateShowLabel();
    // The camera refused the custom rate: a notice that names it.
    void setFrameRateFailed();
    // The notice of a frame rate refused (by the camera, or as outside what can be asked for).
    static BrixControl::CModalTipDialog* createFrameRateNotice(QWidget* parent, const QString& text);
    void setRecordErrorStat();
    void changeToRecordState();
    void quitRecordState();
    void setRecordWidgetISREnabled(bool bEnabled);
    void setRecordTimerStop();
    void onRenderingFrameRateChanged(double fRate);

    // The recording look and the idle look of the state labels and buttons.
    void showRecordingUi();
    void showIdleRecordUi();
    void setRecordTimerRunning(bool running);

private slots:
    void onFrameRateChanged(int iID);
    void onBeginBtnClicked();
    void onEndBtnClicked();
    void onSnapshotBtnClicked();
    void onDownBtnClicked();
    void onRecorderTimerTimeout();
    void onTempRangeChanged(int iIndex);
    void onTempRangeSetTimerEnd();

private:
    // The rate source the user stored (custom only when chosen), checked.
    void checkStoredRateSource();
    void showFrameRateNotice(const QString& text);
    // The enabled states of the frame-rate controls before a recording took them away.
    struct FrameRateControlsState
    {
        bool deviceRadio = false;
        bool customRadio = false;
        bool customEdit = false;
        bool downButton = false;
    };

    void setupForm();
    void setFrameRateCtrlEnable(bool enable);
    void setFrameRateControlsEnabled(bool enable);
    void rememberFrameRateControls();
    void restoreFrameRateControls();
    void createBusyTip();
    void connectRangeBox();
    void disconnectRangeBox();
    void addRangeEntry(mint32 id, float lowCelsius, float highCelsius, int unit);
    void selectRange(mint32 id);
    void showDuration(const QString& clock);
    QTime now() const;

    BrixControl::CScrollArea* m_scrollArea = nullptr;
    BrixControl::CLabel* pCurentFPSLab1 = nullptr;
    BrixControl::CLabel* pTimeframerateLabel = nullptr;
    BrixControl::CLabel* pCurentFPSLab2 = nullptr;
    BrixControl::CLabel* pRenderingframerateLabel = nullptr;
    BrixControl::CLabel* pVideoResolutionLab = nullptr;
    BrixControl::CLabel* pVideoState = nullptr;
    BrixControl::CLabel* pVideoStateIcon = nullptr;
    BrixControl::CLabel* pVideoStateBegin = nullptr;
    BrixControl::CLabel* pVideoStateEnd = nullptr;
    BrixControl::CLabel* pVideoDurationLab = nullptr;
    QFrame* m_line = nullptr;
    BrixControl::CToolButton* pBeginBtn = nullptr;
    BrixControl::CToolButton* pEndBtn = nullptr;
    BrixControl::CToolButton* pSnapshotBtn = nullptr;
    BrixControl::CComboBox* pRangeComboBox = nullptr;
    BrixControl::CRadioButton* pDeviceRadBtn = nullptr;
    BrixControl::CRadioButton* pCustomRadBtn = nullptr;
    BrixControl::CFixedContentLineEdit* pCustomLineEdit = nullptr;
    BrixControl::CToolButton* pDownBtn = nullptr;

    QButtonGroup* m_frameRateGroup = nullptr;
    mint32 m_deviceFrameRate = 0;
    QTimer* m_recordTimer = nullptr; // no parent: deleted by the destructor
    QTime m_recordStart;             // invalid: no recording time runs
    QPointer<BrixControl::CModalTipDialog> m_busyTip;
    QTimer* m_rangeSettleTimer = nullptr;
    bool m_rangeBoxEnabled = false;
    bool m_isrEnabled = false;
    QMetaObject::Connection m_rangeLink;
    bool m_frameRateControlsRemembered = false;
    FrameRateControlsState m_frameRateControls;
    std::function<QTime()> m_clock;
};

} // namespace Tarvik
