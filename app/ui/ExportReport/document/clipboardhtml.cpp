/*
 * Builds the HTML for copied report cells that arrive as XML. clipboardHtml walks the Row and Cell
 * elements in document order, makes one borderless table per row and passes the cells by kind to
 * the writers for pictures, bordered tables, signatures and text, then serializes the finished
 * tree. Pixmaps come from the caller as a list, whose entries cellPictureForClipboard can make,
 * and are matched to picture cells by position alone. They are saved as PNG files in a temporary
 * folder held in a function-local static, and the HTML refers to them by file URL, so a copy's
 * pictures last until the next clipboardHtml call.
 */
#include "app/ui/ExportReport/document/clipboardhtml.h"

#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/graphicsItem/outputpixmap.h"
#include "core/paths/locationssetting.h"
#include "core/units/units.h"

#include <QColor>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

#include <libxml/xmlsave.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

namespace {

const char* const kFontFamily = "Microsoft YaHei UI";
const char* const kParagraphStyle = "margin:0cm;margin-bottom:.0001pt;";
const char* const kBorderedTableStyle = "border-collapse:collapse;border:none;mso-border-alt:solid windowtext .5pt;"
                                        "mso-yfti-tbllook:1184;mso-padding-alt:0cm 5.4pt 0cm 5.4pt";
const char* const kThermalPicture = ":/Editor/Default/Images/Default/default_offline_thermal_image2.svg";
const char* const kDefaultPicture = ":/Editor/Default/Images/Default/default_picture2.svg";
// A signature's columns are each followed by this many en spaces.
const int kSignatureGap = 23;
// Half the cell padding of a pasted table, in pixels, on either side of its text.
const double kTablePadding = 3.6661344;

// The look of inline text as addSpan writes it. An empty size, colour or background is left out of
// the CSS, so the paste target's own setting applies there; the family starts filled in.
struct HtmlTextStyle
{
    bool bold = false;
    QString text;
    QString fontFamily = QString::fromLatin1(kFontFamily);
    QString fontSize;
    QString color;
    QString background;
};

// The same for a table cell, written by addTableCell. A columnSpan of 0 means no colspan
// attribute.
struct HtmlCellStyle
{
    int columnSpan = 0;
    bool bold = false;
    QString text;
    QString fontFamily = QString::fromLatin1(kFontFamily);
    QString fontSize;
    QString color;
    QString background;
};

// The edges of a cell on the page, in tenths of a millimetre. Sizes are differences: width is
// right minus left, height is bottom minus top.
struct UnitRect
{
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// ---- reading the cells' XML ----

bool isNamedElement(xmlNodePtr node, const char* name)
{
    // The type test matters as much as the name: libxml2 gives its text nodes the name "text", and
    // the cells also hold real elements called text.
    return node && node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST name) == 0;
}

// Looks at direct children and not deeper, and keeps document order, on which the matching of
// pictures and columns rests. A null parent gives an empty list, so callers can pass on the result
// of a failed search.
std::vector<xmlNodePtr> elementsNamed(xmlNodePtr parent, const char* name)
{
    std::vector<xmlNodePtr> found;
    for (xmlNodePtr child = parent ? parent->children : nullptr; child; child = child->next) {
        if (isNamedElement(child, name))
            found.push_back(child);
    }
    return found;
}

QString childText(xmlNodePtr parent, const char* name)
{
    return QString::fromStdString(xmlChildText(parent, name));
}

// A stored text: the five entities that the cells write into their texts turned back.
QString storedText(xmlNodePtr parent, const char* name)
{
    std::string text = xmlChildText(parent, name);
    // The serializer escapes the text again on output. Without this step a stored less-than entity
    // would show in the paste as its letters instead of the sign.
    unescapeXmlText(text);
    return QString::fromStdString(text);
}

bool childFlag(xmlNodePtr parent, const char* name)
{
    return xmlTextToBool(xmlChildText(parent, name));
}

UnitRect unitRectOf(xmlNodePtr property)
{
    // Stays all zero when there is no unitRect element. The table writers then leave out column
    // widths, and stretchedText returns its text unchanged.
    UnitRect rect;
    if (xmlNodePtr element = findXmlChildElement(property, "unitRect")) {
        // Truncated, and kept within int before the cast.
        auto whole = [element](const char* name) {
            return int(qBound(-2147483647.0, std::trunc(xmlChildReal(element, name)), 2147483647.0));
        };
        rect.top = whole("top");
        rect.left = whole("left");
        rect.bottom = whole("bottom");
        rect.right = whole("right");
    }
    return rect;
}

// Units (tenths of a millimetre) as pixels at 96 per inch.
int unitsToPixels(double units)
{
    // A hundred units are a centimetre, and 0.3937 is inches per centimetre. The cast below cuts
    // the fraction off: 100 units give 37.795 and so 37 pixels, and 254 units (one inch) give 95,
    // because the rounded factor leaves the product just under 96.
    const double pixels = units / 100 * 0.3937 * 96;
    return int(qBound(-2147483647.0, pixels, 2147483647.0));
}

// A colour element's decimal ARGB value as "#rrggbb"; empty when the element is missing.
QString colorOf(xmlNodePtr parent, const char* name)
{
    if (!findXmlChildElement(parent, name))
        return QString();
    bool ok = false;
    const qulonglong value = childText(parent, name).trimmed().toULongLong(&ok);
    // Text that is not a number counts as 0 and gives black. The mask keeps the low 32 bits, and
    // name() drops the alpha: 4294901760 is 0xffff0000 and becomes "#ff0000".
    return QColor::fromRgba(QRgb(ok ? value & 0xffffffffu : 0)).name();
}

QString alignmentName(int alignment)
{
    // The number is compared whole and not bit by bit, so anything except 2 and 4, for example 0
    // or 6, ends as left.
    if (alignment == 2)
        return QStringLiteral("right");
    if (alignment == 4)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

QString tablePointText(xmlNodePtr parent, const char* name)
{
    // Table and signature sizes pass through reportFontPointSize before they are used as points,
    // unlike the size in addTextParagraph, which is taken as stored.
    return QString::number(reportFontPointSize(xmlChildInt(parent, name)));
}

// ---- writing the HTML tree ----

xmlNodePtr addElement(xmlNodePtr parent, const char* name)
{
    return xmlNewChild(parent, nullptr, BAD_CAST name, nullptr);
}

void setAttribute(xmlNodePtr node, const char* name, const QString& value)
{
    // libxml2 copies the value, so the temporary UTF-8 buffer may end with this statement. An
    // attribute that is already set gets the new value.
    xmlSetProp(node, BAD_CAST name, BAD_CAST value.toUtf8().constData());
}

// Character data: the serializer escapes it, so it shows literally when pasted.
void addCharacterData(xmlNodePtr parent, const QString& text)
{
    if (xmlNodePtr node = xmlNewText(BAD_CAST text.toUtf8().constData())) {
        // On success the node belongs to the tree, and libxml2 may have merged it into a text node
        // just before it and freed it, so it must not be used afterwards. On failure it is still
        // owned here.
        if (!xmlAddChild(parent, node))
            xmlFreeNode(node);
    }
}

QString styleText(const QString& fontSize, const QString& fontFamily, const QString& color, const QString& background)
{
    // Empty parts are skipped, so the result can be empty and callers test for that. Size 9 with
    // the default family and no colours gives "font-size:9pt;font-family:'Microsoft YaHei UI';".
    // The single quotes hold a family name with spaces together.
    QString style;
    if (!fontSize.isEmpty())
        style += QStringLiteral("font-size:%1pt;").arg(fontSize);
    if (!fontFamily.isEmpty())
        style += QStringLiteral("font-family:'%1';").arg(fontFamily);
    if (!color.isEmpty())
        style += QStringLiteral("color:%1;").arg(color);
    if (!background.isEmpty())
        style += QStringLiteral("background:%1;").arg(background);
    return style;
}

// A span of the style; its text goes into a b element when bold. Returns the node that
// holds the text.
xmlNodePtr addSpan(xmlNodePtr parent, const HtmlTextStyle& style)
{
    xmlNodePtr span = addElement(parent, "span");
    const QString css = styleText(style.fontSize, style.fontFamily, style.color, style.background);
    if (!css.isEmpty())
        setAttribute(span, "style", css);
    xmlNodePtr holder = span;
    if (style.bold) {
        // Empty character data keeps the serializer from indenting inside the span, which
        // would show as spaces around the text.
        addCharacterData(span, QString());
        holder = addElement(span, "b");
    }
    // Added even when the text is empty: addSignature relies on getting back a holder to which it
    // can append its own content.
    addCharacterData(holder, style.text);
    return holder;
}

xmlNodePtr addParagraph(xmlNodePtr parent, const QString& align)
{
    xmlNodePtr p = addElement(parent, "p");
    setAttribute(p, "align", align);
    setAttribute(p, "style", QString::fromLatin1(kParagraphStyle));
    return p;
}

void addEmptyParagraph(xmlNodePtr parent)
{
    // Stands after nested and row tables, so that two row tables in the body are not direct
    // neighbours. The empty character data keeps the serializer from putting indentation inside
    // the innermost element.
    xmlNodePtr p = addElement(parent, "p");
    setAttribute(p, "class", QStringLiteral("MsoNormal"));
    setAttribute(p, "align", QStringLiteral("left"));
    setAttribute(p, "style", QStringLiteral("text-align:left"));
    addCharacterData(addElement(addElement(p, "span"), "o:p"), QString());
}

void addTableCell(xmlNodePtr row, const HtmlCellStyle& style, int widthUnits)
{
    xmlNodePtr td = addElement(row, "td");
    if (style.columnSpan > 0)
        setAttribute(td, "colspan", QString::number(style.columnSpan));
    // Zero means that no width is set. The title cell uses this, since it spans all columns.
    if (widthUnits != 0)
        setAttribute(td, "width", QString::number(unitsToPixels(widthUnits)));
    QString css = styleText(style.fontSize, style.fontFamily, style.color, style.background);
    if (!css.isEmpty())
        css += QStringLiteral("line-height:0pt;");
    // The style goes on the td when there is no text, and on the pre element otherwise, so it is
    // written once per cell.
    if (!css.isEmpty() && style.text.isEmpty())
        setAttribute(td, "style", css);
    xmlNodePtr holder = style.bold ? addElement(td, "b") : td;
    if (!style.text.isEmpty()) {
        // A pre element keeps line breaks. The ones that stretchedText appends would collapse into
        // a single space in ordinary HTML text.
        xmlNodePtr pre = addElement(holder, "pre");
        if (!css.isEmpty())
            setAttribute(pre, "style", css);
        addCharacterData(pre, style.text);
    }
}

// The text of a note-like table's column with line breaks added, so that the pasted table is
// as tall as the cell on the page.
QString stretchedText(const QString& text, const HtmlCellStyle& title, const HtmlCellStyle& column, const UnitRect& rect)
{
    // The padding is rounded up to 4 pixels a side: a cell 500 units wide gives 188 pixels, less
    // 8, so 180 usable. A cell too narrow to hold text is left unstretched, which also keeps the
    // divisions below from dividing by zero or less.
    const int usable = int(unitsToPixels(rect.right - rect.left) - 2 * std::ceil(kTablePadding));
    if (usable <= 0)
        return text;
    QFont titleFont = defaultReportFont();
    titleFont.setPointSize(title.fontSize.toInt());
    QFont columnFont = defaultReportFont();
    columnFont.setPointSize(column.fontSize.toInt());
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF columnMetrics(columnFont);
    // An estimate from the total text width and not a real word wrap: 400 pixels of text in 180
    // usable ones is 2.2, so 3 lines. Empty text counts as 0 lines, and its block is just the 10
    // extra pixels.
    const int titleLines = int(std::ceil(double(int(titleMetrics.horizontalAdvance(title.text))) / usable));
    const int titleBlock = titleLines * int(titleMetrics.height()) + 10;
    const int textLines = int(std::ceil(double(int(columnMetrics.horizontalAdvance(text))) / usable));
    const int textBlock = textLines * int(columnMetrics.height()) + 10;
    const int lineHeight = int(columnMetrics.height());
    // The title row sits above the column in the same table, so its height is taken off as well.
    // Nothing is added when both blocks already fill the cell.
    const qint64 remaining = qint64(unitsToPixels(rect.bottom - rect.top)) - textBlock - titleBlock;
    if (remaining <= 0 || lineHeight <= 0)
        return text;
    // A cell is at most a few pages high: the breaks stay few.
    const qint64 breaks = std::min<qint64>((remaining + lineHeight - 1) / lineHeight, 4096);
    return text + QString(int(breaks), QLatin1Char('\n'));
}

void addBorderedTable(xmlNodePtr td, xmlNodePtr property, int kind)
{
    xmlNodePtr source = findXmlChildElement(property, "table");
    const UnitRect rect = unitRectOf(property);
    xmlNodePtr table = addElement(td, "table");
    setAttribute(table, "border", QStringLiteral("1"));
    setAttribute(table, "cellspacing", QStringLiteral("0"));
    setAttribute(table, "cellpadding", QStringLiteral("0"));
    setAttribute(table, "style", QString::fromLatin1(kBorderedTableStyle));
    // A negative count is treated as 0. The title then gets no colspan, and the width below is set
    // to 0 instead of being divided by the count.
    const int columns = std::max(0, xmlChildInt(source, "colCount"));
    xmlNodePtr titleElement = findXmlChildElement(source, "title");
    HtmlCellStyle title;
    title.columnSpan = columns;
    title.text = storedText(titleElement, "content");
    title.bold = childFlag(titleElement, "textBold");
    title.fontSize = tablePointText(titleElement, "textSize");
    title.color = colorOf(titleElement, "textColor");
    addTableCell(addElement(table, "tr"), title, 0);
    // Kinds whose cell text is padded to the height on the page. They must also be listed in
    // isDataTableCellKind, or their cells do not reach this function.
    const bool noteLike = kind == 26 || kind == 29 || kind == 41;
    // Whole units, shared equally: 1500 units over 4 columns give 375 each, which addTableCell
    // writes as 141 pixels.
    const int width = columns > 0 ? (rect.right - rect.left) / columns : 0;
    for (xmlNodePtr row : elementsNamed(source, "row")) {
        xmlNodePtr tr = addElement(table, "tr");
        for (xmlNodePtr col : elementsNamed(row, "col")) {
            HtmlCellStyle cell;
            cell.text = storedText(col, "text");
            cell.bold = childFlag(col, "textBold");
            cell.fontSize = tablePointText(col, "textSize");
            cell.color = colorOf(col, "textColor");
            if (noteLike)
                cell.text = stretchedText(cell.text, title, cell, rect);
            // The title is filled in before this loop because stretchedText measures it too. The
            // width is in units here; addTableCell converts it.
            addTableCell(tr, cell, width);
        }
    }
    addEmptyParagraph(td);
}

void addSignature(xmlDocPtr doc, xmlNodePtr td, xmlNodePtr property)
{
    xmlNodePtr table = findXmlChildElement(property, "table");
    HtmlTextStyle style;
    style.bold = childFlag(table, "tableTextBold");
    // Without a stored size or colour the signature is set in 9 point black, so the look does not
    // depend on the paste target.
    style.fontSize = findXmlChildElement(table, "tableTextSize") ? tablePointText(table, "tableTextSize")
                                                                  : QStringLiteral("9");
    style.color = findXmlChildElement(table, "tableTextColor") ? colorOf(table, "tableTextColor")
                                                                : QStringLiteral("#000000");
    xmlNodePtr p = addParagraph(td, alignmentName(xmlChildInt(table, "HAlignment")));
    // The style has no text yet, so this just creates the holder (the b element when bold), to
    // which the columns are appended in order.
    xmlNodePtr holder = addSpan(p, style);
    // The columns with their en-space gaps, written as entity references.
    for (xmlNodePtr col : elementsNamed(findXmlChildElement(table, "row"), "col")) {
        std::string text;
        if (xmlNodePtr element = findXmlChildElement(col, "text")) {
            text = xmlNodeText(element);
            unescapeXmlText(text);
        } else {
            // A column without a text element holds its text directly, and that text is used as it
            // is, with no entities turned back.
            text = xmlNodeText(col);
        }
        addCharacterData(holder, QString::fromStdString(text));
        for (int i = 0; i < kSignatureGap; ++i) {
            // A reference node is written out as the entity itself. As character data its
            // ampersand would be escaped, and the entity's name would show in the signature.
            if (xmlNodePtr gap = xmlNewReference(doc, BAD_CAST "&ensp;")) {
                if (!xmlAddChild(holder, gap))
                    xmlFreeNode(gap);
            }
        }
    }
}

void addTextParagraph(xmlNodePtr td, xmlNodePtr property)
{
    xmlNodePtr text = findXmlChildElement(property, "text");
    HtmlTextStyle style;
    style.text = storedText(text, "content");
    // Written as points without conversion. When it is empty, no font size is set.
    style.fontSize = childText(text, "size");
    style.color = colorOf(text, "textColor");
    style.bold = childFlag(text, "textBold");
    addSpan(addParagraph(td, alignmentName(xmlChildInt(text, "alignment"))), style);
}

// ---- the pictures of a copy ----

std::unique_ptr<QTemporaryDir>& pictureFolder()
{
    // Shared by writePicture, clipboardHtml and clipboardPictureFolder. Resetting the pointer
    // destroys the QTemporaryDir, which deletes the folder and its files. There is no lock, and
    // QPixmap belongs to the GUI thread, so calls stay on that thread.
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

// Writes the picture as the copy's n-th PNG; its path, or empty when it cannot be written.
QString writePicture(const QPixmap& pixmap, int n)
{
    std::unique_ptr<QTemporaryDir>& folder = pictureFolder();
    // The folder is made with the first picture, so a copy without pictures leaves none behind. If
    // creating it fails, the invalid object stays, and the later pictures of this copy return
    // empty without another try.
    if (!folder) {
        const QString root = LocationsSetting::tempDir();
        if (!QDir().mkpath(root))
            return QString();
        folder = std::make_unique<QTemporaryDir>(root + QStringLiteral("ClipHtml-XXXXXX"));
    }
    if (!folder->isValid())
        return QString();
    const QString path = folder->filePath(QStringLiteral("Analyzer_%1.png").arg(n));
    return !pixmap.isNull() && pixmap.save(path, "PNG") ? path : QString();
}

// Progress through the caller's pictures. The position in next runs on through all rows of a copy,
// while captions is cleared for each row. The pictures are held by reference, so the list must
// outlive this object.
struct PictureRow
{
    const ClipboardPictures& pictures;
    int next = 0;
    QStringList captions;
};

void addPicture(xmlNodePtr td, xmlNodePtr property, PictureRow& state)
{
    const bool entry = state.next < state.pictures.size();
    const ClipboardPicture picture = entry ? state.pictures.at(state.next) : ClipboardPicture();
    // Advances for a picture cell even when the list has run out, because a skipped step would
    // shift later pictures into the wrong cells. The file number is therefore 1 for the first
    // picture cell.
    const int n = ++state.next;
    const bool named = childFlag(property, "pictureNameVisFlag") || childFlag(property, "radioNameVisFlag");
    // Recorded before the early returns below, so a picture that is missing or cannot be written
    // still keeps its place in the caption row.
    state.captions << (named ? picture.name : QString());
    const UnitRect rect = unitRectOf(property);
    // One operand is made double first, so that the difference of two extreme edges cannot
    // overflow int; unitsToPixels then limits the result.
    const QString w = QString::number(unitsToPixels(double(rect.right) - rect.left));
    const QString h = QString::number(unitsToPixels(double(rect.bottom) - rect.top));
    setAttribute(td, "width", w);
    setAttribute(td, "height", h);
    if (!entry)
        return;
    const QString path = writePicture(picture.pixmap, n);
    if (path.isEmpty())
        return;
    xmlNodePtr img = addElement(td, "img");
    setAttribute(img, "width", w);
    setAttribute(img, "height", h);
    // Fully encoded, so that a folder name with a space, written as %20, or with letters outside
    // ASCII still gives a valid URL.
    setAttribute(img, "src", QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
}

bool isTableKind(int kind)
{
    return isDataTableCellKind(kind) || kind == CustomTableCellKind;
}

void addCaptionRow(xmlNodePtr table, const QStringList& captions)
{
    xmlNodePtr tr = addElement(table, "tr");
    for (const QString& caption : captions) {
        // An empty caption still takes a cell, otherwise the captions after it would move one
        // column to the left.
        xmlNodePtr td = addElement(tr, "td");
        if (caption.isEmpty())
            continue;
        xmlNodePtr p = addElement(td, "p");
        setAttribute(p, "align", QStringLiteral("center"));
        setAttribute(p, "style", QString::fromLatin1(kParagraphStyle));
        HtmlTextStyle style;
        style.text = caption;
        style.fontSize = QStringLiteral("9");
        addSpan(p, style);
    }
}

QString serialized(xmlDocPtr doc)
{
    // The save context writes into this buffer, so the buffer is freed last. If either cannot be
    // created, the result is an empty string.
    xmlBufferPtr buffer = xmlBufferCreate();
    if (!buffer)
        return QString();
    // Empty elements keep their end tags: "<td/>" would open a cell in HTML.
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_FORMAT | XML_SAVE_NO_EMPTY | XML_SAVE_NO_DECL);
    QString html;
    if (save) {
        xmlSaveDoc(save, doc);
        // Closing flushes what the context still holds, so the buffer is read after this call and
        // not before.
        xmlSaveClose(save);
        html = QStringLiteral("<!DOCTYPE html>\n")
            + QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    }
    xmlBufferFree(buffer);
    return html;
}

QPixmap stockPicture(const char* path)
{
    return QPixmap(QString::fromLatin1(path));
}

// A grey picture of the cell's size with the default picture in its middle.
QPixmap greyStandIn(ReportCellItem* cell)
{
    // A cell without area is raised to 1 by 1 pixel, because an image of size zero is null and
    // cannot be painted on.
    const QSize size = cell->rectInParent().size().toSize().expandedTo(QSize(1, 1));
    QImage image(size, QImage::Format_RGB888);
    image.fill(QColor(230, 230, 230));
    QPixmap picture = stockPicture(kDefaultPicture);
    if (!picture.isNull()) {
        // The picture is made smaller when needed but not larger: 200 by 100 in a cell of 100 by
        // 100 becomes 100 by 50 and is drawn 25 pixels from the top.
        if (picture.width() > size.width() || picture.height() > size.height())
            picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The painter must end before the image is converted, which the end of this block sees to.
        QPainter painter(&image);
        painter.drawPixmap((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2, picture);
    }
    return QPixmap::fromImage(image);
}

} // namespace

// Decides which cells use up an entry of the picture list in clipboardHtml. A caller that picks
// cells with this same test, in document order, gets a list that lines up.
bool isClipboardPictureKind(int kind)
{
    return kind == 3 || kind == 7 || kind == PictureCellKind || kind == 9 || kind == 13 || kind == 25;
}

bool isDataTableCellKind(int kind)
{
    switch (kind) {
    case 17: case 24: case 26: case 29: case 31: case 32: case 33: case 35: case 36: case 41:
        return true;
    default:
        return false;
    }
}

// Makes one entry for the picture list. A null pixmap is replaced for the picture kinds listed,
// while other kinds return early with an empty entry. Kinds 7, 9 and 13 carry no name.
ClipboardPicture cellPictureForClipboard(int kind, ReportCellItem* cell)
{
    ClipboardPicture picture;
    // Null when the cell is null or does not also implement OutputPixmap; the picture then comes
    // from the replacements below.
    auto* output = dynamic_cast<OutputPixmap*>(cell);
    switch (kind) {
    case 3:
        if (auto* radiometric = graphicsItemCast<RadiometricCellItem>(cell))
            picture.name = radiometric->materialFileName();
        if (output)
            picture.pixmap = output->exportPixmap();
        // This kind has its own replacement picture. The grey one at the end is used if that
        // cannot be loaded either.
        if (picture.pixmap.isNull())
            picture.pixmap = stockPicture(kThermalPicture);
        break;
    case 8:
    case 25:
        if (auto* unit = graphicsItemCast<PictureUnitItem>(cell))
            picture.name = unit->captionText();
        if (output)
            picture.pixmap = output->pixmap();
        break;
    case 7:
    case 9:
    case 13:
        if (output)
            picture.pixmap = output->pixmap();
        break;
    default:
        return picture;
    }
    if (picture.pixmap.isNull())
        picture.pixmap = cell ? greyStandIn(cell) : stockPicture(kDefaultPicture);
    return picture;
}

// Returns the whole page as text, or an empty string when the tree cannot be set up. The previous
// copy's files are deleted first, so HTML from an earlier call loses its pictures even when this
// call fails.
QString clipboardHtml(xmlDocPtr cells, const ClipboardPictures& pictures)
{
    // The pictures of the previous copy go now.
    pictureFolder().reset();
    std::unique_ptr<xmlDoc, XmlDocDeleter> doc(xmlNewDoc(BAD_CAST "1.0"));
    xmlNodePtr html = doc ? xmlNewNode(nullptr, BAD_CAST "html") : nullptr;
    if (!html || !setXmlRootElement(doc.get(), html))
        return QString();
    xmlNodePtr body = addElement(html, "body");
    PictureRow state{pictures, 0, {}};
    xmlNodePtr root = cells ? xmlDocGetRootElement(cells) : nullptr;
    // Without cells or a root element the loop does not run, and the result is a page with an
    // empty body.
    for (xmlNodePtr row : elementsNamed(root, "Row")) {
        const std::vector<xmlNodePtr> rowCells = elementsNamed(row, "Cell");
        if (rowCells.empty())
            continue;
        xmlNodePtr table = addElement(body, "table");
        setAttribute(table, "border", QStringLiteral("0"));
        setAttribute(table, "cellspacing", QStringLiteral("0"));
        setAttribute(table, "cellpadding", QStringLiteral("0"));
        xmlNodePtr tr = addElement(table, "tr");
        state.captions.clear();
        for (xmlNodePtr cell : rowCells) {
            // Added before the type is looked at, so a cell with no type or of an unhandled kind
            // still holds its column as an empty td.
            xmlNodePtr td = addElement(tr, "td");
            xmlNodePtr type = findXmlChildElement(cell, "type");
            if (!type)
                continue;
            const int kind = cellKindFromTypeName(xmlNodeText(type));
            xmlNodePtr property = findXmlChildElement(cell, "property");
            if (isClipboardPictureKind(kind)) {
                addPicture(td, property, state);
            } else if (isTableKind(kind)) {
                addBorderedTable(td, property, kind);
            } else if (kind == 28) {
                addSignature(doc.get(), td, property);
            } else if (kind == 37) {
                addTextParagraph(td, property);
            }
        }
        // The caption row is added when at least one picture in the row shows its name; otherwise
        // it would be a row of empty cells.
        bool named = false;
        for (const QString& caption : state.captions)
            named = named || !caption.isEmpty();
        if (named)
            addCaptionRow(table, state.captions);
        addEmptyParagraph(body);
    }
    return serialized(doc.get());
}

// The folder of the latest copy, or empty when that copy wrote no picture or the folder could not
// be made. The path stops being valid at the next clipboardHtml call.
QString clipboardPictureFolder()
{
    const std::unique_ptr<QTemporaryDir>& folder = pictureFolder();
    return folder && folder->isValid() ? folder->path() : QString();
}

} // namespace Tarvik
