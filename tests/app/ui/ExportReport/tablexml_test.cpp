// The stored forms of table cells: the "table" element (rows, cells, title, settings) as
// written and as read from outside, and the signature cell (headings without lines, its
// "Cell" element and its binary record).
#include "tests/app/ui/ExportReport/tablecells_fixture.h"

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/signatureitem.h"

#include <QBuffer>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

using namespace Tarvik;
using TableCellsTest::TestTable;

namespace {

using DocPtr = std::unique_ptr<xmlDoc, XmlDocDeleter>;

// The element as the bytes of a document of its own.
QByteArray documentBytes(xmlNodePtr root)
{
    // Takes over the node: as the root it is freed with the document when this function returns,
    // so a caller must neither free it nor use it afterwards.
    DocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
    EXPECT_TRUE(setXmlRootElement(doc.get(), root));
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc.get(), &text, &size, "UTF-8");
    // The byte array copies the dumped text, which is why the libxml2 buffer can be released
    // before returning.
    const QByteArray bytes(reinterpret_cast<const char*>(text), size);
    xmlFree(text);
    return bytes;
}

// Reads the "table" document into the table; false when it does not parse.
bool readTable(TableUnitItem* table, const QByteArray& bytes)
{
    DocPtr doc(parseReportXml(bytes, kReportContentXmlCap));
    if (!doc)
        return false;
    ReportTemplatePackage package;
    // The element read belongs to the document, which therefore has to live until the read has
    // ended. False also comes back when the table itself refuses the element.
    return table->readTableXml(xmlDocGetRootElement(doc.get()), &package);
}

QByteArray tableBytes(TableUnitItem* table)
{
    ReportTemplatePackage package;
    return documentBytes(table->tableXml(&package));
}

QString cellText(const TableUnitItem& table, int row, int column)
{
    // Asks for the full text because TextRole gives the text as shown, which is cut when a cell
    // without word wrap is too narrow for it.
    return table.cellData(row, column, TableCellGrid::FullTextRole).toString();
}

