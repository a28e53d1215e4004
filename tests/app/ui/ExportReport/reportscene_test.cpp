// The report scene: the current cell kept in step with the selection, page switching, a shown
// page deleted, the selected cells and the prompt.
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"

#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "app/ui/ExportReport/reportscene.h"

#include <QGraphicsRectItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace Tarvik;
using ReportCellTest::TestCell;

namespace {

struct ShownPage
{
    ShownPage()
    {
        first = new TestCell(5, 8, 8);
        second = new TestCell(5, 8, 8);
        page->lineAt(0)->insertCell(first);
        page->lineAt(1)->insertCell(second);
        child = new QGraphicsRectItem(0, 0, 5, 5, second);
        // Without this flag Qt ignores setSelected on a plain rectangle, and the tests that select
        // the child would select nothing.
        child->setFlag(QGraphicsItem::ItemIsSelectable, true);
        scene.setCurrentPage(page.get());
    }
    ~ShownPage() { scene.setCurrentPage(nullptr); }

    // currentCellChanged carries the new current cell at index 0 and the previous one at index 1;
    // either is null when there is none.
    ReportCellItem* cellOf(const QList<QVariant>& signal, int index) const
    {
        return signal.at(index).value<ReportCellItem*>();
    }

    // Members are destroyed in reverse order, so the page goes before the scene. This order has to
    // stay: a QGraphicsScene deletes the items it still holds, and the unique_ptr would then
    // delete the page a second time.
    ReportScene scene;
    std::unique_ptr<ContentPageItemObj> page = std::make_unique<ContentPageItemObj>();
    TestCell* first = nullptr;
    TestCell* second = nullptr;
    QGraphicsRectItem* child = nullptr;
};

} // namespace

// The macro specialises a Qt template and must stand at global scope, which is why the unnamed
// namespace is closed before it and reopened after it.
Q_DECLARE_METATYPE(Tarvik::ReportCellItem*)

