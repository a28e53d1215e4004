// The custom table and cover table panels: the count fields and their limits, table and cell
// modes, the binding of a cell to nothing, a document property or a picture property, writes
// guarded by the table's extent, and the binding selector filled once per form.
#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/configUI/panels/customtableconfigui.h"
#include "app/ui/ExportReport/configUI/rows/alignsettingwidget.h"
#include "app/ui/ExportReport/configUI/rows/cascadecombobox.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/reportCell/coverpagetableitem.h"
#include "app/ui/ExportReport/reportCell/customcellgrid.h"
#include "app/ui/ExportReport/reportCell/customcellitem.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/app/ui/ExportReport/configUI/panels_tables/table_panel_data.h"
#include "tests/app/ui/ExportReport/configUI/panels_tables/table_panel_fixtures.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QIntValidator>
#include <QListView>
#include <QStandardItem>
#include <QStandardItemModel>

namespace {

using namespace Tarvik;
using TablePanelTest::addDocumentProperty;
using TablePanelTest::showPanelOf;

// Finds a property by its key among the top rows of the document model. The key is looked for on a
// row's second child, so rows with fewer than two children are skipped, and null is returned when
// no row matches.
QStandardItem* valueLeafOf(QStandardItemModel* model, const QString& key)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem* top = model->item(row);
        if (top->rowCount() > 1 && top->child(1)->data(PropertyDataRole) == key)
            return top->child(1);
    }
    return nullptr;
}

// A cell without text data gives an empty string, so callers cannot tell it from a cell whose text
// was emptied.
QString cellText(const CustomTableItem* table, int row, int column)
{
    return table->cellData(row, column, CustomCellGrid::TextRole).toString();
}

// Tells whether the first entry of the bold selector is hidden, by asking the list inside the
// combo box. A view that is not a QListView counts as not hidden.
bool regularHidden(FontStyleWidget* font)
{
    auto* list = qobject_cast<QListView*>(font->boldWidget()->comboBox()->view());
    return list && list->isRowHidden(0);
}

// Setting the text from code does not count as a finished edit, so the signal the panel waits for
// is sent by hand, with the same text.
void finishEdit(BrixControl::CLineEdit* edit, const QString& text)
{
    edit->setText(text);
    emit edit->SignalEditingFinished(text);
}

// A 3 by 2 table placed on a page with its panel open. The harness is declared first, so it is
// built before the table and the panel and destroyed after this struct's other members; the two
// raw pointers are not deleted here.
struct CustomPanel
{
    explicit CustomPanel(int pictures = 1) : harness(pictures)
    {
        // The document properties are added before the panel is shown, so they are already there
        // when it first reads the model.
        QStandardItemModel* documents = harness.propertyModel()->documentModel();
        addDocumentProperty(documents, QStringLiteral("Z-Customer"), QStringLiteral("Customer"),
                            QStringLiteral("Northgrid Utilities"));
        addDocumentProperty(documents, QStringLiteral("Z-Site"), QStringLiteral("Site"),
                            QStringLiteral("Substation 7"));
        table = new CustomTableItem(3, 2, 32, 1);
        // The table has to be on the page before its panel is asked for in the next step.
        harness.place(table, 1);
        panel = showPanelOf<CustomTableConfigUI>(harness, table);
    }
    // Usable only once the constructor has set the panel. Tests that want to fail cleanly on a
    // missing panel assert it first.
    const Ui_CustomTableConfigUI& form() const { return panel->form(); }

    PanelTest::PanelHarness harness;
    CustomTableItem* table = nullptr;
    CustomTableConfigUI* panel = nullptr;
};

