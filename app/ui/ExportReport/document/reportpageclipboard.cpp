/*
 * Turns report cells into an XML tree and clipboard data, and builds new cells from such data.
 * Copying builds the tree once and derives both the cell format and the HTML from it. Reading
 * checks the payload's length, parses the text, then walks the Row and Cell elements and stores
 * each new cell with its element, so the tree has to live as long as those element pointers are
 * used. For a content-only paste, each element is rewritten in place before its kind is read, so a
 * changed type decides which cell is created.
 */
#include "app/ui/ExportReport/document/reportpageclipboard.h"

#include "app/ui/ExportReport/document/clipboardhtml.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"

#include <QClipboard>
#include <QDataStream>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>

#include <string>

namespace Tarvik {

namespace {

// Opaque black as a 32-bit ARGB value.
const char* const kBlack = "4278190080";

// Accepts null and is false for text nodes, which matters because the XML is written with
// indentation and so has whitespace nodes between its elements.
bool isElement(xmlNodePtr node, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST name) == 0;
}

// Sets the text of the first element child of the name, where there is one.
void setChildText(xmlNodePtr parent, const char* name, const char* text)
{
    if (xmlNodePtr child = findXmlChildElement(parent, name))
        xmlNodeSetContent(child, BAD_CAST text);
}

// Returns a separate list of the matches, so callers can unlink, replace or free the nodes while
// looping over it.
std::vector<xmlNodePtr> childElements(xmlNodePtr parent, const char* name)
{
    std::vector<xmlNodePtr> elements;
    for (xmlNodePtr child : findXmlChildren(parent, name)) {
        if (child->type == XML_ELEMENT_NODE)
            elements.push_back(child);
    }
    return elements;
}

void removeChildElements(xmlNodePtr parent, const char* name)
{
    for (xmlNodePtr child : childElements(parent, name)) {
        // xmlFreeNode does not detach the node from its parent, so it has to be unlinked first or
        // the tree would keep a dangling pointer.
        xmlUnlinkNode(child);
        xmlFreeNode(child);
    }
}

// Unlike setChildText, this also adds the element where it was missing and folds several of the
// same name into one, placed after the other children.
void replaceChildElements(xmlNodePtr parent, const char* name, const char* text)
{
    removeChildElements(parent, name);
    appendXmlChild(parent, newXmlTextElement(name, std::string(text)));
}

// Removes every binding of the element to other data: no relevancy, no linked cell, no
// picture property, no document property.
void unlink(xmlNodePtr element)
{
    replaceChildElements(element, "relevancyPropertyType", "0");
    replaceChildElements(element, "linkCell", "");
    replaceChildElements(element, "radioPropertyIndex", "-1");
    replaceChildElements(element, "documentProperty", "");
}

// A missing relevancyPropertyType counts as not linked; a text other than exactly "0", even an
// empty one, counts as linked.
bool isLinked(xmlNodePtr element)
{
    xmlNodePtr relevancy = findXmlChildElement(element, "relevancyPropertyType");
    return relevancy && xmlNodeText(relevancy) != "0";
}

// Changes only the style elements that are present; missing ones are not added. The same holds for
// resetTextStyle.
void resetTableStyle(xmlNodePtr table)
{
    setChildText(table, "HAlignment", "1");
    setChildText(table, "tableTextBold", "false");
    setChildText(table, "tableTextSize", "32");
    setChildText(table, "tableTextColor", kBlack);
}

void resetTextStyle(xmlNodePtr element, bool bold)
{
    setChildText(element, "textBold", bold ? "true" : "false");
    setChildText(element, "textSize", "32");
    setChildText(element, "textColor", kBlack);
}

// A column's text: its text element with the five entities turned back, else its own text.
std::string columnText(xmlNodePtr col)
{
    xmlNodePtr text = findXmlChildElement(col, "text");
    if (!text)
        return xmlNodeText(col);
    std::string content = xmlNodeText(text);
    unescapeXmlText(content);
    return content;
}

void replaceType(xmlNodePtr cell, const char* typeName)
{
    xmlNodePtr type = findXmlChildElement(cell, "type");
    xmlNodePtr replacement = newXmlTextElement("type", std::string(typeName));
    // If either node is missing, the cell keeps its type and the unused replacement is freed;
    // xmlFreeNode accepts null.
    if (!type || !replacement) {
        xmlFreeNode(replacement);
        return;
    }
    // xmlReplaceNode puts the new element in the old one's place and returns the old one detached,
    // which then has to be freed here.
    xmlNodePtr old = xmlReplaceNode(type, replacement);
    xmlFreeNode(old);
}

// Resets only the last text element that has a size child. With three text elements of which the
// first two have a size, the second is reset and the others stay as they are.
void reduceTextCell(xmlNodePtr property)
{
    xmlNodePtr last = nullptr;
    for (xmlNodePtr text : childElements(property, "text")) {
        if (findXmlChildElement(text, "size"))
            last = text;
    }
    if (!last)
        return;
    setChildText(last, "size", "32");
    setChildText(last, "textColor", kBlack);
    setChildText(last, "textBold", "false");
    setChildText(last, "alignment", "1");
    if (isLinked(last))
        unlink(last);
}

// Flattens the table's first row into a single text and turns the cell into a text cell. Further
// rows are dropped together with the table.
void reduceSignature(xmlNodePtr cell, xmlNodePtr property)
{
    replaceType(cell, "textUnitCell");
    xmlNodePtr table = findXmlChildElement(property, "table");
    std::string joined;
    if (xmlNodePtr row = findXmlChildElement(table, "row")) {
        // The gap follows the last column too: columns "A" and "B" give A, 23 spaces, B and 23
        // more spaces.
        for (xmlNodePtr col : childElements(row, "col"))
            joined += columnText(col) + std::string(23, ' ');
    }
    xmlNodePtr text = xmlNewNode(nullptr, BAD_CAST "text");
    if (text) {
        newEscapedTextChild(text, "content", joined);
        appendXmlChild(text, newXmlTextElement("size", std::string("32")));
        appendXmlChild(text, newXmlTextElement("alignment", std::string("1")));
        appendXmlChild(property, text);
    }
    // The table goes last, since the joined text is read from it above.
    if (table) {
        xmlUnlinkNode(table);
        xmlFreeNode(table);
    }
}

// Turns the cell into a custom table that keeps its texts but no links to data. Each column is
// replaced by a new element, so whatever else the old column held is lost.
void reduceDataTable(xmlNodePtr cell, xmlNodePtr property)
{
    replaceType(cell, "customTableCell");
    if (xmlNodePtr table = findXmlChildElement(property, "table")) {
        if (xmlNodePtr title = findXmlChildElement(table, "title")) {
            appendXmlChild(title, newXmlTextElement("visible", std::string("1")));
            resetTextStyle(title, true);
        }
        resetTableStyle(table);
        for (xmlNodePtr row : childElements(table, "row")) {
            for (xmlNodePtr col : childElements(row, "col")) {
                xmlNodePtr plain = xmlNewNode(nullptr, BAD_CAST "col");
                if (!plain)
                    continue;
                // The old column's text is read here, before the column is replaced and freed
                // below.
                if (xmlNodePtr text = newEscapedTextChild(plain, "text", columnText(col)))
                    xmlNewProp(text, BAD_CAST "color", BAD_CAST kBlack);
                unlink(plain);
                xmlFreeNode(xmlReplaceNode(col, plain));
            }
        }
    }
    // These are children of the property, not of the table, so they are removed even where there
    // is no table.
    removeChildElements(property, "visConfig");
    removeChildElements(property, "titlelist");
    removeChildElements(property, "listRange");
}

// Here the columns stay in place with their texts, unlike in reduceDataTable; only their style is
// reset and their links are cut.
void reduceUserTable(xmlNodePtr property)
{
    xmlNodePtr table = findXmlChildElement(property, "table");
    if (!table)
        return;
    resetTableStyle(table);
    if (xmlNodePtr title = findXmlChildElement(table, "title"))
        resetTextStyle(title, true);
    for (xmlNodePtr row : childElements(table, "row")) {
        for (xmlNodePtr col : childElements(row, "col")) {
            resetTextStyle(col, false);
            if (isLinked(col))
                unlink(col);
        }
    }
}

// Gives -1 without a type element; callers treat a negative kind as a cell they cannot use.
int kindOfCellElement(xmlNodePtr cell)
{
    xmlNodePtr type = findXmlChildElement(cell, "type");
    return type ? cellKindFromTypeName(xmlNodeText(type)) : -1;
}

} // namespace

