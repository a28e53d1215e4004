/*
 * Tests the OpenDocument writer from the outside: documents are built with QTextCursor, written
 * into memory and judged by the XML and zip bytes that come out. Most tests fill a Doc, pass it to
 * writePackage() and query the resulting content.xml, then ask OdfCheck::faults() whether the
 * package as a whole holds together. The tests on failing devices and on threads drive the writer
 * by hand, in the same order: device, styles and logo, body, finishPackage(). The last test hands
 * a package to LibreOffice and looks for the texts in the PDF.
 */
#include "app/ui/ExportReport/writer/qtextodfwriter.h"
#include "app/ui/ExportReport/writer/resourcemanager.h"
#include "core/files/pngencoder.h"
#include "core/files/zippackage.h"
#include "tests/fixtures/failing_device.h"
#include "tests/support/odf/odf_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <functional>
#include <thread>

using namespace Tarvik;
using OdfCheck::attribute;
using OdfCheck::childNames;
using OdfCheck::elements;

namespace {

// The buffer writes straight into bytes, so the encoded picture is complete once save() returns.
QByteArray png(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Our own styles part: the two master pages, the picture style and a header with the logo.
QByteArray testStyles()
{
    // faults() resolves names against this part: a parent style or master page named in
    // content.xml has to appear here. The header's Pictures/Logo.png has to be stored in the
    // package too, which is why the logo is always passed along with these styles.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-styles xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.2">
 <office:styles>
  <style:style style:name="Graphics" style:family="graphic"/>
 </office:styles>
 <office:automatic-styles>
  <style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"/></style:page-layout>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="pm1">
   <style:header><text:p><draw:frame draw:name="Logo" text:anchor-type="as-char" svg:width="1cm" svg:height="1cm"><draw:image xlink:href="Pictures/Logo.png"/></draw:frame></text:p></style:header>
  </style:master-page>
  <style:master-page style:name="Home_Page" style:page-layout-name="pm1"/>
 </office:master-styles>
</office:document-styles>
)";
}

// The two results are kept apart because they can differ: a body may be written completely while
// the package still fails at the end, as when the bytes of a resource are missing.
struct Written {
    QByteArray package;
    bool wrote = false;
    bool finished = false;
};

// The hook before runs once the styles and logo are in and before the body is written, which is
// where tests hand over resource pictures. The value of master is a table format index; the table
// style made from that format gets the Home_Page master page. The default of -1 matches no table.
Written writePackage(const QTextDocument& document, ResourceManager* resources = nullptr, int master = -1,
                     const std::function<void(QTextOdfWriter&)>& before = {})
{
    QBuffer buffer;
    Written result;
    {
        // The inner scope destroys the writer before the buffer's bytes are taken, so nothing the
        // writer does at its end can be missed.
        QTextOdfWriter writer(resources);
        writer.setMasterPageTableFormat(master);
        writer.setCodec(QTextCodec::codecForName("UTF-8"));
        // EXPECT and not ASSERT: the ASSERT macros return without a value and can't be used in a
        // function that returns one.
        EXPECT_TRUE(writer.setDevice(&buffer));
        writer.addStylesAndLogo(testStyles(), png(16, 16, qRgb(200, 30, 30)));
        if (before)
            before(writer);
        result.wrote = writer.writeAll(&document);
        // Called even if writeAll() failed, so that a test can look at both results.
        result.finished = writer.finishPackage();
    }
    result.package = buffer.data();
    return result;
}

// A document whose first block (never written) is a placeholder; the cursor stands in the
// second one.
struct Doc {
    // The document has to be declared before the cursor: members are built in this order, and the
    // cursor attaches to the document at once.
    QTextDocument document;
    QTextCursor cursor{&document};
    Doc()
    {
        cursor.insertText("first block, left out");
        cursor.insertBlock();
    }
};

// Gives a null element when the content holds no office:text, so a caller can chain calls on it.
QDomElement officeText(const QDomDocument& content) { return elements(content, "office:text").value(0); }

// The paragraphs' content as a compact text: elements as <name c=...>, text as it is.
QString compact(const QDomElement& element)
{
    // Walks the children in order and descends into each element without marking where it ends. Of
    // the attributes just text:c is shown, so a text:s with a count of 2 between "a " and "b"
    // reads "a <text:s c=2>b".
    QString out;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isText()) {
            out += node.toText().data();
        } else if (node.isElement()) {
            const QDomElement child = node.toElement();
            const QString c = attribute(child, "text:c");
            out += "<" + child.prefix() + ":" + child.localName() + (c.isEmpty() ? "" : " c=" + c) + ">";
            out += compact(child);
        }
    }
    return out;
}

