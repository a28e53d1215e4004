// The temperature-difference table and the temperature result table without pictures: the
// judgment levels and their ranges, the stored forms and damaged records, the colours of
// differences by level, and the observer link between the two tables.
#include "tests/app/ui/ExportReport/infotable_fixture.h"
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"
#include "tests/app/ui/ExportReport/temptables_fixture.h"
#include "tests/app/ui/ExportReport/textcells_fixture.h"

#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"
#include "app/ui/ExportReport/configUI/panels/tempdifftableconfigui.h"
#include "app/ui/ExportReport/configUI/panels/tempresconfigui.h"

#include <QGraphicsScene>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace Tarvik;
using TempTablesTest::colour;
using TempTablesTest::DiffRecord;
using TempTablesTest::kSentinel;
using TempTablesTest::rowTexts;
using TempTablesTest::text;
using TempTablesTest::XmlNode;

namespace TempTablesTests {

using TempTablesTest::kBlue;
using TempTablesTest::kGreen;
using TempTablesTest::kRed;
using TempTablesTest::kYellow;

// The texts a new difference table shows in columns 0 to 3 of its first row. They are also what
// remains on show when a list of the wrong length is set.
const QStringList kLevelNames{"Normal", "Second level", "Later maintenance", "Immediate repair"};

// The C locale, degrees Celsius and the program's English texts.
struct Scope
{
    // Each test creates its Scope first, so the settings and texts outlive the page and the tables
    // that format with them.
    Scope() { EXPECT_TRUE(texts.loaded); }
    InfoTableTest::Settings settings;
    TextCellsTest::EnglishTexts texts;
};

// A page in a scene, whose line 1 takes the tables.
struct TablePage
{
    TablePage() { scene.addItem(&page); }
    // The page is a member and not a heap object, so the ownership the scene took in addItem is
    // taken back before either of them is destroyed.
    ~TablePage() { scene.removeItem(&page); }

