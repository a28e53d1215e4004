// The dialog that composes or edits one temperature-difference rule of the current
// radiometric picture: two operands (a rule's maximum, minimum, average or centre, or a
// constant in the display unit), the live absolute difference and a unique proposed name. It
// only reads the material model; the caller turns an accepted record into a command.
// GUI thread only.
#pragma once

#include "app/control/material/rule.h"
#include "core/records/rulerecords.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QDoubleValidator>

namespace BrixControl {
class CBaseComboBox;
class CLabel;
class CLineEdit;
} // namespace BrixControl

class QLabel;

namespace Tarvik {

class LineEditWithText;
class MainTakedMaterialModel;

// The constants' validator: empty is intermediate, a lone "-" reads as 0, at most the
// decimals after the point, nothing above the top of the range (the bottom is left to
// the confirmation).
class TempDiffDoubleValidator : public QDoubleValidator
{
    Q_OBJECT
public:
    explicit TempDiffDoubleValidator(QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;
};

class TempDiffDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    // Operand code of a constant (as rule id and as temperature kind).
    static constexpr int kConstant = 100;

    TempDiffDialog(MainTakedMaterialModel* model, QWidget* parent, int ruleId);
    ~TempDiffDialog() override;

    // The widgets read into the record being edited (constants back in degrees Celsius).
    ArithmeticRuleInfo arithmeticRuleParam();
    // The trimmed name and the shown result read in the user's locale.
    ArithmeticRuleResult arithmeticRuleResult() const;
    // "<first> - <second>": a constant as its text with the unit symbol, a rule as
    // "<name>.<Max|Min|Avg|Cen>".
    QString operandText() const;

    void accept() override;

    struct Ui
    {
        QWidget* form = nullptr;
        BrixControl::CLabel* tempSelectLabel = nullptr;
        BrixControl::CBaseComboBox* firstRuleComboBox = nullptr;
        BrixControl::CBaseComboBox* firstRuleTempComboBox = nullptr;
        LineEditWithText* firstConstTempLineEdit = nullptr;
        QLabel* line = nullptr;
        BrixControl::CBaseComboBox* secondRuleComboBox = nullptr;
        BrixControl::CBaseComboBox* secondRuleTempComboBox = nullptr;
        LineEditWithText* secondConstTempLineEdit = nullptr;
        // Under the operands while a constant is outside the camera's range: why there is no
        // result and OK does not close the dialog.
        QLabel* constantRangeNote = nullptr;
        BrixControl::CLabel* ruleNameLabel = nullptr;
        BrixControl::CLineEdit* ruleNameLineEdit = nullptr;
        BrixControl::CLabel* resultLabel = nullptr;
        LineEditWithText* resultLineEdit = nullptr;
    };
    const Ui& ui() const { return m_ui; }

private slots:
    void onFirstRuleSelected(int index);
    void onSecondRuleSelected(int index);
    void onFirstRuleTempSelected(int index);
    void onSecondRuleTempSelected(int index);
    void onFirstConstTempLineEditTextChanged(QString qstrText);
    void onSecondConstTempLineEditTextChanged(QString qstrText);
    void onSetFirstConstTemp();
    void onSetSecondConstTemp();

private:
    struct Side
    {
        BrixControl::CBaseComboBox* rules;
        BrixControl::CBaseComboBox* kinds;
        LineEditWithText* constant;
        BrixControl::CBaseComboBox* otherRules;
    };
    Side side(bool first) const;
    void buildForm();
    void initialise();
    void chooseOperand(bool first, int index);
    void updateResult();
    QString proposedName() const;
    float operandValue(int32_t ruleId, int32_t kind, float constant) const;
    float constantCelsius(const LineEditWithText* edit) const;
    void refuse(const QString& tip);
    // The constant edit in use whose value is unreadable or outside the range, else null.
    LineEditWithText* constantOutOfRange() const;

    Ui m_ui;
    int m_ruleId = 0;
    ArithmeticRuleInfo m_param;
    MainTakedMaterialModel* m_model = nullptr;
    TempDiffDoubleValidator* m_validator = nullptr;
};

} // namespace Tarvik
