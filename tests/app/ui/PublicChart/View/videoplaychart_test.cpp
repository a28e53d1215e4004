// The video play chart: duration, first resize and child places, y precision, click-to-jump
// in two time zones, the frame line, full-range updates, arrows, posted redraws per chart and
// gap lines.
#include "timechart_fixture.h"

#include "app/ui/PublicChart/View/rulertempcurveinfdlg.h"
#include "app/ui/PublicChart/View/videoplaychart.h"
#include "tests/fixtures/core_test_threads.h"
#include "tests/fixtures/posted_waits.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>
#include <memory>

using namespace publicchartwork;
using VideoPlayChartTest = TimeChartTest;

namespace {

// Milliseconds of local 2022-01-01 00:00:00 plus the offset.
int64_t videoMs(double offsetSeconds)
{
    // The string carries no zone, so Qt reads it as local time and the origin moves with TZ. A
    // test that changes the zone must do so before it builds a model or calls this.
    const QDateTime origin =
        QDateTime::fromString(QStringLiteral("2022-01-01 00:00:00"), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Rounding keeps a product that lands just below a whole millisecond from being cut down by
    // the cast. Frame 3 at 25 fps is 0.12 s and gives origin + 120.
    return origin.toMSecsSinceEpoch() + static_cast<int64_t>(std::llround(offsetSeconds * 1000));
}

// A video model: frame times from the origin at the rate, values from value(rule, frame).
template <typename F>
std::unique_ptr<SourceDataModel> videoModel(int frames, double fps, const std::vector<std::string>& rules, F value)
{
    auto model = std::make_unique<SourceDataModel>(20000);
    std::vector<double> times;
    for (int i = 0; i < frames; ++i)
        times.push_back(static_cast<double>(videoMs(i / fps)));
    // The whole time base goes in before any rule or value. The loop below then supplies values at
    // exactly these stamps.
    model->appendSamples(times);
    for (const auto& rule : rules)
        model->registerRule(rule);
    for (int i = 0; i < frames; ++i) {
        SampleRecord sample;
        for (size_t r = 0; r < rules.size(); ++r) {
            const double v = value(static_cast<int>(r), i);
            sample[makeSeriesKey(rules[r], 0)] = v;
        }
        // The way through double loses nothing: stamps near 1.64e12 lie far below 2^53, so the
        // cast gives back the integer that videoMs returned.
        model->appendSample(static_cast<int64_t>(times[static_cast<size_t>(i)]), sample);
    }
    return model;
}

// The chart gets a bare pointer and the caller keeps the model. The tests declare the model before
// the chart, so that the chart is destroyed first.
std::unique_ptr<VideoPlayChart> shownChart(SourceDataModel* model, QSize size = QSize(900, 240))
{
    auto chart = std::make_unique<VideoPlayChart>();
    chart->setDataModel(model);
    chart->show();
    chart->resize(size);
    // Delivers the events that show and resize left queued, so the chart has its size and its
    // children are placed before a test reads coordinates or clicks.
    QCoreApplication::processEvents();
    return chart;
}

// Runs the range timer and redraws.
void settle(VideoPlayChart& chart)
{
    // The slot is found by its name at run time, so renaming it would still compile and merely
    // make this call do nothing. The direct connection runs it before drawChart, in place of
    // waiting for the timer.
    QMetaObject::invokeMethod(&chart, "onChartUpdateTimer", Qt::DirectConnection);
    chart.drawChart();
}

// Returns copies taken from a fresh description of the chart. A test must call it again after each
// change, since a list fetched earlier keeps the old shapes.
std::vector<Chart::TestControl::Shape> shapes(VideoPlayChart& chart, const char* kind)
{
    std::vector<Chart::TestControl::Shape> found;
    for (const auto& s : Chart::TestControl::describe(chart.chart()).dynamicLayer) {
        if (s.kind == QLatin1String(kind))
            found.push_back(s);
    }
    return found;
}

// Works without a model. 300 s keeps the initial fifth of the range in view while 90 s, below the
// two-minute limit, widens it to the whole; neither starts the update timer.
TEST_F(VideoPlayChartTest, DurationUpToTwoMinutesShowsTheWholeRange)
{
    VideoPlayChart chart;
    EXPECT_DOUBLE_EQ(chart.viewer()->getViewPortWidth(), 0.2);
    chart.setDuration(300);
    EXPECT_DOUBLE_EQ(chart.viewer()->getViewPortWidth(), 0.2);
    chart.setDuration(90);
    EXPECT_DOUBLE_EQ(chart.viewer()->getViewPortWidth(), 1.0);
    EXPECT_EQ(chart.runState(), 0);
    EXPECT_FALSE(chart.updateTimer()->isActive());
}

TEST_F(VideoPlayChartTest, FirstResizeWithDataPlacesAndShowsTheChildren)
{
    // The two counts lie on either side of a limit: with 5 some zoom signal switches both buttons
    // off, with 6 none does. The spy is created after setDataModel, so just the signals from
    // showing and resizing count.
    for (int entries : {5, 6}) {
        SourceDataModel model(entries);
        VideoPlayChart chart;
        chart.setDataModel(&model);
        EXPECT_TRUE(chart.viewer()->isHidden());
        QSignalSpy zoom(&chart, &LineChartBase::signalUpdateZoomBtn);
        chart.show();
        chart.resize(800, 240);
        QCoreApplication::processEvents();
        bool disabledBoth = false;
        for (const auto& call : zoom)
            disabledBoth |= !call.at(0).toBool() && !call.at(1).toBool();
        EXPECT_EQ(disabledBoth, entries == 5) << entries;
        EXPECT_FALSE(chart.viewer()->isHidden());
        EXPECT_FALSE(chart.viewPortControl()->isHidden());
        // The numbers tile the 800 x 240 widget. Down: 202 + 38 = 240. Across the lower strip: 12
        // margin, 12 button, 6 gap, 740 control up to 770, 6 gap, 12 button up to 788, 12 margin.
        EXPECT_EQ(chart.viewer()->geometry(), QRect(0, 0, 800, 202));
        EXPECT_EQ(chart.leftButton()->geometry(), QRect(12, 202, 12, 38));
        EXPECT_EQ(chart.viewPortControl()->geometry(), QRect(30, 202, 740, 38));
        EXPECT_EQ(chart.rightButton()->geometry(), QRect(776, 202, 12, 38));
    }
}

TEST_F(VideoPlayChartTest, YLabelsTakeTwoDecimalsWhileTheValuesLieClose)
{
    // Finds the most decimals used by any y label, counting a label without a point as 0. For
    // "25.31" the point is at index 2 and the length is 5, so 5 - 2 - 1 = 2.
    const auto decimals = [](VideoPlayChart& chart) {
        const auto d = Chart::TestControl::describe(chart.chart());
        int most = 0;
        for (const auto& tick : d.yAxis.ticks) {
            const int dot = tick.label.indexOf(QLatin1Char('.'));
            most = std::max(most, dot < 0 ? 0 : tick.label.size() - dot - 1);
        }
        return most;
    };
    // In the first case the values run from 25.31 to 25.45, a span of 0.14, and need the second
    // decimal to be told apart. Series B at 26.0 stretches the span to 0.69, and a constant series
    // has no span; both get one decimal.
    const struct {
        const char* name;
        std::vector<std::string> rules;
        std::function<double(int, int)> value;
        int expected;
    } cases[] = {
        {"close values", {"A"}, [](int, int i) { return 25.31 + (i % 15) * 0.01; }, 2},
        {"a series reaching 26", {"A", "B"}, [](int r, int i) { return r ? 26.0 : 25.31 + (i % 15) * 0.01; }, 1},
        {"one value", {"A"}, [](int, int) { return 25.5; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = videoModel(60, 1, c.rules, c.value);
        model->setSeriesShown("B+0", true);
        auto chart = shownChart(model.get());
        // 60 frames at one per second run from 0 to 59 s, so the duration equals the span of the
        // data.
        chart->setDuration(59);
        settle(*chart);
        ASSERT_NE(chart->chart(), nullptr);
        EXPECT_EQ(decimals(*chart), c.expected);
    }
}

TEST_F(VideoPlayChartTest, ClickJumpsToTheClickedTimeFromTheOrigin)
{
    for (const char* zone : {"Europe/Berlin", "Asia/Kolkata"}) {
        SCOPED_TRACE(zone);
        // Must come before videoModel, because the origin is local midnight. In January Berlin is
        // one hour ahead of UTC and Kolkata five and a half, so an offset left in the result would
        // miss 90 s by far. The fixture restores TZ afterwards.
        setTimeZone(zone);
        auto model = videoModel(180, 1, {"A"}, [](int, int i) { return 30.0 + i * 0.01; });
        auto chart = shownChart(model.get());
        chart->setDuration(179);
        chart->viewer()->setViewPortWidth(1);
        settle(*chart);
        QSignalSpy jump(chart.get(), &VideoPlayChart::signalJumpToFrame);
        XYChart* drawn = chart->chart();
        ASSERT_NE(drawn, nullptr);
        // Takes the pixel from the drawn chart's own axis, so the test depends on no fixed plot
        // width. The 10 pixels below the top edge keep the point inside the plot area.
        const QPoint pos(drawn->getXCoor(SourceDataModel::chartTime(videoMs(90))), drawn->getPlotArea()->getTopY() + 10);
        QMouseEvent move(QEvent::MouseMove, pos, chart->viewer()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(chart->viewer(), &move);
        QTest::mouseClick(chart->viewer(), Qt::LeftButton, Qt::NoModifier, pos);
        ASSERT_EQ(jump.count(), 1);
        // 179 s over fewer than 900 pixels is about 0.2 s a pixel, coarser than the tolerance. A
        // result tied to the one-second samples meets it; the bare time of the pixel need not.
        EXPECT_NEAR(jump.at(0).at(0).toDouble(), 90.0, 0.05);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(chart->viewer(), &leave);
    }
}

TEST_F(VideoPlayChartTest, FrameLineFollowsTheMarkedFrame)
{
    auto model = videoModel(300, 25, {"A"}, [](int, int i) { return 30.0 + (i % 50) * 0.1; });
    auto chart = shownChart(model.get());
    chart->setDuration(12);
    settle(*chart);
    ASSERT_NE(chart->chart(), nullptr);
    // Frame 120 lies at 4.8 s. Its pixel is read once and compared again further down, which holds
    // because nothing in between changes the visible range or the size.
    const int px120 = chart->chart()->getXCoor(model->commonTimes()[120]);

    chart->setTrackValues(true, 120);
    auto lines = shapes(*chart, "vline");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x, px120);
    EXPECT_EQ(lines[0].colour, 0x888888);

    chart->setTrackValues(false, 120);
    EXPECT_TRUE(shapes(*chart, "vline").empty());

    // Over the plot area: the dashed track line and the frame line (whatever the flag says).
    const QPoint pos(chart->chart()->getXCoor(model->commonTimes()[200]), chart->chart()->getPlotArea()->getTopY() + 5);
    // sendEvent delivers the event before it returns, so an event on the stack is enough. No
    // button is held: this is hovering, which sets the track index to the frame under the pointer.
    QMouseEvent move(QEvent::MouseMove, pos, chart->viewer()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(chart->viewer(), &move);
    lines = shapes(*chart, "vline");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].colour, 0x888888); // dashed
    EXPECT_EQ(lines[1].x, px120);
    EXPECT_EQ(lines[1].colour, 0x888888);
    EXPECT_EQ(chart->trackIndex(), 200);
    QSignalSpy released(chart.get(), &VideoPlayChart::signalMouseRelease);
    // The press goes straight to the chart widget, not to the viewer that covers this point. The
    // signal carries the frame tracked by the last hover, 200, not one worked out from the
    // position (5, 5).
    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released.at(0).at(0).toInt(), 200);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart->viewer(), &leave);

    // Beyond the largest shown count: no line.
    chart->setTrackValues(true, 301);
    EXPECT_TRUE(shapes(*chart, "vline").empty());
    model->setSampleCount(100);
    // 120 is above the new sample count of 100 but below the 300 values still counted for the
    // series, and it is the latter that limits the line.
    chart->setTrackValues(true, 120);
    EXPECT_EQ(shapes(*chart, "vline").size(), 1u); // counts stay at 300
}

TEST_F(VideoPlayChartTest, FullRangeUpdatesWhenItChangedOrFitsTheDuration)
{
    auto model = videoModel(101, 1, {"A"}, [](int, int) { return 30.0; }); // 100 s
    VideoPlayChart chart;
    chart.setDataModel(model.get());
    std::vector<std::pair<bool, bool>> calls;
    // Records both flags while the signal is being delivered, so the list tells how often an
    // update was asked for and also what it asked to redraw.
    QObject::connect(chart.viewer(), &QChartViewer::viewPortChanged, &chart, [&] {
        calls.push_back({chart.viewer()->needUpdateChart(), chart.viewer()->needUpdateImageMap()});
    });
    // 101 samples one second apart span 100 s, and the difference of 0.0005 counts as equal. That
    // is why the second updateFullRange still signals although the range is unchanged.
    chart.setDuration(100.0005); // equal within 0.001
    chart.updateFullRange();
    chart.updateFullRange(); // unchanged, still equal to the duration
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], std::make_pair(true, true));
    calls.clear();
    chart.setDuration(50); // a longer span
    chart.updateFullRange(); // the range changes once
    chart.updateFullRange(); // no change: nothing
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(VideoPlayChartTest, ArrowsShiftByHalfTheWidth)
{
    auto model = videoModel(60, 1, {"A"}, [](int, int) { return 30.0; });
    auto chart = shownChart(model.get());
    chart->viewer()->setViewPortWidth(0.2);
    // Half of the width 0.2 is 0.1, so from 0.4 the left arrow goes to 0.3 and the right one to
    // 0.5. The position is set back before each click to keep the steps independent.
    chart->viewer()->setViewPortLeft(0.4);
    chart->leftButton()->click();
    EXPECT_NEAR(chart->viewer()->getViewPortLeft(), 0.3, 1e-12);
    chart->viewer()->setViewPortLeft(0.4);
    chart->rightButton()->click();
    EXPECT_NEAR(chart->viewer()->getViewPortLeft(), 0.5, 1e-12);
    // Inside the viewer's viewport-changed event the arrows do nothing.
    QMetaObject::Connection link =
        QObject::connect(chart->viewer(), &QChartViewer::viewPortChanged, chart.get(), [&] { chart->rightButton()->click(); });
    chart->viewer()->setViewPortLeft(0.4);
    // Emits viewPortChanged even with both flags false, and the connected lambda clicks the arrow
    // from inside that signal. Had the click shifted the view, the left edge would end at 0.5.
    chart->viewer()->updateViewPort(false, false);
    QObject::disconnect(link);
    EXPECT_NEAR(chart->viewer()->getViewPortLeft(), 0.4, 1e-12);
}

