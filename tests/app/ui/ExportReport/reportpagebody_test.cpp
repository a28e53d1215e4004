// The pages' shared readers and writers over the content page stand-in: XML and stream round
// trips, links resolved in the second pass, damaged input and the caps.
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"

#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/reportpagebody.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <memory>

using namespace Tarvik;
using ReportCellTest::ScopedKinds;
using ReportCellTest::TestCell;

namespace {

using DocPtr = std::unique_ptr<xmlDoc, XmlDocDeleter>;

// Three kinds of cells under real type names, of different sizes.
struct PageKinds
{
    // Each test that uses this declares it ahead of its pages, so C++ destroys the pages first and
    // the kinds last.
    PageKinds()
    {
        EXPECT_TRUE(kinds.add(24, 8, 4, "deviceInfoCell"));
        EXPECT_TRUE(kinds.add(25, 16, 6, "pictureCell"));
        EXPECT_TRUE(kinds.add(26, 32, 3, "noteCell"));
    }
    ScopedKinds kinds;
};

// The new cell is taken to be the last one on the line, with -1 asking for cells of every kind.
// The kind has to be registered before the call, since last() has nothing to return on a line
// without cells.
TestCell* addCell(ContentPageItemObj* page, int line, int kind, const QSizeF& size, const QString& label)
{
    createReportCell(page->lineAt(line), kind);
    auto* cell = static_cast<TestCell*>(page->lineAt(line)->cellsOfType(-1).last());
    // The size asked for is not the size kept: 100 wide becomes 104, and 300 by 61 becomes 312 by
    // 70, as the XML test's expected rectangle shows.
    cell->setRectInParent(QRectF(cell->rectInParent().topLeft(), size), true);
    cell->label = label;
    return cell;
}

// Lines 0 and 2 hold cells of unlike sizes; the cell on line 0 links to the one on line 2.
void fillPage(ContentPageItemObj* page)
{
    // XML text cannot hold a bare < or &, so a writer that skipped the escaping would give markup
    // that does not parse or a changed label.
    TestCell* linking = addCell(page, 0, 24, {100, 35}, QStringLiteral("a < b & \"c\""));
    addCell(page, 0, 25, {300, 61}, QStringLiteral("second"));
    TestCell* target = addCell(page, 2, 26, {520, 20}, QString());
    addCell(page, 2, 24, {52, 20}, QStringLiteral("last"));
    linking->linked = target;
}

// A cell's state without pointers, so that cells of two pages can be compared by value. The link
// is an address within one page and is left out; the XML test checks it separately.
struct CellState
{
    int kind;
    int line;
    int index;
    QRectF rect;
    QString label;
    bool operator==(const CellState& o) const
    {
        // QRectF compares with a tolerance, and a null QString equals an empty one, so the null
        // label from fillPage matches whether it comes back null or empty.
        return kind == o.kind && line == o.line && index == o.index && rect == o.rect && label == o.label;
    }
};

std::vector<CellState> stateOf(const ReportPageItemObj* page)
{
    std::vector<CellState> states;
    for (int i = 0; i < page->lineCount(); ++i) {
        for (ReportCellItem* cell : page->lineAt(i)->cellsOfType(-1)) {
            auto* test = static_cast<TestCell*>(cell);
            // Line and index are asked of the cell, not taken from the loop, so a cell that is
            // wrong about its own place shows up as a difference.
            states.push_back({cell->cellKind(), cell->lineNum(), cell->ordinalNum(), cell->rectInParent(), test->label});
        }
    }
    return states;
}

QByteArray pageXml(ContentPageItemObj* page)
{
    DocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
    ReportTemplatePackage package;
    EXPECT_TRUE(page->toXml(doc.get(), &package));
    xmlChar* dumped = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc.get(), &dumped, &size, "UTF-8", 1);
    // The array copies the buffer, which libxml2 allocated and which therefore goes back through
    // xmlFree, but only after the copy.
    const QByteArray bytes(reinterpret_cast<const char*>(dumped), size);
    xmlFree(dumped);
    return bytes;
}

