// The tool bar of the video page: save, a More menu with save-as and the temperature export,
// the rule drawing tools (select, point, line, rectangle, polygon, delete, delete all), the
// switches of the temperature curve and of the rule chart, the palette choice and the image
// algorithm. Clicks leave as signals for the video manager and the player page; a drawing
// tool is refused with a warning once the material holds as many rules as allowed. The
// drawing tools are enabled exactly while the video model reports an open video. GUI thread
// only.
#pragma once

#include "app/model/paramsettingmodel.h"
#include "core/settings/basesetting.h"

#include <QFrame>

#include <map>

class QAction;
class QActionGroup;
class QToolButton;

namespace BrixControl {
class CBaseComboBox;
class CMenu;
} // namespace BrixControl

namespace Tarvik {

class PseudoColorSettingWidget;
class ToolButtonsManagerWidget;
class VideoTakedMaterialModel;

class VideoAnlyzToolBar : public QFrame
{
    Q_OBJECT
public:
    // The most rules (user and temperature-difference rules together, beside the global one)
    // a material may hold.
    static constexpr unsigned kMaxRules = 32;

    explicit VideoAnlyzToolBar(QWidget* parent = nullptr);

    // The video model whose play state enables the tools (null ignored).
    void setMaterialModel(VideoTakedMaterialModel* model);
    // The parameter model whose image parameters the palette and the algorithm follow (null
    // ignored).
    void setParamSettingModel(ParamSettingModel* model);
    // The drawing tools, the palette choice and the algorithm together; the point tool goes
    // back to "one point, then select". Save, save-as, export and More are left alone.
    void setEditToolsEnabled(bool enabled);
    // Whether one more rule may be drawn on the current material.
    bool canAddRule() const;

    QAction* saveAction() const { return m_pSaveAction; }
    QAction* saveAsAction() const { return m_pSaveAsAction; }
    QAction* exportAction() const { return m_pExportAction; }
    QAction* moreAction() const { return m_pMoreAction; }
    QAction* selectAction() const { return m_pSelectAction; }
    QAction* pointAction() const { return m_pPointAction; }
    QAction* lineAction() const { return m_pLineAction; }
    QAction* rectAction() const { return m_pRectAction; }
    QAction* polygonAction() const { return m_pPolygonAction; }
    QAction* deleteAction() const { return m_pDeleteAction; }
    QAction* deleteAllAction() const { return m_pDeleteAllAction; }
    QAction* curveAction() const { return m_pCurveAction; }
    QAction* ruleChartAction() const { return m_pRuleChartAction; }
    ToolButtonsManagerWidget* buttonsWidget() const { return m_pToolButtons; }
    BrixControl::CMenu* moreMenu() const { return m_pMoreMenu; }
    PseudoColorSettingWidget* pseudoColorWidget() const { return m_pPseudoColorWidget; }
    BrixControl::CBaseComboBox* algorithmComboBox() const { return m_pImagingAlgorithmComboBox; }
    // The tool button that shows the action (null when none does).
    QToolButton* buttonOf(QAction* action) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalSaveVideo();
    void signalSaveAsVideo();
    void signalExportTempMatrix();
    void signalSelectArrowTool();
    void signalSelectPointTool();
    void signalSelectLineTool();
    void signalSelectRectTool();
    void signalSelectPolyTool();
    void signalSelectDelTool();
    void signalClearAllRule();
    void signalShowOrHideCurve(bool bVisible);
    void signalShowOrHideRuleCurve(bool bVisible);
    void signalPseudoColorChanged(Tarvik::PseudoColorSetting pseudoColorMode);
    void signalImageAlgorithmChanged(int imageAlgorithm);
    void signalImportFile();
    void signalShowDebugInfo(bool bEnable);

public slots:
    void onVideoDataChanged(int videoDataType);
    void onModelInited();
    void onResetDrawTool();
    void onDrawToolSelected();
    void onMoreClicked();
    void onMoreMenuHide();
    void onMoreMenuHovered(QAction* pAction);
    void onImageAlgorithmChanged(int index);
    void onHideCurve();
    void onHideRuleChart();
    void onUpdateTempUnit(InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current);

private:
    QAction* makeAction(const QString& normal, const QString& disabled, bool checkable);
    QToolButton* addButton(QAction* action);
    void warnRuleLimit();

    VideoTakedMaterialModel* m_videoModel = nullptr;
    ParamSettingModel* m_paramModel = nullptr;
    ToolButtonsManagerWidget* m_pToolButtons = nullptr;
    BrixControl::CMenu* m_pMoreMenu = nullptr;
    PseudoColorSettingWidget* m_pPseudoColorWidget = nullptr;
    BrixControl::CBaseComboBox* m_pImagingAlgorithmComboBox = nullptr;
    QActionGroup* m_pToolGroup = nullptr;
    QAction* m_pSaveAction = nullptr;
    QAction* m_pSaveAsAction = nullptr;
    QAction* m_pExportAction = nullptr;
    QAction* m_pMoreAction = nullptr;
    QAction* m_pSelectAction = nullptr;
    QAction* m_pPointAction = nullptr;
    QAction* m_pLineAction = nullptr;
    QAction* m_pRectAction = nullptr;
    QAction* m_pPolygonAction = nullptr;
    QAction* m_pDeleteAction = nullptr;
    QAction* m_pDeleteAllAction = nullptr;
    QAction* m_pCurveAction = nullptr;
    QAction* m_pRuleChartAction = nullptr;
    std::map<QAction*, QToolButton*> m_buttons;
};

} // namespace Tarvik
