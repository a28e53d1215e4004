// The chart kit's model and renderer: searches, label formats, colours, read-backs, layers,
// axes, mark-up text and PNG output, checked on the pictures it draws.
#include "chartkit_test.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <memory>
#include <random>

using namespace chartkit_test;

namespace {

class ChartKitTest : public ::testing::Test {
protected:
    void SetUp() override { Chart::TestControl::reset(); }
    void TearDown() override { Chart::TestControl::reset(); }
};

// An exact-size heap copy, so reading past n trips the address sanitizer.
std::unique_ptr<double[]> exact(std::initializer_list<double> v)
{
    std::unique_ptr<double[]> a(new double[v.size()]);
    std::copy(v.begin(), v.end(), a.get());
    return a;
}

double localTime(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s)).toSecsSinceEpoch();
}

}  // namespace

TEST_F(ChartKitTest, BSearchGivesFractionalIndexReadingOnlyNEntries)
{
    struct Row {
        std::initializer_list<double> a;
        double x, expected;
    };
    const Row rows[] = {
        {{1, 2, 4, 8}, 0.5, 0}, {{1, 2, 4, 8}, 3, 1.5}, {{1, 2, 4, 8}, 8, 3},
        {{1, 2, 4, 8}, 9, 3},   {{1, 1, 2}, 1, 0},      {{1, 2, 4, 8}, 1, 0},
        {{1, 2, 4, 8}, 6, 2.5}, {{5}, 7, 0},
    };
    for (const Row& r : rows) {
        auto a = exact(r.a);
        EXPECT_DOUBLE_EQ(Chart::bSearch(a.get(), static_cast<int>(r.a.size()), r.x), r.expected) << r.x;
    }
    EXPECT_EQ(Chart::bSearch(nullptr, 0, 3), 0);
    auto a = exact({1, 2});
    EXPECT_EQ(Chart::bSearch(a.get(), 0, 3), 0);
    EXPECT_EQ(Chart::bSearch(a.get(), -2, 3), 0);
}

