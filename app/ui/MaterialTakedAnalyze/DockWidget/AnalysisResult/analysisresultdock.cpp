/*
 * Shows the results and parameters of the current material and passes user actions such as a gear
 * change or a rule copy on as signals. A data change of the material model goes through
 * onDataChanged to doSlot, which posts numbered refreshes; refreshNow runs the same steps at once.
 * A posted refresh carries a key made of its number and dock, and does nothing if the dock is gone
 * by then. The recording lock disables a fixed set of inputs and later gives each its earlier
 * state. The constructor builds the form, parameter widgets, connections and input filters in that
 * order, since the later steps work on widgets the earlier ones made.
 */
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultdock.h"

#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/publicWidget/TempDiffWarnSettingWidget/tempdiffwarnsettingwidget.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultwidgets.h"
#include "app/ui/MaterialTakedAnalyze/widgets/AnalysisWidgetResources.h"
#include "app/ui/settings/settingsresources.h"
#include "core/posting/posting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixviews.h"

#include <QAbstractSpinBox>
#include <QColor>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>

#include <mutex>

// The static library's resource object would be dropped by the linker otherwise;
// Q_INIT_RESOURCE must be used outside any namespace.
static void initAnalysisResultResources()
{
    Q_INIT_RESOURCE(analysisresult);
}

namespace Tarvik {

namespace {
// The dock's pictures and the shared ones it shows (section arrows, the information icon);
// the 32-bit id types of its signals for spies and queued connections.
void ensureDockResources()
{
    // Several docks can exist in one process; the flag makes the registration run for the first of
    // them only, and a dock built at the same time on another thread would wait for it.
    static std::once_flag once;
    std::call_once(once, [] {
        initAnalysisResultResources();
        ensureAnalysisWidgetResources();
        initSettingsResources();
        qRegisterMetaType<muint32>("muint32");
        qRegisterMetaType<mint32>("mint32");
        qRegisterMetaType<QList<double>>("QList<double>");
    });
}

const char* const kRestoreIcon = ":/Editor/Button/Images/Button/restore_nor.svg";
const char* const kInfoIcon = ":/Editor/Button/Images/Button/common_info.svg";
// The source path that starts every refresh key.
const char* const kRefreshKeyBase = "app\\ui\\MaterialTakedAnalyze\\DockWidget\\AnalysisResult\\AnalysisResultDock";
} // namespace

// The spelling differs between these names (WIDGT and WIDGET), so compare against the constants
// instead of typing the strings out.
const char* const AnalysisResultDock::kPictureDockName = "FILEANALYZWIDGT_ANALYSISRESULTDOCK";
const char* const AnalysisResultDock::kVideoDockName = "VIDEOANALYZWIDGET_ANALYSISRESULTDOCK";
const char* const AnalysisResultDock::kLiveDockName = "UVCANALYZWIDGT_ANALYSISRESULTDOCK";

AnalysisResultDock::AnalysisResultDock(QWidget* parent) : SlotCombineWidget(parent)
{
    // Comes before setupUi because a resource path resolves only once its resource is registered.
    ensureDockResources();
    // 1. The form and its own texts.
    m_ui.setupUi(this);

    // 2. Tables, then the empty state.
    m_ui.scrollArea->setScrollBarAlwaysShow(true);
    setAttribute(Qt::WA_StyledBackground, true);
    // The dock brings its own dark ground, for which its light labels and section titles are
    // drawn: a window's dock area may be light. The form inside takes the same ground from its
    // own style sheet; here a palette, as a style sheet on the dock would restyle the tables'
    // cells.
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0x20, 0x25, 0x2d));
    setPalette(ground);
    // A child widget does not paint its palette's Window colour by itself; without this the
    // parent's ground would show through.
    setAutoFillBackground(true);
    setupTables();
    resetWidgets();
    for (QWidget* widget : {m_ui.IRWidget, m_ui.resultWidget, m_ui.ruleAreaWidget, m_ui.ruleThermParamWidget,
                            m_ui.thermParamWidget})
        widget->hide();
    // Normal and hover state get the same picture, so the button does not change under the mouse.
    for (BrixControl::CIconPushButton* button :
         {m_ui.restoreAreaBtn, m_ui.restoreBaseBtn, m_ui.restoreIRBtn, m_ui.restoreRuleBtn}) {
        button->setNormalIcon(QString::fromLatin1(kRestoreIcon));
        button->setHoverIcon(QString::fromLatin1(kRestoreIcon));
        button->setToolTip(tr("RecovertotheorigiButton"));
        // Shown by the restore-button refresh when the values differ from the loaded ones.
        button->hide();
    }
    m_ui.TempDiffSettingMoreInfoPushButton->setNormalIcon(QString::fromLatin1(kInfoIcon));
    m_ui.TempDiffSettingMoreInfoPushButton->setHoverIcon(QString::fromLatin1(kInfoIcon));

    // 3. Parameter widgets.
    setupParamWidgets();

    // 4. Connections.
    setupConnections();

    // 5.
    m_selectedRuleId = 0;

    // 6. No wheel changes a value.
    installInputFilters();
}

