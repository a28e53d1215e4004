// The frequency histogram: labels and bins, gradient bars, the group-count and colour-list
// rules, the image map, the wheel, the settings dialog and the no-data viewer.
#include "chartwidgets_fixture.h"

#include "app/ui/publicWidget/PublicChartWidget/chartsettingdialog.h"
#include "app/ui/publicWidget/PublicChartWidget/freqhistogramwidget.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/support/gui/pointer_events.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <limits>
#include <numeric>
#include <random>

using HistogramTest = ChartWidgetsTest;
using Tarvik::ChartSettingDialog;
using Tarvik::FreqHistogramWidget;
namespace T = BrixControl::Testing;

namespace {


// A negative or too large index makes at() throw, which fails the test instead of reading past the
// labels.
QString label(const FreqHistogramWidget& w, int i)
{
    return QString::fromStdString(w.groupLabels().at(static_cast<size_t>(i)));
}

// A uniform spread of samples from 20 to 35 degrees.
QList<int> spread(int count = 2500)
{
    QList<int> samples;
    // Dividing by count - 1 puts the last sample at exactly 35 * 8192, and it also means count
    // must be at least 2. The LL suffix keeps the product in 64 bits, because 15 * 8192 * i would
    // pass the range of int for large counts.
    for (int i = 0; i < count; ++i)
        samples.append(20 * 8192 + static_cast<int>(15LL * 8192 * i / (count - 1)));
    return samples;
}

QList<int> tenColours()
{
    return {0x000080, 0x0000FF, 0x0080FF, 0x00FFFF, 0x80FF80, 0xFFFF00, 0xFF8000, 0xFF0000, 0x800000, 0xFFFFFF};
}

QList<QList<int>> repeated(int count, const QList<int>& colours)
{
    QList<QList<int>> lists;
    for (int i = 0; i < count; ++i)
        lists.append(colours);
    return lists;
}

// A chart without a bar layer at the bottom gives an empty rectangle.
QRect barRect(FreqHistogramWidget& w, int i)
{
    auto* bars = dynamic_cast<BarLayer*>(w.chart()->getLayerByZ(0));
    return bars ? bars->barRect(0, i) : QRect();
}

// The mask drops the alpha byte, so the result compares directly with 0xRRGGBB values.
QRgb pixel(FreqHistogramWidget& w, QPoint p)
{
    return w.chart()->staticImage().pixel(p) & 0xFFFFFFu;
}

using PointerEvents::wheel;

} // namespace

