// The panel area and the panel base: showing, re-showing and hiding panels, the teardown of a
// panel's widgets, a panel destroyed with its cell while shown, and presses on table cells.
#include "tests/app/ui/ExportReport/configUI/panel_fixtures.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/support/graphics/graphics_test_support.h"
#include "tests/support/report/panelharness.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPointer>

namespace {

using namespace Tarvik;
using PanelTest::PanelHarness;
using PanelTest::TestPlainPanel;
using PanelTest::TestTablePanel;

TEST(ConfigUiContentWidget, ShowsAPanelAgainWithTheValuesEditedInItsFirstForm)
{
    PanelHarness harness(0);
    TableUnitItem* a = PanelTest::newTestTable();
    TableUnitItem* b = PanelTest::newTestTable();
    harness.place(a, 1);
    harness.place(b, 2);
    TestTablePanel* panelA = PanelTest::tablePanelOf(a);

    harness.area()->setConfigUI(panelA);
    EXPECT_EQ(panelA->setups, 1);
    EXPECT_TRUE(panelA->shown);
    EXPECT_EQ(harness.area()->configUI(), panelA);
    // The rows are created only while the panel is being shown, so the pointer is checked before
    // it is used.
    ASSERT_TRUE(panelA->alignRow);
    // The user aligns A's text to the right in A's first form.
    panelA->alignRow->buttonGroup()->button(2)->click();
    // The click travels from the row's signal through onAlignmentChanged() into the cell. Only the
    // cell keeps the value once the form is gone.
    EXPECT_EQ(a->hAlignment(), int(Qt::AlignRight));

    // Showing B's panel tears A's form down. The row pointer is checked without running the event
    // loop, so the widgets must be deleted at once and not by deleteLater().
    harness.area()->setConfigUI(b->configUI());
    EXPECT_FALSE(panelA->shown);
    EXPECT_FALSE(panelA->alignRow); // the first form is gone
    harness.area()->setConfigUI(panelA);
    // A second form was built, with new buttons. Button 2 can only be checked because the form was
    // filled from the cell's alignment.
    EXPECT_EQ(panelA->setups, 2);
    ASSERT_TRUE(panelA->alignRow);
    EXPECT_TRUE(panelA->alignRow->buttonGroup()->button(2)->isChecked());
    EXPECT_FALSE(panelA->alignRow->buttonGroup()->button(0)->isChecked());
}

TEST(ConfigUiContentWidget, TheShownPanelAgainOnlyRefreshesATablePanel)
{
    PanelHarness harness(0);
    TableUnitItem* table = PanelTest::newTestTable();
    harness.place(table, 1);
    auto* plain = PanelTest::newPlainCell();
    harness.place(plain, 2);
    TestTablePanel* tablePanel = PanelTest::tablePanelOf(table);
    auto* plainPanel = dynamic_cast<TestPlainPanel*>(plain->configUI());

    harness.area()->setConfigUI(tablePanel);
    // Remembers the row of the first form. Had the form been rebuilt, this pointer would be null
    // and alignRow would point to a new widget.
    QPointer<AlignSettingWidget> firstRow = tablePanel->alignRow;
    harness.area()->setConfigUI(tablePanel);
    EXPECT_EQ(tablePanel->setups, 1);
    EXPECT_EQ(tablePanel->refreshes, 1);
    EXPECT_EQ(tablePanel->alignRow, firstRow);

    harness.area()->setConfigUI(plainPanel);
    // The lists are compared pointer by pointer, so replacing the label with an equal new one
    // would be noticed too.
    const QObjectList children = harness.area()->children();
    harness.area()->setConfigUI(plainPanel);
    EXPECT_EQ(plainPanel->setups, 1);
    EXPECT_TRUE(plainPanel->shown);
    EXPECT_EQ(harness.area()->children(), children);
}

TEST(ConfigUiContentWidget, NullEmptiesTheAreaOnlyWhenAPanelIsShown)
{
    PanelHarness harness(0);
    TableUnitItem* table = PanelTest::newTestTable();
    harness.place(table, 1);
    ConfigUiContentWidget* area = harness.area();

    // With nothing shown, null must leave the area untouched, without even an empty layout.
    area->setConfigUI(nullptr);
    EXPECT_EQ(area->configUI(), nullptr);
    EXPECT_EQ(area->layout(), nullptr);
    EXPECT_TRUE(area->children().isEmpty());

    area->setConfigUI(table->configUI());
    ASSERT_NE(area->layout(), nullptr);
    // Kept separately as a plain QWidget pointer, which turns null when the row itself is deleted.
    QPointer<QWidget> row = PanelTest::tablePanelOf(table)->fontRow.data();
    area->setConfigUI(nullptr);
    EXPECT_EQ(area->configUI(), nullptr);
    EXPECT_EQ(area->layout(), nullptr);
    EXPECT_FALSE(table->configUI()->shown);
    // The widgets went at once, nested layouts and spacers with them.
    EXPECT_FALSE(row);
    EXPECT_TRUE(area->children().isEmpty());
}

TEST(ConfigUiContentWidget, AContainerWithoutLayoutHasItsChildrenDeletedLater)
{
    // This container has no layout, so clearUi() has to find the label through the container's
    // children.
    QWidget container;
    QPointer<QLabel> label = new QLabel(&container);
    TestPlainPanel panel(nullptr);
    // The flag is set by hand because no area shows this panel; otherwise the check after
    // clearUi() would prove nothing.
    panel.shown = true;
    panel.clearUi(&container);
    EXPECT_FALSE(panel.shown);
    EXPECT_TRUE(label); // deferred
    // Deferred deletion needs the event loop, so the test waits until the label is really gone.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return label.isNull(); }));
    // A null container is accepted and leaves the panel hidden.
    panel.clearUi(nullptr);
    EXPECT_FALSE(panel.shown);
}

TEST(ConfigUiContentWidget, ACellDestroyedWhileItsPanelIsShownLeavesTheAreaEmpty)
{
    PanelHarness harness(1);
    TableUnitItem* table = PanelTest::newTestTable();
    harness.place(table, 1);
    TableUnitItem* other = PanelTest::newTestTable();
    harness.place(other, 2);
    harness.area()->setConfigUI(table->configUI());
    ASSERT_NE(harness.area()->layout(), nullptr);

    // The panel dies with the table while the area still shows it. The area has to forget the
    // panel and remove the form's widgets and layout by itself, as nobody calls
    // setConfigUI(nullptr) here.
    delete table;
    EXPECT_EQ(harness.area()->configUI(), nullptr);
    EXPECT_EQ(harness.area()->layout(), nullptr);
    EXPECT_TRUE(harness.area()->children().isEmpty());
    // The next panel is shown over a clean area (a stale panel would be used here).
    harness.area()->setConfigUI(other->configUI());
    EXPECT_EQ(PanelTest::tablePanelOf(other)->setups, 1);
    EXPECT_TRUE(other->configUI()->shown);
    harness.area()->setConfigUI(nullptr);
    EXPECT_TRUE(harness.area()->children().isEmpty());
}

TEST(ConfigUiContentWidget, ManySwitchesBetweenTwoPanelsKeepTheAreaFromGrowing)
{
    PanelHarness harness(0);
    TableUnitItem* table = PanelTest::newTestTable();
    harness.place(table, 1);
    auto* plain = PanelTest::newPlainCell();
    harness.place(plain, 2);
    harness.area()->setConfigUI(table->configUI());
    // findChildren() searches the whole tree, so widgets nested inside the rows count too. One
    // switch to each panel gives the two reference sizes.
    const int tableChildren = harness.area()->findChildren<QObject*>().size();
    harness.area()->setConfigUI(plain->configUI());
    const int plainChildren = harness.area()->findChildren<QObject*>().size();
    // The size is compared after each switch and no events are processed in between. One object
    // left behind, or merely scheduled for deletion, already fails in round 0.
    for (int i = 0; i < 1000; ++i) {
        harness.area()->setConfigUI(table->configUI());
        ASSERT_EQ(harness.area()->findChildren<QObject*>().size(), tableChildren) << i;
        harness.area()->setConfigUI(plain->configUI());
        ASSERT_EQ(harness.area()->findChildren<QObject*>().size(), plainChildren) << i;
    }
    // Work still posted is carried out before the last count, so that nothing appears or vanishes
    // late.
    ASSERT_TRUE(PostedWaits::drainPosts());
    EXPECT_EQ(harness.area()->findChildren<QObject*>().size(), plainChildren);
}

TEST(ConfigUiContentWidget, PressesReachTheTablePanelOnlyWhileShownOnInteractiveCells)
{
    GraphicsTest::TestView view(QSize(900, 200));
    TableUnitItem* table = PanelTest::newTestTable();
    view.scene()->addItem(table);
    TestTablePanel* panel = PanelTest::tablePanelOf(table);
    TableTextCellItem* plain = table->grid()->cellAt(0, 0);
    TableTextCellItem* interactive = table->grid()->cellAt(1, 1);
    // Only this cell is made selectable; the other keeps its default and serves as the
    // counter-example.
    interactive->setSelectable(true);
    const QPointF inInteractive = interactive->mapToScene(interactive->boundingRect().center());
    const QPointF inPlain = plain->mapToScene(plain->boundingRect().center());
    ConfigUiContentWidget area;

    // The panel exists but is not shown, so even a press on the interactive cell is not recorded.
    view.press(inInteractive);
    view.release(inInteractive);
    EXPECT_TRUE(panel->pressed.isEmpty());
    area.setConfigUI(panel);
    view.press(inPlain);
    view.release(inPlain);
    EXPECT_TRUE(panel->pressed.isEmpty());
    view.press(inInteractive);
    view.release(inInteractive);
    // Only the second of the two presses since the panel was shown arrived. The cell lies at row
    // 1, column 1, hence QPoint(1, 1).
    ASSERT_EQ(panel->pressed.size(), 1);
    EXPECT_EQ(panel->pressed.first(), QPoint(1, 1));
    area.setConfigUI(nullptr);
    view.press(inInteractive);
    view.release(inInteractive);
    // The count stays at 1: hiding the panel stops the presses, although table and panel both
    // still exist.
    EXPECT_EQ(panel->pressed.size(), 1);
    // A scene owns its items. Taking the table out first returns ownership to the test, which may
    // then delete it.
    view.scene()->removeItem(table);
    delete table;
}

} // namespace
