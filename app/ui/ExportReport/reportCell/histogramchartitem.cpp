/*
 * Turns the raw temperatures of one rule into percentage bars. Linking a picture, choosing a rule
 * or a notice from the picture fetches new samples into m_samples; recompute() sorts them into
 * m_groups and sets the minimum and maximum; redraw() renders both and stores the result in
 * m_cache, from which viewPixmap() serves the screen. Samples are integers counting 1/8192 of a
 * degree, and the display unit enters only in pixmap(). Empty samples or groups mean there is no
 * picture to draw.
 */
#include "app/ui/ExportReport/reportCell/histogramchartitem.h"

#include "app/ui/ExportReport/reportCell/doccontentgenerators.h"
#include "app/ui/ExportReport/configUI/panels/chartconfigui.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "platform/chartkit/chartkit.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

const char* const kHistogramTitleFont = "Microsoft YaHei;simsun.ttc";
// A rule id for which update() drops the samples and draws nothing.
constexpr uint32_t kNoHistogramRule = 0xFFFFFFFFu;

} // namespace

HistogramChartItem::HistogramChartItem(int widthUnits, int heightUnits)
    : ReportCellItemWithLinkedPic(widthUnits, heightUnits, 4, new PictureContentGenerator, new UseOutputPixmapEntity(this))
{
    setConfigUI(new HistogramChartConfigUI(this));
}

HistogramChartItem::~HistogramChartItem() = default;

int HistogramChartItem::type() const
{
    return Type;
}

bool HistogramChartItem::isTypeOf(int type) const
{
    return type == HistogramChartTypeId || ReportCellItemWithLinkedPic::isTypeOf(type);
}

int HistogramChartItem::cellKind() const
{
    return HistogramChartCellKind;
}

std::string HistogramChartItem::typeName() const
{
    return "histogramChartCell";
}

bool HistogramChartItem::writeXml(xmlNodePtr parent, ReportTemplatePackage* package)
{
    return writeCellElement(this, parent, package);
}

bool HistogramChartItem::readXml(xmlNodePtr cell, ReportTemplatePackage* package)
{
    return readCellElement(this, cell, package);
}

xmlNodePtr HistogramChartItem::propertyXml(ReportTemplatePackage* package)
{
    xmlNodePtr property = ReportCellItemWithLinkedPic::propertyXml(package);
    if (property) {
        // Written as a signed number, so an id above 0x7FFFFFFF appears negative: 0xFFFFFFFF is
        // stored as -1. The cast back to uint32_t on reading restores it.
        appendXmlChild(property, newXmlTextElement("linkRule", xmlIntText(int(m_rule))));
        appendXmlChild(property, newXmlTextElement("groupCount", xmlIntText(m_groupCount)));
    }
    return property;
}

bool HistogramChartItem::readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package)
{
    if (!property)
        return false;
    if (xmlNodePtr rule = findXmlChildElement(property, "linkRule"))
        setLinkedRule(uint32_t(readChartRuleText(xmlNodeText(rule))));
    if (xmlNodePtr count = findXmlChildElement(property, "groupCount")) {
        // Takes effect at the next recompute; a template cannot ask for groups the panel
        // does not offer.
        const int read = QString::fromStdString(xmlNodeText(count)).trimmed().toInt();
        // Text that is not a number reads as 0 and so becomes 2, while 500 becomes 64.
        m_groupCount = qBound(kMinGroupCount, read, kMaxGroupCount);
    }
    return ReportCellItemWithLinkedPic::readPropertyXml(property, package);
}

QDataStream& HistogramChartItem::serialize(QDataStream& stream)
{
    writeChartCellRecord(stream, this, qint32(m_rule));
    return stream;
}

QDataStream& HistogramChartItem::deserialize(QDataStream& stream)
{
    ChartCellRecord record;
    if (readChartCellRecord(stream, this, &record))
        setLinkedRule(uint32_t(record.rule));
    return stream;
}

void HistogramChartItem::tempUnitChanged(int previous, int current)
{
    (void)previous;
    (void)current;
    // The groups are shares of raw samples and do not depend on the unit; only the axis values
    // change, and pixmap() converts those.
    redraw();
}

QVariant HistogramChartItem::cellChange(int change, const QVariant& value)
{
    if (change == 1) {
        redraw();
        return QVariant();
    }
    return ReportCellItemWithLinkedPic::cellChange(change, value);
}

