// The picture analysis page before a material is opened: the page's tab window with the work
// area, the tool bar and both panels shown.
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"
#include "app/ui/MaterialTakedAnalyze/picanalyzetabwindow.h"
#include "tests/screens/gallery.h"

#include <QDockWidget>

using namespace Tarvik;

namespace {

const bool registered = [] {
    Screens::registerScreen(QStringLiteral("PicAnalyzePage"), QStringLiteral("empty"), [](auto&) {
        auto* window = new PicAnalyzeTabWindow;
        window->setObjectName(QStringLiteral("PicAnalyzePage"));
        window->resize(1366, 768);
        auto* page = new MateTakedAnlyzWidgetMag(window);
        page->initPageWidgets(window);
        page->installIntoTabWindow(window);
        page->infoDock()->show();
        page->resultDock()->show();
        return window;
    });
    return true;
}();

} // namespace
