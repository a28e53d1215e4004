// The chart panel's widgets: the histogram without data, with solid and gradient bars, the
// line profile with and without the hover track, the chart settings dialog and the path edit.
#include "app/ui/publicWidget/PublicChartWidget/chartsettingdialog.h"
#include "app/ui/publicWidget/PublicChartWidget/curvewidget.h"
#include "app/ui/publicWidget/PublicChartWidget/freqhistogramwidget.h"
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "tests/screens/gallery.h"

#include <QApplication>
#include <QColor>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace Tarvik;

namespace {

// The ground of the chart panels the curves' windows sit on.
const QColor kChartGround(0x2E, 0x31, 0x36);

// Rule temperatures from 20 to 35 degrees, most of them around 27 degrees.
QList<int> ruleSamples()
{
    // The values are degrees times 8192, kept as whole numbers: 27 degrees is 221184, 20 is 163840
    // and 35 is 286720.
    QList<int> samples;
    for (int i = 0; i < 4000; ++i) {
        // The waves add at most 4.0 and 3.5 to either side of 27, so t stays within 19.5 to 34.5.
        // The clamp below therefore acts at the cold end, where 19.5 would become 20.
        const double t = 27.0 + 4.0 * std::sin(i * 0.37) * std::cos(i * 0.011) + 3.5 * std::sin(i * 0.0021);
        samples.append(static_cast<int>(std::lround(std::max(20.0, std::min(35.0, t)) * 8192)));
    }
    // Both ends are added by hand, which makes the list 4002 long. The waves stop at 34.5 at the
    // latest, so without these two the data would not reach 35 and its range would depend on the
    // wave constants.
    samples.append(20 * 8192);
    samples.append(35 * 8192);
    return samples;
}

// Ten colours of an iron-like palette from position to position + 9 of 250.
QList<int> paletteSlice(int group)
{
    // Groups 0 to 24 cover the positions 0 to 249 without overlap; group 24 with k = 9 gives 249
    // and so f = 1.0. A group above 24 would take f past 1 and the brightness out of range.
    QList<int> colours;
    for (int k = 0; k < 10; ++k) {
        const double f = (group * 10 + k) / 249.0;
        // The hue starts at 0.75 and passes the end of the colour circle: f = 1 gives 1.20, which
        // fmod brings back to 0.20. Without it fromHsvF would get a hue outside 0 to 1. The
        // brightness rises from 0.25 to 1.0.
        const QColor c = QColor::fromHsvF(std::fmod(0.75 + f * 0.45, 1.0), 0.9, 0.25 + 0.75 * f);
        // rgb() carries an alpha of 0xFF in its top byte. The mask drops it, so the colour is a
        // plain 0xRRGGBB number that fits a positive int.
        colours.append(static_cast<int>(c.rgb() & 0xFFFFFFu));
    }
    return colours;
}

// The caller gets a widget without parent, samples or colours; as it stands it serves the no-data
// screen, and the other two histogram screens add to it.
FreqHistogramWidget* histogram()
{
    auto* w = new FreqHistogramWidget;
    w->resize(400, 260);
    return w;
}

// Builds a curve of 100 samples, index 0 to 99, between 23.5 and 38.5 degrees (31 plus or minus 6
// and 1.5). The hover screen picks its sample by this index, so fewer than 41 samples would leave
// it nothing to point at.
CurveWidget* curve()
{
    auto* w = new CurveWidget;
    w->resize(480, 280);
    CurveSeries series;
    for (int i = 0; i < 100; ++i) {
        const double t = 31.0 + 6.0 * std::sin(i / 14.0) + 1.5 * std::cos(i / 3.0);
        // The same scale of 8192 to a degree as in ruleSamples().
        series.samples.push_back(static_cast<int>(std::lround(t * 8192)));
    }
    series.colour = QColor(255, 0, 0);
    w->setCurve(series);
    return w;
}

// Registration is a side effect of initialising this constant: the lambda runs once during static
// initialisation, and the returned true is there to give the constant a value. The later blocks
// work alike and run in the order they are written.
const bool publicchartRegistered = [] {
    Screens::registerScreen(QStringLiteral("ChartSettingDialog"), QStringLiteral("default"), [](auto&) {
        auto* dialog = new ChartSettingDialog;
        dialog->setNumber(25);
        // The colour number is 0xRRGGBB, the same one the solid histogram below builds from its
        // three parts.
        dialog->setColor(0x6661FF);
        return dialog;
    });
    Screens::registerScreen(QStringLiteral("FreqHistogramWidget"), QStringLiteral("no-data"), [](auto&) {
        return histogram();
    });
    Screens::registerScreen(QStringLiteral("FreqHistogramWidget"), QStringLiteral("solid"), [](auto&) {
        FreqHistogramWidget* w = histogram();
        // Colour first, samples second; the gradient screen keeps the same order.
        w->setBarColor(QColor(0x66, 0x61, 0xFF));
        w->setSamples(ruleSamples());
        return w;
    });
    Screens::registerScreen(QStringLiteral("FreqHistogramWidget"), QStringLiteral("gradients"), [](auto&) {
        FreqHistogramWidget* w = histogram();
        QList<QList<int>> gradients;
        for (int g = 0; g < 25; ++g)
            gradients.append(paletteSlice(g));
        // The accessor hands out the widget's own list, which is replaced here as a whole: 25
        // groups of 10 colours, 250 in sum. setSamples() comes after it, so the colours are in
        // place when the data arrives.
        w->barGradients() = gradients;
        w->setSamples(ruleSamples());
        return w;
    });
    Screens::registerScreen(QStringLiteral("CurveWidget"), QStringLiteral("celsius"), [](auto&) { return curve(); });
    Screens::registerScreen(QStringLiteral("CurveWidget"), QStringLiteral("hover"), [](auto&) {
        // The timer has w as its context, so the call is dropped if the widget is deleted before
        // the event loop gets to it.
        CurveWidget* w = curve();
        // Once shown (and drawn at its size), the mouse moves over sample 40.
        QTimer::singleShot(0, w, [w] {
            // The viewer hands out the base chart type. If nothing is drawn yet, or the chart has
            // no x and y axes, the cast gives null and the screen stays without a hover track.
            auto* chart = dynamic_cast<XYChart*>(w->viewer()->getChart());
            if (!chart)
                return;
            // The x position comes from the axis scale, so it follows sample 40 at whatever size
            // the plot has; the y position is just a point 40 pixels below the plot's top edge.
            const QPoint pos(chart->getXCoor(40), chart->getPlotArea()->getTopY() + 40);
            QMouseEvent move(QEvent::MouseMove, pos, w->viewer()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            // sendEvent() delivers before it returns, which is why the event may live on the
            // stack. postEvent() would take ownership and need one made with new.
            QApplication::sendEvent(w->viewer(), &move);
        });
        return w;
    });
    Screens::registerScreen(QStringLiteral("PathSelectLineEdit"), QStringLiteral("path"), [](auto&) {
        // The edit is shown inside a small host window. The object name lets a style sheet address
        // the host, and WA_StyledBackground lets the sheet's background be painted on a plain
        // QWidget.
        auto* window = new QWidget;
        window->setObjectName(QStringLiteral("PathSelectHost"));
        window->setAttribute(Qt::WA_StyledBackground, true);
        // With margins of 12 on each side the edit gets 336 of the 360 pixels.
        window->setFixedWidth(360);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(12, 12, 12, 12);
        auto* edit = new PathSelectLineEdit(window);
        edit->setObjectName(QStringLiteral("PathSelectLineEdit"));
        edit->setMinimumHeight(32);
        edit->setPath(QStringLiteral("/home/thermographer/Pictures/Inspections/"));
        layout->addWidget(edit);
        return window;
    });
    return true;
}();

} // namespace

// The time charts' curve dialog and value panel.
#include "app/ui/PublicChart/View/rulertempcurvecfgdlg.h"
#include "app/ui/PublicChart/View/rulertempcurveinfdlg.h"

namespace {

// Fills in everything but the three colours; colouredRows() sets those, so a row should pass
// through it before a dialog gets it.
publicchartwork::RulerRowData curveRow(const QString& name, unsigned order, int type, bool high, bool low,
                                       bool average)
{
    publicchartwork::RulerRowData row;
    row.name = name;
    row.order = order;
    row.ruleType = type;
    row.highShown = high;
    row.lowShown = low;
    row.averageShown = average;
    return row;
}

// Rows whose shown curves take pool colours in row order, as the panel hands them over.
std::vector<publicchartwork::RulerRowData> colouredRows(std::vector<publicchartwork::RulerRowData> rows)
{
    // The pool is local, so each list starts again from its first free colour. Within a row the
    // order is high, low, average, and a hidden curve takes nothing and gets 0. For the
    // three-rules screen the draws are P1 high, L2 high, L2 average, R3 low.
    publicchartwork::CurveColourPool pool;
    for (auto& row : rows) {
        row.highColour = row.highShown ? pool.takeFree() : 0;
        row.lowColour = row.lowShown ? pool.takeFree() : 0;
        row.averageColour = row.averageShown ? pool.takeFree() : 0;
    }
    return rows;
}

// The factories below build their widgets when they are called, not during this registration.
const bool registeredTimeCharts = [] {
    using publicchartwork::RulerTempCurveCfgDlg;
    Screens::registerScreen(QStringLiteral("RulerTempCurveCfgDlg"), QStringLiteral("empty"), [](auto&) {
        auto* dialog = new RulerTempCurveCfgDlg;
        dialog->setRuleSelections({});
        return dialog;
    });
    Screens::registerScreen(QStringLiteral("RulerTempCurveCfgDlg"), QStringLiteral("three-rules"), [](auto&) {
        auto* dialog = new RulerTempCurveCfgDlg;
        // Four curves over three rows, each row with a different mix of switches: high alone, high
        // with average, and low alone.
        dialog->setRuleSelections(colouredRows({curveRow(QStringLiteral("P1"), 1, 2, true, false, false),
                                                curveRow(QStringLiteral("L2"), 2, 3, true, false, true),
                                                curveRow(QStringLiteral("R3"), 3, 4, false, true, false)}));
        return dialog;
    });
    Screens::registerScreen(QStringLiteral("RulerTempCurveCfgDlg"), QStringLiteral("at-limit"), [](auto&) {
        auto* dialog = new RulerTempCurveCfgDlg;
        // Six curves are shown: three for R1, two for R2 and one for E3. L4 and C5 show none, so
        // their colours stay 0 and they are rows that could still be switched on.
        dialog->setRuleSelections(colouredRows({curveRow(QStringLiteral("R1"), 1, 4, true, true, true),
                                                curveRow(QStringLiteral("R2"), 2, 4, true, false, true),
                                                curveRow(QStringLiteral("E3"), 3, 5, true, false, false),
                                                curveRow(QStringLiteral("L4"), 4, 3, false, false, false),
                                                curveRow(QStringLiteral("C5"), 5, 6, false, false, false)}));
        return dialog;
    });
    Screens::registerScreen(QStringLiteral("RulerTempCurveInFDlg"), QStringLiteral("three-entries"), [](auto&) {
        auto* panel = new publicchartwork::RulerTempCurveInFDlg;
        panel->clearEntries();
        // The label is also the key by which a value finds its entry, so both loops must use the
        // same text. The values bring their own leading colon.
        const struct {
            const char* label;
            int colour;
            const char* value;
        } entries[] = {{"R1 High temperature", 0x26BDEB, ": 36.42 °C"},
                       {"R1 Average temperature", 0x4D69F4, ": 31.07 °C"},
                       {"L2 High temperature", 0xA6006F, ": 29.80 °C"}};
        // Entries are added first, numbered from 1 and with the ids "0" to "2"; the values follow
        // in a second pass. fromUtf8 matters for the values, since the degree sign takes two bytes
        // that a Latin-1 reading would turn into two characters.
        for (unsigned i = 0; i < 3; ++i)
            panel->addEntry({QString::fromUtf8(entries[i].label), entries[i].colour, i + 1,
                             QString::number(i)});
        for (const auto& e : entries)
            panel->setEntryValue(QString::fromUtf8(e.value), QString::fromUtf8(e.label));
        panel->setTimeText(QStringLiteral("00:01:30:12"));
        // The panel floats over the dark chart: on that ground.
        return Screens::onGround(panel, kChartGround);
    });
    return true;
}();

} // namespace

// The broken-line and real-time charts.
#include "app/ui/PublicChart/View/brokenlinechart.h"
#include "app/ui/PublicChart/View/realtimechart.h"
#include "app/ui/PublicChart/View/sourcedatamodel.h"

namespace {

// A dark host that owns the model and shows the chart at its size.
class TimeChartHost : public QWidget
{
public:
    // The capacity goes straight to the model. The screens below choose it either well above the
    // number of samples or, for the full model, just under it.
    explicit TimeChartHost(int capacity) : model(capacity)
    {
        setObjectName(QStringLiteral("TimeChartHost"));
        // A palette is changed on a copy and then set back. The colour shows because
        // autoFillBackground is switched on as well; a plain widget does not otherwise fill itself
        // from its palette.
        QPalette ground = palette();
        ground.setColor(QPalette::Window, kChartGround);
        setPalette(ground);
        setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    publicchartwork::SourceDataModel model;
};

// Three rules' curves: one sample a second for the given seconds from 10:00:00 on the gallery day.
void fillThreeRules(publicchartwork::SourceDataModel& model, int seconds, int samplesPerSecond)
{
    // The start time is read in the machine's local time zone, so the clock time is 10:00:00
    // everywhere while the millisecond value differs.
    const qint64 t0 = QDateTime(QDate(2026, 1, 2), QTime(10, 0, 0)).toMSecsSinceEpoch();
    // The rules are registered before any sample. The keys of the samples are the rule's name
    // followed by "+0", so a rule added here needs a matching key in the record below.
    for (const char* rule : {"R1", "L2", "E3"})
        model.registerRule(rule);
    // The spacing follows samplesPerSecond: 30 seconds at 5 a second make 150 samples 200 ms
    // apart, the last one at 29.8 s.
    const int count = seconds * samplesPerSecond;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / samplesPerSecond;
        publicchartwork::SampleRecord sample{{"R1+0", 36.0 + 1.5 * std::sin(t / 4.0)},
                                             {"L2+0", 31.0 + 0.8 * std::cos(t / 6.0)},
                                             {"E3+0", 27.5 + 0.3 * std::sin(t / 2.0) + 0.02 * t}};
        // The multiplication is done in 64 bits and before the division, so rounding does not add
        // up. At 3 a second sample 3 lands on 1000 ms; dividing first would give 3 times 333, or
        // 999.
        model.appendSample(t0 + static_cast<qint64>(i) * 1000 / samplesPerSecond, sample);
    }
}

// Runs the chart's range timer until the range holds the data, and draws it.
void settle(publicchartwork::LineChartBase* chart)
{
    // The slot is called by its name, so renaming it makes the call fail at run time, not when
    // compiling. The direct connection runs each tick before the next starts, with no wait for the
    // real timer.
    for (int tick = 0; tick < 4; ++tick)
        QMetaObject::invokeMethod(chart, "onChartUpdateTimer", Qt::DirectConnection);
    chart->drawChart();
}

const bool registeredLineCharts = [] {
    using namespace publicchartwork;
    Screens::registerScreen(QStringLiteral("RealTimeChart"), QStringLiteral("running"), [](auto&) {
        // The capacity is far above the 150 samples filled in next, so this screen shows a model
        // with room to spare.
        auto* host = new TimeChartHost(216000);
        fillThreeRules(host->model, 30, 5);
        auto* chart = new RealTimeChart(host);
        chart->setDataModel(&host->model);
        chart->setUnitText(QStringLiteral("°C"));
        chart->setFixedSize(900, 200);
        host->layout()->addWidget(chart);
        // The curves are entered in the reverse of the order in which the rules were registered.
        for (const char* key : {"E3+0", "L2+0", "R1+0"}) {
            // at() expects the key to exist, so fillThreeRules() has to run before this loop and
            // its keys must be spelled the same.
            const auto colour = host->model.seriesColours().at(key);
            chart->addCurveEntry({QString::fromLatin1(key), colour, 0, QString::fromLatin1(key)}, true);
        }
        // The chart is drawn once here, before the timer below asks it for its plot area.
        settle(chart);
        // Once shown, the mouse moves to the middle of the plot.
        QTimer::singleShot(0, chart, [chart] {
            XYChart* drawn = chart->chart();
            if (!drawn)
                return;
            // Halfway across the plot and 30 pixels under its top edge, worked out from the drawn
            // chart and not from the fixed widget size, since the axes take up part of that.
            const QPoint pos(drawn->getPlotArea()->getLeftX() + drawn->getPlotArea()->getWidth() / 2,
                             drawn->getPlotArea()->getTopY() + 30);
            QMouseEvent move(QEvent::MouseMove, pos, chart->viewer()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(chart->viewer(), &move);
            chart->panel()->hide(); // a separate window, not part of the picture
        });
        return host;
    });
    // The other way round from the running screen: the chart is attached while the model is still
    // empty, and the samples arrive afterwards.
    Screens::registerScreen(QStringLiteral("RealTimeChart"), QStringLiteral("model-full"), [](auto&) {
        auto* host = new TimeChartHost(150);
        auto* chart = new RealTimeChart(host);
        chart->setDataModel(&host->model);
        chart->setFixedSize(900, 200);
        host->layout()->addWidget(chart);
        // 31 seconds at 5 a second make 155 samples, five more than the capacity of 150.
        fillThreeRules(host->model, 31, 5); // more samples than the model holds
        settle(chart);
        return host;
    });
    Screens::registerScreen(QStringLiteral("BrokenLineChart"), QStringLiteral("thirty-points"), [](auto&) {
        auto* host = new TimeChartHost(200);
        // One sample a second for 45 seconds; the model has room for 200, so nothing here depends
        // on what happens when it is full.
        fillThreeRules(host->model, 45, 1);
        auto* chart = new BrokenLineChart(host);
        chart->setDataModel(&host->model);
        chart->setFixedSize(900, 200);
        host->layout()->addWidget(chart);
        settle(chart);
        return host;
    });
    return true;
}();

} // namespace

// The video play chart and the temperature-over-time panel.
#include "app/ui/PublicChart/View/advancedsequencechart.h"
#include "app/ui/PublicChart/View/videoplaychart.h"

namespace {

// Local 2022-01-01 00:00:00 (the video chart's axis origin) plus the offset, in milliseconds.
qint64 videoOriginMs(double offsetSeconds)
{
    const QDateTime origin = QDateTime(QDate(2022, 1, 1), QTime(0, 0, 0));
    // The offset is rounded, not cut off: a product such as 0.28 times 1000 may come out a hair
    // below the whole number, and a plain cast would then lose a millisecond. Frame 7 at 25 Hz
    // lies 280 ms after the origin.
    return origin.toMSecsSinceEpoch() + static_cast<qint64>(std::llround(offsetSeconds * 1000));
}

// 300 frames at 25 Hz of three rules; frames 150..162 (0.5 s) carry no value when gap is set.
void fillVideo(publicchartwork::AdvancedSequenceChart& panel, bool gap)
{
    // The times are kept as double, which holds millisecond counts of this size exactly, so the
    // cast back in appendData() gives the same values. The last frame, 299, lies at 11.96 s.
    std::vector<double> times;
    for (int i = 0; i < 300; ++i)
        times.push_back(static_cast<double>(videoOriginMs(i / 25.0)));
    // Time base, rules and series map are set before the first value is appended.
    panel.setTimeBase(times);
    panel.setRuleList({{0, "R1", 1}, {1, "L2", 1}, {2, "E3", 1}});
    // The second number of each pair is the rule's number in the list above: R1 0, L2 1, E3 2. The
    // first is the rule type that curveRow() gets for rules with the same initial. The keys must
    // match those of the appended data.
    panel.model()->mergeSeriesMap({{"R1+0", {4, 0}}, {"L2+0", {3, 1}}, {"E3+0", {5, 2}}});
    for (int i = 0; i < 300; ++i) {
        const double t = i / 25.0;
        // 13 frames of 40 ms each, from 6.00 s to 6.48 s.
        const bool missing = gap && i >= 150 && i < 163;
        // NoValue marks a point as missing. A zero would count as a temperature and pull the curve
        // down to it.
        const double none = Chart::NoValue;
        panel.appendData(static_cast<int64_t>(times[static_cast<size_t>(i)]),
                         {{"R1+0", missing ? none : 36.0 + 1.2 * std::sin(t / 1.5)},
                          {"L2+0", missing ? none : 31.0 + 0.6 * std::cos(t / 2.0)},
                          {"E3+0", missing ? none : 28.0 + 0.4 * std::sin(t)}});
    }
}

// The title is set directly on the panel's own label; the returned widget is the one onGround()
// gives back, and that is what the screens must return.
QWidget* darkPanel(publicchartwork::AdvancedSequenceChart* panel)
{
    panel->ui.TempCurveTitle->setText(QStringLiteral("Temperature curves"));
    return Screens::onGround(panel, kChartGround);
}

const bool registeredSequenceCharts = [] {
    using namespace publicchartwork;
    Screens::registerScreen(QStringLiteral("AdvancedSequenceChart"), QStringLiteral("live"), [](auto&) {
        auto* panel = new AdvancedSequenceChart;
        SequenceChartConfig config;
        config.type = 1;
        config.unitText = "°C";
        config.runState = 2;
        // The configuration comes before rules, data and any use of chart(), because its type
        // decides which chart the panel holds: 1 here, 2 for the video screens.
        panel->setChartType(config);
        panel->setTempUnitText(QStringLiteral("°C"));
        const qint64 t0 = QDateTime(QDate(2026, 1, 2), QTime(10, 0, 0)).toMSecsSinceEpoch();
        panel->setRuleList({{0, "R1", 1}, {1, "L2", 1}, {2, "E3", 1}});
        panel->model()->mergeSeriesMap({{"R1+0", {4, 0}}, {"L2+0", {3, 1}}, {"E3+0", {5, 2}}});
        // 300 samples 200 ms apart cover a minute, the last one at 59.8 s.
        for (int i = 0; i < 300; ++i) {
            const double t = i / 5.0;
            panel->appendData(t0 + i * 200, {{"R1+0", 36.0 + 1.5 * std::sin(t / 6.0)},
                                             {"L2+0", 31.0 + 0.8 * std::cos(t / 9.0)},
                                             {"E3+0", 27.5 + 0.3 * std::sin(t / 3.0) + 0.02 * t}});
        }
        // Set up before darkPanel() is called but run after it, once the event loop turns, so the
        // chart is drawn with the panel already on its ground.
        QTimer::singleShot(0, panel, [panel] {
            // The ticks are those of settle(), run late here because the panel makes the chart
            // itself.
            auto* chart = static_cast<LineChartBase*>(panel->chart());
            for (int tick = 0; tick < 4; ++tick)
                QMetaObject::invokeMethod(chart, "onChartUpdateTimer", Qt::DirectConnection);
            chart->drawChart();
        });
        return darkPanel(panel);
    });
    Screens::registerScreen(QStringLiteral("AdvancedSequenceChart"), QStringLiteral("video"), [](auto&) {
        auto* panel = new AdvancedSequenceChart;
        SequenceChartConfig config;
        config.type = 2;
        config.unitText = "°C";
        panel->setChartType(config);
        // With the gap set, this screen shows how the curves look where 13 frames have no value;
        // the zoomed one below is filled without it.
        fillVideo(*panel, true);
        QTimer::singleShot(0, panel, [panel] {
            // static_cast checks nothing: it holds because the type was set to 2 above. Changing
            // that type means changing this cast too.
            auto* chart = static_cast<VideoPlayChart*>(panel->chart());
            // The full range is taken from the data first, then the track values are set, and both
            // drawing calls come last so that they show the result.
            chart->updateFullRange();
            chart->setTrackValues(true, 120);
            chart->drawChart();
            chart->drawViewPortControl();
        });
        return darkPanel(panel);
    });
    // Registered under the chart's name, though the widget is the whole panel with the video chart
    // inside it.
    Screens::registerScreen(QStringLiteral("VideoPlayChart"), QStringLiteral("zoomed"), [](auto&) {
        auto* panel = new AdvancedSequenceChart;
        SequenceChartConfig config;
        config.type = 2;
        config.unitText = "°C";
        panel->setChartType(config);
        fillVideo(*panel, false);
        panel->resize(900, 380);
        QTimer::singleShot(0, panel, [panel] {
            auto* chart = static_cast<VideoPlayChart*>(panel->chart());
            chart->updateFullRange();
            // Width and left edge are fractions of the full range, so the view runs from 30% to
            // 50% of it. Over 11.96 s of data that is roughly 3.6 s to 6.0 s. Both must be set
            // before drawChart(), or the picture shows the whole range.
            chart->viewer()->setViewPortWidth(0.2);
            chart->viewer()->setViewPortLeft(0.3);
            chart->drawChart();
            chart->drawViewPortControl();
            XYChart* drawn = chart->chart();
            if (!drawn)
                return;
            // Taken from the chart drawn just above, so the position belongs to the zoomed plot.
            const QPoint pos(drawn->getPlotArea()->getLeftX() + drawn->getPlotArea()->getWidth() / 2,
                             drawn->getPlotArea()->getTopY() + 20);
            QMouseEvent move(QEvent::MouseMove, pos, chart->viewer()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(chart->viewer(), &move);
            chart->panel()->hide(); // a separate window, not part of the picture
        });
        return darkPanel(panel);
    });
    return true;
}();

} // namespace

// The chart panel of the analysis windows over a measured generated picture.
#include "app/model/chartModel/tempcurvemodel.h"
#include "app/model/chartModel/temphistogrammodel.h"
#include "app/ui/publicWidget/PublicChartWidget/publicchartwidget.h"
#include "tests/app/model/chartModel/chartmodel_fixture.h"

namespace {

// The panel with its window's material model and both chart models (owned by the panel);
// the redraws run at once (the gallery has no free-time queue).
PublicChartWidget* chartPanel(std::unique_ptr<HotPicTakedMaterial> material, int rule, int page)
{
    auto* panel = new PublicChartWidget;
    panel->resize(687, 403);
    // Both chart models read from this one material model, so they see the same picture. The panel
    // is the parent of all three and deletes them.
    auto* materialModel = new MainTakedMaterialModel(panel);
    auto* histogram = new TempHistogramModel(panel);
    auto* curve = new TempCurveModel(panel);
    histogram->setSourceModel(materialModel);
    curve->setSourceModel(materialModel);
    panel->setMaterialModel(materialModel);
    panel->setTempHistogramModel(histogram);
    panel->setTempCurveModel(curve);
    // The material is set once the models are wired to each other and to the panel. release() ends
    // the unique_ptr's ownership, so nothing in this function deletes the material after this
    // call.
    materialModel->setTakedMaterial(material.release(), 2, panel, true);
    // The panel and both chart models each keep a rule of their own, so the same number goes to
    // all three; leaving one out would let them show different rules.
    panel->onRuleSelected(nullptr, uint32_t(rule));
    histogram->setRuleId(rule);
    curve->setRuleId(rule);
    panel->updateChartSelector(true);
    // Page 0 needs no switch. A page beyond the selector's entries is skipped, so page 1 needs at
    // least two entries; with one the panel stays on the page it has.
    if (page > 0 && panel->chartSelector()->count() > page) {
        panel->chartSelector()->setCurrentIndex(page);
        // setCurrentIndex() does not emit activated(), which a combo box keeps for a choice made
        // by the user, so it is sent by hand to switch the panel as a click would.
        emit panel->chartSelector()->activated(page);
    }
    // The colours are computed before the histogram is redrawn with them.
    histogram->computeColours();
    panel->refreshHistogramNow();
    panel->refreshCurveNow();
    return panel;
}

const bool panelRegistered = [] {
    Screens::registerScreen(QStringLiteral("PublicChartWidget"), QStringLiteral("no-material"), [](auto&) {
        auto plain = chartfixture::measuredPicture();
        // A material is set here too; what makes the difference is its file kind, changed before
        // the panel sees it, together with rule 0.
        plain->setFileType(MaterialKind_PlainPicture);
        return chartPanel(std::move(plain), 0, 0);
    });
    Screens::registerScreen(QStringLiteral("PublicChartWidget"), QStringLiteral("histogram"), [](auto&) {
        return chartPanel(chartfixture::measuredPicture(320, 240), chartfixture::RectangleRule, 0);
    });
    Screens::registerScreen(QStringLiteral("PublicChartWidget"), QStringLiteral("curve"), [](auto&) {
        // Page 1 goes with the line rule, as the curve is drawn along a line; the rectangle rule
        // above stays on page 0.
        return chartPanel(chartfixture::measuredPicture(320, 240), chartfixture::LineRule, 1);
    });
    return true;
}();

} // namespace