TEST(OdfBody, SpacesTabsAndLineBreaks)
{
    // OpenDocument collapses runs of spaces, so a run keeps one plain space and puts the rest in
    // text:s: three spaces become " " and a count of 2, two become " " and a text:s without a
    // count, which means one. Leading spaces have no plain one to keep, so both go into the
    // element. QChar 0x2028 is the line separator that Qt uses for a break within a paragraph.
    struct Case { QString text; QString written; };
    for (const Case& c : {Case{"  x", "<text:s c=2>x"}, Case{"a   b", "a <text:s c=2>b"}, Case{"a  b", "a <text:s>b"},
                          Case{"a b", "a b"}, Case{QString("a\tb") + QChar(0x2028) + "c", "a<text:tab>b<text:line-break>c"}}) {
        Doc doc;
        doc.cursor.insertText(c.text);
        const Written written = writePackage(doc.document);
        ASSERT_TRUE(written.wrote && written.finished);
        const QList<QDomElement> spans = elements(OdfCheck::content(written.package), "text:span");
        // The text has a single character format and so makes one span; the check also protects
        // front() from an empty list.
        ASSERT_EQ(spans.size(), 1) << c.text.toStdString();
        EXPECT_EQ(compact(spans.front()), c.written) << c.text.toStdString();
        EXPECT_THAT(OdfCheck::faults(written.package), testing::IsEmpty());
    }
}

TEST(OdfBody, FirstBlockIsLeftOutAndPicturesAreNumberedFromTwo)
{
    // With just one block there is nothing left after the first is skipped, so office:text has to
    // be present without child elements.
    QTextDocument lone;
    QTextCursor(&lone).insertText("only block");
    const Written empty = writePackage(lone);
    EXPECT_TRUE(officeText(OdfCheck::content(empty.package)).firstChildElement().isNull());

    Doc doc;
    for (const char* name : {"/virtual/a.png", "/virtual/b.png"}) {
        // The picture is registered under a file URL while the inserted image carries the bare
        // path, so the writer has to bring the two together. The pixels are never set; only the
        // size of 30 x 20 matters here.
        doc.document.addResource(QTextDocument::ImageResource, QUrl::fromLocalFile(name),
                                 QImage(QSize(30, 20), QImage::Format_RGB32));
        doc.cursor.insertImage(name);
    }
    doc.cursor.insertImage("/nonexistent/missing.png");
    QTextCharFormat object;
    // An object replacement character with a custom object type stands for an inline object that
    // is not a picture.
    object.setObjectType(QTextFormat::UserObject + 1);
    doc.cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
    const Written written = writePackage(doc.document);
    ASSERT_TRUE(written.finished);
    const QList<QDomElement> frames = elements(OdfCheck::content(written.package), "draw:frame");
    // The frames are indexed from 0 to 3 below, so a wrong count has to end the test here.
    ASSERT_EQ(frames.size(), 4);
    EXPECT_EQ(attribute(elements(frames[0], "draw:image").value(0), "xlink:href"), "Pictures/Picture2");
    EXPECT_EQ(attribute(elements(frames[1], "draw:image").value(0), "xlink:href"), "Pictures/Picture3");
    // A pixel is 0.75 pt (72 / 96), so 30 x 20 px becomes 22.5 x 15 pt.
    EXPECT_EQ(attribute(frames[0], "svg:width"), "22.5pt");
    EXPECT_EQ(attribute(frames[0], "svg:height"), "15pt");
    // The frames are named after their pictures in the package, never after the files they
    // came from; a picture that cannot be found, and another object, get an empty frame.
    EXPECT_EQ(attribute(frames[0], "draw:name"), "Picture2");
    EXPECT_EQ(attribute(frames[1], "draw:name"), "Picture3");
    EXPECT_EQ(frames[2].attributes().count(), 0);
    EXPECT_EQ(frames[3].attributes().count(), 0);
    EXPECT_THAT(OdfCheck::faults(written.package), testing::IsEmpty());
}

