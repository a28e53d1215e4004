/*
 * Draws the temperatures along a rule of the linked radiometric cell as a line chart and keeps the
 * scaled picture in a cache. Linking a cell, reading XML and reading a stream all lead to
 * setLinkedRule, the one place that fills m_series. It adds to the map, so these callers clear it
 * first, and it finds nothing unless a cell is linked by then. redraw draws and caches the
 * picture, viewPixmap serves the cached one and exportPixmap draws afresh at the working size.
 */
#include "app/ui/ExportReport/reportCell/curvechartitem.h"

#include "app/ui/ExportReport/reportCell/doccontentgenerators.h"
#include "app/ui/ExportReport/configUI/panels/chartconfigui.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "platform/chartkit/chartkit.h"

#include <algorithm>

namespace Tarvik {

namespace {

const char* const kUnitTitleFont = "Microsoft YaHei;simsun.ttc";

} // namespace

// The pixmap entity gets this object before the OutputPixmap base and the members are constructed,
// so its constructor may keep the pointer but must not call through it.
CurveChartItem::CurveChartItem(int widthUnits, int heightUnits)
    : ReportCellItemWithLinkedPic(widthUnits, heightUnits, 1, new PictureContentGenerator, new UseOutputPixmapEntity(this))
{
    setConfigUI(new CurveChartItemConfigUI(this));
}

CurveChartItem::~CurveChartItem() = default;

int CurveChartItem::type() const
{
    return Type;
}

bool CurveChartItem::isTypeOf(int type) const
{
    return type == CurveChartTypeId || ReportCellItemWithLinkedPic::isTypeOf(type);
}

int CurveChartItem::cellKind() const
{
    return CurveChartCellKind;
}

std::string CurveChartItem::typeName() const
{
    return "curveChartCell";
}

bool CurveChartItem::writeXml(xmlNodePtr parent, ReportTemplatePackage* package)
{
    return writeCellElement(this, parent, package);
}

bool CurveChartItem::readXml(xmlNodePtr cell, ReportTemplatePackage* package)
{
    return readCellElement(this, cell, package);
}

xmlNodePtr CurveChartItem::propertyXml(ReportTemplatePackage* package)
{
    xmlNodePtr property = ReportCellItemWithLinkedPic::propertyXml(package);
    // Without a series linkedRule gives -1, and that is what gets written.
    if (property)
        appendXmlChild(property, newXmlTextElement("linkRule", xmlIntText(linkedRule())));
    return property;
}

bool CurveChartItem::readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package)
{
    if (!property)
        return false;
    // A property element without linkRule leaves the current series alone.
    if (xmlNodePtr rule = findXmlChildElement(property, "linkRule")) {
        m_series.clear();
        setLinkedRule(uint32_t(readChartRuleText(xmlNodeText(rule))));
    }
    return ReportCellItemWithLinkedPic::readPropertyXml(property, package);
}

QDataStream& CurveChartItem::serialize(QDataStream& stream)
{
    writeChartCellRecord(stream, this, linkedRule());
    return stream;
}

QDataStream& CurveChartItem::deserialize(QDataStream& stream)
{
    ChartCellRecord record;
    if (!readChartCellRecord(stream, this, &record))
        return stream;
    // A stored -1 becomes 4294967295 here; setLinkedRule looks it up like any other id and leaves
    // the series empty when no rule has it.
    m_series.clear();
    setLinkedRule(uint32_t(record.rule));
    return stream;
}

void CurveChartItem::tempUnitChanged(int previous, int current)
{
    (void)previous;
    (void)current;
    // The samples do not depend on the unit, since pixmap converts them while drawing, so nothing
    // has to be fetched again.
    redraw();
}

void CurveChartItem::setLinkedCell(RadiometricCellItem* cell)
{
    if (!cell)
        return;
    // The base must hold the new link first, because setLinkedRule reads it back through
    // linkedCell.
    ReportCellItemWithLinkedPic::setLinkedCell(cell);
    std::vector<ChartRuleBrief> rules;
    uint32_t smallest = 0;
    m_series.clear();
    if (collectChartLineRules(cell, &rules) && smallestChartRule(rules, &smallest))
        setLinkedRule(smallest);
    else
        redraw();
}

void CurveChartItem::update(RadiometricCellItem* subject)
{
    std::vector<ChartRuleBrief> rules;
    uint32_t smallest = 0;
    if (!collectChartLineRules(subject, &rules) || !smallestChartRule(rules, &smallest)) {
        m_series.clear();
        redraw();
        return;
    }
    // A rule chosen earlier is kept here; the smallest one is selected only while the series is
    // empty.
    if (!m_series.empty()) {
        redraw();
        return;
    }
    setLinkedRule(smallest);
}

void CurveChartItem::subjectDestroyed(RadiometricCellItem* subject)
{
    ReportCellItemWithLinkedPic::subjectDestroyed(subject);
    m_series.clear();
    redraw();
}

