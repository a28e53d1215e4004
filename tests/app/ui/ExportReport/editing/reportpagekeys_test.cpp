// The page's keys in a report scene: Ctrl+C, Ctrl+V and Ctrl+X on content pages only and
// with exactly Ctrl, and Delete of the selected cells without prompts and line breaks.
#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/document/reportpageclipboard.h"
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "tests/app/ui/ExportReport/document/document_fixture.h"
#include "tests/app/ui/ExportReport/page/page_fixtures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Tarvik;
using namespace PageTest;
using ReportDocumentTest::PageInScene;

void pressOnPage(PageInScene& s, int key, Qt::KeyboardModifiers modifiers)
{
    // The event goes straight to the page, so neither the focus nor a selected cell decides who
    // gets the key.
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    s.scene.sendEvent(s.page.get(), &event);
}

QStringList textsOf(const ReportLineItemObj* line)
{
    QStringList texts;
    // Cells that hold no text are listed as "#", so the count and the positions stay true to the
    // line. Prompts and break markers are not among these cells and never show up.
    for (ReportCellItem* cell : line->cellsOfType(-1)) {
        auto* text = graphicsItemCast<TextUnitItem>(cell);
        texts << (text ? text->text() : QStringLiteral("#"));
    }
    return texts;
}

TEST(ReportPageKeysTest, CtrlKeysCopyPasteAndCutOnContentPagesOnly)
{
    PageKinds kinds;
    {
        SCOPED_TRACE("cover page");
        PageInScene s(1, std::make_unique<CoverPageItemObj>());
        auto* a = textCell(10, QStringLiteral("a"), 1, 32);
        s.line(0)->insertCell(a);
        a->setSelected(true);
        // Plain text replaces what an earlier copy may have left, so the check can find a report
        // cell only if this key press put one there.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        pressOnPage(s, Qt::Key_C, Qt::ControlModifier);
        EXPECT_FALSE(hasReportCellInClipboard());
    }
    PageInScene s(1, std::make_unique<ContentPageItemObj>(true));
    auto* a = textCell(10, QStringLiteral("a"), 1, 32);
    s.line(0)->insertCell(a);
    s.line(0)->insertCell(textCell(10, QStringLiteral("b"), 1, 32));
    a->setSelected(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // One more modifier is enough to make the shortcut do nothing, even with a cell selected on a
    // content page.
    pressOnPage(s, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(hasReportCellInClipboard());
    pressOnPage(s, Qt::Key_C, Qt::ControlModifier);
    // Asserted, because the paste below has nothing to insert if the copy failed.
    ASSERT_TRUE(hasReportCellInClipboard());
    pressOnPage(s, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(textsOf(s.line(0)), (QStringList{"a", "a", "b"}));
    // The pasted cell is the selection now: Ctrl+X takes it out again.
    pressOnPage(s, Qt::Key_X, Qt::ControlModifier);
    // One a is left, so the paste had taken the selection away from the original; with both
    // selected, the cut would leave only b.
    EXPECT_EQ(textsOf(s.line(0)), (QStringList{"a", "b"}));
}

TEST(ReportPageKeysTest, DeleteRemovesSelectedCellsButNotThePrompt)
{
    PageKinds kinds;
    PageInScene s(1, std::make_unique<ContentPageItemObj>(true));
    auto* a = textCell(10, QStringLiteral("a"), 1, 32);
    s.line(0)->insertCell(a);
    s.line(0)->insertCell(textCell(10, QStringLiteral("b"), 1, 32));
    PromptItem* prompt = s.scene.promptItem();
    // The prompt stands between a and b, and both it and a are selected below, so the deletion has
    // to tell them apart by kind.
    s.line(0)->insertPromptItem(prompt, 0, 1);
    a->setSelected(true);
    prompt->setSelected(true);
    // With Ctrl held Delete does nothing, so the prompt and both cells stay for the next press.
    pressOnPage(s, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(textsOf(s.line(0)), (QStringList{"a", "b"}));
    pressOnPage(s, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(textsOf(s.line(0)), (QStringList{"b"}));
    // The prompt was selected too, yet it still belongs to the line after the deletion.
    EXPECT_EQ(prompt->lineItem(), s.line(0));
    // Select all: the prompt goes, every cell is selected.
    s.line(0)->insertCell(textCell(10, QStringLiteral("c"), 1, 32));
    s.page->selectAllCells();
    // What remains after the cells are subtracted are prompts and break markers. With b, c and a
    // marker that is 3 - 2 = 1; a prompt left behind would make it 2.
    EXPECT_EQ(s.line(0)->itemCount() - s.line(0)->cellsOfType(-1).size(), s.line(0)->lineBreakPlaceholder() ? 1 : 0);
    // The lists are compared in order, so the selection must come back in the order of the line.
    EXPECT_EQ(s.page->selectedCellsInOrder(), s.line(0)->cellsOfType(-1));
}

} // namespace
