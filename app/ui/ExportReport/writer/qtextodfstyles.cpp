// The automatic styles of content.xml: the table groups (table, columns, rows, cells) and one
// style for every paragraph, text, picture, list and section format the document uses,
// named after the document's format indexes so that the body can name them directly.
#include "app/ui/ExportReport/writer/qtextodfwriter.h"

#include "core/files/filehelpers.h"

#include <QDebug>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QXmlStreamWriter>

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

namespace Tarvik {

namespace {

// Used for the left, top, right and bottom edges of a cell in a bordered table, so that the single
// line two neighbours share looks the same whichever of them draws it.
const QString kBorder = QStringLiteral("0.002cm solid #000000");

// Pixels at 96 per inch as centimetres, three significant digits: 642.5 -> "17cm".
QString pixelsToCentimetreText(double pixels)
{
    // A pixel is 1/96 inch and a centimetre is 0.3937 inch: 96 pixels give 1 / 0.3937 = 2.54,
    // written "2.54cm". The 'g' format drops trailing zeros, and zero pixels give "0cm".
    return QStringLiteral("%1cm").arg(QString::number(pixels / 96 / 0.3937, 'g', 3));
}

// The value is taken as points already and is not converted. Six significant digits without
// trailing zeros: 12 gives "12pt" and 10.5 gives "10.5pt".
QString pointText(double value) { return QStringLiteral("%1pt").arg(QString::number(value, 'g', 6)); }

// The nearest named step of 100..900 for a Qt font weight; 50 (normal) writes nothing and
// 75 is "bold".
QString fontWeightText(int weight)
{
    // Weights on Qt's 0 to 99 scale against the text to write. The empty text at 50 tells
    // writeTextStyle to leave the attribute out.
    static const std::pair<int, const char*> steps[] = {{0, "100"},   {12, "200"}, {25, "300"}, {50, ""},   {57, "500"},
                                                        {63, "600"}, {75, "bold"}, {81, "800"}, {87, "900"}};
    const auto* best = &steps[0];
    // The strict comparison keeps the earlier step on a tie: 60 is 3 away from both 57 and 63 and
    // gives "500". A weight of 53 is nearest to 50 and so gives the empty text.
    for (const auto& step : steps)
        if (std::abs(step.first - weight) < std::abs(best->first - weight))
            best = &step;
    return QString::fromLatin1(best->second);
}

// Tables in document order, and the block formats the body leaves out in front of a table
// nested in a bordered table.
void collectTables(const QTextFrame* frame, std::vector<const QTextTable*>& tables, std::set<int>& excluded)
{
    // A plain frame fails this cast and is only searched for tables further down. A table is added
    // before its children are visited, so an outer table comes before the tables nested in it.
    if (const auto* table = qobject_cast<const QTextTable*>(frame)) {
        tables.push_back(table);
        if (table->format().borderStyle() != QTextFrameFormat::BorderStyle_None && !table->childFrames().isEmpty()) {
            // Looks at the very first thing inside the bordered table. If that is a paragraph and
            // not a frame, its format index is excluded. The index may be shared with paragraphs
            // elsewhere that are written, which is why writeAutomaticStyles adds the formats named
            // by the body again after this exclusion.
            QTextFrame::iterator first = table->begin();
            if (!first.atEnd() && first.currentFrame() == nullptr)
                excluded.insert(first.currentBlock().blockFormatIndex());
        }
    }
    // Goes down through plain frames as well as tables, so a table inside a section is found at
    // any depth.
    for (const QTextFrame* child : frame->childFrames())
        collectTables(child, tables, excluded);
}

} // namespace

// One text serves two purposes in writeListStyle: for the disc, circle and square it is the bullet
// character itself, for the numbered styles it is the ODF number format, such as "i" for lower
// roman. A style not listed here gives an empty string.
QString bulletText(int listStyle)
{
    switch (listStyle) {
    case QTextListFormat::ListDisc: return QString(QChar(0x25CF));
    case QTextListFormat::ListCircle: return QString(QChar(0x25CB));
    case QTextListFormat::ListSquare: return QString(QChar(0x25A1));
    case QTextListFormat::ListDecimal: return QStringLiteral("1");
    case QTextListFormat::ListLowerAlpha: return QStringLiteral("a");
    case QTextListFormat::ListUpperAlpha: return QStringLiteral("A");
    case QTextListFormat::ListLowerRoman: return QStringLiteral("i");
    case QTextListFormat::ListUpperRoman: return QStringLiteral("I");
    default: return QString();
    }
}

// The formats the body names: the block format of every paragraph it writes and the character
// format of every span and picture.
void QTextOdfWriter::collectReferences(const QTextFrame* frame, QSet<int>& blocks, QSet<int>& characters) const
{
    // Walks the children picked by selectedChildren, not the raw frame, so paragraphs left out
    // there add no reference. The sets are added to and never cleared, which lets the recursion
    // gather a whole tree into the caller's sets.
    for (const Child& child : selectedChildren(frame)) {
        if (child.frame != nullptr) {
            collectReferences(child.frame, blocks, characters);
            continue;
        }
        // The paragraph's format counts even when the paragraph is empty, because the loop below
        // then finds no fragment to add.
        blocks.insert(child.block.blockFormatIndex());
        for (QTextBlock::iterator it = child.block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A fragment of inline objects counts only when its format is an image format, since a
            // picture needs its graphic style. Other inline objects add no character format.
            if (!isInlineObjects(fragment) || fragment.charFormat().isImageFormat())
                characters.insert(fragment.charFormatIndex());
        }
    }
}

// Works in two passes: first the table groups, then one style for each remaining format in use.
// The format index is both the key of the sets and the number in the style name, so it must be the
// document's own index throughout; a renumbering here would break the names used by the body.
void QTextOdfWriter::writeAutomaticStyles(QXmlStreamWriter& writer, const QTextDocument* document)
{
    writer.writeStartElement(officeNS, QStringLiteral("automatic-styles"));
    // The position in this list is the format index, so formats.at(index) is the format that a
    // block or fragment reports by that index.
    const QVector<QTextFormat> formats = document->allFormats();

    std::vector<const QTextTable*> tables;
    std::set<int> excludedBlocks;
    collectTables(document->rootFrame(), tables, excludedBlocks);
    // Holds table formats alone during the loop below, where a successful insert means that the
    // table's group has not been written yet. The cell formats join it only afterwards.
    std::set<int> tableFormats;
    std::set<int> cellFormats;
    for (const QTextTable* table : tables) {
        // Visits every grid position. A merged cell is met once for each position it covers, and
        // the set drops the repeats.
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c)
                cellFormats.insert(table->cellAt(r, c).tableCellFormatIndex());
        // Tables that share a format index also share the name built from it, so the group is
        // written once, from the first such table in document order. Writing it again would define
        // the same names twice.
        if (tableFormats.insert(table->formatIndex()).second)
            writeTableStyles(writer, table);
    }
    tableFormats.insert(cellFormats.begin(), cellFormats.end());
    // Table and cell formats are covered by the table groups, and the excluded paragraphs stand in
    // front of nested tables. The lambda reads both sets by reference, so it sees the cell formats
    // merged in just above.
    auto excluded = [&](int index) { return tableFormats.count(index) > 0 || excludedBlocks.count(index) > 0; };

