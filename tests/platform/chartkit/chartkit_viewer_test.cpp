// The chart kit's viewer side: viewport arithmetic, the viewer's signals, dynamic layer,
// wheel, image-map tool tips and chart lifetime, and the viewport control, offscreen.
#include "chartkit_test.h"
#include "tests/support/gui/pointer_events.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>
#include <cmath>
#include <memory>

using namespace chartkit_test;

namespace {

// Fixture for the viewer tests. Chart::TestControl is state shared by the whole process, so it is
// reset both before and after a test; otherwise a render count left by one test could reach the
// next.
class ChartViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Chart::TestControl::reset();
        // QSignalSpy stores signal arguments through Qt's meta types, so the event pointer types
        // are registered by name before a spy is built. Repeating this for each test does no harm.
        qRegisterMetaType<QMouseEvent*>("QMouseEvent*");
        qRegisterMetaType<QEvent*>("QEvent*");
        qRegisterMetaType<QWheelEvent*>("QWheelEvent*");
    }
    void TearDown() override { Chart::TestControl::reset(); }
};

// A 400 x 300 line chart with its plot area at (50, 30, 300, 200).
std::unique_ptr<XYChart> lineChart(int points = 100)
{
    auto c = std::make_unique<XYChart>(400, 300);
    // The plot covers columns 50 to 349 and rows 30 to 229. Tests below rely on these edges: 349
    // is the last column inside, and 300 columns have 299 steps between the first and the last.
    c->setPlotArea(50, 30, 300, 200, 0xFFFFFF, -1, Chart::Transparent, Chart::Transparent);
    std::vector<double> xs(points), ys(points);
    for (int i = 0; i < points; ++i) {
        xs[i] = i;
        ys[i] = std::sin(i / 10.0);
    }
    LineLayer* l = c->addLineLayer(DoubleArray(ys.data(), points), 0x0000FF, "a");
    l->setXData(DoubleArray(xs.data(), points));
    return c;
}

using PointerEvents::leave;
using PointerEvents::move;
using PointerEvents::wheel;

}  // namespace

