// What the line charts of the time-chart panel share: the kit viewer over the chart, the
// update timer and run state, the rule series of the visible index range, the dashed track
// line with its floating value panel, the link to a horizontal scroll bar and the zoom slots.
// GUI thread only; the model and the scroll bar are never owned.
#pragma once

#include "app/ui/PublicChart/View/abstractchart.h"

#include <QPointer>
#include <QScrollBar>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QTimer;

namespace publicchartwork {

class RulerTempCurveInFDlg;

// The y title of the timer charts: the given text and the temperature unit symbol of the
// international settings in brackets.
QString temperatureAxisTitle(const QString& text);

class LineChartBase : public AbstractChart, public ViewPortManager, public CharObserver
{
    Q_OBJECT
public:
    static constexpr int ScrollSteps = 1000000000;
    // Top of the plot area; the temperature axis title is drawn above it.
    static constexpr int PlotTop = 30;

    ~LineChartBase() override;

    void addChart(AbstractChart*) override {}
    void removeChart(AbstractChart*) override {}
    void setDataModel(SourceDataModel* model) override;
    void setRunState(int state) override;
    void setUpdateInterval(int ms) override;
    void addCurveEntry(const CurveLegendEntry& entry, bool append) override;
    void clearCurveEntries() override;
    void setUnitText(const QString& text) override { m_valueUnit = text; }
    virtual void setLineWidth(int width) { m_lineWidth = width; }
    // The model showed a curve by itself: refresh, then signalAddNewCurve.
    void update() override;
    // Stores the scroll bar and connects its valueChanged to onHScrollBarChanged.
    void setScrollBar(QScrollBar* scrollBar);

    clientframework::ChartDirectorImplementor* viewer() const { return m_viewer; }
    QTimer* updateTimer() const { return m_updateTimer; }
    int runState() const { return m_runState; }
    SourceDataModel* dataModel() const { return m_model; }
    RulerTempCurveInFDlg* panel() const { return m_panel; }
    XYChart* chart() const { return m_chart; }
    int lineWidth() const { return m_lineWidth; }
    bool isMouseOnPlotArea() const { return m_mouseOnPlotArea; }
    QScrollBar* scrollBar() const { return m_scrollBar; }
    const QString& valueUnit() const { return m_valueUnit; }

    // Top-left corner of the value panel for the mouse at global, inside the screen: right of
    // the cursor unless it would pass the right edge, centred on it unless near the bottom.
    static QPoint panelPosition(const QPoint& global, const QSize& panel, const QRect& screen);
    // Index window [first, last] of the x interval in a series' time list; n is the series'
    // valid count, limited to the lengths of both lists. False when nothing can be read.
    static bool visibleIndexes(const std::vector<double>& times, const std::vector<double>& values,
                               uint64_t validCount, double xLeft, double xRight, int& first, int& last);

signals:
    void signalAddNewCurve();
    void signalUpdateZoomBtn(bool bZoomIn, bool bZoomOut);

public slots:
    void onZoomIn();
    void onZoomOut();

protected slots:
    virtual void onViewPortChanged();
    virtual void onMouseMovePlotArea(QMouseEvent* event);
    virtual void onMouseLeavePlotArea(QEvent* event);
    virtual void onChartUpdateTimer() = 0;
    void onHScrollBarChanged(int value);
    void updateControls();

protected:
    // Viewer over the whole chart, timer (started at 500 ms when startTimer), value panel.
    LineChartBase(QWidget* parent, int runState, bool startTimer);

    // Chart-specific choices of the shared machinery.
    virtual const char* trackTimeFormat() const { return "hh:nn:ss:ff"; }
    virtual const char* trackValueFormat() const { return "{value|2}"; }
    virtual bool skipsPlaceholder() const { return true; }
    virtual bool hasZoomButtons() const { return false; }
    virtual bool hasScrollControls() const { return true; }
    // Chooses the points drawn of the visible window [first, last]; all of them by default.
    virtual void choosePoints(int& first, int& count, int last) const;
    // What update() refreshes before it signals.
    virtual void refreshForObserver() { drawChart(); }
    // The dynamic layer drawn when the mouse leaves the plot area.
    virtual void drawLeaveLayer();
    // The dynamic layer of a new chart: the track line unless the mouse is moving, at the
    // mouse when a chart is shown, else at the right edge of the plot area.
    virtual void drawRedrawLayer(XYChart* chart);
    // Further styling of a series' layer (colour of its line).
    virtual void decorateLayer(XYChart*, LineLayer*, int) {}
    // What a chart adds to the dynamic layer after the dashed track line at x.
    virtual void afterTrackLine(XYChart*, DrawArea*, double, int) {}
    // Gives the viewer (and any other child) its place.
    virtual void layoutChildren();

    // The visible x interval of the viewer's viewport.
    void visibleInterval(double& xLeft, double& xRight) const;
    // Adds one line layer per shown series with the points of the visible interval; visit
    // sees each drawn series' key and values.
    using SeriesVisitor = std::function<void(const std::string& key, const double* values, int count)>;
    void addSeries(XYChart* chart, double xLeft, double xRight, const SeriesVisitor& visit = {});
    // Draws the track line and fills the panel's rows at mouseX.
    void trackLineLabel(XYChart* chart, int mouseX);
    // The broken-line look of both timer charts: fonts, plot area, axes, series, labels and
    // the track line; the title text is the class's own "TheTemperature".
    XYChart* buildBrokenLineChart(const QString& temperatureTitle, double xLeft, double xRight, bool dateScale);
    // Deletes the shown chart and shows the new one.
    void showChart(XYChart* chart);
    // First and last time of the shown series (the placeholder included); series whose valid
    // count passes their time list are left out. False without a model or times.
    bool shownSpan(double& start, double& end) const;
    // Update type of updateFullRangeH: 2 (follow the end), 1 while the end is not visible.
    int fullRangeUpdateType() const;

    void resizeEvent(QResizeEvent* event) override;

    clientframework::ChartDirectorImplementor* m_viewer = nullptr;
    QTimer* m_updateTimer = nullptr;
    int m_runState = 2;
    SourceDataModel* m_model = nullptr;
    int m_lineWidth = 2;
    bool m_mouseOnPlotArea = false;
    QString m_valueUnit;
    RulerTempCurveInFDlg* m_panel = nullptr;
    QPointer<QScrollBar> m_scrollBar;
    XYChart* m_chart = nullptr;
};

} // namespace publicchartwork
