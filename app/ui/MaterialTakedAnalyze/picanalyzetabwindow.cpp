/*
 * Goes to the user record at each call and holds no copy of the layout, so the last state saved is
 * the one restored.
 */
#include "app/ui/MaterialTakedAnalyze/picanalyzetabwindow.h"

#include "core/settings/userrecord.h"

#include <QMainWindow>

namespace Tarvik {

PicAnalyzeTabWindow::PicAnalyzeTabWindow(QWidget* parent) : TabWindow(parent) {}

QByteArray PicAnalyzeTabWindow::savedDockState()
{
    return UIRecord().dockState();
}

void PicAnalyzeTabWindow::saveDockState()
{
    if (QMainWindow* host = dockMainWindow())
        UIRecord().setDockState(host->saveState(0));
}

} // namespace Tarvik
