/*
 * Holds the cells of a custom table as a list of rows plus a title cell with the index (-1, -1),
 * and keeps their indexes, sizes and positions in step with the table item. build creates the
 * cells; the insert and remove methods then renumber the neighbours, change the lists and pass the
 * new height or width on to the table. Row heights come from the text documents, which depend on
 * the cell widths, so widths are set before heights are measured. layout places everything from
 * the table's top left corner. m_busy and AlignmentHold keep alignRowHeights from running in the
 * middle of a larger change.
 */
#include "app/ui/ExportReport/reportCell/customcellgrid.h"

#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/customcellitem.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/customtextitem.h"

#include <QFontMetricsF>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

constexpr double kCustomRowStep = 10;           // what a row adds to or takes from the table
constexpr double kMissingRowHeight = 58;
constexpr double kMissingColumnWidth = 20;
constexpr double kTextPadding = 20;             // the two text margins of a cell

// Written as a negated comparison so that NaN counts as different.
bool customGridDiffers(double a, double b, double tolerance = 1e-8)
{
    return !(std::abs(a - b) <= tolerance);
}

// The height of the text as currently wrapped, so it is valid only for the document's present text
// width.
double documentHeight(const CustomCellItem* cell)
{
    return cell->textItem()->document()->size().height();
}

} // namespace

// Negative counts become 0. No cells exist until build runs.
CustomCellGrid::CustomCellGrid(int rowCount, int columnCount, CustomTableItem* table)
    : m_table(table), m_rowCount(std::max(0, rowCount)), m_columnCount(std::max(0, columnCount))
{
}

CustomCellGrid::CustomCellGrid(CustomTableItem* table) : CustomCellGrid(2, 2, table)
{
}

CustomCellGrid::~CustomCellGrid() = default;

CustomCellItem* CustomCellGrid::createCell(int row, int column, QGraphicsItem* parent)
{
    // A cell without a parent would have no owner, so none is made. The new cell is not entered in
    // m_rows; that is up to the caller.
    return parent ? new CustomCellItem(row, column, this, parent) : nullptr;
}

bool CustomCellGrid::isCustomTable() const
{
    return m_table != nullptr;
}

QRectF CustomCellGrid::tableRect() const
{
    return m_table ? m_table->rectInParent() : QRectF();
}

CustomCellItem* CustomCellGrid::cellAt(int row, int column) const
{
    // The column is checked against its own row, since rows may differ in length. The title is not
    // reachable here: row -1 gives null.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return nullptr;
    return m_rows[row][column];
}

void CustomCellGrid::build()
{
    if (!isCustomTable()) {
        m_busy = false;
        return;
    }
    const QRectF rect = tableRect();
    const double width = rect.width();
    const QFont reportFont = defaultReportFont();
    // An existing title is kept, whereas the rows below are appended to m_rows, which should
    // therefore be empty on entry.
    if (!m_title) {
        m_title = new CustomCellItem(-1, -1, this, m_table, reportFont);
        m_title->setWidth(width);
        m_title->setBold(true);
        m_title->setHeight(QFontMetricsF(reportFont).height() + kTextPadding);
    }
    // An equal share of what the title leaves: a height of 228 with a title of 28 and 4 rows gives
    // 50 each. It is a starting value, because layout sets the heights from the text.
    const double cellHeight = m_rowCount > 0 ? (rect.height() - m_title->height()) / m_rowCount : 0;
    for (int r = 0; r < m_rowCount; ++r) {
        QList<CustomCellItem*> row;
        for (int c = 0; c < m_columnCount; ++c) {
            auto* cell = new CustomCellItem(r, c, this, m_table, reportFont);
            cell->setWidth(width / m_columnCount);
            cell->setHeight(cellHeight);
            // The outer edges get their own border setting; in a table of one column the cell gets
            // both sides.
            if (c == 0)
                cell->setBorder(CellBorder{false, false, QColor(Qt::black)}, BorderLeft);
            if (c == m_columnCount - 1)
                cell->setBorder(CellBorder{false, false, QColor(Qt::black)}, BorderRight);
            row << cell;
        }
        // With no columns m_rows stays empty although m_rowCount keeps its value, so code that
        // indexes rows must go by m_rows.size().
        if (!row.isEmpty())
            m_rows << row;
    }
    layout();
    // From here on alignRowHeights may act; it returns at once while m_busy is set.
    m_busy = false;
}

