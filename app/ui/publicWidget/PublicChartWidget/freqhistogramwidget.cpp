/*
 * Turns raw temperature samples into a bar chart and shows it in a child viewer, which paints a
 * placeholder picture while it has no chart. New samples, colours or group counts lead to
 * updateChart, which runs three steps in a fixed order: range and labels, bin percentages, then a
 * new chart object. The steps hand their results on through member fields, so a direct write to
 * the samples or gradients shows only after another updateChart. The widget owns the chart and
 * deletes it before building the next; the viewer only borrows it.
 */
#include "app/ui/publicWidget/PublicChartWidget/freqhistogramwidget.h"

#include "app/ui/publicWidget/PublicChartWidget/chartcolour.h"
#include "app/ui/publicWidget/PublicChartWidget/charttemperature.h"
#include "app/ui/publicWidget/PublicChartWidget/chartsettingdialog.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdint>

// The resources of the chart panel live in the application library; register them once.
static void initPublicChartResources()
{
    // Q_INIT_RESOURCE declares a global function, so this helper has to stay outside every
    // namespace. The static local runs the lambda for the first viewer only.
    static const bool done = [] {
        Q_INIT_RESOURCE(publicchart);
        return true;
    }();
    (void)done;
}

namespace Tarvik {

namespace {
// Back from degrees to the scale of the samples, cut towards zero: 1.5 degrees gives 12288.
int64_t rawOf(double celsius)
{
    return static_cast<int64_t>(celsius * 8192.0);
}
} // namespace

// ----- HistogramViewer -----------------------------------------------------------------

HistogramViewer::HistogramViewer(QWidget* parent) : QChartViewer(parent)
{
    initPublicChartResources();
}

void HistogramViewer::paintEvent(QPaintEvent* event)
{
    QChartViewer::paintEvent(event);
    if (getChart())
        return;
    // No layout places the viewer in its parent, so while it is empty it takes the parent's size
    // here, at paint time.
    if (parentWidget() && size() != parentWidget()->size())
        setFixedSize(parentWidget()->size());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer picture(QStringLiteral(":/Editor/DockWidget/Images/DockWidget/default_no_data_d.svg"));
    // Centred, then 16 pixels up: in a viewer of 264 by 264 the picture starts at (100, 84).
    picture.render(&painter, QRectF((width() - 64) / 2, (height() - 64) / 2 - 16, 64, 64));
}

// Calls QWidget directly, so any resize handling of the classes in between is passed over.
void HistogramViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

void HistogramViewer::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Listeners run before the default handling, which is again QWidget's own.
    emit signalDoubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

// ----- FreqHistogramWidget -------------------------------------------------------------

FreqHistogramWidget::FreqHistogramWidget() : QWidget(nullptr)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FreqHistogramWidget"));
    resize(94, 71);
    setStyleSheet(QString());
    m_pHistogramViewer = new HistogramViewer(this);
    m_pHistogramViewer->setObjectName(QStringLiteral("m_pHistogramViewer"));
    m_pHistogramViewer->setGeometry(0, 0, 54, 16);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    m_pHistogramViewer->setSizePolicy(policy);
    m_pHistogramViewer->setMinimumSize(10, 10);
    m_pHistogramViewer->setMaximumSize(16777215, 16777215);
    m_pHistogramViewer->setStyleSheet(QStringLiteral("border:0px;\nbackground-color:#282D36;"));
    setWindowTitle(QCoreApplication::translate("FreqHistogramWidget", "FreqHistogramWidget"));
    m_pHistogramViewer->setText(QString());

    m_groupLabels.resize(static_cast<size_t>(m_groupCount));
    connect(m_pHistogramViewer, &QChartViewer::mouseWheel, this, &FreqHistogramWidget::onMouseWheelChart);
    m_pHistogramViewer->setScaledContents(true);
}

// Runs before the QWidget base destroys its children, so the viewer still exists when its chart
// goes.
FreqHistogramWidget::~FreqHistogramWidget()
{
    delete m_chart; // the viewer forgets it
}

