// The alignment, font and text rows: what the setters show (never emitting) and what each user
// choice emits, and the table panels' shared handlers that fill and apply them.
#include "app/ui/ExportReport/configUI/rows/colorselectionwidget.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/app/ui/ExportReport/configUI/panel_fixtures.h"
#include "tests/app/ui/ExportReport/textcells_fixture.h"
#include "tests/support/report/panelharness.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QListView>
#include <QSignalSpy>

namespace {

using namespace Tarvik;

// The checked button of the row, -1 for none.
int checkedButton(AlignSettingWidget& row)
{
    return row.buttonGroup()->checkedId();
}

// Button ids 0, 1 and 2 stand for the Qt flags AlignLeft (1), AlignHCenter (4) and AlignRight (2),
// so id order and flag order differ.
TEST(AlignSettingWidget, ShowsLeftCentreAndRightAndEmitsEveryClick)
{
    TextCellsTest::EnglishTexts english;
    // The tooltip checked at the end is the English wording, so the test stops here if the texts
    // did not load.
    ASSERT_TRUE(english.loaded);
    AlignSettingWidget row;
    QSignalSpy spy(&row, &AlignSettingWidget::signalAlignmentChanged);
    // The whole value has to match: 0x81 contains the AlignLeft bit and still checks no button.
    // The second {2, 2} checks a button again, so that 0x81 has to clear a checked one instead of
    // finding the row already empty.
    const struct
    {
        int alignment;
        int button;
    } cases[] = {{1, 0}, {4, 1}, {2, 2}, {0, -1}, {2, 2}, {0x81, -1}, {Qt::AlignLeft | Qt::AlignTop, -1}};
    for (const auto& c : cases) {
        row.setAlignment(c.alignment);
        EXPECT_EQ(checkedButton(row), c.button) << c.alignment;
    }
    EXPECT_EQ(spy.count(), 0);

    // Indexed by button id: clicking button 1 must emit 4, not 1 or 2.
    const int emitted[] = {1, 4, 2};
    for (int id = 0; id < 3; ++id) {
        row.buttonGroup()->button(id)->click();
        // The assertion guards takeFirst, which needs a non-empty list. takeFirst also empties the
        // spy, so each pass counts from zero.
        ASSERT_EQ(spy.count(), 1) << id;
        EXPECT_EQ(spy.takeFirst().at(0).toInt(), emitted[id]);
    }
    // The checked button again emits again.
    row.buttonGroup()->button(2)->click();
    // Button 2 stayed checked after the last pass, so this click changes no selection; the row has
    // to report the click itself.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.takeFirst().at(0).toInt(), 2);
    EXPECT_EQ(row.buttonGroup()->button(0)->toolTip(), QStringLiteral("Align left"));
}

TEST(ColorSelectionWidget, SwatchesEmitTheirColourAndTheHeaderGoesBack)
{
    TextCellsTest::EnglishTexts english;
    ASSERT_TRUE(english.loaded);
    ColorSelectionWidget row;
    auto* box = row.findChild<QComboBox*>(QStringLiteral("fontColorComobBox"));
    ASSERT_NE(box, nullptr);
    // Row 0 is the heading and rows 1 to 10 are the swatches. The row numbers below rely on this
    // layout: 2 is black, 4 is red.
    ASSERT_EQ(box->count(), 11);
    QSignalSpy spy(&row, &ColorSelectionWidget::signalsCurrentColorChanged);

    // Red at half alpha is the red swatch; a colour off the list changes nothing.
    row.setCurrentColor(QColor(255, 0, 0, 128));
    EXPECT_EQ(box->currentIndex(), 4);
    row.setCurrentColor(QColor(254, 0, 0));
    EXPECT_EQ(box->currentIndex(), 4);
    row.setCurrentColor(Qt::black);
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(spy.count(), 0);

    // The header before any choice goes back to the row shown before it, emitting nothing.
    box->setCurrentIndex(0);
    // Row 2 came from setCurrentColor, not from a choice, so the setter must also update the row
    // that the heading returns to.
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(spy.count(), 0);

    // Changing the index on the box itself counts as a user's choice and emits, whereas the same
    // kind of change made through setCurrentColor stays silent.
    box->setCurrentIndex(7);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.takeFirst().at(0).value<QColor>(), QColor(0x7E, 0xD2, 0x33));
    box->setCurrentIndex(0);
    // The row to return to has moved on with the choice: 7 now, no longer the 2 of the first
    // return.
    EXPECT_EQ(box->currentIndex(), 7);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Standard colours"));
}

