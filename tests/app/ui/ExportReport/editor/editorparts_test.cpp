// The parts of the report editor's shell: the page view, the auto scroller, the page list view,
// the basket payload and the tool bar.
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/editor/autoscroller.h"
#include "app/ui/ExportReport/editor/basketpayload.h"
#include "app/ui/ExportReport/editor/reporteditview.h"
#include "app/ui/ExportReport/editor/toolbarwidget.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "app/ui/publicWidget/ToolButtonsManagerWidget/toolbuttonsmanagerwidget.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/fixtures/seeds_corpus.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDataStream>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>

#include <cmath>
#include <memory>

using namespace Tarvik;
namespace T = BrixControl::Testing;

namespace {

// Eight view pixels in scene units. The view scales 2100 units to 928 pixels, so 8 / (928 / 2100)
// = 18.1034, the strip expected above and below a page.
constexpr double kMargin = 8.0 * 2100.0 / 928.0;

// A page whose preferred size for the width 2100 is fixed.
class SizedPage : public ReportPageItemObj
{
public:
    // The size is handed back for a preferred-size query at width 2100 and for nothing else, so a
    // view that asked with another constraint would get the base class's answer and miss the
    // expected rectangle.
    explicit SizedPage(const QSizeF& size) : m_size(size) {}
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override
    {
        // Comparing a double with == holds here because 2100 is represented exactly.
        if (which == Qt::PreferredSize && constraint.width() == 2100)
            return m_size;
        // Minimum and maximum hints, and a preferred hint without the width, stay those of a real
        // page.
        return ReportPageItemObj::sizeHint(which, constraint);
    }

private:
    QSizeF m_size;
};

// The toolkit hands moves and drops only to a widget that took the drag's entry.
void sendDragEnter(QWidget* viewport, int y, QMimeData* data)
{
    // Both helpers fix x at 20 and vary y alone, since the tested bands lie along the top and
    // bottom edges.
    QDragEnterEvent enter(QPoint(20, y), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
}

// Sends its own entry before the move, so a caller can use it right after a leave or a drop. The
// result tells whether the receiver took the move; a drop event starts out ignored, so true means
// that a handler accepted it.
bool sendDragMove(QWidget* viewport, int y, QMimeData* data)
{
    sendDragEnter(viewport, y, data);
    QDragMoveEvent move(QPoint(20, y), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    return move.isAccepted();
}

// Pixels of the region that differ from the colour at the view's top-left corner.
int markedPixels(const QImage& image, const QRect& region)
{
    // The corner pixel stands for the background, so the count means something only if nothing is
    // painted at (0, 0). The tests remove the frame and scroll bars for that reason.
    const QRgb background = image.pixel(0, 0);
    int marked = 0;
    // Clipping lets a caller pass a region that runs past the image. A region wholly outside gives
    // an empty rectangle, whose bottom lies above its top, and the count is 0.
    const QRect area = region.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != background)
                ++marked;
        }
    }
    return marked;
}

// Pixels near the import button's blue.
int bluePixels(const QImage& image)
{
    // A colour range rather than one exact value, because smoothed edges and text blend the fill
    // with other colours. Callers therefore test for more than 20 pixels, or for none.
    int blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 90 && c.green() > 90 && c.green() < 160)
                ++blue;
        }
    }
    return blue;
}

// The caller owns the returned object and has to keep it alive while the drag events that point to
// it are in use.
QMimeData* basketData(const QVector<QStringList>& groups)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(BasketPayload::kMimeType), BasketPayload::encode(groups));
    return data;
}

// What a data stream writes for the groups: the reference the codec is compared with.
QByteArray streamed(const QVector<QStringList>& groups)
{
    // No stream version is set, so the reference follows the default format of the Qt the test is
    // built with.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << groups;
    return bytes;
}

// Counts the double clicks that arrive at the object it is installed on. Installed on a scene, it
// shows whether the view passed the event on.
class SceneDoubleClicks : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::GraphicsSceneMouseDoubleClick)
            ++count;
        // The base class returns false, so watching does not change what the scene receives.
        return QObject::eventFilter(watched, event);
    }
};

// Serves as the parent of the list view. The toolkit offers a key press that a child leaves
// unaccepted to the child's parent, so a count of 0 shows that the view kept the key.
class KeyRecorder : public QWidget
{
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++keys;
        event->accept();
    }
};

} // namespace

// ---- page view ----

