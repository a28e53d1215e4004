// The binary records of the information and measurement tables: every stored kind read in its
// own layout up to its last byte (also when its link names no cell), the newest form written
// and read back, and hostile counts refused without touching the cell.
#include "tests/app/ui/ExportReport/infotable_fixture.h"
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"

#include "app/ui/ExportReport/reportCell/arearesitem.h"
#include "app/ui/ExportReport/reportCell/biologyinfoitem.h"
#include "app/ui/ExportReport/reportCell/deviceinfoitem.h"
#include "app/ui/ExportReport/reportCell/expertmeasureitem.h"
#include "app/ui/ExportReport/reportCell/globalmeasureitem.h"
#include "app/ui/ExportReport/reportCell/instrumentinfoitem.h"
#include "app/ui/ExportReport/reportCell/pictureinfoitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tarvik;
using InfoTableTest::Page;
using InfoTableTest::RecordBytes;

namespace {

// Runs the information and measurement tables over hand-built record bytes and over their own
// output. The first suite makes a cell of one kind, puts it on a Page beside a picture cell and
// reads a RecordBytes into it; the qint32 that follows the record shows where the read stopped.
// The second suite writes cells of the newest kinds and compares what reads back. The two single
// tests cover a table that is on no page, and a whole page of older records that is read, written
// and read again.
struct KindCase
{
    int kind;
    RecordBytes::Layout layout;
    // Limit to which a stored row count is clamped: 1000000 becomes 7 for kind 5 and 127 for kind
    // 12.
    int maxRows;
    // Expected type(). For many rows it is 65792 plus the kind (5 gives 65797), but kinds 22, 30,
    // 31 and 34 break that pattern, so a new row needs its type written out.
    int type;
};

// A kind fixes the layout of its record, so each kind has a row of its own even where the class
// type is shared: 12, 22 and 31 all have type 65804 and 127 rows but differ in their field map.
const KindCase kKinds[] = {
    {5, RecordBytes::NoFieldMap, 7, 65797},      {24, RecordBytes::FullFieldMap, 7, 65816},
    {6, RecordBytes::NoFieldMap, 3, 65798},      {21, RecordBytes::Int32FieldMap, 3, 65813},
    {33, RecordBytes::FullFieldMap, 3, 65825},   {36, RecordBytes::FullFieldMap, 4, 65828},
    {30, RecordBytes::NoFieldMap, 1, 65808},     {12, RecordBytes::NoFieldMap, 127, 65804},
    {22, RecordBytes::Int32FieldMap, 127, 65804}, {31, RecordBytes::FullFieldMap, 127, 65804},
    {11, RecordBytes::NoFieldMap, 5, 65803},     {23, RecordBytes::Int32FieldMap, 5, 65815},
    {32, RecordBytes::FullFieldMap, 5, 65824},   {27, RecordBytes::Int32FieldMap, 127, 65819},
    {34, RecordBytes::FullFieldMap, 127, 65819},
};

InfoTableItem* makeCell(int kind)
{
    // The factory creates by registered kind, so registration has to come before the creation
    // below.
    registerReportCells();
    // A created cell that is not an InfoTableItem comes out as null here.
    return dynamic_cast<InfoTableItem*>(createFreeReportCell(kind));
}

class InfoTableRecords : public ::testing::TestWithParam<KindCase>
{
protected:
    InfoTableTest::Settings settings;
    // Facts are looked up by the picture cell's pointer, so a test fills byCell only after its
    // Page exists. The Page is local to the test body and is gone before this member.
    InfoTableTest::PictureData data;
};

TEST_P(InfoTableRecords, AFixtureRecordIsReadToItsLastByteWithOrWithoutItsLinkedCell)
{
    const KindCase c = GetParam();
    Page page;
    data.byCell[page.picture] = InfoTableTest::analysedPicture();
    data.byCell[page.picture].facts.rules.push_back(InfoTableTest::areaRule(3, "A3", 4000000));
    InfoTableItem* cell = page.add(makeCell(c.kind));
    ASSERT_NE(cell, nullptr) << c.kind;
    EXPECT_EQ(cell->cellKind(), c.kind);
    EXPECT_EQ(cell->type(), c.type);

    RecordBytes record;
    record.layout = c.layout;
    record.rows = 1;
    record.entries = {{0, true}, {1, true}};
    QDataStream::Status status = QDataStream::Ok;
    // The return value is the next qint32 after what the cell consumed. It equals the sentinel
    // only if the cell stopped exactly at the end of its record; a field too few or too many
    // shifts it.
    EXPECT_EQ(InfoTableTest::readRecordInto(cell, record.bytes(), &status), RecordBytes::kSentinel) << c.kind;
    EXPECT_EQ(status, QDataStream::Ok);
    EXPECT_EQ(cell->linkedCell(), page.picture) << c.kind;
    EXPECT_EQ(cell->rowCount(), 1) << c.kind;
    // 4 is Qt::AlignHCenter. The test sets no alignment, so this number goes with the default of
    // RecordBytes and changes with it.
    EXPECT_EQ(cell->hAlignment(), 4) << c.kind;

    // A link to no cell: the record is consumed, nothing after the link applied.
    InfoTableItem* other = page.add(makeCell(c.kind));
    const int rowsBefore = other->rowCount();
    const int alignmentBefore = other->hAlignment();
    record.linkLine = 9;
    record.linkIndex = 3;
    // The result has the other parity than rowsBefore (1 gives 2, 2 gives 3), so it can't equal it
    // by accident and hide a row count that was applied.
    record.rows = 3 - rowsBefore % 2; // differs from the cell's rows
    // The log has to exist before the read, because the warning is raised during it.
    ReportCellTest::WarningLog log;
    EXPECT_EQ(InfoTableTest::readRecordInto(other, record.bytes(), &status), RecordBytes::kSentinel) << c.kind;
    EXPECT_TRUE(log.messages().join('\n').contains("pReportCellItem is nullptr")) << c.kind;
    EXPECT_EQ(other->linkedCell(), nullptr);
    EXPECT_EQ(other->rowCount(), rowsBefore) << c.kind;
    EXPECT_EQ(other->hAlignment(), alignmentBefore) << c.kind;
}

TEST_P(InfoTableRecords, HostileCountsAreRefusedAndRowCountsClamped)
{
    const KindCase c = GetParam();
    Page page;
    InfoTableItem* cell = page.add(makeCell(c.kind));
    ASSERT_NE(cell, nullptr);
    if (c.layout != RecordBytes::NoFieldMap) {
        // The hostile count suits the width of the stored field: 2 to the power 60 needs a 64-bit
        // count, while 0x7FFFFFFF is the largest value a qint32 holds.
        const quint64 hostile = c.layout == RecordBytes::FullFieldMap ? (quint64(1) << 60) : 0x7FFFFFFFu;
        // 65 is the small counterpart of the huge count: plausible in size, yet still to be
        // refused. Both passes use the same cell, so the second also shows that the first left it
        // usable.
        for (quint64 count : {hostile, quint64(65)}) {
            const int rowsBefore = cell->rowCount();
            const auto mapBefore = cell->visibleFields();
            RecordBytes record;
            record.layout = c.layout;
            record.linkLine = -1;
            record.linkIndex = -1;
            // One row more than the cell has, so that a row count applied before the refusal would
            // show.
            record.rows = rowsBefore + 1;
            record.count = count;
            // 70 entries are more than the 65 announced, so that read has to fail on the count
            // itself and not because the data ran out.
            for (int key = 0; key < 70; ++key)
                record.entries[key] = false;
            QDataStream::Status status = QDataStream::Ok;
            InfoTableTest::readRecordInto(cell, record.bytes(), &status);
            EXPECT_NE(status, QDataStream::Ok) << c.kind << " " << count;
            // The field count must be checked before anything of the record is applied; rows and
            // field map both stay as they were.
            EXPECT_EQ(cell->rowCount(), rowsBefore) << c.kind << " " << count;
            EXPECT_EQ(cell->visibleFields(), mapBefore) << c.kind << " " << count;
        }
    }
    RecordBytes huge;
    huge.layout = c.layout;
    huge.linkLine = -1;
    huge.linkIndex = -1;
    huge.rows = 1000000;
    QDataStream::Status status = QDataStream::Ok;
    // An excessive row count is no read error, unlike an excessive field count: the record is
    // still consumed up to the sentinel and only the number is clamped.
    EXPECT_EQ(InfoTableTest::readRecordInto(cell, huge.bytes(), &status), RecordBytes::kSentinel);
    EXPECT_EQ(cell->rowCount(), c.maxRows) << c.kind;
}

INSTANTIATE_TEST_SUITE_P(Kinds, InfoTableRecords, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             // GoogleTest wants unique names within a suite, so a kind may stand
                             // only once in kKinds.
                             return "Kind" + std::to_string(info.param.kind);
                         });

