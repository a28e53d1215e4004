/*
 * Draws one table cell with its borders and selection frame, and handles hovering and presses on
 * it. Size, font, colour and borders are stored state that paint() reads: size setters announce
 * the change of geometry to the scene, the others ask for a repaint. Hovering rewrites the border
 * records themselves, while a press is handed to the parent table, which does the selecting.
 */
#include "app/ui/ExportReport/reportCell/tablecellitem.h"

#include "app/ui/ExportReport/reportCell/configui.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportCell/tableunititem.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

namespace Tarvik {

const QColor kTableCellHoverColor(120, 141, 245);
const QColor kTableCellSelectedColor(QStringLiteral("#078DF5"));

TableCellItem::TableCellItem(int row, int column, QGraphicsItem* parent)
    : TableCellItem(row, column, parent, defaultReportFont())
{
}

TableCellItem::TableCellItem(int row, int column, QGraphicsItem* parent, const QFont& reportFont)
    : AbstractTableItem(row, column, 0, 0, parent), m_font(reportFont)
{
    // Replaces only the size of the report font; its family and style stay.
    m_font.setPixelSize(32);
    setAcceptHoverEvents(true);
}

QRectF TableCellItem::boundingRect() const
{
    return QRectF(0, 0, m_width, m_height);
}

void TableCellItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->save();
    paintCellBorders(painter, QRectF(0, 0, m_width, m_height), m_borders);
    if (isCellSelected()) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(QBrush(kTableCellSelectedColor, Qt::SolidPattern), devicePixelPenWidth(painter, 2)));
        painter->drawRect(QRectF(0, 0, std::trunc(m_width), std::trunc(m_height)));
    }
    painter->restore();
}

void TableCellItem::storeWidth(double width)
{
    if (std::abs(width - m_width) <= 1e-8)
        return;
    // Must come before the member changes: the scene still needs the old bounding rectangle to
    // update its index and to repaint the area the cell leaves.
    prepareGeometryChange();
    m_width = width;
}

void TableCellItem::storeHeight(double height)
{
    if (std::abs(height - m_height) <= 1e-8)
        return;
    prepareGeometryChange();
    m_height = height;
}

void TableCellItem::setWidth(double width)
{
    storeWidth(width);
}

double TableCellItem::width() const
{
    return m_width;
}

void TableCellItem::setMinimumHeight(double height)
{
    // A minimum only ever raises the height here: a cell 20 high goes to 30 for a minimum of 30,
    // and a later minimum of 10 leaves it at 30.
    if (m_height < height)
        setHeight(height);
    m_minimumHeight = height;
}

double TableCellItem::minimumHeight() const
{
    return m_minimumHeight;
}

void TableCellItem::setHeight(double height)
{
    storeHeight(height);
}

double TableCellItem::height() const
{
    return m_height;
}

void TableCellItem::setBold(bool bold)
{
    m_font.setBold(bold);
    update();
}

bool TableCellItem::isBold() const
{
    return m_font.bold();
}

void TableCellItem::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

QColor TableCellItem::textColor() const
{
    return m_textColor;
}

void TableCellItem::setPixelSize(int size)
{
    m_font.setPixelSize(size);
    update();
}

int TableCellItem::pixelSize() const
{
    return m_font.pixelSize();
}

int TableCellItem::alignment() const
{
    return m_alignment;
}

int TableCellItem::verticalAlignment() const
{
    return m_verticalAlignment;
}

TableUnitItem* TableCellItem::tableItem() const
{
    QGraphicsItem* parent = parentItem();
    // A parent of another type gives null just like no parent, so callers have one case to test.
    if (!parent || !isItemOfType(parent, TableUnitItem::Type))
        return nullptr;
    return dynamic_cast<TableUnitItem*>(parent);
}

void TableCellItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    // The highlight shows only in a table that is selected, itself or through a child, and only on
    // cells that can be selected.
    if (parentItem() && isItemOrChildSelected(parentItem()) && isSelectable()) {
        for (CellBorder& border : m_borders) {
            border.color = kTableCellHoverColor;
            border.bold = true;
        }
        update();
    }
    QGraphicsItem::hoverEnterEvent(event);
}

void TableCellItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    // Done without the test made on entering: the selection may have changed while the pointer was
    // over the cell, and the highlight must still go.
    for (CellBorder& border : m_borders) {
        border.color = QColor(Qt::black);
        border.bold = false;
    }
    update();
    QGraphicsItem::hoverLeaveEvent(event);
}

void TableCellItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The table selects the cell only when its panel has been shown and the cell is selectable.
    // The base handler runs in every case.
    if (TableUnitItem* table = tableItem()) {
        ConfigUI* panel = table->configUI();
        if (!panel)
            event->setAccepted(false);
        else if (panel->shown && isSelectable())
            table->selectCell(this);
    }
    QGraphicsItem::mousePressEvent(event);
}

void TableCellItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem::mouseReleaseEvent(event);
}

} // namespace Tarvik
