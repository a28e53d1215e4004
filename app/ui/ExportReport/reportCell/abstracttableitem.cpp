/*
 * Stores the state that table cell items share: size, position, borders and selection flags;
 * sizing and drawing are left to subclasses.
 */
#include "app/ui/ExportReport/reportCell/abstracttableitem.h"

namespace Tarvik {

AbstractTableItem::AbstractTableItem(int row, int column, QGraphicsItem* parent)
    : AbstractTableItem(row, column, 0, 0, parent)
{
}

AbstractTableItem::AbstractTableItem(int row, int column, double width, double height, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_width(width), m_height(height), m_row(row), m_column(column)
{
}

QPair<int, int> AbstractTableItem::cellIndex() const
{
    return qMakePair(m_row, m_column);
}

void AbstractTableItem::setCellSelected(bool selected)
{
    m_cellSelected = selected;
    // A raised cell is drawn over its neighbours, so their borders do not cover its own.
    setZValue(selected ? 1 : 0);
}

bool AbstractTableItem::isCellSelected() const
{
    return m_cellSelected;
}

void AbstractTableItem::setSelectable(bool selectable)
{
    m_selectable = selectable;
}

bool AbstractTableItem::isSelectable() const
{
    return m_selectable;
}

void AbstractTableItem::setBorder(const CellBorder& border, int index)
{
    // Tested before the cast, which would turn a negative index into a huge one.
    if (index < BorderTop || index > BorderRight)
        return;
    m_borders[static_cast<std::size_t>(index)] = border;
}

CellBorder AbstractTableItem::border(int index) const
{
    // Index 0 fails this test too and gets the top border, just as 7 does.
    if (index < BorderBottom || index > BorderRight)
        return m_borders[BorderTop];
    return m_borders[static_cast<std::size_t>(index)];
}

} // namespace Tarvik
