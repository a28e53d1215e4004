// The frame of a table-shaped report cell: the four edges of the cell's rectangle, each with
// its own border record, and no shape of its own for hit tests. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/cellborder.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

namespace Tarvik {

class TableAreaEntity : public RectAreaEntity
{
public:
    ~TableAreaEntity() override;

    // Empty: the cells and the item's frame take the hits.
    QPainterPath shape() const override;
    void paint(QPainter* painter) override;

    // Index 0 top, 1 bottom, 2 left, 3 right; other indexes do nothing.
    void setBorder(const CellBorder& border, int index);
    const CellBorders& borders() const;

private:
    CellBorders m_borders;
};

} // namespace Tarvik