TEST(ReportEditView, SceneRectangleFollowsThePage)
{
    ReportEditView view;
    struct Row
    {
        const char* name;
        QSizeF size;
    };
    // The two heights show that the rectangle follows the page's own preferred height and is not
    // fixed to one sheet.
    for (const Row row : {Row{"a sheet", QSizeF(2100, 2970)}, Row{"a long page", QSizeF(2100, 4187.5)}}) {
        SCOPED_TRACE(row.name);
        SizedPage page(row.size);
        const QRectF result = view.setPageSceneRect(&page);
        // The returned rectangle is the bare page from the origin; the margin appears only in the
        // view's scene rectangle, checked next.
        EXPECT_EQ(result, QRectF(QPointF(0, 0), row.size));
        const QRectF scene = view.sceneRect();
        EXPECT_DOUBLE_EQ(scene.left(), 0.0);
        EXPECT_NEAR(scene.top(), -18.1034482758, 1e-6);
        EXPECT_DOUBLE_EQ(scene.width(), row.size.width());
        // The height grows by the margin at both ends: 2970 becomes 2970 + 2 x 18.1034 =
        // 3006.2069, while the width stays 2100.
        EXPECT_NEAR(scene.height(), row.size.height() + 36.2068965517, 1e-6);
    }
    // Without a page the size is empty but the margins remain, so the scene rectangle is 0 wide
    // and 2 x 18.1034 = 36.2069 high.
    const QRectF none = view.setPageSceneRect(nullptr);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_DOUBLE_EQ(view.sceneRect().width(), 0.0);
    EXPECT_NEAR(view.sceneRect().height(), 2 * kMargin, 1e-9);
    EXPECT_NEAR(view.transform().m11(), 928.0 / 2100.0, 1e-12);
    EXPECT_NEAR(view.transform().m22(), 928.0 / 2100.0, 1e-12);
}

