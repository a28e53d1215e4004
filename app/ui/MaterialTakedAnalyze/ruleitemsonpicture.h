// A material's measurement rules on a picture scene: one rule item per ordinary rule, one
// dashed line per temperature difference whose two operands have a place on the picture,
// and the rule-information overlay (the corner table, labels along the rules or bare
// markers, and the picture's three feature points).
//
// The free functions read a TakedMaterial and serve every place that paints a material
// outside the analysis page (reports, exports). The overlay itself works on plain inputs
// (RuleOverlayInputs), so the analysis page fills the same inputs from its models.
// GUI thread only.
#pragma once

#include "app/control/material/rule.h"
#include "core/records/rulerecords.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QPolygon>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <map>

class QGraphicsItem;
class QGraphicsScene;

namespace Tarvik {

class DiagramScene;
class MeasureItem;
class TakedMaterial;

// The geometry of a rule: a point count and ten per-mille points (0..1000 of the display
// picture's width - 1 and height - 1). A count from a file is used only within 0..10.
struct RulePointBlock
{
    int32_t count = 0;
    RulePoint points[kRuleMaxPoints];

    static RulePointBlock of(const RuleInfo& info);
    // The count clamped to 0..10 (a negative count gives 0).
    int usableCount() const;
};

// A per-mille coordinate on a side of n pixels: p x 0.001 x (n - 1), rounded half away from
// zero. For every pixel of a side of up to 1001 pixels it is the exact inverse of the rule's
// per-mille coordinate, round(p x 1000 / (n - 1)).
int permilleToPixel(int32_t permille, int side);
// Where a per-mille point (a rule's point, a result's maximum, minimum or centre) is drawn on
// the display picture: on the centre of its pixel.
QPointF permilleCentre(int32_t x, int32_t y, int width, int height);
// Pixels of the display picture as the per-mille points of a rule (at most ten; the other
// points cleared), with the point count.
void storeRulePixels(RuleInfo& param, const QPolygon& pixels, int width, int height);

// Gives a rule item its geometry for a display picture of width x height (the pixels of its
// points, as the rule pixels header describes); nothing for a null item or an item that is
// not one of the seven rule shapes.
void placeRuleItem(QGraphicsItem* item, const RulePointBlock& block, int width, int height);

// A new rule item of the shape of a rule type (2..8) with the rule's id; null otherwise.
QGraphicsItem* makeRuleItem(int32_t ruleType, int ruleId);

// The pen colour of a rule: the stored alarm colour when the result is in alarm, else the
// rule's colour word as RGB with full alpha.
QColor rulePenColor(const RuleInfo& info, bool alarm);

// The pixel point of an operand statistic in a rule's result (maximum, minimum, centre);
// (0, 0) for the average and any other statistic.
QPointF operandPixelPoint(const RuleResult& result, int32_t statistic, int width, int height);
// The line of a temperature difference between two operand points, labelled
// "<name>(<|value|><unit>)"; none (null) when a point is (0, 0) or both are equal.
MeasureItem* addTempDiffLine(DiagramScene* scene, int id, const QPointF& first, const QPointF& second,
                             const QColor& pen, const ArithmeticRuleResult& result);
void deselectRuleItems(DiagramScene* scene);

// The scene's rule colour from the user's settings ("accessibility"/"ruleColor"); when the
// key is missing or 0, the default green is used and stored. A stored colour is never
// overwritten.
void loadRuleColors(DiagramScene* scene);

// Every ordinary rule of a radiometric material (kinds 2 and 3) as an item on a scene that
// holds its picture; afterwards no rule item is selected.
void addRuleItemsToScene(QGraphicsScene* scene, TakedMaterial* material);
// Every temperature-difference rule of a radiometric material whose operands have two
// distinct points as a line labelled "<name>(<|value|><unit>)".
void addTempDiffItemsToScene(QGraphicsScene* scene, TakedMaterial* material);
// The rule-information overlay of a radiometric material with a global rule.
void addRuleInfoTableToScene(QGraphicsScene* scene, TakedMaterial* material);

// The material painted with its rule items, lines and overlay: at `size` when both sides are positive,
// otherwise the preview rendering of the unscaled picture. Null for a null
// material.
QImage renderMaterialPicture(TakedMaterial* material, const QSize& size);

// A Celsius value in the display unit of the settings.
double toDisplayTemperature(double celsius);

// ---- the overlay on plain inputs ----

struct RuleOverlayRule
{
    int32_t type = 0;
    RuleInfo info;
    RuleResult result;
};

struct RuleOverlayDifference
{
    ArithmeticRuleInfo info;
    ArithmeticRuleResult result;
};

struct RuleOverlayInputs
{
    // 0 off, 1 along the rule, 2 table in the upper-left corner.
    int32_t position = 2;
    // [0] maximum, [1] minimum, [2] average, [3] temperature difference, [4] centre.
    std::array<int32_t, 5> switches{};
    int width = 0;
    int height = 0;
    RuleInfo globalInfo;
    RuleResult globalResult;
    // The rules with a result, by id.
    std::map<uint32_t, RuleOverlayRule> rules;
    // The temperature-difference rules with a result, by id.
    std::map<uint32_t, RuleOverlayDifference> differences;
    // The analysis page keeps its lines from wrapping.
    bool noWrap = false;
};

// The two foreground texts of the overlay: the table and the unit paragraph.
struct RuleOverlayTexts
{
    QString table;
    QString unit;
};

// The overlay inputs of a radiometric material (kinds 2 and 3) with a global rule; false
// for any other material.
bool ruleOverlayInputsOf(const TakedMaterial* material, RuleOverlayInputs& inputs);

// Writes the overlay for the inputs on a scene that holds its picture: foreground texts,
// feature points, the rule items' name labels, markers and pen colours. Returns the
// foreground texts it set (empty when it set none).
RuleOverlayTexts applyRuleOverlay(DiagramScene* scene, const RuleOverlayInputs& inputs);

// The mark-up pieces of the overlay (exposed for the page and the tests).
namespace RuleOverlayMarkup {
QString body(const QString& table, bool noWrap);
QString titleRow(const QString& name, bool noWrap);
QString valueRow(const QString& label, const QString& value);
// Inserts a value cell just before the last "</tr>" of the block.
QString withValueCell(const QString& block, const QString& value);
QString unitParagraph(int tempUnit, bool noWrap);
// A statistic of a rule's result (0 maximum, 1 minimum, 2 average, 3 temperature difference,
// 4 centre): its value and its comparison kind.
float statisticValue(const RuleResult& result, int statistic);
int statisticKind(const RuleResult& result, int statistic);
} // namespace RuleOverlayMarkup

} // namespace Tarvik
