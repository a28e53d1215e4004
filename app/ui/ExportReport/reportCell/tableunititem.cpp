/*
 * Joins a grid of cells to an item on the report page, writes the table to XML and reads it back,
 * and keeps the size of the item and the size of the grid in step. Cells, rows and the title
 * belong to the grid in m_grid; the table itself keeps the table-wide text settings and the frame.
 * Size travels both ways: a new width or position makes the grid lay itself out or fit the item,
 * while a changed row or column sends the grid's total height back through setRectHeight and
 * setRectInParent. m_layingOut stops that exchange from running in circles. Reading settles the
 * row count first, then fills the cells by position, then takes the table-wide values.
 */
#include "app/ui/ExportReport/reportCell/tableunititem.h"

#include "app/ui/ExportReport/reportCell/reportpagebody.h"

#include "app/ui/ExportReport/reportCell/doccontentgenerators.h"
#include "app/ui/ExportReport/reportCell/configui.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/tableareaentity.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// Text sizes read from a template: a size the page cannot show is not taken.
constexpr int kMaxTemplateTextSize = 1000;

// Takes a size from 1 to kMaxTemplateTextSize and leaves *size alone otherwise, so callers keep
// what they had. Text that is no number turns into 0 in toInt and is refused by the same test:
// "1000" is taken, "1001", "-4" and "abc" are not.
bool readTableTextSize(xmlNodePtr parent, const char* name, int* size)
{
    xmlNodePtr element = findXmlChildElement(parent, name);
    if (!element)
        return false;
    const int value = QString::fromStdString(xmlNodeText(element)).toInt();
    if (value < 1 || value > kMaxTemplateTextSize)
        return false;
    *size = value;
    return true;
}

// The words written for flags in the XML; the read methods below turn them back with
// xmlTextToBool.
std::string tableBoolText(bool value)
{
    return value ? "true" : "false";
}

} // namespace

// The text is the colour as one decimal number, the form xmlColorText writes. Text that does not
// parse gives 0, which becomes opaque black, as QColor made from a QRgb ignores the alpha bits.
QColor xmlColorFromText(const std::string& text)
{
    return QColor(QRgb(QString::fromStdString(text).toUInt()));
}

// rgb() sets the alpha bits to 255 whatever the colour's own alpha is, so transparency is not
// stored: pure red gives 4294901760 (0xffff0000).
std::string xmlColorText(const QColor& color)
{
    return std::to_string(static_cast<unsigned int>(color.rgb()));
}

TableUnitItem::TableUnitItem(QGraphicsItem* parent)
    : TableUnitBase(32, 2, 1, new TableContentGenerator, new TableAreaEntity, parent)
{
    createGrid(1, 2);
}

TableUnitItem::TableUnitItem() : TableUnitBase(32, 2, 1, new TableContentGenerator, new TableAreaEntity, nullptr)
{
    createGrid(1, 1);
}

// The base gets one more than the number of rows as its second argument; the two constructors
// above pass 2 for their single row by the same rule.
TableUnitItem::TableUnitItem(int widthUnits, int rows, int columns, int nodeFlags)
    : TableUnitBase(widthUnits, rows + 1, nodeFlags, new TableContentGenerator, new TableAreaEntity, nullptr)
{
    createGrid(rows, columns);
}

// m_grid is set before build runs, because cells look for the grid through their table:
// TableTextCellItem::setHeight asks grid() to align the row and skips that step while it is null.
void TableUnitItem::createGrid(int rows, int columns)
{
    m_grid = new TableCellGrid(rows, columns, this);
    m_grid->build();
}

// The table owns the grid that createGrid made.
TableUnitItem::~TableUnitItem()
{
    delete m_grid;
    m_grid = nullptr;
}

int TableUnitItem::type() const
{
    return Type;
}

bool TableUnitItem::isTypeOf(int type) const
{
    return type == TableUnitTypeId || TableUnitBase::isTypeOf(type);
}

int TableUnitItem::cellKind() const
{
    return TableCellKind;
}

// The cast is unchecked. It holds because every constructor here hands the base a TableAreaEntity;
// a constructor that passed another entity would break the border methods below.
TableAreaEntity* TableUnitItem::frameEntity() const
{
    return static_cast<TableAreaEntity*>(contentEntity());
}

