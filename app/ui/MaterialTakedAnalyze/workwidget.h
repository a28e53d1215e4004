// The centre of the picture analysis page: the analysed picture with its rule items, the
// rule-information overlay and the palette bar. It turns what happens on the picture (a rule
// drawn, moved, selected or deleted, files dropped) into its own signals, offers the context
// menus of rules, temperature differences and the picture, opens the temperature-difference
// dialog, lets the user choose the rule colours and rebuilds the view whenever the material
// model or the parameter model changes. Around the picture sit three bars of the inspection
// work flow (switch, re-diagnosis, compare), shown only when the program was launched from
// the inspection application. GUI thread only.
#pragma once

#include "app/ui/MaterialTakedAnalyze/widgets/DiagnosisLevels.h"
#include "app/control/material/rule.h"
#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"
#include "core/records/rulerecords.h"

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QPointer>
#include <QPointF>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <cstdint>

class MaterialGroup;
class QAction;
class QHBoxLayout;
class QGraphicsScene;
class QMenu;
class QSpacerItem;
class QVBoxLayout;

namespace BrixControl {
class CLabel;
class CNomalMessage;
class CPrimaryButton;
class CPushButton;
} // namespace BrixControl

namespace Tarvik {

class InfraredDiagram;
class MainTakedMaterialModel;
class MeasureItem;
class ParamSettingModel;
class PseudoColorBarWidget;
class ReDiagnoseMismatchedWidget;

// The form of the work widget ("WorkWidget", 813 x 445).
class Ui_WorkWidget
{
public:
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* m_pSwitchWidget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    BrixControl::CLabel* label_picName = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    BrixControl::CPushButton* pushButton_front = nullptr;
    BrixControl::CPushButton* pushButton_back = nullptr;
    InfraredDiagram* m_pInfraredDiagram = nullptr;
    QWidget* diagnoseWidget = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    ReDiagnoseMismatchedWidget* m_pReDiagnoseMismatchedWidget = nullptr;
    QWidget* m_CompareNav = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    BrixControl::CLabel* label_groupName = nullptr;
    QSpacerItem* horizontalSpacer_2 = nullptr;
    BrixControl::CPrimaryButton* pushButton_com = nullptr;
    PseudoColorBarWidget* m_pPseudoColorWidget = nullptr;

    void setupUi(QWidget* WorkWidget);
    void retranslateUi(QWidget* WorkWidget);
};

class WorkWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WorkWidget(QWidget* parent = nullptr);
    ~WorkWidget() override;

    // The one-time initialisation: rule colours, menus, position read-out, bars, connections.
    void initContextMenu();

    void setMainTakedMaterialModel(MainTakedMaterialModel* model);
    void setParamSettingModel(ParamSettingModel* model);
    // The picture group model of the page (not owned; no connection is made).
    void setGroupModel(QObject* groupModel);

    InfraredDiagram* infraredDiagram() const;
    PseudoColorBarWidget* pseudoColorBarWidget() const;

    void clearView();
    void updateFromModel();
    void setWorkMode(int mode);
    int workMode() const { return m_workMode; }
    void createTempDiffRule();
    void editTempDiffRule(int ruleId);
    void selectRuleColor();
    // The rule items cleared and, with a current material, added again from the parameter
    // model (the diagram's signals blocked).
    void reloadRuleItems();
    void setPicture(const QImage& picture);
    bool showsDisplayPictureSize() const;
    // The text the picture shows while the cursor is over a rule item.
    QString temperatureTextAt(const QPointF& scenePos, MeasureItem* item) const;

    // The page's rule items, lines and overlay (over the page functions of the rule items).
    void addRuleItems(QGraphicsScene* scene);
    void addTempDiffItems(QGraphicsScene* scene);
    void reloadTempDiffItems();
    void refitRuleItems();
    void addRuleInfoTable(QGraphicsScene* scene);

    // Checks or unchecks a menu action; nothing for null.
    static void setActionChecked(QAction* action, bool checked);

