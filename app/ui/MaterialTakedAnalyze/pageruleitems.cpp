/*
 * Keeps the shapes, difference lines and result texts drawn over a picture in step with two
 * models. The parameter model supplies geometry, names and colours, the material model supplies
 * results, kinds and the image size, and a shape or line is created only for a rule with a result.
 * Shapes are created once and later refitted in place, while difference lines depend on their
 * operands' results and are cleared and rebuilt. The functions keep no state of their own, and the
 * picture item must be in the scene before shapes are added.
 */
#include "app/ui/MaterialTakedAnalyze/pageruleitems.h"

#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"

#include <QGraphicsView>
#include <QSignalBlocker>

namespace Tarvik {

namespace {

// Gate for everything that needs temperature data here: the enhancement mark and the result
// overlay are limited to these two kinds.
bool isRadiometricKind(int32_t kind)
{
    return kind == MaterialKind_StandardPicture || kind == MaterialKind_OfflinePicture;
}

// The rule the bound material marks for image-area enhancement; 0 for other kinds.
int enhancementRuleId(ParamSettingModel* paramModel)
{
    TakedMaterial* material = paramModel->getTakedMaterial();
    if (!material || !isRadiometricKind(material->getFileType()))
        return 0;
    const auto* ir = dynamic_cast<const IRTakedMaterial*>(material);
    return ir ? ir->getRoiRuleId() : 0;
}

// The menu adornments of a shape: 796 the enhancement action, 806 the CSV export.
void applyMenuAdornments(MeasureItem* item, int32_t shape)
{
    // The two sets overlap only in the rectangle, which gets both actions. A polygon, ellipse or
    // circle gets just the enhancement, a line or polyline just the export, and any other shape
    // neither.
    const bool area = shape == RuleType_Rectangle || shape == RuleType_Polygon || shape == RuleType_Ellipse ||
                      shape == RuleType_Circle;
    const bool profile = shape == RuleType_Line || shape == RuleType_Rectangle || shape == RuleType_Polyline;
    item->applyAdornment(MeasureItem::EnhancementActionVisible, area, QString());
    item->applyAdornment(MeasureItem::ExportCsvActionVisible, profile, QString());
}

} // namespace

void addPageRuleItems(DiagramScene* scene, MainTakedMaterialModel* materialModel, ParamSettingModel* paramModel)
{
    if (!scene || !materialModel || !paramModel || !scene->pictureItem())
        return;
    // An empty model has no image size, so -1 by -1 is passed on in its place.
    const MaterialSize size = materialModel->isEmpty() ? MaterialSize{-1, -1} : materialModel->getDisplayImageSize();
    const RuleResults results = materialModel->getRuleResults();
    const int enhancement = enhancementRuleId(paramModel);
    for (const auto& [id, entry] : paramModel->getRuleMap()) {
        const auto result = results.find(uint32_t(id));
        // A rule that is stored but has no result yet is skipped, since its alarm state below
        // decides the pen colour.
        if (result == results.end())
            continue;
        const int32_t shape = materialModel->getRuleType(uint32_t(id));
        QGraphicsItem* created = makeRuleItem(shape, id);
        MeasureItem* item = measureItemCast(created);
        // The cast gives null for an item that is no MeasureItem, so the object has to be deleted
        // through the original pointer.
        if (!item) {
            delete created;
            continue;
        }
        applyMenuAdornments(item, shape);
        placeRuleItem(item, RulePointBlock::of(entry.param), size.width, size.height);
        if (!scene->addMeasureItem(item))
            continue;
        item->setPenColor(rulePenColor(entry.param, result->second.bAlarm));
        if (id == enhancement)
            item->applyAdornment(MeasureItem::EnhancementActionChecked, true, QString());
    }
    // Newly added items are deselected together at the end, so that a rebuild does not leave a
    // rule selected that the user never picked.
    deselectRuleItems(scene);
}

void addPageTempDiffItems(DiagramScene* scene, MainTakedMaterialModel* materialModel, ParamSettingModel* paramModel,
                          const QColor& ruleColor)
{
    if (!scene || !materialModel || !paramModel)
        return;
    const ArithmeticRuleResults results = materialModel->getArithmeticRuleResults();
    const MaterialSize size = materialModel->isEmpty() ? MaterialSize{-1, -1} : materialModel->getDisplayImageSize();
    for (const auto& [id, entry] : paramModel->getArithmeticRuleMap()) {
        const auto result = results.find(uint32_t(id));
        // Arithmetic rules of other kinds can have results too, but only a difference is drawn as
        // a line.
        if (result == results.end() || materialModel->getArithmeticRuleKind(uint32_t(id)) != ArithmeticKind_Difference)
            continue;
        const ArithmeticRuleInfo& info = entry.param;
        // Each end lies where the operand's chosen statistic was found, so the line can run, for
        // instance, from one rule's hottest point to another's coldest. It follows the results,
        // not the rules' outlines.
        const QPointF first = operandPixelPoint(materialModel->getRuleResult(uint32_t(info.iFirstRuleId)), info.iFirstStat,
                                                size.width, size.height);
        const QPointF second = operandPixelPoint(materialModel->getRuleResult(uint32_t(info.iSecondRuleId)),
                                                 info.iSecondStat, size.width, size.height);
        // Items have Z value 0 by default in Qt, so -1 puts the line beneath such shapes and keeps
        // it from covering them.
        if (MeasureItem* line = addTempDiffLine(scene, id, first, second, ruleColor, result->second))
            line->setZValue(-1);
    }
}

void reloadPageTempDiffItems(DiagramScene* scene, MainTakedMaterialModel* materialModel, ParamSettingModel* paramModel,
                             const QColor& ruleColor)
{
    if (!scene)
        return;
    // Clearing comes before the checks, so switching to an empty material or one without the
    // capability also removes the old lines.
    scene->clearAritItems();
    if (materialModel && !materialModel->isEmpty() && materialModel->getCapability().byCapability2)
        addPageTempDiffItems(scene, materialModel, paramModel, ruleColor);
}

// Looks an item up by id and name together. The two maps are keyed separately, so the same id may
// occur in both, and the name then decides which rule is meant. On false the block is left as it
// was.
bool findRuleGeometry(ParamSettingModel* paramModel, int id, const QString& itemName, RulePointBlock& block)
{
    if (!paramModel)
        return false;
    const NormalRuleMap& rules = paramModel->getRuleMap();
    const auto rule = rules.find(id);
    if (rule != rules.end() && QString::fromStdString(rule->second.param.strName) == itemName) {
        block = RulePointBlock::of(rule->second.param);
        return true;
    }
    const ArithmeticRuleMap& differences = paramModel->getArithmeticRuleMap();
    const auto difference = differences.find(id);
    if (difference != differences.end() && QString::fromStdString(difference->second.param.strName) == itemName) {
        // A difference has no points of its own, so the caller gets an empty block along with
        // true.
        block = RulePointBlock();
        return true;
    }
    return false;
}

void refitPageRuleItems(DiagramScene* scene, MainTakedMaterialModel* materialModel, ParamSettingModel* paramModel)
{
    if (!scene || !materialModel || !paramModel)
        return;
    const MaterialSize size = materialModel->isEmpty() ? MaterialSize{-1, -1} : materialModel->getDisplayImageSize();
    // While the items are being placed the scene emits no signals, so a mere refit is not reported
    // by it as an edit. The blocker restores the earlier state when the function returns.
    const QSignalBlocker blocker(scene);
    for (MeasureItem* item : scene->measureItems()) {
        RulePointBlock block;
        // An item whose rule was removed or renamed keeps its present place and pen.
        if (!findRuleGeometry(paramModel, item->ruleId(), item->name(), block))
            continue;
        item->setPenWidth(GraphicsScene::scaledPenWidth(scene->view(), 2));
        placeRuleItem(item, block, size.width, size.height);
    }
}

void addPageRuleInfoTable(DiagramScene* scene, MainTakedMaterialModel* materialModel, ParamSettingModel* paramModel)
{
    if (!scene)
        return;
    // No model means no picture, so items and image are both removed. A picture of a
    // non-radiometric kind, by contrast, returns below with the scene unchanged.
    if (!materialModel) {
        scene->clearMeasureItems();
        scene->setImage(QImage());
        return;
    }
    const int32_t type = materialModel->materialType();
    if (!isRadiometricKind(type))
        return;
    RuleOverlayInputs in;
    in.noWrap = true;
    in.position = materialModel->getTextShowPos();
    in.switches = materialModel->getTextShowItems();
    const MaterialSize size = materialModel->getDisplayImageSize();
    in.width = size.width;
    in.height = size.height;
    if (paramModel) {
        const NormalRuleMap& rules = paramModel->getRuleMap();
        // Id 0 is the global rule; its parameters are kept apart from the per-rule entries.
        const auto global = rules.find(0);
        if (global != rules.end())
            in.globalInfo = global->second.param;
        for (const auto& [id, entry] : rules)
            if (materialModel->hasRule(uint32_t(id)))
                in.rules[uint32_t(id)] =
                    RuleOverlayRule{materialModel->getRuleType(uint32_t(id)), entry.param, materialModel->getRuleResult(uint32_t(id))};
    }
    in.globalResult = materialModel->getGlobalRuleResult();
    for (const auto& [id, result] : materialModel->getArithmeticRuleResults()) {
        // The material's own parameters are the fallback; an entry in the parameter model takes
        // precedence, so that the text reflects the latest edit.
        ArithmeticRuleInfo info = materialModel->getArithmeticRuleInfo(id);
        if (paramModel) {
            const ArithmeticRuleMap& differences = paramModel->getArithmeticRuleMap();
            const auto entry = differences.find(int(id));
            if (entry != differences.end())
                info = entry->second.param;
        }
        in.differences[id] = RuleOverlayDifference{info, result};
    }
    applyRuleOverlay(scene, in);
}

} // namespace Tarvik