// Sets each row to the height of its tallest text and stacks the rows below the title. It changes
// cells only; the table's own height must be updated by the caller.
void CustomCellGrid::layout()
{
    if (!m_table || !m_table->isTypeOf(ReportCellTypeId))
        return;
    QPointF origin = tableRect().topLeft();
    // A hidden title takes no room, so the first row then starts at the table's top edge.
    if (isTitleVisible()) {
        m_title->setPos(origin);
        origin.ry() += m_title->height();
    }
    double y = 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        const double height = rowContentHeight(r);
        double x = 0;
        for (CustomCellItem* cell : qAsConst(m_rows[r])) {
            cell->setPos(origin + QPointF(x, y));
            x += cell->width();
            cell->setHeight(height);
        }
        // Uses the height the cell reports after setHeight rather than the requested one, so a
        // cell that settles on another height does not overlap the next row. Rows of 34 and 50 put
        // the third row at 84.
        if (!m_rows[r].isEmpty())
            y += m_rows[r].first()->height();
    }
}

// The least height that shows the whole row: text heights of 14 and 42 give 42 + 20 = 62. Row -1
// means the title; an unknown row gives 0.
double CustomCellGrid::rowContentHeight(int row) const
{
    if (row == -1)
        return m_title ? documentHeight(m_title) + kTextPadding : 0;
    if (row < 0 || row >= m_rows.size())
        return 0;
    double height = 0;
    for (const CustomCellItem* cell : m_rows[row])
        height = std::max(height, documentHeight(cell) + kTextPadding);
    return height;
}

// Counts the first cell of each row, relying on the cells of a row being equally high. A hidden
// title is left out.
double CustomCellGrid::totalHeight() const
{
    double total = isTitleVisible() ? m_title->height() : 0;
    for (const QList<CustomCellItem*>& row : m_rows) {
        if (!row.isEmpty())
            total += row.first()->height();
    }
    return total;
}

// The first row stands for the whole table. The smaller of m_columnCount and its length is used,
// so a mismatch of the two cannot run past the list.
double CustomCellGrid::columnSum() const
{
    if (m_rows.isEmpty())
        return 0;
    double total = 0;
    const QList<CustomCellItem*>& first = m_rows.first();
    for (int c = 0; c < std::min(m_columnCount, int(first.size())); ++c)
        total += first[c]->width();
    return total;
}

// Without rows the table's width is shared equally, for example 600 over 3 columns gives 200, so
// that a first row can be sized before any cell exists.
double CustomCellGrid::columnWidth(int column) const
{
    if (m_rows.isEmpty()) {
        if (!m_table || m_columnCount <= 0)
            return kMissingColumnWidth;
        return tableRect().width() / m_columnCount;
    }
    if (column < 0 || column >= m_columnCount || column >= m_rows.first().size())
        return kMissingColumnWidth;
    return m_rows.first()[column]->width();
}

// Row -1 is the title. A missing title or row gives a fixed height instead of 0.
double CustomCellGrid::rowHeight(int row) const
{
    if (row == -1)
        return m_title ? m_title->height() : kMissingRowHeight;
    if (row < 0 || row >= m_rows.size() || m_rows[row].isEmpty())
        return kMissingRowHeight;
    return m_rows[row].first()->height();
}

double CustomCellGrid::rowHeightFor(int row, int column, double height) const
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    return height;
}

// Holds may nest, since they are counted in the grid. The grid must outlive its holds, because the
// destructor writes to it.
CustomCellGrid::AlignmentHold::AlignmentHold(CustomCellGrid* grid) : m_grid(grid)
{
    // A grid that cannot lay itself out aligns cell by cell.
    if (m_grid && !(m_grid->m_table && m_grid->m_table->isTypeOf(ReportCellTypeId)))
        m_grid = nullptr;
    if (m_grid)
        ++m_grid->m_alignmentHolds;
}