AnalysisResultDock::~AnalysisResultDock() = default;

// Runs after setupParamWidgets, so the values set there do not reach these handlers. Spin boxes
// report through editingFinished, that is on Enter or loss of focus, which spares a change for
// every digit typed.
void AnalysisResultDock::setupConnections()
{
    connect(m_ui.ThermReusltView, &QAbstractItemView::clicked, this, &AnalysisResultDock::onMouseClickedDeal);
    connect(m_ui.TempDiffView, &QWidget::customContextMenuRequested, this, &AnalysisResultDock::onContextMenu);
    connect(m_ui.TempDiffView, &QAbstractItemView::pressed, this, &AnalysisResultDock::onTempDiffMouseClickedDeal);
    // activated fires only on a choice by the user, so filling the box or setting its index from
    // code does not count as a new diagnosis.
    connect(m_ui.pDiagnosisResultComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &AnalysisResultDock::onDiagnosisResultChanged);
    connect(m_ui.pPixelSizeSpinBox, &QAbstractSpinBox::editingFinished, this, &AnalysisResultDock::onPixelSizeChange);
    connect(m_ui.pLengthDoubleSpinBox, &QAbstractSpinBox::editingFinished, this, &AnalysisResultDock::onLengthChange);
    connect(m_ui.pDistanceDoubleSpinBox, &QAbstractSpinBox::editingFinished, this, &AnalysisResultDock::onDistanceChange);
    connect(m_ui.tempDiffSettingWidget, &TempDiffWarnSettingWidget::signalGearTempChanged, this,
            &AnalysisResultDock::onChangeTempDiffGear);
    connect(m_ui.TempDiffSettingMoreInfoPushButton, &QPushButton::clicked, this, [this] { showGearTip(); });
    // Unlike activated above, this also fires when code changes the index, for instance while the
    // names are refilled.
    connect(m_ui.ruleNameComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AnalysisResultDock::onSelectRuleParam);
    // The slot has two overloads; the cast picks the one that takes the checked state of clicked.
    connect(m_ui.copyRulePushButton, &QPushButton::clicked, this,
            QOverload<bool>::of(&AnalysisResultDock::onCopyRuleParamToAll));
    connect(m_ui.EmissivityComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AnalysisResultDock::setChooseEmissivity);
    // lineEdit() is null unless the combo box is editable, hence the test.
    if (QLineEdit* edit = m_ui.EmissivityComboBox->lineEdit())
        connect(edit, &QLineEdit::editingFinished, this, &AnalysisResultDock::onEmissivityeditingFinished);
    connect(m_ui.EmissivityComboBox, &QComboBox::editTextChanged, this, &AnalysisResultDock::onEmissivityTextChanged);
    connect(m_ui.DistanceDoubleSpinBox, &QAbstractSpinBox::editingFinished, this, &AnalysisResultDock::setDistance);
    connect(m_ui.ReflectTempDoubleSpinBox, &QAbstractSpinBox::editingFinished, this, &AnalysisResultDock::setReflectTemp);
    connect(m_ui.EnvTempDoubleSpinBox, &QAbstractSpinBox::editingFinished, this, &AnalysisResultDock::setEnvTemp);
    connect(m_ui.EnvHumiDoubleSpinBox, &QAbstractSpinBox::editingFinished, this, &AnalysisResultDock::setEnvHumidity);
    connect(m_ui.AlarmThredDoubleSpinBox, &QAbstractSpinBox::editingFinished, this, &AnalysisResultDock::setAlarmThreshold);
    connect(m_ui.OptTransmitDoubleSpinBox, &QAbstractSpinBox::editingFinished, this,
            &AnalysisResultDock::onOptTransmitParamChanged);
    connect(m_ui.OptTempDoubleSpinBox, &QAbstractSpinBox::editingFinished, this, &AnalysisResultDock::onOptTempParamChanged);
    connect(m_ui.AlarmTypeComboBox, &QComboBox::currentTextChanged, this, &AnalysisResultDock::setAlarmType);
    // The five buttons share one slot, which tells them apart by sender(); a new section needs an
    // entry here and a branch there.
    for (CIconToolButtonEx* button :
         {m_ui.toolButtonRes, m_ui.toolButtonArea, m_ui.toolButtonTherm, m_ui.toolButtonIR, m_ui.toolButtonRule})
        connect(button, &CIconToolButtonEx::signalBtnClicked, this, &AnalysisResultDock::onToolButtonClicked);
    for (BrixControl::CIconPushButton* button :
         {m_ui.restoreAreaBtn, m_ui.restoreBaseBtn, m_ui.restoreIRBtn, m_ui.restoreRuleBtn})
        connect(button, &QPushButton::clicked, this, &AnalysisResultDock::onRestoreBtnClicked);
}