TEST(OdfBody, TablesCellsSpansAndLinkedPictures)
{
    Doc doc;
    QTextTableFormat format;
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    QTextTable* table = doc.cursor.insertTable(2, 2, format);
    // Joins the two cells of row 0: starting at row 0, column 0, one row high and two columns
    // wide.
    table->mergeCells(0, 0, 1, 2);
    QTextCursor cell = table->cellAt(1, 0).firstCursorPosition();
    cell.insertText("one");
    cell.insertBlock();
    cell.insertText("two");
    cell.insertBlock();
    cell.insertText("three");
    // A table inside a cell, written without the empty paragraphs around it.
    QTextCursor inner = table->cellAt(1, 1).firstCursorPosition();
    // Qt keeps a block before and after a table inside a cell. The check on the second cell of row
    // 1 expects the nested table as its sole child, so these empty blocks must not show up as
    // paragraphs.
    inner.insertTable(1, 1, format)->cellAt(0, 0).firstCursorPosition().insertText("nested");
    // A linked picture after the table.
    QTextCursor after = table->lastCursorPosition();
    // The last position in the table is still inside its last cell; the next block is the one
    // behind the table.
    after.movePosition(QTextCursor::NextBlock);
    doc.document.addResource(QTextDocument::ImageResource, QUrl::fromLocalFile("/virtual/p.png"),
                             QImage(QSize(8, 8), QImage::Format_RGB32));
    QTextImageFormat image;
    image.setName("/virtual/p.png");
    image.setAnchor(true);
    image.setAnchorHref("https://example.org/report");
    after.insertImage(image);
    // The explicit default format is needed: without it the text would take over the cursor's
    // current format, the link included, and land inside the text:a.
    after.insertText(" tail", QTextCharFormat());

    const Written written = writePackage(doc.document);
    ASSERT_TRUE(written.finished);
    const QDomDocument content = OdfCheck::content(written.package);
    const QList<QDomElement> tables = elements(content, "table:table");
    ASSERT_EQ(tables.size(), 2);
    // This also finds the row of the nested table, three rows in all, hence the "at least 2". In
    // document order the outer rows come first, since the nested table sits in the last cell of
    // row 1, so rows[0] and rows[1] are the ones meant.
    const QList<QDomElement> rows = elements(tables[0], "table:table-row");
    ASSERT_GE(rows.size(), 2);
    const QStringList firstRow = childNames(rows[0]);
    // The merged cell is the row's one child; the column it covers gets no element of its own.
    EXPECT_EQ(firstRow, QStringList{"table:table-cell"});
    EXPECT_EQ(attribute(rows[0].firstChildElement(), "table:number-columns-spanned"), "2");
    const QDomElement three = rows[1].firstChildElement();
    EXPECT_EQ(childNames(three), (QStringList{"text:p", "text:p", "text:p"}));
    EXPECT_EQ(childNames(three.nextSiblingElement()), QStringList{"table:table"});

    const QList<QDomElement> links = elements(content, "text:a");
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(attribute(links[0], "xlink:href"), "https://example.org/report");
    EXPECT_EQ(childNames(links[0]), QStringList{"text:span"});
    EXPECT_EQ(childNames(links[0].firstChildElement()), QStringList{"draw:frame"});
    // The text after the link is outside it.
    EXPECT_EQ(links[0].nextSiblingElement().tagName(), "span");
    EXPECT_THAT(OdfCheck::faults(written.package), testing::IsEmpty());
}

TEST(OdfBody, ResourcePicturesAndLists)
{
    ResourceManager resources;
    // The registered size and the pixel size differ on purpose. At 20 px the frame would be 15 pt
    // wide, so the width checked below shows which of the two the writer used.
    const QUrl url = resources.addResource(QSizeF(4, 2), QImage(QSize(20, 10), QImage::Format_RGB32));
    ASSERT_FALSE(url.isEmpty());
    // Handed to the writer but never inserted in the document, to see that a picture without a
    // reference is stored and listed all the same.
    const QUrl unused = resources.addResource(QSizeF(1, 1), QImage(QSize(4, 4), QImage::Format_RGB32));
    Doc doc;
    doc.cursor.insertImage(url.toLocalFile());
    // Inserted twice under the same path: both frames have to point to one entry. A second stored
    // copy would turn up in faults() as a wrong count in the manifest.
    doc.cursor.insertImage(url.toLocalFile());
    doc.cursor.insertBlock();
    QTextListFormat numbered;
    numbered.setStyle(QTextListFormat::ListDecimal);
    numbered.setIndent(1);
    doc.cursor.createList(numbered);
    doc.cursor.insertText("first");
    doc.cursor.insertBlock();
    QTextListFormat bulleted;
    bulleted.setStyle(QTextListFormat::ListDisc);
    // The deeper indent makes this a sublist of the numbered one, although Qt itself keeps the two
    // lists side by side.
    bulleted.setIndent(2);
    doc.cursor.createList(bulleted);
    doc.cursor.insertText("inner");

    const Written written = writePackage(doc.document, &resources, -1, [&](QTextOdfWriter& writer) {
        writer.addResourcePicture(url, resources.readBytes(url));
        writer.addResourcePicture(unused, resources.readBytes(unused));
    });
    ASSERT_TRUE(written.finished);
    const QDomDocument content = OdfCheck::content(written.package);
    const QList<QDomElement> images = elements(content, "draw:image");
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(attribute(images[0], "xlink:href"), resourcePictureName(url));
    EXPECT_EQ(attribute(images[1], "xlink:href"), resourcePictureName(url));
    // The registered centimetres: 4 x 2 cm is 151 x 75 px.
    EXPECT_EQ(attribute(elements(content, "draw:frame")[0], "svg:width"), "113.25pt");
    const QList<QDomElement> lists = elements(content, "text:list");
    ASSERT_EQ(lists.size(), 2);
    // The first item holds "first"; the second exists to carry the inner list.
    EXPECT_EQ(childNames(lists[0]), (QStringList{"text:list-item", "text:list-item"}));
    EXPECT_EQ(elements(lists[0], "text:list").size(), 1); // the inner list sits in an item
    const QList<QDomElement> numberStyles = elements(content, "text:list-level-style-number");
    ASSERT_EQ(numberStyles.size(), 1);
    EXPECT_EQ(attribute(numberStyles[0], "style:num-format"), "1");
    EXPECT_EQ(attribute(elements(content, "text:list-level-style-bullet").value(0), "text:bullet-char"), QString(QChar(0x25CF)));
    // Each stored part is listed once, the unreferenced resource too (odf_check).
    EXPECT_THAT(OdfCheck::faults(written.package), testing::IsEmpty());
}