    // Returns the cell with its own type, so a test can create, place and keep it in one
    // expression. Tests that care which table or picture comes first pass a line of their own.
    template <class T>
    T* add(T* cell, int line = 1)
    {
        page.lineAt(line)->insertCell(cell);
        return cell;
    }
    QGraphicsScene scene;
    ContentPageItemObj page;
};

// A difference entry of kind 1 (or another) with its value (already in the display unit).
ResultEntry difference(int id, const char* name, float value, int kind = 1)
{
    // One arg() call fills both places, so id 2 gives "R2.Max - R2.Min".
    return TempTablesTest::differenceEntry(id, QString::fromUtf8(name), QStringLiteral("R%1.Max - R%1.Min").arg(id),
                                           value, kind);
}

// Keys and ids count up from 1 in the order of the values, so row r of a result table shows the
// entry with id r + 1 as long as all entries are visible.
ResultEntries differences(std::initializer_list<float> values)
{
    ResultEntries entries;
    int id = 1;
    for (float value : values) {
        entries.insert(uint(id), difference(id, "D", value));
        ++id;
    }
    return entries;
}

// ---------------------------------------------------------------- the difference table

TEST(TempDiffTable, ANewTableShowsItsTitleAndTheFourLevelsInTheirColoursOverAnEmptyRow)
{
    Scope scope;
    for (const bool second : {false, true}) {
        std::unique_ptr<TempDiffTableItem> table(second ? new TempDiffTableItemV2(64, 1) : new TempDiffTableItem(64, 1));
        // In the types tested here type() is 65792 plus cellKind(): 65792 + 14 = 65806 for the
        // first version, 65792 + 35 = 65827 for the second, and 65809 for the result table of kind
        // 17.
        EXPECT_EQ(table->type(), second ? 65827 : 65806);
        EXPECT_EQ(table->cellKind(), second ? 35 : 14);
        // The first version also names 35 as its latest kind, although its own kind stays 14.
        EXPECT_EQ(table->latestCellKind(), 35);
        EXPECT_EQ(table->typeName(), "tempDiffCell");
        // The second version answers to the first one's type as well, so code that asks for 65806
        // finds both; the reverse does not hold.
        for (int type : {65728, 65792, 65794, 65806})
            EXPECT_TRUE(table->isTypeOf(type)) << type;
        EXPECT_EQ(table->isTypeOf(65827), second);
        EXPECT_FALSE(table->isTypeOf(65809));
        EXPECT_NE(dynamic_cast<TempDiffTableConfigUI*>(table->configUI()), nullptr);
        EXPECT_EQ(table->minimumUnitSize(), QSize(6, 6));
        EXPECT_EQ(table->maximumUnitSize(), QSize(64, 255));

        EXPECT_EQ(table->titleText(), QStringLiteral("Judgment criteria"));
        ASSERT_EQ(table->rowCount(), 2);
        ASSERT_EQ(table->columnCount(), 4);
        EXPECT_EQ(rowTexts(table.get(), 0), kLevelNames);
        EXPECT_EQ(table->judgmentTexts(), kLevelNames);
        const QColor levels[] = {kGreen, kBlue, kYellow, kRed};
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(colour(table.get(), 0, column), levels[column]) << column;
        // The second row stays blank until a whole range list arrives; a new table has no
        // boundaries of its own.
        EXPECT_EQ(rowTexts(table.get(), 1), QStringList({"", "", "", ""}));
        EXPECT_TRUE(table->rangeList().isEmpty());
    }
}

TEST(TempDiffTable, BoundariesOneToThreeGiveTheFourRangesAndOnlyAWholeListIsTaken)
{
    Scope scope;
    TempDiffTableItemV2 table(64, 1);
    // Of the five values only those at index 1 to 3 are shown: 5, 10 and 20 split the scale into
    // four levels, while 0.0 and 30.0 appear nowhere in the row.
    table.setRangeList({0.0, 5.0, 10.0, 20.0, 30.0});
    EXPECT_EQ(rowTexts(&table, 1), QStringList({"<5.0", "5.0 - 10.0", "10.0 - 20.0", ">20.0"}));
    table.setRangeList({-3.0, 1.25, 7.75, 12.5, 99.0});
    // The cells round to one decimal, 1.25 to 1.3 and 7.75 to 7.8; the outer values -3.0 and 99.0
    // again leave no trace.
    EXPECT_EQ(rowTexts(&table, 1), QStringList({"<1.3", "1.3 - 7.8", "7.8 - 12.5", ">12.5"}));
    // Fewer values (a panel or a damaged record) leave the row as it was.
    for (const QList<double>& partial : {QList<double>{4.0}, QList<double>{4.0, 8.0, 9.0}, QList<double>{}}) {
        table.setRangeList(partial);
        // The short list is still stored and handed back as it is, so rangeList() and the shown
        // row can differ after such a call.
        EXPECT_EQ(table.rangeList(), partial);
        EXPECT_EQ(rowTexts(&table, 1), QStringList({"<1.3", "1.3 - 7.8", "7.8 - 12.5", ">12.5"}));
    }
    // In the locale's notation.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The list is set again after the locale changed, so that the cells are formatted anew; the
    // decimal comma then appears in each range.
    table.setRangeList({0.0, 5.0, 10.0, 20.5, 30.0});
    EXPECT_EQ(rowTexts(&table, 1), QStringList({"<5,0", "5,0 - 10,0", "10,0 - 20,5", ">20,5"}));
}

TEST(TempDiffTable, JudgmentTextsTitleColoursAndTheirXml)
{
    Scope scope;
    TablePage page;
    auto* table = page.add(new TempDiffTableItemV2(64, 1));
    ReportTemplatePackage package;

    // Three texts are kept but not shown, and not written.
    table->setTitleList({"A", "B", "C"});
    EXPECT_EQ(table->judgmentTexts(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(rowTexts(table, 0), kLevelNames);
    // Six values are one too many, just as three titles are one too few: only lists of exactly
    // five values and four titles are written as elements of their own.
    table->setRangeList({0.0, 5.0, 10.0, 20.0, 30.0, 40.0});
    {
        XmlNode parent(xmlNewNode(nullptr, BAD_CAST "line"));
        xmlNodePtr cell = TempTablesTest::cellElement(table, parent, &package);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(xmlChildText(cell, "type"), "tempDiffCell");
        xmlNodePtr property = findXmlChildElement(cell, "property");
        ASSERT_NE(property, nullptr);
        // The grid itself is still written, so the table keeps its cells even when both lists are
        // left out.
        EXPECT_NE(findXmlChildElement(property, "table"), nullptr);
        EXPECT_EQ(findXmlChildElement(property, "titlelist"), nullptr);
        EXPECT_EQ(findXmlChildElement(property, "listRange"), nullptr);
    }

    // An accented letter and markup characters show that the texts survive UTF-8 conversion and
    // XML escaping on the way out and back.
    table->setTitleList({"Cool \u00e9", "Warm", "Hot & <loud>", "Burning"});
    EXPECT_EQ(rowTexts(table, 0), QStringList({"Cool \u00e9", "Warm", "Hot & <loud>", "Burning"}));
    // The value 1e7 is there for the number format: the XML must spell it out as 10000000.000000
    // and not with an exponent.
    table->setRangeList({-1.5, 5.0, 10.25, 20.0, 1e7});
    // The text colour applies to the title and the range row; the level names keep the colours of
    // their levels, which the checks on columns 0 and 3 of row 0 confirm.
    table->setTextColor(QColor(10, 20, 30));
    EXPECT_EQ(table->titleCell()->textColor(), QColor(10, 20, 30));
    EXPECT_EQ(table->textColor(), QColor(10, 20, 30));
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(colour(table, 1, column), QColor(10, 20, 30)) << column;
    EXPECT_EQ(colour(table, 0, 0), kGreen);
    EXPECT_EQ(colour(table, 0, 3), kRed);

    XmlNode parent(xmlNewNode(nullptr, BAD_CAST "line"));
    xmlNodePtr cell = TempTablesTest::cellElement(table, parent, &package);
    ASSERT_NE(cell, nullptr);
    xmlNodePtr property = findXmlChildElement(cell, "property");
    xmlNodePtr titles = findXmlChildElement(property, "titlelist");
    xmlNodePtr ranges = findXmlChildElement(property, "listRange");
    ASSERT_NE(titles, nullptr);
    ASSERT_NE(ranges, nullptr);
    // The text is compared after reading, so the entities are already resolved; the accented
    // letter comes back as its two UTF-8 bytes.
    EXPECT_EQ(xmlChildText(titles, "c"), "Hot & <loud>");
    EXPECT_EQ(xmlChildText(titles, "a"), "Cool \xc3\xa9");
    EXPECT_EQ(xmlChildText(ranges, "a"), "-1.500000");
    EXPECT_EQ(xmlChildText(ranges, "b"), "5.000000");
    EXPECT_EQ(xmlChildText(ranges, "c"), "10.250000");
    EXPECT_EQ(xmlChildText(ranges, "e"), "10000000.000000");

    // Read back by the kind the type name gives.
    registerReportCells();
    // Both versions write the same type name, and reading resolves it to the newer one, so a table
    // read from XML is of type 65827 whichever version wrote it.
    auto* read = dynamic_cast<TempDiffTableItem*>(createFreeReportCell(cellKindFromTypeName(xmlChildText(cell, "type"))));
    ASSERT_NE(read, nullptr);
    page.add(read);
    EXPECT_EQ(read->type(), 65827);
    // The element still belongs to the "line" node, so reading has to happen while that holder is
    // alive.
    EXPECT_TRUE(read->readXml(cell, &package));
    EXPECT_EQ(read->judgmentTexts(), table->judgmentTexts());
    EXPECT_EQ(rowTexts(read, 0), rowTexts(table, 0));
    EXPECT_EQ(read->rangeList(), QList<double>({-1.5, 5.0, 10.25, 20.0, 1e7}));
    // The row rounds 10.25 to 10.3, while rangeList() above returns the exact 10.25: display and
    // stored boundary are separate.
    EXPECT_EQ(rowTexts(read, 1), QStringList({"<5.0", "5.0 - 10.3", "10.3 - 20.0", ">20.0"}));
}

TEST(TempDiffTable, ATableStoredWithoutItsLevelListKeepsTheNamesOfItsFirstRowWhenWrittenAgain)
{
    Scope scope;
    TablePage page;
    ReportTemplatePackage package;
    registerReportCells();
    const QStringList names{"Fine", "Watch", "Plan", "Now"};
    auto* stored = page.add(new TempDiffTableItemV2(64, 1));
    stored->setTitleList(names);
    XmlNode parent(xmlNewNode(nullptr, BAD_CAST "line"));
    xmlNodePtr cell = TempTablesTest::cellElement(stored, parent, &package);
    ASSERT_NE(cell, nullptr);
    // The same table as a template holds it without the list: its names in its first row only.
    xmlNodePtr titles = findXmlChildElement(findXmlChildElement(cell, "property"), "titlelist");
    ASSERT_NE(titles, nullptr);
    // xmlFreeNode does not detach a node from its parent, so it is unlinked first; otherwise the
    // property element would keep a dangling child.
    xmlUnlinkNode(titles);
    xmlFreeNode(titles);

    auto* read = page.add(static_cast<TempDiffTableItem*>(createFreeReportCell(35)));
    EXPECT_TRUE(read->readXml(cell, &package));
    // With no list in the element, the names come from the grid's first row and must become the
    // judgment texts as well, since the next writing takes its list from those.
    EXPECT_EQ(rowTexts(read, 0), names);
    EXPECT_EQ(read->judgmentTexts(), names);

    // Written and read again, the names stay those the table showed.
    XmlNode again(xmlNewNode(nullptr, BAD_CAST "line"));
    xmlNodePtr rewritten = TempTablesTest::cellElement(read, again, &package);
    ASSERT_NE(rewritten, nullptr);
    auto* reread = page.add(static_cast<TempDiffTableItem*>(createFreeReportCell(35)));
    EXPECT_TRUE(reread->readXml(rewritten, &package));
    EXPECT_EQ(rowTexts(reread, 0), names);
    EXPECT_EQ(reread->judgmentTexts(), names);
}

// Works on the XML a table wrote itself: the contents of the boundary elements are replaced in
// place and the last one is removed, then a second table reads the result.
TEST(TempDiffTable, StoredBoundariesThatAreNoFiniteNumbersReadAsZero)
{
    Scope scope;
    TablePage page;
    auto* table = page.add(new TempDiffTableItemV2(64, 1));
    ReportTemplatePackage package;
    XmlNode parent(xmlNewNode(nullptr, BAD_CAST "line"));
    table->setRangeList({1.0, 2.0, 3.0, 4.0, 5.0});
    xmlNodePtr cell = TempTablesTest::cellElement(table, parent, &package);
    ASSERT_NE(cell, nullptr);
    xmlNodePtr ranges = findXmlChildElement(findXmlChildElement(cell, "property"), "listRange");
    ASSERT_NE(ranges, nullptr);
    const char* values[] = {"nan", "inf", "-inf", "12.5", "x"};
    const char* names[] = {"a", "b", "c", "d", "e"};
    for (int i = 0; i < 5; ++i)
        xmlNodeSetContent(findXmlChildElement(ranges, names[i]), BAD_CAST values[i]);
    // A missing child reads as 0 too.
    xmlNodePtr last = findXmlChildElement(ranges, "e");
    // Detached before it is freed, as the parent element is read again below.
    xmlUnlinkNode(last);
    xmlFreeNode(last);
    auto* read = page.add(new TempDiffTableItemV2(64, 1));
    EXPECT_TRUE(read->readXml(cell, &package));
    EXPECT_EQ(read->rangeList(), QList<double>({0.0, 0.0, 0.0, 12.5, 0.0}));
    // The boundaries in use are 0.0, 0.0 and 12.5, from index 1 to 3. The list counts as whole
    // because it has five values; equal boundaries are not refused.
    EXPECT_EQ(rowTexts(read, 1), QStringList({"<0.0", "0.0 - 0.0", "0.0 - 12.5", ">12.5"}));
}

TEST(TempDiffTable, TheFirstRecordFormKeepsTheLevelNamesAndTheSecondRestoresEditedOnes)
{
    Scope scope;
    TablePage page;
    auto* written = page.add(new TempDiffTableItemV2(40, 1));
    written->setTitleList({"Fine", "Watch", "Plan", "Now"});
    written->setRangeList({1.0, 4.0, 9.0, 16.0, 25.0});
    written->setHAlignment(Qt::AlignRight);
    // The sentinel behind the record is what the reading side checks: readRecordInto returns the
    // number that follows what the cell consumed, so one byte too many or too few shows.
    const QByteArray record = TempTablesTest::recordOf(written);

    registerReportCells();
    // Kind 35 is the second form, which carries the judgment texts between the ranges and the
    // link.
    auto* second = page.add(static_cast<TempDiffTableItem*>(createFreeReportCell(35)));
    QDataStream::Status status = QDataStream::Ok;
    EXPECT_EQ(TempTablesTest::readRecordInto(second, record, &status), kSentinel);
    EXPECT_EQ(status, QDataStream::Ok);
    EXPECT_EQ(second->judgmentTexts(), QStringList({"Fine", "Watch", "Plan", "Now"}));
    EXPECT_EQ(rowTexts(second, 0), QStringList({"Fine", "Watch", "Plan", "Now"}));
    EXPECT_EQ(second->rangeList(), QList<double>({1.0, 4.0, 9.0, 16.0, 25.0}));
    EXPECT_EQ(rowTexts(second, 1), QStringList({"<4.0", "4.0 - 9.0", "9.0 - 16.0", ">16.0"}));
    EXPECT_EQ(second->hAlignment(), int(Qt::AlignRight));
    // The width is part of the record too, so the restored table is as wide as the written one.
    EXPECT_EQ(second->rectInParent().width(), written->rectInParent().width());

    // The first form has no judgment texts.
    DiffRecord first;
    // Without the texts the link follows the five boundaries directly, which is the layout a table
    // of kind 14 reads.
    first.withTexts = false;
    first.ranges = {2.0, 3.0, 6.0, 11.0, 50.0};
    auto* old = page.add(static_cast<TempDiffTableItem*>(createFreeReportCell(14)));
    EXPECT_EQ(old->type(), 65806);
    EXPECT_EQ(TempTablesTest::readRecordInto(old, first.bytes(), &status), kSentinel);
    EXPECT_EQ(status, QDataStream::Ok);
    // With no texts in the record the table keeps the names it was created with, while the
    // boundaries 3, 6 and 11 are taken as usual.
    EXPECT_EQ(old->judgmentTexts(), kLevelNames);
    EXPECT_EQ(rowTexts(old, 0), kLevelNames);
    EXPECT_EQ(rowTexts(old, 1), QStringList({"<3.0", "3.0 - 6.0", "6.0 - 11.0", ">11.0"}));
}

// Two sorts of damage are told apart: a count that is wrong for a table but matches its bytes,
// which is read past, and a count larger than the record, which must fail the stream and leave the
// table untouched.
TEST(TempDiffTable, DamagedRangeAndTextCountsAreConsumedOrRefusedWithinTheRecord)
{
    Scope scope;
    TablePage page;
    for (const bool second : {false, true}) {
        // Three values with their bytes: read to the end, counted as no list.
        DiffRecord three;
        three.withTexts = second;
        // Count and values agree, so the link and the sentinel behind them are still found in
        // their places.
        three.rangeCount = 3;
        three.ranges = {7.0, 8.0, 9.0};
        TempDiffTableItem* table = page.add(second ? new TempDiffTableItemV2(0, 1) : new TempDiffTableItem(0, 1));
        QDataStream::Status status = QDataStream::Ok;
        EXPECT_EQ(TempTablesTest::readRecordInto(table, three.bytes(), &status), kSentinel) << second;
        // A record's list of the wrong length is dropped altogether, unlike one given to
        // setRangeList, which is stored even when it is not shown.
        EXPECT_TRUE(table->rangeList().isEmpty());
        EXPECT_EQ(rowTexts(table, 1), QStringList({"", "", "", ""}));

        // Counts the bytes cannot hold: refused, nothing applied.
        for (const quint32 count : {0x7FFFFFFFu, 0x80000000u, 17u}) {
            DiffRecord hostile;
            hostile.withTexts = second;
            hostile.alignment = 1;
            hostile.rangeCount = count;
            TempDiffTableItem* other = page.add(second ? new TempDiffTableItemV2(0, 1) : new TempDiffTableItem(0, 1));
            // The alignment is the first field of the record, so finding it unchanged shows that
            // nothing is applied before the later counts have been checked.
            const int alignment = other->hAlignment();
            TempTablesTest::readRecordInto(other, hostile.bytes(), &status);
            EXPECT_NE(status, QDataStream::Ok) << count;
            EXPECT_EQ(other->hAlignment(), alignment) << count;
            EXPECT_TRUE(other->rangeList().isEmpty()) << count;
            if (!second)
                continue;
            // Here the ranges are in order and the text count is not. The table is the one that
            // refused the previous record, so it must still be in its first state.
            DiffRecord texts;
            texts.textCount = count;
            texts.alignment = 1;
            TempTablesTest::readRecordInto(other, texts.bytes(), &status);
            EXPECT_NE(status, QDataStream::Ok) << count;
            EXPECT_EQ(other->judgmentTexts(), kLevelNames) << count;
            EXPECT_EQ(other->hAlignment(), alignment) << count;
        }
    }
    // A boundary that is no finite number counts as 0.
    DiffRecord nan;
    nan.ranges = {0.0, std::numeric_limits<double>::quiet_NaN(), 10.0, std::numeric_limits<double>::infinity(), 30.0};
    auto* table = page.add(new TempDiffTableItemV2(0, 1));
    QDataStream::Status status = QDataStream::Ok;
    EXPECT_EQ(TempTablesTest::readRecordInto(table, nan.bytes(), &status), kSentinel);
    // The replaced values stand at index 1 and 3, giving the boundaries 0, 10 and 0. They are
    // shown as they are, falling order included.
    EXPECT_EQ(rowTexts(table, 1), QStringList({"<0.0", "0.0 - 10.0", "10.0 - 0.0", ">0.0"}));
}

// ---------------------------------------------------------------- the result table

TEST(TempResultTable, AnUnlinkedTableShowsItsTitleAndOneEmptyRow)
{
    Scope scope;
    TablePage page;
    auto* table = page.add(new TempResTableItem(32));
    EXPECT_EQ(table->type(), 65809);
    EXPECT_EQ(table->cellKind(), 17);
    // The result table has a single version, so its own kind and the latest one are the same.
    EXPECT_EQ(table->latestCellKind(), 17);
    EXPECT_EQ(table->typeName(), "tempResultCell");
    // The shared base type is accepted, the difference table's type is not, although both tables
    // derive from the same unit table.
    EXPECT_TRUE(table->isTypeOf(65794));
    EXPECT_FALSE(table->isTypeOf(65806));
    EXPECT_NE(dynamic_cast<TempResConfigUI*>(table->configUI()), nullptr);
    EXPECT_EQ(table->titleText(), QStringLiteral("Temperatures"));
    EXPECT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->columnCount(), 2);
    // A rebuild without a picture must leave one empty row, not a table without rows.
    table->rebuildFromPicture();
    EXPECT_EQ(table->rowCount(), 1);
    EXPECT_EQ(rowTexts(table, 0), QStringList({"", ""}));
    // Without a picture the empty row stays, also when a difference table is attached or
    // entries shown before are taken away.
    page.add(new TempDiffTableItemV2(64, 1), 0);
    // Attaching looks up the difference table on the page, so that table has to be placed before
    // this call.
    table->attachTempDiffTable();
    EXPECT_EQ(table->rowCount(), 1);
    table->setDifferenceEntries(differences({1.0f, 2.0f}));
    EXPECT_EQ(table->rowCount(), 2);
    // Clearing takes both rows away and puts the single empty row back.
    table->clearEntries();
    EXPECT_EQ(table->rowCount(), 1);
    EXPECT_EQ(rowTexts(table, 0), QStringList({"", ""}));
}

// A boundary belongs to the level above it. With 5, 10 and 20 in use, 4.9 is green, 5.0 is already
// blue, 12 is yellow, and 20 and 25 are red.
TEST(TempResultTable, DifferencesTakeTheColourOfTheirLevelFromEachBoundaryOn)
{
    Scope scope;
    TablePage page;
    auto* diff = page.add(new TempDiffTableItemV2(64, 1), 0);
    diff->setRangeList({0.0, 5.0, 10.0, 20.0, 30.0});
    auto* table = page.add(new TempResTableItem(32));
    table->setTextColor(QColor(40, 40, 40));
    table->attachTempDiffTable();
    EXPECT_EQ(table->observedTable(), diff);
    // The last value, 19.95, is shown as 20.0 but stays yellow: the level is chosen from the value
    // itself and not from its rounded text.
    table->setDifferenceEntries(differences({4.9f, 5.0f, 12.0f, 20.0f, 25.0f, 19.95f}));
    ASSERT_EQ(table->rowCount(), 6);
    const QColor expected[] = {kGreen, kBlue, kYellow, kRed, kRed, kYellow};
    const char* values[] = {" 4.9\u00b0C", " 5.0\u00b0C", " 12.0\u00b0C", " 20.0\u00b0C", " 25.0\u00b0C", " 20.0\u00b0C"};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(colour(table, row, 1), expected[row]) << row;
        EXPECT_EQ(text(table, row, 1), QString::fromUtf8(values[row])) << row;
        // The first column joins the entry's name and its expression in brackets, so row 0 reads
        // "D(R1.Max - R1.Min)".
        EXPECT_EQ(text(table, row, 0), QStringLiteral("D(R%1.Max - R%1.Min)").arg(row + 1)) << row;
    }
    // New boundaries reach the table through its observer link.
    diff->setRangeList({0.0, 1.0, 2.0, 3.0, 4.0});
    EXPECT_EQ(table->rangeCopy(), QList<double>({0.0, 1.0, 2.0, 3.0, 4.0}));
    // Red now starts at 3, so 4.9 in row 0 turns from green to red without the entries being set
    // again.
    EXPECT_EQ(colour(table, 0, 1), kRed);
    // A difference of another kind keeps its row empty; hidden ones have none.
    ResultEntries entries = differences({0.5f, 2.5f});
    // An entry of kind 7 still counts as visible and takes its row, but both cells stay blank; the
    // hidden third entry adds no row at all.
    entries[2].kind = 7;
    entries.insert(3, difference(3, "Hidden", 1.0f));
    entries[3].visible = false;
    table->setDifferenceEntries(entries);
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(colour(table, 0, 1), kGreen);
    EXPECT_EQ(rowTexts(table, 1), QStringList({"", ""}));
}

// Separates two ways to a level colour: a refresh looks the difference table up on the page, while
// later changes of the boundaries arrive only through an attached link.
TEST(TempResultTable, WithoutADifferenceTableAndOnRuleRowsTheTableTextColourHolds)
{
    Scope scope;
    TablePage page;
    auto* table = page.add(new TempResTableItem(32));
    table->setTextColor(QColor(90, 0, 90));
    table->setDifferenceEntries(differences({25.0f}));
    EXPECT_EQ(colour(table, 0, 1), QColor(90, 0, 90));
    EXPECT_TRUE(table->rangeCopy().isEmpty());

    // A table placed later is found by the next refresh, but not observed.
    auto* diff = page.add(new TempDiffTableItemV2(64, 1), 0);
    diff->setRangeList({0.0, 5.0, 10.0, 20.0, 30.0});
    table->refreshResults();
    EXPECT_EQ(colour(table, 0, 1), kRed);
    EXPECT_EQ(table->observedTable(), nullptr);
    // With these boundaries 25 would be green; the cell stays red because the result table is not
    // observing and has not been refreshed since.
    diff->setRangeList({0.0, 50.0, 60.0, 70.0, 80.0});
    EXPECT_EQ(colour(table, 0, 1), kRed);

    // A rule row in the place of a coloured difference row shows the text colour.
    ResultEntry rule;
    rule.name = QStringLiteral("R1");
    rule.id = 1;
    rule.ruleType = 4;
    rule.visible = true;
    ResultField maximum;
    maximum.key = TempResTableItem::MaximumKey;
    maximum.visible = true;
    maximum.filled = true;
    maximum.value = 36.6f;
    rule.fields.insert(maximum.key, maximum);
    // The difference entries are emptied first, so the rule becomes row 0, the very row that was
    // red before.
    table->setDifferenceEntries(ResultEntries());
    table->setRuleEntries(ResultEntries{{1u, rule}});
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(text(table, 0, 0), QStringLiteral("R1: Maximum"));
    EXPECT_EQ(text(table, 0, 1), QString::fromUtf8(" 36.6\u00b0C"));
    // Colours must be set anew with the rows; a colour left over from the difference row would
    // show here as red.
    EXPECT_EQ(colour(table, 0, 1), QColor(90, 0, 90));
}

// The table stores the value in Celsius and converts it when it writes the row: 36.6 * 1.8 + 32 =
// 97.88, shown as 97.9. The second half checks when that rewriting is held back.
TEST(TempResultTable, AUnitChangeRewritesTheRowsUnlessTheLinkedPictureIsNotCached)
{
    Scope scope;
    TablePage page;
    auto* table = page.add(new TempResTableItem(32));
    ResultEntry rule;
    rule.name = QStringLiteral("R1");
    rule.id = 1;
    rule.ruleType = 4;
    rule.visible = true;
    ResultField maximum;
    maximum.key = TempResTableItem::MaximumKey;
    maximum.visible = true;
    maximum.filled = true;
    maximum.value = 36.6f;
    rule.fields.insert(maximum.key, maximum);
    table->setRuleEntries(ResultEntries{{1u, rule}});
    EXPECT_EQ(text(table, 0, 1), QString::fromUtf8(" 36.6\u00b0C"));
    // The setting changes first and the page is told afterwards, since the rows are formatted with
    // the setting in force.
    InfoTableTest::Settings::setUnits(InternationalSetting::Fahrenheit, InternationalSetting::Metre,
                                      InternationalSetting::SquareMetre);
    page.page.onTempUnitChanged(0, 2);
    EXPECT_EQ(text(table, 0, 1), QString::fromUtf8(" 97.9\u00b0F"));

    // Linked to a picture that is not in the picture cache: the rows wait for it.
    auto* picture = page.add(new RadiometricCellItem(20, 10), 0);
    table->setLinkedCell(picture);
    // These entries are written while Fahrenheit is set, so the row reads 97.9 before the change
    // back to Celsius.
    table->setRuleEntries(ResultEntries{{1u, rule}});
    EXPECT_FALSE(picture->isPictureCached());
    InfoTableTest::Settings::setUnits(InternationalSetting::Celsius, InternationalSetting::Metre,
                                      InternationalSetting::SquareMetre);
    page.page.onTempUnitChanged(2, 0);
    // The Fahrenheit text stays, although the setting is Celsius again: a linked picture that is
    // not cached holds the rewriting back.
    EXPECT_EQ(text(table, 0, 1), QString::fromUtf8(" 97.9\u00b0F"));
}

// ---------------------------------------------------------------- observers

TEST(TempTablesObservers, ADestroyedDifferenceTableLeavesTheResultTablesWorkingAndUnattached)
{
    Scope scope;
    TablePage page;
    auto* diff = page.add(new TempDiffTableItemV2(64, 1), 0);
    diff->setRangeList({0.0, 5.0, 10.0, 20.0, 30.0});
    auto* first = page.add(new TempResTableItem(32));
    auto* second = page.add(new TempResTableItem(32));
    // Two observers on one subject show that its destruction reaches each of them and does not
    // stop after the first.
    for (TempResTableItem* table : {first, second}) {
        table->attachTempDiffTable();
        table->setDifferenceEntries(differences({12.0f}));
        EXPECT_EQ(colour(table, 0, 1), kYellow);
    }
    EXPECT_EQ(diff->ISubject<TempDiffTableItem>::observers().size(), 2u);
    delete diff;
    for (TempResTableItem* table : {first, second}) {
        EXPECT_EQ(table->observedTable(), nullptr);
        EXPECT_TRUE(table->rangeCopy().isEmpty());
        // The yellow goes without any call on the result table: losing the subject drops the
        // copied boundaries and recolours the rows.
        EXPECT_EQ(colour(table, 0, 1), table->tableTextColor());
        // New entries after the loss show that the tables no longer reach for the deleted one
        // while they build rows.
        table->setDifferenceEntries(differences({3.0f, 4.0f}));
        EXPECT_EQ(table->rowCount(), 2);
    }
}

TEST(TempTablesObservers, ADestroyedResultTableLeavesBothItsSubjects)
{
    Scope scope;
    TablePage page;
    auto* picture = page.add(new RadiometricCellItem(20, 10), 0);
    auto* diff = page.add(new TempDiffTableItemV2(32, 1), 0);
    auto* table = page.add(new TempResTableItem(32));
    // The picture may already have observers from being on the page, so the count is taken before
    // linking and compared as a difference.
    const std::size_t pictureObservers = picture->ISubject<RadiometricCellItem>::observers().size();
    table->setLinkedCell(picture);
    table->attachTempDiffTable();
    EXPECT_EQ(picture->ISubject<RadiometricCellItem>::observers().size(), pictureObservers + 1);
    EXPECT_EQ(diff->ISubject<TempDiffTableItem>::observers().size(), 1u);
    // The destructor has to sign off from both subjects, the picture and the difference table; a
    // pointer left in either list would be used by the calls at the end.
    delete table;
    EXPECT_EQ(picture->ISubject<RadiometricCellItem>::observers().size(), pictureObservers);
    EXPECT_TRUE(diff->ISubject<TempDiffTableItem>::observers().empty());
    // Both subjects change and go without reaching the deleted table.
    diff->setRangeList({1.0, 2.0, 3.0, 4.0, 5.0});
    picture->notifyLinkedCells();
}

// Counts the notifications a result table hears from its difference table.
class CountingResultTable : public TempResTableItem
{
public:
    CountingResultTable() : TempResTableItem(32) {}
    // Counts first and then runs the base, so the table behaves as usual. Declaring this overload
    // hides the base's others of the same name, which the using declaration brings back.
    void update(TempDiffTableItem* subject) override
    {
        ++updates;
        TempResTableItem::update(subject);
    }
    using TempResTableItem::update;
    int updates = 0;
};

TEST(TempTablesObservers, AttachingTwiceOrToASecondTableGivesOneNotificationPerChange)
{
    Scope scope;
    TablePage page;
    auto* first = page.add(new TempDiffTableItemV2(32, 1), 0);
    auto* table = page.add(new CountingResultTable);
    // The second call finds the same table and must not register again, or the change below would
    // be counted twice.
    table->attachTempDiffTable();
    table->attachTempDiffTable();
    first->setRangeList({0.0, 5.0, 10.0, 20.0, 30.0});
    EXPECT_EQ(table->updates, 1);
    EXPECT_EQ(first->ISubject<TempDiffTableItem>::observers().size(), 1u);

    // A first-version table placed later is the page's first table: the result table moves.
    auto* older = page.add(new TempDiffTableItem(32, 1), 2);
    EXPECT_EQ(page.page.firstTempDiffTable(), older);
    table->attachTempDiffTable();
    EXPECT_EQ(table->observedTable(), older);
    // Moving to another subject includes leaving the old one, so the observer never has two.
    EXPECT_TRUE(first->ISubject<TempDiffTableItem>::observers().empty());
    first->setRangeList({0.0, 1.0, 2.0, 3.0, 4.0});
    older->setRangeList({0.0, 6.0, 7.0, 8.0, 9.0});
    // The count goes from 1 to 2: the change of the table left behind is not heard, the one of the
    // new subject is.
    EXPECT_EQ(table->updates, 2);
    EXPECT_EQ(table->rangeCopy(), QList<double>({0.0, 6.0, 7.0, 8.0, 9.0}));
}

TEST(TempTablesObservers, ATableEnteringASceneTellsItsObservers)
{
    Scope scope;
    // The page starts outside a scene on purpose; the cells are placed and attached before the
    // scene exists.
    ContentPageItemObj page;
    auto* diff = new TempDiffTableItemV2(32, 1);
    page.lineAt(0)->insertCell(diff);
    auto* table = new CountingResultTable;
    page.lineAt(1)->insertCell(table);
    table->attachTempDiffTable();
    // Attaching alone sends no update, so the counts below come from changes only.
    EXPECT_EQ(table->updates, 0);
    // Off a scene a new list is not announced.
    diff->setRangeList({0.0, 5.0, 10.0, 20.0, 30.0});
    EXPECT_EQ(table->updates, 0);
    QGraphicsScene scene;
    scene.addItem(&page);
    // Entering the scene makes up for the silent change: one notification brings the list that was
    // set before.
    EXPECT_EQ(table->updates, 1);
    EXPECT_EQ(table->rangeCopy(), QList<double>({0.0, 5.0, 10.0, 20.0, 30.0}));
    // The scene was created after the page and so is destroyed first. It deletes the items it
    // still holds, and this page lives on the stack, so it must be taken out here.
    scene.removeItem(&page);
}

// ---------------------------------------------------------------- records

TEST(TempTablesRecords, RecordsOfTheThreeKindsAreReadToTheirLastByteAlsoWithALinkToNoCell)
{
    Scope scope;
    registerReportCells();
    TablePage page;
    auto* picture = page.add(new RadiometricCellItem(20, 10), 0);
    // Kinds 14 and 35 are the two versions of the difference table, 17 is the result table; all
    // three end their record with the link's line and index.
    for (const int kind : {14, 35, 17}) {
        ReportCellItem* written = page.add(createFreeReportCell(kind));
        ASSERT_NE(written, nullptr) << kind;
        static_cast<TableUnitItem*>(written)->setLinkedCell(picture);
        if (kind != 17)
            static_cast<TempDiffTableItem*>(written)->setRangeList({0.0, 2.0, 4.0, 8.0, 16.0});
        QByteArray bytes;
        if (kind == 14) {
            // The first form as it was stored: no judgment texts.
            DiffRecord record;
            record.withTexts = false;
            record.linkLine = 0;
            record.linkIndex = 0;
            bytes = record.bytes();
        } else {
            bytes = TempTablesTest::recordOf(written);
        }
        ReportCellItem* read = page.add(createFreeReportCell(kind));
        QDataStream::Status status = QDataStream::Ok;
        EXPECT_EQ(TempTablesTest::readRecordInto(read, bytes, &status), kSentinel) << kind;
        EXPECT_EQ(status, QDataStream::Ok);
        EXPECT_EQ(static_cast<TableUnitItem*>(read)->linkedCell(), picture) << kind;

        // The same record naming a place without cell, then a cell that is no picture.
        const int linkOffset = bytes.size() - 12;
        for (const auto& place : {std::make_pair(9, 3), std::make_pair(1, 0)}) {
            QByteArray moved = bytes;
            // Opening a byte array for writing only does not empty it, so after the seek just the
            // eight bytes of the link are overwritten and the sentinel stays.
            QDataStream patch(&moved, QIODevice::WriteOnly);
            prepareReportStream(patch);
            patch.device()->seek(linkOffset);
            patch << qint32(place.first) << qint32(place.second);
            ReportCellItem* other = page.add(createFreeReportCell(kind), 3);
            ReportCellTest::WarningLog log;
            // A link that leads nowhere is no damage to the stream: the record is read to its end,
            // the table stays unlinked, and a single warning tells which of the two cases it was.
            EXPECT_EQ(TempTablesTest::readRecordInto(other, moved, &status), kSentinel) << kind;
            EXPECT_EQ(static_cast<TableUnitItem*>(other)->linkedCell(), nullptr) << kind;
            EXPECT_EQ(log.messages(), QStringList(place.first == 9 ? "pReportCellItem is nullptr"
                                                                   : "pRadioMetricCellItem is nullptr"))
                << kind;
        }
    }
}

// Without a page the table has no way to store or resolve a link, so both directions stop before
// the first byte and log a warning.
TEST(TempTablesRecords, AResultTableOffAPageWritesAndReadsNothing)
{
    Scope scope;
    TempResTableItem table(32);
    ReportCellTest::WarningLog log;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        prepareReportStream(out);
        table.serialize(out);
    }
    EXPECT_TRUE(bytes.isEmpty());
    DiffRecord record;
    QDataStream::Status status = QDataStream::Ok;
    // Nothing was consumed, so the number read next is the record's very first field, the
    // alignment.
    EXPECT_EQ(TempTablesTest::readRecordInto(&table, record.bytes(), &status), record.alignment);
    // One warning comes from writing, the other from reading.
    EXPECT_EQ(log.messages().count("pageObj is nullptr"), 2);
}