CustomCellGrid::AlignmentHold::~AlignmentHold()
{
    // Work is done only when the outermost hold ends and an alignment was asked for meanwhile, so
    // eight calls of alignRowHeights under one hold cost a single layout.
    if (!m_grid || --m_grid->m_alignmentHolds > 0 || !m_grid->m_alignmentPending)
        return;
    m_grid->m_alignmentPending = false;
    // layout measures the rows anew and thereby makes up for the skipped alignments; the total
    // must be taken after it.
    m_grid->layout();
    const double total = m_grid->totalHeight();
    if (customGridDiffers(m_grid->m_table->tableHeight(), total))
        m_grid->m_table->setTableHeight(total);
}

// True means the request has been noted for the end of the hold and the caller must not align now.
bool CustomCellGrid::deferRowHeight()
{
    if (m_alignmentHolds == 0)
        return false;
    m_alignmentPending = true;
    return true;
}

void CustomCellGrid::alignRowHeights(int row, int column)
{
    if (m_busy)
        return;
    if (deferRowHeight())
        return;
    // Blocks a nested run should setHeight or setTableHeight lead back here.
    m_busy = true;
    // The source cell sets the height for its whole row, upwards or downwards. For the title or an
    // unknown index cellAt gives null and nothing changes.
    if (CustomCellItem* source = cellAt(row, column)) {
        const double height = source->height();
        for (CustomCellItem* cell : qAsConst(m_rows[row])) {
            if (cell->height() < height || customGridDiffers(cell->height(), height, 1e-6))
                cell->setHeight(height);
        }
        if (customGridDiffers(m_table->tableHeight(), totalHeight()))
            m_table->setTableHeight(totalHeight());
    }
    m_busy = false;
}

// Sets a row's height and moves the rows below it; the table's own height is not touched here.
void CustomCellGrid::setRowHeight(int row, double height)
{
    if (row == -1) {
        if (m_title)
            m_title->setHeight(height);
        return;
    }
    // A row cannot become lower than its text: with a content height of 62, a request for 50 is
    // ignored and 80 is taken. The title above is not held to this.
    if (rowContentHeight(row) - height > 1e-8)
        return;
    if (!isCustomTable() || row < 0 || row >= m_rows.size())
        return;
    for (CustomCellItem* cell : qAsConst(m_rows[row]))
        cell->setHeight(height);
    // Must run from top to bottom, as each row is placed from the already moved row above it. A
    // cell with no cell above it stays where it is.
    for (int r = row + 1; r < m_rows.size(); ++r) {
        for (int c = 0; c < m_rows[r].size(); ++c) {
            const QList<CustomCellItem*>& above = m_rows[r - 1];
            if (c >= above.size())
                continue;
            m_rows[r][c]->setPos(m_rows[r][c]->x(), above[c]->y() + above[c]->height());
        }
    }
}

void CustomCellGrid::setRowMinimumHeight(int row, double height)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // Only raises cells that are too low; higher ones keep their height, and the rows below are
    // not moved.
    for (CustomCellItem* cell : qAsConst(m_rows[row])) {
        cell->setMinimumHeight(height);
        if (cell->height() < height)
            cell->setHeight(height);
    }
}

double CustomCellGrid::rowMinimumHeight(int row) const
{
    // The first cell speaks for the row, because setRowMinimumHeight gives every cell of a row the
    // same minimum.
    const CustomCellItem* cell = cellAt(row, 0);
    return cell ? cell->minimumHeight() : 0;
}

void CustomCellGrid::resizeColumn(int column, double width, int side)
{
    int neighbour = -1;
    // Side 4 trades width with the column to the right, side 5 with the one to the left; any other
    // side does nothing.
    if (side == 4)
        neighbour = column + 1;
    else if (side == 5)
        neighbour = column - 1;
    else
        return;
    // The table's outer edges have no neighbour to trade with, so a resize there is refused.
    if (column < 0 || column >= m_columnCount || neighbour < 0 || neighbour >= m_columnCount || m_rows.isEmpty()
        || m_rows.first().size() <= std::max(column, neighbour))
        return;
    const double reference = m_rows.first().first()->width();
    for (const QList<CustomCellItem*>& row : qAsConst(m_rows)) {
        if (row.size() <= std::max(column, neighbour))
            continue;
        row[column]->setWidth(width);
        row[neighbour]->setWidth(row[neighbour]->width() - (width - reference));
    }
    // The new widths may wrap the text differently, so heights are measured after all rows have
    // their widths.
    for (int r = 0; r < m_rows.size(); ++r) {
        const double height = rowContentHeight(r);
        for (CustomCellItem* cell : qAsConst(m_rows[r]))
            cell->setHeight(height);
    }
    layout();
}

