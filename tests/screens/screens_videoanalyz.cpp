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

// The bar as it sits under the video on the page's dark ground (its texts and transport
// icons are drawn for it).
PlayControlBarWidget* darkBar()
{
    auto* bar = new PlayControlBarWidget;
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("QWidget#PlayControlBarWidget{background-color: #20252d;}"));
    bar->resize(900, 56);
    return bar;
}

const bool registeredBar = [] {
    Screens::registerScreen(QStringLiteral("PlayControlBarWidget"), QStringLiteral("no-video"), [](auto&) {
        return darkBar();
    });
    Screens::registerScreen(QStringLiteral("PlayControlBarWidget"), QStringLiteral("playing"), [](auto&) {
        auto* bar = darkBar();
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

// The palette choice (a palette chosen, and the interval highlight with both fields) and the
// video information dock (a full recording, and cleared).
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxView.h"
#include "app/ui/videoAnalyz/pseudocolorsettingwidget.h"
#include "app/ui/videoAnalyz/videoinfodock.h"

#include <QDoubleSpinBox>

namespace {

VideoInfoDock* filledDock()
{
    auto* dock = new VideoInfoDock;
    dock->setObjectName(QStringLiteral("VideoInfoDock"));
    dock->resize(320, 420);
    auto* model = new VideoTakedMaterialModel(dock);
    OndraSDK::StreamDataInfo info;
    info.basicInfo.totalTime = 120;
    info.basicInfo.width = 640;
    info.basicInfo.height = 512;
    info.basicInfo.frameRate = 30;
    info.basicInfo.frameTotal = 3600;
    info.deviceInfo.shootTime = 1767323045;
    info.deviceInfo.model = "TX-640";
    info.deviceInfo.serialNumber = "SN0042";
    info.deviceInfo.opticsRatio = 512;
    info.deviceInfo.rangeLow = -20 * 512;
    info.deviceInfo.rangeHigh = 150 * 512;
    info.deviceInfo.longitude = int32_t(11.5 * 65536);
    info.deviceInfo.latitude = int32_t(48.1 * 65536);
    info.deviceInfo.altitude = 520 * 65536;
    info.deviceInfo.direction = 45 * 512;
    model->setStreamInfo(info);
    model->setFilePath(QStringLiteral("/videos/run1.hrv"));
    dock->setMainTakedMaterialModel(model);
    dock->onVideoPrepared();
    return dock;
}

const bool registeredPaletteAndDock = [] {
    Screens::registerScreen(QStringLiteral("PseudoColorSettingWidget"), QStringLiteral("palette"), [](auto&) {
        auto* widget = new PseudoColorSettingWidget;
        widget->setTempSpan(12, 0, 0);
        widget->resize(300, 40);
        return widget;
    });
    Screens::registerScreen(QStringLiteral("PseudoColorSettingWidget"), QStringLiteral("interval"), [](auto&) {
        auto* widget = new PseudoColorSettingWidget;
        widget->setTempSpan(34, 30, 60);
        widget->resize(300, 40);
        return widget;
    });
    Screens::registerScreen(QStringLiteral("VideoInfoDock"), QStringLiteral("full"), [](auto&) { return filledDock(); });
    Screens::registerScreen(QStringLiteral("VideoInfoDock"), QStringLiteral("cleared"), [](auto&) {
        VideoInfoDock* dock = filledDock();
        dock->clear();
        return dock;
    });
    return true;
}();

} // namespace

// The tool bar before a video and with one open (interval highlight with both fields), and
// the video status bar once the parameter model is ready.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/rule.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/videoAnalyz/videoanlyzstatusbar.h"
#include "app/ui/videoAnalyz/videoanlyztoolbar.h"

namespace {

// A picture material with a global rule bound to a video model (it goes with its owner).
class GalleryVideoMaterial : public QObject
{
public:
    GalleryVideoMaterial(QObject* parent, int paletteType, bool colouring) : QObject(parent)
    {
        material.setFileType(MaterialKind_StandardPicture);
        auto* global = new Rule(0, RuleType_Global, RuleInfo());
        RuleResult result;
        result.fMinTemp = 18.0f;
        result.fMaxTemp = 64.0f;
        result.fAvgTemp = 31.0f;
        global->setRuleResult(result);
        material.addRule(global);
        ImageProcessParam param = material.getImageProcessParam();
        param.paletteIndex = uint8_t(paletteType);
        param.isColouring = colouring ? 1 : 0;
        param.paletteValue1 = 52.0f;
        param.paletteValue2 = 36.5f;
        param.agcFlag = 1;
        material.setImageProcessParam(param);
        DeviceTexts texts;
        texts.strModel = "TX-640";
        texts.strSerialNumber = "SN0042";
        material.setDeviceTexts(texts);
        params.setMainTakedMaterialModel(&model);
    }
    ~GalleryVideoMaterial() override { model.reset(); }

    IRTakedMaterial material;
    VideoTakedMaterialModel model;
    ParamSettingModel params;
};

QWidget* videoToolBar(bool open)
{
    auto* bar = new VideoAnlyzToolBar;
    bar->resize(1366, 48);
    if (!open) {
        bar->saveAction()->setEnabled(false);
        bar->saveAsAction()->setEnabled(false);
        bar->moreAction()->setEnabled(false);
        return bar;
    }
    auto* data = new GalleryVideoMaterial(bar, 34, true);
    bar->setMaterialModel(&data->model);
    bar->setParamSettingModel(&data->params);
    data->model.setPlayState(VideoTakedMaterialModel::PlayReady);
    data->params.setTakedMaterial(&data->material);
    bar->selectAction()->setChecked(true);
    bar->curveAction()->setChecked(true);
    return bar;
}

const bool registeredBars = [] {
    Screens::registerScreen(QStringLiteral("VideoAnlyzToolBar"), QStringLiteral("no-video"),
                            [](auto&) { return videoToolBar(false); });
    Screens::registerScreen(QStringLiteral("VideoAnlyzToolBar"), QStringLiteral("video-open"),
                            [](auto&) { return videoToolBar(true); });
    Screens::registerScreen(QStringLiteral("VideoAnlyzStatusBar"), QStringLiteral("ready"), [](auto&) {
        auto* bar = new VideoAnlyzStatusBar;
        bar->setAttribute(Qt::WA_StyledBackground);
        bar->setStyleSheet(QStringLiteral("QWidget#StatusBar{background-color: #26292E;}"));
        bar->initAgcControls();
        auto* data = new GalleryVideoMaterial(bar, 12, false);
        bar->setMainTakedMaterialModel(&data->model);
        bar->setParamSettingModel(&data->params);
        data->params.setTakedMaterial(&data->material);
        bar->resize(1052, 48);
        return bar;
    });
    return true;
}();

} // namespace