    std::set<int> used;
    // Goes through all blocks of the document, those inside tables included, and not just the ones
    // selected for the body. An ordered set collects the indexes, so the styles come out in
    // ascending index order without repeats.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!excluded(block.blockFormatIndex()))
            used.insert(block.blockFormatIndex());
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (!excluded(it.fragment().charFormatIndex()))
                used.insert(it.fragment().charFormatIndex());
    }
    // A copy, because the loop inserts into the used set. Iterating over that set itself could
    // also visit the indexes being added, while this pass is meant for the formats that blocks and
    // fragments name directly.
    const std::set<int> direct = used;
    for (const int index : direct) {
        // A paragraph in a list carries the list's object in its block format. Through that object
        // the list's own format gets in, and with it the list style; no block or fragment names it
        // by index.
        if (const QTextObject* object = document->objectForFormat(formats.at(index)))
            if (!excluded(object->formatIndex()))
                used.insert(object->formatIndex());
    }
    // A format that a written element names is always defined, whatever shares its index.
    QSet<int> referencedBlocks;
    QSet<int> referencedCharacters;
    collectReferences(document->rootFrame(), referencedBlocks, referencedCharacters);
    // Must come after the exclusions above: an index excluded for one use, say as a cell format,
    // gets its style here when a written paragraph or span names it too.
    used.insert(referencedBlocks.begin(), referencedBlocks.end());
    used.insert(referencedCharacters.begin(), referencedCharacters.end());

    for (const int index : used) {
        // An index outside the list, such as -1, has no format to describe and would be an invalid
        // access in formats.at below.
        if (index < 0 || index >= formats.size())
            continue;
        const QTextFormat& format = formats.at(index);
        if (format.isBlockFormat()) {
            writeParagraphStyle(writer, format, index);
        } else if (format.isCharFormat()) {
            // A picture format is a character format too, so it has to be tested first, or it
            // would get a text style instead of a graphic one. A table cell format is also a
            // character format; it becomes a text style only when a written span names it.
            if (format.isImageFormat())
                writeGraphicStyle(writer, format, index);
            else if (!format.isTableCellFormat() || referencedCharacters.contains(index))
                writeTextStyle(writer, format, index);
        } else if (format.isListFormat()) {
            writeListStyle(writer, format, index);
        } else if (format.isFrameFormat() && !format.isTableFormat()) {
            // A table format is a frame format as well. It is kept out here because
            // writeTableStyles has described it already.
            writeSectionStyle(writer, format, index);
        }
    }
    writer.writeEndElement(); // automatic-styles
}

