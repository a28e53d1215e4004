/*
 * Runs the side panel from which the user records a live camera, takes snapshots, picks the
 * temperature range and chooses a frame rate. The panel does no recording and no camera work:
 * clicks become signals, and the owner answers through the public setters. The owner moves it
 * between three looks: no stream, streaming and recording. Before a recording disables the
 * frame-rate controls their enabled states are remembered once, and they are put back afterwards.
 * The range box is linked to its slot only while a choice may reach the camera, so filling the box
 * or waiting for the camera to switch cuts that link. The elapsed time is worked out from a start
 * time on each tick, not by counting ticks.
 */
#include "app/ui/uvcAnalyze/uvcrecordvideowidget.h"

#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/uvcAnalyze/recordvideocfgdlgs.h"
#include "app/ui/uvcAnalyze/uvcliveresources.h"
#include "core/settings/basesetting.h"
#include "core/settings/userrecord.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixviews.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace Tarvik {

namespace {

// These ids serve both as button group ids and as the stored source: onFrameRateChanged() writes
// "1" or "2" and checkStoredRateSource() compares the stored number with kCustomRateId. Changing a
// number here makes settings already saved select the wrong radio button.
constexpr int kDeviceRateId = 1;
constexpr int kCustomRateId = 2;
constexpr int kRecordTickMs = 1000;
// How long the range box stays unlinked after a choice was sent; see onTempRangeChanged().
constexpr int kRangeSettleMs = 8000;
// One day is 86,400,000 ms, the span at which a QTime wraps round to zero.
constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;

// Both pictures go into one icon, so Qt swaps to the disabled one by itself when a button is
// disabled; the code that changes state only calls setEnabled().
QIcon buttonIcon(const char* normal, const char* disabled)
{
    QIcon icon;
    icon.addFile(QString::fromLatin1(normal), QSize(32, 32), QIcon::Normal);
    icon.addFile(QString::fromLatin1(disabled), QSize(32, 32), QIcon::Disabled);
    return icon;
}

BrixControl::CToolButton* recordButton(QWidget* parent, const char* name, const QIcon& icon, const QString& text)
{
    auto* button = new BrixControl::CToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(56, 56);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setText(text);
    button->setToolTip(text);
    return button;
}

BrixControl::CLabel* formLabel(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* label = new BrixControl::CLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setText(text);
    return label;
}

// The same limits are spelled out again in the edit's validator pattern and in its placeholder in
// the constructor; all three have to change together.
constexpr int kLowestCustomRate = 1;
constexpr int kHighestCustomRate = 30;

bool isRecordableRate(int rate)
{
    return rate >= kLowestCustomRate && rate <= kHighestCustomRate;
}

// One decimal is shown, rounded: 24.96 becomes "25.0fps".
QString rateText(double rate)
{
    return QString::number(rate, 'f', 1) + QStringLiteral("fps");
}

} // namespace

