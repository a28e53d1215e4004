/*
 * Paints a table's outer frame from four stored edge records, replaced one at a time by index.
 */
#include "app/ui/ExportReport/reportCell/tableareaentity.h"

#include <QPainter>
#include <QPainterPath>

namespace Tarvik {

TableAreaEntity::~TableAreaEntity() = default;

QPainterPath TableAreaEntity::shape() const
{
    return QPainterPath();
}

void TableAreaEntity::paint(QPainter* painter)
{
    paintCellBorders(painter, rect(), m_borders);
}

void TableAreaEntity::setBorder(const CellBorder& border, int index)
{
    // Checked before the unsigned cast, which would turn -1 into a huge index.
    if (index < BorderTop || index > BorderRight)
        return;
    m_borders[static_cast<std::size_t>(index)] = border;
}

const CellBorders& TableAreaEntity::borders() const
{
    return m_borders;
}

} // namespace Tarvik
