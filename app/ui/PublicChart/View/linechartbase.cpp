/*
 * Runs the viewport cycle that the line charts share. Timer ticks, the scroll bar and the zoom
 * slots change the viewer's viewport, and its viewPortChanged signal then brings the scroll bar
 * into line and calls the subclass's drawChart. A subclass reads the visible interval, has the
 * series added from the model, and hands the finished chart to showChart, which replaces the
 * previous one. Mouse moves build no chart: they redraw only the dynamic layer with the track line
 * and refill the floating panel. The model and the scroll bar are borrowed, while the chart and
 * the panel are deleted here.
 */
#include "app/ui/PublicChart/View/linechartbase.h"

#include "app/ui/PublicChart/View/rulertempcurveinfdlg.h"
#include "app/ui/PublicChart/View/sourcedatamodel.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace publicchartwork {

namespace {
const char* const kFont = "simsun.ttc";
const int kAxisGrey = 0x999999;
} // namespace

LineChartBase::LineChartBase(QWidget* parent, int runState, bool startTimer)
    : AbstractChart(parent), m_runState(runState)
{
    m_viewer = new clientframework::ChartDirectorImplementor(this);
    m_viewer->setObjectName(QStringLiteral("chartViewer"));
    m_viewer->setGeometry(0, 0, width(), height());
    connect(m_viewer, &QChartViewer::viewPortChanged, this, &LineChartBase::onViewPortChanged);
    connect(m_viewer, &QChartViewer::mouseMovePlotArea, this, &LineChartBase::onMouseMovePlotArea);
    connect(m_viewer, &QChartViewer::mouseLeavePlotArea, this, &LineChartBase::onMouseLeavePlotArea);
    m_updateTimer = new QTimer(this);
    connect(m_updateTimer, &QTimer::timeout, this, &LineChartBase::onChartUpdateTimer);
    if (startTimer)
        m_updateTimer->start(500);
    // Has no parent, unlike the viewer and the timer, so the destructor must delete it.
    m_panel = new RulerTempCurveInFDlg;
    m_panel->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    m_panel->setAttribute(Qt::WA_TranslucentBackground);
    m_panel->hide();
}

LineChartBase::~LineChartBase()
{
    delete m_panel;
    // The viewer forgets the chart as it goes.
    delete m_chart;
    m_chart = nullptr;
}

void LineChartBase::setDataModel(SourceDataModel* model)
{
    m_model = model;
}

// State 2 stops the timer, but no state starts it: for a ticking chart set state 1 first and then
// call setUpdateInterval, which is ignored in other states.
void LineChartBase::setRunState(int state)
{
    if (state == m_runState)
        return;
    if (state == 2)
        m_updateTimer->stop();
    m_runState = state;
}

void LineChartBase::setUpdateInterval(int ms)
{
    if (m_runState == 1)
        m_updateTimer->start(ms);
}

void LineChartBase::addCurveEntry(const CurveLegendEntry& entry, bool append)
{
    m_panel->addEntry(entry, append);
}

void LineChartBase::clearCurveEntries()
{
    m_panel->clearEntries();
}

void LineChartBase::update()
{
    refreshForObserver();
    emit signalAddNewCurve();
}

void LineChartBase::setScrollBar(QScrollBar* scrollBar)
{
    // Without this the former bar would go on moving the viewport. Passing null just detaches; a
    // bar destroyed elsewhere already reads as null through the QPointer.
    if (m_scrollBar)
        disconnect(m_scrollBar, &QScrollBar::valueChanged, this, &LineChartBase::onHScrollBarChanged);
    m_scrollBar = scrollBar;
    if (scrollBar)
        connect(scrollBar, &QScrollBar::valueChanged, this, &LineChartBase::onHScrollBarChanged);
}