struct NewestCase
{
    int kind;
    // Key of the field to hide before writing, or -1 to hide none, as for kind 30, whose record
    // has no field map.
    int hiddenKey;
};

class InfoTableRoundTrip : public ::testing::TestWithParam<NewestCase>
{
protected:
    InfoTableTest::Settings settings;
    InfoTableTest::PictureData data;
};

TEST_P(InfoTableRoundTrip, TheNewestFormReadsBackTheFieldChoiceAndTheRows)
{
    const NewestCase c = GetParam();
    Page page;
    data.byCell[page.picture] = InfoTableTest::analysedPicture();
    data.byCell[page.picture].facts.rules.push_back(InfoTableTest::areaRule(3, "A3", 4000000));
    data.byCell[page.picture].facts.rules.push_back(InfoTableTest::areaRule(4, "A4", 9000000));
    InfoTableItem* written = page.add(makeCell(c.kind));
    written->setLinkedCell(page.picture);
    if (c.hiddenKey >= 0)
        written->setFieldVisible(c.hiddenKey, false);
    // Kind 24 gets a second hidden field, key 12 besides key 3, so its map has to carry more than
    // one change.
    if (c.kind == 24)
        written->setFieldVisible(12, false);
    // Confirms that the case really is a newest form; an older kind would name another kind here.
    EXPECT_EQ(written->latestCellKind(), c.kind);

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        prepareReportStream(out);
        written->serialize(out);
        // serialize writes the record alone, so the test adds the sentinel that readRecordInto
        // hands back.
        out << RecordBytes::kSentinel;
    }
    // The reading cell sits on the same page, because the record stores the link as a place that
    // is looked up there.
    InfoTableItem* read = page.add(makeCell(c.kind));
    QDataStream::Status status = QDataStream::Ok;
    EXPECT_EQ(InfoTableTest::readRecordInto(read, bytes, &status), RecordBytes::kSentinel);
    EXPECT_EQ(read->visibleFields(), written->visibleFields());
    EXPECT_EQ(read->rowCount(), written->rowCount());
    EXPECT_EQ(read->linkedCell(), page.picture);
    // Compares the shown texts too, since equal maps and row counts would not reveal a field shown
    // in the wrong row.
    for (int row = 0; row < written->rowCount(); ++row) {
        for (int column = 0; column < written->columnCount(); ++column)
            EXPECT_EQ(InfoTableTest::text(read, row, column), InfoTableTest::text(written, row, column)) << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, InfoTableRoundTrip,
                         ::testing::Values(NewestCase{24, 3}, NewestCase{33, 0}, NewestCase{36, 1}, NewestCase{30, -1},
                                           NewestCase{31, 1}, NewestCase{32, 2}, NewestCase{34, 0}),
                         [](const ::testing::TestParamInfo<NewestCase>& info) {
                             return "Kind" + std::to_string(info.param.kind);
                         });

