// The chart kit's viewer and viewport control, on charts drawn the way the program's chart
// widgets draw them: a time chart with its track line, a gradient histogram and an overview.
#include "platform/chartkit/chartkit.h"
#include "tests/screens/gallery.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Keeps the kit charts as long as the window that shows them.
class ChartOwner : public QObject {
public:
    // The parent is the chart window. Qt deletes the owner along with it, and the charts go at
    // that point, so no viewer has to delete a chart it was given.
    explicit ChartOwner(QObject* parent) : QObject(parent) {}
    // Stores the chart under its base type but returns it under its own, so callers can go on
    // using XYChart calls. The raw pointer must be read before the move, which leaves the
    // unique_ptr null. It stays valid when the vector grows, because only the unique_ptrs move and
    // not the charts.
    template <class Chart>
    Chart* keep(std::unique_ptr<Chart> chart)
    {
        Chart* raw = chart.get();
        charts.push_back(std::move(chart));
        return raw;
    }

private:
    std::vector<std::unique_ptr<BaseChart>> charts;
};

// Makes a window of fixed size without a parent. palette() is copied and changed, so it has to be
// set again to take effect. The time chart asks for a transparent background, which leaves this
// dark colour to show behind it.
QWidget* chartHost(const QSize& size)
{
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("ChartKitDemo"));
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(0x28, 0x2D, 0x36));
    window->setPalette(palette);
    window->setFixedSize(size);
    return window;
}

// One time list serves all three value lists: values[k][i] was measured at times[i]. All four must
// have the same length, and k also picks the colour and the name of the series.
struct Series {
    std::vector<double> times, values[3];
};

// Ten minutes of three rule temperatures, one sample a second, from the gallery's clock.
Series series(const QDateTime& start)
{
    Series s;
    const double t0 = Chart::chartTime2(static_cast<int>(start.toSecsSinceEpoch()));
    for (int i = 0; i < 600; ++i) {
        // Chart times count in seconds, so adding i places the samples one second apart. The 600
        // samples therefore span 599 seconds from first to last.
        s.times.push_back(t0 + i);
        s.values[0].push_back(36.5 + 2.5 * std::sin(i / 45.0) + 0.3 * std::sin(i / 4.0));
        s.values[1].push_back(31.0 + 1.5 * std::cos(i / 70.0));
        // The third series rises slowly from 27.0 to just under 31.0, with a hole of 30 samples
        // from 300 to 329. The hole gives the gap colour something to draw and is the case
        // trackLine() has to skip.
        s.values[2].push_back(i >= 300 && i < 330 ? Chart::NoValue : 27.0 + i / 150.0);
    }
    return s;
}

const int kSeriesColours[] = {0xFF6B6B, 0x4ECDC4, 0xFFD93D};