// QRect's right() and bottom() are the last pixels inside, hence the + 1. On a 1920 x 1080 screen
// at the origin, a 200 x 100 panel for the mouse at (1800, 1060) would end at 2024, so it flips to
// left 1576; its top is held at 980 instead of 1010.
QPoint LineChartBase::panelPosition(const QPoint& global, const QSize& panel, const QRect& screen)
{
    int left = global.x() + 24;
    if (left + panel.width() > screen.right() + 1)
        left = global.x() - panel.width() - 24;
    const int top = std::min(global.y() - panel.height() / 2, screen.bottom() - panel.height() + 1);
    return QPoint(left, top);
}

bool LineChartBase::visibleIndexes(const std::vector<double>& times, const std::vector<double>& values,
                                   uint64_t validCount, double xLeft, double xRight, int& first, int& last)
{
    // The count and both lists may differ in length, so the shortest decides; the int maximum is
    // included because bSearch takes an int length.
    const uint64_t limit = std::min<uint64_t>({validCount, times.size(), values.size(),
                                               static_cast<uint64_t>(std::numeric_limits<int>::max())});
    const int n = static_cast<int>(limit);
    if (n <= 0)
        return false;
    // bSearch gives a fractional index between neighbouring times. Rounding outwards keeps the
    // points just beyond both edges, so the line reaches the plot border: for times 0, 10, 20, 30
    // and the interval 12 to 18, it gives 1.2 and 1.8, hence indexes 1 and 2.
    first = static_cast<int>(std::floor(Chart::bSearch(times.data(), n, xLeft)));
    last = static_cast<int>(std::ceil(Chart::bSearch(times.data(), n, xRight)));
    first = std::max(0, std::min(first, n - 1));
    last = std::max(first, std::min(last, n - 1));
    return true;
}

void LineChartBase::choosePoints(int& first, int& count, int last) const
{
    count = last - first + 1;
}

void LineChartBase::visibleInterval(double& xLeft, double& xRight) const
{
    const double left = m_viewer->getViewPortLeft();
    xLeft = m_viewer->getValueAtViewPort("x", left);
    xRight = m_viewer->getValueAtViewPort("x", left + m_viewer->getViewPortWidth());
}

void LineChartBase::addSeries(XYChart* chart, double xLeft, double xRight, const SeriesVisitor& visit)
{
    if (!m_model)
        return;
    for (const auto& entry : m_model->displayValues()) {
        const std::string& key = entry.first;
        if (key.empty() && skipsPlaceholder())
            continue;
        const auto shown = m_model->seriesShown().find(key);
        if (shown == m_model->seriesShown().end() || shown->second == 0)
            continue;
        // Added before the data checks, so a shown series without samples leaves a layer with no
        // data set, which trackLineLabel passes over.
        LineLayer* layer = chart->addLineLayer();
        layer->setLineWidth(m_lineWidth);
        layer->setFastLineMode(true);
        const auto counted = m_model->validCounts().find(key);
        const uint64_t n = counted == m_model->validCounts().end() ? 0 : counted->second;
        if (m_model->sampleCount() <= 0 || n == 0)
            continue;
        const auto times = m_model->seriesTimes().find(key);
        if (times == m_model->seriesTimes().end())
            continue;
        int first = 0, last = 0;
        if (!visibleIndexes(times->second, entry.second, n, xLeft, xRight, first, last))
            continue;
        int count = 0;
        choosePoints(first, count, last);
        // A subclass's choosePoints may return a window of its own making, so it is clamped again:
        // the pointers below must stay inside both lists.
        const int available = static_cast<int>(std::min<uint64_t>({n, times->second.size(), entry.second.size()}));
        first = std::max(0, std::min(first, available));
        count = std::max(0, std::min(count, available - first));
        const auto coloured = m_model->seriesColours().find(key);
        const int colour = coloured == m_model->seriesColours().end() ? 0xFFFFFF : coloured->second;
        layer->setXData(DoubleArray(times->second.data() + first, count));
        // The key becomes the data set's name, by which trackLineLabel later finds the panel row
        // to fill.
        layer->addDataSet(DoubleArray(entry.second.data() + first, count), colour, key.c_str());
        decorateLayer(chart, layer, colour);
        if (visit)
            visit(key, entry.second.data() + first, count);
    }
}