void CustomCellGrid::fitColumnsToWidth()
{
    if (!isCustomTable())
        return;
    const double width = tableRect().width();
    const double sum = columnSum();
    if (m_title) {
        // Width before height, because the title's text wraps to the new width.
        m_title->setWidth(width);
        m_title->setHeight(documentHeight(m_title) + kTextPadding);
    }
    // The difference is spread evenly and may be negative: a table of 600 whose 3 columns add up
    // to 540 gives each column 20 more.
    const double change = width - sum;
    if (customGridDiffers(change, 0) && m_columnCount > 0) {
        for (int r = 0; r < m_rows.size(); ++r) {
            for (CustomCellItem* cell : qAsConst(m_rows[r]))
                cell->setWidth(cell->width() + change / m_columnCount);
            // Measured once the whole row has its new widths; otherwise cells not yet resized
            // would count with their old wrapping.
            const double height = rowContentHeight(r);
            for (CustomCellItem* cell : qAsConst(m_rows[r]))
                cell->setHeight(height);
        }
    }
    if (customGridDiffers(totalHeight(), m_table->tableHeight()))
        m_table->setTableHeight(totalHeight());
    layout();
}

void CustomCellGrid::fitRowsToHeight()
{
    if (m_rows.isEmpty() || !m_table)
        return;
    const double spare = m_table->tableHeight() - totalHeight();
    if (customGridDiffers(spare, 0) && m_rowCount > 0) {
        for (const QList<CustomCellItem*>& row : qAsConst(m_rows)) {
            for (CustomCellItem* cell : row)
                cell->setHeight(cell->height() + spare / m_rowCount);
        }
        // Each column takes the width of its widest cell so that the rows line up; rows too short
        // to have the column are skipped.
        for (int c = 0; c < m_columnCount; ++c) {
            double width = 0;
            for (const QList<CustomCellItem*>& row : qAsConst(m_rows)) {
                if (c < row.size())
                    width = std::max(width, row[c]->width());
            }
            for (const QList<CustomCellItem*>& row : qAsConst(m_rows)) {
                if (c < row.size())
                    row[c]->setWidth(width);
            }
        }
    }
    layout();
}

// Takes over the table's text settings so that an added cell matches them. m_table must not be
// null, and the caller still sets height, border and position.
CustomCellItem* CustomCellGrid::newCell(int row, int column, double width, const QFont& reportFont)
{
    auto* cell = new CustomCellItem(row, column, this, m_table, reportFont);
    cell->setWidth(width);
    cell->setAlignment(m_table->alignment());
    cell->setTextColor(m_table->textColor());
    cell->setPixelSize(m_table->textSize());
    cell->setBold(m_table->textBold());
    return cell;
}

// Makes the cells of a new row along the table's bottom edge without entering them in m_rows.
// columnWidth reads the existing first row, so the new cells line up with it.
QList<CustomCellItem*> CustomCellGrid::buildRow(int row)
{
    QList<CustomCellItem*> cells;
    if (!m_table)
        return cells;
    const QPointF below = m_table->boundingRect().bottomLeft();
    double x = 0;
    const QFont reportFont = defaultReportFont();
    for (int c = 0; c < m_columnCount; ++c) {
        CustomCellItem* cell = newCell(row, c, columnWidth(c), reportFont);
        // The same step the callers add to the table's height.
        cell->setHeight(kCustomRowStep);
        if (c == 0)
            cell->setBorder(CellBorder{false, false, QColor(Qt::black)}, BorderLeft);
        else if (c == m_columnCount - 1)
            cell->setBorder(CellBorder{false, false, QColor(Qt::black)}, BorderRight);
        cell->setPos(below + QPointF(x, 0));
        x += cell->width();
        cells << cell;
    }
    return cells;
}

// Only forgets the pointers. Cells still alive would remain children of the table, so the callers
// delete them first.
void CustomCellGrid::clearRows()
{
    m_rows.clear();
    m_rowCount = 0;
    m_columnCount = 0;
}

void CustomCellGrid::appendRow()
{
    if (!isCustomTable())
        return;
    m_rows << buildRow(m_rows.size());
    ++m_rowCount;
    m_table->setTableHeight(m_table->tableHeight() + kCustomRowStep);
}

