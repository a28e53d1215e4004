// The strip across the top of the picture analysis page: rule drawing tools within the rule
// limits, saving and exports, the colour tag, overlay settings, the advanced editor, charts,
// rotation, zoom, the palette list with its alarm thresholds, the show mode and the image
// algorithm. It decides which controls the current picture allows, whether one more rule
// may be drawn, how a palette with thresholds is shown and converted, and which drawing tool
// stays after a rule; every choice leaves it as a signal. GUI thread only.
#pragma once

#include "app/control/material/materialrecords.h"
#include "app/control/material/rule.h"
#include "app/ui/MaterialTakedAnalyze/widgets/AgcMode.h"
#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"
#include "core/settings/basesetting.h"
#include "core/tags/colortags.h"

#include <QFrame>
#include <QMetaType>
#include <QPointer>
#include <QVariant>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QDoubleSpinBox;
class QHBoxLayout;

namespace BrixControl {
class CBaseComboBox;
class CIconPushButton;
class CMenu;
class CToolButton;
} // namespace BrixControl

namespace Tarvik {

class ColorTagOperate;
class ComboBoxView;
class DrawPtToolButton;
class MainTakedMaterialModel;
class ParamSettingModel;
class ShowModeComboBox;
class ZoomControlSlider;

// A palette choice as the page applies it: the palette mode and, for the colouring modes,
// the thresholds in degrees Celsius.
struct PseudoColorMode
{
    int mode = 39;
    float maxTemp = 0.0f;
    float minTemp = 0.0f;
};

// Display choices the tool bar only passes on.
enum ShowTemp : int {};
enum TextShowPos : int {};

class ToolBar : public QFrame
{
    Q_OBJECT
public:
    ToolBar();
    ~ToolBar() override;

    void setMainTakedMaterialModel(MainTakedMaterialModel* model);
    void setParamSettingModel(ParamSettingModel* model);
    void initMenus();

    ZoomControlSlider* zoomSlider() const { return m_zoomSlider; }
    void setSaveEnabled(bool enabled);
    bool isSaveEnabled() const;
    void setChartChecked(bool checked);
    bool isChartChecked() const;
    PseudoColorMode currentPseudoColorMode() const;
    int currentShowMode() const;

    void applyCapability(const MaterialCapability& capability);
    void updateToolModeLimits(bool enabled);
    void applyPseudoColorMode(int mode);
    void updatePaletteEnabled();

