// The line temperature profile of a rule: its samples along the line as a line chart in the
// user's temperature unit, with a track line and value label under the mouse.
#pragma once

#include "platform/chartkit/chartkit.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class QMouseEvent;

namespace Tarvik {

struct CurveSeries
{
    std::vector<int> samples; // 1/8192 degree Celsius, in order along the rule
    QColor colour;            // the producer's; not drawn
    QString name;             // the producer's; not drawn
};

class CurveViewer : public QChartViewer
{
    Q_OBJECT
public:
    explicit CurveViewer(QWidget* parent = nullptr) : QChartViewer(parent) {}
};

class CurveWidget : public QWidget
{
    Q_OBJECT
public:
    CurveWidget();
    ~CurveWidget() override;

    // Replaces every series by this one and redraws.
    void setCurve(const CurveSeries& series);
    // Appends a series and redraws.
    void addCurve(const CurveSeries& series);
    // A new chart of every series; without series the viewer keeps its picture.
    void drawCurves();

    CurveViewer* viewer() const { return m_viewer; }
    const QList<CurveSeries>& curves() const { return m_curves; }
    // A sample in the current temperature unit (0 Celsius, 1 Kelvin, 2 Fahrenheit).
    static float sampleInUnit(int sample, int unit);

signals:
    // Number of the sample nearest to the mouse, 1 for the first.
    void signalPointBeHover(uint32_t iIndexPointOfLine);
    void signalPointBeHide();

private slots:
    void onMouseMovePlotArea(QMouseEvent* event);
    void onMouseLeavePlotArea();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void trackLineLabel(XYChart* chart, int mouseX);

    CurveViewer* m_viewer = nullptr;
    XYChart* m_chart = nullptr;
    QList<CurveSeries> m_curves;
};

} // namespace Tarvik