TEST_F(VideoPlayChartTest, PostedRedrawsKeepTheNewestPerChartAndSkipDeletedCharts)
{
    auto model = videoModel(100, 25, {"A"}, [](int, int i) { return 30.0 + i * 0.01; });
    auto first = shownChart(model.get());
    auto second = shownChart(model.get());
    Chart::TestControl::setRecording(true);
    // Tells the drawings apart by the plot area each one sets: the main chart starts at 40,20 and
    // the overview at 0,0. Each such recorded call stands for one drawing.
    const auto redraws = [] {
        int count = 0;
        for (const QString& call : Chart::TestControl::calls())
            count += call.startsWith(QLatin1String("setPlotArea 40,20"));
        return count;
    };
    const auto overviews = [] {
        int count = 0;
        for (const QString& call : Chart::TestControl::calls())
            count += call.startsWith(QLatin1String("setPlotArea 0,0"));
        return count;
    };
    Chart::TestControl::reset();
    Chart::TestControl::setRecording(true);
    // No event runs between these ten calls, so all the requests are pending together and must
    // collapse into one redraw of the chart and one of the overview.
    for (int i = 0; i < 10; ++i)
        first->scheduleUpdate();
    ASSERT_TRUE(CoreFixtures::waitUntil([&] { return redraws() >= 1 && overviews() >= 1; }));
    // Everything posted so far has run: a second redraw would have come by now.
    ASSERT_TRUE(PostedWaits::drainPosts());
    EXPECT_EQ(redraws(), 1);
    EXPECT_EQ(overviews(), 1);

    // Two charts scheduled together both redraw.
    Chart::TestControl::reset();
    Chart::TestControl::setRecording(true);
    // Guards against collapsing across charts: if one pending request were kept for all of them,
    // the second call would replace the first and the count would stay at 1.
    first->scheduleUpdate();
    second->scheduleUpdate();
    ASSERT_TRUE(CoreFixtures::waitUntil([&] { return redraws() >= 2; }));
    EXPECT_EQ(overviews(), 2);

    // A chart deleted with a redraw pending: nothing runs.
    Chart::TestControl::reset();
    Chart::TestControl::setRecording(true);
    second->scheduleUpdate();
    // Destroys the chart before the event loop can reach its request. The request of the first
    // chart is made later, so its redraw shows that the queue has moved past the deleted one.
    second.reset();
    first->scheduleUpdate();
    ASSERT_TRUE(CoreFixtures::waitUntil([&] { return redraws() >= 1; }));
    // Everything posted so far has run: a second redraw would have come by now.
    ASSERT_TRUE(PostedWaits::drainPosts());
    EXPECT_EQ(redraws(), 1);
    // Recording belongs to the whole chart kit, not to one chart, so it is switched off here lest
    // later drawings go on being recorded.
    Chart::TestControl::setRecording(false);
}

