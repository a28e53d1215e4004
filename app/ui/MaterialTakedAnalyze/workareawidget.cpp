/*
 * Puts the thumbnail strip beside the picture and the chart panel under it, and stands between
 * these children and the models. Actions on the picture arrive as signals of the work widget and
 * leave as signals of this one, while selections and data changes come back through slots. The
 * constructor builds the form, resetWorkArea makes the connections and the setters bind the
 * models; the handlers here test the material model before they use it. Message, notification and
 * progress windows are made on first need, and their pointers return to null when they close.
 */
#include "app/ui/MaterialTakedAnalyze/workareawidget.h"

#include "app/control/analysis/control/AisrSignalSender.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"
#include "app/ui/MaterialTakedAnalyze/savedfolderlink.h"
#include "app/ui/MaterialTakedAnalyze/workwidget.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitem.h"
#include "app/ui/publicWidget/PublicChartWidget/publicchartwidget.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "app/ui/publicWidget/ruleSetting/rulesettingdialog.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

// Looks a key up in this class's translation context. A key without a translation comes back
// unchanged, so the key itself would be shown.
QString text(const char* key)
{
    return QCoreApplication::translate("Tarvik::WorkAreaWidget", key);
}

} // namespace

// ---- form ----

void Ui_WorkAreaWidgetClass::setupUi(QWidget* WorkAreaWidgetClass)
{
    if (WorkAreaWidgetClass->objectName().isEmpty())
        WorkAreaWidgetClass->setObjectName(QStringLiteral("WorkAreaWidgetClass"));
    WorkAreaWidgetClass->resize(998, 730);
    WorkAreaWidgetClass->setStyleSheet(QString());
    horizontalLayout = new QHBoxLayout(WorkAreaWidgetClass);
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(11, 11, 11, 11);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // Replaces the margins of 11 set just above, so the children reach the edges of the area.
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    pThumbnail = new ThumbnailWidget(WorkAreaWidgetClass);
    pThumbnail->setObjectName(QStringLiteral("pThumbnail"));
    // The strip is at most 177 pixels wide; 16777215 is Qt's largest widget size and leaves the
    // height unlimited.
    pThumbnail->setMaximumSize(QSize(177, 16777215));
    horizontalLayout->addWidget(pThumbnail);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setSpacing(0);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pWorkWidget = new WorkWidget(WorkAreaWidgetClass);
    m_pWorkWidget->setObjectName(QStringLiteral("m_pWorkWidget"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    // Carried over from the widget's present policy, because setSizePolicy replaces the whole
    // policy and would otherwise lose the flag.
    policy.setHeightForWidth(m_pWorkWidget->sizePolicy().hasHeightForWidth());
    m_pWorkWidget->setSizePolicy(policy);
    m_pWorkWidget->setStyleSheet(QString());
    verticalLayout->addWidget(m_pWorkWidget);
    publicChartWidget = new PublicChartWidget(WorkAreaWidgetClass);
    publicChartWidget->setObjectName(QStringLiteral("publicChartWidget"));
    publicChartWidget->setMinimumSize(QSize(0, 255));
    // The chart panel lays out its own charts; the empty layout goes only on a panel without one.
    if (!publicChartWidget->layout()) {
        verticalLayout_2 = new QVBoxLayout(publicChartWidget);
        verticalLayout_2->setSpacing(6);
        verticalLayout_2->setContentsMargins(0, 0, 0, 0);
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    }
    verticalLayout->addWidget(publicChartWidget);
    // Picture and chart share the height two to one, but the chart's minimum goes first: at a
    // height of 730 a third is about 243, so the chart gets its 255. While the chart is hidden the
    // picture takes the full height.
    verticalLayout->setStretch(0, 2);
    verticalLayout->setStretch(1, 1);
    horizontalLayout->addLayout(verticalLayout);
    retranslateUi(WorkAreaWidgetClass);
}

void Ui_WorkAreaWidgetClass::retranslateUi(QWidget* WorkAreaWidgetClass)
{
    WorkAreaWidgetClass->setWindowTitle(QCoreApplication::translate("WorkAreaWidgetClass", "WorkAreaWidget"));
}

// ---- construction and binding ----

WorkAreaWidget::WorkAreaWidget() : QWidget(nullptr)
{
    // Registration by name lets these types travel through queued connections, which must copy the
    // arguments.
    qRegisterMetaType<RuleInfo>("RuleInfo");
    qRegisterMetaType<RuleTypeEnum>("RuleTypeEnum");
    qRegisterMetaType<QList<muint32>>("QList<muint32>");
    m_ui.setupUi(this);
    // Runs after setupUi because it finds the children by the object names given there.
    QMetaObject::connectSlotsByName(this);
}

WorkAreaWidget::~WorkAreaWidget()
{
    // Deleting a child takes it off its parent's list, so the base destructor does not delete it
    // again. A null pointer is fine here.
    delete m_message;
}

// Brings the empty area to its starting state and connects the children. Call it once per widget:
// the connections are plain ones, so a second call would make each signal arrive twice.
void WorkAreaWidget::resetWorkArea(QWidget*)
{
    WorkWidget* work = m_ui.m_pWorkWidget;
    work->initContextMenu();
    m_ui.publicChartWidget->hide();
    work->clearView();
    emit signalReset();
    m_ui.horizontalLayout->setAlignment(Qt::AlignLeft);
    m_ui.pThumbnail->setScrollSynchronized();
    // The cursor never jumps: the snap always answers the null point.
    work->infraredDiagram()->setCursorPointProvider([](const QPointF&, MeasureItem*) { return QPointF(0, 0); });

    ThumbnailWidget* thumbnails = m_ui.pThumbnail;
    connect(thumbnails, &ThumbnailWidget::signalFilesBeDragedIn, this, &WorkAreaWidget::signalFilesBeDragIn);
    connect(work, &WorkWidget::signalFilesBeDragedInWork, this, &WorkAreaWidget::signalFilesBeDragIn);
    connect(work, &WorkWidget::signalRuleDeleted, this, &WorkAreaWidget::onRuleDeleted);
    connect(work, &WorkWidget::signalAritRuleDeleted, this, [this](muint32 id) { emit signalRemoveAritRule(int(id)); });
    connect(work, qOverload<MeasureItem*>(&WorkWidget::signalRuleInsert), this,
            qOverload<MeasureItem*>(&WorkAreaWidget::onRuleInsert));
    connect(work, qOverload<QList<MeasureItem*>>(&WorkWidget::signalRuleInsert), this,
            qOverload<QList<MeasureItem*>>(&WorkAreaWidget::onRuleInsert));
    connect(work, &WorkWidget::signalRulePositionModified, this, &WorkAreaWidget::onRulePostionModified);
    connect(work, &WorkWidget::signalRulesSelected, this,
            [this](QList<MeasureItem*>& items) { onRulesSelected(items); });
    connect(work, &WorkWidget::signalSettingRule, this, &WorkAreaWidget::onSettingRule);
    connect(work, &WorkWidget::signalROISelected, this, &WorkAreaWidget::onROIDeal);
    connect(work, &WorkWidget::signalGlobalRuleSetting, this, &WorkAreaWidget::onGlobalRuleSetting);
    connect(work, &WorkWidget::signalWorkModeChanged, this, &WorkAreaWidget::signalWorkModeChanged);
    connect(this, &WorkAreaWidget::signalPointInLineBeHovered, work, &WorkWidget::onPointInLineBeHovered);
    connect(this, &WorkAreaWidget::signalPointBeHiden, work, &WorkWidget::onPointBeHiden);
    connect(work, &WorkWidget::signalExportTempMetrixCSV, this, &WorkAreaWidget::onExportRuleTempMetricCSV);
    if (FileListScene* strip = thumbnails->fileListScene())
        connect(strip, &FileListScene::signalItemChanged, work, &WorkWidget::onUpdateSwitchBtns);
}

// A null model is ignored and the bound one stays. The area holds a bare pointer and does not own
// the model.
void WorkAreaWidget::setMaterialModel(MainTakedMaterialModel* model)
{
    if (!model)
        return;
    // Cutting this model's links first means that binding the same model again leaves one
    // connection, not two. It also drops links from the model to this widget that were made
    // elsewhere.
    disconnect(model, nullptr, this, nullptr);
    // Otherwise an earlier model that becomes empty would still clear the view of the new one.
    if (m_materialModel && m_materialModel != model)
        disconnect(m_materialModel, nullptr, this, nullptr);
    m_materialModel = model;
    connect(model, qOverload<const QObject*>(&MainTakedMaterialModel::signalModelDataChanged), this,
            &WorkAreaWidget::onDataChanged);
    m_ui.m_pWorkWidget->setMainTakedMaterialModel(model);
}

void WorkAreaWidget::setParamSettingModel(ParamSettingModel* model)
{
    if (!model)
        return;
    m_paramModel = model;
    m_ui.m_pWorkWidget->setParamSettingModel(model);
}

// Null is ignored, so the last group stays current. nextRuleName reads it to build names in mode
// 1.
void WorkAreaWidget::setCurrentGroup(MaterialGroup* group)
{
    if (group)
        m_currentGroup = group;
}

ThumbnailWidget* WorkAreaWidget::thumbnailWidget() const
{
    return m_ui.pThumbnail;
}

WorkWidget* WorkAreaWidget::workWidget() const
{
    return m_ui.m_pWorkWidget;
}

PublicChartWidget* WorkAreaWidget::publicChartWidget() const
{
    return m_ui.publicChartWidget;
}

// Announces the current thumbnail again, as if it had just been chosen, so that listeners load it
// once more. Without a current item nothing happens.
void WorkAreaWidget::emitFileItemChanged()
{
    FileListScene* strip = m_ui.pThumbnail->fileListScene();
    if (!strip || strip->fileListItems().isEmpty() || !strip->currentItem())
        return;
    // The suspension is lifted before the signal goes out, so it is already over when the
    // receivers run.
    AisrSignalSender::getInstance()->setSuspended(false);
    const FileListItem* current = strip->currentItem();
    // The strip's own signal is sent from here, with the pair 0, 0 in the place of the previous
    // item.
    emit strip->signalItemChanged(qMakePair(0, 0), qMakePair(current->groupKey(), current->materialIndex()));
}

void WorkAreaWidget::clearWorkArea()
{
    m_ui.publicChartWidget->hide();
    m_ui.m_pWorkWidget->clearView();
    emit signalReset();
}

// Returns the id of the first selected item, or 0 without a selection. Zero is also the id under
// which onGlobalRuleSetting reports the global rule, so callers must not take it for a drawn rule.
muint32 WorkAreaWidget::selectedRuleId() const
{
    InfraredDiagram* diagram = m_ui.m_pWorkWidget->infraredDiagram();
    if (!diagram)
        return 0;
    const QList<MeasureItem*> selected = diagram->selectedMeasureItems();
    return selected.isEmpty() ? 0 : muint32(selected.first()->ruleId());
}

bool WorkAreaWidget::hasCurrentFileItem() const
{
    const FileListScene* strip = m_ui.pThumbnail->fileListScene();
    return strip && strip->currentItem();
}

// The gate for creating, moving and measuring rules: a model must be bound, hold a picture and
// report material type 2 or 3.
bool WorkAreaWidget::hasRadiometricMaterial() const
{
    if (!m_materialModel || m_materialModel->isEmpty())
        return false;
    const int32_t type = m_materialModel->materialType();
    return type == 2 || type == 3;
}

// The kinds whose insertion, move or deletion sends signalReSetDiagnos.
bool WorkAreaWidget::isPointLineOrRectangleType(int32_t type)
{
    return type == RuleType_Point || type == RuleType_Line || type == RuleType_Rectangle;
}

bool WorkAreaWidget::isPointLineOrRectangle(int id) const
{
    return m_materialModel && !m_materialModel->isEmpty() &&
           isPointLineOrRectangleType(m_materialModel->getRuleType(uint32_t(id)));
}

// ---- deletion and selection ----

void WorkAreaWidget::onRuleDeleted(QList<int> itemId)
{
    // The kinds are looked up before signalRemoveRule goes out, because afterwards the model may
    // no longer know the ids. One matching rule in the list is enough.
    bool diagnosed = false;
    for (int id : itemId)
        diagnosed = diagnosed || isPointLineOrRectangle(id);
    emit signalRemoveRule(itemId);
    if (diagnosed)
        emit signalReSetDiagnos();
}

// Passes the first selected item on as either a rule or an arithmetic rule, and clears the other
// kind with 0 or -1. The clearing signal goes first: mirrorSelection drops the whole selection on
// such a value, so sent last it could undo the new choice.
void WorkAreaWidget::onRulesSelected(QList<MeasureItem*> lst)
{
    if (!hasCurrentFileItem())
        return;
    if (lst.isEmpty()) {
        emit signalSelectRule(0);
        emit signalSelectAritRule(-1);
        return;
    }
    MeasureItem* first = lst.first();
    if (!first)
        return;
    if (first->isArit()) {
        emit signalSelectRule(0);
        emit signalSelectAritRule(first->ruleId());
        return;
    }
    emit signalSelectAritRule(-1);
    // Ids from 100 up are not announced as rules. The unsigned cast catches negative ids too,
    // since -1 becomes 4294967295.
    if (muint32(first->ruleId()) < 100)
        emit signalSelectRule(muint32(first->ruleId()));
}

// Selects in the picture the item that was chosen elsewhere. The id alone is not enough to find
// it, because a rule and an arithmetic rule may share one, so the arit flag must match as well.
// Without a match, clearWithoutMatch decides between dropping the selection and keeping it.
void WorkAreaWidget::mirrorSelection(bool arit, int ruleId, bool clearWithoutMatch)
{
    InfraredDiagram* diagram = m_ui.m_pWorkWidget->infraredDiagram();
    DiagramScene* scene = diagram ? diagram->scene() : nullptr;
    if (!scene)
        return;
    // The picture's signals stay blocked so that the selection does not travel back.
    const QSignalBlocker blocker(diagram);
    const QSignalBlocker sceneBlocker(scene);
    MeasureItem* match = nullptr;
    for (MeasureItem* item : scene->measureItems()) {
        if (item->isArit() == arit && item->ruleId() == ruleId) {
            match = item;
            break;
        }
    }
    if (match || clearWithoutMatch) {
        scene->clearSelection();
        if (match)
            match->setSelected(true);
    }
    // Called by hand because the blocked scene cannot announce its changed selection. The blockers
    // are still in force while it runs.
    scene->onSceneSelectionChanged();
}

// A selection that this widget sent out itself is ignored when it comes back. An id that no item
// carries, such as 0, clears the picture's selection.
void WorkAreaWidget::onRuleSelected(const QObject* pSender, muint32 uRuleId)
{
    if (pSender != this)
        mirrorSelection(false, int(uRuleId), true);
}

// Only -1 may clear here. Another id without an item leaves the selection as it is, so a rule just
// selected is not lost.
void WorkAreaWidget::onAritRuleSelected(const QObject* pSender, mint32 iRuleId)
{
    if (pSender != this)
        mirrorSelection(true, iRuleId, iRuleId == -1);
}

// ---- enhancement, export and settings ----

void WorkAreaWidget::onROIDeal(bool bChecked)
{
    InfraredDiagram* diagram = m_ui.m_pWorkWidget->infraredDiagram();
    if (!diagram)
        return;
    const QList<MeasureItem*> selected = diagram->selectedMeasureItems();
    if (selected.isEmpty())
        return;
    MeasureItem* first = selected.first();
    first->applyAdornment(MeasureItem::EnhancementActionChecked, bChecked, QString());
    // Switching one item on switches the others off, so enhancement applies to one item at a time.
    // Switching off touches just the selected item.
    if (bChecked) {
        for (MeasureItem* item : diagram->measureItems()) {
            if (item != first && item->adornmentValue(MeasureItem::EnhancementActionVisible).toBool())
                item->applyAdornment(MeasureItem::EnhancementActionChecked, false, QString());
        }
    }
    // Sent for both states; the receiver gets the id and not the state.
    emit signalRoiDeal(muint32(first->ruleId()));
}

void WorkAreaWidget::onExportRuleTempMetricCSV()
{
    InfraredDiagram* diagram = m_ui.m_pWorkWidget->infraredDiagram();
    if (!diagram)
        return;
    const QList<MeasureItem*> selected = diagram->selectedMeasureItems();
    if (!selected.isEmpty())
        emit signalExportTempMetrixCSV(muint32(selected.first()->ruleId()));
}

// Edits the first selected rule in a modal dialog. It needs a picture whose capability allows it
// and a current thumbnail, and a result other than 1 changes nothing.
void WorkAreaWidget::onSettingRule()
{
    if (!m_materialModel || m_materialModel->isEmpty() || !m_materialModel->getCapability().byCapability1)
        return;
    InfraredDiagram* diagram = m_ui.m_pWorkWidget->infraredDiagram();
    const QList<MeasureItem*> selected = diagram ? diagram->selectedMeasureItems() : QList<MeasureItem*>();
    if (selected.isEmpty() || !hasCurrentFileItem())
        return;
    MeasureItem* item = selected.first();
    const int id = item->ruleId();
    RuleSettingDialog dialog(this);
    dialog.initParameterWidgets(m_materialModel, id);
    if (dialog.exec() != 1)
        return;
    const RuleSettingValues values = dialog.values();
    // Filled from the model first, so that number, geometry and switches, which the dialog values
    // below do not cover, keep their values.
    RuleInfo param = m_materialModel->getRuleInfo(uint32_t(id));
    param.strName = values.name.toStdString();
    // The record keeps 24 bits without alpha: 0xFF3366CC becomes 0x3366CC. The item's pen gets the
    // same colour directly, so the picture does not wait for the model.
    param.iColor = int32_t(values.colour & 0xFFFFFF);
    param.fEmissivity = values.emissivity;
    param.fDistance = values.distance;
    param.fReflectedTemp = values.reflectedTemperature;
    param.iAlarmType = values.alarmType;
    param.fAlarmThreshold = values.alarmThreshold;
    item->setPenColor(QColor::fromRgb(QRgb(values.colour)));
    emit signalRuleParamChanged(muint32(id), values.phase, param);
    emit signalReSetDiagnos();
}

// Edits the settings that new rules start from. Id 0 stands for the global rule, both for the
// dialog and in the signal.
void WorkAreaWidget::onGlobalRuleSetting()
{
    if (!m_materialModel || m_materialModel->isEmpty())
        return;
    RuleSettingDialog dialog(this);
    dialog.initParameterWidgets(m_materialModel, 0);
    dialog.SetTitle(text("GlobalRulePropertynTHuhGzCoq"));
    if (dialog.exec() != 1)
        return;
    const RuleSettingValues values = dialog.values();
    const MaterialCapability capability = m_materialModel->getCapability();
    RuleInfo param = m_materialModel->getGlobalRuleInfo();
    // The capability decides how much of the dialog counts. An offline picture takes the measuring
    // values as well, while a radiometric one takes just the name and the alarm; with neither flag
    // nothing is sent.
    if (capability.byOffline) {
        GlobalTempParam global = m_materialModel->getGlobalTempParam();
        param.strName = values.name.toStdString();
        param.fEmissivity = values.emissivity;
        param.fDistance = values.distance;
        param.fReflectedTemp = values.reflectedTemperature;
        param.iAlarmType = values.alarmType;
        param.fAlarmThreshold = values.alarmThreshold;
        global.emissivity = values.emissivity;
        global.distance = values.distance;
        global.reflectedTemp = values.reflectedTemperature;
        global.ambientTemp = values.ambientTemperature;
        global.humidity = values.humidity;
        // Ambient temperature and humidity are not copied into the rule record, so they go
        // straight to the material. This happens before the signal, so receivers that read the
        // material find the new values. A material of another class is passed over.
        if (auto* material = dynamic_cast<IRTakedMaterial*>(m_materialModel->getTakedMaterial()))
            material->setGlobalTempParam(global);
        emit signalRuleParamChanged(0, values.phase, param);
    } else if (capability.byRadiometric) {
        param.strName = values.name.toStdString();
        param.iAlarmType = values.alarmType;
        param.fAlarmThreshold = values.alarmThreshold;
        emit signalRuleParamChanged(0, values.phase, param);
    }
}

// ---- units, model changes and forwarding ----

void WorkAreaWidget::onLengthUnitChanged(InternationalSetting::MetricSystemEnum, InternationalSetting::MetricSystemEnum)
{
    if (!m_materialModel)
        return;
    // The change type is set before the signal because receivers can ask the model for it while
    // they run. The null sender matches no object, so a listener that skips its own changes does
    // not skip this one.
    m_materialModel->setChangeType(3);
    emit m_materialModel->signalModelDataChanged(static_cast<const QObject*>(nullptr));
}

void WorkAreaWidget::onAreaUnitChanged(InternationalSetting::AreaUnitEnum, InternationalSetting::AreaUnitEnum)
{
    if (m_materialModel) {
        m_materialModel->setChangeType(3);
        emit m_materialModel->signalModelDataChanged(static_cast<const QObject*>(nullptr));
    }
    // Called directly so that it also runs without a model, when no signal is sent; it then hides
    // the chart and clears the view.
    onDataChanged(nullptr);
}

void WorkAreaWidget::onTempUnitChanged(InternationalSetting::TempUnitEnum, InternationalSetting::TempUnitEnum)
{
    // Redraws from the model without announcing a data change, unlike the length and area units.
    m_ui.m_pWorkWidget->updateFromModel();
}

// Reacts only to a missing or emptied model. For a model that holds a picture it does nothing, so
// the signals sent on a change of unit leave this widget's view in place.
void WorkAreaWidget::onDataChanged(const QObject*)
{
    if (m_materialModel && !m_materialModel->isEmpty())
        return;
    m_ui.publicChartWidget->hide();
    m_ui.m_pWorkWidget->clearView();
    emit signalReset();
}

void WorkAreaWidget::onSetWorkMode(int workMode)
{
    m_ui.m_pWorkWidget->setWorkMode(workMode);
}

void WorkAreaWidget::onSetTempDiffRule()
{
    m_ui.m_pWorkWidget->createTempDiffRule();
}

void WorkAreaWidget::onChartBtnClicked(bool bVis)
{
    m_ui.publicChartWidget->setVisible(bVis);
    // The panel is made visible before its chart is refreshed; when it is hidden its models are
    // disabled instead.
    if (bVis)
        m_ui.publicChartWidget->refreshCurrentChart();
    else
        m_ui.publicChartWidget->disableModels();
}

void WorkAreaWidget::onShowHideThumbnail()
{
    // isHidden tells whether the strip itself was hidden. isVisible would also be false while a
    // parent is hidden, and the toggle would then go the wrong way.
    m_ui.pThumbnail->setVisible(m_ui.pThumbnail->isHidden());
}

// ---- messages ----

void WorkAreaWidget::onShowMessage(int state, QString message, bool closable)
{
    // One message box serves repeated calls: while it is open a new message replaces the state and
    // the text, and after closing the next call builds another.
    if (!m_message) {
        m_message = new BrixControl::CNomalMessage(this);
        m_message->setObjectName(QStringLiteral("workAreaMessage"));
        connect(m_message, &BrixControl::CNomalMessage::nomalMessageClose, this, [this] {
            // deleteLater, because this runs inside a signal of the box, which must outlive its
            // own handler. Clearing the pointer makes the next call create a new box.
            if (m_message)
                m_message->deleteLater();
            m_message = nullptr;
        });
        // A note of a written file links its folder.
        connect(m_message, &BrixControl::CNomalMessage::linkActivated, this, &revealSavedLink);
        m_message->setShadowIsShow(true);
    }
    m_message->setState(state);
    m_message->setMsgText(message);
    m_message->setCloseEable(closable);
    // The note is a child of the work area and drawn only inside it: it goes near the top of
    // the area itself, centred, never at the window's top where the title and the tool bar
    // above the area would cover it.
    constexpr int kNoteTop = 16;
    // Sized before it is placed, because the centring below uses its width. In an area 1000 wide a
    // note of 300 starts at 350; a note wider than the area starts at 0 instead of left of it.
    m_message->adjustSize();
    m_message->customMove(mapToGlobal(QPoint(qMax(0, (width() - m_message->width()) / 2), kNoteTop)));
    m_message->show();
}

// Shows a note in the lower right corner of the window. The dialog is reused while it is open, but
// its content frame is built anew for each call. filePath is used only when withPicture is set.
void WorkAreaWidget::showFileNotification(const QString& message, bool withPicture, const QString& filePath)
{
    const QWidget* top = window();
    if (!top)
        return;
    if (!m_notification) {
        m_notification = new BrixControl::CNotificationDlg(this);
        m_notification->setObjectName(QStringLiteral("m_pNotificationDlg"));
        connect(m_notification, &BrixControl::CNotificationDlg::notificationDlgClose, this, [this] {
            if (m_notification)
                m_notification->deleteLater();
            m_notification = nullptr;
        });
        m_notification->setFixedSize(320, 200);
        m_notification->setShadowIsShow(true);
    }
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("notificationFrame"));
    auto* grid = new QGridLayout(frame);
    if (withPicture) {
        // A picture that cannot be read (0 x 0) gets no picture label; the link still shows.
        const QImage picture(filePath);
        if (!picture.isNull() && picture.width() > 0 && picture.height() > 0) {
            auto* pictureLabel = new BrixControl::CLabel(frame);
            pictureLabel->setObjectName(QStringLiteral("notificationPicture"));
            pictureLabel->setStyleSheet(QStringLiteral("background:#1A1F26;"));
            pictureLabel->setAlignment(Qt::AlignCenter);
            const float ratio = float(picture.width()) / float(picture.height());
            // The longer side is fixed and the other follows the ratio: 800 x 400 becomes 160 x
            // 80, and 400 x 800 becomes 55 x 110. A square picture takes the second branch and
            // becomes 110 x 110.
            const QSize size = picture.width() > picture.height() ? QSize(160, int(160 / ratio))
                                                                  : QSize(int(ratio * 110), 110);
            pictureLabel->setPixmap(
                QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
            // Spans two rows in the left column; the message stands beside it at the top and the
            // link below the message.
            grid->addWidget(pictureLabel, 0, 0, 2, 1);
        }
        auto* link = new BrixControl::CLabel(frame);
        link->setObjectName(QStringLiteral("notificationLink"));
        link->setFixedHeight(24);
        link->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        link->setOpenExternalLinks(true);
        link->setTextFormat(Qt::RichText);
        // The link opens the folder that holds the file, not the file itself. It needs the rich
        // text format set above to work as a link.
        link->setText(savedLink(savedFileUrl(QFileInfo(filePath).absolutePath()), text("OpenFolder")));
        grid->addWidget(link, 1, 1);
    }
    auto* messageLabel = new BrixControl::CLabel(frame);
    messageLabel->setObjectName(QStringLiteral("notificationMessage"));
    // Plain text, so that characters such as < in a message appear as they are and are not read as
    // markup.
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    messageLabel->setText(message);
    grid->addWidget(messageLabel, 0, 1);
    m_notification->addNoteWidget(frame);
    m_notification->setAutoDisapear(true);
    m_notification->show();
    const QRect window = top->geometry();
    const QRect note = m_notification->geometry();
    // Placed after show, when the note has its real geometry. QRect's right is left plus width
    // minus 1, so for a window ending at 1919 and a note 320 wide, x is 1919 - 319 - 9 = 1591 and
    // nine pixels stay free.
    m_notification->move(window.right() - (note.right() - note.left()) - 9,
                         window.bottom() - (note.bottom() - note.top()) - 9);
}

// ---- batch progress ----

void WorkAreaWidget::materialBatchParseBegin(muint32 iMaterialsCount)
{
    // A single material gets no progress window, and the later steps then return early because
    // m_progress is null.
    if (iMaterialsCount < 2)
        return;
    if (!m_progress)
        m_progress = new ProgressWidget(m_ui.m_pWorkWidget);
    m_progress->setTotal(int(iMaterialsCount));
    m_progress->showOverParent();
}

void WorkAreaWidget::materialParseStart(muint32 iCurrentMaterialNumb)
{
    if (!m_progress)
        return;
    m_progress->setDone(int(iCurrentMaterialNumb));
    m_progress->updateProgress();
}

void WorkAreaWidget::materialParseFinish(muint32, bool) {}

// Closes the progress window and reports the result as full success, partial success or failure.
void WorkAreaWidget::materialsBatchParseEnd(muint32 iSuccessedCount)
{
    // The last start must have been reported with total minus 1, so numbers count from 0: a batch
    // of 5 ends after start 4. An end that comes earlier is ignored and the window stays.
    if (!m_progress || m_progress->total() != m_progress->done() + 1)
        return;
    // Kept because the messages count failures from it: with 5 materials and 3 successes the text
    // ends in 2.
    const int total = m_progress->total();
    const QString finished = text("ApplyImageSettingsName") + QStringLiteral(" ") + text("Finished");
    if (iSuccessedCount == 0)
        onShowMessage(2, text("FailureRRQXzfopMPoYkZmm"), true);
    else if (int(iSuccessedCount) == total)
        onShowMessage(0, finished, true);
    else
        onShowMessage(0,
                      finished + QStringLiteral(",") + text("NumberOfFailures") + QStringLiteral(":") +
                          QString::number(total - int(iSuccessedCount)),
                      true);
    m_progress->finish();
    // Cleared as well as deleted, so the next batch builds a new window and a stray start finds
    // null.
    delete m_progress;
    m_progress = nullptr;
}

void WorkAreaWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

void WorkAreaWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
}

// ---- question dialogs ----

BrixControl::CModalTipDialog* createRemoveMaterialTipDialog(QWidget* parent)
{
    // Returned without being shown; the caller runs it.
    auto* dialog = new BrixControl::CModalTipDialog(parent);
    dialog->setObjectName(QStringLiteral("RemoveMaterialTipDialog"));
    // The dialog deletes itself on closing, so the caller must not use the pointer after that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->SetCloseBtnVisible(true);
    dialog->setDialogSize(1);
    dialog->setDialogModel(2);
    dialog->SetTitle(text("Caution"));
    dialog->setContentText(text("DoYouWantToSaveYourCQFFlwqKq"));
    dialog->SetConfirmBtnVisible(true);
    dialog->SetConfirmBtnText(text("Yes"));
    dialog->SetCancelBtnText(text("UndoMerge"));
    // A third answer next to confirm and cancel, so declining can be told from cancelling.
    dialog->NewCustomBtn()->setText(text("No"));
    return dialog;
}

// Builds a question with two answers. It does not delete itself on closing, so it lives until the
// caller or its parent deletes it.
BrixControl::CModalTipDialog* createTipDialog(QWidget* parent)
{
    auto* dialog = new BrixControl::CModalTipDialog(parent);
    dialog->setObjectName(QStringLiteral("SizeTipDialog"));
    dialog->SetCloseBtnVisible(true);
    dialog->setDialogSize(1);
    dialog->setDialogModel(2);
    dialog->SetTitle(text("Caution"));
    dialog->setContentText(text("TheSizeOfTheOriginaltmscAskw"));
    dialog->SetConfirmBtnVisible(true);
    dialog->SetConfirmBtnText(text("Yes"));
    dialog->SetCancelBtnText(text("No"));
    return dialog;
}

// Takes the two-answer dialog and replaces its name and text; buttons, title and lifetime stay
// those of createTipDialog.
BrixControl::CModalTipDialog* createChangedFileDialog(QWidget* parent, const QString& path)
{
    BrixControl::CModalTipDialog* dialog = createTipDialog(parent);
    dialog->setObjectName(QStringLiteral("ChangedFileDialog"));
    // The key itself holds %1, so the path appears even when no translation is found.
    dialog->setContentText(QCoreApplication::translate("Tarvik::MateTakedAnlyzWidgetMag", "TheFile%1ChangedSinceItWasOpenedMsg")
                               .arg(QDir::toNativeSeparators(path)));
    return dialog;
}

} // namespace Tarvik
