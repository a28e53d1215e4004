// The video page's rule and measurement-parameter commands. Each command tells the player
// first (the following frames are measured with the change), then the parameter model (and
// through it the current frame material), and while the video is not playing has the
// analysis control re-analyse a copy of the current frame, which becomes the video model's
// current material so that the view and the docks show the change at once.
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/rule.h"
#include "app/model/chartModel/tempcurvemodel.h"
#include "app/model/chartModel/temphistogrammodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/PublicChart/View/advancedsequencechart.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitem.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplayerwidget.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplaywidget.h"
#include "core/palette/palette.h"
#include "core/units/units.h"
#include "OndraTA/TempParams.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "rvplayModule/include/ZelRVPlayer.h"
#include "tasks/lasterror.h"

#include <QtDebug>

#include <cmath>
#include <set>

namespace Tarvik {

namespace {

// Rule and global floats that move by less than this count as unchanged and start no new analysis.
constexpr double kValueTolerance = 0.001;
// Fixed-point scale of the temperature and distance words that go to the player and the analysis.
constexpr double kWordScale = 8192.0;
constexpr int kReversedPaletteModule = 6;

// Cuts towards zero: 25.5 becomes 208896, while 0.0001 becomes 0. The value must stay within about
// 262143 either way, or the result does not fit 32 bits.
int32_t toWord(double value)
{
    return int32_t(value * kWordScale);
}

// A NaN makes the comparison false, so it counts as unchanged and the commands that use this test
// drop it.
bool differs(double a, double b)
{
    return std::fabs(a - b) >= kValueTolerance;
}

} // namespace

// ---------------------------------------------------------------- shared steps

bool VideoAnalyzWidgetMag::isEditableState() const
{
    // In these three states no next frame is on its way to bring a change to the screen, so the
    // commands re-analyse the frame that is shown. Without a model the state is taken as 0.
    const int state = m_videoModel ? m_videoModel->playState() : 0;
    return state == VideoTakedMaterialModel::PlayReady || state == VideoTakedMaterialModel::PlayPaused ||
           state == VideoTakedMaterialModel::PlayFinished;
}

// The gate of most commands here. A true result also proves that the video model exists, which
// callers rely on when they use it without a further check.
bool VideoAnalyzWidgetMag::hasRadiometricFrame() const
{
    const int32_t kind = m_videoModel ? m_videoModel->materialType() : 0;
    return kind == 2 || kind == 3;
}

// A null copy means that the analysis gave no result; the current material then stays. The last
// argument hands the ownership of the copy to the model.
void VideoAnalyzWidgetMag::replaceFrameMaterial(TakedMaterial* copy, uint32_t changeKind, const QObject* sender)
{
    if (copy)
        m_videoModel->setTakedMaterial(copy, changeKind, sender, true);
}

// Same rule for null and ownership, but the change also carries data, such as the id of the rule
// concerned.
void VideoAnalyzWidgetMag::replaceFrameMaterial(TakedMaterial* copy, const MaterialChange& change, const QObject* sender)
{
    if (copy)
        m_videoModel->setTakedMaterialWithChange(copy, change, sender, true);
}

// Sets the material the model already holds, which announces a change of the given kind without a
// new analysis. The removing commands use it.
void VideoAnalyzWidgetMag::republishFrameMaterial(uint32_t changeKind, const QObject* sender)
{
    // The model keeps its ownership: an owned frame is still freed when the next replaces it.
    m_videoModel->setTakedMaterial(m_videoModel->getTakedMaterial(), changeKind, sender, m_videoModel->ownsMaterial());
}

// Gives the lowest free number behind the prefix of the type: with 1 and 3 taken the new rule gets
// 2. Names are compared across the whole rule map, while arithmetic rules are not looked at. The
// search ends because the set of taken names is finite.
QString VideoAnalyzWidgetMag::defaultRuleName(RuleTypeEnum type) const
{
    const QString prefix = QString::fromStdString(ruleTypePrefix(uint32_t(type)));
    std::set<std::string> taken;
    for (const auto& entry : m_paramModel->getRuleMap())
        taken.insert(entry.second.param.strName);
    for (int number = 1;; ++number) {
        const QString candidate = prefix + QString::number(number);
        if (!taken.count(candidate.toStdString()))
            return candidate;
    }
}

namespace {

// The record of one rule of the parameter model under a frame size; false for an unknown id
// or a type outside 1..9.
bool fillRuleRecord(const ParamSettingModel& params, uint32_t id, int width, int height, OndraSDK::MeasureRuleItem& rule)
{
    const auto found = params.getRuleMap().find(int(id));
    if (found == params.getRuleMap().end())
        return false;
    const int type = int(found->second.type);
    if (type < 1 || type > 9)
        return false;
    const RuleInfo& param = found->second.param;
    // Stored points are relative to the frame, so one rule can be placed on the player's
    // resolution or on the raw image. The lower bound of 0 keeps a negative size from turning into
    // a huge unsigned number.
    const auto pixel = [&](uint32_t index) {
        return OndraSDK::MeasurePoint{fromPermille(param.points[index].x, uint32_t(std::max(0, width))),
                                      fromPermille(param.points[index].y, uint32_t(std::max(0, height)))};
    };
    // Starts from a fresh record, so that points or values from an earlier use of the caller's
    // object cannot remain.
    rule = OndraSDK::MeasureRuleItem();
    rule.type = type;
    rule.name = param.strName;
    rule.id = int32_t(id);
    const bool corners = type == 1 || type == 4 || type == 6 || type == 7;
    // The cap keeps the loop inside the fixed point array even if the stored count is too large.
    const uint32_t count = std::min(param.iPointCount, kRuleMaxPoints);
    // With four stored corners the loop takes points 0 and 2. With two it takes point 0 alone, and
    // the line after the loop adds point 1. Other shapes keep their points in stored order.
    for (uint32_t i = 0; i < count; ++i) {
        // Two-corner shapes: top-left and bottom-right of the four stored corners.
        if (corners && i != 0 && i != 2)
            continue;
        rule.points.push_back(pixel(i));
    }
    if (corners && count == 2) // a stored pair is already the two corners
        rule.points.push_back(pixel(1));
    // Temperature and distance are scaled by 8192 but emissivity by 65536, so 0.95 becomes 62259.
    // Mixing up the two scales would put the value off by a factor of eight.
    rule.reflectedTemperature = toWord(param.fReflectedTemp);
    rule.distance = toWord(param.fDistance);
    rule.emissivity = int32_t(double(param.fEmissivity) * 65536.0);
    return true;
}

// The two optical values are already stored as words and are copied as they are; ambient
// temperature is scaled here. Humidity loses its fraction and has to fit one byte.
OndraSDK::ModAllTempMeasureRuleParam modAllOf(const GlobalTempParam& global)
{
    OndraSDK::ModAllTempMeasureRuleParam param;
    param.opticalTransmittance = global.deviceValue1;
    param.opticalTemperature = global.deviceValue2;
    param.ambientTemperature = toWord(global.ambientTemp);
    param.humidity = uint8_t(global.humidity);
    return param;
}

} // namespace

// Builds the record for the player, at the player's resolution. True implies that a player exists,
// which is why callers then use player() without a check of their own.
bool VideoAnalyzWidgetMag::buildMeasureRule(uint32_t id, OndraSDK::MeasureRule& rule) const
{
    OndraSDK::ZelRVPlayer* current = player();
    if (!current || !m_paramModel)
        return false;
    const OndraSDK::mResolution size = current->resolution();
    return fillRuleRecord(*m_paramModel, id, size.width, size.height, rule);
}

// Refuses frames without temperature data, whereas fillModAllParam below has no such test. The
// parameter model must be set.
bool VideoAnalyzWidgetMag::buildModAllParam(OndraSDK::ModAllTempMeasureRuleParam& param) const
{
    if (!hasRadiometricFrame())
        return false;
    param = modAllOf(m_paramModel->getGlobalTempParam());
    return true;
}

// Reports success even without a parameter model, in which case the caller's record keeps the
// values it came with.
bool VideoAnalyzWidgetMag::fillModAllParam(OndraSDK::ModAllTempMeasureRuleParam& param) const
{
    if (m_paramModel)
        param = modAllOf(m_paramModel->getGlobalTempParam());
    return true;
}

// Maps a position in a list to a rule type: 0 gives 1, 3 gives 4, 8 gives 9. Positions outside 1
// to 8 fall back to type 1.
int VideoAnalyzWidgetMag::playerRuleTypeAt(int position)
{
    return position >= 1 && position <= 8 ? position + 1 : 1;
}

// Like playerRuleTypeAt but one position shorter, so type 9 cannot come out: 7 gives 8, and 8
// falls back to 1.
int VideoAnalyzWidgetMag::shapeRuleTypeAt(int position)
{
    return position >= 1 && position <= 7 ? position + 1 : 1;
}

// Keeps 0 to 8 and folds the rest into 9, negative values included.
int VideoAnalyzWidgetMag::alarmTypeOf(int type)
{
    return type >= 0 && type <= 8 ? type : 9;
}

// The analysis counterpart of buildMeasureRule: the points are placed on the raw image size
// instead of the player's resolution, and the global conditions come along in a second record. On
// false the conditions are left untouched.
bool VideoAnalyzWidgetMag::buildAnalyzerRule(uint32_t id, OndraSDK::MeasureRuleItem& rule,
                                             OndraSDK::MeasureModelParameters& conditions) const
{
    if (!m_paramModel || !hasRadiometricFrame())
        return false;
    const PictureSize size = m_videoModel->getImageResolution().rawSize;
    if (!fillRuleRecord(*m_paramModel, id, size.width, size.height, rule))
        return false;
    const OndraSDK::ModAllTempMeasureRuleParam global = modAllOf(m_paramModel->getGlobalTempParam());
    conditions = OndraSDK::MeasureModelParameters();
    conditions.iAmbientTempd3 = global.ambientTemperature;
    conditions.u8Humidity = global.humidity;
    conditions.iOpticalTransmittanced3 = global.opticalTransmittance;
    conditions.iOpticalTempd3 = global.opticalTemperature;
    return true;
}

// The first selected item that is not arithmetic decides. With nothing suitable selected, or an
// item that still has id -1, the result is 0, the entry that holds the global values, so the
// parameter commands then edit that entry.
uint32_t VideoAnalyzWidgetMag::selectedRuleId() const
{
    VideoPlayWidget* view = m_playerPage ? m_playerPage->videoPlayWidget() : nullptr;
    if (!view || !view->diagram())
        return 0;
    for (MeasureItem* item : view->diagram()->selectedMeasureItems()) {
        if (!item->isArit())
            return uint32_t(std::max(0, item->ruleId()));
    }
    return 0;
}

// Entry 0 is not a user's rule and is left out, while arithmetic rules count towards the limit:
// entries 0, 1 and 2 plus one arithmetic rule make 3.
int VideoAnalyzWidgetMag::userRuleCount() const
{
    const int rules = int(m_paramModel->getRuleMap().size()) - (m_paramModel->getRuleMap().count(0) ? 1 : 0);
    return rules + int(m_paramModel->getArithmeticRuleMap().size());
}

// False can mean that no record could be built or that the player refused it; only a refusal is
// reported as a player error.
bool VideoAnalyzWidgetMag::sendRuleToPlayer(uint32_t id)
{
    OndraSDK::MeasureRule rule;
    if (!buildMeasureRule(id, rule))
        return false;
    if (!player()->setNoramlTempMeasureRule(rule)) {
        reportPlayerError();
        return false;
    }
    return true;
}

// Entry 0 is sent along with the others, and a rule that fails does not stop those after it.
void VideoAnalyzWidgetMag::sendAllRulesToPlayer()
{
    for (const auto& entry : m_paramModel->getRuleMap())
        sendRuleToPlayer(uint32_t(entry.first));
}

// Asks for the last frame once more after rules were removed from the player, so that it is
// measured without them. A finished video is left at its end.
void VideoAnalyzWidgetMag::reseekLastFrame()
{
    if (m_videoModel->playState() != VideoTakedMaterialModel::PlayFinished)
        onJumpTo(m_gate.lastFrameNo());
}

void VideoAnalyzWidgetMag::applyChartRuleChanges(const std::vector<publicchartwork::RuleChange>& changes)
{
    publicchartwork::AdvancedSequenceChart* chart = m_playerPage ? m_playerPage->sequenceChart() : nullptr;
    if (!chart || changes.empty())
        return;
    chart->setRuleList(changes);
    chart->redraw();
}

void VideoAnalyzWidgetMag::removeRuleNamesFromChart(const std::vector<std::string>& names)
{
    // The entries carry id 0, so the name is what identifies the curve to the chart. Callers must
    // therefore collect the names before the rules are gone.
    std::vector<publicchartwork::RuleChange> changes;
    for (const std::string& name : names)
        changes.push_back(publicchartwork::RuleChange{0, name, 2});
    applyChartRuleChanges(changes);
}

// ---------------------------------------------------------------- drawing rules

bool VideoAnalyzWidgetMag::prepareNewRule(MeasureItem* item, uint32_t& id, RuleInfo& param)
{
    // A drawn item has id -1, which no rule has.
    if (!hasRadiometricFrame() || m_videoModel->hasRule(uint32_t(item->ruleId())))
        return false;
    // A negative number means that no id is free. This is the last way out, and it lies before the
    // first change to the item or the parameter model.
    const int next = m_paramModel->nextRuleId();
    if (next < 0)
        return false;
    id = uint32_t(next);
    item->setRuleId(next);
    item->applyAdornment(MeasureItem::ExportVideoCsvActionVisible, true, QString());

    // A new rule inherits emissivity, distance and reflected temperature from entry 0, so it
    // starts out measuring under the global conditions. If that entry is missing the defaults of
    // RuleInfo stay.
    param = RuleInfo();
    RuleInfo global;
    if (m_paramModel->getRuleParam(global, 0)) {
        param.fEmissivity = global.fEmissivity;
        param.fDistance = global.fDistance;
        param.fReflectedTemp = global.fReflectedTemp;
    }
    param.iColor = int32_t((item->entity() ? item->pen().color() : QColor()).rgb());
    // The display switches and the rule's options are numbered differently: switch 3 goes to
    // option 4, because option 3 has no switch and stays off.
    const std::array<int32_t, 5> shown = m_videoModel->getTextShowItems();
    param.byOptions[0] = uint8_t(shown[0] != 0); // maximum
    param.byOptions[1] = uint8_t(shown[1] != 0); // minimum
    param.byOptions[2] = uint8_t(shown[2] != 0); // average
    param.byOptions[3] = 0;                      // centre
    param.byOptions[4] = uint8_t(shown[3] != 0); // temperature difference
    param.byOptions[5] = 0;                      // area
    param.iAlarmType = 0;
    param.fAlarmThreshold = 0.0f;
    param.iReserved1 = 1; // a new rule
    const RuleTypeEnum type = ruleTypeFromItemType(item->type());
    // Name and geometry are filled in before the rule enters the model, because the record for the
    // player is later built from what the model holds.
    param.strName = defaultRuleName(type).toStdString();
    m_videoModel->fillRuleGeometry(param, item);
    m_paramModel->addNormalRule(id, param, type);
    return true;
}

// Here the parameter model comes before the player: prepareNewRule stores the rule there, and
// buildMeasureRule reads it back by its id. If the video is not playing, the frame is re-analysed
// in between.
void VideoAnalyzWidgetMag::onInsertRule(MeasureItem* item)
{
    if (!item)
        return;
    // Sent before the checks, so the drawing tool is reset even when the shape is then refused.
    emit signalResetDrawTool();
    if (!m_videoModel || m_videoModel->isEmpty())
        return;
    // Tested before prepareNewRule, so a refused shape uses up neither an id nor a name.
    if (userRuleCount() >= kMaxUserRules) {
        item->refuseInsert();
        return;
    }
    uint32_t id = 0;
    RuleInfo param;
    if (!prepareNewRule(item, id, param))
        return;
    if (isEditableState()) {
        TakedMaterial* copy = m_analyzControl->addRule(m_videoModel->getTakedMaterial(), id);
        if (!copy)
            return;
        replaceFrameMaterial(copy, MaterialChange{5, QVariant(id)});
    }
    OndraSDK::MeasureRule rule;
    if (OndraSDK::ZelRVPlayer* current = player(); current && buildMeasureRule(id, rule)) {
        if (!current->addNormalMeasureInfo(rule)) {
            qWarning() << "Add normal measure rule to rvplayer failed.";
            reportPlayerError();
            item->refuseInsert();
        }
        if (m_playerPage)
            refreshStatisticsAfterRuleChange(rule, false, 1);
    }
}

// The batch form, for several shapes at once. Each accepted item goes to the model and the player
// inside the loop; the frame analysis and the statistics follow once for the whole batch instead
// of once per item.
void VideoAnalyzWidgetMag::onInsertRule(QList<MeasureItem*> items)
{
    emit signalResetDrawTool();
    if (!m_videoModel || m_videoModel->isEmpty())
        return;
    QList<int> ids;
    std::vector<std::pair<uint32_t, std::string>> added;
    for (MeasureItem* item : items) {
        if (!item || item->isDisplayOnly() || item->isArit() || m_videoModel->hasRule(uint32_t(item->ruleId())))
            continue;
        // Tested anew for each item, because every prepared rule raises the count: one below the
        // limit, the first of three shapes gets in and the other two are refused.
        if (userRuleCount() >= kMaxUserRules) {
            item->refuseInsert();
            continue;
        }
        uint32_t id = 0;
        RuleInfo param;
        if (!prepareNewRule(item, id, param))
            continue;
        ids.append(int(id));
        // The name is kept with the id, since the statistics are refreshed from this list after
        // the loop.
        added.emplace_back(id, param.strName);
        OndraSDK::MeasureRule rule;
        if (OndraSDK::ZelRVPlayer* current = player(); current && buildMeasureRule(id, rule) &&
                                                       !current->addNormalMeasureInfo(rule)) {
            qWarning() << "Add normal measure rule to rvplayer failed.";
            reportPlayerError();
            item->refuseInsert();
        }
    }
    // One analysis takes all new ids together; during playback the following frames show the rules
    // instead.
    if (!ids.isEmpty() && isEditableState())
        replaceFrameMaterial(m_analyzControl->addRule(m_videoModel->getTakedMaterial(), ids), 5);
    if (!added.empty())
        refreshStatisticsAfterRulesAdded(added);
}

// Follows a shape that was moved or resized. Display-only and arithmetic items have no stored
// geometry to update here.
void VideoAnalyzWidgetMag::onItemPositionModified(MeasureItem* item)
{
    if (!item || item->isDisplayOnly() || item->isArit() || !m_videoModel || !hasRadiometricFrame())
        return;
    const uint32_t id = uint32_t(std::max(0, item->ruleId()));
    RuleInfo param;
    if (!m_paramModel->getRuleParam(param, id))
        return;
    // The stored parameters were loaded first, so only the geometry is replaced, and emissivity,
    // alarm and name survive the move.
    m_videoModel->fillRuleGeometry(param, item);
    m_paramModel->setRuleParam(id, param);
    if (isEditableState()) {
        replaceFrameMaterial(m_analyzControl->updateRule(m_videoModel->getTakedMaterial(), id), 5);
        // The replacement above announces just the kind of change; this signal adds the id of the
        // rule that moved.
        emit m_videoModel->signalModelDataChanged(QVariant::fromValue(QList<QVariant>{5, id}));
    }
    OndraSDK::MeasureRule rule;
    // Has to run after setRuleParam, since the record takes its points from the parameter model.
    // Success also guarantees the player used on the next line.
    if (buildMeasureRule(id, rule)) {
        if (!player()->setNoramlTempMeasureRule(rule))
            reportPlayerError();
        if (m_playerPage)
            refreshStatisticsAfterRuleChange(rule, false, 0);
    }
}

// ---------------------------------------------------------------- removing rules

void VideoAnalyzWidgetMag::onRemoveRules(QList<int> ids, QSet<muint32> differenceIds)
{
    if (ids.isEmpty() || !m_videoModel)
        return;
    // The model forgets the rules first, so the frame announced next is shown without them, with
    // or without a player.
    m_paramModel->removeNormalRules(std::vector<int>(ids.begin(), ids.end()));
    republishFrameMaterial(6);
    OndraSDK::ZelRVPlayer* current = player();
    if (!current)
        return;
    // The differences are deleted ahead of the rules, so the player does not keep a difference
    // whose rules are already gone. The record names a difference by its operation field.
    for (muint32 difference : differenceIds) {
        OndraSDK::DeltaMeasureRule record;
        record.operation = int32_t(difference);
        if (!current->delArithmeticTempMeasureInfo(record))
            reportPlayerError();
    }
    // Read before the deletions: the parameter model has already dropped these rules, so the
    // player's list is the remaining source of the names that the chart needs.
    OndraSDK::MeasureRuleInfo known;
    current->tempMeasureRule(known);
    std::vector<std::string> names;
    for (int id : ids) {
        OndraSDK::MeasureRule record;
        record.id = id;
        if (!current->delNormalMeasureInfo(record))
            reportPlayerError();
        for (const OndraSDK::MeasureRule& rule : known.rules) {
            if (rule.id == id)
                names.push_back(rule.name);
        }
    }
    removeRuleNamesFromChart(names);
    reseekLastFrame();
}

// Removes a single arithmetic rule from the model and the player. The chart is not touched, in
// contrast to the removal of normal rules.
void VideoAnalyzWidgetMag::onRemoveArtiRule(int id)
{
    if (!m_videoModel)
        return;
    m_paramModel->removeArithmeticRule(uint32_t(id));
    republishFrameMaterial(6);
    OndraSDK::ZelRVPlayer* current = player();
    if (!current)
        return;
    OndraSDK::DeltaMeasureRule record;
    record.operation = id;
    if (!current->delArithmeticTempMeasureInfo(record))
        reportPlayerError();
    reseekLastFrame();
}

void VideoAnalyzWidgetMag::onClearAllRule()
{
    if (!askYesNo(tr("ClearAllRulesMsg")))
        return;
    std::vector<std::string> names;
    // The player is cleared before the parameter model, because both loops take their ids and
    // names from the maps that clearAllRules empties.
    if (OndraSDK::ZelRVPlayer* current = player()) {
        for (const auto& entry : m_paramModel->getRuleMap()) {
            // Entry 0 holds the global values and is no user's rule, so the player keeps it.
            if (entry.first == 0)
                continue;
            OndraSDK::MeasureRule record;
            record.id = entry.first;
            if (!current->delNormalMeasureInfo(record))
                reportPlayerError();
            names.push_back(entry.second.param.strName);
        }
        for (const auto& entry : m_paramModel->getArithmeticRuleMap()) {
            OndraSDK::DeltaMeasureRule record;
            record.operation = entry.first;
            if (!current->delArithmeticTempMeasureInfo(record))
                reportPlayerError();
        }
    }
    removeRuleNamesFromChart(names);
    if (m_playerPage)
        m_playerPage->clearRuleItems();
    m_paramModel->clearAllRules();
    republishFrameMaterial(6);
}

// ---------------------------------------------------------------- selection

void VideoAnalyzWidgetMag::onRulesSelected(QList<MeasureItem*>& items)
{
    // Only the first item of a selection counts. The other kind is cleared before the new one is
    // set, with 0 for normal and -1 for arithmetic rules, so listeners do not see both kinds
    // selected.
    if (items.isEmpty()) {
        onSelectRule(0);
        onSelectAritRule(-1);
        return;
    }
    MeasureItem* first = items.first();
    if (first->isArit()) {
        onSelectRule(0);
        onSelectAritRule(first->ruleId());
    } else {
        onSelectAritRule(-1);
        onSelectRule(muint32(std::max(0, first->ruleId())));
    }
}

void VideoAnalyzWidgetMag::onSelectRule(muint32 id)
{
    emit signalRuleSelected(sender(), id);
    // The histogram is left alone if it already shows this rule; the curve model gets the id in
    // any case.
    if (m_histogramModel && m_histogramModel->ruleId() != int(id))
        m_histogramModel->setRuleId(int(id));
    if (m_curveModel)
        m_curveModel->setRuleId(int(id));
}

void VideoAnalyzWidgetMag::onSelectAritRule(mint32 id)
{
    emit signalAritRuleSelected(sender(), id);
}

// ---------------------------------------------------------------- per-rule parameters

template <class Apply>
void VideoAnalyzWidgetMag::changeRuleParam(Apply apply, bool restartsStatistics, bool needsEditable, bool needsPlayer)
{
    // Common path of the per-rule commands. needsPlayer makes the whole change depend on a player;
    // needsEditable limits just the re-analysis at the end to a video that is not playing;
    // restartsStatistics says whether the measured values change.
    if (!m_videoModel || !hasRadiometricFrame() || (needsPlayer && !player()))
        return;
    const uint32_t id = selectedRuleId();
    RuleInfo param;
    if (!m_paramModel->getRuleParam(param, id))
        return;
    OndraSDK::MeasureRule record;
    // Compares with the stored value, writes the new one into the parameters and the record.
    if (!apply(param, record, false))
        return;
    // The record is built from the parameter model, which still holds the old value, so the second
    // pass has to write the new one into it. If no record can be built, for instance without a
    // player, the model and the frame still get the change.
    if (buildMeasureRule(id, record)) {
        apply(param, record, true);
        if (!player()->setNoramlTempMeasureRule(record))
            reportPlayerError();
        if (restartsStatistics && m_playerPage)
            refreshStatisticsAfterRuleChange(record, false, 0);
    }
    // Must come before the analysis, so that the new value is already in the parameter model when
    // the frame is measured again.
    m_paramModel->setRuleParam(id, param);
    if (!needsEditable || isEditableState())
        replaceFrameMaterial(m_analyzControl->updateRule(m_videoModel->getTakedMaterial(), id), 5, sender());
}

namespace {

// A float field of a rule and, when given, the record field it goes to with its scale.
template <class RecordField>
auto floatRuleChange(float RuleInfo::*field, float value, RecordField recordField, double scale)
{
    // Everything is captured by value, since the function's arguments are gone when the lambda
    // runs. The flag selects the pass: false compares and stores, true writes the scaled word.
    return [=](RuleInfo& param, OndraSDK::MeasureRule& record, bool toRecord) {
        if (toRecord) {
            if (recordField)
                record.*recordField = int32_t(double(value) * scale);
            return true;
        }
        // With 0.95 stored, 0.9505 is dropped as unchanged, while 0.96 is stored and reaches the
        // record as 62914.
        if (!differs(double(value), double(param.*field)))
            return false;
        param.*field = value;
        return true;
    };
}

} // namespace

// Needs a player for any effect at all and re-analyses the frame only while the video is not
// playing, unlike distance and reflected temperature.
void VideoAnalyzWidgetMag::onEmissivityChanged(float value)
{
    changeRuleParam(floatRuleChange(&RuleInfo::fEmissivity, value, &OndraSDK::MeasureRule::emissivity, 65536.0), true,
                    true, true);
}

// Works without a player too, and re-analyses the current frame even during playback.
void VideoAnalyzWidgetMag::onDistanceChanged(float value)
{
    changeRuleParam(floatRuleChange(&RuleInfo::fDistance, value, &OndraSDK::MeasureRule::distance, kWordScale), true,
                    false, false);
}

void VideoAnalyzWidgetMag::onReflectTempChanged(float value)
{
    changeRuleParam(floatRuleChange(&RuleInfo::fReflectedTemp, value, &OndraSDK::MeasureRule::reflectedTemperature,
                                    kWordScale),
                    true, false, false);
}

// The cast gives the null pointer a member type, without which the template would not compile.
// Being null, it keeps the threshold out of the player's record, and the statistics run on because
// measured values do not change.
void VideoAnalyzWidgetMag::onAlarmThresholdChanged(float value)
{
    changeRuleParam(floatRuleChange(&RuleInfo::fAlarmThreshold, value,
                                    static_cast<int32_t OndraSDK::MeasureRule::*>(nullptr), 0.0),
                    false, true, false);
}

void VideoAnalyzWidgetMag::onAlarmTypeChanged(int type)
{
    // The player's record has no alarm field: it goes to the player unchanged, the alarm type
    // lives in the parameter model and the re-analysed frame.
    changeRuleParam(
        [type](RuleInfo& param, OndraSDK::MeasureRule&, bool toRecord) {
            if (toRecord)
                return true;
            if (param.iAlarmType == type)
                return false;
            param.iAlarmType = type;
            return true;
        },
        false, true, false);
}

void VideoAnalyzWidgetMag::onCopyGlobeRuleChanged()
{
    // copyGlobalParamToRules does the work in the parameter model; if it returns false the command
    // ends without a message.
    if (!m_paramModel || !m_videoModel || !m_paramModel->copyGlobalParamToRules())
        return;
    if (player())
        sendAllRulesToPlayer();
    // During playback the frame is not re-analysed and the success message follows directly.
    if (isEditableState()) {
        TakedMaterial* copy = m_analyzControl->setGlobalRuleParamToOther(m_videoModel->getTakedMaterial());
        if (!copy) {
            if (m_playerPage)
                m_playerPage->onShowMessage(2, tr("CopyFailed"), true);
            return;
        }
        replaceFrameMaterial(copy, 5, sender());
    }
    if (m_playerPage)
        m_playerPage->onShowMessage(0, tr("CopySuccessful"), true);
}

// ---------------------------------------------------------------- global parameters

template <class Apply>
void VideoAnalyzWidgetMag::changeGlobalParam(Apply apply, bool needsEditable)
{
    // Same two passes as changeRuleParam, but for the values that hold for the whole frame.
    if (!m_videoModel || !hasRadiometricFrame())
        return;
    GlobalTempParam global = m_paramModel->getGlobalTempParam();
    OndraSDK::ModAllTempMeasureRuleParam record;
    // The order counts: an unchanged value stops before the record is built. The record then gets
    // the stored, still old values, and the second pass overwrites the one that changed.
    if (!apply(global, record, false) || !buildModAllParam(record))
        return;
    apply(global, record, true);
    if (OndraSDK::ZelRVPlayer* current = player()) {
        if (!current->setModAllTempMeasureRule(record))
            reportPlayerError();
        // A global change belongs to no single rule, so an empty record goes along and the flag is
        // true, where the rule commands pass false.
        if (m_playerPage)
            refreshStatisticsAfterRuleChange(OndraSDK::MeasureRule(), true, 0);
    }
    m_paramModel->setGlobalTempParam(global);
    if (!needsEditable || isEditableState())
        replaceFrameMaterial(m_analyzControl->setGlobalTempParam(global, m_videoModel->getTakedMaterial()), 4, sender());
}

namespace {

// A float of the global record compared within the tolerance; the record field written by
// the given writer.
template <class Write>
auto floatGlobalChange(float GlobalTempParam::*field, float value, Write write)
{
    return [=](GlobalTempParam& global, OndraSDK::ModAllTempMeasureRuleParam& record, bool toRecord) {
        if (toRecord) {
            write(record);
            return true;
        }
        // Compared with the stored float, not with the record, so a humidity of 45.5 after 45 is a
        // change although the player gets 45 both times.
        if (!differs(value, global.*field))
            return false;
        global.*field = value;
        return true;
    };
}

// An optical value, stored and compared as its word (x 8192, truncated).
auto wordGlobalChange(int32_t GlobalTempParam::*field, int32_t OndraSDK::ModAllTempMeasureRuleParam::*recordField,
                      float value)
{
    // Computed once and used for the comparison, the store and the record, so the three cannot
    // disagree. A step below 1/8192 may vanish here: 0.95 and 0.95001 both give 7782.
    const int32_t word = toWord(value);
    return [=](GlobalTempParam& global, OndraSDK::ModAllTempMeasureRuleParam& record, bool toRecord) {
        if (toRecord) {
            record.*recordField = word;
            return true;
        }
        if (word == global.*field)
            return false;
        global.*field = word;
        return true;
    };
}

} // namespace

void VideoAnalyzWidgetMag::onEnvTempChanged(float value)
{
    changeGlobalParam(floatGlobalChange(&GlobalTempParam::ambientTemp, value,
                                        [value](auto& record) { record.ambientTemperature = toWord(value); }),
                      true);
}

void VideoAnalyzWidgetMag::onEnvHumidityChanged(float value)
{
    // The model keeps the fraction and the player's record drops it, just as modAllOf does, so
    // later sends carry the same number.
    changeGlobalParam(floatGlobalChange(&GlobalTempParam::humidity, value,
                                        [value](auto& record) { record.humidity = uint8_t(int(value)); }),
                      true);
}

// The false lets the frame be re-analysed during playback as well; ambient temperature and
// humidity wait until the video is not playing.
void VideoAnalyzWidgetMag::onOptTransmitParamChanged(float value)
{
    changeGlobalParam(wordGlobalChange(&GlobalTempParam::deviceValue1,
                                       &OndraSDK::ModAllTempMeasureRuleParam::opticalTransmittance, value),
                      false);
}

void VideoAnalyzWidgetMag::onOptTempParamChanged(float value)
{
    changeGlobalParam(wordGlobalChange(&GlobalTempParam::deviceValue2,
                                       &OndraSDK::ModAllTempMeasureRuleParam::opticalTemperature, value),
                      false);
}

void VideoAnalyzWidgetMag::onTempDiffGearChanged(QList<double> gearList)
{
    // A short list changes nothing.
    if (!m_videoModel || !hasRadiometricFrame() || gearList.size() < 5)
        return;
    GlobalTempParam global = m_paramModel->getGlobalTempParam();
    // The order of this table fixes the meaning of the list positions. Entries after the fifth are
    // ignored.
    float GlobalTempParam::*gears[] = {&GlobalTempParam::rangeGap, &GlobalTempParam::alarmLevel1,
                                       &GlobalTempParam::alarmLevel2, &GlobalTempParam::alarmLevel3,
                                       &GlobalTempParam::cameraSpan};
    // A difference in one position is enough, and then all five are written. The values are not
    // sent to the player, and the frame is re-analysed in any play state.
    bool changed = false;
    for (int i = 0; i < 5; ++i)
        changed = changed || differs(gearList.at(i), double(global.*gears[i]));
    if (!changed)
        return;
    for (int i = 0; i < 5; ++i)
        global.*gears[i] = float(gearList.at(i));
    m_paramModel->setGlobalTempParam(global);
    replaceFrameMaterial(m_analyzControl->setGlobalTempParam(global, m_videoModel->getTakedMaterial()), 5, sender());
}

// ---------------------------------------------------------------- AGC, palette, algorithm

void VideoAnalyzWidgetMag::onAGCModeChanged(AgcMode mode)
{
    if (!m_videoModel || !hasRadiometricFrame() || m_paramModel->getAgcMode() == int(mode))
        return;
    m_paramModel->setAgcMode(int(mode));
    if (OndraSDK::ZelRVPlayer* current = player()) {
        // Any mode other than manual is sent to the player as automatic, while the parameter model
        // keeps the exact number.
        const auto playerMode = mode == AgcManual ? OndraSDK::AGCParameters::ManualMode : OndraSDK::AGCParameters::AutoMode;
        if (!current->setAgcMode(playerMode))
            reportPlayerError();
    }
    if (isEditableState())
        replaceFrameMaterial(m_analyzControl->setAgcMode(int(mode), m_videoModel->getTakedMaterial()), 4, sender());
}

void VideoAnalyzWidgetMag::onManualAGCValuesChanged(double left, double right)
{
    if (!m_videoModel || !hasRadiometricFrame())
        return;
    const std::pair<float, float> range = m_paramModel->getAgcTempRange();
    // Far tighter than kValueTolerance: a shift of 0.0005 is still taken over here.
    if (std::fabs(left - double(range.first)) < 1e-8 && std::fabs(right - double(range.second)) < 1e-8)
        return;
    // The model takes the limits as plain temperatures; the player and the analysis take words, so
    // 36.5 goes to them as 299008.
    m_paramModel->setAgcValue(left, right);
    if (OndraSDK::ZelRVPlayer* current = player(); current && !current->setMaualAgcValue(toWord(left), toWord(right)))
        reportPlayerError();
    if (isEditableState())
        replaceFrameMaterial(
            m_analyzControl->setAgcValue(toWord(left), toWord(right), m_videoModel->getTakedMaterial()), 4, sender());
}

void VideoAnalyzWidgetMag::onPseudoColorChanged(PseudoColorSetting mode)
{
    qDebug() << "onPseudoColorChanged" << mode.paletteId << mode.level1 << mode.level2;
    OndraSDK::ZelRVPlayer* current = player();
    if (!current || !m_videoModel || !m_paramModel)
        return;
    OndraSDK::ImagePaletteParameters palette;
    // The setting holds the program's own palette index, the player wants the library's code. The
    // index is converted back below, so the model stores the palette that the code stands for.
    palette.paletteType = uint32_t(paletteToLibraryCode(mode.paletteId));
    palette.colorMode = m_paramModel->getImageProcessParam().paletteByte;
    palette.colorHighTemperature = toWord(mode.level1);
    palette.colorLowTemperature = toWord(mode.level2);
    if (!current->setPseudoColor(palette))
        reportPlayerError();
    // The player has its palette by now; a video without temperature data needs no more, as the
    // model and the analysis handle only frames that have it.
    if (!hasRadiometricFrame())
        return;
    PseudoColorSetting setting;
    setting.paletteId = paletteFromLibraryCode(int(palette.paletteType));
    setting.level1 = mode.level1;
    setting.level2 = mode.level2;
    m_paramModel->setPseudoColorMode(setting);
    if (isEditableState())
        replaceFrameMaterial(m_analyzControl->setPseudoColorMode(m_videoModel->getTakedMaterial()), 4, sender());
}

void VideoAnalyzWidgetMag::recolourStaleFrame()
{
    // The player takes a new palette over at its next frame: a palette chosen just before
    // the video pauses or ends would otherwise never reach the frame left on the screen.
    OndraSDK::ZelRVPlayer* current = player();
    TakedMaterial* shown = m_videoModel ? m_videoModel->getTakedMaterial() : nullptr;
    if (!current || !shown || !m_analyzControl || !isEditableState() || !hasRadiometricFrame())
        return;
    OndraSDK::ImagePaletteParameters chosen;
    if (!current->pseudoColor(chosen))
        return;
    // Only palette and colour mode are compared. If both match, the frame on the screen already
    // shows the choice and no analysis is spent on it.
    const OndraSDK::ImagePaletteParameters& drawn = shown->imagePaletteParams();
    if (drawn.paletteType == chosen.paletteType && drawn.colorMode == chosen.colorMode)
        return;
    replaceFrameMaterial(m_analyzControl->setPseudoColorMode(shown), 4);
}

void VideoAnalyzWidgetMag::onReversePseudoColor(bool reverse)
{
    OndraSDK::ZelRVPlayer* current = player();
    if (!m_paramModel || !m_videoModel || !current)
        return;
    OndraSDK::ImagePaletteParameters palette;
    // Starting from the player's own palette keeps the two colour temperatures, which this command
    // does not change.
    current->pseudoColor(palette);
    int index = paletteFromLibraryCode(int(palette.paletteType));
    if (reverse)
        index = reversePaletteIndex(index);
    // Indexes 16 to 31 carry colour mode 1 and all others 0: 20 gives 1, 32 gives 0. It is derived
    // from the index after the reversal, so that both describe the same palette.
    palette.colorMode = index >= 16 && index <= 31 ? 1 : 0;
    palette.paletteType = uint32_t(paletteToLibraryCode(index));
    if (hasRadiometricFrame())
        m_paramModel->setReversePalette(reverse);
    if (!current->setPseudoColor(palette))
        Quillon::setLastError(kReversedPaletteModule, current->lastError());
    if (isEditableState() && hasRadiometricFrame())
        replaceFrameMaterial(m_analyzControl->setPseudoColorMode(m_videoModel->getTakedMaterial()), 4, sender());
}

void VideoAnalyzWidgetMag::onImageAlgorithmChanged(int algorithm)
{
    OndraSDK::ZelRVPlayer* current = player();
    if (!current || !m_paramModel || !m_videoModel)
        return;
    // The parameter model and the frame follow only if there is temperature data; the player is
    // told either way.
    if (hasRadiometricFrame())
        m_paramModel->setImageAlgorithm(algorithm);
    // 0 is the linear method and any other number the plateau method, while the analysis below
    // gets the number itself.
    if (!current->setAGCAlgoType(algorithm ? OndraSDK::AGCParameters::PlateauAlgo : OndraSDK::AGCParameters::LinearAlgo))
        reportPlayerError();
    if (isEditableState() && hasRadiometricFrame())
        replaceFrameMaterial(m_analyzControl->setImgAlgoType(algorithm, m_videoModel->getTakedMaterial()), 2, sender());
}

// ---------------------------------------------------------------- area measurement

void VideoAnalyzWidgetMag::changeObjectArea(uint32_t ObjectAreaParam::*field, uint32_t value)
{
    // These values live in the frame's own material and not in the parameter model or the player,
    // so there has to be a still frame of the one kind that carries them.
    if (!m_videoModel || m_videoModel->materialType() != 3 || !isEditableState() || !m_analyzControl)
        return;
    auto* material = dynamic_cast<IRTakedMaterial*>(m_videoModel->getTakedMaterial());
    if (!material)
        return;
    ObjectAreaParam area;
    material->getObjectAreaParam(area);
    // The distance is compared in real units within the tolerance: 8 words (0.00098) count as
    // unchanged, 9 words (0.0011) as a change. The other fields are compared exactly.
    if (field == &ObjectAreaParam::objectDistance ? !differs(value / kWordScale, area.objectDistance / kWordScale)
                                                  : area.*field == value)
        return;
    area.*field = value;
    // Stores the pixel size, the focus distance in 1/64 and the object distance in 1/512, and
    // counts the change.
    material->setObjectAreaParam(area);
    // The material was changed in place; the analysed copy then replaces it and shows the new
    // areas.
    replaceFrameMaterial(m_analyzControl->updateRuleAboutAreaMeasure(material), 4, sender());
}

void VideoAnalyzWidgetMag::onPixelSizeChange(int size)
{
    changeObjectArea(&ObjectAreaParam::pixelPitch, uint32_t(size));
}

// The distance must not be negative, since the word is unsigned: 2.5 becomes 20480.
void VideoAnalyzWidgetMag::onDistanceChange(double distance)
{
    changeObjectArea(&ObjectAreaParam::objectDistance, uint32_t(distance * kWordScale));
}

// ---------------------------------------------------------------- restores

void VideoAnalyzWidgetMag::restoreGlobalParams(bool (ParamSettingSnapshot::*restore)())
{
    ParamSettingSnapshot* snapshot = m_paramModel ? m_paramModel->getSnapshot() : nullptr;
    // The restore is tested last because it already changes the parameters; the earlier checks
    // keep it from running when the rest could not follow.
    if (!snapshot || !hasRadiometricFrame() || !(snapshot->*restore)())
        return;
    OndraSDK::ModAllTempMeasureRuleParam record;
    OndraSDK::ZelRVPlayer* current = player();
    // Has to come after the restore, since the record is read from the parameter model, which by
    // then holds the restored values.
    if (!current || !buildModAllParam(record))
        return;
    if (!current->setModAllTempMeasureRule(record)) {
        reportPlayerError();
        return;
    }
    if (isEditableState())
        replaceFrameMaterial(m_analyzControl->analyzeMaterialCopy(m_videoModel->getTakedMaterial()), 4, sender());
}

void VideoAnalyzWidgetMag::onRestoreBase()
{
    restoreGlobalParams(&ParamSettingSnapshot::restoreBase);
}

void VideoAnalyzWidgetMag::onRestoreGeWidnowsParam()
{
    restoreGlobalParams(&ParamSettingSnapshot::restoreGeWindowsParam);
}

void VideoAnalyzWidgetMag::onRestoreRuleParam()
{
    ParamSettingSnapshot* snapshot = m_paramModel ? m_paramModel->getSnapshot() : nullptr;
    // The rules are restored before the kind of frame is looked at; that test guards just the
    // re-analysis below. A rule refused by the player does not stop the analysis, unlike in
    // restoreGlobalParams.
    if (!snapshot || !snapshot->restoreRuleParam())
        return;
    if (player())
        sendAllRulesToPlayer();
    if (isEditableState() && hasRadiometricFrame())
        replaceFrameMaterial(m_analyzControl->analyzeMaterialCopy(m_videoModel->getTakedMaterial()), 4, sender());
}

} // namespace Tarvik
