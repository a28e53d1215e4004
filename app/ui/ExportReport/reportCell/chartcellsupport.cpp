/*
 * Supplies chart cells with rules and temperatures through a replaceable pair of functions,
 * converts raw samples to display values, reads and writes the cells' binary record, and keeps a
 * drawn chart as PNG bytes in a byte cache. The rule source, the chart inspector and the cache
 * override are function-local statics, so a change to one affects all chart cells at once. In
 * ChartPictureCache, view() ties the steps together: it asks picture() first, and only on a miss
 * draws the chart and hands it to store().
 */
#include "app/ui/ExportReport/reportCell/chartcellsupport.h"

#include "app/control/material/rule.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitemwithlinkedpic.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "core/app/tserver.h"
#include "core/cache/commonfreecache.h"
#include "core/files/boundedimage.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"

#include <QBuffer>
#include <QByteArray>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace Tarvik {

namespace {

// The picture cell's own material: its analysed rules and their measured temperatures.
ChartRuleSource pictureCellRuleSource()
{
    ChartRuleSource source;
    source.rules = [](RadiometricCellItem* cell, std::vector<ChartRuleBrief>* rules) {
        std::map<uint32_t, Rule*> found;
        if (!cell->collectRuleResults(found))
            return false;
        // Null rules are skipped, so a map that holds nothing but null entries ends in false like
        // an empty one.
        for (const auto& entry : found)
            if (entry.second)
                rules->push_back({entry.first, int(entry.second->getType())});
        return !rules->empty();
    };
    source.temperatures = [](RadiometricCellItem* cell, uint32_t rule, std::vector<int32_t>* samples) {
        std::vector<double> degrees;
        if (!cell->ruleTemperatures(rule, degrees))
            return false;
        // The cell gives the stored 1/8192-degree values as degrees: exact, so they go back whole.
        samples->clear();
        samples->reserve(degrees.size());
        for (double value : degrees)
            samples->push_back(int32_t(std::lround(value * 8192.0)));
        return true;
    };
    return source;
}

// Returns a reference to the one shared source, built at the first call, so setChartRuleSource can
// assign through it.
ChartRuleSource& ruleSource()
{
    static ChartRuleSource source = pictureCellRuleSource();
    return source;
}

std::function<void(XYChart*)>& chartInspector()
{
    static std::function<void(XYChart*)> inspector;
    return inspector;
}

CommonFreeCache*& cacheOverride()
{
    static CommonFreeCache* cache = nullptr;
    return cache;
}

} // namespace

void setChartRuleSource(ChartRuleSource source)
{
    // The pair is replaced as a whole: a source with only one of the two functions is dropped, so
    // rules and temperatures never come from different sources.
    ruleSource() = source.rules && source.temperatures ? std::move(source) : pictureCellRuleSource();
}

bool collectChartRules(RadiometricCellItem* cell, std::vector<ChartRuleBrief>* rules)
{
    // Cleared before the checks, so a null cell leaves an empty list and not the rules of an
    // earlier call.
    rules->clear();
    if (!cell || !ruleSource().rules)
        return false;
    if (!ruleSource().rules(cell, rules))
        return false;
    std::sort(rules->begin(), rules->end(),
              [](const ChartRuleBrief& a, const ChartRuleBrief& b) { return a.id < b.id; });
    return true;
}

bool collectChartLineRules(RadiometricCellItem* cell, std::vector<ChartRuleBrief>* rules)
{
    if (!collectChartRules(cell, rules))
        return false;
    // Removal keeps the ascending id order. The result stays true even when no rule is left, so
    // the caller must also look at the list: rules of types 3, 5 and 8 leave two, a single rule of
    // type 5 leaves none.
    rules->erase(std::remove_if(rules->begin(), rules->end(),
                                [](const ChartRuleBrief& rule) { return rule.type != 3 && rule.type != 8; }),
                 rules->end());
    return true;
}

bool chartRuleTemperatures(RadiometricCellItem* cell, uint32_t rule, std::vector<int32_t>* samples)
{
    if (!cell || !ruleSource().temperatures)
        return false;
    // Read into a local list first, so a failing source leaves the caller's samples untouched.
    std::vector<int32_t> read;
    if (!ruleSource().temperatures(cell, rule, &read))
        return false;
    *samples = std::move(read);
    return true;
}

int chartTemperatureUnit()
{
    return int(InternationalSetting().tempUnit());
}

double chartDisplayValue(double celsius, int unit)
{
    // Celsius and unknown units return here in full double precision; only converted values are
    // narrowed to float below.
    if (unit != InternationalSetting::Kelvin && unit != InternationalSetting::Fahrenheit)
        return celsius;
    return double(float(convertTemperature(celsius, InternationalSetting::Celsius, unit)));
}

double chartDisplaySample(int32_t raw, int unit)
{
    // A raw 208896 gives 208896 / 8192 = 25.5 degrees Celsius.
    const float celsius = float(raw) / 8192.0f;
    return chartDisplayValue(double(celsius), unit);
}

QString chartUnitTitle(int unit)
{
    return QStringLiteral("(%1)").arg(temperatureUnitSymbol(unit));
}

bool smallestChartRule(const std::vector<ChartRuleBrief>& rules, uint32_t* id)
{
    if (rules.empty())
        return false;
    *id = std::min_element(rules.begin(), rules.end(), [](const ChartRuleBrief& a, const ChartRuleBrief& b) {
              return a.id < b.id;
          })->id;
    return true;
}

