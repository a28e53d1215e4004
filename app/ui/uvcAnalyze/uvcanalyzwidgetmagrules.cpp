// The live window's rule, parameter, image-setting, recording, capture and export slots.
// Every change goes to the parameter model (and through it to the live material) and to the
// player, which measures the following frames with it.
#include "app/ui/uvcAnalyze/uvcanalyzwidgetmag.h"

#include "app/control/analysis/export/TempMartixInfoCache.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/rule.h"
#include "app/control/usb/uvcdevicefamilies.h"
#include "app/model/chartModel/tempcurvemodel.h"
#include "app/model/chartModel/temphistogrammodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultdock.h"
#include "app/ui/MaterialTakedAnalyze/ruleitemsonpicture.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitem.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/rulepixels.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "app/ui/uvcAnalyze/uvcanalyzecentralwidget.h"
#include "app/ui/uvcAnalyze/uvcanalyzetoolbar.h"
#include "app/ui/uvcAnalyze/uvcinfrareddiagram.h"
#include "app/ui/uvcAnalyze/uvcpreviewwidget.h"
#include "app/ui/uvcAnalyze/uvcrecordvideowidget.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "app/ui/uvcAnalyze/uvctempreordhelper.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"
#include "app/ui/videoAnalyz/videosaveaspathcfgdlg.h"
#include "core/app/programworkerpool.h"
#include "core/paths/locationssetting.h"
#include "core/files/filehelpers.h"
#include "core/palette/palette.h"
#include "core/posting/posting.h"
#include "core/settings/userrecord.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "rvplayModule/include/ZelRVPlayer.h"
#include "rvrecorder/include/RecordingRecovery.h"
#include "tasks/lasterror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace Tarvik {

namespace {

// Parameter edits that move a value by less than this count as no change and are neither stored
// nor sent. A float such as 0.95 is not exactly the same number as a double, so plain equality
// would not do.
constexpr double kValueTolerance = 0.001;
constexpr int kLastRecordingNumber = 999;

// Turns a value into the player's fixed-point word of 1/8192 steps. The cast cuts toward zero:
// 25.5 becomes 208896 and 0.0001 becomes 0. The value must stay within about 262144 either side of
// zero, or the word no longer fits 32 bits.
int32_t toWord(double value)
{
    return int32_t(value * 8192.0);
}

// A difference equal to the tolerance already counts as a change. A NaN on either side compares
// false, so it is taken as unchanged.
bool differs(double a, double b)
{
    return std::fabs(a - b) >= kValueTolerance;
}

} // namespace

// ---------------------------------------------------------------- shared steps

void UvcAnalyzWidgetMag::showNotice(int state, const QString& text)
{
    // Without a central widget the text is dropped. The number is cast straight to the message
    // state: the callers here pass 0 with success texts, 2 with failures and 1 when some
    // recordings could not be recovered.
    if (m_centralWidget)
        m_centralWidget->showMessage(BrixControl::CNomalMessage::State(state), text);
}

// The id 0 is the answer for an empty selection and also for an item that has no rule id yet (a
// negative one). The parameter slots use this id as it is, so with nothing selected an edit goes
// to rule 0.
uint32_t UvcAnalyzWidgetMag::selectedRuleId() const
{
    if (!m_centralWidget)
        return 0;
    const QList<MeasureItem*> items = m_centralWidget->selectedMeasureItems();
    if (items.isEmpty() || !items.first())
        return 0;
    return uint32_t(std::max(0, items.first()->ruleId()));
}

// Works from the parameter model and not from the drawn item, so a change has to be in the model
// before this is called. The insert and move slots keep that order.
bool UvcAnalyzWidgetMag::toPlayerRule(OndraSDK::MeasureRule& rule, uint32_t id) const
{
    rule.id = int32_t(id);
    const int kind = int(m_paramModel->getRuleType(id));
    if (kind < 1 || kind > 9)
        return false;
    RuleInfo param;
    if (!m_paramModel->getRuleParam(param, id))
        return false;
    USBDevice* device = currentDevice();
    if (!device)
        return false;
    // The camera's own first resolution is used even while super resolution is on. That fits
    // because the model holds the points as thousandths of the picture, which do not depend on the
    // doubled size.
    const UsbResolution size = device->resolutions()[0];
    rule.type = kind;
    rule.name = param.strName;
    rule.points.clear();
    // For these kinds just the points 0 and 2 go to the player, so a rule stored with four points
    // is sent as two. The other kinds send their stored points in order, up to kRuleMaxPoints.
    const bool corners = kind == 1 || kind == 4 || kind == 6 || kind == 7;
    const uint32_t count = std::min(param.iPointCount, kRuleMaxPoints);
    for (uint32_t i = 0; i < count; ++i) {
        if (corners && i != 0 && i != 2)
            continue;
        // Thousandths become pixel indexes from 0 to size - 1, rounded to the nearest. On a width
        // of 640, 1000 gives the last pixel 639 and 250 gives 159.75, so pixel 160.
        rule.points.push_back(OndraSDK::MeasurePoint{int32_t(std::lround(param.points[i].x * 0.001 * (size.width - 1))),
                                                     int32_t(std::lround(param.points[i].y * 0.001 * (size.height - 1)))});
    }
    rule.reflectedTemperature = toWord(param.fReflectedTemp);
    rule.distance = toWord(param.fDistance);
    // Emissivity has its own scale, so toWord must not be used for it. 0.95 x 65536 is 62259.2 and
    // is sent as 62259.
    rule.emissivity = int32_t(double(param.fEmissivity) * 65536.0);
    return true;
}

// Fills in just the geometry part of the record. Emissivity, alarm and name stay as the caller set
// them, which lets onItemPositionModified pass in the rule's current record.
bool UvcAnalyzWidgetMag::itemToRuleGeometry(RuleInfo& param, MeasureItem* item, int areaFlag) const
{
    // The item lies on the picture as it is shown, so the size must follow m_superResolution. With
    // the wrong factor the thousandths would come out doubled or halved.
    UsbResolution size;
    if (!m_liveModel->firstResolution(size, m_superResolution))
        return false;
    // With no item the answer just says that a resolution is known; the record is left alone.
    if (!item)
        return true;
    switch (item->type()) {
    case PointItemTypeId:
    case LineRuleTypeId:
    case PolyLineRuleTypeId:
        // Points and open lines enclose nothing, so the area flag is forced to 0 whatever the
        // caller asked for. The closed shapes below take the caller's flag.
        param.byOptions[5] = 0;
        break;
    case RectRuleTypeId:
    case EggRuleTypeId:
    case CircleRuleTypeId:
    case PolygonRuleTypeId:
        param.byOptions[5] = uint8_t(areaFlag);
        break;
    default:
        // An item of another type counts as handled but gets neither the flag nor pixels.
        return true;
    }
    // The pixels the shape marks on the live picture.
    storeRulePixels(param, rulePixelsOf(item), size.width, size.height);
    return true;
}

