/*
 * Renders a picture with its measuring rules and burnt-in overlays and stores the result in the
 * material as a JPEG. renderSuperposedImage first analyses the material, then draws the picture
 * and its rule items through a temporary DiagramScene, where RuleTexts adds names, values and
 * markers. Watermark, palette bar and parameter box are painted over that image afterwards. Their
 * rectangles come from the same layout methods that renderScene uses to reserve room in the scene,
 * so layout and painting have to change together. Pictures that aren't radiometric stop after the
 * analysis.
 */
#include "app/ui/MaterialTakedAnalyze/materialimagepainter.h"

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/rule.h"
#include "app/control/material/takedmaterial.h"
#include "app/ui/MaterialTakedAnalyze/ruleitemsonpicture.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitem.h"
#include "app/ui/graphicsItem/itemstates.h"
#include "core/files/boundedimage.h"
#include "core/settings/basesetting.h"
#include "core/tags/colortags.h"
#include "core/units/units.h"
#include "platform/brandkit/brandkit.h"
#include "rimage/ShootTime.h"

#include <QBuffer>
#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <atomic>
#include <cmath>

namespace Tarvik {

namespace {

// One-shot switch for tests: the next encoding attempt reads and clears it in one atomic step, so
// just one rendering fails.
std::atomic<bool> g_failNextEncoding{false};

constexpr int kHotPicture = 2;
constexpr int kOfflinePicture = 3;
constexpr int kNoPalette = 39;
const QColor kBoxColour(51, 51, 51, 178);
// The pixel size of the rules' labels on the screen, which the markers are drawn for (the
// application's 9-point font at 1 / 0.618).
constexpr double kScreenLabelPixels = 19;

int temperatureUnit()
{
    return int(InternationalSetting().tempUnit());
}

// The five statistics: the material's switch index and the rule's display-flag index.
enum Stat { Max, Min, Avg, Diff, Centre };
// The two numberings differ in the last two entries: Diff is switch 3 but display flag 4, and
// Centre is switch 4 but display flag 3. Indexing byOptions directly with a Stat would swap them.
constexpr int kFlagOf[5] = {0, 1, 2, 4, 3};
const char* const kLabelOf[5] = {"Max", "Min", "Average", "TempDiff", "Center"};

// The rule texts of one material on one scene, by the material's text position.
class RuleTexts
{
public:
    // The material must have a rule 0, which is dereferenced here without a test; applyRuleTexts
    // checks that first. Material and settings are held by reference and must outlive this object,
    // while the unit, the switches and the whole-picture result are read once, so later changes to
    // them don't show.
    RuleTexts(DiagramScene* scene, const IRTakedMaterial& material, const SuperpositionSetting& s, int fontSize)
        : m_scene(scene), m_material(material), m_s(s), m_font(fontSize), m_unit(temperatureUnit())
    {
        const OndraSDK::Image display = material.getDisplayImage();
        m_width = display.width;
        m_height = display.height;
        m_items = material.getTextShowItems();
        const Rule* global = material.getRule(0);
        m_globalInfo = global->getRuleInfo();
        m_global = global->getRuleResult();
    }

    void apply(int position)
    {
        // A position outside 0 to 2 leaves the scene's points, labels and texts as they are.
        switch (position) {
        case 0: markersOnly(); break;
        case 1: besideMarkers(); break;
        case 2: table(); break;
        default: break;
        }
    }

private:
    bool names() const { return m_s.enable && m_s.ruleName; }
    bool results() const { return m_s.enable && m_s.ruleRes; }
    bool switchOn(Stat stat) const { return m_items[size_t(stat)] != 0; }
    static bool flagOn(const RuleInfo& info, Stat stat) { return info.byOptions[kFlagOf[stat]] != 0; }
    // A statistic counts as on when the material's switch and the rule's own display flag both
    // agree; some places below ask for the switch alone.
    bool on(Stat stat, const RuleInfo& info) const { return switchOn(stat) && flagOn(info, stat); }
    bool anySwitch(std::initializer_list<Stat> stats) const
    {
        for (Stat s : stats)
            if (switchOn(s))
                return true;
        return false;
    }
    static bool anyFlag(const RuleInfo& info, std::initializer_list<Stat> stats)
    {
        for (Stat s : stats)
            if (flagOn(info, s))
                return true;
        return false;
    }