// findChildren sees only widgets that exist at the time of the call, so this has to stay the last
// step of the constructor. A spin box or combo box added later needs the filter installed
// separately, or the wheel will change its value.
void AnalysisResultDock::installInputFilters()
{
    for (QAbstractSpinBox* box : findChildren<QAbstractSpinBox*>())
        box->installEventFilter(this);
    for (QComboBox* box : findChildren<QComboBox*>())
        box->installEventFilter(this);
    m_ui.TempDiffSettingMoreInfoPushButton->installEventFilter(this);
}

void AnalysisResultDock::showGearTip()
{
    // Serves both the click and the tool tip event. The tip is anchored to the button's top left
    // corner in screen coordinates, not to the mouse.
    QPushButton* button = m_ui.TempDiffSettingMoreInfoPushButton;
    BrixControl::CToolTip::showText(button->mapToGlobal(QPoint(0, 0)), tr("TheUpperAndLowerLimizXFXSpFD"), button);
}

bool AnalysisResultDock::eventFilter(QObject* watched, QEvent* event)
{
    // The event is consumed, so Qt does not handle it as well and show a tip of its own over this
    // one.
    if (watched == m_ui.TempDiffSettingMoreInfoPushButton && event->type() == QEvent::ToolTip) {
        showGearTip();
        return true;
    }
    // The type test matters: other watched widgets, such as the information button, still receive
    // their wheel events.
    if (event->type() == QEvent::Wheel
        && (qobject_cast<QAbstractSpinBox*>(watched) || qobject_cast<QComboBox*>(watched)))
        return true;
    // Key presses in the result table are swallowed, so the keyboard cannot move its selection
    // past onMouseClickedDeal, which listens to clicks only.
    if (watched == m_ui.ThermReusltView && event->type() == QEvent::KeyPress)
        return true;
    return SlotCombineWidget::eventFilter(watched, event);
}

void AnalysisResultDock::resizeEvent(QResizeEvent* event)
{
    QPointer<AnalysisResultDock> self(this);
    // The combo box width is worked out on the next pass of the event loop, when the layout has
    // taken the new size; measured here it would still be the old one. The pointer guards against
    // the dock going away in between.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->resizeRuleNameComboBoxWidth();
    });
    resizeRuleNameDropListWidth();
    SlotCombineWidget::resizeEvent(event);
}

// ---- models ----

void AnalysisResultDock::setMainTakedMaterialModel(MainTakedMaterialModel* model)
{
    // Null is ignored and the earlier model stays connected. Setting a model refreshes nothing by
    // itself: its data appears with its next change signal or through refreshNow.
    if (!model)
        return;
    if (m_materialModel)
        disconnect(m_materialModel, nullptr, this, nullptr);
    // Setting the same model again must not connect it twice, or each change would be handled
    // twice.
    disconnect(model, nullptr, this, nullptr);
    m_materialModel = model;
    connect(model, QOverload<const QObject*>::of(&MainTakedMaterialModel::signalModelDataChanged), this,
            &AnalysisResultDock::onDataChanged);
}

