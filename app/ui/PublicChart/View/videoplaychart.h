// The video window's chart of rule temperatures over the video's time: a date axis from a
// fixed origin (labels read as elapsed time), an overview strip between two arrow buttons
// that shift the visible window by half its width, a frame line at the frame the host marks,
// the dashed track line with its value panel, and click-to-jump.
#pragma once

#include "app/ui/PublicChart/View/linechartbase.h"

#include <QPoint>

class QPushButton;

namespace publicchartwork {

class VideoPlayChart : public LineChartBase
{
    Q_OBJECT
public:
    explicit VideoPlayChart(QWidget* parent = nullptr);
    ~VideoPlayChart() override;

    void drawChart() override;
    void setUnitText(const QString& text) override { m_valueUnit = text; }
    QString unitText() const override { return m_valueUnit; }
    // Shortest full x range in seconds; up to 120 s the whole range is visible.
    void setDuration(double seconds) override;
    double duration() const { return m_duration; }
    // Full x range from the common time list; redraws when it changed or fits the duration.
    virtual void updateFullRange();
    // Marks the frame index (the frame line) and redraws the dynamic layer.
    void setTrackValues(bool show, int index);
    // Posts one redraw (chart and overview) under this chart's own key; only the newest
    // pending post runs, and none for a chart destroyed meanwhile.
    void scheduleUpdate();
    // Redraws the overview under the chart.
    void drawViewPortControl();
    // The frame line alone on the chart's dynamic layer.
    void drawFrameLine(XYChart* chart);

    clientframework::ChartDirectorControlImplementor* viewPortControl() const { return m_control; }
    XYChart* overviewChart() const { return m_controlChart; }
    QPushButton* leftButton() const { return m_leftButton; }
    QPushButton* rightButton() const { return m_rightButton; }
    bool showFrameLine() const { return m_showFrameLine; }
    int frameIndex() const { return m_frameIndex; }
    int trackIndex() const { return m_trackIndex; }
    // The chart time of the axis origin: local 2022-01-01 00:00:00.
    static double axisOrigin();

signals:
    void signalMouseRelease(int iXValue);
    // Declared for the host; the chart never emits it.
    void signalChartMouseMove(bool bShow, int iXValueNum);
    void signalJumpToFrame(double dbXTime);

protected slots:
    void onChartUpdateTimer() override;
    void onMouseMovePlotArea(QMouseEvent* event) override;
    void onMouseMovePlotArea(QPoint pos);
    void onMouseLeavePlotArea(QEvent* event) override;
    void onMouseClicked(QMouseEvent* event);
    void onAdjustVisAreaToLeft();
    void onAdjustVisAreaToRight();

public:
    // Follows mouse moves over the value panel when a host installs it there.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    const char* trackTimeFormat() const override { return "hh:nn:ss.fff"; }
    const char* trackValueFormat() const override { return "{value|1}"; }
    bool skipsPlaceholder() const override { return false; }
    bool hasZoomButtons() const override { return true; }
    bool hasScrollControls() const override { return false; }
    void refreshForObserver() override { updateFullRange(); }
    void drawLeaveLayer() override;
    void drawRedrawLayer(XYChart* chart) override;
    void decorateLayer(XYChart* chart, LineLayer* layer, int colour) override;
    void afterTrackLine(XYChart* chart, DrawArea* layer, double x, int mouseX) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Pixel of the marked frame, when the frame lies within the drawn counts and the times.
    bool framePixel(XYChart* chart, int& px) const;
    void shiftViewPort(double byWidths);

    clientframework::ChartDirectorControlImplementor* m_control = nullptr;
    QPushButton* m_leftButton = nullptr;
    QPushButton* m_rightButton = nullptr;
    XYChart* m_controlChart = nullptr;
    double m_duration = 600.0;
    bool m_showFrameLine = false;
    int m_frameIndex = 0;
    int m_trackIndex = 0;
    int m_lastMouseX = 0;
    double m_overviewLo = 0, m_overviewHi = 0; // the date scale of m_controlChart
};

} // namespace publicchartwork