void FreqHistogramWidget::setSamples(const QList<int>& samples)
{
    // Clearing touches only the list: the chart on screen stays until the next updateChart or
    // clearChart.
    if (samples.isEmpty()) {
        m_samples.clear();
        return;
    }
    m_samples = samples;
    updateChart();
}

void FreqHistogramWidget::setSamples(const int* data, int count)
{
    // A count of 0 with a non-null pointer passes this check and does redraw, with every bar at
    // zero.
    if (!data || count < 0) {
        m_samples.clear();
        return;
    }
    m_samples.clear();
    m_samples.reserve(count);
    for (int i = 0; i < count; ++i)
        m_samples.append(data[i]);
    updateChart();
}

void FreqHistogramWidget::setBarColor(const QColor& colour)
{
    // rgb() carries the alpha in its top byte; the mask drops it, so 0xFF6661FF is kept as
    // 0x6661FF.
    m_barColor = static_cast<int>(colour.rgb() & 0xFFFFFFu);
    m_barGradients.clear();
    updateChart();
}

void FreqHistogramWidget::setBarGradients(const QList<QList<int>>& gradients)
{
    m_barGradients = gradients;
    updateChart();
}

void FreqHistogramWidget::setGroupCount(int count)
{
    // The group count is a divisor in the range, bin and gradient code, so it must never become 0.
    if (count < ChartSettingDialog::MinGroupCount || count > ChartSettingDialog::MaxGroupCount)
        return;
    m_groupCount = count;
    m_groupLabels.resize(static_cast<size_t>(count));
    updateChart();
}

QColor FreqHistogramWidget::barColor() const
{
    return QColor::fromRgb(static_cast<QRgb>(m_barColor));
}

// The order matters: updateLabels sets the range that updateBins divides, and drawChart reads the
// labels and bins of both.
void FreqHistogramWidget::updateChart()
{
    updateLabels();
    updateBins();
    drawChart();
}

void FreqHistogramWidget::updateLabels()
{
    // Without samples the last range stays, so an empty chart keeps its former labels.
    if (!m_samples.isEmpty()) {
        const auto range = std::minmax_element(m_samples.cbegin(), m_samples.cend());
        m_maxTemp = static_cast<float>(*range.second) * (1.0f / 8192.0f);
        m_minTemp = static_cast<float>(*range.first) * (1.0f / 8192.0f);
    }
    // Equal ends, as with uniform samples or before the first samples, would give groups of width
    // 0. The span becomes 100 degrees instead, 4 per group with 25 groups, and uniform samples all
    // fall into the first bar.
    if (m_maxTemp == m_minTemp)
        m_maxTemp = m_minTemp + 100;
    m_groupWidth = (m_maxTemp - m_minTemp) / m_groupCount;
    const int unit = InternationalSetting().tempUnit();
    // Narrow groups need a second decimal to tell their bounds apart: 2 degrees over 25 groups is
    // 0.08 each. The test uses the Celsius width, whatever unit is shown.
    const int decimals = m_groupWidth < 0.1 ? 2 : 1;
    m_groupLabels.resize(static_cast<size_t>(m_groupCount));
    for (int i = 0; i < m_groupCount; ++i) {
        const double low = m_minTemp + i * m_groupWidth;
        const double high = m_minTemp + (i + 1) * m_groupWidth;
        const QString label = formatNumber(chartTemperature(low, unit), decimals) + QLatin1Char('~')
                              + formatNumber(chartTemperature(high, unit), decimals);
        m_groupLabels[static_cast<size_t>(i)] = label.toUtf8().toStdString();
    }
}