// A line chart styled like the program's time charts, over the visible interval lo..hi.
std::unique_ptr<XYChart> timeChart(const Series& s, int w, int h, double lo, double hi)
{
    auto c = std::make_unique<XYChart>(w, h, Chart::Transparent, Chart::Transparent);
    c->setDefaultFonts("simsun.ttc", "simsun.ttc", "simsun.ttc", "simsun.ttc");
    // The margins are 50 left, 30 top, 45 right and 20 below. A chart of 898 by 199 gets a plot of
    // 803 by 149 pixels.
    c->setPlotArea(50, 30, w - 95, h - 50, Chart::Transparent, -1, Chart::Transparent,
                   c->dashLineColor(0x3A423D, 0x0505), Chart::Transparent);
    c->setClipping(0);
    c->addLegend(55, 5, false, "", 8)->setSize(0, 0);
    for (Axis* a : {c->xAxis(), c->yAxis()}) {
        a->setColors(0x999999, 0x999999, 0x999999, 0x999999);
        a->setLabelStyle("simsun.ttc", 10, 0x999999, 0);
    }
    c->yAxis()->setLabelFormat("{value|2.}");
    c->yAxis()->setTickLength(0);
    // The two bytes are the degree sign in UTF-8. The literal is split before the C because C is
    // also a hex digit and would otherwise be read as part of the escape.
    c->yAxis()->setTitle("Temperature(\xC2\xB0""C)", "simsun.ttc", 10, 0x999999);
    c->yAxis()->setTitlePos(8, 3);
    c->xAxis()->setTickDensity(75);
    c->yAxis()->setTickDensity(30);
    // Each series gets a layer of its own with exactly one data set; trackLine() depends on this
    // when it reads only data set 0 of a layer.
    for (int k = 0; k < 3; ++k) {
        LineLayer* l = c->addLineLayer();
        l->setLineWidth(2);
        l->setFastLineMode(true);
        l->setXData(DoubleArray(s.times.data(), static_cast<int>(s.times.size())));
        l->addDataSet(DoubleArray(s.values[k].data(), static_cast<int>(s.values[k].size())), kSeriesColours[k],
                      k == 0 ? "Spot 1" : k == 1 ? "Spot 2" : "Area 1");
        l->setGapColor(c->dashLineColor(kSeriesColours[k], 0x0505));
    }
    Axis* x = c->xAxis();
    x->setDateScale(lo, hi);
    // A condition applies to the format calls after it, so the order of these lines matters. A
    // label at 10:05:00 divides by 60 but not by 3600 and reads 10:05, while one at 10:05:30 falls
    // through to the last format and shows its seconds.
    x->setFormatCondition("align", 3600);
    x->setMultiFormat(Chart::StartOfDayFilter(), "<*font=bold*>{value|hh:nn<*br*>mmm dd}", Chart::AllPassFilter(), "{value|hh:nn}");
    x->setFormatCondition("align", 60);
    x->setLabelFormat("{value|hh:nn}");
    x->setFormatCondition("else");
    x->setLabelFormat("{value|hh:nn:ss}");
    x->setMinTickInc(1);
    return c;
}

// The track line with a marker and a value label per series, at plot x px.
void trackLine(XYChart* c, int px)
{
    DrawArea* d = c->initDynamicLayer();
    // The pixel is first snapped to the nearest sample and then turned back into a pixel. The line
    // and the markers so stand exactly on a data point, even if px falls between two.
    const double x = c->getNearestXValue(px);
    const int xc = c->getXCoor(x);
    const PlotArea* pa = c->getPlotArea();
    d->vline(pa->getTopY(), pa->getBottomY(), xc, c->dashLineColor(0x888888, 0x0102));
    for (int i = 0; i < c->getLayerCount(); ++i) {
        Layer* layer = c->getLayerByZ(i);
        DataSet* set = layer->getDataSetByZ(0);
        const int index = layer->getXIndexOf(x);
        const double v = set->getPosition(index);
        // A sample in a gap has no height to mark, so the series gets neither marker nor label
        // while the others are still drawn.
        if (v == Chart::NoValue)
            continue;
        const int yc = c->getYCoor(v, set->getUseYAxis());
        d->circle(xc, yc, 4, 4, set->getDataColor(), set->getDataColor());
        // The mask leaves the 24 colour bits, written in hex as the label's background: 0x4ECDC4
        // becomes 4ecdc4. The value follows with one decimal.
        const QString label = QStringLiteral("<*font,bgColor=%1*>%2 <*font*>")
                                  .arg(set->getDataColor() & 0xFFFFFF, 0, 16)
                                  .arg(c->formatValue(set->getValue(index), "{value|1}"));
        d->text(label.toUtf8().constData(), "arialbd.ttf", 9, xc + 6, yc, 0x000000, 4);
    }
}

QWidget* timeChartWindow(Screens::GalleryContext& context)
{
    QWidget* window = chartHost({898, 199});
    auto* owner = new ChartOwner(window);
    const Series s = series(context.now());
    XYChart* c = owner->keep(timeChart(s, 898, 199, s.times.front(), s.times.back()));
    auto* viewer = new QChartViewer(window);
    viewer->setObjectName(QStringLiteral("timeChartViewer"));
    viewer->setChart(c);
    // The line stands at three fifths of the plot, near sample 359 and so past the hole at 300 to
    // 329, which gives all three series a marker. It is drawn after the chart was set, hence the
    // display update that follows.
    trackLine(c, c->getPlotArea()->getLeftX() + c->getPlotArea()->getWidth() * 3 / 5);
    viewer->updateDisplay();
    return window;
}

