// What the curve and histogram chart cells share: the rules of the linked radiometric picture
// cell as the charts read them, the display value of a raw temperature, and the chart picture
// kept as PNG bytes in the application's byte cache together with its decoded copy. GUI
// thread only.
#pragma once

#include <QDataStream>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CommonFreeCache;
class XYChart;

namespace Tarvik {

class RadiometricCellItem;

// A rule of the linked picture: its id and its type (3 line, 8 polyline).
struct ChartRuleBrief
{
    uint32_t id = 0;
    int type = 0;
};

// Where the chart cells take the rules and their temperatures (raw, 1/8192 degree Celsius)
// from: by default the linked picture cell's analysed material; tests install their own, and an
// incomplete source brings the default back.
struct ChartRuleSource
{
    std::function<bool(RadiometricCellItem*, std::vector<ChartRuleBrief>*)> rules;
    std::function<bool(RadiometricCellItem*, uint32_t, std::vector<int32_t>*)> temperatures;
};
void setChartRuleSource(ChartRuleSource source);

// The rules of the picture cell in ascending id order; false when there are none to give.
bool collectChartRules(RadiometricCellItem* cell, std::vector<ChartRuleBrief>* rules);
// Only the line and polyline rules.
bool collectChartLineRules(RadiometricCellItem* cell, std::vector<ChartRuleBrief>* rules);
// The temperatures of the rule; false for a rule the picture does not have.
bool chartRuleTemperatures(RadiometricCellItem* cell, uint32_t rule, std::vector<int32_t>* samples);

// The temperature unit setting (0 Celsius, 1 Kelvin, 2 Fahrenheit), read anew.
int chartTemperatureUnit();
// A Celsius value in the unit: Kelvin and Fahrenheit from the value truncated to 1/8192,
// in single precision; other units leave it as it is.
double chartDisplayValue(double celsius, int unit);
// A raw sample (1/8192 degree Celsius) as a display value.
double chartDisplaySample(int32_t raw, int unit);
// "(<unit symbol>)".
QString chartUnitTitle(int unit);

// The id of a rule id list's smallest rule (the lists are in any order); false when empty.
bool smallestChartRule(const std::vector<ChartRuleBrief>& rules, uint32_t* id);

// Reads a stored rule id: plain decimal first, then the number form of the current locale
// (a file written with group separators keeps its rule); 0 for anything else.
int readChartRuleText(const std::string& text);

class ReportCellItemWithLinkedPic;

// The binary record of a chart cell: unit sizes, rectangle, the linked picture cell's line
// and index in the page (-1 each without link) and the rule.
struct ChartCellRecord
{
    QSize maximum;
    QSize minimum;
    QRectF rect;
    qint32 line = -1;
    qint32 index = -1;
    qint32 rule = -1;
};
void writeChartCellRecord(QDataStream& stream, const ReportCellItemWithLinkedPic* cell, qint32 rule);
// Reads every field; false, with nothing applied, when the stream fails. Otherwise the sizes
// and the rectangle are applied and, on a page, a radiometric picture cell at the stored
// place is linked (anything else there links nothing).
bool readChartCellRecord(QDataStream& stream, ReportCellItemWithLinkedPic* cell, ChartCellRecord* record);

class ReportCellItem;
// The chart scaled smoothly to the cell's content rectangle, ignoring the aspect ratio.
QPixmap scaleChartToCell(const QPixmap& chart, ReportCellItem* cell);
// The chart, or the default picture of cells when it is null.
QPixmap chartOrDefaultPicture(const QPixmap& chart);

// Hands every chart a cell draws to the function before the chart is freed (tests read it
// with the kit's description); an empty function stops it.
void setChartInspector(std::function<void(XYChart*)> inspector);
void inspectChart(XYChart* chart);
// The cache the chart cells use (the application's main byte cache unless set); null gives
// the application's again.
void setChartCacheForTesting(CommonFreeCache* cache);
CommonFreeCache* chartCache();

// The picture of one chart cell: PNG bytes in the byte cache under its id, and the picture
// last stored, kept decoded for painting until the entry is replaced or lost.
class ChartPictureCache
{
public:
    ChartPictureCache() = default;
    // Removes the cell's entry: nobody else reads it.
    ~ChartPictureCache();
    ChartPictureCache(const ChartPictureCache&) = delete;
    ChartPictureCache& operator=(const ChartPictureCache&) = delete;

    // Stores the picture's PNG bytes (the writer's default compression) under the id, a new
    // entry when the cache does not hold it; a null picture stores its empty bytes.
    void store(const QPixmap& picture);
    // The stored picture: the decoded copy while the cache still holds the entry, else the
    // bytes decoded again; false when the cache has nothing under the id.
    bool picture(QPixmap* picture);
    // The stored picture, or the drawn one stored first when the cache has none.
    QPixmap view(const std::function<QPixmap()>& draw);
    int id() const { return m_id; }
    // How often bytes were decoded (for tests and the benchmark).
    int decodeCount() const { return m_decodes; }

private:
    int m_id = 0;
    QPixmap m_decoded;
    int m_decodes = 0;
};

} // namespace Tarvik