void FreqHistogramWidget::updateBins()
{
    // Filled before the early return below, so drawChart finds one value per group even without
    // samples.
    m_bins.clear();
    for (int i = 0; i < m_groupCount; ++i)
        m_bins.append(0.0);
    const int64_t minRaw = rawOf(m_minTemp);
    const int64_t maxRaw = rawOf(m_maxTemp);
    const double width = static_cast<double>(maxRaw - minRaw) / m_groupCount;
    if (m_samples.isEmpty() || !(width > 0))
        return;
    for (const int s : m_samples) {
        // With a range of 0 to 100 degrees and 25 groups, width is 819200 / 25 = 32768, and a
        // sample of 40000 gives 1.22 and so group 1.
        int i = static_cast<int>((static_cast<double>(s) - static_cast<double>(minRaw)) / width);
        // The maximum itself divides to exactly the group count (819200 / 32768 = 25) and belongs
        // to the last group, 24.
        if (i == m_groupCount)
            i = m_groupCount - 1;
        if (i >= 0 && i < m_groupCount)
            m_bins[i] += 1;
    }
    // From counts to percent of all samples: 50 of 200 become 25.
    for (double& bin : m_bins)
        bin = bin / m_samples.size() * 100;
}

// Colour value for one bar: the plain bar colour if the bar has no list, the single colour of a
// list of one, otherwise a gradient made by m_chart, which must exist by then.
int FreqHistogramWidget::gradientColour(int bar, int slot)
{
    const QList<int> colours = bar < m_barGradients.size() ? m_barGradients.at(bar) : QList<int>();
    if (colours.isEmpty())
        return m_barColor;
    if (colours.size() == 1)
        return colours.first() & 0xFFFFFF;
    const int q = colours.size();
    // Position and colour pairs; the last pair is left out.
    std::vector<int> stops;
    stops.reserve(static_cast<size_t>(2 * q - 2));
    for (int k = 0; k < q - 1; ++k) {
        // Positions are spread over 0 to 257: with ten colours, k = 1 gives 29 and k = 8 gives
        // 228.
        stops.push_back(static_cast<int>(std::lround(k * 257.0 / (q - 1))));
        stops.push_back(colours.at(k) & 0xFFFFFF);
    }
    // Whole pixels: slot 20 and gap 0.25 give bar 0 the span from 8 to 28. Equal y values make the
    // gradient horizontal.
    const int x0 = static_cast<int>(slot * 0.5 * m_barGap + bar * slot + 6);
    const int x1 = static_cast<int>(slot * m_barGap * 0.5 + (bar + 1) * slot + 6);
    return m_chart->linearGradientColor(x0, 0, x1, 0, stops.data(), static_cast<int>(stops.size()), false);
}