QWidget* histogramWindow(Screens::GalleryContext&)
{
    const int W = 560, H = 300, groups = 25;
    QWidget* window = chartHost({W, H});
    auto* owner = new ChartOwner(window);
    XYChart* c = owner->keep(std::make_unique<XYChart>(W, H, Chart::BackgroundColor, Chart::Transparent));
    c->setDefaultFonts("Microsoft YaHei");
    c->setPlotArea(30, 30, W - 80, H - 90, 0x282B30, 0x282B30, Chart::Transparent, 0x3A3E46, Chart::Transparent);
    c->setBackground(0x282B30, Chart::Transparent, 0);
    c->xAxis()->setColors(0x999999, 0x999999, 0x999999, 0x999999);
    c->xAxis()->setLabelStyle("Microsoft YaHei", 8, 0x99FFFFFF, -30);
    c->xAxis()->setTitle("(\xC2\xB0""C)", "msyh.ttc;simsun.ttc", 8, 0x66FFFFFF);
    c->xAxis()->setTitlePos(6, 3);
    c->yAxis()->setColors(Chart::Transparent, 0x999999, Chart::Transparent, Chart::Transparent);
    c->yAxis()->setTickDensity(50, 50);
    c->yAxis()->setLabelStyle("Microsoft YaHei", 8, 0x99FFFFFF, 0);
    c->yAxis()->setTitle("(%)", "msyh.ttc;simsun.ttc", 8, 0x66FFFFFF);
    c->yAxis()->setTitlePos(11, 3);
    // Each bar shows its share of an iron palette, left to right across the plot.
    const int palette[] = {0x000020, 0x2B1B8F, 0x6A1FB3, 0xB3267A, 0xE8502C, 0xF59A1B, 0xFADB3C, 0xFFFFE0};
    // Blends between eight colours over seven steps. For f = 0.5, p is 3.5, so k is 3 and t is
    // 0.5: halfway between 0xB3267A and 0xE8502C, which gives 0xCE3B53. Capping k at 6 keeps k + 1
    // inside the table when f is 1.
    auto paletteAt = [&](double f) {
        const double p = std::max(0.0, std::min(f, 1.0)) * 7;
        const int k = std::min(6, static_cast<int>(p));
        const double t = p - k;
        auto mix = [&](int shift) {
            const int a = (palette[k] >> shift) & 0xFF, b = (palette[k + 1] >> shift) & 0xFF;
            return static_cast<int>(std::lround(a + (b - a) * t)) << shift;
        };
        return mix(16) | mix(8) | mix(0);
    };
    const double slot = (W - 80) / double(groups);
    std::vector<int> colours;
    std::vector<double> bins;
    std::vector<QByteArray> labels;
    for (int i = 0; i < groups; ++i) {
        // A slot is 480 / 25 = 19.2 pixels wide and an eighth is left free on each side, which
        // agrees with the bar gap of 0.25 below. The first bar's gradient runs from x 32 to 46.
        // Change the two together.
        const int x0 = static_cast<int>(30 + i * slot + slot * 0.125);
        const int x1 = static_cast<int>(30 + (i + 1) * slot - slot * 0.125);
        // Pairs of position and colour. Each bar ends on the colour the next one starts with, so
        // the palette runs on across the gaps.
        const int stops[] = {0, paletteAt(i / double(groups)), 256, paletteAt((i + 1) / double(groups))};
        colours.push_back(c->linearGradientColor(x0, 0, x1, 0, stops, 4));
        // A bell curve centred between bars 11 and 12, both near 8 %. Dividing by 12.5, roughly 5
        // times the root of two pi, makes all bars add up to about 99 %.
        const double d = (i - 11.5) / 5.0;
        bins.push_back(100.0 * std::exp(-d * d / 2) / 12.5);
        labels.push_back(QByteArray::number(30 + i * 0.4, 'f', 1) + "~" + QByteArray::number(30.4 + i * 0.4, 'f', 1));
    }
    // These pointers lead into the byte arrays in labels, so they are collected only after that
    // list is complete, and it must stay unchanged until setLabels() has run.
    std::vector<const char*> labelPtrs;
    for (const QByteArray& l : labels)
        labelPtrs.push_back(l.constData());
    BarLayer* bars = c->addBarLayer(DoubleArray(bins.data(), groups), IntArray(colours.data(), groups));
    bars->setBarGap(0.25);
    c->xAxis()->setLabels(StringArray(labelPtrs.data(), groups));
    c->xAxis()->setLabelStep(2, 1);
    auto* viewer = new QChartViewer(window);
    viewer->setObjectName(QStringLiteral("histogramViewer"));
    viewer->setScaledContents(true);
    viewer->setChart(c);
    viewer->setImageMap(c->getHTMLImageMap("", "", "title='{value}'").toUtf8().constData());
    return window;
}