// Walks the maps of the parameter model to know what to delete, so it has to run while the model
// still holds the rules. A deletion that fails stores the player's error and the loop goes on with
// the next rule.
void UvcAnalyzWidgetMag::removeRulesFromPlayer()
{
    if (!m_player)
        return;
    for (const auto& entry : m_paramModel->getRuleMap()) {
        // Rule 0 stays in the player. It is the one whose values insertNewRule hands to new rules.
        if (entry.first == 0)
            continue;
        OndraSDK::MeasureRule rule;
        rule.id = entry.first;
        if (!m_player->delNormalMeasureInfo(rule))
            storePlayerError();
    }
    for (const auto& entry : m_paramModel->getArithmeticRuleMap()) {
        OndraSDK::DeltaMeasureRule rule;
        // An arithmetic rule is named to the player by its operation field, which carries the key
        // of the model's map. A normal rule goes by its id field.
        rule.operation = entry.first;
        if (!m_player->delArithmeticTempMeasureInfo(rule))
            storePlayerError();
    }
}

// Reads the current live material, not the parameter model. Whoever changes a global value must
// therefore write it to the material first, as changeGlobalParam does.
bool UvcAnalyzWidgetMag::globalParamToModAll(OndraSDK::ModAllTempMeasureRuleParam& param) const
{
    TakedMaterial* material = m_liveModel->getTakedMaterial();
    const int32_t kind = material ? material->getFileType() : 0;
    // The cast to the infrared material is tried for the file types 2 and 3 alone. Another type,
    // or no material yet, ends in false with the caller's record untouched.
    auto* ir = (kind == 2 || kind == 3) ? dynamic_cast<IRTakedMaterial*>(material) : nullptr;
    if (!ir)
        return false;
    GlobalTempParam global;
    ir->getGlobalTempParam(global);
    // These two values are already kept as x 8192 words (onOptTransmitParamChanged and
    // onOptTempParamChanged store them so) and are copied as they are. The ambient temperature is
    // kept in plain units and is converted here.
    param.opticalTransmittance = global.deviceValue1;
    param.opticalTemperature = global.deviceValue2;
    param.ambientTemperature = toWord(global.ambientTemp);
    // Humidity goes as a whole number in one byte: 60.7 is sent as 60.
    param.humidity = uint8_t(global.humidity);
    return true;
}

// Updates a rule the player already has; a new one goes through addNormalMeasureInfo instead.
// Nothing is sent, and no error is stored, when there is no player or the rule cannot be
// converted.
void UvcAnalyzWidgetMag::sendRuleToPlayer(uint32_t id)
{
    OndraSDK::MeasureRule rule;
    if (m_player && toPlayerRule(rule, id) && !m_player->setNoramlTempMeasureRule(rule))
        storePlayerError();
}

// ---------------------------------------------------------------- inserting and removing

bool UvcAnalyzWidgetMag::mayAddRule() const
{
    // Both kinds of rules count towards the limit, and rule 0 is counted too when the model holds
    // it.
    return canAddRuleForCounts(m_paramModel->getRuleMap().size(), m_paramModel->getArithmeticRuleMap().size());
}

// Gives the item an id, builds its record and puts it in the model; telling the player is left to
// the caller. The model comes first because toPlayerRule reads the rule back from there. On false
// the model is unchanged.
bool UvcAnalyzWidgetMag::insertNewRule(MeasureItem* item, uint32_t& id, std::string& name)
{
    // An item whose rule is already in the model is not inserted a second time. An id the model
    // does not know is replaced by a fresh one.
    if (item->ruleId() >= 0 && m_paramModel->getRuleMap().count(item->ruleId()))
        return false;
    const int next = m_paramModel->nextRuleId();
    if (next < 0)
        return false;
    id = uint32_t(next);
    item->setRuleId(next);

    RuleInfo param;
    const NormalRuleMap& rules = m_paramModel->getRuleMap();
    // The map is ordered by id, so rule 0 can only be its first entry. A new rule starts with that
    // rule's emissivity, distance and reflected temperature; without rule 0 the defaults of
    // RuleInfo stay.
    if (!rules.empty() && rules.begin()->first == 0) {
        param.fEmissivity = rules.begin()->second.param.fEmissivity;
        param.fDistance = rules.begin()->second.param.fDistance;
        param.fReflectedTemp = rules.begin()->second.param.fReflectedTemp;
    }
    // The mask takes the alpha byte off the pen's colour. An item without an entity has no pen to
    // ask and gets a fixed colour.
    param.iColor = item->entity() ? int32_t(item->pen().color().rgb() & 0xFFFFFF) : 0x8FF00;
    param.byEnabled = 1;
    param.byOptions[0] = 1;
    param.byOptions[1] = 1;
    param.iAlarmType = 0;
    param.fAlarmThreshold = 0.0f;
    const RuleTypeEnum type = ruleTypeFromItemType(item->type());
    std::set<std::string> taken;
    // Names must be unique because the user tells rules apart by them, so the names in use are
    // gathered once before the search.
    for (const auto& entry : rules)
        taken.insert(entry.second.param.strName);
    const std::string prefix = ruleTypePrefix(uint32_t(type));
    // Takes the lowest free number, so gaps are filled: with the numbers 1 and 3 of this prefix in
    // use the new rule gets 2. The loop ends because the set of names is finite.
    for (int n = 1;; ++n) {
        name = prefix + std::to_string(n);
        if (!taken.count(name))
            break;
    }
    param.strName = name;
    itemToRuleGeometry(param, item, 1);
    m_paramModel->addNormalRule(id, param, type);
    return true;
}

