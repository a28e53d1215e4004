// Minimal stand-in until the full implementation lands
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"

#include "app/control/standintrace.h"

namespace Tarvik {

VideoAnalyzWidgetMag::VideoAnalyzWidgetMag(QObject* parent) : QObject(parent) {}

bool VideoAnalyzWidgetMag::confirmStopPlaying()
{
    StandinTrace::record(QStringLiteral("VideoAnalyzWidgetMag::confirmStopPlaying"));
    return m_confirmStop;
}

void VideoAnalyzWidgetMag::setEditActionsEnabled(bool enabled)
{
    StandinTrace::record(QStringLiteral("VideoAnalyzWidgetMag::setEditActionsEnabled %1").arg(enabled ? 1 : 0));
}

void VideoAnalyzWidgetMag::startDockHeaders()
{
    StandinTrace::record(QStringLiteral("VideoAnalyzWidgetMag::startDockHeaders"));
}

void VideoAnalyzWidgetMag::stopDockHeaders()
{
    StandinTrace::record(QStringLiteral("VideoAnalyzWidgetMag::stopDockHeaders"));
}

void VideoAnalyzWidgetMag::attachWindow(TabWindow* page)
{
    StandinTrace::record(QStringLiteral("VideoAnalyzWidgetMag::attachWindow"));
    m_page = page;
}

void VideoAnalyzWidgetMag::addDockWidgets()
{
    StandinTrace::record(QStringLiteral("VideoAnalyzWidgetMag::addDockWidgets"));
}

} // namespace Tarvik