void TableUnitItem::setRectInParent(const QRectF& rect, bool movePosition)
{
    TableUnitBase::setRectInParent(rect, movePosition);
    if (RectAreaEntity* frame = contentEntity()) {
        // The rectangle is read back after the base has stored it, and the frame gets it in the
        // item's own coordinates: a rectangle at (100, 50) of 320 x 64, with the item at (100,
        // 50), gives a frame at (0, 0) of 320 x 64. A pure move therefore leaves the frame as it
        // is and announces nothing.
        const QRectF now = rectInParent();
        if (frame->rect() != now.translated(-pos())) {
            announceGeometryChange();
            frame->setRect(now.translated(-pos()));
        }
    }
}

// ---- XML ----

xmlNodePtr TableUnitItem::propertyXml(ReportTemplatePackage* package)
{
    xmlNodePtr property = TableUnitBase::propertyXml(package);
    appendXmlChild(property, tableXml(package));
    return property;
}

bool TableUnitItem::readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package)
{
    if (!property || !package)
        return false;
    // The result of reading the table is not looked at: only the base's reading decides whether
    // the property counts as read.
    readTableXml(findXmlChildElement(property, "table"), package);
    return TableUnitBase::readPropertyXml(property, package);
}

// The returned element is not linked to any document yet; propertyXml hangs it under the property
// element, where readPropertyXml looks for it by the name "table".
xmlNodePtr TableUnitItem::tableXml(ReportTemplatePackage* package)
{
    if (!package)
        return nullptr;
    xmlNodePtr table = xmlNewNode(nullptr, BAD_CAST "table");
    if (!table)
        return nullptr;
    appendXmlChild(table, newXmlTextElement("rowCount", xmlIntText(rowCount())));
    appendXmlChild(table, newXmlTextElement("colCount", xmlIntText(columnCount())));
    appendXmlChild(table, newXmlTextElement("HAlignment", xmlIntText(m_hAlignment)));
    appendXmlChild(table, newXmlTextElement("tableTextBold", tableBoolText(m_tableTextBold)));
    appendXmlChild(table, newXmlTextElement("tableTextSize", xmlIntText(m_tableTextSize)));
    appendXmlChild(table, newXmlTextElement("tableTextColor", xmlColorText(m_tableTextColor)));
    if (m_grid->titleCell())
        appendXmlChild(table, titleXml(package));
    // Neither rows nor cells carry an index. Their order is their position, and readTableXml
    // counts them again, so the order of these two loops is part of the format.
    for (int r = 0; r < rowCount(); ++r) {
        xmlNodePtr row = xmlNewNode(nullptr, BAD_CAST "row");
        if (!row)
            continue;
        for (int c = 0; c < columnCount(); ++c)
            appendXmlChild(row, cellXml(package, r, c));
        appendXmlChild(table, row);
    }
    return table;
}

xmlNodePtr TableUnitItem::titleXml(ReportTemplatePackage* package)
{
    const TableTextCellItem* title = m_grid->titleCell();
    if (!package || !title)
        return nullptr;
    xmlNodePtr element = xmlNewNode(nullptr, BAD_CAST "title");
    if (!element)
        return nullptr;
    newEscapedTextChild(element, "content", title->shownText());
    appendXmlChild(element, newXmlTextElement("textBold", tableBoolText(title->isBold())));
    appendXmlChild(element, newXmlTextElement("textSize", xmlIntText(title->pixelSize())));
    appendXmlChild(element, newXmlTextElement("textColor", xmlColorText(title->textColor())));
    return element;
}

xmlNodePtr TableUnitItem::cellXml(ReportTemplatePackage* package, int row, int column)
{
    if (!package)
        return nullptr;
    xmlNodePtr col = xmlNewNode(nullptr, BAD_CAST "col");
    if (!col)
        return nullptr;
    // The whole text: a cell without word wrap shows only a part of it.
    newEscapedTextChild(col, "text", cellData(row, column, TableCellGrid::FullTextRole).toString());
    appendXmlChild(col, newXmlTextElement("textBold", tableBoolText(cellData(row, column, TableCellGrid::BoldRole).toBool())));
    appendXmlChild(col, newXmlTextElement("textSize", xmlIntText(cellData(row, column, TableCellGrid::PixelSizeRole).toInt())));
    appendXmlChild(col, newXmlTextElement("textColor",
                                          xmlColorText(cellData(row, column, TableCellGrid::TextColorRole).value<QColor>())));
    return col;
}

QVariantList TableUnitItem::extraCellInfo()
{
    return QVariantList();
}