    // State for tests and the page controller.
    int paletteMode() const { return m_paletteMode; }
    int workMode() const { return m_workMode; }
    // High, low, interval high, interval low, heat-preservation high, heat-preservation low.
    QVector<float> thresholds() const;
    ComboBoxView* paletteList() const { return m_pPseudoColorCob; }
    ShowModeComboBox* showModeBox() const { return m_pShowModeComboBox; }
    BrixControl::CBaseComboBox* algorithmBox() const { return m_pImagingAlgorithmComboBox; }
    QDoubleSpinBox* minTempEdit() const { return m_pMinTempEdit; }
    QDoubleSpinBox* maxTempEdit() const { return m_pMaxTempEdit; }
    QFrame* maxMinLine() const { return m_pMaxMinLine; }
    QButtonGroup* drawingToolGroup() const { return m_toolGroup; }
    BrixControl::CMenu* ellipseMenu() const { return m_ellipseMenu; }
    BrixControl::CMenu* moreMenu() const { return m_moreMenu; }
    ColorTagOperate* colorTagPopup() const { return m_colorTagPopup; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalWorkModeSelected(int workMode);
    void signalShowHideCenPt(bool bShowCenPt);
    void signalClearAllRules();
    void signalSetTempDiffRule();
    void signalExportTempMatrix();
    void signalExportPic();
    void signalAdvanceEdit();
    void signalSaveAs();
    void signalSave();
    void signalShowTempChanged(Tarvik::ShowTemp showTemp);
    void signalTextShowPosChanged(Tarvik::TextShowPos textShowPos);
    void signalPseudoColorChanged(Tarvik::PseudoColorMode pseudoColorMode);
    void signalColValChanged(float maxTemp, float minTemp);
    void signalShowModeChanged(int showMode);
    void signalImageAlgorithmChanged(int imageAlgorithm);
    void signalSelectColor();
    void signalExportReport();
    void signalColorTagSelected(const ColorTag colorTag);
    void signalSetDisplay();
    void signalMixAlphaChanged(int value);
    void signalCreateAritRule(Tarvik::ArithmeticRuleKind enumRuleType);
    void signalAgcModeChange(Tarvik::AgcMode enumAgcMode);
    void signalFuseAlignOpend();
    void signalChartBtnClicked(bool bChecked);
    void signalRotate();
    void signalPipDlgShow();

public slots:
    void onResetToolBar();
    void onResetDrawTool();
    void onCenterWorkAreaModeChanged(int workMode);
    void onSetAllBtnEnabled(bool bEnable);
    void onDataChanged(const QObject* pSender);
    void onParamSettingModelInited();
    void onUpdateTempUnit(InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current);
    void onAgcModeChangedStatusBar(Tarvik::AgcMode agcmode);
    void onUpDateChartBtn(bool bChecked);
    void onSaveMaterial();
    void onTempEditFinished();
    void onPseudoColorChanged(QVariant qvar);
    void onPseudoColorActionChanged(QAction* action);
    void onTempChanged(double temp);
    void onShowModeChanged(mint32 iShowMode);
    void onShowModeActionChanged(QAction* action);
    void onImageAlgorithmChanged(int index);
    void onImageAlgorithmActionChanged(QAction* action);
    void onAgcModeChangedToolBar(QAction* action);
    void onExportReport();
    void onArrowModeSelected();
    void onDrawPtRuleSelected();
    void onDrawLineSelected();
    void onDrawFoldLineRuleSelected();
    void onDrawRectSelected();
    void onDrawPolygonSelected();
    void onDrawPtSelected(QAction* action);
    void onDrawElliSelected(QAction* action);
    void onDrawTempDiffRuleSelected();
    void onDelRuleSelected();
    void onDrawingToolSelected(QAbstractButton* button);
    void onClearAllRules();
    void onSpinToolSelected();
    void onTagToolSelected();
    void onMoreClicked();
    void onMoreMenuHide();
    void onRotateBtnClicked();

protected:
    // The application's mode: 0 normal, 1 tool mode (the tool-mode limits apply).
    virtual int applicationMode() const;

private:
    void buildForm();
    void chooseTool(int mode);
    void warnRuleLimit();
    void setEllipsePictures(int mode);
    void setEditRanges(int unit);
    void selectPaletteEntry(int type);
    float displayToCelsius(double value) const;
    // Shows the threshold edits the palette mode uses (none for the plain palettes).
    void showThresholdEdits(int mode);
    void rememberThresholds(int mode, float high, float low);

    QHBoxLayout* m_layout = nullptr;
    BrixControl::CIconPushButton* m_pSaveBtn = nullptr;
    BrixControl::CToolButton* m_pMoreBtn = nullptr;
    BrixControl::CIconPushButton* m_pTagBtn = nullptr;
    BrixControl::CIconPushButton* m_pArrowModeBtn = nullptr;
    DrawPtToolButton* m_pDrawPtRuleBtn = nullptr;
    BrixControl::CIconPushButton* m_pDrawLineRuleBtn = nullptr;
    BrixControl::CIconPushButton* m_pDrawFoldLineRuleBtn = nullptr;
    BrixControl::CIconPushButton* m_pDrawRectRuleBtn = nullptr;
    BrixControl::CToolButton* m_pDrawEllipseRuleBtn = nullptr;
    BrixControl::CIconPushButton* m_pDrawPolygonRuleBtn = nullptr;
    BrixControl::CIconPushButton* m_pDrawTempDiffRuleBtn = nullptr;
    BrixControl::CIconPushButton* m_pDelRuleBtn = nullptr;
    BrixControl::CIconPushButton* m_pClearRulesBtn = nullptr;
    BrixControl::CIconPushButton* m_pSpinBtn = nullptr;
    BrixControl::CIconPushButton* m_pSetDisplayBtn = nullptr;
    BrixControl::CIconPushButton* m_pSaveAsBtn = nullptr;
    BrixControl::CIconPushButton* m_pChartBtn = nullptr;
    BrixControl::CIconPushButton* pRotateBtn = nullptr;
    ZoomControlSlider* m_zoomSlider = nullptr;
    ComboBoxView* m_pPseudoColorCob = nullptr;
    QDoubleSpinBox* m_pMinTempEdit = nullptr;
    QFrame* m_pMaxMinLine = nullptr;
    QDoubleSpinBox* m_pMaxTempEdit = nullptr;
    ShowModeComboBox* m_pShowModeComboBox = nullptr;
    BrixControl::CBaseComboBox* m_pImagingAlgorithmComboBox = nullptr;

    QButtonGroup* m_toolGroup = nullptr;
    BrixControl::CMenu* m_ellipseMenu = nullptr;
    BrixControl::CMenu* m_moreMenu = nullptr;
    ColorTagOperate* m_colorTagPopup = nullptr;
    bool m_menusBuilt = false;

    int m_paletteMode = 39;
    float m_highThreshold = 0.0f;
    float m_lowThreshold = 0.0f;
    float m_intervalHigh = 0.0f;
    float m_intervalLow = 0.0f;
    float m_heatHigh = 0.0f;
    float m_heatLow = 0.0f;
    int m_workMode = 0;
    QPointer<MainTakedMaterialModel> m_materialModel;
    QPointer<ParamSettingModel> m_paramModel;
};

} // namespace Tarvik

Q_DECLARE_METATYPE(Tarvik::PseudoColorMode)
Q_DECLARE_METATYPE(Tarvik::ShowTemp)
Q_DECLARE_METATYPE(Tarvik::TextShowPos)