// One drawn item becomes a rule in the model and then in the player. The drawing tool is reset on
// both paths, so a refused shape does not leave the tool active.
void UvcAnalyzWidgetMag::onInsertRule(MeasureItem* pItem)
{
    if (!mayAddRule()) {
        if (pItem)
            pItem->refuseInsert();
        emit signalResetDrawTool();
        return;
    }
    emit signalResetDrawTool();
    if (!pItem)
        return;
    uint32_t id = 0;
    std::string name;
    if (!insertNewRule(pItem, id, name))
        return;
    OndraSDK::MeasureRule rule;
    // The tests run from left to right: the player is asked to add the rule only once it has been
    // converted. A missing player, a failed conversion and a refusal by the player all end in the
    // refusal below.
    if (m_player && toPlayerRule(rule, id) && m_player->addNormalMeasureInfo(rule)) {
        // The last field of the entry tells what happened to the rule: 1 is sent for an added one
        // here, 2 for a removed one in onRemoveRules.
        if (m_centralWidget)
            m_centralWidget->setRuleList({RealtimeCurveRuleEntry{int32_t(id), name, 1}});
        return;
    }
    qDebug() << "Add normal measure rule to rvplayer failed.";
    pItem->refuseInsert();
    storePlayerError();
}

void UvcAnalyzWidgetMag::onInsertRule(QList<MeasureItem*> items)
{
    emit signalResetDrawTool();
    // Every item becomes a rule while the limit allows; the rest are refused.
    std::vector<RealtimeCurveRuleEntry> added;
    for (MeasureItem* item : items) {
        if (!item)
            continue;
        // The limit is asked again for each item because the insertion before it raised the count.
        // With room for two rules and four items, the first two go in and the other two are
        // refused.
        if (!mayAddRule()) {
            item->refuseInsert();
            continue;
        }
        uint32_t id = 0;
        std::string name;
        if (!insertNewRule(item, id, name))
            continue;
        OndraSDK::MeasureRule rule;
        if (m_player && toPlayerRule(rule, id) && m_player->addNormalMeasureInfo(rule)) {
            added.push_back(RealtimeCurveRuleEntry{int32_t(id), name, 1});
        } else {
            item->refuseInsert();
            storePlayerError();
        }
    }
    // The added rules are reported in one list after the loop, and an empty list is not reported
    // at all.
    if (!added.empty() && m_centralWidget)
        m_centralWidget->setRuleList(added);
}

void UvcAnalyzWidgetMag::onRemoveRules(QList<int> ids, QSet<muint32> arithmeticIds)
{
    if (ids.isEmpty())
        return;
    // Names by rule id, filled from the player below. Without a player the map stays empty: the
    // rules still leave the model, but no removal is reported to the central widget.
    std::map<int, std::string> names;
    if (m_player) {
        for (muint32 id : arithmeticIds) {
            OndraSDK::DeltaMeasureRule rule;
            rule.operation = int32_t(id);
            if (!m_player->delArithmeticTempMeasureInfo(rule))
                storePlayerError();
        }
        // The names come from the player's own list, so they have to be read before the loop below
        // takes the rules out of it.
        OndraSDK::MeasureRuleInfo measured;
        if (m_player->tempMeasureRule(measured)) {
            for (const OndraSDK::MeasureRule& rule : measured.rules)
                names[rule.id] = rule.name;
        }
        for (int id : ids) {
            OndraSDK::MeasureRule rule;
            rule.id = id;
            if (!m_player->delNormalMeasureInfo(rule))
                storePlayerError();
        }
    }
    m_paramModel->removeNormalRules(std::vector<int>(ids.begin(), ids.end()));
    std::vector<RealtimeCurveRuleEntry> removed;
    for (int id : ids) {
        // A rule the player did not list has no name to report and is left out of the report.
        const auto found = names.find(id);
        if (found != names.end())
            removed.push_back(RealtimeCurveRuleEntry{id, found->second, 2});
    }
    if (!removed.empty() && m_centralWidget)
        m_centralWidget->setRuleList(removed);
}

// Starts from the rule's current record and replaces its geometry, so a move keeps emissivity,
// distance and alarm. The model is written before sendRuleToPlayer because that reads the rule
// from the model.
void UvcAnalyzWidgetMag::onItemPositionModified(MeasureItem* pItem)
{
    if (!pItem || pItem->ruleId() < 0)
        return;
    const uint32_t id = uint32_t(pItem->ruleId());
    RuleInfo param;
    if (!m_paramModel->getRuleParam(param, id))
        return;
    itemToRuleGeometry(param, pItem, 1);
    m_paramModel->setRuleParam(id, param);
    sendRuleToPlayer(id);
}

// Of several selected items the first one decides. An empty selection or a display-only item
// selects rule 0 for the charts.
void UvcAnalyzWidgetMag::onRulesSelected(QList<MeasureItem*>& items)
{
    if (items.isEmpty() || !items.first() || items.first()->isDisplayOnly())
        onSelectRule(0);
    else
        onSelectRule(muint32(std::max(0, items.first()->ruleId())));
}

void UvcAnalyzWidgetMag::onSelectRule(muint32 uRuleId)
{
    // When onRulesSelected calls this slot directly, sender() still names the object whose signal
    // started that call, so listeners can tell where the selection came from. Outside a signal it
    // is null.
    emit signalRuleSelected(sender(), uRuleId);
    // The histogram model is told only of a real change; the curve model is given the id each
    // time.
    if (m_histogramModel->ruleId() != int(uRuleId))
        m_histogramModel->setRuleId(int(uRuleId));
    m_curveModel->setRuleId(int(uRuleId));
}

// The order matters: removeRulesFromPlayer needs the model's maps to know what to delete, so the
// model is emptied last. If it were emptied first, the player would go on measuring rules nobody
// can see.
void UvcAnalyzWidgetMag::clearRules()
{
    removeRulesFromPlayer();
    if (m_centralWidget)
        m_centralWidget->clearMeasureItems();
    m_paramModel->clearAllRules();
}

void UvcAnalyzWidgetMag::onClearAllRule()
{
    BrixControl::CModalTipDialog dialog(m_centralWidget);
    dialog.SetCloseBtnVisible(true);
    dialog.setDialogSize(1);
    dialog.setDialogModel(3);
    dialog.setContentText(tr("ClearAllRulesMsg"));
    dialog.SetConfirmBtnVisible(true);
    dialog.SetConfirmBtnText(tr("Yes"));
    dialog.SetCancelBtnText(tr("No"));
    // Anything but an accepted dialog leaves the rules as they are.
    if (dialog.exec() != QDialog::Accepted)
        return;
    clearRules();
}