void HistogramChartItem::setLinkedCell(RadiometricCellItem* cell)
{
    // Null is ignored, so this call cannot be used to remove a link.
    if (!cell)
        return;
    // The link has to be in place first, because setLinkedRule() takes the temperatures from
    // linkedCell().
    ReportCellItemWithLinkedPic::setLinkedCell(cell);
    std::vector<ChartRuleBrief> rules;
    if (!collectChartRules(cell, &rules))
        qDebug("Get zero rule.");
    uint32_t smallest = 0;
    if (smallestChartRule(rules, &smallest)) {
        setLinkedRule(smallest);
        return;
    }
    m_rule = 0;
    // Clearing the samples is enough to blank the chart: pixmap() returns null without them, even
    // if old groups remain.
    m_samples.clear();
    redraw();
}

void HistogramChartItem::update(RadiometricCellItem* subject)
{
    (void)subject;
    RadiometricCellItem* cell = linkedCell();
    if (!cell)
        return;
    std::vector<ChartRuleBrief> rules;
    collectChartRules(cell, &rules);
    uint32_t rule = m_rule;
    // The chosen rule is kept as long as the picture still has it; otherwise the smallest id takes
    // its place.
    const bool known = std::any_of(rules.begin(), rules.end(),
                                   [this](const ChartRuleBrief& brief) { return brief.id == m_rule; });
    if (!known && !smallestChartRule(rules, &rule)) {
        m_samples.clear();
        redraw();
        return;
    }
    if (rule == kNoHistogramRule) {
        m_samples.clear();
        redraw();
        return;
    }
    std::vector<int32_t> samples;
    // m_samples and m_rule change together and only on success, so a failed fetch leaves the
    // previous histogram standing.
    if (chartRuleTemperatures(cell, rule, &samples)) {
        m_samples = std::move(samples);
        m_rule = rule;
        recompute();
    }
}

void HistogramChartItem::subjectDestroyed(RadiometricCellItem* subject)
{
    ReportCellItemWithLinkedPic::subjectDestroyed(subject);
    m_rule = 0;
    m_minimum = 0.0;
    m_samples.clear();
    m_groups.clear();
    redraw();
}

void HistogramChartItem::subjectRemoved(RadiometricCellItem* subject)
{
    (void)subject;
    redraw();
}

void HistogramChartItem::setGroupCount(int count)
{
    m_groupCount = count;
    recompute();
    // The item's own update(RadiometricCellItem*) hides the repaint method of the same name, hence
    // the qualified call. It repaints even when recompute() returned early.
    QGraphicsItem::update();
}

int HistogramChartItem::groupCount() const
{
    return m_groupCount;
}

void HistogramChartItem::setLinkedRule(uint32_t rule)
{
    RadiometricCellItem* cell = linkedCell();
    if (!cell)
        return;
    std::vector<ChartRuleBrief> rules;
    if (!collectChartRules(cell, &rules))
        qDebug("Get zero rules.");
    // The picture has no rules yet, so the id is only remembered; a later update() finds it in
    // m_rule once the rule exists.
    if (rules.empty()) {
        m_rule = rule;
        return;
    }
    std::vector<int32_t> samples;
    if (!chartRuleTemperatures(cell, rule, &samples))
        return;
    m_samples = std::move(samples);
    m_rule = rule;
    recompute();
}

uint32_t HistogramChartItem::linkedRule() const
{
    return m_rule;
}

// Example with 4 groups and raw samples 0, 8192, 16384 and 32768: the range is 0 to 4 degrees and
// the step 8192, the indexes come out as 0, 1, 2 and 4, the last is moved to 3, and each group
// ends at 25 percent.
void HistogramChartItem::recompute()
{
    if (!isVisible() || m_samples.empty())
        return;
    const auto range = std::minmax_element(m_samples.begin(), m_samples.end());
    const int32_t lowest = *range.first;
    const int32_t highest = *range.second;
    m_maximum = double(float(highest) / 8192.0f);
    m_minimum = double(float(lowest) / 8192.0f);
    // A lone sample has no range of its own, so the axis is given 100 degrees: a raw 163840 yields
    // 20 to 120.
    if (std::fabs(m_maximum - m_minimum) < 1e-6 && m_samples.size() == 1)
        m_maximum = m_minimum + 100.0;
    if (m_groupCount < 1) {
        // No group can be sized: nothing to draw.
        m_groups.clear();
        redraw();
        return;
    }
    m_groups.assign(std::size_t(m_groupCount), 0.0);
    // Subtracted as doubles, since the difference of two int32_t values can overflow. A step of 0
    // would divide by zero below, so the groups then stay at 0.
    const double step = (double(highest) - double(lowest)) / m_groupCount;
    if (step > 0.0) {
        for (int32_t sample : m_samples) {
            int index = int(std::floor((double(sample) - double(lowest)) / step));
            // The highest sample falls exactly on the upper edge and belongs to the last group.
            if (index == m_groupCount)
                index = m_groupCount - 1;
            if (index >= 0 && index < m_groupCount)
                m_groups[std::size_t(index)] += 1.0;
        }
    }
    for (double& group : m_groups)
        group = group / double(m_samples.size()) * 100.0;
    redraw();
}