// Inserts below the given row, and -1 inserts at the top. In a table of 4 rows insertRow(1) turns
// rows 2 and 3 into 3 and 4, and the new row becomes 2.
void CustomCellGrid::insertRow(int row)
{
    if (!isCustomTable() || row < -1 || row >= m_rows.size())
        return;
    // Renumbered before the insertion, so the new row, which already has its final index, is not
    // shifted too.
    for (int r = row + 1; r < m_rows.size(); ++r) {
        for (CustomCellItem* cell : qAsConst(m_rows[r]))
            cell->setCellIndex(r + 1, cell->column());
    }
    m_rows.insert(row + 1, buildRow(row + 1));
    ++m_rowCount;
    m_table->setTableHeight(m_table->tableHeight() + kCustomRowStep);
}

void CustomCellGrid::removeLastRow()
{
    if (!isCustomTable() || m_rows.isEmpty())
        return;
    // Taken out of the list before deletion, so m_rows never holds dangling pointers.
    qDeleteAll(m_rows.takeLast());
    if (--m_rowCount < 1)
        clearRows();
    m_table->setTableHeight(m_table->tableHeight() - kCustomRowStep);
}

void CustomCellGrid::deleteRow(int row)
{
    if (!isCustomTable() || row < 0 || row >= m_rows.size())
        return;
    // Closes the gap in the indexes: deleting row 1 of 4 turns rows 2 and 3 into 1 and 2.
    for (int r = row + 1; r < m_rows.size(); ++r) {
        for (CustomCellItem* cell : qAsConst(m_rows[r]))
            cell->setCellIndex(r - 1, cell->column());
    }
    qDeleteAll(m_rows.takeAt(row));
    if (--m_rowCount < 1)
        clearRows();
    m_table->setTableHeight(m_table->tableHeight() - kCustomRowStep);
}

void CustomCellGrid::appendColumn()
{
    insertColumnAt(m_rows.isEmpty() ? 0 : int(m_rows.first().size()));
}

void CustomCellGrid::insertColumn(int column)
{
    // Column -1 inserts at the left edge. The lower bound of 1 lets column 0 pass while the table
    // has no columns.
    if (!isCustomTable() || column < -1 || column >= std::max(m_columnCount, 1))
        return;
    // The cells right of the gap move up first: after column 0 of three, columns 1 and 2 become 2
    // and 3, leaving 1 for the new cell.
    for (const QList<CustomCellItem*>& row : qAsConst(m_rows)) {
        for (int c = column + 1; c < row.size(); ++c)
            row[c]->setCellIndex(row[c]->row(), c + 1);
    }
    insertColumnAt(column + 1);
}

// Adds a column as wide as the first one, or narrows all columns when the line has no room for it.
// The indexes of existing cells must already be shifted by the caller.
void CustomCellGrid::insertColumnAt(int column)
{
    if (!isCustomTable() || !m_table->parentItem())
        return;
    const double firstWidth = m_rows.isEmpty() || m_rows.first().isEmpty() ? 0 : m_rows.first().first()->width();
    // The width taken by the other cells on the same line, which the table must leave free.
    double others = 0;
    if (ReportLineItemObj* line = m_table->lineItem()) {
        for (const ReportCellItem* cell : line->cellsOfType(-1)) {
            if (cell != m_table)
                others += cell->unitSize().width() * kCellUnitWidth;
        }
    }
    const double maximum = m_table->maximumUnitSize().width() * kCellUnitWidth;
    const double width = m_table->tableWidth();
    double newTableWidth = width + firstWidth;
    double columnWidthNow = firstWidth;
    // With 3 columns of 200, a maximum of 700 and no other cells, 800 does not fit: the table
    // becomes 700 and each of the 4 columns 175. With a maximum of 900 it would grow to 800.
    if (width + firstWidth + others - maximum > 1e-8) {
        newTableWidth = maximum - others;
        columnWidthNow = newTableWidth / (m_columnCount + 1);
    }
    const QFont reportFont = defaultReportFont();
    for (int r = 0; r < m_rows.size(); ++r) {
        const int at = std::max(0, std::min(column, int(m_rows[r].size())));
        CustomCellItem* cell = newCell(r, at, columnWidthNow, reportFont);
        // Read before the insertion, because rowHeight looks at the row's first cell, which could
        // be the new cell itself afterwards.
        cell->setHeight(rowHeight(r));
        m_rows[r].insert(at, cell);
        // Measured again with the new cell in the row, since its text can be the tallest.
        cell->setHeight(rowContentHeight(r));
    }
    // All columns end up equally wide, including those that differed before.
    for (const QList<CustomCellItem*>& row : qAsConst(m_rows)) {
        for (CustomCellItem* cell : row)
            cell->setWidth(columnWidthNow);
    }
    // Counted before setTableWidth, so that a column fit set off by the new width divides by the
    // right number.
    ++m_columnCount;
    if (customGridDiffers(newTableWidth, width))
        m_table->setTableWidth(newTableWidth);
    layout();
}