TEST_F(ChartViewerTest, FullRangeUpdatesKeepWhatTheirTypeSays)
{
    struct Row {
        double left, width;
        double newMax;
        int type;
        double expectLeft, expectWidth;
    };
    // Each row starts from a range of 0 to 100 whose maximum then changes. In the first, 0.8 to
    // 1.0 shows 80 to 100, so type 2 keeps the 20 units and moves them to the new end, 130 to 150.
    // In the second the window shows 50 to 70 and does not touch the end, so type 2 holds the
    // start at 50, as type 1 does. Type 0 keeps the fractions and lets the values under them
    // change. With a new maximum of 60, the window 50 to 70 no longer fits and slides back to 40
    // to 60.
    const Row rows[] = {
        {0.8, 0.2, 150, 2, 1 - 20.0 / 150, 20.0 / 150},  // follows the end
        {0.5, 0.2, 150, 2, 50.0 / 150, 20.0 / 150},
        {0.5, 0.2, 150, 1, 50.0 / 150, 20.0 / 150},
        {0.5, 0.2, 150, 0, 0.5, 0.2},
        {0.5, 0.2, 60, 1, 1 - 20.0 / 60, 20.0 / 60},  // clamped into 0..1
        {0.0, 1.0, 150, 2, 1 - 100.0 / 150, 100.0 / 150},
        {0.0, 1.0, 80, 2, 0, 1},  // the duration covers the range
    };
    for (const Row& r : rows) {
        ViewPortManager vp;
        EXPECT_TRUE(vp.updateFullRangeH("x", 0, 100, r.type));
        // The result tells whether the range changed: the same 0 to 100 a second time answers
        // false.
        EXPECT_FALSE(vp.updateFullRangeH("x", 0, 100, r.type));
        vp.setViewPortWidth(r.width);
        vp.setViewPortLeft(r.left);
        EXPECT_TRUE(vp.updateFullRangeH("x", 0, r.newMax, r.type));
        EXPECT_NEAR(vp.getViewPortLeft(), r.expectLeft, 1e-9) << r.left << " type " << r.type << " max " << r.newMax;
        EXPECT_NEAR(vp.getViewPortWidth(), r.expectWidth, 1e-9) << r.left << " type " << r.type;
        EXPECT_GE(vp.getViewPortLeft(), 0);
        // Left and width are rounded separately, so their sum may pass 1 by a rounding error,
        // which is what the 1e-12 allows for.
        EXPECT_LE(vp.getViewPortLeft() + vp.getViewPortWidth(), 1 + 1e-12);
    }
    {  // type 2 ends at the new maximum with the same visible duration
        ViewPortManager vp;
        vp.updateFullRangeH("x", 0, 100, 2);
        vp.setViewPortWidth(0.2);
        vp.setViewPortLeft(0.8);
        vp.updateFullRangeH("x", 0, 150, 2);
        // The window showed 80 to 100, so after the range grows to 150 it starts at 150 - 20 =
        // 130, and 130 / 150 is the 0.86667 checked next.
        EXPECT_NEAR(vp.getValueAtViewPort("x", vp.getViewPortLeft()), 130, 1e-9);
        EXPECT_NEAR(vp.getViewPortLeft(), 0.86667, 1e-5);
    }
    ViewPortManager vp;
    vp.updateFullRangeH("x", 100, 200, 0);
    vp.setViewPortWidth(0.5);
    vp.setViewPortLeft(0.25);
    // A range that does not start at 0 shows that the minimum is added: 100 + 0.25 * 100 = 125.
    // The right edge at 0.75 gives 175, and the inverse takes 175 back to 0.75.
    EXPECT_EQ(vp.getValueAtViewPort("x", vp.getViewPortLeft()), 125);
    EXPECT_EQ(vp.getValueAtViewPort("x", vp.getViewPortLeft() + vp.getViewPortWidth()), 175);
    EXPECT_DOUBLE_EQ(vp.getViewPortAtValue("x", 175), 0.75);
    // No range was ever given for "y", so value and viewport fraction are the same number.
    EXPECT_EQ(vp.getValueAtViewPort("y", 0.3), 0.3);
}

TEST_F(ChartViewerTest, ZoomKeepsTheValueUnderThePixelAndItsLimits)
{
    struct Viewer : QChartViewer {
        using ViewPortManager::getPlotAreaLeft;
    };
    auto chart = lineChart();
    QChartViewer viewer;
    viewer.setChart(chart.get());
    // The pixel arithmetic below is built on these two numbers, so the test stops here if they
    // differ.
    ASSERT_EQ(viewer.getPlotAreaLeft(), 50);
    ASSERT_EQ(viewer.getPlotAreaWidth(), 300);
    viewer.setZoomInWidthLimit(0.1);
    viewer.setViewPortWidth(0.15);
    viewer.setViewPortLeft(0.3);
    const int x = 150;
    // Pixel 150 lies 100 steps into the 299, so f is about 0.3344 and the value under it is 0.3 +
    // 0.3344 * 0.15 = 0.3502. Ratio 2 would give a width of 0.075, which the limit raises to 0.1;
    // the left edge must then move to about 0.3167 to hold that value under the pixel.
    const double f = (x - 50) / 299.0;
    const double before = viewer.getViewPortLeft() + f * viewer.getViewPortWidth();
    EXPECT_TRUE(viewer.zoomAt(0, x, 100, 2));
    EXPECT_DOUBLE_EQ(viewer.getViewPortWidth(), 0.1);
    EXPECT_NEAR(viewer.getViewPortLeft() + f * viewer.getViewPortWidth(), before, 1e-9);
    // The width already sits at its lower limit, so there is nothing to change and the call says
    // so.
    EXPECT_FALSE(viewer.zoomAt(0, x, 100, 2));
    EXPECT_FALSE(viewer.canZoomIn(0));
    EXPECT_TRUE(viewer.canZoomOut(0));
    // Column 49 is the last one before the plot and 349 the last one in it, so both sides of an
    // edge are tried. The viewport carries over from call to call: 0.5 and 0.9 widen it, 3.0
    // narrows it again down to the limit.
    for (int px : {0, 49, 349, 1000})  // outside the plot: clamped to it, left stays inside
        for (double ratio : {0.5, 0.9, 3.0}) {
            viewer.zoomAt(0, px, 100, ratio);
            EXPECT_GE(viewer.getViewPortLeft(), 0);
            EXPECT_LE(viewer.getViewPortLeft() + viewer.getViewPortWidth(), 1 + 1e-12);
        }
    viewer.setViewPortWidth(1);
    EXPECT_FALSE(viewer.canZoomOut(0));
    EXPECT_TRUE(viewer.canZoomIn(0));
}