TEST(InfoTableRecord, OffAPageNothingIsWrittenAndTheDeviceTableReadsNothing)
{
    InfoTableTest::Settings settings;
    // Never added to a page, which is the condition under test for both writing and reading.
    DeviceInfoItemV2 device(32);
    ReportCellTest::WarningLog log;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepareReportStream(out);
    device.serialize(out);
    // Also shows that prepareReportStream puts no bytes of its own into the stream.
    EXPECT_TRUE(bytes.isEmpty());
    RecordBytes record;
    QDataStream::Status status = QDataStream::Ok;
    // The device table reads nothing: the first qint32 is the alignment.
    EXPECT_EQ(InfoTableTest::readRecordInto(&device, record.bytes(), &status), record.alignment);
    // One warning comes from serialize and one from the read, so the log must span both.
    EXPECT_EQ(log.messages().count("pageObj is nullptr"), 2);
}

TEST(InfoTableRecord, APageOfFirstFormsReadsEachIntoItsClassAndIsWrittenAsTheNewestKinds)
{
    InfoTableTest::Settings settings;
    InfoTableTest::PictureData data;
    registerReportCells();
    // The picture cell's kind, while the factory does not make it yet.
    const bool pictureKind = !isReportCellKindRegistered(RadiometricCellKind);
    if (pictureKind)
        registerReportCellKind(RadiometricCellKind, [] { return new RadiometricCellItem(0, 0); });
    // A shared_ptr made from nullptr with a deleter still runs that deleter, so the kind is
    // unregistered at the end of the test and also when an ASSERT returns early. A unique_ptr
    // would skip its deleter for null.
    std::shared_ptr<void> unregister(nullptr, [pictureKind](void*) {
        if (pictureKind)
            unregisterReportCellKind(RadiometricCellKind);
    });
    ContentPageItemObj written;
    written.lineAt(0)->insertCell(new RadiometricCellItem(20, 10));
    const struct
    {
        int kind;
        RecordBytes::Layout layout;
        // The kind under which the cell is saved again; families meet here, as 6 and 21 both
        // become 33.
        int newest;
    } kinds[] = {{5, RecordBytes::NoFieldMap, 24},  {6, RecordBytes::NoFieldMap, 33},
                 {21, RecordBytes::Int32FieldMap, 33}, {12, RecordBytes::NoFieldMap, 31},
                 {22, RecordBytes::Int32FieldMap, 31}, {11, RecordBytes::NoFieldMap, 32},
                 {23, RecordBytes::Int32FieldMap, 32}, {27, RecordBytes::Int32FieldMap, 34},
                 {30, RecordBytes::NoFieldMap, 30}};
    int line = 1;
    for (const auto& k : kinds) {
        RecordBytes record;
        record.layout = k.layout;
        record.rows = 1;
        // Key 1 is hidden so that the check after reading can tell a stored map from the default
        // one.
        record.entries = {{0, true}, {1, false}, {2, true}};
        // RecordCell puts given bytes under a given kind. Real tables are saved as their newest
        // kind and could not produce these older records.
        written.lineAt(line++)->insertCell(
            new InfoTableTest::RecordCell(k.kind, InfoTableTest::recordOnly(record), new ReportCellTest::TestContentEntity));
    }
    QByteArray bytes = InfoTableTest::pageStream(written);
    ContentPageItemObj read;
    {
        QDataStream in(bytes);
        ASSERT_TRUE(read.readFromStream(in));
    }
    line = 1;
    for (const auto& k : kinds) {
        const QList<ReportCellItem*> cells = read.lineAt(line++)->cellsOfType(-1);
        ASSERT_EQ(cells.size(), 1) << k.kind;
        // Reading keeps the stored kind on the cell; the move to the newest kind happens only when
        // it is written.
        EXPECT_EQ(cells.front()->cellKind(), k.kind);
        EXPECT_EQ(cells.front()->latestCellKind(), k.newest);
        auto* table = dynamic_cast<InfoTableItem*>(cells.front());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->linkedCell(), read.lineAt(0)->cellsOfType(-1).value(0)) << k.kind;
        EXPECT_EQ(table->hAlignment(), 4) << k.kind;
        if (k.layout == RecordBytes::Int32FieldMap)
            EXPECT_FALSE(table->visibleFields()[1]) << k.kind;
    }
    // Written again, every cell is of its family's newest kind and reads back the same.
    bytes = InfoTableTest::pageStream(read);
    ContentPageItemObj again;
    QDataStream in(bytes);
    ASSERT_TRUE(again.readFromStream(in));
    line = 1;
    for (const auto& k : kinds) {
        const QList<ReportCellItem*> cells = again.lineAt(line)->cellsOfType(-1);
        ASSERT_EQ(cells.size(), 1);
        EXPECT_EQ(cells.front()->cellKind(), k.newest);
        EXPECT_EQ(cells.front()->unitSize(), read.lineAt(line)->cellsOfType(-1).front()->unitSize()) << k.kind;
        // Advanced at the end because the line is used twice above, once for each page.
        ++line;
    }
}

} // namespace
