/*
 * Follows the parameter model rather than the material: once that model reports it is initialised,
 * the slot shows the device labels and calls refresh(). Both setters ignore null and run the base
 * version before changing connections.
 */
#include "app/ui/videoAnalyz/videoanlyzstatusbar.h"

#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/doublesliderruler.h"
#include "app/ui/MaterialTakedAnalyze/hintlabel.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QLabel>

namespace Tarvik {

VideoAnlyzStatusBar::VideoAnlyzStatusBar(QWidget* parent) : StatusBar(parent)
{
    slider()->enableAutoSwitch();
}

void VideoAnlyzStatusBar::setMainTakedMaterialModel(MainTakedMaterialModel* model)
{
    if (!model)
        return;
    StatusBar::setMainTakedMaterialModel(model);
    // The base follows the material; this bar only keeps it for the device texts.
    disconnect(model, nullptr, this, nullptr);
    connect(model, QOverload<const QObject*>::of(&MainTakedMaterialModel::signalModelDataChanged), this,
            [](const QObject*) {});
}

void VideoAnlyzStatusBar::setParamSettingModel(ParamSettingModel* model)
{
    if (!model)
        return;
    StatusBar::setParamSettingModel(model);
    // Placed after the base call, so any connections the base made from this model to this object
    // go too; it also keeps a repeated call from doubling the slot.
    disconnect(model, nullptr, this, nullptr);
    connect(model, &ParamSettingModel::signalModelInited, this, &VideoAnlyzStatusBar::onParamModelReady);
}

void VideoAnlyzStatusBar::onParamModelReady()
{
    switchButton()->hide();
    slider()->hide();
    deviceModelLabel()->show();
    hintLabel()->show();
    refresh();
}

void VideoAnlyzStatusBar::initAgcControls()
{
    // The base runs first, so whatever it does to these two controls, they end up hidden.
    StatusBar::initAgcControls();
    switchButton()->hide();
    slider()->hide();
}

void VideoAnlyzStatusBar::hideDeviceTexts()
{
    hintLabel()->hide();
    deviceModelLabel()->hide();
}

} // namespace Tarvik
