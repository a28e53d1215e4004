// The centre of the picture analysis page: the thumbnail strip of the open materials, the
// work widget with the picture and the chart panel. It turns what the user does to rule items
// in the picture into rule commands (numbered, named rules with per-mille geometry), mirrors
// selections between the picture and the docks without echo, opens the rule settings, shows
// status messages, the file notification and the batch progress, and builds the page's two
// question dialogs. GUI thread only.
#pragma once

#include "app/control/material/rule.h"
#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"
#include "core/records/rulerecords.h"
#include "core/settings/basesetting.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <cstdint>

class MaterialGroup;
class QHBoxLayout;
class QVBoxLayout;

namespace BrixControl {
class CModalTipDialog;
class CNomalMessage;
class CNotificationDlg;
} // namespace BrixControl

namespace Tarvik {

class MainTakedMaterialModel;
class MeasureItem;
class ParamSettingModel;
class ProgressWidget;
class PublicChartWidget;
class ThumbnailWidget;
class WorkWidget;

// The form of the work area ("WorkAreaWidgetClass", 998 x 730).
class Ui_WorkAreaWidgetClass
{
public:
    QHBoxLayout* horizontalLayout = nullptr;
    ThumbnailWidget* pThumbnail = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    WorkWidget* m_pWorkWidget = nullptr;
    PublicChartWidget* publicChartWidget = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;

    void setupUi(QWidget* WorkAreaWidgetClass);
    void retranslateUi(QWidget* WorkAreaWidgetClass);
};

class WorkAreaWidget : public QWidget
{
    Q_OBJECT
public:
    WorkAreaWidget();
    ~WorkAreaWidget() override;

    // The one-time set-up after construction (the argument is not used).
    void resetWorkArea(QWidget* parent);
    void setMaterialModel(MainTakedMaterialModel* model);
    void setParamSettingModel(ParamSettingModel* model);
    // The picture group whose inspection record names the rules in tool mode (not owned).
    void setCurrentGroup(MaterialGroup* group);
    ThumbnailWidget* thumbnailWidget() const;
    Q_INVOKABLE void emitFileItemChanged();
    void clearWorkArea();
    // The first selected rule item's id; 0 when none.
    muint32 selectedRuleId() const;
    void showFileNotification(const QString& message, bool withPicture, const QString& filePath);

    // The rule number of a new rule of the kind (8-bit).
    uint8_t nextRuleNumber(RuleTypeEnum kind) const;
    // The item's geometry in per-mille of the display picture into param.
    bool fillRuleGeometry(RuleInfo& param, MeasureItem* item) const;
    // The first free name of a new rule of the kind.
    QString nextRuleName(RuleTypeEnum kind) const;