TEST(ReportEditView, DragBandsStartAndStopTheScroller)
{
    ReportEditView view;
    view.setReportScene(new ReportScene);
    // Without a frame the viewport starts at the view's own edge, so the rows' y values can be
    // counted from a height of 500.
    view.setFrameShape(QFrame::NoFrame);
    view.resize(600, 500);
    QMimeData data;
    data.setText(QStringLiteral("anything"));
    struct Row
    {
        int y;
        bool scrolling;
        int direction;
    };
    // The bands are 30 deep and include their border: 30 scrolls and 31 does not, 470 = 500 - 30
    // scrolls and 469 does not. Each row outside the bands follows one inside, so it also shows
    // that leaving a band stops a running scroller. The -1 there is a filler that is not compared.
    for (const Row row : {Row{30, true, AutoScroller::Up}, Row{31, false, -1}, Row{470, true, AutoScroller::Down},
                          Row{469, false, -1}, Row{0, true, AutoScroller::Up}}) {
        SCOPED_TRACE(row.y);
        sendDragMove(view.viewport(), row.y, &data);
        EXPECT_EQ(view.autoScroller()->isScrolling(), row.scrolling);
        if (row.scrolling)
            EXPECT_EQ(view.autoScroller()->direction(), row.direction);
    }
    // The last row, y = 0, left the scroller running, so the leave has something to stop.
    QDragLeaveEvent leave;
    QApplication::sendEvent(view.viewport(), &leave);
    EXPECT_FALSE(view.autoScroller()->isScrolling()) << "leaving";
    // The leave ended the drag for this widget, so the drag has to enter again before a drop can
    // be delivered.
    sendDragMove(view.viewport(), 10, &data);
    ASSERT_TRUE(view.autoScroller()->isScrolling());
    QDragMoveEvent again(QPoint(20, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &again);
    QDropEvent drop(QPointF(20, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &drop);
    EXPECT_FALSE(view.autoScroller()->isScrolling()) << "dropping";
}

TEST(ReportEditView, APressOnEmptySpaceKeepsTheSelection)
{
    ReportEditView view;
    auto* scene = new ReportScene;
    view.setReportScene(scene);
    view.setFrameShape(QFrame::NoFrame);
    view.resize(400, 400);
    view.setSceneRect(0, 0, 900, 900);
    // The item needs the selectable flag before setSelected, which has no effect on an item
    // without it.
    auto* item = scene->addRect(0, 0, 200, 200);
    item->setFlag(QGraphicsItem::ItemIsSelectable);
    item->setSelected(true);
    view.show();
    const QPoint empty = view.mapFromScene(QPointF(800, 800));
    // Guards the premise: were an item under the point, the click would test something else.
    ASSERT_EQ(view.itemAt(empty), nullptr);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    // A plain graphics scene clears its selection on a left press that hits no item. That the item
    // is still selected shows the view kept this press from having that effect.
    EXPECT_TRUE(item->isSelected());
    // A press on the item reaches the scene as in any view.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.mapFromScene(QPointF(100, 100)));
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(view.reportScene(), scene);
    EXPECT_EQ(scene->backgroundBrush().color(), QColor(QStringLiteral("#1C1C1E")));
    // The scene goes with the view while its item is still selected and no page is shown.
}

TEST(ReportEditView, TheHintIsPaintedOnlyWithoutAReport)
{
    ReportEditView view;
    view.setReportScene(new ReportScene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(500, 400);
    // The icon is 64 x 64 in the centre of a 500 x 400 view: left 218, top 168. Its bottom() is
    // 231, the last row inside it, so the text area begins at 236.
    const QRect icon((500 - 64) / 2, (400 - 64) / 2, 64, 64);
    const QRect texts(0, icon.bottom() + 5, 500, 80);
    // A new view starts in mode 3, the mode in which the hint is painted; modes 0 to 2 below leave
    // both areas blank.
    EXPECT_EQ(view.reportMode(), 3);
    QImage shown = view.grab().toImage();
    EXPECT_GT(markedPixels(shown, icon), 40) << "the icon";
    EXPECT_GT(markedPixels(shown, texts), 40) << "the messages";
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        view.setReportMode(mode);
        shown = view.grab().toImage();
        EXPECT_EQ(markedPixels(shown, icon), 0);
        EXPECT_EQ(markedPixels(shown, texts), 0);
    }
    // Anything in the scene takes the hint away.
    view.setReportMode(3);
    // The mode is 3 again, so it is the item that removes the hint. It is one unit in size and
    // lies far out, which shows that its mere presence counts.
    view.reportScene()->addRect(5000, 5000, 1, 1);
    shown = view.grab().toImage();
    EXPECT_EQ(markedPixels(shown, icon), 0);
}

// ---- auto scroller ----

TEST(AutoScroller, StepsStayWithinTheBar)
{
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 1000);
    AutoScroller scroller(&bar);
    EXPECT_EQ(scroller.step(), 50);
    EXPECT_EQ(scroller.interval(), 100);
    EXPECT_FALSE(scroller.isScrolling());
    struct Row
    {
        const char* name;
        int start;
        int direction;
        int after;
    };
    // A step that would pass an end is dropped whole, not shortened: 970 + 50 = 1020 is over 1000,
    // so the bar stays at 970. A step that lands exactly on an end is made: 950 goes to 1000 and
    // 50 goes to 0. Direction 5 is neither Up nor Down and moves nothing.
    const Row rows[] = {
        {"up at the start", 0, AutoScroller::Up, 0},
        {"down 30 below the end", 970, AutoScroller::Down, 970},
        {"down in the middle", 100, AutoScroller::Down, 150},
        {"up in the middle", 100, AutoScroller::Up, 50},
        {"up 50 above the start", 50, AutoScroller::Up, 0},
        {"down to the end", 950, AutoScroller::Down, 1000},
        {"no direction", 500, 5, 500},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bar.setValue(row.start);
        scroller.setDirection(row.direction);
        // The tick is called directly, so the rows need no running timer and no waiting.
        scroller.onScrollTimeOut();
        EXPECT_EQ(bar.value(), row.after);
    }
}

TEST(AutoScroller, TimerStartsOnceAndTakesANewInterval)
{
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 1000);
    bar.setValue(500);
    AutoScroller scroller(&bar);
    // With a value that is no direction the timer can run without disturbing the calls below.
    scroller.setDirection(5);
    EXPECT_TRUE(scroller.start());
    EXPECT_FALSE(scroller.start()) << "already running";
    EXPECT_TRUE(scroller.isScrolling());
    // While the timer runs with no direction nothing moves.
    for (int tick = 0; tick < 3; ++tick)
        scroller.onScrollTimeOut();
    EXPECT_EQ(bar.value(), 500);
    // The new period has to reach the timer itself as well as the getter, and must not stop a
    // running scroller.
    scroller.setInterval(250);
    EXPECT_EQ(scroller.interval(), 250);
    EXPECT_EQ(scroller.timer()->interval(), 250);
    EXPECT_TRUE(scroller.isScrolling());
    scroller.setInterval(-1);
    EXPECT_EQ(scroller.interval(), 250) << "a negative period is ignored";
    // The running timer moves the bar by itself.
    scroller.setDirection(AutoScroller::Up);
    // From 500 one step up gives 450, due after about 250 ms. The condition is <= because a slow
    // run may let more than one tick pass before it is checked.
    EXPECT_TRUE(PostedWaits::waitFor([&] { return bar.value() <= 450; }));
    // However many ticks passed, whole steps of 50 from 500 leave a multiple of 50.
    EXPECT_EQ(bar.value() % 50, 0);
    EXPECT_TRUE(scroller.stop());
    EXPECT_FALSE(scroller.isScrolling());
}