void AnalysisResultDock::setParamSettingModel(ParamSettingModel* model)
{
    if (!model)
        return;
    // Also covers a repeated call with the same model: its connections are dropped here and made
    // once below.
    if (m_paramModel)
        disconnect(m_paramModel, nullptr, this, nullptr);
    m_paramModel = model;
    connect(model, &ParamSettingModel::signalModelInited, this, &AnalysisResultDock::onParamSettingInited);
    connect(model, &ParamSettingModel::signalNormalRuleAdded, this, &AnalysisResultDock::onNormalRuleAdded);
    connect(model, &ParamSettingModel::signalRmvNormalRule, this, &AnalysisResultDock::onRemovedNormalRule);
    connect(model, &ParamSettingModel::signalNorRuleParamChanged, this, &AnalysisResultDock::onNorRuleParamChanged);
}

// ---- whole-dock states ----

void AnalysisResultDock::resetWidgets()
{
    clearRuleRows();
    clearAreaRows();
    clearTempDiffRows();
    m_ui.ThermReusltView->setMinimumHeight(0);
    m_ui.ThermReusltView->setSortingEnabled(false);
    m_ui.scrollAreaWidgetContents->setMinimumHeight(0);
    m_ui.pDiagnosisResultWidget->hide();
    m_ui.pRuleAreaView->hide();
    m_ui.tempDiffSettingWidget->hide();
    setAreaSectionVisible(false);
    updateTempDiffTitle();
    m_ui.m_pTempDiffWindowWidget->hide();
    m_ui.TempDiffSettingTitleLabel->show();
    m_ui.TempDiffSettingMoreInfoPushButton->show();
}

// The one list that both locking and keepRecordingLock go through, so a widget added here is
// saved, disabled and restored without further changes.
QList<QWidget*> AnalysisResultDock::recordingLockedWidgets() const
{
    return {m_ui.ThermReusltView, m_ui.TempDiffView, m_ui.restoreBaseBtn, m_ui.toolButtonTherm,
            m_ui.EnvTempDoubleSpinBox, m_ui.EnvHumiDoubleSpinBox, m_ui.restoreIRBtn, m_ui.toolButtonIR,
            m_ui.OptTransmitDoubleSpinBox, m_ui.OptTempDoubleSpinBox, m_ui.ruleNameComboBox, m_ui.restoreRuleBtn,
            m_ui.copyRulePushButton, m_ui.toolButtonRule, m_ui.EmissivityComboBox, m_ui.DistanceDoubleSpinBox,
            m_ui.ReflectTempDoubleSpinBox, m_ui.AlarmTypeComboBox, m_ui.AlarmThredDoubleSpinBox,
            m_ui.pDiagnosisResultComboBox};
}

void AnalysisResultDock::lockForRecording()
{
    // A second call would record the already disabled widgets as their earlier state, and
    // unlocking would then leave them all disabled.
    if (m_recordingLocked)
        return;
    m_recordingLocked = true;
    m_enabledBeforeRecording.clear();
    for (QWidget* widget : recordingLockedWidgets()) {
        m_enabledBeforeRecording.insert(widget, widget->isEnabled());
        widget->setEnabled(false);
    }
}

void AnalysisResultDock::unlockAfterRecording()
{
    if (!m_recordingLocked)
        return;
    // Cleared before refreshParams runs, so that a keepRecordingLock call made meanwhile returns
    // early and does not disable the inputs again.
    m_recordingLocked = false;
    // Each widget as it was (a value the material does not let the user change stays off),
    // then what the current material allows.
    for (auto it = m_enabledBeforeRecording.cbegin(); it != m_enabledBeforeRecording.cend(); ++it)
        it.key()->setEnabled(it.value());
    m_enabledBeforeRecording.clear();
    refreshParams();
}

// For use after something has enabled inputs during a recording. It leaves
// m_enabledBeforeRecording alone, so unlocking still returns to the state from before the lock.
void AnalysisResultDock::keepRecordingLock()
{
    if (!m_recordingLocked)
        return;
    for (QWidget* widget : recordingLockedWidgets())
        widget->setEnabled(false);
}

