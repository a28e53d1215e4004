// Copy, cut and paste of report cells on content pages in a report scene, through the system
// clipboard of the offscreen platform: the rows of the cell format, where pasted cells land,
// the refused second temperature-difference table, paste of content only, and payloads from
// outside (sizes, entities, cell counts, missing rectangles, picture paths).
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/document/reportpageclipboard.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/deviceinfoitem.h"
#include "app/ui/ExportReport/reportCell/histogramchartitem.h"
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "app/ui/ExportReport/reportCell/signatureitem.h"
#include "app/ui/ExportReport/reportCell/tempdifftableitem.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "platform/brixcontrol/brixmessages.h"
#include "tests/app/control/material/material_fixtures.h"
#include "tests/app/ui/ExportReport/document/document_fixture.h"
#include "tests/app/ui/ExportReport/page/page_fixtures.h"
#include "tests/fixtures/posted_waits.h"

#include <QClipboard>
#include <QDataStream>
#include <QDir>
#include <QPointer>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Tarvik;
using namespace PageTest;
using ReportDocumentTest::PageInScene;
using XmlDoc = std::unique_ptr<xmlDoc, XmlDocDeleter>;

// Each call makes a new page, owned by the returned pointer and handed to a PageInScene, so the
// source and the target of a paste share nothing but the clipboard.
std::unique_ptr<ReportPageItemObj> contentPage()
{
    return std::make_unique<ContentPageItemObj>(true);
}

// The XML text that the clipboard's cell format holds, decoded on its own.
QByteArray clipboardXml()
{
    // The clipboard keeps ownership of the mime data, so it is only read here and never deleted.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return QByteArray();
    // A missing format gives an empty byte array; the read then leaves the text empty, and parsing
    // it fails in the caller's ASSERT rather than here.
    QDataStream in(data->data(QStringLiteral("application/x-xerolin-report-cell")));
    QString text;
    in >> text;
    return text.toUtf8();
}

// The reverse of clipboardXml. QDataStream writes a QString as a 32-bit big-endian count of bytes
// followed by UTF-16 in big-endian order, so "<P" becomes the count 4 and the bytes 00 3C 00 50.
// The malformed payloads further down are built by hand against this layout.
QByteArray payloadOf(const QByteArray& xml)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << QString::fromUtf8(xml);
    return payload;
}

// Keeps only element nodes, in document order. The result is a list of its own holding borrowed
// pointers, so callers can unlink and free nodes while they loop over it; the document still owns
// whatever stays linked.
std::vector<xmlNodePtr> elements(xmlNodePtr parent, const char* name)
{
    std::vector<xmlNodePtr> found;
    for (xmlNodePtr child : findXmlChildren(parent, name)) {
        if (child->type == XML_ELEMENT_NODE)
            found.push_back(child);
    }
    return found;
}

// Reads the line's cells in order, with -1 asking for every cell type. The expected lists of the
// paste tests count on the prompt being left out, unlike a layout that shows where it stands.
// Cells other than text become "#" and their kind.
QStringList lineTexts(const ReportLineItemObj* line)
{
    QStringList texts;
    for (ReportCellItem* cell : line->cellsOfType(-1)) {
        auto* text = graphicsItemCast<TextUnitItem>(cell);
        texts << (text ? text->text() : QStringLiteral("#%1").arg(cell->cellKind()));
    }
    return texts;
}

// Copies text cells "x" and "y" from a page of their own.
void copyXY()
{
    // The page and its cells are gone when this function returns, so a paste that follows can work
    // only from what the clipboard holds.
    PageInScene source(1, contentPage());
    auto* x = textCell(10, QStringLiteral("x"), 1, 32);
    auto* y = textCell(10, QStringLiteral("y"), 1, 32);
    source.line(0)->insertCell(x);
    source.line(0)->insertCell(y);
    x->setSelected(true);
    y->setSelected(true);
    source.page->copySelectedCells();
}

