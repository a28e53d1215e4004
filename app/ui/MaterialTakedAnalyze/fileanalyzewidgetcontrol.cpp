// Minimal stand-in until the full implementation lands
#include "app/ui/MaterialTakedAnalyze/fileanalyzewidgetcontrol.h"

#include "app/control/standintrace.h"
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"
#include "app/ui/mainframe/tabwindow.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"

namespace Tarvik {

FileAnalyzeWidgetControl::FileAnalyzeWidgetControl(QObject* parent)
    : QObject(parent), m_picture(new MateTakedAnlyzWidgetMag(this)), m_video(new VideoAnalyzWidgetMag(this))
{
}

void FileAnalyzeWidgetControl::initPageWidgets(TabWindow* picturePage, TabWindow* videoPage)
{
    StandinTrace::record(QStringLiteral("FileAnalyzeWidgetControl::initPageWidgets"));
    m_picture->initPageWidgets(picturePage);
    m_video->attachWindow(videoPage);
}

void FileAnalyzeWidgetControl::installIntoTabWindow(TabWindow* picturePage, TabWindow* videoPage)
{
    StandinTrace::record(QStringLiteral("FileAnalyzeWidgetControl::installIntoTabWindow"));
    m_picture->installIntoTabWindow(picturePage);
    m_video->addDockWidgets(videoPage);
}

void FileAnalyzeWidgetControl::setFileListScene(QGraphicsScene* scene)
{
    StandinTrace::record(QStringLiteral("FileAnalyzeWidgetControl::setFileListScene %1").arg(scene ? 1 : 0));
}

} // namespace Tarvik
