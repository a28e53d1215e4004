// The line profile: x data, unit conversion, the hover track line with its label, leaving
// the chart and redraws without series.
#include "chartwidgets_fixture.h"

#include "app/ui/publicWidget/PublicChartWidget/curvewidget.h"
#include "tests/support/gui/pointer_events.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

using CurveTest = ChartWidgetsTest;
using Tarvik::CurveSeries;
using Tarvik::CurveWidget;

namespace {


// Raw samples count 1/8192 of a degree Celsius. The first is 25 * 8192, or 25.0 degrees, and each
// step of 410 adds about 0.05, so 100 samples end near 29.95.
CurveSeries profile(int count = 100)
{
    CurveSeries series;
    for (int i = 0; i < count; ++i)
        series.samples.push_back(25 * 8192 + i * 410);
    series.colour = Qt::red;
    return series;
}

using PointerEvents::leave;
using PointerEvents::move;

// The result is null when the viewer holds no chart or one of another type.
XYChart* chartOf(CurveWidget& w)
{
    return dynamic_cast<XYChart*>(w.viewer()->getChart());
}

// The returned pointer points into d, so the description has to outlive it. The first text shape
// wins, and null means that no label is drawn.
const Chart::TestControl::Shape* textShape(const Chart::TestControl::Description& d)
{
    for (const auto& shape : d.dynamicLayer)
        if (shape.kind == QLatin1String("text"))
            return &shape;
    return nullptr;
}

} // namespace

TEST_F(CurveTest, SamplesRunFromOneAndConvertToTheUnit)
{
    struct Row {
        InternationalSetting::TempUnitEnum unit;
        int sample;
        double shown;
        const char* axisTitle;
    };
    // Expected values follow fixed-point constants: 273.15 is cut to 273 + 1228/8192 and 1.8 to
    // 14745/8192. So 819200 (100 degrees Celsius) shows as about 211.9927 and not 212, a gap that
    // EXPECT_DOUBLE_EQ would not forgive.
    const Row rows[] = {
        {InternationalSetting::Celsius, 8192 * 30 + 4096, 30.5, "Temperature (°C)"},
        {InternationalSetting::Kelvin, 0, 273.14990234375, "Temperature (K)"},
        {InternationalSetting::Fahrenheit, 819200, static_cast<double>(100.0f * 1.7999267578125f + 32.0f),
         "Temperature (°F)"},
    };
    for (const Row& row : rows) {
        setUnit(row.unit);
        CurveWidget w;
        w.resize(500, 300);
        CurveSeries series = profile();
        // Only the first sample is replaced, because the check below reads the first value of the
        // data set.
        series.samples[0] = row.sample;
        w.setCurve(series);
        const auto d = Chart::TestControl::describe(chartOf(w));
        ASSERT_EQ(d.layers.size(), 1u);
        EXPECT_EQ(d.layers[0].xCount, 100);
        EXPECT_EQ(d.layers[0].xFirst, 1);
        EXPECT_EQ(d.layers[0].xLast, 100);
        EXPECT_EQ(d.layers[0].lineWidth, 2);
        ASSERT_EQ(d.layers[0].dataSets.size(), 1u);
        EXPECT_EQ(d.layers[0].dataSets[0].name, QStringLiteral("aaa"));
        // The profile asks for red, yet the line is expected in the widget's own colour.
        EXPECT_EQ(d.layers[0].dataSets[0].colour, 0x4D69F4);
        EXPECT_DOUBLE_EQ(d.layers[0].dataSets[0].first, row.shown);
        // In a 500 x 300 widget this leaves margins of 40 left, 30 top, 50 right (500 - 450) and
        // 60 bottom (300 - 240).
        EXPECT_EQ(d.plotArea, QRect(40, 30, 410, 210));
        EXPECT_EQ(d.yAxis.title, QString::fromUtf8(row.axisTitle));
    }
    // A second, longer series stretches the x data.
    CurveWidget w;
    w.resize(500, 300);
    w.setCurve(profile(40));
    w.addCurve(profile(60));
    const auto d = Chart::TestControl::describe(chartOf(w));
    EXPECT_EQ(d.layers[0].dataSets.size(), 2u);
    // With 40 and 60 samples the x data has to reach 60, or the last 20 points of the second
    // series would have no x value.
    EXPECT_EQ(d.layers[0].xLast, 60);
}

TEST_F(CurveTest, HoverTracksTheNearestSampleAndLeavingHidesIt)
{
    CurveWidget w;
    w.resize(500, 300);
    w.show();
    w.setCurve(profile());
    XYChart* chart = chartOf(w);
    ASSERT_NE(chart, nullptr);
    QSignalSpy hover(&w, &CurveWidget::signalPointBeHover);
    QSignalSpy hide(&w, &CurveWidget::signalPointBeHide);
    // The middle of the plot area decides on which side of the track line the label goes.
    const int centre = (chart->getPlotArea()->getLeftX() + chart->getPlotArea()->getRightX()) / 2;
    const int y = chart->getPlotArea()->getTopY() + 50;

    struct Row {
        int sample;
        int alignment, offset;
    };
    // Sample 10 lies left of the middle and has its label 5 pixels to the right of the line;
    // sample 90 lies right of it and has the label 5 pixels to the left. Both labels thus lean
    // towards the middle.
    for (const Row& row : {Row{10, 4, 5}, Row{90, 6, -5}}) {
        const int xc = chart->getXCoor(row.sample);
        // Guards the table itself: a layout that moved a sample across the middle would stop here
        // and not at the label checks.
        ASSERT_EQ(xc > centre, row.alignment == 6);
        move(w.viewer(), QPoint(xc, y));
        ASSERT_EQ(hover.count(), 1);
        // takeFirst empties the spy, so the count of 1 holds again for the second row.
        EXPECT_EQ(hover.takeFirst().at(0).value<uint32_t>(), static_cast<uint32_t>(row.sample));
        const auto d = Chart::TestControl::describe(chart);
        const Chart::TestControl::Shape* text = textShape(d);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->a, row.alignment);
        EXPECT_EQ(text->x, xc + row.offset);
        EXPECT_TRUE(text->text.startsWith(QLatin1String("<*font,bgColor=4d69f4*>"))) << text->text.toStdString();
        const bool hasLine = std::any_of(d.dynamicLayer.begin(), d.dynamicLayer.end(), [&](const auto& s) {
            return s.kind == QLatin1String("vline") && s.x == xc;
        });
        EXPECT_TRUE(hasLine);
    }
    leave(w.viewer());
    EXPECT_EQ(hide.count(), 1);
    // Leaving has to remove the line and the label together, since both sit in the dynamic layer.
    EXPECT_TRUE(Chart::TestControl::describe(chart).dynamicLayer.empty());
}

TEST_F(CurveTest, WithoutSeriesNothingIsDrawn)
{
    CurveWidget w;
    // Counted after construction, so the comparison below covers only drawCurves, the resizes and
    // the show.
    const int renders = Chart::TestControl::renderCount();
    w.drawCurves();
    w.resize(400, 300);
    w.show();
    // Qt holds back the resize event of a hidden widget until it is shown, so this second resize
    // tests the visible case separately.
    w.resize(420, 320);
    EXPECT_EQ(w.viewer()->getChart(), nullptr);
    EXPECT_EQ(Chart::TestControl::renderCount(), renders);
    // With a series a resize redraws at the new size.
    w.setCurve(profile());
    w.resize(480, 330);
    EXPECT_EQ(chartOf(w)->getWidth(), 480);
}
