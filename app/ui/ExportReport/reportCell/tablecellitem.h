// A table cell that has a font, a text colour and alignments, paints its borders one or two
// device pixels wide at any zoom (and a blue frame when it is the selected cell), lights its
// borders under the mouse while its table is selected, and hands presses to its table.
// Its parent is the table item. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/abstracttableitem.h"

#include <QColor>
#include <QFont>

namespace Tarvik {

class TableUnitItem;

class TableCellItem : public AbstractTableItem
{
public:
    // Size 0 x 0, left and top aligned, the report font at 32 px, black; hover events on.
    TableCellItem(int row, int column, QGraphicsItem* parent);
    // The same with the report font given (a grid making many cells asks the settings for it
    // once, not once per cell).
    TableCellItem(int row, int column, QGraphicsItem* parent, const QFont& reportFont);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setWidth(double width) override;
    double width() const override;
    // Raises the height first when it is below the minimum.
    void setMinimumHeight(double height) override;
    double minimumHeight() const override;
    void setHeight(double height) override;
    double height() const override;
    virtual void setBold(bool bold);
    virtual bool isBold() const;
    virtual void setTextColor(const QColor& color);
    virtual QColor textColor() const;
    virtual void setPixelSize(int size);
    virtual int pixelSize() const;
    virtual void setAlignment(int flags) = 0;
    virtual int alignment() const;
    virtual void setVerticalAlignment(int flags) = 0;
    virtual int verticalAlignment() const;
    // The room the cell's content needs.
    virtual QRectF textRect() const = 0;

    // The table item the cell belongs to, or null.
    TableUnitItem* tableItem() const;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

    // Announces and stores a size that differs by more than 1e-8.
    void storeWidth(double width);
    void storeHeight(double height);

    int m_alignment = Qt::AlignLeft;
    int m_verticalAlignment = Qt::AlignTop;
    QFont m_font;
    QColor m_textColor = QColor(Qt::black);
};

// The colours of the cell borders under the mouse and of the selected cell's frame.
extern const QColor kTableCellHoverColor;
extern const QColor kTableCellSelectedColor;

} // namespace Tarvik