    // The eight menu actions in menu order (rule x4, difference x2, picture x2).
    QList<QAction*> contextActions() const;
    QMenu* ruleMenu() const { return m_ruleMenu; }
    QMenu* aritMenu() const { return m_aritMenu; }
    QMenu* pictureMenu() const { return m_pictureMenu; }
    int currentIndex() const { return m_currentIndex; }
    BrixControl::CNomalMessage* compareMessage() const { return m_compareMessage; }
    const Ui_WorkWidget& ui() const { return m_ui; }

signals:
    void signalRuleInsert(Tarvik::MeasureItem* item);
    void signalRuleInsert(QList<Tarvik::MeasureItem*> itemQList);
    void signalRuleDeleted(QList<int> itemId);
    void signalRulePositionModified(Tarvik::MeasureItem* item);
    void signalRulesSelected(QList<Tarvik::MeasureItem*>& lstMeaItems);
    void signalSettingRule();
    void signalAreaMeasure(muint32 uRuleID, bool bAreaMeasure);
    void signalROISelected(bool bChecked);
    void signalGlobalRuleSetting();
    void signalFilesBeDragedInWork(QList<QUrl>& lstFiles);
    void signalWorkModeChanged(int workMode);
    void signalSetAreaMeasureActionStatus(muint32 uRuleID);
    void signalAritRuleDeleted(muint32 uRuleId);
    void signalAritRuleParamChanged(muint32 uRuleId, ArithmeticRuleInfo struParam);
    void signalCreateAritRule(muint32 uRuleId, ArithmeticRuleInfo struParam, Tarvik::ArithmeticRuleKind enumRuleType);
    void signalDiagnosisResultChanged(Tarvik::DIAGNOSE_RESULT enumDiagnosisResult);
    void signalExportTempMetrixCSV();
    void signalSwitchCurMaterial(int nPreNo, int nCurNo);
    void signalClearAllRules();

public slots:
    void onPointInLineBeHovered(mint32 iRuleID, muint32 iIndexOfPointInLine);
    void onPointBeHiden(mint32 iRuleID);
    void onUpdateSwitchBtns(QPair<int, int> pairPre, QPair<int, int> pairCur);
    void onSwitchBtnClicked();

private slots:
    void onRulesSelected();
    void onDeleteRule(bool bChecked);
    void onFullScreenMode(bool bChecked);
    void onParamSettingInited();
    void onModelChanged(const QObject* pSender);
    void onDeleteDeltaRule(bool bChecked);
    void onEditDeltaRuleAttr(bool bChecked);
    void onWindowSizeChange();
    void repaintAllRuleInfo();
    void onTempRangeChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectDiagram();
    void refreshPaletteBar();
    void refreshRuleColors();
    void updateReDiagnoseBar();
    void toggleFullScreen();
    void leaveFullScreen();
    void showCompare();
    bool hasCurrentMaterial() const;
    // The switch, re-diagnosis and compare bars: shown in a start from the inspection
    // application while a picture is on the page.
    void updateInspectorBars();
    // The current group of the group model; null without one.
    MaterialGroup* currentGroup() const;
    QAction* addMenuAction(QMenu* menu, const char* key, const char* objectName, bool checkable);
    MeasureItem* firstSelectedAritItem() const;

    Ui_WorkWidget m_ui;
    int m_workMode = 0;
    MainTakedMaterialModel* m_materialModel = nullptr;
    QPointer<QObject> m_groupModel;
    ParamSettingModel* m_paramSettingModel = nullptr;
    int m_currentIndex = 0;
    QAction* m_deleteRuleAction = nullptr;
    QAction* m_settingRuleAction = nullptr;
    QAction* m_roiAction = nullptr;
    QAction* m_exportCsvAction = nullptr;
    QAction* m_deleteAritAction = nullptr;
    QAction* m_editAritAction = nullptr;
    QAction* m_globalRuleAction = nullptr;
    QAction* m_clearRulesAction = nullptr;
    BrixControl::CNomalMessage* m_compareMessage = nullptr;
    QMenu* m_ruleMenu = nullptr;
    QMenu* m_aritMenu = nullptr;
    QMenu* m_pictureMenu = nullptr;
};

} // namespace Tarvik

Q_DECLARE_METATYPE(ArithmeticRuleInfo)
Q_DECLARE_METATYPE(Tarvik::ArithmeticRuleKind)
