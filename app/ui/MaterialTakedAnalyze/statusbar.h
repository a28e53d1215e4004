// The 48-pixel bar at the bottom of the analysis pages: the device model of the current
// material and a hint label whose tip shows its serial number and type, and the AGC block
// (mode group, temperature range slider, range source switch), which the bar builds, keeps
// in step with the material's AGC mode and keeps hidden. GUI thread only.
#pragma once

#include "app/ui/MaterialTakedAnalyze/widgets/AgcMode.h"
#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"
#include "core/settings/basesetting.h"

#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;

namespace BrixControl {
class CRadioGroup;
class CRadioIconGroup;
} // namespace BrixControl

namespace Tarvik {

class DoubleSliderRuler;
class HintLabel;
class MainTakedMaterialModel;
class ParamSettingModel;

class StatusBar : public QWidget
{
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);
    ~StatusBar() override;

    void initAgcControls();
    void setMainTakedMaterialModel(MainTakedMaterialModel* model);
    void setParamSettingModel(ParamSettingModel* model);
    void refresh();
    void applyAgcMode(int mode);
    void resetAgcModeToAuto();
    // First the serial number, second the device model.
    void setDeviceTexts(const QPair<QString, QString>& texts);
    void applyParamModel();
    void updateAgcRange();
    double toDisplayUnit(double celsius) const;
    void hideAgcArea();
    void hideInfoLabels();
    void setInfoLabelsHidden(bool hidden);

    int currentAgcMode() const { return m_currentAgcMode; }
    bool relevanceCheckPending() const { return m_relevanceCheckPending; }
    bool limitClampNoted() const { return m_limitClampNoted; }

    // The children (tests, the gallery and the video and live bars).
    BrixControl::CRadioGroup* agcModeButton() const { return m_agcModeButton; }
    DoubleSliderRuler* slider() const { return m_slider; }
    BrixControl::CRadioIconGroup* switchButton() const { return m_switchButton; }
    QLabel* deviceModelLabel() const { return m_deviceModelLabel; }
    HintLabel* hintLabel() const { return m_hintLabel; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalChangeAGCMode(Tarvik::AgcMode agcmode);
    void signalChangeAGCModeToolBar(Tarvik::AgcMode agcmode);
    void signalAgcValueChanged(double dbLeftValue, double dbRightValue);
    void signalManualValueSrcChanged(mint32 iWhichLimit, mint32 iManualValueSrc);
    void signalZoomChanged(double dbScale);

public slots:
    void onUpdateTempUnit(InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current);
    void onUpdateTempRangeRelv(InternationalSetting::TempRangeRelevanceEnum previous,
                               InternationalSetting::TempRangeRelevanceEnum current);
    void onTempRangeChanged(mint32 iTempRnage);
    void onSwitchButtonClicked(int index);
    void onAgcModeButtonClicked(int index);
    void onDataChanged(const QObject* pSender);
    void onParamSettingModelInited();
    void onAgcModeChanged(Tarvik::AgcMode enumAgcMode);
    void onSetEnabled(bool bEnable);
    void onManualValueSrcMode();

private:
    void setupUi();
    void showInfoLabelsUnlessNeutral();
    void checkSwitchItem(int id);

    QHBoxLayout* m_layout = nullptr;
    BrixControl::CRadioGroup* m_agcModeButton = nullptr;
    DoubleSliderRuler* m_slider = nullptr;
    BrixControl::CRadioIconGroup* m_switchButton = nullptr;
    QFrame* m_line = nullptr;
    QLabel* m_deviceModelLabel = nullptr;
    HintLabel* m_hintLabel = nullptr;
    QPointer<MainTakedMaterialModel> m_materialModel;
    QPointer<ParamSettingModel> m_paramModel;
    int m_currentAgcMode = AgcAuto;
    bool m_relevanceCheckPending = true;
    bool m_limitClampNoted = false;
};

} // namespace Tarvik