    WorkWidget* workWidget() const;
    PublicChartWidget* publicChartWidget() const;
    const Ui_WorkAreaWidgetClass& ui() const { return m_ui; }
    BrixControl::CNomalMessage* message() const { return m_message; }
    BrixControl::CNotificationDlg* notification() const { return m_notification; }
    ProgressWidget* progress() const { return m_progress; }

signals:
    void signalUpdate(int iMaterialndex, int iRuleId);
    void signalUpdateFreqHist(int iMaterialndex, int iRuleId);
    void signalReset();
    void signalResetDrawTool();
    void signalWorkModeChanged(int workMode);
    void signalSetAllBtnEnabled(bool bEnable);
    void signalSetDockEnabled(bool bEnable);
    void signalColorTagSelected(int colorTag);
    void signalFilesBeDragIn(QList<QUrl>& lstFiles);
    void signalRuleParamChanged(muint32 uRuleId, muint32 nPhase, RuleInfo struParam);
    void signalAddRule(muint32 uRuleId, RuleInfo struParam, RuleTypeEnum enumRuleType);
    void signalAddRule(QList<muint32> ruleIDQList);
    void signalRemoveRule(QList<int> idList);
    void signalRemoveAritRule(int id);
    void signalSelectRule(muint32 uRuleId);
    void signalSelectAritRule(mint32 iRuleId);
    void signalRoiDeal(muint32 ruleId);
    void signalRoiDeal(muint32 ruleID, RuleInfo struParam);
    void signalExportPic(QString qstrExportDir, bool bExportVisPic, QString qstrVisPicPath, bool bExportThermPic,
                         QString qstrThermPicPath);
    void signalPointInLineBeHovered(mint32 iRuleID, muint32 iIndexOfPointInLine);
    void signalPointBeHiden(mint32 iRuleID);
    void signalExportTempMetrixCSV(muint32 iRuleID);
    void signalReSetDiagnos();

public slots:
    void onSetWorkMode(int workMode);
    void onSetTempDiffRule();
    void onRuleSelected(const QObject* pSender, muint32 uRuleId);
    void onAritRuleSelected(const QObject* pSender, mint32 iRuleId);
    void onLengthUnitChanged(InternationalSetting::MetricSystemEnum previous, InternationalSetting::MetricSystemEnum current);
    void onTempUnitChanged(InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current);
    void onShowMessage(int state, QString message, bool closable = true);
    void onAreaUnitChanged(InternationalSetting::AreaUnitEnum previous, InternationalSetting::AreaUnitEnum current);
    void materialBatchParseBegin(muint32 iMaterialsCount);
    void materialParseStart(muint32 iCurrentMaterialNumb);
    void materialParseFinish(muint32 takedID, bool isFailed);
    void materialsBatchParseEnd(muint32 iSuccessedCount);
    void onDataChanged(const QObject* pSender);
    void onExportRuleTempMetricCSV();
    void onChartBtnClicked(bool bVis);

private slots:
    void onRuleInsert(Tarvik::MeasureItem* item);
    void onRuleInsert(QList<Tarvik::MeasureItem*> itemQList);
    void onRulePostionModified(Tarvik::MeasureItem* item);
    void onRuleDeleted(QList<int> itemId);
    void onRulesSelected(QList<Tarvik::MeasureItem*> lst);
    void onROIDeal(bool bChecked);
    void onSettingRule();
    void onGlobalRuleSetting();
    void onShowHideThumbnail();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool hasCurrentFileItem() const;
    // Selects the rule item (or temperature-difference line) of the id in the picture
    // without echo; without a match the selection is cleared when asked.
    void mirrorSelection(bool arit, int ruleId, bool clearWithoutMatch);
    bool hasRadiometricMaterial() const;
    // Id, adornments, number, name, copied global values and geometry of a new rule item.
    RuleInfo prepareNewRule(MeasureItem* item, int id, RuleTypeEnum kind);
    // Puts a drawn, moved or resized item on the pixels its rule keeps.
    void placeOnStoredPixels(MeasureItem* item, const RuleInfo& param) const;
    // A free rule id below 100 (decision: 100 is the constant operand); -1 when none is free.
    int newRuleId() const;
    bool isPointLineOrRectangle(int id) const;
    static bool isPointLineOrRectangleType(int32_t type);

    Ui_WorkAreaWidgetClass m_ui;
    BrixControl::CNomalMessage* m_message = nullptr;
    BrixControl::CNotificationDlg* m_notification = nullptr;
    ProgressWidget* m_progress = nullptr;
    MainTakedMaterialModel* m_materialModel = nullptr;
    ParamSettingModel* m_paramModel = nullptr;
    MaterialGroup* m_currentGroup = nullptr;
};

// The question before removing a material ("Yes" saves, the custom "No" discards, cancel
// keeps it); deleted on close.
BrixControl::CModalTipDialog* createRemoveMaterialTipDialog(QWidget* parent);
// The question about the picture size before a save.
BrixControl::CModalTipDialog* createTipDialog(QWidget* parent);
// The question before a save replaces the file at path, which another program changed after
// it was opened here ("Yes" replaces it).
BrixControl::CModalTipDialog* createChangedFileDialog(QWidget* parent, const QString& path);

} // namespace Tarvik

Q_DECLARE_METATYPE(RuleInfo)
