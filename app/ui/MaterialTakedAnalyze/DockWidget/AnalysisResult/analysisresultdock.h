// The panel beside the analysed picture of the picture page, the video window and the live
// window (each gives it its own object name): the measured results of the current material's
// rules (rule table, area table, temperature-difference table with its warning gears), the
// sections of measurement parameters and, in one start mode, the diagnosis level.
//
// The dock never changes a material: every edit leaves it as a signal with the value in base
// units (degrees Celsius, metres); the window applies it and the changed material comes back
// through the material model, whose change makes the dock read everything again. Refreshes
// are posted per dock and kind to the GUI thread's free time, and of a burst only the newest
// runs. GUI thread only.
#pragma once

#include "app/control/material/materialrecords.h"
#include "app/control/material/rule.h"
#include "app/model/chartModel/slotcombine.h"
#include "app/ui/MaterialTakedAnalyze/widgets/DiagnosisLevels.h"
#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"
#include "core/settings/basesetting.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QAbstractSpinBox;
class QDoubleSpinBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QStackedWidget;
class QStandardItemModel;
class QVBoxLayout;

namespace BrixControl {
class CBaseComboBox;
class CComboBox;
class CIconPushButton;
class CLabel;
class CMenu;
class CScrollArea;
} // namespace BrixControl