TEST_F(ChartViewerTest, ViewPortChangedIsEmittedDuringTheCall)
{
    QChartViewer viewer;
    int calls = 0;
    bool inEvent = false, needChart = false;
    // A lambda connected without a receiver object runs directly in the emitting call, so it can
    // read both flags while updateViewPort() is still at work. After the call they are false
    // again, which is why they are copied out here.
    QObject::connect(&viewer, &QChartViewer::viewPortChanged, [&] {
        ++calls;
        inEvent = viewer.isInViewPortChangedEvent();
        needChart = viewer.needUpdateChart();
    });
    viewer.updateViewPort(true, false);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(inEvent);
    EXPECT_TRUE(needChart);
    EXPECT_FALSE(viewer.isInViewPortChangedEvent());
    EXPECT_FALSE(viewer.needUpdateChart());
}

TEST_F(ChartViewerTest, MouseSignalsAndClampedPositions)
{
    auto chart = lineChart();
    QChartViewer viewer;
    viewer.setChart(chart.get());
    EXPECT_EQ(viewer.size(), QSize(400, 300));
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    QSignalSpy moves(&viewer, &QChartViewer::mouseMovePlotArea);
    QSignalSpy leaves(&viewer, &QChartViewer::mouseLeavePlotArea);
    QSignalSpy chartLeaves(&viewer, &QChartViewer::mouseLeaveChart);
    QSignalSpy clicks(&viewer, &QChartViewer::clicked);
    bool inMove = false;
    QObject::connect(&viewer, &QChartViewer::mouseMovePlotArea, [&] { inMove = viewer.isInMouseMoveEvent(); });
    move(&viewer, {120, 100});
    EXPECT_EQ(moves.count(), 1);
    EXPECT_TRUE(inMove);
    EXPECT_FALSE(viewer.isInMouseMoveEvent());
    EXPECT_TRUE(viewer.isMouseOnPlotArea());
    EXPECT_EQ(viewer.getPlotAreaMouseX(), 120);
    // Column 380 is past the plot's last column, 349, so this move leaves the plot area. The next
    // one starts outside already and must not report a second leave.
    move(&viewer, {380, 100});
    move(&viewer, {390, 110});
    EXPECT_EQ(leaves.count(), 1);
    EXPECT_EQ(moves.count(), 1);
    // The plot area position stops at the last column, 50 + 300 - 1 = 349, while the chart
    // position follows the pointer to 390.
    EXPECT_EQ(viewer.getPlotAreaMouseX(), 349);
    EXPECT_EQ(viewer.getChartMouseX(), 390);
    // The pointer was outside the plot when it left the widget, so only the chart's leave signal
    // is due; the plot's was sent earlier.
    leave(&viewer);
    EXPECT_EQ(chartLeaves.count(), 1);
    EXPECT_EQ(leaves.count(), 1);
    move(&viewer, {120, 100});
    leave(&viewer);  // leaving from inside the plot area
    EXPECT_EQ(leaves.count(), 2);
    QTest::mouseClick(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(150, 120));
    EXPECT_EQ(clicks.count(), 1);
    // Press and release ten pixels apart do not make a click, so the count stays at 1.
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(150, 120));
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(160, 120));
    EXPECT_EQ(clicks.count(), 1);
    // Scaled contents: widget positions are turned into chart pixels.
    viewer.setScaledContents(true);
    // Twice the chart's 400 x 300, so widget position (240, 200) falls on chart pixel (120, 100).
    viewer.setFixedSize(800, 600);
    move(&viewer, {240, 200});
    EXPECT_EQ(viewer.getChartMouseX(), 120);
    EXPECT_EQ(viewer.getChartMouseY(), 100);
}

