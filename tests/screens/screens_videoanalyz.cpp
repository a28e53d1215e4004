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

// The play control bar before a video and while one plays (frame 120 of 300 at 2x), and the
// seek slider's time tip.
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/playcontrolbarwidget.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/playvideoslidermy.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QAction>
#include <QMenu>

namespace {

const bool registeredBar = [] {
    Screens::registerScreen(QStringLiteral("PlayControlBarWidget"), QStringLiteral("no-video"), [](auto&) {
        auto* bar = new PlayControlBarWidget;
        bar->resize(900, 56);
        return bar;
    });
    Screens::registerScreen(QStringLiteral("PlayControlBarWidget"), QStringLiteral("playing"), [](auto&) {
        auto* bar = new PlayControlBarWidget;
        bar->resize(900, 56);
        auto* model = new VideoTakedMaterialModel(bar);
        bar->setMainTakedMaterialModel(model);
        model->setPlayState(1);
        model->setFrameRate(25);
        model->setFrameTotal(300);
        model->setCurrentFrame(120);
        model->setPlayState(2);
        auto* speed = bar->findChild<BrixControl::CDropDownPushButton*>(QStringLiteral("speedBtn"));
        for (QAction* action : speed->menu()->actions()) {
            if (action->text() == QLatin1String("2x"))
                action->trigger();
        }
        return bar;
    });
    Screens::registerScreen(QStringLiteral("PlayVideoSliderToolTipWig"), QStringLiteral("tip"), [](auto&) {
        auto* tip = new PlayVideoSliderToolTipWig;
        tip->setText(PlayVideoSliderMy::timeText(75 * 1000));
        return tip;
    });
    return true;
}();

} // namespace
