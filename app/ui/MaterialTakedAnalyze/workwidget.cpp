/*
 * Shows the current material's picture with its rule items, colour bar and navigation bars, and
 * passes what the user does there on as signals. Changes arrive through onModelChanged, which
 * reloads the picture when it has to and then lets updateFromModel refresh the colour bar, rule
 * colours, difference lines and table. User actions take the other way: the diagram, menus and
 * buttons end in signals, and rule changes come back through the model. The methods share the
 * model pointers, the work mode and the 1-based picture index. The constructor builds the form,
 * initContextMenu must then run once to create the menus and connections, and a missing or empty
 * model is a normal state.
 */
#include "app/ui/MaterialTakedAnalyze/workwidget.h"

#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/model/groupmodels.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/materialgroup.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/pageruleitems.h"
#include "app/ui/MaterialTakedAnalyze/dialogs/qcomparedialog.h"
#include "app/ui/MaterialTakedAnalyze/ruleitemsonpicture.h"
#include "app/ui/MaterialTakedAnalyze/tempdiffdialog.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ReDiagnoseMismatchedWidget.h"
#include "app/ui/MaterialTakedAnalyze/widgets/SliderTipWidget.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitem.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"
#include "app/ui/ruleDisplay/selecolordialog.h"
#include "app/ui/settings/measurementunitsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "core/app/tserver.h"
#include "core/palette/palette.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsPixmapItem>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStyleOption>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace Tarvik {

namespace {

// The form's texts live in the translation context "WorkWidget", those of the class in
// "Tarvik::WorkWidget". A key looked up in the wrong context is not found, and Qt then returns the
// key itself as the text.
QString formText(const char* key)
{
    return QCoreApplication::translate("WorkWidget", key);
}

// Serves the menu entries and the compare message; the buttons and title of the form go through
// formText.
QString classText(const char* key)
{
    return QCoreApplication::translate("Tarvik::WorkWidget", key);
}

// Modes 2 to 8 are the ones that have a tool in setWorkMode's table, while 0 browses and 1
// deletes. Widening this range requires a longer table, because the mode is used there as an index
// without a further check.
bool isDrawingMode(int mode)
{
    return mode >= 2 && mode <= 8;
}

// These are compared with an item's type() before the hover marker code casts it statically, so
// they must equal what the line items return.
const int kLineItemType = LineRuleTypeId;
const int kPolyLineItemType = PolyLineRuleTypeId;

} // namespace

// ---- form ----