// The kind is read once, before a reduction changes the type element, so one cell goes through one
// reduction at most. Kinds without a branch here keep their element unchanged, as do cells without
// a property.
void reduceCellToContent(xmlNodePtr cell)
{
    const int kind = kindOfCellElement(cell);
    xmlNodePtr property = findXmlChildElement(cell, "property");
    if (kind < 0 || !property)
        return;
    if (isDataTableCellKind(kind))
        reduceDataTable(cell, property);
    else if (kind == 37)
        reduceTextCell(property);
    else if (kind == 28)
        reduceSignature(cell, property);
    else if (kind == CustomTableCellKind)
        reduceUserTable(property);
}

ClipboardCells::~ClipboardCells()
{
    // The destructor body runs before the members are destroyed, so the cells are deleted while
    // the XML document still exists.
    clear();
}

int ClipboardCells::cellCount() const
{
    int count = 0;
    for (const auto& row : rows)
        count += row.size();
    return count;
}

// Leaves the document alone. A pair whose cell pointer was set to null by a new owner does no
// harm, as deleting null does nothing.
void ClipboardCells::clear()
{
    for (const auto& row : rows) {
        for (const auto& pair : row)
            delete pair.first;
    }
    rows.clear();
}

bool hasReportCellInClipboard()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data && data->hasFormat(QString::fromLatin1(kReportCellMimeType));
}