bool readXml(ContentPageItemObj* page, const QByteArray& bytes)
{
    DocPtr doc(parseReportXml(bytes, kReportContentXmlCap));
    if (!doc)
        return false;
    ReportTemplatePackage package;
    return page->fromXml(xmlDocGetRootElement(doc.get()), &package);
}

TEST(ReportPageBody, XmlRoundTripKeepsKindsOrderRectsAndLinks)
{
    PageKinds kinds;
    ContentPageItemObj page;
    fillPage(&page);
    const QByteArray xml = pageXml(&page);
    EXPECT_TRUE(xml.contains("<type>content</type>"));
    EXPECT_TRUE(xml.contains("<family>MicroSoft YaHei</family>"));

    ContentPageItemObj copy;
    ASSERT_TRUE(readXml(&copy, xml));
    EXPECT_EQ(copy.lineCount(), 16);
    EXPECT_TRUE(stateOf(&copy) == stateOf(&page));
    EXPECT_EQ(ReportCellTest::describeCells(&copy),
              (QStringList{"24@0:0", "25@0:1", "26@2:0", "24@2:1"}));
    auto* linking = static_cast<TestCell*>(copy.cellAt(0, 0));
    // The link names a cell of a later row: found because every row has its cells first.
    EXPECT_EQ(linking->linked, copy.cellAt(2, 0));
    // Cells of a line stand 16 apart.
    EXPECT_EQ(copy.cellAt(0, 1)->rectInParent(), QRectF(104 + 16, 0, 312, 70));
}

TEST(ReportPageBody, AnUnknownTypeLeavesItsNeighboursReadingTheirOwnElements)
{
    PageKinds kinds;
    // The logo cell stays unregistered here, whatever kinds earlier tests registered.
    unregisterReportCellKind(9);
    const QByteArray xml =
        "<Page><Row><id>0</id>"
        "<Cell><type>deviceInfoCell</type><property><unitRect><bottom>20</bottom><right>52</right></unitRect>"
        "<label>left</label></property></Cell>"
        "<Cell><type>mysteryCell</type><property><unitRect><bottom>90</bottom><right>900</right></unitRect>"
        "<label>lost</label></property></Cell>"
        "<Cell><type>logoCell</type><property><label>unregistered</label></property></Cell>"
        "<Cell><type>noteCell</type><property><unitRect><bottom>30</bottom><right>260</right></unitRect>"
        "<label>right</label></property></Cell>"
        "</Row></Page>";
    ContentPageItemObj page;
    ASSERT_TRUE(readXml(&page, xml));
    // Neither skipped cell takes an index or any width: the note cell becomes index 1 and starts
    // at 52 + 16 = 68, with its own 260 by 30 and not the 900 by 90 that comes before it in the
    // XML.
    const std::vector<CellState> expected = {
        {24, 0, 0, QRectF(0, 0, 52, 20), QStringLiteral("left")},
        {26, 0, 1, QRectF(52 + 16, 0, 260, 30), QStringLiteral("right")},
    };
    EXPECT_TRUE(stateOf(&page) == expected);
}

TEST(ReportPageBody, XmlRowsBeyondTheCapsAreRefused)
{
    PageKinds kinds;
    QByteArray rows;
    for (int i = 0; i < 20; ++i)
        rows += "<Row/>";
    ContentPageItemObj twenty;
    ASSERT_TRUE(readXml(&twenty, "<Page>" + rows + "</Page>"));
    EXPECT_EQ(twenty.lineCount(), 20);   // 16 reused, 4 appended

    QByteArray many;
    for (int i = 0; i < 513; ++i)
        many += "<Row/>";
    ContentPageItemObj tooManyLines;
    EXPECT_FALSE(readXml(&tooManyLines, "<Page>" + many + "</Page>"));

    QByteArray cells;
    for (int i = 0; i < 65; ++i)
        cells += "<Cell><type>deviceInfoCell</type></Cell>";
    ContentPageItemObj tooManyCells;
    EXPECT_FALSE(readXml(&tooManyCells, "<Page><Row>" + cells + "</Row></Page>"));
    // A refusal does not undo what was read: the 64 cells before the one too many stay on the
    // line, so a page that answered false can hold partial content.
    EXPECT_EQ(tooManyCells.lineAt(0)->cellsOfType(-1).size(), 64);
    EXPECT_FALSE(tooManyCells.fromXml(nullptr, nullptr));
}