// Expects m_columnCount to be lowered already; the + 1 restores the old count. From 4 columns and
// 800 the table goes to 800 - 800 / 4 = 600, an average share whatever the removed column's own
// width was.
void CustomCellGrid::shrinkWidthAfterColumnRemoval()
{
    const double width = m_table->tableWidth();
    m_table->setTableWidth(width - width / (m_columnCount + 1));
}

void CustomCellGrid::removeLastColumn()
{
    if (!isCustomTable() || m_rows.isEmpty())
        return;
    // Iterates by reference, since the rows themselves are shortened.
    for (QList<CustomCellItem*>& row : m_rows) {
        if (!row.isEmpty())
            delete row.takeLast();
    }
    if (--m_columnCount <= 0)
        clearRows();
    else
        shrinkWidthAfterColumnRemoval();
    layout();
}

void CustomCellGrid::deleteColumn(int column)
{
    if (!isCustomTable() || m_rows.isEmpty() || column < 0 || column >= m_columnCount)
        return;
    // Shifts the indexes right of the column while the cell is still in the list, then takes it
    // out and deletes it. Shorter rows without that column stay as they are.
    for (QList<CustomCellItem*>& row : m_rows) {
        for (int c = column + 1; c < row.size(); ++c)
            row[c]->setCellIndex(row[c]->row(), c - 1);
        if (column < row.size())
            delete row.takeAt(column);
    }
    if (--m_columnCount <= 0) {
        // Without columns the remaining row lists are empty, so they are dropped and the table
        // keeps just the title's height.
        clearRows();
        if (m_title)
            m_table->setTableHeight(m_title->height());
    } else {
        shrinkWidthAfterColumnRemoval();
    }
    layout();
}

void CustomCellGrid::setTitleVisible(bool visible)
{
    // The early return for an unchanged state also keeps the title's height from being added or
    // taken twice.
    if (!isCustomTable() || !m_title || isTitleVisible() == visible)
        return;
    // Must precede layout, which asks isTitleVisible where the rows start.
    m_title->setVisible(visible);
    layout();
    const double change = visible ? m_title->height() : -m_title->height();
    m_table->setTableHeight(m_table->tableHeight() + change);
}

bool CustomCellGrid::isTitleVisible() const
{
    // Visibility is judged relative to the parent, so the title still counts as shown while the
    // table itself is hidden.
    return m_title && m_title->parentItem() && m_title->isVisibleTo(m_title->parentItem());
}

void CustomCellGrid::setTitleText(const QString& text)
{
    if (m_title)
        m_title->setText(text);
}

QString CustomCellGrid::titleText() const
{
    return m_title ? m_title->text() : QString();
}

int CustomCellGrid::titleAlignment() const
{
    return m_title ? m_title->alignment() : 1;
}

// A missing cell and a role without a case both give an invalid QVariant.
QVariant CustomCellGrid::cellData(int row, int column, int role) const
{
    const CustomCellItem* cell = cellAt(row, column);
    if (!cell)
        return QVariant();
    switch (role) {
    case TextRole: return cell->text();
    case TextColorRole: return cell->textColor();
    case PixelSizeRole: return cell->pixelSize();
    case BoldRole: return cell->isBold();
    case AlignmentRole: return cell->alignment();
    case RelevancyTypeRole: return cell->relevancyType();
    case RadioIndexRole: return cell->radioPropertyIndex();
    case DocumentKeyRole: return cell->documentPropertyKey();
    default: return QVariant();
    }
}