void HistogramChartItem::redraw()
{
    m_cache.store(scaleChartToCell(pixmap(), this));
    QGraphicsItem::update();
}

QPixmap HistogramChartItem::pixmap()
{
    if (m_groups.empty() || m_samples.empty())
        return QPixmap();
    const QRectF rect = rectInParent();
    // The working size is smaller than the cell: a cell of 480 by 200 is drawn at 250 by 100, and
    // scaleChartToCell() brings it to the cell's size afterwards.
    const int width = int(rect.width() * 25 / 48);
    const int height = int(rect.height() * 0.5);
    if (width <= 0 || height <= 0)
        return QPixmap();
    const int unit = chartTemperatureUnit();
    XYChart chart(width, height, Chart::BackgroundColor, Chart::Transparent, 0);
    // The margins can exceed a small chart. A cell 100 high gives 50 - 60 = -10, which is raised
    // to 1.
    chart.setPlotArea(40, 30, std::max(1, int(rect.width() * 25 / 48 - 55)), std::max(1, int(rect.height() * 0.5 - 60)),
                      Chart::Transparent, -1, Chart::Transparent, 0xcccccc, Chart::Transparent);
    Axis* x = chart.xAxis();
    x->setColors(Chart::Transparent, Chart::TextColor, Chart::TextColor, 0x888888);
    x->setLabelStyle("", 10, Chart::TextColor, 0);
    const QByteArray unitTitle = chartUnitTitle(unit).toUtf8();
    x->setTitle(unitTitle.constData(), kHistogramTitleFont, 10, Chart::TextColor);
    x->setTitlePos(9, 3);
    Axis* y = chart.yAxis();
    y->setColors(Chart::Transparent, Chart::TextColor, -1, -1);
    y->setTickDensity(40, -1);
    y->setLabelStyle("", 10, Chart::TextColor, 0);
    y->setTitle("(%)", kHistogramTitleFont, 10, Chart::TextColor);
    y->setTitlePos(11, 3);

    BarLayer* bars = chart.addBarLayer(DoubleArray(m_groups.data(), int(m_groups.size())), 0x4d69f4, "", 0);
    bars->setBorderColor(0xcccccc, 0);
    const double maximum = chartDisplayValue(m_maximum, unit);
    const double minimum = chartDisplayValue(m_minimum, unit);
    // Bars are placed by their centres, half a group inside the range. From 20 to 30 with 5
    // groups, half is 1 and the centres run from 21 to 29.
    const double half = (maximum - minimum) / double(m_groups.size()) * 0.5;
    bars->setXData(minimum + half, maximum - half);
    bars->setBarGap(-1.7e-100, Chart::NoValue);
    x->setIndent(false);
    // This layer holds no data set, only the full range from minimum to maximum; the bar layer
    // names just its outermost centres.
    LineLayer* span = chart.addLineLayer();
    span->setXData(minimum, maximum);
    inspectChart(&chart);
    const QByteArray png = chart.makeChart(Chart::PNG);
    QPixmap picture;
    picture.loadFromData(png);
    return picture;
}

QPixmap HistogramChartItem::viewPixmap()
{
    // Uses the same drawing steps as redraw(), so a picture made here matches a stored one.
    return m_cache.view([this] { return scaleChartToCell(pixmap(), this); });
}

QPixmap HistogramChartItem::exportPixmap()
{
    // Drawn anew at the working size, neither taken from the cache nor scaled to the cell.
    return chartOrDefaultPicture(pixmap());
}

const std::vector<int32_t>& HistogramChartItem::samples() const
{
    return m_samples;
}

const std::vector<double>& HistogramChartItem::groups() const
{
    return m_groups;
}

double HistogramChartItem::minimumTemperature() const
{
    return m_minimum;
}

double HistogramChartItem::maximumTemperature() const
{
    return m_maximum;
}

const ChartPictureCache& HistogramChartItem::pictureCache() const
{
    return m_cache;
}

} // namespace Tarvik
