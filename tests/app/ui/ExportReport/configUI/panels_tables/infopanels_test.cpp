// The device information, biology information and summary panels: the device checklist and
// value editor with the field texts kept across rebuilds, the biology table's picture and text,
// and the summary table's value editor, font and refresh request.
#include "app/ui/ExportReport/configUI/panels/infoconfigui.h"
#include "app/ui/ExportReport/configUI/rows/fieldchecklists.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/texteditwidget.h"
#include "app/ui/ExportReport/document/summarypageitemobj.h"
#include "app/ui/ExportReport/reportCell/biologyinfoitem.h"
#include "app/ui/ExportReport/reportCell/deviceinfoitem.h"
#include "app/ui/ExportReport/reportCell/summaryitem.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/app/ui/ExportReport/configUI/panels_tables/table_panel_fixtures.h"
#include "tests/app/ui/ExportReport/infotable_fixture.h"
#include "tests/app/ui/ExportReport/summary_fixtures.h"
#include "tests/fixtures/message_log.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSignalSpy>
#include <QStringList>

namespace {

using namespace Tarvik;
using TablePanelTest::showPanelOf;

// Gives the cell's FullTextRole value as a string. A cell without such a value reads as an empty
// string, so a comparison with an expected text still fails cleanly instead of stopping the test.
QString fullText(const TableUnitItem* table, int row, int column)
{
    return table->cellData(row, column, TableCellGrid::FullTextRole).toString();
}


// Holds a DeviceInfoItem on a report page with its panel shown, the state a device test starts
// from. The table goes onto the page before the panel is shown, because the picture selector is
// filled from the page. The struct deletes neither pointer itself.
struct DevicePanel
{
    // The number of pictures on the page decides how many entries the related picture selector
    // gets: 1 is enough unless a test switches pictures, as the one that asks for 2 does.
    explicit DevicePanel(int pictures = 1) : harness(pictures)
    {
        table = new DeviceInfoItem(64);
        harness.place(table, 1);
        // The panel comes from a dynamic_cast, so it is null when the table offers another kind of
        // panel. Tests that read form() rely on it being set.
        panel = showPanelOf<DeviceInfoConfigUI>(harness, table);
    }
    const Ui_DeviceInfoConfigUI& form() const { return panel->form(); }