void LineChartBase::trackLineLabel(XYChart* chart, int mouseX)
{
    if (!chart)
        return;
    // Starts the dynamic layer afresh, so line, circles and additions must all be drawn again on
    // each call.
    DrawArea* layer = chart->initDynamicLayer();
    // Snaps to the nearest sample time, so the line and the values belong to a real sample and not
    // to the exact mouse position.
    const double x = chart->getNearestXValue(mouseX);
    const int xCoor = chart->getXCoor(x);
    const PlotArea* plot = chart->getPlotArea();
    if (xCoor < plot->getLeftX())
        return;
    layer->vline(plot->getTopY(), plot->getBottomY(), xCoor, layer->dashLineColor(0x888888, 0x0102));
    afterTrackLine(chart, layer, x, mouseX);
    m_panel->setTimeText(chart->xAxis()->getFormattedLabel(x, trackTimeFormat()));
    for (int z = 0; z < chart->getLayerCount(); ++z) {
        Layer* line = chart->getLayerByZ(z);
        const int i = line->getXIndexOf(x);
        for (int k = 0; k < line->getDataSetCount(); ++k) {
            DataSet* set = line->getDataSetByZ(k);
            const int colour = set->getDataColor();
            const QString name = set->name();
            // Sets without a colour or a name have no row in the panel.
            if (colour == Chart::Transparent || name.isEmpty())
                continue;
            const int y = chart->getYCoor(set->getPosition(i), set->getUseYAxis());
            QString row;
            // Pixel y grows downwards, so a value above the axis range has y less than the top.
            // Such a value gets dashes and no circle.
            if (y < plot->getTopY() || y > plot->getBottomY()) {
                row = QStringLiteral(": -- ") + m_valueUnit;
            } else {
                layer->circle(xCoor, y, 4, 4, colour, colour);
                row = QStringLiteral(": ") + chart->formatValue(set->getValue(i), trackValueFormat()) +
                      QStringLiteral(" ") + m_valueUnit;
            }
            m_panel->setEntryValue(row, name);
        }
    }
}

void LineChartBase::drawRedrawLayer(XYChart* chart)
{
    if (m_viewer->isInMouseMoveEvent())
        return;
    // Runs before showChart hands over the new chart, so getChart still returns the previous one,
    // or null on the first build, when there is no mouse position to use.
    trackLineLabel(chart, m_viewer->getChart() ? m_viewer->getPlotAreaMouseX() : chart->getPlotArea()->getRightX());
}

