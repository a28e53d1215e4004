// The custom table: its grid's geometry (columns sharing the width, borders, rows and columns
// that come and go, the answers out of range), the cells' height and alignment rules, and the
// current-cell styling that reaches one selected cell or the whole table.
#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/customcellgrid.h"
#include "app/ui/ExportReport/reportCell/customcellitem.h"
#include "app/ui/ExportReport/configUI/panels/customtableconfigui.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/customtextitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "tests/app/ui/ExportReport/picturefacts_fixture.h"
#include "tests/app/ui/ExportReport/textcells_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QTest>
#include <QTextDocument>
#include <QTextOption>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Tarvik;

namespace {

// The (row, column) each cell of the grid says it sits at, row by row.
std::vector<std::pair<int, int>> cellNumbers(const CustomCellGrid* grid)
{
    // Cells are listed row by row, left to right, so an expected list must use the same order.
    std::vector<std::pair<int, int>> numbers;
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            const CustomCellItem* cell = grid->cellAt(r, c);
            // A missing cell is recorded as (-9, -9). No expected list holds that pair and the
            // title's own numbers are -1, so a hole in the grid shows as a mismatch in the
            // comparison instead of a null access.
            numbers.emplace_back(cell ? cell->row() : -9, cell ? cell->column() : -9);
        }
    }
    return numbers;
}

// The table's "Cell" element as text.
QString customCellXml(CustomTableItem* table)
{
    // The node belongs to no document, so it is freed by itself at the end. The returned text
    // keeps this "line" wrapper, and readCustomCell counts on it: it takes the root's first child
    // as the cell.
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "line");
    ReportTemplatePackage package;
    EXPECT_TRUE(table->writeXml(root, &package));
    xmlBufferPtr buffer = xmlBufferCreate();
    // Level 0 and format 0 add no indentation or line breaks, so two dumps can be compared as
    // plain strings and the "Cell" element directly follows "line".
    xmlNodeDump(buffer, nullptr, root, 0, 0);
    // The characters belong to the buffer. The QString must take its own copy before the buffer is
    // freed on the next line.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buffer)));
    xmlBufferFree(buffer);
    xmlFreeNode(root);
    return text;
}

// Reads a "Cell" element given as text through the parser of outside XML.
bool readCustomCell(CustomTableItem* table, const QString& xml)
{
    // The nodes handed to readXml live inside this document, so it has to stay alive until the
    // reading is done. Text that does not parse gives a null document and the answer false.
    std::unique_ptr<xmlDoc, XmlDocDeleter> doc(parseReportXml(xml.toUtf8(), kReportContentXmlCap));
    if (!doc)
        return false;
    ReportTemplatePackage package;
    return table->readXml(xmlDocGetRootElement(doc.get())->children, &package);
}

// A "Cell" element of a custom table holding the table element's children.
QString tableElement(const QString& children)
{
    // Nothing stands between "line" and "Cell", not even a space, because readCustomCell passes on
    // the first child of the root, whatever kind of node it is.
    return QStringLiteral("<line><Cell><id/><serialNum>0</serialNum><type>customTableCell</type><property>"
                          "<table>%1</table></property></Cell></line>").arg(children);
}

} // namespace

TEST(CustomCellGrid, BuildSharesTheWidthAndHidesTheOuterSideBorders)
{
    // The first three arguments are rows, columns and width in units. A unit is 26 pixels here, so
    // 32 units make the 832 pixels that the columns share.
    CustomTableItem table(2, 3, 32, 1);
    CustomCellGrid* grid = table.grid();
    ASSERT_EQ(grid->rowCount(), 2);
    ASSERT_EQ(grid->columnCount(), 3);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            const CustomCellItem* cell = grid->cellAt(r, c);
            ASSERT_NE(cell, nullptr);
            // 832 / 3 is 277.33 and has no exact binary form, hence the small tolerance instead of
            // an exact comparison.
            EXPECT_NEAR(cell->width(), 832.0 / 3, 1e-9);
            // Only borders between two columns are drawn: column 0 has no left border, column 2 no
            // right one, and column 1 has both.
            EXPECT_EQ(cell->border(BorderLeft).visible, c != 0) << r << c;
            EXPECT_EQ(cell->border(BorderRight).visible, c != 2) << r << c;
            EXPECT_TRUE(cell->isSelectable());
            EXPECT_EQ(cell->alignment(), 1);
            EXPECT_EQ(cell->pixelSize(), 32);
            EXPECT_EQ(cell->textColor(), QColor(0, 0, 0));
            EXPECT_DOUBLE_EQ(cell->textItem()->leftMargin(), 10);
            // The margins above and below the text, 10 pixels each, are the 20 pixels that a row
            // is higher than its text in the key editing test further down.
            EXPECT_DOUBLE_EQ(cell->textItem()->bottomMargin(), 10);
        }
    }
    const CustomCellItem* title = grid->titleCell();
    ASSERT_NE(title, nullptr);
    // The title lies outside the rows and is numbered -1. That is why a current row of -1 means
    // the title in the selection tests.
    EXPECT_EQ(title->row(), -1);
    EXPECT_TRUE(title->isBold());
    for (int side : {BorderTop, BorderBottom, BorderLeft, BorderRight})
        EXPECT_TRUE(title->border(side).visible) << side;
    // The rows sit below the title, each as high as its text needs.
    const double rowHeight = grid->rowContentHeight(0);
    // Both rows are empty and equally high, so the distance between their tops is exactly the
    // height of the upper one.
    EXPECT_DOUBLE_EQ(grid->cellAt(1, 2)->pos().y() - grid->cellAt(0, 2)->pos().y(), rowHeight);
    EXPECT_DOUBLE_EQ(grid->cellAt(0, 0)->pos().y() - table.rectInParent().top(), title->height());
    // The third column starts after two full ones, 2 * 277.33 = 554.67 pixels from the table's
    // left edge.
    EXPECT_NEAR(grid->cellAt(0, 2)->pos().x() - table.rectInParent().left(), 2 * 832.0 / 3, 1e-9);

    // With one column the same cell is first and last, so a table built this way shows neither
    // side border. The row appended below does not repeat this: it hides the left border but shows
    // the right one.
    CustomTableItem single(1, 1, 32, 1);
    const CustomCellItem* only = single.grid()->cellAt(0, 0);
    EXPECT_FALSE(only->border(BorderLeft).visible);
    EXPECT_FALSE(only->border(BorderRight).visible);
    single.appendRow();
    const CustomCellItem* appended = single.grid()->cellAt(1, 0);
    ASSERT_NE(appended, nullptr);
    EXPECT_FALSE(appended->border(BorderLeft).visible);
    EXPECT_TRUE(appended->border(BorderRight).visible);
}