bool TableUnitItem::readTableXml(xmlNodePtr table, ReportTemplatePackage* package)
{
    if (!table || !package)
        return true;
    // The rows are laid out once the cells are read.
    const TableCellGrid::AlignmentHold hold(m_grid);
    if (xmlNodePtr title = findXmlChildElement(table, "title"))
        readTitleXml(title, package);
    // The rows must exist before cells are read into them. Without a stored count the table keeps
    // the rows it has.
    if (findXmlChildElement(table, "rowCount"))
        fitRowsTo(xmlChildInt(table, "rowCount"));
    // The column count is the kind's own: a stored one is not taken.
    int i = 0;
    // Only elements of the right name are counted, as libxml2 also keeps the white space between
    // elements as text nodes: in a list of space, row, space, row, the fourth child is row 1.
    for (xmlNodePtr row = table->children; row; row = row->next) {
        if (row->type != XML_ELEMENT_NODE || xmlStrcmp(row->name, BAD_CAST "row") != 0)
            continue;
        int j = 0;
        for (xmlNodePtr col = row->children; col; col = col->next) {
            if (col->type != XML_ELEMENT_NODE || xmlStrcmp(col->name, BAD_CAST "col") != 0)
                continue;
            readCellXml(col, package, i, j);
            ++j;
        }
        ++i;
    }
    // This goes through the grid, so it comes after the row count is settled and reaches the rows
    // made above. The alignment hold is still on here and ends when the method returns.
    if (findXmlChildElement(table, "HAlignment"))
        setHAlignment(xmlChildInt(table, "HAlignment"));
    // The bold flag, size and colour are stored directly, not through setTableTextBold and its
    // siblings: those also pass the value to the grid, whose cells have just been given their own
    // styles.
    if (xmlNodePtr bold = findXmlChildElement(table, "tableTextBold"))
        m_tableTextBold = xmlTextToBool(xmlNodeText(bold));
    int size = 0;
    if (readTableTextSize(table, "tableTextSize", &size))
        m_tableTextSize = size;
    if (xmlNodePtr color = findXmlChildElement(table, "tableTextColor"))
        m_tableTextColor = xmlColorFromText(xmlNodeText(color));
    return true;
}

bool TableUnitItem::readTitleXml(xmlNodePtr title, ReportTemplatePackage* package)
{
    if (!title || !package)
        return true;
    std::string text = xmlChildText(title, "content");
    unescapeXmlText(text);
    setTitleText(QString::fromStdString(text));
    // Asked for only after the text is set, since the grid may have no title cell before that. If
    // there is still none, there is nothing to style and the read fails.
    TableTextCellItem* cell = m_grid->titleCell();
    if (!cell)
        return false;
    if (xmlNodePtr bold = findXmlChildElement(title, "textBold"))
        cell->setBold(xmlTextToBool(xmlNodeText(bold)));
    int size = 0;
    if (readTableTextSize(title, "textSize", &size))
        cell->setPixelSize(size);
    if (xmlNodePtr color = findXmlChildElement(title, "textColor"))
        cell->setTextColor(xmlColorFromText(xmlNodeText(color)));
    return true;
}

bool TableUnitItem::readCellXml(xmlNodePtr col, ReportTemplatePackage* package, int row, int column)
{
    if (!col || !package)
        return false;
    // Positions are counted from the XML and can go past the grid, for instance when fitRowsTo
    // kept fewer rows than were stored. A cell the grid does not have is passed over without an
    // error.
    TableTextCellItem* cell = m_grid->cellAt(row, column);
    if (!cell)
        return true;
    xmlNodePtr textElement = findXmlChildElement(col, "text");
    // A col element without a "text" child is itself the text, so one that holds just Name gives
    // "Name". Such an element has no style children either, and the cell then keeps its bold flag,
    // size and colour.
    std::string text = textElement ? xmlNodeText(textElement) : xmlNodeText(col);
    unescapeXmlText(text);
    setCellData(row, column, QString::fromStdString(text), TableCellGrid::TextRole);
    if (xmlNodePtr bold = findXmlChildElement(col, "textBold"))
        setCellData(row, column, xmlTextToBool(xmlNodeText(bold)), TableCellGrid::BoldRole);
    int size = 0;
    if (readTableTextSize(col, "textSize", &size))
        setCellData(row, column, size, TableCellGrid::PixelSizeRole);
    if (xmlNodePtr color = findXmlChildElement(col, "textColor"))
        setCellData(row, column, xmlColorFromText(xmlNodeText(color)), TableCellGrid::TextColorRole);
    return true;
}

// ---- settings ----

void TableUnitItem::setHAlignment(int flags)
{
    m_grid->setAlignment(flags);
    m_hAlignment = flags;
}