// The frame must be a table, as the cast below is used without a test. All names grow from the
// format index: for index 7 the table is T7, a column T7 plus the column's name, row 2 is T7.2,
// and a cell carries the column's name and then the row number. Rows count from 0. The body has to
// build its names the same way.
void QTextOdfWriter::writeTableStyles(QXmlStreamWriter& writer, const QTextFrame* frame)
{
    const auto* table = qobject_cast<const QTextTable*>(frame);
    const QTextTableFormat format = table->format();
    const int n = table->formatIndex();
    const QString name = QStringLiteral("T%1").arg(n);

    writer.writeStartElement(styleNS, QStringLiteral("style"));
    writer.writeAttribute(styleNS, QStringLiteral("name"), name);
    writer.writeAttribute(styleNS, QStringLiteral("family"), QStringLiteral("table"));
    // In ODF a master page named by a table's style also starts a new page with that master, so
    // this belongs to the one table format chosen for it.
    if (n == m_masterPageTableFormat)
        writer.writeAttribute(styleNS, QStringLiteral("master-page-name"), QStringLiteral("Home_Page"));
    // The attributes that follow belong to this empty element: the stream writer leaves it open
    // for them until the next element is started or ended. Anything meant for the style element
    // itself has to be written before this line.
    writer.writeEmptyElement(styleNS, QStringLiteral("table-properties"));
    // At most one break is written: when the policy holds both flags, the break before the table
    // wins. Paragraph styles differ and write both.
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        writer.writeAttribute(foNS, QStringLiteral("break-before"), QStringLiteral("page"));
    else if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter)
        writer.writeAttribute(foNS, QStringLiteral("break-after"), QStringLiteral("page"));
    // Stays "margins" when the alignment has none of the left, right or centre flags. If several
    // are set, left comes before right and right before centre.
    QString align = QStringLiteral("margins");
    if (format.alignment() & Qt::AlignLeft)
        align = QStringLiteral("left");
    else if (format.alignment() & Qt::AlignRight)
        align = QStringLiteral("right");
    else if (format.alignment() & Qt::AlignHCenter)
        align = QStringLiteral("center");
    writer.writeAttribute(tableNS, QStringLiteral("align"), align);
    writer.writeAttribute(foNS, QStringLiteral("margin-bottom"), QStringLiteral("0cm"));
    const QVector<QTextLength> widths = format.columnWidthConstraints();
    // The table's width is the sum of its fixed columns; percentage and variable lengths add
    // nothing. Columns of 96 and 192 pixels give 288 pixels, written as "7.62cm".
    double width = 0;
    for (const QTextLength& length : widths)
        if (length.type() == QTextLength::FixedLength)
            width += length.rawValue();
    writer.writeAttribute(styleNS, QStringLiteral("width"), pixelsToCentimetreText(width));
    writer.writeEndElement(); // style

    for (int c = 0; c < table->columns(); ++c) {
        writer.writeStartElement(styleNS, QStringLiteral("style"));
        writer.writeAttribute(styleNS, QStringLiteral("name"), QStringLiteral("%1.%2").arg(name, columnName(c)));
        writer.writeAttribute(styleNS, QStringLiteral("family"), QStringLiteral("table-column"));
        writer.writeEmptyElement(styleNS, QStringLiteral("table-column-properties"));
        // The list of constraints may be shorter than the number of columns, so the index is
        // tested first. A column without a fixed length is written with a width of 0.
        const bool fixed = c < widths.size() && widths.at(c).type() == QTextLength::FixedLength;
        writer.writeAttribute(styleNS, QStringLiteral("column-width"), pixelsToCentimetreText(fixed ? widths.at(c).rawValue() : 0));
        writer.writeEndElement();
    }

    const bool bordered = format.borderStyle() != QTextFrameFormat::BorderStyle_None;
    // The presence of a frame height is what counts, not its value. It makes the cells of this
    // table get a style even when there is no border.
    const bool fixedHeight = format.hasProperty(QTextFormat::FrameHeight);
    // A row gets at most one style, taken from the first cell in it whose first paragraph has a
    // minimum line height. With 40 pixels in the first column and 60 in the second, the row gets
    // 40, written as "1.06cm".
    std::set<int> rowsWithStyle;
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            const QTextBlockFormat block = table->cellAt(r, c).firstCursorPosition().blockFormat();
            // The height type is tested before the insert on purpose of order: a cell without a
            // minimum height must not mark the row as done, or a later cell of the row could no
            // longer supply the height.
            if (block.lineHeightType() == QTextBlockFormat::MinimumHeight && rowsWithStyle.insert(r).second) {
                writer.writeStartElement(styleNS, QStringLiteral("style"));
                writer.writeAttribute(styleNS, QStringLiteral("name"), QStringLiteral("%1.%2").arg(name).arg(r));
                writer.writeAttribute(styleNS, QStringLiteral("family"), QStringLiteral("table-row"));
                writer.writeEmptyElement(styleNS, QStringLiteral("table-row-properties"));
                writer.writeAttribute(styleNS, QStringLiteral("min-row-height"), pixelsToCentimetreText(block.lineHeight()));
                writer.writeEndElement();
            }
            // Comes after the row style, which a table without border or height may still need.
            // The cells of such a table get no style of their own.
            if (!bordered && !fixedHeight)
                continue;
            writer.writeStartElement(styleNS, QStringLiteral("style"));
            writer.writeAttribute(styleNS, QStringLiteral("name"), QStringLiteral("%1.%2.%3").arg(name, columnName(c)).arg(r));
            writer.writeAttribute(styleNS, QStringLiteral("family"), QStringLiteral("table-cell"));
            writer.writeEmptyElement(styleNS, QStringLiteral("table-cell-properties"));
            if (bordered) {
                // Each cell draws its top and right edges; the first column adds the left
                // edge and the last row the bottom one, so neighbours share one line.
                writer.writeAttribute(foNS, QStringLiteral("padding"), QStringLiteral("0.097cm"));
                // In a table of two rows and two columns the top left cell draws left, top and
                // right, and the bottom right cell draws top, right and bottom.
                if (c == 0)
                    writer.writeAttribute(foNS, QStringLiteral("border-left"), kBorder);
                writer.writeAttribute(foNS, QStringLiteral("border-top"), kBorder);
                writer.writeAttribute(foNS, QStringLiteral("border-right"), kBorder);
                if (r == table->rows() - 1)
                    writer.writeAttribute(foNS, QStringLiteral("border-bottom"), kBorder);
            }
            if (fixedHeight)
                writer.writeAttribute(styleNS, QStringLiteral("vertical-align"), QStringLiteral("top"));
            writer.writeEndElement();
        }
    }
}

