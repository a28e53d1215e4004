/*
 * Draws a zoomable temperature chart with an overview strip below it, marks the current video
 * frame with a vertical line and turns clicks into a time to jump to. All data is read from
 * m_model, and the full range comes from updateFullRange or onChartUpdateTimer. scheduleUpdate and
 * resizeEvent then redraw both parts, the main chart first. The frame line and the mouse track
 * line share the chart's dynamic layer, so they can change without rebuilding the curves;
 * m_mouseOnPlotArea decides which of the two drawing paths is used.
 */
#include "app/ui/PublicChart/View/videoplaychart.h"

#include "app/ui/PublicChart/View/rulertempcurveinfdlg.h"
#include "app/ui/PublicChart/View/sourcedatamodel.h"
#include "core/app/tserver.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QIcon>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace publicchartwork {

namespace {
const char* const kPlayChartFont = "Microsoft YaHei.ttc";
const int kGrey = 0x999999;
// Height of the overview strip and its arrow buttons; resizeEvent takes the same amount off the
// main chart.
const int kControlHeight = 38;

QIcon arrowIcon(const char* normal, const char* disabled)
{
    QIcon icon;
    icon.addFile(QLatin1String(normal), QSize(12, 12), QIcon::Normal, QIcon::Off);
    icon.addFile(QLatin1String(disabled), QSize(12, 12), QIcon::Disabled, QIcon::Off);
    return icon;
}

// Largest drawn count among the shown series, the placeholder included.
uint64_t largestShownCount(const SourceDataModel& model)
{
    // framePixel uses this as the limit for the frame mark. Series without a visibility entry are
    // skipped, and with nothing shown the result is 0.
    uint64_t largest = 0;
    for (const auto& count : model.validCounts()) {
        const auto shown = model.seriesShown().find(count.first);
        if (shown != model.seriesShown().end() && shown->second != 0)
            largest = std::max(largest, count.second);
    }
    return largest;
}

// True when the two overview charts would draw the same picture: the same size and the same
// layers (colours, names, x and y values; the rest of their set-up is fixed). A playing video
// redraws its overview with every update while its curves rarely change.
bool sameOverview(const XYChart* a, const XYChart* b)
{
    // The first overview is compared with a null chart, which counts as different, so it gets
    // installed.
    if (!a || !b || a->getWidth() != b->getWidth() || a->getHeight() != b->getHeight() ||
        a->getLayerCount() != b->getLayerCount())
        return false;
    // Layers are compared by position, so the same curves in another order count as a different
    // picture.
    for (int z = 0; z < a->getLayerCount(); ++z) {
        const Layer* la = a->getLayerByZ(z);
        const Layer* lb = b->getLayerByZ(z);
        const int n = la->pointCount();
        if (n != lb->pointCount() || la->getDataSetCount() != lb->getDataSetCount())
            return false;
        for (int k = 0; k < la->getDataSetCount(); ++k) {
            const DataSet* sa = la->getDataSetByZ(k);
            const DataSet* sb = lb->getDataSetByZ(k);
            if (sa->getDataColor() != sb->getDataColor() || std::strcmp(sa->getDataName(), sb->getDataName()) != 0 ||
                sa->data() != sb->data())
                return false;
        }
        // Written as a negated equality so that a NaN, which equals nothing, leads to a redraw.
        for (int i = 0; i < n; ++i)
            if (!(la->xAt(i) == lb->xAt(i)))
                return false;
    }
    return true;
}
} // namespace