    QString text(const RuleResult& r, Stat stat) const
    {
        return temperatureValueText(RuleOverlayMarkup::statisticValue(r, stat), RuleOverlayMarkup::statisticKind(r, stat), m_unit);
    }
    QString heading(const std::string& name) const
    {
        // The name is escaped because the scene gets this text as HTML, and it is put in last, so
        // that a "%1" inside a name isn't taken for a place marker by a later arg(). With names
        // off the row stays, with an empty cell, and still separates the blocks.
        return QStringLiteral("<tr><td colspan=\"%2\" style=\"font-size:%1px; font-weight:bold; "
                              "color:rgba(255,255,255,1)\">%3</td></tr>")
            .arg(m_font + 2)
            .arg(1)
            .arg(names() ? QString::fromStdString(name).toHtmlEscaped() : QString());
    }
    QString row(const RuleResult& r, Stat stat) const
    {
        return RuleOverlayMarkup::valueRow(QString::fromLatin1(kLabelOf[stat]), escapeAngleBrackets(text(r, stat)));
    }
    static QString withCell(const QString& rows, const QString& value)
    {
        return RuleOverlayMarkup::withValueCell(rows, escapeAngleBrackets(value));
    }
    QString wrapped(const QString& body) const
    {
        // An empty body gives an empty string and not an empty table, so a caller can pass the
        // result on as "no text".
        if (body.isEmpty())
            return QString();
        return QStringLiteral("<head></head><body style=\"color:rgba(255,255,255,0.7);font-size:%1px;\">"
                              "<table>%2</table></body>")
            .arg(m_font)
            .arg(body);
    }
    bool tableShown() const { return m_s.enable && (m_s.ruleName || m_s.ruleRes); }

    QPointF pointOf(const RuleResult& r, Stat stat) const
    {
        // Max and Min have places of their own; for any other statistic the rule's centre is used.
        int32_t x = r.iCenterX, y = r.iCenterY;
        if (stat == Max) {
            x = r.iMaxX;
            y = r.iMaxY;
        } else if (stat == Min) {
            x = r.iMinX;
            y = r.iMinY;
        }
        return permilleCentre(x, y, m_width, m_height);
    }
    static int featureIndex(Stat stat) { return stat == Min ? 0 : stat == Max ? 1 : 2; }
    void feature(Stat stat, bool shown, const QString& label = QString())
    {
        // An invalid QVariant stands for "no point", so a point that isn't wanted is cleared
        // explicitly instead of keeping an earlier position.
        m_scene->setFeaturePoint(featureIndex(stat), shown ? QVariant(pointOf(m_global, stat)) : QVariant(), label);
    }
    static void marker(MeasureItem* item, const RuleResult& r, Stat stat, bool shown, const QString& label,
                       const RuleTexts& self)
    {
        const int key = stat == Max ? MeasureItem::MaxMarker : MeasureItem::MinMarker;
        item->applyAdornment(key, shown ? QVariant(self.pointOf(r, stat)) : QVariant(), label);
    }

    template <class Fn>
    void forEachRuleItem(Fn fn)
    {
        for (MeasureItem* item : m_scene->measureItems()) {
            if (!item || item->isArit())
                continue;
            // The sign is tested before the cast, because an id of -1 would turn into 4294967295.
            // Items whose rule the material doesn't return are skipped, so fn can rely on a valid
            // rule.
            const Rule* rule = item->ruleId() >= 0 ? m_material.getRule(uint32_t(item->ruleId())) : nullptr;
            if (rule)
                fn(item, *rule);
        }
    }

    QString arithmeticCells(bool withValue) const
    {
        QString rows;
        for (const auto& entry : m_material.getArithmeticRules()) {
            const ArithmeticRule* rule = entry.second;
            if (!rule || !rule->getInfo().byFlag)
                continue;
            const ArithmeticRuleResult result = rule->getResult();
            // A difference not measured yet carries no name in its result: the rule's own.
            QString block = heading(result.strName.empty() ? rule->getInfo().strName : result.strName);
            if (withValue) {
                // The difference is taken to be in the display unit and is converted to Celsius
                // first, since temperatureValueText gets the unit as well, as it does for the
                // other values.
                const double celsius = convertTemperature(result.difference(), m_unit, InternationalSetting::Celsius);
                block = withCell(block, temperatureValueText(float(celsius), result.iValue2, m_unit));
            }
            rows += block;
        }
        return rows;
    }

    // Shows points and names without any values. Only the material's switches decide here; the
    // display flags of the single rules are not asked. Both foreground texts are emptied, so
    // neither a table nor a unit line appears.
    void markersOnly()
    {
        feature(Min, switchOn(Min));
        feature(Max, switchOn(Max));
        feature(Centre, switchOn(Centre));
        m_scene->setForegroundTexts(QString(), QString());
        forEachRuleItem([&](MeasureItem* item, const Rule& rule) {
            const RuleInfo info = rule.getRuleInfo();
            if (names())
                item->applyAdornment(MeasureItem::NameLabel, QString::fromStdString(info.strName), QString());
            // A point rule is a single spot, where markers for its highest and lowest place would
            // say nothing.
            if (rule.getType() == RuleType_Point)
                return;
            const RuleResult r = rule.getRuleResult();
            marker(item, r, Max, switchOn(Max), QString(), *this);
            marker(item, r, Min, switchOn(Min), QString(), *this);
        });
    }

