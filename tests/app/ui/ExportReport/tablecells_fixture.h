// A concrete table cell for the tests of the table machinery (the table item leaves its
// binary form to the kinds), and the font metrics of a table cell's text.
#pragma once

#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"
#include "app/ui/ExportReport/reportCell/tableunititem.h"

#include <QFontMetricsF>

namespace TableCellsTest {

class TestTable : public Tarvik::TableUnitItem
{
public:
    using Tarvik::TableUnitItem::TableUnitItem;
    QDataStream& serialize(QDataStream& stream) override { return stream; }
    QDataStream& deserialize(QDataStream& stream) override { return stream; }
    void update(Tarvik::RadiometricCellItem* subject) override { (void)subject; }
};

// The metrics of a cell's font: the report font at the size, bold or not.
inline QFontMetricsF cellMetrics(int pixelSize = 32, bool bold = false)
{
    QFont font = Tarvik::defaultReportFont();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return QFontMetricsF(font);
}

// The height a wrapped text needs in a cell of the width (two margins of 10 included).
inline double wrappedHeight(const QString& text, double cellWidth, int pixelSize = 32, bool bold = false)
{
    const QRectF box(0, 0, cellWidth - 20, 0);
    return 20 + cellMetrics(pixelSize, bold).boundingRect(box, Qt::AlignLeft | Tarvik::TableTextCellItem::wrapFlags(text, cellMetrics(pixelSize, bold), box.width()), text).height();
}

} // namespace TableCellsTest