TEST_F(ChartKitTest, TimeLabelsUseLocalTimeAndRiseAcrossDaylightSaving)
{
    {
        TimeZone tz("Europe/Berlin");
        XYChart c(100, 100);
        const double t = localTime(2022, 1, 1, 0, 1, 30);
        EXPECT_EQ(Chart::chartTime2(static_cast<int>(t)), t);
        EXPECT_EQ(c.formatValue(t, "{value|hh:nn:ss}"), "00:01:30");
        EXPECT_EQ(c.formatValue(t + 0.1234, "{value|hh:nn:ss.fff}"), "00:01:30.123");
        EXPECT_EQ(c.formatValue(t + 0.1234, "{value|ss.ff}"), "30.12");
        EXPECT_EQ(c.xAxis()->getFormattedLabel(t + 0.1234, "hh:nn:ss:ff"), "00:01:30:12");
        EXPECT_EQ(c.formatValue(t, "{value|mmm dd yyyy}"), "Jan 01 2022");

        // Autumn night: clocks go back at 03:00 CEST, 02:30 shows twice.
        const int start = QDateTime(QDate(2022, 10, 30), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        double previous = -1;
        int entries = 0;
        QString last;
        for (int s = start; s < start + 3 * 3600; ++s) {
            const double t2 = Chart::chartTime2(s);
            ASSERT_GT(t2, previous);
            previous = t2;
            const QString label = c.formatValue(t2, "{value|hh:nn}");
            if (label == "02:30" && last != "02:30")
                ++entries;
            last = label;
        }
        EXPECT_EQ(entries, 2);
    }
    {
        TimeZone tz("Asia/Kolkata");
        XYChart c(900, 200);
        c.setPlotArea(50, 20, 800, 150);
        const double t0 = localTime(2022, 3, 1, 3, 17, 0);
        double xs[] = {t0, t0 + 36000};
        double ys[] = {1, 2};
        c.addLineLayer(DoubleArray(ys, 2))->setXData(DoubleArray(xs, 2));
        c.xAxis()->setDateScale(t0, t0 + 36000);
        c.xAxis()->setLabelFormat("{value|hh:nn}");
        const auto d = Chart::TestControl::describe(&c);
        EXPECT_DOUBLE_EQ(d.xAxis.increment, 3600);
        ASSERT_GE(d.xAxis.ticks.size(), 9u);
        for (const auto& t : d.xAxis.ticks)
            EXPECT_TRUE(t.label.endsWith(":00")) << t.label.toStdString();
    }
}

TEST_F(ChartKitTest, FormatValueTable)
{
    XYChart c(100, 100);
    struct Row {
        double v;
        const char* format;
        const char* expected;
    };
    const Row rows[] = {
        {25.314, "{value|2}", "25.31"}, {25.314, "{value|1}", "25.3"},   {25.314, "{value|2.}", "25.31"},
        {100, "{value}", "100"},        {33.333333, "{value}", "33.3333"}, {-0.0001, "{value|1}", "0.0"},
        {5, "{value|", "{value|"},      {5, "<*font", "<*font"},         {7, "T={value|0} K", "T=7 K"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(c.formatValue(r.v, r.format), r.expected) << r.format;
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(c.formatValue(25.314, "{value|2}"), "25.31");
    QLocale::setDefault(old);
}

TEST_F(ChartKitTest, ColoursOnPixels)
{
    {  // a transparent line leaves the background
        XYChart c(200, 100);
        c.setPlotArea(10, 10, 180, 80, Chart::Transparent, -1, Chart::Transparent, Chart::Transparent);
        double ys[] = {1, 1};
        c.addLineLayer(DoubleArray(ys, 2), Chart::Transparent)->setLineWidth(5);
        const QImage img = c.makeImage();
        const int y = c.getYCoor(1);
        for (int x = 20; x < 190; x += 7)
            EXPECT_TRUE(near(at(img, x, y), Qt::white)) << x;
    }
    {  // translucent fill, palette background
        XYChart c(200, 100, 0x66FFFFFF);
        const QImage img = c.makeImage();
        EXPECT_EQ(at(img, 5, 5).alpha(), 153);
        EXPECT_EQ(at(img, 5, 5).red(), 255);
        XYChart d(200, 100);
        EXPECT_TRUE(near(at(d.makeImage(), 5, 5), Qt::white));
    }
    {  // palette text colour, another chart's dash colour, a dashed vertical line
        XYChart c(200, 100), other(200, 100);
        DrawArea* area = c.initDynamicLayer();
        area->text("WWW", "", 14, 10, 10, Chart::TextColor, 7);
        int darkest = 255;
        for (int y = 10; y < 40; ++y)
            for (int x = 10; x < 60; ++x)
                if (at(area->image(), x, y).alpha() == 255)
                    darkest = std::min(darkest, at(area->image(), x, y).red());
        EXPECT_EQ(darkest, 0);

        area->vline(0, 99, 150, other.dashLineColor(0xFF0000, 0x0102));
        for (int y = 0; y < 100; ++y)
            ASSERT_EQ(at(area->image(), 150, y).alpha(), 0);
        area->vline(10, 90, 120, c.dashLineColor(0x888888, 0x0102));
        const auto r = runs(10, 90, [&](int y) { return near(at(area->image(), 120, y), QColor(0x88, 0x88, 0x88)); });
        ASSERT_GE(r.size(), 20u);
        for (size_t i = 0; i + 1 < r.size(); ++i)
            EXPECT_EQ(r[i], i % 2 == 0 ? 2 : -1) << i;
    }
}

namespace {

// 400 x 300, plot (50, 30, 300, 200), x data 0..99, values with a gap at 40..49 when asked.
struct ReadBackChart {
    explicit ReadBackChart(bool gap)
    {
        for (int i = 0; i < 100; ++i) {
            xs[i] = i;
            ys[i] = gap ? (i >= 40 && i < 50 ? Chart::NoValue : 10) : std::sin(i / 10.0) * 10;
        }
        chart.setPlotArea(50, 30, 300, 200, 0xFFFFFF, -1, Chart::Transparent, Chart::Transparent);
        layer = chart.addLineLayer(DoubleArray(ys, 100), 0x000000, "s");
        layer->setXData(DoubleArray(xs, 100));
    }
    double xs[100], ys[100];
    XYChart chart{400, 300};
    LineLayer* layer;
};

}  // namespace

TEST_F(ChartKitTest, ReadBacksMapDataOntoThePlotArea)
{
    ReadBackChart r(false);
    XYChart& c = r.chart;
    EXPECT_EQ(c.getXCoor(0), c.getPlotArea()->getLeftX());
    EXPECT_EQ(c.getXCoor(99), c.getPlotArea()->getRightX());
    EXPECT_EQ(r.layer->getXIndexOf(c.getNearestXValue(c.getXCoor(37.2))), 37);
    EXPECT_EQ(r.layer->getXIndexOf(37.5), -1);
    EXPECT_EQ(r.layer->getXIndexOf(37.5, 0.5), 37);
    DataSet* s = r.layer->getDataSetByZ(0);
    EXPECT_EQ(s->getPosition(-1), Chart::NoValue);
    EXPECT_EQ(s->getPosition(100), Chart::NoValue);
    EXPECT_EQ(s->getValue(100), Chart::NoValue);
    EXPECT_EQ(r.layer->getDataSetByZ(1), nullptr);
    EXPECT_EQ(c.getLayerByZ(1), nullptr);
    EXPECT_STREQ(s->getDataName(), "s");
    EXPECT_EQ(s->getUseYAxis(), c.yAxis());
    EXPECT_EQ(c.getYCoor(Chart::NoValue), -1);
    // The kit copied the caller's arrays.
    r.xs[37] = 1000;
    r.ys[37] = 1000;
    EXPECT_EQ(r.layer->getXIndexOf(37), 37);
    EXPECT_DOUBLE_EQ(s->getValue(37), std::sin(3.7) * 10);
    // Nearest x: ties go to the smaller value; pixels left of the plot snap to the first.
    EXPECT_EQ(c.getNearestXValue(0), 0);
    EXPECT_NEAR(c.getXValue(c.getXCoor(50)), 50, 0.5);
}

TEST_F(ChartKitTest, MissingPointsBreakTheLineOrJoinWithTheGapColour)
{
    for (bool withGap : {false, true}) {
        ReadBackChart r(true);
        if (withGap)
            r.layer->setGapColor(r.chart.dashLineColor(0x000000, 0x0505));
        const QImage img = r.chart.makeImage();
        const int x39 = r.chart.getXCoor(39), x50 = r.chart.getXCoor(50), y = r.chart.getYCoor(10);
        auto lit = [&](int x) { return at(img, x, y).red() < 128; };
        if (!withGap) {
            for (int x = x39 + 2; x <= x50 - 2; ++x)
                for (int yy = 30; yy < 229; ++yy)
                    ASSERT_TRUE(near(at(img, x, yy), Qt::white)) << x << "," << yy;
        } else {
            const auto rs = runs(x39 + 1, x50 - 1, lit);
            ASSERT_GE(rs.size(), 3u);
            for (size_t i = 1; i + 1 < rs.size(); ++i)
                EXPECT_EQ(std::abs(rs[i]), 5) << i;
        }
    }
}

TEST_F(ChartKitTest, FastLineModeKeepsEachColumnsLowestAndHighestPoint)
{
    // 216,000 points in 900 columns: random walks (steep and, with small steps and a slow
    // swing, shallow), white noise filling most of each column, and a walk with every 1000th
    // point missing; pens of one to three pixels. A dense line is drawn one span per pixel
    // column: the pixels of every column's lowest and highest point are drawn, and nothing is
    // drawn in a column further than the pen from the points of it and the two columns on
    // either side.
    struct Case {
        const char* name;
        unsigned seed;
        double step, swing, noise;
        int width;
        bool gaps;
    };
    const Case cases[] = {
        {"walk", 7, 1, 0, 0, 2, false},
        {"shallow walk", 5, 0.02, 40, 0, 3, false},
        {"noise", 9, 0, 0, 1, 2, false},
        {"walk with gaps", 11, 1, 0, 0, 2, true},
        {"hairline walk", 3, 1, 0, 0, 1, false},
    };
    const int n = 216000;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        std::vector<double> xs(n), ys(n);
        std::mt19937 rng(t.seed);
        std::normal_distribution<double> gauss(0, 1);
        double v = 0;
        for (int i = 0; i < n; ++i) {
            xs[i] = i;
            v += t.step * gauss(rng);
            ys[i] = t.gaps && i % 1000 == 999 ? Chart::NoValue : v + t.swing * std::sin(i * 3e-5) + t.noise * gauss(rng);
        }
        XYChart c(1000, 260);
        c.setPlotArea(50, 30, 900, 200, 0xFFFFFF, -1, Chart::Transparent, Chart::Transparent);
        LineLayer* l = c.addLineLayer(DoubleArray(ys.data(), n), 0x000000);
        l->setXData(DoubleArray(xs.data(), n));
        l->setFastLineMode(true);
        l->setLineWidth(t.width);
        const QImage img = c.makeImage();
        // The same chart with the line in the background colour: the axes' own pixels.
        XYChart bare(1000, 260);
        bare.setPlotArea(50, 30, 900, 200, 0xFFFFFF, -1, Chart::Transparent, Chart::Transparent);
        bare.addLineLayer(DoubleArray(ys.data(), n), 0xFFFFFF)->setXData(DoubleArray(xs.data(), n));
        const QImage axes = bare.makeImage();
        // Each pixel column's lowest and highest pixel row of a point.
        std::vector<int> top(1000, INT_MAX), bottom(1000, INT_MIN);
        for (int i = 0; i < n; ++i) {
            if (ys[i] >= Chart::NoValue)
                continue;
            const int x = c.getXCoor(xs[i]), y = c.getYCoor(ys[i]);
            ASSERT_TRUE(x >= 0 && x < 1000) << i;
            top[x] = std::min(top[x], y);
            bottom[x] = std::max(bottom[x], y);
        }
        int columns = 0;
        for (int x = 51; x < 949; ++x) {
            if (top[x] == INT_MAX)
                continue;
            ++columns;
            ASSERT_LT(at(img, x, top[x]).red(), 128) << x << "," << top[x];
            ASSERT_LT(at(img, x, bottom[x]).red(), 128) << x << "," << bottom[x];
            int reachTop = top[x], reachBottom = bottom[x];
            // A join into a neighbour crosses it at up to the next column's extremes.
            for (int k : {x - 2, x - 1, x + 1, x + 2})
                if (top[k] != INT_MAX) {
                    reachTop = std::min(reachTop, top[k]);
                    reachBottom = std::max(reachBottom, bottom[k]);
                }
            for (int y = 30; y < 230; ++y)
                if ((y < reachTop - t.width || y > reachBottom + t.width) && at(axes, x, y).red() >= 250)
                    ASSERT_GE(at(img, x, y).red(), 250) << x << "," << y;
        }
        EXPECT_GE(columns, 890);
    }
}

TEST_F(ChartKitTest, FastLinesOfOnePointPerColumnOrFewerDrawAsEveryPointStroked)
{
    // A line of one point per pixel column, and sparser ones (with and without missing
    // points), draws the same picture, to the bit, in fast line mode as stroked point by point.
    struct Case {
        const char* name;
        int points;
        bool gaps;
    };
    const Case cases[] = {{"one per column", 900, false}, {"one per column with gaps", 900, true},
                          {"one per three columns", 300, false}, {"a few", 12, false}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        std::vector<double> xs(size_t(t.points)), ys(size_t(t.points));
        std::mt19937 rng(17);
        std::normal_distribution<double> gauss(0, 1);
        double v = 0;
        for (int i = 0; i < t.points; ++i) {
            xs[size_t(i)] = i;
            v += 3 * gauss(rng);
            ys[size_t(i)] = t.gaps && i % 97 == 50 ? Chart::NoValue : v;
        }
        QImage pictures[2];
        for (int fast = 0; fast < 2; ++fast) {
            XYChart c(1000, 260);
            c.setPlotArea(50, 30, 900, 200, 0xFFFFFF, -1, Chart::Transparent, Chart::Transparent);
            LineLayer* l = c.addLineLayer(DoubleArray(ys.data(), t.points), 0x000000);
            l->setXData(DoubleArray(xs.data(), t.points));
            l->setFastLineMode(fast == 1);
            l->setLineWidth(2);
            pictures[fast] = c.makeImage();
        }
        EXPECT_TRUE(pictures[0] == pictures[1]);
        int dark = 0;
        for (int x = 60; x < 940; x += 10)
            for (int y = 30; y < 230; ++y)
                dark += at(pictures[1], x, y).red() < 128 ? 1 : 0;
        EXPECT_GT(dark, 80);
    }
}

TEST_F(ChartKitTest, FastLinesDrawTheSameWhateverGivesTheXValues)
{
    // x given as data, as an even spread (setXData(lo, hi)) or as the indexes: the same x
    // values draw the same picture, to the bit, also on a scale narrower than the data (the
    // line runs past both sides of the plot) and over missing points with a gap colour.
    const int n = 40000;
    std::vector<double> ys(n), indexes(n), spread(n);
    std::mt19937 rng(29);
    std::normal_distribution<double> gauss(0, 1);
    double v = 0;
    const double lo = 100, hi = 5000;
    for (int i = 0; i < n; ++i) {
        v += gauss(rng);
        ys[i] = i % 997 == 500 ? Chart::NoValue : v;
        indexes[i] = i;
        spread[i] = lo + (hi - lo) * i / (n - 1);
    }
    enum XSource { Data, Even, Index };
    auto draw = [&](XSource source, const std::vector<double>& xs, double scaleLo, double scaleHi) {
        XYChart c(1000, 260);
        c.setPlotArea(50, 30, 900, 200, 0xFFFFFF, -1, Chart::Transparent, Chart::Transparent);
        LineLayer* l = c.addLineLayer(DoubleArray(ys.data(), n), 0x000000);
        if (source == Data)
            l->setXData(DoubleArray(xs.data(), n));
        else if (source == Even)
            l->setXData(lo, hi);
        l->setGapColor(c.dashLineColor(0xFF0000, 0x0505));
        if (scaleLo != scaleHi)
            c.xAxis()->setDateScale(scaleLo, scaleHi);
        l->setFastLineMode(true);
        l->setLineWidth(2);
        return c.makeImage();
    };
    for (const auto& scale : {std::make_pair(0.0, 0.0), std::make_pair(1300.0, 2100.0)}) {
        SCOPED_TRACE(scale.first);
        const QImage even = draw(Even, spread, scale.first, scale.second);
        EXPECT_TRUE(even == draw(Data, spread, scale.first, scale.second));
        const double indexLo = scale.first == scale.second ? 0 : (scale.first - lo) / (hi - lo) * (n - 1);
        const double indexHi = scale.first == scale.second ? 0 : (scale.second - lo) / (hi - lo) * (n - 1);
        const QImage byIndex = draw(Index, indexes, indexLo, indexHi);
        EXPECT_TRUE(byIndex == draw(Data, indexes, indexLo, indexHi));
        // Something was drawn: dark line pixels inside the plot.
        int dark = 0;
        for (int x = 60; x < 940; x += 10)
            for (int y = 30; y < 230; ++y)
                dark += at(even, x, y).red() < 128 ? 1 : 0;
        EXPECT_GT(dark, 88);
    }
}

TEST_F(ChartKitTest, FastLinesOfAscendingXDrawAsFoundPointByPoint)
{
    // Ascending x let a dense line find each pixel column's points as one slice. The same line
    // with its last x missing (which only ends it one point early) is found point by point: the
    // two draw the same picture, to the bit, for dense, medium and sparse lines, rows that many
    // points share (steps and values too close to tell apart on the picture), missing y (also
    // NaN), short runs between missing points that stay inside one column (stroked through
    // their kept points), repeated and unevenly spaced x, and a scale narrower than the data.
    // x that fall back once go point by point on both sides.
    enum Shape { Walk, Steps, Flat, Noise };
    struct Case {
        const char* name;
        int points;
        Shape shape;
        int gapEvery;     // a missing y every so many points (0: none)
        bool uneven;      // x advance by random amounts, some by 0
        bool narrow;      // the scale shows the middle third only
        int fallBackAt;   // an x below the one before it here (0: none)
        int width;
    };
    const Case cases[] = {
        {"dense walk", 216000, Walk, 0, false, false, 0, 2},
        {"dense walk with gaps", 216000, Walk, 997, false, false, 0, 2},
        {"shared rows", 120000, Steps, 0, false, false, 0, 2},
        {"rows too close to tell apart", 60000, Flat, 0, false, false, 0, 1},
        {"uneven x with gaps", 90000, Noise, 61, true, false, 0, 3},
        {"narrow scale", 216000, Walk, 499, false, true, 0, 2},
        {"runs inside one column", 216000, Steps, 40, false, false, 0, 2},
        {"two points a column", 1800, Walk, 0, true, false, 0, 2},
        {"three points a column with gaps", 2700, Noise, 7, false, false, 0, 2},
        {"x falling back once", 50000, Walk, 0, false, false, 20000, 2},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const size_t n = static_cast<size_t>(t.points);
        std::vector<double> xs(n), ys(n);
        std::mt19937 rng(41);
        std::normal_distribution<double> gauss(0, 1);
        std::uniform_int_distribution<int> advance(0, 3);
        double v = 0, x = 0;
        for (size_t i = 0; i < n; ++i) {
            x += t.uneven ? advance(rng) : 1;
            xs[i] = x;
            v += gauss(rng);
            switch (t.shape) {
            case Walk: ys[i] = v; break;
            case Steps: ys[i] = std::round(v / 8) * 8; break;
            case Flat: ys[i] = i % 5000 == 0 ? double(i % 10000 ? 0 : 2000) : 1000 + double(i % 7) * 1e-11; break;
            case Noise: ys[i] = gauss(rng); break;
            }
            if (t.gapEvery > 0 && i % size_t(t.gapEvery) == size_t(t.gapEvery) / 2)
                ys[i] = i % 2 ? Chart::NoValue : std::nan("");
        }
        if (t.fallBackAt > 0)
            xs[size_t(t.fallBackAt)] = xs[size_t(t.fallBackAt) - 1] - 3000;
        ys[n - 1] = Chart::NoValue;
        const double lo = xs.front(), hi = xs[n - 2];
        const double scaleLo = t.narrow ? lo + (hi - lo) / 3 : lo, scaleHi = t.narrow ? hi - (hi - lo) / 3 : hi;
        auto draw = [&](const std::vector<double>& x) {
            XYChart c(1000, 260);
            c.setPlotArea(50, 30, 900, 200, 0xFFFFFF, -1, Chart::Transparent, Chart::Transparent);
            LineLayer* l = c.addLineLayer(DoubleArray(ys.data(), t.points), 0x000000);
            l->setXData(DoubleArray(x.data(), t.points));
            l->setGapColor(c.dashLineColor(0xFF0000, 0x0505));
            l->setFastLineMode(true);
            l->setLineWidth(t.width);
            c.xAxis()->setDateScale(scaleLo, scaleHi);
            return c.makeImage();
        };
        std::vector<double> lastMissing = xs;
        lastMissing[n - 1] = Chart::NoValue;
        const QImage bySlice = draw(xs);
        const QImage byPoint = draw(lastMissing);
        EXPECT_TRUE(bySlice == byPoint);
        int dark = 0;
        for (int px = 60; px < 940; px += 10)
            for (int py = 30; py < 230; ++py)
                dark += at(bySlice, px, py).red() < 128 ? 1 : 0;
        EXPECT_GT(dark, 88);
    }
}

TEST_F(ChartKitTest, LayersGivenOneXArrayReadTheValuesItHeldWhenGiven)
{
    // Layers given the same x array (a common time axis) draw as layers given copies of it. A
    // layer given that array after its values changed reads the new values, the layers given
    // it before keep the old ones, also when one of them is given other x values and long
    // arrays copied since reuse the memory it gave up.
    const int n = 40000;
    std::vector<double> xs(n), copy(n), other(n);
    std::vector<std::vector<double>> ys(3, std::vector<double>(n));
    std::mt19937 rng(3);
    std::normal_distribution<double> gauss(0, 1);
    for (int i = 0; i < n; ++i) {
        xs[size_t(i)] = copy[size_t(i)] = 100 + i;
        other[size_t(i)] = 5000 + 2 * i;
        for (auto& y : ys)
            y[size_t(i)] = (i ? y[size_t(i) - 1] : 0) + gauss(rng);
    }
    auto chart = [&](const std::vector<const std::vector<double>*>& xOf) {
        auto c = std::make_unique<XYChart>(1000, 260);
        c->setPlotArea(50, 30, 900, 200, 0xFFFFFF, -1, Chart::Transparent, Chart::Transparent);
        for (size_t k = 0; k < xOf.size(); ++k) {
            LineLayer* l = c->addLineLayer(DoubleArray(ys[k].data(), n), int(0x400000 * (k + 1)));
            l->setXData(DoubleArray(xOf[k]->data(), n));
            l->setFastLineMode(true);
        }
        return c;
    };
    auto shared = chart({&xs, &xs, &xs});
    EXPECT_TRUE(shared->makeImage() == chart({&xs, &copy, &xs})->makeImage());

    auto c = chart({&xs, &xs});
    for (double& x : xs)
        x += 1000;
    c->getLayerByZ(0)->setXData(DoubleArray(xs.data(), n));  // the new values
    LineLayer* third = c->addLineLayer(DoubleArray(ys[2].data(), n), 0x000000);
    third->setXData(DoubleArray(xs.data(), n));
    // The first layer's old copy now goes: the second still reads it.
    c->getLayerByZ(0)->setXData(DoubleArray(other.data(), n));
    std::vector<std::unique_ptr<XYChart>> fillers;
    for (int k = 0; k < 4; ++k)
        fillers.push_back(chart({&other, &other}));
    const auto d = Chart::TestControl::describe(c.get());
    ASSERT_EQ(d.layers.size(), 3u);
    EXPECT_EQ(d.layers[0].xFirst, 5000);
    EXPECT_EQ(d.layers[1].xFirst, 100);
    EXPECT_EQ(d.layers[1].xLast, 100 + n - 1);
    EXPECT_EQ(d.layers[2].xFirst, 1100);
    for (int i : {0, 777, n / 2, n - 1}) {
        EXPECT_EQ(c->getLayerByZ(1)->xAt(i), 100 + i);
        EXPECT_EQ(c->getLayerByZ(2)->xAt(i), 1100 + i);
    }
}

TEST_F(ChartKitTest, AxesSpanThePresentValuesWhereverTheOthersLie)
{
    // An axis spans the lowest and highest present value of long arrays: missing values
    // (NoValue and above), NaN and infinities are passed over wherever they lie, one alone or
    // many together, at the start, the end or across the blocks the arrays are read in; 0 and
    // -0 end a range too.
    struct Special {
        size_t at, count;
        double value;
    };
    struct Case {
        const char* name;
        double base;
        std::vector<Special> specials;
    };
    const double nan = std::nan(""), inf = HUGE_VAL;
    const Case cases[] = {
        {"plain", 50, {}},
        {"missing first and last", 50, {{0, 1, Chart::NoValue}, {4999, 1, Chart::NoValue}}},
        {"missing above the highest", -20, {{1000, 3, Chart::NoValue * 2}, {3001, 1, Chart::NoValue}}},
        {"NaN everywhere", 7, {{0, 2, nan}, {127, 3, nan}, {2048, 1, nan}, {4998, 2, nan}}},
        {"infinities", 7, {{513, 1, -inf}, {514, 1, inf}, {2600, 200, -inf}}},
        {"a missing run over many blocks", 300, {{100, 2000, Chart::NoValue}}},
        {"zero ends", 0, {{1234, 1, -0.0}}},
    };
    const size_t n = 5000;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        std::vector<double> xs(n), ys(n);
        std::mt19937 rng(5);
        std::uniform_real_distribution<double> spread(0, 10);
        for (size_t i = 0; i < n; ++i) {
            xs[i] = double(i);
            // The lowest and highest values sit in different blocks.
            ys[i] = t.base + (i == 333 ? -5 : i == 4100 ? 25 : spread(rng));
        }
        if (t.base == 0) {
            ys[333] = 0;
            for (size_t i = 0; i < n; ++i)
                ys[i] = i == 333 ? 0 : -std::fabs(ys[i]) - 1;
        }
        for (const Special& sp : t.specials)
            for (size_t k = 0; k < sp.count; ++k)
                ys[sp.at + k] = sp.value;
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (double y : ys)
            if (y < Chart::NoValue && y > -HUGE_VAL) {
                lo = std::min(lo, y);
                hi = std::max(hi, y);
            }
        XYChart c(400, 200);
        c.addLineLayer(DoubleArray(ys.data(), int(n)), 0x000000)->setXData(DoubleArray(xs.data(), int(n)));
        c.yAxis()->setRounding(false, false);
        c.yAxis()->setAutoScale(0, 0, 0);
        const auto d = Chart::TestControl::describe(&c);
        EXPECT_EQ(d.yAxis.lo, lo);
        EXPECT_EQ(d.yAxis.hi, hi);
    }
}

TEST_F(ChartKitTest, LongArraysReadBackExactlyAfterChartsComeAndGo)
{
    // Long arrays are copied into buffers that deleted charts left behind: each chart reads back
    // its own values and ranges its axes by them alone, also over fewer x values than y values.
    struct Case {
        int points, xPoints;
        double base;
    };
    const Case cases[] = {{200000, 200000, 1000}, {50000, 50000, -50}, {120000, 90000, 7}, {30000, 30000, 3}};
    std::vector<std::unique_ptr<XYChart>> kept;
    for (int round = 0; round < 2; ++round) {
        for (const Case& t : cases) {
            SCOPED_TRACE(t.points);
            std::vector<double> xs(static_cast<size_t>(t.xPoints)), ys(static_cast<size_t>(t.points));
            for (int i = 0; i < t.xPoints; ++i)
                xs[static_cast<size_t>(i)] = t.base + i;
            for (int i = 0; i < t.points; ++i)
                ys[static_cast<size_t>(i)] = i == 5 ? Chart::NoValue : t.base + (i % 1000) * 0.01 + (i >= t.xPoints ? 500 : 0);
            auto chart = std::make_unique<XYChart>(400, 200);
            LineLayer* l = chart->addLineLayer(DoubleArray(ys.data(), t.points), 0x000000);
            l->setXData(DoubleArray(xs.data(), t.xPoints));
            chart->yAxis()->setRounding(false, false);
            chart->yAxis()->setAutoScale(0, 0, 0);
            const auto d = Chart::TestControl::describe(chart.get());
            ASSERT_EQ(d.layers.size(), 1u);
            EXPECT_EQ(d.layers[0].xCount, t.xPoints);
            EXPECT_EQ(d.layers[0].xFirst, xs.front());
            EXPECT_EQ(d.layers[0].xLast, xs.back());
            EXPECT_EQ(d.layers[0].dataSets[0].count, t.points);
            EXPECT_EQ(l->getDataSetByZ(0)->data(), ys);
            EXPECT_DOUBLE_EQ(d.xAxis.lo, xs.front());
            EXPECT_DOUBLE_EQ(d.xAxis.hi, xs.back());
            EXPECT_DOUBLE_EQ(d.yAxis.lo, t.base);
            EXPECT_DOUBLE_EQ(d.yAxis.hi, t.base + 9.99);
            // Every other chart stays, the others hand their buffers back at once.
            if (kept.size() % 2 == 0)
                kept.push_back(std::move(chart));
            else
                kept.push_back(nullptr);
        }
    }
}

TEST_F(ChartKitTest, GradientBarsTouchAndMapToAreas)
{
    // The plot spans the width the gradients are computed for: 25 slots of 24 pixels from x 6.
    const int W = 614, H = 300, groups = 25;
    XYChart c(W, H, Chart::BackgroundColor, Chart::Transparent);
    c.setPlotArea(6, 30, W - 14, H - 90, 0x282B30, 0x282B30, Chart::Transparent, 0x3A3E46, Chart::Transparent);
    const int slot = (W - 14) / groups;
    const int palette[] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000};
    std::vector<int> colours;
    std::vector<double> bins;
    for (int i = 0; i < groups; ++i) {
        const int x0 = static_cast<int>(slot * 0.5 * 0.25 + i * slot + 6), x1 = static_cast<int>(slot * 0.25 * 0.5 + (i + 1) * slot + 6);
        std::vector<int> stops;
        for (int k = 0; k < 4; ++k) {
            stops.push_back(static_cast<int>(std::lround(k * 257.0 / 4)));
            stops.push_back(palette[k]);
        }
        colours.push_back(c.linearGradientColor(x0, 0, x1, 0, stops.data(), static_cast<int>(stops.size())));
        bins.push_back(5 + i % 4);
    }
    BarLayer* bars = c.addBarLayer(DoubleArray(bins.data(), groups), IntArray(colours.data(), groups));
    bars->setBarGap(-1.7E-100);
    c.yAxis()->setColors(Chart::Transparent, 0x999999, Chart::Transparent, Chart::Transparent);
    const QImage img = c.makeImage();
    const QString map = c.getHTMLImageMap("", "", "title='{value}'");
    const QRegularExpression area(QStringLiteral("<area shape=\"rect\" coords=\"(\\d+),(\\d+),(\\d+),(\\d+)\" title='([^']*)'>"));
    std::vector<QRect> rects;
    QStringList titles;
    for (auto it = area.globalMatch(map); it.hasNext();) {
        const auto m = it.next();
        rects.emplace_back(QPoint(m.captured(1).toInt(), m.captured(2).toInt()), QPoint(m.captured(3).toInt() - 1, m.captured(4).toInt() - 1));
        titles << m.captured(5);
    }
    ASSERT_EQ(rects.size(), 25u);
    EXPECT_FALSE(map.contains("href"));
    const QRect plot(6, 30, W - 14, H - 90);
    for (int i = 0; i < groups; ++i) {
        EXPECT_TRUE(plot.contains(rects[i])) << i;
        EXPECT_EQ(titles[i], QString::number(bins[i]));
        if (i > 0)
            EXPECT_EQ(rects[i].left(), rects[i - 1].right() + 1) << i;
    }
    EXPECT_TRUE(near(at(img, rects[0].left(), rects[0].bottom() - 2), QColor(0, 0, 255), 12));
    const int y = rects[0].bottom() - 2;
    for (int x = rects[0].left(); x <= rects[24].right(); ++x)
        ASSERT_FALSE(near(at(img, x, y), QColor(0x28, 0x2B, 0x30), 2)) << x;
    // The stops were handed over as recorded.
    Chart::TestControl::setRecording(true);
    const int stops[] = {0, 0xFF0000, 128, 0x00FF00};
    c.linearGradientColor(0, 0, 10, 0, stops, 4);
    EXPECT_TRUE(Chart::TestControl::calls().last().endsWith("0:ff0000 128:00ff00"));
}