    PanelTest::PanelHarness harness;
    DeviceInfoItem* table = nullptr;
    DeviceInfoConfigUI* panel = nullptr;
};

// Two fields share a row, so field n sits in row n / 2, with its name in column 0 or 2 and its
// value one column further right. Hiding a field closes the gap instead of leaving an empty pair,
// and the text has to be kept by field, since its cell is given to another one.
TEST(DeviceInfoConfigUI, AHiddenFieldMovesTheLaterOnesUpAndComesBackWithItsText)
{
    DevicePanel device;
    ASSERT_NE(device.panel, nullptr);
    ASSERT_FALSE(device.form().deviceWgt->isHidden());
    // No cell has been pressed yet, so the panel shows the checklist and keeps the value editor
    // back.
    EXPECT_TRUE(device.form().unitCellWgt->isHidden());
    // Humidity is field 10: row 5, left pair.
    device.table->setUnitCellText(10, QStringLiteral("61 %"));
    ASSERT_EQ(fullText(device.table, 5, 0), DeviceInfoItem::fieldLabel(10));
    // click() toggles the box and sends its signals as a user's press would, so the whole way from
    // checklist through panel to table is exercised. The first click hides field 10, the second
    // one below shows it again.
    device.form().deviceWgt->fieldBox(10)->click();
    EXPECT_FALSE(device.table->visibleFields().at(10));
    // Field 11 moves from the right pair of row 5 to its left pair, 12 from row 6 left to row 5
    // right, and 13 from row 6 right to row 6 left.
    EXPECT_EQ(fullText(device.table, 5, 0), DeviceInfoItem::fieldLabel(11));
    EXPECT_EQ(fullText(device.table, 5, 2), DeviceInfoItem::fieldLabel(12));
    EXPECT_EQ(fullText(device.table, 6, 0), DeviceInfoItem::fieldLabel(13));
    device.form().deviceWgt->fieldBox(10)->click();
    EXPECT_EQ(fullText(device.table, 5, 0), DeviceInfoItem::fieldLabel(10));
    // The value cell held another field's text in the meantime, so this text can't have been left
    // over in the grid: it was written again from what is stored for field 10.
    EXPECT_EQ(fullText(device.table, 5, 1), QStringLiteral("61 %"));
    EXPECT_EQ(fullText(device.table, 5, 2), DeviceInfoItem::fieldLabel(11));
}

// Follows an edit through the panel: onTableCellSelected remembers the cell in the editor's
// cellRow and cellColumn, and signalEditFinished writes to that place. A value column also stores
// the text for its field, a name column changes the grid alone.
TEST(DeviceInfoConfigUI, APressedValueCellIsEditedAndStoredForItsSlot)
{
    DevicePanel device;
    UnitCellWidget* editor = device.form().unitCellWgt;
    // A name column is ignored.
    device.panel->onTableCellSelected(2, 2);
    EXPECT_TRUE(editor->isHidden());
    // The row is still -1, so no cell is remembered and the ignored press leaves no target for a
    // later edit.
    EXPECT_EQ(editor->cellRow, -1);

    // Slot 5 is row 2, right pair (2 * 2 + 1), so its value is in column 3 and its name in column
    // 2.
    device.table->setUnitCellText(5, QStringLiteral("7.5 A"));
    device.panel->onTableCellSelected(2, 3);
    EXPECT_FALSE(editor->isHidden());
    // The editor takes the place of the checklist and the picture selector, while the alignment
    // row stays in view for a pressed cell.
    EXPECT_TRUE(device.form().deviceWgt->isHidden());
    EXPECT_TRUE(device.form().relatedSelector->isHidden());
    EXPECT_FALSE(device.form().alignSettingWgt->isHidden());
    EXPECT_EQ(editor->title(), DeviceInfoItem::fieldLabel(5));
    EXPECT_EQ(editor->text(), QStringLiteral("7.5 A"));
    emit editor->signalEditFinished(QStringLiteral("12 A"));
    EXPECT_EQ(fullText(device.table, 2, 3), QStringLiteral("12 A"));
    // The second part of the stored pair is the value text. A later rebuild takes the value from
    // here, so a write to the grid alone would be lost.
    EXPECT_EQ(device.table->fieldTexts().at(5).second, QStringLiteral("12 A"));

    // A remembered name column: the grid cell is written, no field stored.
    const std::map<int, InfoTableItem::FieldText> before = device.table->fieldTexts();
    // The position is set by hand because a press on a name column is ignored and would not get it
    // into the editor. Row 1, column 2 is the name of field 3.
    editor->cellRow = 1;
    editor->cellColumn = 2;
    emit editor->signalEditFinished(QStringLiteral("Typed"));
    EXPECT_EQ(fullText(device.table, 1, 2), QStringLiteral("Typed"));
    // Comparing the whole map also rules out that the text landed under another field, such as
    // field 3 whose name cell was written.
    EXPECT_EQ(device.table->fieldTexts(), before);
    // Outside the grid nothing changes.
    editor->cellRow = 40;
    editor->cellColumn = 1;
    emit editor->signalEditFinished(QStringLiteral("Far"));
    // Row 40 would work out as slot 80. The unchanged map shows that no entry was added for it.
    EXPECT_EQ(device.table->fieldTexts(), before);
}

// Choosing another picture rebuilds the rows from that picture's data. A place typed by the user
// has to win over this, and it belongs to the table rather than to the picture that was linked
// while it was typed.
TEST(DeviceInfoConfigUI, ATypedPlaceSurvivesTheRebuildForAnotherPicture)
{
    DevicePanel device(2);
    const QList<RadiometricCellItem*> pictures = device.harness.pictures();
    ASSERT_EQ(device.form().relatedSelector->comboBox()->count(), 2);
    // Row 0, column 1 is the value of field 0, and this call makes it the target of the edit that
    // follows.
    device.panel->onTableCellSelected(0, 1);
    emit device.form().unitCellWgt->signalEditFinished(QStringLiteral("Hall 3, transformer T2"));
    emit device.form().relatedSelector->signalPicSelected(1);
    EXPECT_EQ(device.table->linkedCell(), pictures.at(1));
    // The choice is handed on to the page as well, so the table's link and the page's main picture
    // have to agree afterwards.
    EXPECT_EQ(device.harness.page()->mainPictureCell(), pictures.at(1));
    EXPECT_EQ(fullText(device.table, 0, 1), QStringLiteral("Hall 3, transformer T2"));
    // Going back to the first picture is a second rebuild, which shows that the text is not
    // dropped after being used once.
    emit device.form().relatedSelector->signalPicSelected(0);
    EXPECT_EQ(fullText(device.table, 0, 1), QStringLiteral("Hall 3, transformer T2"));
}

// Each slot casts cellItem to the device table before it works. With another kind of table behind
// the pointer it has to warn and return before it touches the panel's rows or the foreign cell.
TEST(DeviceInfoConfigUI, AForeignCellIsReportedAndLeftAlone)
{
    DevicePanel device;
    auto* other = new BiologyInfoItem(32);
    device.harness.place(other, 2);
    // The real cell is kept aside and put back before the checks, so the panel is whole again when
    // the harness is taken down.
    ReportCellItem* own = device.panel->cellItem;
    device.panel->cellItem = other;
    // The log starts after the set-up, just before the three slot calls, so the list below can be
    // compared exactly.
    TestLog::MessageLog warnings({QtWarningMsg});
    device.panel->onTableCellSelected(0, 1);
    device.panel->onButtonGrpToggled(3, false);
    // The refused selection left no position in the editor. Row 0, column 0 is set here because a
    // write there would show in the foreign table's first cell.
    device.form().unitCellWgt->cellRow = 0;
    device.form().unitCellWgt->cellColumn = 0;
    device.panel->onUnitCellEditFinished(QStringLiteral("x"));
    device.panel->cellItem = own;
    // One warning for each of the three calls; the next checks cover their possible effects in the
    // same order: editor shown, field 3 hidden, text written.
    EXPECT_EQ(warnings.lines(), (QStringList{"deviceItem is nullptr", "deviceItem is nullptr", "deviceItem is nullptr"}));
    EXPECT_TRUE(device.form().unitCellWgt->isHidden());
    EXPECT_TRUE(device.table->visibleFields().at(3));
    EXPECT_NE(fullText(other, 0, 0), QStringLiteral("x"));
}

// Unlike a typed device text, the biology text comes from the linked picture and is replaced with
// each choice. The second half checks the change to the text editor and back when the same panel
// is set again.
TEST(BiologyInfoConfigUI, AChosenPictureRefillsTheTextAndBecomesThePagesCurrentPicture)
{
    // Declared before the harness and so destroyed after it, which keeps the picture data
    // available for as long as the harness exists.
    InfoTableTest::PictureData data;
    PanelTest::PanelHarness harness(2);
    const QList<RadiometricCellItem*> pictures = harness.pictures();
    data.byCell[pictures.at(0)] = InfoTableTest::analysedPicture();
    // The two pictures get different texts, so the text in the cell tells which of them it was
    // filled from.
    data.byCell[pictures.at(0)].offlineText = QStringLiteral("Quercus robur, bark");
    data.byCell[pictures.at(1)] = InfoTableTest::analysedPicture();
    data.byCell[pictures.at(1)].offlineText = QStringLiteral("Fagus sylvatica, leaf");
    auto* table = new BiologyInfoItem(32);
    harness.place(table, 1);
    auto* panel = showPanelOf<BiologyInfoConfigUI>(harness, table);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->form().pRelatedPicSelectWidget->comboBox()->count(), 2);
    EXPECT_TRUE(panel->form().pTextEditWidget->isHidden());
    emit panel->form().pRelatedPicSelectWidget->signalPicSelected(1);
    EXPECT_EQ(table->linkedCell(), pictures.at(1));
    EXPECT_EQ(harness.page()->mainPictureCell(), pictures.at(1));
    EXPECT_EQ(fullText(table, 0, 0), QStringLiteral("Fagus sylvatica, leaf"));
    emit panel->form().pRelatedPicSelectWidget->signalPicSelected(0);
    EXPECT_EQ(fullText(table, 0, 0), QStringLiteral("Quercus robur, bark"));