XYChart* LineChartBase::buildBrokenLineChart(const QString& temperatureTitle, double xLeft, double xRight,
                                             bool dateScale)
{
    auto* chart = new XYChart(width(), height(), Chart::Transparent, Chart::Transparent);
    chart->setDefaultFonts(kFont, kFont, kFont, kFont);
    // Leaves 50 pixels on the left, 45 on the right and 20 below for labels; a 987 x 158 widget
    // gets a plot of 892 x 108.
    chart->setPlotArea(50, PlotTop, width() - 95, height() - 50, Chart::Transparent, -1, Chart::Transparent,
                       chart->dashLineColor(0x3A423D, 0x0505), Chart::Transparent);
    // Cuts off the parts of lines that lead to the points kept just outside the visible interval.
    chart->setClipping(0);
    chart->addLegend()->setSize(0, 0);
    for (Axis* axis : {chart->xAxis(), chart->yAxis()}) {
        axis->setColors(kAxisGrey, kAxisGrey, kAxisGrey, kAxisGrey);
        axis->setLabelStyle(kFont, 10, kAxisGrey, 0);
    }
    Axis* y = chart->yAxis();
    y->setLabelFormat("{value|2.}");
    y->setTickLength(0);
    y->setTitle(temperatureTitle.toUtf8().constData(), kFont, 10, kAxisGrey);
    y->setTitlePos(8, 3);
    addSeries(chart, xLeft, xRight);
    Axis* x = chart->xAxis();
    if (dateScale)
        x->setDateScale(xLeft, xRight, 0, 0);
    x->setTickDensity(75, -1);
    y->setTickDensity(30, -1);
    // Each condition governs the label formats set after it, so the order of these calls matters.
    // A tick at 14:00:00 or 14:05:00 shows hours and minutes, one at 14:05:30 adds the seconds,
    // and midnight also shows the date in bold.
    x->setFormatCondition("align", 3600);
    x->setMultiFormat(Chart::StartOfDayFilter(1, 0.05), "<*font=bold*>{value|hh:nn<*br*>mmm dd}",
                      Chart::AllPassFilter(1, 0.05), "{value|hh:nn}", 1, true);
    x->setFormatCondition("align", 60);
    x->setLabelFormat("{value|hh:nn}");
    x->setFormatCondition("else");
    x->setLabelFormat("{value|hh:nn:ss}");
    // Labels go no finer than seconds, so closer ticks would repeat the same text.
    x->setMinTickInc(1);
    drawRedrawLayer(chart);
    return chart;
}

// Takes ownership: the chart lives until the next call or the destructor.
void LineChartBase::showChart(XYChart* chart)
{
    XYChart* previous = m_chart;
    m_chart = chart;
    delete previous;
    m_viewer->setChart(chart);
}

bool LineChartBase::shownSpan(double& start, double& end) const
{
    if (!m_model || m_model->commonTimes().empty())
        return false;
    start = std::numeric_limits<double>::max();
    end = 0;
    bool any = false;
    for (const auto& entry : m_model->seriesTimes()) {
        const auto shown = m_model->seriesShown().find(entry.first);
        if (shown == m_model->seriesShown().end() || shown->second == 0 || entry.second.empty())
            continue;
        const auto counted = m_model->validCounts().find(entry.first);
        const uint64_t count = counted == m_model->validCounts().end() ? 0 : counted->second;
        // A count beyond the list cannot be read; such a series is left out.
        if (count > entry.second.size())
            continue;
        const double first = entry.second.front();
        // With a valid count of 0 the first time serves as both ends.
        const double last = entry.second[count == 0 ? 0 : count - 1];
        // Times not written yet carry the no-value mark; they give no range.
        if (first == Chart::NoValue || last == Chart::NoValue)
            continue;
        start = std::min(start, first);
        end = std::max(end, last);
        any = true;
    }
    // With no usable series, end stays 0 and may lie before start, so callers must set their own
    // minimum range, as BrokenLineChart's timer slot does with std::max.
    if (!any) {
        start = m_model->commonTimes().front();
        end = 0;
    }
    // Before the first sample there is no time to range over.
    return start != Chart::NoValue;
}

int LineChartBase::fullRangeUpdateType() const
{
    return m_viewer->getViewPortLeft() + m_viewer->getViewPortWidth() < 0.999 ? 1 : 2;
}

void LineChartBase::onViewPortChanged()
{
    if (hasZoomButtons())
        emit signalUpdateZoomBtn(m_viewer->canZoomIn(0), m_viewer->canZoomOut(0));
    // Setting the bar's value fires onHScrollBarChanged, which returns at once while this event is
    // running; otherwise the two would call each other.
    if (hasScrollControls())
        updateControls();
    if (m_viewer->needUpdateChart())
        drawChart();
}