TEST_F(ChartKitTest, AxisScalesAndFormats)
{
    {  // category labels with a label step
        XYChart c(600, 300);
        std::vector<QByteArray> texts;
        std::vector<const char*> ptrs;
        for (int i = 0; i < 25; ++i)
            texts.push_back(QByteArray::number(i) + "~" + QByteArray::number(i + 1));
        for (auto& t : texts)
            ptrs.push_back(t.constData());
        double v[25] = {};
        c.addBarLayer(DoubleArray(v, 25), 0x4D69F4);
        c.xAxis()->setLabels(StringArray(ptrs.data(), 25));
        c.xAxis()->setLabelStep(2, 1);
        const auto d = Chart::TestControl::describe(&c);
        EXPECT_EQ(d.xAxis.ticks.size(), 25u);
        EXPECT_EQ(std::count_if(d.xAxis.ticks.begin(), d.xAxis.ticks.end(), [](const auto& t) { return !t.label.isEmpty(); }), 13);
        EXPECT_EQ(d.xAxis.ticks[2].label, "2~3");
    }
    {  // date formats chosen by the increment
        TimeZone tz("UTC");
        struct Row {
            double span;
            const char* prefix;
        };
        for (const Row& r : {Row{36000, "A"}, Row{600, "B"}, Row{10, "C"}}) {
            XYChart c(900, 200);
            c.setPlotArea(50, 20, 800, 150);
            Axis* x = c.xAxis();
            x->setTickDensity(75);
            x->setFormatCondition("align", 3600);
            x->setLabelFormat("A{value|hh}");
            x->setFormatCondition("align", 60);
            x->setMultiFormat(Chart::StartOfHourFilter(), "<*font=bold*>B{value|hh:nn}", Chart::AllPassFilter(), "B{value|nn}");
            x->setFormatCondition("else");
            x->setLabelFormat("C{value|ss}");
            x->setDateScale(1.6e9, 1.6e9 + r.span);
            const auto d = Chart::TestControl::describe(&c);
            ASSERT_FALSE(d.xAxis.ticks.empty());
            for (const auto& t : d.xAxis.ticks)
                if (!t.label.isEmpty())
                    EXPECT_TRUE(t.label.contains(r.prefix)) << r.span << " " << t.label.toStdString();
        }
    }
    {  // nice ticks inside the plot
        XYChart c(400, 260);
        c.setPlotArea(50, 30, 300, 200);
        double ys[] = {25.31, 25.45, 25.38};
        c.addLineLayer(DoubleArray(ys, 3));
        c.yAxis()->setTickDensity(30);
        const auto d = Chart::TestControl::describe(&c);
        EXPECT_NEAR(d.yAxis.increment, 0.05, 1e-12);
        EXPECT_LE(d.yAxis.lo, 25.31);
        EXPECT_GE(d.yAxis.hi, 25.45);
        for (const auto& t : d.yAxis.ticks) {
            const int y = c.getYCoor(t.value);
            EXPECT_GE(y, 30);
            EXPECT_LE(y, 229);
        }
        EXPECT_EQ(d.yAxis.ticks.front().label, "25.3");
    }
    for (auto [lo, zero] : {std::pair<double, bool>{20, false}, {1, true}}) {
        XYChart c(400, 260);
        c.setPlotArea(50, 30, 300, 200);
        double ys[] = {lo, 30};
        c.addLineLayer(DoubleArray(ys, 2));
        c.yAxis()->setAutoScale(0.1, 0.1, 0.1);
        const auto d = Chart::TestControl::describe(&c);
        EXPECT_EQ(d.yAxis.lo == 0, zero) << lo << " " << d.yAxis.lo;
    }
}

