// The report page base: its lines and their numbers, removed lines, the cell queries, the
// insertion with the page growing until every cell has a place, removal with the main picture
// rule, the current cell, unit changes and the page's size.
#include "tests/app/ui/ExportReport/document/document_fixture.h"

#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "tests/fixtures/posted_waits.h"

#include <QGraphicsView>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using namespace Tarvik;
using ReportCellTest::TestCell;
using ReportDocumentTest::PageInScene;
using ReportDocumentTest::unitWidths;

namespace {

// Reads the numbers in the order of lines(), so a comparison with 0, 1, 2 also proves that a
// line's number equals its position on the page.
QList<int> lineNumbers(const ReportPageItemObj* page)
{
    QList<int> numbers;
    for (const ReportLineItemObj* line : page->lines())
        numbers << line->lineNumber();
    return numbers;
}

TEST(ReportPage, InsertedAndRemovedLinesAreRenumberedAndTheLastLineStays)
{
    PageInScene fixture(3);
    ReportLineItemObj* first = fixture.line(0);
    // Inserting at 0 pushes the line that was there to position 1 and makes the page four lines
    // long.
    ReportLineItemObj* added = fixture.page->insertLine(0);
    EXPECT_EQ(fixture.page->lineAt(0), added);
    EXPECT_EQ(fixture.page->lineAt(1), first);
    EXPECT_EQ(lineNumbers(fixture.page.get()), (QList<int>{0, 1, 2, 3}));

    // A QPointer, since the line is destroyed later in this test: a plain pointer would dangle,
    // while this one turns null and can be waited on.
    QPointer<ReportLineItemObj> removed = fixture.line(1);
    // Made current before its removal, so the null checked below shows that the page let go of it.
    fixture.page->setCurrentLine(removed);
    ASSERT_TRUE(fixture.page->removeLine(1));
    EXPECT_EQ(lineNumbers(fixture.page.get()), (QList<int>{0, 1, 2}));
    EXPECT_FALSE(fixture.page->lines().contains(removed.data()));
    EXPECT_EQ(fixture.page->currentLine(), nullptr);
    // The line can still be asked for its scene here because its destruction is deferred. It has
    // left the scene at once, though.
    EXPECT_EQ(removed->scene(), nullptr);
    // Destroyed once the events run, never leaked.
    EXPECT_TRUE(PostedWaits::waitFor([&removed] { return removed.isNull(); }));
    EXPECT_FALSE(fixture.page->removeLine(7));

    // A page keeps at least one line: removing the only one is refused and the count stays 1.
    PageInScene single(1);
    EXPECT_FALSE(single.page->removeLine(0));
    EXPECT_EQ(single.page->lineCount(), 1);
    // The lines stay on top of the trailing stretch.
    ReportLineItemObj* appended = single.page->appendLine();
    EXPECT_EQ(single.page->lineAt(1), appended);
    EXPECT_EQ(appended->lineNumber(), 1);
}

TEST(ReportPage, QueriesAnswerNullForMissingLinesAndCells)
{
    PageInScene fixture(2);
    TestCell* a = fixture.add(0, 10);
    TestCell* b = fixture.add(0, 10);
    TestCell* c = fixture.add(1, 10);
    EXPECT_EQ(fixture.page->cellAt(5, 0), nullptr);
    EXPECT_EQ(fixture.page->cellAt(0, 3), nullptr);
    EXPECT_EQ(fixture.page->cellAt(0, 1), b);
    // The type -1 matches cells of any type. The result runs line by line, and by position within
    // a line.
    EXPECT_EQ(fixture.page->cellsOfType(-1), (QList<ReportCellItem*>{a, b, c}));
    EXPECT_TRUE(fixture.page->cellsOfType(RadiometricCellItem::Type).isEmpty());
    EXPECT_EQ(cellLineNum(c), 1);
    EXPECT_EQ(cellOrdinalNum(b), 1);
    EXPECT_EQ(cellLineNum(nullptr), -1);
    EXPECT_EQ(fixture.page->lineContaining(c), fixture.line(1));
    EXPECT_EQ(fixture.page->cellContaining(b), b);
    // A sub-item of a cell (one of its handles) maps to the cell.
    ASSERT_FALSE(b->childItems().isEmpty());
    EXPECT_EQ(fixture.page->cellContaining(b->childItems().first()), b);
    // The page itself lies in none of its lines, so the answer is null.
    EXPECT_EQ(fixture.page->lineContaining(fixture.page.get()), nullptr);
    // This cell was never put on the page, so it is neither found nor taken.
    TestCell loose(ReportDocumentTest::kTestKind, 4, 4);
    EXPECT_EQ(fixture.page->cellContaining(&loose), nullptr);
    EXPECT_EQ(fixture.page->takeCell(&loose), nullptr);

    // Selected in the order b, a, c, so the expected a, b, c can only come from the cells' places
    // on the page, not from the order of selection.
    b->setSelected(true);
    a->setSelected(true);
    c->setSelected(true);
    EXPECT_EQ(fixture.page->selectedCellsInOrder(), (QList<ReportCellItem*>{a, b, c}));

    // Making a cell current also makes its line current. Clearing the current cell, further down,
    // leaves the selection alone, so the two must not be treated as one state.
    fixture.page->setCurrentCell(c);
    EXPECT_EQ(fixture.page->currentLine(), fixture.line(1));
    EXPECT_EQ(fixture.page->currentCell(), c);
    fixture.page->setCurrentCell(nullptr);
    EXPECT_EQ(fixture.page->currentCell(), nullptr);
    EXPECT_TRUE(c->isSelected());
}

TEST(ReportPage, InsertedCellsAllFindAPlaceWhileThePageGrows)
{
    PageInScene fixture(1);
    QList<ReportCellItem*> cells;
    for (int i = 0; i < 3; ++i)
        cells << new TestCell(ReportDocumentTest::kTestKind, 40, 4);
    // The arguments after the cells are the position, -1 for the end, and the line. Two cells of
    // width 40 don't fit on one line, so the page has to add two lines to the one it starts with
    // to place all three, in their given order.
    ASSERT_TRUE(fixture.page->insertCells(cells, -1, 0));
    EXPECT_EQ(fixture.page->lineCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fixture.page->cellAt(i, 0), cells.at(i)) << i;
        EXPECT_EQ(cells.at(i)->lineNum(), i) << i;
    }
    // The current line when no line is named; none, or no cells, is refused.
    EXPECT_FALSE(fixture.page->insertCells({}, -1, 0));
    auto* more = new TestCell(ReportDocumentTest::kTestKind, 20, 4);
    EXPECT_FALSE(fixture.page->canInsertCell(more, -1, -1));
    fixture.page->setCurrentLine(fixture.line(2));
    ASSERT_TRUE(fixture.page->insertCell(more, 0, -1));
    // Position 0 puts the new cell of 20 before the 40 that was there. The line break placeholder
    // moves behind both, to index 2, though it isn't among the widths.
    EXPECT_EQ(unitWidths(fixture.line(2)), (QList<int>{20, 40}));
    EXPECT_EQ(fixture.line(2)->indexOfCell(fixture.line(2)->lineBreakPlaceholder()), 2);
}

