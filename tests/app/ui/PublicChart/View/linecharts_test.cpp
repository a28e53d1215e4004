// The broken-line and real-time charts over their shared machinery: series of the visible
// window, point window, limits of counts beyond the lists, scroll bar, run state, range
// growth, the full-model notice, panel placement, track line, zoom, the composite chart.
#include "timechart_fixture.h"

#include "app/ui/PublicChart/View/brokenlinechart.h"
#include "app/ui/PublicChart/View/realtimechart.h"
#include "app/ui/PublicChart/View/rulertempcurveinfdlg.h"
#include "app/ui/PublicChart/View/sequencechartm.h"
#include "platform/brixcontrol/brixmessages.h"
#include "tests/fixtures/posted_waits.h"

#include <QGraphicsEffect>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace publicchartwork;
using LineChartsTest = TimeChartTest;

namespace {

// The samples filled in below step by 1000 ms from here, so sample 10 lies at 1010000 ms, which
// reads 00:16:50.
const int64_t kT0 = 1000000; // ms: 00:16:40 UTC

// Runs a protected slot by name.
void invoke(QObject* object, const char* slot)
{
    // The direct connection runs the slot before this call returns, so a test can check its
    // effects on the next line. An unknown slot name makes invokeMethod return false and fails
    // here; the assertion then leaves this helper, while the calling test runs on.
    ASSERT_TRUE(QMetaObject::invokeMethod(object, slot, Qt::DirectConnection)) << slot;
}

template <typename Chart>
std::unique_ptr<Chart> makeChart(SourceDataModel* model, QSize size = QSize(600, 200))
{
    // The chart is handed the model as a plain pointer, so the caller has to keep the model alive
    // while the chart uses it. The returned unique_ptr owns the chart.
    auto chart = std::make_unique<Chart>();
    chart->setDataModel(model);
    chart->resize(size);
    return chart;
}

// Kind 0 a broken-line chart, 1 a real-time chart.
std::unique_ptr<LineChartBase> timerChart(int kind, SourceDataModel* model)
{
    if (kind)
        return makeChart<RealTimeChart>(model);
    return makeChart<BrokenLineChart>(model);
}

// The chart after one range tick and a redraw.
std::unique_ptr<LineChartBase> drawnChart(int kind, SourceDataModel* model)
{
    auto chart = timerChart(kind, model);
    // The tick comes first because it sets the time range from the model; the drawing after it
    // then shows the series within that range.
    QMetaObject::invokeMethod(chart.get(), "onChartUpdateTimer", Qt::DirectConnection);
    chart->drawChart();
    return chart;
}

// Viewport changes the viewer raised, with the flags seen inside them.
struct ViewPortLog
{
    // The lambda holds the address of this log, so the log must stay where it is, and exist, for
    // as long as the viewer can raise changes. The flags are read inside the signal because they
    // describe the update being handled at that moment.
    explicit ViewPortLog(QChartViewer* viewer)
    {
        QObject::connect(viewer, &QChartViewer::viewPortChanged, viewer, [this, viewer] {
            calls.push_back({viewer->needUpdateChart(), viewer->needUpdateImageMap()});
        });
    }
    // One entry per signal: first whether the chart is to be redrawn, second whether the image map
    // is to be rebuilt.
    std::vector<std::pair<bool, bool>> calls;
};

TEST_F(LineChartsTest, BrokenLinePointWindowKeepsThirtyPoints)
{
    const struct {
        // The window ends just before the last index. For 0..99 it starts at 99 - 30 = 69 and
        // covers 69..98. The range 20..40 holds only 21 points, so its start moves back to 40 - 30
        // = 10 to reach 30. The range 10..39 holds exactly 30 and stays as it is.
        int first, last, expectFirst, expectCount;
    } cases[] = {{0, 99, 69, 30}, {5, 20, 0, 16}, {10, 39, 10, 30}, {20, 40, 10, 30}};
    for (const auto& c : cases) {
        // The first index goes in as the visible start and comes back as the start of the window;
        // the count is purely a result.
        int first = c.first, count = 0;
        BrokenLineChart::pointWindow(first, count, c.last, 30);
        EXPECT_EQ(first, c.expectFirst) << c.first << ".." << c.last;
        EXPECT_EQ(count, c.expectCount) << c.first << ".." << c.last;
    }

    // Drawn: 100 visible samples give points 69..98.
    SourceDataModel model(200);
    // Each value is 20 plus its sample index, so a drawn value reveals which sample it came from:
    // 89 is sample 69 and 118 is sample 98.
    fill(model, {"R"}, 100, kT0, 1000, [](int, int, int i) { return 20.0 + i; });
    auto chart = makeChart<BrokenLineChart>(&model);
    invoke(chart.get(), "onChartUpdateTimer");
    ASSERT_NE(chart->chart(), nullptr);
    const auto d = Chart::TestControl::describe(chart->chart());
    ASSERT_EQ(d.layers.size(), 1u);
    ASSERT_EQ(d.layers[0].dataSets.size(), 1u);
    EXPECT_EQ(d.layers[0].dataSets[0].count, 30);
    EXPECT_EQ(d.layers[0].dataSets[0].first, 20.0 + 69);
    EXPECT_EQ(d.layers[0].dataSets[0].last, 20.0 + 98);
}

TEST_F(LineChartsTest, SeriesOfBothChartsFollowTheModel)
{
    // A case bends a filled model into one state, then checks the description of the chart drawn
    // from it. The two chart kinds must give the same result.
    struct Case
    {
        const char* name;
        std::function<void(CraftedModel&)> shape;
        std::function<void(const Chart::TestControl::Description&)> check;
    };
    const Case cases[] = {
        {"placeholder only", [](CraftedModel& m) { m.appendSample(kT0, {}); },
         [](const auto& d) { EXPECT_TRUE(d.layers.empty()); }},
        {"hidden series",
         [](CraftedModel& m) {
             fill(m, {"R"}, 5, kT0, 1000, [](int, int, int) { return 25.0; });
             // Hiding a curve removes its whole layer, unlike the next case, where a shown curve
             // without valid points still gets an empty one.
             m.setSeriesShown("R+0", false);
         },
         [](const auto& d) { EXPECT_TRUE(d.layers.empty()); }},
        {"shown, valid count 0",
         [](CraftedModel& m) {
             fill(m, {"R"}, 5, kT0, 1000, [](int, int, int) { return 25.0; });
             // The count is overwritten directly in the crafted model, while the five stored
             // values stay. The layer is still added, but no data set goes into it.
             m.m_validCounts["R+0"] = 0;
         },
         [](const auto& d) {
             ASSERT_EQ(d.layers.size(), 1u);
             EXPECT_TRUE(d.layers[0].dataSets.empty());
         }},
        {"shown without times, then the next",
         [](CraftedModel& m) {
             fill(m, {"A", "B"}, 5, kT0, 1000, [](int r, int, int) { return 20.0 + r; });
             // Without a time list A cannot be plotted: its layer stays empty and the drawing must
             // go on to B. B loses its colour entry instead, so it is drawn in the fallback white,
             // 0xFFFFFF.
             m.m_seriesTimes.erase("A+0");
             m.m_seriesColours.erase("B+0");
         },
         [](const auto& d) {
             ASSERT_EQ(d.layers.size(), 2u);
             EXPECT_TRUE(d.layers[0].dataSets.empty());
             ASSERT_EQ(d.layers[1].dataSets.size(), 1u);
             EXPECT_EQ(d.layers[1].dataSets[0].name, QStringLiteral("B+0"));
             EXPECT_EQ(d.layers[1].dataSets[0].colour, 0xFFFFFF);
             EXPECT_EQ(d.layers[1].dataSets[0].count, 5);
             EXPECT_EQ(d.layers[1].lineWidth, 2);
             EXPECT_TRUE(d.layers[1].fastMode);
         }},
        {"Fahrenheit",
         [](CraftedModel& m) {
             fill(m, {"R"}, 5, kT0, 1000, [](int, int, int) { return 25.0; });
             // The unit changes after the samples are stored, so values already in the model must
             // be drawn converted: 25 * 1.8 + 32 = 77. The colour is the first of the pool, given
             // when the curve was shown automatically.
             m.setUnit(1);
         },
         [](const auto& d) {
             ASSERT_EQ(d.layers.size(), 1u);
             ASSERT_EQ(d.layers[0].dataSets.size(), 1u);
             EXPECT_DOUBLE_EQ(d.layers[0].dataSets[0].first, 77.0);
             EXPECT_EQ(d.layers[0].dataSets[0].colour, 0x26BDEB);
         }},
    };
    for (const Case& c : cases) {
        for (int kind = 0; kind < 2; ++kind) {
            SCOPED_TRACE(std::string(c.name) + (kind ? " real-time" : " broken-line"));
            // The stamp counter is shared by all models, so it is reset for each round; otherwise
            // the rules registered in earlier rounds would shift the stamps of this one.
            SourceDataModel::setStampCounter(0);
            // A fresh model is needed per round because the shape functions damage its maps. It is
            // declared before the chart and so outlives it.
            CraftedModel model(100);
            c.shape(model);
            auto chart = drawnChart(kind, &model);
            ASSERT_NE(chart->chart(), nullptr);
            // A failed ASSERT inside the check leaves only that lambda; the remaining kinds and
            // cases still run.
            c.check(Chart::TestControl::describe(chart->chart()));
        }
    }
}

TEST_F(LineChartsTest, ValidCountBeyondTheListsIsLimitedAndLeftOutOfTheRange)
{
    CraftedModel model(100);
    fill(model, {"A", "B"}, 100, kT0, 1000, [](int r, int, int i) { return 20.0 + r + i * 0.01; });
    // B's lists say 500 points; B also reaches further than A in its (unreadable) count.
    model.m_validCounts["B+0"] = 500;
    for (int kind = 0; kind < 2; ++kind) {
        auto chart = drawnChart(kind, &model);
        const auto d = Chart::TestControl::describe(chart->chart());
        ASSERT_EQ(d.layers.size(), 2u);
        ASSERT_EQ(d.layers[1].dataSets.size(), 1u);
        // The two bounds together say that the count is cut down to what the lists hold, and that
        // the curve is still drawn rather than dropped.
        EXPECT_LE(d.layers[1].dataSets[0].count, 100);
        EXPECT_GT(d.layers[1].dataSets[0].count, 0);
        // The full range comes from A alone (the placeholder shares its times).
        EXPECT_DOUBLE_EQ(chart->viewer()->getValueAtViewPort("x", 0), SourceDataModel::chartTime(kT0));
    }
}

TEST_F(LineChartsTest, ScrollBarFollowsTheViewportAndMovesIt)
{
    SourceDataModel model(100);
    fill(model, {"R"}, 60, kT0, 1000, [](int, int, int) { return 25.0; });
    auto chart = makeChart<BrokenLineChart>(&model);
    QScrollBar bar(Qt::Horizontal);
    chart->setScrollBar(&bar);
    // At full viewport width there is nothing to scroll to, so the bar is disabled.
    invoke(chart.get(), "updateControls");
    EXPECT_FALSE(bar.isEnabled());

    // The bar works in billionths of the full range. A width of 0.25 gives a page of 250000000 and
    // a maximum of (1 - 0.25) * 1000000000 = 750000000; a left edge of 0.5 gives the value
    // 500000000.
    chart->viewer()->setViewPortWidth(0.25);
    chart->viewer()->setViewPortLeft(0.5);
    invoke(chart.get(), "updateControls");
    EXPECT_TRUE(bar.isEnabled());
    EXPECT_EQ(bar.pageStep(), 250000000);
    EXPECT_EQ(bar.singleStep(), 10000000);
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 750000000);
    EXPECT_EQ(bar.value(), 500000000);

