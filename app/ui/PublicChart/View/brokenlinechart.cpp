/*
 * Draws the shown series as broken lines and lets the time range grow with the samples. Each timer
 * tick sets the viewer's full range from the span of the shown series and, when needed, updates
 * the viewport. That update comes back through the base class to drawChart, which builds a new
 * chart and thins each series to the point limit through choosePoints.
 */
#include "app/ui/PublicChart/View/brokenlinechart.h"

#include "app/ui/PublicChart/View/sourcedatamodel.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"

#include <QCoreApplication>

#include <algorithm>

namespace publicchartwork {

namespace {
// The form of both broken-line classes.
void setupForm(QWidget* widget, const char* name, int minimumHeight)
{
    if (widget->objectName().isEmpty())
        widget->setObjectName(QLatin1String(name));
    widget->resize(987, 158);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    widget->setSizePolicy(policy);
    widget->setMinimumSize(100, minimumHeight);
    widget->setWindowTitle(QLatin1String(name));
}
} // namespace

// The y title of the timer charts: the class's "TheTemperature" and the unit symbol of the
// international settings.
QString temperatureAxisTitle(const QString& text)
{
    InternationalSetting setting;
    return text + QStringLiteral("(") + temperatureUnitSymbol(setting.tempUnit()) + QStringLiteral(")");
}

BrokenLineChart::BrokenLineChart(QWidget* parent) : LineChartBase(parent, 2, true)
{
    setupForm(this, "BrokenLineChart", 20);
    // The base constructor placed the viewer before setupForm resized the widget, so it is fitted
    // again here.
    layoutChildren();
}

// Cuts a long window, or widens a short one backwards if last allows; with 30 points, 40 to 50
// becomes first 20, count 30.
void BrokenLineChart::pointWindow(int& first, int& count, int last, int maxPoints)
{
    count = last - first + 1;
    if (count > maxPoints || (count < maxPoints && last >= maxPoints)) {
        first = last - maxPoints;
        count = maxPoints;
    } else if (count < maxPoints) {
        // The count of the visible range stays: the window starts at 0.
        first = 0;
    }
}

void BrokenLineChart::choosePoints(int& first, int& count, int last) const
{
    pointWindow(first, count, last, m_maxPoints);
}

void BrokenLineChart::drawChart()
{
    if (!m_model)
        return;
    double xLeft = 0, xRight = 0;
    visibleInterval(xLeft, xRight);
    const QString title = temperatureAxisTitle(
        QCoreApplication::translate("publicchartwork::BrokenLineChart", "TheTemperature"));
    showChart(buildBrokenLineChart(title, xLeft, xRight, false));
}

void BrokenLineChart::onChartUpdateTimer()
{
    double start = 0, end = 0;
    if (!shownSpan(start, end))
        return;
    const bool changed =
        m_viewer->updateFullRangeH("x", start, std::max(end, start + m_initialFullRange), fullRangeUpdateType());
    const double range = m_viewer->getValueAtViewPort("x", 1) - m_viewer->getValueAtViewPort("x", 0);
    // The limit is a fraction of the full range: at a range of 1000 it is 0.1, so 100 units stay
    // visible.
    if (range > 0)
        m_viewer->setZoomInWidthLimit(100 / range);
    // While the data are shorter than the initial range, new points may leave the full range
    // unchanged, so the redraw is requested anyway.
    if (changed || end - start < m_initialFullRange)
        m_viewer->updateViewPort(true, false);
}

BrokenLineControlChart::BrokenLineControlChart() : AbstractChart(nullptr)
{
    setupForm(this, "BrokenLineControlChart", 20);
}

} // namespace publicchartwork