TEST_F(VideoPlayChartTest, MissingSamplesAreBridgedByADashedLineInTheSeriesColour)
{
    // Frames 100..112 (0.5 s at 25 Hz) carry no value.
    auto model = videoModel(300, 25, {"A"}, [](int, int i) { return i >= 100 && i < 113 ? Chart::NoValue : 30.0; });
    auto chart = shownChart(model.get());
    chart->setDuration(12);
    // Recording covers just this redraw, so the dash colour found below cannot stem from the
    // drawing that shownChart caused.
    Chart::TestControl::setRecording(true);
    settle(*chart);
    Chart::TestControl::setRecording(false);
    const auto d = Chart::TestControl::describe(chart->chart());
    ASSERT_EQ(d.layers.size(), 2u); // the placeholder's and A's
    EXPECT_NE(d.layers[1].gapColour, static_cast<int>(Chart::Transparent));
    EXPECT_TRUE(Chart::TestControl::calls().contains(QStringLiteral("dashLineColor 26bdeb 505")));
    EXPECT_EQ(d.layers[1].dataSets[0].colour, 0x26BDEB);
}

TEST_F(VideoPlayChartTest, OverviewSpansTheWholeTimeBaseWhileCurvesAreWrittenInPart)
{
    // 100 frames at 25 Hz; only frames 0..39 carry values so far (the curve's lists hold 40).
    SourceDataModel model(100);
    std::vector<double> times;
    for (int i = 0; i < 100; ++i)
        times.push_back(static_cast<double>(videoMs(i / 25.0)));
    model.appendSamples(times);
    model.registerRule("A");
    std::map<int64_t, int> indexes;
    std::map<int64_t, SampleRecord> samples;
    for (int i = 0; i < 40; ++i) {
        const int64_t ms = static_cast<int64_t>(times[static_cast<size_t>(i)]);
        // Both maps use the stamp as key: one gives the frame's position in the time base, the
        // other its values, so each stamp needs an entry in both.
        indexes[ms] = i;
        samples[ms] = SampleRecord{{"A+0", 30.0 + (i % 7) * 0.5}};
    }
    model.appendSamplesAt(indexes, samples);
    ASSERT_EQ(model.seriesValues().at("A+0").size(), 40u);
    auto chart = shownChart(&model);
    chart->drawViewPortControl();
    XYChart* overview = chart->overviewChart();
    ASSERT_NE(overview, nullptr);
    // Looks the curve up by its data name, since the overview may hold other layers and the place
    // of a curve among them is not fixed here.
    const Layer* curve = nullptr;
    for (int z = 0; z < overview->getLayerCount(); ++z)
        if (std::strcmp(overview->getLayerByZ(z)->getDataSetByZ(0)->getDataName(), "A+0") == 0)
            curve = overview->getLayerByZ(z);
    ASSERT_NE(curve, nullptr);
    // As drawn from full-length lists: every time of the base, no value after the written ones.
    ASSERT_EQ(curve->pointCount(), 100);
    const std::vector<double>& values = curve->getDataSetByZ(0)->data();
    ASSERT_EQ(values.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(curve->xAt(i), model.commonTimes()[static_cast<size_t>(i)]) << i;
        // Frame 10 gives 30.0 + 3 * 0.5 = 31.5, as 10 % 7 is 3. From frame 40 on the list is
        // padded with NoValue, which keeps the curve from shrinking to the part written so far.
        EXPECT_EQ(values[static_cast<size_t>(i)], i < 40 ? 30.0 + (i % 7) * 0.5 : Chart::NoValue) << i;
    }
}