int TableUnitItem::hAlignment() const
{
    return m_hAlignment;
}

void TableUnitItem::setTableTextBold(bool bold)
{
    m_grid->setTextBold(bold);
    m_tableTextBold = bold;
}

bool TableUnitItem::tableTextBold() const
{
    return m_tableTextBold;
}

void TableUnitItem::setTableTextColor(const QColor& color)
{
    m_grid->setTextColor(color);
    m_tableTextColor = color;
}

QColor TableUnitItem::tableTextColor() const
{
    return m_tableTextColor;
}

void TableUnitItem::setTableTextSize(int size)
{
    m_grid->setPixelSize(size);
    m_tableTextSize = size;
}

int TableUnitItem::tableTextSize() const
{
    return m_tableTextSize;
}

void TableUnitItem::setCellAlignment(int row, int column, int flags)
{
    m_grid->setCellAlignment(row, column, flags);
    m_hAlignment = flags;
}

void TableUnitItem::setCellVerticalAlignment(int row, int column, int flags)
{
    m_grid->setCellVerticalAlignment(row, column, flags);
    m_vAlignment = flags;
}

int TableUnitItem::verticalAlignment() const
{
    return m_vAlignment;
}

// ---- the grid ----

int TableUnitItem::rowCount() const
{
    return m_grid->rowCount();
}

int TableUnitItem::columnCount() const
{
    return m_grid->columnCount();
}

void TableUnitItem::appendRow()
{
    m_grid->appendRow();
}

void TableUnitItem::removeLastRow()
{
    m_grid->removeLastRow();
}

void TableUnitItem::appendColumn()
{
    m_grid->appendColumn();
}

void TableUnitItem::setColumnCount(int count)
{
    m_grid->setColumnCount(count);
}

void TableUnitItem::setTitleText(const QString& text)
{
    m_grid->setTitleText(text);
}

QString TableUnitItem::titleText() const
{
    return m_grid->titleText();
}

void TableUnitItem::hideTitle()
{
    m_grid->hideTitle();
}

bool TableUnitItem::isTitleVisible() const
{
    return m_grid->isTitleVisible();
}

int TableUnitItem::titleAlignment() const
{
    return m_grid->titleAlignment();
}

TableTextCellItem* TableUnitItem::titleCell() const
{
    return m_grid->titleCell();
}

QVariant TableUnitItem::cellData(int row, int column, int role) const
{
    return m_grid->cellData(row, column, role);
}

// A position outside the grid is ignored: with 3 rows, rows 0 to 2 are taken. cellData has no such
// test and leaves the range to the grid.
void TableUnitItem::setCellData(int row, int column, const QVariant& value, int role)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    m_grid->setCellData(row, column, value, role);
}

double TableUnitItem::firstRowHeight() const
{
    return m_grid->rowHeight(0);
}

void TableUnitItem::setFirstRowMinimumHeight(double height)
{
    m_grid->setFirstRowMinimumHeight(height);
}

void TableUnitItem::setFirstRowBorder(int column, const CellBorder& border, int index)
{
    m_grid->setFirstRowBorder(column, border, index);
}

TableCellGrid* TableUnitItem::grid() const
{
    return m_grid;
}

// Has no upper limit of its own; fitRowsTo applies kMaxTableRows and the page's allowance before
// it calls this.
void TableUnitItem::appendRows(int count)
{
    for (int i = 0; i < count; ++i)
        m_grid->appendRow();
}

// Stops at an empty table: removing 5 rows from 3 removes 3.
void TableUnitItem::removeRows(int count)
{
    for (int i = 0; i < count && m_grid->rowCount() > 0; ++i)
        m_grid->removeLastRow();
}

// A count below 0 is taken as 0 and one above kMaxTableRows as that limit. With 3 rows, a count of
// 5 asks the page for 2 more and appends them; a count of 1 removes 2 and asks for nothing.
void TableUnitItem::fitRowsTo(int count)
{
    const int wanted = std::min(std::max(count, 0), kMaxTableRows);
    // Rows read for a page count against the work of the page: past it the table keeps its
    // rows and the page is refused.
    if (rowCount() < wanted && !takePageTableRows(wanted - rowCount()))
        return;
    if (rowCount() < wanted)
        appendRows(wanted - rowCount());
    else if (rowCount() > wanted)
        removeRows(rowCount() - wanted);
}

