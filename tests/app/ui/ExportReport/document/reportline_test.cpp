// The report line: the line-break marker, insertion with the flow into the following lines
// and its prediction, the free width, the index of a point, and both stored forms of its
// cells (binary and XML), also damaged.
#include "tests/app/ui/ExportReport/document/document_fixture.h"
#include "tests/app/ui/ExportReport/textcells_fixture.h"

#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"

#include <QBuffer>
#include <QGraphicsLayout>
#include <QVector>

#include <gtest/gtest.h>

#include <libxml/tree.h>

#include <memory>

using namespace Tarvik;
using ReportCellTest::ScopedKinds;
using ReportCellTest::TestCell;
using ReportCellTest::WarningLog;
using ReportDocumentTest::PageInScene;
using ReportDocumentTest::unitWidths;

namespace {

TEST(ReportLine, TheLineBreakMarkerEndsEveryLineThatIsNotFull)
{
    // A line holds 64 units. 40 + 24 fills it and hides the marker; 40 + 23 leaves a single unit
    // free and that is enough to show it, as it is in an empty line.
    const struct {
        QList<int> units;
        bool shown;
    } rows[] = {{{40, 24}, false}, {{40, 23}, true}, {{64}, false}, {{}, true}, {{10, 20, 30}, true}};
    for (const auto& row : rows) {
        PageInScene fixture(1);
        ReportLineItemObj* line = fixture.line(0);
        for (int units : row.units)
            fixture.add(0, units);
        line->updateLineBreakPlaceholder();
        LineBreakItem* marker = line->lineBreakPlaceholder();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->isVisibleTo(line), row.shown) << row.units.size();
        // Hidden, the marker is out of the layout and has index -1. Shown, it is the last item,
        // and itemCount counts it along with the cells.
        EXPECT_EQ(line->indexOfCell(marker), row.shown ? line->itemCount() - 1 : -1) << row.units.size();
        // The marker is never one of the line's cells.
        EXPECT_EQ(unitWidths(line), row.units);
        // An empty line holds its marker and is still empty, so itemCount cannot stand in for this
        // question.
        EXPECT_EQ(line->isEmpty(), row.units.isEmpty());
    }
}

TEST(ReportLine, CellsPushedPastSixtyFourUnitsFlowToTheStartOfTheNextLine)
{
    PageInScene fixture(2);
    fixture.add(0, 30);
    TestCell* ten = fixture.add(0, 10);
    fixture.add(1, 12);
    auto* inserted = new TestCell(ReportDocumentTest::kTestKind, 30, 4);
    // Running sums 30, 60 and 70: the 10-unit cell is the first that passes 64.
    ASSERT_TRUE(fixture.line(0)->insertCells({inserted}, 0));
    EXPECT_EQ(unitWidths(fixture.line(0)), (QList<int>{30, 30}));
    EXPECT_EQ(fixture.line(0)->cellAt(0), inserted);
    EXPECT_EQ(unitWidths(fixture.line(1)), (QList<int>{10, 12}));
    // The same object has moved, not a copy, ahead of the 12-unit cell already there. Its line
    // number and place must follow, as they are read from the cell itself.
    EXPECT_EQ(fixture.line(1)->cellAt(0), ten);
    EXPECT_EQ(ten->lineNum(), 1);
    EXPECT_EQ(ten->ordinalNum(), 0);
}

