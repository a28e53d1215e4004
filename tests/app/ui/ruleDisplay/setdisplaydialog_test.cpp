// The display settings dialog: heights for few rules, switch and position, summary from the
// header ticks, ticks written into the rules and their material's change marks.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/rule.h"
#include "app/ui/ruleDisplay/ruledisplaytables.h"
#include "app/ui/ruleDisplay/setdisplaydialog.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/brixcontrol/brixviews.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstring>
#include <memory>
#include <vector>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace {

// Rules of one material with the display flags max, min, average set.
class Material
{
public:
    Rule* addRule(int id, uint32_t type)
    {
        RuleInfo info;
        info.strName = id == 0 ? "Global" : "R" + std::to_string(id);
        info.byOptions[0] = info.byOptions[1] = info.byOptions[2] = 1;
        auto rule = std::make_unique<Rule>(id, type, info);
        rule->setOwner(&material);
        m_rules.push_back(std::move(rule));
        return m_rules.back().get();
    }
    ArithmeticRule* addDifference(int id, bool shown)
    {
        ArithmeticRuleInfo info;
        info.strName = "Dt" + std::to_string(id);
        info.byFlag = shown ? 1 : 0;
        m_differences.push_back(std::make_unique<ArithmeticRule>(id, ArithmeticKind_Difference, info));
        return m_differences.back().get();
    }
    std::map<int, Rule*> rules() const
    {
        std::map<int, Rule*> map;
        for (const auto& rule : m_rules)
            map[rule->getId()] = rule.get();
        return map;
    }
    std::map<int, ArithmeticRule*> differences() const
    {
        std::map<int, ArithmeticRule*> map;
        for (const auto& rule : m_differences)
            map[rule->getId()] = rule.get();
        return map;
    }

    IRTakedMaterial material;

private:
    std::vector<std::unique_ptr<Rule>> m_rules;
    std::vector<std::unique_ptr<ArithmeticRule>> m_differences;
};

std::unique_ptr<SetDisplayDialog> filled(const Material& m, int position)
{
    auto dialog = std::make_unique<SetDisplayDialog>();
    dialog->setDisplayPosition(position);
    dialog->setRuleResults(m.rules());
    dialog->setTempDiffResults(m.differences());
    return dialog;
}

int confirm(SetDisplayDialog& dialog)
{
    Testing::ScopedModalAnswerer answer(Testing::clickConfirm());
    return dialog.exec();
}

TEST(SetDisplayDialog, HeightsFollowTheRuleAndDifferenceCounts)
{
    struct Case
    {
        int rules;
        int differences;
        int height;
    };
    for (const Case& c : {Case{1, 1, 363}, Case{0, 1, 327}, Case{3, 1, 435}, Case{4, 2, 435}, Case{1, 0, 363 - 65}}) {
        Material m;
        for (int id = 0; id < c.rules; ++id)
            m.addRule(id, RuleType_Rectangle);
        for (int id = 1; id <= c.differences; ++id)
            m.addDifference(id, true);
        auto dialog = filled(m, UpperLeftCorner);
        EXPECT_EQ(dialog->height(), c.height) << c.rules << " rules, " << c.differences << " differences";
        EXPECT_EQ(dialog->ruleModel()->rowCount(), c.rules + 1);
        EXPECT_EQ(dialog->tempDiffLabel()->isHidden(), c.differences == 0);
        EXPECT_EQ(dialog->tempDiffTable()->isHidden(), c.differences == 0);
    }
}

