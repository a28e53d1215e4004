// The dialog that decides how rule temperatures are shown over a picture: at all or not, in
// the upper-left corner or along each rule, which values of each rule and which
// temperature-difference rules. It writes the ticks into the given rules (of the caller's
// material copy) on confirm; position and summary are read back by the caller.
// GUI thread only.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

#include <cstdint>
#include <map>

class QFrame;
class QGridLayout;

namespace BrixControl {
class CBaseComboBox;
class CLabel;
class CSwitchControl;
class CTableView;
} // namespace BrixControl

namespace Tarvik {

class ArithmeticRule;
class Rule;
class TempDiffRuleDisplayDelegate;
class TempDiffRuleDisplayTableModel;
class TempRuleDisplayDelegate;
class TempRuleDisplayTableModel;

enum RuleInfoDisplayPosition : int { Hidden = 0, AlongRule = 1, UpperLeftCorner = 2 };

enum DisplaySummaryState : int32_t { SummaryNone = 0, SummaryAll = 1, SummarySome = 2 };

// One state per value kind, stored as five 32-bit ints in this order.
struct RuleInfoDisplaySummary
{
    int32_t maximum = SummaryNone;
    int32_t minimum = SummaryNone;
    int32_t average = SummaryNone;
    int32_t difference = SummaryNone;
    int32_t centre = SummaryNone;
};
static_assert(sizeof(RuleInfoDisplaySummary) == 20, "the summary is stored as 20 bytes");

class SetDisplayDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    SetDisplayDialog();
    ~SetDisplayDialog() override;

    void setDisplayPosition(int position);
    int displayPosition() const;
    // Rows of the rule table, in ascending id order; fewer than three rules shrink the dialog.
    void setRuleResults(std::map<int, Rule*> rules);
    // Rows of the difference table; without any the label and table are hidden.
    void setTempDiffResults(std::map<int, ArithmeticRule*> rules);
    RuleInfoDisplaySummary displaySummary() const;
    void setDisplaySummary(const RuleInfoDisplaySummary& summary);
    // With the switch on: the ticks into the rules, position and summary from the tables.
    void accept() override;

    BrixControl::CSwitchControl* displaySwitch() const { return m_switch; }
    BrixControl::CBaseComboBox* positionComboBox() const { return m_positionBox; }
    BrixControl::CTableView* ruleTable() const { return m_ruleTable; }
    BrixControl::CTableView* tempDiffTable() const { return m_diffTable; }
    BrixControl::CLabel* tempDiffLabel() const { return m_diffLabel; }
    TempRuleDisplayTableModel* ruleModel() const { return m_ruleModel; }
    TempDiffRuleDisplayTableModel* tempDiffModel() const { return m_diffModel; }

public slots:
    void onOpenDisplaySwitchBtn(bool on);

private:
    void setupForm(QWidget* form);
    void setPositionWidgetsVisible(bool visible);

    BrixControl::CLabel* m_switchLabel = nullptr;
    BrixControl::CSwitchControl* m_switch = nullptr;
    QFrame* m_frame = nullptr;
    BrixControl::CLabel* m_positionLabel = nullptr;
    BrixControl::CBaseComboBox* m_positionBox = nullptr;
    BrixControl::CLabel* m_ruleLabel = nullptr;
    BrixControl::CTableView* m_ruleTable = nullptr;
    BrixControl::CLabel* m_diffLabel = nullptr;
    BrixControl::CTableView* m_diffTable = nullptr;

    int m_position = UpperLeftCorner;
    std::map<int, Rule*> m_rules;
    std::map<int, ArithmeticRule*> m_arithmeticRules;
    TempRuleDisplayTableModel* m_ruleModel = nullptr;
    TempRuleDisplayDelegate* m_ruleDelegate = nullptr;
    TempDiffRuleDisplayTableModel* m_diffModel = nullptr;
    TempDiffRuleDisplayDelegate* m_diffDelegate = nullptr;
    RuleInfoDisplaySummary m_summary;
};

} // namespace Tarvik
