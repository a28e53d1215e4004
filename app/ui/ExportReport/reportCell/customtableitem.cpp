/*
 * Places a custom table on a report page: the item hands row, column and cell work to its grid and
 * keeps its own rectangle as high as the grid's rows. Text style commands go to the selected
 * current cell, or else to the table's cells, and are then remembered as the table's style.
 * Templates are written as nested XML and read back with the counts before the cells, since a cell
 * can be filled only once it exists. Changes of units or document properties rewrite just the
 * bound cells they concern.
 */
#include "app/ui/ExportReport/reportCell/customtableitem.h"

#include "app/ui/ExportReport/reportCell/doccontentgenerators.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/configui.h"
#include "app/ui/ExportReport/reportCell/customcellgrid.h"
#include "app/ui/ExportReport/reportCell/customcellitem.h"
#include "app/ui/ExportReport/configUI/panels/customtableconfigui.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/reportpagebody.h"
#include "app/ui/ExportReport/reportCell/tableareaentity.h"
#include "app/ui/ExportReport/reportCell/tableunititem.h"
#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"

#include <QGraphicsSceneMouseEvent>

#include <algorithm>
#include <cmath>

namespace Tarvik {

// The family test has to come first: the static cast is valid only for items of that family, and
// any other QGraphicsItem would make it undefined behaviour. isTypeOf() then accepts the custom
// table and types derived from it.
CustomTableItem* toCustomTableItem(QGraphicsItem* item)
{
    if (!item || !isGraphicsItemFamilyType(item->type()))
        return nullptr;
    auto* cell = static_cast<RectItemWithNodesInLayout*>(item);
    if (!cell->isTypeOf(CustomTableTypeId))
        return nullptr;
    return static_cast<CustomTableItem*>(cell);
}

// The base is given rows + 1, so three rows pass 4; the grid stacks a title above the rows. The
// constructor below follows the same sum with its one row and 2.
CustomTableItem::CustomTableItem(int rows, int columns, int width, int nodeFlags)
    : ReportCellItem(width, rows + 1, nodeFlags, new TableContentGenerator, new TableAreaEntity, nullptr)
{
    createGrid(rows, columns);
}

CustomTableItem::CustomTableItem(QGraphicsItem* parent)
    : ReportCellItem(32, 2, 1, new TableContentGenerator, new TableAreaEntity, parent)
{
    createGrid(1, 2);
}

CustomTableItem::~CustomTableItem()
{
    // Deletes the grid alone. The cells are child items of the table, and Qt deletes them with it.
    delete m_grid;
    m_grid = nullptr;
}

void CustomTableItem::createGrid(int rows, int columns)
{
    setConfigUI(new CustomTableConfigUI(this));
    // The member is set before build() runs, since cells made there can call back into table
    // methods that go through m_grid.
    m_grid = new CustomCellGrid(rows, columns, this);
    m_grid->build();
}

int CustomTableItem::type() const
{
    return Type;
}

bool CustomTableItem::isTypeOf(int type) const
{
    return type == CustomTableTypeId || ReportCellItem::isTypeOf(type);
}

int CustomTableItem::cellKind() const
{
    return CustomTableCellKind;
}

std::string CustomTableItem::typeName() const
{
    return "customTableCell";
}

// Leaves the stream as it is; the table's content is stored through writeXml().
QDataStream& CustomTableItem::serialize(QDataStream& stream)
{
    return stream;
}

QDataStream& CustomTableItem::deserialize(QDataStream& stream)
{
    return stream;
}

TableAreaEntity* CustomTableItem::frameEntity() const
{
    // The cast rests on both constructors handing the base a TableAreaEntity; a different entity
    // there would break it.
    return static_cast<TableAreaEntity*>(contentEntity());
}

// ---- XML ----

namespace {

std::string customBoolText(bool value)
{
    return value ? "true" : "false";
}

// "linkCell": the linked picture cell's line and place in its line, empty when unlinked.
xmlNodePtr cellLinkXml(const CustomCellItem* cell)
{
    xmlNodePtr link = newXmlTextElement("linkCell", std::string());
    const RadiometricCellItem* picture = cell ? cell->linkedCell() : nullptr;
    if (link && picture) {
        appendXmlChild(link, newXmlTextElement("lineNum", xmlIntText(picture->lineNum())));
        appendXmlChild(link, newXmlTextElement("ordinalNum", xmlIntText(picture->ordinalNum())));
    }
    return link;
}

// Links the cell to the picture cell the element names on the table's page; a missing number,
// a place without cell or a cell of another kind leaves the cell unlinked.
void linkCellTo(const CustomTableItem* table, CustomCellItem* cell, xmlNodePtr link)
{
    auto* page = qobject_cast<ReportPageItemObj*>(table->pageItem());
    if (!cell || !page || !link || !findXmlChildElement(link, "lineNum") || !findXmlChildElement(link, "ordinalNum"))
        return;
    // Looks at the page as it stands now: a picture cell that is placed later is not linked by
    // this call.
    auto* picture = graphicsItemCast<RadiometricCellItem>(page->cellAt(xmlChildInt(link, "lineNum"), xmlChildInt(link, "ordinalNum")));
    if (picture)
        cell->setLinkedCell(picture);
}

// The first child element's text read as a decimal; false when the element is missing.
bool readCustomInt(xmlNodePtr parent, const char* name, int* value)
{
    // A missing element leaves the value untouched, so callers must test the result. A text that
    // is no whole number, such as 12.5, reads as 0 and still returns true.
    xmlNodePtr element = findXmlChildElement(parent, name);
    if (!element)
        return false;
    *value = QString::fromStdString(xmlNodeText(element)).toInt();
    return true;
}

// The counterpart of newEscapedTextChild(): meant for elements written with escaping, as the
// title's content and the document key are.
QString unescapedChildText(xmlNodePtr parent, const char* name)
{
    std::string text = xmlChildText(parent, name);
    unescapeXmlText(text);
    return QString::fromStdString(text);
}

} // namespace

bool CustomTableItem::writeXml(xmlNodePtr parent, ReportTemplatePackage* package)
{
    if (!parent || !package)
        return false;
    xmlNodePtr element = xmlNewNode(nullptr, BAD_CAST "Cell");
    if (!element)
        return false;
    appendXmlChild(element, newXmlTextElement("id", std::string()));
    appendXmlChild(element, serialNumXml(package));
    appendXmlChild(element, typeXml(package));
    appendXmlChild(element, propertyXml(package));
    appendXmlChild(parent, element);
    return true;
}

bool CustomTableItem::readXml(xmlNodePtr cell, ReportTemplatePackage* package)
{
    if (!cell || !package)
        return false;
    // A cell without a property element keeps the table as it was built and still counts as read.
    if (xmlNodePtr property = findXmlChildElement(cell, "property"))
        readPropertyXml(property, package);
    return true;
}

xmlNodePtr CustomTableItem::propertyXml(ReportTemplatePackage* package)
{
    xmlNodePtr property = ReportCellItem::propertyXml(package);
    if (property)
        appendXmlChild(property, tableXml(package));
    return property;
}

bool CustomTableItem::readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package)
{
    if (!property || !package)
        return false;
    // The table is read before the base's properties, so the base finds the final rows and columns
    // in place. Without a table element this step does nothing.
    readTableXml(findXmlChildElement(property, "table"), package);
    return ReportCellItem::readPropertyXml(property, package);
}

