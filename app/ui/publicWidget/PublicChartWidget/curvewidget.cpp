/*
 * Draws temperature curves as a line chart and follows the mouse over them. Each change of the
 * curves or of the widget's size rebuilds the chart from the stored raw samples, converted to the
 * unit set at that moment. The widget owns the chart, while the viewer displays it and sends the
 * mouse signals. On a move, a dashed line and value labels are drawn on the chart's dynamic layer,
 * and the nearest point is reported through a signal; leaving the chart sends another.
 */
#include "app/ui/publicWidget/PublicChartWidget/curvewidget.h"

#include "app/ui/publicWidget/PublicChartWidget/chartcolour.h"
#include "app/ui/publicWidget/PublicChartWidget/charttemperature.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace Tarvik {

CurveWidget::CurveWidget() : QWidget(nullptr)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CurveWidget"));
    resize(108, 54);
    m_viewer = new CurveViewer(this);
    m_viewer->setObjectName(QStringLiteral("pCurveViewer"));
    m_viewer->setGeometry(0, 0, 54, 12);
    m_viewer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_viewer->setStyleSheet(QStringLiteral("border:0px;\nbackground-color:#282D36;"));
    m_viewer->setText(QString());
    m_viewer->setScaledContents(true);
    setWindowTitle(QCoreApplication::translate("CurveWidget", "CurveWidget"));

    connect(m_viewer, &QChartViewer::mouseMovePlotArea, this, &CurveWidget::onMouseMovePlotArea);
    connect(m_viewer, &QChartViewer::mouseLeaveChart, this, &CurveWidget::onMouseLeavePlotArea);
}

CurveWidget::~CurveWidget()
{
    delete m_chart; // the viewer forgets it
}

void CurveWidget::setCurve(const CurveSeries& series)
{
    m_curves.clear();
    m_curves.append(series);
    drawCurves();
}

void CurveWidget::addCurve(const CurveSeries& series)
{
    m_curves.append(series);
    drawCurves();
}

// Samples count 1/8192 degrees Celsius: 204800 is 25.0 in Celsius, about 298.15 in Kelvin and
// 76.998 in Fahrenheit. The float holds samples exactly up to 16777216, which is 2048 degrees.
float CurveWidget::sampleInUnit(int sample, int unit)
{
    return chartTemperature(static_cast<float>(sample) * (1.0f / 8192.0f), unit);
}

void CurveWidget::drawCurves()
{
    if (m_curves.isEmpty())
        return;
    delete m_chart;
    // Cleared at once so that the destructor cannot delete the old chart again if building the new
    // one throws.
    m_chart = nullptr;
    const int w = width();
    const int h = height();
    m_chart = new XYChart(w, h, Chart::BackgroundColor, Chart::Transparent);
    // The margins are 40 left, 30 above, 50 right and 60 below, so a 300x200 widget gets a plot of
    // 210x110.
    m_chart->setPlotArea(40, 30, static_cast<int>(w - 90.0), static_cast<int>(h - 90.0), 0x282B30, 0x282B30,
                         Chart::Transparent, 0x3A3E46, Chart::Transparent);
    m_chart->setDefaultFonts("Microsoft YaHei");
    m_chart->setBackground(0x282B30, Chart::Transparent, 0);

    Axis* x = m_chart->xAxis();
    x->setColors(0x999999, Chart::TextColor, Chart::TextColor, chartColour(0x66999999u));
    x->setLabelStyle("Microsoft YaHei", 8, chartColour(0x99FFFFFFu), 0);
    // Read once per redraw and used for both title and values, so the two agree. A changed unit
    // appears with the next redraw.
    const int unit = InternationalSetting().tempUnit();
    Axis* y = m_chart->yAxis();
    y->setColors(Chart::Transparent, Chart::TextColor, Chart::Transparent, Chart::Transparent);
    y->setLabelStyle("Microsoft YaHei", 8, chartColour(0x99FFFFFFu), 0);
    y->setTitlePos(11, 3);
    QString titleText = QCoreApplication::translate("Tarvik::CurveWidget", "AHbBcAzq");
    // Unlike arg, replace accepts a translation that has no placeholder and leaves it as it is.
    titleText.replace(QLatin1String("%1"), temperatureUnitSymbol(unit));
    const QByteArray title = titleText.toUtf8();
    y->setTitle(title.constData(), "msyh.ttc;simsun.ttc", 8, chartColour(0x66FFFFFFu));
    y->setTickDensity(32, 16);

    LineLayer* layer = m_chart->addLineLayer();
    layer->setLineWidth(2);
    int longest = 0;
    for (const CurveSeries& series : m_curves) {
        std::vector<double> values;
        values.reserve(series.samples.size());
        for (const int s : series.samples)
            values.push_back(sampleInUnit(s, unit));
        // The name must not be empty: trackLineLabel skips data sets without one, and the curve
        // would lose its hover label.
        layer->addDataSet(DoubleArray(values.data(), static_cast<int>(values.size())), 0x4D69F4, "aaa");
        longest = std::max(longest, static_cast<int>(values.size()));
    }
    // The x values start at 1, so the longest curve's first sample stands at 1 and its last at the
    // sample count.
    layer->setXData(1, longest);
    m_viewer->setChart(m_chart);
}