// Returns the first style of that name, or a null element. Attributes of a null element read as
// empty, so callers that expect an empty value check isNull() first.
QDomElement styleNamed(const QDomDocument& content, const QString& name)
{
    for (const QDomElement& style : elements(content, "style:style"))
        if (attribute(style, "style:name") == name)
            return style;
    return QDomElement();
}

TEST(OdfStyles, TableGroupsBordersAndWidths)
{
    Doc doc;
    QTextTableFormat bordered;
    bordered.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    // The widths mix two fixed lengths and a percentage to show that just fixed ones are summed:
    // 642.5 + 100 = 742.5 px, or about 19.65 cm at 96 px per inch. The first column alone is
    // 16.9995 cm, expected as 17cm, and the percentage column gets 0cm.
    bordered.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 642.5), QTextLength(QTextLength::PercentageLength, 20),
                                        QTextLength(QTextLength::FixedLength, 100)});
    bordered.setAlignment(Qt::AlignHCenter);
    QTextTable* first = doc.cursor.insertTable(2, 3, bordered);
    QTextCursor end = first->lastCursorPosition();
    // Steps out of the table, as otherwise the next one would be nested in its last cell.
    end.movePosition(QTextCursor::NextBlock);
    QTextTable* second = end.insertTable(1, 3, bordered);
    end = second->lastCursorPosition();
    end.movePosition(QTextCursor::NextBlock);
    QTextTableFormat plain;
    plain.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    // With 28 columns the letters run out after 26, so the last two columns need the names AA and
    // AB.
    QTextTable* borderless = end.insertTable(1, 28, plain);
    // Style names are built from the format index. The test makes sense only if both bordered
    // tables share one, so this is checked before anything is written.
    ASSERT_EQ(first->formatIndex(), second->formatIndex());

    const Written written = writePackage(doc.document, nullptr, first->formatIndex());
    ASSERT_TRUE(written.finished);
    const QDomDocument content = OdfCheck::content(written.package);
    const QString t = QString("T%1").arg(first->formatIndex());
    // Counted by hand because styleNamed() stops at the first match and would not notice a second
    // definition.
    int tableStyles = 0;
    for (const QDomElement& style : elements(content, "style:style"))
        if (attribute(style, "style:name") == t)
            ++tableStyles;
    EXPECT_EQ(tableStyles, 1);
    const QDomElement group = styleNamed(content, t);
    EXPECT_EQ(attribute(group, "style:master-page-name"), "Home_Page");
    const QDomElement properties = group.firstChildElement();
    EXPECT_EQ(attribute(properties, "table:align"), "center");
    EXPECT_EQ(attribute(properties, "style:width"), "19.6cm"); // 742.5 px; the percentage adds nothing
    EXPECT_EQ(attribute(styleNamed(content, t + ".A").firstChildElement(), "style:column-width"), "17cm");
    EXPECT_EQ(attribute(styleNamed(content, t + ".B").firstChildElement(), "style:column-width"), "0cm");

    // Six cell styles of the 2 x 3 grid (the second table adds its row 0 names only again).
    for (int r = 0; r < 2; ++r)
        for (const QString column : {"A", "B", "C"}) {
            const QDomElement cell = styleNamed(content, QString("%1.%2.%3").arg(t, column).arg(r)).firstChildElement();
            ASSERT_FALSE(cell.isNull()) << r << column.toStdString();
            EXPECT_EQ(attribute(cell, "fo:padding"), "0.097cm");
            EXPECT_FALSE(attribute(cell, "fo:border-top").isEmpty());
            EXPECT_FALSE(attribute(cell, "fo:border-right").isEmpty());
            // Neighbouring cells share an edge, and one of the two draws it. The top and right
            // borders are on every cell, the left one just in column A and the bottom one just in
            // the last row (r == 1), so no inner line is drawn twice.
            EXPECT_EQ(attribute(cell, "fo:border-left").isEmpty(), column != "A");
            EXPECT_EQ(attribute(cell, "fo:border-bottom").isEmpty(), r != 1);
        }
    // The borderless table: no cell styles, columns past Z named AA, AB.
    const QString b = QString("T%1").arg(borderless->formatIndex());
    // The null check covers the first cell, which would have had a style if the table had a
    // border.
    EXPECT_TRUE(styleNamed(content, b + ".A.0").isNull());
    EXPECT_FALSE(styleNamed(content, b + ".AA").isNull());
    EXPECT_FALSE(styleNamed(content, b + ".AB").isNull());
    EXPECT_THAT(OdfCheck::faults(written.package), testing::IsEmpty());
}