xmlNodePtr CustomTableItem::tableXml(ReportTemplatePackage* package)
{
    if (!package)
        return nullptr;
    xmlNodePtr table = xmlNewNode(nullptr, BAD_CAST "table");
    if (!table)
        return nullptr;
    appendXmlChild(table, newXmlTextElement("rowCount", xmlIntText(rowCount())));
    appendXmlChild(table, newXmlTextElement("colCount", xmlIntText(columnCount())));
    appendXmlChild(table, newXmlTextElement("HAlignment", xmlIntText(m_alignment)));
    // Through the current cell: a selected cell's style is stored as the table's.
    appendXmlChild(table, newXmlTextElement("tableTextBold", customBoolText(currentTextBold())));
    appendXmlChild(table, newXmlTextElement("tableTextSize", xmlIntText(currentTextSize())));
    appendXmlChild(table, newXmlTextElement("tableTextColor", xmlColorText(currentTextColor())));
    appendXmlChild(table, titleXml(package));
    // Neither a row nor a col element carries a number: its place among its siblings becomes its
    // index on reading, so the order of these loops is part of the format.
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

xmlNodePtr CustomTableItem::titleXml(ReportTemplatePackage* package)
{
    const CustomCellItem* title = m_grid ? m_grid->titleCell() : nullptr;
    if (!package || !title)
        return nullptr;
    xmlNodePtr element = xmlNewNode(nullptr, BAD_CAST "title");
    if (!element)
        return nullptr;
    newEscapedTextChild(element, "content", title->text());
    // Visibility is stored as 1 or 0, unlike the true and false of the bold flags; readTitleXml()
    // compares with "0".
    appendXmlChild(element, newXmlTextElement("visible", std::string(isTitleVisible() ? "1" : "0")));
    appendXmlChild(element, newXmlTextElement("textBold", customBoolText(title->isBold())));
    appendXmlChild(element, newXmlTextElement("textSize", xmlIntText(title->pixelSize())));
    appendXmlChild(element, newXmlTextElement("textColor", xmlColorText(title->textColor())));
    return element;
}

// Writes the fields of all bindings whatever the cell's type is; readCellXml() later uses those
// that the stored type calls for. An index that was never set is stored as -1.
xmlNodePtr CustomTableItem::cellXml(ReportTemplatePackage* package, int row, int column)
{
    if (!package)
        return nullptr;
    xmlNodePtr col = xmlNewNode(nullptr, BAD_CAST "col");
    if (!col)
        return nullptr;
    newEscapedTextChild(col, "text", cellData(row, column, CustomCellGrid::TextRole).toString());
    appendXmlChild(col, newXmlTextElement("textBold", customBoolText(cellData(row, column, CustomCellGrid::BoldRole).toBool())));
    appendXmlChild(col, newXmlTextElement("textSize", xmlIntText(cellData(row, column, CustomCellGrid::PixelSizeRole).toInt())));
    appendXmlChild(col, newXmlTextElement("textColor",
                                          xmlColorText(cellData(row, column, CustomCellGrid::TextColorRole).value<QColor>())));
    appendXmlChild(col, newXmlTextElement("relevancyPropertyType",
                                          xmlIntText(cellData(row, column, CustomCellGrid::RelevancyTypeRole).toInt())));
    appendXmlChild(col, cellLinkXml(m_grid->cellAt(row, column)));
    appendXmlChild(col, newXmlTextElement("radioPropertyIndex",
                                          xmlIntText(cellData(row, column, CustomCellGrid::RadioIndexRole).toInt())));
    newEscapedTextChild(col, "documentProperty", cellData(row, column, CustomCellGrid::DocumentKeyRole).toString());
    return col;
}

bool CustomTableItem::readTableXml(xmlNodePtr table, ReportTemplatePackage* package)
{
    // A missing table element is no error: the grid keeps the size it was built with.
    if (!table || !package)
        return true;
    // The rows are laid out once the cells are read.
    const CustomCellGrid::AlignmentHold hold(m_grid);
    if (xmlNodePtr title = findXmlChildElement(table, "title"))
        readTitleXml(title, package);
    int value = 0;
    // The editor's limits hold for templates too: a stored count beyond them is cut.
    if (readCustomInt(table, "rowCount", &value))
        setRowCount(std::max(0, std::min(value, kMaxRows)));
    if (readCustomInt(table, "colCount", &value))
        setColumnCount(std::max(0, std::min(value, kMaxColumns)));
    int r = 0;
    // Counts row elements only, so white space between them does not shift the numbering. A row
    // beyond the grid's count is still walked, but readCellXml() finds no cell there and passes it
    // over.
    for (xmlNodePtr row = table->children; row && r < kMaxRows; row = row->next) {
        if (row->type != XML_ELEMENT_NODE || xmlStrcmp(row->name, BAD_CAST "row") != 0)
            continue;
        int c = 0;
        for (xmlNodePtr col = row->children; col && c < kMaxColumns; col = col->next) {
            if (col->type != XML_ELEMENT_NODE || xmlStrcmp(col->name, BAD_CAST "col") != 0)
                continue;
            readCellXml(col, package, r, c);
            ++c;
        }
        ++r;
    }
    // Reaches the title and all cells, so it comes after the counts have settled which cells there
    // are.
    if (readCustomInt(table, "HAlignment", &value))
        setAlignment(value);
    // This and the next two values go straight into the members instead of through the setters,
    // which would overwrite the styles just read for the cells.
    if (xmlNodePtr bold = findXmlChildElement(table, "tableTextBold"))
        m_textBold = xmlTextToBool(xmlNodeText(bold));
    if (readCustomInt(table, "tableTextSize", &value))
        m_textSize = value;
    if (xmlNodePtr color = findXmlChildElement(table, "tableTextColor"))
        m_textColor = xmlColorFromText(xmlNodeText(color));
    return true;
}

bool CustomTableItem::readTitleXml(xmlNodePtr title, ReportTemplatePackage* package)
{
    CustomCellItem* cell = m_grid->titleCell();
    if (!title || !package || !cell)
        return true;
    setTitleText(unescapedChildText(title, "content"));
    // The title is hidden only by an element that reads "0"; a missing element or any other text
    // shows it.
    setTitleVisible(xmlChildText(title, "visible") != "0" || !findXmlChildElement(title, "visible"));
    if (xmlNodePtr bold = findXmlChildElement(title, "textBold"))
        cell->setBold(xmlTextToBool(xmlNodeText(bold)));
    int size = 0;
    // A size of 0, which a text that is no number also gives, leaves the title's font size as it
    // is.
    if (readCustomInt(title, "textSize", &size))
        cell->setPixelSize(size);
    if (xmlNodePtr color = findXmlChildElement(title, "textColor"))
        cell->setTextColor(xmlColorFromText(xmlNodeText(color)));
    return true;
}

bool CustomTableItem::readCellXml(xmlNodePtr col, ReportTemplatePackage* package, int row, int column)
{
    // The model is needed even for free text: without one the cell keeps its content and the
    // result is false.
    CustomCellPropertyModel* model = ReportCellHooks::propertyModel();
    if (!model)
        return false;
    if (!col || !package)
        return true;
    // A col element outside the grid, say the fourth of a table with three columns, is skipped and
    // counts as read.
    if (!m_grid->cellAt(row, column))
        return true;
    // A col without a text element is taken in the plain form, where its own content is the cell's
    // text.
    xmlNodePtr textElement = findXmlChildElement(col, "text");
    std::string text = textElement ? xmlNodeText(textElement) : xmlNodeText(col);
    unescapeXmlText(text);
    setCellData(row, column, QString::fromStdString(text), CustomCellGrid::TextRole);
    if (xmlNodePtr bold = findXmlChildElement(col, "textBold"))
        setCellData(row, column, xmlTextToBool(xmlNodeText(bold)), CustomCellGrid::BoldRole);
    int value = 0;
    if (readCustomInt(col, "textSize", &value))
        setCellData(row, column, value, CustomCellGrid::PixelSizeRole);
    if (xmlNodePtr color = findXmlChildElement(col, "textColor"))
        setCellData(row, column, xmlColorFromText(xmlNodeText(color)), CustomCellGrid::TextColorRole);
    // Text and style are done by now; a col without a binding type ends here and the cell keeps
    // the type it has.
    if (!readCustomInt(col, "relevancyPropertyType", &value))
        return true;
    setCellData(row, column, value, CustomCellGrid::RelevancyTypeRole);
    if (value == CustomCellItem::DocumentProperty && findXmlChildElement(col, "documentProperty")) {
        // The text read above is replaced by what the model holds for the key now, so a document
        // cell shows the current value and not the stored one.
        const QString key = unescapedChildText(col, "documentProperty");
        setCellData(row, column, key, CustomCellGrid::DocumentKeyRole);
        setCellData(row, column, model->getDocumentPropertyText(key), CustomCellGrid::TextRole);
    } else if (value == CustomCellItem::RadiometricProperty) {
        // The link has to be in place before showOwnPictureValue() runs below; with no picture
        // found, that call empties a value cell.
        linkCellTo(this, m_grid->cellAt(row, column), findXmlChildElement(col, "linkCell"));
        // From here on the variable holds the property index and no longer the binding type.
        if (!readCustomInt(col, "radioPropertyIndex", &value))
            return true;
        setCellData(row, column, value, CustomCellGrid::RadioIndexRole);
        // The model's name is set first because label cells keep it, while for value indexes it is
        // overwritten by the step that follows.
        setCellData(row, column, model->getPropertyName(value), CustomCellGrid::TextRole);
        // The tree holds the values of whichever picture it was last given: a value comes
        // from the cell's own picture.
        if (CustomCellItem* cell = m_grid->cellAt(row, column))
            cell->showOwnPictureValue();
    }
    return true;
}

// ---- the grid ----

int CustomTableItem::rowCount() const
{
    return m_grid->rowCount();
}

int CustomTableItem::columnCount() const
{
    return m_grid->columnCount();
}

void CustomTableItem::appendRow()
{
    m_grid->appendRow();
}

void CustomTableItem::appendRows(int count)
{
    for (int i = 0; i < count; ++i)
        m_grid->appendRow();
}

void CustomTableItem::insertRow(int row)
{
    m_grid->insertRow(row);
}

void CustomTableItem::removeLastRow()
{
    m_grid->removeLastRow();
}

void CustomTableItem::removeLastRows(int count)
{
    // Stops at an empty table, however large the count. The layout afterwards runs once for all
    // removed rows, and also when the count is 0.
    for (int i = 0; i < count && m_grid->rowCount() > 0; ++i)
        m_grid->removeLastRow();
    m_grid->layout();
}

void CustomTableItem::deleteRow(int row)
{
    m_grid->deleteRow(row);
}

void CustomTableItem::appendColumn()
{
    m_grid->appendColumn();
}

void CustomTableItem::insertColumn(int column)
{
    m_grid->insertColumn(column);
}

void CustomTableItem::removeLastColumn()
{
    m_grid->removeLastColumn();
}

void CustomTableItem::deleteColumn(int column)
{
    m_grid->deleteColumn(column);
}

// Going from 2 rows to 5 asks the page for 3; when that is refused no row is added at all, not
// even a part of them.
void CustomTableItem::setRowCount(int count)
{
    // Rows read for a page count against the work of the page (see takePageTableRows).
    if (count > rowCount() && !takePageTableRows(count - rowCount()))
        return;
    if (count > rowCount()) {
        appendRows(count - rowCount());
        return;
    }
    // An unchanged count also ends up here with 0 and only lays the grid out again.
    removeLastRows(rowCount() - count);
}

void CustomTableItem::setColumnCount(int count)
{
    // Each step must change the count: a table outside a line takes no column.
    while (count > columnCount()) {
        const int before = columnCount();
        m_grid->appendColumn();
        if (columnCount() == before)
            break;
    }
    // Columns are removed only while there are rows, so a table whose row count was read as 0
    // keeps its column count.
    while (count < columnCount() && rowCount() > 0)
        m_grid->removeLastColumn();
}

void CustomTableItem::setTitleVisible(bool visible)
{
    m_grid->setTitleVisible(visible);
}

bool CustomTableItem::isTitleVisible() const
{
    return m_grid->isTitleVisible();
}

CustomCellItem* CustomTableItem::titleCell() const
{
    return m_grid->titleCell();
}

void CustomTableItem::setTitleText(const QString& text)
{
    m_grid->setTitleText(text);
}

QString CustomTableItem::titleText() const
{
    return m_grid->titleText();
}

int CustomTableItem::titleAlignment() const
{
    return m_grid->titleAlignment();
}

void CustomTableItem::setAlignment(int code)
{
    m_grid->setAlignment(code);
    // Remembered for tableXml(), which stores this one code for the whole table.
    m_alignment = code;
}

QVariant CustomTableItem::cellData(int row, int column, int role) const
{
    return m_grid->cellData(row, column, role);
}

void CustomTableItem::setCellData(int row, int column, const QVariant& value, int role)
{
    // Row -1 is refused as well, so the title cannot be changed this way; it has its own methods.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    m_grid->setCellData(row, column, value, role);
}

void CustomTableItem::setCellAlignment(int row, int column, int code)
{
    // The table's remembered code follows the last cell aligned, and tableXml() stores that code.
    m_alignment = code;
    m_grid->setCellAlignment(row, column, code);
}

void CustomTableItem::setCellVerticalAlignment(int row, int column, int flags)
{
    m_verticalAlignment = flags;
    m_grid->setCellVerticalAlignment(row, column, flags);
}

void CustomTableItem::setCellBorder(int row, int column, const CellBorder& border, int side)
{
    m_grid->setCellBorder(row, column, border, side);
}

void CustomTableItem::setFrameBorder(const CellBorder& border, int side)
{
    // The frame around the whole table belongs to the area entity and is separate from the borders
    // of the cells.
    frameEntity()->setBorder(border, side);
}

const CellBorders& CustomTableItem::frameBorders() const
{
    return frameEntity()->borders();
}

double CustomTableItem::rowHeight(int row) const
{
    return m_grid->rowHeight(row);
}

// The title, row -1, is not deferred: its height is set at once even during a hold.
void CustomTableItem::setRowHeight(int row, double height)
{
    // A text read while the alignment is held: its row is laid out with the others after.
    if (row >= 0 && m_grid->deferRowHeight())
        return;
    m_grid->setRowHeight(row, height);
    // The total is asked of the grid anew, because a row can end up higher than requested when
    // another of its texts needs more. The tolerance keeps rounding in the sum from changing the
    // rectangle.
    if (std::abs(m_grid->totalHeight() - tableHeight()) > 1e-8)
        setTableHeight(m_grid->totalHeight());
}

void CustomTableItem::setRowMinimumHeight(int row, double height)
{
    m_grid->setRowMinimumHeight(row, height);
}

double CustomTableItem::rowMinimumHeight(int row) const
{
    return m_grid->rowMinimumHeight(row);
}

void CustomTableItem::resizeColumn(int column, double width, int side)
{
    // A narrower column can wrap its text onto more lines, so the rows may have grown and the
    // table's height is checked afterwards.
    m_grid->resizeColumn(column, width, side);
    if (std::abs(m_grid->totalHeight() - tableHeight()) > 1e-8)
        setTableHeight(m_grid->totalHeight());
}

void CustomTableItem::setTableWidth(double width)
{
    QRectF rect = rectInParent();
    // Written as a negated comparison so that a NaN width returns here too; a plain test for a
    // small difference would let it through.
    if (!(std::abs(rect.width() - width) > 1e-8))
        return;
    // Qt requires this call before the bounds change, or the scene's index keeps the old
    // rectangle.
    prepareGeometryChange();
    rect.setWidth(width);
    setRectInParent(rect, true);
    // Comes after the rectangle is set, because the grid shares out the change against the table's
    // new width.
    m_grid->fitColumnsToWidth();
}

double CustomTableItem::tableWidth() const
{
    return rectInParent().width();
}

void CustomTableItem::setTableHeight(double height)
{
    QRectF rect = rectInParent();
    // The same negated form turns a NaN height away. The rows are not laid out from here: the
    // height follows them, not the other way round.
    if (!(std::abs(rect.height() - height) > 1e-8))
        return;
    prepareGeometryChange();
    rect.setHeight(height);
    setRectInParent(rect, true);
}

double CustomTableItem::tableHeight() const
{
    return rectInParent().height();
}

QSizeF CustomTableItem::layoutSize() const
{
    // The grid sets the table's height to its rows' whenever they change (setTableHeight).
    QSizeF size = ReportCellItem::layoutSize();
    // A height that is zero, negative or not finite is passed over, and the base's height stays.
    const double rows = tableHeight();
    if (std::isfinite(rows) && rows > 0)
        size.setHeight(rows);
    return size;
}

QSizeF CustomTableItem::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    QSizeF size = ReportCellItem::sizeHint(which, constraint);
    // The same height is given for the minimum, preferred and maximum hints, so a layout that
    // honours them neither squeezes nor stretches the rows. The width stays the base's.
    size.setHeight(layoutSize().height());
    return size;
}

