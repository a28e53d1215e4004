// A press on a page in a report scene places the prompt in the line under the pointer: at the
// start of the line left of the margin, else after the line's last cell (before its marker).
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "tests/app/ui/ExportReport/document/document_fixture.h"
#include "tests/app/ui/ExportReport/editing/editing_fixture.h"
#include "tests/app/ui/ExportReport/page/page_fixtures.h"

#include <QGraphicsLayout>
#include <QGraphicsSceneMouseEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Tarvik;
using namespace PageTest;
using EditingTest::layoutOf;
using ReportDocumentTest::PageInScene;

// A left-button press at x in the middle of the line, dispatched by the scene.
void pressIn(PageInScene& s, ReportLineItemObj* line, qreal x)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
    const QPointF at(x, line->scenePos().y() + line->size().height() / 2);
    event.setScenePos(at);
    event.setButtonDownScenePos(Qt::LeftButton, at);
    event.setButton(Qt::LeftButton);
    event.setButtons(Qt::LeftButton);
    QCoreApplication::sendEvent(&s.scene, &event);
}

TEST(ReportPageMouseTest, APressPlacesThePromptInTheLineUnderThePointer)
{
    PageKinds kinds;
    const struct {
        const char* name;
        int line;
        qreal x;
        QStringList layout;
    } cases[] = {
        {"left of the margin", 2, 150, {"|", "a", "b", "/"}},
        {"after two cells, before the marker", 2, 1880, {"a", "b", "|", "/"}},
        {"a full line", 1, 1880, {"w", "|"}},
        {"only the marker", 3, 900, {"|", "/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PageInScene s(4, std::make_unique<ContentPageItemObj>(true));
        s.line(1)->insertCell(textCell(64, QStringLiteral("w"), 1, 32));
        auto* a = textCell(10, QStringLiteral("a"), 1, 32);
        s.line(2)->insertCell(a);
        s.line(2)->insertCell(textCell(10, QStringLiteral("b"), 1, 32));
        s.line(3)->appendLineBreakPlaceholder();
        a->setSelected(true);
        s.page->layout()->activate();
        ASSERT_EQ(layoutOf(s.line(1)), QStringList{"w"});
        ASSERT_EQ(layoutOf(s.line(3)), QStringList{"/"});
        // An active scene, as in a shown view: the prompt can take the focus.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&s.scene, &activate);

        pressIn(s, s.line(c.line), c.x);
        EXPECT_EQ(layoutOf(s.line(c.line)), c.layout);
        PromptItem* prompt = s.scene.existingPromptItem();
        ASSERT_TRUE(prompt);
        EXPECT_EQ(s.page->currentLine(), s.line(c.line));
        EXPECT_EQ(s.line(c.line)->currentItem(), prompt);
        EXPECT_TRUE(prompt->isSelected());
        EXPECT_TRUE(prompt->hasFocus());
        // The cells lost their selection: the prompt is the only selected item.
        EXPECT_FALSE(a->isSelected());
        EXPECT_EQ(s.page->selectedCellsInOrder(), (QList<ReportCellItem*>{prompt}));
    }
}

TEST(ReportPageMouseTest, ShowPromptNeverPlacesItAfterTheMarker)
{
    PageKinds kinds;
    PageInScene s(2, std::make_unique<ContentPageItemObj>(true));
    auto* a = textCell(10, QStringLiteral("a"), 1, 32);
    s.line(0)->insertCell(a);
    ASSERT_EQ(layoutOf(s.line(0)), (QStringList{"a", "/"}));
    // After the marker is asked for: placed before it instead (a place before the index
    // holding the marker), never after it.
    ASSERT_TRUE(s.page->showPromptAt(0, 1, 1));
    EXPECT_EQ(layoutOf(s.line(0)), (QStringList{"|", "a", "/"}));
    EXPECT_TRUE(s.scene.existingPromptItem()->isVisible());
    // After the cell, by the cell's place in its line.
    s.scene.deletePromptItem();
    ASSERT_TRUE(s.page->showPrompt(s.line(0), a, 1));
    EXPECT_EQ(layoutOf(s.line(0)), (QStringList{"a", "|", "/"}));
    EXPECT_FALSE(s.page->showPromptAt(2, 0, 0));
    EXPECT_FALSE(s.page->showPromptAt(-1, 0, 0));
    EXPECT_FALSE(s.page->showPrompt(nullptr, a, 0));
    // Outside a scene nothing is shown.
    ContentPageItemObj loose(true);
    EXPECT_FALSE(loose.showPromptAt(0, 0, 0));
}

} // namespace