void UvcAnalyzWidgetMag::onRotate90Degree()
{
    if (!hasConnectedDevice())
        return;
    // The rules are placed in thousandths of the picture's width and height, which mean other
    // spots once the picture has turned. They are dropped without asking, unlike in
    // onClearAllRule.
    clearRules();
    if (m_centralWidget)
        m_centralWidget->rotate90();
    // The angle runs through 0, 90, 180 and 270: from 270 the sum is 360 and wraps to 0. The
    // model's angle is also the one onStartRVRecorder hands to the recorder.
    float angle = m_paramModel->getRotation() + 90.0f;
    if (angle >= 360.0f)
        angle = 0.0f;
    m_paramModel->setRotation(angle);
    // The angle is kept as text in the user record, for example "270".
    UserDataRecord().setUvcDeviceRotateAngle(QString::number(double(angle), 'g', 6));
}

void UvcAnalyzWidgetMag::onCopyGlobeRuleChanged()
{
    // When the model reports that it copied nothing, the slot ends without a notice.
    if (!m_paramModel || !m_paramModel->copyGlobalParamToRules())
        return;
    const NormalRuleMap& rules = m_paramModel->getRuleMap();
    if (rules.empty()) {
        showNotice(2, tr("CopyFailed"));
        return;
    }
    // The copy changed the model alone, so each rule is sent to the player again, rule 0 included.
    for (const auto& entry : rules)
        sendRuleToPlayer(uint32_t(entry.first));
    showNotice(0, tr("CopySuccessful"));
}

// ---------------------------------------------------------------- rule parameters

template <class Change>
void UvcAnalyzWidgetMag::changeRuleParam(Change change, bool sendToPlayer)
{
    // Shared path of the rule parameter slots. The change function edits a copy of the selected
    // rule's record and returns false when the value is already there; then nothing is written or
    // sent. An id without a record ends the slot as well.
    const uint32_t id = selectedRuleId();
    RuleInfo param;
    if (!m_paramModel->getRuleParam(param, id))
        return;
    if (!change(param))
        return;
    m_paramModel->setRuleParam(id, param);
    if (sendToPlayer)
        sendRuleToPlayer(id);
}

// With 0.95 stored, an input of 0.9504 is ignored as unchanged, while 0.96 is stored and sent to
// the player as 62914.
void UvcAnalyzWidgetMag::onEmissivityChanged(float fValue)
{
    changeRuleParam(
        [fValue](RuleInfo& param) {
            if (!differs(param.fEmissivity, fValue))
                return false;
            param.fEmissivity = fValue;
            return true;
        },
        true);
}

// The model keeps the distance in plain units and toPlayerRule scales it when the rule is sent:
// 2.5 becomes 20480.
void UvcAnalyzWidgetMag::onDistanceChanged(float fValue)
{
    changeRuleParam(
        [fValue](RuleInfo& param) {
            if (!differs(param.fDistance, fValue))
                return false;
            param.fDistance = fValue;
            return true;
        },
        true);
}

void UvcAnalyzWidgetMag::onReflectTempChanged(float fValue)
{
    changeRuleParam(
        [fValue](RuleInfo& param) {
            if (!differs(param.fReflectedTemp, fValue))
                return false;
            param.fReflectedTemp = fValue;
            return true;
        },
        true);
}

void UvcAnalyzWidgetMag::onAlarmTypeChanged(int iType)
{
    // The alarm type belongs to the model only: the player goes on measuring the rule's own
    // shape.
    changeRuleParam(
        [iType](RuleInfo& param) {
            if (param.iAlarmType == iType)
                return false;
            param.iAlarmType = iType;
            return true;
        },
        false);
}

// As with the alarm type, the threshold stays in the model and is not sent to the player. A
// missing camera is just logged afterwards; the new threshold is stored by then.
void UvcAnalyzWidgetMag::onAlarmThresholdChanged(float fValue)
{
    changeRuleParam(
        [fValue](RuleInfo& param) {
            if (!differs(param.fAlarmThreshold, fValue))
                return false;
            param.fAlarmThreshold = fValue;
            return true;
        },
        false);
    if (!currentDevice())
        qWarning() << "Set Alarm Type Failed. The Device Object is nullptr.";
}

// Shared path of the global parameter slots. The change function is called twice: with send false
// it edits the global record and says whether anything changed, with send true it writes its own
// field of the player's record, and that second answer is not used. A new slot must handle both
// calls.
template <class Change>
void UvcAnalyzWidgetMag::changeGlobalParam(Change change)
{
    TakedMaterial* material = m_liveModel->getTakedMaterial();
    const int32_t kind = material ? material->getFileType() : 0;
    auto* ir = (kind == 2 || kind == 3) ? dynamic_cast<IRTakedMaterial*>(material) : nullptr;
    if (!ir)
        return;
    // The parameter model's copy is the base for the edit and is then written to both the model
    // and the live material, so the two stay equal.
    GlobalTempParam global = m_paramModel->getGlobalTempParam();
    OndraSDK::ModAllTempMeasureRuleParam modAll;
    if (!change(global, modAll, false))
        return;
    m_paramModel->setGlobalTempParam(global);
    ir->setGlobalTempParam(global);
    // The player takes all global values in one record, so the ones that did not change have to be
    // filled in too. They come from the material, which is why it was written just before.
    if (!globalParamToModAll(modAll))
        return;
    // Puts the value as the slot itself converted it over the one just read from the material.
    change(global, modAll, true);
    if (m_player && !m_player->setModAllTempMeasureRule(modAll))
        storePlayerError();
}

void UvcAnalyzWidgetMag::onEnvTempChanged(float fValue)
{
    // While an ambient value is pending, the input is stored and sent even when it equals the
    // stored one; otherwise an equal value ends the change early.
    const bool pending = m_ambientPending;
    changeGlobalParam([fValue, pending](GlobalTempParam& global, OndraSDK::ModAllTempMeasureRuleParam& modAll, bool send) {
        if (send) {
            modAll.ambientTemperature = toWord(fValue);
            return true;
        }
        if (!pending && !differs(global.ambientTemp, fValue))
            return false;
        global.ambientTemp = fValue;
        return true;
    });
}

void UvcAnalyzWidgetMag::onEnvHumidityChanged(float fValue)
{
    changeGlobalParam([fValue](GlobalTempParam& global, OndraSDK::ModAllTempMeasureRuleParam& modAll, bool send) {
        if (send) {
            // The player gets whole numbers: 55.9 goes out as 55, while the model keeps the
            // fraction.
            modAll.humidity = uint8_t(int(fValue));
            return true;
        }
        if (!differs(global.humidity, fValue))
            return false;
        global.humidity = fValue;
        return true;
    });
}