    // A reported cell: only the text editor, with the cell's text; the edit is written.
    panel->onTableCellSelected(0, 0);
    EXPECT_FALSE(panel->form().pTextEditWidget->isHidden());
    // Here the alignment row goes too, whereas the device panel keeps it while a cell is edited.
    EXPECT_TRUE(panel->form().pAlignSettingWidget->isHidden());
    EXPECT_TRUE(panel->form().pRelatedPicSelectWidget->isHidden());
    emit panel->form().pTextEditWidget->signalEditFinished(QStringLiteral("Edited by hand"));
    EXPECT_EQ(fullText(table, 0, 0), QStringLiteral("Edited by hand"));
    // Selected again: the table's rows, the selection kept.
    harness.area()->setConfigUI(panel);
    EXPECT_TRUE(panel->form().pTextEditWidget->isHidden());
    EXPECT_FALSE(panel->form().pAlignSettingWidget->isHidden());
    // Setting the panel again brings back the table's rows but must not forget the pressed row.
    EXPECT_EQ(panel->selectedRow(), 0);
}

// The selector lists the pictures of the table's page. Without a page there are none, even though
// the harness has two, and a choice that arrives all the same must not link anything.
TEST(BiologyInfoConfigUI, WithoutAPageTheSelectorIsShownEmpty)
{
    PanelTest::PanelHarness harness(2);
    BiologyInfoItem table(32);
    auto* panel = showPanelOf<BiologyInfoConfigUI>(harness, &table);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->form().pRelatedPicSelectWidget->isHidden());
    EXPECT_EQ(panel->form().pRelatedPicSelectWidget->comboBox()->count(), 0);
    emit panel->form().pRelatedPicSelectWidget->signalPicSelected(0);
    EXPECT_EQ(table.linkedCell(), nullptr);
    // The table is declared after the harness and destroyed before it, so the area has to let go
    // of the panel first. Otherwise it would still show the panel of a table that is gone.
    harness.area()->setConfigUI(nullptr);
}

