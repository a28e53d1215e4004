/*
 * Keeps the page's dock layout in the user record; saveDockState writes it under version 0, and a
 * restore has to name the same version to be accepted.
 */
#include "app/ui/videoAnalyz/videoanalyztabwindow.h"

#include "core/settings/userrecord.h"

#include <QMainWindow>

namespace Tarvik {

VideoAnalyzTabWindow::VideoAnalyzTabWindow(QWidget* parent, Qt::WindowFlags flags) : TabWindow(parent, flags) {}

QByteArray VideoAnalyzTabWindow::savedDockState()
{
    return UIRecord().dockStateVideoAnalyz();
}

void VideoAnalyzTabWindow::saveDockState()
{
    if (QMainWindow* host = dockMainWindow())
        UIRecord().setDockStateVideoAnalyz(host->saveState(0));
}

} // namespace Tarvik