// Goes further than the empty case of onDataChanged: it also forgets the selected rule (0 means
// none) and resets the parameter section.
void AnalysisResultDock::onResetWidget()
{
    m_selectedRuleId = 0;
    resetWidgets();
    resetParamSection();
    for (QWidget* widget : {m_ui.resultWidget, m_ui.ruleThermParamWidget, m_ui.thermParamWidget, m_ui.IRWidget,
                            m_ui.pDiagnosisResultWidget, m_ui.ruleAreaWidget})
        widget->hide();
}

// Works on a list of its own: unlike recordingLockedWidgets it holds the gear setting widget, but
// not the restore and section buttons, the optics inputs or the diagnosis box. It sets the state
// outright and remembers nothing.
void AnalysisResultDock::onSetEnabled(bool bEnable)
{
    const QList<QWidget*> widgets = {m_ui.ThermReusltView, m_ui.TempDiffView, m_ui.tempDiffSettingWidget,
                                     m_ui.EnvHumiDoubleSpinBox, m_ui.EnvTempDoubleSpinBox, m_ui.ruleNameComboBox,
                                     m_ui.copyRulePushButton, m_ui.EmissivityComboBox, m_ui.DistanceDoubleSpinBox,
                                     m_ui.ReflectTempDoubleSpinBox, m_ui.AlarmTypeComboBox,
                                     m_ui.AlarmThredDoubleSpinBox};
    for (QWidget* widget : widgets)
        widget->setEnabled(bEnable);
}

void AnalysisResultDock::onToolButtonClicked(bool bExp)
{
    // sender() is set only while a signal of another object is being delivered; after a direct
    // call it is null, no branch matches and nothing is shown or hidden.
    const QObject* button = sender();
    QWidget* content = nullptr;
    if (button == m_ui.toolButtonRes)
        content = m_ui.resultContent;
    else if (button == m_ui.toolButtonArea)
        content = m_ui.ruleAreaContent;
    else if (button == m_ui.toolButtonTherm)
        content = m_ui.thermParamContent;
    else if (button == m_ui.toolButtonIR)
        content = m_ui.IRContent;
    else if (button == m_ui.toolButtonRule)
        content = m_ui.ruleThermParamContent;
    if (content)
        content->setVisible(bExp);
}

void AnalysisResultDock::onChangeTempDiffGear()
{
    emit signalTempDiffGearChanged(m_ui.tempDiffSettingWidget->gearTemperatures());
}

void AnalysisResultDock::onCopyRuleParamToAll(bool)
{
    // The dock copies nothing itself; whoever is connected does the work. The checked state of the
    // button is not used.
    emit signalCopyGlobeRuleChanged();
}

void AnalysisResultDock::onCopyRuleParamToAll()
{
    onCopyRuleParamToAll(false);
}

void AnalysisResultDock::onCopyParamFinished() {}

void AnalysisResultDock::setOSDShowMode(int) {}

// ---- refreshes ----

void AnalysisResultDock::onDataChanged(const QObject*)
{
    TakedMaterialInterface* face = m_materialModel ? m_materialModel->getInterface() : nullptr;
    // Type 4 is treated like having no model or no interface. refreshNow makes the same test the
    // other way round, and the two must agree: its call to onDataChanged relies on ending in the
    // reset below.
    if (face && face->materialType() != 4) {
        doSlot();
        return;
    }
    // Nothing analysable: the sections go, and no rows of an earlier material stay behind.
    resetWidgets();
    for (QWidget* widget : {m_ui.IRWidget, m_ui.resultWidget, m_ui.ruleAreaWidget, m_ui.ruleThermParamWidget,
                            m_ui.thermParamWidget})
        widget->hide();
}