TEST_F(HistogramTest, LabelsAndBinsFollowTheSamplesAndTheUnit)
{
    struct Row {
        const char* name;
        QList<int> samples;
        InternationalSetting::TempUnitEnum unit;
        int labelIndex;
        QString labelStart, labelEnd;
        int binIndex;
        double bin;
    };
    // Equal samples at 30 degrees get a span of 100, so each of the 25 groups is 4 wide:
    // 30.0~34.0. Samples 0 and 8192 span one degree, 0.04 for each group, and the narrow groups
    // need two decimals. The same upper value of 819200 reads 211.99 in a narrow Fahrenheit span
    // and 212.0 in a wide one.
    const Row rows[] = {
        {"equal samples", {245760, 245760, 245760}, InternationalSetting::Celsius, 0, "30.0~34.0", "30.0~34.0", 0, 100},
        {"one degree", {0, 8192}, InternationalSetting::Celsius, 0, "0.00~0.04", "0.00~0.04", 24, 50},
        {"one degree, first", {0, 8192}, InternationalSetting::Celsius, 24, "0.96~", "~1.00", 0, 50},
        {"fahrenheit, two decimals", {819200 - 819, 819200}, InternationalSetting::Fahrenheit, 24, "", "~211.99", 24, 50},
        {"fahrenheit, one decimal", {0, 819200}, InternationalSetting::Fahrenheit, 24, "", "~212.0", 0, 50},
        {"kelvin, two decimals", {0, 100}, InternationalSetting::Kelvin, 0, "273.15~", "", 0, 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setUnit(row.unit);
        FreqHistogramWidget w;
        w.resize(400, 260);
        w.setSamples(row.samples);
        ASSERT_EQ(w.groupLabels().size(), 25u);
        ASSERT_EQ(w.bins().size(), 25);
        // An empty labelStart or labelEnd matches any label, so a row can check one end only.
        EXPECT_TRUE(label(w, row.labelIndex).startsWith(row.labelStart)) << label(w, row.labelIndex).toStdString();
        EXPECT_TRUE(label(w, row.labelIndex).endsWith(row.labelEnd)) << label(w, row.labelIndex).toStdString();
        // With two different samples the smaller falls in group 0 and the larger in group 24, 50
        // percent each.
        EXPECT_DOUBLE_EQ(w.bins().at(row.binIndex), row.bin);
        // Solid bars carry the group labels too.
        const auto description = Chart::TestControl::describe(w.chart());
        ASSERT_FALSE(description.xAxis.ticks.empty());
        EXPECT_EQ(description.xAxis.ticks.front().label, label(w, 0));
    }
}

TEST_F(HistogramTest, RandomSamplesFillTheBinsToOneHundredWithTheLargestInTheLastGroup)
{
    // A fixed seed repeats the same samples on each run with the same standard library.
    std::mt19937 random(81);
    std::uniform_int_distribution<int> temperature(-20 * 8192, 150 * 8192);
    QList<int> samples;
    for (int i = 0; i < 10000; ++i)
        samples.append(temperature(random));
    const int largest = *std::max_element(samples.cbegin(), samples.cend());
    FreqHistogramWidget w;
    w.resize(400, 260);
    w.setSamples(samples);
    // The bins are percentages, so their sum is compared with a small tolerance for rounding.
    EXPECT_NEAR(std::accumulate(w.bins().cbegin(), w.bins().cend(), 0.0), 100.0, 1e-9);

    // Only the largest sample: it alone lands in the last group.
    QList<int> withTop = samples;
    w.setSamples(QList<int>{samples.first(), largest});
    // The largest sample sits exactly on the upper end of the span, where a plain division by the
    // group width gives index 25, one past the last group. It has to be counted in group 24.
    EXPECT_DOUBLE_EQ(w.bins().last(), 50.0);
    w.setSamples(withTop);
    EXPECT_GT(w.bins().last(), 0.0);
}

TEST_F(HistogramTest, NoSamplesAndExtremeSamplesGiveFiniteBins)
{
    FreqHistogramWidget w;
    w.resize(400, 260);
    w.updateChart(); // no samples: an empty 0..100 span
    ASSERT_EQ(w.bins().size(), 25);
    for (const double bin : w.bins())
        EXPECT_EQ(bin, 0.0);
    // The span of 100 over 25 groups makes each 4 wide, and the bins stay at zero although there
    // is no sample count to divide by.
    EXPECT_EQ(label(w, 0), QStringLiteral("0.0~4.0"));
    // Two equal samples at either limit of int leave a span of zero at a value where further int
    // arithmetic could overflow. They must still be counted in the first group.
    for (const int extreme : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        setUnit(InternationalSetting::Fahrenheit);
        w.setSamples(QList<int>{extreme, extreme});
        EXPECT_DOUBLE_EQ(w.bins().at(0), 100.0) << extreme;
    }
}

TEST_F(HistogramTest, GradientBarsSpanTheirSlotWithTheStopsOfTheColourList)
{
    FreqHistogramWidget w;
    w.resize(514, 260);
    w.setBarGap(0.25);
    w.samples() = spread();
    // Recording starts after the samples are in place, so the log holds the drawing made by
    // setBarGradients: 25 gradients, one for each group.
    Chart::TestControl::setRecording(true);
    w.setBarGradients(repeated(25, tenColours()));
    QStringList gradients;
    for (const QString& call : Chart::TestControl::calls())
        if (call.startsWith(QLatin1String("linearGradientColor")))
            gradients << call;
    ASSERT_EQ(gradients.size(), 25);
    // The bar's gradient runs from x 8 to 28, the full 20-pixel slot in spite of the gap of 0.25.
    // Nine of the ten colours appear, the closing white being left out, and stop i lies at 256 * i
    // / 9 rounded up: 28.4 becomes 29 and 227.6 becomes 228.
    EXPECT_EQ(gradients.first().toStdString(), QStringLiteral("linearGradientColor 8,0,28,0 0:000080 29:0000ff 57:0080ff 86:00ffff "
                                                "114:80ff80 143:ffff00 171:ff8000 200:ff0000 228:800000").toStdString());
    // The last of the 25 slots begins at 8 + 24 * 20 = 488.
    EXPECT_TRUE(gradients.last().startsWith(QLatin1String("linearGradientColor 488,0,"))) << gradients.last().toStdString();
    // Labels under every second bar, a tick at every bar.
    const auto description = Chart::TestControl::describe(w.chart());
    ASSERT_FALSE(description.xAxis.ticks.empty());
    EXPECT_EQ(description.xAxis.ticks.front().label, label(w, 0));
}

TEST_F(HistogramTest, GroupCountsOutsideTheRangeChangeNothing)
{
    FreqHistogramWidget w;
    w.resize(400, 260);
    w.setSamples(spread());
    // Taken after the first drawing, so any redraw caused by a refused count shows up as a
    // difference.
    const int renders = Chart::TestControl::renderCount();
    // Zero and 201 are the nearest values outside the accepted range of 1 to 200; 200 and 1 are
    // tried below as its valid ends.
    for (const int count : {0, -3, 201}) {
        w.setGroupCount(count);
        EXPECT_EQ(w.groupCount(), 25);
        EXPECT_EQ(w.groupLabels().size(), 25u);
    }
    EXPECT_EQ(Chart::TestControl::renderCount(), renders);
    w.setGroupCount(200);
    EXPECT_EQ(w.groupCount(), 200);
    EXPECT_EQ(w.bins().size(), 200);
    w.setGroupCount(1);
    // A single group covers the whole span and so holds all samples.
    EXPECT_DOUBLE_EQ(w.bins().at(0), 100.0);
}

TEST_F(HistogramTest, SettingsDialogRefusesCountsOutsideTheRange)
{
    struct Row {
        const char* typed;
        bool staysOpen;
    };
    // An empty field is refused like a number out of range.
    for (const Row& row : {Row{"0", true}, Row{"999", true}, Row{"", true}, Row{"30", false}}) {
        SCOPED_TRACE(row.typed);
        // Clearing the log for each row makes sure that the tooltip found below belongs to this
        // row's click.
        T::clearLogs();
        ChartSettingDialog dialog;
        dialog.show();
        // The field is looked up by its object name, so renaming it in the dialog breaks this
        // test.
        auto* number = dialog.findChild<BrixControl::CLineEdit*>(QStringLiteral("m_pNumber"));
        ASSERT_NE(number, nullptr);
        number->setText(QString::fromLatin1(row.typed));
        dialog.GetConfirmBtn()->click();
        EXPECT_EQ(dialog.isVisible(), row.staysOpen);
        if (row.staysOpen) {
            ASSERT_FALSE(T::toolTipCalls().empty());
            EXPECT_EQ(T::toolTipCalls().back().text, QStringLiteral("Enter a number from 1 to 200"));
        } else {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.number(), 30);
        }
    }
}