    void table()
    {
        // All three points are cleared first, because the loop below only sets those that are on
        // and would leave the others standing.
        for (int i = 0; i < 3; ++i)
            m_scene->setFeaturePoint(i, QVariant(), QString());
        QString body;
        // Switches and flags are tested as two groups, not in pairs: with only the Max switch on
        // and only the Min flag set, the heading appears without a row under it.
        if (anySwitch({Max, Min, Avg, Diff, Centre}) && anyFlag(m_globalInfo, {Max, Min, Avg, Diff, Centre}))
            body += heading(m_globalInfo.strName);
        for (Stat stat : {Max, Min, Avg, Diff, Centre}) {
            if (!on(stat, m_globalInfo))
                continue;
            if (results())
                body += row(m_global, stat);
            // The marker doesn't depend on results(): with values switched off in the settings,
            // the picture still shows where the extremes lie.
            if (stat == Max || stat == Min || stat == Centre)
                feature(stat, true);
        }
        forEachRuleItem([&](MeasureItem* item, const Rule& rule) {
            const RuleInfo info = rule.getRuleInfo();
            const RuleResult r = rule.getRuleResult();
            if (names())
                item->applyAdornment(MeasureItem::NameLabel, QString::fromStdString(info.strName), QString());
            item->applyAdornment(MeasureItem::MaxMarker, QVariant(), QString());
            item->applyAdornment(MeasureItem::MinMarker, QVariant(), QString());
            QString rows;
            // A point has one temperature, so it gets one cell next to its heading instead of
            // rows. The average is used for it, and any one of Max, Min or Avg being on is enough
            // to show it.
            if (rule.getType() == RuleType_Point) {
                if (anySwitch({Max, Min, Avg}) && anyFlag(info, {Max, Min, Avg}))
                    rows = heading(info.strName);
                if ((on(Avg, info) || on(Max, info) || on(Min, info)) && results())
                    rows = withCell(rows, text(r, Avg));
            } else {
                if (anySwitch({Max, Min, Avg, Diff}) && anyFlag(info, {Max, Min, Avg, Diff}))
                    rows = heading(info.strName);
                for (Stat stat : {Max, Min, Avg, Diff}) {
                    if (!on(stat, info))
                        continue;
                    if (results())
                        rows += row(r, stat);
                    if (stat == Max || stat == Min)
                        marker(item, r, stat, true, QString(), *this);
                }
            }
            body += rows;
            // Replaces the scene's common rule colour set in renderScene, so that the rule's own
            // colour and its alarm state show; positions 1 and 2 do this, position 0 keeps the
            // common colour.
            item->setPenColor(rulePenColor(info, r.bAlarm));
        });
        body += arithmeticCells(true);
        // The body is built in any case, but it reaches the scene only if the settings ask for
        // names or results; the unit line follows the same test.
        const QString tableText = tableShown() ? wrapped(body) : QString();
        const QString unitLine =
            tableShown() ? QStringLiteral("<head><style type=\"text/css\">p{color:rgba(255,255,255,1);font-size:%1px;}"
                                          "</style></head><p>%2</p>")
                               .arg(m_font)
                               .arg(temperatureUnitSymbol(m_unit))
                         : QString();
        m_scene->setForegroundTexts(tableText, unitLine);
    }

    QString besideUnitLine() const
    {
        // The unit at the overlay's size (at 14 pt it covered a small picture's corner).
        return QStringLiteral("<head><style type=\"text/css\">p{color:rgba(255,255,255,1);font-size:%1px;}"
                              "</style></head><p>%2</p>")
            .arg(m_font)
            .arg(temperatureUnitSymbol(m_unit));
    }

    void besideMarkers()
    {
        m_scene->setForegroundTexts(QString(), besideUnitLine());
        const auto globalPoint = [&](Stat stat, bool shown) {
            feature(stat, shown, shown && results() ? text(m_global, stat) : QString());
        };
        globalPoint(Max, on(Max, m_globalInfo));
        globalPoint(Min, on(Min, m_globalInfo));
        // The centre needs only the material's switch here, whereas Max and Min above also need
        // the display flag of the whole-picture rule.
        globalPoint(Centre, switchOn(Centre));
        QString body;
        // Max, Min and the centre carry their values at their points, so the table is left with
        // the average and the difference, which have no place in the picture.
        if (anySwitch({Avg, Diff})) {
            if (anyFlag(m_globalInfo, {Avg, Diff}))
                body += heading(m_globalInfo.strName);
            for (Stat stat : {Avg, Diff})
                if (on(stat, m_globalInfo) && results())
                    body += row(m_global, stat);
        }
        forEachRuleItem([&](MeasureItem* item, const Rule& rule) {
            const RuleInfo info = rule.getRuleInfo();
            const RuleResult r = rule.getRuleResult();
            item->applyAdornment(MeasureItem::MaxMarker, QVariant(), QString());
            item->applyAdornment(MeasureItem::MinMarker, QVariant(), QString());
            QString label;
            if (rule.getType() == RuleType_Point) {
                if (on(Avg, info) || on(Max, info) || on(Min, info))
                    label = text(r, Avg);
            } else {
                // The mean sign is written as text, never as bytes of a local code page.
                label = QStringLiteral("\u03BC=") + (on(Avg, info) && results() ? text(r, Avg) : QString());
                marker(item, r, Max, on(Max, info) && results(), text(r, Max), *this);
                marker(item, r, Min, on(Min, info) && results(), text(r, Min), *this);
            }
            // The label with the point's temperature or the mean hangs on the name, so with names
            // off neither is drawn.
            if (names())
                item->applyAdornment(MeasureItem::NameLabel, QString::fromStdString(info.strName), label);
            item->setPenColor(rulePenColor(info, r.bAlarm));
        });
        // In this position the differences show their values only together with the names.
        body += arithmeticCells(names());
        const QString tableText = tableShown() ? wrapped(body) : QString();
        m_scene->setForegroundTexts(tableText, tableShown() ? besideUnitLine() : QString());
    }

