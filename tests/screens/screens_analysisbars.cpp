// The bars of the analysis pages: the temperature range slider (with its value tips drawn
// into the picture) and the status bar with a generated material's device texts, in the
// normal and the neutral identity.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/rule.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/ui/MaterialTakedAnalyze/doublesliderruler.h"
#include "app/ui/MaterialTakedAnalyze/statusbar.h"
#include "app/ui/MaterialTakedAnalyze/toolbar.h"
#include "app/ui/MaterialTakedAnalyze/zoomcontrolslider.h"
#include "app/model/paramsettingmodel.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/screens/gallery.h"

#include <QLabel>

#include <QPalette>
#include <QVBoxLayout>

using namespace Tarvik;

namespace {

// The ground of the analysis page.
const QColor kPageGround(0x26, 0x29, 0x2E);

// A page-coloured window holding the widget (the bars have no ground of their own).
QWidget* pageGround()
{
    // The colour goes in through the palette and not through a style sheet, so the ground adds no
    // sheet rules that would reach the bars placed on it. The palette is changed as a copy and has
    // to be set back on the widget to count.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageGround"));
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, kPageGround);
    page->setPalette(palette);
    page->setAutoFillBackground(true);
    return page;
}

QWidget* onPageGround(QWidget* content, const QSize& size)
{
    // The layout makes the page the parent of the content, so deleting the page deletes both. The
    // stretch takes up spare height above the content and keeps it at the bottom edge; with a 48
    // high ruler on a 48 high page nothing is left for it.
    QWidget* page = pageGround();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(content);
    page->resize(size);
    return page;
}

DoubleSliderRuler* celsiusRuler(QWidget* parent)
{
    // The ranges are nested and set from the widest to the narrowest: the span 20..40 holds the
    // markers 22..38, which hold the values 25..35. A null parent is fine where onPageGround()
    // adopts the ruler afterwards.
    auto* ruler = new DoubleSliderRuler(parent, QStringLiteral("°C"));
    ruler->setFixedSize(854, 48);
    ruler->setSpan(20, 40);
    ruler->setMarkerRange(22, 38);
    ruler->setValuesSilently(25, 35);
    return ruler;
}

// Material model holding a generated radiometric picture; it goes with the bar.
class GalleryMaterial : public QObject
{
public:
    explicit GalleryMaterial(QObject* parent) : QObject(parent)
    {
        // The material is filled completely before the model gets it in the last step, so whatever
        // the model reads then is already there.
        material.setFileType(MaterialKind_StandardPicture);
        DeviceTexts texts;
        texts.strModel = "CX-640 Pro";
        texts.strSerialNumber = "CX6402612345678";
        material.setDeviceTexts(texts);
        ImageProcessParam param = material.getImageProcessParam();
        param.agcMode = 1;
        material.setImageProcessParam(param);
        model.setTakedMaterial(&material, 1);
    }
    // The reset runs while the material is still alive. As a child of the bar this object goes in
    // the bar's base class destructor, after the bar's own, so the model the bar points to
    // outlives the bar's own clean-up.
    ~GalleryMaterial() override { model.reset(); }

    IRTakedMaterial material;
    MainTakedMaterialModel model;
};

QWidget* statusBarState(bool neutral)
{
    // The override is shared by the whole program, so it is set before the bar is built and taken
    // back before returning; otherwise later screens would be drawn in this identity. Code that
    // asks for the identity only while painting no longer sees the override.
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(neutral);
    auto* bar = new StatusBar;
    bar->initAgcControls();
    auto* data = new GalleryMaterial(bar);
    // The model got its material before the bar was bound to it, so no change signal from that
    // moment can have reached the bar. The update is therefore called by hand.
    bar->setMainTakedMaterialModel(&data->model);
    bar->onDataChanged(nullptr);
    bar->refresh();
    // The pages keep the AGC block hidden; the gallery shows it to look at it.
    bar->agcModeButton()->show();
    bar->slider()->show();
    bar->switchButton()->show();
    // These samples are written after refresh(), so they are the last values the slider gets.
    bar->slider()->setSpan(20, 40);
    bar->slider()->setMarkerRange(22, 38);
    bar->slider()->setValuesSilently(25, 35);
    QWidget* page = onPageGround(bar, QSize(1052, 48));
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(std::nullopt);
    return page;
}