// ---- the current cell ----

CustomCellItem* CustomTableItem::currentTarget() const
{
    // (-1, -1) means the title, while -1 with any other column means no cell. The remembered place
    // can outlive the selection, so the cell counts only while it is still selected; otherwise the
    // style methods address the table as a whole.
    CustomCellItem* target = nullptr;
    if (m_currentRow == -1)
        target = m_currentColumn == -1 ? m_grid->titleCell() : nullptr;
    else
        target = m_grid->cellAt(m_currentRow, m_currentColumn);
    return target && target->isCellSelected() ? target : nullptr;
}

// Without a current cell the body cells change and the table remembers the weight. A selected
// title is left alone, whereas the colour and size setters do change it.
void CustomTableItem::setCurrentTextBold(bool bold)
{
    CustomCellItem* target = currentTarget();
    if (!target) {
        m_grid->setTextBoldAll(bold);
        m_textBold = bold;
    } else if (target != m_grid->titleCell()) {
        target->setBold(bold);
    }
}

bool CustomTableItem::currentTextBold() const
{
    const CustomCellItem* target = currentTarget();
    return target ? target->isBold() : m_textBold;
}

void CustomTableItem::setCurrentTextColor(const QColor& color)
{
    CustomCellItem* target = currentTarget();
    if (!target) {
        // Reaches the title as well as the cells, unlike the bold setter.
        m_grid->setTextColorAll(color);
        m_textColor = color;
    } else {
        target->setTextColor(color);
    }
}