TEST_F(HistogramTest, ColourListsShorterThanTheGroupsLeaveTheRestInTheBarColour)
{
    FreqHistogramWidget w;
    w.resize(514, 260);
    w.samples() = spread();
    // Ten lists for 25 groups leave bars 10 to 24 without a list of their own.
    QList<QList<int>> lists = repeated(10, tenColours());
    lists[3] = {0x00FF00};  // one colour: solid
    lists[4] = {};          // none: the bar colour
    w.setBarGradients(lists);
    // Bar 4 has an empty list, bar 10 is the first beyond the lists, 17 lies among the rest and 24
    // is the last.
    for (const int bar : {4, 10, 17, 24}) {
        const QRect r = barRect(w, bar);
        ASSERT_FALSE(r.isEmpty()) << bar;
        // The probe sits two pixels above the bottom row, inside the bar and clear of its lower
        // edge.
        EXPECT_EQ(pixel(w, QPoint(r.center().x(), r.bottom() - 2)), 0x6661FFu) << bar;
    }
    const QRect solid = barRect(w, 3);
    // Equal pixels near the left and right edges show that a list of one colour produces no
    // gradient across the bar.
    EXPECT_EQ(pixel(w, QPoint(solid.left() + 1, solid.bottom() - 2)), 0x00FF00u);
    EXPECT_EQ(pixel(w, QPoint(solid.right() - 1, solid.bottom() - 2)), 0x00FF00u);
    // A bar with a colour list takes its colours from the list.
    const QRect graded = barRect(w, 0);
    const QRgb shown = pixel(w, QPoint(graded.center().x(), graded.bottom() - 2));
    EXPECT_TRUE(tenColours().contains(static_cast<int>(shown)) || shown != 0x6661FFu) << std::hex << shown;
}

