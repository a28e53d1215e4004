// The temperature frequency histogram of a rule: the span of the samples cut into equal
// groups, a bar per group with its share of the samples in percent, labels low~high in the
// user's temperature unit, optionally one horizontal colour gradient per bar.
#pragma once

#include "platform/chartkit/chartkit.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <string>
#include <vector>

class QWheelEvent;

namespace Tarvik {

// The kit viewer of the histogram: paints a no-data picture while it shows no chart.
class HistogramViewer : public QChartViewer
{
    Q_OBJECT
public:
    explicit HistogramViewer(QWidget* parent = nullptr);

signals:
    void signalDoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class FreqHistogramWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DefaultGroupCount = 25;
    static constexpr int DefaultBarColor = 0x6661FF;

    FreqHistogramWidget();
    ~FreqHistogramWidget() override;

    // Samples in 1/8192 degree Celsius. A non-empty list replaces the samples and redraws;
    // an empty one clears them without a redraw.
    void setSamples(const QList<int>& samples);
    // count values from data and a redraw; a null pointer or a negative count clears.
    void setSamples(const int* data, int count);
    // One bar colour (0xRRGGBB); drops the gradient lists and redraws.
    void setBarColor(const QColor& colour);
    // One colour list (0xRRGGBB) per bar, drawn as a horizontal gradient; redraws.
    void setBarGradients(const QList<QList<int>>& gradients);
    // Counts outside 1..200 are ignored; a valid one resizes the labels and redraws.
    void setGroupCount(int count);
    double barGap() const { return m_barGap; }
    void setBarGap(double gap) { m_barGap = gap; }
    QColor barColor() const;
    int groupCount() const { return m_groupCount; }

    // What the chart panel writes directly before calling updateChart.
    QList<int>& samples() { return m_samples; }
    QList<QList<int>>& barGradients() { return m_barGradients; }
    const QList<double>& bins() const { return m_bins; }
    const std::vector<std::string>& groupLabels() const { return m_groupLabels; }
    HistogramViewer* viewer() const { return m_pHistogramViewer; }
    XYChart* chart() const { return m_chart; }

    // Labels, bins and a new chart.
    void updateChart();
    // Drops the chart and the samples; the viewer shows the no-data picture.
    void clearChart();

public slots:
    // A wheel outside the plot area goes on to the parent.
    void onMouseWheelChart(QWheelEvent* event);
    // The settings dialog for the group count and bar colour.
    void onOpenSettingDlg();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateLabels();
    void updateBins();
    void drawChart();
    int gradientColour(int bar, int slot);

    HistogramViewer* m_pHistogramViewer = nullptr;
    XYChart* m_chart = nullptr;
    int m_groupCount = DefaultGroupCount;
    int m_barColor = DefaultBarColor;
    QList<QList<int>> m_barGradients;
    double m_barGap = 0.25;
    double m_maxTemp = 0, m_minTemp = 0;
    double m_groupWidth = 0;
    QList<double> m_bins;
    std::vector<std::string> m_groupLabels;
    QList<int> m_samples;
};

} // namespace Tarvik