    DiagramScene* m_scene;
    const IRTakedMaterial& m_material;
    const SuperpositionSetting& m_s;
    int m_font;
    int m_unit;
    int m_width = 0;
    int m_height = 0;
    std::array<int32_t, 5> m_items{};
    RuleInfo m_globalInfo;
    RuleResult m_global;
};

QPixmap svgPixmap(const QString& path, int side)
{
    QSvgRenderer renderer(path);
    // A null pixmap tells the caller to draw no icon; a missing or broken resource therefore costs
    // the icon and nothing else.
    if (!renderer.isValid() || side <= 0)
        return QPixmap();
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the icon doesn't have to cover the whole square, so
    // it is cleared before rendering.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return QPixmap::fromImage(image);
}

void drawBox(QPainter& painter, const QRectF& rect)
{
    // The painter is left without a pen, so callers set the text pen again after each box;
    // otherwise the text that follows would not be drawn.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBoxColour);
    painter.drawRoundedRect(rect, 2, 2, Qt::AbsoluteSize);
}

} // namespace

void MaterialImagePainter::TestControl::failNextEncoding()
{
    g_failNextEncoding = true;
}

void MaterialImagePainter::TestControl::reset()
{
    g_failNextEncoding = false;
}

MaterialImagePainter::MaterialImagePainter()
    : MaterialImagePainter(UserDataRecord().superpositionSetting(), nullptr)
{
}

MaterialImagePainter::MaterialImagePainter(const SuperpositionSetting& switches, QObject* parent)
    : QObject(parent), m_switches(switches), m_control(new TakedMaterialAnalyzControl(2))
{
}

MaterialImagePainter::~MaterialImagePainter()
{
    delete m_control;
}

// The file kind and the real type must both fit. The methods below that cast the material to
// IRTakedMaterial and use the result at once rely on this test having passed, so it must stay the
// first step in each of them.
bool MaterialImagePainter::isRadiometric() const
{
    return m_material
        && (m_material->getFileType() == kHotPicture || m_material->getFileType() == kOfflinePicture)
        && dynamic_cast<const IRTakedMaterial*>(m_material);
}

void MaterialImagePainter::setTakedMaterial(TakedMaterial* material)
{
    m_material = material;
    // A usable output size, whether set before or taken from an earlier material, is kept; the
    // size is derived only while width or height is below 1.
    if (!material || (m_outputSize.width() >= 1 && m_outputSize.height() >= 1))
        return;
    const int kind = material->getFileType();
    if (kind == kHotPicture || kind == kOfflinePicture) {
        ImageResolution r;
        material->getImageResolution(r);
        const int w = r.thermalSize.width;
        const int h = r.thermalSize.height;
        m_outputSize = QSize(w, h);
        // Width and height are swapped when the picture stands on its side. A raw size of 640 x
        // 480, a thermal size of 160 x 120 and an angle of 90 give an output of 120 x 160; 180
        // gives an even quarter count and leaves 160 x 120. Differing aspects alone also swap, and
        // both conditions together still swap once. The angle is read from the field named scale.
        const double rawAspect = r.rawSize.height != 0 ? double(r.rawSize.width) / r.rawSize.height : 0.0;
        const double aspect = h != 0 ? double(w) / h : 0.0;
        const bool aspectDiffers = std::fabs(rawAspect - aspect) >= 1e-6;
        const int quarter = int(r.scale) / 90;
        const bool turned = quarter > 0 && quarter % 2 == 1;
        if (aspectDiffers || turned)
            m_outputSize = QSize(h, w);
    } else {
        const OndraSDK::Image display = material->getDisplayImage();
        m_outputSize = QSize(display.width, display.height);
    }
}

void MaterialImagePainter::setFusionAnalysis(bool fusion)
{
    // A result rendered in the other mode no longer fits and is dropped; setting the same mode
    // again keeps it.
    if (fusion != m_fusionAnalysis)
        m_result = QImage();
    m_fusionAnalysis = fusion;
}

void MaterialImagePainter::analyse()
{
    if (!m_material || !m_control)
        return;
    // The picture analysis serves both: the fusion view is part of the material's show mode.
    m_control->imgAnalyze(m_material, false);
    const OndraSDK::Image display = m_material->getDisplayImage();
    // The buffer must hold three bytes per pixel, 921600 for 640 x 480, before QImage reads from
    // it. The product is formed in 64 bits so that large sizes can't wrap to a small number and
    // pass the test.
    if (display.data.isEmpty() || display.width <= 0 || display.height <= 0
        || display.data.length < uint64_t(display.width) * uint64_t(display.height) * 3) {
        m_analysed = QImage();
    } else {
        // The line length is given explicitly because the rows are packed, while QImage assumes
        // rows padded to 4 bytes by default: 161 pixels are 483 bytes here, not 484. QImage only
        // refers to the foreign bytes, so copy() is needed for the picture to outlive the local
        // display image.
        m_analysed = QImage(display.data.bytes(), display.width, display.height, display.width * 3,
                            QImage::Format_RGB888)
                         .copy();
    }
    ImageResolution r;
    m_material->getImageResolution(r);
    m_rotation = r.scale;
}

const QImage& MaterialImagePainter::analysedImage()
{
    // A failed analysis leaves a null image, so the next call tries again; a good one is reused.
    if (m_analysed.isNull())
        analyse();
    return m_analysed;
}

const QImage& MaterialImagePainter::visiblePicture()
{
    // Only this file kind is asked for a visible picture, and each call decodes the JPEG anew.
    // Without data the member stays as it is.
    if (m_material && m_material->getFileType() == kOfflinePicture) {
        const std::shared_ptr<PictureInfo> visible = m_material->getVisiblePicture();
        if (visible && !visible->vecData.empty())
            m_visible = decodeBoundedImage(visible->vecData.data(), visible->vecData.size(), "JPEG");
    }
    return m_visible;
}

// Returns false without a material or when the encoding fails; in the latter case m_result already
// holds the rendered picture, but the material is left unmarked and without new JPEG data. A
// picture that isn't radiometric returns true with the plain analysed image, and nothing is
// written to its material.
bool MaterialImagePainter::renderSuperposedImage()
{
    if (!m_material)
        return false;
    analyse();
    if (!isRadiometric()) {
        if (m_analysed.isNull())
            analyse();
        m_result = m_analysed;
        return true;
    }
    m_result = m_analysed;
    renderScene();
    // QPainter works best on these two formats, and the analysed picture comes in as RGB888. The
    // conversion must come before the three paint steps, which draw straight into m_result.
    if (m_result.format() != QImage::Format_RGB32 && m_result.format() != QImage::Format_ARGB32_Premultiplied)
        m_result = m_result.convertToFormat(QImage::Format_RGB32);
    paintWatermark();
    paintPaletteBar();
    paintParameters();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The test switch is read first in the chain, so it is used up by this attempt whatever the
    // later conditions give.
    const bool encoded = !g_failNextEncoding.exchange(false) && buffer.open(QIODevice::WriteOnly)
        && m_result.save(&buffer, "JPEG", 100) && !bytes.isEmpty();
    if (!encoded)
        return false;
    PictureInfo picture;
    picture.iPictureType = 3;
    picture.wWidth = uint16_t(m_outputSize.width());
    picture.wHeight = uint16_t(m_outputSize.height());
    picture.byBitsPerPixel = 24;
    picture.vecData.assign(bytes.constBegin(), bytes.constEnd());
    m_material->setThermalJpegData(picture);
    // The material is marked as changed only after the new JPEG data is in place.
    m_material->setModified();
    return true;
}

void MaterialImagePainter::renderScene()
{
    if (!m_material)
        return;
    DiagramScene scene;
    scene.setBackgroundBrush(QColor(26, 31, 38));
    scene.setRulePenColor(QColor(8, 255, 0));
    // Labels as large as the overlay's headings: a small picture gets small labels (at the
    // screen's size they covered half of a 160 x 120 picture).
    scene.setLabelPixelSize(tableFontPixelSize() + 2);
    // The markers as much smaller than on the screen as the labels (at the screen's size a
    // point's cross took 25 pixels of a 160 x 120 picture and covered labels, other markers
    // and the watermark's date).
    setMarkerScale(&scene, std::min(1.0, double(tableFontPixelSize() + 2) / kScreenLabelPixels));
    scene.setImage(m_result);
    scene.setImageRotation(float(m_rotation));
    // The value table keeps clear of what is painted over the rendered picture.
    const bool sized = m_outputSize.width() != 0 && m_outputSize.height() != 0;
    // The overlays are painted later on the rendered image, so their rectangles are computed for
    // the output size, although m_result still has the scene picture's size. paintedAreas then
    // scales them back into scene pixels. Clearing m_canvas right afterwards makes canvasSize()
    // follow m_result again, which by the time of painting is the rendered image.
    m_canvas = sized ? m_outputSize : m_result.size();
    scene.setReservedAreas(paintedAreas(m_result.size()));
    m_canvas = QSize();
    // The order matters from here on: the rule items must exist before they get the common colour,
    // and applyRuleTexts comes last because it walks the scene's items to add names, markers and
    // its own pen colours.
    addRuleItemsToScene(&scene, m_material);
    // Saved pictures show their rules in the scene's colour; the texts may recolour them.
    for (MeasureItem* item : scene.measureItems())
        if (item && !item->isArit())
            item->setPenColor(scene.rulePenColor());
    addTempDiffItemsToScene(&scene, m_material);
    applyRuleTexts(&scene);
    // Without an output size the scene chooses the size itself; the overlays then fit that image,
    // since they measure m_result.
    if (m_outputSize.width() != 0 && m_outputSize.height() != 0)
        m_result = scene.renderImage(m_outputSize);
    else
        m_result = scene.renderPreviewImage();
}

void MaterialImagePainter::applyRuleTexts(DiagramScene* scene)
{
    // RuleTexts uses rule 0 unchecked, so a material without it gets its rule items but no texts.
    if (!scene || !isRadiometric() || !m_material->getRule(0))
        return;
    const auto* material = dynamic_cast<const IRTakedMaterial*>(m_material);
    RuleTexts texts(scene, *material, m_switches, tableFontPixelSize());
    texts.apply(material->getTextShowPos());
}

// ---- sizes ----

namespace {
int sizeClass(const QSize& size)
{
    // The longer side decides, so a picture and its turned version get the same sizes. Limits
    // belong to the smaller class: 160 gives 0, 161 gives 1, 384 gives 2 and 385 gives 3. The
    // tables below need one entry for each of these four classes.
    const int longer = std::max(size.width(), size.height());
    return longer <= 160 ? 0 : longer <= 256 ? 1 : longer <= 384 ? 2 : 3;
}
} // namespace

// The scene's labels and markers hang on this value too: at 160 x 120 the font has 6 pixels,
// labels get 8 and markers are drawn at 8 / 19, about 0.42 of their screen size.
int MaterialImagePainter::tableFontPixelSize() const
{
    static constexpr int kFont[4] = {6, 8, 10, 16};
    return kFont[sizeClass(m_outputSize)];
}

int MaterialImagePainter::iconSize() const
{
    static constexpr int kIcon[4] = {10, 13, 16, 20};
    return kIcon[sizeClass(m_outputSize)];
}

QSize MaterialImagePainter::watermarkSize() const
{
    static const QSize kMark[4] = {{52, 10}, {71, 14}, {75, 14}, {142, 27}};
    return kMark[sizeClass(m_outputSize)];
}

QFont MaterialImagePainter::overlayFont() const
{
    QFont font;
    // Pixels rather than points keep the text the same size in the picture whatever the screen's
    // resolution; measuring and painting both use this font.
    font.setPixelSize(tableFontPixelSize());
    return font;
}

QFontMetricsF MaterialImagePainter::overlayFontMetrics() const
{
    return QFontMetricsF(overlayFont());
}

QSize MaterialImagePainter::canvasSize() const
{
    return m_canvas.isValid() ? m_canvas : m_result.size();
}

QVector<QRectF> MaterialImagePainter::paintedAreas(const QSize& scenePicture) const
{
    QVector<QRectF> areas;
    const QSize canvas = canvasSize();
    if (!m_switches.enable || canvas.isEmpty() || scenePicture.isEmpty())
        return areas;
    if (m_switches.logo) {
        const QRectF mark = watermarkRect();
        const double fh = overlayFontMetrics().height();
        const double dated = overlayFontMetrics().horizontalAdvance(shootTimeText());
        // The shooting time stands on a line directly above the mark and can be wider than it, so
        // both are reserved as one area.
        areas << mark.united(QRectF(0, mark.top() - fh, dated, fh));
    }
    if (m_switches.pseudoColorBar)
        areas << paletteBarRect();
    if (m_switches.emissivity || m_switches.distance || m_switches.envTemp)
        areas << parameterBoxRect();
    // The areas are in pixels of the canvas and go over to the scene picture. With a canvas of 640
    // x 480 and a scene picture of 320 x 240 both factors are 0.5, and a watermark of 142 x 27 at
    // (0,446) is reserved as 71 x 13.5 at (0,223).
    const double sx = double(scenePicture.width()) / canvas.width();
    const double sy = double(scenePicture.height()) / canvas.height();
    for (QRectF& area : areas)
        area = QRectF(area.left() * sx, area.top() * sy, area.width() * sx, area.height() * sy);
    return areas;
}

int MaterialImagePainter::margin() const
{
    const QSize canvas = canvasSize();
    // Integer division: 640 x 480 gives 7, 160 x 120 gives 1, and a shorter side below 64 gives no
    // margin.
    return std::min(canvas.width(), canvas.height()) / 64;
}

QRectF MaterialImagePainter::watermarkRect() const
{
    const QSize mark = watermarkSize();
    return QRectF(0, canvasSize().height() - margin() - mark.height(), mark.width(), mark.height());
}

QRectF MaterialImagePainter::paletteBarRect() const
{
    const QFontMetricsF metrics = overlayFontMetrics();
    const auto texts = paletteRangeTexts();
    const double textWidth = std::max(metrics.horizontalAdvance(texts.first), metrics.horizontalAdvance(texts.second));
    const int m = margin();
    const QSize canvas = canvasSize();
    // On a 640 x 480 canvas with a margin of 7 and a text width of 60, the bar starts at (573,7)
    // and is 64 x 462. The 4 extra pixels give the texts air in their boxes and let the bar reach
    // 4 pixels into the right margin.
    return QRectF(canvas.width() - textWidth - m, m, textWidth + 4, canvas.height() - 2 * m - 4);
}

QRectF MaterialImagePainter::parameterBoxRect() const
{
    const QFontMetricsF metrics = overlayFontMetrics();
    // All three texts are measured, also those switched off, so the box keeps its width when a
    // line is turned on or off.
    const double widest = std::max({metrics.horizontalAdvance(ambientTemperatureText()),
                                    metrics.horizontalAdvance(emissivityText()),
                                    metrics.horizontalAdvance(distanceText())});
    const double width = iconSize() + widest;
    const int n = int(m_switches.envTemp) + int(m_switches.emissivity) + int(m_switches.distance);
    // Two pixels above the first line and two after each: two lines of height 20 give 46.
    // paintParameters steps through the box with the same numbers.
    const double height = n * metrics.height() + 2 * n + 2;
    const QSize canvas = canvasSize();
    const double y = canvas.height() - margin() - height;
    // With the palette bar on, the box moves to its left with a gap of 4 pixels, so the two don't
    // overlap.
    const double x = m_switches.pseudoColorBar ? paletteBarRect().left() - 4 - width
                                               : canvas.width() - margin() - width;
    return QRectF(x, y, width, height);
}

// ---- texts ----

QString MaterialImagePainter::shootTimeText() const
{
    if (!m_material)
        return QString();
    // A picture without a shooting time (0, -1 or the unknown time, which the library files
    // under "Unknown") gets none burnt in; a known one with its year in four digits.
    const int64_t seconds = m_material->deviceInfo().shootTime;
    if (seconds == 0 || seconds == -1 || seconds == OndraSDK::SHOOT_TIME_UNKNOWN)
        return QString();
    const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds);
    return time.isValid() ? shortDateTimeText(time, QLocale::system()) : QString();
}