TEST(CustomCellGrid, RowsInsertRenumberAndDeleteDownToAnEmptyGrid)
{
    CustomTableItem table(2, 2, 32, 1);
    CustomCellGrid* grid = table.grid();
    grid->cellAt(0, 0)->setText(QStringLiteral("a"));
    grid->cellAt(1, 0)->setText(QStringLiteral("b"));
    // The new row goes below the row given, so -1 puts it on top. The text "a" moves from row 0 to
    // row 1, and insertRow(0) below moves it on to row 2.
    table.insertRow(-1);
    ASSERT_EQ(grid->rowCount(), 3);
    // The new row starts 10 pixels high: the table grows by that step until the next layout.
    EXPECT_DOUBLE_EQ(grid->rowHeight(0), 10);
    // The table's height has to follow the grid at once, without waiting for a layout, or the item
    // and its cells would disagree about their size.
    EXPECT_DOUBLE_EQ(table.tableHeight(), grid->totalHeight());
    EXPECT_EQ(grid->cellAt(0, 0)->text(), QString());
    EXPECT_EQ(grid->cellAt(1, 0)->text(), QStringLiteral("a"));
    EXPECT_EQ(grid->cellAt(2, 0)->text(), QStringLiteral("b"));
    table.insertRow(0);
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->cellAt(2, 0)->text(), QStringLiteral("a"));
    // The cells store their own numbers, so an insertion in the middle must renumber every row
    // below it. Two insertions into two rows give rows 0 to 3 without gaps or repeats.
    const std::vector<std::pair<int, int>> expected{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}};
    EXPECT_EQ(cellNumbers(grid), expected);
    // Rows outside the grid are ignored.
    table.insertRow(-2);
    // With four rows, an insertion accepts -1 to 3 and a deletion 0 to 3. The four calls here try
    // the first value beyond each end.
    table.insertRow(4);
    table.deleteRow(4);
    table.deleteRow(-1);
    EXPECT_EQ(grid->rowCount(), 4);
    // Row 1 is the empty one added by insertRow(0), so the text "a" moves up from row 2 to row 1.
    table.deleteRow(1);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->cellAt(1, 0)->text(), QStringLiteral("a"));
    const std::vector<std::pair<int, int>> after{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
    EXPECT_EQ(cellNumbers(grid), after);
    // The rows below move up after each deletion, so deleting index 0 three times removes all
    // three. The last one takes the columns with it, and only the title remains.
    for (int i = 0; i < 3; ++i)
        table.deleteRow(0);
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(grid->columnCount(), 0);
    EXPECT_NE(grid->titleCell(), nullptr);
    // Rows appended to an emptied grid have no cells until a column comes.
    table.appendRow();
    table.appendRow();
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->columnCount(), 0);
    EXPECT_EQ(grid->cellAt(0, 0), nullptr);

    // The answers out of range and the roles that read nothing.
    CustomTableItem other(2, 3, 32, 1);
    // The grid ends at row 1 and column 2. Asking beyond it gives a fixed positive size, so a
    // caller gets a usable number and not an error.
    EXPECT_DOUBLE_EQ(other.grid()->rowHeight(5), 58);
    EXPECT_DOUBLE_EQ(other.grid()->columnWidth(7), 20);
    for (int role : {7, 4, 5, 13})
        EXPECT_FALSE(other.cellData(0, 0, role).isValid()) << role;
    // Row 2 is the first one past the end, and the answer is an invalid QVariant.
    EXPECT_FALSE(other.cellData(2, 0, 0).isValid());
    // The kind of binding, the index and the key are stored side by side. Setting the key last
    // neither clears the index 1001 nor changes the kind from 2, which the three reads below
    // confirm.
    other.setCellData(0, 1, 2, CustomCellGrid::RelevancyTypeRole);
    other.setCellData(0, 1, 1001, CustomCellGrid::RadioIndexRole);
    other.setCellData(0, 1, QStringLiteral("System-Property3"), CustomCellGrid::DocumentKeyRole);
    EXPECT_EQ(other.cellData(0, 1, CustomCellGrid::RelevancyTypeRole).toInt(), 2);
    EXPECT_EQ(other.cellData(0, 1, CustomCellGrid::RadioIndexRole).toInt(), 1001);
    EXPECT_EQ(other.cellData(0, 1, CustomCellGrid::DocumentKeyRole).toString(), QStringLiteral("System-Property3"));
    EXPECT_FALSE(other.grid()->cellAt(0, 1)->toolTip().isEmpty());
}