void AnalysisResultDock::doSlot()
{
    // The model can hold the view still: while getRefreshView() is false the change is dropped
    // here, not kept for later.
    if (!m_materialModel || !m_materialModel->getRefreshView())
        return;
    m_ui.resultWidget->show();
    m_ui.ruleThermParamWidget->show();
    m_ui.thermParamWidget->show();
    postRefresh(1805, &AnalysisResultDock::refreshTables);
    // Change type 2 posts 1805, 2797, 2826, 2459 and 2873 in that order; any other type posts just
    // 1805 and 2873, so the parameter inputs keep what they show.
    if (m_materialModel->getChangeType() == 2) {
        postRefresh(2797, &AnalysisResultDock::refreshUnitRanges);
        postRefresh(2826, &AnalysisResultDock::refreshRuleDistance);
        postRefresh(2459, &AnalysisResultDock::refreshParams);
    }
    postRefresh(2873, &AnalysisResultDock::refreshRestoreButtons);
}

// Runs every step before it returns, whatever getRefreshView and the change type say, and without
// telling m_refreshObserver. Refreshes posted earlier are not withdrawn and may still run
// afterwards.
void AnalysisResultDock::refreshNow()
{
    TakedMaterialInterface* face = m_materialModel ? m_materialModel->getInterface() : nullptr;
    if (!face || face->materialType() == 4) {
        onDataChanged(nullptr);
        return;
    }
    m_ui.resultWidget->show();
    m_ui.ruleThermParamWidget->show();
    m_ui.thermParamWidget->show();
    refreshTables();
    refreshUnitRanges();
    refreshRuleDistance();
    refreshParams();
    refreshRestoreButtons();
}

QString AnalysisResultDock::refreshKey(int number) const
{
    // Per dock: one dock's refresh never replaces a pending one of another.
    return QString::fromLatin1(kRefreshKeyBase) + QString::number(number) + objectName() + QLatin1Char('/')
           + QString::number(quintptr(this), 16);
}

// Runs a step at once by its number, without the observer. The numbers must match those given to
// postRefresh; an unknown one, such as 1, does nothing.
void AnalysisResultDock::runRefresh(int number)
{
    switch (number) {
    case 1805:
        refreshTables();
        break;
    case 2459:
        refreshParams();
        break;
    case 2797:
        refreshUnitRanges();
        break;
    case 2826:
        refreshRuleDistance();
        break;
    case 2873:
        refreshRestoreButtons();
        break;
    case 2167:
        refreshSelectedRule();
        break;
    default:
        break;
    }
}

// The number forms the key and is what the observer sees, so a given number must go with the same
// method in every call, as paired in runRefresh.
void AnalysisResultDock::postRefresh(int number, void (AnalysisResultDock::*refresh)())
{
    QPointer<AnalysisResultDock> self(this);
    execOnMainLatest(refreshKey(number), [self, number, refresh] {
        if (!self)
            return;
        // The observer is told before the step runs, so it sees the dock as it was until then.
        if (self->m_refreshObserver)
            self->m_refreshObserver(number);
        (self.data()->*refresh)();
    }, true);
}

void AnalysisResultDock::onUpdateTempUnit(InternationalSetting::TempUnitEnum, InternationalSetting::TempUnitEnum)
{
    // Posted directly, past the getRefreshView test in doSlot, so a unit change is not held back
    // by the material model. The two units passed in are not used.
    postRefresh(1805, &AnalysisResultDock::refreshTables);
    postRefresh(2459, &AnalysisResultDock::refreshParams);
}

void AnalysisResultDock::onParamSettingInited()
{
    // With either model still absent nothing is posted; the parameters then follow with a later
    // material change of type 2.
    if (m_materialModel && m_materialModel->getInterface() && m_paramModel)
        postRefresh(2459, &AnalysisResultDock::refreshParams);
}

void AnalysisResultDock::onRuleSelected(const QObject* pSender, muint32 uRuleId)
{
    // Stops the echo: a selection this dock announced itself comes back with the dock as sender
    // and must not be applied again.
    if (pSender == this)
        return;
    // This silences the dock's own signals, not those of its child widgets: their handlers still
    // run, but anything the dock emits meanwhile goes nowhere. The earlier state is put back at
    // the end, so a caller that had already blocked the dock finds it still blocked.
    const bool blocked = blockSignals(true);
    // Stored first, because the calls below take no argument and have only the member to go by.
    m_selectedRuleId = uRuleId;
    selectRuleRow();
    fillRuleNames();
    showRuleParams();
    // Comes after fillRuleNames, so that the width is worked out from the new names.
    resizeRuleNameComboBoxWidth();
    blockSignals(blocked);
}

} // namespace Tarvik