// A time axis in the video curve's formats names its first label in full once: an axis
// that starts on a labelled hour shows it there, in bold, and the labels after it in short;
// an axis that starts between labels gives the full name to its first label.
TEST_F(ChartKitTest, TheFirstTimeLabelIsNamedInFullOnce)
{
    TimeZone tz("UTC");
    const struct {
        double from, to;
        double fullAt;
        const char* full;
    } cases[] = {
        {0, 30, 0, "<*font=bold*>00:00:00"},
        {2, 32, 5, "<*font=bold*>00:00:05"},
    };
    for (const auto& c : cases) {
        XYChart chart(500, 200);
        chart.setPlotArea(40, 20, 444, 159);
        Axis* x = chart.xAxis();
        x->setFormatCondition("align", 1);
        x->setMultiFormat(Chart::StartOfHourFilter(1, 0.05), "<*font=bold*>{value|hh:nn:ss}",
                          Chart::StartOfMinuteFilter(1, 0.05), "<*font=bold*>{value|nn:ss}", 1, true);
        x->setMultiFormat(Chart::AllPassFilter(1, 0.05), "{value|ss}", 1, true);
        x->setDateScale(c.from, c.to);
        const auto d = Chart::TestControl::describe(&chart);
        std::vector<std::pair<double, QString>> full, labelled;
        for (const auto& t : d.xAxis.ticks) {
            if (t.label.isEmpty())
                continue;
            labelled.push_back({t.value, t.label});
            if (t.label.startsWith(QLatin1String("<*font=bold*>")))
                full.push_back({t.value, t.label});
        }
        ASSERT_GE(labelled.size(), 3u) << c.from;
        ASSERT_EQ(full.size(), 1u) << c.from << ": " << full.back().second.toStdString();
        EXPECT_EQ(full.front().first, c.fullAt) << c.from;
        EXPECT_EQ(full.front().second.toStdString(), c.full) << c.from;
        EXPECT_EQ(labelled.front().first, c.fullAt) << c.from;
    }
}