namespace {

TEST(ReportScene, SelectingAChildOfACellMakesTheCellCurrentWithOneSignal)
{
    qRegisterMetaType<ReportCellItem*>("Tarvik::ReportCellItem*");
    ShownPage shown;
    QSignalSpy spy(&shown.scene, &ReportScene::currentCellChanged);
    shown.first->setSelected(true);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(shown.cellOf(spy.at(0), 0), shown.first);
    EXPECT_EQ(shown.cellOf(spy.at(0), 1), nullptr);

    shown.scene.clearSelection();
    spy.clear();
    shown.child->setSelected(true);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(shown.cellOf(spy.at(0), 0), shown.second);
    EXPECT_EQ(shown.scene.currentCell(), shown.second);
    EXPECT_EQ(shown.page->currentLine(), shown.page->lineAt(1));
    // The scene also selects the cell itself, which changes the selection once more, yet there is
    // still just one signal.
    EXPECT_TRUE(shown.second->isSelected());
}

TEST(ReportScene, ClearingTheSelectionTwiceSignalsOnce)
{
    ShownPage shown;
    shown.first->setSelected(true);
    QSignalSpy spy(&shown.scene, &ReportScene::currentCellChanged);
    shown.scene.clearSelection();
    shown.scene.clearSelection();
    // Qt emits no selectionChanged when nothing was selected, so the second clear above does not
    // reach the slot that way; this direct call makes it run with no selection and no current
    // cell.
    shown.scene.onSelectionChanged();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(shown.cellOf(spy.at(0), 0), nullptr);
    EXPECT_EQ(shown.cellOf(spy.at(0), 1), shown.first);
    EXPECT_EQ(shown.page->lineAt(0)->currentCell(), nullptr);
}

TEST(ReportScene, AnItemInNoLineClearsTheCurrentCell)
{
    ShownPage shown;
    auto* loose = new QGraphicsRectItem(0, 0, 10, 10);
    loose->setFlag(QGraphicsItem::ItemIsSelectable, true);
    shown.scene.addItem(loose);
    QSignalSpy spy(&shown.scene, &ReportScene::currentCellChanged);
    loose->setSelected(true);   // no cell was current: nothing
    EXPECT_EQ(spy.count(), 0);

    // The first cell current, then only the loose item selected.
    shown.scene.blockSignals(true);
    shown.scene.setCurrentCell(shown.first);
    shown.first->setSelected(false);
    shown.scene.blockSignals(false);
    ASSERT_EQ(shown.scene.currentCell(), shown.first);
    shown.scene.onSelectionChanged();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(shown.cellOf(spy.at(0), 0), nullptr);
    EXPECT_EQ(shown.cellOf(spy.at(0), 1), shown.first);
    EXPECT_EQ(shown.scene.currentCell(), nullptr);
    shown.scene.removeItem(loose);
    delete loose;
}

TEST(ReportScene, PagesAreSwitchedButTheShownPageIsLeftAlone)
{
    ShownPage shown;
    shown.page->setPos(5, 7);
    shown.scene.setCurrentPage(shown.page.get());
    // A page newly shown is placed at (0, 0), as the other page below is, so the kept (5, 7) tells
    // that showing the same page again does not move it.
    EXPECT_EQ(shown.page->pos(), QPointF(5, 7));
    EXPECT_EQ(shown.page->scene(), &shown.scene);

    ContentPageItemObj other;
    auto* elsewhere = new TestCell(5, 8, 8);
    other.lineAt(2)->insertCell(elsewhere);
    shown.scene.setCurrentCell(elsewhere);
    EXPECT_EQ(shown.scene.currentPage(), &other);
    EXPECT_EQ(other.scene(), &shown.scene);
    EXPECT_EQ(other.pos(), QPointF(0, 0));
    EXPECT_EQ(other.currentLine(), other.lineAt(2));
    EXPECT_EQ(shown.page->scene(), nullptr);
    EXPECT_FALSE(shown.page->isVisible());
    // The other page ends before the fixture does, so the fixture's page is shown again first.
    shown.scene.setCurrentPage(shown.page.get());
}

TEST(ReportScene, SelectedCellsLeaveOutOtherItems)
{
    ShownPage shown;
    shown.first->setSelected(true);
    shown.child->setSelected(true);
    shown.second->setSelected(true);
    const QList<QGraphicsItem*> cells = shown.scene.selectedCells();
    EXPECT_EQ(cells.size(), 2);
    EXPECT_TRUE(cells.contains(shown.first));
    EXPECT_TRUE(cells.contains(shown.second));
    EXPECT_FALSE(cells.contains(shown.child));
    const QList<ReportCellItem*> ordered = shown.page->selectedCellsInOrder();
    ASSERT_EQ(ordered.size(), 2);
    EXPECT_EQ(ordered.at(0), shown.first);
    EXPECT_EQ(ordered.at(1), shown.second);
}

TEST(ReportScene, ThePromptIsMadeAgainAfterItWasDeleted)
{
    ShownPage shown;
    PromptItem* prompt = shown.scene.promptItem();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(shown.scene.promptItem(), prompt);
    shown.page->lineAt(0)->insertPromptItem(prompt, 0, 1);
    EXPECT_EQ(shown.page->lineAt(0)->itemCount(), 2);
    EXPECT_EQ(prompt->rectInParent().height(), shown.first->rectInParent().height());
    // The prompt counts as an item of the line but not as a cell, so the two counts are 2 and 1.
    EXPECT_EQ(shown.page->lineAt(0)->cellsOfType(-1).size(), 1);
    shown.scene.deletePromptItem();
    // existingPromptItem only looks, while promptItem makes a new prompt when there is none, so
    // absence can be checked only with the former.
    EXPECT_EQ(shown.scene.existingPromptItem(), nullptr);
    EXPECT_EQ(shown.page->lineAt(0)->itemCount(), 1);
    shown.scene.deletePromptItem();
    EXPECT_NE(shown.scene.promptItem(), nullptr);
}

// A page deleted while the scene shows it leaves the scene first, whoever deletes it and
// whether it is still one of the scene's items or was taken out of it: the scene shows no
// page, and showing another one (or none) touches nothing of the deleted page.
TEST(ReportScene, APageDeletedWhileShownIsNoLongerShown)
{
    for (const bool takenOut : {false, true}) {
        SCOPED_TRACE(takenOut ? "taken out of the scene first" : "still in the scene");
        ReportScene scene;
        auto page = std::make_unique<ContentPageItemObj>();
        page->lineAt(0)->insertCell(new TestCell(5, 8, 8));
        scene.setCurrentPage(page.get());
        ASSERT_EQ(scene.currentPage(), page.get());
        // After removeItem the page's scene() is null, so its deletion cannot reach the
        // ReportScene that way and has to be noticed through some other link.
        if (takenOut)
            scene.removeItem(page.get());
        page.reset();
        EXPECT_EQ(scene.currentPage(), nullptr);
        scene.setCurrentPage(nullptr);
        ContentPageItemObj other;
        scene.setCurrentPage(&other);
        EXPECT_EQ(scene.currentPage(), &other);
        EXPECT_EQ(other.scene(), &scene);
        scene.setCurrentPage(nullptr);
    }
}

TEST(ReportScene, APromptDeletedWithItsPageIsForgotten)
{
    auto scene = std::make_unique<ReportScene>();
    auto page = std::make_unique<ContentPageItemObj>();
    scene->setCurrentPage(page.get());
    page->lineAt(0)->insertPromptItem(scene->promptItem(), -1, 0);
    // The page leaves the scene with the prompt still on its line, so the prompt is deleted
    // outside the scene that made it.
    scene->setCurrentPage(nullptr);
    page.reset();   // the line deletes the prompt with itself
    EXPECT_EQ(scene->existingPromptItem(), nullptr);
    EXPECT_NE(scene->promptItem(), nullptr);
    // The new prompt is in no line here, so the scene's destructor runs with a prompt that no page
    // deletes.
    scene.reset();
}

} // namespace