TEST(ReportLine, InsertionMovesEverythingFromTheFirstOverflowWhileThePredictionKeepsWhatStillFits)
{
    PageInScene moved(2);
    moved.add(0, 30);
    TestCell* second = moved.add(0, 30);
    TestCell* four = moved.add(0, 4);
    auto* ten = new TestCell(ReportDocumentTest::kTestKind, 10, 4);
    QList<ReportCellItem*> overflow;
    ASSERT_TRUE(moved.line(0)->insertCellsHere(overflow, 1, {ten}));
    // Running sums are 30, 40 and 70, so the second 30 is the first to pass 64. The 4-unit cell
    // goes with it although 44 would fit, which keeps the cells in their order.
    EXPECT_EQ(overflow, (QList<ReportCellItem*>{second, four}));
    EXPECT_EQ(unitWidths(moved.line(0)), (QList<int>{30, 10}));
    // Out of the layout, still the line's children until placed elsewhere.
    EXPECT_EQ(second->parentItem(), moved.line(0));
    // insertCellsHere only reports what no longer fits and does not place it, so the caller has to
    // put the overflow into another line.
    ASSERT_TRUE(moved.line(1)->insertCells(overflow, 0));

    PageInScene predicted(2);
    for (int units : {30, 30, 4})
        predicted.add(0, units);
    QList<QSize> sizes;
    ASSERT_TRUE(predicted.line(0)->predictOverflow(sizes, 1, {QSize(10, 4)}));
    // 30 + 10 + 4 = 44: the 4-unit cell still fits on its own.
    EXPECT_EQ(sizes, (QList<QSize>{QSize(30, 4)}));
    EXPECT_EQ(unitWidths(predicted.line(0)), (QList<int>{30, 30, 4}));
    // At the end the new sizes from the first that passes 64 leave: 40, 60, 70.
    ASSERT_TRUE(predicted.line(1)->predictOverflow(sizes, -1, {QSize(40, 1), QSize(20, 1), QSize(10, 1), QSize(1, 1)}));
    // The list is replaced, not added to: the 30 of the first call is gone. Among new sizes what
    // follows the overflow leaves too, so the last size goes although 60 + 1 would fit, unlike the
    // 4-unit cell above.
    EXPECT_EQ(sizes, (QList<QSize>{QSize(10, 1), QSize(1, 1)}));
    // An index past the cells and an empty list of sizes are both refused rather than taken as
    // nothing to do.
    EXPECT_FALSE(predicted.line(0)->predictOverflow(sizes, 9, {QSize(1, 1)}));
    EXPECT_FALSE(predicted.line(0)->predictOverflow(sizes, 0, {}));
}

TEST(ReportLine, ThePredictionAppendsOneLineWhenTheFlowRunsPastTheLastLine)
{
    PageInScene fixture(1);
    fixture.add(0, 60);
    auto* cell = new TestCell(ReportDocumentTest::kTestKind, 10, 4);
    // 60 + 10 passes 64 and there is no next line, so the question itself appends one. It is not
    // free of side effects on the page, though the cells stay where they are.
    EXPECT_TRUE(fixture.line(0)->canInsertCells({cell}, -1));
    EXPECT_EQ(fixture.page->lineCount(), 2);
    EXPECT_EQ(unitWidths(fixture.line(0)), QList<int>{60});
    EXPECT_TRUE(fixture.line(1)->isEmpty());
    // Fitting cells append nothing.
    EXPECT_TRUE(fixture.line(1)->canInsertCells({cell}, -1));
    EXPECT_EQ(fixture.page->lineCount(), 2);
    // canInsertCells never took the cell, so it still belongs to the test.
    delete cell;
}

TEST(ReportLine, InsertingOneCellAtAPlaceAnswersWhetherItStayedInTheLine)
{
    PageInScene fixture(2);
    fixture.add(0, 60);
    auto* wide = new TestCell(ReportDocumentTest::kTestKind, 10, 4);
    // -1 means the end of the line: 60 + 10 passes 64, so the cell does not stay and the answer is
    // false.
    EXPECT_FALSE(fixture.line(0)->insertCellAt(-1, wide));
    auto* narrow = new TestCell(ReportDocumentTest::kTestKind, 4, 4);
    EXPECT_TRUE(fixture.line(1)->insertCellAt(0, narrow));
    // The place lies past the end of the line, and the call is refused instead of being moved to
    // the end.
    EXPECT_FALSE(fixture.line(1)->insertCellAt(5, narrow));
    // Inserting a cell a second time moves it: the line ends as 10 and 4, with one entry for the
    // wide cell, now in front.
    EXPECT_TRUE(fixture.line(1)->insertCellAt(0, wide));
    EXPECT_EQ(unitWidths(fixture.line(1)), (QList<int>{10, 4}));
}

