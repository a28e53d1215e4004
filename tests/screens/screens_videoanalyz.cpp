// The video page of the file-analysis tab before a video is opened: the page's tab window
// with the player page, the tool bar and both panels.
#include "app/ui/videoAnalyz/videoanalyztabwindow.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"
#include "tests/screens/gallery.h"

#include <QDockWidget>

using namespace Tarvik;

namespace {

const bool registered = [] {
    Screens::registerScreen(QStringLiteral("VideoAnalyzTabWindow"), QStringLiteral("empty"), [](auto&) {
        auto* window = new VideoAnalyzTabWindow;
        window->setObjectName(QStringLiteral("VideoAnalyzTabWindow"));
        window->resize(1366, 768);
        auto* manager = new VideoAnalyzWidgetMag(window);
        manager->attachWindow(window);
        manager->addDockWidgets(window);
        manager->videoInfoDockWidget()->show();
        manager->temperatureMeasurementDock()->show();
        return window;
    });
    return true;
}();

} // namespace