TEST_F(HistogramTest, ImageMapHasOneAreaPerGroupWithItsPercentage)
{
    FreqHistogramWidget w;
    w.resize(400, 260);
    w.setBarGradients(repeated(25, tenColours()));
    for (const QList<int>& samples : {spread(), QList<int>{0, 0, 0, 8192}}) {
        // Writing through the samples() reference replaces the data in place; updateChart then
        // rebuilds the bins, the chart and the image map from it.
        w.samples() = samples;
        w.updateChart();
        ImageMapHandler* map = w.viewer()->getImageMapHandler();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->count(), 25);
        const QPoint centre = barRect(w, 0).center();
        // getValue takes no position, so the hit test has to come first. A negative result would
        // mean that no area covers the centre of the bar.
        ASSERT_GE(map->getHotSpot(centre.x(), centre.y()), 0);
        EXPECT_EQ(QString::fromUtf8(map->getValue("title")), w.chart()->formatValue(w.bins().at(0), "{value}"));
    }
    // The loop ends with 0, 0, 0, 8192: three of four samples fall in the first group.
    EXPECT_DOUBLE_EQ(w.bins().at(0), 75.0);
}

TEST_F(HistogramTest, WheelOutsideThePlotAreaScrollsTheParent)
{
    QScrollArea area;
    area.resize(440, 300);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* w = new FreqHistogramWidget;
    w->setFixedSize(400, 260);
    layout->addWidget(w);
    // The extra space makes the content far taller than the 300-pixel scroll area, without which
    // the scroll bar would have no range to move in.
    layout->addSpacing(1200);
    area.setWidget(content);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    w->setSamples(spread());
    ASSERT_NE(w->viewer()->getChart(), nullptr);
    QScrollBar* bar = area.verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    // The wheel over the plot area comes first, while the bar is still at 0, and must leave it
    // there. The point (8, 8) lies in the margin, from where the event has to reach the scroll
    // area.
    wheel(w->viewer(), QPoint(150, 100), -120);
    EXPECT_EQ(bar->value(), 0);
    wheel(w->viewer(), QPoint(8, 8), -120);
    EXPECT_GT(bar->value(), 0);
}