// ---- page list view ----

class EntryViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The view belongs to the parent widget, a member of the fixture, and is destroyed with
        // it; the plain pointer must not be deleted.
        view = new EntryView(&parent);
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The sizes are fixed because the tests compute pixel positions from them: the guide is
        // centred in 176 x 600.
        parent.resize(176, 600);
        view->resize(176, 600);
        parent.show();
    }
    void addEntries(int count)
    {
        for (int i = 0; i < count; ++i)
            view->container()->appendEntryItem(new ContentPageEntryItem(new ContentPageItemObj));
        // Activating the layout places the entries at once. Otherwise that would wait for a posted
        // event, and positions read right after this call could be stale.
        view->container()->layout()->activate();
    }
    // Grabbing paints the view synchronously, so a mode set just before is already visible in the
    // image.
    QImage shown() { return view->grab().toImage(); }
    // Below the icon: where the prompt, the button and the note are painted.
    QRect belowIcon() const
    {
        // Icon and texts form a block that is centred as a whole. For a height of 600 the icon's
        // top is (599 - 263) / 2 = 168, and the area below starts at 168 + 64 + 4 = 236. The
        // rectangle runs past the bottom edge and relies on markedPixels to clip it.
        const int iconTop = ((view->height() - 1) - 263) / 2;
        return QRect(0, iconTop + 64 + 4, view->width(), view->height());
    }

    // Declared as a recorder so that key presses the view lets through are counted.
    KeyRecorder parent;
    EntryView* view = nullptr;
};

TEST_F(EntryViewTest, GuidePerMode)
{
    EXPECT_EQ(view->mode(), -1);
    EXPECT_EQ(view->scene()->backgroundBrush().color(), QColor(QStringLiteral("#282B30")));
    // In a view 176 wide the left edge is (175 - 63) / 2 = 56; the top is 168, as in belowIcon().
    const QRect icon(((view->width() - 1) - 63) / 2, ((view->height() - 1) - 263) / 2, 64, 64);
    struct Row
    {
        int mode;
        bool texts;
        bool button;
    };
    int noteOnly = 0;
    int full = 0;
    // The modes differ in what stands below the icon: nothing for -1 and 1, a note for 2, and for
    // 0 also the button. Mode 0 comes last because the checks after the loop need the button.
    for (const Row row : {Row{-1, false, false}, Row{1, false, false}, Row{2, true, false}, Row{0, true, true}}) {
        SCOPED_TRACE(row.mode);
        view->setMode(row.mode);
        const QImage image = shown();
        EXPECT_GT(markedPixels(image, icon), 40) << "the icon";
        const int below = markedPixels(image, belowIcon());
        EXPECT_EQ(below > 0, row.texts);
        EXPECT_EQ(bluePixels(image) > 20, row.button);
        if (row.mode == 2)
            noteOnly = below;
        if (row.mode == 0)
            full = below;
    }
    EXPECT_GT(full, noteOnly) << "prompt, button and hint against the note alone";
    EXPECT_FALSE(view->importButtonRect().isNull());
    // With an entry the guide goes.
    addEntries(1);
    // The mode is still 0, so the button disappears because of the entry and not because of a mode
    // change.
    EXPECT_EQ(bluePixels(shown()), 0);
}

TEST_F(EntryViewTest, TheImportButtonFiresOnRelease)
{
    view->setMode(0);
    // Paints the guide once before the button's rectangle is read.
    shown();
    const QRect button = view->importButtonRect();
    ASSERT_FALSE(button.isNull());
    int imports = 0;
    QObject::connect(view, &EntryView::signalAllImportPic, [&] { ++imports; });
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
    EXPECT_EQ(imports, 0) << "not on press";
    // Between press and release the fill shows the pressed colour.
    EXPECT_EQ(view->importButtonFill(), QColor(QStringLiteral("#23282F")));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
    EXPECT_EQ(imports, 1);
    // A full click 60 pixels below the button has to leave the count at 1.
    const QPoint outside(button.center().x(), button.bottom() + 60);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, outside);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_EQ(imports, 1) << "outside the button";
    // In another mode the button does nothing.
    view->setMode(2);
    // Uses the rectangle remembered from mode 0, so the same place that fired before is now
    // pressed in mode 2.
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
    EXPECT_EQ(imports, 1);
}

