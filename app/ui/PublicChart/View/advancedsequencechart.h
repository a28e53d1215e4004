// The temperature-over-time panel of the video and live camera windows: a title bar with
// zoom, export, curve-choice and close buttons, a legend of up to six curves, the chart area
// with one chart (real-time, video play or composite) and its data model, and a scroll bar.
// It passes the windows' samples, rule changes and unit texts to the model, keeps one row per
// rule with the shown curves and their colours, and hands the curve choice back for export.
#pragma once

#include "app/ui/PublicChart/View/chartrecords.h"

#include <QMetaType>
#include <QWidget>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QScrollBar;

namespace BrixControl {
class CIconPushButton;
}

using muint32 = uint32_t;

namespace publicchartwork {

class AbstractChart;
class BrokenLineChart;
class SourceDataModel;

// Rule order -> shown curve numbers (0 high, 1 low, 2 average).
using SelectedCurveMap = std::map<muint32, std::vector<muint32>>;

struct SequenceChartConfig
{
    int type = 0; // 0 composite sequence chart, 1 real-time chart, 2 video play chart
    std::string title;
    std::string timeTitle;
    std::string temperatureTitle;
    std::string unitText;
    uint8_t flags[3] = {0, 1, 0};
    int runState = 2;
    int updateInterval = 500;
};

struct RuleChange
{
    int id = 0;
    std::string name;
    int action = 0; // 1 added, 2 removed
};

struct CurveDataSnapshot
{
    std::map<std::string, std::vector<double>> values;
    std::vector<int64_t> sampleTimes;
    int sampleCount = 0;
};

class AdvancedSequenceChart : public QWidget
{
    Q_OBJECT
public:
    // The form's widgets (the windows set the title text).
    struct Form
    {
        QWidget* m_colorWidget = nullptr;
        QLabel* TempCurveTitle = nullptr;
        BrixControl::CIconPushButton* zoomOutBurtton = nullptr;
        BrixControl::CIconPushButton* zoomInBurtton = nullptr;
        QFrame* line = nullptr;
        BrixControl::CIconPushButton* exportCurveButton = nullptr;
        BrixControl::CIconPushButton* m_pTempSelectButton = nullptr;
        BrixControl::CIconPushButton* m_closeButton = nullptr;
        QFrame* pShowFrame = nullptr;
        QWidget* pLengendWidget = nullptr;
        BrokenLineChart* m_chartWidget = nullptr;
        QScrollBar* m_pHScrollBar = nullptr;
    };
    struct LegendSlot
    {
        QLabel* swatch = nullptr;
        QLabel* text = nullptr;
    };

    explicit AdvancedSequenceChart(QWidget* parent = nullptr);
    ~AdvancedSequenceChart() override;

    void setChartType(const SequenceChartConfig& config);
    void appendData(int64_t ms, const SampleRecord& sample);
    void appendDataAt(const std::map<int64_t, int>& indexes, const std::map<int64_t, SampleRecord>& samples);
    void setRuleList(const std::vector<RuleChange>& changes);
    void setTempUnitText(const QString& text);
    void clearData();
    void reloadData();
    // The video's frame times (milliseconds), right after setChartType.
    void setTimeBase(const std::vector<double>& ms);
    void redraw();
    std::vector<muint32> shownRuleOrders() const;
    CurveDataSnapshot currentData() const;

    void syncRuleRows();
    void resetLegend();
    void refreshLegend();
    void addLegendEntry(const CurveLegendEntry& entry, bool shown);

    Form ui;
    AbstractChart* chart() const { return m_chart; }
    SourceDataModel* model() const { return m_model; }
    int chartType() const { return m_chartType; }
    const std::vector<RulerRowData>& rows() const { return m_rows; }
    const std::vector<CurveLegendEntry>& legendEntries() const { return m_legendEntries; }
    const std::array<LegendSlot, 6>& legendSlots() const { return m_legendSlots; }

    // Test control: while recording, every entry handed to any chart's setRuleList is kept in
    // order (GUI thread).
    struct TestControl
    {
        static void record(bool on);
        static const std::vector<RuleChange>& ruleChanges();
    };

signals:
    void signalHideCurve();
    void signalMouseRelease(int iXValue);
    void signalChartMouseMove(bool bShow, int iXValueNum);
    void signalJumpToFrame(double dbXTime);
    void signalExportTempCurve(publicchartwork::SelectedCurveMap selectedCurveIDMap);
    // Declared for the windows; nothing emits it.
    void signalShowRuleChanged();

private slots:
    void onTempSelectBtnClicked();
    void onCurveChanged();
    void onExportTempCurveBtnClicked();
    void onUpdateZoomBtn(bool bZoomIn, bool bZoomOut);

private:
    void setupForm();
    void setUpRealTime(const SequenceChartConfig& config);
    void setUpVideoPlay(const SequenceChartConfig& config);
    // Empties the chart area and gives the new chart a box layout of its own there.
    void placeChart(AbstractChart* chart, bool vertical);
    void connectZoom(AbstractChart* chart);
    void removeRule(const std::string& name);
    void refreshCheck();
    void scheduleVideoUpdate();
    void deleteChart();
    // Brings the legend's slots to the entries: only a text, colour or visibility that differs
    // changes (showing a hidden slot lays the whole window out again at once). Within a
    // LegendBatch it waits for the batch's end.
    void showLegendSlots();
    class LegendBatch;

    AbstractChart* m_chart = nullptr;
    SourceDataModel* m_model = nullptr;
    int m_chartType = 1;
    std::vector<RulerRowData> m_rows;
    uint64_t m_seriesCountSeen = 0;
    std::vector<CurveLegendEntry> m_legendEntries;
    std::array<LegendSlot, 6> m_legendSlots;
    int m_legendBatch = 0;
    bool m_legendSlotsStale = false;
};

} // namespace publicchartwork

Q_DECLARE_METATYPE(publicchartwork::SelectedCurveMap)