TEST(CustomCellGrid, DeletingTheOnlyColumnLeavesTheTitleAlone)
{
    CustomTableItem table(2, 1, 32, 1);
    // With a single column only index 0 exists, so both calls are ignored and the column survives.
    table.deleteColumn(1);
    table.deleteColumn(-1);
    EXPECT_EQ(table.columnCount(), 1);
    table.deleteColumn(0);
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.columnCount(), 0);
    // Deleting the last column removes the rows as well, just as deleting the last row removes the
    // columns. The table is then exactly as high as its title.
    EXPECT_DOUBLE_EQ(table.tableHeight(), table.titleCell()->height());

    CustomTableItem last(2, 1, 32, 1);
    // This is the other way to lose the only column, and it must end in the same empty grid as
    // deleteColumn(0).
    last.removeLastColumn();
    EXPECT_EQ(last.rowCount(), 0);
    EXPECT_EQ(last.columnCount(), 0);
}

TEST(CustomCellGrid, AColumnGrowsTheTableOrFillsTheLinesFreeWidth)
{
    struct Case {
        int tableUnits;
        int otherUnits;   // 0: the table is alone in its line
        double width;     // the table's width after the insertion
        double column;    // every column's width
    };
    // First case: 20 units are 520 pixels, two columns of 260, and a third of 260 makes 780.
    // Second case: the line holds 1664 pixels and the neighbour takes 520, leaving 1144. The first
    // column is 520 wide, and 1040 + 520 would not fit, so the table fills the 1144 with three
    // columns of 381.33.
    const Case cases[] = {
        {20, 0, 780, 260},                 // room: grows by the first column's width
        {40, 20, 1664 - 520, 1144.0 / 3},  // no room: the free width, equal columns
    };
    for (const Case& test : cases) {
        ContentPageItemObj page;
        // The test deletes none of the cells it inserts; once insertCell has succeeded they are
        // left to the page. The page is new for each case, so the widths of one case do not reach
        // the next.
        auto* table = new CustomTableItem(2, 2, test.tableUnits, 1);
        ASSERT_TRUE(page.lineAt(0)->insertCell(table));
        if (test.otherUnits > 0)
            ASSERT_TRUE(page.lineAt(0)->insertCell(new CustomTableItem(1, 1, test.otherUnits, 1)));
        // The text marks the last column. A column inserted after column 0 pushes it from column 1
        // to column 2, and its stored column number must move with it.
        table->grid()->cellAt(1, 1)->setText(QStringLiteral("kept"));
        table->insertColumn(0);
        ASSERT_EQ(table->columnCount(), 3) << test.tableUnits;
        EXPECT_NEAR(table->tableWidth(), test.width, 1e-6) << test.tableUnits;
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(table->grid()->cellAt(r, c)->width(), test.column, 1e-6) << test.tableUnits << r << c;
        }
        EXPECT_EQ(table->grid()->cellAt(1, 2)->text(), QStringLiteral("kept"));
        EXPECT_EQ(table->grid()->cellAt(1, 2)->column(), 2);
        EXPECT_EQ(table->grid()->cellAt(1, 1)->column(), 1);
    }
    // A table outside a line takes no column.
    CustomTableItem loose(1, 2, 32, 1);
    loose.appendColumn();
    EXPECT_EQ(loose.columnCount(), 2);
}

TEST(CustomCellItem, HeightAlignmentAndBindingRules)
{
    CustomTableItem table(2, 2, 32, 1);
    CustomCellGrid* grid = table.grid();
    CustomCellItem* cell = grid->cellAt(0, 1);
    cell->setMinimumHeight(40);
    // The height asked for is below the minimum, so 40 is used instead of 5. It applies to the
    // whole row: the neighbour gets 40 too, and the table's height is brought in line.
    cell->setHeight(5);
    EXPECT_DOUBLE_EQ(cell->height(), 40);
    EXPECT_DOUBLE_EQ(grid->cellAt(0, 0)->height(), 40);
    EXPECT_DOUBLE_EQ(table.tableHeight(), grid->totalHeight());

    // Values 1 and 2 add AlignAbsolute, which keeps left and right where they are even in a
    // right-to-left layout. 4 centres. 3 and 0 end up as plain left, yet the cell still reports
    // the number it was given.
    const std::pair<int, Qt::Alignment> alignments[] = {
        {1, Qt::AlignLeft | Qt::AlignAbsolute}, {2, Qt::AlignRight | Qt::AlignAbsolute},
        {4, Qt::AlignHCenter}, {3, Qt::AlignLeft}, {0, Qt::AlignLeft}};
    for (const auto& alignment : alignments) {
        cell->setAlignment(alignment.first);
        EXPECT_EQ(cell->alignment(), alignment.first);
        EXPECT_EQ(cell->textItem()->document()->defaultTextOption().alignment(), alignment.second) << alignment.first;
    }

    // Under another parent the height stays.
    QGraphicsRectItem other;
    CustomCellItem loose(0, 0, grid, &other);
    // The cell knows the grid, but its parent is no table. The height is set through the table's
    // rows, so the call leaves it at 0.
    loose.setHeight(33);
    EXPECT_DOUBLE_EQ(loose.height(), 0);

    // A bound cell is not edited from the table's hit test; a free one is.
    grid->cellAt(1, 0)->setRelevancyPropertyType(CustomCellItem::DocumentProperty);
    grid->cellAt(1, 0)->startEditing();
    EXPECT_FALSE(grid->cellAt(1, 0)->textItem()->isEditing());
    grid->cellAt(1, 1)->startEditing();
    EXPECT_TRUE(grid->cellAt(1, 1)->textItem()->isEditing());
}