    // Attached after the setup calls, so the log holds just the change that the bar causes.
    ViewPortLog log(chart->viewer());
    bar.setValue(250000000);
    EXPECT_DOUBLE_EQ(chart->viewer()->getViewPortLeft(), 0.25);
    ASSERT_EQ(log.calls.size(), 1u);
    // Scrolling asks for a new drawing but not for a new image map.
    EXPECT_EQ(log.calls[0], std::make_pair(true, false));

    // Inside the viewer's viewport-changed event the scroll bar moves nothing.
    QObject::connect(chart->viewer(), &QChartViewer::viewPortChanged, &bar, [&bar] { bar.setValue(0); });
    // The handler sets the bar to 0 while the viewer is still reporting a change. If the chart
    // followed the bar here, the left edge would drop from 0.25 to 0, and viewer and bar could
    // keep driving each other.
    chart->viewer()->updateViewPort(false, false);
    EXPECT_DOUBLE_EQ(chart->viewer()->getViewPortLeft(), 0.25);
}

TEST_F(LineChartsTest, RunStateControlsTheUpdateTimer)
{
    BrokenLineChart chart;
    // A new chart is already in state 2 with its timer running at 500 ms. State 2 stops the timer
    // only when it is entered from another state, as the last step of this test shows.
    EXPECT_EQ(chart.runState(), 2);
    EXPECT_TRUE(chart.updateTimer()->isActive());
    EXPECT_EQ(chart.updateTimer()->interval(), 500);
    // In state 2 a new interval is ignored, so it stays at 500 ms; the same call takes effect once
    // the state is 1.
    chart.setUpdateInterval(200);
    EXPECT_EQ(chart.updateTimer()->interval(), 500);
    chart.setRunState(2); // unchanged state: the timer goes on
    EXPECT_TRUE(chart.updateTimer()->isActive());
    chart.setRunState(1);
    chart.setUpdateInterval(200);
    EXPECT_EQ(chart.updateTimer()->interval(), 200);
    EXPECT_TRUE(chart.updateTimer()->isActive());
    chart.setRunState(2);
    EXPECT_FALSE(chart.updateTimer()->isActive());
    EXPECT_EQ(chart.size(), QSize(987, 158));
    EXPECT_EQ(chart.minimumSize(), QSize(100, 20));
}