void FreqHistogramWidget::drawChart()
{
    // The chart gets its pixel size on construction, so each redraw builds a new one. The pointer
    // is cleared at once so that it never refers to the deleted chart.
    delete m_chart;
    m_chart = nullptr;
    const int w = width();
    const int h = height();
    m_chart = new XYChart(w, h, chartColour(0xFFFF0000u), Chart::Transparent);
    m_chart->setDefaultFonts("Microsoft YaHei");
    // Leaves 30 pixels at the left and top, 50 at the right and 60 below for the titles and
    // rotated labels.
    m_chart->setPlotArea(30, 30, w - 80, h - 90, 0x282B30, 0x282B30, Chart::Transparent, 0x3A3E46,
                         Chart::Transparent);
    m_chart->setBackground(0x282B30, Chart::Transparent, 0);
    // The rotated group labels run down to the right of their ticks: the last one (longer in
    // Fahrenheit and Kelvin) would be cut at the widget's right edge, so the plot gives way as
    // far as it needs to keep 8 pixels free there.
    m_chart->keepLabelsInside(0, 0, w - 9, h - 1);

    const int unit = InternationalSetting().tempUnit();
    Axis* x = m_chart->xAxis();
    x->setColors(0x999999, 0x999999, 0x999999, 0x999999);
    x->setLabelStyle("Microsoft YaHei", 8, chartColour(0x99FFFFFFu), -30);
    const QByteArray xTitle = QStringLiteral("(%1)").arg(temperatureUnitSymbol(unit)).toUtf8();
    x->setTitle(xTitle.constData(), "msyh.ttc;simsun.ttc", 8, chartColour(0x66FFFFFFu));
    x->setTitlePos(6, 3);
    Axis* y = m_chart->yAxis();
    y->setColors(Chart::Transparent, 0x999999, Chart::Transparent, Chart::Transparent);
    y->setTickDensity(50, 50);
    y->setLabelStyle("Microsoft YaHei", 8, chartColour(0x99FFFFFFu), 0);
    y->setTitle("(%)", "msyh.ttc;simsun.ttc", 8, chartColour(0x66FFFFFFu));
    y->setTitlePos(11, 3);

    const std::vector<double> bins(m_bins.cbegin(), m_bins.cend());
    const DoubleArray data(bins.data(), static_cast<int>(bins.size()));
    if (m_barGradients.isEmpty()) {
        BarLayer* layer = m_chart->addBarLayer(data, m_barColor);
        layer->setBarGap(m_barGap);
        layer->setBorderColor(m_barColor, 0);
    } else {
        const int slot = (w - 14) / m_groupCount;
        std::vector<int> colours;
        colours.reserve(static_cast<size_t>(m_groupCount));
        for (int i = 0; i < m_groupCount; ++i)
            colours.push_back(gradientColour(i, slot));
        BarLayer* layer = m_chart->addBarLayer(data, IntArray(colours.data(), static_cast<int>(colours.size())));
        layer->setBarGap(m_barGap);
    }
    // The group labels under the bars in both cases (solid bars would otherwise be numbered
    // 0, 1, 2, ... under a temperature axis).
    std::vector<const char*> labels;
    // These pointers refer to the strings in m_groupLabels, which must not change until setLabels
    // has taken them.
    labels.reserve(m_groupLabels.size());
    for (const std::string& label : m_groupLabels)
        labels.push_back(label.c_str());
    x->setLabels(StringArray(labels.data(), static_cast<int>(labels.size())));
    x->setLabelStep(2, 1);
    m_pHistogramViewer->setChart(m_chart);
    // The map gives each bar its value as a tooltip; it is made only if the viewer has no handler
    // yet.
    if (!m_pHistogramViewer->getImageMapHandler()) {
        const QByteArray map = m_chart->getHTMLImageMap("", "", "title='{value}'").toUtf8();
        m_pHistogramViewer->setImageMap(map.constData());
    }
}

void FreqHistogramWidget::clearChart()
{
    if (m_pHistogramViewer->getChart()) {
        // The chart is deleted while the viewer still shows it; setChart(nullptr) then makes
        // getChart() null, which is what switches paintEvent to the placeholder.
        delete m_chart;
        m_chart = nullptr;
        m_pHistogramViewer->setChart(nullptr);
        m_pHistogramViewer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_pHistogramViewer->clear();
        m_samples.clear();
    }
    update();
}

void FreqHistogramWidget::onMouseWheelChart(QWheelEvent* event)
{
    if (event && !m_pHistogramViewer->isMouseOnPlotArea())
        event->ignore();
}

void FreqHistogramWidget::onOpenSettingDlg()
{
    if (m_samples.isEmpty() && !m_pHistogramViewer->getChart())
        return;
    ChartSettingDialog dialog(this);
    dialog.setNumber(m_groupCount);
    dialog.setColor(m_barColor);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int count = dialog.number();
    if (count >= ChartSettingDialog::MinGroupCount && count <= ChartSettingDialog::MaxGroupCount) {
        m_groupCount = count;
        m_groupLabels.resize(static_cast<size_t>(count));
    }
    // Written directly, not through setBarColor, so existing gradient lists stay and this colour
    // then shows only on bars without one.
    m_barColor = dialog.color();
    updateChart();
}

void FreqHistogramWidget::resizeEvent(QResizeEvent* event)
{
    // The chart has a fixed pixel size and must be rebuilt for the new one; without samples there
    // is nothing to redraw.
    if (!m_samples.isEmpty())
        updateChart();
    QWidget::resizeEvent(event);
}

} // namespace Tarvik
