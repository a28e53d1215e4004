// The report cell base: sizes in units through the line's layout, the size limits, aspect
// ratio fitting, the drag payload, and the press, menu, key and context-menu handlers.
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/graphicsItem/noderectlayout.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/fixtures/posted_waits.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using namespace Tarvik;
using ReportCellTest::TestCell;

namespace {

// A page with one cell of 8 by 8 units in the chosen line. The page is made by its member
// initializer before the constructor body runs, so the body can insert into it at once. The cell
// is a plain pointer that the fixture itself never deletes.
struct CellOnPage
{
    CellOnPage(int kind = 5, double ratio = 0.0, int lineIndex = 0)
    {
        cell = new TestCell(kind, 8, 8, "testCell", ratio);
        page->lineAt(lineIndex)->insertCell(cell);
    }
    std::unique_ptr<ContentPageItemObj> page = std::make_unique<ContentPageItemObj>();
    TestCell* cell = nullptr;
};

// One resize: the size asked for, the whole units it becomes, and the size the line then gives the
// cell.
struct GeometryRow
{
    QSizeF requested;
    QSize units;
    QSizeF laidOut;
};

TEST(ReportCellGeometry, RectanglesAreTakenUpToWholeUnitsByTheLine)
{
    // A unit is 26 wide and 10 high, and each part of a unit counts as a whole one. For 100 by 35
    // that is 3.85 and 3.5 units, taken up to 4 and 4, which gives 104 by 40. An exact 52 stays at
    // 2 units, while 52.01 already needs 3 and becomes 78 wide.
    const GeometryRow rows[] = {
        {{100, 35}, {4, 4}, {104, 40}},
        {{52, 20}, {2, 2}, {52, 20}},
        {{52.01, 20}, {3, 2}, {78, 20}},
        {{26, 10.5}, {1, 2}, {26, 20}},
    };
    for (const GeometryRow& row : rows) {
        // A new page for each row keeps an earlier size from affecting the next one.
        CellOnPage fixture;
        fixture.cell->setRectInParent(QRectF(QPointF(0, 0), row.requested), true);
        EXPECT_EQ(fixture.cell->unitSize(), row.units) << row.requested.width() << "x" << row.requested.height();
        EXPECT_EQ(fixture.cell->rectInParent().size(), row.laidOut) << row.requested.width();
        EXPECT_EQ(fixture.cell->effectiveSizeHint(Qt::PreferredSize), row.laidOut);
        // The maximum hint equals the preferred one, so the layout has no room to stretch the cell
        // past its units.
        EXPECT_EQ(fixture.cell->effectiveSizeHint(Qt::MaximumSize), row.laidOut);
        EXPECT_EQ(fixture.cell->contentEntity()->rect().size(), row.laidOut);
    }
}

TEST(ReportCellGeometry, SizeLimitsFollowTheirOddRules)
{
    TestCell cell(5, 8, 8);
    EXPECT_EQ(cell.maximumUnitSize(), QSize(64, 255));
    // The smallest size is 6 units each way: 6 * 26 = 156 and 6 * 10 = 60.
    EXPECT_EQ(cell.minimumSize(), QSizeF(156, 60));
    // A height of 297 is accepted but held as 255, so the largest size is 64 * 26 = 1664 by 255 *
    // 10 = 2550. A height of -1 also ends up as 255.
    EXPECT_TRUE(cell.setMaximumUnitSize(64, 297));
    EXPECT_EQ(cell.maximumUnitSize(), QSize(64, 255));
    EXPECT_EQ(cell.maximumSize(), QSizeF(1664, 2550));
    EXPECT_TRUE(cell.setMaximumUnitSize(10, -1));
    EXPECT_EQ(cell.maximumUnitSize(), QSize(10, 255));
    EXPECT_EQ(cell.maximumSize(), QSizeF(260, 2550));
    // Any width up to 64 is taken, however negative.
    EXPECT_TRUE(cell.setMaximumUnitSize(-1330597712, 0));
    // The factor is a double because the product, about -34.6 billion, does not fit in an int.
    EXPECT_EQ(cell.maximumSize().width(), 26.0 * -1330597712);
    // Puts a known limit back, so the two refused calls that follow can be seen to leave it
    // unchanged.
    EXPECT_TRUE(cell.setMaximumUnitSize(10, -1));
    EXPECT_FALSE(cell.setMaximumUnitSize(65, 10));
    EXPECT_FALSE(cell.setMaximumUnitSize(10, 298));
    EXPECT_EQ(cell.maximumUnitSize(), QSize(10, 255));

    // Positive minimums are accepted without effect, both below and above 6 units; a zero is
    // refused.
    EXPECT_TRUE(cell.setMinimumUnitSize(1, 1));
    EXPECT_EQ(cell.minimumUnitSize(), QSize(6, 6));
    EXPECT_TRUE(cell.setMinimumUnitSize(20, 30));
    EXPECT_EQ(cell.minimumUnitSize(), QSize(6, 6));
    EXPECT_EQ(cell.minimumSize(), QSizeF(156, 60));
    EXPECT_FALSE(cell.setMinimumUnitSize(0, 5));
}

TEST(ReportCellGeometry, PlaceInThePage)
{
    // A cell in no line answers -1 for both numbers, and the free function gives the same for a
    // null cell.
    TestCell loose(5, 4, 4);
    EXPECT_EQ(loose.lineNum(), -1);
    EXPECT_EQ(loose.ordinalNum(), -1);
    EXPECT_EQ(loose.pageItem(), nullptr);
    EXPECT_EQ(cellLineNum(nullptr), -1);

    // A line that is on no page does not count either.
    auto line = std::make_unique<ReportLineItemObj>(2, nullptr);
    auto* inLine = new TestCell(5, 4, 4);
    line->insertCell(inLine);
    EXPECT_EQ(inLine->lineNum(), -1);
    EXPECT_EQ(inLine->ordinalNum(), -1);

    CellOnPage fixture(5, 0.0, 3);
    auto* second = new TestCell(5, 4, 4);
    fixture.page->lineAt(3)->insertCell(second);
    EXPECT_EQ(second->lineNum(), 3);
    EXPECT_EQ(second->ordinalNum(), 1);
    EXPECT_EQ(cellOrdinalNum(fixture.cell), 0);
    EXPECT_EQ(second->pageItem(), fixture.page.get());
    // The second cell starts 16 (the line's spacing) after the first ends.
    EXPECT_EQ(second->rectInParent().x(), fixture.cell->rectInParent().width() + 16);
}

TEST(ReportCellAspect, FittingToTheRatio)
{
    // The ratio is width over height. With 2.0 the width of 100 is kept and the height becomes 50.
    TestCell picture(RadiometricCellKind, 8, 8, "radiometricCell", 2.0);
    QRectF r(0, 0, 100, 100);
    EXPECT_TRUE(picture.fitRectToAspectRatio(r));
    EXPECT_EQ(r.size(), QSizeF(100, 50));

    // The same fit would give 100 by 50, below the smallest size of 156 by 60. The width goes up
    // to 156 and the height follows as 78, so the ratio still holds.
    TestCell logo(LogoCellKind, 8, 8, "logoCell", 2.0);
    r = QRectF(0, 0, 100, 100);
    EXPECT_TRUE(logo.fitRectToAspectRatio(r));
    EXPECT_EQ(r.size(), QSizeF(156, 78));

    // The ratio defaults to 0.0, which means no fixed ratio: the call returns false and leaves the
    // rectangle as it was.
    TestCell free(5, 8, 8);
    r = QRectF(0, 0, 100, 100);
    EXPECT_FALSE(free.fitRectToAspectRatio(r));
    EXPECT_EQ(r.size(), QSizeF(100, 100));
    // An empty width is refused even for a cell that has a ratio.
    r = QRectF(0, 0, 0, 100);
    EXPECT_FALSE(picture.fitRectToAspectRatio(r));
}

TEST(ReportCellAspect, BottomRightHandleKeepsTheRatio)
{
    CellOnPage fixture(RadiometricCellKind, 1.5);
    auto* layout = dynamic_cast<NodeRectLayout*>(fixture.cell->nodeLayout());
    ASSERT_NE(layout, nullptr);
    // With the top left corner at the origin, the position of the bottom right handle is also the
    // width and height, which the expected points below rely on.
    ASSERT_EQ(layout->rect().topLeft(), QPointF(0, 0));
    QGraphicsItem* bottomRight = layout->nodeAt(6);
    ASSERT_NE(bottomRight, nullptr);
    // The side that is too long for the ratio of 1.5 is cut. At (150, 50) the height allows a
    // width of 50 * 1.5 = 75; at (60, 100) the width allows a height of 60 / 1.5 = 40.
    EXPECT_EQ(fixture.cell->keepAspectRatioOnNodeMove(QPointF(150, 50), bottomRight, layout), QPointF(75, 50));
    EXPECT_EQ(fixture.cell->keepAspectRatioOnNodeMove(QPointF(60, 100), bottomRight, layout), QPointF(60, 40));
    // An edge handle is left alone.
    EXPECT_EQ(fixture.cell->keepAspectRatioOnNodeMove(QPointF(150, 50), layout->nodeAt(2), layout),
              QPointF(150, 50));
}

// A cell that records the drags it would start instead of running them.
class DragProbe : public TestCell
{
public:
    DragProbe() : TestCell(5, 4, 4) {}
    bool startDrag(QGraphicsSceneMouseEvent* event, QMimeData* mimeData) override
    {
        (void)event;
        ++drags;
        // The bytes are copied out here, so the test can compare them after the event without
        // holding on to the mime data.
        payload = mimeData ? mimeData->data(QString::fromLatin1(kReportCellMimeType)) : QByteArray();
        return false;
    }
    int drags = 0;
    QByteArray payload;
};

// Counts in the same override as DragProbe, so a count of zero means that no drag was even
// attempted.
class PromptProbe : public PromptItem
{
public:
    bool startDrag(QGraphicsSceneMouseEvent* event, QMimeData* mimeData) override
    {
        (void)event;
        (void)mimeData;
        ++drags;
        return false;
    }
    int drags = 0;
};

// Sends a move with the left button held, straight to the item and without a press before it. The
// button-down position is therefore set by hand, and the move ends at three times the platform's
// drag distance from it, clearly past the threshold.
void sendDragMove(QGraphicsScene* scene, QGraphicsItem* item)
{
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setButtons(Qt::LeftButton);
    move.setButtonDownScenePos(Qt::LeftButton, QPointF(5, 5));
    move.setScenePos(QPointF(5 + 3 * QApplication::startDragDistance(), 5));
    scene->sendEvent(item, &move);
}

TEST(ReportCellDrag, PayloadIsTheLineNumberBigEndian)
{
    CellOnPage fixture(5, 0.0, 3);
    std::unique_ptr<QMimeData> onLine(fixture.cell->createDragMimeData());
    EXPECT_EQ(onLine->data(QString::fromLatin1(kReportCellMimeType)), QByteArray::fromHex("00000003"));
    TestCell loose(5, 4, 4);
    std::unique_ptr<QMimeData> without(loose.createDragMimeData());
    EXPECT_EQ(without->data(QString::fromLatin1(kReportCellMimeType)), QByteArray::fromHex("ffffffff"));
    // Two payloads have been made by now, yet the type counts as registered once, and registering
    // it again returns the same id.
    EXPECT_EQ(reportCellMimeTypeRegistrations(), 1);
    EXPECT_EQ(QMetaType::type(kReportCellMimeType), registerReportCellMimeType());
}

TEST(ReportCellDrag, MovingPastTheDragDistanceDragsACellButNeverAPrompt)
{
    ReportScene scene;
    auto page = std::make_unique<ContentPageItemObj>();
    scene.setCurrentPage(page.get());
    auto* cell = new DragProbe;
    page->lineAt(3)->insertCell(cell);
    sendDragMove(&scene, cell);
    EXPECT_EQ(cell->drags, 1);
    EXPECT_EQ(cell->payload, QByteArray::fromHex("00000003"));

    auto* prompt = new PromptProbe;
    page->lineAt(1)->insertPromptItem(prompt, 0, 0);
    sendDragMove(&scene, prompt);
    EXPECT_EQ(prompt->drags, 0);
    // Takes the page out of the scene before either is destroyed; the page is declared later and
    // so goes first.
    scene.setCurrentPage(nullptr);
}

// Makes a left press at (5, 5) that the caller owns. It starts out accepted, so a press found
// unaccepted afterwards was refused while being handled.
QGraphicsSceneMouseEvent* pressEvent(Qt::KeyboardModifiers modifiers)
{
    auto* press = new QGraphicsSceneMouseEvent(QEvent::GraphicsSceneMousePress);
    press->setButton(Qt::LeftButton);
    press->setButtons(Qt::LeftButton);
    press->setModifiers(modifiers);
    press->setScenePos(QPointF(5, 5));
    press->setButtonDownScenePos(Qt::LeftButton, QPointF(5, 5));
    press->setAccepted(true);
    return press;
}

TEST(ReportCellEvents, ControlLeftPressIsNotAcceptedAndAPressDeletesThePrompt)
{
    ReportScene scene;
    auto page = std::make_unique<ContentPageItemObj>();
    scene.setCurrentPage(page.get());
    auto* cell = new TestCell(5, 4, 4);
    page->lineAt(0)->insertCell(cell);
    QPointer<QObject> guard;
    page->lineAt(1)->insertPromptItem(scene.promptItem(), 0, 0);
    ASSERT_NE(scene.existingPromptItem(), nullptr);

    // A press on the prompt itself keeps it.
    std::unique_ptr<QGraphicsSceneMouseEvent> onPrompt(pressEvent(Qt::NoModifier));
    scene.sendEvent(scene.existingPromptItem(), onPrompt.get());
    EXPECT_NE(scene.existingPromptItem(), nullptr);

    std::unique_ptr<QGraphicsSceneMouseEvent> plain(pressEvent(Qt::NoModifier));
    scene.sendEvent(cell, plain.get());
    EXPECT_TRUE(plain->isAccepted());
    EXPECT_EQ(scene.existingPromptItem(), nullptr);
    EXPECT_EQ(page->lineAt(1)->itemCount(), 0);

    // Only Control by itself leaves the press unaccepted; with Shift added it is accepted like a
    // plain one.
    std::unique_ptr<QGraphicsSceneMouseEvent> control(pressEvent(Qt::ControlModifier));
    scene.sendEvent(cell, control.get());
    EXPECT_FALSE(control->isAccepted());
    std::unique_ptr<QGraphicsSceneMouseEvent> controlShift(pressEvent(Qt::ControlModifier | Qt::ShiftModifier));
    scene.sendEvent(cell, controlShift.get());
    EXPECT_TRUE(controlShift->isAccepted());
    scene.setCurrentPage(nullptr);
}

TEST(ReportCellEvents, LeftAndRightEndTheHover)
{
    ReportScene scene;
    auto page = std::make_unique<ContentPageItemObj>();
    scene.setCurrentPage(page.get());
    auto* cell = new TestCell(5, 4, 4);
    page->lineAt(0)->insertCell(cell);
    const struct {
        int key;
        bool hoveredAfter;
    } rows[] = {{Qt::Key_Left, false}, {Qt::Key_Right, false}, {Qt::Key_Up, true}, {Qt::Key_A, true}};
    for (const auto& row : rows) {
        // Set again for each row, because the Left and Right rows clear it and the later rows
        // expect it to be still set.
        cell->setHovered(true);
        QKeyEvent key(QEvent::KeyPress, row.key, Qt::NoModifier);
        scene.sendEvent(cell, &key);
        EXPECT_EQ(cell->isHovered(), row.hoveredAfter) << row.key;
    }
    scene.setCurrentPage(nullptr);
}

// Shows the cell's context menu; answers it when it appears (never blocks).
bool menuShownFor(ReportScene* scene, ReportCellItem* cell, QAction* action)
{
    bool shown = false;
    QMenu* menu = scene->cellMenu;
    // The lambda holds a reference to a local variable, so the connection has to be cut before the
    // function returns.
    const QMetaObject::Connection seen = QObject::connect(menu, &QMenu::aboutToShow, [&shown] { shown = true; });
    // The answer is prepared before the event is sent, because the popup appears while the event
    // is being handled. It picks the action only if the popup contains it.
    BrixControl::Testing::expectPopup([action](QMenu* popup) { return popup->actions().contains(action) ? action : nullptr; });
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScreenPos(QPoint(10, 10));
    scene->sendEvent(cell, &event);
    QObject::disconnect(seen);
    // The answerer's timer runs once in every case.
    EXPECT_TRUE(PostedWaits::waitFor([] { return !QApplication::activePopupWidget(); }));
    QApplication::processEvents();
    return shown;
}

TEST(ReportCellEvents, TheCellMenuShowsOnlyForContentCellsOnAContentPage)
{
    ReportScene scene;
    QMenu menu;
    QAction* action = menu.addAction(QStringLiteral("Delete"));
    int triggered = 0;
    QObject::connect(action, &QAction::triggered, [&triggered] { ++triggered; });
    scene.cellMenu = &menu;

    auto page = std::make_unique<ContentPageItemObj>();
    scene.setCurrentPage(page.get());
    auto* other = new TestCell(5, 4, 4);
    auto* cell = new TestCell(5, 4, 4);
    page->lineAt(0)->insertCell(other);
    page->lineAt(0)->insertCell(cell);
    // Another cell is selected first, to show that opening the menu moves the selection to the
    // cell under it.
    other->setSelected(true);
    EXPECT_TRUE(menuShownFor(&scene, cell, action));
    EXPECT_EQ(triggered, 1);
    EXPECT_TRUE(cell->isSelected());
    EXPECT_FALSE(other->isSelected());

    auto* prompt = new PromptItem;
    page->lineAt(1)->insertPromptItem(prompt, 0, 0);
    auto* lineBreak = new LineBreakItem(nullptr);
    page->lineAt(2)->insertCell(lineBreak);
    // These two are ordinary TestCells that only report the prompt and line break kinds, so the
    // kind alone is enough for a refusal, whatever the class.
    auto* kind20 = new TestCell(PromptCellKind, 4, 4);
    auto* kind39 = new TestCell(LineBreakCellKind, 4, 4);
    page->lineAt(3)->insertCell(kind20);
    page->lineAt(3)->insertCell(kind39);
    // The list type is spelled out because the four pointers have different classes, from which no
    // common element type can be deduced.
    for (ReportCellItem* refused : std::initializer_list<ReportCellItem*>{prompt, lineBreak, kind20, kind39})
        EXPECT_FALSE(menuShownFor(&scene, refused, action)) << refused->cellKind();

    // A plain page is no content page.
    ReportPageItemObj plain;
    // A line is added by hand before the cell goes in, unlike on the content pages above, whose
    // lines are used directly.
    plain.appendLine();
    auto* onPlain = new TestCell(5, 4, 4);
    plain.lineAt(0)->insertCell(onPlain);
    scene.setCurrentPage(&plain);
    EXPECT_FALSE(menuShownFor(&scene, onPlain, action));
    scene.setCurrentPage(nullptr);
    // Still 1 from the first menu, so none of the refused cells triggered the action.
    EXPECT_EQ(triggered, 1);
}

} // namespace