std::pair<QString, QString> MaterialImagePainter::paletteRangeTexts() const
{
    if (!isRadiometric())
        return {};
    const ImageProcessConfig config = dynamic_cast<const IRTakedMaterial*>(m_material)->getImageProcessConfig();
    const int unit = temperatureUnit();
    const auto text = [unit](int32_t value) {
        // The stored range counts 8192 steps per degree Celsius: 204800 is 25.0. The pair holds
        // the lower end first, and paintPaletteBar depends on that order.
        return formatNumber(convertTemperature(value / 8192.0, InternationalSetting::Celsius, unit), 1)
            + temperatureUnitSymbol(unit);
    };
    return {text(config.displayRangeLow), text(config.displayRangeHigh)};
}

QString MaterialImagePainter::emissivityText() const
{
    if (!isRadiometric())
        return QString();
    GlobalTempParam param;
    dynamic_cast<const IRTakedMaterial*>(m_material)->getGlobalTempParam(param);
    return QLocale().toString(double(param.emissivity), 'f', 2);
}

QString MaterialImagePainter::ambientTemperatureText() const
{
    if (!isRadiometric())
        return QString();
    GlobalTempParam param;
    dynamic_cast<const IRTakedMaterial*>(m_material)->getGlobalTempParam(param);
    const int unit = temperatureUnit();
    return QLocale().toString(convertTemperature(param.ambientTemp, InternationalSetting::Celsius, unit), 'f', 1)
        + QLatin1Char(' ') + temperatureUnitSymbol(unit);
}