VideoPlayChart::VideoPlayChart(QWidget* parent) : LineChartBase(parent, 0, false)
{
    initPublicChartViewResources();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("VideoPlayChart"));
    m_viewer->setFixedWidth(width());
    m_viewer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_viewer->setMouseWheelZoomRatio(1.1);
    m_viewer->setViewPortLeft(0);
    // The view opens on the first fifth of the full range; setDuration widens it to the whole
    // range for durations up to 120 seconds.
    m_viewer->setViewPortWidth(0.2);
    connect(m_viewer, &QChartViewer::clicked, this, &VideoPlayChart::onMouseClicked);

    // Being a child of this widget, the control is deleted by Qt, unlike the chart it displays.
    m_control = new clientframework::ChartDirectorControlImplementor(this);
    m_control->setObjectName(QStringLiteral("viewPortControl"));
    m_control->setFixedHeight(kControlHeight);
    m_control->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_control->setViewer(m_viewer);
    m_control->setViewPortProperty(10, 0xBCD5FF);
    m_control->setViewPortProperty(7, 0xBCD5FF);
    m_control->setViewPortProperty(6, 0x77333333);

    m_leftButton = new BrixControl::CPushButton(this);
    m_leftButton->setObjectName(QStringLiteral("leftArrowButton"));
    m_leftButton->setFixedSize(12, kControlHeight);
    m_leftButton->setIcon(arrowIcon(":/Editor/Button/Images/Button/arrow_left.svg",
                                    ":/Editor/Button/Images/Button/arrow_left_dis.svg"));
    m_rightButton = new BrixControl::CPushButton(this);
    m_rightButton->setObjectName(QStringLiteral("rightArrowButton"));
    m_rightButton->setFixedSize(12, kControlHeight);
    m_rightButton->setIcon(arrowIcon(":/Editor/Button/Images/Button/arrow_right.svg",
                                     ":/Editor/Button/Images/Button/arrow_right_dis.svg"));
    for (QPushButton* button : {m_leftButton, m_rightButton}) {
        button->setIconSize(QSize(12, 12));
        // Narrow arrow strips beside the overview, not the library's text buttons.
        button->setStyleSheet(QStringLiteral("QPushButton { min-width: 0; min-height: 0; padding: 0; border: none; "
                                             "background: #42464D; } QPushButton:hover { background: #50555E; }"));
    }
    connect(m_leftButton, &QPushButton::clicked, this, &VideoPlayChart::onAdjustVisAreaToLeft);
    connect(m_rightButton, &QPushButton::clicked, this, &VideoPlayChart::onAdjustVisAreaToRight);

    // Shown by the first resize that finds data.
    m_leftButton->hide();
    m_rightButton->hide();
    m_control->hide();
    m_viewer->hide();
}

// The overview chart is created in drawViewPortControl and belongs to this class, so it is deleted
// here; the widgets go with their Qt parent.
VideoPlayChart::~VideoPlayChart()
{
    delete m_controlChart;
    m_controlChart = nullptr;
}

