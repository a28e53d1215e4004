/*
 * Manages a title and rows of text cells inside a table item and makes the table as high as they
 * are. build() makes the cells and then clears the busy flag, which starts set and turns alignment
 * requests away. After that, alignRowHeights() evens out one row from one of its cells, while
 * layout() measures the texts again and places everything. Both set the flag while they change
 * cells, so that cell setters cannot start the alignment again from inside it. An AlignmentHold
 * gathers the requests made during a longer change into one layout.
 */
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"

#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"
#include "app/ui/ExportReport/reportCell/tableunititem.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"

#include <algorithm>
#include <cmath>

namespace Tarvik {

// Nothing of its own yet; kept so that the grid's layout can grow without changing its size.
struct TableCellGrid::Private
{
};

namespace {

constexpr double kRowStep = 10;          // what a new row adds to the table before its layout
constexpr double kNewColumnWidth = 70;
constexpr double kOutOfRangeExtent = 20;

// Widths and heights come from divisions and sums, so they are compared with a tolerance; an exact
// test would take rounding noise for a change.
bool gridDiffers(double a, double b, double tolerance = 1e-8)
{
    return std::abs(a - b) > tolerance;
}

} // namespace

// Negative counts become 0, so the divisions by a count need to guard against 0 only.
TableCellGrid::TableCellGrid(int rowCount, int columnCount, TableUnitItem* table)
    : d(std::make_unique<Private>()),
      m_table(table),
      m_rowCount(std::max(0, rowCount)),
      m_columnCount(std::max(0, columnCount))
{
}

TableCellGrid::TableCellGrid(TableUnitItem* table) : TableCellGrid(2, 2, table)
{
}

TableCellGrid::~TableCellGrid() = default;

QRectF TableCellGrid::tableRect() const
{
    return m_table ? m_table->rectInParent() : QRectF();
}

void TableCellGrid::setTableHeight(double height)
{
    if (!m_table)
        return;
    if (gridDiffers(height, tableRect().height()))
        m_table->setRectHeight(height);
}

bool TableCellGrid::isLaidOutTable() const
{
    return m_table && isGraphicsItemFamilyType(m_table->type()) && m_table->isTypeOf(ReportCellTypeId);
}

TableTextCellItem* TableCellGrid::makeCell(int row, int column, double width, double height, bool tableSettings,
                                           const QFont& reportFont)
{
    // The table becomes the parent item, so it owns the cell and the cell's position is in the
    // table's coordinates; the grid keeps a plain pointer.
    auto* cell = new TableTextCellItem(row, column, m_table, reportFont);
    cell->setWidth(width);
    cell->setHeight(height);
    if (tableSettings) {
        cell->setAlignment(m_table->hAlignment());
        cell->setTextColor(m_table->tableTextColor());
        cell->setPixelSize(m_table->tableTextSize());
        cell->setBold(m_table->tableTextBold());
    }
    // Two separate tests, because in a table of one column the same cell is both the leftmost and
    // the rightmost and needs both edges.
    if (column == 0)
        cell->setBorder(CellBorder{false, false, QColor(Qt::black)}, BorderLeft);
    if (column == m_columnCount - 1)
        cell->setBorder(CellBorder{false, false, QColor(Qt::black)}, BorderRight);
    return cell;
}

void TableCellGrid::build()
{
    if (!m_table) {
        m_busy = false;
        return;
    }
    const QRectF rect = tableRect();
    const double width = rect.width();
    const double height = rect.height();
    const QFont reportFont = defaultReportFont();
    if (!m_title) {
        // The title stands outside the rows, hence -1 for row and column. cellAt() finds nothing
        // for these indexes, so an alignment asked for with them evens out no row and only sets
        // the table's height.
        m_title = new TableTextCellItem(-1, -1, m_table, reportFont);
        m_title->setWidth(width);
        m_title->setBold(true);
        m_title->setHeight(10);
        m_title->setBorder(CellBorder{}, BorderLeft);
        m_title->setBorder(CellBorder{}, BorderRight);
    }
    // The columns share the width and the rows share what the title leaves: a table 70 high with a
    // title of 10 and two rows gives each row (70 - 10) / 2 = 30. These heights are a start only,
    // as layout() replaces them with what the texts need.
    const double cellWidth = m_columnCount > 0 ? width / m_columnCount : 0;
    const double cellHeight = m_rowCount > 0 ? (height - m_title->height()) / m_rowCount : 0;
    for (int r = 0; r < m_rowCount; ++r) {
        QList<TableTextCellItem*> row;
        for (int c = 0; c < m_columnCount; ++c)
            row << makeCell(r, c, cellWidth, cellHeight, false, reportFont);
        m_rows << row;
    }
    layout();
    // Cleared last, so that on the first build no setter call above can align rows while some of
    // them are still to be made.
    m_busy = false;
}

void TableCellGrid::layout()
{
    if (!isLaidOutTable())
        return;
    const QRectF rect = tableRect();
    QPointF origin = rect.topLeft();
    // A hidden title takes no space: the rows then start at the table's top edge and the content
    // height leaves it out.
    const bool titleShown = isTitleVisible();
    if (titleShown) {
        m_title->setPos(rect.topLeft());
        origin.ry() += m_title->height();
    }
    double y = 0;
    // The cells of a row take one height here: a cell's own height change would align its row
    // and size the table to the whole content once per cell (work that grows with the table
    // per cell); the table takes the content's height once below.
    const bool wasBusy = m_busy;
    m_busy = true;
    for (int r = 0; r < m_rows.size(); ++r) {
        // Measured from the texts and not from the present cell heights, so a row can shrink here
        // as well as grow. With a title of 10 and rows that need 12 and 24, the rows start 10 and
        // 22 below the top and the table becomes 46 high.
        const double height = rowTextHeight(r);
        double x = 0;
        for (TableTextCellItem* cell : m_rows[r]) {
            cell->setPos(origin + QPointF(x, y));
            x += cell->width();
            cell->setHeight(height);
        }
        if (!m_rows[r].isEmpty())
            y += m_rows[r].first()->height();
    }
    // The earlier value is put back instead of false, because build() calls this while the flag is
    // still set and ends the busy state itself.
    m_busy = wasBusy;
    const double content = (titleShown ? m_title->height() : 0) + y;
    if (tableRect().height() != content)
        m_table->setRectHeight(content);
}

int TableCellGrid::rowCount() const
{
    return m_rowCount;
}

int TableCellGrid::columnCount() const
{
    return m_columnCount;
}

TableTextCellItem* TableCellGrid::titleCell() const
{
    return m_title;
}

TableTextCellItem* TableCellGrid::cellAt(int row, int column) const
{
    // The column is checked against this row's own list, not against the column count, so a row
    // with fewer cells gives null too.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return nullptr;
    return m_rows[row][column];
}

QVariant TableCellGrid::cellData(int row, int column, int role) const
{
    const TableTextCellItem* cell = cellAt(row, column);
    if (!cell)
        return QVariant();
    switch (role) {
    case TextRole: return cell->shownText();
    case TextColorRole: return cell->textColor();
    case PixelSizeRole: return cell->pixelSize();
    case BoldRole: return cell->isBold();
    case PaintedRectRole: return cell->paintedTextRect();
    case AlignmentRole: return cell->alignment();
    case FullTextRole: return cell->text();
    // A role that cannot be read gives the same invalid value as a cell that does not exist.
    default: return QVariant();
    }
}

void TableCellGrid::setCellData(int row, int column, const QVariant& value, int role)
{
    TableTextCellItem* cell = cellAt(row, column);
    if (!cell)
        return;
    switch (role) {
    case TextRole: cell->setText(value.toString()); break;
    case TextColorRole: cell->setTextColor(value.value<QColor>()); break;
    case PixelSizeRole: cell->setPixelSize(value.toInt()); break;
    case BoldRole: cell->setBold(value.toBool()); break;
    case AlignmentRole: cell->setAlignment(value.toInt()); break;
    case SelectableRole: cell->setSelectable(value.toBool()); break;
    case WordWrapRole: cell->setWordWrap(value.toBool()); break;
    default: break;
    }
}

void TableCellGrid::appendRow()
{
    if (!m_table)
        return;
    // This index is one past the last row, so the alignment asked for with it below finds no cell
    // and just sets the table to the height of the rows there are.
    const int index = m_rows.size();
    const QPointF below = m_table->boundingRect().bottomLeft();
    QList<TableTextCellItem*> row;
    // Whole pixels, in floating point: widths read from a template may be far past an int.
    double x = 0;
    const QFont reportFont = defaultReportFont();
    // A cell of the row being made is in no row yet: each of its setters would only size the
    // table to the rows there are, summing every row each time (work that grows with the table
    // per cell, so a long table took the square of its rows to fill). Only the first of these
    // can change the table's height; it is asked once here, and the cells are made without.
    if (m_columnCount > 0)
        alignRowHeights(index, 0);
    const bool wasBusy = m_busy;
    m_busy = true;
    for (int c = 0; c < m_columnCount; ++c) {
        TableTextCellItem* cell = makeCell(index, c, columnWidth(c), kRowStep, true, reportFont);
        cell->setPos(below + QPointF(x, 0));
        // The cut is carried on to the next cell: three cells 33.4 wide start at 0, 33 and 66, not
        // at 0, 33.4 and 66.8.
        x = std::trunc(x + cell->width());
        row << cell;
    }
    m_busy = wasBusy;
    // The list and the count both take the row before the table gets its new rectangle, so
    // anything that the resize sets off finds the two in agreement.
    m_rows << row;
    ++m_rowCount;
    QRectF rect = tableRect();
    rect.setHeight(rect.height() + kRowStep);
    m_table->setRectInParent(rect, true);
}

void TableCellGrid::removeLastRow()
{
    if (m_rows.isEmpty())
        return;
    // The row leaves the list before its cells are deleted, so the list never holds deleted items.
    // Deleting a graphics item also takes it out of its parent and its scene.
    qDeleteAll(m_rows.takeLast());
    --m_rowCount;
    setTableHeight(tableRect().height() - kRowStep);
}

void TableCellGrid::appendColumn()
{
    if (!m_table)
        return;
    const QRectF bounds = m_table->boundingRect();
    const double titleHeight = m_title ? m_title->height() : 0;
    // The count goes up before the cells are made, so that makeCell() sees the new column as the
    // last one and gives its cells the right edge.
    const int column = m_columnCount++;
    double above = 0;
    const QFont reportFont = defaultReportFont();
    for (int r = 0; r < m_rows.size(); ++r) {
        TableTextCellItem* cell = makeCell(r, column, kNewColumnWidth, rowHeight(r), true, reportFont);
        // The sum keeps its fraction and only the position is cut, so the rounding does not add
        // up: with a title of 10 and rows of 20.5, the cells start 10, 30 and 51 below the top.
        cell->setPos(bounds.right(), bounds.top() + std::trunc(titleHeight + above));
        above += rowHeight(r);
        m_rows[r] << cell;
    }
    QRectF rect = tableRect();
    rect.setWidth(rect.width() + kNewColumnWidth);
    m_table->setRectInParent(rect, true);
    fitToWidth();
}

void TableCellGrid::setColumnCount(int count)
{
    // All rows go, since their cells were made for the old number of columns; the title stays. The
    // list is cleared right after the deletion and before layout(), which would otherwise walk
    // over deleted cells.
    for (const QList<TableTextCellItem*>& row : qAsConst(m_rows))
        qDeleteAll(row);
    m_rows.clear();
    m_rowCount = 0;
    m_columnCount = std::max(0, count);
    layout();
}

double TableCellGrid::rowHeight(int row) const
{
    if (row < 0 || row >= m_rows.size() || m_rows[row].isEmpty())
        return kOutOfRangeExtent;
    return m_rows[row].first()->height();
}

double TableCellGrid::columnWidth(int column) const
{
    if (column < 0 || column >= m_columnCount)
        return kOutOfRangeExtent;
    // A column in range implies a count of at least 1, so this cannot divide by zero. It is what
    // gives the first row its widths when it is appended to an empty grid: 300 over 4 columns
    // makes 75 each.
    if (m_rows.isEmpty())
        return tableRect().width() / m_columnCount;
    if (column >= m_rows.first().size())
        return kOutOfRangeExtent;
    return m_rows.first()[column]->width();
}

void TableCellGrid::setRowHeight(int row, double height)
{
    if (row < 0 || row >= m_rows.size())
        return;
    for (TableTextCellItem* cell : qAsConst(m_rows[row]))
        cell->setHeight(height);
    // Each row is placed at the lower edge of the one above it, so the new height is passed down
    // row by row. It has to run from top to bottom, as each step reads the position set by the
    // step before.
    for (int r = row + 1; r < m_rows.size(); ++r) {
        const QList<TableTextCellItem*>& previous = m_rows[r - 1];
        if (previous.isEmpty())
            continue;
        const double y = previous.first()->y() + previous.first()->height();
        for (TableTextCellItem* cell : qAsConst(m_rows[r]))
            cell->setPos(cell->x(), y);
    }
}

void TableCellGrid::resizeColumn(int column, double width, int side)
{
    int neighbour = -1;
    if (side == 4)
        neighbour = column + 1;
    else if (side == 5)
        neighbour = column - 1;
    else
        return;
    if (column < 0 || column >= m_columnCount || neighbour < 0 || neighbour >= m_columnCount || m_rows.isEmpty())
        return;
    // Read before the loop, because the loop changes the first row as well and the later rows need
    // the same old width.
    const double old = m_rows.first()[column]->width();
    for (const QList<TableTextCellItem*>& row : qAsConst(m_rows)) {
        if (row.size() <= std::max(column, neighbour))
            continue;
        row[column]->setWidth(width);
        // The neighbour gives up exactly what the column gains, so the row keeps its total width:
        // from 100 and 100, a new width of 130 leaves the neighbour 70.
        row[neighbour]->setWidth(row[neighbour]->width() - (width - old));
        // Starting from the present height means that the row can only grow in this step; the
        // layout after the loop then fits it to its texts.
        double height = row.first()->height();
        for (TableTextCellItem* cell : row)
            height = std::max(height, cell->textRect().height());
        for (TableTextCellItem* cell : row)
            cell->setHeight(height);
    }
    layout();
}

void TableCellGrid::setFirstRowMinimumHeight(double height)
{
    if (m_rows.isEmpty())
        return;
    for (TableTextCellItem* cell : qAsConst(m_rows.first()))
        cell->setMinimumHeight(height);
}

double TableCellGrid::firstCellMinimumHeight() const
{
    const TableTextCellItem* cell = cellAt(0, 0);
    return cell ? cell->minimumHeight() : 0;
}

void TableCellGrid::setTitleText(const QString& text)
{
    if (!m_title)
        return;
    const double old = m_title->height();
    m_title->setText(text);
    const double now = m_title->textRect().height();
    // A new text that needs the height the title had before moves nothing, so the rows and the
    // table are left as they are.
    if (!gridDiffers(now, old))
        return;
    m_title->setHeight(now);
    layout();
    // The layout has made the table as high as its content already.
    setTableHeight(totalHeight());
}

QString TableCellGrid::titleText() const
{
    return m_title ? m_title->shownText() : QString();
}

void TableCellGrid::hideTitle()
{
    if (!m_table || !isTitleVisible())
        return;
    // Hidden before the layout, because layout() and totalHeight() both ask whether the title is
    // visible. With a title of 10 over rows of 40 in all, the table goes from 50 to 40.
    m_title->hide();
    layout();
    setTableHeight(totalHeight());
}

bool TableCellGrid::isTitleVisible() const
{
    // Asks about the title relative to its parent. Plain isVisible() is also false while the table
    // itself is hidden, and a layout at that time would drop the title's height.
    return m_title && m_title->parentItem() && m_title->isVisibleTo(m_title->parentItem());
}

int TableCellGrid::titleAlignment() const
{
    return m_title ? m_title->alignment() : int(Qt::AlignLeft);
}

void TableCellGrid::setAlignment(int flags)
{
    if (m_title)
        m_title->setAlignment(flags);
    for (const QList<TableTextCellItem*>& row : qAsConst(m_rows)) {
        for (TableTextCellItem* cell : row)
            cell->setAlignment(flags);
    }
}

void TableCellGrid::setCellAlignment(int row, int column, int flags)
{
    if (TableTextCellItem* cell = cellAt(row, column))
        cell->setAlignment(flags);
}

void TableCellGrid::setCellVerticalAlignment(int row, int column, int flags)
{
    if (TableTextCellItem* cell = cellAt(row, column))
        cell->setVerticalAlignment(flags);
}

void TableCellGrid::setTextBold(bool bold)
{
    for (const QList<TableTextCellItem*>& row : qAsConst(m_rows)) {
        for (TableTextCellItem* cell : row)
            cell->setBold(bold);
    }
}

void TableCellGrid::setTextColor(const QColor& color)
{
    if (m_title)
        m_title->setTextColor(color);
    for (const QList<TableTextCellItem*>& row : qAsConst(m_rows)) {
        for (TableTextCellItem* cell : row)
            cell->setTextColor(color);
    }
}

void TableCellGrid::setPixelSize(int size)
{
    if (m_title)
        m_title->setPixelSize(size);
    for (const QList<TableTextCellItem*>& row : qAsConst(m_rows)) {
        for (TableTextCellItem* cell : row)
            cell->setPixelSize(size);
    }
}

void TableCellGrid::setFirstRowBorder(int column, const CellBorder& border, int index)
{
    if (TableTextCellItem* cell = cellAt(0, column))
        cell->setBorder(border, index);
}

void TableCellGrid::clearSelection()
{
    if (m_title && m_title->isSelectable())
        m_title->setCellSelected(false);
    for (const QList<TableTextCellItem*>& row : qAsConst(m_rows)) {
        for (TableTextCellItem* cell : row) {
            if (cell->isSelectable())
                cell->setCellSelected(false);
        }
    }
}

void TableCellGrid::fitToWidth()
{
    if (!m_table)
        return;
    const double width = tableRect().width();
    const double columns = totalColumnsWidth();
    if (m_title)
        m_title->setWidth(width);
    // Columns that already add up to the table's width keep their own widths: 100, 100 and 70 in a
    // table 270 wide stay so. In a table 300 wide they become 100 each, and the earlier
    // proportions are lost.
    if (gridDiffers(width, columns) && m_columnCount > 0) {
        for (const QList<TableTextCellItem*>& row : qAsConst(m_rows)) {
            for (TableTextCellItem* cell : row)
                cell->setWidth(width / m_columnCount);
        }
        // A second pass, because the height of a wrapped text depends on the width of its cell.
        // The search starts from 0, so rows may also become lower when the columns get wider.
        for (const QList<TableTextCellItem*>& row : qAsConst(m_rows)) {
            double height = 0;
            for (TableTextCellItem* cell : row)
                height = std::max(height, cell->textRect().height());
            for (TableTextCellItem* cell : row)
                cell->setHeight(height);
        }
    }
    setTableHeight(totalHeight());
    layout();
}

TableCellGrid::AlignmentHold::AlignmentHold(TableCellGrid* grid) : m_grid(grid)
{
    // A grid that cannot lay itself out aligns cell by cell.
    if (m_grid && !m_grid->isLaidOutTable())
        m_grid = nullptr;
    if (m_grid)
        ++m_grid->m_alignmentHolds;
}

TableCellGrid::AlignmentHold::~AlignmentHold()
{
    // The count goes down for every hold that has a grid, even when the rest returns early. With
    // two nested holds, the inner one takes it from 2 to 1 and leaves; the outer one reaches 0 and
    // lays out once, if an alignment was asked for meanwhile. The grid must outlive its holds.
    if (!m_grid || --m_grid->m_alignmentHolds > 0 || !m_grid->m_alignmentPending)
        return;
    m_grid->m_alignmentPending = false;
    m_grid->layout();
}

void TableCellGrid::alignRowHeights(int row, int column)
{
    // Tested before the hold, so a request made while busy is dropped and not noted.
    if (m_busy)
        return;
    if (m_alignmentHolds > 0) {
        m_alignmentPending = true;
        return;
    }
    m_busy = true;
    if (TableTextCellItem* source = cellAt(row, column)) {
        const double height = source->height();
        for (TableTextCellItem* cell : qAsConst(m_rows[row])) {
            // Any shortfall is corrected, however small, but a cell that is higher by no more than
            // 1e-6 is left alone.
            if (cell->height() < height || gridDiffers(cell->height(), height, 1e-6))
                cell->setHeight(height);
        }
        // The table is resized while the flag is still set, so that cell changes caused by the
        // resize do not come back into this method.
        setTableHeight(totalHeight());
        m_busy = false;
        return;
    }
    m_busy = false;
    setTableHeight(totalHeight());
}

double TableCellGrid::totalHeight() const
{
    // The first cell stands for its whole row, which holds as long as the cells of a row are kept
    // equally high.
    double total = isTitleVisible() ? m_title->height() : 0;
    for (const QList<TableTextCellItem*>& row : m_rows) {
        if (!row.isEmpty())
            total += row.first()->height();
    }
    return total;
}

double TableCellGrid::totalColumnsWidth() const
{
    double total = 0;
    if (m_rows.isEmpty())
        return total;
    for (const TableTextCellItem* cell : m_rows.first())
        total += cell->width();
    return total;
}

double TableCellGrid::rowTextHeight(int row) const
{
    if (row == -1)
        return m_title ? m_title->textRect().height() : 0;
    if (row < 0 || row >= m_rows.size())
        return 0;
    double height = 0;
    for (const TableTextCellItem* cell : m_rows[row])
        height = std::max(height, cell->textRect().height());
    return height;
}

void TableCellGrid::spreadHeight()
{
    if (m_rows.isEmpty() || !m_table)
        return;
    const double spare = tableRect().height() - totalHeight();
    if (!gridDiffers(spare, 0))
        return;
    // A table 100 high with content of 70 in three rows gives each row 10 more. When the content
    // is higher than the table, the share is negative.
    const double share = spare / m_rows.size();
    for (int c = 0; c < m_columnCount; ++c) {
        for (const QList<TableTextCellItem*>& row : qAsConst(m_rows)) {
            if (c < row.size())
                row[c]->setHeight(row[c]->height() + share);
        }
    }
    for (int c = 0; c < m_columnCount; ++c) {
        // The widest text is known only after the whole column has been read, so the widths are
        // set in a second pass.
        double width = 0;
        for (const QList<TableTextCellItem*>& row : qAsConst(m_rows)) {
            if (c < row.size())
                width = std::max(width, row[c]->textRect().width());
        }
        for (const QList<TableTextCellItem*>& row : qAsConst(m_rows)) {
            if (c < row.size())
                row[c]->setWidth(width);
        }
    }
    layout();
}

} // namespace Tarvik