QString MaterialImagePainter::distanceText() const
{
    if (!isRadiometric())
        return QString();
    GlobalTempParam param;
    dynamic_cast<const IRTakedMaterial*>(m_material)->getGlobalTempParam(param);
    const int unit = int(InternationalSetting().lengthUnit());
    // The stored distance is in metres: 3.048 becomes 10.0 in feet and 3048.0 in millimetres. For
    // any other unit the number stays in metres.
    double distance = param.distance;
    if (unit == InternationalSetting::Foot)
        distance /= 0.3048;
    else if (unit == InternationalSetting::Millimetre)
        distance *= 1000;
    return QLocale().toString(distance, 'f', 1) + QLatin1Char(' ') + lengthUnitSymbol(unit);
}

QPixmap MaterialImagePainter::paletteBarPixmap() const
{
    if (!isRadiometric())
        return QPixmap();
    const ImageProcessConfig config = dynamic_cast<const IRTakedMaterial*>(m_material)->getImageProcessConfig();
    // A null pixmap here, for this index or for a strip with too few bytes, makes paintPaletteBar
    // leave out the strip but still draw the two value boxes.
    if (config.paletteIndex == kNoPalette)
        return QPixmap();
    const OndraSDK::Image& strip = m_material->getAnalyzeResult().pseudoColorImage;
    if (strip.data.isEmpty() || strip.width <= 0 || strip.height <= 0
        || strip.data.length < uint64_t(strip.width) * uint64_t(strip.height) * 3)
        return QPixmap();
    return QPixmap::fromImage(
        QImage(strip.data.bytes(), strip.width, strip.height, strip.width * 3, QImage::Format_RGB888).copy());
}