UvcRecordVideoWidget::UvcRecordVideoWidget(QWidget* parent) : QWidget(parent)
{
    // Runs before setupForm(), which already loads pictures from resource paths.
    ensureUvcLiveResources();
    setupForm();

    // The group makes the two radio buttons exclusive and gives them their ids. It has to exist
    // before checkStoredRateSource() and setNoStreamState() run, since checking and enabling rely
    // on it.
    m_frameRateGroup = new QButtonGroup(this);
    m_frameRateGroup->addButton(pDeviceRadBtn, kDeviceRateId);
    m_frameRateGroup->addButton(pCustomRadBtn, kCustomRateId);
    pCustomLineEdit->setEnabled(false);
    pDownBtn->setEnabled(false);
    // Accepts 1 to 30 without a leading zero: "7", "19" and "30" pass, "0", "07" and "31" do not.
    // A validator limits typing only; an empty edit and text set by code still get past it, so
    // onDownBtnClicked() checks the number again.
    pCustomLineEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^([12][0-9]|30|[1-9])$")), pCustomLineEdit));
    pCustomLineEdit->setPlaceholderText(QStringLiteral("1") + QStringLiteral("~") + QStringLiteral("30"));
    pCustomLineEdit->SetLabelText(1, QStringLiteral("fps"));

    // Until the user chose a custom rate the camera's own is recorded; a custom rate never
    // stored is proposed as the camera's once a stream runs.
    UserDataRecord record;
    checkStoredRateSource();
    const int stored = record.uvcDeviceFrameRateClientSetting();
    // A stored rate outside 1 to 30, such as 0, leaves the edit empty, and an empty edit is what
    // lets setDeviceStreamInfo() fill in the camera's rate later.
    pCustomLineEdit->setText(isRecordableRate(stored) ? QString::number(stored) : QString());

    createBusyTip();
    initFrameRateShowLabel();
    m_rangeSettleTimer = new QTimer(this);
    m_rangeSettleTimer->setObjectName(QStringLiteral("rangeSettleTimer"));
    m_rangeSettleTimer->setSingleShot(true);
    m_rangeSettleTimer->setInterval(kRangeSettleMs);

    // The filter only watches the pointer entering and leaving, for the cursor set in
    // eventFilter().
    pDeviceRadBtn->installEventFilter(this);
    pCustomRadBtn->installEventFilter(this);
    // The press, not the completed click, switches the source. Checking a button from code does
    // not raise this signal, so checkStoredRateSource() and setFpgaDeviceEnable() never overwrite
    // the stored choice.
    connect(m_frameRateGroup, QOverload<int>::of(&QButtonGroup::buttonPressed), this,
            &UvcRecordVideoWidget::onFrameRateChanged);
    connect(pBeginBtn, &QToolButton::clicked, this, &UvcRecordVideoWidget::onBeginBtnClicked);
    connect(pEndBtn, &QToolButton::clicked, this, &UvcRecordVideoWidget::onEndBtnClicked);
    connect(pSnapshotBtn, &QToolButton::clicked, this, &UvcRecordVideoWidget::onSnapshotBtnClicked);
    connect(pDownBtn, &QToolButton::clicked, this, &UvcRecordVideoWidget::onDownBtnClicked);
    connect(m_rangeSettleTimer, &QTimer::timeout, this, &UvcRecordVideoWidget::onTempRangeSetTimerEnd);
    connectRangeBox();
    // Comes last because it touches nearly every control; the recording timer does not exist yet
    // at this point, which setRecordTimerRunning(false) allows for.
    setNoStreamState();
}

UvcRecordVideoWidget::~UvcRecordVideoWidget()
{
    // The recording timer is created without a parent, so no QObject tree deletes it. It may still
    // be null when nothing was ever recorded.
    delete m_recordTimer;
}