namespace Tarvik {

class CIconToolButtonEx;
class CommonDelegate;
class CustomTableView;
class IRTakedMaterial;
class MainTakedMaterialModel;
class ParamSettingModel;
class TempDiffWarnSettingWidget;
enum TextShowPos : int;

// Item data roles of the dock's tables.
enum AnalysisResultRole {
    AlarmFlagRole = Qt::UserRole + 50,   // 306: rule table, column 0: the alarm flag
    ItemIdRole = Qt::UserRole + 51,      // 307: column 0: the rule or difference id
    SortValueRole = Qt::UserRole + 52,   // 308: the numeric value the rule table sorts by
    HoverIconRole = Qt::UserRole + 53,   // 309: rule table value columns: the eye icon
};

// One row of the rule table (and of the area table).
struct RuleResultRow
{
    QString name;
    float maxValue = 0.0f;
    QString maxText;
    float minValue = 0.0f;
    QString minText;
    float averageValue = 0.0f;
    QString averageText;
    double areaValue = 0.0;   // square millimetres
    QString areaText;         // "--" when the rule measures no area
    int alarm = 0;
    int ruleId = 0;
    int sortKey = 0;
    uint8_t reserved[4] = {};
    int reservedWord = 0;
};

// One row of the temperature-difference table.
struct TempDiffRow
{
    int id = 0;
    QString name;
    float value = 0.0f;
    QString valueText;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    QString expression;
};

// The colour of a difference by its warning gears: k counts the list values from its start
// while value - entry >= -0.001; k < 2 green, 2 blue, 3 yellow, 4 or more red.
QColor tempDiffGearColor(double value, const QList<double>& gears);

// The form's widget pointers (object names as the members).
struct Ui_AnalysisResultDock
{
    QGridLayout* gridLayout_2 = nullptr;
    BrixControl::CScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QVBoxLayout* verticalLayout_18 = nullptr;
    // Results.
    QWidget* resultWidget = nullptr;
    QWidget* resultTitle = nullptr;
    BrixControl::CLabel* pRuleResLabel = nullptr;
    CIconToolButtonEx* toolButtonRes = nullptr;
    QWidget* resultContent = nullptr;
    CustomTableView* ThermReusltView = nullptr;
    QLabel* m_pTempDiffLabel = nullptr;
    CustomTableView* TempDiffView = nullptr;
    QWidget* tempDiffWidget = nullptr;
    QWidget* m_pTempDiffWindowWidget = nullptr;
    QLabel* TempDiffSettingTitleLabel = nullptr;
    BrixControl::CIconPushButton* TempDiffSettingMoreInfoPushButton = nullptr;
    TempDiffWarnSettingWidget* tempDiffSettingWidget = nullptr;
    // Areas.
    QWidget* ruleAreaWidget = nullptr;
    QWidget* ruleAreaTitle = nullptr;
    BrixControl::CLabel* pRuleAreaLabel = nullptr;
    BrixControl::CIconPushButton* restoreAreaBtn = nullptr;
    CIconToolButtonEx* toolButtonArea = nullptr;
    QWidget* ruleAreaContent = nullptr;
    QLabel* pPixelSizeLabel = nullptr;
    QSpinBox* pPixelSizeSpinBox = nullptr;
    QLabel* pLengthLabel = nullptr;
    QDoubleSpinBox* pLengthDoubleSpinBox = nullptr;
    QLabel* pDistanceLable = nullptr;
    QDoubleSpinBox* pDistanceDoubleSpinBox = nullptr;
    CustomTableView* pRuleAreaView = nullptr;
    // Measurement parameters of the whole picture.
    QWidget* thermParamWidget = nullptr;
    QWidget* thermParamTitle = nullptr;
    BrixControl::CLabel* PublicParamLabel = nullptr;
    BrixControl::CIconPushButton* restoreBaseBtn = nullptr;
    CIconToolButtonEx* toolButtonTherm = nullptr;
    QWidget* thermParamContent = nullptr;
    QLabel* EnvTempLabel = nullptr;
    QLabel* EnvHumitLlabel = nullptr;
    QDoubleSpinBox* EnvTempDoubleSpinBox = nullptr;
    QDoubleSpinBox* EnvHumiDoubleSpinBox = nullptr;
    // External optics window.
    QWidget* IRWidget = nullptr;
    QWidget* IRTitle = nullptr;
    BrixControl::CLabel* GeParamlabel = nullptr;
    BrixControl::CIconPushButton* restoreIRBtn = nullptr;
    CIconToolButtonEx* toolButtonIR = nullptr;
    QWidget* IRContent = nullptr;
    QLabel* OptTransmitLabel = nullptr;
    QLabel* OptTempLabel = nullptr;
    QDoubleSpinBox* OptTransmitDoubleSpinBox = nullptr;
    QDoubleSpinBox* OptTempDoubleSpinBox = nullptr;
    QLabel* label_15 = nullptr;
    // Parameters of one rule.
    QWidget* ruleThermParamWidget = nullptr;
    QWidget* ruleThermParamTitle = nullptr;
    BrixControl::CLabel* PrivateParamLabel = nullptr;
    BrixControl::CBaseComboBox* ruleNameComboBox = nullptr;
    BrixControl::CIconPushButton* restoreRuleBtn = nullptr;
    BrixControl::CIconPushButton* copyRulePushButton = nullptr;
    CIconToolButtonEx* toolButtonRule = nullptr;
    QWidget* ruleThermParamContent = nullptr;
    QLabel* EmissivityLabel = nullptr;
    QLabel* DistanceLabel = nullptr;
    QLabel* ReflectTempLabel = nullptr;
    QLabel* AlarmTypeLabel = nullptr;
    QLabel* AlarmThresholdLabel = nullptr;
    BrixControl::CBaseComboBox* EmissivityComboBox = nullptr;
    QStackedWidget* DistStackedWidget = nullptr;
    QWidget* spinBoxPage = nullptr;
    QDoubleSpinBox* DistanceDoubleSpinBox = nullptr;
    QWidget* lablePage = nullptr;
    QLabel* DistanceDisableLabel = nullptr;
    QDoubleSpinBox* ReflectTempDoubleSpinBox = nullptr;
    BrixControl::CBaseComboBox* AlarmTypeComboBox = nullptr;
    QDoubleSpinBox* AlarmThredDoubleSpinBox = nullptr;
    // Diagnosis level.
    QWidget* pDiagnosisResultWidget = nullptr;
    BrixControl::CLabel* pDiagnosisResultLabel = nullptr;
    BrixControl::CComboBox* pDiagnosisResultComboBox = nullptr;

    void setupUi(QWidget* dock);
    void retranslateUi(QWidget* dock);
};

class AnalysisResultDock : public SlotCombineWidget
{
    Q_OBJECT
public:
    // The object names of the three windows' docks.
    static const char* const kPictureDockName;
    static const char* const kVideoDockName;
    static const char* const kLiveDockName;

    explicit AnalysisResultDock(QWidget* parent = nullptr);
    ~AnalysisResultDock() override;

    void setMainTakedMaterialModel(MainTakedMaterialModel* model);
    void setParamSettingModel(ParamSettingModel* model);
    void resetWidgets();
    void lockForRecording();
    void unlockAfterRecording();
    void doSlot() override;
    // Runs the refreshes a newly bound material posts at once (the gallery draws the dock
    // without waiting for the GUI thread's free time).
    void refreshNow();