void UvcAnalyzWidgetMag::onOptTransmitParamChanged(float fValue)
{
    // The stored value is the word itself, so it is compared exactly and without the tolerance.
    // Inputs that fall into the same 1/8192 step are one value: 0.98 gives 8028.
    const int32_t word = toWord(fValue);
    changeGlobalParam([word](GlobalTempParam& global, OndraSDK::ModAllTempMeasureRuleParam& modAll, bool send) {
        if (send) {
            modAll.opticalTransmittance = word;
            return true;
        }
        if (global.deviceValue1 == word)
            return false;
        global.deviceValue1 = word;
        return true;
    });
}

void UvcAnalyzWidgetMag::onOptTempParamChanged(float fValue)
{
    // Same scheme as the transmittance, with the second device value: 25.5 is stored, compared and
    // sent as 208896.
    const int32_t word = toWord(fValue);
    changeGlobalParam([word](GlobalTempParam& global, OndraSDK::ModAllTempMeasureRuleParam& modAll, bool send) {
        if (send) {
            modAll.opticalTemperature = word;
            return true;
        }
        if (global.deviceValue2 == word)
            return false;
        global.deviceValue2 = word;
        return true;
    });
}

void UvcAnalyzWidgetMag::onTempDiffGearChanged(QList<double>) {}

void UvcAnalyzWidgetMag::onTest2() {}

void UvcAnalyzWidgetMag::onShowDebugInfo(bool) {}

// ---------------------------------------------------------------- image settings

void UvcAnalyzWidgetMag::onPseudoColorChanged(PseudoColorSetting mode)
{
    // The reverse control of the colour bar is enabled for library codes below 128 and disabled
    // from there on. This is done before the player is checked, so the bar is right without a
    // stream too.
    const int code = paletteToLibraryCode(mode.paletteId);
    if (m_centralWidget)
        m_centralWidget->setColorBarReverseEnabled(code < 128);
    if (!m_player)
        return;
    OndraSDK::ImagePaletteParameters palette;
    palette.paletteType = uint32_t(code);
    // The bar's reversed state goes with the palette (operate type 1: reversed).
    palette.colorMode = m_centralWidget && m_centralWidget->previewWidget()->pseudoColorBar()
                            && m_centralWidget->previewWidget()->pseudoColorBar()->isReversed()
                        ? 1
                        : 0;
    // Mind the order: level2 is the low end and level1 the high end. Both go out as x 8192 words.
    palette.colorLowTemperature = int32_t(double(mode.level2) * 8192.0);
    palette.colorHighTemperature = int32_t(double(mode.level1) * 8192.0);
    if (!m_player->setPseudoColor(palette))
        storePlayerError();
}

void UvcAnalyzWidgetMag::onReversePseudoColor(bool bReverse)
{
    if (!currentDevice() || !m_player)
        return;
    OndraSDK::ImagePaletteParameters palette;
    // The player's present palette is read first, so that fields not touched below, such as the
    // two temperatures, go back to it unchanged.
    m_player->pseudoColor(palette);
    int index = paletteFromLibraryCode(int(palette.paletteType));
    if (bReverse)
        index = reversePaletteIndex(index);
    if (index >= 16 && index <= 31)
        palette.colorMode = 1;
    palette.paletteType = uint32_t(paletteToLibraryCode(index));
    if (!m_player->setPseudoColor(palette))
        storePlayerError();
}

// The model takes the new algorithm only after the player accepted it, so after a refusal it still
// shows the one in use. Without a player nothing changes.
void UvcAnalyzWidgetMag::onAlgorithmChanged(mint32 iAlgorithm)
{
    if (!m_player)
        return;
    if (m_player->setAGCAlgoType(OndraSDK::AGCParameters::AGCAlgoType(iAlgorithm)))
        m_paramModel->setImageAlgorithm(iAlgorithm);
}

// Both models take the mode first, even with no camera connected; the player is told when there is
// a camera and a player.
void UvcAnalyzWidgetMag::onAGCModeChanged(AgcMode mode)
{
    m_paramModel->setAgcMode(int(mode));
    m_liveModel->setAgcMode(int(mode));
    if (currentDevice() && m_player && !m_player->setAgcMode(OndraSDK::AGCParameters::AGCMode(int(mode))))
        storePlayerError();
}

void UvcAnalyzWidgetMag::onAGCValueChaned(double dLow, double dHigh)
{
    // Equal limits would leave a range without width, so they are refused and the last ones stay.
    // Limits as close as 20 and 20.00005 would also fall on the same word for the player.
    if (std::fabs(dLow - dHigh) < 1e-4) {
        qWarning() << "The up AGC value is the equal to down AGC value!";
        return;
    }
    m_paramModel->setAgcValue(dLow, dHigh);
    if (currentDevice() && m_player && !m_player->setMaualAgcValue(toWord(dLow), toWord(dHigh)))
        storePlayerError();
    qDebug() << "Last Setting agc value: " << dLow << dHigh;
}

void UvcAnalyzWidgetMag::onManualValueSrcChanged(bool bLowerManual, bool bUpperManual)
{
    if (!currentDevice())
        return;
    m_lowerManual = bLowerManual;
    m_upperManual = bUpperManual;
    // The two switches choose one of four modes: both ends manual 1, just the lower end 3, just
    // the upper end 4, neither 2.
    int mode = 2;
    if (bLowerManual && bUpperManual)
        mode = 1;
    else if (bLowerManual)
        mode = 3;
    else if (bUpperManual)
        mode = 4;
    if (m_player && !m_player->setAgcMode(OndraSDK::AGCParameters::AGCMode(mode)))
        storePlayerError();
    m_paramModel->setAgcMode(mode);
}

void UvcAnalyzWidgetMag::onSetISROpened(bool bOpened)
{
    USBDevice* device = currentDevice();
    if (!device || !m_player)
        return;
    if (!m_player->setISROpened(bOpened))
        storePlayerError();
    // From here on itemToRuleGeometry reckons with the picture's doubled size. The flag and the
    // preview's picture size below have to change together, or rules drawn next would be placed by
    // the wrong size.
    m_superResolution = bOpened;
    if (!m_centralWidget)
        return;
    const UsbResolution size = device->resolutions()[0];
    // A camera of 384 x 288 is shown at 768 x 576 while super resolution is on, and at its own
    // size otherwise.
    const int factor = bOpened ? 2 : 1;
    m_centralWidget->previewWidget()->setSuperResolution(bOpened);
    m_centralWidget->previewWidget()->preparePicture(size.width * factor, size.height * factor);
}