TEST_F(EntryViewTest, DoubleClicksAreSwallowed)
{
    addEntries(2);
    SceneDoubleClicks clicks;
    view->scene()->installEventFilter(&clicks);
    EntryItem* first = view->container()->layoutEntryAt(0);
    const QPoint on = view->mapFromScene(first->mapToScene(first->rectInParent().center()));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, on);
    // The filter sees an event before the scene does, so 0 means that the double click was not
    // handed to the scene at all.
    EXPECT_EQ(clicks.count, 0);
    view->scene()->removeEventFilter(&clicks);
}

TEST_F(EntryViewTest, PageKeysAndDelete)
{
    addEntries(3);
    EntryContainer* container = view->container();
    int deletes = 0;
    QObject::connect(view, &EntryView::signalDeleteSelectPage, [&] { ++deletes; });
    // Sent through the application rather than by calling the handler, because that is what passes
    // an unaccepted key on to the parent.
    auto press = [&](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    };
    parent.keys = 0;
    press(Qt::Key_Delete);
    EXPECT_EQ(deletes, 0) << "nothing selected";
    EXPECT_EQ(parent.keys, 0) << "the key goes no further";
    press(Qt::Key_PageUp);
    EXPECT_TRUE(container->selectedEntryItems().isEmpty()) << "Page Up with nothing selected";
    // With nothing selected Page Down takes the first entry, whereas Page Up above selected none.
    press(Qt::Key_PageDown);
    EXPECT_EQ(container->selectedEntryItems(), QList<EntryItem*>{container->layoutEntryAt(0)});
    press(Qt::Key_PageUp);
    EXPECT_EQ(container->selectedEntryItems(), QList<EntryItem*>{container->layoutEntryAt(0)}) << "at the first";
    // Two steps from the first of three entries reach index 2. One more stays there, since the
    // selection does not wrap round.
    press(Qt::Key_PageDown);
    press(Qt::Key_PageDown);
    EXPECT_EQ(container->selectedEntryItems(), QList<EntryItem*>{container->layoutEntryAt(2)});
    press(Qt::Key_PageDown);
    EXPECT_EQ(container->selectedEntryItems(), QList<EntryItem*>{container->layoutEntryAt(2)}) << "at the last";
    press(Qt::Key_PageUp);
    EXPECT_EQ(container->selectedEntryItems(), QList<EntryItem*>{container->layoutEntryAt(1)});
    EXPECT_EQ(parent.keys, 0);
    // With a page selected the key asks for the deletion once, by signal; what becomes of the page
    // is up to the receiver.
    press(Qt::Key_Delete);
    EXPECT_EQ(deletes, 1);
}

TEST_F(EntryViewTest, BlankAreaMenu)
{
    addEntries(1);
    QMenu menu;
    menu.addAction(QStringLiteral("add"));
    view->setBlankAreaMenu(&menu);
    QMenu* opened = nullptr;
    // The handler has to be in place before the event is sent. It records which menu was about to
    // open and returns no action.
    T::expectPopup([&](QMenu* shownMenu) {
        opened = shownMenu;
        return nullptr;
    });
    const QPoint blank(5, view->height() - 5);
    // The point lies 5 pixels above the bottom edge, below the single entry. Over an entry the
    // press would not concern the blank area.
    ASSERT_EQ(view->itemAt(blank), nullptr);
    QContextMenuEvent event(QContextMenuEvent::Mouse, blank, view->viewport()->mapToGlobal(blank));
    QApplication::sendEvent(view->viewport(), &event);
    EXPECT_EQ(opened, &menu);
}

TEST_F(EntryViewTest, DragsNearTheEdges)
{
    addEntries(12);
    std::unique_ptr<QMimeData> basket(basketData({{QStringLiteral("mrc?1<>")}}));
    // y = 20 lies in the upper band, where the other drag below does start the scroller. The
    // payload's format alone makes the difference.
    EXPECT_TRUE(sendDragMove(view->viewport(), 20, basket.get())) << "a basket drag is taken";
    EXPECT_FALSE(view->autoScroller()->isScrolling()) << "a basket drag does not scroll";
    QMimeData other;
    other.setText(QStringLiteral("other"));
    sendDragMove(view->viewport(), 20, &other);
    EXPECT_TRUE(view->autoScroller()->isScrolling());
    EXPECT_EQ(view->autoScroller()->direction(), AutoScroller::Up);
    // 600 - 1 - 29 = 570, the first row of the lower band of 30.
    sendDragMove(view->viewport(), view->height() - 1 - 29, &other);
    EXPECT_EQ(view->autoScroller()->direction(), AutoScroller::Down);
    sendDragMove(view->viewport(), 300, &other);
    EXPECT_FALSE(view->autoScroller()->isScrolling());
    // Starts the scroller again, so that the leave has something to stop.
    sendDragMove(view->viewport(), 20, &other);
    QDragLeaveEvent leave;
    QApplication::sendEvent(view->viewport(), &leave);
    EXPECT_FALSE(view->autoScroller()->isScrolling());
}