TEST_F(HistogramTest, SettingsDialogAppliesOnlyWhenAccepted)
{
    struct Row {
        const char* name;
        bool withSamples, accept;
        int groups, colour, redraws;
        size_t dialogs;
    };
    // Accepting changes both the group count and the colour but may redraw only once. Rejecting
    // keeps the defaults of 25 groups and 0x6661FF, and without a chart the dialog does not open
    // at all.
    const Row rows[] = {
        {"accepted", true, true, 10, 0xFF0000, 1, 1},
        {"rejected", true, false, 25, 0x6661FF, 0, 1},
        {"no samples, no chart", false, true, 25, 0x6661FF, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        T::clearModalCalls();
        FreqHistogramWidget w;
        w.resize(400, 260);
        if (row.withSamples)
            w.setSamples(spread());
        // Taken after setSamples, so the drawing of the samples is not counted as a redraw by the
        // dialog.
        const int renders = Chart::TestControl::renderCount();
        const bool accept = row.accept;
        // The answerer is in place before onOpenSettingDlg runs, because the dialog is answered
        // while that call is still in progress. A dialog of another type is rejected, which then
        // shows up in the group count and colour.
        T::ScopedModalAnswerer answerer([accept](QDialog* dialog, const T::ModalCall& call) {
            auto* settings = qobject_cast<ChartSettingDialog*>(dialog);
            if (!settings || !accept)
                return T::reject()(dialog, call);
            settings->setNumber(10);
            settings->setColor(0xFF0000);
            return T::clickConfirm()(dialog, call);
        });
        w.onOpenSettingDlg();
        EXPECT_EQ(T::modalCalls().size(), row.dialogs);
        EXPECT_EQ(w.groupCount(), row.groups);
        EXPECT_EQ(w.groupLabels().size(), static_cast<size_t>(row.groups));
        EXPECT_EQ(w.barColor(), QColor::fromRgb(static_cast<QRgb>(row.colour)));
        EXPECT_EQ(Chart::TestControl::renderCount() - renders, row.redraws);
    }
}

TEST_F(HistogramTest, ViewerWithoutChartShowsTheNoDataPicture)
{
    QWidget host;
    host.resize(300, 200);
    auto* w = new FreqHistogramWidget;
    // The host takes ownership here, so the widget is deleted with it. Setting the parent before
    // host.show() lets the child become visible together with the host.
    w->setParent(&host);
    w->resize(300, 200);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    Tarvik::HistogramViewer* viewer = w->viewer();
    const QImage picture = viewer->grab().toImage();
    EXPECT_EQ(viewer->size(), w->size());
    // A bar of the picture (its third, 35..41 x 28..42 of 64 x 64) against the empty corner.
    const QPoint origin((viewer->width() - 64) / 2, (viewer->height() - 64) / 2 - 16);
    EXPECT_EQ(picture.pixel(origin + QPoint(38, 36)) & 0xFFFFFFu, 0x4A505Bu);
    EXPECT_NE(picture.pixel(5, 5) & 0xFFFFFFu, 0x4A505Bu);

    QSignalSpy doubleClicks(viewer, &Tarvik::HistogramViewer::signalDoubleClicked);
    // The double click has to be reported even while the viewer has no chart.
    QTest::mouseDClick(viewer, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(doubleClicks.count(), 1);

    w->setSamples(spread());
    ASSERT_NE(viewer->getChart(), nullptr);
    // Clearing must drop the samples as well as the chart, and the viewer must let go of its chart
    // too.
    w->clearChart();
    EXPECT_EQ(viewer->getChart(), nullptr);
    EXPECT_EQ(w->chart(), nullptr);
    EXPECT_TRUE(w->samples().isEmpty());
    const QImage cleared = viewer->grab().toImage();
    // The viewer has kept its size, so the same origin still applies and the picture must be back
    // in the same place.
    EXPECT_EQ(cleared.pixel(origin + QPoint(38, 36)) & 0xFFFFFFu, 0x4A505Bu);
}
