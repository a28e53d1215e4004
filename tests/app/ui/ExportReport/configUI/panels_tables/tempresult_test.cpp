// The temperature result panel and its tree: the items built from the table's entries (order,
// texts, roles, derived states), the clicks written into the entries with one refresh, the
// font rows, and the related picture that refills the entries and the tree.
#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/rule.h"
#include "app/ui/ExportReport/configUI/panels/tempresconfigui.h"
#include "app/ui/ExportReport/configUI/rows/fontstylewidget.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/tempresultwidget.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixviews.h"
#include "tests/app/ui/ExportReport/configUI/panels_tables/table_panel_data.h"
#include "tests/app/ui/ExportReport/configUI/panels_tables/table_panel_fixtures.h"
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"
#include "tests/app/ui/ExportReport/temptables_fixture.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QStandardItem>
#include <QStandardItemModel>

namespace {

using namespace Tarvik;
using TablePanelTest::ruleEntry;
using TablePanelTest::showPanelOf;

// The whole picture, two rectangles, two points and one difference; the rectangle R2 shows
// its maximum only and the whole picture hides its temperature difference.
void fillEntries(TempResTableItem* table)
{
    // The map key repeats each entry's id. Points and rectangles take turns (1 and 3, 2 and 4), so
    // a tree that just followed the ids would not show the grouping the tests expect.
    ResultEntries rules;
    rules.insert(0u, ruleEntry(0, QStringLiteral("Global"), 1, {{5, true}}));
    rules.insert(1u, ruleEntry(1, QStringLiteral("P1"), 2));
    rules.insert(2u, ruleEntry(2, QStringLiteral("R1"), 4));
    rules.insert(3u, ruleEntry(3, QStringLiteral("P2"), 2));
    rules.insert(4u, ruleEntry(4, QStringLiteral("R2"), 4, {{2, true}, {3, true}}));
    // The entries are set as a whole, replacing what the table had before.
    table->setRuleEntries(rules);
    ResultEntries differences;
    // The difference has id 7, apart from the rule ids 0 to 4, so a mix-up of the two maps can't
    // go unnoticed.
    differences.insert(7u, TempTablesTest::differenceEntry(7, QStringLiteral("D1"), QStringLiteral("R1-R2"), 3.5f));
    table->setDifferenceEntries(differences);
}

// Lists the texts of the direct children from top to bottom, without going deeper. An item without
// children gives an empty list.
QStringList childTexts(const QStandardItem* item)
{
    QStringList texts;
    for (int row = 0; row < item->rowCount(); ++row)
        texts << item->child(row)->text();
    return texts;
}

// A result table on a page with its panel shown, and helpers to act on the tree as a user would.
// The entries go in before the panel is shown, so that the tree is built from them; with filled
// set to false the tree starts without any.
struct ResultPanel
{
    explicit ResultPanel(int pictures = 1, bool filled = true) : harness(pictures)
    {
        table = new TempResTableItem(32);
        harness.place(table, 1);
        if (filled)
            fillEntries(table);
        // Null when the table's panel is of another kind; tree() and model() below need it to be
        // set.
        panel = showPanelOf<TempResConfigUI>(harness, table);
    }
    TempResultWidget* tree() const { return panel->form().pTempResultWidget; }
    QStandardItemModel* model() const { return tree()->model(); }
    // The first row's text is overwritten: a refresh of the table writes it again.
    void markRows() { table->setCellData(0, 0, QStringLiteral("stale"), 0); }
    // Meaningful after markRows() alone, and it stays true until the rows are marked again, so
    // each step that is to be checked needs its own mark.
    bool refreshed() const { return table->cellData(0, 0, TableCellGrid::FullTextRole).toString() != "stale"; }
    // The view reports the click (its check box already toggled).
    void click(QStandardItem* item, Qt::CheckState state)
    {
        // The state is set before the signal because the handler reads it from the item. The other
        // way round it would write the old state into the table.
        item->setCheckState(state);
        emit tree()->view()->clicked(item->index());
    }