// Carries the tool bar's switch over to the recording panel; onSetISRToggled sets the tool bar's
// switch in turn.
void UvcAnalyzWidgetMag::onGetISRToggled()
{
    if (m_centralWidget && m_toolBar)
        m_centralWidget->setRecordWidgetISREnabled(m_toolBar->isrSwitch()->isChecked());
}

void UvcAnalyzWidgetMag::onSetISRToggled(bool bEnabled)
{
    if (m_toolBar)
        m_toolBar->isrSwitch()->setChecked(bEnabled);
}

void UvcAnalyzWidgetMag::onScaledModeChanged(mint32 iMode)
{
    USBDevice* device = currentDevice();
    if (!device)
        return;
    // The device stores the modes 1 to 4 as given and anything else as 0.
    device->setScaledMode(iMode >= 1 && iMode <= 4 ? iMode : 0);
    if (m_centralWidget)
        m_centralWidget->previewWidget()->infraredDiagram()->setScaleMode(iMode);
}

void UvcAnalyzWidgetMag::onPixelSizeChanged(int iSize)
{
    if (currentDevice() && m_player && !m_player->setPixelSize(iSize))
        storePlayerError();
}

void UvcAnalyzWidgetMag::onFocalLengthChanged(double dLength)
{
    if (currentDevice() && m_player && !m_player->setFocusLength(int(dLength)))
        storePlayerError();
}

void UvcAnalyzWidgetMag::onObjectDistanceChanged(double dDistance)
{
    if (currentDevice() && m_player && !m_player->setObjectDistance(int(dDistance)))
        storePlayerError();
}

// ---------------------------------------------------------------- camera range

void UvcAnalyzWidgetMag::showRangeWriteFailure()
{
    // The dialog is modal, so the caller goes on only after the user has closed it. Its one
    // visible button is the cancel button, used as the acknowledgement.
    CheckBoxDialogWithButton dialog(m_centralWidget);
    dialog.setIconType(CheckBoxDialogWithButton::Error);
    dialog.setCheckBoxText(false, QString());
    dialog.clearCheckBox();
    dialog.setTipText(tr("Temperature measuremMsg"));
    dialog.SetConfirmBtnVisible(false);
    dialog.SetCancelBtnText(tr("knowButton"));
    dialog.exec();
}

namespace {

// Byte 10 of the camera's thermometry parameters written to the camera (command 2031); the
// camera object's copy follows once the camera took it.
bool writeRangeByte(USBDevice* device, uint8_t value)
{
    std::shared_ptr<VexUSBSdkInterface> sdk = device->sdk();
    if (!sdk)
        return false;
    // The camera takes the parameter block as a whole. Starting from a copy of the current block
    // sends the other 259 bytes back unchanged, and after a failed write the device object still
    // holds the old block.
    std::array<uint8_t, 260> params = device->thermometryParams();
    params[10] = value;
    if (!sdk->setThermometryBasicParam(device->userId(), params.data()))
        return false;
    device->setThermometryParams(params);
    return true;
}

} // namespace

// Two kinds of camera are served in two ways: a kind other than 0 is written at once, kind 0
// through a posted call that runs later on the GUI thread. Both end in the same failure dialog.
void UvcAnalyzWidgetMag::writeCameraRange(int32_t rangeType)
{
    USBDevice* device = currentDevice();
    if (!device)
        return;
    if (device->kind() != 0) {
        // The entry's data is a range id of the camera's map, which is what the camera takes.
        auto* app = qobject_cast<AppUvcBDevice*>(device);
        AppUvcBDevice::RangeMap ranges;
        // The tests run in order, so the byte is written only if the camera is of the expected
        // class, gave its range map and lists this id. A failure at any of these steps shows the
        // dialog.
        if (!app || !app->copyRangeMap(ranges) || !ranges.contains(rangeType) ||
            !writeRangeByte(device, uint8_t(rangeType)))
            showRangeWriteFailure();
        return;
    }
    auto* fpga = qobject_cast<FPGAUvcDevice*>(device);
    // 0 stands for no byte to write. The posted call then skips the write and shows the failure
    // dialog.
    const uint8_t selector = fpga ? fpga->rangeByteForType(rangeType) : 0;
    // Only the newest of the writes asked for in one turn runs.
    QPointer<UvcAnalyzWidgetMag> self(this);
    execOnMainLatest(
        m_rangeWriteKey,
        [self, selector] {
            if (!self)
                return;
            // The camera is looked up again because it may have gone between posting and running;
            // then the call ends quietly, without the failure dialog.
            USBDevice* now = self->currentDevice();
            if (!now)
                return;
            if (selector == 0 || !writeRangeByte(now, selector))
                self->showRangeWriteFailure();
        },
        true);
}

void UvcAnalyzWidgetMag::onTempRangeChanged(mint32 iRangeType)
{
    writeCameraRange(iRangeType);
}

// ---------------------------------------------------------------- recording

QString UvcAnalyzWidgetMag::folderLink(const QString& folder) const
{
    // The path is encoded as an address and then escaped for the attribute, so a blank or a quote
    // in a folder name does not break the link: "My Files" becomes "My%20Files". Both texts go in
    // through one arg call, so such a percent sign is not read as a place marker.
    const QString target = QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
    return QStringLiteral("<a style='color: #2D7AFF;' href=\"%1\">%2</a>")
        .arg(target.toHtmlEscaped(), tr("OpenFolder").toHtmlEscaped());
}

// Called after the recorder has really started, so a refused start has nothing to unlock. What is
// locked here is released by unlockAfterRecording.
void UvcAnalyzWidgetMag::lockForRecording()
{
    if (m_toolBar)
        m_toolBar->lockForRecording();
    if (m_resultDock)
        m_resultDock->lockForRecording();
    if (m_centralWidget)
        m_centralWidget->enterRecordingState();
}

void UvcAnalyzWidgetMag::unlockAfterRecording()
{
    if (m_toolBar)
        m_toolBar->unlockAfterRecording();
    if (m_resultDock)
        m_resultDock->unlockAfterRecording();
    if (m_centralWidget) {
        m_centralWidget->leaveRecordingState();
        // A recording the player or the unplugging ended leaves the panel's recording look
        // too (the end button does that itself before it asks for the stop).
        m_centralWidget->recordWidget()->showIdleRecordUi();
        m_centralWidget->setRecordTimerRunning(false);
    }
}