TEST(ReportLine, FreeWidthLeavesRoomForTheOtherCellsAndAPaletteBar)
{
    PageInScene alone(1);
    TestCell* cell = alone.add(0, 20);
    // The cell's own 20 units do not count against it: alone it may take the full 64 * 26 = 1664
    // pixels. The height is always 0 here; only the width is meant.
    EXPECT_EQ(alone.line(0)->availableWidthFor(cell), QSize(1664, 0));
    EXPECT_EQ(alone.line(0)->availableWidthAt(0), QSize(1664, 0));
    // Here -1 is not the end of the line, as it is for an insertion, but an invalid place,
    // answered like one past the end.
    EXPECT_EQ(alone.line(0)->availableWidthAt(-1), QSize(-1, -1));
    EXPECT_EQ(alone.line(0)->availableWidthAt(7), QSize(-1, -1));

    PageInScene picture(1);
    auto* radiometric = new RadiometricCellItem(20, 10);
    picture.line(0)->insertCell(radiometric);
    // 1664 - 1586 = 78 pixels stay reserved for the bar, which is 3 units of 26.
    EXPECT_EQ(picture.line(0)->availableWidthFor(radiometric), QSize(1586, 0));

    PageInScene full(1);
    full.add(0, 40);
    TestCell* other = full.add(0, 14);
    full.add(0, 10);
    // The others take 40 + 10 = 50 units, or 1300 pixels, which leaves 364: just the 14 units the
    // cell has now, since the line is full.
    EXPECT_EQ(full.line(0)->availableWidthFor(other), QSize(1664 - 26 * 50, 0));
    TestCell loose(ReportDocumentTest::kTestKind, 8, 4);
    EXPECT_EQ(full.line(0)->availableWidthFor(&loose), QSize(-1, -1));
}

TEST(ReportLine, APointGivesTheIndexOfTheCellItLiesOver)
{
    PageInScene fixture(1);
    fixture.add(0, 10);
    fixture.add(0, 10);
    // Positions are set only when the layout runs, which otherwise waits for an event, so it is
    // forced before points are compared with cells.
    fixture.page->layout()->activate();
    ReportLineItemObj* line = fixture.line(0);
    int index = 99;
    EXPECT_FALSE(line->indexAtPoint(QPointF(-5, 5), &index));
    EXPECT_FALSE(line->indexAtPoint(QPointF(5, line->size().height() + 5), &index));
    // A point outside the line gives false and leaves the caller's index as it was.
    EXPECT_EQ(index, 99);
    // The second cell starts at 260 + 16 (the line's spacing).
    ASSERT_TRUE(line->indexAtPoint(QPointF(277, 5), &index));
    EXPECT_EQ(index, 1);
    // 275 lies in the 16-pixel gap between 260 and 276, which counts for the cell before it, so a
    // point between two cells still has an index.
    ASSERT_TRUE(line->indexAtPoint(QPointF(275, 5), &index));
    EXPECT_EQ(index, 0);
    ASSERT_TRUE(line->indexAtScenePoint(line->mapToScene(QPointF(277, 5)), &index));
    EXPECT_EQ(index, 1);

}

TEST(ReportLine, ThePromptStandsBeforeOrAfterACellAsHighAsIt)
{
    PageInScene fixture(1);
    TestCell* first = fixture.add(0, 10, 7);
    TestCell* second = fixture.add(0, 10, 7);
    PromptItem* prompt = fixture.scene.promptItem();
    // The last argument picks the side. With 1 the prompt lands at 2, behind both cells; with 0,
    // in the second call, it lands at 0, ahead of both.
    fixture.line(0)->insertPromptItem(prompt, 1, 1);
    EXPECT_EQ(fixture.line(0)->indexOfCell(prompt), 2);
    EXPECT_EQ(prompt->rectInParent().height(), second->rectInParent().height());
    fixture.line(0)->insertPromptItem(prompt, 1, 0);
    EXPECT_EQ(fixture.line(0)->indexOfCell(prompt), 0);
    // The prompt is moved, not added again: leaving index 0 it lets the second cell slip from 2
    // back to 1, and then stands behind it at 2.
    fixture.line(0)->insertPromptAfter(prompt, second);
    EXPECT_EQ(fixture.line(0)->indexOfCell(second), 1);
    EXPECT_EQ(fixture.line(0)->indexOfCell(prompt), 2);
    // The prompt is never one of the cells.
    EXPECT_EQ(fixture.line(0)->cellsOfType(-1), (QList<ReportCellItem*>{first, second}));
}