void QTextOdfWriter::writeParagraphStyle(QXmlStreamWriter& writer, const QTextFormat& textFormat, int index)
{
    const QTextBlockFormat format = textFormat.toBlockFormat();
    writer.writeStartElement(styleNS, QStringLiteral("style"));
    writer.writeAttribute(styleNS, QStringLiteral("name"), QStringLiteral("p%1").arg(index));
    writer.writeAttribute(styleNS, QStringLiteral("family"), QStringLiteral("paragraph"));
    // Format index 1 gets a fixed style of 4pt text, and none of its own properties are read. The
    // end element closes the style, so the early return leaves the XML balanced.
    if (index == 1) {
        writer.writeEmptyElement(styleNS, QStringLiteral("text-properties"));
        writer.writeAttribute(foNS, QStringLiteral("font-size"), QStringLiteral("4pt"));
        writer.writeEndElement();
        return;
    }
    // A start element rather than an empty one, since the tab stops are nested in it. The writer
    // takes attributes only before the first child, so each paragraph attribute has to be written
    // before the tab-stops element.
    writer.writeStartElement(styleNS, QStringLiteral("paragraph-properties"));
    // As for the properties below, an attribute is written only when the format sets the property;
    // otherwise the document's defaults apply.
    if (format.hasProperty(QTextFormat::BlockAlignment)) {
        // The mask drops vertical flags but keeps the absolute flag. Plain left becomes "start",
        // which follows the writing direction, while left with the absolute flag becomes "left",
        // which does not.
        const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
        QString value;
        if (alignment == Qt::AlignLeft)
            value = QStringLiteral("start");
        else if (alignment == Qt::AlignRight)
            value = QStringLiteral("end");
        else if (alignment == Qt::AlignHCenter)
            value = QStringLiteral("center");
        else if (alignment == Qt::AlignJustify)
            value = QStringLiteral("justify");
        else if (alignment == (Qt::AlignLeft | Qt::AlignAbsolute))
            value = QStringLiteral("left");
        else if (alignment == (Qt::AlignRight | Qt::AlignAbsolute))
            value = QStringLiteral("right");
        // The comparisons above want an exact match, so a mix such as left with right ends here.
        // The attribute is then left out with a warning, and the export goes on.
        if (value.isEmpty())
            qWarning() << "QTextOdfWriter: unsupported paragraph alignment; " << int(format.alignment());
        else
            writer.writeAttribute(foNS, QStringLiteral("text-align"), value);
    }
    // A negative margin is written as zero, here and for the bottom and right margins.
    if (format.hasProperty(QTextFormat::BlockTopMargin))
        writer.writeAttribute(foNS, QStringLiteral("margin-top"), pixelsToPointText(qMax(0.0, format.topMargin())));
    if (format.hasProperty(QTextFormat::BlockBottomMargin))
        writer.writeAttribute(foNS, QStringLiteral("margin-bottom"), pixelsToPointText(qMax(0.0, format.bottomMargin())));
    if (format.hasProperty(QTextFormat::BlockLeftMargin) || format.hasProperty(QTextFormat::BlockIndent))
        writer.writeAttribute(foNS, QStringLiteral("margin-left"),
                              pixelsToPointText(qMax(0.0, format.leftMargin() + format.indent())));
    if (format.hasProperty(QTextFormat::BlockRightMargin))
        writer.writeAttribute(foNS, QStringLiteral("margin-right"), pixelsToPointText(qMax(0.0, format.rightMargin())));
    // Not limited to zero like the margins: a negative indent is a hanging first line and keeps
    // its sign.
    if (format.hasProperty(QTextFormat::TextIndent))
        writer.writeAttribute(foNS, QStringLiteral("text-indent"), pixelsToPointText(format.textIndent()));
    if (format.hasProperty(QTextFormat::PageBreakPolicy)) {
        // Two separate tests, so a paragraph with both flags gets a break on either side.
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            writer.writeAttribute(foNS, QStringLiteral("break-before"), QStringLiteral("page"));
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter)
            writer.writeAttribute(foNS, QStringLiteral("break-after"), QStringLiteral("page"));
    }
    // Takes the brush's colour alone, as #rrggbb; a pattern, gradient or transparency is lost.
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        writer.writeAttribute(foNS, QStringLiteral("background-color"), format.background().color().name());
    // Other line height types write nothing here. A minimum height in the first paragraph of a
    // table cell is used by writeTableStyles for the row instead.
    if (format.hasProperty(QTextFormat::LineHeight) && format.lineHeightType() == QTextBlockFormat::FixedHeight)
        writer.writeAttribute(foNS, QStringLiteral("line-height"), pointText(format.lineHeight()));
    if (format.hasProperty(QTextFormat::BlockNonBreakableLines))
        writer.writeAttribute(foNS, QStringLiteral("keep-together"),
                              format.nonBreakableLines() ? QStringLiteral("true") : QStringLiteral("false"));
    if (format.hasProperty(QTextFormat::TabPositions)) {
        writer.writeStartElement(styleNS, QStringLiteral("tab-stops"));
        for (const QTextOption::Tab& tab : format.tabPositions()) {
            writer.writeEmptyElement(styleNS, QStringLiteral("tab-stop"));
            writer.writeAttribute(styleNS, QStringLiteral("position"), pixelsToPointText(tab.position));
            QString type;
            switch (tab.type) {
            case QTextOption::LeftTab: type = QStringLiteral("left"); break;
            case QTextOption::RightTab: type = QStringLiteral("right"); break;
            case QTextOption::CenterTab: type = QStringLiteral("center"); break;
            case QTextOption::DelimiterTab: type = QStringLiteral("char"); break;
            }
            writer.writeAttribute(styleNS, QStringLiteral("type"), type);
            // The character a delimiter tab aligns on. A tab without one has a null character, and
            // the attribute is left out.
            if (!tab.delimiter.isNull())
                writer.writeAttribute(styleNS, QStringLiteral("char"), QString(tab.delimiter));
        }
        writer.writeEndElement(); // tab-stops
    }
    writer.writeEndElement(); // paragraph-properties
    writer.writeEndElement(); // style
}