void Ui_WorkWidget::setupUi(QWidget* WorkWidget)
{
    // A name the caller gave the widget beforehand is kept.
    if (WorkWidget->objectName().isEmpty())
        WorkWidget->setObjectName(QStringLiteral("WorkWidget"));
    WorkWidget->resize(813, 445);
    horizontalLayout_3 = new QHBoxLayout(WorkWidget);
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(11, 11, 11, 11);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    // The left column stacks the switch bar, the diagram, the diagnosis bar and the compare bar.
    // The three bars have fixed heights and the diagram just a minimum, so it gains their room
    // when updateInspectorBars hides them.
    verticalLayout = new QVBoxLayout();
    verticalLayout->setSpacing(0);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    m_pSwitchWidget = new QWidget(WorkWidget);
    m_pSwitchWidget->setObjectName(QStringLiteral("m_pSwitchWidget"));
    m_pSwitchWidget->setFixedHeight(40);
    horizontalLayout = new QHBoxLayout(m_pSwitchWidget);
    horizontalLayout->setSpacing(6);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(10, 0, 10, 0);
    label_picName = new BrixControl::CLabel(m_pSwitchWidget);
    label_picName->setObjectName(QStringLiteral("label_picName"));
    label_picName->setFixedHeight(32);
    // A file name may contain characters that look like markup; plain text keeps the label from
    // rendering them as rich text. The group name label below is set up alike.
    label_picName->setTextFormat(Qt::PlainText);
    horizontalLayout->addWidget(label_picName);
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    pushButton_front = new BrixControl::CPushButton(m_pSwitchWidget);
    pushButton_front->setObjectName(QStringLiteral("pushButton_front"));
    // eventFilter restores this size after a style change from its own copy of the numbers, so the
    // two places must be changed together. The same goes for the compare button's 120 x 32.
    pushButton_front->setFixedSize(96, 32);
    horizontalLayout->addWidget(pushButton_front);
    pushButton_back = new BrixControl::CPushButton(m_pSwitchWidget);
    pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
    pushButton_back->setFixedSize(96, 32);
    horizontalLayout->addWidget(pushButton_back);
    verticalLayout->addWidget(m_pSwitchWidget);

    m_pInfraredDiagram = new InfraredDiagram(WorkWidget);
    m_pInfraredDiagram->setObjectName(QStringLiteral("m_pInfraredDiagram"));
    m_pInfraredDiagram->setMinimumHeight(100);
    verticalLayout->addWidget(m_pInfraredDiagram);

    diagnoseWidget = new QWidget(WorkWidget);
    diagnoseWidget->setObjectName(QStringLiteral("diagnoseWidget"));
    diagnoseWidget->setFixedHeight(66);
    horizontalLayout_4 = new QHBoxLayout(diagnoseWidget);
    horizontalLayout_4->setSpacing(0);
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setContentsMargins(0, 0, 0, 0);
    m_pReDiagnoseMismatchedWidget = new ReDiagnoseMismatchedWidget(diagnoseWidget);
    m_pReDiagnoseMismatchedWidget->setObjectName(QStringLiteral("m_pReDiagnoseMismatchedWidget"));
    m_pReDiagnoseMismatchedWidget->setFixedHeight(66);
    horizontalLayout_4->addWidget(m_pReDiagnoseMismatchedWidget);
    verticalLayout->addWidget(diagnoseWidget);

    m_CompareNav = new QWidget(WorkWidget);
    m_CompareNav->setObjectName(QStringLiteral("m_CompareNav"));
    m_CompareNav->setFixedHeight(40);
    horizontalLayout_2 = new QHBoxLayout(m_CompareNav);
    horizontalLayout_2->setSpacing(6);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(10, 0, 10, 0);
    label_groupName = new BrixControl::CLabel(m_CompareNav);
    label_groupName->setObjectName(QStringLiteral("label_groupName"));
    label_groupName->setFixedHeight(32);
    label_groupName->setTextFormat(Qt::PlainText);
    horizontalLayout_2->addWidget(label_groupName);
    horizontalSpacer_2 = new QSpacerItem(538, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_2->addItem(horizontalSpacer_2);
    pushButton_com = new BrixControl::CPrimaryButton(m_CompareNav);
    pushButton_com->setObjectName(QStringLiteral("pushButton_com"));
    pushButton_com->setFixedSize(120, 32);
    horizontalLayout_2->addWidget(pushButton_com);
    verticalLayout->addWidget(m_CompareNav);

    horizontalLayout_3->addLayout(verticalLayout);

    // The colour bar stands beside the column, not in it, so it spans the height of the picture
    // and the bars together.
    m_pPseudoColorWidget = new PseudoColorBarWidget(WorkWidget);
    m_pPseudoColorWidget->setObjectName(QStringLiteral("m_pPseudoColorWidget"));
    m_pPseudoColorWidget->setFixedWidth(85);
    m_pPseudoColorWidget->setStyleSheet(QString());
    horizontalLayout_3->addWidget(m_pPseudoColorWidget);

    retranslateUi(WorkWidget);
}

// Both labels are emptied here, so a later call to change the language also removes the file and
// group names until onModelChanged and onUpdateSwitchBtns fill them again.
void Ui_WorkWidget::retranslateUi(QWidget* WorkWidget)
{
    WorkWidget->setWindowTitle(formText("WorkWidget"));
    label_picName->setText(QString());
    pushButton_front->setText(formText("PreviousButton"));
    pushButton_back->setText(formText("NextButton"));
    label_groupName->setText(QString());
    pushButton_com->setText(formText("PhaseContrastButton"));
}

// ---- construction and binding ----

WorkWidget::WorkWidget(QWidget* parent) : QWidget(parent)
{
    // Queued connections find argument types by the name written in the signal's signature.
    // ArithmeticRuleKind is therefore registered both with and without its namespace.
    qRegisterMetaType<muint32>("muint32");
    qRegisterMetaType<mint32>("mint32");
    qRegisterMetaType<ArithmeticRuleInfo>("ArithmeticRuleInfo");
    qRegisterMetaType<ArithmeticRuleKind>("ArithmeticRuleKind");
    qRegisterMetaType<ArithmeticRuleKind>("Tarvik::ArithmeticRuleKind");
    qRegisterMetaType<DIAGNOSE_RESULT>("Tarvik::DIAGNOSE_RESULT");
    qRegisterMetaType<QList<MeasureItem*>>("QList<Tarvik::MeasureItem*>");
    m_ui.setupUi(this);
    // The filter needs the buttons, so it is installed after setupUi; it puts their fixed sizes
    // back when a style sheet has changed them.
    for (QWidget* button : {static_cast<QWidget*>(m_ui.pushButton_front), static_cast<QWidget*>(m_ui.pushButton_back),
                            static_cast<QWidget*>(m_ui.pushButton_com)})
        button->installEventFilter(this);
    // Matches slots to children by object name, which works only once setupUi has created and
    // named them.
    QMetaObject::connectSlotsByName(this);
}

WorkWidget::~WorkWidget() = default;

// Builds the three context menus, gives them to the scene and connects the diagram. It is meant to
// run once: a second call would create further menus and repeat the connections, so that one edit
// would be reported twice.
void WorkWidget::initContextMenu()
{
    m_workMode = 0;
    setAcceptDrops(true);
    DiagramScene* scene = m_ui.m_pInfraredDiagram->scene();
    if (scene)
        loadRuleColors(scene);
    {
        AccessibilitySetting accessibility;
        accessibility.setRuleAlarmColor(accessibility.ruleAlarmColor());
    }
    // Files can be dropped on the picture or on the colour bar; connectDiagram forwards both to
    // the same signal.
    m_ui.m_pInfraredDiagram->setAcceptDrops(true);
    m_ui.m_pPseudoColorWidget->setAcceptDrops(true);
    // Both stay disabled until onUpdateSwitchBtns reports a position within a group.
    m_ui.pushButton_front->setEnabled(false);
    m_ui.pushButton_back->setEnabled(false);

    auto* ruleMenu = new BrixControl::CMenu(this);
    ruleMenu->setObjectName(QStringLiteral("ruleMenu"));
    m_deleteRuleAction = addMenuAction(ruleMenu, "DeleteRulesyooPclxJDZ", nullptr, false);
    m_settingRuleAction = addMenuAction(ruleMenu, "DYhmjMhVaIilsJMOG", nullptr, false);
    m_roiAction = addMenuAction(ruleMenu, "ImageAreaEnhancement", "ImageAreaEnhancement", true);
    m_exportCsvAction = addMenuAction(ruleMenu, "DerivedTemperatureMaCVqxhyJt", "exportRuleTempMetricCSVAction", false);
    // Deleting rules acts on the scene directly, whereas the next three entries just emit a signal
    // and leave the work to the receiver.
    connect(m_deleteRuleAction, &QAction::triggered, this, &WorkWidget::onDeleteRule);
    connect(m_settingRuleAction, &QAction::triggered, this, [this](bool) { emit signalSettingRule(); });
    // The handler hangs on triggered, not on toggled: setChecked from code does not raise
    // triggered, so showing a rule's state through setActionChecked is not mistaken for a user's
    // click.
    connect(m_roiAction, &QAction::triggered, this, [this](bool checked) { emit signalROISelected(checked); });
    connect(m_exportCsvAction, &QAction::triggered, this, [this](bool) { emit signalExportTempMetrixCSV(); });
    m_ruleMenu = ruleMenu;

    auto* aritMenu = new BrixControl::CMenu(this);
    aritMenu->setObjectName(QStringLiteral("aritMenu"));
    m_deleteAritAction = addMenuAction(aritMenu, "DeletingTemperatureDRklrqWmc", nullptr, false);
    m_editAritAction = addMenuAction(aritMenu, "EditTemperatureDiffexRwShZCE", nullptr, false);
    connect(m_deleteAritAction, &QAction::triggered, this, &WorkWidget::onDeleteDeltaRule);
    connect(m_editAritAction, &QAction::triggered, this, &WorkWidget::onEditDeltaRuleAttr);
    m_aritMenu = aritMenu;

    auto* pictureMenu = new BrixControl::CMenu(this);
    pictureMenu->setObjectName(QStringLiteral("pictureMenu"));
    m_globalRuleAction = addMenuAction(pictureMenu, "GlobalRulePropertynTHuhGzCoq", nullptr, false);
    m_clearRulesAction = addMenuAction(pictureMenu, "ClearRulesDeQkUYcvYe", nullptr, false);
    connect(m_globalRuleAction, &QAction::triggered, this, [this](bool) { emit signalGlobalRuleSetting(); });
    connect(m_clearRulesAction, &QAction::triggered, this, [this](bool) { emit signalClearAllRules(); });
    m_pictureMenu = pictureMenu;

    if (scene) {
        scene->setRuleContextMenu(m_ruleMenu);
        scene->setAritContextMenu(m_aritMenu);
        scene->setContextMenu(m_pictureMenu);
    }
    // The read-out is handed over as a callback. It looks at the model when it is called, so a
    // model set later is used without registering the callback again.
    m_ui.m_pInfraredDiagram->setHoverTextProvider(
        [this](const QPointF& scenePos, MeasureItem* item) { return temperatureTextAt(scenePos, item); });

    // Stays hidden until updateReDiagnoseBar finds two differing diagnosis levels.
    m_ui.m_pReDiagnoseMismatchedWidget->hide();
    updateInspectorBars();

    connectDiagram();
}

// The action is a child of its menu and goes with it. The key must be spelt exactly as in the
// translations, since an unknown key would appear in the menu as it stands. A null objectName
// leaves the action unnamed.
QAction* WorkWidget::addMenuAction(QMenu* menu, const char* key, const char* objectName, bool checkable)
{
    auto* action = new QAction(classText(key), menu);
    action->setToolTip(classText(key));
    if (objectName)
        action->setObjectName(QString::fromLatin1(objectName));
    action->setCheckable(checkable);
    menu->addAction(action);
    return action;
}

// Most signals are passed through unchanged. Selection changes, window size changes and the button
// clicks go through slots of this class, because they need a decision or work of their own first.
void WorkWidget::connectDiagram()
{
    InfraredDiagram* diagram = m_ui.m_pInfraredDiagram;
    // Insertion is reported for one item or for a list; qOverload pairs each form with the
    // matching form of the outgoing signal.
    connect(diagram, qOverload<MeasureItem*>(&InfraredDiagram::signalItemInserted), this,
            qOverload<MeasureItem*>(&WorkWidget::signalRuleInsert));
    connect(diagram, qOverload<QList<MeasureItem*>>(&InfraredDiagram::signalItemInserted), this,
            qOverload<QList<MeasureItem*>>(&WorkWidget::signalRuleInsert));
    connect(diagram, &InfraredDiagram::signalItemDeleted, this,
            [this](const QList<int>& ids) { emit signalRuleDeleted(ids); });
    connect(diagram, &InfraredDiagram::signalAritItemDeleted, this,
            [this](const int id) { emit signalAritRuleDeleted(muint32(id)); });
    // The end of a node edit and the end of a move go out as the same signal, because in both
    // cases the item's new geometry has to reach its rule.
    connect(diagram, &InfraredDiagram::signalItemNodeEndEdit, this, &WorkWidget::signalRulePositionModified);
    connect(diagram, &InfraredDiagram::signalItemStayedNewPosition, this, &WorkWidget::signalRulePositionModified);
    // Not forwarded directly, since onRulesSelected holds selection changes back while a shape is
    // being drawn.
    connect(diagram, &InfraredDiagram::signalItemSelectionChange, this, &WorkWidget::onRulesSelected);
    connect(diagram, &InfraredDiagram::signalWindowSizeChange, this, &WorkWidget::onWindowSizeChange);
    connect(diagram, &InfraredDiagram::signalFileDragInDiagram, this, &WorkWidget::signalFilesBeDragedInWork);
    connect(m_ui.m_pPseudoColorWidget, &PseudoColorBarWidget::signalFilesBeDragedInPSCBar, this,
            &WorkWidget::signalFilesBeDragedInWork);
    connect(m_ui.m_pReDiagnoseMismatchedWidget, &ReDiagnoseMismatchedWidget::signalDiagnosisResultChanged, this,
            &WorkWidget::signalDiagnosisResultChanged);
    // Both buttons share one slot, which tells them apart by sender(). Calling that slot directly,
    // outside a signal, would leave the index where it is.
    connect(m_ui.pushButton_front, &QPushButton::clicked, this, &WorkWidget::onSwitchBtnClicked);
    connect(m_ui.pushButton_back, &QPushButton::clicked, this, &WorkWidget::onSwitchBtnClicked);
    connect(m_ui.pushButton_com, &QPushButton::clicked, this, [this] { showCompare(); });

    QObject* app = QCoreApplication::instance();
    // The manager is looked up by name among the application's direct children, so it has to exist
    // before initContextMenu runs. Otherwise the colour bar follows a changed range setting only
    // at the next model update.
    auto* manager = app ? app->findChild<SettingManager*>(QStringLiteral("SettingManager"), Qt::FindDirectChildrenOnly)
                        : nullptr;
    if (manager) {
        // The cast checks that entry 4 really is the unit settings; for another class or null the
        // connection is simply not made.
        if (auto* units = qobject_cast<MeasurementUnitSettingItem*>(manager->settingItem(4)))
            connect(units, &MeasurementUnitSettingItem::signalTempRangeChanged, this, &WorkWidget::onTempRangeChanged);
    }
}

// Null is ignored and the previous model stays. The old model is disconnected first, so it can no
// longer refresh this view, and setting the same model twice does not double the connection.
// Nothing is drawn here: the view follows with the model's next change signal.
void WorkWidget::setMainTakedMaterialModel(MainTakedMaterialModel* model)
{
    if (!model)
        return;
    if (m_materialModel)
        disconnect(m_materialModel, nullptr, this, nullptr);
    m_materialModel = model;
    connect(model, qOverload<const QObject*>(&MainTakedMaterialModel::signalModelDataChanged), this,
            &WorkWidget::onModelChanged);
}

void WorkWidget::setParamSettingModel(ParamSettingModel* model)
{
    if (!model)
        return;
    if (m_paramSettingModel)
        disconnect(m_paramSettingModel, nullptr, this, nullptr);
    m_paramSettingModel = model;
    // The end of this model's initialisation triggers the full load of picture, rule items and
    // bars in onParamSettingInited.
    connect(model, &ParamSettingModel::signalModelInited, this, &WorkWidget::onParamSettingInited);
}

// The model is held as a plain QObject; currentGroup and showCompare cast it to PictureGroupModel
// and treat another class like a missing model. No connection is made here, but those made
// elsewhere from the old model to this widget are cut.
void WorkWidget::setGroupModel(QObject* groupModel)
{
    if (!groupModel)
        return;
    if (m_groupModel)
        disconnect(m_groupModel, nullptr, this, nullptr);
    m_groupModel = groupModel;
}

InfraredDiagram* WorkWidget::infraredDiagram() const
{
    return m_ui.m_pInfraredDiagram;
}

PseudoColorBarWidget* WorkWidget::pseudoColorBarWidget() const
{
    return m_ui.m_pPseudoColorWidget;
}

// The order follows the menus: four rule actions, two for temperature differences, two for the
// picture. A caller that picks an action by its index depends on it.
QList<QAction*> WorkWidget::contextActions() const
{
    return {m_deleteRuleAction, m_settingRuleAction, m_roiAction,       m_exportCsvAction,
            m_deleteAritAction, m_editAritAction,    m_globalRuleAction, m_clearRulesAction};
}

// Sets the check mark without raising triggered, so no command follows from it. Null is accepted
// and does nothing.
void WorkWidget::setActionChecked(QAction* action, bool checked)
{
    if (action)
        action->setChecked(checked);
}

void WorkWidget::updateInspectorBars()
{
    // The inspection application's bars serve its pictures: an empty page has nothing to
    // switch, diagnose or compare.
    const bool shown = TServer::launchedFrom() == 0 && hasCurrentMaterial();
    // This is just the frame of the diagnosis bar. The bar inside has its own visibility, set by
    // updateReDiagnoseBar, and is seen only when both are visible.
    m_ui.diagnoseWidget->setVisible(shown);
    m_ui.m_CompareNav->setVisible(shown);
    m_ui.m_pSwitchWidget->setVisible(shown);
}

// A missing model and an empty one both count as no material, so after a true answer the model
// pointer can be used without another check.
bool WorkWidget::hasCurrentMaterial() const
{
    return m_materialModel && !m_materialModel->isEmpty();
}

// Gives null without a group model, with a model of another class and when no group is current;
// callers have to handle that.
MaterialGroup* WorkWidget::currentGroup() const
{
    const auto* pictures = qobject_cast<PictureGroupModel*>(m_groupModel.data());
    return pictures ? pictures->currentGroup() : nullptr;
}

// ---- view ----

void WorkWidget::clearView()
{
    InfraredDiagram* diagram = m_ui.m_pInfraredDiagram;
    {
        // Resetting the scene removes the rule items. With the diagram's signals blocked, this is
        // not reported as the user deleting or deselecting rules, which would otherwise reach the
        // rules themselves.
        const QSignalBlocker blocker(diagram);
        if (diagram->scene())
            diagram->scene()->resetScene();
        diagram->setImage(QImage());
    }
    PseudoColorBarWidget* bar = m_ui.m_pPseudoColorWidget;
    // The values are cleared as well as the bar being hidden, so that the old material's range and
    // colours do not reappear when the bar is shown again.
    bar->setMaxTemp(0);
    bar->setMinTemp(0);
    bar->setPseudoColorMode(PseudoColorMode(0));
    bar->hide();
    m_ui.m_pReDiagnoseMismatchedWidget->hide();
    updateInspectorBars();
    // With no material left a double click no longer toggles full screen, so the mode is ended
    // here.
    if (isFullScreen())
        leaveFullScreen();
}

// Also answers true when there is no picture item or no material: onModelChanged then has no
// mismatch that would call for a reload.
bool WorkWidget::showsDisplayPictureSize() const
{
    // Rules, markers and the read-out are placed in the pixels of the material's display
    // picture: a copy that comes with a picture of another size (analysed without the
    // background super-resolution, as a saved copy is) must be shown, not only placed.
    const DiagramScene* scene = m_ui.m_pInfraredDiagram->scene();
    const QGraphicsPixmapItem* picture = scene ? scene->pictureItem() : nullptr;
    if (!picture || !hasCurrentMaterial())
        return true;
    const MaterialSize display = m_materialModel->getDisplayImageSize();
    // Both sides must agree. A 640 x 480 pixmap under a display size of 1280 x 960 gives false,
    // and onModelChanged then loads the picture again.
    return picture->pixmap().width() == display.width && picture->pixmap().height() == display.height;
}

void WorkWidget::setPicture(const QImage& picture)
{
    InfraredDiagram* diagram = m_ui.m_pInfraredDiagram;
    if (!diagram || !diagram->scene())
        return;
    // The picture is set before the view is turned and fitted, because the fit has to work with
    // the new picture's size. The scene rectangle follows from the same angle and size.
    diagram->setImage(picture);
    // The scale field of the resolution record is used as the turning angle; without a material
    // the angle is 0.
    const float angle = hasCurrentMaterial() ? m_materialModel->getImageResolution().scale : 0.0f;
    diagram->rotateAndFit(angle);
    diagram->scene()->fitSceneRect(angle, picture.width(), picture.height());
}

void WorkWidget::updateFromModel()
{
    // These two run before the null check because they test the model themselves; without a model
    // the first one hides the colour bar.
    refreshPaletteBar();
    refreshRuleColors();
    if (!m_materialModel)
        return;
    updateInspectorBars();
    // An empty model is handled like type 1: back to browsing, with no difference lines, table or
    // diagnosis bar to refresh.
    const int32_t type = m_materialModel->isEmpty() ? 1 : m_materialModel->materialType();
    if (type == 1) {
        setWorkMode(0);
        return;
    }
    if (type == 4) {
        setWorkMode(0);
        // Type 4 also gives up the items in the scene, where type 1 just returns to browsing.
        if (DiagramScene* scene = m_ui.m_pInfraredDiagram->scene())
            scene->resetScene();
        return;
    }
    if (type == 2 || type == 3) {
        // Difference lines are rebuilt on each refresh of types 2 and 3, so a difference created,
        // edited or deleted in the model shows up here without an update of its own.
        reloadTempDiffItems();
        m_ui.m_pPseudoColorWidget->setReverseState(paletteToLibraryCode(m_materialModel->getPaletteType()),
                                                   int(m_materialModel->getPaletteOperateType()));
        addRuleInfoTable(m_ui.m_pInfraredDiagram->scene());
    }
    updateReDiagnoseBar();
}

// Uses the model without a null check; updateFromModel, its caller, has already returned when
// there is none.
void WorkWidget::updateReDiagnoseBar()
{
    ReDiagnoseMismatchedWidget* bar = m_ui.m_pReDiagnoseMismatchedWidget;
    if (TServer::mode() != 1 || m_materialModel->materialType() != 3 || TServer::launchedFrom() != 0)
        return;
    MaterialGroup* group = currentGroup();
    if (!group || group->takedIdCount() == 0)
        return;
    MaterialTakedManager* registry = ::findTakedManager();
    // The group's first material decides, not the one on display, and the bar is also given that
    // first material.
    TakedMaterial* first = registry ? registry->getTakedMaterial(group->materialIdAt(0)) : nullptr;
    // Gives null for a missing material as well as for one of another kind, and both end in hiding
    // the bar.
    const auto* offline = dynamic_cast<const IRTakedMaterial*>(first);
    if (offline) {
        // The first word of the offline record is the diagnosis check; the two levels are
        // the camera's and the program's.
        const OfflineExtraData data = offline->getOfflineData();
        // With the check word at 1, stored level 2 against level 3 shows the bar, while 3 against
        // 3 hides it.
        if (data.word0 == 1 && data.storedDiagnosisLevel != data.diagnosisLevel) {
            bar->setTakedMaterial(first);
            bar->show();
            return;
        }
    }
    bar->hide();
}

// Fills the bar from the model, or clears its values when the material has no temperatures to
// show. It works without a model too, so callers need no check.
void WorkWidget::refreshPaletteBar()
{
    PseudoColorBarWidget* bar = m_ui.m_pPseudoColorWidget;
    if (!hasCurrentMaterial() || m_materialModel->materialType() == 4) {
        bar->hide();
        bar->setMaxTemp(0);
        bar->setMinTemp(0);
        bar->setPseudoColorMode(PseudoColorMode(0));
        return;
    }
    if (!m_materialModel->getCapability().byRadiometric2) {
        bar->setPseudoColorMode(PseudoColorMode(0));
        bar->setMaxTemp(0);
        bar->setMinTemp(0);
        return;
    }
    // onTempRangeChanged also hides the slider tips and ends editing in them; for change type 8
    // the range and the tips are left as they are.
    if (m_materialModel->getChangeType() != 8)
        onTempRangeChanged();
    if (dynamic_cast<IRTakedMaterial*>(m_materialModel->getTakedMaterial())) {
        // The manual buttons follow the material's own AGC flag, so they are set anew on each
        // refresh.
        bar->setManualButtonsVisible(m_materialModel->getImageProcessParam().agcFlag != 0);
        bar->update();
    }
    bar->setColorBarPixmap(QPixmap::fromImage(m_materialModel->getPseudoColorQImage()));
    bar->show();
}

void WorkWidget::refreshRuleColors()
{
    if (!hasCurrentMaterial() || !m_materialModel->getCapability().byCapability1)
        return;
    const RuleInfos infos = m_materialModel->getRuleInfos();
    const RuleResults results = m_materialModel->getRuleResults();
    // The alarm colour is read from the settings at the first alarming rule and reused for the
    // rest, so a picture without alarms costs no settings access.
    QColor alarmColor;
    bool alarmRead = false;
    for (MeasureItem* item : m_ui.m_pInfraredDiagram->measureItems()) {
        // Temperature differences are numbered separately, so their ids must not be looked up
        // among the ordinary rules.
        if (item->isArit())
            continue;
        const auto info = infos.find(uint32_t(item->ruleId()));
        const auto result = results.find(uint32_t(item->ruleId()));
        // An item needs both its rule and a result to be coloured; until then it keeps the pen it
        // has.
        if (info == infos.end() || result == results.end())
            continue;
        if (result->second.bAlarm) {
            if (!alarmRead) {
                alarmColor = AccessibilitySetting().ruleAlarmColor();
                alarmRead = true;
            }
            item->setPenColor(alarmColor);
        } else {
            // fromRgb ignores the alpha part, so a stored 0x80FF0000 is drawn as opaque red.
            item->setPenColor(QColor::fromRgb(QRgb(info->second.iColor)));
        }
    }
}

// Picks the ends of the colour bar by the range setting: 1 takes the measured extremes of the
// whole picture, 0 the camera's range, and another value leaves the bar untouched. It also runs
// straight from the settings signal, so it checks the model itself.
void WorkWidget::onTempRangeChanged()
{
    if (!m_materialModel)
        return;
    const RuleResult global = m_materialModel->getGlobalRuleResult();
    const TemperaturePair camera = m_materialModel->getCameraTempRange();
    const TemperaturePair agc = m_materialModel->getTempRange();
    const int agcMode = m_materialModel->isEmpty() ? 1 : m_materialModel->getAgcMode();
    const int relevance = int(InternationalSetting().tempRangeRelev());
    double upper = 0;
    double lower = 0;
    if (relevance == 1) {
        upper = global.fMaxTemp;
        lower = global.fMinTemp;
        if (std::isnan(upper) || std::isnan(lower))
            qDebug() << "04 AGC_ERROR: struThermResult.minTemp = " << global.fMinTemp
                     << ", struThermResult.minTemp = " << global.fMinTemp;
    } else if (relevance == 0) {
        upper = camera.high;
        lower = camera.low;
        if (std::isnan(upper) || std::isnan(lower))
            qDebug() << "04 AGC_ERROR: imageTempRangePair = " << camera.low
                     << ", imageTempRangePair.second = " << camera.high;
    } else {
        return;
    }
    PseudoColorBarWidget* bar = m_ui.m_pPseudoColorWidget;
    // The AGC range is passed apart from the ends. With measured extremes of 20 and 36 and a
    // camera range of -20 to 150, setting 1 gives the ends 36 and 20, setting 0 gives 150 and -20,
    // and the AGC pair is the same in both cases.
    bar->updateTempRange(upper, lower, agc.high, agc.low);
    bar->setAgcMode(agcMode);
    // An open tip belongs to the range before the update, so both are hidden and their editing is
    // ended.
    bar->upperTip()->hide();
    bar->lowerTip()->hide();
    bar->upperTip()->onSetEditFouse(false);
    bar->lowerTip()->onSetEditFouse(false);
}

void WorkWidget::onWindowSizeChange()
{
    if (!hasCurrentMaterial() || !m_materialModel->getCapability().byCapability1)
        return;
    for (MeasureItem* item : m_ui.m_pInfraredDiagram->measureItems()) {
        if (!item->isArit())
            continue;
        for (QGraphicsItem* child : item->childItems()) {
            // The line may have other child items, and the static cast below is valid for text
            // items only.
            if (child->type() != TextItem::Type)
                continue;
            auto* label = static_cast<TextItem*>(child);
            // The text stays the same; setting it again and calling relayout fits the label to the
            // new window size.
            label->setText(label->text(), label->alignment());
            label->relayout();
        }
    }
    // The table is laid out shortly afterwards, once the resize has been worked through. With this
    // widget as context the call is dropped if the widget is destroyed first.
    QTimer::singleShot(10, this, [this] { addRuleInfoTable(m_ui.m_pInfraredDiagram->scene()); });
}

void WorkWidget::repaintAllRuleInfo()
{
    addRuleInfoTable(m_ui.m_pInfraredDiagram->scene());
}

// ---- the page's rule items ----

void WorkWidget::addRuleItems(QGraphicsScene* scene)
{
    // The scene is a parameter, so the rules can also be drawn on a scene other than the one shown
    // here. A scene of another class becomes null in the cast.
    addPageRuleItems(qobject_cast<DiagramScene*>(scene), m_materialModel, m_paramSettingModel);
}

void WorkWidget::addTempDiffItems(QGraphicsScene* scene)
{
    // The pen colour comes from the scene shown here even when the target is another one, so the
    // lines look the same in both.
    const DiagramScene* own = m_ui.m_pInfraredDiagram->scene();
    addPageTempDiffItems(qobject_cast<DiagramScene*>(scene), m_materialModel, m_paramSettingModel,
                         own ? own->rulePenColor() : QColor());
}

void WorkWidget::reloadTempDiffItems()
{
    DiagramScene* scene = m_ui.m_pInfraredDiagram->scene();
    reloadPageTempDiffItems(scene, m_materialModel, m_paramSettingModel, scene ? scene->rulePenColor() : QColor());
}

void WorkWidget::refitRuleItems()
{
    refitPageRuleItems(m_ui.m_pInfraredDiagram->scene(), m_materialModel, m_paramSettingModel);
}

void WorkWidget::addRuleInfoTable(QGraphicsScene* scene)
{
    addPageRuleInfoTable(qobject_cast<DiagramScene*>(scene), m_materialModel, m_paramSettingModel);
}

void WorkWidget::reloadRuleItems()
{
    InfraredDiagram* diagram = m_ui.m_pInfraredDiagram;
    DiagramScene* scene = diagram->scene();
    if (!scene)
        return;
    // Clearing and adding items here repeats what the model already holds. Without the blocker the
    // diagram would report it as rules deleted and inserted by the user.
    const QSignalBlocker blocker(diagram);
    scene->clearMeasureItems();
    if (hasCurrentMaterial())
        addRuleItems(scene);
}

// ---- model changes ----

void WorkWidget::onModelChanged(const QObject* /*pSender*/)
{
    if (!m_materialModel)
        return;
    const uint32_t change = m_materialModel->getChangeType();
    // setPicture also fits the view again, so it is kept to change types 7 and 8 and to a picture
    // of the wrong size; other changes leave the view as the user set it.
    if (change == 7 || change == 8 || !showsDisplayPictureSize()) {
        setPicture(m_materialModel->getDisplayQImage());
        // Item positions are in picture pixels, so they have to be fitted again whenever the
        // picture may have another size.
        refitRuleItems();
    }
    {
        // updateFromModel can call setWorkMode, which emits signalWorkModeChanged; the blocker
        // keeps such signals from going out in answer to a model change. onParamSettingInited
        // calls it without a blocker, so listeners do hear of the mode there.
        const QSignalBlocker blocker(this);
        updateFromModel();
    }
    m_ui.label_picName->setText(m_materialModel->getFileName());
}

// The order matters: first the picture, then the items that lie in its pixels, and last the
// refresh, which colours those items and adds difference lines and table.
void WorkWidget::onParamSettingInited()
{
    if (m_materialModel)
        setPicture(m_materialModel->getDisplayQImage());
    reloadRuleItems();
    updateFromModel();
}

// ---- selection and deletion ----

void WorkWidget::onRulesSelected()
{
    QList<MeasureItem*> items = m_ui.m_pInfraredDiagram->selectedMeasureItems();
    const DiagramScene* scene = m_ui.m_pInfraredDiagram->scene();
    // A rubber item exists while a shape is being drawn, and selection changes during that time
    // are side effects of drawing. At other times an empty list is sent too, which tells listeners
    // that nothing is selected any more.
    if (scene && scene->rubberItem()) {
        qDebug() << "is Painting, dont emit!";
        return;
    }
    emit signalRulesSelected(items);
}

void WorkWidget::onDeleteRule(bool)
{
    DiagramScene* scene = m_ui.m_pInfraredDiagram->scene();
    if (!scene)
        return;
    for (MeasureItem* item : scene->selectedMeasureItems())
        scene->removeMeasureItem(item);
}

// With several differences selected the first one counts, so deleting and editing from the menu
// act on one at a time. Null when none is selected.
MeasureItem* WorkWidget::firstSelectedAritItem() const
{
    for (MeasureItem* item : m_ui.m_pInfraredDiagram->selectedMeasureItems()) {
        if (item->isArit())
            return item;
    }
    return nullptr;
}

// Reports the id and leaves the line in the picture; it goes when the model has dropped the
// difference and updateFromModel rebuilds the lines.
void WorkWidget::onDeleteDeltaRule(bool)
{
    if (MeasureItem* item = firstSelectedAritItem())
        emit signalAritRuleDeleted(muint32(item->ruleId()));
}

void WorkWidget::onEditDeltaRuleAttr(bool)
{
    if (MeasureItem* item = firstSelectedAritItem())
        editTempDiffRule(item->ruleId());
}

// ---- temperature differences ----

void WorkWidget::createTempDiffRule()
{
    if (!hasCurrentMaterial() || !m_materialModel->getCapability().byCapability2)
        return;
    // The id is fetched before the dialog, which needs it; a negative one means that none is
    // available, and the dialog does not open.
    const int32_t id = m_materialModel->getNextArithmeticRuleId();
    if (id < 0)
        return;
    TempDiffDialog dialog(m_materialModel, this, id);
    // 1 is QDialog's accepted result; a cancelled dialog ends here without a signal, so the rules
    // stay as they were.
    if (dialog.exec() != 1)
        return;
    ArithmeticRuleInfo param = dialog.arithmeticRuleParam();
    // Set after the dialog has been read, so a new difference starts with the flag at 1 whatever
    // the dialog returned. Editing passes the dialog's record on unchanged.
    param.byFlag = 1;
    emit signalCreateAritRule(muint32(id), param, ArithmeticKind_Difference);
}

// Opens the same dialog for an existing difference; accepting it sends the whole record under the
// same id as a change instead of a creation.
void WorkWidget::editTempDiffRule(int ruleId)
{
    if (!hasCurrentMaterial() || !m_materialModel->getCapability().byCapability2)
        return;
    if (m_materialModel->getNextArithmeticRuleId() < 0)
        return;
    TempDiffDialog dialog(m_materialModel, this, ruleId);
    if (dialog.exec() != 1)
        return;
    emit signalAritRuleParamChanged(muint32(ruleId), dialog.arithmeticRuleParam());
}

// ---- rule colours ----

void WorkWidget::selectRuleColor()
{
    DiagramScene* scene = m_ui.m_pInfraredDiagram->scene();
    if (!scene)
        return;
    SelecColorDialog dialog;
    AccessibilitySetting accessibility;
    {
        // Showing the current colour in the box is not a choice by the user, so the box must not
        // signal it.
        const QSignalBlocker blocker(dialog.ruleColorBox());
        dialog.setRuleColor(scene->rulePenColor());
    }
    dialog.setAlarmColor(accessibility.ruleAlarmColor());
    if (dialog.exec() != 1)
        return;
    const QColor color = dialog.ruleColor();
    // The scene's pen serves the rules drawn from now on and the setting keeps the choice. The
    // refresh at the end recolours alarming rules, while the others keep the colour stored with
    // them.
    scene->setRulePenColor(color);
    accessibility.setRuleColor(color.rgba());
    accessibility.setRuleAlarmColor(dialog.alarmColor());
    updateFromModel();
}

// ---- work modes ----

void WorkWidget::setWorkMode(int mode)
{
    // Sent before m_workMode and the diagram change, and also when the mode stays the same. A
    // listener should go by the argument, not by the widget's state.
    emit signalWorkModeChanged(mode);
    m_workMode = mode;
    InfraredDiagram* diagram = m_ui.m_pInfraredDiagram;
    // Indexed by the mode itself, so the first two entries are fillers for browsing and deleting:
    // mode 2 gives the point tool, mode 7 the rectangle. The order of the entries must follow the
    // mode numbers.
    static const int tools[] = {0, 0, DiagramScene::PointTool, DiagramScene::LineTool, DiagramScene::PolyLineTool,
                                DiagramScene::CircleTool, DiagramScene::EllipseTool, DiagramScene::RectTool,
                                DiagramScene::PolygonTool};
    if (mode == 1) {
        diagram->setWorkMode(DiagramScene::DeleteMode);
    } else if (isDrawingMode(mode)) {
        diagram->setWorkMode(DiagramScene::DrawingMode);
        diagram->setDrawTool(tools[mode]);
    } else {
        // Browse: hand dragging only when zoomed in; a half-drawn shape goes.
        diagram->setWorkMode(DiagramScene::NormalMode);
    }
}

// ---- full screen ----

void WorkWidget::toggleFullScreen()
{
    if (isFullScreen()) {
        leaveFullScreen();
    } else {
        // showFullScreen works on windows, so the embedded widget is made one first. Changing the
        // window flags hides the widget, which is why a show call must follow.
        setWindowFlags(Qt::Window);
        showFullScreen();
    }
}

// The flag puts the widget back into its parent; the flag change hides it, and showNormal brings
// it back in its normal state.
void WorkWidget::leaveFullScreen()
{
    setWindowFlags(Qt::SubWindow);
    showNormal();
}

void WorkWidget::onFullScreenMode(bool)
{
    toggleFullScreen();
}

void WorkWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // While drawing, a double click belongs to the shape and must not switch the view. An empty
    // page has nothing to enlarge.
    if (hasCurrentMaterial() && !isDrawingMode(m_workMode))
        toggleFullScreen();
    QWidget::mouseDoubleClickEvent(event);
}

void WorkWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        leaveFullScreen();
    // Keys are accepted whether used or not, so they do not travel on to the parent widget.
    event->accept();
}

void WorkWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
}

bool WorkWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The switch and compare buttons keep their fixed sizes: a style sheet's minimum button
    // width, applied as the button is polished (after its polish event), would let the layout
    // narrow them until their texts are cut. Their sizes are set again once that is done.
    const bool restyled = event->type() == QEvent::Polish || event->type() == QEvent::StyleChange;
    if (restyled && (watched == m_ui.pushButton_front || watched == m_ui.pushButton_back || watched == m_ui.pushButton_com)) {
        // The button could be deleted before the timer fires; the guarded pointer is then null and
        // the call does nothing.
        QPointer<QWidget> button = static_cast<QWidget*>(watched);
        const QSize size = watched == m_ui.pushButton_com ? QSize(120, 32) : QSize(96, 32);
        QTimer::singleShot(0, this, [button, size] {
            if (button)
                button->setFixedSize(size);
        });
    }
    // The event is only watched, never consumed, so the button still handles its own restyling.
    return QWidget::eventFilter(watched, event);
}

void WorkWidget::paintEvent(QPaintEvent*)
{
    // Qt does not draw a style sheet's background for a plain QWidget subclass; painting the
    // widget primitive makes the sheet take effect here.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

// ---- line hover marker ----

void WorkWidget::onPointInLineBeHovered(mint32 iRuleID, muint32 iIndexOfPointInLine)
{
    if (!hasCurrentMaterial())
        return;
    const QList<MeasureItem*> selected = m_ui.m_pInfraredDiagram->selectedMeasureItems();
    // The marker goes to the first selected item only, and only if it is the rule the chart speaks
    // of; a late signal for another rule is dropped.
    if (selected.isEmpty() || selected.first()->ruleId() != iRuleID)
        return;
    MeasureItem* item = selected.first();
    const RuleResult result = m_materialModel->getRuleResult(uint32_t(iRuleID));
    // The points are missing for a rule without a line result, and the index may come from a chart
    // of an older, longer line, so both are checked before the access.
    if (!result.spLinePoints || iIndexOfPointInLine >= result.spLinePoints->size())
        return;
    const RulePoint point = (*result.spLinePoints)[iIndexOfPointInLine];
    const MaterialSize size = m_materialModel->getDisplayImageSize();
    // Line points are kept in per mille of the picture, so 500 lies about halfway across whatever
    // its size. The item needs pixels of the display picture.
    const QPointF pixel = permilleCentre(int32_t(point.x), int32_t(point.y), size.width, size.height);
    if (item->type() == kLineItemType)
        static_cast<LineMeasureItem*>(item)->setHoverPoint(pixel);
    else if (item->type() == kPolyLineItemType)
        static_cast<PolyLineMeasureItem*>(item)->setHoverPoint(pixel);
    item->update();
}

// Searches the items in the picture instead of the selection, because the selection may have moved
// on since the marker was set and it would otherwise stay behind.
void WorkWidget::onPointBeHiden(mint32 iRuleID)
{
    for (MeasureItem* item : m_ui.m_pInfraredDiagram->measureItems()) {
        if (item->ruleId() != iRuleID)
            continue;
        if (item->type() == kLineItemType)
            static_cast<LineMeasureItem*>(item)->clearHoverPoint();
        else if (item->type() == kPolyLineItemType)
            static_cast<PolyLineMeasureItem*>(item)->clearHoverPoint();
        else
            continue;
        item->update();
    }
}

// ---- position read-out ----

QString WorkWidget::temperatureTextAt(const QPointF& scenePos, MeasureItem*) const
{
    if (!hasCurrentMaterial())
        return QString();
    double temperature = 0;
    int state = 0;
    // The pixel the point lies in (rounding would read the right or lower neighbour from the
    // middle of a pixel on, as a zoomed picture shows).
    const QPoint pixel(int(std::floor(scenePos.x())), int(std::floor(scenePos.y())));
    // Flooring also matters left of and above the picture: -0.3 becomes -1, outside, where a plain
    // cast would give 0 and read the edge pixel. If the model has no value there, the read-out
    // stays empty.
    if (!m_materialModel->getTemperatureAt(temperature, state, pixel))
        return QString();
    // The unit is read at each call, so a changed setting applies from the next mouse move on.
    const int unit = int(InternationalSetting().tempUnit());
    return temperatureValueText(float(temperature), state, unit) + temperatureUnitSymbol(unit);
}

// ---- previous, next and compare ----

void WorkWidget::onUpdateSwitchBtns(QPair<int, int>, QPair<int, int> pairCur)
{
    MaterialGroup* group = currentGroup();
    if (pairCur.first != 0 && group) {
        // The index counts from 1. In a group of five, index 1 enables just the next button, index
        // 5 just the previous one, and index 3 both.
        m_currentIndex = pairCur.second;
        m_ui.pushButton_front->setEnabled(m_currentIndex > 1);
        m_ui.pushButton_back->setEnabled(m_currentIndex < int(group->takedIdCount()));
        m_ui.label_groupName->setText(group->getName());
        return;
    }
    m_ui.pushButton_front->setEnabled(false);
    m_ui.pushButton_back->setEnabled(false);
}

void WorkWidget::onSwitchBtnClicked()
{
    MaterialGroup* group = currentGroup();
    // The group may have gone since the buttons were enabled; they are then switched off and no
    // change is requested.
    if (!group) {
        m_ui.pushButton_front->setEnabled(false);
        m_ui.pushButton_back->setEnabled(false);
        return;
    }
    const int previous = m_currentIndex;
    if (sender() == m_ui.pushButton_front)
        --m_currentIndex;
    else if (sender() == m_ui.pushButton_back)
        ++m_currentIndex;
    // The index is kept from going below 0. The button states set here last until
    // onUpdateSwitchBtns sets them again from the position it is given.
    if (m_currentIndex <= 0) {
        m_currentIndex = 0;
        m_ui.pushButton_front->setEnabled(false);
    } else {
        m_ui.pushButton_front->setEnabled(true);
    }
    m_ui.pushButton_back->setEnabled(m_currentIndex < int(group->takedIdCount()));
    // Both positions go along, since the material itself is switched by the receiver: the next
    // button pressed at 3 sends 3 and 4.
    emit signalSwitchCurMaterial(previous, m_currentIndex);
}

void WorkWidget::showCompare()
{
    QCompareDialog dialog(m_currentIndex, qobject_cast<PictureGroupModel*>(m_groupModel.data()), this);
    // The dialog is built before it is known to be needed, because it works out the phases to
    // compare. With none it is never shown, and a message appears instead.
    if (dialog.phaseCount() != 0) {
        dialog.exec();
        return;
    }
    // One message is kept while it is open, so repeated clicks reuse it instead of piling up new
    // ones.
    if (!m_compareMessage) {
        m_compareMessage = new BrixControl::CNomalMessage(this);
        m_compareMessage->setObjectName(QStringLiteral("compareMessage"));
        connect(m_compareMessage, &BrixControl::CNomalMessage::nomalMessageClose, this, [this] {
            // The message is still emitting its own signal here, so it is deleted later from the
            // event loop. Clearing the pointer lets the next click create a new one.
            if (m_compareMessage)
                m_compareMessage->deleteLater();
            m_compareMessage = nullptr;
        });
    }
    if (!m_compareMessage) {
        qWarning() << "pNomalMessage is null.";
        return;
    }
    m_compareMessage->setCloseEable(true);
    m_compareMessage->setMsgText(classText("UnabletocomparenMsg"));
    m_compareMessage->setState(1);
    const QWidget* top = window();
    const QPoint topLeft = top->mapToGlobal(QPoint(0, 0));
    // The size has to be fitted to the text before the width is used for centring. A window at x
    // 100, 1000 wide, with a message 300 wide puts it at 100 + 350 = 450, and 64 pixels below the
    // window's top.
    m_compareMessage->adjustSize();
    m_compareMessage->customMove(QPoint(topLeft.x() + (top->width() - m_compareMessage->width()) / 2, topLeft.y() + 64));
    m_compareMessage->show();
}

} // namespace Tarvik