// Checks the written XML itself, then reads it back, so a mistake made alike in writing and
// reading does not cancel out.
TEST(ReportClipboardTest, CopyWritesARowPerRunOfCellsInOneLine)
{
    PageKinds kinds;
    PageInScene s(6, contentPage());
    auto* a = textCell(10, QStringLiteral("a"), 1, 32);
    auto* b = textCell(10, QStringLiteral("b"), 1, 32);
    auto* c = textCell(10, QStringLiteral("c"), 1, 32);
    s.line(2)->insertCell(a);
    s.line(2)->insertCell(b);
    s.line(5)->insertCell(c);
    s.line(5)->insertCell(textCell(10, QStringLiteral("left out"), 1, 32));
    // Selected in the order c, a, b on purpose: rows and cells must follow their place on the
    // page, not the order of selection.
    for (auto* cell : {c, a, b})
        cell->setSelected(true);
    s.page->copySelectedCells();
    ASSERT_TRUE(hasReportCellInClipboard());
    XmlDoc doc(parseReportXml(clipboardXml(), kReportClipboardXmlCap));
    ASSERT_TRUE(doc);
    xmlNodePtr root = xmlDocGetRootElement(doc.get());
    EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "Page");
    // The type is compared letter for letter, and pageXml writes the same text into the payloads
    // made by hand.
    EXPECT_EQ(xmlChildText(root, "type"), "clipboad");
    const auto rows = elements(root, "Row");
    ASSERT_EQ(rows.size(), 2u);
    // The ids are neither the source lines (2 and 5) nor the positions of the rows (0 and 1): the
    // second row carries 2, which equals the number of cells in the row before it.
    EXPECT_EQ(xmlChildText(rows[0], "id"), "0");
    EXPECT_EQ(elements(rows[0], "Cell").size(), 2u);
    EXPECT_EQ(xmlChildText(rows[1], "id"), "2");
    EXPECT_EQ(elements(rows[1], "Cell").size(), 1u);
    // The cells come back in copy order, each with its own text.
    ClipboardCells read;
    // The second argument is the content-only switch; false reads the cells in their full form.
    // Each entry of rows is a list of pairs with the cell as first member, so rows[1] starts with
    // c, after the two cells of rows[0].
    readClipboardCells(read, false);
    ASSERT_EQ(read.cellCount(), 3);
    EXPECT_EQ(graphicsItemCast<TextUnitItem>(read.rows[1].first().first)->unitSize().width(), 10);

    // Nothing selected: the page holds only its type.
    s.scene.clearSelection();
    // Copying an empty selection still replaces the clipboard, so the three cells copied before
    // must be gone. The loop below looks at all children instead of searching for Row, so any
    // other leftover element would show too.
    s.page->copySelectedCells();
    XmlDoc empty(parseReportXml(clipboardXml(), kReportClipboardXmlCap));
    ASSERT_TRUE(empty);
    QStringList names;
    for (xmlNodePtr child = xmlDocGetRootElement(empty.get())->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            names << QString::fromUtf8(reinterpret_cast<const char*>(child->name));
    }
    EXPECT_EQ(names, QStringList{QStringLiteral("type")});
}

TEST(ReportClipboardTest, CopyAndCutRefreshTheEditorsActions)
{
    PageKinds kinds;
    int refreshes = 0;
    bool pasteable = false;
    // The refresher is set for the class, not for one page, and it captures local variables by
    // reference. It therefore has to be taken away before this test returns.
    ReportPageItemObj::setEditActionsRefresher([&] {
        ++refreshes;
        pasteable = hasReportCellInClipboard();
    });
    PageInScene s(1, contentPage());
    auto* a = textCell(10, QStringLiteral("a"), 1, 32);
    s.line(0)->insertCell(a);
    a->setSelected(true);
    // Plain text goes in first, so a true pasteable can come only from the copy and not from cells
    // that an earlier test left on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    s.page->copySelectedCells();
    EXPECT_EQ(refreshes, 1);
    // The clipboard already holds the cells when the editor looks.
    EXPECT_TRUE(pasteable);
    // A cut both copies and removes, yet it counts as one refresh: 1 becomes 2. The paste after it
    // leaves the clipboard as it is and adds none.
    s.page->cutSelectedCells();
    EXPECT_EQ(refreshes, 2);
    s.page->pasteCells();
    EXPECT_EQ(refreshes, 2);
    // Without this, a copy in a later test would call into variables that no longer exist. Only
    // EXPECT checks stand before it, so it is reached even after one of them fails.
    ReportPageItemObj::setEditActionsRefresher(nullptr);
}

TEST(ReportClipboardTest, CutOfTheMainPictureHandsItToTheNextPicture)
{
    PageKinds kinds;
    PageInScene s(3, contentPage());
    auto* first = new RadiometricCellItem(20, 10);
    auto* second = new RadiometricCellItem(20, 10);
    s.line(0)->insertCell(first);
    s.line(2)->insertCell(second);
    // The main picture is set explicitly, so the check after the cut does not depend on which
    // picture the page would choose by itself.
    s.page->setMainPictureCell(first);
    first->setSelected(true);
    s.page->cutSelectedCells();
    EXPECT_TRUE(s.line(0)->cellsOfType(-1).isEmpty());
    EXPECT_EQ(s.page->mainPictureCell(), second);
    ClipboardCells read;
    readClipboardCells(read, false);
    ASSERT_EQ(read.cellCount(), 1);
    // The cut cell is on the clipboard even though it has left its line; 3 is the kind the
    // radiometric cell reports.
    EXPECT_EQ(read.rows[0].first().first->cellKind(), 3);
}

