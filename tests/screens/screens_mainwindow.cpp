// The file-analysis module tab (picture page with its two panels, and the dock-area tip) and
// the device tip of the picture page's status bar.
#include "app/ui/MaterialTakedAnalyze/fileanalysistabwindow.h"
#include "app/ui/MaterialTakedAnalyze/hintlabel.h"
#include "tests/screens/gallery.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QStandardPaths>

#include <algorithm>

using namespace Tarvik;

namespace {

// The module with its pages, its user record in the gallery's home folder while it is built
// and kept (the window stores its layout when it goes).
class GalleryFileTab : public FileAnalysisTabWindow
{
public:
    explicit GalleryFileTab(Screens::GalleryContext& context) : m_previous(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", (context.homePath() + QStringLiteral("data")).toUtf8());
        setObjectName(QStringLiteral("FileAnalysisTabWindow"));
        resize(1366, 768);
        initModule();
    }
    ~GalleryFileTab() override
    {
        storeLayout();
        if (m_previous.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_previous);
    }

private:
    QByteArray m_previous;
};

const bool mainwindowRegistered = [] {
    Screens::registerScreen(QStringLiteral("FileAnalysisTabWindow"), QStringLiteral("pictures"), [](auto& context) {
        return new GalleryFileTab(context);
    });
    Screens::registerScreen(QStringLiteral("FileAnalysisTabWindow"), QStringLiteral("dock-tip"), [](auto& context) {
        auto* window = new GalleryFileTab(context);
        window->show();
        window->picturePage()->onShowDockWidgetAreaTip(true);
        return window;
    });
    // At the size the program opens with on a 1366 x 768 screen (below its title bar), or its
    // least width: the tool bar's buttons reachable, the panels' texts whole.
    Screens::registerScreen(QStringLiteral("FileAnalysisTabWindow"), QStringLiteral("first-size"), [](auto& context) {
        QWidget* host = Screens::onGround(new GalleryFileTab(context));
        host->resize(Screens::firstTabWindowSize().expandedTo(host->minimumSizeHint()));
        return host;
    });
    Screens::registerScreen(QStringLiteral("DeviceMoreInfoTip"), QStringLiteral("both-rows"), [](auto&) {
        auto* tip = new DeviceMoreInfoTip;
        tip->setFixedSize(380, 60);
        tip->setDeviceInfo({QStringLiteral("TC4B2-20240917-0031"), QStringLiteral("Thermal camera 640")});
        return tip;
    });
    return true;
}();

} // namespace