namespace {

using XmlDocument = std::unique_ptr<xmlDoc, XmlDocDeleter>;

// The cells' document: Page, its type, a Row per run of cells in one line. The pictures of the
// picture cells are collected in copy order when asked for.
XmlDocument clipboardCellsDocument(const QList<ReportCellItem*>& cells, ClipboardPictures* pictures)
{
    XmlDocument doc(xmlNewDoc(BAD_CAST "1.0"));
    xmlNodePtr page = doc ? xmlNewNode(nullptr, BAD_CAST "Page") : nullptr;
    if (!page)
        return XmlDocument();
    appendXmlChild(page, newXmlTextElement("type", std::string("clipboad")));
    // The writers get a package of their own that nothing keeps.
    ReportTemplatePackage package;
    xmlNodePtr row = nullptr;
    int rowLine = 0;
    for (int i = 0; i < cells.size(); ++i) {
        ReportCellItem* cell = cells.at(i);
        if (!cell)
            continue;
        if (!row || cell->lineNum() != rowLine) {
            row = xmlNewNode(nullptr, BAD_CAST "Row");
            if (!row || !appendXmlChild(page, row))
                break;
            appendXmlChild(row, newXmlTextElement("id", xmlIntText(i)));
            rowLine = cell->lineNum();
        }
        cell->writeXml(row, &package);
        const int kind = cell->cellKind();
        // Pictures are appended in the same pass that writes the cells, which keeps them in the
        // order of the picture cells in the XML.
        if (pictures && isClipboardPictureKind(kind))
            pictures->append(cellPictureForClipboard(kind, cell));
    }
    // The Page tree is built detached and joins the document only here, also when the loop stopped
    // early.
    setXmlRootElement(doc.get(), page);
    return doc;
}

QByteArray dumpedXml(xmlDocPtr doc)
{
    if (!doc)
        return QByteArray();
    xmlChar* bytes = nullptr;
    int size = 0;
    // libxml2 allocates the buffer; the QByteArray below copies it, so it can be released with
    // xmlFree right after.
    xmlDocDumpFormatMemoryEnc(doc, &bytes, &size, "UTF-8", 1);
    const QByteArray text(reinterpret_cast<const char*>(bytes), bytes ? size : 0);
    xmlFree(bytes);
    return text;
}

// QDataStream writes a QString as a 4-byte big-endian byte count followed by UTF-16 text: the four
// characters <a/> give a count of 8 and a payload of 12 bytes.
QByteArray payloadOfXml(const QByteArray& xml)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << QString::fromUtf8(xml);
    return payload;
}

} // namespace

