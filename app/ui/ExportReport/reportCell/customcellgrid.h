// The cells of a custom table: a title cell and rows x columns of CustomCellItem, all child
// items of the table. The grid makes and deletes the cells, stacks the rows below the title,
// gives each row the height of its tallest text, shares the table's width out over the
// columns, keeps the table item as high as its content, adds and removes rows and columns, and
// reads and writes each cell's data by role. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/cellborder.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVariant>

class QGraphicsItem;

namespace Tarvik {

class CustomCellItem;
class CustomTableItem;

class CustomCellGrid
{
public:
    // The data roles of cellData and setCellData; other roles are ignored and read invalid.
    enum Role : int {
        TextRole = 0,            // QString
        TextColorRole = 1,       // QColor
        PixelSizeRole = 2,       // int
        BoldRole = 3,            // bool
        AlignmentRole = 6,       // int code: 1 left, 2 right, 4 centre
        SelectableRole = 7,      // bool, write only
        RelevancyTypeRole = 10,  // int: 0 free, 1 document property, 2 radiometric value
        RadioIndexRole = 11,     // int
        DocumentKeyRole = 12,    // QString
    };

    // Both leave the grid empty until build(); the table is not owned.
    CustomCellGrid(int rowCount, int columnCount, CustomTableItem* table);
    explicit CustomCellGrid(CustomTableItem* table);
    // The cells stay: they are child items of the table.
    ~CustomCellGrid();
    CustomCellGrid(const CustomCellGrid&) = delete;
    CustomCellGrid& operator=(const CustomCellGrid&) = delete;

    // A new cell of this grid under the parent; null without a parent.
    CustomCellItem* createCell(int row, int column, QGraphicsItem* parent);

    // Makes the title and the cells over the table's rectangle and lays them out.
    void build();
    // Places the title and the rows below it, each row as high as its tallest text.
    void layout();
    // After the table's width changed: the title takes it and the columns share the change.
    void fitColumnsToWidth();
    // Shares the table's spare height out over the rows, then sizes each column to its widest cell.
    void fitRowsToHeight();
    // Makes the row as high as the cell at (row, column), and the table as high as its content;
    // while the alignment is held it only notes that the rows are to be laid out.
    void alignRowHeights(int row, int column);

    // Holds the alignment while a table is read: each cell's text and style would make its row
    // follow it, move every row below it and sum the table's height again, work that grows with
    // the table for every cell. When the outermost hold ends, the rows are laid out once (each
    // as high as its tallest text, as layout() places them) and the table takes their height.
    // Holds nest.
    class AlignmentHold
    {
    public:
        explicit AlignmentHold(CustomCellGrid* grid);
        ~AlignmentHold();
        AlignmentHold(const AlignmentHold&) = delete;
        AlignmentHold& operator=(const AlignmentHold&) = delete;

    private:
        CustomCellGrid* m_grid;
    };
    // A row's height that a cell's text asks for while the alignment is held: noted for the
    // layout at the end of the hold. False when the alignment is not held.
    bool deferRowHeight();
    double rowHeightFor(int row, int column, double height) const;
    // The height the tallest text of a row needs (-1: the title); 0 out of range.
    double rowContentHeight(int row) const;
    double totalHeight() const;
    double columnSum() const;
    // 20 out of range.
    double columnWidth(int column) const;
    // 58 out of range; the title's for -1.
    double rowHeight(int row) const;
    // The row takes the height unless another of its texts needs more; the rows below follow.
    void setRowHeight(int row, double height);
    void setRowMinimumHeight(int row, double height);
    double rowMinimumHeight(int row) const;
    // The column takes the width from its right (side 4) or left (side 5) neighbour.
    void resizeColumn(int column, double width, int side);

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    CustomCellItem* titleCell() const { return m_title; }
    // Null out of range.
    CustomCellItem* cellAt(int row, int column) const;

    void appendRow();
    // Inserts below the row (-1: at the top).
    void insertRow(int row);
    void removeLastRow();
    void deleteRow(int row);
    void appendColumn();
    // Inserts right of the column (-1: at the left).
    void insertColumn(int column);
    // A column at the position: the table grows by the first column's width, or fills the
    // line's free width with equal columns when that would not fit.
    void insertColumnAt(int column);
    void removeLastColumn();
    void deleteColumn(int column);

    void setTitleVisible(bool visible);
    bool isTitleVisible() const;
    void setTitleText(const QString& text);
    QString titleText() const;
    int titleAlignment() const;

    QVariant cellData(int row, int column, int role) const;
    void setCellData(int row, int column, const QVariant& value, int role);
    // Title and cells.
    void setAlignment(int code);
    // Cells only: the title keeps its own.
    void setTextBoldAll(bool bold);
    // Title and cells.
    void setTextColorAll(const QColor& color);
    void setTextSizeAll(int size);
    void setCellAlignment(int row, int column, int code);
    void setCellVerticalAlignment(int row, int column, int flags);
    void setCellBorder(int row, int column, const CellBorder& border, int side);
    // The cell shows its linked picture's value anew (a radiometric cell only; -1, -1 the title).
    void refreshCell(int row, int column);
    bool cellSelectedAt(int row, int column) const;
    // Every selectable cell loses its selection.
    void clearSelection();
    // Starts editing the title, or the cells, under the point (table coordinates).
    void startEditingAt(const QPointF& point);

private:
    bool isCustomTable() const;
    QRectF tableRect() const;
    // A cell in the table's settings and the report font given (asked of the settings once
    // for the cells made together).
    CustomCellItem* newCell(int row, int column, double width, const QFont& reportFont);
    QList<CustomCellItem*> buildRow(int row);
    void clearRows();
    void shrinkWidthAfterColumnRemoval();

    QList<QList<CustomCellItem*>> m_rows;
    CustomCellItem* m_title = nullptr;
    CustomTableItem* m_table = nullptr;
    int m_rowCount = 2;
    int m_columnCount = 2;
    bool m_busy = true;
    int m_alignmentHolds = 0;
    bool m_alignmentPending = false;
};

} // namespace Tarvik
