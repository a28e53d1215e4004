// The analysis pages' bottom bar in its video variant: the manual AGC controls (range ruler
// and value source switch) stay hidden, and once the parameter model is ready the device
// texts of the current material are shown; changes of the material itself do not touch
// the bar. GUI thread only.
#pragma once

#include "app/ui/MaterialTakedAnalyze/statusbar.h"

namespace Tarvik {

class VideoAnlyzStatusBar : public StatusBar
{
    Q_OBJECT
public:
    explicit VideoAnlyzStatusBar(QWidget* parent = nullptr);

    // Null ignored; the bar keeps the model but follows none of its changes.
    void setMainTakedMaterialModel(MainTakedMaterialModel* model);
    // Null ignored; the model's "ready" shows the device texts and hides the AGC controls.
    void setParamSettingModel(ParamSettingModel* model);
    void initAgcControls();
    void hideDeviceTexts();

private:
    void onParamModelReady();
};

} // namespace Tarvik