TEST(ReportClipboardTest, PastedCellsLandAfterTheSelectionInCopyOrder)
{
    PageKinds kinds;
    const struct {
        const char* name;
        bool prompt; // the prompt alone selected at index 2 of line 1, else nothing selected
        int line;
        QStringList texts;
    } cases[] = {
        {"prompt", true, 1, {"p0", "p1", "x", "y", "p2"}},
        {"nothing selected", false, 3, {"l3", "x", "y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Copied anew for each case, before the target page exists, so that neither case depends
        // on the clipboard state left by the other.
        copyXY();
        PageInScene s(5, contentPage());
        s.line(0)->insertCell(textCell(10, QStringLiteral("l0"), 1, 32));
        if (c.prompt) {
            for (const char* text : {"p0", "p1", "p2"})
                s.line(1)->insertCell(textCell(10, QString::fromLatin1(text), 1, 32));
            PromptItem* prompt = s.scene.promptItem();
            s.line(1)->insertPromptItem(prompt, 3, 0);
            // Inserting with 3 and 0 has to leave the prompt at index 2, between p1 and p2. The
            // expected order p0, p1, x, y, p2 rests on that, so the setup is checked before the
            // paste.
            ASSERT_EQ(prompt->ordinalNum(), 2);
            prompt->setSelected(true);
        }
        s.line(3)->insertCell(textCell(10, QStringLiteral("l3"), 1, 32));
        s.page->pasteCells();
        EXPECT_EQ(lineTexts(s.line(c.line)), c.texts);
        // Only the last pasted cell stays selected. In the prompt case this also shows that the
        // prompt lost its selection, or that it is not counted among the selected cells.
        const QList<ReportCellItem*> selected = s.page->selectedCellsInOrder();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(graphicsItemCast<TextUnitItem>(selected.first())->text(), QStringLiteral("y"));
    }
}

// Sixty cells over several lines pasted after a cell in the middle of a line: they follow it in
// copy order, the cells after it move behind them and the overflow runs on into the next
// lines, every line's cells side by side in that order; the last pasted cell alone is
// selected.
TEST(ReportClipboardTest, ManyPastedCellsKeepTheirOrderAndLaySideBySide)
{
    PageKinds kinds;
    constexpr int kCells = 60;
    QStringList copied;
    {
        PageInScene source(4, contentPage());
        for (int i = 0; i < kCells; ++i) {
            auto* cell = textCell(10, QStringLiteral("c%1").arg(i), 1, 32);
            source.line(i / 15)->insertCell(cell);
            cell->setSelected(true);
        }
        // The copy's order is the source's reading order (full lines ran on into the next).
        for (int l = 0; l < source.page->lineCount(); ++l)
            copied += lineTexts(source.line(l));
        // Guards the setup: if a cell were lost or unselected here, the comparison after the paste
        // would fail for the wrong reason.
        ASSERT_EQ(copied.size(), kCells);
        ASSERT_EQ(source.page->selectedCellsInOrder().size(), kCells);
        source.page->copySelectedCells();
    }
    PageInScene s(3, contentPage());
    s.line(0)->insertCell(textCell(10, QStringLiteral("l0"), 1, 32));
    TextUnitItem* after = nullptr;
    for (const char* text : {"a", "b", "c"}) {
        auto* cell = textCell(10, QString::fromLatin1(text), 1, 32);
        s.line(1)->insertCell(cell);
        if (QLatin1String(text) == QLatin1String("b"))
            after = cell;
    }
    // With b selected the paste lands in the middle of a line, so c has to move behind all sixty
    // pasted cells.
    after->setSelected(true);
    s.page->pasteCells();

    // The reading order over every line against the expected sequence.
    const QStringList expected = QStringList{QStringLiteral("a"), QStringLiteral("b")} + copied + QStringList{QStringLiteral("c")};
    QStringList read;
    for (int l = 1; l < s.page->lineCount(); ++l) {
        const QStringList texts = lineTexts(s.line(l));
        read += texts;
        // Side by side from left to right in that order, without overlap.
        double right = 0;
        // The left edge of each cell must not lie before the right edge of the cell ahead of it.
        // The bound starts again at 0 for every line; gaps are allowed, overlaps are not.
        for (ReportCellItem* cell : s.line(l)->cellsOfType(-1)) {
            EXPECT_GE(cell->geometry().x(), right) << "line " << l;
            right = cell->geometry().right();
        }
    }
    EXPECT_EQ(lineTexts(s.line(0)), QStringList{QStringLiteral("l0")});
    EXPECT_EQ(read, expected);
    // The target began with three lines, so more than four proves that the paste added lines
    // instead of squeezing cells into the existing ones.
    EXPECT_GT(s.page->lineCount(), 4) << "the overflow ran on into further lines";
    const QList<ReportCellItem*> selected = s.page->selectedCellsInOrder();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(graphicsItemCast<TextUnitItem>(selected.first())->text(), copied.last());
}

// Follows one notice through its whole life: shown by a refused paste, reused by the next,
// destroyed by its close button, and destroyed with its page.
TEST(ReportClipboardTest, ASecondTempDiffTableIsRefusedWithOneNotice)
{
    PageKinds kinds;
    {
        PageInScene source(1, contentPage());
        auto* table = new TempDiffTableItemV2(0, 1);
        auto* text = textCell(10, QStringLiteral("after"), 1, 32);
        source.line(0)->insertCell(table);
        source.line(0)->insertCell(text);
        table->setSelected(true);
        text->setSelected(true);
        source.page->copySelectedCells();
    }
    PageInScene s(2, contentPage());
    // The target holds a table already, so the copied one is the second and only the text cell
    // beside it can land.
    s.line(0)->insertCell(new TempDiffTableItemV2(0, 1));
    s.page->pasteCells();
    ASSERT_TRUE(s.page->notice);
    // A QPointer turns null when its widget is deleted, so the later checks can ask whether the
    // notice is gone without touching freed memory.
    QPointer<QWidget> first = s.page->notice;
    EXPECT_EQ(qobject_cast<BrixControl::CNomalMessage*>(first.data())->msgText(),
              QStringLiteral("A page can hold only one temperature-difference table"));
    EXPECT_EQ(s.page->cellsOfType(TempDiffTableItemV2TypeId).size(), 1);
    // The refusal concerns the table alone; the text cell copied with it is still pasted, after
    // the existing table.
    EXPECT_EQ(lineTexts(s.line(0)).last(), QStringLiteral("after"));
    // Reused while open.
    s.page->pasteCells();
    EXPECT_EQ(s.page->notice, first);
    // Closing destroys it.
    auto* close = first->findChild<QWidget*>(QStringLiteral("MsgCloseBtn"));
    ASSERT_TRUE(close);
    // The button is clicked by method name, so the test needs no knowledge of its class.
    QMetaObject::invokeMethod(close, "click");
    // The widget may be deleted only once the event loop runs, so this waits for both: the page
    // has let go of the notice and the widget itself is destroyed.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return !s.page->notice && first.isNull(); }));
    // A page destroyed while its notice is open takes the notice along.
    s.page->pasteCells();
    QPointer<QWidget> open = s.page->notice;
    ASSERT_TRUE(open);
    // The scene lets go of the page before the page is deleted, so it keeps no pointer to it. The
    // check after the reset does not wait: the notice must be gone as soon as the page is.
    s.scene.setCurrentPage(nullptr);
    s.page.reset();
    EXPECT_TRUE(open.isNull());
}

// The Cell element a cell writes, in a Row of a document of its own.
struct Written
{
    // Owns the whole tree. The row and cell below are borrowed pointers into it, valid only while
    // this document lives; moving a Written keeps them valid, since the nodes stay where they are.
    XmlDoc doc;
    xmlNodePtr row = nullptr;
    xmlNodePtr cell = nullptr;
};

Written writtenXml(ReportCellItem* cell)
{
    Written out;
    out.doc.reset(xmlNewDoc(BAD_CAST "1.0"));
    out.row = xmlNewNode(nullptr, BAD_CAST "Row");
    // As root element the row belongs to the document and is freed with it.
    setXmlRootElement(out.doc.get(), out.row);
    ReportTemplatePackage package;
    cell->writeXml(out.row, &package);
    const auto cells = elements(out.row, "Cell");
    // Null when the cell wrote no Cell element.
    out.cell = cells.empty() ? nullptr : cells.front();
    return out;
}

// Serialises one node without added indentation, so two dumps can be compared byte for byte. The
// byte array copies the text before the buffer is freed.
QByteArray dumped(xmlDocPtr doc, xmlNodePtr node)
{
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlNodeDump(buffer, doc, node, 0, 0);
    const QByteArray text(reinterpret_cast<const char*>(xmlBufferContent(buffer)));
    xmlBufferFree(buffer);
    return text;
}

// The reduction changes the tree in place, so this writes a fresh one each time. A Written made
// before from the same cell keeps the full form to compare with.
Written reducedXml(ReportCellItem* cell)
{
    Written out = writtenXml(cell);
    reduceCellToContent(out.cell);
    return out;
}

TEST(ReportClipboardTest, ContentOnlyReducesCellsToPlainContent)
{
    PageKinds kinds;
    PageInScene s(1, contentPage());
    {
        SCOPED_TRACE("signature");
        auto* signature = new SignatureItem(1);
        s.line(0)->insertCell(signature);
        // The signature's columns named A and B in its written form.
        Written w = writtenXml(signature);
        xmlNodePtr cell = w.cell;
        ASSERT_TRUE(cell);
        ReportTemplatePackage package;
        xmlNodePtr property = findXmlChildElement(cell, "property");
        xmlNodePtr firstRow = findXmlChildElement(findXmlChildElement(property, "table"), "row");
        ASSERT_TRUE(firstRow);
        const auto cols = elements(firstRow, "col");
        ASSERT_GE(cols.size(), 2u);
        for (std::size_t i = 0; i < cols.size(); ++i) {
            // The columns beyond the second are freed, which leaves their entries in cols
            // dangling; from here on only the first two may be used.
            if (i >= 2) {
                xmlUnlinkNode(cols[i]);
                xmlFreeNode(cols[i]);
                continue;
            }
            xmlNodePtr text = findXmlChildElement(cols[i], "text");
            // The name goes into the column's text element if there is one, otherwise into the
            // column itself.
            xmlNodeSetContent(text ? text : cols[i], BAD_CAST(i == 0 ? "A" : "B"));
        }
        reduceCellToContent(cell);
        EXPECT_EQ(xmlChildText(cell, "type"), "textUnitCell");
        // The property element found before the reduction is used again here, so the reduction has
        // to edit it in place and take only the table out of it.
        EXPECT_FALSE(findXmlChildElement(property, "table"));
        // Kind 37 is the one whose cell casts to TextUnitItem, as checked below. The cell never
        // joins a line, so the test deletes it itself.
        ReportCellItem* made = createFreeReportCell(37);
        made->readXml(cell, &package);
        auto* back = graphicsItemCast<TextUnitItem>(made);
        ASSERT_TRUE(back);
        // Every column's text is followed by 23 spaces, the last one included: A, 23 spaces, B and
        // 23 spaces make 48 characters.
        const QString gap(23, QLatin1Char(' '));
        EXPECT_EQ(back->text(), QStringLiteral("A") + gap + QStringLiteral("B") + gap);
        EXPECT_EQ(back->textSize(), 32);
        EXPECT_EQ(back->alignment(), 1);
        delete made;
    }
    {
        SCOPED_TRACE("text");
        // The styles given here, 4 and 85 and then bold, all differ from the plain values expected
        // after the reduction (1, 32 and 0), so a style that slipped through would show.
        auto* text = textCell(20, QStringLiteral("styled"), 4, 85);
        text->setTextBold(1);
        s.line(0)->insertCell(text);
        Written r = reducedXml(text);
        ReportCellItem* made = createFreeReportCell(37);
        ReportTemplatePackage package;
        made->readXml(r.cell, &package);
        auto* back = graphicsItemCast<TextUnitItem>(made);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->text(), QStringLiteral("styled"));
        EXPECT_EQ(back->textSize(), 32);
        EXPECT_EQ(back->alignment(), 1);
        EXPECT_EQ(back->textBold(), 0);
        delete made;
    }
    {
        SCOPED_TRACE("picture");
        auto* picture = new RadiometricCellItem(20, 10);
        s.line(0)->insertCell(picture);
        Written whole = writtenXml(picture);
        Written r = reducedXml(picture);
        EXPECT_EQ(dumped(whole.doc.get(), whole.cell), dumped(r.doc.get(), r.cell));
    }
}

// Every col of every row of the Cell's first table.
std::vector<xmlNodePtr> columnsOf(xmlNodePtr cell)
{
    std::vector<xmlNodePtr> cols;
    xmlNodePtr table = findXmlChildElement(findXmlChildElement(cell, "property"), "table");
    for (xmlNodePtr row : elements(table, "row")) {
        for (xmlNodePtr col : elements(row, "col"))
            cols.push_back(col);
    }
    return cols;
}

bool isUnlinked(xmlNodePtr element)
{
    // The linkCell and documentProperty elements must be present and empty. The extra find calls
    // matter because an empty text alone would not prove that the element is there.
    return xmlChildText(element, "relevancyPropertyType") == "0" && findXmlChildElement(element, "linkCell")
        && xmlChildText(element, "linkCell").empty() && xmlChildText(element, "radioPropertyIndex") == "-1"
        && findXmlChildElement(element, "documentProperty") && xmlChildText(element, "documentProperty").empty();
}

TEST(ReportClipboardTest, ContentOnlyMakesPlainTablesAndKeepsPictures)
{
    PageKinds kinds;
    PageInScene s(2, contentPage());
    // Opaque black as a decimal ARGB value, 0xFF000000: alpha 255 and the three colours 0.
    const char* const black = "4278190080";
    {
        SCOPED_TRACE("data table");
        auto* device = new DeviceInfoItem(32);
        s.line(0)->insertCell(device);
        Written r = reducedXml(device);
        EXPECT_EQ(xmlChildText(r.cell, "type"), "customTableCell");
        const auto cols = columnsOf(r.cell);
        ASSERT_FALSE(cols.empty());
        for (xmlNodePtr col : cols) {
            xmlNodePtr text = findXmlChildElement(col, "text");
            ASSERT_TRUE(text);
            // xmlGetProp returns a copy that the caller has to free. In table columns the colour
            // is an attribute of the text element, while a text cell keeps it in a textColor
            // child, as checked further down.
            xmlChar* color = xmlGetProp(text, BAD_CAST "color");
            EXPECT_STREQ(reinterpret_cast<const char*>(color), black);
            xmlFree(color);
            EXPECT_TRUE(isUnlinked(col));
        }
        xmlNodePtr property = findXmlChildElement(r.cell, "property");
        for (const char* gone : {"visConfig", "titlelist", "listRange"})
            EXPECT_FALSE(findXmlChildElement(property, gone)) << gone;
        xmlNodePtr title = findXmlChildElement(findXmlChildElement(property, "table"), "title");
        ASSERT_TRUE(title);
        EXPECT_EQ(xmlChildText(title, "visible"), "1");
        // The reduced element makes a user table.
        std::unique_ptr<ReportCellItem> made(createFreeReportCell(cellKindFromTypeName(xmlChildText(r.cell, "type"))));
        ASSERT_TRUE(made);
        // The kind is derived from the reduced type name, so this covers the path a paste takes
        // from name to kind to cell, ending at 38, the user table.
        EXPECT_EQ(made->cellKind(), 38);
        ReportTemplatePackage package;
        made->readXml(r.cell, &package);
    }
    {
        SCOPED_TRACE("user table with a linked bold column");
        auto* table = new CustomTableItem(2, 3, 30, 1);
        s.line(1)->insertCell(table);
        Written w = writtenXml(table);
        const auto cols = columnsOf(w.cell);
        ASSERT_FALSE(cols.empty());
        for (xmlNodePtr col : cols) {
            // The old elements are removed before the new one is added, so that a lookup of the
            // first child finds the link value 3 and not a value written earlier.
            for (xmlNodePtr old : elements(col, "relevancyPropertyType")) {
                xmlUnlinkNode(old);
                xmlFreeNode(old);
            }
            appendXmlChild(col, newXmlTextElement("relevancyPropertyType", std::string("3")));
            if (xmlNodePtr bold = findXmlChildElement(col, "textBold"))
                xmlNodeSetContent(bold, BAD_CAST "true");
        }
        reduceCellToContent(w.cell);
        EXPECT_EQ(xmlChildText(w.cell, "type"), "customTableCell");
        // These are the pointers collected before the reduction, so it must edit the columns in
        // place; replacing them would leave the list dangling.
        for (xmlNodePtr col : cols) {
            EXPECT_TRUE(isUnlinked(col));
            if (findXmlChildElement(col, "textBold")) {
                EXPECT_EQ(xmlChildText(col, "textBold"), "false");
            }
        }
    }
    {
        SCOPED_TRACE("text in colour");
        auto* text = textCell(20, QStringLiteral("red"), 2, 85);
        text->setTextColor(QColor(255, 0, 0));
        s.line(1)->insertCell(text);
        Written r = reducedXml(text);
        xmlNodePtr element = findXmlChildElement(findXmlChildElement(r.cell, "property"), "text");
        ASSERT_TRUE(element);
        EXPECT_EQ(xmlChildText(element, "textColor"), black);
        EXPECT_EQ(xmlChildText(element, "size"), "32");
    }
    // Charts, logos and pictures have no plainer form, so content-only must leave their XML
    // unchanged to the byte. The line takes each cell over.
    for (ReportCellItem* cell : std::initializer_list<ReportCellItem*>{new HistogramChartItem(20, 10), new LogoItem(12, 6),
                                                                       new PictureUnitItem(16, 10)}) {
        SCOPED_TRACE(cell->cellKind());
        s.line(1)->insertCell(cell);
        Written whole = writtenXml(cell);
        Written r = reducedXml(cell);
        EXPECT_EQ(dumped(whole.doc.get(), whole.cell), dumped(r.doc.get(), r.cell));
    }
}

// A Cell element of a text cell with its rectangle, or without rectangle or property.
QByteArray textCellXml(const char* form)
{
    const QByteArray head = "<Cell><type>textUnitCell</type>";
    // The form is chosen by name; any other text, such as "whole", gives the complete cell with a
    // rectangle 100 wide and 40 high.
    if (qstrcmp(form, "no property") == 0)
        return head + "</Cell>";
    if (qstrcmp(form, "no unitRect") == 0)
        return head + "<property></property></Cell>";
    return head + "<property><unitRect><top>0</top><left>0</left><bottom>40</bottom><right>100</right></unitRect></property></Cell>";
}

QByteArray pageXml(const QByteArray& cells)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Page><type>clipboad</type><Row><id>0</id>" + cells
        + "</Row></Page>";
}