    const Ui_AnalysisResultDock& ui() const { return m_ui; }
    QStandardItemModel* ruleModel() const { return m_ruleModel; }
    QStandardItemModel* areaModel() const { return m_areaModel; }
    QStandardItemModel* tempDiffModel() const { return m_tempDiffModel; }
    BrixControl::CMenu* tempDiffMenu() const { return m_tempDiffMenu; }
    muint32 selectedRuleId() const { return m_selectedRuleId; }
    int selectedTempDiffRow() const { return m_selectedTempDiffRow; }
    bool areaMeasureSupported() const { return m_areaMeasureSupported; }

    // ---- the result tables ----
    void clearRuleRows();
    void clearAreaRows();
    void clearTempDiffRows();
    void setRuleRowCount(int n);
    void setRuleRow(int i, const RuleResultRow& row);
    void setAreaRowCount(int n);
    void fillAreaRows(int n, const QList<RuleResultRow>& rows);
    void setTempDiffRowCount(int n);
    void setTempDiffRow(int j, const TempDiffRow& row);
    void selectRuleRow();
    void setAreaSectionVisible(bool visible);
    void applyAreaCapability(const MaterialCapability& capability);
    void updateTempDiffTitle();
    void updateTempDiffGears();
    // The rule rows by name (nothing in the program calls them).
    bool removeRuleRowByName(const QString& name);
    void appendRuleRow(const RuleResultRow& row);
    bool ruleRowByName(const QString& name, RuleResultRow& row) const;

    // ---- the parameter panel ----
    // Enables and shows the parameter boxes the capability allows.
    void applyParamMode(const MaterialCapability& capability);
    void setRuleParamRowsVisible(bool visible);
    void loadGlobalParams();
    void loadAreaParams();
    // Empties every box and puts back the label texts.
    void clearParamWidgets();
    void updateRuleRestoreButton();
    // The rule-name box as wide as its current text + 40, within the dock.
    void fitRuleNameComboWidth();
    // Stores a mode: 2 locks the parameter boxes, 7 hides the area section and alarm type.
    void setModeWord(int mode);
    int modeWord() const { return m_modeWord; }
    // Runs the refresh of that number (as in refreshKey) at once.
    void runRefresh(int number);

    // Test hook: called with the refresh number (1805, 2459, 2797, 2826, 2873, 2167) each
    // time a posted refresh of this dock runs.
    void setRefreshObserver(std::function<void(int)> observer) { m_refreshObserver = std::move(observer); }
    // The key under which a refresh of this number is posted.
    QString refreshKey(int number) const;

signals:
    void signalSelectRule(muint32 uRuleId);
    void signalSelectAritRule(mint32 iRuleId);
    void signalArithmeticRuleChanged(muint32 uRuleId);
    void signalArithmeticRuleDel(muint32 uRuleId);
    void signalDiagnosisResultChanged(Tarvik::DIAGNOSE_RESULT enumDiagnosisResult);
    void signalPixelSizeChange(int iPixelSize);
    void signalLengthChange(double dLength);
    void signalDistanceChange(double dDistance);
    void signalPointInLineBeHovered(mint32 iRuleID, muint32 iIndexOfPointInLine);
    void signalPointBeHiden(mint32 iRuleID);
    void signalTempDiffGearChanged(QList<double> gearList);
    void signalRestoreArea(muint32 iObjecDistanced3, muint32 iPixelSize, muint32 iFocusDistanced3);
    void signalRestoreBase(float enviro_temp, float humidity_temp);
    void signalRestoreIR(muint32 iOpticalTransmittanced3, mint32 iOpticalTempd3);
    void signalRestoreRule(float fRuleEmissivity, float fRuleDistance, float fRuleReflectedTemp, int nAlarmType,
                           float fRuleAlarmThreshold);
    void signalCopyGlobeRuleChanged();
    void signalEmissivityChanged(float fEmissivity);
    void signalDistanceChanged(float fDistance);
    void signalReflectTempChanged(float fReflectTemp);
    void signalEnvTempChanged(float fEnvTemp);
    void signalEnvHumidityChanged(float fEnvHumidity);
    void signalAlarmTypeChanged(int alarmType);
    void signalAlarmThresholdChanged(float fAlarmThreshold);
    void signalLaserRangingDistanceChanged(muint32 iLaseRangingDistance);
    void signalOptTransmitParamChanged(float fOptTransmitParam);
    void signalOptTempParamChanged(float fOptTempParam);
    void signalChangeIAParam(Tarvik::TextShowPos showPos);
    void signalShowMessage(int state, QString message, bool closable);

public slots:
    void onUpdateTempUnit(InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current);
    void onUpdateDistUnit(InternationalSetting::MetricSystemEnum previous, InternationalSetting::MetricSystemEnum current);
    void onUpdateAreaUnit(InternationalSetting::AreaUnitEnum previous, InternationalSetting::AreaUnitEnum current);
    void onResetWidget();
    void onSetEnabled(bool bEnable);
    void onDataChanged(const QObject* pSender);
    void onRuleSelected(const QObject* pSender, muint32 uRuleId);
    void onAritRuleSelected(const QObject* pSender, mint32 iRuleId);

private slots:
    void onMouseClickedDeal(QModelIndex index);
    void onContextMenu(QPoint pos);
    void onEditRow(bool checked);
    void onEditRow();
    void onRemoveRow(bool checked);
    void onRemoveRow();
    void onTempDiffMouseClickedDeal(QModelIndex index);
    void onDiagnosisResultChanged(int index);
    void onPixelSizeChange();
    void onLengthChange();
    void onDistanceChange();
    void onChangeTempDiffGear();
    void onToolButtonClicked(bool bExp);
    void onRestoreBtnClicked();

public slots:
    void onParamSettingInited();
    void onCopyParamFinished();
    void onNormalRuleAdded();
    void onRemovedNormalRule();
    void onNorRuleParamChanged();

private slots:
    void onSelectRuleParam(int Index);
    void onCopyRuleParamToAll(bool checked);
    void onCopyRuleParamToAll();
    void setChooseEmissivity(int index);
    void setDistance();
    void setReflectTemp();
    void setEnvTemp();
    void setEnvHumidity();
    void setAlarmType(QString alarmType);
    void setAlarmThreshold();
    void setOSDShowMode(int index);
    void resizeRuleNameComboBoxWidth();
    void resizeRuleNameDropListWidth();
    void onEmissivityTextChanged(QString qstrText);
    void onEmissivityeditingFinished();
    void onOptTransmitParamChanged();
    void onOptTempParamChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Construction steps.
    void setupTables();
    void setupParamWidgets();
    void setupConnections();
    void installInputFilters();
    void showGearTip();