QColor CustomTableItem::currentTextColor() const
{
    const CustomCellItem* target = currentTarget();
    return target ? target->textColor() : m_textColor;
}

void CustomTableItem::setCurrentTextSize(int size)
{
    CustomCellItem* target = currentTarget();
    if (!target) {
        m_grid->setTextSizeAll(size);
        m_textSize = size;
    } else {
        target->setPixelSize(size);
    }
}

int CustomTableItem::currentTextSize() const
{
    const CustomCellItem* target = currentTarget();
    return target ? target->pixelSize() : m_textSize;
}

// Remembers the place without selecting anything, so currentTarget() stays null until the cell
// there is selected.
void CustomTableItem::setCurrentCell(int row, int column)
{
    m_currentRow = row;
    m_currentColumn = column;
}

void CustomTableItem::selectCell(CustomCellItem* cell)
{
    if (!cell)
        return;
    m_currentRow = cell->row();
    m_currentColumn = cell->column();
    // The old selection is cleared before the new one is made; in the reverse order this cell
    // would lose its selection again.
    m_grid->clearSelection();
    cell->setCellSelected(true);
    // The panel is told last, when the place and the selection already agree. A panel of another
    // kind gives null and is passed over.
    if (auto* panel = qobject_cast<ConfigUIForTable*>(configUI()))
        panel->onTableCellSelected(cell->row(), cell->column());
}