void LineChartBase::onMouseMovePlotArea(QMouseEvent* event)
{
    m_mouseOnPlotArea = true;
    m_panel->show();
    // The cast gives null while no chart is shown, and trackLineLabel then does nothing.
    trackLineLabel(dynamic_cast<XYChart*>(m_viewer->getChart()), m_viewer->getPlotAreaMouseX());
    m_viewer->updateDisplay();
    const QScreen* shown = screen();
    const QRect geometry = shown ? shown->geometry() : QRect(0, 0, 1920, 1080);
    m_panel->move(panelPosition(event ? event->globalPos() : QCursor::pos(), m_panel->size(), geometry));
}

void LineChartBase::onMouseLeavePlotArea(QEvent*)
{
    m_mouseOnPlotArea = false;
    m_panel->hide();
    // By default the line is drawn once more at the viewer's last plot area position, so it stays
    // visible after the panel is hidden.
    drawLeaveLayer();
    m_viewer->updateDisplay();
}

void LineChartBase::drawLeaveLayer()
{
    trackLineLabel(dynamic_cast<XYChart*>(m_viewer->getChart()), m_viewer->getPlotAreaMouseX());
}

// Maps the viewport's fractions to integer steps: width 0.25 and left 0.5 give page step
// 250000000, maximum 750000000 and value 500000000.
void LineChartBase::updateControls()
{
    if (!m_scrollBar)
        return;
    const double width = m_viewer->getViewPortWidth();
    const double left = m_viewer->getViewPortLeft();
    m_scrollBar->setEnabled(width < 1);
    const int page = static_cast<int>(std::ceil(width * ScrollSteps));
    m_scrollBar->setPageStep(page);
    // Caps an arrow click at one hundredth of the full range.
    m_scrollBar->setSingleStep(std::min(page, 10000000));
    // Must come before setValue, since the bar clamps its value to the current range.
    m_scrollBar->setRange(0, ScrollSteps - page);
    m_scrollBar->setValue(static_cast<int>(left * ScrollSteps + 0.5));
}

void LineChartBase::onHScrollBarChanged(int value)
{
    if (m_viewer->isInViewPortChangedEvent())
        return;
    auto* bar = m_scrollBar ? m_scrollBar.data() : qobject_cast<QScrollBar*>(sender());
    if (!bar)
        return;
    // Maximum plus page step restores the full step count, so value / span is the left fraction
    // again: 500000000 of 1000000000 gives 0.5. The sum is made in double so that it cannot
    // overflow an int.
    const double span = static_cast<double>(bar->maximum()) + bar->pageStep();
    if (span <= 0)
        return;
    m_viewer->setViewPortLeft(value / span);
    m_viewer->updateViewPort(true, false);
}

void LineChartBase::onZoomIn()
{
    if (!m_viewer->canZoomIn(0))
        return;
    // Zooms about the middle of the plot area, since a button click has no chart position; the
    // redraw follows only if the viewport really changed.
    if (m_viewer->zoomAt(0, m_viewer->getPlotAreaLeft() + m_viewer->getPlotAreaWidth() / 2,
                         m_viewer->getPlotAreaTop() + m_viewer->getPlotAreaHeight() / 2, m_viewer->getZoomInRatio()))
        m_viewer->updateViewPort(true, true);
}

void LineChartBase::onZoomOut()
{
    if (!m_viewer->canZoomOut(0))
        return;
    if (m_viewer->zoomAt(0, m_viewer->getPlotAreaLeft() + m_viewer->getPlotAreaWidth() / 2,
                         m_viewer->getPlotAreaTop() + m_viewer->getPlotAreaHeight() / 2, m_viewer->getZoomOutRatio()))
        m_viewer->updateViewPort(true, true);
}

void LineChartBase::layoutChildren()
{
    m_viewer->setGeometry(0, 0, width(), height());
}

void LineChartBase::resizeEvent(QResizeEvent* event)
{
    // Before the model has times, a resize neither moves the viewer nor draws, so a subclass
    // constructor that changes the size must call layoutChildren itself.
    if (m_model && !m_model->commonTimes().empty()) {
        layoutChildren();
        drawChart();
    }
    AbstractChart::resizeEvent(event);
}

} // namespace publicchartwork
