// The broken-line time chart: the shown rule series as lines over time, at most 30 points
// each, with a full x range of at least 10 s that grows with the data, and the viewport-control
// companion of the composite chart (which draws nothing).
#pragma once

#include "app/ui/PublicChart/View/linechartbase.h"

namespace publicchartwork {

class BrokenLineChart : public LineChartBase
{
    Q_OBJECT
public:
    explicit BrokenLineChart(QWidget* parent = nullptr);

    void drawChart() override;
    void setInitialFullRange(int seconds) { m_initialFullRange = seconds; }
    double initialFullRange() const { return m_initialFullRange; }
    int maxPoints() const { return m_maxPoints; }

    // The point window of the visible indexes [first, last] for at most maxPoints points.
    static void pointWindow(int& first, int& count, int last, int maxPoints);

protected slots:
    void onChartUpdateTimer() override;
    // Declared for the timer of data; does nothing.
    void onDataTimer() {}

protected:
    void choosePoints(int& first, int& count, int last) const override;

private:
    double m_initialFullRange = 10.0;
    int m_maxPoints = 30;
};

class BrokenLineControlChart : public AbstractChart, public ViewPortControlBase
{
    Q_OBJECT
public:
    BrokenLineControlChart();

    void addChart(AbstractChart*) override {}
    void removeChart(AbstractChart*) override {}
    void drawChart() override {}
    void setDataModel(SourceDataModel* model) override { m_model = model; }
    SourceDataModel* dataModel() const { return m_model; }

private:
    SourceDataModel* m_model = nullptr;
};

} // namespace publicchartwork