QWidget* overviewWindow(Screens::GalleryContext& context)
{
    const int W = 900;
    QWidget* window = chartHost({W, 199 + 38});
    auto* owner = new ChartOwner(window);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const Series s = series(context.now());
    auto* viewer = new QChartViewer(window);
    viewer->setObjectName(QStringLiteral("overviewViewer"));
    viewer->setFixedSize(W, 199);
    // The full range has to be known before the view port can be turned into times. A width of 0.2
    // from 0.4 shows seconds 239.6 to 359.4 of the data, with the hole of the third series inside.
    viewer->updateFullRangeH("x", s.times.front(), s.times.back(), 0);
    viewer->setViewPortWidth(0.2);
    viewer->setViewPortLeft(0.4);
    const double lo = viewer->getValueAtViewPort("x", 0.4), hi = viewer->getValueAtViewPort("x", 0.6);
    viewer->setChart(owner->keep(timeChart(s, W, 199, lo, hi)));
    layout->addWidget(viewer);

    auto* control = new QViewPortControl(window);
    control->setObjectName(QStringLiteral("overviewControl"));
    control->setFixedSize(W - 60, 38);
    control->setViewPortProperty(10, 0xBCD5FF);
    control->setViewPortProperty(7, 0xBCD5FF);
    control->setViewPortProperty(6, 0x77333333);
    control->setViewer(viewer);
    // The small chart is as large as the control, 840 by 38, and its plot leaves two pixels in
    // each direction. With the row's margins of 30 on both sides it fills the window's 900.
    XYChart* mini = owner->keep(std::make_unique<XYChart>(W - 60, 38, 0x42464D, 0x6C6C6C));
    mini->setPlotArea(0, 0, W - 62, 36, 0x2E3136, -1, Chart::Transparent, Chart::Transparent, Chart::Transparent);
    mini->xAxis()->setColors(Chart::Transparent, Chart::Transparent);
    mini->yAxis()->setColors(Chart::Transparent, Chart::Transparent);
    mini->yAxis()->setRounding(false, false);
    for (int k = 0; k < 3; ++k) {
        LineLayer* l = mini->addLineLayer();
        l->setLineWidth(1);
        l->setFastLineMode(true);
        l->setXData(DoubleArray(s.times.data(), static_cast<int>(s.times.size())));
        l->addDataSet(DoubleArray(s.values[k].data(), static_cast<int>(s.values[k].size())), kSeriesColours[k], "");
    }
    // The small chart spans the same full range the viewer was given, so the marked part of the
    // control lines up with the times shown above it.
    mini->xAxis()->setDateScale(s.times.front(), s.times.back());
    control->setChart(mini);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(30, 0, 30, 0);
    row->addWidget(control);
    layout->addLayout(row);
    return window;
}

// Registers plain functions, whose signature must match the factory type; histogramWindow()
// therefore takes the context although it has no use for it.
const bool chartkitRegistered = [] {
    Screens::registerScreen(QStringLiteral("ChartKitDemo"), QStringLiteral("time-chart"), timeChartWindow);
    Screens::registerScreen(QStringLiteral("ChartKitDemo"), QStringLiteral("histogram"), histogramWindow);
    Screens::registerScreen(QStringLiteral("ChartKitDemo"), QStringLiteral("overview"), overviewWindow);
    return true;
}();

}  // namespace