void CustomCellGrid::setCellData(int row, int column, const QVariant& value, int role)
{
    CustomCellItem* cell = cellAt(row, column);
    if (!cell)
        return;
    // Values are converted, not checked: a text such as "abc" for PixelSizeRole arrives as 0.
    switch (role) {
    case TextRole: cell->setText(value.toString()); break;
    case TextColorRole: cell->setTextColor(value.value<QColor>()); break;
    case PixelSizeRole: cell->setPixelSize(value.toInt()); break;
    case BoldRole: cell->setBold(value.toBool()); break;
    case AlignmentRole: cell->setAlignment(value.toInt()); break;
    case SelectableRole: cell->setSelectable(value.toBool()); break;
    case RelevancyTypeRole: cell->setRelevancyPropertyType(value.toInt()); break;
    case RadioIndexRole: cell->setRadioPropertyIndex(value.toInt()); break;
    case DocumentKeyRole: cell->setDocumentPropertyKey(value.toString()); break;
    default: break;
    }
}

void CustomCellGrid::setAlignment(int code)
{
    if (m_title)
        m_title->setAlignment(code);
    for (const QList<CustomCellItem*>& row : qAsConst(m_rows)) {
        for (CustomCellItem* cell : row)
            cell->setAlignment(code);
    }
}

// Leaves out the title, which build makes bold, unlike the colour, size and alignment setters
// here.
void CustomCellGrid::setTextBoldAll(bool bold)
{
    for (const QList<CustomCellItem*>& row : qAsConst(m_rows)) {
        for (CustomCellItem* cell : row)
            cell->setBold(bold);
    }
}

void CustomCellGrid::setTextColorAll(const QColor& color)
{
    if (m_title)
        m_title->setTextColor(color);
    for (const QList<CustomCellItem*>& row : qAsConst(m_rows)) {
        for (CustomCellItem* cell : row)
            cell->setTextColor(color);
    }
}

void CustomCellGrid::setTextSizeAll(int size)
{
    if (m_title)
        m_title->setPixelSize(size);
    for (const QList<CustomCellItem*>& row : qAsConst(m_rows)) {
        for (CustomCellItem* cell : row)
            cell->setPixelSize(size);
    }
}

void CustomCellGrid::setCellAlignment(int row, int column, int code)
{
    if (CustomCellItem* cell = cellAt(row, column))
        cell->setAlignment(code);
}

void CustomCellGrid::setCellVerticalAlignment(int row, int column, int flags)
{
    if (CustomCellItem* cell = cellAt(row, column))
        cell->setVerticalAlignment(flags);
}

void CustomCellGrid::setCellBorder(int row, int column, const CellBorder& border, int side)
{
    if (CustomCellItem* cell = cellAt(row, column))
        cell->setBorder(border, side);
}

void CustomCellGrid::refreshCell(int row, int column)
{
    // The title is reached only when both indexes are -1; other invalid pairs give null and are
    // ignored.
    CustomCellItem* cell = row == -1 && column == -1 ? m_title : cellAt(row, column);
    if (cell)
        cell->refreshRadiometricText();
}

bool CustomCellGrid::cellSelectedAt(int row, int column) const
{
    if (row == -1 && column == -1)
        return m_title && m_title->isCellSelected();
    const CustomCellItem* cell = cellAt(row, column);
    return cell && cell->isCellSelected();
}

void CustomCellGrid::clearSelection()
{
    if (m_title && m_title->isSelectable())
        m_title->setCellSelected(false);
    for (const QList<CustomCellItem*>& row : qAsConst(m_rows)) {
        for (CustomCellItem* cell : row) {
            if (cell->isSelectable()) {
                cell->setCellSelected(false);
                cell->update();
            }
        }
    }
}

void CustomCellGrid::startEditingAt(const QPointF& point)
{
    // The point is in the table's coordinates, hence the mapping of each cell's rectangle to its
    // parent. The title is tried first and ends the search.
    if (isTitleVisible() && m_title->mapRectToParent(m_title->boundingRect()).contains(point)) {
        m_title->startEditing();
        return;
    }
    for (const QList<CustomCellItem*>& row : qAsConst(m_rows)) {
        for (CustomCellItem* cell : row) {
            if (cell->mapRectToParent(cell->boundingRect()).contains(point))
                cell->startEditing();
        }
    }
}

} // namespace Tarvik