void CurveChartItem::subjectRemoved(RadiometricCellItem* subject)
{
    (void)subject;
    // Only the samples go. The map keeps its keys, so linkedRule still names the rule for saving,
    // while pixmap finds nothing to draw.
    for (auto& entry : m_series)
        entry.second.samples.clear();
    redraw();
}

void CurveChartItem::setLinkedRule(uint32_t rule)
{
    RadiometricCellItem* cell = linkedCell();
    std::vector<ChartRuleBrief> rules;
    if (!cell || !collectChartRules(cell, &rules))
        return;
    const auto found =
        std::find_if(rules.begin(), rules.end(), [rule](const ChartRuleBrief& brief) { return brief.id == rule; });
    // Each failed check returns before m_series changes, so an unknown rule or one of another type
    // leaves the present curve as it is.
    if (found == rules.end() || (found->type != 3 && found->type != 8))
        return;
    std::vector<int32_t> samples;
    if (!chartRuleTemperatures(cell, rule, &samples))
        return;
    // The same rule replaces its samples, while a different rule becomes a further curve in the
    // same chart.
    m_series[rule] = CurveSeries{std::move(samples), QColor(), QString()};
    redraw();
}

int CurveChartItem::linkedRule() const
{
    // The map is ordered by id, so its first entry is the smallest rule.
    return m_series.empty() ? -1 : int(m_series.begin()->first);
}

void CurveChartItem::clearSeries()
{
    m_series.clear();
}

const std::map<uint32_t, CurveSeries>& CurveChartItem::series() const
{
    return m_series;
}

const ChartPictureCache& CurveChartItem::pictureCache() const
{
    return m_cache;
}

QPixmap CurveChartItem::pixmap()
{
    std::size_t longest = 0;
    for (const auto& entry : m_series)
        longest = std::max(longest, entry.second.samples.size());
    // Covers both an empty map and entries whose samples were cleared by subjectRemoved.
    if (longest == 0)
        return QPixmap();
    const QRectF rect = rectInParent();
    // A cell of 960 x 400 gives a chart of 500 x 200 with a plot area of 450 x 140. The margins
    // alone use up a cell 96 wide or 120 high, hence the lower bound of 1 on the plot area.
    const int width = int(rect.width() * 25 / 48);
    const int height = int(rect.height() * 0.5);
    if (width <= 0 || height <= 0)
        return QPixmap();
    XYChart chart(width, height, Chart::BackgroundColor, Chart::Transparent, 0);
    chart.setPlotArea(40, 30, std::max(1, int(rect.width() * 25 / 48 - 50)), std::max(1, int(rect.height() * 0.5 - 60)),
                      Chart::Transparent, -1, Chart::Transparent, 0xcccccc, Chart::Transparent);
    chart.xAxis()->setColors(Chart::Transparent, Chart::TextColor, Chart::TextColor, 0x888888);
    chart.xAxis()->setLabelStyle("", 10, Chart::TextColor, 0);
    chart.yAxis()->setColors(Chart::Transparent, Chart::TextColor, -1, -1);
    chart.yAxis()->setLabelStyle("", 10, Chart::TextColor, 0);
    const QByteArray title = chartUnitTitle(chartTemperatureUnit()).toUtf8();
    chart.yAxis()->setTitle(title.constData(), kUnitTitleFont, 10, Chart::TextColor);
    chart.yAxis()->setTitlePos(11, 3);
    chart.yAxis()->setTickDensity(32, 16);
    LineLayer* layer = chart.addLineLayer(DoubleArray(), -1, "", 0);
    layer->setLineWidth(2);
    for (const auto& entry : m_series) {
        std::vector<double> values;
        values.reserve(entry.second.samples.size());
        for (int32_t sample : entry.second.samples)
            values.push_back(chartDisplaySample(sample, chartTemperatureUnit()));
        layer->addDataSet(DoubleArray(values.data(), int(values.size())), 0x5588cc, "aaa");
    }
    // The x axis counts samples from 1, so 120 samples run from 1 to 120.
    layer->setXData(1, double(longest));
    inspectChart(&chart);
    const QByteArray png = chart.makeChart(Chart::PNG);
    QPixmap picture;
    picture.loadFromData(png, "PNG");
    return picture;
}

void CurveChartItem::redraw()
{
    m_cache.store(scaleChartToCell(pixmap(), this));
    // Qualified because update(RadiometricCellItem*) of this class hides the repaint call of the
    // same name.
    QGraphicsItem::update();
}

QPixmap CurveChartItem::viewPixmap()
{
    return m_cache.view([this] { return scaleChartToCell(pixmap(), this); });
}

QPixmap CurveChartItem::exportPixmap()
{
    return chartOrDefaultPicture(pixmap());
}

QVariant CurveChartItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Qt reports this change only for items that have the ItemSendsGeometryChanges flag set.
    if (change == ItemPositionHasChanged)
        redraw();
    return ReportCellItemWithLinkedPic::itemChange(change, value);
}

} // namespace Tarvik
