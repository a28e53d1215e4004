// The area result panel over an area result table on the harness page: one box per area rule
// of the linked picture (ids = positions), a box hiding its rule's row, another picture's rules
// listed all shown, a picture without area rules, a panel without page, and a repeated
// selection that keeps the list.
#include "tests/app/ui/ExportReport/configUI/panels_media/media_fixtures.h"

#include "tests/app/ui/ExportReport/infotable_fixture.h"

#include "app/ui/ExportReport/configUI/panels/arearesconfigui.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/reportCell/arearesitem.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QPointer>

namespace {

using namespace Tarvik;
using MediaPanelTest::shown;
using PanelTest::PanelHarness;

AreaResWidget* checklist(const PanelHarness& harness)
{
    return shown<AreaResWidget>(harness, "areaResWidget");
}

// The picture's facts: the named rules, those starting with "R" measuring an area (of uneven
// sizes), "L" rules not.
void giveRules(InfoTableTest::PictureData& data, RadiometricCellItem* cell, const QStringList& names)
{
    // Only the rules are replaced; the other facts of the analysed picture stay.
    Tarvik::LinkedPictureData picture = InfoTableTest::analysedPicture();
    picture.facts.rules.clear();
    // Ids count up from 3 by position, whatever the name says: {"R3", "L4", "R5"} gets 3, 4 and 5,
    // but {"R7", "R8"} gets 3 and 4.
    uint32_t id = 3;
    for (const QString& name : names) {
        const std::string text = name.toStdString();
        // The size grows with the square of the id, so no two rules match: 9017 for id 3, 16017
        // for id 4.
        picture.facts.rules.push_back(InfoTableTest::areaRule(id, text.c_str(), 1000 * id * id + 17, name.startsWith('R')));
        ++id;
    }
    data.byCell[cell] = picture;
}

QStringList boxTexts(const AreaResWidget* widget)
{
    QStringList texts;
    for (const BrixControl::CCheckBox* box : widget->checkBoxes())
        texts << box->text();
    return texts;
}

QStringList shownRuleNames(const AreaResItem* table)
{
    QStringList names;
    // Rows of hidden fields are not counted by rowCount, so a row number here is not a field
    // number once a field is hidden.
    for (int row = 0; row < table->rowCount(); ++row)
        names << table->cellData(row, 0, Qt::DisplayRole).toString();
    return names;
}

TEST(AreaResultPanel, ABoxPerAreaRuleAndUncheckingOneHidesItsRow)
{
    // Declared before the harness, so the picture data outlives the cells that serve as its keys.
    InfoTableTest::PictureData data;
    PanelHarness harness(1);
    RadiometricCellItem* three = harness.pictures().first();
    giveRules(data, three, {"R3", "L4", "R5", "R6"});
    auto* table = new AreaResItem(32);
    harness.place(table, 1);
    table->setLinkedCell(three);
    // Four rules give three fields, since L4 measures no area.
    ASSERT_EQ(table->fieldTexts().size(), 3u);
    harness.area()->setConfigUI(table->configUI());
    AreaResWidget* widget = checklist(harness);
    ASSERT_TRUE(widget);
    ASSERT_EQ(widget->checkBoxes().size(), 3);
    for (int id = 0; id < 3; ++id) {
        // The id is the position among the area rules, not the rule's own id: R5 has rule id 5 but
        // box id 1.
        EXPECT_EQ(widget->buttonGroup()->id(widget->checkBoxes()[id]), id);
        EXPECT_TRUE(widget->checkBoxes()[id]->isChecked());
    }
    EXPECT_EQ(boxTexts(widget), (QStringList{"R3", "R5", "R6"}));
    EXPECT_EQ(shownRuleNames(table), (QStringList{"R3", "R5", "R6"}));

    QList<QPair<int, bool>> emitted;
    // Connected after the panel is filled, so the list holds only what the click causes.
    QObject::connect(widget, &AreaResWidget::signalItemStateChanged,
                     [&emitted](int id, bool checked) { emitted.append({id, checked}); });
    widget->checkBoxes()[1]->click();
    EXPECT_EQ(emitted, (QList<QPair<int, bool>>{{1, false}}));
    // The box id serves directly as the field index, so unchecking box 1 hides R5 and leaves R3
    // and R6.
    EXPECT_FALSE(table->visibleFields().at(1));
    EXPECT_EQ(shownRuleNames(table), (QStringList{"R3", "R6"}));

    // Selecting the cell again keeps the list as it is.
    QPointer<BrixControl::CCheckBox> first = widget->checkBoxes()[0];
    harness.area()->setConfigUI(table->configUI());
    // A QPointer turns null when its object is deleted, so a rebuilt list fails here even if a new
    // box reused the old address.
    EXPECT_EQ(checklist(harness)->checkBoxes()[0], first.data());
    EXPECT_FALSE(checklist(harness)->checkBoxes()[1]->isChecked());
}

TEST(AreaResultPanel, AnotherPictureListsItsRulesAllShownAndOneWithoutAreaRulesOnlyTheTitle)
{
    InfoTableTest::PictureData data;
    PanelHarness harness(3);
    RadiometricCellItem* first = harness.pictures()[0];
    RadiometricCellItem* second = harness.pictures()[1];
    RadiometricCellItem* lines = harness.pictures()[2];
    giveRules(data, first, {"R3"});
    giveRules(data, second, {"R7", "R8"});
    giveRules(data, lines, {"L9"});
    auto* table = new AreaResItem(32);
    harness.place(table, 1);
    table->setLinkedCell(first);
    // The first field is hidden before the picture changes, so a hidden state carried over by
    // position would leave R7 unchecked and without its row.
    table->setFieldVisible(0, false);
    harness.area()->setConfigUI(table->configUI());
    auto* panel = dynamic_cast<AreaResConfigUI*>(table->configUI());
    auto* selector = shown<RelatedPicSelectWidget>(harness, "relatedSelector");
    EXPECT_EQ(selector->currentData().value<RadiometricCellItem*>(), first);

    // The handler takes a selector index, which is found through the cell pointer stored as the
    // entry's data.
    panel->onRelatedPicChanged(selector->findData(QVariant::fromValue(second)));
    EXPECT_EQ(table->linkedCell(), second);
    EXPECT_EQ(harness.page()->mainPictureCell(), second);
    EXPECT_EQ(boxTexts(checklist(harness)), (QStringList{"R7", "R8"}));
    for (const BrixControl::CCheckBox* box : checklist(harness)->checkBoxes())
        EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(shownRuleNames(table), (QStringList{"R7", "R8"}));

    panel->onRelatedPicChanged(selector->findData(QVariant::fromValue(lines)));
    EXPECT_TRUE(checklist(harness)->checkBoxes().isEmpty());
    // isHidden() reports only an explicit hide, so the check does not depend on whether the parent
    // widgets are on screen.
    EXPECT_FALSE(checklist(harness)->findChild<QWidget*>(QStringLiteral("areaResTitle"))->isHidden());
}

TEST(AreaResultPanel, WithoutPageAChoiceEmptiesTheListAndLinksNothing)
{
    InfoTableTest::PictureData data;
    PanelHarness harness(2);
    RadiometricCellItem* first = harness.pictures()[0];
    RadiometricCellItem* second = harness.pictures()[1];
    giveRules(data, first, {"R3"});
    giveRules(data, second, {"R7"});
    auto* table = new AreaResItem(32);
    harness.place(table, 1);
    table->setLinkedCell(first);
    harness.area()->setConfigUI(table->configUI());
    auto* panel = dynamic_cast<AreaResConfigUI*>(table->configUI());
    ASSERT_EQ(checklist(harness)->checkBoxes().size(), 1);
    // The page is taken away only after the list has shown its one box, so the emptying below is
    // the handler's doing.
    panel->page = nullptr;
    panel->onRelatedPicChanged(0);
    (void)second;
    EXPECT_TRUE(checklist(harness)->checkBoxes().isEmpty());
    // The table keeps its old link although the list is empty: without a page the handler clears
    // the boxes but leaves the table alone.
    EXPECT_EQ(table->linkedCell(), first);
}

} // namespace