// The record without its sentinel, as a cell of a page writes it.
QByteArray recordBytes(const DiffRecord& record)
{
    QByteArray bytes = record.bytes();
    // The sentinel is one four-byte number. In a page's stream it would be taken for the start of
    // what follows the cell.
    bytes.chop(4);
    return bytes;
}

// Sends one page through the binary stream and through XML and compares the tables that come back.
// Links are stored as places, so each page that is read must point to its own picture and not to
// the written one.
TEST(TempTablesRecords, APageOfTemperatureTablesKeepsThemThroughItsTwoForms)
{
    Scope scope;
    registerReportCells();
    ContentPageItemObj written;
    auto* picture = new RadiometricCellItem(20, 10);
    written.lineAt(0)->insertCell(picture);
    auto* diff = new TempDiffTableItemV2(64, 1);
    written.lineAt(1)->insertCell(diff);
    diff->setLinkedCell(picture);
    diff->setRangeList({0.5, 3.0, 6.5, 12.0, 40.0});
    diff->setTitleList({"A", "B", "C", "D"});
    auto* results = new TempResTableItem(32);
    written.lineAt(2)->insertCell(results);
    results->setLinkedCell(picture);
    // At this point the second-version table is the only one to attach to; the first-version
    // record is added afterwards.
    results->attachTempDiffTable();
    // A first-form table as old templates hold it.
    DiffRecord first;
    first.withTexts = false;
    first.ranges = {1.0, 2.0, 3.0, 4.0, 5.0};
    // The raw record is written under kind 14, so the stream holds an old table although no such
    // object exists on the written page.
    written.lineAt(3)->insertCell(
        new InfoTableTest::RecordCell(14, recordBytes(first), new ReportCellTest::TestContentEntity));

    const QByteArray stream = InfoTableTest::pageStream(written);
    ContentPageItemObj fromStream;
    {
        QDataStream in(stream);
        ASSERT_TRUE(fromStream.readFromStream(in));
    }
    // The casts to the derived types also prove the versions: kind 35 comes back as the second
    // version, and the record of kind 14 keeps the first.
    auto* readDiff = dynamic_cast<TempDiffTableItemV2*>(fromStream.cellAt(1, 0));
    auto* readResults = dynamic_cast<TempResTableItem*>(fromStream.cellAt(2, 0));
    auto* readFirst = dynamic_cast<TempDiffTableItem*>(fromStream.cellAt(3, 0));
    ASSERT_NE(readDiff, nullptr);
    ASSERT_NE(readResults, nullptr);
    ASSERT_NE(readFirst, nullptr);
    EXPECT_EQ(readFirst->type(), 65806);
    EXPECT_EQ(readDiff->judgmentTexts(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(readDiff->rangeList(), QList<double>({0.5, 3.0, 6.5, 12.0, 40.0}));
    EXPECT_EQ(readFirst->rangeList(), QList<double>({1.0, 2.0, 3.0, 4.0, 5.0}));
    EXPECT_EQ(readDiff->linkedCell(), fromStream.cellAt(0, 0));
    EXPECT_EQ(readResults->linkedCell(), fromStream.cellAt(0, 0));
    // The first table of the first version is the one the result table observes.
    EXPECT_EQ(readResults->observedTable(), readFirst);

    ReportTemplatePackage package;
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(xmlNewDoc(BAD_CAST "1.0"), xmlFreeDoc);
    ASSERT_TRUE(written.toXml(doc.get(), &package));
    xmlChar* dumped = nullptr;
    int size = 0;
    // The library allocates the dump, so it is copied into a byte array and released with xmlFree.
    // Parsing that copy sends the page through real XML text instead of the tree still in memory.
    xmlDocDumpMemory(doc.get(), &dumped, &size);
    const QByteArray xml(reinterpret_cast<const char*>(dumped), size);
    xmlFree(dumped);
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> parsed(parseReportXml(xml, kReportContentXmlCap), xmlFreeDoc);
    ASSERT_TRUE(parsed);
    ContentPageItemObj fromXml;
    // The same package that took part in writing is used for reading, as the page may refer to
    // entries stored in it.
    ASSERT_TRUE(fromXml.fromXml(xmlDocGetRootElement(parsed.get()), &package));
    auto* xmlDiff = dynamic_cast<TempDiffTableItemV2*>(fromXml.cellAt(1, 0));
    ASSERT_NE(xmlDiff, nullptr);
    EXPECT_EQ(xmlDiff->rangeList(), QList<double>({0.5, 3.0, 6.5, 12.0, 40.0}));
    EXPECT_EQ(rowTexts(xmlDiff, 0), QStringList({"A", "B", "C", "D"}));
    auto* xmlResults = dynamic_cast<TempResTableItem*>(fromXml.cellAt(2, 0));
    ASSERT_NE(xmlResults, nullptr);
    EXPECT_EQ(xmlResults->linkedCell(), fromXml.cellAt(0, 0));

    // Damaged forms for the page harnesses: counts the bytes cannot hold, three boundaries,
    // a link to no cell.
    ContentPageItemObj damaged;
    DiffRecord hostile;
    hostile.rangeCount = 0x7FFFFFFF;
    DiffRecord three;
    three.rangeCount = 3;
    three.ranges = {1.0, 2.0, 3.0};
    // A record of kind 14 has no text count, so this number stands where such a table expects the
    // line of its link.
    three.textCount = 0x80000000u;
    DiffRecord nowhere;
    nowhere.linkLine = 9;
    nowhere.linkIndex = 3;
    damaged.lineAt(0)->insertCell(new InfoTableTest::RecordCell(35, recordBytes(hostile), new ReportCellTest::TestContentEntity));
    damaged.lineAt(1)->insertCell(new InfoTableTest::RecordCell(14, recordBytes(three), new ReportCellTest::TestContentEntity));
    damaged.lineAt(2)->insertCell(new InfoTableTest::RecordCell(35, recordBytes(nowhere), new ReportCellTest::TestContentEntity));

    // Reached only when no ASSERT above has failed, as a failed one leaves the test. The damaged
    // page is written out here but not read back.
    TextCellsTest::writeSeed("report_page_stream", "temperature_tables.dat", stream);
    TextCellsTest::writeSeed("report_page_stream", "temperature_tables_damaged.dat", InfoTableTest::pageStream(damaged));
    TextCellsTest::writeSeed("report_page_xml", "temperature_tables.xml", xml);
}

// ---------------------------------------------------------------- shown results on the clipboard

TEST(TempResultTable, ClipboardListsOfShownResultsAreReadUpToTheirLimit)
{
    Scope scope;
    TablePage page;
    auto* table = page.add(new TempResTableItem(32));
    XmlNode property(xmlNewNode(nullptr, BAD_CAST "property"));
    xmlNodePtr link = xmlNewNode(nullptr, BAD_CAST "linkProperty");
    // Appended to the property element, the node is freed together with it by the holder.
    appendXmlChild(property.node, link);
    QString rules;
    QString arithmetic;
    // Far more items than are read. The rules run 0-1, 1-2 up to 4-5 and then 5-1: an id and,
    // behind the dash, the key of the field to show.
    for (int i = 0; i < 100000; ++i) {
        rules += QStringLiteral("%1-%2,").arg(i).arg(i % 5 + 1);
        arithmetic += QStringLiteral("%1,").arg(i);
    }
    appendXmlChild(link, newXmlTextElement("linkRadPicPath", QStringLiteral("/pictures/a.jpg")));
    appendXmlChild(link, newXmlTextElement("linkNorRuleVisible", QStringLiteral("bad,1-2-3,7-9,") + rules));
    appendXmlChild(link, newXmlTextElement("linkAriRuleVisible", QStringLiteral(",") + arithmetic));
    table->readLinkProperty(property.node);
    EXPECT_EQ(table->pictureKey(), QStringLiteral("/pictures/a.jpg"));
    // The first three of the 256 items read are not results, then 253 rules; the rest is left.
    const ResultEntries read = table->ruleEntries();
    // 256 items minus the three invalid ones in front leave 253 rules, with the ids 0 to 252.
    EXPECT_EQ(read.size(), 253);
    EXPECT_TRUE(read.contains(0));
    EXPECT_TRUE(read.contains(252));
    EXPECT_FALSE(read.contains(253));
    // Item "3-4" marks field 4 of rule 3 as visible. It stays unfilled because the list carries no
    // values, only what is to be shown.
    EXPECT_TRUE(read.value(3).fields.value(4).visible);
    EXPECT_FALSE(read.value(3).fields.value(4).filled);
    // The leading comma produces an empty item that uses up one of the 256, so 255 differences
    // remain, with the ids 0 to 254.
    EXPECT_EQ(table->differenceEntries().size(), 255);
    EXPECT_TRUE(table->differenceEntries().value(0).visible);
    EXPECT_FALSE(table->differenceEntries().contains(255));
}

} // namespace TempTablesTests