QByteArray clipboardCellsXml(const QList<ReportCellItem*>& cells)
{
    return dumpedXml(clipboardCellsDocument(cells, nullptr).get());
}

QByteArray clipboardCellsPayload(const QList<ReportCellItem*>& cells)
{
    return payloadOfXml(clipboardCellsXml(cells));
}

void writeCellsToClipboard(const QList<ReportCellItem*>& cells)
{
    ClipboardPictures pictures;
    const XmlDocument doc = clipboardCellsDocument(cells, &pictures);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kReportCellMimeType), payloadOfXml(dumpedXml(doc.get())));
    data->setData(QStringLiteral("text/html"), clipboardHtml(doc.get(), pictures).toUtf8());
    // The clipboard takes ownership of the data object, so it is not deleted here. An empty cell
    // list still replaces the clipboard's contents.
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

// Expects an empty ClipboardCells: the document is replaced, which would leave earlier element
// pointers dangling, and row indexes start again at 0.
void readClipboardPayload(const QByteArray& payload, ClipboardCells& cells, bool contentOnly)
{
    // The QString's byte count comes first; it must fit the payload before anything is read.
    const qint64 size = payload.size();
    if (size < 4 || size > kClipboardPayloadCap)
        return;
    // The size test above guarantees the four bytes that are read here.
    const quint32 count = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(payload.constData()));
    // 0xffffffff marks a null QString, and an odd count cannot be UTF-16. For a payload of 12
    // bytes a count of 8 fits, while 10 exceeds the 8 bytes left and is refused.
    if (count == 0xffffffffu || count % 2 != 0 || qint64(count) > size - 4)
        return;
    QString text;
    QDataStream in(payload);
    in >> text;
    if (in.status() != QDataStream::Ok)
        return;
    cells.doc.reset(parseReportXml(text.toUtf8(), kReportClipboardXmlCap));
    xmlNodePtr root = cells.doc ? xmlDocGetRootElement(cells.doc.get()) : nullptr;
    if (!root)
        return;
    int rowIndex = 0;
    int made = 0;
    for (xmlNodePtr row = root->children; row; row = row->next) {
        if (!isElement(row, "Row"))
            continue;
        // Every Row element uses up an index, even if none of its cells can be created, so the
        // map's keys can have gaps.
        const int r = rowIndex++;
        for (xmlNodePtr element = row->children; element; element = element->next) {
            if (!isElement(element, "Cell"))
                continue;
            // Only created cells count towards the cap; elements that were skipped do not. Cells
            // made before the cap is reached remain in the result.
            if (made >= kClipboardCellCap)
                return;
            if (contentOnly)
                reduceCellToContent(element);
            const int kind = kindOfCellElement(element);
            if (kind < 0)
                continue;
            ReportCellItem* cell = createFreeReportCell(kind);
            if (!cell)
                continue;
            xmlNodePtr property = findXmlChildElement(element, "property");
            // A missing property ends the whole read, while a missing rectangle below skips just
            // this cell. In both cases the cell is not in the map yet, so it has to be deleted
            // here.
            if (!property) {
                delete cell;
                return;
            }
            // Only another program writes a cell without its rectangle: it is left out.
            xmlNodePtr unitRect = findXmlChildElement(property, "unitRect");
            if (!unitRect) {
                delete cell;
                continue;
            }
            const double top = xmlChildReal(unitRect, "top");
            const double left = xmlChildReal(unitRect, "left");
            const double bottom = xmlChildReal(unitRect, "bottom");
            const double right = xmlChildReal(unitRect, "right");
            // The rectangle is built from two corners: left 20, top 10, right 100 and bottom 40
            // give a width of 80 and a height of 30.
            cell->setRectInParent(QRectF(QPointF(left, top), QPointF(right, bottom)), true);
            // From here on the ClipboardCells object owns the cell and deletes it unless someone
            // takes it out.
            cells.rows[r].append(qMakePair(cell, element));
            ++made;
        }
    }
}

void readClipboardCells(ClipboardCells& cells, bool contentOnly)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    const QString format = QString::fromLatin1(kReportCellMimeType);
    if (!data || !data->hasFormat(format))
        return;
    readClipboardPayload(data->data(format), cells, contentOnly);
}

} // namespace Tarvik