void QTextOdfWriter::writeTextStyle(QXmlStreamWriter& writer, const QTextFormat& textFormat, int index)
{
    const QTextCharFormat format = textFormat.toCharFormat();
    writer.writeStartElement(styleNS, QStringLiteral("style"));
    writer.writeAttribute(styleNS, QStringLiteral("name"), QStringLiteral("c%1").arg(index));
    writer.writeAttribute(styleNS, QStringLiteral("family"), QStringLiteral("text"));
    writer.writeEmptyElement(styleNS, QStringLiteral("text-properties"));
    if (format.fontItalic())
        writer.writeAttribute(foNS, QStringLiteral("font-style"), QStringLiteral("italic"));
    // Two filters are needed: normal weight is skipped at once, and a weight that merely rounds to
    // normal, such as 53, comes back from fontWeightText as an empty text and is skipped below.
    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() != QFont::Normal) {
        const QString weight = fontWeightText(format.fontWeight());
        if (!weight.isEmpty())
            writer.writeAttribute(foNS, QStringLiteral("font-weight"), weight);
    }
    // Written for every text style, with "Sans" standing in when the format names no family.
    writer.writeAttribute(foNS, QStringLiteral("font-family"),
                          format.fontFamily().isEmpty() ? QStringLiteral("Sans") : format.fontFamily());
    // Covers sizes given in points; a format that sets its size in pixels gets no font size here.
    if (format.hasProperty(QTextFormat::FontPointSize))
        writer.writeAttribute(foNS, QStringLiteral("font-size"), pointText(format.fontPointSize()));
    // Mixed case is written as "none", which cancels a transform the text would otherwise inherit.
    // Small capitals are a font variant in ODF and not a text transform, hence the different
    // attribute.
    if (format.hasProperty(QTextFormat::FontCapitalization)) {
        switch (format.fontCapitalization()) {
        case QFont::MixedCase: writer.writeAttribute(foNS, QStringLiteral("text-transform"), QStringLiteral("none")); break;
        case QFont::AllUppercase: writer.writeAttribute(foNS, QStringLiteral("text-transform"), QStringLiteral("uppercase")); break;
        case QFont::AllLowercase: writer.writeAttribute(foNS, QStringLiteral("text-transform"), QStringLiteral("lowercase")); break;
        case QFont::Capitalize: writer.writeAttribute(foNS, QStringLiteral("text-transform"), QStringLiteral("capitalize")); break;
        case QFont::SmallCaps: writer.writeAttribute(foNS, QStringLiteral("font-variant"), QStringLiteral("small-caps")); break;
        }
    }
    if (format.hasProperty(QTextFormat::FontLetterSpacing))
        writer.writeAttribute(foNS, QStringLiteral("letter-spacing"), pixelsToPointText(format.fontLetterSpacing()));
    if (format.hasProperty(QTextFormat::FontWordSpacing) && format.fontWordSpacing() != 0)
        writer.writeAttribute(foNS, QStringLiteral("word-spacing"), pixelsToPointText(format.fontWordSpacing()));
    if (format.hasProperty(QTextFormat::FontUnderline))
        writer.writeAttribute(styleNS, QStringLiteral("text-underline-type"),
                              format.fontUnderline() ? QStringLiteral("single") : QStringLiteral("none"));
    // An explicit false is written as "none", which is not the same as silence: it switches off a
    // line that an enclosing style may set.
    if (format.hasProperty(QTextFormat::FontStrikeOut))
        writer.writeAttribute(styleNS, QStringLiteral("text-line-through-type"),
                              format.fontStrikeOut() ? QStringLiteral("single") : QStringLiteral("none"));
    if (format.hasProperty(QTextFormat::TextUnderlineColor))
        writer.writeAttribute(styleNS, QStringLiteral("text-underline-color"), format.underlineColor().name());
    if (format.hasProperty(QTextFormat::TextUnderlineStyle)) {
        QString style;
        switch (format.underlineStyle()) {
        // The wavy mark of a spell checker is exported as no underline.
        case QTextCharFormat::NoUnderline:
        case QTextCharFormat::SpellCheckUnderline: style = QStringLiteral("none"); break;
        case QTextCharFormat::SingleUnderline: style = QStringLiteral("solid"); break;
        case QTextCharFormat::DashUnderline: style = QStringLiteral("dash"); break;
        case QTextCharFormat::DotLine: style = QStringLiteral("dotted"); break;
        case QTextCharFormat::DashDotLine: style = QStringLiteral("dash-dot"); break;
        case QTextCharFormat::DashDotDotLine: style = QStringLiteral("dot-dot-dash"); break;
        case QTextCharFormat::WaveUnderline: style = QStringLiteral("wave"); break;
        }
        // Styles ODF has no name for are left out rather than written empty.
        if (!style.isEmpty())
            writer.writeAttribute(styleNS, QStringLiteral("text-underline-style"), style);
    }
    // Normal and middle both stay on the baseline at 0%. Top and bottom shift the text up or down
    // by the full 100%. Any other alignment leaves the text empty, and no attribute is written.
    if (format.hasProperty(QTextFormat::TextVerticalAlignment)) {
        QString position;
        switch (format.verticalAlignment()) {
        case QTextCharFormat::AlignNormal:
        case QTextCharFormat::AlignMiddle: position = QStringLiteral("0%"); break;
        case QTextCharFormat::AlignSuperScript: position = QStringLiteral("super"); break;
        case QTextCharFormat::AlignSubScript: position = QStringLiteral("sub"); break;
        case QTextCharFormat::AlignTop: position = QStringLiteral("100%"); break;
        case QTextCharFormat::AlignBottom: position = QStringLiteral("-100%"); break;
        default: break;
        }
        if (!position.isEmpty())
            writer.writeAttribute(styleNS, QStringLiteral("text-position"), position);
    }
    // The property being set is enough; the outline's pen is not looked at.
    if (format.hasProperty(QTextFormat::TextOutline))
        writer.writeAttribute(styleNS, QStringLiteral("text-outline"), QStringLiteral("true"));
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        writer.writeAttribute(foNS, QStringLiteral("color"), format.foreground().color().name());
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        writer.writeAttribute(foNS, QStringLiteral("background-color"), format.background().color().name());
    writer.writeEndElement(); // style
}