void UvcRecordVideoWidget::setupForm()
{
    setObjectName(QStringLiteral("uvcRecordVideoWidget"));
    resize(275, 715);
    // The translation context here is "uvcRecordVideoWidget", while tr() looks texts up under the
    // class name. Swapping one call for the other would miss the existing translations.
    setWindowTitle(QCoreApplication::translate("uvcRecordVideoWidget", "uvcRecordVideoWidget"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    m_scrollArea = new BrixControl::CScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    outer->addWidget(m_scrollArea);
    // Created without a parent; setWidget() at the end of this method hands it to the scroll area,
    // which then owns it with everything placed in it.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* column = new QVBoxLayout(content);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(8);
    column->setContentsMargins(8, 0, 8, 0);

    // Builds one row of a caption and a value that takes the remaining width. The labels are
    // handed back through the references, so the members are set as soon as the call returns.
    auto twoLabels = [&](BrixControl::CLabel*& caption, const char* captionName, const QString& text,
                         BrixControl::CLabel*& value, const char* valueName) {
        auto* row = new QHBoxLayout;
        caption = formLabel(content, captionName, text);
        caption->setFixedHeight(20);
        value = formLabel(content, valueName);
        value->setFixedHeight(20);
        row->addWidget(caption);
        row->addWidget(value, 1);
        column->addLayout(row);
    };
    twoLabels(pCurentFPSLab1, "pCurentFPSLab1", QCoreApplication::translate("uvcRecordVideoWidget", "TimeframerateMsg"),
              pTimeframerateLabel, "pTimeframerateLabel");
    twoLabels(pCurentFPSLab2, "pCurentFPSLab2",
              QCoreApplication::translate("uvcRecordVideoWidget", "RenderingframerateName"), pRenderingframerateLabel,
              "pRenderingframerateLabel");

    pVideoResolutionLab = formLabel(content, "pVideoResolutionLab");
    pVideoResolutionLab->setFixedHeight(20);
    column->addWidget(pVideoResolutionLab);

    auto* stateRow = new QHBoxLayout;
    stateRow->setSpacing(4);
    pVideoState = formLabel(content, "pVideoState", QCoreApplication::translate("uvcRecordVideoWidget", "RecordingStateName"));
    pVideoStateIcon = formLabel(content, "pVideoStateIcon");
    pVideoStateIcon->setPixmap(QIcon(QStringLiteral(":/Editor/Label/Images/label/label_red.svg"))
                                   .pixmap(13, 13)
                                   .scaled(13, 13, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pVideoStateBegin = formLabel(content, "pVideoStateBegin", QCoreApplication::translate("uvcRecordVideoWidget", "RecordingMsg"));
    pVideoStateEnd = formLabel(content, "pVideoStateEnd", QCoreApplication::translate("uvcRecordVideoWidget", "EmovedName"));
    for (QWidget* w : {static_cast<QWidget*>(pVideoState), static_cast<QWidget*>(pVideoStateIcon),
                       static_cast<QWidget*>(pVideoStateBegin), static_cast<QWidget*>(pVideoStateEnd)})
        stateRow->addWidget(w);
    stateRow->addStretch(1);
    column->addLayout(stateRow);

    pVideoDurationLab = formLabel(content, "pVideoDurationLab");
    pVideoDurationLab->setFixedHeight(20);
    column->addWidget(pVideoDurationLab);

    m_line = new QFrame(content);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);
    m_line->setFixedHeight(1);
    m_line->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0.2);"));
    column->addWidget(m_line);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->setContentsMargins(1, 12, 1, 12);
    pBeginBtn = recordButton(content, "pBeginBtn",
                             buttonIcon(":/Editor/Button/Images/Button/video_record.svg",
                                        ":/Editor/Button/Images/Button/video_record_dis.svg"),
                             tr("GoAheadAndStartButton"));
    pEndBtn = recordButton(content, "pEndBtn",
                           buttonIcon(":/Editor/Button/Images/Button/video_pause.svg",
                                      ":/Editor/Button/Images/Button/video_pause_dis.svg"),
                           tr("StopRecordingButton"));
    pSnapshotBtn = recordButton(content, "pSnapshotBtn",
                                buttonIcon(":/Editor/ToolBar/Images/ToolBar/icon_capture_nor.svg",
                                           ":/Editor/ToolBar/Images/ToolBar/icon_capture_dis.svg"),
                                tr("SaveSnapshotsButton"));
    buttons->addWidget(pBeginBtn);
    buttons->addWidget(pEndBtn);
    buttons->addWidget(pSnapshotBtn);
    column->addLayout(buttons);

    auto* rangeCaption = formLabel(content, "label", QCoreApplication::translate("uvcRecordVideoWidget", "temperature rangeName"));
    rangeCaption->setMinimumHeight(12);
    column->addWidget(rangeCaption);
    pRangeComboBox = new BrixControl::CComboBox(content);
    pRangeComboBox->setObjectName(QStringLiteral("pRangeComboBox"));
    pRangeComboBox->setFixedHeight(32);
    column->addWidget(pRangeComboBox);

    auto* rateCaption = formLabel(content, "label_2", QCoreApplication::translate("uvcRecordVideoWidget", "The frame rateName"));
    rateCaption->setMinimumHeight(32);
    column->addWidget(rateCaption);
    pDeviceRadBtn = new BrixControl::CRadioButton(content);
    pDeviceRadBtn->setObjectName(QStringLiteral("pDeviceRadBtn"));
    // Only a starting value: the constructor checks the stored source right after the form is
    // built. The button's text is set by setNoStreamState() and setDeviceStreamInfo(), as it
    // contains the camera's rate.
    pDeviceRadBtn->setChecked(true);
    column->addWidget(pDeviceRadBtn);
    pCustomRadBtn = new BrixControl::CRadioButton(content);
    pCustomRadBtn->setObjectName(QStringLiteral("pCustomRadBtn"));
    pCustomRadBtn->setText(QCoreApplication::translate("uvcRecordVideoWidget", "Self-definedName"));
    column->addWidget(pCustomRadBtn);

    auto* customRow = new QHBoxLayout;
    customRow->setSpacing(6);
    pCustomLineEdit = new BrixControl::CFixedContentLineEdit(content);
    pCustomLineEdit->setObjectName(QStringLiteral("pCustomLineEdit"));
    pCustomLineEdit->setFixedHeight(32);
    pDownBtn = new BrixControl::CToolButton(content);
    pDownBtn->setObjectName(QStringLiteral("pDownBtn"));
    pDownBtn->setFixedHeight(32);
    pDownBtn->setText(QCoreApplication::translate("uvcRecordVideoWidget", "DownButton"));
    pDownBtn->setToolButtonStyle(Qt::ToolButtonTextOnly);
    customRow->addWidget(pCustomLineEdit, 1);
    customRow->addWidget(pDownBtn);
    column->addLayout(customRow);
    column->addStretch(1);
    m_scrollArea->setWidget(content);
    // The side panel's own dark ground, also where it stands alone.
    setAttribute(Qt::WA_StyledBackground);
    // The selectors match the object names given above to this widget and to the scroll area's
    // content; renaming either one loses its background.
    setStyleSheet(QStringLiteral("#uvcRecordVideoWidget, #scrollAreaWidgetContents { background: #2B2D31; }"));
}

// ---- owner's operations ----

void UvcRecordVideoWidget::setNoStreamState()
{
    // Also forgets the start time, so a stream that breaks off during a recording leaves no clock
    // running. The stop signal is not sent from here.
    setRecordTimerRunning(false);
    pVideoResolutionLab->setText(tr("VideoReciseName").arg(QStringLiteral("- -")));
    pVideoStateIcon->hide();
    pVideoStateBegin->hide();
    pVideoStateEnd->show();
    showDuration(QStringLiteral(" 00:00:00"));
    pDeviceRadBtn->setText(tr("TheFrameRateOfName").arg(QStringLiteral("- -")));
    pBeginBtn->setEnabled(false);
    pEndBtn->setEnabled(false);
    pSnapshotBtn->setEnabled(false);
    setFrameRateControlsEnabled(false);
    // Without a camera there is no range to choose; the next stream enables the box again.
    pRangeComboBox->setEnabled(false);
    // A stream that ended during a recording leaves nothing to restore to.
    m_frameRateControlsRemembered = false;
}

void UvcRecordVideoWidget::setDeviceStreamInfo(mint32 width, mint32 height, mint32 frameRate)
{
    pVideoResolutionLab->setText(tr("VideoReciseName").arg(resolutionText(unsigned(width), unsigned(height))));
    pDeviceRadBtn->setText(tr("TheFrameRateOfName").arg(QStringLiteral("%1 fps").arg(frameRate)));
    m_deviceFrameRate = frameRate;
    // Only an empty edit is filled, so a rate the user typed or stored survives a new stream. A
    // camera at 25 fps proposes "25"; one at 60 fps leaves the edit empty, as 60 is beyond the
    // custom limit.
    if (pCustomLineEdit->text().trimmed().isEmpty() && isRecordableRate(frameRate))
        pCustomLineEdit->setText(QString::number(frameRate));
    pBeginBtn->setEnabled(true);
    pSnapshotBtn->setEnabled(true);
    pEndBtn->setEnabled(false);
    // Enables the custom radio button again, so a setFpgaDeviceEnable() for the same stream has to
    // come after this method to have an effect.
    setFrameRateCtrlEnable(true);
}

void UvcRecordVideoWidget::setTimeFrameRate(double rate)
{
    pTimeframerateLabel->setText(rateText(rate));
}

// An empty function brings the system clock back, as now() tests for one.
void UvcRecordVideoWidget::setClockForTests(std::function<QTime()> clock)
{
    m_clock = std::move(clock);
}

void UvcRecordVideoWidget::setRangeSettleMsForTests(int ms)
{
    m_rangeSettleTimer->setInterval(ms);
}

QTime UvcRecordVideoWidget::now() const
{
    return m_clock ? m_clock() : QTime::currentTime();
}

// The timer doubles as the panel's "is recording" state: while it is active, setCurrentTempRange()
// and reSetCurrentTempRange() ignore what they are given.
bool UvcRecordVideoWidget::isRecordTimerRunning() const
{
    return m_recordTimer && m_recordTimer->isActive();
}

// ---- frame-rate controls ----

void UvcRecordVideoWidget::setFrameRateControlsEnabled(bool enable)
{
    // Sets all four controls alike, whatever source is checked; setFrameRateCtrlEnable() is the
    // variant that respects the source.
    pDeviceRadBtn->setEnabled(enable);
    pCustomRadBtn->setEnabled(enable);
    pCustomLineEdit->setEnabled(enable);
    pDownBtn->setEnabled(enable);
}

// With the camera's own rate checked, enabling frees the two radio buttons only; the edit and its
// button stay disabled until the custom source is chosen.
void UvcRecordVideoWidget::setFrameRateCtrlEnable(bool enable)
{
    setFrameRateControlsEnabled(enable);
    if (enable && m_frameRateGroup->checkedId() == kDeviceRateId) {
        pCustomLineEdit->setEnabled(false);
        pDownBtn->setEnabled(false);
    }
}

// Only the first call of a recording takes the picture. showRecordingUi() calls it and then
// disables the controls, so a following changeToRecordState() would otherwise remember four
// disabled controls and the restore would leave them dead.
void UvcRecordVideoWidget::rememberFrameRateControls()
{
    if (m_frameRateControlsRemembered)
        return;
    m_frameRateControls = {pDeviceRadBtn->isEnabled(), pCustomRadBtn->isEnabled(), pCustomLineEdit->isEnabled(),
                           pDownBtn->isEnabled()};
    m_frameRateControlsRemembered = true;
}

// Leaves the remembered flag set, so it can run twice for one recording with the same result. The
// flag is cleared by quitRecordState() and setNoStreamState().
void UvcRecordVideoWidget::restoreFrameRateControls()
{
    pDeviceRadBtn->setEnabled(m_frameRateControls.deviceRadio);
    pCustomRadBtn->setEnabled(m_frameRateControls.customRadio);
    pCustomLineEdit->setEnabled(m_frameRateControls.customEdit);
    pDownBtn->setEnabled(m_frameRateControls.downButton);
}

// Forces the camera's own rate without storing it, so the user's saved source is still there when
// setAppDeviceEnable() reads it back.
void UvcRecordVideoWidget::setFpgaDeviceEnable()
{
    pDeviceRadBtn->setChecked(true);
    pCustomRadBtn->setEnabled(false);
    pCustomLineEdit->setEnabled(false);
    pDownBtn->setEnabled(false);
}

// Anything other than the stored custom id, including a value never stored, falls back to the
// camera's own rate.
void UvcRecordVideoWidget::checkStoredRateSource()
{
    if (UserDataRecord().uvcDeviceFrameRateBaseOn() == kCustomRateId)
        pCustomRadBtn->setChecked(true);
    else
        pDeviceRadBtn->setChecked(true);
}

void UvcRecordVideoWidget::setAppDeviceEnable()
{
    checkStoredRateSource();
    pCustomRadBtn->setEnabled(true);
    pCustomLineEdit->setEnabled(true);
    pDownBtn->setEnabled(true);
}

// Ids other than the two known ones are ignored. The button is checked here already on the press,
// so the choice holds even if the mouse is released elsewhere, and the source is saved at once
// rather than when a recording starts.
void UvcRecordVideoWidget::onFrameRateChanged(int iID)
{
    const bool device = iID == kDeviceRateId;
    if (!device && iID != kCustomRateId)
        return;
    (device ? pDeviceRadBtn : pCustomRadBtn)->setChecked(true);
    pCustomLineEdit->setEnabled(!device);
    pDownBtn->setEnabled(!device);
    UserDataRecord().setUvcDeviceFrameRateBaseOn(device ? QStringLiteral("1") : QStringLiteral("2"));
}

void UvcRecordVideoWidget::onDownBtnClicked()
{
    bool ok = false;
    // Empty text makes toInt() fail, so ok is false and the notice appears instead of a request
    // for 0 fps.
    const int rate = pCustomLineEdit->text().toInt(&ok, 10);
    // A rate outside what can be asked for never reaches the camera.
    if (!ok || !isRecordableRate(rate)) {
        showFrameRateNotice(tr("EnterFrameRateMsg").arg(kLowestCustomRate).arg(kHighestCustomRate));
        return;
    }
    emit signalChangeDevIceRate(rate);
}

// The caller owns the returned dialog, although it also has a parent.
BrixControl::CModalTipDialog* UvcRecordVideoWidget::createFrameRateNotice(QWidget* parent, const QString& text)
{
    auto* dialog = new BrixControl::CModalTipDialog(parent);
    dialog->setDialogSize(BrixControl::CModalTipDialog::Compact);
    dialog->setDialogModel(BrixControl::CModalTipDialog::ModelCaution);
    dialog->setContentText(text);
    dialog->SetCancelBtnVisible(true);
    dialog->SetConfirmBtnVisible(false);
    // The only button acknowledges the notice.
    dialog->SetCancelBtnText(tr("Confirm"));
    return dialog;
}

void UvcRecordVideoWidget::showFrameRateNotice(const QString& text)
{
    // exec() blocks until the notice is closed; the pointer then deletes the dialog at once, so
    // notices do not pile up as children of the panel.
    std::unique_ptr<BrixControl::CModalTipDialog> dialog(createFrameRateNotice(this, text));
    dialog->exec();
}

void UvcRecordVideoWidget::initFrameRateShowLabel()
{
    pTimeframerateLabel->setText(QStringLiteral("- -"));
    pRenderingframerateLabel->setText(QStringLiteral("- -"));
}

void UvcRecordVideoWidget::onRenderingFrameRateChanged(double fRate)
{
    pRenderingframerateLabel->setText(rateText(fRate));
}

void UvcRecordVideoWidget::setFrameRateFailed()
{
    // The value refused is the custom one (applied now, or stored and applied at the start).
    showFrameRateNotice(tr("Frame rate change faMsg")
                            .arg(kLowestCustomRate)
                            .arg(kHighestCustomRate)
                            .arg(pCustomLineEdit->text().trimmed()));
}

// ---- recording ----

void UvcRecordVideoWidget::onBeginBtnClicked()
{
    // Asks the owner for the current state. m_isrEnabled is read on the next line, so the answer
    // through setRecordWidgetISREnabled() has to arrive while this signal is being emitted; a
    // queued connection would leave the old value in use.
    emit signalGetISRToggled();
    if (m_isrEnabled) {
        CheckBoxDialogWithButton question(this);
        question.setIconType(CheckBoxDialogWithButton::Info);
        question.setCheckBoxText(false, QString());
        question.clearCheckBox();
        question.setTipText(tr("TheRecordingProcesMsg"));
        question.SetYesAndNoText(tr("Confirm"), tr("UndoMerge"));
        if (question.exec() != QDialog::Accepted)
            return;
        emit signalSetISRToggled(false);
    }
    RecordVideoFrameRateCfgDlg rateDialog(this);
    // The camera's rate last given to setDeviceStreamInfo() is the upper limit offered.
    rateDialog.setMaxFrameRate(m_deviceFrameRate);
    if (rateDialog.exec() != QDialog::Accepted)
        return;
    // The recording look comes before the start signal, so the enabled states are already
    // remembered if a receiver calls changeToRecordState() during the emit.
    showRecordingUi();
    emit signalStartRVRecorder(UserDataRecord().recVideoPath(), muint32(rateDialog.frameRate()));
    setRecordTimerRunning(true);
}

void UvcRecordVideoWidget::onEndBtnClicked()
{
    // The controls return first and the timer stops last, so isRecordTimerRunning() still answers
    // true while directly connected receivers handle the stop.
    showIdleRecordUi();
    emit signalStopRVRecorder();
    setRecordTimerRunning(false);
}

void UvcRecordVideoWidget::onSnapshotBtnClicked()
{
    emit signalCapturePicture();
}

void UvcRecordVideoWidget::showRecordingUi()
{
    showDuration(QStringLiteral(" 00:00:00"));
    pVideoStateIcon->show();
    pVideoStateBegin->show();
    pVideoStateEnd->hide();
    // Has to come before the next line, which disables the very controls whose states are
    // remembered.
    rememberFrameRateControls();
    setFrameRateControlsEnabled(false);
    pBeginBtn->setEnabled(false);
    pEndBtn->setEnabled(true);
}

// Shared by the normal end and by setRecordErrorStat(). It does not touch the snapshot button or
// the range box, which changeToRecordState() disables and quitRecordState() gives back.
void UvcRecordVideoWidget::showIdleRecordUi()
{
    pVideoStateIcon->hide();
    pVideoStateBegin->hide();
    pVideoStateEnd->show();
    // The controls come back as they were before the recording (a camera family may keep the
    // custom rate disabled); without a recording look they follow the checked source.
    if (m_frameRateControlsRemembered)
        restoreFrameRateControls();
    else
        setFrameRateCtrlEnable(true);
    pBeginBtn->setEnabled(true);
    pEndBtn->setEnabled(false);
}

// Locks what must not change during a recording. It leaves the begin and end buttons, the state
// labels and the timer alone; those belong to showRecordingUi().
void UvcRecordVideoWidget::changeToRecordState()
{
    rememberFrameRateControls();
    pSnapshotBtn->setEnabled(false);
    pRangeComboBox->setEnabled(false);
    setFrameRateControlsEnabled(false);
}

void UvcRecordVideoWidget::quitRecordState()
{
    pSnapshotBtn->setEnabled(true);
    if (m_frameRateControlsRemembered)
        restoreFrameRateControls();
    else
        setFrameRateCtrlEnable(true);
    // Cleared only after the restore, so the next recording remembers the states afresh.
    m_frameRateControlsRemembered = false;
    // The box returns to the state last asked for through setTempRangeChangedBoxEnable(), not
    // simply to enabled.
    pRangeComboBox->setEnabled(m_rangeBoxEnabled);
}

void UvcRecordVideoWidget::setRecordErrorStat()
{
    showIdleRecordUi();
    setRecordTimerRunning(false);
}

void UvcRecordVideoWidget::setRecordTimerStop()
{
    setRecordTimerRunning(false);
}

// Starting again while it runs restarts the count from zero; stopping is harmless when no timer
// was ever created.
void UvcRecordVideoWidget::setRecordTimerRunning(bool running)
{
    if (!running) {
        if (m_recordTimer)
            m_recordTimer->stop();
        // An invalid start time marks that nothing is recorded, and onRecorderTimerTimeout() then
        // shows zero.
        m_recordStart = QTime();
        return;
    }
    if (!m_recordTimer) {
        m_recordTimer = new QTimer;
        m_recordTimer->setInterval(kRecordTickMs);
        connect(m_recordTimer, &QTimer::timeout, this, &UvcRecordVideoWidget::onRecorderTimerTimeout);
    }
    m_recordStart = now();
    m_recordTimer->start();
}

void UvcRecordVideoWidget::onRecorderTimerTimeout()
{
    if (!m_recordStart.isValid()) {
        showDuration(QStringLiteral(" 00:00:00"));
        return;
    }
    // QTime knows no date, so the difference turns negative past midnight: from 23:59:59 to
    // 00:00:01 it is -86,398,000 ms, and adding a day gives the true 2,000 ms.
    qint64 elapsed = m_recordStart.msecsTo(now());
    // A recording across midnight keeps counting up.
    if (elapsed < 0)
        elapsed += kDayMs;
    // The extra 100 ms absorb a tick that comes slightly early: 1,950 ms becomes 2,050 and shows
    // 00:00:02, where plain truncation would repeat 00:00:01. After 24 hours the display starts
    // again at zero.
    const QTime clock = QTime(0, 0).addMSecs(int((elapsed + 100) % kDayMs));
    showDuration(clock.toString(QStringLiteral(" hh:mm:ss")));
}

void UvcRecordVideoWidget::showDuration(const QString& clock)
{
    pVideoDurationLab->setText(tr("RecordingTimeName") + clock);
}

void UvcRecordVideoWidget::setRecordWidgetISREnabled(bool bEnabled)
{
    m_isrEnabled = bEnabled;
}

// ---- busy tip ----

void UvcRecordVideoWidget::createBusyTip()
{
    // Has neither a confirm nor a cancel button; the owner closes it by calling
    // setFreezeDiagShowEnable(false).
    auto* tip = new BrixControl::CModalTipDialog(this);
    tip->setObjectName(QStringLiteral("busyTip"));
    tip->setContentText(tr("RegisteringforheatMsg"));
    tip->SetConfirmBtnVisible(false);
    tip->SetCancelBtnVisible(false);
    tip->HideBottom();
    tip->setWindowModality(Qt::WindowModal);
    m_busyTip = tip;
}

void UvcRecordVideoWidget::setFreezeDiagShowEnable(bool bShowDig)
{
    if (!bShowDig) {
        // Deleting the dialog also clears m_busyTip, so hiding twice does no harm and the next
        // show builds a new one.
        delete m_busyTip.data();
        return;
    }
    if (!m_busyTip)
        createBusyTip();
    // Shown, not run: the caller goes on at once.
    m_busyTip->show();
}

// ---- temperature ranges ----

void UvcRecordVideoWidget::connectRangeBox()
{
    // An existing link is kept, since a second one would send each choice twice. Both fill methods
    // and the settle timer call this, in whatever order they happen.
    if (m_rangeLink)
        return;
    m_rangeLink = connect(pRangeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                          &UvcRecordVideoWidget::onTempRangeChanged);
}

void UvcRecordVideoWidget::disconnectRangeBox()
{
    if (m_rangeLink)
        disconnect(m_rangeLink);
    // The empty handle is what tells connectRangeBox() that it may link again.
    m_rangeLink = QMetaObject::Connection();
}

// The limits are expected in Celsius and shown in the user's unit without decimals: -20 and 150
// read -4 and 302 in Fahrenheit. The id is kept as the entry's data and identifies it, so the text
// is for display only. It is fixed when the box is filled; a changed unit shows up after the next
// fill.
void UvcRecordVideoWidget::addRangeEntry(mint32 id, float lowCelsius, float highCelsius, int unit)
{
    const QString symbol = temperatureUnitSymbol(unit);
    const QString low = formatNumber(convertTemperature(lowCelsius, InternationalSetting::Celsius, unit), 0) + symbol;
    const QString high = formatNumber(convertTemperature(highCelsius, InternationalSetting::Celsius, unit), 0) + symbol;
    const QString text = QStringLiteral("%1~%2").arg(low, high);
    pRangeComboBox->AddItem(text, text, id);
}

// An id that is not in the box gives index -1, which leaves the box with nothing selected.
void UvcRecordVideoWidget::selectRange(mint32 id)
{
    pRangeComboBox->setCurrentIndex(pRangeComboBox->findData(id));
}

void UvcRecordVideoWidget::initTempRangeCombobox(USBTempMeasureCapabilities::TempRange currentTempRange,
                                                 std::vector<USBTempMeasureCapabilities::TempRange> supportTempRange)
{
    // Clearing, refilling and selecting all move the current index. With the link in place each
    // move would count as a user's choice and be sent to the camera.
    disconnectRangeBox();
    pRangeComboBox->clear();
    const int unit = InternationalSetting().tempUnit();
    for (USBTempMeasureCapabilities::TempRange range : supportTempRange) {
        const std::pair<float, float> bounds = temperatureRangeOfType(range);
        addRangeEntry(range, bounds.first, bounds.second, unit);
    }
    selectRange(currentTempRange);
    connectRangeBox();
}

void UvcRecordVideoWidget::initTempRangeCombobox(muint32 iTempRange,
                                                 std::map<muint32, std::pair<float, float>> supportTempRangeMap)
{
    disconnectRangeBox();
    pRangeComboBox->clear();
    const int unit = InternationalSetting().tempUnit();
    // The map is walked in ascending order of id, so that is the order of the entries; the other
    // overload keeps the order of its list. Ids are cast to the signed type here and in
    // selectRange() alike, so the lookup matches.
    for (const auto& range : supportTempRangeMap)
        addRangeEntry(mint32(range.first), range.second.first, range.second.second, unit);
    selectRange(mint32(iTempRange));
    connectRangeBox();
}

// Returns the id, not the index. An empty box or one without a selection gives 0.
mint32 UvcRecordVideoWidget::getCurrentTempRange()
{
    return pRangeComboBox->count() > 0 ? pRangeComboBox->currentData().toInt() : 0;
}

// A selection that changes the index passes through onTempRangeChanged() like a user's choice and
// is sent to the camera; reSetCurrentTempRange() moves the box silently.
void UvcRecordVideoWidget::setCurrentTempRange(mint32 iCurrentTempRange)
{
    if (isRecordTimerRunning())
        return;
    selectRange(iCurrentTempRange);
}

void UvcRecordVideoWidget::reSetCurrentTempRange(mint32 iCurrentTempRange)
{
    if (isRecordTimerRunning())
        return;
    // The earlier blocking state is put back afterwards, so a caller that had already blocked the
    // box keeps it blocked.
    const bool blocked = pRangeComboBox->blockSignals(true);
    selectRange(iCurrentTempRange);
    pRangeComboBox->blockSignals(blocked);
}

void UvcRecordVideoWidget::setTempRangeChangedBoxEnable(bool bEnable)
{
    // Kept apart from the box's own state, because a recording disables the box and
    // quitRecordState() needs to know what to return to.
    m_rangeBoxEnabled = bEnable;
    pRangeComboBox->setEnabled(bEnable);
}

void UvcRecordVideoWidget::onTempRangeChanged(int iIndex)
{
    const mint32 id = pRangeComboBox->itemData(iIndex).toInt();
    // Further choices are not sent until the camera had time to switch.
    disconnectRangeBox();
    // Unlinking and starting the timer come before the signal, so a receiver that sets the range
    // back during the emit does not trigger another request.
    m_rangeSettleTimer->start();
    emit signalChangeDevIceTempRange(id);
}

void UvcRecordVideoWidget::onTempRangeSetTimerEnd()
{
    connectRangeBox();
}

// ---- cursor hint ----

bool UvcRecordVideoWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The cursor is set on the whole panel and the radio buttons inherit it, so it has to be reset
    // when the pointer leaves them. It is chosen on entering, from the button's state at that
    // moment. Events are passed on, never swallowed.
    if (watched == pDeviceRadBtn || watched == pCustomRadBtn) {
        if (event->type() == QEvent::Enter) {
            const auto* button = static_cast<QWidget*>(watched);
            setCursor(button->isEnabled() ? Qt::ArrowCursor : Qt::ForbiddenCursor);
        } else if (event->type() == QEvent::Leave) {
            setCursor(Qt::ArrowCursor);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Tarvik
