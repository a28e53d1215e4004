/*
 * Draws a material's measuring rules on a diagram scene and lays names, values and markers over
 * them. Positions arrive in per mille and become pixels of the display image; colours and the
 * temperature unit come from the user's settings. The order matters: picture first, then rule
 * items and difference lines, then the overlay, because the add functions do nothing without a
 * picture item and the overlay adorns items already in the scene. ruleOverlayInputsOf copies what
 * the overlay needs out of the material, and applyRuleOverlay then works from that copy alone.
 */
#include "app/ui/MaterialTakedAnalyze/ruleitemsonpicture.h"

#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/rulepixels.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"
#include "core/settings/basesetting.h"
#include "core/tags/colortags.h"
#include "core/units/units.h"

#include <QGraphicsPixmapItem>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarvik {

namespace {

// Opaque green, as alpha, red, green and blue bytes.
constexpr QRgb kDefaultRuleColor = 0xFF08FF00u;

int displayUnit()
{
    return int(InternationalSetting().tempUnit());
}

// Gives the whole pixel position; permilleCentre gives the centre of the same pixel.
QPointF pixelPoint(int32_t x, int32_t y, int width, int height)
{
    return QPointF(permilleToPixel(x, width), permilleToPixel(y, height));
}

// Accepts null and treats it as kind 0, so callers use this one test before they dereference the
// material.
bool isRadiometric(const TakedMaterial* material)
{
    const int32_t kind = material ? material->getFileType() : 0;
    return kind == MaterialKind_StandardPicture || kind == MaterialKind_OfflinePicture;
}

// Needs a non-null material. It fetches the display image just for its size, so callers ask once
// and reuse the result.
QSize displaySizeOf(const TakedMaterial* material)
{
    const OndraSDK::Image display = material->getDisplayImage();
    return QSize(int(display.width), int(display.height));
}

} // namespace

// ---- geometry ----

QPointF operandPixelPoint(const RuleResult& result, int32_t statistic, int width, int height)
{
    // The default (0, 0) is a null point, which the difference line functions take as "no
    // position": no line is drawn for such an operand.
    switch (statistic) {
    case ArithmeticStat_Max: return pixelPoint(result.iMaxX, result.iMaxY, width, height);
    case ArithmeticStat_Min: return pixelPoint(result.iMinX, result.iMinY, width, height);
    case ArithmeticStat_Center: return pixelPoint(result.iCenterX, result.iCenterY, width, height);
    default: return QPointF(0, 0);
    }
}

// Called last by addRuleItemsToScene, so that newly added items do not stay selected.
void deselectRuleItems(DiagramScene* scene)
{
    for (MeasureItem* item : scene->selectedMeasureItems())
        item->setSelected(false);
}

namespace {

// A difference line labelled in a display unit read once for all the lines of a picture (each
// read opens the user's settings).
MeasureItem* addTempDiffLineInUnit(DiagramScene* scene, int id, const QPointF& first, const QPointF& second,
                                   const QColor& pen, const ArithmeticRuleResult& result, int unit)
{
    // Equal points mean that both operands lie on the same pixel, where a line would have no
    // length.
    if (!scene || !scene->pictureItem() || first.isNull() || second.isNull() || first == second)
        return nullptr;
    auto* line = new LineMeasureItem(id);
    // The ends move to pixel centres, as in placeRuleItem, so the line meets point items exactly.
    line->setLine(QLineF(pixelCentre(first.toPoint()), pixelCentre(second.toPoint())));
    line->setPenColor(pen);
    scene->addAritItem(line);
    // The magnitude is shown without its sign, so -3.2 reads 3.2. No conversion happens here; the
    // unit supplies just the symbol.
    const QString label = QStringLiteral("%1(%2%3)")
                              .arg(QString::fromStdString(result.strName), 0, QLatin1Char(' '))
                              .arg(formatFloat(std::fabs(result.difference()), 1), 0, QLatin1Char(' '))
                              .arg(temperatureUnitSymbol(unit), 0, QLatin1Char(' '));
    line->applyAdornment(MeasureItem::NameLabel, label, QString());
    return line;
}

} // namespace

