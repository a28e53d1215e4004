// The rows x columns of text cells of a table-shaped report cell, with one title cell above
// them: it makes and deletes the cell items (children of the table item), keeps the cells of
// a row equally high and the columns as wide as the table, places the cells below the title,
// keeps the table item as high as its content, and reads and writes each cell's data by role.
// GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/cellborder.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace Tarvik {

class TableTextCellItem;
class TableUnitItem;

class TableCellGrid
{
public:
    // The data roles of cellData and setCellData.
    enum Role : int {
        TextRole = 0,          // read: the shown text; write: the full text, fitted
        TextColorRole = 1,     // QColor
        PixelSizeRole = 2,     // int
        BoldRole = 3,          // bool
        PaintedRectRole = 4,   // read only: the rectangle of the last paint
        VerticalRole = 5,      // neither read nor written
        AlignmentRole = 6,     // int alignment flags
        SelectableRole = 7,    // write only
        WordWrapRole = 8,      // write only; fits the text
        FullTextRole = 9,      // read only: the whole text
    };

    // Both leave the grid empty until build(); the table item is not owned.
    TableCellGrid(int rowCount, int columnCount, TableUnitItem* table);
    explicit TableCellGrid(TableUnitItem* table);
    // The cells stay: they are child items of the table item.
    ~TableCellGrid();
    TableCellGrid(const TableCellGrid&) = delete;
    TableCellGrid& operator=(const TableCellGrid&) = delete;

    // Makes the title and the cells over the table's rectangle and lays them out.
    void build();
    // Places the title and the rows below it; each row takes the height its tallest text needs
    // and the table item the height of the whole.
    void layout();

    int rowCount() const;
    int columnCount() const;
    TableTextCellItem* titleCell() const;
    // Null out of range.
    TableTextCellItem* cellAt(int row, int column) const;

    QVariant cellData(int row, int column, int role) const;
    void setCellData(int row, int column, const QVariant& value, int role);

    // A row at the bottom, with the table's text settings; the table grows by 10 pixels.
    void appendRow();
    void removeLastRow();
    // A column of 70 pixels at the right; the table grows by as much.
    void appendColumn();
    // Removes every row and takes the new column count (the caller adds rows again).
    void setColumnCount(int count);

    // The height of a row's first cell; 20 out of range.
    double rowHeight(int row) const;
    // The width of the first row's cell; the table's width shared out without rows; 20 out of
    // range.
    double columnWidth(int column) const;
    // The row's cells take the height; the rows below it move to follow.
    void setRowHeight(int row, double height);
    // The column takes the width from its right (side 4) or left (side 5) neighbour.
    void resizeColumn(int column, double width, int side);
    void setFirstRowMinimumHeight(double height);
    double firstCellMinimumHeight() const;

    void setTitleText(const QString& text);
    QString titleText() const;
    void hideTitle();
    bool isTitleVisible() const;
    // The title's alignment flags; left without a title.
    int titleAlignment() const;

    // Title and cells.
    void setAlignment(int flags);
    void setCellAlignment(int row, int column, int flags);
    void setCellVerticalAlignment(int row, int column, int flags);
    // Cells only: the title stays bold.
    void setTextBold(bool bold);
    // Title and cells.
    void setTextColor(const QColor& color);
    void setPixelSize(int size);
    void setFirstRowBorder(int column, const CellBorder& border, int index);
    // Every selectable cell loses its selection.
    void clearSelection();

    // After the table's width changed: the title takes it, the columns share it out equally.
    void fitToWidth();
    // Makes the row as high as the cell at (row, column) and the table as high as the content;
    // nothing while the grid is busy with it already. While the alignment is held (a table
    // being read) it only notes that the rows are to be laid out.
    void alignRowHeights(int row, int column);

    // Holds the alignment while a table is read or filled: each cell's text would make its row
    // follow it and the table sum every row again, work that grows with the table for every
    // cell. When the outermost hold ends, the rows are laid out once as layout() places them
    // (each row as high as its tallest text), which is where the cell-by-cell alignment ends
    // up once the table's line lays it out. Holds nest.
    class AlignmentHold
    {
    public:
        explicit AlignmentHold(TableCellGrid* grid);
        ~AlignmentHold();
        AlignmentHold(const AlignmentHold&) = delete;
        AlignmentHold& operator=(const AlignmentHold&) = delete;

    private:
        TableCellGrid* m_grid;
    };
    double totalHeight() const;
    double totalColumnsWidth() const;
    // The height the tallest text of a row needs (-1: the title).
    double rowTextHeight(int row) const;
    // Shares the table's spare height out over the rows, then sizes each column to its widest text.
    void spreadHeight();

private:
    struct Private;

    // A cell in the report font given (asked of the settings once for all the cells made
    // together).
    TableTextCellItem* makeCell(int row, int column, double width, double height, bool tableSettings,
                                const QFont& reportFont);
    QRectF tableRect() const;
    void setTableHeight(double height);
    bool isLaidOutTable() const;

    std::unique_ptr<Private> d;
    int m_alignmentHolds = 0;
    bool m_alignmentPending = false;
    QList<QList<TableTextCellItem*>> m_rows;
    TableTextCellItem* m_title = nullptr;
    TableUnitItem* m_table = nullptr;
    int m_rowCount = 2;
    int m_columnCount = 2;
    bool m_busy = true;
};

} // namespace Tarvik