int readChartRuleText(const std::string& text)
{
    const QString value = QString::fromStdString(text).trimmed();
    bool ok = false;
    // "1234" is read here; "1,234" fails here and is read as 1234 by the locale step below if the
    // comma is that locale's group separator. A stored 0 and unreadable text give the same result.
    int rule = value.toInt(&ok, 10);
    if (ok)
        return rule;
    rule = QLocale().toInt(value, &ok);
    return ok ? rule : 0;
}

void writeChartCellRecord(QDataStream& stream, const ReportCellItemWithLinkedPic* cell, qint32 rule)
{
    // readChartCellRecord expects this block as maximum size, minimum size and rectangle, followed
    // by three 32-bit numbers. Order and types must change on both sides together.
    writeUnitBlock(stream, cell);
    const RadiometricCellItem* linked = cell->linkedCell();
    stream << qint32(linked ? linked->lineNum() : -1) << qint32(linked ? linked->ordinalNum() : -1) << rule;
}

bool readChartCellRecord(QDataStream& stream, ReportCellItemWithLinkedPic* cell, ChartCellRecord* record)
{
    ChartCellRecord read;
    stream >> read.maximum >> read.minimum >> read.rect >> read.line >> read.index >> read.rule;
    // One check is enough, because a QDataStream keeps its first error status: a failure in an
    // early field still shows here.
    if (stream.status() != QDataStream::Ok)
        return false;
    cell->setMaximumUnitSize(read.maximum.width(), read.maximum.height());
    // A minimum width of 0 or less is not applied, and the cell keeps the minimum size it has.
    if (read.minimum.width() > 0)
        cell->setMinimumUnitSize(read.minimum.width(), read.minimum.height());
    cell->setRectInParent(read.rect, true);
    // The stored place can be resolved only on a page. Without one the link is left alone, and the
    // caller still gets line and index in the record.
    if (cell->pageItem())
        cell->linkToCellAt(read.line, read.index);
    *record = read;
    return true;
}

QPixmap scaleChartToCell(const QPixmap& chart, ReportCellItem* cell)
{
    if (chart.isNull())
        return chart;
    // The cell's own rectangle stands in when there is no content entity; toSize() rounds either
    // one to whole pixels.
    const QSize size = cell->contentEntity() ? cell->contentEntity()->rect().size().toSize()
                                             : cell->rectInParent().size().toSize();
    return chart.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap chartOrDefaultPicture(const QPixmap& chart)
{
    return chart.isNull() ? QPixmap(QString::fromLatin1(kDefaultPicturePath)) : chart;
}

void setChartInspector(std::function<void(XYChart*)> inspector)
{
    chartInspector() = std::move(inspector);
}

void inspectChart(XYChart* chart)
{
    // Calling an empty std::function throws, hence the test.
    if (chartInspector())
        chartInspector()(chart);
}

void setChartCacheForTesting(CommonFreeCache* cache)
{
    cacheOverride() = cache;
}

CommonFreeCache* chartCache()
{
    return cacheOverride() ? cacheOverride() : TServer::mainByteCache();
}

ChartPictureCache::~ChartPictureCache()
{
    CommonFreeCache* cache = chartCache();
    // An id of 0 means that no entry was ever made; the cache may also have dropped the entry on
    // its own.
    if (cache && m_id != 0 && cache->contains(m_id))
        cache->remove(m_id);
}

void ChartPictureCache::store(const QPixmap& picture)
{
    // Set before the cache is looked up: without a cache this copy alone serves picture().
    m_decoded = picture;
    CommonFreeCache* cache = chartCache();
    if (!cache)
        return;
    QByteArray bytes;
    if (!picture.isNull()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    std::vector<uint8_t> data(bytes.begin(), bytes.end());
    // An entry still held keeps its id. One the cache has dropped is inserted again below and gets
    // the id the cache returns.
    if (m_id != 0 && cache->contains(m_id)) {
        cache->replace(m_id, data);
        return;
    }
    const int id = cache->insert(std::move(data));
    // After a failed insert m_id keeps its old value, which the cache does not hold, so the next
    // picture() call misses and view() draws again.
    if (id != 0)
        m_id = id;
}

QPixmap ChartPictureCache::view(const std::function<QPixmap()>& draw)
{
    QPixmap stored;
    if (picture(&stored))
        return stored;
    stored = draw();
    store(stored);
    return stored;
}

bool ChartPictureCache::picture(QPixmap* picture)
{
    CommonFreeCache* cache = chartCache();
    if (!cache) {
        *picture = m_decoded;
        // Without a cache a null picture counts as a miss, so view() draws again on every call.
        return !m_decoded.isNull();
    }
    if (m_id == 0 || !cache->contains(m_id)) {
        // The decoded copy goes with the entry, so a chart the cache has dropped is not kept in
        // memory here.
        m_decoded = QPixmap();
        return false;
    }
    if (!m_decoded.isNull()) {
        *picture = m_decoded;
        return true;
    }
    std::vector<uint8_t> data;
    if (!cache->getResource(m_id, data))
        return false;
    QPixmap decoded;
    if (!data.empty()) {
        loadBoundedPixmap(decoded, data.data(), data.size());
        ++m_decodes;
    }
    cache->replace(m_id, data);
    m_decoded = decoded;
    *picture = decoded;
    return true;
}

} // namespace Tarvik
