// The tool bar above the live camera picture: the rule tools (select, point, line, polyline,
// rectangle, polygon), the statistics chart and real-time curve switches, the 90-degree
// rotation, super resolution, the palette, the display scaling and the image algorithm. It
// keeps the limit of 32 rules, keeps super resolution away from streams above 256 x 192
// pixels and locks itself while a recording runs. It holds no analysis state: every choice
// leaves as a signal to the live analysis manager. GUI thread only.
#pragma once

#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"
#include "core/settings/basesetting.h"
#include "ia/ISPRecords.h"

#include <QFrame>
#include <QPointer>

class QAction;
class QActionGroup;

namespace BrixControl {
class CComboBox;
class CLabel;
class CSwitchControl;
} // namespace BrixControl

namespace Tarvik {

class DrawPtToolButton;
class PseudoColorSettingWidget;
class ToolButtonsManagerWidget;
class UvcTakedMaterialModel;

class UvcAnalyzeToolBar : public QFrame
{
    Q_OBJECT
public:
    explicit UvcAnalyzeToolBar(QWidget* parent = nullptr);
    ~UvcAnalyzeToolBar() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Actions, boxes, the switch and the palette widget; the palette widget shows with true.
    void setToolsEnabled(bool enable);
    // Null models are ignored.
    void setUvcTakedMaterialModel(UvcTakedMaterialModel* model);
    void setParamSettingModel(ParamSettingModel* model);
    // Everything but the chart and curve actions disabled while a recording runs, and back;
    // the switch comes back only when the stream allows super resolution.
    void lockForRecording();
    void unlockAfterRecording();
    // Super resolution for streams of at most 49152 pixels; a larger stream turns it off
    // without a request and disables the switch.
    void checkIsrResolution(muint32 width, muint32 height);

    // The rule limit: rules (the whole-picture rule not counted) and temperature differences
    // together reach 32, or there is no parameter model.
    bool ruleLimitReached() const;
    bool isIsrAllowed() const { return m_isrAllowed; }

    QAction* selectAction() const { return m_pSelectAction; }
    QAction* pointAction() const { return m_pPointAction; }
    QAction* lineAction() const { return m_pLineAction; }
    QAction* foldLineAction() const { return m_pFoldLineAction; }
    QAction* rectAction() const { return m_pRectAction; }
    QAction* polygonAction() const { return m_pPolygonAction; }
    QAction* rotateAction() const { return m_pRotateAction; }
    QAction* chartAction() const { return m_pChartAction; }
    QAction* curveAction() const { return m_pRealTimeCurveAction; }
    DrawPtToolButton* pointButton() const { return m_pDrawPtBtn; }
    ToolButtonsManagerWidget* buttonRow() const { return m_pToolButtons; }
    PseudoColorSettingWidget* paletteWidget() const { return m_pPseudoColorWidget; }
    BrixControl::CSwitchControl* isrSwitch() const { return m_pIsrSwitch; }
    BrixControl::CComboBox* scaleComboBox() const { return m_pScaleComboBox; }
    BrixControl::CComboBox* algorithmComboBox() const { return m_pAlgorithmComboBox; }

signals:
    void signalRotate90Degress();
    void signalSelectArrowTool();
    void signalSelectPointTool();
    void signalSelectLineTool();
    void signalSelectFoldLineTool();
    void signalSelectRectTool();
    void signalSelectPolyTool();
    void signalSnapBtnEnable(bool bEnable);
    void signalSetISROpened(bool bIsISROpened);
    void signalPseudoColorChanged(Tarvik::PseudoColorSetting pseudoColorMode);
    void signalScaledChanged(mint32 scaledMode);
    void signalAlgorithmChanged(mint32 scaledMode);
    // Declared for the owner's connections; no control of the tool bar emits them.
    void signalTest2();
    void signalRecordTemp(bool bEnable);
    void signalShowDebugInfo(bool bEnable);
    void signalSetChartVisible(bool bVisible);
    void signalShowOrHideRealTimeCurve(bool bVisible);

public slots:
    void onDrawToolSelected();
    void onResetDrawTool();
    void onStartTakingStream();
    void onStopTakingStream();
    void onModelInited();
    void onScaledModeChanged(int index);
    void onAlgorithmChanged(int iIndex);
    void setCurretnAlgorithm(OndraSDK::AGCParameters::AGCAlgoType targetType);
    void onBanSnapAction(Tarvik::PseudoColorSetting pseudoColorMode);
    void onActionTriggered(QAction* pAction);
    void onChartVisbleChanged(bool bVisible);
    void onUpdateTempUnit(InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current);
    void onShowDebugWidget();

private:
    QAction* addToolButton(const QString& normal, const QString& disabled, bool checkable, const QString& text);
    void setLockableControlsEnabled(bool enable);
    // The warning, the arrow tool and no double-click mark; true when the limit is reached.
    bool applyRuleLimit();
    void clearDoubleClickMark();
    void connectIsrSwitch();

    QActionGroup* m_pToolGroup = nullptr;
    QAction* m_pRotateAction = nullptr;
    QAction* m_pSelectAction = nullptr;
    QAction* m_pPointAction = nullptr;
    DrawPtToolButton* m_pDrawPtBtn = nullptr;
    QAction* m_pLineAction = nullptr;
    QAction* m_pFoldLineAction = nullptr;
    QAction* m_pRectAction = nullptr;
    QAction* m_pPolygonAction = nullptr;
    QAction* m_pRealTimeCurveAction = nullptr;
    QAction* m_pChartAction = nullptr;
    ToolButtonsManagerWidget* m_pToolButtons = nullptr;
    PseudoColorSettingWidget* m_pPseudoColorWidget = nullptr;
    BrixControl::CLabel* m_pIsrLabel = nullptr;
    BrixControl::CSwitchControl* m_pIsrSwitch = nullptr;
    BrixControl::CComboBox* m_pScaleComboBox = nullptr;
    BrixControl::CComboBox* m_pAlgorithmComboBox = nullptr;
    QPointer<UvcTakedMaterialModel> m_liveModel;
    QPointer<ParamSettingModel> m_paramModel;
    bool m_isrAllowed = false;
    // Whether a stream runs: a recording that ends after the stream stopped (the camera
    // pulled out) gives back only what a stopped stream allows.
    bool m_streaming = false;
    QMetaObject::Connection m_isrLink;
};

} // namespace Tarvik
