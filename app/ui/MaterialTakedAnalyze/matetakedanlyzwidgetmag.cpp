// Minimal stand-in until the full implementation lands
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"

#include "app/control/standintrace.h"
#include "app/ui/mainframe/dockheader.h"
#include "app/ui/mainframe/tabwindow.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>

namespace Tarvik {

MateTakedAnlyzWidgetMag::MateTakedAnlyzWidgetMag(QObject* parent) : QObject(parent) {}

bool MateTakedAnlyzWidgetMag::hasUnsavedMaterials()
{
    StandinTrace::record(QStringLiteral("MateTakedAnlyzWidgetMag::hasUnsavedMaterials"));
    return m_unsaved;
}

bool MateTakedAnlyzWidgetMag::confirmClose()
{
    StandinTrace::record(QStringLiteral("MateTakedAnlyzWidgetMag::confirmClose"));
    return m_confirmClose;
}

void MateTakedAnlyzWidgetMag::hideDocks()
{
    StandinTrace::record(QStringLiteral("MateTakedAnlyzWidgetMag::hideDocks"));
}

void MateTakedAnlyzWidgetMag::showDocks()
{
    StandinTrace::record(QStringLiteral("MateTakedAnlyzWidgetMag::showDocks"));
}

void MateTakedAnlyzWidgetMag::initPageWidgets(TabWindow* page)
{
    StandinTrace::record(QStringLiteral("MateTakedAnlyzWidgetMag::initPageWidgets"));
    Q_UNUSED(page);
}

void MateTakedAnlyzWidgetMag::installIntoTabWindow(TabWindow* page)
{
    StandinTrace::record(QStringLiteral("MateTakedAnlyzWidgetMag::installIntoTabWindow"));
    if (!page)
        return;
    auto* centre = new QLabel;
    centre->setObjectName(QStringLiteral("PicturePagePlaceholder"));
    centre->setAlignment(Qt::AlignCenter);
    page->setAreaWidget(centre, TabWindow::DockArea);
    for (const char* title : {"Analysis results", "Picture information"}) {
        auto* dock = new QDockWidget(QLatin1String(title));
        dock->setObjectName(QLatin1String(title));
        dock->setWidget(new QLabel(dock));
        page->addDockWidget(dock, QIcon(), QLatin1String(title));
    }
}

} // namespace Tarvik