// This is the least height of the first cell, not its present one; firstRowHeight gives the height
// of the row as it stands.
double TableUnitItem::firstCellExtent() const
{
    return m_grid->firstCellMinimumHeight();
}

// The table follows the sum of its rows. The tolerance keeps rounding noise in that sum from
// starting another geometry change.
void TableUnitItem::setRowHeight(int row, double height)
{
    m_grid->setRowHeight(row, height);
    const double total = m_grid->totalHeight();
    if (std::abs(total - rectHeight()) > 1e-8)
        setRectHeight(total);
}

// A new column width can change the height too: a wrapped text that needs more lines in a narrower
// cell raises its cell (TableTextCellItem::fitText), and the row follows.
void TableUnitItem::resizeColumn(int column, double width, int side)
{
    m_grid->resizeColumn(column, width, side);
    const double total = m_grid->totalHeight();
    if (std::abs(total - rectHeight()) > 1e-8)
        setRectHeight(total);
}

void TableUnitItem::setFrameBorder(const CellBorder& border, int index)
{
    frameEntity()->setBorder(border, index);
}

const CellBorders& TableUnitItem::frameBorders() const
{
    return frameEntity()->borders();
}

double TableUnitItem::rectWidth() const
{
    return rectInParent().width();
}

double TableUnitItem::rectHeight() const
{
    return rectInParent().height();
}

void TableUnitItem::setRectWidth(double width)
{
    QRectF rect = rectInParent();
    if (std::abs(rect.width() - width) > 1e-8) {
        // Qt must be told before the rectangle changes, or the scene keeps an outdated index of
        // where the item lies.
        prepareGeometryChange();
        rect.setWidth(width);
        setRectInParent(rect, true);
    }
    // Runs even when the width is unchanged, because the columns or the title can still have
    // another width than the table.
    m_grid->fitToWidth();
}

void TableUnitItem::setRectHeight(double height)
{
    // A line gives its cells whole units: asking it for less would only start its layout again
    // (which lays the cells out again and asks once more).
    if (parentLayoutItem() && std::isfinite(height)) {
        // Rounds up to whole units: if a unit were 30 high, 61 would become 90. The small
        // subtraction keeps a height that is only rounding noise above a whole unit, such as
        // 60.0000000001, at 60 instead of 90. The limits are applied afterwards, and the minimum
        // wins over the maximum.
        height = kCellUnitHeight * std::ceil(height / kCellUnitHeight - 1e-9);
        height = std::max(minimumSize().height(), std::min(height, maximumSize().height()));
    }
    QRectF rect = rectInParent();
    if (std::abs(rect.height() - height) <= 1e-8)
        return;
    prepareGeometryChange();
    rect.setHeight(height);
    setRectInParent(rect, true);
}

// Without a settings panel the press changes nothing, and the earlier selection stays. The old
// selection is cleared before the new cell is marked, so one cell at most is selected; a panel of
// another kind is not told, though the cell is still marked.
void TableUnitItem::selectCell(TableCellItem* cell)
{
    ConfigUI* panel = configUI();
    if (!panel || !cell)
        return;
    m_grid->clearSelection();
    cell->setCellSelected(true);
    if (auto* tablePanel = qobject_cast<ConfigUIForTable*>(panel))
        tablePanel->onTableCellSelected(cell->row(), cell->column());
}

QVariant TableUnitItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // m_grid is still null while createGrid constructs the grid; a change reported then goes to
    // the base alone.
    if (m_grid) {
        if (change == ItemSelectedChange && !value.toBool())
            m_grid->clearSelection();
        else if (change == ItemPositionHasChanged && !m_layingOut) {
            // The grid's own height changes lay the line out, which reports a new geometry
            // again: that one is the grid's already.
            // The title spans the table as the columns do: a table made narrow whose rows were
            // all made again at the new width (a template that hid every field) still has the
            // title of the narrow table, broken at every letter.
            m_layingOut = true;
            // The widths are compared exactly. With a table of 320, columns adding up to 320 and a
            // title of 320, the rows are only laid out again; if the title is still 40 wide,
            // everything is fitted to the width.
            const double width = rectInParent().width();
            const TableTextCellItem* title = m_grid->titleCell();
            if (m_grid->totalColumnsWidth() == width && (!title || title->width() == width))
                m_grid->layout();
            else
                m_grid->fitToWidth();
            // Must be reached on every path through this branch: a return before it would leave
            // the flag set, and later position changes would no longer lay out the grid.
            m_layingOut = false;
        }
    }
    return TableUnitBase::itemChange(change, value);
}

} // namespace Tarvik
