// The line's keyboard editing on pages in a report scene: the arrow keys move the prompt
// through the cells and between lines, Return breaks a content page's line at the prompt and
// Backspace deletes the cell before it or joins the line to the one above.
#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "tests/app/ui/ExportReport/document/document_fixture.h"
#include "tests/app/ui/ExportReport/editing/editing_fixture.h"
#include "tests/app/ui/ExportReport/page/page_fixtures.h"

#include "tests/fixtures/posted_waits.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Tarvik;
using namespace PageTest;
using EditingTest::layoutOf;
using ReportDocumentTest::PageInScene;


void press(PageInScene& s, ReportLineItemObj* line, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    s.scene.sendEvent(line, &event);
}

std::unique_ptr<ReportPageItemObj> blankContentPage()
{
    return std::make_unique<ContentPageItemObj>(true);
}

TEST(ReportLineKeysTest, ArrowsMoveThePromptThroughCellsAndLines)
{
    PageKinds kinds;
    PageInScene s(2, blankContentPage());
    for (const char* text : {"a", "b"})
        s.line(0)->insertCell(textCell(10, QString::fromLatin1(text), 1, 32));
    s.line(1)->insertCell(textCell(10, QStringLiteral("c"), 1, 32));
    ReportCellItem* a = s.line(0)->cellsOfType(-1).first();
    ReportCellItem* b = s.line(0)->cellsOfType(-1).last();
    ReportCellItem* c = s.line(1)->cellsOfType(-1).first();

    // Left from the cell at index 0: the prompt at 0, selected and current.
    s.line(0)->setCurrentItem(a);
    press(s, s.line(0), Qt::Key_Left);
    EXPECT_EQ(layoutOf(s.line(0)).mid(0, 3), (QStringList{"|", "a", "b"}));
    EXPECT_EQ(s.line(0)->currentItem(), s.scene.promptItem());
    EXPECT_TRUE(s.scene.promptItem()->isSelected());
    // Left again, at the start of the first line: nothing.
    press(s, s.line(0), Qt::Key_Left);
    EXPECT_EQ(layoutOf(s.line(0)).mid(0, 3), (QStringList{"|", "a", "b"}));
    EXPECT_EQ(s.line(0)->currentItem(), s.scene.promptItem());

    // Right from the last cell of the last line: the prompt after it; Right again: nothing.
    s.scene.deletePromptItem();
    s.line(1)->setCurrentItem(c);
    press(s, s.line(1), Qt::Key_Right);
    EXPECT_EQ(layoutOf(s.line(1)).mid(0, 2), (QStringList{"c", "|"}));
    EXPECT_EQ(layoutOf(s.line(1)), (QStringList{"c", "|", "/"}));
    // Onto the line's marker, then past it: the prompt ends the last line.
    press(s, s.line(1), Qt::Key_Right);
    press(s, s.line(1), Qt::Key_Right);
    EXPECT_EQ(layoutOf(s.line(1)), (QStringList{"c", "/", "|"}));
    EXPECT_EQ(s.line(1)->currentItem(), s.scene.promptItem());
    press(s, s.line(1), Qt::Key_Right);
    EXPECT_EQ(layoutOf(s.line(1)), (QStringList{"c", "/", "|"}));
    EXPECT_EQ(s.line(1)->currentItem(), s.scene.promptItem());

    // Left from a cell past index 0: the prompt before it.
    s.scene.deletePromptItem();
    s.line(0)->setCurrentItem(b);
    press(s, s.line(0), Qt::Key_Left);
    EXPECT_EQ(layoutOf(s.line(0)).mid(0, 3), (QStringList{"a", "|", "b"}));
    // Right from the prompt moves onto b and the prompt goes.
    press(s, s.line(0), Qt::Key_Right);
    EXPECT_EQ(s.line(0)->currentItem(), b);
    EXPECT_EQ(layoutOf(s.line(0)).mid(0, 2), (QStringList{"a", "b"}));
}

TEST(ReportLineKeysTest, ReturnBreaksTheLineAtThePrompt)
{
    PageKinds kinds;
    PageInScene s(1, blankContentPage());
    for (const char* text : {"a", "b", "c"})
        s.line(0)->insertCell(textCell(10, QString::fromLatin1(text), 1, 32));
    PromptItem* prompt = s.scene.promptItem();
    s.line(0)->insertPromptItem(prompt, 0, 1);
    s.line(0)->setCurrentItem(prompt);
    ASSERT_EQ(layoutOf(s.line(0)).mid(0, 4), (QStringList{"a", "|", "b", "c"}));
    press(s, s.line(0), Qt::Key_Return);
    ASSERT_EQ(s.page->lineCount(), 2);
    EXPECT_EQ(s.line(0)->cellsOfType(-1).size(), 1);
    EXPECT_EQ(layoutOf(s.line(1)).mid(0, 3), (QStringList{"|", "b", "c"}));
    EXPECT_EQ(s.page->currentLine(), s.line(1));
    EXPECT_EQ(s.line(1)->currentItem(), s.scene.promptItem());
}

TEST(ReportLineKeysTest, BackspaceJoinsAnEmptyLineToTheOneAbove)
{
    PageKinds kinds;
    PageInScene s(2, blankContentPage());
    s.line(0)->insertCell(textCell(10, QStringLiteral("a"), 1, 32));
    s.line(0)->appendLineBreakPlaceholder();
    ASSERT_EQ(layoutOf(s.line(0)).last(), QStringLiteral("/"));
    PromptItem* prompt = s.scene.promptItem();
    s.line(1)->insertPromptItem(prompt, 0, 0);
    s.line(1)->setCurrentItem(prompt);
    press(s, s.line(1), Qt::Key_Backspace);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return s.page->lineCount() == 1; }));
    EXPECT_EQ(layoutOf(s.line(0)), (QStringList{"a", "|", "/"}));
    EXPECT_EQ(s.page->currentLine(), s.line(0));
}

TEST(ReportLineKeysTest, BackspaceDeletingTheChiefHandsItToTheNextPicture)
{
    PageKinds kinds;
    PageInScene s(2, blankContentPage());
    auto* page = static_cast<ContentPageItemObj*>(s.page.get());
    auto* first = new RadiometricCellItem(20, 10);
    auto* second = new RadiometricCellItem(20, 10);
    s.line(0)->insertCell(first);
    s.line(1)->insertCell(second);
    page->setChiefCell(first);
    PromptItem* prompt = s.scene.promptItem();
    s.line(0)->insertPromptItem(prompt, 0, 1);
    s.line(0)->setCurrentItem(prompt);
    press(s, s.line(0), Qt::Key_Backspace);
    EXPECT_TRUE(s.line(0)->cellsOfType(-1).isEmpty());
    EXPECT_EQ(page->chiefCell(), second);
}

TEST(ReportLineKeysTest, ReturnAndBackspaceLeaveCoverPagesAlone)
{
    PageKinds kinds;
    for (int key : {Qt::Key_Return, Qt::Key_Backspace}) {
        SCOPED_TRACE(key);
        PageInScene s(1, std::make_unique<CoverPageItemObj>());
        const int lines = s.page->lineCount();
        s.line(0)->insertCell(textCell(10, QStringLiteral("a"), 1, 32));
        PromptItem* prompt = s.scene.promptItem();
        s.line(0)->insertPromptItem(prompt, 0, 1);
        s.line(0)->setCurrentItem(prompt);
        const QStringList before = layoutOf(s.line(0));
        press(s, s.line(0), key);
        EXPECT_EQ(s.page->lineCount(), lines);
        EXPECT_EQ(layoutOf(s.line(0)), before);
    }
}

} // namespace
