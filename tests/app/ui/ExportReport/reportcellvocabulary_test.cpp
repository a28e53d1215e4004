// The stored forms every cell shares: the stream encodings of the toolkit types at stream
// version 0, the base "Cell" element and its property, the XML helpers, the escaping and the
// parser of outside XML.
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"

#include "app/ui/ExportReport/document/reporttemplatepackage.h"

#include <QBuffer>
#include <QColor>
#include <QLocale>
#include <QRectF>

#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <clocale>
#include <cstdio>
#include <functional>
#include <memory>

using namespace Tarvik;
using ReportCellTest::TestCell;

namespace {

using DocPtr = std::unique_ptr<xmlDoc, XmlDocDeleter>;

// The stream version decides how toolkit types are encoded, so the stream is prepared before the
// first value is written.
QByteArray encoded(const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    prepareReportStream(stream);
    write(stream);
    return bytes;
}

TEST(ReportCellStream, ToolkitTypesTakeTheirOldestEncoding)
{
    // Numbers are big-endian. "AB" is its length in bytes, 4, followed by two UTF-16 units. A null
    // string is written like an empty one, so the difference is lost on reading. A colour is one
    // 32-bit ARGB value, with 49000000 standing for an invalid one. A rectangle is four doubles, a
    // size two 32-bit integers.
    const struct {
        const char* what;
        std::function<void(QDataStream&)> write;
        const char* hex;
    } rows[] = {
        {"AB", [](QDataStream& s) { s << QStringLiteral("AB"); }, "0000000400410042"},
        {"empty", [](QDataStream& s) { s << QString(""); }, "00000000"},
        {"null", [](QDataStream& s) { s << QString(); }, "00000000"},
        {"colour", [](QDataStream& s) { s << QColor(QStringLiteral("#078DF5")); }, "ff078df5"},
        {"invalid colour", [](QDataStream& s) { s << QColor(); }, "49000000"},
        {"rect", [](QDataStream& s) { s << QRectF(1, 2, 3, 4); },
         "3ff0000000000000400000000000000040080000000000004010000000000000"},
        {"size", [](QDataStream& s) { s << QSize(64, 255); }, "00000040000000ff"},
        {"qint32", [](QDataStream& s) { s << qint32(-2); }, "fffffffe"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(encoded(row.write).toHex(), QByteArray(row.hex)) << row.what;
}

TEST(ReportCellStream, UnitBlockRoundTrip)
{
    ContentPageItemObj page;
    auto* cell = new TestCell(5, 8, 8);
    page.lineAt(0)->insertCell(cell);
    // 100 by 35 becomes 4 by 4 units, so the block holds 104 by 40 and not the rectangle given
    // here.
    cell->setRectInParent(QRectF(0, 0, 100, 35), true);
    // Only the width of 30 is kept. The height comes out as 255 whatever is passed, as the bytes
    // below show.
    cell->setMaximumUnitSize(30, 10);
    const QByteArray bytes = encoded([cell](QDataStream& s) { writeUnitBlock(s, cell); });
    // In order: the maximum units 30 and 255, the minimum units 6 and 6, then the rectangle as
    // four doubles: 0, 0, 104 and 40.
    EXPECT_EQ(bytes.toHex(), QByteArray("0000001e000000ff0000000600000006"
                                        "00000000000000000000000000000000405a0000000000004044000000000000"));

    // Starts at 1 by 1 unit, so the 4 by 4 found afterwards must have come from the stream.
    auto* copy = new TestCell(5, 1, 1);
    page.lineAt(1)->insertCell(copy);
    QDataStream in(bytes);
    // The reader needs the same preparation as the writer; with another stream version the same
    // bytes could be read differently.
    prepareReportStream(in);
    EXPECT_TRUE(readUnitBlock(in, copy));
    EXPECT_EQ(copy->maximumUnitSize(), QSize(30, 255));
    EXPECT_EQ(copy->unitSize(), QSize(4, 4));
    EXPECT_EQ(copy->rectInParent().size(), QSizeF(104, 40));
}

// Returns the first "Cell" child, so the parent should hold no earlier one. The result can be
// null. EXPECT is used since a gtest ASSERT cannot stand in a function that returns a value.
xmlNodePtr writtenCell(TestCell* cell, xmlNodePtr parent)
{
    ReportTemplatePackage package;
    EXPECT_TRUE(cell->writeXml(parent, &package));
    return findXmlChildElement(parent, "Cell");
}

// The rectangle lies two levels below the cell, in unitRect within property.
std::string unitRectText(xmlNodePtr cell, const char* name)
{
    return xmlChildText(findXmlChildElement(findXmlChildElement(cell, "property"), "unitRect"), name);
}

// Writes the reals of unitRect in the C format under the given numeric locale.
void expectUnitRectInCFormat()
{
    ContentPageItemObj page;
    auto* cell = new TestCell(5, 4, 4);
    page.lineAt(0)->insertCell(cell);
    // The document owns the tree once the row is its root, so neither the row nor the written cell
    // is freed separately.
    DocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
    xmlNodePtr row = xmlNewNode(nullptr, BAD_CAST "Row");
    xmlDocSetRootElement(doc.get(), row);
    xmlNodePtr element = writtenCell(cell, row);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(unitRectText(element, "top"), "0.000000");
    EXPECT_EQ(unitRectText(element, "left"), "0.000000");
    // The edges are stored, not width and height: 4 units of 10 give the bottom, 4 units of 26 the
    // right.
    EXPECT_EQ(unitRectText(element, "bottom"), "40.000000");
    EXPECT_EQ(unitRectText(element, "right"), "104.000000");
    EXPECT_EQ(xmlChildText(element, "serialNum"), "0");
    EXPECT_EQ(xmlChildText(element, "type"), "testCell");
    // The children in their order.
    std::vector<std::string> names;
    for (xmlNodePtr child = element->children; child; child = child->next)
        names.push_back(reinterpret_cast<const char*>(child->name));
    // The order is part of the stored form, and linkCell has its place there even in a cell that
    // has no picture to link to.
    EXPECT_EQ(names, (std::vector<std::string>{"id", "serialNum", "type", "linkCell", "property"}));

    auto* copy = new TestCell(5, 1, 1);
    page.lineAt(1)->insertCell(copy);
    ReportTemplatePackage package;
    EXPECT_TRUE(copy->readXml(element, &package));
    // The copy began with 1 by 1 unit; its size is worked out from the edges read, 104 / 26 and 40
    // / 10.
    EXPECT_EQ(copy->unitSize(), QSize(4, 4));
}

TEST(ReportCellXml, UnitRectIsWrittenInTheCFormatWhateverTheLocale)
{
    expectUnitRectInCFormat();
    // Needs this locale on the machine. Where it is absent the test fails here, before anything
    // has been changed, instead of passing without having tested a decimal comma.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    // A default-constructed QLocale takes the present default, which is kept to be restored. Qt's
    // default locale and the C library's are separate settings, so both are switched.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    char probe[32];
    std::snprintf(probe, sizeof probe, "%f", 1.5);
    EXPECT_STREQ(probe, "1,500000");   // the locale really is in force
    // A failing ASSERT in the helper only returns from the helper, so the two lines that restore
    // the locales still run. Both settings hold for the whole process and would affect later
    // tests.
    expectUnitRectInCFormat();
    QLocale::setDefault(previous);
    std::setlocale(LC_NUMERIC, "C");
}

TEST(ReportCellXml, ACellOutsideAPageWritesSerialNumberMinusOne)
{
    TestCell cell(5, 4, 4);
    DocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
    xmlNodePtr row = xmlNewNode(nullptr, BAD_CAST "Row");
    xmlDocSetRootElement(doc.get(), row);
    // The serial number is the cell's place in its line, 0 for the first. A cell without a page
    // has none, so -1 cannot be mistaken for a real place.
    EXPECT_EQ(xmlChildText(writtenCell(&cell, row), "serialNum"), "-1");
    ReportTemplatePackage package;
    // A missing parent, package or element is reported by the return value, so callers may pass on
    // a failed lookup.
    EXPECT_FALSE(cell.writeXml(nullptr, &package));
    EXPECT_FALSE(cell.writeXml(row, nullptr));
    EXPECT_FALSE(cell.readXml(nullptr, &package));
}

// A fragment read into a fresh cell of 4 by 4 units, and the state expected afterwards.
struct PropertyRow
{
    const char* xml;
    QSize maximum;
    QSize units;
    QRectF rect;
};

TEST(ReportCellXml, ReadingThePropertyElement)
{
    // The maximum width is held within 0 to 64: "abc" reads as 0 and 65 becomes 64. The maximum
    // height ends as 255 and the minimum as 6 by 6 in each row, whatever was stored. Missing edges
    // count as 0, so bottom 20 and right 52 give 2 by 2 units. A right edge of 1e300 stops at
    // 100000 units, 2600000 wide, and a negative height at 0. The element names are matched as
    // spelled here.
    const PropertyRow rows[] = {
        // No height: read as -1, which is accepted.
        {"<property><maxiumUnit><maxiumUnitWidth>20</maxiumUnitWidth></maxiumUnit></property>",
         {20, 255}, {4, 4}, {0, 0, 104, 40}},
        {"<property><maxiumUnit><maxiumUnitWidth>abc</maxiumUnitWidth><maxiumUnitHeight>5</maxiumUnitHeight>"
         "</maxiumUnit></property>",
         {0, 255}, {4, 4}, {0, 0, 104, 40}},
        {"<property><maxiumUnit><maxiumUnitWidth>65</maxiumUnitWidth><maxiumUnitHeight>5</maxiumUnitHeight>"
         "</maxiumUnit></property>",
         {64, 255}, {4, 4}, {0, 0, 104, 40}},
        {"<property><miniumUnit><miniumUnitWidth>0</miniumUnitWidth></miniumUnit></property>",
         {64, 255}, {4, 4}, {0, 0, 104, 40}},
        {"<property><unitRect><bottom>20</bottom><right>52</right></unitRect></property>",
         {64, 255}, {2, 2}, {0, 0, 52, 20}},
        {"<property><unitRect><top>0</top><left>0</left><bottom>35</bottom><right>100</right></unitRect></property>",
         {64, 255}, {4, 4}, {0, 0, 104, 40}},
        // Numbers no page holds: ignored when not finite, kept within the units otherwise.
        {"<property><unitRect><bottom>nan</bottom><right>inf</right></unitRect></property>",
         {64, 255}, {4, 4}, {0, 0, 104, 40}},
        {"<property><unitRect><bottom>-50</bottom><right>1e300</right></unitRect></property>",
         {64, 255}, {100000, 0}, {0, 0, 2600000, 0}},
    };
    for (const PropertyRow& row : rows) {
        ContentPageItemObj page;
        auto* cell = new TestCell(5, 4, 4);
        page.lineAt(0)->insertCell(cell);
        DocPtr doc(parseReportXml(QByteArray(row.xml), kReportContentXmlCap));
        ASSERT_NE(doc, nullptr) << row.xml;
        ReportTemplatePackage package;
        // The fragment's root is the property element itself, so it is passed directly and not
        // looked up below a cell.
        EXPECT_TRUE(cell->readPropertyXml(xmlDocGetRootElement(doc.get()), &package));
        EXPECT_EQ(cell->maximumUnitSize(), row.maximum) << row.xml;
        EXPECT_EQ(cell->minimumUnitSize(), QSize(6, 6)) << row.xml;
        EXPECT_EQ(cell->unitSize(), row.units) << row.xml;
        EXPECT_EQ(cell->rectInParent(), row.rect) << row.xml;
    }
}

TEST(ReportCellXml, TextToBool)
{
    EXPECT_TRUE(xmlTextToBool(std::string("true")));
    EXPECT_TRUE(xmlTextToBool(QStringLiteral("true")));
    // Only the exact lower-case word counts. Other spellings, surrounding blanks and "1" all read
    // as false, without an error.
    for (const char* text : {"True", "1", "true ", " true", "", "TRUE", "false"})
        EXPECT_FALSE(xmlTextToBool(std::string(text))) << text;
}

TEST(ReportCellXml, FindChildrenCountsTextNodesOfAFormattedElement)
{
    DocPtr doc(parseReportXml(QByteArray("<Row>\n  <id>0</id>\n  <Cell/>\n</Row>"), kReportContentXmlCap));
    ASSERT_NE(doc, nullptr);
    xmlNodePtr row = xmlDocGetRootElement(doc.get());
    // libxml2 names its text nodes "text", and the line breaks before, between and after the two
    // elements make three of them. The "0" is not counted, being a child of id. The lookup for a
    // single element skips text nodes, hence the null below.
    EXPECT_EQ(findXmlChildren(row, "text").size(), 3u);
    EXPECT_EQ(findXmlChildren(row, "Cell").size(), 1u);
    EXPECT_TRUE(findXmlChildren(nullptr, "text").empty());
    EXPECT_EQ(findXmlChildElement(row, "text"), nullptr);
    EXPECT_EQ(xmlChildInt(row, "id"), 0);
    // A missing integer reads as -1 and so differs from a stored 0. A missing real reads as 0.0
    // and cannot be told from a stored zero.
    EXPECT_EQ(xmlChildInt(row, "missing"), -1);
    EXPECT_EQ(xmlChildReal(row, "missing"), 0.0);
}

TEST(ReportCellXml, EscapingAndUnescaping)
{
    const struct {
        const char* plain;
        const char* escaped;
    } escapes[] = {{"a&b", "a&amp;b"}, {"<", "&lt;"}, {"a<b>\"c'", "a&lt;b&gt;&quot;c&apos;"}, {"plain", "plain"}};
    // Both functions change the string in place. The ampersands that escaping puts in must not be
    // escaped again: "<" becomes "&lt;" and not "&amp;lt;".
    for (const auto& row : escapes) {
        std::string text = row.plain;
        escapeXmlText(text);
        EXPECT_EQ(text, row.escaped);
        unescapeXmlText(text);
        EXPECT_EQ(text, row.plain);
    }
    const struct {
        const char* in;
        const char* out;
    } unescapes[] = {{"&amp;lt;", "&lt;"}, {"&lt;", "<"}, {"&quot;&apos;&gt;", "\"'>"}, {"&amp;amp;", "&amp;"},
                     {"&unknown; &", "&unknown; &"}};
    // One call takes off one level only. "&amp;lt;" must end as "&lt;"; replacing the ampersand
    // first and then looking for "&lt;" would wrongly give "<". Unknown entities and a lone
    // ampersand stay as they are.
    for (const auto& row : unescapes) {
        std::string text = row.in;
        unescapeXmlText(text);
        EXPECT_EQ(text, row.out) << row.in;
    }
}

TEST(ReportCellXml, EscapedTextChildComesBackAsTyped)
{
    // The first text already looks escaped, which shows up a level lost or added on the way: it
    // must not come back as "x < y".
    for (const char* typed : {"x &lt; y", "a & b < c", "plain", "\"quoted\" 'single'"}) {
        DocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
        xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "Page");
        ASSERT_TRUE(setXmlRootElement(doc.get(), root));
        ASSERT_NE(newEscapedTextChild(root, "label", std::string(typed)), nullptr);
        xmlChar* dumped = nullptr;
        int size = 0;
        xmlDocDumpFormatMemoryEnc(doc.get(), &dumped, &size, "UTF-8", 1);
        // The byte array copies the dump, so libxml2's buffer can be freed right after.
        const QByteArray bytes(reinterpret_cast<const char*>(dumped), size);
        xmlFree(dumped);
        DocPtr again(parseReportXml(bytes, kReportContentXmlCap));
        ASSERT_NE(again, nullptr);
        std::string text = xmlChildText(xmlDocGetRootElement(again.get()), "label");
        // The parser undoes the escaping of the file format only. The text it returns still has
        // the level that newEscapedTextChild() added, so each reader of such a child has to call
        // this.
        unescapeXmlText(text);
        EXPECT_EQ(text, typed);
    }
}

TEST(ReportCellXml, NodeHelpersRefuseNulls)
{
    DocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
    EXPECT_FALSE(setXmlRootElement(nullptr, nullptr));
    EXPECT_FALSE(setXmlRootElement(doc.get(), nullptr));
    xmlNodePtr first = xmlNewNode(nullptr, BAD_CAST "First");
    EXPECT_TRUE(setXmlRootElement(doc.get(), first));
    // The replaced root is freed by the call, so the pointer held in first must not be used from
    // here on.
    EXPECT_TRUE(setXmlRootElement(doc.get(), xmlNewNode(nullptr, BAD_CAST "Second")));   // the first is freed
    EXPECT_STREQ(reinterpret_cast<const char*>(xmlDocGetRootElement(doc.get())->name), "Second");
    xmlNodePtr child = newXmlTextElement("id", std::string("7"));
    // A refused child still belongs to the caller and stays valid, which is why the next line can
    // add the same node.
    EXPECT_FALSE(addXmlChild(nullptr, child));
    EXPECT_TRUE(addXmlChild(xmlDocGetRootElement(doc.get()), child));
    EXPECT_EQ(xmlChildInt(xmlDocGetRootElement(doc.get()), "id"), 7);
}

TEST(ReportCellXml, OutsideXmlIsParsedSafely)
{
    // Each entity repeats the one before it ten times, so lol9 stands for 10^9 copies of a
    // three-letter word, about 3 GB from a text of under a kilobyte or so.
    const QByteArray laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
        "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
        "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">"
        "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">"
        "<!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">"
        "<!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">"
        "<!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">"
        "<!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">"
        "<!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">"
        "<!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">"
        "]><Page><type>&lol9;</type></Page>";
    // The result is wrapped at once, so a document that was returned against expectation is still
    // freed.
    EXPECT_EQ(DocPtr(parseReportXml(laughs, kReportContentXmlCap)), nullptr);
    EXPECT_EQ(DocPtr(parseReportXml("<!DOCTYPE Page SYSTEM \"http://127.0.0.1:9/x.dtd\"><Page/>", kReportContentXmlCap)),
              nullptr);
    // A document type without any entity or outside reference is refused as well, so the rule is
    // about the declaration and not about its content.
    EXPECT_EQ(DocPtr(parseReportXml("<!DOCTYPE Page><Page/>", kReportContentXmlCap)), nullptr);
    // An unclosed element gives null and not a partly built tree, and empty input is treated the
    // same way.
    EXPECT_EQ(DocPtr(parseReportXml("<Page>", kReportContentXmlCap)), nullptr);
    EXPECT_EQ(DocPtr(parseReportXml(QByteArray(), kReportContentXmlCap)), nullptr);
    // Above the caller's cap: refused unparsed.
    const QByteArray big = "<Page>" + QByteArray(1024, ' ') + "</Page>";
    // The text is 6 + 1024 + 7 = 1037 bytes long, over the cap of 1024. The next line passes its
    // exact length, which is accepted, so the cap itself still counts as allowed.
    EXPECT_EQ(DocPtr(parseReportXml(big, 1024)), nullptr);
    EXPECT_NE(DocPtr(parseReportXml(big, big.size())), nullptr);
    // An undeclared prefix is only a namespace warning.
    EXPECT_NE(DocPtr(parseReportXml("<manifest:manifest><manifest:file-entry/></manifest:manifest>",
                                    kReportManifestXmlCap)),
              nullptr);
}

} // namespace