// The longest run of non-white pixels along any pixel row or column of the picture.
int longestInkRun(const QImage& image)
{
    // Both sides of the comparison carry an alpha of 255, as the pictures are RGB32. The grey edge
    // of a smoothed letter counts as ink too.
    auto ink = [&](int x, int y) { return image.pixel(x, y) != qRgb(255, 255, 255); };
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            // A white pixel sets the run back to 0: two inked pixels, a white one and three inked
            // ones count 1, 2, 0, 1, 2, 3, so the longest is 3.
            run = ink(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    // The second pass goes down the columns, since an upright border is only a few pixels long
    // along any pixel row.
    for (int x = 0; x < image.width(); ++x) {
        int run = 0;
        for (int y = 0; y < image.height(); ++y) {
            run = ink(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// The item with its cells on white, its rectangle a little grown.
QImage rendered(ReportCellItem* item)
{
    QGraphicsScene scene;
    scene.addItem(item);
    // The item has no parent item here, so its rectangle in the parent is also its place in the
    // scene. The 4 pixels on each side keep lines drawn on the edge inside the picture.
    const QRectF area = item->rectInParent().adjusted(-4, -4, 4, 4);
    QImage image(area.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Source and target have the same size, so one scene unit is one pixel and the item's left
    // edge falls at x = 4. The limits in pixels used by the callers depend on this.
    scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    painter.end();
    // The scene owns an added item and would delete it on leaving this function. Removing it gives
    // it back to the caller, who deletes it.
    scene.removeItem(item);
    return image;
}

} // namespace

TEST(TableXml, TheTableElementHoldsSettingsTitleAndEveryCell)
{
    TestTable table(32, 2, 2, 1);
    table.setTitleText(QStringLiteral("Readings"));
    table.setCellData(1, 0, QStringLiteral("12.5 \u00B0C"), TableCellGrid::TextRole);
    table.setCellData(1, 1, QColor(200, 0, 0), TableCellGrid::TextColorRole);
    ReportTemplatePackage package;
    // Without a package no element is made at all, not even one without contents.
    EXPECT_EQ(table.tableXml(nullptr), nullptr);
    EXPECT_TRUE(table.extraCellInfo().isEmpty());
    // The element goes through bytes and the parser, so the checks below see what a reader of the
    // stored document gets, the degree sign in UTF-8 included.
    DocPtr doc(parseReportXml(documentBytes(table.tableXml(&package)), kReportContentXmlCap));
    ASSERT_TRUE(doc);
    xmlNodePtr root = xmlDocGetRootElement(doc.get());
    std::vector<std::string> names;
    for (xmlNodePtr child = root->children; child; child = child->next)
        names.push_back(reinterpret_cast<const char*>(child->name));
    // The whole list is compared, so an element added, dropped or moved fails here. The settings
    // and the title stand before the rows, one row element for each of the two rows.
    EXPECT_EQ(names, (std::vector<std::string>{"rowCount", "colCount", "HAlignment", "tableTextBold", "tableTextSize",
                                               "tableTextColor", "title", "row", "row"}));
    EXPECT_EQ(xmlChildText(root, "rowCount"), "2");
    EXPECT_EQ(xmlChildText(root, "colCount"), "2");
    EXPECT_EQ(xmlChildText(root, "HAlignment"), "1");
    EXPECT_EQ(xmlChildText(root, "tableTextBold"), "false");
    EXPECT_EQ(xmlChildText(root, "tableTextSize"), "32");
    EXPECT_EQ(xmlChildText(root, "tableTextColor"), "4278190080");
    xmlNodePtr title = findXmlChildElement(root, "title");
    EXPECT_EQ(xmlChildText(title, "content"), "Readings");
    EXPECT_EQ(xmlChildText(title, "textBold"), "true");
    const std::vector<xmlNodePtr> rows = findXmlChildren(root, "row");
    ASSERT_EQ(rows.size(), 2u);
    const std::vector<xmlNodePtr> cols = findXmlChildren(rows[1], "col");
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(xmlChildText(cols[0], "text"), "12.5 \u00B0C");
    EXPECT_EQ(xmlChildText(cols[0], "textSize"), "32");
    // Colours are stored as the decimal ARGB number: alpha 255 and red 200 make 0xFFC80000,
    // written as 4291297280.
    EXPECT_EQ(xmlChildText(cols[1], "textColor"), std::to_string(0xFFC80000u));

    // The property element ends with the table; it reads back into another table.
    xmlNodePtr property = table.propertyXml(&package);
    EXPECT_STREQ(reinterpret_cast<const char*>(xmlGetLastChild(property)->name), "table");
    // The copy starts with one row where the original has two, so the row count checked below can
    // only come from the read.
    TestTable copy(32, 1, 2, 1);
    EXPECT_TRUE(copy.readPropertyXml(property, &package));
    EXPECT_FALSE(copy.readPropertyXml(nullptr, &package));
    EXPECT_FALSE(copy.readPropertyXml(property, nullptr));
    // The property element was put in no document, so nothing else frees it. It must last until
    // the reads above are done.
    xmlFreeNode(property);
    EXPECT_EQ(copy.rowCount(), 2);
    EXPECT_EQ(copy.titleText(), QStringLiteral("Readings"));
    EXPECT_EQ(cellText(copy, 1, 0), QStringLiteral("12.5 \u00B0C"));
    EXPECT_EQ(copy.cellData(1, 1, TableCellGrid::TextColorRole).value<QColor>(), QColor(200, 0, 0));
}

TEST(TableXml, RowCountsAreAppliedBeforeTheRowsAreRead)
{
    struct Case
    {
        const char* xml;
        int rows;
        QStringList texts;   // column 0 of each row
    };
    // Each table starts with one row and two columns. In the first case the count of 3 makes the
    // rows before any text is read, and the empty row element still takes its place, so "c" lands
    // in row 2. A negative count or one that is no number gives 0 rows, and a huge one stops at
    // the limit. A col without a text child gives its whole content, inner elements included.
    const Case cases[] = {
        {"<table><rowCount>3</rowCount><row><col><text>a</text></col></row><row/>"
         "<row><col><text>c</text></col></row></table>",
         3, {"a", "", "c"}},
        {"<table><rowCount>0</rowCount><row><col><text>lost</text></col></row></table>", 0, {}},
        {"<table><rowCount>-4</rowCount></table>", 0, {}},
        // Without rowCount the rows stay; rows and columns beyond the table are ignored.
        {"<table><row><col>plain <b>words</b></col><col/><col>third</col></row><row><col>x</col></row></table>",
         1, {"plain words"}},
        {"<table><rowCount>1000000000</rowCount></table>", TableUnitItem::kMaxTableRows, {}},
        {"<table><rowCount>lots</rowCount></table>", 0, {}},
    };
    for (const Case& c : cases) {
        TestTable table(32, 1, 2, 1);
        // Odd counts are put right, not refused: the read succeeds in every case.
        ASSERT_TRUE(readTable(&table, QByteArray(c.xml))) << c.xml;
        EXPECT_EQ(table.rowCount(), c.rows) << c.xml;
        for (int r = 0; r < c.texts.size(); ++r)
            EXPECT_EQ(cellText(table, r, 0), c.texts[r]) << c.xml << " row " << r;
        EXPECT_EQ(table.columnCount(), 2) << c.xml;
    }
    TestTable table(32, 1, 2, 1);
    ReportTemplatePackage package;
    // An absent table or title element counts as nothing to read and succeeds, while an absent
    // cell element is a failure.
    EXPECT_TRUE(table.readTableXml(nullptr, &package));
    EXPECT_FALSE(table.readCellXml(nullptr, &package, 0, 0));
    EXPECT_TRUE(table.readTitleXml(nullptr, &package));
}

TEST(TableXml, AlignmentIsReadOnlyWhenItIsThereAndSettingsAreStoredForNewRows)
{
    TestTable table(32, 1, 2, 1);
    ASSERT_TRUE(readTable(&table, "<table><HAlignment>4</HAlignment></table>"));
    // One alignment serves the whole table: the value read reaches the title and the existing
    // cells as well.
    EXPECT_EQ(table.hAlignment(), 4);
    EXPECT_EQ(table.titleAlignment(), 4);
    EXPECT_EQ(table.cellData(0, 1, TableCellGrid::AlignmentRole).toInt(), 4);
    ASSERT_TRUE(readTable(&table, "<table><rowCount>1</rowCount></table>"));
    EXPECT_EQ(table.hAlignment(), 4);
    ASSERT_TRUE(readTable(&table, "<table><tableTextBold>True</tableTextBold><tableTextSize>20</tableTextSize>"
                                  "<tableTextColor>4278255360</tableTextColor><colCount>9</colCount></table>"));
    // "True" with a capital does not switch bold on, whereas the lower-case "true" of the cell
    // further down does.
    EXPECT_FALSE(table.tableTextBold());
    EXPECT_EQ(table.tableTextSize(), 20);
    // 4278255360 is 0xFF00FF00, opaque green.
    EXPECT_EQ(table.tableTextColor(), QColor(0, 255, 0));
    // A stored column count does not resize the table: 9 is read past and the two columns stay.
    EXPECT_EQ(table.columnCount(), 2);
    // Stored only: the cells keep their own values until rows are added.
    EXPECT_EQ(table.cellData(0, 0, TableCellGrid::PixelSizeRole).toInt(), 32);
    // The new row takes the size and colour stored by the last read, while row 0 keeps the 32 it
    // was made with.
    table.appendRow();
    EXPECT_EQ(table.cellData(1, 0, TableCellGrid::PixelSizeRole).toInt(), 20);
    EXPECT_EQ(table.cellData(1, 0, TableCellGrid::TextColorRole).value<QColor>(), QColor(0, 255, 0));
    // A colour that is no number is opaque black; a size the page cannot show is not taken.
    ASSERT_TRUE(readTable(&table, "<table><tableTextColor>green</tableTextColor><tableTextSize>90000000</tableTextSize>"
                                  "<row><col><text>t</text><textSize>-3</textSize><textBold>true</textBold></col></row></table>"));
    EXPECT_EQ(table.tableTextColor(), QColor(0, 0, 0, 255));
    // The refused size leaves the 20 from the read before. In the same way the cell's -3 leaves
    // its 32, and the rest of that cell, its bold flag, is still taken.
    EXPECT_EQ(table.tableTextSize(), 20);
    EXPECT_EQ(table.cellData(0, 0, TableCellGrid::PixelSizeRole).toInt(), 32);
    EXPECT_TRUE(table.cellData(0, 0, TableCellGrid::BoldRole).toBool());
}

TEST(TableXml, TextsWithEntitiesAndCutTextsComeBackAsTyped)
{
    TestTable table(32, 2, 2, 1);
    // The title holds the four characters of an entity as typed text. They must not come back as a
    // less-than sign.
    table.setTitleText(QStringLiteral("A &lt; B"));
    table.setCellData(0, 0, QStringLiteral("&"), TableCellGrid::TextRole);
    table.setCellData(0, 1, QStringLiteral("<b>\"quoted\" & 'single'</b>"), TableCellGrid::TextRole);
    const QString longText = QStringLiteral("A text far too long for one line of half a table: it is cut when shown");
    // Word wrap has to be off for a text to be cut. The assertion below makes sure that it really
    // is, as otherwise the check of the long text would prove nothing.
    table.setCellData(1, 1, false, TableCellGrid::WordWrapRole);
    table.setCellData(1, 1, longText, TableCellGrid::TextRole);
    ASSERT_NE(table.cellData(1, 1, TableCellGrid::TextRole).toString(), longText);
    const QByteArray bytes = tableBytes(&table);
    // A cell's text is escaped twice, once as text and once more by the XML writer: & becomes
    // &amp; and then &amp;amp;. Reading has to undo both steps.
    EXPECT_TRUE(bytes.contains("<text>&amp;amp;</text>")) << bytes.constData();

    TestTable copy(32, 1, 2, 1);
    ASSERT_TRUE(readTable(&copy, bytes));
    EXPECT_EQ(copy.titleText(), QStringLiteral("A &lt; B"));
    EXPECT_EQ(cellText(copy, 0, 0), QStringLiteral("&"));
    EXPECT_EQ(cellText(copy, 0, 1), QStringLiteral("<b>\"quoted\" & 'single'</b>"));
    EXPECT_EQ(cellText(copy, 1, 1), longText);
    // Written again, the bytes are the same.
    EXPECT_EQ(tableBytes(&copy), bytes);
}

TEST(SignatureCell, ShowsItsThreeHeadingsWithoutAnyLine)
{
    auto* signature = new SignatureItem(1);
    EXPECT_EQ(signature->type(), 65820);
    // The cell answers to its own type number and to six others, but not to the one checked after
    // the loop.
    for (const int t : {65728, 65729, 65730, 65731, 65792, 65794, 65820})
        EXPECT_TRUE(signature->isTypeOf(t)) << t;
    EXPECT_FALSE(signature->isTypeOf(65795));
    EXPECT_EQ(signature->cellKind(), 28);
    EXPECT_EQ(signature->typeName(), "signatureCell");
    EXPECT_FALSE(signature->isTitleVisible());
    EXPECT_EQ(signature->configUI(), nullptr);
    EXPECT_EQ(signature->rowCount(), 1);
    EXPECT_EQ(signature->columnCount(), 3);
    const QStringList headings = {QObject::tr("TestingPersonnelDVrGyLFfqF"), QObject::tr("AudityxQyOrKVY"),
                                  QObject::tr("Date")};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(cellText(*signature, 0, c), headings[c]);
        EXPECT_FALSE(signature->grid()->cellAt(0, c)->isSelectable());
        // Each cell has four borders of its own, and the table's frame has another set, checked
        // after this loop. All of them must be hidden for the cell to show no line.
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(signature->grid()->cellAt(0, c)->border(i).visible) << c << " " << i;
    }
    for (const CellBorder& border : signature->frameBorders())
        EXPECT_FALSE(border.visible);

    // Three columns share the 1200, so each is 400 wide and the thirds below match the cells.
    signature->setRectWidth(1200);
    const QImage image = rendered(signature);
    // Ink in each third (the headings), but nowhere a run as long as a cell's border.
    for (int c = 0; c < 3; ++c) {
        // The 4 skips the margin added by the rendering: the middle third starts at 404.
        const QImage third = image.copy(4 + 400 * c, 0, 400, image.height());
        EXPECT_GT(longestInkRun(third), 3) << c;
    }
    EXPECT_LT(longestInkRun(image), 60);
    delete signature;

    // The same measure finds the lines of an ordinary table.
    auto* table = new TestTable(0, 1, 3, 1);
    table->setRectWidth(1200);
    const QImage lined = rendered(table);
    // The border of a cell 400 wide gives a run of about that length, and 390 leaves some room at
    // the ends. This shows that the limit of 60 above does tell letters from lines, and that the
    // measure is not merely blind to them.
    EXPECT_GE(longestInkRun(lined), 390);
    delete table;
}

TEST(SignatureCell, CellElementHasNoLinkAndReadsItsProperty)
{
    ContentPageItemObj page;
    auto* signature = new SignatureItem(1);
    page.lineAt(0)->insertCell(signature);
    signature->setRectWidth(26 * 40);
    signature->setHAlignment(Qt::AlignRight);
    signature->appendRow();
    DocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
    xmlNodePtr row = xmlNewNode(nullptr, BAD_CAST "Row");
    // As the root, the row is freed with the document, and so is the cell element written into it.
    // The copy below must be read while the document lives.
    setXmlRootElement(doc.get(), row);
    ReportTemplatePackage package;
    EXPECT_FALSE(signature->writeXml(nullptr, &package));
    EXPECT_FALSE(signature->writeXml(row, nullptr));
    ASSERT_TRUE(signature->writeXml(row, &package));
    xmlNodePtr cell = findXmlChildElement(row, "Cell");
    std::vector<std::string> names;
    for (xmlNodePtr child = cell->children; child; child = child->next)
        names.push_back(reinterpret_cast<const char*>(child->name));
    // The exact list shows that no further element, such as a link, is written.
    EXPECT_EQ(names, (std::vector<std::string>{"id", "serialNum", "type", "property"}));
    EXPECT_EQ(xmlChildText(cell, "type"), "signatureCell");
    EXPECT_EQ(xmlChildText(cell, "serialNum"), "0");

    auto* copy = new SignatureItem(1);
    page.lineAt(1)->insertCell(copy);
    EXPECT_TRUE(copy->readXml(cell, &package));
    EXPECT_EQ(copy->rowCount(), 2);
    EXPECT_EQ(copy->hAlignment(), int(Qt::AlignRight));
    // The width was set to 26 times 40, and the unit of 40 comes back with the property.
    EXPECT_EQ(copy->unitSize().width(), 40);
    EXPECT_FALSE(copy->readXml(nullptr, &package));
    // A Cell without property leaves the cell as it is and still reads.
    xmlNodePtr bare = xmlNewNode(nullptr, BAD_CAST "Cell");
    EXPECT_TRUE(copy->readXml(bare, &package));
    // This element stands in no document and has to be freed by hand.
    xmlFreeNode(bare);
    EXPECT_EQ(copy->rowCount(), 2);

    // The factory makes kind 28 as a signature.
    registerReportCells();
    // The cell made here goes into no line, so the pointer has to own it. The registration comes
    // first because the factory is asked for the kind by its number.
    std::unique_ptr<ReportCellItem> made(createFreeReportCell(28));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->type(), 65820);
}

TEST(SignatureCell, BinaryRecordRestoresRowsAlignmentLimitsAndSize)
{
    struct Case
    {
        qint32 rows;
        QSize maximum;
        int expectedRows;
        QSize expectedMaximum;
    };
    // A maximum is taken or refused as a whole: in the last case the height of 300 is too much, so
    // the width of 20 is not taken either and 64 by 255 stays. Row counts are limited instead, and
    // 0 is allowed, which removes even the headings.
    const Case cases[] = {
        {1, {40, 255}, 1, {40, 255}},
        {3, {64, 255}, 3, {64, 255}},
        {0, {65, 255}, 0, {64, 255}},   // a width of 65 is refused: the previous maximum stays
        {1000000, {20, 300}, TableUnitItem::kMaxTableRows, {64, 255}},
    };
    for (const Case& c : cases) {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            prepareReportStream(out);
            // The order and the widths of the fields are the record's format, hence the explicit
            // qint32. The third integer, 7 here, does not change the signature's three columns.
            out << qint32(Qt::AlignHCenter) << c.rows << qint32(7) << c.maximum << QSize(6, 6) << QSizeF(780, 60);
            out << qint32(0x5A5A5A5A);
        }
        SignatureItem signature(1);
        QDataStream in(bytes);
        prepareReportStream(in);
        signature.deserialize(in);
        qint32 sentinel = 0;
        in >> sentinel;
        // The number behind the record comes back only if exactly the record's bytes were read.
        // One field too many or too few would shift it, even when values were limited or refused.
        EXPECT_EQ(sentinel, 0x5A5A5A5A) << c.rows;
        EXPECT_EQ(in.status(), QDataStream::Ok);
        EXPECT_EQ(signature.rowCount(), c.expectedRows) << c.rows;
        EXPECT_EQ(signature.columnCount(), 3);
        EXPECT_EQ(signature.maximumUnitSize(), c.expectedMaximum) << c.rows;
        EXPECT_EQ(signature.hAlignment(), int(Qt::AlignHCenter));
        EXPECT_EQ(signature.rectWidth(), 780);
        // Only the first row has headings; the rows added by the read are empty.
        if (c.expectedRows > 1)
            EXPECT_EQ(cellText(signature, 1, 0), QString());
    }
    // Written and read back: the same record.
    SignatureItem original(1);
    original.setHAlignment(Qt::AlignRight);
    original.appendRow();
    original.setRectWidth(520);
    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        prepareReportStream(out);
        original.serialize(out);
    }
    // Three integers of 4 bytes, two sizes of two integers and one size of two doubles: 12 + 16 +
    // 16 = 44 bytes.
    EXPECT_EQ(written.size(), 3 * 4 + 2 * 8 + 2 * 8);
    SignatureItem copy(1);
    QDataStream in(written);
    prepareReportStream(in);
    copy.deserialize(in);
    EXPECT_EQ(copy.rowCount(), 2);
    EXPECT_EQ(copy.hAlignment(), int(Qt::AlignRight));
    EXPECT_EQ(copy.rectWidth(), 520);
    // A record cut short changes nothing.
    SignatureItem cut(1);
    // The first 20 of the 44 bytes hold the three integers and the maximum, so alignment and row
    // count could be read. They still must not be applied, which means the whole record has to be
    // read before anything is set.
    QDataStream shortIn(written.left(20));
    prepareReportStream(shortIn);
    cut.deserialize(shortIn);
    EXPECT_EQ(cut.rowCount(), 1);
    EXPECT_EQ(cut.hAlignment(), int(Qt::AlignLeft));
}