TEST_F(LineChartsTest, BrokenLineRangeIsAtLeastTenSecondsAndUpdatesEveryTick)
{
    SourceDataModel model(100);
    fill(model, {"R"}, 5, kT0, 1000, [](int, int, int) { return 25.0; }); // 4 s
    auto chart = makeChart<BrokenLineChart>(&model);
    ViewPortLog log(chart->viewer());
    for (int tick = 1; tick <= 3; ++tick) {
        invoke(chart.get(), "onChartUpdateTimer");
        // The range stays at ten seconds and the data does not change, yet every tick raises one
        // viewport change, so the count of calls equals the number of ticks.
        EXPECT_EQ(log.calls.size(), static_cast<size_t>(tick));
    }
    const double start = SourceDataModel::chartTime(kT0);
    EXPECT_DOUBLE_EQ(chart->viewer()->getValueAtViewPort("x", 0), start);
    // Five samples span 4 s, so the axis is stretched to the minimum of 10 s.
    EXPECT_DOUBLE_EQ(chart->viewer()->getValueAtViewPort("x", 1), start + 10);
    // The limit is the share of the range that the narrowest view takes, capped at 1: 100 / 10
    // would be 10, so no zooming in is possible.
    EXPECT_DOUBLE_EQ(chart->viewer()->getZoomInWidthLimit(), 1.0); // 100 s of 10 s

    // Data over 400 s: the narrowest view spans 100 s.
    SourceDataModel longer(500);
    // 401 samples one second apart span 400 s, and 100 / 400 gives the limit of 0.25.
    fill(longer, {"R"}, 401, kT0, 1000, [](int, int, int) { return 25.0; });
    auto wide = makeChart<BrokenLineChart>(&longer);
    invoke(wide.get(), "onChartUpdateTimer");
    EXPECT_DOUBLE_EQ(wide->viewer()->getZoomInWidthLimit(), 0.25);
}