TEST(ReportLine, RemovedCellsBelongToTheCallerAndClearedCellsAreDeleted)
{
    PageInScene fixture(1);
    TestCell* kept = fixture.add(0, 30);
    fixture.add(0, 34);
    fixture.line(0)->setCurrentItem(kept);
    EXPECT_TRUE(kept->isSelected());
    // The caller gets the cell without scene or parent and hidden, and has to delete it; here the
    // unique_ptr does. The line must also forget it as its current item, or that pointer would be
    // left dangling.
    std::unique_ptr<ReportCellItem> taken(fixture.line(0)->removeCell(kept));
    EXPECT_EQ(taken.get(), kept);
    EXPECT_EQ(taken->scene(), nullptr);
    EXPECT_EQ(taken->parentItem(), nullptr);
    EXPECT_FALSE(taken->isVisible());
    EXPECT_EQ(fixture.line(0)->currentItem(), nullptr);
    // 34 units left: the marker is back at the end.
    EXPECT_EQ(fixture.line(0)->indexOfCell(fixture.line(0)->lineBreakPlaceholder()), 1);
    fixture.line(0)->clearCells();
    EXPECT_TRUE(fixture.line(0)->isEmpty());
}

// ---- the binary form ----

QByteArray writtenLine(ReportLineItemObj* line)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepareReportStream(out);
    // The kinds come first and the data after them: a reader has to make the cells from the kinds
    // before there is anything to read the data into. prepareReportStream must be called on both
    // sides so the stream settings agree.
    line->writeCellKinds(out);
    line->writeToStream(out);
    return bytes;
}

struct StoredKinds
{
    // Kinds 24 and 25 make test cells of 8 by 4 and 16 by 6 units while this object lives, so it
    // is declared before the pages that use them.
    StoredKinds()
    {
        EXPECT_TRUE(kinds.add(24, 8, 4, "deviceInfoCell"));
        EXPECT_TRUE(kinds.add(25, 16, 6, "pictureCell"));
    }
    ScopedKinds kinds;
};

TestCell* addKind(ReportLineItemObj* line, int kind, const QSizeF& size, const QString& label)
{
    createReportCell(line, kind);
    // The new cell is taken to be the last in the line, so the line must have room for it. The
    // unchecked cast holds only for kinds registered through StoredKinds.
    auto* cell = static_cast<TestCell*>(line->cellsOfType(-1).last());
    cell->setRectInParent(QRectF(cell->rectInParent().topLeft(), size), true);
    cell->label = label;
    return cell;
}

QStringList describe(const ReportLineItemObj* line)
{
    QStringList texts;
    for (ReportCellItem* cell : line->cellsOfType(-1)) {
        auto* test = static_cast<TestCell*>(cell);
        texts << QStringLiteral("%1 %2x%3 %4")
                     .arg(cell->cellKind())
                     .arg(cell->unitSize().width())
                     .arg(cell->unitSize().height())
                     .arg(test->label);
    }
    return texts;
}

TEST(ReportLineStream, ARoundTripReproducesTheKindsAndData)
{
    StoredKinds kinds;
    PageInScene source(1);
    // Pixel sizes are stored, and units are rounded up from them: 300 / 26 = 11.5 gives 12 and 61
    // / 10 = 6.1 gives 7, so this cell is described as 12x7 below.
    addKind(source.line(0), 25, {300, 61}, QStringLiteral("first"));
    addKind(source.line(0), 24, {100, 35}, QStringLiteral("second"));
    addKind(source.line(0), 25, {52, 20}, QString());
    const QByteArray bytes = writtenLine(source.line(0));

    PageInScene copy(1);
    QDataStream in(bytes);
    prepareReportStream(in);
    ASSERT_TRUE(copy.line(0)->readCellKinds(in));
    copy.line(0)->readFromStream(in);
    EXPECT_EQ(in.status(), QDataStream::Ok);
    // The reader must use up just what was written: a byte too few or too many would shift
    // whatever follows the line in a longer stream.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(describe(copy.line(0)),
              (QStringList{"25 12x7 first", "24 4x4 second", "25 2x2 "}));
    EXPECT_EQ(describe(copy.line(0)), describe(source.line(0)));
}