    PanelTest::PanelHarness harness;
    TempResTableItem* table = nullptr;
    TempResConfigUI* panel = nullptr;
};

// Without entries the tree has no empty group headings either. Setting the table again is what
// makes it read new entries.
TEST(TempResultWidget, AnUnlinkedTableGivesAnEmptyTree)
{
    ResultPanel result(1, false);
    ASSERT_NE(result.panel, nullptr);
    ASSERT_NE(result.tree(), nullptr);
    EXPECT_EQ(result.model()->rowCount(), 0);
    // A table given again with a rule lists it; no table empties the tree.
    result.table->setRuleEntries(ResultEntries{{2u, ruleEntry(2, QStringLiteral("R1"), 4)}});
    result.tree()->setTempResItem(result.table);
    EXPECT_EQ(result.model()->rowCount(), 1);
    result.tree()->setTempResItem(nullptr);
    EXPECT_EQ(result.model()->rowCount(), 0);
}

// Checks the tree's order and the states it works out: a rule's box comes from the results listed
// under it, a group's box from its children.
TEST(TempResultWidget, ListsRulesThenPointsThenDifferencesWithDerivedStates)
{
    ResultPanel result;
    ASSERT_NE(result.panel, nullptr);
    QStandardItemModel* model = result.model();
    // The whole picture, R1, R2, one group for both points and one for the differences: six rules
    // and differences in five top rows.
    ASSERT_EQ(model->rowCount(), 5);
    const QStringList four{"Maximum", "Minimum", "Average",
                           "Centre"};
    // The centre is listed for the whole picture alone; a rectangle has the first three results.
    const QStringList three = four.mid(0, 3);
    QStandardItem* global = model->item(0);
    EXPECT_EQ(global->text(), QStringLiteral("Global"));
    EXPECT_EQ(global->data(TempResultWidget::ItemKindRole).toInt(), 1);
    // The id is stored as an unsigned value, so it is compared with an unsigned 0.
    EXPECT_EQ(global->data(TempResultWidget::RuleIdRole), QVariant(0u));
    ASSERT_EQ(childTexts(global), four);
    // Rows count from 0 and result keys from 1, so the fourth child carries key 4. The temperature
    // difference, key 5, has no row of its own.
    EXPECT_EQ(global->child(3)->data(TempResultWidget::ResultKindRole).toInt(), 4);
    // Every shown result visible: checked, whatever the hidden difference result.
    EXPECT_EQ(global->checkState(), Qt::Checked);
    EXPECT_EQ(model->item(1)->text(), QStringLiteral("R1"));
    EXPECT_EQ(childTexts(model->item(1)), three);
    EXPECT_EQ(model->item(2)->text(), QStringLiteral("R2"));
    // R2 shows its maximum but neither minimum nor average: one of three listed results gives the
    // middle state.
    EXPECT_EQ(model->item(2)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(model->item(2)->child(1)->checkState(), Qt::Unchecked);

    QStandardItem* points = model->item(3);
    EXPECT_EQ(points->text(), QStringLiteral("Points"));
    EXPECT_EQ(points->data(TempResultWidget::ItemKindRole).toInt(), 3);
    EXPECT_EQ(childTexts(points), QStringList({"P1", "P2"}));
    // The second point is rule 3, so a click has to find its entry by this role and not by its
    // row.
    EXPECT_EQ(points->child(1)->data(TempResultWidget::RuleIdRole), QVariant(3u));
    EXPECT_EQ(points->checkState(), Qt::Checked);
    QStandardItem* differences = model->item(4);
    EXPECT_EQ(differences->text(), QStringLiteral("Temperature difference"));
    EXPECT_EQ(differences->data(TempResultWidget::ItemKindRole).toInt(), 2);
    // The text joins the difference's name with the two rules it compares, the latter in brackets.
    EXPECT_EQ(childTexts(differences), QStringList({"D1(R1-R2)"}));

    // No result shown: unchecked.
    ResultEntries rules = result.table->ruleEntries();
    // The flags are changed in a copy, so nothing reaches the table until the copy is set and the
    // tree is built again.
    for (ResultField& field : rules[2u].fields)
        field.visible = false;
    result.table->setRuleEntries(rules);
    result.tree()->rebuildModel();
    // R1 itself is still marked visible; with its results all off, the box is unchecked
    // nevertheless.
    EXPECT_EQ(result.model()->item(1)->checkState(), Qt::Unchecked);
}

// A click on one result goes to the entry found by rule id and result key. The parent's box is not
// worked out again at that moment, but when the tree is next built.
TEST(TempResultWidget, AResultClickChangesOnlyItsFlagAndRefreshesTheTable)
{
    ResultPanel result;
    // A copy of the entries, from which the expected state is made by changing a single flag.
    const ResultEntries before = result.table->ruleEntries();
    result.markRows();
    QStandardItem* rule = result.model()->item(1); // R1
    // The second child of R1 is its minimum, key 2 of rule 2.
    result.click(rule->child(1), Qt::Unchecked);
    EXPECT_TRUE(result.refreshed());
    ResultEntries expected = before;
    expected[2u].fields[2].visible = false;
    const ResultEntries after = result.table->ruleEntries();
    // Goes through all 21 result flags, five for the whole picture and four for each of the other
    // four rules, so a click that also changed another rule would be found.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        for (auto field = it->fields.cbegin(); field != it->fields.cend(); ++field)
            EXPECT_EQ(after.value(it.key()).fields.value(field.key()).visible, field->visible) << it.key() << "/" << field.key();
    }
    // The rule's box keeps its state until the tree is built again.
    EXPECT_EQ(rule->checkState(), Qt::Checked);
    result.tree()->rebuildModel();
    // Maximum and average are on and the minimum is off, hence the middle state after the rebuild.
    EXPECT_EQ(result.model()->item(1)->checkState(), Qt::PartiallyChecked);
}

// The three kinds of click differ: a rule with results passes its own state to all its results, a
// group passes on the states of its children, and a single point or difference sets its entry's
// own visible flag.
TEST(TempResultWidget, ARuleClickSetsEveryResultAndAGroupClickWritesItsChildren)
{
    ResultPanel result;
    // The whole picture off: every result, the hidden difference too, then on again.
    result.click(result.model()->item(0), Qt::Unchecked);
    for (const ResultField& field : result.table->ruleEntries().value(0u).fields)
        EXPECT_FALSE(field.visible) << field.key;
    result.click(result.model()->item(0), Qt::Checked);
    // Off and on again is no way back to the start: key 5 was hidden at first and is visible now.
    for (const ResultField& field : result.table->ruleEntries().value(0u).fields)
        EXPECT_TRUE(field.visible) << field.key;
    // The result boxes keep what they showed.
    EXPECT_EQ(result.model()->item(0)->child(0)->checkState(), Qt::Checked);

    // A point box changed without a click, then the group clicked: the children's states go in.
    QStandardItem* points = result.model()->item(3);
    // Without the view's clicked signal the table learns nothing of this change, as the next check
    // shows.
    points->child(1)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(result.table->ruleEntries().value(3u).visible);
    result.markRows();
    // The slot is called directly so that the group's own box stays as it is. It is still checked,
    // yet P2 goes off, so the children's states decide and not the group's.
    result.tree()->onTempResModelChanged(points->index());
    EXPECT_TRUE(result.refreshed());
    EXPECT_TRUE(result.table->ruleEntries().value(1u).visible);
    EXPECT_FALSE(result.table->ruleEntries().value(3u).visible);
    // A difference rule.
    result.click(result.model()->item(4)->child(0), Qt::Unchecked);
    EXPECT_FALSE(result.table->differenceEntries().value(7u).visible);
    // An invalid index does nothing.
    result.markRows();
    result.tree()->onTempResModelChanged(QModelIndex());
    // The mark is still there, so the invalid index did not even cause a refresh.
    EXPECT_FALSE(result.refreshed());
}

// A measuring rule over a per-mille rectangle (or point) with every result shown but those
// listed.
Rule* pictureRule(int32_t id, uint32_t type, const char* name, std::vector<std::pair<int, int>> permille,
                  std::initializer_list<int> hiddenOptions = {})
{
    // The id is also stored in a byte here, so ids have to stay below 256.
    RuleInfo info;
    info.byNumber = uint8_t(id);
    info.strName = name;
    info.iPointCount = uint32_t(permille.size());
    // A rectangle is given by two corners and a point by one position. The count set above has to
    // match the points written, and the list must fit the array in RuleInfo.
    for (size_t i = 0; i < permille.size(); ++i) {
        info.points[i].x = permille[i].first;
        info.points[i].y = permille[i].second;
    }
    info.byEnabled = 1;
    info.fEmissivity = 0.95f;
    info.fReflectedTemp = 20.0f;
    for (int option = 0; option < 5; ++option)
        info.byOptions[option] = 1;
    // Switched off after the loop above has turned all five on; the other order would undo it.
    // These options count from 0, while the result keys in the table count from 1.
    for (int option : hiddenOptions)
        info.byOptions[option] = 0;
    // The new rule is handed out as a plain pointer, which the test passes straight to addRule.
    return new Rule(id, type, info);
}

// Takes the whole way from a picture's own rules, through analysis and the selector, to the
// entries and the tree, where the other tests mostly use entries made by hand.
TEST(TempResConfigUI, APictureWithRulesGivesRulesThenPointsThenItsDifference)
{
    // No pictures and no entries at first, so whatever appears later comes from the picture made
    // below.
    ResultPanel result(0, false);
    // The generated picture with two rectangles, two points and a difference of the
    // rectangles, analysed before the cell shows it.
    TakedMaterial* material = PictureCellTest::newPicture("/pictures/rules.jpg", false);
    auto* picture = dynamic_cast<IRTakedMaterial*>(material);
    ASSERT_NE(picture, nullptr);
    // The rules are added with ids 2, 4, 1 and 3. The tree is expected to list boxes before points
    // all the same.
    picture->addRule(pictureRule(2, 4, "Box A", {{100, 100}, {400, 400}}));
    picture->addRule(pictureRule(4, 4, "Box B", {{500, 500}, {900, 900}}, {1}));
    picture->addRule(pictureRule(1, 2, "Spot 1", {{200, 700}}));
    picture->addRule(pictureRule(3, 2, "Spot 2", {{800, 200}}));
    // The difference refers to its rules by id: the maximum of Box A (2) minus that of Box B (4).
    ArithmeticRuleInfo difference;
    difference.strName = "A-B";
    difference.iFirstRuleId = 2;
    difference.iFirstStat = ArithmeticStat_Max;
    difference.iSecondRuleId = 4;
    difference.iSecondStat = ArithmeticStat_Max;
    picture->addArithmeticRule(new ArithmeticRule(1, ArithmeticKind_Difference, difference));
    TakedMaterialAnalyzControl control(2);
    // Both analyses are called before the cell gets the picture, and the results are read below
    // without waiting, unlike in the last test.
    control.tempAnalyze(material);
    control.imgAnalyze(material, false);
    auto* cell = new RadiometricCellItem(10, 8);
    result.harness.place(cell, 0);
    cell->setTakedMaterial(material);
    // The panel was first shown before this picture was on the page. Taking it out and setting it
    // again makes the selector list the picture.
    result.harness.area()->setConfigUI(nullptr);
    result.harness.area()->setConfigUI(result.panel);
    RelatedPicSelectWidget* selector = result.panel->form().pRelatedPicSelectWidget;
    ASSERT_EQ(selector->comboBox()->count(), 1);

    emit selector->signalPicSelected(0);
    // The whole-picture rule is there without being added, so four added rules give five entries.
    ASSERT_EQ(result.table->ruleEntries().size(), 5);
    ASSERT_EQ(result.table->differenceEntries().size(), 1);
    QStandardItemModel* model = result.model();
    ASSERT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->item(0)->data(TempResultWidget::RuleIdRole), QVariant(0u));
    EXPECT_EQ(model->item(0)->rowCount(), 4);
    EXPECT_EQ(model->item(1)->text(), QStringLiteral("Box A"));
    EXPECT_EQ(model->item(1)->rowCount(), 3);
    EXPECT_EQ(model->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(model->item(2)->text(), QStringLiteral("Box B"));
    // Option 1 was switched off for Box B, so one of its listed results is hidden, while Box A has
    // them all.
    EXPECT_EQ(model->item(2)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(model->item(3)->data(TempResultWidget::ItemKindRole).toInt(), 3);
    EXPECT_EQ(childTexts(model->item(3)), QStringList({"Spot 1", "Spot 2"}));
    EXPECT_EQ(model->item(4)->data(TempResultWidget::ItemKindRole).toInt(), 2);
    ASSERT_EQ(model->item(4)->rowCount(), 1);
    EXPECT_TRUE(model->item(4)->child(0)->text().startsWith(QStringLiteral("A-B(")));

    // A choice made in the tree is lost when the same picture is chosen again.
    result.click(model->item(1), Qt::Unchecked);
    EXPECT_FALSE(result.table->ruleEntries().value(2u).fields.value(1).visible);
    // Entries are filled afresh from the picture, even if it is the one already linked, so the
    // flags from the tree are overwritten.
    emit selector->signalPicSelected(0);
    EXPECT_TRUE(result.table->ruleEntries().value(2u).fields.value(1).visible);
    EXPECT_EQ(result.model()->item(1)->checkState(), Qt::Checked);
}

// All three changes reach the table's settings, but colour is the one that has its rows written
// again.
TEST(TempResConfigUI, AColourChangeRefreshesTheRowsBoldAndSizeDoNot)
{
    ResultPanel result;
    FontStyleWidget* font = result.panel->form().pFontStyleWidget;
    result.markRows();
    emit font->signalFontChanged(FontChangeType::BoldChanged, true);
    emit font->signalFontChanged(FontChangeType::SizeChanged, 42);
    // One mark covers both changes, as neither is to touch the rows. Colour has to come last
    // because its refresh overwrites the mark.
    EXPECT_FALSE(result.refreshed());
    EXPECT_TRUE(result.table->tableTextBold());
    EXPECT_EQ(result.table->tableTextSize(), 42);
    // An opaque blue in the order alpha, red, green, blue: red 0, green 114, blue 198.
    const QColor blue(0xFF0072C6);
    emit font->signalFontChanged(FontChangeType::ColorChanged, blue);
    EXPECT_TRUE(result.refreshed());
    EXPECT_EQ(result.table->tableTextColor(), blue);
}

// Starts with the entries made by hand, five rules and one difference, so a fall to one rule
// proves that they were replaced and not added to.
TEST(TempResConfigUI, ChoosingAPictureRefillsTheEntriesAndTheTree)
{
    ResultPanel result(2);
    const QList<RadiometricCellItem*> pictures = result.harness.pictures();
    RelatedPicSelectWidget* selector = result.panel->form().pRelatedPicSelectWidget;
    ASSERT_EQ(selector->comboBox()->count(), 2);
    emit selector->signalPicSelected(1);
    EXPECT_EQ(result.table->linkedCell(), pictures.at(1));
    EXPECT_EQ(result.harness.page()->mainPictureCell(), pictures.at(1));
    // The generated picture measures with its whole-picture rule only (its analysis has run).
    ASSERT_TRUE(PostedWaits::waitFor([&] { return result.table->ruleEntries().size() == 1; }));
    // A single top row: the groups for points and differences are left out when they would be
    // empty.
    EXPECT_EQ(result.model()->rowCount(), int(result.table->ruleEntries().size()));
    EXPECT_EQ(result.model()->item(0)->data(TempResultWidget::RuleIdRole), QVariant(0u));
    EXPECT_TRUE(result.table->differenceEntries().isEmpty());
}

} // namespace
