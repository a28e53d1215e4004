// Dragging cells on a page in a report scene: the prompt follows the pointer (the line under
// it, compared at a thousandth of a unit, else the dragged cell's own line), a drop moves the
// cell to the prompt, and drags that carry no cell of the page are ignored.
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "app/ui/graphicsItem/graphicsitem.h"
#include "tests/app/ui/ExportReport/document/document_fixture.h"
#include "tests/app/ui/ExportReport/editing/editing_fixture.h"
#include "tests/app/ui/ExportReport/page/page_fixtures.h"

#include <QGraphicsLayout>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Tarvik;
using namespace PageTest;
using EditingTest::layoutOf;
using ReportDocumentTest::PageInScene;

// A content page: line 0 holds a, b and c, line 1 holds X.
struct DragPage
{
    DragPage()
    {
        for (const char* text : {"a", "b", "c"})
            s.line(0)->insertCell(textCell(10, QString::fromLatin1(text), 1, 32));
        x = textCell(10, QStringLiteral("X"), 1, 32);
        s.line(1)->insertCell(x);
        // The tests take pointer positions from the cells' rectangles, so the geometry has to be
        // settled before the first one is read.
        settle();
    }
    void settle()
    {
        // Layouts are otherwise activated by posted events, which these tests do not wait for. The
        // page goes first because it gives the lines the rectangles in which they then place their
        // cells.
        s.page->layout()->activate();
        for (ReportLineItemObj* line : s.page->lines())
            line->layout()->activate();
    }
    // Finds a text cell by its exact text and skips cells of other kinds. Tests use the result
    // without a check, so the label must exist in that line.
    ReportCellItem* cell(int line, const char* text) const
    {
        for (ReportCellItem* item : s.line(line)->cellsOfType(-1)) {
            auto* unit = graphicsItemCast<TextUnitItem>(item);
            if (unit && unit->text() == QLatin1String(text))
                return item;
        }
        return nullptr;
    }
    // Members are built in this order and destroyed in reverse, so the kinds are there before the
    // page and outlive it.
    PageKinds kinds;
    PageInScene s{2, std::make_unique<ContentPageItemObj>(true)};
    ReportCellItem* x = nullptr;
};

// The payload of a drag of the item, as the cells write it.
std::unique_ptr<QMimeData> dragOf(quint64 address)
{
    // The payload carries nothing but the address as a number, which lets a test also send one
    // that belongs to no cell of the page.
    GrahphicsItemMimeStruct payload;
    payload.item = address;
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kGraphicsItemMimeType), encodeGraphicsItemMime(payload));
    return data;
}

quint64 addressOf(QGraphicsItem* item)
{
    // A cell pointer is converted to QGraphicsItem at the call, before it becomes a number, so the
    // payload holds the address of that base.
    return static_cast<quint64>(reinterpret_cast<quintptr>(item));
}

// Sends a drag event to the page; whether it was accepted.
bool sendDrag(PageInScene& s, QEvent::Type type, const QMimeData* data, QWidget* source, const QPointF& at)
{
    QGraphicsSceneDragDropEvent event(type);
    event.setMimeData(data);
    // A null source is how Qt reports a drag that began in another process.
    event.setSource(source);
    // Only the scene position is set; the item's own position stays at the origin, as the scene
    // does not map it for events sent directly.
    event.setScenePos(at);
    event.setPossibleActions(Qt::MoveAction);
    event.setProposedAction(Qt::MoveAction);
    // Events start out accepted, so without this a drag that the page ignored would look as if it
    // had been taken.
    event.setAccepted(false);
    s.scene.sendEvent(s.page.get(), &event);
    return event.isAccepted();
}

