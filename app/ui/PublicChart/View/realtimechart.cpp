/*
 * Drives a live chart whose full x range grows with the data. onChartUpdateTimer compares the
 * data's span with m_currentRange, enlarges the range if needed and then zooms out or refreshes
 * the viewport; drawChart builds the picture for whatever interval is visible at that moment.
 * setDataModel moves the full signal from the old model to the new one, so onDataIsFull answers
 * for the current model.
 */
#include "app/ui/PublicChart/View/realtimechart.h"

#include "app/ui/PublicChart/View/sourcedatamodel.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QCoreApplication>

#include <algorithm>

namespace publicchartwork {

RealTimeChart::RealTimeChart(QWidget* parent) : LineChartBase(parent, 2, true)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("RealTimeChart"));
    resize(898, 199);
    setWindowTitle(QCoreApplication::translate("RealTimeChart", "RealTimeChart"));
    m_viewer->setMouseWheelZoomRatio(1.1);
    layoutChildren();
}

void RealTimeChart::setDescriptionTexts(const QString& first, const QString& second)
{
    m_descriptionFirst = first;
    m_descriptionSecond = second;
}

void RealTimeChart::setDataModel(SourceDataModel* model)
{
    // Disconnected while m_model still holds the old model. Without this, setting the same model
    // twice would leave two connections, and one full signal would open two notices.
    if (m_model)
        disconnect(m_model, &SourceDataModel::signalTempDataFull, this, &RealTimeChart::onDataIsFull);
    LineChartBase::setDataModel(model);
    if (model)
        connect(model, &SourceDataModel::signalTempDataFull, this, &RealTimeChart::onDataIsFull);
}

void RealTimeChart::drawChart()
{
    if (!m_model)
        return;
    double xLeft = 0, xRight = 0;
    visibleInterval(xLeft, xRight);
    const QString title =
        temperatureAxisTitle(QCoreApplication::translate("publicchartwork::RealTimeChart", "TheTemperature"));
    showChart(buildBrokenLineChart(title, xLeft, xRight, true));
}

void RealTimeChart::onChartUpdateTimer()
{
    double start = 0, end = 0;
    if (!shownSpan(start, end))
        return;
    bool zoomOut = false;
    // One step per tick: 15 becomes 22.5, then 33.75, until the minimum holds it at m_maxRange.
    // canZoomOut is asked before the full range is enlarged, because afterwards there would be
    // room to zoom out even if the view had shown everything.
    if (end - start >= m_currentRange) {
        m_currentRange = std::min(m_currentRange * 1.5, m_maxRange);
        zoomOut = !m_viewer->canZoomOut(0);
    }
    const bool changed = m_viewer->updateFullRangeH("x", start, start + m_currentRange, fullRangeUpdateType());
    const double range = m_viewer->getValueAtViewPort("x", 1) - m_viewer->getValueAtViewPort("x", 0);
    // With 15 units in view the limit is 5 / 15, about 0.33; an empty view would divide by zero.
    if (range > 0)
        m_viewer->setZoomInWidthLimit(5 / range);
    if (zoomOut)
        onZoomOut();
    else if (changed || end - start < m_currentRange)
        m_viewer->updateViewPort(true, false);
}

void RealTimeChart::onDataIsFull()
{
    auto* message = new BrixControl::CNomalMessage(this);
    message->setObjectName(QStringLiteral("dataFullMessage"));
    connect(message, &BrixControl::CNomalMessage::nomalMessageClose, message, &QObject::deleteLater);
    message->setShadowIsShow(true);
    message->setState(2);
    message->setCloseEable(false);
    message->setMsgText(QCoreApplication::translate("publicchartwork::RealTimeChart", "TheamountofcurvedMsg"));
    // Centred over the chart, its top at the plot's top: below the temperature axis title.
    const int x = pos().x() + (width() - message->width()) / 2;
    message->customMove(mapToGlobal(QPoint(x, PlotTop)));
    message->show();
}

} // namespace publicchartwork