TEST(ReportLineStream, DataNotOpenedByTheBeginMarkerIsNotRead)
{
    StoredKinds kinds;
    PageInScene source(1);
    addKind(source.line(0), 24, {100, 35}, QStringLiteral("label"));
    QByteArray payload;
    {
        // Only the data is written, without the kinds, so the begin marker is in the first four
        // bytes.
        QDataStream out(&payload, QIODevice::WriteOnly);
        prepareReportStream(out);
        source.line(0)->writeToStream(out);
    }
    // The begin marker replaced by the marker that ends the kinds.
    payload.replace(0, 4, QByteArray::fromHex("80000000"));
    PageInScene copy(1);
    createReportCell(copy.line(0), 24);
    QDataStream in(payload);
    prepareReportStream(in);
    copy.line(0)->readFromStream(in);
    EXPECT_EQ(describe(copy.line(0)), QStringList{"24 8x4 "});
    // Reading stops right after the four marker bytes, and the cell keeps its first size of 8x4
    // and its empty label.
    EXPECT_EQ(in.device()->pos(), 4);
}

TEST(ReportLineStream, AFailingStreamIsReportedAndReadsNothing)
{
    StoredKinds kinds;
    PageInScene line(1);
    createReportCell(line.line(0), 24);
    // The first pass reads the kinds and the second the data, each from a stream without bytes and
    // with a log of its own, so a message of one pass cannot serve the other.
    for (int pass = 0; pass < 2; ++pass) {
        WarningLog log;
        QByteArray empty;
        QDataStream in(empty);
        if (pass == 0)
            EXPECT_FALSE(line.line(0)->readCellKinds(in));
        else
            line.line(0)->readFromStream(in);
        EXPECT_TRUE(log.messages().contains(QStringLiteral(" lineIn stream error"))) << pass;
    }
    // The cell made before the failed reads is still there and unchanged.
    EXPECT_EQ(describe(line.line(0)), QStringList{"24 8x4 "});
}

TEST(ReportLineStream, AKindListMakesAtMostSixtyFourCells)
{
    StoredKinds kinds;
    const struct {
        // The limit is a count, not a width: 64 cells of 8 units make 512 units, far past a line's
        // 64, and still stay in it. Past the limit the answer is false, but the cells made so far
        // remain.
        QVector<qint32> kinds;
        bool read;
        int cells;
    } rows[] = {
        {QVector<qint32>(200, 24), false, 64},
        {QVector<qint32>(64, 24), true, 64},
        // A kind without cell: its payload could not be skipped.
        {{24, 77, 24}, false, 1},
    };
    for (const auto& row : rows) {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            prepareReportStream(out);
            for (qint32 kind : row.kinds)
                out << kind;
            // Closes the list of kinds, as in the form the line writes itself.
            out << qint32(0x80000000);
        }
        PageInScene fixture(1);
        QDataStream in(bytes);
        prepareReportStream(in);
        EXPECT_EQ(fixture.line(0)->readCellKinds(in), row.read) << row.kinds.size();
        EXPECT_EQ(fixture.line(0)->cellsOfType(-1).size(), row.cells) << row.kinds.size();
    }
}

// ---- the XML form ----

using DocPtr = std::unique_ptr<xmlDoc, XmlDocDeleter>;

DocPtr parsed(const QByteArray& xml)
{
    // The returned pointer owns the document and frees it with its nodes, so a node found in it
    // must not be used after it is gone.
    return DocPtr(parseReportXml(xml, kReportContentXmlCap));
}