TEST_F(LineChartsTest, RealTimeRangeGrowsByHalfUpToSixHours)
{
    SourceDataModel model(30000);
    auto chart = makeChart<RealTimeChart>(&model);
    EXPECT_EQ(chart->size(), QSize(600, 200));
    EXPECT_DOUBLE_EQ(chart->viewer()->getMouseWheelZoomRatio(), 1.1);
    const double start = SourceDataModel::chartTime(kT0);
    model.registerRule("R");
    const auto sampleAt = [&model](int second) { model.appendSample(kT0 + second * 1000LL, {{"R+0", 25.0}}); };
    for (int s = 0; s <= 20; ++s)
        sampleAt(s);
    invoke(chart.get(), "onChartUpdateTimer");
    // Twenty seconds of data fit into 22.5 s. The sample at 23 s no longer does, and the next tick
    // multiplies the range by 1.5 to 33.75 s.
    EXPECT_DOUBLE_EQ(chart->currentRange(), 22.5);
    EXPECT_DOUBLE_EQ(chart->viewer()->getValueAtViewPort("x", 1), start + 22.5);
    // The whole range was visible: the tick zoomed out once (both update flags) and it still is.
    EXPECT_DOUBLE_EQ(chart->viewer()->getViewPortWidth(), 1.0);
    for (int s = 21; s <= 23; ++s)
        sampleAt(s);
    // Created between the two ticks, so the change raised by the first one is not counted.
    ViewPortLog log(chart->viewer());
    invoke(chart.get(), "onChartUpdateTimer");
    EXPECT_DOUBLE_EQ(chart->currentRange(), 33.75);
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0], std::make_pair(true, true));
    // A view that showed the whole range keeps showing it after growth, instead of staying on the
    // old 22.5 s.
    EXPECT_DOUBLE_EQ(chart->viewer()->getViewPortWidth(), 1.0);
    // The narrowest view of the real-time chart is 5 s, so the limit shrinks as the range grows: 5
    // / 33.75 is about 0.148.
    EXPECT_NEAR(chart->viewer()->getZoomInWidthLimit(), 5 / 33.75, 1e-12);

    // Never above six hours.
    for (int s = 24; s <= 21600 + 60; s += 60)
        sampleAt(s);
    // Growing by half from 33.75 s takes 16 steps to pass 21600 s. The ticks beyond those check
    // that the range stays at the cap.
    for (int tick = 0; tick < 20; ++tick)
        invoke(chart.get(), "onChartUpdateTimer");
    EXPECT_DOUBLE_EQ(chart->currentRange(), 21600.0);
}