void QTextOdfWriter::writeGraphicStyle(QXmlStreamWriter& writer, const QTextFormat& format, int index)
{
    writer.writeStartElement(styleNS, QStringLiteral("style"));
    writer.writeAttribute(styleNS, QStringLiteral("name"), QStringLiteral("g%1").arg(index));
    writer.writeAttribute(styleNS, QStringLiteral("family"), QStringLiteral("graphic"));
    // In ODF the parent of an automatic style is a common style, so whatever is not written here
    // comes from the one named Graphics.
    writer.writeAttribute(styleNS, QStringLiteral("parent-style-name"), QStringLiteral("Graphics"));
    writer.writeEmptyElement(styleNS, QStringLiteral("graphic-properties"));
    writer.writeAttribute(styleNS, QStringLiteral("horizontal-rel"), QStringLiteral("paragraph"));
    if (format.hasProperty(QTextFormat::UserProperty)) {
        // The report writer keeps the cell's alignment flags there; without a horizontal
        // one the attribute is left out (ODF has no value for "margins" here).
        const int flags = format.intProperty(QTextFormat::UserProperty);
        // The first match wins: flags holding both left and centre give "left".
        if (flags & Qt::AlignLeft)
            writer.writeAttribute(styleNS, QStringLiteral("horizontal-pos"), QStringLiteral("left"));
        else if (flags & Qt::AlignRight)
            writer.writeAttribute(styleNS, QStringLiteral("horizontal-pos"), QStringLiteral("right"));
        else if (flags & Qt::AlignHCenter)
            writer.writeAttribute(styleNS, QStringLiteral("horizontal-pos"), QStringLiteral("center"));
    }
    writer.writeEndElement(); // style
}

