// The video page of the file-analysis tab before a video is opened: the page's tab window
// with the player page, the tool bar and both panels.
#include "app/ui/videoAnalyz/videoanalyztabwindow.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"
#include "tests/screens/gallery.h"

#include <QDockWidget>

using namespace Tarvik;

namespace {

const bool videoanalyzRegistered = [] {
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
#include <QCoreApplication>
#include <QMenu>

namespace {

// The bar (its texts and transport icons are drawn for the page's dark ground).
PlayControlBarWidget* darkBar()
{
    auto* bar = new PlayControlBarWidget;
    bar->resize(900, 56);
    return bar;
}

// A bar over a video of 300 frames playing at twice its speed, at frame 120.
PlayControlBarWidget* playingBar()
{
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
}

const bool videoanalyzBarRegistered = [] {
    // As it sits under the video on the page's dark ground.
    Screens::registerScreen(QStringLiteral("PlayControlBarWidget"), QStringLiteral("no-video"), [](auto&) {
        return Screens::onGround(darkBar());
    });
    Screens::registerScreen(QStringLiteral("PlayControlBarWidget"), QStringLiteral("playing"), [](auto&) {
        return Screens::onGround(playingBar());
    });
    // As narrow as the bar lets itself be made: the play buttons keep their icons whole.
    Screens::registerScreen(QStringLiteral("PlayControlBarWidget"), QStringLiteral("narrowest"), [](auto&) {
        PlayControlBarWidget* bar = playingBar();
        QWidget* ground = Screens::onGround(bar);
        ground->show();
        QCoreApplication::processEvents();
        ground->resize(bar->minimumSizeHint().width(), 56);
        return ground;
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
    // The palette list open under the chooser, as the video and the live tool bars show it:
    // every name whole, the long ones of the highlight and focus modes on two lines.
    Screens::registerScreen(QStringLiteral("PseudoColorSettingWidget"), QStringLiteral("list-open"), [](auto&) {
        auto* host = new QWidget;
        host->setObjectName(QStringLiteral("BrixGalleryHost"));
        auto* widget = new PseudoColorSettingWidget(host);
        widget->setTempSpan(36, 0, 40);
        QWidget* list = widget->findChild<ComboBoxView*>();
        QWidget* popup = list ? static_cast<ComboBoxView*>(list)->popup() : nullptr;
        const int width = popup ? popup->width() + 24 : 640;
        widget->setGeometry(width - 312, 8, 300, 40);
        host->resize(width, 480);
        if (popup) {
            popup->setParent(host);
            popup->setWindowFlags(Qt::Widget);
            popup->move(width - 12 - popup->width(), 56);
            popup->show();
        }
        return host;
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
        bar->initAgcControls();
        auto* data = new GalleryVideoMaterial(bar, 12, false);
        bar->setMainTakedMaterialModel(&data->model);
        bar->setParamSettingModel(&data->params);
        data->params.setTakedMaterial(&data->material);
        bar->resize(1052, 48);
        // On the ground the video page gives its bars.
        return Screens::onGround(bar, QColor(0x26, 0x29, 0x2E));
    });
    return true;
}();

} // namespace

// The video page while a video plays: five rules (a point among them) and a temperature
// difference over the frame, the statistics table in the upper-left corner, the colour bar,
// the curve and the rule chart, and a success message with its folder link.
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplayerwidget.h"
#include "app/ui/PublicChart/View/advancedsequencechart.h"
#include "rimage/ImageRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

OndraSDK::Image galleryFrame(int w, int h)
{
    OndraSDK::Image image;
    image.format = 2;
    image.width = uint32_t(w);
    image.height = uint32_t(h);
    image.bitsPerPixel = 24;
    image.data.allocate(uint64_t(w) * uint64_t(h) * 3);
    uint8_t* bytes = image.data.bytes();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double warm = std::exp(-((x - w * 0.6) * (x - w * 0.6) + (y - h * 0.45) * (y - h * 0.45)) / (w * 12.0));
            const int v = int(40 + 180 * warm + 30.0 * y / h);
            uint8_t* p = bytes + (uint64_t(y) * uint64_t(w) + uint64_t(x)) * 3;
            p[0] = uint8_t(std::min(255, v + 30));
            p[1] = uint8_t(std::min(255, v / 2 + 20));
            p[2] = uint8_t(std::min(255, 200 - v / 2));
        }
    }
    return image;
}

RuleResult galleryResult(float max, float min, float avg, int32_t x, int32_t y)
{
    RuleResult r;
    r.fMaxTemp = max;
    r.iMaxState = 0;
    r.iMaxX = x + 40;
    r.iMaxY = y + 30;
    r.fMinTemp = min;
    r.iMinState = 0;
    r.iMinX = x;
    r.iMinY = y;
    r.fAvgTemp = avg;
    r.iAvgState = 0;
    r.fCenterTemp = avg;
    r.iCenterState = 0;
    r.iCenterX = 500;
    r.iCenterY = 500;
    r.fExtraValue = max - min;
    r.iExtraState = 0;
    return r;
}

RuleInfo galleryRule(const char* name, std::initializer_list<RulePoint> points)
{
    RuleInfo info;
    info.strName = name;
    info.iPointCount = uint32_t(points.size());
    int i = 0;
    for (const RulePoint& p : points)
        info.points[i++] = p;
    for (int k = 0; k < 5; ++k)
        info.byOptions[k] = 1;
    return info;
}

// The frame of the playing state (it goes with the window).
class VideoGalleryFrame : public QObject
{
public:
    explicit VideoGalleryFrame(QObject* parent) : QObject(parent)
    {
        material.setFileType(MaterialKind_StandardPicture);
        material.setDisplayImage(galleryFrame(640, 480));
        auto* global = new Rule(0, RuleType_Global, galleryRule("Global", {{0, 0}, {1000, 1000}}));
        global->setRuleResult(galleryResult(86.4f, 21.3f, 34.8f, 300, 800));
        material.addRule(global);
        const struct
        {
            int32_t type;
            const char* name;
            std::initializer_list<RulePoint> points;
        } rules[] = {{RuleType_Point, "P1", {{600, 450}}},
                     {RuleType_Rectangle, "R1", {{450, 250}, {750, 250}, {750, 650}}},
                     {RuleType_Line, "L1", {{100, 850}, {400, 700}}},
                     {RuleType_Circle, "C1", {{120, 150}, {280, 150}, {280, 400}}},
                     {RuleType_Polygon, "A1", {{800, 700}, {950, 720}, {900, 920}, {760, 880}}}};
        uint32_t id = 1;
        for (const auto& rule : rules) {
            auto* made = new Rule(id, rule.type, galleryRule(rule.name, rule.points));
            made->setRuleResult(galleryResult(40.0f + float(id) * 8.5f, 22.0f + float(id), 30.0f + float(id) * 3.0f,
                                              rule.points.begin()->x, rule.points.begin()->y));
            material.addRule(made);
            ++id;
        }
        ArithmeticRuleInfo difference;
        difference.strName = "D1";
        difference.iFirstRuleId = 2;
        difference.iFirstStat = ArithmeticStat_Max;
        difference.iSecondRuleId = 3;
        difference.iSecondStat = ArithmeticStat_Min;
        difference.byFlag = 1;
        auto* dt = new ArithmeticRule(1, ArithmeticKind_Difference, difference);
        ArithmeticRuleResult result;
        result.strName = "D1";
        result.setDifference(27.5f);
        dt->setResult(result);
        material.addArithmeticRule(dt);
        MaterialCapability flags;
        flags.byRadiometric = flags.byCapability1 = flags.byCapability2 = flags.byRadiometric2 = 1;
        material.setCapabilityFlags(flags);
        material.setTextShowPos(2);
        material.setTextShowItems({1, 1, 1, 1, 1});
        ImageProcessParam process = material.getImageProcessParam();
        process.agcMode = 1; // automatic: the global rule's span
        material.setImageProcessParam(process);
        // The colour bar's picture: the palette from hot (top) to cold.
        OndraSDK::Image bar;
        bar.format = 2;
        bar.width = 16;
        bar.height = 256;
        bar.bitsPerPixel = 24;
        bar.data.allocate(16 * 256 * 3);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 16; ++x) {
                uint8_t* p = bar.data.bytes() + (y * 16 + x) * 3;
                p[0] = uint8_t(255 - y / 2);
                p[1] = uint8_t(std::max(0, 200 - y));
                p[2] = uint8_t(std::min(255, 60 + y / 2));
            }
        }
        material.pseudoColorImageRef() = bar;
    }