TEST_F(LineChartsTest, FullModelShowsOneNoticePerSignalEachDeletedWhenClosed)
{
    QWidget host;
    host.resize(900, 300);
    SourceDataModel model(2);
    // The host widget is the parent and deletes the chart, hence the plain pointer.
    auto* chart = new RealTimeChart(&host);
    chart->setGeometry(40, 20, 600, 200);
    chart->setDataModel(&model);
    host.show();
    // With a capacity of two, the third sample is the one that finds the model full and raises the
    // signal.
    for (int i = 0; i < 3; ++i)
        model.appendSample(kT0 + i * 1000, {});
    auto messages = chart->findChildren<BrixControl::CNomalMessage*>(QStringLiteral("dataFullMessage"));
    ASSERT_EQ(messages.size(), 1);
    // Clearing re-arms the full signal. The first notice is still open, so the second round adds
    // another beside it instead of reusing it.
    model.clear();
    for (int i = 0; i < 3; ++i)
        model.appendSample(kT0 + i * 1000, {});
    messages = chart->findChildren<BrixControl::CNomalMessage*>(QStringLiteral("dataFullMessage"));
    ASSERT_EQ(messages.size(), 2);
    const auto calls = BrixControl::Testing::messageCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].state, 2);
    EXPECT_FALSE(calls[0].text.isEmpty());
    BrixControl::CNomalMessage* first = messages[0];
    EXPECT_NE(first->graphicsEffect(), nullptr);
    auto* close = first->findChild<QPushButton*>(QStringLiteral("MsgCloseBtn"));
    ASSERT_NE(close, nullptr);
    // isHidden reads the button's own state, so it does not depend on whether the notice around it
    // is on screen.
    EXPECT_TRUE(close->isHidden());
    const QPoint expected = chart->mapToGlobal(QPoint(chart->x() + (chart->width() - first->width()) / 2, 0));
    EXPECT_EQ(first->mapToGlobal(QPoint(0, 0)).x(), expected.x());
    // Below the temperature axis title, which is drawn above the plot area.
    EXPECT_EQ(first->mapToGlobal(QPoint(0, 0)).y(), chart->mapToGlobal(QPoint(0, RealTimeChart::PlotTop)).y());

    // These pointers turn null when their objects are destroyed, so they can be tested after the
    // deletion, which plain pointers could not.
    QPointer<BrixControl::CNomalMessage> a = messages[0], b = messages[1];
    a->close();
    b->close();
    // Closing need not delete at once, so the test waits for both pointers to turn null instead of
    // checking right after the calls.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return a.isNull() && b.isNull(); }, 10000));
}

