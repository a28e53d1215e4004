// The analysis page's rule items, temperature-difference lines and rule-information overlay:
// the same pictures as the free functions of ruleitemsonpicture.h, read from the page's
// material model and parameter model, with the page's menu adornments, the enhancement
// rule's checked action and the overlay mark-up that keeps lines from wrapping. The work
// widget calls these. GUI thread only.
#pragma once

#include "app/ui/MaterialTakedAnalyze/ruleitemsonpicture.h"

#include <QString>

namespace Tarvik {

class DiagramScene;
class MainTakedMaterialModel;
class ParamSettingModel;

// Every rule of the parameter model that has a result, as an item with the menu
// adornments of its shape; afterwards no rule item is selected.
void addPageRuleItems(DiagramScene* scene, MainTakedMaterialModel* materialModel, ParamSettingModel* paramModel);
// Every temperature difference of kind 1 with a result whose operands have two distinct
// points, as a line below the rule items (z -1). `ruleColor` is the page scene's rule colour.
void addPageTempDiffItems(DiagramScene* scene, MainTakedMaterialModel* materialModel, ParamSettingModel* paramModel,
                          const QColor& ruleColor);
// Drops the lines and, when the current material offers temperature differences, adds them
// again.
void reloadPageTempDiffItems(DiagramScene* scene, MainTakedMaterialModel* materialModel, ParamSettingModel* paramModel,
                             const QColor& ruleColor);
// The rule geometry of an item: the parameter model's rule of that id and name gives its
// point block; a temperature difference of that id and name matches with an empty block.
bool findRuleGeometry(ParamSettingModel* paramModel, int id, const QString& itemName, RulePointBlock& block);
// Re-places the scene's rule items for the current picture size (pen 2 view pixels), with
// the scene's signals blocked.
void refitPageRuleItems(DiagramScene* scene, MainTakedMaterialModel* materialModel, ParamSettingModel* paramModel);
// The page's overlay; without a material model the rule items go and the picture is null.
void addPageRuleInfoTable(DiagramScene* scene, MainTakedMaterialModel* materialModel, ParamSettingModel* paramModel);

} // namespace Tarvik