MeasureItem* addTempDiffLine(DiagramScene* scene, int id, const QPointF& first, const QPointF& second,
                             const QColor& pen, const ArithmeticRuleResult& result)
{
    // Tested here as well as in the helper, so that the settings are not opened for a line that
    // cannot be drawn.
    if (!scene || !scene->pictureItem() || first.isNull() || second.isNull() || first == second)
        return nullptr;
    return addTempDiffLineInUnit(scene, id, first, second, pen, result, displayUnit());
}

// Keeps the count as it was stored, even when it is out of range; code that loops over the points
// must go through usableCount().
RulePointBlock RulePointBlock::of(const RuleInfo& info)
{
    RulePointBlock block;
    block.count = int32_t(info.iPointCount);
    std::copy(std::begin(info.points), std::end(info.points), std::begin(block.points));
    return block;
}

int RulePointBlock::usableCount() const
{
    // A count of -1 becomes 0, and one above the array size becomes kRuleMaxPoints, so a loop up
    // to it stays inside points.
    return std::clamp(count, 0, int32_t(kRuleMaxPoints));
}

QPointF permilleCentre(int32_t x, int32_t y, int width, int height)
{
    return pixelCentre(QPoint(permilleToPixel(x, width), permilleToPixel(y, height)));
}

// The way back from pixels to the stored form. Points beyond kRuleMaxPoints are dropped, and
// unused slots are cleared so that no old vertices remain in the record.
void storeRulePixels(RuleInfo& param, const QPolygon& pixels, int width, int height)
{
    const int count = std::min(pixels.size(), int(kRuleMaxPoints));
    param.iPointCount = uint32_t(count);
    // A negative side would turn into a huge unsigned number, so it is raised to 0 first.
    const uint32_t w = uint32_t(std::max(0, width));
    const uint32_t h = uint32_t(std::max(0, height));
    for (int i = 0; i < int(kRuleMaxPoints); ++i)
        param.points[i] = i < count ? RulePoint{toPermille(pixels[i].x(), w), toPermille(pixels[i].y(), h)} : RulePoint{};
}

