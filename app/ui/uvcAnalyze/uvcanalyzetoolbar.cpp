/*
 * Builds the live window's tool bar and translates clicks into signals, leaving the work on the
 * picture and the camera to whoever is connected. The drawing tools share an exclusive action
 * group, and each choice of one passes the rule limit before its signal goes out; once a shape is
 * finished, onResetDrawTool decides whether the tool stays. Stream start and stop, recording and
 * stream size together decide what is enabled, through the shared flags m_streaming and
 * m_isrAllowed. A parameter model's initialisation refreshes the boxes and the palette, so both
 * models should be set before that signal arrives.
 */
#include "app/ui/uvcAnalyze/uvcanalyzetoolbar.h"

#include "app/ui/MaterialTakedAnalyze/widgets/DrawPtToolButton.h"
#include "app/ui/publicWidget/ToolButtonsManagerWidget/toolbuttonsmanagerwidget.h"
#include "app/ui/uvcAnalyze/uvcliveresources.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "app/ui/videoAnalyz/pseudocolorsettingwidget.h"
#include "core/palette/palette.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>

namespace Tarvik {

namespace {

// Rules and temperature differences a live picture holds besides the whole-picture rule.
constexpr qint64 kMaxRules = 32;
// The largest stream super resolution runs on: 256 x 192.
constexpr quint64 kIsrMaxPixels = 49152;

QString toolBarImage(const char* file)
{
    return QStringLiteral(":/Editor/ToolBar/Images/ToolBar/") + QLatin1String(file);
}

QIcon toolIcon(const QString& normal, const QString& disabled)
{
    QIcon icon;
    icon.addFile(normal, QSize(32, 32), QIcon::Normal);
    icon.addFile(disabled, QSize(32, 32), QIcon::Disabled);
    return icon;
}

} // namespace

UvcAnalyzeToolBar::UvcAnalyzeToolBar(QWidget* parent) : QFrame(parent)
{
    // Runs before the icons below are taken from their resource paths.
    ensureUvcLiveResources();
    setObjectName(QStringLiteral("UvcAnalyzeToolBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(8);

    m_pToolGroup = new QActionGroup(this);
    m_pToolGroup->setExclusive(true);

    m_pToolButtons = new ToolButtonsManagerWidget(this);
    m_pToolButtons->setObjectName(QStringLiteral("m_pToolButtonsManagerWidget"));
    m_pToolButtons->setFixedHeight(32);
    m_pToolButtons->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_pToolButtons, 2);

    m_pSelectAction = addToolButton(toolBarImage("icon_selecttool_nor.svg"), toolBarImage("icon_selecttool_dis.svg"),
                                    true, tr("RBxVoafXsFOEAhaIFT"));
    m_pDrawPtBtn = new DrawPtToolButton;
    m_pDrawPtBtn->setObjectName(QStringLiteral("m_pDrawPtBtn"));
    m_pDrawPtBtn->setFixedSize(32, 32);
    m_pDrawPtBtn->setIconSize(QSize(32, 32));
    m_pPointAction = m_pToolButtons->addWidget(m_pDrawPtBtn);
    m_pPointAction->setIcon(toolIcon(toolBarImage("icon_dot_nor.svg"), toolBarImage("icon_dot_dis.svg")));
    m_pPointAction->setCheckable(true);
    m_pPointAction->setText(tr("TheCustomPointXxcMEBunXwYHVn"));
    m_pPointAction->setToolTip(m_pPointAction->text());
    // The action's data holds how the point tool was chosen: 1 for a single click, 0 for a double
    // click. eventFilter writes it and onResetDrawTool reads it.
    m_pPointAction->setData(1);
    m_pLineAction = addToolButton(toolBarImage("icon_linetool_nor.svg"), toolBarImage("icon_linetool_dis.svg"), true,
                                  tr("LineCMNS82I1"));
    m_pFoldLineAction = addToolButton(toolBarImage("icon_foldLine_nor.svg"), toolBarImage("icon_foldLine_dis.svg"),
                                      true, tr("BrokenLineCxbMGmJAhY"));
    m_pRectAction = addToolButton(toolBarImage("icon_rectangle_nor.svg"), toolBarImage("icon_rectangle_dis.svg"), true,
                                  tr("Rectangle"));
    m_pPolygonAction = addToolButton(toolBarImage("icon_polygon_nor.svg"), toolBarImage("icon_polygon_dis.svg"), true,
                                     tr("PolygonPoWzHAfyYZuybcKQ"));
    m_pToolButtons->addSeparator();
    m_pChartAction = addToolButton(toolBarImage("chart_nor.svg"), toolBarImage("chart_dis.svg"), true,
                                   tr("Technology of the ruButton"));
    m_pRealTimeCurveAction = addToolButton(toolBarImage("realtimeCurve_nor.svg"), toolBarImage("realtimeCurve_dis.svg"),
                                           true, tr("RealtimeTemperatureCuLfRVjg"));
    m_pToolButtons->addSeparator();
    m_pRotateAction = addToolButton(QStringLiteral(":/Editor/Button/Images/Button/revolve.svg"),
                                    QStringLiteral(":/Editor/Button/Images/Button/revolve_dis.svg"), false, tr("Rotating"));
    m_pToolButtons->addSeparator();
    // The rotate action is not checkable, so triggering it leaves the current tool checked while
    // the group still reports the trigger. The chart and curve actions stay out of the group
    // because they are switched on and off independently of the tools.
    for (QAction* action : {m_pSelectAction, m_pPointAction, m_pLineAction, m_pFoldLineAction, m_pRectAction,
                            m_pPolygonAction, m_pRotateAction})
        m_pToolGroup->addAction(action);

    m_pIsrLabel = new BrixControl::CLabel(this);
    m_pIsrLabel->setObjectName(QStringLiteral("m_pIsrLabel"));
    m_pIsrLabel->setText(tr("ISR functionName2"));
    m_pIsrLabel->setToolTip(m_pIsrLabel->text());
    layout->addWidget(m_pIsrLabel);
    m_pIsrSwitch = new BrixControl::CSwitchControl(this);
    m_pIsrSwitch->setObjectName(QStringLiteral("m_pIsrSwitch"));
    m_pIsrSwitch->setCheckable(true);
    m_pIsrSwitch->setSizetype(2);
    m_pIsrSwitch->setFixedHeight(28);
    // The filter changes the cursor over the switch, see eventFilter.
    m_pIsrSwitch->installEventFilter(this);
    layout->addWidget(m_pIsrSwitch);

    m_pPseudoColorWidget = new PseudoColorSettingWidget(this);
    m_pPseudoColorWidget->setObjectName(QStringLiteral("PseudoColorSettingWidget"));
    m_pPseudoColorWidget->setFixedHeight(32);
    m_pPseudoColorWidget->hide();
    layout->addWidget(m_pPseudoColorWidget);

    m_pScaleComboBox = new BrixControl::CComboBox(this);
    m_pScaleComboBox->setObjectName(QStringLiteral("m_pScaleComboBox"));
    m_pScaleComboBox->setFixedHeight(32);
    // The last value is the mode that signalScaledChanged carries. onModelInited looks entries up
    // by it and accepts 1 to 4, so a new mode has to be added there too.
    for (const auto& entry : {std::make_pair(tr("OriginalResolution"), 1), std::make_pair(QStringLiteral("200%"), 2),
                              std::make_pair(QStringLiteral("400%"), 3), std::make_pair(tr("Self-adaptive"), 4)})
        m_pScaleComboBox->AddItem(entry.first, entry.first, entry.second);
    layout->addWidget(m_pScaleComboBox);

    m_pAlgorithmComboBox = new BrixControl::CComboBox(this);
    m_pAlgorithmComboBox->setObjectName(QStringLiteral("m_pAlgorithmComboBox"));
    m_pAlgorithmComboBox->setFixedHeight(32);
    // The data 0 and 1 are compared with the parameter model's agcFlag and with AGCAlgoType
    // through findData, so they have to match those values; the position in the box does not
    // matter.
    m_pAlgorithmComboBox->AddItem(tr("Linear"), QString(), 0);
    m_pAlgorithmComboBox->AddItem(tr("HistogramDCU1YPEP"), QString(), 1);
    m_pAlgorithmComboBox->setToolTip(m_pAlgorithmComboBox->currentText());
    layout->addWidget(m_pAlgorithmComboBox);

    m_pDrawPtBtn->installEventFilter(this);
    connect(m_pRotateAction, &QAction::triggered, this, &UvcAnalyzeToolBar::signalRotate90Degress);
    connect(m_pSelectAction, &QAction::triggered, this, &UvcAnalyzeToolBar::signalSelectArrowTool);
    // The group hears a trigger first (it was connected when the actions joined it).
    connect(m_pToolGroup, &QActionGroup::triggered, this, &UvcAnalyzeToolBar::onActionTriggered);
    for (QAction* action : {m_pPointAction, m_pLineAction, m_pFoldLineAction, m_pRectAction, m_pPolygonAction})
        connect(action, &QAction::triggered, this, &UvcAnalyzeToolBar::onDrawToolSelected);
    // toggled also fires when code changes the check state, unlike triggered, so
    // onChartVisbleChanged reaches signalSetChartVisible as well.
    connect(m_pRealTimeCurveAction, &QAction::toggled, this, &UvcAnalyzeToolBar::signalShowOrHideRealTimeCurve);
    connect(m_pChartAction, &QAction::toggled, this, &UvcAnalyzeToolBar::signalSetChartVisible);
    connect(m_pPseudoColorWidget, &PseudoColorSettingWidget::signalPseudoColorChanged, this,
            &UvcAnalyzeToolBar::signalPseudoColorChanged);
    // Connected after the forwarding above, so listeners connected directly hear of the new
    // palette before the snapshot button's state changes.
    connect(m_pPseudoColorWidget, &PseudoColorSettingWidget::signalPseudoColorChanged, this,
            &UvcAnalyzeToolBar::onBanSnapAction);
    // activated reports a user's choice and stays silent on setCurrentIndex. That lets
    // onModelInited and setCurretnAlgorithm update the boxes without sending a request back.
    connect(m_pScaleComboBox, QOverload<int>::of(&QComboBox::activated), this, &UvcAnalyzeToolBar::onScaledModeChanged);
    connect(m_pAlgorithmComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &UvcAnalyzeToolBar::onAlgorithmChanged);
    connectIsrSwitch();
    // Everything starts disabled and the palette widget hidden until onStartTakingStream.
    setToolsEnabled(false);
    // The selectors go by object name, so renaming the bar with setObjectName would drop its
    // background and button styles.
    setStyleSheet(QStringLiteral("QFrame#UvcAnalyzeToolBar { background-color: #36393E;"
                                 " border-bottom: 1px solid rgba(255, 255, 255, 51); }"
                                 "QFrame#pSeparator { background-color: rgba(255, 255, 255, 51); border: none; }"
                                 "QFrame#UvcAnalyzeToolBar QToolButton { background: transparent; border: none;"
                                 " border-radius: 2px; padding: 0px; }"
                                 "QFrame#UvcAnalyzeToolBar QToolButton:hover { background-color: #45484D; }"
                                 "QFrame#UvcAnalyzeToolBar QToolButton:checked { background-color: #525355; }"));
}

UvcAnalyzeToolBar::~UvcAnalyzeToolBar() = default;

// Icon, text, tool tip and check state are set on the returned action rather than on the button,
// and the rest of the class works with the action alone.
QAction* UvcAnalyzeToolBar::addToolButton(const QString& normal, const QString& disabled, bool checkable,
                                          const QString& text)
{
    auto* button = new BrixControl::CToolButton;
    button->setFixedSize(32, 32);
    button->setIconSize(QSize(32, 32));
    QAction* action = m_pToolButtons->addWidget(button);
    action->setIcon(toolIcon(normal, disabled));
    action->setCheckable(checkable);
    action->setText(text);
    action->setToolTip(text);
    return action;
}

void UvcAnalyzeToolBar::connectIsrSwitch()
{
    // The stored handle keeps a repeated call from connecting twice, which would send every switch
    // change out twice.
    if (!m_isrLink)
        m_isrLink = connect(m_pIsrSwitch, &QAbstractButton::toggled, this, &UvcAnalyzeToolBar::signalSetISROpened);
}

// ---- state ----

void UvcAnalyzeToolBar::setToolsEnabled(bool enable)
{
    // Covers the whole bar, the chart and curve actions included, and also shows or hides the
    // palette widget. It enables the super resolution switch without looking at m_isrAllowed, so
    // checkIsrResolution has to come after the stream start for its verdict to hold.
    for (QAction* action : {m_pSelectAction, m_pRotateAction, m_pPointAction, m_pLineAction, m_pFoldLineAction,
                            m_pRectAction, m_pPolygonAction, m_pChartAction, m_pRealTimeCurveAction})
        action->setEnabled(enable);
    m_pPseudoColorWidget->setEnabled(enable);
    m_pPseudoColorWidget->setVisible(enable);
    m_pScaleComboBox->setEnabled(enable);
    m_pIsrSwitch->setEnabled(enable);
    m_pAlgorithmComboBox->setEnabled(enable);
}

void UvcAnalyzeToolBar::setLockableControlsEnabled(bool enable)
{
    // The narrower set for recording: the chart and curve actions are left out and stay usable,
    // and the palette widget is greyed but remains visible. The super resolution switch is left to
    // the callers because it has a condition of its own.
    for (QAction* action : {m_pSelectAction, m_pRotateAction, m_pPointAction, m_pLineAction, m_pFoldLineAction,
                            m_pRectAction, m_pPolygonAction})
        action->setEnabled(enable);
    m_pPseudoColorWidget->setEnabled(enable);
    m_pScaleComboBox->setEnabled(enable);
    m_pAlgorithmComboBox->setEnabled(enable);
}

void UvcAnalyzeToolBar::lockForRecording()
{
    setLockableControlsEnabled(false);
    m_pIsrSwitch->setEnabled(false);
}

void UvcAnalyzeToolBar::unlockAfterRecording()
{
    // If the stream stopped while recording, m_streaming is false and the controls stay disabled.
    // The switch additionally needs a stream size that passed checkIsrResolution.
    setLockableControlsEnabled(m_streaming);
    m_pIsrSwitch->setEnabled(m_streaming && m_isrAllowed);
}

void UvcAnalyzeToolBar::onStartTakingStream()
{
    m_streaming = true;
    setToolsEnabled(true);
}

void UvcAnalyzeToolBar::onStopTakingStream()
{
    m_streaming = false;
    setToolsEnabled(false);
}

void UvcAnalyzeToolBar::checkIsrResolution(muint32 width, muint32 height)
{
    // Widening before the multiplication keeps a large size from wrapping round 32 bits and
    // passing as small. 256 x 192 gives exactly 49152 and is accepted; 384 x 288 gives 110592 and
    // is refused.
    if (quint64(width) * quint64(height) <= kIsrMaxPixels) {
        m_pIsrSwitch->setEnabled(true);
        m_isrAllowed = true;
        return;
    }
    if (m_pIsrSwitch->isChecked()) {
        // Turned off without a request: the stream never ran with it.
        disconnect(m_isrLink);
        // The handle is cleared so that connectIsrSwitch makes a fresh link after the silent
        // change.
        m_isrLink = QMetaObject::Connection();
        m_pIsrSwitch->setChecked(false);
        connectIsrSwitch();
    }
    m_pIsrSwitch->setEnabled(false);
    m_isrAllowed = false;
}

// ---- models ----

void UvcAnalyzeToolBar::setUvcTakedMaterialModel(UvcTakedMaterialModel* model)
{
    if (!model)
        return;
    disconnect(model, nullptr, this, nullptr);
    m_liveModel = model;
}

void UvcAnalyzeToolBar::setParamSettingModel(ParamSettingModel* model)
{
    if (!model)
        return;
    // Dropping the old links first means only the latest model drives onModelInited, and setting
    // the same model twice does not double the call.
    if (m_paramModel)
        disconnect(m_paramModel, nullptr, this, nullptr);
    m_paramModel = model;
    connect(model, &ParamSettingModel::signalModelInited, this, &UvcAnalyzeToolBar::onModelInited);
}

void UvcAnalyzeToolBar::onModelInited()
{
    if (!m_paramModel)
        return;
    // Brings the controls in line with the model. The algorithm is shown without a request, and an
    // agcFlag with no entry leaves the selection unchanged.
    const ImageProcessParam param = m_paramModel->getImageProcessParam();
    const int algorithm = m_pAlgorithmComboBox->findData(int(param.agcFlag));
    if (algorithm >= 0)
        m_pAlgorithmComboBox->setCurrentIndex(algorithm);
    int palette = param.paletteIndex;
    // With isColouring 0 the palette is set with an empty span, and indices 16 to 31 are first
    // mapped through reversePaletteIndex. With 1 the two stored values form the span,
    // paletteValue2 first. Any other value leaves the palette widget untouched.
    if (param.isColouring == 0) {
        if (palette >= 16 && palette <= 31)
            palette = reversePaletteIndex(palette);
        m_pPseudoColorWidget->setTempSpan(palette, 0.0f, 0.0f);
    } else if (param.isColouring == 1) {
        m_pPseudoColorWidget->setTempSpan(palette, param.paletteValue2, param.paletteValue1);
    }
    const int adaptive = m_pScaleComboBox->findData(4);
    // setCurrentIndex emits no activated, so the handler is called by hand to send out mode 4.
    m_pScaleComboBox->setCurrentIndex(adaptive);
    onScaledModeChanged(adaptive);
    if (!m_liveModel)
        return;
    // The camera's remembered scaling shows without a request; any other value selects none.
    USBDevice* camera = m_liveModel->currentDevice();
    const int remembered = camera ? camera->scaledMode() : 0;
    // A remembered 3 finds the 400% entry at index 2. A missing camera counts as 0, which is out
    // of range and gives -1, an empty selection.
    m_pScaleComboBox->setCurrentIndex(remembered >= 1 && remembered <= 4 ? m_pScaleComboBox->findData(remembered) : -1);
    // The link is still connected here, so a switch that was on sends signalSetISROpened(false).
    m_pIsrSwitch->setChecked(false);
}

void UvcAnalyzeToolBar::onScaledModeChanged(int index)
{
    // Index -1 arrives when findData found nothing; it is dropped so that no made-up mode is sent.
    if (index < 0 || index >= m_pScaleComboBox->count())
        return;
    emit signalScaledChanged(m_pScaleComboBox->itemData(index).toInt());
}

void UvcAnalyzeToolBar::onAlgorithmChanged(int iIndex)
{
    m_pAlgorithmComboBox->setToolTip(m_pAlgorithmComboBox->currentText());
    if (iIndex < 0 || iIndex >= m_pAlgorithmComboBox->count())
        return;
    emit signalAlgorithmChanged(m_pAlgorithmComboBox->itemData(iIndex).toInt());
}

void UvcAnalyzeToolBar::setCurretnAlgorithm(OndraSDK::AGCParameters::AGCAlgoType targetType)
{
    // Shows an algorithm without emitting signalAlgorithmChanged; a type that has no entry keeps
    // the current selection.
    const int index = m_pAlgorithmComboBox->findData(int(targetType));
    if (index >= 0)
        m_pAlgorithmComboBox->setCurrentIndex(index);
}

void UvcAnalyzeToolBar::onBanSnapAction(Tarvik::PseudoColorSetting pseudoColorMode)
{
    // Palettes 40 and 41 switch the snapshot button off; choosing any other palette switches it on
    // again.
    emit signalSnapBtnEnable(pseudoColorMode.paletteId != 40 && pseudoColorMode.paletteId != 41);
}

void UvcAnalyzeToolBar::onChartVisbleChanged(bool bVisible)
{
    // A call with the state already shown toggles nothing, so a visibility report that answers
    // this bar's own signal does not loop.
    m_pChartAction->setChecked(bVisible);
}

void UvcAnalyzeToolBar::onUpdateTempUnit(InternationalSetting::TempUnitEnum previous,
                                         InternationalSetting::TempUnitEnum current)
{
    if (m_liveModel)
        m_pPseudoColorWidget->updateTempUnit(int(previous), int(current), m_liveModel);
}

void UvcAnalyzeToolBar::onShowDebugWidget() {}

// ---- rule tools ----

bool UvcAnalyzeToolBar::ruleLimitReached() const
{
    // Without a parameter model the limit counts as reached, so no drawing tool can be started.
    if (!m_paramModel)
        return true;
    const qint64 rules = qint64(m_paramModel->getRuleMap().size());
    const qint64 differences = qint64(m_paramModel->getArithmeticRuleMap().size());
    // The 1 taken off is the whole-picture rule. With 30 entries in the rule map and 3 differences
    // the sum is 30 - 1 + 3 = 32, which is the limit. The counts are signed, so an empty rule map
    // gives -1 instead of a huge number.
    return rules - 1 + differences >= kMaxRules;
}

bool UvcAnalyzeToolBar::applyRuleLimit()
{
    if (!ruleLimitReached())
        return false;
    BrixControl::CModalTipDialog::ShowMessageWarn(tr("TheNumberOfRulesReachesAnUpperLimit"), 0, parentWidget());
    // Falling back to the arrow through trigger also emits signalSelectArrowTool, so the preview
    // leaves drawing mode together with the bar. A true result tells the caller that this has been
    // done and that it should stop.
    m_pSelectAction->trigger();
    clearDoubleClickMark();
    return true;
}

void UvcAnalyzeToolBar::clearDoubleClickMark()
{
    m_pDrawPtBtn->doubleClicked = false;
}

void UvcAnalyzeToolBar::onActionTriggered(QAction* pAction)
{
    Q_UNUSED(pAction);
    clearDoubleClickMark();
}

void UvcAnalyzeToolBar::onDrawToolSelected()
{
    // The tool is identified by sender(), so this has to run as a slot of the action's signal, not
    // as a plain call.
    auto* action = qobject_cast<QAction*>(sender());
    // The limit is tested before any tool signal, so a full picture gets the warning and the arrow
    // and never a request to draw.
    if (!action || applyRuleLimit())
        return;
    if (action == m_pPointAction) {
        if (m_pDrawPtBtn->isChecked() && m_pDrawPtBtn->doubleClicked) {
            m_pSelectAction->trigger();
            clearDoubleClickMark();
        } else {
            emit signalSelectPointTool();
        }
        return;
    }
    clearDoubleClickMark();
    if (action == m_pLineAction)
        emit signalSelectLineTool();
    else if (action == m_pFoldLineAction)
        emit signalSelectFoldLineTool();
    else if (action == m_pRectAction)
        emit signalSelectRectTool();
    else if (action == m_pPolygonAction)
        emit signalSelectPolyTool();
}

void UvcAnalyzeToolBar::onResetDrawTool()
{
    // The point tool is the one that can stay active, so the limit is tested again here; otherwise
    // repeated points could run past it. The other tools return to the arrow after one shape and
    // meet the limit when they are next chosen.
    if (m_pPointAction->isChecked()) {
        if (applyRuleLimit())
            return;
        // Chosen by a double click: points go on until another tool is chosen.
        if (m_pPointAction->data().toInt() == 0)
            return;
    }
    m_pSelectAction->trigger();
}

bool UvcAnalyzeToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pDrawPtBtn) {
        // A double click arrives as a press followed by a double-click event, so the data goes to
        // 1 and then to 0. The next single press puts it back to 1 and ends the repeating mode.
        if (event->type() == QEvent::MouseButtonPress)
            m_pPointAction->setData(1);
        else if (event->type() == QEvent::MouseButtonDblClick)
            m_pPointAction->setData(0);
    } else if (watched == m_pIsrSwitch) {
        // The cursor is set on the bar, and the switch shows it as long as it has none of its own.
        // Leaving the switch restores the arrow for the rest of the bar.
        if (event->type() == QEvent::Enter)
            setCursor(m_pIsrSwitch->isEnabled() ? Qt::ArrowCursor : Qt::ForbiddenCursor);
        else if (event->type() == QEvent::Leave)
            setCursor(Qt::ArrowCursor);
    }
    // The events are only observed here; passing them on lets the button and the switch handle
    // their clicks as usual.
    return QFrame::eventFilter(watched, event);
}

} // namespace Tarvik