TEST(ReportPage, RemovingTheMainPictureCellPromotesTheFirstPictureLeft)
{
    PageInScene fixture(3);
    auto* first = new RadiometricCellItem(20, 10);
    auto* second = new RadiometricCellItem(20, 10);
    auto* third = new RadiometricCellItem(20, 10);
    // The second picture goes in before the first, so the order of radiometricCells() below must
    // follow the lines and not the time of insertion.
    fixture.line(1)->insertCell(second);
    fixture.line(0)->insertCell(first);
    fixture.line(2)->insertCell(third);
    TestCell* plain = fixture.add(0, 8);
    fixture.page->setMainPictureCell(second);
    EXPECT_EQ(fixture.page->radiometricCells(), (QList<RadiometricCellItem*>{first, second, third}));

    // Removing a cell that isn't the main picture leaves the main picture unchanged.
    fixture.page->removeCells({plain});
    EXPECT_EQ(fixture.page->mainPictureCell(), second);
    // The main picture and the first picture go in one call. The replacement has to be chosen
    // among the cells that remain: first would come earlier on the page, but it is leaving too, so
    // third is promoted.
    fixture.page->removeCells({second, first});
    EXPECT_EQ(fixture.page->mainPictureCell(), third);
    // With no picture left there is nothing to promote and the main picture is null.
    fixture.page->removeCells({third});
    EXPECT_EQ(fixture.page->mainPictureCell(), nullptr);
    EXPECT_TRUE(fixture.page->cellsOfType(-1).isEmpty());

    // A removed line takes no main picture cell with it.
    auto* kept = new RadiometricCellItem(20, 10);
    auto* going = new RadiometricCellItem(20, 10);
    fixture.line(0)->insertCell(kept);
    fixture.line(1)->insertCell(going);
    fixture.page->setMainPictureCell(going);
    ASSERT_TRUE(fixture.page->removeLine(1));
    EXPECT_EQ(fixture.page->mainPictureCell(), kept);
    fixture.page->clearAllLines();
    EXPECT_EQ(fixture.page->mainPictureCell(), nullptr);
    EXPECT_TRUE(fixture.page->cellsOfType(-1).isEmpty());
}