void CurveWidget::resizeEvent(QResizeEvent* event)
{
    // The chart is built for exact pixel sizes, so a new size needs a rebuild.
    if (!m_curves.isEmpty())
        drawCurves();
    QWidget::resizeEvent(event);
}

void CurveWidget::onMouseMovePlotArea(QMouseEvent*)
{
    auto* chart = dynamic_cast<XYChart*>(m_viewer->getChart());
    if (!chart)
        return;
    const int mouseX = m_viewer->getPlotAreaMouseX();
    // Order matters: the layer is drawn, then displayed, then set to be removed when the mouse
    // leaves the plot area.
    trackLineLabel(chart, mouseX);
    m_viewer->updateDisplay();
    m_viewer->removeDynamicLayer("mouseLeavePlotArea");
    const double nearest = chart->getNearestXValue(mouseX);
    // Rounds to the nearest whole number, 6.5 to 7. The clamp comes before the cast because
    // converting a negative double to an unsigned type is undefined.
    emit signalPointBeHover(static_cast<uint32_t>(std::max(0.0, std::floor(nearest + 0.5))));
}

void CurveWidget::trackLineLabel(XYChart* chart, int mouseX)
{
    DrawArea* d = chart->initDynamicLayer();
    PlotArea* plot = chart->getPlotArea();
    if (!d || !plot)
        return;
    // The pointer is snapped to the nearest data point, so the line stands on a sample and not
    // between two.
    const double xValue = chart->getNearestXValue(mouseX);
    const int xc = chart->getXCoor(xValue);
    d->vline(plot->getTopY(), plot->getBottomY(), xc, d->dashLineColor(0xFFFFFF, 0x0101));
    // Labels right of the middle are placed left of the line, so they stay inside the plot. With a
    // plot from 40 to 250 the middle is 145, and a point at 200 is labelled on its left.
    const int centre = (plot->getLeftX() + plot->getRightX()) / 2;
    for (int i = 0; i < chart->getLayerCount(); ++i) {
        Layer* layer = chart->getLayerByZ(i);
        const int xIndex = layer->getXIndexOf(xValue);
        for (int j = 0; j < layer->getDataSetCount(); ++j) {
            DataSet* set = layer->getDataSetByZ(j);
            const double value = set->getValue(xIndex);
            const int yc = chart->getYCoor(set->getPosition(xIndex), set->getUseYAxis());
            const int colour = set->getDataColor();
            // Points outside the plot, transparent sets and unnamed sets get neither dot nor
            // label.
            if (yc < plot->getTopY() || yc > plot->getBottomY() || colour == Chart::Transparent
                || QByteArray(set->getDataName()).isEmpty())
                continue;
            d->circle(xc, yc, 4, 4, colour, colour);
            // The label's background takes the curve's colour, written in hex as 4d69f4 for
            // 0x4D69F4, and the value has one decimal.
            const QString label = QStringLiteral("<*font,bgColor=%1*>").arg(static_cast<unsigned>(colour), 0, 16)
                                  + chart->formatValue(value, "{value|1}") + QStringLiteral(" <*font*>");
            const QByteArray text = label.toUtf8();
            if (xc > centre)
                d->text(text.constData(), "arialbd.ttf", 9, xc - 5, yc, 0xFFFFFF, 6);
            else
                d->text(text.constData(), "arialbd.ttf", 9, xc + 5, yc, 0xFFFFFF, 4);
        }
    }
}

// Connected to mouseLeaveChart, so the signal goes out when the pointer leaves the whole chart,
// whereas the line and labels already go at the edge of the plot area.
void CurveWidget::onMouseLeavePlotArea()
{
    emit signalPointBeHide();
}

} // namespace Tarvik