TEST_F(ChartKitTest, MarkupTextBoxesAlignmentAndLines)
{
    const QColor box(0x4D, 0x69, 0xF4);
    for (int alignment : {6, 4}) {
        XYChart c(200, 100);
        DrawArea* a = c.initDynamicLayer();
        a->text("<*font,bgColor=4d69f4*>25.3 <*font*>", "arialbd.ttf", 9, 100, 50, 0xFFFFFF, alignment);
        int left = 1000, right = -1;
        for (int x = 0; x < 200; ++x)
            if (near(at(a->image(), x, 50), box, 2)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        ASSERT_GE(right, 0);
        if (alignment == 6)
            EXPECT_EQ(right, 99);
        else
            EXPECT_EQ(left, 100);
        EXPECT_GT(right - left, 15);
        EXPECT_EQ(Chart::TestControl::describe(&c).dynamicLayer.back().text, "<*font,bgColor=4d69f4*>25.3 <*font*>");
    }
    auto height = [](const char* text) {
        XYChart c(200, 100);
        DrawArea* a = c.initDynamicLayer();
        a->text(text, "", 10, 10, 10, 0x000000, 7);
        int top = 1000, bottom = -1;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (at(a->image(), x, y).alpha() > 100) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top;
    };
    EXPECT_GT(height("H<*br*>H"), 2 * height("H"));
    EXPECT_GT(height("<*font=bold*>H<*br*>mmm"), height("H"));
}

TEST_F(ChartKitTest, PngOutputAndInjectedFailure)
{
    XYChart c(320, 200);
    double ys[] = {1, 3, 2};
    c.addLineLayer(DoubleArray(ys, 3), 0xFF0000);
    const QByteArray png = c.makeChart();
    ASSERT_FALSE(png.isEmpty());
    EXPECT_EQ(QImage::fromData(png, "PNG").size(), QSize(320, 200));
    const int renders = Chart::TestControl::renderCount();
    Chart::TestControl::failNth("makeChart", 1);
    EXPECT_TRUE(c.makeChart().isEmpty());
    EXPECT_FALSE(c.makeChart().isEmpty());
    Chart::TestControl::failNth("makeImage", 2);
    EXPECT_FALSE(c.makeImage().isNull());
    EXPECT_TRUE(c.makeImage().isNull());
    EXPECT_EQ(Chart::TestControl::renderCount(), renders + 2);
}

TEST_F(ChartKitTest, ReportCellChartsRun)
{
    {  // curve: 866 x 290, plot (40, 30, 816, 230), x from 1 to the sample count
        XYChart c(866, 290, Chart::BackgroundColor, Chart::Transparent, 0);
        c.setPlotArea(40, 30, 816, 230, Chart::Transparent, -1, Chart::Transparent, 0xcccccc, Chart::Transparent);
        c.xAxis()->setColors(Chart::Transparent, Chart::TextColor, Chart::TextColor, 0x888888);
        c.xAxis()->setLabelStyle("", 10, Chart::TextColor, 0);
        c.yAxis()->setColors(Chart::Transparent, Chart::TextColor, -1, -1);
        c.yAxis()->setLabelStyle("", 10, Chart::TextColor, 0);
        c.yAxis()->setTitle("(\xC2\xB0""C)", "Microsoft YaHei;simsun.ttc", 10, Chart::TextColor);
        c.yAxis()->setTitlePos(11, 3);
        c.yAxis()->setTickDensity(32, 16);
        LineLayer* l = c.addLineLayer(DoubleArray(), -1, "", 0);
        l->setLineWidth(2);
        std::vector<double> v(100);
        for (int i = 0; i < 100; ++i)
            v[i] = 20 + i * 0.1;
        l->addDataSet(DoubleArray(v.data(), 100), 0x5588cc, "aaa");
        l->setXData(1, 100);
        const auto d = Chart::TestControl::describe(&c);
        EXPECT_EQ(d.size, QSize(866, 290));
        EXPECT_EQ(d.plotArea, QRect(40, 30, 816, 230));
        ASSERT_EQ(d.layers.size(), 1u);
        EXPECT_EQ(d.layers[0].lineWidth, 2);
        EXPECT_EQ(d.layers[0].xCount, 100);
        EXPECT_EQ(d.layers[0].xFirst, 1);
        EXPECT_EQ(d.layers[0].xLast, 100);
        EXPECT_EQ(d.layers[0].dataSets[0].name, "aaa");
        EXPECT_EQ(d.xAxis.lo, 1);
        EXPECT_EQ(d.xAxis.hi, 100);
        EXPECT_EQ(d.yAxis.title, QString::fromUtf8("(\xC2\xB0""C)"));
        EXPECT_LT(d.yAxis.titleRect.bottom(), 30);
        EXPECT_EQ(d.yAxis.titleRect.left(), 40);
        EXPECT_FALSE(c.makeChart().isEmpty());
    }
    {  // histogram: bars in the middle of their groups, an empty line layer over the whole span
        XYChart c(433, 290, Chart::BackgroundColor, Chart::Transparent, 0);
        c.setPlotArea(40, 30, 378, 230, Chart::Transparent, -1, Chart::Transparent, 0xcccccc, Chart::Transparent);
        std::vector<double> groups(25, 4.0);
        BarLayer* b = c.addBarLayer(DoubleArray(groups.data(), 25), 0x4d69f4, "", 0);
        b->setBorderColor(0xcccccc, 0);
        const double lo = 20, hi = 45, half = (hi - lo) / 25 * 0.5;
        b->setXData(lo + half, hi - half);
        b->setBarGap(-1.7e-100, 1.7e308);
        c.xAxis()->setIndent(false);
        c.xAxis()->setTitle("(\xC2\xB0""C)", "Microsoft YaHei;simsun.ttc", 10, Chart::TextColor);
        c.xAxis()->setTitlePos(9, 3);
        c.addLineLayer()->setXData(lo, hi);
        const auto d = Chart::TestControl::describe(&c);
        EXPECT_LE(d.xAxis.lo, lo);
        EXPECT_GE(d.xAxis.hi, hi);
        EXPECT_EQ(d.xAxis.titleRect.right(), 417);
        EXPECT_LE(d.yAxis.lo, 0);
        EXPECT_FALSE(c.makeChart().isEmpty());
    }
}

// A bar layer over x values far from 0 (a Fahrenheit histogram, a chart below 0) keeps the x axis
// on the data; only the y axis reaches down to 0, and the bars spread over the whole plot.
TEST_F(ChartKitTest, BarLayerMakesOnlyTheYAxisIncludeZero)
{
    struct Case {
        double lo, hi;
    };
    for (const Case& t : {Case{68, 86}, Case{20, 45}, Case{-40, -22}}) {
        SCOPED_TRACE(t.lo);
        XYChart c(433, 290, Chart::BackgroundColor, Chart::Transparent, 0);
        c.setPlotArea(40, 30, 378, 230, Chart::Transparent, -1, Chart::Transparent, 0xcccccc, Chart::Transparent);
        const int groups = 18;
        std::vector<double> bins;
        for (int i = 0; i < groups; ++i)
            bins.push_back(3 + i % 5);
        BarLayer* b = c.addBarLayer(DoubleArray(bins.data(), groups), 0x4d69f4);
        const double half = (t.hi - t.lo) / groups * 0.5;
        b->setXData(t.lo + half, t.hi - half);
        b->setBarGap(-1.7e-100, 1.7e308);
        c.xAxis()->setIndent(false);
        c.addLineLayer()->setXData(t.lo, t.hi);
        const auto d = Chart::TestControl::describe(&c);
        const double span = t.hi - t.lo;
        EXPECT_LE(d.xAxis.lo, t.lo);
        EXPECT_GT(d.xAxis.lo, t.lo - 0.1 * span);
        EXPECT_GE(d.xAxis.hi, t.hi);
        EXPECT_LT(d.xAxis.hi, t.hi + 0.1 * span);
        EXPECT_LE(d.yAxis.lo, 0);
        EXPECT_GE(d.yAxis.hi, 7);
        // The first bar starts at the plot's left edge, the last ends at its right edge.
        const QRect first = b->barRect(0, 0), last = b->barRect(0, groups - 1);
        EXPECT_LE(std::abs(first.left() - 40), 2);
        EXPECT_LE(std::abs(last.right() - (40 + 378 - 1)), 2);
    }
}

// Rotated category labels run down to the right of their ticks; keepLabelsInside narrows the
// plot until the last one ends inside the chart, and leaves a chart whose labels fit alone.
TEST_F(ChartKitTest, KeepLabelsInsideNarrowsThePlotForTheLastRotatedLabel)
{
    const int W = 400, H = 260, groups = 25;
    std::vector<double> bins(groups, 4.0);
    std::vector<QByteArray> texts;
    for (int i = 0; i < groups; ++i)
        texts.push_back(QStringLiteral("%1.25~%2.75").arg(120 + i).arg(121 + i).toUtf8());
    std::vector<const char*> labels;
    for (const QByteArray& t : texts)
        labels.push_back(t.constData());
    const auto build = [&](XYChart& c, bool keep) {
        c.setPlotArea(30, 30, W - 80, H - 90, 0x282B30, 0x282B30, Chart::Transparent, 0x3A3E46, Chart::Transparent);
        c.setBackground(0x282B30, Chart::Transparent, 0);
        c.xAxis()->setLabelStyle("Microsoft YaHei", 8, 0xFFFFFF, -30);
        c.xAxis()->setLabels(StringArray(labels.data(), groups));
        c.xAxis()->setLabelStep(2, 1);
        c.addBarLayer(DoubleArray(bins.data(), groups), 0x6661FF);
        if (keep)
            c.keepLabelsInside(0, 0, W - 3, H - 1);
    };
    const auto inkInLastColumns = [&](const QImage& img) {
        int ink = 0;
        for (int x = W - 2; x < W; ++x)
            for (int y = H - 60; y < H; ++y)
                ink += !near(at(img, x, y), QColor(0x28, 0x2B, 0x30), 40);
        return ink;
    };
    XYChart plain(W, H, Chart::BackgroundColor, Chart::Transparent);
    build(plain, false);
    EXPECT_GT(inkInLastColumns(plain.makeImage()), 0); // the label reaches the edge
    XYChart kept(W, H, Chart::BackgroundColor, Chart::Transparent);
    build(kept, true);
    EXPECT_EQ(inkInLastColumns(kept.makeImage()), 0);
    EXPECT_LT(kept.getPlotArea()->getWidth(), W - 80);
    EXPECT_EQ(kept.getPlotArea()->getLeftX(), 30);

    // Labels that fit leave the plot as it was.
    XYChart roomy(W, H, Chart::BackgroundColor, Chart::Transparent);
    roomy.setPlotArea(30, 30, W - 160, H - 90);
    roomy.xAxis()->setLabels(StringArray(labels.data(), 5));
    roomy.addBarLayer(DoubleArray(bins.data(), 5), 0x6661FF);
    roomy.keepLabelsInside(0, 0, W - 1, H - 1);
    roomy.makeImage();
    EXPECT_EQ(roomy.getPlotArea()->getWidth(), W - 160);
}
