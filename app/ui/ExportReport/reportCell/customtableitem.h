// The report cell of a free table filled by hand: a title row and rows x columns of cells with
// their own text, size, boldness and colour (CustomCellItem, kept by a CustomCellGrid). The
// table keeps the defaults new rows and columns take, the current cell through which a panel
// styles one cell (or the whole table while none is selected), and the shape operations of
// the report editor. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/cellborder.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"

#include <QColor>
#include <QString>
#include <QVariant>

namespace Tarvik {

class CustomCellGrid;
class CustomCellItem;
class TableAreaEntity;

enum : int {
    CustomTableTypeId = 65830,
    CustomTableCellKind = 38,
};

class CustomTableItem : public ReportCellItem
{
public:
    enum { Type = CustomTableTypeId };

    // width x (rows + 1) units, no parent; the node flags go to the cell unchanged.
    CustomTableItem(int rows, int columns, int width, int nodeFlags);
    // 32 x 2 units, node flags 1, a grid of 1 x 2.
    explicit CustomTableItem(QGraphicsItem* parent);
    // The cell items go with the item.
    ~CustomTableItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    int cellKind() const override;
    std::string typeName() const override;
    // A custom table keeps nothing in the stream form.
    QDataStream& serialize(QDataStream& stream) override;
    QDataStream& deserialize(QDataStream& stream) override;
    // id, serialNum, type and the property element with the "table" element last.
    bool writeXml(xmlNodePtr parent, ReportTemplatePackage* package) override;
    bool readXml(xmlNodePtr cell, ReportTemplatePackage* package) override;
    xmlNodePtr propertyXml(ReportTemplatePackage* package) override;
    // The "table" element first, then the base's unit sizes and rectangle.
    bool readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package) override;
    virtual xmlNodePtr tableXml(ReportTemplatePackage* package);
    virtual xmlNodePtr cellXml(ReportTemplatePackage* package, int row, int column);
    virtual xmlNodePtr titleXml(ReportTemplatePackage* package);
    virtual bool readTableXml(xmlNodePtr table, ReportTemplatePackage* package);
    virtual bool readTitleXml(xmlNodePtr title, ReportTemplatePackage* package);
    // Reads nothing, and answers false, without the report editor's property model.
    virtual bool readCellXml(xmlNodePtr col, ReportTemplatePackage* package, int row, int column);

    // The most rows and columns the editor's commands make; templates are held to them too.
    static constexpr int kMaxRows = 20;
    static constexpr int kMaxColumns = 10;

    // ---- the grid ----
    CustomCellGrid* grid() const { return m_grid; }
    int rowCount() const;
    int columnCount() const;
    void appendRow();
    void appendRows(int count);
    void insertRow(int row);
    void removeLastRow();
    // Removes up to count rows from the bottom, then lays the rows out again.
    void removeLastRows(int count);
    void deleteRow(int row);
    void appendColumn();
    void insertColumn(int column);
    void removeLastColumn();
    void deleteColumn(int column);
    void setRowCount(int count);
    void setColumnCount(int count);
    void setTitleVisible(bool visible);
    bool isTitleVisible() const;
    CustomCellItem* titleCell() const;
    void setTitleText(const QString& text);
    QString titleText() const;
    int titleAlignment() const;
    // Title and cells take the code; it is stored as the table's.
    void setAlignment(int code);
    int alignment() const { return m_alignment; }
    int verticalAlignment() const { return m_verticalAlignment; }
    bool textBold() const { return m_textBold; }
    QColor textColor() const { return m_textColor; }
    int textSize() const { return m_textSize; }
    QVariant cellData(int row, int column, int role) const;
    // Only inside the table.
    void setCellData(int row, int column, const QVariant& value, int role);
    void setCellAlignment(int row, int column, int code);
    void setCellVerticalAlignment(int row, int column, int flags);
    void setCellBorder(int row, int column, const CellBorder& border, int side);
    void setFrameBorder(const CellBorder& border, int side);
    const CellBorders& frameBorders() const;
    double rowHeight(int row) const;
    // The grid operation, then the item as high as the grid.
    void setRowHeight(int row, double height);
    void setRowMinimumHeight(int row, double height);
    double rowMinimumHeight(int row) const;
    void resizeColumn(int column, double width, int side);
    // Then the columns are fitted to the width.
    void setTableWidth(double width);
    double tableWidth() const;
    void setTableHeight(double height);
    double tableHeight() const;

    // ---- the current cell: a selected cell, the selected title, else the whole table ----
    void setCurrentTextBold(bool bold);
    bool currentTextBold() const;
    void setCurrentTextColor(const QColor& color);
    QColor currentTextColor() const;
    void setCurrentTextSize(int size);
    int currentTextSize() const;
    int currentRow() const { return m_currentRow; }
    int currentColumn() const { return m_currentColumn; }
    void setCurrentCell(int row, int column);
    // Makes the cell the current and selected one and tells the panel.
    void selectCell(CustomCellItem* cell);

    // The cells bound to a document property show its value from the report editor's model
    // again; a cell whose key the model does not hold keeps its text. Nothing without model.
    void refreshPropertyCells();
    // The temperature unit changed: the cells bound to a temperature of the linked picture
    // (the value indexes 6, 8, 53, 251 to 259 and the rules' from 1000) show it anew.
    void tempUnitChanged(int previous, int current) override;
    // The length unit changed: the cells bound to the distance (index 4) show it anew.
    void lengthUnitChanged(int previous, int current) override;

protected:
    // The width of the units and the table's own height (its rows' height, which the table
    // keeps whatever its line gives it), so that the line gives it that height.
    QSizeF layoutSize() const override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void createGrid(int rows, int columns);
    // Refreshes the radiometric body cells whose index the test picks.
    template <class Pick>
    void refreshRadiometricCells(Pick pick);
    // The cell the current-cell styling applies to; null for the whole table.
    CustomCellItem* currentTarget() const;
    TableAreaEntity* frameEntity() const;

    CustomCellGrid* m_grid = nullptr;
    int m_alignment = 1;
    int m_verticalAlignment = 32;
    int m_currentRow = -1;
    int m_currentColumn = -1;
    bool m_textBold = false;
    QColor m_textColor = QColor(0, 0, 0, 255);
    int m_textSize = 32;
    bool m_layingOut = false;
};

// The item as a custom table (the cover table too), or null.
CustomTableItem* toCustomTableItem(QGraphicsItem* item);

} // namespace Tarvik