TEST_F(VideoPlayChartTest, OverviewIsDrawnAgainOnlyWhenWhatItShowsChanged)
{
    const std::string key = makeSeriesKey("A", 0);
    struct Case {
        const char* change;
        std::function<void(SourceDataModel&, VideoPlayChart&)> apply;
        bool drawn;
    };
    // Each entry changes one thing that the overview depends on, apart from the first, which shows
    // that a repeated call alone draws nothing. The lambdas hold the key by reference, so it has
    // to be declared before them.
    const std::vector<Case> cases = {
        {"nothing", [](SourceDataModel&, VideoPlayChart&) {}, false},
        {"the values (another unit)",
         [](SourceDataModel& m, VideoPlayChart&) { m.setUnit(SourceDataModel::ChartFahrenheit); }, true},
        {"a colour", [&](SourceDataModel& m, VideoPlayChart&) { m.setSeriesColour(key, 0x123456); }, true},
        {"a curve hidden", [&](SourceDataModel& m, VideoPlayChart&) { m.setSeriesShown(key, false); }, true},
        {"the full range",
         [](SourceDataModel&, VideoPlayChart& c) { c.viewer()->updateFullRangeH("x", 0, 1e9, 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto model = videoModel(100, 25, {"A"}, [](int, int i) { return 30.0 + i * 0.01; });
        auto chart = shownChart(model.get());
        chart->drawViewPortControl();
        XYChart* before = chart->overviewChart();
        ASSERT_NE(before, nullptr);
        // Taken after the first drawing, so the comparison below sees just what the second
        // drawViewPortControl renders.
        const int renders = Chart::TestControl::renderCount();
        c.apply(*model, *chart);
        chart->drawViewPortControl();
        EXPECT_EQ(Chart::TestControl::renderCount() > renders, c.drawn);
        // A redraw makes a new chart object and a skipped one keeps the old, so the pointer must
        // agree with the render count. In both cases the control has to show the current object.
        EXPECT_EQ(chart->overviewChart() != before, c.drawn);
        EXPECT_EQ(chart->viewPortControl()->getChart(), chart->overviewChart());
    }
}

} // namespace