    IRTakedMaterial material;
};

// The video page while a video plays (below).
QWidget* playingWindow(Screens::GalleryContext& context);

const bool registeredPlaying = [] {
    Screens::registerScreen(QStringLiteral("VideoAnalyzTabWindow"), QStringLiteral("playing"),
                            [](Screens::GalleryContext& context) { return playingWindow(context); });
    // At the size the program opens with on a 1366 x 768 screen (below its title bar), or its
    // least width: the tool bar's buttons reachable, the panels' texts whole.
    Screens::registerScreen(QStringLiteral("VideoAnalyzTabWindow"), QStringLiteral("first-size"),
                            [](Screens::GalleryContext& context) {
                                QWidget* host = Screens::onGround(playingWindow(context));
                                host->resize(Screens::firstTabWindowSize().expandedTo(host->minimumSizeHint()));
                                return host;
                            });
    return true;
}();

QWidget* playingWindow(Screens::GalleryContext& context)
{
    {
        auto* window = new VideoAnalyzTabWindow;
        window->setObjectName(QStringLiteral("VideoAnalyzTabWindow"));
        window->resize(1366, 768);
        auto* manager = new VideoAnalyzWidgetMag(window);
        manager->attachWindow(window);
        manager->addDockWidgets(window);
        auto* frame = new VideoGalleryFrame(window);
        QObject::connect(window, &QObject::destroyed, manager, [manager] { manager->videoModel()->reset(); });
        VideoTakedMaterialModel* model = manager->videoModel();
        model->setPlayState(VideoTakedMaterialModel::PlayReady);
        model->setFrameRate(30);
        model->setFrameTotal(900);
        model->setPlayState(VideoTakedMaterialModel::PlayPlaying);
        manager->paramSettingModel()->setTakedMaterial(&frame->material);
        VideoPlayerWidget* page = manager->playerWidget();
        manager->toolBar()->curveAction()->setChecked(true);
        manager->toolBar()->ruleChartAction()->setChecked(true);
        page->prepareCurve(30, 900);
        // The whole file's statistics: the picture's maximum steady, the point's rising.
        page->setCurveRuleList({{0, "Image", 1}, {1, "P1", 1}});
        std::map<int, std::map<std::string, OndraSDK::CurveStatistics>> statistics;
        for (int frameNo = 0; frameNo < 900; ++frameNo) {
            for (const auto& [name, maximum] : {std::pair<const char*, double>{"Image", 88.5},
                                                {"P1", 40.0 + 20.0 * std::sin(frameNo / 90.0)}}) {
                OndraSDK::CurveStatistics s;
                s.ruleType = std::strcmp(name, "Image") == 0 ? 1 : 2;
                s.ruleId = s.ruleType == 1 ? 0 : 1;
                s.maxTemperature = int32_t(maximum * 8192);
                s.minTemperature = int32_t(22.0 * 8192);
                s.averageTemperature = int32_t(30.0 * 8192);
                statistics[frameNo][name] = s;
            }
        }
        page->appendCurveData(statistics);
        page->videoPlayWidget()->refreshMeasurements();
        const QString folder = context.homePath();
        // The message an export ends with, its link to the folder.
        page->onShowMessage(0, VideoAnalyzWidgetMag::tr("ExportSuccessful") +
                                   VideoAnalyzWidgetMag::folderLink(folder, VideoAnalyzWidgetMag::tr("OpenFolder")));
        return window;
    }
}

} // namespace