// The tool bar bound to a generated picture (it goes with the bar).
class ToolBarPicture : public QObject
{
public:
    ToolBarPicture(QObject* parent, int paletteType, bool colouring) : QObject(parent)
    {
        material.setFileType(MaterialKind_StandardPicture);
        RuleInfo info;
        auto* global = new Rule(0, RuleType_Global, info);
        RuleResult result;
        // The range 18..64 holds the two palette values set below, 52 and 36.5.
        result.fMinTemp = 18.0f;
        result.fMaxTemp = 64.0f;
        result.fAvgTemp = 31.0f;
        global->setRuleResult(result);
        material.addRule(global);
        MaterialCapability flags;
        flags.byCapability1 = flags.byCapability2 = flags.byCapability6 = flags.byCapability8 = flags.byCapability10 = 1;
        material.setCapabilityFlags(flags);
        material.setVisibleCacheId(1);
        // The parameters are read, changed and written back, so the fields not named here keep the
        // material's own values. The palette number must fit into eight bits.
        ImageProcessParam param = material.getImageProcessParam();
        param.paletteIndex = uint8_t(paletteType);
        param.isColouring = colouring ? 1 : 0;
        param.paletteValue1 = 52.0f;
        param.paletteValue2 = 36.5f;
        material.setImageProcessParam(param);
        // The parameter model is bound while the main model is still empty; the finished material
        // comes last, when both models are connected.
        params.setMainTakedMaterialModel(&model);
        model.setTakedMaterial(&material, 1);
    }
    ~ToolBarPicture() override { model.reset(); }

    IRTakedMaterial material;
    MainTakedMaterialModel model;
    ParamSettingModel params;
};

QWidget* toolBarState(int paletteType, bool colouring, bool withPicture)
{
    auto* bar = new ToolBar;
    // The palette and colouring arguments count only with a picture; without one the bar just gets
    // its menus.
    if (withPicture) {
        auto* picture = new ToolBarPicture(bar, paletteType, colouring);
        bar->setMainTakedMaterialModel(&picture->model);
        bar->setParamSettingModel(&picture->params);
        // Both models are bound before the menus are built, and the signal is sent by hand after
        // that, so its receivers find the menus in place.
        bar->initMenus();
        emit picture->params.signalModelInited();
        bar->setSaveEnabled(true);
        bar->zoomSlider()->setScale(1.0);
    } else {
        bar->initMenus();
    }
    bar->resize(1366, 64);
    return bar;
}

const bool analysisbarsRegistered = [] {
    Screens::registerScreen("DoubleSliderRuler", "celsius", [](Screens::GalleryContext&) {
        return onPageGround(celsiusRuler(nullptr), QSize(854, 48));
    });
    Screens::registerScreen("DoubleSliderRuler", "tips", [](Screens::GalleryContext&) {
        // The tips are windows of their own; here they are drawn into the picture above
        // their handles.
        QWidget* page = pageGround();
        // The ruler is 48 high and sits at 62, so it ends at the page's lower edge, 110, and
        // leaves the upper 62 pixels for the tips.
        page->resize(854, 110);
        DoubleSliderRuler* ruler = celsiusRuler(page);
        ruler->move(0, 62);
        for (SliderTip* tip : {ruler->leftTip(), ruler->rightTip()}) {
            SliderHandle* handle = tip == ruler->leftTip() ? ruler->leftHandle() : ruler->rightHandle();
            // The handle's position counts from the ruler, which lies at 0, 62 on the page. Adding
            // 62 - 50 puts the tip 50 pixels above the handle: a handle at 10 in the ruler is at
            // 72 on the page, its tip at 22. A tip 40 wide over a handle 16 wide starts 12 pixels
            // further left, so their centres meet.
            const QPoint at = handle->geometry().topLeft() + QPoint((handle->width() - tip->width()) / 2, 62 - 50);
            // The new parent and the plain widget flag turn the tip from a window into a part of
            // the page. This hides it and makes its position count from the page, so moving and
            // showing come afterwards.
            tip->setParent(page, Qt::Widget);
            tip->move(at);
            tip->show();
        }
        ruler->leftLabel()->hide();
        ruler->rightLabel()->hide();
        return page;
    });
    Screens::registerScreen("ToolBar", "radiometric", [](Screens::GalleryContext&) { return toolBarState(12, false, true); });
    Screens::registerScreen("ToolBar", "interval", [](Screens::GalleryContext&) { return toolBarState(34, true, true); });
    Screens::registerScreen("ToolBar", "reset", [](Screens::GalleryContext&) { return toolBarState(39, false, false); });
    Screens::registerScreen("ZoomControlSlider", "100", [](Screens::GalleryContext&) {
        auto* zoom = new ZoomControlSlider;
        zoom->setScale(1.0);
        return onPageGround(zoom, QSize(393, 38));
    });
    Screens::registerScreen("ZoomControlTipMessage", "message", [](Screens::GalleryContext&) {
        auto* message = new ZoomControlTipMessage;
        message->setMessage(QStringLiteral("The picture is shown at 100%"));
        // The message belongs to the page, which deletes it; closing it must not delete it as
        // well.
        message->setAttribute(Qt::WA_DeleteOnClose, false);
        return onPageGround(message, QSize(355, 32));
    });
    Screens::registerScreen("StatusBar", "device", [](Screens::GalleryContext&) { return statusBarState(false); });
    Screens::registerScreen("StatusBar", "neutral", [](Screens::GalleryContext&) { return statusBarState(true); });
    return true;
}();

} // namespace