    // Posting of the refreshes (numbers as in refreshKey).
    void postRefresh(int number, void (AnalysisResultDock::*refresh)());
    void refreshTables();
    void refreshParams();
    void refreshUnitRanges();
    void refreshRuleDistance();
    void refreshRestoreButtons();
    void refreshSelectedRule();

    // Parameter panel.
    void resetParamSection();
    void fillRuleNames();
    void showRuleParams();
    QString rangeTip(double low, double high, int decimals) const;
    void setLabelTexts();
    void setTemperatureRange(QDoubleSpinBox* box, double lowCelsius, double highCelsius);
    void setRuleDistanceRange();
    void setAreaDistanceRange(int tipDecimals);
    bool selectedRuleParam(RuleInfo& info) const;
    void applyThresholdRow(int alarmType, float thresholdCelsius);
    const IRTakedMaterial* analysableMaterial() const;
    int ruleNameWidthLimit() const;
    void fitRuleNameComboLater();

    // The area rows of the current material's results in the current area unit.
    QList<RuleResultRow> buildAreaRows(int& kept);
    RuleResultRow buildRuleRow(uint32_t id, const RuleResult& result, int tempUnit, int areaUnit);
    void updateDiagnosisRow();
    void applySelectionStyle(const QColor& colour);
    QList<QWidget*> recordingLockedWidgets() const;
    // While a recording runs, the widgets it locks stay off whatever a refresh decided.
    void keepRecordingLock();

    Ui_AnalysisResultDock m_ui;
    QStandardItemModel* m_ruleModel = nullptr;
    QStandardItemModel* m_areaModel = nullptr;
    CommonDelegate* m_ruleDelegate = nullptr;
    QStandardItemModel* m_tempDiffModel = nullptr;
    BrixControl::CMenu* m_tempDiffMenu = nullptr;
    QModelIndex m_menuIndex;
    muint32 m_selectedRuleId = 0;
    bool m_recordingLocked = false;
    QHash<QWidget*, bool> m_enabledBeforeRecording;
    int m_selectedTempDiffRow = -1;
    MainTakedMaterialModel* m_materialModel = nullptr;
    bool m_areaMeasureSupported = false;
    int m_modeWord = 0;
    ParamSettingModel* m_paramModel = nullptr;

    std::function<void(int)> m_refreshObserver;
};

} // namespace Tarvik
