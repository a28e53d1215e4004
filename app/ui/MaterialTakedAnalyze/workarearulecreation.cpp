// The work area's turning of drawn and pasted rule items into numbered, named rules with
// per-mille geometry, and the report of a moved or resized rule.
#include "app/ui/MaterialTakedAnalyze/workareawidget.h"

#include "app/control/material/materialrecords.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/materialgroup.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/ruleitemsonpicture.h"
#include "app/ui/MaterialTakedAnalyze/workwidget.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/rulepixels.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "core/app/tserver.h"
#include "core/units/units.h"

#include <QSignalBlocker>

#include <cmath>
#include <set>

namespace Tarvik {

namespace {

// Limits of the rule numbers of the kinds that have one.
constexpr int kRuleLimit = 32;
// newRuleId hands out ids below this value, so 99 is the highest.
constexpr int kFreeIdLimit = 100;

// The first number tried for a kind. With highestRuleNumber it gives points 1 to 10, rectangles 11
// to 15, polygons 16 to 20 and lines from 21 on; the other kinds start at 0.
int firstRuleNumber(RuleTypeEnum kind)
{
    switch (kind) {
    case RuleType_Point:
        return 1;
    case RuleType_Line:
        return 21;
    case RuleType_Rectangle:
        return 11;
    case RuleType_Polygon:
        return 16;
    default:
        return 0;
    }
}

// Lines and the kinds without a range get 255, the largest uint8_t, so the comparison in
// nextRuleNumber is never true for them.
int highestRuleNumber(RuleTypeEnum kind)
{
    switch (kind) {
    case RuleType_Point:
        return 10;
    case RuleType_Rectangle:
        return 15;
    case RuleType_Polygon:
        return 20;
    default:
        return 255;
    }
}

} // namespace

// Searches upwards from the kind's first number and skips numbers held by rules of whatever kind.
// With 11 and 12 in use a new rectangle gets 13; without a model nothing counts as taken and it
// gets 11.
uint8_t WorkAreaWidget::nextRuleNumber(RuleTypeEnum kind) const
{
    std::set<int> taken;
    if (m_materialModel) {
        for (const auto& entry : m_materialModel->getRuleInfos())
            taken.insert(entry.second.byNumber);
    }
    uint8_t number = uint8_t(firstRuleNumber(kind));
    while (taken.count(number))
        ++number;
    // With 1 to 10 in use, the search for a point stops at 11 or higher, beyond the range of
    // points, and 22 is given instead.
    if (number > highestRuleNumber(kind))
        number = 22;
    return number;
}

// Tries names in order until the model has no rule of that name. For a prefix P they are P1, P2,
// P3 outside mode 1, and P, P-1, P-2 in mode 1. The loop ends because each round builds a
// different name and the model holds a finite number of rules.
QString WorkAreaWidget::nextRuleName(RuleTypeEnum kind) const
{
    const QString prefix = QString::fromStdString(ruleTypePrefix(uint32_t(kind)));
    const bool toolMode = TServer::mode() == 1;
    QString inspectorPrefix;
    // In mode 1 the part code stands in for the prefix from the second candidate on, provided the
    // group's data lists pictures. With part code A7 the names are the plain prefix, A7-N-1,
    // A7-N-2. No group, or one of another class, leaves the kind's prefix in use.
    if (toolMode && isPointLineOrRectangleType(kind)) {
        if (const auto* pictures = dynamic_cast<const PictureGroup*>(m_currentGroup)) {
            const QVariant data = pictures->getGroupData();
            if (data.canConvert<InspectorWorkInfo>()) {
                const InspectorWorkInfo work = data.value<InspectorWorkInfo>();
                if (!work.picturePaths.empty())
                    inspectorPrefix = work.partCode + QStringLiteral("-N");
            }
        }
    }
    for (int i = 0;; ++i) {
        QString candidate;
        if (!toolMode)
            candidate = prefix + QString::number(i + 1);
        else if (i == 0)
            candidate = prefix;
        else
            candidate = (inspectorPrefix.isEmpty() ? prefix : inspectorPrefix) + QStringLiteral("-") + QString::number(i);
        bool used = false;
        if (m_materialModel) {
            const std::string name = candidate.toStdString();
            for (const auto& entry : m_materialModel->getRuleInfos())
                used = used || entry.second.strName == name;
        }
        if (!used)
            return candidate;
    }
}

// False means there is no item or no suitable material, and param is untouched. An item type
// outside the cases below returns true, also with param untouched.
bool WorkAreaWidget::fillRuleGeometry(RuleInfo& param, MeasureItem* item) const
{
    if (!item || !hasRadiometricMaterial())
        return false;
    const MaterialSize size = m_materialModel->getDisplayImageSize();
    const uint8_t area = m_materialModel->getCapability().byCapability23;
    switch (item->type()) {
    case PointItemTypeId:
    case LineRuleTypeId:
    case PolyLineRuleTypeId:
        param.byOptions[5] = 0;
        break;
    case RectRuleTypeId:
    case EggRuleTypeId:
    case CircleRuleTypeId:
    case PolygonRuleTypeId:
        // Closed shapes take this flag from the picture's capability, while points and lines clear
        // it.
        param.byOptions[5] = area;
        break;
    default:
        return true;
    }
    // The pixels the item marks (none when its class does not match its type).
    storeRulePixels(param, rulePixelsOf(item), size.width, size.height);
    return true;
}

// Needs a record that fillRuleGeometry has filled, because it reads the geometry back from it.
// Item and model must not be null; the callers check both.
void WorkAreaWidget::placeOnStoredPixels(MeasureItem* item, const RuleInfo& param) const
{
    // The item stands where its rule is measured, as it will after the picture is opened
    // again; the scene hears nothing of the move.
    const MaterialSize size = m_materialModel->getDisplayImageSize();
    const QSignalBlocker blocker(item->scene());
    placeRuleItem(item, RulePointBlock::of(param), size.width, size.height);
}

// Returns -1 when the model offers no id and -2 when 1 to 99 are all in use. The insert slots
// refuse the item on -2 and simply leave it on -1. If the model offers 100 while 1, 2 and 4 exist,
// the result is 3.
int WorkAreaWidget::newRuleId() const
{
    const int32_t next = m_materialModel->getNextRuleId();
    if (next < 0)
        return -1;
    if (next < kFreeIdLimit)
        return next;
    // Ids of 100 and more collide with the constant operand of temperature differences:
    // take the smallest free id below 100.
    for (int id = 1; id < kFreeIdLimit; ++id) {
        if (!m_materialModel->hasRule(uint32_t(id)))
            return id;
    }
    return -2;
}

// Gives the item its id and its menu switches and returns the matching record, without adding it
// to a model. Both insert slots call it after newRuleId has succeeded.
RuleInfo WorkAreaWidget::prepareNewRule(MeasureItem* item, int id, RuleTypeEnum kind)
{
    item->setRuleId(id);
    const bool areaShape =
        kind == RuleType_Rectangle || kind == RuleType_Polygon || kind == RuleType_Ellipse || kind == RuleType_Circle;
    const bool profile = kind == RuleType_Line || kind == RuleType_Rectangle || kind == RuleType_Polyline;
    // A rectangle gets both actions; a line or polyline gets just the export, and the other closed
    // shapes just the enhancement.
    item->applyAdornment(MeasureItem::EnhancementActionVisible, areaShape, QString());
    item->applyAdornment(MeasureItem::ExportCsvActionVisible, profile, QString());

    const RuleInfo global = m_materialModel->getGlobalRuleInfo();
    RuleInfo param;
    param.byNumber = nextRuleNumber(kind);
    param.fEmissivity = global.fEmissivity;
    param.fDistance = global.fDistance;
    param.fReflectedTemp = global.fReflectedTemp;
    // The maximum, minimum, average and temperature-difference switches of the global rule
    // (the area flag and the centre are the kind's own).
    for (int flag : {0, 1, 2, 4})
        param.byOptions[flag] = global.byOptions[flag];
    param.byEnabled = 1;
    // Masking drops alpha, so a pen of 0xFFFF8000 is stored as 0xFF8000. An item without an entity
    // gets 0, the black of an unset QColor.
    param.iColor = item->entity() ? int32_t(item->pen().color().rgb() & 0xFFFFFF) : int32_t(QColor().rgb() & 0xFFFFFF);
    param.iAlarmType = 0;
    param.fAlarmThreshold = 0.0f;
    param.strName = nextRuleName(kind).toStdString();
    if (m_materialModel)
        fillRuleGeometry(param, item);
    return param;
}

// Takes one drawn item. The finished record leaves with signalAddRule and is not written to a
// model here. An item whose id the model already knows is ignored, so a repeated report does not
// make a second rule.
void WorkAreaWidget::onRuleInsert(MeasureItem* item)
{
    if (!canAddRule(m_materialModel)) {
        if (item)
            item->refuseInsert();
        emit signalResetDrawTool();
        return;
    }
    if (!item || !hasCurrentFileItem() || !hasRadiometricMaterial() ||
        m_materialModel->hasRule(uint32_t(item->ruleId())))
        return;
    const int id = newRuleId();
    if (id == -2) {
        item->refuseInsert();
        emit signalResetDrawTool();
        return;
    }
    if (id < 0)
        return;
    const RuleTypeEnum kind = ruleTypeFromItemType(item->type());
    const RuleInfo param = prepareNewRule(item, id, kind);
    // Comes after prepareNewRule, which supplies the geometry, and before the signals, so
    // receivers find the item at its stored place.
    placeOnStoredPixels(item, param);
    emit signalResetDrawTool();
    emit signalAddRule(muint32(id), param, kind);
    if (isPointLineOrRectangleType(kind))
        emit signalReSetDiagnos();
}

// Takes several items at once. Here the record goes straight into the parameter model and the
// signal carries the ids alone. An item that fails a check is skipped or refused, and the loop
// goes on with the next.
void WorkAreaWidget::onRuleInsert(QList<MeasureItem*> itemQList)
{
    QList<muint32> added;
    bool diagnosed = false;
    for (MeasureItem* item : itemQList) {
        if (!item || !hasCurrentFileItem())
            continue;
        if (!hasRadiometricMaterial()) {
            item->refuseInsert();
            continue;
        }
        if (item->isArit() || m_materialModel->hasRule(uint32_t(item->ruleId())))
            continue;
        const RuleTypeEnum kind = ruleTypeFromItemType(item->type());
        if (TServer::mode() == 1) {
            int points = 0;
            for (const auto& entry : m_materialModel->getRules())
                points += entry.second && m_materialModel->getRuleType(entry.first) == RuleType_Point ? 1 : 0;
            if (points >= 10) {
                item->refuseInsert();
                continue;
            }
        }
        // The two maps are read again for each item, not once before the loop, because
        // addNormalRule below writes to the same model.
        if (m_paramModel &&
            int(m_paramModel->getRuleMap().size() + m_paramModel->getArithmeticRuleMap().size()) > kRuleLimit) {
            item->refuseInsert();
            continue;
        }
        const int id = newRuleId();
        if (id == -2) {
            item->refuseInsert();
            continue;
        }
        if (id < 0)
            continue;
        const RuleInfo param = prepareNewRule(item, id, kind);
        placeOnStoredPixels(item, param);
        if (m_paramModel)
            m_paramModel->addNormalRule(uint32_t(id), param, kind);
        added.append(muint32(id));
        diagnosed = diagnosed || isPointLineOrRectangleType(kind);
    }
    // Both signals go out even when no item was accepted; the list is then empty and the selection
    // below is left alone.
    emit signalResetDrawTool();
    emit signalAddRule(added);
    DiagramScene* scene = m_ui.m_pWorkWidget->infraredDiagram()->scene();
    if (scene && scene->workMode() != DiagramScene::NormalMode && m_paramModel &&
        int(m_paramModel->getRuleMap().size() + m_paramModel->getArithmeticRuleMap().size()) > kRuleLimit)
        scene->setWorkMode(DiagramScene::NormalMode);
    // Of three added rules the third ends up selected. This follows signalAddRule so that
    // receivers hear of the id before they are told to select it.
    if (!added.isEmpty())
        emit signalSelectRule(added.last());
    if (diagnosed)
        emit signalReSetDiagnos();
}

// Starts from the model's record, so name, number, colour and alarm settings survive the move; the
// geometry and the area flag are what fillRuleGeometry may rewrite.
void WorkAreaWidget::onRulePostionModified(MeasureItem* item)
{
    if (!item || !hasCurrentFileItem() || !hasRadiometricMaterial())
        return;
    const uint32_t id = uint32_t(item->ruleId());
    RuleInfo param = m_materialModel->getRuleInfo(id);
    const Rule* rule = m_materialModel->getRule(id);
    // The tag is passed on as it was, or as 0 when the model has no rule object for the id.
    const muint32 phase = rule ? rule->getGroupTag(m_materialModel->getTakedMaterial()) : 0;
    fillRuleGeometry(param, item);
    placeOnStoredPixels(item, param);
    const QVariant enhancement = item->adornmentValue(MeasureItem::EnhancementActionChecked);
    // While enhancement is switched on for this item, the new geometry goes out through
    // signalRoiDeal in place of the two signals below.
    if (enhancement.isValid() && enhancement.toBool()) {
        emit signalRoiDeal(muint32(id), param);
        return;
    }
    emit signalRuleParamChanged(muint32(id), phase, param);
    if (isPointLineOrRectangleType(m_materialModel->getRuleType(id)))
        emit signalReSetDiagnos();
}

} // namespace Tarvik
