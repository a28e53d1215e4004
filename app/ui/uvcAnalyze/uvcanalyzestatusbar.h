// The analysis status bar in its live-camera variant: the base bar's AGC controls with a box
// of camera temperature ranges in front of them, from which the user asks for another range.
// Nothing fills the box; a window that places the bar fills it with entries whose data is
// the range id that signalChangeTempRange carries. GUI thread only.
#pragma once

#include "app/ui/MaterialTakedAnalyze/statusbar.h"

#include <QPointer>

class QFrame;

namespace BrixControl {
class CComboBox;
} // namespace BrixControl

namespace Tarvik {

class UvcTakedMaterialModel;

class UvcAnalyzeStatusBar : public StatusBar
{
    Q_OBJECT
public:
    explicit UvcAnalyzeStatusBar(QWidget* parent = nullptr);
    ~UvcAnalyzeStatusBar() override;

    // Builds the base bar's AGC controls, then puts the range box and a vertical line in
    // front of the AGC mode buttons.
    void initRangeControls();
    // Hides the device texts and empties the range box.
    void resetRangeControls();
    // Null models are ignored; both are handed to the base bar as well.
    void setMainTakedMaterialModel(UvcTakedMaterialModel* model);
    void setParamSettingModel(ParamSettingModel* model);

    // Null until initRangeControls.
    BrixControl::CComboBox* rangeBox() const { return m_pComboBox; }
    QFrame* rangeLine() const { return m_line; }

signals:
    void signalChangeTempRange(mint32 iTempRnage);

public slots:
    void onUpdateTempUnit();
    void onParamSettingModelInited();
    void onTempRangeChanged(int index);

private:
    void clearRangesOfCamera();

    BrixControl::CComboBox* m_pComboBox = nullptr;
    QFrame* m_line = nullptr;
    QPointer<UvcTakedMaterialModel> m_liveModel;
};

} // namespace Tarvik