TEST(ReportPage, ALineClearedOfTheMainPictureCellPassesItToTheFirstPictureLeft)
{
    PageInScene fixture(3);
    auto* kept = new RadiometricCellItem(20, 10);
    auto* going = new RadiometricCellItem(20, 10);
    fixture.line(0)->insertCell(kept);
    fixture.line(2)->insertCell(going);
    // A cell that isn't a picture shares the line, so clearing covers a mixed line.
    fixture.add(2, 8);
    fixture.page->setMainPictureCell(going);

    // Another line's cells leave the main picture where it is.
    fixture.line(1)->clearCells();
    EXPECT_EQ(fixture.page->mainPictureCell(), going);
    fixture.line(2)->clearCells();
    EXPECT_EQ(fixture.page->mainPictureCell(), kept);
    // The line that held it can go afterwards (its removal looks at the main picture).
    ASSERT_TRUE(fixture.page->removeLine(2));
    EXPECT_EQ(fixture.page->mainPictureCell(), kept);
    fixture.line(0)->clearCells();
    EXPECT_EQ(fixture.page->mainPictureCell(), nullptr);
    EXPECT_TRUE(fixture.page->cellsOfType(-1).isEmpty());
}

TEST(ReportPage, TakenCellsBelongToTheCallerAndDeletedOnesGo)
{
    PageInScene fixture(1);
    TestCell* a = fixture.add(0, 10);
    fixture.add(0, 10);
    // The caller owns a taken cell, hence the unique_ptr. The cell no longer names a line.
    std::unique_ptr<ReportCellItem> taken(fixture.page->takeCellAt(0, 0));
    EXPECT_EQ(taken.get(), a);
    EXPECT_EQ(taken->lineItem(), nullptr);
    // Taking the first cell moved the other one up to position 0, so this deletes the second cell
    // added.
    fixture.page->deleteCellAt(0, 0);
    EXPECT_TRUE(fixture.page->cellsOfType(-1).isEmpty());
    // The line's own marker is never handed out.
    fixture.line(0)->updateLineBreakPlaceholder();
    EXPECT_EQ(fixture.page->takeCellAt(0, 0), nullptr);
}

// Counts the unit changes it hears.
class UnitCell : public TestCell
{
public:
    UnitCell() : TestCell(ReportDocumentTest::kTestKind, 8, 4) {}
    // Writes the old unit and then the new one: a change from 0 to 1 is heard as "t01". Swapped
    // arguments would show up as "t10".
    void tempUnitChanged(int previous, int current) override { heard << QStringLiteral("t%1%2").arg(previous).arg(current); }
    void lengthUnitChanged(int previous, int current) override { heard << QStringLiteral("d%1%2").arg(previous).arg(current); }
    QStringList heard;
};

TEST(ReportPage, UnitChangesReachEveryCellAndTheMinimumIsASheet)
{
    PageInScene fixture(2);
    auto* first = new UnitCell;
    auto* second = new UnitCell;
    fixture.line(0)->insertCell(first);
    fixture.line(1)->insertCell(second);
    fixture.page->onTempUnitChanged(0, 1);
    fixture.page->onDistUnitChanged(1, 0);
    EXPECT_EQ(first->heard, (QStringList{"t01", "d10"}));
    EXPECT_EQ(second->heard, (QStringList{"t01", "d10"}));

    EXPECT_EQ(fixture.page->sizeHint(Qt::MinimumSize), QSizeF(2100, 2970));
    // Forty more cells must not raise the minimum size, which stays at one sheet however much the
    // page holds.
    for (int i = 0; i < 40; ++i)
        fixture.add(1, 64, 20);
    EXPECT_EQ(fixture.page->sizeHint(Qt::MinimumSize), QSizeF(2100, 2970));
    EXPECT_EQ(fixture.page->type(), 66080);
}

TEST(ReportPage, OnlyAReportViewFitsThePage)
{
    PageInScene fixture(1);
    int asked = 0;
    // The fitter is shared by all pages and captures a local variable by reference, so it has to
    // be taken out again before this test returns.
    ReportPageItemObj::setPageFitter([&asked](ReportPageItemObj*) {
        ++asked;
        return QRectF(0, 0, 2100, 3333);
    });
    // In a scene without view the fitter is not asked.
    fixture.page->updateGeometry();
    EXPECT_EQ(asked, 0);
    QGraphicsView view(&fixture.scene);
    fixture.page->updateGeometry();
    // At least once, as creating the view and updating the geometry may ask more than one time.
    // The page then takes over the rectangle the fitter returned.
    EXPECT_GE(asked, 1);
    EXPECT_EQ(fixture.page->geometry(), QRectF(0, 0, 2100, 3333));
    ReportPageItemObj::setPageFitter(nullptr);
}

} // namespace
