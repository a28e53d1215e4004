// The dialog in which the user edits one temperature rule: name, phase, colour, emissivity
// (typed or from a list of materials), distance, reflected temperature, for the global rule
// also ambient temperature and humidity, and the alarm with its threshold. Temperatures and
// lengths are shown in the user's units and handed back in degrees Celsius and metres.
// The dialog changes nothing itself: the caller reads values() after a confirmed run.
// GUI thread only.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

#include <QString>

#include <map>

class QGraphicsScene;
class QGraphicsView;
class QGridLayout;
class QLabel;

namespace BrixControl {
class CBaseComboBox;
class CLabel;
class CLineEdit;
} // namespace BrixControl

namespace Tarvik {

class LineEditWithText;
class MainTakedMaterialModel;

struct RuleSettingValues
{
    QString name;
    int reserved = 0;
    unsigned int phase = 0;
    unsigned int colour = 0;
    QString reservedText;
    float emissivity = 0;
    float distance = 0;
    float reflectedTemperature = 0;
    float ambientTemperature = 0;
    float humidity = 0;
    int alarmType = 0;
    float alarmThreshold = 0;
};

// What the dialog needs to know of the material and its rule (read from the material model
// by the caller): temperatures in degrees Celsius, distance in metres.
struct RuleSettingInput
{
    int ruleId = -1;
    int ruleType = 0;   // 2 point, 3 line, 4 rectangle, ...
    QString name;
    unsigned int colour = 0;
    int groupTag = 0;
    float emissivity = 0;
    float distance = 0;
    float reflectedTemperature = 0;
    int alarmType = 0;
    float alarmThreshold = 0;
    // Global parameters.
    float cameraRangeLow = 0;
    float cameraRangeHigh = 0;
    float ambientTemperature = 0;
    float humidity = 0;
    // Capabilities: radiometric with editable rules, and an offline picture (parameters
    // editable).
    bool radiometric = true;
    bool rulesEditable = true;
    bool offline = false;
    // Every rule of the material by id: name and group tag.
    std::map<int, std::pair<QString, int>> rules;
};

class RuleSettingDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit RuleSettingDialog(QWidget* parent = nullptr);

    // Fills the fields for one rule of the model's material (0: the global rule); without a
    // material or such a rule the dialog stays unfilled and confirm does nothing.
    void initParameterWidgets(MainTakedMaterialModel* model, int ruleId);
    // The same from a plain description of the rule and its material.
    void setRuleInput(const RuleSettingInput& input);
    RuleSettingValues values() const;
    // Checks the fields; closes only when every check passes, else shows a tip at the field.
    void accept() override;

    QString ruleName() const;
    float emissivity() const;
    float reflectedTemperature() const;
    float threshold() const;
    int alarmTypeIndex() const;
    unsigned int selectedColor() const;

    void setPhaseLimit(int limit);
    void setBaseName(const QString& name);

    // The form's fields (tests and the style sheet reach them by these names too).
    BrixControl::CLineEdit* nameEdit() const { return m_pRuleNameEdit; }
    BrixControl::CBaseComboBox* phaseComboBox() const { return m_phaseComboBox; }
    QGraphicsView* colorView() const { return m_graphicsView; }
    QGraphicsScene* colorScene() const { return m_colorScene; }
    LineEditWithText* tempRangeEdit() const { return m_pTempRangeEdit; }
    BrixControl::CBaseComboBox* emissivityComboBox() const { return m_pEmissivityComboBox; }
    LineEditWithText* distanceEdit() const { return m_pDistanceEdit; }
    LineEditWithText* refTempEdit() const { return m_pRefTempEdit; }
    LineEditWithText* enviroTempEdit() const { return m_pEnviroTempEdit; }
    LineEditWithText* humidityEdit() const { return m_pHumidityEdit; }
    BrixControl::CBaseComboBox* alarmTypeComboBox() const { return m_pAlarmTypeCob; }
    LineEditWithText* thresholdEdit() const { return m_pThresholdEdit; }

public slots:
    void onEmissivitySelected(int index);
    void onAlarmTypeChanged(int index);
    void onPhaseTypeChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupForm(QWidget* form);
    void setUpFields();
    void setRowVisible(QWidget* label, QWidget* field, bool visible);
    // Shows the tip at the field after giving it the focus; false for the caller's return.
    bool refuse(QWidget* field, const char* key);
    // The text as a number of the default locale.
    static double number(const QString& text);

    QGridLayout* m_gridLayout2 = nullptr;
    QGridLayout* m_gridLayout = nullptr;
    BrixControl::CLabel* m_label = nullptr;
    BrixControl::CLineEdit* m_pRuleNameEdit = nullptr;
    BrixControl::CLabel* m_label2 = nullptr;
    BrixControl::CBaseComboBox* m_phaseComboBox = nullptr;
    BrixControl::CLabel* m_label3 = nullptr;
    QGraphicsView* m_graphicsView = nullptr;
    BrixControl::CLabel* m_label4 = nullptr;
    LineEditWithText* m_pTempRangeEdit = nullptr;
    BrixControl::CLabel* m_label6 = nullptr;
    BrixControl::CBaseComboBox* m_pEmissivityComboBox = nullptr;
    BrixControl::CLabel* m_label7 = nullptr;
    LineEditWithText* m_pDistanceEdit = nullptr;
    BrixControl::CLabel* m_label8 = nullptr;
    LineEditWithText* m_pRefTempEdit = nullptr;
    BrixControl::CLabel* m_label10 = nullptr;
    LineEditWithText* m_pEnviroTempEdit = nullptr;
    BrixControl::CLabel* m_label11 = nullptr;
    LineEditWithText* m_pHumidityEdit = nullptr;
    BrixControl::CLabel* m_label5 = nullptr;
    BrixControl::CBaseComboBox* m_pAlarmTypeCob = nullptr;
    BrixControl::CLabel* m_label9 = nullptr;
    LineEditWithText* m_pThresholdEdit = nullptr;

    QGraphicsScene* m_colorScene = nullptr;
    int m_ruleId = -1;
    bool m_hasInput = false;
    RuleSettingInput m_input;
    int m_phaseLimit = 0;
    QString m_baseName;
};

} // namespace Tarvik