TEST_F(ChartViewerTest, DynamicLayerShowsWithoutRebuildingTheChart)
{
    auto chart = lineChart();
    QChartViewer viewer;
    viewer.setChart(chart.get());
    // The baseline is taken once the chart is set. If the count is still the same at the end, the
    // layer was drawn and removed over the picture already rendered.
    const int renders = Chart::TestControl::renderCount();
    DrawArea* layer = chart->initDynamicLayer();
    // A red line in column 200 over the plot's full height, rows 30 to 229; pixel (200, 60),
    // sampled below, lies on it.
    layer->vline(30, 229, 200, 0xFF0000);
    viewer.updateDisplay();
    EXPECT_TRUE(near(viewer.grab().toImage().pixelColor(200, 60), QColor(255, 0, 0)));
    EXPECT_EQ(Chart::TestControl::renderCount(), renders);
    // This only names the signal that will remove the layer. A move inside the plot leaves the
    // line in place, and it also puts the pointer inside, without which the move to (10, 10) would
    // not count as leaving.
    viewer.removeDynamicLayer("mouseLeavePlotArea");
    move(&viewer, {120, 100});
    EXPECT_TRUE(near(viewer.grab().toImage().pixelColor(200, 60), QColor(255, 0, 0)));
    move(&viewer, {10, 10});
    EXPECT_TRUE(near(viewer.grab().toImage().pixelColor(200, 60), Qt::white));
    EXPECT_TRUE(Chart::TestControl::describe(chart.get()).dynamicLayer.empty());
    EXPECT_EQ(Chart::TestControl::renderCount(), renders);
}