void UvcAnalyzWidgetMag::onStartRVRecorder(QString qstrPath, muint32 uRecordingRate)
{
    // Each refusal shows the notice and emits the error signal, so listeners that already switched
    // to recording can go back.
    const auto refuse = [this] {
        showNotice(2, tr("RecordingFailed"));
        emit signalStartRVRecorderError();
    };
    // A recording needs a rate above 0, a player, a live material and a connected camera. These
    // are checked before any name is looked for.
    if (uRecordingRate == 0 || !m_player || !m_liveModel->getTakedMaterial() || !currentDevice()) {
        refuse();
        return;
    }
    const QDir folder(qstrPath);
    QString base;
    // Tries TR_001 to TR_999 and takes the first number free under both suffixes. With TR_001.rv
    // and TR_002.hrv.part in the folder the new recording becomes TR_003.
    for (int i = 1; i <= kLastRecordingNumber; ++i) {
        const QString candidate = folder.filePath(QStringLiteral("TR_%1").arg(i, 3, 10, QLatin1Char('0')));
        // A recording still being finished (or kept unfinished) holds its name too: a new
        // one under it would write over that file.
        const auto taken = [&candidate](const char* suffix) {
            const QString path = candidate + QLatin1String(suffix);
            return QFileInfo::exists(path) || QFileInfo::exists(path + QStringLiteral(".part"));
        };
        if (!taken(".rv") && !taken(".hrv")) {
            base = candidate;
            break;
        }
    }
    // An existing recording is never overwritten.
    if (base.isEmpty()) {
        qWarning().noquote() << "[FAIL] no free recording name in" << qstrPath;
        refuse();
        return;
    }
    // Kept for the end of the recording: showRecordResult builds its link and opens the folder
    // from it.
    m_recordingFolder = qstrPath;
    OndraSDK::RVRecordParam param;
    param.uRecordingRate = uRecordingRate;
    param.rotation = m_paramModel->getRotation();
    // The path has no suffix. The name search made sure that neither .rv nor .hrv is in use for
    // it.
    const std::string path = base.toLocal8Bit().toStdString();
    const bool started = m_recorderStart ? m_recorderStart(m_player, path, param) : m_player->startRVRecorder(path, param);
    if (!started) {
        refuse();
        return;
    }
    lockForRecording();
}

void UvcAnalyzWidgetMag::recoverRecordingsAtStart()
{
    const QString folder = UserDataRecord().recVideoPath();
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    // The manager may be destroyed while the task works, so the task carries a guarded pointer and
    // looks at it only in the posted call on the GUI thread. The folder is captured by value for
    // the same reason.
    QPointer<UvcAnalyzWidgetMag> self(this);
    auto task = [self, folder] {
        const std::vector<OndraRVR::RecoveredRecording> found =
            OndraRVR::recoverUnfinishedRecordings(QFile::encodeName(folder).toStdString());
        execOnMain([self, found] {
            if (self)
                self->announceRecoveredRecordings(found);
        });
    };
    // The folder is listed and its files cut and named off the GUI thread.
    if (Quillon::BackgroundWorkGroup* pool = programWorkerPool())
        pool->enqueue(nullptr, task);
    else
        task();
}

QString UvcAnalyzWidgetMag::recoveredRecordingsText(const std::vector<OndraRVR::RecoveredRecording>& recordings)
{
    QStringList lines;
    for (const OndraRVR::RecoveredRecording& r : recordings) {
        if (r.recovered) {
            // The translation picks its plural form by an int, so a larger frame count is held at
            // the largest int.
            const int frames = int(std::min<uint32_t>(r.frames, uint32_t(std::numeric_limits<int>::max())));
            // The length follows from the frames and their rate: 750 frames at 25 per second give
            // "30.0". A rate of 0 gives 0.0 instead of a division by zero.
            const double seconds = r.frameRate ? double(r.frames) / double(r.frameRate) : 0.0;
            // The file name is escaped because the notice may show its text as markup.
            lines << tr("RecordingRecoveredAtStartMsg", nullptr, frames)
                         .arg(QFileInfo(QFile::decodeName(r.path.c_str())).fileName().toHtmlEscaped())
                         .arg(QString::number(seconds, 'f', 1))
                         .arg(frames);
        } else {
            lines << tr("RecordingNotRecoveredAtStartMsg")
                         .arg(QFileInfo(QFile::decodeName(r.partPath.c_str())).fileName().toHtmlEscaped());
        }
    }
    return lines.join(QLatin1Char('\n'));
}

void UvcAnalyzWidgetMag::announceRecoveredRecordings(const std::vector<OndraRVR::RecoveredRecording>& recordings)
{
    if (recordings.empty())
        return;
    // A single recording that could not be recovered turns the whole note from state 0 to state 1.
    const bool allRecovered = std::all_of(recordings.begin(), recordings.end(),
                                          [](const OndraRVR::RecoveredRecording& r) { return r.recovered; });
    const QString text = recoveredRecordingsText(recordings);
    qInfo().noquote() << "[INFO] recordings found unfinished at the start:" << text;
    // At the start the user may be on any tab: the note stands over the main frame, until
    // it is closed.
    if (EditorMainFrame::instance())
        showFrameNotice(text, allRecovered ? 0 : 1, true, 0);
    else
        showNotice(allRecovered ? 0 : 1, text);
}

void UvcAnalyzWidgetMag::onStopRVRecorder()
{
    if (!m_player)
        return;
    int kind = 1;
    // A failed stop changes the result from 1 to 5. The result is shown before the window is
    // unlocked, and the display for 5 is a modal dialog, so the controls come back after the user
    // has closed it.
    if (!m_player->stopRVRecorder()) {
        storePlayerError();
        kind = 5;
    }
    showRecordResult(kind);
    unlockAfterRecording();
}

QString UvcAnalyzWidgetMag::droppedFramesNote(unsigned frames)
{
    // Held at the largest int because the plural form and the number in the text take an int.
    const int count = int(std::min<unsigned>(frames, unsigned(std::numeric_limits<int>::max())));
    return tr("DroppedFramesMsg", nullptr, count).arg(count);
}