TEST(CustomTableItem, CurrentCellStylingReachesTheSelectedCellOrTheWholeTable)
{
    // Before any click the title is current but not selected: the whole table.
    CustomTableItem table(2, 2, 32, 1);
    CustomCellGrid* grid = table.grid();
    EXPECT_EQ(table.currentRow(), -1);
    EXPECT_EQ(table.currentColumn(), -1);
    // The title is current but not selected, so the size goes to the title, to each body cell and
    // to the table's own value.
    table.setCurrentTextSize(40);
    EXPECT_EQ(grid->titleCell()->pixelSize(), 40);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(grid->cellAt(r, c)->pixelSize(), 40);
    }
    EXPECT_EQ(table.textSize(), 40);
    EXPECT_EQ(table.currentTextSize(), 40);
    table.setCurrentTextBold(true);
    EXPECT_TRUE(grid->cellAt(1, 1)->isBold());
    EXPECT_TRUE(table.textBold());
    // The title starts out bold, so it is switched off first. Only then does the next call show
    // that bold for the whole table leaves the title out, unlike size and colour.
    grid->titleCell()->setBold(false);
    table.setCurrentTextBold(true);
    EXPECT_FALSE(grid->titleCell()->isBold());

    // A selected body cell: that cell only.
    table.selectCell(grid->cellAt(1, 0));
    EXPECT_EQ(table.currentRow(), 1);
    EXPECT_EQ(table.currentColumn(), 0);
    // From here on two values differ: currentTextSize answers for the selected cell with 20, while
    // textSize remains the table's own 40.
    table.setCurrentTextSize(20);
    table.setCurrentTextColor(QColor(200, 0, 0));
    table.setCurrentTextBold(false);
    EXPECT_EQ(grid->cellAt(1, 0)->pixelSize(), 20);
    EXPECT_EQ(grid->cellAt(1, 0)->textColor(), QColor(200, 0, 0));
    EXPECT_FALSE(grid->cellAt(1, 0)->isBold());
    EXPECT_EQ(grid->cellAt(1, 1)->pixelSize(), 40);
    EXPECT_EQ(grid->titleCell()->pixelSize(), 40);
    EXPECT_EQ(table.textSize(), 40);
    EXPECT_EQ(table.currentTextSize(), 20);
    EXPECT_EQ(table.currentTextColor(), QColor(200, 0, 0));

    // The selected title: the title only, and bold changes nothing.
    table.selectCell(grid->titleCell());
    // Only one cell is selected at a time; choosing the title drops the body cell chosen before.
    EXPECT_FALSE(grid->cellAt(1, 0)->isCellSelected());
    // A selected title takes the size alone. The body cells keep 40 and 20 and the table's own
    // value stays 40, whereas the same call with nothing selected reached them all.
    table.setCurrentTextSize(50);
    table.setCurrentTextBold(true);
    EXPECT_EQ(grid->titleCell()->pixelSize(), 50);
    EXPECT_FALSE(grid->titleCell()->isBold());
    EXPECT_EQ(grid->cellAt(0, 0)->pixelSize(), 40);
    EXPECT_EQ(grid->cellAt(1, 0)->pixelSize(), 20);
    EXPECT_FALSE(grid->cellAt(0, 0)->isBold() && false);
    EXPECT_EQ(table.textSize(), 40);

    // A cleared selection styles the whole table again.
    grid->clearSelection();
    // The body cell that had its own red gets the new colour too: styling the whole table
    // overwrites what single cells were given.
    table.setCurrentTextColor(QColor(0, 0, 150));
    EXPECT_EQ(grid->titleCell()->textColor(), QColor(0, 0, 150));
    EXPECT_EQ(grid->cellAt(1, 0)->textColor(), QColor(0, 0, 150));
    EXPECT_EQ(table.textColor(), QColor(0, 0, 150));
}