// Builds the length prefix of a streamed QString alone, so that a payload can claim a length it
// does not have: 4096 gives the bytes 00 00 10 00.
QByteArray bigEndianCount(quint32 count)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(count, reinterpret_cast<uchar*>(bytes.data()));
    return bytes;
}

TEST(ReportClipboardTest, PayloadsFromOutsideAreCheckedBeforeUse)
{
    PageKinds kinds;
    QByteArray manyCells;
    for (int i = 0; i < 100000; ++i)
        manyCells += textCellXml("whole");
    // The payload is exactly 33 MiB, the 4 bytes of the prefix included, and its count is even and
    // matches the content, so neither of the count cases above explains the refusal.
    QByteArray oversized = bigEndianCount(33 * 1024 * 1024 - 4) + QByteArray(33 * 1024 * 1024 - 4, 'a');
    const struct {
        const char* name;
        QByteArray payload;
        // Expected in both modes. Between two whole cells, one without unitRect is skipped and
        // gives 2, while one without property gives 1, as the cell after it is not taken either.
        // Reading stops at 4096 cells. The text cut at 300 bytes ends inside the second cell and
        // gives 0, although the first is complete: the XML has to parse as a whole.
        int cells;
    } cases[] = {
        {"count beyond the payload", bigEndianCount(4096) + QByteArray("\0<\0P", 4), 0},
        {"odd count", bigEndianCount(3) + QByteArray("\0<\0", 3), 0},
        {"33 MiB", oversized, 0},
        {"external entity",
         payloadOf("<?xml version=\"1.0\"?><!DOCTYPE Page [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                   "<Page><type>&e;</type><Row><id>0</id>" + textCellXml("whole") + "</Row></Page>"),
         0},
        {"100000 cells", payloadOf(pageXml(manyCells)), 4096},
        {"cell without unitRect", payloadOf(pageXml(textCellXml("whole") + textCellXml("no unitRect") + textCellXml("whole"))), 2},
        {"cell without property", payloadOf(pageXml(textCellXml("whole") + textCellXml("no property") + textCellXml("whole"))), 1},
        {"cut short", payloadOf(pageXml(textCellXml("whole") + textCellXml("whole")).left(300)), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClipboardCells read;
        readClipboardPayload(c.payload, read, false);
        EXPECT_EQ(read.cellCount(), c.cells);
        ClipboardCells reduced;
        readClipboardPayload(c.payload, reduced, true);
        EXPECT_EQ(reduced.cellCount(), c.cells);
    }
}

TEST(ReportClipboardTest, PastedPicturesOpenOnlyJpegFilesOfBoundedSize)
{
    PageKinds kinds;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Real picture bytes are used for all files, so the refusals come from the name, the size or
    // the kind of entry and not from unreadable content.
    const std::vector<uint8_t> jpeg = MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture());
    ASSERT_FALSE(jpeg.empty());
    const QByteArray bytes(reinterpret_cast<const char*>(jpeg.data()), int(jpeg.size()));
    auto write = [&](const QString& name, const QByteArray& content) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    // The upper-case ending is deliberate: the check of the extension must ignore case.
    const QString good = write(QStringLiteral("picture.JPG"), bytes);
    const QString exe = write(QStringLiteral("picture.exe"), bytes);
    QString huge = write(QStringLiteral("huge.jpeg"), bytes);
    {
        QFile file(huge);
        // Opened for reading and writing because WriteOnly alone would truncate the file. The
        // valid start of the picture has to stay, with only the size growing to 300 MiB.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(300LL * 1024 * 1024)); // sparse
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.jpg")));
    // The report's basket holds a group of the good picture from the library.
    auto* collections = new CollectionManager;
    collections->setObjectName(QStringLiteral("CollectionManager"));
    // Declared after the temporary folder, so the manager is destroyed before the folder and its
    // files are removed.
    std::unique_ptr<CollectionManager> ownCollections(collections);
    ASSERT_TRUE(collections->initTakedCollections());
    ASSERT_EQ(findCollectionManager(), collections);
    auto* group = new MaterialGroup({}, {good.toStdString()});
    group->setMaterialUrls({ReportMaterialUrl(4711, good)});
    // Without a registry of taken materials the group is kept without opening anything.
    collections->getReportCollection()->setMaterialGroups({group});
    ASSERT_EQ(collections->getReportCollection()->materialGroups().size(), 1u);
    const struct {
        const char* name;
        QString path;
        bool material;
    } cases[] = {
        {"jpeg", good, true},
        {"folder", dir.filePath(QStringLiteral("folder.jpg")), false},
        {"missing", dir.filePath(QStringLiteral("missing.jpg")), false},
        {"300 MiB", huge, false},
        {"exe", exe, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PageInScene source(1, contentPage());
        auto* picture = new RadiometricCellItem(20, 10);
        source.line(0)->insertCell(picture);
        Written w = writtenXml(picture);
        ASSERT_TRUE(w.cell);
        xmlNodePtr property = findXmlChildElement(w.cell, "property");
        for (xmlNodePtr old : elements(property, "linkMaterialUrl")) {
            xmlUnlinkNode(old);
            xmlFreeNode(old);
        }
        // The pasted address carries library id 0, while the basket group knows the same path
        // under 4711. The checks at the end show which of the two the opened material takes.
        appendXmlChild(property, newXmlTextElement("linkMaterialUrl", ReportMaterialUrl(0, c.path).toString()));
        const QByteArray cells = dumped(w.doc.get(), w.cell);

        PageInScene target(1, contentPage());
        ClipboardCells read;
        readClipboardPayload(payloadOf(pageXml(cells)), read, false);
        // The cell itself is accepted in every case. A refused path costs only the picture: the
        // cell is pasted without material and still remembers its path.
        ASSERT_EQ(read.cellCount(), 1);
        target.page->placePastedCells(read);
        const QList<RadiometricCellItem*> pasted = target.page->radiometricCells();
        ASSERT_EQ(pasted.size(), 1);
        EXPECT_EQ(pasted.first()->material() != nullptr, c.material);
        EXPECT_EQ(pasted.first()->materialPath(), c.path);
        if (TakedMaterial* material = pasted.first()->material()) {
            // Named after the basket group of its path, as its library knows it.
            EXPECT_EQ(material->getFileInfo().iLibraryId, 4711);
            EXPECT_EQ(QString::fromStdString(material->getFileInfo().strFileName), ReportMaterialUrl(4711, good).fileName());
            EXPECT_TRUE(material->isModified());
        }
    }
}

// Where CALIDREX_WRITE_SEEDS names a source tree, the payload joins the clipboard harness's
// seeds.
void writeSeed(const char* name, const QByteArray& payload)
{
    const QByteArray root = qgetenv("CALIDREX_WRITE_SEEDS");
    // Ordinary runs leave the variable unset and write nothing.
    if (root.isEmpty())
        return;
    QFile file(QString::fromUtf8(root) + QStringLiteral("/fuzz/report_clipboard/seeds/") + QLatin1String(name));
    // The seeds folder must exist already, as QFile creates no folders. A failed ASSERT leaves
    // only this helper, so the calling test goes on with its next selection.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(payload);
}

// The seeds of the clipboard harness: copies of real selections, each of which reads back
// into as many cells in both modes.
TEST(ReportClipboardTest, CopiesOfRealSelectionsReadBack)
{
    PageKinds kinds;
    PageInScene s(6, std::make_unique<ContentPageItemObj>());
    auto* page = static_cast<ContentPageItemObj*>(s.page.get());
    fillMixedPage(*page);
    s.line(4)->insertCell(new SignatureItem(1));
    s.line(4)->insertCell(new TempDiffTableItemV2(30, 1));
    // The text contains markup characters, so it survives only if writing escapes them.
    s.line(5)->insertCell(textCell(10, QStringLiteral("a & <b>"), 2, 42));
    const struct {
        const char* name;
        QList<int> lines;
    } selections[] = {
        {"mixed_page.bin", {0, 1, 2, 3, 4, 5}},
        {"signature_and_table.bin", {4}},
        {"one_text.bin", {5}},
    };
    for (const auto& selection : selections) {
        SCOPED_TRACE(selection.name);
        // Clears the selection of the previous round; otherwise its cells would be copied too and
        // the count below would be too low.
        s.scene.clearSelection();
        int selected = 0;
        for (int line : selection.lines) {
            for (ReportCellItem* cell : s.line(line)->cellsOfType(-1)) {
                cell->setSelected(true);
                // Counted while selecting, so the test does not depend on how many cells the mixed
                // page holds.
                ++selected;
            }
        }
        s.page->copySelectedCells();
        const QByteArray payload =
            QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("application/x-xerolin-report-cell"));
        for (bool contentOnly : {false, true}) {
            ClipboardCells read;
            readClipboardPayload(payload, read, contentOnly);
            EXPECT_EQ(read.cellCount(), selected);
        }
        writeSeed(selection.name, payload);
    }
}

} // namespace
