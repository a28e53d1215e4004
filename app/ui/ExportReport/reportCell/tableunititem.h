// The report cell that shows a table: a frame, a title row and a grid of text cells, with the
// table-wide text settings that new rows and columns take, the "table" element of the cell's
// XML, and the layout of its cells whenever the page moves or resizes the item. It is the
// base of every table-shaped cell. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/cellborder.h"
#include "app/ui/ExportReport/reportCell/reportcellitemwithlinkedpic.h"

#include <QColor>
#include <QVariantList>

namespace Tarvik {

class TableAreaEntity;
class TableCellGrid;
class TableCellItem;
class TableTextCellItem;

enum : int {
    // The linked-picture base's number: a table adds no type of its own.
    TableUnitTypeId = LinkedCellTypeId,
    TableCellKind = 2,
};

using TableUnitBase = ReportCellItemWithLinkedPic;

class TableUnitItem : public TableUnitBase
{
public:
    enum { Type = TableUnitTypeId };

    // 32 x 2 units, node flags 1, a grid of 1 x 2.
    explicit TableUnitItem(QGraphicsItem* parent);
    // 32 x 2 units, node flags 1, a grid of 1 x 1, no parent.
    TableUnitItem();
    // widthUnits x (rows + 1) units (the extra unit is the title), no parent.
    TableUnitItem(int widthUnits, int rows, int columns, int nodeFlags);
    // The cell items go with the item.
    ~TableUnitItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    int cellKind() const override;
    // The base's property element with the "table" element last.
    xmlNodePtr propertyXml(ReportTemplatePackage* package) override;
    // The "table" element first, then the base's unit sizes and rectangle.
    bool readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package) override;
    // Keeps the frame on the rectangle also outside a line.
    void setRectInParent(const QRectF& rect, bool movePosition) override;

    virtual xmlNodePtr tableXml(ReportTemplatePackage* package);
    virtual xmlNodePtr cellXml(ReportTemplatePackage* package, int row, int column);
    virtual xmlNodePtr titleXml(ReportTemplatePackage* package);
    // Nothing here.
    virtual QVariantList extraCellInfo();
    virtual bool readTableXml(xmlNodePtr table, ReportTemplatePackage* package);
    virtual bool readTitleXml(xmlNodePtr title, ReportTemplatePackage* package);
    virtual bool readCellXml(xmlNodePtr col, ReportTemplatePackage* package, int row, int column);

    // ---- the table settings: applied through the grid and stored ----
    void setHAlignment(int flags);
    int hAlignment() const;
    // Cells only, not the title.
    void setTableTextBold(bool bold);
    bool tableTextBold() const;
    void setTableTextColor(const QColor& color);
    QColor tableTextColor() const;
    void setTableTextSize(int size);
    int tableTextSize() const;
    // One cell changes; the value is stored as the table's.
    void setCellAlignment(int row, int column, int flags);
    void setCellVerticalAlignment(int row, int column, int flags);
    int verticalAlignment() const;

    // ---- the grid ----
    int rowCount() const;
    int columnCount() const;
    void appendRow();
    void removeLastRow();
    void appendColumn();
    void setColumnCount(int count);
    void setTitleText(const QString& text);
    QString titleText() const;
    void hideTitle();
    bool isTitleVisible() const;
    int titleAlignment() const;
    TableTextCellItem* titleCell() const;
    QVariant cellData(int row, int column, int role) const;
    // Only inside the table.
    void setCellData(int row, int column, const QVariant& value, int role);
    double firstRowHeight() const;
    void setFirstRowMinimumHeight(double height);
    void setFirstRowBorder(int column, const CellBorder& border, int index);
    TableCellGrid* grid() const;
    void appendRows(int count);
    // Removes up to count rows from the bottom.
    void removeRows(int count);
    // Changes the row count to count, clamped to 0 .. kMaxTableRows.
    void fitRowsTo(int count);
    // The minimum height of the first cell; 0 without rows.
    double firstCellExtent() const;
    // The grid operation, then the item as high as the grid.
    void setRowHeight(int row, double height);
    void resizeColumn(int column, double width, int side);

    void setFrameBorder(const CellBorder& border, int index);
    const CellBorders& frameBorders() const;

    double rectWidth() const;
    double rectHeight() const;
    // Then the columns are fitted to the width.
    void setRectWidth(double width);
    // In a line the height is taken up to whole units, as the line lays the cell out.
    void setRectHeight(double height);

    // Makes the cell the selected one and tells a table panel; nothing without panel.
    void selectCell(TableCellItem* cell);

    // Row counts read from templates and records stay within what a cell's 255 units can show
    // at the 20 pixel minimum row.
    static constexpr int kMaxTableRows = 127;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void createGrid(int rows, int columns);
    TableAreaEntity* frameEntity() const;

    TableCellGrid* m_grid = nullptr;
    int m_hAlignment = Qt::AlignLeft;
    int m_vAlignment = Qt::AlignTop;
    bool m_tableTextBold = false;
    QColor m_tableTextColor = QColor(0, 0, 0, 255);
    int m_tableTextSize = 32;
    bool m_layingOut = false;
};

// The text of an XML element as an unsigned ARGB colour with full alpha (0 reads black).
QColor xmlColorFromText(const std::string& text);
// A colour as its 32-bit ARGB value with full alpha, in decimal.
std::string xmlColorText(const QColor& color);

} // namespace Tarvik