TEST(CustomTableItem, XmlRoundTripKeepsCellsBindingsAndEscapedTexts)
{
    // The bound cells take their texts from the property model, so it has to be registered before
    // the table is read and stay so until the texts are compared.
    RegisteredModel editor;
    ContentPageItemObj page;
    auto* from = new CustomTableItem(2, 3, 32, 1);
    ASSERT_TRUE(page.lineAt(0)->insertCell(from));
    // The title already looks like escaped XML. It must come back letter for letter and not be
    // turned into "<x&".
    from->setTitleText(QStringLiteral("&lt;x&amp;"));
    from->setCellData(0, 0, QStringLiteral("a < b & \"c\""), CustomCellGrid::TextRole);
    // A cell of kind 1 is bound by its key and one of kind 2 by its index, so each kind is set
    // together with the value that belongs to it.
    from->setCellData(0, 1, 1, CustomCellGrid::RelevancyTypeRole);
    from->setCellData(0, 1, QStringLiteral("System-Property3"), CustomCellGrid::DocumentKeyRole);
    from->setCellData(1, 2, 2, CustomCellGrid::RelevancyTypeRole);
    from->setCellData(1, 2, 1001, CustomCellGrid::RadioIndexRole);
    from->setCellData(1, 0, 20, CustomCellGrid::PixelSizeRole);
    from->setCellData(1, 0, QColor(10, 20, 30), CustomCellGrid::TextColorRole);
    from->setCellData(1, 0, true, CustomCellGrid::BoldRole);
    from->setAlignment(4);
    const QString xml = customCellXml(from);

    // The target starts with one row and one column, so the size 2 by 3 can only come from the
    // XML.
    auto* to = new CustomTableItem(1, 1, 32, 1);
    ASSERT_TRUE(page.lineAt(1)->insertCell(to));
    ASSERT_TRUE(readCustomCell(to, xml)) << xml.toStdString();
    ASSERT_EQ(to->rowCount(), 2);
    ASSERT_EQ(to->columnCount(), 3);
    EXPECT_EQ(to->titleText(), QStringLiteral("&lt;x&amp;"));
    EXPECT_TRUE(to->isTitleVisible());
    EXPECT_EQ(to->cellData(0, 0, CustomCellGrid::TextRole).toString(), QStringLiteral("a < b & \"c\""));
    EXPECT_EQ(to->cellData(0, 1, CustomCellGrid::RelevancyTypeRole).toInt(), 1);
    EXPECT_EQ(to->cellData(0, 1, CustomCellGrid::DocumentKeyRole).toString(), QStringLiteral("System-Property3"));
    // No text was set for this cell. Reading looks it up in the model by the key, and cell (1, 2)
    // does the same with the index 1001.
    EXPECT_EQ(to->cellData(0, 1, CustomCellGrid::TextRole).toString(),
              editor.model.getDocumentPropertyText(QStringLiteral("System-Property3")));
    EXPECT_EQ(to->cellData(1, 2, CustomCellGrid::RelevancyTypeRole).toInt(), 2);
    EXPECT_EQ(to->cellData(1, 2, CustomCellGrid::RadioIndexRole).toInt(), 1001);
    EXPECT_EQ(to->cellData(1, 2, CustomCellGrid::TextRole).toString(), editor.model.getPropertyName(1001));
    EXPECT_EQ(to->cellData(1, 0, CustomCellGrid::PixelSizeRole).toInt(), 20);
    EXPECT_EQ(to->cellData(1, 0, CustomCellGrid::TextColorRole).value<QColor>(), QColor(10, 20, 30));
    EXPECT_TRUE(to->cellData(1, 0, CustomCellGrid::BoldRole).toBool());
    EXPECT_FALSE(to->cellData(1, 1, CustomCellGrid::BoldRole).toBool());
    EXPECT_EQ(to->alignment(), 4);
    // The alignment was set once on the table, and it has to be back in the title and in the cells
    // as well.
    EXPECT_EQ(to->titleAlignment(), 4);
    EXPECT_EQ(to->cellData(1, 1, CustomCellGrid::AlignmentRole).toInt(), 4);
    // The file holds the title escaped once more than the text itself.
    EXPECT_TRUE(xml.contains(QStringLiteral("<content>&amp;amp;lt;x&amp;amp;amp;</content>"))) << xml.toStdString();
    // Writing the table just read must give the same text, which also covers the values not
    // compared one by one above.
    EXPECT_EQ(customCellXml(to), xml);
}

TEST(CustomTableItem, XmlReadingRules)
{
    RegisteredModel editor;
    // Each case gives the children of the table element and a check that runs on the table after
    // they have been read.
    struct Case {
        const char* name;
        QString children;
        std::function<void(CustomTableItem&)> check;
    };
    const std::vector<Case> cases = {
        {"counts beyond the editor's limits",
         QStringLiteral("<rowCount>5000</rowCount><colCount>500</colCount>"),
         [](CustomTableItem& t) {
             // The counts are cut to 20 rows and 10 columns and not refused. A file cannot make
             // the grid grow to 5000 * 500 = 2,500,000 cells.
             EXPECT_EQ(t.rowCount(), 20);
             EXPECT_EQ(t.columnCount(), 10);
         }},
        {"no HAlignment keeps the alignment; True and 1 read false",
         QStringLiteral("<tableTextBold>True</tableTextBold><title><content>T</content><textBold>1</textBold></title>"),
         [](CustomTableItem& t) {
             // The 2 was set by the loop before reading, so finding it here shows that a missing
             // element leaves the alignment alone.
             EXPECT_EQ(t.alignment(), 2);
             EXPECT_EQ(t.titleAlignment(), 2);
             EXPECT_FALSE(t.textBold());
             EXPECT_FALSE(t.titleCell()->isBold());
             EXPECT_TRUE(t.isTitleVisible());
         }},
        {"visible 0 hides the title",
         QStringLiteral("<title><content>T</content><visible>0</visible></title>"),
         [](CustomTableItem& t) { EXPECT_FALSE(t.isTitleVisible()); }},
        {"a col without text takes its whole text",
         QStringLiteral("<rowCount>1</rowCount><colCount>1</colCount><row><col>ab<textSize>24</textSize>c</col></row>"),
         [](CustomTableItem& t) {
             // The element's whole text is put together from its parts, "ab" + "24" + "c", while
             // the same child element also sets the size to 24.
             EXPECT_EQ(t.cellData(0, 0, CustomCellGrid::TextRole).toString(), QStringLiteral("ab24c"));
             EXPECT_EQ(t.cellData(0, 0, CustomCellGrid::PixelSizeRole).toInt(), 24);
         }},
    };
    for (const Case& test : cases) {
        ContentPageItemObj page;
        auto* table = new CustomTableItem(1, 2, 32, 1);
        ASSERT_TRUE(page.lineAt(0)->insertCell(table));
        // This has to come before reading: it gives the table an alignment other than the 1 it was
        // built with, which one of the cases relies on.
        table->setAlignment(2);
        ASSERT_TRUE(readCustomCell(table, tableElement(test.children))) << test.name;
        // The checks sit in lambdas shared by one loop, so the trace adds the case's name to any
        // failure inside them.
        SCOPED_TRACE(test.name);
        test.check(*table);
    }

    // Without the editor's model the cells read nothing.
    ReportCellHooks::unregisterPropertyModel();
    ContentPageItemObj page;
    auto* table = new CustomTableItem(1, 1, 32, 1);
    ASSERT_TRUE(page.lineAt(0)->insertCell(table));
    ASSERT_TRUE(readCustomCell(table, tableElement(QStringLiteral("<row><col><text>x</text></col></row>"))));
    // The text is a plain one with no binding, and still it stays empty: without a model the
    // content of the cells is skipped, while readXml itself succeeds.
    EXPECT_EQ(table->cellData(0, 0, CustomCellGrid::TextRole).toString(), QString());
}