TEST(CustomTableConfigUI, TheCountFieldsKeepTheTableWithinTwentyRowsAndTenColumns)
{
    CustomPanel custom;
    ASSERT_NE(custom.panel, nullptr);
    EXPECT_EQ(custom.form().lineEdit_row->text(), QStringLiteral("3"));
    EXPECT_EQ(custom.form().lineEdit_col->text(), QStringLiteral("2"));
    // The validator alone would let numbers up to 99 through. The limits of 20 and 10 are applied
    // when the edit is finished, so 25 passes the validator and becomes 20.
    EXPECT_EQ(custom.panel->rowColumnValidator()->top(), 99);
    EXPECT_EQ(custom.form().lineEdit_row->validator(), custom.panel->rowColumnValidator());

    finishEdit(custom.form().lineEdit_row, QStringLiteral("25"));
    // The corrected number is written back into the field, so field and table agree.
    EXPECT_EQ(custom.form().lineEdit_row->text(), QStringLiteral("20"));
    EXPECT_EQ(custom.table->rowCount(), 20);
    finishEdit(custom.form().lineEdit_col, QStringLiteral("12"));
    EXPECT_EQ(custom.form().lineEdit_col->text(), QStringLiteral("10"));
    EXPECT_EQ(custom.table->columnCount(), 10);
    finishEdit(custom.form().lineEdit_row, QStringLiteral("4"));
    // A smaller number takes rows away again, from 20 down to 4.
    EXPECT_EQ(custom.table->rowCount(), 4);

    // 0 columns: every row goes (the emptied grid counts no columns either).
    finishEdit(custom.form().lineEdit_col, QStringLiteral("0"));
    EXPECT_EQ(custom.table->rowCount(), 0);
    EXPECT_EQ(custom.form().lineEdit_row->text(), QStringLiteral("0"));
    EXPECT_EQ(custom.form().lineEdit_col->text(), QStringLiteral("0"));

    // The editor's commands: an emptied table shows 0 in both fields.
    custom.panel->showColumnCount(3);
    // The row count comes second and must leave the 3 already shown for the columns standing.
    custom.panel->showRowCount(2);
    EXPECT_EQ(custom.form().lineEdit_col->text(), QStringLiteral("3"));
    // A row count of 0 clears the column field too, although no column count was sent.
    custom.panel->showRowCount(0);
    EXPECT_EQ(custom.form().lineEdit_row->text(), QStringLiteral("0"));
    EXPECT_EQ(custom.form().lineEdit_col->text(), QStringLiteral("0"));
    custom.panel->showColumnCount(4);
    custom.panel->showColumnCount(0);
    EXPECT_EQ(custom.form().lineEdit_row->text(), QStringLiteral("0"));
}

TEST(CustomTableConfigUI, TheTitleCellHidesTheBindingAndAnOrdinaryCellShowsItAgain)
{
    CustomPanel custom;
    // A freshly opened panel is in table mode, where there is no cell to bind.
    EXPECT_TRUE(custom.form().relevancyPropertyWidget->isHidden());
    EXPECT_TRUE(custom.form().propertyWidget->isHidden());
    EXPECT_TRUE(custom.form().relatedSelector->isHidden());
    custom.panel->onTableCellSelected(1, 0);
    EXPECT_FALSE(custom.form().relevancyPropertyWidget->isHidden());
    EXPECT_FALSE(regularHidden(custom.form().pFontStyleWidget));
    // The pair -1, -1 stands for the title cell, which has no place in the grid and so no binding.
    custom.panel->onTableCellSelected(-1, -1);
    EXPECT_TRUE(custom.form().relevancyPropertyWidget->isHidden());
    EXPECT_TRUE(custom.form().propertyWidget->isHidden());
    EXPECT_TRUE(regularHidden(custom.form().pFontStyleWidget));
    // Selecting the title leaves the remembered position alone: it is still row 1 from the
    // ordinary cell chosen before.
    EXPECT_EQ(custom.panel->selectedRow(), 1);
    custom.panel->onTableCellSelected(2, 1);
    EXPECT_FALSE(custom.form().relevancyPropertyWidget->isHidden());
    EXPECT_FALSE(regularHidden(custom.form().pFontStyleWidget));
    EXPECT_EQ(custom.panel->selectedRow(), 2);
    EXPECT_EQ(custom.panel->selectedColumn(), 1);
    // The title row follows its box.
    const bool titleShown = custom.table->isTitleVisible();
    // The starting state is read and not assumed, so the two clicks below check a round trip
    // whichever way the title begins.
    EXPECT_EQ(custom.form().checkBox_title->isChecked(), titleShown);
    custom.form().checkBox_title->click();
    EXPECT_EQ(custom.table->isTitleVisible(), !titleShown);
    custom.form().checkBox_title->click();
    EXPECT_EQ(custom.table->isTitleVisible(), titleShown);
    // Alignment goes to the whole table, also in cell mode.
    custom.form().alignSettingWgt->buttonGroup()->button(2)->click();
    EXPECT_EQ(custom.table->alignment(), int(Qt::AlignRight));
    // Cell 2, 1 is the selected one, so finding the alignment at 0, 0 shows that it was not
    // written to the selection only.
    EXPECT_EQ(custom.table->cellData(0, 0, CustomCellGrid::AlignmentRole).toInt(), int(Qt::AlignRight));
}