// An edit is meant for one cell and a font change for the whole table. Each is therefore checked
// over the full grid, where a write to the wrong cell or a skipped cell would show.
TEST(SummaryItemConfigUI, EditsOnlyThePressedCellAndSetsTheFontOfEveryCell)
{
    PanelTest::PanelHarness harness(0);
    auto* summary = new SummaryItem;
    harness.place(summary, 1);
    SummaryFixtures::Entries entries({{QStringLiteral("IR_0001.jpg"), 1700000000},
                                      {QStringLiteral("IR_0002.jpg"), 1700003600},
                                      {QStringLiteral("IR_0003.jpg"), 1700007200}});
    // The rows are made to fit before they are filled: three entries and the header row give the 4
    // rows asserted below.
    summary->fitRowCount(entries.pointers);
    summary->setSummaryRows(entries.pointers, false);
    ASSERT_EQ(summary->rowCount(), 4);
    auto* panel = showPanelOf<SummaryItemConfigUI>(harness, summary);
    ASSERT_NE(panel, nullptr);
    UnitCellWidget* editor = panel->form().unitCellWgt;
    EXPECT_TRUE(editor->isHidden());

    panel->onTableCellSelected(3, 2);
    EXPECT_FALSE(editor->isHidden());
    // The editor's title is the header text of the pressed column, so for cell (3, 2) it is read
    // from (0, 2).
    EXPECT_EQ(editor->title(), summary->cellData(0, 2, 0).toString());
    EXPECT_EQ(editor->text(), summary->cellData(3, 2, 0).toString());
    // A copy of all texts is taken before the edit. Afterwards just the entry for (3, 2) is
    // changed in it, so one comparison proves both the write and that the other cells were left
    // alone.
    QList<QStringList> before;
    for (int row = 0; row < summary->rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < summary->columnCount(); ++column)
            texts << fullText(summary, row, column);
        before << texts;
    }
    emit editor->signalEditFinished(QStringLiteral("Checked twice"));
    before[3][2] = QStringLiteral("Checked twice");
    for (int row = 0; row < summary->rowCount(); ++row) {
        for (int column = 0; column < summary->columnCount(); ++column)
            EXPECT_EQ(fullText(summary, row, column), before[row][column]) << row << "," << column;
    }
    // The header hides the editor.
    panel->onTableCellSelected(0, 1);
    EXPECT_TRUE(editor->isHidden());

    emit panel->form().pFontStyleWidget->signalFontChanged(FontChangeType::SizeChanged, 42);
    // The size is kept for the table as a whole and also set on each cell, header included, so
    // both places are checked.
    EXPECT_EQ(summary->tableTextSize(), 42);
    for (int row = 0; row < summary->rowCount(); ++row) {
        for (int column = 0; column < summary->columnCount(); ++column)
            EXPECT_EQ(summary->cellData(row, column, TableCellGrid::PixelSizeRole).toInt(), 42) << row << "," << column;
    }
}

// The refresh button has no effect of its own: it makes the page send signalUpdateSummaryItem,
// which a content page does not offer. The second half repeats the foreign cell check for the
// summary panel's slots.
TEST(SummaryItemConfigUI, RefreshAsksOnlyASummaryPageAndAForeignCellIsReported)
{
    SummaryPageItemObj page;
    QSignalSpy spy(&page, &SummaryPageItemObj::signalUpdateSummaryItem);
    auto* panel = qobject_cast<SummaryItemConfigUI*>(page.summaryItem->configUI());
    ASSERT_NE(panel, nullptr);
    panel->onRefresh();
    EXPECT_EQ(spy.count(), 1);
    ContentPageItemObj content;
    panel->page = &content;
    panel->onRefresh();
    // The real page is put back at once, as content lives on the stack and is destroyed before
    // page.
    panel->page = &page;
    // The spy counts from the start of the test, so 1 is still the first refresh and the second
    // added nothing.
    EXPECT_EQ(spy.count(), 1);

    DeviceInfoItem other(64);
    ReportCellItem* own = panel->cellItem;
    panel->cellItem = &other;
    TestLog::MessageLog warnings({QtWarningMsg});
    panel->onTableCellSelected(1, 1);
    panel->onUnitCellEditFinished(QStringLiteral("x"));
    panel->onAlignmentChanged(Qt::AlignRight);
    // The foreign table is destroyed before the page that holds the panel, so the pointer to it
    // must not stay behind.
    panel->cellItem = own;
    EXPECT_EQ(warnings.lines(), (QStringList{"pSummaryItem is nullptr", "pSummaryItem is nullptr", "pSummaryItem is nullptr"}));
    EXPECT_NE(other.hAlignment(), int(Qt::AlignRight));
}

} // namespace