TEST(OdfStyles, ParagraphAndTextProperties)
{
    Doc doc;
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignCenter);
    doc.cursor.setBlockFormat(centred);
    struct Weight { int qt; const char* written; };
    // Qt weights run from 0 to 99 here and are mapped to the scale of fo:font-weight, with 75 as
    // the word bold. An empty string means that the attribute is left out, as for the normal
    // weight 50.
    const std::vector<Weight> weights = {{63, "600"}, {75, "bold"}, {50, ""}, {0, "100"}, {87, "900"}};
    std::vector<int> indexes;
    for (const Weight& weight : weights) {
        QTextCharFormat format;
        format.setFontWeight(weight.qt);
        // The integer division gives sizes 16, 17, 15, 10 and 18, so that no two entries share a
        // format and therefore a style.
        format.setFontPointSize(10 + weight.qt / 10); // distinct formats
        doc.cursor.insertText(QString("w%1 ").arg(weight.qt), format);
        // The position of the format in the document's list is the number in its style name, so
        // index 5 would be looked up as c5.
        indexes.push_back(doc.document.allFormats().indexOf(format));
    }
    const Written written = writePackage(doc.document);
    const QDomDocument content = OdfCheck::content(written.package);
    // The cursor is still in the centred block, so its format index leads to the paragraph style,
    // named p plus that number.
    const QDomElement paragraph = styleNamed(content, QString("p%1").arg(doc.cursor.block().blockFormatIndex()));
    EXPECT_EQ(attribute(paragraph.firstChildElement(), "fo:text-align"), "center");
    for (size_t i = 0; i < weights.size(); ++i) {
        const QDomElement text = styleNamed(content, QString("c%1").arg(indexes[i])).firstChildElement();
        // Without this check the weight 50 would pass for the wrong reason: a style that does not
        // exist also reads as an empty weight.
        ASSERT_FALSE(text.isNull()) << weights[i].qt;
        EXPECT_EQ(attribute(text, "fo:font-weight"), weights[i].written) << weights[i].qt;
    }
    // Format index 1 gives the 4-point text-only paragraph style.
    const QDomElement one = styleNamed(content, "p1");
    // Whether the document uses format index 1 for a paragraph is not fixed by this test, so the
    // style is examined just when it was written.
    if (!one.isNull()) {
        EXPECT_EQ(childNames(one), QStringList{"style:text-properties"});
        EXPECT_EQ(attribute(one.firstChildElement(), "fo:font-size"), "4pt");
    }
    EXPECT_THAT(OdfCheck::faults(written.package), testing::IsEmpty());
}

// Every failure of the device, wherever it happens, fails the package.
TEST(OdfPackage, WriteFailuresAreReported)
{
    Doc doc;
    doc.document.addResource(QTextDocument::ImageResource, QUrl::fromLocalFile("/virtual/noise.png"), [] {
        QImage image(64, 64, QImage::Format_RGB32);
        // Irregular pixels compress badly, which keeps the encoded picture long enough for a limit
        // to fall inside it.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                image.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * y) & 255, (x ^ y) * 4 & 255));
        return image;
    }());
    doc.cursor.insertImage("/virtual/noise.png");
    doc.cursor.insertText("some text");
    const QByteArray whole = writePackage(doc.document).package;
    // A zip without a comment ends in a 22-byte record that holds the start of the central
    // directory at its byte 16, six bytes before the end. Two of the four little-endian bytes are
    // read, so 0x34 0x12 gives 0x1234. This holds as long as the directory starts below 65536,
    // which this small package does.
    const int directory = int(uint8_t(whole[whole.size() - 6])) | int(uint8_t(whole[whole.size() - 5])) << 8;
    // The name has 17 characters, so 100 bytes from its start lie past the name and inside the
    // picture's entry.
    const int picture = whole.indexOf("Pictures/Picture2") + 100;
    // The three limits fall in different phases: 20 within the first local header of 30 bytes, the
    // second in a picture written along with the body, the third in the first central directory
    // record, which finishPackage() writes.
    for (const qint64 limit : {qint64(20), qint64(picture), qint64(directory + 30)}) {
        FailingDevice device(limit);
        QTextOdfWriter writer(nullptr);
        writer.setDevice(&device);
        writer.addStylesAndLogo(testStyles(), png(16, 16, qRgb(1, 2, 3)));
        // The result is ignored on purpose: wherever the error came up, finishPackage() has to
        // remember and report it.
        writer.writeAll(&doc.document);
        EXPECT_FALSE(writer.finishPackage()) << limit;
    }
    // On Linux this device can be opened but refuses written data as if the disk were full. QFile
    // buffers, so the error may not show until a flush.
    QFile full("/dev/full");
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    QTextOdfWriter writer(nullptr);
    writer.setDevice(&full);
    writer.addStylesAndLogo(testStyles(), png(16, 16, qRgb(1, 2, 3)));
    writer.writeAll(&doc.document);
    EXPECT_FALSE(writer.finishPackage());
}