void QTextOdfWriter::writeListStyle(QXmlStreamWriter& writer, const QTextFormat& textFormat, int index)
{
    const QTextListFormat format = textFormat.toListFormat();
    writer.writeStartElement(textNS, QStringLiteral("list-style"));
    writer.writeAttribute(styleNS, QStringLiteral("name"), QStringLiteral("L%1").arg(index));
    const QTextListFormat::Style style = format.style();
    // Decides between the two kinds of level element. The attributes and properties written after
    // the branch are common to both, so each branch must leave its element open.
    const bool numbered = style == QTextListFormat::ListDecimal || style == QTextListFormat::ListLowerAlpha ||
                          style == QTextListFormat::ListUpperAlpha || style == QTextListFormat::ListLowerRoman ||
                          style == QTextListFormat::ListUpperRoman;
    if (numbered) {
        writer.writeStartElement(textNS, QStringLiteral("list-level-style-number"));
        writer.writeAttribute(styleNS, QStringLiteral("num-format"), bulletText(style));
        // Without a suffix of its own a number is followed by a full stop, as in "1."; with the
        // prefix "(" and the suffix ")" it reads "(1)". An empty prefix is not written.
        writer.writeAttribute(styleNS, QStringLiteral("num-suffix"),
                              format.numberSuffix().isEmpty() ? QStringLiteral(".") : format.numberSuffix());
        if (!format.numberPrefix().isEmpty())
            writer.writeAttribute(styleNS, QStringLiteral("num-prefix"), format.numberPrefix());
    } else {
        writer.writeStartElement(textNS, QStringLiteral("list-level-style-bullet"));
        writer.writeAttribute(textNS, QStringLiteral("bullet-char"), bulletText(style));
    }
    // The indent is used twice, as the list level and as the space in front: an indent of 2 gives
    // level 2 and 16mm. The level has to be written before the properties element below, which
    // would otherwise take the attribute.
    writer.writeAttribute(textNS, QStringLiteral("level"), QString::number(format.indent()));
    writer.writeEmptyElement(styleNS, QStringLiteral("list-level-properties"));
    writer.writeAttribute(foNS, QStringLiteral("text-align"), QStringLiteral("start"));
    writer.writeAttribute(textNS, QStringLiteral("space-before"), QStringLiteral("%1mm").arg(format.indent() * 8));
    writer.writeEndElement(); // list-level-style
    writer.writeEndElement(); // list-style
}