// ---- overlay ----

void MaterialImagePainter::paintWatermark()
{
    if (!m_switches.logo || !m_switches.enable || m_result.isNull())
        return;
    const QRectF rect = watermarkRect();
    // The painter ends with the method; the next overlay opens its own on the same image, and an
    // image takes only one painter at a time.
    QPainter painter(&m_result);
    const QPixmap mark = BrandkitSpace::Brandkit::getWatermarkPix();
    painter.drawPixmap(rect, mark, QRectF(mark.rect()));
    const QFontMetricsF metrics = overlayFontMetrics();
    const QString time = shootTimeText();
    painter.setFont(overlayFont());
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, rect.top() - metrics.height(), metrics.horizontalAdvance(time), metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, time);
}

void MaterialImagePainter::paintPaletteBar()
{
    if (!m_switches.pseudoColorBar || !m_switches.enable || m_result.isNull())
        return;
    const auto texts = paletteRangeTexts();
    const QRectF bar = paletteBarRect();
    const double fh = overlayFontMetrics().height();
    QPainter painter(&m_result);
    painter.setFont(overlayFont());
    const QRectF upper(bar.left(), bar.top(), bar.width(), fh);
    drawBox(painter, upper);
    painter.setPen(Qt::white);
    painter.drawText(upper, Qt::AlignCenter, texts.second);
    // The strip is 10 pixels wide at the bar's right edge, between the two value boxes with 2
    // pixels of air on each side. For a bar height of 462 and a text height of 20 it starts 22
    // below the bar's top and is 418 high.
    const QRect strip = QRectF(bar.right() - 10, bar.top() + 2 + fh, 10, bar.height() - 2 * fh - 4).toRect();
    const QPixmap pixmap = paletteBarPixmap();
    if (!pixmap.isNull())
        painter.drawPixmap(strip, pixmap);
    // Placed by the strip's rounded height, so the gap stays even; with the numbers above it
    // starts at 442 and ends at 462, the bar's lower edge.
    const QRectF lower(bar.left(), bar.top() + 4 + fh + strip.height(), bar.width(), fh);
    drawBox(painter, lower);
    painter.setPen(Qt::white);
    painter.drawText(lower, Qt::AlignCenter, texts.first);
}