// The version number is written here because writeToStream begins after it, while readFromStream
// consumes it itself; that is why readStream passes the whole array.
QByteArray streamOf(ContentPageItemObj* page)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepareReportStream(out);
    out << qint32(11);   // the template version a file holds before the page
    EXPECT_TRUE(page->writeToStream(out));
    return bytes;
}

bool readStream(ContentPageItemObj* page, const QByteArray& bytes)
{
    QDataStream in(bytes);
    return page->readFromStream(in);
}

TEST(ReportPageBody, StreamRoundTripKeepsKindsOrderAndRects)
{
    PageKinds kinds;
    ContentPageItemObj page;
    fillPage(&page);
    // The 42 bytes are 4 for the version, 4 for the string's byte count, 18 for nine UTF-16
    // characters, and 4 each for the line, the two kinds and the end mark.
    const QByteArray bytes = streamOf(&page);
    // The head: version, "alignLeft", line 0 with kinds 24 and 25 and the end of its kinds.
    EXPECT_EQ(bytes.left(42).toHex(), QByteArray("0000000b"
                                                 "000000120061006c00690067006e004c006500660074"
                                                 "00000000"
                                                 "00000018"
                                                 "00000019"
                                                 "80000000"));
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("7fffffff")));
    ContentPageItemObj copy;
    ASSERT_TRUE(readStream(&copy, bytes));
    EXPECT_TRUE(stateOf(&copy) == stateOf(&page));
}

// A stream body written by hand: the head, then the given qint32 values.
QByteArray handStream(const std::vector<qint32>& body, const QByteArray& tail = QByteArray())
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepareReportStream(out);
    out << qint32(11) << QStringLiteral("alignLeft");
    for (qint32 value : body)
        out << value;
    bytes += tail;
    return bytes;
}

// The XML reader steps over a cell type it does not know and goes on, but the stream reader stops
// there: kind 26 after the 40 is not created, while 24 and 25 stay on the page.
TEST(ReportPageBody, AnUnknownStreamKindEndsTheReadAndKeepsTheEarlierCells)
{
    PageKinds kinds;
    ContentPageItemObj page;
    // 40 names no cell class (27, the area result table, is made once the program's kinds are
    // registered).
    EXPECT_FALSE(readStream(&page, handStream({0, 24, 25, 40, 26, kKindsEnd, kAllKindsEnd})));
    EXPECT_EQ(ReportCellTest::describeCells(&page), (QStringList{"24@0:0", "25@0:1"}));
}

TEST(ReportPageBody, DamagedStreamsAreRefused)
{
    PageKinds kinds;
    // One line number, 65 cells and all the end marks: the sequence is complete, so the cell count
    // is the only thing wrong with it. The list of 64 further down has the same form and is
    // accepted.
    std::vector<qint32> sixtyFive = {0};
    for (int i = 0; i < 65; ++i)
        sixtyFive.push_back(24);
    for (qint32 v : {kKindsEnd, kAllKindsEnd, kPageEnd})
        sixtyFive.push_back(v);
    const struct {
        const char* what;
        QByteArray bytes;
    } rows[] = {
        {"line 512", handStream({512, kKindsEnd, kAllKindsEnd, kPageEnd})},
        {"line 2^31-1", handStream({0x7FFFFFFF, 24, kKindsEnd, kAllKindsEnd, kPageEnd})},
        {"negative line", handStream({-5, kKindsEnd, kAllKindsEnd, kPageEnd})},
        {"65 cells", handStream(sixtyFive)},
        {"cut in the kinds", handStream({0, 24})},
        {"payload of a missing line", handStream({0, kKindsEnd, kAllKindsEnd, 20, kPayloadBegin, kPayloadEnd, kPageEnd})},
        {"cut payload", handStream({0, 24, kKindsEnd, kAllKindsEnd, 0, kPayloadBegin, 0})},
        {"style count 0xFFFFFFFE", QByteArray::fromHex("0000000bfffffffe") + QByteArray(64, 'x')},
        {"empty", QByteArray()},
    };
    for (const auto& row : rows) {
        ContentPageItemObj page;
        EXPECT_FALSE(readStream(&page, row.bytes)) << row.what;
        EXPECT_LE(page.lineCount(), 16) << row.what;
    }
    // 64 cells are still accepted.
    std::vector<qint32> sixtyFour = {0};
    for (int i = 0; i < 64; ++i)
        sixtyFour.push_back(24);
    for (qint32 v : {kKindsEnd, kAllKindsEnd, kPageEnd})
        sixtyFour.push_back(v);
    ContentPageItemObj full;
    EXPECT_TRUE(readStream(&full, handStream(sixtyFour)));
    EXPECT_EQ(full.lineAt(0)->cellsOfType(-1).size(), 64);
}