// Describes a frame that is not a table by its margins alone, with negative ones written as zero.
// A frame that sets no margin still gets its style, with an empty properties element, so that the
// name exists for the body.
void QTextOdfWriter::writeSectionStyle(QXmlStreamWriter& writer, const QTextFormat& textFormat, int index)
{
    const QTextFrameFormat format = textFormat.toFrameFormat();
    writer.writeStartElement(styleNS, QStringLiteral("style"));
    writer.writeAttribute(styleNS, QStringLiteral("name"), QStringLiteral("s%1").arg(index));
    writer.writeAttribute(styleNS, QStringLiteral("family"), QStringLiteral("section"));
    writer.writeEmptyElement(styleNS, QStringLiteral("section-properties"));
    if (format.hasProperty(QTextFormat::FrameTopMargin))
        writer.writeAttribute(foNS, QStringLiteral("margin-top"), pixelsToPointText(qMax(0.0, format.topMargin())));
    if (format.hasProperty(QTextFormat::FrameBottomMargin))
        writer.writeAttribute(foNS, QStringLiteral("margin-bottom"), pixelsToPointText(qMax(0.0, format.bottomMargin())));
    if (format.hasProperty(QTextFormat::FrameLeftMargin))
        writer.writeAttribute(foNS, QStringLiteral("margin-left"), pixelsToPointText(qMax(0.0, format.leftMargin())));
    if (format.hasProperty(QTextFormat::FrameRightMargin))
        writer.writeAttribute(foNS, QStringLiteral("margin-right"), pixelsToPointText(qMax(0.0, format.rightMargin())));
    writer.writeEndElement(); // style
}

} // namespace Tarvik