TEST_F(LineChartsTest, ValuePanelSitsBesideTheCursorInsideTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize panel(178, 120);
    const struct {
        QPoint mouse;
        QPoint expected;
    } cases[] = {
        {{500, 500}, {524, 440}},
        {{1910, 500}, {1910 - 178 - 24, 440}},      // right edge 24 px left of the cursor
        {{500, 1060}, {524, 1080 - 120}},            // bottom: screen bottom - h + 1
        {{1920 - 24 - 178, 30}, {1920 - 178, -30}}, // just fits; may reach above the top
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineChartBase::panelPosition(c.mouse, panel, screen), c.expected) << c.mouse.x() << "," << c.mouse.y();
}

TEST_F(LineChartsTest, TrackLineFillsThePanelWithoutANewChart)
{
    CraftedModel model(100);
    fill(model, {"A", "B"}, 30, kT0, 1000, [](int r, int, int) { return r == 0 ? 25.31 : 30.0; });
    // B misses the value at sample 10.
    model.m_seriesValues["B+0"][10] = Chart::NoValue;
    model.setSeriesShown("B+0", true);
    model.setSeriesColour("B+0", 0x4D69F4);
    auto chart = makeChart<RealTimeChart>(&model);
    chart->setUnitText(QStringLiteral("°C"));
    chart->addCurveEntry({QStringLiteral("A+0"), 0x26BDEB, 1, QStringLiteral("A+0")}, true);
    chart->addCurveEntry({QStringLiteral("B+0"), 0x4D69F4, 2, QStringLiteral("B+0")}, true);
    invoke(chart.get(), "onChartUpdateTimer");
    chart->drawChart();
    chart->show();
    XYChart* drawn = chart->chart();
    ASSERT_NE(drawn, nullptr);
    // Taken after all regular drawing, so any later increase could only come from the mouse
    // handling.
    const int renders = Chart::TestControl::renderCount();
    // The x position is computed from the time of sample 10 and y lies 20 px below the top of the
    // plot, so the cursor is inside the plot area and on that sample.
    const QPoint pos(drawn->getXCoor(SourceDataModel::chartTime(kT0 + 10000)), drawn->getPlotArea()->getTopY() + 20);
    QTest::mouseMove(chart->viewer(), pos);
    QMouseEvent move(QEvent::MouseMove, pos, chart->viewer()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers the move directly, so the handler has finished before the checks below,
    // whatever the platform does with the simulated cursor.
    QApplication::sendEvent(chart->viewer(), &move);
    EXPECT_TRUE(chart->isMouseOnPlotArea());
    EXPECT_TRUE(chart->panel()->isVisible());
    EXPECT_EQ(chart->chart(), drawn);
    EXPECT_EQ(Chart::TestControl::renderCount(), renders);
    const auto& rows = chart->panel()->rows();
    EXPECT_EQ(rows[0].value->text(), QStringLiteral(": 25.31 °C"));
    // A missing value appears as dashes but keeps its unit; the row is neither emptied nor
    // removed.
    EXPECT_EQ(rows[1].value->text(), QStringLiteral(": -- °C"));
    EXPECT_EQ(chart->panel()->timeLabel()->text(), QStringLiteral("00:16:50:00"));
    const auto d = Chart::TestControl::describe(drawn);
    int circles = 0, lines = 0;
    for (const auto& shape : d.dynamicLayer) {
        // Each comparison adds 0 or 1. One circle is expected because B has no point at this time,
        // while the vertical line is shared by the curves.
        circles += shape.kind == QLatin1String("circle");
        lines += shape.kind == QLatin1String("vline");
    }
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(lines, 1);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart->viewer(), &leave);
    EXPECT_FALSE(chart->isMouseOnPlotArea());
    EXPECT_FALSE(chart->panel()->isVisible());
}