TEST(SetDisplayDialog, SwitchAndPosition)
{
    Material m;
    Rule* global = m.addRule(0, RuleType_Global);
    m.addRule(1, RuleType_Rectangle);
    const RuleInfo before = global->getRuleInfo();

    auto off = filled(m, UpperLeftCorner);
    off->displaySwitch()->setChecked(false);
    EXPECT_TRUE(off->positionComboBox()->isHidden());
    EXPECT_EQ(confirm(*off), QDialog::Accepted);
    EXPECT_EQ(off->displayPosition(), Hidden);
    const RuleInfoDisplaySummary none = off->displaySummary();
    EXPECT_EQ(none.maximum + none.minimum + none.average + none.difference + none.centre, 0);
    EXPECT_EQ(std::memcmp(global->getRuleInfo().byOptions, before.byOptions, sizeof before.byOptions), 0);
    EXPECT_FALSE(m.material.isModified());

    auto along = filled(m, AlongRule);
    EXPECT_EQ(along->positionComboBox()->currentIndex(), 1);
    along->displaySwitch()->setChecked(false);
    along->displaySwitch()->setChecked(true);
    EXPECT_EQ(along->positionComboBox()->currentIndex(), 0) << "switching on selects the upper-left corner";
    along->positionComboBox()->setCurrentIndex(1);
    EXPECT_EQ(confirm(*along), QDialog::Accepted);
    EXPECT_EQ(along->displayPosition(), AlongRule);

    Material noDifferences;
    noDifferences.addRule(0, RuleType_Global);
    auto dialog = filled(noDifferences, UpperLeftCorner);
    dialog->show();
    EXPECT_FALSE(dialog->tempDiffLabel()->isVisible());
    dialog->displaySwitch()->setChecked(false);
    dialog->displaySwitch()->setChecked(true);
    EXPECT_TRUE(dialog->tempDiffLabel()->isVisible()) << "switching on shows the label once more";
}

TEST(SetDisplayDialog, ConfirmWritesTicksSummaryAndChangeMarks)
{
    struct Case
    {
        int centreHeader; // written to the centre header before confirming
        int32_t centreSummary;
    };
    for (const Case& c : {Case{1, SummarySome}, Case{2, SummaryAll}, Case{0, SummaryNone}}) {
        Material m;
        Rule* global = m.addRule(0, RuleType_Global);
        Rule* point = m.addRule(1, RuleType_Point);
        m.addRule(2, RuleType_Rectangle);
        ArithmeticRule* difference = m.addDifference(1, false);
        m.material.setChangeCount(5);
        auto dialog = filled(m, UpperLeftCorner);
        TempRuleDisplayTableModel* model = dialog->ruleModel();
        // Untick the minimum of R2: the minimum header becomes partial.
        model->setData(model->index(3, 2), 0, Qt::CheckStateRole);
        model->setData(model->index(0, 4), c.centreHeader, Qt::CheckStateRole);
        dialog->tempDiffModel()->setData(dialog->tempDiffModel()->index(0, 0), 2, Qt::CheckStateRole);
        EXPECT_EQ(confirm(*dialog), QDialog::Accepted);

        const RuleInfoDisplaySummary summary = dialog->displaySummary();
        EXPECT_EQ(summary.maximum, SummaryAll);
        EXPECT_EQ(summary.minimum, SummarySome);
        EXPECT_EQ(summary.average, SummaryAll);
        EXPECT_EQ(summary.centre, c.centreSummary);
        EXPECT_EQ(global->getRuleInfo().byOptions[3], c.centreHeader == 2 ? 1 : 0);
        EXPECT_EQ(point->getRuleInfo().byOptions[3], c.centreHeader == 2 ? 1 : 0) << "the hidden centre tick";
        EXPECT_EQ(point->getRuleInfo().byOptions[0], 1);
        EXPECT_EQ(m.rules().at(2)->getRuleInfo().byOptions[1], 0);
        EXPECT_EQ(difference->getInfo().byFlag, 1);
        EXPECT_TRUE(m.material.isModified());
        EXPECT_EQ(m.material.getChangeCount(), 5 + 3) << "one change per rule";
    }
}

TEST(SetDisplayDialog, PointRulesHaveNoDifferenceAndOnlyTheGlobalRuleACentre)
{
    Material m;
    m.addRule(0, RuleType_Global);
    m.addRule(1, RuleType_Point);
    auto dialog = filled(m, UpperLeftCorner);
    const QList<TempRuleDisplayItem> items = dialog->ruleModel()->items();
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items.at(0).centreApplicable);
    EXPECT_FALSE(items.at(1).centreApplicable);
    EXPECT_TRUE(items.at(0).differenceApplicable);
    EXPECT_FALSE(items.at(1).differenceApplicable);
    EXPECT_TRUE(items.at(1).maxTicked);
    EXPECT_EQ(dialog->size().width(), 674);
}

} // namespace