void CustomTableItem::refreshPropertyCells()
{
    CustomCellPropertyModel* model = ReportCellHooks::propertyModel();
    if (!model)
        return;
    // Fetched once for the whole pass instead of once for each cell.
    const QList<DocumentProperty> properties = model->documentProperties();
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (cellData(r, c, CustomCellGrid::RelevancyTypeRole).toInt() != CustomCellItem::DocumentProperty)
                continue;
            const QString key = cellData(r, c, CustomCellGrid::DocumentKeyRole).toString();
            const auto found = std::find_if(properties.cbegin(), properties.cend(),
                                            [&key](const DocumentProperty& property) { return property.guid == key; });
            // A cell whose key is not among the properties keeps the text it last showed.
            if (found != properties.cend())
                setCellData(r, c, found->value, CustomCellGrid::TextRole);
        }
    }
}

// The binding type is tested first, so pick is asked only about radiometric cells; it gets the
// cell's index and says whether to refresh it.
template <class Pick>
void CustomTableItem::refreshRadiometricCells(Pick pick)
{
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (cellData(r, c, CustomCellGrid::RelevancyTypeRole).toInt() == CustomCellItem::RadiometricProperty
                && pick(cellData(r, c, CustomCellGrid::RadioIndexRole).toInt()))
                m_grid->refreshCell(r, c);
        }
    }
}