TEST(FontStyleWidget, SettersShowWithoutEmittingAndEachChoiceEmitsOnce)
{
    FontStyleWidget row;
    QSignalSpy spy(&row, &FontStyleWidget::signalFontChanged);
    QComboBox* sizes = row.sizeWidget()->comboBox();
    QComboBox* bold = row.boldWidget()->comboBox();

    row.setFontSize(42);
    EXPECT_EQ(sizes->currentIndex(), 2);
    // 40 is not among the sizes 148, 85, 42 and 32. It is not rounded to the nearest one; the box
    // stays on the entry for 42.
    row.setFontSize(40);
    EXPECT_EQ(sizes->currentIndex(), 2);
    row.setFontSize(148);
    EXPECT_EQ(sizes->currentIndex(), 0);
    row.setFontBold(true);
    EXPECT_EQ(bold->currentIndex(), 1);
    row.setFontBold(false);
    EXPECT_EQ(bold->currentIndex(), 0);
    row.setFontColor(QColor(0xFF0072C6));
    EXPECT_EQ(row.colorWidget()->currentRow(), 9);
    // One spy covers the size, weight and colour setters together, since all three report through
    // signalFontChanged.
    EXPECT_EQ(spy.count(), 0);

    // The four sizes and their preview fonts.
    const int sizesInPixels[] = {148, 85, 42, 32};
    const int previewPoints[] = {42, 24, 12, 9};
    for (int i = 0; i < 4; ++i) {
        // SizeRole carries the pixel size that a choice emits, FontRole the font of the entry in
        // the list: entry 2 stands for 42 pixels and is previewed in 12 points.
        EXPECT_EQ(sizes->itemData(i, FontSizeWidget::SizeRole).toInt(), sizesInPixels[i]) << i;
        EXPECT_EQ(sizes->itemData(i, Qt::FontRole).value<QFont>().pointSize(), previewPoints[i]) << i;
    }

    // Each index differs from the one the setters left (0 for size, 0 for bold, 9 for colour). A
    // combo box reports only a real change of index, so choosing the current entry would emit
    // nothing.
    sizes->setCurrentIndex(3);
    bold->setCurrentIndex(1);
    row.colorWidget()->findChild<QComboBox*>(QStringLiteral("fontColorComobBox"))->setCurrentIndex(4);
    ASSERT_EQ(spy.count(), 3);
    // The first argument tells how to read the second: a pixel size for SizeChanged, a bool for
    // BoldChanged, a QColor for ColorChanged.
    EXPECT_EQ(spy.at(0).at(0).value<FontChangeType>(), FontChangeType::SizeChanged);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 32);
    EXPECT_EQ(spy.at(1).at(0).value<FontChangeType>(), FontChangeType::BoldChanged);
    EXPECT_TRUE(spy.at(1).at(1).toBool());
    EXPECT_EQ(spy.at(2).at(0).value<FontChangeType>(), FontChangeType::ColorChanged);
    EXPECT_EQ(spy.at(2).at(1).value<QColor>(), QColor(Qt::red));

    auto* list = qobject_cast<QListView*>(bold->view());
    ASSERT_NE(list, nullptr);
    // Hiding is a state of the list view alone. The entry stays in the model, so bold keeps index
    // 1 while the regular entry is hidden.
    row.setRegularHidden(true);
    EXPECT_TRUE(list->isRowHidden(0));
    EXPECT_FALSE(list->isRowHidden(1));
    row.setRegularHidden(false);
    EXPECT_FALSE(list->isRowHidden(0));
}

TEST(TextRows, SettersDoNotEmitAndFinishedEditsEmitTheText)
{
    TextCellsTest::EnglishTexts english;
    ASSERT_TRUE(english.loaded);
    UnitCellWidget unit;
    EXPECT_EQ(unit.cellRow, -1);
    EXPECT_EQ(unit.cellColumn, -1);
    QSignalSpy unitSpy(&unit, &UnitCellWidget::signalEditFinished);
    unit.setTitle(QStringLiteral("Place"));
    unit.setText(QStringLiteral("Hall 3"));
    EXPECT_EQ(unit.title(), QStringLiteral("Place"));
    EXPECT_EQ(unit.text(), QStringLiteral("Hall 3"));
    EXPECT_EQ(unitSpy.count(), 0);
    // Raising the line edit's own signal stands for Return or a loss of focus, so the test needs
    // neither a shown window nor key events.
    emit unit.lineEdit()->editingFinished();
    ASSERT_EQ(unitSpy.count(), 1);
    EXPECT_EQ(unitSpy.at(0).at(0).toString(), QStringLiteral("Hall 3"));
    EXPECT_EQ(unit.lineEdit()->placeholderText(), QStringLiteral("Please enter"));

    TitleEditWidget title;
    QSignalSpy titleSpy(&title, &TitleEditWidget::signalEditingFinished);
    title.setText(QStringLiteral("Readings"));
    EXPECT_EQ(titleSpy.count(), 0);
    emit title.lineEdit()->editingFinished();
    ASSERT_EQ(titleSpy.count(), 1);
    EXPECT_EQ(titleSpy.at(0).at(0).toString(), QStringLiteral("Readings"));

    // The content editor emits when it loses the focus, also with the text unchanged.
    TextEditWidget content;
    QSignalSpy contentSpy(&content, &TextEditWidget::signalEditFinished);
    content.setText(QStringLiteral("Line one\nLine two"));
    EXPECT_EQ(contentSpy.count(), 0);
    EXPECT_EQ(content.textEdit()->textEditType(), 1);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    // sendEvent delivers at once and does not take ownership, which is why the event can live on
    // the stack and the spy can be read on the next line.
    QApplication::sendEvent(content.textEdit(), &focusOut);
    ASSERT_EQ(contentSpy.count(), 1);
    EXPECT_EQ(contentSpy.at(0).at(0).toString(), QStringLiteral("Line one\nLine two"));
}