void MaterialImagePainter::paintParameters()
{
    if (!m_switches.enable || !(m_switches.emissivity || m_switches.distance || m_switches.envTemp)
        || m_result.isNull())
        return;
    const QRectF box = parameterBoxRect();
    const double fh = overlayFontMetrics().height();
    const QFontMetricsF metrics = overlayFontMetrics();
    QPainter painter(&m_result);
    painter.setFont(overlayFont());
    drawBox(painter, box);
    struct Line
    {
        bool on;
        const char* icon;
        QString text;
    };
    const Line lines[] = {
        {m_switches.envTemp, ":/Editor/superposition/Images/superposition/icon_temperature.svg",
         ambientTemperatureText()},
        {m_switches.emissivity, ":/Editor/superposition/Images/superposition/icon_emissivity.svg", emissivityText()},
        {m_switches.distance, ":/Editor/superposition/Images/superposition/icon_distance.svg", distanceText()},
    };
    // Starts below the 2 pixels that parameterBoxRect adds at the top; each drawn line then moves
    // on by its height and 2 more.
    double y = box.top() + 2;
    const int icon = iconSize();
    for (const Line& line : lines) {
        // A line that is off takes no room, matching the count of lines in the box height.
        if (!line.on)
            continue;
        const QPixmap pixmap = svgPixmap(QString::fromLatin1(line.icon), icon);
        if (!pixmap.isNull())
            painter.drawPixmap(QRectF(box.left(), y, icon, icon), pixmap, QRectF(pixmap.rect()));
        painter.setPen(Qt::white);
        // The text starts after the icon's width even when the icon could not be loaded, so the
        // lines stay aligned.
        painter.drawText(QRectF(box.left() + icon, y, metrics.horizontalAdvance(line.text), fh),
                         Qt::AlignLeft | Qt::AlignVCenter, line.text);
        y += fh + 2;
    }
}

} // namespace Tarvik