TEST(ReportPageDragTest, ThePromptFollowsThePointer)
{
    QWidget source;
    const struct {
        const char* name;
        int line;      // the line the pointer is measured from
        qreal dy;      // below that line's bottom
        // In these lists the bar is the prompt and the slash the line's break marker.
        QStringList line0;
        QStringList line1;
    } cases[] = {
        {"on the bottom edge of line 0, within a thousandth", 0, 0.0004, {"a", "b", "c", "|", "/"}, {"X", "/"}},
        {"just past the bottom edge: the cell's own line", 0, 0.0006, {"a", "b", "c", "/"}, {"X", "|", "/"}},
        {"below the last line: the cell's own line", 1, 300, {"a", "b", "c", "/"}, {"X", "|", "/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DragPage d;
        const auto data = dragOf(addressOf(d.x));
        EXPECT_TRUE(sendDrag(d.s, QEvent::GraphicsSceneDragEnter, data.get(), &source, QPointF(1880, 0)));
        // The x of 1880 is far to the right, so the prompt is expected behind the last cell and
        // before the break marker.
        const QPointF at(1880, d.s.line(c.line)->sceneBoundingRect().bottom() + c.dy);
        EXPECT_TRUE(sendDrag(d.s, QEvent::GraphicsSceneDragMove, data.get(), &source, at));
        EXPECT_EQ(layoutOf(d.s.line(0)), c.line0);
        EXPECT_EQ(layoutOf(d.s.line(1)), c.line1);
    }
    {
        SCOPED_TRACE("over a cell: before it after one further move");
        DragPage d;
        const auto data = dragOf(addressOf(d.x));
        // The position is worked out anew at each call, because the prompt put in by the first
        // move shifts the cells.
        auto overC = [&] { return d.cell(0, "c")->sceneBoundingRect().center(); };
        ASSERT_TRUE(sendDrag(d.s, QEvent::GraphicsSceneDragMove, data.get(), &source, overC()));
        // Without this the second move would aim at the place c had before the prompt came in.
        d.settle();
        ASSERT_TRUE(sendDrag(d.s, QEvent::GraphicsSceneDragMove, data.get(), &source, overC()));
        EXPECT_EQ(layoutOf(d.s.line(0)), (QStringList{"a", "b", "|", "c", "/"}));
        // Leaving the page takes the prompt away.
        sendDrag(d.s, QEvent::GraphicsSceneDragLeave, data.get(), &source, overC());
        EXPECT_EQ(layoutOf(d.s.line(0)), (QStringList{"a", "b", "c", "/"}));
    }
}

TEST(ReportPageDragTest, ADropMovesTheCellToThePrompt)
{
    QWidget source;
    {
        SCOPED_TRACE("into another line");
        DragPage d;
        ASSERT_TRUE(d.s.page->showPrompt(d.s.line(0), d.cell(0, "b"), 1));
        ASSERT_EQ(layoutOf(d.s.line(0)), (QStringList{"a", "b", "|", "c", "/"}));
        const auto data = dragOf(addressOf(d.x));
        // The drop is sent with a null position, so the place of the cell can come only from the
        // prompt.
        sendDrag(d.s, QEvent::GraphicsSceneDrop, data.get(), &source, QPointF());
        EXPECT_EQ(layoutOf(d.s.line(0)), (QStringList{"a", "b", "X", "c", "/"}));
        EXPECT_EQ(d.s.scene.existingPromptItem(), nullptr);
    }
    {
        SCOPED_TRACE("to the right within its line: where the prompt stood");
        DragPage d;
        ReportCellItem* a = d.cell(0, "a");
        // The prompt stands at index 2 while a is still in the line. Once a is taken out, that
        // place is index 1, so the result is b, a, c; using the old index would put a behind c.
        ASSERT_TRUE(d.s.page->showPrompt(d.s.line(0), d.cell(0, "b"), 1));
        const auto data = dragOf(addressOf(a));
        sendDrag(d.s, QEvent::GraphicsSceneDrop, data.get(), &source, QPointF());
        EXPECT_EQ(layoutOf(d.s.line(0)), (QStringList{"b", "a", "c", "/"}));
    }
    {
        SCOPED_TRACE("to the left within its line");
        DragPage d;
        ReportCellItem* c = d.cell(0, "c");
        // Here the dragged cell stands behind the prompt, so taking it out leaves the prompt's
        // index as it was.
        ASSERT_TRUE(d.s.page->showPromptAt(0, 0, 0));
        ASSERT_EQ(layoutOf(d.s.line(0)), (QStringList{"|", "a", "b", "c", "/"}));
        const auto data = dragOf(addressOf(c));
        sendDrag(d.s, QEvent::GraphicsSceneDrop, data.get(), &source, QPointF());
        EXPECT_EQ(layoutOf(d.s.line(0)), (QStringList{"c", "a", "b", "/"}));
    }
    {
        SCOPED_TRACE("no prompt: the end of the current line");
        DragPage d;
        d.s.page->setCurrentLine(d.s.line(0));
        d.s.scene.deletePromptItem();
        const auto data = dragOf(addressOf(d.x));
        sendDrag(d.s, QEvent::GraphicsSceneDrop, data.get(), &source, QPointF());
        EXPECT_EQ(d.s.line(0)->cellsOfType(-1).last(), d.x);
        EXPECT_TRUE(d.s.line(1)->cellsOfType(-1).isEmpty());
    }
}

TEST(ReportPageDragTest, DragsWithoutACellOfThePageAreIgnored)
{
    QWidget source;
    // This page lives through all the cases, so its X is a real cell at a valid address that just
    // does not belong to the page under test.
    DragPage other;
    const struct {
        const char* name;
        bool sourced;  // started in this process
        int address;   // 0: the page's X, 1: a cell of another page, 2: no object at all
    } cases[] = {
        {"another process", false, 0},
        {"a cell of another page", true, 1},
        {"an address of nothing", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DragPage d;
        d.s.page->setCurrentLine(d.s.line(0));
        d.s.scene.deletePromptItem();
        // The last number was taken from no object, so the page must compare it with the cells it
        // holds and not read through it.
        const quint64 addresses[] = {addressOf(d.x), addressOf(other.x), 0x41414140u};
        const auto data = dragOf(addresses[c.address]);
        QWidget* from = c.sourced ? &source : nullptr;
        const QPointF at = d.cell(0, "b")->sceneBoundingRect().center();
        EXPECT_FALSE(sendDrag(d.s, QEvent::GraphicsSceneDragMove, data.get(), from, at));
        EXPECT_EQ(d.s.scene.existingPromptItem(), nullptr);
        // The drop is sent although the move was refused, so its handler has to make the same
        // checks by itself.
        sendDrag(d.s, QEvent::GraphicsSceneDrop, data.get(), from, at);
        EXPECT_EQ(layoutOf(d.s.line(0)), (QStringList{"a", "b", "c", "/"}));
        EXPECT_EQ(layoutOf(d.s.line(1)), (QStringList{"X", "/"}));
        EXPECT_EQ(layoutOf(other.s.line(1)), (QStringList{"X", "/"}));
    }
    // Other data is not even taken in.
    DragPage d;
    QMimeData text;
    text.setText(QStringLiteral("plain"));
    // The source is a widget of this process in both calls, so the refusal rests on the data
    // alone: once of another format, once null.
    EXPECT_FALSE(sendDrag(d.s, QEvent::GraphicsSceneDragEnter, &text, &source, QPointF()));
    EXPECT_FALSE(sendDrag(d.s, QEvent::GraphicsSceneDragEnter, nullptr, &source, QPointF()));
}

} // namespace