TEST(ConfigUIForTable, SharedHandlersFillTheRowsFromTheTableAndApplyTheChoices)
{
    PanelTest::PanelHarness harness(0);
    TableUnitItem* table = PanelTest::newTestTable();
    harness.place(table, 1);
    // The format is set before the panel is shown, because showing it fills the rows. Each value
    // belongs to an entry other than the first (1, 1, 1 and 8), so a row left on its first entry
    // would be noticed.
    table->setHAlignment(Qt::AlignHCenter);
    table->setTableTextSize(85);
    table->setTableTextBold(true);
    table->setTableTextColor(QColor(0xFF00B3F6));
    PanelTest::TestTablePanel* panel = PanelTest::tablePanelOf(table);
    harness.area()->setConfigUI(panel);

    EXPECT_EQ(panel->alignRow->buttonGroup()->checkedId(), 1);
    EXPECT_EQ(panel->fontRow->sizeWidget()->comboBox()->currentIndex(), 1);
    EXPECT_EQ(panel->fontRow->boldWidget()->comboBox()->currentIndex(), 1);
    EXPECT_EQ(panel->fontRow->colorWidget()->currentRow(), 8);
    EXPECT_EQ(panel->sizeRow->reportCell(), table);
    // Filling reached none of the slots: the table is as it was.
    EXPECT_EQ(table->hAlignment(), int(Qt::AlignHCenter));
    EXPECT_EQ(table->tableTextSize(), 85);

    panel->alignRow->buttonGroup()->button(2)->click();
    EXPECT_EQ(table->hAlignment(), int(Qt::AlignRight));
    panel->fontRow->sizeWidget()->comboBox()->setCurrentIndex(2);
    EXPECT_EQ(table->tableTextSize(), 42);
    // The new size has to reach the grid's cells too, not just the value the table reports.
    EXPECT_EQ(table->grid()->cellAt(0, 0)->pixelSize(), 42);
    panel->fontRow->boldWidget()->comboBox()->setCurrentIndex(0);
    EXPECT_FALSE(table->tableTextBold());
    panel->fontRow->colorWidget()->findChild<QComboBox*>(QStringLiteral("fontColorComobBox"))->setCurrentIndex(4);
    EXPECT_EQ(table->tableTextColor(), QColor(Qt::red));
}

} // namespace

// The opened colour list shows its two rows, the heading and the ten swatches side by side,
// in a popup of their height: every swatch in sight, no empty band below them.
TEST(ColorSelectionWidget, ThePopupIsAsHighAsItsTwoRows)
{
    QWidget host;
    host.resize(240, 60);
    // The row is declared after its parent, so it is destroyed first and leaves the host's child
    // list. In the opposite order the host would delete a stack object.
    ColorSelectionWidget row(&host);
    row.resize(237, 24);
    host.show();
    auto* combo = row.findChild<QComboBox*>(QStringLiteral("fontColorComobBox"));
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    QListView* list = row.listView();
    // The list sits inside the combo box's popup container; window() yields that top-level widget.
    QWidget* popup = list->window();
    ASSERT_TRUE(popup->isVisible());
    int bottom = 0;
    for (int r = 0; r < list->model()->rowCount(); ++r) {
        const QRect swatch = list->visualRect(list->model()->index(r, 0));
        // visualRect is in viewport coordinates, so it can be compared with the viewport's
        // rectangle directly.
        EXPECT_TRUE(list->viewport()->rect().contains(swatch)) << "row " << r << " is out of sight";
        bottom = std::max(bottom, swatch.bottom());
    }
    // The swatches stand in one row below the heading.
    EXPECT_EQ(list->visualRect(list->model()->index(1, 0)).top(), list->visualRect(list->model()->index(10, 0)).top());
    // QRect::bottom() is the last pixel row inside the rectangle, hence the - 1: with a viewport
    // 60 high and a lowest swatch ending at 55, 59 - 55 leaves 4 pixels, just allowed at a spacing
    // of 2.
    const int below = list->viewport()->height() - 1 - bottom;
    EXPECT_LE(below, 2 * list->spacing()) << "an empty band of " << below << " pixels below the swatches (popup "
                                          << popup->height() << " high)";
    combo->hidePopup();
}