TEST_F(LineChartsTest, ZoomInHalvesAroundThePlotCentreAndTellsTheButtons)
{
    SourceDataModel model(100);
    fill(model, {"R"}, 60, kT0, 1000, [](int, int, int) { return 25.0; });
    auto chart = makeChart<RealTimeChart>(&model);
    invoke(chart.get(), "onChartUpdateTimer");
    chart->drawChart();
    // The spy starts after the first drawing, so it counts the signals of the zoom alone.
    QSignalSpy buttons(chart.get(), &LineChartBase::signalUpdateZoomBtn);
    ASSERT_DOUBLE_EQ(chart->viewer()->getViewPortWidth(), 1.0);
    chart->onZoomIn();
    EXPECT_DOUBLE_EQ(chart->viewer()->getViewPortWidth(), 0.5);
    // Halving around the centre leaves a quarter on each side: 0.5 - 0.5 / 2 = 0.25.
    EXPECT_NEAR(chart->viewer()->getViewPortLeft(), 0.25, 0.01);
    ASSERT_EQ(buttons.count(), 1);
    // At half width the view can still go both ways, narrower and back to the full range, so both
    // flags are true.
    EXPECT_EQ(buttons.at(0).at(0).toBool(), true);
    EXPECT_EQ(buttons.at(0).at(1).toBool(), true);
    chart->onZoomOut();
    EXPECT_DOUBLE_EQ(chart->viewer()->getViewPortWidth(), 1.0);
}