// The units themselves are not needed, since a refreshed cell rebuilds its text from the linked
// picture. Everything from 1000 up is taken, so rule and difference labels are rebuilt along with
// their values.
void CustomTableItem::tempUnitChanged(int previous, int current)
{
    Q_UNUSED(previous)
    Q_UNUSED(current)
    refreshRadiometricCells([](int index) {
        return index == 6 || index == 8 || index == 53 || index == 251 || index == 253 || index == 255 || index == 257
            || index == 259 || index >= 1000;
    });
}

void CustomTableItem::lengthUnitChanged(int previous, int current)
{
    Q_UNUSED(previous)
    Q_UNUSED(current)
    refreshRadiometricCells([](int index) { return index == 4; });
}

QVariant CustomTableItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // A change can arrive before createGrid() has set the grid; then the base alone handles it.
    if (m_grid) {
        if (change == ItemSelectedChange && !value.toBool()) {
            // When the table loses its selection its cells lose theirs too, so later style
            // commands address the whole table again.
            m_grid->clearSelection();
        } else if (change == ItemPositionHasChanged && !m_layingOut) {
            // Laying out can itself move the table and bring this change back; the flag stops that
            // second round.
            m_layingOut = true;
            const double width = rectInParent().width();
            const double sum = m_grid->columnSum();
            // With a width of 300 and columns adding up to 280, the columns are fitted to share
            // the 20; equal sums need only a layout. A value that is not finite also takes the
            // fitting path.
            if (!std::isfinite(width) || !std::isfinite(sum) || width != sum)
                m_grid->fitColumnsToWidth();
            else
                m_grid->layout();
            m_layingOut = false;
        }
    }
    return ReportCellItem::itemChange(change, value);
}

void CustomTableItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    // Editing starts only in a table that is already selected. The event's position is in the
    // table's own coordinates, as startEditingAt() expects.
    if (isItemOrChildSelected(this))
        m_grid->startEditingAt(event->pos());
    QGraphicsItem::mouseDoubleClickEvent(event);
}

} // namespace Tarvik