// The text is parsed as local time. onMouseClicked subtracts this origin from an axis value, so a
// click at origin + 12.5 reports 12.5 seconds.
double VideoPlayChart::axisOrigin()
{
    const QDateTime origin =
        QDateTime::fromString(QStringLiteral("2022-01-01 00:00:00"), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return Chart::chartTime2(static_cast<int>(origin.toSecsSinceEpoch())) + origin.time().msec() * 0.001;
}

void VideoPlayChart::setDuration(double seconds)
{
    m_duration = seconds;
    // Longer durations leave the present zoom as it is. No redraw is started here; the new width
    // is used by the next view port update.
    if (seconds <= 120)
        m_viewer->setViewPortWidth(1);
}

void VideoPlayChart::updateFullRange()
{
    if (!m_model || m_model->commonTimes().empty())
        return;
    // Takes the first and last slot of the whole time base, whereas onChartUpdateTimer stops at
    // the last stored sample.
    const double start = m_model->commonTimes().front();
    const double end = m_model->commonTimes().back();
    // A time base not set yet carries the no-value mark: no range to take.
    if (start == Chart::NoValue || end == Chart::NoValue)
        return;
    // The range covers the longer of data and duration: 40 seconds of times with a duration of 60
    // give start to start + 60, and 80 seconds of times end at the last time.
    const double span = end - start;
    const bool changed =
        m_viewer->updateFullRangeH("x", start, m_duration > span ? start + m_duration : end, fullRangeUpdateType());
    // An unchanged range skips the refresh only when the times outrun the duration by at least
    // 0.001 seconds. At a span of 60.0005 and a duration of 60 the view is still refreshed.
    if (!changed && span > m_duration && std::fabs(span - m_duration) >= 0.001)
        return;
    m_viewer->updateViewPort(true, true);
}

void VideoPlayChart::onChartUpdateTimer()
{
    if (!m_model)
        return;
    const auto times = m_model->seriesTimes().find(std::string());
    if (times == m_model->seriesTimes().end())
        return;
    // The sample count is capped by the list size, so the read at count - 1 stays inside the
    // placeholder's times.
    const int count = std::min<int>(m_model->sampleCount(), static_cast<int>(times->second.size()));
    if (count <= 0)
        return;
    const double start = times->second.front();
    const double end = times->second[static_cast<size_t>(count) - 1];
    if (start == Chart::NoValue || end == Chart::NoValue)
        return;
    const bool changed = m_viewer->updateFullRangeH("x", start, std::max(end, start + m_duration), fullRangeUpdateType());
    // While the data is shorter than the duration, new samples fall inside the same range and
    // changed can stay false, so the view must be refreshed anyway to show them.
    if (changed || end - start < m_duration)
        m_viewer->updateViewPort(true, true);
}

void VideoPlayChart::decorateLayer(XYChart* chart, LineLayer* layer, int colour)
{
    // Missing samples are bridged with a dashed line in the curve's own colour instead of a break.
    layer->setGapColor(chart->dashLineColor(colour, 0x0505), -1);
}

void VideoPlayChart::drawChart()
{
    // Without samples nothing is built, and the viewer keeps the chart it has.
    if (!m_model || m_model->sampleCount() == 0)
        return;
    const size_t n = m_model->commonTimes().size();
    // Limits zooming in to about five points of the time base: 1000 points allow a width of 0.005
    // of the full range. With 5 points the limit is 1, the whole range, which matches the signal
    // resizeEvent sends for so few points.
    if (n > 0)
        m_viewer->setZoomInWidthLimit(5.0 / static_cast<double>(n));
    double xLeft = 0, xRight = 0;
    visibleInterval(xLeft, xRight);
    auto* chart = new XYChart(m_viewer->width(), m_viewer->height(), Chart::Transparent, Chart::Transparent);
    chart->setDefaultFonts(kPlayChartFont, kPlayChartFont, kPlayChartFont, kPlayChartFont);
    // Leaves 40 pixels on the left for the value labels, 16 on the right, 20 above and 21 below. A
    // chart of 640 x 300 gets a plot area of 584 x 259.
    chart->setPlotArea(40, 20, chart->getWidth() - 56, chart->getHeight() - 41, Chart::Transparent, -1,
                       Chart::Transparent, 0x4B5057, Chart::Transparent);
    // Cuts the curves at the edge of the plot area, so points just outside the visible interval do
    // not draw over the labels.
    chart->setClipping(0);
    chart->addLegend()->setSize(0, 0);
    Axis* x = chart->xAxis();
    Axis* y = chart->yAxis();
    for (Axis* axis : {x, y}) {
        axis->setColors(kGrey, kGrey, kGrey, kGrey);
        axis->setLabelStyle(kPlayChartFont, 10, kGrey, 0);
    }
    x->setMargin(0, 0);
    y->setMargin(10, 20);
    y->setLabelFormat("{value|1}");

    // Two decimals while the drawn values lie within 0.2 of each other (missing samples are
    // no values); one distinct value keeps one decimal.
    double lowest = Chart::NoValue, highest = -Chart::NoValue;
    bool spread = false;
    // The callback sees the values of each series and keeps one pair of bounds across all of them.
    // The placeholder is left out because its dummy point of 100.0 is no measurement. Once the
    // spread is known to exceed 0.2, the remaining series are not scanned.
    addSeries(chart, xLeft, xRight, [&](const std::string& key, const double* values, int count) {
        if (key.empty() || spread)
            return;
        for (int i = 0; i < count; ++i) {
            const double v = values[i];
            if (v != Chart::NoValue) {
                lowest = std::min(lowest, v);
                highest = std::max(highest, v);
            }
        }
        if (lowest < highest && highest - lowest > 0.2)
            spread = true;
    });
    // The bounds start inverted, so a chart without any value fails lowest < highest and keeps one
    // decimal. Values from 20.10 to 20.25 get two decimals; 20.0 to 20.5 keep one.
    if (!spread && lowest < highest)
        y->setLabelFormat("{value|2}");

    m_viewer->syncDateAxisWithViewPort("x", x);
    // Uses the same interval that was passed to addSeries, so the axis ends where the selected
    // data ends.
    x->setDateScale(xLeft, xRight, 0, 0);
    x->setTickLength(0);
    x->setTickWidth(0, -1);
    x->setWidth(2);
    y->setTickDensity(30, -1);
    y->setTickLength(0);
    y->setTickWidth(0, -1);
    y->setWidth(2);
    y->setTitlePos(8, 3);
    // The setting is read at every redraw, so the symbol in the title follows a changed unit the
    // next time the chart is drawn.
    InternationalSetting setting;
    const QString title = QCoreApplication::translate("publicchartwork::VideoPlayChart", "AHbBcAzq")
                              .arg(temperatureUnitSymbol(setting.tempUnit()));
    y->setTitle(title.toUtf8().constData(), "msyh.ttc;simsun.ttc", 8, 0x66FFFFFF);
    // Keeps a tenth of the axis free above and below the curves so that they do not touch the
    // frame.
    y->setAutoScale(0.1, 0.1, 0.1);

    // Each condition governs the label formats set after it, up to the next condition, from whole
    // hours down to fractions of a second. Ticks every 30 seconds fall under the 1-second
    // condition: 12:05:00 appears as a bold "05:00" and 12:05:30 as "30". Moving a format call
    // across a condition changes the zoom levels it applies to.
    x->setFormatCondition("align", 3600);
    x->setLabelFormat("{value|hh}");
    x->setFormatCondition("align", 60);
    x->setMultiFormat(Chart::StartOfHourFilter(1, 0.05), "<*font=bold*>{value|hh:nn}", Chart::AllPassFilter(1, 0.05),
                      "{value|nn}", 1, true);
    x->setFormatCondition("align", 1);
    x->setMultiFormat(Chart::StartOfHourFilter(1, 0.05), "<*font=bold*>{value|hh:nn:ss}",
                      Chart::StartOfMinuteFilter(1, 0.05), "<*font=bold*>{value|nn:ss}", 1, true);
    x->setMultiFormat(Chart::AllPassFilter(1, 0.05), "{value|ss}", 1, true);
    x->setFormatCondition("else");
    x->setMultiFormat(Chart::StartOfHourFilter(1, 0.05), "<*font=bold*>{value|hh:nn:ss.fff}",
                      Chart::StartOfMinuteFilter(1, 0.05), "<*font=bold*>{value|hh:nn:ss.fff}", 1, true);
    x->setMultiFormat(Chart::StartOfMinuteFilter(1, 0.05), "<*font=bold*>{value|hh:nn:ss.fff}",
                      Chart::StartOfSecondFilter(1, 0.05), "{value|ss.fff}", 1, true);
    x->setMultiFormat(Chart::AllPassFilter(1, 0.05), "{value|ss.fff}", 1, true);
    // Ticks never come closer than a tenth of a second, however far the user zooms in.
    x->setMinTickInc(0.1);

    // The dynamic layer is drawn before the chart is handed over, so the new picture appears with
    // its line already in place.
    drawRedrawLayer(chart);
    showChart(chart);
}

// Leaves px untouched and returns false when there is no model, no frame, or a frame beyond the
// drawn samples or the time base. The pixel may lie outside the plot area when the frame is
// scrolled out of view, so callers compare it with the plot edges.
bool VideoPlayChart::framePixel(XYChart* chart, int& px) const
{
    if (!m_model || m_frameIndex < 0)
        return false;
    const uint64_t largest = largestShownCount(*m_model);
    const auto& times = m_model->commonTimes();
    if (static_cast<uint64_t>(m_frameIndex) > largest || static_cast<size_t>(m_frameIndex) >= times.size())
        return false;
    px = chart->getXCoor(times[static_cast<size_t>(m_frameIndex)]);
    return true;
}

void VideoPlayChart::afterTrackLine(XYChart* chart, DrawArea* layer, double x, int mouseX)
{
    // Remembered so that setTrackValues can redraw the track line at the same place while the
    // mouse rests and the video moves on.
    m_lastMouseX = mouseX;
    const PlotArea* plot = chart->getPlotArea();
    int px = 0;
    if (framePixel(chart, px) && px >= plot->getLeftX())
        layer->vline(plot->getTopY(), plot->getBottomY(), px, 0x888888);
    // The index is looked up in the first layer and is what mousePressEvent reports; a chart
    // without layers keeps the previous index.
    if (chart->getLayerCount() > 0)
        m_trackIndex = chart->getLayerByZ(0)->getXIndexOf(x);
}

void VideoPlayChart::drawFrameLine(XYChart* chart)
{
    if (!chart)
        return;
    // Starting the dynamic layer also removes the line drawn before. It must come ahead of the
    // m_showFrameLine test, or a switched-off frame line would stay visible.
    DrawArea* layer = chart->initDynamicLayer();
    if (!m_showFrameLine)
        return;
    const PlotArea* plot = chart->getPlotArea();
    int px = 0;
    if (framePixel(chart, px) && px >= plot->getLeftX() && px <= plot->getRightX())
        layer->vline(plot->getTopY(), plot->getBottomY(), px, 0x888888);
}

void VideoPlayChart::drawRedrawLayer(XYChart* chart)
{
    // During a mouse move the move handler draws the layer itself, so drawing it here as well
    // would be done twice.
    if (m_viewer->isInMouseMoveEvent())
        return;
    // On the first draw the viewer has no chart to take a mouse position from, so the right edge
    // of the plot area is used.
    if (m_mouseOnPlotArea && m_model && m_model->displayFlag())
        trackLineLabel(chart, m_viewer->getChart() ? m_viewer->getPlotAreaMouseX() : chart->getPlotArea()->getRightX());
    else
        drawFrameLine(chart);
}

void VideoPlayChart::drawLeaveLayer()
{
    // A viewer without a chart gives a null pointer here, which drawFrameLine accepts.
    drawFrameLine(dynamic_cast<XYChart*>(m_viewer->getChart()));
}

void VideoPlayChart::setTrackValues(bool show, int index)
{
    // Both values are stored even without a chart, so the next drawChart picks them up.
    m_showFrameLine = show;
    m_frameIndex = index;
    auto* chart = dynamic_cast<XYChart*>(m_viewer->getChart());
    if (!chart)
        return;
    // Only the dynamic layer is redrawn for a new frame; the curves are not built again. While the
    // mouse is on the plot area its track line stays, and afterTrackLine adds the frame mark to
    // it.
    if (m_mouseOnPlotArea)
        trackLineLabel(chart, m_lastMouseX);
    else
        drawFrameLine(chart);
    m_viewer->updateDisplay();
}

void VideoPlayChart::scheduleUpdate()
{
    // The object's address is part of the key, so two live charts never share one.
    const QString key = QStringLiteral("VideoPlayChart::scheduleUpdate %1")
                            .arg(static_cast<qulonglong>(reinterpret_cast<quintptr>(this)), 0, 16);
    // The task may run after the widget is gone. QPointer turns null in that case, where a
    // captured this would dangle.
    QPointer<VideoPlayChart> chart(this);
    Tarvik::TServer::execOnMainLatest(
        key,
        [chart] {
            if (!chart)
                return;
            chart->drawChart();
            chart->drawViewPortControl();
        },
        true);
}

void VideoPlayChart::drawViewPortControl()
{
    if (!m_control)
        return;
    const int w = m_control->width(), h = m_control->height();
    auto* chart = new XYChart(w, h, 0x42464D, 0x6C6C6C);
    chart->setPlotArea(0, 0, w - 2, h - 2, 0x2E3136, -1, Chart::Transparent, Chart::Transparent, Chart::Transparent);
    Axis* x = chart->xAxis();
    Axis* y = chart->yAxis();
    for (Axis* axis : {x, y})
        axis->setColors(Chart::Transparent, Chart::Transparent, -1, -1);
    if (m_model) {
        for (const auto& entry : m_model->displayValues()) {
            const std::string& key = entry.first;
            const auto times = m_model->seriesTimes().find(key);
            const auto shown = m_model->seriesShown().find(key);
            const auto colour = m_model->seriesColours().find(key);
            // A series needs times, a visibility flag and a colour entry to be drawn, so one known
            // to only some of the maps is passed over.
            if (times == m_model->seriesTimes().end() || shown == m_model->seriesShown().end() ||
                colour == m_model->seriesColours().end() || shown->second == 0)
                continue;
            // The overview spans the whole time base: a curve's lists end at its last written
            // sample, the rest is drawn as the common times without values.
            const std::vector<double>& common = m_model->commonTimes();
            // With 3 samples written and a time base and capacity of 10, count is 10: the times
            // are filled up with common[3] to common[9] and the values with seven gaps. The strip
            // thus keeps its full width while the curve grows.
            const size_t count = std::max(std::min(times->second.size(), entry.second.size()),
                                          std::min(common.size(), static_cast<size_t>(m_model->capacity())));
            std::vector<double> xs(times->second.begin(), times->second.end());
            std::vector<double> ys(entry.second.begin(), entry.second.end());
            for (size_t k = xs.size(); k < count; ++k)
                xs.push_back(k < common.size() ? common[k] : Chart::NoValue);
            // Also cuts the times when they are longer than count, so both arrays passed to the
            // layer have equal length.
            xs.resize(count);
            ys.resize(count, Chart::NoValue);
            LineLayer* layer = chart->addLineLayer();
            layer->setLineWidth(1);
            layer->setFastLineMode(true);
            layer->setXData(DoubleArray(xs.data(), static_cast<int>(count)));
            layer->addDataSet(DoubleArray(ys.data(), static_cast<int>(count)), colour->second, key.c_str());
        }
    }
    // Positions 0 and 1 are the ends of the full range, so the strip shows everything no matter
    // how far the main chart is zoomed.
    const double overviewLo = m_viewer->getValueAtViewPort("x", 0), overviewHi = m_viewer->getValueAtViewPort("x", 1);
    x->setDateScale(overviewLo, overviewHi, 0, 0);
    x->setTickDensity(75, -1);
    x->setColors(Chart::Transparent, Chart::TextColor, -1, -1);
    x->setLabelStyle(kPlayChartFont, 10, static_cast<int>(0xB2FFFFFFu), 0);
    x->setFormatCondition("align", 3600);
    x->setLabelFormat("{value|hh}");
    x->setFormatCondition("align", 60);
    x->setMultiFormat(Chart::StartOfHourFilter(1, 0.05), "<*font=bold*>{value|hh:ss}",
                      Chart::StartOfMinuteFilter(1, 0.05), "{value|hh:nn}", 1, true);
    x->setFormatCondition("align", 1);
    x->setMultiFormat(Chart::StartOfMinuteFilter(1, 0.05), "<*font=bold*>{value|nn:ss}",
                      Chart::StartOfSecondFilter(1, 0.05), "{value|nn:ss}", 1, true);
    x->setFormatCondition("else");
    x->setLabelFormat("{value|ss.fff}");
    x->setLabelStep(10, 0, 0);
    x->setLabelGap(-1);
    x->setLabelAlignment(1, 3);
    // The value axis ends at the data instead of at rounded ticks, which leaves the curves more of
    // the low strip.
    y->setRounding(false, false);
    // An overview that would draw what is shown already keeps its picture (its date scale
    // came from the same full range).
    if (overviewLo == m_overviewLo && overviewHi == m_overviewHi && sameOverview(chart, m_controlChart) &&
        m_control->getChart() == m_controlChart) {
        // The chart built for the comparison was never handed to the control, so it has to be
        // freed here.
        delete chart;
        return;
    }
    m_overviewLo = overviewLo;
    m_overviewHi = overviewHi;
    XYChart* previous = m_controlChart;
    m_controlChart = chart;
    delete previous;
    m_control->setChart(chart);
}

void VideoPlayChart::onMouseMovePlotArea(QMouseEvent* event)
{
    LineChartBase::onMouseMovePlotArea(event);
}

void VideoPlayChart::onMouseMovePlotArea(QPoint pos)
{
    // Set before drawing, so that redraws coming from new samples or frames keep the track line
    // until the mouse leaves.
    m_mouseOnPlotArea = true;
    m_panel->show();
    trackLineLabel(dynamic_cast<XYChart*>(m_viewer->getChart()), m_viewer->getPlotAreaMouseX());
    m_viewer->updateDisplay();
    // Places the panel 5 pixels to the right of the position it is given.
    m_panel->move(pos.x() + 5, pos.y());
}

void VideoPlayChart::onMouseLeavePlotArea(QEvent* event)
{
    LineChartBase::onMouseLeavePlotArea(event);
}

void VideoPlayChart::onMouseClicked(QMouseEvent*)
{
    auto* chart = dynamic_cast<XYChart*>(m_viewer->getChart());
    if (!chart)
        return;
    // The mouse pixel is turned into an axis value and then into seconds from axisOrigin, the
    // value the signal carries.
    const int x = m_viewer->getPlotAreaMouseX();
    emit signalJumpToFrame(chart->getXValue(x) - axisOrigin());
}

void VideoPlayChart::mousePressEvent(QMouseEvent* event)
{
    // Sends the index found by the last track line, not one computed from the press position.
    if (event->button() == Qt::LeftButton)
        emit signalMouseRelease(m_trackIndex);
    LineChartBase::mousePressEvent(event);
}

bool VideoPlayChart::eventFilter(QObject* watched, QEvent* event)
{
    // The value panel sits close to the cursor and can receive its moves. They are mapped to the
    // parent's coordinates and handled as moves on the chart, so the track line goes on following;
    // outside this widget they count as leaving.
    if (watched == m_panel && event->type() == QEvent::MouseMove) {
        const QPoint mapped = m_panel->mapToParent(static_cast<QMouseEvent*>(event)->pos());
        if (rect().contains(mapped))
            onMouseMovePlotArea(mapped);
        else
            onMouseLeavePlotArea(event);
    }
    return LineChartBase::eventFilter(watched, event);
}

void VideoPlayChart::shiftViewPort(double byWidths)
{
    // Changing the view port while its change is still being handled would re-enter the update, so
    // such a request is dropped.
    if (m_viewer->isInViewPortChangedEvent())
        return;
    // The step is relative to the visible width: with left 0.4 and width 0.2, a step of -0.5 moves
    // the left edge to 0.3.
    m_viewer->setViewPortLeft(m_viewer->getViewPortLeft() + m_viewer->getViewPortWidth() * byWidths);
    m_viewer->updateViewPort(true, false);
}

void VideoPlayChart::onAdjustVisAreaToLeft()
{
    shiftViewPort(-0.5);
}

void VideoPlayChart::onAdjustVisAreaToRight()
{
    shiftViewPort(0.5);
}

void VideoPlayChart::resizeEvent(QResizeEvent* event)
{
    if (m_model) {
        // Until there is a time base nothing is laid out, and the parts hidden in the constructor
        // stay hidden.
        if (!m_model->commonTimes().empty()) {
            const int w = width(), h = height();
            m_viewer->move(0, 0);
            // The viewer is sized first because the strip takes its vertical position from the
            // viewer's height: a widget 300 high gives a chart of 262 with the strip starting at
            // 262.
            m_viewer->setFixedSize(w, h - kControlHeight);
            m_leftButton->setGeometry(12, h - kControlHeight, 12, kControlHeight);
            m_control->move(30, m_viewer->height());
            m_control->setFixedSize(w - 60, kControlHeight);
            // Depends on the control's new width, so it follows setFixedSize. At a width of 600
            // the left arrow covers 12 to 24, the overview 30 to 570 and the right arrow 576 to
            // 588, which leaves 12 pixels at either side.
            m_rightButton->setGeometry(m_control->width() + m_leftButton->width() + 24, h - kControlHeight, 12,
                                       kControlHeight);
            if (m_viewer->isHidden()) {
                m_leftButton->show();
                m_rightButton->show();
                m_control->show();
                m_viewer->show();
            }
            // Both pictures are built for the current widget sizes, so they are redrawn after the
            // layout is complete.
            drawChart();
            drawViewPortControl();
        }
        // With five points or fewer the zoom limit set in drawChart leaves no room to zoom in.
        if (m_model->commonTimes().size() <= 5)
            emit signalUpdateZoomBtn(false, false);
    }
    AbstractChart::resizeEvent(event);
}

} // namespace publicchartwork