TEST_F(LineChartsTest, CompositeChartPassesOnToItsChildrenInOrder)
{
    SequenceChartM composite;
    EXPECT_EQ(composite.size(), QSize(987, 158));
    ASSERT_EQ(composite.children().size(), 2u);
    auto* line = dynamic_cast<BrokenLineChart*>(composite.children()[0].get());
    auto* control = dynamic_cast<BrokenLineControlChart*>(composite.children()[1].get());
    ASSERT_NE(line, nullptr);
    ASSERT_NE(control, nullptr);
    // The composite holds its charts through smart pointers. A Qt parent as well would give each
    // chart a second owner that deletes it.
    EXPECT_EQ(line->parent(), nullptr);

    SourceDataModel model(100);
    fill(model, {"R"}, 5, kT0, 1000, [](int, int, int) { return 25.0; });
    composite.setDataModel(&model);
    EXPECT_EQ(line->dataModel(), &model);
    EXPECT_EQ(control->dataModel(), &model);
    composite.drawChart();
    EXPECT_NE(line->chart(), nullptr);

    BrokenLineChart foreign;
    // A chart that is not a child must be left alone: this one lives on the stack, and deleting it
    // would be an error.
    composite.removeChart(&foreign);
    EXPECT_EQ(composite.children().size(), 2u);
    QPointer<BrokenLineControlChart> watched = control;
    // Removing a child destroys it at once, without waiting for the event loop. The plain pointer
    // dangles afterwards, so the check goes through the QPointer.
    composite.removeChart(control);
    EXPECT_EQ(composite.children().size(), 1u);
    EXPECT_TRUE(watched.isNull());
}

TEST_F(LineChartsTest, ObserverUpdateRedrawsFirstAndResizeRedrawsOnlyWithTimes)
{
    SourceDataModel model(100);
    auto chart = makeChart<BrokenLineChart>(&model);
    model.attach(chart.get());
    bool drawnFirst = false;
    QObject::connect(chart.get(), &LineChartBase::signalAddNewCurve, chart.get(),
                     [&] { drawnFirst = chart->chart() != nullptr; });
    QSignalSpy added(chart.get(), &LineChartBase::signalAddNewCurve);
    model.registerRule("R");
    // The chain runs inside this call: the first value of R+0 shows the curve, the model updates
    // its observers, and the attached chart redraws and then emits its signal.
    model.appendSample(kT0, {{"R+0", 25.0}}); // shown automatically: the model notifies
    EXPECT_EQ(added.count(), 1);
    EXPECT_TRUE(drawnFirst);

    chart->show();
    const int renders = Chart::TestControl::renderCount();
    chart->resize(700, 220);
    EXPECT_GT(Chart::TestControl::renderCount(), renders);
    EXPECT_EQ(chart->viewer()->geometry(), QRect(0, 0, 700, 220));

    // A model without room for samples has no times, so resizing must neither render nor create a
    // chart.
    SourceDataModel empty(0);
    auto idle = makeChart<BrokenLineChart>(&empty);
    idle->show();
    const int before = Chart::TestControl::renderCount();
    idle->resize(650, 210);
    EXPECT_EQ(Chart::TestControl::renderCount(), before);
    EXPECT_EQ(idle->chart(), nullptr);
    // The chart is destroyed before the model, so it is taken off the observer list while both
    // still exist.
    model.detach(chart.get());
}

} // namespace

namespace {

// A timer tick before the first sample leaves the range alone: no time has been written yet.
TEST_F(LineChartsTest, TickBeforeTheFirstSampleKeepsTheViewport)
{
    SourceDataModel model(100);
    for (int kind = 0; kind < 2; ++kind) {
        auto chart = timerChart(kind, &model);
        ViewPortLog log(chart->viewer());
        invoke(chart.get(), "onChartUpdateTimer");
        // Raising no change at all matters here: a range computed from the unwritten time would
        // move the axis to a meaningless place.
        EXPECT_TRUE(log.calls.empty());
        EXPECT_DOUBLE_EQ(chart->viewer()->getViewPortWidth(), 1.0);
        model.registerRule("R");
        model.appendSample(kT0, {{"R+0", 25.0}});
        invoke(chart.get(), "onChartUpdateTimer");
        EXPECT_DOUBLE_EQ(chart->viewer()->getValueAtViewPort("x", 0), SourceDataModel::chartTime(kT0));
        EXPECT_DOUBLE_EQ(chart->viewer()->getViewPortWidth(), 1.0);
        // The model is shared by both rounds. Clearing it resets the first time to the no-value
        // mark, so the second chart kind also starts before any sample.
        model.clear();
    }
}

} // namespace
