/*
 * Builds the video page's tool row and turns clicks into signals of the bar, leaving drawing,
 * saving and exporting to whoever listens. The constructor creates buttons, menu, pseudo-colour
 * widget and algorithm box, then connects them. State comes back from two models: the video
 * model's play state enables the editing tools, and the parameter model's initialised signal loads
 * palette and algorithm while the bar's own signals are blocked. Drawing tools first check the
 * rule count, and onResetDrawTool returns to selection unless the point tool was double-clicked
 * and room is left.
 */
#include "app/ui/videoAnalyz/videoanlyztoolbar.h"

#include "app/ui/MaterialTakedAnalyze/imagingalgorithm.h"
#include "app/ui/publicWidget/ToolButtonsManagerWidget/toolbuttonsmanagerwidget.h"
#include "app/ui/videoAnalyz/pseudocolorsettingwidget.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "core/palette/palette.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QIcon>
#include <QSignalBlocker>
#include <QToolButton>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initVideoToolBarResources()
{
    // Registers the compiled-in resources explicitly, which Qt needs when they are linked in from
    // a static library; otherwise the ":/" paths would not resolve.
    Q_INIT_RESOURCE(analysistoolbar);
    Q_INIT_RESOURCE(videotoolbar);
}

namespace Tarvik {

namespace {

QString toolBarImage(const char* file)
{
    return QStringLiteral(":/Editor/ToolBar/Images/ToolBar/") + QLatin1String(file);
}

} // namespace

VideoAnlyzToolBar::VideoAnlyzToolBar(QWidget* parent) : QFrame(parent)
{
    // Has to precede the icon and style sheet paths used further down.
    initVideoToolBarResources();
    setObjectName(QStringLiteral("VideoAnlyzToolBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(8);

    m_pToolButtons = new ToolButtonsManagerWidget(this);
    m_pToolButtons->setObjectName(QStringLiteral("m_pToolButtonsManagerWidget"));
    m_pToolButtons->setFixedHeight(32);
    m_pToolButtons->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_pToolButtons, 2);

    m_pMoreMenu = new BrixControl::CMenu(this);
    m_pMoreMenu->setObjectName(QStringLiteral("VideoMoreMenu"));

    m_pSaveAction = makeAction(toolBarImage("icon_save_nor.svg"), toolBarImage("icon_save_dis.svg"), false);
    m_pSaveAction->setText(tr("Save"));
    // The two menu entries belong to the menu and have no tool button, so they are not in
    // m_buttons and buttonOf() returns null for them.
    m_pSaveAsAction = new QAction(m_pMoreMenu);
    m_pExportAction = new QAction(m_pMoreMenu);
    for (const auto& entry : {std::make_pair(m_pSaveAsAction, "icon_saveAs"), std::make_pair(m_pExportAction, "icon_export")}) {
        QIcon icon;
        // For "icon_saveAs" this gives ":/Editor/ToolBar/Images/ToolBar/icon_saveAs_nor.svg". The
        // temporary QByteArray lives until the end of the statement, and toolBarImage() has copied
        // the characters into a QString by then.
        icon.addFile(toolBarImage((QByteArray(entry.second) + "_nor.svg").constData()), QSize(32, 32), QIcon::Normal);
        icon.addFile(toolBarImage((QByteArray(entry.second) + "_dis.svg").constData()), QSize(32, 32), QIcon::Disabled);
        entry.first->setIcon(icon);
    }
    m_pSaveAsAction->setObjectName(QStringLiteral("VideoSaveAsAction"));
    m_pSaveAsAction->setText(tr("ReaveTheVideoButton"));
    m_pExportAction->setObjectName(QStringLiteral("VideoExportAction"));
    m_pExportAction->setText(tr("Digest the temperature data"));
    m_pMoreMenu->addAction(m_pSaveAsAction);
    m_pMoreMenu->addAction(m_pExportAction);

    {
        const QString more = QStringLiteral(":/Editor/Button/Images/Button/export_nor.svg");
        QIcon icon;
        icon.addFile(more, QSize(32, 32), QIcon::Normal);
        // Active uses the same file as Normal, so the icon itself does not change under the mouse.
        icon.addFile(more, QSize(32, 32), QIcon::Active);
        icon.addFile(QStringLiteral(":/Editor/Button/Images/Button/export_dis.svg"), QSize(32, 32), QIcon::Disabled);
        auto* button = new BrixControl::CToolButton;
        button->setFixedSize(32, 32);
        button->setIconSize(QSize(32, 32));
        m_pMoreAction = m_pToolButtons->addWidget(button);
        m_pMoreAction->setIcon(icon);
        m_pMoreAction->setText(tr("More"));
        // Entered by hand because this button bypasses makeAction(); the click connection, the
        // menu position and the hover reset all look it up here.
        m_buttons[m_pMoreAction] = button;
    }
    m_pToolButtons->addSeparator();
    m_pSelectAction = makeAction(toolBarImage("icon_selecttool_nor.svg"), toolBarImage("icon_selecttool_dis.svg"), true);
    m_pSelectAction->setText(tr("RBxVoafXsFOEAhaIFT"));
    m_pToolButtons->addSeparator();
    m_pPointAction = makeAction(toolBarImage("icon_dot_nor.svg"), toolBarImage("icon_dot_dis.svg"), true);
    m_pPointAction->setText(tr("TheCustomPointXxcMEBunXwYHVn"));
    // The data value is the point tool's mode: 1 means one use, 0 means it stays selected after a
    // point is drawn. eventFilter() writes it and onResetDrawTool() reads it.
    m_pPointAction->setData(1);
    m_pLineAction = makeAction(toolBarImage("icon_linetool_nor.svg"), toolBarImage("icon_linetool_dis.svg"), true);
    m_pLineAction->setText(tr("LineCMNS82I1"));
    m_pRectAction = makeAction(toolBarImage("icon_rectangle_nor.svg"), toolBarImage("icon_rectangle_dis.svg"), true);
    m_pRectAction->setText(tr("Rectangle"));
    m_pPolygonAction = makeAction(toolBarImage("icon_polygon_nor.svg"), toolBarImage("icon_polygon_dis.svg"), true);
    m_pPolygonAction->setText(tr("PolygonPoWzHAfyYZuybcKQ"));
    m_pToolButtons->addSeparator();
    m_pDeleteAction = makeAction(toolBarImage("icon_delete_nor.svg"), toolBarImage("icon_delete_dis.svg"), true);
    m_pDeleteAction->setText(tr("PtgKWJYczWLecpXHRj"));
    m_pDeleteAllAction = makeAction(toolBarImage("icon_deleteall_nor.svg"), toolBarImage("icon_deleteall_dis.svg"), false);
    m_pDeleteAllAction->setText(tr("ClearRulesDeQkUYcvYe"));
    m_pToolButtons->addSeparator();
    m_pCurveAction = makeAction(toolBarImage("icon_temperature_curve_nor.svg"), toolBarImage("icon_temperature_curve_nor.svg"),
                                true);
    m_pCurveAction->setText(tr("TemperatureCurve"));
    m_pRuleChartAction = makeAction(toolBarImage("chart_nor.svg"), toolBarImage("chart_dis.svg"), true);
    m_pRuleChartAction->setText(tr("Technology of the ruButton"));
    // Copies the texts, so it must come after the setText() calls above.
    for (QAction* action : {m_pSaveAction, m_pSaveAsAction, m_pExportAction, m_pMoreAction, m_pSelectAction,
                            m_pPointAction, m_pLineAction, m_pRectAction, m_pPolygonAction, m_pDeleteAction,
                            m_pDeleteAllAction, m_pCurveAction, m_pRuleChartAction})
        action->setToolTip(action->text());

    // Exactly one of these six modes can be checked at a time, so choosing a drawing tool releases
    // the previous one. Clear-all stays out because it is a one-time command, and the two chart
    // toggles stay out because they may be on together with any mode.
    m_pToolGroup = new QActionGroup(this);
    m_pToolGroup->setExclusive(true);
    for (QAction* action : {m_pSelectAction, m_pPointAction, m_pLineAction, m_pRectAction, m_pPolygonAction,
                            m_pDeleteAction})
        m_pToolGroup->addAction(action);

    m_pPseudoColorWidget = new PseudoColorSettingWidget(this);
    m_pPseudoColorWidget->setObjectName(QStringLiteral("PseudoColorSettingWidget"));
    m_pPseudoColorWidget->setFixedHeight(32);
    m_pPseudoColorWidget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    layout->addWidget(m_pPseudoColorWidget);

    m_pImagingAlgorithmComboBox = new BrixControl::CBaseComboBox(this);
    m_pImagingAlgorithmComboBox->setObjectName(QStringLiteral("m_pImagingAlgorithmComboBox"));
    m_pImagingAlgorithmComboBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pImagingAlgorithmComboBox->addItem(tr("Linear"), 0);
    m_pImagingAlgorithmComboBox->addItem(tr("HistogramDCU1YPEP"), 1);
    // Set by hand because onImageAlgorithmChanged() is not connected yet. Adding the first item
    // moves the index from -1 to 0, and connecting later keeps that from being announced as a
    // user's choice.
    m_pImagingAlgorithmComboBox->setToolTip(m_pImagingAlgorithmComboBox->currentText());
    layout->addWidget(m_pImagingAlgorithmComboBox);

    // Touches the actions, the pseudo-colour widget and the combo box, so all of them must exist
    // by now. The tools stay disabled until a play state other than PlayNone arrives.
    setEditToolsEnabled(false);
    QFile sheet(QStringLiteral(":/Editor/VideoToolBar/Qss/videotoolbar.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));

    connect(m_pSaveAction, &QAction::triggered, this, &VideoAnlyzToolBar::signalSaveVideo);
    connect(m_pSaveAsAction, &QAction::triggered, this, &VideoAnlyzToolBar::signalSaveAsVideo);
    connect(m_pExportAction, &QAction::triggered, this, &VideoAnlyzToolBar::signalExportTempMatrix);
    connect(m_pSelectAction, &QAction::triggered, this, &VideoAnlyzToolBar::signalSelectArrowTool);
    for (QAction* action : {m_pPointAction, m_pLineAction, m_pRectAction, m_pPolygonAction})
        connect(action, &QAction::triggered, this, &VideoAnlyzToolBar::onDrawToolSelected);
    connect(m_pDeleteAction, &QAction::triggered, this, &VideoAnlyzToolBar::signalSelectDelTool);
    connect(m_pDeleteAllAction, &QAction::triggered, this, &VideoAnlyzToolBar::signalClearAllRule);
    // The chart buttons use toggled, not triggered, so that onHideCurve() and onHideRuleChart()
    // also reach the listeners; setChecked() does not emit triggered.
    connect(m_pCurveAction, &QAction::toggled, this, &VideoAnlyzToolBar::signalShowOrHideCurve);
    connect(m_pRuleChartAction, &QAction::toggled, this, &VideoAnlyzToolBar::signalShowOrHideRuleCurve);
    connect(m_pPseudoColorWidget, &PseudoColorSettingWidget::signalPseudoColorChanged, this,
            &VideoAnlyzToolBar::signalPseudoColorChanged);
    connect(m_pImagingAlgorithmComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VideoAnlyzToolBar::onImageAlgorithmChanged);
    connect(m_buttons[m_pMoreAction], &QToolButton::clicked, this, &VideoAnlyzToolBar::onMoreClicked);
    connect(m_pMoreMenu, &QMenu::aboutToHide, this, &VideoAnlyzToolBar::onMoreMenuHide);
    connect(m_pMoreMenu, &QMenu::hovered, this, &VideoAnlyzToolBar::onMoreMenuHovered);
    // The action reports only that it was triggered; telling a double click from a single one
    // needs the button's raw mouse events.
    if (QToolButton* point = buttonOf(m_pPointAction))
        point->installEventFilter(this);
}

// Creates the 32x32 button, the action that stands for it in the row and the icon for both states,
// then records the pair so that buttonOf() can find the button from the action.
QAction* VideoAnlyzToolBar::makeAction(const QString& normal, const QString& disabled, bool checkable)
{
    auto* button = new BrixControl::CToolButton;
    button->setFixedSize(32, 32);
    button->setIconSize(QSize(32, 32));
    QAction* action = m_pToolButtons->addWidget(button);
    QIcon icon;
    icon.addFile(normal, QSize(32, 32), QIcon::Normal);
    icon.addFile(disabled, QSize(32, 32), QIcon::Disabled);
    action->setIcon(icon);
    action->setCheckable(checkable);
    m_buttons[action] = button;
    return action;
}

QToolButton* VideoAnlyzToolBar::buttonOf(QAction* action) const
{
    // Uses find() rather than operator[], which would insert a null entry for an unknown action
    // and is not available in a const method.
    const auto it = m_buttons.find(action);
    return it == m_buttons.end() ? nullptr : it->second;
}

void VideoAnlyzToolBar::setMaterialModel(VideoTakedMaterialModel* model)
{
    if (!model)
        return;
    // Setting the same model again would otherwise add a second connection and run the handler
    // twice per change.
    disconnect(model, nullptr, this, nullptr);
    m_videoModel = model;
    connect(model, &VideoTakedMaterialModel::signalVideoDataChanged, this,
            [this](VideoTakedMaterialModel::VideoDataType type) { onVideoDataChanged(int(type)); });
}

void VideoAnlyzToolBar::setParamSettingModel(ParamSettingModel* model)
{
    if (!model)
        return;
    // Drops the previous model first, so its later initialisation cannot reload the bar; this also
    // covers setting the same model twice.
    if (m_paramModel)
        disconnect(m_paramModel, nullptr, this, nullptr);
    m_paramModel = model;
    connect(model, &ParamSettingModel::signalModelInited, this, &VideoAnlyzToolBar::onModelInited);
}

// Covers the editing tools only: save, the More menu and both chart toggles keep their state. Each
// call also puts the point tool back into one-use mode.
void VideoAnlyzToolBar::setEditToolsEnabled(bool enabled)
{
    for (QAction* action : {m_pSelectAction, m_pPointAction, m_pLineAction, m_pRectAction, m_pPolygonAction,
                            m_pDeleteAction, m_pDeleteAllAction})
        action->setEnabled(enabled);
    m_pPseudoColorWidget->setEnabled(enabled);
    m_pImagingAlgorithmComboBox->setEnabled(enabled);
    m_pPointAction->setData(1);
}

bool VideoAnlyzToolBar::canAddRule() const
{
    if (!m_videoModel || m_videoModel->isEmpty())
        return false;
    const size_t n = m_videoModel->getRuleInfos().size();
    const size_t m = m_videoModel->getArithmeticRuleInfos().size();
    // One entry is left out of the count: 3 rules and 2 arithmetic rules compare 4 with the limit.
    // The arithmetic is unsigned, so a total of 0 wraps to the largest value and is refused like a
    // full list.
    return unsigned(n + m - 1) < kMaxRules;
}

void VideoAnlyzToolBar::warnRuleLimit()
{
    BrixControl::CModalTipDialog::ShowMessageWarn(tr("TheNumberOfRulesReachesAnUpperLimit"), 0, parentWidget());
}

void VideoAnlyzToolBar::onDrawToolSelected()
{
    // Relies on sender(), so the slot works only when a signal invokes it; a direct call finds no
    // action and returns.
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    if (!canAddRule()) {
        warnRuleLimit();
        // trigger() both checks the select action, which releases the drawing tool through the
        // group, and emits signalSelectArrowTool. setChecked() would change the button but leave
        // listeners in the old mode.
        m_pSelectAction->trigger();
        return;
    }
    if (action == m_pPointAction)
        emit signalSelectPointTool();
    else if (action == m_pLineAction)
        emit signalSelectLineTool();
    else if (action == m_pRectAction)
        emit signalSelectRectTool();
    else if (action == m_pPolygonAction)
        emit signalSelectPolyTool();
}

bool VideoAnlyzToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == buttonOf(m_pPointAction)) {
        // A double click arrives as press, release, double-click, release, so the mode goes to 1
        // and then to 0. A later single press sets it back to 1. The event is passed on, so the
        // button still reacts normally.
        if (event->type() == QEvent::MouseButtonPress)
            m_pPointAction->setData(1);
        else if (event->type() == QEvent::MouseButtonDblClick)
            m_pPointAction->setData(0);
    }
    return QFrame::eventFilter(watched, event);
}

// Ends a drawing step. The point tool stays active only with mode 0 and room for another rule; in
// mode 1, or at the limit after a warning, selection takes over. Line, rectangle and polygon fall
// back to selection without a check here.
void VideoAnlyzToolBar::onResetDrawTool()
{
    if (m_pPointAction->isChecked()) {
        const bool allowed = canAddRule();
        if (allowed && m_pPointAction->data().toInt() == 0)
            return;
        if (!allowed)
            warnRuleLimit();
    }
    m_pSelectAction->trigger();
}

void VideoAnlyzToolBar::onVideoDataChanged(int videoDataType)
{
    if (videoDataType != VideoTakedMaterialModel::PlayState || !m_videoModel)
        return;
    // Blocks signals sent by the bar, not those of its children, so updating the tools from the
    // model is not reported outward as user input.
    const QSignalBlocker blocker(this);
    setEditToolsEnabled(m_videoModel->playState() != VideoTakedMaterialModel::PlayNone);
}

void VideoAnlyzToolBar::onModelInited()
{
    if (!m_videoModel || !m_paramModel)
        return;
    // Loading stored values must not echo back as changes. The combo box still calls
    // onImageAlgorithmChanged(), which refreshes the tooltip while its outgoing signal is
    // suppressed.
    const QSignalBlocker blocker(this);
    if (m_videoModel->isEmpty()) {
        setEditToolsEnabled(false);
        return;
    }
    const ImageProcessParam param = m_paramModel->getImageProcessParam();
    int type = param.paletteIndex;
    if (param.isColouring == 0) {
        // Without colouring, indexes 16 to 31 are converted by reversePaletteIndex() before
        // display: 20 is converted, while 15 and 32 pass unchanged. The span is 0 to 0 in this
        // case.
        if (type >= 16 && type <= 31)
            type = reversePaletteIndex(type);
        m_pPseudoColorWidget->setTempSpan(type, 0.0f, 0.0f);
    } else if (param.isColouring == 1) {
        // With colouring the palette index is used as stored, and paletteValue2 is passed ahead of
        // paletteValue1. Any other isColouring value leaves the widget as it was.
        m_pPseudoColorWidget->setTempSpan(type, param.paletteValue2, param.paletteValue1);
    }
    // A negative result means no matching entry, and the current choice stays.
    if (const int algorithm = imagingAlgorithmIndex(param.agcFlag); algorithm >= 0)
        m_pImagingAlgorithmComboBox->setCurrentIndex(algorithm);
}

void VideoAnlyzToolBar::onImageAlgorithmChanged(int)
{
    // Sends the item's stored data rather than its row, so listeners do not depend on the order of
    // the entries.
    emit signalImageAlgorithmChanged(m_pImagingAlgorithmComboBox->currentData().toInt());
    m_pImagingAlgorithmComboBox->setToolTip(m_pImagingAlgorithmComboBox->currentText());
}

void VideoAnlyzToolBar::onMoreClicked()
{
    QToolButton* more = buttonOf(m_pMoreAction);
    // The button is 32 high, so its bottom row is 31 and the menu is requested 35 pixels below the
    // button's top. popup() returns at once, so the menu's closing is handled in onMoreMenuHide().
    m_pMoreMenu->popup(more->mapToGlobal(more->rect().bottomLeft()) + QPoint(0, 4));
}

void VideoAnlyzToolBar::onMoreMenuHide()
{
    // An open popup takes the mouse, so the button may not notice the pointer leaving and could
    // stay drawn as hovered. The made-up leave event, with a position outside the button, clears
    // that; sendEvent() delivers it before returning, so a local object is enough.
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(0, 0));
    QApplication::sendEvent(buttonOf(m_pMoreAction), &leave);
}

void VideoAnlyzToolBar::onMoreMenuHovered(QAction* pAction)
{
    // The cursor belongs to the whole menu, so it must be set back to the arrow when an enabled
    // entry, or none, is hovered.
    m_pMoreMenu->setCursor(pAction && !pAction->isEnabled() ? Qt::ForbiddenCursor : Qt::ArrowCursor);
}

void VideoAnlyzToolBar::onHideCurve()
{
    // Emits toggled only if the button was checked, so hiding an already hidden curve sends
    // nothing.
    m_pCurveAction->setChecked(false);
}

void VideoAnlyzToolBar::onHideRuleChart()
{
    m_pRuleChartAction->setChecked(false);
}

void VideoAnlyzToolBar::onUpdateTempUnit(InternationalSetting::TempUnitEnum previous,
                                         InternationalSetting::TempUnitEnum current)
{
    // The widget needs the video model for the conversion call, so a unit change before a model is
    // set is ignored here.
    if (m_videoModel)
        m_pPseudoColorWidget->updateTempUnit(int(previous), int(current), m_videoModel);
}

} // namespace Tarvik