QByteArray dumped(xmlDocPtr doc)
{
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc, &text, &size, "UTF-8");
    // libxml allocates the text, so the bytes are copied into the array before xmlFree gives the
    // buffer back.
    const QByteArray bytes(reinterpret_cast<const char*>(text), size);
    xmlFree(text);
    return bytes;
}

// The two reading passes over the first Row of the document.
bool readRow(ReportLineItemObj* line, xmlDocPtr doc)
{
    ReportTemplatePackage package;
    xmlNodePtr row = findXmlChildElement(xmlDocGetRootElement(doc), "Row");
    // The first pass makes the cells from their types and the second fills them from the same row.
    // If the first fails, the second is not run.
    return line->createCellsFromXml(row, &package) && line->readCellsXml(row, &package);
}

TEST(ReportLineXml, ARoundTripGivesEqualCells)
{
    StoredKinds kinds;
    PageInScene source(4);
    // The label holds characters that XML must escape; unescaped they would break the element or
    // come back changed.
    addKind(source.line(3), 24, {100, 35}, QStringLiteral("a < b & \"c\""));
    addKind(source.line(3), 25, {300, 61}, QStringLiteral("second"));
    DocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "Page");
    xmlDocSetRootElement(doc.get(), root);
    ReportTemplatePackage package;
    ASSERT_TRUE(source.line(3)->toXml(root, &package));
    EXPECT_FALSE(source.line(3)->toXml(nullptr, &package));
    EXPECT_FALSE(source.line(3)->toXml(root, nullptr));
    xmlNodePtr row = findXmlChildElement(root, "Row");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(xmlChildText(row, "id"), "3");
    EXPECT_EQ(findXmlChildren(row, "Cell").size(), 2u);

    DocPtr again = parsed(dumped(doc.get()));
    ASSERT_TRUE(again);
    PageInScene copy(1);
    ASSERT_TRUE(readRow(copy.line(0), again.get()));
    EXPECT_EQ(describe(copy.line(0)), describe(source.line(3)));
    // describe gives whole units only, in which 300 by 61 and 312 by 70 look alike, so the exact
    // pixel sizes are compared as well.
    EXPECT_EQ(copy.line(0)->cellAt(1)->rectInParent().size(), source.line(3)->cellAt(1)->rectInParent().size());
    // The node belongs to the caller and hangs in no document, so it is freed on its own with
    // xmlFreeNode.
    std::unique_ptr<xmlNode, void (*)(xmlNodePtr)> id(source.line(3)->idXml(), xmlFreeNode);
    EXPECT_EQ(xmlNodeText(id.get()), "3");
}

TEST(ReportLineXml, EveryCellReadsTheElementItWasMadeFrom)
{
    StoredKinds kinds;
    const QByteArray withoutTypes =
        "<Page><Row><id>0</id><Cell><property><label>x</label></property></Cell><Cell/></Row></Page>";
    DocPtr untyped = parsed(withoutTypes);
    ASSERT_TRUE(untyped);
    PageInScene none(1);
    // Cells without a type make no cell, but the reading still succeeds.
    EXPECT_TRUE(readRow(none.line(0), untyped.get()));
    EXPECT_TRUE(none.line(0)->isEmpty());

    const QByteArray between = "<Page><Row><id>0</id>"
                               "<Cell><type>deviceInfoCell</type><property><label>left</label></property></Cell>"
                               "<Cell><type>noSuchCell</type><property><label>unknown</label></property></Cell>"
                               "<Cell><type>pictureCell</type><property><label>right</label></property></Cell>"
                               "</Row></Page>";
    DocPtr mixed = parsed(between);
    ASSERT_TRUE(mixed);
    PageInScene fixture(1);
    ASSERT_TRUE(readRow(fixture.line(0), mixed.get()));
    // The unknown type makes no cell, so there are two cells for three elements. Pairing them by
    // position would give the second cell the label "unknown"; it has to skip that element and get
    // "right".
    EXPECT_EQ(describe(fixture.line(0)), (QStringList{"24 8x4 left", "25 16x6 right"}));
    EXPECT_EQ(ReportLineItemObj::cellKindOfXml(nullptr), 0);

    ReportTemplatePackage package;
    EXPECT_FALSE(fixture.line(0)->createCellsFromXml(nullptr, &package));
    EXPECT_FALSE(fixture.line(0)->readCellsXml(nullptr, &package));
}