// A Qt message handler is a plain function without a place for captured data, so the list to fill
// is reached through this pointer. While it is null, messages are dropped.
QStringList* capturedWarnings = nullptr;
void captureWarnings(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (capturedWarnings != nullptr)
        capturedWarnings->append(message);
}

// The gmock substring matchers work on std::string and not on QString, and failures print readably
// this way.
std::vector<std::string> texts(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

TEST(OdfPackage, RefusedDeviceAndMissingResourceFail)
{
    QStringList warnings;
    capturedWarnings = &warnings;
    // The handler is global to the process and fills a local list, so it has to be put back before
    // the test ends. The checks in between are EXPECT, not ASSERT, so a failing one does not jump
    // past the restore.
    const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);
    Doc doc;
    doc.cursor.insertText("text");
    {
        FailingDevice refusing(-1);
        QTextOdfWriter writer(nullptr);
        writer.setDevice(&refusing);
        EXPECT_FALSE(writer.writeAll(&doc.document));
        EXPECT_FALSE(writer.finishPackage()); // the package could not even be started
    }
    EXPECT_THAT(texts(warnings), testing::Contains(testing::HasSubstr("the device can not be opened for writing")));

    // A resource the body refers to whose bytes never arrived.
    ResourceManager resources;
    const QUrl url = resources.addResource(QSizeF(1, 1), QImage(QSize(4, 4), QImage::Format_RGB32));
    Doc withPicture;
    withPicture.cursor.insertImage(url.toLocalFile());
    // Clears the messages of the refused device, so that the check below sees just those of the
    // missing resource.
    warnings.clear();
    // No hook is passed, so addResourcePicture() is never called. The body merely names the
    // picture and succeeds; the gap is noticed when the package is finished.
    const Written written = writePackage(withPicture.document, &resources);
    EXPECT_TRUE(written.wrote);
    EXPECT_FALSE(written.finished);
    EXPECT_THAT(texts(warnings), testing::Contains(testing::AllOf(testing::HasSubstr("[FAIL]"),
                                                           testing::HasSubstr(resourcePictureName(url).toStdString()))));
    qInstallMessageHandler(previous);
    capturedWarnings = nullptr;
}

// The body is written on a worker while the cell pictures arrive on another thread.
TEST(OdfPackage, PicturesArrivingDuringTheBodyAreStoredOnce)
{
    ResourceManager resources;
    Doc doc;
    std::vector<QUrl> urls;
    for (int i = 0; i < 50; ++i) {
        urls.push_back(resources.addResource(QSizeF(1, 1), QImage(QSize(2, 2), QImage::Format_RGB32)));
        doc.cursor.insertImage(urls.back().toLocalFile());
        doc.cursor.insertText(QString(" picture %1 ").arg(i));
    }
    // This picture comes from the document, so the body thread stores it itself while the other
    // thread adds the resource pictures. Both then write entries to the same package.
    doc.document.addResource(QTextDocument::ImageResource, QUrl::fromLocalFile("/virtual/embedded.png"),
                             QImage(QSize(6, 6), QImage::Format_RGB32));
    doc.cursor.insertImage("/virtual/embedded.png");
    QBuffer buffer;
    QTextOdfWriter writer(&resources);
    ASSERT_TRUE(writer.setDevice(&buffer));
    writer.addStylesAndLogo(testStyles(), png(16, 16, qRgb(9, 9, 9)));
    // The bytes are read before the threads start, which leaves addResourcePicture() as the one
    // call made on the second thread.
    std::vector<QByteArray> bytes;
    for (const QUrl& url : urls)
        bytes.push_back(resources.readBytes(url));
    bool wrote = false;
    // Qt creates the root frame on first use, as a child object of the document, and children may
    // not be created from another thread.
    doc.document.rootFrame(); // made on the document's thread, as the report writer does
    // wrote is set on this thread and read after join(), so it needs no lock.
    std::thread body([&] { wrote = writer.writeAll(&doc.document); });
    std::thread pictures([&] {
        for (size_t i = 0; i < urls.size(); ++i)
            writer.addResourcePicture(urls[i], bytes[i]);
    });
    body.join();
    pictures.join();
    EXPECT_TRUE(wrote);
    // Comes after both joins: finishing writes the manifest and directory, which need the full set
    // of pictures.
    EXPECT_TRUE(writer.finishPackage());
    EXPECT_THAT(OdfCheck::faults(buffer.data()), testing::IsEmpty());
}