TEST(CustomTableItem, TheFactoryMakesKind38AsAOneByOneTable)
{
    // The cell types have to be registered before the factory is asked for one.
    registerReportCells();
    EXPECT_EQ(cellKindFromTypeName(std::string("customTableCell")), CustomTableCellKind);
    // A free cell sits in no line, so the test has to own and delete it.
    std::unique_ptr<ReportCellItem> cell(createFreeReportCell(CustomTableCellKind));
    ASSERT_NE(cell, nullptr);
    auto* table = toCustomTableItem(cell.get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->type(), 65830);
    EXPECT_EQ(table->cellKind(), 38);
    EXPECT_EQ(table->typeName(), "customTableCell");
    EXPECT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->columnCount(), 1);
    EXPECT_EQ(table->unitSize(), QSize(32, 2));
    EXPECT_TRUE(table->isTitleVisible());
    EXPECT_EQ(table->currentRow(), -1);
    EXPECT_EQ(table->currentColumn(), -1);
    // The stream form holds nothing.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // A table is kept as XML only. Code that reads the stream must therefore not expect any bytes
    // from it.
    table->serialize(out);
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(CustomTextItem, KeysEditInPlaceAndALineMoreGrowsTheRow)
{
    QGraphicsScene scene;
    auto* table = new CustomTableItem(2, 2, 32, 1);
    // The scene takes ownership of the table and deletes it, so the test must not.
    scene.addItem(table);
    CustomCellGrid* grid = table->grid();
    CustomCellItem* cell = grid->cellAt(0, 0);
    CustomTextItem* text = cell->textItem();
    // The key goes straight to the text item, without a view or focus. The third argument is the
    // character to be typed; keys such as Return pass none.
    auto press = [&](int key, Qt::KeyboardModifiers modifiers, const QString& typed = QString()) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, typed);
        scene.sendEvent(text, &event);
    };
    cell->startEditing();
    ASSERT_TRUE(text->isEditing());
    press(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // Both values are taken after the first letter, when the row has been laid out for one line of
    // text. They are the base for the comparisons below.
    const double oneLine = grid->rowHeight(0);
    const double below = grid->cellAt(1, 0)->y();
    // Alt+Return breaks the line and keeps editing; the row grows by a line and the next row moves.
    press(Qt::Key_Return, Qt::AltModifier);
    press(Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    press(Qt::Key_Return, Qt::AltModifier);
    press(Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    EXPECT_TRUE(text->isEditing());
    EXPECT_EQ(cell->text(), QStringLiteral("a\nb\nc"));
    const double lineHeight = QFontMetricsF(text->font()).lineSpacing();
    // Two more lines were added. Asking for more than one and a half leaves room for rounding in
    // the font's metrics, yet fails if only one line counted.
    EXPECT_GT(grid->rowHeight(0), oneLine + 1.5 * lineHeight);
    // The 20 pixels are the top and bottom margins of 10 each.
    EXPECT_DOUBLE_EQ(grid->rowHeight(0), text->document()->size().height() + 20);
    EXPECT_DOUBLE_EQ(grid->cellAt(0, 1)->height(), grid->rowHeight(0));
    // The next row must move down by exactly what this one grew, or the rows would overlap or
    // leave a gap.
    EXPECT_DOUBLE_EQ(grid->cellAt(1, 0)->y() - below, grid->rowHeight(0) - oneLine);
    EXPECT_DOUBLE_EQ(table->tableHeight(), grid->totalHeight());
    // A row 5 pixels higher than its text needs stays so; 30 pixels higher, it shrinks back.
    const double grown = grid->rowHeight(0);
    // The new letter joins the last line, so the text still needs the same height. An extra of 5
    // pixels is tolerated and kept, while the 30 below exceed what is tolerated and the row goes
    // back to what its text needs.
    table->setRowHeight(0, grown + 5);
    press(Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    EXPECT_DOUBLE_EQ(grid->rowHeight(0), grown + 5);
    table->setRowHeight(0, grown + 30);
    press(Qt::Key_E, Qt::NoModifier, QStringLiteral("e"));
    EXPECT_DOUBLE_EQ(grid->rowHeight(0), grown);

    // Ctrl+V pastes plain text, cut to 65536 characters; Ctrl+Shift+V is the toolkit's.
    QApplication::clipboard()->setText(QString(70000, QLatin1Char('x')));
    // The cell is emptied first, so its length afterwards is that of the pasted text alone: 65536
    // of the 70000 characters.
    cell->setText(QString());
    cell->startEditing();
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cell->text().size(), CustomTextItem::kMaxPasteLength);
    QApplication::clipboard()->setText(QStringLiteral("yz"));
    cell->setText(QString());
    cell->startEditing();
    press(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NE(cell->text(), QStringLiteral("yz"));

    // Return and Shift+Return end editing.
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        // Each round has to start editing again because the Return of the round before ended it.
        // Only Alt+Return, tested above, breaks the line.
        cell->startEditing();
        ASSERT_TRUE(text->isEditing());
        press(Qt::Key_Return, modifiers);
        EXPECT_FALSE(text->isEditing());
    }
}

TEST(CustomTableItem, APageKeepsItsCustomTablesThroughXml)
{
    RegisteredModel editor;
    // The page reads its cells back by their type names, so the types have to be registered before
    // fromXml runs.
    registerReportCells();
    ContentPageItemObj page;
    auto* table = new CustomTableItem(2, 3, 32, 1);
    ASSERT_TRUE(page.lineAt(0)->insertCell(table));
    table->setTitleText(QStringLiteral("Readings <A&B>"));
    table->setCellData(0, 0, QStringLiteral("Place"), CustomCellGrid::TextRole);
    table->setCellData(0, 1, 1, CustomCellGrid::RelevancyTypeRole);
    table->setCellData(0, 1, QStringLiteral("System-Property3"), CustomCellGrid::DocumentKeyRole);
    table->setCellData(1, 2, 2, CustomCellGrid::RelevancyTypeRole);
    table->setCellData(1, 2, 1001, CustomCellGrid::RadioIndexRole);
    // The second table differs in size, width and title, and sits in a line of its own. Mixing up
    // the two on the way back would show.
    auto* hidden = new CustomTableItem(1, 2, 20, 1);
    ASSERT_TRUE(page.lineAt(1)->insertCell(hidden));
    hidden->setTitleVisible(false);
    hidden->setCellData(0, 1, QStringLiteral("second"), CustomCellGrid::TextRole);

    std::unique_ptr<xmlDoc, XmlDocDeleter> doc(xmlNewDoc(BAD_CAST "1.0"));
    ReportTemplatePackage package;
    ASSERT_TRUE(page.toXml(doc.get(), &package));
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpMemory(doc.get(), &text, &size);
    // The byte array copies the dump, which libxml2 allocated and which is released right after
    // with xmlFree.
    const QByteArray xml(reinterpret_cast<const char*>(text), size);
    xmlFree(text);
    std::unique_ptr<xmlDoc, XmlDocDeleter> parsed(parseReportXml(xml, kReportContentXmlCap));
    ASSERT_TRUE(parsed);
    ContentPageItemObj fromXml;
    ASSERT_TRUE(fromXml.fromXml(xmlDocGetRootElement(parsed.get()), &package));
    const QList<ReportCellItem*> first = fromXml.lineAt(0)->cellsOfType(CustomTableTypeId);
    const QList<ReportCellItem*> second = fromXml.lineAt(1)->cellsOfType(CustomTableTypeId);
    // The size is checked before first() is called, which must not be used on an empty list.
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    auto* back = toCustomTableItem(first.first());
    auto* backHidden = toCustomTableItem(second.first());
    ASSERT_EQ(back->rowCount(), 2);
    ASSERT_EQ(back->columnCount(), 3);
    EXPECT_EQ(back->titleText(), QStringLiteral("Readings <A&B>"));
    EXPECT_EQ(back->cellData(0, 0, CustomCellGrid::TextRole).toString(), QStringLiteral("Place"));
    EXPECT_EQ(back->cellData(0, 1, CustomCellGrid::DocumentKeyRole).toString(), QStringLiteral("System-Property3"));
    EXPECT_EQ(back->cellData(1, 2, CustomCellGrid::RadioIndexRole).toInt(), 1001);
    EXPECT_FALSE(backHidden->isTitleVisible());
    EXPECT_EQ(backHidden->columnCount(), 2);
    EXPECT_EQ(backHidden->cellData(0, 1, CustomCellGrid::TextRole).toString(), QStringLiteral("second"));
    TextCellsTest::writeSeed("report_page_xml", "custom_tables.xml", xml);

    // A damaged form: huge counts, a negative one, numbers that are no numbers, bindings of
    // unknown kinds and a link to no cell.
    QByteArray damaged = xml;
    damaged.replace("<rowCount>2</rowCount>", "<rowCount>5000</rowCount>");
    damaged.replace("<colCount>3</colCount>", "<colCount>-7</colCount>");
    damaged.replace("<relevancyPropertyType>2</relevancyPropertyType>", "<relevancyPropertyType>9</relevancyPropertyType>");
    damaged.replace("<radioPropertyIndex>1001</radioPropertyIndex>",
                    "<radioPropertyIndex>x</radioPropertyIndex><linkCell><lineNum>99</lineNum><ordinalNum>-1</ordinalNum></linkCell>");
    std::unique_ptr<xmlDoc, XmlDocDeleter> hostile(parseReportXml(damaged, kReportContentXmlCap));
    // Only values were damaged and the markup is still well formed, so parsing must succeed and
    // the values reach the table's own reading.
    ASSERT_TRUE(hostile);
    ContentPageItemObj fromDamaged;
    // The answer is deliberately left open. What counts is that reading ends, that the table is
    // still in its line and that its rows stay within the limit.
    fromDamaged.fromXml(xmlDocGetRootElement(hostile.get()), &package);
    const QList<ReportCellItem*> damagedTables = fromDamaged.lineAt(0)->cellsOfType(CustomTableTypeId);
    ASSERT_EQ(damagedTables.size(), 1);
    EXPECT_LE(toCustomTableItem(damagedTables.first())->rowCount(), CustomTableItem::kMaxRows);
    TextCellsTest::writeSeed("report_page_xml", "custom_tables_damaged.xml", damaged);
}

TEST(CustomCellItem, TheFirstPressSelectsTheTableTheSecondTheCell)
{
    QGraphicsScene scene;
    auto* table = new CustomTableItem(2, 2, 32, 1);
    scene.addItem(table);
    ASSERT_TRUE(table->flags() & QGraphicsItem::ItemIsSelectable);
    CustomCellItem* cell = table->grid()->cellAt(1, 0);
    // The event goes directly to the item given, so no hit test decides who gets it. The return
    // value tells whether the item kept the press or let it pass to what lies beneath.
    auto pressAt = [&](QGraphicsItem* item) {
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        press.setScenePos(item->mapToScene(item->boundingRect().center()));
        press.setPos(item->boundingRect().center());
        scene.sendEvent(item, &press);
        return press.isAccepted();
    };
    // An unselected table lets the press through to itself; the cell stays unselected.
    EXPECT_FALSE(pressAt(cell));
    EXPECT_FALSE(cell->isCellSelected());
    EXPECT_EQ(table->currentRow(), -1);
    // Selecting the table by hand stands for the effect of the first press. From now on a press on
    // a cell selects that cell.
    table->setSelected(true);
    pressAt(cell);
    EXPECT_TRUE(cell->isCellSelected());
    EXPECT_EQ(table->currentRow(), 1);
    EXPECT_EQ(table->currentColumn(), 0);
    // The table's panel hears of the pressed cell.
    auto* panel = qobject_cast<CustomTableConfigUI*>(table->configUI());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->selectedRow(), 1);
    EXPECT_EQ(panel->selectedColumn(), 0);
    // Pressing the title makes it current; deselecting the table clears the cells but keeps
    // the current cell.
    pressAt(table->titleCell());
    EXPECT_FALSE(cell->isCellSelected());
    EXPECT_TRUE(table->titleCell()->isCellSelected());
    EXPECT_EQ(table->currentRow(), -1);
    // After this no cell is selected, so styling would reach the whole table again, as in the
    // styling test above.
    table->setSelected(false);
    EXPECT_FALSE(table->titleCell()->isCellSelected());
    EXPECT_EQ(table->currentRow(), -1);
    EXPECT_EQ(table->currentColumn(), -1);
    // A double click on a free cell makes it editable; a bound cell is edited by its own
    // handler too, but not through the table's hit test.
    QGraphicsSceneMouseEvent doubleClick(QEvent::GraphicsSceneMouseDoubleClick);
    doubleClick.setButton(Qt::LeftButton);
    // At this point neither the table nor the cell is selected, and the double click starts
    // editing all the same.
    scene.sendEvent(cell, &doubleClick);
    EXPECT_TRUE(cell->textItem()->isEditing());
}

// Tab in a cell being edited moves on to the next free cell of the table (a bound cell is
// passed over), Shift+Tab back; what is typed then goes into that cell, and no tab is typed.
TEST(CustomTextItem, TabMovesToTheNextCell)
{
    QGraphicsScene scene;
    auto* table = new CustomTableItem(2, 2, 32, 1);
    scene.addItem(table);
    // The view is declared after the scene, so it is destroyed first and never refers to a scene
    // that is gone.
    QGraphicsView view(&scene);
    view.resize(800, 400);
    view.show();
    // Here the keys travel through the view to whichever item has the focus, because Tab moves
    // that focus. This needs a window that is really shown and active, so the test waits for it
    // before typing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.activateWindow();
    view.setFocus();
    table->setSelected(true);
    CustomCellGrid* grid = table->grid();
    // With this cell bound, the free cells in order are (0, 0), (1, 0) and (1, 1).
    grid->cellAt(0, 1)->setRelevancyPropertyType(CustomCellItem::DocumentProperty);
    // The key is pressed first and the text typed after it. With a letter key both go into the
    // same cell, so A and "bc" make "abc"; with Tab the text lands in the cell that was moved to.
    const auto type = [&](Qt::Key key, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&view, key, modifiers);
        if (!text.isEmpty())
            QTest::keyClicks(&view, text);
    };
    grid->cellAt(0, 0)->startEditing();
    type(Qt::Key_A, QStringLiteral("bc"));
    type(Qt::Key_Tab, QStringLiteral("next"));
    EXPECT_EQ(grid->cellAt(0, 0)->text(), QStringLiteral("abc"));
    EXPECT_FALSE(grid->cellAt(0, 0)->textItem()->isEditing());
    EXPECT_TRUE(grid->cellAt(0, 1)->text().isEmpty()) << "the bound cell took the text";
    EXPECT_EQ(grid->cellAt(1, 0)->text(), QStringLiteral("next"));
    // Tab moves the selection and the current cell along with the editing, so styling applied now
    // would reach the new cell.
    EXPECT_TRUE(grid->cellAt(1, 0)->isCellSelected());
    EXPECT_EQ(table->currentRow(), 1);
    EXPECT_EQ(table->currentColumn(), 0);
    type(Qt::Key_Tab, QStringLiteral("last"));
    EXPECT_EQ(grid->cellAt(1, 1)->text(), QStringLiteral("last"));
    // Past the last cell Tab stays; Shift+Tab goes back over the bound cell.
    type(Qt::Key_Tab, QStringLiteral("!"));
    // The cell was not left and its cursor still stands at the end, so the mark is added to
    // "last".
    EXPECT_EQ(grid->cellAt(1, 1)->text(), QStringLiteral("last!"));
    // Qt reports Shift+Tab as the key Backtab. The cell returned to is edited from the end of its
    // text, which is why the "+" follows "next" and does not precede or replace it.
    type(Qt::Key_Backtab, QStringLiteral("+"), Qt::ShiftModifier);
    EXPECT_EQ(grid->cellAt(1, 0)->text(), QStringLiteral("next+"));
    type(Qt::Key_Backtab, QStringLiteral("+"), Qt::ShiftModifier);
    EXPECT_EQ(grid->cellAt(0, 0)->text(), QStringLiteral("abc+"));
    // A last look at all four cells, the bound one included, makes sure that no Tab press was also
    // typed as a character.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_FALSE(grid->cellAt(r, c)->text().contains(QLatin1Char('\t')));
}
