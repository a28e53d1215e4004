// The base of the program's time charts and the kit's viewer classes under the names the
// charts use. The host (the temperature-over-time panel) talks to every chart through the
// operations declared here without knowing which chart it holds.
#pragma once

#include "app/ui/PublicChart/View/chartrecords.h"
#include "platform/chartkit/chartkit.h"

#include <QLabel>
#include <QString>

namespace clientframework {

// The kit's chart viewer as the time charts use it.
class ChartDirectorImplementor : public QChartViewer
{
    Q_OBJECT
public:
    explicit ChartDirectorImplementor(QWidget* parent = nullptr) : QChartViewer(parent) {}
};

// The kit's viewport control as the video chart uses it.
class ChartDirectorControlImplementor : public QViewPortControl
{
    Q_OBJECT
public:
    explicit ChartDirectorControlImplementor(QWidget* parent = nullptr) : QViewPortControl(parent) {}
};

} // namespace clientframework

namespace publicchartwork {

class SourceDataModel;

class AbstractChart : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    virtual void addChart(AbstractChart* chart) = 0;
    virtual void removeChart(AbstractChart* chart) = 0;
    // Builds a new kit chart from the model and shows it.
    virtual void drawChart() = 0;
    // Attaches the data model (not owned).
    virtual void setDataModel(SourceDataModel* model) = 0;
    // 1 running, 2 stopped.
    virtual void setRunState(int) {}
    virtual void setUpdateInterval(int) {}
    virtual void addCurveEntry(const CurveLegendEntry&, bool) {}
    virtual void clearCurveEntries() {}
    virtual void setUnitText(const QString&) {}
    virtual QString unitText() const { return QString(); }
    // Expected duration of the data in seconds.
    virtual void setDuration(double) {}
};

} // namespace publicchartwork