TEST_F(EntryViewTest, ADropOfBasketGroups)
{
    QVector<QVector<QVariant>> received;
    // The signal passes its groups by reference; appending stores a copy that outlives the
    // emission.
    QObject::connect(view, &EntryView::signalDrapMateGeneratePage,
                     [&](QVector<QVariant>& groups) { received.append(groups); });
    // The groups differ in size and mix library ids with id 0, so lost, merged or reordered
    // references would show up in the comparison.
    const QVector<QStringList> groups = {
        {QStringLiteral("mrc?12</pictures/a.jpg>"), QStringLiteral("mrc?0</outside/b.jpg>")},
        {QStringLiteral("mrc?7</pictures/c.jpg>")},
        {QStringLiteral("mrc?0</outside/d.jpg>"), QStringLiteral("mrc?3</pictures/e.jpg>"),
         QStringLiteral("mrc?4</pictures/f.jpg>")},
    };
    std::unique_ptr<QMimeData> data(basketData(groups));
    sendDragEnter(view->viewport(), 100, data.get());
    QDropEvent drop(QPointF(20, 100), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    // One drop gives one signal for the whole basket, with one variant for each group that holds
    // the group's URLs in order.
    ASSERT_EQ(received.size(), 1);
    ASSERT_EQ(received[0].size(), 3);
    for (int g = 0; g < groups.size(); ++g) {
        SCOPED_TRACE(g);
        const auto urls = received[0][g].value<QVector<ReportMaterialUrl>>();
        ASSERT_EQ(urls.size(), groups[g].size());
        for (int i = 0; i < urls.size(); ++i)
            EXPECT_EQ(urls[i].toString(), groups[g][i]);
    }
    // A payload that cannot be read whole is refused and asks for nothing: a truncated one and
    // one of more than 350 references; 350 are taken.
    QStringList many;
    // Both %1 are filled by the one arg call: 7 gives mrc?7</pictures/p7.jpg>. The ids run from 0,
    // so the list ends up with exactly the permitted number.
    for (int i = 0; i < BasketPayload::kMaximumReferences; ++i)
        many << QStringLiteral("mrc?%1</pictures/p%1.jpg>").arg(i);
    struct Case
    {
        const char* name;
        QByteArray payload;
        bool taken;
    };
    // The limit counts references over the whole basket, not per group: 200 + 150 is taken, 200 +
    // 151 is refused. The extra one is appended to the temporary that mid() returns, so the list
    // itself keeps its 350. The truncated payload announces two groups and ends three bytes into
    // the next count.
    const Case cases[] = {
        {"truncated", QByteArray::fromHex("00000002000000"), false},
        {"350 references", BasketPayload::encode({many.mid(0, 200), many.mid(200)}), true},
        {"351 references", BasketPayload::encode({many.mid(0, 200), many.mid(200) << QStringLiteral("mrc?1</x.jpg>")}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        QMimeData payload;
        payload.setData(QString::fromLatin1(BasketPayload::kMimeType), c.payload);
        sendDragEnter(view->viewport(), 100, &payload);
        QDropEvent payloadDrop(QPointF(20, 100), Qt::CopyAction, &payload, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &payloadDrop);
        // A refusal shows in two ways: the event stays unaccepted and no signal is sent.
        EXPECT_EQ(payloadDrop.isAccepted(), c.taken);
        ASSERT_EQ(received.size(), c.taken ? 1 : 0);
        if (c.taken)
            EXPECT_EQ(received[0].size(), 2);
    }
    received.clear();
    // The text looks like a reference, but it is plain text and not the basket format, so it must
    // not be parsed.
    QMimeData text;
    text.setText(QStringLiteral("mrc?1<a>"));
    sendDragEnter(view->viewport(), 100, &text);
    QDropEvent textDrop(QPointF(20, 100), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &textDrop);
    EXPECT_TRUE(received.isEmpty()) << "another format gives nothing";
}

// ---- basket payload ----

TEST(BasketPayload, RoundTripsAsADataStreamWritesIt)
{
    // Covers a basket without groups, a group without strings, a null string beside an empty one,
    // and text outside Latin-1.
    const QVector<QVector<QStringList>> cases = {
        {},
        {{}},
        {{QStringLiteral("mrc?12<C:/p/a.jpg>"), QString(), QStringLiteral("")}},
        {{QStringLiteral("mrc?0</home/ü/熱.jpg>")}, {QStringLiteral("a"), QStringLiteral("bc")}, {}},
    };
    for (const auto& groups : cases) {
        const QByteArray bytes = BasketPayload::encode(groups);
        EXPECT_EQ(bytes, streamed(groups));
        const auto decoded = BasketPayload::decode(bytes);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, groups);
        // QString's == treats null and empty as equal, so the comparison above would miss a mix-up
        // of the two. The stream format keeps them apart, and so must the codec.
        for (int g = 0; g < groups.size(); ++g) {
            for (int i = 0; i < groups[g].size(); ++i)
                EXPECT_EQ((*decoded)[g][i].isNull(), groups[g][i].isNull());
        }
    }
}

TEST(BasketPayload, OneRowOfALibraryMaterialAndAnOutsideFile)
{
    const QString library = ReportMaterialUrl(12, QStringLiteral("C:/p/a.jpg"), 1).toString();
    const QString outside = ReportMaterialUrl(0, QStringLiteral("/d/b.jpg"), 1).toString();
    EXPECT_EQ(library, QStringLiteral("mrc?12<C:/p/a.jpg>"));
    EXPECT_EQ(outside, QStringLiteral("mrc?0</d/b.jpg>"));
    // Numbers are 32-bit big-endian: one group, two strings, then the byte length before each
    // text. The text is UTF-16, so the 18 characters of the first reference take 36 bytes (0x24)
    // and the 15 of the second take 30 (0x1e).
    const QByteArray expected = QByteArray::fromHex(
        "00000001"
        "00000002"
        "00000024"
        "006d00720063003f00310032003c0043003a002f0070002f0061002e006a00700067003e"
        "0000001e"
        "006d00720063003f0030003c002f0064002f0062002e006a00700067003e");
    // Compared as hex so that a failure prints readable text instead of raw bytes.
    EXPECT_EQ(BasketPayload::encode({{library, outside}}).toHex(), expected.toHex());
}

TEST(BasketPayload, RefusedPayloads)
{
    auto be32 = [](quint32 value) {
        QByteArray bytes(4, '\0');
        qToBigEndian(value, bytes.data());
        return bytes;
    };
    // One group of 351 one-letter strings, each of 2 bytes. The size has to be passed to
    // QByteArray because the literal begins with a zero byte, where a plain C string would end.
    QByteArray references351 = be32(1) + be32(351);
    for (int i = 0; i < 351; ++i)
        references351 += be32(2) + QByteArray("\0a", 2);
    QByteArray references350 = be32(1) + be32(350);
    for (int i = 0; i < 350; ++i)
        references350 += be32(2) + QByteArray("\0a", 2);
    // The 4 bytes of the count plus the filling make kMaximumBytes + 1, one byte over the limit.
    QByteArray tooLarge = be32(0);
    tooLarge.append(QByteArray(int(BasketPayload::kMaximumBytes + 1 - 4), '\0'));
    struct Row
    {
        const char* name;
        QByteArray bytes;
        bool read;
    };
    // Counts and lengths are checked against the bytes that are really there: a text announced
    // with 8 bytes but followed by 4 is refused. 3 bytes cannot be whole UTF-16 units. 0xFFFFFFFF
    // is no length but the mark of a null string and is read, while 0xFFFFFFF0 is an ordinary
    // length far past the end. No bytes at all are not an empty basket, which needs its count of
    // 0.
    const Row rows[] = {
        {"empty", QByteArray(), false},
        {"group count 2^31", be32(0x80000000u) + be32(0) + be32(0), false},
        {"string count past the bytes", be32(1) + be32(0x40000000u), false},
        {"truncated string", be32(1) + be32(1) + be32(8) + QByteArray("\0a\0b", 4), false},
        {"odd byte length", be32(1) + be32(1) + be32(3) + QByteArray("\0a\0", 3), false},
        {"string length past the bytes", be32(1) + be32(1) + be32(0xFFFFFFF0u) + QByteArray(16, 'x'), false},
        {"351 references", references351, false},
        {"350 references", references350, true},
        {"8 MiB + 1", tooLarge, false},
        {"a null string", be32(1) + be32(1) + be32(0xFFFFFFFFu), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BasketPayload::decode(row.bytes).has_value(), row.read);
    }
}

TEST(BasketPayload, SeedsOfTheHarness)
{
    auto bytesOf = [](const QByteArray& bytes) {
        return std::vector<uint8_t>(bytes.constData(), bytes.constData() + bytes.size());
    };
    QVector<QStringList> many;
    // Group g holds g + 1 references, 1 + 2 + ... + 7 = 28 in total. The ids stay distinct through
    // g * 10 + i: g = 3 and i = 2 give 32 and /pictures/3-2.jpg.
    for (int g = 0; g < 7; ++g) {
        QStringList group;
        for (int i = 0; i <= g; ++i)
            group << ReportMaterialUrl(g * 10 + i, QStringLiteral("/pictures/%1-%2.jpg").arg(g).arg(i), 1).toString();
        many << group;
    }
    // The last seed is malformed on purpose, with a text length of 3 bytes; the others come from
    // the encoder.
    const SeedCorpus::Seeds seeds = {
        {"empty_basket", bytesOf(BasketPayload::encode({}))},
        {"one_row", bytesOf(BasketPayload::encode({{QStringLiteral("mrc?12<C:/p/a.jpg>"),
                                                    QStringLiteral("mrc?0</d/b.jpg>")}}))},
        {"null_and_empty", bytesOf(BasketPayload::encode({{QString(), QStringLiteral("")}, {}}))},
        {"seven_rows", bytesOf(BasketPayload::encode(many))},
        {"wide_text", bytesOf(BasketPayload::encode({{QStringLiteral("mrc?0</home/ü/熱画像.jpg>")}}))},
        {"odd_length", bytesOf(QByteArray::fromHex("000000010000000100000003006100"))},
    };
    // Each fault becomes a failure of its own, so one run lists them together.
    const std::vector<std::string> faults = SeedCorpus::corpusFaults("report_basket_payload", seeds);
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

// ---- tool bar ----

TEST(ToolBarWidget, StripOverflowAndActions)
{
    ToolBarWidget bar;
    EXPECT_EQ(bar.objectName(), QStringLiteral("ToolBarWidget"));
    ASSERT_NE(bar.exportButton(), nullptr);
    EXPECT_EQ(bar.exportButton()->objectName(), QStringLiteral("m_pExportBtn"));
    // Compared through tr(), so the check holds whether or not a translation is installed.
    EXPECT_EQ(bar.exportButton()->text(), ToolBarWidget::tr("LeavethereportButton"));
    // Shown, so that the strip hears of its sizes at once.
    bar.resize(600, 48);
    bar.show();
    ToolButtonsManagerWidget* strip = bar.strip();
    strip->resize(300, 32);
    QList<QAction*> made;
    auto addButton = [&](ToolBarWidget& to) {
        auto* button = new BrixControl::CToolButton;
        button->setFixedSize(32, 32);
        return to.addWidget(button);
    };
    for (int i = 0; i < 4; ++i)
        made << addButton(bar);
    // Four buttons take 4 x (32 + 8) = 160 of 300: a fifth stays in the row.
    made << addButton(bar);
    EXPECT_EQ(strip->rowWidgets().size(), 5);
    EXPECT_TRUE(strip->overflowWidgets().isEmpty());
    // A null widget gives no action, and the later comparisons with the list of made actions show
    // that it left nothing behind.
    EXPECT_EQ(bar.addWidget(nullptr), nullptr);

    // Each button takes 40, so two fit into 100 and a third would need 120. The other three move
    // to the overflow, whose button stands at 84, past the 80 used by the row.
    strip->resize(100, 32);
    EXPECT_EQ(strip->rowWidgets().size(), 2);
    EXPECT_EQ(strip->overflowWidgets().size(), 3);
    EXPECT_FALSE(strip->overflowButton()->isHidden());
    EXPECT_EQ(strip->overflowButton()->x(), 84);
    EXPECT_EQ(bar.actions(), made) << "the row, then the overflow";

    // Widening has to undo the overflow completely: the same five buttons return to the row in
    // their original order.
    strip->resize(300, 32);
    EXPECT_EQ(strip->rowWidgets().size(), 5);
    EXPECT_TRUE(strip->overflowWidgets().isEmpty());
    EXPECT_TRUE(strip->overflowButton()->isHidden());
    EXPECT_EQ(bar.actions(), made);

    // Separators are no actions.
    ToolBarWidget other;
    other.resize(600, 48);
    other.show();
    other.strip()->resize(300, 32);
    QList<QAction*> otherMade;
    otherMade << addButton(other);
    other.addSeparator();
    otherMade << addButton(other);
    // The separator takes a place in the row, hence three widgets, but actions() lists just the
    // two buttons.
    EXPECT_EQ(other.strip()->rowWidgets().size(), 3);
    EXPECT_EQ(other.actions(), otherMade);
}