int permilleToPixel(int32_t permille, int side)
{
    // Values from files can lie far outside 0..1000: saturate instead of overflowing.
    const double pixel = std::round(double(permille) * 0.001 * (double(side) - 1.0));
    // Clamped while still a double, since converting an out-of-range double to int is undefined.
    return int(std::clamp(pixel, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// The item's own type decides which slots of the block are read: slot 0 for a point, 0 and 1 for a
// line, 0 and 2 for boxes and ellipses. The count matters for polygons and polylines only.
void placeRuleItem(QGraphicsItem* item, const RulePointBlock& block, int width, int height)
{
    if (!item)
        return;
    const auto pixel = [&](int i) {
        return QPoint(permilleToPixel(block.points[i].x, width), permilleToPixel(block.points[i].y, height));
    };
    // Points, ends and vertices on their pixels' centres.
    const auto point = [&](int i) { return pixelCentre(pixel(i)); };
    // The box of the pixels from the first to the third point, both inclusive.
    const auto cornerRect = [&] {
        // The corners may be stored in either order: (10, 5) and (4, 9) give the pixels from (4,
        // 5) to (10, 9), which is 7 by 5 because QRect includes both corners.
        const QPoint a = pixel(0);
        const QPoint b = pixel(2);
        return boxOfPixels(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
    };
    const auto polygon = [&] {
        QPolygonF points;
        for (int i = 0; i < block.usableCount(); ++i)
            points.append(point(i));
        return points;
    };
    switch (item->type()) {
    case PointItemTypeId:
        // A point is placed by moving the item, whereas the other kinds receive new geometry.
        item->setPos(point(0));
        break;
    case LineRuleTypeId:
        // The cast is checked because the type number alone does not prove the class; an item of
        // another class is left as it was.
        if (auto* line = dynamic_cast<LineMeasureItem*>(item))
            line->setLine(QLineF(point(0), point(1)));
        break;
    case RectRuleTypeId:
        if (auto* rect = dynamic_cast<RectMeasureItem*>(item))
            rect->setRectInParent(cornerRect(), true);
        break;
    case EggRuleTypeId:
    case CircleRuleTypeId:
        if (auto* egg = dynamic_cast<EggMeasureItem*>(item))
            egg->setEllipseRect(cornerRect());
        break;
    case PolygonRuleTypeId:
    case PolyLineRuleTypeId:
        if (auto* vertices = dynamic_cast<VertexMeasureItem*>(item)) {
            // With no usable points the item keeps its present shape instead of becoming empty.
            const QPolygonF points = polygon();
            if (!points.isEmpty())
                vertices->setPoints(points);
        }
        break;
    default:
        break;
    }
}

// The caller owns the new item until a scene accepts it. An unknown type gives null.
QGraphicsItem* makeRuleItem(int32_t ruleType, int ruleId)
{
    switch (ruleType) {
    case RuleType_Point: return new PointMeasureItem(ruleId);
    case RuleType_Line: return new LineMeasureItem(ruleId);
    case RuleType_Rectangle: return new RectMeasureItem(ruleId);
    case RuleType_Polygon: return new PolygonMeasureItem(ruleId);
    case RuleType_Ellipse: return new EggMeasureItem(ruleId);
    case RuleType_Circle: return new CircleMeasureItem(ruleId);
    case RuleType_Polyline: return new PolyLineMeasureItem(ruleId);
    default: return nullptr;
    }
}

// An alarm overrides the rule's own colour. Otherwise the top byte of the stored colour is ignored
// and the pen is opaque.
QColor rulePenColor(const RuleInfo& info, bool alarm)
{
    if (alarm)
        return AccessibilitySetting().ruleAlarmColor();
    QColor color = QColor::fromRgb(QRgb(uint32_t(info.iColor)));
    color.setAlpha(255);
    return color;
}

void loadRuleColors(DiagramScene* scene)
{
    AccessibilitySetting settings;
    QRgb color = settings.ruleColor();
    // 0 stands for "not chosen yet". The default is written back, so later readers of the setting,
    // such as addTempDiffItemsToScene, find a real colour. This happens even without a scene.
    if (color == 0) {
        color = kDefaultRuleColor;
        settings.setRuleColor(color);
    }
    if (scene)
        scene->setRulePenColor(QColor::fromRgba(color));
}

// ---- items of a material ----

void addRuleItemsToScene(QGraphicsScene* scene, TakedMaterial* material)
{
    auto* diagram = qobject_cast<DiagramScene*>(scene);
    if (!diagram || !diagram->pictureItem() || !isRadiometric(material))
        return;
    // Read once for all rules, since each call fetches the display image.
    const QSize size = displaySizeOf(material);
    for (const auto& [id, rule] : material->getRules()) {
        if (!rule)
            continue;
        QGraphicsItem* created = makeRuleItem(int32_t(rule->getType()), int(id));
        auto* item = measureItemCast(created);
        // Covers both an unknown type, where deleting null does nothing, and an item that is not a
        // measure item.
        if (!item) {
            delete created;
            continue;
        }
        const RuleInfo info = rule->getRuleInfo();
        placeRuleItem(item, RulePointBlock::of(info), size.width(), size.height());
        if (!diagram->addMeasureItem(item))
            continue; // the scene takes a refused item out and deletes it
        // Coloured after the scene has accepted the item, since a refused one no longer exists.
        item->setPenColor(rulePenColor(info, rule->getRuleResult().bAlarm));
    }
    deselectRuleItems(diagram);
}

void addTempDiffItemsToScene(QGraphicsScene* scene, TakedMaterial* material)
{
    auto* diagram = qobject_cast<DiagramScene*>(scene);
    if (!diagram || !diagram->pictureItem() || !isRadiometric(material))
        return;
    const QSize size = displaySizeOf(material);
    const std::map<uint32_t, Rule*> rules = material->getRules();
    // An operand rule that is missing or null yields a default RuleResult, so one dangling
    // reference does not stop the other lines.
    const auto resultOf = [&](int32_t ruleId) {
        const auto found = rules.find(uint32_t(ruleId));
        return found != rules.end() && found->second ? found->second->getRuleResult() : RuleResult();
    };
    const std::map<uint32_t, ArithmeticRule*> differences = material->getArithmeticRules();
    // Leaves before the colour and the unit are read, so a material without differences does not
    // open the settings.
    if (differences.empty())
        return;
    const QColor lineColor = QColor::fromRgba(AccessibilitySetting().ruleColor());
    const int unit = displayUnit();
    for (const auto& [id, difference] : differences) {
        // Other kinds of arithmetic rule have no line between two points.
        if (!difference || difference->getKind() != ArithmeticKind_Difference)
            continue;
        const ArithmeticRuleInfo info = difference->getInfo();
        const QPointF first = operandPixelPoint(resultOf(info.iFirstRuleId), info.iFirstStat, size.width(), size.height());
        const QPointF second = operandPixelPoint(resultOf(info.iSecondRuleId), info.iSecondStat, size.width(), size.height());
        addTempDiffLineInUnit(diagram, int(id), first, second, lineColor, difference->getResult(), unit);
    }
}

// ---- overlay ----

namespace RuleOverlayMarkup {

// The table must already be finished markup, with names and values escaped by the caller. Its text
// is slightly transparent, while titles set full opacity themselves.
QString body(const QString& table, bool noWrap)
{
    return noWrap ? QStringLiteral("<head></head><body style=\"color:rgba(255,255,255,0.7);font-size:14pt;"
                                   "white-space:nowrap;\"><table>%1</table></body>")
                        .arg(table)
                  : QStringLiteral("<head></head><body style=\"color:rgba(255,255,255,0.7);font-size:14pt;\">"
                                   "<table>%1</table></body>")
                        .arg(table);
}

// The name must be escaped already. It is filled in last, so a percent sequence inside it is not
// taken for a placeholder.
QString titleRow(const QString& name, bool noWrap)
{
    return noWrap ? QStringLiteral("<tr><td colspan=\"%1\" style=\"font-size:16pt; font-weight:bold; "
                                   "color:rgba(255,255,255,1);white-space:nowrap;\">%2</td></tr>")
                        .arg(1)
                        .arg(name)
                  : QStringLiteral("<tr><td colspan=\"%1\" style=\"font-size:16pt; font-weight:bold; "
                                   "color:rgba(255,255,255,1)\">%2</td></tr>")
                        .arg(1)
                        .arg(name);
}

// Both texts are filled in by one arg() call, so a placeholder-like sequence in the label is not
// replaced by the value.
QString valueRow(const QString& label, const QString& value)
{
    return QStringLiteral("<tr><td>%1 </td><td align=\"right\"> %2</td></tr>").arg(label, value);
}

// Puts the cell before the last closing row tag, so a title row shows name and value side by side.
// A block without a row, such as an empty string, comes back unchanged.
QString withValueCell(const QString& block, const QString& value)
{
    QString result = block;
    const int at = result.lastIndexOf(QStringLiteral("</tr>"));
    if (at >= 0)
        result.insert(at, QStringLiteral("<td align=\"right\">") + value + QStringLiteral("</td>"));
    return result;
}

QString unitParagraph(int tempUnit, bool noWrap)
{
    return noWrap ? QStringLiteral("<head><style type=\"text/css\">p{color:rgba(255,255,255,1);font-size:14pt;"
                                   "white-space:nowrap;}</style></head><p>%1</p>")
                        .arg(temperatureUnitSymbol(tempUnit))
                  : QStringLiteral("<head><style type=\"text/css\">p{color:rgba(255,255,255,1);font-size:14pt;}"
                                   "</style></head><p>%1</p>")
                        .arg(temperatureUnitSymbol(tempUnit));
}

// The numbers are those of the Stat enum below; 3 is the temperature difference, held in
// fExtraValue. statisticKind must keep the same order, because a value is formatted together with
// its state.
float statisticValue(const RuleResult& r, int statistic)
{
    switch (statistic) {
    case 0: return r.fMaxTemp;
    case 1: return r.fMinTemp;
    case 2: return r.fAvgTemp;
    case 3: return r.fExtraValue;
    default: return r.fCenterTemp;
    }
}

int statisticKind(const RuleResult& r, int statistic)
{
    switch (statistic) {
    case 0: return r.iMaxState;
    case 1: return r.iMinState;
    case 2: return r.iAvgState;
    case 3: return r.iExtraState;
    default: return r.iCenterState;
    }
}

} // namespace RuleOverlayMarkup

namespace {

namespace Markup = RuleOverlayMarkup;

// The five display statistics with their global switch and the rule's own flag byte.
enum Stat { Max, Min, Avg, Diff, Centre };
// Indexed by Stat, like the two arrays after it, so a change of the enum's order must be made in
// all of them.
constexpr int kSwitchOf[5] = {0, 1, 2, 3, 4};
// The rule's flag bytes hold the centre before the difference, unlike the switches: Diff reads
// byte 4 and Centre byte 3.
constexpr int kFlagOf[5] = {0, 1, 2, 4, 3};
const char* const kLabelOf[5] = {"Max", "Min", "Average", "TempDiff", "Center"};

// Performs one overlay pass. The inputs are held by reference and must outlive the object, and the
// unit is read once so that all texts of a pass agree.
class Overlay
{
public:
    Overlay(DiagramScene* scene, const RuleOverlayInputs& in) : m_scene(scene), m_in(in), m_unit(displayUnit()) {}

    RuleOverlayTexts apply()
    {
        // Any other position leaves the scene untouched and returns empty texts.
        switch (m_in.position) {
        case 2: table(); break;
        case 1: alongRules(); break;
        case 0: off(); break;
        default: break;
        }
        return m_texts;
    }

private:
    bool switchOn(Stat stat) const { return m_in.switches[size_t(kSwitchOf[stat])] != 0; }
    static bool flagOn(const RuleInfo& info, Stat stat) { return info.byOptions[kFlagOf[stat]] != 0; }
    // A statistic normally needs both the global switch and the rule's own flag; the spots that
    // test switchOn() alone ignore the flag on purpose of the chosen position.
    bool on(Stat stat, const RuleInfo& info) const { return switchOn(stat) && flagOn(info, stat); }
    bool anySwitch(std::initializer_list<Stat> stats) const
    {
        return std::any_of(stats.begin(), stats.end(), [&](Stat s) { return switchOn(s); });
    }
    static bool anyFlag(const RuleInfo& info, std::initializer_list<Stat> stats)
    {
        return std::any_of(stats.begin(), stats.end(), [&](Stat s) { return flagOn(info, s); });
    }

    // The shown text of a value (plain, for labels and feature points).
    QString text(const RuleResult& r, Stat stat) const
    {
        return temperatureValueText(Markup::statisticValue(r, stat), Markup::statisticKind(r, stat), m_unit);
    }
    // The same for an HTML cell.
    QString cell(const RuleResult& r, Stat stat) const { return escapeAngleBrackets(text(r, stat)); }
    QString row(const RuleResult& r, Stat stat) const
    {
        return Markup::valueRow(QString::fromLatin1(kLabelOf[stat]), cell(r, stat));
    }
    // Names are free text placed into markup, so they are escaped here. Labels set directly on
    // items take the plain name instead.
    static QString htmlName(const std::string& name) { return QString::fromStdString(name).toHtmlEscaped(); }

    QPointF pointOf(const RuleResult& r, Stat stat) const
    {
        // The average and the difference have no position of their own and would fall to the
        // centre; the callers here pass just maximum, minimum and centre.
        switch (stat) {
        case Max: return permilleCentre(r.iMaxX, r.iMaxY, m_in.width, m_in.height);
        case Min: return permilleCentre(r.iMinX, r.iMinY, m_in.width, m_in.height);
        default: return permilleCentre(r.iCenterX, r.iCenterY, m_in.width, m_in.height);
        }
    }
    // Feature point index by statistic: 0 minimum, 1 maximum, 2 centre.
    static int featureIndex(Stat stat) { return stat == Min ? 0 : stat == Max ? 1 : 2; }
    // Feature points belong to the picture as a whole, so their position comes from the global
    // result. An invalid QVariant stands for a hidden point.
    void showFeature(Stat stat, bool shown, const QString& label = QString())
    {
        const RuleResult& g = m_in.globalResult;
        m_scene->setFeaturePoint(featureIndex(stat), shown ? QVariant(pointOf(g, stat)) : QVariant(), label);
    }
    void marker(MeasureItem* item, int key, const RuleResult& r, Stat stat, bool shown, const QString& label = QString())
    {
        item->applyAdornment(key, shown ? QVariant(pointOf(r, stat)) : QVariant(), label);
    }

    // The rule items of the scene that have a rule with a result, in the scene's order.
    template <class Fn>
    void forEachRuleItem(Fn fn)
    {
        for (MeasureItem* item : m_scene->measureItems()) {
            // Difference lines take their ids from a separate map, where a number may equal a
            // rule's id, so they must be left out before the lookup below.
            if (!item || item->isArit() || item->ruleId() < 0)
                continue;
            const auto found = m_in.rules.find(uint32_t(item->ruleId()));
            if (found == m_in.rules.end())
                continue;
            fn(item, found->second);
        }
    }

    QString differenceBlocks() const
    {
        QString blocks;
        for (const auto& entry : m_in.differences) {
            const RuleOverlayDifference& d = entry.second;
            if (!d.info.byFlag)
                continue;
            // The difference is already a number in the display unit, while temperatureValueText
            // is given Celsius, so it is converted back first. In Fahrenheit a difference of 50 is
            // passed as 10 and shown as 50 again.
            const double celsius = convertTemperature(d.result.difference(), m_unit, InternationalSetting::Celsius);
            const QString value = escapeAngleBrackets(temperatureValueText(float(celsius), d.result.iValue2, m_unit));
            // A difference not measured yet carries no name in its result: the rule's own.
            const std::string& name = d.result.strName.empty() ? d.info.strName : d.result.strName;
            blocks += Markup::withValueCell(Markup::titleRow(htmlName(name), m_in.noWrap), value);
        }
        return blocks;
    }

    void foreground(const QString& table, const QString& unit)
    {
        // The scene and the returned texts get the same pair, so the caller knows what is
        // displayed.
        m_scene->setForegroundTexts(table, unit);
        m_texts = RuleOverlayTexts{table, unit};
    }

    // Without rows the result is an empty string and not a body around an empty table.
    QString finished(const QString& table) const { return table.isEmpty() ? QString() : Markup::body(table, m_in.noWrap); }

    void table()
    {
        // Hides the three feature points first, because the loop below can only switch them on.
        for (int i = 0; i < 3; ++i)
            m_scene->setFeaturePoint(i, QVariant(), QString());
        const RuleInfo& gi = m_in.globalInfo;
        const RuleResult& g = m_in.globalResult;
        QString table;
        // The title tests switches and flags separately: with just the Max switch on and just the
        // Min flag set, it appears without a row beneath it.
        if (anySwitch({Max, Min, Avg, Diff, Centre}) && anyFlag(gi, {Max, Min, Avg, Diff, Centre}))
            table += Markup::titleRow(htmlName(gi.strName), m_in.noWrap);
        for (Stat stat : {Max, Min, Avg, Diff, Centre}) {
            if (!on(stat, gi))
                continue;
            table += row(g, stat);
            if (stat == Max || stat == Min || stat == Centre)
                showFeature(stat, true);
        }
        forEachRuleItem([&](MeasureItem* item, const RuleOverlayRule& rule) {
            const RuleInfo& info = rule.info;
            const RuleResult& r = rule.result;
            // In this layout the item carries its name alone, as the values stand in the table.
            // The markers are cleared next, since the loop below only adds them.
            item->applyAdornment(MeasureItem::NameLabel, QString::fromStdString(info.strName), QString());
            item->applyAdornment(MeasureItem::MaxMarker, QVariant(), QString());
            item->applyAdornment(MeasureItem::MinMarker, QVariant(), QString());
            QString block;
            // A point has a single temperature, so any one of maximum, minimum or average shows
            // it, taken from the average and placed beside the name.
            if (rule.type == RuleType_Point) {
                if (anySwitch({Max, Min, Avg}) && anyFlag(info, {Max, Min, Avg}))
                    block = Markup::titleRow(htmlName(info.strName), m_in.noWrap);
                // If one of these is on, the title test above was true as well, so the block has a
                // row to take the cell.
                if (on(Max, info) || on(Min, info) || on(Avg, info))
                    block = Markup::withValueCell(block, cell(r, Avg));
            } else {
                if (anySwitch({Max, Min, Avg, Diff}) && anyFlag(info, {Max, Min, Avg, Diff}))
                    block = Markup::titleRow(htmlName(info.strName), m_in.noWrap);
                // The centre is missing here: for a single rule it gets neither a row nor a
                // marker.
                for (Stat stat : {Max, Min, Avg, Diff}) {
                    if (!on(stat, info))
                        continue;
                    block += row(r, stat);
                    if (stat == Max)
                        marker(item, MeasureItem::MaxMarker, r, Max, true);
                    else if (stat == Min)
                        marker(item, MeasureItem::MinMarker, r, Min, true);
                }
            }
            table += block;
            item->setPenColor(rulePenColor(info, r.bAlarm));
        });
        // Differences come after the rules, in the order of their map, while the rules follow the
        // scene's order.
        table += differenceBlocks();
        foreground(finished(table), Markup::unitParagraph(m_unit, false));
    }

    void alongRules()
    {
        const QString unit = Markup::unitParagraph(m_unit, m_in.noWrap);
        // Clears the table of an earlier pass; the finished one is set at the end.
        foreground(QString(), unit);
        const RuleInfo& gi = m_in.globalInfo;
        const RuleResult& g = m_in.globalResult;
        showFeature(Max, on(Max, gi), text(g, Max));
        showFeature(Min, on(Min, gi), text(g, Min));
        // The centre follows its global switch alone, whereas maximum and minimum also need the
        // global rule's flag.
        showFeature(Centre, switchOn(Centre), text(g, Centre));
        QString table;
        // Average and difference have no place on the picture, so for the global rule they go into
        // the table.
        if (anySwitch({Avg, Diff}) && anyFlag(gi, {Avg, Diff}))
            table += Markup::titleRow(htmlName(gi.strName), m_in.noWrap);
        for (Stat stat : {Avg, Diff})
            if (on(stat, gi))
                table += row(g, stat);
        forEachRuleItem([&](MeasureItem* item, const RuleOverlayRule& rule) {
            const RuleInfo& info = rule.info;
            const RuleResult& r = rule.result;
            item->applyAdornment(MeasureItem::MaxMarker, QVariant(), QString());
            item->applyAdornment(MeasureItem::MinMarker, QVariant(), QString());
            QString label;
            if (rule.type == RuleType_Point) {
                if (on(Max, info) || on(Min, info) || on(Avg, info))
                    label = text(r, Avg);
            } else {
                // The prefix marks the number as an average; a point's label above has none, as it
                // shows its single temperature.
                if (on(Avg, info))
                    label = QStringLiteral("\u03BC=") + text(r, Avg);
                // Hidden markers are passed on as well, which removes those left by an earlier
                // pass.
                marker(item, MeasureItem::MaxMarker, r, Max, on(Max, info), text(r, Max));
                marker(item, MeasureItem::MinMarker, r, Min, on(Min, info), text(r, Min));
            }
            item->applyAdornment(MeasureItem::NameLabel, QString::fromStdString(info.strName), label);
            item->setPenColor(rulePenColor(info, r.bAlarm));
        });
        table += differenceBlocks();
        foreground(finished(table), unit);
    }

    // Values disappear but positions stay: markers follow the global switches alone, without texts
    // and without regard to a rule's flags. Pen colours are left as they are.
    void off()
    {
        showFeature(Min, switchOn(Min));
        showFeature(Max, switchOn(Max));
        showFeature(Centre, switchOn(Centre));
        foreground(QString(), QString());
        forEachRuleItem([&](MeasureItem* item, const RuleOverlayRule& rule) {
            item->applyAdornment(MeasureItem::NameLabel, QString::fromStdString(rule.info.strName), QString());
            if (rule.type == RuleType_Point)
                return;
            marker(item, MeasureItem::MaxMarker, rule.result, Max, switchOn(Max));
            marker(item, MeasureItem::MinMarker, rule.result, Min, switchOn(Min));
        });
    }

    DiagramScene* m_scene;
    const RuleOverlayInputs& m_in;
    int m_unit;
    RuleOverlayTexts m_texts;
};

} // namespace

RuleOverlayTexts applyRuleOverlay(DiagramScene* scene, const RuleOverlayInputs& inputs)
{
    if (!scene || !scene->pictureItem())
        return RuleOverlayTexts();
    return Overlay(scene, inputs).apply();
}

bool ruleOverlayInputsOf(const TakedMaterial* material, RuleOverlayInputs& in)
{
    if (!isRadiometric(material))
        return false;
    // Rule 0 is the global rule. Both refusals come before the inputs are reset, so on false the
    // caller's inputs are unchanged.
    const Rule* global = material->getRule(0);
    if (!global)
        return false;
    in = RuleOverlayInputs();
    // A material of another class keeps the default position and switches.
    if (const auto* ir = dynamic_cast<const IRTakedMaterial*>(material)) {
        in.position = ir->getTextShowPos();
        in.switches = ir->getTextShowItems();
    }
    const QSize size = displaySizeOf(material);
    in.width = size.width();
    in.height = size.height();
    // Infos and results are stored by value, so the overlay does not go back to the material's
    // rules.
    in.globalInfo = global->getRuleInfo();
    in.globalResult = global->getRuleResult();
    for (const auto& [id, rule] : material->getRules())
        if (rule)
            in.rules[id] = RuleOverlayRule{int32_t(rule->getType()), rule->getRuleInfo(), rule->getRuleResult()};
    for (const auto& [id, difference] : material->getArithmeticRules())
        if (difference)
            in.differences[id] = RuleOverlayDifference{difference->getInfo(), difference->getResult()};
    return true;
}

void addRuleInfoTableToScene(QGraphicsScene* scene, TakedMaterial* material)
{
    auto* diagram = qobject_cast<DiagramScene*>(scene);
    RuleOverlayInputs in;
    if (diagram && ruleOverlayInputsOf(material, in))
        applyRuleOverlay(diagram, in);
}

// ---- rendering ----

QImage renderMaterialPicture(TakedMaterial* material, const QSize& size)
{
    if (!material)
        return QImage();
    MainTakedMaterialModel model;
    model.setTakedMaterial(material, 1);
    DiagramScene scene;
    loadRuleColors(&scene);
    QImage picture = model.getDisplayQImage();
    const bool sized = !size.isEmpty();
    // Scaling down and back keeps the picture's own pixel size, which the rule geometry is based
    // on, but shows the detail of the target: 640 x 480 for a 320 x 240 target comes back as
    // blocks of 2 x 2 equal pixels.
    if (sized && !picture.isNull()) {
        const QSize own = picture.size();
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .scaled(own, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    // Must come before the three calls below, which need a picture item, and the overlay must come
    // last to find the rule items.
    scene.setImage(picture);
    addRuleItemsToScene(&scene, material);
    addTempDiffItemsToScene(&scene, material);
    addRuleInfoTableToScene(&scene, material);
    // An empty size selects the scene's preview rendering instead of a fixed target.
    QImage image = sized ? scene.renderImage(size) : scene.renderPreviewImage();
    model.reset();
    return image;
}

// Reads the unit from the settings on each call; for long runs of values, read it once and call
// convertTemperature directly.
double toDisplayTemperature(double celsius)
{
    return convertTemperature(celsius, InternationalSetting::Celsius, displayUnit());
}

} // namespace Tarvik
