/*
 * Draws a sample measurement over a picture in an InfraredDiagram and changes it as the
 * superposition flags change. setUp has to come first: it loads the picture and creates the rule,
 * logo, palette bar and parameter block that the other methods work on. After that applyEnable
 * brings the overlays in line with a whole set of flags, while the smaller methods each update one
 * part and return early while their items are missing. The figures shown are fixed sample texts;
 * the unit symbol alone is read from the settings.
 */
#include "app/ui/settings/superpositionpreview.h"

#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/superpositionitems.h"
#include "app/ui/settings/settingsresources.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"

#include <QGraphicsPixmapItem>
#include <QImage>

namespace Tarvik {

namespace {

const QColor kRuleColour(8, 255, 0);
constexpr qreal kParameterZ = 10000000;

QString titleRow(const QString& title)
{
    return QStringLiteral("<tr><td colspan=\"%1\" style=\"font-size:8pt; font-weight:bold; "
                          "color:rgba(255,255,255,1)\">%2</td></tr>")
        .arg(2)
        .arg(title);
}

QString valueRow(const QString& kind, const QString& value)
{
    return QStringLiteral("<tr><td>%1 </td><td align=\"right\"> %2</td></tr>").arg(kind, value);
}

// The title row stays in the table even without the rule name, with blank text, so the values of
// the two groups remain apart when only results are shown.
QString group(const QString& title, bool ruleName, bool ruleRes, const char* max, const char* min, const char* avg)
{
    QString rows = titleRow(ruleName ? title : QString());
    if (ruleRes) {
        rows += valueRow(QStringLiteral("Max"), QLatin1String(max));
        rows += valueRow(QStringLiteral("Min"), QLatin1String(min));
        rows += valueRow(QStringLiteral("Avg"), QLatin1String(avg));
    }
    return rows;
}

} // namespace

SuperpositionPreviewLayout SuperpositionPreviewLayout::settingsPage()
{
    return {QStringLiteral(":/Editor/Images/background_image.png"), QSize(366, 271), QPointF(167, 229),
            QStringLiteral("17.6"), QPointF(72, 113), QStringLiteral("15.4")};
}

// The marker points are those of settingsPage with x and y exchanged, and the two temperature
// texts change places as well.
SuperpositionPreviewLayout SuperpositionPreviewLayout::dialog()
{
    return {QStringLiteral(":/Editor/Images/Test.png"), QSize(328, 240), QPointF(229, 167), QStringLiteral("15.4"),
            QPointF(113, 72), QStringLiteral("17.6")};
}

SuperpositionPreview::SuperpositionPreview(InfraredDiagram* view, const SuperpositionPreviewLayout& layout)
    : m_view(view), m_layout(layout)
{
}

// Of the flags, only ruleName and ruleRes are read here; the three parameter lines start switched
// on and the remaining flags take effect through applyEnable.
bool SuperpositionPreview::setUp(const SuperpositionSetting& flags)
{
    if (!m_view)
        return false;
    // The resources have to be registered before the picture is read, since its path points into
    // them.
    initSettingsResources();
    ensureInfraredDiagramResources();
    m_view->setImage(QImage(m_layout.picture));
    m_view->setContentsMargins(0, 0, 0, 0);
    m_view->setRulePenColor(kRuleColour);
    refreshForegroundTexts(flags.ruleName, flags.ruleRes);

    m_rule = new SuperpositionRuleItem;
    labelSampleRule(flags.ruleName, flags.ruleRes);
    m_view->addMeasureItem(m_rule);
    m_rule->setSelected(false);

    m_logo = new SuperPositionLogoItem;
    m_view->addSuperpositionLogo(m_logo);
    m_bar = new SuperPositionPseudoBarItem;
    m_view->addSuperpositionPseudoBar(m_bar);

    m_params = new SuperPositionTempParamItem;
    m_params->setShowEmissivity(true);
    m_params->setShowAmbientTemperature(true);
    m_params->setShowDistance(true);
    // The block becomes a child of the picture item, so setImage has to come earlier, and the
    // block's position is in the picture's coordinates.
    m_params->setParentItem(m_view->scene()->pictureItem());
    m_params->setZValue(kParameterZ);
    return true;
}

void SuperpositionPreview::labelSampleRule(bool ruleName, bool ruleRes)
{
    if (!m_rule)
        return;
    // Corners (90, 48) and (262, 191) inclusive: 173 x 144 pixels.
    m_rule->setRectInParent(QRectF(QRect(QPoint(90, 48), QPoint(262, 191))), true);
    // Both flags give "R1(16.8)", the name alone "R1", the result alone "(16.8)", and neither an
    // empty label. The markers keep their places in every case and lose just their texts without
    // the result flag.
    QString label;
    if (ruleName)
        label = QStringLiteral("R1");
    if (ruleRes)
        label += QStringLiteral("(16.8)");
    m_rule->applyAdornment(MeasureItem::MaxMarker, m_layout.maxMarker, ruleRes ? m_layout.maxText : QString());
    m_rule->applyAdornment(MeasureItem::MinMarker, m_layout.minMarker, ruleRes ? m_layout.minText : QString());
    m_rule->applyAdornment(MeasureItem::NameLabel, label, QString());
    m_rule->setPenColor(kRuleColour);
}

QString SuperpositionPreview::resultTable(bool ruleName, bool ruleRes)
{
    if (!ruleName && !ruleRes)
        return QString();
    const QString table = group(QStringLiteral("G"), ruleName, ruleRes, "29.0", "-12.0", "16.8") +
                          group(QStringLiteral("R1"), ruleName, ruleRes, "17.6", "15.4", "16.8");
    return QStringLiteral("<head></head><body style=\"color:rgba(255,255,255,0.7);font-size:10pt;\"><table>%1</table>"
                          "</body>")
        .arg(table);
}

// The setting is read on each call, so a changed unit shows at the next refresh. Only the symbol
// follows it; the sample figures are not converted.
QString SuperpositionPreview::unitText()
{
    return QStringLiteral("<head><style type=\"text/css\">p{color:rgba(255,255,255,1);font-size:8pt;}</style></head>"
                          "<p>%1</p>")
        .arg(temperatureUnitSymbol(static_cast<int>(InternationalSetting().tempUnit())));
}

void SuperpositionPreview::refreshForegroundTexts(bool ruleName, bool ruleRes)
{
    if (!m_view || !m_view->scene()->pictureItem())
        return;
    if (!ruleName && !ruleRes)
        m_view->setForegroundTexts(QString(), QString());
    else
        m_view->setForegroundTexts(resultTable(ruleName, ruleRes), unitText());
}

// The block's right edge ends 2 units left of the bar when the bar is shown, or 2 units inside the
// bar's right edge when it is hidden, taking over the free space. With a bar at x 340, 20 wide,
// and a block 100 wide, x becomes 238 or 258. Hiding the bar does not alter its position or size,
// so it still serves as the reference.
void SuperpositionPreview::applyPaletteBar(bool shown)
{
    if (!m_bar || !m_params)
        return;
    m_bar->setVisible(shown);
    const QRectF bar(m_bar->pos(), m_bar->boundingRect().size());
    const qreal width = m_params->boundingRect().width();
    const qreal x = shown ? bar.x() - 2 - width : bar.x() + bar.width() - width - 2;
    m_params->setPos(x, m_params->pos().y());
}

void SuperpositionPreview::alignParametersToBar()
{
    if (!m_bar || !m_params)
        return;
    const QRectF bar(m_bar->pos(), m_bar->boundingRect().size());
    // With a bar at y 20, 200 high, and a block 60 high, y becomes 160 and both end at 220. The
    // height is measured now, so a block that changes height has to be aligned again.
    m_params->setPos(m_params->pos().x(), bar.y() + bar.height() - m_params->boundingRect().height());
}

void SuperpositionPreview::applyParameterLines(const SuperpositionSetting& flags)
{
    if (!m_params)
        return;
    m_params->setShowEmissivity(flags.emissivity);
    m_params->setShowAmbientTemperature(flags.envTemp);
    m_params->setShowDistance(flags.distance);
    m_params->update();
}

void SuperpositionPreview::setLogoVisible(bool visible)
{
    if (m_logo)
        m_logo->setVisible(visible);
}

void SuperpositionPreview::applyEnable(const SuperpositionSetting& flags)
{
    // setUp creates the rule together with the other items, so this one test also covers the logo,
    // bar and parameter block used below.
    if (!m_rule)
        return;
    if (flags.enable) {
        m_rule->show();
        m_params->show();
        // The lines are set before applyPaletteBar, which measures the block's width to place it.
        // Labels and tables are rebuilt too, because the flags may have changed while the overlays
        // were off.
        applyParameterLines(flags);
        labelSampleRule(flags.ruleName, flags.ruleRes);
        refreshForegroundTexts(flags.ruleName, flags.ruleRes);
        applyPaletteBar(flags.pseudoColorBar);
        setLogoVisible(flags.logo);
    } else {
        m_logo->hide();
        m_bar->hide();
        m_rule->hide();
        m_params->hide();
        if (m_view->scene()->pictureItem())
            m_view->setForegroundTexts(QString(), QString());
    }
}

} // namespace Tarvik