// Each entry's name and compression method (0 stored, 8 deflated), from the local headers.
QMap<QString, int> entryMethods(const QByteArray& zip)
{
    // Walks from one local header to the next: 30 fixed bytes, the name (length at 26), the extra
    // field (length at 28) and the data (compressed size at 18). For the mimetype entry that is 30
    // + 8 + 0 + 39 = 77, where the second header starts. The sizes have to be in the local headers
    // for this to work. The loop ends at the central directory, whose signature differs.
    QMap<QString, int> methods;
    // The cast to uchar keeps bytes from 0x80 up from turning negative.
    auto u16 = [&zip](int at) { return int(uchar(zip[at])) | int(uchar(zip[at + 1])) << 8; };
    auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    int at = 0;
    while (at + 30 <= zip.size() && u32(at) == 0x04034b50u) {
        const int nameLength = u16(at + 26);
        methods.insert(QString::fromUtf8(zip.mid(at + 30, nameLength)), u16(at + 8));
        at += 30 + nameLength + u16(at + 28) + int(u32(at + 18));
    }
    return methods;
}

TEST(OdfPackage, PicturesAreStoredAsTheyAreAndTheTextPartsDeflated)
{
    // A PNG is deflated already: deflating it again only costs time (and a picture written
    // without compression stays as its writer wrote it).
    ResourceManager resources;
    Doc doc;
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 255));
    const QUrl url = resources.addResource(QSizeF(1, 1), picture);
    doc.cursor.insertImage(url.toLocalFile());
    doc.cursor.insertText(QStringLiteral("a picture"));
    // Written without compression (stored deflate blocks), so a second deflate would shrink it.
    const std::vector<uint8_t> uncompressed = encodePng(picture, PngCompression::Stored);
    const QByteArray pictureBytes(
        reinterpret_cast<const char*>(uncompressed.data()), int(uncompressed.size()));
    const Written written = writePackage(doc.document, &resources, -1,
        [&](QTextOdfWriter& writer) { writer.addResourcePicture(url, pictureBytes); });
    ASSERT_TRUE(written.wrote && written.finished);
    const QMap<QString, int> methods = entryMethods(written.package);
    // The default -1 tells a missing entry from a stored one, whose method is 0.
    EXPECT_EQ(methods.value(QStringLiteral("mimetype"), -1), 0);
    EXPECT_EQ(methods.value(QStringLiteral("content.xml"), -1), 8);
    EXPECT_EQ(methods.value(QStringLiteral("styles.xml"), -1), 8);
    EXPECT_EQ(methods.value(QStringLiteral("Pictures/Logo.png"), -1), 0);
    const QString pictureName = resourcePictureName(url);
    // Needed because value() without a default returns 0 for an absent name, which would look like
    // a stored picture.
    ASSERT_TRUE(methods.contains(pictureName)) << pictureName.toStdString();
    EXPECT_EQ(methods.value(pictureName), 0);
    ZipPackageReader reader(written.package);
    QByteArray stored;
    ASSERT_TRUE(reader.readFile(pictureName, stored, 1 << 20));
    // A byte-for-byte comparison also rules out that the writer decoded and encoded the picture
    // again.
    EXPECT_EQ(stored, pictureBytes);
    EXPECT_THAT(OdfCheck::faults(written.package), testing::IsEmpty());
}