TEST(CustomTableConfigUI, ADocumentBindingTakesTheStoredPropertyAndNoneEmptiesTheText)
{
    CustomPanel custom;
    // The key is stored while the binding type is still 0, so the cell counts as unbound and keeps
    // its typed text until the type changes.
    custom.table->setCellData(1, 0, QStringLiteral("Z-Site"), CustomCellGrid::DocumentKeyRole);
    custom.table->setCellData(1, 0, QStringLiteral("typed"), CustomCellGrid::TextRole);
    custom.panel->onTableCellSelected(1, 0);
    EXPECT_TRUE(custom.form().propertyWidget->isHidden());
    // Changing the index acts like a user's choice: type 1, a document property, is written to the
    // cell, the stored key is looked up, and "typed" gives way to the property's value.
    custom.form().relevancyPropertyWidget->comboBox()->setCurrentIndex(1);
    EXPECT_EQ(custom.table->cellData(1, 0, CustomCellGrid::RelevancyTypeRole).toInt(), 1);
    EXPECT_EQ(custom.form().docPropertywidget->text(), QStringLiteral("Substation 7"));
    EXPECT_EQ(cellText(custom.table, 1, 0), QStringLiteral("Substation 7"));
    EXPECT_FALSE(custom.form().propertyWidget->isHidden());
    EXPECT_FALSE(custom.form().docPropertywidget->isHidden());
    EXPECT_TRUE(custom.form().radioPropertywidget->isHidden());

    // Another property chosen in the cascade: its identifier and text.
    QStandardItem* customer = valueLeafOf(custom.harness.propertyModel()->documentModel(), "Z-Customer");
    ASSERT_NE(customer, nullptr);
    // Stands in for a choice in the cascade. The cell must take both its key and its text from the
    // item at this index.
    emit custom.form().docPropertywidget->signalPropertySelectFinshed(customer->index(), QString());
    EXPECT_EQ(custom.table->cellData(1, 0, CustomCellGrid::DocumentKeyRole).toString(), QStringLiteral("Z-Customer"));
    EXPECT_EQ(cellText(custom.table, 1, 0), QStringLiteral("Northgrid Utilities"));

    // Selected again later: the cell's type is shown without a write.
    custom.panel->onTableCellSelected(0, 0);
    // Leaving the cell and coming back makes the panel read it again, so the selector shows the
    // type stored in the table and not its own last state.
    custom.panel->onTableCellSelected(1, 0);
    EXPECT_EQ(custom.form().relevancyPropertyWidget->currentIndex(), 1);
    // Index 0 means no binding: the text that came from the property is removed and the property
    // rows are hidden.
    custom.form().relevancyPropertyWidget->comboBox()->setCurrentIndex(0);
    EXPECT_EQ(cellText(custom.table, 1, 0), QString());
    EXPECT_TRUE(custom.form().propertyWidget->isHidden());
}

TEST(CustomTableConfigUI, APictureBindingAdoptsThePagesCurrentPictureAndKeepsIt)
{
    // Two pictures are needed here, because with one the adopted picture could not be told from
    // the first in the list.
    CustomPanel custom(2);
    const QList<RadiometricCellItem*> pictures = custom.harness.pictures();
    // The second picture is made current, so an index of 1 below can only come from following the
    // page and not from a default of 0.
    custom.harness.page()->setMainPictureCell(pictures.at(1));
    CustomCellItem* cell = custom.table->grid()->cellAt(0, 1);
    ASSERT_EQ(cell->linkedCell(), nullptr);
    // Type 2, a picture property, is written straight to the table. The cell is therefore still
    // unlinked when it is selected, and it is the selection that links it.
    custom.table->setCellData(0, 1, 2, CustomCellGrid::RelevancyTypeRole);
    custom.panel->onTableCellSelected(0, 1);
    EXPECT_EQ(cell->linkedCell(), pictures.at(1));
    EXPECT_EQ(custom.form().relatedSelector->comboBox()->currentIndex(), 1);
    EXPECT_FALSE(custom.form().relatedSelector->isHidden());
    EXPECT_FALSE(custom.form().radioPropertywidget->isHidden());
    EXPECT_TRUE(custom.form().docPropertywidget->isHidden());
    // Another current picture later: the cell keeps its own.
    custom.harness.page()->setMainPictureCell(pictures.at(0));
    // A detour over another cell, so that the picture cell is really read again. Only a cell
    // without a link adopts the page's picture.
    custom.panel->onTableCellSelected(1, 1);
    custom.panel->onTableCellSelected(0, 1);
    EXPECT_EQ(cell->linkedCell(), pictures.at(1));
    EXPECT_EQ(custom.form().relatedSelector->comboBox()->currentIndex(), 1);
    // Choosing a picture links the cell and makes it the page's current picture.
    emit custom.form().relatedSelector->signalPicSelected(0);
    // The choice works in both directions: the cell's link changes, and the page follows it.
    EXPECT_EQ(cell->linkedCell(), pictures.at(0));
    EXPECT_EQ(custom.harness.page()->mainPictureCell(), pictures.at(0));
}

