// One edge of a table cell or of a table's frame, and the painting of the four edges of a
// rectangle that cells and frames share. GUI thread only.
#pragma once

#include <QColor>
#include <QRectF>

#include <array>

class QPainter;

namespace Tarvik {

struct CellBorder
{
    bool visible = true;
    // Two device pixels wide instead of one.
    bool bold = false;
    QColor color = QColor(Qt::black);

    bool operator==(const CellBorder& other) const
    {
        return visible == other.visible && bold == other.bold && color == other.color;
    }
    bool operator!=(const CellBorder& other) const { return !(*this == other); }
};

// Index of the edges: 0 top, 1 bottom, 2 left, 3 right.
enum CellBorderIndex : int { BorderTop = 0, BorderBottom = 1, BorderLeft = 2, BorderRight = 3 };
using CellBorders = std::array<CellBorder, 4>;

// Draws the visible edges of the rectangle in the order top, bottom, right, left, each one
// (bold: two) device pixels wide at the painter's horizontal scale. The painter is restored.
void paintCellBorders(QPainter* painter, const QRectF& rect, const CellBorders& borders);

// The pen width that gives the number of device pixels at the painter's horizontal scale.
double devicePixelPenWidth(const QPainter* painter, double pixels);

} // namespace Tarvik