// ---- the program's own kinds, and the seeds of the line harness ----

QByteArray rowXml(ReportLineItemObj* line)
{
    DocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "Page");
    xmlDocSetRootElement(doc.get(), root);
    ReportTemplatePackage package;
    EXPECT_TRUE(line->toXml(root, &package));
    xmlBufferPtr buffer = xmlBufferCreate();
    // Only the Row element is dumped, without the page around it, so Row is the root when these
    // bytes are parsed again.
    xmlNodeDump(buffer, doc.get(), findXmlChildElement(root, "Row"), 0, 0);
    // The bytes are copied first, since xmlBufferContent points into the buffer freed on the next
    // line.
    const QByteArray bytes(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return bytes;
}

QList<int> kindsOf(const ReportLineItemObj* line)
{
    QList<int> kinds;
    for (const ReportCellItem* cell : line->cellsOfType(-1))
        kinds << cell->latestCellKind();
    return kinds;
}

TEST(ReportLineSeeds, ALineOfTheProgramsCellsComesBackInBothForms)
{
    registerReportCells();
    const QList<int> made = {37, 26, 38, 3};
    PageInScene source(1);
    for (int kind : made)
        createReportCell(source.line(0), kind);
    // The cells must stand in the line in the order they were made, as both forms are compared
    // with this same list.
    ASSERT_EQ(kindsOf(source.line(0)), made);
    const QByteArray binary = writtenLine(source.line(0));
    const QByteArray xml = rowXml(source.line(0));

    PageInScene fromBinary(1);
    QDataStream in(binary);
    prepareReportStream(in);
    ASSERT_TRUE(fromBinary.line(0)->readCellKinds(in));
    fromBinary.line(0)->readFromStream(in);
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_EQ(kindsOf(fromBinary.line(0)), made);

    DocPtr doc = parsed(xml);
    ASSERT_TRUE(doc);
    PageInScene fromXml(1);
    ReportTemplatePackage package;
    // The root is passed directly because rowXml wrote the Row alone; readRow would look for a Row
    // below it.
    ASSERT_TRUE(fromXml.line(0)->createCellsFromXml(xmlDocGetRootElement(doc.get()), &package));
    fromXml.line(0)->readCellsXml(xmlDocGetRootElement(doc.get()), &package);
    EXPECT_EQ(kindsOf(fromXml.line(0)), made);

    // The harness reads an even first byte as the binary form, an odd one as a row.
    TextCellsTest::writeSeed("report_line", "binary_line.bin", QByteArray(1, '\0') + binary);
    TextCellsTest::writeSeed("report_line", "xml_row.bin", QByteArray(1, '\1') + xml);
    QByteArray manyKinds(1, '\0');
    {
        // Append writes behind the byte that names the form; starting at position 0 would
        // overwrite it.
        QDataStream out(&manyKinds, QIODevice::Append);
        prepareReportStream(out);
        // Without custom tables: many of them in one line lay each other out again and again.
        const QList<int> light = {37, 26, 3};
        // 70 kinds pass the limit of 64 cells, so this seed leads the reader into the refusal. The
        // three kinds simply take turns: 37, 26, 3, 37 and so on.
        for (int i = 0; i < 70; ++i)
            out << qint32(light.at(i % light.size()));
        out << qint32(0x80000000);
    }
    TextCellsTest::writeSeed("report_line", "seventy_kinds.bin", manyKinds);
    QByteArray mixed = xml;
    // The row keeps its shape and only the type name becomes an unknown one, so the second pass
    // has an element without a cell to step over.
    mixed.replace("<type>noteCell</type>", "<type>noSuchCell</type>");
    TextCellsTest::writeSeed("report_line", "xml_unknown_type.bin", QByteArray(1, '\1') + mixed);
}

} // namespace