// The panel remembers a position while the table can shrink underneath it. Each write has to
// compare that position with the table's present extent.
TEST(CustomTableConfigUI, WritesUnderASelectionOutsideTheTableDoNothing)
{
    CustomPanel custom;
    custom.panel->onTableCellSelected(2, 1);
    // Only row 0 is left, while the panel still has row 2 selected.
    custom.table->setRowCount(1);
    custom.form().relevancyPropertyWidget->comboBox()->setCurrentIndex(1);
    QStandardItem* customer = valueLeafOf(custom.harness.propertyModel()->documentModel(), "Z-Customer");
    emit custom.form().docPropertywidget->signalPropertySelectFinshed(customer->index(), QString());
    // The late write must not make the table grow to reach the old position.
    EXPECT_EQ(custom.table->rowCount(), 1);
    for (int column = 0; column < custom.table->columnCount(); ++column) {
        // The remaining row is checked as well, so a write moved to the nearest valid row would
        // also be caught.
        EXPECT_EQ(custom.table->cellData(0, column, CustomCellGrid::RelevancyTypeRole).toInt(), 0);
        EXPECT_EQ(cellText(custom.table, 0, column), QString());
    }
    // A related picture chosen now links no cell.
    RadiometricCellItem* picture = custom.harness.pictures().at(0);
    emit custom.form().relatedSelector->signalPicSelected(0);
    EXPECT_EQ(custom.harness.page()->mainPictureCell(), picture);
    for (int column = 0; column < custom.table->columnCount(); ++column)
        EXPECT_EQ(custom.table->grid()->cellAt(0, column)->linkedCell(), nullptr);
    // The panel's own rows still follow.
    EXPECT_FALSE(custom.form().propertyWidget->isHidden());
}

TEST(CustomTableConfigUI, SelectedAgainTheTableKeepsItsModeAndShowsItsCounts)
{
    CustomPanel custom;
    custom.panel->onTableCellSelected(0, 0);
    // The counts are changed directly on the table, past the panel, so its fields have to be read
    // anew when the table is selected again.
    custom.table->setRowCount(5);
    custom.table->setColumnCount(4);
    custom.harness.area()->setConfigUI(custom.panel);
    // Cell mode survives the table being selected again; the cover table panel below goes back to
    // table mode instead.
    EXPECT_FALSE(custom.form().relevancyPropertyWidget->isHidden());
    EXPECT_EQ(custom.form().lineEdit_row->text(), QStringLiteral("5"));
    EXPECT_EQ(custom.form().lineEdit_col->text(), QStringLiteral("4"));
    // The entries are none, document property and picture property. A second fill that appended
    // its entries would give 6.
    EXPECT_EQ(custom.form().relevancyPropertyWidget->comboBox()->count(), 3);
}

// The cover page counterpart of the struct above, on a page without pictures. The property model
// can be withdrawn to test the panel without it.
struct CoverPanel
{
    explicit CoverPanel(bool withModel = true)
    {
        addDocumentProperty(harness.propertyModel()->documentModel(), QStringLiteral("Z-Inspector"),
                            QStringLiteral("Inspector"), QStringLiteral("R. Varga"));
        addDocumentProperty(harness.propertyModel()->documentModel(), QStringLiteral("Z-Date"),
                            QStringLiteral("Date"), QStringLiteral("2026-03-14"));
        // Withdrawn before the table and the panel are created, so the panel does not meet the
        // model even on its first fill.
        if (!withModel)
            harness.unregisterPropertyModel();
        table = new CoverPageTableItem;
        harness.place(table, 1);
        panel = showPanelOf<CoverPageTableConfigUI>(harness, table);
    }
    const Ui_CoverPageTableConfigUI& form() const { return panel->form(); }

    PanelTest::PanelHarness harness{0};
    CoverPageTableItem* table = nullptr;
    CoverPageTableConfigUI* panel = nullptr;
};