TEST_F(ChartViewerTest, WheelGoesToTheParentWhenIgnoredAndZoomsOverThePlot)
{
    // Counts the wheel events that reach the parent. Returning false lets them go on to their
    // target, so watching does not change the delivery.
    struct Filter : QObject {
        int wheels = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Wheel)
                ++wheels;
            return false;
        }
    };
    auto chart = lineChart();
    QWidget parent;
    Filter filter;
    parent.installEventFilter(&filter);
    // The parent owns the viewer and deletes it. The chart is declared before the parent, so it is
    // still alive when the viewer goes.
    auto* viewer = new QChartViewer(&parent);
    viewer->move(20, 10);
    viewer->setChart(chart.get());
    parent.resize(440, 320);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // Qt hands a wheel event on to the parent widget when the receiver leaves it ignored. The
    // connection is kept so that it can be cut before the zoom part, where the viewer itself has
    // to accept the event.
    auto ignoring = QObject::connect(viewer, &QChartViewer::mouseWheel, [](QWheelEvent* e) { e->ignore(); });
    wheel(viewer, {120, 100}, 120);
    EXPECT_EQ(filter.wheels, 1);
    QObject::disconnect(ignoring);

    viewer->setMouseWheelZoomRatio(1.1);
    QSignalSpy changed(viewer, &QChartViewer::viewPortChanged);
    wheel(viewer, {120, 100}, 120);
    EXPECT_EQ(filter.wheels, 1);
    // One notch of 120 divides the width by the ratio: 1 / 1.1, about 0.909. The opposite notch
    // further down brings it back to 1. The parent's count stays at 1 because the viewer used the
    // event.
    EXPECT_NEAR(viewer->getViewPortWidth(), 1 / 1.1, 1e-12);
    EXPECT_EQ(changed.count(), 1);
    wheel(viewer, {10, 10}, 120);  // outside the plot area: no zoom
    EXPECT_EQ(changed.count(), 1);
    wheel(viewer, {120, 100}, -120);
    EXPECT_NEAR(viewer->getViewPortWidth(), 1, 1e-12);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(ChartViewerTest, ImageMapToolTipsBelongToTheirChart)
{
    auto makeBars = [] {
        auto c = std::make_unique<XYChart>(600, 300);
        c->setPlotArea(40, 30, 520, 230);
        std::vector<double> v(25);
        // The bars run from 2 to 14 in steps of 0.5, so bar 3 has the value 2 + 3 * 0.5 = 3.5, the
        // text expected in the tool tip.
        for (int i = 0; i < 25; ++i)
            v[i] = 2 + i * 0.5;
        c->addBarLayer(DoubleArray(v.data(), 25), 0x4D69F4)->setBarGap(0.25);
        return c;
    };
    auto first = makeBars(), second = makeBars();
    QChartViewer viewer;
    EXPECT_EQ(viewer.getImageMapHandler(), nullptr);
    viewer.setChart(first.get());
    // The UTF-8 bytes are a temporary that lives until the end of this statement, so the pointer
    // is good for the call only.
    viewer.setImageMap(first->getHTMLImageMap("", "", "title='{value}'").toUtf8().constData());
    ASSERT_NE(viewer.getImageMapHandler(), nullptr);
    EXPECT_EQ(viewer.getImageMapHandler()->count(), 25);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    // The cast is unchecked and holds because the bar layer is the only layer makeBars() adds.
    BarLayer* bars = static_cast<BarLayer*>(first->getLayerByZ(0));
    const QPoint centre = bars->barRect(0, 3).center();
    move(&viewer, centre);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "3.5");
    EXPECT_EQ(viewer.getImageMapHandler()->getHotSpot(centre.x(), centre.y()), 3);
    EXPECT_STREQ(viewer.getImageMapHandler()->getValue("title"), "3.5");
    EXPECT_STREQ(viewer.getImageMapHandler()->getValue("href"), "");
    EXPECT_EQ(viewer.getImageMapHandler()->getHotSpot(1, 1), -1);
    viewer.setChart(second.get());
    // The hot spots are pixel areas of the first chart's picture, so they go when another chart is
    // set.
    EXPECT_EQ(viewer.getImageMapHandler(), nullptr);
    // Anything else than the kit's areas is ignored.
    viewer.setImageMap("<map><area shape=\"rect\" coords=\"1,2\"><area coords='5,5,1,1'>junk<area coords=\"0,0,10,10\" title=\"a\"></map>");
    // Three areas go in and one counts: the first has two coordinates instead of four, and the
    // second has its corners reversed.
    EXPECT_EQ(viewer.getImageMapHandler()->count(), 1);
}