TEST(ReportPageBody, BoundedReadersRefuseCountsTheBytesCannotHold)
{
    // The string above the cap has all 8 of its bytes and the last double list all 24, so only the
    // cap can refuse them. The odd string has enough bytes too, but 3 bytes cannot be whole UTF-16
    // characters. The remaining rows name far more data than follows.
    const struct {
        const char* what;
        QByteArray bytes;
        std::function<bool(QDataStream&)> read;
    } rows[] = {
        {"string 0xFFFFFFFE", QByteArray::fromHex("fffffffe0041"),
         [](QDataStream& s) { return readBoundedString(s, nullptr, 1 << 20); }},
        {"odd string", QByteArray::fromHex("0000000300410042"),
         [](QDataStream& s) { return readBoundedString(s, nullptr, 1 << 20); }},
        {"string above the cap", QByteArray::fromHex("0000000800410042") + QByteArray(4, 0),
         [](QDataStream& s) { return readBoundedString(s, nullptr, 3); }},
        {"string list 0x7FFFFFFF", QByteArray::fromHex("7fffffff00000000"),
         [](QDataStream& s) { return readStringList(s, nullptr, 1 << 20, 1 << 20); }},
        {"double list 0x7FFFFFFF", QByteArray::fromHex("7fffffff") + QByteArray(16, 0),
         [](QDataStream& s) { return readDoubleList(s, nullptr, 1 << 20); }},
        {"double list above the cap", QByteArray::fromHex("00000003") + QByteArray(24, 0),
         [](QDataStream& s) { return readDoubleList(s, nullptr, 2); }},
    };
    for (const auto& row : rows) {
        QDataStream in(row.bytes);
        prepareReportStream(in);
        EXPECT_FALSE(row.read(in)) << row.what;
        // The refusal also has to be left in the stream's status, which QDataStream keeps until
        // resetStatus, so a caller that tests the status after several reads still sees it.
        EXPECT_NE(in.status(), QDataStream::Ok) << row.what;
    }

    QByteArray good;
    QDataStream out(&good, QIODevice::WriteOnly);
    prepareReportStream(out);
    // Two lists stand back to back, so the doubles come out right only if the string list stops
    // exactly at its end. The null string takes 4 bytes, which makes the first list 4 + 8 + 4 = 16
    // bytes.
    out << quint32(2) << QStringLiteral("AB") << QString() << quint32(2) << 1.5 << -2.0;
    QDataStream in(good);
    prepareReportStream(in);
    QStringList texts;
    QList<double> values;
    EXPECT_TRUE(readStringList(in, &texts, 8, 8));
    EXPECT_TRUE(readDoubleList(in, &values, 8));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("AB"), QString()}));
    EXPECT_EQ(values, (QList<double>{1.5, -2.0}));
    // 0xFFFFFFFF is the null string.
    QDataStream nullText(QByteArray::fromHex("ffffffff"));
    // Starts with a text so that a reader that leaves its output untouched is caught.
    QString text = QStringLiteral("x");
    EXPECT_TRUE(readBoundedString(nullText, &text, 8));
    EXPECT_TRUE(text.isNull());
}

} // namespace