TEST(CoverPageTableConfigUI, AnOrdinaryCellShowsItsAlignmentAndTheTableAgainReturnsToTableMode)
{
    CoverPanel cover;
    ASSERT_NE(cover.panel, nullptr);
    // Written to the table before the cell is selected, so the checked button below must come from
    // the panel reading the cell.
    cover.table->setCellAlignment(1, 1, Qt::AlignRight);
    // The size fields belong to table mode. They are hidden for a cell and come back when the
    // table itself is selected.
    EXPECT_FALSE(cover.form().pWidthHeightSettingWidget->isHidden());
    cover.panel->onTableCellSelected(1, 1);
    EXPECT_TRUE(cover.form().pWidthHeightSettingWidget->isHidden());
    // Button 2 is the right alignment, as in the custom table's panel.
    EXPECT_TRUE(cover.form().pAlignSettingWidget->buttonGroup()->button(2)->isChecked());
    EXPECT_FALSE(cover.form().relevancyPropertyWidget->isHidden());
    cover.panel->onTableCellSelected(-1, -1);
    EXPECT_TRUE(cover.form().relevancyPropertyWidget->isHidden());
    EXPECT_TRUE(cover.form().propertyWidget->isHidden());
    EXPECT_TRUE(regularHidden(cover.form().pFontStyleWidget));
    // Giving the same panel to the area again is what selecting the table does, and here it ends
    // cell mode.
    cover.harness.area()->setConfigUI(cover.panel);
    EXPECT_FALSE(cover.form().pWidthHeightSettingWidget->isHidden());
    EXPECT_TRUE(cover.form().relevancyPropertyWidget->isHidden());
    // Neither the title nor the return to table mode overwrites the remembered row, so the mode
    // cannot be told from the row number.
    EXPECT_EQ(cover.panel->selectedRow(), 1);
    // Filled at every read, the selector still offers exactly none and document property.
    cover.panel->refreshUi();
    cover.panel->refreshUi();
    // An appending fill would have left more than 2 entries after the repeated reads.
    EXPECT_EQ(cover.form().relevancyPropertyWidget->comboBox()->count(), 2);
}

TEST(CoverPageTableConfigUI, ABoundCellShowsItsPropertyAnotherIsWrittenAndNoneEmptiesIt)
{
    CoverPanel cover;
    // The type and the key are both written before the selection, so the panel finds a cell that
    // is already bound and only has to show it.
    cover.table->setCellData(2, 1, 1, CustomCellGrid::RelevancyTypeRole);
    cover.table->setCellData(2, 1, QStringLiteral("Z-Date"), CustomCellGrid::DocumentKeyRole);
    cover.panel->onTableCellSelected(2, 1);
    // The field shows the property's value, looked up through the key, and not the key itself.
    EXPECT_EQ(cover.form().docPropertywidget->text(), QStringLiteral("2026-03-14"));
    EXPECT_EQ(cover.form().relevancyPropertyWidget->currentIndex(), 1);
    EXPECT_FALSE(cover.form().propertyWidget->isHidden());
    QStandardItem* inspector = valueLeafOf(cover.harness.propertyModel()->documentModel(), "Z-Inspector");
    // The lookup gives null for an unknown key, so it is checked before the item's index is used.
    ASSERT_NE(inspector, nullptr);
    emit cover.form().docPropertywidget->signalPropertySelectFinshed(inspector->index(), QString());
    EXPECT_EQ(cover.table->cellData(2, 1, CustomCellGrid::DocumentKeyRole).toString(), QStringLiteral("Z-Inspector"));
    EXPECT_EQ(cellText(cover.table, 2, 1), QStringLiteral("R. Varga"));
    cover.form().relevancyPropertyWidget->comboBox()->setCurrentIndex(0);
    EXPECT_EQ(cellText(cover.table, 2, 1), QString());
    // Choosing none resets the stored type as well as the text, so the cell is unbound when it is
    // next read.
    EXPECT_EQ(cover.table->cellData(2, 1, CustomCellGrid::RelevancyTypeRole).toInt(), 0);
    EXPECT_TRUE(cover.form().propertyWidget->isHidden());
}

TEST(CoverPageTableConfigUI, WithoutThePropertyModelTheFillEndsAfterTheFontRow)
{
    // The properties were still added to the harness's model; only its registration is gone when
    // the panel looks for it.
    CoverPanel cover(false);
    ASSERT_NE(cover.panel, nullptr);
    EXPECT_EQ(cover.form().relevancyPropertyWidget->comboBox()->count(), 0);
    // Table mode would normally hide this row. It is still shown because the fill stops before the
    // step that hides it, just as the selector stays empty and the cascade gets no model.
    EXPECT_FALSE(cover.form().relevancyPropertyWidget->isHidden());
    EXPECT_EQ(cover.form().docPropertywidget->model(), nullptr);
    // The size fields are visible even though the fill ended early.
    EXPECT_FALSE(cover.form().pWidthHeightSettingWidget->isHidden());
}

} // namespace
