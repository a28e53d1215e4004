// The base of the small items a table-shaped report cell draws its table with: one item per
// table cell, child of the table item, placed in the table item's coordinates. It keeps the
// cell's size, its place in the table ((-1, -1) for the title), its four borders and whether
// it is the table's selected cell and may be selected at all. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/cellborder.h"

#include <QGraphicsItem>
#include <QPair>

namespace Tarvik {

class AbstractTableItem : public QGraphicsItem
{
public:
    AbstractTableItem(int row, int column, QGraphicsItem* parent);
    AbstractTableItem(int row, int column, double width, double height, QGraphicsItem* parent);

    virtual void setWidth(double width) = 0;
    virtual double width() const = 0;
    virtual void setMinimumHeight(double height) = 0;
    virtual double minimumHeight() const = 0;
    virtual void setHeight(double height) = 0;
    virtual double height() const = 0;

    // (row, column); (-1, -1) for the title.
    QPair<int, int> cellIndex() const;
    int row() const { return m_row; }
    int column() const { return m_column; }

    // The selected cell is stacked above its neighbours (z 1, else 0).
    void setCellSelected(bool selected);
    bool isCellSelected() const;
    void setSelectable(bool selectable);
    bool isSelectable() const;

    // Index 0 top, 1 bottom, 2 left, 3 right; other indexes do nothing. No repaint.
    void setBorder(const CellBorder& border, int index);
    // The record of 1, 2 or 3; any other index gives the top one.
    CellBorder border(int index) const;
    const CellBorders& borders() const { return m_borders; }

protected:
    double m_width = 0;
    double m_height = 0;
    double m_minimumHeight = 0;
    CellBorders m_borders;

private:
    int m_row;
    int m_column;
    bool m_cellSelected = false;
    bool m_selectable = false;
};

} // namespace Tarvik