void UvcAnalyzWidgetMag::showRecordResult(int kind)
{
    if (!m_centralWidget)
        return;
    const QString link = folderLink(m_recordingFolder);
    // Frames the disk could not keep up with are told with the file (the recorder counts them
    // before it reports the file's end).
    const unsigned dropped = m_player ? m_player->droppedRecordFrames() : 0;
    const QString droppedNote = dropped ? QStringLiteral("\n") + droppedFramesNote(dropped) : QString();
    switch (kind) {
    case 1:
        showNotice(0, tr("ExportSuccessful") + link + droppedNote);
        break;
    case 2:
        showNotice(0, tr("ExportSuccessful") + link + QStringLiteral("\n") + tr("TheVideoIsBiggerMsg") + droppedNote);
        break;
    case 3:
        showNotice(0, tr("ExportSuccessful") + link + QStringLiteral("\n") + tr("DifficultationFailuMsg") + droppedNote);
        break;
    case 4:
    // These two results need an answer, so they come as a modal dialog instead of a passing note.
    // Accepting it opens the recordings' folder. The note about dropped frames is not part of it.
    case 5: {
        CheckBoxDialogWithButton dialog(m_centralWidget);
        dialog.setIconType(CheckBoxDialogWithButton::Notice);
        dialog.setCheckBoxText(false, QString());
        dialog.clearCheckBox();
        dialog.setTipText(kind == 4 ? tr("RecordingIsOverMsg") : tr("TheVideoCannotBePalyMsg"));
        dialog.SetConfirmBtnVisible(true);
        dialog.SetConfirmBtnText(tr("OpenFile"));
        dialog.SetCancelBtnText(tr("knowButton"));
        if (dialog.exec() == QDialog::Accepted)
            showInExplorer(m_recordingFolder);
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- capture and temperatures

void UvcAnalyzWidgetMag::onCapturePic()
{
    if (!m_liveModel) {
        showNotice(2, tr("CaptureFailed"));
        return;
    }
    // One of the two texts is used afterwards: the saved path after a success, the error text
    // after a failure.
    QString error;
    QString saved;
    // The note names the file and links its folder, as the note of a recording does.
    if (m_liveModel->capturePicture(error, &saved))
        showNotice(0, tr("CaptureFailedMsg").arg(QDir::toNativeSeparators(saved).toHtmlEscaped())
                          + folderLink(QFileInfo(saved).absolutePath()));
    else
        showNotice(2, error);
}

void UvcAnalyzWidgetMag::onRecordTemp(bool bEnable)
{
    if (bEnable) {
        m_liveModel->recordTemperatures();
        showNotice(2, tr("Start Recording Temp Data."));
    } else {
        m_liveModel->stopTemperatureRecording();
        showNotice(2, tr("Stop Recording Temp Data."));
    }
}

// ---------------------------------------------------------------- curve export

void UvcAnalyzWidgetMag::deleteExportCache()
{
    // The pointer is cleared at once because exportCache() and onGetWriteResult take null to mean
    // that no export runs.
    delete m_exportCache;
    m_exportCache = nullptr;
}

// Asks for folder and name, then fills a new export cache with the rules, the picture size and the
// chosen curves before it starts the writer. The cache lives until onGetWriteResult or the next
// export deletes it.
void UvcAnalyzWidgetMag::onExportTempCurveCsv(std::map<muint32, std::vector<muint32>> selectedCurveIDMap)
{
    if (!m_paramModel || !m_liveModel || !m_centralWidget || selectedCurveIDMap.empty())
        return;
    LocationsSetting locations;
    QString folder = locations.exportLiveTempCurvePath();
    const QString base = m_centralWidget->currentDeviceSerial() + QStringLiteral("_UVC_") + tr("The temperature dataName");
    const QString name = VideoAnalyzWidgetMag::uniqueExportFileNameForBase(base, folder, QStringLiteral(".csv"));
    // The folder is made before the dialog opens, so the proposed path exists even if the user
    // then cancels.
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    VideoSaveAsPathCfgDlg names;
    names.videoPathSelectEdit()->setPath(folder);
    names.fileNameEdit()->setText(name);
    if (names.exec() != QDialog::Accepted)
        return;
    folder = names.savePath();
    const QString fileName = names.fileName();
    locations.setExportLiveTempCurvePath(folder);

    // At most one export cache is held. The earlier one is deleted only after the dialog was
    // accepted, so cancelling does not disturb it.
    deleteExportCache();
    m_exportCache = new TempMartixInfoCache;
    m_exportCache->setOwner(this);
    // The export gets its own copy of the rules as they stand now, kind and parameters by rule id.
    RuleInfoMap rules;
    for (const auto& entry : m_paramModel->getRuleMap())
        rules[entry.first] = RuleDescription{entry.second.type, entry.second.param};
    m_exportCache->setRuleInfoMap(rules);
    UsbResolution resolution;
    // While no resolution is known the export gets an empty frame description.
    m_exportCache->setMatrixFrameInfo(m_liveModel->firstResolution(resolution)
                                          ? MatrixFrameInfo::fromSize(resolution.width, resolution.height)
                                          : MatrixFrameInfo());
    VideoTempExportInfo info;
    info.folder = folder;
    info.fileName = fileName;
    info.exportKind = 2;
    for (const auto& entry : selectedCurveIDMap) {
        // The reference creates the entry on first use, so a key with an empty id list still
        // reaches the export.
        std::vector<int>& ids = info.selectedCurveIDMap[int(entry.first)];
        for (muint32 id : entry.second)
            ids.push_back(int(id));
    }
    m_exportCache->setVideoTempExportInfo(info);
    if (!m_exportCache->createCurveThread(QDir(folder).filePath(fileName), m_centralWidget->curveExportData()))
        qWarning("the live curve writer did not start");
}

void UvcAnalyzWidgetMag::onGetWriteResult(bool bSuccess)
{
    // The writer recorded its error on its own thread before it reported the result.
    const Quillon::ErrorCode error = m_exportCache ? m_exportCache->writerError() : Quillon::ErrorCode{};
    if (m_centralWidget) {
        if (bSuccess)
            showNotice(0, tr("ExportSuccessful") + folderLink(LocationsSetting().exportLiveTempCurvePath()));
        else
            showNotice(2, tr("ExportFailure") + QLatin1Char(' ') + tr("ErrorCode%1").arg(QString::number(error.code)));
    }
    // The cache goes last, after its error code was copied above, and also when there is no window
    // to show a notice in.
    deleteExportCache();
}

} // namespace Tarvik