TEST_F(ChartViewerTest, ViewPortControlDragsResizesAndCentres)
{
    auto chart = lineChart();
    auto overview = std::make_unique<XYChart>(420, 40);
    // The plot starts at column 10 and is 400 wide, so viewport fraction f lies at pixel 10 + 400
    // * f.
    overview->setPlotArea(10, 0, 400, 38);
    QChartViewer viewer;
    viewer.setChart(chart.get());
    viewer.setZoomInWidthLimit(0.05);
    QViewPortControl control;
    control.setViewPortProperty(6, 0x77333333);
    control.setViewPortProperty(7, 0xBCD5FF);
    control.setViewPortProperty(10, 0xBCD5FF);
    control.setViewer(&viewer);
    control.setChart(overview.get());
    control.resize(420, 40);
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    QSignalSpy changed(&viewer, &QChartViewer::viewPortChanged);
    struct Step {
        const char* what;
        double left, width;
        int from, to;
        double expectLeft, expectWidth;
    };
    // The start window, 0.4 to 0.6, spans pixels 170 to 250. Dragging its middle by 40 pixels
    // moves it by 0.1. An edge dragged past the opposite one stops at the zoom limit of 0.05 while
    // the other edge stays: left 0.4 in the second row, right 0.6 in the third. A click centres
    // the window: pixel 370 is 0.9, so left becomes 0.8; pixel 30 is 0.05, which would give -0.05
    // and is held at 0.
    const Step steps[] = {
        {"move right by 10 %", 0.4, 0.2, 210, 250, 0.5, 0.2},
        {"right edge to the left", 0.4, 0.2, 250, 100, 0.4, 0.05},
        {"left edge to the right", 0.4, 0.2, 170, 400, 0.55, 0.05},
        {"left edge to the left", 0.4, 0.2, 170, 0, 0.0, 0.6},
        {"click outside", 0.4, 0.2, 370, 370, 0.8, 0.2},
        {"click outside near the start", 0.4, 0.2, 30, 30, 0.0, 0.2},
    };
    for (const Step& s : steps) {
        viewer.setViewPortWidth(s.width);
        viewer.setViewPortLeft(s.left);
        // Counted after the start window is set, so that only signals caused by the mouse satisfy
        // the check below.
        const int before = changed.count();
        QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, QPoint(s.from, 20));
        if (s.to != s.from) {
            // Built by hand so that the left button is among the held buttons, which makes the
            // move a drag. sendEvent() delivers before it returns, so an event on the stack will
            // do.
            QMouseEvent e(QEvent::MouseMove, QPoint(s.to, 20), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&control, &e);
        }
        QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, QPoint(s.to, 20));
        EXPECT_NEAR(viewer.getViewPortLeft(), s.expectLeft, 1e-9) << s.what;
        EXPECT_NEAR(viewer.getViewPortWidth(), s.expectWidth, 1e-9) << s.what;
        EXPECT_GT(changed.count(), before) << s.what;
    }
    // The viewport shows as a border over the overview's plot area, the outside dimmed.
    viewer.setViewPortWidth(0.2);
    viewer.setViewPortLeft(0.4);
    viewer.updateViewPort(false, false);
    const QImage img = control.grab().toImage();
    // The left border is at 10 + 400 * 0.4 = 170 and has the 0xBCD5FF set above. Column 20 lies
    // outside the window and column 210 in its middle.
    EXPECT_TRUE(near(img.pixelColor(10 + 160, 20), QColor(0xBC, 0xD5, 0xFF), 2));
    EXPECT_LT(img.pixelColor(20, 20).lightness(), img.pixelColor(210, 20).lightness());
}

TEST_F(ChartViewerTest, DeletedChartIsForgotten)
{
    // Released from its unique_ptr because the test deletes the chart itself, while the viewer and
    // the control both still refer to it.
    auto* chart = lineChart().release();
    QChartViewer viewer;
    QViewPortControl control;
    viewer.setChart(chart);
    control.setChart(chart);
    control.setViewer(&viewer);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    delete chart;
    EXPECT_EQ(viewer.getChart(), nullptr);
    EXPECT_EQ(control.getChart(), nullptr);
    viewer.repaint();
    control.repaint();
    move(&viewer, {120, 100});
    leave(&viewer);
    viewer.updateDisplay();
    // The last picture outlives its chart; it takes setChart(nullptr) to clear it.
    EXPECT_FALSE(viewer.pixmap(Qt::ReturnByValue).isNull());
    viewer.setChart(nullptr);
    EXPECT_TRUE(viewer.pixmap(Qt::ReturnByValue).isNull());
}
