// A cell of a custom table (the title too): a table cell whose text lives in a child
// CustomTextItem that the user edits in place. The cell can be bound to a document property
// or to a radiometric value of a picture cell; it styles its text item, keeps its row equally
// high through its grid, and selects itself in its table on a press once the table is
// selected. Its parent is the table item. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/isubject.h"
#include "app/ui/ExportReport/reportCell/tablecellitem.h"

#include <QString>

namespace Tarvik {

class CustomCellGrid;
class CustomTableItem;
class CustomTextItem;
class RadiometricCellItem;

class CustomCellItem : public TableCellItem, public IObserver<RadiometricCellItem>
{
public:
    using TableCellItem::update;

    enum RelevancyType : int { FreeText = 0, DocumentProperty = 1, RadiometricProperty = 2 };
    static constexpr double kTextMargin = 10;

    // Selectable, margins of 10, free text; (-1, -1) is the title.
    CustomCellItem(int row, int column, CustomCellGrid* grid, QGraphicsItem* parent);
    // The same with the report font given (asked of the settings once for a grid's cells).
    CustomCellItem(int row, int column, CustomCellGrid* grid, QGraphicsItem* parent, const QFont& reportFont);
    // Leaves the linked picture cell's observers first, so that it never calls a dead cell.
    ~CustomCellItem() override;

    // The cell's place in its grid; the grid renumbers cells when rows or columns come or go
    // (the table cell's own numbers keep the place the cell was made at).
    int row() const { return m_cellRow; }
    int column() const { return m_cellColumn; }
    void setCellIndex(int row, int column);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setWidth(double width) override;
    // At least the minimum height; only under a custom table, whose grid then makes the row
    // as high as this cell.
    void setHeight(double height) override;
    void setBold(bool bold) override;
    void setTextColor(const QColor& color) override;
    void setPixelSize(int size) override;
    // 1 left, 2 right, 4 centre; any other code is stored and shows left.
    void setAlignment(int code) override;
    // Stored only.
    void setVerticalAlignment(int flags) override;
    QRectF textRect() const override;

    QString text() const;
    void setText(const QString& text);
    void setTextMargins(double left, double top, double right, double bottom);
    // The text's height plus the two margins of 10.
    double contentHeight() const;
    CustomTextItem* textItem() const { return m_textItem; }

    // Also sets the tooltip that names the binding.
    void setRelevancyPropertyType(int type);
    int relevancyType() const { return m_relevancyType; }
    void setRadioPropertyIndex(int index) { m_radioPropertyIndex = index; }
    int radioPropertyIndex() const { return m_radioPropertyIndex; }
    void setDocumentPropertyKey(const QString& key) { m_documentPropertyKey = key; }
    QString documentPropertyKey() const { return m_documentPropertyKey; }

    // The picture cell whose values a radiometric cell shows (null unlinks); the cell follows
    // its changes as an observer.
    void setLinkedCell(RadiometricCellItem* cell);
    RadiometricCellItem* linkedCell() const { return m_linkedCell; }
    // The linked picture changed: a radiometric cell shows its value anew.
    void update(RadiometricCellItem* subject) override;
    // The linked picture goes: the link is cleared and a radiometric cell's text emptied (its
    // index stays).
    void subjectDestroyed(RadiometricCellItem* subject) override;
    // A radiometric cell with a link shows the linked picture's value for its index: the
    // picture-wide values 2 to 257 (empty without a material), the measurement rules' labels
    // and temperatures from 1000 on (six per rule that is not the whole picture's), the
    // temperature differences' names and values from 2000 on (two each), empty when the rule
    // is not there. Any other index, a free or document cell, or no link changes nothing.
    void refreshRadiometricText();
    // The value a radiometric cell shows of its own picture: the linked picture's, or no text
    // without a link (a page on which no picture stands shows no other picture's value).
    // Labels of the property tree keep their text.
    void showOwnPictureValue();

    // Makes a free-text cell editable with the cursor at the end; a bound cell stays as it is.
    void startEditing();

    // The custom table the cell sits in, or null.
    CustomTableItem* customTable() const;

protected:
    // On a content page of the report scene: a selected body cell shows the scene's custom-table
    // menu; any other cell (the title too) passes the event to its table, which shows the cell
    // menu. Elsewhere, or without the custom-table menu, nothing is shown.
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void beginEditing();

    int m_cellRow;
    int m_cellColumn;
    CustomCellGrid* m_grid = nullptr;
    CustomTextItem* m_textItem = nullptr;
    int m_relevancyType = FreeText;
    int m_radioPropertyIndex = -1;
    QString m_documentPropertyKey;
    RadiometricCellItem* m_linkedCell = nullptr;
};

} // namespace Tarvik