// LibreOffice opens what we write: the package converts to a PDF showing the texts.
TEST(OdfPackage, LibreOfficeConvertsTheReport)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "single-threaded; LibreOffice reads the package in the AddressSanitizer run";
#endif
    const QString soffice = QStandardPaths::findExecutable("soffice");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (soffice.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "LibreOffice and poppler-utils are installed by scripts/setup-test";
    ResourceManager resources;
    Doc doc;
    QTextTableFormat bordered;
    bordered.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    QTextTable* table = doc.cursor.insertTable(2, 3, bordered);
    table->mergeCells(0, 0, 1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText("Spanned heading");
    QTextBlockFormat tall;
    // A minimum line height, so that the converted report also contains a row taller than its
    // text.
    tall.setLineHeight(60, QTextBlockFormat::MinimumHeight);
    QTextCursor cell = table->cellAt(1, 0).firstCursorPosition();
    cell.setBlockFormat(tall);
    cell.insertText("Cabinet A");
    QTextCursor nested = table->cellAt(1, 2).firstCursorPosition();
    nested.insertTable(1, 1, bordered)->cellAt(0, 0).firstCursorPosition().insertText("Inner value");
    QTextCursor after = table->lastCursorPosition();
    after.movePosition(QTextCursor::NextBlock);
    QTextTableFormat fixed;
    fixed.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    fixed.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 200), QTextLength(QTextLength::FixedLength, 300)});
    QTextTable* plain = after.insertTable(1, 2, fixed);
    plain->cellAt(0, 0).firstCursorPosition().insertText("Borderless left");
    after = plain->lastCursorPosition();
    after.movePosition(QTextCursor::NextBlock);
    QTextListFormat numbered;
    numbered.setStyle(QTextListFormat::ListDecimal);
    after.insertList(numbered);
    after.insertText("Numbered item");
    after.insertBlock();
    QTextListFormat bulleted;
    bulleted.setStyle(QTextListFormat::ListDisc);
    bulleted.setIndent(2);
    after.insertList(bulleted);
    after.insertText("Bulleted item");
    // The plain block format ends the list; insertBlock() without an argument would start another
    // bulleted item.
    after.insertBlock(QTextBlockFormat());
    const QUrl first = resources.addResource(QSizeF(2, 1), QImage(QSize(40, 20), QImage::Format_RGB32));
    const QUrl second = resources.addResource(QSizeF(2, 1), QImage(QSize(40, 20), QImage::Format_RGB32));
    const QUrl third = resources.addResource(QSizeF(1, 1), QImage(QSize(20, 20), QImage::Format_RGB32));
    QTextImageFormat linked;
    linked.setName(first.toLocalFile());
    linked.setAnchor(true);
    linked.setAnchorHref("https://example.org/");
    after.insertImage(linked);
    after.insertText(" Linked picture", QTextCharFormat());
    // Used twice, so that LibreOffice also meets two frames that share one stored picture.
    after.insertImage(second.toLocalFile());
    after.insertImage(second.toLocalFile());
    after.insertImage(third.toLocalFile());
    after.insertText(QString("a   b\tc") + QChar(0x2028) + "Line two");
    QTextBlockFormat breakBefore;
    breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    after.insertBlock(breakBefore);
    after.insertText("Second page");

    // Passing the first table's format index gives that table the Home_Page master page, so the
    // conversion covers a change of master page as well.
    const Written written = writePackage(doc.document, &resources, table->formatIndex(), [&](QTextOdfWriter& writer) {
        for (const QUrl& url : {first, second, third})
            writer.addResourcePicture(url, resources.readBytes(url));
    });
    ASSERT_TRUE(written.wrote && written.finished);
    ASSERT_THAT(OdfCheck::faults(written.package), testing::IsEmpty());

    QTemporaryDir dir;
    QFile odt(dir.filePath("report.odt"));
    ASSERT_TRUE(odt.open(QIODevice::WriteOnly));
    odt.write(written.package);
    // Closed before the conversion starts, so that the whole package is on disk.
    odt.close();
    QProcess convert;
    convert.setWorkingDirectory(dir.path());
    // A profile of its own in the temporary directory keeps the run apart from a LibreOffice
    // already open and from the user's settings.
    convert.start(soffice, {"--headless", "-env:UserInstallation=file://" + dir.filePath("profile"), "--convert-to", "pdf",
                            "--outdir", dir.path(), odt.fileName()});
    ASSERT_TRUE(convert.waitForFinished(120000));
    const QByteArray output = convert.readAllStandardOutput() + convert.readAllStandardError();
    EXPECT_EQ(convert.exitCode(), 0) << output.constData();
    // The exit code alone is not relied on: the output is searched for an error, and the PDF has
    // to exist.
    EXPECT_FALSE(output.contains("Error")) << output.constData();
    // QFileInfo reports size 0 for a file that does not exist, so this covers a missing PDF and an
    // empty one.
    ASSERT_GT(QFileInfo(dir.filePath("report.pdf")).size(), 0);
    QProcess text;
    // The "-" sends the text to standard output, from where it is read below.
    text.start(pdftotext, {dir.filePath("report.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    // One phrase for each kind of content: merged, tall and nested cells, the borderless table,
    // both lists, the text beside a linked picture and the page after the break.
    for (const char* expected : {"Spanned heading", "Cabinet A", "Inner value", "Borderless left", "Numbered item",
                                 "Bulleted item", "Linked picture", "Second page"})
        EXPECT_TRUE(shown.contains(expected)) << expected << "\n" << shown.toStdString();
}

} // namespace
